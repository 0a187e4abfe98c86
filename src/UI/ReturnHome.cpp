/*
 * Loads scene 0 through the scene manager of the component's own object.
 */
#include "UI/ReturnHome.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Reflect.h"
#include "Engine/Core/SceneManager.h"

void ReturnHome::LoadScence() { GameObject()->SceneManager()->LoadScene(0); }
