#include "Buildings/Trade/PlayerTradeZone.h"

CANNERY_REGISTER_COMPONENT(PlayerTradeZone);

void PlayerTradeZone::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "_inputAccessPlayer", _inputAccessPlayer);
    Engine::Field(v, "_outputAccessPlayer", _outputAccessPlayer);
}
