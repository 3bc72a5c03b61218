/*
 * Implements the nodes of the scene tree: ownership moves between parents and scenes, active state
 * spreads downwards, and world transforms are worked out on demand. Setters store values relative
 * to the parent and mark the subtree dirty; the first read afterwards rebuilds the cached matrix
 * and rotation, bringing the ancestors up to date on the way. Changes of the effective active
 * state go to the World, which enables or disables the components.
 */
#include "engine/scene/SceneObject.h"

#include "engine/log/Log.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace engine {

SceneObject::SceneObject(World& world, Scene* scene, std::string name)
    : world_(&world), scene_(scene), name_(std::move(name)) {}

SceneObject::~SceneObject() {
    // Children and components go first, while this object is still whole.
    children_.clear();
    components_.clear();
}

void SceneObject::setLayer(int layer) {
    if (layer < 0 || layer > 31) {
        log::error("layer {} of '{}' is outside 0 to 31; kept {}", layer, name_, layer_);
        return;
    }
    layer_ = layer;
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // A root counts as having an active parent, so its own flag alone decides.
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::refreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // The subtree depends on this object only through this value, so an unchanged value ends the
    // walk. Setting the flag under an inactive parent is such a case.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Deactivation runs the children first so a parent's onDisable sees its subtree already idle.
    if (!now) {
        for (auto& childObject : children_) childObject->refreshActive(false);
        world_->refreshComponents(*this);
    } else {
        world_->refreshComponents(*this);
        for (auto& childObject : children_) childObject->refreshActive(true);
    }
}

void SceneObject::setSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& childObject : children_) childObject->setSceneRecursive(scene);
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorldPose) {
    if (newParent == parent_) return;
    // Walking up from the new parent meets this object if the move would close a loop, which would
    // cut the subtree off from its scene.
    for (SceneObject* at = newParent; at; at = at->parent_) {
        if (at == this) {
            log::error("cannot parent '{}' under its own descendant '{}'", name_, newParent->name_);
            return;
        }
    }
    // The world pose is read before parent_ changes, while it still follows from the old
    // ancestors.
    const Vec3 worldPosition = position();
    const Quat worldRotation = rotation();
    const Vec3 worldScale = lossyScale();

    std::unique_ptr<SceneObject> self;
    auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == this; });
    // Ownership is taken out first; erasing an entry that still owned this object would delete it.
    self = std::move(*it);
    siblings.erase(it);

    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(std::move(self));
        if (newParent->scene_ != scene_) setSceneRecursive(newParent->scene_);
    } else {
        // Without a parent the object becomes a root of the scene it is already in.
        scene_->roots_.push_back(std::move(self));
    }

    if (keepWorldPose) {
        setPositionAndRotation(worldPosition, worldRotation);
        const Vec3 parentScale = newParent ? newParent->lossyScale() : Vec3(1);
        // The scale is divided axis by axis: world scale 6 under a parent of scale 2 gives local
        // scale 3. The floor keeps a parent scale of zero from dividing by zero.
        setLocalScale(worldScale / glm::max(parentScale, Vec3(1e-6f)));
    } else {
        markTransformDirty();
    }
    refreshActive(newParent ? newParent->activeInHierarchy_ : true);
}

// Each round takes the name before the first '/', steps to the first child that has it and goes on
// with the rest: "Arm/Hand" finds Arm, then Hand below it. An empty path gives this object itself.
SceneObject* SceneObject::find(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& childObject : at->children_) {
            if (childObject->name_ == part) {
                next = childObject.get();
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(at);
}

std::string SceneObject::path() const { return parent_ ? parent_->path() + "/" + name_ : name_; }

SceneObject& SceneObject::root() {
    SceneObject* at = this;
    while (at->parent_) at = at->parent_;
    return *at;
}

// Walks the whole subtree even where it is already dirty, because revision_ must grow with each
// change.
void SceneObject::markTransformDirty() {
    worldDirty_ = true;
    ++revision_;
    for (auto& childObject : children_) childObject->markTransformDirty();
}

void SceneObject::refreshWorld() const {
    if (!worldDirty_) return;
    // Matrices apply from right to left: scale first, then rotation, then translation.
    const Mat4 local =
        glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) * glm::scale(Mat4(1), localScale_);
    if (parent_) {
        worldMatrix_ = parent_->localToWorld() * local;
        // The rotation is kept beside the matrix, since the scale inside the matrix would distort
        // a rotation taken from it.
        worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
    } else {
        worldMatrix_ = local;
        worldRotation_ = localRotation_;
    }
    worldDirty_ = false;
}

