// Variable type codes and categories, member references and the conversions
// of the changeValue operations, and VariableValue::assignToReference.
#include "vek_test_null_objects.h"
#include "vek_common/geometry/vek_box.h"
#include "vek_common/geometry/vek_box_size.h"
#include "vek_common/geometry/vek_ext_box.h"
#include "vek_common/geometry/vek_ext_dimension.h"
#include "vek_common/geometry/vek_ext_position.h"
#include "vek_common/geometry/vek_ext_rect.h"
#include "vek_common/geometry/vek_ext_vector2.h"
#include "vek_common/geometry/vek_ext_vector3.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/geometry/vek_rect_size.h"
#include "vek_common/graphics/vek_color.h"
#include "vek_common/gui/vek_gui_color.h"
#include "vek_common/math/vek_matrix4x4.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_common/math/vek_vector3.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/typeinfo/vek_variable_type.h"
#include "vek_common/values/vek_variable_reference.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_test_stdout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace test_variable_reference {

namespace {

using namespace vek;

using vek_test::captureStdout;

std::string text(const String& p_text) { return std::string(p_text.getData(), p_text.getLength()); }

// An object that counts its references and its clones.
class CountedObject : public vek_test::NullObject {
public:
    // The counter belongs to the test and must outlive the object and its clones, since each
    // destructor writes to it. Without a counter, destruction goes unrecorded.
    explicit CountedObject(int* p_destroyed = nullptr) : m_destroyed(p_destroyed) {}
    ~CountedObject() override
    {
        if (m_destroyed != nullptr) {
            ++*m_destroyed;
        }
    }
    IObject* addRef() override
    {
        ++m_count;
        return this;
    }
    // The count starts at 0 with the creator as owner, so the object dies when the count falls
    // below zero, not when it reaches it. After new, addRef and one release the count is 0 and the
    // object lives; the next release makes it -1 and deletes it.
    void release() override
    {
        if (--m_count < 0) {
            delete this;
        }
    }
    uint32_t getReferenceCount() const override { return static_cast<uint32_t>(m_count); }
    // The copy gets the same destruction counter, so originals and clones add up in one number. It
    // starts with its own count of 0, which means that whoever asked for the clone owns it and
    // must release it once.
    IObject* clone() override
    {
        CountedObject* copy = new CountedObject(m_destroyed);
        copy->m_isClone = true;
        return copy;
    }

    // Counts the references beyond the creator's own, so 0 still means one owner.
    int m_count = 0;
    // Set only by clone(), which lets a test tell a copy from the original by more than its
    // address.
    bool m_isClone = false;
    int* m_destroyed;
};

// --- type codes and categories ----------------------------------------------

// First in the file: under ctest every test runs in a process of its own,
// so the converters' maps are filled here by whichever thread comes first.
TEST(VariableType, ConvertersAnswerCorrectlyFromConcurrentFirstCalls)
{
    std::vector<std::thread> threads;
    // Each thread has its own element, so the threads need no lock between them. Mismatches are
    // counted here, and a single comparison after the joins reports them.
    std::vector<int> wrong(8, 0);
    for (int t = 0; t < 8; ++t) {
        // The index is captured by value because the loop changes t while earlier threads are
        // still running; the vector is captured by reference because it outlives the joins.
        threads.emplace_back([t, &wrong]() {
            for (uint32_t code = 0; code < 83; ++code) {
                String name;
                uint8_t value = static_cast<uint8_t>(code);
                // The last argument gives the direction: 0 turns the code into a name, 1 turns the
                // name into a code.
                bool_t named = vek_convertVariableTypeEnum(name, value, 0);
                // The conditional applies to the whole "or", so a name is expected for codes 0 to
                // 78 and for 82. Codes 79, 80 and 81 must be refused.
                if (named != (code < 79 || code == 82 ? 1 : 0)) {
                    ++wrong[t];
                    continue;
                }
                // Starts at a value outside the tested range, so a conversion that reports success
                // without writing the code cannot pass as a match.
                uint8_t back = 0xFF;
                if (named && (!vek_convertVariableTypeEnum(name, back, 1) || back != code)) {
                    ++wrong[t];
                }
            }
            // The category converter is called in every thread as well, so its first use is just
            // as concurrent as that of the type converter.
            String category("SUB_IMAGE_ID");
            uint8_t value = 0;
            if (!vek_convertVariableCategoryEnum(category, value, 1) || value != 13) {
                ++wrong[t];
            }
        });
    }
    // The joins must come before the counts are read; until then the threads may still be writing
    // to them.
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(wrong, std::vector<int>(8, 0));
}

TEST(VariableType, NamesConvertExactlyBothWays)
{
    // The flag picks the category converter over the type converter. The code counts only for
    // names that are found; the others carry a 0 that is not compared.
    struct Case {
        bool category;
        const char* name;
        bool found;
        uint8_t code;
    };
    // Matching is exact in case and blanks: "MATRIX3x3_FLOAT" is found with its small x and not
    // with a capital one. The two converters keep separate tables, so "FLOAT" is type 10 but no
    // category at all.
    const Case cases[] = {
        {false, "FLOAT", true, 10},
        {false, "float", false, 0},
        {false, "Float", false, 0},
        {false, " FLOAT", false, 0},
        {false, "MATRIX3x3_FLOAT", true, 31},
        {false, "MATRIX3X3_FLOAT", false, 0},
        {false, "NONE", true, 0},
        {false, "GUI_COLOR", true, 82},
        {false, "OBJECT_REFERENCE", true, 78},
        {false, "EXT_BOX_DOUBLE", true, 70},
        {false, "VECTOR3_UINT32", true, 19},
        {false, "", false, 0},
        {true, "UNKNOWN", true, 0},
        {true, "EXT_RECT", true, 7},
        {true, "EXT_BOX", true, 8},
        {true, "SUB_IMAGE_ID", true, 13},
        {true, "FLOAT", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        String name(c.name);
        // None of the expected codes is 0xEE, so the later check shows that a failed lookup leaves
        // the output as it was instead of setting it to 0, which is a real code ("NONE" or
        // "UNKNOWN").
        uint8_t code = 0xEE;
        bool_t found = c.category ? vek_convertVariableCategoryEnum(name, code, 1)
                                  : vek_convertVariableTypeEnum(name, code, 1);
        EXPECT_EQ(found, c.found ? 1 : 0);
        EXPECT_EQ(code, c.found ? c.code : 0xEE);
        // A name that was found must also come back from its code letter for letter. The starting
        // text "untouched" would show a converter that returns 1 without writing the name.
        if (c.found) {
            String back("untouched");
            uint8_t value = c.code;
            EXPECT_EQ(c.category ? vek_convertVariableCategoryEnum(back, value, 0)
                                 : vek_convertVariableTypeEnum(back, value, 0),
                      1);
            EXPECT_EQ(text(back), c.name);
        }
    }
}

TEST(VariableType, CodesWithoutNamesLeaveTheNameUntouched)
{
    // These are the three unnamed codes between 78 and 82, the first code after 82, and two far
    // beyond, up to the largest value a byte can hold.
    for (uint32_t code : {79u, 80u, 81u, 83u, 200u, 255u}) {
        String name("kept");
        uint8_t value = static_cast<uint8_t>(code);
        EXPECT_EQ(vek_convertVariableTypeEnum(name, value, 0), 0) << code;
        EXPECT_EQ(text(name), "kept");
    }
    String name("kept");
    // SUB_IMAGE_ID is category 13, so 14 is the first number after it and has no name.
    uint8_t category = 14;
    EXPECT_EQ(vek_convertVariableCategoryEnum(name, category, 0), 0);
    EXPECT_EQ(text(name), "kept");
}

TEST(VariableType, DisplayNamesAndSizes)
{
    struct Case {
        uint32_t code;
        const char* displayName;
        uint64_t size;
    };
    // Sizes are packed, with one byte for each anchor: ExtPositionX<float> is 4 + 1 = 5 and
    // ExtVector3<double> is 24 + 3 = 27. ExtRect<int64_t> is 32 for the rectangle, 4 anchors, 32
    // for four more values and 18 for an anchored vector, 86 in all. ExtBox<double> is 48 + 6 + 48
    // + 27 = 129. Name and size are looked up independently: String has a name but size 0, and
    // code 81 has size 4 but no display name.
    const Case cases[] = {
        {0, "Unknown", 0},
        {1, "bool_t", 1},
        {4, "int16_t", 2},
        {8, "int64_t", 8},
        {10, "float", 4},
        {12, "String", 0},
        {13, "Unknown", 0},
        {14, "Vector2<int32_t>", 8},
        {16, "Vector2<int64_t>", 16},
        {20, "Unknown", 0},
        {23, "Vector3<float>", 12},
        {30, "Vector4<double>", 32},
        {32, "Matrix3x3<double>", 72},
        {34, "Matrix4x4<double>", 128},
        {35, "ExtPositionX<float>", 5},
        {46, "ExtDimensionDepth<double>", 9},
        {52, "ExtVector3<double>", 27},
        {57, "Rect<int32_t>", 16},
        {66, "ExtRect<int64_t>", 86},
        {70, "ExtBox<double>", 129},
        {74, "ColorRGBA<double>", 32},
        {75, "GUID_t", 16},
        {76, "ObjectGUIDReference", 33},
        {77, "Unknown", 0},
        {78, "Unknown", 0},
        {81, "Unknown", 4},
        {82, "GuiColor", 20},
        {83, "Unknown", 0},
        {255, "Unknown", 0},
        {1000, "Unknown", 0},
    };
    for (const Case& c : cases) {
        // The display functions take the enum itself and not a byte, so a number such as 1000
        // reaches them whole and must still give an answer.
        VariableTypeEnum type = static_cast<VariableTypeEnum>(c.code);
        EXPECT_STREQ(vek_getVariableTypeDisplayName(type), c.displayName) << c.code;
        EXPECT_EQ(vek_getVariableTypeSize(type), c.size) << c.code;
    }
}

TEST(VariableType, MemberTypesGiveTheirCodes)
{
    // Only the static type of the pointer selects the code, so null pointers will do and nothing
    // is read through them. A bool_t member reports UINT8 and not BOOL, and a pointer to a String
    // is a reference slot, not a string value.
    EXPECT_EQ(vek_getVariableType(static_cast<IObject* const*>(nullptr)), VEK_VARIABLE_OBJECT_REFERENCE);
    EXPECT_EQ(vek_getVariableType(static_cast<const ObjectGUIDReference*>(nullptr)),
              VEK_VARIABLE_GUID_OBJECT_REFERENCE);
    EXPECT_EQ(vek_getVariableType(static_cast<String* const*>(nullptr)), VEK_VARIABLE_STRING_REFERENCE);
    EXPECT_EQ(vek_getVariableType(static_cast<const bool_t*>(nullptr)), VEK_VARIABLE_UINT8);
}

// --- references ---------------------------------------------------------------

TEST(VariableReference, PointsAtTheMemberWithoutOwningIt)
{
    int32_t member = 41;
    // Two references to one member show that neither keeps a copy: the 7 written through the first
    // is read back through the second.
    VariableReference* first = new VariableReference(VEK_VARIABLE_INT32, &member);
    VariableReference* second = new VariableReference(VEK_VARIABLE_INT32, &member);
    EXPECT_EQ(first->getType(), VEK_VARIABLE_INT32);
    EXPECT_EQ(first->getValuePointer(), &member);
    EXPECT_EQ(*static_cast<int32_t*>(second->getValuePointer()), 41);
    EXPECT_EQ(first->changeValueInt32(7), 1);
    EXPECT_EQ(*static_cast<int32_t*>(second->getValuePointer()), 7);
    delete first;
    delete second;
    // Deleting both references must leave the member alone, since it lives on the stack and
    // neither of them owns it.
    EXPECT_EQ(member, 7);
    EXPECT_EQ(text(vek_getVariableTypeName(static_cast<const VariableReference*>(nullptr))), "VariableReference");
}

TEST(VariableReference, ValueTypesHandOutReferencesToTheirMembers)
{
    Vector2<float> vector(1.0f, 2.0f);
    // The reference is newly created for the caller, who has to delete it; it points straight at
    // the member inside the vector, which must outlive it.
    VariableReference* x = vector.getVariableReferenceByPath(String("x"));
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->getType(), VEK_VARIABLE_FLOAT);
    EXPECT_EQ(x->getValuePointer(), &vector.x);
    EXPECT_EQ(x->changeValueInt32(3), 1);
    EXPECT_EQ(vector.x, 3.0f);
    delete x;
    // A path that names no member gives null, so callers have to check before using the result.
    EXPECT_EQ(vector.getVariableReferenceByPath(String("z")), nullptr);

    ColorRGBAStop<double> stop;
    // The path goes through a nested member, so the reference points at the alpha inside the
    // stop's colour. The float 0.5 converts to double without rounding, which is why plain
    // equality works below.
    VariableReference* alpha = stop.getVariableReferenceByPath(String("color.a"));
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->changeValueFloat(0.5f), 1);
    EXPECT_EQ(stop.color.a, 0.5);
    delete alpha;
}

