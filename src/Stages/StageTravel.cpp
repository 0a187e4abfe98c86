/*
 * Turns a stage's cleared quests into a scene load the player has confirmed, and resets the save
 * record on arrival. Start subscribes to the quest flow, and once the quests are through OfferTrip
 * gives the quest card a tap that leads to AskToTravel, which fills and shows the panel.
 * ConfirmTravel only notes the level in _tripLevel and raises _loadPending; the following Update
 * does the load. Arrive, TakeArrival and RecordedStageScene are static and need no panel: Arrive
 * resets the record and leaves the level in the world's state, where TakeArrival picks it up.
 */
#include "Stages/StageTravel.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <stdexcept>
#include <utility>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Storage/StoredSettings.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Managers/GameManager.h"
#include "Managers/SaveRecord.h"
#include "UI/Quests/QuestFlow.h"
#include "UI/Quests/UI_Panel_Quest.h"
#include "UI/Quests/UI_QuestThumnail.h"
#include "UI/UIManager.h"
#include "UI/UI_Panel_Main.h"

namespace {
// An empty reference is passed over, and SetActive is called only when the object's own flag
// really changes.
void Show(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* go = object.Get(); go && go->ActiveSelf() != shown) go->SetActive(shown);
}

// The stage a trip has arrived at and nobody has greeted yet; one per run, with its world.
struct PendingArrival {
    // 0 means no arrival is waiting; Arrive sets the level and TakeArrival puts it back to 0.
    int level = 0;
};

// The coins' item key in a store (the desk's).
constexpr const char* kCoins = "Money";
// Integer settings read by ShowSummary; anything but 0 counts as that worker being hired.
constexpr const char* kUnlockSale = "unlock_sale";
constexpr const char* kUnlockDeliver = "unlock_deliver";

// Sums are kept in 64 bits and brought into 0..INT_MAX only here, so a huge stock shows as the
// largest int instead of wrapping, and a negative difference shows as 0.
int Clamped(std::int64_t n) {
    return static_cast<int>(std::clamp<std::int64_t>(n, 0, std::numeric_limits<int>::max()));
}

// Goods and coins of a store map (holder -> item key -> count); a stored count below 0 is none.
void Count(const std::map<std::string, SaveRecord::ItemBook>& stores, std::int64_t& goods, std::int64_t& coins) {
    // Adds to the caller's totals, so several maps can be counted in a row. Holdings of Money 40,
    // another item 3 and a third -2 add 40 to coins and 3 to goods; the -2 takes nothing away from
    // the 3.
    for (const auto& [holder, items] : stores)
        for (const auto& [item, count] : items) (item == kCoins ? coins : goods) += std::max(count, 0);
}

// Puts the values in for {0}, {1} and so on, at each place a mark occurs: "{0} / {1}" with 550 and
// 300 gives "550 / 300". The search goes on from the number just written, which holds no braces,
// so it comes to an end. A mark without a value stays in the text as it is.
std::string Filled(std::string format, std::initializer_list<int> values) {
    int i = 0;
    for (int value : values) {
        const std::string mark = "{" + std::to_string(i++) + "}";
        for (auto at = format.find(mark); at != std::string::npos; at = format.find(mark, at))
            format.replace(at, mark.size(), std::to_string(value));
    }
    return format;
}
}  // namespace

void StageTravel::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "panel", panel);
    Engine::Field(v, "confirmButton", confirmButton);
    Engine::Field(v, "cancelButton", cancelButton);
    Engine::Field(v, "leftBehindText", leftBehindText);
    Engine::Field(v, "arrivalText", arrivalText);
    Engine::Field(v, "goldLeftFormat", goldLeftFormat);
    Engine::Field(v, "coinsLeftFormat", coinsLeftFormat);
    Engine::Field(v, "goodsLeftFormat", goodsLeftFormat);
    Engine::Field(v, "buildingsLeftText", buildingsLeftText);
    Engine::Field(v, "arrivalFormat", arrivalFormat);
    Engine::Field(v, "bothWorkersText", bothWorkersText);
    Engine::Field(v, "cashierText", cashierText);
    Engine::Field(v, "deliveryManText", deliveryManText);
}

