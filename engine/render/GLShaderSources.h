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

/// Opens the instanced vertex programs: the position and the per-instance attributes (`InstanceData`).
inline constexpr auto kInstancedVertexHead =
    detail::JoinSource(kVersion, R"(layout(location = 0) in vec3 a_position;
layout(location = 3) in vec4 i_model0;
layout(location = 4) in vec4 i_model1;
layout(location = 5) in vec4 i_model2;
layout(location = 6) in vec4 i_model3;
layout(location = 7) in vec4 i_normal0;
layout(location = 8) in vec4 i_normal1;
layout(location = 9) in vec4 i_normal2;
layout(location = 10) in vec4 i_color;
layout(location = 11) in vec4 i_surface0;
layout(location = 12) in vec4 i_surface1;
)");

/// Instanced meshes: per-vertex position/normal/uv, per-instance model matrix, normal matrix, colour and
/// lighting terms (see `SurfaceTerms`).
inline constexpr auto kMeshVertexSource =
    detail::JoinSource(kInstancedVertexHead, R"(layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_view_proj;
uniform vec4 u_main_st;
out vec3 v_normal;
out vec3 v_world;
out vec2 v_uv;
out vec4 v_color;
flat out vec4 v_surface0;
flat out vec4 v_surface1;
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    vec4 world = model * vec4(a_position, 1.0);
    gl_Position = u_view_proj * world;
    v_world = world.xyz;
    v_normal = mat3(i_normal0.xyz, i_normal1.xyz, i_normal2.xyz) * a_normal;
    v_uv = a_uv * u_main_st.xy + u_main_st.zw;
    v_color = i_color;
    v_surface0 = i_surface0;
    v_surface1 = i_surface1;
}
)");
inline constexpr const char* kMeshVertex = kMeshVertexSource.data();

/// Disc impostors (`DiscImpostor`): the same instance layout. In mesh space (faces at y = +-h) an
/// octagon round the disc lies in the face toward the eye, turned so that an edge faces the eye's side,
/// and walls hang from its five edges on that side to the other face's plane: planes touching the
/// disc's edge where it faces the eye. Together they cover the whole silhouette, and the walls put the
/// depth of the edge band close to the edge's own (within 8 % of the radius), so a disc's edge never
/// shows through a neighbour lying in front of it. The fragment program gets the point in mesh space
/// and the eye there. A corner's position holds its direction (x toward the eye's side, z across) and
/// in y whether it is a wall's foot.
/// u_disc0 = (radius, half thickness, field radius, border radius).
inline constexpr auto kDiscVertexSource =
    detail::JoinSource(kInstancedVertexHead, R"(uniform mat4 u_view_proj;
uniform vec3 u_camera_pos;
uniform vec4 u_disc0;
out vec3 v_world;
out vec3 v_local;
out vec4 v_color;
flat out vec3 v_eye;
flat out vec3 v_normal0;
flat out vec3 v_normal1;
flat out vec3 v_normal2;
flat out vec4 v_surface0;
flat out vec4 v_surface1;
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    mat3 normal_matrix = mat3(i_normal0.xyz, i_normal1.xyz, i_normal2.xyz);
    // The model's 3x3 inverse is the normal matrix transposed.
    vec3 eye = transpose(normal_matrix) * (u_camera_pos - i_model3.xyz);
    float radius = u_disc0.x, h = u_disc0.y;
    float side = eye.y >= 0.0 ? 1.0 : -1.0;
    float eye_across = length(eye.xz);
    vec2 along = eye_across > 1e-6 * radius ? eye.xz / eye_across : vec2(1.0, 0.0);
    vec2 across = vec2(-along.y, along.x);
    // The octagon's corners lie 1 / cos(22.5 degrees) out, so its edges touch the disc.
    vec2 p = (along * a_position.x + across * a_position.z) * (radius * 1.0823922);
    vec3 local = vec3(p.x, (a_position.y > 0.5 ? -side : side) * h, p.y);
    vec4 world = model * vec4(local, 1.0);
    gl_Position = u_view_proj * world;
    v_world = world.xyz;
    v_local = local;
    v_color = i_color;
    v_eye = eye;
    v_normal0 = i_normal0.xyz;
    v_normal1 = i_normal1.xyz;
    v_normal2 = i_normal2.xyz;
    v_surface0 = i_surface0;
    v_surface1 = i_surface1;
}
)");
inline constexpr const char* kDiscVertex = kDiscVertexSource.data();

