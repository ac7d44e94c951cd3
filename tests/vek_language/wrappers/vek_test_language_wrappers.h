// The forwarding check of the language wrappers: each wrapper attached to a
// recording double registered under its interface's class GUID (the
// language wrappers create their implementation through the allocator
// registry, not a factory slot).
#ifndef VEK_TEST_LANGUAGE_WRAPPERS_H
#define VEK_TEST_LANGUAGE_WRAPPERS_H

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "vek_common/app/vek_application_data.h"
#include "vek_common/containers/vek_pair.h"
#include "vek_common/object/vek_registries.h"
#include "vek_core/object/vek_test_forwarding.h"
#include "vek_core/object/vek_test_wrapper_families.h"
#include "vek_language/object/vek_test_language_setup.h"

namespace vek_test {

// Puts p_allocator under (p_guid, "") and answers the one it replaced.
inline vek::ObjectAllocatorFunction swapAllocator(const GUID_t& p_guid, vek::ObjectAllocatorFunction p_allocator)
{
    vek::ApplicationData* data = vek_getApplicationData();
    vek::Pair<GUID_t, vek::String> key(p_guid, vek::String());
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

// As checkWrapper (vek_test_wrapper_families.h), with the double in the
// registry: attaching, every forwarded operation, the steps, the counts.
template <class W, class I, class D>
void checkLanguageWrapper(const char* p_name, const std::string& p_accessor)
{
    SCOPED_TRACE(p_name);
    const vek::ObjectAllocatorFunction saved =
        swapAllocator(I::getClassGUIDStatic(), &vek_allocateObject<D>);

    W* wrapper = new W();
    W* source = new W();
    EXPECT_EQ(wrapper->m_interfaceObject, nullptr);
    forwardedCalls().clear();
    wrapper->initObjectInterface();
    source->initObjectInterface();
    vek::IObject* implementation = wrapper->m_interfaceObject;
    ASSERT_NE(implementation, nullptr);
    vek::IObject* wrapperObject = wrapper;
    vek::IObject* sourceObject = source;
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
        SCOPED_TRACE(forwardingCase.m_name);
        forwardingCase.m_call(wrapper);
    }
    checkSteps<W>(wrapper, source, p_accessor);

    implementation->addRef();
    EXPECT_EQ(wrapper->getReferenceCount(), 0u);
    implementation->release();
    const int destroyed = RecordingObject::destroyedDoubles();
    delete source;
    EXPECT_EQ(RecordingObject::destroyedDoubles(), destroyed + 1);
    wrapper->release();
    EXPECT_EQ(RecordingObject::destroyedDoubles(), destroyed + 2);
    swapAllocator(I::getClassGUIDStatic(), saved);
}

}  // namespace vek_test

#endif
