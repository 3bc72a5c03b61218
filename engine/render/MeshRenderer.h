#pragma once

#include "engine/math/Math.h"
#include "engine/render/EnabledRegistry.h"
#include "engine/render/MeshKind.h"
#include "engine/scene/Component.h"

namespace engine {

// Draws one generated mesh on its scene object: `_size` is the shape's bounding box (for a capsule
// its diameter in x and z and its full height in y), `_offset` and `_rotation` place it in the
// object's frame. The RenderSystem draws every enabled one on an active object of its world.
class MeshRenderer : public Component {
public:
    static const EnabledRegistry<MeshRenderer>& enabledRenderers(World& world);

    void describe(FieldVisitor& visitor) override;
    void onEnable() override;
    void onDisable() override;

    MeshKind mesh() const { return _mesh; }
    void setMesh(MeshKind mesh) { _mesh = mesh; }
    const Color& color() const { return _color; }
    void setColor(const Color& color) { _color = color; }
    const Vec3& size() const { return _size; }
    void setSize(const Vec3& size) { _size = size; }
    const Vec3& offset() const { return _offset; }
    void setOffset(const Vec3& offset) { _offset = offset; }
    const Quat& rotation() const { return _rotation; }
    void setRotation(const Quat& rotation) { _rotation = rotation; }

    // The model matrix to draw with: the object's render matrix (interpolated for physics bodies)
    // times the mesh's own placement.
    Mat4 modelMatrix() const;

private:
    MeshKind _mesh = MeshKind::Box;
    Color _color{1, 1, 1, 1};
    Vec3 _size{1, 1, 1};
    Vec3 _offset{0, 0, 0};
    Quat _rotation = identityRotation();
};

}  // namespace engine
