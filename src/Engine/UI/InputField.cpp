/*
 * Holds the text of an editable field and routes typing to whichever field has focus. Typing and
 * deleting go through SetText, which cuts the text to the limit, refreshes the label and
 * placeholder, and then raises the change event. Focus lives in the world's state rather than in
 * the fields, so at most one field per world has it.
 */
#include "Engine/UI/InputField.h"

#include "Engine/Core/Reflect.h"
#include "Engine/Core/World.h"
#include "Engine/UI/Text.h"

namespace Engine {

namespace {
struct FocusedField {
    Ref<InputField> field;
};
Ref<InputField>& FocusedSlot() { return World::Current().State<FocusedField>().field; }
// UTF-8 bytes of the form 10xxxxxx continue a character; other bytes start one.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

InputField* InputField::Focused() { return FocusedSlot().Get(); }

void InputField::Focus() {
    if (!IsInteractable()) return;
    InputField* previous = Focused();
    if (previous == this) return;
    // The old field must end its edit while it still holds the slot: EndEdit does nothing for an
    // unfocused field, so its onEndEdit would be lost.
    if (previous) previous->EndEdit();
    FocusedSlot() = this;
}

std::string InputField::Limited(std::string value) const {
    if (_characterLimit <= 0) return value;
    int count = 0;
    for (size_t i = 0; i < value.size(); ++i) {
        // Cuts only where a character starts. With limit 2, "aéb" (4 bytes) is cut at byte 3 and
        // leaves "aé" whole.
        if (IsContinuation(value[i])) continue;
        if (++count > _characterLimit) {
            value.resize(i);
            break;
        }
    }
    return value;
}

void InputField::SetText(std::string value) {
    std::string before = _text;
    SetTextWithoutNotify(std::move(value));
    // Compared after the cut, so typing into a full field raises no event.
    if (_text != before) onValueChanged.Invoke(_text);
}

void InputField::SetTextWithoutNotify(std::string value) {
    _text = Limited(std::move(value));
    ShowText();
}

void InputField::InsertText(std::string_view utf8) {
    if (!IsFocused() || utf8.empty()) return;
    SetText(_text + std::string(utf8));
}

void InputField::Backspace() {
    if (!IsFocused() || _text.empty()) return;
    std::string shorter = _text;
    // Steps back to the start of the last character: for "aé" end goes from 2 to 1, and "a" is
    // left.
    size_t end = shorter.size() - 1;
    while (end > 0 && IsContinuation(shorter[end])) --end;
    shorter.resize(end);
    SetText(std::move(shorter));
}

void InputField::EndEdit() {
    if (!IsFocused()) return;
    // Focus is cleared first, so a listener already sees the field unfocused.
    FocusedSlot() = nullptr;
    onEndEdit.Invoke(_text);
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    if (IsFocused()) EndEdit();
}

void InputField::ShowText() {
    if (_textComponent) {
        _textComponent->SetRichText(false);  // typed '<' stays a '<'
        _textComponent->SetText(_text);
    }
    if (_placeholder) _placeholder->SetEnabled(_text.empty());
}

void InputField::Reflect(FieldVisitor& v) {
    Selectable::Reflect(v);
    Field(v, "text", _text);
    Field(v, "characterLimit", _characterLimit);
    Field(v, "textComponent", _textComponent);
    Field(v, "placeholder", _placeholder);
}

}  // namespace Engine