void SceneObject::setLocalPosition(const Vec3& position) {
    localPosition_ = position;
    markTransformDirty();
}

void SceneObject::setLocalRotation(const Quat& rotation) {
    localRotation_ = glm::normalize(rotation);
    markTransformDirty();
}

void SceneObject::setLocalScale(const Vec3& scale) {
    localScale_ = scale;
    markTransformDirty();
}

const Mat4& SceneObject::localToWorld() const {
    refreshWorld();
    return worldMatrix_;
}

Vec3 SceneObject::position() const { return Vec3(localToWorld()[3]); }

Quat SceneObject::rotation() const {
    refreshWorld();
    return worldRotation_;
}

// Multiplies the scales axis by axis without regard to rotation, so it is only approximate for a
// rotated child under an unevenly scaled parent.
Vec3 SceneObject::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void SceneObject::setPosition(const Vec3& position) {
    localPosition_ = parent_ ? parent_->inverseTransformPoint(position) : position;
    markTransformDirty();
}

void SceneObject::setRotation(const Quat& rotation) {
    // World rotation is parent times local, so local is the inverse of the parent's times world.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation);
    markTransformDirty();
}

void SceneObject::setPositionAndRotation(const Vec3& position, const Quat& rotation) {
    if (parent_) {
        localPosition_ = parent_->inverseTransformPoint(position);
        localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * rotation);
    } else {
        localPosition_ = position;
        localRotation_ = glm::normalize(rotation);
    }
    markTransformDirty();
}

Vec3 SceneObject::transformPoint(const Vec3& point) const { return Vec3(localToWorld() * Vec4(point, 1)); }

// Uses the rotation alone, so scale does not change the length of the direction.
Vec3 SceneObject::transformDirection(const Vec3& direction) const { return rotation() * direction; }

Vec3 SceneObject::inverseTransformPoint(const Vec3& point) const {
    // The matrix is affine: inverting its 3 x 3 part is enough.
    const Mat4& matrix = localToWorld();
    return glm::inverse(Mat3(matrix)) * (point - Vec3(matrix[3]));
}

Vec3 SceneObject::inverseTransformDirection(const Vec3& direction) const {
    return glm::inverse(rotation()) * direction;
}

void SceneObject::setRenderPose(const Mat4& pose) {
    renderPose_ = pose;
    hasRenderPose_ = true;
}

Mat4 SceneObject::renderMatrix() const {
    if (hasRenderPose_) return renderPose_ * glm::scale(Mat4(1), lossyScale());
    for (const SceneObject* at = parent_; at; at = at->parent_) {
        if (at->hasRenderPose_) {
            // Places this object relative to the nearest ancestor with a drawing pose. Without
            // rotation or scale, a body at x = 10 drawn at 9.8 draws its child at 11 at 10.8.
            const Mat4 relative = glm::inverse(at->localToWorld()) * localToWorld();
            return at->renderMatrix() * relative;
        }
    }
    return localToWorld();
}

Component& SceneObject::addComponent(std::unique_ptr<Component> component, std::uint8_t hooks, int executionOrder) {
    Component& ref = *component;
    world_->handles_.adopt(ref);
    ref.owner_ = this;
    ref.hooks_ = hooks;
    // Shifts the signed order into the unsigned range so negative orders sort first: -1 becomes
    // 2147483647 and 0 becomes 2147483648. It fills the high half of order_, and the serial below
    // it settles ties by creation.
    const auto order = static_cast<std::uint64_t>(static_cast<std::int64_t>(executionOrder) + (1ll << 31));
    ref.order_ = (order << 32) | world_->nextSerial_++;
    components_.push_back(std::move(component));
    // Comes last because it may run onCreate and onEnable at once, which need the owner, hooks and
    // order in place.
    world_->attachComponent(ref);
    return ref;
}

}  // namespace engine
