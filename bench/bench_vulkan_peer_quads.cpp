// The peer of the device's textured-quad frames: a minimal Vulkan program
// written directly against the API. The window of the Vulkan peers
// (vek_bench_vulkan_peer_window.h: its own instance and device, lavapipe
// unless VK_ICD_FILENAMES says otherwise, a 640 x 480 Xlib window, a
// swapchain and render pass of the device's shape), one
// pipeline whose shaders shaderc compiles at start, one vertex and one
// index buffer holding the N quads and 8 textures of 64 x 64 with a descriptor set each.
// A frame: acquire, record one command buffer drawing the N quads (one draw
// per quad with its texture's set bound), submit, present, wait for the
// queue. "record_share" is the part of the frame spent recording. The text
// frames also draw the 2,000 glyph quads of the device's text benchmark,
// each glyph rasterised with FreeType into a texture of its own as the
// device does, one set bound per character.
#include "vek_bench_vulkan_peer_window.h"
#include "vek_bench_vulkan_quads.h"

#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <string>
#include <vector>

namespace {

// Positions arrive in pixels from the top left corner. With scale = 2 / extent, pixel 0 maps to -1
// and pixel 640 of a 640 wide surface to 640 * 2 / 640 - 1 = 1. Vulkan's clip space has y pointing
// down, so no flip is needed. The two input locations must match the attributes set in
// createPipeline.
const char* const kPeerVertexShader = R"(#version 450
layout(push_constant) uniform Screen { vec2 scale; } screen;
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 0) out vec2 textureUV;
void main()
{
    textureUV = uv;
    gl_Position = vec4(position * screen.scale - 1.0, 0.0, 1.0);
}
)";

// Passes the texel through unchanged, alpha included; the blend state of the pipeline applies that
// alpha. Set 0, binding 0 is the single binding made by createLayouts.
const char* const kPeerFragmentShader = R"(#version 450
layout(set = 0, binding = 0) uniform sampler2D image;
layout(location = 0) in vec2 textureUV;
layout(location = 0) out vec4 color;
void main()
{
    color = texture(image, textureUV);
}
)";

// A glyph: the ink, its alpha scaled by the coverage in the red channel.
const char* const kPeerGlyphShader = R"(#version 450
layout(set = 0, binding = 0) uniform sampler2D image;
layout(push_constant) uniform Ink { layout(offset = 16) vec4 color; } ink;
layout(location = 0) in vec2 textureUV;
layout(location = 0) out vec4 color;
void main()
{
    color = vec4(ink.color.rgb, ink.color.a * texture(image, textureUV).r);
}
)";

// One glyph of the text: its padded bitmap as the device makes it (coverage
// c as the opaque grey (c, c, c, 255), one empty pixel around it) and its
// placement from the pen.
struct PeerGlyph {
    // Size of the padded bitmap, border included: two more than the FreeType bitmap in both
    // directions.
    uint32_t m_width = 0;
    uint32_t m_height = 0;
    // Four bytes per texel, row by row without gaps, so the size is m_width * m_height * 4.
    std::vector<uint8_t> m_texels;
    // Pixels from the pen to the left edge of the padded bitmap; it is negative when the glyph
    // starts left of the pen.
    float m_left = 0.0f;
    // Pixels from the baseline up to the top edge of the padded bitmap. It is subtracted from the
    // baseline, since screen y grows downwards.
    float m_top = 0.0f;
    float m_advance = 0.0f;
    uint32_t m_set = 0;
};

// Pixel position followed by texture coordinates. The struct is copied into the vertex buffers as
// it is, so its size is the binding's stride and the uv offset in createPipeline must follow any
// change here.
struct PeerVertex {
    float m_x, m_y, m_u, m_v;
};

using PeerBuffer = vek_bench::VulkanPeerBuffer;
using PeerImage = vek_bench::VulkanPeerImage;

// Call start() once, then useQuads() to size the buffers, then frame() for each frame. All
// recording, uploads as well as frames, goes through the single inherited m_commandBuffer, so one
// recording must have finished executing before the next begins. Failing methods return false and
// leave their text for error().
class PeerRenderer : public vek_bench::VulkanPeerWindow {
public:
    // The cleanup runs here, before the base class destructor, because this class's objects need
    // the base's device still alive.
    ~PeerRenderer() { destroy(); }

    bool start()
    {
        const char* display = vek_bench::quadBenchXDisplay();
        if (display == nullptr) {
            return fail(vek_bench::quadBenchNoDisplayMessage());
        }
        // Has to precede openWindow, because the Vulkan loader consults its environment when the
        // instance is created.
        vek_bench::quadBenchDriverEnvironment();
        vek_bench::VulkanPeerWindowSettings settings;
        settings.m_application = "bench_vulkan_peer_quads";
        settings.m_width = vek_bench::kQuadWindowWidth;
        settings.m_height = vek_bench::kQuadWindowHeight;
        // The order matters: createPipeline makes the set layout that all descriptor sets use, and
        // createTextures makes the sampler that the glyph sets use too. The chain stops at the
        // first failure; later handles stay null, and destroy() still runs on them.
        return openWindow(display, settings) && createPipeline() && createTextures() && createGlyphs();
    }

