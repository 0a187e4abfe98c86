#pragma once
// Advertisement requests that designers attach to buttons: each record names a request and
// the buttons that send it when tapped, with the publisher's two flags.
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"

namespace Engine {
class Button;
}

struct Buttons {
    std::string ysNames;  // the request tag
    bool mask = false;
    bool showBanner = false;
    std::vector<Engine::Ref<Engine::Button>> button;

    void Reflect(Engine::FieldVisitor& v);
};

class ButtonOpenAD : public Engine::Component {
public:
    std::vector<Buttons> buttons;

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void OnDestroy() override;
};
