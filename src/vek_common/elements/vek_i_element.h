// One node of an element tree: the 2D and 3D elements of scenes, templates,
// canvases and item views are all elements. Adds to the tree node a name and
// an index, display and behaviour flags, the draw order of the children,
// shortcut navigation, attribute collections and an embedded pack.
#ifndef VEK_COMMON_ELEMENTS_VEK_I_ELEMENT_H
#define VEK_COMMON_ELEMENTS_VEK_I_ELEMENT_H

#include "vek_common/app/vek_project_factory_slots.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/collections/vek_i_sorted_map_of_objects.h"
#include "vek_common/collections/vek_i_tree_node_list_of_objects.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_i_object_operations.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/object/vek_project_object_factory.h"
#include "vek_common/project/vek_project_declarations.h"
#include "vek_common/resources/vek_i_resources_pack.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_variable_path.h"

#include <cstdint>

// The IObject and tree-node operations IElement declares again: the element
// gives them behaviour of its own.
#define VEK_I_ELEMENT_REDECLARED_OPERATIONS(X)                \
    VEK_I_OBJECT_SAME_CLASS_COPY_OPERATIONS(X)                \
    VEK_I_OBJECT_CLASS_NAME_OPERATIONS(X)                     \
    VEK_I_OBJECT_CLASS_IDENTITY_OPERATIONS(X)                 \
    VEK_I_OBJECT_GUID_WALK_OPERATIONS(X)                      \
    VEK_I_OBJECT_GET_VARIABLE_OPERATIONS(X)                   \
    VEK_I_OBJECT_GET_VARIABLE_BY_PATH_OPERATIONS(X)           \
    VEK_I_OBJECT_SET_VARIABLE_OPERATIONS(X)                   \
    VEK_I_OBJECT_SET_VARIABLE_BY_PATH_OPERATIONS(X)           \
    VEK_I_OBJECT_SERIALIZATION_OPERATIONS(X)                  \
    VEK_I_TREE_NODE_LIST_OF_OBJECTS_CHILD_OPERATIONS(X)       \
    VEK_I_TREE_NODE_LIST_OF_OBJECTS_CLEAR_NODES_OPERATIONS(X)

