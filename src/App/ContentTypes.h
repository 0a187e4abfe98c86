#pragma once
// Every type the shipped content names: the Engine's, the game's and the showcase's.
namespace Engine {
class TypeRegistry;
}

namespace App {

void RegisterContentTypes(Engine::TypeRegistry& types);

}  // namespace App
