// Contiguous growable array over an owned or borrowed buffer.
#ifndef VEK_COMMON_CONTAINERS_VEK_ARRAY_H
#define VEK_COMMON_CONTAINERS_VEK_ARRAY_H

#include "vek_common/base/vek_memory.h"
#include "vek_common/base/vek_ref_counted_data.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_object_key_types.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

// Smallest power of two strictly greater than p_size (1 for 0); the exponent
// goes to p_exponent when given. Sizes of 2^63 or more have no such value:
// the result is then 0 and the exponent 64.
inline size_t vek_getNextPowerOfTwo(size_t p_size, uint32_t* p_exponent = nullptr)
{
    uint32_t exponent = p_size == 0 ? 0u : 64u - static_cast<uint32_t>(__builtin_clzll(p_size));
    if (p_exponent != nullptr) {
        *p_exponent = exponent;
    }
    return exponent >= 64 ? 0 : size_t(1) << exponent;
}

namespace vek {

// Storage modes and growth policy words for setStorageMode.
constexpr uint32_t ARRAY_STORAGE_EXTERNAL = 0;
constexpr uint32_t ARRAY_STORAGE_FITTED = 1;
constexpr uint32_t ARRAY_STORAGE_GROW_ONLY = 6;
constexpr uint32_t ARRAY_GROWTH_DOUBLING = 0x10000000u;
constexpr uint32_t ARRAY_GROWTH_POWER_OF_TWO = 0x20000000u;

// Storage modes: 0 wraps a buffer someone else owns (size fixed), 1 owns the
// buffer and fits its capacity to the growth policy at every size change,
// 6 owns the buffer and only ever grows it.
//
// Growth policy word, class in bits 28-31: 0x2 the power of two strictly
// above the size (the default), 0x1 twice the size (refused in mode 1),
// anything else a step the capacity is rounded up to (0 and 1: the size).
//
// Element types whose default constructor does something get every slot of
// a buffer constructed, and those with a destructor get every slot
// destroyed when the buffer goes. Trivially copyable types move as bytes:
// a new buffer's slots that take copied bytes are not constructed first.
template <typename T>
class Array final : public RefCountedData {
public:
    Array()
        : m_data(nullptr),
          m_size(0),
          m_capacity(0),
          m_storageMode(kModeFitted),
          m_growthPolicy(kPolicyPowerOfTwo),
          m_allocator(vek_getDefaultAllocator()),
          m_pushLimit(0)
    {
    }

    // A copy is a new array filled by copy().
    Array(const Array& p_source) : Array() { copy(p_source); }

    Array& operator=(const Array& p_source)
    {
        copy(p_source);
        return *this;
    }

    // Inlined so that a caller's unwinding path does not take the array's address.
    [[gnu::always_inline]] ~Array() override { releaseStorage(); }

    virtual void setAllocator(Allocator* p_allocator) { m_allocator = p_allocator; }

    // Exchanges buffers, sizes, modes, policies and allocators; reference
    // counts stay.
    virtual void swap(Array& p_other)
    {
        std::swap(m_data, p_other.m_data);
        std::swap(m_size, p_other.m_size);
        std::swap(m_capacity, p_other.m_capacity);
        std::swap(m_storageMode, p_other.m_storageMode);
        std::swap(m_growthPolicy, p_other.m_growthPolicy);
        std::swap(m_allocator, p_other.m_allocator);
        std::swap(m_pushLimit, p_other.m_pushLimit);
    }

    // The copy is owned, mode 1, default policy and allocator. Copying an
    // array from itself keeps it as it is.
    virtual void copy(const Array& p_source)
    {
        if (&p_source == this) {
            return;
        }
        clear();
        if (p_source.m_data == nullptr) {
            return;
        }
        if constexpr (kBytewise && kConstructs) {
            // The copied slots take the source's bytes unconstructed; only
            // the spare capacity gets default values.
            if (p_source.m_size == 0) {
                return;
            }
            const size_t capacity = capacityFor(p_source.m_size);
            T* buffer = allocateElements(capacity, p_source.m_size);
            if (buffer == nullptr) {
                return;
            }
            copyValues(buffer, p_source.m_data, p_source.m_size);
            m_data = buffer;
            m_size = p_source.m_size;
            m_capacity = capacity;
            updatePushLimit();
            return;
        }
        if (!resize(p_source.m_size, 0, 0)) {
            return;
        }
        copyValues(m_data, p_source.m_data, p_source.m_size);
    }

