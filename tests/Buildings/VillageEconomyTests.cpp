// The economy of the shipped first stage, run headless inside the test: its unlock list on the
// real pads, gold paid in chunks, kitchens cooking, stands and the desk showing their stock,
// the panels' texts, and what a restart (the same save folder, a new run) keeps: what was
// bought stays open, a half-paid pad asks only for the rest, and gold in the air at quit is
// not lost.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Buildings/VillageFixture.h"
#include "Engine/Audio/AudioPlayer.h"
#include "Engine/Audio/SoundBank.h"
#include "UI/InventoryPanels/CurrentInventoryCountView.h"
#include "UI/InventoryPanels/InventoryView.h"
#include "UI/TutorialReports.h"
#include "UI/UIManager.h"
#include "UI/UI_Panel_Main.h"

namespace {

using namespace BuildingsTest;

// Standby does not count as open: a pad on offer is still waiting for its price.
bool IsOpen(UnlockZoneModule* module) { return module->ActiveStatus() == EActiveStatus::Active; }

// Looks the key up without adding it, so a check never changes the bag it looks at. A key that is
// not in the book counts as 0, the same as one stored with 0.
int CountIn(const InventoryModule::ItemBook& book, const std::string& key) {
    const auto entry = book.find(key);
    return entry == book.end() ? 0 : entry->second;
}

TEST_F(VillageEconomy, ThePadsComeOnOfferOneAtATimeInTheListsOrderAndTheStartingGoldOpensTheAppleTrade) {
    Start();
    Engine::AudioPlayer audio;
    // The player is a local that the world holds by pointer, so it is taken back with
    // SetAudio(nullptr) at the end of the test, before the local goes out of scope.
    stage->world->SetAudio(&audio);
    const auto& entries = Stage()->CustomSettings().activeStatusSettings;
    ASSERT_EQ(entries.size(), 9u);
    std::vector<UnlockZoneModule*> modules;
    for (const ActiveStatusSettings& entry : entries) {
        modules.push_back(entry.ZoneObject->GetComponentInChildren<UnlockZoneModule>(true));
        ASSERT_NE(modules.back(), nullptr);
        ASSERT_NE(modules.back()->PlayerCollision(), nullptr);
    }
    std::vector<std::string> keys;
    for (UnlockZoneModule* m : modules) keys.push_back(m->TargetKey());
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 3),
              (std::vector<std::string>{"KitchenA_A", "HuntingZone_A", "StandA_A"}));

    // One pass more than there are pads: pass number next checks the village after that many
    // openings, then opens the following pad. With nine pads the tenth pass finds none left to
    // look at, checks that the index has reached 9 and stops.
    for (size_t next = 0; next <= modules.size(); ++next) {
        SCOPED_TRACE("after " + std::to_string(next) + " opened");
        EXPECT_EQ(Record().ActiveStatusSettingIndex, static_cast<int>(next)) << "the first still to open";
        for (size_t i = next; i < modules.size(); ++i) {
            UnlockZoneModule* module = modules[i];
            SCOPED_TRACE(module->TargetKey());
            // The pad at position next is the one on offer and those after it are locked. After
            // two openings, for example, entry 2 is in Standby and entries 3 to 8 are in Lock.
            const bool onOffer = i == next;
            EXPECT_EQ(module->ActiveStatus(), onOffer ? EActiveStatus::Standby : EActiveStatus::Lock);
            EXPECT_EQ(module->RequiredGoldForUnlock(), entries[i].RequiredGoldCountForUnlock);
            EXPECT_EQ(module->PlayerCollision()->ActiveInHierarchy(), onOffer) << "only the pad on offer is out";
            if (onOffer) {
                EXPECT_EQ(PadText(module), " " + std::to_string(entries[i].RequiredGoldCountForUnlock));
                EXPECT_EQ(PadFill(module), 0.f);
            }
            if (auto* building = dynamic_cast<BuildingUnlockZoneModule*>(module)) {
                EXPECT_FALSE(building->TargetObject->ActiveSelf()) << "the body waits for the purchase";
                EXPECT_TRUE(building->LockObject->ActiveSelf()) << "the empty lot shows";
                // ActiveInHierarchy is used here because the mark depends on the objects above it
                // as well as on its own switch.
                EXPECT_EQ(building->lockedMark->ActiveInHierarchy(), !onOffer) << "a padlock while it waits";
            } else {
                EXPECT_TRUE(static_cast<HuntingZoneUnlockZoneModule*>(module)->lockObject->ActiveSelf())
                    << "gate shut";
            }
        }
        if (next == modules.size()) break;
        UnlockZoneModule* module = modules[next];
        // The first three prices add up to 170 of the 200 starting gold. The 30 left is not used
        // to pay for the later pads, which are opened by setting the status directly.
        if (next < 3) {
            // The apple trade is paid for from the starting gold, on the real pads.
            TradeZone* pad = module->PlayerCollision()->GetComponent<TradeZone>();
            Buy(pad, [&] { return IsOpen(module); });
        } else {
            module->SetCurrentState(EActiveStatus::Active);  // as the last coin's landing does
        }
        if (next + 1 < modules.size()) {
            // The next one pops up with a chime.
            Engine::Transform* popping = modules[next + 1]->PlayerCollision()->Transform();
            EXPECT_LT(popping->LocalScale().x, 0.5f);
            EXPECT_EQ(audio.CurrentEffect(), Engine::SoundBank::Default().Clip(UnlockZoneModule::OfferSound));
            // The extra 0.05 s lets the pop-up finish, so the scale can be held to 1 closely;
            // before this run it has to be under half size.
            RunFor(UnlockZoneModule::RevealSeconds + 0.05);
            EXPECT_NEAR(popping->LocalScale().x, 1.f, 1e-4f);
        }
        if (next == 2) {
            // In the list's order the kitchen costs 60, the hunting ground 50 and the stand 60,
            // which leaves 30.
            EXPECT_EQ(Gold(), 200 - 60 - 50 - 60);
        }
    }
    stage->world->SetAudio(nullptr);
}

