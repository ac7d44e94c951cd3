// The execution of 3D command buffers on the OpenGL device: the environment
// block against the layout GL gives a linked 3D program, its light and
// shadow packing, the shadow atlas's layout and its clamp to the largest
// texture, the atlas drawn on every execution without the cache, the
// failures of the mesh pass with their warnings, and the stride its vertex
// arrays read.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "vek_common/materials/vek_i_material.h"
#include "vek_common/materials/vek_material_enums.h"
#include "vek_common/rendering/vek_i_device_command_buffer_3d.h"
#include "vek_common/rendering/vek_i_vertex_attributes_layout.h"
#include "vek_graphics/context/vek_test_device_pixels_3d.h"
#include "vek_lib_openGL/buffers/vek_opengl_buffer_objects.h"
#include "vek_lib_openGL/commands/vek_opengl_command_buffer_3d.h"
#include "vek_lib_openGL/drawing/vek_opengl_drawing_blocks.h"
#include "vek_lib_openGL/drawing/vek_opengl_environment_block_3d.h"
#include "vek_lib_openGL/drawing/vek_test_opengl_pixels_kit.h"
#include "vek_lib_openGL/materials/vek_opengl_material.h"

namespace test_opengl_exec_3d {

using namespace vek;
using vek_test::LogCapture;

// Copies the four bytes out instead of casting the pointer, since a byte vector promises neither
// float alignment nor legal access through a float pointer. The offset is not checked: p_offset +
// 4 must not pass the end of p_block.
float exec3DFloatAt(const std::vector<uint8_t>& p_block, size_t p_offset)
{
    float value = 0.0f;
    std::memcpy(&value, p_block.data() + p_offset, sizeof(value));
    return value;
}

// The same copy for the members that hold counts and flags. Read as a float, a count of 8 would be
// a tiny denormal and not 8, so the caller has to pick the reader by the member's type.
uint32_t exec3DUintAt(const std::vector<uint8_t>& p_block, size_t p_offset)
{
    uint32_t value = 0;
    std::memcpy(&value, p_block.data() + p_offset, sizeof(value));
    return value;
}

// Reads 16 bytes in x, y, z, w order. Returning a vector lets one EXPECT_EQ compare the four
// components exactly and print them together when they differ.
std::vector<float> exec3DVector4At(const std::vector<uint8_t>& p_block, size_t p_offset)
{
    return {exec3DFloatAt(p_block, p_offset), exec3DFloatAt(p_block, p_offset + 4),
            exec3DFloatAt(p_block, p_offset + 8), exec3DFloatAt(p_block, p_offset + 12)};
}

// The draws glDrawElements, or for draws that read their records by their
// base instance glDrawElementsInstancedBaseInstance (one instance), was
// asked for: (count, byte offset).
struct Exec3DDraws {
    // Stands in for the GL entry, so its signature and APIENTRY have to match
    // PFNGLDRAWELEMENTSPROC. With an index buffer bound, the pointer argument is a byte offset
    // into it, which is why it is stored as a number. The call then goes on to s_real, which must
    // be set before the first draw.
    static void APIENTRY drawElements(GLenum p_mode, GLsizei p_count, GLenum p_type, const void* p_offset)
    {
        s_draws.push_back({uint32_t(p_count), uint32_t(reinterpret_cast<uintptr_t>(p_offset))});
        s_real(p_mode, p_count, p_type, p_offset);
    }
    // Records the same pair as drawElements, so the expected lists need not know which of the two
    // entries a draw went through. The base instance is passed on but not recorded.
    static void APIENTRY drawElementsInstancedBaseInstance(GLenum p_mode, GLsizei p_count, GLenum p_type,
                                                           const void* p_offset, GLsizei p_instances,
                                                           GLuint p_baseInstance)
    {
        EXPECT_EQ(1, p_instances);
        s_draws.push_back({uint32_t(p_count), uint32_t(reinterpret_cast<uintptr_t>(p_offset))});
        s_realInstanced(p_mode, p_count, p_type, p_offset, p_instances, p_baseInstance);
    }
    // Static because a GL entry is a plain function pointer and can carry no object. The list is
    // therefore shared by all tests of the process, and meshPass empties it before each run.
    static std::vector<std::vector<uint32_t>> s_draws;
    // Null until meshPass stores the entry it replaced; a recorder called before that would jump
    // through a null pointer.
    static PFNGLDRAWELEMENTSPROC s_real;
    static PFNGLDRAWELEMENTSINSTANCEDBASEINSTANCEPROC s_realInstanced;
};
std::vector<std::vector<uint32_t>> Exec3DDraws::s_draws;
PFNGLDRAWELEMENTSPROC Exec3DDraws::s_real = nullptr;
PFNGLDRAWELEMENTSINSTANCEDBASEINSTANCEPROC Exec3DDraws::s_realInstanced = nullptr;

// The float attributes the vertex arrays were given: (index, stride, offset).
struct Exec3DAttributes {
    // Notes where each attribute is read from and forwards the call, so the draw that follows
    // still has its vertex arrays set up. The size and type are passed on but not recorded.
    static void APIENTRY vertexAttribPointer(GLuint p_index, GLint p_size, GLenum p_type, GLboolean p_normalized,
                                             GLsizei p_stride, const void* p_offset)
    {
        s_attributes.push_back({p_index, uint32_t(p_stride), uint32_t(reinterpret_cast<uintptr_t>(p_offset))});
        s_real(p_index, p_size, p_type, p_normalized, p_stride, p_offset);
    }
    // Not emptied by meshPass, unlike Exec3DDraws::s_draws: a test that reads this list clears it
    // before each pass.
    static std::vector<std::vector<uint32_t>> s_attributes;
    static PFNGLVERTEXATTRIBPOINTERPROC s_real;
};
std::vector<std::vector<uint32_t>> Exec3DAttributes::s_attributes;
PFNGLVERTEXATTRIBPOINTERPROC Exec3DAttributes::s_real = nullptr;

// Adds to the device pixel fixture what these tests need from the OpenGL side: the concrete
// device, recorded buffers whose fields can be changed, a frame to run GL work in, and the mesh
// pass and environment block on their own.
class OpenGLExec3D : public vek_test::DevicePixels3DTest {
protected:
    void SetUp() override
    {
        // A skip or a fatal assertion in the base only returns from the base's SetUp, so both
        // states are asked for afterwards; going on could use a device that was never made.
        DevicePixels3DTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        // The cast gives null for a device of another class, and the assertion then keeps the test
        // body from running with a null m_openGL.
        m_openGL = dynamic_cast<OpenGLDevice*>(m_device);
        ASSERT_NE(nullptr, m_openGL);
    }

