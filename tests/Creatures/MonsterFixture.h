#pragma once
// Monsters built the way their templates build them (body, box and Monster on a root on the
// "Monster" layer tagged "Monster"; a sprite child with the flash module over a shadow and an
// animated body), a running game root for the stage level, and the player of CreatureFixture.
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "CreatureFixture.h"
#include "Creatures/DamageFlashModule.h"
#include "Creatures/Monster.h"
#include "Engine/Core/Prefab.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Storage/TempFolder.h"
#include "Managers/GameManager.h"
#include "Managers/VolatileDataManager.h"

namespace CreatureTest {

inline AnimatorControllerPtr ShippedController(const std::string& name) {
    std::ifstream in(std::string(CANNERY_SOURCE_DIR) + "/content/animations/" + name + ".json");
    std::vector<std::string> errors;
    auto controller = AnimatorControllerLoader::Load(nlohmann::json::parse(in), name + ".json", name, errors);
    EXPECT_TRUE(errors.empty());
    return controller;
}

// A monster tree under `parent`; the body's colour is not white, so a flash shows.
inline GameObject* BuildMonsterObject(SceneManager& s, Transform* parent, Vector2 boxSize = {0.6f, 0.5f}) {
    GameObject* root = s.CreateGameObject("Monster", parent);
    root->SetLayer(Layers::NameToLayer("Monster"));
    root->SetTag("Monster");
    root->AddComponent<Rigidbody2D>();
    root->AddComponent<BoxCollider2D>()->SetSize(boxSize);
    auto* monster = root->AddComponent<Monster>();
    GameObject* sprite = s.CreateGameObject("Sprite", root->Transform());
    sprite->AddComponent<DamageFlashModule>();
    GameObject* shadow = s.CreateGameObject("Shadow", sprite->Transform());
    shadow->AddComponent<SpriteRenderer>()->SetColor({0, 0, 0, 0.4f});
    GameObject* body = s.CreateGameObject("Body", sprite->Transform());
    body->AddComponent<SpriteRenderer>()->SetColor({0.5f, 0.9f, 0.5f, 1});
    body->AddComponent<Animator>()->SetController(ShippedController("monster"));
    GameObject* eye = s.CreateGameObject("Eye", body->Transform());
    eye->AddComponent<SpriteRenderer>();
    monster->spriteTransform = sprite->Transform();
    return root;
}

class MonsterFixture : public CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        GameManager::ConfigureSaveFolder(saves.path);
        scenes.CreateGameObject("GameManager")->AddComponent<GameManager>();
        monsterData.SetName("MonsterData");
        monsterData.BaseMovementSpeed = 1.f;
        monsterData.BaseHealth = 25;
        VolatileDataManager::Instance().Counters = {};
    }
    void TearDown() override { GameManager::ConfigureSaveFolder(std::nullopt); }

    // A set-up, lent monster at `position`; `deaths` counts its return callbacks.
    Monster* MakeMonster(Vector2 position, EMaterialType material = EMaterialType::A) {
        Monster* monster = BuildMonsterObject(scenes, nullptr)->GetComponent<Monster>();
        monster->RegisterReference(&monsterData);
        monster->Create();
        monster->GetFromPool();
        monster->Initialize(material, {position.x, position.y, 0}, [this, monster] {
            ++deaths;
            monster->ReturnToPool();
        });
        return monster;
    }
    // A standing unit that is not the player.
    GameObject* Guest(Vector2 position) {
        GameObject* go = scenes.CreateGameObject("Guest");
        go->SetLayer(Layers::NameToLayer("Unit"));
        go->Transform()->SetPosition(position);
        go->AddComponent<Rigidbody2D>();
        go->AddComponent<BoxCollider2D>()->SetSize({0.5f, 0.5f});
        return go;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) loop.RunFrame(Time::FixedDeltaTime());
    }
    // Frames of one fixed step each until `seconds` of game time have passed since now.
    void RunFor(double seconds) {
        const double until = Time::Now() + seconds;
        while (Time::Now() + 1e-6 < until) loop.RunFrame(Time::FixedDeltaTime());
    }
    static Vector2 At(const Monster* m) { return m->Transform()->Position(); }
    SaveRecord& Record() { return GameManager::Instance()->SaveRecord(); }

    StorageTest::TempFolder saves;
    MonsterDataSO monsterData;
    int deaths = 0;
};

}  // namespace CreatureTest
