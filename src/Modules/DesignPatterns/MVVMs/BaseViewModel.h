#pragma once
// A view model wraps one model, exposes its values read-only and re-announces its changes.
#include <string>

#include "Modules/DesignPatterns/MVVMs/BaseModel.h"

namespace Modules::DesignPatterns::MVVMs {

class BaseViewModel : public BaseModel {
protected:
    void Log(const std::string& message) const;
};

}  // namespace Modules::DesignPatterns::MVVMs
