// The monsters as the content folder ships them: every hunting zone's material has a monster
// template, and each template carries what the weapon's strike, the detection sweep, the flash
// and the animator calls rely on.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Buildings/Unlock/HuntingZoneUnlockZoneModule.h"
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
#include "Managers/DataAssets/LevelTemplateSO.h"
#include "Stages/HuntingAreaObstacleAnimator.h"
#include "Stages/HuntingZone.h"
#include "Support/ContentTypes.h"

namespace {

using namespace Engine;

// A stage's monsters and its grounds: the first village's and the bay's.
struct StageMonsters {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    // Keys for FindAsset. They must name a monster data set and a level template, because a failed
    // cast gives null and ends the test.
    const char* monsterData;
    const char* levelTemplate;
};
// GoogleTest finds this by argument lookup and prints the stage's name in failures. Without it the
// parameter would appear as raw bytes.
void PrintTo(const StageMonsters& s, std::ostream* os) { *os << s.name; }

// Loads the content folder anew for each test and stage, with no scene file and no running game,
// so the templates are checked as they come from disk.
class MonsterContentTest : public ::testing::TestWithParam<StageMonsters> {
protected:
    void SetUp() override {
        errors = TestSupport::WithoutShowcase(content.Load(std::string(CANNERY_SOURCE_DIR) + "/content"));
        // A load error stops the test here, before half-loaded templates could cause misleading
        // failures further on.
        ASSERT_TRUE(errors.empty()) << errors.front();
        world.UseContent(content);
        monsters = dynamic_cast<const MonsterDataSO*>(content.FindAsset(GetParam().monsterData));
        ASSERT_NE(monsters, nullptr);
    }
    // The materials of the stage's hunting zones.
    std::set<EMaterialType> ZoneMaterials() {
        // The material is read off a live zone, so each template is instantiated, asked and
        // destroyed again. Being a set, the result folds zones that share a material into one.
        std::set<EMaterialType> out;
        const auto* levels = dynamic_cast<const LevelTemplateSO*>(content.FindAsset(GetParam().levelTemplate));
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. The next line does the early return instead.
        EXPECT_NE(levels, nullptr);
        if (!levels || levels->Levels.empty()) return out;
        for (const Prefab* zone : levels->Levels.front().HuntingZones) {
            GameObject* go = world.Scenes().Instantiate(*zone);
            // A template without the component adds nothing, which then shows as too few materials
            // in the test.
            if (auto* z = go->GetComponent<HuntingZone>()) out.insert(z->MaterialType());
            world.Scenes().DestroyImmediate(go);
        }
        return out;
    }

