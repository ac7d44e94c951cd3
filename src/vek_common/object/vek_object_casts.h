// The cast from an object to one interface I, made for many objects every
// frame. A dynamic_cast between the bases of the framework's classes (all
// virtual) walks the whole class hierarchy; its result depends only on the
// object's class and on which of its subobjects the pointer names, and both
// are told by that subobject's vtable pointer. So each vtable pointer is
// cast once and the byte offset of the result (or that there is none) kept
// in a small table. One table per user (not shared between threads).
#ifndef VEK_COMMON_OBJECT_VEK_OBJECT_CASTS_H
#define VEK_COMMON_OBJECT_VEK_OBJECT_CASTS_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "vek_common/object/vek_i_object.h"

namespace vek {

template <class I>
class ObjectCasts {
public:
    // p_object as an I, or null (also for null).
    I* cast(IObject* p_object)
    {
        if (p_object == nullptr) {
            return nullptr;
        }
        const void* vtable = nullptr;
        std::memcpy(&vtable, static_cast<const void*>(p_object), sizeof vtable);
        Entry& entry = m_entries[(reinterpret_cast<uintptr_t>(vtable) >> 3) % kEntries];
        if (entry.m_vtable != vtable) {
            I* result = dynamic_cast<I*>(p_object);
            entry.m_vtable = vtable;
            entry.m_isResult = result != nullptr;
            entry.m_offset =
                result != nullptr ? reinterpret_cast<char*>(result) - reinterpret_cast<char*>(p_object) : 0;
            return result;
        }
        return entry.m_isResult ? reinterpret_cast<I*>(reinterpret_cast<char*>(p_object) + entry.m_offset) : nullptr;
    }

private:
    static constexpr size_t kEntries = 64;
    struct Entry {
        const void* m_vtable = nullptr;
        ptrdiff_t m_offset = 0;
        bool m_isResult = false;
    };
    Entry m_entries[kEntries];
};

}  // namespace vek

#endif
