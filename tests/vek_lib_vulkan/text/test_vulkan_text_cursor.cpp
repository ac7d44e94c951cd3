// Inserting the cursor quad and selection quads into a prepared text record:
// the cursor's snap onto the text rectangle's left edge, a second cursor
// replacing the first, selection heights and indices, records without the
// sets to draw them, and the refusals of both operations.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "vek_lib_vulkan/text/vek_test_vulkan_text_layout_setup.h"

namespace test_vulkan_text_cursor {

using namespace vek;

// Gives x, y, width and height in that order, or an empty vector for a null rectangle. A missing
// quad then fails the comparison with a readable message instead of crashing the test.
std::vector<float> cursorRectValues(const Rect<float>* p_rect)
{
    return p_rect == nullptr ? std::vector<float>() : std::vector<float>{p_rect->x, p_rect->y, p_rect->width,
                                                                          p_rect->height};
}

// Runs on the records of the layout fixture: m_command is ready for use in each test,
// makePreparedCommand() gives a fresh prepared record and makeCommand() one that was not prepared.
class VulkanTextCursorTest : public vek_test::VulkanTextLayoutTest {
protected:
    void insertCursor(DeviceDraw2DTextCommand* p_command, float p_x, bool_t p_show = 1)
    {
        // The last two numbers come back as the quad's y and height, 7 and 18. The y of the
        // position, 40, does not show up in the quad, and its width is 1.
        m_device->cmdDraw2DTextInsertCursor(m_commandBuffer, p_command, Vector2<float>(p_x, 40.0f),
                                            Rect<float>(10.0f, 5.0f, 80.0f, 30.0f), p_show, 7.0f, 18.0f);
    }
};

TEST_F(VulkanTextCursorTest, CursorSnapsWithinThreeUnitsLeftOfTheText)
{
    // The text rectangle starts at x 10; the cursor stands 1 left of the
    // position given.
    struct Case {
        float positionX;
        float cursorX;
    };
    // The x tested is the position less 1. From 7 up to 10 it becomes 10, the left edge: 8 gives
    // 7, which is still within reach, while 7.99 gives 6.99 and stays. To the right of the edge
    // nothing is moved, so 11.5 gives 10.5.
    const std::vector<Case> cases = {
        {8.0f, 10.0f},    // 3 left: snaps
        {9.5f, 10.0f},    // 1.5 left: snaps
        {10.99f, 10.0f},  // just left: snaps
        {11.0f, 10.0f},   // on the edge: stays, which is the edge
        {11.5f, 10.5f},   // right of the edge: stays
        {7.99f, 6.99f},   // more than 3 left: stays
        {-20.0f, -21.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.positionX);
        // A new record for each case, so that a quad left by the case before cannot pass for the
        // result of this one.
        VulkanDraw2DTextCommand* command = makePreparedCommand();
        insertCursor(command, c.positionX);
        EXPECT_EQ((std::vector<float>{c.cursorX, 7.0f, 1.0f, 18.0f}), cursorRectValues(command->m_cursorRect));
        // The index changes from its unplaced value to 0. The cursor quad is kept apart from the
        // glyph quads, whose list stays empty.
        EXPECT_EQ(0u, command->m_descriptorSetsCursorRect.m_second);
        EXPECT_EQ(0u, command->m_glyphRects.getSize());
    }
}

TEST_F(VulkanTextCursorTest, SecondCursorReplacesTheFirst)
{
    insertCursor(m_command, 30.0f);
    insertCursor(m_command, 50.0f);
    // The first quad is freed (the leak checker of the sanitizer build
    // would name it otherwise) and only the second is kept.
    EXPECT_EQ((std::vector<float>{49.0f, 7.0f, 1.0f, 18.0f}), cursorRectValues(m_command->m_cursorRect));
}

TEST_F(VulkanTextCursorTest, HiddenCursorChangesNothing)
{
    // With p_show at 0 the call neither places a quad nor touches the index.
    insertCursor(m_command, 30.0f, 0);
    EXPECT_EQ(nullptr, m_command->m_cursorRect);
    EXPECT_EQ(0xFFFFFFFEu, m_command->m_descriptorSetsCursorRect.m_second);
    insertCursor(m_command, 30.0f);
    // Hiding does not remove a cursor placed earlier: the quad stays at 29, from position 30, and
    // does not move to 59.
    insertCursor(m_command, 60.0f, 0);
    EXPECT_EQ((std::vector<float>{29.0f, 7.0f, 1.0f, 18.0f}), cursorRectValues(m_command->m_cursorRect));
}

TEST_F(VulkanTextCursorTest, RecordWithoutTheirSetsGetsNoQuads)
{
    // Takes the set away from a prepared record, which leaves it as one whose page asked for no
    // cursor. The insertion must then report this and place nothing.
    m_command->m_descriptorSetsCursorRect.m_first = nullptr;
    const size_t before = countIn("Vulkan text command has no cursor descriptor set");
    insertCursor(m_command, 30.0f);
    EXPECT_EQ(nullptr, m_command->m_cursorRect);
    EXPECT_EQ(0xFFFFFFFEu, m_command->m_descriptorSetsCursorRect.m_second);
    EXPECT_EQ(before + 1, countIn("Vulkan text command has no cursor descriptor set")) << logText();

    // A record that was never prepared has neither set.
    VulkanDraw2DTextCommand* unprepared = makeCommand();
    // The device accepts the unprepared record as an argument; what stops the insertion is the
    // missing selection set, and one line in the log says so.
    const size_t selections = countIn("Vulkan text command has no selection descriptor set");
    m_device->cmdDraw2DTextInsertSelectionRect(m_commandBuffer, unprepared, Rect<float>(1, 2, 3, 4));
    EXPECT_EQ(0u, unprepared->m_selectionRects.getSize());
    EXPECT_EQ(selections + 1, countIn("Vulkan text command has no selection descriptor set")) << logText();
}

TEST_F(VulkanTextCursorTest, SelectionQuadsAreOneTallerAndIndexedInOrder)
{
    // The heights become 15, 15 and 1. The last rectangle has no area and a negative x, and it is
    // still kept as a quad.
    const std::vector<Rect<float>> given = {{10, 20, 30, 14}, {0, 34, 100, 14}, {-5, 48, 0, 0}};
    for (const Rect<float>& rect : given) {
        m_device->cmdDraw2DTextInsertSelectionRect(m_commandBuffer, m_command, rect);
    }
    ASSERT_EQ(given.size(), m_command->m_selectionRects.getSize());
    // Quads and indices are held in two arrays that grow together: the entry at place i of the
    // index array is i, the place of its quad.
    ASSERT_EQ(given.size(), m_command->m_descriptorSetsSelectionRects.m_second->getSize());
    for (size_t i = 0; i < given.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ((std::vector<float>{given[i].x, given[i].y, given[i].width, given[i].height + 1.0f}),
                  cursorRectValues(m_command->m_selectionRects.m_data[i]));
        EXPECT_EQ(i, m_command->m_descriptorSetsSelectionRects.m_second->m_data[i]);
    }
    EXPECT_EQ(0u, m_command->m_glyphRects.getSize());
    EXPECT_EQ(nullptr, m_command->m_cursorRect);
}

TEST_F(VulkanTextCursorTest, RefusalsLeaveTheRecordUntouched)
{
    // An object of the graphics core's command buffer class, which the Vulkan device must refuse
    // although it has the right interface.
    IDeviceCommandBuffer2D* foreign = vek_createObject<IDeviceCommandBuffer2D>();
    ASSERT_NE(nullptr, foreign);
    // The text record of the graphics core, not the Vulkan one.
    DeviceDraw2DTextCommand* coreRecord = new DeviceDraw2DTextCommand();
    struct Case {
        const char* name;
        bool_t initialized;
        bool_t rendering;
        IDeviceCommandBuffer2D* commandBuffer;
        DeviceDraw2DTextCommand* command;
        std::string message;
    };
    // The two messages about a wrong class leave out the address, so a part of the text is enough
    // to match them. Each case is run with both operations, twelve calls in all.
    const std::vector<Case> cases = {
        {"device not started", 0, 0, m_commandBuffer, m_command, "This graphics device has not been initialized yet"},
        {"during a frame", 1, 1, m_commandBuffer, m_command, "This operation cannot be performed during the rendering"},
        {"no command buffer", 1, 0, nullptr, m_command, "The argument commandBuffer is NULL"},
        {"another class of command buffer", 1, 0, foreign, m_command, "is not a Vulkan command buffer 2D"},
        {"no record", 1, 0, m_commandBuffer, nullptr, "The argument command is NULL"},
        {"another class of record", 1, 0, m_commandBuffer, coreRecord, "is not a Vulkan draw 2d text command"},
    };
    using Operation = std::function<void(IDeviceCommandBuffer2D*, DeviceDraw2DTextCommand*)>;
    // The signature is paired with its call because the messages are the same for both operations;
    // the signature shows which method reported the refusal.
    const std::vector<std::pair<std::string, Operation>> operations = {
        {"VulkanGraphicsDevice::cmdDraw2DTextInsertCursor(",
         [this](IDeviceCommandBuffer2D* b, DeviceDraw2DTextCommand* c) {
             m_device->cmdDraw2DTextInsertCursor(b, c, Vector2<float>(30, 40), Rect<float>(10, 5, 80, 30), 1, 7, 18);
         }},
        {"VulkanGraphicsDevice::cmdDraw2DTextInsertSelectionRect(",
         [this](IDeviceCommandBuffer2D* b, DeviceDraw2DTextCommand* c) {
             m_device->cmdDraw2DTextInsertSelectionRect(b, c, Rect<float>(10, 20, 30, 14));
         }},
    };
    for (const auto& operation : operations) {
        for (const Case& c : cases) {
            SCOPED_TRACE(operation.first + " " + c.name);
            // The flags are written straight into the device to imitate its states. Both are put
            // back before the checks, so the next case and the teardown find a started device
            // outside a frame.
            m_device->m_initialized = c.initialized;
            m_device->m_frameRenderingStarted = c.rendering;
            const size_t before = countIn(c.message);
            const size_t calls = countIn(operation.first);
            operation.second(c.commandBuffer, c.command);
            m_device->m_initialized = 1;
            m_device->m_frameRenderingStarted = 0;
            EXPECT_EQ(before + 1, countIn(c.message)) << logText();
            EXPECT_EQ(calls + 1, countIn(operation.first));
        }
    }
    // Checked once at the end: the record went through eight of the twelve calls, and none may
    // have left a quad or an index.
    EXPECT_EQ(nullptr, m_command->m_cursorRect);
    EXPECT_EQ(0u, m_command->m_selectionRects.getSize());
    EXPECT_EQ(0u, m_command->m_descriptorSetsSelectionRects.m_second->getSize());
    coreRecord->release();
    foreign->release();
}

}  // namespace test_vulkan_text_cursor
