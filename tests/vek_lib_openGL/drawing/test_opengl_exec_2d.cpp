// The execution of 2D command buffers on the OpenGL device, beyond the
// pixels the shared tests check: the GL state and objects a call leaves
// behind, the refusals and the empty buffer, the stencil levels of clips,
// the box a path stroke grows to, and the failures of the per-call objects
// (a material draw that cannot stream its blocks and vertices draws the
// flat colour).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "vek_common/geometry/vek_path2d.h"
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/materials/vek_i_material_stage_kinds.h"
#include "vek_common/materials/vek_i_value_material_nodes.h"
#include "vek_common/rendering/vek_i_device_command_buffer_2d.h"
#include "vek_common/rendering/vek_i_device_drawables.h"
#include "vek_common/rendering/vek_i_device_path_buffer.h"
#include "vek_common/rendering/vek_i_device_uniform_buffer.h"
#include "vek_common/rendering/vek_i_uniform_buffer_descriptor.h"
#include "vek_common/values/vek_variable_descriptor.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_graphics/materials/vek_test_uniform_color_material.h"
#include "vek_lib_openGL/buffers/vek_opengl_path_buffer.h"
#include "vek_lib_openGL/resources/vek_test_opengl_resources.h"

namespace test_opengl_exec_2d {

using namespace vek;
using vek_test::GLEntrySwap;
using vek_test::LogCapture;
using vek_test::loggedMessages;

// The names the stand-ins saw made and deleted, and the vertex uploads.
struct Exec2DCalls {
    // Filled after the real call, since the names exist only then. A call made to fail adds
    // nothing here.
    std::vector<GLuint> m_madeBuffers;
    // Holds exactly what the caller passed, including any 0, which GL ignores when deleting.
    std::vector<GLuint> m_deletedBuffers;
    // Compared with m_deletedArrays to show that a call leaves no vertex array behind.
    std::vector<GLuint> m_madeArrays;
    std::vector<GLuint> m_deletedArrays;
    // glGenBuffers calls from this one on give no name (0: none fails).
    size_t m_failingGen = 0;
    // Counts calls, not names, and includes the calls made to fail. With m_failingGen at 2, call 1
    // gets a real name and call 2 and those after it get 0.
    size_t m_gens = 0;
    // The vertices each material draw read (of 28 or 48 bytes).
    std::vector<std::vector<float>> m_materialVertices;
    // glMapBufferRange answers null.
    bool m_failingMaps = false;
};
// Global because GL entries are plain functions with no argument for a test's own data. It
// outlives each test, so SetUp and the loops that run several cases assign a new value.
Exec2DCalls g_calls;
PFNGLGENBUFFERSPROC g_realGenBuffers = nullptr;
PFNGLDELETEBUFFERSPROC g_realDeleteBuffers = nullptr;
PFNGLGENVERTEXARRAYSPROC g_realGenVertexArrays = nullptr;
PFNGLDELETEVERTEXARRAYSPROC g_realDeleteVertexArrays = nullptr;
PFNGLDRAWARRAYSPROC g_realDrawArrays = nullptr;
PFNGLMAPBUFFERRANGEPROC g_realMapBufferRange = nullptr;

// Either fails the whole call or forwards it and notes the names.
void APIENTRY exec2DGenBuffers(GLsizei p_count, GLuint* p_names)
{
    ++g_calls.m_gens;
    if (g_calls.m_failingGen != 0 && g_calls.m_gens >= g_calls.m_failingGen) {
        // Zeros are written rather than leaving the array alone, because a name of 0 is how the
        // device recognises the failure.
        std::fill(p_names, p_names + p_count, 0u);
        return;
    }
    g_realGenBuffers(p_count, p_names);
    g_calls.m_madeBuffers.insert(g_calls.m_madeBuffers.end(), p_names, p_names + p_count);
}
void APIENTRY exec2DDeleteBuffers(GLsizei p_count, const GLuint* p_names)
{
    // Noted before forwarding; p_names belongs to the caller and is only read.
    g_calls.m_deletedBuffers.insert(g_calls.m_deletedBuffers.end(), p_names, p_names + p_count);
    g_realDeleteBuffers(p_count, p_names);
}
void APIENTRY exec2DGenVertexArrays(GLsizei p_count, GLuint* p_names)
{
    g_realGenVertexArrays(p_count, p_names);
    g_calls.m_madeArrays.insert(g_calls.m_madeArrays.end(), p_names, p_names + p_count);
}
void APIENTRY exec2DDeleteVertexArrays(GLsizei p_count, const GLuint* p_names)
{
    g_calls.m_deletedArrays.insert(g_calls.m_deletedArrays.end(), p_names, p_names + p_count);
    g_realDeleteVertexArrays(p_count, p_names);
}
// Copies the vertices of a material draw out of GL before the draw runs. Draws are told apart by
// the stride of attribute 0; with any stride other than 28 or 48 bytes they are passed on without
// a record.
void APIENTRY exec2DDrawArrays(GLenum p_mode, GLint p_first, GLsizei p_count)
{
    GLint buffer = 0;
    GLint stride = 0;
    // These queries read the vertex array bound for the draw, so they give the buffer the draw
    // will really use.
    glGetVertexAttribiv(0, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &buffer);
    glGetVertexAttribiv(0, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &stride);
    if (buffer != 0 && (stride == 28 || stride == 48)) {
        // The seven floats that begin each vertex (the rest of a 48-byte
        // vertex indexes its draw's records).
        std::vector<float> read(size_t(p_count) * size_t(stride) / sizeof(float));
        // The buffer bound to GL_ARRAY_BUFFER need not be the one attribute 0 reads. It is saved
        // here and bound again below, so that watching a draw does not change the state the tests
        // check.
        GLint bound = 0;
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
        glBindBuffer(GL_ARRAY_BUFFER, GLuint(buffer));
        // Reads from the first vertex of the draw: with p_first 6 and a stride of 48 the offset is
        // 288 bytes, and six vertices make 72 floats. The attribute's own offset is not added, so
        // the vertices must start at the beginning of the buffer.
        glGetBufferSubData(GL_ARRAY_BUFFER, GLintptr(p_first) * stride, GLsizeiptr(read.size() * sizeof(float)),
                           read.data());
        glBindBuffer(GL_ARRAY_BUFFER, GLuint(bound));
        std::vector<float> values;
        for (GLsizei i = 0; i < p_count; ++i) {
            // The multiplication comes first, so this is an index in floats: vertex 2 begins at 14
            // with a stride of 28 and at 24 with a stride of 48.
            const auto vertex = read.begin() + i * stride / GLsizei(sizeof(float));
            values.insert(values.end(), vertex, vertex + 7);
        }
        // One entry per draw, in draw order, with seven floats per vertex whatever the stride was.
        g_calls.m_materialVertices.push_back(values);
    }
    g_realDrawArrays(p_mode, p_first, p_count);
}
// Null is GL's own answer for a mapping that failed, so the caller takes its real failure path.
void* APIENTRY exec2DMapBufferRange(GLenum p_target, GLintptr p_offset, GLsizeiptr p_size, GLbitfield p_access)
{
    return g_calls.m_failingMaps ? nullptr : g_realMapBufferRange(p_target, p_offset, p_size, p_access);
}

// The (program, name) pairs whose uniform location GL was asked for.
std::vector<std::pair<GLuint, std::string>> g_uniformLookups;
// Set by the one test that counts lookups, not by Watch.
PFNGLGETUNIFORMLOCATIONPROC g_realGetUniformLocation = nullptr;
GLint APIENTRY exec2DGetUniformLocation(GLuint p_program, const GLchar* p_name)
{
    // The name is copied into a string, so the record does not depend on the caller's pointer
    // staying valid.
    g_uniformLookups.emplace_back(p_program, p_name);
    return g_realGetUniformLocation(p_program, p_name);
}

// The uniform values set, each with its program and location.
std::vector<std::string> g_uniformSets;
// Set by the test that compares uniform values, together with the swaps of these four entries.
PFNGLUNIFORM1IPROC g_realUniform1i = nullptr;
PFNGLUNIFORM2FPROC g_realUniform2f = nullptr;
PFNGLUNIFORM4FPROC g_realUniform4f = nullptr;
PFNGLPROGRAMUNIFORM1IPROC g_realProgramUniform1i = nullptr;
// Program 3, location 5 and the values 1 and 0.5 give "3@5:1.000000,0.500000". std::to_string
// keeps six decimals, so smaller differences between two values do not show.
std::string exec2DUniformSet(GLint p_program, GLint p_location, const std::string& p_values)
{
    return std::to_string(p_program) + "@" + std::to_string(p_location) + ":" + p_values;
}
GLint exec2DCurrentProgram()
{
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    return program;
}
void APIENTRY exec2DUniform1i(GLint p_location, GLint p_x)
{
    g_uniformSets.push_back(exec2DUniformSet(exec2DCurrentProgram(), p_location, std::to_string(p_x)));
    g_realUniform1i(p_location, p_x);
}
void APIENTRY exec2DUniform2f(GLint p_location, GLfloat p_x, GLfloat p_y)
{
    g_uniformSets.push_back(
        exec2DUniformSet(exec2DCurrentProgram(), p_location, std::to_string(p_x) + "," + std::to_string(p_y)));
    g_realUniform2f(p_location, p_x, p_y);
}
void APIENTRY exec2DUniform4f(GLint p_location, GLfloat p_x, GLfloat p_y, GLfloat p_z, GLfloat p_w)
{
    g_uniformSets.push_back(exec2DUniformSet(exec2DCurrentProgram(), p_location,
                                             std::to_string(p_x) + "," + std::to_string(p_y) + "," +
                                                 std::to_string(p_z) + "," + std::to_string(p_w)));
    g_realUniform4f(p_location, p_x, p_y, p_z, p_w);
}
// This entry names its program, which need not be the one in use, so the argument is recorded
// instead of the current program.
void APIENTRY exec2DProgramUniform1i(GLuint p_program, GLint p_location, GLint p_x)
{
    g_uniformSets.push_back(exec2DUniformSet(GLint(p_program), p_location, std::to_string(p_x)));
    g_realProgramUniform1i(p_program, p_location, p_x);
}

// Sets up a 100 by 100 window with a stencil buffer and a current drawable. Tests record a command
// buffer with record(), run it with execInFrame() and read the back buffer in its callback.
// Objects handed to keep() live until TearDown.
class OpenGLExec2D : public vek_test::OpenGLResourcesTest {
protected:
    // The window's width and height; pixel() and stencil() also use it to turn rows upside down.
    static constexpr int kSize = 100;

