// The Vulkan text record without a driver: identity, initial fields, the
// attribute references, the cursor quad, and what the record gives back
// (and in which order) when it goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/guids/vek_class_guids_graphics.h"
#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_common/materials/vek_w_drawing_attribute.h"
#include "vek_graphics/device/vek_test_graphics_started.h"
#include "vek_lib_vulkan/buffers/vek_vulkan_buffer.h"
#include "vek_lib_vulkan/commands/vek_vulkan_draw_2d_text_command.h"
#include "vek_lib_vulkan/device/vek_vulkan_graphics_device.h"

namespace test_vulkan_draw_2d_text_command {

using namespace vek;

typedef std::vector<std::string> Notes;

// Notes its name on each release, before the base call that may end the object and its name. The
// list is borrowed and must outlive the attribute.
class NotedAttribute : public WDrawingAttribute {
public:
    NotedAttribute(Notes* p_notes, const char* p_name) : m_notes(p_notes), m_name(p_name) { initObjectInterface(); }
    void release() override
    {
        m_notes->push_back(m_name);
        WDrawingAttribute::release();
    }

    Notes* m_notes;
    std::string m_name;
};

class NotedBuffer : public VulkanBuffer {
public:
    NotedBuffer(Notes* p_notes, const char* p_name) : VulkanBuffer(nullptr, 0, 0), m_notes(p_notes), m_name(p_name)
    {
    }
    void release() override
    {
        m_notes->push_back(m_name);
        VulkanBuffer::release();
    }

    Notes* m_notes;
    std::string m_name;
};

class NotedDevice : public VulkanGraphicsDevice {
public:
    explicit NotedDevice(Notes* p_notes) : m_notes(p_notes) {}
    void release() override
    {
        // Also runs for the release made through a VulkanGraphicsDevice pointer in releaseDevice,
        // since release is virtual, so a device adds one last note after the comparisons are done.
        m_notes->push_back("device");
        VulkanGraphicsDevice::release();
    }

    Notes* m_notes;
};

// Pools the stand-in destroy entry point was given.
std::vector<VkDescriptorPool>& destroyedPools()
{
    // A Vulkan entry point is a plain function pointer and can't carry the fixture, so the list is
    // static. It outlives each test, which is why SetUp clears it.
    static std::vector<VkDescriptorPool> s_pools;
    return s_pools;
}

// The signature and VKAPI_CALL have to match vkDestroyDescriptorPool of the Vulkan API, or the
// pointer could not be stored in the device's table.
void VKAPI_CALL textCommandDestroyPool(VkDevice, VkDescriptorPool p_pool, const VkAllocationCallbacks*)
{
    destroyedPools().push_back(p_pool);
}

class VulkanDraw2DTextCommandTest : public ::testing::Test {
protected:
    void SetUp() override { destroyedPools().clear(); }

    // A device that was never started, whose only entry point notes the
    // pools destroyed through it; its logical device is a stand-in handle
    // while m_fakeDevice is set.
    NotedDevice* device()
    {
        // The device comes back with count 0. A test that stores it in a record adds the reference
        // itself, and later ends the device with releaseDevice.
        NotedDevice* made = new NotedDevice(&m_notes);
        made->m_vk.vkDestroyDescriptorPool = &textCommandDestroyPool;
        made->m_vkDevice = reinterpret_cast<VkDevice>(uintptr_t(0xD000));
        return made;
    }

    // Gives the device up once the records holding it are gone; the
    // stand-in handles never reach its release.
    static void releaseDevice(VulkanGraphicsDevice* p_device)
    {
        // Expects the count to be 0, so that the release below is the last one. Both fields have
        // to be cleared before it, since the device's own teardown would otherwise find them set.
        p_device->m_vkDevice = VK_NULL_HANDLE;
        p_device->m_vk.vkDestroyDescriptorPool = nullptr;
        p_device->release();
    }

