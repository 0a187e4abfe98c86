/*
 * Each Reflect hands Engine::Field a key and the member it fills, and those keys are what the
 * tests write in JSON and read back in error paths. ContentTestMover covers the many kinds of
 * value: numbers, an enum, a colour, references, lists and a nested record. Renaming a key or
 * changing a range alters messages that the tests compare word for word.
 */
#pragma once
// Components and data assets that exist only for the content tests, and the registry they
// load with: the Engine's own types and these.
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Enum.h"
#include "Engine/Core/Prefab.h"
#include "Engine/Core/Reflect.h"
#include "Engine/Core/Transform.h"

namespace Engine {
class TypeRegistry;
}

// The Engine's types and the test types below.
const Engine::TypeRegistry& ContentTestTypes();

// The error for a wrong mode lists these names in this order, so adding or moving one changes the
// expected text.
CANNERY_ENUM(EContentTestMode, Idle, Patrol, Chase)

struct ContentTestSetting {
    float radius = 1.f;
    std::vector<int> counts;
    // Being a record inside a component, its keys extend the path: a bad second count is reported
    // at setting/counts/1.
    void Reflect(Engine::FieldVisitor& v) {
        Engine::Field(v, "radius", radius);
        Engine::Field(v, "counts", counts);
    }
};

class ContentTestDataSO : public Engine::DataAsset {
public:
    int BaseHealth = 0;
    const Engine::Prefab* spawn = nullptr;
    const ContentTestDataSO* next = nullptr;
    float low = 0.f, high = 0.f;
    void Reflect(Engine::FieldVisitor& v) override {
        Engine::Field(v, "BaseHealth", BaseHealth);
        Engine::Field(v, "spawn", spawn);
        Engine::Field(v, "next", next);
        Engine::Field(v, "low", low);
        Engine::Field(v, "high", high);
    }
    // Compares two fields with each other, which a range on one field cannot do. Low 2 with high
    // 1.5 is reported at /fields/high; equal values pass.
    void CheckContent(const Engine::Catalogs& /*catalogs*/, std::vector<std::string>& problems) const override {
        Engine::CheckOrdered("low", low, "high", high, problems);
    }
};

// Reflects no fields; it serves as an existing asset of the wrong type.
class ContentTestOtherSO : public Engine::DataAsset {};

class ContentTestPartner : public Engine::Component {
public:
    int value = 0;
    void Reflect(Engine::FieldVisitor& v) override { Engine::Field(v, "value", value); }
};

// Records in Awake what its fields held, to show they were all set before it woke.
class ContentTestMover : public Engine::Component {
public:
    float speed = 0.f;
    bool loop = false;
    std::string label;
    Engine::Vector2 direction;
    Engine::Color tint;
    EContentTestMode mode = EContentTestMode::Idle;
    Engine::Transform* target = nullptr;
    ContentTestPartner* partner = nullptr;
    const ContentTestDataSO* data = nullptr;
    const Engine::Prefab* spawn = nullptr;
    std::vector<Engine::Vector2> waypoints;
    ContentTestSetting setting;
    int capacity = 0;
    float delay = 0.f;
    // Starts inside its own range, which excludes 0 for x and y.
    Engine::Vector2 size{1.f, 1.f};

    bool awoken = false;
    float speedAtAwake = -1.f;
    ContentTestPartner* partnerAtAwake = nullptr;
    // Stays -1 when there was no partner, which differs from a partner whose value is 0.
    int partnerValueAtAwake = -1;
    Engine::Transform* targetAtAwake = nullptr;

    void Reflect(Engine::FieldVisitor& v) override {
        Engine::Field(v, "speed", speed);
        Engine::Field(v, "loop", loop);
        Engine::Field(v, "label", label);
        Engine::Field(v, "direction", direction);
        Engine::Field(v, "tint", tint);
        Engine::Field(v, "mode", mode);
        Engine::Field(v, "target", target);
        Engine::Field(v, "partner", partner);
        Engine::Field(v, "data", data);
        Engine::Field(v, "spawn", spawn);
        Engine::Field(v, "waypoints", waypoints);
        Engine::Field(v, "setting", setting);
        // AtLeast and Between include their limits, while Above excludes its own and applies to x
        // and y separately, so a size of [2, 0] is refused.
        Engine::Field(v, "capacity", capacity, Engine::AtLeast(0));
        Engine::Field(v, "delay", delay, Engine::Between(0, 10));
        Engine::Field(v, "size", size, Engine::Above(0));
    }
    void Awake() override {
        awoken = true;
        speedAtAwake = speed;
        partnerAtAwake = partner;
        // Reads through the pointer, so it records whether the partner's own field was already
        // filled, not only whether the reference was set.
        partnerValueAtAwake = partner ? partner->value : -1;
        targetAtAwake = target;
    }
};
