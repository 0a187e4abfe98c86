/*
 * Redraws the bag label from its view model. A full bag gives MAX and a full bar, an empty one
 * hides the object, and anything between gives the count and the matching share of the bar. Both
 * texts and the bar are optional.
 */
#include "UI/InventoryPanels/CurrentInventoryCountView.h"

#include <algorithm>
#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Reflect.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

namespace UI::InventoryPanels {

void CurrentInventoryCountView::UpdateUI() {
    if (!viewModel) return;
    // While whatever carries the label is hidden (the player between stages), leave it be.
    const Engine::Transform* parent = Transform()->Parent();
    if (parent && !parent->GameObject()->ActiveInHierarchy()) return;

    const int current = viewModel->CurrentInventorySize();
    const int max = viewModel->MaxInventorySize();
    // A maximum of 0 leaves the label as it is; otherwise 0 of 0 would pass the next test as full.
    if (max == 0) return;
    // Read once, before this method first turns the text red; read later, it could be the red
    // itself.
    if (_worldText && !_worldTextColor) _worldTextColor = _worldText->Color();
    if (current >= max) {
        if (_text) _text->SetText("<color=red>MAX</color>");
        if (_worldText) {
            _worldText->SetText("MAX");
            _worldText->SetColor(Engine::Color::Red());
        }
        if (_fill) _fill->SetFillAmount(1.f);
        SetShown(true);
        return;
    }
    if (current == 0) {
        SetShown(false);
        return;
    }
    const std::string count = std::to_string(current) + "/" + std::to_string(max);
    if (_text) _text->SetText(count);
    if (_worldText) {
        _worldText->SetText(count);
        _worldText->SetColor(*_worldTextColor);
    }
    // 3 of 10 fills 0.3; a count below 0 is held at an empty bar.
    if (_fill) _fill->SetFillAmount(std::max(0.f, static_cast<float>(current) / static_cast<float>(max)));
    SetShown(true);
}

void CurrentInventoryCountView::SetShown(bool shown) {
    // This switches the label's own object, while UpdateUI checks only the parent, so a redraw can
    // show a hidden label again.
    if (GameObject()->ActiveSelf() != shown) GameObject()->SetActive(shown);
}

void CurrentInventoryCountView::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "_text", _text);
    Engine::Field(v, "fill", _fill);
    Engine::Field(v, "worldText", _worldText);
}

}  // namespace UI::InventoryPanels

using UI::InventoryPanels::CurrentInventoryCountView;
