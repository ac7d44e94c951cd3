/*
 * Checks what the Serializer and Deserializer base classes do on their own: identity, default
 * answers, header declarations and the handling of optional values. Two test doubles take the
 * place of a real format. One logs declarations and single values as text and can refuse a chosen
 * call; the other serves single values from a map of texts. A test calls a base method, the base
 * calls back into the double's overrides, and the test compares the log, or the returned value and
 * flags, with what it expects. Both doubles count their destruction in one shared counter, which
 * has to be reset before it is read.
 */
#include "vek_core/serialization/vek_deserializer.h"
#include "vek_core/serialization/vek_serializer.h"

#include "vek_common/base/vek_memory.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/text/vek_string.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace test_serializer_base {

namespace {

using namespace vek;

// Neutral answer for overrides that these tests do not observe: 0 for bool_t and sizes, null for
// pointers. Since 0 means failure, a test that came to depend on a stubbed call would see it fail
// instead of passing by accident.
template <typename R>
R stub()
{
    if constexpr (std::is_void_v<R>) {
        return;
    } else if constexpr (std::is_reference_v<R>) {
        static std::remove_cvref_t<R> s_value{};
        return s_value;
    } else {
        return R{};
    }
}

// Turns a value into the text used in the log. It has to agree with the sample and zero texts in
// the tests, which are compared as plain strings.
template <typename T>
std::string showValue(const T& p_value)
{
    if constexpr (std::is_same_v<T, String>) {
        return p_value.getData();
    } else if constexpr (sizeof(T) == 1) {
        // A stream would print one-byte integers as characters. Going through int makes int8_t -5
        // come out as "-5" and uint8_t 200 as "200".
        return std::to_string(static_cast<int>(p_value));
    } else {
        // Default stream formatting keeps six significant digits, so floating-point samples must
        // be short: 1.5 gives "1.5" and 0.0 gives "0".
        std::ostringstream text;
        text << p_value;
        return text.str();
    }
}

// Reverse of showValue, for the texts stored in TestDeserializer. The floating-point test must
// come before the signed one, because is_signed_v is also true for float and double, and strtoll
// would cut "1.5" down to 1. Text without a number gives 0.
template <typename T>
T parseValue(const std::string& p_text)
{
    if constexpr (std::is_same_v<T, String>) {
        return String(p_text.c_str());
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(std::strtod(p_text.c_str(), nullptr));
    } else if constexpr (std::is_signed_v<T>) {
        return static_cast<T>(std::strtoll(p_text.c_str(), nullptr, 10));
    } else {
        // Unsigned types need their own conversion: 18000000000000000000 is above the int64
        // maximum, and strtoll would clamp it.
        return static_cast<T>(std::strtoull(p_text.c_str(), nullptr, 10));
    }
}

// Frees an optional value returned by the deserializer. A String is deleted, so its destructor
// runs; the plain types go back through vek_freeMemory. The two ways must not be swapped, as each
// has to match how the value was allocated.
template <typename T>
void freeValue(T* p_value)
{
    if constexpr (std::is_same_v<T, String>) {
        delete p_value;
    } else {
        vek_freeMemory(p_value);
    }
}

// Raised by the destructors of both doubles, including those that tests create on the stack, so
// its value means something only after a reset to 0.
int g_destroyed = 0;

// Notes each declaration and value written; the call whose text starts with
// m_failOn answers false. m_binary -1 keeps the base's answer.
class TestSerializer : public Serializer {
public:
    // Runs only when the complete object is destroyed, which lets a test see that a release
    // through an interface pointer reached the derived class.
    ~TestSerializer() override { ++g_destroyed; }

    // Calls in the order they arrived. A refused call is listed too, as its last entry if the base
    // stops there.
    std::vector<std::string> m_log;
    // The default matches no call, since log entries start with "decl" or a type name. An empty
    // text would match every call, because the comparison is by prefix.
    std::string m_failOn = "-";
    int m_binary = -1;

