// The vertex attributes layout: sizes, offsets and stride by insertion, the
// custom records the caller places, copies and the 32-bit stride limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_graphics/buffers/vek_test_buffers_setup.h"

namespace test_vertex_attributes_layout {

using namespace vek;
using namespace vek_test;

// Checks how a vertex attributes layout turns a series of insertions into records with offsets,
// sizes and a total stride. The first test is driven by a table: each case lists insertions, then
// the records expected in map order and the stride. The others cover strides that do not fit 32
// bits, and copying and direct setting. Records are found by key, which follows from the format
// for standard attributes and also from the location for custom ones. Standard insertions place
// all the records anew, while a custom insertion leaves offsets and stride as they are.
struct Insertion {
    VertexAttributeFormatEnum m_format;
    VariableTypeEnum m_type;
    // Counts for the key of custom attributes only: a texture coordinate inserted with location 0
    // still gets key 6, while custom locations 1 and 2 get keys 16 and 17.
    uint32_t m_location;
    // Multiplies the bytes the attribute takes; zero still makes a record but takes no bytes.
    uint32_t m_items;
};

struct Expected {
    uint32_t m_key;
    uint32_t m_offset;
    // Bytes of one item, not of the whole attribute: four floats give 4 here, and the next record
    // starts 16 bytes on.
    uint32_t m_size;
};

// The records are listed in ascending key order, whatever the order of the insertions, because the
// test compares them while walking the map.
struct LayoutCase {
    const char* m_name;
    std::vector<Insertion> m_insertions;
    std::vector<Expected> m_records;
    uint32_t m_stride;
};

const VertexAttributeFormatEnum kPosition = VEK_VERTEX_ATTRIBUTE_FORMAT_POSITION;
const VertexAttributeFormatEnum kNormal = VEK_VERTEX_ATTRIBUTE_FORMAT_NORMAL;
const VertexAttributeFormatEnum kColor1 = VEK_VERTEX_ATTRIBUTE_FORMAT_COLOR1;
const VertexAttributeFormatEnum kTexcoord1 = VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD1;
const VertexAttributeFormatEnum kTexcoord2 = VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD2;
const VertexAttributeFormatEnum kCustom = VEK_VERTEX_ATTRIBUTE_FORMAT_CUSTOM;

TEST(VertexAttributesLayout, OffsetsAndStrides)
{
    BuffersSetup setup;
    // A custom record starts with offset 0 and size 12 and gets its real place only at the next
    // standard insertion. So a custom four-float vector after the position stays at 0 with size 12
    // and the stride at 12, but before the position it ends at offset 12 with size 16 and the
    // stride becomes 28. An unsupported type keeps the same 12 bytes: two items take 24, and the
    // float behind them makes 28.
    const LayoutCase cases[] = {
        {"three in order",
         {{kPosition, VEK_VARIABLE_VECTOR3_FLOAT, 0, 1},
          {kTexcoord1, VEK_VARIABLE_VECTOR2_FLOAT, 6, 1},
          {kTexcoord2, VEK_VARIABLE_VECTOR2_FLOAT, 7, 1}},
         {{0, 0, 12}, {6, 12, 8}, {7, 20, 8}},
         28},
        {"three reversed",
         {{kTexcoord2, VEK_VARIABLE_VECTOR2_FLOAT, 7, 1},
          {kTexcoord1, VEK_VARIABLE_VECTOR2_FLOAT, 6, 1},
          {kPosition, VEK_VARIABLE_VECTOR3_FLOAT, 0, 1}},
         {{0, 0, 12}, {6, 12, 8}, {7, 20, 8}},
         28},
        {"normal moves the texture coordinates",
         {{kPosition, VEK_VARIABLE_VECTOR3_FLOAT, 0, 1},
          {kTexcoord1, VEK_VARIABLE_VECTOR2_FLOAT, 0, 1},
          {kNormal, VEK_VARIABLE_VECTOR3_FLOAT, 0, 1}},
         {{0, 0, 12}, {1, 12, 12}, {6, 24, 8}},
         32},
        {"no alignment",
         {{kPosition, VEK_VARIABLE_BOOL, 0, 1}, {kNormal, VEK_VARIABLE_FLOAT, 0, 1}},
         {{0, 0, 1}, {1, 1, 4}},
         5},
        {"items count, zero items take nothing",
         {{kPosition, VEK_VARIABLE_FLOAT, 0, 4}, {kNormal, VEK_VARIABLE_FLOAT, 0, 0}, {kColor1, VEK_VARIABLE_FLOAT, 0, 1}},
         {{0, 0, 4}, {1, 16, 4}, {4, 16, 4}},
         20},
        {"the second colour record replaces the first",
         {{kColor1, VEK_VARIABLE_VECTOR4_FLOAT, 0, 1}, {kColor1, VEK_VARIABLE_VECTOR3_FLOAT, 0, 1}},
         {{4, 0, 12}},
         12},
        {"custom alone keeps its offset and the stride",
         {{kPosition, VEK_VARIABLE_VECTOR3_FLOAT, 0, 1}, {kCustom, VEK_VARIABLE_VECTOR4_FLOAT, 2, 1}},
         {{0, 0, 12}, {17, 0, 12}},
         12},
        {"a standard insertion places custom records last",
         {{kCustom, VEK_VARIABLE_VECTOR4_FLOAT, 2, 1}, {kPosition, VEK_VARIABLE_VECTOR3_FLOAT, 0, 1}},
         {{0, 0, 12}, {17, 12, 16}},
         28},
        {"unsupported type keeps 12 bytes",
         {{kPosition, VEK_VARIABLE_INT8, 0, 2}, {kNormal, VEK_VARIABLE_FLOAT, 0, 1}},
         {{0, 0, 12}, {1, 24, 4}},
         28},
    };
    for (const LayoutCase& item : cases) {
        VertexAttributesLayout* layout = new VertexAttributesLayout();
        for (const Insertion& insertion : item.m_insertions) {
            layout->insertVertexAttribute(insertion.m_format, insertion.m_type, insertion.m_location,
                                          insertion.m_items);
        }
        const VertexAttributesMap& attributes = layout->getVertexAttributes();
        // Stops the test on a different count, since the loop below indexes the expected records
        // by map position.
        ASSERT_EQ(item.m_records.size(), attributes.getSize()) << item.m_name;
        size_t index = 0;
        for (VertexAttributesMap::const_iterator it = attributes.begin(); it != attributes.end(); ++it, ++index) {
            EXPECT_EQ(item.m_records[index].m_key, it->m_key) << item.m_name;
            EXPECT_EQ(item.m_records[index].m_offset, it->m_value.offset) << item.m_name << " key " << it->m_key;
            EXPECT_EQ(item.m_records[index].m_size, it->m_value.size) << item.m_name << " key " << it->m_key;
        }
        EXPECT_EQ(item.m_stride, layout->getVertexStride()) << item.m_name;
        layout->release();
    }
    // The log is shared by all the cases, so it is searched once after the loop.
    EXPECT_NE(std::string::npos, setup.logText().find("Unsupported variable type:2"));
}

// Bytes past 32 bits are refused with the layout as it was.
TEST(VertexAttributesLayout, StridePastThirtyTwoBitsIsRefused)
{
    BuffersSetup setup;
    struct Case {
        VertexAttributeFormatEnum m_format;
        VariableTypeEnum m_type;
        uint32_t m_items;
    };
    // Each case passes the limit in its own way. In the second, 4 x 0x3FFFFFFD is 0xFFFFFFF4, and
    // the 12 position bytes ahead of it bring the sum to exactly 2^32. In the third, 32 x 2^28 is
    // 2^33, and the insertion targets a key that already has a record.
    const Case cases[] = {
        {kNormal, VEK_VARIABLE_MATRIX4x4_FLOAT, 0x4000000u},  // 64 x 2^26 = 2^32
        {kNormal, VEK_VARIABLE_FLOAT, 0x3FFFFFFDu},           // fits alone, not after the position
        {kPosition, VEK_VARIABLE_VECTOR4_DOUBLE, 0x10000000u},  // replaces the position
    };
    for (const Case& item : cases) {
        VertexAttributesLayout* layout = new VertexAttributesLayout();
        layout->insertVertexAttribute(kPosition, VEK_VARIABLE_VECTOR3_FLOAT, 0, 1);
        layout->insertVertexAttribute(kTexcoord1, VEK_VARIABLE_VECTOR2_FLOAT, 0, 1);
        layout->insertVertexAttribute(item.m_format, item.m_type, 0, item.m_items);
        // 12 bytes of position and 8 of texture coordinates, as before the refused insertion.
        EXPECT_EQ(20u, layout->getVertexStride()) << item.m_items;
        ASSERT_EQ(2u, layout->getVertexAttributes().getSize());
        // The third case aims at this record, so its type and item count show that the old one was
        // not overwritten before the refusal.
        const VertexAttributeInfo position = layout->getVertexAttributes().get(0);
        EXPECT_EQ(VEK_VARIABLE_VECTOR3_FLOAT, position.type);
        EXPECT_EQ(1u, position.items);
        EXPECT_EQ(12u, layout->getVertexAttributes().get(6).offset);
        layout->release();
    }
    EXPECT_NE(std::string::npos, setup.logText().find("the vertex stride leaves 32 bits"));

    // The largest stride that fits is taken.
    VertexAttributesLayout* layout = new VertexAttributesLayout();
    // A bool takes 1 byte, so the item count is the stride itself, and one more item would no
    // longer fit.
    layout->insertVertexAttribute(kPosition, VEK_VARIABLE_BOOL, 0, 0xFFFFFFFFu);
    EXPECT_EQ(0xFFFFFFFFu, layout->getVertexStride());
    layout->release();
}

TEST(VertexAttributesLayout, CopiesAndSetters)
{
    BuffersSetup setup;
    VertexAttributesLayout* layout = new VertexAttributesLayout();
    layout->insertVertexAttribute(kPosition, VEK_VARIABLE_VECTOR3_FLOAT, 0, 1);
    layout->insertVertexAttribute(kCustom, VEK_VARIABLE_FLOAT, 1, 2);
    // This standard insertion comes last on purpose: it gives the custom record its place behind
    // the others.
    layout->insertVertexAttribute(kTexcoord1, VEK_VARIABLE_VECTOR2_FLOAT, 0, 1);

    IObject* copy = layout->clone();
    IVertexAttributesLayout* cloned = dynamic_cast<IVertexAttributesLayout*>(copy);
    ASSERT_NE(nullptr, cloned);
    // The base object's state stays: a cleared base would be marked changed.
    layout->setChanged(0);
    layout->clear();
    EXPECT_FALSE(layout->isChanged());
    EXPECT_EQ(0u, layout->getVertexAttributes().getSize());
    EXPECT_EQ(0u, layout->getVertexStride());
    // The copy was made before the clear and still has its records, so the two layouts do not
    // share a map.
    EXPECT_EQ(3u, cloned->getVertexAttributes().getSize());
    EXPECT_EQ(28u, cloned->getVertexStride());
    // Key 16 is the custom record at location 1. It follows 12 bytes of position and 8 of texture
    // coordinates, and its two floats bring the stride to 28.
    EXPECT_EQ(20u, cloned->getVertexAttributes().get(16).offset);

    // The map is copied as given, the stride left alone.
    layout->setVertexStride(99);
    layout->setVertexAttributes(cloned->getVertexAttributes());
    // The layout is handed its own map, which must not empty it: the three records are still
    // expected below.
    layout->setVertexAttributes(layout->getVertexAttributes());
    EXPECT_EQ(3u, layout->getVertexAttributes().getSize());
    // The records add up to 28 bytes, yet 99 stays: setting the map does not compute the stride,
    // so a caller has to set both.
    EXPECT_EQ(99u, layout->getVertexStride());
    // Changing the layout's map in place leaves the copy at three records, so setVertexAttributes
    // copied the map and did not share it.
    layout->getMutableVertexAttributes().remove(0);
    EXPECT_EQ(3u, cloned->getVertexAttributes().getSize());
    copy->release();
    layout->release();
}

}  // namespace test_vertex_attributes_layout
