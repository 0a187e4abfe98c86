/*
 * Fills the main quest window from values its caller passes in and keeps no quest data of its own,
 * so each update overwrites what the last one wrote. Widgets are looked up and checked at each
 * use, so a template that leaves one out loses just that piece. UpdateMainQuestProgress and
 * EnableRewardButton both end in SetRewardReady, so whichever runs last decides how the reward
 * looks. The rows are filled separately by UpdateQuestInfoItems, and neither update shows or hides
 * the window itself.
 */
#include "UI/Quests/UI_QuestMain.h"

#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"
#include "UI/Quests/Shown.h"
#include "UI/Quests/UI_Panel_QuestInfoItem.h"

using QuestPanels::SetShown;

void UI_QuestMain::RegisterReference() {
    if (Engine::Button* button = Button_Reward.Get()) {
        // Drops listeners of any owner, so code that wants its own handler on the reward button
        // must add it after this call.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([this] { Hide(); }, this);
    }
    if (Engine::Button* close = Button_Close.Get()) {
        // Drops just this window's listeners and leaves those of others. A second call therefore
        // does not stack a second Hide.
        close->onClick.RemoveListeners(this);
        close->onClick.AddListener([this] { Hide(); }, this);
    }
}

void UI_QuestMain::UpdateMainQuestProgress(const std::string& stageIcon, const std::string& stageDescription,
                                           int listQuestCurrentIndex, int listQuestMaxIndex, int questClearCount,
                                           int questTotalCount, float progressRatio, const std::string& rewardSprite,
                                           int rewardCount) {
    if (Engine::Image* icon = StageIcon.Get()) icon->SetSprite(stageIcon);
    if (Engine::Text* title = StageDescription.Get()) title->SetText(stageDescription);
    // The numbers are shown as passed, with no offset: 2 and 5 give "(2/5)", so the caller counts
    // from the number the player should read.
    if (Engine::Text* text = ListQuestProgress.Get())
        text->SetText("(" + std::to_string(listQuestCurrentIndex) + "/" + std::to_string(listQuestMaxIndex) + ")");
    if (Engine::Text* text = TMP_MainQuestProgress.Get())
        text->SetText(std::to_string(questClearCount) + "/" + std::to_string(questTotalCount));
    if (Engine::Image* image = Image_RewardImage.Get()) image->SetSprite(rewardSprite);
    if (Engine::Text* text = Text_RewardCountText.Get()) text->SetText(std::to_string(rewardCount));
    // The ratio is taken as given, not worked out from the counts, and the silent setter keeps the
    // slider's change listeners from firing.
    if (Engine::Slider* slider = Slider_MainQuestProgress.Get()) slider->SetValueWithoutNotify(progressRatio);
    // The counts must match exactly: 3 of 3 is ready, 2 of 3 is not, and 0 of 0 is ready too. This
    // also undoes an earlier EnableRewardButton when the counts differ.
    SetRewardReady(questClearCount == questTotalCount);
}

void UI_QuestMain::EnableRewardButton() { SetRewardReady(true); }

void UI_QuestMain::SetRewardReady(bool ready) {
    if (Engine::Button* button = Button_Reward.Get()) button->SetInteractable(ready);
    // Each entry is checked by size first, so a template with one background or none still works.
    if (Image_RewardBackground.size() > 0) SetShown(Image_RewardBackground[0], !ready);
    if (Image_RewardBackground.size() > 1) SetShown(Image_RewardBackground[1], ready);
    SetShown(Effect_Reward, ready);
}

void UI_QuestMain::UpdateQuestInfoItems(const std::vector<UIQuestInfoItem>& list) {
    // Walks the template's rows, not the list: with 3 rows, a list of 2 hides the third row, and a
    // list of 5 leaves its last two entries out.
    for (size_t i = 0; i < uiPanelQuestInfoItems.size(); ++i) {
        UI_Panel_QuestInfoItem* row = uiPanelQuestInfoItems[i].Get();
        if (!row) continue;
        if (i < list.size()) {
            row->Activate(list[i]);
            SetShown(row->GameObject(), true);
        } else {
            SetShown(row->GameObject(), false);
        }
    }
}

void UI_QuestMain::Show() { SetShown(GameObject(), true); }
void UI_QuestMain::Hide() { SetShown(GameObject(), false); }
bool UI_QuestMain::IsShown() const { return GameObject()->ActiveSelf(); }

void UI_QuestMain::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "StageIcon", StageIcon);
    Engine::Field(v, "StageDescription", StageDescription);
    Engine::Field(v, "ListQuestProgress", ListQuestProgress);
    Engine::Field(v, "TMP_EntireStageQuestProgress", TMP_EntireStageQuestProgress);
    Engine::Field(v, "TMP_MainQuestProgress", TMP_MainQuestProgress);
    Engine::Field(v, "Slider_MainQuestProgress", Slider_MainQuestProgress);
    Engine::Field(v, "Button_Reward", Button_Reward);
    Engine::Field(v, "Effect_Reward", Effect_Reward);
    Engine::Field(v, "Image_RewardBackground", Image_RewardBackground);
    Engine::Field(v, "Image_RewardImage", Image_RewardImage);
    Engine::Field(v, "Text_RewardCountText", Text_RewardCountText);
    Engine::Field(v, "uiPanelQuestInfoItems", uiPanelQuestInfoItems);
    Engine::Field(v, "Button_Close", Button_Close);
}
