// VariableValue: storage and typed access, copies and resets, references to
// its own storage, its serialized record, and the typed creation functions.
#include "vek_common/guids/vek_guid.h"
#include "vek_common/test_application_data_helpers.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_typed_value_creation.h"
#include "vek_common/values/vek_variable_reference.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_common/vek_test_value_serializer.h"
#include "vek_test_stdout.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include <unistd.h>

namespace test_variable_value {

namespace {

using namespace vek;
using vek_test::RecordingValueSerializer;
using vek_test::ReplayDeserializer;

using vek_test::captureStdout;

// Copies by explicit length, so the result does not depend on a terminator, and gives googletest a
// type it can compare and print in failure messages.
std::string text(const String& p_text) { return std::string(p_text.getData(), p_text.getLength()); }

// An object that counts its references.
class CountedObject : public vek_test::NullObject {
public:
    // Counts references beyond the creator's own. A new object stands at 0, so a test reads 1 as
    // soon as one other holder has taken it.
    IObject* addRef() override
    {
        ++m_count;
        return this;
    }
    void release() override
    {
        // The object dies when the count drops below zero, not when it reaches zero. From new:
        // addRef gives 1, release gives 0 with the object still alive, and one more release gives
        // -1 and deletes it. That is why the tests can still read m_count when it is 0 and then
        // end with one extra release.
        if (--m_count < 0) {
            delete this;
        }
    }
    // Public so that tests can check it directly. Reading it is valid until the release that takes
    // it to -1, because that call deletes the object.
    int m_count = 0;
};

// The recording doubles with the optional string of a string reference:
// present, it is recorded like a plain string; absent, nothing is recorded.
class Recorder : public RecordingValueSerializer {
public:
    // p_binary chooses between the binary and the text form of the record. The tests rely on it to
    // see, for example, the type of a float written as 10 in one form and as FLOAT in the other.
    explicit Recorder(bool p_binary) : RecordingValueSerializer(p_binary) {}

    // The value pointer is ignored, so the header call is recorded in the same way for a present
    // and an absent string. The flag parameter is left as the caller set it.
    bool_t writeHeaderSingleOptionalStringVariable(const String& p_name, const String*, bool_t&) override
    {
        m_calls.push_back("writeHeaderSingleOptionalStringVariable " + text(p_name));
        return 1;
    }
    bool_t writeSingleOptionalStringVariable(const String& p_name, const String* p_value, bool_t p_asAttribute,
                                             ValueTextConverter<String> p_converter) override
    {
        // The call list gets a line ending in "absent", but no entry is made in m_values. A
        // Replayer built from that map therefore finds no such field, which is how absence
        // survives a round trip.
        if (p_value == nullptr) {
            m_calls.push_back("writeSingleOptionalStringVariable " + text(p_name) + " absent");
            return 1;
        }
        // A present string takes the plain string path, so its recorded call and its stored value
        // look the same as those of an ordinary string field.
        return writeSingleStringVariable(p_name, *p_value, p_asAttribute, p_converter);
    }
};

class Replayer : public ReplayDeserializer {
public:
    // Takes the map by value and moves it on, so a test can pass a Recorder's m_values and still
    // inspect the Recorder afterwards.
    explicit Replayer(vek_test::ValueMap p_values) : ReplayDeserializer(std::move(p_values)) {}