    // Whether the frames draw the text over the quads.
    void useText(bool p_text) { m_text = p_text; }
    uint32_t glyphQuads() const { return m_glyphQuads; }

    // The vertex and index buffer hold exactly the first p_quads quads, as
    // the device's shared geometry of a recording holds its quads.
    bool useQuads(uint32_t p_quads)
    {
        // A repeated count keeps the buffers, which spares a rebuild when the benchmark library
        // calls the same benchmark again to settle its iteration count.
        if (p_quads == m_quads) {
            return true;
        }
        // A buffer must not be destroyed while submitted work may still read it.
        vkDeviceWaitIdle(m_device);
        destroyBuffer(m_vertices);
        destroyBuffer(m_indices);
        // Cleared before the rebuild, so a failed createGeometry leaves a count of zero and not
        // the count of buffers that are gone.
        m_quads = 0;
        // No quads: no buffers, the frame only clears, resolves and presents.
        if (p_quads > 0 && !createGeometry(p_quads)) {
            return false;
        }
        m_quads = p_quads;
        return true;
    }

    // One whole frame of the quads of useQuads.
    bool frame(vek_bench::QuadSectionTimer& p_recording)
    {
        uint32_t index = 0;
        if (!acquire(index)) {
            return false;
        }
        p_recording.start();
        // Only the recording lies between start and stop; acquiring, submitting and presenting
        // stay outside. The timer is stopped before the result is looked at, so a failed recording
        // leaves it stopped as well.
        const bool recorded = record(index, m_quads);
        p_recording.stop();
        return recorded && present(index);
    }

private:
    bool createPipeline()
    {
        VkShaderModule vertex = VK_NULL_HANDLE;
        VkShaderModule fragment = VK_NULL_HANDLE;
        VkShaderModule glyph = VK_NULL_HANDLE;
        const bool compiled = compile(kPeerVertexShader, shaderc_vertex_shader, "quad.vert", vertex) &&
                              compile(kPeerFragmentShader, shaderc_fragment_shader, "quad.frag", fragment) &&
                              compile(kPeerGlyphShader, shaderc_fragment_shader, "glyph.frag", glyph);
        // The layouts come first because both pipelines are created against m_pipelineLayout. The
        // two pipelines share the vertex module and differ in the fragment module.
        const bool made = compiled && createLayouts() && createPipeline(vertex, fragment, m_pipeline) &&
                          createPipeline(vertex, glyph, m_glyphPipeline);
        // A module is needed only while pipelines are being created, so all three go on success
        // and failure alike. Those that were never compiled are still VK_NULL_HANDLE, which
        // vkDestroyShaderModule ignores.
        vkDestroyShaderModule(m_device, vertex, nullptr);
        vkDestroyShaderModule(m_device, fragment, nullptr);
        vkDestroyShaderModule(m_device, glyph, nullptr);
        return made;
    }

    // One set layout (a sampled image) and one pipeline layout for both
    // pipelines: the screen scale for the vertices, the ink for glyphs.
    bool createLayouts()
    {
        VkDescriptorSetLayoutBinding binding = {};
        binding.binding = 0;
        binding.descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
        binding.descriptorCount = 1;
        binding.stageFlags = VK_SHADER_STAGE_FRAGMENT_BIT;
        VkDescriptorSetLayoutCreateInfo setLayoutInfo = {};
        setLayoutInfo.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_LAYOUT_CREATE_INFO;
        setLayoutInfo.bindingCount = 1;
        setLayoutInfo.pBindings = &binding;
        VkResult result = vkCreateDescriptorSetLayout(m_device, &setLayoutInfo, nullptr, &m_setLayout);
        if (result != VK_SUCCESS) {
            return failed("vkCreateDescriptorSetLayout", result);
        }
        // The vertex range covers bytes 0 to 7, the fragment range bytes 16 to 31; 16 must equal
        // the offset written in the glyph shader. The ranges do not overlap, so pushing the ink
        // leaves the scale in place.
        const VkPushConstantRange pushRanges[2] = {{VK_SHADER_STAGE_VERTEX_BIT, 0, 2 * sizeof(float)},
                                                   {VK_SHADER_STAGE_FRAGMENT_BIT, 16, 4 * sizeof(float)}};
        VkPipelineLayoutCreateInfo layoutInfo = {};
        layoutInfo.sType = VK_STRUCTURE_TYPE_PIPELINE_LAYOUT_CREATE_INFO;
        layoutInfo.setLayoutCount = 1;
        layoutInfo.pSetLayouts = &m_setLayout;
        layoutInfo.pushConstantRangeCount = 2;
        layoutInfo.pPushConstantRanges = pushRanges;
        result = vkCreatePipelineLayout(m_device, &layoutInfo, nullptr, &m_pipelineLayout);
        return result == VK_SUCCESS || failed("vkCreatePipelineLayout", result);
    }

