// What the three attribute bases share: they hold nothing of their own, so
// every step reaches the object base they reuse through WObject.
#ifndef VEK_PROJECT_ATTRIBUTES_VEK_ATTRIBUTE_MEMBERS_H
#define VEK_PROJECT_ATTRIBUTES_VEK_ATTRIBUTE_MEMBERS_H

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_i_object_operations.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"

// The members of an attribute base p_class besides its interface's own
// operations: identity, the object operations its interface declares again,
// clearing, copying, reading, writing and their steps.
#define VEK_ATTRIBUTE_BASE_MEMBERS(p_class)                                                       \
    VEK_CLASS_IDENTITY                                                                            \
    VEK_I_OBJECT_GUID_WALK_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)                             \
    VEK_I_OBJECT_GET_VARIABLE_BY_PATH_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)                  \
    VEK_I_OBJECT_SET_VARIABLE_BY_PATH_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)                  \
    VEK_CLASS_CLEARING_AND_COPYING(p_class)                                                       \
    ::bool_t readSerialized(::vek::IDeserializer* p_deserializer) override;                       \
    ::bool_t writeSerialized(::vek::ISerializer* p_serializer, ::bool_t p_header,                 \
                             ::bool_t& p_hasObjectMembers) override;                              \
    ::bool_t readSerialized_Backwards(::vek::IDeserializer* p_deserializer);                      \
    /* p_simpleValues: the first run of the text encodings. */                                    \
    ::bool_t writeSerialized_Backwards(::vek::ISerializer* p_serializer, ::bool_t p_simpleValues, \
                                       ::bool_t p_header, ::bool_t& p_hasObjectMembers);

// Everything of an attribute base p_class: its private part p_part (reached
// through p_accessor), lifetime, identity (p_guid), clearing, copying,
// reading and writing, and the object operations its interface declares
// again, which are the object base's.
#define VEK_DEFINE_ATTRIBUTE_BASE(p_class, p_part, p_accessor, p_guid)                                          \
    VEK_DEFINE_SERIALIZABLE_CLASS_WITH_PART(p_class, WObject, p_part, p_accessor, p_guid,                       \
                                            WObject::initObjectInterface())                                     \
    VEK_DEFINE_STATELESS_CLASS_STEPS(p_class, WObject::copy_This(p_src))                                        \
    VEK_DEFINE_CLASS_READ(p_class)                                                                              \
    VEK_DEFINE_CLASS_WRITE(p_class)                                                                             \
    bool_t p_class::readSerialized_Backwards(IDeserializer* p_deserializer)                                     \
    {                                                                                                           \
        return WObject::readSerialized_This(p_deserializer);                                                    \
    }                                                                                                           \
    bool_t p_class::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_simpleValues,                 \
                                              bool_t p_header, bool_t& p_hasObjectMembers)                      \
    {                                                                                                           \
        return WObject::writeSerialized_This(p_serializer, p_simpleValues, p_header, p_hasObjectMembers);       \
    }                                                                                                           \
    VEK_DEFINE_OBJECT_BASE_GUID_WALKS(p_class)                                                                 \
    VariableReference* p_class::getVariableReferenceByPath(const String& p_path)                                \
    {                                                                                                           \
        return WObject::getVariableReferenceByPath(p_path);                                                     \
    }                                                                                                           \
    bool_t p_class::setVariableValueByPath(const String& p_path, VariableValue* p_value)                        \
    {                                                                                                           \
        return WObject::setVariableValueByPath(p_path, p_value);                                                \
    }

#endif