    // The optional-value methods of the base choose their layout from this answer, so setting
    // m_binary to 1 or 0 leads a test down the binary or the text path without a real format.
    bool_t isBinaryFormat() override { return m_binary < 0 ? Serializer::isBinaryFormat() : m_binary; }
    // Single, array and optional declarations of the base all end up in this one override, so
    // logging here is enough to observe them. An int32 named n is logged as "decl n 6 0 ''", with
    // the empty structure name between the quotes.
    bool_t writeHeaderSingleVariable(const String& p_name, uint8_t p_typeCode, uint8_t p_elementTypeCode,
                                     const String& p_structName) override
    {
        return note("decl " + showValue(p_name) + " " + std::to_string(p_typeCode) + " " +
                    std::to_string(p_elementTypeCode) + " '" + showValue(p_structName) + "'");
    }
// Integer types carry a hexadecimal flag, which goes into the log. Of the converter only its
// presence is noted; it is not called. p_code and p_word are unused, but the type-list macro
// passes four arguments, so the parameters must stay.
#define VEK_TEST_NOTE_INTEGER(p_kind, p_type, p_code, p_word)                                                   \
    bool_t writeSingle##p_kind##Variable(const String& p_name, const p_type& p_value, bool_t p_hexadecimal,     \
                                         bool_t p_asAttribute, ValueTextConverter<p_type> p_converter) override \
    {                                                                                                           \
        return noteValue(#p_kind, p_name, p_value, " hex=" + std::to_string(p_hexadecimal), p_asAttribute,      \
                         p_converter != nullptr);                                                               \
    }
// The same for the types whose write method has no hexadecimal flag; their log text has no "hex="
// part.
#define VEK_TEST_NOTE_VALUE(p_kind, p_type, p_code, p_word)                                                 \
    bool_t writeSingle##p_kind##Variable(const String& p_name, const p_type& p_value, bool_t p_asAttribute, \
                                         ValueTextConverter<p_type> p_converter) override                   \
    {                                                                                                       \
        return noteValue(#p_kind, p_name, p_value, "", p_asAttribute, p_converter != nullptr);              \
    }
    // Each list expands the macro once per type. Together they supply the single-value overrides,
    // so a type added to a list gets its logging override without a change here.
    VEK_SERIALIZER_INTEGER_TYPES(VEK_TEST_NOTE_INTEGER)
    VEK_SERIALIZER_FLAGLESS_TYPES(VEK_TEST_NOTE_VALUE)
#undef VEK_TEST_NOTE_VALUE
#undef VEK_TEST_NOTE_INTEGER
    // clang-format off
    bool_t begin() override { return stub<bool_t>(); }
    bool_t end() override { return stub<bool_t>(); }
    bool_t beginWriteHeader() override { return stub<bool_t>(); }
    void endWriteHeader() override { return stub<void>(); }
    bool_t beginWriteHeaderStructure(const String&) override { return stub<bool_t>(); }
    void endWriteHeaderStructure() override { return stub<void>(); }
    bool_t beginWriteSingleVariable(const String&, bool_t) override { return stub<bool_t>(); }
    bool_t beginWriteUnknownSingleVariable(const String&, const String&, bool_t) override { return stub<bool_t>(); }
    void endWriteSingleVariable() override { return stub<void>(); }
    bool_t beginWriteSingleObject(const String&, const String&, const String&) override { return stub<bool_t>(); }
    void endWriteSingleObject() override { return stub<void>(); }
    bool_t beginWriteMultipleVariables(const String&, uint32_t, uint8_t) override { return stub<bool_t>(); }
    void endWriteMultipleVariables() override { return stub<void>(); }
    bool_t beginWriteSingleVariableItem(uint32_t) override { return stub<bool_t>(); }
    bool_t beginWriteUnknownSingleVariableItem(uint32_t, const String&) override { return stub<bool_t>(); }
    void endWriteSingleVariableItem() override { return stub<void>(); }
    bool_t beginWriteSingleObjectItem(uint32_t, const String&, const String&) override { return stub<bool_t>(); }
    void endWriteSingleObjectItem() override { return stub<void>(); }
    bool_t writeNumberOfItems(const uint32_t&) override { return stub<bool_t>(); }
    const uint8_t* getData() override { return stub<const uint8_t*>(); }
    size_t getDataSize() override { return stub<size_t>(); }
// Array writes are stubbed and leave no log entry. What the tests check about arrays is their
// header declaration, which does pass through the logging override above.
#define VEK_TEST_STUB_INTEGERS(p_kind, p_type, p_code, p_word)                                     \
    bool_t writeMultiple##p_kind##Variables(const String&, uint32_t, const p_type*, uint32_t, bool_t, \
        ValueTextConverter<p_type>) override { return stub<bool_t>(); }
#define VEK_TEST_STUB_VALUES(p_kind, p_type, p_code, p_word)                               \
    bool_t writeMultiple##p_kind##Variables(const String&, uint32_t, const p_type*, uint32_t, \
        ValueTextConverter<p_type>) override { return stub<bool_t>(); }
    VEK_SERIALIZER_INTEGER_TYPES(VEK_TEST_STUB_INTEGERS)
    VEK_SERIALIZER_FLAGLESS_TYPES(VEK_TEST_STUB_VALUES)
#undef VEK_TEST_STUB_VALUES
#undef VEK_TEST_STUB_INTEGERS
    bool_t writeNullSingleObject() override { return stub<bool_t>(); }
    bool_t writeEmptyValue() override { return stub<bool_t>(); }
    // clang-format on

private:
    // Builds the entry for a value in a fixed order: type, name, value, hexadecimal flag,
    // attribute flag, converter mark. Writing 12 as n with both flags set and a converter gives
    // "Int32 n=12 hex=1 attr=1 conv".
    template <typename T>
    bool_t noteValue(const char* p_type, const String& p_name, const T& p_value, const std::string& p_hexadecimal,
                     bool_t p_asAttribute, bool p_converter)
    {
        return note(std::string(p_type) + " " + showValue(p_name) + "=" + showValue(p_value) + p_hexadecimal +
                    " attr=" + std::to_string(p_asAttribute) + (p_converter ? " conv" : ""));
    }
    bool_t note(const std::string& p_call)
    {
        // Logged before the answer is decided, so a test can see which call was refused and that
        // nothing followed it.
        m_log.push_back(p_call);
        // rfind with position 0 is a prefix test. "decl n" refuses "decl n 6 0 ''" but lets "decl
        // exist_n 1 0 ''" pass, and "Int32 n" does not match an entry that starts with "UInt32 n".
        return p_call.rfind(m_failOn, 0) == 0 ? 0 : 1;
    }
};

// Serves the members in m_stored by name; a name in m_failing fails its
// read, any other name is absent.
class TestDeserializer : public Deserializer {
public:
    ~TestDeserializer() override { ++g_destroyed; }

    // Values are kept as text and parsed on reading, so the same map can serve any value type.
    std::map<std::string, std::string> m_stored;
    std::set<std::string> m_failing;
    int m_binary = -1;

    bool_t isBinaryFormat() override { return m_binary < 0 ? Deserializer::isBinaryFormat() : m_binary; }
// Reads have the same signature for each type, so one macro and one list are enough here. The
// converter is ignored.
#define VEK_TEST_SERVE(p_kind, p_type, p_code, p_word)                                           \
    bool_t readSingle##p_kind##Variable(const String& p_name, bool_t& p_exists, p_type& p_value, \
                                        ValueTextConverter<p_type>) override                     \
    {                                                                                            \
        return serve(p_name, p_exists, p_value);                                                 \
    }
    VEK_SERIALIZER_VALUE_TYPES(VEK_TEST_SERVE)
