// The base of every element of a 2D scene or canvas: a local transform, a
// boundary anchored to the parent, layout flags, constraint links to
// siblings, the animation state and the run-time flags of the engines.
#ifndef VEK_COMMON_ELEMENTS_VEK_I_ELEMENT_2D_H
#define VEK_COMMON_ELEMENTS_VEK_I_ELEMENT_2D_H

#include "vek_common/app/vek_project_factory_slots.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/geometry/vek_ext_rect.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/geometry/vek_transform2d.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/math/vek_matrix3x3.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object_operations.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/object/vek_project_object_factory.h"
#include "vek_common/elements/vek_element_enums.h"
#include "vek_common/elements/vek_i_element.h"
#include "vek_common/project/vek_project_declarations.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_object_references.h"

// The operations of IElement2D<T> after those of IElement, in order
// (vek_operation_lists.h).
#define VEK_I_ELEMENT_2D_OPERATIONS(X)                                                              \
    X(const Transform2D<T>&, getTransform, (), (), )                                                \
    X(Transform2D<T>&, getMutableTransform, (), (), )                                               \
    X(void, setTransform, (const Transform2D<T>& p_transform), (p_transform), )                     \
    X(const ExtRect<T>&, getBoundary, (), (), )                                                     \
    X(ExtRect<T>&, getMutableBoundary, (), (), )                                                    \
    X(void, setBoundary, (const ExtRect<T>& p_boundary), (p_boundary), )                            \
    X(const Rect<T>&, getOffsetRect, (), (), )                                                      \
    X(Rect<T>&, getMutableOffsetRect, (), (), )                                                     \
    X(void, setOffsetRect, (const Rect<T>& p_rect), (p_rect), )                                     \
    X(bool_t, isStretchToBoundary, (), (), )                                                        \
    X(void, setStretchToBoundary, (bool_t p_stretch), (p_stretch), )                                \
    X(FitToResourceEnum, getFitToResourceWidth, (), (), )                                           \
    X(void, setFitToResourceWidth, (FitToResourceEnum p_fit), (p_fit), )                            \
    X(FitToResourceEnum, getFitToResourceHeight, (), (), )                                          \
    X(void, setFitToResourceHeight, (FitToResourceEnum p_fit), (p_fit), )                           \
    X(bool_t, isClipContent, (), (), )                                                              \
    X(void, setClipContent, (bool_t p_clip), (p_clip), )                                            \
    X(bool_t, isParentTransform, (), (), )                                                          \
    X(void, setParentTransform, (bool_t p_parentTransform), (p_parentTransform), )                  \
    X(bool_t, isIntegerPixels, (), (), )                                                            \
    X(void, setIntegerPixels, (bool_t p_integerPixels), (p_integerPixels), )                        \
    X(bool_t, isDisplayScalingWidth, (), (), )                                                      \
    X(void, setDisplayScalingWidth, (bool_t p_scaling), (p_scaling), )                              \
    X(bool_t, isDisplayScalingHeight, (), (), )                                                     \
    X(void, setDisplayScalingHeight, (bool_t p_scaling), (p_scaling), )                             \
    /* The siblings the boundary's relative anchors refer to; a setter takes                        \
       the GUID only, with the relocation flag set. */                                              \
    X(const ObjectGUIDReference&, getHConstraintPrev, (), (), )                                     \
    X(ObjectGUIDReference&, getMutableHConstraintPrev, (), (), )                                    \
    X(void, setHConstraintPrev, (const ObjectGUIDReference& p_reference), (p_reference), )          \
    X(const ObjectGUIDReference&, getVConstraintPrev, (), (), )                                     \
    X(ObjectGUIDReference&, getMutableVConstraintPrev, (), (), )                                    \
    X(void, setVConstraintPrev, (const ObjectGUIDReference& p_reference), (p_reference), )          \
    X(const ObjectGUIDReference&, getHConstraintNext, (), (), )                                     \
    X(ObjectGUIDReference&, getMutableHConstraintNext, (), (), )                                    \
    X(void, setHConstraintNext, (const ObjectGUIDReference& p_reference), (p_reference), )          \
    X(const ObjectGUIDReference&, getVConstraintNext, (), (), )                                     \
    X(ObjectGUIDReference&, getMutableVConstraintNext, (), (), )                                    \
    X(void, setVConstraintNext, (const ObjectGUIDReference& p_reference), (p_reference), )          \
    VEK_I_ELEMENT_ANIMATION_OPERATIONS(X)                                                           \
    /* Run-time flags, neither stored nor copied. */                                                \
    X(bool_t, getUpdateFlag, (), (), )                                                              \
    X(void, setUpdateFlag, (bool_t p_update), (p_update), )                                         \
    X(bool_t, isGraphicsUpdateNeeded, (), (), )                                                     \
    X(void, setGraphicsUpdateNeeded, (bool_t p_needed), (p_needed), )                               \
    X(bool_t, isTransformUpdated, (), (), )                                                         \
    X(void, setTransformUpdated, (bool_t p_updated), (p_updated), )                                 \
    /* (x, y, 1) through the solved matrix (its inverse), divided by the                            \
       third component. */                                                                          \
    X(Vector2<T>, convertLocalToScenePosition, (const Vector2<T>& p_position), (p_position), const) \
    X(Vector2<T>, convertSceneToLocalPosition, (const Vector2<T>& p_position), (p_position), const) \
    X(Element2DReserved<T>*, getElement2DReserved, (), (), )

