#pragma once
// The engine systems every game run steps, added to the frame loop in their order: physics
// after FixedUpdate, navigation after Update, then animation, tweens and particles before
// drawing. The app and the benchmarks build the same world with it.
#include "Engine/Animation/AnimationSystem.h"
#include "Engine/Core/GameLoop.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Navigation/NavigationWorld.h"
#include "Engine/Physics/PhysicsWorld.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/Tween/TweenSystem.h"

namespace App {

struct WorldSystems {
    WorldSystems(Engine::SceneManager& scenes, Engine::GameLoop& loop) : physics(&scenes) {
        loop.AddSystem(&physics, 20);
        loop.AddSystem(&navigation, 30);
        loop.AddSystem(&animation, 60);
        loop.AddSystem(&tweens, 61);
        loop.AddSystem(&particles, 62);
    }

    Engine::PhysicsWorld physics;
    Engine::NavigationWorld navigation;
    Engine::AnimationSystem animation;
    Engine::TweenSystem tweens;
    Engine::ParticleSimulation particles;
};

}  // namespace App
