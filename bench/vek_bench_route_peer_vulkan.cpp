// The plain Vulkan peer of the route frames: the window of the Vulkan peers
// (vek_bench_vulkan_peer_window.h) of the scene's size, drawing each frame's
// meshes as the game's Vulkan device draws its 3D mesh pass: the
// projection's y row as the engine gives it (the recording holds OpenGL's,
// negated) and clip depth mapped to 0..w on the CPU, triangles whose front
// faces run counter-clockwise culled front (none for the draws that do not
// write depth, as for blended materials), depth LESS_OR_EQUAL, sample
// shading at 0.25 where the device has it, RGBA8 UNORM textures sampled
// without mipmaps. Set-up (not timed): every mesh in one vertex, one normal
// and one index buffer, the textures and light grids uploaded once with a
// set each (a white texel for the draws coloured without a texture), one
// pipeline per depth-write mode, lit by the normal or not. A frame: one
// uniform update, the draws in order (model matrix and lighting pushed, the
// texture's set bound when it changes), the resolved swapchain image copied
// out when the frame is captured, submit, present, wait for the queue.
// A frame with a 2D overlay draws it after the meshes as the device draws
// its 2D layer: every overlay's triangles in one vertex buffer made at
// set-up (a line as the one pixel wide rectangle from its start to its
// end), one blended pipeline without depth, the draw's colour pushed.
#include "vek_bench_route_scene.h"
#include "vek_bench_vulkan_peer_window.h"
#include "vek_bench_vulkan_quads.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using vek_bench::RouteDraw;
using vek_bench::RouteFrame;
using vek_bench::RouteImage;
using vek_bench::RouteMesh;
using vek_bench::RouteScene;
using vek_bench::RouteTexture;

// This text goes in front of both stages' sources, so the two see one layout. Its members must
// stay in the order and at the offsets of RouteFrameBlock, which writeFrameBlock copies in byte
// for byte: the three matrices take 192 bytes, fogMaxDecay starts there, and fogStart fills the
// fourth float of that vec3's slot.
const char* const kRouteFrameBlock = R"(layout(set = 1, binding = 0) uniform Frame {
    mat4 view;
    mat4 projection;
    mat4 lightGridTransform;
    vec3 fogMaxDecay;
    float fogStart;
    float fogEnd;
};
)";

// Lit by the normal when ROUTE_LIT is defined.
const char* const kRouteVertexMain = R"(layout(push_constant) uniform Draw { mat4 model; } draw;
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 0) out vec2 outUV;
layout(location = 1) out vec3 outWorldPos;
layout(location = 2) out vec3 outEyePos;
#ifdef ROUTE_LIT
layout(location = 2) in vec3 normal;
layout(location = 3) out vec3 outNormal;
#endif
void main()
{
    mat4 modelView = view * draw.model;
    vec4 pos = modelView * vec4(position, 1.0);
    outEyePos = -pos.xyz;
    outWorldPos = vec3(draw.model * vec4(position, 1.0));
    outUV = uv;
#ifdef ROUTE_LIT
    outNormal = normalize(mat3(transpose(inverse(modelView))) * normal);
#endif
    gl_Position = projection * pos;
}
)";

// The diffuse colour is the texture's times diffuse.rgb: the texture's own,
// or the draw's colour from a white texel.
const char* const kRouteFragmentInputs = R"(layout(set = 0, binding = 0) uniform sampler2D tex;
layout(set = 1, binding = 1) uniform sampler2D lightGrid;
layout(push_constant) uniform Lighting {
    layout(offset = 64) vec4 diffuse;  // a: shininess
    vec4 ambient;                      // a: strength
    vec4 specular;
} lighting;
layout(location = 0) in vec2 inUV;
layout(location = 1) in vec3 inWorldPos;
layout(location = 2) in vec3 inEyePos;
#ifdef ROUTE_LIT
layout(location = 3) in vec3 inNormal;
#endif
layout(location = 0) out vec4 outColor;
)";

// routeLighting and routeLight are not declared here: they come from the GLSL that createPipelines
// puts between the inputs and this text, so this part has to stay last. The output alpha is 1 for
// every mesh draw, whatever the texture's alpha is.
const char* const kRouteFragmentMain = R"(
void main()
{
    vec3 c = texture(tex, inUV).rgb * lighting.diffuse.rgb;
#ifdef ROUTE_LIT
    c = routeLighting(c, lighting.ambient.rgb, lighting.specular.rgb, lighting.diffuse.a, lighting.ambient.a,
                      normalize(inNormal), inEyePos);
#endif
    outColor = vec4(routeLight(c, inWorldPos, inEyePos), 1.0);
}
)";

// The uniform block Frame, std140.
// The overlay's shaders: pixels to clip space (y down), the texture times
// the draw's colour, its alpha again by the texture's for a picture whose
// opacity is its alpha.
const char* const kOverlayBlock = R"(#version 450
layout(push_constant) uniform Overlay {
    vec4 color;
    vec2 viewSize;
    float textureAlpha;
} overlay;
)";

