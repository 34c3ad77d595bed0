#include "engine/render/GLRenderBackend.h"

#include <epoxy/gl.h>
#include <malloc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/QualitySettings.h"
#include "engine/render/ClipRange.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLShaderSources.h"
#include "engine/render/MipChain.h"
#include "engine/render/Window.h"

namespace engine {
namespace {

constexpr int64_t kUnusedFramesBeforeRelease = 600;
constexpr int kLastOpaqueQueue = 2500;  // the draw list's: higher queues blend

struct GLMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    uint64_t version = 0;
    int64_t last_used = 0;
};

struct GLTexture {
    GLuint name = 0;
    uint64_t version = 0;
    int64_t last_used = 0;
    int base_level = 0;  // the first mip level sampled (the texture resolution limit)
};

/// The first mip level a texture samples under the texture resolution limit (textures with a mip
/// chain only: the others, such as the UI's, keep every texel).
int BaseLevelFor(const Texture& t, int limit) {
    if (!t.mipmaps || limit <= 0)
        return 0;
    int levels = 1;
    for (int size = std::max(t.width(), t.height()); size > 1; size /= 2)
        ++levels;
    return std::min(limit, levels - 1);
}

/// The mesh program features the quality level allows.
unsigned AllowedMeshFeatures(const QualitySettings::Content& c) {
    using namespace glsl::mesh_feature;
    unsigned allowed = ~0u;
    if (!c.normalMaps)
        allowed &= ~kBumped;
    if (!c.highlights)
        allowed &= ~kSpecular;
    if (!c.reflections)
        allowed &= ~kReflection;
    if (!c.rims)
        allowed &= ~kRim;
    return allowed;
}

/// The features of a disc batch's program on the quality level (the disc, shaded plainly or not).
unsigned DiscFeatures(const QualitySettings::Content& c) {
    using namespace glsl::mesh_feature;
    return kDisc | (c.plainCoins ? kPlainDisc : 0u);
}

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
        GLint viewport, main_tex, clipped, clip, soft, flow_rect, flow;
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

