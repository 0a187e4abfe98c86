/*
 * Drives small visual and sound components on objects built in code, and checks what a player
 * would see or hear after a given stretch of game time. Tests set up an object, run frames through
 * Seconds, then read transforms, active flags and counters. Where waking starts the behaviour, the
 * object is made inactive, given its fields and only then activated. Each test has its own world,
 * while the tween runner and the sound bank are reached through their static Default().
 */
#include <gtest/gtest.h>

#include <string>

#include "Engine/Animation/Animator.h"
#include "Engine/Audio/AudioPlayer.h"
#include "Engine/Audio/SoundBank.h"
#include "Engine/Core/GameLoop.h"
#include "Engine/Core/Prefab.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/World.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Tween/TweenRunner.h"
#include "Engine/UI/RectTransform.h"
#include "UI/Blender.h"
#include "UI/BuildCreateAnimation.h"
#include "UI/ChainsawShake.h"
#include "UI/MusicManager.h"
#include "UI/ReturnHome.h"
#include "UI/UIPopup.h"
#include "UI/VFXManager.h"

using namespace Engine;

namespace {

class EffectsTest : public ::testing::Test {
protected:
    void Seconds(float s) {
        // Adding .5 rounds to the nearest whole frame: 1.33 s is 79.8 frames and runs 80, and .02
        // s is 1.2 frames and runs one. Plain truncation could drop a frame when the product lands
        // just under a whole number.
        const int frames = static_cast<int>(s * 60.f + .5f);
        for (int i = 0; i < frames; ++i) loop.RunFrame(1.f / 60);
    }

    // Declared first because scenes and loop are references taken from it. The fixed seed gives
    // the world's random numbers the same start in every run.
    World world{11};
    SceneManager& scenes = world.Scenes();
    GameLoop& loop = world.Loop();
};

// --- sliding pop-up -------------------------------------------------------------------------

TEST_F(EffectsTest, PopupStartsOffScreenSlidesInWhenShownAndOutWhenHidden) {
    GameObject* go = scenes.CreateGameObject("Popup");
    // Kept inactive until the panel and both positions are assigned, since waking already uses
    // them.
    go->SetActive(false);
    auto* rect = go->AddComponent<RectTransform>();
    rect->SetAnchoredPosition({0, 0});
    auto* popup = go->AddComponent<UIPopup>();
    popup->uiPanel = rect;
    popup->offScreenPosition = {0, -900};
    popup->onScreenPosition = {0, 120};

    go->SetActive(true);  // wakes: placed off-screen, then shown
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(0, -900));
    // After 24 frames the panel is above its target of 120, so it has passed it and not yet
    // settled. Another 12 frames bring it to exactly 120.
    Seconds(.4f);
    EXPECT_GT(rect->AnchoredPosition().y, 120.f) << "out-back overshoots before it settles";
    Seconds(.2f);
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(0, 120));

    go->SetActive(false);
    Seconds(.6f);
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(0, -900));
}

// Hides the panel after 12 frames, while the slide in is still under way. If that slide were left
// running it would carry the panel back to y 0, and the 36 frames that follow are long enough for
// it to do so.
TEST_F(EffectsTest, PopupHiddenMidwayDoesNotKeepSlidingIn) {
    GameObject* go = scenes.CreateGameObject("Popup");
    go->SetActive(false);
    auto* rect = go->AddComponent<RectTransform>();
    auto* popup = go->AddComponent<UIPopup>();
    popup->uiPanel = rect;
    popup->offScreenPosition = {0, -900};
    popup->onScreenPosition = {0, 0};
    go->SetActive(true);
    Seconds(.2f);
    go->SetActive(false);
    Seconds(.6f);
    EXPECT_EQ(rect->AnchoredPosition(), Vector2(0, -900));
}

// --- grow-in --------------------------------------------------------------------------------

