// Hand-made vbf streams for the reader tests: base-128 numbers, texts,
// blocks and structure tables built byte by byte, and the writer and reader
// driven over them.
#ifndef VEK_TEST_VBF_STREAM_H
#define VEK_TEST_VBF_STREAM_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "vek_common/text/vek_base64.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/serialization/vek_vbf_deserializer.h"
#include "vek_core/serialization/vek_vbf_serializer.h"
#include "vek_test_owned.h"

namespace vek_test {

typedef std::vector<uint8_t> Bytes;

inline std::string showBytes(const Bytes& p_bytes)
{
    std::string text;
    char hex[4];
    for (uint8_t byte : p_bytes) {
        std::snprintf(hex, sizeof(hex), "%02X ", byte);
        text += hex;
    }
    return text;
}

inline Bytes joinBytes(std::initializer_list<Bytes> p_parts)
{
    Bytes bytes;
    for (const Bytes& part : p_parts) {
        bytes.insert(bytes.end(), part.begin(), part.end());
    }
    return bytes;
}

// Unsigned base-128, lowest group first.
inline Bytes base128(uint64_t p_value)
{
    Bytes bytes;
    do {
        uint8_t byte = static_cast<uint8_t>(p_value & 0x7F);
        p_value >>= 7;
        bytes.push_back(p_value != 0 ? static_cast<uint8_t>(byte | 0x80) : byte);
    } while (p_value != 0);
    return bytes;
}

// The sign in bit 0: 2v, or 2|v| + 1 for negative v.
inline uint64_t signedForm(int64_t p_value)
{
    return p_value < 0 ? (uint64_t(0) - uint64_t(p_value)) * 2 + 1 : uint64_t(p_value) * 2;
}

inline Bytes reversedBytes(Bytes p_bytes)
{
    return Bytes(p_bytes.rbegin(), p_bytes.rend());
}

// A field value of code 16.
inline Bytes storedNumber(uint64_t p_value)
{
    return reversedBytes(base128(p_value));
}

inline Bytes rawBytes(const void* p_data, size_t p_size)
{
    const uint8_t* data = static_cast<const uint8_t*>(p_data);
    return Bytes(data, data + p_size);
}

// The Base64 characters of a text, behind their count.
inline Bytes vbfText(const std::string& p_text)
{
    vek::String encoded;
    vek_encodeBase64String(vek::String(p_text.data(), p_text.size()), encoded);
    if (p_text.empty()) {
        encoded.clear();
    }
    return joinBytes({base128(encoded.getLength()), rawBytes(encoded.getData(), encoded.getLength())});
}

// A count of characters followed by exactly those characters.
inline Bytes rawText(const std::string& p_characters)
{
    return joinBytes({base128(p_characters.size()), rawBytes(p_characters.data(), p_characters.size())});
}

// Contents followed by their length, backwards.
inline Bytes vbfBlock(const Bytes& p_content)
{
    return joinBytes({p_content, reversedBytes(base128(p_content.size()))});
}

struct TableField {
    std::string m_name;
    uint32_t m_type;
    uint32_t m_elementType;
    uint32_t m_index;
    uint32_t m_structureId;
};

struct TableStructure {
    std::string m_name;
    std::vector<TableField> m_fields;
};

// Ids follow the position from 1.
inline Bytes vbfTable(const std::vector<TableStructure>& p_structures)
{
    Bytes bytes = base128(p_structures.size());
    uint32_t id = 0;
    for (const TableStructure& structure : p_structures) {
        bytes = joinBytes({bytes, base128(++id), vbfText(structure.m_name), base128(structure.m_fields.size())});
        for (const TableField& field : structure.m_fields) {
            bytes = joinBytes({bytes, vbfText(field.m_name), base128(field.m_type), base128(field.m_elementType),
                               base128(field.m_index), base128(field.m_structureId)});
        }
    }
    return bytes;
}

// The bytes the steps write between begin and end; empty when they fail.
inline Bytes writeVbf(const std::function<bool_t(vek::VbfSerializer*)>& p_steps, bool* p_failed = nullptr)
{
    Owned<vek::VbfSerializer> serializer(new vek::VbfSerializer());
    EXPECT_EQ(serializer->begin(), 1);
    Bytes bytes;
    const bool_t written = p_steps(serializer.get());
    if (written) {
        bytes.assign(serializer->getData(), serializer->getData() + serializer->getDataSize());
    }
    if (p_failed != nullptr) {
        *p_failed = !written;
    }
    EXPECT_EQ(serializer->end(), 1);
    return bytes;
}

// The result of the steps over the bytes; false when begin fails.
inline bool_t readVbf(const Bytes& p_bytes, const std::function<bool_t(vek::VbfDeserializer*)>& p_steps)
{
    Owned<vek::VbfDeserializer> deserializer(new vek::VbfDeserializer());
    bool_t result = deserializer->begin(p_bytes.data(), p_bytes.size());
    if (result) {
        result = p_steps(deserializer.get());
    }
    EXPECT_EQ(deserializer->end(), 1);
    return result;
}

}  // namespace vek_test

#endif