    /// What a camera slot keeps of its static batches: their pixels and depth, and the signature of
    /// everything that decided them (see `StaticSignature`).
    struct StaticLayer {
        GLuint framebuffer = 0, color = 0, depth = 0;
        int width = 0, height = 0;
        std::vector<unsigned char> kept;  // signature of what the target holds
        bool valid = false;
        // Signature of this slot's static batches in the last frame (empty before the first; a
        // signature never is, it holds the viewport).
        std::vector<unsigned char> last;
    };
    std::vector<StaticLayer> static_layers;  // by the pass's place in the frame
    size_t next_camera_slot = 0;
    std::vector<unsigned char> signature;  // this pass's, reused across passes
    bool static_cache_enabled = true;
    bool static_cache_usable = true;  // false after a fall-back (logged once), for good
    bool static_formats_known = false;
    GLenum static_color_format = GL_RGBA8, static_depth_format = GL_DEPTH24_STENCIL8;
    GLRenderBackend::StaticLayerCounts static_counts;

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
        for (StaticLayer& layer : static_layers)
            ReleaseTarget(layer);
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
        // Every feature the quality level draws at once, for meshes and for discs: the variants that use
        // all of the program's code it can reach must build (a level that leaves terms out compiles less).
        using namespace glsl::mesh_feature;
        const QualitySettings::Content quality = QualitySettings::content();
        const unsigned every_term = kAll & ~(kDisc | kPlainDisc) & AllowedMeshFeatures(quality);
        if (!MeshVariant(every_term) || !MeshVariant(every_term | DiscFeatures(quality)) ||
            !dynamic_program.Build("dynamic", glsl::kDynamicVertex, glsl::kTexturedFragment) ||
            !overlay_program.Build("overlay", glsl::kOverlayVertex, glsl::kOverlayFragment) ||
            !sky_program.Build("sky", glsl::kSkyVertex, glsl::kSkyFragment))
            return false;
        dynamic_u = {dynamic_program.Uniform("u_view_proj"), dynamic_program.Uniform("u_main_st"),
                     dynamic_program.Uniform("u_main_tex"), dynamic_program.Uniform("u_tint")};
        overlay_u = {overlay_program.Uniform("u_viewport"), overlay_program.Uniform("u_main_tex"),
                     overlay_program.Uniform("u_clipped"),  overlay_program.Uniform("u_clip"),
                     overlay_program.Uniform("u_soft"),     overlay_program.Uniform("u_flow_rect"),
                     overlay_program.Uniform("u_flow")};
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
            if (t.mipmaps) {
                const std::vector<MipLevel> chain = BuildMipChain(t.pixels(), t.width(), t.height());
                for (size_t i = 0; i < chain.size(); ++i)
                    glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i + 1), GL_RGBA8, chain[i].width,
                                 chain[i].height, 0, GL_RGBA, GL_UNSIGNED_BYTE, chain[i].rgba.data());
            }
            g.version = t.version();
        }
        if (const int base = BaseLevelFor(t, QualitySettings::masterTextureLimit()); base != g.base_level) {
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, base);
            g.base_level = base;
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

    /// Marks the meshes and textures of batches that were not drawn this frame (a kept static layer) as
    /// used, so they are not released while the layer shows them.
    void TouchResources(const CameraDrawList& draws, size_t batches) {
        auto touch_texture = [&](const Texture* texture) {
            const Texture& t = texture ? *texture : *Texture::White();
            if (auto it = textures.find(t.id()); it != textures.end())
                it->second.last_used = frame;
        };
        for (size_t i = 0; i < batches; ++i) {
            const RenderBatch& b = draws.batches[i];
            if (b.mesh)
                if (auto it = meshes.find(b.mesh->id()); it != meshes.end())
                    it->second.last_used = frame;
            touch_texture(b.material->mainTexture().get());
            if (auto bump = b.material->bumpMap())
                touch_texture(bump.get());
        }
    }

    /// Stops keeping static layers for good, in one log line; passes draw everything directly.
    void GiveUpStaticLayers(const std::string& why) {
        if (!static_cache_usable)
            return;
        static_cache_usable = false;
        Log::Warning("GL: static layers are drawn every frame: " + why);
    }

    static void ReleaseTarget(StaticLayer& layer) {
        glDeleteFramebuffers(1, &layer.framebuffer);
        GLuint buffers[] = {layer.color, layer.depth};
        glDeleteRenderbuffers(2, buffers);
        layer.framebuffer = layer.color = layer.depth = 0;
        layer.width = layer.height = 0;
        layer.valid = false;
    }

    /// Finds the default framebuffer's formats, which the targets must share: a depth copy needs equal
    /// formats, and equal colour formats keep the copied pixels exact. False (given up) when they are
    /// unknown, multisampled or not plain 8-bit colour.
    bool ProbeTargetFormats() {
        if (static_formats_known)
            return true;
        if (epoxy_gl_version() < 30 && !epoxy_has_gl_extension("GL_ARB_framebuffer_object")) {
            GiveUpStaticLayers("no framebuffer objects");
            return false;
        }
        while (glGetError() != GL_NO_ERROR) {
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        GLint sample_buffers = 0;
        glGetIntegerv(GL_SAMPLE_BUFFERS, &sample_buffers);
        GLint size[6] = {};
        const GLenum channels[4] = {GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE, GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE,
                                    GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE,
                                    GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE};
        for (int c = 0; c < 4; ++c)
            glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK_LEFT, channels[c], &size[c]);
        // A buffer the window lacks (often the stencil) answers only its type; anything else is an error.
        auto exists = [](GLenum attachment) {
            GLint type = GL_NONE;
            glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, attachment,
                                                  GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
            return type != GL_NONE;
        };
        GLint depth_type = GL_UNSIGNED_NORMALIZED;
        if (exists(GL_DEPTH)) {
            glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH,
                                                  GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE, &size[4]);
            glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH,
                                                  GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE, &depth_type);
        }
        if (exists(GL_STENCIL))
            glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL,
                                                  GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &size[5]);
        if (const GLenum error = glGetError(); error != GL_NO_ERROR) {
            GiveUpStaticLayers("the window's framebuffer formats cannot be read (GL error " +
                               std::to_string(error) + ")");
            return false;
        }
        if (sample_buffers > 0) {
            GiveUpStaticLayers("the window's framebuffer is multisampled");
            return false;
        }
        const bool eight_bit = size[0] == 8 && size[1] == 8 && size[2] == 8 && (size[3] == 8 || size[3] == 0);
        const GLenum depth = DepthFormat(size[4], size[5], depth_type == GL_FLOAT);
        if (!eight_bit || depth == GL_NONE) {
            GiveUpStaticLayers("the window's framebuffer has colour " + std::to_string(size[0]) + "/" +
                               std::to_string(size[1]) + "/" + std::to_string(size[2]) + "/" +
                               std::to_string(size[3]) + ", depth " + std::to_string(size[4]) + ", stencil " +
                               std::to_string(size[5]) + " bits");
            return false;
        }
        static_color_format = size[3] == 8 ? GL_RGBA8 : GL_RGB8;
        static_depth_format = depth;
        static_formats_known = true;
        return true;
    }

    static GLenum DepthFormat(GLint depth_bits, GLint stencil_bits, bool floating) {
        if (stencil_bits == 8)
            return depth_bits == 24               ? GL_DEPTH24_STENCIL8
                   : depth_bits == 32 && floating ? GL_DEPTH32F_STENCIL8
                                                  : GL_NONE;
        if (stencil_bits != 0)
            return GL_NONE;
        switch (depth_bits) {
            case 16:
                return GL_DEPTH_COMPONENT16;
            case 24:
                return GL_DEPTH_COMPONENT24;
            case 32:
                return floating ? GL_DEPTH_COMPONENT32F : GL_DEPTH_COMPONENT32;
            default:
                return GL_NONE;
        }
    }

    /// The slot's target at `width` x `height`, made again when the viewport's size changed; false
    /// (given up) when the framebuffer is not complete.
    bool EnsureTarget(StaticLayer& layer, int target_width, int target_height) {
        if (layer.framebuffer && layer.width == target_width && layer.height == target_height)
            return true;
        if (!ProbeTargetFormats())
            return false;
        ReleaseTarget(layer);
        glGenFramebuffers(1, &layer.framebuffer);
        glGenRenderbuffers(1, &layer.color);
        glGenRenderbuffers(1, &layer.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, layer.color);
        glRenderbufferStorage(GL_RENDERBUFFER, static_color_format, target_width, target_height);
        glBindRenderbuffer(GL_RENDERBUFFER, layer.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, static_depth_format, target_width, target_height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, layer.framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, layer.color);
        const bool stencil =
            static_depth_format == GL_DEPTH24_STENCIL8 || static_depth_format == GL_DEPTH32F_STENCIL8;
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, stencil ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                                  GL_RENDERBUFFER, layer.depth);
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (status != GL_FRAMEBUFFER_COMPLETE) {
            ReleaseTarget(layer);
            GiveUpStaticLayers("the offscreen framebuffer is not complete (status " + std::to_string(status) +
                               ")");
            return false;
        }
        layer.width = target_width;
        layer.height = target_height;
        return true;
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

