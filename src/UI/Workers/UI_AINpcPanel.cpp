#include "UI/Workers/UI_AINpcPanel.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Storage/StoredSettings.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Managers/CurrencyManager.h"
#include "Managers/GameManager.h"
#include "UI/QuestReports.h"
#include "UI/Workers/WorkerUnlocks.h"

namespace {
void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* go = object.Get(); go && go->ActiveSelf() != shown) go->SetActive(shown);
}
}  // namespace

bool UI_AINpcPanel::IsUnlocked(const char* key) {
    // 1 is hired, as the desk and the village zone read it when they bring the worker back;
    // anything else stored there (2, -1) is read as not hired, with a warning, so the panel
    // never shows a worker who does not come.
    const Engine::StoredSettings* settings = Engine::StoredSettings::Current();
    return settings && settings->GetInt(key, 0, 0, 1) == 1;
}

void UI_AINpcPanel::Awake() {
    // Show calls this as well as the engine. A second pass would add every listener twice and
    // could take an off-screen place for the on-screen one.
    if (_wired) return;
    _wired = true;
    if (Engine::RectTransform* body = baseRectTransfrom.Get()) {
        const Engine::Vector2 at = body->AnchoredPosition();
        onScreenPosition = {at.x, at.y, 0.f};
    }
    if (Engine::Button* b = closeButton.Get()) b->onClick.AddListener([this] { Hide(); }, this);
    if (Engine::Button* b = unlockSaleButton.Get()) b->onClick.AddListener([this] { UnlockSale(); }, this);
    if (Engine::Button* b = unlockDeliverButton.Get()) b->onClick.AddListener([this] { UnlockDeliver(); }, this);
}

void UI_AINpcPanel::Refresh() {
    const int gold = CurrencyManager::Instance().Gold();
    // The balance just drawn, which Update compares with the live one to decide on the next
    // refresh.
    _shownGold = gold;
    const std::string price = std::to_string(Price);
    struct Worker {
        const char* key;
        const Engine::Ref<Engine::GameObject>& hired;
        const Engine::Ref<Engine::Text>& priceText;
        const Engine::Ref<Engine::Button>& button;
    };
    // With 200 gold and only the cashier hired, the delivery button is on and the sale button off;
    // at 199 both are off.
    for (const Worker& w : {Worker{UNLOCK_SALE, unlockSaleGo, unlockSaleSpirceTxt, unlockSaleButton},
                            Worker{UNLOCK_DELIVER, unlockDeliverGo, unlockDeliverSpirceTxt, unlockDeliverButton}}) {
        const bool hired = IsUnlocked(w.key);
        SetShown(w.hired, hired);
        if (Engine::Text* text = w.priceText.Get(); text && text->GetText() != price) text->SetText(price);
        // One of each: a worker already hired is not sold again.
        if (Engine::Button* button = w.button.Get()) button->SetInteractable(!hired && gold >= Price);
    }
}

void UI_AINpcPanel::Update() {
    // The balance moves while the panel is open (coins collected at the desk).
    if (CurrencyManager::Instance().Gold() != _shownGold) Refresh();
}

void UI_AINpcPanel::Show() {
    Refresh();
    if (!GameObject()->ActiveSelf()) GameObject()->SetActive(true);
    Awake();  // wired once, whether or not the panel has been shown before
    // Showing starts from below even when a hide was still under way, because SlideTo takes its
    // start from where the body is now.
    if (Engine::RectTransform* body = baseRectTransfrom.Get())
        body->SetAnchoredPosition({offScreenPosition.x, offScreenPosition.y});
    SlideTo(onScreenPosition, Engine::Ease::OutBack, false);
}

void UI_AINpcPanel::Hide() { SlideTo(offScreenPosition, Engine::Ease::InBack, true); }

void UI_AINpcPanel::SlideTo(Engine::Vector3 goal, Engine::Ease ease, bool hideAtEnd) {
    _slide.Kill();
    Engine::RectTransform* body = baseRectTransfrom.Get();
    if (!body) {
        // With no body to move there is no slide to wait for, so the panel goes off at once.
        if (hideAtEnd) GameObject()->SetActive(false);
        return;
    }
    // Starting from the present position lets a hide pressed in mid-slide carry on without a jump.
    const Engine::Vector2 from = body->AnchoredPosition(), to{goal.x, goal.y};
    // The tween ends with the body it moves, so the captured pointer never dangles.
    _slide = Engine::Tween::To([body, from, to](float t) { body->SetAnchoredPosition(from + (to - from) * t); }, 0.f,
                               1.f, SlideSeconds, body)
                 .SetEase(ease);
    if (hideAtEnd)
        _slide.OnComplete([panel = Engine::Ref<Engine::GameObject>(GameObject())] {
            // The panel may be gone when the slide completes, so it is held by reference and
            // tested here.
            if (Engine::GameObject* go = panel.Get()) go->SetActive(false);
        });
}

void UI_AINpcPanel::UnlockSale() { Unlock(UNLOCK_SALE, &WorkerUnlocks::RaiseUnlockSale); }
void UI_AINpcPanel::UnlockDeliver() { Unlock(UNLOCK_DELIVER, &WorkerUnlocks::RaiseDeliveryUnlock); }

void UI_AINpcPanel::Unlock(const char* key, void (*raise)()) {
    Engine::StoredSettings* settings = Engine::StoredSettings::Current();
    CurrencyManager& currency = CurrencyManager::Instance();
    if (!settings) {
        // Without the stored settings a worker could not be remembered: it is not sold.
        Engine::Log::Warning("UI_AINpcPanel: no stored settings; workers cannot be hired");
    } else if (!IsUnlocked(key) && currency.Gold() >= Price) {
        currency.RemoveCurrency(ECurrencyType::Gold, Price);
        raise();
        // Whoever answers stores the flag; the panel makes sure the worker paid for is kept.
        if (!IsUnlocked(key)) settings->SetInt(key, 1);
        if (GameManager* game = GameManager::InstanceIfAny()) {
            // A flag that did not reach the disk holds the gold back in the saves until it does.
            game->SpentOnStoredSettings(Price);
            game->SaveSoon();
        }
        QuestReports::Report(EQuestGoalType::HireWorkers, 1);
    }
    Refresh();
}

// onScreenPosition is left out because Awake takes it from where the body was placed.
void UI_AINpcPanel::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "baseRectTransfrom", baseRectTransfrom);
    Engine::Field(v, "closeButton", closeButton);
    Engine::Field(v, "unlockSaleGo", unlockSaleGo);
    Engine::Field(v, "unlockSaleSpirceTxt", unlockSaleSpirceTxt);
    Engine::Field(v, "unlockSaleButton", unlockSaleButton);
    Engine::Field(v, "unlockDeliverGo", unlockDeliverGo);
    Engine::Field(v, "unlockDeliverSpirceTxt", unlockDeliverSpirceTxt);
    Engine::Field(v, "unlockDeliverButton", unlockDeliverButton);
    Engine::Field(v, "offScreenPosition", offScreenPosition);
}
