// A kitchen's production step on its own stores: the clock it runs on and when work starts.
#include <gtest/gtest.h>

#include <memory>

#include "Buildings/Production/KitchenProductModule.h"
#include "EconomyFixture.h"

namespace EconomyTest {
namespace {

class KitchenProductionTest : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        kitchen = MakeKitchen(10);
        Engine::Transform* machine = kitchen->materials->SenderTransform();
        production =
            std::make_unique<KitchenProductModule>(machine, machine, kitchen->stats.get(), kitchen->materials.get(),
                                                   kitchen->products.get(), "Material_A", "ProductA_A", nullptr);
        // Product() is what advances the work, so it is hooked to the frame loop here; without
        // this Frames() and RunFor() would leave the production standing.
        EveryFrame([this] { production->Product(); });
    }
    std::unique_ptr<KitchenRig> kitchen;
    // Declared after kitchen so that it is destroyed first: it was given raw pointers to the
    // kitchen's stats and stores.
    std::unique_ptr<KitchenProductModule> production;
};

TEST_F(KitchenProductionTest, FruitArrivingAtAnIdleKitchenStartsACanAtTheNextStepAndAStoppedClockHoldsIt) {
    Frames(10);
    EXPECT_FALSE(production->IsProcessing());
    kitchen->materials->Inventory()["Material_A"] = 1;
    Frames(1);
    EXPECT_TRUE(production->IsProcessing());
    EXPECT_EQ(production->ElapsedTime(), 0.f) << "the first step only starts the can";
    // Thirty frames of 1/60 s add up to the 0.5 s expected below; the starting frame before them
    // added nothing.
    Frames(30);
    const float halfWay = production->ElapsedTime();
    EXPECT_NEAR(halfWay, 0.5f, 1e-3f);

    Frames(300, 0.f);  // the game clock stands still
    EXPECT_EQ(production->ElapsedTime(), halfWay);
    // The unit being worked on still counts as stored material while the can is in progress.
    EXPECT_EQ(kitchen->materials->GetItemCount("Material_A"), 1);

    RunFor(2.0);
    EXPECT_FALSE(production->IsProcessing());
    EXPECT_EQ(CountOf(*kitchen->products, "ProductA_A"), 1);
}

}  // namespace
}  // namespace EconomyTest