/// A viewport in window pixels.
struct PixelRect {
    GLint x = 0, y = 0;
    GLsizei width = 0, height = 0;
};

void SetViewport(const PixelRect& r) {
    glViewport(r.x, r.y, r.width, r.height);
    glScissor(r.x, r.y, r.width, r.height);
}

/// Clears the viewport by the camera's clear flags (the sky itself is drawn after the opaque batches).
void ClearFor(const CameraPass& pass) {
    switch (pass.clear_flags) {
        case Camera::ClearFlags::SolidColor:
            glClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case Camera::ClearFlags::Skybox:
        case Camera::ClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case Camera::ClearFlags::Nothing:
            break;
    }
}

/// Draws the batches of one camera pass into the bound framebuffer, keeping the program in use and
/// whether the sky is still to come across calls.
class PassDrawer {
public:
    PassDrawer(GLRenderBackend::State& state, const CameraPass& pass,
               const GLRenderBackend::State::Streams& set)
        : s(state), m_pass(pass), m_set(set), m_sky_pending(pass.clear_flags == Camera::ClearFlags::Skybox) {}

    void DrawBatches(size_t begin, size_t end) {
        for (size_t i = begin; i < end && i < m_pass.draws->batches.size(); ++i)
            DrawBatch(m_pass.draws->batches[i]);
    }

    /// The sky, unless a blended batch or an earlier call drew it already.
    void FinishSky() {
        if (m_sky_pending)
            DrawSky();
    }
    /// The sky is in what was copied into the frame.
    void SkyDrawn() { m_sky_pending = false; }

