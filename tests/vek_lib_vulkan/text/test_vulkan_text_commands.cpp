// cmdDraw2DText and cmdDraw2DTextPrepareResources on a started device: what
// a queued text record keeps, the references it holds, the refusals, and
// the descriptor sets a preparation makes (one per code with a texture,
// one for the cursor, one for the selection, every binding written).
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "vek_common/graphics/vek_font_description.h"
#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_common/rendering/vek_i_device_command_buffer_2d.h"
#include "vek_lib_vulkan/commands/vek_vulkan_draw_2d_text_command.h"
#include "vek_lib_vulkan/drawing/vek_test_vulkan_record_2d_setup.h"
#include "vek_lib_vulkan/fonts/vek_vulkan_font_face.h"
#include "vek_lib_vulkan/textures/vek_vulkan_image_texture_2d.h"

namespace test_vulkan_text_commands {

using namespace vek;
using Strings = std::vector<std::string>;

// The part of the signatures both compilers spell alike.
const char* const g_textSignature = "vek::VulkanGraphicsDevice::cmdDraw2DText(";
// The closing parenthesis matters in both signatures: a search for cmdDraw2DText( cannot hit a log
// line of this longer method name, so the refusals of the two calls are counted apart.
const char* const g_prepareSignature = "vek::VulkanGraphicsDevice::cmdDraw2DTextPrepareResources(";

// Fixture for records queued on the started device of the base class. queue() hands the fixture's
// font, page, rectangle and attributes to the device, face() builds a font face by hand without
// loading a font, and prepared() joins the two. The members are read at the moment of queueing, so
// a test that wants another cursor, selection or page flag sets it before it calls prepared().
class VulkanTextCommands : public vek_test::VulkanRecord2DTest {
protected:
    void SetUp() override
    {
        // A skip or fatal failure in the base SetUp returns from that function alone. Without the
        // check that follows, the attributes would be requested on a fixture that is not set up.
        vek_test::VulkanRecord2DTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        m_glyph = attribute("glyph");
        m_path = attribute("path");
        m_cursor = attribute("cursor");
        m_selection = attribute("selection");
    }

    // Queues p_text with the fixture's data. The length comes from strlen, so p_text must be
    // terminated and not null. The record keeps the pointer, so the characters must outlive it, as
    // the string literals of these tests do.
    DeviceDraw2DTextCommand* queue(IDeviceCommandBuffer2D* p_commandBuffer, const char* p_text,
                                   const Matrix3x3<float>* p_transform = nullptr,
                                   IDeviceUniformBuffer* p_uniformBuffer = nullptr)
    {
        return m_device->cmdDraw2DText(p_commandBuffer, p_text, std::strlen(p_text), VEK_TEXT_INDENTATION_CENTER,
                                       &m_font, &m_page, &m_rect, p_transform, p_uniformBuffer, m_glyph, m_path,
                                       m_cursor, m_selection);
    }

    // Counts the records of the fixture's own command buffer; a record queued elsewhere does not
    // show here.
    size_t records() const { return m_commandBuffer->getDrawCommands().getSize(); }

    // Counts over the whole log so far. A test that expects one new refusal therefore takes the
    // count before the call and compares it afterwards.
    size_t textLines(const std::string& p_message) const
    {
        return vek_test::countLogTextLines(logText(), g_textSignature, p_message);
    }

    size_t prepareLines(const std::string& p_message) const
    {
        return vek_test::countLogTextLines(logText(), g_prepareSignature, p_message);
    }

