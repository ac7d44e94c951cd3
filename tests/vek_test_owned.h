// Releases a counted object at the end of a scope, or a held one now.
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

// Releases p_object when set and forgets it.
template <typename T>
void releaseHeld(T*& p_object)
{
    if (p_object != nullptr) {
        p_object->release();
        p_object = nullptr;
    }
}

}  // namespace vek_test

#endif
