/*
 * Runs the stage's tutorial as a list of steps, each with a talk, a hand target and the event that
 * completes it. Begin wires up the interface, picks the step to resume from the save record and
 * opens either the introduction or that step. Reported events then arrive in ComplateThing, which
 * moves currentTutorialProcessIndex on through NextStep until Finish marks the record. While
 * _introShowing is set, steps may still advance but nothing is presented; OnIntroExit presents
 * whatever step is current by then.
 */
#include "UI/Tutorial/TutorialMoudle.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Managers/GameManager.h"
#include "UI/Tutorial/NextGoalPointer.h"
#include "UI/Tutorial/TutorialHand.h"
#include "UI/Tutorial/TutorialPlaces.h"
#include "UI/Tutorial/TutorialProgress.h"
#include "UI/Tutorial/UI_Panel_Tutorial_Initial.h"
#include "UI/Tutorial/UI_Panel_Tutorial_Joystick.h"
#include "UI/Tutorial/UI_Tutorial.h"
#include "UI/TutorialReports.h"

namespace {
// Does nothing for an empty reference or when the state already matches, so callers need not check
// either.
template <class C>
void Show(const Engine::Ref<C>& part, bool shown) {
    if (C* c = part.Get(); c && c->GameObject()->ActiveSelf() != shown) c->GameObject()->SetActive(shown);
}
// Chosen over the template for a GameObject reference, since a plain function wins an equal match.
void Show(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* go = object.Get(); go && go->ActiveSelf() != shown) go->SetActive(shown);
}
}  // namespace

// Null without a game manager. The callers carry on: the tutorial then starts at step 0, skips
// nothing and saves nothing.
SaveRecord* TutorialMoudle::Record() {
    GameManager* game = GameManager::InstanceIfAny();
    return game ? &game->SaveRecord() : nullptr;
}

void TutorialMoudle::FindInterface() {
    Engine::SceneManager* scenes = GameObject()->SceneManager();
    // Only empty references are looked up, so whatever the template set stays.
    if (!uitutorial) uitutorial = scenes->FindObjectOfType<UI_Tutorial>(true);
    if (!handGo)
        // The tutorial's own hand, not the one that shows the next goal once it is done.
        for (TutorialHand* hand : scenes->FindObjectsOfType<TutorialHand>(true))
            if (!hand->GetComponentInParent<NextGoalPointer>()) {
                handGo = hand->GameObject();
                break;
            }
    if (!introPanel) introPanel = scenes->FindObjectOfType<UI_Panel_Tutorial_Initial>(true);
    if (!joystickHint) joystickHint = scenes->FindObjectOfType<UI_Panel_Tutorial_Joystick>(true);
}

void TutorialMoudle::Begin() {
    // A second run would subscribe to the reports twice and present the step again.
    if (_begun) return;
    _begun = true;
    // Must come before the rest: the Show calls and IntroRead work on the references it fills.
    FindInterface();
    // Subscribed under this object as owner, which is how OnDestroy removes it. It happens even
    // when the tutorial turns out to be done; ComplateThing copes with events after the end.
    if (auto* reports = TutorialReports::ReportedWithTarget())
        reports->Subscribe([this](TutorialProcessState state, const std::string& key) { ComplateThing(state, key); },
                           this);

    SaveRecord* record = Record();
    Show(introPanel, false);
    Show(joystickHint, false);
    if (StepCount() == 0 || (record && record->InitialTutorialClear)) {
        currentTutorialProcessIndex = StepCount();
        HideGuides();
        return;
    }
    // The record decides where to resume, and that may be past the last step, hence the check that
    // follows.
    currentTutorialProcessIndex =
        record ? TutorialProgress::RestartStep(tutorialSettings.tutorialOnceTimes, *record) : 0;
    if (Finished()) {
        // Every step happened in an earlier run: the tutorial is done without a word.
        Finish();
        return;
    }
    // The introduction belongs before the first step only; resuming at a later step goes straight
    // to presenting it.
    if (currentTutorialProcessIndex == 0 && introPanel && !(record && IntroRead(*record))) {
        ShowIntro();
        return;
    }
    Present();
}

bool TutorialMoudle::IntroRead(const SaveRecord& record) const {
    // The record keeps the first three pages; the panel is read once its last kept page was shown.
    const UI_Panel_Tutorial_Initial* intro = introPanel.Get();
    // Five scripts are capped to 3 pages, so the third flag decides; with two scripts it is the
    // second flag. No panel or no scripts counts as read, which also keeps pages - 1 from wrapping
    // below zero.
    const size_t pages = intro ? std::min<size_t>(intro->_scripts.size(), 3) : 0;
    if (pages == 0) return true;
    const bool flags[] = {record.first_tutorial_tap, record.second_tutorial_tap, record.third_tutorial_tap};
    return flags[pages - 1];
}

void TutorialMoudle::ShowIntro() {
    // Not checked for null here: the caller must have made sure that introPanel is set, as Begin
    // does.
    UI_Panel_Tutorial_Initial* intro = introPanel.Get();
    _introShowing = true;
    HideGuides();
    Show(introPanel, true);
    intro->RegisterReference();
    // Removing any earlier handler first leaves exactly one, however often the introduction is
    // shown.
    intro->OnClickExitButton.UnsubscribeOwner(this);
    intro->OnClickExitButton.Subscribe([this] { OnIntroExit(); }, this);
    intro->Initialize();
}

void TutorialMoudle::OnIntroExit() {
    // A repeated exit click must not present the step a second time.
    if (!_introShowing) return;
    _introShowing = false;
    Show(introPanel, false);
    // Steps may have advanced behind the panel, so this can open on a later step, or on none if
    // all are done.
    if (!Finished()) Present();
}

