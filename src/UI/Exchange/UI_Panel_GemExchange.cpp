/*
 * Trades diamonds for red gems one at a time and shows both balances, which CurrencyManager holds.
 * Awake hides the panel and wires the buttons; Open shows it and draws. While it is open, Update
 * compares the balances with the last drawn ones and redraws only on a difference.
 */
#include "UI/Exchange/UI_Panel_GemExchange.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Managers/CurrencyManager.h"

namespace {
// Fills "{0}" and "{1}" of a content text.
std::string Format(std::string text, int first, int second = 0) {
    // The 3 is the length of a mark. The search resumes where the number went in, and digits
    // cannot form a mark, so the loop ends. With first = 3, "1 <sprite=2> = {0} <sprite=4>"
    // becomes "1 <sprite=2> = 3 <sprite=4>".
    for (const auto& [mark, value] : {std::pair{"{0}", first}, std::pair{"{1}", second}})
        for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at))
            text.replace(at, 3, std::to_string(value));
    return text;
}
}  // namespace

void UI_Panel_GemExchange::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "panel", panel);
    Engine::Field(v, "tradeButton", tradeButton);
    Engine::Field(v, "closeButton", closeButton);
    Engine::Field(v, "rateText", rateText);
    Engine::Field(v, "balanceText", balanceText);
    Engine::Field(v, "redGemsPerDiamond", redGemsPerDiamond, Engine::Between(1, 1000));
    Engine::Field(v, "rateFormat", rateFormat);
    Engine::Field(v, "balanceFormat", balanceFormat);
}

UI_Panel_GemExchange* UI_Panel_GemExchange::Find() {
    Engine::SceneManager* scenes = Engine::SceneManager::CurrentOrNull();
    return scenes ? scenes->FindObjectOfType<UI_Panel_GemExchange>(true) : nullptr;
}

void UI_Panel_GemExchange::Awake() {
    if (Engine::GameObject* go = panel.Get()) go->SetActive(false);
    if (Engine::Button* b = tradeButton.Get()) b->onClick.AddListener([this] { Trade(); }, this);
    if (Engine::Button* b = closeButton.Get()) b->onClick.AddListener([this] { Close(); }, this);
}

void UI_Panel_GemExchange::OnDestroy() {
    for (const auto* b : {&tradeButton, &closeButton})
        if (Engine::Button* button = b->Get()) button->onClick.RemoveListeners(this);
}

void UI_Panel_GemExchange::Open() {
    if (Engine::GameObject* go = panel.Get()) go->SetActive(true);
    Redraw();
}

void UI_Panel_GemExchange::Close() {
    if (Engine::GameObject* go = panel.Get()) go->SetActive(false);
}

bool UI_Panel_GemExchange::IsOpen() const {
    const Engine::GameObject* go = panel.Get();
    return go && go->ActiveInHierarchy();
}

bool UI_Panel_GemExchange::Trade() {
    CurrencyManager& currency = CurrencyManager::Instance();
    // Tested before either balance is touched, so a refused trade changes nothing. At a rate of 3,
    // 2 diamonds and 5 red gems become 1 and 8.
    if (currency.Diamond() < 1) return false;
    currency.RemoveCurrency(ECurrencyType::Diamond, 1);
    currency.AddCurrency(ECurrencyType::RedGem, redGemsPerDiamond);
    Redraw();
    return true;
}

void UI_Panel_GemExchange::Update() {
    if (!IsOpen()) return;
    const CurrencyManager& currency = CurrencyManager::Instance();
    // Catches balances changed elsewhere while the panel is open; changes made while it is closed
    // are picked up by the redraw in Open.
    if (currency.Diamond() != _drawnDiamond || currency.RedGem() != _drawnRedGem) Redraw();
}

void UI_Panel_GemExchange::Redraw() {
    const CurrencyManager& currency = CurrencyManager::Instance();
    // Remembered on every drawing, or Update would redraw each frame after a change.
    _drawnDiamond = currency.Diamond();
    _drawnRedGem = currency.RedGem();
    if (Engine::Text* t = rateText.Get()) t->SetText(Format(rateFormat, redGemsPerDiamond));
    if (Engine::Text* t = balanceText.Get()) t->SetText(Format(balanceFormat, _drawnDiamond, _drawnRedGem));
    // Same threshold as in Trade, so the button is off exactly when a trade would be refused.
    if (Engine::Button* b = tradeButton.Get()) b->SetInteractable(_drawnDiamond >= 1);
}
