#pragma once
// What a kitchen's panel shows: materials waiting and how far the current product has come.
#include <string>

#include "Modules/DesignPatterns/MVVMs/BaseModel.h"

class KitchenModel : public Modules::DesignPatterns::MVVMs::BaseModel {
public:
    int RemainedMaterialCount() const { return _remainedMaterialCount; }
    float ElapsedTime() const { return _elapsedTime; }
    float ProductLeadTime() const { return _productLeadTime; }

    // Set every frame while a can cooks: the names are made once, not per call.
    void SetValues(int remainedMaterialCount, float elapsedTime, float productLeadTime) {
        static const std::string remained = "RemainedMaterialCount", elapsed = "ElapsedTime",
                                 leadTime = "ProductLeadTime";
        SetField(_remainedMaterialCount, remainedMaterialCount, remained);
        SetField(_elapsedTime, elapsedTime, elapsed);
        SetField(_productLeadTime, productLeadTime, leadTime);
    }

private:
    int _remainedMaterialCount = 0;
    float _elapsedTime = 0.f;
    float _productLeadTime = 0.f;
};
