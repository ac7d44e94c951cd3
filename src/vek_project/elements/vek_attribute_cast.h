// The cast from an entry of an element's attribute collection to the
// attribute interface of its family, made by the engines for every element
// of every frame or sub-step. Kept per vtable (vek_object_casts.h), one table
// per thread and interface.
#ifndef VEK_PROJECT_ELEMENTS_VEK_ATTRIBUTE_CAST_H
#define VEK_PROJECT_ELEMENTS_VEK_ATTRIBUTE_CAST_H

#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_object_casts.h"

namespace vek {

// p_object as an I, as dynamic_cast answers it (null for null).
template <class I>
I* vek_attributeCast(IObject* p_object)
{
    thread_local ObjectCasts<I> s_casts;
    return s_casts.cast(p_object);
}

}  // namespace vek

#endif
