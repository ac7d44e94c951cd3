// Serializer and deserializer doubles for the value-type tests. The Null
// bases answer every operation with a failure or an empty value and note its
// name in m_unexpected; the recording serializer notes the value-type calls
// and keeps the written values by member path, which the replaying
// deserializer serves back.
#ifndef VEK_TEST_VALUE_SERIALIZER_H
#define VEK_TEST_VALUE_SERIALIZER_H

#include "vek_test_null_objects.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace vek_test {

using namespace vek;

// Recorded values by member path.
typedef std::map<std::string, std::string> ValueMap;

// Notes in m_unexpected the names of the null operations called, in order.
template <typename Base>
class UnexpectedNoting : public Base {
public:
    // Mutable because onCall is const and still has to append here. An empty list after a test
    // means that no operation fell through to the null base.
    mutable std::vector<std::string> m_unexpected;

    void onCall(const char* p_operation) const override { m_unexpected.push_back(p_operation); }
};

// The doubles below override the operations the value types are expected to use. Everything else
// stays with these bases, so an unplanned call shows up in m_unexpected as well as failing or
// answering empty.
typedef UnexpectedNoting<NullSerializer> NullSerializerBase;
typedef UnexpectedNoting<NullDeserializer> NullDeserializerBase;

// Builds from the stored length instead of searching for a terminating zero, so the copy has
// exactly getLength() characters.
inline std::string toText(const String& p_text) { return std::string(p_text.getData(), p_text.getLength()); }
// The integer recorders widen to 64 bits before calling these overloads, which also makes 8-bit
// values print as digits and not as characters.
inline std::string numberText(uint64_t p_value) { return std::to_string(p_value); }
inline std::string numberText(int64_t p_value) { return std::to_string(p_value); }
// Needed for arrays of uint32_t, whose elements are passed on unwidened; without an exact match
// the call would be ambiguous between the 64-bit and floating-point overloads.
inline std::string numberText(uint32_t p_value) { return std::to_string(p_value); }
inline std::string numberText(float p_value)
{
    // Nine significant digits are enough for a float to survive the trip to text and back. 0.5
    // gives "0.5", while 0.1f gives "0.100000001", so expected texts in tests must allow for the
    // longer form.
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%.9g", static_cast<double>(p_value));
    return buffer;
}
inline std::string numberText(double p_value)
{
    // Seventeen significant digits do the same for a double: 0.1 gives "0.10000000000000001".
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%.17g", p_value);
    return buffer;
}

// Notes each call as "<operation> <path>[=<value>][ attr]" in m_calls, and
// keeps each written value under its path ("color.r") in m_values. The call
// with index m_failAt (counting value, header and structure calls) fails.
class RecordingValueSerializer : public NullSerializerBase {
public:
    explicit RecordingValueSerializer(bool p_binary) : m_binary(p_binary) {}

    // Besides answering isBinaryFormat, this decides how integers are recorded: as digits when
    // binary, otherwise as the converter's name if a converter is given and succeeds.
    bool m_binary;
    // Set to 0 to have beginWriteHeaderStructure answer false although the call is noted and has
    // not been made to fail through m_failAt.
    bool_t m_declareStructures = 1;
    // Zero-based position in m_calls, so 2 fails the third noted call. The default of -1 matches
    // no position.
    int m_failAt = -1;
    std::vector<std::string> m_calls;
    // Has the same type as ValueMap, so it can be handed straight to a ReplayDeserializer for a
    // round trip. Writing the same path twice keeps the later text.
    std::map<std::string, std::string> m_values;

    bool_t isBinaryFormat() override { return m_binary; }