// Lighting: Lambert diffuse from the key and the fill light over the ambient colour, a Blinn-Phong
// highlight of the key light, a studio environment (a vertical gradient) mirrored by reflective
// surfaces, a grazing-angle rim and an emissive share. Normal maps use a tangent frame built from
// screen-space derivatives, so meshes need no tangents; the frame's sign follows the uv orientation,
// which keeps it right in the left-handed world.
//
// The program is compiled in variants, one per set of the features below that a batch uses (a software
// rasteriser runs every branch of a shader on every pixel, taken or not). A variant leaves out only
// terms that are exactly nothing for every instance of the batch, so each pixel comes out the same as
// with every feature compiled in.
namespace mesh_feature {
inline constexpr unsigned kLit = 1u << 0;         // lit at all (Lit, Transparent); else colour * texture
inline constexpr unsigned kBumped = 1u << 1;      // a normal map is bound
inline constexpr unsigned kSpecular = 1u << 2;    // some instance has "_Specular" > 0
inline constexpr unsigned kReflection = 1u << 3;  // some instance has "_Reflection" > 0
inline constexpr unsigned kRim = 1u << 4;         // some instance has "_Rim" > 0
inline constexpr unsigned kEmission = 1u << 5;    // some instance has "_Emission" other than 0
// Every instance has the same lighting terms: they come from uniforms, not per-vertex outputs, which
// spares the rasteriser two interpolated inputs per triangle (the values are the same floats).
inline constexpr unsigned kUniformSurface = 1u << 6;
// The batch draws disc impostors: the disc vertex program, and the surface found by casting the
// pixel's ray against the disc instead of interpolated from a mesh.
inline constexpr unsigned kDisc = 1u << 7;
// Discs shaded the cheap way (the lowest quality level): the face flat, without the border's turned
// normals, and the edge's strip wrapped by a pseudo-angle instead of an arc tangent. Unlike the bits
// above this one changes the picture; the level asks for it, no batch does.
inline constexpr unsigned kPlainDisc = 1u << 8;
inline constexpr unsigned kAll = (1u << 9) - 1u;
/// The preprocessor names of the features, by bit.
inline constexpr const char* kDefines[] = {"LIT",      "BUMPED",          "SPECULAR", "REFLECTION", "RIM",
                                           "EMISSION", "UNIFORM_SURFACE", "DISC",     "PLAIN_DISC"};
}  // namespace mesh_feature

/// The mesh fragment program after its "#version" line and the defines of its variant.
inline constexpr const char* kMeshFragmentBody = R"(in vec4 v_color;
uniform sampler2D u_main_tex;
out vec4 o_color;
in vec3 v_world;
#ifdef DISC
in vec3 v_local;
flat in vec3 v_eye;
flat in vec3 v_normal0;
flat in vec3 v_normal1;
flat in vec3 v_normal2;
uniform vec4 u_main_st;
uniform vec4 u_disc0;  // radius, half thickness, field radius, border radius (fractions of the radius)
uniform vec4 u_disc1;  // the normals (radial, up) at the border and at the rim
uniform vec4 u_disc2;  // face texture: u0, u per radius, v0, v per radius
uniform vec4 u_disc3;  // edge texture: v at the bottom, v at the top, over this half height; texels
                       // per length across the edge over the face's
#else
in vec2 v_uv;
in vec3 v_normal;
#endif
#ifdef UNIFORM_SURFACE
uniform vec4 u_surface0;
uniform vec4 u_surface1;
#define SURFACE0 u_surface0
#define SURFACE1 u_surface1
#else
flat in vec4 v_surface0;
flat in vec4 v_surface1;
#define SURFACE0 v_surface0
#define SURFACE1 v_surface1
#endif
uniform sampler2D u_bump_tex;
uniform vec3 u_camera_pos;
uniform vec3 u_light_dir;
uniform vec3 u_light_color;
uniform vec3 u_fill_dir;
uniform vec3 u_fill_color;
uniform vec3 u_ambient;
uniform vec3 u_env_top;
uniform vec3 u_env_bottom;

#if defined(BUMPED) && !defined(DISC)
vec3 PerturbedNormal(vec3 n, vec3 p, vec2 uv, float strength) {
    vec3 t_normal = texture(u_bump_tex, uv).xyz * 2.0 - 1.0;
    t_normal.xy *= strength;
    vec3 dp1 = dFdx(p), dp2 = dFdy(p);
    vec2 duv1 = dFdx(uv), duv2 = dFdy(uv);
    vec3 dp2perp = cross(dp2, n);
    vec3 dp1perp = cross(n, dp1);
    vec3 t = dp2perp * duv1.x + dp1perp * duv2.x;
    vec3 b = dp2perp * duv1.y + dp1perp * duv2.y;
    float orientation = dot(dp1, dp2perp) < 0.0 ? -1.0 : 1.0;
    float len = max(dot(t, t), dot(b, b));
    if (len < 1e-20)
        return n;
    float scale = orientation * inversesqrt(len);
    return normalize(mat3(t * scale, b * scale, n) * t_normal);
}
#endif

