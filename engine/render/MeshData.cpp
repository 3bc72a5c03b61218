/*
 * Builds the vertices and triangle indices of each unit mesh on the CPU. Flat shapes are put
 * together with addFace; round ones lay down rings of vertices, which joinRings then stitches into
 * triangles. Vertex order and winding are tied together: the helpers index vertices by the order
 * they were added, and the renderer culls by winding, so a change to one means checking the other.
 */
#include "engine/render/MeshData.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr int kSegments = 16;
constexpr int kRings = 10;

// Adds a unit square around `center`. `u` and `v` must be unit vectors at right angles with
// cross(u, v) pointing outward, since that product is both the normal and the side the triangles
// face; swapping them turns the face inside out.
void addFace(MeshData& mesh, const Vec3& center, const Vec3& u, const Vec3& v) {
    const Vec3 normal = glm::cross(u, v);
    const auto first = std::uint32_t(mesh.vertices.size());
    for (const Vec2 corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)}) {
        mesh.vertices.push_back({center + (u * corner.x + v * corner.y) * 0.5f, normal});
    }
    mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

// Joins ring after ring of kSegments + 1 vertices each, rings running from top to bottom.
void joinRings(MeshData& mesh, std::uint32_t first, std::uint32_t ringCount) {
    constexpr std::uint32_t segments = kSegments;
    constexpr std::uint32_t stride = segments + 1;
    // N rings give N - 1 bands: the sphere's 11 rings make 10 bands of 16 quads, 960 indices.
    for (std::uint32_t ring = 0; ring + 1 < ringCount; ++ring) {
        for (std::uint32_t segment = 0; segment < segments; ++segment) {
            const std::uint32_t a = first + ring * stride + segment;
            const std::uint32_t below = a + stride;
            mesh.indices.insert(mesh.indices.end(), {a, a + 1, below + 1, a, below + 1, below});
        }
    }
}

Vec3 aroundY(float angle) { return {std::cos(angle), 0, std::sin(angle)}; }

float segmentAngle(int segment) { return 2.0f * std::numbers::pi_v<float> * float(segment) / kSegments; }

// One ring of the unit sphere at polar angle `polar` (0 at the top).
void addSphereRing(MeshData& mesh, float polar, float capSide) {
    // Inclusive, so a ring has 17 vertices: the last repeats the first position, which lets
    // joinRings use a + 1 without wrapping.
    for (int segment = 0; segment <= kSegments; ++segment) {
        const Vec3 around = aroundY(segmentAngle(segment));
        const Vec3 normal{around.x * std::sin(polar), std::cos(polar), around.z * std::sin(polar)};
        mesh.vertices.push_back({normal * 0.5f, normal, capSide});
    }
}

float ringPolar(int ring) { return std::numbers::pi_v<float> * float(ring) / kRings; }

MeshData box() {
    MeshData mesh;
    const Vec3 x = kRight, y = kUp, z = kForward;
    addFace(mesh, x * 0.5f, y, z);
    addFace(mesh, -x * 0.5f, z, y);
    addFace(mesh, y * 0.5f, z, x);
    addFace(mesh, -y * 0.5f, x, z);
    addFace(mesh, z * 0.5f, x, y);
    addFace(mesh, -z * 0.5f, y, x);
    return mesh;
}

MeshData sphere() {
    MeshData mesh;
    for (int ring = 0; ring <= kRings; ++ring) addSphereRing(mesh, ringPolar(ring), 0);
    joinRings(mesh, 0, kRings + 1);
    return mesh;
}

// A sphere cut at its equator: the shader pushes the halves apart, the band between them is the body.
MeshData capsule() {
    MeshData mesh;
    for (int ring = 0; ring <= kRings / 2; ++ring) addSphereRing(mesh, ringPolar(ring), 1);
    // The equator, ring 5 of 10, is added a second time with the other capSide, which makes 12
    // rings. kRings must stay even, or kRings / 2 would miss the equator.
    for (int ring = kRings / 2; ring <= kRings; ++ring) addSphereRing(mesh, ringPolar(ring), -1);
    joinRings(mesh, 0, kRings + 2);
    return mesh;
}

// The rim gets its own vertices because those of the side, at the same positions, carry sideways
// normals. The sign of `y` picks both the normal and the winding.
void addCap(MeshData& mesh, float y) {
    const Vec3 normal{0, y > 0 ? 1.0f : -1.0f, 0};
    const auto center = std::uint32_t(mesh.vertices.size());
    mesh.vertices.push_back({{0, y, 0}, normal});
    for (int segment = 0; segment <= kSegments; ++segment) {
        mesh.vertices.push_back({aroundY(segmentAngle(segment)) * 0.5f + Vec3(0, y, 0), normal});
    }
    for (std::uint32_t segment = 0; segment < std::uint32_t{kSegments}; ++segment) {
        const std::uint32_t rim = center + 1 + segment;
        if (y > 0) {
            mesh.indices.insert(mesh.indices.end(), {center, rim + 1, rim});
        } else {
            mesh.indices.insert(mesh.indices.end(), {center, rim, rim + 1});
        }
    }
}

MeshData cylinder() {
    MeshData mesh;
    // Top ring first, the order joinRings needs for outward triangles.
    for (const float y : {0.5f, -0.5f}) {
        for (int segment = 0; segment <= kSegments; ++segment) {
            const Vec3 around = aroundY(segmentAngle(segment));
            mesh.vertices.push_back({around * 0.5f + Vec3(0, y, 0), around});
        }
    }
    joinRings(mesh, 0, 2);
    addCap(mesh, 0.5f);
    addCap(mesh, -0.5f);
    return mesh;
}

MeshData plane() {
    MeshData mesh;
    // A single face at y = 0, turned up; it has no underside.
    addFace(mesh, Vec3(0), kForward, kRight);
    return mesh;
}

}  // namespace

MeshData MeshData::build(MeshKind kind) {
    switch (kind) {
        case MeshKind::Box: return box();
        case MeshKind::Sphere: return sphere();
        case MeshKind::Capsule: return capsule();
        case MeshKind::Cylinder: return cylinder();
        case MeshKind::Plane: return plane();
    }
    // Reached only by a value outside the enumeration.
    return box();
}

}  // namespace engine
