// cmdDraw2DText and cmdDraw2DTextByRef: what a composed text command keeps,
// what the device is asked for, and the references taken and given up.
#include <gtest/gtest.h>

#include <string>

#include "vek_graphics/context/vek_test_text_recording.h"

namespace test_text_commands {

using namespace vek;
using namespace vek_test;

namespace {

// Expected in the log when a text command is requested on an initialised context without a current
// layer.
const char* const kNoLayerMessage =
    "There is no current draw 2D rendering layer, beginDraw2DRenderingLayer has not been called or failed before";

class TextCommandTest : public TextRecordingTest {
protected:
    // An object to hand over as feedback object: the test keeps a reference
    // of its own, so the count tells whether the handed-over one is held.
    IObject* feedbackObject()
    {
        // With the added reference the count is 1, meaning two owners: the test and whoever
        // receives the object. It falls to 0 once the receiver gives its reference up, and the
        // test can still read it then.
        IObject* object = own(vek_createObject<IListOfObjects>());
        object->addRef();
        return object;
    }
};

}  // namespace

TEST_F(TextCommandTest, KeepsACopyOfTheCallAndAsksTheDeviceWithIt)
{
    TextCallArguments arguments;
    arguments.indentation = VEK_TEXT_INDENTATION_CENTER;
    arguments.font.family = "Sans";
    // Chosen together with the scale of 2: the command should keep 12 * 2 = 24 as its font size.
    arguments.font.size = 12.0f;
    arguments.scale = 2.0f;
    arguments.page.pageType = VEK_TEXT_PAGE_TYPE_MULTILINE;
    arguments.page.cursorPositionInBytes = 3;
    arguments.rect = Rect<float>(5.0f, 6.0f, 70.0f, 80.0f);
    arguments.fill = makeAttribute();
    // Eleven bytes with a zero byte after the fifth, to show where the kept text ends.
    const String text("Hello\0World", 11);
    record(text, arguments);

    ASSERT_EQ(1u, commandCount());
    // The local variable hides the fixture's method of the same name, so the call needs this->.
    ComposedDraw2DTextCommand* command = this->command();
    ASSERT_NE(nullptr, command);
    EXPECT_EQ(0u, command->getReferenceCount()) << "the layer's list is the only owner";
    ASSERT_NE(nullptr, command->m_text);
    EXPECT_NE(&text, command->m_text);
    // Built from data and length together, so the copy must really be 5 bytes long; a kept length
    // of 11 would make the strings differ.
    EXPECT_EQ(std::string("Hello"), std::string(command->m_text->getData(), command->m_text->getLength()));
    EXPECT_EQ(VEK_TEXT_INDENTATION_CENTER, command->m_indentation);
    EXPECT_EQ(String("Sans"), command->m_fontDescription.family);
    // The scale is already multiplied into the stored description.
    EXPECT_EQ(24.0f, command->m_fontDescription.size);
    EXPECT_EQ(VEK_TEXT_PAGE_TYPE_MULTILINE, command->m_textPage.pageType);
    EXPECT_EQ(3u, command->m_textPage.cursorPositionInBytes);
    EXPECT_EQ(arguments.rect, command->m_rect);

    ASSERT_EQ(1u, device().count("cmdDraw2DText"));
    const RecordedCall& call = *device().find("cmdDraw2DText");
    // Asked with 0, so the comparison leaves no reference behind.
    EXPECT_EQ(m_layer->getCommandBuffer(0), call.m_buffer2D);
    EXPECT_EQ("Hello", call.m_text);
    EXPECT_EQ(VEK_TEXT_INDENTATION_CENTER, call.m_indentation);
    EXPECT_EQ(&command->m_fontDescription, call.m_fontDescription) << "the scaled size goes to the device";
    EXPECT_EQ(&command->m_textPage, call.m_textPage);
    EXPECT_EQ(arguments.rect, call.m_rect);
    // The device gets the address of the matrix stored in the command. No transform was passed in,
    // so this pointer is not null even when the caller's was.
    EXPECT_EQ(&command->m_transform, call.m_transformPointer);
    EXPECT_EQ(arguments.fill, call.m_fill);
    // What the device returned is kept by the command, so that a later layout can use it again.
    EXPECT_EQ(call.m_result, command->m_deviceTextCommand);
    ASSERT_NE(nullptr, command->m_deviceTextCommand);
    EXPECT_EQ(1u, command->m_deviceTextCommand->getReferenceCount()) << "held by the buffer and the command";
    // A complete, valid call must pass without a graphics warning.
    EXPECT_EQ(0u, m_setup.countInLog("WARN  graphics"));
}

TEST_F(TextCommandTest, KeepsItsDeviceRecordWhenTheLayerIsBegunAgain)
{
    TextCallArguments arguments;
    arguments.fill = makeAttribute();
    record("text", arguments);
    ComposedDraw2DTextCommand* command = this->command();
    ASSERT_NE(nullptr, command);
    // Borrowed from the command; it stays valid because the command is not deleted in this test.
    DeviceDraw2DTextCommand* deviceRecord = command->m_deviceTextCommand;
    ASSERT_NE(nullptr, deviceRecord);
    m_context->endDraw2DRenderingLayer();

    // Beginning the kept layer again empties its buffer: the command's own
    // reference keeps the record for the next layout.
    ASSERT_EQ(m_layer, m_context->beginDraw2DRenderingLayer(m_layer, Draw2DEnvironment()));
    // Down from two owners to one: the buffer's reference went when it was emptied, the command's
    // remains.
    EXPECT_EQ(0u, deviceRecord->getReferenceCount());
    // Forgets the calls of the first layout, so that the rendering call found below can come just
    // from the second end of the layer.
    device().clearCalls();
    m_context->endDraw2DRenderingLayer();
    // Ending the layer is what hands the kept command to the device. It must arrive with the same
    // record, although the text was not recorded again.
    const RecordedCall* run = device().find("cmdDraw2DTextBitmapRendering");
    ASSERT_NE(nullptr, run);
    EXPECT_EQ(deviceRecord, run->m_textCommand);
    EXPECT_EQ("text", run->m_text);
}

TEST_F(TextCommandTest, AUniformBufferTakesThePlaceOfTheTransform)
{
    Matrix3x3<float> transform;
    // One changed element is enough to tell this matrix from the identity that the other cases
    // expect.
    transform.v[2] = 7.0f;
    IDeviceUniformBuffer* uniformBuffer = own(vek_createObject<IDeviceUniformBuffer>());
    struct Case {
        const char* name;
        const Matrix3x3<float>* transform;
        IDeviceUniformBuffer* uniformBuffer;
        // The rule under test: a uniform buffer wins. With both given, the command keeps the
        // identity and drops the caller's transform, so element 2 is 0 and not 7.
        Matrix3x3<float> expectedTransform;
    };
    const Case cases[] = {
        {"neither", nullptr, nullptr, Matrix3x3<float>()},
        {"transform", &transform, nullptr, transform},
        {"uniform buffer", nullptr, uniformBuffer, Matrix3x3<float>()},
        {"both", &transform, uniformBuffer, Matrix3x3<float>()},
    };
    // All cases record into the same layer, so the commands pile up and each case looks at its own
    // position.
    uint64_t index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextCallArguments arguments;
        arguments.fill = makeAttribute();
        arguments.transform = c.transform;
        arguments.uniformBuffer = c.uniformBuffer;
        record("text", arguments);
        ComposedDraw2DTextCommand* command = this->command(index++);
        ASSERT_NE(nullptr, command);
        EXPECT_EQ(c.expectedTransform, command->m_transform);
        EXPECT_EQ(c.uniformBuffer, command->m_uniformBuffer);
        // The recorded calls pile up too; the last one belongs to this case.
        EXPECT_EQ(c.uniformBuffer, device().callsNamed("cmdDraw2DText").back()->m_uniformBuffer);
    }
    // One reference per command that keeps it, given up with the commands.
    const uint32_t held = uniformBuffer->getReferenceCount();
    m_layer->deleteComposedDrawCommands();
    // Two of the four cases passed the buffer, so deleting the commands takes away exactly two
    // references. Comparing with the earlier count keeps the check independent of who else holds
    // the buffer.
    EXPECT_EQ(held - 2, uniformBuffer->getReferenceCount());
}