    // A font face of p_device whose glyphs for p_textured have a texture
    // (uploaded) and for p_plain have none (the space of a real face).
    VulkanFontFace* face(const std::string& p_textured, const std::string& p_plain,
                         VulkanGraphicsDevice* p_device = nullptr)
    {
        VulkanGraphicsDevice* device = p_device != nullptr ? p_device : m_device;
        VulkanFontFace* made = new VulkanFontFace();
        // The face is tied to the outermost device, because preparation refuses a face whose
        // device is a different one.
        made->setGraphicsDevice(dynamic_cast<IGraphicsDevice*>(device->outermostDevice()));
        for (char c : p_textured + p_plain) {
            VulkanGlyph* glyph = new VulkanGlyph();
            if (p_textured.find(c) != std::string::npos) {
                IDeviceImageTexture2D* texture =
                    device->createDeviceImageTexture2DFromImage(3, 5, VEK_PIXEL_FORMAT_RGBA_32, nullptr);
                // An ASSERT_ macro returns without a value, which a function returning a pointer
                // cannot do, so a failed texture is recorded here and the loop goes on.
                EXPECT_NE(nullptr, texture) << logText();
                glyph->m_texture = const_cast<VulkanImageTexture2D*>(vek_classObjectOf<VulkanImageTexture2D>(texture));
            }
            // Plain char may be signed. Without the cast a code above 127 would become negative
            // and miss its place in the table. The two strings must not share a character, as the
            // later glyph would replace the earlier entry.
            made->m_glyphTable[(unsigned char)c] = glyph;
        }
        // One flush after the loop covers the textures of all glyphs of the face.
        EXPECT_TRUE(device->flushPendingUploads());
        // m_owned keeps the face, so the tests use the returned pointer without releasing it.
        m_owned.push_back(made);
        return made;
    }

    // Builds the map of codes that a preparation takes, each code mapped to itself. The tests
    // expect the descriptor slots in the order of p_codes, so they rely on the map being walked in
    // insertion order: "a z." gives slot 0 to a, 1 to the space, 2 to z and 3 to the full stop.
    static HashMap<unsigned int, unsigned int> used(const std::string& p_codes)
    {
        HashMap<unsigned int, unsigned int> map;
        for (char c : p_codes) {
            map.insert((unsigned char)c, (unsigned char)c);
        }
        return map;
    }

    // Queues a record and prepares it for p_codes. The text is the same whatever the codes are,
    // since the slots follow from the map and not from the characters of the text. A refused or
    // failed preparation still returns the record, so the caller looks at m_fontFace to learn
    // whether it worked.
    VulkanDraw2DTextCommand* prepared(const std::string& p_codes, VulkanFontFace* p_face)
    {
        VulkanDraw2DTextCommand* record = static_cast<VulkanDraw2DTextCommand*>(queue(m_commandBuffer, "ab."));
        if (record != nullptr) {
            m_device->cmdDraw2DTextPrepareResources(m_commandBuffer, record, p_face, used(p_codes));
        }
        return record;
    }

    // The bindings written into a set, in order, each once.
    std::set<uint32_t> bindingsOf(VkDescriptorSet p_set) const
    {
        // The hook logs pairs of set and binding. Collecting them in a std::set drops repeats and
        // order, so the result can be compared with allBindings(). The log keeps growing until a
        // test clears it.
        std::set<uint32_t> bindings;
        for (const auto& write : m_hooks->m_descriptorWrites) {
            if (write.first == p_set) {
                bindings.insert(write.second);
            }
        }
        return bindings;
    }

    static std::set<uint32_t> allBindings()
    {
        // Bindings 0 to 17. Comparing against the full set finds a missing binding as well as one
        // beyond 17.
        std::set<uint32_t> bindings;
        for (uint32_t binding = 0; binding < 18; ++binding) {
            bindings.insert(binding);
        }
        return bindings;
    }