TEST_F(EffectsTest, BuildingGrowsInFromAThirdAndCallsBackOnceAtFullSize) {
    GameObject* building = scenes.CreateGameObject("Kitchen");
    building->SetActive(false);
    // Counts calls instead of setting a flag, so a callback that fires twice fails as well.
    int done = 0;
    BuildCreateAnimation::DoAniamtionWithShow(building->Transform(), [&] { ++done; });
    EXPECT_TRUE(building->ActiveSelf());
    EXPECT_EQ(building->Transform()->LocalScale(), Vector3(.3f, .3f, .3f));
    // At half a second the growth must still be running, so the callback has not come; 1.1 s in
    // total is past its end.
    Seconds(.5f);
    EXPECT_EQ(done, 0);
    Seconds(.6f);
    EXPECT_EQ(building->Transform()->LocalScale(), Vector3(1, 1, 1));
    EXPECT_EQ(done, 1);

    BuildCreateAnimation::DoAniamtionWithShow(building->Transform(), nullptr);  // no callback is fine
    Seconds(1.1f);
    EXPECT_EQ(building->Transform()->LocalScale(), Vector3(1, 1, 1));
}

// --- looping shake --------------------------------------------------------------------------

TEST_F(EffectsTest, ShakeRunsWhileShownAndStopsExactlyWhereItWasMade) {
    GameObject* saw = scenes.CreateGameObject("Saw");
    saw->SetActive(false);
    // The resting pose is off the origin and turned by 30 degrees, so a stop that reset the saw to
    // zero would be caught. It is set before the object is first activated.
    saw->Transform()->SetLocalPosition({1.5f, -2.f, 0.f});
    saw->Transform()->SetLocalRotation(Quaternion::Euler(0, 0, 30));
    auto* shake = saw->AddComponent<ChainsawShake>();

    saw->SetActive(true);
    EXPECT_TRUE(shake->IsShaking());
    Seconds(1.33f);  // past one loop, mid-way through the next
    EXPECT_NE(saw->Transform()->LocalPosition(), Vector3(1.5f, -2.f, 0.f));

    saw->SetActive(false);
    // No frame runs between hiding and these checks, so the pose must be restored by the
    // deactivation itself and not by a later update.
    EXPECT_FALSE(shake->IsShaking());
    EXPECT_EQ(saw->Transform()->LocalPosition(), Vector3(1.5f, -2.f, 0.f));
    EXPECT_FLOAT_EQ(saw->Transform()->LocalRotation().zDegrees, 30.f);
    Seconds(.3f);
    EXPECT_EQ(saw->Transform()->LocalPosition(), Vector3(1.5f, -2.f, 0.f)) << "paused, not still running";

    saw->SetActive(true);
    EXPECT_TRUE(shake->IsShaking());
    // Destroys the saw in mid-shake. A tween that outlived it would go on moving an object that is
    // gone, so the shared runner must be left with none active.
    scenes.Destroy(saw);
    Seconds(.1f);
    EXPECT_EQ(TweenRunner::Default().ActiveCount(), 0u);
}

// --- one-shot effects -----------------------------------------------------------------------

TEST_F(EffectsTest, EffectInstanceAppearsWhereAskedAndGoesAfterTwoSeconds) {
    GameObject* host = scenes.CreateGameObject("VFXManager");
    auto* vfx = host->AddComponent<VFXManager>();
    ASSERT_EQ(VFXManager::Instance(), vfx);
    FunctionPrefab burst("Burst", [](SceneManager& s, Transform* parent) {
        GameObject* go = s.CreateGameObject("Burst", parent);
        go->Transform()->SetLocalRotation(Quaternion::Euler(0, 0, 45));  // the template's own turn is dropped
        return go;
    });
    // The list holds the address of a local template, so burst has to stay in scope for as long as
    // effects are played from it.
    vfx->particleSystems = {&burst};

    GameObject* effect = vfx->PlayEfx({3, 4, 0}, vfx->particleSystems[0]);
    ASSERT_NE(effect, nullptr);
    // A Ref can be tested after its object is destroyed, which a raw pointer can't. The last check
    // therefore accepts an instance that is either inactive or gone.
    Ref<GameObject> alive(effect);
    EXPECT_EQ(effect->Transform()->Position(), Vector3(3, 4, 0));
    EXPECT_FLOAT_EQ(effect->Transform()->Rotation().zDegrees, 0.f);
    // 114 frames fall short of two seconds and the next 12 bring the total to 126, so the two
    // checks enclose the 120-frame mark without depending on the exact frame.
    Seconds(1.9f);
    EXPECT_TRUE(alive && alive->ActiveSelf());
    Seconds(.2f);
    EXPECT_FALSE(alive && alive->ActiveSelf()) << "put away after two seconds";

    // The list has a single entry, so index 1 is just past its end. The null it gives can be
    // passed straight on to PlayEfx, which then spawns nothing.
    EXPECT_EQ(vfx->Effect(1), nullptr) << "an index content left empty gives no template";
    EXPECT_EQ(vfx->PlayEfx({0, 0, 0}, vfx->Effect(1)), nullptr);
}

