// The peer of the OpenGL device's 3D frames (vek_bench_device_cubes.h): a
// plain OpenGL renderer on the device's context and window that compiles
// the same adapted shader texts (the cube material's m_vertexSource and
// m_fragmentSource) into a program of its own and draws the same scene with
// one vertex array and uniform buffers made once and kept: the environment
// block, the transform and material blocks, and one buffer of every draw's
// vertex block (a slice per draw, bound by range; the moving cube's slices
// rewritten each frame). The shadow view is one 1,024 depth tile, drawn in
// the first frame and, with "moving", in every frame. Clear and swap are
// the graphics context's frame.
#ifndef VEK_BENCH_OPENGL_PEER_CUBES_H
#define VEK_BENCH_OPENGL_PEER_CUBES_H

#include "vek_bench_device_cubes.h"

#include <cstring>
#include <string>
#include <vector>

#include "vek_common/rendering/vek_i_device_command_buffer_3d.h"
#include "vek_lib_openGL/commands/vek_opengl_command_buffer_3d.h"
#include "vek_lib_openGL/device/vek_opengl_device.h"
#include "vek_lib_openGL/drawing/vek_opengl_drawing_blocks.h"
#include "vek_lib_openGL/drawing/vek_opengl_environment_block_3d.h"
#include "vek_lib_openGL/loader/vek_opengl_functions.h"
#include "vek_lib_openGL/materials/vek_opengl_material.h"

namespace vek_bench {

// Side in texels of the square shadow tile. The depth texture, the shadow pass's viewport and the
// size handed to the environment block all take it from here, so the three stay in step.
const GLsizei kPeerCubesShadowSize = 1024;

// start() makes whatever does not depend on the number of cubes; frame() then draws, calling
// prepareCubes() whenever the count differs from the last one, and writeCube() fills the slices
// that the draws bind. The window, the context and the scene's formulas are borrowed from the
// DeviceCubeRenderer, which must have started first and must outlive this object. The methods
// issue GL calls directly, so the device's context has to be current for each of them, the
// destructor included.
class OpenGLPeerCubes {
public:
    explicit OpenGLPeerCubes(DeviceCubeRenderer& p_cubes) : m_cubes(p_cubes) {}
    ~OpenGLPeerCubes() { destroy(); }

    const std::string& error() const { return m_error; }

    // Must return true before frame() is called. On failure m_error holds the reason, and the GL
    // objects whose names are already in members stay there until destroy().
    bool start()
    {
        if (!m_cubes.error().empty()) {
            return fail(m_cubes.error());
        }
        // The cast gives null for a device of another kind. That makes the material null too, so
        // one check below covers a wrong device, a wrong material and missing texts.
        m_device = dynamic_cast<vek::OpenGLDevice*>(m_cubes.m_quads.device());
        const vek::OpenGLMaterial* material =
            m_device != nullptr ? vek::vek_classObjectOf<vek::OpenGLMaterial>(m_cubes.m_deviceMaterial) : nullptr;
        if (material == nullptr || material->m_vertexSource.isEmpty() || material->m_fragmentSource.isEmpty()) {
            return fail("no adapted shader texts of the cube material");
        }
        // Errors left by others are not the peer's.
        while (vek::glGetError() != GL_NO_ERROR) {
        }
        // frame() binds its storage buffer to GL_SHADER_STORAGE_BUFFER slots, which does not fit
        // shader texts that read such data from textures.
        if (m_device->usesTextureStorageBuffers()) {
            return fail("the context keeps storage buffers in textures");
        }
        if (!makeProgram(material->m_vertexSource.getData(), material->m_fragmentSource.getData())) {
            return false;
        }
        std::vector<float> vertices;
        std::vector<uint32_t> indices;
        cubeMeshData(vertices, indices);
        m_indexCount = GLsizei(indices.size());
        vek::glGenVertexArrays(1, &m_vertexArray);
        vek::glBindVertexArray(m_vertexArray);
        // Both buffers are made while the vertex array is bound, because the array records the
        // element buffer binding that glDrawElements later relies on.
        m_vertexBuffer = buffer(GL_ARRAY_BUFFER, vertices.size() * sizeof(float), vertices.data());
        m_indexBuffer = buffer(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint32_t), indices.data());
        // buffer() has unbound GL_ARRAY_BUFFER again, and glVertexAttribPointer takes its source
        // from the buffer bound at the time of the call.
        vek::glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
        // The locations are asked of the framework instead of being fixed here, since the shader
        // texts are the framework's as well.
        const GLuint position = vek::vek_getVertexAttributeKey(vek::VEK_VERTEX_ATTRIBUTE_FORMAT_POSITION, 0);
        const GLuint normal = vek::vek_getVertexAttributeKey(vek::VEK_VERTEX_ATTRIBUTE_FORMAT_NORMAL, 1);
        vek::glEnableVertexAttribArray(position);
        // A vertex is 24 bytes: three position floats, then three normal floats from byte 12. The
        // data of cubeMeshData must keep this layout.
        vek::glVertexAttribPointer(position, 3, GL_FLOAT, GL_FALSE, 24, nullptr);
        vek::glEnableVertexAttribArray(normal);
        vek::glVertexAttribPointer(normal, 3, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<const void*>(12));
        vek::glBindVertexArray(0);
        vek::glBindBuffer(GL_ARRAY_BUFFER, 0);