    // Builds the optional string from a plain string read. There are three outcomes: a failed read
    // returns 0 with a null pointer, a missing field returns 1 with a null pointer, and a present
    // field returns 1 with a new String.
    bool_t readSingleOptionalStringVariable(const String& p_name, bool_t& p_exists, String*& p_value,
                                            ValueTextConverter<String> p_converter) override
    {
        String stored;
        // Cleared before the read, so that the early return on failure cannot leave the caller
        // with an old or uninitialised pointer.
        p_value = nullptr;
        if (!readSingleStringVariable(p_name, p_exists, stored, p_converter)) {
            return 0;
        }
        if (p_exists) {
            // The new String starts with a reference count of 0 and is handed to the caller, who
            // has to take it over or release it. Nothing here keeps a second pointer to it.
            p_value = new String(stored);
        }
        return 1;
    }
};

// Byte i works out as 15 * (i + 1): 0x0F for i = 0, 0x1E for i = 1, up to 0xF0 for i = 15. All
// sixteen bytes are different and none is zero, so a swapped, dropped or cleared byte shows up in
// a comparison.
GUID_t sampleGUID()
{
    GUID_t guid{};
    for (uint8_t i = 0; i < 16; ++i) {
        // The largest result is 0xF0, so the cast back from int loses nothing.
        guid.m_bytes[i] = static_cast<uint8_t>(0x10 * i + 0x0F - i);
    }
    return guid;
}

// Same code, name and value (bytes of the packed value, texts, pointers' texts).
void expectSameValue(const VariableValue& p_expected, const VariableValue& p_actual)
{
    // The type decides which accessors may be used below, so a mismatch ends the helper here.
    // ASSERT leaves this function only; the calling test goes on.
    ASSERT_EQ(p_actual.getType(), p_expected.getType());
    EXPECT_EQ(text(p_actual.getName()), text(p_expected.getName()));
    // Compared by GUID and finished early, because for this kind copyValueData assigns to an
    // ObjectGUIDReference at the destination instead of writing raw bytes. The plain byte buffers
    // below hold no such object.
    if (p_expected.getType() == VEK_VARIABLE_GUID_OBJECT_REFERENCE) {
        EXPECT_TRUE(p_actual.getValueObjectGUIDReference().getGUID() ==
                    p_expected.getValueObjectGUIDReference().getGUID());
        return;
    }
    // Both buffers start as zeros and are larger than the biggest packed size checked in these
    // tests, the 129 bytes of an ExtBox<double>.
    uint8_t expectedBytes[256] = {};
    uint8_t actualBytes[256] = {};
    // Kinds without packed bytes, such as strings and codes without storage, return 0 here. For
    // them the two buffers stay zero and the byte comparison holds trivially, so strings need the
    // text checks further down.
    uint64_t size = p_expected.copyValueData(expectedBytes);
    EXPECT_EQ(p_actual.copyValueData(actualBytes), size);
    // Compares the whole buffers and not just the first size bytes, so a copy that writes past the
    // size it reports is noticed as well.
    EXPECT_EQ(std::memcmp(expectedBytes, actualBytes, sizeof(actualBytes)), 0);
    if (p_expected.getType() == VEK_VARIABLE_STRING) {
        EXPECT_EQ(text(p_actual.getValueString()), text(p_expected.getValueString()));
    } else if (p_expected.getType() == VEK_VARIABLE_STRING_REFERENCE) {
        const String* expected = p_expected.getValueStringRef();
        const String* actual = p_actual.getValueStringRef();
        // Both pointers must be null or both must be set. This has to be an ASSERT, since the next
        // step dereferences expected after testing only actual.
        ASSERT_EQ(actual == nullptr, expected == nullptr);
        if (actual != nullptr) {
            // The texts are compared and not the addresses, because a value that was read back
            // holds a newly created String.
            EXPECT_EQ(text(*actual), text(*expected));
        }
    }
}

// --- construction and typed access ---------------------------------------------------------

TEST(VariableValue, DefaultAndTypedConstruction)
{
    VariableValue none;
    EXPECT_EQ(none.getType(), VEK_VARIABLE_NONE);
    EXPECT_TRUE(none.getName().isEmpty());
    // The shared flag starts at 1, and the tests of clear below expect it to return to 1. Tests
    // that want to see the flag being copied first set it to 0.
    EXPECT_EQ(none.isObjectShared(), 1);
    EXPECT_EQ(none.getTypeSize(), 0u);
    EXPECT_EQ(none.getReservedPointer(), nullptr);
    // A new value has a count of 0, so a single release() destroys one made with new. The tests
    // depend on this wherever they release a clone without calling addRef first.
    EXPECT_EQ(none.getReferenceCount(), 0u);

    VariableValue matrix(VEK_VARIABLE_MATRIX3x3_FLOAT);
    // Compared with the type's own default constructor instead of written-out numbers, so the
    // check follows whatever default the matrix type defines.
    EXPECT_TRUE(matrix.getValueMatrix3x3Float() == Matrix3x3<float>());
    VariableValue guid(VEK_VARIABLE_GUID);
    EXPECT_TRUE(guid.getValueGUID() == GUID_t{});
    VariableValue textValue(VEK_VARIABLE_STRING);
    EXPECT_TRUE(textValue.getValueString().isEmpty());
    VariableValue reference(VEK_VARIABLE_OBJECT_REFERENCE);
    // The pointer kinds must start as null, because the setter gives up the pointer it held before
    // and would otherwise release garbage.
    EXPECT_EQ(reference.getValueObjectRef(), nullptr);
    VariableValue number(VEK_VARIABLE_DOUBLE);
    EXPECT_EQ(number.getValueDouble(), 0.0);
    EXPECT_EQ(text(VariableValue::getClassNameStatic()), "VariableValue");
}

// The DeathTest suffix makes googletest run this suite ahead of the others. The statement runs in
// a child process, so the exit does not end the test program.
TEST(VariableValueDeathTest, TypedConstructorRefusesNone)
{
    EXPECT_EXIT(
        {
            dup2(2, 1);
            VariableValue value(VEK_VARIABLE_NONE);
        },
        testing::ExitedWithCode(1), "assert\\(p_type != VEK_VARIABLE_NONE\\)");
}

// The type code decides which accessors work, not the size or likeness of the C++ type. A refused
// getter returns a default, a refused setter changes nothing, and both print one warning line.
TEST(VariableValue, AccessorsTakeOnlyTheirOwnCode)
{
    VariableValue int32Value(VEK_VARIABLE_INT32);
    EXPECT_EQ(int32Value.getValueInt32(), 0);
    int32Value.setValueInt32(5);
    EXPECT_EQ(int32Value.getValueInt32(), 5);
    std::string log = captureStdout([&]() {
        // A 64-bit read of an INT32 value is refused and not widened: it gives 0 even though the
        // stored number is 5.
        EXPECT_EQ(int32Value.getValueInt64(), 0);
        int32Value.setValueFloat(2.0f);
        EXPECT_EQ(int32Value.getValueStringRef(), nullptr);
        // A refused pointer setter warns even when given null, so the type check does not depend
        // on the argument.
        int32Value.setValueObjectRef(nullptr);
    });
    // The whole output is compared, which fixes the order of the warnings, their number and the
    // type words, including the blank before the star in the pointer names.
    EXPECT_EQ(log,
              "WARN : Value is not a int64_t\nWARN : Value is not a float\nWARN : Value is not a String *\n"
              "WARN : Value is not a Object *\n");
    // Still 5, so neither the refused float setter nor the refused pointer setter touched the
    // storage.
    EXPECT_EQ(int32Value.getValueInt32(), 5);

    // ENUM is read and written as int32_t, UINT8 also as bool_t.
    VariableValue enumValue(VEK_VARIABLE_ENUM);
    enumValue.setValueInt32(-3);
    EXPECT_EQ(enumValue.getValueInt32(), -3);
    // uint32_t has the same width as the stored int32_t, yet the read is refused: ENUM accepts the
    // signed accessor and not the unsigned one.
    log = captureStdout([&]() { EXPECT_EQ(enumValue.getValueUInt32(), 0u); });
    EXPECT_EQ(log, "WARN : Value is not a uint32_t\n");

    VariableValue byteValue(VEK_VARIABLE_UINT8);
    byteValue.setValueUInt8(200);
    // The bool accessor hands back the stored byte as it is. 200 stays 200 and is not reduced to
    // 1.
    EXPECT_EQ(byteValue.getValueBool(), 200);
    log = captureStdout([&]() { byteValue.setValueBool(1); });
    // An empty log shows that the bool setter was accepted for a UINT8 value and did not merely
    // leave the number alone.
    EXPECT_EQ(log, "");
    EXPECT_EQ(byteValue.getValueUInt8(), 1);
    VariableValue boolValue(VEK_VARIABLE_BOOL);
    boolValue.setValueBool(7);
    // The setter does not normalise either: 7 comes back as 7. Reading a BOOL from a stored record
    // behaves differently, as the test of stored numbers shows.
    EXPECT_EQ(boolValue.getValueBool(), 7);

    // Codes without storage refuse everything.
    VariableValue beyond(static_cast<VariableTypeEnum>(200));
    EXPECT_EQ(beyond.getType(), static_cast<VariableTypeEnum>(200));
    log = captureStdout([&]() {
        EXPECT_EQ(beyond.getValueInt32(), 0);
        EXPECT_TRUE(beyond.getValueString().isEmpty());
        beyond.setValueVector2Float(Vector2<float>(1, 2));
    });
    EXPECT_EQ(log,
              "WARN : Value is not a int32_t\nWARN : Value is not a String\nWARN : Value is not a Vector2<float>\n");
    EXPECT_EQ(beyond.getTypeSize(), 0u);
    uint8_t buffer[8] = {};
    EXPECT_EQ(beyond.copyValueData(buffer), 0u);
    // Without storage there is nothing to point at, so the caller gets null and must check for it
    // before using the result.
    EXPECT_EQ(beyond.createVariableReference(), nullptr);
}

// The warning goes to the log of module "common" under the accessor's signature.
TEST(VariableValue, RefusalIsLoggedUnderTheAccessor)
{
    // Has to exist before the refused call, because the warning is looked up in its log text and
    // not in captured stdout.
    vek_test::LoggingApplicationData data;
    VariableValue value(VEK_VARIABLE_FLOAT);
    // The returned fallback is ignored on purpose; the call is made for the warning it causes.
    value.getValueVector3Double();
    std::string log = data.logText();
    // Searched for as separate pieces, since the log line may hold other text around them. On
    // failure the whole log is printed.
    EXPECT_NE(log.find("WARN  common"), std::string::npos) << log;
    EXPECT_NE(log.find("getValueVector3Double"), std::string::npos) << log;
    EXPECT_NE(log.find(" - Value is not a Vector3<double>"), std::string::npos) << log;
}

// A mutable getter has to return a reference even when it refuses, so it returns a writable
// fallback. This test shows that the fallback is shared between values and kept apart from the one
// used by the const getter.
TEST(VariableValue, RefusedGettersReturnTheirOwnFallbacks)
{
    VariableValue textValue(VEK_VARIABLE_STRING);
    textValue.setValueString(String("kept"));
    captureStdout([&]() {
        Vector3<float>& fallback = textValue.getMutableValueVector3Float();
        EXPECT_TRUE(fallback == Vector3<float>());
        fallback = Vector3<float>(1, 2, 3);
        // The second refused call sees the numbers written through the first reference, so the
        // fallback is not reset between calls.
        EXPECT_TRUE(textValue.getMutableValueVector3Float() == Vector3<float>(1, 2, 3));
        VariableValue other(VEK_VARIABLE_INT8);
        // A different value with a different type code gets the same changed fallback, so it lives
        // outside both values. The change can therefore reach later refused calls in the same
        // process; code that expects a fresh default from this getter must take that into account.
        EXPECT_TRUE(other.getMutableValueVector3Float() == Vector3<float>(1, 2, 3));
        // The const getter still returns the default, so writing through the mutable fallback does
        // not spoil read-only callers.
        EXPECT_TRUE(other.getValueVector3Float() == Vector3<float>());
    });
    // The write went to the fallback and not into the storage of the value that refused, whose
    // text is intact.
    EXPECT_EQ(text(textValue.getValueString()), "kept");
}

// Sets a sample, checks it reads back, is refused by another kind's
// accessors, copies into the packed bytes and clones deeply.
template <typename T>
void checkOwnedKind(VariableTypeEnum p_type, const T& p_sample, void (VariableValue::*p_set)(const T&),
                    const T& (VariableValue::*p_get)() const, T& (VariableValue::*p_getMutable)())
{
    // Adds the kind's name to any failure below. Without it, a failure in this shared body would
    // not tell which of the many calls caused it.
    SCOPED_TRACE(vek_getVariableTypeDisplayName(p_type));
    VariableValue value(p_type);
    (value.*p_set)(p_sample);
    EXPECT_TRUE((value.*p_get)() == p_sample);
    // The const and the mutable getter must reach the same storage. If one of them returned a
    // fallback or a copy, the addresses would differ.
    EXPECT_EQ(&(value.*p_getMutable)(), &(value.*p_get)());
    uint8_t bytes[256];
    // The 0xCC filling makes untouched bytes recognisable, which the String branch uses to show
    // that nothing was written.
    std::memset(bytes, 0xCC, sizeof(bytes));
    // A String manages its characters elsewhere, so its object bytes are not a packed value:
    // copyValueData must report 0 and leave the buffer alone. if constexpr also keeps the raw
    // memcmp from being applied to a String.
    if constexpr (std::is_same_v<T, String>) {
        EXPECT_EQ(value.copyValueData(bytes), 0u);
        EXPECT_EQ(bytes[0], 0xCC);
    } else {
        EXPECT_EQ(value.copyValueData(bytes), value.getTypeSize());
        // The size table and the C++ type have to agree. A new member or padding in T breaks this
        // check until the table is changed too.
        EXPECT_EQ(value.getTypeSize(), sizeof(T));
        EXPECT_EQ(std::memcmp(bytes, &p_sample, sizeof(T)), 0);
    }
    VariableValue* copy = value.clone();
    // Different addresses show that the clone has storage of its own; the next check shows that
    // the content came along.
    EXPECT_NE(&(copy->*p_get)(), &(value.*p_get)());
    EXPECT_TRUE((copy->*p_get)() == p_sample);
    // The clone has a count of 0, so this one release destroys it.
    copy->release();

    // Picks a number kind that differs from the one being tested, so that the setter is bound to
    // be refused.
    VariableValue other(p_type == VEK_VARIABLE_DOUBLE ? VEK_VARIABLE_FLOAT : VEK_VARIABLE_DOUBLE);
    std::string log = captureStdout([&]() { (other.*p_set)(p_sample); });
    // The word in the warning must equal the display name of the kind. Only the setter is checked
    // here, which matters for Rect<int32_t>, whose getters print an extra blank.
    EXPECT_EQ(log, std::string("WARN : Value is not a ") + vek_getVariableTypeDisplayName(p_type) + "\n");
}

TEST(VariableValue, EveryOwnedKindHoldsItsValue)
{
    checkOwnedKind(VEK_VARIABLE_STRING, String("text"), &VariableValue::setValueString, &VariableValue::getValueString,
                   &VariableValue::getMutableValueString);
    checkOwnedKind(VEK_VARIABLE_VECTOR2_INT32, Vector2<int32_t>(-1, 2), &VariableValue::setValueVector2Int32,
                   &VariableValue::getValueVector2Int32, &VariableValue::getMutableValueVector2Int32);
    // INT64_MAX would not survive storage in 32 bits or a detour through double, so a narrowing
    // setter would be caught.
    checkOwnedKind(VEK_VARIABLE_VECTOR2_INT64, Vector2<int64_t>(-1, INT64_MAX), &VariableValue::setValueVector2Int64,
                   &VariableValue::getValueVector2Int64, &VariableValue::getMutableValueVector2Int64);
    checkOwnedKind(VEK_VARIABLE_VECTOR2_FLOAT, Vector2<float>(0.5f, 2), &VariableValue::setValueVector2Float,
                   &VariableValue::getValueVector2Float, &VariableValue::getMutableValueVector2Float);
    checkOwnedKind(VEK_VARIABLE_VECTOR3_FLOAT, Vector3<float>(1, 2, 3), &VariableValue::setValueVector3Float,
                   &VariableValue::getValueVector3Float, &VariableValue::getMutableValueVector3Float);
    checkOwnedKind(VEK_VARIABLE_VECTOR4_FLOAT, Vector4<float>(1, 2, 3, 4), &VariableValue::setValueVector4Float,
                   &VariableValue::getValueVector4Float, &VariableValue::getMutableValueVector4Float);
    checkOwnedKind(VEK_VARIABLE_VECTOR2_DOUBLE, Vector2<double>(0.1, 2), &VariableValue::setValueVector2Double,
                   &VariableValue::getValueVector2Double, &VariableValue::getMutableValueVector2Double);
    checkOwnedKind(VEK_VARIABLE_VECTOR3_DOUBLE, Vector3<double>(0.1, 2, 3), &VariableValue::setValueVector3Double,
                   &VariableValue::getValueVector3Double, &VariableValue::getMutableValueVector3Double);
    checkOwnedKind(VEK_VARIABLE_VECTOR4_DOUBLE, Vector4<double>(0.1, 2, 3, 4), &VariableValue::setValueVector4Double,
                   &VariableValue::getValueVector4Double, &VariableValue::getMutableValueVector4Double);
    Matrix3x3<float> matrix3f;
    // One element away from the start is changed, so the sample differs from a default matrix and
    // a copy that stops early or misplaces elements is noticed. The other matrix samples do the
    // same at other positions.
    matrix3f.v[4] = 9;
    checkOwnedKind(VEK_VARIABLE_MATRIX3x3_FLOAT, matrix3f, &VariableValue::setValueMatrix3x3Float,
                   &VariableValue::getValueMatrix3x3Float, &VariableValue::getMutableValueMatrix3x3Float);
    Matrix3x3<double> matrix3d;
    matrix3d.v[8] = -2;
    checkOwnedKind(VEK_VARIABLE_MATRIX3x3_DOUBLE, matrix3d, &VariableValue::setValueMatrix3x3Double,
                   &VariableValue::getValueMatrix3x3Double, &VariableValue::getMutableValueMatrix3x3Double);
    Matrix4x4<float> matrix4f;
    matrix4f.v[12] = 7;
    checkOwnedKind(VEK_VARIABLE_MATRIX4x4_FLOAT, matrix4f, &VariableValue::setValueMatrix4x4Float,
                   &VariableValue::getValueMatrix4x4Float, &VariableValue::getMutableValueMatrix4x4Float);
    Matrix4x4<double> matrix4d;
    matrix4d.v[15] = 0.25;
    checkOwnedKind(VEK_VARIABLE_MATRIX4x4_DOUBLE, matrix4d, &VariableValue::setValueMatrix4x4Double,
                   &VariableValue::getValueMatrix4x4Double, &VariableValue::getMutableValueMatrix4x4Double);
    checkOwnedKind(VEK_VARIABLE_COLOR_RGB_FLOAT, ColorRGB<float>(0.1f, 0.2f, 0.3f),
                   &VariableValue::setValueColorRGBFloat, &VariableValue::getValueColorRGBFloat,
                   &VariableValue::getMutableValueColorRGBFloat);
    checkOwnedKind(VEK_VARIABLE_COLOR_RGB_DOUBLE, ColorRGB<double>(0.1, 0.2, 0.3),
                   &VariableValue::setValueColorRGBDouble, &VariableValue::getValueColorRGBDouble,
                   &VariableValue::getMutableValueColorRGBDouble);
    checkOwnedKind(VEK_VARIABLE_COLOR_RGBA_FLOAT, ColorRGBA<float>(0.1f, 0.2f, 0.3f, 0.4f),
                   &VariableValue::setValueColorRGBAFloat, &VariableValue::getValueColorRGBAFloat,
                   &VariableValue::getMutableValueColorRGBAFloat);
    GuiColor role(10);
    // The colour is set separately from the number passed to the constructor, so that the sample
    // carries both parts and a setter that stores just one of them fails the comparison.
    role.color = ColorRGBA<float>(0.1f, 0.2f, 0.3f, 0.4f);
    checkOwnedKind(VEK_VARIABLE_GUI_COLOR, role, &VariableValue::setValueGuiColor, &VariableValue::getValueGuiColor,
                   &VariableValue::getMutableValueGuiColor);
    checkOwnedKind(VEK_VARIABLE_COLOR_RGBA_DOUBLE, ColorRGBA<double>(0.1, 0.2, 0.3, 0.4),
                   &VariableValue::setValueColorRGBADouble, &VariableValue::getValueColorRGBADouble,
                   &VariableValue::getMutableValueColorRGBADouble);
    checkOwnedKind(VEK_VARIABLE_GUID, sampleGUID(), &VariableValue::setValueGUID, &VariableValue::getValueGUID,
                   &VariableValue::getMutableValueGUID);
}

// Pastes the suffix onto three accessor names: RectFloat becomes setValueRectFloat,
// getValueRectFloat and getMutableValueRectFloat. The sample is taken as variadic arguments, so
// commas in it cannot split it into further macro parameters. The macro is removed again after the
// anchored kinds.
#define VEK_TEST_GEOMETRY_KIND(p_suffix, p_code, ...)                                                        \
    checkOwnedKind(p_code, __VA_ARGS__, &VariableValue::setValue##p_suffix, &VariableValue::getValue##p_suffix, \
                   &VariableValue::getMutableValue##p_suffix)

TEST(VariableValue, EverySizeRectangleAndBoxKindHoldsItsValue)
{
    // The samples mix negative, fractional and extreme numbers, so that a wrong element type
    // behind an accessor, such as an integer for a float, changes the value.
    VEK_TEST_GEOMETRY_KIND(RectSizeInt32, VEK_VARIABLE_RECT_SIZE_INT32, RectSize<int32_t>(INT32_MIN, 2));
    VEK_TEST_GEOMETRY_KIND(RectSizeInt64, VEK_VARIABLE_RECT_SIZE_INT64, RectSize<int64_t>(-1, INT64_MAX));
    VEK_TEST_GEOMETRY_KIND(RectSizeFloat, VEK_VARIABLE_RECT_SIZE_FLOAT, RectSize<float>(0.5f, -2));
    VEK_TEST_GEOMETRY_KIND(RectSizeDouble, VEK_VARIABLE_RECT_SIZE_DOUBLE, RectSize<double>(0.1, 2));
    VEK_TEST_GEOMETRY_KIND(RectInt32, VEK_VARIABLE_RECT_INT32, Rect<int32_t>(-1, 2, 3, INT32_MAX));
    VEK_TEST_GEOMETRY_KIND(RectInt64, VEK_VARIABLE_RECT_INT64, Rect<int64_t>(INT64_MIN, 2, 3, 4));
    VEK_TEST_GEOMETRY_KIND(RectFloat, VEK_VARIABLE_RECT_FLOAT, Rect<float>(0.5f, 1, 2, 3));
    VEK_TEST_GEOMETRY_KIND(RectDouble, VEK_VARIABLE_RECT_DOUBLE, Rect<double>(0.1, 0.2, 0.3, 0.4));
    VEK_TEST_GEOMETRY_KIND(BoxSizeFloat, VEK_VARIABLE_BOX_SIZE_FLOAT, BoxSize<float>(1, 2, 0.25f));
    VEK_TEST_GEOMETRY_KIND(BoxSizeDouble, VEK_VARIABLE_BOX_SIZE_DOUBLE, BoxSize<double>(0.1, 2, 3));
    VEK_TEST_GEOMETRY_KIND(BoxFloat, VEK_VARIABLE_BOX_FLOAT, Box<float>(1, 2, 3, 4, 5, 0.5f));
    VEK_TEST_GEOMETRY_KIND(BoxDouble, VEK_VARIABLE_BOX_DOUBLE, Box<double>(0.1, 2, 3, 4, 5, -6));

    // Sizes as the size table gives them, and a reset to zero on clear.
    VariableValue box(VEK_VARIABLE_BOX_DOUBLE);
    // Six doubles of 8 bytes each make 48.
    EXPECT_EQ(box.getTypeSize(), 48u);
    box.setValueBoxDouble(Box<double>(1, 2, 3, 4, 5, 6));
    box.clear();
    EXPECT_TRUE(box.getValueBoxDouble() == Box<double>());
    // Two int64_t of 8 bytes each make 16.
    EXPECT_EQ(VariableValue(VEK_VARIABLE_RECT_SIZE_INT64).getTypeSize(), 16u);
}

// These kinds combine coordinates with anchors of one byte each. Their packed sizes are odd
// numbers in many cases, so the comparison with sizeof in the shared check also requires that the
// structures contain no padding.
TEST(VariableValue, EveryAnchoredKindHoldsItsValue)
{
    VEK_TEST_GEOMETRY_KIND(ExtPositionXFloat, VEK_VARIABLE_EXT_POSITION_X_FLOAT, ExtPositionX<float>(-0.5f, 13));
    VEK_TEST_GEOMETRY_KIND(ExtPositionXDouble, VEK_VARIABLE_EXT_POSITION_X_DOUBLE, ExtPositionX<double>(0.1, 143));
    VEK_TEST_GEOMETRY_KIND(ExtPositionYFloat, VEK_VARIABLE_EXT_POSITION_Y_FLOAT, ExtPositionY<float>(2, 1));
    VEK_TEST_GEOMETRY_KIND(ExtPositionYDouble, VEK_VARIABLE_EXT_POSITION_Y_DOUBLE, ExtPositionY<double>(-0.2, 128));
    VEK_TEST_GEOMETRY_KIND(ExtPositionZFloat, VEK_VARIABLE_EXT_POSITION_Z_FLOAT, ExtPositionZ<float>(0.1f, 4));
    VEK_TEST_GEOMETRY_KIND(ExtPositionZDouble, VEK_VARIABLE_EXT_POSITION_Z_DOUBLE, ExtPositionZ<double>(0.3, 2));
    VEK_TEST_GEOMETRY_KIND(ExtDimensionWidthFloat, VEK_VARIABLE_EXT_DIMENSION_WIDTH_FLOAT,
                           ExtDimensionWidth<float>(0.25f, 22));
    VEK_TEST_GEOMETRY_KIND(ExtDimensionWidthDouble, VEK_VARIABLE_EXT_DIMENSION_WIDTH_DOUBLE,
                           ExtDimensionWidth<double>(-0.1, 3));
    VEK_TEST_GEOMETRY_KIND(ExtDimensionHeightFloat, VEK_VARIABLE_EXT_DIMENSION_HEIGHT_FLOAT,
                           ExtDimensionHeight<float>(-2, 129));
    VEK_TEST_GEOMETRY_KIND(ExtDimensionHeightDouble, VEK_VARIABLE_EXT_DIMENSION_HEIGHT_DOUBLE,
                           ExtDimensionHeight<double>(0.2, 1));
    VEK_TEST_GEOMETRY_KIND(ExtDimensionDepthFloat, VEK_VARIABLE_EXT_DIMENSION_DEPTH_FLOAT,
                           ExtDimensionDepth<float>(0.1f, 2));
    VEK_TEST_GEOMETRY_KIND(ExtDimensionDepthDouble, VEK_VARIABLE_EXT_DIMENSION_DEPTH_DOUBLE,
                           ExtDimensionDepth<double>(0.4, 5));
    VEK_TEST_GEOMETRY_KIND(ExtVector2Int32, VEK_VARIABLE_EXT_VECTOR2_INT32,
                           ExtVector2<int32_t>(Vector2<int32_t>(INT32_MIN, 2), 1, 2));
    VEK_TEST_GEOMETRY_KIND(ExtVector2Int64, VEK_VARIABLE_EXT_VECTOR2_INT64,
                           ExtVector2<int64_t>(Vector2<int64_t>(-1, INT64_MAX), 3, 4));
    VEK_TEST_GEOMETRY_KIND(ExtVector2Float, VEK_VARIABLE_EXT_VECTOR2_FLOAT,
                           ExtVector2<float>(Vector2<float>(0.5f, -2), 5, 6));
    VEK_TEST_GEOMETRY_KIND(ExtVector3Float, VEK_VARIABLE_EXT_VECTOR3_FLOAT,
                           ExtVector3<float>(Vector3<float>(1, 2, 0.25f), 7, 8, 9));
    VEK_TEST_GEOMETRY_KIND(ExtVector2Double, VEK_VARIABLE_EXT_VECTOR2_DOUBLE,
                           ExtVector2<double>(Vector2<double>(0.1, 2), 13, 143));
    VEK_TEST_GEOMETRY_KIND(ExtVector3Double, VEK_VARIABLE_EXT_VECTOR3_DOUBLE,
                           ExtVector3<double>(Vector3<double>(0.1, 2, -3), 128, 0, 15));
    // The arguments are the rectangle, its four anchors, four limits and then the origin with its
    // own two anchors. Different numbers in neighbouring places make swapped members visible.
    VEK_TEST_GEOMETRY_KIND(ExtRectInt32, VEK_VARIABLE_EXT_RECT_INT32,
                           ExtRect<int32_t>(Rect<int32_t>(-1, 2, 3, INT32_MAX), 1, 2, 3, 4, INT32_MIN, 5, 6, 7,
                                            ExtVector2<int32_t>(Vector2<int32_t>(-7, 8), 2, 1)));
    VEK_TEST_GEOMETRY_KIND(ExtRectInt64, VEK_VARIABLE_EXT_RECT_INT64,
                           ExtRect<int64_t>(Rect<int64_t>(INT64_MIN, 2, 3, 4), 13, 14, 21, 22, 1, 2, 3, INT64_MAX,
                                            ExtVector2<int64_t>(Vector2<int64_t>(9, -9), 4, 3)));
    VEK_TEST_GEOMETRY_KIND(ExtRectFloat, VEK_VARIABLE_EXT_RECT_FLOAT,
                           ExtRect<float>(Rect<float>(0.5f, 1, 2, 3), 128, 143, 130, 135, 0.25f, 100, -1, 0.1f,
                                          ExtVector2<float>(Vector2<float>(0.5f, 0.5f), 2, 2)));
    VEK_TEST_GEOMETRY_KIND(ExtRectDouble, VEK_VARIABLE_EXT_RECT_DOUBLE,
                           ExtRect<double>(Rect<double>(0.1, 0.2, 0.3, 0.4), 2, 3, 4, 5, 0.1, 0.2, 0.3, 0.4,
                                           ExtVector2<double>(Vector2<double>(-0.1, 0.2), 1, 13)));
    // The box follows the same plan in three dimensions: six coordinates, six anchors, six limits
    // and an origin with three anchors.
    VEK_TEST_GEOMETRY_KIND(ExtBoxFloat, VEK_VARIABLE_EXT_BOX_FLOAT,
                           ExtBox<float>(Box<float>(1, 2, 3, 4, 5, 0.5f), 1, 2, 3, 4, 5, 6, 0.5f, 1, -2, 3, 0.1f, 7,
                                         ExtVector3<float>(Vector3<float>(1, 2, 3), 4, 5, 6)));
    VEK_TEST_GEOMETRY_KIND(ExtBoxDouble, VEK_VARIABLE_EXT_BOX_DOUBLE,
                           ExtBox<double>(Box<double>(0.1, 2, 3, 4, 5, -6), 13, 13, 13, 22, 22, 22, 0.1, 0.2, 0.3,
                                          0.4, 0.5, 0.6, ExtVector3<double>(Vector3<double>(-1, -2, -3), 128, 129, 130)));

    // The packed sizes, and clear back to the defaults (limits 0 to 65536).
    const struct {
        VariableTypeEnum type;
        // Written out by hand and not taken from sizeof, so a change of layout cannot alter both
        // sides of the comparison unnoticed. For ExtRect<double>: 32 bytes of rectangle, 4
        // anchors, 32 bytes of limits and 18 bytes of origin make 86. For ExtBox<double>: 48 + 6 +
        // 48 + 27 = 129.
        uint64_t size;
    } sizes[] = {{VEK_VARIABLE_EXT_POSITION_X_FLOAT, 5},   {VEK_VARIABLE_EXT_DIMENSION_DEPTH_DOUBLE, 9},
                 {VEK_VARIABLE_EXT_VECTOR2_INT32, 10},     {VEK_VARIABLE_EXT_VECTOR3_FLOAT, 15},
                 {VEK_VARIABLE_EXT_VECTOR3_DOUBLE, 27},    {VEK_VARIABLE_EXT_RECT_INT32, 46},
                 {VEK_VARIABLE_EXT_RECT_DOUBLE, 86},       {VEK_VARIABLE_EXT_BOX_DOUBLE, 129}};
    for (const auto& row : sizes) {
        // Prints the type code on failure, since the loop would otherwise not show which row was
        // wrong.
        EXPECT_EQ(VariableValue(row.type).getTypeSize(), row.size) << row.type;
    }
    VariableValue rect(VEK_VARIABLE_EXT_RECT_FLOAT);
    // The upper limit starts at 65536 and not at zero, so filling the storage with zeros would not
    // give a valid default for this kind.
    EXPECT_EQ(rect.getValueExtRectFloat().maxHeight, 65536.0f);
    rect.setValueExtRectFloat(ExtRect<float>(Rect<float>(1, 2, 3, 4), 1, 2, 3, 4, 5, 6, 7, 8,
                                             ExtVector2<float>(Vector2<float>(9, 10), 1, 1)));
    rect.clear();
    // clear has to restore the constructor's defaults, including the non-zero limits, after each
    // member was changed.
    EXPECT_TRUE(rect.getValueExtRectFloat() == ExtRect<float>());
    VariableValue box(VEK_VARIABLE_EXT_BOX_DOUBLE);
    // Changes a member of the nested origin, so the check below fails if clear resets the outer
    // box but not the structure inside it.
    box.getMutableValueExtBoxDouble().origin.zAnchor = 3;
    box.clear();
    EXPECT_TRUE(box.getValueExtBoxDouble() == ExtBox<double>());
}

#undef VEK_TEST_GEOMETRY_KIND

// The Rect<int32_t> getters' word ends in a blank, the setter's does not.
TEST(VariableValue, RectGetterRefusalsKeepTheirTrailingBlank)
{
    VariableValue value(VEK_VARIABLE_FLOAT);
    std::string log = captureStdout([&]() {
        // Both getters refuse, and both fallbacks still equal the default rectangle.
        EXPECT_TRUE(value.getValueRectInt32() == Rect<int32_t>());
        EXPECT_TRUE(value.getMutableValueRectInt32() == Rect<int32_t>());
        value.setValueRectInt32(Rect<int32_t>(1, 2, 3, 4));
        // The accessors of other kinds are called for contrast: their warnings carry no trailing
        // blank.
        value.getValueRectInt64();
        value.getMutableValueBoxSizeFloat();
        value.setValueBoxDouble(Box<double>());
    });
    // The blanks before the first two line ends are part of the expected output. Trimming them, or
    // adding one to the setter's line, makes the test fail.
    EXPECT_EQ(log,
              "WARN : Value is not a Rect<int32_t> \nWARN : Value is not a Rect<int32_t> \n"
              "WARN : Value is not a Rect<int32_t>\nWARN : Value is not a Rect<int64_t>\n"
              "WARN : Value is not a BoxSize<float>\nWARN : Value is not a Box<double>\n");
    EXPECT_EQ(value.getValueFloat(), 0.0f);
}

// Refused anchored accessors name their display type; the fallbacks hold the
// defaults.
TEST(VariableValue, AnchoredRefusalsNameTheirType)
{
    // A plain Rect<float> value refuses the anchored accessors too, although an ExtRect<float>
    // contains such a rectangle.
    VariableValue value(VEK_VARIABLE_RECT_FLOAT);
    std::string log = captureStdout([&]() {
        EXPECT_TRUE(value.getValueExtPositionXFloat() == ExtPositionX<float>());
        EXPECT_TRUE(value.getMutableValueExtDimensionHeightDouble() == ExtDimensionHeight<double>());
        value.setValueExtVector2Int64(ExtVector2<int64_t>());
        // The fallback was built by the default constructor, so its limit is 65536 and not 0, even
        // though the call was refused.
        EXPECT_EQ(value.getValueExtRectFloat().maxWidth, 65536.0f);
        EXPECT_TRUE(value.getValueExtBoxDouble() == ExtBox<double>());
        value.setValueExtRectInt32(ExtRect<int32_t>());
    });
    EXPECT_EQ(log,
              "WARN : Value is not a ExtPositionX<float>\nWARN : Value is not a ExtDimensionHeight<double>\n"
              "WARN : Value is not a ExtVector2<int64_t>\nWARN : Value is not a ExtRect<float>\n"
              "WARN : Value is not a ExtBox<double>\nWARN : Value is not a ExtRect<int32_t>\n");
    // The value's own rectangle is unchanged after the refused setters.
    EXPECT_TRUE(value.getValueRectFloat() == Rect<float>());
}

// Follows one counted object through the whole test. The setter stores the GUID alone, while the
// mutable accessor can still attach an object, and clear must then give that object back.
TEST(VariableValue, GUIDReferencesKeepTheGUIDWithoutTheObject)
{
    CountedObject* object = new CountedObject();
    ObjectGUIDReference source(object, sampleGUID());
    // The reference called source has taken one count, so any further increase would come from the
    // value.
    EXPECT_EQ(object->m_count, 1);

    VariableValue value(VEK_VARIABLE_GUID_OBJECT_REFERENCE);
    EXPECT_TRUE(value.getValueObjectGUIDReference().getGUID() == GUID_t{});
    EXPECT_EQ(value.getValueObjectGUIDReference().getObject(), nullptr);
    value.setValueObjectGUIDReference(source);
    EXPECT_TRUE(value.getValueObjectGUIDReference().getGUID() == sampleGUID());
    // The setter was given a reference that holds an object, but the stored one has none and the
    // count stays at 1.
    EXPECT_EQ(value.getValueObjectGUIDReference().getObject(), nullptr);
    EXPECT_EQ(object->m_count, 1);

    // The packed size counts the record, but the copy is an assignment.
    EXPECT_EQ(value.getTypeSize(), 33u);
    ObjectGUIDReference destination;
    // The destination must be a constructed ObjectGUIDReference, because it is assigned to. The
    // return value is 0 even though getTypeSize says 33, so callers cannot use the returned size
    // to tell whether something was copied.
    EXPECT_EQ(value.copyValueData(&destination), 0u);
    EXPECT_TRUE(destination.getGUID() == sampleGUID());

    VariableReference* reference = value.createVariableReference();
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->getType(), VEK_VARIABLE_GUID_OBJECT_REFERENCE);
    // The ordinary reference points at the whole record inside the value and has the record's
    // type.
    EXPECT_EQ(reference->getValuePointer(), &value.getValueObjectGUIDReference());
    // Reference objects are deleted directly by whoever created them. They point into the value's
    // storage, so they are used only while the value is alive.
    delete reference;
    reference = value.createTargetVariableReference();
    ASSERT_NE(reference, nullptr);
    // The target reference aims at the GUID within the record, which is why its type is GUID and
    // not that of the record.
    EXPECT_EQ(reference->getType(), VEK_VARIABLE_GUID);
    EXPECT_EQ(reference->changeValueGUID(GUID_t{{7}}), 1);
    // The change made through the target reference is visible in the value itself, so no copy lay
    // in between.
    EXPECT_EQ(value.getValueObjectGUIDReference().getGUID().m_bytes[0], 7);
    delete reference;

    VariableValue* copy = value.clone();
    // The clone carries the GUID as it was changed through the reference, not the one set earlier.
    EXPECT_TRUE(copy->getValueObjectGUIDReference().getGUID() == GUID_t{{7}});
    copy->release();

    // Clearing releases an object the reference came to hold.
    value.getMutableValueObjectGUIDReference().setObject(object, sampleGUID());
    EXPECT_EQ(object->m_count, 2);
    value.clear();
    // clear gives up the value's reference and leaves the one held by source.
    EXPECT_EQ(object->m_count, 1);
    EXPECT_TRUE(value.getValueObjectGUIDReference().getGUID() == GUID_t{});
    source.clear();
    EXPECT_EQ(object->m_count, 0);
    // The count is 0 at this point, so this release takes it to -1 and deletes the object.
    object->release();
}

TEST(VariableValue, NumbersCopyTheirBytes)
{
    VariableValue value(VEK_VARIABLE_INT16);
    value.setValueInt16(-2);
    uint8_t bytes[8];
    std::memset(bytes, 0xCC, sizeof(bytes));
    EXPECT_EQ(value.copyValueData(bytes), 2u);
    // -2 as a 16-bit number is 0xFFFE, stored low byte first as FE FF. The two byte checks assume
    // a little-endian machine.
    EXPECT_EQ(bytes[0], 0xFE);
    EXPECT_EQ(bytes[1], 0xFF);
    // The third byte keeps its filling, so exactly two bytes were written.
    EXPECT_EQ(bytes[2], 0xCC);

    VariableValue enumValue(VEK_VARIABLE_ENUM);
    enumValue.setValueInt32(0x01020304);
    uint32_t word = 0;
    EXPECT_EQ(enumValue.copyValueData(&word), 4u);
    // Copied into a word and compared as a number, so this check does not depend on byte order,
    // unlike the one above.
    EXPECT_EQ(word, 0x01020304u);

    VariableValue unsignedVector(VEK_VARIABLE_VECTOR2_UINT32);
    // This kind has a code but no storage, so both the size and the copy report 0 and the buffer
    // is not used.
    EXPECT_EQ(unsignedVector.getTypeSize(), 0u);
    EXPECT_EQ(unsignedVector.copyValueData(bytes), 0u);
    VariableValue guidReference(VEK_VARIABLE_GUID_OBJECT_REFERENCE);
    EXPECT_EQ(guidReference.getTypeSize(), 33u);
}

TEST(VariableValue, ReferencesToItsOwnStorage)
{
    VariableValue int32Value(VEK_VARIABLE_INT32);
    VariableReference* reference = int32Value.createVariableReference();
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->getType(), VEK_VARIABLE_INT32);
    // The reference converts to the type it points at: 12.9 written to an int32_t drops the
    // fraction and is stored as 12, and the call still returns 1.
    EXPECT_EQ(reference->changeValueDouble(12.9), 1);
    EXPECT_EQ(int32Value.getValueInt32(), 12);
    delete reference;

