#include "GlTestWindow.h"

#include "engine/render/Gl.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/ShaderSources.h"

#include <string>

using namespace engine;

namespace {

std::string es(std::string_view desktop) { return gl::glslEs300(desktop); }

std::string esShapeVertexWith(std::string_view main) { return es(shaders::kShapeVertex) + std::string(main); }

}  // namespace

// The browser's WebGL 2 compiles the ES form; a desktop context with ES 3 compatibility compiles the
// same language, so a shader edit that ES refuses shows here without a browser.
TEST_F(GlTestWindow, EsFormOfEveryRendererProgramCompilesAndLinks) {
    if (!epoxy_has_gl_extension("GL_ARB_ES3_compatibility")) {
        GTEST_SKIP() << "the context does not compile GLSL ES 3.00";
    }
    EXPECT_NE(ShaderProgram::build("scene", esShapeVertexWith(shaders::kSceneVertexMain), es(shaders::kSceneFragment)),
              nullptr);
    EXPECT_NE(
        ShaderProgram::build("shadow", esShapeVertexWith(shaders::kShadowVertexMain), es(shaders::kShadowFragment)),
        nullptr);
    EXPECT_NE(ShaderProgram::build("overlay", es(shaders::kOverlayVertex), es(shaders::kOverlayFragment)), nullptr);
}

// The context applies the ES rules to the ES form: an int-to-float conversion without a cast, which
// desktop GLSL takes, is refused. Without this the test above could pass sources ES cannot compile.
TEST_F(GlTestWindow, EsFormRefusesWhatEsDoesNotAllow) {
    if (!epoxy_has_gl_extension("GL_ARB_ES3_compatibility")) {
        GTEST_SKIP() << "the context does not compile GLSL ES 3.00";
    }
    const std::string vertex = es("#version 330 core\nvoid main() { float f = 1; gl_Position = vec4(f); }\n");
    EXPECT_EQ(ShaderProgram::build("implicit", vertex, es(shaders::kShadowFragment)), nullptr);
    const std::string desktop = "#version 330 core\nvoid main() { float f = 1; gl_Position = vec4(f); }\n";
    EXPECT_NE(ShaderProgram::build("implicit-desktop", desktop, shaders::kShadowFragment), nullptr);
}