    bool_t beginWriteHeaderStructure(const String& p_structName) override
    {
        // note comes first so that the call is recorded, and takes up its index, whatever
        // m_declareStructures says.
        return note("beginWriteHeaderStructure " + toText(p_structName)) && m_declareStructures;
    }
    // The end calls take up an index in m_calls too, but return nothing, so an m_failAt that lands
    // on one has no effect.
    void endWriteHeaderStructure() override { note("endWriteHeaderStructure"); }
    bool_t writeHeaderSingleVariable(const String& p_name, uint8_t p_typeCode, uint8_t p_elementTypeCode,
                                     const String& p_structName) override
    {
        // The codes go through std::to_string because a uint8_t appended directly to a string
        // would become a character.
        return note("writeHeaderSingleVariable " + path(p_name) + " " + std::to_string(p_typeCode) + " " +
                    std::to_string(p_elementTypeCode) + " " + toText(p_structName));
    }
    bool_t beginWriteSingleVariable(const String& p_name, bool_t p_isDeclaration) override
    {
        // The note is made before the name is pushed, so the line shows the structure's own path
        // once. Beginning "color" at the top level notes "color", and its member "r" is then noted
        // as "color.r".
        bool_t result = note("beginWriteSingleVariable " + path(p_name) + (p_isDeclaration ? " declaration" : ""));
        // Pushed even when the call is made to fail, so a matching end call is needed in that case
        // too; without it later paths would keep this part.
        m_prefix.push_back(toText(p_name));
        return result;
    }
    void endWriteSingleVariable() override
    {
        note("endWriteSingleVariable");
        // An end without a begin is noted but otherwise harmless; calling pop_back on an empty
        // vector would be undefined behaviour.
        if (!m_prefix.empty()) {
            m_prefix.pop_back();
        }
    }

// Generates one header override per kind, with #p_kind putting the kind into the noted operation
// name. The value is not noted and the bool_t output is left as the caller set it, so header calls
// appear in m_calls but not in m_values.
#define VEK_TEST_HEADER(p_kind, p_type)                                                              \
    bool_t writeHeaderSingle##p_kind##Variable(const String& p_name, const p_type&, bool_t&) override \
    {                                                                                                \
        return note("writeHeaderSingle" #p_kind "Variable " + path(p_name));                         \
    }
    VEK_TEST_HEADER(Boolean, bool_t)
    VEK_TEST_HEADER(Int8, int8_t)
    VEK_TEST_HEADER(UInt8, uint8_t)
    VEK_TEST_HEADER(Int16, int16_t)
    VEK_TEST_HEADER(UInt16, uint16_t)
    VEK_TEST_HEADER(Int32, int32_t)
    VEK_TEST_HEADER(UInt32, uint32_t)
    VEK_TEST_HEADER(Int64, int64_t)
    VEK_TEST_HEADER(UInt64, uint64_t)
    VEK_TEST_HEADER(Float, float)
    VEK_TEST_HEADER(Double, double)
    VEK_TEST_HEADER(String, String)
#undef VEK_TEST_HEADER

#define VEK_TEST_INTEGER(p_kind, p_type, p_wide)                                                              \
    bool_t writeSingle##p_kind##Variable(const String& p_name, const p_type& p_value, bool_t p_hexadecimal,     \
                                         bool_t p_asAttribute, ValueTextConverter<p_type> p_converter) override \
    {                                                                                                          \
        std::string text = numberText(static_cast<p_wide>(p_value));                                           \
        if (!m_binary && p_converter != nullptr) {                                                             \
            String name;                                                                                       \
            p_type value = p_value;                                                                            \
            if (p_converter(name, value, 0)) {                                                                 \
                text = toText(name);                                                                           \
            }                                                                                                  \
        }                                                                                                      \
        return value("writeSingle" #p_kind "Variable", p_name, text, p_asAttribute, p_hexadecimal);            \
    }
    VEK_TEST_INTEGER(Int8, int8_t, int64_t)
    VEK_TEST_INTEGER(UInt8, uint8_t, uint64_t)
    VEK_TEST_INTEGER(Int16, int16_t, int64_t)
    VEK_TEST_INTEGER(UInt16, uint16_t, uint64_t)
    VEK_TEST_INTEGER(Int32, int32_t, int64_t)
    VEK_TEST_INTEGER(UInt32, uint32_t, uint64_t)
    VEK_TEST_INTEGER(Int64, int64_t, int64_t)
    VEK_TEST_INTEGER(UInt64, uint64_t, uint64_t)
#undef VEK_TEST_INTEGER

    bool_t writeSingleBooleanVariable(const String& p_name, const bool_t& p_value, bool_t p_asAttribute,
                                      ValueTextConverter<bool_t>) override
    {
        // Recorded as a digit in both formats; the converter is not consulted. The zero passed
        // last means that no hex mark is added.
        return value("writeSingleBooleanVariable", p_name, p_value ? "1" : "0", p_asAttribute, 0);
    }
    bool_t writeSingleFloatVariable(const String& p_name, const float& p_value, bool_t p_asAttribute,
                                    ValueTextConverter<float>) override
    {
        return value("writeSingleFloatVariable", p_name, numberText(p_value), p_asAttribute, 0);
    }
    bool_t writeSingleDoubleVariable(const String& p_name, const double& p_value, bool_t p_asAttribute,
                                     ValueTextConverter<double>) override
    {
        return value("writeSingleDoubleVariable", p_name, numberText(p_value), p_asAttribute, 0);
    }
    bool_t writeSingleStringVariable(const String& p_name, const String& p_value, bool_t p_asAttribute,
                                     ValueTextConverter<String>) override
    {
        return value("writeSingleStringVariable", p_name, toText(p_value), p_asAttribute, 0);
    }

    bool_t writeHeaderMultipleFloatVariables(const String& p_name, uint32_t p_count, const float*, bool_t&) override
    {
        // Only the element count is noted for an array header; the elements are recorded by the
        // matching write call.
        return note("writeHeaderMultipleFloatVariables " + path(p_name) + " " + std::to_string(p_count));
    }
    bool_t writeHeaderMultipleDoubleVariables(const String& p_name, uint32_t p_count, const double*, bool_t&) override
    {
        return note("writeHeaderMultipleDoubleVariables " + path(p_name) + " " + std::to_string(p_count));
    }
    bool_t writeMultipleFloatVariables(const String& p_name, uint32_t p_count, const float* p_values,
                                       uint32_t p_itemsPerLine, ValueTextConverter<float>) override
    {
        return values("writeMultipleFloatVariables", p_name, p_count, p_values, p_itemsPerLine);
    }
    bool_t writeMultipleDoubleVariables(const String& p_name, uint32_t p_count, const double* p_values,
                                        uint32_t p_itemsPerLine, ValueTextConverter<double>) override
    {
        return values("writeMultipleDoubleVariables", p_name, p_count, p_values, p_itemsPerLine);
    }

protected:
    // Names of the structures currently open, outermost first. The begin calls push and the end
    // calls pop, so both must be paired for the paths to be right.
    std::vector<std::string> m_prefix;

    // Joins the open structures and the name with dots: with "light" and "color" open, "r" becomes
    // "light.color.r". With nothing open the result is the bare name.
    std::string path(const String& p_name) const
    {
        std::string result;
        for (const std::string& part : m_prefix) {
            result += part + ".";
        }
        return result + toText(p_name);
    }
    bool_t note(const std::string& p_call)
    {
        // Compared before the push, when the size is still the index of the call being noted. A
        // failing call is recorded like the others, so a test can see where writing stopped.
        bool_t ok = static_cast<int>(m_calls.size()) != m_failAt;
        m_calls.push_back(p_call);
        return ok;
    }
    bool_t value(const char* p_operation, const String& p_name, const std::string& p_text, bool_t p_asAttribute,
                 bool_t p_hexadecimal)
    {
        // Gives for example "writeSingleFloatVariable color.r=0.5 attr". The hex mark only reports
        // the flag; the recorded number stays decimal, which is what the replaying side parses.
        std::string call = std::string(p_operation) + " " + path(p_name) + "=" + p_text;
        if (p_asAttribute) {
            call += " attr";
        }
        if (p_hexadecimal) {
            call += " hex";
        }
        // Stored before note decides the result, so the value is kept even for a call that is made
        // to fail.
        m_values[path(p_name)] = p_text;
        return note(call);
    }
    template <typename T>
    bool_t values(const char* p_operation, const String& p_name, uint32_t p_count, const T* p_values,
                  uint32_t p_itemsPerLine)
    {
        // The elements are joined by single spaces, as in "1 0.5 0", the form readArray takes
        // apart again. A count of 0 stores an empty text and does not touch p_values.
        std::string text;
        for (uint32_t i = 0; i < p_count; ++i) {
            if (i != 0) {
                text += ' ';
            }
            text += numberText(p_values[i]);
        }
        m_values[path(p_name)] = text;
        // The call line holds the count and the items per line, such as "3/4", and leaves the
        // elements to m_values.
        return note(std::string(p_operation) + " " + path(p_name) + " " + std::to_string(p_count) + "/" +
                    std::to_string(p_itemsPerLine));
    }
};

// The recording serializer that also notes arrays of structures and their
// items ("<name>.<index>" paths), typed variables, integer arrays, and
// answers for its own top-level interface.
class ArrayRecordingSerializer : public RecordingValueSerializer {
public:
    explicit ArrayRecordingSerializer(bool p_binary) : RecordingValueSerializer(p_binary) {}

