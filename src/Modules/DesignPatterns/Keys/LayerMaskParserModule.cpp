/*
 * Each mask is kept in a function-local static, so whatever GetMask gives on the first call stays
 * in use for the rest of the run.
 */
#include "Modules/DesignPatterns/Keys/LayerMaskParserModule.h"

Engine::LayerMask LayerMaskParserModule::CollisionLayerMask() {
    static const Engine::LayerMask mask = Engine::LayerMask::GetMask({"Collision"});
    return mask;
}

Engine::LayerMask LayerMaskParserModule::MonsterCollisionLayerMask() {
    static const Engine::LayerMask mask = Engine::LayerMask::GetMask({"Monster"});
    return mask;
}

Engine::LayerMask LayerMaskParserModule::UnitLayerMask() {
    static const Engine::LayerMask mask = Engine::LayerMask::GetMask({"Unit"});
    return mask;
}
