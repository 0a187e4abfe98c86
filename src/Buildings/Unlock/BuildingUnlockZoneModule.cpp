/*
 * Switches a building plot between its locked, offered and built looks. SetCurrentState is the
 * live path: on Active it measures the hidden body, moves the player out of its way, then starts
 * the growth, whose callback plays the effect and sound. RestoreActiveState goes straight to the
 * built look, with no growth, announcement or tutorial report. The body, lot and mark references
 * are tested before use, so each may be empty.
 */
#include "Buildings/Unlock/BuildingUnlockZoneModule.h"

#include <algorithm>
#include <array>
#include <vector>

#include "Creatures/Player.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Layers.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/Physics2D.h"
#include "Engine/Tween/Tween.h"
#include "Managers/VolatileDataManager.h"
#include "UI/BuildCreateAnimation.h"
#include "UI/MusicManager.h"
#include "UI/TutorialReports.h"
#include "UI/VFXManager.h"

void BuildingUnlockZoneModule::SetCurrentState(EActiveStatus state) {
    // Stored before any object is touched, so code reached from the calls below already reads the
    // new status.
    currentEActiveStatus = state;
    switch (state) {
        case EActiveStatus::Lock:
        case EActiveStatus::Standby: {
            SetActiveStatus(state);
            // Only a pad on offer shows its price and can be stepped on; a locked plot says so.
            const bool onOffer = state == EActiveStatus::Standby;
            ShowPlayerCollision(onOffer);
            // Acts only when the mark is the wrong way round: on Standby onOffer is true, so a
            // visible mark is hidden; on Lock it is false, so a hidden mark is shown.
            if (Engine::GameObject* mark = lockedMark.Get(); mark && mark->ActiveSelf() == onOffer)
                mark->SetActive(!onOffer);
            if (Engine::GameObject* target = TargetObject.Get(); target && target->ActiveSelf())
                target->SetActive(false);
            break;
        }
        case EActiveStatus::Active: {
            SetActiveStatus(EActiveStatus::Active);
            ForgetRemainder();
            ShowPlayerCollision(false);
            // A body already showing skips this block, so a repeated Active neither moves the
            // player nor replays the growth; the announcement and report below still run.
            if (Engine::GameObject* target = TargetObject.Get(); target && !target->ActiveSelf()) {
                // Measured at full size, before the body shrinks to grow in.
                EasePlayerOutOf(SolidBoxesOf(*target));
                BuildCreateAnimation::DoAniamtionWithShow(
                    target->Transform(),
                    [body = Engine::Ref<Engine::GameObject>(target)] { PlayBuildingDone(body.Get()); });
            }
            if (Engine::GameObject* lot = LockObject.Get(); lot && lot->ActiveSelf()) lot->SetActive(false);
            Announce(EActiveStatus::Active);
            TutorialReports::ComplateThing(TutorialProcessState::UnlockProduceA, TargetKey());
            break;
        }
    }
}

void BuildingUnlockZoneModule::RestoreActiveState() {
    currentEActiveStatus = EActiveStatus::Active;
    SetActiveStatus(EActiveStatus::Active);
    ForgetRemainder();
    ShowPlayerCollision(false);
    if (Engine::GameObject* target = TargetObject.Get()) {
        // Written even if the body is already active, because this path skips the growth that
        // would otherwise end at full size.
        target->Transform()->SetLocalScale({1.f, 1.f, 1.f});
        if (!target->ActiveSelf()) target->SetActive(true);
    }
    if (Engine::GameObject* lot = LockObject.Get(); lot && lot->ActiveSelf()) lot->SetActive(false);
}

namespace {
struct Box {
    Engine::Vector2 min, max;
    // The comparisons are strict, so at margin 0 boxes that merely touch do not overlap: x ranges
    // 0..1 and 1..2 fail on 1 < 1. A negative margin demands that much real overlap.
    bool Overlaps(const Box& o, float margin) const {
        return min.x < o.max.x + margin && o.min.x < max.x + margin && min.y < o.max.y + margin &&
               o.min.y < max.y + margin;
    }
};
Box BoxOf(const Engine::Collider2D& collider) {
    const Engine::Bounds b = collider.Bounds();
    return {Engine::Vector2(b.Min()), Engine::Vector2(b.Max())};
}
}  // namespace