    bool createPipeline(VkShaderModule p_vertex, VkShaderModule p_fragment, VkPipeline& p_pipeline)
    {
        const VkVertexInputBindingDescription vertexBinding = {0, sizeof(PeerVertex), VK_VERTEX_INPUT_RATE_VERTEX};
        // Both attributes are two floats: the position at byte 0, the texture coordinates at byte
        // 8 of a 16 byte vertex.
        const VkVertexInputAttributeDescription attributes[2] = {{0, 0, VK_FORMAT_R32G32_SFLOAT, 0},
                                                                 {1, 0, VK_FORMAT_R32G32_SFLOAT, 2 * sizeof(float)}};
        vek_bench::VulkanPeerPipelineStates states = windowPipelineStates();
        states.m_vertexInput.vertexBindingDescriptionCount = 1;
        // The states hold pointers to these local descriptions, so the locals have to outlive the
        // createWindowPipeline call below.
        states.m_vertexInput.pVertexBindingDescriptions = &vertexBinding;
        states.m_vertexInput.vertexAttributeDescriptionCount = 2;
        states.m_vertexInput.pVertexAttributeDescriptions = attributes;
        // Ordinary alpha blending: colour = source * a + destination * (1 - a). With opaque ink, a
        // glyph texel of coverage 51 gives a = 51 / 255 = 0.2, so a fifth of the ink lies over
        // four fifths of what was there.
        VkPipelineColorBlendAttachmentState& blend = states.m_blend;
        blend.blendEnable = VK_TRUE;
        blend.srcColorBlendFactor = VK_BLEND_FACTOR_SRC_ALPHA;
        blend.dstColorBlendFactor = VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
        blend.colorBlendOp = VK_BLEND_OP_ADD;
        blend.srcAlphaBlendFactor = VK_BLEND_FACTOR_ONE;
        blend.dstAlphaBlendFactor = VK_BLEND_FACTOR_ONE_MINUS_SRC_ALPHA;
        blend.alphaBlendOp = VK_BLEND_OP_ADD;
        return createWindowPipeline(p_vertex, p_fragment, m_pipelineLayout, states, p_pipeline);
    }

    // Four corners and six indices per quad, for the first p_quads quads.
    bool createGeometry(uint32_t p_quads)
    {
        std::vector<PeerVertex> vertices;
        std::vector<uint32_t> indices;
        // Widened to size_t before multiplying, so the product is not computed in 32 bits.
        vertices.reserve(size_t(p_quads) * 4);
        indices.reserve(size_t(p_quads) * 6);
        const float size = static_cast<float>(vek_bench::kQuadSize);
        // One texel per pixel from the texture's corner, as the device maps
        // a texture in pixels by default.
        const float uv = size / static_cast<float>(vek_bench::kQuadTextureSize);
        for (uint32_t i = 0; i < p_quads; ++i) {
            const vek_bench::QuadPlacement quad = vek_bench::quadPlacement(i);
            // Quad i owns vertices 4i to 4i + 3 and indices 6i to 6i + 5, the layout record()
            // relies on. For quad 2, first is 8 and the indices are 8, 9, 10, 8, 10, 11, starting
            // at index 12.
            const uint32_t first = static_cast<uint32_t>(vertices.size());
            vertices.push_back({quad.m_x, quad.m_y, 0.0f, 0.0f});
            vertices.push_back({quad.m_x + size, quad.m_y, uv, 0.0f});
            vertices.push_back({quad.m_x + size, quad.m_y + size, uv, uv});
            vertices.push_back({quad.m_x, quad.m_y + size, 0.0f, uv});
            // Corners run from the top left through top right and bottom right to bottom left; the
            // two triangles share the diagonal from corner 0 to corner 2.
            for (uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) {
                indices.push_back(first + corner);
            }
        }
        // If the index buffer fails, the vertex buffer stays in its member, and the next rebuild
        // or destroy() takes care of it.
        return createBuffer(VK_BUFFER_USAGE_VERTEX_BUFFER_BIT, vertices.data(), vertices.size() * sizeof(PeerVertex),
                            m_vertices) &&
               createBuffer(VK_BUFFER_USAGE_INDEX_BUFFER_BIT, indices.data(), indices.size() * sizeof(uint32_t),
                            m_indices);
    }

