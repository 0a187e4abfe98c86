#pragma once

// Base of the battle modules.
class BattleModule {
public:
    virtual ~BattleModule() = default;

protected:
    BattleModule() = default;
};
