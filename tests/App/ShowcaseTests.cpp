// The showcase scene as the content folder ships it: every sprite of the catalog on the sheet,
// the cards and labels on screen and apart, the live demos moving past their first loop, the
// burst button bursting and playing its sound, the hero walking with the joystick; and the
// whole page through the command line as a screenshot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "App/ContentTypes.h"
#include "App/Showcase/ShowcaseBurstButton.h"
#include "App/Showcase/ShowcaseWalker.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Audio/AudioPlayer.h"
#include "Engine/Audio/SoundBank.h"
#include "Engine/Content/ContentSet.h"
#include "Engine/Core/GameLoop.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Input/Joystick.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Letterbox.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/SpriteCatalog.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/WorldText.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/TapByPath.h"
#include "Support/CanneryProcess.h"
#include "Support/SceneWalk.h"

namespace {

namespace fs = std::filesystem;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

constexpr float kFrame = 1.f / 60.f;

struct Box {
    float x0, y0, x1, y1;  // logical screen pixels, y down
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool Inside(const Box& o, float slack = .5f) const {
        return x0 >= o.x0 - slack && y0 >= o.y0 - slack && x1 <= o.x1 + slack && y1 <= o.y1 + slack;
    }
};

std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "[" << b.x0 << ", " << b.y0 << " .. " << b.x1 << ", " << b.y1 << "]";
}

using TestSupport::PathOf;
using TestSupport::Walk;

class Showcase : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        types_ = new Engine::TypeRegistry();
        App::RegisterContentTypes(*types_);
        content_ = new Engine::ContentSet(*types_);
        content_->Load(std::string(CANNERY_SOURCE_DIR) + "/content");
    }
    static void TearDownTestSuite() {
        delete content_;
        content_ = nullptr;
        delete types_;
        types_ = nullptr;
    }

    void SetUp() override {
        for (const auto& e : content_->Errors()) ASSERT_EQ(e.find("scenes/showcase"), std::string::npos) << e;
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        world_.UseContent(*content_);
        renderer_ = Engine::Renderer::CreateOffscreen();
        ASSERT_NE(renderer_, nullptr);
        content_->RegisterScenes(scenes_);
        scenes_.LoadScene("showcase");
        Step(kFrame);  // the scene is built and started
        camera_ = Engine::Camera::Main();
        ASSERT_NE(camera_, nullptr);
    }

    void Step(float seconds, const std::function<void()>& eachFrame = {}) {
        for (int i = 0, n = std::max(1, static_cast<int>(std::lround(seconds / kFrame))); i < n; ++i) {
            loop_.RunFrame(kFrame);
            if (eachFrame) eachFrame();
        }
    }
    GameObject* At(const std::string& path) {
        GameObject* go = Engine::UI::FindByPath(scenes_, path);
        EXPECT_NE(go, nullptr) << path;
        return go;
    }

    // Where a sprite renderer draws, as its DrawWorld places it.
    Box Drawn(const Engine::SpriteRenderer* sr) const {
        const auto view = camera_->View();
        const Vector3 scale = sr->Transform()->LossyScale();
        const Vector2 size = sr->WorldSize();
        const float w = size.x * std::fabs(scale.x) * view.PixelsPerUnit();
        const float h = size.y * std::fabs(scale.y) * view.PixelsPerUnit();
        const Engine::SpriteDef* def = Engine::SpriteCatalog::Current().Find(sr->Sprite());
        Vector2 pivot = def ? def->pivot : Vector2{.5f, .5f};
        if (scale.x < 0.f) pivot.x = 1.f - pivot.x;
        const Vector2 p = view.WorldToScreen(sr->Transform()->Position());
        return {p.x - w * pivot.x, p.y - h * (1.f - pivot.y), p.x + w * (1.f - pivot.x), p.y + h * pivot.y};
    }
    // Where a world text draws: centred on its object, one line of its font size high.
    Box Drawn(const Engine::WorldText* text) const {
        const auto view = camera_->View();
        const float px = text->FontSize() * view.PixelsPerUnit() * std::fabs(text->Transform()->LossyScale().y);
        const float w = renderer_->MeasureText(text->GetText(), px).x;
        const Vector2 p = view.WorldToScreen(text->Transform()->Position());
        return {p.x - w * .5f, p.y - px * .5f, p.x + w * .5f, p.y + px * .5f};
    }
    Box Screen(const std::string& canvasPath) {
        auto rect = At(canvasPath)->GetComponent<Engine::RectTransform>()->ScreenRect();
        EXPECT_TRUE(rect.has_value()) << canvasPath;
        return rect ? Box{rect->x, rect->y, rect->x + rect->w, rect->y + rect->h} : Box{};
    }

    static inline Engine::TypeRegistry* types_ = nullptr;
    static inline Engine::ContentSet* content_ = nullptr;
    Engine::World world_;
    Engine::SceneManager& scenes_ = world_.Scenes();
    Engine::GameLoop& loop_ = world_.Loop();
    std::unique_ptr<Engine::Renderer> renderer_;
    Engine::Camera* camera_ = nullptr;
};

