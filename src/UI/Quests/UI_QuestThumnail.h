#pragma once
// The small quest card on the main panel: the current target quest with its icon, its
// description and its progress, a mark that says whether it is done, and the line that
// replaces them when only the list's reward is left or the stage is through. The card is
// also a button (the quest panel decides what a tap does).
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"
#include "UI/Quests/UIQuestInfoItem.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

class UI_QuestThumnail : public Engine::Component {
public:
    static constexpr const char* WorkRewardText = "Get your work reward!";
    static constexpr const char* NextStageText = "Let's go to the next stage!";

    // Set in the template.
    Engine::Ref<Engine::Image> currentTargetQuestImage_NotClear;
    Engine::Ref<Engine::Image> currentTargetQuestImage_Clear;
    Engine::Ref<Engine::Image> currentTargetQuestImage;
    Engine::Ref<Engine::Text> currentTargetQuestDescriptionText;
    Engine::Ref<Engine::Text> currentTargetQuestDescriptionProgressText;
    Engine::Ref<Engine::Text> currentMainQuestClearText;
    // Stands in the icon's place while the clear text shows (the card would look empty there).
    Engine::Ref<Engine::Image> clearTextImage;

    // The button on the card's own object.
    Engine::Button* Button() const;

    void UpdateThumbnailQuest(const UIListQuestInfoItem& questDataBundle);
    void UpdateLastQuest();

    void Reflect(Engine::FieldVisitor& v) override;

private:
    void ShowClearMark(bool clear);
    void ShowClearText(const char* text);
};