    virtual void clear()
    {
        releaseStorage();
        resetToDefault();
    }

    // Sets the size. When growing with p_tailCount elements kept at the end,
    // a gap of p_gapCount slots (the whole growth when 0 or larger) opens in
    // front of them. New slots are not written.
    virtual bool_t resize(size_t p_size, size_t p_tailCount = 0, size_t p_gapCount = 0)
    {
        if (m_storageMode == kModeExternal || refusesSizeChange()) {
            return 0;
        }
        if (p_size == m_size) {
            return 1;
        }
        size_t gap = 0;
        size_t tail = 0;
        if (p_size > m_size) {
            if (p_tailCount > m_size) {
                return 0;
            }
            size_t growth = p_size - m_size;
            gap = (p_gapCount == 0 || p_gapCount > growth) ? growth : p_gapCount;
            tail = p_tailCount;
        }

        size_t capacity = m_capacity;
        if (m_storageMode == kModeGrowOnly) {
            if (p_size > m_capacity) {
                capacity = capacityFor(p_size);
            }
        } else {
            capacity = capacityFor(p_size);
        }

        if (capacity == m_capacity) {
            if (tail != 0) {
                size_t head = m_size - tail;
                moveValues(m_data + head + gap, m_data + head, tail);
            }
            m_size = p_size;
            updatePushLimit();
            return 1;
        }

        if (capacity == 0) {
            releaseStorage();
            m_data = nullptr;
            m_size = 0;
            m_capacity = 0;
            updatePushLimit();
            return 1;
        }

        T* buffer = allocateFor(capacity, tail, gap);
        if (buffer == nullptr) {
            if (p_size < m_size) {
                // A smaller buffer could not be had: keep the current one, so
                // a shrink (and the erase that moved elements before it)
                // never fails half done.
                m_size = p_size;
                updatePushLimit();
                return 1;
            }
            return 0;
        }
        if (m_data != nullptr) {
            if (tail != 0) {
                size_t head = m_size - tail;
                transferValues(buffer, m_data, head);
                transferValues(buffer + head + gap, m_data + head, tail);
            } else {
                transferValues(buffer, m_data, m_size < capacity ? m_size : capacity);
            }
        }
        releaseStorage();
        m_data = buffer;
        m_size = p_size;
        m_capacity = capacity;
        updatePushLimit();
        return 1;
    }

    // Inserts p_count values at a position counted from the front, or from
    // the end with p_fromEnd (position 0 from the end appends).
    virtual bool_t insert(const T* p_values, size_t p_position, size_t p_count, bool_t p_fromEnd)
    {
        if (m_storageMode == kModeExternal || p_position > m_size || p_count == 0 || p_count > SIZE_MAX - m_size) {
            return 0;
        }
        size_t index = p_fromEnd ? m_size - p_position : p_position;
        if (!resize(m_size + p_count, m_size - index, p_count)) {
            return 0;
        }
        copyValues(m_data + index, p_values, p_count);
        return 1;
    }

    // Overwrites values from a position, growing an owned array when the
    // range runs past the end; an external array takes only what fits.
    // Returns the number written.
    virtual size_t setValues(const T* p_values, size_t p_position, size_t p_count, bool_t p_fromEnd)
    {
        if (p_position > m_size || p_count == 0) {
            return 0;
        }
        size_t start = p_fromEnd ? m_size - p_position : p_position;
        if (p_count <= m_size - start) {
            copyValues(m_data + start, p_values, p_count);
            return p_count;
        }
        if (m_storageMode == kModeExternal) {
            size_t count = m_size - start;
            copyValues(m_data + start, p_values, count);
            return count;
        }
        if (p_count > SIZE_MAX - start || !resize(start + p_count, 0, 0)) {
            return 0;
        }
        copyValues(m_data + start, p_values, p_count);
        return p_count;
    }

