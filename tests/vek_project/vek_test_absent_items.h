// A deserializer that serves one list field of three items, the second one
// absent: inside a present item each number field reads 10 * (item + 1)
// plus the field's place in {weight, pointIndex, time, x, y, z, w}, and a
// nested "value" exists. Every other field is absent.
#ifndef VEK_TEST_ABSENT_ITEMS_H
#define VEK_TEST_ABSENT_ITEMS_H

#include <string>

#include "vek_common/vek_test_value_serializer.h"

namespace vek_test {

class AbsentSecondItemDeserializer : public NullDeserializerBase {
public:
    explicit AbsentSecondItemDeserializer(const char* p_list) : m_list(p_list) {}

    bool_t readSingleStringVariable(const String&, bool_t& p_exists, String&, ValueTextConverter<String>) override
    {
        p_exists = 0;
        return 1;
    }
    bool_t beginReadSingleVariable(const String& p_name, bool_t& p_exists) override
    {
        p_exists = m_inItem && toText(p_name) == "value";
        return 1;
    }
    void endReadSingleVariable() override {}
    bool_t beginReadMultipleVariables(const String& p_name, bool_t& p_exists, uint8_t*) override
    {
        p_exists = toText(p_name) == m_list;
        return 1;
    }
    void endReadMultipleVariables(uint8_t) override {}
    uint32_t getNumberOfItems() override { return 3; }
    bool_t beginReadSingleVariableItem(uint32_t p_index, bool_t& p_exists) override
    {
        m_item = p_index;
        m_inItem = p_index != 1;
        p_exists = m_inItem;
        return 1;
    }
    void endReadSingleVariableItem() override { m_inItem = 0; }
    bool_t readSingleFloatVariable(const String& p_name, bool_t& p_exists, float& p_value,
                                   ValueTextConverter<float>) override
    {
        return serve(p_name, p_exists, p_value);
    }
    bool_t readSingleDoubleVariable(const String& p_name, bool_t& p_exists, double& p_value,
                                    ValueTextConverter<double>) override
    {
        return serve(p_name, p_exists, p_value);
    }
    bool_t readSingleUInt32Variable(const String& p_name, bool_t& p_exists, uint32_t& p_value,
                                    ValueTextConverter<uint32_t>) override
    {
        return serve(p_name, p_exists, p_value);
    }

    // The value item p_item holds in field p_field.
    static double itemValue(uint32_t p_item, const std::string& p_field)
    {
        const std::string fields[] = {"weight", "pointIndex", "time", "x", "y", "z", "w"};
        for (uint32_t index = 0; index < 7; ++index) {
            if (fields[index] == p_field) {
                return 10.0 * (p_item + 1) + index;
            }
        }
        return -1;
    }

private:
    template <typename V>
    bool_t serve(const String& p_name, bool_t& p_exists, V& p_value)
    {
        p_exists = m_inItem;
        if (m_inItem) {
            p_value = static_cast<V>(itemValue(m_item, toText(p_name)));
        }
        return 1;
    }

    std::string m_list;
    uint32_t m_item = 0;
    bool_t m_inItem = 0;
};

// p_bytes with the count byte at p_at replaced by the varint of 0xFFFFFFFF.
inline std::string withHugeCount(const std::string& p_bytes, size_t p_at)
{
    return p_bytes.substr(0, p_at) + std::string("\xff\xff\xff\xff\x0f", 5) + p_bytes.substr(p_at + 1);
}

}  // namespace vek_test

#endif