// A player crossing a pad on the way somewhere keeps their gold; one who stops on it pays once
// they have stood there for the pad's moment. A pad not on offer takes nothing, whoever stands
// on it for however long.
TEST_F(VillageEconomy, APadTakesGoldOnlyWhileOnOfferFromAPlayerWhoHasStoodOnItForAMoment) {
    struct Case {
        const char* name;
        const char* key;
        float speed;       // how fast the payer moves while on the pad
        double seconds;    // on the pad
        float dwell;       // the pad's moment, as content sets it (below 0: as shipped)
        bool pays;
    };
    // The times sit on both sides of the 0.5 s moment: 0.4 falls short and 0.7 is enough, until
    // the moment is raised to 1.0. The walker is on the pad for 0.6 s, longer than the moment, so
    // movement alone has to hold the payment back. The locked pad gets 3 s, so waiting cannot be
    // the reason it refuses.
    const std::vector<Case> cases = {
        {"walking across", "KitchenA_A", 4.5f, 0.6, -1.f, false},
        {"stopping short of the moment", "KitchenA_A", 0.f, 0.4, -1.f, false},
        {"standing past the moment", "KitchenA_A", 0.f, 0.7, -1.f, true},
        {"a pad that asks for a longer moment", "KitchenA_A", 0.f, 0.7, 1.0f, false},
        {"a pad not on offer", "KitchenB_B", 0.f, 3.0, -1.f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Some cases spend gold and each one ends in Quit, so without clearing the saves the next
        // case would not begin with the 200 gold that the checks below count from.
        ForgetSaves();
        Start();
        Kitchen* kitchen = Building<Kitchen>(c.key);
        ASSERT_NE(kitchen, nullptr);
        auto* module = kitchen->UnlockZoneModule();
        EXPECT_DOUBLE_EQ(module->standBeforePaying, 0.5) << "the shipped moment";
        if (c.dwell >= 0.f) module->standBeforePaying = c.dwell;
        Engine::Transform* hands = payer->SenderTransform();
        hands->SetPosition({-20, 20, 0});
        Frames(2);
        PayAt(PadOf(kitchen));
        const double until = Engine::Time::Now() + c.seconds;
        while (Engine::Time::Now() < until) {
            // The payer is moved before each frame by speed times frame length. At 4.5 this comes
            // to about 2.7 units over 0.6 s; at 0 the payer stays where they are.
            hands->SetPosition(hands->Position() + Engine::Vector3{c.speed * Frame, 0, 0});
            stage->Frame(Frame);
        }
        EXPECT_EQ(Gold() < 200, c.pays) << "gold " << Gold();
        // Gold that has left the balance is either booked on the kitchen or still in flight as
        // TempMoney. With one chunk of 4 in the air and none landed, 0 + 4 equals 200 - 196. The
        // sum also holds at 0 when the pad took nothing.
        EXPECT_EQ(kitchen->CurrentGoldForUnlock() + PadOf(kitchen)->TempMoney(), 200 - Gold()) << "none lost";
        LeavePad(PadOf(kitchen));
        Quit();
    }
}

TEST_F(VillageEconomy, GoldPaidInChunksOpensTheKitchenOnceAndItGrowsIn) {
    Start();
    Kitchen* kitchen = Building<Kitchen>("KitchenA_A");
    ASSERT_NE(kitchen, nullptr);
    auto* module = static_cast<BuildingUnlockZoneModule*>(kitchen->UnlockZoneModule());
    std::vector<int> landings;
    // Each landing is logged by its size, so the test can check the chunks themselves as well as
    // their total.
    kitchen->MaterialInventory()->OnMoneyReceived().Subscribe([&](int coins) { landings.push_back(coins); });
    int announced = 0;
    module->OnChangeActiveStatus().Subscribe([&](const std::string& key, EActiveStatus status) {
        EXPECT_EQ(key, "KitchenA_A");
        EXPECT_EQ(status, EActiveStatus::Active);
        ++announced;
    });

    PayAt(PadOf(kitchen));
    // Stops partway, at the first frame with 24 or more landed. The two checks below work from the
    // amount really booked: at 24 the text is " 36" and the bar stands at 0.4.
    ASSERT_TRUE(RunUntil([&] { return kitchen->CurrentGoldForUnlock() >= 24; }, 5.0));
    EXPECT_EQ(PadText(module), " " + std::to_string(60 - kitchen->CurrentGoldForUnlock()));
    EXPECT_NEAR(PadFill(module), kitchen->CurrentGoldForUnlock() / 60.f, 1e-6f);
    ASSERT_TRUE(RunUntil([&] { return IsOpen(module); }, 5.0));

    // 60 in chunks of 4 makes 15 landings. A sixteenth landing, or one of another size, would fail
    // the comparison.
    EXPECT_EQ(landings, std::vector<int>(15, 4));
    EXPECT_EQ(Gold(), 140) << "the price exactly, nothing more";
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(Record().BuildingActiveStatuses.at("KitchenA_A"), EActiveStatus::Active);
    EXPECT_FALSE(Record().RequiredMoneyForBuildingActive.contains("KitchenA_A")) << "an open pad asks nothing";
    EXPECT_FALSE(module->PlayerCollision()->ActiveSelf()) << "the pad goes";
    EXPECT_FALSE(module->LockObject->ActiveSelf()) << "the lot is built on";
    Engine::GameObject* body = module->TargetObject.Get();
    ASSERT_TRUE(body->ActiveSelf());
    // The bound is loose because the growth may already have begun when RunUntil returns; it only
    // has to be short of full size.
    EXPECT_LT(body->Transform()->LocalScale().x, 0.9f) << "the body grows in";
    Frames(2);
    EXPECT_TRUE(kitchen->Animator()->GetCurrentAnimatorStateInfo(0).IsTag("Unlock")) << "the Birth trigger fired";

    // Standing on after it opened pays nothing more.
    RunFor(1.5);
    EXPECT_NEAR(body->Transform()->LocalScale().x, 1.f, 1e-3f);
    EXPECT_EQ(Gold(), 140);
    EXPECT_EQ(announced, 1);
}

// Coins still landing on a pad that has opened (sent before it closed, or restored at a
// start) open nothing again: the zone announces its opening once, the record and the
// tutorial hear of it once.
TEST_F(VillageEconomy, APadOpensOnceHoweverManyCoinsLandAfterItsPrice) {
    // The module and its money event are fetched through functions because they belong to one
    // run's village. Each Start builds new ones, so pointers kept from the case before would be
    // stale.
    struct Case {
        const char* key;
        std::function<UnlockZoneModule*(VillageEconomy&)> module;
        std::function<Engine::Event<int>&(VillageEconomy&)> landings;
    };
    const std::vector<Case> cases = {
        {"KitchenA_A", [](VillageEconomy& t) { return t.Building<Kitchen>("KitchenA_A")->UnlockZoneModule(); },
         [](VillageEconomy& t) -> Engine::Event<int>& {
             return t.Building<Kitchen>("KitchenA_A")->MaterialInventory()->OnMoneyReceived();
         }},
        {"StandA_A", [](VillageEconomy& t) { return t.Building<Stand>("StandA_A")->UnlockZoneModule(); },
         [](VillageEconomy& t) -> Engine::Event<int>& {
             return t.Building<Stand>("StandA_A")->Inventory()->OnMoneyReceived();
         }},
        {"HuntingZone_A",
         [](VillageEconomy& t) -> UnlockZoneModule* { return t.Zone("HuntingZone_A")->UnlockZoneModule(); },
         [](VillageEconomy& t) -> Engine::Event<int>& { return t.Zone("HuntingZone_A")->Inventory()->OnMoneyReceived(); }},
    };
    // Kept beyond each run: the run's world goes at the next start.
    std::vector<EActiveStatus> announced;
    std::vector<TutorialProcessState> reports;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Start();
        announced.clear();
        reports.clear();
        UnlockZoneModule* module = c.module(*this);
        module->OnChangeActiveStatus().Subscribe(
            [&](const std::string&, EActiveStatus status) { announced.push_back(status); });
        TutorialReports::Reported()->Subscribe([&](TutorialProcessState s) { reports.push_back(s); });

        // The full price lands as one event, raised directly on the inventory with no payer and no
        // flight, so the pad opens at once and the test decides exactly what lands afterwards.
        c.landings(*this).Invoke(module->RequiredGoldForUnlock());
        ASSERT_TRUE(IsOpen(module));
        // Three further landings, 9 coins in all, reach a pad that is already open. If the opening
        // hung only on paid being at least the price, each of them would open it again.
        for (int late : {4, 4, 1}) c.landings(*this).Invoke(late);
        Frames(2);
        EXPECT_EQ(announced, std::vector<EActiveStatus>{EActiveStatus::Active});
        EXPECT_EQ(reports.size(), 1u) << "the tutorial hears of it once";
    }
}

