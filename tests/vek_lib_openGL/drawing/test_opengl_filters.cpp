// The screen filters and the linear scene target on the OpenGL device beyond
// their pixels: the GL state each filter and the presentation pass leave,
// the refusals of the filters, and the RGBA8 fallback of the linear target.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/rendering/vek_i_device_image_textures.h"
#include "vek_graphics/context/vek_test_device_pixels_2d.h"
#include "vek_lib_openGL/commands/vek_opengl_command_buffer_3d.h"
#include "vek_lib_openGL/drawing/vek_test_opengl_pixels_kit.h"

namespace test_opengl_filters {

using namespace vek;
using vek_test::LogCapture;

// glCheckFramebufferStatus answering "unsupported" for its first
// s_refusals calls.
struct FiltersFramebufferStatus {
    // Takes the place of the GL entry, so it must have its exact signature. The real check runs
    // first even when its answer is then replaced, so s_real has to be set before the first call.
    static GLenum APIENTRY check(GLenum p_target)
    {
        const GLenum real = s_real(p_target);
        if (s_refusals > 0) {
            // A count rather than a flag: with 1 the first check fails and the second gets the
            // real answer, with 2 both fail.
            --s_refusals;
            return GL_FRAMEBUFFER_UNSUPPORTED;
        }
        return real;
    }
    // Static because a GL entry is a plain function pointer with no object behind it. The count
    // therefore outlives a test.
    static int s_refusals;
    static PFNGLCHECKFRAMEBUFFERSTATUSPROC s_real;
};
int FiltersFramebufferStatus::s_refusals = 0;
PFNGLCHECKFRAMEBUFFERSTATUSPROC FiltersFramebufferStatus::s_real = nullptr;

class OpenGLFilters : public vek_test::DevicePixelsTest {
protected:
    void SetUp() override
    {
        DevicePixelsTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone, so it has to
        // be asked for here before m_device is used.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        // The tests read and write members of OpenGLDevice itself. Another kind of device gives
        // null, and the fatal assertion then keeps the test body from running.
        m_openGL = dynamic_cast<OpenGLDevice*>(m_device);
        ASSERT_NE(nullptr, m_openGL);
    }

    ::testing::AssertionResult inFrame(const std::function<void()>& p_inFrame)
    {
        // When either step refuses, p_inFrame is not run and endFrameRendering is not called.
        if (!m_context->prepareForRendering() ||
            !m_context->beginFrameRendering(ColorRGBA<float>(0, 0, 0, 1), 1.0f)) {
            return ::testing::AssertionFailure() << "the frame was refused\n" << pixelsLogText();
        }
        // An ASSERT failing inside p_inFrame leaves just that lambda: the frame is still ended and
        // success returned, with the failure recorded by gtest.
        p_inFrame();
        m_context->endFrameRendering(1);
        return ::testing::AssertionSuccess();
    }

    // Blending, its functions, depth, stencil and scissor tests.
    static std::vector<GLint> state()
    {
        GLint source = 0;
        GLint destination = 0;
        glGetIntegerv(GL_BLEND_SRC_RGB, &source);
        glGetIntegerv(GL_BLEND_DST_RGB, &destination);
        // The order here is the order of the expected lists: {1, src, dst, 0, 0, 1} means blending
        // on with those functions, depth and stencil tests off, scissor test on.
        return {GLint(glIsEnabled(GL_BLEND)), source, destination, GLint(glIsEnabled(GL_DEPTH_TEST)),
                GLint(glIsEnabled(GL_STENCIL_TEST)), GLint(glIsEnabled(GL_SCISSOR_TEST))};
    }

