// The animation model of 2D and 3D elements: an animation holds named
// actions, an action the nodes it animates, a node the key tracks of one
// element. Interpolating between keys is the engines' work.
#ifndef VEK_COMMON_ELEMENTS_VEK_I_ANIMATION_H
#define VEK_COMMON_ELEMENTS_VEK_I_ANIMATION_H

#include "vek_common/app/vek_project_factory_slots.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_i_object_operations.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/object/vek_project_object_factory.h"
#include "vek_common/project/vek_animation_keys.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_object_references.h"

// The IObject operations the three animation interfaces declare again.
#define VEK_I_ANIMATION_REDECLARED_OPERATIONS(X)    \
    VEK_I_OBJECT_SAME_CLASS_COPY_OPERATIONS(X)      \
    VEK_I_OBJECT_CLASS_NAME_OPERATIONS(X)           \
    VEK_I_OBJECT_TYPE_OPERATIONS(X)                 \
    VEK_I_OBJECT_CLASS_IDENTITY_OPERATIONS(X)       \
    VEK_I_OBJECT_GUID_WALK_OPERATIONS(X)            \
    VEK_I_OBJECT_GET_VARIABLE_BY_PATH_OPERATIONS(X) \
    VEK_I_OBJECT_SET_VARIABLE_BY_PATH_OPERATIONS(X) \
    VEK_I_OBJECT_SERIALIZATION_OPERATIONS(X)

// The operations of IAnimationNode<T> after those of IObject, in order
// (vek_operation_lists.h). A key setter stores copies.
#define VEK_I_ANIMATION_NODE_OPERATIONS(X)                                                                      \
    /* "nodeRef": the element this node animates. */                                                            \
    X(const ObjectGUIDReference&, getNodeRef, (), (), )                                                         \
    X(ObjectGUIDReference&, getMutableNodeRef, (), (), )                                                        \
    X(void, setNodeRef, (const ObjectGUIDReference& p_reference), (p_reference), )                              \
    X(const String&, getNodeName, (), (), const)                                                                \
    X(void, setNodeName, (const String& p_name), (p_name), )                                                    \
    X(const Array<AnimationPositionKey<T>>&, getPositionKeys, (), (), )                                         \
    X(Array<AnimationPositionKey<T>>&, getMutablePositionKeys, (), (), )                                        \
    X(void, setPositionKeys, (const Array<AnimationPositionKey<T>>& p_keys), (p_keys), )                        \
    X(const Array<AnimationRotationKey<T>>&, getRotationKeys, (), (), )                                         \
    X(Array<AnimationRotationKey<T>>&, getMutableRotationKeys, (), (), )                                        \
    X(void, setRotationKeys, (const Array<AnimationRotationKey<T>>& p_keys), (p_keys), )                        \
    X(const Array<AnimationScaleKey<T>>&, getScaleKeys, (), (), )                                               \
    X(Array<AnimationScaleKey<T>>&, getMutableScaleKeys, (), (), )                                              \
    X(void, setScaleKeys, (const Array<AnimationScaleKey<T>>& p_keys), (p_keys), )                              \
    X(AnimationNodeReserved<T>*, getAnimationNodeReserved, (), (), )

// The operations of IAnimationAction<T> after those of IObject, in order.
#define VEK_I_ANIMATION_ACTION_OPERATIONS(X)                                                                    \
    /* The key under which the animation holds the action. */                                                   \
    X(const String&, getName, (), (), const)                                                                    \
    X(void, setName, (const String& p_name), (p_name), )                                                        \
    X(double, getDuration, (), (), )                                                                            \
    X(void, setDuration, (double p_duration), (p_duration), )                                                   \
    /* The nodes (IAnimationNode<T>): null until made; the mutable getter                                       \
       makes the array on first use. */                                                                         \
    X(const IArrayOfObjects*, getNodes, (), (), )                                                               \
    X(IArrayOfObjects*, getMutableNodes, (bool_t p_addRef), (p_addRef), )                                       \
    /* Makes the array when missing, then a copy of the source (objects                                         \
       copied when p_deep). */                                                                                  \
    X(void, setNodesItems, (const IArrayOfObjects* p_source, bool_t p_deep), (p_source, p_deep), )              \
    X(void, releaseNodes, (), (), )                                                                             \
    X(AnimationActionReserved<T>*, getAnimationActionReserved, (), (), )

