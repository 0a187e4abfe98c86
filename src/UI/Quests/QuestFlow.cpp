/*
 * Runs the quests of one stage, from saved progress to paid rewards. Begin must come first: it
 * fixes the stage, reads the table, finds the panels and subscribes, and Update stays idle until
 * it has. Each frame the growth of the run counters goes out as reports, which come back through
 * OnReport to SetProgress and then Refresh. ClaimQuest pays single quests, then OpenListReward and
 * OnListRewardPaid settle the list and enter the next one. Progress and payments are written to
 * the save record, and the panels are redrawn from it.
 */
#include "UI/Quests/QuestFlow.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/UI/Button.h"
#include "Managers/CurrencyManager.h"
#include "Managers/DataManager.h"
#include "Managers/GameManager.h"
#include "Managers/VolatileDataManager.h"
#include "UI/Quests/Shown.h"
#include "UI/Quests/UI_Panel_Quest.h"
#include "UI/Quests/UI_Panel_QuestClear.h"
#include "UI/Quests/UI_Panel_QuestClearThumbnail_PopUp.h"
#include "UI/Quests/UI_Panel_QuestInfoItem.h"
#include "UI/Quests/UI_QuestMain.h"
#include "UI/TutorialReports.h"
#include "UI/UIManager.h"
#include "UI/UI_Panel_Main.h"
#include "UI/Workers/UI_AINpcPanel.h"

namespace {

// The building that is open from the start is no place the player opens.
constexpr const char* kAlwaysOpen = "ManagementDesk";
// Each of these keys that is unlocked counts as one hired worker, so a HireWorkers goal can
// measure 2 at most.
constexpr const char* kUnlockSale = "unlock_sale";
constexpr const char* kUnlockDeliver = "unlock_deliver";

// Goals read from the present state instead of being added up from reports. They can therefore
// count what was done before their list came up.
bool Measured(EQuestGoalType goal) {
    return goal == EQuestGoalType::OpenBuildings || goal == EQuestGoalType::HireWorkers;
}

// Adds in 64 bits, so a large amount cannot overflow before the clamp: 8 plus 2147483647 with a
// cap of 10 gives 10.
int ClampedSum(int a, std::int64_t b, int cap) {
    return static_cast<int>(std::clamp<std::int64_t>(static_cast<std::int64_t>(a) + b, 0, cap));
}

std::string ProgressText(int progress, int goal) {
    return "( " + std::to_string(progress) + " / " + std::to_string(goal) + " )";
}

}  // namespace

SaveRecord* QuestFlow::Record() const {
    GameManager* game = GameManager::InstanceIfAny();
    return game ? &game->SaveRecord() : nullptr;
}

void QuestFlow::Start() { Begin(); }