#undef VEK_TEST_SERVE
    // clang-format off
    bool_t begin(const void*, size_t) override { return stub<bool_t>(); }
    bool_t end() override { return stub<bool_t>(); }
    bool_t beginReadSingleVariable(const String&, bool_t&) override { return stub<bool_t>(); }
    bool_t beginReadUnknownSingleVariable(const String&, String&) override { return stub<bool_t>(); }
    void endReadSingleVariable() override { return stub<void>(); }
    bool_t beginReadSingleObject(const String&, bool_t&) override { return stub<bool_t>(); }
    void endReadSingleObject() override { return stub<void>(); }
    bool_t beginReadMultipleVariables(const String&, bool_t&, uint8_t*) override { return stub<bool_t>(); }
    void endReadMultipleVariables(uint8_t) override { return stub<void>(); }
    bool_t beginReadSingleVariableItem(uint32_t, bool_t&) override { return stub<bool_t>(); }
    bool_t beginReadUnknownSingleVariableItem(uint32_t, String&) override { return stub<bool_t>(); }
    void endReadSingleVariableItem() override { return stub<void>(); }
    bool_t beginReadSingleObjectItem(uint32_t, bool_t&) override { return stub<bool_t>(); }
    void endReadSingleObjectItem() override { return stub<void>(); }
    bool_t readNumberOfItems() override { return stub<bool_t>(); }
// Both forms of array read, into a caller's buffer and into an Array, answer 0 and leave their
// outputs untouched.
#define VEK_TEST_STUB_READS(p_kind, p_type, p_code, p_word)                                             \
    bool_t readMultiple##p_kind##Variables(const String&, bool_t&, uint32_t, p_type*, ValueTextConverter<p_type>) \
        override { return stub<bool_t>(); }                                                                       \
    bool_t readMultiple##p_kind##Variables(const String&, bool_t&, Array<p_type>&, ValueTextConverter<p_type>)    \
        override { return stub<bool_t>(); }
    VEK_SERIALIZER_VALUE_TYPES(VEK_TEST_STUB_READS)
#undef VEK_TEST_STUB_READS
    // clang-format on

private:
    template <typename T>
    bool_t serve(const String& p_name, bool_t& p_exists, T& p_value)
    {
        const std::string name = p_name.getData();
        // Tested before the lookup, so a name that is both stored and failing fails. Neither
        // p_exists nor p_value is written, which is why a test that starts with exists at 7 still
        // finds 7 after a failed read.
        if (m_failing.count(name) != 0) {
            return 0;
        }
        auto found = m_stored.find(name);
        // Absence is a success: the answer is 1, p_exists becomes 0 and p_value keeps what the
        // caller put there.
        if (found == m_stored.end()) {
            p_exists = 0;
            return 1;
        }
        p_exists = 1;
        p_value = parseValue<T>(found->second);
        return 1;
    }
};

using Log = std::vector<std::string>;

// Its result does not matter, because the doubles never call a converter. Only its non-null
// address counts, as that makes "conv" appear in the log.
bool_t convertInt32(String&, int32_t&, bool_t)
{
    return 0;
}

TEST(SerializerBaseTest, IdentityAndDefaults)
{
    // m_binary stays at -1 here, so isBinaryFormat below reports the base's own answer and not one
    // set by the test.
    TestSerializer serializer;
    EXPECT_EQ(serializer.getClassName(), "Serializer");
    EXPECT_TRUE(serializer.getTypeName().isEmpty());
    EXPECT_EQ(serializer.getClassGUID(), VEK_SERIALIZER_CLASS_GUID);
    EXPECT_EQ(ISerializer::getClassGUIDStatic(), VEK_SERIALIZER_CLASS_GUID);
    EXPECT_TRUE(serializer.findClassGUID(VEK_SERIALIZER_CLASS_GUID));
    EXPECT_TRUE(serializer.findClassGUID(VEK_OBJECT_CLASS_GUID));
    EXPECT_FALSE(serializer.findClassGUID(VEK_DESERIALIZER_CLASS_GUID));
    // queryInterface returns a pointer of another type, so both sides are brought to ISerializer
    // before they are compared; the addresses of two base subobjects of one object may differ.
    EXPECT_EQ(dynamic_cast<ISerializer*>(serializer.queryInterface(VEK_SERIALIZER_CLASS_GUID)),
              static_cast<ISerializer*>(&serializer));
    EXPECT_NE(serializer.queryInterface(VEK_OBJECT_CLASS_GUID), nullptr);
    EXPECT_EQ(serializer.queryInterface(VEK_DESERIALIZER_CLASS_GUID), nullptr);
    EXPECT_EQ(dynamic_cast<ISerializer*>(serializer.getTopLevelInterface()), static_cast<ISerializer*>(&serializer));

    EXPECT_TRUE(serializer.isBinaryFormat());
    EXPECT_FALSE(serializer.isHeaderPassRequired());
    EXPECT_TRUE(serializer.getFormatName().isEmpty());
    EXPECT_FALSE(serializer.hasXmlDeclaration());
    EXPECT_FALSE(serializer.writeStringValue("text"));
    EXPECT_TRUE(serializer.isSavingDeferredFiles());
    EXPECT_TRUE(serializer.getBaseDirectory().isEmpty());
    EXPECT_TRUE(serializer.getObjectClassName().isEmpty());
    EXPECT_TRUE(serializer.getObjectClassGUID().isEmpty());
    EXPECT_EQ(serializer.getNumberOfItems(), 0u);
    // An ASSERT, because the next line dereferences the pointer. The reserved part must point back
    // to the serializer that owns it.
    ASSERT_NE(serializer.getSerializerReserved(), nullptr);
    EXPECT_EQ(serializer.getSerializerReserved()->m_object, &serializer);
    // None of the queries above, including the refused writeStringValue, may have caused a
    // declaration or a single-value write.
    EXPECT_TRUE(serializer.m_log.empty());
}

