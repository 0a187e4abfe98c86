/*
 * Simulates and draws one-shot bursts of particles. Play looks up the effect, seeds the generator
 * and creates the particles; ParticleSimulation then calls Advance, which moves them, drops the
 * expired ones and ends the burst when none remain. DrawWorld only reads that state, taking size
 * and colour from each particle's age. The definition is looked up by name at each use instead of
 * being kept, so a changed catalog shows at once, and the code has to cope with an effect that is
 * gone.
 */
#include "Engine/Render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Log.h"
#include "Engine/Core/Reflect.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/DrawnPosition.h"
#include "Engine/Render/ParticleCatalog.h"

namespace Engine {

namespace {
Color ColorAt(const std::vector<Color>& colors, float t) {
    if (colors.empty()) return Color::White();
    if (colors.size() == 1) return colors[0];
    // With three colours and t = .75, f is 1.5, so the result lies halfway between colours 1 and
    // 2. At t = 1, f is 2 and the index is held at 1, which gives the last colour without reading
    // past the end.
    float f = Mathf::Clamp01(t) * static_cast<float>(colors.size() - 1);
    size_t i = std::min(static_cast<size_t>(f), colors.size() - 2);
    return Color::Lerp(colors[i], colors[i + 1], f - static_cast<float>(i));
}
}  // namespace

GameObject* ParticleSystem::Spawn(const std::string& effect, Vector3 position) {
    SceneManager& m = SceneManager::Current();
    Engine::GameObject* go = m.CreateGameObject("Particles " + effect);
    go->Transform()->SetPosition(position);
    // Position and effect must both be set before Play, which reads them to create the particles.
    // Play also sets _played, so a later Start does not fire a second burst.
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->SetEffect(effect);
    ps->Play();
    return go;
}

const ParticleEffectDef* ParticleSystem::Def() const { return ParticleCatalog::Current().Find(_effect); }

void ParticleSystem::Start() {
    if (_playOnAwake && !_played) Play();
}

void ParticleSystem::Play() {
    _played = true;
    // Playing again restarts the burst: particles still in flight are dropped.
    _particles.clear();
    const ParticleEffectDef* d = Def();
    if (!d) {
        Log::Warning("Unknown particle effect \"" + _effect + "\"");
        _playing = true;  // finishes on the next step, so a missing effect still cleans up
        return;
    }
    // A fresh seed for each burst makes its look depend on the order of bursts in this world. The
    // order of the random draws below matters as well: swapping two of them changes how the
    // effects look.
    _rng.seed(GameObject()->SceneManager()->World().Particles().NextSeed());
    auto range = [this](Vector2 r) { return std::uniform_real_distribution<float>(r.x, r.y)(_rng); };
    Vector2 origin = DrawnPosition(Transform());  // where its body is seen
    for (int i = 0; i < d->count; ++i) {
        Particle p;
        // Half the spread goes to either side: direction 90 with spread 60 gives angles from 60 to
        // 120 degrees.
        float angle = (d->direction + range({-d->spread * .5f, d->spread * .5f})) * Mathf::Deg2Rad;
        float speed = range(d->speed);
        p.position = origin;
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.lifetime = range(d->lifetime);
        p.rotation = range({0.f, 360.f});
        p.spin = d->spin * (range({0.f, 1.f}) < .5f ? -1.f : 1.f);
        _particles.push_back(p);
    }
    _playing = true;
}

// The object stays even when _destroyWhenDone is set, because Advance returns early once _playing
// is false.
void ParticleSystem::Stop() {
    _particles.clear();
    _playing = false;
}

void ParticleSystem::Advance(float dt) {
    if (!_playing) return;
    const ParticleEffectDef* d = Def();
    const float g = d ? d->gravity : 0.f;
    for (Particle& p : _particles) {
        p.age += dt;
        // Velocity changes before position, so the step already uses the new speed: with gravity
        // 10, dt .1 and upward speed 2, the speed becomes 1 and the particle rises .1.
        p.velocity.y -= g * dt;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    // Removing particles at age >= lifetime keeps the age fraction in DrawWorld below 1.
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (_particles.empty()) {
        _playing = false;
        if (_destroyWhenDone && GameObject()) Destroy(GameObject());
    }
}

// The whole burst sorts as one item at the object's drawn position, however far its particles have
// flown.
SortKey ParticleSystem::SortKey() const {
    const ParticleEffectDef* d = Def();
    return {SortingLayers::IndexOrDefault(d ? d->sortingLayer : "Effects"), 0, DrawnPosition(Transform()).y, 0};
}

void ParticleSystem::DrawWorld(const CameraView& view, IDrawContext& ctx) {
    const ParticleEffectDef* d = Def();
    if (!d || _particles.empty()) return;
    const float ppu = view.PixelsPerUnit();
    // A sprite the context does not have falls back to circles.
    const bool sprite = !d->sprite.empty() && ctx.HasSprite(d->sprite);
    for (const Particle& p : _particles) {
        float t = p.age / p.lifetime;
        // Size runs from birth to death in world units, then becomes pixels: .25 to .05 is .15 at
        // half life, or 15 pixels at 100 pixels per unit.
        float size = Mathf::Lerp(d->size.x, d->size.y, t) * ppu;
        if (size < .5f) continue;
        Color c = ColorAt(d->colors, t);
        Vector2 s = view.WorldToScreen(p.position);
        if (sprite)
            ctx.DrawSprite(d->sprite, {s.x - size * .5f, s.y - size * .5f, size, size}, c, p.rotation);
        else
            ctx.FillCircle(s, size * .5f, c);
    }
}

void ParticleSystem::Reflect(FieldVisitor& v) {
    Field(v, "effect", _effect);
    Field(v, "playOnAwake", _playOnAwake);
    Field(v, "destroyWhenDone", _destroyWhenDone);
}

void ParticleSimulation::OnAdvance(float dt) {
    if (SceneManager* m = SceneManager::CurrentOrNull())
        m->Live<ParticleSystem>().ForEach([dt](ParticleSystem* ps) { ps->Advance(dt); });
}

// The name is checked against the catalogs passed in, not those of the current world.
void ParticleSystem::CheckContentNames(const Catalogs& catalogs, std::vector<std::string>& problems) const {
    ParticleCatalog::In(catalogs).CheckName("effect", _effect, problems);
}

}  // namespace Engine
