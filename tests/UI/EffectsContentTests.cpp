/*
 * Loads the shipped content, places its effects template in a new world and follows the numbers
 * the game plays down to real data. An effect index leads to a template, a spawned instance, its
 * particle system and then a catalog entry; a sound number leads to a clip. The content has to be
 * loaded and handed to the world before the template is instantiated.
 */
#include <gtest/gtest.h>

#include <string>

#include "Engine/Content/ContentSet.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/World.h"
#include "Engine/Render/ParticleCatalog.h"
#include "Engine/Render/ParticleSystem.h"
#include "Support/ContentTypes.h"
#include "UI/MusicManager.h"
#include "UI/VFXManager.h"

namespace {

// The placed effect players as the game's content sets them up: every effect index the game
// plays names a template that really bursts particles, and every sound number has a clip.
TEST(EffectsContent, EveryEffectIndexBurstsAndEverySoundNumberHasAClip) {
    Engine::ContentSet content(TestSupport::GameContentTypes());
    content.Load(std::string(CANNERY_SOURCE_DIR) + "/content");
    for (const auto& e : content.Errors()) ASSERT_NE(e.find("/scenes/showcase"), std::string::npos) << e;
    const Engine::Prefab* effects = content.FindTemplate("UI_Effects");
    ASSERT_NE(effects, nullptr);
    Engine::World world;
    world.UseContent(content);
    Engine::SceneManager& scenes = world.Scenes();
    scenes.Instantiate(*effects);

    VFXManager* vfx = VFXManager::Instance();
    ASSERT_NE(vfx, nullptr);
    // Indexes 0 to 4 must all be filled; index 5, checked after the loop, must give null.
    for (int index = 0; index <= 4; ++index) {
        SCOPED_TRACE("effect " + std::to_string(index));
        Engine::GameObject* burst = vfx->PlayEfx({1.f, 2.f, 0.f}, vfx->Effect(index));
        ASSERT_NE(burst, nullptr);
        auto* particles = burst->GetComponent<Engine::ParticleSystem>();
        ASSERT_NE(particles, nullptr);
        // The particle system holds its effect by name, so a misspelt name in content shows up
        // here as a failed lookup.
        const Engine::ParticleEffectDef* def = Engine::ParticleCatalog::Current().Find(particles->Effect());
        ASSERT_NE(def, nullptr) << particles->Effect() << " is no effect of the particle catalog";
        EXPECT_GT(def->count, 0);
    }
    EXPECT_EQ(vfx->Effect(5), nullptr);

    auto* music = scenes.FindObjectOfType<MusicManager>();
    ASSERT_NE(music, nullptr);
    for (int sound : {10, 17, 28, 34, 36, 49}) EXPECT_NE(music->Clip(sound), nullptr) << "sound " << sound;
}

}  // namespace