        uint8_t transform[vek::VEK_OPENGL_TRANSFORM_BLOCK_SIZE];
        vek::vek_openGLFillTransformBlock(transform);
        m_transformBuffer = buffer(GL_UNIFORM_BUFFER, sizeof(transform), transform);
        const float color[4] = {0.8f, 0.6f, 0.3f, 1.0f};
        m_materialBuffer = buffer(GL_UNIFORM_BUFFER, sizeof(color), color);
        GLint alignment = 256;
        vek::glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &alignment);
        // Rounds the block size up to a multiple of the alignment, as glBindBufferRange refuses
        // other offsets for uniform buffers. With an alignment of 256, a block of 100 bytes gives
        // (100 + 255) / 256 * 256 = 256, and one of 300 bytes gives 512.
        m_slice = (GLsizeiptr(sizeof(vek::OpenGLVertexPushBlock)) + alignment - 1) / alignment * alignment;
        // Element 0 serves the main pass and element 1 the shadow pass; they differ only in the
        // shadow bit.
        vek::OpenGLFragmentPushBlock fragment[2];
        std::memset(fragment, 0, sizeof(fragment));
        for (int pass = 0; pass < 2; ++pass) {
            // Entries 0, 4 and 8 are the diagonal of a 3 x 3 matrix held as nine consecutive
            // floats, which makes it the identity.
            fragment[pass].m_textureMatrix[0] = 1.0f;
            fragment[pass].m_textureMatrix[4] = 1.0f;
            fragment[pass].m_textureMatrix[8] = 1.0f;
            fragment[pass].m_attributeBits = vek::VEK_OPENGL_3D_BIT_DRAW_3D | vek::VEK_OPENGL_3D_BIT_APPLY_TRANSFORM |
                                             (pass == 1 ? vek::VEK_OPENGL_3D_BIT_SHADOW_PASS : 0u);
            fragment[pass].m_pathStrokeRadius = 0.5f;
        }
        std::vector<uint8_t> fragmentSlices(size_t(m_slice) * 2, 0);
        std::memcpy(fragmentSlices.data(), &fragment[0], sizeof(fragment[0]));
        std::memcpy(fragmentSlices.data() + m_slice, &fragment[1], sizeof(fragment[1]));
        m_fragmentBuffer = buffer(GL_UNIFORM_BUFFER, fragmentSlices.size(), fragmentSlices.data());
        const std::vector<uint8_t> storage(256, 0);
        m_storageBuffer = buffer(GL_SHADER_STORAGE_BUFFER, storage.size(), storage.data());

