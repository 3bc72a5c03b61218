#pragma once

#include "engine/render/MeshInstance.h"
#include "engine/render/MeshKind.h"

#include "engine/render/Gl.h"

#include <array>
#include <span>

namespace engine {

// The unit meshes on the GPU, each with a vertex array that reads its instances from its own buffer.
class MeshLibrary {
public:
    MeshLibrary();
    ~MeshLibrary();
    MeshLibrary(const MeshLibrary&) = delete;
    MeshLibrary& operator=(const MeshLibrary&) = delete;

    void uploadInstances(MeshKind kind, std::span<const MeshInstance> instances);
    // One instanced draw of everything uploaded for `kind`; returns the triangles drawn.
    long draw(MeshKind kind) const;

private:
    struct GpuMesh {
        GLuint vertexArray = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        GLuint instances = 0;
        GLsizei indexCount = 0;
        GLsizei instanceCount = 0;
        GLsizeiptr instanceCapacity = 0;
    };

    GpuMesh& mesh(MeshKind kind) { return meshes_[meshKindIndex(kind)]; }
    const GpuMesh& mesh(MeshKind kind) const { return meshes_[meshKindIndex(kind)]; }

    std::array<GpuMesh, 5> meshes_;
};

}  // namespace engine
