// The forwarding check of a wrapper class: the wrapper attached to a
// recording double put into its factory slot, every operation of the double's
// lists called through the wrapper, and every step member run.
#ifndef VEK_TEST_WRAPPER_FAMILIES_H
#define VEK_TEST_WRAPPER_FAMILIES_H

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "vek_common/app/vek_application_data.h"
#include "vek_core/object/vek_test_forwarding.h"
#include "vek_core/vek_test_core_setup.h"

namespace vek_test {

// A factory slot's creator: it returns the slot's interface.
template <class D, class I>
I* createDouble()
{
    return new D();
}

// The log lines of a step member that reaches its part through p_accessor.
inline std::vector<std::string> stepCalls(const std::string& p_accessor, const std::string& p_step)
{
    return {p_accessor + " ()", "part." + p_step};
}

// The key and node types of an insertion step member (the tree-node sorted
// maps' insert_Backwards).
template <typename M>
struct InsertStep;
template <class W, typename K, class N>
struct InsertStep<bool_t (W::*)(const K&, N*)> {
    typedef K Key;
    typedef N Node;
};

// Runs every step member W has and checks that each asks the implementation
// for the part through p_accessor and runs the matching step with its
// arguments unchanged: the source's implementation, not the source wrapper.
template <class W>
void checkSteps(W* p_wrapper, W* p_source, const std::string& p_accessor)
{
    if constexpr (requires { p_wrapper->init_Backwards(); }) {
        forwardedCalls().clear();
        p_wrapper->init_Backwards();
        EXPECT_EQ(forwardedCalls(), stepCalls(p_accessor, "init_This"));
        forwardedCalls().clear();
        p_wrapper->release_Backwards();
        EXPECT_EQ(forwardedCalls(), stepCalls(p_accessor, "release_This"));
    }
    if constexpr (requires(const IObject* p_implementation) { p_wrapper->copy_Backwards(p_implementation); }) {
        // The reading and writing wrappers are handed the source implementation.
        forwardedCalls().clear();
        p_wrapper->copy_Backwards(static_cast<const IObject*>(p_source->m_interfaceObject));
        EXPECT_EQ(forwardedCalls(),
                  stepCalls(p_accessor, "copy_This(" + addressText(p_source->m_interfaceObject) + ")"));
    } else if constexpr (requires { p_wrapper->copy_Backwards(p_source); }) {
        forwardedCalls().clear();
        p_wrapper->copy_Backwards(p_source);
        EXPECT_EQ(forwardedCalls(),
                  stepCalls(p_accessor, "copy_This(" + addressText(p_source->m_interfaceObject) + ")"));
    }
    if constexpr (requires { p_wrapper->copy_Backwards(p_source, bool_t(2)); }) {
        forwardedCalls().clear();
        p_wrapper->copy_Backwards(p_source, 2);
        EXPECT_EQ(forwardedCalls(),
                  stepCalls(p_accessor, "copy_This(" + addressText(p_source->m_interfaceObject) + ",2)"));
    }
    if constexpr (requires { p_wrapper->readSerialized_Backwards(nullptr); }) {
        IDeserializer* deserializer = cannedValue<IDeserializer*>(1);
        forwardedCalls().clear();
        EXPECT_EQ(p_wrapper->readSerialized_Backwards(deserializer), 2);
        EXPECT_EQ(forwardedCalls(), stepCalls(p_accessor, "readSerialized_This(" + addressText(deserializer) + ")"));
    }
    if constexpr (requires(bool_t& p_flag) { p_wrapper->writeSerialized_Backwards(nullptr, 0, 0, p_flag); }) {
        ISerializer* serializer = cannedValue<ISerializer*>(2);
        bool_t hasObjectMembers = 0;
        forwardedCalls().clear();
        EXPECT_EQ(p_wrapper->writeSerialized_Backwards(serializer, 2, 0xFF, hasObjectMembers), 3);
        EXPECT_EQ(forwardedCalls(),
                  stepCalls(p_accessor, "writeSerialized_This(" + addressText(serializer) + ",2,255," +
                                            addressText(&hasObjectMembers) + ")"));
    }
    if constexpr (requires { &W::insert_Backwards; }) {
        typedef typename InsertStep<decltype(&W::insert_Backwards)>::Key K;
        const K key = cannedValue<K>(3);
        typename InsertStep<decltype(&W::insert_Backwards)>::Node* node = p_source;
        forwardedCalls().clear();
        EXPECT_EQ(p_wrapper->insert_Backwards(key, node), 2);
        EXPECT_EQ(forwardedCalls(),
                  stepCalls(p_accessor, "insert(" + addressText(&key) + "," + addressText(node) + ")"));
    }
    if constexpr (requires(bool_t& p_flag) { p_wrapper->writeSerialized_Backwards(nullptr, 0, 0, p_flag, 0); }) {
        ISerializer* serializer = cannedValue<ISerializer*>(2);
        bool_t hasObjectMembers = 0;
        forwardedCalls().clear();
        EXPECT_EQ(p_wrapper->writeSerialized_Backwards(serializer, 2, 0xFF, hasObjectMembers, 2), 3);
        EXPECT_EQ(forwardedCalls(),
                  stepCalls(p_accessor, "writeSerialized_This(" + addressText(serializer) + ",2,255," +
                                            addressText(&hasObjectMembers) + ",2)"));
    }
}

// One wrapper class over a recording double put into its factory slot.
struct WrapperFamily {
    const char* m_name;
    uint32_t m_slot;
    std::function<void(CoreSetup&, const WrapperFamily&)> m_check;
};

// Attaches a W (and a second one as a copy source) to doubles, checks the
// wrapper's bookkeeping, every forwarded operation and the step members.
template <class W, class I, class D>
void checkWrapper(CoreSetup& p_setup, const WrapperFamily& p_family, const std::string& p_accessor)
{
    typedef I* (*Create)();
    Create saved = p_setup->m_core->getEntry<Create>(p_family.m_slot);
    p_setup->m_core->setEntry(p_family.m_slot, &createDouble<D, I>);

    W* wrapper = new W();
    W* source = new W();
    EXPECT_EQ(wrapper->m_interfaceObject, nullptr);
    forwardedCalls().clear();
    wrapper->initObjectInterface();
    source->initObjectInterface();
    IObject* implementation = wrapper->m_interfaceObject;
    ASSERT_NE(implementation, nullptr);
    IObject* wrapperObject = wrapper;
    IObject* sourceObject = source;
    const std::vector<std::string> attached = {
        "setTopLevelInterface (" + hexOfBytes(&wrapperObject, sizeof wrapperObject) + ")",
        "setTopLevelInterface (" + hexOfBytes(&sourceObject, sizeof sourceObject) + ")"};
    EXPECT_EQ(forwardedCalls(), attached);
    forwardedCalls().clear();
    wrapper->initObjectInterface();
    EXPECT_EQ(wrapper->m_interfaceObject, implementation);
    EXPECT_TRUE(forwardedCalls().empty());

    std::vector<ForwardingCase> cases;
    D::collectCases(cases);
    for (const ForwardingCase& forwardingCase : cases) {
        SCOPED_TRACE(std::string(p_family.m_name) + "::" + forwardingCase.m_name);
        forwardingCase.m_call(wrapper);
    }
    checkSteps<W>(wrapper, source, p_accessor);

    // The implementation's count is not the wrapper's.
    implementation->addRef();
    EXPECT_EQ(wrapper->getReferenceCount(), 0u);
    implementation->release();
    // Each wrapper gives up its implementation once: the double goes with it.
    const int destroyed = RecordingObject::destroyedDoubles();
    delete source;
    EXPECT_EQ(RecordingObject::destroyedDoubles(), destroyed + 1);
    wrapper->release();
    EXPECT_EQ(RecordingObject::destroyedDoubles(), destroyed + 2);
    p_setup->m_core->setEntry(p_family.m_slot, saved);
}

// Checks every family of the table.
inline void checkFamilies(const std::vector<WrapperFamily>& p_families)
{
    CoreSetup setup(true);
    for (const WrapperFamily& family : p_families) {
        SCOPED_TRACE(family.m_name);
        family.m_check(setup, family);
    }
}

// W over I in slot p_slot, attached to doubles D; its steps reach the part
// through p_accessor.
template <class W, class I, class D>
WrapperFamily family(const char* p_name, uint32_t p_slot, const char* p_accessor)
{
    return {p_name, p_slot, [p_accessor](CoreSetup& p_setup, const WrapperFamily& p_family) {
                checkWrapper<W, I, D>(p_setup, p_family, p_accessor);
            }};
}

}  // namespace vek_test

#endif
