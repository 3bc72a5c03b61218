/*
 * Uploads the generated meshes to GL once and draws them instanced. The constructor records in
 * each kind's vertex array where its vertices, indices and instances lie, so a frame just refills
 * the instance buffer with uploadInstances and then calls draw once per pass. A GL context must be
 * current from construction through destruction.
 */
#include "engine/render/MeshLibrary.h"

#include "engine/render/MeshData.h"

#include <cstddef>

namespace engine {

namespace {

// GL takes an offset into the bound buffer in the place of a pointer.
void* offset(std::size_t bytes) { return reinterpret_cast<void*>(bytes); }  // NOLINT(performance-no-int-to-ptr)

void describeVertices() {
    constexpr GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, offset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, offset(offsetof(MeshVertex, capSide)));
}

// Locations 3 to 6 hold the model matrix's columns, 7 the colour; all advance once per instance.
void describeInstances() {
    constexpr GLsizei stride = sizeof(MeshInstance);
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(3 + column);
        glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              offset(offsetof(MeshInstance, model) + sizeof(Vec4) * column));
        glVertexAttribDivisor(3 + column, 1);
    }
    glEnableVertexAttribArray(7);
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, offset(offsetof(MeshInstance, color)));
    glVertexAttribDivisor(7, 1);
}

}  // namespace

MeshLibrary::MeshLibrary() {
    for (MeshKind kind : kMeshKinds) {
        const MeshData data = MeshData::build(kind);
        GpuMesh& gpu = mesh(kind);
        glGenVertexArrays(1, &gpu.vertexArray);
        // The vertex array must be bound first: the attribute calls and the index buffer binding
        // below are recorded in it.
        glBindVertexArray(gpu.vertexArray);
        glGenBuffers(1, &gpu.vertices);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(),
                     GL_STATIC_DRAW);
        describeVertices();
        glGenBuffers(1, &gpu.indices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(std::uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        gpu.indexCount = GLsizei(data.indices.size());
        glGenBuffers(1, &gpu.instances);
        // describeInstances ties its attributes to the buffer bound here, which has no storage
        // until the first upload.
        glBindBuffer(GL_ARRAY_BUFFER, gpu.instances);
        describeInstances();
    }
    // Unbound so that a later index buffer binding cannot alter the last kind's vertex array.
    glBindVertexArray(0);
}

MeshLibrary::~MeshLibrary() {
    for (GpuMesh& gpu : meshes_) {
        glDeleteBuffers(1, &gpu.instances);
        glDeleteBuffers(1, &gpu.indices);
        glDeleteBuffers(1, &gpu.vertices);
        glDeleteVertexArrays(1, &gpu.vertexArray);
    }
}

void MeshLibrary::uploadInstances(MeshKind kind, std::span<const MeshInstance> instances) {
    GpuMesh& gpu = mesh(kind);
    // Stored before the early return, so an empty list makes draw skip the kind instead of
    // repeating the last frame's instances.
    gpu.instanceCount = GLsizei(instances.size());
    if (instances.empty()) return;
    const auto bytes = GLsizeiptr(instances.size_bytes());
    glBindBuffer(GL_ARRAY_BUFFER, gpu.instances);
    // Doubling leaves room to grow: 800 bytes reserve 1600, which then serves until a frame needs
    // more. The capacity does not shrink.
    if (bytes > gpu.instanceCapacity) gpu.instanceCapacity = bytes * 2;
    // Fresh storage each frame, so the driver need not wait for the last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, gpu.instanceCapacity, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());
}

// The caller has the shader program and its uniforms in place; the vertex array stays bound
// afterwards.
long MeshLibrary::draw(MeshKind kind) const {
    const GpuMesh& gpu = mesh(kind);
    if (gpu.instanceCount == 0) return 0;
    glBindVertexArray(gpu.vertexArray);
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, gpu.instanceCount);
    // A box has 36 indices, or 12 triangles, so 5 instances count as 60.
    return long(gpu.indexCount / 3) * gpu.instanceCount;
}

}  // namespace engine
