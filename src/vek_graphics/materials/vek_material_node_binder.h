// Binds node references to the nodes of a material's node map, following
// the inputs of operator and function nodes depth first.
#ifndef VEK_GRAPHICS_MATERIALS_VEK_MATERIAL_NODE_BINDER_H
#define VEK_GRAPHICS_MATERIALS_VEK_MATERIAL_NODE_BINDER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_set.h"
#include "vek_common/materials/vek_material_node_references.h"

namespace vek {

// One binder serves one relocation: a node's inputs are bound the first
// time the walk reaches it, never again. The walk keeps its path on the
// heap, so chains of any length are fine. A reference back to a node on
// the current path (a cycle) is left without object, with one warning.
class MaterialNodeBinder {
public:
    explicit MaterialNodeBinder(IHashMapOfObjects<GUID_t>* p_nodes);
    MaterialNodeBinder(const MaterialNodeBinder&) = delete;
    MaterialNodeBinder& operator=(const MaterialNodeBinder&) = delete;

    // A zero GUID or one that names no node leaves the reference as it is.
    void bind(ObjectInputGUIDReference& p_reference);

private:
    struct Frame {
        GUID_t m_guid;
        MaterialNodeInputs* m_inputs;
        size_t m_next;
    };

    void bindOne(ObjectInputGUIDReference& p_reference);

    IHashMapOfObjects<GUID_t>* m_nodes;
    HashSet<GUID_t> m_onPath;
    HashSet<GUID_t> m_expanded;
    Array<Frame> m_path;
};

}  // namespace vek

#endif
