#include "vek_project/views/vek_view_column.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/math/vek_number_class_identity.h"
#include "vek_common/project/vek_aspect_value_creation.h"
#include "vek_common/values/vek_typed_value_creation.h"
#include "vek_project/views/vek_view_aspect_variables.h"
#include "vek_project/views/vek_view_record_members.h"

namespace vek {

namespace {

const String& viewColumnDefaultName()
{
    static const String s_name("Unnamed");
    return s_name;
}

// Every width and limit lies within [0, 65536]; NaN is refused too.
template <typename T>
bool_t isAcceptedWidth(T p_width)
{
    return p_width >= T(0) && p_width <= T(65536);
}

}  // namespace

// The private part: the column's steps.
template <typename T>
class ViewColumnPrivatePart final : public SerializableClassPart<ViewColumn<T>, ViewColumnReserved<T>> {
public:
    using SerializableClassPart<ViewColumn<T>, ViewColumnReserved<T>>::SerializableClassPart;
};

template <typename T>
ViewColumn<T>::ViewColumn()
    : WObject(), m_name(), m_editRules(), m_aspectVariables(nullptr), m_aspectTemplate(), m_reservedViewColumn(nullptr)
{
    WObject::initObjectInterface();
    m_reservedViewColumn = new ViewColumnPrivatePart<T>(this);
    init_Backwards();
}

template <typename T>
ViewColumn<T>::~ViewColumn()
{
    release_Backwards();
    m_reservedViewColumn->destroy();
}

template <typename T>
ViewColumnReserved<T>* ViewColumn<T>::getViewColumnReserved()
{
    return m_reservedViewColumn;
}

VEK_DEFINE_NUMBER_CLASS_IDENTITY(ViewColumn, WObject, IViewColumn, VEK_VIEW_COLUMN_CLASS_GUID)
VEK_DEFINE_NUMBER_CLASS_TYPE(ViewColumn)
VEK_DEFINE_NUMBER_CLASS_CLEARING_AND_COPYING(ViewColumn, WObject)

// The aspect template is left as it is: release clears it.
template <typename T>
void ViewColumn<T>::init_Backwards()
{
    m_name = viewColumnDefaultName();
    m_width = T(200);
    m_minWidth = T(24);
    m_maxWidth = T(65536);
    m_editRules = ViewColumnEditRules();
    m_sortable = 1;
    m_sortType = VEK_VIEW_COLUMN_SORT_TYPE_CONTENT;
    m_resizable = 1;
    m_alignment = VEK_VIEW_COLUMN_ALIGNMENT_LEFT;
    m_visible = 1;
    m_hidden = 0;
    m_aspectVariables = nullptr;
}

template <typename T>
void ViewColumn<T>::release_Backwards()
{
    m_editRules = ViewColumnEditRules();
    m_name.clear();
    releaseAspectVariables();
    m_aspectTemplate.clear();
}

template <typename T>
void ViewColumn<T>::releaseAspectVariables()
{
    vek_releaseViewAspectVariables(m_aspectVariables);
}

// The variables with a value are cloned (descriptors shared) under their
// value's name, the first of a name winning.
template <typename T>
void ViewColumn<T>::copy_Backwards(const ViewColumn* p_src)
{
    VEK_ASSERT(p_src != NULL);
    if (p_src == this) {
        return;
    }
    WObject::copy_This(p_src);
    m_name = p_src->m_name;
    m_width = p_src->m_width;
    m_minWidth = p_src->m_minWidth;
    m_maxWidth = p_src->m_maxWidth;
    m_sortable = p_src->m_sortable;
    m_sortType = p_src->m_sortType;
    m_editRules = p_src->m_editRules;
    m_resizable = p_src->m_resizable;
    m_alignment = p_src->m_alignment;
    m_visible = p_src->m_visible;
    m_hidden = p_src->m_hidden;
    // Reached without a clear through the private part: nothing held leaks.
    releaseAspectVariables();
    if (p_src->m_aspectVariables != nullptr) {
        m_aspectVariables = vek_copyValuedViewAspectVariables(*p_src->m_aspectVariables);
    }
    m_aspectTemplate = p_src->m_aspectTemplate;
}

// Name, visibility.

template <typename T>
const String& ViewColumn<T>::getName() const
{
    return m_name;
}

template <typename T>
void ViewColumn<T>::setName(const String& p_name)
{
    if (&p_name == &m_name || p_name == m_name) {
        return;
    }
    m_name = p_name;
    markChanged();
}

template <typename T>
bool_t ViewColumn<T>::isVisible() const
{
    return m_visible;
}

template <typename T>
void ViewColumn<T>::setVisible(bool_t p_visible)
{
    m_visible = p_visible;
    markChanged();
}

template <typename T>
bool_t ViewColumn<T>::isHidden() const
{
    return m_hidden;
}

template <typename T>
void ViewColumn<T>::setHidden(bool_t p_hidden)
{
    m_hidden = p_hidden;
    markChanged();
}

// Width and its limits.

template <typename T>
const T& ViewColumn<T>::getWidth() const
{
    return m_width;
}

template <typename T>
T& ViewColumn<T>::getWidth()
{
    return m_width;
}

template <typename T>
void ViewColumn<T>::setWidth(const T& p_width)
{
    const T width = p_width;
    if (!isAcceptedWidth(width)) {
        return;
    }
    T value = width < m_maxWidth ? width : m_maxWidth;
    value = m_minWidth > value ? m_minWidth : value;
    if (value == m_width) {
        return;
    }
    m_width = value;
    markChanged();
}

template <typename T>
T ViewColumn<T>::getMinWidth() const
{
    return m_minWidth;
}

// Marks the column also when nothing changed.
template <typename T>
void ViewColumn<T>::setMinWidth(T p_width)
{
    if (!isAcceptedWidth(p_width)) {
        return;
    }
    m_minWidth = p_width;
    if (p_width < m_maxWidth) {
        const T clamped = m_width < m_maxWidth ? m_width : m_maxWidth;
        m_width = p_width > clamped ? p_width : clamped;
    } else {
        m_maxWidth = p_width;
        m_width = p_width;
    }
    markChanged();
}

template <typename T>
T ViewColumn<T>::getMaxWidth() const
{
    return m_maxWidth;
}

// Marks the column also when nothing changed.
template <typename T>
void ViewColumn<T>::setMaxWidth(T p_width)
{
    if (!isAcceptedWidth(p_width)) {
        return;
    }
    if (p_width > m_minWidth) {
        m_maxWidth = p_width;
        const T clamped = m_width < p_width ? m_width : p_width;
        m_width = m_minWidth > clamped ? m_minWidth : clamped;
    } else {
        m_maxWidth = m_minWidth;
        m_width = m_minWidth;
    }
    markChanged();
}

// Sorting, resizing, alignment.

template <typename T>
bool_t ViewColumn<T>::isSortable() const
{
    return m_sortable;
}

template <typename T>
void ViewColumn<T>::setSortable(bool_t p_sortable)
{
    m_sortable = p_sortable;
    markChanged();
}

template <typename T>
ViewColumnSortTypeEnum ViewColumn<T>::getSortType() const
{
    return m_sortType;
}

template <typename T>
void ViewColumn<T>::setSortType(ViewColumnSortTypeEnum p_sortType)
{
    m_sortType = p_sortType <= VEK_VIEW_COLUMN_SORT_TYPE_NUMBER ? p_sortType : VEK_VIEW_COLUMN_SORT_TYPE_CONTENT;
    markChanged();
}

template <typename T>
bool_t ViewColumn<T>::isResizable() const
{
    return m_resizable;
}

template <typename T>
void ViewColumn<T>::setResizable(bool_t p_resizable)
{
    m_resizable = p_resizable;
    markChanged();
}

template <typename T>
ViewColumnAlignmentEnum ViewColumn<T>::getAlignment() const
{
    return m_alignment;
}

template <typename T>
void ViewColumn<T>::setAlignment(ViewColumnAlignmentEnum p_alignment)
{
    if (p_alignment > VEK_VIEW_COLUMN_ALIGNMENT_CENTER) {
        return;
    }
    m_alignment = p_alignment;
    markChanged();
}

// Aspect template and variables.

// The value is the column's on every path: kept, or released on refusal.
// Neither a layout change nor the changed flag follows.
template <typename T>
bool_t ViewColumn<T>::setAspectVariableValue(const String& p_name, VariableValue* p_value)
{
    return vek_setViewAspectVariable<T>(m_aspectVariables, m_aspectTemplate, p_name, p_value,
                                         VEK_VIEW_ASPECT_REPLACE_AT_END);
}

#define VEK_VIEW_COLUMN_ASPECT_SETTER(p_type, p_suffix)                                                                \
    template <typename T>                                                                                              \
    bool_t ViewColumn<T>::setAspectVariableValue(const String& p_name, p_type p_value)                                \
    {                                                                                                                  \
        return this->setAspectVariableValue(                                                                           \
            p_name, vek_createAspectSetterValue(p_name, p_value, &vek_createVariableValue##p_suffix));               \
    }
VEK_ASPECT_VALUE_TYPES(VEK_VIEW_COLUMN_ASPECT_SETTER)
#undef VEK_VIEW_COLUMN_ASPECT_SETTER

VEK_DEFINE_VIEW_RECORD_TEMPLATE_MEMBERS(ViewColumn)

// Instance elements.
VEK_DEFINE_VIEW_RECORD_ASPECT_MEMBERS(ViewColumn, IViewColumn)

template class ViewColumn<float>;
template class ViewColumn<double>;

}  // namespace vek
