// The answers of the GraphicsDevice base, a device that supports nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_graphics/device/vek_graphics_device.h"

namespace test_graphics_device_base {

using namespace vek;
using namespace vek_test;

// One row of the table that the first test runs: a name for failure messages, a call on a given
// device, and the answer expected. Pointers, flags, sizes and enums are all turned into uintptr_t,
// so a single loop can compare them; a null pointer and a false flag both read as 0.
struct DefaultCase {
    const char* m_operation;
    // Takes the device as an argument because the table is built during static initialisation,
    // before any fixture has created one.
    std::function<uintptr_t(IGraphicsDevice&)> m_call;
    uintptr_t m_expected;
};

// Default-constructed arguments shared by the table and the test bodies. At namespace scope, the
// captureless lambdas can name them directly.
const Rect<int> kRectI;
const Rect<float> kRectF;
const Matrix3x3<float> kMatrix;
const ColorRGBA<float> kColor;
const FontDescription kFont;
const HashMap<unsigned int, unsigned int> kGlyphs;

// The C-style cast covers every scalar type used here: static_cast would refuse a pointer and
// reinterpret_cast would refuse an enum. A negative answer such as -1 becomes the largest
// uintptr_t, so it cannot pass for 0.
template <class T>
uintptr_t answer(T p_value)
{
    return (uintptr_t)p_value;
}

// Rows cover operations that return a value. The expected answer is 0 except for the tile width
// and height, which are 1. Most object arguments are null, even beside a size of 4, so a base
// implementation that began to read its arguments would have to cope with null. A new operation
// with a default answer needs a row here.
const DefaultCase kDefaultCases[] = {
    {"getGraphicsDeviceType", [](IGraphicsDevice& d) { return answer(d.getGraphicsDeviceType()); }, 0},
    {"initialize", [](IGraphicsDevice& d) { return answer(d.initialize(nullptr, GraphicsDeviceSettings())); }, 0},
    {"getTileWidth", [](IGraphicsDevice& d) { return answer(d.getTileWidth()); }, 1},
    {"getTileHeight", [](IGraphicsDevice& d) { return answer(d.getTileHeight()); }, 1},
    {"createWindowDrawable", [](IGraphicsDevice& d) { return answer(d.createWindowDrawable(nullptr)); }, 0},
    {"createOffscreenDrawable",
     [](IGraphicsDevice& d) { return answer(d.createOffscreenDrawable(64, 64, static_cast<PixelFormatEnum>(0))); }, 0},
    {"setDrawableForRendering", [](IGraphicsDevice& d) { return answer(d.setDrawableForRendering(nullptr)); }, 0},
    {"prepareForRendering", [](IGraphicsDevice& d) { return answer(d.prepareForRendering()); }, 0},
    {"captureFramebufferToImage", [](IGraphicsDevice& d) { return answer(d.captureFramebufferToImage(nullptr)); }, 0},
    {"updateDeviceFontFaceUsedGlyphs",
     [](IGraphicsDevice& d) { return answer(d.updateDeviceFontFaceUsedGlyphs(nullptr, kGlyphs)); }, 0},
    {"createDeviceFontFace", [](IGraphicsDevice& d) { return answer(d.createDeviceFontFace(kFont)); }, 0},
    {"deleteDeviceFontFace", [](IGraphicsDevice& d) { return answer(d.deleteDeviceFontFace(nullptr)); }, 0},
    {"updateDeviceTexture2DSubImage",
     [](IGraphicsDevice& d) { return answer(d.updateDeviceTexture2DSubImage(nullptr, kRectI, nullptr, 0, 0, nullptr)); },
     0},
    {"copyDeviceTexture2D",
     [](IGraphicsDevice& d) { return answer(d.copyDeviceTexture2D(nullptr, kRectI, nullptr, 0, 0, nullptr)); }, 0},
    {"createDeviceImageTexture2DFromImage",
     [](IGraphicsDevice& d) {
         // Asks for a 4 by 4 texture but passes null as the last argument; the answer is still
         // null.
         return answer(d.createDeviceImageTexture2DFromImage(4, 4, static_cast<PixelFormatEnum>(0), nullptr));
     },
     0},
    {"createDeviceImageTexture2DFromSharedTexture",
     [](IGraphicsDevice& d) { return answer(d.createDeviceImageTexture2DFromSharedTexture(nullptr)); }, 0},
    {"updateImageTexture2D", [](IGraphicsDevice& d) { return answer(d.updateImageTexture2D(nullptr, nullptr)); }, 0},
    {"createDeviceImageTexture2D", [](IGraphicsDevice& d) { return answer(d.createDeviceImageTexture2D(nullptr)); }, 0},
    {"deleteDeviceImageTexture2D", [](IGraphicsDevice& d) { return answer(d.deleteDeviceImageTexture2D(nullptr)); }, 0},
    {"updateDeviceMaterial",
     [](IGraphicsDevice& d) { return answer(d.updateDeviceMaterial(nullptr, nullptr, nullptr)); }, 0},
    {"createDeviceMaterial", [](IGraphicsDevice& d) { return answer(d.createDeviceMaterial(nullptr, nullptr)); }, 0},
    {"deleteDeviceMaterial", [](IGraphicsDevice& d) { return answer(d.deleteDeviceMaterial(nullptr)); }, 0},
    {"updateDevicePathBufferFromShape2D",
     [](IGraphicsDevice& d) { return answer(d.updateDevicePathBufferFromShape2D(nullptr, nullptr, kRectF)); }, 0},
    {"createDevicePathBufferFromShape2D",
     [](IGraphicsDevice& d) { return answer(d.createDevicePathBufferFromShape2D(nullptr, kRectF)); }, 0},
    {"deleteDevicePathBuffer", [](IGraphicsDevice& d) { return answer(d.deleteDevicePathBuffer(nullptr)); }, 0},
    {"updateDeviceVertexBufferSubData",
     [](IGraphicsDevice& d) { return answer(d.updateDeviceVertexBufferSubData(nullptr, 0, 4, nullptr)); }, 0},
    {"deleteDeviceVertexBuffer", [](IGraphicsDevice& d) { return answer(d.deleteDeviceVertexBuffer(nullptr)); }, 0},
    {"updateDeviceIndexBufferSubData",
     [](IGraphicsDevice& d) { return answer(d.updateDeviceIndexBufferSubData(nullptr, 0, 4, nullptr)); }, 0},
    {"createDeviceIndexBuffer",
     [](IGraphicsDevice& d) { return answer(d.createDeviceIndexBuffer(static_cast<VariableTypeEnum>(0), 4, nullptr)); },
     0},
    {"deleteDeviceIndexBuffer", [](IGraphicsDevice& d) { return answer(d.deleteDeviceIndexBuffer(nullptr)); }, 0},
    {"updateDeviceUniformBuffer",
     [](IGraphicsDevice& d) { return answer(d.updateDeviceUniformBuffer(nullptr, nullptr, nullptr)); }, 0},
    {"createDeviceUniformBuffer",
     [](IGraphicsDevice& d) { return answer(d.createDeviceUniformBuffer(nullptr, nullptr)); }, 0},
    {"deleteDeviceUniformBuffer", [](IGraphicsDevice& d) { return answer(d.deleteDeviceUniformBuffer(nullptr)); }, 0},
    {"updateDeviceStorageBufferSubData",
     [](IGraphicsDevice& d) { return answer(d.updateDeviceStorageBufferSubData(nullptr, 0, 4, nullptr)); }, 0},
    {"createDeviceStorageBuffer", [](IGraphicsDevice& d) { return answer(d.createDeviceStorageBuffer(4, nullptr)); }, 0},
    {"deleteDeviceStorageBuffer", [](IGraphicsDevice& d) { return answer(d.deleteDeviceStorageBuffer(nullptr)); }, 0},
    {"beginCommandBuffer2D",
     [](IGraphicsDevice& d) { return answer(d.beginCommandBuffer2D(nullptr, Draw2DEnvironment())); }, 0},
    {"cmdDraw2DText",
     [](IGraphicsDevice& d) {
         // Even with text, a length, a font and a rectangle given, the base returns no command
         // record, so callers must expect null from this operation.
         return answer(d.cmdDraw2DText(nullptr, "ab", 2, static_cast<TextIndentationEnum>(0), &kFont, nullptr,
                                       &kRectF, &kMatrix, nullptr, nullptr, nullptr, nullptr, nullptr));
     },
     0},
    {"pointInTextToRender",
     [](IGraphicsDevice& d) {
         // Checks two things with one number. The index starts at 5 and must be left alone: an
         // answer of 0 with the index still 5 gives 0 + 0 = 0, while an answer of 0 that also
         // wrote the index gives 0 + 100 = 100 and fails the row.
         uint32_t index = 5;
         return answer(d.pointInTextToRender(nullptr, Vector2<float>(), "ab", 2, nullptr, Vector2<float>(), 12.0f,
                                             index) +
                       (index == 5 ? 0 : 100));
     },
     0},
    {"beginCommandBuffer3D",
     [](IGraphicsDevice& d) { return answer(d.beginCommandBuffer3D(nullptr, Draw3DEnvironment())); }, 0},
    {"beginFrameRendering", [](IGraphicsDevice& d) { return answer(d.beginFrameRendering(kColor, 1.0f)); }, 0},
};

// Gives each test a fresh base device, created after the core setup and released before that setup
// is torn down.
class GraphicsDeviceBase : public ::testing::Test {
protected:
    // The new device begins with one reference, which the destructor gives back through release()
    // instead of delete.
    GraphicsDeviceBase() : m_setup(true), m_device(new GraphicsDevice()) {}
    ~GraphicsDeviceBase() override { m_device->release(); }

