/*
 * Checks gl::glslEs300, which turns a desktop shader source into one for OpenGL ES 3.0. It
 * replaces the exact desktop version line with the ES one and precision statements and keeps the
 * body, while other text passes through unchanged.
 */
#include "engine/render/Gl.h"
#include "engine/render/ShaderSources.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using namespace engine;

namespace {

// The line break is part of the prefix, so cutting off this many characters leaves exactly the
// body.
constexpr std::string_view kDesktopVersion = "#version 330 core\n";

}  // namespace

// The browser's sources come from the desktop ones: same body, ES version line and precisions in front.
TEST(GlslEs, EveryDesktopShaderKeepsItsBodyUnderTheEsPreamble) {
    const std::string_view sources[] = {shaders::kShapeVertex, shaders::kSceneFragment, shaders::kShadowFragment,
                                        shaders::kOverlayVertex, shaders::kOverlayFragment};
    for (const std::string_view source : sources) {
        ASSERT_TRUE(source.starts_with(kDesktopVersion)) << source;
        const std::string es = gl::glslEs300(source);
        EXPECT_TRUE(es.starts_with("#version 300 es\n")) << es;
        EXPECT_TRUE(std::string_view(es).ends_with(source.substr(kDesktopVersion.size()))) << es;
        EXPECT_EQ(es.find("#version 330"), std::string::npos) << es;
        for (const char* precision : {"precision highp float;", "precision highp sampler2DShadow;"}) {
            // find gives npos, the largest value, for a missing text, so this fails both when the
            // precision is absent and when it comes after the body.
            EXPECT_LT(es.find(precision), es.find(source.substr(kDesktopVersion.size()))) << precision;
        }
    }
}

TEST(GlslEs, PiecesWithoutTheDesktopVersionLineStayAsTheyAre) {
    // GLSL wants its version line first, so a piece without one must not gain one. The 450 source
    // shows that other versions are not converted either.
    const std::string_view pieces[] = {shaders::kSceneVertexMain, shaders::kShadowVertexMain,
                                       "#version 450\nvoid main() {}\n", ""};
    for (const std::string_view piece : pieces) {
        EXPECT_EQ(gl::glslEs300(piece), piece);
    }
}
