/*
 * Fills a quest row and picks its button from two sources: the progress in the item it is handed,
 * and the save record for whether the reward was taken. Activate does both and remembers the quest
 * index, which a later tap passes on through OnRewardTaken. The row itself neither pays nor writes
 * to the record.
 */
#include "UI/Quests/UI_Panel_QuestInfoItem.h"

#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Managers/GameManager.h"
#include "UI/Quests/Shown.h"

using QuestPanels::SetShown;

namespace {
// Looks the quest up under the record's current stage, so the row must show a quest of that stage.
// With stage 3 current, index 2 counts as taken if the entry for 3 maps 2 to true. No game
// manager, no stage entry or no quest entry each mean not taken.
bool RewardTaken(int questIndex) {
    const GameManager* game = GameManager::InstanceIfAny();
    if (!game) return false;
    const SaveRecord& record = const_cast<GameManager*>(game)->SaveRecord();
    const auto stage = record.QuestClearStatuses.find(record.CurrentStageLevel);
    // Searched with find because operator[] would add empty entries to the save record.
    if (stage == record.QuestClearStatuses.end()) return false;
    const auto quest = stage->second.find(questIndex);
    return quest != stage->second.end() && quest->second;
}
}  // namespace

void UI_Panel_QuestInfoItem::Awake() {
    // Added here and not in Activate, which runs again whenever the row is refilled and would
    // stack up listeners.
    if (Engine::Button* button = _buttonClearActive.Get())
        button->onClick.AddListener([this] { OnClearButtonClick(); }, this);
}

void UI_Panel_QuestInfoItem::Activate(const UIQuestInfoItem& info) {
    if (Engine::Image* image = _questIconImage.Get()) image->SetSprite(info.QuestIconImage);
    if (Engine::Text* text = _questDescriptionText.Get()) text->SetText(info.QuestDescriptionText);
    if (Engine::Image* image = _reward1IconImage.Get()) image->SetSprite(info.Reward1IconImage);
    if (Engine::Text* text = _reward1CountText.Get()) text->SetText("x" + info.Reward1CountText);
    // A quest with one reward shows one: a lone "x" would read as a broken row.
    const bool second = !info.Reward2CountText.empty();
    SetShown(_reward2IconImage, second);
    SetShown(_reward2CountText, second);
    if (Engine::Image* image = _reward2IconImage.Get()) image->SetSprite(info.Reward2IconImage);
    if (Engine::Text* text = _reward2CountText.Get()) text->SetText(second ? "x" + info.Reward2CountText : "");
    if (Engine::Text* text = _questProgressText.Get()) text->SetText(info.QuestProgressText);
    _questIndex = info.QuestIndex;

    // Progress 3 of 5 shows the not-done button; 5 of 5 shows the active one until the record
    // marks the reward as taken, then the inactive one.
    if (!info.IsComplete())
        ShowButton(_buttonNotClear);
    else
        ShowButton(RewardTaken(_questIndex) ? _buttonClearInactive : _buttonClearActive);
}

void UI_Panel_QuestInfoItem::OnClearButtonClick() {
    // The buttons change before the event is raised, so a listener that refills the row through
    // Activate has the last word on them.
    SetShown(_buttonClearActive, false);
    SetShown(_buttonNotClear, false);
    SetShown(_buttonClearInactive, true);
    OnRewardTaken.Invoke(_questIndex);
}

// Shows the given button and hides the other two by comparing the objects referred to. If the
// template lacks the wanted button, the others are hidden all the same, because SetShown skips a
// null reference.
void UI_Panel_QuestInfoItem::ShowButton(const Engine::Ref<Engine::Button>& shown) {
    for (const auto* button : {&_buttonClearActive, &_buttonClearInactive, &_buttonNotClear})
        SetShown(*button, button->Get() == shown.Get());
}

void UI_Panel_QuestInfoItem::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "_questIconBackgroundImage", _questIconBackgroundImage);
    Engine::Field(v, "_questIconImage", _questIconImage);
    Engine::Field(v, "_reward1IconImage", _reward1IconImage);
    Engine::Field(v, "_reward2IconImage", _reward2IconImage);
    Engine::Field(v, "_questDescriptionText", _questDescriptionText);
    Engine::Field(v, "_reward1CountText", _reward1CountText);
    Engine::Field(v, "_reward2CountText", _reward2CountText);
    Engine::Field(v, "_questProgressText", _questProgressText);
    Engine::Field(v, "_buttonClearActive", _buttonClearActive);
    Engine::Field(v, "_buttonClearInactive", _buttonClearInactive);
    Engine::Field(v, "_buttonNotClear", _buttonNotClear);
}
