// A 3D scene: environment parts, space, stages, gravity, and the fog
// settings the 3D graphics engine reads.
#ifndef VEK_COMMON_SCENES_VEK_I_SCENE_3D_H
#define VEK_COMMON_SCENES_VEK_I_SCENE_3D_H

#include "vek_common/app/vek_project_factory_slots.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/elements/vek_i_element_3d.h"
#include "vek_common/graphics/vek_color.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/object/vek_project_object_factory.h"
#include "vek_common/project/vek_scene_sequence_entry.h"
#include "vek_common/scenes/vek_i_scene.h"
#include "vek_common/scenes/vek_scene_operation_groups.h"
#include "vek_common/scenes/vek_unfolded_scene_3d_records.h"

// The operations of IScene3DReserved<T> beyond its steps: the record the 3D
// geometry engine writes on every update, and the scene's sequence.
// Clearing releases the instance, element and parent of every record, frees
// the records, destroys the poses, zeroes the viewport and resets both
// matrices to the identity. Setting the sequence copies the entries in; a
// sequence set from itself stays as it is.
#define VEK_SCENE_3D_RESERVED_OPERATIONS(X)                                                   \
    X(const UnfoldedScene3DData<T>&, getUnfoldedData, (), (), const)                          \
    X(UnfoldedScene3DData<T>&, getMutableUnfoldedData, (), (), )                              \
    X(void, clearUnfoldedData, (), (), )                                                      \
    X(const Array<SceneSequenceEntry>&, getSequence, (), (), const)                           \
    X(void, setSequence, (const Array<SceneSequenceEntry>& p_sequence), (p_sequence), )

// The operations of IScene3D<T> after those of IScene, in order
// (vek_operation_lists.h); three follow the private part's accessor.
#define VEK_I_SCENE_3D_OPERATIONS(X)                                                   \
    /* Null before first use. */                                                       \
    X(const IListOfObjects*, getEnvironmentParts, (), (), )                            \
    X(IListOfObjects*, getMutableEnvironmentParts, (bool_t p_addRef), (p_addRef), )    \
    X(void, releaseEnvironmentParts, (), (), )                                         \
    X(const IElement3D<T>*, getSpace, (), (), )                                        \
    /* Made on first use as a plain 3D element named "space". */                       \
    X(IElement3D<T>*, getMutableSpace, (bool_t p_addRef), (p_addRef), )                \
    X(void, releaseSpace, (), (), )                                                    \
    X(const IListOfObjects*, getStages, (), (), )                                      \
    X(IListOfObjects*, getMutableStages, (bool_t p_addRef), (p_addRef), )              \
    X(void, releaseStages, (), (), )                                                   \
    /* Run-time settings, not stored: zero in a new or cleared scene. Fog              \
       applies only where the end distance exceeds the start distance. */              \
    X(const ColorRGB<float>&, getFogMaxDecay, (), (), )                                \
    X(ColorRGB<float>&, getMutableFogMaxDecay, (), (), )                               \
    X(void, setFogMaxDecay, (const ColorRGB<float>& p_decay), (p_decay), )             \
    X(float, getFogStartDistance, (), (), )                                            \
    X(void, setFogStartDistance, (float p_distance), (p_distance), )                   \
    X(float, getFogEndDistance, (), (), )                                              \
    X(void, setFogEndDistance, (float p_distance), (p_distance), )                     \
    /* A double in both instances. */                                                  \
    X(double, getGravityForce, (), (), )                                               \
    X(void, setGravityForce, (double p_force), (p_force), )                            \
    X(IScene3DReserved<T>*, getScene3DReserved, (), (), )                              \
    /* Nothing for the space it holds; otherwise resets the engines' data of           \
       the old space, adds a reference to the new one and releases the old             \
       one. Null leaves the scene without a space. */                                  \
    X(void, setSpace, (IElement3D<T>* p_space), (p_space), )                           \
    /* Not stored. With alpha above 0 its colour replaces the fog decay while          \
       light volumes are drawn. */                                                     \
    X(const ColorRGBA<float>&, getLightVolumeFogMaxDecay, (), (), )                    \
    X(void, setLightVolumeFogMaxDecay, (const ColorRGBA<float>& p_color), (p_color), )

namespace vek {

// The 3D scene's private part, implemented by the project module's
// Scene3DReserved<T>; the 3D geometry engine keeps its per-scene data there.
//
// Other names met for the same operations:
//   getUnfoldedElementsMetadata           getUnfoldedData
//   getMutableUnfoldedElementsMetadata    getMutableUnfoldedData
//   getSceneData / getUnfoldedScene       getUnfoldedData
//   resetUnfolding / clearSceneData       clearUnfoldedData
template <typename T>
class IScene3DReserved : public SerializablePartSteps {
public:
    VEK_SCENE_3D_RESERVED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

// T is float or double. Stored after the scene's fields as
// "environmentParts", "space", "stages", "gravityForce" and "sequence".
//
// Other names met for the same operations:
//   getScene3DReserved                                   getReserved
//   getLightVolumeFogMaxDecay / setLightVolumeFogMaxDecay  getLightVolumeColor / setLightVolumeColor
template <typename T>
class IScene3D : public virtual IScene {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_SCENE_3D_CLASS_GUID; }

    virtual ~IScene3D() = 0;

    VEK_I_SCENE_KIND_REDECLARED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
    VEK_I_SCENE_3D_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

template <typename T>
inline IScene3D<T>::~IScene3D()
{
}

}  // namespace vek

template <>
inline vek::IScene3D<float>* vek_createObject<vek::IScene3D<float>>()
{
    return vek_createProjectObjectFromSlot<vek::IScene3D<float>>(
        __PRETTY_FUNCTION__, vek::VEK_PROJECT_SLOT_SCENE_3D_FLOAT, "Scene3D_float_");
}

template <>
inline vek::IScene3D<double>* vek_createObject<vek::IScene3D<double>>()
{
    return vek_createProjectObjectFromSlot<vek::IScene3D<double>>(
        __PRETTY_FUNCTION__, vek::VEK_PROJECT_SLOT_SCENE_3D_DOUBLE, "Scene3D_double_");
}

#endif
