#pragma once

// The OpenGL entry points the renderer uses: desktop GL 3.3 core through epoxy, or WebGL 2 through
// emscripten's OpenGL ES 3.0 headers in the browser build.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <string>
#include <string_view>

namespace engine::gl {

// Why the current context cannot run the renderer; empty when it can.
std::string contextShortfall();

// The renderer's shaders are written once, in GLSL 3.30 core. This is a source in the language of the
// current context: unchanged on the desktop, GLSL ES 3.00 in the browser.
std::string shaderForContext(std::string_view glsl330);

// The GLSL ES 3.00 form of a GLSL 3.30 core source: the version line swapped and high precision
// declared for floats, ints and the samplers ES leaves without a default.
std::string glslEs300(std::string_view glsl330);

}  // namespace engine::gl