TEST_F(VillageEconomy, ThePadCountsCoinsInTheAirAndTheGroundOpensOnThePaymentThatReachesItsPrice) {
    // The hunting ground is second in the list, so with the kitchen before it open it starts on
    // offer and can take gold.
    StartWith([](SaveRecord& r) { r.BuildingActiveStatuses["KitchenA_A"] = EActiveStatus::Active; });
    HuntingZone* zone = Zone("HuntingZone_A");
    ASSERT_NE(zone, nullptr);
    TradeZone* pad = PadOf(zone);
    const int price = zone->RequiredGoldForUnlock();
    // With a price of 50 this means twelve chunks of 4 and a last one of 2. A price divisible by 4
    // would leave the short chunk untested.
    ASSERT_EQ(price % 4, 2) << "the last chunk is a short one";
    std::vector<int> landings;
    zone->Inventory()->OnMoneyReceived().Subscribe([&](int coins) { landings.push_back(coins); });

    PayAt(pad);
    ASSERT_TRUE(RunUntil([&] { return pad->TempMoney() > 0; }, 1.0));
    // The books after the first sending: 4 in the air, 0 landed, 196 in the balance, and room for
    // 46 of the 50. Counting the flight against the room is what keeps the payer from sending more
    // than the price while coins are still on their way.
    EXPECT_EQ(pad->TempMoney(), 4);
    EXPECT_EQ(zone->CurrentGoldForUnlock(), 0) << "nothing has landed yet";
    EXPECT_EQ(pad->CanReceiveMoney(), price - 4) << "what is in the air is already counted";
    EXPECT_EQ(Gold(), 196) << "taken from the balance at sending";
    ASSERT_TRUE(RunUntil([&] { return !landings.empty(); }, 2.0));
    EXPECT_EQ(zone->CurrentGoldForUnlock(), 4);

    ASSERT_TRUE(RunUntil([&] { return zone->ActiveStatus() == EActiveStatus::Active; }, 5.0));
    // Integer division gives the number of full chunks, 50 / 4 = 12, and the remaining 2 is added
    // after them, so the order of the landings is checked too.
    std::vector<int> expected(price / 4, 4);
    expected.push_back(2);
    EXPECT_EQ(landings, expected);
    EXPECT_EQ(zone->CurrentGoldForUnlock(), price);
    EXPECT_EQ(pad->TempMoney(), 0);
    EXPECT_LE(pad->CanReceiveMoney(), 0);
    EXPECT_TRUE(zone->Inventory()->Inventory().empty()) << "the pad only relays";
    EXPECT_EQ(Gold(), 200 - price);
    EXPECT_EQ(Record().HuntingZoneActiveStatuses.at("HuntingZone_A"), EActiveStatus::Active);
    // The gate's barrier plays its removal; the pad goes when it has gone.
    EXPECT_TRUE(zone->UnlockZoneModule()->PlayerCollision()->ActiveSelf()) << "the pad waits for the gate";
    RunFor(1.0);
    EXPECT_FALSE(zone->UnlockZoneModule()->lockObject->ActiveSelf()) << "the gate opens";
    EXPECT_FALSE(zone->UnlockZoneModule()->PlayerCollision()->ActiveSelf());
}

