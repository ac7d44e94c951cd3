// Maps from member names to member indices, through which value types
// resolve member paths such as "position.x" or "colors[2]".
#ifndef VEK_COMMON_TYPEINFO_VEK_NAME_INDEX_MAP_H
#define VEK_COMMON_TYPEINFO_VEK_NAME_INDEX_MAP_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/text/vek_string.h"

// Index for a name that no member has.
constexpr uint32_t VEK_NAME_INDEX_NOT_FOUND = 0xFFFFFFFF;

// A new map (operator new, default allocator) holding p_names[i] -> i in
// array order; a repeated name keeps its first index. Array members are
// listed as "name[i]". Null names are skipped.
vek::HashMap<vek::String, uint32_t>* vek_createNameIndexMap(uint32_t p_count, const char* const p_names[]);

// Member paths are resolved with two String operations:
// - splitAtFirstDot(name, rest): with a "." in the text, name gets the text
//   before the first one and rest the text after it; without, name gets the
//   whole text and rest is cleared. Either output may be the string itself.
// - findNameIndex(arrayIndex, map): the index stored for the text; otherwise,
//   when the text holds a "[" and a "]" after it and "<text before the [>[i]"
//   is a key, that key's index, with the number between the "[" and the
//   first "]" after it in arrayIndex; that text must be one or more decimal
//   digits of a value below 2^32. Otherwise VEK_NAME_INDEX_NOT_FOUND.
//   arrayIndex changes only for an array member.

#endif