#ifdef DISC
// Where the pixel's ray meets the disc, in world space, with the surface's frame there (normal, and the
// directions in which u and v grow) and its texture coordinates. Pixels of the quad off the disc are
// discarded. Texture gradients come from the quad's own face mapping (continuous over the quad), the
// edge's scaled to its strip, so the edge band samples the same detail level as the face.
struct DiscHit {
    vec3 world, n, t, b;
    vec2 uv, grad_x, grad_y;
};

DiscHit CastDisc() {
    float radius = u_disc0.x, h = u_disc0.y;
    bool bottom = v_eye.y < 0.0;
    // The ray from the eye through this point (at `along` = 1), where it crosses the near face's plane.
    vec3 d = v_local - v_eye;
    float at_face = ((bottom ? -h : h) - v_eye.y) / d.y;
    vec2 f = (v_eye.xz + d.xz * at_face) / radius;
    vec2 face_uv = vec2(u_disc2.x + (bottom ? -f.x : f.x) * u_disc2.y, u_disc2.z + f.y * u_disc2.w);
    face_uv = face_uv * u_main_st.xy + u_main_st.zw;
    DiscHit hit;
    hit.grad_x = dFdx(face_uv);
    hit.grad_y = dFdy(face_uv);
    mat3 to_world = mat3(v_normal0, v_normal1, v_normal2);
#ifdef PLAIN_DISC
    if (dot(f, f) <= 1.0) {
        hit.world = u_camera_pos + (v_world - u_camera_pos) * at_face;
        hit.n = to_world * vec3(0.0, bottom ? -1.0 : 1.0, 0.0);
        hit.uv = face_uv;
        return hit;
    }
#else
    float rho = length(f);
    if (rho <= 1.0) {
        // The face: the mesh's normals by ring, turning outward over the border and the bevel.
        vec2 radial = rho > 1e-6 ? f / rho : vec2(1.0, 0.0);
        float field = u_disc0.z, border = u_disc0.w;
        vec2 profile = rho <= field ? vec2(0.0, 1.0)
                     : rho <= border ? mix(vec2(0.0, 1.0), u_disc1.xy, (rho - field) / max(border - field, 1e-6))
                                     : mix(u_disc1.xy, u_disc1.zw, (rho - border) / max(1.0 - border, 1e-6));
        float side = bottom ? -1.0 : 1.0;
        hit.world = u_camera_pos + (v_world - u_camera_pos) * at_face;
        hit.n = to_world * vec3(radial.x * profile.x, side * profile.y, radial.y * profile.x);
        hit.t = to_world * vec3(bottom ? -1.0 : 1.0, 0.0, 0.0);
        hit.b = to_world * vec3(0.0, 0.0, 1.0);
        hit.uv = face_uv;
        return hit;
    }
#endif
    // The edge: where the ray enters the side between the faces.
    float a = dot(d.xz, d.xz);
    float half_b = dot(v_eye.xz, d.xz);
    float c = dot(v_eye.xz, v_eye.xz) - radius * radius;
    float q = half_b * half_b - a * c;
    if (q < 0.0 || a < 1e-12)
        discard;
    float along = (-half_b - sqrt(q)) / a;
    vec3 p = v_eye + d * along;
    if (abs(p.y) > h)
        discard;
    vec2 radial = p.xz / radius;
#ifdef PLAIN_DISC
    // A pseudo-angle: continuous and monotonic round the edge, 0 to 1 like the turn, at a fraction of
    // the arc tangent's cost; the strip's pattern bunches a little toward the diagonals.
    float quarter = radial.y / (abs(radial.x) + abs(radial.y) + 1e-9);
    float turn = (radial.x >= 0.0 ? quarter : 2.0 * sign(radial.y + 1e-9) - quarter) * 0.25;
#else
    float turn = atan(radial.y, radial.x) * 0.15915494;
#endif
    float across = clamp((p.y + u_disc3.z) / (2.0 * u_disc3.z), 0.0, 1.0);
    hit.world = u_camera_pos + (v_world - u_camera_pos) * along;
    hit.n = to_world * vec3(radial.x, 0.0, radial.y);
#ifndef PLAIN_DISC
    hit.t = to_world * vec3(-radial.y, 0.0, radial.x);
    hit.b = to_world * vec3(0.0, 1.0, 0.0);
#endif
    hit.uv = vec2(turn < 0.0 ? turn + 1.0 : turn, mix(u_disc3.x, u_disc3.y, across)) * u_main_st.xy + u_main_st.zw;
    // Along the edge the strip has 1/pi of the face's texels per length, across it u_disc3.w times
    // theirs: scaled so, the face's gradients pick the detail level that the edge itself would.
    vec2 strip_rate = vec2(0.31830989, u_disc3.w);
    hit.grad_x *= strip_rate;
    hit.grad_y *= strip_rate;
    return hit;
}
#endif