    // The record stores the addresses of the font, page and rectangle, so these are members and
    // not locals of queue(); they must stay alive while a record may still use them.
    FontDescription m_font;
    TextPage m_page;
    Rect<float> m_rect = Rect<float>(1, 2, 300, 40);
    // Null until SetUp has run through. The cursor test swaps m_cursor and m_selection, also for
    // null, before it queues.
    IDrawingAttribute* m_glyph = nullptr;
    IDrawingAttribute* m_path = nullptr;
    IDrawingAttribute* m_cursor = nullptr;
    IDrawingAttribute* m_selection = nullptr;
};

TEST_F(VulkanTextCommands, QueuedRecordKeepsTheCallersDataAndItsReferences)
{
    const char* text = "Hello";
    // The device's own buffer serves as the uniform buffer, which spares the test creating and
    // releasing one.
    IDeviceUniformBuffer* uniform = m_device->m_defaultTransformUniformBuffer;
    // The counts are taken before queueing and compared as differences, so it does not matter how
    // many other holders the objects have.
    const uint32_t uniformCount = uniform->getReferenceCount();
    const uint32_t glyphCount = m_glyph->getReferenceCount();
    const uint32_t deviceCount = m_device->getReferenceCount();
    Matrix3x3<float> transform;
    transform.v[0] = 2;
    transform.v[1] = 3;
    transform.v[3] = 4;
    transform.v[4] = 5;
    transform.v[6] = 10;
    transform.v[7] = 20;
    // Elements 2, 5 and 8 form the third row, which the record drops. They get 7, 8 and 9 instead
    // of the 0, 0, 1 of an affine matrix, so that a value copied by mistake would show up in the
    // 4x4 matrix.
    transform.v[2] = 7;
    transform.v[5] = 8;
    transform.v[8] = 9;

    DeviceDraw2DTextCommand* queued = queue(m_commandBuffer, text, &transform, uniform);
    ASSERT_NE(nullptr, queued) << logText();
    // The static_cast below checks nothing at run time, so the class is confirmed first.
    ASSERT_TRUE(queued->findClassGUID(VEK_VULKAN_DRAW_2D_TEXT_COMMAND_CLASS_GUID));
    VulkanDraw2DTextCommand* record = static_cast<VulkanDraw2DTextCommand*>(queued);
    // Pointers kept, nothing copied.
    EXPECT_EQ(text, record->getText());
    EXPECT_EQ(5u, record->getTextLength());
    EXPECT_EQ(VEK_TEXT_INDENTATION_CENTER, record->getIndentation());
    EXPECT_EQ(&m_font, record->getFontDescription());
    EXPECT_EQ(&m_page, record->getTextPage());
    EXPECT_EQ(&m_rect, record->getRect());
    // The 3x3's third row is dropped; translation in 12 and 13.
    EXPECT_EQ(1, record->m_hasTransform);
    // Laid out column by column: v[0] and v[1] go to 0 and 1, v[3] and v[4] to 4 and 5, and the
    // translation v[6] and v[7] to 12 and 13. Elements 10 and 15 are the ones of the identity.
    const float lifted[16] = {2, 3, 0, 0, 4, 5, 0, 0, 0, 0, 1, 0, 10, 20, 0, 1};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(lifted[i], record->m_transform.v[i]) << "element " << i;
    }
    // The lifted matrix lives in m_transform. The 3x3 matrix behind getTransform() keeps its
    // default value even though a transform was given.
    EXPECT_TRUE(record->getTransform() == Matrix3x3<float>());
    EXPECT_EQ(uniform, record->getUniformBuffer(0));
    EXPECT_EQ(uniformCount + 1, uniform->getReferenceCount());
    EXPECT_EQ(m_glyph, record->getBitmapTextAttribute(0));
    EXPECT_EQ(m_path, record->getPathTextAttribute(0));
    EXPECT_EQ(m_cursor, record->getCursorAttribute(0));
    EXPECT_EQ(m_selection, record->getSelectionAttribute(0));
    EXPECT_EQ(glyphCount + 1, m_glyph->getReferenceCount());
    EXPECT_EQ(m_device, record->m_graphicsDevice);
    EXPECT_EQ(deviceCount + 1, m_device->getReferenceCount());
    // Not prepared yet.
    EXPECT_EQ(nullptr, record->m_fontFace);
    EXPECT_EQ(VK_NULL_HANDLE, record->m_vkDescriptorPool);
    // Held by the command buffer's list alone; a caller that keeps the
    // record takes a reference of its own.
    ASSERT_EQ(1u, records());
    EXPECT_EQ(queued, m_commandBuffer->getDrawCommands().back());
    // The list's hold reads as a count of 0, not 1.
    EXPECT_EQ(0u, record->getReferenceCount());

    // Clearing the list lets go of the record, and with it the references it took. record and
    // queued must not be used after this line; the counts are read from the buffer, the attribute
    // and the device.
    m_commandBuffer->clearDrawCommands();
    EXPECT_EQ(uniformCount, uniform->getReferenceCount());
    EXPECT_EQ(glyphCount, m_glyph->getReferenceCount());
    EXPECT_EQ(deviceCount, m_device->getReferenceCount());
}

// With no transform given, m_transform keeps its default value, so m_hasTransform is what tells a
// missing transform from a default one.
TEST_F(VulkanTextCommands, WithoutTransformTheRecordKeepsNone)
{
    VulkanDraw2DTextCommand* record = static_cast<VulkanDraw2DTextCommand*>(queue(m_commandBuffer, "x"));
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(0, record->m_hasTransform);
    EXPECT_TRUE(record->m_transform == Matrix4x4<float>());
    EXPECT_EQ(nullptr, record->getUniformBuffer(0));
}

