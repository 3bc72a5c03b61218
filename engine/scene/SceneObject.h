#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;
class World;

// A node of the scene tree: name, layer, tag, active flag, a transform relative to its parent, and
// the components attached to it. Objects are made by World::createObject or by instantiating a
// template; the parent (or the scene, for roots) owns them.
class SceneObject final : public Object {
public:
    ~SceneObject() override;

    World& world() const { return *world_; }
    Scene* scene() const { return scene_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    int layer() const { return layer_; }
    void setLayer(int layer);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    bool isDestroying() const { return destroying_; }

    // Tree.
    SceneObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    SceneObject& child(std::size_t index) const { return *children_[index]; }
    // Moves this object under `parent` (the scene root when null). With keepWorldPose the world
    // position, rotation and scale stay as they are.
    void setParent(SceneObject* parent, bool keepWorldPose = true);
    // A descendant by a path of child names separated by '/', or null.
    SceneObject* find(std::string_view path) const;
    // The path of names from the root to this object.
    std::string path() const;
    SceneObject& root();

    // Transform.
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void setLocalPosition(const Vec3& position);
    void setLocalRotation(const Quat& rotation);
    void setLocalScale(const Vec3& scale);
    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void setPosition(const Vec3& position);
    void setRotation(const Quat& rotation);
    void setPositionAndRotation(const Vec3& position, const Quat& rotation);
    const Mat4& localToWorld() const;
    Vec3 transformPoint(const Vec3& point) const;
    Vec3 transformDirection(const Vec3& direction) const;
    Vec3 inverseTransformPoint(const Vec3& point) const;
    Vec3 inverseTransformDirection(const Vec3& direction) const;
    Vec3 forward() const { return rotation() * kForward; }
    Vec3 right() const { return rotation() * kRight; }
    Vec3 up() const { return rotation() * kUp; }
    // Grows whenever the world transform changes, by a move of this object or of an ancestor.
    std::uint64_t transformRevision() const { return revision_; }

    // Drawing pose: physics sets an interpolated pose on bodies; renderMatrix() places everything
    // below such a body relative to it.
    void setRenderPose(const Mat4& pose);
    void clearRenderPose() { hasRenderPose_ = false; }
    Mat4 renderMatrix() const;

    // Components.
    template <class T, class... Args>
    T& addComponent(Args&&... args);
    Component& addComponent(std::unique_ptr<Component> component, std::uint8_t hooks, int executionOrder);
    template <class T>
    T* getComponent() const;
    template <class T>
    void getComponents(std::vector<T*>& out) const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent() const;
    std::size_t componentCount() const { return components_.size(); }
    Component& component(std::size_t index) const { return *components_[index]; }

private:
    friend class World;
    friend class Scene;

    SceneObject(World& world, Scene* scene, std::string name);
    void markTransformDirty();
    void refreshWorld() const;
    void refreshActive(bool parentActive);
    void setSceneRecursive(Scene* scene);

    World* world_;
    Scene* scene_;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::string name_;
    std::string tag_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    bool hasRenderPose_ = false;

    Vec3 localPosition_{0};
    Quat localRotation_ = identityRotation();
    Vec3 localScale_{1};
    std::uint64_t revision_ = 0;
    Mat4 renderPose_{1};
    mutable Mat4 worldMatrix_{1};
    mutable Quat worldRotation_ = identityRotation();
    mutable bool worldDirty_ = true;
};

template <class T, class... Args>
T& SceneObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "addComponent takes a Component class");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    addComponent(std::move(component), hooksOf<T>(), T::kExecutionOrder);
    return ref;
}

template <class T>
T* SceneObject::getComponent() const {
    for (const auto& component : components_) {
        if (component->isDestroying()) continue;
        if (auto* match = componentCast<T>(component.get())) return match;
    }
    return nullptr;
}

template <class T>
void SceneObject::getComponents(std::vector<T*>& out) const {
    for (const auto& component : components_) {
        if (component->isDestroying()) continue;
        if (auto* match = componentCast<T>(component.get())) out.push_back(match);
    }
}

template <class T>
T* SceneObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = getComponent<T>()) return own;
    for (const auto& childObject : children_) {
        if (T* found = childObject->getComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
T* SceneObject::getComponentInParent() const {
    for (const SceneObject* at = this; at; at = at->parent_) {
        if (T* found = at->getComponent<T>()) return found;
    }
    return nullptr;
}

}  // namespace engine
