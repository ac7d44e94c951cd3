// One VariableValue of each kind, at the edges of its range, a round trip of
// one through an encoding, and a check that it came back equal.
#ifndef VEK_TEST_VALUE_KINDS_H
#define VEK_TEST_VALUE_KINDS_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_object_references.h"
#include "vek_common/values/vek_typed_value_creation.h"
#include "vek_common/values/vek_variable_value.h"

namespace vek_test {

using namespace vek;

inline std::string valueText(const String& p_text) { return std::string(p_text.getData(), p_text.getLength()); }

// Owns the values; each carries its kind as its name. The text encodings
// write doubles with a fixed count of decimals: theirs is large, not tiny.
struct ValueKinds {
    explicit ValueKinds(bool p_textEncoding = false)
    {
        for (uint8_t index = 0; index < 16; ++index) {
            m_guid.m_bytes[index] = static_cast<uint8_t>(0x11 * index);
        }
        Matrix3x3<float> matrix3f;
        matrix3f.v[2] = 6;
        Matrix3x3<double> matrix3d;
        matrix3d.v[5] = 0.125;
        Matrix4x4<float> matrix4f;
        matrix4f.v[7] = -3;
        Matrix4x4<double> matrix4d;
        matrix4d.v[3] = -0.25;
        ObjectGUIDReference guidReference;
        guidReference.setGUID(m_guid);
        VariableValue* enumeration = new VariableValue(VEK_VARIABLE_ENUM);
        enumeration->setName(String("enum"));
        enumeration->setValueInt32(-77);
        // Kinds without a creation function or a value field of their own.
        VariableValue* unsigned3 = new VariableValue(VEK_VARIABLE_VECTOR3_UINT32);
        unsigned3->setName(String("v3u"));
        VariableValue* unsigned4 = new VariableValue(VEK_VARIABLE_VECTOR4_UINT64);
        unsigned4->setName(String("v4ul"));
        m_values = {
            vek_createVariableValueBool(String("bool"), 1),
            vek_createVariableValueInt8(String("int8"), INT8_MIN),
            vek_createVariableValueUInt8(String("uint8"), UINT8_MAX),
            vek_createVariableValueInt16(String("int16"), INT16_MIN),
            vek_createVariableValueUInt16(String("uint16"), UINT16_MAX),
            vek_createVariableValueInt32(String("int32"), INT32_MIN),
            vek_createVariableValueUInt32(String("uint32"), UINT32_MAX),
            vek_createVariableValueInt64(String("int64"), INT64_MIN),
            vek_createVariableValueUInt64(String("uint64"), UINT64_MAX),
            vek_createVariableValueFloat(String("float"), -0.1f),
            vek_createVariableValueDouble(String("double"), p_textEncoding ? -1e10 : -1e-300),
            // Longer than a String keeps inline, with characters the text encodings escape.
            vek_createVariableValueString(String("string"), String("a text longer than the inline bytes of a String, "
                                                                   "two\nlines & \"quotes\" <tag> \\ \t and a break\n")),
            vek_createVariableValueVector2Int32(String("v2i"), Vector2<int32_t>(-1, 7)),
            vek_createVariableValueVector2Int64(String("v2l"), Vector2<int64_t>(INT64_MIN, INT64_MAX)),
            vek_createVariableValueVector2Float(String("v2f"), Vector2<float>(0.5f, -2)),
            vek_createVariableValueVector3Float(String("v3f"), Vector3<float>(1, 2, 3)),
            vek_createVariableValueVector4Float(String("v4f"), Vector4<float>(1, 2, 3, 4)),
            vek_createVariableValueVector2Double(String("v2d"), Vector2<double>(0.1, 0.2)),
            vek_createVariableValueVector3Double(String("v3d"), Vector3<double>(0.1, 0.2, 0.3)),
            vek_createVariableValueVector4Double(String("v4d"), Vector4<double>(0.1, 0.2, 0.3, 0.4)),
            vek_createVariableValueMatrix3x3Float(String("m3f"), matrix3f),
            vek_createVariableValueMatrix3x3Double(String("m3d"), matrix3d),
            vek_createVariableValueMatrix4x4Float(String("m4f"), matrix4f),
            vek_createVariableValueMatrix4x4Double(String("m4d"), matrix4d),
            vek_createVariableValueRectSizeInt32(String("rsi"), RectSize<int32_t>(INT32_MIN, INT32_MAX)),
            vek_createVariableValueRectSizeInt64(String("rsl"), RectSize<int64_t>(INT64_MIN, INT64_MAX)),
            vek_createVariableValueRectSizeFloat(String("rsf"), RectSize<float>(0.1f, -2)),
            vek_createVariableValueRectSizeDouble(String("rsd"), RectSize<double>(0.1, -0.2)),
            vek_createVariableValueRectInt32(String("ri"), Rect<int32_t>(-1, INT32_MIN, INT32_MAX, 4)),
            vek_createVariableValueRectInt64(String("rl"), Rect<int64_t>(INT64_MIN, -2, 3, INT64_MAX)),
            vek_createVariableValueRectFloat(String("rf"), Rect<float>(0.5f, -1, 2, 0.1f)),
            vek_createVariableValueRectDouble(String("rd"), Rect<double>(0.1, 0.2, -0.3, 0.4)),
            vek_createVariableValueBoxSizeFloat(String("bsf"), BoxSize<float>(1, 0.25f, -3)),
            vek_createVariableValueBoxSizeDouble(String("bsd"), BoxSize<double>(0.1, 0.2, 0.3)),
            vek_createVariableValueBoxFloat(String("bf"), Box<float>(-1, 2, 0.1f, 4, 5, 6)),
            vek_createVariableValueBoxDouble(String("bd"), Box<double>(0.1, -0.2, 0.3, 0.4, 0.5, -0.6)),
            vek_createVariableValueExtPositionXFloat(String("epxf"), ExtPositionX<float>(-0.5f, 13)),
            vek_createVariableValueExtPositionXDouble(String("epxd"), ExtPositionX<double>(0.1, 143)),
            vek_createVariableValueExtPositionYFloat(String("epyf"), ExtPositionY<float>(0.1f, 128)),
            vek_createVariableValueExtPositionYDouble(String("epyd"), ExtPositionY<double>(-0.2, 15)),
            vek_createVariableValueExtPositionZFloat(String("epzf"), ExtPositionZ<float>(3, 4)),
            vek_createVariableValueExtPositionZDouble(String("epzd"), ExtPositionZ<double>(0.3, 12)),
            vek_createVariableValueExtDimensionWidthFloat(String("edwf"), ExtDimensionWidth<float>(0.25f, 22)),
            vek_createVariableValueExtDimensionWidthDouble(String("edwd"), ExtDimensionWidth<double>(-0.1, 3)),
            vek_createVariableValueExtDimensionHeightFloat(String("edhf"), ExtDimensionHeight<float>(-2, 129)),
            vek_createVariableValueExtDimensionHeightDouble(String("edhd"), ExtDimensionHeight<double>(0.2, 1)),
            vek_createVariableValueExtDimensionDepthFloat(String("eddf"), ExtDimensionDepth<float>(0.1f, 2)),
            vek_createVariableValueExtDimensionDepthDouble(String("eddd"), ExtDimensionDepth<double>(0.4, 5)),
            vek_createVariableValueExtVector2Int32(String("ev2i"),
                                                   ExtVector2<int32_t>(Vector2<int32_t>(INT32_MIN, INT32_MAX), 1, 2)),
            vek_createVariableValueExtVector2Int64(String("ev2l"),
                                                   ExtVector2<int64_t>(Vector2<int64_t>(INT64_MIN, INT64_MAX), 3, 4)),
            vek_createVariableValueExtVector2Float(String("ev2f"), ExtVector2<float>(Vector2<float>(0.1f, -2), 5, 6)),
            vek_createVariableValueExtVector3Float(String("ev3f"),
                                                   ExtVector3<float>(Vector3<float>(1, -0.5f, 0.1f), 7, 8, 9)),
            vek_createVariableValueExtVector2Double(String("ev2d"),
                                                    ExtVector2<double>(Vector2<double>(0.1, -0.2), 13, 143)),
            vek_createVariableValueExtVector3Double(String("ev3d"),
                                                    ExtVector3<double>(Vector3<double>(0.1, 0.2, -0.3), 128, 0, 15)),
            vek_createVariableValueExtRectInt32(
                String("eri"), ExtRect<int32_t>(Rect<int32_t>(-1, INT32_MIN, INT32_MAX, 4), 1, 2, 3, 4, INT32_MIN, 5,
                                                6, INT32_MAX, ExtVector2<int32_t>(Vector2<int32_t>(-7, 8), 2, 1))),
            vek_createVariableValueExtRectInt64(
                String("erl"), ExtRect<int64_t>(Rect<int64_t>(INT64_MIN, -2, 3, INT64_MAX), 13, 14, 21, 22, 1, 2,
                                                INT64_MIN, INT64_MAX, ExtVector2<int64_t>(Vector2<int64_t>(9, -9), 4, 3))),
            vek_createVariableValueExtRectFloat(
                String("erf"), ExtRect<float>(Rect<float>(0.5f, -1, 2, 0.1f), 128, 143, 130, 135, 0.25f, 100, -1, 0.1f,
                                              ExtVector2<float>(Vector2<float>(0.5f, 0.5f), 2, 2))),
            vek_createVariableValueExtRectDouble(
                String("erd"), ExtRect<double>(Rect<double>(0.1, 0.2, -0.3, 0.4), 2, 3, 4, 5, 0.1, 0.2, 0.3, 0.4,
                                               ExtVector2<double>(Vector2<double>(-0.1, 0.2), 1, 13))),
            vek_createVariableValueExtBoxFloat(
                String("ebf"), ExtBox<float>(Box<float>(-1, 2, 0.1f, 4, 5, 6), 1, 2, 3, 4, 5, 6, 0.5f, 1, -2, 3, 0.1f,
                                             65536, ExtVector3<float>(Vector3<float>(1, 2, 3), 4, 5, 6))),
            vek_createVariableValueExtBoxDouble(
                String("ebd"), ExtBox<double>(Box<double>(0.1, -0.2, 0.3, 0.4, 0.5, -0.6), 13, 13, 13, 22, 22, 22, 0.1,
                                              0.2, 0.3, 0.4, 0.5, 0.6,
                                              ExtVector3<double>(Vector3<double>(-0.1, -0.2, -0.3), 128, 129, 130))),
            vek_createVariableValueColorRGBFloat(String("rgbf"), ColorRGB<float>(0.1f, 0.2f, 0.3f)),
            vek_createVariableValueColorRGBDouble(String("rgbd"), ColorRGB<double>(0.1, 0.2, 0.3)),
            vek_createVariableValueColorRGBAFloat(String("rgbaf"), ColorRGBA<float>(0.1f, 0.2f, 0.3f, 0.4f)),
            vek_createVariableValueColorRGBADouble(String("rgbad"), ColorRGBA<double>(0.1, 0.2, 0.3, 0.4)),
            vek_createVariableValueGUID(String("guid"), m_guid),
            vek_createVariableValueGUID(String("zero guid"), GUID_t{}),
            vek_createVariableValueObjectGUIDReference(String("guidReference"), guidReference),
            vek_createVariableValueStringRef(String("stringRef"), m_referenced),
            vek_createVariableValueStringRef(String("absent stringRef"), nullptr),
            vek_createVariableValueObjectRef(String("objectRef"), nullptr),
            enumeration,
            unsigned3,
            unsigned4,
        };
    }
    ~ValueKinds()
    {
        for (VariableValue* value : m_values) {
            value->release();
        }
        m_referenced->release();
    }
    ValueKinds(const ValueKinds&) = delete;
    ValueKinds& operator=(const ValueKinds&) = delete;