void TutorialMoudle::ComplateThing(TutorialProcessState tutorialProcessState) {
    ComplateThing(tutorialProcessState, std::string());
}

// An event that does not fit the current step is not remembered here; SkipHappened later finds it
// through the save record instead.
void TutorialMoudle::ComplateThing(TutorialProcessState tutorialProcessState, const std::string& targetKey) {
    if (Finished()) {
        HideGuides();
        return;
    }
    const auto& steps = tutorialSettings.tutorialOnceTimes;
    // The index is valid because Finished was ruled out above.
    if (steps[static_cast<size_t>(currentTutorialProcessIndex)].CompletedBy(tutorialProcessState, targetKey)) {
        NextStep();
        return;
    }
    // Not this step's event; but a zone may have opened, which moves where the hand points.
    if (!_introShowing) PointHand();
}

void TutorialMoudle::NextStep() {
    ++currentTutorialProcessIndex;
    // Skipping comes before the Finished check, since it may run through the last step. If step 0
    // completes and step 1 has already happened, step 2 is presented next.
    SkipHappened();
    if (Finished()) {
        Finish();
        return;
    }
    if (!_introShowing) Present();
}

void TutorialMoudle::SkipHappened() {
    // A step whose event came early (the meadow bought before the kitchen) is not waited for.
    const SaveRecord* record = Record();
    if (!record) return;
    const auto& steps = tutorialSettings.tutorialOnceTimes;
    // Finished is tested first on each round, so the index is never used once it has passed the
    // last step.
    while (!Finished() && TutorialProgress::HasHappened(steps[static_cast<size_t>(currentTutorialProcessIndex)], *record))
        ++currentTutorialProcessIndex;
}

// Needs a current step: callers must rule out Finished first, or the index would run past the
// list.
void TutorialMoudle::Present() {
    const TutorialOnceTime& step = tutorialSettings.tutorialOnceTimes[static_cast<size_t>(currentTutorialProcessIndex)];
    if (UI_Tutorial* bubble = uitutorial.Get()) bubble->PlaySentence(step.talk);
    // The first step is walking somewhere: the hint shows how to steer until the player does.
    if (currentTutorialProcessIndex == 0) Show(joystickHint, true);
    Show(handGo, true);
    PointHand();
}

void TutorialMoudle::PointHand() {
    if (Finished()) return;
    const TutorialOnceTime& step = tutorialSettings.tutorialOnceTimes[static_cast<size_t>(currentTutorialProcessIndex)];
    // The fixed position is the fallback; a named place replaces it only when the place is found
    // now.
    Engine::Vector3 target = step.handPosition;
    if (!step.handPlace.empty())
        if (auto place = TutorialPlaces::Find(step.handPlace)) target = *place;
    Engine::GameObject* hand = handGo.Get();
    if (!hand) return;
    if (TutorialHand* pointer = hand->GetComponent<TutorialHand>()) {
        // Set before PointAt, which places the finger at once and checks it against these points
        // when off screen.
        pointer->SetAvoided(TutorialPlaces::OtherPads(step.handPlace));
        pointer->PointAt(target);
    } else {
        // A hand object without the TutorialHand component is simply moved to the world point.
        hand->Transform()->SetPosition(target);
    }
}

void TutorialMoudle::Finish() {
    // Putting the index at the end makes later events take the finished path in ComplateThing.
    currentTutorialProcessIndex = StepCount();
    HideGuides();
    Show(joystickHint, false);
    // This flag is what makes the next Begin stop early, with the guides hidden.
    if (SaveRecord* record = Record()) record->InitialTutorialClear = true;
}

void TutorialMoudle::HideGuides() {
    Show(handGo, false);
    if (UI_Tutorial* bubble = uitutorial.Get()) bubble->SetActive(false);
}

void TutorialMoudle::OnDestroy() {
    PlacedSingleton::OnDestroy();
    // Both handlers capture this object, so one left subscribed would call into a destroyed
    // component.
    if (auto* reports = TutorialReports::ReportedWithTarget()) reports->UnsubscribeOwner(this);
    if (UI_Panel_Tutorial_Initial* intro = introPanel.Get()) intro->OnClickExitButton.UnsubscribeOwner(this);
}

// Collects every problem instead of stopping at the first. Paths count from 0, so a third step
// without talk is reported under "tutorialSettings/tutorialOnceTimes/2/talk".
void TutorialMoudle::CheckContentNames(const Engine::Catalogs&, std::vector<std::string>& problems) const {
    const auto& steps = tutorialSettings.tutorialOnceTimes;
    if (steps.empty()) problems.push_back("tutorialSettings/tutorialOnceTimes: expected at least one step, got none");
    for (size_t i = 0; i < steps.size(); ++i) {
        const std::string at = "tutorialSettings/tutorialOnceTimes/" + std::to_string(i);
        if (steps[i].talk.empty()) problems.push_back(at + "/talk: expected at least one sentence, got none");
        if (steps[i].processState == TutorialProcessState::None)
            problems.push_back(at + "/processState: expected the event that completes the step, got None");
        // Only these two events require a target key here; a step waiting for another event may
        // leave it empty.
        const bool opensAZone = steps[i].processState == TutorialProcessState::UnlockProduceA ||
                                steps[i].processState == TutorialProcessState::UnlockHuntingA;
        if (opensAZone && steps[i].target.empty())
            problems.push_back(at + "/target: expected the key of the zone the step opens, got none");
    }
}

void TutorialMoudle::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "tutorialSettings", tutorialSettings);
    Engine::Field(v, "handGo", handGo);
    Engine::Field(v, "uitutorial", uitutorial);
    Engine::Field(v, "introPanel", introPanel);
    Engine::Field(v, "joystickHint", joystickHint);
}
