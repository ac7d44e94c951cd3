// Mesh vertex attributes: the kind-name table both ways and from many
// threads at once, the fields in the four encodings, the stored form's
// order and line width, and copies.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "vek_common/object/vek_object_creation.h"
#include "vek_common/vek_test_value_serializer.h"
#include "vek_project/meshes/vek_mesh_vertex_attributes.h"
#include "vek_project/meshes/vek_test_mesh_setup.h"
#include "vek_project/scenes/vek_test_scene_setup.h"

namespace test_mesh_vertex_attributes {

using namespace vek;
using namespace vek_test;

// Checks the conversion between vertex attribute kind names and codes, and the
// MeshVertexAttributes object that stores such a kind with a size, an item count and raw bytes.
// newAttributes makes a filled object and expectSame compares all four fields, both for copies and
// for objects saved and loaded in the encodings listed here. BytesRecordingSerializer turns the
// write calls into text lines, so the stored order can be compared as a whole.
const char* const kEncodings[] = {"raw", "vbf", "xml", "json"};

// The last argument of the conversion picks the direction: 1 reads the name and sets the code, 0
// reads the code and sets the name. Both are passed by reference, so each check starts the output
// with a value that a correct result replaces.
TEST(MeshVertexAttributeTypes, NamesAndCodesBothWays)
{
    struct Known {
        const char* m_name;
        int16_t m_code;
    };
    const Known known[] = {{"INT32", 6},          {"DOUBLE", 11},          {"VECTOR2_UINT32", 13},
                           {"VECTOR3_FLOAT", 23}, {"MATRIX4x4_DOUBLE", 34}, {"RECT_SIZE_INT32", 53},
                           {"BOX_DOUBLE", 64},    {"COLOR_RGB_FLOAT", 71},  {"COLOR_RGBA_DOUBLE", 74}};
    for (const Known& item : known) {
        SCOPED_TRACE(item.m_name);
        String name(item.m_name);
        int16_t code = -1;
        ASSERT_EQ(1, vek_convertVertexAttributeTypeEnum(name, code, 1));
        EXPECT_EQ(item.m_code, code);
        String back("left");
        ASSERT_EQ(1, vek_convertVertexAttributeTypeEnum(back, code, 0));
        EXPECT_STREQ(item.m_name, back.getData());
    }
    int accepted = 0;
    // Runs from below the lowest code to beyond the highest, 74, and adds up the results, so a
    // kind added to the table or dropped from it changes the total of 44.
    for (int16_t code = -2; code < 80; ++code) {
        String name;
        int16_t value = code;
        accepted += vek_convertVertexAttributeTypeEnum(name, value, 0);
    }
    EXPECT_EQ(44, accepted);
    // Names must match in case: VECTOR3_FLOAT is accepted above, its lower-case form is not. A
    // refusal leaves the code at 5.
    for (const char* refused : {"BOOL", "STRING", "GUID", "vector3_float", ""}) {
        String name(refused);
        int16_t code = 5;
        EXPECT_EQ(0, vek_convertVertexAttributeTypeEnum(name, code, 1)) << refused;
        EXPECT_EQ(5, code);
    }
    // 12 is a gap between DOUBLE (11) and VECTOR2_UINT32 (13), and 75 follows the last code. The
    // name must stay untouched.
    for (int16_t refused : {0, 12, 75}) {
        String name("kept");
        int16_t code = refused;
        EXPECT_EQ(0, vek_convertVertexAttributeTypeEnum(name, code, 0)) << refused;
        EXPECT_STREQ("kept", name.getData());
    }
}

// Eight threads meet the table's first use together, in a process of its
// own (the other tests of this program have built the table already).
TEST(MeshVertexAttributeTypesDeathTest, FirstUseFromEightThreads)
{
    // In this style gtest starts the program anew for the child and runs just this test, so the
    // table is not yet built there. A plain fork would inherit the table from earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::atomic<int> ready{0};
            std::atomic<int> right{0};
            std::vector<std::thread> threads;
            for (int t = 0; t < 8; ++t) {
                // t is captured by value because the loop goes on changing it; the counters are
                // captured by reference and outlive the threads, which are joined below.
                threads.emplace_back([&ready, &right, t] {
                    ++ready;
                    // Spins until all eight threads have arrived, so that their first conversions
                    // fall as close together as possible.
                    while (ready < 8) {
                    }
                    String name(t % 2 ? "VECTOR4_INT64" : "RECT_DOUBLE");
                    int16_t code = 0;
                    String back;
                    // The order matters: the first call sets the code that the second turns back
                    // into a name. Odd threads expect 28, even ones 60.
                    if (vek_convertVertexAttributeTypeEnum(name, code, 1) && code == (t % 2 ? 28 : 60) &&
                        vek_convertVertexAttributeTypeEnum(back, code, 0) && back == name) {
                        ++right;
                    }
                });
            }
            for (std::thread& thread : threads) {
                // All threads have ended before the count of right results is read. The child
                // exits with 0 only if all eight were right, and _exit skips static destructors
                // and exit handlers.
                thread.join();
            }
            _exit(right == 8 ? 0 : 2);
        },
        testing::ExitedWithCode(0), "");
}