// A sprite added to sprites.json shows up here until the scene is written again.
TEST_F(Showcase, EverySpriteOfTheCatalogHasOneLabelledCellOnTheSheet) {
    std::map<std::string, int> cells;
    Walk(At("Sheet"), [&](GameObject* go) {
        if (go->Name() != "Sprite") return;
        auto* sr = go->GetComponent<Engine::SpriteRenderer>();
        ASSERT_NE(sr, nullptr) << PathOf(go);
        ++cells[sr->Sprite()];
        auto* label = go->Transform()->Parent()->Find("Label");
        ASSERT_NE(label, nullptr) << PathOf(go);
        ASSERT_NE(label->GameObject()->GetComponent<Engine::WorldText>(), nullptr) << PathOf(go);
        EXPECT_FALSE(label->GameObject()->GetComponent<Engine::WorldText>()->GetText().empty()) << PathOf(go);
    });
    const std::vector<std::string> names = Engine::SpriteCatalog::Current().Names();
    ASSERT_GT(names.size(), 100u);
    for (const auto& name : names)
        EXPECT_EQ(cells[name], 1) << "cells showing the sprite " << name << "; run scripts/make-showcase-scene.py";
    EXPECT_EQ(cells.size(), names.size()) << "the sheet shows only catalog sprites";
}

// Sprites and labels stay inside their own card and clear of every other cell, cards stay on
// screen under the banner and apart from each other, title tabs sit on their own card only.
TEST_F(Showcase, SheetAndDemoCardsStayOnScreenAndNothingOverlaps) {
    struct Cell {
        std::string path;
        std::vector<Box> boxes;  // the sprite, then its label lines
        size_t card;
    };
    std::vector<std::pair<std::string, Box>> cards, tabs;
    std::vector<Cell> cells;
    auto collect = [&](GameObject* group) {
        for (auto* c : group->Transform()->Children()) {
            GameObject* card = c->GameObject();
            Engine::Transform* panel = card->Transform()->Find("Card");
            ASSERT_NE(panel, nullptr) << PathOf(card);
            cards.emplace_back(PathOf(card), Drawn(panel->GameObject()->GetComponent<Engine::SpriteRenderer>()));
            Engine::Transform* tab = card->Transform()->Find("Title");
            ASSERT_NE(tab, nullptr) << PathOf(card);
            tabs.emplace_back(PathOf(card), Drawn(tab->GameObject()->GetComponent<Engine::SpriteRenderer>()));
            for (auto* t : card->Transform()->Children()) {
                Engine::Transform* sprite = t->Find("Sprite");
                if (!sprite) continue;
                Cell cell{PathOf(t->GameObject()),
                          {Drawn(sprite->GameObject()->GetComponent<Engine::SpriteRenderer>())},
                          cards.size() - 1};
                for (auto* part : t->Children())
                    if (auto* text = part->GameObject()->GetComponent<Engine::WorldText>())
                        cell.boxes.push_back(Drawn(text));
                cells.push_back(std::move(cell));
            }
        }
    };
    collect(At("Sheet"));
    collect(At("Demos"));
    ASSERT_GT(cells.size(), 100u);

    const Box screen{0, 0, Engine::LogicalWidth, Engine::LogicalHeight};
    const Box banner = Screen("Canvas/Banner");
    for (size_t i = 0; i < cards.size(); ++i) {
        SCOPED_TRACE(cards[i].first);
        EXPECT_TRUE(cards[i].second.Inside(screen)) << cards[i].second;
        EXPECT_FALSE(cards[i].second.Overlaps(banner)) << cards[i].second;
        EXPECT_FALSE(tabs[i].second.Overlaps(banner)) << tabs[i].second;
        for (size_t j = 0; j < cards.size(); ++j) {
            if (j == i) continue;
            EXPECT_FALSE(cards[i].second.Overlaps(cards[j].second)) << cards[j].first;
            EXPECT_FALSE(tabs[i].second.Overlaps(cards[j].second)) << "the title tab runs onto " << cards[j].first;
        }
    }
    for (size_t i = 0; i < cells.size(); ++i) {
        const Cell& a = cells[i];
        SCOPED_TRACE(a.path);
        for (size_t k = 0; k < a.boxes.size(); ++k) {
            EXPECT_TRUE(a.boxes[k].Inside(cards[a.card].second)) << "part " << k << " " << a.boxes[k];
            if (k > 0) {
                EXPECT_FALSE(a.boxes[k].Overlaps(a.boxes[0])) << "the label runs into the sprite";
            }
        }
        for (size_t j = i + 1; j < cells.size(); ++j)
            for (const Box& p : a.boxes)
                for (const Box& q : cells[j].boxes)
                    EXPECT_FALSE(p.Overlaps(q)) << cells[j].path << " " << p << " " << q;
    }
}

