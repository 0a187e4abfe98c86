/*
 * Lends pop-ups from a pool and keeps track of those on screen, so that each new one gets a free
 * place in the stack. GetQuestClearThumbnailPopUp borrows, places and fills a pop-up; when the
 * pop-up raises OnReturn, the callback set in Make leads to Return, which frees its place and
 * hands it back. A failure to make pop-ups ends in a log entry and a null result, so callers must
 * expect null.
 */
#include "UI/Quests/UI_Panel_QuestClearThumbnail_PopUp.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/UI/RectTransform.h"
#include "Modules/DesignPatterns/ObjectPools/ObjectPoolManager.h"
#include "UI/Quests/UI_Panel_QuestClearThumbnail_PopUp_Item.h"

using Modules::DesignPatterns::ObjectPools::ObjectPoolManager;
using PopUpItem = UI_Panel_QuestClearThumbnail_PopUp_Item;

void UI_Panel_QuestClearThumbnail_PopUp::RegisterReference() {
    _shown.clear();
    try {
        ObjectPoolManager::Instance().CreatePool<PopUpItem>(
            TAG, 5, 5, true, [this] { return Make(); }, Transform());
    } catch (const std::runtime_error& e) {
        // A missing or broken template (already logged): quests go on without pop-ups.
        Engine::Log::Error(std::string("quest pop-ups unavailable: ") + e.what());
    }
}

// Builds one pop-up for the pool, or returns null when the template is unset or lacks the
// component. The half-made object is destroyed in that case, and _made counts successes alone.
PopUpItem* UI_Panel_QuestClearThumbnail_PopUp::Make() {
    if (!item) {
        Engine::Log::Error("UI_Panel_QuestClearThumbnail_PopUp: no pop-up template set");
        return nullptr;
    }
    Engine::GameObject* made = GameObject()->SceneManager()->Instantiate(*item, Transform());
    PopUpItem* popUp = made ? made->GetComponent<PopUpItem>() : nullptr;
    if (!popUp) {
        Engine::Log::Error("UI_Panel_QuestClearThumbnail_PopUp: the pop-up template has no pop-up component");
        if (made) GameObject()->SceneManager()->Destroy(made);
        return nullptr;
    }
    ++_made;
    // Wired once per pop-up, when it is made, and kept through later loans. The weak handle guards
    // against a pop-up that no longer exists.
    popUp->RegisterReference([this, self = Engine::Ref<PopUpItem>(popUp)] {
        if (PopUpItem* p = self.Get()) Return(p);
    });
    return popUp;
}

void UI_Panel_QuestClearThumbnail_PopUp::Return(PopUpItem* popUp) {
    // Expired references are swept out along with the returned pop-up, so they don't pile up in
    // the list.
    std::erase_if(_shown, [popUp](const auto& shown) { return !shown || shown.Get() == popUp; });
    ObjectPoolManager::Instance().ReturnObject<PopUpItem>(TAG, popUp);
}

PopUpItem* UI_Panel_QuestClearThumbnail_PopUp::GetQuestClearThumbnailPopUp(const UIQuestInfoItem& info) {
    ObjectPoolManager& pools = ObjectPoolManager::Instance();
    // The pool is made on first use if nobody registered it. The second test catches a
    // registration that failed, as RegisterReference logs the error and does not throw.
    if (!pools.HasPool(TAG)) RegisterReference();
    if (!pools.HasPool(TAG)) return nullptr;
    PopUpItem* popUp = nullptr;
    try {
        popUp = pools.GetObject<PopUpItem>(TAG, [this] { return Make(); });
    } catch (const std::runtime_error& e) {
        // Only a missing or broken template gets here; the quest itself is not affected.
        Engine::Log::Error(std::string("quest pop-up not shown: ") + e.what());
        return nullptr;
    }
    // The slot is chosen before the pop-up joins _shown; otherwise the slot number left from its
    // last loan could count as taken.
    const int slot = FreeSlot();
    popUp->SetSlot(slot);
    if (auto* rect = popUp->GetComponent<Engine::RectTransform>())
        rect->SetAnchoredPosition({0.f, -spacing * static_cast<float>(slot)});
    _shown.emplace_back(popUp);
    popUp->UpdateClearThumbnailQuestPopUp(info);
    return popUp;
}

// Finds the lowest slot no listed pop-up holds: with 0 and 2 taken it gives 1, which at a spacing
// of 96 stands at y = -96. The loop ends because the list is finite.
int UI_Panel_QuestClearThumbnail_PopUp::FreeSlot() const {
    for (int slot = 0;; ++slot) {
        const bool taken = std::any_of(_shown.begin(), _shown.end(),
                                       [slot](const auto& shown) { return shown && shown->Slot() == slot; });
        if (!taken) return slot;
    }
}

int UI_Panel_QuestClearThumbnail_PopUp::ShownCount() const {
    return static_cast<int>(std::count_if(
        _shown.begin(), _shown.end(), [](const auto& shown) { return shown && shown->GameObject()->ActiveSelf(); }));
}

void UI_Panel_QuestClearThumbnail_PopUp::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "item", item);
    Engine::Field(v, "spacing", spacing, Engine::AtLeast(0));
}
