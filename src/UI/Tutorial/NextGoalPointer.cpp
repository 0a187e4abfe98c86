/*
 * Decides each frame whether the next-goal hand is seen, and a few times a second what it points
 * at. LateUpdate gives way to a running tutorial, then lets Choose pick a zone and place from the
 * stage's unlock list, the gold and the saved quest counts. Aim turns that pick into a world point
 * and passes it to the hand. Busy then weighs the player against that target, and the hand shows
 * only after calmSeconds without a reason to hide. _zone, _place and _point belong together and
 * change only in Aim; an empty _zone means there is nothing to show.
 */
#include "UI/Tutorial/NextGoalPointer.h"

#include <cmath>
#include <utility>

#include "Buildings/BuildingZone.h"
#include "Buildings/Unlock/UnlockZoneModule.h"
#include "Buildings/ZonePlaces.h"
#include "Creatures/IMonster.h"
#include "Creatures/Player.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Managers/CurrencyManager.h"
#include "Managers/GameManager.h"
#include "Managers/VolatileDataManager.h"
#include "Stages/BuildingController.h"
#include "Stages/HuntingZone.h"
#include "Stages/HuntingZoneController.h"
#include "Stages/StageController.h"
#include "UI/Quests/QuestFlow.h"
#include "UI/Tutorial/TutorialHand.h"
#include "UI/Tutorial/TutorialMoudle.h"
#include "UI/Tutorial/TutorialPlaces.h"

namespace {

using Target = std::pair<const Engine::GameObject*, std::string_view>;

// A text shorter than the prefix is simply unequal: substr clamps the length, and starting at 0 it
// cannot throw.
bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

const StageController* StageRoot() {
    GameManager* game = GameManager::InstanceIfAny();
    return game ? game->stageController.Get() : nullptr;
}

// The unlock zone of an entry of the unlock list.
const UnlockZoneModule* ZoneOf(const ActiveStatusSettings& entry) {
    // An entry with no spawned object, or one without an unlock module, yields null, and both
    // loops over the list pass it by.
    const Engine::GameObject* spawn = entry.ZoneObject.Get();
    return spawn ? spawn->GetComponentInChildren<UnlockZoneModule>(true) : nullptr;
}

// The first zone of the unlock list that is open and whose key starts with `kind`.
const Engine::GameObject* FirstOpen(const StageController& stage, std::string_view kind) {
    // List order decides between several open zones of a kind. The match is on the start of the
    // key, so the suffix that tells zones of one kind apart does not matter.
    for (const ActiveStatusSettings& entry : stage.CustomSettings().activeStatusSettings) {
        const UnlockZoneModule* zone = ZoneOf(entry);
        if (zone && zone->ActiveStatus() == EActiveStatus::Active && StartsWith(zone->TargetKey(), kind))
            return zone->GameObject();
    }
    return nullptr;
}

// Null when the stage has no building controller, no "ManagementDesk" entry, or an entry whose
// zone is gone.
const Engine::GameObject* Desk(const StageController& stage) {
    const BuildingController* buildings = stage.BuildingController();
    if (!buildings) return nullptr;
    const auto desk = buildings->Buildings().find("ManagementDesk");
    const BuildingZone* zone = desk == buildings->Buildings().end() ? nullptr : desk->second.Get();
    return zone ? zone->GameObject() : nullptr;
}

// Where the first quest of the current list still to do is worked at.
Target QuestTarget(const QuestFlow& flow, const StageController& stage, const UnlockZoneModule* offer) {
    // A flow that has not begun counts as having no list, so Choose falls back to the pad on
    // offer.
    const QuestListDefinition* list = flow.Begun() ? flow.CurrentList() : nullptr;
    GameManager* game = GameManager::InstanceIfAny();
    if (!list || !game) return {};
    const auto& counts = game->SaveRecord().QuestCurrentGoalCounts;
    const auto stageCounts = counts.find(flow.Stage());
    for (const QuestDefinition& quest : list->quests) {
        // A stage or quest without a saved count stands at 0 done. With a count of 5, 3 done is
        // still to do and 5 done is passed over.
        int done = 0;
        if (stageCounts != counts.end())
            if (const auto count = stageCounts->second.find(quest.index); count != stageCounts->second.end())
                done = count->second;
        if (done >= quest.count) continue;
        Target target;
        switch (quest.goal) {
            case EQuestGoalType::OpenBuildings:
                target = {offer ? offer->GameObject() : nullptr, ZonePlaces::Unlock};
                break;
            case EQuestGoalType::KillMonsters:
            case EQuestGoalType::PickUpFruit:
                target = {FirstOpen(stage, "HuntingZone"), ZonePlaces::Centre};
                break;
            case EQuestGoalType::CookCans:
                target = {FirstOpen(stage, "Kitchen"), ZonePlaces::PlayerTrade};
                break;
            case EQuestGoalType::SellCans:
                target = {FirstOpen(stage, "Stand"), ZonePlaces::PlayerTrade};
                break;
            case EQuestGoalType::CollectGold:
                target = {Desk(stage), ZonePlaces::PlayerTrade};
                break;
            default:
                break;  // hiring is done on the staff panel, not at a place
        }
        // A quest with no place to show (hiring, or no open zone of its kind) does not end the
        // search: the next unfinished quest gets its turn.
        if (target.first) return target;
    }
    return {};
}

}  // namespace

