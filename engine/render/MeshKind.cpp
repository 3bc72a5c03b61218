/*
 * Maps mesh kinds to their data file names and back by exact match; unknown names give nullopt.
 */
#include "engine/render/MeshKind.h"

namespace engine {

std::string_view meshKindName(MeshKind kind) { return kMeshKindNames[meshKindIndex(kind)]; }

std::optional<MeshKind> parseMeshKind(std::string_view name) {
    for (MeshKind kind : kMeshKinds) {
        if (meshKindName(kind) == name) return kind;
    }
    return std::nullopt;
}

}  // namespace engine