    void DrawOverlay(const UIDrawList& overlay) {
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(s.overlay_program.id());
        m_current_program = s.overlay_program.id();
        glUniform4f(s.overlay_u.viewport, m_pass.viewport.x, m_pass.viewport.y, m_pass.viewport.width,
                    m_pass.viewport.height);
        glUniform1i(s.overlay_u.main_tex, 0);
        glBindVertexArray(m_set.overlay_vao);
        s.EnsureOverlayIndices(overlay.vertices().size() / 4, m_set.overlay_vao);
        glBindBuffer(GL_ARRAY_BUFFER, m_set.overlay_vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(overlay.vertices().size() * sizeof(UIVertex)),
                     overlay.vertices().data(), GL_STREAM_DRAW);
        for (const UIDrawBatch& b : overlay.batches()) {
            s.BindTexture(b.texture.get(), s.clamp_sampler);
            glUniform1i(s.overlay_u.clipped, b.clipped ? 1 : 0);
            glUniform4f(s.overlay_u.clip, b.clip.x, b.clip.y, b.clip.width, b.clip.height);
            glUniform2f(s.overlay_u.soft, b.soft_edge.x, b.soft_edge.y);
            const UIFlowLight& flow = b.flow_light;
            glUniform4f(s.overlay_u.flow_rect, flow.rect.x, flow.rect.y, flow.rect.z, flow.rect.w);
            glUniform2f(s.overlay_u.flow, flow.offset, flow.active() ? flow.power : 0.0f);
            size_t first_index = b.first_vertex / 4 * 6;
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.vertex_count / 4 * 6), GL_UNSIGNED_INT,
                           Offset(first_index * sizeof(uint32_t)));
        }
    }