    void SetUp() override
    {
        // Size and flag must be set before the base SetUp reads them.
        m_windowWidth = kSize;
        m_windowHeight = kSize;
        // The device is initialized below instead, because these tests need their own settings
        // with stencil bits.
        m_initializeInSetUp = false;
        vek_test::OpenGLResourcesTest::SetUp();
        // A skip or a fatal failure in the base returns only from the base. Without this check the
        // code below would go on with a device that may not exist.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        GraphicsDeviceSettings settings = vek_test::openGLProgramSettings();
        // Clips are counted in the stencil buffer, and the clip test reads its values back.
        settings.m_stencilBits = 8;
        ASSERT_EQ(1, initializeDevice(settings)) << logText();
        // The window's drawable, as the context sets it: rectangles reach
        // GL from the window's bottom left.
        m_drawable = m_device->createWindowDrawable(m_x11->m_window);
        ASSERT_NE(nullptr, m_drawable) << logText();
        ASSERT_EQ(1, m_device->setDrawableForRendering(m_drawable));
        m_device->setViewport(Rect<int>(0, 0, kSize, kSize));
        m_device->setScissor(Rect<int>(0, 0, kSize, kSize));
        // Drops what an earlier test in the same process recorded.
        g_calls = Exec2DCalls();
    }

    // Releases the kept objects, then the drawable, and only then lets the base end the device.
    // After a skipped SetUp the list is empty and the drawable is null, so just the base part does
    // anything.
    void TearDown() override
    {
        // Newest first, so an attribute goes before the device material and the material it was
        // built from.
        for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it) {
            (*it)->release();
        }
        m_objects.clear();
        if (m_drawable != nullptr) {
            m_drawable->release();
            m_drawable = nullptr;
        }
        vek_test::OpenGLResourcesTest::TearDown();
    }

