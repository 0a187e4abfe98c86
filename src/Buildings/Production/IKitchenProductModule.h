#pragma once
#include "Modules/DesignPatterns/Singletons/IInitializable.h"

// A kitchen's production: one material into one product over the lead time.
class IKitchenProductModule : public Modules::DesignPatterns::Singletons::IInitializable<> {
public:
    // One step; the kitchen runs it once a frame while it is open.
    virtual void Product() = 0;
    virtual bool IsProcessing() const = 0;
    virtual float ElapsedTime() const = 0;
    virtual float ProductLeadTime() const = 0;
};
