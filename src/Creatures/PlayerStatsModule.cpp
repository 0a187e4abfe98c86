/*
 * Answers stat queries from a data asset that it points to but does not own, so the asset must
 * outlive the module. The pointer is checked once during construction, which is why the getters
 * read through it without a check.
 */
#include "Creatures/PlayerStatsModule.h"

#include <stdexcept>

#include "Managers/DataAssets/CreatureDataSO.h"

namespace {
// Returns the pointer so the check can sit in the member initializer, ahead of the constructor
// body that already reads the speed through it.
const PlayerDataSO* Required(const PlayerDataSO* asset) {
    // Every read goes to the asset, so a missing one must stop here, not at the first read.
    if (!asset) throw std::invalid_argument("PlayerStatsModule: no player data asset");
    return asset;
}
}  // namespace

PlayerStatsModule::PlayerStatsModule(const PlayerDataSO* playerDataSo) : _playerDataSo(Required(playerDataSo)) {
    movementSpeed = _playerDataSo->BaseMovementSpeed;
}

float PlayerStatsModule::WaitingTime() const { return _playerDataSo->BaseInteractionStandbySecond; }
float PlayerStatsModule::PaymentDelay() const { return _playerDataSo->BasePaymentDelay; }
int PlayerStatsModule::MaxProductInventorySize() const { return _playerDataSo->BaseInventorySize; }
int PlayerStatsModule::MaxHealth() const { return _playerDataSo->BaseHealth; }
int PlayerStatsModule::Damage() const { return _playerDataSo->BaseDamage; }
float PlayerStatsModule::AttackDelay() const { return _playerDataSo->BaseAttackDelay; }
