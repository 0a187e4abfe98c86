/*
 * Copies the game manager's save-failing flag onto the notice each frame, switching it just on a
 * change; without a manager it is hidden.
 */
#include "UI/SaveNotice.h"

#include "Engine/Core/GameObject.h"
#include "Managers/GameManager.h"

void SaveNotice::Reflect(Engine::FieldVisitor& v) { Engine::Field(v, "Notice", Notice); }

void SaveNotice::Update() {
    if (!Notice) return;
    const GameManager* game = GameManager::InstanceIfAny();
    const bool failing = game && game->SaveFailing();
    if (Notice->ActiveSelf() != failing) Notice->SetActive(failing);
}