    VariableValue vectorValue(VEK_VARIABLE_VECTOR3_FLOAT);
    reference = vectorValue.createVariableReference();
    ASSERT_NE(reference, nullptr);
    // The address is that of the storage itself, so writing through the reference changes the
    // value without a setter call.
    EXPECT_EQ(reference->getValuePointer(), &vectorValue.getValueVector3Float());
    delete reference;

    VariableValue enumValue(VEK_VARIABLE_ENUM);
    // ENUM gets no ordinary reference but does get a target reference. Callers have to pick the
    // function by purpose and be ready for null from the other one.
    EXPECT_EQ(enumValue.createVariableReference(), nullptr);
    reference = enumValue.createTargetVariableReference();
    ASSERT_NE(reference, nullptr);
    // A uint8_t is accepted for an ENUM target and stored as the 32-bit number 9.
    EXPECT_EQ(reference->changeValueUInt8(9), 1);
    EXPECT_EQ(enumValue.getValueInt32(), 9);
    delete reference;

    VariableValue unsignedVector(VEK_VARIABLE_VECTOR2_UINT32);
    EXPECT_EQ(unsignedVector.createVariableReference(), nullptr);
    EXPECT_EQ(unsignedVector.createTargetVariableReference(), nullptr);

    // A counted pointer is reached through its slot.
    String* held = new String("held");
    VariableValue stringReference(VEK_VARIABLE_STRING_REFERENCE);
    // The ordinary function returns null for a string pointer. The target function refers to the
    // slot that holds the pointer, so the pointer itself can be replaced.
    EXPECT_EQ(stringReference.createVariableReference(), nullptr);
    reference = stringReference.createTargetVariableReference();
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->changeValueStringReference(held), 1);
    EXPECT_EQ(stringReference.getValueStringRef(), held);
    // Storing through the slot took a reference, just as the setter would. The new String began at
    // 0.
    EXPECT_EQ(held->getReferenceCount(), 1u);
    delete reference;
    // Uses up the creator's release and takes the count from 1 to 0. The String stays alive until
    // stringReference is destroyed and gives up its own reference.
    held->release();
}