// Position 0 maps to -1 and the full view size to 1, so in an 800 by 600 view the pixel (400, 300)
// lands on (0, 0). Vulkan's clip space has y pointing down as the pixels do, so no sign changes.
const char* const kOverlayVertexMain = R"(layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 0) out vec2 outUV;
void main()
{
    outUV = uv;
    gl_Position = vec4(position / overlay.viewSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// With textureAlpha 0 the mix gives 1 and the alpha is t.a times the colour's; with 1 it gives
// t.a, so the texture's alpha counts twice. For t.a = 0.5 and a colour alpha of 1 the results are
// 0.5 and 0.25.
const char* const kOverlayFragmentMain = R"(layout(set = 0, binding = 0) uniform sampler2D tex;
layout(location = 0) in vec2 inUV;
layout(location = 0) out vec4 outColor;
void main()
{
    vec4 t = texture(tex, inUV);
    outColor = vec4(t.rgb * overlay.color.rgb, t.a * mix(1.0, t.a, overlay.textureAlpha) * overlay.color.a);
}
)";

// The push constants of the overlay shaders, laid out as in kOverlayBlock: the colour at byte 0,
// the view size at 16, the texture alpha switch at 24. The shaders do not read the last float,
// which rounds the size up to 32.
struct OverlayBlock {
    float m_color[4];
    float m_viewSize[2];
    float m_textureAlpha;
    float m_unused;
};
static_assert(sizeof(OverlayBlock) == 32, "the Overlay block's size");

// Where an overlay draw's triangles are in the overlay vertex buffer.
struct OverlayPlace {
    // Both values count vertices, not floats. A count of 0 marks a draw with nothing to show, such
    // as a line without length; recordOverlay skips its drawing but still steps past its place.
    uint32_t m_firstVertex = 0;
    uint32_t m_vertexCount = 0;
};

// The CPU's copy of the Frame block. The matrices are at bytes 0, 64 and 128, m_fogMaxDecay at
// 192, m_fogStart at 204 and m_fogEnd at 208. That ends at 212, and the padding takes it to 224,
// the next multiple of 16, as std140 rounds a block.
struct RouteFrameBlock {
    float m_view[16];
    float m_projection[16];
    float m_lightGridTransform[16];
    float m_fogMaxDecay[3];
    float m_fogStart;
    float m_fogEnd;
    float m_padding[3];
};
static_assert(sizeof(RouteFrameBlock) == 224, "the Frame block's std140 size");

// The push constants after the model matrix, std430.
struct RouteLightingBlock {
    // The fourth floats carry scalars: the shininess in m_diffuse and the strength in m_ambient.
    // The fourth of m_specular is not read by the shader and stays zero.
    float m_diffuse[4];
    float m_ambient[4];
    float m_specular[4];
};
static_assert(sizeof(RouteLightingBlock) == 48, "the Lighting block's size");

// The stride of the mesh vertices, in floats. createPipeline reads a position from floats 0 to 2
// and a texture coordinate from floats 3 and 4 of each vertex.
constexpr uint32_t kVertexFloats = vek_bench::kRouteVertexFloats;
// The fragment stage's push constants start where the matrix ends, at byte 64, and
// kRouteFragmentInputs repeats that number as a literal offset, so the two change together. Matrix
// and lighting make 112 bytes, within the 128 that every Vulkan device offers.
constexpr uint32_t kModelBytes = 16 * sizeof(float);
// Stands for "no texture set bound yet" while a frame is recorded, so that the first draw differs
// from it and binds its set. It is not the scene's own mark for an overlay draw without a texture,
// which is kRouteNoTexture.
constexpr uint32_t kNoTexture = std::numeric_limits<uint32_t>::max();

// Where a mesh starts in the shared buffers.
struct MeshPlace {
    // Counted in vertices and signed, because it is passed as the vertex offset of
    // vkCmdDrawIndexed. The GPU adds it to each index, which lets the meshes keep indices that
    // start from their own first vertex.
    int32_t m_firstVertex = 0;
    uint32_t m_firstIndex = 0;
};

// An image to upload: its pixels and its place in the staging buffer.
struct Upload {
    // Both pointers are borrowed. m_image points into m_textures or m_grids, so those vectors must
    // not change size between the listing of the uploads and their recording.
    const RouteImage* m_source = nullptr;
    vek_bench::VulkanPeerImage* m_image = nullptr;
    VkDeviceSize m_offset = 0;
};

// Any code other than clamp and mirror gives repeat, so an unknown value does not fail here.
VkSamplerAddressMode addressMode(uint32_t p_wrap)
{
    switch (p_wrap) {
    case vek_bench::ROUTE_WRAP_CLAMP:
        return VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
    case vek_bench::ROUTE_WRAP_MIRROR:
        return VK_SAMPLER_ADDRESS_MODE_MIRRORED_REPEAT;
    default:
        return VK_SAMPLER_ADDRESS_MODE_REPEAT;
    }
}

// A sampler of one level, described as the device describes its samplers.
VkSamplerCreateInfo samplerInfo(VkFilter p_filter, VkSamplerMipmapMode p_mipmap, VkSamplerAddressMode p_u,
                                VkSamplerAddressMode p_v)
{
    // The zeroed fields matter: maxLod 0 keeps sampling on the base level, and with anisotropy and
    // comparison disabled the values for them below have no effect. The border colour is unused as
    // well, since no address mode chosen in this code clamps to a border.
    VkSamplerCreateInfo info = {};
    info.sType = VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO;
    info.magFilter = p_filter;
    info.minFilter = p_filter;
    info.mipmapMode = p_mipmap;
    info.addressModeU = p_u;
    info.addressModeV = p_v;
    info.addressModeW = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
    info.maxAnisotropy = 1.0f;
    info.compareOp = VK_COMPARE_OP_NEVER;
    info.borderColor = VK_BORDER_COLOR_FLOAT_OPAQUE_WHITE;
    return info;
}

// Owns all the Vulkan objects of the route on top of the window's own. start has to succeed before
// run is called, and the destructor releases whatever was made, also after a start that stopped
// half way. Failures leave their text for error().
class RoutePeer : public vek_bench::VulkanPeerWindow {
public:
    // Only references are kept, so the scene and the run must outlive the peer. The run is both
    // input, with the frames to capture, and output, with their pictures.
    RoutePeer(const RouteScene& p_scene, vek_bench::RoutePeerRun& p_run) : m_scene(p_scene), m_run(p_run) {}
    ~RoutePeer() { destroy(); }

    // The scene and the display name are checked before any window or device exists, so a bad
    // input costs no set-up.
    bool start(const char* p_display)
    {
        const std::string fault = vek_bench::routeSceneFault(m_scene, m_run);
        if (!fault.empty()) {
            return fail(fault);
        }
        if (p_display == nullptr || p_display[0] == '\0') {
            return fail("no X display given");
        }
        vek_bench::quadBenchDriverEnvironment();
        vek_bench::VulkanPeerWindowSettings settings;
        settings.m_application = "vek_bench_route_peer_vulkan";
        settings.m_width = m_scene.m_width;
        settings.m_height = m_scene.m_height;
        settings.m_transferSource = true;
        settings.m_sampleShading = true;
        // The order counts, and the first failure ends the chain. The pipelines need the layouts,
        // the descriptor sets need the samplers and the image views, and the overlays reuse set
        // layout 0. The capture checks come early because they need only the opened window's
        // format.
        return openWindow(p_display, settings) && checkCaptures() && checkImageSizes() && createLayouts() &&
               createPipelines() && createGeometry() && createSamplers() && createImages() &&
               createDescriptorSets() && createOverlays() && createCaptureBuffer();
    }

    // Every frame in order, p_frameDone after each; false on a failure.
    bool run(const vek_bench::RoutePeerFrameDone& p_frameDone)
    {
        // One slot per entry of m_captureFrames, at the same index, so keepPicture can store a
        // picture without the capture list being sorted.
        m_run.m_pictures.assign(m_run.m_captureFrames.size(), RouteImage());
        size_t drawn = 0;
        while (drawn < m_scene.m_frames.size()) {
            if (!drawFrame(drawn)) {
                return false;
            }
            // The frame is counted before the callback is asked, so a frame after which the
            // callback stops the run still counts as drawn. Stopping this way is not a failure:
            // run goes on to sort out the pictures and returns true.
            ++drawn;
            if (p_frameDone && !p_frameDone(drawn - 1)) {
                break;
            }
        }
        // Frames the run did not reach have no picture.
        std::vector<RouteImage> pictures;
        // The kept pictures stay in the order of the capture list, which itself is not shortened.
        // With captures of frames 2 and 7 and a stop after frame 4, drawn is 5 and only the
        // picture of frame 2 remains.
        for (size_t k = 0; k < m_run.m_captureFrames.size(); ++k) {
            if (m_run.m_captureFrames[k] < drawn) {
                pictures.push_back(std::move(m_run.m_pictures[k]));
            }
        }
        m_run.m_pictures = std::move(pictures);
        return true;
    }

private:
    // A plain search, as the list may come in any order and name a frame twice.
    bool captured(size_t p_frame) const
    {
        for (uint32_t frame : m_run.m_captureFrames) {
            if (frame == p_frame) {
                return true;
            }
        }
        return false;
    }

    // True where the swapchain stores blue in the first byte of a texel; keepPicture then swaps
    // red and blue.
    bool bgra() const
    {
        return m_format.format == VK_FORMAT_B8G8R8A8_UNORM || m_format.format == VK_FORMAT_B8G8R8A8_SRGB;
    }

    // Without captures any swapchain format will do, so nothing is checked. With them the format
    // must be one of four with 8 bits per channel, because the capture buffer is sized and read at
    // four bytes per texel.
    bool checkCaptures()
    {
        if (m_run.m_captureFrames.empty()) {
            return true;
        }
        if (!m_transferSource) {
            return fail("the swapchain images cannot be copied from");
        }
        const bool rgba = m_format.format == VK_FORMAT_R8G8B8A8_UNORM || m_format.format == VK_FORMAT_R8G8B8A8_SRGB;
        if (!rgba && !bgra()) {
            return fail("the swapchain format " + std::to_string(int(m_format.format)) + " cannot be read as RGBA");
        }
        return true;
    }

    // Runs before createImages, so an image that is too large is reported by its index instead of
    // as a failed Vulkan call. A side equal to the limit still fits. The white texel needs no
    // check at one by one.
    bool checkImageSizes()
    {
        const uint32_t largest = m_properties.limits.maxImageDimension2D;
        auto fits = [largest](const RouteImage& p_image) {
            return p_image.m_width <= largest && p_image.m_height <= largest;
        };
        for (size_t t = 0; t < m_scene.m_textures.size(); ++t) {
            if (!fits(m_scene.m_textures[t].m_image)) {
                return fail("texture " + std::to_string(t) + " is larger than the device's " +
                            std::to_string(largest));
            }
        }
        for (size_t g = 0; g < m_scene.m_lightGrids.size(); ++g) {
            if (!fits(m_scene.m_lightGrids[g])) {
                return fail("light grid " + std::to_string(g) + " is larger than the device's " +
                            std::to_string(largest));
            }
        }
        return true;
    }

    // Set 0: the draw's texture. Set 1: the frame block and the light grid.
    // The model matrix is pushed to the vertex stage, the lighting to the
    // fragment stage.
    bool createLayouts()
    {
        VkDescriptorSetLayoutBinding texture = {};
        texture.binding = 0;
        texture.descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
        texture.descriptorCount = 1;
        texture.stageFlags = VK_SHADER_STAGE_FRAGMENT_BIT;
        VkDescriptorSetLayoutBinding frame[2] = {};
        frame[0].binding = 0;
        frame[0].descriptorType = VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER;
        frame[0].descriptorCount = 1;
        frame[0].stageFlags = VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT;
        // The light grid is the same kind of binding as the texture, one combined image sampler
        // for the fragment stage, so it is copied and only its number changes.
        frame[1] = texture;
        frame[1].binding = 1;
        if (!createSetLayout(&texture, 1, m_setLayouts[0]) || !createSetLayout(frame, 2, m_setLayouts[1])) {
            return false;
        }
        // The ranges do not overlap: bytes 0 to 63 belong to the vertex stage and 64 to 111 to the
        // fragment stage. Vulkan wants a push to name exactly the stages whose ranges it touches,
        // which is why recordDraws pushes the two parts in separate calls.
        const VkPushConstantRange ranges[2] = {{VK_SHADER_STAGE_VERTEX_BIT, 0, kModelBytes},
                                               {VK_SHADER_STAGE_FRAGMENT_BIT, kModelBytes, sizeof(RouteLightingBlock)}};
        VkPipelineLayoutCreateInfo info = {};
        info.sType = VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO;
        info.setLayoutCount = 2;
        info.pSetLayouts = m_setLayouts;
        info.pushConstantRangeCount = 2;
        info.pPushConstantRanges = ranges;
        const VkResult result = vkCreatePipelineLayout(m_device, &info, nullptr, &m_pipelineLayout);
        if (result != VK_SUCCESS) {
            // A failed call may leave the handle undefined. Putting it back to null lets destroy()
            // hand it to Vulkan, which ignores null handles; the other create functions of this
            // class do the same.
            m_pipelineLayout = VK_NULL_HANDLE;
            return failed("vkCreatePipelineLayout", result);
        }
        return true;
    }

    // p_layout is written in place, straight into m_setLayouts, so destroy() finds it even when a
    // later step fails.
    bool createSetLayout(const VkDescriptorSetLayoutBinding* p_bindings, uint32_t p_count,
                         VkDescriptorSetLayout& p_layout)
    {
        VkDescriptorSetLayoutCreateInfo info = {};
        info.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO;
        info.bindingCount = p_count;
        info.pBindings = p_bindings;
        const VkResult result = vkCreateDescriptorSetLayout(m_device, &info, nullptr, &p_layout);
        if (result != VK_SUCCESS) {
            p_layout = VK_NULL_HANDLE;
            return failed("vkCreateDescriptorSetLayout", result);
        }
        return true;
    }

    // All four pipelines are made whether or not the scene uses them, so recordDraws can choose by
    // index without a check and no pipeline is built during a timed frame.
    bool createPipelines()
    {
        return createPipelines(false) && createPipelines(true);
    }

    // The shaders unlit or lit by the normal, and their two pipelines.
    bool createPipelines(bool p_lit)
    {
        // GLSL wants the version line first, and ROUTE_LIT must be defined before the texts that
        // test it. Both stages share this head, so the normal passed on at location 3 is either
        // written and read or missing from both.
        const std::string head = std::string("#version 450\n") + (p_lit ? "#define ROUTE_LIT\n" : "") +
                                 kRouteFrameBlock;
        const std::string vertexSource = head + kRouteVertexMain;
        const std::string fragmentSource = head + kRouteFragmentInputs + vek_bench::routeSceneLightingGLSL() +
                                           vek_bench::routeSceneLightGridGLSL() + kRouteFragmentMain;
        VkShaderModule vertex = VK_NULL_HANDLE;
        VkShaderModule fragment = VK_NULL_HANDLE;
        // The first index is the lighting and the second the depth writes, the same order in which
        // recordDraws looks a pipeline up.
        VkPipeline* pipelines = m_pipelines[p_lit ? 1 : 0];
        const bool made = compile(vertexSource.c_str(), shaderc_vertex_shader, "route.vert", vertex) &&
                          compile(fragmentSource.c_str(), shaderc_fragment_shader, "route.frag", fragment) &&
                          createPipeline(vertex, fragment, p_lit, false, pipelines[0]) &&
                          createPipeline(vertex, fragment, p_lit, true, pipelines[1]);
        // Shader modules are needed only while the pipelines are being created, so they go here on
        // success and on failure alike. Vulkan ignores a handle that is still null, as the
        // fragment's is when the vertex shader did not compile.
        vkDestroyShaderModule(m_device, vertex, nullptr);
        vkDestroyShaderModule(m_device, fragment, nullptr);
        return made;
    }

    // The device's 3D mesh pipeline: front faces counter-clockwise, culled
    // front when the draw writes depth, not at all otherwise. Lit, it reads
    // the normals from binding 1.
    bool createPipeline(VkShaderModule p_vertex, VkShaderModule p_fragment, bool p_lit, bool p_writesDepth,
                        VkPipeline& p_pipeline)
    {
        const VkVertexInputBindingDescription bindings[2] = {
            {0, kVertexFloats * sizeof(float), VK_VERTEX_INPUT_RATE_VERTEX},
            {1, 3 * sizeof(float), VK_VERTEX_INPUT_RATE_VERTEX}};
        const VkVertexInputAttributeDescription attributes[3] = {{0, 0, VK_FORMAT_R32G32B32_SFLOAT, 0},
                                                                 {1, 0, VK_FORMAT_R32G32_SFLOAT, 3 * sizeof(float)},
                                                                 {2, 1, VK_FORMAT_R32G32B32_SFLOAT, 0}};
        vek_bench::VulkanPeerPipelineStates states = windowPipelineStates();
        // The unlit pipeline leaves out the last binding and the last attribute by count alone, so
        // the normals have to stay last in both arrays. The states keep pointers to these local
        // arrays, which therefore must live until createWindowPipeline has returned.
        states.m_vertexInput.vertexBindingDescriptionCount = p_lit ? 2 : 1;
        states.m_vertexInput.pVertexBindingDescriptions = bindings;
        states.m_vertexInput.vertexAttributeDescriptionCount = p_lit ? 3 : 2;
        states.m_vertexInput.pVertexAttributeDescriptions = attributes;
        // The winding is judged on screen, so it depends on the sign writeFrameBlock gives the
        // projection's y row. Changing that sign turns every triangle's winding round and would
        // cull the opposite faces; the two belong together.
        states.m_raster.cullMode = p_writesDepth ? VK_CULL_MODE_FRONT_BIT : VK_CULL_MODE_NONE;
        states.m_raster.frontFace = VK_FRONT_FACE_COUNTER_CLOCKWISE;
        // The fraction is the least share of a pixel's samples to be shaded on their own: at 0.25
        // that is one of four samples, or two of eight. Without the device's support the feature
        // must stay disabled.
        states.m_multisample.sampleShadingEnable = m_sampleShading ? VK_TRUE : VK_FALSE;
        states.m_multisample.minSampleShading = m_sampleShading ? 0.25f : 0.0f;
        states.m_depth.depthTestEnable = VK_TRUE;
        states.m_depth.depthWriteEnable = p_writesDepth ? VK_TRUE : VK_FALSE;
        // A fragment at the same depth as the one before it passes, so a draw that repeats a
        // surface lands on top of the earlier one.
        states.m_depth.depthCompareOp = VK_COMPARE_OP_LESS_OR_EQUAL;
        return createWindowPipeline(p_vertex, p_fragment, m_pipelineLayout, states, p_pipeline);
    }

    // Every mesh in one vertex and one index buffer, and its normals (zero
    // where it has none) in one buffer beside the vertices.
    bool createGeometry()
    {
        std::vector<float> vertices;
        std::vector<float> normals;
        std::vector<uint32_t> indices;
        bool lit = false;
        m_places.resize(m_scene.m_meshes.size());
        for (size_t m = 0; m < m_scene.m_meshes.size(); ++m) {
            const RouteMesh& mesh = m_scene.m_meshes[m];
            // The places are taken before the mesh is appended, so they are the totals so far.
            // After a first mesh of 4 vertices and 6 indices, the second starts at vertex 4 and
            // index 6.
            m_places[m].m_firstVertex = int32_t(vertices.size() / kVertexFloats);
            m_places[m].m_firstIndex = uint32_t(indices.size());
            vertices.insert(vertices.end(), mesh.m_vertices.begin(), mesh.m_vertices.end());
            indices.insert(indices.end(), mesh.m_indices.begin(), mesh.m_indices.end());
            // The vertex offset of a draw applies to both vertex bindings, so the normals must run
            // in step with the vertices. Without the zeros for a mesh that has none, each later
            // mesh would read normals that belong to other vertices.
            if (mesh.m_normals.empty()) {
                normals.resize(normals.size() + mesh.m_vertices.size() / kVertexFloats * 3, 0.0f);
            } else {
                normals.insert(normals.end(), mesh.m_normals.begin(), mesh.m_normals.end());
                lit = true;
            }
        }
        // Nothing can be drawn, so no buffers are made. recordDraws takes the null index buffer as
        // the sign to record nothing.
        if (indices.empty()) {
            return true;
        }
        // The normals are uploaded only if some mesh brought its own. Otherwise m_normals keeps
        // its null buffer and recordDraws binds the vertices alone.
        return createBuffer(VK_BUFFER_USAGE_VERTEX_BUFFER_BIT, vertices.data(), vertices.size() * sizeof(float),
                            m_vertices) &&
               createBuffer(VK_BUFFER_USAGE_INDEX_BUFFER_BIT, indices.data(), indices.size() * sizeof(uint32_t),
                            m_indices) &&
               (!lit || createBuffer(VK_BUFFER_USAGE_VERTEX_BUFFER_BIT, normals.data(),
                                     normals.size() * sizeof(float), m_normals));
    }

    // One sampler per filter and wrap pair the textures use, and the light
    // grid's (nearest, clamped), which the white texel shares.
    bool createSamplers()
    {
        m_textureSamplers.assign(m_scene.m_textures.size(), VK_NULL_HANDLE);
        for (size_t t = 0; t < m_scene.m_textures.size(); ++t) {
            const RouteTexture& texture = m_scene.m_textures[t];
            // The key numbers the 18 combinations: 9 for linear, then three per S code, then the T
            // code. Linear with S code 2 and T code 1 gives 9 + 6 + 1 = 16, and the largest is 17.
            // This relies on wrap codes from 0 to 2; a larger one would share a key or pass the
            // end of the array.
            const uint32_t key = (texture.m_linear ? 9u : 0u) + 3u * texture.m_wrapS + texture.m_wrapT;
            // The sampler is made when its key is first met, and later textures with that key take
            // the same handle. m_textureSamplers therefore holds copies, and m_samplers is the
            // owner.
            if (m_samplers[key] == VK_NULL_HANDLE &&
                !createSampler(samplerInfo(texture.m_linear ? VK_FILTER_LINEAR : VK_FILTER_NEAREST,
                                           VK_SAMPLER_MIPMAP_MODE_LINEAR, addressMode(texture.m_wrapS),
                                           addressMode(texture.m_wrapT)),
                               m_samplers[key])) {
                return false;
            }
            m_textureSamplers[t] = m_samplers[key];
        }
        return createSampler(samplerInfo(VK_FILTER_NEAREST, VK_SAMPLER_MIPMAP_MODE_NEAREST,
                                         VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE, VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE),
                             m_gridSampler);
    }

    bool createSampler(const VkSamplerCreateInfo& p_info, VkSampler& p_sampler)
    {
        const VkResult result = vkCreateSampler(m_device, &p_info, nullptr, &p_sampler);
        if (result != VK_SUCCESS) {
            p_sampler = VK_NULL_HANDLE;
            return failed("vkCreateSampler", result);
        }
        return true;
    }

    // The textures, the white texel and the light grids, RGBA8 UNORM,
    // through one staging buffer.
    bool createImages()
    {
        // The extra place is the white texel's. Both vectors get their final size before the loops
        // below take addresses of their elements, because a later resize would leave the uploads
        // pointing at freed memory.
        m_textures.resize(m_scene.m_textures.size() + 1);
        m_grids.resize(m_scene.m_lightGrids.size());
        std::vector<Upload> uploads;
        VkDeviceSize size = 0;
        for (size_t t = 0; t < m_scene.m_textures.size(); ++t) {
            // Each offset is the sum of the sizes before it. A 2 by 2 texture takes bytes 0 to 15,
            // the white texel then 16 to 19, and the first light grid starts at 20. At four bytes
            // per texel the offsets stay multiples of four, as copies into this format require.
            uploads.push_back({&m_scene.m_textures[t].m_image, &m_textures[t], size});
            size += m_scene.m_textures[t].m_image.m_rgba.size();
        }
        uploads.push_back({&m_white, &m_textures.back(), size});
        size += m_white.m_rgba.size();
        for (size_t g = 0; g < m_scene.m_lightGrids.size(); ++g) {
            uploads.push_back({&m_scene.m_lightGrids[g], &m_grids[g], size});
            size += m_scene.m_lightGrids[g].m_rgba.size();
        }
        vek_bench::VulkanPeerBuffer staging;
        // The size is at least the white texel's four bytes, so the staging buffer is not empty
        // even for a scene without textures and grids. All the copies go into one command buffer,
        // begun only once the pixels are in place.
        bool done = createBuffer(VK_BUFFER_USAGE_TRANSFER_SRC_BIT, nullptr, size, staging) &&
                    fillStaging(staging, uploads, size) && beginOneTime();
        for (size_t i = 0; done && i < uploads.size(); ++i) {
            done = recordUpload(staging, uploads[i]);
        }
        done = done && submitAndWait();
        // The GPU reads the staging buffer until the submitted work is done, so it may go only
        // after submitAndWait. It goes after a failure too, when the submission is skipped; images
        // already made stay with the peer for destroy().
        destroyBuffer(staging);
        return done;
    }

    bool fillStaging(const vek_bench::VulkanPeerBuffer& p_staging, const std::vector<Upload>& p_uploads,
                     VkDeviceSize p_size)
    {
        void* mapped = nullptr;
        const VkResult result = vkMapMemory(m_device, p_staging.m_memory, 0, p_size, 0, &mapped);
        if (result != VK_SUCCESS) {
            return failed("vkMapMemory", result);
        }
        for (const Upload& upload : p_uploads) {
            // The offsets were summed from these same sizes, so the copies fill the buffer end to
            // end without overlapping.
            std::memcpy(static_cast<uint8_t*>(mapped) + upload.m_offset, upload.m_source->m_rgba.data(),
                        upload.m_source->m_rgba.size());
        }
        vkUnmapMemory(m_device, p_staging.m_memory);
        return true;
    }

    // The image of p_upload made, and its copy from the staging buffer
    // recorded, ending ready to be sampled.
    bool recordUpload(const vek_bench::VulkanPeerBuffer& p_staging, const Upload& p_upload)
    {
        // Must be called while the command buffer is recording, between beginOneTime and
        // submitAndWait. The image ends up in m_textures or m_grids through p_upload.m_image, so
        // the peer owns it from here on.
        const VkExtent2D extent = {p_upload.m_source->m_width, p_upload.m_source->m_height};
        if (!createImage(VK_FORMAT_R8G8B8A8_UNORM, extent, VK_SAMPLE_COUNT_1_BIT,
                         VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_SAMPLED_BIT, VK_IMAGE_ASPECT_COLOR_BIT,
                         *p_upload.m_image)) {
            return false;
        }
        recordImageUpload(p_staging.m_buffer, p_upload.m_offset, p_upload.m_image->m_image, extent);
        return true;
    }

    // The frame block, its set per light grid, and a set per texture (the
    // white texel's last).
    bool createDescriptorSets()
    {
        if (!createBuffer(VK_BUFFER_USAGE_UNIFORM_BUFFER_BIT, nullptr, sizeof(RouteFrameBlock), m_frameBlock)) {
            return false;
        }
        // The block stays mapped for the life of the peer, and writeFrameBlock writes through this
        // pointer each frame. A single block is enough because a frame is finished on the GPU
        // before the next one is written.
        const VkResult mapped = vkMapMemory(m_device, m_frameBlock.m_memory, 0, sizeof(RouteFrameBlock), 0,
                                            &m_frameBlockData);
        if (mapped != VK_SUCCESS) {
            return failed("vkMapMemory", mapped);
        }
        const uint32_t textures = uint32_t(m_textures.size());
        const uint32_t grids = uint32_t(m_grids.size());
        uint32_t sizeCount = 0;
        VkDescriptorPoolSize sizes[2] = {};
        // Each texture set holds one sampler, and each grid set holds one sampler and one uniform
        // buffer. Three textures counting the white texel and two grids make 5 samplers, 2 uniform
        // buffers and 5 sets.
        sizes[sizeCount++] = {VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, textures + grids};
        // Vulkan does not allow a pool size with a count of zero, so without light grids the entry
        // is left out.
        if (grids > 0) {
            sizes[sizeCount++] = {VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER, grids};
        }
        VkDescriptorPoolCreateInfo poolInfo = {};
        poolInfo.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO;
        poolInfo.maxSets = textures + grids;
        poolInfo.poolSizeCount = sizeCount;
        poolInfo.pPoolSizes = sizes;
        const VkResult result = vkCreateDescriptorPool(m_device, &poolInfo, nullptr, &m_pool);
        if (result != VK_SUCCESS) {
            m_pool = VK_NULL_HANDLE;
            return failed("vkCreateDescriptorPool", result);
        }
        m_textureSets.assign(textures, VK_NULL_HANDLE);
        m_gridSets.assign(grids, VK_NULL_HANDLE);
        for (uint32_t t = 0; t < textures; ++t) {
            if (!allocateSet(m_setLayouts[0], m_textureSets[t])) {
                return false;
            }
            // m_textures is one longer than m_textureSamplers, so only the last index, the white
            // texel's, falls through to the grid's sampler.
            const VkSampler sampler = t < m_textureSamplers.size() ? m_textureSamplers[t] : m_gridSampler;
            writeImage(m_textureSets[t], 0, sampler, m_textures[t].m_view);
        }
        for (uint32_t g = 0; g < grids; ++g) {
            if (!allocateSet(m_setLayouts[1], m_gridSets[g])) {
                return false;
            }
            // The sets of all the grids point at the same frame block and differ only in the grid
            // image, so choosing a grid for a frame takes one bind and no rewriting of
            // descriptors.
            const VkDescriptorBufferInfo block = {m_frameBlock.m_buffer, 0, sizeof(RouteFrameBlock)};
            VkWriteDescriptorSet write = {};
            write.sType = VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET;
            write.dstSet = m_gridSets[g];
            write.dstBinding = 0;
            write.descriptorCount = 1;
            write.descriptorType = VK_DESCRIPTOR_TYPE_UNIFORM_BUFFER;
            write.pBufferInfo = &block;
            vkUpdateDescriptorSets(m_device, 1, &write, 0, nullptr);
            writeImage(m_gridSets[g], 1, m_gridSampler, m_grids[g].m_view);
        }
        return true;
    }

    // The sets are not freed one by one: they go with m_pool. The pool was sized for exactly the
    // sets createDescriptorSets asks for, so another kind of set needs larger counts there.
    bool allocateSet(VkDescriptorSetLayout p_layout, VkDescriptorSet& p_set)
    {
        VkDescriptorSetAllocateInfo info = {};
        info.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO;
        info.descriptorPool = m_pool;
        info.descriptorSetCount = 1;
        info.pSetLayouts = &p_layout;
        const VkResult result = vkAllocateDescriptorSets(m_device, &info, &p_set);
        if (result != VK_SUCCESS) {
            p_set = VK_NULL_HANDLE;
            return failed("vkAllocateDescriptorSets", result);
        }
        return true;
    }

    void writeImage(VkDescriptorSet p_set, uint32_t p_binding, VkSampler p_sampler, VkImageView p_view)
    {
        // The layout named here must be the one the image is in when it is sampled, which is how
        // recordUpload leaves it. The structures can be locals because vkUpdateDescriptorSets
        // reads them before it returns.
        const VkDescriptorImageInfo image = {p_sampler, p_view, VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL};
        VkWriteDescriptorSet write = {};
        write.sType = VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET;
        write.dstSet = p_set;
        write.dstBinding = p_binding;
        write.descriptorCount = 1;
        write.descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
        write.pImageInfo = &image;
        vkUpdateDescriptorSets(m_device, 1, &write, 0, nullptr);
    }

    // The overlays' pipeline and their triangles in one buffer; nothing
    // without overlays.
    bool createOverlays()
    {
        // Without a pipeline and a vertex buffer recordOverlay has nothing to work with; it sees
        // this by the null buffer.
        if (m_scene.m_overlays.empty()) {
            return true;
        }
        // One range covers both stages since both shaders declare the same block. A push must then
        // name both stages, as recordOverlay does.
        const VkPushConstantRange range = {VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT, 0,
                                           sizeof(OverlayBlock)};
        VkPipelineLayoutCreateInfo info = {};
        info.sType = VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO;
        info.setLayoutCount = 1;
        // The same layout as set 0 of the mesh pipelines, so the texture sets made for the meshes
        // serve the overlays too.
        info.pSetLayouts = &m_setLayouts[0];
        info.pushConstantRangeCount = 1;
        info.pPushConstantRanges = &range;
        const VkResult result = vkCreatePipelineLayout(m_device, &info, nullptr, &m_overlayLayout);
        if (result != VK_SUCCESS) {
            m_overlayLayout = VK_NULL_HANDLE;
            return failed("vkCreatePipelineLayout", result);
        }
        const std::string vertexSource = std::string(kOverlayBlock) + kOverlayVertexMain;
        const std::string fragmentSource = std::string(kOverlayBlock) + kOverlayFragmentMain;
        VkShaderModule vertex = VK_NULL_HANDLE;
        VkShaderModule fragment = VK_NULL_HANDLE;
        const VkVertexInputBindingDescription binding = {0, vek_bench::kRouteOverlayVertexFloats * sizeof(float),
                                                         VK_VERTEX_INPUT_RATE_VERTEX};
        const VkVertexInputAttributeDescription attributes[2] = {{0, 0, VK_FORMAT_R32G32_SFLOAT, 0},
                                                                 {1, 0, VK_FORMAT_R32G32_SFLOAT, 2 * sizeof(float)}};
        // Only the vertex input and the blending are set here. The rest, depth and sample shading
        // included, stays as windowPipelineStates gives it.
        vek_bench::VulkanPeerPipelineStates states = windowPipelineStates();
        states.m_vertexInput.vertexBindingDescriptionCount = 1;
        states.m_vertexInput.pVertexBindingDescriptions = &binding;
        states.m_vertexInput.vertexAttributeDescriptionCount = 2;
        states.m_vertexInput.pVertexAttributeDescriptions = attributes;
        states.m_blend.blendEnable = VK_TRUE;
        states.m_blend.srcColorBlendFactor = VK_BLEND_FACTOR_SRC_ALPHA;
        states.m_blend.dstColorBlendFactor = VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
        states.m_blend.colorBlendOp = VK_BLEND_OP_ADD;
        // The alpha factors differ from the colour's so that an opaque target stays opaque: a
        // fragment of alpha 0.25 over alpha 1 gives 0.25 + 1 * 0.75 = 1.
        states.m_blend.srcAlphaBlendFactor = VK_BLEND_FACTOR_ONE;
        states.m_blend.dstAlphaBlendFactor = VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
        states.m_blend.alphaBlendOp = VK_BLEND_OP_ADD;
        const bool made = compile(vertexSource.c_str(), shaderc_vertex_shader, "overlay.vert", vertex) &&
                          compile(fragmentSource.c_str(), shaderc_fragment_shader, "overlay.frag", fragment) &&
                          createWindowPipeline(vertex, fragment, m_overlayLayout, states, m_overlayPipeline);
        vkDestroyShaderModule(m_device, vertex, nullptr);
        vkDestroyShaderModule(m_device, fragment, nullptr);
        if (!made) {
            return false;
        }
        std::vector<float> vertices;
        for (const vek_bench::RouteOverlay& overlay : m_scene.m_overlays) {
            for (const vek_bench::RouteOverlayDraw& draw : overlay.m_draws) {
                // A place is stored for each draw, also for one that adds no vertices.
                // recordOverlay finds a draw's place by counting draws, so leaving one out would
                // shift all the places after it.
                OverlayPlace place;
                place.m_firstVertex = uint32_t(vertices.size() / vek_bench::kRouteOverlayVertexFloats);
                if (draw.m_kind == vek_bench::ROUTE_OVERLAY_LINE_STRIP) {
                    appendLine(draw.m_vertices, vertices);
                } else {
                    vertices.insert(vertices.end(), draw.m_vertices.begin(), draw.m_vertices.end());
                }
                place.m_vertexCount =
                    uint32_t(vertices.size() / vek_bench::kRouteOverlayVertexFloats) - place.m_firstVertex;
                m_overlayPlaces.push_back(place);
            }
        }
        // Vulkan has no buffers of size zero, so overlays whose draws are all empty get none, and
        // that still counts as success.
        return vertices.empty() || createBuffer(VK_BUFFER_USAGE_VERTEX_BUFFER_BIT, vertices.data(),
                                                vertices.size() * sizeof(float), m_overlayVertices);
    }

    // The rectangle one pixel wide from the strip's first point to its last.
    static void appendLine(const std::vector<float>& p_strip, std::vector<float>& p_vertices)
    {
        const size_t floats = vek_bench::kRouteOverlayVertexFloats;
        // Fewer than two points make no line. Nothing is appended, which gives the draw a vertex
        // count of 0.
        if (p_strip.size() < 2 * floats) {
            return;
        }
        const float x0 = p_strip[0];
        const float y0 = p_strip[1];
        const float x1 = p_strip[p_strip.size() - floats];
        const float y1 = p_strip[p_strip.size() - floats + 1];
        const float length = std::sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0));
        // The two ends coincide, so there is no direction, and the divisions below would be by
        // zero.
        if (length == 0.0f) {
            return;
        }
        // The unit vector across the line, half a pixel long. From (10, 20) to (30, 20) the length
        // is 20 and the vector (0, 0.5), so the rectangle runs from y 19.5 to y 20.5. Points
        // between the first and the last do not count.
        const float nx = -(y1 - y0) / length * 0.5f;
        const float ny = (x1 - x0) / length * 0.5f;
        const float corners[4][2] = {{x0 + nx, y0 + ny}, {x1 + nx, y1 + ny}, {x1 - nx, y1 - ny}, {x0 - nx, y0 - ny}};
        // Two triangles share the diagonal from corner 0 to corner 2. Each corner is written as x,
        // y and a zero texture coordinate, four floats, which must agree with
        // kRouteOverlayVertexFloats.
        for (int k : {0, 1, 2, 0, 2, 3}) {
            p_vertices.insert(p_vertices.end(), {corners[k][0], corners[k][1], 0.0f, 0.0f});
        }
    }

    // The frame's overlay, after its meshes.
    void recordOverlay(const RouteFrame& p_frame)
    {
        if (p_frame.m_overlay == vek_bench::kRouteNoOverlay || m_overlayVertices.m_buffer == VK_NULL_HANDLE) {
            return;
        }
        // m_overlayPlaces is one flat list, so the draws of the earlier overlays are counted off
        // first. With overlays of 3 and 5 draws ahead of it, overlay 2 starts at place 8.
        size_t place = 0;
        for (uint32_t o = 0; o < p_frame.m_overlay; ++o) {
            place += m_scene.m_overlays[o].m_draws.size();
        }
        // Set again although recordDraws sets the same values, because that method returns before
        // doing so when the scene has no indices.
        const VkViewport viewport = {0.0f, 0.0f, float(m_extent.width), float(m_extent.height), 0.0f, 1.0f};
        vkCmdSetViewport(m_commandBuffer, 0, 1, &viewport);
        const VkRect2D scissor = {{0, 0}, m_extent};
        vkCmdSetScissor(m_commandBuffer, 0, 1, &scissor);
        vkCmdBindPipeline(m_commandBuffer, VK_PIPELINE_BIND_POINT_GRAPHICS, m_overlayPipeline);
        const VkDeviceSize offset = 0;
        vkCmdBindVertexBuffers(m_commandBuffer, 0, 1, &m_overlayVertices.m_buffer, &offset);
        // Starts over instead of carrying on from the meshes: the overlay's pipeline layout has
        // other push constant ranges, so a set bound with the mesh layout does not count as bound
        // for this one.
        uint32_t texture = kNoTexture;
        for (const vek_bench::RouteOverlayDraw& draw : m_scene.m_overlays[p_frame.m_overlay].m_draws) {
            // The step to the next place happens before the test for an empty draw, so that draws
            // and places stay paired.
            const OverlayPlace& where = m_overlayPlaces[place++];
            if (where.m_vertexCount == 0) {
                continue;
            }
            // A draw without a texture samples the white texel, the last of m_textures, which
            // leaves its pushed colour unchanged.
            const uint32_t wanted =
                draw.m_texture == vek_bench::kRouteNoTexture ? uint32_t(m_textures.size() - 1) : draw.m_texture;
            if (wanted != texture) {
                texture = wanted;
                vkCmdBindDescriptorSets(m_commandBuffer, VK_PIPELINE_BIND_POINT_GRAPHICS, m_overlayLayout, 0, 1,
                                        &m_textureSets[texture], 0, nullptr);
            }
            OverlayBlock block = {};
            std::memcpy(block.m_color, draw.m_color.data(), sizeof(block.m_color));
            // The size comes from the window's extent, so overlay positions are pixels of the
            // window as it was opened.
            block.m_viewSize[0] = float(m_extent.width);
            block.m_viewSize[1] = float(m_extent.height);
            block.m_textureAlpha = draw.m_textureAlpha ? 1.0f : 0.0f;
            vkCmdPushConstants(m_commandBuffer, m_overlayLayout,
                               VK_SHADER_STAGE_VERTEX_BIT | VK_SHADER_STAGE_FRAGMENT_BIT, 0, sizeof(block), &block);
            vkCmdDraw(m_commandBuffer, where.m_vertexCount, 1, where.m_firstVertex, 0);
        }
    }

    // The host buffer the captured frames are copied into.
    bool createCaptureBuffer()
    {
        if (m_run.m_captureFrames.empty()) {
            return true;
        }
        // The first factor is widened so that the product is worked out in 64 bits. A 640 by 480
        // window needs 1,228,800 bytes. The buffer stays mapped, and each captured frame
        // overwrites the one before it.
        const VkDeviceSize size = VkDeviceSize(m_extent.width) * m_extent.height * 4;
        if (!createBuffer(VK_BUFFER_USAGE_TRANSFER_DST_BIT, nullptr, size, m_capture)) {
            return false;
        }
        const VkResult result = vkMapMemory(m_device, m_capture.m_memory, 0, size, 0, &m_captureData);
        return result == VK_SUCCESS || failed("vkMapMemory", result);
    }

    // The frame block of p_frame: the projection's y row as the engine gave
    // it, then its clip depth mapped to 0..w as the device maps it.
    void writeFrameBlock(const RouteFrame& p_frame)
    {
        // Writes memory the GPU reads while drawing, so it may run only when no earlier frame is
        // still in flight. drawFrame calls it before recording and submitting the frame that uses
        // it.
        RouteFrameBlock block = {};
        std::memcpy(block.m_view, p_frame.m_view.data(), sizeof(block.m_view));
        std::array<float, 16> projection = p_frame.m_projection;
        // The matrices are stored by columns, so 4 * c + 1 is the y row of column c. The z row
        // becomes half the sum of z and w, which takes OpenGL's range of -w to w to 0 to w: with w
        // = 1, a z of -1 gives 0, 0 gives 0.5 and 1 gives 1.
        for (size_t c = 0; c < 4; ++c) {
            projection[4 * c + 1] = -projection[4 * c + 1];
            projection[4 * c + 2] = (projection[4 * c + 2] + projection[4 * c + 3]) * 0.5f;
        }
        std::memcpy(block.m_projection, projection.data(), sizeof(block.m_projection));
        std::memcpy(block.m_lightGridTransform, m_scene.m_lightGridTransform.data(),
                    sizeof(block.m_lightGridTransform));
        std::memcpy(block.m_fogMaxDecay, m_scene.m_fogMaxDecay.data(), sizeof(block.m_fogMaxDecay));
        block.m_fogStart = m_scene.m_fogStart;
        block.m_fogEnd = m_scene.m_fogEnd;
        std::memcpy(m_frameBlockData, &block, sizeof(block));
    }

    // The image is acquired first because its index picks the framebuffer to record into. The
    // picture is read only after present, when the queue has been waited for; before that the
    // capture buffer could still hold an earlier frame.
    bool drawFrame(size_t p_frame)
    {
        const RouteFrame& frame = m_scene.m_frames[p_frame];
        const bool capture = captured(p_frame);
        uint32_t image = 0;
        if (!acquire(image)) {
            return false;
        }
        writeFrameBlock(frame);
        if (!record(frame, image, capture) || !present(image)) {
            return false;
        }
        if (capture) {
            keepPicture(p_frame);
        }
        return true;
    }

    bool record(const RouteFrame& p_frame, uint32_t p_image, bool p_capture)
    {
        VkResult result = vkResetCommandBuffer(m_commandBuffer, 0);
        if (result != VK_SUCCESS) {
            return failed("vkResetCommandBuffer", result);
        }
        // The command buffer is the one that carried the uploads at set-up, so it has to be reset
        // before it is begun again, here and in each later frame.
        if (!beginOneTime()) {
            return false;
        }
        // Alpha 1, as the device clears.
        VkClearValue clears[3] = {};
        // The clear values go by attachment number: 0 is given the scene's colour and 2 the depth,
        // while 1 keeps its zeros. Depth 1 is the far end of the range, so the first fragment at
        // any pixel passes the depth test.
        clears[0].color = {{m_scene.m_clear[0], m_scene.m_clear[1], m_scene.m_clear[2], 1.0f}};
        clears[2].depthStencil = {1.0f, 0};
        VkRenderPassBeginInfo pass = {};
        pass.sType = VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO;
        pass.renderPass = m_renderPass;
        pass.framebuffer = m_framebuffers[p_image];
        pass.renderArea.extent = m_extent;
        pass.clearValueCount = 3;
        pass.pClearValues = clears;
        vkCmdBeginRenderPass(m_commandBuffer, &pass, VK_SUBPASS_CONTENTS_INLINE);
        // The overlay has to come second in the same pass: it is blended over what the meshes have
        // left in the colour attachment.
        recordDraws(p_frame);
        recordOverlay(p_frame);
        vkCmdEndRenderPass(m_commandBuffer);
        // Vulkan allows no copy from an image inside a render pass, and the resolved image is
        // complete only once the pass has ended.
        if (p_capture) {
            recordCapture(p_image);
        }
        result = vkEndCommandBuffer(m_commandBuffer);
        return result == VK_SUCCESS || failed("vkEndCommandBuffer", result);
    }

    void recordDraws(const RouteFrame& p_frame)
    {
        if (m_indices.m_buffer == VK_NULL_HANDLE) {
            return;
        }
        const VkViewport viewport = {0.0f, 0.0f, float(m_extent.width), float(m_extent.height), 0.0f, 1.0f};
        vkCmdSetViewport(m_commandBuffer, 0, 1, &viewport);
        const VkRect2D scissor = {{0, 0}, m_extent};
        vkCmdSetScissor(m_commandBuffer, 0, 1, &scissor);
        const VkDeviceSize offsets[2] = {0, 0};
        // When there are no normals, the count leaves out the second entry, which is a null handle
        // then. Only the lit pipelines read binding 1.
        const VkBuffer vertexBuffers[2] = {m_vertices.m_buffer, m_normals.m_buffer};
        vkCmdBindVertexBuffers(m_commandBuffer, 0, m_normals.m_buffer != VK_NULL_HANDLE ? 2 : 1, vertexBuffers,
                               offsets);
        vkCmdBindIndexBuffer(m_commandBuffer, m_indices.m_buffer, 0, VK_INDEX_TYPE_UINT32);
        // Set 1 is bound once for the whole frame. It stays bound through the changes of pipeline
        // and of set 0 below, because they all use m_pipelineLayout.
        vkCmdBindDescriptorSets(m_commandBuffer, VK_PIPELINE_BIND_POINT_GRAPHICS, m_pipelineLayout, 1, 1,
                                &m_gridSets[p_frame.m_lightGrid], 0, nullptr);
        VkPipeline pipeline = VK_NULL_HANDLE;
        uint32_t texture = kNoTexture;
        for (const RouteDraw& draw : p_frame.m_draws) {
            // Skipped before any state is touched, so an empty draw causes no binds.
            if (draw.m_indexCount == 0) {
                continue;
            }
            const bool lit = !vek_bench::routeDrawIsUnlit(draw);
            const VkPipeline wanted = m_pipelines[lit ? 1 : 0][draw.m_writesDepth ? 1 : 0];
            // The draws keep the order of the recording, and a pipeline or texture set is bound
            // only where it differs from the one before. Sorting them would save binds but change
            // the picture, since the draws without depth writes depend on their order.
            if (wanted != pipeline) {
                pipeline = wanted;
                vkCmdBindPipeline(m_commandBuffer, VK_PIPELINE_BIND_POINT_GRAPHICS, pipeline);
            }
            // The last texture is the white texel, which lets the pushed diffuse colour through
            // unchanged.
            const uint32_t wantedTexture = draw.m_textured ? draw.m_texture : uint32_t(m_textures.size() - 1);
            if (wantedTexture != texture) {
                texture = wantedTexture;
                vkCmdBindDescriptorSets(m_commandBuffer, VK_PIPELINE_BIND_POINT_GRAPHICS, m_pipelineLayout, 0, 1,
                                        &m_textureSets[texture], 0, nullptr);
            }
            vkCmdPushConstants(m_commandBuffer, m_pipelineLayout, VK_SHADER_STAGE_VERTEX_BIT, 0, kModelBytes,
                               draw.m_model.data());
            const RouteLightingBlock lighting = lightingOf(draw);
            vkCmdPushConstants(m_commandBuffer, m_pipelineLayout, VK_SHADER_STAGE_FRAGMENT_BIT, kModelBytes,
                               sizeof(lighting), &lighting);
            const MeshPlace& place = m_places[draw.m_mesh];
            // The draw's first index counts from the start of its mesh, so the mesh's place is
            // added: a mesh at index 600 and a draw from 30 start at 630. The vertex offset is the
            // mesh's alone.
            vkCmdDrawIndexed(m_commandBuffer, draw.m_indexCount, 1, place.m_firstIndex + draw.m_firstIndex,
                             place.m_firstVertex, 0);
        }
    }

    // A textured draw gets a diffuse colour of 1, so the shader's product is the texel itself, and
    // the draw's own diffuse colour is ignored. An untextured one keeps its colour, which the
    // white texel multiplies by 1.
    static RouteLightingBlock lightingOf(const RouteDraw& p_draw)
    {
        RouteLightingBlock block = {};
        for (size_t c = 0; c < 3; ++c) {
            block.m_diffuse[c] = p_draw.m_textured ? 1.0f : p_draw.m_diffuse[c];
            block.m_ambient[c] = p_draw.m_ambient[c];
            block.m_specular[c] = p_draw.m_specular[c];
        }
        block.m_diffuse[3] = p_draw.m_shininess;
        block.m_ambient[3] = p_draw.m_strength;
        return block;
    }

    // The resolved image copied into m_capture, then back to presenting.
    void recordCapture(uint32_t p_image)
    {
        VkImageMemoryBarrier barrier = {};
        barrier.sType = VK_STRUCTURE_TYPE_IMAGE_MEMORY_BARRIER;
        barrier.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
        barrier.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
        barrier.image = m_swapchainImages[p_image];
        barrier.subresourceRange = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 1, 0, 1};
        // The old layout has to be the one the render pass leaves the image in, or its contents
        // could be lost. The barrier also holds the copy back until the pass's colour writes are
        // done.
        barrier.oldLayout = VK_IMAGE_LAYOUT_PRESENT_SRC_KHR;
        barrier.newLayout = VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL;
        barrier.srcAccessMask = VK_ACCESS_COLOR_ATTACHMENT_WRITE_BIT;
        barrier.dstAccessMask = VK_ACCESS_TRANSFER_READ_BIT;
        vkCmdPipelineBarrier(m_commandBuffer, VK_PIPELINE_STAGE_COLOR_ATTACHMENT_OUTPUT_BIT,
                             VK_PIPELINE_STAGE_TRANSFER_BIT, 0, 0, nullptr, 0, nullptr, 1, &barrier);
        VkBufferImageCopy copy = {};
        // The row length and image height of the copy stay zero, which means rows packed without
        // gaps. keepPicture relies on this when it reads width times four bytes per row.
        copy.imageSubresource = {VK_IMAGE_ASPECT_COLOR_BIT, 0, 0, 1};
        copy.imageExtent = {m_extent.width, m_extent.height, 1};
        vkCmdCopyImageToBuffer(m_commandBuffer, m_swapchainImages[p_image], VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL,
                               m_capture.m_buffer, 1, &copy);
        // Presenting needs the image back in its present layout. No access is named on the
        // receiving side, since the presentation engine reads outside the pipeline stages.
        barrier.oldLayout = VK_IMAGE_LAYOUT_TRANSFER_SRC_OPTIMAL;
        barrier.newLayout = VK_IMAGE_LAYOUT_PRESENT_SRC_KHR;
        barrier.srcAccessMask = VK_ACCESS_TRANSFER_READ_BIT;
        barrier.dstAccessMask = 0;
        // Makes the copied bytes visible to reads by the CPU. It does not make the CPU wait: that
        // is done by the wait for the queue before keepPicture.
        VkBufferMemoryBarrier written = {};
        written.sType = VK_STRUCTURE_TYPE_BUFFER_MEMORY_BARRIER;
        written.srcAccessMask = VK_ACCESS_TRANSFER_WRITE_BIT;
        written.dstAccessMask = VK_ACCESS_HOST_READ_BIT;
        written.srcQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
        written.dstQueueFamilyIndex = VK_QUEUE_FAMILY_IGNORED;
        written.buffer = m_capture.m_buffer;
        written.size = VK_WHOLE_SIZE;
        vkCmdPipelineBarrier(m_commandBuffer, VK_PIPELINE_STAGE_TRANSFER_BIT,
                             VK_PIPELINE_STAGE_BOTTOM_OF_PIPE_BIT | VK_PIPELINE_STAGE_HOST_BIT, 0, 0, nullptr, 1,
                             &written, 1, &barrier);
    }

    // The copied frame as RGBA rows, top row first, alpha 255, in the
    // places p_frame has among the captured frames.
    void keepPicture(size_t p_frame)
    {
        RouteImage picture;
        picture.m_width = m_extent.width;
        picture.m_height = m_extent.height;
        picture.m_rgba.resize(size_t(m_extent.width) * m_extent.height * 4);
        const uint8_t* texels = static_cast<const uint8_t*>(m_captureData);
        const bool swap = bgra();
        // A BGRA texel with the bytes 10, 20, 30 becomes 30, 20, 10, 255. The alpha in the
        // swapchain is dropped, so the pictures are opaque whatever was drawn.
        for (size_t i = 0; i < picture.m_rgba.size(); i += 4) {
            picture.m_rgba[i + 0] = texels[i + (swap ? 2 : 0)];
            picture.m_rgba[i + 1] = texels[i + 1];
            picture.m_rgba[i + 2] = texels[i + (swap ? 0 : 2)];
            picture.m_rgba[i + 3] = 255;
        }
        // The search goes on after a match, so a frame listed twice fills both slots, each with
        // its own copy.
        for (size_t k = 0; k < m_run.m_captureFrames.size(); ++k) {
            if (m_run.m_captureFrames[k] == p_frame) {
                m_run.m_pictures[k] = picture;
            }
        }
    }

    // Works for a peer that was only partly set up: handles not yet made are null, which Vulkan's
    // destroy calls ignore. The wait comes first because nothing may be destroyed while the GPU
    // still uses it.
    void destroy()
    {
        if (m_device != VK_NULL_HANDLE) {
            vkDeviceWaitIdle(m_device);
            destroyBuffer(m_capture);
            destroyBuffer(m_frameBlock);
            // Frees all the texture and grid sets with it, so these are not released singly.
            vkDestroyDescriptorPool(m_device, m_pool, nullptr);
            for (vek_bench::VulkanPeerImage& image : m_textures) {
                destroyImage(image);
            }
            for (vek_bench::VulkanPeerImage& image : m_grids) {
                destroyImage(image);
            }
            // Only the owning array is walked. m_textureSamplers repeats these handles, and going
            // through it as well would destroy some of them twice.
            for (VkSampler sampler : m_samplers) {
                vkDestroySampler(m_device, sampler, nullptr);
            }
            vkDestroySampler(m_device, m_gridSampler, nullptr);
            destroyBuffer(m_overlayVertices);
            vkDestroyPipeline(m_device, m_overlayPipeline, nullptr);
            vkDestroyPipelineLayout(m_device, m_overlayLayout, nullptr);
            destroyBuffer(m_vertices);
            destroyBuffer(m_normals);
            destroyBuffer(m_indices);
            for (const auto& pipelines : m_pipelines) {
                for (VkPipeline pipeline : pipelines) {
                    vkDestroyPipeline(m_device, pipeline, nullptr);
                }
            }
            vkDestroyPipelineLayout(m_device, m_pipelineLayout, nullptr);
            for (VkDescriptorSetLayout layout : m_setLayouts) {
                vkDestroyDescriptorSetLayout(m_device, layout, nullptr);
            }
        }
        // Comes last, as the objects above belong to the device the window holds, and outside the
        // test, so that a window opened without a device is closed as well.
        closeWindow();
    }

    const RouteScene& m_scene;
    vek_bench::RoutePeerRun& m_run;
    VkDescriptorSetLayout m_setLayouts[2] = {};
    VkPipelineLayout m_pipelineLayout = VK_NULL_HANDLE;
    // Unlit and lit, each without and with depth writes.
    VkPipeline m_pipelines[2][2] = {};
    vek_bench::VulkanPeerBuffer m_vertices;
    vek_bench::VulkanPeerBuffer m_normals;
    vek_bench::VulkanPeerBuffer m_indices;
    // One per mesh of the scene, at the mesh's index, which is how a draw's m_mesh finds it.
    std::vector<MeshPlace> m_places;
    // By linear filtering, then the S and T wrap codes.
    VkSampler m_samplers[18] = {};
    // One per scene texture, without an entry for the white texel; the handles belong to
    // m_samplers.
    std::vector<VkSampler> m_textureSamplers;
    VkSampler m_gridSampler = VK_NULL_HANDLE;
    // The scene's textures, then the white texel.
    const RouteImage m_white = {1, 1, {255, 255, 255, 255}};
    std::vector<vek_bench::VulkanPeerImage> m_textures;
    std::vector<vek_bench::VulkanPeerImage> m_grids;
    vek_bench::VulkanPeerBuffer m_frameBlock;
    // Valid as long as m_frameBlock exists, since it points into that buffer's mapped memory;
    // m_captureData stands to m_capture in the same way.
    void* m_frameBlockData = nullptr;
    VkDescriptorPool m_pool = VK_NULL_HANDLE;
    // In the order of m_textures, so the last set is the white texel's and a scene texture's
    // number is also its set's index.
    std::vector<VkDescriptorSet> m_textureSets;
    std::vector<VkDescriptorSet> m_gridSets;
    vek_bench::VulkanPeerBuffer m_capture;
    void* m_captureData = nullptr;
    VkPipelineLayout m_overlayLayout = VK_NULL_HANDLE;
    VkPipeline m_overlayPipeline = VK_NULL_HANDLE;
    vek_bench::VulkanPeerBuffer m_overlayVertices;
    // Per overlay draw, the overlays in order.
    std::vector<OverlayPlace> m_overlayPlaces;
};

}  // namespace

namespace vek_bench {

// On failure p_error gets the peer's text and the pictures are cleared, so the caller is not left
// with part of a run. On success p_error is left untouched, and that includes a run which
// p_frameDone ended early. The window and all Vulkan objects are gone when this returns.
bool drawRoutePeerVulkan(const RouteScene& p_scene, const char* p_display, const RoutePeerFrameDone& p_frameDone,
                         RoutePeerRun& p_run, std::string& p_error)
{
    p_run.m_pictures.clear();
    RoutePeer peer(p_scene, p_run);
    if (!peer.start(p_display) || !peer.run(p_frameDone)) {
        p_error = peer.error();
        p_run.m_pictures.clear();
        return false;
    }
    return true;
}

}  // namespace vek_bench
