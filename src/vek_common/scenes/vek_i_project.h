// The root of a project document: its scene levels, GUI skins, executable
// text programs, resources and the positions of graph nodes.
#ifndef VEK_COMMON_SCENES_VEK_I_PROJECT_H
#define VEK_COMMON_SCENES_VEK_I_PROJECT_H

#include "vek_common/app/vek_project_factory_slots.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/object/vek_project_object_factory.h"
#include "vek_common/resources/vek_i_resources_pack.h"
#include "vek_common/scenes/vek_scene_operation_groups.h"
#include "vek_common/text/vek_string.h"

namespace vek {

// Node positions by graph GUID, then by node GUID.
typedef HashMap<GUID_t, HashMap<GUID_t, Vector2<float>>> GraphNodePositions;

}  // namespace vek

// The operations of IProject, in order (vek_operation_lists.h). The lists
// are made on first use by the getMutable operations, which with p_addRef
// set add a reference for the caller; the plain getters give null while a
// list is not there and add no reference. Two operations follow the
// private part's accessor.
#define VEK_I_PROJECT_OPERATIONS(X)                                                              \
    X(const String&, getName, (), (), const)                                                     \
    X(void, setName, (const String& p_name), (p_name), )                                         \
    /* The scene levels (ISceneLevel). */                                                        \
    X(const IListOfObjects*, getSceneLevels, (), (), )                                           \
    X(IListOfObjects*, getMutableSceneLevels, (bool_t p_addRef), (p_addRef), )                   \
    X(void, releaseSceneLevels, (), (), )                                                        \
    X(const IListOfObjects*, getGuiSkins, (), (), )                                              \
    X(IListOfObjects*, getMutableGuiSkins, (bool_t p_addRef), (p_addRef), )                      \
    X(void, releaseGuiSkins, (), (), )                                                           \
    X(const IListOfObjects*, getExecutableTextPrograms, (), (), )                                \
    X(IListOfObjects*, getMutableExecutableTextPrograms, (bool_t p_addRef), (p_addRef), )        \
    X(void, releaseExecutableTextPrograms, (), (), )                                             \
    /* The project's pack, or null. */                                                           \
    X(IResourcesPack*, getResources, (bool_t p_addRef), (p_addRef), )                            \
    /* Holds a reference to the new pack and gives up the previous one. */                       \
    X(void, setResources, (IResourcesPack* p_resources), (p_resources), )                        \
    X(ProjectReserved*, getProjectReserved, (), (), )                                            \
    X(const GraphNodePositions&, getGraphNodePositions, (), (), const)                           \
    X(GraphNodePositions&, getMutableGraphNodePositions, (), (), )

namespace vek {

VEK_DECLARE_PRIVATE_PART(ProjectReserved, Project, SerializablePartSteps)

// Stored as "name", "sceneLevels", "guiSkins", "executableTextPrograms",
// "resources" and "graphNodePositions" (records "graph", "node",
// "position").
//
// Other names met for the same operations:
//   getProjectReserved    getReserved
class IProject : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_PROJECT_CLASS_GUID; }

    virtual ~IProject() = 0;

    VEK_I_SCENE_BASE_REDECLARED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
    VEK_I_PROJECT_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

inline IProject::~IProject()
{
}

}  // namespace vek

template <>
inline vek::IProject* vek_createObject<vek::IProject>()
{
    return vek_createProjectObjectFromSlot<vek::IProject>(__PRETTY_FUNCTION__, vek::VEK_PROJECT_SLOT_PROJECT,
                                                          "Project");
}

#endif
