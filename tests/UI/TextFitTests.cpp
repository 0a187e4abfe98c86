// Every text of the shipped content fits its box, in the game's own font: each stage is played
// into the states that change a text (balances at their largest, a full bag, each quest list
// with its quests under way, complete and claimed, its reward, the stage's last list paid, each
// upgrade panel at its first, a blocked and its top level, the worker panel before and after
// hiring, settings with a refused reset, the save notice, the rewarded video, the gem exchange,
// the tutorial's pages and sentences, the quest pop-ups), and after each every label shown is
// laid out in its box: it must fit there by wrapping and shrinking, at no less than its floor
// size, and run into no other label of its panel. World labels must give the width they may
// take, and fit it.
//
// The texts come from the content folder (templates, tables, the tutorial) and the game's own
// captions; a translated content folder is one more entry of kTextSets.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Ads/AD2AddCoin.h"
#include "Buildings/BuildingZone.h"
#include "Buildings/ZonePlaces.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Platform/DesktopAdBridge.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/WorldText.h"
#include "Engine/Storage/JsonFile.h"
#include "Engine/Storage/TempFolder.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/TapByPath.h"
#include "Engine/UI/Text.h"
#include "Managers/CurrencyManager.h"
#include "Managers/SaveRecord.h"
#include "Stages/BuildingController.h"
#include "Support/FirstStage.h"
#include "Support/SceneWalk.h"
#include "UI/Quests/QuestFlow.h"
#include "UI/Quests/UI_Panel_QuestClearThumbnail_PopUp.h"
#include "UI/Tutorial/TutorialMoudle.h"
#include "UI/Tutorial/UI_Tutorial.h"
#include "UI/UIManager.h"
#include "UI/UI_Panel_Main.h"

namespace {

namespace fs = std::filesystem;

struct TextSet {
    const char* name;
    std::string content;
};
void PrintTo(const TextSet& set, std::ostream* os) { *os << set.name; }

const std::vector<TextSet> kTextSets{{"shipped", std::string(CANNERY_SOURCE_DIR) + "/content"}};

const std::string kMain = "UI_HUD/BranchCanvasGame/UI_Panel_Main/";

// The font the game draws with, measured as the renderer measures it.
Engine::Renderer& Measurer() {
    static std::unique_ptr<Engine::Renderer> renderer = [] {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        return Engine::Renderer::CreateOffscreen(72, 128);
    }();
    return *renderer;
}

class TextFit : public ::testing::TestWithParam<TextSet> {
protected:
    // One run of `scene` from `record`, past the introduction (whose pages are laid out too).
    void Start(const SaveRecord& record, const std::string& scene) {
        _adBridge.reset();
        _stage.reset();
        _saves.emplace();
        std::ofstream(_saves->path / "save.json") << nlohmann::json{{"SaveRecord", record}}.dump();
        _stage.emplace(1, _saves->path, scene, GetParam().content);
        ASSERT_TRUE(_stage->Ready()) << ::testing::PrintToString(_stage->errors);
        _adBridge = std::make_unique<Engine::DesktopAdBridge>(
            *_stage->world,
            Engine::DesktopAdBridge::Settings{{{AD2AddCoin::RequestTag, AD2AddCoin::RewardMessage}}});
        _scene = scene;
        for (int page = 0; page < 10; ++page) {
            const auto* intro = Engine::UI::FindByPath(Scenes(), "UI_HUD/BranchCanvasTutorial/UI_Tutorial/Intro");
            if (!intro || !intro->ActiveInHierarchy()) break;
            Check("the introduction, page " + std::to_string(page + 1));
            Tap("UI_HUD/BranchCanvasTutorial/UI_Tutorial/Intro/Tap");
        }
        Frames(30);
    }
    Engine::SceneManager& Scenes() { return *_stage->scenes; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) _stage->Frame();
    }
    void Tap(const std::string& path) {
        EXPECT_TRUE(Engine::UI::TapButtonAtPath(Scenes(), path)) << _scene << ": " << path;
        Frames(2);
    }
    bool Shown(const std::string& path) {
        const Engine::GameObject* go = Engine::UI::FindByPath(Scenes(), path);
        return go && go->ActiveInHierarchy();
    }

