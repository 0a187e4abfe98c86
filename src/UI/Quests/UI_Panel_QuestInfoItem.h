#pragma once
// One quest row of the main quest window: icon, description, up to two rewards, progress and
// one of three buttons: the reward can be taken, it has been taken, or the quest is not done.
// Whether a complete quest's reward was taken is read from the save record.
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"
#include "UI/Quests/UIQuestInfoItem.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

class UI_Panel_QuestInfoItem : public Engine::Component {
public:
    // Set in the template.
    Engine::Ref<Engine::Image> _questIconBackgroundImage;
    Engine::Ref<Engine::Image> _questIconImage;
    Engine::Ref<Engine::Image> _reward1IconImage;
    Engine::Ref<Engine::Image> _reward2IconImage;
    Engine::Ref<Engine::Text> _questDescriptionText;
    Engine::Ref<Engine::Text> _reward1CountText;
    Engine::Ref<Engine::Text> _reward2CountText;
    Engine::Ref<Engine::Text> _questProgressText;
    Engine::Ref<Engine::Button> _buttonClearActive;
    Engine::Ref<Engine::Button> _buttonClearInactive;
    Engine::Ref<Engine::Button> _buttonNotClear;

    // Raised by OnClearButtonClick with the row's quest index; the quest flow pays and records.
    Engine::Event<int> OnRewardTaken;

    void Activate(const UIQuestInfoItem& info);
    // The row's reward button: the row shows the reward as taken.
    void OnClearButtonClick();
    int QuestIndex() const { return _questIndex; }

    void Awake() override;
    void Reflect(Engine::FieldVisitor& v) override;

private:
    void ShowButton(const Engine::Ref<Engine::Button>& shown);

    int _questIndex = 0;
};
