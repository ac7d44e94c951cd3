// A serializer that notes the simple fields written and declared, and a
// deserializer that answers simple fields from a table by name, for the
// tests of classes and records that read and write named fields.
#ifndef VEK_TEST_FIELD_DOUBLES_H
#define VEK_TEST_FIELD_DOUBLES_H

#include <cstdlib>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "vek_test_null_objects.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"

namespace vek_test {

// One field as the serializer saw it: kind ("string", "bool", "uint8",
// "uint32", "uint64", "int32", "bytes", or "header " and the kind for a
// declaration), name, value as text (a converter's text when it gave one;
// for "bytes" the count and the row length), attribute flag.
struct NotedField {
    std::string m_kind;
    std::string m_name;
    std::string m_value;
    bool m_asAttribute;

    bool operator==(const NotedField& p_other) const
    {
        return m_kind == p_other.m_kind && m_name == p_other.m_name && m_value == p_other.m_value &&
               m_asAttribute == p_other.m_asAttribute;
    }
};

inline std::ostream& operator<<(std::ostream& p_stream, const NotedField& p_field)
{
    return p_stream << "{" << p_field.m_kind << " " << p_field.m_name << "=\"" << p_field.m_value << "\""
                    << (p_field.m_asAttribute ? " attribute" : "") << "}";
}

// Binary (one pass) or text (two runs). m_failAt makes the noted field with
// that index fail.
class FieldRecorder : public NullSerializer {
public:
    explicit FieldRecorder(bool_t p_binary) : m_binary(p_binary) {}

    bool_t isBinaryFormat() override { return m_binary; }

    bool_t writeSingleStringVariable(const vek::String& p_name, const vek::String& p_value, bool_t p_asAttribute,
                                     vek::ValueTextConverter<vek::String>) override
    {
        return note("string", p_name, p_value.getData(), p_asAttribute);
    }
    bool_t writeSingleBooleanVariable(const vek::String& p_name, const bool_t& p_value, bool_t p_asAttribute,
                                      vek::ValueTextConverter<bool_t>) override
    {
        return note("bool", p_name, std::to_string(p_value), p_asAttribute);
    }
    bool_t writeSingleUInt8Variable(const vek::String& p_name, const uint8_t& p_value, bool_t, bool_t p_asAttribute,
                                    vek::ValueTextConverter<uint8_t> p_converter) override
    {
        return note("uint8", p_name, converted(p_value, p_converter), p_asAttribute);
    }
    bool_t writeSingleUInt32Variable(const vek::String& p_name, const uint32_t& p_value, bool_t, bool_t p_asAttribute,
                                     vek::ValueTextConverter<uint32_t> p_converter) override
    {
        return note("uint32", p_name, converted(p_value, p_converter), p_asAttribute);
    }
    bool_t writeSingleUInt64Variable(const vek::String& p_name, const uint64_t& p_value, bool_t, bool_t p_asAttribute,
                                     vek::ValueTextConverter<uint64_t>) override
    {
        return note("uint64", p_name, std::to_string(p_value), p_asAttribute);
    }
    bool_t writeSingleInt32Variable(const vek::String& p_name, const int32_t& p_value, bool_t, bool_t p_asAttribute,
                                    vek::ValueTextConverter<int32_t>) override
    {
        return note("int32", p_name, std::to_string(p_value), p_asAttribute);
    }
    bool_t writeMultipleUInt8Variables(const vek::String& p_name, uint32_t p_count, const uint8_t*,
                                       uint32_t p_itemsPerLine, bool_t, vek::ValueTextConverter<uint8_t>) override
    {
        return note("bytes", p_name, std::to_string(p_count) + "/" + std::to_string(p_itemsPerLine), 0);
    }
    bool_t writeHeaderSingleStringVariable(const vek::String& p_name, const vek::String&, bool_t&) override
    {
        return note("header string", p_name, "", 0);
    }
    bool_t writeHeaderSingleBooleanVariable(const vek::String& p_name, const bool_t&, bool_t&) override
    {
        return note("header bool", p_name, "", 0);
    }
    bool_t writeHeaderSingleUInt8Variable(const vek::String& p_name, const uint8_t&, bool_t&) override
    {
        return note("header uint8", p_name, "", 0);
    }
    bool_t writeHeaderSingleUInt32Variable(const vek::String& p_name, const uint32_t&, bool_t&) override
    {
        return note("header uint32", p_name, "", 0);
    }
    bool_t writeHeaderSingleUInt64Variable(const vek::String& p_name, const uint64_t&, bool_t&) override
    {
        return note("header uint64", p_name, "", 0);
    }
    bool_t writeHeaderSingleInt32Variable(const vek::String& p_name, const int32_t&, bool_t&) override
    {
        return note("header int32", p_name, "", 0);
    }
    bool_t writeHeaderMultipleUInt8Variables(const vek::String& p_name, uint32_t, const uint8_t*, bool_t&) override
    {
        return note("header bytes", p_name, "", 0);
    }