// Start calls this too, so _begun lets the first successful call do the setup and turns later ones
// into no-ops. The early returns below leave _begun false, so nothing is subscribed and a later
// call may try again.
void QuestFlow::Begin() {
    if (_begun) return;
    // A game saved on a later stage loads the first stage's scene, then its own: the interface
    // that came with the later scene finds one already in place and leaves at the end of the
    // frame, though its parts still start. Its flow begins nothing, or it would take the quest
    // window's buttons from the flow that stays.
    if (GameObject()->IsDestroyRequested()) return;
    SaveRecord* record = Record();
    if (!record) {
        Engine::Log::Warning("QuestFlow: no game root, so no quests in this scene");
        return;
    }
    // Set before the rest, because StageQuestsCleared, which Refresh asks at the end of this
    // method, is false until then.
    _begun = true;
    _stage = record->CurrentStageLevel;
    const DataManager* data = DataManager::Instance();
    if (const GameData* table = data ? data->QuestData : nullptr) {
        std::vector<std::string> problems;
        _table = QuestTable::Read(*table, problems);
        for (const auto& line : problems) Engine::Log::Warning("quest table: " + line + "; the row is left out");
    }

    // The panels of the interface this flow belongs to, never another copy's.
    UI_Panel_Main* main = GetComponentInParent<UI_Panel_Main>();
    if (!main)
        if (UIManager* ui = UIManager::Instance()) main = ui->UI_Panel_Main();
    if (main) {
        _questPanel = main->UI_Panel_Quest.Get();
        _rewardPanel = main->UI_Panel_QuestClear.Get();
        _popUps = main->UI_Panel_QuestClearThumbnail_PopUp.Get();
    }
    if (UI_Panel_Quest* panel = _questPanel.Get()) panel->RegisterReference();
    if (UI_Panel_QuestClear* reward = _rewardPanel.Get()) reward->RegisterReference();
    if (UI_Panel_QuestClearThumbnail_PopUp* popUps = _popUps.Get()) popUps->RegisterReference();

    // Where the stage's lists stand: a reset stage says -1; lists already paid are behind us.
    int position = std::max(0, record->CurrentListQuestIndex);
    // The record is keyed by list number, while position is a place in the vector. With lists 1, 2
    // and 3, a saved position of 0 and lists 1 and 2 paid, position ends at 2, the place of list
    // 3.
    if (auto paid = record->ListQuestClearStatuses.find(_stage); paid != record->ListQuestClearStatuses.end())
        while (position < ListCount()) {
            auto it = paid->second.find(Lists()[static_cast<size_t>(position)].number);
            if (it == paid->second.end() || !it->second) break;
            ++position;
        }
    // A saved position past the table, say 5 where the stage has 3 lists, becomes 3, which means
    // that no list is left.
    EnterList(std::min(position, ListCount()));

    if (auto* reports = QuestReports::Reported())
        reports->Subscribe([this](EQuestGoalType goal, int amount) { OnReport(goal, amount); }, this);
    if (auto* reports = TutorialReports::Reported())
        reports->Subscribe([this](TutorialProcessState state) { OnTutorialReport(state); }, this);
    // Growth is measured from the values the counters have now, so what was counted before the
    // flow began is not reported as new.
    _seen = VolatileDataManager::Instance().Counters;
    ConnectPanels();
    Refresh();
}

void QuestFlow::ConnectPanels() {
    UI_Panel_Quest* panel = _questPanel.Get();
    UI_QuestMain* window = panel ? panel->MainQuest() : nullptr;
    if (window) {
        for (const auto& row : window->uiPanelQuestInfoItems) {
            if (!row) continue;
            row->OnRewardTaken.Subscribe([this](int questIndex) { ClaimQuest(questIndex); }, this);
            _rows.push_back(row);
        }
        // After the window's own listener, which closes it.
        if (Engine::Button* button = window->Button_Reward.Get()) {
            button->onClick.AddListener([this] { OpenListReward(); }, this);
            _listRewardButton = button;
        }
    }
    if (UI_Panel_QuestClear* reward = _rewardPanel.Get())
        reward->OnRewardPaid.Subscribe([this](ECurrencyType, int) { OnListRewardPaid(); }, this);
}

// The subscribed lambdas capture this, so one left behind would call into a destroyed flow. Each
// target is checked first, as it may already be gone.
void QuestFlow::Disconnect() {
    for (const auto& row : _rows)
        if (row) row->OnRewardTaken.UnsubscribeOwner(this);
    _rows.clear();
    if (Engine::Button* button = _listRewardButton.Get()) button->onClick.RemoveListeners(this);
    if (UI_Panel_QuestClear* reward = _rewardPanel.Get()) reward->OnRewardPaid.UnsubscribeOwner(this);
    if (auto* reports = QuestReports::Reported()) reports->UnsubscribeOwner(this);
    if (auto* reports = TutorialReports::Reported()) reports->UnsubscribeOwner(this);
}

void QuestFlow::OnDestroy() { Disconnect(); }

// Null when the position is past the last list or the stage has none. The pointer leads into
// _table, so it must not outlive it.
const QuestListDefinition* QuestFlow::CurrentList() const {
    if (_listPosition < 0 || _listPosition >= ListCount()) return nullptr;
    return &Lists()[static_cast<size_t>(_listPosition)];
}