// Compares the record with a copy that has been through the reset; the record itself is not
// changed. If the reset leaves 300 gold, a record with 850 gives goldLeft 550 and gold 300, while
// one with 120 gives -180, clamped to goldLeft 0, and still gold 300. Gems and diamonds are read
// from the copy, so they show what the reset really leaves.
StageTravel::Summary StageTravel::Summarize(const SaveRecord& record, bool cashier, bool deliveryMan) {
    // The next stage starts from what the reset leaves; asked of a copy, so the number lives
    // in one place.
    SaveRecord arrived = record;
    arrived.ResetStageData();
    std::int64_t goods = 0, coins = 0;
    Count(record.CreatureItems, goods, coins);
    Count(record.BuildingInputItems, goods, coins);
    Count(record.BuildingOutputItems, goods, coins);
    Summary s;
    s.goldLeft = Clamped(static_cast<std::int64_t>(record.Gold) - arrived.Gold);
    s.coinsLeft = Clamped(coins);
    s.goodsLeft = Clamped(goods);
    s.gold = arrived.Gold;
    s.redGems = std::max(arrived.RedGem, 0);
    s.diamonds = std::max(arrived.Diamond, 0);
    s.cashier = cashier;
    s.deliveryMan = deliveryMan;
    return s;
}

std::string StageTravel::LeftBehindLines(const Summary& summary) const {
    std::string lines;
    // The line break goes in front of each line but the first, so the text has no blank line at
    // either end whichever lines are left out.
    const auto add = [&lines](const std::string& line) { lines += (lines.empty() ? "" : "\n") + line; };
    if (summary.goldLeft > 0) add(Filled(goldLeftFormat, {summary.goldLeft, summary.gold}));
    if (summary.coinsLeft > 0) add(Filled(coinsLeftFormat, {summary.coinsLeft}));
    if (summary.goodsLeft > 0) add(Filled(goodsLeftFormat, {summary.goodsLeft}));
    // Added without a condition, so the text has this line even when no gold, coins or goods are
    // lost.
    add(buildingsLeftText);
    return lines;
}

std::string StageTravel::ArrivalLines(const Summary& summary) const {
    std::string lines = Filled(arrivalFormat, {summary.gold, summary.redGems, summary.diamonds});
    // Null when nobody is hired; the arrival text then ends after the numbers, with no empty
    // second line.
    const std::string* workers = summary.cashier && summary.deliveryMan ? &bothWorkersText
                                 : summary.cashier                      ? &cashierText
                                 : summary.deliveryMan                  ? &deliveryManText
                                                                        : nullptr;
    if (workers) lines += "\n" + *workers;
    return lines;
}

// Fills both texts from the record as it is now. Without a game manager the texts keep what they
// had; without stored settings both workers count as not hired.
void StageTravel::ShowSummary() {
    GameManager* game = GameManager::InstanceIfAny();
    if (!game) return;
    const Engine::StoredSettings* settings = Engine::StoredSettings::Current();
    const Summary summary = Summarize(game->SaveRecord(), settings && settings->GetInt(kUnlockSale, 0) != 0,
                                      settings && settings->GetInt(kUnlockDeliver, 0) != 0);
    if (Engine::Text* text = leftBehindText.Get()) text->SetText(LeftBehindLines(summary));
    if (Engine::Text* text = arrivalText.Get()) text->SetText(ArrivalLines(summary));
}

std::string StageTravel::SceneOfLevel(int level) { return SceneNamePrefix + std::to_string(level); }

// Works from the record's level, not from the loaded scene's name: level 2 asks for "stage3" and
// gives 3 if that scene exists. A level below 1 means the record names no stage yet, so there is
// no next one.
std::optional<int> StageTravel::NextStageLevel() {
    GameManager* game = GameManager::InstanceIfAny();
    Engine::SceneManager* scenes = Engine::SceneManager::CurrentOrNull();
    if (!game || !scenes) return std::nullopt;
    const int level = game->SaveRecord().CurrentStageLevel;
    if (level < 1 || !scenes->HasScene(SceneOfLevel(level + 1))) return std::nullopt;
    return level + 1;
}

