/*
 * Adapts GLSL 3.30 sources to the running context and reports whether that context can run them.
 * The build platform picks which pair of functions is compiled; the ES conversion is compiled on
 * both.
 */
#include "engine/render/Gl.h"

namespace engine::gl {

namespace {

constexpr std::string_view kDesktopVersion = "#version 330 core\n";
constexpr std::string_view kEsPreamble =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2D;\n"
    "precision highp sampler2DShadow;\n";

}  // namespace

std::string glslEs300(std::string_view glsl330) {
    // The match includes the line break, so a source with any other first line comes back
    // unchanged.
    if (glsl330.substr(0, kDesktopVersion.size()) != kDesktopVersion) return std::string(glsl330);
    return std::string(kEsPreamble) + std::string(glsl330.substr(kDesktopVersion.size()));
}

#ifdef __EMSCRIPTEN__

std::string contextShortfall() {
    // The canvas context is made as WebGL 2 or not at all, and WebGL 2 runs every shader here.
    return {};
}

std::string shaderForContext(std::string_view glsl330) { return glslEs300(glsl330); }

#else

std::string contextShortfall() {
    const int version = epoxy_gl_version();
    // epoxy encodes the version as major * 10 + minor, so 33 is 3.3; an ES 3.2 context fails here
    // despite its number.
    if (epoxy_is_desktop_gl() && version >= 33) return {};
    return std::string("needs desktop OpenGL 3.3, the context offers ") + (epoxy_is_desktop_gl() ? "" : "OpenGL ES ") +
           std::to_string(version / 10) + "." + std::to_string(version % 10);
}

std::string shaderForContext(std::string_view glsl330) { return std::string(glsl330); }

#endif

}  // namespace engine::gl
