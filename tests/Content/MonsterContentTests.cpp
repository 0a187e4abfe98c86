// The monsters as the content folder ships them: every hunting zone's material has a monster
// template, and each template carries what the weapon's strike, the detection sweep, the flash
// and the animator calls rely on.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Creatures/Battle/Weapon.h"
#include "Creatures/DamageFlashModule.h"
#include "Creatures/Monster.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Content/ContentSet.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Layers.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Managers/DataAssets/CreatureDataSO.h"
#include "Support/ContentTypes.h"

namespace {

using namespace Engine;

class MonsterContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        errors = TestSupport::WithoutShowcase(content.Load(std::string(CANNERY_SOURCE_DIR) + "/content"));
        ASSERT_TRUE(errors.empty()) << errors.front();
        world.UseContent(content);
        monsters = dynamic_cast<const MonsterDataSO*>(content.FindAsset("MonsterData"));
        ASSERT_NE(monsters, nullptr);
    }
    ContentSet content{TestSupport::GameContentTypes()};
    std::vector<std::string> errors;
    World world;
    const MonsterDataSO* monsters = nullptr;
};

TEST_F(MonsterContentTest, EveryMonsterTemplateCarriesWhatTheFightReadsOffIt) {
    const int monsterLayer = Layers::NameToLayer("Monster");
    const Prefab* playerTemplate = content.FindTemplate("Player");
    ASSERT_NE(playerTemplate, nullptr);
    GameObject* playerObject = world.Scenes().Instantiate(*playerTemplate);
    const auto* weapon = playerObject->GetComponentInChildren<Weapon>(true);
    ASSERT_NE(weapon, nullptr);
    std::vector<std::string> layers = weapon->targetLayers;
    EXPECT_EQ(layers, std::vector<std::string>{"Monster"}) << "the weapon strikes the monster layer";
    EXPECT_EQ(playerObject->Layer(), Layers::NameToLayer("Unit")) << "monsters sweep the unit layer for the player";
    EXPECT_EQ(playerObject->Tag(), "Player");

    for (const MonsterTemplates& entry : monsters->monsters) {
        ASSERT_NE(entry.gameTemplates, nullptr);
        SCOPED_TRACE(entry.gameTemplates->Name());
        GameObject* root = world.Scenes().Instantiate(*entry.gameTemplates);
        EXPECT_EQ(root->Layer(), monsterLayer);
        EXPECT_EQ(root->Tag(), "Monster");
        auto* box = root->GetComponent<BoxCollider2D>();
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->IsTrigger()) << "monsters block each other's walks";
        EXPECT_NE(root->GetComponent<Rigidbody2D>(), nullptr);
        auto* monster = root->GetComponent<Monster>();
        ASSERT_NE(monster, nullptr);
        ASSERT_NE(monster->spriteTransform.Get(), nullptr);
        GameObject* sprite = monster->spriteTransform->GameObject();
        EXPECT_NE(sprite->GetComponent<DamageFlashModule>(), nullptr) << "the flash sits on the sprite child";
        Transform* shadow = sprite->Transform()->Find("Shadow");
        ASSERT_NE(shadow, nullptr);
        EXPECT_NE(shadow->GameObject()->GetComponent<SpriteRenderer>(), nullptr);

        monster->RegisterReference(monsters);
        Animator* animator = monster->Animator();
        ASSERT_NE(animator, nullptr);
        const AnimatorController* controller = animator->Controller();
        ASSERT_NE(controller, nullptr);
        std::set<std::string> parameters;
        for (const auto& p : controller->parameters) parameters.insert(p.name);
        for (const char* name : {"Idle", "Run", "Jump", "Hit"}) EXPECT_TRUE(parameters.contains(name)) << name;
        // The flash spares the shadow only: it tints something else.
        monster->FlashModule()->ActivateEffects();
        int tinted = 0;
        for (const auto& r : monster->FlashModule()->SpriteRenderers())
            if (r && r->Color() == monster->FlashModule()->flashColor) ++tinted;
        EXPECT_GT(tinted, 0);
        EXPECT_NE(shadow->GameObject()->GetComponent<SpriteRenderer>()->Color(), monster->FlashModule()->flashColor);
    }
}

}  // namespace
