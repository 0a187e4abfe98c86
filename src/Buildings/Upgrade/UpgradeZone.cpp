/*
 * Times how long the player stands on a building's upgrade pad and opens the shared panel on that
 * building's stats. The trigger callbacks only set or clear the state; Update does the counting
 * and opening. Update also subscribes to the stats once the building provides them, and from then
 * on each change triggers the effects and an early refresh of the ready mark.
 */
#include "Buildings/Upgrade/UpgradeZone.h"

#include "Buildings/Stats/UpgradableBuildingStatsModule.h"
#include "Buildings/Upgrade/IUpgradableBuilding.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/Collider2D.h"
#include "UI/MusicManager.h"
#include "UI/Upgrade/UI_Panel_BuildingEnhancement.h"
#include "UI/VFXManager.h"

namespace {
bool IsPlayer(const Engine::Collider2D* other) { return other && other->GameObject()->CompareTag("Player"); }
}  // namespace

void UpgradeZone::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "title", title);
    Engine::Field(v, "icon", icon);
    Engine::Field(v, "waitingTime", waitingTime, Engine::AtLeast(0));
    Engine::Field(v, "readyMark", readyMark);
    Engine::Field(v, "effectPoint", effectPoint);
}

IUpgradableBuilding* UpgradeZone::Building() const { return GetComponentInParent<IUpgradableBuilding>(); }

UpgradableBuildingStatsModule* UpgradeZone::Stats() const {
    IUpgradableBuilding* building = Building();
    return building ? building->UpgradeStatsModule() : nullptr;
}

void UpgradeZone::OnTriggerEnter2D(Engine::Collider2D* other) {
    if (!IsPlayer(other)) return;
    _playerOn = true;
    _opened = false;
    _elapsed = 0.f;
}

void UpgradeZone::OnTriggerExit2D(Engine::Collider2D* other) {
    if (!IsPlayer(other)) return;
    _playerOn = false;
    _opened = false;
    ClosePanel();
}

void UpgradeZone::OnDisable() {
    _playerOn = false;
    // Cleared along with the player flag, so a pad enabled again waits for a new trigger enter
    // before it counts.
    _opened = false;
    ClosePanel();
}

void UpgradeZone::ClosePanel() {
    UpgradableBuildingStatsModule* stats = Stats();
    UI_Panel_BuildingEnhancement* panel = stats ? UI_Panel_BuildingEnhancement::Find() : nullptr;
    // The panel is shared between buildings, so it is closed only while it shows this one.
    if (panel && panel->Shows(*stats)) panel->Close();
}

void UpgradeZone::Update() {
    IUpgradableBuilding* building = Building();
    UpgradableBuildingStatsModule* stats = building ? building->UpgradeStatsModule() : nullptr;
    if (!stats) return;
    // The stats can be null in early frames, so subscribing waits until here; remembering the
    // pointer keeps it to one subscription for the same stats.
    if (_listened != stats) Listen(*stats);

    _readyCheck -= Engine::Time::DeltaTime();
    if (_readyCheck <= 0.f) {
        _readyCheck = ReadyCheckInterval;
        ShowReady();
    }

    if (!_playerOn || _opened || !building->IsUpgradable()) return;
    // Time counts only while the building is upgradable. With a wait of 0.4 and frames of 0.25
    // seconds, the panel opens on the second frame.
    _elapsed += Engine::Time::DeltaTime();
    if (_elapsed < waitingTime) return;
    // Set even when no panel is found, so the search is not repeated each frame; stepping off and
    // on allows another try.
    _opened = true;
    if (UI_Panel_BuildingEnhancement* panel = UI_Panel_BuildingEnhancement::Find())
        panel->Open(*stats, title, icon);
}

void UpgradeZone::Listen(UpgradableBuildingStatsModule& stats) {
    // The stats belong to the building this pad is part of; the pad goes with it.
    _listened = &stats;
    stats.OnStatsChanged.Subscribe(
        [pad = Engine::Ref<UpgradeZone>(this)] {
            if (UpgradeZone* zone = pad.Get()) zone->OnUpgraded();
        },
        this);
}

void UpgradeZone::ShowReady() {
    Engine::GameObject* mark = readyMark.Get();
    if (!mark) return;
    const IUpgradableBuilding* building = Building();
    const UpgradableBuildingStatsModule* stats = Stats();
    using Block = UpgradableBuildingStatsModule::EUpgradeBlock;
    // One unblocked option is enough to show the mark.
    const bool ready = building && stats && building->IsUpgradable() &&
                       (stats->Option1Block() == Block::None || stats->Option2Block() == Block::None);
    if (mark->ActiveSelf() != ready) mark->SetActive(ready);
}

void UpgradeZone::OnUpgraded() {
    // Makes the next Update refresh the mark instead of waiting out the interval.
    _readyCheck = 0.f;
    const Engine::Transform* at = effectPoint ? effectPoint.Get() : Transform();
    if (VFXManager* effects = VFXManager::Instance()) effects->PlayEfx(at->Position(), effects->Effect(UpgradeEffect));
    if (MusicManager* music = MusicManager::Instance()) music->PlayAudio(music->Clip(UpgradeClip));
}
