#pragma once

#include <array>
#include <cstddef>

// GLSL 330 sources of the GL back end's programs.
namespace engine::glsl {

namespace detail {
/// Joins a source's opening (NUL-terminated) and the rest of it at compile time.
template <std::size_t A, std::size_t B>
constexpr std::array<char, A + B - 1> JoinSource(const std::array<char, A>& head, const char (&body)[B]) {
    std::array<char, A + B - 1> out{};
    for (std::size_t i = 0; i + 1 < A; ++i)
        out[i] = head[i];
    for (std::size_t i = 0; i < B; ++i)
        out[A - 1 + i] = body[i];
    return out;
}
}  // namespace detail

/// Opens every program's source.
inline constexpr auto kVersion = std::to_array("#version 330 core\n");

/// Opens the fragment programs that draw a textured, tinted surface: their inputs and their output.
inline constexpr auto kTexturedFragmentHead = detail::JoinSource(kVersion, R"(in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_main_tex;
out vec4 o_color;
)");

/// Instanced meshes: per-vertex position/normal/uv, per-instance model matrix, normal matrix and colour.
inline constexpr auto kMeshVertexSource =
    detail::JoinSource(kVersion, R"(layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
layout(location = 7) in vec4 i_normal0;
layout(location = 8) in vec4 i_normal1;
layout(location = 9) in vec4 i_normal2;
layout(location = 10) in vec4 i_color;
uniform mat4 u_view_proj;
uniform vec4 u_main_st;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    gl_Position = u_view_proj * (model * vec4(a_position, 1.0));
    v_normal = mat3(i_normal0.xyz, i_normal1.xyz, i_normal2.xyz) * a_normal;
    v_uv = a_uv * u_main_st.xy + u_main_st.zw;
    v_color = i_color;
}
)");
inline constexpr const char* kMeshVertex = kMeshVertexSource.data();

inline constexpr auto kMeshFragmentSource = detail::JoinSource(kTexturedFragmentHead, R"(in vec3 v_normal;
uniform int u_lit;
uniform vec3 u_light_dir;
uniform vec3 u_light_color;
uniform vec3 u_ambient;
void main() {
    vec4 c = texture(u_main_tex, v_uv) * v_color;
    if (u_lit == 1) {
        float diffuse = max(dot(normalize(v_normal), -u_light_dir), 0.0);
        c.rgb *= u_ambient + u_light_color * diffuse;
    }
    o_color = c;
}
)");
inline constexpr const char* kMeshFragment = kMeshFragmentSource.data();

/// World-space quads built on the CPU (particles).
inline constexpr auto kDynamicVertexSource =
    detail::JoinSource(kVersion, R"(layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_view_proj;
uniform vec4 u_main_st;
uniform vec4 u_tint;
out vec2 v_uv;
out vec4 v_color;
void main() {
    gl_Position = u_view_proj * vec4(a_position, 1.0);
    v_uv = a_uv * u_main_st.xy + u_main_st.zw;
    v_color = a_color * u_tint;
}
)");
inline constexpr const char* kDynamicVertex = kDynamicVertexSource.data();

inline constexpr auto kTexturedFragmentSource = detail::JoinSource(kTexturedFragmentHead, R"(void main() {
    o_color = texture(u_main_tex, v_uv) * v_color;
}
)");
inline constexpr const char* kTexturedFragment = kTexturedFragmentSource.data();

/// Overlay quads in screen pixels; clipping in window pixels with soft edges.
inline constexpr auto kOverlayVertexSource =
    detail::JoinSource(kVersion, R"(layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec4 u_viewport;
out vec2 v_uv;
out vec4 v_color;
void main() {
    vec2 ndc = (a_position - u_viewport.xy) / u_viewport.zw * 2.0 - 1.0;
    gl_Position = vec4(ndc, 0.0, 1.0);
    v_uv = a_uv;
    v_color = a_color;
}
)");
inline constexpr const char* kOverlayVertex = kOverlayVertexSource.data();

inline constexpr auto kOverlayFragmentSource =
    detail::JoinSource(kTexturedFragmentHead, R"(uniform int u_clipped;
uniform vec4 u_clip;
uniform vec2 u_soft;
void main() {
    vec4 c = texture(u_main_tex, v_uv) * v_color;
    if (u_clipped == 1) {
        vec2 p = gl_FragCoord.xy;
        vec2 lo = p - u_clip.xy;
        vec2 hi = u_clip.xy + u_clip.zw - p;
        vec2 inside = min(lo, hi);
        if (inside.x < 0.0 || inside.y < 0.0)
            discard;
        vec2 fade = vec2(u_soft.x > 0.0 ? clamp(inside.x / u_soft.x, 0.0, 1.0) : 1.0,
                         u_soft.y > 0.0 ? clamp(inside.y / u_soft.y, 0.0, 1.0) : 1.0);
        c.a *= fade.x * fade.y;
    }
    o_color = c;
}
)");
inline constexpr const char* kOverlayFragment = kOverlayFragmentSource.data();

/// The simple sky: a full-viewport triangle shaded from horizon to zenith.
inline constexpr auto kSkyVertexSource = detail::JoinSource(kVersion, R"(out float v_height;
void main() {
    vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
    v_height = p.y * 0.5 + 0.5;
    gl_Position = vec4(p, 1.0, 1.0);
}
)");
inline constexpr const char* kSkyVertex = kSkyVertexSource.data();

inline constexpr auto kSkyFragmentSource = detail::JoinSource(kVersion, R"(in float v_height;
uniform vec4 u_top;
uniform vec4 u_horizon;
out vec4 o_color;
void main() {
    o_color = mix(u_horizon, u_top, clamp(v_height, 0.0, 1.0));
}
)");
inline constexpr const char* kSkyFragment = kSkyFragmentSource.data();

}  // namespace engine::glsl