// --- numbers ---------------------------------------------------------------------

uint64_t floatBits(float p_value)
{
    uint32_t bits;
    // Copies the bytes because reading a float through an integer pointer would break the aliasing
    // rules. The 32 bits are widened to 64 on return, so floats and doubles share the one type of
    // NumberCase::expected.
    std::memcpy(&bits, &p_value, 4);
    return bits;
}

uint64_t doubleBits(double p_value)
{
    uint64_t bits;
    std::memcpy(&bits, &p_value, 8);
    return bits;
}

// The member is 16 bytes of 0xAA; after the change its first size bytes
// must hold the expected bits and the rest must be untouched.
struct NumberCase {
    const char* what;
    std::function<bool_t(VariableReference&)> change;
    VariableTypeEnum target;
    // Holds the member's bytes as an unsigned number, with zeros above the member's size. An INT8
    // member holding -56 is therefore expected as 0xC8, without sign extension.
    uint64_t expected;
};

// Runs each source number through changeValue into a raw buffer and compares bits, not values.
// This catches a wrong width, a lost sign and a write past the end of the member alike.
TEST(VariableReferenceConversions, NumbersIntoNumberMembers)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Integers keep their low bits: 0x1234 becomes 0x34 in a byte. Fractions are cut toward zero
    // before the narrowing, so 300.7 becomes 300 and then 300 - 256 = 44, and -1.5 becomes -1 and
    // then 255. A float has 24 significant bits, so 2^24 + 1 rounds to 2^24. A bool byte of 7
    // counts as 1 for number members but is stored as 7 in a BOOL member. NaN differs from zero
    // and so is true as a BOOL, yet it gives 0 as an integer.
    const NumberCase cases[] = {
        {"int32 -1 to UINT8", [](VariableReference& r) { return r.changeValueInt32(-1); }, VEK_VARIABLE_UINT8, 255},
        {"int32 -1 to UINT16", [](VariableReference& r) { return r.changeValueInt32(-1); }, VEK_VARIABLE_UINT16,
         65535},
        {"int32 -1 to UINT64", [](VariableReference& r) { return r.changeValueInt32(-1); }, VEK_VARIABLE_UINT64,
         UINT64_MAX},
        {"int32 -1 to BOOL", [](VariableReference& r) { return r.changeValueInt32(-1); }, VEK_VARIABLE_BOOL, 1},
        {"int32 -1 to FLOAT", [](VariableReference& r) { return r.changeValueInt32(-1); }, VEK_VARIABLE_FLOAT,
         floatBits(-1.0f)},
        {"uint8 200 to INT8", [](VariableReference& r) { return r.changeValueUInt8(200); }, VEK_VARIABLE_INT8, 0xC8},
        {"uint8 200 to INT64", [](VariableReference& r) { return r.changeValueUInt8(200); }, VEK_VARIABLE_INT64, 200},
        {"int8 -56 to UINT32", [](VariableReference& r) { return r.changeValueInt8(-56); }, VEK_VARIABLE_UINT32,
         4294967296u - 56},
        {"uint32 max to INT64", [](VariableReference& r) { return r.changeValueUInt32(UINT32_MAX); },
         VEK_VARIABLE_INT64, 4294967295u},
        {"int16 -2 to UINT64", [](VariableReference& r) { return r.changeValueInt16(-2); }, VEK_VARIABLE_UINT64,
         UINT64_MAX - 1},
        {"uint16 0x1234 to INT8", [](VariableReference& r) { return r.changeValueUInt16(0x1234); }, VEK_VARIABLE_INT8,
         0x34},
        {"int64 0x100000005 to INT32", [](VariableReference& r) { return r.changeValueInt64(0x100000005); },
         VEK_VARIABLE_INT32, 5},
        {"uint64 max to DOUBLE", [](VariableReference& r) { return r.changeValueUInt64(UINT64_MAX); },
         VEK_VARIABLE_DOUBLE, doubleBits(18446744073709551616.0)},
        {"uint64 2^24+1 to FLOAT", [](VariableReference& r) { return r.changeValueUInt64(16777217); },
         VEK_VARIABLE_FLOAT, floatBits(16777216.0f)},
        {"float 3.99 to INT32", [](VariableReference& r) { return r.changeValueFloat(3.99f); }, VEK_VARIABLE_INT32, 3},
        {"float -3.99 to INT32", [](VariableReference& r) { return r.changeValueFloat(-3.99f); }, VEK_VARIABLE_INT32,
         0xFFFFFFFDu},
        {"float -1 to UINT32", [](VariableReference& r) { return r.changeValueFloat(-1.0f); }, VEK_VARIABLE_UINT32,
         4294967295u},
        {"double 4e9 to UINT32", [](VariableReference& r) { return r.changeValueDouble(4.0e9); }, VEK_VARIABLE_UINT32,
         4000000000u},
        {"double -1.5 to UINT8", [](VariableReference& r) { return r.changeValueDouble(-1.5); }, VEK_VARIABLE_UINT8,
         255},
        {"double 300.7 to UINT8", [](VariableReference& r) { return r.changeValueDouble(300.7); }, VEK_VARIABLE_UINT8,
         44},
        {"double 1e19 to UINT64", [](VariableReference& r) { return r.changeValueDouble(1e19); }, VEK_VARIABLE_UINT64,
         10000000000000000000u},
        {"double -1 to UINT64", [](VariableReference& r) { return r.changeValueDouble(-1.0); }, VEK_VARIABLE_UINT64,
         UINT64_MAX},
        {"float 2^63 to UINT64", [](VariableReference& r) { return r.changeValueFloat(9223372036854775808.0f); },
         VEK_VARIABLE_UINT64, uint64_t(1) << 63},
        {"float NaN to BOOL", [nan](VariableReference& r) { return r.changeValueFloat(nan); }, VEK_VARIABLE_BOOL, 1},
        {"float +0 to BOOL", [](VariableReference& r) { return r.changeValueFloat(0.0f); }, VEK_VARIABLE_BOOL, 0},
        {"double -0 to BOOL", [](VariableReference& r) { return r.changeValueDouble(-0.0); }, VEK_VARIABLE_BOOL, 0},
        {"true to FLOAT", [](VariableReference& r) { return r.changeValueBool(1); }, VEK_VARIABLE_FLOAT,
         floatBits(1.0f)},
        {"true to INT16", [](VariableReference& r) { return r.changeValueBool(1); }, VEK_VARIABLE_INT16, 1},
        {"bool byte 7 to INT16", [](VariableReference& r) { return r.changeValueBool(7); }, VEK_VARIABLE_INT16, 1},
        {"bool byte 7 to BOOL", [](VariableReference& r) { return r.changeValueBool(7); }, VEK_VARIABLE_BOOL, 7},
        {"false to DOUBLE", [](VariableReference& r) { return r.changeValueBool(0); }, VEK_VARIABLE_DOUBLE,
         doubleBits(0.0)},
        {"float 0.1 to DOUBLE", [](VariableReference& r) { return r.changeValueFloat(0.1f); }, VEK_VARIABLE_DOUBLE,
         doubleBits(0.100000001490116119384765625)},
        {"double 0.1 to FLOAT", [](VariableReference& r) { return r.changeValueDouble(0.1); }, VEK_VARIABLE_FLOAT,
         floatBits(0.1f)},
        {"int32 to ENUM", [](VariableReference& r) { return r.changeValueInt32(-3); }, VEK_VARIABLE_ENUM, 0xFFFFFFFDu},
        {"uint8 to ENUM", [](VariableReference& r) { return r.changeValueUInt8(9); }, VEK_VARIABLE_ENUM, 9},
        {"double to ENUM", [](VariableReference& r) { return r.changeValueDouble(4.7); }, VEK_VARIABLE_ENUM, 4},
        // Out of the intermediate integer's range: saturated, NaN gives 0.
        {"double 1e30 to INT32", [](VariableReference& r) { return r.changeValueDouble(1e30); }, VEK_VARIABLE_INT32,
         0x7FFFFFFF},
        {"double -1e30 to INT64", [](VariableReference& r) { return r.changeValueDouble(-1e30); }, VEK_VARIABLE_INT64,
         uint64_t(1) << 63},
        {"float NaN to INT64", [nan](VariableReference& r) { return r.changeValueFloat(nan); }, VEK_VARIABLE_INT64, 0},
        {"double 1e30 to UINT64", [](VariableReference& r) { return r.changeValueDouble(1e30); }, VEK_VARIABLE_UINT64,
         UINT64_MAX},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.what);
        uint8_t member[16];
        // The pattern makes both kinds of error visible: bytes the change should have written but
        // did not, and bytes after the member that it should have left alone.
        std::memset(member, 0xAA, sizeof(member));
        VariableReference reference(c.target, member);
        EXPECT_EQ(c.change(reference), 1);
        // The width for an ENUM target is given here as 4 bytes, while the other targets take
        // theirs from the size table.
        uint64_t size = c.target == VEK_VARIABLE_ENUM ? 4 : vek_getVariableTypeSize(c.target);
        // Must start at zero, because a member narrower than 8 bytes fills only part of it.
        // Copying to the front puts the member in the low bits on a little-endian machine, so a
        // single byte 0xFF reads as 255.
        uint64_t bits = 0;
        std::memcpy(&bits, member, size);
        EXPECT_EQ(bits, c.expected);
        // For a one-byte target this checks the 15 bytes that follow, so an int32 stored whole
        // into a UINT8 member would be noticed.
        for (uint64_t i = size; i < sizeof(member); ++i) {
            EXPECT_EQ(member[i], 0xAA) << "byte " << i;
        }
    }
}

