#pragma once
// The interface root of the stage: its canvases, the joystick and the main panel. Game code
// reaches the panel through UIManager::Instance()->UI_Panel_Main().
#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"
#include "Modules/DesignPatterns/Singletons/SingletonMono.h"

namespace Engine {
class Canvas;
class GameObject;
}  // namespace Engine
class UI_Panel_Main;

class UIManager : public Modules::DesignPatterns::Singletons::SingletonMono<UIManager> {
public:
    ::UI_Panel_Main* UI_Panel_Main() const { return _ui_Panel_Main.Get(); }
    // Content sets the panel; a scene built in code hands it over here.
    void SetUI_Panel_Main(::UI_Panel_Main* panel) { _ui_Panel_Main = panel; }

    // Kept apart from the scene fields above and never filled; game code reads only the panel.
    Engine::GameObject* Joystick() const { return _joystickProperty.Get(); }
    Engine::Canvas* RootCanvas() const { return _rootCanvasProperty.Get(); }
    Engine::Canvas* BranchCanvasGuide() const { return _branchCanvasGuideProperty.Get(); }
    Engine::Canvas* BranchCanvasGame() const { return _branchCanvasGameProperty.Get(); }
    Engine::Canvas* BranchCanvasTutorial() const { return _branchCanvasTutorialProperty.Get(); }
    Engine::Canvas* BranchCanvasJoystick() const { return _branchCanvasJoystickProperty.Get(); }

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override { SingletonMono::Awake(); }

private:
    Engine::Ref<Engine::Canvas> _rootCanvas;
    Engine::Ref<Engine::Canvas> _branchCanvasJoystick;
    Engine::Ref<Engine::Canvas> _branchCanvasGame;
    Engine::Ref<Engine::Canvas> _branchCanvasTutorial;
    Engine::Ref<Engine::Canvas> _branchCanvasGuide;
    Engine::Ref<Engine::GameObject> _joystick;
    Engine::Ref<::UI_Panel_Main> _ui_Panel_Main;

    Engine::Ref<Engine::GameObject> _joystickProperty;
    Engine::Ref<Engine::Canvas> _rootCanvasProperty;
    Engine::Ref<Engine::Canvas> _branchCanvasGuideProperty;
    Engine::Ref<Engine::Canvas> _branchCanvasGameProperty;
    Engine::Ref<Engine::Canvas> _branchCanvasTutorialProperty;
    Engine::Ref<Engine::Canvas> _branchCanvasJoystickProperty;
};