// The operations of IElement after those of ITreeNodeListOfObjects, in
// order (vek_operation_lists.h). p_addRef set makes a getter add a reference
// for the caller. The index 0xFFFFFFFE means any index, or no bound.
#define VEK_I_ELEMENT_OPERATIONS(X)                                                                                    \
    /* Resolves the steps of a parsed path from p_stepIndex on: a "nodes"                                              \
       step with a name pattern continues in the matching children. The                                                \
       caller deletes the reference. */                                                                                \
    X(VariableReference*, getVariableReferenceByVariablePath, (const VariablePath& p_path, uint32_t p_stepIndex),      \
      (p_path, p_stepIndex), )                                                                                         \
    /* The same walk, assigning the value in every match. */                                                           \
    X(bool_t, setVariableValueByVariablePath,                                                                          \
      (const VariablePath& p_path, uint32_t p_stepIndex, VariableValue* p_value), (p_path, p_stepIndex, p_value), )    \
    /* The first child with the name and index, each child's subtree right                                             \
       after the child when p_recursive; no reference added. */                                                        \
    X(IElement*, findByNameAndIndex, (const String& p_name, uint32_t p_index, bool_t p_recursive),                     \
      (p_name, p_index, p_recursive), const)                                                                           \
    /* Appends to p_list (a new list when null) every child whose name                                                 \
       matches the "*" pattern and whose index lies in the range. */                                                   \
    X(IListOfObjects*, findElementsByNameAndIndexRange,                                                                \
      (const String& p_pattern, uint32_t p_minIndex, uint32_t p_maxIndex, bool_t p_recursive, IListOfObjects* p_list), \
      (p_pattern, p_minIndex, p_maxIndex, p_recursive, p_list), const)                                                 \
    /* The nearest ancestor with that arrival keyword, with a reference                                                \
       added; or null. */                                                                                              \
    X(IElement*, findShortcutArrivalAncestor, (const String& p_keyword), (p_keyword), )                                \
    /* The shortcut target, kept by the element: no reference for the caller. */                                       \
    X(IElement*, findByShortcut, (), (), const)                                                                        \
    X(const String&, getName, (), (), const)                                                                           \
    X(void, setName, (const String& p_name), (p_name), )                                                               \
    X(uint32_t, getIndex, (), (), const)                                                                               \
    X(void, setIndex, (uint32_t p_index), (p_index), )                                                                 \
    X(bool_t, isEnabled, (), (), )                                                                                     \
    X(void, setEnabled, (bool_t p_enabled), (p_enabled), )                                                             \
    /* p_raw 0: a hidden element under an applied hiding reports false. */                                             \
    X(bool_t, isVisible, (bool_t p_raw), (p_raw), )                                                                    \
    X(void, setVisible, (bool_t p_visible), (p_visible), )                                                             \
    X(bool_t, isAudible, (), (), )                                                                                     \
    X(void, setAudible, (bool_t p_audible), (p_audible), )                                                             \
    X(bool_t, hasCollision, (), (), )                                                                                  \
    X(void, setCollision, (bool_t p_collision), (p_collision), )                                                       \
    X(bool_t, isClientPage, (), (), )                                                                                  \
    X(void, setClientPage, (bool_t p_clientPage), (p_clientPage), )                                                    \
    /* p_raw 0: false under an applied hiding. */                                                                      \
    X(bool_t, isHidden, (bool_t p_raw), (p_raw), )                                                                     \
    X(void, setHidden, (bool_t p_hidden), (p_hidden), )                                                                \
    X(bool_t, isOverlayed, (), (), )                                                                                   \
    X(void, setOverlayed, (bool_t p_overlayed), (p_overlayed), )                                                       \
    X(bool_t, getHLoop, (), (), )                                                                                      \
    X(void, setHLoop, (bool_t p_loop), (p_loop), )                                                                     \
    X(bool_t, getVLoop, (), (), )                                                                                      \
    X(void, setVLoop, (bool_t p_loop), (p_loop), )                                                                     \
    /* The draw order: the parent keeps a layer of children per rank. */                                               \
    X(int32_t, getDrawOrderRank, (), (), )                                                                             \
    X(void, setDrawOrderRank, (int32_t p_rank), (p_rank), )                                                            \
    X(void, setDrawOrderFront, (int32_t p_rank), (p_rank), )                                                           \
    X(void, setDrawOrderBack, (int32_t p_rank), (p_rank), )                                                            \
    X(void, moveDrawOrderForward, (), (), )                                                                            \
    X(void, moveDrawOrderBackward, (), (), )                                                                           \
    /* A null p_node is looked up among the children by p_guid. */                                                     \
    X(void, setChildDrawOrderFront, (int32_t p_rank, const GUID_t& p_guid, IElement* p_node),                          \
      (p_rank, p_guid, p_node), )                                                                                      \
    X(void, setChildDrawOrderBack, (int32_t p_rank, const GUID_t& p_guid, IElement* p_node),                           \
      (p_rank, p_guid, p_node), )                                                                                      \
    X(void, moveChildDrawOrderForward, (const GUID_t& p_guid, IElement* p_node), (p_guid, p_node), )                   \
    X(void, moveChildDrawOrderBackward, (const GUID_t& p_guid, IElement* p_node), (p_guid, p_node), )                  \
    /* The children in drawing order, kept until the next change. */                                                   \
    X(const IArrayOfObjects*, getUnfoldedDrawOrder, (), (), const)                                                     \
    X(ISortedMapOfObjects<int>*, getDrawOrder, (), (), )                                                               \
    X(ISortedMapOfObjects<int>*, getMutableDrawOrder, (bool_t p_addRef), (p_addRef), )                                 \
    X(void, clearDrawOrder, (), (), )                                                                                  \
    X(const String&, getShortcutDepartureTargetParentKeyword, (), (), const)                                           \
    X(const String&, getShortcutDepartureTargetName, (), (), const)                                                    \
    X(uint32_t, getShortcutDepartureTargetIndex, (), (), const)                                                        \
    X(void, setShortcutDeparture, (const String& p_parentKeyword, const String& p_targetName, uint32_t p_targetIndex), \
      (p_parentKeyword, p_targetName, p_targetIndex), )                                                                \
    /* An empty keyword is first filled with the class name without its                                                \
       type suffix. */                                                                                                 \
    X(const String&, getShortcutArrivalKeyword, (), (), )                                                              \
    X(void, setShortcutArrivalKeyword, (const String& p_keyword), (p_keyword), )                                       \
    /* The attributes by slot; what a slot holds is the element kind's. */                                             \
    X(IGraphicsAttribute*, getGraphicsAttribute, (uint32_t p_index), (p_index), )                                      \
    X(IArrayOfObjects*, getGraphicsAttributes, (), (), )                                                               \
    X(void, setGraphicsAttribute, (uint32_t p_index, IGraphicsAttribute* p_attribute), (p_index, p_attribute), )       \
    X(void, clearGraphicsAttributes, (), (), )                                                                         \
    X(IPhysicsAttribute*, getPhysicsAttribute, (uint32_t p_index), (p_index), )                                        \
    X(IArrayOfObjects*, getPhysicsAttributes, (), (), )                                                                \
    X(void, setPhysicsAttribute, (uint32_t p_index, IPhysicsAttribute* p_attribute), (p_index, p_attribute), )         \
    X(void, clearPhysicsAttributes, (), (), )                                                                          \
    X(IAudioAttribute*, getAudioAttribute, (uint32_t p_index), (p_index), )                                            \
    X(IArrayOfObjects*, getAudioAttributes, (), (), )                                                                  \
    X(void, setAudioAttribute, (uint32_t p_index, IAudioAttribute* p_attribute), (p_index, p_attribute), )             \
    X(void, clearAudioAttributes, (), (), )                                                                            \
    /* Run-time flag: the laid-out rectangle changed. fetch answers it and                                             \
       clears it. */                                                                                                   \
    X(bool_t, isLayoutChanged, (), (), )                                                                               \
    X(void, setLayoutChanged, (bool_t p_changed), (p_changed), )                                                       \
    X(bool_t, fetchLayoutChanged, (), (), )                                                                            \
    X(const String&, getGraphicsFeedbackPath, (), (), const)                                                           \
    X(void, setGraphicsFeedbackPath, (const String& p_path), (p_path), )                                               \
    X(uint32_t, getGraphicsFeedbackParentCount, (), (), )                                                              \
    X(void, setGraphicsFeedbackParentCount, (uint32_t p_count), (p_count), )                                           \
    X(uint32_t, getParentToResize, (), (), )                                                                           \
    X(void, setParentToResize, (uint32_t p_levels), (p_levels), )                                                      \
    X(uint32_t, getSignalEventToParent, (), (), )                                                                      \
    X(void, setSignalEventToParent, (uint32_t p_levels), (p_levels), )                                                 \
    X(bool_t, isRelevantForContentRect, (), (), )                                                                      \
    X(void, setRelevantForContentRect, (bool_t p_relevant), (p_relevant), )                                            \
    /* The two setters flag the whole subtree of elements. */                                                          \
    X(bool_t, isUnfoldedAspect, (), (), )                                                                              \
    X(void, setAsUnfoldedAspect, (bool_t p_unfolded), (p_unfolded), )                                                  \
    X(bool_t, isTemplateSource, (), (), )                                                                              \
    X(void, setAsTemplateSource, (bool_t p_source), (p_source), )                                                      \
    /* An object the element keeps for its user (one reference held). */                                               \
    X(IObject*, getUserObject, (bool_t p_addRef), (p_addRef), )                                                        \
    X(void, setUserObject, (IObject* p_object), (p_object), )                                                          \
    X(IResourcesPack*, getEmbeddedResourcesPack, (), (), )                                                             \
    X(IResourcesPack*, getMutableEmbeddedResourcesPack, (bool_t p_addRef), (p_addRef), )                               \
    X(void, clearEmbeddedResourcesPack, (), (), )                                                                      \
    X(ElementReserved*, getElementReserved, (), (), )

