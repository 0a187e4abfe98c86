#pragma once
// One-call bindings of input controls to a getter and a setter. Controls are duck-typed so
// any canvas element with the usual members fits:
//   text:        SetText(std::string)
//   input field: SetText(std::string), onValueChanged (an Engine::Event<std::string>)
//   slider:      SetValue(float),       onValueChanged (an Engine::Event<float>)
//   toggle:      SetIsOn(bool),         onValueChanged (an Engine::Event<bool>)
#include <functional>
#include <string>

namespace Modules::DesignPatterns::MVVMs {

template <class C>
concept TextControl = requires(C& c, std::string s) {
    c.SetText(s);
};

class UIDataBinder {
public:
    // Canvas text and world-space text alike: drawn once, the setter is not used.
    template <TextControl TText>
    static void BindText(TText& text, const std::function<std::string()>& getter,
                         const std::function<void(std::string)>& /*setter*/ = {}) {
        text.SetText(getter());
    }

    template <class TInput>
    requires TextControl<TInput> && requires(TInput& i) { i.onValueChanged; }
    static void BindInputField(TInput& field, const std::function<std::string()>& getter,
                               const std::function<void(std::string)>& setter = {}) {
        field.SetText(getter());
        if (setter) field.onValueChanged.Subscribe([setter](std::string value) { setter(std::move(value)); });
    }

    template <class TSlider>
    requires requires(TSlider& s) {
        s.SetValue(0.f);
        s.onValueChanged;
    }
    static void BindSlider(TSlider& slider, const std::function<float()>& getter,
                           const std::function<void(float)>& setter = {}) {
        slider.SetValue(getter());
        if (setter) slider.onValueChanged.Subscribe([setter](float value) { setter(value); });
    }

    template <class TToggle>
    requires requires(TToggle& t) {
        t.SetIsOn(true);
        t.onValueChanged;
    }
    static void BindToggle(TToggle& toggle, const std::function<bool()>& getter,
                           const std::function<void(bool)>& setter = {}) {
        toggle.SetIsOn(getter());
        if (setter) toggle.onValueChanged.Subscribe([setter](bool value) { setter(value); });
    }
};

}  // namespace Modules::DesignPatterns::MVVMs
