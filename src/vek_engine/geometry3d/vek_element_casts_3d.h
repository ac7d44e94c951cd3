// The cast from an object to a 3D element of one number type, as the
// engine's walks make it for every child, every frame. A dynamic_cast
// between the bases of the element classes (all virtual) walks the whole
// class hierarchy; its result depends only on the object's class and on
// which of its subobjects the pointer names, and both are told by that
// subobject's vtable pointer. So each vtable pointer is cast once and the
// byte offset of the result (or that there is none) kept in a small table.
#ifndef VEK_ENGINE_GEOMETRY3D_VEK_ELEMENT_CASTS_3D_H
#define VEK_ENGINE_GEOMETRY3D_VEK_ELEMENT_CASTS_3D_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "vek_common/elements/vek_i_element_3d.h"

namespace vek {

template <typename T>
class ElementCasts3D {
public:
    // p_object as an IElement3D<T>, or null (also for null).
    IElement3D<T>* cast(IObject* p_object)
    {
        if (p_object == nullptr) {
            return nullptr;
        }
        const void* vtable = nullptr;
        std::memcpy(&vtable, static_cast<const void*>(p_object), sizeof vtable);
        Entry& entry = m_entries[(reinterpret_cast<uintptr_t>(vtable) >> 3) % kEntries];
        if (entry.m_vtable != vtable) {
            IElement3D<T>* element = dynamic_cast<IElement3D<T>*>(p_object);
            entry.m_vtable = vtable;
            entry.m_isElement = element != nullptr;
            entry.m_offset = element != nullptr ? reinterpret_cast<char*>(element) - reinterpret_cast<char*>(p_object)
                                                : 0;
            return element;
        }
        return entry.m_isElement ? reinterpret_cast<IElement3D<T>*>(reinterpret_cast<char*>(p_object) + entry.m_offset)
                                 : nullptr;
    }

private:
    static constexpr size_t kEntries = 64;
    struct Entry {
        const void* m_vtable = nullptr;
        ptrdiff_t m_offset = 0;
        bool m_isElement = false;
    };
    Entry m_entries[kEntries];
};

}  // namespace vek

#endif