// The raw saved number, which may exceed the goal. Lookups use find, so that reading adds no
// entries to the record.
int QuestFlow::Progress(int questIndex) const {
    const SaveRecord* record = Record();
    if (!record) return 0;
    auto stage = record->QuestCurrentGoalCounts.find(_stage);
    if (stage == record->QuestCurrentGoalCounts.end()) return 0;
    auto quest = stage->second.find(questIndex);
    return quest == stage->second.end() ? 0 : quest->second;
}

// Progress is clamped, so a saved 12 for a goal of 10 reads as 10 and complete. A quest marked as
// paid whose saved progress is below its goal does not count as claimed. The list number is only
// copied into the result.
QuestFlow::QuestState QuestFlow::StateOf(const QuestDefinition& quest, int list) const {
    QuestState state;
    state.quest = &quest;
    state.list = list;
    state.progress = std::clamp(Progress(quest.index), 0, quest.count);
    state.complete = state.progress >= quest.count;
    if (const SaveRecord* record = Record()) {
        auto stage = record->QuestClearStatuses.find(_stage);
        if (stage != record->QuestClearStatuses.end()) {
            auto it = stage->second.find(quest.index);
            state.claimed = state.complete && it != stage->second.end() && it->second;
        }
    }
    return state;
}

std::vector<QuestFlow::QuestState> QuestFlow::States() const {
    std::vector<QuestState> out;
    for (const auto& list : Lists())
        for (const auto& quest : list.quests) out.push_back(StateOf(quest, list.number));
    return out;
}

// The old value is read before it is overwritten, so the pop-up comes just when the goal is
// crossed: going from 9 to 10 of 10 announces, staying at 10 does not.
void QuestFlow::SetProgress(const QuestDefinition& quest, int value, bool announce) {
    SaveRecord* record = Record();
    if (!record) return;
    const int before = std::clamp(Progress(quest.index), 0, quest.count);
    const int after = std::clamp(value, 0, quest.count);
    record->QuestCurrentGoalCounts[_stage][quest.index] = after;
    if (after < quest.count) return;
    // A complete quest has its entry, false until its reward is taken.
    auto& statuses = record->QuestClearStatuses[_stage];
    // try_emplace leaves an existing entry alone, so a reward already taken is not set back to
    // false.
    statuses.try_emplace(quest.index, false);
    if (announce && before < quest.count)
        if (UI_Panel_QuestClearThumbnail_PopUp* popUps = _popUps.Get())
            popUps->GetQuestClearThumbnailPopUp(ItemOf(quest));
}

// Also takes ListCount() as a position, which marks the stage as through. Quests found complete on
// entry raise no pop-up, since both calls below pass false.
void QuestFlow::EnterList(int position) {
    _listPosition = position;
    if (SaveRecord* record = Record()) record->CurrentListQuestIndex = position;
    const QuestListDefinition* list = CurrentList();
    if (!list) return;
    // What the record holds is brought into range; measured goals are measured now.
    for (const auto& quest : list->quests) SetProgress(quest, Progress(quest.index), false);
    MeasureGoals(false);
}

int QuestFlow::Measure(const QuestDefinition& quest) const {
    const SaveRecord* record = Record();
    if (!record) return 0;
    int count = 0;
    if (quest.goal == EQuestGoalType::OpenBuildings) {
        const auto open = [](const auto& statuses, const std::string& key) {
            const auto it = statuses.find(key);
            return it != statuses.end() && it->second == EActiveStatus::Active;
        };
        // The two lookups are joined before the addition, so a key adds 1 at most. With keys
        // KitchenA_A and HuntingZone_B and only the first active, the result is 1.
        if (!quest.keys.empty()) {
            // Only the places it names.
            for (const std::string& key : quest.keys)
                count += open(record->BuildingActiveStatuses, key) || open(record->HuntingZoneActiveStatuses, key);
            return count;
        }
        // Without keys, active places of both kinds count: three active buildings, the desk among
        // them, and one active zone give 3.
        for (const auto& [key, status] : record->BuildingActiveStatuses)
            count += key != kAlwaysOpen && status == EActiveStatus::Active;
        for (const auto& [key, status] : record->HuntingZoneActiveStatuses) count += status == EActiveStatus::Active;
    } else if (quest.goal == EQuestGoalType::HireWorkers) {
        count = UI_AINpcPanel::IsUnlocked(kUnlockSale) + UI_AINpcPanel::IsUnlocked(kUnlockDeliver);
    }
    return count;
}

