#pragma once
// The main quest window: the current list's title and icon, which list of the stage it is,
// how many of its quests are cleared (text and bar), its reward with the button that takes it
// once every quest is cleared, and one row per quest. The window closes with its close button
// and when the reward is taken.
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"
#include "UI/Quests/UIQuestInfoItem.h"

namespace Engine {
class Button;
class Image;
class Slider;
class Text;
}  // namespace Engine
class UI_Panel_QuestInfoItem;

class UI_QuestMain : public Engine::Component {
public:
    // Set in the template.
    Engine::Ref<Engine::Image> StageIcon;
    Engine::Ref<Engine::Text> StageDescription;
    Engine::Ref<Engine::Text> ListQuestProgress;
    Engine::Ref<Engine::Text> TMP_EntireStageQuestProgress;  // kept for the layout; not written
    Engine::Ref<Engine::Text> TMP_MainQuestProgress;
    Engine::Ref<Engine::Slider> Slider_MainQuestProgress;
    Engine::Ref<Engine::Button> Button_Reward;
    Engine::Ref<Engine::GameObject> Effect_Reward;
    // Entry 0 shows while the reward is not ready, entry 1 once it is.
    std::vector<Engine::Ref<Engine::Image>> Image_RewardBackground;
    Engine::Ref<Engine::Image> Image_RewardImage;
    Engine::Ref<Engine::Text> Text_RewardCountText;
    std::vector<Engine::Ref<UI_Panel_QuestInfoItem>> uiPanelQuestInfoItems;
    // The window's own close button (the reward button closes it too).
    Engine::Ref<Engine::Button> Button_Close;

    // The reward button hides the window (every earlier listener goes).
    void RegisterReference();

    void UpdateMainQuestProgress(const std::string& stageIcon, const std::string& stageDescription,
                                 int listQuestCurrentIndex, int listQuestMaxIndex, int questClearCount,
                                 int questTotalCount, float progressRatio, const std::string& rewardSprite,
                                 int rewardCount);
    void UpdateQuestInfoItems(const std::vector<UIQuestInfoItem>& list);
    // The ready state, whatever the counts.
    void EnableRewardButton();

    void Show();
    void Hide();
    bool IsShown() const;

    void Reflect(Engine::FieldVisitor& v) override;

private:
    void SetRewardReady(bool ready);
};
