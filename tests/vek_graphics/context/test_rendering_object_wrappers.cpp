// The wrappers of the drawables, the device font face and the rendering
// layers: every operation forwarded to a recording double, each step member
// reaching its own part; over the real classes a back-end object keeps the
// base state, and a wrapper without an implementation cannot attach.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "vek_common/rendering/vek_w_device_drawables.h"
#include "vek_common/rendering/vek_w_device_font_face.h"
#include "vek_common/rendering/vek_w_draw_2d_rendering_layer.h"
#include "vek_common/rendering/vek_w_draw_3d_rendering_layer.h"
#include "vek_core/object/vek_test_forwarding.h"
#include "vek_graphics/device/vek_test_graphics_started.h"
#include "vek_graphics/registry/vek_graphics_function_table.h"
#include "vek_graphics/registry/vek_test_slot_wrappers.h"

namespace test_rendering_object_wrappers {

using namespace vek;
using namespace vek_test;

namespace {

// The window and offscreen doubles below name this one as their base where the others name
// RecordingObject, so it has to be defined before them.
VEK_TEST_RECORDING_DOUBLE(RecordingDeviceDrawable, RecordingObject, IDeviceDrawable, VEK_I_DEVICE_DRAWABLE_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingDeviceWindowDrawable, RecordingDeviceDrawable, IDeviceWindowDrawable,
                          VEK_I_DEVICE_WINDOW_DRAWABLE_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingDeviceOffscreenDrawable, RecordingDeviceDrawable, IDeviceOffscreenDrawable,
                          VEK_I_DEVICE_OFFSCREEN_DRAWABLE_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingDeviceFontFace, RecordingObject, IDeviceFontFace, VEK_I_DEVICE_FONT_FACE_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingDraw2DRenderingLayer, RecordingObject, IDraw2DRenderingLayer,
                          VEK_I_DRAW_2D_RENDERING_LAYER_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingDraw3DRenderingLayer, RecordingObject, IDraw3DRenderingLayer,
                          VEK_I_DRAW_3D_RENDERING_LAYER_OPERATIONS)

// A device's font face: the wrapper, constructed attached, and glyph
// storage of its own.
class BackEndFontFace : public WDeviceFontFace {
public:
    // Attaches at once, so a face can be used as soon as it is built; a plain wrapper needs a
    // separate initObjectInterface call after construction.
    BackEndFontFace() { initObjectInterface(); }
    int m_glyphs = 3;
};

// The body of one death test: W is the wrapper to attach and p_slot the table entry that would
// supply its implementation. It is meant to run in a child process, because it changes the
// function table and is expected not to return.
template <class W>
void attachWithEmptySlot(uint32_t p_slot)
{
    CoreSetup setup(true, false);
    // Sends stdout to stderr, the stream in which a death test looks for its pattern.
    dup2(2, 1);
    setup->m_graphicsInitialize = &graphicsInitialize;
    setup->graphicsInitialize();
    // The cast gives the null pointer the type of a factory function, which a bare nullptr does
    // not carry.
    setGraphicsSlot(p_slot, static_cast<IObject* (*)()>(nullptr));
    W wrapper;
    // Construction alone attaches nothing. This call looks for the implementation, finds none in
    // the emptied slot and ends the process with the assertion.
    wrapper.initObjectInterface();
}

}  // namespace

TEST(RenderingObjectWrappers, EveryOperationReachesTheImplementationUnchanged)
{
    GraphicsStarted started;
    VEK_TEST_CHECK_SLOT_WRAPPER(VEK_GRAPHICS_SLOT_DEVICE_DRAWABLE, DeviceDrawable);
    VEK_TEST_CHECK_SLOT_WRAPPER(VEK_GRAPHICS_SLOT_DEVICE_WINDOW_DRAWABLE, DeviceWindowDrawable);
    VEK_TEST_CHECK_SLOT_WRAPPER(VEK_GRAPHICS_SLOT_DEVICE_OFFSCREEN_DRAWABLE, DeviceOffscreenDrawable);
    VEK_TEST_CHECK_SLOT_WRAPPER(VEK_GRAPHICS_SLOT_DEVICE_FONT_FACE, DeviceFontFace);
    VEK_TEST_CHECK_SLOT_WRAPPER(VEK_GRAPHICS_SLOT_DRAW_2D_RENDERING_LAYER, Draw2DRenderingLayer);
    VEK_TEST_CHECK_SLOT_WRAPPER(VEK_GRAPHICS_SLOT_DRAW_3D_RENDERING_LAYER, Draw3DRenderingLayer);
}

// Over the real classes: a plain wrapper answers its implementation's class
// name; a back-end face keeps the base state and gives up its device with
// itself.
TEST(RenderingObjectWrappers, BackEndObjectsKeepTheBaseState)
{
    GraphicsStarted started;
    WDeviceOffscreenDrawable* offscreen = new WDeviceOffscreenDrawable();
    // Must come before any other call, since it is what gives the wrapper the implementation it
    // forwards to.
    offscreen->initObjectInterface();
    // The name carries no W prefix, which shows that the answer comes from the implementation and
    // not from the wrapper.
    EXPECT_EQ(std::string(offscreen->getClassName().getData()), "DeviceOffscreenDrawable");
    // A negative width is stored as given, without clamping. The next line reads it from the
    // implementation directly, so a value kept in the wrapper alone would not pass.
    offscreen->setWidth(-5);
    EXPECT_EQ(offscreen->m_interfaceDeviceOffscreenDrawable->getWidth(), -5);
    offscreen->release();

    HeldDevice device;
    IDeviceFontFace* face = new BackEndFontFace();
    // The starting value is 1, so setting 0 below is a real change and not a value that was there
    // anyway.
    EXPECT_EQ(face->isUsedForRendering(), 1);
    face->setGraphicsDevice(device.m_device);
    // The face adds one reference of its own to the device, beside the one the test holds.
    EXPECT_EQ(device.othersReferences(), 1u);
    face->setUsedForRendering(0);
    // The interface pointer does not expose the implementation, so the cast goes back to the
    // concrete class to read the state where it is stored.
    EXPECT_EQ(dynamic_cast<BackEndFontFace*>(face)->m_interfaceDeviceFontFace->isUsedForRendering(), 0);
    face->release();
    // From 1 back to 0: destroying the face also let go of its implementation and, through it, of
    // the device.
    EXPECT_EQ(device.othersReferences(), 0u);
}

TEST(RenderingObjectWrappersDeathTest, AWrapperWithoutImplementationCannotAttach)
{
    // m_variable is the variable name inside the asserted condition. The function pointer lets one
    // table hold a different template instance of attachWithEmptySlot for each wrapper.
    const struct {
        const char* m_variable;
        uint32_t m_slot;
        void (*m_attach)(uint32_t);
    } wrappers[] = {
        {"interfaceDeviceDrawable", VEK_GRAPHICS_SLOT_DEVICE_DRAWABLE, &attachWithEmptySlot<WDeviceDrawable>},
        {"interfaceDeviceWindowDrawable", VEK_GRAPHICS_SLOT_DEVICE_WINDOW_DRAWABLE,
         &attachWithEmptySlot<WDeviceWindowDrawable>},
        {"interfaceDeviceOffscreenDrawable", VEK_GRAPHICS_SLOT_DEVICE_OFFSCREEN_DRAWABLE,
         &attachWithEmptySlot<WDeviceOffscreenDrawable>},
        {"interfaceDeviceFontFace", VEK_GRAPHICS_SLOT_DEVICE_FONT_FACE, &attachWithEmptySlot<WDeviceFontFace>},
        {"interfaceDraw2DRenderingLayer", VEK_GRAPHICS_SLOT_DRAW_2D_RENDERING_LAYER,
         &attachWithEmptySlot<WDraw2DRenderingLayer>},
        {"interfaceDraw3DRenderingLayer", VEK_GRAPHICS_SLOT_DRAW_3D_RENDERING_LAYER,
         &attachWithEmptySlot<WDraw3DRenderingLayer>},
    };
    for (const auto& wrapper : wrappers) {
        SCOPED_TRACE(wrapper.m_variable);
        // Each call runs in its own child process, so a slot emptied for one row is intact for the
        // next. The parentheses are escaped because the pattern is a regular expression; the first
        // row matches "assert(interfaceDeviceDrawable != NULL)".
        EXPECT_EXIT(wrapper.m_attach(wrapper.m_slot), testing::ExitedWithCode(1),
                    std::string("assert\\(") + wrapper.m_variable + " != NULL\\)");
    }
    // Without application data, after the factory's warning.
    expectWrapperMisusesEndTheProcess(
        {VEK_TEST_WRAPPER_MISUSES(WDeviceDrawable),
         VEK_TEST_WRAPPER_MISUSES(WDeviceWindowDrawable),
         VEK_TEST_WRAPPER_MISUSES(WDeviceOffscreenDrawable),
         VEK_TEST_WRAPPER_MISUSES(WDeviceFontFace),
         VEK_TEST_WRAPPER_MISUSES(WDraw2DRenderingLayer),
         VEK_TEST_WRAPPER_MISUSES(WDraw3DRenderingLayer)});
}

}  // namespace test_rendering_object_wrappers
