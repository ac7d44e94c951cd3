// The stored fields of the 2D drawing elements beyond those of the 2D
// element: plain values, values held in place (rectangles, fonts, pages),
// and shape values held by pointer, which carry their type name.
#ifndef VEK_PROJECT_ELEMENTS2D_VEK_ELEMENT_2D_KIND_FIELDS_H
#define VEK_PROJECT_ELEMENTS2D_VEK_ELEMENT_2D_KIND_FIELDS_H

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/graphics/vek_font_description.h"
#include "vek_common/graphics/vek_text_page.h"
#include "vek_common/math/vek_value_type.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_common/serialization/vek_record_fields.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/typeinfo/vek_raw_type.h"

namespace vek {

// One write call of a plain field: declared in the header pass, written in
// the value pass unless this is the first pass of a text encoding.
template <typename V>
bool_t vek_writeElement2DKindPlainField(ISerializer* p_serializer, const String& p_name, const V& p_value,
                                        bool_t p_firstPass, bool_t p_header, bool_t& p_flag)
{
    if (p_header) {
        return vek_writeValueMemberHeader(p_serializer, p_name, p_value, p_flag);
    }
    if (p_firstPass && !p_serializer->isBinaryFormat()) {
        return 1;
    }
    return vek_writeValueMember(p_serializer, p_name, p_value, 0);
}

// One write call of the value V held in place under p_name (a rectangle, a
// font, a text page: their type names are declared above), declared under
// V's type name; read back with
// vek_readNestedValueField (an absent field keeps the member).
template <typename V>
bool_t vek_writeElement2DKindValueField(ISerializer* p_serializer, const String& p_name, const V& p_value,
                                        bool_t p_firstPass, bool_t p_header, bool_t& p_flag)
{
    return vek_writeNestedValueField(p_serializer, p_name, vek_getVariableTypeName(static_cast<const V*>(nullptr)),
                                     p_value, p_firstPass, p_header, p_flag);
}

// One write call of the shape value field p_name, whose type name is always
// V's (whatever the value reports). The header pass declares V's structure
// when there is a value and the field in any case. The value pass writes
// the value with its type name; without one, a binary encoding writes the
// field with an empty type name and a text encoding writes nothing. Nothing
// in the first pass of a text encoding.
template <typename V>
bool_t vek_writeShapeValueField(ISerializer* p_serializer, const String& p_name, const V* p_value,
                                bool_t p_firstPass, bool_t p_header, bool_t& p_flag)
{
    ISerializer* top = vek_getTopLevelSerializer(p_serializer);
    const String& typeName = V::getClassNameStatic();
    if (p_header) {
        if (p_value != nullptr && top->beginWriteHeaderStructure(typeName)) {
            p_value->writeSerialized(p_serializer, 1, p_flag);
            top->endWriteHeaderStructure();
        }
        return top->writeHeaderSingleVariable(p_name, VEK_RAW_TYPE_STRUCTURE, 0, typeName);
    }
    const bool_t binary = p_serializer->isBinaryFormat();
    if (p_firstPass && !binary) {
        return 1;
    }
    if (p_value == nullptr) {
        static const String s_noTypeName;
        if (!binary) {
            return 1;
        }
        if (!top->beginWriteUnknownSingleVariable(p_name, s_noTypeName, 0)) {
            return 0;
        }
        top->endWriteSingleVariable();
        return 1;
    }
    if (!top->beginWriteUnknownSingleVariable(p_name, typeName, 0)) {
        return 0;
    }
    bool_t valueFlag = 0;
    const bool_t written = p_value->writeSerialized(p_serializer, 0, valueFlag);
    top->endWriteSingleVariable();
    return written;
}

// Reads the shape value field p_name into p_member (null on a cleared
// element). An empty or absent type name leaves no value; any other name
// gives a new V that reads the stored fields (the other instance's name
// included: the stored name selects nothing), and the value stays held even
// when its reading fails. A name registered for another value class is
// refused with a warning.
template <typename V>
bool_t vek_readShapeValueField(IDeserializer* p_deserializer, const String& p_name, V*& p_member)
{
    IDeserializer* top = vek_getTopLevelDeserializer(p_deserializer);
    String typeName;
    if (!top->beginReadUnknownSingleVariable(p_name, typeName)) {
        return 0;
    }
    if (typeName.isEmpty()) {
        return 1;
    }
    if (typeName != V::getClassNameStatic() && vek_isUnknownVariableTypeRegistered(typeName)) {
        VEK_LOG_WARN("The field %s holds a %s, not a %s: unable to read it", p_name.getData(), typeName.getData(),
                     V::getClassNameStatic().getData());
        top->endReadSingleVariable();
        return 0;
    }
    if (p_member != nullptr) {
        p_member->release();
    }
    p_member = new V();
    const bool_t read = p_member->readSerialized(p_deserializer);
    top->endReadSingleVariable();
    return read;
}

}  // namespace vek

#endif