void main() {
#ifdef DISC
    DiscHit hit = CastDisc();
    vec4 base = textureGrad(u_main_tex, hit.uv, hit.grad_x, hit.grad_y) * v_color;
#else
    vec4 base = texture(u_main_tex, v_uv) * v_color;
#endif
#ifndef LIT
    o_color = base;
#else
    float specular = SURFACE0.x, shininess = max(SURFACE0.y, 1.0);
    float emission = SURFACE0.z, rim = SURFACE0.w;
    float metallic = SURFACE1.x, bump = SURFACE1.y, reflection = SURFACE1.z;

#ifdef DISC
    vec3 n = normalize(hit.n);
    vec3 to_eye = normalize(u_camera_pos - hit.world);
#ifdef BUMPED
    vec3 t_normal = textureGrad(u_bump_tex, hit.uv, hit.grad_x, hit.grad_y).xyz * 2.0 - 1.0;
    t_normal.xy *= bump;
    n = normalize(normalize(hit.t) * t_normal.x + normalize(hit.b) * t_normal.y + n * t_normal.z);
#endif
#else
    vec3 n = normalize(v_normal);
    vec3 to_eye = normalize(u_camera_pos - v_world);
    if (!gl_FrontFacing)
        n = -n;
#ifdef BUMPED
    n = PerturbedNormal(n, v_world, v_uv, bump);
#endif
#endif

    vec3 to_key = -u_light_dir;
    float key = max(dot(n, to_key), 0.0);
    float fill = max(dot(n, -u_fill_dir), 0.0);
    vec3 diffuse = u_ambient + u_light_color * key + u_fill_color * fill;
    vec3 c = base.rgb * diffuse * (1.0 - 0.6 * metallic);

    vec3 tint = mix(vec3(1.0), base.rgb, metallic);
#ifdef SPECULAR
    if (specular > 0.0 && key > 0.0) {
        vec3 h = normalize(to_key + to_eye);
        float highlight = pow(max(dot(n, h), 0.0), shininess) * (shininess + 8.0) / 24.0;
        c += tint * u_light_color * specular * highlight;
    }
#endif
#ifdef REFLECTION
    if (reflection > 0.0) {
        vec3 r = reflect(-to_eye, n);
        vec3 env = mix(u_env_bottom, u_env_top, smoothstep(-0.35, 0.65, r.y));
        c += tint * env * reflection;
    }
#endif
    float alpha = base.a;
#ifdef RIM
    if (rim > 0.0) {
        float grazing = pow(1.0 - max(dot(n, to_eye), 0.0), 3.0) * rim;
        c += mix(vec3(1.0), base.rgb, 0.5) * grazing;
        alpha = min(1.0, alpha + grazing);
    }
#endif
#ifdef EMISSION
    c += base.rgb * emission;
#endif
    o_color = vec4(c, alpha);
#endif
}
)";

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

/// Overlay quads in screen pixels; clipping in window pixels with soft edges; the flow light's band
/// (`UIFlowLight`) added where the sprite is drawn.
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
uniform vec4 u_flow_rect;
uniform vec2 u_flow;
const float kFlowHalfWidth = 0.12;
const float kFlowSlant = 0.25;
const float kFlowPeak = 0.6;
void main() {
    vec4 c = texture(u_main_tex, v_uv) * v_color;
    if (u_flow.y > 0.0) {
        // Into the sprite's own square, then along a band that leans right by a quarter of the
        // sprite and sweeps from wholly left of it to wholly right as the offset runs 0 to 1.
        vec2 q = (v_uv - u_flow_rect.xy) / u_flow_rect.zw;
        float along = q.x + kFlowSlant * q.y;
        float centre = mix(-kFlowHalfWidth, 1.0 + kFlowSlant + kFlowHalfWidth, u_flow.x);
        float band = 1.0 - smoothstep(0.0, kFlowHalfWidth, abs(along - centre));
        c.rgb = min(c.rgb + vec3(kFlowPeak * band * u_flow.y), vec3(1.0));
    }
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
