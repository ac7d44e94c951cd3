// The composed 2D commands a layer keeps until it ends: identities, the
// state of a new command, and the objects a command holds, given up once
// when it goes (also when the layer's list is its last owner).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/guids/vek_class_guids_graphics_context.h"
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/rendering/vek_i_device_uniform_buffer.h"
#include "vek_common/rendering/vek_i_draw_2d_rendering_layer.h"
#include "vek_graphics/context/vek_composed_draw_2d_commands.h"
#include "vek_graphics/device/vek_test_graphics_started.h"

namespace test_composed_draw_2d_commands {

using namespace vek;
using namespace vek_test;

namespace {

// The objects a text command can hold, each held by the test as well.
struct HeldCommandObjects {
    // Every slot gets an object of its own, apart from the syntax slots, which share m_syntaxText.
    // A reference lost or released twice therefore shows at the position of the object concerned.
    HeldCommandObjects()
        : m_uniformBuffer(vek_createObject<IDeviceUniformBuffer>()),
          m_fillMaterial(vek_createObject<IDeviceMaterial>()),
          m_fillBuffer(vek_createObject<IDeviceUniformBuffer>()),
          m_strokeMaterial(vek_createObject<IDeviceMaterial>()),
          m_strokeBuffer(vek_createObject<IDeviceUniformBuffer>()),
          m_cursorMaterial(vek_createObject<IDeviceMaterial>()),
          m_cursorBuffer(vek_createObject<IDeviceUniformBuffer>()),
          m_selectionMaterial(vek_createObject<IDeviceMaterial>()),
          m_selectionBuffer(vek_createObject<IDeviceUniformBuffer>()),
          m_feedbackObject(vek_createObject<IListOfObjects>()),
          m_text(new String("by reference")),
          m_deviceText(new DeviceDraw2DTextCommand()),
          m_syntaxText(new DeviceDraw2DTextCommand())
    {
    }

    // Hands one reference of each to p_command, as the recording call does.
    void giveTo(ComposedDraw2DTextCommand* p_command)
    {
        // The fields are overwritten without releasing what they held, so this is meant for a new
        // command, whose fields are null. A second call on the same command would leave the first
        // set of references without an owner.
        p_command->m_uniformBuffer = take(m_uniformBuffer);
        p_command->m_fillDeviceMaterial = take(m_fillMaterial);
        p_command->m_fillUniformBuffer = take(m_fillBuffer);
        p_command->m_strokeDeviceMaterial = take(m_strokeMaterial);
        p_command->m_strokeUniformBuffer = take(m_strokeBuffer);
        p_command->m_cursorDeviceMaterial = take(m_cursorMaterial);
        p_command->m_cursorUniformBuffer = take(m_cursorBuffer);
        p_command->m_selectionDeviceMaterial = take(m_selectionMaterial);
        p_command->m_selectionUniformBuffer = take(m_selectionBuffer);
        p_command->m_feedbackObject = take(m_feedbackObject);
        m_text.m_object->addRef();
        p_command->m_text = m_text.m_object;
        m_deviceText.m_object->addRef();
        p_command->m_deviceTextCommand = m_deviceText.m_object;
        // Slot 0 is left as it is. The one object goes into each further slot with a reference per
        // slot, so the loop adds kSyntaxCategoryCount - 1 references to it.
        for (uint32_t category = 1; category < ComposedDraw2DTextCommand::kSyntaxCategoryCount; ++category) {
            m_syntaxText.m_object->addRef();
            p_command->m_syntaxTextCommands[category] = m_syntaxText.m_object;
        }
    }

    // The references others than the test hold, one line per object.
    std::vector<uint32_t> othersReferences() const
    {
        // The order has to match kHeldOnce and kReleased, which are compared by position, with the
        // shared syntax text last.
        return {m_uniformBuffer.othersReferences(), m_fillMaterial.othersReferences(),
                m_fillBuffer.othersReferences(),    m_strokeMaterial.othersReferences(),
                m_strokeBuffer.othersReferences(),  m_cursorMaterial.othersReferences(),
                m_cursorBuffer.othersReferences(),  m_selectionMaterial.othersReferences(),
                m_selectionBuffer.othersReferences(), m_feedbackObject.othersReferences(),
                m_text.othersReferences(),          m_deviceText.othersReferences(),
                m_syntaxText.othersReferences()};
    }