TEST_F(TextCommandTest, KeepsTheDeviceObjectsOfTheFourAttributes)
{
    // The first and the last of the four attributes are set and the two between them left null, so
    // a mix-up of positions would show.
    IDrawingAttribute* fill = makeAttribute();
    IDrawingAttribute* selection = makeAttribute();
    TextCallArguments arguments;
    arguments.fill = fill;
    arguments.selection = selection;
    record("text", arguments);
    ComposedDraw2DTextCommand* command = this->command();
    ASSERT_NE(nullptr, command);
    // The command keeps the attribute's own device objects, not copies. Asking with 0 adds no
    // reference that would disturb the counts below.
    EXPECT_EQ(fill->getMutableDeviceMaterial(0), command->m_fillDeviceMaterial);
    EXPECT_EQ(fill->getMutableDeviceUniformBuffer(0), command->m_fillUniformBuffer);
    // A missing attribute leaves both its material and its uniform buffer null.
    EXPECT_EQ(nullptr, command->m_strokeDeviceMaterial);
    EXPECT_EQ(nullptr, command->m_strokeUniformBuffer);
    EXPECT_EQ(nullptr, command->m_cursorDeviceMaterial);
    EXPECT_EQ(nullptr, command->m_cursorUniformBuffer);
    EXPECT_EQ(selection->getMutableDeviceMaterial(0), command->m_selectionDeviceMaterial);
    EXPECT_EQ(selection->getMutableDeviceUniformBuffer(0), command->m_selectionUniformBuffer);
    // Two owners: the attribute and the command.
    EXPECT_EQ(1u, command->m_fillDeviceMaterial->getReferenceCount());
    EXPECT_EQ(1u, command->m_selectionUniformBuffer->getReferenceCount());
    const RecordedCall& call = *device().find("cmdDraw2DText");
    EXPECT_EQ(fill, call.m_fill);
    EXPECT_EQ(nullptr, call.m_stroke);
    EXPECT_EQ(nullptr, call.m_cursor);
    EXPECT_EQ(selection, call.m_selection);

    m_layer->deleteComposedDrawCommands();
    // Read through the attribute, because the command is gone by now; the attribute is the sole
    // owner again.
    EXPECT_EQ(0u, fill->getMutableDeviceMaterial(0)->getReferenceCount());
    EXPECT_EQ(0u, selection->getMutableDeviceUniformBuffer(0)->getReferenceCount());
}