// Runs the three kinds of declaration for one type through pointers to ISerializer members. The
// calls are virtual, so they reach the base's implementation and from there the logging override.
template <typename T>
void checkHeaderDeclarations(const char* p_type, int p_code,
                             bool_t (ISerializer::*p_single)(const String&, const T&, bool_t&),
                             bool_t (ISerializer::*p_multiple)(const String&, uint32_t, const T*, bool_t&),
                             bool_t (ISerializer::*p_optional)(const String&, const T*, bool_t&))
{
    SCOPED_TRACE(p_type);
    TestSerializer serializer;
    ISerializer& protocol = serializer;
    const std::string code = std::to_string(p_code);
    const T value{};
    bool_t hasObjectMembers = 0;
    EXPECT_TRUE((protocol.*p_single)("n", value, hasObjectMembers));
    EXPECT_TRUE((protocol.*p_multiple)("n", 1, &value, hasObjectMembers));
    EXPECT_TRUE((protocol.*p_optional)("n", &value, hasObjectMembers));
    // For int32, code 6, the single declaration is "decl n 6 0 ''". The array one carries 253 as
    // its type and moves 6 to the element place: "decl n 253 6 ''". The optional one adds two
    // entries, first the Boolean flag "decl exist_n 1 0 ''", then the value itself.
    EXPECT_EQ(serializer.m_log, (Log{"decl n " + code + " 0 ''", "decl n 253 " + code + " ''", "decl exist_n 1 0 ''",
                                     "decl n " + code + " 0 ''"}));
    // Plain values must leave the flag at 0; the same variable went through all three calls, so
    // any of them setting it would show.
    EXPECT_EQ(hasObjectMembers, 0);
}

// The codes are written out as numbers, so renumbering a type in the library fails here. They are
// not consecutive: 9 is followed by 11, and 12 by 15. The template argument is spelled out as
// well, so a method with another value type does not compile.
TEST(SerializerBaseTest, HeaderDeclarationsUseTheTypeCodes)
{
    checkHeaderDeclarations<bool_t>("Boolean", 1, &ISerializer::writeHeaderSingleBooleanVariable,
                                    &ISerializer::writeHeaderMultipleBooleanVariables,
                                    &ISerializer::writeHeaderSingleOptionalBooleanVariable);
    checkHeaderDeclarations<int8_t>("Int8", 2, &ISerializer::writeHeaderSingleInt8Variable,
                                    &ISerializer::writeHeaderMultipleInt8Variables,
                                    &ISerializer::writeHeaderSingleOptionalInt8Variable);
    checkHeaderDeclarations<uint8_t>("UInt8", 3, &ISerializer::writeHeaderSingleUInt8Variable,
                                     &ISerializer::writeHeaderMultipleUInt8Variables,
                                     &ISerializer::writeHeaderSingleOptionalUInt8Variable);
    checkHeaderDeclarations<int16_t>("Int16", 4, &ISerializer::writeHeaderSingleInt16Variable,
                                     &ISerializer::writeHeaderMultipleInt16Variables,
                                     &ISerializer::writeHeaderSingleOptionalInt16Variable);
    checkHeaderDeclarations<uint16_t>("UInt16", 5, &ISerializer::writeHeaderSingleUInt16Variable,
                                      &ISerializer::writeHeaderMultipleUInt16Variables,
                                      &ISerializer::writeHeaderSingleOptionalUInt16Variable);
    checkHeaderDeclarations<int32_t>("Int32", 6, &ISerializer::writeHeaderSingleInt32Variable,
                                     &ISerializer::writeHeaderMultipleInt32Variables,
                                     &ISerializer::writeHeaderSingleOptionalInt32Variable);
    checkHeaderDeclarations<uint32_t>("UInt32", 7, &ISerializer::writeHeaderSingleUInt32Variable,
                                      &ISerializer::writeHeaderMultipleUInt32Variables,
                                      &ISerializer::writeHeaderSingleOptionalUInt32Variable);
    checkHeaderDeclarations<int64_t>("Int64", 8, &ISerializer::writeHeaderSingleInt64Variable,
                                     &ISerializer::writeHeaderMultipleInt64Variables,
                                     &ISerializer::writeHeaderSingleOptionalInt64Variable);
    checkHeaderDeclarations<uint64_t>("UInt64", 9, &ISerializer::writeHeaderSingleUInt64Variable,
                                      &ISerializer::writeHeaderMultipleUInt64Variables,
                                      &ISerializer::writeHeaderSingleOptionalUInt64Variable);
    checkHeaderDeclarations<float>("Float", 11, &ISerializer::writeHeaderSingleFloatVariable,
                                   &ISerializer::writeHeaderMultipleFloatVariables,
                                   &ISerializer::writeHeaderSingleOptionalFloatVariable);
    checkHeaderDeclarations<double>("Double", 12, &ISerializer::writeHeaderSingleDoubleVariable,
                                    &ISerializer::writeHeaderMultipleDoubleVariables,
                                    &ISerializer::writeHeaderSingleOptionalDoubleVariable);
    checkHeaderDeclarations<String>("String", 15, &ISerializer::writeHeaderSingleStringVariable,
                                    &ISerializer::writeHeaderMultipleStringVariables,
                                    &ISerializer::writeHeaderSingleOptionalStringVariable);
}