    // Removes p_count elements; the rest keep their order.
    virtual bool_t erase(size_t p_position, size_t p_count, bool_t p_fromEnd)
    {
        if (m_storageMode == kModeExternal || p_position > m_size || p_count == 0) {
            return 0;
        }
        size_t start = p_fromEnd ? m_size - p_position : p_position;
        if (p_count > m_size - start) {
            return 0;
        }
        if (refusesSizeChange()) {
            return 0;
        }
        size_t end = start + p_count;
        if (end < m_size) {
            moveValues(m_data + start, m_data + end, m_size - end);
        }
        return resize(m_size - p_count, 0, 0);
    }

    // Appends p_count values, or with null p_values only makes room for them.
    virtual void pushBack(const T* p_values, size_t p_count)
    {
        if (p_count == 0 || m_storageMode == kModeExternal || p_count > SIZE_MAX - m_size) {
            return;
        }
        size_t oldSize = m_size;
        if (!resize(m_size + p_count, 0, 0)) {
            return;
        }
        if (p_values != nullptr) {
            copyValues(m_data + oldSize, p_values, p_count);
        }
    }

    virtual void pushBack(const T& p_value)
    {
        // Fast path: below m_pushLimit, resize would keep the buffer.
        size_t size = m_size;
        if (size < m_pushLimit) {
            m_size = size + 1;
            m_data[size] = p_value;
            return;
        }
        if constexpr (kBytewise) {
            pushBackGrowing(p_value);
        } else {
            pushBackResizing(p_value);
        }
    }

    // Removes up to p_count values from the end, copying them out in array
    // order first. Returns the number removed (0 when the size cannot change).
    virtual size_t popBack(T* p_values, size_t p_count)
    {
        if (p_count == 0 || m_size == 0) {
            return 0;
        }
        size_t count = p_count < m_size ? p_count : m_size;
        size_t start = m_size - count;
        if (p_values != nullptr) {
            copyValues(p_values, m_data + start, count);
        }
        if (!resize(start, 0, 0)) {
            return 0;
        }
        return count;
    }

    // The last value, removed when the size can change; a value-initialised
    // T when the array is empty.
    virtual T popBack()
    {
        T value{};
        popBack(&value, 1);
        return value;
    }

    // Sets the size to at most the capacity without touching the buffer; an
    // owned array switches to mode 6, an external one stays external.
    virtual void setSizeWithinCapacity(size_t p_size)
    {
        m_size = p_size < m_capacity ? p_size : m_capacity;
        if (m_storageMode != kModeExternal) {
            m_storageMode = kModeGrowOnly;
        }
        updatePushLimit();
    }

    // Works over a buffer the array never frees or destroys (mode 0).
    virtual void attachExternal(T* p_data, size_t p_size)
    {
        releaseStorage();
        m_data = p_data;
        m_size = p_size;
        m_capacity = p_size;
        m_storageMode = kModeExternal;
        m_growthPolicy = 0;
        m_pushLimit = 0;
    }

    // Takes over a buffer of the default allocator holding p_size elements.
    virtual void attach(T* p_data, size_t p_size)
    {
        clear();
        m_data = p_data;
        m_size = p_size;
        m_capacity = p_size;
        updatePushLimit();
    }

    // Hands the buffer and the size to the caller and forgets them.
    virtual void detach(T*& p_data, size_t& p_size)
    {
        p_data = m_data;
        p_size = m_size;
        resetToDefault();
    }

    // Switches between modes 1 and 6 only; takes effect at the next size change.
    virtual bool_t setStorageMode(uint32_t p_storageMode, uint32_t p_growthPolicy)
    {
        if (!isOwnedMode(m_storageMode) || !isOwnedMode(p_storageMode)) {
            return 0;
        }
        m_storageMode = p_storageMode;
        m_growthPolicy = p_growthPolicy;
        updatePushLimit();
        return 1;
    }

    virtual uint32_t getStorageMode() const { return m_storageMode; }
    virtual uint32_t getGrowthPolicy() const { return m_growthPolicy; }
    virtual T* getData() { return m_data; }
    virtual size_t getSize() const { return m_size; }
    virtual bool_t isEmpty() const { return m_size == 0; }
    virtual size_t getCapacity() const { return m_capacity; }
    virtual bool_t isExternal() const { return m_storageMode == kModeExternal; }

    // Read freely; change only through the operations.
    T* m_data;
    size_t m_size;
    size_t m_capacity;
    uint32_t m_storageMode;
    uint32_t m_growthPolicy;
    Allocator* m_allocator;

private:
    size_t m_pushLimit;