// Monsters are hit and die all the time: a put-away instance plays the next effect of its
// template (at the new place, its bursts from their start), and one still playing is not taken.
TEST_F(EffectsTest, APutAwayEffectInstancePlaysTheNextEffectOfItsTemplate) {
    auto* vfx = scenes.CreateGameObject("VFXManager")->AddComponent<VFXManager>();
    // Counts runs of the builder, which tells a reused instance from a newly built one: it must
    // stay at 2 after the third burst.
    int made = 0;
    FunctionPrefab burst("Burst", [&made](SceneManager& s, Transform* parent) {
        ++made;
        GameObject* go = s.CreateGameObject("Burst", parent);
        go->AddComponent<ParticleSystem>()->SetEffect("no_such_effect");  // plays, ends at once
        return go;
    });
    FunctionPrefab other("Other", [](SceneManager& s, Transform* parent) { return s.CreateGameObject("Other", parent); });

    Ref<GameObject> first(vfx->PlayEfx({1, 0, 0}, &burst));
    GameObject* second = vfx->PlayEfx({2, 0, 0}, &burst);
    EXPECT_NE(second, first.Get()) << "the first is still playing";
    EXPECT_EQ(made, 2);
    Seconds(.5f);
    ASSERT_TRUE(first) << "its burst ended, but the instance waits to be put away, not destroyed";
    Seconds(1.6f);
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->ActiveSelf());
    // Asked while put-away Burst instances are waiting, so a pool shared between templates would
    // hand one of them out here.
    EXPECT_NE(vfx->PlayEfx({0, 0, 0}, &other), first.Get()) << "another template's instance is not taken";

    // Both Burst instances are put away by now, and the one made first is expected back.
    GameObject* again = vfx->PlayEfx({5, 6, 0}, &burst);
    EXPECT_EQ(again, first.Get());
    EXPECT_EQ(made, 2);
    EXPECT_TRUE(again->ActiveSelf());
    EXPECT_EQ(again->Transform()->Position(), Vector3(5, 6, 0));
    EXPECT_TRUE(again->GetComponent<ParticleSystem>()->IsPlaying()) << "played again from its start";
    Seconds(2.1f);
    EXPECT_FALSE(again->ActiveSelf());
}

// The newcomer gives way: Instance() stays with the first manager, and the second one's whole
// object goes, not just its component. One frame is run before looking, so the removal may be
// deferred to it.
TEST_F(EffectsTest, SecondPlacedEffectManagerRemovesItself) {
    auto* first = scenes.CreateGameObject("VFX1")->AddComponent<VFXManager>();
    GameObject* second = scenes.CreateGameObject("VFX2");
    second->AddComponent<VFXManager>();
    Ref<GameObject> secondAlive(second);
    Seconds(.02f);
    EXPECT_EQ(VFXManager::Instance(), first);
    EXPECT_FALSE(secondAlive);
}

// --- sounds ---------------------------------------------------------------------------------