TEST(SerializerBaseTest, OptionalDeclarationStopsAtTheFirstFailure)
{
    TestSerializer serializer;
    bool_t hasObjectMembers = 0;
    // Refuses the flag's declaration, so the value's declaration must not follow. The value
    // pointer is null in both halves, which shows that the declaration does not depend on a value
    // being present.
    serializer.m_failOn = "decl exist_n";
    EXPECT_FALSE(serializer.writeHeaderSingleOptionalInt32Variable("n", nullptr, hasObjectMembers));
    EXPECT_EQ(serializer.m_log, (Log{"decl exist_n 1 0 ''"}));

    // The same serializer is used again, so the old entry has to go before the second comparison.
    serializer.m_log.clear();
    // The flag's entry starts with "decl exist_n" and passes this time; only the second
    // declaration is refused, so both entries are logged.
    serializer.m_failOn = "decl n";
    EXPECT_FALSE(serializer.writeHeaderSingleOptionalInt32Variable("n", nullptr, hasObjectMembers));
    EXPECT_EQ(serializer.m_log, (Log{"decl exist_n 1 0 ''", "decl n 6 0 ''"}));
}

// Binary: the flag, then the value or the zero value in its place. Text: the
// value when present, nothing otherwise.
TEST(SerializerBaseTest, OptionalValuesInBinaryAndTextEncodings)
{
    // One row per type. m_flags is the log text between the value and "attr", " hex=0" for
    // integers and empty for the others. m_zero is the text expected when a binary write has no
    // value; for String it is empty, giving "String n=". The second argument of m_write says
    // whether a value is passed or null.
    struct Case {
        const char* m_type;
        const char* m_flags;
        const char* m_zero;
        const char* m_sample;
        std::function<bool_t(ISerializer&, bool_t)> m_write;
    };
    // Several samples would not survive a narrower type or one of the other signedness: 200 does
    // not fit int8_t, 60000 not int16_t, 4000000000 not int32_t, and -5000000000 needs more than
    // 32 bits. A method that used the wrong width would change the logged text.
    const Case cases[] = {
        {"Boolean", "", "0", "1",
         [](ISerializer& p_s, bool_t p_present) {
             static const bool_t s_value = static_cast<bool_t>(1);
             return p_s.writeSingleOptionalBooleanVariable("n", p_present ? &s_value : nullptr, 0, nullptr);
         }},
        {"Int8", " hex=0", "0", "-5",
         [](ISerializer& p_s, bool_t p_present) {
             static const int8_t s_value = static_cast<int8_t>(-5);
             return p_s.writeSingleOptionalInt8Variable("n", p_present ? &s_value : nullptr, 0, 0, nullptr);
         }},
        {"UInt8", " hex=0", "0", "200",
         [](ISerializer& p_s, bool_t p_present) {
             static const uint8_t s_value = static_cast<uint8_t>(200);
             return p_s.writeSingleOptionalUInt8Variable("n", p_present ? &s_value : nullptr, 0, 0, nullptr);
         }},
        {"Int16", " hex=0", "0", "-300",
         [](ISerializer& p_s, bool_t p_present) {
             static const int16_t s_value = static_cast<int16_t>(-300);
             return p_s.writeSingleOptionalInt16Variable("n", p_present ? &s_value : nullptr, 0, 0, nullptr);
         }},
        {"UInt16", " hex=0", "0", "60000",
         [](ISerializer& p_s, bool_t p_present) {
             static const uint16_t s_value = static_cast<uint16_t>(60000);
             return p_s.writeSingleOptionalUInt16Variable("n", p_present ? &s_value : nullptr, 0, 0, nullptr);
         }},
        {"Int32", " hex=0", "0", "-70000",
         [](ISerializer& p_s, bool_t p_present) {
             static const int32_t s_value = static_cast<int32_t>(-70000);
             return p_s.writeSingleOptionalInt32Variable("n", p_present ? &s_value : nullptr, 0, 0, nullptr);
         }},
        {"UInt32", " hex=0", "0", "4000000000",
         [](ISerializer& p_s, bool_t p_present) {
             static const uint32_t s_value = static_cast<uint32_t>(4000000000);
             return p_s.writeSingleOptionalUInt32Variable("n", p_present ? &s_value : nullptr, 0, 0, nullptr);
         }},
        {"Int64", " hex=0", "0", "-5000000000",
         [](ISerializer& p_s, bool_t p_present) {
             static const int64_t s_value = static_cast<int64_t>(-5000000000LL);
             return p_s.writeSingleOptionalInt64Variable("n", p_present ? &s_value : nullptr, 0, 0, nullptr);
         }},
        {"UInt64", " hex=0", "0", "18000000000000000000",
         [](ISerializer& p_s, bool_t p_present) {
             static const uint64_t s_value = static_cast<uint64_t>(18000000000000000000ULL);
             return p_s.writeSingleOptionalUInt64Variable("n", p_present ? &s_value : nullptr, 0, 0, nullptr);
         }},
        {"Float", "", "0", "1.5",
         [](ISerializer& p_s, bool_t p_present) {
             static const float s_value = static_cast<float>(1.5);
             return p_s.writeSingleOptionalFloatVariable("n", p_present ? &s_value : nullptr, 0, nullptr);
         }},
        {"Double", "", "0", "-2.25",
         [](ISerializer& p_s, bool_t p_present) {
             static const double s_value = static_cast<double>(-2.25);
             return p_s.writeSingleOptionalDoubleVariable("n", p_present ? &s_value : nullptr, 0, nullptr);
         }},
        {"String", "", "", "text",
         [](ISerializer& p_s, bool_t p_present) {
             static const String s_value = String("text");
             return p_s.writeSingleOptionalStringVariable("n", p_present ? &s_value : nullptr, 0, nullptr);
         }},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.m_type);
        const std::string type = testCase.m_type;
        // Must follow the order in which noteValue puts its parts together.
        const std::string tail = std::string(testCase.m_flags) + " attr=0";
        // Four combinations per type, each with a new serializer so that the log holds one write
        // only.
        for (int binary : {1, 0}) {
            for (bool_t present : {bool_t(1), bool_t(0)}) {
                TestSerializer serializer;
                serializer.m_binary = binary;
                EXPECT_TRUE(testCase.m_write(serializer, present));
                Log expected;
                // Only the binary form has a separate flag. It is written as a Boolean named after
                // the value with "exist_" in front, before the value.
                if (binary) {
                    expected.push_back(std::string("Boolean exist_n=") + (present ? "1" : "0") + " attr=0");
                }
                // For Int8, binary with a value gives exist_n=1 and n=-5, and binary without one
                // gives exist_n=0 and n=0, so two entries appear either way. Text with a value
                // gives n=-5 alone. Text without one leaves the log empty, and the call still
                // succeeds.
                if (present || binary) {
                    expected.push_back(type + " n=" + (present ? testCase.m_sample : testCase.m_zero) + tail);
                }
                EXPECT_EQ(serializer.m_log, expected) << "binary " << binary << " present " << int(present);
            }
        }
    }
}