    // Declared before m_device so that it is constructed first. It also outlives the release in
    // the destructor body, since members are destroyed after that body.
    CoreSetup m_setup;
    IGraphicsDevice* m_device;
};

// Runs the whole table, then the void operations, and finally checks that none of them logged
// anything.
TEST_F(GraphicsDeviceBase, AnswersAsADeviceThatSupportsNothing)
{
    // In place before the first call, because the check at the end covers the log lines of all the
    // calls.
    LogCapture capture;
    for (const DefaultCase& c : kDefaultCases) {
        // EXPECT lets the loop go on after a wrong answer, so one run reports every failing row.
        // The name is printed because the failing expression itself looks the same for each row.
        EXPECT_EQ(c.m_call(*m_device), c.m_expected) << c.m_operation;
    }
    // The operations without an answer run quietly too.
    m_device->endCommandBuffer2D(nullptr);
    m_device->cmdDraw2DSetClipRect(nullptr, kRectF, kMatrix);
    m_device->cmdDraw2DLine(nullptr, kRectF, Vector2<float>(), Vector2<float>(), 1.0, 0, nullptr, nullptr, nullptr);
    m_device->cmdDraw3DClearDepthBuffer(nullptr, kRectF, 1.0f);
    // Called although no frame was begun: beginFrameRendering() answered 0 in the table. Ending a
    // frame on the base needs no successful begin before it.
    m_device->endFrameRendering(1);
    m_device->setViewport(kRectI);
    m_device->clearColor(kColor);
    m_device->drawFilterGaussianBlur(2.0f);
    m_device->execCommandBuffer3D(nullptr);
    // An unsupported operation is reported through its answer alone. A warning added to a base
    // method called above would fail here.
    EXPECT_TRUE(loggedLines().empty());
}

TEST_F(GraphicsDeviceBase, NamesAndPrivatePart)
{
    // The long name and the description are capitalised while the short name is lower case, and
    // the comparisons are case sensitive.
    EXPECT_EQ(std::string(m_device->getLongName().getData()), "None");
    EXPECT_EQ(std::string(m_device->getName().getData()), "none");
    EXPECT_EQ(std::string(m_device->getDescription().getData()), "None");
    // Equal addresses show that getName() returns a reference to one lasting string and does not
    // build a new one on each call.
    EXPECT_EQ(&m_device->getName(), &m_device->getName());
    // The private part exists even on a device that supports nothing.
    EXPECT_NE(m_device->getGraphicsDeviceReserved(), nullptr);
}

TEST_F(GraphicsDeviceBase, CapabilitiesEmptiedAndTextPointerReturned)
{
    GraphicsDeviceCapabilityMap capabilities;
    // Filled beforehand so that the check can tell a map that was cleared from one that was left
    // alone. The entry with value 0 has to go as well, since isEmpty() looks at entries and not at
    // their values.
    capabilities.insert(9, 1);
    capabilities.insert(42, 0);
    m_device->getCapabilities(capabilities);
    EXPECT_TRUE(capabilities.isEmpty());

    const char* text = "extent";
    TextExtents extents;
    // A marker value: finding 3 again at the end shows that neither measuring call wrote the
    // width.
    extents.m_width = 3.0f;
    // The result points to where measuring stopped. Returning the start of the text means that no
    // character was taken, whereas a device that measured all six would return text + 6.
    EXPECT_EQ(m_device->calculateTextExtentsBitmapRendering(nullptr, text, 6, text + 6, 12.0f, extents), text);
    EXPECT_EQ(m_device->calculateTextExtentsPathRendering(nullptr, text, 6, text + 6, 12.0f, extents), text);
    EXPECT_EQ(extents.m_width, 3.0f);
}

}  // namespace test_graphics_device_base