void QuestFlow::MeasureGoals(bool announce) {
    const QuestListDefinition* list = CurrentList();
    if (!list) return;
    for (const auto& quest : list->quests)
        if (Measured(quest.goal)) SetProgress(quest, MeasuredProgress(quest), announce);
}

// An OpenBuildings goal can go down: a saved 5 with 3 places open becomes 3. A HireWorkers goal
// only rises: a saved 2 with 1 unlocked stays 2.
int QuestFlow::MeasuredProgress(const QuestDefinition& quest) const {
    // A paid quest stays as it was paid.
    if (StateOf(quest, 0).claimed) return Progress(quest.index);
    // The places open are the progress, whatever a record says it counted before; a hired
    // worker stays hired, so what was counted is kept.
    if (quest.goal == EQuestGoalType::OpenBuildings) return Measure(quest);
    return std::max(Progress(quest.index), Measure(quest));
}

// Only the current list takes reports, but each of its quests with that goal gets the full amount:
// 3 cans sold move two SellCans quests from 4 and 9 of 10 to 7 and 10.
void QuestFlow::OnReport(EQuestGoalType goal, int amount) {
    const QuestListDefinition* list = CurrentList();
    if (!list || amount <= 0) return;
    bool changed = false;
    for (const auto& quest : list->quests) {
        if (quest.goal != goal) continue;
        const int before = Progress(quest.index);
        // A finished quest is passed over, so a new measurement cannot lower it again.
        if (before >= quest.count) continue;
        SetProgress(quest, Measured(goal) ? MeasuredProgress(quest) : ClampedSum(before, amount, quest.count), true);
        changed |= Progress(quest.index) != before;
    }
    if (changed) Refresh();
}

// The amount of 1 only has to be positive, because OnReport measures this goal anew instead of
// adding.
void QuestFlow::OnTutorialReport(TutorialProcessState state) {
    // A building or a hunting zone has just opened (the stage root has recorded it).
    if (state == TutorialProcessState::UnlockProduceA || state == TutorialProcessState::UnlockHuntingA)
        OnReport(EQuestGoalType::OpenBuildings, 1);
}

// The window is looked at first, so a redraw caused by this frame's counters already knows whether
// to keep the row order.
void QuestFlow::Update() {
    if (!_begun) return;
    WatchWindow();
    FeedCounters();
}

void QuestFlow::WatchWindow() {
    const UI_Panel_Quest* panel = _questPanel.Get();
    const UI_QuestMain* window = panel ? panel->MainQuest() : nullptr;
    const bool open = window && window->IsShown();
    if (open == _windowOpen) return;
    // Opened (or closed): the rows are sorted afresh, and kept so while it stays open.
    _windowOpen = open;
    _rowOrder.clear();
    Refresh();
}

// Looks the kept indexes up among the new items, so rows get fresh numbers in their old places.
// With 4, 7, 9 kept and 7, 4, 9 coming in, the result is 4, 7, 9.
std::vector<UIQuestInfoItem> QuestFlow::RowsInKeptOrder(const std::vector<UIQuestInfoItem>& sorted) {
    if (!_windowOpen) return sorted;
    std::vector<UIQuestInfoItem> rows;
    for (int index : _rowOrder) {
        auto it = std::find_if(sorted.begin(), sorted.end(), [index](const auto& q) { return q.QuestIndex == index; });
        if (it != sorted.end()) rows.push_back(*it);
    }
    // This also catches a new list of the same length: indexes are unique within a stage, so none
    // of the old ones is found.
    if (rows.size() != sorted.size()) {
        // Just opened, or the list is another one now: this order is kept from here on.
        rows = sorted;
        _rowOrder.clear();
        for (const auto& q : rows) _rowOrder.push_back(q.QuestIndex);
    }
    return rows;
}