    // Every label shown now fits its box, and no two of them run into each other; every world
    // label with a text gives its width and fits it.
    void Check(const std::string& state) {
        Engine::Renderer& font = Measurer();
        std::vector<Drawn> drawn;
        for (Engine::Text* text : Scenes().FindObjectsOfType<Engine::Text>()) {
            if (!text->IsActiveAndEnabled() || text->GetText().empty()) continue;
            const Engine::Canvas* canvas = nullptr;
            for (const Engine::Transform* t = text->Transform(); t && !canvas; t = t->Parent())
                if (const auto* c = t->GameObject()->GetComponent<Engine::Canvas>(); c && c->IsActiveAndEnabled())
                    canvas = c;
            if (!canvas) continue;
            const auto node = canvas->NodeOf(*text->GameObject());
            if (!node) continue;
            const float scale = node->space.UniformScale();
            if (scale <= 0.f) continue;
            const Engine::Vector2 box{node->rect.width, node->rect.height};
            const Engine::TextFit fit = text->Fit(font, box);
            EXPECT_TRUE(fit.fits) << _scene << ", " << state << ": " << TestSupport::PathOf(text->GameObject()) << " \""
                                  << text->GetText() << "\" needs " << fit.size.x << " x " << fit.size.y << " at "
                                  << fit.fontSize << " in a box of " << box.x << " x " << box.y;
            const Drawn mine{TestSupport::PathOf(text->GameObject()) + " \"" + text->GetText() + "\"",
                             text->DrawnRect(font, *node), text->GameObject(), canvas};
            for (const Drawn& other : drawn) {
                // Another panel's labels lie under a window on top of them; a label hidden whole
                // under a card laid over it (a worker's "Hired") is meant so.
                if (other.canvas != canvas || Hides(other, mine) || Hides(mine, other)) continue;
                // A pixel of touching is not running into.
                const float dx = std::min(mine.rect.x + mine.rect.w, other.rect.x + other.rect.w) -
                                 std::max(mine.rect.x, other.rect.x);
                const float dy = std::min(mine.rect.y + mine.rect.h, other.rect.y + other.rect.h) -
                                 std::max(mine.rect.y, other.rect.y);
                EXPECT_FALSE(dx > 1.f && dy > 1.f)
                    << _scene << ", " << state << ": " << mine.label << " runs into " << other.label;
            }
            drawn.push_back(mine);
        }
        for (Engine::WorldText* label : Scenes().FindObjectsOfType<Engine::WorldText>(true)) {
            if (label->GetText().empty()) continue;
            const std::string path = TestSupport::PathOf(label->GameObject());
            EXPECT_GT(label->MaxWidth(), 0.f) << _scene << ": " << path << " gives no width for \""
                                              << label->GetText() << "\"";
            // Text widths grow with the size: measured large, scaled to world units.
            const float width = font.MeasureText(label->GetText(), 100.f).x / 100.f * label->FontSize();
            EXPECT_TRUE(label->FitWidth(width).fits) << _scene << ", " << state << ": " << path << " \""
                                                     << label->GetText() << "\" takes " << width << " of "
                                                     << label->MaxWidth();
        }
    }

    void TearDown() override {
        _adBridge.reset();
        _stage.reset();
    }

    struct Drawn {
        std::string label;
        Engine::ScreenRect rect;
        const Engine::GameObject* object = nullptr;
        const Engine::Canvas* canvas = nullptr;
    };
    // `top` stands on a card of its own (an image on an object above it that is not above
    // `under`) that covers all of `under`.
    static bool Hides(const Drawn& top, const Drawn& under) {
        const auto above = [](const Engine::GameObject* a, const Engine::GameObject* b) {
            for (const Engine::Transform* t = b->Transform(); t; t = t->Parent())
                if (t->GameObject() == a) return true;
            return false;
        };
        for (const Engine::Transform* t = top.object->Transform(); t; t = t->Parent()) {
            const Engine::GameObject* card = t->GameObject();
            if (card == top.canvas->GameObject() || above(card, under.object)) return false;
            const auto* image = card->GetComponent<Engine::Image>();
            if (!image || !image->IsActiveAndEnabled()) continue;
            const auto node = top.canvas->NodeOf(*card);
            if (!node) continue;
            const Engine::ScreenRect r = node->ScreenRect();
            if (r.x <= under.rect.x && r.y <= under.rect.y && r.x + r.w >= under.rect.x + under.rect.w &&
                r.y + r.h >= under.rect.y + under.rect.h)
                return true;
        }
        return false;
    }

