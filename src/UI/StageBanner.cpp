/*
 * Shows a banner with a title and subtitle when a stage is reached and when its last quest list is
 * paid. Start hides the banner, subscribes to the quest flow and asks for a waiting arrival; both
 * moments go through Celebrate, which looks up the stage's texts, fills and pops the banner, plays
 * a sound and sets off the confetti. _showing and _hideAt carry the state from there to Update,
 * which hides the banner once its time is up.
 */
#include "UI/StageBanner.h"

#include "Creatures/Player.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/ParticleCatalog.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/Text.h"
#include "Stages/CameraController.h"
#include "Stages/StageTravel.h"
#include "UI/MusicManager.h"
#include "UI/Quests/QuestFlow.h"

namespace {
constexpr float kPopSeconds = 0.35f;
constexpr float kPopFrom = 0.6f;
// The confetti goes off a little above the player's feet.
constexpr float kBurstHeight = 1.2f;

// Only the first "{0}" is replaced, and a text without one comes back unchanged: "Welcome to {0}!"
// with "Harbor" gives "Welcome to Harbor!".
std::string Named(std::string text, const std::string& name) {
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, name);
    return text;
}

void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* go = object.Get(); go && go->ActiveSelf() != shown) go->SetActive(shown);
}
}  // namespace

void StageMomentTexts::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "stageLevel", stageLevel, Engine::AtLeast(1));
    Engine::Field(v, "name", name);
    Engine::Field(v, "arrivalText", arrivalText);
    Engine::Field(v, "clearedTitle", clearedTitle);
    Engine::Field(v, "clearedText", clearedText);
    Engine::Field(v, "cameraFrom", cameraFrom, Engine::Between(-50, 50));
}

void StageBanner::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "banner", banner);
    Engine::Field(v, "titleText", titleText);
    Engine::Field(v, "subtitleText", subtitleText);
    // The lower bound of 0.5 lies above kPopSeconds (0.35), so a value in range leaves the pop
    // time to finish.
    Engine::Field(v, "showSeconds", showSeconds, Engine::Between(0.5, 30));
    Engine::Field(v, "effect", effect);
    Engine::Field(v, "soundIndex", soundIndex, Engine::AtLeast(0));
    Engine::Field(v, "arrivalZoomOut", arrivalZoomOut, Engine::Between(0, 20));
    Engine::Field(v, "arrivalZoomSeconds", arrivalZoomSeconds, Engine::Between(0.1, 10));
    Engine::Field(v, "stages", stages);
}

void StageBanner::CheckContentNames(const Engine::Catalogs& catalogs, std::vector<std::string>& problems) const {
    Engine::ParticleCatalog::In(catalogs).CheckName("effect", effect, problems);
}

void StageBanner::Start() {
    // Must come before the arrival check below, which may show the banner within this same call.
    SetShown(banner, false);
    // An interface on its way out (a later stage's copy, see QuestFlow::Begin) greets nothing.
    if (GameObject()->IsDestroyRequested()) return;
    // The flow under the banner's own root is preferred; the rest of the scene is searched only
    // when there is none.
    QuestFlow* flow = Transform()->Root()->GameObject()->GetComponentInChildren<QuestFlow>(true);
    if (!flow) flow = GameObject()->SceneManager()->FindObjectOfType<QuestFlow>(true);
    if (flow) {
        _questFlow = flow;
        // The stage is read when the event fires, not now. The trailing owner argument is what
        // OnDestroy unsubscribes by.
        flow->OnLastListPaid.Subscribe(
            [self = Engine::Ref<StageBanner>(this)] {
                if (StageBanner* b = self.Get())
                    if (const QuestFlow* f = b->_questFlow.Get()) b->Celebrate(Moment::Cleared, f->Stage());
            },
            this);
    }
    if (const int arrived = StageTravel::TakeArrival()) Celebrate(Moment::Arrival, arrived);
}

void StageBanner::OnDestroy() {
    if (QuestFlow* flow = _questFlow.Get()) flow->OnLastListPaid.UnsubscribeOwner(this);
}

