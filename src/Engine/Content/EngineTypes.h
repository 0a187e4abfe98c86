#pragma once
// The Engine's own component types and content sections, for a content set's type registry.
namespace Engine {

class TypeRegistry;

void RegisterEngineTypes(TypeRegistry& types);

}  // namespace Engine
