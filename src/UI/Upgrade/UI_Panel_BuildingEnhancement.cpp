/*
 * Draws one building's upgrade figures and passes button presses to its stats module, which
 * decides whether a level is bought. Open keeps a pointer to the stats with a weak token of their
 * life, and later uses go through Stats(), which gives null once the token has expired. Redraw
 * fills the labels and records the gold and red gems it drew; Update compares the live balances
 * with that record, so the labels are rebuilt on a change and not in every frame. Update also
 * closes the panel once the stats have gone.
 */
#include "UI/Upgrade/UI_Panel_BuildingEnhancement.h"

#include "Buildings/Stats/UpgradableBuildingStatsModule.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Managers/CurrencyManager.h"

namespace {

// Does nothing for a missing object or one whose own flag already matches, so repeated calls
// switch nothing.
void Show(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* go = object.Get(); go && go->ActiveSelf() != shown) go->SetActive(shown);
}

// Comparing first means a redraw sets only the labels whose text differs.
void Write(const Engine::Ref<Engine::Text>& label, const std::string& text) {
    if (Engine::Text* t = label.Get(); t && t->GetText() != text) t->SetText(text);
}

// An inline sprite tag for label text; the index comes from the stats module, so each building can
// choose its icons.
std::string Icon(int index) { return "<sprite=" + std::to_string(index) + ">"; }

using EUpgradeBlock = UpgradableBuildingStatsModule::EUpgradeBlock;

}  // namespace

void BuildingEnhancementSlot::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "icon", icon);
    Engine::Field(v, "titleText", titleText);
    Engine::Field(v, "levelText", levelText);
    Engine::Field(v, "valueText", valueText);
    Engine::Field(v, "upgradeButton", upgradeButton);
    Engine::Field(v, "upgradeButtonText", upgradeButtonText);
}

void UI_Panel_BuildingEnhancement::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "panel", panel);
    Engine::Field(v, "titleIcon", titleIcon);
    Engine::Field(v, "titleText", titleText);
    Engine::Field(v, "levelText", levelText);
    Engine::Field(v, "nextLevelText", nextLevelText);
    Engine::Field(v, "category1Text", category1Text);
    Engine::Field(v, "category2Text", category2Text);
    Engine::Field(v, "option1", option1);
    Engine::Field(v, "option2", option2);
    Engine::Field(v, "balanceText", balanceText);
    Engine::Field(v, "closeButton", closeButton);
}

// No scene manager and no panel in the scene both give null, so a caller needs one test.
UI_Panel_BuildingEnhancement* UI_Panel_BuildingEnhancement::Find() {
    Engine::SceneManager* scenes = Engine::SceneManager::CurrentOrNull();
    return scenes ? scenes->FindObjectOfType<UI_Panel_BuildingEnhancement>(true) : nullptr;
}

// Each listener is registered with this as its owner, the key by which OnDestroy takes it off
// again.
void UI_Panel_BuildingEnhancement::Awake() {
    Show(panel, false);
    if (Engine::Button* b = option1.upgradeButton.Get()) b->onClick.AddListener([this] { UpgradeOption1(); }, this);
    if (Engine::Button* b = option2.upgradeButton.Get()) b->onClick.AddListener([this] { UpgradeOption2(); }, this);
    if (Engine::Button* b = closeButton.Get()) b->onClick.AddListener([this] { Close(); }, this);
}

// The listeners capture this, so they must leave the buttons before the panel goes. A button may
// already have gone, hence the test.
void UI_Panel_BuildingEnhancement::OnDestroy() {
    for (const auto* b : {&option1.upgradeButton, &option2.upgradeButton, &closeButton})
        if (Engine::Button* button = b->Get()) button->onClick.RemoveListeners(this);
}

