#pragma once
// Makes the "... is cleared!" pop-ups from a pool of five that grows when more are on screen
// at once; each pop-up goes back to the pool when its animation ends. Pop-ups on screen
// together stand one under the other.
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Prefab.h"
#include "Engine/Core/Reflect.h"
#include "UI/Quests/UIQuestInfoItem.h"

class UI_Panel_QuestClearThumbnail_PopUp_Item;

class UI_Panel_QuestClearThumbnail_PopUp : public Engine::Component {
public:
    static constexpr const char* TAG = "UI_Panel_QuestClearThumbnail_PopUp";

    // Set in the template: one pop-up, and how far apart stacked pop-ups stand.
    const Engine::Prefab* item = nullptr;
    float spacing = 96.f;

    void RegisterReference();
    UI_Panel_QuestClearThumbnail_PopUp_Item* GetQuestClearThumbnailPopUp(const UIQuestInfoItem& info);
    // The pop-ups on screen now.
    int ShownCount() const;
    // Every pop-up the pool has made so far.
    int MadeCount() const { return _made; }

    void Reflect(Engine::FieldVisitor& v) override;

private:
    UI_Panel_QuestClearThumbnail_PopUp_Item* Make();
    void Return(UI_Panel_QuestClearThumbnail_PopUp_Item* popUp);
    int FreeSlot() const;

    std::vector<Engine::Ref<UI_Panel_QuestClearThumbnail_PopUp_Item>> _shown;
    int _made = 0;
};
