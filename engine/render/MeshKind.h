#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

// The shapes the renderer generates. Each unit mesh fills the box from -0.5 to 0.5 on every axis, so a
// model scale is the size of the shape's bounding box (a capsule keeps round caps under any scale).
enum class MeshKind { Box, Sphere, Capsule, Cylinder, Plane };

inline constexpr std::array<MeshKind, 5> kMeshKinds{MeshKind::Box, MeshKind::Sphere, MeshKind::Capsule,
                                                    MeshKind::Cylinder, MeshKind::Plane};

// Names data files use, in the order of the enumeration.
inline constexpr std::array<const char*, 5> kMeshKindNames{"box", "sphere", "capsule", "cylinder", "plane"};

// The kind's place in kMeshKinds, for tables indexed by kind.
constexpr std::size_t meshKindIndex(MeshKind kind) { return static_cast<std::size_t>(kind); }

std::string_view meshKindName(MeshKind kind);
std::optional<MeshKind> parseMeshKind(std::string_view name);

}  // namespace engine