    // The textures uploaded through one staging buffer, then sampled.
    bool createTextures()
    {
        // Stride of one texture in the staging buffer: 64 * 64 * 4 = 16384 bytes, so texture 3
        // starts at byte 49152.
        const size_t textureBytes = size_t(vek_bench::kQuadTextureSize) * vek_bench::kQuadTextureSize * 4;
        std::vector<uint8_t> texels;
        for (uint32_t t = 0; t < vek_bench::kQuadTextureCount; ++t) {
            const std::vector<uint8_t> one = vek_bench::quadTextureTexels(t);
            texels.insert(texels.end(), one.begin(), one.end());
        }
        PeerBuffer staging;
        bool done = createBuffer(VK_BUFFER_USAGE_TRANSFER_SRC_BIT, texels.data(), texels.size(), staging) &&
                    beginOneTime();
        const VkExtent2D extent = {vek_bench::kQuadTextureSize, vek_bench::kQuadTextureSize};
        for (uint32_t t = 0; done && t < vek_bench::kQuadTextureCount; ++t) {
            // Images go straight into the member array, so those made before a failure are still
            // reached by destroy().
            done = createImage(VK_FORMAT_R8G8B8A8_UNORM, extent, VK_SAMPLE_COUNT_1_BIT,
                               VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_SAMPLED_BIT, VK_IMAGE_ASPECT_COLOR_BIT,
                               m_textures[t]);
            if (!done) {
                break;
            }
            recordImageUpload(staging.m_buffer, t * textureBytes, m_textures[t].m_image, extent);
        }
        // The copies read the staging buffer on the device, so it may be destroyed only after the
        // wait. After a failure nothing is submitted and the buffer is still freed.
        done = done && submitAndWait();
        destroyBuffer(staging);
        return done && createDescriptorSets();
    }

    bool createDescriptorSets()
    {
        // One sampler serves the quad textures and, later, the glyph textures. Clamping keeps
        // linear filtering at an edge from mixing in texels of the opposite edge.
        VkSamplerCreateInfo samplerInfo = {};
        samplerInfo.sType = VK_STRUCTURE_TYPE_SAMPLER_CREATE_INFO;
        samplerInfo.magFilter = VK_FILTER_LINEAR;
        samplerInfo.minFilter = VK_FILTER_LINEAR;
        samplerInfo.mipmapMode = VK_SAMPLER_MIPMAP_MODE_NEAREST;
        samplerInfo.addressModeU = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
        samplerInfo.addressModeV = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
        samplerInfo.addressModeW = VK_SAMPLER_ADDRESS_MODE_CLAMP_TO_EDGE;
        samplerInfo.maxAnisotropy = 1.0f;
        VkResult result = vkCreateSampler(m_device, &samplerInfo, nullptr, &m_sampler);
        if (result != VK_SUCCESS) {
            return failed("vkCreateSampler", result);
        }
        return createTextureSets(m_textures, vek_bench::kQuadTextureCount, m_descriptorPool, m_sets);
    }

