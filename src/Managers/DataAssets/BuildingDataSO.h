/*
 * Declares the tuning assets for buildings: a shared base lists its fields with their lower
 * bounds, and a kind with fields of its own extends that list.
 */
#pragma once
#include "Buildings/EBuildingType.h"
#include "Engine/Core/Reflect.h"

// Tuning shared by every building kind.
class BuildingDataSO : public Engine::DataAsset {
public:
    EBuildingType BuildingType = EBuildingType::KitchenA;
    float BaseProductLeadTime = 0.f;
    int BaseInventorySize = 0;

    void Reflect(Engine::FieldVisitor& v) override {
        Engine::Field(v, "BuildingType", BuildingType);
        Engine::Field(v, "BaseProductLeadTime", BaseProductLeadTime, Engine::AtLeast(0));
        Engine::Field(v, "BaseInventorySize", BaseInventorySize, Engine::AtLeast(0));
    }

protected:
    // Protected, so the bare base cannot be created on its own, only as part of a kind.
    BuildingDataSO() = default;
};

class KitchenDataSO : public BuildingDataSO {
public:
    int BaseProductInventorySize = 0;
    void Reflect(Engine::FieldVisitor& v) override {
        // Without this call the shared building fields would not be visited for kitchens.
        BuildingDataSO::Reflect(v);
        Engine::Field(v, "BaseProductInventorySize", BaseProductInventorySize, Engine::AtLeast(0));
    }
};

class StandDataSO : public BuildingDataSO {
public:
};

class ManagementDeskDataSO : public BuildingDataSO {
public:
};
