/*
 * Holds two pairs of minimum and maximum set in content, one for drop distance and one for guest
 * spawn time. Each pair is checked twice: Reflect bounds every value on its own, then CheckContent
 * compares the two and adds to problems when they are out of order.
 */
#pragma once
#include "Engine/Core/Reflect.h"

// The ring around a kill in which the dropped material lands.
class HuntingZoneDataSO : public Engine::DataAsset {
public:
    float ItemDropMinimumRange = 0.f;
    float ItemDropMaximumRange = 0.f;

    void Reflect(Engine::FieldVisitor& v) override {
        Engine::Field(v, "ItemDropMinimumRange", ItemDropMinimumRange, Engine::AtLeast(0));
        // AtLeast(0) accepts 0 itself and sees this field alone: a minimum of 5 with a maximum of
        // 2 passes here, and CheckContent has to catch it.
        Engine::Field(v, "ItemDropMaximumRange", ItemDropMaximumRange, Engine::AtLeast(0));
    }
    void CheckContent(const Engine::Catalogs& /*catalogs*/, std::vector<std::string>& problems) const override {
        Engine::CheckOrdered("ItemDropMinimumRange", ItemDropMinimumRange, "ItemDropMaximumRange", ItemDropMaximumRange,
                             problems);
    }
};

class GuestSpawnZoneDataSo : public Engine::DataAsset {
public:
    float guestSpawnMinimumTime = 0.f;
    float guestSpawnMaximumTime = 0.f;

    void Reflect(Engine::FieldVisitor& v) override {
        Engine::Field(v, "guestSpawnMinimumTime", guestSpawnMinimumTime, Engine::AtLeast(0));
        Engine::Field(v, "guestSpawnMaximumTime", guestSpawnMaximumTime, Engine::AtLeast(0));
    }
    void CheckContent(const Engine::Catalogs& /*catalogs*/, std::vector<std::string>& problems) const override {
        Engine::CheckOrdered("guestSpawnMinimumTime", guestSpawnMinimumTime, "guestSpawnMaximumTime",
                             guestSpawnMaximumTime, problems);
    }
};
