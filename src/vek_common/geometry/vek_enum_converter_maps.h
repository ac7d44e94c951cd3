// The state behind one enumeration converter: a name-to-code map and a
// code-to-name table, each read under its own reader-writer lock.
#ifndef VEK_COMMON_GEOMETRY_VEK_ENUM_CONVERTER_MAPS_H
#define VEK_COMMON_GEOMETRY_VEK_ENUM_CONVERTER_MAPS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/geometry/vek_geometry_enum_tables.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/threads/vek_threading.h"

#include <cstdint>

namespace vek {

// Filled from the table's codes below 256 by the constructor, then only
// read. A converter keeps one as a function-local static that is never
// destroyed, so the first call builds it once whichever thread makes it, and
// threads still converting while the process exits never see it go:
//
//     static vek::EnumConverterMaps& s_maps = *new vek::EnumConverterMaps(table);
class EnumConverterMaps {
public:
    explicit EnumConverterMaps(const EnumNameTable& p_table);

    EnumConverterMaps(const EnumConverterMaps&) = delete;
    EnumConverterMaps& operator=(const EnumConverterMaps&) = delete;
    ~EnumConverterMaps();

    // The serializers' converter form: with p_toValue 1 the exact name in
    // p_name (same length and bytes) gives its code in p_value; with 0 the
    // code in p_value gives its name, which replaces p_name. False, with the
    // output untouched, for a name or code the table lacks.
    bool_t convert(String& p_name, uint8_t& p_value, bool_t p_toValue);

private:
    HashMap<String, unsigned char> m_nameMap;
    // Indexed by code; null where the table has no name.
    const String* m_codeNames[256];
    RWLock m_nameLock;
    RWLock m_codeLock;
};

}  // namespace vek

#endif
