/*
 * Holds a copy of the current step's sentences and an index into it. PlaySentence replaces both
 * and opens the bubble, the button's NextTalk moves the index on, and running past the end closes
 * it.
 */
#include "UI/Tutorial/UI_Tutorial.h"

#include "Engine/Core/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "UI/MusicManager.h"

namespace {
constexpr int kSpeechSound = 34;
}

void UI_Tutorial::Awake() { FindNextButton(); }

void UI_Tutorial::FindNextButton() {
    // Called from both Awake and PlaySentence, so the button is wired whichever comes first; this
    // check keeps the listener from being added twice, which would skip sentences.
    if (nextButton) return;
    // Among the children only: the bubble's own object is no button.
    for (Engine::Button* button : GameObject()->GetComponentsInChildren<Engine::Button>(true)) {
        if (button->GameObject() == GameObject()) continue;
        nextButton = button;
        button->onClick.AddListener([this] { NextTalk(); }, this);
        return;
    }
}

void UI_Tutorial::PlaySentence(const std::vector<std::string>& sencenceString) {
    FindNextButton();
    if (MusicManager* music = MusicManager::Instance()) music->PlayAudio(music->Clip(kSpeechSound));
    talks = sencenceString;
    currentTalkIndex = 0;
    // No sentences (broken content) leave the bubble closed instead of showing nothing.
    SetActive(!talks.empty());
    ShowCurrent();
}

void UI_Tutorial::NextTalk() {
    ++currentTalkIndex;
    // With two sentences, the first tap moves the index to 1 and shows the second; the next moves
    // it to 2 and closes the bubble.
    if (currentTalkIndex >= static_cast<int>(talks.size())) {
        SetActive(false);
        return;
    }
    SetActive(true);
    ShowCurrent();
}

void UI_Tutorial::ShowCurrent() {
    // Covers the empty list, for which PlaySentence still calls this with index 0.
    if (currentTalkIndex < 0 || currentTalkIndex >= static_cast<int>(talks.size())) return;
    if (Engine::Text* text = talksTxt.Get()) text->SetText(talks[static_cast<size_t>(currentTalkIndex)]);
}

void UI_Tutorial::SetActive(bool isShow) {
    if (GameObject()->ActiveInHierarchy() != isShow) GameObject()->SetActive(isShow);
}

void UI_Tutorial::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "tutorialGo", tutorialGo);
    Engine::Field(v, "talksTxt", talksTxt);
}
