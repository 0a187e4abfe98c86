/*
 * Draws the quest card and the quest window from the same bundle, so both show the same list. Each
 * UpdateQuestPanel call also renews what a tap on the card does, and UpdateStageLastQuestPanel
 * takes that away again. Either part may be missing; the other is still handled.
 */
#include "UI/Quests/UI_Panel_Quest.h"

#include "Engine/UI/Button.h"
#include "UI/Quests/UI_QuestMain.h"
#include "UI/Quests/UI_QuestThumnail.h"

void UI_Panel_Quest::RegisterReference() {
    if (::UI_QuestMain* main = MainQuest()) main->RegisterReference();
}

void UI_Panel_Quest::UpdateQuestPanel(const UIListQuestInfoItem& questDataBundle) {
    ::UI_QuestThumnail* thumbnail = ThumbnailQuest();
    ::UI_QuestMain* main = MainQuest();
    if (Engine::Button* button = thumbnail ? thumbnail->Button() : nullptr) {
        // The panel is redrawn many times; without the clearing, each redraw would leave one more
        // listener on the button.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(
            [window = Engine::Ref<::UI_QuestMain>(main)] {
                // The reference is tested at tap time, since the window may be missing or gone by
                // then.
                if (window) window->Show();
            },
            this);
    }
    if (thumbnail) thumbnail->UpdateThumbnailQuest(questDataBundle);
    if (!main) return;
    const UIListQuestInfoItem& b = questDataBundle;
    main->UpdateMainQuestProgress(b.StageIcon, b.StageDescription, b.ListQuestCurrentIndex, b.ListQuestMaxIndex,
                                  b.QuestClearCount, b.QuestTotalCount, b.ProgressRatio, b.RewardSprite, b.RewardCount);
    main->UpdateQuestInfoItems(b.UiQuestInfoItems);
}

void UI_Panel_Quest::UpdateStageLastQuestPanel() {
    ::UI_QuestThumnail* thumbnail = ThumbnailQuest();
    if (!thumbnail) return;
    if (Engine::Button* button = thumbnail->Button()) button->onClick.RemoveAllListeners();
    thumbnail->UpdateLastQuest();
}

void UI_Panel_Quest::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "_thumbnailQuest", _thumbnailQuest);
    Engine::Field(v, "_mainQuest", _mainQuest);
}