        const uint8_t white[4] = {255, 255, 255, 255};
        vek::glGenTextures(1, &m_whiteTexture);
        vek::glBindTexture(GL_TEXTURE_2D, m_whiteTexture);
        vek::glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        vek::glGenTextures(1, &m_shadowTexture);
        vek::glBindTexture(GL_TEXTURE_2D, m_shadowTexture);
        vek::glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kPeerCubesShadowSize, kPeerCubesShadowSize, 0,
                          GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        // The texture has level 0 only. The default minifying filter expects mipmaps and would
        // leave it incomplete for sampling.
        vek::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        vek::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        vek::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        vek::glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        vek::glBindTexture(GL_TEXTURE_2D, 0);
        vek::glGenFramebuffers(1, &m_shadowFramebuffer);
        vek::glBindFramebuffer(GL_FRAMEBUFFER, m_shadowFramebuffer);
        vek::glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, m_shadowTexture, 0);
        const GLenum none = GL_NONE;
        // The framebuffer has depth but no colour attachment, so colour drawing and reading are
        // switched off; some GL versions call it incomplete otherwise.
        vek::glDrawBuffers(1, &none);
        vek::glReadBuffer(GL_NONE);
        const bool complete = vek::glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        // Unbound before the result is looked at, so that a failure does not leave the window's
        // frames going to the shadow tile.
        vek::glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!complete) {
            return fail("the peer's shadow framebuffer is incomplete");
        }
        // GL keeps an error until it is read, so this one check covers all calls since the queue
        // was emptied above.
        const GLenum error = vek::glGetError();
        return error == GL_NO_ERROR || fail("GL error " + std::to_string(error) + " while the peer started");
    }

    // One frame of p_cubes cubes; p_issuing times the passes' draws.
    bool frame(uint32_t p_cubes, bool p_moving, QuadSectionTimer* p_issuing = nullptr)
    {
        // A new count rebuilds the buffers here, before the timer starts, so p_issuing does not
        // include that work.
        if (p_cubes != m_cubeCount && !prepareCubes(p_cubes)) {
            return false;
        }
        ++m_frames;
        if (p_moving) {
            // The height runs through eight steps from 0.5 to 2.25 and starts over: frame 3 gives
            // 0.5 + 0.25 * 3 = 1.25, frame 8 gives 0.5 again.
            const float lift = 0.5f + 0.25f * float(m_frames % 8);
            // Cube 0 is draw 1, as draw 0 is the ground. This has to follow prepareCubes(), which
            // replaces the buffer and fixes the slice offsets.
            writeCube(1, cubeTransform(0, cubeGridSide(p_cubes), lift));
        }
        vek::IGraphicsContext* context = m_cubes.m_context;
        if (!context->prepareForRendering() ||
            !context->beginFrameRendering(vek::ColorRGBA<float>(0.1f, 0.2f, 0.3f, 1.0f), 1.0f)) {
            return fail("the frame was refused");
        }
        // The timed part covers the state changes and both passes, but not the rewritten slices,
        // the context's clear or its end of frame.
        if (p_issuing != nullptr) {
            p_issuing->start();
        }
        vek::glUseProgram(m_program);
        vek::glBindVertexArray(m_vertexArray);
        // Slots 0 to 2 stay the same for the whole frame; slots 12 and 13 are rebound below, per
        // draw and per pass.
        vek::glBindBufferBase(GL_UNIFORM_BUFFER, 0, m_environmentBuffer);
        vek::glBindBufferBase(GL_UNIFORM_BUFFER, 1, m_transformBuffer);
        vek::glBindBufferBase(GL_UNIFORM_BUFFER, 2, m_materialBuffer);
        for (GLuint slot = 3; slot <= 5; ++slot) {
            vek::glBindBufferBase(GL_SHADER_STORAGE_BUFFER, slot, m_storageBuffer);
        }
        vek::glActiveTexture(GL_TEXTURE0);
        vek::glBindTexture(GL_TEXTURE_2D, m_whiteTexture);
        vek::glEnable(GL_DEPTH_TEST);
        // The depth mask also governs glClearBufferfv, so it must be on before the shadow tile is
        // cleared.
        vek::glDepthMask(GL_TRUE);
        vek::glDisable(GL_BLEND);
        vek::glDisable(GL_STENCIL_TEST);
        // The ground is one draw more than the cubes: 1,000 cubes make 1,001 draws.
        const GLuint draws = p_cubes + 1;
        // With a still scene the tile drawn in the first frame after prepareCubes() is kept and
        // sampled by later frames.
        if (p_moving || !m_shadowDrawn) {
            vek::glActiveTexture(GL_TEXTURE1);
            // The shadow texture may still be bound to this unit. Sampling a texture that is also
            // the depth target is undefined in GL, so the unit is emptied for this pass.
            vek::glBindTexture(GL_TEXTURE_2D, 0);
            vek::glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m_shadowFramebuffer);
            // A scissor rectangle left on would clip both the clear and the draws of the tile.
            vek::glDisable(GL_SCISSOR_TEST);
            vek::glViewport(0, 0, kPeerCubesShadowSize, kPeerCubesShadowSize);
            const float depth = 1.0f;
            vek::glClearBufferfv(GL_DEPTH, 0, &depth);
            // The second slice of the fragment buffer carries the shadow bit.
            vek::glBindBufferRange(GL_UNIFORM_BUFFER, 13, m_fragmentBuffer, m_slice, m_slice);
            for (GLuint i = 0; i < draws; ++i) {
                // The shadow slices follow all main slices. With 3 draws, draw 1 reads slice 1 in
                // the main pass and slice 3 + 1 = 4 here.
                vek::glBindBufferRange(GL_UNIFORM_BUFFER, 12, m_vertexPushBuffer, m_slice * (draws + i), m_slice);
                vek::glDrawElements(GL_TRIANGLES, m_indexCount, GL_UNSIGNED_INT, nullptr);
            }
            vek::glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            m_shadowDrawn = true;
        }
        // Set in every frame, since the shadow pass leaves its own viewport behind.
        vek::glViewport(0, 0, GLsizei(kQuadWindowWidth), GLsizei(kQuadWindowHeight));
        vek::glActiveTexture(GL_TEXTURE1);
        vek::glBindTexture(GL_TEXTURE_2D, m_shadowTexture);
        vek::glBindBufferRange(GL_UNIFORM_BUFFER, 13, m_fragmentBuffer, 0, m_slice);
        for (GLuint i = 0; i < draws; ++i) {
            vek::glBindBufferRange(GL_UNIFORM_BUFFER, 12, m_vertexPushBuffer, m_slice * i, m_slice);
            vek::glDrawElements(GL_TRIANGLES, m_indexCount, GL_UNSIGNED_INT, nullptr);
        }
        // Unit 1 is still active here, so this takes the shadow texture off it before unit 0 is
        // selected again.
        vek::glBindTexture(GL_TEXTURE_2D, 0);
        vek::glActiveTexture(GL_TEXTURE0);
        vek::glBindVertexArray(0);
        vek::glUseProgram(0);
        if (p_issuing != nullptr) {
            p_issuing->stop();
        }
        context->endFrameRendering(1);
        return true;
    }

    // Deleted names are set to 0, so a second call, such as the destructor's after an explicit
    // one, deletes nothing twice.
    void destroy()
    {
        // Without linked GL functions no GL call is made and the names are left as they are.
        if (!vek_openGLIsLinked()) {
            return;
        }
        for (GLuint* name : {&m_vertexBuffer, &m_indexBuffer, &m_environmentBuffer, &m_transformBuffer,
                             &m_materialBuffer, &m_fragmentBuffer, &m_vertexPushBuffer, &m_storageBuffer}) {
            if (*name != 0) {
                vek::glDeleteBuffers(1, name);
                *name = 0;
            }
        }
        for (GLuint* name : {&m_whiteTexture, &m_shadowTexture}) {
            if (*name != 0) {
                vek::glDeleteTextures(1, name);
                *name = 0;
            }
        }
        if (m_shadowFramebuffer != 0) {
            vek::glDeleteFramebuffers(1, &m_shadowFramebuffer);
            m_shadowFramebuffer = 0;
        }
        if (m_vertexArray != 0) {
            vek::glDeleteVertexArrays(1, &m_vertexArray);
            m_vertexArray = 0;
        }
        if (m_program != 0) {
            vek::glDeleteProgram(m_program);
            m_program = 0;
        }
    }

