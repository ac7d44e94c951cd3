// One entry of a 3D scene's sequence: an animation clip of an element that
// plays on a scene element during a span of the scene's time.
#ifndef VEK_COMMON_PROJECT_VEK_SCENE_SEQUENCE_ENTRY_H
#define VEK_COMMON_PROJECT_VEK_SCENE_SEQUENCE_ENTRY_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/project/vek_project_type_names.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"

#include <cstddef>

namespace vek {

// In effect from start to start + (out - in), both ends included. Nothing
// is checked: out below in, negative times and GUIDs that name no element
// are kept as they come. Stored as "target", "owner" (GUID texts), "clip",
// "start", "in" and "out", all attributes in the text encodings.
class SceneSequenceEntry {
public:
    // The element whose pose the entry drives.
    GUID_t target;
    // The element whose animation holds the clip; all zero for none.
    GUID_t owner;
    String clip;
    double start;
    double in;
    double out;

    SceneSequenceEntry() : target{}, owner{}, clip(), start(0.0), in(0.0), out(0.0) {}

    // "SceneSequenceEntry".
    static const String& getClassNameStatic()
    {
        return vek_getVariableTypeName(static_cast<const SceneSequenceEntry*>(nullptr));
    }

    // The six members in order, each with the pass flag.
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const;
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                bool_t& p_flag) const;
    // The GUID texts go through vek_scanGUIDPrefix; a failed read of either
    // text leaves the entry unchanged, a later failure keeps what was read.
    bool_t readSerialized(IDeserializer* p_deserializer);
};

// Compiled once, in vek_scene_sequence_entry.cpp.
extern template class Array<SceneSequenceEntry>;

// The scene's sequence: absent in the data leaves p_sequence untouched with
// p_exists 0; otherwise the entries read, in stored order, absent items
// closing up. The room grows with the items that arrive, so a stored count
// no data backs allocates nothing ahead.
bool_t vek_readSceneSequence(IDeserializer* p_deserializer, const String& p_name, bool_t& p_exists,
                             Array<SceneSequenceEntry>& p_sequence);

// Replaces, entry by entry, the target and then the owner that p_guids maps.
void vek_replaceSceneSequenceGUIDs(Array<SceneSequenceEntry>& p_sequence, const HashMap<GUID_t, GUID_t>& p_guids);

// Reads the GUID text form leniently into p_guid, which starts all zero: the
// two-digit bytes in storage order with the dashes of the 8-4-4-4-12 layout,
// up to the first character that does not fit its place or the end of
// p_length characters. A single digit left for a byte is that byte's value
// ("abc" gives 0xab, 0x0c); bytes not supplied stay zero.
void vek_scanGUIDPrefix(const char* p_text, size_t p_length, GUID_t& p_guid);

}  // namespace vek

#endif