void UI_Panel_BuildingEnhancement::Open(UpgradableBuildingStatsModule& stats, std::string title, std::string icon) {
    _stats = &stats;
    // Pointer and token belong together: a new pointer with an old token would be judged by the
    // life of the wrong building.
    _statsAlive = stats.AliveToken();
    _title = std::move(title);
    _icon = std::move(icon);
    // DrawSlot reads the current and next values as plain fields, so they are brought up to date
    // before the redraw.
    stats.UpdateValue();
    Show(panel, true);
    Redraw();
}

void UI_Panel_BuildingEnhancement::Close() {
    Show(panel, false);
    _stats = nullptr;
    // An empty token counts as expired, so Stats() gives null from here until the next Open.
    _statsAlive.reset();
}

// Turns false as soon as the building goes, even before Update has hidden the panel. An inactive
// parent also makes it false.
bool UI_Panel_BuildingEnhancement::IsOpen() const {
    const Engine::GameObject* go = panel.Get();
    return go && go->ActiveInHierarchy() && Stats();
}

// Compares identity, not figures: two buildings at equal levels are still different.
bool UI_Panel_BuildingEnhancement::Shows(const UpgradableBuildingStatsModule& stats) const {
    return IsOpen() && Stats() == &stats;
}

UpgradableBuildingStatsModule* UI_Panel_BuildingEnhancement::Stats() const {
    // The stats live in their building: once it has gone (a stage left), so have they.
    return _statsAlive.expired() ? nullptr : _stats;
}

// False covers a closed panel, stats that have gone and a refusal by the module; only a purchase
// redraws.
bool UI_Panel_BuildingEnhancement::UpgradeOption1() {
    UpgradableBuildingStatsModule* stats = Stats();
    if (!stats || !stats->OnClickUpgradeButtonForBuildingOption1()) return false;
    Bought();
    return true;
}

bool UI_Panel_BuildingEnhancement::UpgradeOption2() {
    UpgradableBuildingStatsModule* stats = Stats();
    if (!stats || !stats->OnClickUpgradeButtonForBuildingOption2()) return false;
    Bought();
    return true;
}

// Redraw also records the balances as they now stand, so Update need not draw the same change
// again.
void UI_Panel_BuildingEnhancement::Bought() { Redraw(); }

void UI_Panel_BuildingEnhancement::Update() {
    const Engine::GameObject* go = panel.Get();
    if (!go || !go->ActiveSelf()) return;
    // The building can go while its panel is up; closing here keeps the old figures from staying
    // on screen.
    if (!Stats()) {
        Close();
        return;
    }
    const CurrencyManager& currency = CurrencyManager::Instance();
    if (currency.Gold() != _drawnGold || currency.RedGem() != _drawnRedGem) Redraw();
}

void UI_Panel_BuildingEnhancement::Redraw() {
    UpgradableBuildingStatsModule* stats = Stats();
    if (!stats) return;
    const CurrencyManager& currency = CurrencyManager::Instance();
    // Recorded once and used for the balance line below, so the text and the record Update
    // compares with cannot differ.
    _drawnGold = currency.Gold();
    _drawnRedGem = currency.RedGem();

    // The title and icon given to Open replace only the heading; the next-level line below uses
    // the module's own title.
    Write(titleText, _title.empty() ? stats->PanelTitle : _title);
    if (Engine::Image* image = titleIcon.Get()) image->SetSprite(_icon.empty() ? stats->Slot1Icon : _icon);
    const int level = stats->CurrentBuildingLevel();
    Write(levelText, "Lv " + std::to_string(level));
    // At level 3 of 5 the line names level 4 and what it waits for; at 5 there is no next level to
    // name.
    if (level >= stats->MaxBuildingLevel()) {
        Write(nextLevelText, stats->PanelTitle + " at its top level");
    } else {
        // The building's next level waits for a level of option 1, so this line uses the title of
        // option 1's row, Slot2Title.
        Write(nextLevelText, stats->PanelTitle + " Lv " + std::to_string(level + 1) + " at " +
                                 Icon(stats->Option1TextIconIndex) + " " + stats->Slot2Title + " Lv " +
                                 std::to_string(stats->RequiredBuildingOption1LevelToUpgradeBuildingLevel));
    }
    Write(category1Text, Icon(stats->Option1TextIconIndex) + " " + stats->Slot1Category1Title + " Lv " +
                             std::to_string(stats->CurrentBuildingOption1Level()));
    Write(category2Text, Icon(stats->Option2TextIconIndex) + " " + stats->Slot1Category2Title + " Lv " +
                             std::to_string(stats->CurrentBuildingOption2Level()));
    DrawSlot(option1, 1);
    DrawSlot(option2, 2);
    Write(balanceText, Icon(stats->RequiredGoldForUpgradeOption1IconIndex) + " " + std::to_string(_drawnGold) + "     " +
                           Icon(stats->RequiredRedGemForUpgradeOption2IconIndex) + " " + std::to_string(_drawnRedGem));
}

