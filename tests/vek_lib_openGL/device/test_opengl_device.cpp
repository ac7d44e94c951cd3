// The OpenGL device on llvmpipe: identity and capabilities, its choice by
// the device selection, the start on an X11 window (the framebuffer the
// context got, a second start, refusals), the frame states, the
// viewport and scissor in GL's bottom-left coordinates, and the frames
// refused on a connection marked lost.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_common/guids/vek_class_guids_lib_opengl.h"
#include "vek_common/rendering/vek_graphics_functions.h"
#include "vek_common/rendering/vek_i_device_drawables.h"
#include "vek_common/rendering/vek_i_glsl_generator.h"
#include "vek_common/system/vek_lost_display_connection.h"
#include "vek_lib_openGL/device/vek_test_opengl_device.h"

namespace test_opengl_device {

using namespace vek;
using vek_test::LogCapture;

// Leaves the device made but not started, so that a test can look at it before any context exists
// or start it with its own settings.
class OpenGLDeviceIdentity : public vek_test::OpenGLDeviceTest {
protected:
    void SetUp() override
    {
        // Has to be set before the base SetUp, which reads it to decide whether to initialise the
        // device.
        m_initializeInSetUp = false;
        vek_test::OpenGLDeviceTest::SetUp();
    }
};

TEST_F(OpenGLDeviceIdentity, NamesKindCapabilitiesAndGeneratorSettings)
{
    // The first and last of the 16 bytes, enough to tell a wrong or shifted GUID.
    EXPECT_EQ(0xb0, m_device->getClassGUID().m_bytes[0]);
    EXPECT_EQ(0xf1, m_device->getClassGUID().m_bytes[15]);
    EXPECT_EQ(std::string("OpenGL Graphics Device"), m_device->getLongName().getData());
    EXPECT_EQ(std::string("OpenGL"), m_device->getName().getData());
    EXPECT_EQ(std::string("OpenGL GPU graphics device"), m_device->getDescription().getData());
    EXPECT_EQ(VEK_GRAPHICS_DEVICE_OPENGL, m_device->getGraphicsDeviceType());
    EXPECT_EQ(1u, m_device->getTileWidth());
    EXPECT_EQ(1u, m_device->getTileHeight());
    GraphicsDeviceCapabilityMap capabilities;
    m_device->getCapabilities(capabilities);
    // The value for capability id n stands at index n - 1, so ids 5 and 8 are the two expected to
    // be 0.
    const unsigned int expected[10] = {1, 1, 1, 1, 0, 1, 1, 0, 1, 1};
    // Guards the table access below: with more entries than 10 the loop would read past the end of
    // expected.
    ASSERT_EQ(10u, capabilities.getSize());
    unsigned int id = 1;
    // The id is counted alongside the iterator, so the map must hold ids 1 to 10 without a gap and
    // give them in ascending order.
    for (auto it = capabilities.begin(); it != capabilities.end(); ++it, ++id) {
        EXPECT_EQ(id, it->m_first);
        EXPECT_EQ(expected[id - 1], it->m_second) << "capability " << id;
    }
    IGLSLGenerator* generator = m_device->m_glslGenerator;
    ASSERT_NE(nullptr, generator);
    EXPECT_EQ(3u, generator->getUniformBindingsCount());
    EXPECT_EQ(3u, generator->getStorageBindingsCount());
    EXPECT_EQ(0u, generator->getShaderTarget());
    EXPECT_EQ(1u, generator->getImageTextureMasksCount());
    EXPECT_EQ(1u, generator->getLightVolumeTexturesCount());
    EXPECT_EQ(8u, generator->getImageTexturesCount());
    // Nothing is drawn or captured before a context exists.
    EXPECT_EQ(0, m_device->prepareForRendering());
    EXPECT_EQ(nullptr, m_device->captureFramebufferToImage(nullptr));
    EXPECT_EQ(nullptr, m_device->createOffscreenDrawable(64, 32, VEK_PIXEL_FORMAT_RGBA_32));
}

TEST_F(OpenGLDeviceIdentity, TheSelectionGivesTheDeviceForItsKind)
{
    const GraphicsDeviceTypeEnum openGL[] = {VEK_GRAPHICS_DEVICE_OPENGL};
    // The list offers a single kind, so a device of another kind cannot be a valid answer.
    IGraphicsDevice* chosen = vek_graphics_createGPUGraphicsDevice(1, openGL, 1, 0, 0, nullptr, 0, nullptr);
    ASSERT_NE(nullptr, chosen) << logText();
    EXPECT_TRUE(chosen->findClassGUID(VEK_OPENGL_DEVICE_CLASS_GUID));
    // The GUID above is what the object says of itself; the cast checks its real C++ type.
    EXPECT_NE(nullptr, dynamic_cast<OpenGLDevice*>(chosen));
    // The test owns the device the selection returned and ends it here; the fixture's own device
    // is a separate one.
    chosen->release();
}

// Follows one device through a refused start, a good one and a refused second start, to show that
// neither refusal spoils it.
TEST_F(OpenGLDeviceIdentity, StartsOnceOnAnX11WindowWithTheRequestedBuffers)
{
    LogCapture capture;
    // The refusal leaves the device unstarted and usable: the start further down succeeds on the
    // same object.
    EXPECT_EQ(0, m_device->initialize(nullptr, vek_test::openGLProgramSettings()));
    EXPECT_TRUE(capture.contains("Unable to initialize OpenGLDevice with NULL window"));
    GraphicsDeviceSettings settings = vek_test::openGLProgramSettings();
    // Replaces the program's 32/0 with 24/8, a request that can be met exactly, so the log must
    // speak of an optimal config and not of a fallback.
    settings.m_depthBits = 24;
    settings.m_stencilBits = 8;
    ASSERT_EQ(1, initializeDevice(settings));
    EXPECT_EQ(1, m_device->m_initialized);
    EXPECT_TRUE(vek_openGLIsLinked());
    EXPECT_NE(nullptr, m_device->m_glxContext);
    // On GLX the X window itself is the drawable, so its id is expected unchanged.
    EXPECT_EQ(static_cast<unsigned long>(m_x11->m_window->getOSWindow()), m_device->m_glxDrawable);
    GLint depth = 0;
    GLint stencil = 0;
    // Asks the context that initialize left current, so the numbers are those of the real
    // framebuffer and not those of the request.
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    glGetIntegerv(GL_STENCIL_BITS, &stencil);
    EXPECT_EQ(24, depth);
    EXPECT_EQ(8, stencil);
    // The text stops before the alpha bits, because they depend on what the driver offers.
    EXPECT_TRUE(capture.contains("Select optimal GLX framebuffer config:{depth:24, stencil:8, alpha:"));
    EXPECT_TRUE(capture.contains("Current OpenGL framebuffer depth-stencil bits:{depth:24, stencil:8}"));
    // The fallbacks exist and do not keep the device alive.
    EXPECT_NE(nullptr, m_device->m_fallbackTexture);
    EXPECT_NE(nullptr, m_device->m_fallbackPathContourBuffer);
    EXPECT_NE(nullptr, m_device->m_fallbackPathSegmentBuffer);
    EXPECT_EQ(0u, m_device->getReferenceCount());

    // The second start returns 0 and logs its reason, yet the running context is untouched: the
    // device can still prepare a frame.
    EXPECT_EQ(0, m_device->initialize(m_x11->m_window, settings));
    EXPECT_TRUE(capture.contains("OpenGLDevice has been already initialized"));
    EXPECT_EQ(1, m_device->prepareForRendering());
}

TEST_F(OpenGLDeviceIdentity, TheDebugOutputOfTheContextReportsErrors)
{
    // The canary of every test's error check: a GL error reaches the log.
    ASSERT_EQ(1, initializeDevice());
    // Shows that the start itself raised no GL error, so the one counted below can only come from
    // the next call.
    EXPECT_TRUE(vek_test::OpenGLDebugLog::instance().takeErrors().empty());
    // No GL capability has this value, so the call raises GL_INVALID_ENUM. The debug output is
    // synchronous, so the message is in the log when the call returns.
    glEnable(0x7FFF);
    // Taking the errors also empties the log; left there, this deliberate one would fail the test
    // in TearDown.
    const std::vector<std::string> errors = vek_test::OpenGLDebugLog::instance().takeErrors();
    ASSERT_EQ(1u, errors.size());
    // Reading the error also clears GL's own error flag.
    EXPECT_EQ(GLenum(GL_INVALID_ENUM), glGetError());
}

TEST_F(OpenGLDeviceIdentity, TheProgramsRequestGetsTheConfigTheChoiceNames)
{
    // 32 bits of depth exist nowhere: the choice falls back, among the
    // configs of the window's visual, and the context has what it names.
    LogCapture capture;
    ASSERT_EQ(1, initializeDevice());
    // Ends right before the depth number, so the rest of the line can be parsed from there.
    const std::string prefix = "Unable to select optimal GLX depth-stencil buffer:{depth:32, stencil:0}. Fallback to "
                               "GLX framebuffer config:{depth:";
    // Stays -1 if the line is never logged. GL reports no negative size, so the comparison at the
    // end then fails instead of passing by chance.
    int depth = -1;
    int stencil = -1;
    for (const vek_test::LoggedLine& line : vek_test::loggedLines()) {
        if (line.m_message.compare(0, prefix.size(), prefix) == 0) {
            EXPECT_EQ(4, line.m_level);
            // From a rest such as "24, stencil:0, alpha:0}" this reads 24 and 0.
            std::sscanf(line.m_message.c_str() + prefix.size(), "%d, stencil:%d", &depth, &stencil);
        }
    }
    EXPECT_FALSE(capture.contains("Unable to match the X11 window visual"));
    GLint glDepth = -1;
    GLint glStencil = -1;
    glGetIntegerv(GL_DEPTH_BITS, &glDepth);
    glGetIntegerv(GL_STENCIL_BITS, &glStencil);
    EXPECT_EQ(depth, glDepth);
    EXPECT_EQ(stencil, glStencil);
}

// Adds a window drawable that is already current for rendering, on a window of 800 x 600 whose
// height gives easy numbers for the flipped coordinates.
class OpenGLDeviceFrames : public vek_test::OpenGLDeviceTest {
protected:
    void SetUp() override
    {
        // The size must be set before the base SetUp, which opens the window with it.
        m_windowWidth = 800;
        m_windowHeight = 600;
        vek_test::OpenGLDeviceTest::SetUp();
        // A skip or a failed assertion in the base SetUp only returns from that function, so
        // without this check the code below would use a device that may be null.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        m_drawable = m_device->createWindowDrawable(m_x11->m_window);
        ASSERT_NE(nullptr, m_drawable);
        ASSERT_EQ(1, m_device->setDrawableForRendering(m_drawable)) << logText();
    }
    void TearDown() override
    {
        // Null when SetUp stopped early. The drawable goes first, while the device and the window
        // it was made from still exist; the base TearDown ends both.
        if (m_drawable != nullptr) {
            m_drawable->release();
        }
        vek_test::OpenGLDeviceTest::TearDown();
    }

