/*
 * Holds one pending reward between two calls: Activate stores it and dresses the panel for its
 * currency, and a tap runs OnClickPanel, which pays what was stored, closes the panel and reports
 * the payment. The look of a currency comes from one small table, whose index picks the matching
 * entries of the template's lists. RegisterReference has to run before a tap can do anything.
 */
#include "UI/Quests/UI_Panel_QuestClear.h"

#include <optional>

#include "Engine/Core/Transform.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Managers/CurrencyManager.h"
#include "UI/Quests/Shown.h"

namespace {
struct CurrencyLook {
    size_t index;      // into the icon, colour and background lists
    float iconScale;   // the icon at its native size, scaled
    int inlineSprite;  // the icon sheet's entry in the count text
};
// Gives the look of the three currencies a quest can pay. The index must match the order of the
// template's lists: diamonds 0, red gems 1, gold 2. For any other type there is no look, and
// Activate leaves the pictures and the count text alone.
std::optional<CurrencyLook> LookOf(ECurrencyType type) {
    switch (type) {
        case ECurrencyType::Diamond:
            return CurrencyLook{0, 0.4f, 2};
        case ECurrencyType::RedGem:
            return CurrencyLook{1, 0.4f, 4};
        case ECurrencyType::Gold:
            return CurrencyLook{2, 2.f, 0};
        default:
            return std::nullopt;
    }
}
}  // namespace

void UI_Panel_QuestClear::RegisterReference() {
    if (Engine::Button* button = _button.Get()) {
        // Dropping this panel's own listener first makes a repeated call harmless; two listeners
        // would pay the reward twice on one tap.
        button->onClick.RemoveListeners(this);
        button->onClick.AddListener([this] { OnClickPanel(); }, this);
    }
}

void UI_Panel_QuestClear::Activate(ECurrencyType listDataListRewardType, int listDataListRewardCount) {
    _listDataListRewardType = listDataListRewardType;
    _listDataListRewardCount = listDataListRewardCount;
    if (Engine::Text* text = _rewardTypeText.Get()) text->SetText(Engine::EnumToString(listDataListRewardType));
    if (const auto look = LookOf(listDataListRewardType)) {
        if (Engine::Image* icon = _iconImage.Get()) {
            // A template list shorter than the index leaves that part as it is instead of reading
            // past the end.
            if (look->index < _iconSprites.size()) icon->SetSprite(_iconSprites[look->index]);
            icon->SetNativeSize();
            icon->Transform()->SetLocalScale({look->iconScale, look->iconScale, look->iconScale});
            if (auto* rect = icon->GetComponent<Engine::RectTransform>()) rect->SetAnchoredPosition({0.f, 40.f});
        }
        if (Engine::Image* background = _iconBackgroundImage.Get(); background && look->index < _colors.size())
            background->SetColor(_colors[look->index]);
        if (Engine::Image* background = _backgroundImage.Get(); background && look->index < _backgroundSprites.size())
            background->SetSprite(_backgroundSprites[look->index]);
        // The count text carries its icon inline: 30 diamonds become "<sprite=2> 30", 500 gold
        // "<sprite=0> 500".
        if (Engine::Text* text = _rewardCountText.Get())
            text->SetText("<sprite=" + std::to_string(look->inlineSprite) + "> " +
                          std::to_string(listDataListRewardCount));
    }
    QuestPanels::SetShown(GameObject(), true);
}

void UI_Panel_QuestClear::OnClickPanel() {
    // Copied because a listener of OnRewardPaid may call Activate, which overwrites the fields;
    // the event still reports what was paid.
    const ECurrencyType type = _listDataListRewardType;
    const int count = _listDataListRewardCount;
    CurrencyManager::Instance().AddReward(type, count);
    // Hidden before the event is raised, so that a listener which activates the next reward leaves
    // the panel open rather than having it closed again.
    QuestPanels::SetShown(GameObject(), false);
    OnRewardPaid.Invoke(type, count);
}

void UI_Panel_QuestClear::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "_colors", _colors);
    Engine::Field(v, "_backgroundSprites", _backgroundSprites);
    Engine::Field(v, "_iconSprites", _iconSprites);
    Engine::Field(v, "_iconImage", _iconImage);
    Engine::Field(v, "_iconBackgroundImage", _iconBackgroundImage);
    Engine::Field(v, "_backgroundImage", _backgroundImage);
    Engine::Field(v, "_rewardTypeText", _rewardTypeText);
    Engine::Field(v, "_rewardCountText", _rewardCountText);
    Engine::Field(v, "_button", _button);
    Engine::Field(v, "_listDataListRewardType", _listDataListRewardType);
    Engine::Field(v, "_listDataListRewardCount", _listDataListRewardCount, Engine::AtLeast(0));
}