// With two entries for one level the first wins. The pointer leads into the stages vector, so it
// holds only while that vector is unchanged.
const StageMomentTexts* StageBanner::TextsOf(int stageLevel) const {
    for (const StageMomentTexts& texts : stages)
        if (texts.stageLevel == stageLevel) return &texts;
    return nullptr;
}

// A stage without texts returns false before anything is touched, so a banner already up stays as
// it is.
bool StageBanner::Celebrate(Moment moment, int stageLevel) {
    const StageMomentTexts* texts = TextsOf(stageLevel);
    if (moment == Moment::None || !texts) {
        Engine::Log::Info("StageBanner: nothing to say for stage " + std::to_string(stageLevel));
        return false;
    }
    const bool arrival = moment == Moment::Arrival;
    if (Engine::Text* t = titleText.Get()) t->SetText(arrival ? texts->name : Named(texts->clearedTitle, texts->name));
    if (Engine::Text* t = subtitleText.Get())
        t->SetText(Named(arrival ? texts->arrivalText : texts->clearedText, texts->name));
    if (Engine::GameObject* go = banner.Get()) {
        // The small scale is set before the banner is shown, so it never appears at full size
        // first; the tween then grows it from 0.6 to 1, overshooting slightly.
        go->Transform()->SetLocalScale({kPopFrom, kPopFrom, 1.f});
        SetShown(banner, true);
        Engine::Tween::Scale(go->Transform(), 1.f, kPopSeconds).SetEase(Engine::Ease::OutBack);
    }
    _showing = moment;
    // A new moment replaces the running one and restarts the time: at 12 with showSeconds 3, the
    // banner goes at the first Update from 15 on.
    _hideAt = Engine::Time::Now() + showSeconds;
    if (MusicManager* music = MusicManager::Instance()) music->PlayAudio(music->Clip(soundIndex));
    if (arrival)
        ShowWhereThePlayerIs(*texts);
    else
        Burst();
    return true;
}

void StageBanner::Burst() const {
    const Player* player = GameObject()->SceneManager()->FindObjectOfType<Player>();
    if (!player) return;
    const Engine::Vector3 at = player->Transform()->Position();
    Engine::ParticleSystem::Spawn(effect, {at.x, at.y + kBurstHeight, at.z});
}

void StageBanner::ShowWhereThePlayerIs(const StageMomentTexts& texts) {
    Engine::Camera* camera = Engine::Camera::Main();
    CameraController* controller = camera ? camera->GetComponent<CameraController>() : nullptr;
    const Player* player = GameObject()->SceneManager()->FindObjectOfType<Player>();
    if (!controller || !player || controller->SpecificCameraOnline()) {
        Burst();
        return;
    }
    // Wide over the stage first, then down to the player, zooming in on the way; the confetti
    // goes off where the camera lands.
    const Engine::Vector3 at = player->Transform()->Position();
    // The current size is where the zoom ends: size 8 with arrivalZoomOut 4 runs from 12 back to
    // 8.
    const float size = camera->OrthographicSize();
    Engine::Tween::To(
        [view = Engine::Ref<Engine::Camera>(camera)](float s) {
            if (Engine::Camera* c = view.Get()) c->SetOrthographicSize(s);
        },
        size + arrivalZoomOut, size, arrivalZoomSeconds, camera)
        .SetEase(Engine::Ease::InOutSine);
    // cameraFrom is an offset from the player: a player at (3, 2) with (-5, 4) starts the view at
    // (-2, 6). Burst looks the player up again when the move ends.
    controller->ActivateFollowCamera({at.x + texts.cameraFrom.x, at.y + texts.cameraFrom.y, at.z}, at,
                                     [self = Engine::Ref<StageBanner>(this)] {
                                         if (StageBanner* b = self.Get()) b->Burst();
                                     });
}

void StageBanner::Update() {
    if (_showing != Moment::None && Engine::Time::Now() >= _hideAt) Hide();
}

void StageBanner::Hide() {
    SetShown(banner, false);
    _showing = Moment::None;
}
