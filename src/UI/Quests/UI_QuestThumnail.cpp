#include "UI/Quests/UI_QuestThumnail.h"

#include <string>

#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "UI/Quests/Shown.h"

using QuestPanels::SetShown;

Engine::Button* UI_QuestThumnail::Button() const { return GetComponent<Engine::Button>(); }

void UI_QuestThumnail::UpdateThumbnailQuest(const UIListQuestInfoItem& questDataBundle) {
    if (questDataBundle.UiQuestInfoItems.empty()) {
        // A list without quests has nothing to aim at: only its reward is left.
        ShowClearMark(true);
        ShowClearText(WorkRewardText);
        return;
    }
    // Just the first quest is read, so the order of the list decides the target. front() needs a
    // list that is not empty, which the return above ensures.
    const UIQuestInfoItem& quest = questDataBundle.UiQuestInfoItems.front();
    if (Engine::Image* icon = currentTargetQuestImage.Get()) icon->SetSprite(quest.QuestIconImage);
    const bool complete = quest.IsComplete();
    ShowClearMark(complete);
    // The added 1 stands for the quest on the card: with 4 cleared of 5, 4 + 1 reaches 5 and the
    // reward line shows. With 3 cleared the finished quest stays on the card with its done mark.
    if (complete && questDataBundle.QuestClearCount + 1 >= questDataBundle.QuestTotalCount) {
        // The list's last open quest is done: what is left is the list's reward.
        ShowClearText(WorkRewardText);
        return;
    }
    // Undoes all that ShowClearText switches; a piece added to one place needs its opposite in the
    // other.
    SetShown(currentMainQuestClearText, false);
    SetShown(clearTextImage, false);
    SetShown(currentTargetQuestImage, true);
    SetShown(currentTargetQuestDescriptionText, true);
    SetShown(currentTargetQuestDescriptionProgressText, true);
    if (Engine::Text* text = currentTargetQuestDescriptionText.Get()) text->SetText(quest.QuestDescriptionText);
    if (Engine::Text* text = currentTargetQuestDescriptionProgressText.Get())
        text->SetText("( " + std::to_string(quest.CurrentProgressCount) + " / " +
                      std::to_string(quest.MaxProgressCount) + " )");
}

void UI_QuestThumnail::UpdateLastQuest() {
    ShowClearMark(true);
    ShowClearText(NextStageText);
}

void UI_QuestThumnail::ShowClearMark(bool clear) {
    // The two marks are always set as opposites, so a change of state never leaves both requested.
    SetShown(currentTargetQuestImage_Clear, clear);
    SetShown(currentTargetQuestImage_NotClear, !clear);
}

void UI_QuestThumnail::ShowClearText(const char* text) {
    SetShown(currentMainQuestClearText, true);
    SetShown(clearTextImage, true);
    if (Engine::Text* label = currentMainQuestClearText.Get()) label->SetText(text);
    SetShown(currentTargetQuestImage, false);
    SetShown(currentTargetQuestDescriptionText, false);
    SetShown(currentTargetQuestDescriptionProgressText, false);
}

void UI_QuestThumnail::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "currentTargetQuestImage_NotClear", currentTargetQuestImage_NotClear);
    Engine::Field(v, "currentTargetQuestImage_Clear", currentTargetQuestImage_Clear);
    Engine::Field(v, "currentTargetQuestImage", currentTargetQuestImage);
    Engine::Field(v, "currentTargetQuestDescriptionText", currentTargetQuestDescriptionText);
    Engine::Field(v, "currentTargetQuestDescriptionProgressText", currentTargetQuestDescriptionProgressText);
    Engine::Field(v, "currentMainQuestClearText", currentMainQuestClearText);
    Engine::Field(v, "clearTextImage", clearTextImage);
}