TEST(VariableValue, CountedPointersTakeBeforeTheyGiveUp)
{
    CountedObject* first = new CountedObject();
    CountedObject* second = new CountedObject();
    // An extra reference on both objects keeps them alive through everything the value does, so
    // m_count can be read at each step.
    first->addRef();
    second->addRef();
    {
        VariableValue value(VEK_VARIABLE_OBJECT_REFERENCE);
        value.setValueObjectRef(first);
        EXPECT_EQ(first->m_count, 2);
        value.setValueObjectRef(second);
        // Replacing the pointer gives first back, 2 to 1, and takes second, 1 to 2.
        EXPECT_EQ(first->m_count, 1);
        EXPECT_EQ(second->m_count, 2);
        value.setValueObjectRef(second);
        // Setting the object that is already held must leave the count at 2: no reference is
        // leaked and none is lost.
        EXPECT_EQ(second->m_count, 2);

        // A copy holds the same object with one more reference and the same flag.
        value.setObjectShared(0);
        VariableValue* copy = value.clone();
        EXPECT_EQ(copy->getValueObjectRef(), second);
        EXPECT_EQ(copy->isObjectShared(), 0);
        // The clone holds the same object and adds its own reference: one from the test, one from
        // value and one from copy. The object itself is not duplicated.
        EXPECT_EQ(second->m_count, 3);
        copy->release();
        EXPECT_EQ(second->m_count, 2);

        value.clear();
        EXPECT_EQ(value.getValueObjectRef(), nullptr);
        EXPECT_EQ(second->m_count, 1);
        EXPECT_EQ(value.isObjectShared(), 1);
        // Leaves the value holding first at the end of the scope, so that the destructor has
        // something to give up. The check after the scope expects the count to fall from 2 back to
        // 1.
        value.setValueObjectRef(first);
    }
    EXPECT_EQ(first->m_count, 1);
    // Both objects stand at 1 here. The first round of releases takes them to 0 and the second
    // round to -1, which deletes them.
    first->release();
    second->release();
    first->release();
    second->release();

    String* held = new String("held");
    VariableValue value(VEK_VARIABLE_STRING_REFERENCE);
    value.setValueStringRef(held);
    // The same String is set twice, and the count must still be 1 and not 2.
    value.setValueStringRef(held);
    EXPECT_EQ(held->getReferenceCount(), 1u);
    value.setValueStringRef(nullptr);
    EXPECT_EQ(value.getValueStringRef(), nullptr);
    // Setting null gave up the reference. A count of 0 does not destroy the String, so it can
    // still be read here, and the next release frees it.
    EXPECT_EQ(held->getReferenceCount(), 0u);
    held->release();
}

