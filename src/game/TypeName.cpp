/*
 * Turns the compiler's type names into readable ones and strips their namespaces.
 */
#include "game/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

std::string DemangledTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates the buffer with malloc, hence std::free as deleter.
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string ShortTypeName(const std::string& fullName) {
    std::size_t depth = 0, start = 0;
    // Colons inside template arguments are ignored: "a::Box<b::C>" gives "Box<b::C>".
    for (std::size_t i = 0; i < fullName.size(); ++i) {
        char c = fullName[i];
        if (c == '<') ++depth;
        if (c == '>' && depth > 0) --depth;
        if (depth == 0 && c == ':' && i + 1 < fullName.size() && fullName[i + 1] == ':')
            start = i + 2;
    }
    return fullName.substr(start);
}