// Refused changes log the source and the member's display name and leave
// the member as it was.
TEST(VariableReferenceConversions, RefusalsLeaveTheMemberAndWarn)
{
    struct Case {
        const char* what;
        std::function<bool_t(VariableReference&)> change;
        VariableTypeEnum target;
        const char* warning;
    };
    // Nothing converts between element types, even where no precision would be lost, as from
    // Vector2<float> to Vector2<double>. Equal layout does not help either: a colour of three
    // floats is refused by a vector of three floats. The warning takes the target's display name,
    // so types without one, such as the unsigned vector and the string slot, appear as "Unknown".
    const Case cases[] = {
        {"int32 into STRING", [](VariableReference& r) { return r.changeValueInt32(5); }, VEK_VARIABLE_STRING,
         "Unable to convert int32_t to type:String"},
        {"int32 into GUI_COLOR", [](VariableReference& r) { return r.changeValueInt32(5); }, VEK_VARIABLE_GUI_COLOR,
         "Unable to convert int32_t to type:GuiColor"},
        {"double into VECTOR3_FLOAT", [](VariableReference& r) { return r.changeValueDouble(1.0); },
         VEK_VARIABLE_VECTOR3_FLOAT, "Unable to convert double to type:Vector3<float>"},
        {"Vector3<float> into VECTOR3_UINT32",
         [](VariableReference& r) { return r.changeValueVector3Float(Vector3<float>(1, 2, 3)); },
         VEK_VARIABLE_VECTOR3_UINT32, "Unable to convert Vector3<float> to type:Unknown"},
        {"Vector2<float> into VECTOR2_DOUBLE",
         [](VariableReference& r) { return r.changeValueVector2Float(Vector2<float>(1, 2)); },
         VEK_VARIABLE_VECTOR2_DOUBLE, "Unable to convert Vector2<float> to type:Vector2<double>"},
        {"Vector3<double> into VECTOR3_FLOAT",
         [](VariableReference& r) { return r.changeValueVector3Double(Vector3<double>(1, 2, 3)); },
         VEK_VARIABLE_VECTOR3_FLOAT, "Unable to convert Vector3<double> to type:Vector3<float>"},
        {"Matrix4x4<double> into MATRIX4x4_FLOAT",
         [](VariableReference& r) { return r.changeValueMatrix4x4Double(Matrix4x4<double>()); },
         VEK_VARIABLE_MATRIX4x4_FLOAT, "Unable to convert Matrix4x4<double> to type:Matrix4x4<float>"},
        {"String into INT32", [](VariableReference& r) { return r.changeValueString(String("7")); },
         VEK_VARIABLE_INT32, "Unable to convert String to type:int32_t"},
        {"GUID into GUID_OBJECT_REFERENCE", [](VariableReference& r) { return r.changeValueGUID(GUID_t{}); },
         VEK_VARIABLE_GUID_OBJECT_REFERENCE, "Unable to convert GUID_t to type:ObjectGUIDReference"},
        {"colour into VECTOR3_FLOAT",
         [](VariableReference& r) { return r.changeValueColorRGBFloat(ColorRGB<float>(1, 1, 1)); },
         VEK_VARIABLE_VECTOR3_FLOAT, "Unable to convert ColorRGB<float> to type:Vector3<float>"},
        {"string reference into STRING", [](VariableReference& r) { return r.changeValueStringReference(nullptr); },
         VEK_VARIABLE_STRING, "Unable to convert String * to type:String"},
        {"object into STRING_REFERENCE",
         [](VariableReference& r) { return r.changeValueObjectReference(nullptr, 0); },
         VEK_VARIABLE_STRING_REFERENCE, "Unable to convert IObject * to type:Unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Raw bytes stand in for the member whatever the target type is. That works because a
        // refusal must come before the member is touched; the bytes 0x5A make no usable String or
        // pointer.
        alignas(16) uint8_t member[256];
        std::memset(member, 0x5A, sizeof(member));
        VariableReference reference(c.target, member);
        // Starts as success, so the check for 0 proves that the operation really returned its
        // refusal.
        bool_t result = 1;
        std::string log = captureStdout([&]() { result = c.change(reference); });
        EXPECT_EQ(result, 0);
        // Looks for the whole line with its line end, so a longer type name that merely begins the
        // same way does not match.
        EXPECT_NE(log.find(std::string("WARN : ") + c.warning + "\n"), std::string::npos) << log;
        for (uint8_t byte : member) {
            // ASSERT stops at the first changed byte and so avoids up to 256 messages for one
            // failure.
            ASSERT_EQ(byte, 0x5A);
        }
    }
}

// --- same-type values and colours ------------------------------------------------------

TEST(VariableReferenceConversions, SameTypeValuesAreAssigned)
{
    Matrix4x4<double> matrix;
    // This one element is what the test compares after the assignment.
    matrix.v[5] = 42.0;
    Matrix4x4<double> member;
    VariableReference matrixReference(VEK_VARIABLE_MATRIX4x4_DOUBLE, &member);
    EXPECT_EQ(matrixReference.changeValueMatrix4x4Double(matrix), 1);
    EXPECT_EQ(member.v[5], 42.0);

    // The member has to be a live String here, since the assignment replaces the text it already
    // holds.
    String textMember("old");
    VariableReference textReference(VEK_VARIABLE_STRING, &textMember);
    EXPECT_EQ(textReference.changeValueString(String("new text")), 1);
    EXPECT_EQ(text(textMember), "new text");

    GUID_t guid{};
    // Marks the first and the last of the 16 bytes, so a copy that is cut short at either end
    // would show.
    guid.m_bytes[0] = 1;
    guid.m_bytes[15] = 0xF0;
    GUID_t guidMember{};
    VariableReference guidReference(VEK_VARIABLE_GUID, &guidMember);
    EXPECT_EQ(guidReference.changeValueGUID(guid), 1);
    EXPECT_TRUE(guidMember == guid);

    Vector2<int64_t> vectorMember;
    VariableReference vectorReference(VEK_VARIABLE_VECTOR2_INT64, &vectorMember);
    // INT64_MAX has no exact double, so the comparison would fail if the value passed through
    // floating point on its way.
    EXPECT_EQ(vectorReference.changeValueVector2Int64(Vector2<int64_t>(-5, INT64_MAX)), 1);
    EXPECT_TRUE(vectorMember == Vector2<int64_t>(-5, INT64_MAX));
}

// Sizes, rectangles and boxes go only into a member of exactly their own type:
// stored whole there, refused with their warning for a member of the other
// element type or kind.
template <typename T>
void checkGeometryChange(bool_t (VariableReference::*p_change)(const T&), const T& p_sample, VariableTypeEnum p_own,
                         VariableTypeEnum p_other, const char* p_warning)
{
    SCOPED_TRACE(vek_getVariableTypeDisplayName(p_own));
    // The samples passed in have to differ from a default-constructed T; otherwise a change that
    // stores nothing would still compare equal.
    T member;
    VariableReference own(p_own, &member);
    // The parentheses around own.*p_change are needed because a call binds tighter than the
    // member-pointer operator.
    EXPECT_EQ((own.*p_change)(p_sample), 1);
    EXPECT_TRUE(member == p_sample);
    EXPECT_EQ(own.getType(), p_own);

    alignas(16) uint8_t other[64];
    // No object of the other type is built here. The refusal goes by the type code alone, so a
    // pattern of bytes is enough to show that nothing was written.
    std::memset(other, 0x5A, sizeof(other));
    VariableReference otherReference(p_other, other);
    bool_t result = 1;
    std::string log = captureStdout([&]() { result = (otherReference.*p_change)(p_sample); });
    EXPECT_EQ(result, 0);
    // Compares the complete output and not just a part of it, so exactly one warning may appear
    // and nothing else.
    EXPECT_EQ(log, std::string("WARN : ") + p_warning + "\n");
    for (uint8_t byte : other) {
        ASSERT_EQ(byte, 0x5A);
    }
}

// The refused type is chosen as a close neighbour: the same kind with another element type, or
// another kind with the same element type. A check by size or layout alone would let several of
// these pairs through.
TEST(VariableReferenceConversions, SizesRectanglesAndBoxesGoOnlyIntoTheirOwnType)
{
    // Even the step from 32 to 64 bits, which would fit every value, is refused.
    checkGeometryChange(&VariableReference::changeValueRectSizeInt32, RectSize<int32_t>(-1, INT32_MAX),
                        VEK_VARIABLE_RECT_SIZE_INT32, VEK_VARIABLE_RECT_SIZE_INT64,
                        "Unable to convert RectSize<int32_t> to type:RectSize<int64_t>");
    // Both types consist of two int64_t values, so only the type code tells them apart.
    checkGeometryChange(&VariableReference::changeValueRectSizeInt64, RectSize<int64_t>(INT64_MIN, 2),
                        VEK_VARIABLE_RECT_SIZE_INT64, VEK_VARIABLE_VECTOR2_INT64,
                        "Unable to convert RectSize<int64_t> to type:Vector2<int64_t>");
    checkGeometryChange(&VariableReference::changeValueRectSizeFloat, RectSize<float>(0.5f, 2),
                        VEK_VARIABLE_RECT_SIZE_FLOAT, VEK_VARIABLE_RECT_FLOAT,
                        "Unable to convert RectSize<float> to type:Rect<float>");
    // The double 0.1 is not the same number as the float 0.1, so a detour through float would fail
    // the equality check on the sample.
    checkGeometryChange(&VariableReference::changeValueRectSizeDouble, RectSize<double>(0.1, 2),
                        VEK_VARIABLE_RECT_SIZE_DOUBLE, VEK_VARIABLE_RECT_SIZE_FLOAT,
                        "Unable to convert RectSize<double> to type:RectSize<float>");
    checkGeometryChange(&VariableReference::changeValueRectInt32, Rect<int32_t>(-1, 2, 3, 4), VEK_VARIABLE_RECT_INT32,
                        VEK_VARIABLE_EXT_RECT_INT32, "Unable to convert Rect<int32_t> to type:ExtRect<int32_t>");
    checkGeometryChange(&VariableReference::changeValueRectInt64, Rect<int64_t>(1, 2, INT64_MAX, 4),
                        VEK_VARIABLE_RECT_INT64, VEK_VARIABLE_RECT_INT32,
                        "Unable to convert Rect<int64_t> to type:Rect<int32_t>");
    // A rectangle and a four-part vector both hold four floats, and the refusal again rests on the
    // type code.
    checkGeometryChange(&VariableReference::changeValueRectFloat, Rect<float>(0.5f, 1, 2, 3), VEK_VARIABLE_RECT_FLOAT,
                        VEK_VARIABLE_VECTOR4_FLOAT, "Unable to convert Rect<float> to type:Vector4<float>");
    checkGeometryChange(&VariableReference::changeValueRectDouble, Rect<double>(0.1, 0.2, 0.3, 0.4),
                        VEK_VARIABLE_RECT_DOUBLE, VEK_VARIABLE_RECT_FLOAT,
                        "Unable to convert Rect<double> to type:Rect<float>");
    checkGeometryChange(&VariableReference::changeValueBoxSizeFloat, BoxSize<float>(1, 2, 3), VEK_VARIABLE_BOX_SIZE_FLOAT,
                        VEK_VARIABLE_VECTOR3_FLOAT, "Unable to convert BoxSize<float> to type:Vector3<float>");
    checkGeometryChange(&VariableReference::changeValueBoxSizeDouble, BoxSize<double>(0.1, 2, 3),
                        VEK_VARIABLE_BOX_SIZE_DOUBLE, VEK_VARIABLE_BOX_DOUBLE,
                        "Unable to convert BoxSize<double> to type:Box<double>");
    checkGeometryChange(&VariableReference::changeValueBoxFloat, Box<float>(1, 2, 3, 4, 5, 6), VEK_VARIABLE_BOX_FLOAT,
                        VEK_VARIABLE_EXT_BOX_FLOAT, "Unable to convert Box<float> to type:ExtBox<float>");
    checkGeometryChange(&VariableReference::changeValueBoxDouble, Box<double>(0.1, 2, 3, 4, 5, -6),
                        VEK_VARIABLE_BOX_DOUBLE, VEK_VARIABLE_BOX_FLOAT,
                        "Unable to convert Box<double> to type:Box<float>");
}

// The anchored values likewise; a value and an anchor travel together, and
// nothing converts between element types, kinds or a plain and an anchored
// form. The float x position's warning has two blanks before "to".
TEST(VariableReferenceConversions, AnchoredValuesGoOnlyIntoTheirOwnType)
{
    // The plain float has the right element type but no room for the anchor, so the pair is
    // refused instead of losing half of its content.
    checkGeometryChange(&VariableReference::changeValueExtPositionXFloat, ExtPositionX<float>(-0.5f, 13),
                        VEK_VARIABLE_EXT_POSITION_X_FLOAT, VEK_VARIABLE_FLOAT,
                        "Unable to convert ExtPositionX<float>  to type:float");
    checkGeometryChange(&VariableReference::changeValueExtPositionXDouble, ExtPositionX<double>(0.1, 143),
                        VEK_VARIABLE_EXT_POSITION_X_DOUBLE, VEK_VARIABLE_EXT_POSITION_X_FLOAT,
                        "Unable to convert ExtPositionX<double> to type:ExtPositionX<float>");
    // X and Y positions have the same shape; the axis is part of the type, and one never goes into
    // the other.
    checkGeometryChange(&VariableReference::changeValueExtPositionYFloat, ExtPositionY<float>(2, 1),
                        VEK_VARIABLE_EXT_POSITION_Y_FLOAT, VEK_VARIABLE_EXT_POSITION_X_FLOAT,
                        "Unable to convert ExtPositionY<float> to type:ExtPositionX<float>");
    checkGeometryChange(&VariableReference::changeValueExtPositionYDouble, ExtPositionY<double>(-0.2, 128),
                        VEK_VARIABLE_EXT_POSITION_Y_DOUBLE, VEK_VARIABLE_DOUBLE,
                        "Unable to convert ExtPositionY<double> to type:double");
    // A position and a dimension on the same axis differ in type too, although each is a float
    // with an anchor.
    checkGeometryChange(&VariableReference::changeValueExtPositionZFloat, ExtPositionZ<float>(0.1f, 4),
                        VEK_VARIABLE_EXT_POSITION_Z_FLOAT, VEK_VARIABLE_EXT_DIMENSION_DEPTH_FLOAT,
                        "Unable to convert ExtPositionZ<float> to type:ExtDimensionDepth<float>");
    checkGeometryChange(&VariableReference::changeValueExtPositionZDouble, ExtPositionZ<double>(0.3, 2),
                        VEK_VARIABLE_EXT_POSITION_Z_DOUBLE, VEK_VARIABLE_EXT_POSITION_Z_FLOAT,
                        "Unable to convert ExtPositionZ<double> to type:ExtPositionZ<float>");
    checkGeometryChange(&VariableReference::changeValueExtDimensionWidthFloat, ExtDimensionWidth<float>(0.25f, 22),
                        VEK_VARIABLE_EXT_DIMENSION_WIDTH_FLOAT, VEK_VARIABLE_EXT_DIMENSION_HEIGHT_FLOAT,
                        "Unable to convert ExtDimensionWidth<float> to type:ExtDimensionHeight<float>");
    checkGeometryChange(&VariableReference::changeValueExtDimensionWidthDouble, ExtDimensionWidth<double>(-0.1, 3),
                        VEK_VARIABLE_EXT_DIMENSION_WIDTH_DOUBLE, VEK_VARIABLE_RECT_SIZE_DOUBLE,
                        "Unable to convert ExtDimensionWidth<double> to type:RectSize<double>");
    checkGeometryChange(&VariableReference::changeValueExtDimensionHeightFloat, ExtDimensionHeight<float>(-2, 129),
                        VEK_VARIABLE_EXT_DIMENSION_HEIGHT_FLOAT, VEK_VARIABLE_EXT_POSITION_Y_FLOAT,
                        "Unable to convert ExtDimensionHeight<float> to type:ExtPositionY<float>");
    checkGeometryChange(&VariableReference::changeValueExtDimensionHeightDouble, ExtDimensionHeight<double>(0.2, 1),
                        VEK_VARIABLE_EXT_DIMENSION_HEIGHT_DOUBLE, VEK_VARIABLE_EXT_DIMENSION_HEIGHT_FLOAT,
                        "Unable to convert ExtDimensionHeight<double> to type:ExtDimensionHeight<float>");
    checkGeometryChange(&VariableReference::changeValueExtDimensionDepthFloat, ExtDimensionDepth<float>(0.1f, 2),
                        VEK_VARIABLE_EXT_DIMENSION_DEPTH_FLOAT, VEK_VARIABLE_EXT_DIMENSION_DEPTH_DOUBLE,
                        "Unable to convert ExtDimensionDepth<float> to type:ExtDimensionDepth<double>");
    // The unsigned vector has no display name, so this warning ends in "Unknown" although the code
    // itself is a valid type.
    checkGeometryChange(&VariableReference::changeValueExtDimensionDepthDouble, ExtDimensionDepth<double>(0.4, 5),
                        VEK_VARIABLE_EXT_DIMENSION_DEPTH_DOUBLE, VEK_VARIABLE_VECTOR2_UINT32,
                        "Unable to convert ExtDimensionDepth<double> to type:Unknown");
    // The sample reaches the lowest 32-bit value, which a float could hold but which a sign error
    // would change.
    checkGeometryChange(&VariableReference::changeValueExtVector2Int32,
                        ExtVector2<int32_t>(Vector2<int32_t>(INT32_MIN, 2), 1, 2), VEK_VARIABLE_EXT_VECTOR2_INT32,
                        VEK_VARIABLE_VECTOR2_INT32, "Unable to convert ExtVector2<int32_t> to type:Vector2<int32_t>");
    checkGeometryChange(&VariableReference::changeValueExtVector2Int64,
                        ExtVector2<int64_t>(Vector2<int64_t>(-1, INT64_MAX), 3, 4), VEK_VARIABLE_EXT_VECTOR2_INT64,
                        VEK_VARIABLE_EXT_VECTOR2_INT32,
                        "Unable to convert ExtVector2<int64_t> to type:ExtVector2<int32_t>");
    checkGeometryChange(&VariableReference::changeValueExtVector2Float,
                        ExtVector2<float>(Vector2<float>(0.5f, -2), 5, 6), VEK_VARIABLE_EXT_VECTOR2_FLOAT,
                        VEK_VARIABLE_EXT_VECTOR3_FLOAT, "Unable to convert ExtVector2<float> to type:ExtVector3<float>");
    checkGeometryChange(&VariableReference::changeValueExtVector3Float,
                        ExtVector3<float>(Vector3<float>(1, 2, 0.25f), 7, 8, 9), VEK_VARIABLE_EXT_VECTOR3_FLOAT,
                        VEK_VARIABLE_VECTOR3_FLOAT, "Unable to convert ExtVector3<float> to type:Vector3<float>");
    checkGeometryChange(&VariableReference::changeValueExtVector2Double,
                        ExtVector2<double>(Vector2<double>(0.1, 2), 13, 143), VEK_VARIABLE_EXT_VECTOR2_DOUBLE,
                        VEK_VARIABLE_EXT_VECTOR2_FLOAT, "Unable to convert ExtVector2<double> to type:ExtVector2<float>");
    checkGeometryChange(&VariableReference::changeValueExtVector3Double,
                        ExtVector3<double>(Vector3<double>(0.1, 2, -3), 128, 0, 15), VEK_VARIABLE_EXT_VECTOR3_DOUBLE,
                        VEK_VARIABLE_EXT_BOX_DOUBLE, "Unable to convert ExtVector3<double> to type:ExtBox<double>");
    // The constructor takes the rectangle, four anchors, four more values and an anchored vector.
    // Extreme values sit in two separate parts, so the equality check covers more than the leading
    // rectangle.
    checkGeometryChange(&VariableReference::changeValueExtRectInt32,
                        ExtRect<int32_t>(Rect<int32_t>(-1, 2, 3, INT32_MAX), 1, 2, 3, 4, INT32_MIN, 5, 6, 7,
                                         ExtVector2<int32_t>(Vector2<int32_t>(-7, 8), 2, 1)),
                        VEK_VARIABLE_EXT_RECT_INT32, VEK_VARIABLE_RECT_INT32,
                        "Unable to convert ExtRect<int32_t> to type:Rect<int32_t>");
    checkGeometryChange(&VariableReference::changeValueExtRectInt64,
                        ExtRect<int64_t>(Rect<int64_t>(INT64_MIN, 2, 3, 4), 13, 14, 21, 22, 1, 2, 3, INT64_MAX,
                                         ExtVector2<int64_t>(Vector2<int64_t>(9, -9), 4, 3)),
                        VEK_VARIABLE_EXT_RECT_INT64, VEK_VARIABLE_EXT_RECT_DOUBLE,
                        "Unable to convert ExtRect<int64_t> to type:ExtRect<double>");
    // Anchors of 128 and above need the full unsigned range of a byte; stored as signed numbers
    // they would turn negative.
    checkGeometryChange(&VariableReference::changeValueExtRectFloat,
                        ExtRect<float>(Rect<float>(0.5f, 1, 2, 3), 128, 143, 130, 135, 0.25f, 100, -1, 0.1f,
                                       ExtVector2<float>(Vector2<float>(0.5f, 0.5f), 2, 2)),
                        VEK_VARIABLE_EXT_RECT_FLOAT, VEK_VARIABLE_EXT_BOX_FLOAT,
                        "Unable to convert ExtRect<float> to type:ExtBox<float>");
    checkGeometryChange(&VariableReference::changeValueExtRectDouble,
                        ExtRect<double>(Rect<double>(0.1, 0.2, 0.3, 0.4), 2, 3, 4, 5, 0.1, 0.2, 0.3, 0.4,
                                        ExtVector2<double>(Vector2<double>(-0.1, 0.2), 1, 13)),
                        VEK_VARIABLE_EXT_RECT_DOUBLE, VEK_VARIABLE_EXT_RECT_FLOAT,
                        "Unable to convert ExtRect<double> to type:ExtRect<float>");
    // The box form carries six anchors, six more values and an anchored vector with three anchors.
    // It is refused by the plain box, which would have to drop all of them.
    checkGeometryChange(&VariableReference::changeValueExtBoxFloat,
                        ExtBox<float>(Box<float>(1, 2, 3, 4, 5, 0.5f), 1, 2, 3, 4, 5, 6, 0.5f, 1, -2, 3, 0.1f, 7,
                                      ExtVector3<float>(Vector3<float>(1, 2, 3), 4, 5, 6)),
                        VEK_VARIABLE_EXT_BOX_FLOAT, VEK_VARIABLE_BOX_FLOAT,
                        "Unable to convert ExtBox<float> to type:Box<float>");
    checkGeometryChange(&VariableReference::changeValueExtBoxDouble,
                        ExtBox<double>(Box<double>(0.1, 2, 3, 4, 5, -6), 13, 13, 13, 22, 22, 22, 0.1, 0.2, 0.3, 0.4,
                                       0.5, 0.6, ExtVector3<double>(Vector3<double>(-1, -2, -3), 128, 129, 130)),
                        VEK_VARIABLE_EXT_BOX_DOUBLE, VEK_VARIABLE_EXT_BOX_FLOAT,
                        "Unable to convert ExtBox<double> to type:ExtBox<float>");
}

// Anchored values placed at odd addresses, as inside a packed record: stored
// there whole, and written through their own value's assignToReference.
TEST(VariableReferenceConversions, AnchoredMembersMayBeMisaligned)
{
    // One spare byte in front lets the box start at bytes + 1. The buffer itself is aligned to 16,
    // so that address is certain to be odd.
    alignas(16) unsigned char bytes[1 + sizeof(ExtBox<double>)];
    std::memset(bytes, 0x5A, sizeof(bytes));
    const ExtBox<double> box(Box<double>(0.1, 2, 3, 4, 5, -6), 13, 13, 13, 22, 22, 22, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6,
                             ExtVector3<double>(Vector3<double>(-1, -2, -3), 128, 129, 130));
    VariableReference boxReference(VEK_VARIABLE_EXT_BOX_DOUBLE, bytes + 1);
    EXPECT_EQ(boxReference.changeValueExtBoxDouble(box), 1);
    // The byte before the box must keep its pattern, which shows that the write began at the given
    // address and was not rounded down to an aligned one.
    EXPECT_EQ(bytes[0], 0x5A);
    ExtBox<double> stored;
    // Reads the result back with memcpy, since the bytes do not lie where a normally aligned
    // object could. The cast to void* tells the compiler that the raw copy into a class object is
    // intended.
    std::memcpy(static_cast<void*>(&stored), bytes + 1, sizeof(stored));
    EXPECT_TRUE(stored == box);

    VariableValue value(VEK_VARIABLE_EXT_POSITION_Y_DOUBLE);
    value.setValueExtPositionYDouble(ExtPositionY<double>(-0.25, 129));
    // This overwrites part of the box stored above, which is fine only because the box has already
    // been compared.
    VariableReference positionReference(VEK_VARIABLE_EXT_POSITION_Y_DOUBLE, bytes + 3);
    EXPECT_EQ(value.assignToReference(&positionReference), 1);
    ExtPositionY<double> position;
    std::memcpy(static_cast<void*>(&position), bytes + 3, sizeof(position));
    EXPECT_TRUE(position == ExtPositionY<double>(-0.25, 129));
}

// A rectangle value is written whole through a reference of its own type.
TEST(VariableValueAssignToReference, RectangleValuesGoThroughTheirOwnOperation)
{
    VariableValue value(VEK_VARIABLE_RECT_INT32);
    value.setValueRectInt32(Rect<int32_t>(-5, 6, 7, 8));
    // Each coordinate starts at 1 and each new one differs from 1, so a coordinate that was not
    // written would show.
    Rect<int32_t> member(1, 1, 1, 1);
    VariableReference reference(VEK_VARIABLE_RECT_INT32, &member);
    EXPECT_EQ(value.assignToReference(&reference), 1);
    EXPECT_TRUE(member == Rect<int32_t>(-5, 6, 7, 8));

    // The box size is never given a value, because the two types decide the outcome before any
    // content matters. The warning names the value's type first and the member's type second.
    VariableValue box(VEK_VARIABLE_BOX_SIZE_DOUBLE);
    std::string log = captureStdout([&]() { EXPECT_EQ(box.assignToReference(&reference), 0); });
    EXPECT_EQ(log, "WARN : Unable to convert BoxSize<double> to type:Rect<int32_t>\n");
    EXPECT_TRUE(member == Rect<int32_t>(-5, 6, 7, 8));
}

// Colours are the exception among the composite types: they convert between float and double and
// between three and four channels. A missing alpha becomes 1, and a surplus alpha is dropped.
TEST(VariableReferenceConversions, ColoursConvertBetweenColourMembers)
{
    ColorRGB<float> rgbFloat;
    ColorRGB<double> rgbDouble;
    ColorRGBA<float> rgbaFloat;
    ColorRGBA<double> rgbaDouble;
    VariableReference toRgbFloat(VEK_VARIABLE_COLOR_RGB_FLOAT, &rgbFloat);
    VariableReference toRgbDouble(VEK_VARIABLE_COLOR_RGB_DOUBLE, &rgbDouble);
    VariableReference toRgbaFloat(VEK_VARIABLE_COLOR_RGBA_FLOAT, &rgbaFloat);
    VariableReference toRgbaDouble(VEK_VARIABLE_COLOR_RGBA_DOUBLE, &rgbaDouble);

    // These channel values are exact in binary, so the float source and the double target compare
    // equal without any tolerance.
    EXPECT_EQ(toRgbaDouble.changeValueColorRGBFloat(ColorRGB<float>(0.25f, 0.5f, 0.75f)), 1);
    EXPECT_TRUE(rgbaDouble == ColorRGBA<double>(0.25, 0.5, 0.75, 1.0));
    EXPECT_EQ(toRgbFloat.changeValueColorRGBAFloat(ColorRGBA<float>(0.1f, 0.2f, 0.3f, 0.4f)), 1);
    EXPECT_TRUE(rgbFloat == ColorRGB<float>(0.1f, 0.2f, 0.3f));
    // Narrowing the double 0.1 gives the nearest float, which is the same number as the literal
    // 0.1f.
    EXPECT_EQ(toRgbaFloat.changeValueColorRGBADouble(ColorRGBA<double>(0.1, 0.2, 0.3, 0.4)), 1);
    EXPECT_TRUE(rgbaFloat == ColorRGBA<float>(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(toRgbDouble.changeValueColorRGBAFloat(ColorRGBA<float>(0.1f, 0.2f, 0.3f, 0.4f)), 1);
    // The expected channels are written as float literals on purpose. Widening keeps the float's
    // rounding, so red is 0.1f seen as a double (about 0.1000000015) and not the double 0.1.
    EXPECT_TRUE(rgbDouble == ColorRGB<double>(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(toRgbaFloat.changeValueColorRGBDouble(ColorRGB<double>(0.1, 0.2, 0.3)), 1);
    // The member still held alpha 0.4 from the earlier change, so the 1.0 shows that a source
    // without alpha overwrites it and does not keep the old one.
    EXPECT_TRUE(rgbaFloat == ColorRGBA<float>(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(toRgbaDouble.changeValueColorRGBADouble(ColorRGBA<double>(0.1, 0.2, 0.3, 0.4)), 1);
    // Double to double must not pass through float; otherwise 0.1 would come back as 0.1000000015
    // and the comparison would fail.
    EXPECT_TRUE(rgbaDouble == ColorRGBA<double>(0.1, 0.2, 0.3, 0.4));
}

// Every colour makes a GuiColor member a literal colour (type 0).
TEST(VariableReferenceConversions, ColoursIntoAGuiColorMakeItLiteral)
{
    struct Case {
        const char* what;
        std::function<bool_t(VariableReference&)> change;
        // The expected colour is in float with four channels for all sources, since that is what a
        // GuiColor holds. The double sources are therefore narrowed, and the RGB ones gain alpha
        // 1.
        ColorRGBA<float> color;
    };
    const Case cases[] = {
        {"ColorRGB<float>",
         [](VariableReference& r) { return r.changeValueColorRGBFloat(ColorRGB<float>(0.25f, 0.5f, 0.75f)); },
         ColorRGBA<float>(0.25f, 0.5f, 0.75f, 1)},
        {"ColorRGB<double>",
         [](VariableReference& r) { return r.changeValueColorRGBDouble(ColorRGB<double>(0.1, 0.2, 0.3)); },
         ColorRGBA<float>(0.1f, 0.2f, 0.3f, 1)},
        {"ColorRGBA<float>",
         [](VariableReference& r) { return r.changeValueColorRGBAFloat(ColorRGBA<float>(0.1f, 0.2f, 0.3f, 0.4f)); },
         ColorRGBA<float>(0.1f, 0.2f, 0.3f, 0.4f)},
        {"ColorRGBA<double>",
         [](VariableReference& r) { return r.changeValueColorRGBADouble(ColorRGBA<double>(0.1, 0.2, 0.3, 0.4)); },
         ColorRGBA<float>(0.1f, 0.2f, 0.3f, 0.4f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts as theme role 12, so the later check for type 0 shows that the role was really
        // cleared and not merely absent from the start.
        GuiColor member(12);
        VariableReference reference(VEK_VARIABLE_GUI_COLOR, &member);
        EXPECT_EQ(c.change(reference), 1);
        EXPECT_EQ(member.type, 0);
        EXPECT_TRUE(member.color == c.color);
    }
}

// A GuiColor goes whole into a GuiColor member; elsewhere only a literal
// colour goes, as a ColorRGBA<float>, and a theme role is refused silently.
TEST(VariableReferenceConversions, GuiColorSource)
{
    GuiColor role(5);
    // Gives the role a colour of its own, so that comparing whole GuiColors also covers the colour
    // that travels along with a role.
    role.color = ColorRGBA<float>(0.5f, 0.5f, 0.5f, 1);
    const GuiColor literal(0.1f, 0.2f, 0.3f, 0.4f);

    GuiColor guiMember(0.9f, 0.9f, 0.9f, 0.9f);
    VariableReference toGui(VEK_VARIABLE_GUI_COLOR, &guiMember);
    EXPECT_EQ(toGui.changeValueGuiColor(role), 1);
    // The member started as a literal, so both its type and its colour had to change for this to
    // hold.
    EXPECT_TRUE(guiMember == role);
    EXPECT_EQ(toGui.changeValueGuiColor(GuiColor(68)), 1);
    EXPECT_EQ(guiMember.type, 68);

    ColorRGBA<float> rgbaMember(0.7f, 0.7f, 0.7f, 0.7f);
    VariableReference toRgba(VEK_VARIABLE_COLOR_RGBA_FLOAT, &rgbaMember);
    // The role does carry a colour, but it is not used as a substitute: the operation returns 0,
    // and the empty log sets this refusal apart from those that warn.
    std::string log = captureStdout([&]() { EXPECT_EQ(toRgba.changeValueGuiColor(role), 0); });
    EXPECT_EQ(log, "");
    EXPECT_TRUE(rgbaMember == ColorRGBA<float>(0.7f, 0.7f, 0.7f, 0.7f));
    EXPECT_EQ(toRgba.changeValueGuiColor(literal), 1);
    EXPECT_TRUE(rgbaMember == literal.color);

    ColorRGB<double> rgbMember;
    VariableReference toRgb(VEK_VARIABLE_COLOR_RGB_DOUBLE, &rgbMember);
    EXPECT_EQ(toRgb.changeValueGuiColor(literal), 1);
    // The literal's channels are floats, so the double member receives 0.1f widened and not the
    // double 0.1.
    EXPECT_TRUE(rgbMember == ColorRGB<double>(0.1f, 0.2f, 0.3f));

    Vector3<float> vectorMember(1, 2, 3);
    VariableReference toVector(VEK_VARIABLE_VECTOR3_FLOAT, &vectorMember);
    // Two refusals but only one warning: the role is turned away silently, while the literal is
    // passed on as a colour and refused there. That is why the message names ColorRGBA<float> and
    // not GuiColor.
    log = captureStdout([&]() {
        EXPECT_EQ(toVector.changeValueGuiColor(role), 0);
        EXPECT_EQ(toVector.changeValueGuiColor(literal), 0);
    });
    EXPECT_EQ(log, "WARN : Unable to convert ColorRGBA<float> to type:Vector3<float>\n");
    EXPECT_TRUE(vectorMember == Vector3<float>(1, 2, 3));
}

// --- reference slots ----------------------------------------------------------------------

TEST(VariableReferenceConversions, StringReferenceSlotTakesItsReferenceFirst)
{
    String* first = new String("first");
    String* second = new String("second");
    // The slot must start as null or as a valid pointer, because a change gives up whatever
    // reference the slot held before.
    String* slot = nullptr;
    VariableReference reference(VEK_VARIABLE_STRING_REFERENCE, &slot);

    EXPECT_EQ(reference.changeValueStringReference(first), 1);
    EXPECT_EQ(slot, first);
    EXPECT_EQ(first->getReferenceCount(), 1u);
    // Storing the same string again must add the new reference before dropping the old one. If the
    // slot were the only owner, dropping first would destroy the string that is about to be
    // stored. The count stays at 1: up to 2, then back down.
    EXPECT_EQ(reference.changeValueStringReference(first), 1);
    EXPECT_EQ(first->getReferenceCount(), 1u);
    EXPECT_EQ(reference.changeValueStringReference(second), 1);
    EXPECT_EQ(slot, second);
    // Replacing the string gives the slot's reference back, which leaves the first string with
    // only its creator's reference, counted as 0.
    EXPECT_EQ(first->getReferenceCount(), 0u);
    // Null is a valid value that empties the slot. It counts as success and still releases the
    // string held until then.
    EXPECT_EQ(reference.changeValueStringReference(nullptr), 1);
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(second->getReferenceCount(), 0u);
    // These releases give up the creator's own references; the slot no longer holds either string.
    first->release();
    second->release();
}

// The second argument decides what the slot holds: with 0 it shares the object and adds a
// reference, with 1 it holds a new clone and leaves the source's count without a reference for the
// slot.
TEST(VariableReferenceConversions, ObjectSlotKeepsTheObjectOrAClone)
{
    int destroyed = 0;
    CountedObject* object = new CountedObject(&destroyed);
    IObject* slot = nullptr;
    VariableReference reference(VEK_VARIABLE_OBJECT_REFERENCE, &slot);

    EXPECT_EQ(reference.changeValueObjectReference(object, 0), 1);
    EXPECT_EQ(slot, object);
    EXPECT_EQ(object->m_count, 1);
    EXPECT_EQ(reference.changeValueObjectReference(object, 0), 1);
    // Storing the same object twice ends with the count still at 1, as the added reference is
    // balanced by the one released.
    EXPECT_EQ(object->m_count, 1);

    EXPECT_EQ(reference.changeValueObjectReference(object, 1), 1);
    // ASSERT guards the cast that follows; if the slot still held the original, asking whether it
    // is a clone would make no sense.
    ASSERT_NE(slot, object);
    EXPECT_TRUE(dynamic_cast<CountedObject*>(slot)->m_isClone);
    // The slot had been sharing the object, and taking the clone gave that reference back, so only
    // the creator's is left.
    EXPECT_EQ(object->m_count, 0);

    EXPECT_EQ(reference.changeValueObjectReference(nullptr, 0), 1);
    EXPECT_EQ(slot, nullptr);
    // Emptying the slot destroys the clone at once. The clone's count was therefore still 0 in the
    // slot: the slot took over the reference the clone was created with and did not add another,
    // which would have leaked it.
    EXPECT_EQ(destroyed, 1);
    object->release();
    // The clone and the original write to the same counter, so the final 2 accounts for both
    // objects.
    EXPECT_EQ(destroyed, 2);
}

// --- whole values through a reference ---------------------------------------------------------

TEST(VariableValueAssignToReference, UsesTheOperationOfTheValuesOwnType)
{
    VariableValue int32Value(VEK_VARIABLE_INT32);
    int32Value.setValueInt32(7);
    double doubleMember = 0;
    VariableReference toDouble(VEK_VARIABLE_DOUBLE, &doubleMember);
    // The value picks the int32 operation by its own type, and the reference then converts to its
    // member's type. The same number rules apply as for a direct changeValueInt32 call.
    EXPECT_EQ(int32Value.assignToReference(&toDouble), 1);
    EXPECT_EQ(doubleMember, 7.0);

    VariableValue doubleValue(VEK_VARIABLE_DOUBLE);
    doubleValue.setValueDouble(2.5);
    int8_t int8Member = 0;
    VariableReference toInt8(VEK_VARIABLE_INT8, &int8Member);
    EXPECT_EQ(doubleValue.assignToReference(&toInt8), 1);
    // 2.5 loses its fraction on the way into the integer member, just as in the direct
    // conversions.
    EXPECT_EQ(int8Member, 2);

    VariableValue enumValue(VEK_VARIABLE_ENUM);
    // An enum value is set through the int32 setter and converts as a signed number, so -2 stays
    // -2 in the wider int64 member.
    enumValue.setValueInt32(-2);
    int64_t int64Member = 0;
    VariableReference toInt64(VEK_VARIABLE_INT64, &int64Member);
    EXPECT_EQ(enumValue.assignToReference(&toInt64), 1);
    EXPECT_EQ(int64Member, -2);

    VariableValue colorValue(VEK_VARIABLE_COLOR_RGB_FLOAT);
    colorValue.setValueColorRGBFloat(ColorRGB<float>(0.5f, 0.25f, 1.0f));
    ColorRGBA<float> colorMember;
    VariableReference toColor(VEK_VARIABLE_COLOR_RGBA_FLOAT, &colorMember);
    EXPECT_EQ(colorValue.assignToReference(&toColor), 1);
    // The RGB value has no alpha, so the member receives 1.0 for it.
    EXPECT_TRUE(colorMember == ColorRGBA<float>(0.5f, 0.25f, 1.0f, 1.0f));

    // A GUI colour value goes with its type into a GuiColor member, as a
    // colour into a colour member only when literal.
    VariableValue guiValue(VEK_VARIABLE_GUI_COLOR);
    guiValue.setValueGuiColor(GuiColor(18));
    GuiColor guiMember;
    VariableReference toGui(VEK_VARIABLE_GUI_COLOR, &guiMember);
    EXPECT_EQ(guiValue.assignToReference(&toGui), 1);
    EXPECT_TRUE(guiMember == GuiColor(18));
    // Type 18 is a theme role, so the colour member refuses it; the next line checks that it still
    // holds the colour from the earlier assignment.
    EXPECT_EQ(guiValue.assignToReference(&toColor), 0);
    EXPECT_TRUE(colorMember == ColorRGBA<float>(0.5f, 0.25f, 1.0f, 1.0f));
    // The same value object now holds a literal, and the same call succeeds, so the outcome
    // depends on the content and not only on the value's type.
    guiValue.setValueGuiColor(GuiColor(0.75f, 0, 0, 0.5f));
    EXPECT_EQ(guiValue.assignToReference(&toColor), 1);
    EXPECT_TRUE(colorMember == ColorRGBA<float>(0.75f, 0, 0, 0.5f));

    VariableValue textValue(VEK_VARIABLE_STRING);
    textValue.setValueString(String("hello"));
    String textMember;
    VariableReference toText(VEK_VARIABLE_STRING, &textMember);
    EXPECT_EQ(textValue.assignToReference(&toText), 1);
    EXPECT_EQ(text(textMember), "hello");

    // A refusal inside the operation carries its warning.
    std::string log = captureStdout([&]() { EXPECT_EQ(textValue.assignToReference(&toDouble), 0); });
    EXPECT_NE(log.find("Unable to convert String to type:double"), std::string::npos) << log;
    // The member still holds the 7.0 written at the start of the test, so the refused text did not
    // reset it to zero.
    EXPECT_EQ(doubleMember, 7.0);
}

// Covers values for which there is no matching changeValue operation, and a null target. These
// give 0 without any output, unlike a refusal inside an operation, which usually warns.
TEST(VariableValueAssignToReference, NoOperationGivesFalseSilently)
{
    int32_t member = 3;
    VariableReference reference(VEK_VARIABLE_INT32, &member);
    // A default-constructed value stands for the case where nothing has been set at all.
    VariableValue none;
    VariableValue guidReference(VEK_VARIABLE_GUID_OBJECT_REFERENCE);
    VariableValue unsignedVector(VEK_VARIABLE_VECTOR3_UINT32);
    VariableValue wrapped(VEK_VARIABLE_WRAPPED_STRING);
    // The code 200 lies outside the named types, so an unknown number in a value must lead to a
    // plain 0 as well.
    VariableValue beyond(static_cast<VariableTypeEnum>(200));
    VariableValue int32Value(VEK_VARIABLE_INT32);
    std::string log = captureStdout([&]() {
        // This value has a valid type and operation, so the null reference alone is the cause of
        // the 0.
        EXPECT_EQ(int32Value.assignToReference(nullptr), 0);
        EXPECT_EQ(none.assignToReference(&reference), 0);
        EXPECT_EQ(guidReference.assignToReference(&reference), 0);
        EXPECT_EQ(unsignedVector.assignToReference(&reference), 0);
        EXPECT_EQ(wrapped.assignToReference(&reference), 0);
        EXPECT_EQ(beyond.assignToReference(&reference), 0);
    });
    EXPECT_EQ(log, "");
    // The target is an ordinary INT32 member that would accept a number, so an unchanged 3 shows
    // that none of the calls reached it.
    EXPECT_EQ(member, 3);
}

// A value made from an object shares it by default; after setObjectShared(0), assigning hands out
// clones instead. The flag takes the place of the second argument of changeValueObjectReference.
TEST(VariableValueAssignToReference, ObjectValuesShareOrCloneByTheirFlag)
{
    CountedObject* object = new CountedObject();
    VariableValue value(VEK_VARIABLE_OBJECT_REFERENCE);
    value.setValueObjectRef(object);
    // The value holds a reference of its own in addition to the creator's, which is counted as 0.
    EXPECT_EQ(object->m_count, 1);

    IObject* slot = nullptr;
    VariableReference reference(VEK_VARIABLE_OBJECT_REFERENCE, &slot);
    EXPECT_EQ(value.assignToReference(&reference), 1);
    EXPECT_EQ(slot, object);
    // One reference belongs to the value and one to the slot; the creator's comes on top and is
    // not part of the number.
    EXPECT_EQ(object->m_count, 2);

    value.setObjectShared(0);
    // The slot gives back its share of the original as it takes the clone, so the original's count
    // falls from 2 to 1, the value's own reference.
    EXPECT_EQ(value.assignToReference(&reference), 1);
    ASSERT_NE(slot, object);
    EXPECT_TRUE(dynamic_cast<CountedObject*>(slot)->m_isClone);
    EXPECT_EQ(object->m_count, 1);
    // The slot is a plain pointer that releases nothing when it goes out of scope, so the test has
    // to give up the clone by hand. The next line gives up the creator's reference, while the
    // value still holds its own.
    slot->release();
    object->release();

    String* held = new String("held");
    VariableValue stringValue(VEK_VARIABLE_STRING_REFERENCE);
    stringValue.setValueStringRef(held);
    String* stringSlot = nullptr;
    VariableReference toStringSlot(VEK_VARIABLE_STRING_REFERENCE, &stringSlot);
    EXPECT_EQ(stringValue.assignToReference(&toStringSlot), 1);
    EXPECT_EQ(stringSlot, held);
    // String slots share in the same way: one reference for the value and one for the slot, beyond
    // the creator's.
    EXPECT_EQ(held->getReferenceCount(), 2u);
    // Gives back the slot's reference first and then the creator's; the value still holds the last
    // one at this point.
    stringSlot->release();
    held->release();
}

}  // namespace

}  // namespace test_variable_reference
