// The recording of 2D command buffers on the OpenGL device: the command
// records, begin and end with a new or a reused buffer, the guards of each
// recording operation, and the pieces of framed rectangles.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "vek_common/geometry/vek_path2d.h"
#include "vek_common/guids/vek_class_guids_lib_opengl.h"
#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_common/rendering/vek_i_device_command_buffer_2d.h"
#include "vek_common/rendering/vek_i_device_path_buffer.h"
#include "vek_lib_openGL/buffers/vek_opengl_path_buffer.h"
#include "vek_lib_openGL/commands/vek_opengl_command_buffer_2d.h"
#include "vek_lib_openGL/commands/vek_opengl_draw_2d_commands.h"
#include "vek_lib_openGL/resources/vek_test_opengl_resources.h"

namespace test_opengl_command_recording {

using namespace vek;
using vek_test::LogCapture;
using vek_test::loggedMessages;

// Records 2D drawing operations into a command buffer and inspects the resulting command list,
// without playing it back. The fixture owns a buffer begun on the device, two attributes and a
// buffer of a foreign class that the device must refuse. Beginning the same buffer again empties
// it, which is how the tests separate one group of recordings from the next. Log captures show
// which guard turned a call away, and reference counts show what the records hold. This helper
// supplies the translations used as transforms and placements.
Matrix3x3<float> recordingTranslation(float p_x, float p_y)
{
    Matrix3x3<float> m;
    m.translate(Vector2<float>(p_x, p_y));
    return m;
}

// Owns the objects the tests record with and releases them in TearDown. The pointers start as null
// because SetUp can stop before they are made.
class OpenGLCommandRecording : public vek_test::OpenGLResourcesTest {
protected:
    void SetUp() override
    {
        vek_test::OpenGLResourcesTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function only, so it has to
        // be asked for here before the device is used.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        m_fill = vek_createObject<IDrawingAttribute>();
        m_stroke = vek_createObject<IDrawingAttribute>();
        m_foreign = vek_createObject<IDeviceCommandBuffer2D>();
        // Passing null asks for a new buffer; passing an existing one, as the tests do later,
        // reuses it and returns the same pointer.
        m_buffer = m_device->beginCommandBuffer2D(nullptr, Draw2DEnvironment());
        ASSERT_NE(nullptr, m_buffer);
    }
    void TearDown() override
    {
        // TearDown also runs after a skipped or failed SetUp, hence the null test. The objects go
        // before the base TearDown, so that none of them outlives what the base fixture takes
        // down.
        for (IObject* object : std::vector<IObject*>{m_buffer, m_foreign, m_fill, m_stroke}) {
            if (object != nullptr) {
                object->release();
            }
        }
        vek_test::OpenGLResourcesTest::TearDown();
    }

    const DeviceDraw2DCommandList& commands() { return m_buffer->getDrawCommands(); }

    // Copies the command pointers for access by index. The copy takes no references, so it must
    // not be used after the buffer is begun again, which releases the records.
    std::vector<DeviceDraw2DCommand*> commandList()
    {
        std::vector<DeviceDraw2DCommand*> list;
        for (auto it = commands().begin(); it != commands().end(); ++it) {
            list.push_back(*it);
        }
        return list;
    }

