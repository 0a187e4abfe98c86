/*
 * Binds the two access flags to the names the template uses.
 */
#include "Buildings/Trade/PlayerTradeZone.h"

void PlayerTradeZone::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "_inputAccessPlayer", _inputAccessPlayer);
    Engine::Field(v, "_outputAccessPlayer", _outputAccessPlayer);
}
