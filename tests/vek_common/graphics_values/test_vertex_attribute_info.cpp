// The vertex attribute record: defaults, member paths and the two name
// converters, also under concurrent first use.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "vek_common/graphics_values/vek_vertex_attribute_info.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_variable_reference.h"

namespace test_vertex_attribute_info {

using namespace vek;

TEST(VertexAttributeInfo, DefaultsAndAssignment)
{
    // The arguments are location, format, type, items, offset and size. All but items differ from
    // the defaults, so the release below has something to undo.
    VertexAttributeInfo record(6, VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD1, VEK_VARIABLE_VECTOR2_FLOAT, 1, 12, 8);
    VertexAttributeInfo& self = record;
    record = self;
    EXPECT_EQ(6u, record.location);
    EXPECT_EQ(VEK_VERTEX_ATTRIBUTE_FORMAT_TEXCOORD1, record.format);
    // Compared with the plain number, which pins the numeric value of the enum entry as well as
    // the stored field.
    EXPECT_EQ(17, record.type);
    EXPECT_EQ(1u, record.items);
    EXPECT_EQ(12u, record.offset);
    EXPECT_EQ(8u, record.size);
    record.release_This();
    const VertexAttributeInfo fresh;
    // The cast gives both pointers the same type; a braced list in a range-based for cannot mix
    // const and non-const pointers. Released and fresh records then pass through identical checks.
    for (const VertexAttributeInfo* item : {static_cast<const VertexAttributeInfo*>(&record), &fresh}) {
        EXPECT_EQ(0u, item->location);
        EXPECT_EQ(VEK_VERTEX_ATTRIBUTE_FORMAT_POSITION, item->format);
        EXPECT_EQ(VEK_VARIABLE_VECTOR3_FLOAT, item->type);
        EXPECT_EQ(1u, item->items);
        EXPECT_EQ(0u, item->offset);
        // The default size matches the default type: three floats of 4 bytes each.
        EXPECT_EQ(12u, item->size);
    }
    EXPECT_EQ("VertexAttributeInfo", std::string(VertexAttributeInfo::getTypeName().getData()));
}

TEST(VertexAttributeInfo, MemberPaths)
{
    VertexAttributeInfo record(3, VEK_VERTEX_ATTRIBUTE_FORMAT_NORMAL, VEK_VARIABLE_FLOAT, 4, 8, 4);
    struct Case {
        const char* m_path;
        void* m_field;
        VariableTypeEnum m_type;
    };
    // Both enum fields are exposed as INT32. A suffix after format still resolves to the whole
    // field, whereas the same suffix after location gives null.
    const Case cases[] = {
        {"format", &record.format, VEK_VARIABLE_INT32},  {"format.x", &record.format, VEK_VARIABLE_INT32},
        {"type", &record.type, VEK_VARIABLE_INT32},      {"location", &record.location, VEK_VARIABLE_UINT32},
        {"items", &record.items, VEK_VARIABLE_UINT32},   {"offset", &record.offset, VEK_VARIABLE_UINT32},
        {"size", &record.size, VEK_VARIABLE_UINT32},     {"location.x", nullptr, VEK_VARIABLE_NONE},
        {"Format", nullptr, VEK_VARIABLE_NONE},          {"stride", nullptr, VEK_VARIABLE_NONE},
        {"", nullptr, VEK_VARIABLE_NONE},
    };
    for (const Case& item : cases) {
        VariableReference* reference = record.getVariableReferenceByPath(String(item.m_path));
        if (item.m_field == nullptr) {
            EXPECT_EQ(nullptr, reference) << item.m_path;
            continue;
        }
        // A null here ends the test before the pointer is dereferenced.
        ASSERT_NE(nullptr, reference) << item.m_path;
        EXPECT_EQ(item.m_type, reference->getType()) << item.m_path;
        EXPECT_EQ(item.m_field, reference->getValuePointer()) << item.m_path;
        // Ownership of the reference passes to the caller.
        delete reference;
    }
}

// Shared signature of both converters. The last argument sets the direction: 1 reads the name and
// fills the value, 0 reads the value and fills the name. The result tells whether the input was
// known.
typedef bool_t (*Converter)(String&, int16_t&, bool_t);

struct ConverterCase {
    Converter m_converter;
    const char* m_name;  // the name asked for, or the name expected back
    int16_t m_value;
    bool_t m_nameToValue;
    bool_t m_known;
};

// The rows cover both directions and the edges of each table. For formats, -1 is CUSTOM and 12 the
// highest value tested as known, with 13 unknown; for variable types -1 is unknown. Lookup is
// case-sensitive, so "position" fails. In unknown rows the expected output field is not used.
const ConverterCase kConverterCases[] = {
    {&vek_convertVertexAttributeFormatEnum, "CUSTOM", -1, 1, 1},
    {&vek_convertVertexAttributeFormatEnum, "BONE_TOTAL", 12, 0, 1},
    {&vek_convertVertexAttributeFormatEnum, "POSITION", 0, 0, 1},
    {&vek_convertVertexAttributeFormatEnum, "TEXCOORD1", 6, 1, 1},
    {&vek_convertVertexAttributeFormatEnum, "", 13, 0, 0},
    {&vek_convertVertexAttributeFormatEnum, "position", 0, 1, 0},
    {&vek_convertVertexAttributeVariableTypeEnum, "VECTOR3_FLOAT", 23, 1, 1},
    {&vek_convertVertexAttributeVariableTypeEnum, "COLOR_RGBA_DOUBLE", 74, 0, 1},
    {&vek_convertVertexAttributeVariableTypeEnum, "INT32", 6, 0, 1},
    {&vek_convertVertexAttributeVariableTypeEnum, "MATRIX3x3_FLOAT", 31, 1, 1},
    {&vek_convertVertexAttributeVariableTypeEnum, "", 1, 0, 0},
    {&vek_convertVertexAttributeVariableTypeEnum, "", 35, 0, 0},
    {&vek_convertVertexAttributeVariableTypeEnum, "", -1, 0, 0},
    {&vek_convertVertexAttributeVariableTypeEnum, "BOOL", 0, 1, 0},
    {&vek_convertVertexAttributeVariableTypeEnum, "NONE", 0, 1, 0},
};

// An unknown name or value leaves the output argument as it was.
bool checkConverterCase(const ConverterCase& p_case)
{
    if (p_case.m_nameToValue) {
        String name(p_case.m_name);
        // No row expects 77, so finding it afterwards means that the converter did not write to
        // the value.
        int16_t value = 77;
        const bool_t known = p_case.m_converter(name, value, 1);
        return known == p_case.m_known && value == (known ? p_case.m_value : 77);
    }
    String name("untouched");
    int16_t value = p_case.m_value;
    const bool_t known = p_case.m_converter(name, value, 0);
    // For an unknown value the name must still read "untouched"; an emptied string would fail the
    // case too.
    return known == p_case.m_known && std::string(name.getData()) == (known ? p_case.m_name : "untouched");
}

// Runs first among the converter tests so that the threads race the fill.
TEST(VertexAttributeConverters, ConcurrentFirstUse)
{
    std::atomic<bool> go(false);
    // The threads only add to this counter, and the single expectation is evaluated after they
    // have all ended.
    std::atomic<int> failures(0);
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 8; ++thread) {
        // The thread number is captured by value because the loop goes on changing it. The two
        // atomics are captured by reference and stay valid because the joins come before the end
        // of the test.
        threads.emplace_back([&go, &failures, thread] {
            // Holds every thread back until all eight exist, so that their first conversions
            // overlap.
            while (!go.load()) {
            }
            for (int round = 0; round < 200; ++round) {
                for (size_t index = 0; index < sizeof(kConverterCases) / sizeof(kConverterCases[0]); ++index) {
                    // Each thread starts at a different row: threads 0 to 5 begin with the format
                    // converter, 6 and 7 with the variable type converter. The remainder wraps
                    // around the 15 rows, so thread 7 reaches row 0 at index 8 and still visits
                    // every row.
                    const ConverterCase& item =
                        kConverterCases[(index + thread) % (sizeof(kConverterCases) / sizeof(kConverterCases[0]))];
                    if (!checkConverterCase(item)) {
                        ++failures;
                    }
                }
            }
        });
    }
    go.store(true);
    for (std::thread& thread : threads) {
        // Needed before the counter is read, and because destroying a thread that is still
        // joinable terminates the program.
        thread.join();
    }
    EXPECT_EQ(0, failures.load());
}

TEST(VertexAttributeConverters, NamesAndValues)
{
    // Repeats the rows on one thread and prints the name and value of a failing one, which the
    // counter above cannot tell.
    for (const ConverterCase& item : kConverterCases) {
        EXPECT_TRUE(checkConverterCase(item)) << item.m_name << " " << item.m_value;
    }
}

}  // namespace test_vertex_attribute_info
