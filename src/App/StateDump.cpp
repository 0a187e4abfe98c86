#include "App/StateDump.h"

#include <fstream>

#include "Creatures/CreatureStateMachine.h"
#include "Creatures/MoveMentModles/PlayerMovementModule.h"
#include "Creatures/Player.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Camera.h"
#include "Items/BezierCurveMover.h"
#include "Items/Item.h"
#include "Managers/CurrencyManager.h"
#include "Managers/GameManager.h"
#include "Managers/SaveRecord.h"
#include "UI/SaveNotice.h"

namespace App {

namespace {

nlohmann::json XY(Engine::Vector3 v) { return nlohmann::json::array({v.x, v.y}); }

nlohmann::json PlayerDump(Player& player) {
    nlohmann::json p;
    p["position"] = XY(player.Transform()->Position());
    const auto* movement = player.MovementModule();
    p["facingRight"] = movement ? movement->IsFacingRight() : true;
    p["moving"] = movement ? movement->IsMoving() : false;
    const CreatureStateMachine* fsm = player.StateMachine();
    const auto* state = fsm ? fsm->CurrentState() : nullptr;
    p["state"] = !state ? "None" : state == const_cast<CreatureStateMachine*>(fsm)->CreatureRunState() ? "Run" : "Idle";
    return p;
}

}  // namespace

nlohmann::json BuildStateDump(Engine::SceneManager& scenes) {
    nlohmann::json dump;
    dump["time"] = Engine::Time::Now();
    dump["frames"] = Engine::Time::FrameCount();
    dump["seed"] = Engine::Random::Seed();
    dump["gold"] = CurrencyManager::Instance().Gold();
    if (auto* player = scenes.FindObjectOfType<Player>()) dump["player"] = PlayerDump(*player);
    if (Engine::Camera* camera = Engine::Camera::Main())
        dump["camera"] = {{"position", XY(camera->Transform()->Position())}, {"size", camera->OrthographicSize()}};
    int inFlight = 0, pooled = 0;
    for (Item* item : scenes.FindObjectsOfType<Item>(true)) {
        if (!item->IsInitialized())
            ++pooled;
        else if (item->Mover() && item->Mover()->IsRunning())
            ++inFlight;
    }
    dump["items"] = {{"inFlight", inFlight}, {"pooled", pooled}};
    if (GameManager* game = GameManager::InstanceIfAny()) dump["saveRecord"] = game->SaveRecord();
    // Whether saving works, as the player sees it: the last write failed, the notice is up.
    if (const GameManager* game = GameManager::InstanceIfAny()) {
        const SaveNotice* notice = scenes.FindObjectOfType<SaveNotice>(true);
        const bool shown = notice && notice->Notice && notice->Notice->ActiveInHierarchy();
        dump["save"] = {{"failing", game->SaveFailing()}, {"noticeShown", shown}};
    }
    return dump;
}

bool WriteStateDump(Engine::SceneManager& scenes, const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << BuildStateDump(scenes).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    out.close();
    if (!out) {
        Engine::Log::Error("could not write the state dump to " + path);
        return false;
    }
    return true;
}

}  // namespace App