    // The glyphs of the text rasterised with FreeType as the device asks for
    // them (its font file and size), one texture and set per character, and
    // the glyph quads of the lines laid out from the pen as the device lays
    // them out, grouped by character as the device draws them.
    bool createGlyphs()
    {
        FT_Library library = nullptr;
        FT_Face face = nullptr;
        if (FT_Init_FreeType(&library) != 0) {
            return fail("FreeType did not start");
        }
        bool done = FT_New_Face(library, vek_bench::kGlyphFontFile, 0, &face) == 0;
        // FreeType takes sizes in 1/64 point, and a point is 1/72 inch. At 96 dpi a 12 point size
        // would be passed as 768 and come out as 12 * 96 / 72 = 16 pixels per em.
        const FT_F26Dot6 size = FT_F26Dot6(vek_bench::kGlyphPoints * 64.0f);
        done = done && FT_Set_Char_Size(face, size, size, 96, 96) == 0;
        std::map<char, PeerGlyph> glyphs;
        std::vector<char> order;
        std::vector<PeerVertex> vertices;
        std::vector<uint32_t> indices;
        std::map<char, std::vector<uint32_t>> quadsOf;
        // The metric is in 1/64 pixel, so 1024 would mean 16 pixels. It is read only after the
        // face was opened and sized; otherwise face may be null.
        const float ascender = done ? float(face->size->metrics.ascender) / 64.0f : 0.0f;
        for (uint32_t line = 0; done && line < vek_bench::kGlyphLines; ++line) {
            float pen = vek_bench::kGlyphLineLeft;
            const float baseline = vek_bench::glyphLineTop(line) + ascender;
            for (char code : vek_bench::glyphLineText(line)) {
                // A character is rasterised at its first appearance only. FT_Load_Char reuses the
                // face's glyph slot, so everything needed later is copied out before the next
                // load.
                if (glyphs.find(code) == glyphs.end()) {
                    if (FT_Load_Char(face, FT_ULong(code), FT_LOAD_RENDER | FT_LOAD_NO_AUTOHINT) != 0) {
                        done = false;
                        // Leaves only the loop over the characters; the cleared done then ends the
                        // loop over the lines.
                        break;
                    }
                    const FT_Bitmap& bitmap = face->glyph->bitmap;
                    PeerGlyph& glyph = glyphs[code];
                    // The extra two are the border, one pixel on either side. A space with an
                    // empty bitmap becomes 2 x 2, so the image extent is never zero.
                    glyph.m_width = bitmap.width + 2;
                    glyph.m_height = bitmap.rows + 2;
                    glyph.m_texels.assign(size_t(glyph.m_width) * glyph.m_height * 4, 0);
                    for (uint32_t y = 0; y < glyph.m_height; ++y) {
                        for (uint32_t x = 0; x < glyph.m_width; ++x) {
                            const bool inside = x >= 1 && y >= 1 && x <= bitmap.width && y <= bitmap.rows;
                            // Shifts back by the border, and steps rows by pitch because
                            // FreeType's rows may be longer than the bitmap is wide. With a pitch
                            // of 8, padded texel (3, 2) reads byte 1 * 8 + 2 = 10 if it lies
                            // inside; border texels get 0.
                            const uint8_t c = inside ? bitmap.buffer[ptrdiff_t(y - 1) * bitmap.pitch + (x - 1)] : 0;
                            uint8_t* texel = &glyph.m_texels[(size_t(y) * glyph.m_width + x) * 4];
                            texel[0] = texel[1] = texel[2] = c;
                            texel[3] = 255;
                        }
                    }
                    // The border moves the edges out by one pixel, so the ink itself stays put: a
                    // bitmap_left of 2 becomes 1, and a bitmap_top of 10 becomes 11.
                    glyph.m_left = float(face->glyph->bitmap_left) - 1.0f;
                    glyph.m_top = float(face->glyph->bitmap_top) + 1.0f;
                    // From 1/64 pixel to pixels: an advance of 640 is 10 pixels.
                    glyph.m_advance = float(face->glyph->advance.x) / 64.0f;
                    glyph.m_set = uint32_t(order.size());
                    order.push_back(code);
                }
                const PeerGlyph& glyph = glyphs[code];
                const float x = pen + glyph.m_left;
                // With a baseline of 50 and m_top of 11 the quad starts at y = 39. Its first row
                // is border, so the ink begins at 40, ten pixels above the baseline.
                const float y = baseline - glyph.m_top;
                const float w = float(glyph.m_width);
                const float h = float(glyph.m_height);
                const uint32_t first = static_cast<uint32_t>(vertices.size());
                // The quad's number in the shared buffers, four vertices to a quad; record()
                // multiplies it by six to find the first index.
                quadsOf[code].push_back(first / 4);
                vertices.push_back({x, y, 0.0f, 0.0f});
                // The coordinates span the whole texture over a quad of the same pixel size, so
                // one texel covers one pixel.
                vertices.push_back({x + w, y, 1.0f, 0.0f});
                vertices.push_back({x + w, y + h, 1.0f, 1.0f});
                vertices.push_back({x, y + h, 0.0f, 1.0f});
                for (uint32_t corner : {0u, 1u, 2u, 0u, 2u, 3u}) {
                    indices.push_back(first + corner);
                }
                // The pen moves by the glyph's own advance alone; no kerning between neighbours is
                // applied.
                pen += glyph.m_advance;
            }
        }
        // Both FreeType objects are freed before done is examined, so the failure path needs no
        // cleanup of its own. The texels live on in glyphs.
        if (face != nullptr) {
            FT_Done_Face(face);
        }
        FT_Done_FreeType(library);
        if (!done) {
            return fail(std::string("FreeType cannot render ") + vek_bench::kGlyphFontFile);
        }
        m_glyphQuads = static_cast<uint32_t>(vertices.size() / 4);
        // Run i belongs to character order[i], and uploadGlyphs gives that character texture i and
        // set i. For the text "abca" the order is a, b, c and the runs are {0, 3}, {1}, {2}.
        for (char code : order) {
            m_glyphRuns.push_back(quadsOf[code]);
        }
        return createBuffer(VK_BUFFER_USAGE_VERTEX_BUFFER_BIT, vertices.data(),
                            vertices.size() * sizeof(PeerVertex), m_glyphVertices) &&
               createBuffer(VK_BUFFER_USAGE_INDEX_BUFFER_BIT, indices.data(), indices.size() * sizeof(uint32_t),
                            m_glyphIndices) &&
               uploadGlyphs(glyphs, order);
    }