    // The serializer itself stands for its top-level interface.
    vek::IObject* getTopLevelInterface() const override { return const_cast<ArrayRecordingSerializer*>(this); }
    bool_t beginWriteUnknownSingleVariable(const String& p_name, const String& p_typeName,
                                           bool_t p_isDeclaration) override
    {
        // The type name appears in the call line only. The path is built from the variable name
        // alone, so members are found under the same path whatever the type.
        bool_t result = note("beginWriteUnknownSingleVariable " + path(p_name) + " " + toText(p_typeName) +
                             (p_isDeclaration ? " declaration" : ""));
        m_prefix.push_back(toText(p_name));
        return result;
    }
    // Items are noted under "<name>.<index>".
    bool_t beginWriteMultipleVariables(const String& p_name, uint32_t p_count, uint8_t p_elementTypeCode) override
    {
        bool_t result = note("beginWriteMultipleVariables " + path(p_name) + " " + std::to_string(p_count) + " " +
                             std::to_string(p_elementTypeCode));
        // The array name becomes one path part and the item index the next, so member "x" of the
        // first item of "points" is recorded under "points.0.x".
        m_prefix.push_back(toText(p_name));
        return result;
    }
    void endWriteMultipleVariables() override
    {
        note("endWriteMultipleVariables");
        if (!m_prefix.empty()) {
            m_prefix.pop_back();
        }
    }
    bool_t beginWriteSingleVariableItem(uint32_t p_index) override
    {
        // Notes the bare index and not the path; the array it belongs to follows from the
        // preceding begin call.
        bool_t result = note("beginWriteSingleVariableItem " + std::to_string(p_index));
        m_prefix.push_back(std::to_string(p_index));
        return result;
    }
    void endWriteSingleVariableItem() override
    {
        note("endWriteSingleVariableItem");
        // Removes the last part without checking that it is an index, so an item has to be closed
        // before its array, and any structure inside the item before that.
        if (!m_prefix.empty()) {
            m_prefix.pop_back();
        }
    }
    bool_t writeHeaderMultipleUInt32Variables(const String& p_name, uint32_t p_count, const uint32_t*,
                                              bool_t&) override
    {
        return note("writeHeaderMultipleUInt32Variables " + path(p_name) + " " + std::to_string(p_count));
    }
    bool_t writeMultipleUInt32Variables(const String& p_name, uint32_t p_count, const uint32_t* p_values,
                                        uint32_t p_itemsPerLine, bool_t p_hexadecimal,
                                        ValueTextConverter<uint32_t>) override
    {
        // The hexadecimal flag changes the noted operation name and not the stored text, which
        // stays decimal.
        return values(p_hexadecimal ? "writeMultipleUInt32Variables(hex)" : "writeMultipleUInt32Variables", p_name,
                      p_count, p_values, p_itemsPerLine);
    }
};

// Serves values by member path; a path it lacks is absent (exists false,
// success, value untouched). Reading the path m_failOn fails.
class ReplayDeserializer : public NullDeserializerBase {
public:
    explicit ReplayDeserializer(ValueMap p_values) : m_values(std::move(p_values)) {}