TEST_F(VulkanTextCommands, TwoRecordsShareTheCallersText)
{
    const char* text = "shared";
    DeviceDraw2DTextCommand* first = queue(m_commandBuffer, text);
    DeviceDraw2DTextCommand* second = queue(m_commandBuffer, text);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_NE(first, second);
    EXPECT_EQ(text, first->getText());
    EXPECT_EQ(text, second->getText());
    // The characters are shared but the length belongs to each record: shortening the second to 3
    // leaves the first at 6.
    second->setTextLength(3);
    EXPECT_EQ(6u, first->getTextLength());
    EXPECT_EQ(2u, records());
    EXPECT_EQ(first, m_commandBuffer->getDrawCommands().front());
    EXPECT_EQ(second, m_commandBuffer->getDrawCommands().back());
}

// Answers findClassGUID for the Vulkan 2D command buffer but is another class.
class TextLookAlike : public VulkanCommandBuffer2D {
public:
    // findClassGUID is inherited and still answers for the 2D command buffer, so a check built on
    // it would accept this object. Any GUID other than that of the 2D class would serve here.
    const GUID_t& getClassGUID() const override { return VEK_VULKAN_COMMAND_BUFFER_3D_CLASS_GUID; }
};

// Each case breaks one condition and expects a null result, exactly one log line with its message,
// and no record in either command buffer.
TEST_F(VulkanTextCommands, RefusalsQueueNothing)
{
    TextLookAlike* lookAlike = new TextLookAlike();
    VulkanGraphicsDevice* unstarted = createDevice();
    ASSERT_NE(nullptr, unstarted);
    char lookAlikeMessage[128];
    // The message holds the address as the device sees it. With several bases a pointer's value
    // can depend on the type it is converted to, so the cast goes through IDeviceCommandBuffer2D,
    // the type of the argument.
    std::snprintf(lookAlikeMessage, sizeof(lookAlikeMessage),
                  "The argument commandBuffer:0x%p is not a Vulkan command buffer 2D",
                  static_cast<void*>(static_cast<IDeviceCommandBuffer2D*>(lookAlike)));
    const struct {
        const char* name;
        VulkanGraphicsDevice* device;
        IDeviceCommandBuffer2D* commandBuffer;
        bool rendering;
        std::string message;
    } cases[] = {
        {"not initialised", unstarted, m_commandBuffer, false, "This graphics device has not been initialized yet"},
        {"rendering", m_device, m_commandBuffer, true, "This operation cannot be performed during the rendering"},
        {"no command buffer", m_device, nullptr, false, "The argument commandBuffer is NULL"},
        {"look-alike", m_device, lookAlike, false, lookAlikeMessage},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = textLines(c.message);
        // Setting the flag by hand stands in for a running frame. It is put back right after the
        // call, before the checks, so that neither the next case nor the teardown finds the device
        // rendering.
        c.device->m_frameRenderingStarted = c.rendering ? 1 : 0;
        DeviceDraw2DTextCommand* made =
            c.device->cmdDraw2DText(c.commandBuffer, "x", 1, VEK_TEXT_INDENTATION_LEFT, &m_font, &m_page, &m_rect,
                                    nullptr, nullptr, m_glyph, nullptr, nullptr, nullptr);
        c.device->m_frameRenderingStarted = 0;
        EXPECT_EQ(nullptr, made);
        EXPECT_EQ(before + 1, textLines(c.message)) << logText();
        EXPECT_EQ(0u, records());
        EXPECT_TRUE(lookAlike->getDrawCommands().isEmpty());
    }
    // Neither object was handed to the fixture or to a list, so the test releases both itself.
    lookAlike->release();
    unstarted->release();
}

