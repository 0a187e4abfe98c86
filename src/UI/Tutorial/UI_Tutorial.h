#pragma once
// The tutorial's speech bubble: shows a step's sentences one at a time; its button (the first
// one among its children) shows the next, and after the last it closes. The player may close
// it before the step is done; the hand stays.
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

class UI_Tutorial : public Engine::Component {
public:
    // Set in the template.
    Engine::Ref<Engine::GameObject> tutorialGo;  // kept for the content; not read
    Engine::Ref<Engine::Text> talksTxt;

    void PlaySentence(const std::vector<std::string>& sencenceString);
    void NextTalk();
    void SetActive(bool isShow);

    const std::vector<std::string>& Talks() const { return talks; }
    int CurrentTalkIndex() const { return currentTalkIndex; }
    Engine::Button* NextButton() const { return nextButton.Get(); }

    void Awake() override;
    void Reflect(Engine::FieldVisitor& v) override;

private:
    void FindNextButton();
    void ShowCurrent();

    std::vector<std::string> talks;
    Engine::Ref<Engine::Button> nextButton;
    int currentTalkIndex = 0;
};