    // One image per glyph through one staging buffer, and its set.
    bool uploadGlyphs(const std::map<char, PeerGlyph>& p_glyphs, const std::vector<char>& p_order)
    {
        std::vector<uint8_t> texels;
        // Glyphs differ in size, so each start is noted instead of computed from a stride. After a
        // 10 x 12 glyph the next begins 480 bytes on. Whole texels keep every offset a multiple of
        // 4, as a copy into this format requires.
        std::vector<VkDeviceSize> offsets;
        for (char code : p_order) {
            const PeerGlyph& glyph = p_glyphs.at(code);
            offsets.push_back(texels.size());
            texels.insert(texels.end(), glyph.m_texels.begin(), glyph.m_texels.end());
        }
        PeerBuffer staging;
        // createTextures has already recorded into this command buffer, so it is reset before
        // being filled again.
        bool done = createBuffer(VK_BUFFER_USAGE_TRANSFER_SRC_BIT, texels.data(), texels.size(), staging) &&
                    vkResetCommandBuffer(m_commandBuffer, 0) == VK_SUCCESS && beginOneTime();
        // Sized up front, so a failure halfway leaves default entries behind the images already
        // made.
        m_glyphTextures.resize(p_order.size());
        for (size_t i = 0; done && i < p_order.size(); ++i) {
            const PeerGlyph& glyph = p_glyphs.at(p_order[i]);
            const VkExtent2D extent = {glyph.m_width, glyph.m_height};
            done = createImage(VK_FORMAT_R8G8B8A8_UNORM, extent, VK_SAMPLE_COUNT_1_BIT,
                               VK_IMAGE_USAGE_TRANSFER_DST_BIT | VK_IMAGE_USAGE_SAMPLED_BIT, VK_IMAGE_ASPECT_COLOR_BIT,
                               m_glyphTextures[i]);
            if (!done) {
                break;
            }
            recordImageUpload(staging.m_buffer, offsets[i], m_glyphTextures[i].m_image, extent);
        }
        done = done && submitAndWait();
        destroyBuffer(staging);
        if (!done) {
            return false;
        }
        const uint32_t count = static_cast<uint32_t>(p_order.size());
        m_glyphSets.resize(count);
        return createTextureSets(m_glyphTextures.data(), count, m_glyphPool, m_glyphSets.data());
    }

    // A pool of p_count sets, set i showing p_textures[i] through m_sampler.
    bool createTextureSets(const PeerImage* p_textures, uint32_t p_count, VkDescriptorPool& p_pool,
                           VkDescriptorSet* p_sets)
    {
        // The pool holds exactly p_count sets of one descriptor each, so it cannot serve any
        // further allocation. The sets are not freed singly; they go with the pool.
        const VkDescriptorPoolSize poolSize = {VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER, p_count};
        VkDescriptorPoolCreateInfo poolInfo = {};
        poolInfo.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_POOL_CREATE_INFO;
        poolInfo.maxSets = p_count;
        poolInfo.poolSizeCount = 1;
        poolInfo.pPoolSizes = &poolSize;
        VkResult result = vkCreateDescriptorPool(m_device, &poolInfo, nullptr, &p_pool);
        if (result != VK_SUCCESS) {
            return failed("vkCreateDescriptorPool", result);
        }
        for (uint32_t i = 0; i < p_count; ++i) {
            VkDescriptorSetAllocateInfo allocateInfo = {};
            allocateInfo.sType = VK_STRUCTURE_TYPE_DESCRIPTOR_SET_ALLOCATE_INFO;
            allocateInfo.descriptorPool = p_pool;
            allocateInfo.descriptorSetCount = 1;
            allocateInfo.pSetLayouts = &m_setLayout;
            result = vkAllocateDescriptorSets(m_device, &allocateInfo, &p_sets[i]);
            if (result != VK_SUCCESS) {
                return failed("vkAllocateDescriptorSets", result);
            }
            // Names the layout the image has to be in when a draw samples it, not the layout at
            // the time of this update.
            const VkDescriptorImageInfo image = {m_sampler, p_textures[i].m_view,
                                                 VK_IMAGE_LAYOUT_SHADER_READ_ONLY_OPTIMAL};
            VkWriteDescriptorSet write = {};
            write.sType = VK_STRUCTURE_TYPE_WRITE_DESCRIPTOR_SET;
            write.dstSet = p_sets[i];
            write.descriptorCount = 1;
            write.descriptorType = VK_DESCRIPTOR_TYPE_COMBINED_IMAGE_SAMPLER;
            write.pImageInfo = &image;
            // The sets are written once, before any frame binds them, so recording a frame only
            // binds and never updates.
            vkUpdateDescriptorSets(m_device, 1, &write, 0, nullptr);
        }
        return true;
    }

