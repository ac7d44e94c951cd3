// The vbf reader's conversions: a field stored with one type code read by
// every typed reader, singly and as arrays.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "vek_common/containers/vek_array.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/typeinfo/vek_raw_type.h"
#include "vek_core/serialization/vek_vbf_deserializer.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_test_vbf_stream.h"

namespace test_vbf_conversion {

using namespace vek;
using namespace vek_test;

namespace {

// The stored bytes of a fixed-width value.
template <typename T>
Bytes fixedValue(T p_value)
{
    // The template argument at the call decides the stored width, so it must fit the type code
    // beside it: fixedValue<int8_t>(-1) takes one byte of memory and fixedValue<int64_t>(-5) takes
    // eight.
    return rawBytes(&p_value, sizeof(p_value));
}

// Nothing here checks m_value against m_code; the caller must supply bytes already in the form the
// code calls for, such as a block for a string or an array. The name is a borrowed pointer, which
// the string literals used below keep valid.
struct StoredField {
    const char* m_name;
    uint32_t m_code;
    Bytes m_value;
};

// Fields of "main_header" stored with the given codes, in this order.
Bytes streamOf(const std::vector<StoredField>& p_fields)
{
    TableStructure main{"main_header", {}};
    Bytes data;
    for (const StoredField& field : p_fields) {
        // The fourth entry is the field's index. It is the number of fields before the push, so
        // indices run 0, 1, 2 without gaps or repeats, which the reader demands of a table. The
        // element type and the structure id, third and fifth, stay 0.
        main.m_fields.push_back({field.m_name, field.m_code, 0, static_cast<uint32_t>(main.m_fields.size()), 0});
        // Values are appended in the order of the indices just given. Swapping the two parts would
        // pair each field with another field's bytes.
        data = joinBytes({data, field.m_value});
    }
    // The table goes in front, since the reader needs the type codes to find where each value
    // lies.
    return joinBytes({vbfTable({main}), data});
}

// What a reader gives: a failure, or a value (integers exactly, Float and
// Double after their own rounding of it).
struct Expected {
    // When this is set, checkValue ignores m_value.
    bool m_fails;
    // A long double with a 64-bit mantissa, as on x86-64 Linux, holds both -9223372036854775808
    // and 2^64 - 1 exactly, so one type serves the signed and the unsigned readers.
    long double m_value;
};

// A refused conversion. It differs from V(0), which demands a successful read that yields zero.
const Expected F{true, 0};

constexpr Expected V(long double p_value)
{
    return Expected{false, p_value};
}

// The order is shared with kColumnNames and with the expected values of each row, which are both
// indexed by these constants. A new reader goes in front of COLUMNS, which as the last entry
// counts the readers, and needs an entry at the same place in both.
enum Column { BOOLEAN, INT8, UINT8, INT16, UINT16, INT32, UINT32, INT64, UINT64, FLOAT, DOUBLE, COLUMNS };
const char* const kColumnNames[COLUMNS] = {"Boolean", "Int8",   "UInt8",  "Int16", "UInt16", "Int32",
                                           "UInt32",  "Int64",  "UInt64", "Float", "Double"};

// Gives an empty text for a match and a description otherwise, so that the caller can compare with
// "" and have the reason printed. T is deduced from the variable the reader filled, which selects
// the comparison.
template <typename T>
std::string checkValue(bool_t p_result, T p_value, const Expected& p_expected)
{
    if (p_expected.m_fails) {
        // Where a failure is expected, just the result counts; what the reader left in the value
        // is shown but not judged.
        return p_result ? "read " + std::to_string(static_cast<long double>(p_value)) + ", expected a failure" : "";
    }
    if (!p_result) {
        return "failed";
    }
    bool same;
    if constexpr (std::is_same_v<T, float>) {
        // The expected number is rounded the way the reader must round it. 4294967295 has no exact
        // float and becomes 4294967296, so comparing in long double would reject a correct read.
        same = p_value == static_cast<float>(p_expected.m_value);
    } else if constexpr (std::is_same_v<T, double>) {
        same = p_value == static_cast<double>(p_expected.m_value);
    } else {
        // Integers are widened and compared without rounding, so a result that is off by one near
        // 2^64 is still noticed.
        same = static_cast<long double>(p_value) == p_expected.m_value;
    }
    return same ? "" : "read " + std::to_string(static_cast<long double>(p_value)) + ", expected " +
                           std::to_string(p_expected.m_value);
}

// Reads the field with the reader of the column; the text is empty when
// the result is the expected one and exists came back true.
std::string readColumn(IDeserializer* p_d, const String& p_name, int p_column, const Expected& p_expected)
{
    // Starts false, so that the check after the switch proves that the reader set it.
    bool_t exists = 0;
    std::string problem;
    // Each case declares a variable of its reader's own type, because the readers fill it by
    // reference and checkValue deduces T from it. The results differ by column even for one stored
    // field, as the rows of the first test show.
    switch (p_column) {
    case BOOLEAN: {
        // The Boolean reader reduces a number to 0 or 1: 70000, -2.5 and 1e20 all give 1, while
        // -0.0 gives 0.
        bool_t value = 0;
        const bool_t result = p_d->readSingleBooleanVariable(p_name, exists, value);
        problem = checkValue(result, value, p_expected);
        break;
    }
    case INT8: {
        // Wider integers are cut to their low byte and taken as signed: 200 is 0xC8 and reads as
        // -56, and 70000 is 0x11170, whose low byte 0x70 is 112.
        int8_t value = 0;
        const bool_t result = p_d->readSingleInt8Variable(p_name, exists, value);
        problem = checkValue(result, value, p_expected);
        break;
    }
    case UINT8: {
        // This column stands apart: a stored Boolean is refused, and fixed-width numbers other
        // than UInt8 come back as 0 or 1 rather than as low bits, so 70000 reads as 1 and not 112.
        // Base-128 numbers do keep their low byte.
        uint8_t value = 0;
        const bool_t result = p_d->readSingleUInt8Variable(p_name, exists, value);
        problem = checkValue(result, value, p_expected);
        break;
    }
    case INT16: {
        // The low 16 bits, signed: 70000 - 65536 = 4464, and 65535 reads as -1.
        int16_t value = 0;
        const bool_t result = p_d->readSingleInt16Variable(p_name, exists, value);
        problem = checkValue(result, value, p_expected);
        break;
    }
    case UINT16: {
        // Negative numbers wrap around modulo 65536, so -5 reads as 65531.
        uint16_t value = 0;
        const bool_t result = p_d->readSingleUInt16Variable(p_name, exists, value);
        problem = checkValue(result, value, p_expected);
        break;
    }
    case INT32: {
        int32_t value = 0;
        const bool_t result = p_d->readSingleInt32Variable(p_name, exists, value);
        problem = checkValue(result, value, p_expected);
        break;
    }
    case UINT32: {
        // A negative Float goes through a signed integer first: -2.5 is cut to -2 and then wraps
        // to 4294967294.
        uint32_t value = 0;
        const bool_t result = p_d->readSingleUInt32Variable(p_name, exists, value);
        problem = checkValue(result, value, p_expected);
        break;
    }
    case INT64: {
        int64_t value = 0;
        const bool_t result = p_d->readSingleInt64Variable(p_name, exists, value);
        problem = checkValue(result, value, p_expected);
        break;
    }
    case UINT64: {
        uint64_t value = 0;
        const bool_t result = p_d->readSingleUInt64Variable(p_name, exists, value);
        problem = checkValue(result, value, p_expected);
        break;
    }
    case FLOAT: {
        // A base-128 number is decoded here as a signed 32-bit value, which is why the "minimum"
        // row expects -2147483648 in this column.
        float value = 0;
        const bool_t result = p_d->readSingleFloatVariable(p_name, exists, value);
        problem = checkValue(result, value, p_expected);
        break;
    }
    default: {
        // Serves DOUBLE. A base-128 number is decoded as a signed 64-bit value, so the same
        // "minimum" row expects -9223372036854775808, unlike the Float column.
        double value = 0;
        const bool_t result = p_d->readSingleDoubleVariable(p_name, exists, value);
        problem = checkValue(result, value, p_expected);
        break;
    }
    }
    // A field that is stored exists, whether it converts or not.
    if (problem.empty() && !exists) {
        problem = "exists is false";
    }
    return problem;
}

}  // namespace

// Rows: a stored field; columns: the reader (Boolean, Int8, UInt8, Int16,
// UInt16, Int32, UInt32, Int64, UInt64, Float, Double).
TEST(VbfConversionTest, SingleValuesConvertFromEveryStoredType)
{
    CoreSetup setup(false);
    // 2^64, from which the UInt64 results of negative numbers are written: -5 becomes two64 - 5.
    // The L suffix matters, because in double arithmetic two64 - 1 would round back to 2^64.
    const long double two64 = 18446744073709551616.0L;
    struct Row {
        StoredField m_field;
        // Each row must list a value for every column. An entry left out would be
        // zero-initialized, which equals V(0) and would silently expect a successful read of zero.
        Expected m_expected[COLUMNS];
    };
    // For base-128 rows the lowest bit is the sign and the rest the magnitude: 300 is stored as
    // 600 and -1 as 3. Signed readers undo this after cutting to their width, unsigned ones take
    // the bits as they are. So for 300 UInt16 gives 600, UInt8 gives 600 - 512 = 88, and Int8
    // gives 88 / 2 = 44. In "wide", 0x100005 is odd, so Int32 gives -(1048581 / 2) = -524290,
    // while Int8 sees just 0x05 and gives -2.
    const Row rows[] = {
        {{"bool", VEK_RAW_TYPE_BOOL, {0x01}}, {V(1), V(1), F, V(1), V(1), V(1), V(1), V(1), V(1), V(1), V(1)}},
        {{"int8", VEK_RAW_TYPE_INT8, fixedValue<int8_t>(-1)},
         {V(1), V(-1), V(1), V(-1), V(65535), V(-1), V(4294967295.0L), V(-1), V(two64 - 1), V(-1), V(-1)}},
        {{"uint8", VEK_RAW_TYPE_UINT8, fixedValue<uint8_t>(200)},
         {V(1), V(-56), V(200), V(200), V(200), V(200), V(200), V(200), V(200), V(200), V(200)}},
        {{"int16", VEK_RAW_TYPE_INT16, fixedValue<int16_t>(-2)},
         {V(1), V(-2), V(1), V(-2), V(65534), V(-2), V(4294967294.0L), V(-2), V(two64 - 2), V(-2), V(-2)}},
        {{"uint16", VEK_RAW_TYPE_UINT16, fixedValue<uint16_t>(65535)},
         {V(1), V(-1), V(1), V(-1), V(65535), V(65535), V(65535), V(65535), V(65535), V(65535), V(65535)}},
        {{"int32", VEK_RAW_TYPE_INT32, fixedValue<int32_t>(70000)},
         {V(1), V(112), V(1), V(4464), V(4464), V(70000), V(70000), V(70000), V(70000), V(70000), V(70000)}},
        {{"uint32", VEK_RAW_TYPE_UINT32, fixedValue<uint32_t>(4294967295u)},
         {V(1), V(-1), V(1), V(-1), V(65535), V(-1), V(4294967295.0L), V(4294967295.0L), V(4294967295.0L),
          V(4294967295.0L), V(4294967295.0L)}},
        {{"int64", VEK_RAW_TYPE_INT64, fixedValue<int64_t>(-5)},
         {V(1), V(-5), V(1), V(-5), V(65531), V(-5), V(4294967291.0L), V(-5), V(two64 - 5), V(-5), V(-5)}},
        {{"uint64", VEK_RAW_TYPE_UINT64, fixedValue<uint64_t>((uint64_t(1) << 63) + 1)},
         {V(1), V(1), V(1), V(1), V(1), V(1), V(1), V(-9223372036854775807.0L), V(9223372036854775809.0L),
          V(9223372036854775809.0L), V(9223372036854775809.0L)}},
        {{"float", VEK_RAW_TYPE_FLOAT, fixedValue<float>(-2.5f)},
         {V(1), V(-2), V(1), V(-2), V(65534), V(-2), V(4294967294.0L), V(-2), V(two64 - 2), V(-2.5), V(-2.5)}},
        // Out of the intermediate integer's range: its minimum, then the low bits.
        {{"double", VEK_RAW_TYPE_DOUBLE, fixedValue<double>(1e20)},
         {V(1), V(0), V(1), V(0), V(0), V(-2147483648.0L), V(0), V(-9223372036854775808.0L),
          V(9223372036854775808.0L), V(1e20), V(1e20)}},
        {{"fraction", VEK_RAW_TYPE_DOUBLE, fixedValue<double>(70000.9)},
         {V(1), V(112), V(1), V(4464), V(4464), V(70000), V(70000), V(70000), V(70000), V(70000.9), V(70000.9)}},
        {{"zero", VEK_RAW_TYPE_FLOAT, fixedValue<float>(-0.0f)},
         {V(0), V(0), V(0), V(0), V(0), V(0), V(0), V(0), V(0), V(0), V(0)}},
        // Code 16, decoded by the reader's signedness and width: 300 as Int32.
        {{"number", VEK_RAW_TYPE_BASE128, storedNumber(signedForm(300))},
         {V(1), V(44), V(88), V(300), V(600), V(300), V(600), V(300), V(600), V(300), V(300)}},
        // -1 as Int32.
        {{"minusOne", VEK_RAW_TYPE_BASE128, storedNumber(signedForm(-1))},
         {V(1), V(-1), V(3), V(-1), V(3), V(-1), V(3), V(-1), V(3), V(-1), V(-1)}},
        // 0x100005 as UInt32: the low bits of each width.
        {{"wide", VEK_RAW_TYPE_BASE128, storedNumber(0x100005)},
         {V(1), V(-2), V(5), V(-2), V(5), V(-524290), V(1048581), V(-524290), V(1048581), V(-524290), V(-524290)}},
        // The minimum of a width is stored as 1.
        {{"minimum", VEK_RAW_TYPE_BASE128, storedNumber(1)},
         {V(1), V(-128), V(1), V(-32768), V(1), V(-2147483648.0L), V(1), V(-9223372036854775808.0L), V(1),
          V(-2147483648.0L), V(-9223372036854775808.0L)}},
        {{"text", VEK_RAW_TYPE_STRING, vbfBlock(vbfText("abc"))}, {F, F, F, F, F, F, F, F, F, F, F}},
        {{"array", VEK_RAW_TYPE_ARRAY, vbfBlock(base128(0))}, {F, F, F, F, F, F, F, F, F, F, F}},
    };
    // All rows share one stream, so every field is also located among neighbours of other widths;
    // a wrong length for one type would shift the fields around it.
    std::vector<StoredField> fields;
    for (const Row& row : rows) {
        fields.push_back(row.m_field);
    }
    const Bytes stream = streamOf(fields);
    EXPECT_EQ(readVbf(stream,
                      [&](VbfDeserializer* p_d) {
                          for (const Row& row : rows) {
                              // The same field is read by all eleven readers in turn. This relies
                              // on lookup by name leaving the field available for another read.
                              for (int column = 0; column < COLUMNS; ++column) {
                                  EXPECT_EQ(readColumn(p_d, String(row.m_field.m_name), column,
                                                       row.m_expected[column]),
                                            "")
                                      << row.m_field.m_name << " read as " << kColumnNames[column];
                              }
                          }
                          // A field the stream lacks: true, exists false, untouched.
                          bool_t exists = 1;
                          // A value no reader would write by default, so that an unwanted write of
                          // 0 shows.
                          int32_t value = 17;
                          // Absence counts as success, so callers must look at exists as well as
                          // at the result. A field that is present but cannot be converted gives 0
                          // instead.
                          EXPECT_EQ(p_d->readSingleInt32Variable(String("missing"), exists, value), 1);
                          EXPECT_EQ(exists, 0);
                          EXPECT_EQ(value, 17);
                          return bool_t(1);
                      }),
              1);
}

// Arrays convert element by element by the same rules; codes without a rule
// read nothing and succeed.
TEST(VbfConversionTest, ArraysConvertElementByElement)
{
    CoreSetup setup(false);
    // For arrays the third entry of a field is the element type. Each value is a block holding the
    // item count followed by the items without padding, and the blocks follow the order of the
    // indices 0 to 5. Base-128 items are written with base128, not with storedNumber as the single
    // fields are.
    const Bytes mixed = joinBytes(
        {vbfTable({{"main_header",
                    {{"int32s", VEK_RAW_TYPE_ARRAY, VEK_RAW_TYPE_INT32, 0, 0},
                     {"floats", VEK_RAW_TYPE_ARRAY, VEK_RAW_TYPE_FLOAT, 1, 0},
                     {"bools", VEK_RAW_TYPE_ARRAY, VEK_RAW_TYPE_BOOL, 2, 0},
                     {"numbers", VEK_RAW_TYPE_ARRAY, VEK_RAW_TYPE_BASE128, 3, 0},
                     {"strings", VEK_RAW_TYPE_ARRAY, VEK_RAW_TYPE_STRING, 4, 0},
                     {"uint16s", VEK_RAW_TYPE_ARRAY, VEK_RAW_TYPE_UINT16, 5, 0}}}}),
         vbfBlock(joinBytes({base128(2), fixedValue<int32_t>(70000), fixedValue<int32_t>(-1)})),
         vbfBlock(joinBytes({base128(2), fixedValue<float>(-2.5f), fixedValue<float>(1e10f)})),
         vbfBlock(joinBytes({base128(3), Bytes{0x01, 0x00, 0x05}})),
         vbfBlock(joinBytes({base128(2), base128(signedForm(300)), base128(signedForm(-1))})),
         vbfBlock(joinBytes({base128(1), vbfText("a")})),
         vbfBlock(joinBytes({base128(1), fixedValue<uint16_t>(65535)}))});
    EXPECT_EQ(readVbf(mixed,
                      [&](VbfDeserializer* p_d) {
                          bool_t exists = 0;
                          Array<int16_t> shorts;
                          // The Array overload takes its size from the stored count, whereas the
                          // pointer overload used for the doubles is told how many items the
                          // caller has room for.
                          EXPECT_EQ(p_d->readMultipleInt16Variables(String("int32s"), exists, shorts), 1);
                          EXPECT_EQ(exists, 1);
                          EXPECT_EQ(shorts.getSize(), 2u);
                          EXPECT_EQ(shorts.getData()[0], 4464);
                          EXPECT_EQ(shorts.getData()[1], -1);
                          double doubles[2] = {0, 0};
                          EXPECT_EQ(p_d->readMultipleDoubleVariables(String("int32s"), exists, 2, doubles), 1);
                          EXPECT_EQ(doubles[0], 70000.0);
                          EXPECT_EQ(doubles[1], -1.0);

                          int32_t ints[2] = {0, 0};
                          EXPECT_EQ(p_d->readMultipleInt32Variables(String("floats"), exists, 2, ints), 1);
                          // Fractions are cut toward zero, and 1e10, which is beyond Int32, gives
                          // the type's minimum.
                          EXPECT_EQ(ints[0], -2);
                          EXPECT_EQ(ints[1], INT32_MIN);

                          // UInt8 has no rule for stored Booleans.
                          uint8_t bytes[3] = {9, 9, 9};
                          // Cleared again because earlier reads left it at 1; otherwise the check
                          // below would prove nothing.
                          exists = 0;
                          // The single reader refuses this pairing, but the array reader reports
                          // success and leaves the buffer as it was, so the result alone does not
                          // tell a caller that values arrived.
                          EXPECT_EQ(p_d->readMultipleUInt8Variables(String("bools"), exists, 3, bytes), 1);
                          EXPECT_EQ(exists, 1);
                          EXPECT_EQ(bytes[0], 9);
                          Array<uint8_t> byteArray;
                          EXPECT_EQ(p_d->readMultipleUInt8Variables(String("bools"), exists, byteArray), 1);
                          // ASSERT macros return without a value and cannot be used in a lambda
                          // that returns bool_t. The explicit test and return take their place and
                          // keep the index below within the array.
                          if (byteArray.getSize() != 3u) {
                              ADD_FAILURE() << "byteArray holds " << byteArray.getSize();
                              return bool_t(0);
                          }
                          // The stored byte is 0x05, so 0 shows that the array was sized to three
                          // items but not filled from the stream.
                          EXPECT_EQ(byteArray.getData()[2], 0);
                          Array<int32_t> flags;
                          EXPECT_EQ(p_d->readMultipleInt32Variables(String("bools"), exists, flags), 1);
                          if (flags.getSize() != 3u) {
                              ADD_FAILURE() << "flags holds " << flags.getSize();
                              return bool_t(0);
                          }
                          EXPECT_EQ(flags.getData()[0], 1);
                          EXPECT_EQ(flags.getData()[1], 0);
                          // Stored as 0x05; any nonzero Boolean byte becomes 1.
                          EXPECT_EQ(flags.getData()[2], 1);

                          uint32_t unsignedNumbers[2] = {0, 0};
                          EXPECT_EQ(
                              p_d->readMultipleUInt32Variables(String("numbers"), exists, 2, unsignedNumbers), 1);
                          // The unsigned reader does not undo the sign form, so 300 and -1 appear
                          // as 600 and 3.
                          EXPECT_EQ(unsignedNumbers[0], 600u);
                          EXPECT_EQ(unsignedNumbers[1], 3u);
                          Array<int8_t> smallNumbers;
                          EXPECT_EQ(p_d->readMultipleInt8Variables(String("numbers"), exists, smallNumbers), 1);
                          if (smallNumbers.getSize() != 2u) {
                              ADD_FAILURE() << "smallNumbers holds " << smallNumbers.getSize();
                              return bool_t(0);
                          }
                          // 600 is cut to its low byte 88 first, and then 88 / 2 = 44.
                          EXPECT_EQ(smallNumbers.getData()[0], 44);
                          EXPECT_EQ(smallNumbers.getData()[1], -1);
                          Array<float> floats;
                          EXPECT_EQ(p_d->readMultipleFloatVariables(String("numbers"), exists, floats), 1);
                          if (floats.getSize() != 2u) {
                              ADD_FAILURE() << "floats holds " << floats.getSize();
                              return bool_t(0);
                          }
                          EXPECT_EQ(floats.getData()[0], 300.0f);

                          int32_t untouched[1] = {5};
                          exists = 0;
                          // Again a pairing without a rule: the field exists and the call
                          // succeeds, yet the 5 stays.
                          EXPECT_EQ(p_d->readMultipleInt32Variables(String("strings"), exists, 1, untouched), 1);
                          EXPECT_EQ(exists, 1);
                          EXPECT_EQ(untouched[0], 5);

                          int8_t signedBytes[1] = {0};
                          bool_t truths[1] = {0};
                          EXPECT_EQ(p_d->readMultipleInt8Variables(String("uint16s"), exists, 1, signedBytes), 1);
                          EXPECT_EQ(p_d->readMultipleBooleanVariables(String("uint16s"), exists, 1, truths), 1);
                          EXPECT_EQ(signedBytes[0], -1);
                          EXPECT_EQ(truths[0], 1);

                          // A numeric array is no string array.
                          String strings[1];
                          // Set to 1 so that the reader has to clear it. Here the mismatch is
                          // reported as a missing field, not as a failure and not as an existing
                          // array left unread.
                          exists = 1;
                          EXPECT_EQ(p_d->readMultipleStringVariables(String("numbers"), exists, 1, strings), 1);
                          EXPECT_EQ(exists, 0);
                          return bool_t(1);
                      }),
              1);
}

// The writer stores a UInt32 as a base-128 number; a narrower reader keeps
// its low bits, as the conversion rules say, rather than failing.
TEST(VbfConversionTest, NarrowerReadersKeepTheLowBitsOfWrittenNumbers)
{
    CoreSetup setup(false);
    // The low bytes are easy to tell apart: 300 is 0x12C, which leaves 0x2C = 44, and 65537 is
    // 0x10001, which leaves 1.
    const uint32_t counts[] = {300, 65537};
    const Bytes stream = writeVbf([&](VbfSerializer* p_s) -> bool_t {
        bool_t has = 0;
        if (!p_s->beginWriteHeader()) {
            return bool_t(0);
        }
        // The fields are declared in the header first, and their values follow in the same order
        // once the header has ended.
        const bool_t declared = p_s->writeHeaderSingleUInt32Variable(String("count"), counts[0], has) &&
                                p_s->writeHeaderMultipleUInt32Variables(String("counts"), 2, counts, has);
        p_s->endWriteHeader();
        // The chain stops at the first failure, so no value is written when a declaration failed,
        // although the header has been ended either way.
        return bool_t(declared && p_s->writeSingleUInt32Variable(String("count"), counts[0], 0, 0) &&
                      p_s->writeMultipleUInt32Variables(String("counts"), 2, counts, 0, 0));
    });
    ASSERT_FALSE(stream.empty());
    uint8_t single = 0;
    Array<uint8_t> several;
    uint16_t wider = 0;
    EXPECT_EQ(readVbf(stream,
                      [&](VbfDeserializer* p_d) {
                          bool_t exists = 0;
                          // Evaluation runs left to right, so each test of exists sees the value
                          // set by the read just before it.
                          return bool_t(p_d->readSingleUInt8Variable(String("count"), exists, single) && exists &&
                                        p_d->readSingleUInt16Variable(String("count"), exists, wider) &&
                                        p_d->readMultipleUInt8Variables(String("counts"), exists, several) &&
                                        exists);
                      }),
              1);
    EXPECT_EQ(single, 44);
    // 300 fits in 16 bits and comes back whole, not doubled, because the writer stored an unsigned
    // number without the sign form.
    EXPECT_EQ(wider, 300);
    ASSERT_EQ(several.getSize(), 2u);
    EXPECT_EQ(several.getData()[0], 44);
    EXPECT_EQ(several.getData()[1], 1);
}

}  // namespace test_vbf_conversion
