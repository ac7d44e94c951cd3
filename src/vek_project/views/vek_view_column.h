// One column of a container view: its name, width limits, sorting,
// alignment, visibility, edit rules, and the aspect template and variables
// it hands to the instance element made for its head.
#ifndef VEK_PROJECT_VIEWS_VEK_VIEW_COLUMN_H
#define VEK_PROJECT_VIEWS_VEK_VIEW_COLUMN_H

#include "vek_common/base/vek_types.h"
#include "vek_common/elements/vek_i_element_aspect.h"
#include "vek_common/elements/vek_i_template.h"
#include "vek_common/elements/vek_i_view_column.h"
#include "vek_common/elements/vek_view_column_edit_rules.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/project/vek_aspect_value_types.h"
#include "vek_common/project/vek_project_enums.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_object_references.h"

namespace vek {

// T is float or double, the type of the width and its limits; both share
// the class GUID, answer the class names "ViewColumn{float}" and
// "ViewColumn{double}" and the type names "float" and "double".
//
// A setter that changes something visible marks the top-level interface
// changed. The variable map is made by the first accepted value and holds
// one reference per variable; a variable is accepted only when the aspect
// template is resolved, is a 2D template of T and declares the name with
// the value's type.
//
// Stored after the object base's fields: "name", "sortable", "visible" and
// "hidden" (attributes of the text encodings, written in their first pass),
// the widths, the edit rules field by field, "sortType", "resizable",
// "alignment", "aspectVariables" and "aspectTemplate". The GUID walks cover
// the edit template and the aspect template.
template <typename T>
class ViewColumn : public WObject, public virtual IViewColumn<T> {
public:
    ViewColumn();
    ~ViewColumn() override;
    ViewColumn(const ViewColumn&) = delete;
    ViewColumn& operator=(const ViewColumn&) = delete;

    static const GUID_t& getClassGUIDOf();

    VEK_I_VIEW_COLUMN_REDECLARED_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    VEK_I_OBJECT_TYPE_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    VEK_I_VIEW_COLUMN_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)
    VEK_ASPECT_SETTER_TEXT_GUARD

    VEK_CLASS_STATE_STEPS
    // Not marked changed; a copy from the column itself changes nothing.
    void copy_Backwards(const ViewColumn* p_src);
    // Expects a cleared column; repairs out-of-range enumerations and widths.
    bool_t readSerialized_Backwards(IDeserializer* p_deserializer);
    bool_t writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                     bool_t& p_hasObjectMembers);

protected:
    // The top-level interface's changed flag.
    void markChanged();
    void releaseAspectVariables();

    String m_name;
    T m_width;
    T m_minWidth;
    T m_maxWidth;
    ViewColumnEditRules m_editRules;
    bool_t m_sortable;
    ViewColumnSortTypeEnum m_sortType;
    bool_t m_resizable;
    ViewColumnAlignmentEnum m_alignment;
    bool_t m_visible;
    bool_t m_hidden;
    AspectVariableMap* m_aspectVariables;
    GUIDReference<ITemplate> m_aspectTemplate;

private:
    ViewColumnReserved<T>* m_reservedViewColumn;
};

extern template class ViewColumn<float>;
extern template class ViewColumn<double>;

}  // namespace vek

#endif
