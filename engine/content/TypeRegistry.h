#pragma once

#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

// The component and asset classes content files may name, registered by explicit calls (each library
// offers a registerXxx(TypeRegistry&) function; there are no static initialisers).
class TypeRegistry {
public:
    using AddComponent = Component& (*)(SceneObject& object);
    using CreateAsset = std::unique_ptr<Asset> (*)();

    template <class T>
    void addComponent(const std::string& name) {
        static_assert(std::is_base_of_v<Component, T>, "addComponent takes a Component class");
        add(components_, name, typeid(T).name(), [](SceneObject& object) -> Component& {
            // Through the untyped call with T's hooks and order, exactly as addComponent<T> does it.
            return object.addComponent(std::make_unique<T>(), hooksOf<T>(), T::kExecutionOrder);
        });
    }

    template <class T>
    void addAsset(const std::string& name) {
        static_assert(std::is_base_of_v<Asset, T>, "addAsset takes an Asset class");
        add(assets_, name, typeid(T).name(), []() -> std::unique_ptr<Asset> { return std::make_unique<T>(); });
    }

    // An asset the code loads by name, so validation refuses content without it.
    struct RequiredAsset {
        std::string name;
        const char* typeIdName;
        bool (*accepts)(const Asset&);
    };
    template <class T>
    void requireAsset(const std::string& name) {
        required_.push_back(
            {name, typeid(T).name(), [](const Asset& asset) { return dynamic_cast<const T*>(&asset) != nullptr; }});
    }
    const std::vector<RequiredAsset>& requiredAssets() const { return required_; }

    // Null when no class is registered under the name.
    AddComponent findComponent(std::string_view name) const;
    CreateAsset findAsset(std::string_view name) const;

    // The registered name of the class whose typeid(...).name() is given; the C++ name when the
    // class is not registered ("SceneObject", "Template", ...).
    std::string nameOf(const char* typeIdName) const;
    // Whether `component` is exactly of the class registered under `name`.
    bool isComponentOf(const Component& component, std::string_view name) const;

    // Every registered name, in name order (for tools and tests that walk all classes).
    std::vector<std::string> componentNames() const;
    std::vector<std::string> assetNames() const;

private:
    template <class Factory>
    struct Entry {
        Factory factory;
        std::string typeIdName;
    };

    template <class Factory>
    void add(std::map<std::string, Entry<Factory>, std::less<>>& table, const std::string& name, const char* typeIdName,
             std::type_identity_t<Factory> factory) {
        if (!table.emplace(name, Entry<Factory>{factory, typeIdName}).second) {
            reportDuplicate(name);
            return;
        }
        names_.emplace(typeIdName, name);
    }
    static void reportDuplicate(const std::string& name);

    std::map<std::string, Entry<AddComponent>, std::less<>> components_;
    std::map<std::string, Entry<CreateAsset>, std::less<>> assets_;
    std::map<std::string, std::string, std::less<>> names_;  // typeid name -> registered name
    std::vector<RequiredAsset> required_;
};

}  // namespace engine