TEST_F(VulkanTextCommands, OneSetPerCodeWithATextureEveryBindingWritten)
{
    // The space comes first among the codes, so the empty slot is slot 0 and the sets of the full
    // stop, a and b must be found at 1, 2 and 3.
    VulkanDraw2DTextCommand* record = prepared(" .ab", face(".ab", " "));
    ASSERT_NE(nullptr, record);
    EXPECT_NE(VK_NULL_HANDLE, record->m_vkDescriptorPool);
    // The count is that of slots, one per code, and includes the one without a set.
    ASSERT_EQ(4u, record->m_descriptorSetsCount);
    ASSERT_NE(nullptr, record->m_vkDescriptorSets);
    // The space has no texture: its slot stays empty.
    EXPECT_EQ(VK_NULL_HANDLE, record->m_vkDescriptorSets[0]);
    std::set<VkDescriptorSet> distinct;
    for (uint32_t slot = 1; slot < 4; ++slot) {
        EXPECT_NE(VK_NULL_HANDLE, record->m_vkDescriptorSets[slot]);
        distinct.insert(record->m_vkDescriptorSets[slot]);
        EXPECT_EQ(allBindings(), bindingsOf(record->m_vkDescriptorSets[slot])) << "slot " << slot;
    }
    // Three different handles: no two glyphs share a set, since each set points at the texture of
    // its own glyph.
    EXPECT_EQ(3u, distinct.size());
    ASSERT_EQ(3u, record->m_descriptorSetsGlyphs.getSize());
    // Walks the glyph entries in the order of the codes. Each entry pairs the set from its slot
    // with an array of quad indices, which exists after preparation but stays empty as long as no
    // text is laid out.
    uint32_t slot = 1;
    for (char c : std::string(".ab")) {
        auto entry = record->m_descriptorSetsGlyphs.find((unsigned int)c);
        ASSERT_NE(record->m_descriptorSetsGlyphs.end(), entry) << c;
        EXPECT_EQ(record->m_vkDescriptorSets[slot++], entry->m_second.m_first);
        ASSERT_NE(nullptr, entry->m_second.m_second);
        EXPECT_TRUE(entry->m_second.m_second->isEmpty());
    }
    // No cursor or selection asked for.
    EXPECT_EQ(nullptr, record->m_descriptorSetsCursorRect.m_first);
    // The index a record holds while no cursor quad has been placed; the cursor tests see it turn
    // to 0 once one is.
    EXPECT_EQ(0xFFFFFFFEu, record->m_descriptorSetsCursorRect.m_second);
    EXPECT_EQ(nullptr, record->m_descriptorSetsSelectionRects.m_first);
    EXPECT_EQ(nullptr, record->m_descriptorSetsSelectionRects.m_second);
    EXPECT_NE(nullptr, record->m_fontFace);
    EXPECT_EQ(0u, m_x11->countInLog(g_prepareSignature)) << logText();
}

// A record's pool goes back to the device with its sets when the record
// goes: the next record that needs no more sets gets it and writes every
// set it uses anew; one that needs more gets a new pool. The device
// destroys the pools it keeps when it goes (the validation layer would
// report one left behind).
TEST_F(VulkanTextCommands, APoolGoesBackToTheDeviceAndServesTheNextRecord)
{
    const std::string letters = ".abcdefghijklmnopqrstuvwxyz";
    VulkanFontFace* glyphs = face(letters, "");
    VulkanDraw2DTextCommand* first = prepared(".ab", glyphs);
    ASSERT_NE(nullptr, first);
    // The handle is copied now because first is gone once the list is cleared.
    const VkDescriptorPool pool = first->m_vkDescriptorPool;
    ASSERT_NE(VK_NULL_HANDLE, pool);
    const uint32_t kept = m_device->m_recycledTextPools.getKeptCount();
    m_commandBuffer->clearDrawCommands();
    EXPECT_EQ(kept + 1, m_device->m_recycledTextPools.getKeptCount());

    // A recycled pool may hand out the same set handles again. With the old writes still in the
    // log, bindingsOf() would report full sets even if the second record had written nothing.
    m_hooks->m_descriptorWrites.clear();
    // Needs two sets, which the pool made for three can serve. The kept count falls back to its
    // starting value because the pool has left the device's store.
    VulkanDraw2DTextCommand* second = prepared("ba", glyphs);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(pool, second->m_vkDescriptorPool);
    EXPECT_EQ(kept, m_device->m_recycledTextPools.getKeptCount());
    ASSERT_EQ(2u, second->m_descriptorSetsGlyphs.getSize());
    std::set<VkDescriptorSet> distinct;
    for (char c : std::string("ba")) {
        auto entry = second->m_descriptorSetsGlyphs.find((unsigned int)c);
        ASSERT_NE(second->m_descriptorSetsGlyphs.end(), entry) << c;
        distinct.insert(entry->m_second.m_first);
        EXPECT_EQ(allBindings(), bindingsOf(entry->m_second.m_first)) << c;
    }
    EXPECT_EQ(2u, distinct.size());
    EXPECT_NE(nullptr, second->m_fontFace);

    // Needs 27 sets, one for the full stop and 26 for the letters, while the second record is
    // still queued and holds the first pool.
    VulkanDraw2DTextCommand* third = prepared(letters, glyphs);
    ASSERT_NE(nullptr, third);
    EXPECT_NE(VK_NULL_HANDLE, third->m_vkDescriptorPool);
    EXPECT_NE(pool, third->m_vkDescriptorPool);
    EXPECT_EQ(letters.size(), third->m_descriptorSetsGlyphs.getSize());
    EXPECT_EQ(0u, m_x11->countInLog(g_prepareSignature)) << logText();
}