    vek_test::GraphicsStarted m_graphics;
    Notes m_notes;
};

TEST_F(VulkanDraw2DTextCommandTest, IdentityAndKind)
{
    VulkanDraw2DTextCommand* record = new VulkanDraw2DTextCommand();
    EXPECT_EQ(String("VulkanDraw2DTextCommand"), record->getClassName());
    EXPECT_EQ(&record->getClassName(), &record->getClassName());
    EXPECT_TRUE(record->getClassGUID() == VEK_VULKAN_DRAW_2D_TEXT_COMMAND_CLASS_GUID);
    EXPECT_EQ(uint32_t(VEK_DEVICE_DRAW_2D_TEXT), record->getID());
    // Each row pairs a GUID with the answer expected of findClassGUID. The text record is found
    // under its own GUID and its two device-level bases, but not under the GUID shared by the
    // other Vulkan 2D records, so code that looks for that one passes text records by.
    const struct {
        const char* name;
        const GUID_t* guid;
        bool_t found;
    } cases[] = {
        {"own", &VEK_VULKAN_DRAW_2D_TEXT_COMMAND_CLASS_GUID, 1},
        {"text base", &VEK_DEVICE_DRAW_2D_TEXT_COMMAND_CLASS_GUID, 1},
        {"2D base", &VEK_DEVICE_DRAW_2D_COMMAND_CLASS_GUID, 1},
        {"other Vulkan records", &VEK_VULKAN_DRAW_2D_COMMAND_CLASS_GUID, 0},
        {"command buffer", &VEK_VULKAN_COMMAND_BUFFER_2D_CLASS_GUID, 0},
        {"font face", &VEK_VULKAN_FONT_FACE_CLASS_GUID, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.found, record->findClassGUID(*c.guid)) << c.name;
    }
    record->release();
}

TEST_F(VulkanDraw2DTextCommandTest, NewRecordIsEmpty)
{
    VulkanDraw2DTextCommand* record = new VulkanDraw2DTextCommand();
    EXPECT_EQ(0u, record->getReferenceCount());
    EXPECT_EQ(nullptr, record->getText());
    EXPECT_EQ(0u, record->getTextLength());
    EXPECT_EQ(nullptr, record->getFontDescription());
    EXPECT_EQ(nullptr, record->getTextPage());
    EXPECT_EQ(nullptr, record->getRect());
    EXPECT_EQ(nullptr, record->getUniformBuffer(0));
    // Asking for a counted reference on an empty slot gives null, so the caller has nothing to
    // release.
    EXPECT_EQ(nullptr, record->getBitmapTextAttribute(1));
    EXPECT_EQ(nullptr, record->getPathTextAttribute(1));
    EXPECT_EQ(nullptr, record->getCursorAttribute(1));
    EXPECT_EQ(nullptr, record->getSelectionAttribute(1));
    EXPECT_EQ(nullptr, record->m_graphicsDevice);
    EXPECT_EQ(nullptr, record->m_fontFace);
    EXPECT_EQ(VK_NULL_HANDLE, record->m_vkDescriptorPool);
    EXPECT_EQ(nullptr, record->m_vkDescriptorSets);
    EXPECT_EQ(0u, record->m_descriptorSetsCount);
    EXPECT_TRUE(record->m_descriptorSetsGlyphs.isEmpty());
    // Not 0xFFFFFFFF: the mark of "no cursor quad yet".
    EXPECT_EQ(nullptr, record->m_descriptorSetsCursorRect.m_first);
    EXPECT_EQ(0xFFFFFFFEu, record->m_descriptorSetsCursorRect.m_second);
    EXPECT_EQ(nullptr, record->m_descriptorSetsSelectionRects.m_first);
    EXPECT_EQ(nullptr, record->m_descriptorSetsSelectionRects.m_second);
    EXPECT_TRUE(record->m_glyphRects.isEmpty());
    EXPECT_TRUE(record->m_glyphCodes.isEmpty());
    EXPECT_TRUE(record->m_selectionRects.isEmpty());
    EXPECT_EQ(nullptr, record->m_cursorRect);
    EXPECT_EQ(0u, record->m_cursorQuadIndex + record->m_selectionQuadIndex);
    EXPECT_EQ(nullptr, record->m_vertexBuffer);
    EXPECT_EQ(nullptr, record->m_indexBuffer);
    EXPECT_EQ(0, record->m_hasTransform);
    EXPECT_TRUE(record->m_transform == Matrix4x4<float>());
    EXPECT_EQ(0u, record->m_textureWidth + record->m_textureHeight);
    record->release();
}

TEST_F(VulkanDraw2DTextCommandTest, AttributeAccessorsCountReferences)
{
    typedef IDrawingAttribute* (VulkanDraw2DTextCommand::*Getter)(bool_t) const;
    typedef void (VulkanDraw2DTextCommand::*Setter)(IDrawingAttribute*);
    const struct {
        const char* name;
        Getter get;
        Setter set;
        // The raw field is read next to the getter, so a setter and getter that agree on the wrong
        // slot still fail.
        IDrawingAttribute* VulkanDraw2DTextCommand::*field;
    } accessors[] = {
        {"bitmap", &VulkanDraw2DTextCommand::getBitmapTextAttribute, &VulkanDraw2DTextCommand::setBitmapTextAttribute,
         &VulkanDraw2DTextCommand::m_bitmapTextAttribute},
        {"path", &VulkanDraw2DTextCommand::getPathTextAttribute, &VulkanDraw2DTextCommand::setPathTextAttribute,
         &VulkanDraw2DTextCommand::m_pathTextAttribute},
        {"cursor", &VulkanDraw2DTextCommand::getCursorAttribute, &VulkanDraw2DTextCommand::setCursorAttribute,
         &VulkanDraw2DTextCommand::m_cursorAttribute},
        {"selection", &VulkanDraw2DTextCommand::getSelectionAttribute,
         &VulkanDraw2DTextCommand::setSelectionAttribute, &VulkanDraw2DTextCommand::m_selectionAttribute},
    };
    // The four slots go through the same steps with new objects each time: set, read without and
    // with a counted reference, replace, clear. The count of first runs 1, 1, 2, back to 1 after
    // its release, then 0 once second takes the slot.
    for (const auto& a : accessors) {
        SCOPED_TRACE(a.name);
        NotedAttribute* first = new NotedAttribute(&m_notes, "first");
        NotedAttribute* second = new NotedAttribute(&m_notes, "second");
        VulkanDraw2DTextCommand* record = new VulkanDraw2DTextCommand();
        (record->*a.set)(first);
        EXPECT_EQ(first, record->*a.field);
        EXPECT_EQ(1u, first->getReferenceCount());
        EXPECT_EQ(first, (record->*a.get)(0));
        EXPECT_EQ(1u, first->getReferenceCount());
        EXPECT_EQ(first, (record->*a.get)(1));
        EXPECT_EQ(2u, first->getReferenceCount());
        first->release();
        (record->*a.set)(second);
        EXPECT_EQ(0u, first->getReferenceCount());
        EXPECT_EQ(1u, second->getReferenceCount());
        (record->*a.set)(nullptr);
        EXPECT_EQ(0u, second->getReferenceCount());
        EXPECT_EQ(nullptr, (record->*a.get)(1));
        record->release();
        first->release();
        second->release();
    }
}

TEST_F(VulkanDraw2DTextCommandTest, CursorQuadNeedsTheCursorSetAndReplacesTheLastOne)
{
    VulkanDraw2DTextCommand* record = new VulkanDraw2DTextCommand();
    // Without a cursor descriptor set the call returns 0, stores no rectangle and leaves the mark
    // in place.
    EXPECT_EQ(0, record->placeCursorRect(Rect<float>(1, 2, 3, 4)));
    EXPECT_EQ(nullptr, record->m_cursorRect);
    EXPECT_EQ(0xFFFFFFFEu, record->m_descriptorSetsCursorRect.m_second);

    record->m_descriptorSetsCursorRect.m_first = reinterpret_cast<VkDescriptorSet>(uintptr_t(0xC0));
    EXPECT_EQ(1, record->placeCursorRect(Rect<float>(1, 2, 3, 4)));
    ASSERT_NE(nullptr, record->m_cursorRect);
    // The argument was a temporary that is gone by now, so the record must have kept a copy of its
    // own.
    EXPECT_TRUE(*record->m_cursorRect == Rect<float>(1, 2, 3, 4));
    EXPECT_EQ(0u, record->m_descriptorSetsCursorRect.m_second);
    // One cursor quad at most: the second takes the first one's place (the
    // leak checker of the sanitizer build sees the first one freed).
    EXPECT_EQ(1, record->placeCursorRect(Rect<float>(5, 6, 7, 8)));
    EXPECT_TRUE(*record->m_cursorRect == Rect<float>(5, 6, 7, 8));
    // Still 0, not 1: the new quad replaces the old one instead of being added after it, and the
    // descriptor set is kept.
    EXPECT_EQ(0u, record->m_descriptorSetsCursorRect.m_second);
    EXPECT_EQ(VkDescriptorSet(uintptr_t(0xC0)), record->m_descriptorSetsCursorRect.m_first);
    record->release();
}

// Attributes, index arrays, quads, sets and pool, buffers, then the device.
TEST_F(VulkanDraw2DTextCommandTest, DestructionGivesEverythingBackInOrder)
{
    NotedDevice* noted = device();
    VulkanDraw2DTextCommand* record = new VulkanDraw2DTextCommand();
    const char* const names[] = {"bitmap", "path", "cursor", "selection"};
    NotedAttribute* attributes[4];
    for (int i = 0; i < 4; ++i) {
        attributes[i] = new NotedAttribute(&m_notes, names[i]);
    }
    record->setBitmapTextAttribute(attributes[0]);
    record->setPathTextAttribute(attributes[1]);
    record->setCursorAttribute(attributes[2]);
    record->setSelectionAttribute(attributes[3]);
    // The field is written without a setter, so the reference the record gives back is added here.
    // That leaves the count at 1 until the record goes.
    noted->addRef();
    record->m_graphicsDevice = noted;
    record->m_vkDescriptorPool = reinterpret_cast<VkDescriptorPool>(uintptr_t(0xB00));
    record->m_descriptorSetsCount = 3;
    // The record takes over this array and frees it. The parentheses set the three handles to
    // null, and the count above matches the length.
    record->m_vkDescriptorSets = new VkDescriptorSet[3]();
    Array<unsigned int>* indicesA = new Array<unsigned int>();
    Array<unsigned int>* indicesB = new Array<unsigned int>();
    Array<unsigned int>* selection = new Array<unsigned int>();
    for (Array<unsigned int>* indices : {indicesA, indicesB, selection}) {
        // Takes each array to count 1, so the record is not its sole holder and merely releases
        // it. The test can then read the counts afterwards; an array at 0 would go to the device
        // for reuse instead.
        indices->addRef();
    }
    indicesA->pushBack(0u);
    record->m_descriptorSetsGlyphs.insert('a', Pair<VkDescriptorSet_T*, Array<unsigned int>*>(nullptr, indicesA));
    record->m_descriptorSetsGlyphs.insert('b', Pair<VkDescriptorSet_T*, Array<unsigned int>*>(nullptr, indicesB));
    record->m_descriptorSetsSelectionRects.m_second = selection;
    // Made with new rather than from m_glyphRectBlocks, so the record has to delete these one by
    // one.
    record->m_glyphRects.pushBack(new Rect<float>(0, 0, 4, 4));
    record->m_glyphRects.pushBack(new Rect<float>(4, 0, 4, 4));
    record->m_glyphCodes.pushBack('a');
    record->m_glyphCodes.pushBack('b');
    record->m_descriptorSetsCursorRect.m_first = reinterpret_cast<VkDescriptorSet>(uintptr_t(0xC0));
    // Works because the cursor's descriptor set was put in place on the line before; the quad is
    // then one more allocation for the record to free.
    record->placeCursorRect(Rect<float>(8, 0, 1, 4));
    record->m_selectionRects.pushBack(new Rect<float>(0, 0, 8, 4));
    // The buffers are handed over at count 0, with no reference added, so the record's release
    // ends them and the test must not touch them again.
    record->m_vertexBuffer = new NotedBuffer(&m_notes, "vertices");
    record->m_indexBuffer = new NotedBuffer(&m_notes, "indices");
    m_notes.clear();

    record->release();
    // The device comes last because the descriptor pool is destroyed through it. Index arrays,
    // quads and the pool leave no note here; the pool and the arrays are checked below.
    EXPECT_EQ((Notes{"bitmap", "path", "cursor", "selection", "vertices", "indices", "device"}), m_notes);
    EXPECT_EQ((std::vector<VkDescriptorPool>{reinterpret_cast<VkDescriptorPool>(uintptr_t(0xB00))}),
              destroyedPools());
    for (Array<unsigned int>* indices : {indicesA, indicesB, selection}) {
        EXPECT_EQ(0u, indices->getReferenceCount());
        indices->release();
    }
    for (NotedAttribute* attribute : attributes) {
        EXPECT_EQ(0u, attribute->getReferenceCount());
        attribute->release();
    }
    releaseDevice(noted);
}

// The pool goes only when the record has both a device and a pool; a record
// never prepared makes no Vulkan call at all.
TEST_F(VulkanDraw2DTextCommandTest, PoolIsDestroyedOnlyWithDeviceAndPool)
{
    const struct {
        bool withDevice;
        bool withPool;
        size_t destroyed;
    } cases[] = {{false, false, 0}, {true, false, 0}, {false, true, 0}, {true, true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.withDevice) + " " + std::to_string(c.withPool));
        // SetUp runs once per test, not per row, so the list is cleared here as well.
        destroyedPools().clear();
        NotedDevice* noted = device();
        VulkanDraw2DTextCommand* record = new VulkanDraw2DTextCommand();
        if (c.withDevice) {
            noted->addRef();
            record->m_graphicsDevice = noted;
        }
        if (c.withPool) {
            // With a pool but no device there is no entry point to call, so the record leaves the
            // pool alone.
            record->m_vkDescriptorPool = reinterpret_cast<VkDescriptorPool>(uintptr_t(0xB00));
        }
        record->release();
        EXPECT_EQ(c.destroyed, destroyedPools().size());
        EXPECT_EQ(0u, noted->getReferenceCount());
        releaseDevice(noted);
    }
}