    // The names of the fields noted, in order.
    std::vector<std::string> names() const
    {
        std::vector<std::string> result;
        for (const NotedField& field : m_fields) {
            result.push_back(field.m_name);
        }
        return result;
    }

    bool_t m_binary;
    int m_failAt = -1;
    std::vector<NotedField> m_fields;

private:
    template <typename T>
    static std::string converted(T p_value, vek::ValueTextConverter<T> p_converter)
    {
        vek::String text;
        if (p_converter != nullptr && p_converter(text, p_value, 0)) {
            return text.getData();
        }
        return std::to_string(p_value);
    }

    bool_t note(const char* p_kind, const vek::String& p_name, const std::string& p_value, bool_t p_asAttribute)
    {
        const bool fail = static_cast<int>(m_fields.size()) == m_failAt;
        m_fields.push_back({p_kind, p_name.getData(), p_value, p_asAttribute != 0});
        return fail ? 0 : 1;
    }
};

// Answers the simple reads from m_values (text, converted by the reader's
// converter when it takes it, else as a number) and byte-array reads from
// m_bytes; a name in neither is absent. A read of m_failOn fails. Notes the
// names read.
class FieldScript : public NullDeserializer {
public:
    bool_t readSingleStringVariable(const vek::String& p_name, bool_t& p_exists, vek::String& p_value,
                                    vek::ValueTextConverter<vek::String>) override
    {
        const std::string* text = find(p_name, p_exists);
        if (text == m_failed) {
            return 0;
        }
        if (text != nullptr) {
            p_value.assign(text->data(), text->size());
        }
        return 1;
    }
    bool_t readSingleBooleanVariable(const vek::String& p_name, bool_t& p_exists, bool_t& p_value,
                                     vek::ValueTextConverter<bool_t> p_converter) override
    {
        return readNumber(p_name, p_exists, p_value, p_converter);
    }
    bool_t readSingleUInt8Variable(const vek::String& p_name, bool_t& p_exists, uint8_t& p_value,
                                   vek::ValueTextConverter<uint8_t> p_converter) override
    {
        return readNumber(p_name, p_exists, p_value, p_converter);
    }
    bool_t readSingleUInt32Variable(const vek::String& p_name, bool_t& p_exists, uint32_t& p_value,
                                    vek::ValueTextConverter<uint32_t> p_converter) override
    {
        return readNumber(p_name, p_exists, p_value, p_converter);
    }
    bool_t readSingleUInt64Variable(const vek::String& p_name, bool_t& p_exists, uint64_t& p_value,
                                    vek::ValueTextConverter<uint64_t> p_converter) override
    {
        return readNumber(p_name, p_exists, p_value, p_converter);
    }
    bool_t readSingleInt32Variable(const vek::String& p_name, bool_t& p_exists, int32_t& p_value,
                                   vek::ValueTextConverter<int32_t> p_converter) override
    {
        return readNumber(p_name, p_exists, p_value, p_converter);
    }
    bool_t readMultipleUInt8Variables(const vek::String& p_name, bool_t& p_exists, vek::Array<uint8_t>& p_values,
                                      vek::ValueTextConverter<uint8_t>) override
    {
        m_reads.push_back(p_name.getData());
        if (m_failOn == p_name.getData()) {
            return 0;
        }
        auto it = m_bytes.find(p_name.getData());
        p_exists = it != m_bytes.end() ? 1 : 0;
        if (p_exists) {
            p_values.clear();
            p_values.pushBack(it->second.data(), it->second.size());
        }
        return 1;
    }

    std::map<std::string, std::string> m_values;
    std::map<std::string, std::vector<uint8_t>> m_bytes;
    std::string m_failOn;
    std::vector<std::string> m_reads;

private:
    const std::string* find(const vek::String& p_name, bool_t& p_exists)
    {
        m_reads.push_back(p_name.getData());
        if (m_failOn == p_name.getData()) {
            return m_failed;
        }
        auto it = m_values.find(p_name.getData());
        p_exists = it != m_values.end() ? 1 : 0;
        return p_exists ? &it->second : nullptr;
    }

    template <typename T>
    bool_t readNumber(const vek::String& p_name, bool_t& p_exists, T& p_value, vek::ValueTextConverter<T> p_converter)
    {
        const std::string* text = find(p_name, p_exists);
        if (text == m_failed) {
            return 0;
        }
        if (text != nullptr) {
            vek::String name(text->c_str());
            if (p_converter == nullptr || !p_converter(name, p_value, 1)) {
                p_value = static_cast<T>(std::strtoull(text->c_str(), nullptr, 0));
            }
        }
        return 1;
    }

    // Marks a failing read.
    const std::string* const m_failed = &m_failOn;
};

}  // namespace vek_test

#endif