TEST_F(TextCommandTest, FeedbackObjectAndName)
{
    struct Case {
        const char* name;
        bool byReference;
        bool withObject;
        // The copying call keeps the name just when there is a feedback object to go with it,
        // while the call by reference keeps it in either case.
        bool nameKept;
    };
    const Case cases[] = {
        {"copy with object", false, true, true},
        {"copy without object", false, false, false},
        {"by reference with object", true, true, true},
        {"by reference without object", true, false, true},
    };
    uint64_t index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextCallArguments arguments;
        arguments.fill = makeAttribute();
        arguments.feedbackObject = c.withObject ? feedbackObject() : nullptr;
        arguments.feedbackName = "box";
        // Made on the heap and reference counted, because the call by reference shares this very
        // object with the command.
        String* text = own(new String("text"));
        if (c.byReference) {
            recordByRef(text, arguments);
        } else {
            record(*text, arguments);
        }
        ComposedDraw2DTextCommand* command = this->command(index++);
        ASSERT_NE(nullptr, command);
        // Also covers the cases without an object, where both sides are null.
        EXPECT_EQ(arguments.feedbackObject, command->m_feedbackObject);
        EXPECT_EQ(c.nameKept ? String("box") : String(), command->m_feedbackName);
        if (c.withObject) {
            // Still 1, the test and the command: a count of 2 would mean the command added a
            // reference to the one it was given, and 0 that it gave that one up.
            EXPECT_EQ(1u, arguments.feedbackObject->getReferenceCount()) << "taken over, none added";
        }
    }
}

TEST_F(TextCommandTest, ByReferenceKeepsTheCallersStringUntilTheCommandGoes)
{
    String* text = own(new String("before"));
    TextCallArguments arguments;
    arguments.fill = makeAttribute();
    recordByRef(text, arguments);
    ComposedDraw2DTextCommand* command = this->command();
    ASSERT_NE(nullptr, command);
    // The same address, not an equal copy; this is the difference from cmdDraw2DText.
    EXPECT_EQ(text, command->m_text);
    // The command holds a reference beside the test's, so the string outlives a caller who lets go
    // early.
    EXPECT_EQ(1u, text->getReferenceCount());
    EXPECT_EQ("before", device().find("cmdDraw2DText")->m_text);
    *text = "after";
    // The command sees the later change because it shares the string, while the device was given
    // the text as it stood at the time of the call.
    EXPECT_EQ(String("after"), *command->m_text);

    m_layer->deleteComposedDrawCommands();
    // Deleting the command gives up its reference and no more; the test's own is left.
    EXPECT_EQ(0u, text->getReferenceCount());
}

TEST_F(TextCommandTest, KeepsItsOwnCopyOfThePointerQuery)
{
    // Lives on the stack of the test, which is why the command must not keep its address.
    PointerFeedbackQuery query;
    query.point = Vector2<float>(3.0f, 4.0f);
    query.lineOffset = -2;
    query.inLayerCoordinates = 1;
    TextCallArguments arguments;
    arguments.fill = makeAttribute();
    arguments.query = &query;
    record("text", arguments);
    // The second command is recorded without a query, to show that none is made up or carried over
    // from the first.
    arguments.query = nullptr;
    record("text", arguments);

    ComposedDraw2DTextCommand* withQuery = command(0);
    ASSERT_NE(nullptr, withQuery);
    ASSERT_NE(nullptr, withQuery->m_pointerFeedbackQuery);
    EXPECT_NE(&query, withQuery->m_pointerFeedbackQuery);
    // Every field is given a value other than zero and checked on its own, so a field left out of
    // the copy would show.
    EXPECT_EQ(query.point, withQuery->m_pointerFeedbackQuery->point);
    EXPECT_EQ(-2, withQuery->m_pointerFeedbackQuery->lineOffset);
    EXPECT_EQ(1, withQuery->m_pointerFeedbackQuery->inLayerCoordinates);
    ASSERT_NE(nullptr, command(1));
    EXPECT_EQ(nullptr, command(1)->m_pointerFeedbackQuery);
}