// The per-code index arrays it alone holds go back to its device for later
// records (emptied), a shared one is only released; its glyph rectangles
// made in its blocks go with them and those made alone are deleted (the
// sanitizer build sees neither a leak nor a second free).
TEST_F(VulkanDraw2DTextCommandTest, IndexArraysGoBackToTheDeviceAndRectanglesGo)
{
    NotedDevice* noted = device();
    VulkanDraw2DTextCommand* record = new VulkanDraw2DTextCommand();
    noted->addRef();
    record->m_graphicsDevice = noted;
    // An array from the device's own store and one made with new both stay at count 0 in the
    // record; shared is raised to 1 to play a second holder.
    Array<unsigned int>* taken = noted->m_recycledGlyphIndexArrays.take();
    Array<unsigned int>* made = new Array<unsigned int>();
    Array<unsigned int>* shared = new Array<unsigned int>();
    shared->addRef();
    // Each array gets an entry, so that being empty later proves it was cleared on its way back.
    taken->pushBack(0u);
    made->pushBack(1u);
    shared->pushBack(2u);
    record->m_descriptorSetsGlyphs.insert('a', Pair<VkDescriptorSet_T*, Array<unsigned int>*>(nullptr, taken));
    record->m_descriptorSetsGlyphs.insert('b', Pair<VkDescriptorSet_T*, Array<unsigned int>*>(nullptr, made));
    record->m_descriptorSetsGlyphs.insert('c', Pair<VkDescriptorSet_T*, Array<unsigned int>*>(nullptr, shared));
    record->m_glyphRects.pushBack(record->m_glyphRectBlocks.make(Rect<float>(0, 0, 4, 4)));
    // A lone rectangle between two from the blocks: the record has to tell them apart one by one,
    // since this one needs its own delete and the other two must not get one.
    record->m_glyphRects.pushBack(new Rect<float>(4, 0, 4, 4));
    record->m_glyphRects.pushBack(record->m_glyphRectBlocks.make(Rect<float>(8, 0, 4, 4)));

    record->release();
    // Both taken and made went back, so what decides is the reference count of 0 and not where an
    // array came from.
    EXPECT_EQ(2u, noted->m_recycledGlyphIndexArrays.getKeptCount());
    EXPECT_EQ(0u, shared->getReferenceCount());
    // The entry is still there: an array with another holder is released without being emptied.
    EXPECT_EQ(1u, shared->getSize());
    shared->release();
    Array<unsigned int>* again = noted->m_recycledGlyphIndexArrays.take();
    EXPECT_TRUE(again == taken || again == made);
    EXPECT_TRUE(again->isEmpty());
    // The call to take() handed this array over, so the test ends it; the other one is still kept
    // by the device when that goes.
    again->release();
    releaseDevice(noted);
}

}  // namespace test_vulkan_draw_2d_text_command
