// The recording device the context tests stand on: its fixed font, its hit
// test, its run outputs and the records it appends to its own buffers only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_graphics/context/vek_test_graphics_context_setup.h"

namespace test_recording_graphics_device {

using namespace vek;
using namespace vek_test;

namespace {

// A face of p_device, released at the end of the scope.
class FaceHolder {
public:
    // The new face has no references yet, so the holder is what ends its life. Declare the holder
    // after the setup, so that the face goes before the device.
    explicit FaceHolder(RecordingGraphicsDevice& p_device) : m_face(p_device.createDeviceFontFace(FontDescription()))
    {
        // A fatal assertion returns from the function and cannot be used in a constructor, so a
        // missing face is reported here and the test goes on.
        EXPECT_NE(nullptr, m_face);
    }
    ~FaceHolder() { vek_releaseObject(m_face); }
    // A copy would release the same face a second time.
    FaceHolder(const FaceHolder&) = delete;
    FaceHolder& operator=(const FaceHolder&) = delete;

    IDeviceFontFace* get() const { return m_face; }

private:
    IDeviceFontFace* m_face;
};

// Lists the record IDs in buffer order, so that a test can compare a whole sequence, order
// included, in one expectation.
std::vector<uint32_t> recordIDs(const DeviceDraw2DCommandList& p_commands)
{
    std::vector<uint32_t> ids;
    for (auto it = p_commands.begin(); it != p_commands.end(); ++it) {
        ids.push_back((*it)->getID());
    }
    return ids;
}

}  // namespace

TEST(RecordingGraphicsDevice, ReportsTheDefaultCapabilities)
{
    GraphicsContextSetup setup;
    GraphicsDeviceCapabilityMap capabilities;
    // An entry the device does not report, put in first to show that getCapabilities() replaces
    // the map and does not add to it.
    capabilities.insert(42, 1);
    setup.device().getCapabilities(capabilities);
    EXPECT_EQ(10u, capabilities.getSize());
    EXPECT_EQ(capabilities.end(), capabilities.find(42));
    for (unsigned int id = 1; id <= 10; ++id) {
        // Fatal, because the next line reads through the iterator and must not do so at the end of
        // the map.
        ASSERT_NE(capabilities.end(), capabilities.find(id)) << id;
        // The conditional takes the whole comparison on its left: capabilities 5 and 8 are 0, the
        // other eight are 1.
        EXPECT_EQ(id == 5 || id == 8 ? 0u : 1u, capabilities.find(id)->m_second) << id;
    }

    // Whatever the test sets is reported as it stands.
    setup.device().m_capabilities = {{0, 1}, {7, 2}, {11, 1}};
    // The map still holds the ten defaults here, so a size of 3 again shows that it is replaced.
    setup.device().getCapabilities(capabilities);
    EXPECT_EQ(3u, capabilities.getSize());
    EXPECT_EQ(1u, capabilities.find(0)->m_second);
    EXPECT_EQ(2u, capabilities.find(7)->m_second);
    EXPECT_EQ(1u, capabilities.find(11)->m_second);
}

TEST(RecordingGraphicsDevice, MakesFacesOfTheFixedFontAndDrawablesThatHoldTheDevice)
{
    GraphicsContextSetup setup;
    RecordingGraphicsDevice& device = setup.device();
    // The counts are taken first and later compared as differences, so objects already alive at
    // the start do not matter.
    const int faces = recordingFontFacesAlive();
    const int drawables = recordingDrawablesAlive();
    IDeviceFontFace* face = device.createDeviceFontFace(FontDescription());
    ASSERT_NE(nullptr, face);
    // A created object starts without references, and releasing it in that state destroys it, as
    // the alive count shows below.
    EXPECT_EQ(0u, face->getReferenceCount());
    EXPECT_EQ(static_cast<IGraphicsDevice*>(&device), face->getGraphicsDevice(0));
    const FontSizeMetrics* metrics = face->getFontSizeMetrics();
    EXPECT_EQ(10.0f, metrics->m_ascender);
    EXPECT_EQ(-4.0f, metrics->m_descender);
    // The line height is the ascender minus the descender: 10 - (-4) = 14.
    EXPECT_EQ(14.0f, metrics->m_lineHeight);
    EXPECT_EQ(8.0f, metrics->m_maxAdvance);
    EXPECT_EQ(faces + 1, recordingFontFacesAlive());
    vek_releaseObject(face);
    EXPECT_EQ(faces, recordingFontFacesAlive());

    IDeviceDrawable* offscreen = device.createOffscreenDrawable(64, 32, PixelFormatEnum(0));
    ASSERT_NE(nullptr, offscreen);
    // The device returns the general drawable type; the size is only reachable through the
    // offscreen interface.
    IDeviceOffscreenDrawable* sized = dynamic_cast<IDeviceOffscreenDrawable*>(offscreen);
    ASSERT_NE(nullptr, sized);
    EXPECT_EQ(64, sized->getWidth());
    EXPECT_EQ(32, sized->getHeight());
    // The recording device needs no real window, so a null one gives a drawable too.
    IDeviceDrawable* window = device.createWindowDrawable(nullptr);
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(static_cast<IGraphicsDevice*>(&device), window->getGraphicsDevice(0));
    // Both drawables are still held here, hence two more than at the start.
    EXPECT_EQ(drawables + 2, recordingDrawablesAlive());
    vek_releaseObject(offscreen);
    vek_releaseObject(window);
    EXPECT_EQ(drawables, recordingDrawablesAlive());

    // A refused face returns null, logs one message and leaves no face behind in the alive count.
    device.m_refuseFontFace = true;
    EXPECT_EQ(nullptr, device.createDeviceFontFace(FontDescription()));
    EXPECT_EQ(1u, setup.countInLog("Unable to create font face"));
    EXPECT_EQ(faces, recordingFontFacesAlive());
}

TEST(RecordingGraphicsDevice, MeasuresEightPixelsPerCharacterAndStopsAtTheMaximumWidth)
{
    GraphicsContextSetup setup;
    FaceHolder face(setup.device());
    // The length and the stop are byte offsets, while the width counts 8 pixels for each
    // character. A maximum width of 0 means no limit.
    struct Case {
        const char* m_text;
        size_t m_length;
        const char* m_mask;
        float m_maximumWidth;
        size_t m_stop;
        float m_width;
    };
    // With a limit of 20, "abcd" stops after 2 characters, as 16 fits and 24 does not. A limit of
    // 24 is met exactly and lets 3 through, and 7 lets none. Two e acute with a limit of 8 stop at
    // byte 2, after one whole character. The mask does not change the number of characters: 4 give
    // 32.
    const Case cases[] = {
        {"", 0, nullptr, 0.0f, 0, 0.0f},
        {"abc", 3, nullptr, 0.0f, 3, 24.0f},
        {"a\xC3\xA9\xE2\x82\xAC", 6, nullptr, 0.0f, 6, 24.0f},  // a, e acute, euro sign
        {"a\xE2\x82", 3, nullptr, 0.0f, 3, 16.0f},             // a cut sequence is one character
        {"abcd", 4, "*", 0.0f, 4, 32.0f},
        {"abcd", 4, nullptr, 20.0f, 2, 16.0f},
        {"abcd", 4, nullptr, 24.0f, 3, 24.0f},
        {"abcd", 4, nullptr, 7.0f, 0, 0.0f},
        {"\xC3\xA9\xC3\xA9", 4, nullptr, 8.0f, 2, 8.0f},
    };
    for (const Case& item : cases) {
        // Both ways of measuring must agree on every case.
        for (bool path : {false, true}) {
            TextExtents extents;
            RecordingGraphicsDevice& device = setup.device();
            const char* stop =
                path ? device.calculateTextExtentsPathRendering(face.get(), item.m_text, item.m_length, item.m_mask,
                                                                item.m_maximumWidth, extents)
                     : device.calculateTextExtentsBitmapRendering(face.get(), item.m_text, item.m_length,
                                                                  item.m_mask, item.m_maximumWidth, extents);
            // The result points into the text passed in, at the first byte that was not measured,
            // and this holds with a mask as well.
            EXPECT_EQ(item.m_text + item.m_stop, stop) << item.m_text << " " << item.m_maximumWidth;
            EXPECT_EQ(0.0f, extents.m_x);
            // The box starts at the ascender above the baseline, so y is -10, and its height is 14
            // even for the empty text.
            EXPECT_EQ(-10.0f, extents.m_y);
            EXPECT_EQ(item.m_width, extents.m_width) << item.m_text;
            EXPECT_EQ(14.0f, extents.m_height);
            EXPECT_EQ(item.m_width, extents.m_advanceX) << item.m_text;
            EXPECT_EQ(0.0f, extents.m_advanceY);
        }
    }

    TextExtents untouched;
    // A marker value: a refused call must leave the extents alone, so 5 has to survive both
    // refusals below.
    untouched.m_width = 5.0f;
    const char* text = "ab";
    // On refusal the start of the text comes back, as if nothing had fitted.
    EXPECT_EQ(text, setup.device().calculateTextExtentsBitmapRendering(nullptr, text, 2, nullptr, 0.0f, untouched));
    EXPECT_EQ(5.0f, untouched.m_width);
    EXPECT_EQ(1u, setup.countInLog("The argument fontFace is NULL. Unable to calculate text extents"));

    // A face of another device is refused.
    RecordingGraphicsDevice* other = new RecordingGraphicsDevice();
    // The face was made by the setup's device, so this other device must not measure with it. Its
    // message still arrives in the setup's log.
    EXPECT_EQ(text, other->calculateTextExtentsPathRendering(face.get(), text, 2, nullptr, 0.0f, untouched));
    EXPECT_EQ(5.0f, untouched.m_width);
    EXPECT_EQ(1u, setup.countInLog("The font face belongs to another graphics device. Unable to calculate text"));
    // The device was made with new but is let go by release(), after its last use.
    other->release();
}

TEST(RecordingGraphicsDevice, FindsTheCharacterUnderAPoint)
{
    GraphicsContextSetup setup;
    FaceHolder face(setup.device());
    // "a", e acute, "b" from x 10 to 34, y 20 to 34.
    const char* text = "a\xC3\xA9" "b";
    // The index is a byte offset and not a character number: "b" is the third character but starts
    // at byte 3, since e acute takes two bytes.
    struct Case {
        float m_x;
        float m_y;
        bool m_hit;
        uint32_t m_index;
    };
    // The left and top edges belong to the text, the right and bottom edges do not. Three cells of
    // 8 from x 10 end at 34, so 33.9 still hits "b" and 34 misses. At x 18 the second cell begins,
    // at 26 the third.
    const Case cases[] = {{10.0f, 20.0f, true, 0}, {17.9f, 33.9f, true, 0}, {18.0f, 25.0f, true, 1},
                          {26.0f, 25.0f, true, 3}, {33.9f, 25.0f, true, 3}, {34.0f, 25.0f, false, 0},
                          {9.9f, 25.0f, false, 0}, {12.0f, 19.9f, false, 0}, {12.0f, 34.0f, false, 0}};
    for (const Case& item : cases) {
        // A marker that no hit can produce in this text, so a miss that writes to the index is
        // noticed.
        uint32_t index = 77;
        const bool_t hit = setup.device().pointInTextToRender(face.get(), Vector2<float>(10.0f, 20.0f), text, 4,
                                                              nullptr, Vector2<float>(item.m_x, item.m_y), 14.0f,
                                                              index);
        EXPECT_EQ(item.m_hit, hit != 0) << item.m_x << "," << item.m_y;
        EXPECT_EQ(item.m_hit ? item.m_index : 77u, index) << item.m_x << "," << item.m_y;
    }
}

TEST(RecordingGraphicsDevice, AppendsOneRecordPerCommandToItsOwnBuffersOnly)
{
    GraphicsContextSetup setup;
    RecordingGraphicsDevice& device = setup.device();
    Draw2DEnvironment environment;
    // Passing null asks for a new buffer; passing an existing one, further down, asks for its
    // reuse.
    IDeviceCommandBuffer2D* buffer = device.beginCommandBuffer2D(nullptr, environment);
    ASSERT_NE(nullptr, buffer);
    EXPECT_EQ(device.self(), buffer->getGraphicsDevice(0));

    const Rect<float> rect(1.0f, 2.0f, 3.0f, 4.0f);
    const Matrix3x3<float> transform;
    device.cmdDraw2DSetClipRect(buffer, rect, transform);
    device.cmdDraw2DRect(buffer, rect, rect, nullptr, nullptr, nullptr, nullptr);
    // Of the three draws here only the line passes a transform, so the log can be checked for both
    // a given and a missing one.
    device.cmdDraw2DLine(buffer, rect, Vector2<float>(0.0f, 0.0f), Vector2<float>(1.0f, 1.0f), 1.0, 0, &transform,
                         nullptr, nullptr);
    const char* text = "hello";
    DeviceDraw2DTextCommand* command = device.cmdDraw2DText(buffer, text, 5, TextIndentationEnum(0), nullptr, nullptr,
                                                            &rect, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                            nullptr);
    ASSERT_NE(nullptr, command);
    EXPECT_EQ(text, command->getText());
    EXPECT_EQ(5u, command->getTextLength());
    // The command returned is the last record of the buffer's own list, not a separate object for
    // the caller to release.
    EXPECT_EQ(command, buffer->getDrawCommands().m_last->m_value);
    device.cmdDraw2DRestoreClipRect(buffer, rect, transform);
    // Setting and restoring the clip rectangle leave records as well, and the order is that of the
    // calls.
    EXPECT_EQ((std::vector<uint32_t>{VEK_DEVICE_DRAW_2D_SET_CLIP_RECT, VEK_DEVICE_DRAW_2D_RECT,
                                     VEK_DEVICE_DRAW_2D_LINE, VEK_DEVICE_DRAW_2D_TEXT,
                                     VEK_DEVICE_DRAW_2D_RESTORE_CLIP_RECT}),
              recordIDs(buffer->getDrawCommands()));
    // The log keeps the address it was given, so this compares identity and not matrix values.
    EXPECT_EQ(&transform, device.find("cmdDraw2DLine")->m_transformPointer);
    EXPECT_EQ(nullptr, device.find("cmdDraw2DRect")->m_transformPointer);
    EXPECT_EQ("hello", device.find("cmdDraw2DText")->m_text);

    // Begun again, the buffer is reused and its records dropped.
    EXPECT_EQ(buffer, device.beginCommandBuffer2D(buffer, environment));
    EXPECT_EQ(0u, buffer->getDrawCommands().getSize());

    // A buffer of another device: refused, nothing recorded.
    RecordingGraphicsDevice* other = new RecordingGraphicsDevice();
    // The buffer was emptied just above, so a size of 0 after the foreign calls shows that they
    // added nothing.
    device.clearCalls();
    other->cmdDraw2DRect(buffer, rect, rect, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(nullptr, other->cmdDraw2DText(buffer, text, 5, TextIndentationEnum(0), nullptr, nullptr, &rect, nullptr,
                                            nullptr, nullptr, nullptr, nullptr, nullptr));
    // A foreign buffer cannot be begun either, and the call returns null without touching it.
    EXPECT_EQ(nullptr, other->beginCommandBuffer2D(buffer, environment));
    EXPECT_EQ(0u, buffer->getDrawCommands().getSize());
    // A refused call is still logged, by the device it was made on, with m_refused set.
    EXPECT_TRUE(other->find("cmdDraw2DRect")->m_refused);
    EXPECT_TRUE(other->find("cmdDraw2DText")->m_refused);
    EXPECT_EQ(1u, setup.countInLog("belongs to another graphics device. Unable to record the command"));
    EXPECT_EQ(1u, setup.countInLog("belongs to another graphics device. Unable to begin it"));
    // A missing buffer is refused with its own message, apart from the one for a foreign buffer.
    device.cmdDraw2DRect(nullptr, rect, rect, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(1u, setup.countInLog("The argument commandBuffer is NULL"));
    other->release();

    // The other modes: a new buffer each time, or none.
    device.m_buffer2DMode = RecordingGraphicsDevice::BUFFER_NEW;
    // In this mode the buffer offered for reuse is ignored, and the caller has two buffers to
    // release.
    IDeviceCommandBuffer2D* fresh = device.beginCommandBuffer2D(buffer, environment);
    ASSERT_NE(nullptr, fresh);
    EXPECT_NE(buffer, fresh);
    EXPECT_EQ(0u, fresh->getReferenceCount());
    vek_releaseObject(fresh);
    device.m_buffer2DMode = RecordingGraphicsDevice::BUFFER_REFUSE;
    EXPECT_EQ(nullptr, device.beginCommandBuffer2D(nullptr, environment));
    // None of the modes took the first buffer over, so it is still released here.
    vek_releaseObject(buffer);
}

TEST(RecordingGraphicsDevice, DrawnRunsReportTheCursorAndTheSelection)
{
    GraphicsContextSetup setup;
    RecordingGraphicsDevice& device = setup.device();
    IDeviceCommandBuffer2D* buffer = device.beginCommandBuffer2D(nullptr, Draw2DEnvironment());
    ASSERT_NE(nullptr, buffer);
    // The literal is split because c and d are hexadecimal digits and would otherwise be read as
    // part of the escape before them. In bytes, e acute is at 2 and 3, "c" at 4 and "d" at 5.
    const char* text = "ab\xC3\xA9" "cd";  // a b e-acute c d
    const Rect<float> rect(0.0f, 0.0f, 100.0f, 20.0f);
    // The runs drawn below belong to a text command, so one has to be recorded first.
    DeviceDraw2DTextCommand* command = device.cmdDraw2DText(buffer, text, 6, TextIndentationEnum(0), nullptr, nullptr,
                                                            &rect, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                            nullptr);
    ASSERT_NE(nullptr, command);
    // Run, cursor and selection are given in bytes from the start of the text, while the expected
    // x values are in pixels and include the run's origin at 100.
    struct Case {
        size_t m_runStart;
        size_t m_runLength;
        long m_cursor;  // -1: no cursor
        bool m_cursorEnabled;
        size_t m_selectionStart;
        size_t m_selectionEnd;
        bool m_cursorDrawn;
        float m_cursorX;
        bool m_selected;
        float m_minX;
        float m_maxX;
    };
    // Each run starts at x 100. A cursor at byte 4 follows 3 characters: 100 + 3 * 8 = 124; at
    // byte 6 it follows 5, giving 140. The selection from byte 2 to 5 covers the third and fourth
    // character of the full run, 116 to 132. In the run "cd" only "c" is inside it, 100 to 108.
    const Case cases[] = {
        {0, 6, 4, true, 0, 0, true, 124.0f, false, 500.0f, 0.0f},     // after e-acute: 3 characters
        {0, 6, 6, true, 0, 0, true, 140.0f, false, 500.0f, 0.0f},     // at the run's end
        {0, 2, 4, true, 0, 0, false, 0.0f, false, 500.0f, 0.0f},      // past the run
        {0, 6, 1, false, 0, 0, false, 0.0f, false, 500.0f, 0.0f},     // cursor off
        {0, 6, -1, true, 2, 5, false, 0.0f, true, 116.0f, 132.0f},    // e-acute and c
        {4, 2, -1, true, 2, 5, false, 0.0f, true, 100.0f, 108.0f},    // the run "cd": c only
        {0, 2, -1, true, 2, 5, false, 0.0f, false, 500.0f, 0.0f},     // the run "ab": none
    };
    for (const Case& item : cases) {
        bool_t cursorDrawn = 0;
        float cursorX = 0.0f;
        // These start values stay as they are when a run has nothing selected, which is why such
        // cases expect 500 and 0.
        float minX = 500.0f;
        float maxX = 0.0f;
        bool_t selected = 0;
        // A negative offset stands for no cursor and must become null, not a pointer before the
        // text.
        const char* cursor = item.m_cursor < 0 ? nullptr : text + item.m_cursor;
        device.cmdDraw2DTextBitmapRendering(buffer, command, Vector2<float>(100.0f, 30.0f), rect,
                                            text + item.m_runStart, item.m_runLength, nullptr, cursor, 1,
                                            item.m_cursorEnabled, &cursorDrawn, &cursorX, 1,
                                            text + item.m_selectionStart, text + item.m_selectionEnd, &minX, &maxX,
                                            &selected, 20.0f, 14.0f);
        const std::string label = std::to_string(item.m_runStart) + "+" + std::to_string(item.m_runLength);
        EXPECT_EQ(item.m_cursorDrawn, cursorDrawn != 0) << label;
        EXPECT_EQ(item.m_cursorX, cursorX) << label;
        EXPECT_EQ(item.m_selected, selected != 0) << label;
        EXPECT_EQ(item.m_minX, minX) << label;
        EXPECT_EQ(item.m_maxX, maxX) << label;
    }
    // The runs add to the text record, not to the buffer's list.
    EXPECT_EQ(1u, buffer->getDrawCommands().getSize());
    // One logged call for each of the seven cases.
    EXPECT_EQ(7u, device.count("cmdDraw2DTextBitmapRendering"));
    // Index 5 is the sixth case, the run of 2 bytes from byte 4.
    EXPECT_EQ("cd", device.drawnRuns()[5]);
    const RecordedCall* last = device.runDraws()[5];
    // The logged offsets count from the start of the run: 2 - 4 = -2 and 5 - 4 = 1. A negative
    // start means that the selection began in an earlier run.
    EXPECT_EQ(-2, last->m_selectionStartOffset);
    EXPECT_EQ(1, last->m_selectionEndOffset);
    // Without an index find() gives the first call of that name, here the case with the run at 0
    // and the cursor at 4.
    EXPECT_EQ(4, device.find("cmdDraw2DTextBitmapRendering")->m_cursorOffset);

    // Without the log the records are appended all the same.
    device.m_logCalls = false;
    // The earlier calls are cleared so that an empty log can only mean that the next draw was not
    // logged.
    device.clearCalls();
    device.cmdDraw2DRect(buffer, rect, rect, nullptr, nullptr, nullptr, nullptr);
    // The text record from the start of the test plus this rectangle.
    EXPECT_EQ(2u, buffer->getDrawCommands().getSize());
    EXPECT_TRUE(device.m_calls.empty());
    vek_releaseObject(buffer);
}

TEST(RecordingGraphicsDevice, CreatedResourcesNameTheDeviceAndBelongToTheCaller)
{
    GraphicsContextSetup setup;
    RecordingGraphicsDevice& device = setup.device();
    IDeviceUniformBuffer* uniform = device.createDeviceUniformBuffer(nullptr, nullptr);
    ASSERT_NE(nullptr, uniform);
    // No reference is held by the device, so the caller has to release the buffer.
    EXPECT_EQ(0u, uniform->getReferenceCount());
    EXPECT_EQ(device.self(), uniform->getGraphicsDevice(0));
    // The log keeps the pointer that was handed out, and it is compared while the buffer is still
    // alive.
    EXPECT_EQ(uniform, device.find("createDeviceUniformBuffer")->m_result);
    vek_releaseObject(uniform);

    IDeviceStorageBuffer* storage = device.createDeviceStorageBuffer(0, nullptr);
    ASSERT_NE(nullptr, storage);
    EXPECT_EQ(static_cast<IGraphicsDevice*>(&device), storage->getMutableGraphicsDevice(0));
    vek_releaseObject(storage);

    // Uniform buffers have a switch of their own; the storage buffer below is refused by the other
    // one.
    device.m_refuseUniformBuffer = true;
    device.m_refuseOtherCreates = true;
    EXPECT_EQ(nullptr, device.createDeviceUniformBuffer(nullptr, nullptr));
    EXPECT_EQ(nullptr, device.createDeviceStorageBuffer(0, nullptr));
    // A refused creation is logged too: one that succeeded and one that did not.
    EXPECT_EQ(2u, device.count("createDeviceStorageBuffer"));
}

TEST(RecordingGraphicsDevice, VertexBufferDrawsHoldTheirBuffersUntilTheBufferIsCleared)
{
    GraphicsContextSetup setup;
    RecordingGraphicsDevice& device = setup.device();
    IDeviceCommandBuffer3D* buffer = device.beginCommandBuffer3D(nullptr, Draw3DEnvironment());
    ASSERT_NE(nullptr, buffer);
    IDeviceVertexBuffer* vertices = device.createDeviceVertexBuffer(VertexAttributesMap(), 0, nullptr);
    IDeviceIndexBuffer* indices = device.createDeviceIndexBuffer(VariableTypeEnum(0), 0, nullptr);
    ASSERT_NE(nullptr, vertices);
    ASSERT_NE(nullptr, indices);
    const Box<float> bounds(0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f);
    device.cmdDraw3DVertexBuffer(buffer, vertices, indices, 3, 6, nullptr, nullptr, nullptr, nullptr, &bounds);
    // A draw without vertices is refused. It gets a log entry but no record, and it must not take
    // a reference on the indices it was given.
    device.cmdDraw3DVertexBuffer(buffer, nullptr, indices, 0, 3, nullptr, nullptr, nullptr, nullptr, nullptr);
    device.cmdDraw3DClearDepthBuffer(buffer, Rect<float>(0.0f, 0.0f, 8.0f, 8.0f), 1.0f);
    // The first draw and the depth clear; the refused draw in between is missing.
    EXPECT_EQ(2u, buffer->getDrawCommands().getSize());
    // The record holds one reference on each buffer, so the caller could let go of them while the
    // draw is still waiting.
    EXPECT_EQ(1u, vertices->getReferenceCount());
    EXPECT_EQ(1u, indices->getReferenceCount());
    const RecordedCall* draw = device.find("cmdDraw3DVertexBuffer");
    EXPECT_EQ(&bounds, draw->m_boundsPointer);
    EXPECT_EQ(6u, draw->m_count);
    // Index 1 picks the second call of that name, the one without vertices.
    EXPECT_TRUE(device.find("cmdDraw3DVertexBuffer", 1)->m_refused);
    // Clearing drops the references held by the records. The count returns to 0, but the vertex
    // buffer is still there to be read and released by the test.
    buffer->clearDrawCommands();
    EXPECT_EQ(0u, vertices->getReferenceCount());
    vek_releaseObject(vertices);
    vek_releaseObject(indices);
    vek_releaseObject(buffer);
}

TEST(RecordingGraphicsDevice, TheSetupMakesContextsOnTheDevice)
{
    GraphicsContextSetup setup;
    IGraphicsContext* context = setup.createContext();
    ASSERT_NE(nullptr, context);
    EXPECT_EQ(static_cast<IGraphicsDevice*>(&setup.device()), context->getDevice(0));
    // Making a context logs no call on the device, so the counts below start from nothing.
    EXPECT_TRUE(setup.device().m_calls.empty());
    context->beginFrameRendering(ColorRGBA<float>(0.0f, 0.0f, 0.0f, 1.0f), 1.0f);
    EXPECT_EQ(1u, setup.device().count("beginFrameRendering"));
    context->endFrameRendering(1);
    // Fatal, because the next line reads through the pointer that find() returns.
    ASSERT_EQ(1u, setup.device().count("endFrameRendering"));
    // The flag is the argument given to endFrameRendering().
    EXPECT_TRUE(setup.device().find("endFrameRendering")->m_flag);

    // Even when the device reports 0 from its initialization, the setup still hands out a context.
    setup.device().m_initializeResult = 0;
    ASSERT_NE(nullptr, setup.createContext());
}

}  // namespace test_recording_graphics_device