std::vector<std::pair<Engine::Vector2, Engine::Vector2>> BuildingUnlockZoneModule::SolidBoxesOf(
    const Engine::GameObject& body) {
    std::vector<std::pair<Engine::Vector2, Engine::Vector2>> boxes;
    const int solid = Engine::Layers::NameToLayer("Collision");
    // The body is still inactive when measured, hence the true argument. Triggers and other layers
    // are skipped since they do not hold the player back.
    for (const Engine::BoxCollider2D* collider : body.GetComponentsInChildren<Engine::BoxCollider2D>(true)) {
        if (collider->IsTrigger() || collider->GameObject()->Layer() != solid) continue;
        const Box box = BoxOf(*collider);
        boxes.emplace_back(box.min, box.max);
    }
    return boxes;
}

void BuildingUnlockZoneModule::EasePlayerOutOf(const std::vector<std::pair<Engine::Vector2, Engine::Vector2>>& bodies) {
    ::Player* player = VolatileDataManager::Instance().Player.Get();
    const auto* feet = player ? player->GetComponent<Engine::BoxCollider2D>() : nullptr;
    if (!feet || !player->GameObject()->ActiveInHierarchy()) return;
    const Box standing = BoxOf(*feet);
    // Clear of the body by a little more than a step's skin, so the first step out is free.
    constexpr float clearance = 0.05f;
    std::vector<Engine::Vector2> ways;  // each way out of every body the player stands in
    for (const auto& [lo, hi] : bodies) {
        const Box body{lo, hi};
        if (!standing.Overlaps(body, 0.f)) continue;
        // With a body at y 0..2 and feet at y 1.5..1.9, down is 0 - 0.05 - 1.9 = -1.95 and up is 2
        // + 0.05 - 1.5 = 0.55, so up is tried first.
        ways.push_back({0.f, body.min.y - clearance - standing.max.y});
        ways.push_back({0.f, body.max.y + clearance - standing.min.y});
        ways.push_back({body.min.x - clearance - standing.max.x, 0.f});
        ways.push_back({body.max.x + clearance - standing.min.x, 0.f});
    }
    if (ways.empty()) return;
    // The shortest way that ends clear of the building and of everything solid around it.
    std::sort(ways.begin(), ways.end(),
              [](Engine::Vector2 a, Engine::Vector2 b) { return a.SqrMagnitude() < b.SqrMagnitude(); });
    const Engine::LayerMask solids = Engine::LayerMask::GetMask({"Collision"});
    for (const Engine::Vector2 way : ways) {
        const Box there{standing.min + way, standing.max + way};
        // A way clears only the body it was worked out from and may end inside a neighbouring one,
        // so all are checked. The tiny negative margin forgives rounding at the edges.
        const bool inBuilding = std::any_of(bodies.begin(), bodies.end(), [&](const auto& b) {
            return there.Overlaps(Box{b.first, b.second}, -1e-4f);
        });
        // Only whether something was hit matters, so a small fixed buffer is enough and its
        // contents go unread.
        std::array<Engine::Collider2D*, 4> hits{};
        const Engine::Vector2 centre = (there.min + there.max) * 0.5f;
        const bool blocked =
            Engine::Physics2D::OverlapBoxNonAlloc(centre, there.max - there.min, 0.f, solids, hits) > 0;
        if (inBuilding || blocked) continue;
        Engine::Transform* body = player->Transform();
        const Engine::Vector3 from = body->Position();
        // The way is added to the transform's position, not the box centre, so any collider offset
        // is kept. If no way is clear, the loop ends and the player stays put.
        Engine::Tween::Move(body, {from.x + way.x, from.y + way.y, from.z}, EaseOutSeconds)
            .SetEase(Engine::Ease::OutQuad);
        return;
    }
}

// Static, so the growth callback needs only its reference to the body, not this module.
void BuildingUnlockZoneModule::PlayBuildingDone(Engine::GameObject* target) {
    // The building may have gone with its stage while it grew.
    if (!target) return;
    if (VFXManager* effects = VFXManager::Instance())
        effects->PlayEfx(target->Transform()->Position(), effects->Effect(BuildingDoneEffect));
    if (MusicManager* music = MusicManager::Instance()) music->PlayAudio(music->Clip(BuildingDoneSound));
}

void BuildingUnlockZoneModule::Reflect(Engine::FieldVisitor& v) {
    // The current status is not among the visited fields; it stays Active until SetCurrentState
    // gives another.
    UnlockZoneModule::Reflect(v);
    Engine::Field(v, "TargetObject", TargetObject);
    Engine::Field(v, "LockObject", LockObject);
    Engine::Field(v, "lockedMark", lockedMark);
}