    std::optional<StorageTest::TempFolder> _saves;
    std::optional<TestSupport::FirstStage> _stage;
    // The desktop stand-in for rewarded videos, as the game has it.
    std::unique_ptr<Engine::DesktopAdBridge> _adBridge;
    std::string _scene;
};

struct StageCase {
    const char* scene;
    int level;
};


constexpr StageCase kStages[] = {{"stage1", 1}, {"stage2", 2}};
constexpr int kMost = std::numeric_limits<int>::max();

TEST_P(TextFit, TheHeadsUpDisplayAndTheWorldLabelsAtTheirWidest) {
    for (const StageCase& stage : kStages) {
        SaveRecord record = TestSupport::StageStartRecord(stage.level);
        // A full bag, and every good in it at once: each chip at its widest.
        record.CreatureItems["Player"] = {{"Material_A", 12}, {"Material_B", 12}, {"Material_C", 12},
                                          {"ProductA_A", 12}, {"ProductB_B", 12}, {"ProductC_C", 12}};
        Start(record, stage.scene);
        auto& currency = CurrencyManager::Instance();
        for (ECurrencyType type : {ECurrencyType::Gold, ECurrencyType::RedGem, ECurrencyType::Diamond})
            currency.AddCurrency(type, kMost);
        Frames(2);
        Check("the largest balances and a full bag");
    }
}

TEST_P(TextFit, EveryQuestListUnderWayCompleteClaimedAndPaid) {
    for (const StageCase& stage : kStages) {
        Start(TestSupport::StageStartRecord(stage.level), stage.scene);
        const auto* flow = Engine::FindObjectOfType<QuestFlow>();
        ASSERT_NE(flow, nullptr);
        const std::vector<QuestListDefinition> lists = flow->Lists();
        ASSERT_FALSE(lists.empty());

        // The pop-up of every quest of the stage.
        auto* popUps = UIManager::Instance()->UI_Panel_Main()->UI_Panel_QuestClearThumbnail_PopUp.Get();
        ASSERT_NE(popUps, nullptr);
        for (const QuestListDefinition& list : lists)
            for (const QuestDefinition& quest : list.quests) {
                UIQuestInfoItem item;
                item.QuestDescriptionText = quest.description;
                popUps->GetQuestClearThumbnailPopUp(item);
                Frames(1);
                Check("the pop-up of \"" + quest.description + "\"");
                Frames(150);  // it goes before the next
            }

        for (size_t position = 0; position <= lists.size(); ++position) {
            // 0: under way, one short of each goal; 1: complete; 2: claimed, the reward ready.
            for (int progress = 0; progress < 3; ++progress) {
                if (position == lists.size() && progress > 0) break;
                SaveRecord record = TestSupport::StageStartRecord(stage.level);
                record.CurrentListQuestIndex = static_cast<int>(position);
                for (size_t earlier = 0; earlier < position; ++earlier)
                    record.ListQuestClearStatuses[stage.level][lists[earlier].number] = true;
                if (position < lists.size())
                    for (const QuestDefinition& quest : lists[position].quests) {
                        record.QuestCurrentGoalCounts[stage.level][quest.index] =
                            progress == 0 ? quest.count - 1 : quest.count;
                        if (progress > 0) record.QuestClearStatuses[stage.level][quest.index] = progress == 2;
                    }
                Start(record, stage.scene);
                const std::string state = position == lists.size()
                                              ? std::string("every list paid")
                                              : "list " + std::to_string(position + 1) + ", " +
                                                    (progress == 0 ? "under way" : progress == 1 ? "complete" : "claimed");
                Check(state + ", the card");
                Tap(kMain + "Quest/Thumbnail");
                Check(state + ", the window or the trip");
                if (progress == 2 && Shown(kMain + "Quest/MainWindow")) {
                    Tap(kMain + "Quest/MainWindow/Window/Reward/Button");
                    Check(state + ", the list's reward");
                }
            }
        }
    }
}

