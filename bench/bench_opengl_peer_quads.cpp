// The peer of the OpenGL device's textured-quad frames: a minimal OpenGL 4.3
// program written directly against GLX and Xlib (libGL linked). A 640 x 480
// Xlib window, a double-buffered GLX config with the depth and stencil the
// device's framebuffer has under the graphics context (24 and 8, no samples), a
// 4.3 compatibility context, one program (a vertex shader placing the quad
// in pixels, a fragment shader sampling one texture), one vertex and one
// index buffer holding the N quads, and 8 textures of 64 x 64 sampled
// linearly. A frame: clear, issue the N quads (one draw per quad with its
// texture bound, alpha blending on as the device draws), swap. The part
// spent issuing the draws is "record_share". With text, the 2,000 glyphs of
// the device frames follow: rasterised with FreeType as the device asks for
// them, packed into one 512 x 512 coverage atlas, laid out from the pen as
// the device lays them out, and drawn with one draw in the ink colour.
#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "vek_bench_opengl_peer_window.h"
#include "vek_bench_vulkan_quads.h"

namespace {

// Draws a chosen number of textured quads, and optionally a block of text, through one renderer
// that the benchmarks share. start() opens the window first, since everything after it needs the
// context, then makes the buffers, programs, textures and glyph atlas, stopping at the first
// failure. Before the timed loop, useQuads() fills the static buffers and useText() picks whether
// text is drawn; frame() then only binds, draws and swaps. Two timers, one round the whole frame
// and one round the draw calls, give the reported share.
const char* const kPeerVertexShader = R"(#version 430 core
uniform vec2 scale;
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
out vec2 textureUV;
void main()
{
    textureUV = uv;
    gl_Position = vec4(position.x * scale.x - 1.0, 1.0 - position.y * scale.y, 0.0, 1.0);
}
)";

// The texture's alpha is passed on unchanged, so it decides how the quad blends with what lies
// below.
const char* const kPeerFragmentShader = R"(#version 430 core
uniform sampler2D image;
in vec2 textureUV;
out vec4 color;
void main()
{
    color = texture(image, textureUV);
}
)";

// The glyphs: the ink with the atlas's red channel as its coverage.
const char* const kPeerTextFragmentShader = R"(#version 430 core
uniform sampler2D image;
uniform vec4 ink;
in vec2 textureUV;
out vec4 color;
void main()
{
    color = vec4(ink.rgb, ink.a * texture(image, textureUV).r);
}
)";

// Used for both sides of the atlas and as the divisor that turns texel positions into texture
// coordinates.
const GLsizei kPeerAtlasSize = 512;

class PeerRenderer {
public:
    ~PeerRenderer() { destroy(); }

    // Empty when ready, else why not.
    const std::string& error() const { return m_error; }

    bool start()
    {
        const char* display = vek_bench::quadBenchXDisplay();
        if (display == nullptr) {
            return fail(vek_bench::quadBenchNoDisplayMessage());
        }
        // The order matters: the context comes first, and each later step runs only if those
        // before it succeeded. The glyphs are made even if no text is drawn, which keeps that work
        // out of the timed frames.
        return openWindow(display) && createBuffers() && createProgram() && createTextures() && createGlyphs();
    }

    // Whether frames draw the text over the quads.
    void useText(bool p_text) { m_text = p_text; }

    // Counts the quads really drawn; blank characters such as spaces have none.
    uint32_t glyphQuads() const { return m_glyphQuads; }

