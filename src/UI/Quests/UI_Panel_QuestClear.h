#pragma once
// The reward panel: shows one pending reward (a currency and an amount) and pays it into the
// balance when tapped, then closes. Activating it again replaces the pending reward.
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"
#include "Managers/ECurrencyType.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

class UI_Panel_QuestClear : public Engine::Component {
public:
    // Set in the template; entries 0, 1 and 2 stand for diamonds, red gems and gold.
    std::vector<Engine::Color> _colors;
    std::vector<std::string> _backgroundSprites;
    std::vector<std::string> _iconSprites;
    Engine::Ref<Engine::Image> _iconImage;
    Engine::Ref<Engine::Image> _iconBackgroundImage;
    Engine::Ref<Engine::Image> _backgroundImage;
    Engine::Ref<Engine::Text> _rewardTypeText;
    Engine::Ref<Engine::Text> _rewardCountText;
    Engine::Ref<Engine::Button> _button;

    // Raised after a tap has paid the reward, with what was paid.
    Engine::Event<ECurrencyType, int> OnRewardPaid;

    void RegisterReference();
    void Activate(ECurrencyType listDataListRewardType, int listDataListRewardCount);
    void OnClickPanel();

    ECurrencyType PendingType() const { return _listDataListRewardType; }
    int PendingCount() const { return _listDataListRewardCount; }

    void Reflect(Engine::FieldVisitor& v) override;

private:
    ECurrencyType _listDataListRewardType = ECurrencyType::Gold;
    int _listDataListRewardCount = 0;
};