// The caller owns the result. Size and item count need not fit the bytes: 9 bytes give size 12 and
// 3 items, 64 bytes give 21 items. The bytes run 1, 8, 15 and so on, wrapping at 256 (index 37
// gives 260, stored as 4), so a shifted or swapped byte shows.
MeshVertexAttributes* newAttributes(VariableTypeEnum p_type, uint32_t p_bytes)
{
    MeshVertexAttributes* attributes = new MeshVertexAttributes();
    attributes->setType(p_type);
    attributes->setSize(12);
    attributes->setItemCount(p_bytes / 3);
    Array<uint8_t> data;
    data.resize(p_bytes);
    for (uint32_t i = 0; i < p_bytes; ++i) {
        data.m_data[i] = static_cast<uint8_t>(7 * i + 1);
    }
    attributes->setData(data);
    return attributes;
}

// A failed ASSERT leaves only this function; the calling test carries on. The sizes are compared
// first, so a difference there is reported without listing the bytes.
void expectSame(MeshVertexAttributes* p_expected, MeshVertexAttributes* p_actual)
{
    EXPECT_EQ(p_expected->getType(), p_actual->getType());
    EXPECT_EQ(p_expected->getSize(), p_actual->getSize());
    EXPECT_EQ(p_expected->getItemCount(), p_actual->getItemCount());
    const Array<uint8_t>& expected = p_expected->getData();
    const Array<uint8_t>& actual = p_actual->getData();
    ASSERT_EQ(expected.m_size, actual.m_size);
    EXPECT_EQ(std::vector<uint8_t>(expected.m_data, expected.m_data + expected.m_size),
              std::vector<uint8_t>(actual.m_data, actual.m_data + actual.m_size));
}

TEST(MeshVertexAttributes, NewCopiedClearedAndIdentified)
{
    MeshSetup setup;
    // Creating by interface must yield the concrete class, with all fields zero or empty.
    Owned<IMeshVertexAttributes> fresh(vek_createObject<IMeshVertexAttributes>());
    ASSERT_NE(nullptr, dynamic_cast<MeshVertexAttributes*>(fresh.get()));
    EXPECT_EQ(0u, static_cast<uint32_t>(fresh->getType()));
    EXPECT_EQ(0u, fresh->getSize());
    EXPECT_EQ(0u, fresh->getItemCount());
    EXPECT_EQ(0u, fresh->getData().m_size);

    Owned<MeshVertexAttributes> source(newAttributes(VEK_VARIABLE_VECTOR3_FLOAT, 9));
    Owned<MeshVertexAttributes> copy(dynamic_cast<MeshVertexAttributes*>(source->clone()));
    ASSERT_NE(nullptr, copy.get());
    expectSame(source.get(), copy.get());
    // The clone must have a buffer of its own; equal contents alone would not show that.
    EXPECT_NE(source->getData().m_data, copy->getData().m_data);
    // Emptied first, so that the comparison after copyFromSameClass can succeed only if the bytes
    // were really copied again.
    copy->setData(Array<uint8_t>());
    EXPECT_EQ(0u, copy->getData().m_size);
    copy->copyFromSameClass(source.get());
    expectSame(source.get(), copy.get());
    copy->clear();
    EXPECT_EQ(0u, copy->getSize());
    EXPECT_EQ(0u, copy->getData().m_size);
}

