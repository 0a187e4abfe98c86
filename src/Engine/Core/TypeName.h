#pragma once
// The simple (unqualified) name of a C++ type, as the scene shows it: "CoroutineManager"
// for Modules::DesignPatterns::Singletons::CoroutineManager.
#include <string>
#include <typeinfo>

namespace Engine {

std::string DemangledSimpleName(const std::type_info& type);

template <class T>
const std::string& SimpleTypeName() {
    static const std::string name = DemangledSimpleName(typeid(T));
    return name;
}

}  // namespace Engine