    // The buffers hold exactly the first p_quads quads.
    bool useQuads(uint32_t p_quads)
    {
        // Repeated runs with the same count keep the buffers they have. A count of 0 on a new
        // renderer also ends here, with nothing to draw.
        if (p_quads == m_quads) {
            return true;
        }
        std::vector<float> vertices;
        std::vector<GLuint> indices;
        const float size = static_cast<float>(vek_bench::kQuadSize);
        for (uint32_t i = 0; i < p_quads; ++i) {
            const vek_bench::QuadPlacement quad = vek_bench::quadPlacement(i);
            // Each corner is x, y, u, v, clockwise from the top left on screen. The v coordinate
            // grows downwards like y, so the first texel row uploaded appears at the top of the
            // quad.
            const float corners[4][4] = {{quad.m_x, quad.m_y, 0, 0},
                                         {quad.m_x + size, quad.m_y, 1, 0},
                                         {quad.m_x + size, quad.m_y + size, 1, 1},
                                         {quad.m_x, quad.m_y + size, 0, 1}};
            for (const auto& corner : corners) {
                vertices.insert(vertices.end(), corner, corner + 4);
            }
            // Four vertices per quad, so quad 2 starts at vertex 8 and its indices are 8, 9, 10,
            // 10, 11, 8.
            const GLuint first = i * 4;
            const GLuint quadIndices[6] = {first, first + 1, first + 2, first + 2, first + 3, first};
            indices.insert(indices.end(), quadIndices, quadIndices + 6);
        }
        // Bound before the rest because the vertex array records the index buffer binding and the
        // attribute setup. 1000 quads take 64,000 bytes of vertices and 24,000 bytes of indices.
        glBindVertexArray(m_vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, m_vertices);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLuint)), indices.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        // A vertex is four floats, 16 bytes: the position at offset 0 and the texture coordinates
        // at offset 8.
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<const void*>(8));
        glBindVertexArray(0);
        m_quads = p_quads;
        return glGetError() == GL_NO_ERROR || fail("the quads' buffers could not be made");
    }

    // One whole frame of the quads of useQuads.
    bool frame(vek_bench::QuadSectionTimer& p_recording)
    {
        glViewport(0, 0, GLsizei(vek_bench::kQuadWindowWidth), GLsizei(vek_bench::kQuadWindowHeight));
        glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
        glClearDepth(1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        // The timer starts after the clear and stops before the swap, so it covers just the bind
        // and draw calls.
        p_recording.start();
        glUseProgram(m_program);
        glBindVertexArray(m_vertexArray);
        glActiveTexture(GL_TEXTURE0);
        for (uint32_t i = 0; i < m_quads; ++i) {
            // Neighbouring quads use different textures, so they cannot be merged into one draw
            // under this scheme; the texture is bound again for each.
            glBindTexture(GL_TEXTURE_2D, m_textures[i % vek_bench::kQuadTextureCount]);
            // The last argument is a byte offset into the bound index buffer: six indices of four
            // bytes each, so quad 3 starts at byte 72. Widening to size_t first keeps the product
            // from overflowing 32 bits.
            glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, reinterpret_cast<const void*>(size_t(i) * 6 * 4));
        }
        // The text comes last so that it blends over the quads. Texture unit 0 is still active,
        // which is the unit the text program samples.
        if (m_text) {
            glUseProgram(m_textProgram);
            glBindVertexArray(m_glyphVertexArray);
            glBindTexture(GL_TEXTURE_2D, m_atlas);
            // One draw is enough for all glyphs because they share the atlas; the null pointer
            // means offset 0 in the index buffer.
            glDrawElements(GL_TRIANGLES, GLsizei(m_glyphQuads * 6), GL_UNSIGNED_INT, nullptr);
        }
        glBindVertexArray(0);
        p_recording.stop();
        m_window.swap();
        return true;
    }

