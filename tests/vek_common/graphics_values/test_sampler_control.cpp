// Sampler controls: initial values, release, copies of GUID references,
// member paths, type names and the two write passes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/graphics_values/vek_sampler_control.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_variable_reference.h"

#include "vek_common/vek_test_value_serializer.h"
#include "vek_test_null_objects.h"

namespace test_sampler_control {

using namespace vek;

// Fields of the packed records are compared as copies (unary +): a reference
// to one may be misaligned.
using vek_test::RecordingValueSerializer;
using vek_test::ReplayDeserializer;

// Builds the string from pointer and length, so the comparison covers the full length the String
// reports and does not stop at a zero byte.
std::string text(const String& p_text) { return std::string(p_text.getData(), p_text.getLength()); }

// An object that counts its references.
class CountedObject : public vek_test::NullObject {
public:
    // The count starts at 0, so the first holder brings it to 1 and the object's creator is not
    // counted.
    IObject* addRef() override
    {
        ++m_count;
        return this;
    }
    // Deletion happens below zero, not at zero. An object whose last holder has let go is
    // therefore still alive and its count can be read; one more release, from 0 to -1, destroys
    // it.
    void release() override
    {
        if (--m_count < 0) {
            delete this;
        }
    }
    int m_count = 0;
};

// Gives sixteen different non-zero bytes, so a lost, swapped or cleared byte shows up in a
// comparison. The first is 3 and the second 0x14; the last is 0x102 cut down to 0x02 by the cast.
GUID_t sampleGUID()
{
    GUID_t guid{};
    for (uint8_t i = 0; i < 16; ++i) {
        guid.m_bytes[i] = static_cast<uint8_t>(0x11 * i + 3);
    }
    return guid;
}

TEST(SamplerControl, InitialValuesAndRelease)
{
    SamplerControl<uint32_t> scalar(7, 3);
    // Release has to bring back the same state a fresh control has: the value goes from 7 to 0 and
    // the slot from 3 to 0xFFFFFFFE.
    scalar.release_This();
    const SamplerControl<int16_t> freshScalar;
    const SamplerControl<Vector2<float>> vector;
    const SamplerControl<Matrix3x3<float>> matrix;
    const SamplerControl<ExtBox<float>> box;
    SamplerControl<Rect<double>> rect(Rect<double>(1, 2, 3, 4), 0);
    rect.release_This();

    EXPECT_EQ(0u, +scalar.staticValue);
    EXPECT_EQ(0, +freshScalar.staticValue);
    EXPECT_TRUE(vector.staticValue == Vector2<float>(0, 0));
    // A fresh matrix is the identity, unlike the vector and the scalars, which start at zero.
    EXPECT_TRUE(matrix.staticValue == Matrix3x3<float>(1, 0, 0, 0, 1, 0, 0, 0, 1));
    // A fresh box starts with its upper limits at 65535 and its lower depth limit at 0, so it is
    // not an all-zero value either.
    EXPECT_EQ(65535.0f, +box.staticValue.maxWidth);
    EXPECT_EQ(65535.0f, +box.staticValue.maxDepth);
    EXPECT_EQ(0.0f, +box.staticValue.minDepth);
    EXPECT_TRUE(rect.staticValue == Rect<double>());
    // The array holds copies of the slots, which lets the loop bind plain values instead of packed
    // fields.
    const uint32_t slots[] = {scalar.attributeSlot, freshScalar.attributeSlot, vector.attributeSlot,
                              matrix.attributeSlot, box.attributeSlot, rect.attributeSlot};
    for (uint32_t slot : slots) {
        // Fresh and released controls share this slot value. The rect was built with slot 0, so 0
        // counts as a given index and not as the unset state.
        EXPECT_EQ(0xFFFFFFFEu, slot);
    }
    // 0xFFFFFFFF is an index like any other.
    EXPECT_EQ(0xFFFFFFFFu, +SamplerControl<float>(1, 0xFFFFFFFFu).attributeSlot);
}

TEST(SamplerControl, SelfAssignment)
{
    SamplerControl<ExtRect<float>> record(ExtRect<float>(Rect<float>(1, 2, 3, 4), 1, 2, 3, 4, 5, 6, 7, 8,
                                                         ExtVector2<float>(Vector2<float>(9, 10), 1, 2)),
                                          12);
    // This copy is taken before the assignment and serves as the yardstick. An assignment that
    // reset its target before reading the source would make the two differ.
    const SamplerControl<ExtRect<float>> before(record);
    SamplerControl<ExtRect<float>>& self = record;
    record = self;
    EXPECT_TRUE(record.staticValue == before.staticValue);
    EXPECT_EQ(12u, +record.attributeSlot);
    EXPECT_EQ(8.0f, +record.staticValue.maxHeight);
}

// Copies take the GUID but not the object; release clears the reference.
TEST(SamplerControl, GUIDReferenceCopies)
{
    CountedObject* object = new CountedObject();
    SamplerControl<ObjectGUIDReference> source;
    // Setting the object takes one reference, moving the count from 0 to 1, and stores the GUID
    // next to it.
    source.staticValue.setObject(object, sampleGUID());
    source.attributeSlot = 5;
    EXPECT_EQ(1, object->m_count);

    SamplerControl<ObjectGUIDReference> assigned;
    // Assignment and copy construction are separate code paths, so both results go through the
    // same checks below.
    assigned = source;
    const SamplerControl<ObjectGUIDReference> copied(source);
    const SamplerControl<ObjectGUIDReference>* const items[] = {&assigned, &copied};
    for (const SamplerControl<ObjectGUIDReference>* item : items) {
        EXPECT_TRUE(item->staticValue.getGUID() == sampleGUID());
        // A copy can still be identified by its GUID, but it holds no object and so has nothing to
        // release.
        EXPECT_EQ(nullptr, item->staticValue.getObject());
        EXPECT_EQ(5u, item->attributeSlot);
    }
    EXPECT_EQ(object, source.staticValue.getObject());
    // The count is still 1 after two copies, which shows that neither of them took a reference of
    // its own.
    EXPECT_EQ(1, object->m_count);

    SamplerControl<ObjectGUIDReference>& self = source;
    // Since an ordinary copy drops the object, assigning a reference to itself needs different
    // treatment: the object must stay, or the source would lose what it holds.
    source = self;
    EXPECT_EQ(object, source.staticValue.getObject());

    // Release gives back the one reference, so the count falls from 1 to 0, and it also clears the
    // GUID and resets the slot.
    source.release_This();
    EXPECT_EQ(nullptr, source.staticValue.getObject());
    EXPECT_TRUE(source.staticValue.getGUID() == GUID_t{});
    EXPECT_EQ(0xFFFFFFFEu, +source.attributeSlot);
    // Reading the count here is valid only because the object outlives a count of zero.
    EXPECT_EQ(0, object->m_count);
    // Takes the count from 0 to -1, which deletes the object. It must stay the last use of the
    // pointer.
    object->release();
}

TEST(SamplerControl, MemberPaths)
{
    SamplerControl<Vector2<float>> vector(Vector2<float>(1, 2), 4);
    SamplerControl<int8_t> byte(1, 2);
    // The record is packed, so after a one-byte value the slot begins at offset 1. The address is
    // worked out in bytes because a uint32_t pointer to that place would be misaligned.
    const void* const byteSlot = reinterpret_cast<const unsigned char*>(&byte) + 1;
    // One trailing dot is accepted and leads to the same field as the bare name.
    const char* const found[] = {"attributeSlot", "attributeSlot."};
    // The slot has no members or elements to descend into, names are case-sensitive, and the value
    // itself cannot be reached by path, neither whole nor by member.
    const char* const missing[] = {"attributeSlot.x", "attributeSlot[0]", "staticValue", "staticValue.x", "",
                                   "AttributeSlot"};
    for (const char* path : found) {
        VariableReference* reference = vector.getVariableReferenceByPath(String(path));
        // Stops the test on null, because the next lines dereference the pointer.
        ASSERT_NE(nullptr, reference) << path;
        EXPECT_EQ(VEK_VARIABLE_UINT32, reference->getType()) << path;
        // The reference points at the field inside the control and not at a copy, so it is tied to
        // the lifetime of the control.
        EXPECT_EQ(&vector.attributeSlot, reference->getValuePointer()) << path;
        // The caller owns the returned reference and has to delete it.
        delete reference;
        reference = byte.getVariableReferenceByPath(String(path));
        ASSERT_NE(nullptr, reference) << path;
        EXPECT_EQ(byteSlot, reference->getValuePointer()) << path;
        delete reference;
    }
    for (const char* path : missing) {
        EXPECT_EQ(nullptr, vector.getVariableReferenceByPath(String(path))) << path;
        EXPECT_EQ(nullptr, byte.getVariableReferenceByPath(String(path))) << path;
    }
}

TEST(SamplerControl, TypeNames)
{
    const struct {
        // Kept as a reference, so the table uses the returned strings themselves. The null
        // pointers passed below serve only to pick the overload by type; the names of nested types
        // appear inside the outer braces.
        const String& m_name;
        const char* m_expected;
    } cases[] = {
        {vek_getVariableTypeName(static_cast<const SamplerControl<int16_t>*>(nullptr)), "SamplerControl{int16}"},
        {vek_getVariableTypeName(static_cast<const SamplerControl<uint8_t>*>(nullptr)), "SamplerControl{uint8}"},
        {vek_getVariableTypeName(static_cast<const SamplerControl<ObjectGUIDReference>*>(nullptr)),
         "SamplerControl{ObjectGUIDReference}"},
        {vek_getVariableTypeName(static_cast<const SamplerControl<ExtVector3<double>>*>(nullptr)),
         "SamplerControl{ExtVector3{double}}"},
        {vek_getVariableTypeName(static_cast<const SamplerControl<RectSize<int64_t>>*>(nullptr)),
         "SamplerControl{RectSize{int64}}"},
    };
    for (const auto& item : cases) {
        EXPECT_EQ(item.m_expected, text(item.m_name));
    }
    // Two calls give the same address, so the name is one shared string and not a new one for each
    // call.
    EXPECT_EQ(&vek_getVariableTypeName(static_cast<const SamplerControl<int16_t>*>(nullptr)),
              &vek_getVariableTypeName(static_cast<const SamplerControl<int16_t>*>(nullptr)));
}

// Text: the header part in both passes, the values once, as elements.
TEST(SamplerControl, WritePasses)
{
    const SamplerControl<ObjectGUIDReference> texture;
    RecordingValueSerializer header(false);
    bool_t flag = 0;
    // The second argument selects the pass: 1 writes the header, 0 the data.
    EXPECT_EQ(1, texture.writeSerialized(&header, 1, flag));
    const std::vector<std::string> once = {
        "beginWriteHeaderStructure ObjectGUIDReference",
        "writeHeaderSingleStringVariable guidRef",
        "endWriteHeaderStructure",
        "writeHeaderSingleVariable staticValue 254 0 ObjectGUIDReference",
        "writeHeaderSingleUInt32Variable attributeSlot",
    };
    // In text mode this single call records the whole five-line sequence twice, ten calls in
    // total.
    std::vector<std::string> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(twice, header.m_calls);

    const SamplerControl<int16_t> scalar(-4, 2);
    RecordingValueSerializer data(false);
    EXPECT_EQ(1, scalar.writeSerialized(&data, 0, flag));
    // A scalar value is written directly under its own name, without the begin and end calls that
    // surround the vector further down.
    EXPECT_EQ((std::vector<std::string>{"writeSingleInt16Variable staticValue=-4",
                                        "writeSingleUInt32Variable attributeSlot=2"}),
              data.m_calls);

    const SamplerControl<Vector2<float>> vector(Vector2<float>(1, 2), 3);
    RecordingValueSerializer binary(true);
    // Calls are counted from 0, so index 1 is the write of staticValue.x. It is still recorded,
    // then y and the slot are skipped, but the opened variable is closed before 0 is returned.
    binary.m_failAt = 1;
    EXPECT_EQ(0, vector.writeSerialized(&binary, 0, flag));
    EXPECT_EQ((std::vector<std::string>{"beginWriteSingleVariable staticValue",
                                        "writeSingleFloatVariable staticValue.x=1 attr", "endWriteSingleVariable"}),
              binary.m_calls);
}

TEST(SamplerControl, Reading)
{
    // Without "staticValue" the value stays; the slot is read.
    SamplerControl<Vector2<float>> vector(Vector2<float>(1, 2), 3);
    ReplayDeserializer slotOnly(vek_test::ValueMap{{"attributeSlot", "9"}});
    // A missing key is not an error: the read reports success and only the slot changes, from 3 to
    // 9.
    EXPECT_EQ(1, vector.readSerialized(&slotOnly));
    EXPECT_TRUE(vector.staticValue == Vector2<float>(1, 2));
    EXPECT_EQ(9u, +vector.attributeSlot);

    // A failing "staticValue" leaves the slot alone and skips the end call.
    ReplayDeserializer failing(vek_test::ValueMap{{"staticValue.x", "5"}, {"attributeSlot", "1"}});
    failing.m_failOn = "staticValue.x";
    EXPECT_EQ(0, vector.readSerialized(&failing));
    EXPECT_EQ(9u, +vector.attributeSlot);
    // Reading ends at the failing member, so y is never asked for and the slot stays at 9 although
    // the stream offers 1.
    EXPECT_EQ((std::vector<std::string>{"begin staticValue", "staticValue.x"}), failing.m_reads);

    SamplerControl<uint16_t> scalar(1, 2);
    // Both numbers are the largest their types can hold and must arrive without clipping or a
    // change of sign. The slot accepts 0xFFFFFFFF from a stream as well.
    ReplayDeserializer values(vek_test::ValueMap{{"staticValue", "65535"}, {"attributeSlot", "4294967295"}});
    EXPECT_EQ(1, scalar.readSerialized(&values));
    EXPECT_EQ(65535, +scalar.staticValue);
    EXPECT_EQ(0xFFFFFFFFu, +scalar.attributeSlot);
}

}  // namespace test_sampler_control