// The operations of Element2DReserved<T> beyond its steps: the layout
// results the engines write on every pass. A getter gives the member itself.
#define VEK_ELEMENT_2D_RESERVED_OPERATIONS(X)                                    \
    X(const Matrix3x3<T>&, getSolvedMatrix, (), (), )                            \
    X(Matrix3x3<T>&, getMutableSolvedMatrix, (), (), )                           \
    X(void, setSolvedMatrix, (const Matrix3x3<T>& p_matrix), (p_matrix), )       \
    X(const Rect<T>&, getSolvedParentRect, (), (), )                             \
    X(Rect<T>&, getMutableSolvedParentRect, (), (), )                            \
    X(void, setSolvedParentRect, (const Rect<T>& p_rect), (p_rect), )            \
    X(const Rect<T>&, getSolvedRect, (), (), )                                   \
    X(Rect<T>&, getMutableSolvedRect, (), (), )                                  \
    X(void, setSolvedRect, (const Rect<T>& p_rect), (p_rect), )                  \
    X(const Vector2<T>&, getSolvedOrigin, (), (), )                              \
    X(Vector2<T>&, getMutableSolvedOrigin, (), (), )                             \
    X(void, setSolvedOrigin, (const Vector2<T>& p_origin), (p_origin), )         \
    X(const Rect<T>&, getContentRect, (), (), )                                  \
    X(Rect<T>&, getMutableContentRect, (), (), )                                 \
    X(void, setContentRect, (const Rect<T>& p_rect), (p_rect), )                 \
    X(const Rect<T>&, getChildrenContentRect, (), (), )                          \
    X(Rect<T>&, getMutableChildrenContentRect, (), (), )                         \
    X(void, setChildrenContentRect, (const Rect<T>& p_rect), (p_rect), )         \
    X(const Rect<T>&, getResourceRect, (), (), )                                 \
    X(Rect<T>&, getMutableResourceRect, (), (), )                                \
    X(void, setResourceRect, (const Rect<T>& p_rect), (p_rect), )                \
    X(const Matrix3x3<T>&, getSolvedRenderMatrix, (), (), )                      \
    X(Matrix3x3<T>&, getMutableSolvedRenderMatrix, (), (), )                     \
    X(void, setSolvedRenderMatrix, (const Matrix3x3<T>& p_matrix), (p_matrix), ) \
    X(const T&, getSolvedDisplayScaling, (), (), )                               \
    X(T&, getMutableSolvedDisplayScaling, (), (), )                              \
    X(void, setSolvedDisplayScaling, (const T& p_scaling), (p_scaling), )        \
    /* The preceding 2D sibling in layout order; no reference taken. */          \
    X(IElement2D<T>*, getPreviousElement, (), (), )                              \
    X(void, setPreviousElement, (IElement2D<T>* p_element), (p_element), )       \
    /* Sibling link p_index (0, 1: the horizontal and vertical previous; 2,     \
       3: next; another index gives 0) for the layout to follow and look up;    \
       not handed out as the element's mutable getters hand it out. */          \
    X(ObjectGUIDReference&, getLayoutLink, (uint32_t p_index), (p_index), )

