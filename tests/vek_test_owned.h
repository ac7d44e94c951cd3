// Releases a counted object at the end of a scope.
#ifndef VEK_TEST_OWNED_H
#define VEK_TEST_OWNED_H

namespace vek_test {

template <typename T>
struct Owned {
    explicit Owned(T* p_object = nullptr) : m_object(p_object) {}
    ~Owned() { reset(nullptr); }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
    // Releases the held object and holds the new one.
    void reset(T* p_object)
    {
        if (m_object != nullptr) {
            m_object->release();
        }
        m_object = p_object;
    }
    T* operator->() const { return m_object; }
    T* get() const { return m_object; }
    T* m_object;
};

}  // namespace vek_test

#endif
