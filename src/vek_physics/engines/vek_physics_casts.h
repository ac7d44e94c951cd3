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

// p_object as a To, as dynamic_cast answers it (null for null). The last
// answer is looked at first; then the table is searched in a window of four
// slots from the vtable's hash, so that a few classes whose vtables share a
// slot (spheres and capsules in one list) do not keep casting again.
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
    constexpr size_t kWindow = 4;
    thread_local Entry s_entries[kEntries];
    thread_local size_t s_nextVictim = 0;
    thread_local Entry s_last;
    const void* vtable = nullptr;
    std::memcpy(&vtable, static_cast<const void*>(p_object), sizeof vtable);
    char* base = reinterpret_cast<char*>(p_object);
    if (s_last.m_vtable == vtable) {
        return s_last.m_cast ? reinterpret_cast<To*>(base + s_last.m_offset) : nullptr;
    }
    const uintptr_t bits = reinterpret_cast<uintptr_t>(vtable);
    const size_t first = static_cast<size_t>((bits >> 3) ^ (bits >> 9) ^ (bits >> 15)) % kEntries;
    Entry* slot = nullptr;
    for (size_t step = 0; step < kWindow; ++step) {
        Entry& entry = s_entries[(first + step) % kEntries];
        if (entry.m_vtable == vtable) {
            s_last = entry;
            return entry.m_cast ? reinterpret_cast<To*>(base + entry.m_offset) : nullptr;
        }
        if (entry.m_vtable == nullptr && slot == nullptr) {
            slot = &entry;
        }
    }
    if (slot == nullptr) {
        slot = &s_entries[(first + s_nextVictim) % kEntries];
        s_nextVictim = (s_nextVictim + 1) % kWindow;
    }
    To* result = dynamic_cast<To*>(p_object);
    slot->m_vtable = vtable;
    slot->m_cast = result != nullptr;
    slot->m_offset = result != nullptr ? reinterpret_cast<char*>(result) - base : 0;
    s_last = *slot;
    return result;
}

}  // namespace vek

#endif
