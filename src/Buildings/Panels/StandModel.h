#pragma once
// What a stand's panel shows: the cans on its shelf.
#include "Modules/DesignPatterns/MVVMs/BaseModel.h"

class StandModel : public Modules::DesignPatterns::MVVMs::BaseModel {
public:
    int RemainedProductCount() const { return _remainedProductCount; }
    void SetRemainedProductCount(int value) { SetField(_remainedProductCount, value, "RemainedProductCount"); }
    void SetValues(int remainedProductCount) { SetRemainedProductCount(remainedProductCount); }

private:
    int _remainedProductCount = 0;
};
