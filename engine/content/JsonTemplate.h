#pragma once

#include "engine/scene/Template.h"

#include <nlohmann/json.hpp>

#include <string>

namespace engine {

class ContentLibrary;

// A template read from a content file: {"type": "Template", "root": {object}}. Each instantiation
// builds a fresh tree whose references point inside that copy. Being cached by the library for the
// whole run, its instanceId is stable.
class JsonTemplate final : public Template {
public:
    // Throws a ContentError when the document is not a template's shape.
    JsonTemplate(ContentLibrary& library, std::string name, std::string file, nlohmann::json document);

    // Builds the tree in `world` (under `parent` when not null) with its references resolved; throws a
    // ContentError and leaves nothing behind on bad data. Call it with construction open, so hooks
    // wait for the whole tree.
    SceneObject& build(World& world, SceneObject* parent) const;
    // True while a build of this template runs: an instance of it inside itself never ends.
    bool isBuilding() const { return building_; }
    const std::string& file() const { return file_; }

private:
    // A bad tree (possible only for content that skipped validation) is a logged error and null.
    SceneObject* make(World& world, SceneObject* parent, const Vec3& position, const Quat& rotation) const override;

    ContentLibrary& library_;
    std::string file_;
    nlohmann::json root_;
    mutable bool building_ = false;
};

}  // namespace engine
