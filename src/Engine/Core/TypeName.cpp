/*
 * Turns a compiler's type name into the bare class name, keeping the raw name if demangling fails.
 */
#include "Engine/Core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Engine {

std::string DemangledSimpleName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> raw(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && raw ? raw.get() : type.name();
    // Drop template arguments and namespaces: "A::B<C::D>" -> "B".
    size_t angle = full.find('<');
    // This has to precede the search for the last "::", which could otherwise match inside the
    // template arguments.
    if (angle != std::string::npos) full.erase(angle);
    size_t colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

}  // namespace Engine