TEST_F(EffectsTest, SoundListIsIndexedByTheContentNumbersAndANewSoundReplacesTheLast) {
    std::vector<std::string> errors;
    ASSERT_TRUE(SoundBank::Default().LoadFile(std::string(CANNERY_SOURCE_DIR) + "/content/sounds.json", errors))
        << ::testing::PrintToString(errors);
    // Made after the bank is loaded; its list must then point to the very clips the bank gives for
    // the same numbers.
    auto* music = scenes.CreateGameObject("MusicManager")->AddComponent<MusicManager>();
    ASSERT_EQ(MusicManager::Instance(), music);
    for (int index : {10, 17, 28, 34, 36, 49}) {
        SCOPED_TRACE(index);
        // An ASSERT, because the next lines index the vector directly and must not run past its
        // end.
        ASSERT_LT(static_cast<size_t>(index), music->audioClips.size());
        EXPECT_NE(music->audioClips[static_cast<size_t>(index)], nullptr);
        EXPECT_EQ(music->audioClips[static_cast<size_t>(index)], SoundBank::Default().Clip(index));
    }
    // Three ways to miss: a number without a clip, a negative one and one far too large. All must
    // give null.
    EXPECT_EQ(music->Clip(11), nullptr);
    EXPECT_EQ(music->Clip(-1), nullptr);
    EXPECT_EQ(music->Clip(1000), nullptr);

    music->PlayAudio(music->audioClips[36]);
    music->PlayAudio(music->audioClips[49]);
    EXPECT_EQ(music->audioSource->CurrentEffect(), SoundBank::Default().Clip(49));
    music->PlayAudio(nullptr);  // nothing to play leaves the last sound alone
    EXPECT_EQ(music->audioSource->CurrentEffect(), SoundBank::Default().Clip(49));

    Seconds(.02f);  // started: the scene's music plays on the music source
    EXPECT_EQ(music->musicSource->CurrentMusic(), SoundBank::Default().Music());
}

// --- kitchen machine visual -----------------------------------------------------------------

TEST_F(EffectsTest, WorkVisualChangesOnlyWhenTheStateDoes) {
    GameObject* machine = scenes.CreateGameObject("Blender");
    auto* blender = machine->AddComponent<Blender>();
    GameObject* visual = scenes.CreateGameObject("Work", machine->Transform());
    visual->SetActive(false);
    blender->workViusual = visual->Transform();
    blender->animator = machine->AddComponent<Animator>();
    auto controller = std::make_shared<AnimatorController>();
    // The parameter carries its name and its hash, and starts as false. One idle state without
    // transitions is enough, as only the bool is read back.
    controller->parameters.push_back({"IsWork", Animator::StringToHash("IsWork"), AnimatorParameterType::Bool, false});
    AnimatorState idle;
    idle.name = "Idle";
    controller->states.push_back(idle);
    blender->animator->SetController(controller);

    blender->SetWork(true);
    EXPECT_TRUE(visual->ActiveSelf());
    EXPECT_TRUE(blender->animator->GetBool("IsWork"));
    visual->SetActive(false);  // a second "on" is no change, so it does not touch the visual
    blender->SetWork(true);
    EXPECT_FALSE(visual->ActiveSelf());

    // The visual was already hidden by hand, so only the animator flag shows this change. Turning
    // work on again must then show the visual, which proves that SetWork compares with its last
    // state and not with what is visible.
    blender->SetWork(false);
    EXPECT_FALSE(blender->animator->GetBool("IsWork"));
    blender->SetWork(true);
    EXPECT_TRUE(visual->ActiveSelf());
}

// --- back to the first scene ----------------------------------------------------------------

TEST_F(EffectsTest, ReturnHomeLoadsBuildIndexZero) {
    int homeBuilds = 0;
    scenes.RegisterScene(0, "home", [&](SceneManager& s) {
        ++homeBuilds;
        s.CreateGameObject("Home");
    });
    // The stage sits at index 1, so going home has to be a real change of scene. Each load is
    // given a frame before its objects are looked up.
    scenes.RegisterScene(1, "stage1", [](SceneManager& s) { s.CreateGameObject("Stage")->AddComponent<ReturnHome>(); });
    scenes.LoadScene(1);
    Seconds(.02f);
    scenes.Find("Stage")->GetComponent<ReturnHome>()->LoadScence();
    Seconds(.02f);
    // Exactly one build: the home scene is built neither early, when registered, nor twice.
    EXPECT_EQ(homeBuilds, 1);
    EXPECT_NE(scenes.Find("Home"), nullptr);
    EXPECT_EQ(scenes.Find("Stage"), nullptr);
}

}  // namespace