// A code the face has no glyph for (its conversion failed) is treated like
// a glyph without texture.
TEST_F(VulkanTextCommands, CodeWithoutGlyphKeepsAnEmptySlot)
{
    // z is in neither string given to face(), so the table has no entry for it, whereas the space
    // has a glyph without texture. Both must end in an empty slot.
    VulkanDraw2DTextCommand* record = prepared("a z.", face("a.", " "));
    ASSERT_NE(nullptr, record);
    ASSERT_EQ(4u, record->m_descriptorSetsCount);
    // In the order a, space, z, full stop.
    const bool made[4] = {true, false, false, true};
    for (uint32_t slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(made[slot], record->m_vkDescriptorSets[slot] != VK_NULL_HANDLE) << "slot " << slot;
    }
    EXPECT_EQ(2u, record->m_descriptorSetsGlyphs.getSize());
    EXPECT_FALSE(record->m_descriptorSetsGlyphs.contains('z'));
    // Empty slots are no failure: the face is set, which marks the record as prepared.
    EXPECT_NE(nullptr, record->m_fontFace);
}

// The cursor and selection sets exist only when the page asks for them and
// their attribute has a device material.
TEST_F(VulkanTextCommands, CursorAndSelectionSetsNeedThePageAndAMaterial)
{
    IDrawingAttribute* plain = attribute("");
    // The slots are the four codes plus one for each set made, so cursor and selection together
    // give 6. The cases show that the page flag alone is not enough, nor is an attribute alone:
    // the first has a selection attribute with its flag off, the last two have flags on with no
    // attribute or one without material.
    const struct {
        const char* name;
        bool enableCursor;
        IDrawingAttribute* cursor;
        bool enableSelection;
        IDrawingAttribute* selection;
        uint32_t slots;
        bool cursorSet;
        bool selectionSet;
    } cases[] = {
        {"cursor", true, m_cursor, false, m_selection, 5, true, false},
        {"cursor and selection", true, m_cursor, true, m_selection, 6, true, true},
        {"selection", false, m_cursor, true, m_selection, 5, false, true},
        {"cursor without attribute", true, nullptr, false, nullptr, 4, false, false},
        {"cursor without material", true, plain, true, plain, 4, false, false},
    };
    VulkanFontFace* glyphs = face(".ab", " ");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // These must be set before prepared(), which queues with the current attributes and
        // prepares with the current page.
        m_page.enableCursor = c.enableCursor;
        m_page.enableSelection = c.enableSelection;
        m_cursor = c.cursor;
        m_selection = c.selection;
        VulkanDraw2DTextCommand* record = prepared(" .ab", glyphs);
        ASSERT_NE(nullptr, record);
        ASSERT_EQ(c.slots, record->m_descriptorSetsCount);
        uint32_t made = 0;
        for (uint32_t slot = 0; slot < c.slots; ++slot) {
            made += record->m_vkDescriptorSets[slot] != VK_NULL_HANDLE ? 1 : 0;
        }
        // The slot of the space is the one left empty, so 5 slots mean 4 sets.
        EXPECT_EQ(c.slots - 1, made);
        const uint32_t cursorSlot = 4;
        // The cursor's slot follows those of the codes and the selection's comes last. Without a
        // cursor set the selection moves up from 5 to 4; no gap is left.
        const uint32_t selectionSlot = c.cursorSet ? 5 : 4;
        if (c.cursorSet) {
            EXPECT_EQ(record->m_vkDescriptorSets[cursorSlot], record->m_descriptorSetsCursorRect.m_first);
            EXPECT_EQ(allBindings(), bindingsOf(record->m_descriptorSetsCursorRect.m_first));
            EXPECT_EQ(0xFFFFFFFEu, record->m_descriptorSetsCursorRect.m_second);
            EXPECT_TRUE(record->placeCursorRect(Rect<float>(1, 1, 1, 10)));
        } else {
            EXPECT_EQ(nullptr, record->m_descriptorSetsCursorRect.m_first);
            // No cursor quad can be placed in such a record.
            EXPECT_FALSE(record->placeCursorRect(Rect<float>(1, 1, 1, 10)));
            EXPECT_EQ(nullptr, record->m_cursorRect);
        }
        if (c.selectionSet) {
            EXPECT_EQ(record->m_vkDescriptorSets[selectionSlot], record->m_descriptorSetsSelectionRects.m_first);
            EXPECT_EQ(allBindings(), bindingsOf(record->m_descriptorSetsSelectionRects.m_first));
            ASSERT_NE(nullptr, record->m_descriptorSetsSelectionRects.m_second);
            EXPECT_TRUE(record->m_descriptorSetsSelectionRects.m_second->isEmpty());
        } else {
            EXPECT_EQ(nullptr, record->m_descriptorSetsSelectionRects.m_first);
            EXPECT_EQ(nullptr, record->m_descriptorSetsSelectionRects.m_second);
        }
        // Ends the record before the next case changes the page and the attributes.
        m_commandBuffer->clearDrawCommands();
    }
}

