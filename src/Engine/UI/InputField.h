#pragma once
// A one-line text field. A tap focuses it; while focused, the window's text input goes to it
// (InputField::Focused()->InsertText(...), Backspace(), EndEdit()). Its label shows the text
// as typed (markup is not interpreted), the placeholder shows while the text is empty.
#include <string>

#include "Engine/Core/Object.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/UIEvent.h"

namespace Engine {

class Text;
class Graphic;

class InputField : public Selectable {
public:
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    const std::string& GetText() const { return _text; }
    // Raises onValueChanged when the text changes (cut to characterLimit first).
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    int CharacterLimit() const { return _characterLimit; }
    void SetCharacterLimit(int limit) { _characterLimit = limit; }
    Engine::Text* TextComponent() const { return _textComponent; }
    void SetTextComponent(Engine::Text* t) {
        _textComponent = t;
        ShowText();
    }
    void SetPlaceholder(Graphic* g) {
        _placeholder = g;
        ShowText();
    }

    bool IsFocused() const { return Focused() == this; }
    static InputField* Focused();
    void Focus();
    // Typed text (UTF-8); ignored when the field is not focused or full.
    void InsertText(std::string_view utf8);
    // Removes the last character (a whole UTF-8 sequence).
    void Backspace();
    // Drops focus and raises onEndEdit.
    void EndEdit();

    void OnClick() override { Focus(); }
    void Awake() override { ShowText(); }
    void OnDisable() override;
    void Reflect(FieldVisitor& v) override;

private:
    void ShowText();
    std::string Limited(std::string value) const;

    std::string _text;
    int _characterLimit = 0;  // 0: no limit; counted in characters, not bytes
    Engine::Text* _textComponent = nullptr;
    Graphic* _placeholder = nullptr;
};

}  // namespace Engine