StageTravel* StageTravel::Find() {
    Engine::SceneManager* scenes = Engine::SceneManager::CurrentOrNull();
    return scenes ? scenes->FindObjectOfType<StageTravel>(true) : nullptr;
}

// Static, so a caller needs no panel at hand; the result is that of AskToTravel, or false when the
// scene has no panel.
bool StageTravel::GoToNextStage() {
    StageTravel* travel = Find();
    if (!travel) {
        Engine::Log::Warning("StageTravel: no stage-travel panel in this scene; the trip is not offered");
        return false;
    }
    return travel->AskToTravel();
}

void StageTravel::Awake() {
    Show(panel, false);
    // The second argument names this object as the listener's owner, which is what OnDestroy
    // removes it by; the lambdas hold a bare `this`.
    if (Engine::Button* b = confirmButton.Get()) b->onClick.AddListener([this] { ConfirmTravel(); }, this);
    if (Engine::Button* b = cancelButton.Get()) b->onClick.AddListener([this] { CancelTravel(); }, this);
}

void StageTravel::OnDestroy() {
    for (const auto* b : {&confirmButton, &cancelButton})
        if (Engine::Button* button = b->Get()) button->onClick.RemoveListeners(this);
    if (QuestFlow* flow = _questFlow.Get()) flow->OnStageQuestsCleared.UnsubscribeOwner(this);
}

void StageTravel::Start() { ListenToQuests(); }

void StageTravel::ListenToQuests() {
    // An interface on its way out (a later stage's copy, see QuestFlow::Begin) listens to nothing.
    if (GameObject()->IsDestroyRequested()) return;
    // The quests of this interface, else any in the scene.
    QuestFlow* flow = Transform()->Root()->GameObject()->GetComponentInChildren<QuestFlow>(true);
    if (!flow) flow = GameObject()->SceneManager()->FindObjectOfType<QuestFlow>(true);
    if (!flow) return;
    // Kept for two later uses: OnDestroy unsubscribes from it, and the card's tap asks it whether
    // the quests are still through.
    _questFlow = flow;
    flow->OnStageQuestsCleared.Subscribe(
        [travel = Engine::Ref<StageTravel>(this)] {
            // Goes through a reference rather than `this`, so a call that comes when the panel is
            // gone does nothing.
            if (StageTravel* t = travel.Get()) t->OfferTrip();
        },
        this);
    // A stage already through when its quests began has said so before we listened.
    if (flow->StageQuestsCleared()) OfferTrip();
}

void StageTravel::OfferTrip() {
    // The card has no listener of its own now (the quest panel took its away); while the
    // stage's quests stay through, its tap asks about the trip.
    UIManager* ui = UIManager::Instance();
    // Each link from the UI to the card's button may be missing; any null ends the chain, and no
    // trip is offered on the card.
    UI_Panel_Main* main = ui ? ui->UI_Panel_Main() : nullptr;
    UI_Panel_Quest* quests = main ? main->UI_Panel_Quest.Get() : nullptr;
    UI_QuestThumnail* card = quests ? quests->ThumbnailQuest() : nullptr;
    Engine::Button* button = card ? card->Button() : nullptr;
    if (!button) return;
    // OfferTrip may run more than once. Dropping this object's earlier listener first keeps it to
    // one, so a single tap asks once.
    button->onClick.RemoveListeners(this);
    button->onClick.AddListener(
        [this] {
            if (const QuestFlow* flow = _questFlow.Get(); flow && flow->StageQuestsCleared()) AskToTravel();
        },
        this);
}

// True only when the panel has been asked to show. A trip already confirmed and waiting for Update
// refuses a second question. The texts are filled before the panel appears, so it doesn't open
// with old numbers.
bool StageTravel::AskToTravel() {
    if (_loadPending) return false;
    if (!NextStageLevel()) {
        Engine::Log::Info("StageTravel: this is the last stage; there is nowhere to go on to");
        return false;
    }
    ShowSummary();
    Show(panel, true);
    return true;
}

