// A recording serializer that notes every field, nested variable, array
// and item the material nodes write, in order, as short texts such as
// "int16 operator=4 @" (@: as an attribute). Each structure is declared once.
#ifndef VEK_TEST_FIELD_ORDER_SERIALIZER_H
#define VEK_TEST_FIELD_ORDER_SERIALIZER_H

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "vek_common/object/vek_i_object.h"
#include "vek_core/vek_test_serialization.h"

namespace vek_test {

// Notes the fields, nested variables, arrays and items in write order.
class FieldOrderSerializer : public RecordingSerializer {
public:
    using RecordingSerializer::RecordingSerializer;

    // The converter is only noted, not applied, so the recorded text is the plain number. Once
    // set, m_converterGiven stays set for later fields.
    bool_t writeSingleInt16Variable(const String& p_name, const int16_t& p_value, bool_t, bool_t p_asAttribute,
                                    ValueTextConverter<int16_t> p_converter) override
    {
        m_converterGiven = m_converterGiven || p_converter != nullptr;
        return add("int16", p_name.getData(), std::to_string(p_value), p_asAttribute);
    }
    // Header calls pass an empty value, so names() prints no "=", as in "header int16 operator".
    bool_t writeHeaderSingleInt16Variable(const String& p_name, const int16_t&, bool_t&) override
    {
        return add("header int16", p_name.getData(), "", 0);
    }
    // Unlike the int16 and uint8 writers, this one does not note whether a converter was given.
    bool_t writeSingleUInt32Variable(const String& p_name, const uint32_t& p_value, bool_t, bool_t p_asAttribute,
                                     ValueTextConverter<uint32_t>) override
    {
        return add("uint32", p_name.getData(), std::to_string(p_value), p_asAttribute);
    }
    bool_t writeHeaderSingleUInt32Variable(const String& p_name, const uint32_t&, bool_t&) override
    {
        return add("header uint32", p_name.getData(), "", 0);
    }
    // Returns 1 the first time a name is seen and 0 afterwards, when nothing is recorded. The
    // names are kept per serializer, so a new one accepts the same structure again.
    bool_t beginWriteHeaderStructure(const String& p_name) override
    {
        const bool first = m_declared.insert(p_name.getData()).second;
        if (first) {
            add("structure", p_name.getData(), "", 0);
        }
        return first ? 1 : 0;
    }
    void endWriteHeaderStructure() override { add("end structure", "", "", 0); }
    // Packs both codes and the structure name into the value text: codes 254 and 0 with
    // MaterialInput{float} give "declare value=254 0 MaterialInput{float}".
    bool_t writeHeaderSingleVariable(const String& p_name, uint8_t p_code, uint8_t p_elementCode,
                                     const String& p_structName) override
    {
        return add("declare", p_name.getData(),
                   std::to_string(p_code) + " " + std::to_string(p_elementCode) + " " + p_structName.getData(), 0);
    }
    // std::to_string promotes the byte to int, so 2 is recorded as the digit "2" and not as a
    // character code.
    bool_t writeSingleUInt8Variable(const String& p_name, const uint8_t& p_value, bool_t, bool_t p_asAttribute,
                                    ValueTextConverter<uint8_t> p_converter) override
    {
        m_converterGiven = m_converterGiven || p_converter != nullptr;
        return add("uint8", p_name.getData(), std::to_string(p_value), p_asAttribute);
    }
    bool_t writeHeaderSingleUInt8Variable(const String& p_name, const uint8_t&, bool_t&) override
    {
        return add("header uint8", p_name.getData(), "", 0);
    }
    // std::to_string writes six decimals, so 0.5 becomes "0.500000" and smaller differences are
    // lost. Expected texts have to use this form.
    bool_t writeSingleFloatVariable(const String& p_name, const float& p_value, bool_t p_asAttribute,
                                    ValueTextConverter<float>) override
    {
        return add("float", p_name.getData(), std::to_string(p_value), p_asAttribute);
    }
    bool_t writeHeaderSingleFloatVariable(const String& p_name, const float&, bool_t&) override
    {
        return add("header float", p_name.getData(), "", 0);
    }
    // Begin and end are recorded as flat entries, so nesting shows only through their order.
    bool_t beginWriteSingleVariable(const String& p_name, bool_t) override
    {
        return add("begin", p_name.getData(), "", 0);
    }
    void endWriteSingleVariable() override { add("end", "", "", 0); }
    // Count and code share the value text: a name "stops" with count 2 and code 5 reads "array
    // stops=2 5".
    bool_t beginWriteMultipleVariables(const String& p_name, uint32_t p_count, uint8_t p_code) override
    {
        return add("array", p_name.getData(), std::to_string(p_count) + " " + std::to_string(p_code), 0);
    }
    void endWriteMultipleVariables() override { add("end array", "", "", 0); }
    // Items have no name, so index 0 reads "item=0".
    bool_t beginWriteSingleVariableItem(uint32_t p_index) override
    {
        return add("item", "", std::to_string(p_index), 0);
    }
    void endWriteSingleVariableItem() override { add("end item", "", "", 0); }

    // Joins kind, name, value and attribute mark, leaving out the separators of empty parts, so a
    // closing entry is just "end". The recorded fields are kept, so a later call returns the
    // earlier ones again.
    std::vector<std::string> names() const
    {
        std::vector<std::string> result;
        for (const WrittenField& field : m_fields) {
            result.push_back(field.m_kind + (field.m_name.empty() ? "" : " " + field.m_name) +
                             (field.m_value.empty() ? "" : "=" + field.m_value) + (field.m_asAttribute ? " @" : ""));
        }
        return result;
    }

private:
    // Reports success for each field, so the object being written carries on to its next one.
    bool_t add(const char* p_kind, const std::string& p_name, const std::string& p_value, bool_t p_asAttribute)
    {
        m_fields.push_back({p_kind, p_name, p_value, p_asAttribute != 0});
        return 1;
    }

    std::set<std::string> m_declared;
};

// What p_object writes in one call of writeSerialized.
inline std::vector<std::string> vek_writtenFields(vek::IObject* p_object, bool_t p_binary, bool_t p_header)
{
    FieldOrderSerializer serializer(p_binary);
    bool_t flag = 0;
    // EXPECT_EQ rather than ASSERT_EQ, since this function returns a value. After a failed write
    // the caller still gets the fields recorded so far.
    EXPECT_EQ(1, p_object->writeSerialized(&serializer, p_header, flag));
    return serializer.names();
}

}  // namespace vek_test

#endif