    // A buffer recorded on the device itself (kept).
    OpenGLCommandBuffer3D* begin(const Draw3DEnvironment& p_environment)
    {
        // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that
        // returns a value. The caller gets null and has to assert on it.
        IDeviceCommandBuffer3D* made = keep(m_device->beginCommandBuffer3D(nullptr, p_environment));
        EXPECT_NE(nullptr, made) << pixelsLogText();
        // The const_cast lets the tests overwrite recorded fields, such as lights and shadows,
        // directly in the buffer before the block is packed from it.
        return made != nullptr ? const_cast<OpenGLCommandBuffer3D*>(vek_classObjectOf<OpenGLCommandBuffer3D>(made))
                               : nullptr;
    }

    // Runs p_inFrame between the begin and the end of one frame.
    ::testing::AssertionResult inFrame(const std::function<void()>& p_inFrame)
    {
        // The second call is made only when the first succeeds. When either refuses, p_inFrame is
        // not run and endFrameRendering is not called.
        if (!m_context->prepareForRendering() ||
            !m_context->beginFrameRendering(ColorRGBA<float>(0, 0, 0, 1), 1.0f)) {
            return ::testing::AssertionFailure() << "the frame was refused\n" << pixelsLogText();
        }
        // A fatal assertion inside the callback returns from the callback alone, so the frame is
        // still ended below. The success answered here says that the frame ran, not that the
        // callback's checks passed.
        p_inFrame();
        m_context->endFrameRendering(1);
        return ::testing::AssertionSuccess();
    }

    // The main mesh pass over p_buffer in a frame, with an environment block
    // of zeros, the draws written down in Exec3DDraws; 2 when the frame was
    // refused.
    bool_t meshPass(OpenGLCommandBuffer3D* p_buffer)
    {
        // 2 is neither of the answers 0 and 1 of the pass, so a frame that was refused, or a
        // callback that stopped early, fails every comparison with an expected result.
        bool_t result = 2;
        Exec3DDraws::s_draws.clear();
        GLuint environmentBuffer = 0;
        // The full block size, so that the buffer bound to the program covers the whole uniform
        // block even though its values do not matter here.
        const std::vector<uint8_t> zeros(VEK_OPENGL_ENVIRONMENT_BLOCK_SIZE, 0);
        EXPECT_TRUE(inFrame([&] {
            // ASSERT is allowed here because the lambda returns nothing. When the buffer can't be
            // made the lambda ends, no draw is recorded and result stays 2.
            ASSERT_TRUE(vekOpenGLCreateBuffer(GL_UNIFORM_BUFFER, zeros.size(), zeros.data(), GL_DYNAMIC_DRAW,
                                              environmentBuffer));
            // Binding point 0 is the one the linked program's EnvironmentUBO block uses, which the
            // layout test checks.
            vek::glBindBufferBase(GL_UNIFORM_BUFFER, 0, environmentBuffer);
            vek_test::GLEntrySwap<PFNGLDRAWELEMENTSPROC> swap(vek::glDrawElements, &Exec3DDraws::drawElements);
            // Stored before the pass starts, since the recorder forwards every draw through it.
            Exec3DDraws::s_real = swap.real();
            // Both entries are replaced because the pass may draw through either one; with only
            // one replaced, draws through the other would be missing from s_draws.
            vek_test::GLEntrySwap<PFNGLDRAWELEMENTSINSTANCEDBASEINSTANCEPROC> swapInstanced(
                vek::glDrawElementsInstancedBaseInstance, &Exec3DDraws::drawElementsInstancedBaseInstance);
            Exec3DDraws::s_realInstanced = swapInstanced.real();
            result = m_openGL->draw3DMeshes(p_buffer, 0, VEK_OPENGL_3D_MAIN_PASS, 0);
            // Deleted inside the frame's callback, after the pass has issued its draws from it.
            vekOpenGLDeleteBuffer(environmentBuffer);
        }));
        return result;
    }