// The operations of IAnimation<T> after those of IObject, in order.
#define VEK_I_ANIMATION_OPERATIONS(X)                                                                           \
    X(double, getDuration, (), (), )                                                                            \
    X(void, setDuration, (double p_duration), (p_duration), )                                                   \
    /* The actions by name: null until made; the mutable getter makes the                                       \
       map on first use. */                                                                                     \
    X(const IHashMapOfObjects<String>*, getActions, (), (), )                                                   \
    X(IHashMapOfObjects<String>*, getMutableActions, (bool_t p_addRef), (p_addRef), )                           \
    X(void, setActionsItems, (const IHashMapOfObjects<String>* p_source, bool_t p_deep), (p_source, p_deep), )  \
    X(void, releaseActions, (), (), )                                                                           \
    X(AnimationReserved<T>*, getAnimationReserved, (), (), )

namespace vek {

template <typename T>
class AnimationNode;
template <typename T>
class AnimationAction;
template <typename T>
class Animation;

// The private parts: the five steps.
template <typename T>
class AnimationNodeReserved : public SerializablePartSteps {
public:
    explicit AnimationNodeReserved(AnimationNode<T>* p_object) : m_object(p_object) { VEK_ASSERT(m_object != NULL); }

    AnimationNode<T>* m_object;
};

template <typename T>
class AnimationActionReserved : public SerializablePartSteps {
public:
    explicit AnimationActionReserved(AnimationAction<T>* p_object) : m_object(p_object)
    {
        VEK_ASSERT(m_object != NULL);
    }

    AnimationAction<T>* m_object;
};

template <typename T>
class AnimationReserved : public SerializablePartSteps {
public:
    explicit AnimationReserved(Animation<T>* p_object) : m_object(p_object) { VEK_ASSERT(m_object != NULL); }

    Animation<T>* m_object;
};

// T is float or double. Stored as "nodeRef", "nodeName", "positionKeys",
// "rotationKeys", "scaleKeys", "positionInterpolation" and
// "rotationInterpolation" (the last two without operations here).
template <typename T>
class IAnimationNode : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_ANIMATION_NODE_CLASS_GUID; }

    virtual ~IAnimationNode() = 0;

    VEK_I_ANIMATION_REDECLARED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
    VEK_I_ANIMATION_NODE_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

template <typename T>
inline IAnimationNode<T>::~IAnimationNode()
{
}

// Stored as "name", "duration" and "nodes". The duration is a double in
// both instances.
template <typename T>
class IAnimationAction : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_ANIMATION_ACTION_CLASS_GUID; }

    virtual ~IAnimationAction() = 0;

    VEK_I_ANIMATION_REDECLARED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
    VEK_I_ANIMATION_ACTION_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

template <typename T>
inline IAnimationAction<T>::~IAnimationAction()
{
}

// Stored as "duration" and "actions" (written as a list). The duration is a
// double in both instances.
template <typename T>
class IAnimation : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_ANIMATION_CLASS_GUID; }

    virtual ~IAnimation() = 0;

    VEK_I_ANIMATION_REDECLARED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
    VEK_I_ANIMATION_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

template <typename T>
inline IAnimation<T>::~IAnimation()
{
}

}  // namespace vek

#define VEK_ANIMATION_FACTORY(p_interface, p_type, p_slot, p_name)                                             \
    template <>                                                                                                \
    inline vek::p_interface<p_type>* vek_createObject<vek::p_interface<p_type>>()                               \
    {                                                                                                          \
        return vek_createProjectObjectFromSlot<vek::p_interface<p_type>>(__PRETTY_FUNCTION__, vek::p_slot, p_name); \
    }
VEK_ANIMATION_FACTORY(IAnimationNode, float, VEK_PROJECT_SLOT_ANIMATION_NODE_FLOAT, "AnimationNode_float_")
VEK_ANIMATION_FACTORY(IAnimationNode, double, VEK_PROJECT_SLOT_ANIMATION_NODE_DOUBLE, "AnimationNode_double_")
VEK_ANIMATION_FACTORY(IAnimationAction, float, VEK_PROJECT_SLOT_ANIMATION_ACTION_FLOAT, "AnimationAction_float_")
VEK_ANIMATION_FACTORY(IAnimationAction, double, VEK_PROJECT_SLOT_ANIMATION_ACTION_DOUBLE, "AnimationAction_double_")
VEK_ANIMATION_FACTORY(IAnimation, float, VEK_PROJECT_SLOT_ANIMATION_FLOAT, "Animation_float_")
VEK_ANIMATION_FACTORY(IAnimation, double, VEK_PROJECT_SLOT_ANIMATION_DOUBLE, "Animation_double_")
#undef VEK_ANIMATION_FACTORY

#endif
