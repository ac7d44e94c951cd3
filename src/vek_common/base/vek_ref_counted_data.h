// Base of every reference-counted value that is not a framework object.
#ifndef VEK_COMMON_BASE_VEK_REF_COUNTED_DATA_H
#define VEK_COMMON_BASE_VEK_REF_COUNTED_DATA_H

#include "vek_common/base/vek_types.h"

namespace vek {

// A new object has count 0 and belongs to its creator; each further holder
// calls addRef, every holder calls release, and the release that takes the
// count below 0 deletes the object. Only objects made with operator new may
// be released to deletion.
//
// The count sits inside the object, so counted values (strings, containers)
// cost no extra allocation; it is changed only atomically.
class RefCountedData {
public:
    RefCountedData() : m_referenceCount(0) {}
    // A copy is a new object with a count of its own.
    RefCountedData(const RefCountedData&) : m_referenceCount(0) {}
    RefCountedData& operator=(const RefCountedData&) { return *this; }
    virtual ~RefCountedData() {}

    // A new heap object of the same class with a copy of the contents and count 0.
    virtual RefCountedData* clone() const { return new RefCountedData(); }

    virtual RefCountedData* addRef()
    {
        __atomic_add_fetch(&m_referenceCount, 1, __ATOMIC_SEQ_CST);
        return this;
    }

    // Returns the new count; 0xFFFFFFFF when the object was deleted.
    virtual uint32_t release()
    {
        // A count of 0 means the caller is the only holder: no other thread
        // can change it, so the object goes without the atomic decrement.
        if (__atomic_load_n(&m_referenceCount, __ATOMIC_ACQUIRE) == 0) {
            delete this;
            return 0xFFFFFFFFu;
        }
        uint32_t count = __atomic_sub_fetch(&m_referenceCount, 1, __ATOMIC_SEQ_CST);
        if (count == 0xFFFFFFFFu) {
            delete this;
        }
        return count;
    }

    uint32_t getReferenceCount() const { return __atomic_load_n(&m_referenceCount, __ATOMIC_SEQ_CST); }

private:
    uint32_t m_referenceCount;
};

}  // namespace vek

#endif
