#pragma once
// The introductory panel of a first run: pages of text, one per tap; the save record keeps
// which of the first three pages were shown; a tap after the last page raises the exit event.
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

class UI_Panel_Tutorial_Initial : public Engine::Component {
public:
    Engine::Event<> OnClickExitButton;

    // Set in the template.
    std::vector<std::string> _scripts;
    Engine::Ref<Engine::Text> _text;
    Engine::Ref<Engine::Button> _button;

    void RegisterReference();
    void Initialize();
    // The panel's button.
    void OnClick();

    int CurrentScriptIndex() const { return _currentScriptIndex; }
    bool IsEnded() const { return _isEnded; }

    void CheckContentNames(const Engine::Catalogs& catalogs, std::vector<std::string>& problems) const override;
    void Reflect(Engine::FieldVisitor& v) override;

private:
    void ShowPage();

    int _currentScriptIndex = 0;
    bool _isEnded = false;
};
