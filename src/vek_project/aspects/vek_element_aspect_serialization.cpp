// The aspect's stored fields after the object base's: "feature", "state" and
// "action" (attributes of the text encodings, written in their first pass),
// then "elementLayers" and "aspectVariables" (the second pass).
#include "vek_common/base/vek_log.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/project/vek_aspect_variable.h"
#include "vek_common/project/vek_reference_array_fields.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_record_array_serialization.h"
#include "vek_common/values/vek_variable_descriptor.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_project/aspects/vek_element_aspect.h"

namespace vek {

namespace {

enum AspectField {
    ASPECT_FIELD_FEATURE,
    ASPECT_FIELD_STATE,
    ASPECT_FIELD_ACTION,
    ASPECT_FIELD_ELEMENT_LAYERS,
    ASPECT_FIELD_ASPECT_VARIABLES,
};

const String& aspectField(AspectField p_field)
{
    static const String s_names[] = {String("feature"), String("state"), String("action"), String("elementLayers"),
                                     String("aspectVariables")};
    return s_names[p_field];
}

}  // namespace

VEK_DEFINE_CLASS_READ(ElementAspect)
VEK_DEFINE_CLASS_WRITE(ElementAspect)

bool_t ElementAspect::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                                bool_t& p_hasObjectMembers)
{
    if (!WObject::writeSerialized_This(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    const bool_t binary = p_serializer->isBinaryFormat();
    const String* const keys[] = {&m_feature, &m_state, &m_action};
    for (uint32_t index = 0; index < 3; ++index) {
        const String& name = aspectField(static_cast<AspectField>(ASPECT_FIELD_FEATURE + index));
        if (p_header) {
            if (!p_serializer->writeHeaderSingleStringVariable(name, *keys[index], p_hasObjectMembers)) {
                return 0;
            }
        } else if (binary || p_firstPass) {
            if (!p_serializer->writeSingleStringVariable(name, *keys[index], 1, nullptr)) {
                return 0;
            }
        }
    }
    const uint32_t layerCount = static_cast<uint32_t>(m_elementLayers.getSize());
    if (p_header) {
        if (!p_serializer->writeHeaderMultipleRecords(aspectField(ASPECT_FIELD_ELEMENT_LAYERS), layerCount,
                                                      m_elementLayers.getData(), p_hasObjectMembers)) {
            return 0;
        }
    } else if (!p_firstPass) {
        if (!p_serializer->writeMultipleRecords(aspectField(ASPECT_FIELD_ELEMENT_LAYERS), layerCount,
                                                m_elementLayers.getData())) {
            return 0;
        }
    }
    if (!p_header && p_firstPass) {
        return 1;
    }
    Array<AspectVariable*> stored;
    vek_collectStoredAspectVariables(m_aspectVariables, stored);
    const uint32_t count = static_cast<uint32_t>(stored.getSize());
    if (p_header) {
        return vek_writeAspectVariablesHeader(p_serializer, aspectField(ASPECT_FIELD_ASPECT_VARIABLES), count,
                                              stored.getData(), p_hasObjectMembers);
    }
    return vek_writeAspectVariables(p_serializer, aspectField(ASPECT_FIELD_ASPECT_VARIABLES), count, stored.getData());
}

// Absent layer items close up. Every variable read with a value is kept
// under its value's name (the first of a name wins); it is bound when the
// owning element hands its descriptors over.
bool_t ElementAspect::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    if (!WObject::readSerialized_This(p_deserializer)) {
        return 0;
    }
    bool_t exists = 0;
    String* const keys[] = {&m_feature, &m_state, &m_action};
    for (uint32_t index = 0; index < 3; ++index) {
        const String& name = aspectField(static_cast<AspectField>(ASPECT_FIELD_FEATURE + index));
        if (!p_deserializer->readSingleStringVariable(name, exists, *keys[index], nullptr)) {
            return 0;
        }
    }
    if (!p_deserializer->readMultipleRecords(aspectField(ASPECT_FIELD_ELEMENT_LAYERS), exists, m_elementLayers)) {
        return 0;
    }
    Array<AspectVariable*> items;
    if (!vek_readAspectVariables(p_deserializer, aspectField(ASPECT_FIELD_ASPECT_VARIABLES), exists, items)) {
        return 0;
    }
    vek_fileReadAspectVariables(items, m_aspectVariables);
    return 1;
}

}  // namespace vek
