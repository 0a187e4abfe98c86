#pragma once
// A trade zone the player uses. The template says whether the player may give here (input),
// take here (output), or both; a zone that admits neither is ignored by the player.
#include "Buildings/Trade/IPlayerTradeZone.h"
#include "Buildings/Trade/TradeZone.h"
#include "Engine/Core/Reflect.h"

class PlayerTradeZone : public TradeZone, public IPlayerTradeZone {
public:
    bool CheckInputAccessorPlayer() const override { return _inputAccessPlayer; }
    bool CheckOutputAccessorPlayer() const override { return _outputAccessPlayer; }
    bool CheckAccessorPlayer() const override { return _inputAccessPlayer || _outputAccessPlayer; }

    void SetAccess(bool inputAccessPlayer, bool outputAccessPlayer) {
        _inputAccessPlayer = inputAccessPlayer;
        _outputAccessPlayer = outputAccessPlayer;
    }

    void Reflect(Engine::FieldVisitor& v) override;

private:
    bool _inputAccessPlayer = false;
    bool _outputAccessPlayer = false;
};
