// The desktop window driven by synthetic SDL events on SDL's dummy video driver: no display
// is needed. Pointer events go through SDL's queue (SDL_PushEvent + OnInput), because that
// is where the renderer's logical size converts mouse positions; the rest is handed to
// HandleEvent directly.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>  // the test builds SDL events itself

#include <functional>
#include <optional>
#include <vector>

#include "CanvasButton.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameLoop.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/World.h"
#include "Engine/Input/InputDevices.h"
#include "Engine/Input/Joystick.h"
#include "Engine/Input/PointerEvents.h"
#include "Engine/Platform/Window.h"
#include "Engine/Render/DrawContext.h"

using namespace Engine;

namespace {

// Takes every pointer and remembers what it saw.
class PointerLog : public IPointerHandler {
public:
    std::vector<PointerEvent> events;
    int PointerPriority() const override { return 1000; }
    bool HandlePointer(const PointerEvent& e) override {
        events.push_back(e);
        // Claims the pointer, so that the moves and the release after a press are logged here as
        // well.
        return true;
    }
};

// Counts the frames that reached the screen layers.
class FrameCounter : public IScreenLayer {
public:
    int frames = 0;
    void DrawScreen(IDrawContext&) override { ++frames; }
};

// The desktop fullscreen flag is made of two bits, one of them shared with ordinary fullscreen.
// Comparing with the whole value is needed; a test for non-zero would also accept ordinary
// fullscreen.
bool IsFullscreen(Window& w) {
    return (SDL_GetWindowFlags(static_cast<SDL_Window*>(w.Renderer().NativeWindow())) &
            SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

class WindowTest : public ::testing::Test {
protected:
    // The driver is chosen when SDL's video starts, so the hint has to be in place before the
    // first window of the suite. Override priority makes it win over an environment variable.
    static void SetUpTestSuite() {
        // Never a real display, even when one is around.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        // The dummy window never has the focus; controllers must still report.
        SDL_SetHintWithPriority(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1", SDL_HINT_OVERRIDE);
    }
    // Each case of a table gets a fresh world and window: TearDown(), then SetUp().
    void SetUp() override {
        world.emplace();
        window = Window::Create(world->Loop());
        ASSERT_NE(window, nullptr) << SDL_GetError();
        // Pumped before the subscription below, so nothing a new window sends about itself can end
        // up in pauses.
        window->OnInput();  // the window's own start-up events
        // Tests with a table call SetUp again on the same fixture object, so what the last case
        // recorded is still here.
        pauses.clear();
        pauseSubscription = Application::PauseChanged().Subscribe([this](bool p) { pauses.push_back(p); });
    }
    void TearDown() override {
        // Goes first, so that closing the window cannot add to pauses. The window then goes before
        // the world whose loop it was created with.
        Application::PauseChanged().Unsubscribe(pauseSubscription);
        window.reset();
        // SDL's event queue belongs to the process, not to the window. Events left in it would be
        // pumped by the next window made.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        world.reset();
    }

    Uint32 windowId() { return SDL_GetWindowID(nativeWindow()); }
    SDL_Window* nativeWindow() { return static_cast<SDL_Window*>(window->Renderer().NativeWindow()); }

    // HandleEvent acts on each event at once, while OnInput judges a whole pump together. A
    // minimise and a restore sent here raise two changes; the same two pushed before one OnInput
    // raise none.
    void Send(SDL_Event e) { window->HandleEvent(&e); }
    // Each call is a pump of its own, so events queued this way one after another are not judged
    // together. SDL_PushEvent returns 1 only when the event was really added; 0 means that a
    // filter dropped it.
    void Queue(SDL_Event e) {
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        window->OnInput();
    }
    SDL_Event Win(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.windowID = windowId();
        return e;
    }
    static SDL_Event App(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    }
    // The scancode is the key's place and the keycode is what it types. They are passed separately
    // so that a test can make them disagree, as on another keyboard layout.
    static SDL_Event Key(SDL_Scancode code, SDL_Keycode sym, bool down, Uint16 mod = KMOD_NONE, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.scancode = code;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        return e;
    }
    static SDL_Event Key(SDL_Scancode code, bool down) { return Key(code, SDL_GetKeyFromScancode(code), down); }
    // A left-button press or release at a window point (in the window's own units).
    SDL_Event Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, so only the member that belongs to the type may be filled; motion
        // and button lay out their fields differently.
        if (type == SDL_MOUSEMOTION) {
            e.motion.windowID = windowId();
            e.motion.state = SDL_BUTTON_LMASK;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.windowID = windowId();
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    // A finger at a window point, given as a fraction of the window as SDL reports it.
    SDL_Event Finger(Uint32 type, Vector2 windowPoint, SDL_FingerID finger = 7) {
        int w = 0, h = 0;
        // The size is read on each call, because tests resize the window. At 1000 wide, a point at
        // x = 300 is reported as 0.3.
        SDL_GetWindowSize(nativeWindow(), &w, &h);
        SDL_Event e{};
        e.type = type;
        e.tfinger.windowID = windowId();
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        e.tfinger.x = windowPoint.x / static_cast<float>(w);
        e.tfinger.y = windowPoint.y / static_cast<float>(h);
        e.tfinger.pressure = 1.f;
        return e;
    }
    void Resize(int w, int h) {
        SDL_SetWindowSize(nativeWindow(), w, h);
        // Lets the window take in its new size before any pointer is sent, since the scale and the
        // bars follow from it.
        window->OnInput();
        int aw = 0, ah = 0;
        SDL_GetWindowSize(nativeWindow(), &aw, &ah);
        // The expected positions are worked out for exactly this size, so a size that was not
        // granted must show up here and not as a wrong pointer position.
        ASSERT_EQ(aw, w);
        ASSERT_EQ(ah, h);
    }

    // Optional, so that a table test can replace the world halfway through. It is declared before
    // the window, which is therefore destroyed first.
    std::optional<World> world;
    std::unique_ptr<Window> window;
    std::vector<bool> pauses;
    SubscriptionId pauseSubscription = 0;
};

// --- background, foreground and quitting -------------------------------------------------

TEST_F(WindowTest, BackgroundAndForegroundAreRaisedOnceEachPerChange) {
    struct Case {
        const char* name;
        // Functions rather than finished events: Win() stamps the id of the present window, and
        // each case gets a new window after this table has been built.
        std::vector<std::function<SDL_Event()>> events;
        std::vector<bool> expected;
        bool pausedAtEnd;
        // Kept apart from pausedAtEnd because losing the focus pauses the game but goes on drawing
        // it, whereas being minimised or in the background stops both.
        bool suspendedAtEnd;  // nothing drawn
    };
    // Captures only the event code; the event itself is made when the case runs.
    auto win = [this](Uint8 what) { return [this, what] { return Win(what); }; };
    auto app = [](Uint32 type) { return [type] { return App(type); }; };
    // The cases treat being minimised, being in the background and having lost the focus as
    // separate reasons to pause. The first one raises true, and false comes only when the last has
    // cleared. Minimise, enter background, restore: one reason is left, so the list stays at a
    // single true. Hidden and shown are no reason by themselves.
    const std::vector<Case> cases{
        {"minimise, restore", {win(SDL_WINDOWEVENT_MINIMIZED), win(SDL_WINDOWEVENT_RESTORED)}, {true, false}, false,
         false},
        {"minimise and hide, show and restore (X11 sends both)",
         {win(SDL_WINDOWEVENT_MINIMIZED), win(SDL_WINDOWEVENT_HIDDEN), win(SDL_WINDOWEVENT_SHOWN),
          win(SDL_WINDOWEVENT_RESTORED)},
         {true, false},
         false,
         false},
        {"minimised, then maximised from the task bar",
         {win(SDL_WINDOWEVENT_MINIMIZED), win(SDL_WINDOWEVENT_MAXIMIZED)},
         {true, false},
         false,
         false},
        {"will and did enter background, then foreground",
         {app(SDL_APP_WILLENTERBACKGROUND), app(SDL_APP_DIDENTERBACKGROUND), app(SDL_APP_DIDENTERFOREGROUND)},
         {true, false},
         false,
         false},
        {"restored while the platform still keeps the app in the background",
         {win(SDL_WINDOWEVENT_MINIMIZED), app(SDL_APP_WILLENTERBACKGROUND), win(SDL_WINDOWEVENT_RESTORED)},
         {true},
         true,
         true},
        {"foreground while still minimised",
         {app(SDL_APP_WILLENTERBACKGROUND), win(SDL_WINDOWEVENT_MINIMIZED), app(SDL_APP_DIDENTERFOREGROUND)},
         {true},
         true,
         true},
        // The focus given to another window is a trip away, but the game stays on screen.
        {"the focus lost and given back",
         {win(SDL_WINDOWEVENT_FOCUS_GAINED), win(SDL_WINDOWEVENT_FOCUS_LOST), win(SDL_WINDOWEVENT_FOCUS_GAINED)},
         {true, false},
         false,
         false},
        {"the focus lost", {win(SDL_WINDOWEVENT_FOCUS_GAINED), win(SDL_WINDOWEVENT_FOCUS_LOST)}, {true}, true, false},
        {"minimised while the focus is elsewhere, then restored with it",
         {win(SDL_WINDOWEVENT_FOCUS_GAINED), win(SDL_WINDOWEVENT_FOCUS_LOST), win(SDL_WINDOWEVENT_MINIMIZED),
          win(SDL_WINDOWEVENT_RESTORED), win(SDL_WINDOWEVENT_FOCUS_GAINED)},
         {true, false},
         false,
         false},
        {"a focus lost that the window never had raises nothing", {win(SDL_WINDOWEVENT_FOCUS_LOST)}, {}, false, false},
        {"hidden and shown alone raise nothing", {win(SDL_WINDOWEVENT_HIDDEN), win(SDL_WINDOWEVENT_SHOWN)}, {}, false,
         false},
        {"a restore without a minimise raises nothing", {win(SDL_WINDOWEVENT_RESTORED)}, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Some cases end paused or minimised, and in the same window that state would carry over
        // into the next case. Closing the old window first also throws away its leftover events.
        TearDown();
        SetUp();
        for (const auto& make : c.events) Send(make());
        EXPECT_EQ(pauses, c.expected);
        EXPECT_EQ(Application::IsPaused(), c.pausedAtEnd);
        EXPECT_EQ(window->InBackground(), c.suspendedAtEnd);
        EXPECT_EQ(window->Renderer().Suspended(), c.suspendedAtEnd);
    }
}

// What a window being made sends in its first frames (X11 hides and shows it again as the
// renderer takes it over; a window manager may hand the focus over twice) is no trip away.
TEST_F(WindowTest, TheFlickerOfAStartWithinOnePumpRaisesNothing) {
    const std::vector<std::vector<Uint8>> starts{
        {SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN},
        {SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
        {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
    };
    for (const auto& start : starts) {
        TearDown();
        SetUp();
        // Pushed without pumping in between, so that a single OnInput sees the whole sequence.
        // Queue would pump after each event and turn the flicker into real trips.
        for (Uint8 what : start) {
            SDL_Event e = Win(what);
            ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        }
        window->OnInput();
        // The second event of a row differs from row to row, so its number tells which start
        // failed.
        EXPECT_TRUE(pauses.empty()) << static_cast<int>(start[1]);
        EXPECT_FALSE(Application::IsPaused());
    }
    // A trip that lasts past the pump is one.
    Queue(Win(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_EQ(pauses, std::vector<bool>{true});
}

TEST_F(WindowTest, NothingIsDrawnWhileMinimised) {
    FrameCounter counter;
    ScreenLayers::Add(&counter);
    // Shows that the counter is reached at all; without this, a count that stands still below
    // would prove nothing.
    window->OnRender();
    EXPECT_EQ(counter.frames, 1);
    Send(Win(SDL_WINDOWEVENT_MINIMIZED));
    window->OnRender();
    window->Renderer().RenderFrame();  // the renderer itself stays quiet too
    EXPECT_EQ(counter.frames, 1);
    // The restore arrives while the window waits for events in the background.
    Queue(Win(SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(window->InBackground());
    window->OnRender();
    EXPECT_EQ(counter.frames, 2);
    // The counter lives on this test's stack, so the list of layers must let go of it before the
    // test returns.
    ScreenLayers::Remove(&counter);
}

TEST_F(WindowTest, ClosingTheWindowRequestsQuit) {
    struct Case {
        const char* name;
        std::function<SDL_Event()> event;
        bool quits;
    };
    const std::vector<Case> cases{
        {"window closed", [this] { return Win(SDL_WINDOWEVENT_CLOSE); }, true},
        {"quit", [] { return App(SDL_QUIT); }, true},
        {"the platform ends the app", [] { return App(SDL_APP_TERMINATING); }, true},
        {"minimised", [this] { return Win(SDL_WINDOWEVENT_MINIMIZED); }, false},
        {"focus lost", [this] { return Win(SDL_WINDOWEVENT_FOCUS_LOST); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own loop, so a quit requested by an earlier case cannot be mistaken
        // for one requested here.
        World fresh;
        auto w = Window::Create(fresh.Loop());
        ASSERT_NE(w, nullptr);
        SDL_Event e = c.event();
        w->HandleEvent(&e);
        EXPECT_EQ(fresh.Loop().QuitRequested(), c.quits);
    }
}

// --- pointers ------------------------------------------------------------------------

TEST_F(WindowTest, LetterboxMapsMouseAndFingersIntoTheLayoutOnAnyWindowSize) {
    struct Case {
        const char* name;
        // The layout is 720 x 1280. Its scale is the smaller of width / 720 and height / 1280, and
        // the space left over is split evenly into bars. At 1000 x 800 the scale is 0.625, the
        // layout is 450 wide and each side bar is 275, so x = 300 becomes (300 - 275) / 0.625 = 40
        // and y = 700 becomes 1120.
        int width, height;
        Vector2 windowPoint;
        std::optional<Vector2> layout;  // none: the point is in a bar and starts nothing
    };
    // 1920 x 1080 fits the layout at 1080 / 1280 = 0.84375, 607.5 wide, 656.25 from the left.
    const std::vector<Case> cases{
        {"fits exactly at 0.625", 450, 800, {225, 625}, Vector2{360, 1000}},
        {"fits exactly, bottom-right corner", 450, 800, {449, 799}, Vector2{718.4f, 1278.4f}},
        {"wide: bars left and right", 1000, 800, {300, 700}, Vector2{40, 1120}},
        {"wide: in the left bar", 1000, 800, {100, 700}, std::nullopt},
        {"wide: in the right bar", 1000, 800, {900, 700}, std::nullopt},
        {"tall: bars above and below", 720, 2000, {360, 1360}, Vector2{360, 1000}},
        {"tall: in the bottom bar", 720, 2000, {360, 1900}, std::nullopt},
        {"tall: in the top bar", 720, 2000, {360, 100}, std::nullopt},
        {"twice the layout", 1440, 2560, {100, 2400}, Vector2{50, 1200}},
        {"landscape desktop", 1920, 1080, {960, 900}, Vector2{360, 1066.67f}},
        {"landscape desktop: in the left bar", 1920, 1080, {100, 900}, std::nullopt},
    };
    PointerLog log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PointerRouter::Reset();
        PointerRouter::Add(&log);
        Resize(c.width, c.height);
        // SDL gives the mouse in whole window units, so the point is cut to integers for it; the
        // finger gets the same point as fractions.
        const int x = static_cast<int>(c.windowPoint.x), y = static_cast<int>(c.windowPoint.y);

        log.events.clear();
        Queue(Mouse(SDL_MOUSEBUTTONDOWN, x, y));
        Queue(Mouse(SDL_MOUSEBUTTONUP, x, y));
        Queue(Finger(SDL_FINGERDOWN, c.windowPoint));
        Queue(Finger(SDL_FINGERUP, c.windowPoint));
        if (!c.layout) {
            // Four events went in and none may come out: a press in a bar is dropped, and so is
            // the release that follows it.
            EXPECT_TRUE(log.events.empty()) << log.events.size() << " events reached the game";
            continue;
        }
        // Mouse down and up, then finger down and up. The checks by index below rely on this count
        // and on this order.
        ASSERT_EQ(log.events.size(), 4u);
        for (const PointerEvent& e : log.events) {
            // The mouse arrives in whole layout pixels.
            EXPECT_NEAR(e.position.x, c.layout->x, 1.f) << "pointer " << e.pointerId;
            EXPECT_NEAR(e.position.y, c.layout->y, 1.f) << "pointer " << e.pointerId;
        }
        EXPECT_EQ(log.events[0].pointerId, 0) << "the mouse";
        EXPECT_EQ(log.events[2].pointerId, 1) << "the first finger";
    }
}

TEST_F(WindowTest, ADragThatLeavesTheLayoutStillMovesAndReleases) {
    PointerLog log;
    PointerRouter::Add(&log);
    Resize(1000, 800);  // bars of 275 left and right
    Queue(Mouse(SDL_MOUSEBUTTONDOWN, 500, 600));
    Queue(Mouse(SDL_MOUSEMOTION, 50, 600));  // into the left bar
    Queue(Mouse(SDL_MOUSEBUTTONUP, 50, 600));
    Queue(Finger(SDL_FINGERDOWN, {500, 600}));
    Queue(Finger(SDL_FINGERMOTION, {990, 600}));
    Queue(Finger(SDL_FINGERUP, {990, 600}));
    ASSERT_EQ(log.events.size(), 6u);
    EXPECT_EQ(log.events[1].phase, PointerPhase::Move);
    // Works out to -360: a mouse that is dragging is not held to the layout, and its position may
    // be negative.
    EXPECT_NEAR(log.events[1].position.x, (50 - 275) / .625f, 1.f);
    EXPECT_EQ(log.events[2].phase, PointerPhase::Up);
    EXPECT_EQ(log.events[5].phase, PointerPhase::Up);
    // Unlimited, the finger would be at (990 - 275) / 0.625 = 1144. It is held to 720 instead,
    // unlike the mouse above.
    EXPECT_NEAR(log.events[5].position.x, LogicalWidth, 1.f) << "a finger stops at the layout's edge";

    log.events.clear();
    // Mouse() sets the left-button mask on every motion, so what makes this one count for nothing
    // is that no press came before it.
    Queue(Mouse(SDL_MOUSEMOTION, 500, 600));  // no button held: the mouse just hovers
    Queue(Finger(SDL_FINGERMOTION, {500, 600}, 42));
    Queue(Finger(SDL_FINGERUP, {500, 600}, 42));  // a finger never pressed in the layout
    EXPECT_TRUE(log.events.empty());
}

class WindowWithControls : public WindowTest {
protected:
    // The base class comes first, because the joystick and the button are created in its world.
    // When a table test rebuilds the world, this sets the pointers anew; the old ones would point
    // into the world that is gone.
    void SetUp() override {
        WindowTest::SetUp();
        joystick = world->Scenes().CreateGameObject("Joystick")->AddComponent<Joystick>();
        // A button on the layout, where a press would otherwise start the stick.
        buttonCentre = AddLowCanvasButton(world->Scenes(), [this] { ++clicks; });
    }
    // The default window shows the layout at 0.625.
    static int ToWindow(float layout) { return static_cast<int>(layout * .625f); }

    Joystick* joystick = nullptr;
    Vector2 buttonCentre;
    int clicks = 0;
};

TEST_F(WindowWithControls, APressBesideTheButtonsSteersAndAButtonTapDoesNot) {
    Queue(Mouse(SDL_MOUSEBUTTONDOWN, ToWindow(buttonCentre.x), ToWindow(buttonCentre.y)));
    EXPECT_FALSE(joystick->Held()) << "the canvas takes presses on its buttons";
    // The button is 200 wide, so 150 from its centre is outside it. The press still belongs to the
    // button, and leaving it must not start the stick.
    Queue(Mouse(SDL_MOUSEMOTION, ToWindow(buttonCentre.x + 150), ToWindow(buttonCentre.y)));
    EXPECT_EQ(joystick->Direction(), Vector2{});
    // Brings the pointer back over the button before the release, which then counts as a click.
    Queue(Mouse(SDL_MOUSEMOTION, ToWindow(buttonCentre.x), ToWindow(buttonCentre.y)));
    Queue(Mouse(SDL_MOUSEBUTTONUP, ToWindow(buttonCentre.x), ToWindow(buttonCentre.y)));
    EXPECT_EQ(clicks, 1);

    Queue(Mouse(SDL_MOUSEBUTTONDOWN, ToWindow(200), ToWindow(900)));
    ASSERT_TRUE(joystick->Held());
    EXPECT_NEAR(joystick->BasePosition().x, 200, 1.f);
    EXPECT_NEAR(joystick->BasePosition().y, 900, 1.f);
    // The stick follows the distance from where the press began but stops at full deflection, so
    // 400 pixels to the right read as 1 and not more.
    Queue(Mouse(SDL_MOUSEMOTION, ToWindow(200 + 400), ToWindow(900)));  // far past the radius
    EXPECT_NEAR(joystick->Horizontal(), 1.f, 1e-3f);
    EXPECT_NEAR(joystick->Vertical(), 0.f, 1e-2f);
    Queue(Mouse(SDL_MOUSEBUTTONUP, ToWindow(600), ToWindow(900)));
    EXPECT_FALSE(joystick->Held());
    EXPECT_EQ(clicks, 1);

    // A finger does the same, and a second finger on the button still clicks it.
    Queue(Finger(SDL_FINGERDOWN, {200 * .625f, 900 * .625f}, 1));
    Queue(Finger(SDL_FINGERMOTION, {200 * .625f, (900 - 60) * .625f}, 1));
    // Layout y grows downwards while the stick's vertical axis points up, so moving 60 pixels
    // towards the top gives a positive value, as a share of the radius.
    EXPECT_NEAR(joystick->Vertical(), 60.f / joystick->Radius(), 1e-2f);
    // A different finger id, so it is a pointer of its own. The first finger keeps the stick while
    // this one clicks the button.
    Queue(Finger(SDL_FINGERDOWN, {buttonCentre.x * .625f, buttonCentre.y * .625f}, 2));
    Queue(Finger(SDL_FINGERUP, {buttonCentre.x * .625f, buttonCentre.y * .625f}, 2));
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(joystick->Held());
    Queue(Finger(SDL_FINGERUP, {200 * .625f, 840 * .625f}, 1));
    EXPECT_FALSE(joystick->Held());

    // The top of the layout steers as well: the stick floats wherever the finger lands.
    Queue(Finger(SDL_FINGERDOWN, {600 * .625f, 120 * .625f}, 3));
    ASSERT_TRUE(joystick->Held());
    EXPECT_NEAR(joystick->BasePosition().y, 120, 1.f);
    Queue(Finger(SDL_FINGERMOTION, {(600 - 200) * .625f, 120 * .625f}, 3));
    // The stick's base is where this finger landed, at x = 600, not where an earlier press was.
    // 200 pixels to the left are enough for full deflection.
    EXPECT_NEAR(joystick->Horizontal(), -1.f, 1e-3f);
    Queue(Finger(SDL_FINGERUP, {400 * .625f, 120 * .625f}, 3));
    EXPECT_FALSE(joystick->Held());
}

// How the app leaves the foreground: a window event, or else an app event.
struct Leaving {
    const char* name;
    Uint8 windowEvent;
    Uint32 appEvent;
};

class LeavingTheWindow : public WindowWithControls, public ::testing::WithParamInterface<Leaving> {};

TEST_P(LeavingTheWindow, LetsGoOfTheStickAndTheKeys) {
    const Leaving& c = GetParam();
    // Holds a key, the mouse and a finger together, so that leaving has to let go of every kind of
    // input and not just the pointer that holds the stick.
    Send(Key(SDL_SCANCODE_D, true));
    Queue(Mouse(SDL_MOUSEBUTTONDOWN, ToWindow(200), ToWindow(900)));
    Queue(Finger(SDL_FINGERDOWN, {500 * .625f, 1000 * .625f}, 3));
    ASSERT_TRUE(joystick->Held());
    // The releases may never reach a window that has been left, so the input must be dropped here.
    // In the focus case the window was never given the focus, so no pause is raised, and the input
    // has to go all the same.
    Send(c.windowEvent ? Win(c.windowEvent) : App(c.appEvent));
    EXPECT_FALSE(joystick->Held());
    EXPECT_EQ(InputDevices::KeyboardDirection(), Vector2{});
    // The button's release, when it comes after all, changes nothing.
    Queue(Mouse(SDL_MOUSEBUTTONUP, ToWindow(200), ToWindow(900)));
    // Both ways back are sent whichever way the window was left; the one that does not apply
    // changes nothing.
    Send(Win(SDL_WINDOWEVENT_RESTORED));
    Send(App(SDL_APP_DIDENTERFOREGROUND));
    // No key-up was sent for D, so a zero here means the key was really forgotten and not just
    // muted while the window was away.
    EXPECT_EQ(joystick->Direction(), Vector2{});
    // A fresh press works again.
    Queue(Mouse(SDL_MOUSEBUTTONDOWN, ToWindow(200), ToWindow(900)));
    EXPECT_TRUE(joystick->Held());
}

// The generator puts the name into the test's name, where GoogleTest allows no spaces. That is why
// these names are written as one word, unlike those in the tables.
INSTANTIATE_TEST_SUITE_P(Ways, LeavingTheWindow,
                         ::testing::Values(Leaving{"FocusLost", SDL_WINDOWEVENT_FOCUS_LOST, 0},
                                           Leaving{"Minimised", SDL_WINDOWEVENT_MINIMIZED, 0},
                                           Leaving{"WillEnterBackground", 0, SDL_APP_WILLENTERBACKGROUND}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- keys ----------------------------------------------------------------------------

TEST_F(WindowWithControls, MovementKeysGiveOneNormalisedDirection) {
    struct Step {
        SDL_Scancode key;
        bool down;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        Vector2 expected;
    };
    // One divided by the square root of two. D and W add up to (1, 1), which is scaled to length
    // 1, so walking diagonally is no faster than walking straight.
    const float d = 0.70710678f;
    // Keys are remembered one by one, not as directions: W and arrow up together still count as
    // one step up, and letting go of W leaves the arrow's. Opposite keys add up to zero, which
    // must stay zero and not be normalised.
    const std::vector<Case> cases{
        {"W", {{SDL_SCANCODE_W, true}}, {0, 1}},
        {"arrow up", {{SDL_SCANCODE_UP, true}}, {0, 1}},
        {"S", {{SDL_SCANCODE_S, true}}, {0, -1}},
        {"arrow left", {{SDL_SCANCODE_LEFT, true}}, {-1, 0}},
        {"D and W", {{SDL_SCANCODE_D, true}, {SDL_SCANCODE_W, true}}, {d, d}},
        {"arrows down and left", {{SDL_SCANCODE_DOWN, true}, {SDL_SCANCODE_LEFT, true}}, {-d, -d}},
        {"A with arrow up", {{SDL_SCANCODE_A, true}, {SDL_SCANCODE_UP, true}}, {-d, d}},
        {"A and D cancel", {{SDL_SCANCODE_A, true}, {SDL_SCANCODE_D, true}}, {0, 0}},
        {"diagonal, then one key up",
         {{SDL_SCANCODE_D, true}, {SDL_SCANCODE_W, true}, {SDL_SCANCODE_D, false}},
         {0, 1}},
        {"W and arrow up, W let go: still up",
         {{SDL_SCANCODE_W, true}, {SDL_SCANCODE_UP, true}, {SDL_SCANCODE_W, false}},
         {0, 1}},
        {"everything let go", {{SDL_SCANCODE_S, true}, {SDL_SCANCODE_S, false}}, {0, 0}},
        {"other keys do nothing", {{SDL_SCANCODE_Q, true}, {SDL_SCANCODE_SPACE, true}}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Most cases end with keys still down, so each one starts with a new window and a new
        // joystick.
        TearDown();
        SetUp();
        for (const Step& s : c.steps) Send(Key(s.key, s.down));
        const Vector2 v = joystick->Direction();
        EXPECT_NEAR(v.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(v.y, c.expected.y, 1e-5f);
    }
}

TEST_F(WindowWithControls, MovementFollowsTheKeyPlaceNotItsLetter) {
    // On a French keyboard the key where W sits types Z: it still walks up.
    Send(Key(SDL_SCANCODE_W, SDLK_z, true));
    EXPECT_EQ(joystick->Direction(), (Vector2{0, 1}));
    // W has to be let go first, or its push upwards would still be there when the next key is
    // judged.
    Send(Key(SDL_SCANCODE_W, SDLK_z, false));
    Send(Key(SDL_SCANCODE_Z, SDLK_w, true));  // and the key typing W there is no movement key
    EXPECT_EQ(joystick->Direction(), Vector2{});
}

TEST_F(WindowTest, F11AndAltEnterToggleDesktopFullscreen) {
    struct Case {
        const char* name;
        // A finished event is enough here, since Key() stamps no window id and the fixture's
        // window stays the same throughout the test.
        SDL_Event key;
        bool toggles;
    };
    const std::vector<Case> cases{
        {"F11", Key(SDL_SCANCODE_F11, SDLK_F11, true), true},
        {"Alt+Enter", Key(SDL_SCANCODE_RETURN, SDLK_RETURN, true, KMOD_LALT), true},
        {"AltGr+Enter", Key(SDL_SCANCODE_RETURN, SDLK_RETURN, true, KMOD_RALT), true},
        {"Alt+keypad Enter", Key(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, true, KMOD_LALT), true},
        {"Enter alone", Key(SDL_SCANCODE_RETURN, SDLK_RETURN, true), false},
        {"Ctrl+Enter", Key(SDL_SCANCODE_RETURN, SDLK_RETURN, true, KMOD_LCTRL), false},
        {"F11 held down (repeat)", Key(SDL_SCANCODE_F11, SDLK_F11, true, KMOD_NONE, true), false},
        {"F11 released", Key(SDL_SCANCODE_F11, SDLK_F11, false), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one window. The ones that toggle switch back at the end, and this check
        // stops the test if one of them did not.
        ASSERT_FALSE(IsFullscreen(*window));
        Send(c.key);
        window->OnInput();
        EXPECT_EQ(IsFullscreen(*window), c.toggles);
        if (!c.toggles) continue;
        // No release is sent between the two presses, so it is the repeat flag that tells a held
        // key from a new press.
        Send(c.key);  // and back
        window->OnInput();
        EXPECT_FALSE(IsFullscreen(*window));
    }
}

TEST_F(WindowTest, F3TogglesTheDebugOverlay) {
    ASSERT_FALSE(window->Overlay().Visible());
    Send(Key(SDL_SCANCODE_F3, SDLK_F3, true));
    EXPECT_TRUE(window->Overlay().Visible());
    Send(Key(SDL_SCANCODE_F3, SDLK_F3, true, KMOD_NONE, true));
    Send(Key(SDL_SCANCODE_F3, SDLK_F3, false));
    EXPECT_TRUE(window->Overlay().Visible()) << "holding the key does not flicker it";
    Send(Key(SDL_SCANCODE_F3, SDLK_F3, true));
    EXPECT_FALSE(window->Overlay().Visible());
}

// --- game controllers ------------------------------------------------------------------

TEST_F(WindowWithControls, AControllerPluggedInSteersAndUnpluggedStops) {
    // The checks compare with this number and not with zero, so a controller that is already
    // connected does not break them.
    const size_t before = window->ControllerCount();  // a real pad may be plugged in
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    if (device < 0) GTEST_SKIP() << "this SDL has no virtual controllers: " << SDL_GetError();
    // The pump delivers SDL's notice of the new device, upon which the window opens it.
    window->OnInput();
    ASSERT_EQ(window->ControllerCount(), before + 1);
    // SDL finds a joystick by its instance id only once it has been opened, so a result here also
    // shows that the window opened the controller. The attach call returned a device index, which
    // has to be turned into that id first.
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
    ASSERT_NE(stick, nullptr);

    // Axes run to 32767, so 16384 reads as 0.5 and -19661 as -0.6. SDL's vertical axis is negative
    // when pushed away, so its sign is turned to make up positive.
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 16384);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -19661);  // pushed away: up
    // Values set on a virtual stick take effect only at SDL's next update, which this pump brings.
    window->OnInput();
    EXPECT_NEAR(InputDevices::GamepadStick().x, .5f, 1e-3f);
    EXPECT_NEAR(InputDevices::GamepadStick().y, .6f, 1e-3f);
    EXPECT_NEAR(joystick->Vertical(), .6f, 1e-3f);

    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_RIGHTX, 32767);  // the right stick steers nothing
    window->OnInput();
    EXPECT_NEAR(InputDevices::GamepadStick().x, .5f, 1e-3f);

    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
    // The axes were never moved back to the middle, so the zero direction below comes from the
    // removal itself and not from a last reading.
    window->OnInput();
    EXPECT_EQ(window->ControllerCount(), before);
    EXPECT_EQ(InputDevices::GamepadStick(), Vector2{});
    EXPECT_EQ(joystick->Direction(), Vector2{});
}

}  // namespace
