// The casts the 3D physics engine makes for every body and surface of every
// sub-step. A dynamic_cast between the (virtual) interface bases walks the
// class hierarchy, and its result depends only on the object's class and on
// which of its subobjects the pointer names: both are told by that
// subobject's vtable pointer. So each vtable pointer is cast once per
// thread and target, and the byte offset of the result (or that there is
// none) is kept in a small table.
#ifndef VEK_PHYSICS_ENGINES_VEK_PHYSICS_CASTS_H
#define VEK_PHYSICS_ENGINES_VEK_PHYSICS_CASTS_H

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vek {

// p_object as a To, as dynamic_cast answers it (null for null).
template <class To, class From>
To* vek_physicsCast(From* p_object)
{
    if (p_object == nullptr) {
        return nullptr;
    }
    struct Entry {
        const void* m_vtable = nullptr;
        ptrdiff_t m_offset = 0;
        bool m_cast = false;
    };
    constexpr size_t kEntries = 32;
    thread_local Entry s_entries[kEntries];
    const void* vtable = nullptr;
    std::memcpy(&vtable, static_cast<const void*>(p_object), sizeof vtable);
    Entry& entry = s_entries[(reinterpret_cast<uintptr_t>(vtable) >> 3) % kEntries];
    char* base = reinterpret_cast<char*>(p_object);
    if (entry.m_vtable != vtable) {
        To* result = dynamic_cast<To*>(p_object);
        entry.m_vtable = vtable;
        entry.m_cast = result != nullptr;
        entry.m_offset = result != nullptr ? reinterpret_cast<char*>(result) - base : 0;
        return result;
    }
    return entry.m_cast ? reinterpret_cast<To*>(base + entry.m_offset) : nullptr;
}

}  // namespace vek

#endif
