// An unlock zone on its own: the pad's text and bar, and how the statuses switch the owner's
// pad, body, lot and gate, with what each announces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Buildings/Unlock/BuildingUnlockZoneModule.h"
#include "Buildings/Unlock/HuntingZoneUnlockZoneModule.h"
#include "Buildings/Unlock/UnlockZoneView.h"
#include "EconomyFixture.h"
#include "Engine/Render/WorldBar.h"
#include "Engine/Render/WorldText.h"
#include "UI/TutorialReports.h"

namespace EconomyTest {
namespace {

// The fixture builds pads by hand out of bare scene objects and keeps two logs, announced and
// reports, which the tests compare whole. Both logs fill from the moment a pad is wired, so a test
// that switches statuses has to count every opening it causes, repeats included.
class UnlockZoneTest : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        TutorialReports::Reported()->Subscribe([this](TutorialProcessState s) { reports.push_back(s); });
    }
    // A pad's display: the price still to pay and the bar.
    UnlockZoneView* View(Engine::GameObject* owner) {
        Engine::GameObject* go = scenes.CreateGameObject("UnlockZoneView", owner->Transform());
        auto* view = go->AddComponent<UnlockZoneView>();
        view->MaxGoldText = scenes.CreateGameObject("MaxGoldText", go->Transform())->AddComponent<Engine::WorldText>();
        view->GoldSlider = scenes.CreateGameObject("GoldSlider", go->Transform())->AddComponent<Engine::WorldBar>();
        return view;
    }
    // T has to expose _unlockZoneView and _playerCollision, which is why the two test structs
    // below re-export them with using. The view and the contact are children of the owner, and the
    // key names the owner object only; registering the module under its key is left to the caller.
    template <class T>
    T* Module(const std::string& key) {
        Engine::GameObject* owner = scenes.CreateGameObject(key);
        auto* module = owner->AddComponent<T>();
        module->_unlockZoneView = View(owner);
        module->_playerCollision = scenes.CreateGameObject("UnlockZone_Player", owner->Transform());
        // Key and status name are joined into one string, such as "StandA_A Active", so a single
        // vector comparison covers who announced, what, how often and in which order.
        module->OnChangeActiveStatus().Subscribe(
            [this](const std::string& k, EActiveStatus s) { announced.push_back(k + " " + Engine::EnumToString(s)); });
        return module;
    }
    // The padlock mark hangs under the lot, so hiding the lot takes the mark out of the hierarchy
    // too, while the mark's own ActiveSelf can still be checked apart from it. The parts are
    // assigned before RegisterReference, so they are in place by the time the module is
    // registered.
    BuildingUnlockZoneModule* Building(const std::string& key) {
        auto* module = Module<TestBuildingModule>(key);
        module->TargetObject = scenes.CreateGameObject("Building", module->Transform());
        module->LockObject = scenes.CreateGameObject("LockObject", module->Transform());
        module->lockedMark = scenes.CreateGameObject("Locked", module->LockObject->Transform());
        module->RegisterReference(key);
        return module;
    }
    // The module with its protected parts in reach.
    struct TestBuildingModule : BuildingUnlockZoneModule {
        using UnlockZoneModule::_playerCollision;
        using UnlockZoneModule::_unlockZoneView;
    };
    struct TestHuntingModule : HuntingZoneUnlockZoneModule {
        using UnlockZoneModule::_playerCollision;
        using UnlockZoneModule::_unlockZoneView;
    };

    std::vector<std::string> announced;
    std::vector<TutorialProcessState> reports;
};

TEST_F(UnlockZoneTest, ThePadShowsWhatIsStillNeededAndHowMuchIsPaid) {
    struct Case {
        int paid, required;
        const char* text;
        float fill;
    };
    // The text is a space and then required minus paid: 100 - 40 gives " 60". The fill is paid
    // over required: 40 / 100 gives 0.4. With a price of 0 there is nothing to divide by, so 0 - 5
    // gives " -5" and the fill stays put.
    const std::vector<Case> cases = {
        {40, 100, " 60", 0.4f},
        {0, 60, " 60", 0.f},
        {100, 100, " 0", 1.f},
        {5, 0, " -5", 0.25f},  // no price: the text says so, the bar keeps what it showed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        BuildingUnlockZoneModule* pad = Building("KitchenA_A");
        UnlockZoneView* view = pad->View();
        // The bar starts at a value that none of the three priced cases expects, so a bar left
        // alone would fail them. The case without a price relies on finding exactly this 0.25
        // again.
        view->GoldSlider->SetFill(0.25f);
        pad->SetRequiredGoldForUnlock(c.required);
        pad->SetCurrentGoldForUnlock(c.paid);
        pad->UpdateViewModel();
        EXPECT_EQ(view->MaxGoldText->GetText(), c.text);
        EXPECT_FLOAT_EQ(view->GoldSlider->Fill(), c.fill);
    }
}