    // Declared before the world and so destroyed after it. The monster data pointer below also
    // points into this set.
    ContentSet content{TestSupport::GameContentTypes()};
    std::vector<std::string> errors;
    World world;
    const MonsterDataSO* monsters = nullptr;
};

TEST_P(MonsterContentTest, EveryHuntingZonesMaterialHasItsOwnMonster) {
    const std::set<EMaterialType> materials = ZoneMaterials();
    // Three distinct materials: two grounds with the same fruit would give a size of two.
    ASSERT_EQ(materials.size(), 3u) << "three grounds, three fruits";
    std::set<const Prefab*> templates;
    for (EMaterialType m : materials) {
        SCOPED_TRACE(EnumToString(m));
        const Prefab* found = nullptr;
        // The first entry for a material decides, and a later one with the same material is not
        // looked at.
        for (const MonsterTemplates& entry : monsters->monsters)
            if (entry.eMaterialType == m) {
                found = entry.gameTemplates;
                break;
            }
        // Fails both when no entry has this material and when the entry found has no template.
        ASSERT_NE(found, nullptr);
        templates.insert(found);
    }
    // A template shared by two materials is stored once, which makes this set smaller than the
    // other.
    EXPECT_EQ(templates.size(), materials.size()) << "each ground its own look";
}

TEST_P(MonsterContentTest, EveryMonsterTemplateCarriesWhatTheFightReadsOffIt) {
    const int monsterLayer = Layers::NameToLayer("Monster");
    const Prefab* playerTemplate = content.FindTemplate("Player");
    ASSERT_NE(playerTemplate, nullptr);
    // The player is built too because a fight needs both sides to agree: the weapon's target
    // layers must name the monsters' layer, and the player must be on the layer the monsters
    // sweep.
    GameObject* playerObject = world.Scenes().Instantiate(*playerTemplate);
    const auto* weapon = playerObject->GetComponentInChildren<Weapon>(true);
    ASSERT_NE(weapon, nullptr);
    std::vector<std::string> layers = weapon->targetLayers;
    EXPECT_EQ(layers, std::vector<std::string>{"Monster"}) << "the weapon strikes the monster layer";
    EXPECT_EQ(playerObject->Layer(), Layers::NameToLayer("Unit")) << "monsters sweep the unit layer for the player";
    EXPECT_EQ(playerObject->Tag(), "Player");

    for (const MonsterTemplates& entry : monsters->monsters) {
        ASSERT_NE(entry.gameTemplates, nullptr);
        // Names the template in each failure, since one loop checks them all.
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

        // The monster is given its data before its animator and flash are examined below.
        monster->RegisterReference(monsters);
        Animator* animator = monster->Animator();
        ASSERT_NE(animator, nullptr);
        const AnimatorController* controller = animator->Controller();
        ASSERT_NE(controller, nullptr);
        std::set<std::string> parameters;
        for (const auto& p : controller->parameters) parameters.insert(p.name);
        // Compares names only. A parameter missing from the controller is reported by its name,
        // and the loop goes on to the next.
        for (const char* name : {"Idle", "Run", "Jump", "Hit"}) EXPECT_TRUE(parameters.contains(name)) << name;
        // The flash spares the shadow only: it tints something else.
        monster->FlashModule()->ActivateEffects();
        // Counted straight after the flash is switched on, with no frame in between. Empty
        // renderer entries are skipped.
        int tinted = 0;
        for (const auto& r : monster->FlashModule()->SpriteRenderers())
            if (r && r->Color() == monster->FlashModule()->flashColor) ++tinted;
        EXPECT_GT(tinted, 0);
        // Read from the shadow's own renderer, so the check holds whether or not the flash keeps
        // the shadow in its list.
        EXPECT_NE(shadow->GameObject()->GetComponent<SpriteRenderer>()->Color(), monster->FlashModule()->flashColor);
    }
}

TEST_P(MonsterContentTest, EveryGroundsBarrierPlaysItsRemovalOnItsOwnParts) {
    const auto* levels = dynamic_cast<const LevelTemplateSO*>(content.FindAsset(GetParam().levelTemplate));
    ASSERT_NE(levels, nullptr);
    ASSERT_FALSE(levels->Levels.empty());
    // Looks at the first level's zones, the same list ZoneMaterials reads.
    for (const Prefab* zoneTemplate : levels->Levels.front().HuntingZones) {
        SCOPED_TRACE(zoneTemplate->Name());
        GameObject* zone = world.Scenes().Instantiate(*zoneTemplate);
        auto* unlock = zone->GetComponent<HuntingZoneUnlockZoneModule>();
        ASSERT_NE(unlock, nullptr);
        // The lock object is the barrier itself, and the curve targets below are looked up beneath
        // it.
        GameObject* barrier = unlock->lockObject.Get();
        ASSERT_NE(barrier, nullptr);
        auto* obstacle = barrier->GetComponent<HuntingAreaObstacleAnimator>();
        ASSERT_NE(obstacle, nullptr);
        ASSERT_NE(obstacle->Animator(), nullptr);
        const AnimatorController* controller = obstacle->Animator()->Controller();
        ASSERT_NE(controller, nullptr);
        // Every curve of the removal finds its part, and the removal ends with the event.
        bool ends = false;
        for (const AnimatorState& state : controller->states) {
            // A renamed or missing child is reported with its state and target, and the loop goes
            // on so that one run lists all of them.
            for (const AnimationCurve& curve : state.clip.curves)
                EXPECT_NE(barrier->Transform()->Find(curve.target), nullptr) << state.name << ": " << curve.target;
            for (const AnimationEventSpec& e : state.clip.events)
                ends = ends || e.name == HuntingAreaObstacleAnimator::AnimationEndedEvent;
        }
        // One matching event in any state's clip is enough. The barrier's removal is known to have
        // ended by this event.
        EXPECT_TRUE(ends);
        world.Scenes().DestroyImmediate(zone);
    }
}

// Runs each test above once per stage. The last argument turns the stage's name into the test's
// suffix, as in Bay, in place of a bare index.
INSTANTIATE_TEST_SUITE_P(Stages, MonsterContentTest,
                         ::testing::Values(StageMonsters{"FirstVillage", "MonsterData", "LevelTemplate"},
                                           StageMonsters{"Bay", "MonsterData2", "LevelTemplate2"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
