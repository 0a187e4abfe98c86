#pragma once
// The game's component and data asset types, for a content set's type registry.
namespace Engine {
class TypeRegistry;
}

void RegisterGameTypes(Engine::TypeRegistry& types);
