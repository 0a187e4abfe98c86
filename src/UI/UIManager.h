#pragma once
// The interface root of the stage: its canvases, the joystick and the main panel. Game code
// reaches the panel through UIManager::Instance()->UI_Panel_Main().
#include "Engine/Core/Reflect.h"
#include "Modules/DesignPatterns/Singletons/SingletonMono.h"

namespace Engine {
class Canvas;
class GameObject;
}  // namespace Engine
class UI_Panel_Main;

class UIManager : public Modules::DesignPatterns::Singletons::SingletonMono<UIManager> {
public:
    ::UI_Panel_Main* UI_Panel_Main() const { return _ui_Panel_Main; }

    // Kept apart from the scene fields above and never filled; game code reads only the panel.
    Engine::GameObject* Joystick() const { return _joystickProperty; }
    Engine::Canvas* RootCanvas() const { return _rootCanvasProperty; }
    Engine::Canvas* BranchCanvasGuide() const { return _branchCanvasGuideProperty; }
    Engine::Canvas* BranchCanvasGame() const { return _branchCanvasGameProperty; }
    Engine::Canvas* BranchCanvasTutorial() const { return _branchCanvasTutorialProperty; }
    Engine::Canvas* BranchCanvasJoystick() const { return _branchCanvasJoystickProperty; }

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override { SingletonMono::Awake(); }

private:
    Engine::Canvas* _rootCanvas = nullptr;
    Engine::Canvas* _branchCanvasJoystick = nullptr;
    Engine::Canvas* _branchCanvasGame = nullptr;
    Engine::Canvas* _branchCanvasTutorial = nullptr;
    Engine::Canvas* _branchCanvasGuide = nullptr;
    Engine::GameObject* _joystick = nullptr;
    ::UI_Panel_Main* _ui_Panel_Main = nullptr;

    Engine::GameObject* _joystickProperty = nullptr;
    Engine::Canvas* _rootCanvasProperty = nullptr;
    Engine::Canvas* _branchCanvasGuideProperty = nullptr;
    Engine::Canvas* _branchCanvasGameProperty = nullptr;
    Engine::Canvas* _branchCanvasTutorialProperty = nullptr;
    Engine::Canvas* _branchCanvasJoystickProperty = nullptr;
};