bool StageTravel::IsAsking() const {
    const Engine::GameObject* go = panel.Get();
    // Looks at the whole hierarchy, unlike Show: a panel switched on under a hidden parent doesn't
    // count as asking.
    return go && go->ActiveInHierarchy();
}

void StageTravel::CancelTravel() { Show(panel, false); }

void StageTravel::ConfirmTravel() {
    Show(panel, false);
    // Looked up again instead of remembered from the question, so the trip follows the record and
    // scenes as they are at the tap. The panel is closed by then even if there turns out to be no
    // next stage.
    const std::optional<int> next = NextStageLevel();
    if (!next || _loadPending) return;
    _tripLevel = *next;
    _loadPending = true;
    Engine::Log::Info("StageTravel: going on to " + SceneOfLevel(_tripLevel));
}

void StageTravel::Update() {
    // Done on each update while the question is open, so the numbers follow a record that is still
    // changing.
    if (IsAsking()) ShowSummary();
    if (!_loadPending) return;
    // The flag and the level are cleared before the load, so a failed load is not tried again on
    // the next update and a new trip can be asked for. The scene name is a local copy, so the
    // error message needs no member after the call.
    _loadPending = false;
    const std::string scene = SceneOfLevel(_tripLevel);
    _tripLevel = 0;
    try {
        GameObject()->SceneManager()->LoadScene(scene);
    } catch (const std::out_of_range&) {
        Engine::Log::Error("StageTravel: no scene " + scene + "; the stage goes on");
    }
}

// Only a step up from a named stage counts: record 1 with stage 2 is an arrival; record 2 with
// stage 2, record 3 with stage 2 and record 0 with stage 1 all return false and leave the record
// untouched. The log line comes first because it needs the old level.
bool StageTravel::Arrive(SaveRecord& record, int stageLevel) {
    if (record.CurrentStageLevel < 1 || stageLevel <= record.CurrentStageLevel) return false;
    Engine::Log::Info("StageTravel: arrived at stage " + std::to_string(stageLevel) + " from stage " +
                      std::to_string(record.CurrentStageLevel) + "; the stage starts afresh");
    record.ResetStageData();
    // The next stage's buildings and hunting zones have the same keys as the last one's.
    record.BuildingActiveStatuses.clear();
    record.HuntingZoneActiveStatuses.clear();
    // Written after the reset, so the new level stands whatever the reset does to this field. From
    // here a second Arrive for the same stage returns false.
    record.CurrentStageLevel = stageLevel;
    // Without a current world the record is still reset, but no arrival is noted for TakeArrival.
    if (Engine::World* world = Engine::World::CurrentOrNull()) world->State<PendingArrival>().level = stageLevel;
    return true;
}

int StageTravel::TakeArrival() {
    Engine::World* world = Engine::World::CurrentOrNull();
    // Reads the level and sets it to 0 in one step.
    return world ? std::exchange(world->State<PendingArrival>().level, 0) : 0;
}

// Only names the scene; loading it is up to the caller. Record 3 with stage 1 loaded gives
// "stage3" if that scene exists, while record 1 with stage 2 loaded gives nullopt.
std::optional<std::string> StageTravel::RecordedStageScene(const SaveRecord& record, int loadedStageLevel,
                                                           const Engine::SceneManager& scenes) {
    const int level = record.CurrentStageLevel;
    // A later stage than the loaded one: the save's own. (An earlier one is left behind: the
    // loaded stage is arrived at, as by a trip.)
    if (level <= loadedStageLevel) return std::nullopt;
    const std::string scene = SceneOfLevel(level);
    if (!scenes.HasScene(scene)) {
        Engine::Log::Warning("StageTravel: the save is on stage " + std::to_string(level) +
                             ", which this game has not (" + scene + "); the loaded stage is played");
        return std::nullopt;
    }
    return scene;
}