    IDeviceDrawable* m_drawable = nullptr;
};

// The device takes rectangles from the top left and GL counts from the bottom, so y becomes the
// render height minus y minus the rectangle's height.
TEST_F(OpenGLDeviceFrames, ViewportAndScissorReachGLFromTheBottomLeft)
{
    EXPECT_EQ(800, m_device->m_renderWidth);
    EXPECT_EQ(600, m_device->m_renderHeight);
    m_device->setViewport(Rect<int>(0, 0, 800, 600));
    m_device->setScissor(Rect<int>(10, 20, 100, 50));
    GLint viewport[4] = {};
    GLint scissor[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_SCISSOR_BOX, scissor);
    EXPECT_EQ((std::vector<GLint>{0, 0, 800, 600}), std::vector<GLint>(viewport, viewport + 4));
    // 600 - 20 - 50 = 530; x and the size stay as they were.
    EXPECT_EQ((std::vector<GLint>{10, 530, 100, 50}), std::vector<GLint>(scissor, scissor + 4));
    EXPECT_EQ(GL_TRUE, glIsEnabled(GL_SCISSOR_TEST));
    // A scissor without width turns the scissor test off; it does not clip everything away.
    m_device->setScissor(Rect<int>(10, 20, 0, 50));
    EXPECT_EQ(GL_FALSE, glIsEnabled(GL_SCISSOR_TEST));
    // 600 - 2 - 4 = 594.
    EXPECT_TRUE(m_device->convertRectToGL(Rect<int>(1, 2, 3, 4)) == Rect<int>(1, 594, 3, 4));
}

// Plays one sequence of operations on one device. Each step depends on the state the steps before
// it left, so the order of the table matters.
TEST_F(OpenGLDeviceFrames, TheFrameStatesAcceptTheirOwnOperationsOnly)
{
    struct Step {
        const char* m_operation;
        bool m_accepted;
        const char* m_message;  // when refused
    };
    const ColorRGBA<float> black(0, 0, 0, 1);
    // The end and the clear before any begin are refused, and so is a begin inside a frame. The
    // last rows show that a new frame can start after either kind of end.
    const std::vector<Step> steps = {
        {"end", false, "The rendering didn't started at all, unable to end"},
        {"clearColor", false, "Unable to draw if the rendering is not started before"},
        {"begin", true, nullptr},
        {"begin", false, "This function cannot be called if the rendering already started"},
        {"clearColor", true, nullptr},
        {"clearDepth", true, nullptr},
        {"end", true, nullptr},
        {"begin", true, nullptr},
        {"endWithoutPresent", true, nullptr},
        {"begin", true, nullptr},
        {"end", true, nullptr},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.m_operation);
        // A capture for each step, so that an earlier refusal is not taken for this step's
        // message.
        LogCapture capture;
        const std::string operation = step.m_operation;
        // endFrameRendering is judged by its effect: it was accepted if a frame was running before
        // and none is after. Without this value the refused first end would look accepted, since
        // no frame runs afterwards either.
        const bool startedBefore = m_device->m_renderingStarted != 0;
        bool accepted = true;
        if (operation == "begin") {
            accepted = m_device->beginFrameRendering(black, 1.0f) != 0;
        } else if (operation == "end" || operation == "endWithoutPresent") {
            m_device->endFrameRendering(operation == "end");
            accepted = startedBefore && m_device->m_renderingStarted == 0;
        } else if (operation == "clearColor") {
            m_device->clearColor(black);
            // The clears are judged by the log: a refused one leaves a message, an accepted one
            // leaves it empty.
            accepted = vek_test::loggedLines().empty();
        } else {
            m_device->clearDepth(1.0f);
            accepted = vek_test::loggedLines().empty();
        }
        EXPECT_EQ(step.m_accepted, accepted);
        if (step.m_message != nullptr) {
            EXPECT_TRUE(capture.contains(step.m_message));
        }
    }
    // Before any drawable, the viewport is only stored; the frame applies it.
    m_device->setViewport(Rect<int>(0, 0, 400, 300));
    ASSERT_EQ(1, m_device->beginFrameRendering(black, 1.0f));
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // The 300 high viewport at the top of a 600 high window starts at 600 - 0 - 300 = 300 in GL.
    EXPECT_EQ((std::vector<GLint>{0, 300, 400, 300}), std::vector<GLint>(viewport, viewport + 4));
    m_device->endFrameRendering(0);
}