bool NextGoalPointer::Shown() const {
    const TutorialHand* pointer = hand.Get();
    return pointer && pointer->GameObject()->ActiveInHierarchy();
}

void NextGoalPointer::ShowHand(bool shown) {
    TutorialHand* pointer = hand.Get();
    if (pointer && pointer->GameObject()->ActiveSelf() != shown) pointer->GameObject()->SetActive(shown);
}

bool NextGoalPointer::TutorialRunning() {
    // Searched for once, even if nothing is found, so a stage without a tutorial does not search
    // the scene every frame.
    if (!_lookedForTutorial) {
        _tutorial = GameObject()->SceneManager()->FindObjectOfType<TutorialMoudle>(true);
        _lookedForTutorial = true;
    }
    const TutorialMoudle* tutorial = _tutorial.Get();
    // The introduction is asked about separately because the steps can all finish while its panel
    // is still up.
    return tutorial && (!tutorial->Finished() || tutorial->IntroShowing());
}

void NextGoalPointer::Aim(const Engine::GameObject* zone, std::string_view place) {
    // An unchanged target keeps the point found earlier; this is what spares the steady frame the
    // lookup below.
    if (zone == _zone.Get() && place == _place) return;
    _zone = const_cast<Engine::GameObject*>(zone);
    // _place is a view, not a copy, so callers must pass text that outlives the target.
    _place = zone ? place : std::string_view();
    const auto at = zone ? ZonePlaces::Find(*zone, place) : std::nullopt;
    if (!at) {
        // With both cleared, the next Choose gets past the check at the top and tries the lookup
        // again.
        _zone = nullptr;
        _place = {};
        return;
    }
    _point = *at;
    if (TutorialHand* pointer = hand.Get()) {
        // Keep clear of every pad but the one it means (none, when it means a trade pad).
        const auto* key = zone->GetComponent<UnlockZoneModule>();
        // An unlock pad gives its key and a slash; any other place, or a zone root without an
        // unlock module, gives just "/".
        std::string name = key && place == ZonePlaces::Unlock ? key->TargetKey() : std::string();
        name += "/";
        // The avoided points go first: PointAt places the finger at once, and off screen that
        // placing already tests against them.
        pointer->SetAvoided(TutorialPlaces::OtherPads(name));
        pointer->PointAt(_point);
    }
}

// Tries three targets in order: the affordable pad, the current quest's place, then the pad
// regardless of gold. Only what is left to pay counts: a pad asking 100 with 40 paid is affordable
// from 60 gold.
void NextGoalPointer::Choose() {
    const StageController* stage = StageRoot();
    if (!stage) return Aim(nullptr, {});
    const UnlockZoneModule* offer = nullptr;
    for (const ActiveStatusSettings& entry : stage->CustomSettings().activeStatusSettings) {
        const UnlockZoneModule* zone = ZoneOf(entry);
        if (zone && zone->OnOffer()) {
            offer = zone;
            break;
        }
    }
    // The pad on offer while the gold covers it; else what earns the gold for it.
    if (offer && CurrencyManager::Instance().Gold() >= offer->RequiredGoldForUnlock() - offer->CurrentGoldForUnlock())
        return Aim(offer->GameObject(), ZonePlaces::Unlock);
    // Looked for again at each choice until it is found, then kept.
    if (!_quests) _quests = GameObject()->SceneManager()->FindObjectOfType<QuestFlow>(true);
    if (const QuestFlow* flow = _quests.Get())
        if (const Target quest = QuestTarget(*flow, *stage, offer); quest.first) return Aim(quest.first, quest.second);
    Aim(offer ? offer->GameObject() : nullptr, ZonePlaces::Unlock);
}