    // Packs p_buffer into a fresh block without executing anything. p_atlasReady tells the packing
    // whether the shadow members may be filled from the buffer's views.
    std::vector<uint8_t> block(const OpenGLCommandBuffer3D& p_buffer, bool_t p_atlasReady)
    {
        // Filled with 0xCD and not with zeros, so a member the packing leaves untouched shows up:
        // as a float those bytes are about -4.3e8. A zero found in the block was therefore written
        // by the packing.
        std::vector<uint8_t> bytes(VEK_OPENGL_ENVIRONMENT_BLOCK_SIZE, 0xCD);
        vek_openGLFillEnvironmentBlock3D(bytes.data(), p_buffer, p_atlasReady);
        return bytes;
    }

    // The same object as m_device, seen as its concrete class; it is not owned here and stays null
    // when SetUp stops early.
    OpenGLDevice* m_openGL = nullptr;
};

TEST_P(OpenGLExec3D, TheEnvironmentBlockHasTheLayoutOfALinkedGeneratedProgram)
{
    IMaterial* material = newColorMaterial();
    // Set before the device material is created, as the program examined below is the one made
    // from this material's state.
    material->setShadingModel(VEK_SHADING_MODEL_METALLIC_ROUGHNESS);
    IDeviceMaterial* deviceMaterial = keep(m_context->createDeviceMaterial(material, nullptr));
    ASSERT_NE(nullptr, deviceMaterial) << pixelsLogText();
    const OpenGLMaterial* openGLMaterial = vek_classObjectOf<OpenGLMaterial>(deviceMaterial);
    ASSERT_NE(nullptr, openGLMaterial);
    const GLuint program = openGLMaterial->m_program;
    ASSERT_NE(0u, program);
    GLint linked = 0;
    // The block's size and offsets are only defined by a successful link, so this is settled
    // before any of them is asked for.
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    ASSERT_EQ(GL_TRUE, linked);

    // GL answers GL_INVALID_INDEX for a name that is not an active block of the program.
    const GLuint blockIndex = glGetUniformBlockIndex(program, "EnvironmentUBO");
    ASSERT_NE(GL_INVALID_INDEX, blockIndex);
    GLint size = 0;
    GLint binding = -1;
    glGetActiveUniformBlockiv(program, blockIndex, GL_UNIFORM_BLOCK_DATA_SIZE, &size);
    glGetActiveUniformBlockiv(program, blockIndex, GL_UNIFORM_BLOCK_BINDING, &binding);
    EXPECT_EQ(GLint(VEK_OPENGL_ENVIRONMENT_BLOCK_SIZE), size);
    // The line above compares the constant with the shader, which would still agree if both
    // changed together. The literal number makes such a change of the size visible too.
    EXPECT_EQ(1584, size);
    EXPECT_EQ(0, binding);

    // One uniform as GL names it: the block's name, a dot and the member, with [0] added for an
    // array. The offset is in bytes from the start of the block.
    struct Member {
        const char* m_name;
        size_t m_offset;
        GLint m_arrayStride;
    };
    // GL reports a stride of 0 for members that are not arrays. Lights and shadow matrices take 64
    // bytes an element, four vectors of four floats, and the shadow parameters 16, one vector. The
    // packing steps by these numbers, so a different stride would shift every element after the
    // first.
    const Member members[] = {
        {"EnvironmentUBO.projectionMatrix", VEK_OPENGL_ENVIRONMENT_PROJECTION, 0},
        {"EnvironmentUBO.worldViewMatrix", VEK_OPENGL_ENVIRONMENT_WORLD_VIEW, 0},
        {"EnvironmentUBO.time", VEK_OPENGL_ENVIRONMENT_TIME, 0},
        {"EnvironmentUBO.fogStartDistance", VEK_OPENGL_ENVIRONMENT_FOG_START, 0},
        {"EnvironmentUBO.fogEndDistance", VEK_OPENGL_ENVIRONMENT_FOG_END, 0},
        {"EnvironmentUBO.fogMaxDecay", VEK_OPENGL_ENVIRONMENT_FOG_MAX_DECAY, 0},
        {"EnvironmentUBO.lightVolumeTransformMatrix", VEK_OPENGL_ENVIRONMENT_LIGHT_VOLUME_TRANSFORM, 0},
        {"EnvironmentUBO.lightVolumeEnabled", VEK_OPENGL_ENVIRONMENT_LIGHT_VOLUME_ENABLED, 0},
        {"EnvironmentUBO.environmentProbeYawTurns", VEK_OPENGL_ENVIRONMENT_PROBE_YAW_TURNS, 0},
        {"EnvironmentUBO.environmentProbeIntensity", VEK_OPENGL_ENVIRONMENT_PROBE_INTENSITY, 0},
        {"EnvironmentUBO.pbrLightCount", VEK_OPENGL_ENVIRONMENT_LIGHT_COUNT, 0},
        {"EnvironmentUBO.pbrLights[0]", VEK_OPENGL_ENVIRONMENT_LIGHTS, 64},
        {"EnvironmentUBO.shadowViewProjection[0]", VEK_OPENGL_ENVIRONMENT_SHADOW_VIEW_PROJECTIONS, 64},
        {"EnvironmentUBO.shadowParams[0]", VEK_OPENGL_ENVIRONMENT_SHADOW_PARAMS, 16},
        {"EnvironmentUBO.shadowAtlas", VEK_OPENGL_ENVIRONMENT_SHADOW_ATLAS, 0},
        {"EnvironmentUBO.sceneLightsEnabled", VEK_OPENGL_ENVIRONMENT_SCENE_LIGHTS_ENABLED, 0},
    };
    for (const Member& member : members) {
        SCOPED_TRACE(member.m_name);
        GLuint index = GL_INVALID_INDEX;
        // Writes GL_INVALID_INDEX for a name that is not active, so a renamed member stops the
        // test here and not with a wrong offset below.
        glGetUniformIndices(program, 1, &member.m_name, &index);
        ASSERT_NE(GL_INVALID_INDEX, index);
        // None of the expected values is -1, so a query that writes nothing can't pass by
        // accident.
        GLint values[3] = {-1, -1, -1};
        glGetActiveUniformsiv(program, 1, &index, GL_UNIFORM_OFFSET, &values[0]);
        glGetActiveUniformsiv(program, 1, &index, GL_UNIFORM_ARRAY_STRIDE, &values[1]);
        glGetActiveUniformsiv(program, 1, &index, GL_UNIFORM_BLOCK_INDEX, &values[2]);
        // Offset, stride and block are compared as one list, so a failure shows all three. The
        // block index makes sure the member belongs to EnvironmentUBO.
        EXPECT_EQ((std::vector<GLint>{GLint(member.m_offset), member.m_arrayStride, GLint(blockIndex)}),
                  (std::vector<GLint>{values[0], values[1], values[2]}));
    }
}

TEST_P(OpenGLExec3D, TheBlockPacksEightLightsTheirConesAndShadowViewsAndTheAtlasFilter)
{
    OpenGLCommandBuffer3D* buffer = begin(Draw3DEnvironment());
    ASSERT_NE(nullptr, buffer);
    // One light more than the block has room for, so that the count must come out as 8.
    buffer->m_lights.resize(9);
    for (uint32_t i = 0; i < 9; ++i) {
        Draw3DLight& light = buffer->m_lights.m_data[i];
        light.m_type = 2;
        // Intensity and range differ from light to light, so a record read from the wrong place is
        // noticed: light 7 has intensity 8 and range 17.
        light.m_intensity = float(i + 1);
        light.m_range = 10.0f + float(i);
        light.m_position = Vector3<float>(1, 2, 3);
        light.m_direction = Vector3<float>(0, -1, 0);
        light.m_innerAngle = 20.0f;
        light.m_outerAngle = 60.0f;
    }
    // Lights 0 and 1 get angles outside the usable range, one pair above it and one outer angle
    // below it; the other lights keep 20 and 60.
    buffer->m_lights.m_data[0].m_innerAngle = 100.0f;
    buffer->m_lights.m_data[0].m_outerAngle = 120.0f;
    buffer->m_lights.m_data[1].m_innerAngle = 5.0f;
    buffer->m_lights.m_data[1].m_outerAngle = -10.0f;
    // Views 2, 3 and 4 are light 2's; view 5 a cascade of light 3.
    const int32_t owners[] = {7, 7, 2, 2, 2, 3};
    // Each light in the block stores the index of its first view and the number of views that
    // follow it. With these owners light 2 gets (2, 3), light 3 gets (5, 1), and lights 0 and 1,
    // which own none, get (0, 0).
    buffer->m_shadows.resize(6);
    for (size_t k = 0; k < 6; ++k) {
        Draw3DShadow& shadow = buffer->m_shadows.m_data[k];
        shadow.m_lightIndex = owners[k];
        shadow.m_bias = 0.5f;
        shadow.m_nearDistance = 1.0f;
        shadow.m_farDistance = 9.0f;
        // The first matrix element tells the views apart; view 0 holds 2.
        shadow.m_viewProjection.v[0] = float(k + 2);
    }
    // A cascade end above zero is what sets this view apart from the others: its parameters carry
    // the cascade's end and blend start where theirs carry 0 and the near distance.
    buffer->m_shadows.m_data[5].m_cascadeEnd = 30.0f;
    buffer->m_shadows.m_data[5].m_cascadeBlendStart = 25.0f;
    buffer->m_shadowMapSize = 512;
    // Above the largest radius the block is given; it is expected to come out as 2.
    buffer->m_shadowFilterRadius = 5;
    buffer->m_shadowDistance = 40.0f;
    buffer->m_sceneLightsEnabled = 1;
    buffer->m_environmentProbeYawTurns = 0.25f;

    std::vector<uint8_t> bytes = block(*buffer, 1);
    EXPECT_EQ(8u, exec3DUintAt(bytes, VEK_OPENGL_ENVIRONMENT_LIGHT_COUNT));
    EXPECT_EQ(0.25f, exec3DFloatAt(bytes, VEK_OPENGL_ENVIRONMENT_PROBE_YAW_TURNS));
    EXPECT_EQ(1u, exec3DUintAt(bytes, VEK_OPENGL_ENVIRONMENT_SCENE_LIGHTS_ENABLED));
    // Light i starts 64 * i bytes into the array. Its four vectors are direction and type, color
    // and intensity, position and range, and at byte 48 the cone's two cosines with the first view
    // and the view count.
    const size_t light7 = VEK_OPENGL_ENVIRONMENT_LIGHTS + 64 * 7;
    EXPECT_EQ((std::vector<float>{0, -1, 0, 2}), exec3DVector4At(bytes, light7));
    EXPECT_EQ((std::vector<float>{1, 1, 1, 8}), exec3DVector4At(bytes, light7 + 16));
    EXPECT_EQ((std::vector<float>{1, 2, 3, 17}), exec3DVector4At(bytes, light7 + 32));
    // Only eight lights: the shadow views follow the eighth.
    EXPECT_EQ(2.0f, exec3DFloatAt(bytes, VEK_OPENGL_ENVIRONMENT_SHADOW_VIEW_PROJECTIONS));
    // Cones: 120 and 100 are clamped to 90; -10 gives 0 for both.
    const float right = std::cos(90.0f * 0.017453292f);
    EXPECT_EQ((std::vector<float>{right, right, 0, 0}),
              exec3DVector4At(bytes, VEK_OPENGL_ENVIRONMENT_LIGHTS + 48));
    EXPECT_FLOAT_EQ(-4.371139e-8f, right);
    // The inner angle can't exceed the outer one: -10 is raised to 0, that pulls the inner 5 down
    // to 0 as well, and the cosine of 0 is 1.
    EXPECT_EQ((std::vector<float>{1, 1, 0, 0}), exec3DVector4At(bytes, VEK_OPENGL_ENVIRONMENT_LIGHTS + 64 + 48));
    EXPECT_EQ((std::vector<float>{std::cos(20.0f * 0.017453292f), std::cos(60.0f * 0.017453292f), 2, 3}),
              exec3DVector4At(bytes, VEK_OPENGL_ENVIRONMENT_LIGHTS + 128 + 48));
    EXPECT_EQ((std::vector<float>{std::cos(20.0f * 0.017453292f), std::cos(60.0f * 0.017453292f), 5, 1}),
              exec3DVector4At(bytes, VEK_OPENGL_ENVIRONMENT_LIGHTS + 192 + 48));
    // A point light's view and a cascade.
    EXPECT_EQ((std::vector<float>{0, 0.5f, 1, 9}), exec3DVector4At(bytes, VEK_OPENGL_ENVIRONMENT_SHADOW_PARAMS));
    // View 5 lies 16 * 5 bytes into the parameters. The bias stays in the second place for both
    // kinds of view.
    EXPECT_EQ((std::vector<float>{30, 0.5f, 25, 0}),
              exec3DVector4At(bytes, VEK_OPENGL_ENVIRONMENT_SHADOW_PARAMS + 16 * 5));
    // Tile size, filter radius and shadow distance; the recorded radius of 5 has been cut to 2.
    EXPECT_EQ((std::vector<float>{512, 2, 40, 0}), exec3DVector4At(bytes, VEK_OPENGL_ENVIRONMENT_SHADOW_ATLAS));

    // Records 2, 3 and 5: the run ends at the first other owner.
    buffer->m_shadows.m_data[4].m_lightIndex = 7;
    // The owners are now 7, 7, 2, 2, 7, 2. Light 2's views have to lie next to each other, so its
    // count drops from 3 to 2 and view 5 is not reached.
    buffer->m_shadows.m_data[5].m_lightIndex = 2;
    bytes = block(*buffer, 1);
    EXPECT_EQ(2.0f, exec3DFloatAt(bytes, VEK_OPENGL_ENVIRONMENT_LIGHTS + 128 + 60));
    // Radii of 2 and 1 are within the limit and pass through unchanged; only the larger 5 above
    // was cut.
    for (const std::pair<uint32_t, float>& radius : {std::make_pair(2u, 2.0f), std::make_pair(1u, 1.0f)}) {
        buffer->m_shadowFilterRadius = radius.first;
        EXPECT_EQ(radius.second, exec3DFloatAt(block(*buffer, 1), VEK_OPENGL_ENVIRONMENT_SHADOW_ATLAS + 4));
    }

    // Without the atlas no shadow member is written and no light has views.
    bytes = block(*buffer, 0);
    EXPECT_EQ((std::vector<float>{0, 0, 0, 0}), exec3DVector4At(bytes, VEK_OPENGL_ENVIRONMENT_SHADOW_ATLAS));
    EXPECT_EQ(0.0f, exec3DFloatAt(bytes, VEK_OPENGL_ENVIRONMENT_SHADOW_VIEW_PROJECTIONS));
    EXPECT_EQ(0.0f, exec3DFloatAt(bytes, VEK_OPENGL_ENVIRONMENT_LIGHTS + 128 + 60));
}

TEST_P(OpenGLExec3D, TheAtlasHoldsTenViewsAndItsTileShrinksToTheLargestTexture)
{
    struct Case {
        uint32_t m_views;
        uint32_t m_columns;
        uint32_t m_rows;
    };
    // The columns are the square root of the view count rounded up, the rows the views divided by
    // the columns rounded up. For 5 views that is 3 columns and 2 rows, for 7 it is 3 and 3, for
    // 10 it is 4 and 3.
    const Case layouts[] = {{1, 1, 1}, {2, 2, 1}, {3, 2, 2}, {4, 2, 2},  {5, 3, 2},
                            {6, 3, 2}, {7, 3, 3}, {9, 3, 3}, {10, 4, 3}};
    for (const Case& c : layouts) {
        uint32_t columns = 0;
        uint32_t rows = 0;
        vek_openGLShadowAtlasLayout(c.m_views, columns, rows);
        EXPECT_EQ((std::vector<uint32_t>{c.m_columns, c.m_rows}), (std::vector<uint32_t>{columns, rows})) << c.m_views;
    }

    Draw3DEnvironment environment;
    environment.m_shadows.resize(12);
    environment.m_shadowResolution = 1024;
    OpenGLCommandBuffer3D* buffer = begin(environment);
    ASSERT_NE(nullptr, buffer);
    // The atlas is sized while the buffer is executed, not when it is recorded, so the sizes can
    // only be read after this.
    ASSERT_TRUE(inFrame([&] { m_device->execCommandBuffer3D(buffer); }));
    // Four columns of 1024 need a texture 4096 wide. On a device with a smaller limit the tile
    // would already have been reduced above.
    ASSERT_GE(m_openGL->m_maxTextureSize, 4096);
    EXPECT_EQ((std::vector<uint32_t>{1024, 4096, 3072}),
              (std::vector<uint32_t>{buffer->m_shadowMapSize, m_openGL->m_shadowMapWidth, m_openGL->m_shadowMapHeight}));
    // Lowers the limit the device goes by and executes the same buffer again. Four columns must
    // now fit in 2048, so the tile becomes 512 and the atlas 4 * 512 by 3 * 512, which is 2048 by
    // 1536.
    m_openGL->m_maxTextureSize = 2048;
    ASSERT_TRUE(inFrame([&] { m_device->execCommandBuffer3D(buffer); }));
    EXPECT_EQ((std::vector<uint32_t>{512, 2048, 1536}),
              (std::vector<uint32_t>{buffer->m_shadowMapSize, m_openGL->m_shadowMapWidth, m_openGL->m_shadowMapHeight}));
}

TEST_P(OpenGLExec3D, WithoutTheCacheTheAtlasIsDrawnOnEveryExecution)
{
    const vek_test::TestMesh square = facingSquare(-0.5f, 0.5f, -2.0f);
    IDrawingAttribute* opaque = material3D(ColorRGBA<float>(1, 0, 0, 1), VEK_ALPHA_MODE_OPAQUE);
    const Box<float> bounds(-0.5f, -0.5f, -2.0f, 1.0f, 1.0f, 0.0f);
    Draw3DEnvironment environment;
    environment.m_projectionMatrix = vek_test::perspectiveProjection(60.0f, 0.5f, 10.0f);
    Draw3DShadow shadow;
    shadow.m_viewProjection = vek_test::orthographicProjection(3.0f, 3.0f, 0.0f, 10.0f);
    shadow.m_lightIndex = 0;
    environment.m_shadows.pushBack(shadow);
    environment.m_shadowResolution = 128;
    // The uncached case comes first and leaves the cache invalid, so the cached case has to draw
    // the atlas in its own first frame.
    for (const bool_t cached : {bool_t(0), bool_t(1)}) {
        SCOPED_TRACE(cached ? "cache on" : "cache off");
        // In this environment the flag decides whether the atlas is kept between executions, not
        // whether it is drawn: with 0 it is drawn each time.
        environment.m_shadowsEnabled = cached;
        IDraw3DRenderingLayer* layer =
            record3D(environment, [&](IGraphicsContext&) { draw(square, opaque, nullptr, &bounds); });
        ASSERT_NE(nullptr, layer);
        std::vector<int> drawn;
        // The same recorded layer is shown three times with nothing changed, so a valid cache has
        // no reason to draw the atlas after the first frame.
        for (int frame = 0; frame < 3; ++frame) {
            drawn.push_back(kit().m_drawsShadowAtlas(
                m_device, layer, [&] { EXPECT_TRUE(renderFrame3D(ColorRGBA<float>(0, 0, 0, 1), {layer})); }));
        }
        EXPECT_EQ(cached ? (std::vector<int>{1, 0, 0}) : (std::vector<int>{1, 1, 1}), drawn);
        EXPECT_EQ(cached, m_openGL->m_shadowCacheValid);
        // Each case records its own layer and gives it back here, before the next one is recorded
        // with the other flag.
        layer->release();
    }
}

TEST_P(OpenGLExec3D, MeshPassFailuresAreLoggedAndAnswerFalse)
{
    IMaterial* material = newColorMaterial();
    IDeviceMaterial* deviceMaterial = keep(m_context->createDeviceMaterial(material, nullptr));
    ASSERT_NE(nullptr, deviceMaterial) << pixelsLogText();
    IDrawingAttribute* good = colorAttributeOf(material, deviceMaterial, ColorRGBA<float>(1, 1, 1, 1));
    // An attribute that is present but was given no device material, as opposed to the case that
    // passes no attribute at all.
    IDrawingAttribute* bare = keep(vek_createObject<IDrawingAttribute>());
    std::vector<float> vertices(7 * 4, 0.0f);
    // 36 indices of two bytes each, all naming vertex 0, so no draw reaches beyond the first
    // vertex whatever range it uses.
    std::vector<uint16_t> shortIndices(36, 0);
    IDeviceVertexBuffer* vertexBuffer = keep(m_device->createDeviceVertexBuffer(
        VertexAttributesMap(), vertices.size() * sizeof(float), vertices.data()));
    IDeviceIndexBuffer* shorts =
        keep(m_device->createDeviceIndexBuffer(VEK_VARIABLE_UINT16, shortIndices.size() * 2, shortIndices.data()));
    // Made as 16-bit indices, then told another type (creation refuses it).
    IDeviceIndexBuffer* wide =
        keep(m_device->createDeviceIndexBuffer(VEK_VARIABLE_UINT16, shortIndices.size() * 2, shortIndices.data()));
    ASSERT_NE(nullptr, wide);
    wide->setIndexType(VEK_VARIABLE_INT64);
    IVertexAttributesLayout* layout = keep(vek_createObject<IVertexAttributesLayout>());
    layout->insertVertexAttribute(VEK_VERTEX_ATTRIBUTE_FORMAT_POSITION, VEK_VARIABLE_VECTOR3_FLOAT, 0, 1);
    layout->insertVertexAttribute(VEK_VERTEX_ATTRIBUTE_FORMAT_NORMAL, VEK_VARIABLE_INT64, 1, 1);
    IDeviceVertexBuffer* int64Vertices = keep(m_device->createDeviceVertexBuffer(
        layout->getVertexAttributes(), vertices.size() * sizeof(float), vertices.data()));
    ASSERT_NE(nullptr, vertexBuffer);
    ASSERT_NE(nullptr, shorts);
    ASSERT_NE(nullptr, int64Vertices);

    // One recorded draw with the answer, warning and GL draws expected from it. A result of 0 does
    // not mean that nothing was drawn: the INT64 case draws and still answers 0.
    struct Case {
        const char* m_name;
        IDeviceVertexBuffer* m_vertices;
        IDeviceIndexBuffer* m_indices;
        uint32_t m_first;
        uint32_t m_count;
        IMaterialGraphicsAttribute* m_material;
        const char* m_warning;  // null: drawn without one
        bool_t m_result;
        std::vector<std::vector<uint32_t>> m_draws;
    };
    // A count of 0 means all indices from the first on: 36 - 30 leaves 6, and index 30 lies at
    // byte 60. The count 0xFFFFFFF0 plus 30 wraps to 14 in 32 bits, which would pass a plain check
    // against 36, so the count has to be compared with what is left. First index 36 is one past
    // the last. The INT64 attribute is dropped but the other attributes are still drawn.
    const Case cases[] = {
        {"the rest of the indices", vertexBuffer, shorts, 30, 0, good, nullptr, 1, {{6, 60}}},
        {"a count past the end is cut", vertexBuffer, shorts, 30, 12, good, nullptr, 1, {{6, 60}}},
        {"a count that would wrap is cut", vertexBuffer, shorts, 30, 0xFFFFFFF0u, good, nullptr, 1, {{6, 60}}},
        {"first index out of range", vertexBuffer, shorts, 36, 0, good,
         "OpenGL draw command first index is out of range. Skipping draw command", 0, {}},
        {"no material", vertexBuffer, shorts, 0, 0, nullptr,
         "OpenGL draw command has no valid material program. Skipping draw command", 0, {}},
        {"no device material", vertexBuffer, shorts, 0, 0, bare,
         "OpenGL draw command has no valid material program. Skipping draw command", 0, {}},
        {"unsupported index type", vertexBuffer, wide, 0, 0, good,
         "Unsupported OpenGL index buffer type. Skipping draw command", 0, {}},
        {"an INT64 attribute is left out", int64Vertices, shorts, 0, 6, good,
         "Unsupported OpenGL vertex attribute type:", 0, {{6, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        if (c.m_indices == nullptr) {
            ADD_FAILURE() << "no index buffer";
            continue;
        }
        // A new buffer for each case, so its pass holds this one draw and nothing from the cases
        // before.
        OpenGLCommandBuffer3D* buffer = begin(Draw3DEnvironment());
        ASSERT_NE(nullptr, buffer);
        m_device->cmdDraw3DVertexBuffer(buffer, c.m_vertices, c.m_indices, c.m_first, c.m_count, nullptr,
                                        c.m_material, nullptr, nullptr, nullptr);
        // Starts after the recording, so a warning found in it was logged by the mesh pass and not
        // while the command was recorded.
        LogCapture capture;
        const bool_t result = meshPass(buffer);
        EXPECT_EQ(c.m_result, result);
        // Compares the whole list, so an extra draw fails the case just as a missing one does.
        EXPECT_EQ(c.m_draws, Exec3DDraws::s_draws);
        if (c.m_warning != nullptr) {
            EXPECT_TRUE(capture.contains(c.m_warning)) << pixelsLogText();
        }
    }
}

// The vertices are read at the stride of the material's layout they were
// filled with; an attribute ending past that stride would read the last
// vertex past the buffer, and the draw is refused.
TEST_P(OpenGLExec3D, VerticesAreReadAtTheStrideTheyWereFilledWith)
{
    struct Attribute {
        VertexAttributeFormatEnum m_format;
        VariableTypeEnum m_type;
        uint32_t m_items;
    };
    // Two items of three floats in one attribute: a record is 24 bytes long while the attribute
    // itself is read from its first 12. That gap tells the layout's stride from the end of the
    // last attribute.
    const std::vector<Attribute> twoPositionItems = {
        {VEK_VERTEX_ATTRIBUTE_FORMAT_POSITION, VEK_VARIABLE_VECTOR3_FLOAT, 2}};
    // A vertex layout with the attribute pointers expected from it, or with the warning that goes
    // with a refused draw.
    struct Case {
        const char* m_name;
        std::vector<Attribute> m_layout;
        // The buffer's records are the material's, else those of two
        // position items with a material without a layout.
        bool m_materialsRecords;
        std::vector<std::vector<uint32_t>> m_attributes;
        const char* m_warning;  // null: drawn
    };
    // With the material's own layout the stride is the record's 24 bytes; without one it is 12,
    // where the position ends. The texture coordinate of no items adds nothing to the 12-byte
    // vertex, so it starts at 12 and its two floats end at 20. The custom attribute starts at 0
    // but its four floats end at 16. Both pass 12, and the empty lists show that such a draw is
    // refused before any attribute pointer is set.
    const Case cases[] = {
        {"the layout's stride, not the end of its last attribute", twoPositionItems, true, {{0, 24, 0}}, nullptr},
        {"records that are not the material's: the end of the last one", twoPositionItems, false, {{0, 12, 0}},
         nullptr},
        {"a texture coordinate of no items starts at the vertex's end",
         {{VEK_VERTEX_ATTRIBUTE_FORMAT_POSITION, VEK_VARIABLE_VECTOR3_FLOAT, 1},
          {VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD1, VEK_VARIABLE_VECTOR2_FLOAT, 0}},
         true,
         {},
         "OpenGL vertex attribute:6 ends past the 12-byte vertex. Skipping draw command"},
        {"a custom four floats at offset 0 of a 12-byte vertex",
         {{VEK_VERTEX_ATTRIBUTE_FORMAT_POSITION, VEK_VARIABLE_VECTOR3_FLOAT, 1},
          {VEK_VERTEX_ATTRIBUTE_FORMAT_CUSTOM, VEK_VARIABLE_VECTOR4_FLOAT, 1}},
         true,
         {},
         "OpenGL vertex attribute:15 ends past the 12-byte vertex. Skipping draw command"},
    };
    // Four vertices at the larger stride of 24 bytes, enough for the highest index, 3; at a stride
    // of 12 the same bytes hold eight.
    const std::vector<uint8_t> vertices(4 * 24, 0);
    const std::vector<uint32_t> indices = {0, 1, 2, 0, 2, 3};
    IDeviceIndexBuffer* indexBuffer = keep(m_device->createDeviceIndexBuffer(
        VEK_VARIABLE_UINT32, indices.size() * sizeof(uint32_t), const_cast<uint32_t*>(indices.data())));
    ASSERT_NE(nullptr, indexBuffer);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        // A new material for each case, as the case may add attributes to the material's own
        // layout.
        IMaterial* material = newColorMaterial();
        // The layout taken from the material is not passed to keep, while the free-standing one
        // made here is. In the second case the material's layout stays empty and only the buffer
        // knows the records.
        IVertexAttributesLayout* records = c.m_materialsRecords ? material->getMutableVertexAttributesLayout(0)
                                                                : keep(vek_createObject<IVertexAttributesLayout>());
        // Done before the device material and the vertex buffer are made, since both are created
        // from what the layout holds by then.
        for (const Attribute& attribute : c.m_layout) {
            records->insertVertexAttribute(attribute.m_format, attribute.m_type, 0, attribute.m_items);
        }
        IDeviceMaterial* deviceMaterial = keep(m_context->createDeviceMaterial(material, nullptr));
        ASSERT_NE(nullptr, deviceMaterial) << pixelsLogText();
        IDrawingAttribute* attribute = colorAttributeOf(material, deviceMaterial, ColorRGBA<float>(1, 1, 1, 1));
        IDeviceVertexBuffer* vertexBuffer = keep(m_device->createDeviceVertexBuffer(
            records->getVertexAttributes(), vertices.size(), const_cast<uint8_t*>(vertices.data())));
        ASSERT_NE(nullptr, vertexBuffer);
        OpenGLCommandBuffer3D* buffer = begin(Draw3DEnvironment());
        ASSERT_NE(nullptr, buffer);
        // First index 0 and count 0 ask for all six indices.
        m_device->cmdDraw3DVertexBuffer(buffer, vertexBuffer, indexBuffer, 0, 0, nullptr, attribute, nullptr, nullptr,
                                        nullptr);
        LogCapture capture;
        // Cleared here because meshPass empties only the list of draws; pointers left from the
        // case before would otherwise be compared too.
        Exec3DAttributes::s_attributes.clear();
        bool_t result = 2;
        {
            // Replaced around the pass alone, so the list holds no pointers set while the material
            // and buffers were created.
            vek_test::GLEntrySwap<PFNGLVERTEXATTRIBPOINTERPROC> swap(vek::glVertexAttribPointer,
                                                                     &Exec3DAttributes::vertexAttribPointer);
            Exec3DAttributes::s_real = swap.real();
            result = meshPass(buffer);
        }
        EXPECT_EQ(c.m_attributes, Exec3DAttributes::s_attributes);
        // A pass that never ran leaves 2, which equals neither true nor false here, so it fails in
        // both kinds of case.
        EXPECT_EQ(c.m_warning == nullptr, result);
        // A refused draw must not reach GL at all, and an accepted one must reach it exactly once.
        EXPECT_EQ(c.m_warning == nullptr ? 1u : 0u, Exec3DDraws::s_draws.size());
        if (c.m_warning != nullptr) {
            EXPECT_TRUE(capture.contains(c.m_warning)) << pixelsLogText();
        }
    }
}

// The fixture takes its device from the kit given as the parameter, so this one value runs every
// test above once, on OpenGL.
INSTANTIATE_TEST_SUITE_P(OpenGL, OpenGLExec3D, ::testing::Values(&vek_test::openGLPixelsKit()),
                         vek_test::pixelsKitName);

}  // namespace test_opengl_exec_3d
