/*
 * Redraws six count labels from the view model and, with packing on, closes the gaps between the
 * shown ones. Showing and hiding must come first, because packing goes by which labels are active.
 * The places the labels had at the first packing are kept and reused as slots from then on.
 */
#include "UI/InventoryPanels/InventoryView.h"

#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Reflect.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

namespace UI::InventoryPanels {

namespace {
// A label shows "<sprite=N> count" while the count is above 0 and hides otherwise; a hidden
// label keeps its last text.
void ShowCount(Engine::Text* label, const char* spriteTag, int count) {
    if (!label) return;
    Engine::GameObject* go = label->GameObject();
    if (count != 0) {
        if (!go->ActiveSelf()) go->SetActive(true);
        label->SetText(std::string(spriteTag) + " " + std::to_string(count));
    } else if (go->ActiveSelf()) {
        go->SetActive(false);
    }
}
}  // namespace

void InventoryView::UpdateUI() {
    if (!viewModel) return;
    ShowCount(TomatoText.Get(), "<sprite=6>", viewModel->TomatoCount());
    ShowCount(CucumberText.Get(), "<sprite=109>", viewModel->CucumberCount());
    ShowCount(BeanText.Get(), "<sprite=98>", viewModel->BeanCount());
    ShowCount(TomatoCanText.Get(), "<sprite=104>", viewModel->TomatoCanCount());
    ShowCount(CucumberCanText.Get(), "<sprite=31>", viewModel->CucumberCanCount());
    ShowCount(BeanCanText.Get(), "<sprite=75>", viewModel->BeanCanCount());
    // The stew can is counted by the bag but has no label.
    if (_packShownLabels) PackShownLabels();
}

void InventoryView::PackShownLabels() {
    // This order is the order of the goods along the row, and the index also ties each label to
    // its slot, so both loops below depend on it.
    const std::array<Engine::Text*, 6> labels{TomatoText.Get(),    CucumberText.Get(),    BeanText.Get(),
                                              TomatoCanText.Get(), CucumberCanText.Get(), BeanCanText.Get()};
    std::array<Engine::RectTransform*, 6> rects{};
    for (size_t i = 0; i < labels.size(); ++i)
        rects[i] = labels[i] ? labels[i]->GetComponent<Engine::RectTransform>() : nullptr;
    // Read once, before any label is moved; read again later, the places would be the packed ones
    // and the layout would be lost.
    if (!_slots) {
        _slots.emplace();
        for (size_t i = 0; i < rects.size(); ++i)
            (*_slots)[i] = rects[i] ? rects[i]->AnchoredPosition() : Engine::Vector2{};
    }
    // With only cucumber (index 1) and bean can (index 5) shown, they take slots 0 and 1. It
    // advances only for a shown label, so it never passes i and stays within the six slots.
    size_t next = 0;
    for (size_t i = 0; i < rects.size(); ++i) {
        // The label's own switch counts, not its parents', so the row is packed correctly even
        // while the panel around it is hidden.
        if (!rects[i] || !rects[i]->GameObject()->ActiveSelf()) continue;
        rects[i]->SetAnchoredPosition((*_slots)[next++]);
    }
}

void InventoryView::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "TomatoText", TomatoText);
    Engine::Field(v, "CucumberText", CucumberText);
    Engine::Field(v, "BeanText", BeanText);
    Engine::Field(v, "TomatoCanText", TomatoCanText);
    Engine::Field(v, "CucumberCanText", CucumberCanText);
    Engine::Field(v, "BeanCanText", BeanCanText);
    Engine::Field(v, "packShownLabels", _packShownLabels);
}

}  // namespace UI::InventoryPanels

using UI::InventoryPanels::InventoryView;
