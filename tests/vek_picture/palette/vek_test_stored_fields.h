// An object that writes the fields of another class with any values: its
// class name and GUID, 32-bit integer fields and a uint8 array "data", in
// one pass (raw and vbf). Reading what it wrote makes an object of that
// class, which meets values its own writer never makes.
#ifndef VEK_TEST_STORED_FIELDS_H
#define VEK_TEST_STORED_FIELDS_H

#include <cstdint>
#include <string>
#include <vector>

#include "vek_common/object/vek_w_object.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"

namespace vek_test {

struct StoredField {
    std::string m_name;
    bool m_signed;
    uint32_t m_value;
};

class StoredFields : public vek::WObject {
public:
    StoredFields(const char* p_className, const GUID_t& p_classGUID, const std::vector<StoredField>& p_fields,
                 const std::vector<uint8_t>& p_data)
        : m_className(p_className), m_classGUID(p_classGUID), m_fields(p_fields), m_data(p_data)
    {
        WObject::initObjectInterface();
    }

    const vek::String& getClassName() const override { return m_className; }
    const GUID_t& getClassGUID() const override { return m_classGUID; }

    bool_t writeSerialized(vek::ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers) override
    {
        if (!WObject::writeSerialized_This(p_serializer, 0, p_header, p_hasObjectMembers)) {
            return 0;
        }
        for (const StoredField& field : m_fields) {
            const vek::String name(field.m_name.c_str());
            const int32_t signedValue = static_cast<int32_t>(field.m_value);
            bool_t written = 0;
            if (p_header) {
                written = field.m_signed
                              ? p_serializer->writeHeaderSingleInt32Variable(name, signedValue, p_hasObjectMembers)
                              : p_serializer->writeHeaderSingleUInt32Variable(name, field.m_value, p_hasObjectMembers);
            } else {
                written = field.m_signed ? p_serializer->writeSingleInt32Variable(name, signedValue, 0, 1, nullptr)
                                         : p_serializer->writeSingleUInt32Variable(name, field.m_value, 0, 1, nullptr);
            }
            if (!written) {
                return 0;
            }
        }
        const uint32_t size = static_cast<uint32_t>(m_data.size());
        const vek::String dataName("data");
        return p_header ? p_serializer->writeHeaderMultipleUInt8Variables(dataName, size, m_data.data(),
                                                                          p_hasObjectMembers)
                        : p_serializer->writeMultipleUInt8Variables(dataName, size, m_data.data(), 1, 0);
    }

private:
    vek::String m_className;
    GUID_t m_classGUID;
    std::vector<StoredField> m_fields;
    std::vector<uint8_t> m_data;
};

}  // namespace vek_test

#endif
