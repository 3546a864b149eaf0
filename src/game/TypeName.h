#pragma once

#include <string>
#include <typeinfo>

// The readable C++ name of T ("GameData"), for messages and auto-created object names.
std::string DemangledTypeName(const std::type_info& type);

template <class T>
std::string TypeNameOf() {
    return DemangledTypeName(typeid(T));
}

// The name without its namespaces ("Manager" for "tools::Manager").
std::string ShortTypeName(const std::string& fullName);
