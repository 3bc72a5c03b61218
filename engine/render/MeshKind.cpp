#include "engine/render/MeshKind.h"

namespace engine {

std::string_view meshKindName(MeshKind kind) {
    switch (kind) {
        case MeshKind::Box: return "box";
        case MeshKind::Sphere: return "sphere";
        case MeshKind::Capsule: return "capsule";
        case MeshKind::Cylinder: return "cylinder";
        case MeshKind::Plane: return "plane";
    }
    return "box";
}

std::optional<MeshKind> parseMeshKind(std::string_view name) {
    for (MeshKind kind : kMeshKinds) {
        if (meshKindName(kind) == name) return kind;
    }
    return std::nullopt;
}

}  // namespace engine