namespace vek {

template <typename T>
class Element2D;
template <typename T>
class IElement2D;

// An element's run-time state of a layout pass (the laid-out and
// graphics-update flags, display scale, previous sibling and children's
// content rectangle), kept where an engine lent it (see
// Element2DReserved::lendRunTimeState).
template <typename T>
struct Element2DRunTimeState {
    IElement2D<T>* m_previousElement;
    Rect<T> m_childrenContentRect;
    T m_solvedDisplayScaling;
    bool_t m_transformUpdated;
    bool_t m_graphicsUpdateNeeded;
    // The element reads and writes its state here: set by the lending,
    // cleared when the element takes it back (at the latest when it is
    // cleared or destroyed).
    bool_t m_lent;
};

// The 2D element's private part.
template <typename T>
class Element2DReserved : public AggregatedTreeNodePartSteps {
public:
    explicit Element2DReserved(Element2D<T>* p_object) : m_object(p_object) { VEK_ASSERT(m_object != NULL); }

    VEK_ELEMENT_2D_RESERVED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)

    // The element's run-time state copied into p_state, which the element's
    // getters and setters of it use from then on, when p_through (the
    // interface the caller reaches the element by) is the element's own;
    // false, the element keeping it, otherwise. Lent elsewhere before, it
    // is taken back from there first.
    virtual bool_t lendRunTimeState(Element2DRunTimeState<T>* p_state, const IElement2D<T>* p_through)
    {
        (void)p_state;
        (void)p_through;
        return 0;
    }
    // The lent state copied back into the element, which keeps it again.
    virtual void takeBackRunTimeState() {}

    Element2D<T>* m_object;
};

// T is float or double. Stored after the element's fields as "transform",
// "boundary", "offsetRect", the flags, the four constraint links, the
// animation state and "solvedRect". At slot 1 only, the physics attribute.
//
// Other names met for the same operations:
//   getUpdateFlag / setUpdateFlag  isLayoutUpdated / setLayoutUpdated
//   isGraphicsUpdateNeeded / setGraphicsUpdateNeeded  isLayoutDone / setLayoutDone
//   convertLocalToScenePosition    transformPoint
//   convertSceneToLocalPosition    inverseTransformPoint
//   getElement2DReserved           getReserved
template <typename T>
class IElement2D : public virtual IElement {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_ELEMENT_2D_CLASS_GUID; }

    virtual ~IElement2D() = 0;

    VEK_I_ELEMENT_LEVEL_REDECLARED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
    VEK_I_ELEMENT_2D_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

template <typename T>
inline IElement2D<T>::~IElement2D()
{
}

}  // namespace vek

template <>
inline vek::IElement2D<float>* vek_createObject<vek::IElement2D<float>>()
{
    return vek_createProjectObjectFromSlot<vek::IElement2D<float>>(__PRETTY_FUNCTION__,
                                                                   vek::VEK_PROJECT_SLOT_ELEMENT_2D_FLOAT,
                                                                   "Element2D_float_");
}

template <>
inline vek::IElement2D<double>* vek_createObject<vek::IElement2D<double>>()
{
    return vek_createProjectObjectFromSlot<vek::IElement2D<double>>(__PRETTY_FUNCTION__,
                                                                    vek::VEK_PROJECT_SLOT_ELEMENT_2D_DOUBLE,
                                                                    "Element2D_double_");
}

#endif
