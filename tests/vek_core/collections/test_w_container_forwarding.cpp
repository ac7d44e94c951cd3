/*
 * Checks that the collection wrappers pass their calls on to the implementation behind them. The
 * macros build recording doubles for the interfaces, and the part classes here append a line of
 * text to the shared list behind forwardedCalls(). The RecordingPartOf specialisations select
 * which recording part goes with a reserved class, so they sit between the part classes and the
 * doubles. The one test describes each wrapper as a family of wrapper, interface and double, and
 * checkFamilies does the comparing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "vek_common/app/vek_core_factory_slots.h"
#include "vek_common/collections/vek_w_array_of_objects.h"
#include "vek_common/collections/vek_w_hash_map_of_objects.h"
#include "vek_common/collections/vek_w_hash_multi_map_of_objects.h"
#include "vek_common/collections/vek_w_list_of_objects.h"
#include "vek_common/collections/vek_w_sorted_map_of_objects.h"
#include "vek_common/collections/vek_w_tree_node_array_of_objects.h"
#include "vek_common/collections/vek_w_tree_node_hash_map_of_objects.h"
#include "vek_common/collections/vek_w_tree_node_hash_multi_map_of_objects.h"
#include "vek_common/collections/vek_w_tree_node_list_of_objects.h"
#include "vek_common/collections/vek_w_tree_node_sorted_map_of_objects.h"
#include "vek_core/object/vek_test_forwarding.h"
#include "vek_core/object/vek_test_wrapper_families.h"

namespace test_w_container_forwarding {

using namespace vek;
using namespace vek_test;

namespace {

// These four interfaces are plain classes, so they share the non-template macro; the map
// interfaces depend on a key type and use the template variant further down.
VEK_TEST_RECORDING_DOUBLE(RecordingArrayOfObjects, RecordingObject, IArrayOfObjects, VEK_I_ARRAY_OF_OBJECTS_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingListOfObjects, RecordingObject, IListOfObjects, VEK_I_LIST_OF_OBJECTS_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingTreeNodeArrayOfObjects, RecordingObject, ITreeNodeArrayOfObjects, VEK_I_TREE_NODE_ARRAY_OF_OBJECTS_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingTreeNodeListOfObjects, RecordingObject, ITreeNodeListOfObjects, VEK_I_TREE_NODE_LIST_OF_OBJECTS_OPERATIONS)

// The parts with steps of their own: the registration of change signals
// (the list and the hash maps), the tree-node sorted map's insertion.
template <typename Base>
class RecordingSignalPart : public Base {
public:
    // Notes the call with the signal's address and stops there. Base's own registration is not
    // run, so nothing is registered that would have to be removed later.
    void addChangeSignal(ObjectChangeSignal* p_signal) override
    {
        forwardedCalls().push_back("part.addChangeSignal(" + addressText(p_signal) + ")");
    }
    void removeChangeSignal(ObjectChangeSignal* p_signal) override
    {
        forwardedCalls().push_back("part.removeChangeSignal(" + addressText(p_signal) + ")");
    }
};

// Replaces the insertion for any key type K; whatever else the part does comes from
// RecordingContainerPart.
template <typename K>
class RecordingTreeNodeSortedMapPart : public RecordingContainerPart<TreeNodeSortedMapOfObjectsReserved<K>> {
public:
    bool_t insert(const K& p_key, ITreeNodeSortedMapOfObjects<K>* p_node) override
    {
        // The key arrives by reference and its address is noted, not its value, so a wrapper that
        // passed on a copy of the key would leave a different text.
        forwardedCalls().push_back("part.insert(" + addressText(&p_key) + "," + addressText(p_node) + ")");
        // 2 counts as true but differs from the usual 1, so a result that was reduced to 0 or 1 on
        // its way back can be told from one handed on as it came.
        return 2;
    }
};

}  // namespace

}  // namespace test_w_container_forwarding

// The test namespace is closed here because a template of vek_test has to be specialised from a
// namespace that encloses it. These specialisations must also stand before the first use that
// instantiates RecordingPartOf for the same class, or the program is ill-formed.
template <>
struct vek_test::RecordingPartOf<vek::ListOfObjectsReserved> {
    typedef test_w_container_forwarding::RecordingSignalPart<vek_test::RecordingPart<vek::ListOfObjectsReserved>> Type;
};

// Partial, so the int, String and IObject* hash maps in the test all get the signal part. It wraps
// RecordingContainerPart where the list wraps RecordingPart.
template <typename K>
struct vek_test::RecordingPartOf<vek::HashMapOfObjectsReserved<K>> {
    typedef test_w_container_forwarding::RecordingSignalPart<
        vek_test::RecordingContainerPart<vek::HashMapOfObjectsReserved<K>>>
        Type;
};

// Partial as well; the test reaches it with String* as the key.
template <typename K>
struct vek_test::RecordingPartOf<vek::TreeNodeSortedMapOfObjectsReserved<K>> {
    typedef test_w_container_forwarding::RecordingTreeNodeSortedMapPart<K> Type;
};

namespace test_w_container_forwarding {

namespace {

// Names inherited from a base that depends on a template parameter are not found by plain lookup,
// so the doubles have to repeat the iterator types. Interface must be a name known where the macro
// is expanded.
#define VEK_TEST_MAP_ITERATORS                                \
    typedef typename Interface::iterator iterator;            \
    typedef typename Interface::const_iterator const_iterator;

// The hash, hash multi and sorted maps receive the iterator typedefs as their last argument; the
// tree-node maps leave that argument empty.
VEK_TEST_RECORDING_DOUBLE_TEMPLATE(RecordingHashMapOfObjects, IHashMapOfObjects, VEK_I_HASH_MAP_OF_OBJECTS_OPERATIONS,
                                   VEK_TEST_MAP_ITERATORS)
VEK_TEST_RECORDING_DOUBLE_TEMPLATE(RecordingHashMultiMapOfObjects, IHashMultiMapOfObjects,
                                   VEK_I_HASH_MULTI_MAP_OF_OBJECTS_OPERATIONS, VEK_TEST_MAP_ITERATORS)
VEK_TEST_RECORDING_DOUBLE_TEMPLATE(RecordingSortedMapOfObjects, ISortedMapOfObjects,
                                   VEK_I_SORTED_MAP_OF_OBJECTS_OPERATIONS, VEK_TEST_MAP_ITERATORS)
VEK_TEST_RECORDING_DOUBLE_TEMPLATE(RecordingTreeNodeHashMapOfObjects, ITreeNodeHashMapOfObjects,
                                   VEK_I_TREE_NODE_HASH_MAP_OF_OBJECTS_OPERATIONS, )
VEK_TEST_RECORDING_DOUBLE_TEMPLATE(RecordingTreeNodeHashMultiMapOfObjects, ITreeNodeHashMultiMapOfObjects,
                                   VEK_I_TREE_NODE_HASH_MULTI_MAP_OF_OBJECTS_OPERATIONS, )
VEK_TEST_RECORDING_DOUBLE_TEMPLATE(RecordingTreeNodeSortedMapOfObjects, ITreeNodeSortedMapOfObjects,
                                   VEK_I_TREE_NODE_SORTED_MAP_OF_OBJECTS_OPERATIONS, )

// The tree-node list wrapper is built only as the base of other classes.
class TreeNodeListWrapper : public WTreeNodeListOfObjects {
public:
    // The constructor does not call initObjectInterface itself, unlike that of some other test
    // wrappers, so attaching the implementation is left to the code that builds the object.
    TreeNodeListWrapper() {}
};

}  // namespace

// Every operation of every wrapper of the area reaches the implementation
// with the caller's arguments and hands its result back as it came; each
// step member reaches the part through its own interface's accessor.
TEST(CollectionsWrapperForwardingTest, EveryOperationReachesTheImplementationUnchanged)
{
    // The template arguments, the label and the slot of an entry must agree on interface and key:
    // WTreeNodeHashMapOfObjects<long>, for instance, goes with the INT64 slot. The tree-node list
    // is built as TreeNodeListWrapper but labelled with the name of its base. A new wrapper or key
    // type needs its own entry here, since nothing collects them automatically.
    checkFamilies({
        family<WArrayOfObjects, IArrayOfObjects, RecordingArrayOfObjects>(
            "WArrayOfObjects", VEK_CORE_SLOT_ARRAY_OF_OBJECTS, "getReserved"),
        family<WListOfObjects, IListOfObjects, RecordingListOfObjects>("WListOfObjects",
                                                                       VEK_CORE_SLOT_LIST_OF_OBJECTS, "getReserved"),
        family<WTreeNodeArrayOfObjects, ITreeNodeArrayOfObjects, RecordingTreeNodeArrayOfObjects>(
            "WTreeNodeArrayOfObjects", VEK_CORE_SLOT_TREE_NODE_ARRAY_OF_OBJECTS, "getReserved"),
        family<TreeNodeListWrapper, ITreeNodeListOfObjects, RecordingTreeNodeListOfObjects>(
            "WTreeNodeListOfObjects", VEK_CORE_SLOT_TREE_NODE_LIST_OF_OBJECTS, "getReserved"),
        family<WHashMapOfObjects<int>, IHashMapOfObjects<int>, RecordingHashMapOfObjects<int>>(
            "WHashMapOfObjects<int>", VEK_CORE_SLOT_HASH_MAP_OF_OBJECTS_INT32, "getReserved"),
        family<WHashMapOfObjects<String>, IHashMapOfObjects<String>, RecordingHashMapOfObjects<String>>(
            "WHashMapOfObjects<String>", VEK_CORE_SLOT_HASH_MAP_OF_OBJECTS_STRING, "getReserved"),
        family<WHashMapOfObjects<IObject*>, IHashMapOfObjects<IObject*>, RecordingHashMapOfObjects<IObject*>>(
            "WHashMapOfObjects<IObject*>", VEK_CORE_SLOT_HASH_MAP_OF_OBJECTS_OBJECT_PTR, "getReserved"),
        family<WHashMultiMapOfObjects<double>, IHashMultiMapOfObjects<double>, RecordingHashMultiMapOfObjects<double>>(
            "WHashMultiMapOfObjects<double>", VEK_CORE_SLOT_HASH_MULTI_MAP_OF_OBJECTS_DOUBLE, "getReserved"),
        family<WHashMultiMapOfObjects<String>, IHashMultiMapOfObjects<String>, RecordingHashMultiMapOfObjects<String>>(
            "WHashMultiMapOfObjects<String>", VEK_CORE_SLOT_HASH_MULTI_MAP_OF_OBJECTS_STRING, "getReserved"),
        family<WSortedMapOfObjects<int>, ISortedMapOfObjects<int>, RecordingSortedMapOfObjects<int>>(
            "WSortedMapOfObjects<int>", VEK_CORE_SLOT_SORTED_MAP_OF_OBJECTS_INT32, "getReserved"),
        family<WSortedMapOfObjects<WrappedString>, ISortedMapOfObjects<WrappedString>,
               RecordingSortedMapOfObjects<WrappedString>>(
            "WSortedMapOfObjects<WrappedString>", VEK_CORE_SLOT_SORTED_MAP_OF_OBJECTS_WRAPPED_STRING, "getReserved"),
        family<WTreeNodeHashMapOfObjects<long>, ITreeNodeHashMapOfObjects<long>,
               RecordingTreeNodeHashMapOfObjects<long>>(
            "WTreeNodeHashMapOfObjects<long>", VEK_CORE_SLOT_TREE_NODE_HASH_MAP_OF_OBJECTS_INT64, "getReserved"),
        family<WTreeNodeHashMultiMapOfObjects<unsigned char*>, ITreeNodeHashMultiMapOfObjects<unsigned char*>,
               RecordingTreeNodeHashMultiMapOfObjects<unsigned char*>>(
            "WTreeNodeHashMultiMapOfObjects<unsigned char*>", VEK_CORE_SLOT_TREE_NODE_HASH_MULTI_MAP_OF_OBJECTS_UINT8_PTR,
            "getReserved"),
        family<WTreeNodeSortedMapOfObjects<String*>, ITreeNodeSortedMapOfObjects<String*>,
               RecordingTreeNodeSortedMapOfObjects<String*>>(
            "WTreeNodeSortedMapOfObjects<String*>", VEK_CORE_SLOT_TREE_NODE_SORTED_MAP_OF_OBJECTS_STRING_PTR,
            "getReserved"),
    });
}

}  // namespace test_w_container_forwarding