    // The reference is added before the bare pointer leaves, so the receiver owns it and has to
    // release it. The test's own reference stays with p_held, which keeps the object readable
    // after the command is gone.
    template <typename I>
    static I* take(Held<I>& p_held)
    {
        p_held.m_object->addRef();
        return p_held.m_object;
    }

    Held<IDeviceUniformBuffer> m_uniformBuffer;
    Held<IDeviceMaterial> m_fillMaterial;
    Held<IDeviceUniformBuffer> m_fillBuffer;
    Held<IDeviceMaterial> m_strokeMaterial;
    Held<IDeviceUniformBuffer> m_strokeBuffer;
    Held<IDeviceMaterial> m_cursorMaterial;
    Held<IDeviceUniformBuffer> m_cursorBuffer;
    Held<IDeviceMaterial> m_selectionMaterial;
    Held<IDeviceUniformBuffer> m_selectionBuffer;
    Held<IListOfObjects> m_feedbackObject;
    Held<String> m_text;
    Held<DeviceDraw2DTextCommand> m_deviceText;
    Held<DeviceDraw2DTextCommand> m_syntaxText;
};

// Twelve objects sit in one field each. The last is the syntax text, held once for each slot from
// 1 up, so its 6 has to change along with kSyntaxCategoryCount.
const std::vector<uint32_t> kHeldOnce = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 6};
const std::vector<uint32_t> kReleased = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

}  // namespace

// The text command is also a composed command; the plain one is not a text
// command.
TEST(ComposedDraw2DCommands, IdentityOfBothKinds)
{
    GraphicsStarted started;
    ComposedDraw2DCommand* plain = new ComposedDraw2DCommand();
    ComposedDraw2DTextCommand* text = new ComposedDraw2DTextCommand();
    // The commands are kept as IObject pointers, so the identity calls below are answered by the
    // object's real class and not by the type of the variable.
    const struct {
        IObject* m_command;
        const char* m_className;
        const GUID_t& m_classGUID;
        bool m_isText;
    } commands[] = {
        {plain, "ComposedDraw2DCommand", VEK_COMPOSED_DRAW_2D_COMMAND_CLASS_GUID, false},
        {text, "ComposedDraw2DTextCommand", VEK_COMPOSED_DRAW_2D_TEXT_COMMAND_CLASS_GUID, true},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command.m_className);
        EXPECT_EQ(std::string(command.m_command->getClassName().getData()), command.m_className);
        EXPECT_EQ(command.m_command->getClassGUID(), command.m_classGUID);
        EXPECT_TRUE(command.m_command->findClassGUID(VEK_COMPOSED_DRAW_2D_COMMAND_CLASS_GUID));
        // This is the question that tells the two kinds apart: both answer to the composed
        // command's GUID, and the text command alone answers to the text GUID.
        EXPECT_EQ(command.m_command->findClassGUID(VEK_COMPOSED_DRAW_2D_TEXT_COMMAND_CLASS_GUID) != 0,
                  command.m_isText);
        EXPECT_TRUE(command.m_command->findClassGUID(VEK_OBJECT_CLASS_GUID));
        EXPECT_EQ(command.m_command->queryInterface(command.m_classGUID), command.m_command);
    }
    // Asking a text command for its base class has to give the same object back, so code handling
    // a mixed list can work with the general interface.
    EXPECT_EQ(text->queryInterface(VEK_COMPOSED_DRAW_2D_COMMAND_CLASS_GUID), static_cast<IObject*>(text));
    plain->release();
    text->release();
}

TEST(ComposedDraw2DCommands, ANewTextCommandHoldsNothing)
{
    GraphicsStarted started;
    ComposedDraw2DTextCommand* command = new ComposedDraw2DTextCommand();
    EXPECT_EQ(command->m_transform, Matrix3x3<float>());
    // Null matters here because giveTo overwrites these fields without a release, and because a
    // command may be destroyed before anything was recorded into it, as happens at the end of this
    // test.
    const IObject* held[] = {command->m_uniformBuffer,         command->m_fillDeviceMaterial,
                             command->m_fillUniformBuffer,     command->m_strokeDeviceMaterial,
                             command->m_strokeUniformBuffer,   command->m_cursorDeviceMaterial,
                             command->m_cursorUniformBuffer,   command->m_selectionDeviceMaterial,
                             command->m_selectionUniformBuffer, command->m_feedbackObject};
    for (const IObject* object : held) {
        EXPECT_EQ(object, nullptr);
    }
    EXPECT_EQ(command->m_text, nullptr);
    EXPECT_EQ(command->m_indentation, VEK_TEXT_INDENTATION_LEFT);
    EXPECT_EQ(command->m_pointerFeedbackQuery, nullptr);
    EXPECT_EQ(command->m_feedbackCallback, nullptr);
    EXPECT_TRUE(command->m_feedbackName.isEmpty());
    EXPECT_EQ(command->m_deviceTextCommand, nullptr);
    // This walks the whole array, slot 0 included. giveTo does not set that slot, so the null seen
    // here is still there when a filled command is destroyed.
    for (DeviceDraw2DTextCommand* syntax : command->m_syntaxTextCommands) {
        EXPECT_EQ(syntax, nullptr);
    }
    command->release();
}

