// A 2D scene: its space (the root element), its stages and its gravity.
#ifndef VEK_COMMON_SCENES_VEK_I_SCENE_2D_H
#define VEK_COMMON_SCENES_VEK_I_SCENE_2D_H

#include "vek_common/app/vek_project_factory_slots.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/elements/vek_i_element_2d.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/object/vek_project_object_factory.h"
#include "vek_common/scenes/vek_i_scene.h"
#include "vek_common/scenes/vek_scene_operation_groups.h"
#include "vek_common/scenes/vek_unfolded_scene_records.h"

// The operations of IScene2DReserved<T> beyond its steps: the record the 2D
// geometry engine writes on every update. Clearing releases the element and
// the parent of every record, empties the list, and resets the viewport to
// zero and the matrix to identity.
#define VEK_SCENE_2D_RESERVED_OPERATIONS(X)                             \
    X(const UnfoldedScene2DData<T>&, getUnfoldedData, (), (), const)    \
    X(UnfoldedScene2DData<T>&, getMutableUnfoldedData, (), (), )        \
    X(void, clearUnfoldedData, (), (), )

// The operations of IScene2D<T> after those of IScene, in order
// (vek_operation_lists.h). p_addRef set makes a mutable getter add a
// reference for the caller.
#define VEK_I_SCENE_2D_OPERATIONS(X)                                      \
    /* Null before first use. */                                          \
    X(const IElement2D<T>*, getSpace, (), (), )                           \
    /* Made on first use as a plain 2D element named "space". */          \
    X(IElement2D<T>*, getMutableSpace, (bool_t p_addRef), (p_addRef), )   \
    X(void, releaseSpace, (), (), )                                       \
    X(const IListOfObjects*, getStages, (), (), )                         \
    X(IListOfObjects*, getMutableStages, (bool_t p_addRef), (p_addRef), ) \
    X(void, releaseStages, (), (), )                                      \
    /* A double in both instances. */                                     \
    X(double, getGravityForce, (), (), )                                  \
    X(void, setGravityForce, (double p_force), (p_force), )               \
    X(IScene2DReserved<T>*, getScene2DReserved, (), (), )

namespace vek {

// The 2D scene's private part, implemented by the project module's
// Scene2DReserved<T>; the 2D geometry engine keeps its per-scene data there.
//
// Other names met for the same operations:
//   getUnfoldedElementsMetadata           getUnfoldedData
//   getMutableUnfoldedElementsMetadata    getMutableUnfoldedData
//   resetUnfolding                        clearUnfoldedData
template <typename T>
class IScene2DReserved : public SerializablePartSteps {
public:
    VEK_SCENE_2D_RESERVED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

// T is float or double. Stored after the scene's fields as "space",
// "stages" and "gravityForce".
//
// Other names met for the same operations:
//   getScene2DReserved    getReserved
template <typename T>
class IScene2D : public virtual IScene {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_SCENE_2D_CLASS_GUID; }

    virtual ~IScene2D() = 0;

    VEK_I_SCENE_KIND_REDECLARED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
    VEK_I_SCENE_2D_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

template <typename T>
inline IScene2D<T>::~IScene2D()
{
}

}  // namespace vek

template <>
inline vek::IScene2D<float>* vek_createObject<vek::IScene2D<float>>()
{
    return vek_createProjectObjectFromSlot<vek::IScene2D<float>>(
        __PRETTY_FUNCTION__, vek::VEK_PROJECT_SLOT_SCENE_2D_FLOAT, "Scene2D_float_");
}

template <>
inline vek::IScene2D<double>* vek_createObject<vek::IScene2D<double>>()
{
    return vek_createProjectObjectFromSlot<vek::IScene2D<double>>(
        __PRETTY_FUNCTION__, vek::VEK_PROJECT_SLOT_SCENE_2D_DOUBLE, "Scene2D_double_");
}

#endif
