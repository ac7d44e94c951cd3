// The root of a project document: a name, three lists of objects (scene
// levels, GUI skins, executable text programs), a resources pack and the
// positions of graph nodes, over the core module's object base, which it
// reuses through WObject.
#ifndef VEK_PROJECT_SCENES_VEK_PROJECT_H
#define VEK_PROJECT_SCENES_VEK_PROJECT_H

#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/resources/vek_i_resources_pack.h"
#include "vek_common/scenes/vek_i_project.h"
#include "vek_common/text/vek_string.h"
#include "vek_project/scenes/vek_project_graph_node_positions.h"
#include "vek_project/scenes/vek_scene_members.h"

namespace vek {

// A new project has an empty name, no lists, no pack and no positions.
// Stored fields, after the object base's: "name" (an attribute in the text
// encodings), "sceneLevels", "guiSkins", "executableTextPrograms" (each read
// as a ListOfObjects when its stored class names none), "resources" (null
// objects when absent) and "graphNodePositions" (the records of
// ProjectGraphNodePosition). Copies and clones hold deep copies of the
// lists and the pack. The GUID walks see the project's own GUID only.
class Project : public WObject, public virtual IProject {
public:
    Project();
    ~Project() override;

    VEK_SCENE_BASE_MEMBERS(Project, Project)
    VEK_I_PROJECT_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

protected:
    String m_name;
    // One reference held on each; null until first asked for (the pack
    // until one is set).
    IListOfObjects* m_sceneLevels;
    IListOfObjects* m_guiSkins;
    IListOfObjects* m_executableTextPrograms;
    IResourcesPack* m_resources;
    GraphNodePositions m_graphNodePositions;

private:
    ProjectReserved* m_reservedProject;
};

}  // namespace vek

#endif