// Reads the back buffer: a private server's window is not covered.
class OpenGLDeviceLostFrames : public OpenGLDeviceFrames {
protected:
    void SetUp() override
    {
        // Must be set before the base SetUp runs, where the display is picked.
        m_privateXServer = true;
        OpenGLDeviceFrames::SetUp();
    }

    std::vector<GLubyte> backBufferPixel()
    {
        std::vector<GLubyte> pixel(4, 0);
        glReadBuffer(GL_BACK);
        // One pixel from the middle of the 800 x 600 window; four bytes, which is exactly the size
        // of the vector.
        glReadPixels(400, 300, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel.data());
        return pixel;
    }
};

// A program that does not ask whether its display's connection was lost
// goes on asking for frames: once the connection is marked lost, a frame
// begun before ends without its swap, none is prepared or begun, no clear
// reaches GL, and the loss is logged once.
TEST_F(OpenGLDeviceLostFrames, NoFrameReachesGLOnAConnectionMarkedLost)
{
    const void* connection = reinterpret_cast<const void*>(m_x11->m_window->getOSDisplay());
    const ColorRGBA<float> black(0, 0, 0, 1);
    // Differs from the black of the first frame, so a clear that reached GL in spite of the mark
    // would show in the pixel.
    const ColorRGBA<float> red(1, 0, 0, 1);
    const std::string message = "The connection to the window's display is lost";
    // This frame begins before the mark and clears to black, which gives the pixel check below a
    // known starting value.
    ASSERT_EQ(1, m_device->beginFrameRendering(black, 1.0f));
    {
        LogCapture capture;
        // Only the mark is set; the X server goes on running. That is why GL can still be read
        // afterwards and the frames can come back.
        vek_markDisplayConnectionLost(connection);
        // Asks for a present, but on a marked connection the call only closes the frame.
        m_device->endFrameRendering(1);
        EXPECT_EQ(0, m_device->m_renderingStarted);
        // Several rounds, so that a message logged for each refused call would be counted more
        // than once.
        for (int frame = 0; frame < 3; ++frame) {
            EXPECT_EQ(0, m_device->prepareForRendering());
            EXPECT_EQ(0, m_device->beginFrameRendering(red, 1.0f));
        }
        EXPECT_EQ(0, m_device->m_renderingStarted);
        size_t logged = 0;
        for (const vek_test::LoggedLine& line : vek_test::loggedLines()) {
            logged += line.m_message == message ? 1 : 0;
        }
        EXPECT_EQ(1u, logged);
        // The mark is kept outside the device, so it has to be taken away by hand before the
        // frames below can work.
        vek_forgetDisplayConnectionLoss(connection);
    }
    // Still the black of the first frame: none of the three red clears arrived.
    EXPECT_EQ((std::vector<GLubyte>{0, 0, 0, 255}), backBufferPixel());
    // Without the mark the frames come back, and their clear is seen.
    EXPECT_EQ(1, m_device->prepareForRendering());
    ASSERT_EQ(1, m_device->beginFrameRendering(red, 1.0f));
    // Ends without a present, because the contents of the back buffer are undefined after a swap
    // and the pixel is read next.
    m_device->endFrameRendering(0);
    EXPECT_EQ((std::vector<GLubyte>{255, 0, 0, 255}), backBufferPixel());
}

}  // namespace test_opengl_device
