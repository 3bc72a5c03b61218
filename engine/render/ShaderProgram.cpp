/*
 * Compiles a vertex and a fragment stage, links them into one GL program and sends uniform values
 * to it. build() hands out an object only after a successful link, and the destructor deletes the
 * program. The set() overloads find their target through location(), which asks GL once per name
 * and caches the answer. glUniform calls write to whichever program is current, so use() has to
 * come before set().
 */
#include "engine/render/ShaderProgram.h"

#include "engine/log/Log.h"

#include <glm/gtc/type_ptr.hpp>

#include <vector>

namespace engine {

namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The length GL reports includes the terminating null and is 0 when there is no log, so at
    // least one zeroed char is kept for the string built from it.
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
    isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
              : glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

GLuint compile(const std::string& name, GLenum stage, const std::string& source) {
    const GLuint shader = glCreateShader(stage);
    const std::string forContext = gl::shaderForContext(source);
    // Points into forContext, which has to outlive glShaderSource(); GL copies the text during
    // that call.
    const char* text = forContext.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        log::error("ShaderProgram '{}': the {} shader does not compile: {}", name,
                   stage == GL_VERTEX_SHADER ? "vertex" : "fragment", infoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::build(const std::string& name, const std::string& vertexSource,
                                                    const std::string& fragmentSource) {
    const GLuint vertex = compile(name, GL_VERTEX_SHADER, vertexSource);
    const GLuint fragment = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Both stages are compiled before either is checked, so one run logs the errors of both.
    // glDeleteShader() ignores 0, so the stage that failed needs no test of its own.
    if (!vertex || !fragment) {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return nullptr;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them together with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        log::error("ShaderProgram '{}': the program does not link: {}", name, infoLog(program, true));
        glDeleteProgram(program);
        return nullptr;
    }
    return std::unique_ptr<ShaderProgram>(new ShaderProgram(program));
}

ShaderProgram::~ShaderProgram() { glDeleteProgram(program_); }

GLint ShaderProgram::location(const char* uniform) {
    auto it = locations_.find(std::string_view(uniform));
    // A uniform that the program lacks or the linker dropped gives -1, which is cached too;
    // glUniform calls silently ignore that location.
    if (it == locations_.end()) it = locations_.emplace(uniform, glGetUniformLocation(program_, uniform)).first;
    return it->second;
}

void ShaderProgram::set(const char* uniform, int value) { glUniform1i(location(uniform), value); }
void ShaderProgram::set(const char* uniform, float value) { glUniform1f(location(uniform), value); }
void ShaderProgram::set(const char* uniform, const Vec2& value) {
    glUniform2fv(location(uniform), 1, glm::value_ptr(value));
}
void ShaderProgram::set(const char* uniform, const Vec3& value) {
    glUniform3fv(location(uniform), 1, glm::value_ptr(value));
}
void ShaderProgram::set(const char* uniform, const Mat4& value) {
    // No transpose: glm stores matrices by column, as GLSL expects.
    glUniformMatrix4fv(location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace engine