// Returns the first reason that holds, so the order of the checks decides what HiddenFor reports.
std::string_view NextGoalPointer::Busy() {
    const ::Player* player = VolatileDataManager::Instance().Player.Get();
    if (!player || !player->GameObject()->ActiveInHierarchy()) return "no player";
    const Engine::Vector3 at = player->Transform()->Position();
    // Recorded before any of the returns below, so the step stays one call long. Recorded later,
    // the first step after a trade would span everything walked since the trade began.
    const Engine::Vector3 was = std::exchange(_lastPlayer, at);
    // On the first call there is no earlier position; without this flag the jump from the zero
    // vector would become the heading.
    const bool seen = std::exchange(_seenPlayer, true);
    if (const PlayerCollisionModule* contacts = player->CollisionModule(); contacts && contacts->TradeZone())
        return "trading";
    const StageController* stage = StageRoot();
    if (_zone) {
        if (const Engine::GameObject* desk = stage ? Desk(*stage) : nullptr)
            if (const auto spot = ZonePlaces::Find(*desk, ZonePlaces::Payment);
                spot && Engine::Vector2::Distance(Engine::Vector2(*spot), Engine::Vector2(at)) <= servingReach)
                return "serving";
    }
    // Being in a hunting zone is not enough: some monster of any ground must be within
    // monstersNear. With the default of 4, one 3.6 away counts and one 4.5 away does not.
    if (const PlayerBattleModule* battle = player->BattleModule(); battle && battle->IsInHuntingZone()) {
        if (const HuntingZoneController* grounds = stage ? stage->HuntingZoneController() : nullptr)
            for (const auto& [key, zone] : grounds->HuntingZones())
                if (const HuntingZone* ground = zone.Get())
                    for (const auto& monster : ground->CurrentSpawnedMonsters())
                        if (const IMonster* m = monster.Get();
                            m && Engine::Vector2::Distance(Engine::Vector2(m->Transform()->Position()), Engine::Vector2(at)) <=
                                     monstersNear)
                            return "hunting";
    }
    // Walking straight at it already. Bodies move in fixed steps, so some frames show no step:
    // the heading is the last step's.
    const Engine::Vector2 step = Engine::Vector2(at) - Engine::Vector2(was);
    if (seen && step.Magnitude() > 1e-3f) _heading = step.Normalized();
    const MoveMentModles::PlayerMovementModule* movement = player->MovementModule();
    // The dot product of the two unit vectors is the cosine of the angle between them. At 25
    // degrees the limit is about 0.906: a heading 20 degrees off gives 0.940 and counts, 30
    // degrees off gives 0.866 and does not. The length tests keep zero vectors out of the
    // comparison.
    const Engine::Vector2 way = Engine::Vector2(_point) - Engine::Vector2(at);
    if (_zone && movement && movement->IsMoving() && _heading.SqrMagnitude() > 0.f && way.Magnitude() > 1e-3f &&
        Engine::Vector2::Dot(_heading, way.Normalized()) >= std::cos(straightDegrees * 3.14159265f / 180.f))
        return "on the way";
    return {};
}

void NextGoalPointer::LateUpdate() {
    const double now = Engine::Time::Now();
    if (TutorialRunning()) {
        _hiddenFor = "tutorial";
        // Calm is counted afresh once the tutorial ends, so the hand does not pop up in the same
        // frame.
        _calmSince = -1.0;
        ShowHand(false);
        return;
    }
    // The tiny slack absorbs rounding in the summed times. _nextLook starts at 0, so the first
    // frame past the tutorial chooses at once.
    if (now + 1e-9 >= _nextLook) {
        _nextLook = now + lookEvery;
        Choose();
    }
    // Called even without a target, because it also keeps the player's last position and heading
    // up to date.
    const std::string_view busy = Busy();
    // The calm count is left standing here, so a target that goes and soon returns can show
    // without a new wait.
    if (!_zone) {
        _hiddenFor = {};
        ShowHand(false);
        return;
    }
    if (!busy.empty()) {
        // Only a view is kept, which works because Busy returns nothing but literals; a reason
        // built at run time would dangle.
        _hiddenFor = busy;
        _calmSince = -1.0;
        ShowHand(false);
        return;
    }
    // A negative value means no calm has begun. With calmSeconds at 1, calm starting at 10.0
    // reports "settling" until 11.0, then the hand shows.
    if (_calmSince < 0.0) _calmSince = now;
    const bool calm = now - _calmSince + 1e-9 >= calmSeconds;
    _hiddenFor = calm ? std::string_view() : std::string_view("settling");
    ShowHand(calm);
}

// Zero is allowed throughout: calmSeconds 0 shows the hand in the first free frame, and lookEvery
// 0 chooses every frame.
void NextGoalPointer::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "hand", hand);
    Engine::Field(v, "calmSeconds", calmSeconds, Engine::AtLeast(0));
    Engine::Field(v, "monstersNear", monstersNear, Engine::AtLeast(0));
    Engine::Field(v, "straightDegrees", straightDegrees, Engine::AtLeast(0));
    Engine::Field(v, "servingReach", servingReach, Engine::AtLeast(0));
    Engine::Field(v, "lookEvery", lookEvery, Engine::AtLeast(0));
}