private:
    bool fail(const std::string& p_text)
    {
        m_error = p_text;
        return false;
    }

    // The first config with exactly 24 depth and 8 stencil bits, not multisampled.
    static bool deviceConfig(Display* p_display, GLXFBConfig p_config)
    {
        // The values start at zero, so a query that fails to write depth or stencil leads to the
        // config being refused.
        int depth = 0;
        int stencil = 0;
        int samples = 0;
        glXGetFBConfigAttrib(p_display, p_config, GLX_DEPTH_SIZE, &depth);
        glXGetFBConfigAttrib(p_display, p_config, GLX_STENCIL_SIZE, &stencil);
        glXGetFBConfigAttrib(p_display, p_config, GLX_SAMPLES, &samples);
        return depth == 24 && stencil == 8 && samples == 0;
    }

    bool openWindow(const char* p_display)
    {
        const int attributes[] = {GLX_X_RENDERABLE, True, GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT, GLX_RENDER_TYPE,
                                  GLX_RGBA_BIT, GLX_DOUBLEBUFFER, True, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8,
                                  GLX_BLUE_SIZE, 8, GLX_DEPTH_SIZE, 24, GLX_STENCIL_SIZE, 8, None};
        vek_bench::OpenGLPeerWindowSettings settings;
        settings.m_width = vek_bench::kQuadWindowWidth;
        settings.m_height = vek_bench::kQuadWindowHeight;
        settings.m_configAttributes = attributes;
        // GLX treats the depth and stencil sizes in an attribute list as minimums, and the list
        // does not mention samples. This callback narrows the choice to the exact framebuffer
        // wanted.
        settings.m_accept = deviceConfig;
        settings.m_noConfig = "no double-buffered GLX config with 24 depth and 8 stencil bits";
        return m_window.open(p_display, settings) || fail(m_window.error());
    }

    bool createBuffers()
    {
        // Set once for the whole run. Without a depth test the quads are painted in the order they
        // are issued, as blending needs.
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Only names are reserved here; useQuads() supplies the contents and the vertex layout.
        glGenVertexArrays(1, &m_vertexArray);
        glGenBuffers(1, &m_vertices);
        glGenBuffers(1, &m_indices);
        return true;
    }

    bool createProgram()
    {
        m_program = vek_bench::linkOpenGLPeerProgram(kPeerVertexShader, kPeerFragmentShader, "", m_error);
        if (m_program == 0) {
            return false;
        }
        glUseProgram(m_program);
        // Turns pixels into clip coordinates: 2 / 640 = 0.003125, so x = 640 becomes 2 - 1 = 1,
        // and y = 480 becomes 1 - 2 = -1.
        glUniform2f(glGetUniformLocation(m_program, "scale"), 2.0f / float(vek_bench::kQuadWindowWidth),
                    2.0f / float(vek_bench::kQuadWindowHeight));
        // The sampler takes the number of a texture unit, not a texture name; 0 matches
        // GL_TEXTURE0 in frame().
        glUniform1i(glGetUniformLocation(m_program, "image"), 0);
        glUseProgram(0);
        return true;
    }

    // The glyphs of the text with FreeType (the device's font file and size,
    // a border of one texel), packed row by row into the atlas, and their
    // quads laid out from the pen on each line's baseline.
    bool createGlyphs()
    {
        FT_Library library = nullptr;
        FT_Face face = nullptr;
        if (FT_Init_FreeType(&library) != 0) {
            return fail("FreeType did not start");
        }
        // From here on, done carries the first failure along: later steps are skipped, yet the
        // face and library are still released below.
        bool done = FT_New_Face(library, vek_bench::kGlyphFontFile, 0, &face) == 0;
        // FreeType takes sizes in 1/64 point. A size of 12 points, for example, would be passed as
        // 768 and come out as 16 pixels at 96 dpi.
        const FT_F26Dot6 size = FT_F26Dot6(vek_bench::kGlyphPoints * 64.0f);
        done = done && FT_Set_Char_Size(face, size, size, 96, 96) == 0;
        // Position and size are in atlas texels, border included. Left and top are the offsets
        // from the pen and baseline to the quad's corner, and the advance is in pixels.
        struct Glyph {
            float m_x, m_y, m_width, m_height, m_left, m_top, m_advance;
        };
        // Each character is rasterised at its first use and looked up afterwards, so repeated
        // letters share one atlas cell.
        std::map<char, Glyph> glyphs;
        // Starts at zero coverage, so borders and gaps stay transparent without being written.
        std::vector<uint8_t> atlas(size_t(kPeerAtlasSize) * kPeerAtlasSize, 0);
        uint32_t shelfX = 1;
        uint32_t shelfY = 1;
        uint32_t shelfHeight = 0;
        std::vector<float> vertices;
        std::vector<GLuint> indices;
        // The metrics are in 1/64 pixel. The face is read only if it was opened and sized, as it
        // may be null otherwise.
        const float ascender = done ? float(face->size->metrics.ascender) / 64.0f : 0.0f;
        for (uint32_t line = 0; done && line < vek_bench::kGlyphLines; ++line) {
            float pen = vek_bench::kGlyphLineLeft;
            const float baseline = vek_bench::glyphLineTop(line) + ascender;
            for (char code : vek_bench::glyphLineText(line)) {
                if (glyphs.find(code) == glyphs.end()) {
                    if (FT_Load_Char(face, FT_ULong(code), FT_LOAD_RENDER | FT_LOAD_NO_AUTOHINT) != 0) {
                        done = false;
                        break;
                    }
                    const FT_Bitmap& bitmap = face->glyph->bitmap;
                    // Two more than the bitmap each way, for one empty texel on every side. Linear
                    // sampling at the quad's rim then fades to nothing instead of cutting the
                    // glyph off.
                    const uint32_t width = bitmap.width + 2;
                    const uint32_t height = bitmap.rows + 2;
                    // Starts a new row when the cell and the gap after it do not fit. If the
                    // tallest cell of the first row is 16 high, the next row starts at 1 + 16 + 1
                    // = 18.
                    if (shelfX + width + 1 > uint32_t(kPeerAtlasSize)) {
                        shelfX = 1;
                        shelfY += shelfHeight + 1;
                        shelfHeight = 0;
                    }
                    for (uint32_t y = 0; y < bitmap.rows; ++y) {
                        // Copied row by row because the bitmap's pitch can differ from its width
                        // and may be negative, hence the signed offset. The extra 1 in x and y
                        // steps over the border.
                        std::memcpy(&atlas[size_t(shelfY + 1 + y) * kPeerAtlasSize + shelfX + 1],
                                    bitmap.buffer + ptrdiff_t(y) * bitmap.pitch, bitmap.width);
                    }
                    glyphs[code] = {float(shelfX),
                                    float(shelfY),
                                    float(width),
                                    float(height),
                                    float(face->glyph->bitmap_left) - 1.0f,
                                    float(face->glyph->bitmap_top) + 1.0f,
                                    float(face->glyph->advance.x) / 64.0f};
                    shelfX += width + 1;
                    shelfHeight = std::max(shelfHeight, height);
                }
                const Glyph& glyph = glyphs[code];
                // A blank glyph such as a space has width 0 + 2 = 2, the border alone. It gets no
                // quad, but the pen still moves on below.
                if (glyph.m_width > 2.0f) {
                    const float x = pen + glyph.m_left;
                    // Screen y grows downwards while FreeType measures the top upwards from the
                    // baseline, so it is subtracted.
                    const float y = baseline - glyph.m_top;
                    // A cell 12 texels wide at x = 1 spans 1/512 to 13/512 and is drawn 12 pixels
                    // wide, so texels and pixels correspond one to one.
                    const float u0 = glyph.m_x / float(kPeerAtlasSize);
                    const float v0 = glyph.m_y / float(kPeerAtlasSize);
                    const float u1 = (glyph.m_x + glyph.m_width) / float(kPeerAtlasSize);
                    const float v1 = (glyph.m_y + glyph.m_height) / float(kPeerAtlasSize);
                    const float corners[4][4] = {{x, y, u0, v0},
                                                 {x + glyph.m_width, y, u1, v0},
                                                 {x + glyph.m_width, y + glyph.m_height, u1, v1},
                                                 {x, y + glyph.m_height, u0, v1}};
                    // Read before the new corners are added: four floats make a vertex, so after
                    // two glyphs 32 / 4 = 8 is the next free one.
                    const GLuint first = GLuint(vertices.size() / 4);
                    for (const auto& corner : corners) {
                        vertices.insert(vertices.end(), corner, corner + 4);
                    }
                    for (GLuint corner : {0u, 1u, 2u, 0u, 2u, 3u}) {
                        indices.push_back(first + corner);
                    }
                }
                pen += glyph.m_advance;
            }
        }
        // Bitmaps and metrics have been copied by now, so nothing below needs FreeType. The face
        // is released before the library that owns it.
        if (face != nullptr) {
            FT_Done_Face(face);
        }
        FT_Done_FreeType(library);
        if (!done) {
            return fail(std::string("FreeType cannot render ") + vek_bench::kGlyphFontFile);
        }
        // Four corners of four floats are 16 floats per quad.
        m_glyphQuads = uint32_t(vertices.size() / 16);
        glGenTextures(1, &m_atlas);
        glBindTexture(GL_TEXTURE_2D, m_atlas);
        // The atlas rows are packed bytes with no padding. A width of 512 also suits the default
        // alignment of 4, but one that is not a multiple of 4 would be read skewed.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // One channel holds the coverage, which the text shader reads as red. OpenGL copies the
        // data, so the local vector may go afterwards.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kPeerAtlasSize, kPeerAtlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                     atlas.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenVertexArrays(1, &m_glyphVertexArray);
        glGenBuffers(1, &m_glyphVertices);
        glGenBuffers(1, &m_glyphIndices);
        glBindVertexArray(m_glyphVertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, m_glyphVertices);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_glyphIndices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLuint)), indices.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<const void*>(8));
        glBindVertexArray(0);
        m_textProgram = vek_bench::linkOpenGLPeerProgram(kPeerVertexShader, kPeerTextFragmentShader, "text ", m_error);
        if (m_textProgram == 0) {
            return false;
        }
        // Uniforms belong to a program, so the scale and sampler set on the quad program have to
        // be set again for this one.
        glUseProgram(m_textProgram);
        glUniform2f(glGetUniformLocation(m_textProgram, "scale"), 2.0f / float(vek_bench::kQuadWindowWidth),
                    2.0f / float(vek_bench::kQuadWindowHeight));
        glUniform1i(glGetUniformLocation(m_textProgram, "image"), 0);
        glUniform4fv(glGetUniformLocation(m_textProgram, "ink"), 1, vek_bench::kGlyphInk);
        glUseProgram(0);
        return glGetError() == GL_NO_ERROR || fail("the glyphs could not be made");
    }

    bool createTextures()
    {
        glGenTextures(GLsizei(vek_bench::kQuadTextureCount), m_textures);
        for (uint32_t t = 0; t < vek_bench::kQuadTextureCount; ++t) {
            const std::vector<uint8_t> texels = vek_bench::quadTextureTexels(t);
            glBindTexture(GL_TEXTURE_2D, m_textures[t]);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, GLsizei(vek_bench::kQuadTextureSize),
                         GLsizei(vek_bench::kQuadTextureSize), 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
            // The default minifying filter expects mipmaps; with only level 0 uploaded, the
            // texture would be incomplete without this.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
        glBindTexture(GL_TEXTURE_2D, 0);
        return glGetError() == GL_NO_ERROR || fail("the textures could not be made");
    }

    // Deletes the OpenGL objects before the window closes, as they need its context. After a start
    // that stopped halfway, names still 0 are ignored by the delete calls.
    void destroy()
    {
        if (m_window.hasContext()) {
            glDeleteTextures(GLsizei(vek_bench::kQuadTextureCount), m_textures);
            glDeleteBuffers(1, &m_vertices);
            glDeleteBuffers(1, &m_indices);
            glDeleteVertexArrays(1, &m_vertexArray);
            glDeleteProgram(m_program);
            glDeleteTextures(1, &m_atlas);
            glDeleteBuffers(1, &m_glyphVertices);
            glDeleteBuffers(1, &m_glyphIndices);
            glDeleteVertexArrays(1, &m_glyphVertexArray);
            glDeleteProgram(m_textProgram);
        }
        m_window.close();
    }

    std::string m_error;
    vek_bench::OpenGLPeerWindow m_window;
    GLuint m_program = 0;
    GLuint m_vertexArray = 0;
    GLuint m_vertices = 0;
    GLuint m_indices = 0;
    GLuint m_textures[vek_bench::kQuadTextureCount] = {};
    // How many quads the buffers hold now; useQuads() compares with it and frame() draws this
    // many.
    uint32_t m_quads = 0;
    GLuint m_textProgram = 0;
    GLuint m_atlas = 0;
    GLuint m_glyphVertexArray = 0;
    GLuint m_glyphVertices = 0;
    GLuint m_glyphIndices = 0;
    uint32_t m_glyphQuads = 0;
    bool m_text = false;
};

