/*
 * Looks up registered component and asset types by their content name, and finds the name to show
 * for a C++ type. A failed factory lookup returns null, not an error, so the caller can word the
 * message with its own file and object path.
 */
#include "engine/content/TypeRegistry.h"

#include "engine/log/Log.h"

#include <cxxabi.h>

#include <cstdlib>

namespace engine {

namespace {

std::string demangle(const char* typeIdName) {
    int status = 0;
    // With a null buffer, __cxa_demangle allocates the result with malloc, so it is copied into a
    // string and released with free.
    char* readable = abi::__cxa_demangle(typeIdName, nullptr, nullptr, &status);
    if (status != 0 || !readable) return typeIdName;
    std::string name = readable;
    std::free(readable);
    // "engine::SceneObject" reads better as "SceneObject" in a data error.
    const std::size_t colon = name.rfind("::");
    // Skips the two colons: with "engine::SceneObject" the colon is at 6 and the name starts at 8.
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace

void TypeRegistry::reportDuplicate(const std::string& name) {
    log::error("content type '{}' is registered twice; the first registration stays", name);
}

TypeRegistry::AddComponent TypeRegistry::findComponent(std::string_view name) const {
    auto it = components_.find(name);
    return it == components_.end() ? nullptr : it->second.factory;
}

TypeRegistry::CreateAsset TypeRegistry::findAsset(std::string_view name) const {
    auto it = assets_.find(name);
    return it == assets_.end() ? nullptr : it->second.factory;
}

std::string TypeRegistry::nameOf(const char* typeIdName) const {
    auto it = names_.find(std::string_view(typeIdName));
    // An unregistered type still gets a readable name, taken from its C++ type.
    return it == names_.end() ? demangle(typeIdName) : it->second;
}

bool TypeRegistry::isComponentOf(const Component& component, std::string_view name) const {
    auto it = components_.find(name);
    // Compares exact types: a component whose class derives from the registered one does not
    // match.
    return it != components_.end() && it->second.typeIdName == typeid(component).name();
}

std::vector<std::string> TypeRegistry::componentNames() const {
    std::vector<std::string> names;
    for (const auto& entry : components_) names.push_back(entry.first);
    return names;
}

std::vector<std::string> TypeRegistry::assetNames() const {
    std::vector<std::string> names;
    for (const auto& entry : assets_) names.push_back(entry.first);
    return names;
}

}  // namespace engine
