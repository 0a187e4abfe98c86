#pragma once
// A screen-space interface root. While enabled it is drawn over the world (as a screen layer
// ordered by sortOrder) and sees pointer events before the joystick. It draws its subtree in
// hierarchy order (parents first, then children in sibling order), skipping inactive objects.
// A press on a raycast-target graphic of the canvas is consumed; a press anywhere else is
// left for the handlers below (the joystick).
#include <map>
#include <optional>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Input/PointerEvents.h"
#include "Engine/Render/DrawContext.h"
#include "Engine/UI/CanvasSpace.h"

namespace Engine {

class Graphic;
class Selectable;

class Canvas : public Component, public IScreenLayer, public IPointerHandler {
public:
    // Canvases sit above the joystick (0); a higher sortOrder is drawn later and offered
    // taps earlier (priority 100 + sortOrder, kept within 50..150).
    static constexpr int BasePointerPriority = 100;
    static constexpr Vector2 DefaultSize{720.f, 1280.f};

    int SortOrder() const { return _sortOrder; }
    void SetSortOrder(int v) { _sortOrder = v; }
    Vector2 Size() const { return _size; }
    void SetSize(Vector2 s) { _size = s; }
    UINode RootNode() const;

    // The topmost raycast-target graphic under a screen point, or null.
    Graphic* Raycast(Vector2 screenPoint) const;
    // Node of an object of this canvas's subtree (the canvas object itself gives the root).
    std::optional<UINode> NodeOf(const Engine::GameObject& object) const;

    int ScreenOrder() const override { return _sortOrder; }
    void DrawScreen(IDrawContext& ctx) override;
    int PointerPriority() const override;
    bool HandlePointer(const PointerEvent& e) override;

    void OnEnable() override;
    void OnDisable() override;
    ~Canvas() override;
    void Reflect(FieldVisitor& v) override;

private:
    struct Press {
        Ref<Selectable> control;
    };
    void Unregister();
    Selectable* ControlAbove(Graphic* hit) const;

    int _sortOrder = 0;
    Vector2 _size = DefaultSize;
    bool _registered = false;
    std::map<int, Press> _presses;  // by pointer id
};

}  // namespace Engine