// The IObject and IElement operations the 2D and 3D element interfaces
// declare again.
#define VEK_I_ELEMENT_LEVEL_REDECLARED_OPERATIONS(X)                                                           \
    VEK_I_OBJECT_SAME_CLASS_COPY_OPERATIONS(X)                                                                 \
    VEK_I_OBJECT_CLASS_NAME_OPERATIONS(X)                                                                      \
    VEK_I_OBJECT_TYPE_OPERATIONS(X)                                                                            \
    VEK_I_OBJECT_CLASS_IDENTITY_OPERATIONS(X)                                                                  \
    VEK_I_OBJECT_GUID_WALK_OPERATIONS(X)                                                                       \
    VEK_I_OBJECT_GET_VARIABLE_BY_PATH_OPERATIONS(X)                                                            \
    VEK_I_OBJECT_SET_VARIABLE_BY_PATH_OPERATIONS(X)                                                            \
    VEK_I_OBJECT_SERIALIZATION_OPERATIONS(X)                                                                   \
    X(IPhysicsAttribute*, getPhysicsAttribute, (uint32_t p_index), (p_index), )                                \
    X(void, setPhysicsAttribute, (uint32_t p_index, IPhysicsAttribute* p_attribute), (p_index, p_attribute), )

// The animation state, the same twelve operations in 2D and 3D elements.
// The element holds a reference on its animation and on the action
// selected from it; the time is a double in both instances.
#define VEK_I_ELEMENT_ANIMATION_OPERATIONS(X)                                 \
    /* No reference added. */                                                 \
    X(IAnimation<T>*, getAnimation, (), (), )                                 \
    /* Drops the selected action; null allowed. */                            \
    X(void, setAnimation, (IAnimation<T>* p_animation), (p_animation), )      \
    X(const String&, getSelectedAnimationAction, (), (), const)               \
    /* Stores the name and resets the time; false when the animation has      \
       actions but none of that name. */                                      \
    X(bool_t, selectAnimationAction, (const String& p_name), (p_name), )      \
    X(double, getAnimationTime, (), (), )                                     \
    X(void, setAnimationTime, (double p_time), (p_time), )                    \
    X(AnimationStatusEnum, getAnimationStatus, (), (), )                      \
    X(void, setAnimationStatus, (AnimationStatusEnum p_status), (p_status), ) \
    X(AnimationCycleEnum, getAnimationCycle, (), (), )                        \
    X(void, setAnimationCycle, (AnimationCycleEnum p_cycle), (p_cycle), )     \
    X(bool_t, isPlayBackwards, (), (), )                                      \
    X(void, setPlayBackwards, (bool_t p_backwards), (p_backwards), )