private:
    // The camera's uniforms go to each mesh variant the first time this pass uses it.
    void UseMeshVariant(MeshProgram& variant) {
        glUseProgram(variant.program.id());
        m_current_program = variant.program.id();
        if (variant.pass == s.pass)
            return;
        variant.pass = s.pass;
        const auto& u = variant.u;
        const CameraPass& pass = m_pass;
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
    }

    // The sky fills only the pixels that opaque batches left at the far plane: drawn at depth 1 with the
    // depth test and before anything blends, it gives every pixel the colour it would have had drawn
    // first, without shading the whole viewport under the cabinet.
    void DrawSky() {
        m_sky_pending = false;
        glDisable(GL_BLEND);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glUseProgram(s.sky_program.id());
        m_current_program = s.sky_program.id();
        glUniform4f(s.sky_u.top, m_pass.sky_top.r, m_pass.sky_top.g, m_pass.sky_top.b, 1.0f);
        glUniform4f(s.sky_u.horizon, m_pass.sky_horizon.r, m_pass.sky_horizon.g, m_pass.sky_horizon.b, 1.0f);
        glBindVertexArray(s.sky_vao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }

    void DrawBatch(const RenderBatch& b) {
        const Material& m = *b.material;
        if (m_sky_pending && (m.shader() == ShaderType::Transparent || m.shader() == ShaderType::Additive))
            DrawSky();
        SetBlendFor(m.shader());
        if (b.kind == RenderBatch::Kind::InstancedMesh)
            DrawMeshBatch(b, m);
        else
            DrawDynamicBatch(b, m);
    }

    void DrawMeshBatch(const RenderBatch& b, const Material& m) {
        const CameraDrawList& draws = *m_pass.draws;
        if (!b.mesh || b.first + b.count > draws.instances.size())
            return;
        std::shared_ptr<Texture> tex = m.mainTexture();
        const bool lit = m.shader() == ShaderType::Lit || m.shader() == ShaderType::Transparent;
        const QualitySettings::Content quality = QualitySettings::content();
        std::shared_ptr<Texture> bump = lit && quality.normalMaps ? m.bumpMap() : nullptr;
        const unsigned disc_feature = b.disc ? DiscFeatures(quality) : 0u;
        MeshProgram* variant =
            s.MeshVariant((MeshFeatures(m, bump != nullptr, draws.instances.data() + b.first, b.count) &
                           AllowedMeshFeatures(quality)) |
                          disc_feature);
        if (!variant)
            return;
        if (m_current_program != variant->program.id())
            UseMeshVariant(*variant);
        if (b.disc) {
            // The quad faces the eye whichever face it lies in; the fragment program finds the surface.
            glDisable(GL_CULL_FACE);
            SetDiscUniforms(variant->u.disc, *b.disc);
        } else {
            glEnable(GL_CULL_FACE);
            glFrontFace(b.mirrored ? GL_CCW : GL_CW);
        }
        SetMainST(variant->u.main_st, m);
        // Each block on its own: a variant may use the second (metallic) and not the first.
        if (b.count > 0) {
            const float* surface = draws.instances[b.first].surface;
            if (variant->u.surface0 >= 0)
                glUniform4fv(variant->u.surface0, 1, surface);
            if (variant->u.surface1 >= 0)
                glUniform4fv(variant->u.surface1, 1, surface + 4);
        }
        s.BindTexture(tex.get(), s.repeat_sampler);
        if (bump)
            s.BindTexture(bump.get(), s.bump_sampler, 1);
        GLMesh& gm = s.MeshFor(*b.mesh);
        glBindVertexArray(gm.vao);
        s.BindInstances(m_set.instance_vbo, b.first);
        size_t start = b.mesh->submeshStart(b.submesh);
        GLsizei count = static_cast<GLsizei>(b.mesh->GetTriangles(b.submesh).size());
        // A model in a UI panel draws only inside the panel's rectangle.
        const std::optional<Rect> clip = ClipRange::DrawablePixels(m, m_pass.viewport);
        if (clip)
            ScissorTo(*clip);
        glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, Offset(start * sizeof(uint32_t)),
                                static_cast<GLsizei>(b.count));
        if (clip)
            ScissorTo(m_pass.viewport);
    }

    static void ScissorTo(const Rect& r) {
        glScissor(static_cast<GLint>(std::lround(r.x)), static_cast<GLint>(std::lround(r.y)),
                  static_cast<GLsizei>(std::lround(r.width)), static_cast<GLsizei>(std::lround(r.height)));
    }

    void DrawDynamicBatch(const RenderBatch& b, const Material& m) {
        if (m_current_program != s.dynamic_program.id()) {
            glUseProgram(s.dynamic_program.id());
            glUniformMatrix4fv(s.dynamic_u.view_proj, 1, GL_FALSE, m_pass.view_projection.m);
            glUniform1i(s.dynamic_u.main_tex, 0);
            m_current_program = s.dynamic_program.id();
        }
        glDisable(GL_CULL_FACE);
        Color tint = m.color();
        glUniform4f(s.dynamic_u.tint, tint.r, tint.g, tint.b, tint.a);
        SetMainST(s.dynamic_u.main_st, m);
        s.BindTexture(m.mainTexture().get(), s.clamp_sampler);
        glBindVertexArray(m_set.dynamic_vao);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
    }

    GLRenderBackend::State& s;
    const CameraPass& m_pass;
    const GLRenderBackend::State::Streams& m_set;
    GLuint m_current_program = 0;
    bool m_sky_pending;
};

size_t LeadingStaticBatches(const CameraDrawList& draws) {
    size_t n = 0;
    while (n < draws.batches.size() && draws.batches[n].is_static)
        ++n;
    return n;
}

/// The first batch from `from` on that blends (the draw list puts them after every opaque one).
size_t FirstBlendedBatch(const CameraDrawList& draws, size_t from) {
    size_t i = from;
    while (i < draws.batches.size() && draws.batches[i].material->renderQueue() <= kLastOpaqueQueue)
        ++i;
    return i;
}

/// Appends the bytes of plain values to a signature.
class SignatureWriter {
public:
    explicit SignatureWriter(std::vector<unsigned char>& out) : m_out(out) { m_out.clear(); }
    template <class T>
    void Put(const T& value) {
        // Only plain numbers and arrays of them: no padding bytes to compare.
        static_assert(std::is_trivially_copyable_v<T>);
        PutBytes(&value, sizeof value);
    }
    void PutVector(const Vector3& v) { Put(std::array<float, 3>{v.x, v.y, v.z}); }
    void PutColor(const Color& c) { Put(std::array<float, 4>{c.r, c.g, c.b, c.a}); }
    void PutTexture(const Texture* texture) {
        const Texture& t = texture ? *texture : *Texture::White();
        Put(t.id());
        Put(t.version());
        Put(std::array<uint8_t, 2>{t.filter_linear, t.mipmaps});
    }
    void PutBytes(const void* data, size_t size) {
        if (size == 0)
            return;
        const size_t at = m_out.size();
        m_out.resize(at + size);
        std::memcpy(m_out.data() + at, data, size);
    }

private:
    std::vector<unsigned char>& m_out;
};