// Made at the first benchmark, gone when the program ends.
PeerRenderer& peerRenderer()
{
    static PeerRenderer s_renderer;
    static bool s_started = false;
    if (!s_started) {
        // Set first, so a failed start is not repeated; later benchmarks find its message in
        // error() and skip.
        s_started = true;
        s_renderer.start();
    }
    return s_renderer;
}

// Frames of range(0) quads, with the text over them when p_text.
void peerQuadFrames(benchmark::State& p_state, bool p_text)
{
    PeerRenderer& renderer = peerRenderer();
    // The buffers are filled here, before the loop, so the upload is not part of any timed frame.
    if (!renderer.error().empty() || !renderer.useQuads(static_cast<uint32_t>(p_state.range(0)))) {
        p_state.SkipWithError(renderer.error().c_str());
        return;
    }
    renderer.useText(p_text);
    vek_bench::QuadSectionTimer frames;
    vek_bench::QuadSectionTimer recording;
    for (auto _ : p_state) {
        frames.start();
        renderer.frame(recording);
        frames.stop();
    }
    // The renderer is shared, so the text is switched off again for whichever benchmark comes
    // next.
    renderer.useText(false);
    // Draw-call time over whole-frame time, where the rest is the clear and the swap; 0 if no time
    // was measured.
    p_state.counters["record_share"] = frames.seconds() > 0.0 ? recording.seconds() / frames.seconds() : 0.0;
    if (p_text) {
        p_state.counters["glyphs"] = renderer.glyphQuads();
    }
}

void BM_OpenGLPeerQuadFrame(benchmark::State& p_state)
{
    peerQuadFrames(p_state, false);
}
// Measured in wall-clock time, so waiting in the swap counts too. Each change of the argument
// makes useQuads() rebuild the buffers once.
BENCHMARK(BM_OpenGLPeerQuadFrame)->Arg(100)->Arg(1000)->Arg(10000)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_OpenGLPeerQuadTextFrame(benchmark::State& p_state)
{
    peerQuadFrames(p_state, true);
}
BENCHMARK(BM_OpenGLPeerQuadTextFrame)->Arg(100)->Arg(1000)->Arg(10000)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