TEST(VariableValue, ClearAndCloneKeepTheCode)
{
    VariableValue value(VEK_VARIABLE_STRING);
    value.setName(String("greeting"));
    value.setValueString(String("hello"));
    value.setObjectShared(0);
    VariableValue* copy = value.clone();
    EXPECT_EQ(text(copy->getName()), "greeting");
    EXPECT_EQ(copy->isObjectShared(), 0);
    // Changes the text of the clone only. The original must still read "hello", which shows that
    // the two do not share a buffer.
    copy->getMutableValueString() = "changed";
    EXPECT_EQ(text(value.getValueString()), "hello");
    copy->release();

    value.clear();
    // clear empties the name and the value and sets the flag back to 1, but the type code stays,
    // so the same accessors keep working.
    EXPECT_EQ(value.getType(), VEK_VARIABLE_STRING);
    EXPECT_TRUE(value.getName().isEmpty());
    EXPECT_TRUE(value.getValueString().isEmpty());
    EXPECT_EQ(value.isObjectShared(), 1);

    VariableValue matrix(VEK_VARIABLE_MATRIX4x4_FLOAT);
    matrix.getMutableValueMatrix4x4Float().v[0] = 5;
    matrix.clear();
    EXPECT_TRUE(matrix.getValueMatrix4x4Float() == Matrix4x4<float>());

    VariableValue number(VEK_VARIABLE_UINT64);
    number.setValueUInt64(UINT64_MAX);
    number.clear();
    EXPECT_EQ(number.getValueUInt64(), 0u);

    VariableValue none;
    none.setName(String("nothing"));
    none.setObjectShared(0);
    // The typed constructor refuses NONE, so clone has to deal with this kind separately, and it
    // must still copy the name and the flag.
    VariableValue* noneCopy = none.clone();
    EXPECT_EQ(noneCopy->getType(), VEK_VARIABLE_NONE);
    EXPECT_EQ(text(noneCopy->getName()), "nothing");
    EXPECT_EQ(noneCopy->isObjectShared(), 0);
    noneCopy->release();
}

// A GUI colour value starts opaque black and clears to transparent black.
TEST(VariableValue, GuiColorValue)
{
    VariableValue value(VEK_VARIABLE_GUI_COLOR);
    // The starting colour has alpha 1, while clear further down leaves alpha 0. A cleared value is
    // therefore not equal to a new one for this kind.
    EXPECT_TRUE(value.getValueGuiColor() == GuiColor(0, 0, 0, 1));
    value.setName(String("tint"));
    value.setValueGuiColor(GuiColor(33));
    VariableValue* copy = value.clone();
    EXPECT_TRUE(copy->getValueGuiColor() == GuiColor(33));
    copy->release();
    value.clear();
    EXPECT_TRUE(value.getValueGuiColor() == GuiColor(0, 0, 0, 0));
    EXPECT_TRUE(value.getName().isEmpty());

    // The packed bytes: the colour, then the type.
    value.setValueGuiColor(GuiColor(0.5f, 0.25f, 1, 0.75f));
    // Set after the colour, so that the packed bytes contain a type that can be told apart from
    // zero.
    value.getMutableValueGuiColor().type = 7;
    uint8_t bytes[32];
    std::memset(bytes, 0xCC, sizeof(bytes));
    // Four floats make 16 bytes and the 32-bit type adds 4, 20 in all.
    EXPECT_EQ(value.copyValueData(bytes), 20u);
    float components[4];
    int32_t type = 0;
    // The parts are taken out with memcpy, because the byte buffer need not be aligned for float
    // or int32_t.
    std::memcpy(components, bytes, 16);
    std::memcpy(&type, bytes + 16, 4);
    EXPECT_EQ(components[0], 0.5f);
    EXPECT_EQ(components[3], 0.75f);
    EXPECT_EQ(type, 7);
    EXPECT_EQ(bytes[20], 0xCC);

    // For this kind both functions give a reference to the same storage with the same type, unlike
    // ENUM and the GUID references, where they differ.
    for (bool target : {false, true}) {
        VariableReference* reference = target ? value.createTargetVariableReference() : value.createVariableReference();
        ASSERT_NE(reference, nullptr);
        EXPECT_EQ(reference->getType(), VEK_VARIABLE_GUI_COLOR);
        EXPECT_EQ(reference->getValuePointer(), &value.getValueGuiColor());
        delete reference;
    }

    // A GUI colour contains a ColorRGBA<float>, but the value refuses the accessor of that type.
    std::string log = captureStdout([&]() { value.setValueColorRGBAFloat(ColorRGBA<float>()); });
    EXPECT_EQ(log, "WARN : Value is not a ColorRGBA<float>\n");
    log = captureStdout([&]() { EXPECT_TRUE(VariableValue(VEK_VARIABLE_FLOAT).getValueGuiColor() == GuiColor()); });
    EXPECT_EQ(log, "WARN : Value is not a GuiColor\n");
}

// --- serialization -------------------------------------------------------------------------