/// Everything that decides the pixels and depth of a pass's first `statics` batches: the clear, the
/// camera's uniforms, and per batch its mesh, state, textures (by content version) and instances.
void StaticSignature(const CameraPass& pass, const PixelRect& rect, size_t statics,
                     std::vector<unsigned char>& out) {
    SignatureWriter w(out);
    w.Put(std::array<GLint, 4>{rect.x, rect.y, rect.width, rect.height});
    // The quality level decides the shading terms and the textures' first mip level.
    w.Put(std::array<int, 2>{QualitySettings::GetQualityLevel(), QualitySettings::masterTextureLimit()});
    w.Put(static_cast<int>(pass.clear_flags));
    w.PutColor(pass.background);
    w.PutColor(pass.sky_top);
    w.PutColor(pass.sky_horizon);
    w.PutBytes(pass.view_projection.m, sizeof pass.view_projection.m);
    w.PutVector(pass.camera_position);
    w.PutVector(pass.light_direction);
    w.PutColor(pass.light_color);
    w.PutVector(pass.fill_direction);
    w.PutColor(pass.fill_color);
    w.PutColor(pass.ambient);
    w.PutColor(pass.environment_top);
    w.PutColor(pass.environment_bottom);
    const CameraDrawList& draws = *pass.draws;
    for (size_t i = 0; i < statics; ++i) {
        const RenderBatch& b = draws.batches[i];
        const Material& m = *b.material;
        w.Put(b.mesh ? b.mesh->id() : 0);
        w.Put(b.mesh ? b.mesh->version() : 0);
        w.Put(static_cast<uint64_t>(b.submesh));
        w.Put(static_cast<int>(m.shader()));
        w.Put(static_cast<uint8_t>(b.mirrored));
        const Vector2 offset = m.mainTextureOffset(), scale = m.mainTextureScale();
        w.Put(std::array<float, 4>{offset.x, offset.y, scale.x, scale.y});
        w.PutTexture(m.mainTexture().get());
        const std::shared_ptr<Texture> bump = m.bumpMap();
        w.Put(static_cast<uint8_t>(bump != nullptr));
        if (bump)
            w.PutTexture(bump.get());
        w.Put(static_cast<uint64_t>(b.count));
        if (b.first + b.count <= draws.instances.size())
            w.PutBytes(draws.instances.data() + b.first, b.count * sizeof(InstanceData));
    }
}

