// The GUID references that 3D element kinds and animation objects store
// beside their own GUID ("skeletonRootNode", "nodeRef"): written as a nested
// "ObjectGUIDReference" record, and re-keyed by a GUID map.
#ifndef VEK_PROJECT_ELEMENTS_VEK_GUID_REFERENCE_FIELDS_H
#define VEK_PROJECT_ELEMENTS_VEK_GUID_REFERENCE_FIELDS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/project/vek_reference_array_fields.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_record_fields.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_object_references.h"

namespace vek {

// A non-zero GUID that is a key of p_guids becomes the mapped one (the
// GUID-set flag raised); a resolved object stays as it is.
inline void vek_replaceReferenceGUID(ObjectGUIDReference& p_reference, HashMap<GUID_t, GUID_t>& p_guids)
{
    if (p_reference.getGUID() == GUID_t{}) {
        return;
    }
    HashMap<GUID_t, GUID_t>::iterator found = p_guids.find(p_reference.getGUID());
    if (found != p_guids.end()) {
        p_reference.setGUID(found->m_second);
    }
}

// One write run of the reference as the field p_name: declared in the
// header run, written in a binary encoding's run and a text encoding's
// second run (its "guidRef" an attribute of the field).
inline bool_t vek_writeGUIDReferenceField(ISerializer* p_serializer, const String& p_name,
                                          ObjectGUIDReference& p_reference, bool_t p_firstPass, bool_t p_header,
                                          bool_t& p_hasObjectMembers)
{
    if (p_header) {
        return vek_writeStructureFieldHeader(p_serializer, p_name, p_reference, p_hasObjectMembers);
    }
    if (p_firstPass && !p_serializer->isBinaryFormat()) {
        return 1;
    }
    return vek_writeStructureField(p_serializer, p_name, p_reference);
}

}  // namespace vek

#endif