TEST_F(TextCommandTest, ACommandTheDeviceCannotMakeIsDropped)
{
    // Makes the recording device return no text record, the one failure that happens after the
    // command has already taken its references.
    device().m_refuseText = true;
    IObject* object = feedbackObject();
    TextCallArguments arguments;
    arguments.fill = makeAttribute();
    arguments.feedbackObject = object;
    record("text", arguments);
    // The device was asked once, so the refusal came from it and not from an earlier check of the
    // context.
    EXPECT_EQ(1u, device().count("cmdDraw2DText"));
    // The command must not reach the layer's list, where it would be run without a device record.
    EXPECT_EQ(0u, commandCount());
    EXPECT_EQ(1u, m_setup.countInLog("Unable to create draw2D text command from device"));
    EXPECT_EQ(0u, object->getReferenceCount()) << "the dropped command gave up the feedback object";
    // The references to the attribute's device objects are undone as well; the attribute is left
    // as sole owner.
    EXPECT_EQ(0u, arguments.fill->getMutableDeviceMaterial(0)->getReferenceCount());
}

TEST_F(TextCommandTest, RefusedStatesWarnAndGiveUpTheFeedbackObject)
{
    // The flag tells whether the context is initialised. The second one is, but no layer is begun
    // on it, so it gets past the first check and fails at the next.
    IGraphicsContext* uninitialized = m_setup.createContext(false);
    IGraphicsContext* withoutLayer = m_setup.createContext(true);
    struct Case {
        const char* name;
        IGraphicsContext* context;
        bool inFrame;
        const char* message;
    };
    const Case cases[] = {
        {"not initialised", uninitialized, false, "This graphics context has not been initialized yet"},
        {"no current layer", withoutLayer, false, kNoLayerMessage},
        {"in a frame", m_context, true,
         "This operation cannot be performed during the rendering but only during the draw 2D rendering layer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.inFrame) {
            // The frame is begun here and ended at the bottom of the loop, so this state holds for
            // the three calls of the case.
            ASSERT_TRUE(c.context->beginFrameRendering(ColorRGBA<float>(), 1.0f));
        }
        device().clearCalls();
        // The log covers the whole test, so the check below works with the difference.
        const size_t warnings = m_setup.countInLog(c.message);
        // Each refused call gives up the reference handed to it, so the two calls need an object
        // each.
        IObject* object = feedbackObject();
        IObject* byReferenceObject = feedbackObject();
        String text("text");
        // Interleaved: the log holds back a line repeated right after itself.
        c.context->cmdDraw2DText(text, VEK_TEXT_INDENTATION_LEFT, FontDescription(), TextPage(), Rect<float>(), 1.0f,
                                 nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, object, String(),
                                 nullptr);
        c.context->cmdDraw2DTextByRef(&text, VEK_TEXT_INDENTATION_LEFT, FontDescription(), TextPage(), Rect<float>(),
                                      1.0f, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                      byReferenceObject, String(), nullptr);
        // The third call has no feedback object: the refusal must cope with null and still warn.
        c.context->cmdDraw2DText(text, VEK_TEXT_INDENTATION_LEFT, FontDescription(), TextPage(), Rect<float>(), 1.0f,
                                 nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, String(),
                                 nullptr);
        // One warning for each of the three calls.
        EXPECT_EQ(3u, m_setup.countInLog(c.message) - warnings);
        EXPECT_EQ(0u, object->getReferenceCount());
        EXPECT_EQ(0u, byReferenceObject->getReferenceCount());
        // The string is a local variable, so a reference kept by the refused call would outlive
        // it. The count of 0 shows that none was added.
        EXPECT_EQ(0u, text.getReferenceCount());
        // The state is checked before the device is involved, so no text call reaches it.
        EXPECT_EQ(0u, device().count("cmdDraw2DText"));
        if (c.inFrame) {
            c.context->endFrameRendering(0);
        }
    }
    // None of the refused calls left a command in the fixture's own layer.
    EXPECT_EQ(0u, commandCount());
}

}  // namespace test_text_commands
