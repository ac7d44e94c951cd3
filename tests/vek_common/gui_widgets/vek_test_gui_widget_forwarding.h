// The forwarding check of one GUI wrapper class over its recording
// implementation, and the table rows of the wrappers of one instance type:
// every operation (added, redeclared and inherited) reaches the
// implementation's operation of the same name with the caller's arguments
// and hands its result back unchanged, the one-byte arguments as 1, 0 and
// 255, zero results as they came; the step members reach the part; the
// wrapper counts its references apart from the implementation.
#ifndef VEK_TEST_GUI_WIDGET_FORWARDING_H
#define VEK_TEST_GUI_WIDGET_FORWARDING_H

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "vek_common/gui_widgets/vek_test_gui_widget_doubles.h"
#include "vek_core/object/vek_test_forwarding.h"
#include "vek_core/object/vek_test_wrapper_checks.h"

#include "vek_common/object/vek_registries.h"

namespace vek_test_gui_widgets {

// The landed check of every operation and step member, then the byte and
// zero cases of the GUI levels and the wrapper's own count, with D
// registered under I's class GUID and p_typeName.
template <class W, class I, class D>
void checkGuiWrapper(const std::string& p_name, const char* p_typeName, const std::string& p_accessor)
{
    SCOPED_TRACE(p_name);
    const ObjectAllocatorFunction saved =
        swapAllocator(I::getClassGUIDStatic(), &vek_allocateObject<D>, p_typeName);
    checkAttachedWrapper<W, D>("", p_accessor);

    W* wrapper = new W();
    wrapper->initObjectInterface();
    std::vector<GuiCase> cases;
    collectGuiCases<D>(cases);
    EXPECT_FALSE(cases.empty());
    for (const GuiCase& guiCase : cases) {
        guiCase.m_call(wrapper);
    }
    // Raising the wrapper's count leaves the implementation's as it was.
    IObject* implementation = wrapper->m_interfaceObject;
    const uint32_t implementationCount = implementation->getReferenceCount();
    wrapper->addRef();
    EXPECT_EQ(1u, wrapper->getReferenceCount());
    EXPECT_EQ(implementationCount, implementation->getReferenceCount());
    wrapper->release();
    const int destroyed = RecordingObject::destroyedDoubles();
    wrapper->release();
    EXPECT_EQ(destroyed + 1, RecordingObject::destroyedDoubles());
    swapAllocator(I::getClassGUIDStatic(), saved, p_typeName);
}

struct WrapperRow {
    const char* m_name;
    void (*m_check)();
};

}  // namespace vek_test_gui_widgets

// A table row of the p_type instance of a template of the interface table.
#define VEK_TEST_GUI_TEMPLATE_ROW(p_type, p_stem)                                                                 \
    {"W" #p_stem "<" #p_type ">", [] {                                                                           \
         ::vek_test_gui_widgets::checkGuiWrapper<::vek::W##p_stem<p_type>, ::vek::I##p_stem<p_type>,             \
                                                 ::vek_test_gui_widgets::Recording##p_stem<p_type>>(             \
             "W" #p_stem "<" #p_type ">", #p_type, "get" #p_stem "Reserved");                                    \
     }},

#endif
