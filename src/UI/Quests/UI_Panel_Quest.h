#pragma once
// The quest panel of the main panel: the thumbnail card, which opens the main quest window,
// and the window itself. Both are drawn from one bundle of the current list.
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"
#include "UI/Quests/UIQuestInfoItem.h"

class UI_QuestMain;
class UI_QuestThumnail;

class UI_Panel_Quest : public Engine::Component {
public:
    ::UI_QuestThumnail* ThumbnailQuest() const { return _thumbnailQuest.Get(); }
    ::UI_QuestMain* MainQuest() const { return _mainQuest.Get(); }

    void RegisterReference();
    void UpdateQuestPanel(const UIListQuestInfoItem& questDataBundle);
    // The stage's quests are through: the card says so and no longer opens the window.
    void UpdateStageLastQuestPanel();

    void Reflect(Engine::FieldVisitor& v) override;

private:
    Engine::Ref<::UI_QuestThumnail> _thumbnailQuest;
    Engine::Ref<::UI_QuestMain> _mainQuest;
};
