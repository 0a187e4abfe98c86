// The hunting zone's monsters: refilling the zone, a kill's camera shake and drop.
#include <algorithm>
#include <cmath>
#include <string>

#include "Creatures/IMonster.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Render/Camera.h"
#include "Items/IItem.h"
#include "Items/IItemFactory.h"
#include "Managers/DataAssets/ZoneDataSO.h"
#include "Managers/GameManager.h"
#include "Stages/CameraController.h"

#include "Stages/HuntingZone.h"
#include "Stages/ICreatureController.h"

namespace {
// A full turn, as the drop angle is drawn.
constexpr float FullTurn = 6.2831855f;
}  // namespace

void HuntingZone::SpawnMonster() {
    ICreatureController* creatures = _creatureController.Get();
    if (!creatures) return;
    const Engine::Vector3 at = GetRandomSpawnPoint();
    IMonster* monster = creatures->GetMonster({at.x, at.y}, huntingZoneCustomSetting._materialType,
                                              [zone = Engine::Ref<HuntingZone>(this)](IMonster* returned) {
                                                  if (zone) zone->ReturnMonster(returned);
                                              });
    if (monster) _currentSpawnedMonsters.emplace_back(monster);
}

void HuntingZone::SpawnMonsters() {
    BringBackStrays();
    if (_isSpawningMonsters) return;
    if (_currentSpawnedMonsters.empty()) SpawnMonster();
    // A full zone's refill would end at its first step; it is not started, so a frame with
    // nothing to do makes no routine.
    if (static_cast<int>(_currentSpawnedMonsters.size()) >= huntingZoneCustomSetting._monsterSpawnCount) return;
    StartCoroutine(RefillMonsters(Engine::Ref<HuntingZone>(this)));
}

Engine::Routine HuntingZone::RefillMonsters(Engine::Ref<HuntingZone> zone) {
    zone->_isSpawningMonsters = true;
    while (zone) {
        if (static_cast<int>(zone->_currentSpawnedMonsters.size()) >= zone->huntingZoneCustomSetting._monsterSpawnCount)
            break;
        zone->SpawnMonster();
        co_await Engine::WaitForSeconds{RefillInterval};
    }
    if (zone) zone->_isSpawningMonsters = false;
}

bool HuntingZone::IsInGround(Engine::Vector3 position) const {
    const Engine::BoxCollider2D* area = _groundArea.Get();
    if (!area) return true;
    const Engine::Bounds bounds = area->Bounds();
    const Engine::Vector3 lo = bounds.Min(), hi = bounds.Max();
    return position.x >= lo.x - GroundMargin && position.x <= hi.x + GroundMargin &&
           position.y >= lo.y - GroundMargin && position.y <= hi.y + GroundMargin;
}

void HuntingZone::BringBackStrays() {
    if (!_groundArea) return;
    for (const Engine::Ref<IMonster>& ref : _currentSpawnedMonsters) {
        IMonster* monster = ref.Get();
        if (!monster) continue;
        Engine::Transform* transform = monster->Transform();
        const Engine::Vector3 at = transform->Position();
        if (IsInGround(at)) continue;
        const Engine::Vector3 back = GetRandomSpawnPoint();
        // Through the body, so a move still queued for the physics step cannot undo it.
        if (auto* body = transform->GameObject()->GetComponent<Engine::Rigidbody2D>())
            body->SetPosition({back.x, back.y});
        else
            transform->SetPosition(back);
        ++_straysBroughtBack;
        Engine::Log::Warning(_huntingZoneKey + ": a monster at (" + std::to_string(at.x) + ", " +
                             std::to_string(at.y) + ") was outside its ground; brought back");
    }
}

void HuntingZone::ReturnMonster(IMonster* monster) {
    SaveRecord& record = GameManager::Instance()->SaveRecord();
    if (!record.first_monster_kill) record.first_monster_kill = true;
    std::erase_if(_currentSpawnedMonsters,
                  [monster](const Engine::Ref<IMonster>& m) { return !m || m.Get() == monster; });
    // The stage is set up before its main camera is live: the camera is found at the first kill.
    if (!_cameraController)
        if (Engine::Camera* main = Engine::Camera::Main())
            _cameraController = main->GameObject()->GetComponent<CameraController>();
    if (CameraController* camera = _cameraController.Get()) camera->ShakeCameraEffect();
    if (monster) DropItems(monster->Transform()->Position());
}

void HuntingZone::DropItems(Engine::Vector3 position) {
    IItemFactory* factory = itemFactory.Get();
    if (!factory) return;
    const Engine::Vector3 target = GetRandomItemDropPoint(position);
    IItem* item = factory->GetItem(_itemKey, 1, position, false);
    item->Transfer(position, target, [zone = Engine::Ref<HuntingZone>(this), item] {
        if (zone) zone->OnDroppedItem.Invoke(item);
    });
}

Engine::Vector3 HuntingZone::GetRandomSpawnPoint() const {
    const Engine::BoxCollider2D* box = HuntingZoneDefaultSetting.monsterSpawnPoint.Get();
    if (!box) return Transform()->Position();
    const Engine::Bounds bounds = box->Bounds();
    // A monster placed across another could never walk off it: monsters block each other, and
    // each one's every step would begin inside the other. A point where a monster of the zone
    // stands is drawn again, a few times at most.
    const auto onAnother = [this](Engine::Vector3 at) {
        for (const Engine::Ref<IMonster>& live : _currentSpawnedMonsters) {
            const IMonster* monster = live.Get();
            const Engine::GameObject* body = monster ? monster->Transform()->GameObject() : nullptr;
            const auto* other =
                body && body->ActiveInHierarchy() ? body->GetComponent<Engine::BoxCollider2D>() : nullptr;
            if (!other) continue;
            // Monsters of a zone share their box, so two overlap when their feet are closer
            // than one box on each axis.
            const Engine::Vector2 size = other->Shape().halfExtents * 2.f;
            const Engine::Vector3 there = monster->Transform()->Position();
            if (std::fabs(at.x - there.x) < size.x && std::fabs(at.y - there.y) < size.y) return true;
        }
        return false;
    };
    constexpr int Attempts = 8;
    Engine::Vector3 at;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        at = {Engine::Random::Range(bounds.Min().x, bounds.Max().x),
              Engine::Random::Range(bounds.Min().y, bounds.Max().y), 0.f};
        if (!onAnother(at)) break;
    }
    return at;
}

Engine::Vector3 HuntingZone::GetRandomItemDropPoint(Engine::Vector3 position) const {
    const float angle = Engine::Random::Range(0.f, FullTurn);
    const float minimum = _huntingZoneDataSo ? _huntingZoneDataSo->ItemDropMinimumRange : 0.f;
    const float maximum = _huntingZoneDataSo ? _huntingZoneDataSo->ItemDropMaximumRange : 0.f;
    const float r = Engine::Random::Range(minimum, maximum);
    const Engine::Vector3 ring{position.x + r * std::cos(angle), position.y + r * std::sin(angle), position.z};
    const Engine::BoxCollider2D* area = _groundArea.Get();
    if (!area) return ring;
    // Clamped into the area drawn in by the inset (its middle, should the area be narrower).
    const Engine::Bounds bounds = area->Bounds();
    const auto keep = [](float v, float lo, float hi) { return lo <= hi ? std::clamp(v, lo, hi) : (lo + hi) * 0.5f; };
    return {keep(ring.x, bounds.Min().x + DropInset, bounds.Max().x - DropInset),
            keep(ring.y, bounds.Min().y + DropInset, bounds.Max().y - DropInset), ring.z};
}