    IDrawingAttribute* m_fill = nullptr;
    IDrawingAttribute* m_stroke = nullptr;
    IDeviceCommandBuffer2D* m_foreign = nullptr;
    IDeviceCommandBuffer2D* m_buffer = nullptr;
};

// All six kinds answer with the same class GUID, so the GUID tells that a record is an OpenGL 2D
// command and getID tells which one. The casts in the later tests depend on knowing the kind, as
// the GUID alone would not justify them.
TEST_F(OpenGLCommandRecording, EveryRecordCarriesTheOneGUIDAndItsKind)
{
    struct Case {
        DeviceDraw2DCommand* m_command;
        const char* m_name;
        uint32_t m_kind;
    };
    const Case cases[] = {
        {new OpenGLDraw2DCommand(), "OpenGLDraw2DCommand", 0},
        {new OpenGLDraw2DSetClipRectCommand(), "OpenGLDraw2DSetClipRectCommand", 1},
        {new OpenGLDraw2DRestoreClipRectCommand(), "OpenGLDraw2DRestoreClipRectCommand", 2},
        {new OpenGLDraw2DLineCommand(), "OpenGLDraw2DLineCommand", 3},
        {new OpenGLDraw2DRectCommand(), "OpenGLDraw2DRectCommand", 4},
        {new OpenGLDraw2DPathBufferCommand(), "OpenGLDraw2DPathBufferCommand", 5},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::string(c.m_name), c.m_command->getClassName().getData());
        EXPECT_EQ(c.m_kind, c.m_command->getID());
        EXPECT_TRUE(c.m_command->getClassGUID() == VEK_OPENGL_DRAW_2D_COMMAND_CLASS_GUID);
        EXPECT_TRUE(c.m_command->findClassGUID(VEK_OPENGL_DRAW_2D_COMMAND_CLASS_GUID));
        EXPECT_FALSE(c.m_command->findClassGUID(VEK_OPENGL_DRAW_2D_TEXT_COMMAND_CLASS_GUID));
        EXPECT_TRUE(c.m_command->getTransform() == Matrix3x3<float>());
        c.m_command->release();
    }
    // Attribute setters hold one reference and give the old one back.
    IDrawingAttribute* first = vek_createObject<IDrawingAttribute>();
    IDrawingAttribute* second = vek_createObject<IDrawingAttribute>();
    OpenGLDraw2DRectCommand* rect = new OpenGLDraw2DRectCommand();
    rect->setFillAttribute(first);
    // A newly created object counts 0 references, and the creator's own hold is not counted. The
    // setter therefore takes the count from 0 to 1, and replacing the attribute brings it back to
    // 0 without destroying the object.
    EXPECT_EQ(1u, first->getReferenceCount());
    rect->setFillAttribute(second);
    EXPECT_EQ(0u, first->getReferenceCount());
    EXPECT_EQ(second, rect->getFillAttribute(0));
    rect->release();
    // The count is back at 0 after the record is released, which also shows that
    // getFillAttribute(0) added no reference. The test's own release calls then end both objects.
    EXPECT_EQ(0u, second->getReferenceCount());
    first->release();
    second->release();
}

TEST_F(OpenGLCommandRecording, BeginStampsTheDevicesRectanglesAndReuseEmptiesTheBuffer)
{
    Draw2DEnvironment environment;
    environment.m_worldViewMatrix = recordingTranslation(3, 4);
    // Both rectangles are set after SetUp began the buffer, so they can only be found in it below
    // if the second begin reads them from the device again.
    m_device->setViewport(Rect<int>(1, 2, 30, 40));
    m_device->setScissor(Rect<int>(5, 6, 7, 8));
    // Puts one command into the buffer, since an empty list after the next begin would otherwise
    // prove nothing.
    m_device->cmdDraw2DRect(m_buffer, Rect<float>(), Rect<float>(0, 0, 10, 10), nullptr, nullptr, m_fill, nullptr);
    ASSERT_EQ(1u, commands().getSize());
    ASSERT_EQ(m_buffer, m_device->beginCommandBuffer2D(m_buffer, environment));
    EXPECT_TRUE(commands().isEmpty());
    const OpenGLCommandBuffer2D* buffer = dynamic_cast<OpenGLCommandBuffer2D*>(m_buffer);
    EXPECT_TRUE(buffer->m_viewport == Rect<int>(1, 2, 30, 40));
    EXPECT_TRUE(buffer->m_scissor == Rect<int>(5, 6, 7, 8));
    EXPECT_TRUE(m_buffer->getWorldViewMatrix() == environment.m_worldViewMatrix);
    EXPECT_EQ(std::string("OpenGLCommandBuffer2D"), m_buffer->getClassName().getData());

    struct Refusal {
        // The calls are stored and run later in the loop, so that each has its own log capture and
        // must produce exactly its one message. The lambdas capture by reference and are run while
        // the locals they use still exist.
        std::function<IDeviceCommandBuffer2D*()> m_call;
        std::string m_message;
    };
    char foreignText[32];
    // The address changes from run to run, so the expected text is put together at run time.
    std::snprintf(foreignText, sizeof(foreignText), "%p", static_cast<void*>(m_foreign));
    const Refusal refusals[] = {
        {[&] { return m_other->beginCommandBuffer2D(nullptr, environment); },
         "This graphics device has not been initialized yet"},
        {[&] { return m_device->beginCommandBuffer2D(m_foreign, environment); },
         std::string("The argument update:0x") + foreignText + " is not an OpenGL command buffer 2D"},
        {[&] {
             // The frame is opened and closed inside the call, so the rendering state covers this
             // one case. The buffer passed is the device's own, which leaves rendering as the
             // reason for the refusal.
             m_device->beginFrameRendering(ColorRGBA<float>(0, 0, 0, 1), 1.0f);
             IDeviceCommandBuffer2D* made = m_device->beginCommandBuffer2D(m_buffer, environment);
             m_device->endFrameRendering(0);
             return made;
         },
         "This operation cannot be performed during rendering"},
    };
    for (const Refusal& refusal : refusals) {
        LogCapture capture;
        EXPECT_EQ(nullptr, refusal.m_call());
        EXPECT_EQ(std::vector<std::string>{refusal.m_message}, loggedMessages());
    }
    // End validates only.
    LogCapture capture;
    m_device->endCommandBuffer2D(m_buffer);
    m_device->endCommandBuffer2D(nullptr);
    m_device->endCommandBuffer2D(m_foreign);
    // Three calls give two lines: ending the device's own buffer logs nothing, while null and the
    // foreign buffer are each reported.
    ASSERT_EQ(2u, vek_test::loggedLines().size());
    EXPECT_EQ(4, vek_test::loggedLines()[0].m_level);
    EXPECT_EQ("The argument commandBuffer is NULL. Nothing to do", vek_test::loggedLines()[0].m_message);
    EXPECT_EQ(std::string("The argument commandBuffer:0x") + foreignText + " is not an OpenGL command buffer 2D",
              vek_test::loggedLines()[1].m_message);
}