TEST(VariableValueSerialization, BinaryWritesTheRecordInOnePass)
{
    VariableValue value(VEK_VARIABLE_FLOAT);
    value.setName(String("speed"));
    value.setValueFloat(2.5f);
    Recorder serializer(true);
    bool_t flag = 0;
    // The second argument selects what is written: 0 writes the data and 1 writes the header that
    // describes it.
    EXPECT_EQ(value.writeSerialized(&serializer, 0, flag), 1);
    // Name and type come before the value, because a reader must know the type before it can
    // choose the value field. The number itself sits in a member "v" inside the field
    // "valueFloat".
    EXPECT_EQ(serializer.m_calls,
              (std::vector<std::string>{"writeSingleStringVariable name=speed attr",
                                        "writeSingleUInt8Variable type=10 attr",
                                        "beginWriteSingleVariable valueFloat",
                                        "writeSingleFloatVariable valueFloat.v=2.5 attr", "endWriteSingleVariable"}));

    Recorder header(true);
    EXPECT_EQ(value.writeSerialized(&header, 1, flag), 1);
    // The structure is declared completely before the variable that uses it, so a reader of the
    // header already knows Scalar{float} when the last call names it.
    EXPECT_EQ(header.m_calls, (std::vector<std::string>{"writeHeaderSingleStringVariable name",
                                                         "writeHeaderSingleUInt8Variable type",
                                                         "beginWriteHeaderStructure Scalar{float}",
                                                         "writeHeaderSingleFloatVariable v", "endWriteHeaderStructure",
                                                         "writeHeaderSingleVariable valueFloat 254 0 Scalar{float}"}));
    // m_unexpected is checked as well as the call list, so a call the recording double was not
    // prepared for does not pass unnoticed.
    EXPECT_TRUE(header.m_unexpected.empty());
}

TEST(VariableValueSerialization, TextWritesAttributesThenElements)
{
    VariableValue value(VEK_VARIABLE_FLOAT);
    value.setName(String("speed"));
    value.setValueFloat(2.5f);
    Recorder serializer(false);
    bool_t flag = 0;
    EXPECT_EQ(value.writeSerialized(&serializer, 0, flag), 1);
    // The sequence equals the binary one apart from the type, which is written here as the word
    // FLOAT instead of the number 10.
    EXPECT_EQ(serializer.m_calls,
              (std::vector<std::string>{"writeSingleStringVariable name=speed attr",
                                        "writeSingleUInt8Variable type=FLOAT attr",
                                        "beginWriteSingleVariable valueFloat",
                                        "writeSingleFloatVariable valueFloat.v=2.5 attr", "endWriteSingleVariable"}));

    // ENUM has no type name: the number stands in, and reads back.
    VariableValue enumValue(VEK_VARIABLE_ENUM);
    enumValue.setValueInt32(-4);
    Recorder enumSerializer(false);
    EXPECT_EQ(enumValue.writeSerialized(&enumSerializer, 0, flag), 1);
    // The type is stored as the decimal code 81, in the place where other kinds have a word. The
    // reader must accept both spellings.
    EXPECT_EQ(enumSerializer.m_values["type"], "81");
    EXPECT_EQ(enumSerializer.m_values["valueEnum.v"], "-4");
    Replayer deserializer(enumSerializer.m_values);
    // Starts as NONE, so the type found afterwards can only have come from the record.
    VariableValue read;
    EXPECT_EQ(read.readSerialized(&deserializer), 1);
    expectSameValue(enumValue, read);

    // An absent string reference writes nothing and reads back absent.
    VariableValue absent(VEK_VARIABLE_STRING_REFERENCE);
    Recorder absentSerializer(false);
    EXPECT_EQ(absent.writeSerialized(&absentSerializer, 0, flag), 1);
    EXPECT_EQ(absentSerializer.m_values.count("valueStringRef"), 0u);
    Replayer absentDeserializer(absentSerializer.m_values);
    // Starts as a STRING, so the read has to change the type to STRING_REFERENCE even though the
    // record has no value field.
    VariableValue absentRead(VEK_VARIABLE_STRING);
    EXPECT_EQ(absentRead.readSerialized(&absentDeserializer), 1);
    EXPECT_EQ(absentRead.getType(), VEK_VARIABLE_STRING_REFERENCE);
    EXPECT_EQ(absentRead.getValueStringRef(), nullptr);
}

