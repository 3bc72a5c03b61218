/*
 * Holds one loaded scene as a name and the root objects it owns. World and SceneObject, as
 * friends, edit the root list directly.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class SceneObject;
class World;

// A loaded scene: a name and the root objects it owns.
class Scene {
public:
    Scene(World& world, std::string name) : world_(world), name_(std::move(name)) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    std::size_t rootCount() const { return roots_.size(); }
    // The index is not checked; it must be below rootCount().
    SceneObject& root(std::size_t index) const { return *roots_[index]; }

private:
    friend class World;
    friend class SceneObject;

    World& world_;
    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace engine
