// Material inputs, sampler controls and the UV mapping through every
// encoding; the source kind by name in the text ones.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "vek_common/graphics_values/vek_material_input.h"
#include "vek_common/graphics_values/vek_sampler_control.h"
#include "vek_common/graphics_values/vek_uv_mapping2d.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/serialization/vek_test_value_member.h"
#include "vek_core/vek_test_core_setup.h"

namespace test_graphics_value_record_encodings {

namespace {

using namespace vek;

// Fields of the packed records are compared as copies (unary +): a reference
// to one may be misaligned.

bool sameValue(const ObjectGUIDReference& p_a, const ObjectGUIDReference& p_b)
{
    // Two references count as equal when their GUIDs are equal; nothing else they hold is
    // compared. This plain function wins over the template below when both match equally well, so
    // references never reach the == there.
    return p_a.getGUID() == p_b.getGUID();
}
// Used for the other static value types, which therefore need an operator== of their own.
template <typename T>
bool sameValue(const T& p_a, const T& p_b)
{
    return p_a == p_b;
}

// expectRoundTrip picks one of these overloads by record type, so a new record type needs its own
// before it compiles there. A field added to a record has to be added to its overload too,
// otherwise its loss in an encoding goes unnoticed.
bool same(const UVMapping2D& p_a, const UVMapping2D& p_b)
{
    return p_a.transform == p_b.transform && p_a.origin == p_b.origin && p_a.absoluteCoords == p_b.absoluteCoords &&
           p_a.hDisplayScaling == p_b.hDisplayScaling && p_a.vDisplayScaling == p_b.vDisplayScaling;
}
// The static value goes through sameValue so that T may be a plain number, a matrix or an anchored
// rectangle, while the kind and the index are compared directly.
template <typename T>
bool same(const MaterialInput<T>& p_a, const MaterialInput<T>& p_b)
{
    return sameValue(p_a.staticValue, p_b.staticValue) && p_a.inputType == p_b.inputType &&
           p_a.inputIndex == p_b.inputIndex;
}
// Works like the overload for material inputs, with the attribute slot in place of kind and index.
// T may also be a GUID reference, which sameValue compares by GUID.
template <typename T>
bool same(const SamplerControl<T>& p_a, const SamplerControl<T>& p_b)
{
    return sameValue(p_a.staticValue, p_b.staticValue) && p_a.attributeSlot == p_b.attributeSlot;
}

// Writes p_source as the member "value" and reads it back into a default record.
template <typename R>
void expectRoundTrip(const R& p_source)
{
    const String& typeName = vek_getVariableTypeName(static_cast<const R*>(nullptr));
    for (const char* encoding : vek_test::kEncodings) {
        SCOPED_TRACE(std::string(encoding) + " " + typeName.getData());
        // The type name is handed over separately from the record, which lets a later test store a
        // different struct under the name of a material input.
        const std::vector<uint8_t> bytes = vek_test::write(encoding, p_source, typeName);
        R read;
        // EXPECT rather than ASSERT, so after a failed read the comparison still runs and prints
        // the stored bytes.
        EXPECT_EQ(1, vek_test::read(encoding, bytes, read));
        EXPECT_TRUE(same(read, p_source)) << std::string(bytes.begin(), bytes.end());
    }
}

// A material input of float without its "inputType".
struct WithoutInputType {
    // Both values differ from the zeros that the reading test starts with, so finding them
    // afterwards proves they came from the stream. 1.5 is exact in binary and can be compared with
    // ==.
    float staticValue = 1.5f;
    uint32_t inputIndex = 6;

