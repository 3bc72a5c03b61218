/*
 * Holds the GLSL text of three programs: the lit scene, the depth-only shadow pass and the 2D
 * overlay. Both mesh passes take their vertex shape from kShapeVertex, which carries the version
 * line and the helpers, so it has to come before kSceneVertexMain or kShadowVertexMain in the
 * joined source. The scene vertex stage also projects each point into the light's view, and the
 * fragment stage compares that depth with the shadow map.
 */
#pragma once

// GLSL 3.30 sources of the renderer's programs.
namespace engine::shaders {

// Instance attributes and the shape of a vertex, shared by the scene and the shadow pass. Capsule
// caps are pushed apart along the model's Y so that they stay round whatever the model's scale.
inline constexpr const char* kShapeVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in float a_capSide;
layout(location = 3) in mat4 i_model;
layout(location = 7) in vec4 i_color;
uniform int u_capsule;

vec3 modelScale() {
    return max(vec3(length(i_model[0].xyz), length(i_model[1].xyz), length(i_model[2].xyz)), vec3(1e-6));
}

vec3 shapePosition(vec3 scale) {
    if (u_capsule == 0) return a_position;
    float capHeight = min(scale.x, scale.y);
    float halfBody = max(scale.y - scale.x, 0.0) * 0.5;
    return vec3(a_position.x, (a_position.y * capHeight + a_capSide * halfBody) / scale.y, a_position.z);
}

vec3 shapeNormal(vec3 scale) {
    vec3 local = u_capsule == 0 ? a_normal / (scale * scale) : a_normal / scale;
    return normalize(mat3(i_model) * local);
}
)";

// For a capsule scaled (1, 2, 1), capHeight is 1 and halfBody 0.5, so a vertex at y 0.5 with cap
// side 1 lands at (0.5 + 0.5) / 2 = 0.5 in the model and 1.0 once scaled. Only the shadow lookup
// position is pushed out along the normal, which keeps a surface from shadowing itself;
// gl_Position is not moved.
inline constexpr const char* kSceneVertexMain = R"(
uniform mat4 u_viewProjection;
uniform mat4 u_lightViewProjection;
uniform float u_shadowNormalOffset;
out vec3 v_normal;
out vec4 v_color;
out vec4 v_lightPosition;

void main() {
    vec3 scale = modelScale();
    vec4 world = i_model * vec4(shapePosition(scale), 1.0);
    v_normal = shapeNormal(scale);
    v_color = i_color;
    v_lightPosition = u_lightViewProjection * vec4(world.xyz + v_normal * u_shadowNormalOffset, 1.0);
    gl_Position = u_viewProjection * world;
}
)";

// Points outside the map count as lit. Inside it, four comparisons at 0.75 texel diagonals are
// averaged: with two of them lit and a strength of 0.6, visibility is mix(1, 0.5, 0.6) = 0.7. The
// small depth bias stops rounding from making a surface shadow itself. Shadows dim only the
// directional part, so ambient light remains, and back faces flip their normal to be lit from
// their own side.
inline constexpr const char* kSceneFragment = R"(#version 330 core
in vec3 v_normal;
in vec4 v_color;
in vec4 v_lightPosition;
out vec4 o_color;
uniform vec3 u_toLight;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform int u_shadows;
uniform float u_shadowStrength;
uniform vec2 u_shadowTexel;
uniform sampler2DShadow u_shadowMap;

float lightVisibility() {
    if (u_shadows == 0) return 1.0;
    vec3 p = v_lightPosition.xyz / v_lightPosition.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    float lit = 0.0;
    for (int x = -1; x <= 1; x += 2) {
        for (int y = -1; y <= 1; y += 2) {
            lit += texture(u_shadowMap, vec3(p.xy + vec2(x, y) * 0.75 * u_shadowTexel, p.z - 0.0005));
        }
    }
    return mix(1.0, lit * 0.25, u_shadowStrength);
}

void main() {
    vec3 normal = normalize(gl_FrontFacing ? v_normal : -v_normal);
    float diffuse = max(dot(normal, u_toLight), 0.0);
    vec3 light = u_ambient + u_lightColor * diffuse * lightVisibility();
    o_color = vec4(v_color.rgb * light, v_color.a);
}
)";

// Uses the same shapePosition() as the scene pass; if the two differed, shadows would no longer
// match the drawn outlines.
inline constexpr const char* kShadowVertexMain = R"(
uniform mat4 u_lightViewProjection;

void main() {
    gl_Position = u_lightViewProjection * i_model * vec4(shapePosition(modelScale()), 1.0);
}
)";

// Depth is written without any fragment output, so the body stays empty.
inline constexpr const char* kShadowFragment = R"(#version 330 core
void main() {}
)";

// Maps pixels to clip space with y upward: on a screen 1920 wide, x = 480 becomes 0.25 * 2 - 1 =
// -0.5.
inline constexpr const char* kOverlayVertex = R"(#version 330 core
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in float a_glyph;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
out float v_glyph;

void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_glyph = a_glyph;
    gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Sprites sample an RGBA texture; glyphs take their alpha from the font's coverage texture.
inline constexpr const char* kOverlayFragment = R"(#version 330 core
in vec2 v_uv;
in vec4 v_color;
in float v_glyph;
out vec4 o_color;
uniform sampler2D u_sprites;
uniform sampler2D u_glyphs;

void main() {
    if (v_glyph > 0.5) {
        o_color = vec4(v_color.rgb, v_color.a * texture(u_glyphs, v_uv).r);
    } else {
        o_color = v_color * texture(u_sprites, v_uv);
    }
}
)";

}  // namespace engine::shaders
