#include "Engine/Render/SpriteRenderer.h"

#include "Engine/Core/Reflect.h"

namespace Engine {

CANNERY_REGISTER_COMPONENT(SpriteRenderer);

void SpriteRenderer::Reflect(FieldVisitor& v) {
    Field(v, "sprite", _sprite);
    Field(v, "color", _color);
    Field(v, "sortingLayer", _sortingLayer);
    Field(v, "sortingOrder", _sortingOrder);
    Field(v, "flipX", _flipX);
    Field(v, "flipY", _flipY);
    Field(v, "size", _size);
}

}  // namespace Engine