    OpenGLDevice* m_openGL = nullptr;
};

TEST_P(OpenGLFilters, EachFilterLeavesItsGLState)
{
    const GLint src = GL_SRC_ALPHA;
    const GLint dst = GL_ONE_MINUS_SRC_ALPHA;
    IDeviceImageTexture2D* texture = nullptr;
    {
        // 4 x 4 texels of 4 bytes make the 64 bytes. The method needs this-> because the local
        // variable texture hides it.
        IImageTexture2D* image = this->texture(4, 4, std::vector<uint8_t>(64, 200));
        texture = keep(m_context->createDeviceImageTexture2D(image));
        ASSERT_NE(nullptr, texture) << pixelsLogText();
    }
    struct Case {
        const char* m_name;
        std::function<void()> m_filter;
        bool m_emptyScissor;
        std::vector<GLint> m_state;
    };
    // Both masks are to leave blending on and the blur to leave it off, with the blend functions
    // the same in all cases. The empty scissor differs from the plain blur just in its last value,
    // the scissor test being off.
    const Case cases[] = {
        {"colour mask", [&] { m_device->drawFilterColorMask(ColorRGBA<float>(1, 0, 0, 0.5f)); }, false,
         {1, src, dst, 0, 0, 1}},
        {"image mask", [&] { m_device->drawFilterImageMask(texture, 0.5f); }, false, {1, src, dst, 0, 0, 1}},
        {"blur", [&] { m_device->drawFilterGaussianBlur(2.0f); }, false, {0, src, dst, 0, 0, 1}},
        {"blur with an empty scissor", [&] { m_device->drawFilterGaussianBlur(2.0f); }, true, {0, src, dst, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        std::vector<GLint> after;
        ASSERT_TRUE(inFrame([&] {
            // Depth, stencil and blending are switched on first, so a 0 in the expected state
            // shows that the filter switched the capability off and did not merely find it so.
            glEnable(GL_DEPTH_TEST);
            glEnable(GL_STENCIL_TEST);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            m_device->setScissor(c.m_emptyScissor ? Rect<int>(0, 0, 0, 0) : Rect<int>(0, 0, 50, 50));
            c.m_filter();
            // Read before endFrameRendering, so that the values are those the filter left and not
            // those of the frame's end.
            after = state();
        }));
        EXPECT_EQ(c.m_state, after);
    }
}

TEST_P(OpenGLFilters, RefusalsDrawNothing)
{
    // An object of the interface's own class, not a texture made by the OpenGL device, which is
    // what the image mask has to refuse.
    IDeviceImageTexture2D* foreign = keep(vek_createObject<IDeviceImageTexture2D>());
    LogCapture capture;
    ASSERT_TRUE(inFrame([&] {
        m_device->drawFilterImageMask(foreign, 1.0f);
        // Nothing to do, silently.
        m_device->drawFilterColorMask(ColorRGBA<float>(1, 1, 1, 0));
        // The same foreign texture as above, but with opacity 0 no second message is expected: the
        // opacity must be tested before the texture.
        m_device->drawFilterImageMask(foreign, 0.0f);
        m_device->drawFilterGaussianBlur(0.0f);
        // No render size: the blur has no textures to work in.
        const uint32_t width = m_openGL->m_renderWidth;
        // Zeroed for one call and put back inside the frame, so that endFrameRendering works with
        // the true width.
        m_openGL->m_renderWidth = 0;
        m_device->drawFilterGaussianBlur(2.0f);
        m_openGL->m_renderWidth = width;
    }));
    std::vector<std::string> messages;
    for (const std::string& message : vek_test::loggedMessages()) {
        if (message.find("filter") != std::string::npos || message.find("blur") != std::string::npos) {
            messages.push_back(message);
        }
    }
    // Exactly two messages in call order: the foreign texture at opacity 1, then the blur without
    // a render size. A message from one of the three silent calls would make the list longer.
    EXPECT_EQ((std::vector<std::string>{"The filter image texture is not an OpenGL image texture",
                                        "Unable to initialize OpenGL Gaussian blur resources"}),
              messages);
}

TEST_P(OpenGLFilters, TheLinearTargetFallsBackToRGBA8AndIsKeptForItsSize)
{
    ASSERT_TRUE(inFrame([&] {
        vek_test::GLEntrySwap<PFNGLCHECKFRAMEBUFFERSTATUSPROC> swap(vek::glCheckFramebufferStatus,
                                                                    &FiltersFramebufferStatus::check);
        // Has to come before the first prepareLinearTarget, whose check calls through this
        // pointer.
        FiltersFramebufferStatus::s_real = swap.real();
        // Half floats refused: RGBA8.
        FiltersFramebufferStatus::s_refusals = 1;
        EXPECT_TRUE(m_openGL->prepareLinearTarget(64, 48));
        GLint format = 0;
        glBindTexture(GL_TEXTURE_2D, m_openGL->m_linearColorTexture);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
        EXPECT_EQ(GL_RGBA8, format);
        // Neither: no target, and the next call tries again.
        FiltersFramebufferStatus::s_refusals = 2;
        // A new size, so the 64 x 48 target cannot be reused. The two refusals use up both
        // formats.
        EXPECT_FALSE(m_openGL->prepareLinearTarget(32, 16));
        // A width of 0 keeps the failed size from being taken for a finished target when the same
        // size is asked for next.
        EXPECT_EQ(0u, m_openGL->m_linearWidth);
        // The count is back at 0, so the half float format now passes its first check.
        EXPECT_TRUE(m_openGL->prepareLinearTarget(32, 16));
        glBindTexture(GL_TEXTURE_2D, m_openGL->m_linearColorTexture);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
        EXPECT_EQ(GL_RGBA16F, format);
        glBindTexture(GL_TEXTURE_2D, 0);
        // The same size again keeps the target without a check.
        FiltersFramebufferStatus::s_refusals = 2;
        EXPECT_TRUE(m_openGL->prepareLinearTarget(32, 16));
        // Still 2: had the target been checked again, the count would have dropped.
        EXPECT_EQ(2, FiltersFramebufferStatus::s_refusals);
        FiltersFramebufferStatus::s_refusals = 0;
    }));
}

TEST_P(OpenGLFilters, ThePresentationPassRestoresTheCapabilities)
{
    Draw3DEnvironment environment;
    environment.m_linearTargetRendering = 1;
    // The same 40 x 30 as the linear target prepared in the frames below.
    m_device->setViewport(Rect<int>(0, 0, 40, 30));
    IDeviceCommandBuffer3D* made = keep(m_device->beginCommandBuffer3D(nullptr, environment));
    ASSERT_NE(nullptr, made);
    OpenGLCommandBuffer3D* buffer = const_cast<OpenGLCommandBuffer3D*>(vek_classObjectOf<OpenGLCommandBuffer3D>(made));
    const GLenum capabilities[5] = {GL_DEPTH_TEST, GL_BLEND, GL_STENCIL_TEST, GL_CULL_FACE, GL_FRAMEBUFFER_SRGB};
    // Both starting states are needed: a pass that left everything enabled would pass the first
    // round, one that left everything disabled the second.
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        std::vector<GLint> after;
        ASSERT_TRUE(inFrame([&] {
            ASSERT_TRUE(m_openGL->prepareLinearTarget(40, 30));
            for (GLenum capability : capabilities) {
                enabled ? glEnable(capability) : glDisable(capability);
            }
            m_openGL->presentLinearTarget(buffer);
            for (GLenum capability : capabilities) {
                after.push_back(GLint(glIsEnabled(capability)));
            }
            // The first round leaves these two enabled, and they would otherwise still be on for
            // the end of the frame and for the next one.
            glDisable(GL_FRAMEBUFFER_SRGB);
            glDisable(GL_CULL_FACE);
        }));
        // Five equal values, one for each capability. If the target could not be prepared, the
        // list is empty and this fails too.
        EXPECT_EQ(std::vector<GLint>(5, enabled ? 1 : 0), after);
    }
}

INSTANTIATE_TEST_SUITE_P(OpenGL, OpenGLFilters, ::testing::Values(&vek_test::openGLPixelsKit()),
                         vek_test::pixelsKitName);

}  // namespace test_opengl_filters