    // Takes over the caller's reference, which TearDown releases; the caller must not release it
    // too. Null is passed through without being listed, so the result can still be checked.
    template <typename T>
    T* keep(T* p_object)
    {
        if (p_object != nullptr) {
            m_objects.push_back(p_object);
        }
        return p_object;
    }

    // An attribute whose material (made on the device) shows p_color, the
    // value of its uniform "color".
    IDrawingAttribute* colorAttribute(const ColorRGBA<float>& p_color)
    {
        IMaterial* material = keep(vek_createObject<IMaterial>());
        // The descriptor belongs to uniform block 0, the same index used below for the attribute's
        // values and for the device buffer.
        IUniformBufferDescriptor* descriptor = vek_test::feedBaseColorFromUniform(material, 0);
        VariableDescriptor* member = new VariableDescriptor(VEK_VARIABLE_COLOR_RGBA_FLOAT, VEK_VARIABLE_CATEGORY_COLOR, 0);
        // The layout's member and the value further down carry the same name, "color".
        member->setName(String("color"));
        descriptor->appendDescriptor(member);
        // Made once the descriptor has its member, so the device material is built from the
        // complete layout.
        IDeviceMaterial* deviceMaterial = keep(m_device->createDeviceMaterial(material, nullptr));
        // EXPECT rather than ASSERT, because ASSERT needs a function that returns void.
        EXPECT_NE(nullptr, deviceMaterial) << logText();
        IDrawingAttribute* attribute = keep(vek_createObject<IDrawingAttribute>());
        attribute->setEnabled(1);
        attribute->getMutableMaterial().setObject(nullptr, material->getGUID());
        attribute->setDeviceMaterial(deviceMaterial);
        VariableValue* color = new VariableValue(VEK_VARIABLE_COLOR_RGBA_FLOAT);
        color->setName("color");
        color->setValueColorRGBAFloat(p_color);
        attribute->insertMaterialUniform(0, color);
        // Joins the attribute's values with the material's layout for the same block, so both have
        // to be filled in before this call.
        IDeviceUniformBuffer* buffer = m_device->createDeviceUniformBuffer(attribute->getMutableMaterialUniforms(0),
                                                                           material->getMutableUniformBufferDescriptor(0));
        EXPECT_NE(nullptr, buffer) << logText();
        if (buffer != nullptr) {
            attribute->setDeviceUniformBuffer(buffer);
            // The attribute has the buffer now. The reference from creating it is dropped here,
            // and so the buffer is not put into the kept list.
            buffer->release();
        }
        return attribute;
    }

    // A command buffer recorded by p_record (kept).
    IDeviceCommandBuffer2D* record(const std::function<void(IDeviceCommandBuffer2D*)>& p_record)
    {
        // The buffer takes the device's viewport and scissor at this moment, so a test that wants
        // particular ones sets them before calling record().
        IDeviceCommandBuffer2D* buffer = keep(m_device->beginCommandBuffer2D(nullptr, Draw2DEnvironment()));
        EXPECT_NE(nullptr, buffer);
        if (buffer != nullptr) {
            p_record(buffer);
            m_device->endCommandBuffer2D(buffer);
        }
        return buffer;
    }

    // Runs p_buffer in a frame cleared black; p_read looks at the back
    // buffer before the present.
    void execInFrame(IDeviceCommandBuffer2D* p_buffer, const std::function<void()>& p_read = {})
    {
        ASSERT_EQ(1, m_device->beginFrameRendering(ColorRGBA<float>(0, 0, 0, 1), 1.0f));
        // The buffer may be null or of another class here: the refusal test passes both on
        // purpose.
        m_device->execCommandBuffer2D(p_buffer);
        if (p_read) {
            // Must come before endFrameRendering, since the contents of the back buffer are
            // undefined after a swap.
            p_read();
        }
        m_device->endFrameRendering(1);
    }