// Runs every recording operation with good and bad arguments, then looks at the recorded fields
// and at who holds the path. Several cases break two rules at once, and the presence or absence of
// a warning then tells which guard comes first.
TEST_F(OpenGLCommandRecording, EachOperationAppendsItsCommandOrNothingAfterItsGuards)
{
    Path2D<float> shape;
    shape.pushBackSVGPath(String("M0 0 L10 0 L10 10 Z"));
    IDevicePathBuffer* path = m_device->createDevicePathBufferFromShape2D(&shape, Rect<float>(0, 0, 10, 10));
    ASSERT_NE(nullptr, path);
    // This path belongs to the right device but never gets any storage, so it passes the device
    // check and is dropped without a message. The next one differs in its device and is refused
    // with a warning.
    OpenGLPathBuffer* emptyPath = new OpenGLPathBuffer();
    emptyPath->setGraphicsDevice(m_device);
    OpenGLPathBuffer* foreignPath = new OpenGLPathBuffer();
    foreignPath->setGraphicsDevice(m_other);
    char foreignText[32];
    std::snprintf(foreignText, sizeof(foreignText), "%p", static_cast<void*>(m_foreign));
    const std::string foreignWarning =
        std::string("The argument commandBuffer:0x") + foreignText + " is not an OpenGL command buffer 2D";
    const Matrix3x3<float> move = recordingTranslation(2, 3);
    const Rect<float> rect(1, 2, 3, 4);
    // A width of 0 is enough to make a rectangle empty, whatever its height.
    const Rect<float> empty(1, 2, 0, 4);
    struct Case {
        const char* m_name;
        std::function<void(IDeviceCommandBuffer2D*)> m_call;
        // Chooses the foreign buffer as the target instead of the fixture's own.
        bool m_onForeign;
        int m_appended;  // command kind, -1 for none
        // An empty text means that the call must log nothing at all.
        std::string m_warning;
    };
    // The clip on a foreign buffer also passes an empty rectangle and still expects the warning,
    // so clips check the buffer before the rectangle. Lines, rectangles and paths without
    // attributes stay silent on a foreign buffer, so there the attributes are checked before the
    // buffer.
    const std::vector<Case> cases = {
        {"clip", [&](IDeviceCommandBuffer2D* b) { m_device->cmdDraw2DSetClipRect(b, rect, move); }, false, 1, ""},
        {"restore", [&](IDeviceCommandBuffer2D* b) { m_device->cmdDraw2DRestoreClipRect(b, rect, move); }, false, 2, ""},
        {"empty clip", [&](IDeviceCommandBuffer2D* b) { m_device->cmdDraw2DSetClipRect(b, empty, move); }, false, -1, ""},
        {"clip on a foreign buffer", [&](IDeviceCommandBuffer2D* b) { m_device->cmdDraw2DSetClipRect(b, empty, move); },
         true, -1, foreignWarning},
        {"line",
         [&](IDeviceCommandBuffer2D* b) {
             m_device->cmdDraw2DLine(b, rect, Vector2<float>(0, 1), Vector2<float>(5, 6), 25.0, 1, &move, nullptr,
                                     m_stroke);
         },
         false, 3, ""},
        {"line without an attribute, foreign buffer",
         [&](IDeviceCommandBuffer2D* b) {
             // Differs from the next case only in the missing attribute: here the call ends
             // quietly, there it gets as far as the buffer check and warns.
             m_device->cmdDraw2DLine(b, rect, Vector2<float>(0, 1), Vector2<float>(5, 6), 0.0, 0, nullptr, nullptr,
                                     nullptr);
         },
         true, -1, ""},
        {"line on a foreign buffer",
         [&](IDeviceCommandBuffer2D* b) {
             m_device->cmdDraw2DLine(b, rect, Vector2<float>(0, 1), Vector2<float>(5, 6), 0.0, 0, nullptr, nullptr,
                                     m_stroke);
         },
         true, -1, foreignWarning},
        {"stroked rectangle",
         [&](IDeviceCommandBuffer2D* b) { m_device->cmdDraw2DRect(b, rect, rect, nullptr, nullptr, nullptr, m_stroke); },
         false, 4, ""},
        {"rectangle without attributes, foreign buffer",
         [&](IDeviceCommandBuffer2D* b) { m_device->cmdDraw2DRect(b, rect, rect, nullptr, nullptr, nullptr, nullptr); },
         true, -1, ""},
        {"empty rectangle",
         [&](IDeviceCommandBuffer2D* b) { m_device->cmdDraw2DRect(b, rect, empty, nullptr, nullptr, m_fill, nullptr); },
         false, -1, ""},
        {"path", [&](IDeviceCommandBuffer2D* b) { m_device->cmdDraw2DPathBuffer(b, path, &move, nullptr, m_fill, m_stroke); },
         false, 5, ""},
        {"path of another device",
         [&](IDeviceCommandBuffer2D* b) { m_device->cmdDraw2DPathBuffer(b, foreignPath, nullptr, nullptr, m_fill, nullptr); },
         false, -1, "Device path buffer has been created by a different graphics device"},
        {"path without storage",
         [&](IDeviceCommandBuffer2D* b) { m_device->cmdDraw2DPathBuffer(b, emptyPath, nullptr, nullptr, m_fill, nullptr); },
         false, -1, ""},
        {"path without attributes, foreign buffer",
         [&](IDeviceCommandBuffer2D* b) { m_device->cmdDraw2DPathBuffer(b, path, nullptr, nullptr, nullptr, nullptr); },
         true, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        // Beginning again drops the previous case's command, so the list below holds what this
        // case added. It is done before the capture starts, which keeps the log to the tested
        // call.
        ASSERT_EQ(m_buffer, m_device->beginCommandBuffer2D(m_buffer, Draw2DEnvironment()));
        LogCapture capture;
        c.m_call(c.m_onForeign ? m_foreign : m_buffer);
        EXPECT_EQ(c.m_warning.empty() ? std::vector<std::string>() : std::vector<std::string>{c.m_warning},
                  loggedMessages());
        // The list is read from the fixture's own buffer even when the call went to the foreign
        // one, so a refused call must not have recorded here instead.
        const std::vector<DeviceDraw2DCommand*> list = commandList();
        ASSERT_EQ(c.m_appended < 0 ? 0u : 1u, list.size());
        if (c.m_appended >= 0) {
            EXPECT_EQ(uint32_t(c.m_appended), list[0]->getID());
            EXPECT_TRUE(list[0]->findClassGUID(VEK_OPENGL_DRAW_2D_COMMAND_CLASS_GUID));
        }
    }
    // The recorded fields of a line, a stroked rectangle and a path.
    ASSERT_EQ(m_buffer, m_device->beginCommandBuffer2D(m_buffer, Draw2DEnvironment()));
    m_device->cmdDraw2DLine(m_buffer, rect, Vector2<float>(0, 1), Vector2<float>(5, 6), 25.0, 1, &move, nullptr,
                            m_stroke);
    // The first rectangle, the material's, is empty and the command is still recorded. It is the
    // second one, the rectangle to draw, whose emptiness drops the call in the cases above.
    m_device->cmdDraw2DRect(m_buffer, empty, rect, nullptr, nullptr, nullptr, m_stroke);
    m_device->cmdDraw2DPathBuffer(m_buffer, path, &move, nullptr, m_fill, nullptr);
    const std::vector<DeviceDraw2DCommand*> list = commandList();
    ASSERT_EQ(3u, list.size());
    // The casts go by position: the list keeps the order of the three calls above, a line, a
    // rectangle and a path.
    const OpenGLDraw2DLineCommand* line = static_cast<OpenGLDraw2DLineCommand*>(list[0]);
    EXPECT_TRUE(line->m_from == Vector2<float>(0, 1));
    EXPECT_TRUE(line->m_to == Vector2<float>(5, 6));
    EXPECT_EQ(25.0, line->m_skew);
    EXPECT_EQ(1, line->m_bezier);
    EXPECT_TRUE(line->m_cropRect == rect);
    EXPECT_TRUE(line->getTransform() == move);
    EXPECT_EQ(m_stroke, line->m_drawingAttribute);
    const OpenGLDraw2DRectCommand* stroked = static_cast<OpenGLDraw2DRectCommand*>(list[1]);
    EXPECT_EQ(nullptr, stroked->m_fillAttribute);
    EXPECT_EQ(m_stroke, stroked->m_strokeAttribute);
    EXPECT_TRUE(stroked->m_materialRect == empty);
    EXPECT_EQ(path, static_cast<OpenGLDraw2DPathBufferCommand*>(list[2])->m_pathBuffer);
    // The records hold what they use: a reused buffer lets it go.
    EXPECT_EQ(1u, path->getReferenceCount());
    // The path was recorded once since the last begin, so its count is 1. Emptying the buffer
    // releases that record and the count falls to 0, while the test's own hold keeps the path
    // alive until its release below.
    ASSERT_EQ(m_buffer, m_device->beginCommandBuffer2D(m_buffer, Draw2DEnvironment()));
    EXPECT_EQ(0u, path->getReferenceCount());
    foreignPath->release();
    emptyPath->release();
    path->release();
}

// The rectangle records of one framed rectangle: each one's rectangle, the
// screen corners its transform puts that rectangle at, and its attributes.
struct FramedPiece {
    // The rectangle as recorded, before the command's transform.
    Rect<float> m_rect;
    Rect<float> m_screen;
    // Borrowed from the fixture; a piece takes no reference.
    IDrawingAttribute* m_fill;
    IDrawingAttribute* m_stroke;
};

TEST_F(OpenGLCommandRecording, FramedRectanglesKeepTheirCornersAndStretchTheirEdges)
{
    // A 6 x 6 image, a frame two texels wide, the centre 2 x 2 filled; the
    // content (the centre) covers 10 x 8: the whole is 14 x 12, shifted
    // two pixels before the placement.
    const Rect<float> image(0, 0, 6, 6);
    const Rect<float> inner(2, 2, 2, 2);
    const Matrix3x3<float> place = recordingTranslation(20, 30);
    // Reads the buffer afresh at each call, and expects it to hold rectangle commands and nothing
    // else, because the cast is unchecked.
    auto pieces = [&]() {
        std::vector<FramedPiece> found;
        for (DeviceDraw2DCommand* command : commandList()) {
            const OpenGLDraw2DRectCommand* rect = static_cast<OpenGLDraw2DRectCommand*>(command);
            const Matrix3x3<float>& m = rect->getTransform();
            // Two opposite corners are enough because the transforms here move and scale without
            // turning. The screen size is the difference between the transformed corners, so it
            // includes the stretch.
            const Vector2<float> a = m * Vector2<float>(rect->m_rect.x, rect->m_rect.y);
            const Vector2<float> b =
                m * Vector2<float>(rect->m_rect.x + rect->m_rect.width, rect->m_rect.y + rect->m_rect.height);
            found.push_back({rect->m_rect, Rect<float>(a.x, a.y, b.x - a.x, b.y - a.y), rect->m_fillAttribute,
                             rect->m_strokeAttribute});
        }
        return found;
    };
    // With 0 the frame is cut into pieces. The placement puts the content at (20, 30), and the
    // border of 2 puts the outer corner at (18, 28). Corners stay 2 x 2, the top and bottom edges
    // stretch from 2 to 10 in width, a factor of 5, and the side edges from 2 to 8 in height, a
    // factor of 4.
    m_device->cmdDraw2DFramedRect(m_buffer, Rect<float>(0, 0, 10, 8), 0, image, image, inner, inner, inner, place,
                                  m_fill, m_stroke);
    const std::vector<Rect<float>> screens = {
        Rect<float>(20, 30, 10, 8),   // the filled centre
        Rect<float>(18, 28, 2, 2),    Rect<float>(20, 28, 10, 2), Rect<float>(30, 28, 2, 2),   // top
        Rect<float>(18, 30, 2, 8),    Rect<float>(30, 30, 2, 8),                               // middle
        Rect<float>(18, 38, 2, 2),    Rect<float>(20, 38, 10, 2), Rect<float>(30, 38, 2, 2)};  // bottom
    std::vector<FramedPiece> found = pieces();
    // The comparison goes by index, so the order of recording is checked as well: the centre
    // first, then the frame row by row from the top. The sizes must match before the loop may
    // index both lists.
    ASSERT_EQ(screens.size(), found.size());
    for (size_t i = 0; i < found.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(screens[i].x, found[i].m_screen.x, 1e-4);
        EXPECT_NEAR(screens[i].y, found[i].m_screen.y, 1e-4);
        EXPECT_NEAR(screens[i].width, found[i].m_screen.width, 1e-4);
        EXPECT_NEAR(screens[i].height, found[i].m_screen.height, 1e-4);
        // The frame pieces are drawn as fills that use the stroke attribute, so the stroke slot of
        // each record stays empty.
        EXPECT_EQ(i == 0 ? m_fill : m_stroke, found[i].m_fill);
        EXPECT_EQ(nullptr, found[i].m_stroke);
    }

    // No top row when the inner rectangle touches the top; an empty left
    // column is dropped by the rectangle's own guard; a source side of 0
    // stretches by 1, not to infinity.
    ASSERT_EQ(m_buffer, m_device->beginCommandBuffer2D(m_buffer, Draw2DEnvironment()));
    m_device->cmdDraw2DFramedRect(m_buffer, Rect<float>(0, 0, 10, 8), 0, image, image, Rect<float>(0, 0, 6, 4),
                                  Rect<float>(0, 0, 0, 4), Rect<float>(0, 0, 0, 4), place, m_fill, m_stroke);
    found = pieces();
    // The centre, the left column and the bottom middle are empty (dropped):
    // the middle-right and bottom-right pieces remain.
    ASSERT_EQ(2u, found.size());
    for (const FramedPiece& piece : found) {
        // Dividing a target width by a source width of 0 would give infinity, or NaN once
        // multiplied by 0, and either fails here.
        EXPECT_TRUE(std::isfinite(piece.m_screen.x) && std::isfinite(piece.m_screen.width));
        EXPECT_GT(piece.m_rect.width, 0.0f);
    }

    // Stretched: one rectangle with both attributes.
    ASSERT_EQ(m_buffer, m_device->beginCommandBuffer2D(m_buffer, Draw2DEnvironment()));
    // With 1 the image is stretched as a whole: 12 / 6 = 2 across and 18 / 6 = 3 down, which takes
    // the 6 x 6 over-rectangle to 12 x 18.
    m_device->cmdDraw2DFramedRect(m_buffer, Rect<float>(0, 0, 12, 18), 1, image, image, inner, inner, image, place,
                                  m_fill, m_stroke);
    found = pieces();
    ASSERT_EQ(1u, found.size());
    EXPECT_EQ(m_fill, found[0].m_fill);
    EXPECT_EQ(m_stroke, found[0].m_stroke);
    EXPECT_NEAR(12.0f, found[0].m_screen.width, 1e-4);
    EXPECT_NEAR(18.0f, found[0].m_screen.height, 1e-4);
    // An image of no width stretches its over-rectangle by 1.
    ASSERT_EQ(m_buffer, m_device->beginCommandBuffer2D(m_buffer, Draw2DEnvironment()));
    m_device->cmdDraw2DFramedRect(m_buffer, Rect<float>(0, 0, 12, 18), 1, Rect<float>(0, 0, 0, 6), image, inner, inner,
                                  image, place, m_fill, nullptr);
    found = pieces();
    ASSERT_EQ(1u, found.size());
    // The width keeps its 6 because the factor falls back to 1, while the height is still scaled
    // by 18 / 6 = 3. The two axes are thus handled separately.
    EXPECT_NEAR(6.0f, found[0].m_screen.width, 1e-4);
    EXPECT_NEAR(18.0f, found[0].m_screen.height, 1e-4);
}

}  // namespace test_opengl_command_recording
