// Helpers of the resources tests: a resource class of another module built
// on WResource (TestTexture), round trips through the four encodings, and
// GUIDs made from one byte.
#ifndef VEK_TEST_RESOURCES_H
#define VEK_TEST_RESOURCES_H

#include <gtest/gtest.h>

#include <string>

#include "vek_common/containers/vek_array.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/object/vek_registries.h"
#include "vek_common/resources/vek_w_resource.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/text/vek_string.h"
#include "vek_test_saved_text.h"

namespace vek_test {

// Each test file gets its own copy of the class (its definitions are not
// inline).
namespace {

inline constexpr GUID_t kTestTextureClassGUID = {
    {0x5e, 0x11, 0x7a, 0x02, 0x4b, 0x3c, 0x4d, 0x9e, 0x8f, 0x10, 0x2a, 0x3b, 0x4c, 0x5d, 0x6e, 0x7f}};

class TestTexture;
VEK_DECLARE_PRIVATE_PART(TestTextureReserved, TestTexture, vek::SerializablePartSteps)

// A texture of another module: the resource members through WResource, and
// "width" of its own. With m_failWrites set its writer fails.
class TestTexture : public vek::WResource {
public:
    TestTexture();
    ~TestTexture() override;

    VEK_CLASS_IDENTITY
    VEK_CLASS_CLEARING_AND_COPYING(TestTexture)
    bool_t readSerialized(vek::IDeserializer* p_deserializer) override;
    bool_t writeSerialized(vek::ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers) override;
    bool_t readSerialized_Backwards(vek::IDeserializer* p_deserializer);
    bool_t writeSerialized_Backwards(vek::ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                     bool_t& p_hasObjectMembers);
    TestTextureReserved* getTestTextureReserved();

    uint32_t m_width;
    bool_t m_failWrites;

private:
    TestTextureReserved* m_reservedTestTexture;
};

inline const vek::String& testTextureWidthField()
{
    static const vek::String s_name("width");
    return s_name;
}

using namespace vek;

VEK_DEFINE_SERIALIZABLE_CLASS_WITH_PART(TestTexture, WResource, TestTextureReserved, getTestTextureReserved,
                                        kTestTextureClassGUID, WResource::initObjectInterface())

inline void TestTexture::init_Backwards()
{
    m_width = 0;
    m_failWrites = 0;
}
inline void TestTexture::release_Backwards() {}
inline void TestTexture::copy_Backwards(const TestTexture* p_src)
{
    VEK_ASSERT(p_src != NULL);
    WResource::copy_Backwards(p_src);
    m_width = p_src->m_width;
}
VEK_DEFINE_CLASS_READ(TestTexture)
VEK_DEFINE_CLASS_WRITE(TestTexture)
inline bool_t TestTexture::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    bool_t exists = 0;
    return WResource::readSerialized_Backwards(p_deserializer) &&
           p_deserializer->readSingleUInt32Variable(testTextureWidthField(), exists, m_width, nullptr);
}
inline bool_t TestTexture::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                                     bool_t& p_hasObjectMembers)
{
    if (m_failWrites || !WResource::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    if (p_header) {
        return p_serializer->writeHeaderSingleUInt32Variable(testTextureWidthField(), m_width, p_hasObjectMembers);
    }
    if (p_serializer->isBinaryFormat() || p_firstPass) {
        return p_serializer->writeSingleUInt32Variable(testTextureWidthField(), m_width, 0, 1, nullptr);
    }
    return 1;
}

// A new texture of that width (count 0), whose private part is there.
inline TestTexture* newTestTexture(uint32_t p_width)
{
    TestTexture* texture = new TestTexture();
    EXPECT_NE(texture->getTestTextureReserved(), nullptr);
    texture->m_width = p_width;
    return texture;
}

inline const char* const kEncodings[] = {"raw", "vbf", "xml", "json"};

// p_object saved and loaded again in p_format (count 0, or null).
inline IObject* roundTrip(IObject* p_object, const char* p_format)
{
    Array<unsigned char> data;
    if (!vek_saveToData(p_object, data, String(p_format), 0, String("/tmp/"))) {
        ADD_FAILURE() << "save failed in " << p_format;
        return nullptr;
    }
    return vek_loadFromData(data, String(p_format), String("/tmp/"));
}

// A GUID whose 16 bytes are all p_byte.
inline GUID_t guidOf(uint8_t p_byte)
{
    GUID_t guid{};
    for (uint8_t& byte : guid.m_bytes) {
        byte = p_byte;
    }
    return guid;
}

}  // namespace
}  // namespace vek_test

#endif
