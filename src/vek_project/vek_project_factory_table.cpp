/*
 * Ties each project slot number to one class and uses that tie twice: to register the classes with
 * the process and to fill a factory table with their create functions. A constant array holds the
 * rows, and a row's position is its slot number, so the order of the array is part of the contract
 * with the slot header. Each row carries two function pointers made from templates, which turn
 * class and interface types into something a plain loop can call. registerProjectClasses walks the
 * first pointer and fillProjectFactoryTable the second; they share only the constant array, and
 * neither calls the other.
 */
#include "vek_project/vek_project_factory_table.h"

#include "vek_common/object/vek_registries.h"
#include "vek_project/animations/vek_animation.h"
#include "vek_project/animations/vek_animation_action.h"
#include "vek_project/animations/vek_animation_node.h"
#include "vek_project/aspects/vek_element_aspect.h"
#include "vek_project/aspects/vek_multi_aspect_element_2d.h"
#include "vek_project/aspects/vek_multi_aspect_element_3d.h"
#include "vek_project/attributes/vek_audio_attribute.h"
#include "vek_project/attributes/vek_graphics_attribute.h"
#include "vek_project/attributes/vek_physics_attribute.h"
#include "vek_project/elements/vek_element.h"
#include "vek_project/elements/vek_element_2d.h"
#include "vek_project/elements/vek_element_3d.h"
#include "vek_project/elements2d/vek_client_area_element_2d.h"
#include "vek_project/elements2d/vek_docking_layout_element_2d.h"
#include "vek_project/elements2d/vek_framed_rect_element_2d.h"
#include "vek_project/elements2d/vek_item_element_2d.h"
#include "vek_project/elements2d/vek_line_element_2d.h"
#include "vek_project/elements2d/vek_rect_element_2d.h"
#include "vek_project/elements2d/vek_shape_element_2d.h"
#include "vek_project/elements2d/vek_shape_kind_elements_2d.h"
#include "vek_project/elements2d/vek_text_element_2d.h"
#include "vek_project/instances/vek_instance_element_2d.h"
#include "vek_project/instances/vek_instance_element_3d.h"
#include "vek_project/meshes/vek_bone_binding_3d.h"
#include "vek_project/meshes/vek_mesh_element_3d.h"
#include "vek_project/meshes/vek_mesh_slice_3d.h"
#include "vek_project/meshes/vek_mesh_vertex_attributes.h"
#include "vek_project/meshes/vek_polygon_hull_element_3d.h"
#include "vek_project/scenes/vek_canvas.h"
#include "vek_project/scenes/vek_grid_scene_stage_3d.h"
#include "vek_project/scenes/vek_light_volume_scene_environment_part_3d.h"
#include "vek_project/scenes/vek_project.h"
#include "vek_project/scenes/vek_scene.h"
#include "vek_project/scenes/vek_scene_2d.h"
#include "vek_project/scenes/vek_scene_3d.h"
#include "vek_project/scenes/vek_scene_environment_part.h"
#include "vek_project/scenes/vek_scene_environment_part_2d.h"
#include "vek_project/scenes/vek_scene_environment_part_3d.h"
#include "vek_project/scenes/vek_scene_level.h"
#include "vek_project/scenes/vek_scene_stage.h"
#include "vek_project/scenes/vek_scene_stage_2d.h"
#include "vek_project/scenes/vek_scene_stage_3d.h"
#include "vek_project/shapes/vek_shape_element_3d.h"
#include "vek_project/shapes/vek_shape_kind_elements_3d.h"
#include "vek_project/templates/vek_template.h"
#include "vek_project/templates/vek_template_2d.h"
#include "vek_project/templates/vek_template_3d.h"
#include "vek_project/views/vek_container_view_element_2d.h"
#include "vek_project/views/vek_view_column.h"
#include "vek_project/views/vek_view_item.h"