// The operations of ElementReserved beyond its steps: the state the update
// engines write on their passes over the tree.
#define VEK_ELEMENT_RESERVED_OPERATIONS(X)                                          \
    /* When set on the element or an ancestor, "hidden" turns into invisibility. */ \
    X(bool_t, isHiddenApplied, (), (), )                                            \
    X(void, setHiddenApplied, (bool_t p_applied), (p_applied), )                    \
    /* No reference added; the mutable getter creates the list on first use. */     \
    X(IListOfObjects*, getMinimizedChain, (), (), )                                 \
    X(IListOfObjects*, getMutableMinimizedChain, (bool_t p_addRef), (p_addRef), )   \
    /* The effective (inherited) flags. */                                          \
    X(bool_t, isEffectivelyEnabled, (), (), )                                       \
    X(void, setEffectivelyEnabled, (bool_t p_enabled), (p_enabled), )               \
    X(bool_t, isEffectivelyVisible, (), (), )                                       \
    X(void, setEffectivelyVisible, (bool_t p_visible), (p_visible), )               \
    X(bool_t, isEffectivelyAudible, (), (), )                                       \
    X(void, setEffectivelyAudible, (bool_t p_audible), (p_audible), )               \
    X(bool_t, hasEffectiveCollision, (), (), )                                      \
    X(void, setEffectiveCollision, (bool_t p_collision), (p_collision), )           \
    X(bool_t, isEffectiveHiddenApplied, (), (), )                                   \
    X(void, setEffectiveHiddenApplied, (bool_t p_applied), (p_applied), )           \
    X(bool_t, getEffectiveHLoop, (), (), )                                          \
    X(void, setEffectiveHLoop, (bool_t p_loop), (p_loop), )                         \
    X(bool_t, getEffectiveVLoop, (), (), )                                          \
    X(void, setEffectiveVLoop, (bool_t p_loop), (p_loop), )