// Vulkan allows no pool of zero sets: a record with nothing to make has
// none, and is prepared all the same.
TEST_F(VulkanTextCommands, NothingToMakeMakesNoPool)
{
    int created = 0;
    VulkanFontFace* glyphs = face("", " ");
    // No codes give 0 slots and no pool; the space gives 1 slot that stays empty, yet a pool is
    // made for it. Both records must end up with the face set.
    for (const char* codes : {"", " "}) {
        SCOPED_TRACE(std::string("codes \"") + codes + "\"");
        VulkanDraw2DTextCommand* record = prepared(codes, glyphs);
        ASSERT_NE(nullptr, record);
        EXPECT_EQ(std::strlen(codes), record->m_descriptorSetsCount);
        created += record->m_vkDescriptorPool != VK_NULL_HANDLE ? 1 : 0;
        EXPECT_EQ(static_cast<VulkanFontFace*>(glyphs), record->m_fontFace);
    }
    // The space alone still needs its (empty) slot and so a pool.
    EXPECT_EQ(1, created);
    EXPECT_EQ(0u, m_x11->countInLog("vkCreateDescriptorPool")) << logText();
}

TEST_F(VulkanTextCommands, PreparationRefusalsLeaveTheRecordUnprepared)
{
    // All cases share this one record. That works because each is refused, so every case starts
    // from an unprepared record and the checks after it hold for the whole run.
    VulkanDraw2DTextCommand* record = static_cast<VulkanDraw2DTextCommand*>(queue(m_commandBuffer, "ab"));
    ASSERT_NE(nullptr, record);
    VulkanFontFace* glyphs = face("ab", "");
    VulkanGraphicsDevice* unstarted = createDevice();
    ASSERT_NE(nullptr, unstarted);
    // Built on the started device, so that it has real textures, and then assigned to the other
    // one. The device it belongs to is thus the only thing that sets it apart from glyphs.
    VulkanFontFace* foreign = face("ab", "");
    foreign->setGraphicsDevice(dynamic_cast<IGraphicsDevice*>(unstarted->outermostDevice()));
    // A text record of another device type.
    DeviceDraw2DTextCommand* plainRecord = new DeviceDraw2DTextCommand();
    char notText[128];
    // Here the address is taken through DeviceDraw2DCommand, since that is the pointer value the
    // message prints.
    std::snprintf(notText, sizeof(notText), "The argument command:0x%p is not a Vulkan draw 2d text command",
                  static_cast<void*>(static_cast<DeviceDraw2DCommand*>(plainRecord)));
    // In the first case the face also belongs to a device other than the one called. The expected
    // message is the one about initialization, so that check has to come before the one on the
    // face.
    const struct {
        const char* name;
        VulkanGraphicsDevice* device;
        IDeviceCommandBuffer2D* commandBuffer;
        DeviceDraw2DTextCommand* command;
        IDeviceFontFace* face;
        bool rendering;
        std::string message;
    } cases[] = {
        {"not initialised", unstarted, m_commandBuffer, record, glyphs, false,
         "This graphics device has not been initialized yet. Unable to prepare resources"},
        {"rendering", m_device, m_commandBuffer, record, glyphs, true,
         "This operation cannot be performed during the rendering"},
        {"no command buffer", m_device, nullptr, record, glyphs, false, "The argument commandBuffer is NULL"},
        {"no command", m_device, m_commandBuffer, nullptr, glyphs, false, "The argument command is NULL"},
        {"not a Vulkan text record", m_device, m_commandBuffer, plainRecord, glyphs, false, notText},
        {"no face", m_device, m_commandBuffer, record, nullptr, false,
         "The argument fontFace is NULL. Unable to prepare resources"},
        {"face of another device", m_device, m_commandBuffer, record, foreign, false,
         "Device font face has been created by a different graphics device. Unable to prepare resources"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = prepareLines(c.message);
        c.device->m_frameRenderingStarted = c.rendering ? 1 : 0;
        c.device->cmdDraw2DTextPrepareResources(c.commandBuffer, c.command, c.face, used("ab"));
        c.device->m_frameRenderingStarted = 0;
        EXPECT_EQ(before + 1, prepareLines(c.message)) << logText();
        EXPECT_EQ(nullptr, record->m_fontFace);
        EXPECT_EQ(VK_NULL_HANDLE, record->m_vkDescriptorPool);
        EXPECT_EQ(nullptr, record->m_vkDescriptorSets);
        EXPECT_TRUE(record->m_descriptorSetsGlyphs.isEmpty());
    }
    plainRecord->release();
    unstarted->release();
}

TEST_F(VulkanTextCommands, APoolFailureLeavesTheRecordWithoutFace)
{
    // The hook makes the named Vulkan call return this error. The entry is cleared straight after
    // the preparation, before an assertion can leave the test, so that later calls work again.
    m_hooks->m_failures["vkCreateDescriptorPool"] = VK_ERROR_OUT_OF_DEVICE_MEMORY;
    VulkanDraw2DTextCommand* record = prepared(".ab", face(".ab", ""));
    m_hooks->m_failures.clear();
    ASSERT_NE(nullptr, record);
    // VK_ERROR_OUT_OF_DEVICE_MEMORY is -2, which reads 0xFFFFFFFE when printed as an unsigned
    // 32-bit number.
    EXPECT_EQ(1u, prepareLines("vkCreateDescriptorPool returned error: 0xFFFFFFFE")) << logText();
    EXPECT_EQ(nullptr, record->m_fontFace);
    EXPECT_EQ(VK_NULL_HANDLE, record->m_vkDescriptorPool);
    EXPECT_TRUE(record->m_descriptorSetsGlyphs.isEmpty());
}

// A second preparation would lose the sets and index arrays of the first.
TEST_F(VulkanTextCommands, ARecordIsPreparedOnce)
{
    VulkanFontFace* glyphs = face(".ab", "");
    VulkanDraw2DTextCommand* record = prepared(".ab", glyphs);
    ASSERT_NE(nullptr, record);
    const VkDescriptorPool pool = record->m_vkDescriptorPool;
    // Asks for one code instead of three, so a repeated preparation would be seen in the number of
    // glyph entries, which must stay 3.
    m_device->cmdDraw2DTextPrepareResources(m_commandBuffer, record, glyphs, used("a"));
    char message[96];
    std::snprintf(message, sizeof(message), "The argument command:0x%p has been prepared already",
                  static_cast<void*>(static_cast<DeviceDraw2DCommand*>(record)));
    EXPECT_EQ(1u, prepareLines(message)) << logText();
    EXPECT_EQ(pool, record->m_vkDescriptorPool);
    EXPECT_EQ(3u, record->m_descriptorSetsGlyphs.getSize());
}

}  // namespace test_vulkan_text_commands
