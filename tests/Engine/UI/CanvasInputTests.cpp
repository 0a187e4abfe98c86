/*
 * Checks how presses travel from the pointer router to a canvas and its controls, and on to a
 * lower handler when the canvas leaves them. Tests place controls on the fixture's canvas, send
 * Down, Move, Up or Cancel with Press or a whole Tap, then count listener calls and the joystick's
 * downs. Box positions count upwards from the centre while pointer positions run down the screen,
 * so a box at {0, -300} is tapped at {360, 940}. Other tests tap by object path, or destroy and
 * hide things in the middle of a press.
 */
#include <gtest/gtest.h>

#include "Engine/Core/Log.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/TapByPath.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "UIFixture.h"

using namespace Engine;

namespace {

// Stands in for the joystick: the lowest handler, takes whatever the canvas leaves.
class FakeJoystick : public IPointerHandler {
public:
    int downs = 0;
    int PointerPriority() const override { return 0; }
    bool HandlePointer(const PointerEvent& e) override {
        if (e.phase == PointerPhase::Down) ++downs;
        // Claims what it is given in any phase. A true result from Press therefore does not prove
        // that the canvas took the event, and the tests look at downs for that.
        return true;
    }
};

class CanvasInput : public UIFixture {
protected:
    void SetUp() override {
        // The base has to come first, because it sets up the canvas that Box puts the button on.
        UIFixture::SetUp();
        PointerRouter::Add(&joystick);
        // A 200 x 100 button at the screen centre: 260..460 x 590..690.
        buttonObject = Box("Button", {0, 0}, {200, 100});
        buttonObject->AddComponent<Image>();
        button = buttonObject->AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
    }
    FakeJoystick joystick;
    GameObject* buttonObject = nullptr;
    Button* button = nullptr;
    int clicks = 0;
};

const Vector2 kOnButton{360, 640};
const Vector2 kOffButton{360, 1000};

TEST_F(CanvasInput, PressAndReleaseOverTheButtonClicksOnce) {
    EXPECT_TRUE(Press(kOnButton, PointerPhase::Down));
    EXPECT_EQ(clicks, 0) << "a click needs the release";
    // Still inside the button, which spans 260..460 x 590..690. The release has to be over the
    // same control, not at the same point.
    Press({300, 600}, PointerPhase::Move);
    EXPECT_TRUE(Press({300, 600}, PointerPhase::Up));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(joystick.downs, 0);
}

TEST_F(CanvasInput, TapsThatMustNotClick) {
    struct Case {
        const char* name;
        // Run after the fixture has been rebuilt, so it acts on the new button and not on the one
        // from the previous case.
        std::function<void()> arrange;
        Vector2 down, up;
        PointerPhase end = PointerPhase::Up;
    };
    const std::vector<Case> cases{
        {"released outside", [] {}, kOnButton, kOffButton},
        {"cancelled", [] {}, kOnButton, kOnButton, PointerPhase::Cancel},
        {"not interactable", [this] { button->SetInteractable(false); }, kOnButton, kOnButton},
        {"component disabled", [this] { button->SetEnabled(false); }, kOnButton, kOnButton},
        {"pressed outside, released over", [] {}, kOffButton, kOnButton},
        {"covered by a panel drawn later",
         [this] {
             // An Image with no control on it is enough to block the button. It was added later,
             // so it is drawn on top and gets the press first.
             Box("Cover", {0, 0}, {720, 300})->AddComponent<Image>();
         },
         kOnButton, kOnButton},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new canvas and button. The first TearDown answers the SetUp that
        // GoogleTest ran, and the last SetUp is answered by GoogleTest's own TearDown. The click
        // counter runs on through the cases.
        TearDown();
        SetUp();
        c.arrange();
        Press(c.down, PointerPhase::Down);
        Press(c.up, c.end);
        EXPECT_EQ(clicks, 0);
        EXPECT_FALSE(button->IsPressed());
    }
}

TEST_F(CanvasInput, ListenersCanBeRemoved) {
    int other = 0;
    SubscriptionId id = button->onClick.AddListener([&other] { ++other; });
    Tap(kOnButton);
    // The id removes that one listener and leaves the fixture's own in place. Of the three taps,
    // other therefore sees the first, clicks sees the first two, and the last one reaches nobody.
    button->onClick.RemoveListener(id);
    Tap(kOnButton);
    EXPECT_EQ(other, 1);
    button->onClick.RemoveAllListeners();
    Tap(kOnButton);
    EXPECT_EQ(clicks, 2);
}

TEST_F(CanvasInput, TapsOverGraphicsAreKeptFromTheJoystickOthersReachIt) {
    // Three hundred above the centre is y 340 on screen, so the third case below taps the middle
    // of this text and still reaches the joystick.
    GameObject* label = Box("Label", {0, 300}, {600, 80});
    label->AddComponent<Text>()->SetText("not a raycast target");
    struct Case {
        const char* name;
        Vector2 at;
        bool canvasTakesIt;
    };
    for (const Case& c : {Case{"on the button", kOnButton, true}, Case{"open ground", kOffButton, false},
                          Case{"over a plain label", {360, 340}, false}}) {
        SCOPED_TRACE(c.name);
        int before = joystick.downs;
        Tap(c.at);
        // The counter is never reset, so the difference is what counts. Two of the three cases
        // pass the tap on, which is why the checks below start from 2.
        EXPECT_EQ(joystick.downs - before, c.canvasTakesIt ? 0 : 1);
    }
    // A disabled button still covers the ground under it.
    button->SetInteractable(false);
    Tap(kOnButton);
    EXPECT_EQ(joystick.downs, 2);
    // A hidden panel does not.
    buttonObject->SetActive(false);
    Tap(kOnButton);
    EXPECT_EQ(joystick.downs, 3);
    // Nor does a switched-off canvas.
    buttonObject->SetActive(true);
    canvas->SetEnabled(false);
    Tap(kOnButton);
    EXPECT_EQ(joystick.downs, 4);
}

TEST_F(CanvasInput, TheCanvasSortedOnTopGetsTheTapFirst) {
    GameObject* popupRoot = Scenes().CreateGameObject("Popup");
    auto* popup = popupRoot->AddComponent<Canvas>();
    // Puts the popup above the fixture's canvas. Its button covers the other one completely, so
    // the tap could land on either and must go to the popup alone.
    popup->SetSortOrder(10);
    GameObject* okObject = Scenes().CreateGameObject("Ok", popupRoot->Transform());
    okObject->AddComponent<RectTransform>()->SetSizeDelta({300, 300});
    okObject->AddComponent<Image>();
    int ok = 0;
    okObject->AddComponent<Button>()->onClick.AddListener([&ok] { ++ok; });
    Tap(kOnButton);
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(CanvasInput, ToggleFlipsAndShowsItsCheckMark) {
    GameObject* toggleObject = Box("Sound", {0, -300}, {80, 80});
    toggleObject->AddComponent<Image>();
    auto* check = Box("Check", {0, 0}, {60, 60}, toggleObject)->AddComponent<Image>();
    auto* toggle = toggleObject->AddComponent<Toggle>();
    toggle->SetGraphic(check);
    std::vector<bool> seen;
    toggle->onValueChanged.AddListener([&seen](bool on) { seen.push_back(on); });
    // A toggle starts switched off, so its mark has to be hidden before the first tap.
    EXPECT_FALSE(check->Enabled());
    Tap({360, 940});
    Tap({360, 940});
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    // Changes the state and the check mark but calls no listener, so seen stays at two entries.
    // This lets code load a stored state without reacting to it as if the user had tapped.
    toggle->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(check->Enabled());
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(CanvasInput, SliderFollowsTheFingerWithinItsRange) {
    GameObject* sliderObject = Box("Volume", {0, -300}, {400, 40});  // x 160..560
    sliderObject->AddComponent<Image>();
    GameObject* fill = Box("Fill", {0, 0}, {0, 0}, sliderObject);
    auto* fillRect = fill->GetComponent<RectTransform>();
    // Stretches the fill over the slider. The slider then shows its value by moving the right
    // anchor, so the width follows as a share of the slider's own width.
    fillRect->SetAnchors({0, 0}, {1, 1});
    auto* slider = sliderObject->AddComponent<Slider>();
    slider->SetRange(0.f, 10.f);
    slider->SetWholeNumbers(true);
    slider->SetFillRect(fillRect);
    std::vector<float> seen;
    slider->onValueChanged.AddListener([&seen](float v) { seen.push_back(v); });

    // The slider starts at x 160 and is 400 wide, so (260 - 160) / 400 = 0.25, or 2.5 on a range
    // of 0 to 10.
    Press({260, 940}, PointerPhase::Down);  // a quarter along
    Press({600, 940}, PointerPhase::Move);  // past the end
    Press({600, 940}, PointerPhase::Up);
    // The finger at 600 is beyond the right end at 560, yet the drag goes on and the value stops
    // at 10. The release at the same place changes nothing and so adds no third entry.
    EXPECT_EQ(seen, (std::vector<float>{3.f, 10.f}));  // 2.5 rounds to the nearest whole number
    EXPECT_FLOAT_EQ(fillRect->AnchorMax().x, 1.f);
    EXPECT_FALSE(slider->IsPressed());

    slider->SetValue(5.f);
    EXPECT_FLOAT_EQ(fillRect->AnchorMax().x, .5f);
    // Half of the range gives half of the slider's width, 0.5 x 400 = 200.
    EXPECT_FLOAT_EQ(ScreenOf(fill).w, 200.f);

    slider->SetInteractable(false);  // a display bar
    // The far left end, which would set the value to 0 if the slider still listened.
    Press({160, 940}, PointerPhase::Down);
    Press({160, 940}, PointerPhase::Up);
    EXPECT_FLOAT_EQ(slider->Value(), 5.f);
}

TEST_F(CanvasInput, InputFieldTakesTypingOnlyWhileFocused) {
    GameObject* fieldObject = Box("Name", {0, -300}, {400, 60});
    fieldObject->AddComponent<Image>();
    auto* label = Box("Text", {0, 0}, {400, 60}, fieldObject)->AddComponent<Text>();
    auto* field = fieldObject->AddComponent<InputField>();
    field->SetTextComponent(label);
    // The limit counts characters, not bytes. The three characters of <b> leave room for one more.
    field->SetCharacterLimit(4);
    std::vector<std::string> changes, ends;
    field->onValueChanged.AddListener([&changes](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.AddListener([&ends](const std::string& s) { ends.push_back(s); });

    field->InsertText("x");
    EXPECT_EQ(field->GetText(), "") << "not focused yet";
    Tap({360, 940});
    ASSERT_TRUE(field->IsFocused());
    field->InsertText("<b>");
    field->InsertText("金币");  // two characters, six bytes: only one fits
    EXPECT_EQ(field->GetText(), "<b>金");
    EXPECT_EQ(label->GetText(), "<b>金");
    EXPECT_FALSE(label->RichText()) << "typed markup shows as typed";
    // Removes the whole last character, which is three bytes long. Taking off a single byte would
    // leave broken UTF-8 behind.
    field->Backspace();
    EXPECT_EQ(field->GetText(), "<b>");
    field->EndEdit();
    // One entry for each edit that changed the text. The x typed before the field had focus is
    // missing, and the cut-off second character causes no entry of its own.
    EXPECT_EQ(changes, (std::vector<std::string>{"<b>", "<b>金", "<b>"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"<b>"}));
    EXPECT_EQ(InputField::Focused(), nullptr);
}

class TapByPathTest : public CanvasInput {};

TEST_F(TapByPathTest, TapsTheControlAtThePath) {
    GameObject* panel = Box("Panel", {0, 0}, {400, 400});
    GameObject* close = Box("Close", {0, 0}, {50, 50}, panel);
    close->AddComponent<Image>();
    int closed = 0;
    close->AddComponent<Button>()->onClick.AddListener([&closed] { ++closed; });
    EXPECT_TRUE(UI::TapButtonAtPath(Scenes(), "Canvas/Panel/Close"));
    // Close lies over the middle of this button, yet the button is still clicked. A tap by path
    // goes to the named object and not to whatever is drawn on top of it.
    EXPECT_TRUE(UI::TapButtonAtPath(Scenes(), "Canvas/Button"));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(TapByPathTest, RefusesWhatAFingerCouldNotTapAndSaysWhy) {
    GameObject* panel = Box("Panel", {0, 0}, {400, 400});
    Box("Title", {0, 0}, {50, 50}, panel);
    struct Case {
        const char* path;
        std::function<void()> arrange;
        const char* log;
    };
    // The reasons run from a missing object, through one without a button and a hidden one, to a
    // button that is shown but cannot be pressed. A switched-off canvas belongs to the last group,
    // since its objects themselves are still active.
    const std::vector<Case> cases{
        {"Canvas/Nope", [] {}, "tap: no object at 'Canvas/Nope'"},
        {"Elsewhere/Button", [] {}, "tap: no object at 'Elsewhere/Button'"},
        {"", [] {}, "tap: no object at ''"},
        {"Canvas/Panel/Title", [] {}, "tap: 'Canvas/Panel/Title' has no button"},
        {"Canvas/Button", [this] { buttonObject->SetActive(false); }, "tap: 'Canvas/Button' is hidden"},
        {"Canvas/Button", [this] { button->SetInteractable(false); }, "tap: 'Canvas/Button' cannot be pressed now"},
        {"Canvas/Button", [this] { canvas->SetEnabled(false); }, "tap: 'Canvas/Button' cannot be pressed now"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Undoes what the previous case arranged, so that only the current reason can apply.
        buttonObject->SetActive(true);
        button->SetInteractable(true);
        canvas->SetEnabled(true);
        c.arrange();
        LogCapture log;
        EXPECT_FALSE(UI::TapButtonAtPath(Scenes(), c.path));
        EXPECT_TRUE(log.Contains(c.log)) << (log.Lines().empty() ? "no log line" : log.Lines().back().text);
    }
    EXPECT_EQ(clicks, 0);
}

TEST_F(TapByPathTest, AShownObjectWinsOverAHiddenNamesake) {
    GameObject* hiddenRoot = Scenes().CreateGameObject("Canvas");
    GameObject* hidden = Scenes().CreateGameObject("Button", hiddenRoot->Transform());
    // Now two objects answer to Canvas/Button, and only the fixture's one is shown.
    hiddenRoot->SetActive(false);
    EXPECT_EQ(UI::FindByPath(Scenes(), "Canvas/Button"), buttonObject);
    // With both hidden, the search still returns an object instead of null. That lets a tap report
    // the button as hidden rather than as missing.
    canvasObject->SetActive(false);
    EXPECT_EQ(UI::FindByPath(Scenes(), "Canvas/Button"), buttonObject) << "the first one found when none is shown";
    (void)hidden;
}

}  // namespace

namespace {

TEST_F(CanvasInput, AButtonDestroyedUnderTheFingerIsForgotten) {
    Press(kOnButton, PointerPhase::Down);
    // The button goes away between Down and Up while the canvas still has it as the pressed
    // control. The canvas must drop it, or the release would reach a destroyed object.
    Scenes().DestroyImmediate(buttonObject);
    EXPECT_TRUE(Press(kOnButton, PointerPhase::Up));
    EXPECT_EQ(clicks, 0);
    Tap(kOnButton);
    // The first Down was taken by the button, so this single count comes from the last tap.
    EXPECT_EQ(joystick.downs, 1) << "nothing left there to cover the ground";
}

TEST_F(CanvasInput, HidingACanvasMidPressReleasesTheButton) {
    Press(kOnButton, PointerPhase::Down);
    canvasObject->SetActive(false);
    // The press is given up as soon as the canvas is hidden, not at the release, so the button
    // cannot come back looking pressed.
    EXPECT_FALSE(button->IsPressed());
    canvasObject->SetActive(true);
    // Over the same button, but the press it belonged to has ended. Showing the canvas again must
    // not revive it, so there is no click.
    Press(kOnButton, PointerPhase::Up);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
