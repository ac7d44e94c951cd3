// The public wrapper of ITreeNodeListOfObjects, also the base of the tree
// nodes of other modules (scene elements, view items).
#ifndef VEK_COMMON_COLLECTIONS_VEK_W_TREE_NODE_LIST_OF_OBJECTS_H
#define VEK_COMMON_COLLECTIONS_VEK_W_TREE_NODE_LIST_OF_OBJECTS_H

#include "vek_common/collections/vek_i_tree_node_list_of_objects.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/object/vek_wrapper_members.h"

namespace vek {

// Made only as the base of a derived class, whose constructor calls
// initObjectInterface (making the derived object the node's top-level
// interface, so that the children name it as their parent) before it
// creates its own private part.
class WTreeNodeListOfObjects : public WObject, public virtual ITreeNodeListOfObjects {
public:
    ~WTreeNodeListOfObjects() override;
    WTreeNodeListOfObjects(const WTreeNodeListOfObjects&) = delete;
    WTreeNodeListOfObjects& operator=(const WTreeNodeListOfObjects&) = delete;
    // Creates the node through the interface's factory and makes this object
    // its top-level interface; does nothing when attached. Without a node
    // (no application data, an empty factory slot) the process ends.
    void initObjectInterface();

    using WObject::copy;
    using WObject::getReserved;

    VEK_I_TREE_NODE_LIST_OF_OBJECTS_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    VEK_WRAPPER_STATE_STEPS
    VEK_WRAPPER_CONTAINER_COPY_STEP(WTreeNodeListOfObjects)
    VEK_WRAPPER_TREE_NODE_SERIALIZATION_STEPS

protected:
    // No node yet.
    WTreeNodeListOfObjects();
    // Keeps the node at this level and every level below.
    void attachInterface(ITreeNodeListOfObjects* p_implementation);

public:
    ITreeNodeListOfObjects* m_interfaceTreeNodeListOfObjects;
};

}  // namespace vek

#endif
