#pragma once
// The showcase's demo components, for a content set's type registry.
namespace Engine {
class TypeRegistry;
}

namespace App {

void RegisterShowcaseTypes(Engine::TypeRegistry& types);

}  // namespace App
