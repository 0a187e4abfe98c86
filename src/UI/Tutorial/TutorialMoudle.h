#pragma once
// The tutorial of the stage: its steps in order, each with sentences for the speech bubble, a
// place for the hand and the reported event that completes it (on its own target: opening the
// orange kitchen does not open the apple one). A report of the current step's event moves on
// to the next step whose event has not happened yet; any other report is ignored. After the
// last step the hand and the bubble go and the save record says the tutorial is done
// (InitialTutorialClear), so it is not shown again. A player who left halfway takes it up at
// the first step whose event the saved state does not show (TutorialProgress). A new player
// first pages through the introductory panel; its exit starts the steps, with the joystick
// hint.
#include <string>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"
#include "Modules/DesignPatterns/Singletons/PlacedSingleton.h"
#include "UI/Tutorial/ITutorialMoudle.h"
#include "UI/Tutorial/TutorialOnceTime.h"

class SaveRecord;
class TutorialHand;
class UI_Panel_Tutorial_Initial;
class UI_Panel_Tutorial_Joystick;
class UI_Tutorial;

class TutorialMoudle : public Modules::DesignPatterns::Singletons::PlacedSingleton<TutorialMoudle>,
                       public ITutorialMoudle {
public:
    // Set in the content. The interface pieces may be left empty: the stage's own are found.
    TutorialSetting tutorialSettings;
    Engine::Ref<Engine::GameObject> handGo;
    Engine::Ref<UI_Tutorial> uitutorial;
    Engine::Ref<UI_Panel_Tutorial_Initial> introPanel;
    Engine::Ref<UI_Panel_Tutorial_Joystick> joystickHint;

    // A report without a key completes only a step that names no target.
    void ComplateThing(TutorialProcessState tutorialProcessState) override;
    void ComplateThing(TutorialProcessState tutorialProcessState, const std::string& targetKey);

    int CurrentStep() const { return currentTutorialProcessIndex; }
    int StepCount() const { return static_cast<int>(tutorialSettings.tutorialOnceTimes.size()); }
    bool Finished() const { return currentTutorialProcessIndex >= StepCount(); }
    bool IntroShowing() const { return _introShowing; }

    // Takes the tutorial up where the save record leaves it; the first frame of the stage does
    // it, once the stage has set itself up (so the reports of its start-up go by).
    void Begin();

    void Start() override { Begin(); }
    void OnDestroy() override;
    void CheckContentNames(const Engine::Catalogs& catalogs, std::vector<std::string>& problems) const override;
    void Reflect(Engine::FieldVisitor& v) override;

private:
    void FindInterface();
    void ShowIntro();
    void OnIntroExit();
    void Present();
    void PointHand();
    void NextStep();
    // From the current step on, past every step whose event the record shows has happened.
    void SkipHappened();
    void Finish();
    void HideGuides();
    bool IntroRead(const SaveRecord& record) const;
    static SaveRecord* Record();

    int currentTutorialProcessIndex = 0;
    bool _begun = false;
    bool _introShowing = false;
};
