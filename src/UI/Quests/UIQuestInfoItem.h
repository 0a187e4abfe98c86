#pragma once
// What the quest panels are handed: one quest as a row shows it, and one quest list as the
// thumbnail and the main window show it. Sprites are sprite names of the content.
#include <string>
#include <vector>

struct UIQuestInfoItem {
    int QuestIndex = 0;  // within its stage; the key of its entry in QuestClearStatuses
    std::string QuestIconBackgroundImage;
    std::string QuestIconImage;
    std::string QuestDescriptionText;
    std::string Reward1IconImage;
    std::string Reward1CountText;
    std::string Reward2IconImage;
    std::string Reward2CountText;  // empty: the quest has one reward
    std::string QuestProgressText;
    int CurrentProgressCount = 0;
    int MaxProgressCount = 0;

    bool IsComplete() const { return CurrentProgressCount >= MaxProgressCount; }
};

struct UIListQuestInfoItem {
    std::string StageIcon;
    std::string StageDescription;
    int ListQuestCurrentIndex = 0;
    int ListQuestMaxIndex = 0;
    int QuestClearCount = 0;
    int QuestTotalCount = 0;
    float ProgressRatio = 0.f;
    std::string RewardSprite;
    int RewardCount = 0;
    std::vector<UIQuestInfoItem> UiQuestInfoItems;  // the current target quest first
};
