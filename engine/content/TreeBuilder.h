#pragma once

#include "engine/content/JsonFieldReader.h"
#include "engine/scene/Handle.h"

#include <nlohmann/json_fwd.hpp>

#include <initializer_list>
#include <string>
#include <vector>

namespace engine {

class Component;
class ContentLibrary;
class SceneObject;
class World;

// Builds the scene objects of one content file (a template's root or a scene's objects): object
// fields, components with their fields, children and nested template instances with overrides. The
// file's reference fields are resolved once its whole tree exists. Messages name the file and the
// object path from the file's root.
class TreeBuilder {
public:
    // Where the file's reference paths start: at the template's root ("" or "." is the root itself),
    // or, in a scene, at one of its root objects, named first ("Hero/Body/Hips").
    enum class Scope { TemplateRoot, SceneRoots };

    // Builds into `world`.
    TreeBuilder(ContentLibrary& library, World& world, std::string file, Scope scope);

    // Builds one entry (an object, or {"instance": template, ...}) under `parent`; `parentPath` is
    // the parent's path inside this file, empty for the file's roots.
    SceneObject& build(const nlohmann::json& entry, SceneObject* parent, const std::string& parentPath);
    void resolveReferences();
    // Destroys what this builder made, after a failure.
    void destroyBuilt();

private:
    using References = std::vector<JsonFieldReader::Reference>;

    SceneObject& buildObject(const nlohmann::json& entry, SceneObject* parent, const std::string& parentPath);
    SceneObject& buildInstance(const nlohmann::json& entry, SceneObject* parent, const std::string& parentPath);
    void readObjectFields(const nlohmann::json& fields, SceneObject& object, const std::string& path,
                          const std::vector<std::string>& skipped);
    void addComponents(const nlohmann::json& entry, SceneObject& object, const std::string& path);
    void buildChildren(const nlohmann::json& entry, SceneObject& object, const std::string& path);
    void applyOverrides(const nlohmann::json& overrides, SceneObject& root, const std::string& path);
    void readComponent(const nlohmann::json& fields, Component& component, const std::string& where,
                       References& references, bool listEntry);
    // Paths start at `base`; with null, at the scene roots this builder made.
    void resolve(References& references, SceneObject* base) const;
    SceneObject* findTarget(const std::string& path, SceneObject* base) const;
    // A scene reference whose first name belongs to two root objects would pick one silently.
    void refuseAmbiguousRoot(const JsonFieldReader::Reference& reference) const;
    std::string at(const std::string& path) const;

    ContentLibrary& library_;
    World& world_;
    std::string file_;
    Scope scope_;
    std::vector<Handle<SceneObject>> roots_;
    References references_;
};

}  // namespace engine