TEST(ComposedDraw2DCommands, DestructionGivesUpEveryHeldObjectOnce)
{
    // It is declared before the objects and so destroyed after them: the graphics side is still up
    // when the last references are given up.
    GraphicsStarted started;
    HeldCommandObjects objects;
    ComposedDraw2DTextCommand* command = new ComposedDraw2DTextCommand();
    objects.giveTo(command);
    // Checked before the release as well, since the zeros at the end would prove nothing if the
    // command had not held its references first.
    EXPECT_EQ(objects.othersReferences(), kHeldOnce);
    // By reference: the command reads the caller's String as it is now.
    *objects.m_text.m_object = "edited";
    EXPECT_EQ(std::string(command->m_text->getData()), "edited");
    // A new command has one owner, its maker, so this single release destroys it.
    command->release();
    EXPECT_EQ(objects.othersReferences(), kReleased);
}

// The list is the last owner: the layer's end takes the commands with it.
TEST(ComposedDraw2DCommands, TheLayersListOwnsItsCommands)
{
    GraphicsStarted started;
    HeldCommandObjects objects;
    IDraw2DRenderingLayer* layer = vek_createObject<IDraw2DRenderingLayer>();
    ComposedDraw2DTextCommand* command = new ComposedDraw2DTextCommand();
    objects.giveTo(command);
    // The list takes a reference of its own, so the maker's can be given up right after. The count
    // of 0 below stands for one remaining owner, as a count leaves out the first one.
    layer->getMutableComposedDrawCommands(0)->pushBack(command);
    command->release();
    EXPECT_EQ(command->getReferenceCount(), 0u);
    EXPECT_EQ(objects.othersReferences(), kHeldOnce);
    // The release runs down the chain from layer to list to command to the held objects. Reading
    // the counts afterwards works because the test still holds each object itself.
    layer->release();
    EXPECT_EQ(objects.othersReferences(), kReleased);
}

// The query is copied in, and replacing it by its own copy keeps it.
TEST(ComposedDraw2DCommands, ThePointerQueryIsAnOwnedCopy)
{
    GraphicsStarted started;
    ComposedDraw2DTextCommand* command = new ComposedDraw2DTextCommand();
    PointerFeedbackQuery query;
    query.point = Vector2<float>(12.5f, -3.0f);
    query.lineOffset = 4;
    query.inLayerCoordinates = 1;
    command->setPointerFeedbackQuery(&query);
    ASSERT_NE(command->m_pointerFeedbackQuery, nullptr);
    EXPECT_NE(command->m_pointerFeedbackQuery, &query);
    // Changing the source after the call shows that the command does not point to it: the value
    // read further down is still 4, not 9.
    query.lineOffset = 9;
    // The argument is the very copy the call is about to replace. The new copy has to be made
    // before the old one is freed, or the values would be read from freed memory.
    command->setPointerFeedbackQuery(command->m_pointerFeedbackQuery);
    ASSERT_NE(command->m_pointerFeedbackQuery, nullptr);
    EXPECT_EQ(command->m_pointerFeedbackQuery->point.x, 12.5f);
    EXPECT_EQ(command->m_pointerFeedbackQuery->point.y, -3.0f);
    EXPECT_EQ(command->m_pointerFeedbackQuery->lineOffset, 4);
    EXPECT_EQ(command->m_pointerFeedbackQuery->inLayerCoordinates, 1);
    command->setPointerFeedbackQuery(nullptr);
    EXPECT_EQ(command->m_pointerFeedbackQuery, nullptr);
    // Set once more so that the command is destroyed while it owns a copy, the case in which the
    // destructor has something to free.
    command->setPointerFeedbackQuery(&query);
    command->release();
}

}  // namespace test_composed_draw_2d_commands