TEST_F(VillageEconomy, ALockedKitchenKeepsItsFruitAndOnceOpenCooksOneCanPerLeadTime) {
    StartWith([](SaveRecord& r) { r.BuildingInputItems["KitchenA_A"] = {{"Material_A", 3}}; });
    Kitchen* kitchen = Building<Kitchen>("KitchenA_A");
    KitchenProductModule* production = kitchen->ProductModule();
    std::vector<bool> processing;
    production->OnProcessingChanged.Subscribe([&](bool on) { processing.push_back(on); });
    std::vector<double> landedAt;
    // The landing time is taken from the game clock inside the event, so it can be compared with
    // the lead times below.
    kitchen->ProductInventory()->OnUpdateStackedItem.Subscribe([&](int) { landedAt.push_back(Engine::Time::Now()); });

    // Three seconds is longer than the 2 s lead time, so a kitchen that worked while locked would
    // have used a fruit and made a can by now.
    RunFor(3.0);
    EXPECT_EQ(kitchen->MaterialInventory()->GetItemCount("Material_A"), 3);
    EXPECT_EQ(kitchen->ProductInventory()->CurrentInventorySize(), 0);
    EXPECT_TRUE(processing.empty()) << "a locked kitchen does not work";

    kitchen->UnlockZoneModule()->SetCurrentState(EActiveStatus::Active);
    const double openedAt = Engine::Time::Now();
    Frames(1);
    EXPECT_TRUE(production->IsProcessing()) << "work starts in the next frame";
    ASSERT_TRUE(RunUntil([&] { return kitchen->ProductInventory()->CurrentInventorySize() == 3; }, 10.0));

    // One start and one stop for three cans: the kitchen stays at work from one can to the next
    // and reports the end once the fruit is gone.
    EXPECT_EQ(processing, (std::vector<bool>{true, false}));
    EXPECT_FALSE(kitchen->MaterialInventory()->HasMatchingItem("Material_A"));
    EXPECT_EQ(kitchen->ProductInventory()->GetItemCount("ProductA_A"), 3);
    ASSERT_EQ(landedAt.size(), 3u);
    const float leadTime = production->ProductLeadTime();
    EXPECT_EQ(leadTime, 2.f);
    // Each can leaves the machine one lead time after the last and lands a short flight later.
    for (size_t i = 0; i < 3; ++i) {
        // With a lead time of 2 s the cans are due 2, 4 and 6 s after the opening. Each has to
        // land within the second that follows, which leaves room for its flight; the 1e-6 absorbs
        // rounding in the clock.
        const double cooked = openedAt + leadTime * static_cast<double>(i + 1);
        EXPECT_GE(landedAt[i], cooked - 1e-6) << "can " << i;
        EXPECT_LT(landedAt[i], cooked + 1.0) << "can " << i;
    }
    // The counter shows the cans.
    const auto& cans = kitchen->CustomSetting().SpawnedItem;
    for (size_t i = 0; i < cans.size(); ++i) EXPECT_EQ(cans[i]->ActiveSelf(), i < 3) << "can " << i;
}

// A kitchen started from a save shows the cans it holds on its counter; it hands them out only
// once it is open, however long someone waits at it.
TEST_F(VillageEconomy, AKitchenShowsItsSavedCansAndHandsThemOutOnlyWhenOpen) {
    for (const bool open : {false, true}) {
        SCOPED_TRACE(open ? "open" : "locked");
        StartWith([&](SaveRecord& r) {
            if (open) r.BuildingActiveStatuses["KitchenA_A"] = EActiveStatus::Active;
            r.BuildingOutputItems["KitchenA_A"] = {{"ProductA_A", 3}};
        });
        Kitchen* kitchen = Building<Kitchen>("KitchenA_A");
        ASSERT_EQ(kitchen->ActiveStatus() == EActiveStatus::Active, open);
        const auto& cans = kitchen->CustomSetting().SpawnedItem;
        for (size_t i = 0; i < cans.size(); ++i) EXPECT_EQ(cans[i]->ActiveSelf(), i < 3) << "can " << i;

        // The receiver is registered straight on the counter's inventory, so no trade zone stands
        // between them and the kitchen's own status has to hold the cans back.
        kitchen->ProductInventory()->RegisterItemReceiver(payer.get(), true);
        RunFor(2.0);
        // The counter and the bag are checked as a pair: the three cans are either all still here
        // or all in the bag, so none is lost or doubled on the way.
        EXPECT_EQ(kitchen->ProductInventory()->CurrentInventorySize(), open ? 0 : 3);
        EXPECT_EQ(CountIn(payer->Inventory(), "ProductA_A"), open ? 3 : 0);
    }
}

// Cans that fly from the counter to a bag show as each one lands: on the heads-up row (the
// fixture's bag, made last, is the one the row shows) and in the count over the player's head.
TEST_F(VillageEconomy, GoodsLandingOnTheBagShowOnTheHeadsUpRowAndOverTheHead) {
    struct Case {
        const char* name;
        std::function<PlayerInventoryModule*(VillageEconomy&)> bag;
        std::function<std::string(VillageEconomy&)> shown;
        const char* before;  // what shows: before the count, the count, after it
        const char* after;
    };
    // With two cans landed the row has to read "<sprite=104> 2" and the label over the head
    // "2/12". A display that is switched off reads as "hidden", which no count can be mistaken
    // for.
    const Case cases[] = {
        {"heads-up row", [](VillageEconomy& t) { return t.payer.get(); },
         [](VillageEconomy&) {
             const Engine::Text* row = UIManager::Instance()->UI_Panel_Main()->InventoryView->TomatoCanText.Get();
             return row->GameObject()->ActiveSelf() ? row->GetText() : "hidden";
         },
         "<sprite=104> ", ""},
        {"over the head", [](VillageEconomy& t) { return t.stage->player->PlayerInventoryModule(); },
         [](VillageEconomy& t) {
             const auto* view = t.stage->player->CurrentInventoryCountView();
             return view->GameObject()->ActiveSelf() ? view->WorldText()->GetText() : "hidden";
         },
         "", "/12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartWith([](SaveRecord& r) {
            r.BuildingActiveStatuses["KitchenA_A"] = EActiveStatus::Active;
            r.BuildingOutputItems["KitchenA_A"] = {{"ProductA_A", 3}};
        });
        EXPECT_EQ(c.shown(*this), "hidden") << "nothing carried yet";
        PlayerInventoryModule* bag = c.bag(*this);
        Building<Kitchen>("KitchenA_A")->ProductInventory()->RegisterItemReceiver(bag, true);
        for (int landed = 1; landed <= 3; ++landed) {
            // Waits for at least this many, since more than one can may land before the condition
            // is looked at again. The text is therefore compared with what the bag holds now and
            // not with the loop's number.
            ASSERT_TRUE(RunUntil([&] { return CountIn(bag->Inventory(), "ProductA_A") >= landed; }, 2.0));
            EXPECT_EQ(c.shown(*this),
                      c.before + std::to_string(CountIn(bag->Inventory(), "ProductA_A")) + c.after);
        }
    }
}