    // Records the whole frame afresh, although the quads do not change between frames, because the
    // recording is one of the things measured. p_image picks the framebuffer and must be the index
    // that acquire() returned.
    bool record(uint32_t p_image, uint32_t p_quads)
    {
        VkResult result = vkResetCommandBuffer(m_commandBuffer, 0);
        if (result != VK_SUCCESS) {
            return failed("vkResetCommandBuffer", result);
        }
        if (!beginOneTime()) {
            return false;
        }
        // One value per attachment, by its index in the render pass: the background colour at 0
        // and the far depth 1.0 at 2. Entry 1 stays zero.
        VkClearValue clears[3] = {};
        clears[0].color = {{0.1f, 0.2f, 0.3f, 1.0f}};
        clears[2].depthStencil = {1.0f, 0};
        VkRenderPassBeginInfo pass = {};
        pass.sType = VK_STRUCTURE_TYPE_RENDER_PASS_BEGIN_INFO;
        pass.renderPass = m_renderPass;
        pass.framebuffer = m_framebuffers[p_image];
        pass.renderArea.extent = m_extent;
        pass.clearValueCount = 3;
        pass.pClearValues = clears;
        vkCmdBeginRenderPass(m_commandBuffer, &pass, VK_SUBPASS_CONTENTS_INLINE);
        vkCmdBindPipeline(m_commandBuffer, VK_PIPELINE_BIND_POINT_GRAPHICS, m_pipeline);
        const VkViewport viewport = {0.0f, 0.0f, float(m_extent.width), float(m_extent.height), 0.0f, 1.0f};
        vkCmdSetViewport(m_commandBuffer, 0, 1, &viewport);
        const VkRect2D scissor = {{0, 0}, m_extent};
        vkCmdSetScissor(m_commandBuffer, 0, 1, &scissor);
        // Taken from the extent in use, not from the requested window size, so pixel positions
        // stay right if the two differ.
        const float scale[2] = {2.0f / float(m_extent.width), 2.0f / float(m_extent.height)};
        vkCmdPushConstants(m_commandBuffer, m_pipelineLayout, VK_SHADER_STAGE_VERTEX_BIT, 0, sizeof(scale), scale);
        const VkDeviceSize offset = 0;
        // Without quads useQuads made no buffers, so there is nothing valid to bind.
        if (p_quads > 0) {
            vkCmdBindVertexBuffers(m_commandBuffer, 0, 1, &m_vertices.m_buffer, &offset);
            vkCmdBindIndexBuffer(m_commandBuffer, m_indices.m_buffer, 0, VK_INDEX_TYPE_UINT32);
        }
        for (uint32_t i = 0; i < p_quads; ++i) {
            // Quads cycle through the 8 textures, so quad 10 takes set 2. Neighbouring quads
            // differ in texture, which is why every draw has its own bind.
            vkCmdBindDescriptorSets(m_commandBuffer, VK_PIPELINE_BIND_POINT_GRAPHICS, m_pipelineLayout, 0, 1,
                                    &m_sets[i % vek_bench::kQuadTextureCount], 0, nullptr);
            // The indices already count from the start of the vertex buffer, so the vertex offset
            // is 0 and only the first index moves.
            vkCmdDrawIndexed(m_commandBuffer, 6, 1, i * 6, 0, 0);
        }
        // The text comes after the quads so that it blends over them. Both pipelines use one
        // layout, so the scale pushed above still reaches the vertex shader.
        if (m_text) {
            // One binding per character, then each of its quads.
            vkCmdBindPipeline(m_commandBuffer, VK_PIPELINE_BIND_POINT_GRAPHICS, m_glyphPipeline);
            vkCmdPushConstants(m_commandBuffer, m_pipelineLayout, VK_SHADER_STAGE_FRAGMENT_BIT, 16,
                               sizeof(vek_bench::kGlyphInk), vek_bench::kGlyphInk);
            vkCmdBindVertexBuffers(m_commandBuffer, 0, 1, &m_glyphVertices.m_buffer, &offset);
            vkCmdBindIndexBuffer(m_commandBuffer, m_glyphIndices.m_buffer, 0, VK_INDEX_TYPE_UINT32);
            for (size_t run = 0; run < m_glyphRuns.size(); ++run) {
                vkCmdBindDescriptorSets(m_commandBuffer, VK_PIPELINE_BIND_POINT_GRAPHICS, m_pipelineLayout, 0, 1,
                                        &m_glyphSets[run], 0, nullptr);
                // Quad numbers of a run need not be adjacent, so each quad gets a draw of its own
                // under the shared binding.
                for (uint32_t quad : m_glyphRuns[run]) {
                    vkCmdDrawIndexed(m_commandBuffer, 6, 1, quad * 6, 0, 0);
                }
            }
        }
        vkCmdEndRenderPass(m_commandBuffer);
        result = vkEndCommandBuffer(m_commandBuffer);
        return result == VK_SUCCESS || failed("vkEndCommandBuffer", result);
    }

    // Also runs after a start that failed early or halfway. Without a device there is nothing of
    // this class to free, and the Vulkan destroy calls accept handles that are still null.
    void destroy()
    {
        if (m_device != VK_NULL_HANDLE) {
            // Work already submitted may still use the objects below, so the device has to finish
            // first.
            vkDeviceWaitIdle(m_device);
            vkDestroyDescriptorPool(m_device, m_descriptorPool, nullptr);
            vkDestroySampler(m_device, m_sampler, nullptr);
            for (PeerImage& texture : m_textures) {
                destroyImage(texture);
            }
            vkDestroyDescriptorPool(m_device, m_glyphPool, nullptr);
            for (PeerImage& texture : m_glyphTextures) {
                destroyImage(texture);
            }
            destroyBuffer(m_glyphVertices);
            destroyBuffer(m_glyphIndices);
            vkDestroyPipeline(m_device, m_glyphPipeline, nullptr);
            destroyBuffer(m_vertices);
            destroyBuffer(m_indices);
            vkDestroyPipeline(m_device, m_pipeline, nullptr);
            vkDestroyPipelineLayout(m_device, m_pipelineLayout, nullptr);
            vkDestroyDescriptorSetLayout(m_device, m_setLayout, nullptr);
        }
        // Comes last because all the calls above need m_device.
        closeWindow();
    }

