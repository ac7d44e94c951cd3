// The base of every element of a 2D scene or canvas: the element with a
// local transform, a boundary anchored to its parent, layout flags, four
// constraint links to siblings, the animation state and the layout results
// the update engines write through the private part.
#ifndef VEK_PROJECT_ELEMENTS_VEK_ELEMENT_2D_H
#define VEK_PROJECT_ELEMENTS_VEK_ELEMENT_2D_H

#include "vek_common/base/vek_types.h"
#include "vek_common/elements/vek_i_animation.h"
#include "vek_common/elements/vek_i_element_2d.h"
#include "vek_common/object/vek_object_identity.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_object_references.h"
#include "vek_project/elements/vek_element.h"
#include "vek_project/elements/vek_element_animation.h"

#include <cstdint>

namespace vek {

template <typename T>
class Element2DPrivatePart;

// T is float or double. A new 2D element has parentTransform, integerPixels,
// both display scalings, the update flag and graphicsUpdateNeeded set, every
// other flag clear, both fit modes NONE, no animation (STOP, ONCE, time 0)
// and a display scaling of 1.
//
// Stored after the element's fields: "transform", "boundary", "offsetRect",
// the flags, the four links (GUID only), the animation state and
// "solvedRect". A copy takes the links' GUIDs without their objects and a
// clone of the animation; the selected action is found again by name.
//
// An engine may keep the run-time state of a pass (the two run-time flags
// of the layout, the display scale, previous sibling and children's
// content rectangle) in its own storage: lent there, the getters and
// setters read and write it there, a getter handing out a reference to it
// answers from the members (synced from the lent state; a mutable one
// takes the state back first), and clearing or destroying the element
// takes it back.
//
// The setters of what the layout reads (transform, boundary, offsets, the
// layout flags, the links) raise the walk signals, and so do the mutable
// getters of the transform, boundary and offsets, handing them out. The
// solved rectangles, origin, matrices and size record raise them when a
// setter changes a value (bit for bit) and when a mutable getter hands one
// out. The links' mutable getters raise none: the layout reads the links
// afresh in every pass.
template <typename T>
class Element2D : public Element, public virtual IElement2D<T> {
public:
    Element2D();
    ~Element2D() override;
    Element2D(const Element2D&) = delete;
    Element2D& operator=(const Element2D&) = delete;

    static const GUID_t& getClassGUIDOf();

    // Identity: "Element2D{float}" or "Element2D{double}", type name "float"
    // or "double".
    VEK_OBJECT_IDENTITY(Element2D)
    const String& getTypeName() const override;
    VariableTypeEnum getTypeVariableType() const override;
    size_t getTypeSize() const override;

    void clear() override;
    void copyFromSameClass(const IObject* p_src) override;
    IObject* clone() override;

    // The element's walks; the links follow a GUID replacement.
    VEK_I_OBJECT_GUID_WALK_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    // "transform", "boundary", "solvedRect", "solvedOrigin", "contentRect"
    // and the six layout flags; every other name is the element's.
    VEK_I_OBJECT_GET_VARIABLE_BY_PATH_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    VEK_I_OBJECT_SET_VARIABLE_BY_PATH_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    VEK_I_OBJECT_SERIALIZATION_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    // One physics attribute, at slot 1.
    IPhysicsAttribute* getPhysicsAttribute(uint32_t p_index) override;
    void setPhysicsAttribute(uint32_t p_index, IPhysicsAttribute* p_attribute) override;

    VEK_I_ELEMENT_2D_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    // The element's, then the objects of the four links go (GUIDs kept,
    // relocation flag set).
    void releaseSurroundingReferences() override;

    // The walk signals raised and p_flag set: a member handed out.
    void handOut(bool_t& p_flag)
    {
        this->raiseWalkChangeSignals();
        p_flag = 1;
    }
    void handOutSolved() { handOut(m_solvedHandedOut); }

    // The element's, then the transform, boundary, offsets, layout flags,
    // layout results and sibling links once a mutable getter or a variable
    // reference handed them out.
    size_t getHandedOutWalkState(HandedOutWalkState* p_states, size_t p_capacity) override;

    // The run-time state (the laid-out and graphics-update flags, display
    // scale, previous sibling, children's content rectangle) lent to
    // p_state when p_through is this element's own interface (see
    // Element2DReserved); taken back into the element's own members.
    bool_t lendRunTimeState(Element2DRunTimeState<T>* p_state, const IElement2D<T>* p_through);
    void takeBackRunTimeState();
    // The lent state, or null while the element keeps its own.
    Element2DRunTimeState<T>* lentRunTimeState() const { return m_lentState; }

    // The steps of this class level, each after the element's.
    void init_Backwards();
    void release_Backwards();
    void copy_Backwards(const Element2D* p_src);
    bool_t readSerialized_Backwards(IDeserializer* p_deserializer);
    bool_t writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                     bool_t& p_hasObjectMembers, bool_t p_withoutNodes);

protected:
    friend class Element2DPrivatePart<T>;

    Transform2D<T> m_transform;
    ExtRect<T> m_boundary;
    Rect<T> m_offsetRect;
    bool_t m_stretchToBoundary;
    uint32_t m_fitToResourceWidth;
    uint32_t m_fitToResourceHeight;
    bool_t m_clipContent;
    bool_t m_parentTransform;
    bool_t m_integerPixels;
    bool_t m_displayScalingWidth;
    bool_t m_displayScalingHeight;
    ObjectGUIDReference m_hConstraintPrev;
    ObjectGUIDReference m_vConstraintPrev;
    ObjectGUIDReference m_hConstraintNext;
    ObjectGUIDReference m_vConstraintNext;
    ElementAnimationState<T> m_animationState;
    // Run-time flags: neither stored nor copied.
    bool_t m_updateFlag;
    bool_t m_graphicsUpdateNeeded;
    bool_t m_transformUpdated;
    // Layout results of the engines; solvedRect alone is stored, and the
    // parent rectangle, solvedRect and the origin are copied.
    Matrix3x3<T> m_solvedMatrix;
    Rect<T> m_solvedParentRect;
    Rect<T> m_solvedRect;
    Vector2<T> m_solvedOrigin;
    Rect<T> m_contentRect;
    Rect<T> m_childrenContentRect;
    Rect<T> m_resourceRect;
    Matrix3x3<T> m_solvedRenderMatrix;
    T m_solvedDisplayScaling;
    // No reference held.
    IElement2D<T>* m_previousElement;
    // Run-time state: what a mutable getter or a variable reference handed
    // out of what the layout reads and writes.
    bool_t m_transformHandedOut;
    bool_t m_boundaryHandedOut;
    bool_t m_offsetRectHandedOut;
    bool_t m_layoutFlagsHandedOut;
    bool_t m_solvedHandedOut;
    bool_t m_linksHandedOut;
    // Where the run-time state lives while lent (null: in the members above).
    Element2DRunTimeState<T>* m_lentState;

private:
    Element2DReserved<T>* m_reservedElement2D;
};

// Compiled once (vek_element_2d.cpp, the stored fields in
// vek_element_2d_serialization.cpp).
extern template class Element2D<float>;
extern template class Element2D<double>;

}  // namespace vek

#endif