// Call only while Stats() is not null: it is dereferenced untested, and Redraw has checked it. A
// which of 1 means option 1, and any other value option 2.
void UI_Panel_BuildingEnhancement::DrawSlot(BuildingEnhancementSlot& slot, int which) {
    const UpgradableBuildingStatsModule& s = *Stats();
    const bool first = which == 1;
    const int level = first ? s.CurrentBuildingOption1Level() : s.CurrentBuildingOption2Level();
    const int top = first ? s.MaxBuildingOption1Level : s.MaxBuildingOption2Level;
    const float now = first ? s.CurrentBuildingOption1Value : s.CurrentBuildingOption2Value;
    const float next = first ? s.NextBuildingOption1Value : s.NextBuildingOption2Value;
    const auto format = [&](float v) { return first ? s.FormatOption1Value(v) : s.FormatOption2Value(v); };
    const EUpgradeBlock block = first ? s.Option1Block() : s.Option2Block();

    // Slot 1 of the module feeds the panel's heading, so the rows start at slot 2: option 1 takes
    // slot 2 and option 2 takes slot 3.
    if (Engine::Image* image = slot.icon.Get()) image->SetSprite(first ? s.Slot2Icon : s.Slot3Icon);
    Write(slot.titleText, first ? s.Slot2Title : s.Slot3Title);
    Write(slot.levelText, "Lv " + std::to_string(level) + "/" + std::to_string(top));
    // At the top level there is no next value, so the arrow and the second number are left out.
    Write(slot.valueText, block == EUpgradeBlock::MaxLevel ? format(now) : format(now) + "  \u2192  " + format(next));

    std::string caption;
    switch (block) {
        case EUpgradeBlock::MaxLevel:
            caption = MaxText;
            break;
        case EUpgradeBlock::BuildingLevel:
            caption = "Needs " + Icon(s.RequiredBuildingLevelToUpgradeOption2LevelIndex) + " Lv " +
                      std::to_string(s.RequiredBuildingLevelToUpgradeOption2Level);
            break;
        case EUpgradeBlock::None:
        // The price stays readable when the player cannot pay; only the button goes off.
        case EUpgradeBlock::NotEnoughCurrency:
            // Option 2's cost comes from a field with gold in its name, but it is drawn beside the
            // red gem icon.
            caption = first ? Icon(s.RequiredGoldForUpgradeOption1IconIndex) + " " +
                                  std::to_string(s.RequiredGoldToUpgradeBuildingOption1)
                            : Icon(s.RequiredRedGemForUpgradeOption2IconIndex) + " " +
                                  std::to_string(s.RequiredGoldToUpgradeBuildingOption2);
            break;
    }
    Write(slot.upgradeButtonText, caption);
    // None is the one state that can buy; a top level, a missing building level or too little
    // currency each turn the button off.
    if (Engine::Button* button = slot.upgradeButton.Get()) button->SetInteractable(block == EUpgradeBlock::None);
}
