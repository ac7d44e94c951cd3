// How each module's class GUID list becomes its constants and its table.
//
// A module's header lists its class GUIDs once, as VEK_<MODULE>_CLASS_GUIDS(X)
// with one X(name, text) per class, and expands the list twice:
//   VEK_<MODULE>_CLASS_GUIDS(VEK_DEFINE_CLASS_GUID)
//   VEK_DEFINE_CLASS_GUID_TABLE(VEK_<MODULE>_CLASS_GUID_TABLE, VEK_<MODULE>_CLASS_GUIDS);
// The first defines each constant (and its NAME_TEXT); the second a constant
// array of every entry, in list order, for tests and tools that walk them.
#ifndef VEK_COMMON_GUIDS_VEK_CLASS_GUID_LISTS_H
#define VEK_COMMON_GUIDS_VEK_CLASS_GUID_LISTS_H

#include "vek_common/guids/vek_guid.h"

namespace vek {

// One row of a module's class GUID table.
struct ClassGUIDEntry {
    // The constant's name, "VEK_OBJECT_CLASS_GUID".
    const char* m_name;
    // Its 36-character text form (the constant's NAME_TEXT).
    const char* m_text;
    GUID_t m_value;
};

}  // namespace vek

#define VEK_DEFINE_CLASS_GUID(p_name, p_text) VEK_DEFINE_GUID_CONSTANT(p_name, p_text);

#define VEK_CLASS_GUID_TABLE_ENTRY(p_name, p_text) vek::ClassGUIDEntry{#p_name, p_name##_TEXT, p_name},

#define VEK_DEFINE_CLASS_GUID_TABLE(p_table, p_list) \
    inline constexpr vek::ClassGUIDEntry p_table[] = {p_list(VEK_CLASS_GUID_TABLE_ENTRY)}

#endif
