/*
 * Turns the records filled in through Reflect into tap listeners that send each record's request
 * through OpenAD. Listeners are registered with this component as owner, which is how OnDestroy
 * finds them again.
 */
#include "Ads/ButtonOpenAD.h"

#include "Ads/OpenAD.h"
#include "Engine/UI/Button.h"

void Buttons::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "ysNames", ysNames);
    Engine::Field(v, "mask", mask);
    Engine::Field(v, "showBanner", showBanner);
    Engine::Field(v, "button", button);
}

void ButtonOpenAD::Reflect(Engine::FieldVisitor& v) { Engine::Field(v, "buttons", buttons); }

void ButtonOpenAD::Awake() {
    for (const Buttons& record : buttons)
        for (const auto& handle : record.button)
            if (Engine::Button* button = handle.Get())
                button->onClick.AddListener(
                    [tag = record.ysNames, mask = record.mask, banner = record.showBanner] {
                        // Uses the closure's own copies of the record's values, so a tap does not
                        // depend on the buttons vector staying in place.
                        OpenAD::Instance().YSAD(tag, mask, banner);
                    },
                    this);
}

void ButtonOpenAD::OnDestroy() {
    for (const Buttons& record : buttons)
        for (const auto& handle : record.button)
            if (Engine::Button* button = handle.Get()) button->onClick.RemoveListeners(this);
}
