#include "engine/render/GLRenderBackend.h"

#include <epoxy/gl.h>
#include <malloc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLShaderSources.h"
#include "engine/render/Window.h"

namespace engine {
namespace {

constexpr int64_t kUnusedFramesBeforeRelease = 600;

struct GLMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    uint64_t version = 0;
    int64_t last_used = 0;
};

struct GLTexture {
    GLuint name = 0;
    uint64_t version = 0;
    int64_t last_used = 0;
};

const void* Offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

/// One variant of the mesh program (see `glsl::mesh_feature`) and its uniform locations. Locations of
/// uniforms a variant does not use are -1, which GL ignores.
struct MeshProgram {
    GLProgram program;
    struct {
        GLint view_proj, main_st, main_tex, light_dir, light_color, ambient;
        GLint bump_tex, camera_pos, fill_dir, fill_color, env_top, env_bottom;
        GLint surface0, surface1;
        GLint disc[4];
    } u{};
    int64_t pass = -1;  // the camera pass whose uniforms it holds
    bool failed = false;
};

/// The disc impostor's shape, profile and texture mapping (see `glsl::kMeshFragmentBody`).
void SetDiscUniforms(const GLint (&u)[4], const DiscImpostor& d) {
    glUniform4f(u[0], d.radius, d.half_thickness, d.field_radius, d.border_radius);
    glUniform4f(u[1], d.border_normal.x, d.border_normal.y, d.rim_normal.x, d.rim_normal.y);
    glUniform4f(u[2], d.face_uv.x, d.face_uv.y, d.face_uv.z, d.face_uv.w);
    // Texels per length across the edge strip over those along the face's v.
    const float face_rate = std::fabs(d.face_uv.w) / std::max(d.radius, 1e-6f);
    const float edge_rate =
        std::fabs(d.edge_v_top - d.edge_v_bottom) / std::max(2.0f * d.edge_half_height, 1e-6f);
    glUniform4f(u[3], d.edge_v_bottom, d.edge_v_top, d.edge_half_height,
                face_rate > 0.0f ? edge_rate / face_rate : 1.0f);
}

std::string MeshFragmentSource(unsigned features) {
    std::string source = glsl::kVersion.data();
    for (unsigned bit = 0; bit < std::size(glsl::mesh_feature::kDefines); ++bit)
        if (features & (1u << bit))
            source += std::string("#define ") + glsl::mesh_feature::kDefines[bit] + " 1\n";
    return source + glsl::kMeshFragmentBody;
}

/// The features a batch of instances needs: a term is left out only when it is nothing for all of them,
/// and the terms come from uniforms when every instance has the same.
unsigned MeshFeatures(const Material& material, bool bumped, const InstanceData* instances, size_t count) {
    using namespace glsl::mesh_feature;
    const bool lit = material.shader() == ShaderType::Lit || material.shader() == ShaderType::Transparent;
    if (!lit)
        return 0;
    unsigned features = kLit | (bumped ? kBumped : 0u);
    bool same_surface = count > 0;
    for (size_t i = 0; i < count; ++i) {
        if (same_surface && i > 0)
            same_surface = std::equal(std::begin(instances[i].surface), std::end(instances[i].surface),
                                      std::begin(instances[0].surface));
        // specular, shininess, emission, rim; metallic, bump, reflection, 0
        const float* surface = instances[i].surface;
        if (surface[0] > 0.0f)
            features |= kSpecular;
        if (surface[2] != 0.0f)
            features |= kEmission;
        if (surface[3] > 0.0f)
            features |= kRim;
        if (surface[6] > 0.0f)
            features |= kReflection;
    }
    return features | (same_surface ? kUniformSurface : 0u);
}

}  // namespace

struct GLRenderBackend::State {
    std::array<std::unique_ptr<MeshProgram>, glsl::mesh_feature::kAll + 1> mesh_programs;
    GLProgram dynamic_program, overlay_program, sky_program;
    int64_t pass = 0;  // counts camera passes, so each variant gets the pass's uniforms once
    struct {
        GLint view_proj, main_st, main_tex, tint;
    } dynamic_u{};
    struct {
        GLint viewport, main_tex, clipped, clip, soft;
    } overlay_u{};
    struct {
        GLint top, horizon;
    } sky_u{};

