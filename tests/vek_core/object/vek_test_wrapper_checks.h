// The forwarding check shared by every wrapper family: a wrapper attached
// to a recording double, every operation of the double's lists called
// through the wrapper, every step member run. Needs only the common module.
#ifndef VEK_TEST_WRAPPER_CHECKS_H
#define VEK_TEST_WRAPPER_CHECKS_H

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "vek_common/app/vek_application_data.h"
#include "vek_common/containers/vek_pair.h"
#include "vek_common/object/vek_registries.h"
#include "vek_core/object/vek_test_forwarding.h"
#include "vek_test_forked_death_tests.h"

namespace vek_test {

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

// Attaches a W (and a second one as a copy source) to the doubles D that
// W's creation now yields, checks the wrapper's bookkeeping, every forwarded
// operation (traced as p_tracePrefix + case) and the step members.
template <class W, class D>
void checkAttachedWrapper(const std::string& p_tracePrefix, const std::string& p_accessor)
{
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
        SCOPED_TRACE(p_tracePrefix + forwardingCase.m_name);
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
}

// Puts p_allocator under (p_guid, p_typeName) and answers the one it
// replaced.
inline vek::ObjectAllocatorFunction swapAllocator(const GUID_t& p_guid, vek::ObjectAllocatorFunction p_allocator,
                                                  const char* p_typeName = "")
{
    vek::ApplicationData* data = vek_getApplicationData();
    vek::Pair<GUID_t, vek::String> key(p_guid, vek::String(p_typeName));
    vek::ObjectAllocatorFunction previous = nullptr;
    auto found = data->m_objectAllocatorsByGUIDAndTypeName.find(key);
    if (found != data->m_objectAllocatorsByGUIDAndTypeName.end()) {
        previous = found->m_second;
        found->m_second = p_allocator;
    } else {
        data->m_objectAllocatorsByGUIDAndTypeName.insert(key, p_allocator);
    }
    return previous;
}

// checkAttachedWrapper for a wrapper that creates its implementation through
// the allocator registry: the double D is registered under I's class GUID
// and p_typeName for the check.
template <class W, class I, class D>
void checkRegisteredWrapper(const char* p_name, const std::string& p_accessor, const char* p_typeName = "")
{
    SCOPED_TRACE(p_name);
    const vek::ObjectAllocatorFunction saved =
        swapAllocator(I::getClassGUIDStatic(), &vek_allocateObject<D>, p_typeName);
    checkAttachedWrapper<W, D>("", p_accessor);
    swapAllocator(I::getClassGUIDStatic(), saved, p_typeName);
}

// An application data whose log goes to the console, for death tests.
inline void useConsoleApplicationData()
{
    vek::ApplicationData* data = new vek::ApplicationData(1, 0);
    data->setLogDirectory(vek::String("/dev/null/"));
    vek_setApplicationData(data);
}

// A misuse of a wrapper and the assertion line (a pattern) it must end the
// process with.
struct Misuse {
    void (*m_run)();
    std::string m_line;
};

// Each misuse, in a process of its own with the log on the console, ends it
// with status 1 and its line.
inline void expectMisusesEndTheProcess(const std::vector<Misuse>& p_misuses)
{
    ForkedDeathTests forked;
    for (const Misuse& misuse : p_misuses) {
        SCOPED_TRACE(misuse.m_line);
        EXPECT_EXIT(
            {
                dup2(2, 1);
                useConsoleApplicationData();
                misuse.m_run();
            },
            testing::ExitedWithCode(1), misuse.m_line);
    }
}

}  // namespace vek_test

#endif
