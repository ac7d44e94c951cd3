// A 3D stage cut into a grid of blocks with one mesh, as the game's levels
// are.
#ifndef VEK_COMMON_SCENES_VEK_I_GRID_SCENE_STAGE_3D_H
#define VEK_COMMON_SCENES_VEK_I_GRID_SCENE_STAGE_3D_H

#include "vek_common/app/vek_project_factory_slots.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/object/vek_project_object_factory.h"
#include "vek_common/project/vek_grid_stage_block.h"
#include "vek_common/scenes/vek_i_scene_stage_3d.h"
#include "vek_common/scenes/vek_scene_operation_groups.h"

// The operations of IGridSceneStage3D<T> after those of ISceneStage3D<T>,
// in order (vek_operation_lists.h).
#define VEK_I_GRID_SCENE_STAGE_3D_OPERATIONS(X)                                      \
    X(uint32_t, getHBlocks, (), (), )                                                \
    X(void, setHBlocks, (uint32_t p_blocks), (p_blocks), )                           \
    X(uint32_t, getVBlocks, (), (), )                                                \
    X(void, setVBlocks, (uint32_t p_blocks), (p_blocks), )                           \
    X(T, getBlockWidth, (), (), )                                                    \
    X(void, setBlockWidth, (T p_width), (p_width), )                                 \
    X(T, getBlockDepth, (), (), )                                                    \
    X(void, setBlockDepth, (T p_depth), (p_depth), )                                 \
    X(const Array<uint32_t>&, getGrid, (), (), )                                     \
    X(Array<uint32_t>&, getMutableGrid, (), (), )                                    \
    /* Copies the cells in. */                                                       \
    X(void, setGrid, (const Array<uint32_t>& p_grid), (p_grid), )                    \
    X(const Array<GridStageBlock<T>>&, getBlocks, (), (), )                          \
    X(Array<GridStageBlock<T>>&, getMutableBlocks, (), (), )                         \
    X(void, setBlocks, (const Array<GridStageBlock<T>>& p_blocks), (p_blocks), )     \
    /* The stage's mesh, null before first use. */                                   \
    X(const IMeshElement3D<T>*, getGraphicsAspect, (), (), )                         \
    X(IMeshElement3D<T>*, getMutableGraphicsAspect, (bool_t p_addRef), (p_addRef), ) \
    X(void, releaseGraphicsAspect, (), (), )                                         \
    X(GridSceneStage3DReserved<T>*, getGridSceneStage3DReserved, (), (), )

namespace vek {

// A declaration is enough because the operations only pass pointers to the mesh; code that calls
// through those pointers needs the full definition.
template <typename T>
class IMeshElement3D;

// Has to precede the interface: getGridSceneStage3DReserved returns a
// GridSceneStage3DReserved<T>*, and that name must be known where the class expands the operation
// list.
VEK_DECLARE_TEMPLATE_PRIVATE_PART(GridSceneStage3DReserved, GridSceneStage3D, SerializablePartSteps)

// T is float or double. Stored after the 3D stage's fields as "hBlocks",
// "vBlocks", "blockWidth", "blockDepth", "grid", "blocks" and
// "graphicsAspect".
//
// Other names met for the same operations:
//   getGridSceneStage3DReserved    getReserved
template <typename T>
class IGridSceneStage3D : public virtual ISceneStage3D<T> {
public:
    // The GUID does not depend on T, so the float and double stages report the same one. It cannot
    // tell the two apart; the factory slots below do.
    static const GUID_t& getClassGUIDStatic() { return VEK_GRID_SCENE_STAGE_3D_CLASS_GUID; }

    // Pure to keep the class abstract, yet it still needs the body given after the class, because
    // the destructor of a derived class calls it.
    virtual ~IGridSceneStage3D() = 0;

    // Both lists expand into pure virtual functions in list order, which on the usual ABIs also
    // sets the order of new vtable entries. Moving or inserting an entry therefore requires
    // rebuilding all code that uses the interface.
    VEK_I_SCENE_KIND_REDECLARED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
    VEK_I_GRID_SCENE_STAGE_3D_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

// Empty because the interface declares no fields of its own to release. It stays in the header so
// that the body is visible wherever the template is instantiated.
template <typename T>
inline IGridSceneStage3D<T>::~IGridSceneStage3D()
{
}

}  // namespace vek

// A full specialization is an ordinary function, not a template, so it needs inline to be defined
// in a header that several source files include. It must also be seen before the first call for
// this type.
template <>
inline vek::IGridSceneStage3D<float>* vek_createObject<vek::IGridSceneStage3D<float>>()
{
    // The type, the slot and the name must agree: IGridSceneStage3D<float> goes with the slot
    // ending in FLOAT and with "GridSceneStage3D_float_". __PRETTY_FUNCTION__ passes on the
    // signature of this specialization, which names the requested type.
    return vek_createProjectObjectFromSlot<vek::IGridSceneStage3D<float>>(
        __PRETTY_FUNCTION__, vek::VEK_PROJECT_SLOT_GRID_SCENE_STAGE_3D_FLOAT, "GridSceneStage3D_float_");
}

// With the float version above, this covers the two element types the interface is meant for;
// another T has no specialization here.
template <>
inline vek::IGridSceneStage3D<double>* vek_createObject<vek::IGridSceneStage3D<double>>()
{
    // Uses a slot of its own, so float and double stages are created independently although they
    // share a class GUID.
    return vek_createProjectObjectFromSlot<vek::IGridSceneStage3D<double>>(
        __PRETTY_FUNCTION__, vek::VEK_PROJECT_SLOT_GRID_SCENE_STAGE_3D_DOUBLE, "GridSceneStage3D_double_");
}

#endif
