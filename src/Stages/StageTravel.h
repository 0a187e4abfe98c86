#pragma once
// The trip from one stage to the next, and which stage a game opens on.
//
// Once a stage's quests are all done the quest card offers the next stage ("Let's go to the
// next stage!"); its tap calls GoToNextStage, which asks the player to confirm on this panel,
// saying what the trip leaves behind and what comes along. Confirming loads the next stage's
// scene ("stage<level>"). The record's stage part starts afresh when that stage
// begins, from the game root (Arrive): ResetStageData (gold 300, no goods, levels, paid sums
// or quests), and both status maps emptied, since the next stage's buildings and hunting zones
// carry the same keys as this one's. Done then, and not at the tap, nothing of the stage being
// left (a coin landing, a pad's paid sum) can write into the fresh record. The save is written
// at once after, naming the new stage, so a game quit at any moment reopens on one stage or the
// other whole. Gems, diamonds, milestones and the hired workers come along.
//
// At start the game opens the stage the record names (RecordedStageScene): a game saved on
// stage 2 starts on stage 2 though the first stage's scene was loaded; a stage scene above the
// record's is arrived at as by a trip.
#include <optional>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"

namespace Engine {
class Button;
class GameObject;
class SceneManager;
class Text;
}  // namespace Engine
class QuestFlow;
class SaveRecord;

class StageTravel : public Engine::Component {
public:
    static constexpr const char* SceneNamePrefix = "stage";

    // Set in the template: the confirmation.
    Engine::Ref<Engine::GameObject> panel;  // shown while the question is asked
    Engine::Ref<Engine::Button> confirmButton;
    Engine::Ref<Engine::Button> cancelButton;
    // What the trip leaves behind and what the player arrives with, one line each, from the
    // texts below ({0}, {1}: the numbers). The left-behind lines name only what there is.
    Engine::Ref<Engine::Text> leftBehindText;
    Engine::Ref<Engine::Text> arrivalText;
    // (The words are the template's, with the game's other texts.)
    std::string goldLeftFormat;
    std::string coinsLeftFormat;
    std::string goodsLeftFormat;
    std::string buildingsLeftText;
    std::string arrivalFormat;
    std::string bothWorkersText;
    std::string cashierText;
    std::string deliveryManText;

    // What a trip would leave behind and bring along from this record: gold above what the
    // next stage starts with, coins on the desk, fruit and cans carried or in stock; the
    // starting gold, gems and diamonds, and the workers hired.
    struct Summary {
        int goldLeft = 0;
        int coinsLeft = 0;
        int goodsLeft = 0;
        int gold = 0;
        int redGems = 0;
        int diamonds = 0;
        bool cashier = false;
        bool deliveryMan = false;
    };
    static Summary Summarize(const SaveRecord& record, bool cashier, bool deliveryMan);
    // The two texts the panel shows for it.
    std::string LeftBehindLines(const Summary& summary) const;
    std::string ArrivalLines(const Summary& summary) const;

    // "stage2" for level 2.
    static std::string SceneOfLevel(int level);
    // The level after the running stage's, when a scene for it is there; nullopt otherwise.
    static std::optional<int> NextStageLevel();

    // The quest card's tap at the end of a stage: asks whether to go on. False, and nothing
    // shown, without a next stage or without the panel.
    static bool GoToNextStage();
    // The panel of the current scene (shown or hidden), or null.
    static StageTravel* Find();

    bool AskToTravel();
    // The answers; confirming loads the next stage from the next Update (the load replaces the
    // scene that the tapped button's stage belongs to, which must not go mid-tap).
    void ConfirmTravel();
    void CancelTravel();
    bool IsAsking() const;
    // The stage a confirmed trip is loading; 0 when none.
    int TripLevel() const { return _tripLevel; }

    // From the game root, as a stage of `stageLevel` starts and before it is built: a stage
    // above the one the record names (and not a first game's, whose record names none) is
    // arrived at, and the record's stage part starts afresh. True when it did.
    static bool Arrive(SaveRecord& record, int stageLevel);
    // The stage this run has just arrived at by a trip, once: the first call after Arrive
    // answers its level, later ones 0 (the arrival is greeted once).
    static int TakeArrival();
    // The stage scene the record names when it is a later stage than the loaded one's and the
    // game has it; nullopt when the loaded stage is the one to play.
    static std::optional<std::string> RecordedStageScene(const SaveRecord& record, int loadedStageLevel,
                                                         const Engine::SceneManager& scenes);

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Once the stage's quests are through, the quest card's tap asks about the trip.
    void ListenToQuests();
    void OfferTrip();
    // The panel's two texts, from the record as it stands (coins may still be landing).
    void ShowSummary();

    int _tripLevel = 0;
    bool _loadPending = false;
    Engine::Ref<QuestFlow> _questFlow;
};