    // The two branches name the same fields in the same order, because the header describes the
    // data that follows it. In each branch && stops at the first write that fails and returns 0.
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_headerPass, bool_t& p_flag) const
    {
        static const String s_value("staticValue");
        static const String s_index("inputIndex");
        if (p_headerPass) {
            return p_serializer->writeHeaderSingleFloatVariable(s_value, staticValue, p_flag) &&
                   p_serializer->writeHeaderSingleUInt32Variable(s_index, inputIndex, p_flag);
        }
        return p_serializer->writeSingleFloatVariable(s_value, staticValue, 0, nullptr) &&
               p_serializer->writeSingleUInt32Variable(s_index, inputIndex, 0, 0, nullptr);
    }
};

// Fills the GUID with 16 different bytes, so a swapped or lost byte is visible. The cast keeps the
// low eight bits: byte 0 is 5, byte 1 is 38, byte 7 is 236, and byte 8 wraps from 269 to 13. No
// value repeats, because the factor 0x21 is odd.
GUID_t sampleGUID()
{
    GUID_t guid{};
    for (uint8_t i = 0; i < 16; ++i) {
        guid.m_bytes[i] = static_cast<uint8_t>(0x21 * i + 5);
    }
    return guid;
}

// The setup lives exactly as long as one test, as a fresh fixture is built for each.
class GraphicsValueRecordEncodingsTest : public testing::Test {
protected:
    GraphicsValueRecordEncodingsTest() : m_setup(true) {}