// Each demo still moves after its first pass: the tween loop chains its legs, the shake
// loops, the monster stays in its run state.
TEST_F(Showcase, LiveDemosKeepMovingPastTheirFirstLoop) {
    Engine::Transform* star = At("Star")->Transform();
    Engine::Transform* bag = At("MoneyBag")->Transform();
    Engine::Transform* monster = At("Monster/Body")->Transform();
    const Vector3 bagHome = bag->Position();
    Step(2.f);  // well past one tween leg (0.6 s), one shake (1 s) and one run cycle (0.4 s)
    float starMin = 1e9f, starMax = -1e9f, bagFarthest = 0.f, hopMin = 1e9f, hopMax = -1e9f;
    Step(1.5f, [&] {
        starMin = std::min(starMin, star->LocalScale().x);
        starMax = std::max(starMax, star->LocalScale().x);
        bagFarthest = std::max(bagFarthest, (bag->Position() - bagHome).Magnitude());
        hopMin = std::min(hopMin, monster->LocalPosition().y);
        hopMax = std::max(hopMax, monster->LocalPosition().y);
    });
    EXPECT_GT(starMax - starMin, .2f) << "the star breathes on";
    EXPECT_GT(bagFarthest, .03f) << "the bag still shakes";
    EXPECT_LT(bagFarthest, .3f) << "around its place";
    EXPECT_GT(hopMax - hopMin, .05f) << "the monster still hops";
    EXPECT_TRUE(monster->GameObject()->GetComponent<Engine::Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Run"));
}

// The tap goes through the button by its path, as `--input` taps do; the burst comes out of
// the top of the button, and the sound is the clip of the index the button names.
TEST_F(Showcase, BurstButtonBurstsItsEffectAtTheButtonAndPlaysItsSound) {
    const std::string path = "Canvas/BurstButton";
    auto* burst = At(path)->GetComponent<App::ShowcaseBurstButton>();
    ASSERT_NE(burst, nullptr);
    auto bursts = [&] {
        std::vector<Engine::ParticleSystem*> out;
        for (auto* ps : scenes_.FindObjectsOfType<Engine::ParticleSystem>())
            if (ps->Effect() == burst->Effect() && ps->IsPlaying() && ps->AliveCount() > 0) out.push_back(ps);
        return out;
    };
    ASSERT_TRUE(bursts().empty());

    // No sound player (headless and screenshot runs): the burst still shows.
    ASSERT_TRUE(Engine::UI::TapButtonAtPath(scenes_, path));
    ASSERT_EQ(bursts().size(), 1u);
    const Box button = Screen(path);
    const Vector2 origin = camera_->WorldToScreenPoint(bursts()[0]->Transform()->Position());
    EXPECT_GE(origin.x, button.x0);
    EXPECT_LE(origin.x, button.x1);
    EXPECT_LE(origin.y, button.y0) << "above the button, which draws over the world";
    EXPECT_GT(origin.y, button.y0 - 24.f) << "but right on its top edge";

    Engine::AudioPlayer player;  // no device: silent, but it keeps what it was told to play
    Engine::AudioPlayer::SetShared(&player);
    ASSERT_TRUE(Engine::UI::TapButtonAtPath(scenes_, path));
    EXPECT_EQ(bursts().size(), 2u) << "each press bursts anew";
    const Engine::AudioClip* named = Engine::SoundBank::Default().Clip(burst->SoundIndex());
    ASSERT_NE(named, nullptr) << "sound " << burst->SoundIndex() << " is in sounds.json";
    EXPECT_EQ(player.CurrentEffect(), named);

    Step(1.5f);
    EXPECT_TRUE(bursts().empty()) << "bursts clean up after themselves";
}

// The joystick walks the hero at its speed and turns it; it runs while pushed and stops at the
// edge of the page.
TEST_F(Showcase, HeroWalksWithTheJoystickFacesItsWayAndStaysOnThePage) {
    GameObject* hero = At("Hero");
    auto* walker = hero->GetComponent<App::ShowcaseWalker>();
    ASSERT_NE(walker, nullptr);
    Engine::Transform* body = At("Hero/Body")->Transform();
    auto* animator = body->GameObject()->GetComponent<Engine::Animator>();
    auto* joystick = scenes_.FindObjectOfType<Engine::Joystick>();
    ASSERT_NE(joystick, nullptr);
    const Vector3 start = hero->Transform()->Position();

    joystick->SetScriptedDirection({1.f, 0.f});
    Step(.5f);
    EXPECT_NEAR(hero->Transform()->Position().x - start.x, walker->Speed() * .5f, .05f);
    EXPECT_NEAR(hero->Transform()->Position().y, start.y, 1e-4f);
    EXPECT_GT(body->LocalScale().x, 0.f);
    EXPECT_TRUE(animator->GetBool("Run"));

    joystick->SetScriptedDirection({-1.f, -1.f});
    Step(8.f);  // far longer than the page is wide
    const Box screen{0, 0, Engine::LogicalWidth, Engine::LogicalHeight};
    EXPECT_TRUE(Drawn(body->GameObject()->GetComponent<Engine::SpriteRenderer>()).Inside(screen))
        << Drawn(body->GameObject()->GetComponent<Engine::SpriteRenderer>());
    EXPECT_LT(body->LocalScale().x, 0.f) << "faces left";
    const Vector3 corner = hero->Transform()->Position();
    Step(.5f);
    EXPECT_EQ(hero->Transform()->Position().x, corner.x) << "held at the edge";

    joystick->SetScriptedDirection({0.f, 0.f});
    Step(.1f);
    EXPECT_FALSE(animator->GetBool("Run"));
    EXPECT_LT(body->LocalScale().x, 0.f) << "keeps its facing when let go";
}

// The frame is the whole portrait layout and a full page: many colours, none covering most of it.
TEST_F(Showcase, OffscreenFrameIsTheLayoutSizeAndNotOneColour) {
    Step(1.f);
    renderer_->RenderFrame();
    const Engine::PixelImage frame = renderer_->CaptureFrame();
    ASSERT_EQ(frame.width, 720);
    ASSERT_EQ(frame.height, 1280);
    std::unordered_map<uint32_t, int> counts;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) ++counts[frame.Pixel(x, y)];
    int most = 0;
    for (const auto& [colour, n] : counts) most = std::max(most, n);
    EXPECT_GT(counts.size(), 2000u);
    EXPECT_LT(most, frame.width * frame.height / 3) << "one colour covers most of the frame";
}

