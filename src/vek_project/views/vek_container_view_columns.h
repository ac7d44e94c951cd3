// The view columns among a container view's column objects.
#ifndef VEK_PROJECT_VIEWS_VEK_CONTAINER_VIEW_COLUMNS_H
#define VEK_PROJECT_VIEWS_VEK_CONTAINER_VIEW_COLUMNS_H

#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/elements/vek_i_view_column.h"
#include "vek_common/text/vek_string.h"

namespace vek {

// The object as a view column; null for none or another object.
template <typename T>
IViewColumn<T>* vek_viewColumnOf(IObject* p_object)
{
    if (p_object == nullptr || !p_object->findClassGUID(IViewColumn<T>::getClassGUIDStatic())) {
        return nullptr;
    }
    return dynamic_cast<IViewColumn<T>*>(p_object);
}

// The name of the first view column of p_columns (may be null); empty when
// none.
template <typename T>
String vek_firstViewColumnName(IListOfObjects* p_columns)
{
    if (p_columns != nullptr) {
        for (IListOfObjects::iterator it = p_columns->begin(); it != p_columns->end(); ++it) {
            if (IViewColumn<T>* column = vek_viewColumnOf<T>(*it)) {
                return column->getName();
            }
        }
    }
    return String();
}

}  // namespace vek

#endif