void QuestFlow::FeedCounters() {
    const RunCounters& now = VolatileDataManager::Instance().Counters;
    struct Feed {
        std::int64_t RunCounters::*counter;
        EQuestGoalType goal;
    };
    // The member pointer lets one loop read the same field from the present and the remembered
    // counters, so a new feed needs only a pair here.
    static constexpr Feed kFeeds[] = {
        {&RunCounters::cansSold, EQuestGoalType::SellCans},
        {&RunCounters::cansMade, EQuestGoalType::CookCans},
        {&RunCounters::monstersKilled, EQuestGoalType::KillMonsters},
        {&RunCounters::fruitPickedUp, EQuestGoalType::PickUpFruit},
        {&RunCounters::goldCollected, EQuestGoalType::CollectGold},
    };
    for (const Feed& feed : kFeeds) {
        const std::int64_t grown = now.*feed.counter - _seen.*feed.counter;
        // Stored even when the counter fell: a drop from 50 to 0 reports nothing, and a later rise
        // to 2 reports 2.
        _seen.*feed.counter = now.*feed.counter;
        if (grown > 0)
            QuestReports::Report(feed.goal,
                                 static_cast<int>(std::min<std::int64_t>(grown, std::numeric_limits<int>::max())));
    }
}

bool QuestFlow::ClaimQuest(int questIndex) {
    const QuestListDefinition* list = CurrentList();
    SaveRecord* record = Record();
    if (!list || !record) return false;
    const auto quest = std::find_if(list->quests.begin(), list->quests.end(),
                                    [questIndex](const auto& q) { return q.index == questIndex; });
    if (quest == list->quests.end()) return false;
    const QuestState state = StateOf(*quest, list->number);
    if (!state.complete || state.claimed) {
        Refresh();  // the row shows what is true again
        return false;
    }
    // Marked as paid before the currency is added, so a call that comes back here while the
    // balance changes finds the quest claimed and pays nothing.
    record->QuestClearStatuses[_stage][questIndex] = true;
    CurrencyManager& currency = CurrencyManager::Instance();
    currency.AddReward(quest->reward1.type, quest->reward1.amount);
    if (quest->reward2.amount > 0) currency.AddReward(quest->reward2.type, quest->reward2.amount);
    Refresh();
    return true;
}

bool QuestFlow::OpenListReward() {
    const QuestListDefinition* list = CurrentList();
    if (!list) return false;
    for (const auto& quest : list->quests)
        if (!StateOf(quest, list->number).claimed) return false;
    UI_Panel_QuestClear* reward = _rewardPanel.Get();
    // OnListRewardPaid ignores calls made without this flag and clears it, so a repeated event
    // from the panel cannot skip a list.
    _awaitingListReward = true;
    if (reward && list->reward.amount > 0) {
        reward->Activate(list->reward.type, list->reward.amount);
    } else {
        // Nothing to pay (or no panel to pay it): the list is through at once.
        OnListRewardPaid();
    }
    return true;
}

void QuestFlow::OnListRewardPaid() {
    const QuestListDefinition* list = CurrentList();
    SaveRecord* record = Record();
    if (!_awaitingListReward || !list || !record) return;
    _awaitingListReward = false;
    // Lets Begin pass over this list on a later start, even if the saved position still points at
    // it.
    record->ListQuestClearStatuses[_stage][list->number] = true;
    EnterList(_listPosition + 1);
    Refresh();
    // EnterList has moved on by now, so this holds only after the last list: with 3 lists the
    // position went from 2 to 3.
    if (StageQuestsCleared()) OnLastListPaid.Invoke();
}