/// Copies colour and depth between the frame's viewport and the slot's target (`into_frame`: from the
/// target); false (given up) on a GL error.
bool CopyStaticLayer(GLRenderBackend::State& s, const GLRenderBackend::State::StaticLayer& layer,
                     const PixelRect& rect, bool into_frame) {
    while (glGetError() != GL_NO_ERROR) {
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, into_frame ? layer.framebuffer : 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, into_frame ? 0 : layer.framebuffer);
    // The scissor would clip the target's copy to the viewport's window position.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    // The target holds the layer upside down. A software rasteriser keeps the window's rows top first
    // and offscreen rows bottom first, so this way both copies are plain row copies instead of a
    // shader pass per buffer; elsewhere they are flipped copies, as exact.
    const PixelRect target{0, rect.height, rect.width, -rect.height};
    const PixelRect& from = into_frame ? target : rect;
    const PixelRect& to = into_frame ? rect : target;
    glBlitFramebuffer(from.x, from.y, from.x + from.width, from.y + from.height, to.x, to.y, to.x + to.width,
                      to.y + to.height, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    const GLenum error = glGetError();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glEnable(GL_SCISSOR_TEST);
    if (error != GL_NO_ERROR) {
        s.GiveUpStaticLayers(
            std::string(into_frame ? "copying the kept layer into the frame" : "keeping the layer") +
            " failed (GL error " + std::to_string(error) + ")");
        return false;
    }
    return true;
}

/// Brings the pass's static batches into the frame, through the slot's kept layer where it can: copied
/// when nothing changed; drawn into the frame and kept (copied out) once the signature has held for a
/// frame, so a moving camera pays no copies. The layer is drawn in the frame itself rather than in
/// the target because a software rasteriser lays window and offscreen buffers out in opposite row
/// orders, and derivatives and texture levels then differ in a few pixels; copies are exact.
/// False when the caller must clear and draw them itself (caching off, unusable, or still changing).
bool DrawStaticLayer(GLRenderBackend::State& s, size_t slot, const PixelRect& rect, PassDrawer& drawer,
                     size_t statics, const CameraPass& pass) {
    const bool clears_everything =
        pass.clear_flags == Camera::ClearFlags::SolidColor || pass.clear_flags == Camera::ClearFlags::Skybox;
    if (!s.static_cache_enabled || !s.static_cache_usable || !clears_everything)
        return false;
    if (s.static_layers.size() <= slot)
        s.static_layers.resize(slot + 1);
    GLRenderBackend::State::StaticLayer& layer = s.static_layers[slot];
    StaticSignature(pass, rect, statics, s.signature);
    const bool unchanged = layer.last == s.signature;
    layer.last.assign(s.signature.begin(), s.signature.end());

    if (layer.valid && layer.kept == s.signature) {
        if (!CopyStaticLayer(s, layer, rect, true))
            return false;
        s.TouchResources(*pass.draws, statics);
        drawer.SkyDrawn();
        ++s.static_counts.hits;
        return true;
    }
    if (!unchanged || !s.EnsureTarget(layer, rect.width, rect.height))
        return false;  // still changing: keeping it now would be wasted
    layer.valid = false;
    ClearFor(pass);
    drawer.DrawBatches(0, statics);
    drawer.FinishSky();  // the sky fills only what the static batches leave, so it belongs to the layer
    if (CopyStaticLayer(s, layer, rect, false)) {
        layer.kept.assign(s.signature.begin(), s.signature.end());
        layer.valid = true;
        ++s.static_counts.builds;
    } else {
        ++s.static_counts.direct;
    }
    return true;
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
    s.next_camera_slot = 0;
    s.static_counts = {};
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

/// Pictures of the pass that are not painted yet start painting side by side on the painting pool
/// (where one is installed) before the first of them is uploaded.
void GLRenderBackend::PaintPicturesAhead(const CameraDrawList& draws) {
    const bool normal_maps = QualitySettings::content().normalMaps;
    for (const RenderBatch& b : draws.batches) {
        if (!b.material)
            continue;
        if (const auto& tex = b.material->mainTexture(); tex && !tex->painted())
            tex->PaintAhead();
        if (normal_maps)
            if (const auto bump = b.material->bumpMap(); bump && !bump->painted())
                bump->PaintAhead();
    }
}

void GLRenderBackend::DrawCamera(const CameraPass& pass) {
    State& s = *m_state;
    if (!s.active)
        return;
    const size_t slot = s.next_camera_slot++;
    const PixelRect rect{static_cast<GLint>(std::lround(pass.viewport.x)),
                         static_cast<GLint>(std::lround(pass.viewport.y)),
                         static_cast<GLsizei>(std::lround(pass.viewport.width)),
                         static_cast<GLsizei>(std::lround(pass.viewport.height))};
    if (rect.width <= 0 || rect.height <= 0)
        return;
    SetViewport(rect);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);

    const CameraDrawList& draws = *pass.draws;
    PaintPicturesAhead(draws);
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
    PassDrawer drawer(s, pass, set);
    const size_t statics = LeadingStaticBatches(draws);
    if (statics > 0 && DrawStaticLayer(s, slot, rect, drawer, statics, pass)) {
        drawer.DrawBatches(statics, draws.batches.size());
    } else {
        if (statics > 0)
            ++s.static_counts.direct;
        ClearFor(pass);
        // Drawn into the frame, the static batches go after the other opaque ones: the big surfaces
        // behind the coins are then not shaded where the coins cover them.
        const size_t opaque_end = FirstBlendedBatch(draws, statics);
        drawer.DrawBatches(statics, opaque_end);
        drawer.DrawBatches(0, statics);
        drawer.DrawBatches(opaque_end, draws.batches.size());
    }
    drawer.FinishSky();
    if (pass.overlay && !pass.overlay->empty())
        drawer.DrawOverlay(*pass.overlay);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
}

void GLRenderBackend::set_static_cache_enabled(bool enabled) {
    m_state->static_cache_enabled = enabled;
}

const GLRenderBackend::StaticLayerCounts& GLRenderBackend::static_layer_counts() const {
    return m_state->static_counts;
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
