#pragma once

#include "engine/scene/Template.h"

#include <functional>

namespace engine {

// A template whose tree is built by a function; tests and tools use it where no data file exists.
class CodeTemplate final : public Template {
public:
    using Build = std::function<void(SceneObject& root)>;

    CodeTemplate(std::string name, Build build);

private:
    SceneObject* make(World& world, SceneObject* parent, const Vec3& position, const Quat& rotation) const override;

    Build build_;
};

}  // namespace engine
