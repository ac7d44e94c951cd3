// The class name and class GUID that an interface answers statically: each
// name the same String object on every call, each GUID the one of its text.
#ifndef VEK_TEST_INTERFACE_NAMES_H
#define VEK_TEST_INTERFACE_NAMES_H

#include <gtest/gtest.h>

#include <initializer_list>

#include "vek_common/guids/vek_guid.h"
#include "vek_common/text/vek_string.h"

namespace vek_test {

struct InterfaceName {
    const vek::String& (*m_get)();
    const GUID_t& (*m_guid)();
    const char* m_text;
    const char* m_guidText;
};

inline void expectInterfaceNames(std::initializer_list<InterfaceName> p_names)
{
    for (const InterfaceName& name : p_names) {
        EXPECT_STREQ(name.m_text, name.m_get().getData());
        EXPECT_EQ(&name.m_get(), &name.m_get());
        GUID_t expected;
        vek_parseGUID(expected, name.m_guidText);
        EXPECT_TRUE(expected == name.m_guid()) << name.m_text;
    }
}

}  // namespace vek_test

#endif