TEST(SerializerBaseTest, OptionalValuePassesFlagsAndConverterOn)
{
    TestSerializer serializer;
    const int32_t value = 12;
    EXPECT_TRUE(serializer.writeSingleOptionalInt32Variable("n", &value, 1, 1, convertInt32));
    EXPECT_TRUE(serializer.writeSingleOptionalInt32Variable("n", nullptr, 1, 1, convertInt32));
    // The attribute flag of 1 reaches the value but not the existence flag, which keeps attr=0.
    // The zero value written for null gets the same flags and converter as a real one.
    EXPECT_EQ(serializer.m_log, (Log{"Boolean exist_n=1 attr=0", "Int32 n=12 hex=1 attr=1 conv",
                                     "Boolean exist_n=0 attr=0", "Int32 n=0 hex=1 attr=1 conv"}));
}

TEST(SerializerBaseTest, OptionalValueWriteFailures)
{
    const int32_t value = 12;
    for (const char* failOn : {"Boolean exist_n", "Int32 n"}) {
        // The cast gives both list entries the same pointer type; a bare nullptr would keep the
        // list's type from being deduced.
        for (const int32_t* written : {&value, static_cast<const int32_t*>(nullptr)}) {
            TestSerializer serializer;
            serializer.m_failOn = failOn;
            EXPECT_FALSE(serializer.writeSingleOptionalInt32Variable("n", written, 0, 0, nullptr)) << failOn;
            // A refused flag ends the write after one entry. A refused value comes after a
            // successful flag and leaves two, whether the value was real or the zero in its place.
            EXPECT_EQ(serializer.m_log.size(), serializer.m_failOn == "Boolean exist_n" ? 1u : 2u);
        }
    }
    // The text form writes no flag, so here the failure of the value itself must be what the
    // caller gets back.
    TestSerializer text;
    text.m_binary = 0;
    text.m_failOn = "Int32 n";
    EXPECT_FALSE(text.writeSingleOptionalInt32Variable("n", &value, 0, 0, nullptr));
}

TEST(SerializerBaseTest, ClearRestoresTheInitialState)
{
    TestSerializer serializer;
    // Kept for comparison: clear resets the settings below but must not give the object a new
    // identity.
    const GUID_t guid = serializer.getGUID();
    // Raises the count above 1, so the 1 expected after clear shows that clear sets the count
    // back.
    serializer.addRef();
    serializer.setBaseDirectory("/data/");
    serializer.setSavingDeferredFiles(0);
    // These two getters return references that can be assigned to, and this is how the test sets
    // the class name and GUID. Returning a copy would make the checks after clear meaningless.
    serializer.getObjectClassName() = "Canvas{double}";
    serializer.getObjectClassGUID() = "0123";
    serializer.setFilePath("file.vbf");
    EXPECT_EQ(serializer.getBaseDirectory(), "/data/");
    EXPECT_FALSE(serializer.isSavingDeferredFiles());

    serializer.clear();
    EXPECT_TRUE(serializer.isSavingDeferredFiles());
    EXPECT_TRUE(serializer.getBaseDirectory().isEmpty());
    EXPECT_TRUE(serializer.getObjectClassName().isEmpty());
    EXPECT_TRUE(serializer.getObjectClassGUID().isEmpty());
    EXPECT_EQ(serializer.getFilePath(), nullptr);
    EXPECT_EQ(serializer.getGUID(), guid);
    EXPECT_EQ(serializer.getReferenceCount(), 1u);
    serializer.release();
}

// The last release through either interface destroys the whole object.
TEST(SerializerBaseTest, ReleaseThroughTheInterfacesDestroys)
{
    // Stack doubles in earlier tests have also raised the counter.
    g_destroyed = 0;
    ISerializer* serializer = new TestSerializer();
    // The count starts at 1 and becomes 2 here. The first release brings it back to 1 and the
    // object lives on; the second one destroys it.
    serializer->addRef();
    serializer->release();
    EXPECT_EQ(g_destroyed, 0);
    serializer->release();
    EXPECT_EQ(g_destroyed, 1);

    IDeserializer* deserializer = new TestDeserializer();
    deserializer->release();
    // The counter was not reset in between, so 2 means one serializer and one deserializer.
    EXPECT_EQ(g_destroyed, 2);
}

// Both private parts refuse a null owner by printing an assertion and ending the process with exit
// code 1, not by a signal. GoogleTest runs suites whose names end in DeathTest before the others.
TEST(SerializerBaseDeathTest, PrivatePartsNeedAnOwner)
{
    // The statement runs in a child process, and only the child's stderr is matched. dup2(2, 1)
    // sends its stdout there too, so a message printed to stdout is also found. The parent's
    // output is not affected.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            SerializerReserved reserved(nullptr);
        },
        testing::ExitedWithCode(1), "assert\\(m_object != NULL\\)");
    EXPECT_EXIT(
        {
            dup2(2, 1);
            DeserializerReserved reserved(nullptr);
        },
        testing::ExitedWithCode(1), "assert\\(m_object != NULL\\)");
}