    static constexpr uint32_t kModeExternal = ARRAY_STORAGE_EXTERNAL;
    static constexpr uint32_t kModeFitted = ARRAY_STORAGE_FITTED;
    static constexpr uint32_t kModeGrowOnly = ARRAY_STORAGE_GROW_ONLY;
    static constexpr uint32_t kPolicyClassMask = 0xF0000000u;
    static constexpr uint32_t kPolicyDoubling = ARRAY_GROWTH_DOUBLING;
    static constexpr uint32_t kPolicyPowerOfTwo = ARRAY_GROWTH_POWER_OF_TWO;

    // Plain types (trivially copyable with a trivial default constructor)
    // live as raw bytes; every other type gets its slots constructed.
    static constexpr bool kBytewise = std::is_trivially_copyable_v<T>;
    static constexpr bool kConstructs = !kBytewise || !std::is_trivially_default_constructible_v<T>;
    static constexpr bool kDestroys = !std::is_trivially_destructible_v<T>;

    static bool isOwnedMode(uint32_t p_mode) { return p_mode == kModeFitted || p_mode == kModeGrowOnly; }

    bool refusesSizeChange() const
    {
        return m_storageMode == kModeFitted && (m_growthPolicy & kPolicyClassMask) == kPolicyDoubling;
    }

    // The path of pushBack(const T&) for other types, through resize, kept
    // out of line so the fast path stays small in callers' loops. A value
    // that lives in this buffer is copied first, as resize may free it.
    // A template, so that an element type may hold an array of itself (the
    // argument's type is only formed where pushBack is used).
    template <typename U = T>
    [[gnu::noinline]] void pushBackResizing(const U& p_value)
    {
        uintptr_t address = reinterpret_cast<uintptr_t>(&p_value);
        uintptr_t start = reinterpret_cast<uintptr_t>(m_data);
        if (m_data != nullptr && address >= start && address - start < m_capacity * sizeof(T)) {
            U value(p_value);
            pushBack(&value, 1);
            return;
        }
        pushBack(&p_value, 1);
    }

    // pushBack(&p_value, 1) for plain types, written so that no out-of-line
    // call gets the array's address: a caller's loop can then keep the
    // fields in registers. The value comes by copy, so it stays valid when
    // the original lives in the buffer being replaced.
    template <typename U = T>
    void pushBackGrowing(U p_value)
    {
        size_t size = m_size;
        if (m_storageMode == kModeExternal || refusesSizeChange() || size == SIZE_MAX) {
            return;
        }
        size_t newSize = size + 1;
        size_t capacity = m_capacity;
        if (m_storageMode != kModeGrowOnly || newSize > m_capacity) {
            capacity = capacityFor(newSize);
        }
        if (capacity != m_capacity) {
            // capacityFor never gives less than the size asked, so the new
            // buffer holds every current value.
            T* buffer = replaceBuffer(m_allocator, m_data, size, capacity);
            if (buffer == nullptr) {
                return;
            }
            m_data = buffer;
            m_capacity = capacity;
        }
        m_size = newSize;
        updatePushLimit();
        copyValues(m_data + size, &p_value, 1);
    }

    // A new buffer of p_capacity slots holding the p_size values of
    // p_data, which is freed; null (p_data kept) when the allocator has no
    // memory. For plain types only, whose slots need no destruction.
    template <typename U = T>
    [[gnu::noinline]] static T* replaceBuffer(Allocator* p_allocator, T* p_data, size_t p_size, size_t p_capacity)
    {
        T* buffer = allocateElementsWith(p_allocator, p_capacity, p_data != nullptr ? p_size : 0);
        if (buffer == nullptr) {
            return nullptr;
        }
        if (p_data != nullptr) {
            transferValues(buffer, p_data, p_size);
            vek_freeWithAllocator(p_allocator, p_data);
        }
        return buffer;
    }