    GUID_t m_guid{};
    String* m_referenced = new String("referred \"text\" & <quoted>\nwith a line");
    std::vector<VariableValue*> m_values;
};

// Kind, name and content; a referred text is read into a String of its own.
inline void expectSameValue(const VariableValue& p_expected, const VariableValue& p_actual)
{
    ASSERT_EQ(p_actual.getType(), p_expected.getType());
    EXPECT_EQ(valueText(p_actual.getName()), valueText(p_expected.getName()));
    switch (p_expected.getType()) {
    case VEK_VARIABLE_GUID_OBJECT_REFERENCE:
        EXPECT_TRUE(p_actual.getValueObjectGUIDReference().getGUID() ==
                    p_expected.getValueObjectGUIDReference().getGUID());
        return;
    case VEK_VARIABLE_STRING:
        EXPECT_EQ(valueText(p_actual.getValueString()), valueText(p_expected.getValueString()));
        break;
    case VEK_VARIABLE_STRING_REFERENCE:
        ASSERT_EQ(p_actual.getValueStringRef() == nullptr, p_expected.getValueStringRef() == nullptr);
        if (p_expected.getValueStringRef() != nullptr) {
            EXPECT_NE(p_actual.getValueStringRef(), p_expected.getValueStringRef());
            EXPECT_EQ(valueText(*p_actual.getValueStringRef()), valueText(*p_expected.getValueStringRef()));
        }
        break;
    default:
        break;
    }
    uint8_t expected[256] = {};
    uint8_t actual[256] = {};
    EXPECT_EQ(p_actual.copyValueData(actual), p_expected.copyValueData(expected));
    EXPECT_EQ(std::memcmp(expected, actual, sizeof(actual)), 0);
}

// Writes the value as the member "value" of a stream (with the header pass
// when the encoding has one) and reads it back into a new value, which the
// caller releases; p_written receives the stream.
inline VariableValue* roundTripValue(const VariableValue& p_value, ISerializer* p_serializer,
                                     IDeserializer* p_deserializer, std::string* p_written = nullptr)
{
    static const String s_field("value");
    EXPECT_EQ(p_serializer->begin(), 1);
    bool_t flag = 0;
    if (p_serializer->isHeaderPassRequired()) {
        EXPECT_EQ(p_serializer->beginWriteHeader(), 1);
        if (p_serializer->beginWriteHeaderStructure(VariableValue::getClassNameStatic())) {
            EXPECT_EQ(p_value.writeSerialized(p_serializer, 1, flag), 1);
            p_serializer->endWriteHeaderStructure();
        }
        EXPECT_EQ(p_serializer->writeHeaderSingleVariable(s_field, VEK_RAW_TYPE_STRUCTURE, 0,
                                                          VariableValue::getClassNameStatic()),
                  1);
        p_serializer->endWriteHeader();
    }
    EXPECT_EQ(p_serializer->beginWriteSingleVariable(s_field, 0), 1);
    EXPECT_EQ(p_value.writeSerialized(p_serializer, 0, flag), 1);
    p_serializer->endWriteSingleVariable();
    // A buffer of the exact size, so that a read past its end is caught.
    std::vector<uint8_t> bytes(p_serializer->getData(), p_serializer->getData() + p_serializer->getDataSize());
    EXPECT_EQ(p_serializer->end(), 1);
    if (p_written != nullptr) {
        p_written->assign(bytes.begin(), bytes.end());
    }

    // Read over a value of another kind, which the record replaces.
    VariableValue* read = new VariableValue(VEK_VARIABLE_STRING);
    read->setValueString(String("before"));
    bool_t exists = 0;
    EXPECT_EQ(p_deserializer->begin(bytes.data(), bytes.size()), 1);
    EXPECT_EQ(p_deserializer->beginReadSingleVariable(s_field, exists), 1);
    EXPECT_EQ(exists, 1);
    EXPECT_EQ(read->readSerialized(p_deserializer), 1);
    p_deserializer->endReadSingleVariable();
    EXPECT_EQ(p_deserializer->end(), 1);
    return read;
}

}  // namespace vek_test

#endif
