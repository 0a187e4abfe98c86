#pragma once
// Walks the player to a point by holding the joystick, the way a person would: it plans a
// path around the stage's solid colliders on a navigation mesh of its own (the player's
// cast circle plus a margin is the agent radius), pushes the stick toward the path's next
// corner each frame, plans again when the player is pushed off the path or stops making
// headway, and lets go of the stick on arrival. It only ever touches the joystick, so the
// player moves by its own cast-and-slide rules. Scripted runs and the playing bot drive it.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"

class Player;
namespace Engine {
class Joystick;
class NavigationWorld;
class SceneManager;
struct NavMeshBuildSource;
}  // namespace Engine

namespace App {

class Pilot {
public:
    struct Settings {
        // Let go once the player's feet are this close to the target.
        float arrivalDistance = 0.15f;
        // Kept between the player's cast circle and every obstacle on the planned path.
        float clearance = 0.15f;
        // Farther than this from the path's current leg counts as pushed off.
        float offPathDistance = 0.6f;
        // Game seconds without this much headway count as stuck.
        float stuckSeconds = 0.75f;
        float stuckDistance = 0.05f;
        // Plans again in a row, with no headway between them, before the walk is given up.
        int maxReplans = 4;
        float cellSize = 0.1f;
    };
    enum class EState { Idle, Walking, Arrived, Failed };

    Pilot();
    explicit Pilot(Settings settings);
    ~Pilot();
    Pilot(const Pilot&) = delete;
    Pilot& operator=(const Pilot&) = delete;

    // Starts a walk of `player` to `target` (where its feet should end up) with `joystick`.
    // False, with `error` saying why, when no walkable path leads there; the stick is then
    // let go.
    bool WalkTo(Player& player, Engine::Joystick& joystick, Engine::Vector2 target, std::string& error);
    // Once a frame, before the frame runs: pushes the stick or lets it go.
    void Steer();
    // Lets go of the stick and forgets the walk (someone else takes the stick).
    void Stop();
    // Squares (centre, side) that walks keep out of as if they were walls, such as the pads a
    // walker does not mean to pay into; none that holds the walk's start or target.
    void SetAvoided(std::vector<std::pair<Engine::Vector2, float>> squares) { _avoided = std::move(squares); }

    EState State() const { return _state; }
    // Why the last walk was given up.
    const std::string& FailReason() const { return _failReason; }
    bool IsWalking() const { return _state == EState::Walking; }
    Engine::Vector2 Target() const { return _target; }
    // The planned corners the player's feet pass, from where the walk (or its last plan) began.
    std::vector<Engine::Vector2> Corners() const;
    int Plans() const { return _plans; }
    // Where the walk ends: the target, or the walkable point nearest it.
    Engine::Vector2 PlannedEnd() const { return _corners.empty() ? _target : _corners.back() - _offset; }

    // The blocking shapes of the stage for a walker on `layerMask`: every active solid
    // collider, on walkable ground that covers them all and the given points.
    static Engine::NavMeshBuildSource SolidColliders(const Engine::SceneManager& scenes, int layerMask,
                                                     const std::vector<Engine::Vector2>& alsoCover);

private:
    bool Plan(std::string& error);
    void Release();
    void Fail(std::string why);
    Engine::Vector2 Centre() const;  // the cast circle's centre
    float ReachDistance() const;

    Settings _settings;
    std::vector<std::pair<Engine::Vector2, float>> _avoided;
    std::unique_ptr<Engine::NavigationWorld> _navigation;
    std::vector<float> _meshShapes;  // what the mesh was built from
    Engine::Ref<Player> _player;
    Engine::Ref<Engine::Joystick> _joystick;
    EState _state = EState::Idle;
    std::string _failReason;
    Engine::Vector2 _target;
    Engine::Vector2 _offset;                // from the feet to the cast circle's centre
    float _radius = 0.f;                    // of the cast circle
    std::vector<Engine::Vector2> _corners;  // of the circle's centre
    size_t _next = 0;
    int _plans = 0;
    int _replansWithoutHeadway = 0;
    double _headwayCheckTime = 0.0;
    Engine::Vector2 _headwayCheckPosition;
};

}  // namespace App