    std::map<std::string, std::string> m_values;
    // A full member path such as "color.r". The path of a structure works as well, and then its
    // begin call fails.
    std::string m_failOn;
    // Paths in the order they were asked for, with "begin <path>" and "end" around structures.
    // Absent and failing reads are listed too.
    std::vector<std::string> m_reads;

    bool_t beginReadSingleVariable(const String& p_name, bool_t& p_exists) override
    {
        std::string prefix = path(p_name);
        m_reads.push_back("begin " + prefix);
        // On this failure p_exists keeps the caller's value and no prefix is pushed.
        if (prefix == m_failOn) {
            return 0;
        }
        // Structures have no entry of their own; one exists if some key lies below it. The map is
        // sorted, so lower_bound with "color." lands on the first such key, for example "color.b".
        // The dot keeps a key like "colorful" from counting as a member of "color".
        std::map<std::string, std::string>::const_iterator it = m_values.lower_bound(prefix + ".");
        p_exists = it != m_values.end() && it->first.compare(0, prefix.size() + 1, prefix + ".") == 0;
        // An absent structure pushes nothing, so endReadSingleVariable belongs only after a begin
        // that reported existence. Otherwise it would remove the part of the enclosing structure.
        if (p_exists) {
            m_prefix.push_back(toText(p_name));
        }
        return 1;
    }
    void endReadSingleVariable() override
    {
        m_reads.push_back("end");
        if (!m_prefix.empty()) {
            m_prefix.pop_back();
        }
    }

// Generates one read override per kind. find settles the absent and failing cases and has already
// set p_exists and the result; only a text that was found reaches parse, so p_value is untouched
// otherwise.
#define VEK_TEST_READ(p_kind, p_type)                                                                        \
    bool_t readSingle##p_kind##Variable(const String& p_name, bool_t& p_exists, p_type& p_value,              \
                                        ValueTextConverter<p_type> p_converter) override                     \
    {                                                                                                        \
        bool_t ok = 0;                                                                                       \
        const std::string* text = find(p_name, p_exists, ok);                                                \
        if (text == nullptr) {                                                                               \
            return ok;                                                                                       \
        }                                                                                                    \
        return parse(*text, p_value, p_converter);                                                           \
    }
    VEK_TEST_READ(Boolean, bool_t)
    VEK_TEST_READ(Int8, int8_t)
    VEK_TEST_READ(UInt8, uint8_t)
    VEK_TEST_READ(Int16, int16_t)
    VEK_TEST_READ(UInt16, uint16_t)
    VEK_TEST_READ(Int32, int32_t)
    VEK_TEST_READ(UInt32, uint32_t)
    VEK_TEST_READ(Int64, int64_t)
    VEK_TEST_READ(UInt64, uint64_t)
    VEK_TEST_READ(Float, float)
    VEK_TEST_READ(Double, double)
    VEK_TEST_READ(String, String)
#undef VEK_TEST_READ

