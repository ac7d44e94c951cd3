// A wrapper attached to a new implementation from the core factory, for the
// tests that need some wrapper of a container.
#ifndef VEK_TEST_ATTACHED_WRAPPER_H
#define VEK_TEST_ATTACHED_WRAPPER_H

namespace vek_test {

// A new W (count 0, owned by the caller); the core module must be
// initialised.
template <class W>
W* newAttachedWrapper()
{
    W* wrapper = new W();
    wrapper->initObjectInterface();
    return wrapper;
}

}  // namespace vek_test

#endif