namespace vek {

namespace {

// One row per slot, in slot order: how the class is registered and how its
// create function goes into the table. Classes not yet in the build have an
// empty row.
struct ProjectClassRow {
    // Takes no argument, because the class is fixed when the template is instantiated. Null in an
    // empty row, so it must be tested before the call.
    void (*m_register)();
    // Receives the slot from the caller, because a row does not record its own position. Null in
    // an empty row, like m_register.
    void (*m_store)(ProjectFactoryTable& p_table, uint32_t p_slot);
};

template <typename T, typename I>
void storeCreateFunction(ProjectFactoryTable& p_table, uint32_t p_slot)
{
    // Only the function's address is stored; no object is made here. The step from T* to I*
    // happens inside createProjectObject, where the compiler knows both types. That matters
    // because a class such as Template2D inherits its interface virtually, so the interface
    // pointer may differ from the object's address, and casting a function that returns T* would
    // not adjust it. A row whose class does not derive from its interface fails to compile.
    p_table.setEntry(p_slot, &createProjectObject<T, I>);
}

// Builds a row from a class and its interface, naming the class once for both pointers so that
// registration and creation cannot refer to different classes. The preprocessor splits arguments
// at commas outside parentheses, and angle brackets do not protect them: a class with two template
// arguments would need an alias before it could be used here.
#define VEK_PROJECT_CLASS(p_class, p_interface) \
    ProjectClassRow { &vek_addObjectAllocator<p_class>, &storeCreateFunction<p_class, p_interface> }
#define VEK_PROJECT_NO_CLASS \
    ProjectClassRow { nullptr, nullptr }

// The position alone decides the slot; the number in the trailing comment is for the reader and is
// not checked. Inserting a row shifts those after it: one more row before Template would move it
// from 6 to 7 and give slot 6 to the newcomer. Templated classes take two neighbouring slots,
// float first and then double, while plain classes take one. So whether a slot is even says
// nothing about its number type: AnimationNode<float> is at 0, but Template2D<float> is at 7
// because Template takes 6.
const ProjectClassRow kProjectClasses[] = {
    VEK_PROJECT_CLASS(AnimationNode<float>, IAnimationNode<float>),  // 0 AnimationNode<float>
    VEK_PROJECT_CLASS(AnimationNode<double>, IAnimationNode<double>),  // 1 AnimationNode<double>
    VEK_PROJECT_CLASS(AnimationAction<float>, IAnimationAction<float>),  // 2 AnimationAction<float>
    VEK_PROJECT_CLASS(AnimationAction<double>, IAnimationAction<double>),  // 3 AnimationAction<double>
    VEK_PROJECT_CLASS(Animation<float>, IAnimation<float>),  // 4 Animation<float>
    VEK_PROJECT_CLASS(Animation<double>, IAnimation<double>),  // 5 Animation<double>
    VEK_PROJECT_CLASS(Template, ITemplate),  // 6 Template
    VEK_PROJECT_CLASS(Template2D<float>, ITemplate2D<float>),  // 7 Template2D<float>
    VEK_PROJECT_CLASS(Template2D<double>, ITemplate2D<double>),  // 8 Template2D<double>
    VEK_PROJECT_CLASS(Template3D<float>, ITemplate3D<float>),  // 9 Template3D<float>
    VEK_PROJECT_CLASS(Template3D<double>, ITemplate3D<double>),  // 10 Template3D<double>
    VEK_PROJECT_CLASS(GraphicsAttribute, IGraphicsAttribute),  // 11 GraphicsAttribute
    VEK_PROJECT_CLASS(AudioAttribute, IAudioAttribute),  // 12 AudioAttribute
    VEK_PROJECT_CLASS(PhysicsAttribute, IPhysicsAttribute),  // 13 PhysicsAttribute
    VEK_PROJECT_CLASS(ViewItem<float>, IViewItem<float>),  // 14 ViewItem<float>
    VEK_PROJECT_CLASS(ViewItem<double>, IViewItem<double>),  // 15 ViewItem<double>
    VEK_PROJECT_CLASS(ViewColumn<float>, IViewColumn<float>),  // 16 ViewColumn<float>
    VEK_PROJECT_CLASS(ViewColumn<double>, IViewColumn<double>),  // 17 ViewColumn<double>
    VEK_PROJECT_CLASS(ContainerViewElement2D<float>, IContainerViewElement2D<float>),  // 18 ContainerViewElement2D<float>
    VEK_PROJECT_CLASS(ContainerViewElement2D<double>, IContainerViewElement2D<double>),  // 19 ContainerViewElement2D<double>
    VEK_PROJECT_CLASS(DockingLayoutElement2D<float>, IDockingLayoutElement2D<float>),  // 20 DockingLayoutElement2D<float>
    VEK_PROJECT_CLASS(DockingLayoutElement2D<double>, IDockingLayoutElement2D<double>),  // 21 DockingLayoutElement2D<double>
    VEK_PROJECT_CLASS(Element, IElement),  // 22 Element
    VEK_PROJECT_CLASS(Element2D<float>, IElement2D<float>),  // 23 Element2D<float>
    VEK_PROJECT_CLASS(Element2D<double>, IElement2D<double>),  // 24 Element2D<double>
    VEK_PROJECT_CLASS(Element3D<float>, IElement3D<float>),  // 25 Element3D<float>
    VEK_PROJECT_CLASS(Element3D<double>, IElement3D<double>),  // 26 Element3D<double>
    VEK_PROJECT_CLASS(InstanceElement2D<float>, IInstanceElement2D<float>),  // 27 InstanceElement2D<float>
    VEK_PROJECT_CLASS(InstanceElement2D<double>, IInstanceElement2D<double>),  // 28 InstanceElement2D<double>
    VEK_PROJECT_CLASS(InstanceElement3D<float>, IInstanceElement3D<float>),  // 29 InstanceElement3D<float>
    VEK_PROJECT_CLASS(InstanceElement3D<double>, IInstanceElement3D<double>),  // 30 InstanceElement3D<double>
    VEK_PROJECT_CLASS(ElementAspect, IElementAspect),  // 31 ElementAspect
    VEK_PROJECT_CLASS(MultiAspectElement2D<float>, IMultiAspectElement2D<float>),  // 32 MultiAspectElement2D<float>
    VEK_PROJECT_CLASS(MultiAspectElement2D<double>, IMultiAspectElement2D<double>),  // 33 MultiAspectElement2D<double>
    VEK_PROJECT_CLASS(MultiAspectElement3D<float>, IMultiAspectElement3D<float>),  // 34 MultiAspectElement3D<float>
    VEK_PROJECT_CLASS(MultiAspectElement3D<double>, IMultiAspectElement3D<double>),  // 35 MultiAspectElement3D<double>
    VEK_PROJECT_CLASS(Project, IProject),  // 36 Project
    VEK_PROJECT_CLASS(SceneLevel, ISceneLevel),  // 37 SceneLevel
    VEK_PROJECT_CLASS(SceneEnvironmentPart, ISceneEnvironmentPart),  // 38 SceneEnvironmentPart
    VEK_PROJECT_CLASS(SceneStage, ISceneStage),  // 39 SceneStage
    VEK_PROJECT_CLASS(Scene, IScene),  // 40 Scene
    VEK_PROJECT_CLASS(Canvas<float>, ICanvas<float>),  // 41 Canvas<float>
    VEK_PROJECT_CLASS(Canvas<double>, ICanvas<double>),  // 42 Canvas<double>
    VEK_PROJECT_CLASS(SceneEnvironmentPart2D<float>, ISceneEnvironmentPart2D<float>),  // 43 SceneEnvironmentPart2D<float>
    VEK_PROJECT_CLASS(SceneEnvironmentPart2D<double>, ISceneEnvironmentPart2D<double>),  // 44 SceneEnvironmentPart2D<double>
    VEK_PROJECT_CLASS(SceneStage2D<float>, ISceneStage2D<float>),  // 45 SceneStage2D<float>
    VEK_PROJECT_CLASS(SceneStage2D<double>, ISceneStage2D<double>),  // 46 SceneStage2D<double>
    VEK_PROJECT_CLASS(Scene2D<float>, IScene2D<float>),  // 47 Scene2D<float>
    VEK_PROJECT_CLASS(Scene2D<double>, IScene2D<double>),  // 48 Scene2D<double>
    VEK_PROJECT_CLASS(SceneEnvironmentPart3D<float>, ISceneEnvironmentPart3D<float>),  // 49 SceneEnvironmentPart3D<float>
    VEK_PROJECT_CLASS(SceneEnvironmentPart3D<double>, ISceneEnvironmentPart3D<double>),  // 50 SceneEnvironmentPart3D<double>
    VEK_PROJECT_CLASS(LightVolumeSceneEnvironmentPart3D<float>, ILightVolumeSceneEnvironmentPart3D<float>),  // 51 LightVolumeSceneEnvironmentPart3D<float>
    VEK_PROJECT_CLASS(LightVolumeSceneEnvironmentPart3D<double>, ILightVolumeSceneEnvironmentPart3D<double>),  // 52 LightVolumeSceneEnvironmentPart3D<double>
    VEK_PROJECT_CLASS(SceneStage3D<float>, ISceneStage3D<float>),  // 53 SceneStage3D<float>
    VEK_PROJECT_CLASS(SceneStage3D<double>, ISceneStage3D<double>),  // 54 SceneStage3D<double>
    VEK_PROJECT_CLASS(GridSceneStage3D<float>, IGridSceneStage3D<float>),  // 55 GridSceneStage3D<float>
    VEK_PROJECT_CLASS(GridSceneStage3D<double>, IGridSceneStage3D<double>),  // 56 GridSceneStage3D<double>
    VEK_PROJECT_CLASS(Scene3D<float>, IScene3D<float>),  // 57 Scene3D<float>
    VEK_PROJECT_CLASS(Scene3D<double>, IScene3D<double>),  // 58 Scene3D<double>
    VEK_PROJECT_CLASS(ShapeElement2D<float>, IShapeElement2D<float>),  // 59 ShapeElement2D<float>
    VEK_PROJECT_CLASS(ShapeElement2D<double>, IShapeElement2D<double>),  // 60 ShapeElement2D<double>
    VEK_PROJECT_CLASS(RectangleElement2D<float>, IRectangleElement2D<float>),  // 61 RectangleElement2D<float>
    VEK_PROJECT_CLASS(RectangleElement2D<double>, IRectangleElement2D<double>),  // 62 RectangleElement2D<double>
    VEK_PROJECT_CLASS(CircleElement2D<float>, ICircleElement2D<float>),  // 63 CircleElement2D<float>
    VEK_PROJECT_CLASS(CircleElement2D<double>, ICircleElement2D<double>),  // 64 CircleElement2D<double>
    VEK_PROJECT_CLASS(EllipseElement2D<float>, IEllipseElement2D<float>),  // 65 EllipseElement2D<float>
    VEK_PROJECT_CLASS(EllipseElement2D<double>, IEllipseElement2D<double>),  // 66 EllipseElement2D<double>
    VEK_PROJECT_CLASS(ArcElement2D<float>, IArcElement2D<float>),  // 67 ArcElement2D<float>
    VEK_PROJECT_CLASS(ArcElement2D<double>, IArcElement2D<double>),  // 68 ArcElement2D<double>
    VEK_PROJECT_CLASS(SplineElement2D<float>, ISplineElement2D<float>),  // 69 SplineElement2D<float>
    VEK_PROJECT_CLASS(SplineElement2D<double>, ISplineElement2D<double>),  // 70 SplineElement2D<double>
    VEK_PROJECT_CLASS(PathElement2D<float>, IPathElement2D<float>),  // 71 PathElement2D<float>
    VEK_PROJECT_CLASS(PathElement2D<double>, IPathElement2D<double>),  // 72 PathElement2D<double>
    VEK_PROJECT_CLASS(GraphElement2D<float>, IGraphElement2D<float>),  // 73 GraphElement2D<float>
    VEK_PROJECT_CLASS(GraphElement2D<double>, IGraphElement2D<double>),  // 74 GraphElement2D<double>
    VEK_PROJECT_CLASS(LineElement2D<float>, ILineElement2D<float>),  // 75 LineElement2D<float>
    VEK_PROJECT_CLASS(LineElement2D<double>, ILineElement2D<double>),  // 76 LineElement2D<double>
    VEK_PROJECT_CLASS(ItemElement2D<float>, IItemElement2D<float>),  // 77 ItemElement2D<float>
    VEK_PROJECT_CLASS(ItemElement2D<double>, IItemElement2D<double>),  // 78 ItemElement2D<double>
    VEK_PROJECT_CLASS(RectElement2D<float>, IRectElement2D<float>),  // 79 RectElement2D<float>
    VEK_PROJECT_CLASS(RectElement2D<double>, IRectElement2D<double>),  // 80 RectElement2D<double>
    VEK_PROJECT_CLASS(ClientAreaElement2D<float>, IClientAreaElement2D<float>),  // 81 ClientAreaElement2D<float>
    VEK_PROJECT_CLASS(ClientAreaElement2D<double>, IClientAreaElement2D<double>),  // 82 ClientAreaElement2D<double>
    VEK_PROJECT_CLASS(FramedRectElement2D<float>, IFramedRectElement2D<float>),  // 83 FramedRectElement2D<float>
    VEK_PROJECT_CLASS(FramedRectElement2D<double>, IFramedRectElement2D<double>),  // 84 FramedRectElement2D<double>
    VEK_PROJECT_CLASS(TextElement2D<float>, ITextElement2D<float>),  // 85 TextElement2D<float>
    VEK_PROJECT_CLASS(TextElement2D<double>, ITextElement2D<double>),  // 86 TextElement2D<double>
    VEK_PROJECT_CLASS(ShapeElement3D<float>, IShapeElement3D<float>),  // 87 ShapeElement3D<float>
    VEK_PROJECT_CLASS(ShapeElement3D<double>, IShapeElement3D<double>),  // 88 ShapeElement3D<double>
    VEK_PROJECT_CLASS(CuboidElement3D<float>, ICuboidElement3D<float>),  // 89 CuboidElement3D<float>
    VEK_PROJECT_CLASS(CuboidElement3D<double>, ICuboidElement3D<double>),  // 90 CuboidElement3D<double>
    VEK_PROJECT_CLASS(SphereElement3D<float>, ISphereElement3D<float>),  // 91 SphereElement3D<float>
    VEK_PROJECT_CLASS(SphereElement3D<double>, ISphereElement3D<double>),  // 92 SphereElement3D<double>
    VEK_PROJECT_CLASS(TorusElement3D<float>, ITorusElement3D<float>),  // 93 TorusElement3D<float>
    VEK_PROJECT_CLASS(TorusElement3D<double>, ITorusElement3D<double>),  // 94 TorusElement3D<double>
    VEK_PROJECT_CLASS(CapsuleElement3D<float>, ICapsuleElement3D<float>),  // 95 CapsuleElement3D<float>
    VEK_PROJECT_CLASS(CapsuleElement3D<double>, ICapsuleElement3D<double>),  // 96 CapsuleElement3D<double>
    VEK_PROJECT_CLASS(CylinderElement3D<float>, ICylinderElement3D<float>),  // 97 CylinderElement3D<float>
    VEK_PROJECT_CLASS(CylinderElement3D<double>, ICylinderElement3D<double>),  // 98 CylinderElement3D<double>
    VEK_PROJECT_CLASS(ConeElement3D<float>, IConeElement3D<float>),  // 99 ConeElement3D<float>
    VEK_PROJECT_CLASS(ConeElement3D<double>, IConeElement3D<double>),  // 100 ConeElement3D<double>
    VEK_PROJECT_CLASS(TubeElement3D<float>, ITubeElement3D<float>),  // 101 TubeElement3D<float>
    VEK_PROJECT_CLASS(TubeElement3D<double>, ITubeElement3D<double>),  // 102 TubeElement3D<double>
    VEK_PROJECT_CLASS(PlaneElement3D<float>, IPlaneElement3D<float>),  // 103 PlaneElement3D<float>
    VEK_PROJECT_CLASS(PlaneElement3D<double>, IPlaneElement3D<double>),  // 104 PlaneElement3D<double>
    VEK_PROJECT_CLASS(ExtrusionElement3D<float>, IExtrusionElement3D<float>),  // 105 ExtrusionElement3D<float>
    VEK_PROJECT_CLASS(ExtrusionElement3D<double>, IExtrusionElement3D<double>),  // 106 ExtrusionElement3D<double>
    VEK_PROJECT_CLASS(LatheElement3D<float>, ILatheElement3D<float>),  // 107 LatheElement3D<float>
    VEK_PROJECT_CLASS(LatheElement3D<double>, ILatheElement3D<double>),  // 108 LatheElement3D<double>
    VEK_PROJECT_CLASS(BoneBinding3D<float>, IBoneBinding3D<float>),  // 109 BoneBinding3D<float>
    VEK_PROJECT_CLASS(BoneBinding3D<double>, IBoneBinding3D<double>),  // 110 BoneBinding3D<double>
    VEK_PROJECT_CLASS(PolygonHullElement3D<float>, IPolygonHullElement3D<float>),  // 111 PolygonHullElement3D<float>
    VEK_PROJECT_CLASS(PolygonHullElement3D<double>, IPolygonHullElement3D<double>),  // 112 PolygonHullElement3D<double>
    VEK_PROJECT_CLASS(MeshVertexAttributes, IMeshVertexAttributes),  // 113 MeshVertexAttributes
    VEK_PROJECT_CLASS(MeshSlice3D<float>, IMeshSlice3D<float>),  // 114 MeshSlice3D<float>
    VEK_PROJECT_CLASS(MeshSlice3D<double>, IMeshSlice3D<double>),  // 115 MeshSlice3D<double>
    VEK_PROJECT_CLASS(MeshElement3D<float>, IMeshElement3D<float>),  // 116 MeshElement3D<float>
    VEK_PROJECT_CLASS(MeshElement3D<double>, IMeshElement3D<double>),  // 117 MeshElement3D<double>
};

#undef VEK_PROJECT_CLASS
#undef VEK_PROJECT_NO_CLASS

// Rows 0 to 117 make 118, and the build stops if the slot count differs. The filling loop depends
// on this, since it runs to the slot count and not to the array's own end: with a row missing it
// would read past the array, and with one too many the last class would never reach the table.
// Only the number is checked, not the order. Exchanging rows 7 and 8 would still compile, yet slot
// 7 would then create the double version of Template2D.
static_assert(sizeof(kProjectClasses) / sizeof(kProjectClasses[0]) == VEK_PROJECT_SLOT_COUNT,
              "one row per project slot");

}  // namespace

// Works only on process-wide state and needs no factory table. The walk starts with
// AnimationNode<float> and ends with MeshElement3D<double>, so moving a row also changes when its
// class is registered, which counts if two classes claim the same name.
void registerProjectClasses()
{
    // The bound comes from the array itself, as the slot number is not needed for registration.
    for (const ProjectClassRow& row : kProjectClasses) {
        // An empty row has nothing to register, and calling through a null function pointer is
        // undefined.
        if (row.m_register != nullptr) {
            // For row 6 this runs vek_addObjectAllocator<Template>. The float and double versions
            // of a class are distinct types, so each has its own row and its own call.
            row.m_register();
        }
    }
}

// Writes addresses only and constructs no project object. The rows are constant and the table is a
// parameter, so more than one table can be filled, and filling the same one again stores the same
// functions. The caller must not already hold the table's lock, because it is taken here.
void fillProjectFactoryTable(ProjectFactoryTable& p_table)
{
    // Taken once around the whole loop and not for each entry, so code that uses the same lock to
    // read the table sees it before or after the filling, not halfway through.
    p_table.m_lock.writeLock();
    // Counts by index, unlike the registration loop, because the number is both the row to read
    // and the slot to write.
    for (uint32_t slot = 0; slot < VEK_PROJECT_SLOT_COUNT; ++slot) {
        // The slot of an empty row is not written at all, so it keeps whatever the table held
        // there before.
        if (kProjectClasses[slot].m_store != nullptr) {
            // At slot 9, for example, this calls storeCreateFunction<Template3D<float>,
            // ITemplate3D<float>> with 9, and entry 9 becomes the function that makes a new
            // Template3D<float> and returns it as ITemplate3D<float>.
            kProjectClasses[slot].m_store(p_table, slot);
        }
    }
    // The lock is released by hand, and the loop has no early exit, so this line is reached after
    // the last slot. A return added inside the loop would have to unlock first, or later users of
    // the table would wait forever.
    p_table.m_lock.unlock();
}

}  // namespace vek
