#pragma once

#include "engine/math/Math.h"

#include "engine/render/Gl.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// A linked GL program with its uniform locations looked up once by name.
class ShaderProgram {
public:
    // Null (with the compiler's message in the log) when a stage does not compile or link.
    static std::unique_ptr<ShaderProgram> build(const std::string& name, const std::string& vertexSource,
                                                const std::string& fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void use() const { glUseProgram(program_); }
    void set(const char* uniform, int value);
    void set(const char* uniform, float value);
    void set(const char* uniform, const Vec2& value);
    void set(const char* uniform, const Vec3& value);
    void set(const char* uniform, const Mat4& value);

private:
    explicit ShaderProgram(GLuint program) : program_(program) {}
    GLint location(const char* uniform);

    GLuint program_;
    // Looked up by the caller's C string without building a std::string (which would allocate for
    // long uniform names every frame).
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    std::unordered_map<std::string, GLint, NameHash, std::equal_to<>> locations_;
};

}  // namespace engine
