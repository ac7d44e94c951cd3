// One column of an item view: its name, by which view items address their
// cells, its width and the limits of resizing, sorting, alignment and edit
// rules, and the aspect template and variables of the instance element the
// container view makes for the column head.
#ifndef VEK_COMMON_ELEMENTS_VEK_I_VIEW_COLUMN_H
#define VEK_COMMON_ELEMENTS_VEK_I_VIEW_COLUMN_H

#include "vek_common/app/vek_project_factory_slots.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/elements/vek_i_element_2d.h"
#include "vek_common/elements/vek_i_element_aspect.h"
#include "vek_common/elements/vek_view_column_edit_rules.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_i_object_operations.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/object/vek_project_object_factory.h"
#include "vek_common/project/vek_aspect_value_types.h"
#include "vek_common/project/vek_project_enums.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_object_references.h"

// The IObject operations IViewColumn<T> declares again.
#define VEK_I_VIEW_COLUMN_REDECLARED_OPERATIONS(X)  \
    VEK_I_OBJECT_SAME_CLASS_COPY_OPERATIONS(X)      \
    VEK_I_OBJECT_CLASS_NAME_OPERATIONS(X)           \
    VEK_I_OBJECT_CLASS_IDENTITY_OPERATIONS(X)       \
    VEK_I_OBJECT_GUID_WALK_OPERATIONS(X)            \
    VEK_I_OBJECT_GET_VARIABLE_BY_PATH_OPERATIONS(X) \
    VEK_I_OBJECT_SET_VARIABLE_BY_PATH_OPERATIONS(X) \
    VEK_I_OBJECT_SERIALIZATION_OPERATIONS(X)

// The operations of IViewColumn<T> after those of IObject, in order
// (vek_operation_lists.h); the typed setters come from the one list of
// vek_aspect_value_types.h, so an expander X needs its companion
// X##_ASPECT_SETTER. The private-part accessor is not the last: the width
// limits, sorting, edit rules and alignment follow it.
#define VEK_I_VIEW_COLUMN_OPERATIONS(X)                                                                        \
    /* A view item's cell for this column is stored under the name. */                                         \
    X(const String&, getName, (), (), const)                                                                   \
    X(void, setName, (const String& p_name), (p_name), )                                                       \
    /* The width lies within the minimum and maximum; the setter clamps to                                     \
       them and refuses a negative, NaN or above 65536. */                                                     \
    X(const T&, getWidth, (), (), const)                                                                       \
    X(T&, getWidth, (), (), )                                                                                  \
    X(void, setWidth, (const T& p_width), (p_width), )                                                         \
    /* The column takes part in the layout only when visible and not hidden. */                                \
    X(bool_t, isVisible, (), (), const)                                                                        \
    X(void, setVisible, (bool_t p_visible), (p_visible), )                                                     \
    X(bool_t, isHidden, (), (), const)                                                                         \
    X(void, setHidden, (bool_t p_hidden), (p_hidden), )                                                        \
    /* Null until the first variable is stored; p_addRef adds a reference to                                   \
       an existing map for the caller. */                                                                      \
    X(AspectVariableMap*, getAspectVariables, (bool_t p_addRef), (p_addRef), const)                            \
    /* Each wraps its value in a new VariableValue (the const object one                                       \
       clears its sharing flag) and calls the VariableValue* overload. */                                      \
    VEK_ASPECT_SETTER_OPERATIONS(X)                                                                            \
    /* Takes over the caller's reference to p_value in every case; false                                       \
       unless the aspect template is a 2D template declaring a variable of                                     \
       that name and type. */                                                                                  \
    X(bool_t, setAspectVariableValue, (const String& p_name, VariableValue* p_value), (p_name, p_value), )     \
    /* The template of the column head's instance element, by GUID. */                                         \
    X(const ObjectGUIDReference&, getAspectTemplate, (), (), const)                                            \
    X(ObjectGUIDReference&, getAspectTemplate, (), (), )                                                       \
    X(void, setAspectTemplate, (const ObjectGUIDReference& p_reference), (p_reference), )                      \
    /* A new 2D instance element (count 0) for the column head, owned by the                                   \
       caller. */                                                                                              \
    X(IElement2D<T>*, createInstanceElementToMatchItem, (), (), )                                              \
    /* Run on an instance element before the variables are copied into it,                                     \
       which happens only on true. */                                                                          \
    X(bool_t, prepareInstanceElement, (IElement2D<T>* p_element), (p_element), )                               \
    /* While the column is marked changed, hands its variables to a 2D                                         \
       instance element; false when the element refused one. */                                               \
    X(bool_t, copyAspectVariablesToInstanceElement, (IElement2D<T>* p_element), (p_element), const)            \
    X(ViewColumnReserved<T>*, getViewColumnReserved, (), (), )                                                 \
    /* The limit setters keep minimum <= width <= maximum: a minimum not                                       \
       below the maximum becomes the maximum too, a maximum not above the                                      \
       minimum becomes the minimum. Refused as for the width. */                                               \
    X(T, getMinWidth, (), (), const)                                                                           \
    X(void, setMinWidth, (T p_width), (p_width), )                                                             \
    X(T, getMaxWidth, (), (), const)                                                                           \
    X(void, setMaxWidth, (T p_width), (p_width), )                                                             \
    X(bool_t, isSortable, (), (), const)                                                                       \
    X(void, setSortable, (bool_t p_sortable), (p_sortable), )                                                  \
    /* A sort type above NUMBER is stored as CONTENT. */                                                       \
    X(ViewColumnSortTypeEnum, getSortType, (), (), const)                                                      \
    X(void, setSortType, (ViewColumnSortTypeEnum p_sortType), (p_sortType), )                                  \
    /* The setter turns the choices' CR LF and CR into LF and a kind above                                     \
       CHOICE into NONE. */                                                                                    \
    X(const ViewColumnEditRules&, getEditRules, (), (), const)                                                 \
    X(void, setEditRules, (const ViewColumnEditRules& p_rules), (p_rules), )                                   \
    /* Whether an edited cell text passes the edit rules; p_message is                                         \
       emptied first and receives the reason of a refusal. */                                                  \
    X(bool_t, validateEditValue, (const String& p_text, String& p_message), (p_text, p_message), const)        \
    X(bool_t, isResizable, (), (), const)                                                                      \
    X(void, setResizable, (bool_t p_resizable), (p_resizable), )                                               \
    /* An alignment above CENTER is ignored. */                                                                \
    X(ViewColumnAlignmentEnum, getAlignment, (), (), const)                                                    \
    X(void, setAlignment, (ViewColumnAlignmentEnum p_alignment), (p_alignment), )