    // Sets m_pushLimit, the size below which growing by one keeps the
    // buffer: the capacity in mode 6; in mode 1 under the power-of-two
    // policy, while the capacity is the one fitted to the size, one less
    // than the capacity; 0 otherwise.
    void updatePushLimit()
    {
        if (m_storageMode == kModeGrowOnly) {
            m_pushLimit = m_capacity;
        } else if (m_storageMode == kModeFitted && (m_growthPolicy & kPolicyClassMask) == kPolicyPowerOfTwo &&
                   m_capacity != 0 && vek_getNextPowerOfTwo(m_size) == m_capacity) {
            m_pushLimit = m_capacity - 1;
        } else {
            m_pushLimit = 0;
        }
    }

    // Capacity for p_size elements under the growth policy; a capacity that
    // cannot be counted in 64 bits raises std::bad_array_new_length.
    size_t capacityFor(size_t p_size) const
    {
        uint32_t policyClass = m_growthPolicy & kPolicyClassMask;
        if (policyClass == kPolicyPowerOfTwo) {
            size_t capacity = vek_getNextPowerOfTwo(p_size);
            if (capacity == 0) {
                throw std::bad_array_new_length();
            }
            return capacity;
        }
        if (policyClass == kPolicyDoubling) {
            if (p_size > SIZE_MAX / 2) {
                throw std::bad_array_new_length();
            }
            return p_size * 2;
        }
        size_t step = m_growthPolicy;
        if (step < 2) {
            return p_size;
        }
        size_t remainder = p_size % step;
        if (remainder == 0) {
            return p_size;
        }
        if (p_size > SIZE_MAX - (step - remainder)) {
            throw std::bad_array_new_length();
        }
        return p_size + (step - remainder);
    }

    // The new buffer of resize's reallocation, which then transfers the
    // values it keeps: the first min(size, capacity), or with a tail the
    // head in place and the tail behind the gap. Plain types leave the
    // slots the transfer fills unconstructed; others get every slot
    // constructed.
    T* allocateFor(size_t p_capacity, size_t p_tail, size_t p_gap)
    {
        if constexpr (kBytewise && kConstructs) {
            if (m_data == nullptr) {
                return allocateElements(p_capacity);
            }
            if (p_tail != 0) {
                const size_t head = m_size - p_tail;
                return allocateElementsWith(m_allocator, p_capacity, head, head + p_gap, m_size + p_gap);
            }
            return allocateElements(p_capacity, m_size < p_capacity ? m_size : p_capacity);
        } else {
            return allocateElements(p_capacity);
        }
    }

    // A buffer of p_count slots whose first p_firstConstructed the caller
    // fills with bytes; null when the allocator has no memory. Element types
    // that name their own storage steps replace it (vek_array_item_blocks.h).
    T* allocateElements(size_t p_count, size_t p_firstConstructed = 0)
    {
        return allocateElementsWith(m_allocator, p_count, p_firstConstructed);
    }

    // A buffer of p_count slots whose first p_filled the caller fills with
    // bytes; null when the allocator has no memory.
    static T* allocateElementsWith(Allocator* p_allocator, size_t p_count, size_t p_filled)
    {
        return allocateElementsWith(p_allocator, p_count, p_filled, p_filled, p_filled);
    }

    // A buffer of p_count slots, constructed in order when T needs it except
    // the ones the caller fills with bytes, [0, p_headEnd) and
    // [p_tailBegin, p_tailEnd) (p_headEnd <= p_tailBegin <= p_tailEnd <=
    // p_count); null when the allocator has no memory. A constructor that
    // throws has the slots before it destroyed, last first, and the buffer
    // freed.
    static T* allocateElementsWith(Allocator* p_allocator, size_t p_count, size_t p_headEnd, size_t p_tailBegin,
                                   size_t p_tailEnd)
    {
        if (p_count > static_cast<size_t>(PTRDIFF_MAX) / sizeof(T)) {
            throw std::bad_array_new_length();
        }
        T* buffer = static_cast<T*>(vek_allocateWithAllocator(p_allocator, p_count * sizeof(T)));
        if (buffer == nullptr) {
            return nullptr;
        }
        if constexpr (kConstructs) {
            try {
                constructSlots(buffer, p_headEnd, p_tailBegin);
                try {
                    constructSlots(buffer, p_tailEnd, p_count);
                } catch (...) {
                    destroySlots(buffer, p_headEnd, p_tailBegin);
                    throw;
                }
            } catch (...) {
                vek_freeWithAllocator(p_allocator, buffer);
                throw;
            }
        }
        return buffer;
    }