namespace vek {

class Element;

// The element's private part. Its write step takes p_withoutNodes: the
// children are then written as an absent list.
//
// Other names met for the same operations:
//   isEffectiveHiddenApplied    isEffectiveHiddenTraversal
class ElementReserved : public AggregatedTreeNodePartSteps {
public:
    explicit ElementReserved(Element* p_object) : m_object(p_object) { VEK_ASSERT(m_object != NULL); }

    VEK_ELEMENT_RESERVED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)

    Element* m_object;
};

// Stored as "name" and "index" (attributes in the text encodings) after the
// tree node's "guid", then "nodes" and the other fields. The layout-changed,
// unfolded-aspect and template-source flags and the user object are run-time
// state: neither stored nor copied.
//
// Other names met for the same operations:
//   getVariableReferenceByVariablePath  (const VariablePath*, size_t)
//   setVariableValueByVariablePath      (const VariablePath*, size_t, const VariableValue*)
//   findShortcutArrivalAncestor    findParentByShortcutArrivalKeyword
//   isClientPage / setClientPage   isClientArea / setClientArea
//   getHLoop / getVLoop            isHLoop / isVLoop
//   getDrawOrder                   (returning const ISortedMapOfObjects<int>*)
//   clearDrawOrder                 releaseDrawOrder
//   setShortcutDeparture           setShortcutDepartureTarget
//   clearGraphicsAttributes        releaseGraphicsAttributes
//   clearPhysicsAttributes         releasePhysicsAttributes
//   clearAudioAttributes           releaseAudioAttributes
//   isLayoutChanged / setLayoutChanged  isBoundaryChanged / setBoundaryChanged
//   fetchLayoutChanged             consumeBoundaryChanged
//   getUserObject / setUserObject  getAttachedObject / setAttachedObject (the
//                                  object's own slot of that name keeps its
//                                  compression descriptor)
//   clearEmbeddedResourcesPack     releaseEmbeddedResourcesPack
//   getElementReserved             getReserved
class IElement : public virtual ITreeNodeListOfObjects {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_ELEMENT_CLASS_GUID; }

    virtual ~IElement() = 0;

    VEK_I_ELEMENT_REDECLARED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
    VEK_I_ELEMENT_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

inline IElement::~IElement()
{
}

}  // namespace vek

template <>
inline vek::IElement* vek_createObject<vek::IElement>()
{
    return vek_createProjectObjectFromSlot<vek::IElement>(__PRETTY_FUNCTION__, vek::VEK_PROJECT_SLOT_ELEMENT,
                                                          "Element");
}

#endif