UIQuestInfoItem QuestFlow::ItemOf(const QuestDefinition& quest) const {
    const QuestState state = StateOf(quest, 0);
    UIQuestInfoItem item;
    item.QuestIndex = quest.index;
    item.QuestIconImage = quest.icon;
    item.QuestDescriptionText = quest.description;
    item.Reward1IconImage = QuestTable::CurrencySprite(quest.reward1.type);
    item.Reward1CountText = std::to_string(quest.reward1.amount);
    if (quest.reward2.amount > 0) {
        item.Reward2IconImage = QuestTable::CurrencySprite(quest.reward2.type);
        item.Reward2CountText = std::to_string(quest.reward2.amount);
    }
    item.CurrentProgressCount = state.progress;
    item.MaxProgressCount = quest.count;
    item.QuestProgressText = ProgressText(state.progress, quest.count);
    return item;
}

// Empty once no list is current. With the first of three quests claimed, the second open and the
// third waiting for its reward, the rows come out as third, first, second, and the ratio is 1 of
// 3.
UIListQuestInfoItem QuestFlow::CurrentBundle() const {
    UIListQuestInfoItem bundle;
    const QuestListDefinition* list = CurrentList();
    if (!list) return bundle;
    bundle.StageIcon = list->icon;
    bundle.StageDescription = list->title;
    bundle.ListQuestCurrentIndex = _listPosition + 1;
    bundle.ListQuestMaxIndex = ListCount();
    bundle.QuestTotalCount = static_cast<int>(list->quests.size());
    bundle.RewardSprite = QuestTable::CurrencySprite(list->reward.type);
    bundle.RewardCount = list->reward.amount;

    // The target: a quest whose reward waits, else the first one still open, else the last.
    const QuestDefinition* target = nullptr;
    const QuestDefinition* firstOpen = nullptr;
    for (const auto& quest : list->quests) {
        const QuestState state = StateOf(quest, list->number);
        bundle.QuestClearCount += state.claimed;
        if (state.complete && !state.claimed && !target) target = &quest;
        if (!state.claimed && !firstOpen) firstOpen = &quest;
    }
    if (!target) target = firstOpen;
    // Reached when all quests are claimed and only the list reward is due, so the card still has a
    // quest to show.
    if (!target && !list->quests.empty()) target = &list->quests.back();
    // A list without quests counts as full, which also avoids dividing by zero.
    bundle.ProgressRatio =
        bundle.QuestTotalCount > 0 ? static_cast<float>(bundle.QuestClearCount) / bundle.QuestTotalCount : 1.f;
    if (target) bundle.UiQuestInfoItems.push_back(ItemOf(*target));
    for (const auto& quest : list->quests)
        if (&quest != target) bundle.UiQuestInfoItems.push_back(ItemOf(quest));
    return bundle;
}

void QuestFlow::Refresh() {
    UI_Panel_Quest* panel = _questPanel.Get();
    if (!panel) return;
    // A stage without quests shows no quest card at all.
    QuestPanels::SetShown(panel->GameObject(), ListCount() > 0);
    if (ListCount() == 0) return;
    if (StageQuestsCleared()) {
        // No list is current any more, so the window is hidden and the card changes to its last
        // state instead of taking an empty bundle.
        if (UI_QuestMain* window = panel->MainQuest()) window->Hide();
        panel->UpdateStageLastQuestPanel();
        OnStageQuestsCleared.Invoke();
        return;
    }
    UIListQuestInfoItem bundle = CurrentBundle();
    panel->UpdateQuestPanel(bundle);
    // The card shows the target quest; the open window keeps its rows where they were.
    if (_windowOpen)
        if (UI_QuestMain* window = panel->MainQuest())
            window->UpdateQuestInfoItems(RowsInKeptOrder(bundle.UiQuestInfoItems));
}
