// Stored fields shared by the project's value records: a GUID reference as
// the structure "ObjectGUIDReference", an array of ResourceIDs (items of
// the structure "ResourceID") and an array of aspect variables (items
// typed "AspectVariable", declared as "AspectVariable*").
//
// Every operation answers false at the first serializer or deserializer
// call that fails, after closing what it opened. An absent field is no
// failure: the readers report it through p_exists and leave the target as
// it is.
#ifndef VEK_COMMON_PROJECT_VEK_REFERENCE_ARRAY_FIELDS_H
#define VEK_COMMON_PROJECT_VEK_REFERENCE_ARRAY_FIELDS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/project/vek_aspect_variable.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_object_references.h"

#include <cstdint>

// A GUID reference field. The header pass declares the structure (once
// per stream, as the serializer keeps track) and the field; the value pass
// writes the reference's fields inside the field.
bool_t vek_writeStructureFieldHeader(vek::ISerializer* p_serializer, const vek::String& p_name,
                                     vek::ObjectGUIDReference& p_reference, bool_t& p_flag);
bool_t vek_writeStructureField(vek::ISerializer* p_serializer, const vek::String& p_name,
                               vek::ObjectGUIDReference& p_reference);
// The reference is cleared and read when the field exists.
bool_t vek_readStructureField(vek::IDeserializer* p_deserializer, const vek::String& p_name, bool_t& p_exists,
                              vek::ObjectGUIDReference& p_reference);

// p_count items from p_items (null writes an array of 0 items).
bool_t vek_writeResourceIDArrayHeader(vek::ISerializer* p_serializer, const vek::String& p_name, uint32_t p_count,
                                      const vek::ResourceID* p_items, bool_t& p_flag);
bool_t vek_writeResourceIDArray(vek::ISerializer* p_serializer, const vek::String& p_name, uint32_t p_count,
                                const vek::ResourceID* p_items);
// Replaces the array by the stored items; an item absent in the middle of
// the stream keeps its position as a default ResourceID. A failing item
// leaves the items read before it.
bool_t vek_readResourceIDs(vek::IDeserializer* p_deserializer, const vek::String& p_name, bool_t& p_exists,
                           vek::Array<vek::ResourceID>& p_items);

// p_count variables from p_items (null writes an array of 0 items); a null
// item is written with an empty type name and no fields.
bool_t vek_writeAspectVariablesHeader(vek::ISerializer* p_serializer, const vek::String& p_name, uint32_t p_count,
                                      vek::AspectVariable* const* p_items, bool_t& p_flag);
bool_t vek_writeAspectVariables(vek::ISerializer* p_serializer, const vek::String& p_name, uint32_t p_count,
                                vek::AspectVariable* const* p_items);
// Appends the stored variables to p_items (empty at the call) in item
// order, null for an item without a type name; the caller owns them. On
// failure every variable read is released and p_items emptied.
bool_t vek_readAspectVariables(vek::IDeserializer* p_deserializer, const vek::String& p_name, bool_t& p_exists,
                               vek::Array<vek::AspectVariable*>& p_items);

#endif
