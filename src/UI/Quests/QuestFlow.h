#pragma once
// The stage's quests in play. The stage's lists come from the quest table and are played in
// order; the current one is CurrentListQuestIndex (its place among the stage's lists; -1, as a
// reset stage leaves it, is the first). A quest's progress is kept in QuestCurrentGoalCounts
// (never above its goal); once complete it has an entry in QuestClearStatuses, false until its
// reward is taken from its row, true after. When every quest of the list is paid, the list's
// reward button opens the reward panel; tapping that pays the list reward, records it in
// ListQuestClearStatuses and brings up the next list. After the last list the thumbnail says
// the stage is through.
//
// Progress comes in through QuestReports: the run counters' growth each frame (cans sold and
// made, monsters killed, fruit picked up, gold collected), buildings and hunting zones opening
// (the unlock reports; a quest that names places measures those alone), workers hired (the
// worker panel). Everything is in the save record, so
// it survives a restart; a complete quest announces itself with a pop-up.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Reflect.h"
#include "Managers/RunCounters.h"
#include "UI/QuestReports.h"
#include "UI/Quests/QuestTable.h"
#include "UI/Quests/UIQuestInfoItem.h"
#include "UI/TutorialProcessState.h"

namespace Engine {
class Button;
}
class SaveRecord;
class UI_Panel_Quest;
class UI_Panel_QuestInfoItem;
class UI_Panel_QuestClear;
class UI_Panel_QuestClearThumbnail_PopUp;

class QuestFlow : public Engine::Component {
public:
    // The quest as the flow sees it right now.
    struct QuestState {
        const QuestDefinition* quest = nullptr;
        int list = 0;  // its list's number
        int progress = 0;
        bool complete = false;
        bool claimed = false;
    };

    // Set up from the save record and the table; the first frame of the stage does it.
    void Begin();
    bool Begun() const { return _begun; }

    int Stage() const { return _stage; }
    const QuestTable& Table() const { return _table; }
    const std::vector<QuestListDefinition>& Lists() const { return _table.Lists(_stage); }
    // Place of the current list among the stage's lists; equal to their number once all are paid.
    int CurrentListPosition() const { return _listPosition; }
    const QuestListDefinition* CurrentList() const;
    bool StageQuestsCleared() const { return _begun && !Lists().empty() && _listPosition >= ListCount(); }
    // Every quest of the stage, in table order.
    std::vector<QuestState> States() const;
    // The bundle the panels are drawn from (the current list, its target quest first).
    UIListQuestInfoItem CurrentBundle() const;

    // Raised when the card has just turned to "Let's go to the next stage!" (at the start of a
    // stage already through, and when its last list is paid); the card's button has no
    // listener then, so whoever takes the player on adds one.
    Engine::Event<> OnStageQuestsCleared;
    // Raised once, when the stage's last list has just been paid (not at the start of a stage
    // already through): the moment to celebrate.
    Engine::Event<> OnLastListPaid;

    // Pays a complete quest's rewards once and records them; false (nothing paid) otherwise.
    bool ClaimQuest(int questIndex);
    // Shows the reward panel with the current list's reward once every quest of it is paid.
    bool OpenListReward();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    int ListCount() const { return static_cast<int>(Lists().size()); }
    SaveRecord* Record() const;
    QuestState StateOf(const QuestDefinition& quest, int list) const;
    int Progress(int questIndex) const;
    void SetProgress(const QuestDefinition& quest, int value, bool announce);
    void OnReport(EQuestGoalType goal, int amount);
    void OnTutorialReport(TutorialProcessState state);
    void MeasureGoals(bool announce);
    int Measure(const QuestDefinition& quest) const;
    int MeasuredProgress(const QuestDefinition& quest) const;
    void FeedCounters();
    void OnListRewardPaid();
    void EnterList(int position);
    void Refresh();
    // The window's rows: while it is open they keep the order they opened in, so a second tap
    // at the same spot hits the same quest; each opening sorts them again.
    std::vector<UIQuestInfoItem> RowsInKeptOrder(const std::vector<UIQuestInfoItem>& sorted);
    void WatchWindow();
    void ConnectPanels();
    void Disconnect();
    UIQuestInfoItem ItemOf(const QuestDefinition& quest) const;

    QuestTable _table;
    int _stage = 0;
    int _listPosition = 0;
    bool _begun = false;
    bool _awaitingListReward = false;
    bool _windowOpen = false;
    std::vector<int> _rowOrder;  // quest indexes, row by row, while the window is open
    RunCounters _seen;
    Engine::Ref<UI_Panel_Quest> _questPanel;
    Engine::Ref<UI_Panel_QuestClear> _rewardPanel;
    Engine::Ref<UI_Panel_QuestClearThumbnail_PopUp> _popUps;
    // What the flow listens to; every subscription is made with the flow as its owner.
    std::vector<Engine::Ref<UI_Panel_QuestInfoItem>> _rows;
    Engine::Ref<Engine::Button> _listRewardButton;
};
