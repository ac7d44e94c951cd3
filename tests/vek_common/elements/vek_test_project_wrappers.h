// Helpers of the project wrapper tests: recording doubles put into project
// factory entries, wrappers linked to them, an application data whose log
// reaches the console for death tests.
#ifndef VEK_TEST_PROJECT_WRAPPERS_H
#define VEK_TEST_PROJECT_WRAPPERS_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_core/object/vek_test_forwarding.h"
#include "vek_core/object/vek_test_wrapper_checks.h"

#include "vek_common/app/vek_application_data.h"
#include "vek_common/app/vek_project_factory_slots.h"

namespace vek_test {

template <class D, class I>
I* createDouble()
{
    return new D();
}

inline void putInProjectTable(uint32_t p_slot, vek::FactoryFunction p_create)
{
    vek::ProjectFactoryTable* table = vek_getApplicationData()->m_project;
    table->m_lock.writeLock();
    table->setEntry(p_slot, p_create);
    table->m_lock.unlock();
}

// checkAttachedWrapper with the double D in W's entry.
template <class W, class I, class D>
void checkWrapper(const char* p_name, uint32_t p_slot, const std::string& p_accessor)
{
    SCOPED_TRACE(p_name);
    putInProjectTable(p_slot, reinterpret_cast<vek::FactoryFunction>(&createDouble<D, I>));
    checkAttachedWrapper<W, D>("", p_accessor);
    putInProjectTable(p_slot, nullptr);
}

// A W linked to a double D in its entry, released at the end.
template <class W, class I, class D>
struct LinkedWrapper {
    explicit LinkedWrapper(uint32_t p_slot)
    {
        putInProjectTable(p_slot, reinterpret_cast<vek::FactoryFunction>(&createDouble<D, I>));
        m_wrapper = new W();
        m_wrapper->initObjectInterface();
    }
    ~LinkedWrapper() { m_wrapper->release(); }
    LinkedWrapper(const LinkedWrapper&) = delete;
    LinkedWrapper& operator=(const LinkedWrapper&) = delete;

    W* m_wrapper;
};

// One factory under test: the double put into its entry, the factory, and
// whether an object is that double.
struct FactoryEntryCase {
    std::string m_name;
    uint32_t m_slot;
    vek::FactoryFunction m_create;
    vek::IObject* (*m_factory)();
    bool (*m_isEntryDouble)(vek::IObject*);
};

#define VEK_TEST_FACTORY_ENTRY(p_interface, p_double, p_slot)                                                   \
    vek_test::FactoryEntryCase{#p_interface, p_slot,                                                             \
                               reinterpret_cast<vek::FactoryFunction>(&vek_test::createDouble<p_double, p_interface>), \
                               []() -> vek::IObject* { return vek_createObject<p_interface>(); },               \
                               [](vek::IObject* p_object) { return dynamic_cast<p_double*>(p_object) != nullptr; }}

// With every double in its entry, each factory calls its own entry: two
// calls give two distinct doubles of that entry, each of count 0 and
// released on its own.
inline void checkFactoriesGiveDistinctObjects(const std::vector<FactoryEntryCase>& p_entries)
{
    for (const FactoryEntryCase& entry : p_entries) {
        putInProjectTable(entry.m_slot, entry.m_create);
    }
    for (const FactoryEntryCase& entry : p_entries) {
        SCOPED_TRACE(entry.m_name);
        vek::IObject* first = entry.m_factory();
        vek::IObject* second = entry.m_factory();
        ASSERT_NE(nullptr, first);
        ASSERT_NE(nullptr, second);
        EXPECT_NE(first, second);
        EXPECT_TRUE(entry.m_isEntryDouble(first));
        EXPECT_EQ(0u, first->getReferenceCount());
        EXPECT_EQ(0u, second->getReferenceCount());
        const int destroyed = RecordingObject::destroyedDoubles();
        first->release();
        EXPECT_EQ(destroyed + 1, RecordingObject::destroyedDoubles());
        EXPECT_EQ(0u, second->getReferenceCount());
        second->release();
    }
}

// The signature of a wrapper member in an assertion line, as a pattern:
// p_type is the instance's element type, empty for a plain wrapper.
inline std::string wrapperMemberPattern(const std::string& p_stem, const std::string& p_type,
                                        const std::string& p_member, [[maybe_unused]] const std::string& p_parameters)
{
#if defined(__clang__)
    const std::string instance = p_type.empty() ? "" : "<.*>";
    return "void vek::W" + p_stem + instance + "::" + p_member + "\\(.*\\).*";
#else
    const std::string instance = p_type.empty() ? "" : "<T>";
    std::string text = "void vek::W" + p_stem + instance + "::" + p_member + "\\(" + p_parameters + "\\)";
    if (!p_type.empty()) {
        text += " \\[with T = " + p_type + "\\]";
    }
    return text;
#endif
}

// The line of an initObjectInterface without an implementation.
inline std::string attachFailurePattern(const std::string& p_stem, const std::string& p_type)
{
    return "ERROR common " + wrapperMemberPattern(p_stem, p_type, "initObjectInterface", "") +
           " - assert\\(interface" + p_stem + " != NULL\\)";
}

// The line of a copy_Backwards from a null source.
inline std::string copyFailurePattern(const std::string& p_stem, const std::string& p_type)
{
    const std::string source = "const vek::W" + p_stem + (p_type.empty() ? "" : "<T>") + "\\*";
    return "ERROR common " + wrapperMemberPattern(p_stem, p_type, "copy_Backwards", source) +
           " - assert\\(p_src != NULL\\)";
}

}  // namespace vek_test

// The typed aspect setters log their argument type, so that a setter
// forwarded to another overload shows.
#define VEK_TEST_RECORDING_OPERATION_ASPECT_SETTER(p_type, p_suffix)                                      \
    bool_t setAspectVariableValue(const String& p_name, p_type p_value) override                          \
    {                                                                                                     \
        return ::vek_test::OperationShape<bool_t(const String&, p_type)>::record(                         \
            "setAspectVariableValue " #p_type, std::forward_as_tuple(p_name, p_value));                   \
    }
#define VEK_TEST_CALLING_OPERATION_ASPECT_SETTER(p_type, p_suffix)                                        \
    p_cases.push_back({"setAspectVariableValue " #p_type, [](::vek::IObject* p_target) {                  \
                           ::vek_test::OperationShape<bool_t(const String&, p_type)>::call(              \
                               dynamic_cast<Interface*>(p_target),                                        \
                               static_cast<bool_t (Interface::*)(const String&, p_type)>(                 \
                                   &Interface::setAspectVariableValue),                                   \
                               "setAspectVariableValue " #p_type);                                        \
                       }});

#endif