namespace vek {

class VariableValue;

// The column's private part: the five steps.
VEK_DECLARE_TEMPLATE_PRIVATE_PART(ViewColumnReserved, ViewColumn, SerializablePartSteps)

// T is float or double (the type of the width and its limits). Stored as
// "name", "width", "minWidth", "maxWidth", the edit rules under their
// members' names, "sortable", "sortType", "resizable", "alignment",
// "visible", "hidden", "aspectVariables" and "aspectTemplate".
//
// Other names met for the same operations:
//   getWidth (the mutable one)   getMutableWidth
//   getAspectTemplate (the mutable one)
//                                getMutableAspectTemplate; the template is
//                                also named GUIDReference<ITemplate>
//   prepareInstanceElement       updateInstanceElementToMatchItem
//   getViewColumnReserved        getReserved
template <typename T>
class IViewColumn : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_VIEW_COLUMN_CLASS_GUID; }

    virtual ~IViewColumn() = 0;

    VEK_I_VIEW_COLUMN_REDECLARED_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
    VEK_I_VIEW_COLUMN_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
    VEK_ASPECT_SETTER_TEXT_GUARD
};

template <typename T>
inline IViewColumn<T>::~IViewColumn()
{
}

}  // namespace vek

template <>
inline vek::IViewColumn<float>* vek_createObject<vek::IViewColumn<float>>()
{
    return vek_createProjectObjectFromSlot<vek::IViewColumn<float>>(
        __PRETTY_FUNCTION__, vek::VEK_PROJECT_SLOT_VIEW_COLUMN_FLOAT, "ViewColumn_float_");
}

template <>
inline vek::IViewColumn<double>* vek_createObject<vek::IViewColumn<double>>()
{
    return vek_createProjectObjectFromSlot<vek::IViewColumn<double>>(
        __PRETTY_FUNCTION__, vek::VEK_PROJECT_SLOT_VIEW_COLUMN_DOUBLE, "ViewColumn_double_");
}

#endif