    vek_test::CoreSetup m_setup;
};

// The static value grows from a single number to a nested anchored rectangle, so the field around
// which kind and index are stored has a different size and shape each time.
TEST_F(GraphicsValueRecordEncodingsTest, MaterialInputsRoundTrip)
{
    expectRoundTrip(MaterialInput<float>(-2.5f, VEK_MATERIAL_INPUT_TYPE_UNIFORM_BUFFER, 3));
    // Pairs the smallest int16_t with an index that has all 32 bits set, which a signed or
    // narrower path would alter.
    expectRoundTrip(MaterialInput<int16_t>(-32768, VEK_MATERIAL_INPUT_TYPE_VERTEX_ATTRIBUTE, 0xFFFFFFFFu));
    expectRoundTrip(MaterialInput<Vector2<float>>(Vector2<float>(0.1f, -7), VEK_MATERIAL_INPUT_TYPE_STATIC_VALUE, 1));
    expectRoundTrip(MaterialInput<Matrix3x3<float>>(Matrix3x3<float>(1, 2, 3, 4, 5, 6, 7, 8, 0.5f),
                                                    VEK_MATERIAL_INPUT_TYPE_UNIFORM_BUFFER, 12));
    // The kind is cast from the number 7 instead of being taken from an enumerator, and same()
    // wants that same 7 back in each encoding.
    expectRoundTrip(MaterialInput<ExtRect<float>>(
        ExtRect<float>(Rect<float>(0.5f, -1, 2, 0.1f), 128, 143, 130, 135, 0.25f, 100, -1, 0.1f,
                       ExtVector2<float>(Vector2<float>(0.5f, 0.5f), 2, 2)),
        MaterialInputTypeEnum(7), 2));
}

TEST_F(GraphicsValueRecordEncodingsTest, SamplerControlsAndUVMappingRoundTrip)
{
    expectRoundTrip(SamplerControl<float>(0.75f, 2));
    // The special slot value kNoSlot is stored and read like an ordinary number and has to come
    // back unchanged.
    expectRoundTrip(SamplerControl<int16_t>(-3, SamplerControl<int16_t>::kNoSlot));
    expectRoundTrip(SamplerControl<Vector2<float>>(Vector2<float>(3, -4), 0));
    expectRoundTrip(SamplerControl<Matrix3x3<float>>(Matrix3x3<float>(0, 1, 0, -1, 0, 0, 5, 6, 1), 7));
    expectRoundTrip(SamplerControl<ExtRect<float>>(
        ExtRect<float>(Rect<float>(1, 2, 3, 4), 1, 2, 3, 4, 5, 6, 7, 8, ExtVector2<float>(Vector2<float>(9, 10), 1, 2)),
        0xFFFFFFFFu));
    // The reference is built from a null object and a GUID, and the GUID is the part that
    // sameValue compares afterwards.
    expectRoundTrip(SamplerControl<ObjectGUIDReference>(ObjectGUIDReference(nullptr, sampleGUID()), 4));
    // The middle one of the three flags differs from its neighbours, so exchanging two adjacent
    // flags would fail the comparison.
    expectRoundTrip(UVMapping2D(Matrix3x3<float>(2, 0, 0, 0, 2, 0, 0.5f, 0.25f, 1),
                                ExtVector2<float>(Vector2<float>(0.5f, -1), 2, 1), 1, 0, 1));
}

// The kind goes by name; 258 goes as its low byte.
TEST_F(GraphicsValueRecordEncodingsTest, SourceKindByNameInXml)
{
    // 258 is 0x102, whose low byte is 2, the number of VEK_MATERIAL_INPUT_TYPE_UNIFORM_BUFFER. The
    // text must therefore hold that name, and the reader gets 2 back rather than 258.
    const MaterialInput<float> record(2.5f, MaterialInputTypeEnum(258), 3);
    const std::vector<uint8_t> bytes = vek_test::write("xml", record, vek_getVariableTypeName(&record));
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(std::string::npos, text.find("UNIFORM_BUFFER")) << text;
    MaterialInput<float> read;
    EXPECT_EQ(1, vek_test::read("xml", bytes, read));
    // EXPECT_EQ binds its arguments by reference, so unary + first makes a copy of the packed
    // field. It also turns the kind into a plain integer.
    EXPECT_EQ(VEK_MATERIAL_INPUT_TYPE_UNIFORM_BUFFER, +read.inputType);
    EXPECT_EQ(2.5f, +read.staticValue);
    EXPECT_EQ(3u, +read.inputIndex);

    // Written by hand: names, and a number for the kind.
    const struct {
        const char* m_kind;
        int32_t m_type;
    } cases[] = {{"UNIFORM_BUFFER", 2}, {"VERTEX_ATTRIBUTE", 1}, {"1", 1}};
    for (const auto& item : cases) {
        // The member "value" is the outermost element and its fields are child elements with bare
        // text. The 4 has no decimal point but is read into a double.
        const std::string hand = std::string("<value><staticValue>4</staticValue><inputType>") + item.m_kind +
                                 "</inputType><inputIndex>5</inputIndex></value>";
        // The static value starts at 0, so the 4 checked below can only come from the text.
        MaterialInput<double> fromText(0, VEK_MATERIAL_INPUT_TYPE_UNIFORM_BUFFER, 0);
        EXPECT_EQ(1, vek_test::read("xml", std::vector<uint8_t>(hand.begin(), hand.end()), fromText))
            << item.m_kind;
        EXPECT_EQ(item.m_type, +fromText.inputType) << item.m_kind;
        EXPECT_EQ(4.0, +fromText.staticValue) << item.m_kind;
    }
}

// The reader starts as UNIFORM_BUFFER and has to end as STATIC_VALUE, so a missing kind is set to
// the default and not left as it was.
TEST_F(GraphicsValueRecordEncodingsTest, MissingSourceKindReadsAsStaticValue)
{
    for (const char* encoding : {"vbf", "xml"}) {
        SCOPED_TRACE(encoding);
        // The struct is stored under the type name of MaterialInput<float>, so the stream claims
        // to be a material input while one of its fields is absent.
        const std::vector<uint8_t> bytes =
            vek_test::write(encoding, WithoutInputType(),
                            vek_getVariableTypeName(static_cast<const MaterialInput<float>*>(nullptr)));
        MaterialInput<float> read(0, VEK_MATERIAL_INPUT_TYPE_UNIFORM_BUFFER, 0);
        EXPECT_EQ(1, vek_test::read(encoding, bytes, read));
        EXPECT_EQ(VEK_MATERIAL_INPUT_TYPE_STATIC_VALUE, +read.inputType);
        EXPECT_EQ(1.5f, +read.staticValue);
        EXPECT_EQ(6u, +read.inputIndex);
    }
}

}  // namespace

}  // namespace test_graphics_value_record_encodings