TEST(MeshVertexAttributes, FieldsComeBackFromEveryEncoding)
{
    MeshSetup setup;
    Owned<MeshVertexAttributes> attributes(newAttributes(VEK_VARIABLE_COLOR_RGBA_DOUBLE, 64));
    for (const char* encoding : kEncodings) {
        SCOPED_TRACE(encoding);
        const std::string saved = savedText(attributes.get(), encoding);
        Owned<MeshVertexAttributes> read(loadedAs<MeshVertexAttributes>(saved, encoding));
        ASSERT_NE(nullptr, read.get());
        expectSame(attributes.get(), read.get());
    }
    // The text encodings name the kind; a code without a name goes as its
    // number, and 40,000 in 16 bits reads back negative.
    EXPECT_NE(std::string::npos, savedText(attributes.get(), "xml").find("type=\"COLOR_RGBA_DOUBLE\""));
    // This code has no name, so the text encodings cannot write one and must fall back on the
    // number.
    attributes->setType(static_cast<VariableTypeEnum>(40000));
    for (const char* encoding : kEncodings) {
        SCOPED_TRACE(encoding);
        Owned<MeshVertexAttributes> read(loadedAs<MeshVertexAttributes>(savedText(attributes.get(), encoding),
                                                                        encoding));
        ASSERT_NE(nullptr, read.get());
        // The stored field is a signed 16-bit number, so the result is 40000 - 65536 = -25536. The
        // cast makes the comparison signed.
        EXPECT_EQ(40000 - 65536, static_cast<int32_t>(read->getType()));
    }
}

// Notes the byte arrays too.
class BytesRecordingSerializer : public ArrayRecordingSerializer {
public:
    using ArrayRecordingSerializer::ArrayRecordingSerializer;

    // Widens the bytes to 32-bit numbers before passing them to the base's values helper, which
    // notes the count and the numbers per line.
    bool_t writeMultipleUInt8Variables(const String& p_name, uint32_t p_count, const uint8_t* p_values,
                                       uint32_t p_itemsPerLine, bool_t, ValueTextConverter<uint8_t>) override
    {
        std::vector<uint32_t> wide(p_values, p_values + p_count);
        return values("writeMultipleUInt8Variables", p_name, p_count, wide.data(), p_itemsPerLine);
    }
    // Notes just the name and the count, since a declaration carries no values.
    bool_t writeHeaderMultipleUInt8Variables(const String& p_name, uint32_t p_count, const uint8_t*,
                                             bool_t&) override
    {
        return note("writeHeaderMultipleUInt8Variables " + toText(p_name) + " " + std::to_string(p_count));
    }
};

TEST(MeshVertexAttributes, TheStoredOrderAndTheBytesPerLine)
{
    MeshSetup setup;
    Owned<MeshVertexAttributes> attributes(newAttributes(VEK_VARIABLE_VECTOR3_FLOAT, 9));
    BytesRecordingSerializer binary(true);
    bool_t flag = 0;
    ASSERT_EQ(1, attributes->writeSerialized(&binary, 0, flag));
    const std::vector<std::string> oneRun = {
        "writeSingleStringVariable guid= attr", "writeSingleInt16Variable type=23 attr",
        "writeSingleUInt32Variable size=12 attr", "writeSingleUInt32Variable items=3 attr",
        "writeMultipleUInt8Variables data 9/3"};
    // Comparing the whole list also catches a missing, extra or swapped call. "data 9/3" means 9
    // bytes written 3 to a line.
    EXPECT_EQ(oneRun, binary.m_calls);

    BytesRecordingSerializer text(false);
    ASSERT_EQ(1, attributes->writeSerialized(&text, 0, flag));
    const std::vector<std::string> twoRuns = {
        "writeSingleStringVariable guid= attr", "writeSingleInt16Variable type=VECTOR3_FLOAT attr",
        "writeSingleUInt32Variable size=12 attr", "writeSingleUInt32Variable items=3 attr",
        "writeMultipleUInt8Variables data 9/3"};
    // The calls match those for the binary serializer except for the type, passed as its name here
    // and as 23 there.
    EXPECT_EQ(twoRuns, text.m_calls);

    BytesRecordingSerializer header(true);
    // The 1 asks for declarations instead of values: the same five fields in the same order, with
    // only the byte array giving its length.
    ASSERT_EQ(1, attributes->writeSerialized(&header, 1, flag));
    const std::vector<std::string> declared = {
        "writeHeaderSingleStringVariable guid", "writeHeaderSingleInt16Variable type",
        "writeHeaderSingleUInt32Variable size", "writeHeaderSingleUInt32Variable items",
        "writeHeaderMultipleUInt8Variables data 9"};
    EXPECT_EQ(declared, header.m_calls);
}

}  // namespace test_mesh_vertex_attributes
