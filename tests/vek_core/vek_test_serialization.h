// Serializer and deserializer doubles for the object tests: the recording
// and scripted classes serve the operations Object uses and note the names of
// the other operations called.
#ifndef VEK_TEST_SERIALIZATION_H
#define VEK_TEST_SERIALIZATION_H

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "vek_test_null_objects.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"

namespace vek_test {

using namespace vek;

// Notes in m_calls the names of the null operations called, in order.
template <typename Base>
class CallNoting : public Base {
public:
    mutable std::vector<std::string> m_calls;

    void onCall(const char* p_operation) const override { m_calls.push_back(p_operation); }
};

// One field as a serializer saw it.
struct WrittenField {
    std::string m_kind;  // "string", "int32", "header string", "header int32"
    std::string m_name;
    std::string m_value;
    bool m_asAttribute;

    bool operator==(const WrittenField& p_other) const
    {
        return m_kind == p_other.m_kind && m_name == p_other.m_name && m_value == p_other.m_value &&
               m_asAttribute == p_other.m_asAttribute;
    }
};

inline std::ostream& operator<<(std::ostream& p_stream, const WrittenField& p_field)
{
    return p_stream << "{" << p_field.m_kind << " " << p_field.m_name << "=\"" << p_field.m_value << "\""
                    << (p_field.m_asAttribute ? " attribute" : "") << "}";
}

// Notes the string and int32 fields written and declared. A binary one
// answers isBinaryFormat with 1, a text one with 0. m_failAt makes the
// write with that index (from 0, counting every noted field) fail.
class RecordingSerializer : public CallNoting<NullSerializer> {
public:
    explicit RecordingSerializer(bool_t p_binary) : m_binary(p_binary), m_failAt(-1) {}

    bool_t isBinaryFormat() override { return m_binary; }

    bool_t writeSingleStringVariable(const String& p_name, const String& p_value, bool_t p_asAttribute,
                                     ValueTextConverter<String> p_converter) override
    {
        m_converterGiven = m_converterGiven || p_converter != nullptr;
        return note({"string", p_name.getData(), p_value.getData(), p_asAttribute != 0});
    }
    bool_t writeHeaderSingleStringVariable(const String& p_name, const String& p_value, bool_t&) override
    {
        return note({"header string", p_name.getData(), p_value.getData(), false});
    }
    bool_t writeSingleInt32Variable(const String& p_name, const int32_t& p_value, bool_t, bool_t p_asAttribute,
                                    ValueTextConverter<int32_t>) override
    {
        return note({"int32", p_name.getData(), std::to_string(p_value), p_asAttribute != 0});
    }
    bool_t writeHeaderSingleInt32Variable(const String& p_name, const int32_t& p_value, bool_t&) override
    {
        return note({"header int32", p_name.getData(), std::to_string(p_value), false});
    }

    bool_t m_binary;
    int m_failAt;
    bool m_converterGiven = false;
    std::vector<WrittenField> m_fields;

private:
    bool_t note(const WrittenField& p_field)
    {
        const bool fail = static_cast<int>(m_fields.size()) == m_failAt;
        m_fields.push_back(p_field);
        return fail ? 0 : 1;
    }
};

// Answers the string and int32 reads from its tables; a name missing from
// both is absent (true, exists 0). Notes the names read, in order; a read of
// m_failOn fails.
class ScriptedDeserializer : public CallNoting<NullDeserializer> {
public:
    bool_t readSingleStringVariable(const String& p_name, bool_t& p_exists, String& p_value,
                                    ValueTextConverter<String>) override
    {
        m_reads.push_back(p_name.getData());
        if (m_failOn == p_name.getData()) {
            return 0;
        }
        auto it = m_strings.find(p_name.getData());
        p_exists = it != m_strings.end() ? 1 : 0;
        if (p_exists) {
            p_value = it->second.c_str();
        }
        return 1;
    }
    bool_t readSingleInt32Variable(const String& p_name, bool_t& p_exists, int32_t& p_value,
                                   ValueTextConverter<int32_t>) override
    {
        m_reads.push_back(p_name.getData());
        if (m_failOn == p_name.getData()) {
            return 0;
        }
        auto it = m_ints.find(p_name.getData());
        p_exists = it != m_ints.end() ? 1 : 0;
        if (p_exists) {
            p_value = it->second;
        }
        return 1;
    }

    std::map<std::string, std::string> m_strings;
    std::map<std::string, int32_t> m_ints;
    std::string m_failOn;
    std::vector<std::string> m_reads;
};

}  // namespace vek_test

#endif
