// The forwarding check of a core wrapper class: the wrapper attached to a
// recording double put into its factory slot.
#ifndef VEK_TEST_WRAPPER_FAMILIES_H
#define VEK_TEST_WRAPPER_FAMILIES_H

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "vek_common/app/vek_application_data.h"
#include "vek_core/object/vek_test_forwarding.h"
#include "vek_core/object/vek_test_wrapper_checks.h"
#include "vek_core/vek_test_core_setup.h"

namespace vek_test {

// A factory slot's creator: it returns the slot's interface.
template <class D, class I>
I* createDouble()
{
    return new D();
}

// One wrapper class over a recording double put into its factory slot.
struct WrapperFamily {
    const char* m_name;
    uint32_t m_slot;
    std::function<void(CoreSetup&, const WrapperFamily&)> m_check;
};

// checkAttachedWrapper with the double D in W's factory slot.
template <class W, class I, class D>
void checkWrapper(CoreSetup& p_setup, const WrapperFamily& p_family, const std::string& p_accessor)
{
    typedef I* (*Create)();
    Create saved = p_setup->m_core->getEntry<Create>(p_family.m_slot);
    p_setup->m_core->setEntry(p_family.m_slot, &createDouble<D, I>);

    checkAttachedWrapper<W, D>(std::string(p_family.m_name) + "::", p_accessor);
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