TEST(DeserializerBaseTest, IdentityAndDefaults)
{
    TestDeserializer deserializer;
    EXPECT_EQ(deserializer.getClassName(), "Deserializer");
    EXPECT_TRUE(deserializer.getTypeName().isEmpty());
    EXPECT_EQ(deserializer.getClassGUID(), VEK_DESERIALIZER_CLASS_GUID);
    EXPECT_EQ(IDeserializer::getClassGUIDStatic(), VEK_DESERIALIZER_CLASS_GUID);
    EXPECT_TRUE(deserializer.findClassGUID(VEK_DESERIALIZER_CLASS_GUID));
    EXPECT_TRUE(deserializer.findClassGUID(VEK_OBJECT_CLASS_GUID));
    EXPECT_FALSE(deserializer.findClassGUID(VEK_SERIALIZER_CLASS_GUID));
    // Compared as IDeserializer pointers on both sides, for the same reason as in the serializer
    // test.
    EXPECT_EQ(dynamic_cast<IDeserializer*>(deserializer.queryInterface(VEK_DESERIALIZER_CLASS_GUID)),
              static_cast<IDeserializer*>(&deserializer));
    EXPECT_EQ(deserializer.queryInterface(VEK_SERIALIZER_CLASS_GUID), nullptr);

    EXPECT_TRUE(deserializer.isBinaryFormat());
    EXPECT_FALSE(deserializer.isHeaderPassRequired());
    EXPECT_TRUE(deserializer.getFormatName().isEmpty());
    EXPECT_FALSE(deserializer.hasXmlDeclaration());
    // Starts with a text of its own to show that the refused read leaves the caller's string as it
    // was.
    String text("kept");
    EXPECT_FALSE(deserializer.readStringValue(text));
    EXPECT_EQ(text, "kept");
    EXPECT_TRUE(deserializer.getBaseDirectory().isEmpty());
    EXPECT_TRUE(deserializer.getObjectClassName().isEmpty());
    EXPECT_TRUE(deserializer.getObjectClassGUID().isEmpty());
    ASSERT_NE(deserializer.getDeserializerReserved(), nullptr);
    EXPECT_EQ(deserializer.getDeserializerReserved()->m_object, &deserializer);

    // Both settings are made non-empty first, so the empty answers after clear come from clear and
    // not from construction.
    deserializer.setBaseDirectory("/data/");
    deserializer.getObjectClassName() = "Canvas{double}";
    deserializer.clear();
    EXPECT_TRUE(deserializer.getBaseDirectory().isEmpty());
    EXPECT_TRUE(deserializer.getObjectClassName().isEmpty());
}

// Reads one present value in binary and then in text form. T has to be given at the call, because
// a lambda cannot be matched against the std::function parameter to deduce it. p_stored must be
// text that parseValue turns into exactly p_expected.
template <typename T>
void checkOptionalRead(const char* p_stored, const T& p_expected,
                       std::function<bool_t(IDeserializer&, bool_t&, T*&)> p_read)
{
    SCOPED_TRACE(showValue(p_expected));
    {  // Binary, present.
        TestDeserializer deserializer;
        deserializer.m_stored = {{"exist_n", "1"}, {"n", p_stored}};
        // 7 is neither 0 nor 1, so finding 1 afterwards proves that the read set it.
        bool_t exists = 7;
        T* value = nullptr;
        EXPECT_TRUE(p_read(deserializer, exists, value));
        // Stops this helper before a null pointer is dereferenced.
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(*value, p_expected);
        EXPECT_EQ(exists, 1);
        // The deserializer allocated the value and the caller owns it.
        freeValue(value);
    }
    {  // Text, present.
        TestDeserializer deserializer;
        deserializer.m_binary = 0;
        // No "exist_n" entry: in text form the presence of the value itself decides, so looking
        // for the flag would make this read report absence.
        deserializer.m_stored = {{"n", p_stored}};
        bool_t exists = 0;
        T* value = nullptr;
        EXPECT_TRUE(p_read(deserializer, exists, value));
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(*value, p_expected);
        EXPECT_EQ(exists, 1);
        freeValue(value);
    }
}

