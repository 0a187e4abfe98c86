/*
 * Checks how PlayerFactory turns the player data asset and its template into a working player. The
 * factory is not handed the asset: it finds it through DataManager, so the asset and its template
 * must be in place before the factory is constructed. The finished player is available from
 * GetPlayer and is also entered in VolatileDataManager. Faulty content makes the constructor throw
 * an error that names the asset and field. Most tests use a player built in code, and the last one
 * repeats the work with the shipped content.
 */
#include <stdexcept>
#include <string>

#include "CreatureFixture.h"
#include "Creatures/PlayerFactory.h"
#include "Engine/Content/ContentSet.h"
#include "Managers/DataManager.h"
#include "Managers/VolatileDataManager.h"
#include "Support/ContentTypes.h"

namespace CreatureTest {
namespace {

// Puts the two shared managers into a known state before each test: no current player, and a data
// asset whose template builds a complete one.
class PlayerFactoryTest : public CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        // A player entered by an earlier test would otherwise still be there, and the broken
        // content test expects to find null.
        VolatileDataManager::Instance().Player = nullptr;
        data.Template = &playerTemplate;
        DataManager::Instance()->PlayerDataSo = &data;
    }
    // The lambda makes the object anew for each instantiation and ignores the parent it is passed.
    // Being a member, the prefab is constructed before SetUp takes its address and lasts as long
    // as the test.
    FunctionPrefab playerTemplate{"Player", [](SceneManager& s, Transform*) { return BuildPlayerObject(s, true); }};
};

TEST_F(PlayerFactoryTest, PlacesTheSetUpPlayerAtItsStartIdleAndFacingRight) {
    PlayerFactory factory(joystick, nullptr);
    auto* player = dynamic_cast<Player*>(factory.GetPlayer());
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(VolatileDataManager::Instance().Player, player);
    EXPECT_EQ(factory.PlayerTransform(), player->Transform());
    EXPECT_EQ(factory.PlayerDataSo(), &data);

    // The start is (4, 0), and the distance check in the stats test counts from the same point.
    const Vector3 p = player->Transform()->Position();
    EXPECT_EQ(p.x, 4.f);
    EXPECT_EQ(p.y, 0.f);
    EXPECT_EQ(p.z, 0.f);
    EXPECT_TRUE(player->GameObject()->ActiveInHierarchy());
    EXPECT_EQ(player->StateMachine()->CurrentState(), player->StateMachine()->CreatureIdleState());
    EXPECT_TRUE(player->Animator()->GetBool("Idle"));
    EXPECT_TRUE(player->MovementModule()->IsFacingRight());
    // The sign of the sprite's x scale is what turns the picture, so it is checked besides the
    // module's own facing flag: the two could disagree.
    EXPECT_GT(player->spriteTransform->LocalScale().x, 0.f);
    EXPECT_EQ(player->CreatureType(), ECreatureType::Player);
}

TEST_F(PlayerFactoryTest, StatsAreTheDataAssetsValues) {
    // Set before the factory is made, because the speed is taken over once and later changes to
    // the asset do not reach the player.
    data.BaseMovementSpeed = 3.25f;
    PlayerFactory factory(joystick, nullptr);
    auto* player = dynamic_cast<Player*>(factory.GetPlayer());
    const PlayerStatsModule& stats = *player->PlayerStatsModule;
    EXPECT_FLOAT_EQ(stats.MovementSpeed(), 3.25f);
    EXPECT_FLOAT_EQ(stats.WaitingTime(), data.BaseInteractionStandbySecond);
    EXPECT_FLOAT_EQ(stats.PaymentDelay(), data.BasePaymentDelay);
    EXPECT_FLOAT_EQ(player->PaymentDelay(), data.BasePaymentDelay);
    EXPECT_EQ(stats.MaxProductInventorySize(), data.BaseInventorySize);
    EXPECT_EQ(stats.MaxHealth(), data.BaseHealth);
    EXPECT_EQ(stats.Damage(), data.BaseDamage);
    EXPECT_FLOAT_EQ(stats.AttackDelay(), data.BaseAttackDelay);
    EXPECT_EQ(stats.CreatureType(), ECreatureType::Player);

    // Everything but the speed is read from the asset at each read.
    data.BaseDamage = 40;
    // Changed together with the damage to show the difference: damage follows to 40, while the
    // speed stays at 3.25 and does not become 9.
    data.BaseMovementSpeed = 9.f;
    EXPECT_EQ(stats.Damage(), 40);
    EXPECT_FLOAT_EQ(stats.MovementSpeed(), 3.25f);

    // The player moves at that speed from its start.
    joystick->SetScriptedDirection({-1, 0});
    FixedSteps(10);
    // Ten steps to the left at 3.25 units a second, starting from x = 4. With a step of 0.02 s
    // that would be 4 - 0.65 = 3.35. Had the later value 9 been used, the player would be much
    // further left.
    EXPECT_NEAR(player->Transform()->Position().x, 4.f - 10 * 3.25f * Time::FixedDeltaTime(), 1e-4f);
}

