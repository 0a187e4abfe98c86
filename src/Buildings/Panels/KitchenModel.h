#pragma once
// What a kitchen's panel shows: materials waiting and how far the current product has come.
#include "Modules/DesignPatterns/MVVMs/BaseModel.h"

class KitchenModel : public Modules::DesignPatterns::MVVMs::BaseModel {
public:
    int RemainedMaterialCount() const { return _remainedMaterialCount; }
    float ElapsedTime() const { return _elapsedTime; }
    float ProductLeadTime() const { return _productLeadTime; }

    // Set every frame while a can cooks.
    void SetValues(int remainedMaterialCount, float elapsedTime, float productLeadTime) {
        SetField(_remainedMaterialCount, remainedMaterialCount, "RemainedMaterialCount");
        SetField(_elapsedTime, elapsedTime, "ElapsedTime");
        SetField(_productLeadTime, productLeadTime, "ProductLeadTime");
    }

private:
    int _remainedMaterialCount = 0;
    float _elapsedTime = 0.f;
    float _productLeadTime = 0.f;
};