TEST_F(VillageEconomy, TheKitchensPanelShowsTheFruitWaitingAndTheCurrentCansProgress) {
    StartWith([](SaveRecord& r) {
        r.BuildingActiveStatuses["KitchenA_A"] = EActiveStatus::Active;
        r.BuildingInputItems["KitchenA_A"] = {{"Material_A", 5}};
    });
    Kitchen* kitchen = Building<Kitchen>("KitchenA_A");
    KitchenView* view = kitchen->DefaultSetting().KitchenView.Get();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(RunUntil([&] { return kitchen->ProductModule()->IsProcessing(); }, 1.0));
    EXPECT_TRUE(view->GameObject()->ActiveSelf()) << "the panel shows while cooking";
    Blender* machine = kitchen->DefaultSetting().blender.Get();
    ASSERT_NE(machine, nullptr);
    EXPECT_TRUE(machine->IsWork()) << "the machine works";
    EXPECT_TRUE(machine->workViusual->GameObject()->ActiveSelf()) << "and steams";
    const auto& heap = kitchen->CustomSetting().MaterialStock;
    ASSERT_EQ(heap.size(), 6u);
    for (size_t i = 0; i < heap.size(); ++i) EXPECT_EQ(heap[i]->ActiveSelf(), i < 5) << "fruit " << i;

    // One second into a 2 s lead time puts the bar at one half; the 0.01 allows for the part of a
    // frame by which the wait overshoots.
    ASSERT_TRUE(RunUntil([&] { return kitchen->ProductModule()->ElapsedTime() >= 1.f; }, 2.0));
    // Still 5 halfway through: the fruit is taken off when its can is finished, not when the
    // cooking starts.
    EXPECT_EQ(view->remainedMaterialCountText->GetText(), "5");
    EXPECT_NEAR(view->elapsedTimeSlider->Fill(), 0.5f, 0.01f);

    ASSERT_TRUE(RunUntil([&] { return kitchen->MaterialInventory()->GetItemCount("Material_A") == 4; }, 2.0));
    EXPECT_EQ(view->remainedMaterialCountText->GetText(), "4");
    // Under 0.05 of the bar is less than 0.1 s of cooking, so the timer has gone back to the start
    // with the fruit that was just used.
    EXPECT_LT(view->elapsedTimeSlider->Fill(), 0.05f) << "the bar starts again for the next can";
    for (size_t i = 0; i < heap.size(); ++i) EXPECT_EQ(heap[i]->ActiveSelf(), i < 4) << "fruit " << i;

    // Four fruits remain at 2 s each, about 8 s of work, which fits in the limit of 10.
    ASSERT_TRUE(RunUntil([&] { return !kitchen->ProductModule()->IsProcessing(); }, 10.0));
    EXPECT_FALSE(view->GameObject()->ActiveSelf()) << "and hides when the fruit is used up";
    EXPECT_FALSE(machine->IsWork());
}

TEST_F(VillageEconomy, AFullCounterStopsTheCanInTheAirFromOverfillingIt) {
    StartWith([](SaveRecord& r) {
        r.BuildingActiveStatuses["KitchenA_A"] = EActiveStatus::Active;
        r.BuildingInputItems["KitchenA_A"] = {{"Material_A", 2}};
        r.BuildingOutputItems["KitchenA_A"] = {{"ProductA_A", 19}};  // one short of the 20 it holds
    });
    Kitchen* kitchen = Building<Kitchen>("KitchenA_A");
    KitchenProductInventoryModule* counter = kitchen->ProductInventory();
    ASSERT_EQ(counter->MaxInventorySize(), 20);
    // The fruit dropping from 2 to 1 marks the moment a can leaves the machine. The counter still
    // holds 19 then, and the can in flight makes the 20 it has room for, so CanReceiveItem already
    // refuses.
    ASSERT_TRUE(RunUntil([&] { return kitchen->MaterialInventory()->GetItemCount("Material_A") == 1; }, 3.0));
    EXPECT_EQ(counter->CurrentInventorySize(), 19) << "the can is still in the air";
    EXPECT_FALSE(counter->CanReceiveItem()) << "and takes the last place already";

    // 4.5 s is more than two further lead times. That is time enough for the can to land and for
    // the second fruit to be cooked, if the full counter did not prevent it.
    RunFor(4.5);
    EXPECT_EQ(counter->CurrentInventorySize(), 20);
    EXPECT_EQ(kitchen->MaterialInventory()->GetItemCount("Material_A"), 1) << "no can made without room";
    // A fruit is left, so the kitchen still counts as working although it can deliver nothing. Its
    // elapsed time has to stay under the lead time and not pile up while it waits.
    EXPECT_TRUE(kitchen->ProductModule()->IsProcessing()) << "the kitchen keeps trying";
    EXPECT_LT(kitchen->ProductModule()->ElapsedTime(), kitchen->ProductModule()->ProductLeadTime());
}