TEST_F(UnlockZoneTest, ABuildingOpensWithItsBodyGrowingInAndStandbyBringsThePadBackButNotTheLot) {
    BuildingUnlockZoneModule* pad = Building("StandA_A");
    EXPECT_EQ(pad->ActiveStatus(), EActiveStatus::Lock) << "registered, it starts locked";
    Engine::GameObject* body = pad->TargetObject.Get();
    Engine::GameObject* lot = pad->LockObject.Get();
    Engine::GameObject* mark = pad->lockedMark.Get();
    Engine::GameObject* contact = pad->PlayerCollision();

    // Locked, it is not on offer: a plot with a padlock, no pad to step on, no price.
    pad->SetCurrentState(EActiveStatus::Lock);
    EXPECT_FALSE(pad->OnOffer());
    EXPECT_FALSE(body->ActiveSelf());
    EXPECT_FALSE(contact->ActiveSelf());
    EXPECT_TRUE(lot->ActiveSelf());
    EXPECT_TRUE(mark->ActiveSelf());

    // On offer: the pad with its price on the plot.
    pad->SetCurrentState(EActiveStatus::Standby);
    EXPECT_TRUE(pad->OnOffer());
    EXPECT_TRUE(contact->ActiveSelf());
    EXPECT_TRUE(lot->ActiveSelf());
    EXPECT_FALSE(mark->ActiveSelf());
    // Two status changes have been made by now, to Lock and to Standby, and neither may have
    // reached the subscriber.
    EXPECT_TRUE(announced.empty()) << "only opening is announced";

    pad->SetCurrentState(EActiveStatus::Active);
    EXPECT_EQ(announced, (std::vector<std::string>{"StandA_A Active"}));
    EXPECT_EQ(reports, (std::vector<TutorialProcessState>{TutorialProcessState::UnlockProduceA}));
    EXPECT_FALSE(contact->ActiveSelf());
    EXPECT_FALSE(lot->ActiveSelf());
    ASSERT_TRUE(body->ActiveSelf());
    EXPECT_NEAR(body->Transform()->LocalScale().x, 0.3f, 1e-4f) << "it grows in from a third";
    // The run is a little longer than the growth needs, so the scale has settled at 1 when it is
    // read.
    RunFor(1.1);
    EXPECT_NEAR(body->Transform()->LocalScale().x, 1.f, 1e-4f);

    // Opening again: no second grow-in, but it is announced and reported again.
    pad->SetCurrentState(EActiveStatus::Active);
    // No frame runs between the second opening and this check. A restarted growth would show at
    // once as a scale near 0.3, as it did after the first opening, so the exact 1 proves there was
    // none.
    EXPECT_EQ(body->Transform()->LocalScale().x, 1.f);
    EXPECT_EQ(announced.size(), 2u);
    EXPECT_EQ(reports.size(), 2u);

    // Coming from Active, Standby has to undo more than it does coming from Lock: the body is
    // hidden again and the contact returns. The lot was hidden by the opening and Standby leaves
    // it so, whereas after Lock it was still showing.
    pad->SetCurrentState(EActiveStatus::Standby);
    EXPECT_EQ(pad->ActiveStatus(), EActiveStatus::Standby);
    EXPECT_EQ(pad->currentEActiveStatus, EActiveStatus::Standby);
    EXPECT_TRUE(contact->ActiveSelf());
    EXPECT_FALSE(body->ActiveSelf());
    EXPECT_FALSE(lot->ActiveSelf()) << "the lot is not shown again";
}

TEST_F(UnlockZoneTest, AHuntingGroundsGateOpensAtOnceAndItsPadFollowsAMomentLater) {
    auto* pad = Module<TestHuntingModule>("HuntingZone_B");
    Engine::GameObject* gate = scenes.CreateGameObject("Gate", pad->Transform());
    pad->lockObject = gate;
    pad->RegisterReference("HuntingZone_B");
    Engine::GameObject* contact = pad->PlayerCollision();
    // Both objects start switched off, so Lock has to turn the gate on itself, and a contact that
    // shows later can only have been turned on by Standby.
    gate->SetActive(false);
    contact->SetActive(false);

    pad->SetCurrentState(EActiveStatus::Lock);
    EXPECT_TRUE(gate->ActiveSelf()) << "the barrier closes the gate";
    EXPECT_FALSE(contact->ActiveSelf()) << "not on offer: no pad";
    pad->SetCurrentState(EActiveStatus::Standby);
    EXPECT_TRUE(gate->ActiveSelf());
    EXPECT_TRUE(contact->ActiveSelf()) << "on offer: the pad before the gate";

    pad->SetCurrentState(EActiveStatus::Active);
    EXPECT_EQ(announced, (std::vector<std::string>{"HuntingZone_B Active"}));
    EXPECT_EQ(reports, (std::vector<TutorialProcessState>{TutorialProcessState::UnlockHuntingA}));
    EXPECT_FALSE(gate->ActiveSelf());
    EXPECT_TRUE(contact->ActiveSelf()) << "the pad stays while the last coins land";
    // The wait is read from the module, so the test follows the delay if it is tuned; the extra
    // 0.1 s carries the run past the moment the contact is switched off.
    RunFor(pad->padLeavesAfter + 0.1);
    EXPECT_FALSE(contact->ActiveSelf());
}

}  // namespace
}  // namespace EconomyTest
