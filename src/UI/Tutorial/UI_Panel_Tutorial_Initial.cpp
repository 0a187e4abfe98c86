/*
 * Pages through _scripts. Initialize shows the first page, each tap on the button reaches OnClick
 * and shows the next, and once _isEnded is set a tap raises OnClickExitButton instead.
 * RegisterReference connects the button and must run before taps count.
 */
#include "UI/Tutorial/UI_Panel_Tutorial_Initial.h"

#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "Managers/GameManager.h"

void UI_Panel_Tutorial_Initial::RegisterReference() {
    if (Engine::Button* button = _button.Get()) {
        // Removing this panel's listener first keeps a repeated call from making one tap turn two
        // pages.
        button->onClick.RemoveListeners(this);
        button->onClick.AddListener([this] { OnClick(); }, this);
    }
}

void UI_Panel_Tutorial_Initial::Initialize() {
    _isEnded = false;
    _currentScriptIndex = 0;
    ShowPage();
}

void UI_Panel_Tutorial_Initial::ShowPage() {
    const int pages = static_cast<int>(_scripts.size());
    if (_currentScriptIndex >= pages) {
        _isEnded = true;  // no pages: the next tap leaves
        return;
    }
    if (Engine::Text* text = _text.Get()) text->SetText(_scripts[static_cast<size_t>(_currentScriptIndex)]);
    if (GameManager* game = GameManager::InstanceIfAny()) {
        SaveRecord& record = game->SaveRecord();
        // The flag is set when the page appears, not when it is tapped away, so a last page that
        // was shown but never dismissed still counts as read.
        if (!record.first_tutorial_tap && _currentScriptIndex == 0)
            record.first_tutorial_tap = true;
        else if (!record.second_tutorial_tap && _currentScriptIndex == 1)
            record.second_tutorial_tap = true;
        else if (!record.third_tutorial_tap && _currentScriptIndex == 2)
            record.third_tutorial_tap = true;
    }
    ++_currentScriptIndex;
    // With three pages, the first shows at once, two taps bring the others and set this, and the
    // third tap leaves.
    if (_currentScriptIndex == pages) _isEnded = true;
}

void UI_Panel_Tutorial_Initial::OnClick() {
    if (!_isEnded)
        ShowPage();
    else
        OnClickExitButton.Invoke();
}

void UI_Panel_Tutorial_Initial::CheckContentNames(const Engine::Catalogs&, std::vector<std::string>& problems) const {
    if (_scripts.empty()) problems.push_back("_scripts: expected at least one page, got none");
}

void UI_Panel_Tutorial_Initial::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "_scripts", _scripts);
    Engine::Field(v, "_text", _text);
    Engine::Field(v, "_button", _button);
}