    // The back buffer's pixel (x, y from the top left) as 0xRRGGBB.
    static uint32_t pixel(int p_x, int p_y)
    {
        uint8_t rgba[4] = {};
        glReadBuffer(GL_BACK);
        // GL counts rows from the bottom: p_y 0 reads row 99 and p_y 99 reads row 0. Alpha is read
        // but left out of the result.
        glReadPixels(p_x, kSize - 1 - p_y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return (uint32_t(rgba[0]) << 16) | (uint32_t(rgba[1]) << 8) | rgba[2];
    }

    // The stencil value at a point counted from the top left, with the same turned rows as
    // pixel().
    static int stencil(int p_x, int p_y)
    {
        // A read that fails leaves the variable as it was, so the result is 205, which matches no
        // level a test expects.
        uint8_t value = 0xCD;
        glReadPixels(p_x, kSize - 1 - p_y, 1, 1, GL_STENCIL_INDEX, GL_UNSIGNED_BYTE, &value);
        return value;
    }

    static GLint integer(GLenum p_name)
    {
        // Stays -1 if GL refuses the name, so a failed query is not mistaken for a 0 that a test
        // expects.
        GLint value = -1;
        glGetIntegerv(p_name, &value);
        return value;
    }

    // The stand-ins of the GL entries that make and delete objects, for a
    // scope.
    struct Watch {
        Watch()
            : m_gen(glGenBuffers, &exec2DGenBuffers),
              m_delete(glDeleteBuffers, &exec2DDeleteBuffers),
              m_genArrays(glGenVertexArrays, &exec2DGenVertexArrays),
              m_deleteArrays(glDeleteVertexArrays, &exec2DDeleteVertexArrays),
              m_draw(glDrawArrays, &exec2DDrawArrays),
              m_map(glMapBufferRange, &exec2DMapBufferRange)
        {
            g_realGenBuffers = m_gen.real();
            g_realDeleteBuffers = m_delete.real();
            g_realGenVertexArrays = m_genArrays.real();
            g_realDeleteVertexArrays = m_deleteArrays.real();
            g_realDrawArrays = m_draw.real();
            g_realMapBufferRange = m_map.real();
        }
        // One swap per watched entry, living exactly as long as the Watch. The records in g_calls
        // stay after it ends, so tests can compare them outside the scope.
        GLEntrySwap<PFNGLGENBUFFERSPROC> m_gen;
        GLEntrySwap<PFNGLDELETEBUFFERSPROC> m_delete;
        GLEntrySwap<PFNGLGENVERTEXARRAYSPROC> m_genArrays;
        GLEntrySwap<PFNGLDELETEVERTEXARRAYSPROC> m_deleteArrays;
        GLEntrySwap<PFNGLDRAWARRAYSPROC> m_draw;
        GLEntrySwap<PFNGLMAPBUFFERRANGEPROC> m_map;
    };

    // Kept apart from m_objects so that it is released after all of them.
    IDeviceDrawable* m_drawable = nullptr;
    // Holds one reference for each entry, in the order the objects were made.
    std::vector<IObject*> m_objects;
};

// Records a buffer under one viewport and scissor, runs it under others, and checks that the
// device's own values are back afterwards, both in GL and in the device's fields.
TEST_F(OpenGLExec2D, ACallLeavesTheDevicesStateAndDeletesEveryObjectItMade)
{
    IDrawingAttribute* red = colorAttribute(ColorRGBA<float>(1, 0, 0, 1));
    // The buffer's own viewport and scissor, stamped when it begins.
    m_device->setViewport(Rect<int>(10, 10, 50, 50));
    m_device->setScissor(Rect<int>(10, 10, 40, 40));
    IDeviceCommandBuffer2D* buffer = record([&](IDeviceCommandBuffer2D* p_buffer) {
        // The clip is in the buffer's coordinates. With the viewport starting at (10, 10) it
        // covers 10 to 40 in the window, although the rectangle below would reach 60.
        m_device->cmdDraw2DSetClipRect(p_buffer, Rect<float>(0, 0, 30, 30), Matrix3x3<float>());
        m_device->cmdDraw2DRect(p_buffer, Rect<float>(), Rect<float>(0, 0, 50, 50), nullptr, nullptr, red, nullptr);
        // The line lies at y 40, below the clip that ends at 30. It sends vertices down the colour
        // path but must not show.
        m_device->cmdDraw2DLine(p_buffer, Rect<float>(), Vector2<float>(0, 40), Vector2<float>(50, 40), 0, 1, nullptr,
                                nullptr, red);
        m_device->cmdDraw2DRestoreClipRect(p_buffer, Rect<float>(0, 0, 30, 30), Matrix3x3<float>());
    });
    m_device->setViewport(Rect<int>(0, 0, kSize, kSize));
    // Deliberately different from the recorded scissor; with equal values a missing restore would
    // go unnoticed.
    m_device->setScissor(Rect<int>(5, 6, 70, 80));
    {
        Watch watch;
        execInFrame(buffer, [&] {
            // Drawn in the buffer's viewport, cut by its clip.
            EXPECT_EQ(0xFF0000u, pixel(15, 15));
            // Window pixel 39 is 29 in the buffer, just inside the clip of 30. Pixel 41 is 31 and
            // outside it, and pixel 5 lies before the viewport begins.
            EXPECT_EQ(0xFF0000u, pixel(39, 39));
            EXPECT_EQ(0u, pixel(41, 41));
            EXPECT_EQ(0u, pixel(5, 5));
            // The expected boxes go through the device's own conversion, because GL's rectangles
            // start at the bottom left.
            const Rect<int> viewport = m_device->convertRectToGL(Rect<int>(0, 0, kSize, kSize));
            const Rect<int> scissor = m_device->convertRectToGL(Rect<int>(5, 6, 70, 80));
            GLint box[4] = {};
            glGetIntegerv(GL_VIEWPORT, box);
            EXPECT_EQ((std::vector<GLint>{viewport.x, viewport.y, viewport.width, viewport.height}),
                      std::vector<GLint>(box, box + 4));
            glGetIntegerv(GL_SCISSOR_BOX, box);
            EXPECT_EQ((std::vector<GLint>{scissor.x, scissor.y, scissor.width, scissor.height}),
                      std::vector<GLint>(box, box + 4));
            EXPECT_TRUE(m_device->m_viewport == Rect<int>(0, 0, kSize, kSize));
            EXPECT_TRUE(m_device->m_scissor == Rect<int>(5, 6, 70, 80));
            EXPECT_EQ(GL_TRUE, glIsEnabled(GL_SCISSOR_TEST));
            // The clip used the stencil test, so it has to be switched off again when the call
            // ends.
            EXPECT_EQ(GL_FALSE, glIsEnabled(GL_STENCIL_TEST));
            EXPECT_EQ(GL_FALSE, glIsEnabled(GL_DEPTH_TEST));
            EXPECT_EQ(GL_TRUE, glIsEnabled(GL_BLEND));
            EXPECT_EQ(GL_SRC_ALPHA, integer(GL_BLEND_SRC_RGB));
            EXPECT_EQ(GL_ONE_MINUS_SRC_ALPHA, integer(GL_BLEND_DST_RGB));
            EXPECT_EQ(0, integer(GL_CURRENT_PROGRAM));
            EXPECT_EQ(0, integer(GL_VERTEX_ARRAY_BINDING));
            EXPECT_EQ(0, integer(GL_ARRAY_BUFFER_BINDING));
            EXPECT_EQ(GL_ALWAYS, integer(GL_STENCIL_FUNC));
            GLboolean mask[4] = {};
            glGetBooleanv(GL_COLOR_WRITEMASK, mask);
            EXPECT_EQ((std::vector<GLboolean>{GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE}),
                      std::vector<GLboolean>(mask, mask + 4));
        });
    }
    // One vertex array; the colour vertex buffer, the environment and
    // transform blocks, and the stream of the material draws: all deleted.
    EXPECT_EQ(1u, g_calls.m_madeArrays.size());
    EXPECT_EQ(g_calls.m_madeArrays, g_calls.m_deletedArrays);
    EXPECT_EQ(4u, g_calls.m_madeBuffers.size());
    // Sorted copies, since the buffers may be deleted in another order than they were made. A
    // leak, a double delete or a deleted 0 would make the lists differ.
    std::vector<GLuint> made = g_calls.m_madeBuffers;
    std::vector<GLuint> deleted = g_calls.m_deletedBuffers;
    std::sort(made.begin(), made.end());
    std::sort(deleted.begin(), deleted.end());
    EXPECT_EQ(made, deleted);
}

// Counts glGetUniformLocation calls over three runs of one buffer, with two attributes taking
// turns so that consecutive draws need different values.
TEST_F(OpenGLExec2D, ProgramsAskForEachUniformLocationOnceOverManyDrawsAndFrames)
{
    IDrawingAttribute* red = colorAttribute(ColorRGBA<float>(1, 0, 0, 1));
    IDrawingAttribute* green = colorAttribute(ColorRGBA<float>(0, 1, 0, 1));
    IDeviceCommandBuffer2D* buffer = record([&](IDeviceCommandBuffer2D* p_buffer) {
        for (int i = 0; i < 10; ++i) {
            IDrawingAttribute* attribute = i % 2 == 0 ? red : green;
            // Ten rectangles, each 10 wide, fill the width: even ones red, odd ones green. The
            // pixel at x 5 belongs to rectangle 0 and the one at x 15 to rectangle 1.
            m_device->cmdDraw2DRect(p_buffer, Rect<float>(), Rect<float>(float(i * 10), 0, 10, 50), nullptr, nullptr,
                                    attribute, nullptr);
            m_device->cmdDraw2DLine(p_buffer, Rect<float>(), Vector2<float>(float(i * 10), 60),
                                    Vector2<float>(float(i * 10 + 10), 60), 0, 1, nullptr, nullptr, attribute);
        }
    });
    // The list is global and only grows, so it is emptied before the first counted frame.
    g_uniformLookups.clear();
    GLEntrySwap<PFNGLGETUNIFORMLOCATIONPROC> swap(glGetUniformLocation, &exec2DGetUniformLocation);
    g_realGetUniformLocation = swap.real();
    std::vector<size_t> asked;
    for (int frame = 0; frame < 3; ++frame) {
        execInFrame(buffer, [&] {
            EXPECT_EQ(0xFF0000u, pixel(5, 25)) << frame;
            EXPECT_EQ(0x00FF00u, pixel(15, 25)) << frame;
            EXPECT_EQ(0xFF0000u, pixel(5, 60)) << frame;
            EXPECT_EQ(0x00FF00u, pixel(95, 60)) << frame;
        });
        // A running total, not a count per frame. Equal totals therefore mean that the later
        // frames added no lookup.
        asked.push_back(g_uniformLookups.size());
    }
    // The first frame asks once per program and name; later frames not at all.
    std::vector<std::pair<GLuint, std::string>> pairs = g_uniformLookups;
    std::sort(pairs.begin(), pairs.end());
    // Sorting puts equal pairs next to each other, so finding no equal neighbours means that no
    // program was asked twice for a name.
    EXPECT_EQ(pairs.end(), std::adjacent_find(pairs.begin(), pairs.end()));
    EXPECT_LT(0u, asked[0]);
    EXPECT_EQ(asked[0], asked[1]);
    EXPECT_EQ(asked[0], asked[2]);
}

// Runs the same five frames twice, once asking for locations at each draw and once keeping them,
// and expects the same uniform calls in the same order and the same picture.
TEST_F(OpenGLExec2D, KeptLocationsSetTheSameUniformsAndPixelsAsLocationsAskedPerDraw)
{
    IDrawingAttribute* red = colorAttribute(ColorRGBA<float>(1, 0, 0, 1));
    IDrawingAttribute* green = colorAttribute(ColorRGBA<float>(0, 1, 0, 1));
    // The scene of each frame: its rectangles moved by p_shift, the last
    // p_removed of them left out, clipped from p_clip on.
    const auto scene = [&](float p_shift, int p_removed, int p_clip) {
        return record([&](IDeviceCommandBuffer2D* p_buffer) {
            for (int i = 0; i < 8 - p_removed; ++i) {
                if (i == p_clip) {
                    m_device->cmdDraw2DSetClipRect(p_buffer, Rect<float>(0, 0, 70, 70), Matrix3x3<float>());
                }
                IDrawingAttribute* attribute = i % 3 == 0 ? green : red;
                // With a shift of 6, rectangle 4 starts at x 50 and rectangle 5 at 61, both inside
                // the clip of 70, while rectangle 6 starts at 72 and is cut away.
                m_device->cmdDraw2DRect(p_buffer, Rect<float>(), Rect<float>(float(i * 11) + p_shift, 5, 9, 40),
                                        nullptr, nullptr, attribute, nullptr);
                m_device->cmdDraw2DLine(p_buffer, Rect<float>(), Vector2<float>(p_shift, float(50 + i * 5)),
                                        Vector2<float>(90, float(50 + i * 5)), 0, 1, nullptr, nullptr, attribute);
            }
        });
    };
    // The first scene comes twice, then a moved and clipped one, then one with three pairs fewer,
    // then the first again. Values kept wrongly from one frame would show in the next.
    const std::vector<IDeviceCommandBuffer2D*> frames = {scene(0, 0, 99), scene(0, 0, 99), scene(6, 0, 4),
                                                         scene(6, 3, 99), scene(0, 0, 99)};
    struct Run {
        std::vector<std::string> m_sets;
        std::vector<uint32_t> m_pixels;
    };
    const auto run = [&](bool p_keeping) {
        // Both runs start with no known locations, so neither profits from the frames that ran
        // before.
        m_device->m_programLocations.clear();
        m_device->m_programLocations.m_keeping = p_keeping ? 1 : 0;
        // The swaps live until the lambda returns, so each run puts the entries back before the
        // next one starts.
        GLEntrySwap<PFNGLUNIFORM1IPROC> uniform1i(glUniform1i, &exec2DUniform1i);
        GLEntrySwap<PFNGLUNIFORM2FPROC> uniform2f(glUniform2f, &exec2DUniform2f);
        GLEntrySwap<PFNGLUNIFORM4FPROC> uniform4f(glUniform4f, &exec2DUniform4f);
        GLEntrySwap<PFNGLPROGRAMUNIFORM1IPROC> programUniform1i(glProgramUniform1i, &exec2DProgramUniform1i);
        g_realUniform1i = uniform1i.real();
        g_realUniform2f = uniform2f.real();
        g_realUniform4f = uniform4f.real();
        g_realProgramUniform1i = programUniform1i.real();
        g_uniformSets.clear();
        Run result;
        for (IDeviceCommandBuffer2D* frame : frames) {
            execInFrame(frame, [&] {
                // Every third pixel in both directions: 34 by 34, or 1156 samples a frame and 5780
                // a run.
                for (int y = 0; y < kSize; y += 3) {
                    for (int x = 0; x < kSize; x += 3) {
                        result.m_pixels.push_back(pixel(x, y));
                    }
                }
            });
        }
        // Copied out, because the next run empties the global list.
        result.m_sets = g_uniformSets;
        return result;
    };
    // The material draws' programs are built (and their units set) on first use.
    for (IDeviceCommandBuffer2D* frame : frames) {
        // Uniforms set while a program is being built would otherwise appear in the first run
        // alone and make the two lists differ.
        execInFrame(frame);
    }
    const Run asked = run(false);
    const Run kept = run(true);
    m_device->m_programLocations.m_keeping = 1;
    // Two empty lists would be equal as well, so the comparison needs at least one recorded call.
    EXPECT_FALSE(asked.m_sets.empty());
    EXPECT_EQ(asked.m_sets, kept.m_sets);
    EXPECT_EQ(asked.m_pixels, kept.m_pixels);
    // Red and green must both appear; otherwise two black pictures would count as a match.
    EXPECT_NE(std::count(asked.m_pixels.begin(), asked.m_pixels.end(), 0xFF0000u), 0);
    EXPECT_NE(std::count(asked.m_pixels.begin(), asked.m_pixels.end(), 0x00FF00u), 0);
}

// Draws a rectangle and a line with a scale of their own inside an environment that moves
// everything, since the two take different paths through the device.
TEST_F(OpenGLExec2D, TheCommandsTransformAppliesBeforeTheEnvironmentOnBothPaths)
{
    // A scale by 2, then the environment's move by (10, 0): (0, 0, 10, 10)
    // lands on (10, 0, 20, 20); the other order would put it at x 20.
    IDrawingAttribute* red = colorAttribute(ColorRGBA<float>(1, 0, 0, 1));
    Draw2DEnvironment environment;
    environment.m_worldViewMatrix.translate(Vector2<float>(10, 0));
    Matrix3x3<float> scale;
    scale.scale(Vector2<float>(2, 2));
    IDeviceCommandBuffer2D* buffer = keep(m_device->beginCommandBuffer2D(nullptr, environment));
    ASSERT_NE(nullptr, buffer);
    // The material path, and the colour path of a line (below, at y 60.5).
    m_device->cmdDraw2DRect(buffer, Rect<float>(), Rect<float>(0, 0, 10, 10), &scale, nullptr, red, nullptr);
    // Scaled and then moved, the line runs from x 10 to 30 at y 60.5, the middle of pixel row 60.
    m_device->cmdDraw2DLine(buffer, Rect<float>(), Vector2<float>(0, 30.25f), Vector2<float>(10, 30.25f), 0, 1,
                            &scale, nullptr, red);
    m_device->endCommandBuffer2D(buffer);
    execInFrame(buffer, [&] {
        for (int y : {0, 19}) {
            // Pixels 9 and 30 lie just outside the rectangle's sides, 10 and 29 just inside. In
            // the other order it would cover 20 to 40 and pixel 10 would be black.
            EXPECT_EQ(0u, pixel(9, y)) << y;
            EXPECT_EQ(0xFF0000u, pixel(10, y)) << y;
            EXPECT_EQ(0xFF0000u, pixel(29, y)) << y;
            EXPECT_EQ(0u, pixel(30, y)) << y;
        }
        // The first row below the rectangle, whose height of 10 becomes 20.
        EXPECT_EQ(0u, pixel(10, 20));
        EXPECT_EQ(0xFF0000u, pixel(12, 60));
        EXPECT_EQ(0xFF0000u, pixel(27, 60));
        // The other order would put the line at 20 to 40, lighting this pixel and leaving the one
        // at 12 black. The lit points are taken a little inside the ends.
        EXPECT_EQ(0u, pixel(35, 60));
        EXPECT_EQ(0u, pixel(5, 60));
    });
}

// Tries the refusals outside a frame, then those inside one together with an empty buffer, and at
// last a real draw to show that programs are built only when needed.
TEST_F(OpenGLExec2D, RefusalsAndAnEmptyBufferTouchNoGLAndBuildNoPrograms)
{
    IDeviceCommandBuffer2D* empty = record([](IDeviceCommandBuffer2D*) {});
    IDeviceCommandBuffer2D* foreign = keep(vek_createObject<IDeviceCommandBuffer2D>());
    char foreignText[32];
    // The address is printed with the same format the message is expected to use, so it matches
    // however the platform writes %p. The expected text puts its own 0x before it.
    std::snprintf(foreignText, sizeof(foreignText), "%p", static_cast<void*>(foreign));
    const std::vector<std::pair<std::function<void()>, std::string>> refusals = {
        {[&] { m_other->execCommandBuffer2D(empty); }, "This graphics device has not been initialized yet"},
        {[&] { m_device->execCommandBuffer2D(empty); },
         "Unable to draw if the frame rendering hasn't been started before"},
    };
    // These two run without beginFrameRendering: the first stops at the device that was never
    // initialized, the second at the missing frame.
    for (const auto& refusal : refusals) {
        LogCapture capture;
        refusal.first();
        EXPECT_EQ(std::vector<std::string>{refusal.second}, loggedMessages());
    }
    const std::vector<std::pair<IDeviceCommandBuffer2D*, std::string>> inFrame = {
        {nullptr, "The argument commandBuffer is NULL"},
        {foreign, std::string("The argument commandBuffer:0x") + foreignText + " is not an OpenGL command buffer 2D"},
        {empty, ""},
    };
    for (const auto& c : inFrame) {
        // It also covers the start and end of the frame, so those must not make buffers or vertex
        // arrays either. The counts are not reset between rows because they have to stay at 0.
        Watch watch;
        LogCapture capture;
        execInFrame(c.first);
        EXPECT_EQ(c.second.empty() ? std::vector<std::string>() : std::vector<std::string>{c.second},
                  loggedMessages());
        EXPECT_TRUE(g_calls.m_madeArrays.empty());
        // m_gens counts failed calls too, so this says more than an empty list of names would.
        EXPECT_EQ(0u, g_calls.m_gens);
    }
    EXPECT_EQ(0u, m_device->m_colorProgram2D);
    EXPECT_EQ(0u, m_device->m_textureProgram2D);

    // Without text only the colour program is built.
    IDrawingAttribute* red = colorAttribute(ColorRGBA<float>(1, 0, 0, 1));
    execInFrame(record([&](IDeviceCommandBuffer2D* p_buffer) {
        // A line needs the colour program but no text, so the texture program stays at 0 below.
        m_device->cmdDraw2DLine(p_buffer, Rect<float>(), Vector2<float>(0, 5), Vector2<float>(50, 5), 0, 1, nullptr,
                                nullptr, red);
    }));
    EXPECT_NE(0u, m_device->m_colorProgram2D);
    EXPECT_EQ(0u, m_device->m_textureProgram2D);
}

// Each case replays a list of steps and checks four points, both for the stencil value left behind
// and for whether the final fill reached them.
TEST_F(OpenGLExec2D, ClipsCountStencilLevelsAndARestoreBelowTheFirstIsIgnored)
{
    IDrawingAttribute* green = colorAttribute(ColorRGBA<float>(0, 1, 0, 1));
    // a covers 10 to 50 and b covers 30 to 70 on both axes, so they share 30 to 50.
    const Rect<float> a(10, 10, 40, 40);
    const Rect<float> b(30, 30, 40, 40);
    enum Step { SetA, SetB, RestoreA, RestoreB, Fill };
    struct Case {
        const char* m_name;
        std::vector<Step> m_steps;
        // Stencil values at a point of a only, of a and b, of b only, outside.
        std::vector<int> m_levels;
        // Whether the fill shows at those points.
        std::vector<bool> m_filled;
    };
    // In the nested case a raises (15, 15) and (40, 40) to 1, and b raises only what is already at
    // 1, so (40, 40) becomes 2 and (60, 60) stays 0. The fill then shows only where the level
    // equals the two open clips.
    const std::vector<Case> cases = {
        {"one clip", {SetA, Fill}, {1, 1, 0, 0}, {true, true, false, false}},
        {"nested", {SetA, SetB, Fill}, {1, 2, 0, 0}, {false, true, false, false}},
        {"nested, the inner restored", {SetA, SetB, RestoreB, Fill}, {1, 1, 0, 0}, {true, true, false, false}},
        {"both restored, then one too many", {SetA, SetB, RestoreB, RestoreA, RestoreA, Fill},
         {0, 0, 0, 0}, {true, true, true, true}},
        {"a restore first", {RestoreA, Fill}, {0, 0, 0, 0}, {true, true, true, true}},
    };
    // In the order of m_levels: in a only, in both, in b only, in neither.
    const int points[4][2] = {{15, 15}, {40, 40}, {60, 60}, {90, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        IDeviceCommandBuffer2D* buffer = record([&](IDeviceCommandBuffer2D* p_buffer) {
            for (Step step : c.m_steps) {
                // Fill gets a here as well but does not use it.
                const Rect<float>& rect = step == SetB || step == RestoreB ? b : a;
                if (step == SetA || step == SetB) {
                    m_device->cmdDraw2DSetClipRect(p_buffer, rect, Matrix3x3<float>());
                } else if (step == RestoreA || step == RestoreB) {
                    m_device->cmdDraw2DRestoreClipRect(p_buffer, rect, Matrix3x3<float>());
                } else {
                    m_device->cmdDraw2DRect(p_buffer, Rect<float>(), Rect<float>(0, 0, kSize, kSize), nullptr,
                                            nullptr, green, nullptr);
                }
            }
        });
        // Some cases end with a clip still open. The next case expects its own levels, so what one
        // frame leaves in the stencil buffer must not reach the following one.
        execInFrame(buffer, [&] {
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(c.m_levels[size_t(i)], stencil(points[i][0], points[i][1])) << i;
                EXPECT_EQ(c.m_filled[size_t(i)] ? 0x00FF00u : 0u, pixel(points[i][0], points[i][1])) << i;
            }
        });
    }
}

// Compares the vertices of the fill and stroke draws with boxes worked out from the path's bounds,
// instead of looking at pixels.
TEST_F(OpenGLExec2D, PathStrokesDrawOverTheBoxGrownByTheirRadiusTenfoldForMiterJoins)
{
    Path2D<float> path;
    path.pushBackSVGPath(String("M20 20 L80 20 L80 70 Z"));
    IDevicePathBuffer* pathBuffer = keep(m_device->createDevicePathBufferFromShape2D(&path, Rect<float>(0, 0, 100, 100)));
    ASSERT_NE(nullptr, pathBuffer) << logText();
    // The bounds come from the device's buffer, the data the draws use, rather than being worked
    // out from the path again.
    const Rect<float> bounds = dynamic_cast<OpenGLPathBuffer*>(pathBuffer)->m_gpuPathData.bounds;
    struct Case {
        float m_thickness;
        LineJoinEnum m_join;
        float m_grow;
    };
    // The growth is the radius, ten times that for miter joins, plus 1. Thickness 4 has radius 2,
    // giving 3 for round and 21 for miter joins; thickness 0.25 is raised to a radius of 0.5,
    // giving 1.5.
    const Case cases[] = {
        {4.0f, VEK_LINE_JOIN_ROUND, 3.0f},
        {4.0f, VEK_LINE_JOIN_MITER, 21.0f},
        // Thinner than a pixel: a radius of half a pixel.
        {0.25f, VEK_LINE_JOIN_ROUND, 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.m_thickness << " " << int(c.m_join));
        IDrawingAttribute* fill = colorAttribute(ColorRGBA<float>(0, 0, 1, 1));
        IDrawingAttribute* stroke = colorAttribute(ColorRGBA<float>(1, 1, 1, 1));
        stroke->setThickness(c.m_thickness);
        stroke->setLineJoin(c.m_join);
        IDeviceCommandBuffer2D* buffer = record([&](IDeviceCommandBuffer2D* p_buffer) {
            m_device->cmdDraw2DPathBuffer(p_buffer, pathBuffer, nullptr, nullptr, fill, stroke);
        });
        {
            Watch watch;
            execInFrame(buffer);
        }
        // Two draws of six vertices of seven floats (position, corner, path
        // position) read from the stream: the fill over the bounds, the
        // stroke over the grown box.
        ASSERT_EQ(2u, g_calls.m_materialVertices.size());
        // The box grows on both sides, so its size gains twice the growth: an x of 20 and a width
        // of 60 with a growth of 3 become 17 and 66.
        const Rect<float> grown(bounds.x - c.m_grow, bounds.y - c.m_grow, bounds.width + 2 * c.m_grow,
                                bounds.height + 2 * c.m_grow);
        const Rect<float>* boxes[2] = {&bounds, &grown};
        for (int draw = 0; draw < 2; ++draw) {
            const std::vector<float>& v = g_calls.m_materialVertices[size_t(draw)];
            ASSERT_EQ(42u, v.size());
            const Rect<float>& box = *boxes[draw];
            // The first vertex is the box's top left, the fourth its bottom right.
            EXPECT_FLOAT_EQ(box.x, v[0]) << draw;
            EXPECT_FLOAT_EQ(box.y, v[1]) << draw;
            // Each vertex takes seven floats, so the fourth begins at index 21.
            EXPECT_FLOAT_EQ(box.x + box.width, v[21]) << draw;
            EXPECT_FLOAT_EQ(box.y + box.height, v[22]) << draw;
            // Without a transform the position on screen and the path position, floats 5 and 6,
            // are the same.
            EXPECT_FLOAT_EQ(v[0], v[5]) << draw;
            EXPECT_FLOAT_EQ(v[1], v[6]) << draw;
        }
        // The draws of the next case have to be entries 0 and 1 again.
        g_calls = Exec2DCalls();
    }
}

// Makes buffer creation or mapping fail at a chosen point and checks the messages, what is still
// drawn, the state left behind and that every buffer made is deleted.
TEST_F(OpenGLExec2D, FailedBlocksSkipTheBufferOrDrawTheMaterialsFlatColour)
{
    IDrawingAttribute* red = colorAttribute(ColorRGBA<float>(1, 0, 0, 1));
    // Recorded into the buffer and replaced on the device after recording. A black pixel at (70,
    // 70) therefore comes from the buffer's own scissor, since the rectangle covers the whole
    // window.
    m_device->setScissor(Rect<int>(0, 0, 60, 60));
    IDeviceCommandBuffer2D* buffer = record([&](IDeviceCommandBuffer2D* p_buffer) {
        m_device->cmdDraw2DRect(p_buffer, Rect<float>(), Rect<float>(0, 0, kSize, kSize), nullptr, nullptr, red,
                                nullptr);
    });
    m_device->setScissor(Rect<int>(0, 0, kSize, kSize));
    struct Case {
        const char* m_name;
        // The colour vertex buffer is the first, the environment block the
        // second, the material stream the fourth.
        size_t m_failingGen;
        // Here the buffers are created normally, and the failure comes only when the stream is
        // mapped for writing.
        bool m_failingMaps;
        std::vector<std::string> m_messages;
        uint32_t m_shown;
    };
    // With 2, the first buffer exists and the environment block fails, so nothing is drawn and the
    // pixel stays black. With 4, both blocks exist and only the stream is missing, so the
    // rectangle still appears in its flat red.
    const std::vector<Case> cases = {
        {"no environment block", 2, false,
         {"glGenBuffers returned 0. Unable to create OpenGL buffer",
          "Unable to create OpenGL 2D generated-shader uniform buffers. Skipping command buffer execution"},
         0u},
        {"no material stream", 4, false,
         {"glGenBuffers returned 0. Unable to create OpenGL buffer",
          "Unable to create the OpenGL 2D material stream. Material draws show their flat colour"},
         0xFF0000u},
        {"the stream cannot be written", 0, true, {"Unable to stream an OpenGL 2D material draw"}, 0xFF0000u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        LogCapture capture;
        {
            Watch watch;
            // Set after the recording, so that only the buffers made while the frame runs are
            // counted and fail.
            g_calls.m_failingGen = c.m_failingGen;
            g_calls.m_failingMaps = c.m_failingMaps;
            execInFrame(buffer, [&] {
                EXPECT_EQ(c.m_shown, pixel(30, 30));
                // The buffer's scissor still cut the flat colour.
                EXPECT_EQ(0u, pixel(70, 70));
                // State must be put back on the failing paths as well, including the one that
                // skips the whole buffer.
                EXPECT_TRUE(m_device->m_scissor == Rect<int>(0, 0, kSize, kSize));
                EXPECT_EQ(GL_FALSE, glIsEnabled(GL_STENCIL_TEST));
                EXPECT_EQ(0, integer(GL_CURRENT_PROGRAM));
            });
        }
        // The Watch has ended but the capture is still open, so messages from the end of the frame
        // are included.
        EXPECT_EQ(c.m_messages, loggedMessages());
        std::vector<GLuint> made = g_calls.m_madeBuffers;
        std::vector<GLuint> deleted = g_calls.m_deletedBuffers;
        // Names that failed are 0, and GL ignores a 0 passed for deletion. They are never in the
        // list of made buffers, so they are removed before the comparison.
        deleted.erase(std::remove(deleted.begin(), deleted.end(), 0u), deleted.end());
        std::sort(made.begin(), made.end());
        std::sort(deleted.begin(), deleted.end());
        EXPECT_EQ(made, deleted);
        // Clears the failure switches as well as the records, so the next case starts from zero.
        g_calls = Exec2DCalls();
    }
}

}  // namespace test_opengl_exec_2d