    // Default-constructs the slots [p_begin, p_end) in order; when one
    // throws, those before it are destroyed, last first.
    static void constructSlots(T* p_buffer, size_t p_begin, size_t p_end)
    {
        size_t constructed = p_begin;
        try {
            for (; constructed < p_end; ++constructed) {
                new (p_buffer + constructed) T();
            }
        } catch (...) {
            destroySlots(p_buffer, p_begin, constructed);
            throw;
        }
    }

    static void destroySlots(T* p_buffer, size_t p_begin, size_t p_end)
    {
        if constexpr (kDestroys) {
            while (p_end > p_begin) {
                p_buffer[--p_end].~T();
            }
        }
    }

    // Destroys every slot of an owned buffer and frees it; an external
    // buffer is left alone. Inlined, with the work in a static step, so
    // that the unwinding path of a caller's loop does not take the array's
    // address (which would keep its fields out of registers).
    [[gnu::always_inline]] void releaseStorage()
    {
        if (m_storageMode == kModeExternal || m_data == nullptr) {
            return;
        }
        releaseBuffer(m_allocator, m_data, m_capacity);
    }

    [[gnu::noinline]] static void releaseBuffer(Allocator* p_allocator, T* p_data, size_t p_capacity)
    {
        if constexpr (kDestroys) {
            for (size_t i = 0; i < p_capacity; ++i) {
                p_data[i].~T();
            }
        }
        vek_freeWithAllocator(p_allocator, p_data);
    }

    void resetToDefault()
    {
        m_data = nullptr;
        m_size = 0;
        m_capacity = 0;
        m_storageMode = kModeFitted;
        m_growthPolicy = kPolicyPowerOfTwo;
        m_allocator = vek_getDefaultAllocator();
        m_pushLimit = 0;
    }

    // Copies between disjoint ranges.
    static void copyValues(T* p_destination, const T* p_source, size_t p_count)
    {
        if constexpr (requires { vek_copyValues(p_destination, p_source, p_count); }) {
            vek_copyValues(p_destination, p_source, p_count);
        } else if constexpr (kBytewise) {
            if (p_count != 0) {
                std::memcpy(static_cast<void*>(p_destination), static_cast<const void*>(p_source), p_count * sizeof(T));
            }
        } else {
            for (size_t i = 0; i < p_count; ++i) {
                p_destination[i] = p_source[i];
            }
        }
    }

    // Moves within the buffer; the ranges may overlap.
    static void moveValues(T* p_destination, const T* p_source, size_t p_count)
    {
        if constexpr (requires { vek_moveValues(p_destination, p_source, p_count); }) {
            vek_moveValues(p_destination, p_source, p_count);
        } else if constexpr (kBytewise) {
            if (p_count != 0) {
                std::memmove(static_cast<void*>(p_destination), static_cast<const void*>(p_source), p_count * sizeof(T));
            }
        } else if (p_destination < p_source) {
            for (size_t i = 0; i < p_count; ++i) {
                p_destination[i] = p_source[i];
            }
        } else {
            for (size_t i = p_count; i > 0; --i) {
                p_destination[i - 1] = p_source[i - 1];
            }
        }
    }

    // Carries values into a new buffer from one about to be released.
    static void transferValues(T* p_destination, T* p_source, size_t p_count)
    {
        if constexpr (kBytewise) {
            copyValues(p_destination, p_source, p_count);
        } else {
            for (size_t i = 0; i < p_count; ++i) {
                p_destination[i] = std::move(p_source[i]);
            }
        }
    }
};

// Instances used by several translation units are compiled once, in the
// library (vek_container_instances.cpp and, for String, vek_string.h and
// vek_string_instances.cpp); the others use them instead of compiling their
// own. An instance that comes into wide use joins these lists.
#define VEK_ARRAY_INSTANCES(X) \
    X(uint8_t) X(int16_t) X(uint16_t) X(int32_t) X(int64_t) X(uint64_t) X(float) X(double) X(IObject*)
#define VEK_DECLARE_ARRAY_INSTANCE(T) extern template class Array<T>;
VEK_ARRAY_INSTANCES(VEK_DECLARE_ARRAY_INSTANCE)

}  // namespace vek

#endif
