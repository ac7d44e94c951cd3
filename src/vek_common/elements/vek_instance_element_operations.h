// The operation lists the 2D and 3D instance element interfaces share
// (vek_operation_lists.h); each interface puts them together with the
// element type of its dimension.
#ifndef VEK_COMMON_ELEMENTS_VEK_INSTANCE_ELEMENT_OPERATIONS_H
#define VEK_COMMON_ELEMENTS_VEK_INSTANCE_ELEMENT_OPERATIONS_H

#include "vek_common/elements/vek_i_element_aspect.h"
#include "vek_common/object/vek_i_object_operations.h"

// The IObject operations an instance interface declares again.
#define VEK_I_INSTANCE_ELEMENT_REDECLARED_OPERATIONS(X) VEK_I_OBJECT_DERIVED_CLASS_OPERATIONS(X)

// The first operations of both instance interfaces, up to the selection
// setters; the typed setters come from the one list of
// vek_aspect_value_types.h, so an expander X needs its companion
// X##_ASPECT_SETTER.
#define VEK_I_INSTANCE_ELEMENT_LEADING_OPERATIONS(X)                                                          \
    /* The template shown, by GUID; a setter takes the GUID only and sets the                                 \
       relocation flag: the engines look the template up on their next pass. */                               \
    X(const ObjectGUIDReference&, getReference, (), (), const)                                                \
    X(ObjectGUIDReference&, getMutableReference, (), (), )                                                    \
    X(void, setReference, (const ObjectGUIDReference& p_reference), (p_reference), )                          \
    /* Null until the first variable is stored; p_addRef adds a reference to                                  \
       an existing map for the caller. */                                                                     \
    X(AspectVariableMap*, getAspectVariables, (bool_t p_addRef), (p_addRef), const)                           \
    /* Each wraps its value in a new VariableValue (the const object one                                      \
       clears its sharing flag) and calls the VariableValue* overload. */                                     \
    VEK_ASPECT_SETTER_OPERATIONS(X)                                                                     \
    /* Takes over the caller's reference to p_value in every case; false                                      \
       unless the relocated template declares a variable of that name and                                     \
       type. */                                                                                               \
    X(bool_t, setAspectVariableValue, (const String& p_name, VariableValue* p_value), (p_name, p_value), )    \
    /* Asked of the top-level interface: true applies the variable to the                                     \
       unfolded aspect without storing it. */                                                                 \
    X(bool_t, isVolatileAspectVariable, (const String& p_name), (p_name), )                                   \
    /* Nesting counters the container view raises around its callbacks; a                                     \
       leave at 0 stays at 0 and answers 0. */                                                                \
    X(bool_t, isInsideUnfoldCallback, (), (), const)                                                          \
    X(void, enterUnfoldCallback, (), (), )                                                                    \
    X(uint32_t, leaveUnfoldCallback, (), (), )                                                                \
    X(bool_t, isInsideItemCallback, (), (), const)                                                            \
    X(void, enterItemCallback, (), (), )                                                                      \
    X(uint32_t, leaveItemCallback, (), (), )                                                                  \
    /* A setter answers false, with nothing stored, without a molded unfolded                                 \
       aspect or when the multi-aspect copy refuses the name. */                                              \
    X(const String&, getSelectedAspectFeature, (), (), const)                                                 \
    X(bool_t, setSelectedAspectFeature, (const String& p_feature), (p_feature), )                             \
    X(const String&, getSelectedAspectState, (), (), const)                                                   \
    X(bool_t, setSelectedAspectState, (const String& p_state), (p_state), )                                   \
    X(const String&, getSelectedAspectAction, (), (), const)                                                  \
    X(bool_t, setSelectedAspectAction, (const String& p_action), (p_action), )

// The operations after the selection, with p_element the element type of
// the unfolded aspect.
#define VEK_I_INSTANCE_ELEMENT_TRAILING_OPERATIONS(X, p_element)                                              \
    /* Takes effect at the next setUnfoldedAspect. */                                                         \
    X(bool_t, isMoldedAspect, (), (), const)                                                                  \
    X(void, setMoldedAspect, (bool_t p_molded), (p_molded), )                                                 \
    /* No reference added. */                                                                                 \
    X(p_element*, getUnfoldedAspect, (), (), const)                                                           \
    /* Releases the current aspect; keeps a clone of p_aspect when molded,                                    \
       p_aspect itself with a reference added otherwise; null allowed. A                                      \
       clone beyond what the pass may still unfold, or outside a pass the                                     \
       top-level unfolding it lies under (UnfoldBudget), is refused and the                                   \
       instance keeps what it shows. */                                                                       \
    X(void, setUnfoldedAspect, (p_element * p_aspect), (p_aspect), )                                          \
    X(void, updateUnfoldedAspect, (), (), )                                                                   \
    /* A new value owned by the caller, read back out of the unfolded aspect;                                 \
       p_reset empties the source. Null without a resolved template, its                                      \
       variable or an unfolded aspect. */                                                                     \
    X(VariableValue*, getFeedbackValue, (const String& p_name, bool_t p_reset), (p_name, p_reset), )

#endif
