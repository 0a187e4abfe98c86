#pragma once
// Showing and hiding parts of the quest panels: an object changes only when it has to, and a
// part the template leaves out is simply skipped.
#include "Engine/Core/Component.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Object.h"

namespace QuestPanels {

inline void SetShown(Engine::GameObject* object, bool shown) {
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}
inline void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) { SetShown(object.Get(), shown); }
template <class C>
void SetShown(const Engine::Ref<C>& part, bool shown) {
    if (C* c = part.Get()) SetShown(c->GameObject(), shown);
}
template <class C>
bool IsShown(const Engine::Ref<C>& part) {
    C* c = part.Get();
    return c && c->GameObject()->ActiveSelf();
}

}  // namespace QuestPanels