    bool_t readMultipleFloatVariables(const String& p_name, bool_t& p_exists, uint32_t p_count, float* p_values,
                                      ValueTextConverter<float>) override
    {
        // Elements are read as plain numbers; the converter is not used.
        return readArray(p_name, p_exists, p_count, p_values);
    }
    bool_t readMultipleDoubleVariables(const String& p_name, bool_t& p_exists, uint32_t p_count, double* p_values,
                                       ValueTextConverter<double>) override
    {
        return readArray(p_name, p_exists, p_count, p_values);
    }

private:
    // Works like the recorder's prefix and must yield the same dotted paths, since these are the
    // keys looked up in m_values.
    std::vector<std::string> m_prefix;

    std::string path(const String& p_name) const
    {
        std::string result;
        for (const std::string& part : m_prefix) {
            result += part + ".";
        }
        return result + toText(p_name);
    }
    // The stored text; null for an absent path (p_ok 1, p_exists 0) or a
    // failing read (p_ok 0).
    const std::string* find(const String& p_name, bool_t& p_exists, bool_t& p_ok)
    {
        // Logged before any decision, so that m_reads also shows reads that fail or find nothing.
        std::string key = path(p_name);
        m_reads.push_back(key);
        p_exists = 0;
        p_ok = key != m_failOn;
        if (!p_ok) {
            return nullptr;
        }
        std::map<std::string, std::string>::const_iterator it = m_values.find(key);
        if (it == m_values.end()) {
            return nullptr;
        }
        // Set before the text is parsed, so a value that is present but cannot be parsed is
        // reported as existing together with a failure.
        p_exists = 1;
        // Points into m_values, so it holds only while that entry stays in the map; the callers
        // use it at once.
        return &it->second;
    }
    template <typename T>
    bool_t parse(const std::string& p_text, T& p_value, ValueTextConverter<T> p_converter)
    {
        // The branch is chosen at compile time because the assignments and conversions of one kind
        // would not compile for the others.
        if constexpr (std::is_same_v<T, String>) {
            (void)p_converter;
            p_value = p_text.c_str();
        } else if constexpr (std::is_floating_point_v<T>) {
            (void)p_converter;
            p_value = static_cast<T>(std::strtod(p_text.c_str(), nullptr));
        } else {
            char* end = nullptr;
            unsigned long long number = std::strtoull(p_text.c_str(), &end, 10);
            // Text counts as a number only if digits were found and nothing follows them.
            // "OPTIONAL_3" stops at the first character and "3x" at the x, so both go to the
            // converter as names; without a converter the read fails.
            if (end == p_text.c_str() || *end != 0) {
                String name(p_text.c_str());
                // The converter fills a temporary, so p_value changes only when the name was
                // accepted.
                T value{};
                if (p_converter == nullptr || !p_converter(name, value, 1)) {
                    return 0;
                }
                p_value = value;
                return 1;
            }
            // strtoull accepts a minus sign but wraps the result, turning "-5" into 2^64 - 5.
            // Negative text is therefore parsed again as signed, which gives -5.
            if (p_text[0] == '-') {
                p_value = static_cast<T>(std::strtoll(p_text.c_str(), nullptr, 10));
            } else {
                p_value = static_cast<T>(number);
            }
        }
        return 1;
    }
    template <typename T>
    bool_t readArray(const String& p_name, bool_t& p_exists, uint32_t p_count, T* p_values)
    {
        bool_t ok = 0;
        const std::string* text = find(p_name, p_exists, ok);
        if (text == nullptr) {
            return ok;
        }
        const char* cursor = text->c_str();
        for (uint32_t i = 0; i < p_count; ++i) {
            char* end = nullptr;
            double number = std::strtod(cursor, &end);
            // No progress means that the text holds fewer numbers than p_count, or something that
            // is not a number. The read then fails, with the elements before this one already
            // written.
            if (end == cursor) {
                return 0;
            }
            p_values[i] = static_cast<T>(number);
            // The next strtod skips the space left in front of the next number, so "1 0.5 0" is
            // consumed in three steps. Text beyond p_count numbers is not looked at.
            cursor = end;
        }
        return 1;
    }

};

}  // namespace vek_test

#endif
