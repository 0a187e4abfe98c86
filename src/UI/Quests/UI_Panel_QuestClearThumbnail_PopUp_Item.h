#pragma once
// One "... is cleared!" pop-up. It plays its "PopUp" animation once and then goes back to the
// pool it came from by itself; the pool hides it whenever it makes, lends or takes it back.
#include <functional>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"
#include "Modules/DesignPatterns/ObjectPools/IPoolable.h"
#include "UI/Quests/UIQuestInfoItem.h"

namespace Engine {
class Animator;
class Image;
class Text;
}  // namespace Engine

class UI_Panel_QuestClearThumbnail_PopUp_Item : public Engine::Component,
                                                public Modules::DesignPatterns::ObjectPools::IPoolable {
public:
    // A pop-up whose animator has no "PopUp" state (broken content) still leaves after this long.
    static constexpr float FallbackSeconds = 2.f;

    Engine::Event<> OnReturn;
    // Set in the template.
    Engine::Ref<Engine::Image> targetQuestImage;
    Engine::Ref<Engine::Text> targetQuestDescription;
    Engine::Color clearTextColor = Engine::Color::FromBytes(255, 214, 64);

    void RegisterReference(std::function<void()> action);
    void UpdateClearThumbnailQuestPopUp(const UIQuestInfoItem& info);
    // "RRGGBBAA" of clearTextColor, once registered.
    const std::string& HtmlColor() const { return _htmlColor; }
    // Where the spawner stacks it among the pop-ups on screen.
    int Slot() const { return _slot; }
    void SetSlot(int slot) { _slot = slot; }

    void Create() override;
    void GetFromPool() override;
    void ReturnToPool() override;

    void Update() override;
    void Reflect(Engine::FieldVisitor& v) override;

private:
    void Hide();

    Engine::Ref<Engine::Animator> _animator;
    std::string _htmlColor;
    float _shownFor = 0.f;
    int _slot = 0;
};