// The anchored kinds' record: the type by its name, the field "value<kind>"
// declared as a structure of the type's name.
TEST(VariableValueSerialization, AnchoredKindsNameTheirFieldAndStructure)
{
    const struct {
        // The expected texts are written out for each kind and not built from the type code, so a
        // mistake in the naming tables cannot hide behind the same table used in the test.
        VariableTypeEnum type;
        const char* typeText;
        const char* field;
        const char* structure;
    } cases[] = {
        {VEK_VARIABLE_EXT_POSITION_X_FLOAT, "EXT_POSITION_X_FLOAT", "valueExtPositionXFloat", "ExtPositionX{float}"},
        {VEK_VARIABLE_EXT_POSITION_X_DOUBLE, "EXT_POSITION_X_DOUBLE", "valueExtPositionXDouble",
         "ExtPositionX{double}"},
        {VEK_VARIABLE_EXT_POSITION_Y_FLOAT, "EXT_POSITION_Y_FLOAT", "valueExtPositionYFloat", "ExtPositionY{float}"},
        {VEK_VARIABLE_EXT_POSITION_Y_DOUBLE, "EXT_POSITION_Y_DOUBLE", "valueExtPositionYDouble",
         "ExtPositionY{double}"},
        {VEK_VARIABLE_EXT_POSITION_Z_FLOAT, "EXT_POSITION_Z_FLOAT", "valueExtPositionZFloat", "ExtPositionZ{float}"},
        {VEK_VARIABLE_EXT_POSITION_Z_DOUBLE, "EXT_POSITION_Z_DOUBLE", "valueExtPositionZDouble",
         "ExtPositionZ{double}"},
        {VEK_VARIABLE_EXT_DIMENSION_WIDTH_FLOAT, "EXT_DIMENSION_WIDTH_FLOAT", "valueExtDimensionWidthFloat",
         "ExtDimensionWidth{float}"},
        {VEK_VARIABLE_EXT_DIMENSION_WIDTH_DOUBLE, "EXT_DIMENSION_WIDTH_DOUBLE", "valueExtDimensionWidthDouble",
         "ExtDimensionWidth{double}"},
        {VEK_VARIABLE_EXT_DIMENSION_HEIGHT_FLOAT, "EXT_DIMENSION_HEIGHT_FLOAT", "valueExtDimensionHeightFloat",
         "ExtDimensionHeight{float}"},
        {VEK_VARIABLE_EXT_DIMENSION_HEIGHT_DOUBLE, "EXT_DIMENSION_HEIGHT_DOUBLE", "valueExtDimensionHeightDouble",
         "ExtDimensionHeight{double}"},
        {VEK_VARIABLE_EXT_DIMENSION_DEPTH_FLOAT, "EXT_DIMENSION_DEPTH_FLOAT", "valueExtDimensionDepthFloat",
         "ExtDimensionDepth{float}"},
        {VEK_VARIABLE_EXT_DIMENSION_DEPTH_DOUBLE, "EXT_DIMENSION_DEPTH_DOUBLE", "valueExtDimensionDepthDouble",
         "ExtDimensionDepth{double}"},
        {VEK_VARIABLE_EXT_VECTOR2_INT32, "EXT_VECTOR2_INT32", "valueExtVector2Int32", "ExtVector2{int32}"},
        {VEK_VARIABLE_EXT_VECTOR2_INT64, "EXT_VECTOR2_INT64", "valueExtVector2Int64", "ExtVector2{int64}"},
        {VEK_VARIABLE_EXT_VECTOR2_FLOAT, "EXT_VECTOR2_FLOAT", "valueExtVector2Float", "ExtVector2{float}"},
        {VEK_VARIABLE_EXT_VECTOR2_DOUBLE, "EXT_VECTOR2_DOUBLE", "valueExtVector2Double", "ExtVector2{double}"},
        {VEK_VARIABLE_EXT_VECTOR3_FLOAT, "EXT_VECTOR3_FLOAT", "valueExtVector3Float", "ExtVector3{float}"},
        {VEK_VARIABLE_EXT_VECTOR3_DOUBLE, "EXT_VECTOR3_DOUBLE", "valueExtVector3Double", "ExtVector3{double}"},
        {VEK_VARIABLE_EXT_RECT_INT32, "EXT_RECT_INT32", "valueExtRectInt32", "ExtRect{int32}"},
        {VEK_VARIABLE_EXT_RECT_INT64, "EXT_RECT_INT64", "valueExtRectInt64", "ExtRect{int64}"},
        {VEK_VARIABLE_EXT_RECT_FLOAT, "EXT_RECT_FLOAT", "valueExtRectFloat", "ExtRect{float}"},
        {VEK_VARIABLE_EXT_RECT_DOUBLE, "EXT_RECT_DOUBLE", "valueExtRectDouble", "ExtRect{double}"},
        {VEK_VARIABLE_EXT_BOX_FLOAT, "EXT_BOX_FLOAT", "valueExtBoxFloat", "ExtBox{float}"},
        {VEK_VARIABLE_EXT_BOX_DOUBLE, "EXT_BOX_DOUBLE", "valueExtBoxDouble", "ExtBox{double}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        VariableValue value(c.type);
        bool_t flag = 0;
        Recorder serializer(false);
        EXPECT_EQ(value.writeSerialized(&serializer, 0, flag), 1);
        EXPECT_EQ(serializer.m_values["type"], c.typeText);
        // Guards the index below. It is an ASSERT, because reading m_calls[2] from a shorter list
        // would be out of range.
        ASSERT_GE(serializer.m_calls.size(), 3u);
        // Calls 0 and 1 write the name and the type, so index 2 is the one that opens the value
        // field.
        EXPECT_EQ(serializer.m_calls[2], std::string("beginWriteSingleVariable ") + c.field);
        EXPECT_EQ(serializer.m_calls.back(), "endWriteSingleVariable");

        Recorder header(true);
        EXPECT_EQ(value.writeSerialized(&header, 1, flag), 1);
        ASSERT_GE(header.m_calls.size(), 3u);
        EXPECT_EQ(header.m_calls[2], std::string("beginWriteHeaderStructure ") + c.structure);
        // Structures nested inside the kind add calls in between, so only the opening declaration
        // and the final call are checked. The final call must tie the field name to the structure
        // declared before.
        EXPECT_EQ(header.m_calls.back(), std::string("writeHeaderSingleVariable ") + c.field + " 254 0 " + c.structure);
        EXPECT_TRUE(header.m_unexpected.empty());
    }
}

// Writes each value, builds a reader from the recorded fields and compares the result with the
// original, once in binary and once in text form. The list holds the plain kinds, the extremes of
// the integer types and three codes that need special handling.
TEST(VariableValueSerialization, EveryKindRoundTrips)
{
    // Starts with a count of 0. The value made for it in the list takes one reference, and the
    // test keeps the creator's final release.
    String* referenced = new String("referenced");
    Matrix4x4<double> matrix;
    matrix.v[3] = -0.125;
    Matrix3x3<float> matrix3;
    matrix3.v[2] = 6;
    VariableValue* guidReference = new VariableValue(VEK_VARIABLE_GUID_OBJECT_REFERENCE);
    guidReference->setName(String("guidReference"));
    // Sets the GUID alone. An attached object would not come back from the record, which the
    // comparison by GUID does not look at.
    guidReference->getMutableValueObjectGUIDReference().setGUID(sampleGUID());
    std::vector<VariableValue*> values = {
        vek_createVariableValueBool(String("bool"), 1),
        vek_createVariableValueInt8(String("int8"), -5),
        vek_createVariableValueUInt8(String("uint8"), 250),
        vek_createVariableValueInt16(String("int16"), -300),
        vek_createVariableValueUInt16(String("uint16"), 65000),
        vek_createVariableValueInt32(String("int32"), INT32_MIN),
        vek_createVariableValueUInt32(String("uint32"), UINT32_MAX),
        vek_createVariableValueInt64(String("int64"), INT64_MIN),
        vek_createVariableValueUInt64(String("uint64"), UINT64_MAX),
        vek_createVariableValueFloat(String("float"), 0.1f),
        vek_createVariableValueDouble(String("double"), -1e300),
        vek_createVariableValueString(String("string"), String("some text")),
        vek_createVariableValueVector2Int32(String("v2i"), Vector2<int32_t>(-1, 7)),
        vek_createVariableValueVector2Int64(String("v2l"), Vector2<int64_t>(INT64_MIN, 7)),
        vek_createVariableValueVector2Float(String("v2f"), Vector2<float>(0.5f, -2)),
        vek_createVariableValueVector3Float(String("v3f"), Vector3<float>(1, 2, 3)),
        vek_createVariableValueVector4Float(String("v4f"), Vector4<float>(1, 2, 3, 4)),
        vek_createVariableValueVector2Double(String("v2d"), Vector2<double>(0.1, 0.2)),
        vek_createVariableValueVector3Double(String("v3d"), Vector3<double>(0.1, 0.2, 0.3)),
        vek_createVariableValueVector4Double(String("v4d"), Vector4<double>(0.1, 0.2, 0.3, 0.4)),
        vek_createVariableValueMatrix3x3Float(String("m3f"), matrix3),
        vek_createVariableValueMatrix3x3Double(String("m3d"), Matrix3x3<double>()),
        vek_createVariableValueMatrix4x4Float(String("m4f"), Matrix4x4<float>()),
        vek_createVariableValueMatrix4x4Double(String("m4d"), matrix),
        vek_createVariableValueColorRGBFloat(String("rgbf"), ColorRGB<float>(0.1f, 0.2f, 0.3f)),
        vek_createVariableValueColorRGBDouble(String("rgbd"), ColorRGB<double>(0.1, 0.2, 0.3)),
        vek_createVariableValueColorRGBAFloat(String("rgbaf"), ColorRGBA<float>(0.1f, 0.2f, 0.3f, 0.4f)),
        vek_createVariableValueColorRGBADouble(String("rgbad"), ColorRGBA<double>(0.1, 0.2, 0.3, 0.4)),
        vek_createVariableValueGuiColor(String("gui"), GuiColor(52)),
        vek_createVariableValueGuiColor(String("gui literal"), GuiColor(0.1f, 0.2f, 0.3f, 0.4f)),
        vek_createVariableValueGUID(String("guid"), sampleGUID()),
        vek_createVariableValueGUID(String("zero guid"), GUID_t{}),
        guidReference,
        vek_createVariableValueStringRef(String("stringRef"), referenced),
        vek_createVariableValueObjectRef(String("objectRef"), nullptr),
        new VariableValue(VEK_VARIABLE_ENUM),
        new VariableValue(VEK_VARIABLE_VECTOR3_UINT32),
        new VariableValue(static_cast<VariableTypeEnum>(200)),
    };
    // Counts back from the end of the list to the ENUM entry. Entries added or removed near the
    // end shift this index and the one used for the string reference below.
    values[values.size() - 3]->setValueInt32(-77);
    for (bool binary : {true, false}) {
        for (VariableValue* value : values) {
            SCOPED_TRACE(std::string(binary ? "binary " : "text ") + text(value->getName()));
            Recorder serializer(binary);
            bool_t flag = 0;
            ASSERT_EQ(value->writeSerialized(&serializer, 0, flag), 1);
            EXPECT_TRUE(serializer.m_unexpected.empty());
            Replayer deserializer(serializer.m_values);
            // Starts as a large kind with storage of its own, so the read has to replace it fully.
            // Leftover bytes or an unchanged type would show in the comparison.
            VariableValue read(VEK_VARIABLE_VECTOR4_DOUBLE);
            ASSERT_EQ(read.readSerialized(&deserializer), 1);
            expectSameValue(*value, read);
            EXPECT_TRUE(deserializer.m_unexpected.empty());
        }
    }
    // Writing must not alter the source: the original still holds the very String it was given,
    // while the values read back had their own.
    EXPECT_EQ(values[values.size() - 5]->getValueStringRef(), referenced);
    for (VariableValue* value : values) {
        // The values have a count of 0, so one release destroys each of them. The string reference
        // value gives up its String at that point.
        value->release();
    }
    // After the values are gone the count is back at 0, and this release frees the String.
    referenced->release();
}

TEST(VariableValueSerialization, StoredNumbersKeepTheirLowBits)
{
    struct Case {
        const char* type;
        const char* field;
        const char* v;
        // Runs against the value after reading. A function per row is needed because the getters
        // differ in name and type.
        std::function<void(const VariableValue&)> check;
    };
    // Numbers too large for the type lose their high bits: 70000 - 65536 = 4464 for UINT16 and 300
    // - 256 = 44 for UINT8. A stored BOOL of 3 reads as 1. None of these makes the read fail.
    const Case cases[] = {
        {"BOOL", "valueBool.v", "3", [](const VariableValue& p_value) { EXPECT_EQ(p_value.getValueBool(), 1); }},
        {"UINT16", "valueUInt16.v", "70000",
         [](const VariableValue& p_value) { EXPECT_EQ(p_value.getValueUInt16(), 4464); }},
        {"UINT8", "valueUInt8.v", "300", [](const VariableValue& p_value) { EXPECT_EQ(p_value.getValueUInt8(), 44); }},
        {"INT8", "valueInt8.v", "-5", [](const VariableValue& p_value) { EXPECT_EQ(p_value.getValueInt8(), -5); }},
        {"INT16", "valueInt16.v", "-300",
         [](const VariableValue& p_value) { EXPECT_EQ(p_value.getValueInt16(), -300); }},
        // A missing value field leaves the type's default.
        {"DOUBLE", "valueMissing.v", "1",
         [](const VariableValue& p_value) { EXPECT_EQ(p_value.getValueDouble(), 0.0); }},
        {"VECTOR3_FLOAT", "valueMissing.v", "1",
         [](const VariableValue& p_value) { EXPECT_TRUE(p_value.getValueVector3Float() == Vector3<float>()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Replayer deserializer(vek_test::ValueMap{{"name", "n"}, {"type", c.type}, {c.field, c.v}});
        VariableValue value(VEK_VARIABLE_DOUBLE);
        // Gives the value a content that a missing field could wrongly leave behind. The DOUBLE
        // row without its field must read as 0.0 and not as 9.0.
        value.setValueDouble(9.0);
        ASSERT_EQ(value.readSerialized(&deserializer), 1);
        c.check(value);
    }

    // A record of a code without a value field reads as that code.
    Replayer beyond(vek_test::ValueMap{{"name", "n"}, {"type", "200"}});
    VariableValue value(VEK_VARIABLE_INT32);
    EXPECT_EQ(value.readSerialized(&beyond), 1);
    EXPECT_EQ(value.getType(), static_cast<VariableTypeEnum>(200));
}

TEST(VariableValueSerialization, GUIDTextReadsAsFarAsItFits)
{
    VariableValue zero(VEK_VARIABLE_GUID);
    Recorder serializer(false);
    bool_t flag = 0;
    EXPECT_EQ(zero.writeSerialized(&serializer, 0, flag), 1);
    EXPECT_EQ(serializer.m_values["valueGUID"], "");

    VariableValue guid(VEK_VARIABLE_GUID);
    guid.setValueGUID(sampleGUID());
    Recorder guidSerializer(true);
    EXPECT_EQ(guid.writeSerialized(&guidSerializer, 0, flag), 1);
    // The expected text comes from the library's own conversion, so the test fixes which format
    // the record uses without repeating that format.
    EXPECT_EQ(guidSerializer.m_values["valueGUID"], text(vek_convertGUIDToString(sampleGUID())));

    // Thirty-two hexadecimal digits without separators. The read takes the first eight, giving 01
    // 23 45 67, leaves the other twelve bytes at zero and still reports success.
    Replayer deserializer(
        vek_test::ValueMap{{"name", "g"}, {"type", "GUID"}, {"valueGUID", "0123456789abcdef0123456789abcdef"}});
    VariableValue read(VEK_VARIABLE_INT8);
    EXPECT_EQ(read.readSerialized(&deserializer), 1);
    GUID_t expected{};
    expected.m_bytes[0] = 0x01;
    expected.m_bytes[1] = 0x23;
    expected.m_bytes[2] = 0x45;
    expected.m_bytes[3] = 0x67;
    EXPECT_TRUE(read.getValueGUID() == expected);
}

TEST(VariableValueSerialization, ReadingGivesUpWhatWasHeld)
{
    CountedObject* object = new CountedObject();
    VariableValue value(VEK_VARIABLE_OBJECT_REFERENCE);
    value.setValueObjectRef(object);
    EXPECT_EQ(object->m_count, 1);
    // The record names the type but has no value field, so the read ends with a null pointer. The
    // object held before must be given up and not carried over, although the type is the same.
    Replayer deserializer(vek_test::ValueMap{{"name", "o"}, {"type", "OBJECT_REFERENCE"}});
    EXPECT_EQ(value.readSerialized(&deserializer), 1);
    // The count is back at 0 and the object is still alive, which lets the test read m_count
    // before the final release.
    EXPECT_EQ(object->m_count, 0);
    EXPECT_EQ(value.getValueObjectRef(), nullptr);
    object->release();

    VariableValue textValue(VEK_VARIABLE_STRING);
    textValue.setValueString(String("a text long enough to live on the heap, past the inline buffer of a String"));
    Replayer other(vek_test::ValueMap{{"name", "i"}, {"type", "INT32"}, {"valueInt32.v", "4"}});
    // The storage that held a String now holds an int32_t. The String has to be destroyed before
    // that, or its heap buffer would be lost.
    EXPECT_EQ(textValue.readSerialized(&other), 1);
    EXPECT_EQ(textValue.getValueInt32(), 4);
}

TEST(VariableValueSerialization, FailedReadsLeaveAUsableValue)
{
    // The names of the fields at which the reader is told to fail, from the start of the record to
    // a member inside the value: before the type is known, at the type, at the value field and
    // within a structure.
    const char* failures[] = {"name", "type", "valueString", "valueVector2Float", "valueVector2Float.x"};
    for (const char* failOn : failures) {
        SCOPED_TRACE(failOn);
        // The type has to fit the failing field. A name containing "Vector" needs a VECTOR2_FLOAT
        // record, since a STRING record would not read that field and the failure would not occur.
        std::string type = std::string(failOn).find("Vector") != std::string::npos ? "VECTOR2_FLOAT" : "STRING";
        Replayer deserializer(vek_test::ValueMap{
            {"name", "n"}, {"type", type}, {"valueString", "s"}, {"valueVector2Float.x", "1"}});
        deserializer.m_failOn = failOn;
        VariableValue value(VEK_VARIABLE_STRING);
        value.setValueString(String("before"));
        EXPECT_EQ(value.readSerialized(&deserializer), 0);
        // Safe to use and to destroy whatever state it was left in.
        captureStdout([&]() {
            // How far the read got decides which type the value has now, so some of these calls
            // may be refused. The capture around them swallows the warnings, and what counts is
            // that no call crashes.
            value.getValueString();
            value.setValueString(String("after"));
            value.getValueVector2Float();
        });
        // Copying and destroying go through the storage as well, so they would trip over a type
        // code that does not match what the storage holds.
        VariableValue* copy = value.clone();
        copy->release();
    }

    Recorder failing(true);
    failing.m_failAt = 3;
    VariableValue value(VEK_VARIABLE_VECTOR2_FLOAT);
    bool_t flag = 0;
    EXPECT_EQ(value.writeSerialized(&failing, 0, flag), 0);
    // The write returns 0, yet the last recorded call is the closing one: a variable that was
    // opened is closed again before the failure is passed on.
    EXPECT_EQ(failing.m_calls.back(), "endWriteSingleVariable");

    // A GUI colour without a type name fails both ways.
    Replayer stored68(vek_test::ValueMap{{"name", "n"}, {"type", "GUI_COLOR"}, {"valueGuiColor.type", "68"}});
    VariableValue guiValue(VEK_VARIABLE_GUI_COLOR);
    EXPECT_EQ(guiValue.readSerialized(&stored68), 0);
    EXPECT_EQ(guiValue.getValueGuiColor().type, 0);
    // The mutable accessor gives direct access to the member, so the number can be set without any
    // check. The error then appears when the value is written.
    guiValue.getMutableValueGuiColor().type = 68;
    Recorder writer(true);
    captureStdout([&]() { EXPECT_EQ(guiValue.writeSerialized(&writer, 0, flag), 0); });
}

// --- creation functions ---------------------------------------------------------------------------

TEST(TypedValueCreation, ValuesCarryTheirKindsCode)
{
    VariableValue* speed = vek_createVariableValueFloat(String("speed"), 2.5f);
    EXPECT_EQ(speed->getType(), VEK_VARIABLE_FLOAT);
    EXPECT_EQ(text(speed->getName()), "speed");
    EXPECT_EQ(speed->getValueFloat(), 2.5f);
    // The creation function hands over a value with a count of 0, so the caller owns it and frees
    // it with one release.
    EXPECT_EQ(speed->getReferenceCount(), 0u);
    speed->release();

    struct Case {
        VariableValue* value;
        VariableTypeEnum type;
    };
    // Pairs the result of each creation function with the code it must carry, to catch a function
    // that builds its value with the code of a neighbouring kind. The rows own their values until
    // the loop releases them.
    const Case cases[] = {
        {vek_createVariableValueBool(String("b"), 1), VEK_VARIABLE_BOOL},
        {vek_createVariableValueUInt8(String("u"), 1), VEK_VARIABLE_UINT8},
        {vek_createVariableValueUInt32(String("u"), 1), VEK_VARIABLE_UINT32},
        {vek_createVariableValueColorRGBADouble(String("c"), ColorRGBA<double>()), VEK_VARIABLE_COLOR_RGBA_DOUBLE},
        {vek_createVariableValueGuiColor(String("g"), GuiColor(10)), VEK_VARIABLE_GUI_COLOR},
        {vek_createVariableValueMatrix4x4Float(String("m"), Matrix4x4<float>()), VEK_VARIABLE_MATRIX4x4_FLOAT},
        {vek_createVariableValueRectSizeInt32(String("r"), RectSize<int32_t>()), VEK_VARIABLE_RECT_SIZE_INT32},
        {vek_createVariableValueRectSizeInt64(String("r"), RectSize<int64_t>()), VEK_VARIABLE_RECT_SIZE_INT64},
        {vek_createVariableValueRectSizeFloat(String("r"), RectSize<float>()), VEK_VARIABLE_RECT_SIZE_FLOAT},
        {vek_createVariableValueRectSizeDouble(String("r"), RectSize<double>()), VEK_VARIABLE_RECT_SIZE_DOUBLE},
        {vek_createVariableValueRectInt32(String("r"), Rect<int32_t>()), VEK_VARIABLE_RECT_INT32},
        {vek_createVariableValueRectInt64(String("r"), Rect<int64_t>()), VEK_VARIABLE_RECT_INT64},
        {vek_createVariableValueRectFloat(String("r"), Rect<float>()), VEK_VARIABLE_RECT_FLOAT},
        {vek_createVariableValueRectDouble(String("r"), Rect<double>()), VEK_VARIABLE_RECT_DOUBLE},
        {vek_createVariableValueBoxSizeFloat(String("b"), BoxSize<float>()), VEK_VARIABLE_BOX_SIZE_FLOAT},
        {vek_createVariableValueBoxSizeDouble(String("b"), BoxSize<double>()), VEK_VARIABLE_BOX_SIZE_DOUBLE},
        {vek_createVariableValueBoxFloat(String("b"), Box<float>()), VEK_VARIABLE_BOX_FLOAT},
        {vek_createVariableValueBoxDouble(String("b"), Box<double>()), VEK_VARIABLE_BOX_DOUBLE},
        {vek_createVariableValueExtPositionXFloat(String("e"), ExtPositionX<float>()),
         VEK_VARIABLE_EXT_POSITION_X_FLOAT},
        {vek_createVariableValueExtPositionXDouble(String("e"), ExtPositionX<double>()),
         VEK_VARIABLE_EXT_POSITION_X_DOUBLE},
        {vek_createVariableValueExtPositionYFloat(String("e"), ExtPositionY<float>()),
         VEK_VARIABLE_EXT_POSITION_Y_FLOAT},
        {vek_createVariableValueExtPositionYDouble(String("e"), ExtPositionY<double>()),
         VEK_VARIABLE_EXT_POSITION_Y_DOUBLE},
        {vek_createVariableValueExtPositionZFloat(String("e"), ExtPositionZ<float>()),
         VEK_VARIABLE_EXT_POSITION_Z_FLOAT},
        {vek_createVariableValueExtPositionZDouble(String("e"), ExtPositionZ<double>()),
         VEK_VARIABLE_EXT_POSITION_Z_DOUBLE},
        {vek_createVariableValueExtDimensionWidthFloat(String("e"), ExtDimensionWidth<float>()),
         VEK_VARIABLE_EXT_DIMENSION_WIDTH_FLOAT},
        {vek_createVariableValueExtDimensionWidthDouble(String("e"), ExtDimensionWidth<double>()),
         VEK_VARIABLE_EXT_DIMENSION_WIDTH_DOUBLE},
        {vek_createVariableValueExtDimensionHeightFloat(String("e"), ExtDimensionHeight<float>()),
         VEK_VARIABLE_EXT_DIMENSION_HEIGHT_FLOAT},
        {vek_createVariableValueExtDimensionHeightDouble(String("e"), ExtDimensionHeight<double>()),
         VEK_VARIABLE_EXT_DIMENSION_HEIGHT_DOUBLE},
        {vek_createVariableValueExtDimensionDepthFloat(String("e"), ExtDimensionDepth<float>()),
         VEK_VARIABLE_EXT_DIMENSION_DEPTH_FLOAT},
        {vek_createVariableValueExtDimensionDepthDouble(String("e"), ExtDimensionDepth<double>()),
         VEK_VARIABLE_EXT_DIMENSION_DEPTH_DOUBLE},
        {vek_createVariableValueExtVector2Int32(String("e"), ExtVector2<int32_t>()), VEK_VARIABLE_EXT_VECTOR2_INT32},
        {vek_createVariableValueExtVector2Int64(String("e"), ExtVector2<int64_t>()), VEK_VARIABLE_EXT_VECTOR2_INT64},
        {vek_createVariableValueExtVector2Float(String("e"), ExtVector2<float>()), VEK_VARIABLE_EXT_VECTOR2_FLOAT},
        {vek_createVariableValueExtVector3Float(String("e"), ExtVector3<float>()), VEK_VARIABLE_EXT_VECTOR3_FLOAT},
        {vek_createVariableValueExtVector2Double(String("e"), ExtVector2<double>()), VEK_VARIABLE_EXT_VECTOR2_DOUBLE},
        {vek_createVariableValueExtVector3Double(String("e"), ExtVector3<double>()), VEK_VARIABLE_EXT_VECTOR3_DOUBLE},
        {vek_createVariableValueExtRectInt32(String("e"), ExtRect<int32_t>()), VEK_VARIABLE_EXT_RECT_INT32},
        {vek_createVariableValueExtRectInt64(String("e"), ExtRect<int64_t>()), VEK_VARIABLE_EXT_RECT_INT64},
        {vek_createVariableValueExtRectFloat(String("e"), ExtRect<float>()), VEK_VARIABLE_EXT_RECT_FLOAT},
        {vek_createVariableValueExtRectDouble(String("e"), ExtRect<double>()), VEK_VARIABLE_EXT_RECT_DOUBLE},
        {vek_createVariableValueExtBoxFloat(String("e"), ExtBox<float>()), VEK_VARIABLE_EXT_BOX_FLOAT},
        {vek_createVariableValueExtBoxDouble(String("e"), ExtBox<double>()), VEK_VARIABLE_EXT_BOX_DOUBLE},
        {vek_createVariableValueObjectGUIDReference(String("g"), ObjectGUIDReference()),
         VEK_VARIABLE_GUID_OBJECT_REFERENCE},
        {vek_createVariableValueStringRef(String("s"), nullptr), VEK_VARIABLE_STRING_REFERENCE},
        {vek_createVariableValueObjectRef(String("o"), nullptr), VEK_VARIABLE_OBJECT_REFERENCE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value->getType(), c.type);
        // Also destroys the values whose pointers are null, so giving up an empty string or object
        // reference is covered here.
        c.value->release();
    }

    // A GUID reference keeps the GUID, not the object.
    CountedObject* object = new CountedObject();
    {
        ObjectGUIDReference source(object, sampleGUID());
        VariableValue* guidReference = vek_createVariableValueObjectGUIDReference(String("g"), source);
        EXPECT_TRUE(guidReference->getValueObjectGUIDReference().getGUID() == sampleGUID());
        EXPECT_EQ(guidReference->getValueObjectGUIDReference().getObject(), nullptr);
        // The count is 1 from source alone, so creating the value took no reference to the object.
        EXPECT_EQ(object->m_count, 1);
        guidReference->release();
        // Drops the last counted reference while the object still exists, so the check after the
        // scope can expect 0.
        source.clear();
    }
    EXPECT_EQ(object->m_count, 0);

    VariableValue* holder = vek_createVariableValueObjectRef(String("o"), object);
    EXPECT_EQ(holder->getValueObjectRef(), object);
    // Unlike the GUID reference above, an object reference value does take a reference of its own.
    EXPECT_EQ(object->m_count, 1);
    holder->release();
    // Destroying the holder gave that reference back. The object is still alive at 0, and the last
    // release deletes it.
    EXPECT_EQ(object->m_count, 0);
    object->release();
}

}  // namespace

}  // namespace test_variable_value