    VkDescriptorSetLayout m_setLayout = VK_NULL_HANDLE;
    VkPipelineLayout m_pipelineLayout = VK_NULL_HANDLE;
    VkPipeline m_pipeline = VK_NULL_HANDLE;
    PeerBuffer m_vertices;
    PeerBuffer m_indices;
    // Number of quads held by m_vertices and m_indices; 0 means that there are no quad buffers to
    // bind.
    uint32_t m_quads = 0;
    PeerImage m_textures[vek_bench::kQuadTextureCount];
    VkSampler m_sampler = VK_NULL_HANDLE;
    VkDescriptorPool m_descriptorPool = VK_NULL_HANDLE;
    // Owned by m_descriptorPool and parallel to m_textures: set i shows texture i.
    VkDescriptorSet m_sets[vek_bench::kQuadTextureCount] = {};
    bool m_text = false;
    VkPipeline m_glyphPipeline = VK_NULL_HANDLE;
    std::vector<PeerImage> m_glyphTextures;
    VkDescriptorPool m_glyphPool = VK_NULL_HANDLE;
    // Owned by m_glyphPool; shares its indices with m_glyphTextures and m_glyphRuns.
    std::vector<VkDescriptorSet> m_glyphSets;
    PeerBuffer m_glyphVertices;
    PeerBuffer m_glyphIndices;
    // Per character, in the order of first appearance: its quads.
    std::vector<std::vector<uint32_t>> m_glyphRuns;
    uint32_t m_glyphQuads = 0;
};

// Made at the first benchmark, gone when the program ends.
PeerRenderer& peerRenderer()
{
    static PeerRenderer s_renderer;
    static bool s_started = false;
    if (!s_started) {
        // Set before the attempt, so a failed start is not repeated by the next benchmark. The
        // result is dropped here; the benchmarks look at error() instead.
        s_started = true;
        s_renderer.start();
    }
    return s_renderer;
}

void BM_PeerQuadFrame(benchmark::State& p_state)
{
    PeerRenderer& renderer = peerRenderer();
    if (!renderer.error().empty()) {
        p_state.SkipWithError(renderer.error().c_str());
        return;
    }
    // Builds the geometry before the timed loop, so its cost is not part of a frame.
    if (!renderer.useQuads(static_cast<uint32_t>(p_state.range(0)))) {
        p_state.SkipWithError(renderer.error().c_str());
        return;
    }
    // Both timers add up over all iterations of this run, so the share below is an average over
    // its frames.
    vek_bench::QuadSectionTimer frames;
    vek_bench::QuadSectionTimer recording;
    for (auto _ : p_state) {
        frames.start();
        const bool done = renderer.frame(recording);
        frames.stop();
        if (!done) {
            p_state.SkipWithError(renderer.error().c_str());
            // The benchmark library requires the loop to be left once SkipWithError was called.
            break;
        }
    }
    // Guards against division by zero when no frame was timed. Recording for 0.2 s out of 0.8 s of
    // frames gives 0.25.
    p_state.counters["record_share"] = frames.seconds() > 0.0 ? recording.seconds() / frames.seconds() : 0.0;
    p_state.counters["samples"] = renderer.samples();
    p_state.counters["images"] = renderer.imageCount();
}
// Arg 0: what the clear, the resolve and the present cost.
BENCHMARK(BM_PeerQuadFrame)
    ->Arg(0)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The same frames with the 2,000 glyphs of text over the quads.
void BM_PeerQuadTextFrame(benchmark::State& p_state)
{
    PeerRenderer& renderer = peerRenderer();
    if (!renderer.error().empty()) {
        p_state.SkipWithError(renderer.error().c_str());
        return;
    }
    if (!renderer.useQuads(static_cast<uint32_t>(p_state.range(0)))) {
        p_state.SkipWithError(renderer.error().c_str());
        return;
    }
    // The renderer is shared with BM_PeerQuadFrame, so the switch is on only around the loop. A
    // failed frame leaves by break, not by return, and so still reaches the reset below.
    renderer.useText(true);
    vek_bench::QuadSectionTimer frames;
    vek_bench::QuadSectionTimer recording;
    for (auto _ : p_state) {
        frames.start();
        const bool done = renderer.frame(recording);
        frames.stop();
        if (!done) {
            p_state.SkipWithError(renderer.error().c_str());
            break;
        }
    }
    renderer.useText(false);
    p_state.counters["record_share"] = frames.seconds() > 0.0 ? recording.seconds() / frames.seconds() : 0.0;
    // Counts every character of the laid out lines, spaces included, since each gets a quad.
    p_state.counters["glyphs"] = renderer.glyphQuads();
    p_state.counters["samples"] = renderer.samples();
    p_state.counters["images"] = renderer.imageCount();
}
// The amount of text is the same for every argument; only the quads beneath it grow. Wall time is
// used because a frame includes waiting for the queue, which the thread's CPU time would leave
// out.
BENCHMARK(BM_PeerQuadTextFrame)->Arg(100)->Arg(1000)->Arg(10000)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