TEST_F(PlayerFactoryTest, BrokenContentNamesTheAssetAndFieldAndLeavesNoObject) {
    struct Case {
        const char* name;
        bool withAsset;
        bool withTemplate;
        const char* message;
    };
    // A template that instantiates without trouble but yields an object with no Player on it, so
    // the fault shows only after the object exists.
    FunctionPrefab noPlayer{"Scarecrow", [](SceneManager& s, Transform*) { return s.CreateGameObject("Scarecrow"); }};
    const Case cases[] = {
        {"no data asset", false, true, "DataManager: PlayerDataSo"},
        {"no template", true, false, "PlayerData: template: no player template"},
        {"template without a player", true, true, "PlayerData: template: the template \"Scarecrow\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows with a template get the one without a player. The row without an asset is then
        // given the good template below, so that the asset is the only thing missing there.
        data.Template = c.withTemplate ? &noPlayer : nullptr;
        DataManager::Instance()->PlayerDataSo = c.withAsset ? &data : nullptr;
        if (!c.withAsset) data.Template = &playerTemplate;
        try {
            PlayerFactory factory(joystick, nullptr);
            // Reached only if the constructor returns normally. It records the failure without
            // leaving the loop, so the remaining rows still run.
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        // Matters for the third row, where the object has already been made when the error is
        // found: it has to be destroyed before the exception leaves the factory.
        EXPECT_EQ(scenes.Find("Scarecrow"), nullptr);
        EXPECT_EQ(VolatileDataManager::Instance().Player, nullptr);
    }
}

// The shipped template and data asset make a working player.
TEST_F(PlayerFactoryTest, ShippedPlayerTemplateMakesAPlayerWithBodyBoxAndAnimator) {
    ContentSet content(TestSupport::GameContentTypes());
    content.Load(std::string(CANNERY_SOURCE_DIR) + "/content");
    // This lookup is by name alone, so the cast also checks the type: an asset of another kind
    // gives null and stops at the next line.
    auto* shipped = dynamic_cast<const PlayerDataSO*>(content.FindAsset("PlayerData"));
    ASSERT_NE(shipped, nullptr);
    ASSERT_NE(shipped->Template, nullptr);
    // Takes the place of the asset that SetUp installed, and again has to come before the factory
    // is constructed.
    DataManager::Instance()->PlayerDataSo = shipped;
    PlayerFactory factory(joystick, nullptr);
    auto* player = dynamic_cast<Player*>(factory.GetPlayer());
    ASSERT_NE(player, nullptr);
    GameObject* go = player->GameObject();
    EXPECT_TRUE(go->CompareTag("Player"));
    EXPECT_EQ(go->Layer(), Layers::NameToLayer("Unit"));
    ASSERT_NE(go->GetComponent<Rigidbody2D>(), nullptr);
    EXPECT_EQ(go->GetComponent<Rigidbody2D>()->BodyType(), ERigidbodyType2D::Dynamic);
    EXPECT_NE(go->GetComponent<BoxCollider2D>(), nullptr);
    ASSERT_NE(player->Animator(), nullptr);
    EXPECT_EQ(player->Animator()->ControllerName(), "player");
    EXPECT_FLOAT_EQ(player->PlayerStatsModule->MovementSpeed(), shipped->BaseMovementSpeed);
    // The same start as for the player built in code; converting to Vector2 leaves z out of the
    // comparison.
    EXPECT_EQ(Vector2(player->Transform()->Position()), Vector2(4.f, 0.f));
}

}  // namespace
}  // namespace CreatureTest
