#pragma once
// Sets one bool parameter of the animator on its object at Start, so a scene can show a
// state other than the controller's default (a monster that keeps running on the spot).
#include <string>

#include "Engine/Core/Component.h"

namespace App {

class ShowcaseAnimatorBool : public Engine::Component {
public:
    void Start() override;
    void Reflect(Engine::FieldVisitor& v) override;

private:
    std::string _parameter = "Run";
    bool _value = true;
};

}  // namespace App
