/*
 * Defines the tuning assets for the player, guests, delivery men and monsters as a small
 * inheritance tree. Each Reflect override first calls its base's, so one pass over an asset visits
 * the inherited fields and then its own, with lower bounds on the numbers. CheckContent then
 * covers what a bound on one field cannot: sprite names that must exist in the catalog, and a pair
 * of ranges that must be in order.
 */
#pragma once
// Creature tuning. `template` is a C++ keyword, so the field is Template in code and
// "template" in content.
#include <vector>

#include "Engine/Core/Reflect.h"
#include "Items/EMaterialType.h"
#include "Managers/DataAssets/CreatureSprite.h"

// The root of the tree holds what monsters share with the creatures that carry an inventory.
class CreatureDataSO : public Engine::DataAsset {
public:
    const Engine::Prefab* Template = nullptr;
    float BaseMovementSpeed = 0.f;

    void Reflect(Engine::FieldVisitor& v) override {
        // The quoted names are the keys used in content, so renaming one here also means renaming
        // it in the assets.
        Engine::Field(v, "template", Template);
        Engine::Field(v, "BaseMovementSpeed", BaseMovementSpeed, Engine::AtLeast(0));
    }

protected:
    // Protected, so this type serves only as a base and cannot be created as an asset by itself.
    CreatureDataSO() = default;
};

// Adds the bag, the interaction wait and the look. Monsters derive from CreatureDataSO directly
// and have none of these.
class InventoryCreatureDataSO : public CreatureDataSO {
public:
    int BaseInventorySize = 0;
    float BaseInteractionStandbySecond = 0.f;
    CreatureSprite CreatureSprites;

    void Reflect(Engine::FieldVisitor& v) override {
        // The base call must stay: without it Template and BaseMovementSpeed would no longer be
        // visited for any type below this one.
        CreatureDataSO::Reflect(v);
        Engine::Field(v, "BaseInventorySize", BaseInventorySize, Engine::AtLeast(0));
        Engine::Field(v, "BaseInteractionStandbySecond", BaseInteractionStandbySecond, Engine::AtLeast(0));
        Engine::Field(v, "CreatureSprites", CreatureSprites);
    }
    void CheckContent(const Engine::Catalogs& catalogs, std::vector<std::string>& problems) const override {
        // The second argument becomes the front of each reported path, so a bad first scarf is
        // listed under CreatureSprites/Scarf/0. An empty list reports nothing.
        CreatureSprites.CheckNames(catalogs, "CreatureSprites", problems);
    }

protected:
    InventoryCreatureDataSO() = default;
};

// Overrides Reflect but not CheckContent, so the player's sprite names are still checked by the
// base.
class PlayerDataSO : public InventoryCreatureDataSO {
public:
    int BaseHealth = 0;
    int BaseDamage = 0;
    float BaseAttackDelay = 0.f;
    float ItemPickupRange = 0.f;
    float BasePaymentDelay = 0.f;
    float BaseRevenueGrowth = 0.f;

    void Reflect(Engine::FieldVisitor& v) override {
        InventoryCreatureDataSO::Reflect(v);
        Engine::Field(v, "BaseHealth", BaseHealth, Engine::AtLeast(0));
        Engine::Field(v, "BaseDamage", BaseDamage, Engine::AtLeast(0));
        Engine::Field(v, "BaseAttackDelay", BaseAttackDelay, Engine::AtLeast(0));
        Engine::Field(v, "ItemPickupRange", ItemPickupRange, Engine::AtLeast(0));
        Engine::Field(v, "BasePaymentDelay", BasePaymentDelay, Engine::AtLeast(0));
        Engine::Field(v, "BaseRevenueGrowth", BaseRevenueGrowth, Engine::AtLeast(0));
    }
};

// Adds no fields: a guest is tuned wholly by the inherited ones, and the separate type lets
// DataManager hold guest data apart from the rest.
class GuestDataSO : public InventoryCreatureDataSO {
public:
};

class DeliveryManDataSO : public InventoryCreatureDataSO {
public:
    // Seconds a delivery man with goods in his bag waits at a kitchen for the next can before
    // he sets off with what he has.
    float LoadingWaitSecond = 3.f;

    void Reflect(Engine::FieldVisitor& v) override {
        InventoryCreatureDataSO::Reflect(v);
        Engine::Field(v, "LoadingWaitSecond", LoadingWaitSecond, Engine::AtLeast(0));
    }
};

// The monster template of one material.
struct MonsterTemplates {
    EMaterialType eMaterialType = EMaterialType::A;
    const Engine::Prefab* gameTemplates = nullptr;

    void Reflect(Engine::FieldVisitor& v) {
        Engine::Field(v, "eMaterialType", eMaterialType);
        Engine::Field(v, "gameTemplates", gameTemplates);
    }
};

class MonsterDataSO : public CreatureDataSO {
public:
    // One entry pairs a material with its prefab; these stand beside the single Template inherited
    // from the base.
    std::vector<MonsterTemplates> monsters;
    int BaseHealth = 0;
    int BaseDamage = 0;
    // A whole number, unlike the player's BaseAttackDelay, so fractions cannot be kept here.
    int BaseAttackSpeed = 0;
    float MinimumRange = 0.f;
    float MaxRange = 0.f;

    void Reflect(Engine::FieldVisitor& v) override {
        CreatureDataSO::Reflect(v);
        Engine::Field(v, "monsters", monsters);
        Engine::Field(v, "BaseHealth", BaseHealth, Engine::AtLeast(0));
        Engine::Field(v, "BaseDamage", BaseDamage, Engine::AtLeast(0));
        Engine::Field(v, "BaseAttackSpeed", BaseAttackSpeed, Engine::AtLeast(0));
        Engine::Field(v, "MinimumRange", MinimumRange, Engine::AtLeast(0));
        Engine::Field(v, "MaxRange", MaxRange, Engine::AtLeast(0));
    }
    void CheckContent(const Engine::Catalogs& /*catalogs*/, std::vector<std::string>& problems) const override {
        // The bounds in Reflect look at one value at a time: a minimum of 5 with a maximum of 3
        // passes both, and only this comparison catches it.
        Engine::CheckOrdered("MinimumRange", MinimumRange, "MaxRange", MaxRange, problems);
    }
};