uint32_t BigEndian(const unsigned char* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// Through the command line with no display: the content scene opens by name, a scripted walk
// and a tap on the burst button play without a warning, and the last frame lands as a PNG of
// the layout's size. A flat or nearly empty frame compresses to a few kilobytes; a frame full
// of sprites and text cannot.
TEST(ShowcaseRun, ScreenshotThroughTheCommandLineWithAWalkAndATap) {
    const fs::path dir = fs::temp_directory_path() / ("cannery-showcase-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "save");
    const fs::path input = dir / "input.json", shot = dir / "showcase.png";
    std::ofstream(input) << R"([{"t": 0.2, "joystick": [0.8, 0.6]}, {"t": 1.0, "joystick": [0, 0]},
                               {"t": 1.75, "tap": "Canvas/BurstButton"}])";
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    const auto r = TestSupport::RunCannery("--scene showcase --seconds 2 --screenshot \"" + shot.string() +
                                           "\" --input \"" + input.string() + "\" --save-dir \"" +
                                           (dir / "save").string() + "\" --content \"" CANNERY_SOURCE_DIR "/content\"");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("[warning]"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;

    std::ifstream in(shot, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    ASSERT_EQ(std::string(reinterpret_cast<char*>(header) + 1, 3), "PNG");
    EXPECT_EQ(BigEndian(header + 16), 720u);
    EXPECT_EQ(BigEndian(header + 20), 1280u);
    EXPECT_GT(fs::file_size(shot), 100'000u);
    if (const char* keep = std::getenv("CANNERY_KEEP_SCREENSHOT"))
        fs::copy_file(shot, keep, fs::copy_options::overwrite_existing);
    fs::remove_all(dir);
}

}  // namespace
