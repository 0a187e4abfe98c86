#include "Engine/Render/Occluder.h"

#include <algorithm>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Reflect.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/SpriteRenderer.h"

namespace Engine {

namespace {
// A character that is not there yet (or gone) is looked for again this often, not every frame.
constexpr int kSearchEveryFrames = 30;
// An occluder's sprites are measured again this often when the character is nowhere near.
constexpr int kRemeasureEveryFrames = 30;

Rect Union(const Rect& a, const Rect& b) {
    if (a.width <= 0.f || a.height <= 0.f) return b;
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

float OverlapArea(const Rect& a, const Rect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 0.f && h > 0.f ? w * h : 0.f;
}

// The sprites of `object` that sort with walkers on `layer`: a shadow on the ground or a
// panel on the overlay is never in anybody's way.
Rect SpritesOn(const GameObject& object, const std::string& layer) {
    Rect r;
    object.ForEachComponentInChildren<SpriteRenderer>([&](SpriteRenderer* sr) {
        if (sr->Enabled() && sr->SortingLayerName() == layer && !sr->Sprite().empty()) r = Union(r, sr->WorldRect());
    });
    return r;
}
}  // namespace

std::vector<SpriteRenderer*> Occluder::Pieces() const {
    std::vector<SpriteRenderer*> out;
    for (SpriteRenderer* sr : GameObject()->GetComponentsInChildren<SpriteRenderer>())
        if (sr->SortingLayerName() == _sortingLayer) out.push_back(sr);
    return out;
}

Rect Occluder::Bounds() const { return SpritesOn(*GameObject(), _sortingLayer); }

const Rect& Occluder::RecentBounds(int maxAgeFrames) {
    if (_boundsAge < 0 || _boundsAge >= maxAgeFrames) {
        _recentBounds = Bounds();
        _boundsAge = 0;
    } else {
        ++_boundsAge;
    }
    return _recentBounds;
}

float Occluder::FootY() const { return Transform()->Position().y; }

void Occluder::Apply(float alpha) const {
    GameObject()->ForEachComponentInChildren<SpriteRenderer>([&](SpriteRenderer* sr) {
        if (sr->SortingLayerName() == _sortingLayer) sr->SetFade(alpha);
    });
}

void Occluder::StepFade(bool covering, float faded, float seconds, float deltaTime) {
    const float goal = covering ? Mathf::Clamp01(faded) : 1.f;
    if (_alpha == goal) return;
    const float rate = seconds > 0.f ? (1.f - Mathf::Clamp01(faded)) / seconds : 1e9f;
    _alpha = Mathf::MoveTowards(_alpha, goal, rate * std::max(deltaTime, 0.f));
    Apply(_alpha);
}

void Occluder::OnDisable() {
    // Whatever it faded comes back whole.
    _alpha = 1.f;
    Apply(1.f);
}

void Occluder::Reflect(FieldVisitor& v) { Field(v, "sortingLayer", _sortingLayer); }

bool OcclusionFader::Covers(const Occluder& occluder, const Rect& target, float targetFootY) {
    const float area = target.width * target.height;
    if (area <= 0.f || occluder.FootY() >= targetFootY) return false;  // behind the character
    return OverlapArea(occluder.Bounds(), target) >= CoverToFade * area;
}

Engine::GameObject* OcclusionFader::Target() {
    Engine::GameObject* t = _target.Get();
    if (t && t->ActiveInHierarchy() && t->CompareTag(_revealTag)) return t;
    _target.Reset();
    if (--_framesUntilSearch > 0) return nullptr;
    _framesUntilSearch = kSearchEveryFrames;
    SceneManager* scenes = SceneManager::CurrentOrNull();
    if (!scenes) return nullptr;
    // The character is the tagged object that carries sprites (its own or its children's).
    for (SpriteRenderer* sr : scenes->FindObjectsOfType<SpriteRenderer>())
        for (Engine::Transform* at = sr->Transform(); at; at = at->Parent())
            if (at->GameObject()->CompareTag(_revealTag)) {
                _target = at->GameObject();
                return at->GameObject();
            }
    return nullptr;
}

void OcclusionFader::LateUpdate() {
    SceneManager* scenes = SceneManager::CurrentOrNull();
    if (!scenes) return;
    Engine::GameObject* target = Target();
    const float dt = Time::DeltaTime();
    Rect targetRect;
    float targetFootY = 0.f;
    if (target) {
        targetRect = SpritesOn(*target, "Default");
        targetFootY = target->Transform()->Position().y;
    }
    scenes->Live<Occluder>().ForEach([&](Occluder* o) {
        bool covering = false;
        if (target && target != o->GameObject() && o->FootY() < targetFootY) {
            // Far from the character (a unit's margin for whatever moved lately): not in the way.
            const Rect& r = o->RecentBounds(kRemeasureEveryFrames);
            const Rect near{r.x - 1.f, r.y - 1.f, r.width + 2.f, r.height + 2.f};
            if (OverlapArea(near, targetRect) > 0.f) {
                const Rect& layerRect =
                    o->SortingLayerName() == "Default" ? targetRect : SpritesOn(*target, o->SortingLayerName());
                covering = Covers(*o, layerRect, targetFootY);
            }
        }
        o->StepFade(covering, _fadedAlpha, _fadeSeconds, dt);
    });
}

void OcclusionFader::Reflect(FieldVisitor& v) {
    Field(v, "revealTag", _revealTag);
    Field(v, "fadedAlpha", _fadedAlpha);
    Field(v, "fadeSeconds", _fadeSeconds);
}

}  // namespace Engine
