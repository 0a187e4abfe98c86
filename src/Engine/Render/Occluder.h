#pragma once
// See-through occluders. A tall thing (a tree, a building) marked as an Occluder fades out
// smoothly while it stands in front of the one character the player must never lose sight
// of, and comes back once that character is clear of it. "In front" is what y-sorting says:
// the occluder's foot is lower on the screen than the character's, and its sprites cover a
// good part of the character's.
//
// One OcclusionFader in the scene does the looking, once a frame, for every occluder; it
// finds the character by its tag, so the character needs nothing of its own.
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"

namespace Engine {

class GameObject;
class SpriteRenderer;

class Occluder : public Component {
public:
    // The world rect of the sprites that sort with walkers (on `sortingLayer`) at and under
    // this object; empty when there are none.
    Rect Bounds() const;
    // Bounds() as it was last measured, measured again when older than `maxAgeFrames`: what
    // the fader uses to pass over occluders nowhere near the character without walking their
    // children every frame.
    const Rect& RecentBounds(int maxAgeFrames);
    // Where the occluder stands, for sorting against walkers.
    float FootY() const;
    // How opaque it is drawn now, 1 when fully there.
    float Alpha() const { return _alpha; }
    // Moves the opacity towards `faded` while covering, back towards 1 otherwise; a whole
    // change takes `seconds`.
    void StepFade(bool covering, float faded, float seconds, float deltaTime);

    const std::string& SortingLayerName() const { return _sortingLayer; }
    void OnDisable() override;
    void Reflect(FieldVisitor& v) override;

private:
    std::vector<SpriteRenderer*> Pieces() const;
    void Apply(float alpha) const;

    std::string _sortingLayer = "Default";
    float _alpha = 1.f;
    Rect _recentBounds;
    int _boundsAge = -1;  // frames since _recentBounds was measured; -1: never
};

class OcclusionFader : public Component {
public:
    float FadedAlpha() const { return _fadedAlpha; }
    // The part of the character's sprites an occluder must cover before it fades.
    static constexpr float CoverToFade = .15f;

    // True when `occluder` hides enough of the character whose sprites lie in `target` and
    // who stands at `targetFootY`.
    static bool Covers(const Occluder& occluder, const Rect& target, float targetFootY);

    void LateUpdate() override;
    void Reflect(FieldVisitor& v) override;

private:
    Engine::GameObject* Target();

    std::string _revealTag = "Player";
    float _fadedAlpha = .4f;
    float _fadeSeconds = .25f;
    Ref<Engine::GameObject> _target;
    int _framesUntilSearch = 0;
};

}  // namespace Engine