    std::unordered_map<uint64_t, GLMesh> meshes;
    std::unordered_map<uint64_t, GLTexture> textures;
    /// The buffers a camera pass streams its instances, particle vertices and overlay into. Passes
    /// take them in turn: a software rasteriser may still be drawing the last frames from a buffer, and
    /// refilling that one would make the driver wait for it (or flush mid-frame) before it can write.
    struct Streams {
        GLuint instance_vbo = 0;
        GLuint dynamic_vao = 0, dynamic_vbo = 0;
        GLuint overlay_vao = 0, overlay_vbo = 0;
    };
    static constexpr size_t kStreamSets = 6;  // three frames of two camera passes
    std::array<Streams, kStreamSets> streams;
    size_t next_streams = 0;
    GLuint overlay_ibo = 0;
    size_t overlay_index_quads = 0;
    GLuint sky_vao = 0;
    GLuint repeat_sampler = 0, clamp_sampler = 0, bump_sampler = 0;
    int width = 0, height = 0;
    int64_t frame = 0;
    bool active = true;      // the window is open
    bool abandoned = false;  // the context is gone: GL names are dead, delete nothing

    void Abandon() {
        abandoned = true;
        for (auto& variant : mesh_programs)
            if (variant)
                variant->program.Abandon();
        dynamic_program.Abandon();
        overlay_program.Abandon();
        sky_program.Abandon();
    }

