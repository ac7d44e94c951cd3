// The registered type names of the project classes and value records:
// "Template", "Element2D{float}", "ItemBoundary{double}" ... Each function
// returns the same String object on every call; the pointer argument only
// selects the function (callers pass null). The classes need only be
// declared here.
#ifndef VEK_COMMON_PROJECT_VEK_PROJECT_TYPE_NAMES_H
#define VEK_COMMON_PROJECT_VEK_PROJECT_TYPE_NAMES_H

#include "vek_common/text/vek_string.h"

// The plain classes, one name each.
#define VEK_PROJECT_PLAIN_TYPE_NAMES(X) \
    X(ItemAttribute)                    \
    X(AspectVariable)                   \
    X(Template)                         \
    X(GraphicsAttribute)                \
    X(AudioAttribute)                   \
    X(PhysicsAttribute)                 \
    X(Element)                          \
    X(ElementAspect)                    \
    X(Project)                          \
    X(SceneLevel)                       \
    X(SceneEnvironmentPart)             \
    X(SceneStage)                       \
    X(Scene)                            \
    X(MeshVertexAttributes)             \
    X(SceneSequenceEntry)

// The value records (structs), a float and a double instance each.
#define VEK_PROJECT_RECORD_TYPE_NAMES(X) \
    X(ItemBoundary)                      \
    X(AnimationPositionKey)              \
    X(AnimationRotationKey)              \
    X(AnimationScaleKey)                 \
    X(BoneWeight)                        \
    X(MeshTriangle3D)                    \
    X(MeshQuad3D)                        \
    X(GridStageEdge)                     \
    X(GridStageBlock)

// The class templates, a float and a double instance each.
#define VEK_PROJECT_TEMPLATE_TYPE_NAMES(X) \
    X(AnimationNode)                       \
    X(AnimationAction)                     \
    X(Animation)                           \
    X(Template2D)                          \
    X(Template3D)                          \
    X(Element2D)                           \
    X(Element3D)                           \
    X(ViewItem)                            \
    X(ViewColumn)                          \
    X(ContainerViewElement2D)              \
    X(DockingLayoutElement2D)              \
    X(InstanceElement2D)                   \
    X(InstanceElement3D)                   \
    X(MultiAspectElement2D)                \
    X(MultiAspectElement3D)                \
    X(Canvas)                              \
    X(SceneEnvironmentPart2D)              \
    X(SceneStage2D)                        \
    X(Scene2D)                             \
    X(SceneEnvironmentPart3D)              \
    X(LightVolumeSceneEnvironmentPart3D)   \
    X(SceneStage3D)                        \
    X(GridSceneStage3D)                    \
    X(Scene3D)                             \
    X(ShapeElement2D)                      \
    X(RectangleElement2D)                  \
    X(CircleElement2D)                     \
    X(EllipseElement2D)                    \
    X(ArcElement2D)                        \
    X(SplineElement2D)                     \
    X(PathElement2D)                       \
    X(GraphElement2D)                      \
    X(LineElement2D)                       \
    X(RectElement2D)                       \
    X(ClientAreaElement2D)                 \
    X(FramedRectElement2D)                 \
    X(TextElement2D)                       \
    X(ShapeElement3D)                      \
    X(CuboidElement3D)                     \
    X(SphereElement3D)                     \
    X(TorusElement3D)                      \
    X(CapsuleElement3D)                    \
    X(CylinderElement3D)                   \
    X(ConeElement3D)                       \
    X(TubeElement3D)                       \
    X(PlaneElement3D)                      \
    X(ExtrusionElement3D)                  \
    X(LatheElement3D)                      \
    X(BoneBinding3D)                       \
    X(PolygonHullElement3D)                \
    X(MeshSlice3D)                         \
    X(MeshElement3D)                       \
    X(ItemElement2D)

namespace vek {
// The lists work by taking a macro's name as X and calling it for each entry, so X(Template)
// becomes "class Template;". A forward declaration is enough, because the functions below take
// only pointers.
#define VEK_PROJECT_DECLARE_PLAIN_CLASS(p_class) class p_class;
// The class key and the single type parameter have to agree with the real definition: a different
// parameter list would not compile, and a struct/class mismatch draws warnings from some
// compilers. That is why the records have a list of their own.
#define VEK_PROJECT_DECLARE_RECORD(p_class) \
    template <typename T>                   \
    struct p_class;
// Same form as the record macro but with the class key. Default template arguments are not given
// here.
#define VEK_PROJECT_DECLARE_TEMPLATE(p_class) \
    template <typename T>                     \
    class p_class;
// Expanded inside namespace vek so that the declarations name the real classes. A name belongs in
// one list only: in the plain list and a template list it would be declared as two different kinds
// of entity, and in both template lists its two functions would be defined twice in the source
// file.
VEK_PROJECT_PLAIN_TYPE_NAMES(VEK_PROJECT_DECLARE_PLAIN_CLASS)
VEK_PROJECT_RECORD_TYPE_NAMES(VEK_PROJECT_DECLARE_RECORD)
VEK_PROJECT_TEMPLATE_TYPE_NAMES(VEK_PROJECT_DECLARE_TEMPLATE)
#undef VEK_PROJECT_DECLARE_PLAIN_CLASS
#undef VEK_PROJECT_DECLARE_RECORD
#undef VEK_PROJECT_DECLARE_TEMPLATE
}  // namespace vek

// Overload resolution on the pointer type picks the function, so a null argument must be typed, as
// in static_cast<const vek::Scene*>(nullptr); a bare nullptr would be ambiguous. A pointer to an
// unlisted class derived from a listed one can convert to the base pointer and yield the base's
// name, unless a better overload exists.
#define VEK_PROJECT_DECLARE_PLAIN_TYPE_NAME(p_class) const vek::String& vek_getVariableTypeName(const vek::p_class*);
// These are ordinary overloads rather than a function template, so an instance other than float or
// double has no match here. Naming p_class<float>* does not instantiate the class, which keeps the
// forward declaration sufficient.
#define VEK_PROJECT_DECLARE_INSTANCE_TYPE_NAMES(p_class)                        \
    const vek::String& vek_getVariableTypeName(const vek::p_class<float>*); \
    const vek::String& vek_getVariableTypeName(const vek::p_class<double>*);
// Expanded at global scope, hence the vek:: in the macros. The helper macros are undefined
// afterwards, but the three list macros stay defined because the source file expands them again
// for the definitions.
VEK_PROJECT_PLAIN_TYPE_NAMES(VEK_PROJECT_DECLARE_PLAIN_TYPE_NAME)
VEK_PROJECT_RECORD_TYPE_NAMES(VEK_PROJECT_DECLARE_INSTANCE_TYPE_NAMES)
VEK_PROJECT_TEMPLATE_TYPE_NAMES(VEK_PROJECT_DECLARE_INSTANCE_TYPE_NAMES)
#undef VEK_PROJECT_DECLARE_PLAIN_TYPE_NAME
#undef VEK_PROJECT_DECLARE_INSTANCE_TYPE_NAMES

#endif
