// A value written as the member "value" of a whole stream in one of the four
// encodings (declared in a header where the encoding has one), and read back
// from such a stream.
#ifndef VEK_TEST_VALUE_MEMBER_H
#define VEK_TEST_VALUE_MEMBER_H

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/typeinfo/vek_raw_type.h"
#include "vek_core/serialization/vek_test_encodings.h"
#include "vek_test_owned.h"

namespace vek_test {

inline const vek::String& valueMemberName()
{
    static const vek::String s_name("value");
    return s_name;
}

// Declared under p_typeName in the header.
template <typename X>
std::vector<uint8_t> write(const std::string& p_encoding, const X& p_value, const vek::String& p_typeName)
{
    Owned<vek::ISerializer> serializer(makeSerializer(p_encoding));
    EXPECT_EQ(serializer->begin(), 1);
    bool_t flag = 0;
    const vek::String& typeName = p_typeName;
    if (serializer->isHeaderPassRequired()) {
        EXPECT_EQ(serializer->beginWriteHeader(), 1);
        if (serializer->beginWriteHeaderStructure(typeName)) {
            EXPECT_EQ(p_value.writeSerialized(serializer.get(), 1, flag), 1);
            serializer->endWriteHeaderStructure();
        }
        EXPECT_EQ(serializer->writeHeaderSingleVariable(valueMemberName(), vek::VEK_RAW_TYPE_STRUCTURE, 0, typeName), 1);
        serializer->endWriteHeader();
    }
    EXPECT_EQ(serializer->beginWriteSingleVariable(valueMemberName(), 0), 1);
    EXPECT_EQ(p_value.writeSerialized(serializer.get(), 0, flag), 1);
    serializer->endWriteSingleVariable();
    std::vector<uint8_t> bytes(serializer->getData(), serializer->getData() + serializer->getDataSize());
    EXPECT_EQ(serializer->end(), 1);
    return bytes;
}

template <typename X>
std::vector<uint8_t> write(const std::string& p_encoding, const X& p_value)
{
    return write(p_encoding, p_value, X::getClassNameStatic());
}

// The result of p_read's reader on the member "value" of p_bytes.
template <typename X>
bool_t read(const std::string& p_encoding, const std::vector<uint8_t>& p_bytes, X& p_read)
{
    Owned<vek::IDeserializer> deserializer(makeDeserializer(p_encoding));
    bool_t exists = 0;
    EXPECT_EQ(deserializer->begin(p_bytes.data(), p_bytes.size()), 1);
    EXPECT_EQ(deserializer->beginReadSingleVariable(valueMemberName(), exists), 1);
    EXPECT_EQ(exists, 1);
    bool_t result = p_read.readSerialized(deserializer.get());
    if (result) {
        deserializer->endReadSingleVariable();
    }
    deserializer->end();
    return result;
}

}  // namespace vek_test

#endif