// The piles are the coins divided by ten and rounded down: 39 coins show 3 piles and 9 show none,
// though those 9 are still handed over. From 39 the desk goes 35, 31 and so on down to 3, and the
// tenth frame gives the last 3.
TEST_F(VillageEconomy, TheDeskShowsAPileForEveryTenCoinsAndHandsThemOverFourAFrame) {
    struct Case {
        int coins;
        int piles;
        std::vector<int> left;  // the pile after each frame of handing over
    };
    const std::vector<Case> cases = {
        {10, 1, {6, 2, 0}},
        {39, 3, {35, 31, 27, 23, 19, 15, 11, 7, 3, 0}},
        {9, 0, {5, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        StartWith([&](SaveRecord& r) { r.BuildingOutputItems["ManagementDesk"] = {{"Money", c.coins}}; });
        auto* desk = Building<ManagementDesk>("ManagementDesk");
        ASSERT_NE(desk, nullptr);
        const auto shown = [&] {
            int n = 0;
            // ActiveSelf adds as 0 or 1, so n ends as the number of piles showing.
            for (const auto& pile : desk->CustomSetting().SpawnedItem) n += pile->ActiveSelf();
            return n;
        };
        EXPECT_EQ(shown(), c.piles);
        std::vector<int> left;
        desk->Inventory()->OnUpdateStackedItem.Subscribe([&](int coins) { left.push_back(coins); });

        payer->RegisterItemReceiver(ZoneAt(desk->DefaultSetting().TradeZone_Player.Get()), true);
        // Two frames more than the handover needs: an update sent after the desk has reached 0
        // would add an entry to left and fail the comparison.
        Frames(static_cast<int>(c.left.size()) + 2);
        EXPECT_EQ(left, c.left) << "four a frame, the rest last";
        EXPECT_EQ(shown(), 0);
        // The Money entry stays in the record with 0 and is not removed, unlike a paid-off pad's
        // remainder, whose entry goes.
        EXPECT_EQ(Record().BuildingOutputItems.at("ManagementDesk"), (InventoryModule::ItemBook{{"Money", 0}}));
        // The desk is empty before the coins have reached the balance, so the gold is waited for.
        // The further second after it would show any coin credited twice.
        ASSERT_TRUE(RunUntil([&] { return Gold() == 200 + c.coins; }, 3.0)) << "gold " << Gold();
        RunFor(1.0);
        EXPECT_EQ(Gold(), 200 + c.coins) << "every coin once";
    }
}

TEST_F(VillageEconomy, TheCashierComesOutWhenUnlockedAndIsThereFromTheStartEverAfter) {
    Start();
    auto* desk = Building<ManagementDesk>("ManagementDesk");
    Engine::GameObject* cashier = desk->CustomSetting().Cashier.at(0)->GameObject();
    Engine::GameObject* machine = desk->CustomSetting().CashierMachine.Get();
    EXPECT_FALSE(cashier->ActiveSelf());
    EXPECT_FALSE(machine->ActiveSelf());
    // The event is reached through the class and not through this desk, so raising it here does
    // the button's part without building the panel.
    ManagementDesk::OnUnlockSale().Invoke();  // the worker panel's button
    EXPECT_TRUE(cashier->ActiveSelf());
    EXPECT_TRUE(machine->ActiveSelf());
    EXPECT_EQ(stage->settings->GetInt("unlock_sale", 0), 1);

    // The second run gets no change to its save record, only the setting, so the setting alone has
    // to bring the cashier and the machine out. The desk is looked up again because the earlier
    // pointer belongs to the run before.
    StartWith([](SaveRecord&) {}, {{"unlock_sale", 1}});
    desk = Building<ManagementDesk>("ManagementDesk");
    EXPECT_TRUE(desk->CustomSetting().Cashier.at(0)->GameObject()->ActiveSelf());
    EXPECT_TRUE(desk->CustomSetting().CashierMachine->ActiveSelf());
}

TEST_F(VillageEconomy, AStandShowsItsCansAndItsCountUntilTheLastIsTaken) {
    StartWith([](SaveRecord& r) {
        r.BuildingActiveStatuses["StandA_A"] = EActiveStatus::Active;
        r.BuildingOutputItems["StandA_A"] = {{"ProductA_A", 2}};
    });
    Stand* stand = Building<Stand>("StandA_A");
    ASSERT_NE(stand, nullptr);
    StandView* view = stand->DefaultSetting().standView.Get();
    EXPECT_EQ(view->remainedProductCountText->GetText(), "2");
    const auto& cans = stand->CustomSetting().SpawnedItem;
    for (size_t i = 0; i < cans.size(); ++i) EXPECT_EQ(cans[i]->ActiveSelf(), i < 2) << "can " << i;

    // The player stocks it: five cans from the bag at the player's zone.
    payer->Inventory()["ProductA_A"] = 5;
    TradeZone* playerZone = ZoneAt(stand->DefaultSetting().TradeZone_Player.Get());
    payer->RegisterItemReceiver(playerZone, true);
    // The 2 saved cans and the 5 from the bag make 7, so the count and the cans on show have to
    // follow goods that arrive as well as goods restored from the save.
    ASSERT_TRUE(RunUntil([&] { return stand->Inventory()->GetItemCount("ProductA_A") == 7; }, 3.0));
    // The payer stops giving before they start to take. If they stayed registered, the cans taken
    // off the stand could go straight back onto it and the wait for an empty stand might not end.
    payer->RegisterItemReceiver(playerZone, false);
    EXPECT_EQ(view->remainedProductCountText->GetText(), "7");
    for (size_t i = 0; i < cans.size(); ++i) EXPECT_EQ(cans[i]->ActiveSelf(), i < 7) << "can " << i;

    // Someone takes them all.
    stand->Inventory()->RegisterItemReceiver(payer.get(), true);
    ASSERT_TRUE(RunUntil([&] { return stand->Inventory()->CurrentInventorySize() == 0; }, 3.0));
    EXPECT_EQ(view->remainedProductCountText->GetText(), "0");
    for (const auto& can : cans) EXPECT_FALSE(can->ActiveSelf());
}

// ---- across a restart ----------------------------------------------------------------------

TEST_F(VillageEconomy, WhatWasBoughtStaysOpenAfterARestartWithoutGrowingInAgain) {
    Start();
    Kitchen* kitchen = Building<Kitchen>("KitchenA_A");
    Stand* stand = Building<Stand>("StandA_A");
    HuntingZone* ground = Zone("HuntingZone_A");
    // The purchases follow the list's order, kitchen, hunting ground, stand, because a pad takes
    // gold only while it is on offer and each opening brings on the next.
    Buy(PadOf(kitchen), [&] { return IsOpen(kitchen->UnlockZoneModule()); });
    Buy(PadOf(ground), [&] { return IsOpen(ground->UnlockZoneModule()); });
    Buy(PadOf(stand), [&] { return IsOpen(stand->UnlockZoneModule()); });
    const int gold = Gold();
    EXPECT_EQ(gold, 200 - 60 - 50 - 60);
    Quit();

    // The three pointers are fetched again below, since a new start builds new objects and the old
    // ones belong to the run that has ended.
    Start();
    kitchen = Building<Kitchen>("KitchenA_A");
    stand = Building<Stand>("StandA_A");
    ground = Zone("HuntingZone_A");
    EXPECT_EQ(Gold(), gold);
    // The cast is needed for LockObject and TargetObject, which belong to the building kind of
    // module. The hunting ground has a gate instead and is checked separately further down.
    for (auto* module : {static_cast<BuildingUnlockZoneModule*>(kitchen->UnlockZoneModule()),
                         static_cast<BuildingUnlockZoneModule*>(stand->UnlockZoneModule())}) {
        SCOPED_TRACE(module->TargetKey());
        EXPECT_EQ(module->ActiveStatus(), EActiveStatus::Active);
        EXPECT_EQ(module->currentEActiveStatus, EActiveStatus::Active);
        EXPECT_FALSE(module->PlayerCollision()->ActiveSelf()) << "no pad";
        EXPECT_FALSE(module->LockObject->ActiveSelf()) << "no lot";
        ASSERT_TRUE(module->TargetObject->ActiveSelf());
        // Read before any frame has run in this session, and compared exactly, so even a growth in
        // its first moments would be caught.
        EXPECT_EQ(module->TargetObject->Transform()->LocalScale().x, 1.f) << "standing at once, no grow-in";
    }
    // The animator gets two frames, as in the purchase test, where the same wait ends in the state
    // tagged Unlock. Here it has to be Idle.
    Frames(2);
    EXPECT_TRUE(kitchen->Animator()->GetCurrentAnimatorStateInfo(0).IsTag("Idle")) << "no Birth";
    EXPECT_EQ(ground->ActiveStatus(), EActiveStatus::Active);
    EXPECT_FALSE(ground->UnlockZoneModule()->lockObject->ActiveSelf()) << "the gate stays open";
    EXPECT_FALSE(ground->UnlockZoneModule()->PlayerCollision()->ActiveSelf());
    // A ground missing from the book reads as Lock, so a status that was never restored fails the
    // comparison.
    EXPECT_EQ(VolatileDataManager::Instance().HuntingZoneActiveStatuses.Find(ground).value_or(EActiveStatus::Lock),
              EActiveStatus::Active);
    EXPECT_TRUE(VolatileDataManager::Instance().CurrentActiveMaterials.contains(EMaterialType::A))
        << "the stand's cans are on sale";
    // Nothing that was locked opened with them.
    EXPECT_EQ(Building<Kitchen>("KitchenB_B")->ActiveStatus(), EActiveStatus::Lock);
    // Three entries are open, so the fourth in the list is the one in Standby, while KitchenB_B
    // behind it stays locked.
    EXPECT_EQ(Zone("HuntingZone_B")->ActiveStatus(), EActiveStatus::Standby) << "the next of the list is on offer";

    // The kitchen cooks and the stand can be stocked.
    kitchen->MaterialInventory()->Inventory()["Material_A"] = 1;
    // One can needs its 2 s of cooking and then a short flight, so 4 s is ample.
    ASSERT_TRUE(RunUntil([&] { return kitchen->ProductInventory()->CurrentInventorySize() == 1; }, 4.0));
    payer->Inventory()["ProductA_A"] = 2;
    payer->RegisterItemReceiver(ZoneAt(stand->DefaultSetting().TradeZone_Player.Get()), true);
    ASSERT_TRUE(RunUntil([&] { return stand->Inventory()->GetItemCount("ProductA_A") == 2; }, 3.0));
    EXPECT_EQ(Gold(), gold) << "and nothing is charged again";
}

TEST_F(VillageEconomy, AHalfPaidPadAsksOnlyForTheRestAfterARestart) {
    // Buildings and hunting grounds keep their remainders in separate books of the record. The
    // member pointer picks the right one, so the same steps serve both kinds of pad.
    struct Case {
        const char* key;
        std::function<TradeZone*(VillageEconomy&)> pad;
        std::function<UnlockZoneModule*(VillageEconomy&)> module;
        std::function<int(VillageEconomy&)> paid;
        const std::map<std::string, int> SaveRecord::*remainders;
    };
    const std::vector<Case> cases = {
        {"KitchenA_A", [](VillageEconomy& t) { return PadOf(t.Building<Kitchen>("KitchenA_A")); },
         [](VillageEconomy& t) { return t.Building<Kitchen>("KitchenA_A")->UnlockZoneModule(); },
         [](VillageEconomy& t) { return t.Building<Kitchen>("KitchenA_A")->CurrentGoldForUnlock(); },
         &SaveRecord::RequiredMoneyForBuildingActive},
        {"HuntingZone_A", [](VillageEconomy& t) { return PadOf(t.Zone("HuntingZone_A")); },
         [](VillageEconomy& t) -> UnlockZoneModule* { return t.Zone("HuntingZone_A")->UnlockZoneModule(); },
         [](VillageEconomy& t) { return t.Zone("HuntingZone_A")->CurrentGoldForUnlock(); },
         &SaveRecord::RequiredMoneyForHuntingZoneActive},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The village of the case before is taken down first, so two are not alive at the same
        // time.
        stage.reset();
        // The meadow is on offer once the kitchen before it in the list is open.
        StartWith([&](SaveRecord& r) {
            if (std::string(c.key) != "KitchenA_A") r.BuildingActiveStatuses["KitchenA_A"] = EActiveStatus::Active;
        });
        const int price = c.module(*this)->RequiredGoldForUnlock();
        // Exactly 24 gold makes the payment stop by itself after six chunks of 4. Once all 24 have
        // landed nothing is in the air, so the amounts before and after the restart can be
        // compared without a flight in between.
        SetGold(24);
        PayAt(c.pad(*this));
        ASSERT_TRUE(RunUntil([&] { return c.paid(*this) == 24; }, 3.0));
        // The record holds what is still to pay and not what was paid: 60 - 24 = 36 for the
        // kitchen and 50 - 24 = 26 for the hunting ground.
        EXPECT_EQ((Record().*c.remainders).at(c.key), price - 24);
        Quit();

        Start();
        UnlockZoneModule* module = c.module(*this);
        EXPECT_NE(module->ActiveStatus(), EActiveStatus::Active) << "not open";
        // The paid amount is worked back from the saved remainder: price 60 less 36 gives 24
        // again. The text, the bar and the room for more gold all have to agree with it.
        EXPECT_EQ(c.paid(*this), 24);
        EXPECT_EQ(PadText(module), " " + std::to_string(price - 24));
        EXPECT_NEAR(PadFill(module), 24.f / static_cast<float>(price), 1e-6f);
        EXPECT_EQ(c.pad(*this)->CanReceiveMoney(), price - 24);
        EXPECT_EQ(Gold(), 0);

        SetGold(100);
        PayAt(c.pad(*this));
        ASSERT_TRUE(RunUntil([&] { return IsOpen(module); }, 5.0));
        // The extra half second gives a pad that went on charging after it opened time to show.
        // From 100 gold the kitchen has to leave 64 and the hunting ground 74.
        RunFor(0.5);
        EXPECT_EQ(Gold(), 100 - (price - 24)) << "the rest, and only the rest";
        // A finished purchase removes its entry, so the key has to be gone altogether and not
        // merely stand at 0.
        EXPECT_FALSE((Record().*c.remainders).contains(c.key));
        Quit();
    }
}

// An older game let locked pads take gold: what such a save paid into one is kept, shown once
// the pad comes on offer, and only the rest is asked for.
TEST_F(VillageEconomy, AnOlderSavesPaymentIntoALockedPadIsKeptUntilItComesOnOffer) {
    StartWith([](SaveRecord& r) {
        r.Gold = 300;
        // The price is 200 and the save stores the rest, so 80 stands for 120 already paid. The
        // locked kitchen has to work that 120 out again while the balance keeps its 300.
        r.RequiredMoneyForBuildingActive["KitchenB_B"] = 200 - 120;
    });
    Kitchen* orange = Building<Kitchen>("KitchenB_B");
    ASSERT_NE(orange, nullptr);
    EXPECT_EQ(orange->ActiveStatus(), EActiveStatus::Lock) << "not its turn yet";
    EXPECT_EQ(orange->CurrentGoldForUnlock(), 120) << "nothing refunded, nothing lost";
    EXPECT_EQ(Gold(), 300);
    Quit();

    // Everything before it in the list opened since: it comes on offer asking for the rest.
    StartWith([](SaveRecord& r) {
        r.Gold = 300;
        r.RequiredMoneyForBuildingActive["KitchenB_B"] = 200 - 120;
        for (const char* key : {"KitchenA_A", "StandA_A"}) r.BuildingActiveStatuses[key] = EActiveStatus::Active;
        for (const char* key : {"HuntingZone_A", "HuntingZone_B"}) r.HuntingZoneActiveStatuses[key] = EActiveStatus::Active;
    });
    orange = Building<Kitchen>("KitchenB_B");
    EXPECT_EQ(orange->ActiveStatus(), EActiveStatus::Standby);
    // Entries 0 to 3 are open, so the index points at 4, the fifth entry, which is this kitchen.
    EXPECT_EQ(Record().ActiveStatusSettingIndex, 4);
    EXPECT_EQ(PadText(orange->UnlockZoneModule()), " 80");
    EXPECT_EQ(PadOf(orange)->CanReceiveMoney(), 80);
    Buy(PadOf(orange), [&] { return IsOpen(orange->UnlockZoneModule()); });
    // The purchase takes the 80 that was left and not the full 200, so 220 remains.
    EXPECT_EQ(Gold(), 300 - 80);
}

TEST_F(VillageEconomy, GoldInTheAirWhenTheGameQuitsIsBookedOnThePad) {
    Start();
    Kitchen* kitchen = Building<Kitchen>("KitchenA_A");
    TradeZone* pad = PadOf(kitchen);
    PayAt(pad);
    // The test stops with two chunks landed and at least one more on its way, which is the state a
    // quit could lose gold from.
    ASSERT_TRUE(RunUntil([&] { return kitchen->CurrentGoldForUnlock() == 8 && pad->TempMoney() > 0; }, 3.0));
    // The flight and the balance are noted before Quit, because the pad and its TempMoney belong
    // to the run that is about to end.
    const int inAir = pad->TempMoney();
    const int gold = Gold();
    EXPECT_EQ(gold + 8 + inAir, 200) << "sent coins left the balance";
    Quit();

    Start();
    kitchen = Building<Kitchen>("KitchenA_A");
    EXPECT_EQ(Gold(), gold);
    // With one chunk in the air the new run starts with 8 + 4 = 12 paid and 188 in the balance,
    // 200 together, and the pad asks for 48 more. The coins are booked on the pad; they do not go
    // back to the balance.
    EXPECT_EQ(kitchen->CurrentGoldForUnlock(), 8 + inAir) << "the coins in the air count as paid";
    EXPECT_EQ(Gold() + kitchen->CurrentGoldForUnlock(), 200) << "no gold lost, none made";
    EXPECT_EQ(PadOf(kitchen)->CanReceiveMoney(), 60 - 8 - inAir);
}

}  // namespace
