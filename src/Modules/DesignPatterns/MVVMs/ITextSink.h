#pragma once
#include <string>

namespace Modules::DesignPatterns::MVVMs {

// Whatever shows a line of (rich) text: a canvas label, a world-space label.
class ITextSink {
public:
    virtual ~ITextSink() = default;
    virtual void SetText(std::string text) = 0;
};

}  // namespace Modules::DesignPatterns::MVVMs
