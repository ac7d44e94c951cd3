// The scene kind that holds one root 2D element and serves as a drawing
// surface; the compositor lays the root out in each of its iterations.
#ifndef VEK_COMMON_SCENES_VEK_I_CANVAS_H
#define VEK_COMMON_SCENES_VEK_I_CANVAS_H

#include "vek_common/app/vek_project_factory_slots.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/elements/vek_i_element_2d.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/object/vek_project_object_factory.h"
#include "vek_common/scenes/vek_i_scene.h"
#include "vek_common/scenes/vek_scene_operation_groups.h"
#include "vek_common/scenes/vek_unfolded_scene_records.h"

// The operations of ICanvasReserved<T> beyond its steps: the composition
// record the compositor writes on every update. Clearing releases both
// references of every unfolded record, frees the list's storage, and resets
// the viewport to zero and the view matrix to the identity.
//
// Other names met for the same operations:
//   getUnfoldedData / getMutableUnfoldedData
//                        getUnfoldedMetadata / getMutableUnfoldedMetadata
//   clearUnfoldedData    resetUnfoldedMetadata
//   (the record's m_viewport and m_viewMatrix: m_rect and m_transform)
#define VEK_CANVAS_RESERVED_OPERATIONS(X)                              \
    X(const UnfoldedCanvasData<T>&, getUnfoldedData, (), (), const)    \
    X(UnfoldedCanvasData<T>&, getMutableUnfoldedData, (), (), )        \
    X(void, clearUnfoldedData, (), (), )

// The operations of ICanvas<T> after those of IScene, in order
// (vek_operation_lists.h).
#define VEK_I_CANVAS_OPERATIONS(X)                                            \
    /* Null before the first getMutableRoot or read. */                       \
    X(const IElement2D<T>*, getRoot, (), (), )                                \
    /* Made on first use as a plain 2D element named "root"; given up only by \
       clear, reading and destruction. */                                     \
    X(IElement2D<T>*, getMutableRoot, (bool_t p_addRef), (p_addRef), )        \
    X(ICanvasReserved<T>*, getCanvasReserved, (), (), )

namespace vek {

// The canvas's private part, implemented by the project module's
// CanvasReserved<T>; the compositor keeps its per-canvas data there.
template <typename T>
class ICanvasReserved : public SerializablePartSteps {
public:
    VEK_CANVAS_RESERVED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

// T is float or double. Stored after the scene's fields as "root".
//
// Other names met for the same operations:
//   getCanvasReserved    getReserved
template <typename T>
class ICanvas : public virtual IScene {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_CANVAS_CLASS_GUID; }

    virtual ~ICanvas() = 0;

    VEK_I_SCENE_KIND_REDECLARED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
    VEK_I_CANVAS_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

template <typename T>
inline ICanvas<T>::~ICanvas()
{
}

}  // namespace vek

template <>
inline vek::ICanvas<float>* vek_createObject<vek::ICanvas<float>>()
{
    return vek_createProjectObjectFromSlot<vek::ICanvas<float>>(
        __PRETTY_FUNCTION__, vek::VEK_PROJECT_SLOT_CANVAS_FLOAT, "Canvas_float_");
}

template <>
inline vek::ICanvas<double>* vek_createObject<vek::ICanvas<double>>()
{
    return vek_createProjectObjectFromSlot<vek::ICanvas<double>>(
        __PRETTY_FUNCTION__, vek::VEK_PROJECT_SLOT_CANVAS_DOUBLE, "Canvas_double_");
}

#endif
