#include "UI/UIManager.h"

#include "Engine/UI/Canvas.h"
#include "UI/UI_Panel_Main.h"

// Binds the scene fields to their content names. The separate Property references read by the
// canvas and joystick getters are not bound, so setting _rootCanvas leaves RootCanvas() unchanged.
void UIManager::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "_rootCanvas", _rootCanvas);
    Engine::Field(v, "_branchCanvasJoystick", _branchCanvasJoystick);
    Engine::Field(v, "_branchCanvasGame", _branchCanvasGame);
    Engine::Field(v, "_branchCanvasTutorial", _branchCanvasTutorial);
    Engine::Field(v, "_branchCanvasGuide", _branchCanvasGuide);
    Engine::Field(v, "_joystick", _joystick);
    Engine::Field(v, "_ui_Panel_Main", _ui_Panel_Main);
}
