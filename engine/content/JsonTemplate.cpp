/*
 * Checks a template document once, on construction, and keeps just its "root" entry, from which
 * each build makes a new tree through its own TreeBuilder. make brackets a build with
 * beginConstruction and endConstruction and turns a ContentError into a log line, whereas a direct
 * caller of build receives the exception.
 */
#include "engine/content/JsonTemplate.h"

#include "engine/content/ContentError.h"
#include "engine/content/JsonFile.h"
#include "engine/content/TreeBuilder.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"

namespace engine {

using nlohmann::json;

JsonTemplate::JsonTemplate(ContentLibrary& library, std::string name, std::string file, json document)
    : library_(library), file_(std::move(file)) {
    setName(std::move(name));
    for (const auto& [key, value] : document.items()) {
        if (key != "type" && key != "root") {
            throw ContentError(file_ + ": unknown key \"" + key + "\" (a template has \"type\" and \"root\")");
        }
    }
    auto root = document.find("root");
    if (root == document.end()) throw ContentError(file_ + ": a template needs a \"root\" object");
    if (!root->is_object()) throw ContentError(file_ + ": \"root\" must be an object, got " + shownValue(*root));
    // make sets the root's pose after building, so a pose written here would be overwritten.
    for (const char* pose : {"position", "rotation"}) {
        if (root->contains(pose)) {
            throw ContentError(file_ + ": the root has a \"" + pose +
                               "\"; a template's root is placed where it is instantiated");
        }
    }
    root_ = std::move(*root);
}

SceneObject* JsonTemplate::make(World& world, SceneObject* parent, const Vec3& position, const Quat& rotation) const {
    world.beginConstruction();
    SceneObject* root = nullptr;
    try {
        // If build throws, this assignment never happens and the caller gets null.
        root = &build(world, parent);
        root->setPositionAndRotation(position, rotation);
    } catch (const ContentError& failure) {
        log::error("{}", failure.what());
    }
    world.endConstruction();
    return root;
}

SceneObject& JsonTemplate::build(World& world, SceneObject* parent) const {
    // Read through isBuilding when a nested entry names this template. Both ways out clear it, or
    // later instances would be refused as self-containing.
    building_ = true;
    TreeBuilder builder(library_, world, file_, TreeBuilder::Scope::TemplateRoot);
    try {
        SceneObject& root = builder.build(root_, parent, "");
        builder.resolveReferences();
        building_ = false;
        return root;
    } catch (...) {
        building_ = false;
        builder.destroyBuilt();
        throw;
    }
}

}  // namespace engine