TEST_P(TextFit, EveryUpgradePanelAtItsFirstABlockedAndItsTopLevel) {
    struct Levels {
        const char* name;
        int building, option1, option2;
    };
    for (const StageCase& stage : kStages) {
        for (const Levels& levels : {Levels{"first", 1, 1, 1}, Levels{"blocked by the building's level", 1, 2, 2},
                                     Levels{"top", 3, 5, 4}}) {
            SaveRecord record = TestSupport::StageStartRecord(stage.level);
            for (const char* key : {"KitchenA_A", "KitchenB_B", "KitchenC_C", "ManagementDesk"}) {
                if (std::string(key) != "ManagementDesk") record.BuildingActiveStatuses[key] = EActiveStatus::Active;
                record.CurrentBuildingLevel[key] = levels.building;
                record.CurrentBuildingOption1Level[key] = levels.option1;
                record.CurrentBuildingOption2Level[key] = levels.option2;
            }
            Start(record, stage.scene);
            const auto* buildings = Engine::FindObjectOfType<BuildingController>();
            ASSERT_NE(buildings, nullptr);
            for (const char* key : {"KitchenA_A", "KitchenB_B", "KitchenC_C", "ManagementDesk"}) {
                const auto found = buildings->Buildings().find(key);
                ASSERT_NE(found, buildings->Buildings().end()) << key;
                const auto pad = ZonePlaces::Find(*found->second->GameObject(), ZonePlaces::Upgrade);
                ASSERT_TRUE(pad) << key;
                _stage->player->Transform()->SetPosition(*pad);
                Frames(60);
                EXPECT_TRUE(Shown("UI_HUD/UI_Upgrade/Panel")) << stage.scene << ": " << key << "'s upgrade panel";
                Check(std::string(key) + "'s upgrade panel, " + levels.name);
            }
        }
    }
}

TEST_P(TextFit, TheWorkersSettingsVideoExchangeNoticesAndTutorial) {
    for (const StageCase& stage : kStages) {
        SaveRecord record = TestSupport::StageStartRecord(stage.level);
        record.Gold = 1000;
        record.Diamond = 1;
        Start(record, stage.scene);

        Tap(kMain + "Workers/Button");
        Check("the worker panel");
        Tap(kMain + "Workers/Panel/Body/Cashier/Buy");
        Tap(kMain + "Workers/Panel/Body/Delivery/Buy");
        Check("the worker panel, both hired");
        Tap(kMain + "Workers/Panel/Body/Close");
        Frames(60);

        Tap(kMain + "DiamondPill");
        Check("the gem exchange");
        Tap("UI_HUD/UI_GemExchange/Panel/Card/Trade");
        Check("the gem exchange, traded");
        Tap("UI_HUD/UI_GemExchange/Panel/Card/Close");

        Tap(kMain + "AdButton");
        Check("the rewarded video, counting down");
        Frames(240);
        Check("the rewarded video, watched");
        Tap("UI_HUD/UI_AdVideo/Panel/Card/Close");

        // Saves that fail: the notice, and a reset that cannot save first.
        Engine::JsonFile::SetFaultHookForTests([](std::string_view) { return true; });
        Tap(kMain + "SettingsButton");
        Check("the settings");
        Tap("UI_HUD/UI_Settings/Panel/Card/Reset");
        Check("the settings, asked to start over");
        Tap("UI_HUD/UI_Settings/Panel/Confirm/Card/Confirm");
        Frames(30);
        Engine::JsonFile::SetFaultHookForTests(nullptr);
        Check("the settings, starting over refused, not saved");
        Tap("UI_HUD/UI_Settings/Panel/Card/Done");

        // The tutorial's sentences, each in the bubble.
        if (auto* tutorial = Engine::FindObjectOfType<TutorialMoudle>(true)) {
            auto* bubble = Engine::FindObjectOfType<UI_Tutorial>(true);
            ASSERT_NE(bubble, nullptr);
            bubble->SetActive(true);
            for (const TutorialOnceTime& step : tutorial->tutorialSettings.tutorialOnceTimes) {
                bubble->PlaySentence(step.talk);
                for (size_t i = 0; i < step.talk.size(); ++i) {
                    Check("the tutorial's \"" + step.talk[i] + "\"");
                    if (i + 1 < step.talk.size()) bubble->NextTalk();
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, TextFit, ::testing::ValuesIn(kTextSets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