private:
    // Returns false in every case, so that callers can store the reason and leave in one
    // statement.
    bool fail(const std::string& p_text)
    {
        m_error = p_text;
        return false;
    }

    // Makes a buffer filled with p_size bytes and hands its name to the caller, who must delete
    // it. GL_STATIC_DRAW is only a usage hint; the vertex blocks are still rewritten through
    // glBufferSubData.
    static GLuint buffer(GLenum p_target, size_t p_size, const void* p_data)
    {
        GLuint name = 0;
        vek::glGenBuffers(1, &name);
        vek::glBindBuffer(p_target, name);
        vek::glBufferData(p_target, GLsizeiptr(p_size), p_data, GL_STATIC_DRAW);
        // Unbinding the element buffer would also remove it from the vertex array bound at that
        // moment.
        if (p_target != GL_ELEMENT_ARRAY_BUFFER) {
            vek::glBindBuffer(p_target, 0);
        }
        return name;
    }

    // Returns 0 when compiling fails, with the driver's log, cut to 511 characters, in m_error.
    GLuint compile(GLenum p_stage, const char* p_source)
    {
        const GLuint shader = vek::glCreateShader(p_stage);
        vek::glShaderSource(shader, 1, &p_source, nullptr);
        vek::glCompileShader(shader);
        GLint compiled = 0;
        vek::glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
        if (!compiled) {
            char log[512] = {};
            vek::glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
            m_error = std::string("the peer's shader did not compile: ") + log;
            vek::glDeleteShader(shader);
            return 0;
        }
        return shader;
    }

    bool makeProgram(const char* p_vertex, const char* p_fragment)
    {
        // Both stages are compiled before either is checked, so if both fail m_error keeps the
        // fragment shader's log.
        const GLuint vertex = compile(GL_VERTEX_SHADER, p_vertex);
        const GLuint fragment = compile(GL_FRAGMENT_SHADER, p_fragment);
        if (vertex == 0 || fragment == 0) {
            return false;
        }
        m_program = vek::glCreateProgram();
        vek::glAttachShader(m_program, vertex);
        vek::glAttachShader(m_program, fragment);
        vek::glLinkProgram(m_program);
        // An attached shader is only marked for deletion and goes away together with the program.
        vek::glDeleteShader(vertex);
        vek::glDeleteShader(fragment);
        GLint linked = 0;
        vek::glGetProgramiv(m_program, GL_LINK_STATUS, &linked);
        if (!linked) {
            return fail("the peer's program did not link");
        }
        // glUniform1i acts on the program in use, so it has to be current while the sampler units
        // are set.
        vek::glUseProgram(m_program);
        const GLint shadowMap = vek::glGetUniformLocation(m_program, "shadowMap");
        const GLint probe = vek::glGetUniformLocation(m_program, "environmentProbe");
        // The location is -1 when the linked program has no active uniform of that name. Unit 1 is
        // where frame() binds the shadow texture, unit 0 where it binds the white one.
        if (shadowMap >= 0) {
            vek::glUniform1i(shadowMap, 1);
        }
        if (probe >= 0) {
            vek::glUniform1i(probe, 0);
        }
        vek::glUseProgram(0);
        return true;
    }

    // Draw p_draw's vertex blocks (main pass, then the shadow view).
    void writeCube(GLuint p_draw, const vek::Matrix4x4<float>& p_transform)
    {
        // m_cubeCount must already be the count the buffer was sized for, because the shadow half
        // begins after this many slices.
        const GLuint draws = m_cubeCount + 1;
        vek::OpenGLVertexPushBlock block;
        // Fields not set below, and any padding, reach the shader as zeros.
        std::memset(&block, 0, sizeof(block));
        std::memcpy(block.m_transformMatrix, p_transform.v, sizeof(block.m_transformMatrix));
        block.m_attributeBits = vek::VEK_OPENGL_3D_BIT_APPLY_TRANSFORM;
        vek::glBindBuffer(GL_UNIFORM_BUFFER, m_vertexPushBuffer);
        vek::glBufferSubData(GL_UNIFORM_BUFFER, m_slice * p_draw, sizeof(block), &block);
        // The same block is written a second time with one more bit, so both passes see the same
        // transform.
        block.m_attributeBits |= vek::VEK_OPENGL_3D_BIT_SHADOW_PASS;
        vek::glBufferSubData(GL_UNIFORM_BUFFER, m_slice * (draws + p_draw), sizeof(block), &block);
        vek::glBindBuffer(GL_UNIFORM_BUFFER, 0);
    }

    // The environment block and every draw's vertex blocks of p_cubes cubes
    // (draw 0 is the ground).
    bool prepareCubes(uint32_t p_cubes)
    {
        const uint32_t side = cubeGridSide(p_cubes);
        // The command buffer is begun only to let the framework compute its environment block;
        // nothing is recorded into it or drawn from it. If it is refused, m_cubeCount keeps its
        // old value and the next frame tries again.
        vek::IDeviceCommandBuffer3D* recorded = m_device->beginCommandBuffer3D(nullptr, cubeEnvironment(side));
        if (recorded == nullptr) {
            return fail("no command buffer for the environment block");
        }
        vek::OpenGLCommandBuffer3D* commandBuffer =
            const_cast<vek::OpenGLCommandBuffer3D*>(vek::vek_classObjectOf<vek::OpenGLCommandBuffer3D>(recorded));
        // Has to be set before the block is filled, as the filling function takes its input from
        // the command buffer.
        commandBuffer->m_shadowMapSize = uint32_t(kPeerCubesShadowSize);
        std::vector<uint8_t> environment(vek::VEK_OPENGL_ENVIRONMENT_BLOCK_SIZE, 0);
        vek::vek_openGLFillEnvironmentBlock3D(environment.data(), *commandBuffer, 1);
        // commandBuffer points to the same object and must not be used after this.
        recorded->release();
        if (m_environmentBuffer != 0) {
            vek::glDeleteBuffers(1, &m_environmentBuffer);
        }
        m_environmentBuffer = buffer(GL_UNIFORM_BUFFER, environment.size(), environment.data());
        // Set before the writeCube() calls below, which derive the offsets of the shadow half from
        // it.
        m_cubeCount = p_cubes;
        const GLuint draws = p_cubes + 1;
        if (m_vertexPushBuffer != 0) {
            vek::glDeleteBuffers(1, &m_vertexPushBuffer);
        }
        // Room for a main and a shadow slice per draw: 1,000 cubes with slices of 256 bytes take
        // 256 * 1,001 * 2 = 512,512 bytes.
        std::vector<uint8_t> zeros(size_t(m_slice) * draws * 2, 0);
        m_vertexPushBuffer = buffer(GL_UNIFORM_BUFFER, zeros.size(), zeros.data());
        writeCube(0, cubeGroundTransform(side));
        for (uint32_t i = 0; i < p_cubes; ++i) {
            writeCube(i + 1, cubeTransform(i, side));
        }
        // The tile still shows the former set of cubes, so the next frame must draw it again even
        // when nothing moves.
        m_shadowDrawn = false;
        return true;
    }

    DeviceCubeRenderer& m_cubes;
    std::string m_error;
    vek::OpenGLDevice* m_device = nullptr;
    GLuint m_program = 0;
    GLuint m_vertexArray = 0;
    GLuint m_vertexBuffer = 0;
    GLuint m_indexBuffer = 0;
    GLsizei m_indexCount = 0;
    GLuint m_environmentBuffer = 0;
    GLuint m_transformBuffer = 0;
    GLuint m_materialBuffer = 0;
    GLuint m_fragmentBuffer = 0;
    GLuint m_vertexPushBuffer = 0;
    GLuint m_storageBuffer = 0;
    GLuint m_whiteTexture = 0;
    GLuint m_shadowTexture = 0;
    GLuint m_shadowFramebuffer = 0;
    // Bytes from one block to the next in the vertex and fragment buffers; start() replaces this
    // value before either buffer is made.
    GLsizeiptr m_slice = 256;
    uint32_t m_cubeCount = 0;
    // Used only modulo 8, so wrapping around at 2^32, a multiple of 8, does not disturb the moving
    // cube's steps.
    uint32_t m_frames = 0;
    bool m_shadowDrawn = false;
};

}  // namespace vek_bench

#endif
