// The bot's taps: what the screen asks of a player between the walks. One tap a look, as a
// finger would; a control is tapped only while it is shown and can be pressed.
#include <algorithm>

#include "App/Autoplay.h"
#include "App/AutoplayJson.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Selectable.h"
#include "Engine/UI/TapByPath.h"
#include "Stages/StageTravel.h"

namespace App {

using json = nlohmann::json;
using namespace AutoplayJson;

namespace {

const std::string kIntro = "UI_HUD/BranchCanvasTutorial/UI_Tutorial/Intro/Tap";
const std::string kBubble = "UI_HUD/BranchCanvasTutorial/UI_Tutorial/Bubble/Next";
const std::string kMain = "UI_HUD/BranchCanvasGame/UI_Panel_Main/";
const std::string kThumbnail = kMain + "Quest/Thumbnail";
const std::string kQuestWindow = kMain + "Quest/MainWindow/Window/";
const std::string kListReward = kQuestWindow + "Reward/Button";
const std::string kQuestClose = kQuestWindow + "Close";
const std::string kRewardPanel = kMain + "QuestReward/Tap";
const std::string kStaff = kMain + "Workers/";
const std::string kStaffOpen = kStaff + "Button";
const std::string kStaffBody = kStaff + "Panel/Body/";
const std::string kHireCashier = kStaffBody + "Cashier/Buy";
const std::string kHireDelivery = kStaffBody + "Delivery/Buy";
const std::string kStaffClose = kStaffBody + "Close";
const std::string kTravelGo = "UI_HUD/UI_StageTravel/Panel/Card/Go";
const std::string kUpgrade = "UI_HUD/UI_Upgrade/Panel/Card/";
constexpr int kQuestRows = 4;

// The quests of the current list, from the dump's quest block.
std::vector<const json*> CurrentListQuests(const json& quests) {
    std::vector<const json*> out;
    const json& list = Field(quests, "currentList");
    const json& all = Field(quests, "quests");
    if (!list.is_number() || !all.is_array()) return out;
    for (const json& q : all)
        if (Int(q, "list", -1) == list.get<int>()) out.push_back(&q);
    return out;
}

bool Flag(const json& j, const char* key) {
    const json& v = Field(j, key);
    return v.is_boolean() && v.get<bool>();
}

// A quest of the current list waits for its reward, or the list itself does.
bool RewardWaits(const json& quests) {
    const auto list = CurrentListQuests(quests);
    if (list.empty()) return false;
    bool allClaimed = true;
    for (const json* q : list) {
        if (Flag(*q, "complete") && !Flag(*q, "claimed")) return true;
        allClaimed = allClaimed && Flag(*q, "claimed");
    }
    return allClaimed;
}

// The current list asks for a worker not hired yet.
bool QuestAsksForWorker(const json& quests) {
    for (const json* q : CurrentListQuests(quests))
        if (Text(*q, "goalType") == "HireWorkers" && !Flag(*q, "complete")) return true;
    return false;
}

}  // namespace

bool Autoplay::Pressable(const std::string& path) const {
    Engine::GameObject* object = Engine::UI::FindByPath(_scenes, path);
    if (!object || !object->ActiveInHierarchy()) return false;
    const auto* control = object->GetComponent<Engine::Selectable>();
    if (!control || !control->IsInteractable()) return false;
    const auto* canvas = object->GetComponentInParent<Engine::Canvas>();
    return canvas && canvas->IsActiveAndEnabled();
}

bool Autoplay::TapIfPressable(const std::string& path) {
    // A control tapped a moment ago is left to do its work (a panel sliding out, a row
    // redrawn) before it is tapped again.
    const double now = Engine::Time::Now();
    auto& after = _tapAfter[path];
    if (now + 1e-9 < after || !Pressable(path) || !_tap(path)) return false;
    after = now + _settings.tapPause;
    const size_t cut = path.rfind('/', path.size() - 1);
    const size_t before = cut == std::string::npos ? std::string::npos : path.rfind('/', cut - 1);
    const std::string name = before == std::string::npos ? path : path.substr(before + 1);
    _taps[name] = _taps.value(name, 0) + 1;
    return true;
}

bool Autoplay::AllOpen(const json& dump) const {
    if (_order.empty()) return false;
    const json& buildings = Field(dump, "buildings");
    const json& grounds = Field(dump, "huntingZones");
    return std::all_of(_order.begin(), _order.end(), [&](const std::string& key) {
        return IsOpen(buildings.contains(key) ? buildings[key] : Field(grounds, key.c_str()));
    });
}

bool Autoplay::WantsCashier(const json& dump) const {
    const json& workers = Field(dump, "workers");
    if (Flag(workers, "cashier") || Int(dump, "gold") < _settings.workerPrice) return false;
    return QuestAsksForWorker(Field(dump, "quests")) || AllOpen(dump);
}

bool Autoplay::WantsDeliveryMan(const json& dump) const {
    const json& workers = Field(dump, "workers");
    if (Int(workers, "deliveryMen") > 0 || Int(dump, "gold") < _settings.workerPrice) return false;
    // The cashier comes first: it frees the bot from the desk.
    if (!Flag(workers, "cashier") && !AllOpen(dump)) return false;
    return QuestAsksForWorker(Field(dump, "quests")) || AllOpen(dump);
}

int Autoplay::WantedUpgrades(const json& dump, const std::string& key) const {
    const json& offer = Field(Field(dump, "upgradeOffers"), key.c_str());
    if (!offer.is_object()) return 0;
    int wanted = 0;
    // Gold goes to the unlock list and the workers first; what is left once the stage is
    // open is spare.
    const json& option1 = Field(offer, "option1");
    if (Flag(option1, "open") && AllOpen(dump) && !WantsCashier(dump) && !WantsDeliveryMan(dump) &&
        Int(option1, "cost") <= Int(dump, "gold"))
        wanted |= 1;
    // Red gems buy nothing else.
    const json& option2 = Field(offer, "option2");
    if (Flag(option2, "open") && Int(option2, "cost") <= Int(Field(dump, "saveRecord"), "RedGem")) wanted |= 2;
    return wanted;
}

bool Autoplay::Screens(const json& dump) {
    const double now = Engine::Time::Now();
    // What is in the way first: the introduction, the bubble, a reward to take, the trip's question.
    if (Flag(Field(dump, "tutorial"), "intro") && TapIfPressable(kIntro)) return true;
    if (TapIfPressable(kBubble)) return true;
    if (TapIfPressable(kRewardPanel)) return true;
    if (_settings.travel && TapIfPressable(kTravelGo)) return true;

    // The quest window: every row's reward, then the list's, then close it.
    if (Pressable(kQuestClose)) {
        for (int row = 0; row < kQuestRows; ++row)
            if (TapIfPressable(kQuestWindow + "Rows/Row" + std::to_string(row) + "/Claim")) return true;
        if (TapIfPressable(kListReward)) return true;
        _questWindowAfter = now + _settings.windowPause;
        return TapIfPressable(kQuestClose);
    }
    // The staff panel: hire whom it means to, then close it.
    if (Pressable(kStaffClose)) {
        if (WantsCashier(dump) && TapIfPressable(kHireCashier)) return true;
        if (WantsDeliveryMan(dump) && TapIfPressable(kHireDelivery)) return true;
        _staffWindowAfter = now + _settings.windowPause;
        return TapIfPressable(kStaffClose);
    }
    // On an upgrade pad it means to buy at: the options it wants, while they can be pressed.
    if (_task.kind == ETask::Upgrade && _task.arrived >= 0) {
        const int wanted = WantedUpgrades(dump, _task.key);
        if ((wanted & 1) && TapIfPressable(kUpgrade + "Option1/Button")) return true;
        if ((wanted & 2) && TapIfPressable(kUpgrade + "Option2/Button")) return true;
    }

    // The card: a reward waits, or the village is through and the bay is next.
    const json& quests = Field(dump, "quests");
    const bool onward =
        _settings.travel && Flag(quests, "stageCleared") && StageTravel::NextStageLevel().has_value();
    if (now + 1e-9 >= _questWindowAfter && (RewardWaits(quests) || onward)) {
        _questWindowAfter = now + _settings.windowPause;
        if (TapIfPressable(kThumbnail)) return true;
    }
    if (now + 1e-9 >= _staffWindowAfter && (WantsCashier(dump) || WantsDeliveryMan(dump))) {
        _staffWindowAfter = now + _settings.windowPause;
        if (TapIfPressable(kStaffOpen)) return true;
    }
    return false;
}

}  // namespace App
