/*
 * Lists a drawable's own colour and tap flag for field visitors, leaving the state tint out.
 */
#include "Engine/UI/Graphic.h"

#include "Engine/Core/Reflect.h"

namespace Engine {

void Graphic::Reflect(FieldVisitor& v) {
    Field(v, "color", _color);
    Field(v, "raycastTarget", _raycastTarget);
}

}  // namespace Engine