    ~State() {
        if (abandoned)
            return;
        for (auto& [id, m] : meshes) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vbo);
            glDeleteBuffers(1, &m.ibo);
        }
        for (auto& [id, t] : textures)
            glDeleteTextures(1, &t.name);
        for (Streams& set : streams) {
            GLuint buffers[] = {set.instance_vbo, set.dynamic_vbo, set.overlay_vbo};
            glDeleteBuffers(3, buffers);
            GLuint arrays[] = {set.dynamic_vao, set.overlay_vao};
            glDeleteVertexArrays(2, arrays);
        }
        glDeleteBuffers(1, &overlay_ibo);
        glDeleteVertexArrays(1, &sky_vao);
        GLuint samplers[] = {repeat_sampler, clamp_sampler, bump_sampler};
        glDeleteSamplers(3, samplers);
    }

    /// The mesh program variant of `features`, built on first use; null (logged once) when it fails.
    MeshProgram* MeshVariant(unsigned features) {
        std::unique_ptr<MeshProgram>& slot = mesh_programs[features & glsl::mesh_feature::kAll];
        if (!slot) {
            slot = std::make_unique<MeshProgram>();
            const std::string fragment = MeshFragmentSource(features);
            const std::string name = "mesh variant " + std::to_string(features);
            GLProgram& p = slot->program;
            const char* vertex = features & glsl::mesh_feature::kDisc ? glsl::kDiscVertex : glsl::kMeshVertex;
            if (!p.Build(name.c_str(), vertex, fragment.c_str())) {
                Log::Error("GL: the " + name + " program could not be built; its batches are skipped");
                slot->failed = true;
            } else {
                slot->u = {
                    p.Uniform("u_view_proj"),
                    p.Uniform("u_main_st"),
                    p.Uniform("u_main_tex"),
                    p.Uniform("u_light_dir"),
                    p.Uniform("u_light_color"),
                    p.Uniform("u_ambient"),
                    p.Uniform("u_bump_tex"),
                    p.Uniform("u_camera_pos"),
                    p.Uniform("u_fill_dir"),
                    p.Uniform("u_fill_color"),
                    p.Uniform("u_env_top"),
                    p.Uniform("u_env_bottom"),
                    p.Uniform("u_surface0"),
                    p.Uniform("u_surface1"),
                    {p.Uniform("u_disc0"), p.Uniform("u_disc1"), p.Uniform("u_disc2"), p.Uniform("u_disc3")}};
            }
        }
        return slot->failed ? nullptr : slot.get();
    }

    bool Build() {
        // Every feature at once, for meshes and for discs: the variants that use all of the program's
        // code must build.
        if (!MeshVariant(glsl::mesh_feature::kAll & ~glsl::mesh_feature::kDisc) ||
            !MeshVariant(glsl::mesh_feature::kAll) ||
            !dynamic_program.Build("dynamic", glsl::kDynamicVertex, glsl::kTexturedFragment) ||
            !overlay_program.Build("overlay", glsl::kOverlayVertex, glsl::kOverlayFragment) ||
            !sky_program.Build("sky", glsl::kSkyVertex, glsl::kSkyFragment))
            return false;
        dynamic_u = {dynamic_program.Uniform("u_view_proj"), dynamic_program.Uniform("u_main_st"),
                     dynamic_program.Uniform("u_main_tex"), dynamic_program.Uniform("u_tint")};
        overlay_u = {overlay_program.Uniform("u_viewport"), overlay_program.Uniform("u_main_tex"),
                     overlay_program.Uniform("u_clipped"), overlay_program.Uniform("u_clip"),
                     overlay_program.Uniform("u_soft")};
        sky_u = {sky_program.Uniform("u_top"), sky_program.Uniform("u_horizon")};

        glGenBuffers(1, &overlay_ibo);
        for (Streams& set : streams) {
            glGenBuffers(1, &set.instance_vbo);
            BuildDynamicArrays(set);
            BuildOverlayArrays(set);
        }
        glGenVertexArrays(1, &sky_vao);
        glGenSamplers(1, &repeat_sampler);
        glGenSamplers(1, &clamp_sampler);
        glGenSamplers(1, &bump_sampler);
        for (GLuint s : {repeat_sampler, clamp_sampler, bump_sampler}) {
            GLint wrap = s == clamp_sampler ? GL_CLAMP_TO_EDGE : GL_REPEAT;
            glSamplerParameteri(s, GL_TEXTURE_WRAP_S, wrap);
            glSamplerParameteri(s, GL_TEXTURE_WRAP_T, wrap);
        }
        return glGetError() == GL_NO_ERROR;
    }

    static void BuildDynamicArrays(Streams& set) {
        glGenVertexArrays(1, &set.dynamic_vao);
        glGenBuffers(1, &set.dynamic_vbo);
        glBindVertexArray(set.dynamic_vao);
        glBindBuffer(GL_ARRAY_BUFFER, set.dynamic_vbo);
        const GLsizei stride = sizeof(DynamicVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(DynamicVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(DynamicVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(DynamicVertex, color)));
        glBindVertexArray(0);
    }

    void BuildOverlayArrays(Streams& set) {
        glGenVertexArrays(1, &set.overlay_vao);
        glGenBuffers(1, &set.overlay_vbo);
        glBindVertexArray(set.overlay_vao);
        glBindBuffer(GL_ARRAY_BUFFER, set.overlay_vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlay_ibo);
        const GLsizei stride = sizeof(UIVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UIVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UIVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, Offset(offsetof(UIVertex, color)));
        glBindVertexArray(0);
    }

    /// Grows the shared quad index list (0 1 2, 0 2 3 per quad) to cover `quads` quads.
    void EnsureOverlayIndices(size_t quads, GLuint overlay_vao) {
        if (quads <= overlay_index_quads)
            return;
        size_t want = std::max<size_t>(quads, overlay_index_quads * 2 + 256);
        std::vector<uint32_t> indices;
        indices.reserve(want * 6);
        for (uint32_t q = 0; q < want; ++q) {
            uint32_t b = q * 4;
            indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
        glBindVertexArray(overlay_vao);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        overlay_index_quads = want;
    }

    GLMesh& MeshFor(const Mesh& mesh) {
        GLMesh& m = meshes[mesh.id()];
        m.last_used = frame;
        if (m.vao && m.version == mesh.version())
            return m;
        if (!m.vao) {
            glGenVertexArrays(1, &m.vao);
            glGenBuffers(1, &m.vbo);
            glGenBuffers(1, &m.ibo);
        }
        std::vector<float> data;
        const auto& p = mesh.vertices();
        const auto& n = mesh.normals();
        const auto& uv = mesh.uv();
        data.reserve(p.size() * 8);
        for (size_t i = 0; i < p.size(); ++i) {
            Vector3 normal = i < n.size() ? n[i] : Vector3::up();
            Vector2 t = i < uv.size() ? uv[i] : Vector2{};
            data.insert(data.end(), {p[i].x, p[i].y, p[i].z, normal.x, normal.y, normal.z, t.x, t.y});
        }
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
        const auto& idx = mesh.allIndices();
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)),
                     idx.data(), GL_STATIC_DRAW);
        const GLsizei stride = 8 * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, Offset(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, Offset(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, Offset(6 * sizeof(float)));
        for (GLuint a = 3; a <= 12; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
        m.version = mesh.version();
        return m;
    }

    /// Points the instance attributes of the bound mesh array at instance `first` of the instance buffer.
    void BindInstances(GLuint instance_vbo, size_t first) {
        glBindBuffer(GL_ARRAY_BUFFER, instance_vbo);
        const GLsizei stride = sizeof(InstanceData);
        size_t base = first * sizeof(InstanceData);
        for (GLuint c = 0; c < 4; ++c)
            glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, stride,
                                  Offset(base + offsetof(InstanceData, model) + c * 4 * sizeof(float)));
        for (GLuint c = 0; c < 3; ++c)
            glVertexAttribPointer(7 + c, 4, GL_FLOAT, GL_FALSE, stride,
                                  Offset(base + offsetof(InstanceData, normal) + c * 4 * sizeof(float)));
        glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride,
                              Offset(base + offsetof(InstanceData, color)));
        for (GLuint c = 0; c < 2; ++c)
            glVertexAttribPointer(11 + c, 4, GL_FLOAT, GL_FALSE, stride,
                                  Offset(base + offsetof(InstanceData, surface) + c * 4 * sizeof(float)));
    }

    void BindTexture(const Texture* texture, GLuint sampler, GLuint unit = 0) {
        const Texture& t = texture ? *texture : *Texture::White();
        GLTexture& g = textures[t.id()];
        g.last_used = frame;
        glActiveTexture(GL_TEXTURE0 + unit);
        if (!g.name) {
            glGenTextures(1, &g.name);
            glBindTexture(GL_TEXTURE_2D, g.name);
        } else {
            glBindTexture(GL_TEXTURE_2D, g.name);
        }
        if (g.version != t.version()) {
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         t.pixels().data());
            if (t.mipmaps)
                glGenerateMipmap(GL_TEXTURE_2D);
            g.version = t.version();
        }
        GLint filter = t.filter_linear ? GL_LINEAR : GL_NEAREST;
        GLint min_filter =
            t.mipmaps ? (t.filter_linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST) : filter;
        glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, min_filter);
        glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, filter);
        glBindSampler(unit, sampler);
        if (unit != 0)
            glActiveTexture(GL_TEXTURE0);
    }

    void ReleaseUnused() {
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (frame - it->second.last_used > kUnusedFramesBeforeRelease) {
                glDeleteVertexArrays(1, &it->second.vao);
                glDeleteBuffers(1, &it->second.vbo);
                glDeleteBuffers(1, &it->second.ibo);
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = textures.begin(); it != textures.end();) {
            if (frame - it->second.last_used > kUnusedFramesBeforeRelease) {
                glDeleteTextures(1, &it->second.name);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
    }
};

namespace {

void SetBlendFor(ShaderType shader) {
    switch (shader) {
        case ShaderType::Lit:
        case ShaderType::Unlit:
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            break;
        case ShaderType::Transparent:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            break;
        case ShaderType::Additive:
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
            glDepthMask(GL_FALSE);
            break;
    }
}

void SetMainST(GLint location, const Material& m) {
    Vector2 s = m.mainTextureScale(), o = m.mainTextureOffset();
    glUniform4f(location, s.x, s.y, o.x, o.y);
}

/// Software GL drivers allocate and free their vertex and binning buffers every frame. With the C
/// library's defaults, blocks that large are mapped from the system and unmapped again each time, and
/// every frame pays page faults for all of them (about half the main thread's time under a software
/// rasteriser). Keeping them in the heap makes the next frame reuse the same pages.
void KeepLargeBlocksInTheHeap() {
    static const bool done = [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
        return true;
    }();
    (void)done;
}

}  // namespace

std::unique_ptr<GLRenderBackend> GLRenderBackend::Create(Window& window) {
    window.MakeCurrent();
    KeepLargeBlocksInTheHeap();
    auto state = std::make_unique<State>();
    if (!state->Build()) {
        Log::Error("GL: the render programs could not be built");
        return nullptr;
    }
    return std::unique_ptr<GLRenderBackend>(new GLRenderBackend(window, std::move(state)));
}

GLRenderBackend::GLRenderBackend(Window& window, std::unique_ptr<State> state)
    : m_window(window), m_window_alive(window.lifetime()), m_state(std::move(state)) {}

GLRenderBackend::~GLRenderBackend() {
    if (WindowAlive()) {
        m_window.MakeCurrent();
        m_state.reset();
    } else {
        // The context went with the window and took every GL object with it.
        m_state->Abandon();
    }
}

void GLRenderBackend::BeginFrame(int width, int height) {
    State& s = *m_state;
    s.active = WindowAlive();
    if (!s.active)
        return;
    s.width = width;
    s.height = height;
    ++s.frame;
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Meshes wind clockwise seen from their front; the left-handed projection keeps that on screen.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glDepthFunc(GL_LEQUAL);
}

void GLRenderBackend::DrawCamera(const CameraPass& pass) {
    State& s = *m_state;
    if (!s.active)
        return;
    GLint vx = static_cast<GLint>(std::lround(pass.viewport.x)),
          vy = static_cast<GLint>(std::lround(pass.viewport.y));
    GLsizei vw = static_cast<GLsizei>(std::lround(pass.viewport.width)),
            vh = static_cast<GLsizei>(std::lround(pass.viewport.height));
    if (vw <= 0 || vh <= 0)
        return;
    glViewport(vx, vy, vw, vh);
    glScissor(vx, vy, vw, vh);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);

    switch (pass.clear_flags) {
        case Camera::ClearFlags::SolidColor:
            glClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case Camera::ClearFlags::Skybox:
            // The sky itself is drawn after the opaque batches (below), where nothing covers it.
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case Camera::ClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case Camera::ClearFlags::Nothing:
            break;
    }

    const CameraDrawList& draws = *pass.draws;
    const State::Streams& set = s.streams[s.next_streams];
    s.next_streams = (s.next_streams + 1) % State::kStreamSets;
    if (!draws.instances.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, set.instance_vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(draws.instances.size() * sizeof(InstanceData)),
                     draws.instances.data(), GL_STREAM_DRAW);
    }
    if (!draws.dynamic_vertices.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, set.dynamic_vbo);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(draws.dynamic_vertices.size() * sizeof(DynamicVertex)),
                     draws.dynamic_vertices.data(), GL_STREAM_DRAW);
    }

    glEnable(GL_DEPTH_TEST);
    ++s.pass;
    // The camera's uniforms go to each mesh variant the first time this pass uses it.
    auto use_mesh_variant = [&](MeshProgram& variant) {
        glUseProgram(variant.program.id());
        if (variant.pass == s.pass)
            return;
        variant.pass = s.pass;
        const auto& u = variant.u;
        glUniformMatrix4fv(u.view_proj, 1, GL_FALSE, pass.view_projection.m);
        glUniform1i(u.main_tex, 0);
        glUniform3f(u.light_dir, pass.light_direction.x, pass.light_direction.y, pass.light_direction.z);
        glUniform3f(u.light_color, pass.light_color.r, pass.light_color.g, pass.light_color.b);
        glUniform3f(u.ambient, pass.ambient.r, pass.ambient.g, pass.ambient.b);
        glUniform1i(u.bump_tex, 1);
        glUniform3f(u.camera_pos, pass.camera_position.x, pass.camera_position.y, pass.camera_position.z);
        glUniform3f(u.fill_dir, pass.fill_direction.x, pass.fill_direction.y, pass.fill_direction.z);
        glUniform3f(u.fill_color, pass.fill_color.r, pass.fill_color.g, pass.fill_color.b);
        glUniform3f(u.env_top, pass.environment_top.r, pass.environment_top.g, pass.environment_top.b);
        glUniform3f(u.env_bottom, pass.environment_bottom.r, pass.environment_bottom.g,
                    pass.environment_bottom.b);
    };
    GLuint current_program = 0;

    // The sky fills only the pixels that opaque batches left at the far plane: drawn at depth 1 with the
    // depth test and before anything blends, it gives every pixel the colour it would have had drawn
    // first, without shading the whole viewport under the cabinet.
    bool sky_pending = pass.clear_flags == Camera::ClearFlags::Skybox;
    auto draw_sky = [&] {
        sky_pending = false;
        glDisable(GL_BLEND);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glUseProgram(s.sky_program.id());
        current_program = s.sky_program.id();
        glUniform4f(s.sky_u.top, pass.sky_top.r, pass.sky_top.g, pass.sky_top.b, 1.0f);
        glUniform4f(s.sky_u.horizon, pass.sky_horizon.r, pass.sky_horizon.g, pass.sky_horizon.b, 1.0f);
        glBindVertexArray(s.sky_vao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    };

    for (const RenderBatch& b : draws.batches) {
        const Material& m = *b.material;
        if (sky_pending && (m.shader() == ShaderType::Transparent || m.shader() == ShaderType::Additive))
            draw_sky();
        SetBlendFor(m.shader());
        std::shared_ptr<Texture> tex = m.mainTexture();
        if (b.kind == RenderBatch::Kind::InstancedMesh) {
            if (!b.mesh || b.first + b.count > draws.instances.size())
                continue;
            const bool lit = m.shader() == ShaderType::Lit || m.shader() == ShaderType::Transparent;
            std::shared_ptr<Texture> bump = lit ? m.bumpMap() : nullptr;
            const unsigned disc_feature = b.disc ? glsl::mesh_feature::kDisc : 0u;
            MeshProgram* variant = s.MeshVariant(
                MeshFeatures(m, bump != nullptr, draws.instances.data() + b.first, b.count) | disc_feature);
            if (!variant)
                continue;
            if (current_program != variant->program.id()) {
                use_mesh_variant(*variant);
                current_program = variant->program.id();
            }
            if (b.disc) {
                // The quad faces the eye whichever face it lies in; the fragment program finds the surface.
                glDisable(GL_CULL_FACE);
                SetDiscUniforms(variant->u.disc, *b.disc);
            } else {
                glEnable(GL_CULL_FACE);
                glFrontFace(b.mirrored ? GL_CCW : GL_CW);
            }
            SetMainST(variant->u.main_st, m);
            if (variant->u.surface0 >= 0) {
                const float* surface = draws.instances[b.first].surface;
                glUniform4fv(variant->u.surface0, 1, surface);
                glUniform4fv(variant->u.surface1, 1, surface + 4);
            }
            s.BindTexture(tex.get(), s.repeat_sampler);
            if (bump)
                s.BindTexture(bump.get(), s.bump_sampler, 1);
            GLMesh& gm = s.MeshFor(*b.mesh);
            glBindVertexArray(gm.vao);
            s.BindInstances(set.instance_vbo, b.first);
            size_t start = b.mesh->submeshStart(b.submesh);
            GLsizei count = static_cast<GLsizei>(b.mesh->GetTriangles(b.submesh).size());
            glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, Offset(start * sizeof(uint32_t)),
                                    static_cast<GLsizei>(b.count));
        } else {
            if (current_program != s.dynamic_program.id()) {
                glUseProgram(s.dynamic_program.id());
                glUniformMatrix4fv(s.dynamic_u.view_proj, 1, GL_FALSE, pass.view_projection.m);
                glUniform1i(s.dynamic_u.main_tex, 0);
                current_program = s.dynamic_program.id();
            }
            glDisable(GL_CULL_FACE);
            Color tint = m.color();
            glUniform4f(s.dynamic_u.tint, tint.r, tint.g, tint.b, tint.a);
            SetMainST(s.dynamic_u.main_st, m);
            s.BindTexture(tex.get(), s.clamp_sampler);
            glBindVertexArray(set.dynamic_vao);
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
        }
    }

    if (sky_pending)
        draw_sky();

    const UIDrawList* overlay = pass.overlay;
    if (overlay && !overlay->empty()) {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(s.overlay_program.id());
        glUniform4f(s.overlay_u.viewport, pass.viewport.x, pass.viewport.y, pass.viewport.width,
                    pass.viewport.height);
        glUniform1i(s.overlay_u.main_tex, 0);
        glBindVertexArray(set.overlay_vao);
        s.EnsureOverlayIndices(overlay->vertices().size() / 4, set.overlay_vao);
        glBindBuffer(GL_ARRAY_BUFFER, set.overlay_vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(overlay->vertices().size() * sizeof(UIVertex)),
                     overlay->vertices().data(), GL_STREAM_DRAW);
        for (const UIDrawBatch& b : overlay->batches()) {
            s.BindTexture(b.texture.get(), s.clamp_sampler);
            glUniform1i(s.overlay_u.clipped, b.clipped ? 1 : 0);
            glUniform4f(s.overlay_u.clip, b.clip.x, b.clip.y, b.clip.width, b.clip.height);
            glUniform2f(s.overlay_u.soft, b.soft_edge.x, b.soft_edge.y);
            size_t first_index = b.first_vertex / 4 * 6;
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.vertex_count / 4 * 6), GL_UNSIGNED_INT,
                           Offset(first_index * sizeof(uint32_t)));
        }
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
}

bool GLRenderBackend::ReadFrame(FrameImage& out) {
    State& s = *m_state;
    if (!s.active || s.width <= 0 || s.height <= 0)
        return false;
    out.width = s.width;
    out.height = s.height;
    out.rgba.assign(static_cast<size_t>(s.width) * static_cast<size_t>(s.height) * 4, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, s.width, s.height, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    return glGetError() == GL_NO_ERROR;
}

void GLRenderBackend::Present() {
    if (!m_state->active)
        return;
    m_window.SwapBuffers();
    if (m_state->frame % kUnusedFramesBeforeRelease == 0)
        m_state->ReleaseUnused();
}

}  // namespace engine
