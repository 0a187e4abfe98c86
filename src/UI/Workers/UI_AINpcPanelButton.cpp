/*
 * Opens the worker panel on a tap and shows a badge while a hire is possible. Update watches only
 * the balance and leaves the flags to RefreshBadge, so a frame without a change costs one
 * comparison.
 */
#include "UI/Workers/UI_AINpcPanelButton.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Button.h"
#include "Managers/CurrencyManager.h"
#include "UI/Workers/UI_AINpcPanel.h"

void UI_AINpcPanelButton::Awake() {
    if (auto* button = GetComponent<Engine::Button>())
        button->onClick.AddListener(
            [this] {
                if (UI_AINpcPanel* p = panel.Get()) p->Show();
            },
            this);
}

void UI_AINpcPanelButton::Update() {
    const int gold = CurrencyManager::Instance().Gold();
    // Hiring happens only through the panel, which changes the balance: the flags are read
    // again only when the balance moves.
    if (gold != _seenGold) RefreshBadge(gold);
}

void UI_AINpcPanelButton::RefreshBadge(int gold) {
    _seenGold = gold;
    // Each flag adds 0 or 1. With one worker hired the badge shows at 200 gold and not at 199;
    // with two hired it stays off at any balance.
    const int hired = UI_AINpcPanel::IsUnlocked(UI_AINpcPanel::UNLOCK_SALE) +
                      UI_AINpcPanel::IsUnlocked(UI_AINpcPanel::UNLOCK_DELIVER);
    if (Engine::GameObject* b = badge.Get()) {
        const bool shown = hired < 2 && gold >= UI_AINpcPanel::Price;
        if (b->ActiveSelf() != shown) b->SetActive(shown);
    }
}

void UI_AINpcPanelButton::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "panel", panel);
    Engine::Field(v, "badge", badge);
}
