// Material inputs: initial values, release, member paths, the source-kind
// converter (also under concurrent first use), type names and the two write
// passes as a recording serializer sees them.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "vek_common/graphics_values/vek_material_input.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_variable_reference.h"

#include "vek_common/vek_test_value_serializer.h"

namespace test_material_input {

using namespace vek;

// Fields of the packed records are compared as copies (unary +): a reference
// to one may be misaligned.
using vek_test::RecordingValueSerializer;
using vek_test::ReplayDeserializer;

// Tests the record that says where a material value comes from: a static value, a source kind
// (inputType) and an index. The converter between source kinds and their names is tested first,
// since the text form depends on it. The record tests then cover defaults and reset, copying,
// lookup of fields by path and type names. Writing is checked by comparing the exact sequence of
// calls a recording serializer receives, and reading by replaying values from a map. The
// concurrent converter test must stay ahead of the other users of the converter, or its threads no
// longer meet the first use.
std::string text(const String& p_text) { return std::string(p_text.getData(), p_text.getLength()); }

// A single row type serves both directions of the converter, so the role of the name and the value
// depends on m_nameToValue.
struct ConverterCase {
    const char* m_name;  // the name asked for, or the name expected back
    // The value expected for a known name, or the value asked for. It is ignored for an unknown
    // name, where the output must stay as it was.
    uint8_t m_value;
    // 1 looks up the value of a name, 0 the name of a value.
    bool_t m_nameToValue;
    // The result the converter must return.
    bool_t m_known;
};

// The unknown names show that the match is exact: another case, an empty name and a trailing space
// are all refused. In the other direction 3 is the first value past the three named ones and 255
// the largest a uint8_t can hold.
const ConverterCase kConverterCases[] = {
    {"STATIC_VALUE", 0, 1, 1},     {"VERTEX_ATTRIBUTE", 1, 1, 1}, {"UNIFORM_BUFFER", 2, 1, 1},
    {"STATIC_VALUE", 0, 0, 1},     {"VERTEX_ATTRIBUTE", 1, 0, 1}, {"UNIFORM_BUFFER", 2, 0, 1},
    {"uniform_buffer", 0, 1, 0},   {"", 0, 1, 0},                 {"", 3, 0, 0},
    {"", 255, 0, 0},               {"STATIC_VALUE ", 0, 1, 0},
};

// An unknown name or value leaves the output argument as it was.
bool checkConverterCase(const ConverterCase& p_case)
{
    if (p_case.m_nameToValue) {
        String name(p_case.m_name);
        // 77 is not a value of the table, so any write by a failed lookup is noticed.
        uint8_t value = 77;
        const bool_t known = vek_convertMaterialInputTypeEnum(name, value, 1);
        return known == p_case.m_known && value == (known ? p_case.m_value : 77);
    }
    String name("untouched");
    uint8_t value = p_case.m_value;
    // The last argument selects the direction: with 0 the value is the input and the name the
    // output, the reverse of the call above.
    const bool_t known = vek_convertMaterialInputTypeEnum(name, value, 0);
    return known == p_case.m_known && text(name) == (known ? p_case.m_name : "untouched");
}

// First in the file so that the threads race the fill.
TEST(MaterialInputConverter, ConcurrentFirstUse)
{
    // The threads spin on this flag, so that the time taken to create them does not let the first
    // one finish the first use alone.
    std::atomic<bool> go(false);
    // Failures are counted in an atomic and checked once after the join, which keeps the loop free
    // of test macros and their output.
    std::atomic<int> failures(0);
    std::vector<std::thread> threads;
    for (size_t thread = 0; thread < 8; ++thread) {
        threads.emplace_back([&go, &failures, thread] {
            while (!go.load()) {
            }
            const size_t count = sizeof(kConverterCases) / sizeof(kConverterCases[0]);
            for (int round = 0; round < 200; ++round) {
                for (size_t index = 0; index < count; ++index) {
                    // Each thread starts at a different row, so the first calls cover both
                    // directions at once: threads 0 to 2 begin with names, 3 to 5 with values, and
                    // 6 and 7 with unknown names. The modulo wraps the index, so each round still
                    // visits all 11 rows.
                    if (!checkConverterCase(kConverterCases[(index + thread) % count])) {
                        ++failures;
                    }
                }
            }
        });
    }
    go.store(true);
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(0, failures.load());
}

TEST(MaterialInputConverter, NamesAndValues)
{
    for (const ConverterCase& item : kConverterCases) {
        EXPECT_TRUE(checkConverterCase(item)) << item.m_name << " " << int(item.m_value);
    }
}

TEST(MaterialInput, InitialValuesAndRelease)
{
    // The released records start with a value, kind and index that differ from the defaults, so a
    // field that release_This leaves alone is found below.
    MaterialInput<float> scalar(2.5f, VEK_MATERIAL_INPUT_TYPE_VERTEX_ATTRIBUTE, 3);
    scalar.release_This();
    MaterialInput<Vector2<float>> vector(Vector2<float>(1, 2), VEK_MATERIAL_INPUT_TYPE_UNIFORM_BUFFER, 4);
    vector.release_This();
    const MaterialInput<float> freshScalar;
    const MaterialInput<int16_t> freshInt16;
    const MaterialInput<Vector3<float>> freshVector;
    const MaterialInput<Matrix3x3<float>> freshMatrix;
    const MaterialInput<ExtRect<float>> freshRect;
    const MaterialInput<ExtDimensionWidth<double>> freshWidth;

    // A released record must look like a new one. The default is that of the element type and not
    // always zero: a matrix starts as the identity, and an ExtRect with maximum sizes of 65536 and
    // minimum width 0.
    EXPECT_EQ(0.0f, +scalar.staticValue);
    EXPECT_EQ(0.0f, +freshScalar.staticValue);
    EXPECT_EQ(0, +freshInt16.staticValue);
    EXPECT_TRUE(vector.staticValue == Vector2<float>(0, 0));
    EXPECT_TRUE(freshVector.staticValue == Vector3<float>(0, 0, 0));
    EXPECT_TRUE(freshMatrix.staticValue == Matrix3x3<float>(1, 0, 0, 0, 1, 0, 0, 0, 1));
    EXPECT_EQ(65536.0f, +freshRect.staticValue.maxWidth);
    EXPECT_EQ(65536.0f, +freshRect.staticValue.maxHeight);
    EXPECT_EQ(0.0f, +freshRect.staticValue.minWidth);
    EXPECT_TRUE(freshWidth.staticValue == ExtDimensionWidth<double>());
    // The kinds and indices are copied into plain arrays first, so the checks in the loop bind to
    // aligned values.
    const int32_t types[] = {scalar.inputType, vector.inputType, freshScalar.inputType, freshMatrix.inputType,
                             freshRect.inputType};
    const uint32_t indices[] = {scalar.inputIndex, vector.inputIndex, freshScalar.inputIndex,
                                freshMatrix.inputIndex, freshRect.inputIndex};
    for (size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(VEK_MATERIAL_INPUT_TYPE_STATIC_VALUE, types[k]) << k;
        EXPECT_EQ(0u, indices[k]) << k;
    }
}

TEST(MaterialInput, CopiesAndSelfAssignment)
{
    // None of the three fields has its default value, so a copy that misses one cannot pass by
    // accident.
    MaterialInput<Matrix3x3<float>> record(Matrix3x3<float>(2, 0, 0, 0, 2, 0, 0, 0, 1),
                                           VEK_MATERIAL_INPUT_TYPE_UNIFORM_BUFFER, 9);
    MaterialInput<Matrix3x3<float>>& self = record;
    // Assigning through a reference makes source and target the same object; an assignment that
    // reset the target before reading the source would lose the value.
    record = self;
    const MaterialInput<Matrix3x3<float>> copy(record);
    MaterialInput<Matrix3x3<float>> assigned;
    assigned = record;
    const MaterialInput<Matrix3x3<float>>* const items[] = {&record, &copy, &assigned};
    for (const MaterialInput<Matrix3x3<float>>* item : items) {
        EXPECT_TRUE(item->staticValue == Matrix3x3<float>(2, 0, 0, 0, 2, 0, 0, 0, 1));
        EXPECT_EQ(VEK_MATERIAL_INPUT_TYPE_UNIFORM_BUFFER, item->inputType);
        EXPECT_EQ(9u, item->inputIndex);
    }
}

TEST(MaterialInput, MemberPaths)
{
    MaterialInput<Vector2<float>> vector(Vector2<float>(1, 2), VEK_MATERIAL_INPUT_TYPE_VERTEX_ATTRIBUTE, 5);
    MaterialInput<float> scalar(1, VEK_MATERIAL_INPUT_TYPE_STATIC_VALUE, 0);
    MaterialInput<int8_t> byte(1, VEK_MATERIAL_INPUT_TYPE_STATIC_VALUE, 0);
    // The element types give unrelated record classes, so a row holds an untyped record and a
    // plain function that casts it back. The lambdas below capture nothing, which is what lets
    // them convert to that function pointer. The record must match the lambda of its row.
    struct Case {
        VariableReference* (*m_lookup)(void*, const String&);
        void* m_record;
        const char* m_path;
        // The address the reference must point at, or null where the path must not resolve.
        const void* m_field;
        VariableTypeEnum m_type;
    };
    auto onVector = [](void* p_record, const String& p_path) {
        return static_cast<MaterialInput<Vector2<float>>*>(p_record)->getVariableReferenceByPath(p_path);
    };
    auto onScalar = [](void* p_record, const String& p_path) {
        return static_cast<MaterialInput<float>*>(p_record)->getVariableReferenceByPath(p_path);
    };
    auto onByte = [](void* p_record, const String& p_path) {
        return static_cast<MaterialInput<int8_t>*>(p_record)->getVariableReferenceByPath(p_path);
    };
    // With a one-byte value, unpacked fields would lie at offsets 4 and 8. The expected 1 and 5
    // hold only for the packed layout.
    const unsigned char* byteBase = reinterpret_cast<const unsigned char*>(&byte);
    // The rest of a path after "staticValue." is resolved by the element, so x and y work on a
    // vector and nothing does on a scalar. The value as a whole has no reference, in either case.
    // A suffix after inputType is ignored while one after inputIndex makes the lookup fail, so the
    // two fields are not handled alike. Names are case-sensitive.
    const Case cases[] = {
        {onVector, &vector, "inputType", &vector.inputType, VEK_VARIABLE_INT32},
        {onVector, &vector, "inputType.x", &vector.inputType, VEK_VARIABLE_INT32},
        {onVector, &vector, "inputIndex", &vector.inputIndex, VEK_VARIABLE_UINT32},
        {onVector, &vector, "staticValue.x", &vector.staticValue.x, VEK_VARIABLE_FLOAT},
        {onVector, &vector, "staticValue.y", &vector.staticValue.y, VEK_VARIABLE_FLOAT},
        {onVector, &vector, "inputIndex.x", nullptr, VEK_VARIABLE_NONE},
        {onVector, &vector, "staticValue", nullptr, VEK_VARIABLE_NONE},
        {onVector, &vector, "staticValue.", nullptr, VEK_VARIABLE_NONE},
        {onVector, &vector, "staticValue.q", nullptr, VEK_VARIABLE_NONE},
        {onVector, &vector, "", nullptr, VEK_VARIABLE_NONE},
        {onVector, &vector, "InputType", nullptr, VEK_VARIABLE_NONE},
        {onVector, &vector, "inputIndex[0]", nullptr, VEK_VARIABLE_NONE},
        {onScalar, &scalar, "staticValue.x", nullptr, VEK_VARIABLE_NONE},
        {onScalar, &scalar, "staticValue", nullptr, VEK_VARIABLE_NONE},
        {onScalar, &scalar, "inputIndex", &scalar.inputIndex, VEK_VARIABLE_UINT32},
        // A byte-wide record: the fields follow at offsets 1 and 5.
        {onByte, &byte, "inputType", byteBase + 1, VEK_VARIABLE_INT32},
        {onByte, &byte, "inputIndex", byteBase + 5, VEK_VARIABLE_UINT32},
    };
    for (const Case& item : cases) {
        VariableReference* reference = item.m_lookup(item.m_record, String(item.m_path));
        if (item.m_field == nullptr) {
            EXPECT_EQ(nullptr, reference) << item.m_path;
            continue;
        }
        // ASSERT and not EXPECT, since the next lines dereference the pointer.
        ASSERT_NE(nullptr, reference) << item.m_path;
        EXPECT_EQ(item.m_type, reference->getType()) << item.m_path;
        EXPECT_EQ(item.m_field, reference->getValuePointer()) << item.m_path;
        // The lookup hands over a new object that the caller must delete. That ends the reference
        // only; the record it points into is not affected.
        delete reference;
    }
    // Writing through the reference changes the record.
    VariableReference* reference = vector.getVariableReferenceByPath(String("staticValue.y"));
    ASSERT_NE(nullptr, reference);
    *static_cast<float*>(reference->getValuePointer()) = 7;
    delete reference;
    EXPECT_EQ(7.0f, +vector.staticValue.y);
}

TEST(MaterialInput, TypeNames)
{
    // The name is kept by reference, so each row depends on the getter returning a String that
    // lives on after the call.
    const struct {
        const String& m_name;
        const char* m_expected;
    } cases[] = {
        {vek_getVariableTypeName(static_cast<const MaterialInput<int8_t>*>(nullptr)), "MaterialInput{int8}"},
        {vek_getVariableTypeName(static_cast<const MaterialInput<uint16_t>*>(nullptr)), "MaterialInput{uint16}"},
        {vek_getVariableTypeName(static_cast<const MaterialInput<double>*>(nullptr)), "MaterialInput{double}"},
        {vek_getVariableTypeName(static_cast<const MaterialInput<Vector2<float>>*>(nullptr)),
         "MaterialInput{Vector2{float}}"},
        {vek_getVariableTypeName(static_cast<const MaterialInput<Matrix4x4<double>>*>(nullptr)),
         "MaterialInput{Matrix4x4{double}}"},
        {vek_getVariableTypeName(static_cast<const MaterialInput<ExtDimensionWidth<double>>*>(nullptr)),
         "MaterialInput{ExtDimensionWidth{double}}"},
        {vek_getVariableTypeName(static_cast<const MaterialInput<ColorRGBA<float>>*>(nullptr)),
         "MaterialInput{ColorRGBA{float}}"},
        // A name without a record instance.
        {vek_getVariableTypeName(static_cast<const MaterialInput<String>*>(nullptr)), "MaterialInput{String}"},
    };
    for (const auto& item : cases) {
        EXPECT_EQ(item.m_expected, text(item.m_name));
    }
    // Repeated calls must return the same object, not just the same text.
    EXPECT_EQ(&vek_getVariableTypeName(static_cast<const MaterialInput<float>*>(nullptr)),
              &vek_getVariableTypeName(static_cast<const MaterialInput<float>*>(nullptr)));
}

// The header pass declares the element's structure first, then the three
// entries; in a text encoding it runs in both passes (and so does the
// vector's own header pass inside it).
TEST(MaterialInput, HeaderDeclarations)
{
    const MaterialInput<Vector2<float>> vector;
    // The argument chooses the encoding, false for text and true for binary. In writeSerialized
    // the 1 asks for the header pass and the 0 used in later tests for the data pass.
    RecordingValueSerializer header(false);
    bool_t flag = 0;
    EXPECT_EQ(1, vector.writeSerialized(&header, 1, flag));
    // x and y appear twice because the vector's header pass doubles itself in text. The list is
    // then doubled again for the record, which makes 2 * 9 = 18 calls. inputType is declared as
    // one byte, although the record stores it in 32 bits.
    const std::vector<std::string> once = {
        "beginWriteHeaderStructure Vector2{float}",
        "writeHeaderSingleFloatVariable x",
        "writeHeaderSingleFloatVariable y",
        "writeHeaderSingleFloatVariable x",
        "writeHeaderSingleFloatVariable y",
        "endWriteHeaderStructure",
        "writeHeaderSingleVariable staticValue 254 0 Vector2{float}",
        "writeHeaderSingleUInt8Variable inputType",
        "writeHeaderSingleUInt32Variable inputIndex",
    };
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(twice, header.m_calls);

    // A structure the serializer does not ask for is not described.
    RecordingValueSerializer refusing(true);
    // The begin call is still made, but its answer stops the description: no members and no
    // matching end call follow. The three entries of the record come as usual and the pass
    // succeeds.
    refusing.m_declareStructures = 0;
    EXPECT_EQ(1, vector.writeSerialized(&refusing, 1, flag));
    EXPECT_EQ((std::vector<std::string>{"beginWriteHeaderStructure Vector2{float}",
                                        "writeHeaderSingleVariable staticValue 254 0 Vector2{float}",
                                        "writeHeaderSingleUInt8Variable inputType",
                                        "writeHeaderSingleUInt32Variable inputIndex"}),
              refusing.m_calls);

    // A scalar element has no structure to describe, so it is declared directly by a call for its
    // own type. In binary the pass runs once.
    const MaterialInput<int16_t> scalar;
    RecordingValueSerializer scalarHeader(true);
    EXPECT_EQ(1, scalar.writeSerialized(&scalarHeader, 1, flag));
    EXPECT_EQ((std::vector<std::string>{"writeHeaderSingleInt16Variable staticValue",
                                        "writeHeaderSingleUInt8Variable inputType",
                                        "writeHeaderSingleUInt32Variable inputIndex"}),
              scalarHeader.m_calls);
}

// Text: nothing in the attribute pass, then the three fields as elements;
// the source kind by name, a value without a name as its number, and only
// the low 8 bits of it.
TEST(MaterialInput, DataPass)
{
    struct Case {
        int32_t m_type;
        const char* m_written;
    };
    // 258 is 0x102, and its low 8 bits are 2, so it is written as UNIFORM_BUFFER. 7 has no name
    // and is written as a number. The record keeps the full 32-bit value; the cut happens on
    // writing.
    const Case cases[] = {{0, "STATIC_VALUE"}, {1, "VERTEX_ATTRIBUTE"}, {2, "UNIFORM_BUFFER"}, {7, "7"},
                          {258, "UNIFORM_BUFFER"}};
    for (const Case& item : cases) {
        const MaterialInput<Vector2<float>> record(Vector2<float>(0.5f, -1), MaterialInputTypeEnum(item.m_type), 6);
        RecordingValueSerializer serializer(false);
        bool_t flag = 0;
        EXPECT_EQ(1, record.writeSerialized(&serializer, 0, flag));
        // The begin and end calls enclose the vector, whose components are written as attributes
        // of that element. The list is compared whole, so a changed order of the fields fails too.
        EXPECT_EQ((std::vector<std::string>{
                      "beginWriteSingleVariable staticValue",
                      "writeSingleFloatVariable staticValue.x=0.5 attr",
                      "writeSingleFloatVariable staticValue.y=-1 attr",
                      "endWriteSingleVariable",
                      std::string("writeSingleUInt8Variable inputType=") + item.m_written,
                      "writeSingleUInt32Variable inputIndex=6",
                  }),
                  serializer.m_calls)
            << item.m_type;
    }
    // In binary the kind is written as a number even when it has a name: 258 becomes 2 and not
    // UNIFORM_BUFFER. A scalar value needs no begin and end calls around it.
    const MaterialInput<uint8_t> byte(200, MaterialInputTypeEnum(258), 1);
    RecordingValueSerializer binary(true);
    bool_t flag = 0;
    EXPECT_EQ(1, byte.writeSerialized(&binary, 0, flag));
    EXPECT_EQ((std::vector<std::string>{"writeSingleUInt8Variable staticValue=200",
                                        "writeSingleUInt8Variable inputType=2",
                                        "writeSingleUInt32Variable inputIndex=1"}),
              binary.m_calls);
}

// A failing call ends the pass; a failing nested value still closes its field.
TEST(MaterialInput, FailingWrites)
{
    const MaterialInput<Vector2<float>> record;
    // Binary calls: begin, x, y, end (its result is not looked at), inputType, inputIndex.
    const struct {
        // Index, counted from 0, of the call that reports failure.
        int m_failAt;
        // The number of calls made in all, the failing one included. If x fails (1), the calls are
        // begin, x and end, so 3; if y fails (2), there are 4. If begin itself fails (0), nothing
        // was opened and no end call follows. Index 3 is left out, being the end call.
        size_t m_calls;
    } cases[] = {{0, 1}, {1, 3}, {2, 4}, {4, 5}, {5, 6}};
    for (const auto& item : cases) {
        RecordingValueSerializer serializer(true);
        serializer.m_failAt = item.m_failAt;
        bool_t flag = 0;
        EXPECT_EQ(0, record.writeSerialized(&serializer, 0, flag)) << item.m_failAt;
        EXPECT_EQ(item.m_calls, serializer.m_calls.size()) << item.m_failAt;
        // The count alone would also fit a pass that went on to y; this shows that the third call
        // is the closing one.
        if (item.m_failAt == 1) {
            EXPECT_EQ("endWriteSingleVariable", serializer.m_calls.back());
        }
    }
}

TEST(MaterialInput, Reading)
{
    // A stream without "inputType" reads it as STATIC_VALUE.
    MaterialInput<int16_t> scalar(-3, VEK_MATERIAL_INPUT_TYPE_UNIFORM_BUFFER, 4);
    // The map stands in for the stream, with the field paths as keys. Without an inputType entry
    // the old UNIFORM_BUFFER must be replaced, not kept.
    ReplayDeserializer missing(vek_test::ValueMap{{"staticValue", "-12"}, {"inputIndex", "8"}});
    EXPECT_EQ(1, scalar.readSerialized(&missing));
    EXPECT_EQ(-12, +scalar.staticValue);
    EXPECT_EQ(VEK_MATERIAL_INPUT_TYPE_STATIC_VALUE, +scalar.inputType);
    EXPECT_EQ(8u, +scalar.inputIndex);

    // A failing read keeps the fields read before it and the later ones.
    MaterialInput<Vector2<float>> vector(Vector2<float>(1, 2), VEK_MATERIAL_INPUT_TYPE_STATIC_VALUE, 4);
    ReplayDeserializer failing(vek_test::ValueMap{
        {"staticValue.x", "5"}, {"staticValue.y", "6"}, {"inputType", "VERTEX_ATTRIBUTE"}, {"inputIndex", "9"}});
    // The map does hold an inputIndex of 9, but reading it is made to fail. The fields are read in
    // the order value, kind, index and are not rolled back, so the record ends up with new values
    // in the first two and its old index 4. Callers cannot expect an unchanged record after a
    // result of 0.
    failing.m_failOn = "inputIndex";
    EXPECT_EQ(0, vector.readSerialized(&failing));
    EXPECT_TRUE(vector.staticValue == Vector2<float>(5, 6));
    EXPECT_EQ(VEK_MATERIAL_INPUT_TYPE_VERTEX_ATTRIBUTE, +vector.inputType);
    EXPECT_EQ(4u, +vector.inputIndex);

    // A failing inputType read leaves it as it was.
    ReplayDeserializer failingType(vek_test::ValueMap{{"inputType", "UNIFORM_BUFFER"}});
    failingType.m_failOn = "inputType";
    EXPECT_EQ(0, vector.readSerialized(&failingType));
    EXPECT_EQ(VEK_MATERIAL_INPUT_TYPE_VERTEX_ATTRIBUTE, +vector.inputType);
    EXPECT_TRUE(vector.staticValue == Vector2<float>(5, 6));

    // An unknown name fails the read.
    ReplayDeserializer unknown(vek_test::ValueMap{{"inputType", "TEXTURE"}});
    EXPECT_EQ(0, vector.readSerialized(&unknown));
}

}  // namespace test_material_input
