/*
 * Checks the meshes that MeshData builds for each kind: they must fill their unit box, have
 * normals of length 1 and wind their triangles outwards. The same test runs once per kind with the
 * expected bounds as its parameter. Separate tests cover the capsule's marks for stretching and
 * the names of the kinds.
 */
#include "engine/render/MeshData.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct Expected {
    MeshKind kind;
    Vec3 boundsMin;
    Vec3 boundsMax;
};

// GoogleTest finds this by the argument's type and uses it to print the parameter; otherwise it
// would show raw bytes.
void PrintTo(const Expected& expected, std::ostream* out) { *out << meshKindName(expected.kind); }

class MeshDataTest : public ::testing::TestWithParam<Expected> {};

TEST_P(MeshDataTest, FillsTheUnitBoxWithOutwardWoundTriangles) {
    const Expected expected = GetParam();
    const MeshData mesh = MeshData::build(expected.kind);
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);

    // Both start far outside the unit box on the wrong side, so the first vertex replaces them.
    Vec3 low(1e9f), high(-1e9f);
    for (const MeshVertex& vertex : mesh.vertices) {
        low = glm::min(low, vertex.position);
        high = glm::max(high, vertex.position);
        EXPECT_NEAR(glm::length(vertex.normal), 1.0f, 1e-4f);
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(low[axis], expected.boundsMin[axis], 1e-4f) << meshKindName(expected.kind) << " axis " << axis;
        EXPECT_NEAR(high[axis], expected.boundsMax[axis], 1e-4f) << meshKindName(expected.kind) << " axis " << axis;
    }

    int degenerate = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size());
        const MeshVertex& a = mesh.vertices[mesh.indices[i]];
        const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
        const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
        // The cross product points to the side from which a, b, c run counterclockwise in
        // right-handed axes. For a = (0, 0, 0), b = (0, 0, 1), c = (1, 0, 0) it is (0, 1, 0), so
        // such a triangle faces up and agrees with normals that point up.
        const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // A triangle without area has no direction to compare, so it is counted instead of
        // checked.
        if (glm::length(face) < 1e-7f) {
            ++degenerate;  // pole triangles of spheres and the capsule's body band before stretching
            continue;
        }
        EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0)
            << meshKindName(expected.kind) << " triangle " << i / 3;
    }
    // At most a quarter of the triangles may be without area, so a mesh that has mostly collapsed
    // cannot pass by being skipped.
    EXPECT_LE(degenerate, int(mesh.indices.size() / 3) / 4);
}

// The plane is flat, so its bounds are 0 in y at both ends. The last argument names each run after
// its kind, which must be unique and a valid test name.
INSTANTIATE_TEST_SUITE_P(Kinds, MeshDataTest,
                         ::testing::Values(Expected{MeshKind::Box, Vec3(-0.5f), Vec3(0.5f)},
                                           Expected{MeshKind::Sphere, Vec3(-0.5f), Vec3(0.5f)},
                                           Expected{MeshKind::Capsule, Vec3(-0.5f), Vec3(0.5f)},
                                           Expected{MeshKind::Cylinder, Vec3(-0.5f), Vec3(0.5f)},
                                           Expected{MeshKind::Plane, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}}),
                         [](const auto& test) { return std::string(meshKindName(test.param.kind)); });

TEST(MeshData, CapsuleCapsAreMarkedForStretching) {
    const MeshData capsule = MeshData::build(MeshKind::Capsule);
    for (const MeshVertex& vertex : capsule.vertices) {
        // Stretching needs a side for each vertex of the capsule, even at height 0, where either
        // cap may own it and the sign is therefore not checked.
        ASSERT_NE(vertex.capSide, 0.0f);
        if (vertex.position.y > 1e-4f) {
            EXPECT_EQ(vertex.capSide, 1.0f);
        } else if (vertex.position.y < -1e-4f) {
            EXPECT_EQ(vertex.capSide, -1.0f);
        }
    }
    // Other shapes are not stretched this way; the sphere, though just as round, must carry no
    // mark.
    for (const MeshVertex& vertex : MeshData::build(MeshKind::Sphere).vertices) EXPECT_EQ(vertex.capSide, 0.0f);
}

TEST(MeshKind, NamesRoundTripAndUnknownNamesAreRefused) {
    for (MeshKind kind : kMeshKinds) EXPECT_EQ(parseMeshKind(meshKindName(kind)), kind);
    // Names must match exactly: neither another word for the shape nor a capital letter is
    // accepted.
    EXPECT_FALSE(parseMeshKind("cube").has_value());
    EXPECT_FALSE(parseMeshKind("Box").has_value());
}

}  // namespace