TEST(DeserializerBaseTest, PresentOptionalValuesOfEveryType)
{
    // The types and samples are those of the optional write test, so the two directions can be
    // compared row by row.
    checkOptionalRead<bool_t>("1", static_cast<bool_t>(1), [](IDeserializer& p_d, bool_t& p_exists, bool_t*& p_value) {
        return p_d.readSingleOptionalBooleanVariable("n", p_exists, p_value, nullptr);
    });
    checkOptionalRead<int8_t>("-5", static_cast<int8_t>(-5),
                              [](IDeserializer& p_d, bool_t& p_exists, int8_t*& p_value) {
                                  return p_d.readSingleOptionalInt8Variable("n", p_exists, p_value, nullptr);
                              });
    checkOptionalRead<uint8_t>("200", static_cast<uint8_t>(200),
                               [](IDeserializer& p_d, bool_t& p_exists, uint8_t*& p_value) {
                                   return p_d.readSingleOptionalUInt8Variable("n", p_exists, p_value, nullptr);
                               });
    checkOptionalRead<int16_t>("-300", static_cast<int16_t>(-300),
                               [](IDeserializer& p_d, bool_t& p_exists, int16_t*& p_value) {
                                   return p_d.readSingleOptionalInt16Variable("n", p_exists, p_value, nullptr);
                               });
    checkOptionalRead<uint16_t>("60000", static_cast<uint16_t>(60000),
                                [](IDeserializer& p_d, bool_t& p_exists, uint16_t*& p_value) {
                                    return p_d.readSingleOptionalUInt16Variable("n", p_exists, p_value, nullptr);
                                });
    checkOptionalRead<int32_t>("-70000", static_cast<int32_t>(-70000),
                               [](IDeserializer& p_d, bool_t& p_exists, int32_t*& p_value) {
                                   return p_d.readSingleOptionalInt32Variable("n", p_exists, p_value, nullptr);
                               });
    checkOptionalRead<uint32_t>("4000000000", static_cast<uint32_t>(4000000000),
                                [](IDeserializer& p_d, bool_t& p_exists, uint32_t*& p_value) {
                                    return p_d.readSingleOptionalUInt32Variable("n", p_exists, p_value, nullptr);
                                });
    checkOptionalRead<int64_t>("-5000000000", static_cast<int64_t>(-5000000000LL),
                               [](IDeserializer& p_d, bool_t& p_exists, int64_t*& p_value) {
                                   return p_d.readSingleOptionalInt64Variable("n", p_exists, p_value, nullptr);
                               });
    checkOptionalRead<uint64_t>("18000000000000000000", static_cast<uint64_t>(18000000000000000000ULL),
                                [](IDeserializer& p_d, bool_t& p_exists, uint64_t*& p_value) {
                                    return p_d.readSingleOptionalUInt64Variable("n", p_exists, p_value, nullptr);
                                });
    // 1.5 and -2.25 have exact binary forms, so comparing the parsed numbers with EXPECT_EQ needs
    // no tolerance.
    checkOptionalRead<float>("1.5", static_cast<float>(1.5), [](IDeserializer& p_d, bool_t& p_exists, float*& p_value) {
        return p_d.readSingleOptionalFloatVariable("n", p_exists, p_value, nullptr);
    });
    checkOptionalRead<double>("-2.25", static_cast<double>(-2.25),
                              [](IDeserializer& p_d, bool_t& p_exists, double*& p_value) {
                                  return p_d.readSingleOptionalDoubleVariable("n", p_exists, p_value, nullptr);
                              });
    checkOptionalRead<String>("text", String("text"), [](IDeserializer& p_d, bool_t& p_exists, String*& p_value) {
        return p_d.readSingleOptionalStringVariable("n", p_exists, p_value, nullptr);
    });
}

// Binary: an absent flag gives null and leaves exists alone; a present value
// stays allocated even when reading it fails. Text: absence and failure give
// null.
TEST(DeserializerBaseTest, AbsentAndFailingOptionalValues)
{
    // m_result, m_exists and m_hasValue are the expected outcome. An m_exists of 7 means that the
    // call must leave the caller's variable alone.
    struct Case {
        const char* m_name;
        int m_binary;
        std::map<std::string, std::string> m_stored;
        std::set<std::string> m_failing;
        bool_t m_result;
        bool_t m_exists;
        bool m_hasValue;
    };
    // In the first row n holds 5, yet the false flag must keep it from the caller. In the third
    // the flag reads as 1 and the value fails: exists stays 7, so the flag's value is not passed
    // on, but an allocated value is returned. The last two rows differ in the answer: an absent
    // text value succeeds with exists 0, an unreadable one fails with exists 7.
    const Case cases[] = {
        {"binary flag false", 1, {{"exist_n", "0"}, {"n", "5"}}, {}, 1, 7, false},
        {"binary flag unreadable", 1, {{"n", "5"}}, {"exist_n"}, 0, 7, false},
        {"binary value unreadable", 1, {{"exist_n", "1"}}, {"n"}, 0, 7, true},
        {"text absent", 0, {}, {}, 1, 0, false},
        {"text unreadable", 0, {}, {"n"}, 0, 7, false},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.m_name);
        TestDeserializer deserializer;
        deserializer.m_binary = testCase.m_binary;
        deserializer.m_stored = testCase.m_stored;
        deserializer.m_failing = testCase.m_failing;
        bool_t exists = 7;
        // The pointer starts out non-null, so a null afterwards was put there by the call. It
        // points at a local variable, which the call must replace without freeing.
        int32_t previous = 1;
        int32_t* value = &previous;
        EXPECT_EQ(deserializer.readSingleOptionalInt32Variable("n", exists, value, nullptr), testCase.m_result);
        EXPECT_EQ(exists, testCase.m_exists);
        EXPECT_EQ(value != nullptr, testCase.m_hasValue);
        if (value != nullptr) {
            // A returned value has to be a new allocation, not the caller's old target. The one
            // row that gets here failed to read its value, so the new int32 still holds 0.
            EXPECT_NE(value, &previous);
            EXPECT_EQ(*value, 0);
            // Ownership passes to the caller even though the read failed, so the value has to be
            // freed here too.
            freeValue(value);
        }
    }
}

// An empty text must not be taken for an absent one: the caller gets an allocated String of length
// zero, not null.
TEST(DeserializerBaseTest, EmptyStringStaysPresent)
{
    for (int binary : {1, 0}) {
        TestDeserializer deserializer;
        deserializer.m_binary = binary;
        // Serves both passes. Binary needs the flag "exist_n"; the text form goes by n alone,
        // which is stored although it is empty.
        deserializer.m_stored = {{"exist_n", "1"}, {"n", ""}};
        bool_t exists = 0;
        String* value = nullptr;
        EXPECT_TRUE(deserializer.readSingleOptionalStringVariable("n", exists, value, nullptr));
        // The streamed number tells which of the two forms returned null.
        ASSERT_NE(value, nullptr) << binary;
        EXPECT_TRUE(value->isEmpty());
        delete value;
    }
}

}  // namespace

}  // namespace test_serializer_base
