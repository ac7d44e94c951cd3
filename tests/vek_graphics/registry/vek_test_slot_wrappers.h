// The wrapper checks of the graphics wrappers, whose implementations come
// from the graphics function table: forwarding to recording doubles, and the
// assertion lines that end the process on misuse.
#ifndef VEK_TEST_SLOT_WRAPPERS_H
#define VEK_TEST_SLOT_WRAPPERS_H

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "vek_common/app/vek_application_data.h"
#include "vek_core/object/vek_test_forwarding.h"
#include "vek_core/object/vek_test_wrapper_checks.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_graphics/registry/vek_graphics_function_table.h"
#include "vek_graphics/vek_graphics_initialize.h"

namespace vek_test {

// Slot p_slot of the graphics function table makes its objects with p_create.
template <typename F>
void setGraphicsSlot(uint32_t p_slot, F p_create)
{
    vek::GraphicsFactoryTable* table = vek_getApplicationData()->m_graphics;
    table->m_lock.writeLock();
    table->setEntry(p_slot, p_create);
    table->m_lock.unlock();
}

// checkAttachedWrapper for a wrapper whose implementation comes from slot
// p_slot of the graphics function table: the slot makes the double D for
// the check, then the table is filled again.
template <class W, class I, class D>
void checkSlotWrapper(uint32_t p_slot, const char* p_name, const std::string& p_accessor)
{
    SCOPED_TRACE(p_name);
    setGraphicsSlot(p_slot, &vek::createGraphicsObject<D, I>);
    checkAttachedWrapper<W, D>("", p_accessor);
    vek::fillGraphicsFunctionTable(*vek_getApplicationData()->m_graphics);
}

// checkSlotWrapper for vek::W<p_name> over vek::I<p_name> with the double
// Recording<p_name> of the calling file, step member get<p_name>Reserved.
#define VEK_TEST_CHECK_SLOT_WRAPPER(p_slot, p_name)                                                      \
    vek_test::checkSlotWrapper<vek::W##p_name, vek::I##p_name, Recording##p_name>(p_slot, "W" #p_name, \
                                                                                  "get" #p_name "Reserved")

// The graphics module started, with no log file: assertion lines reach the
// console only.
class ConsoleGraphicsSetup {
public:
    ConsoleGraphicsSetup() : m_core(false, false)
    {
        m_core->m_graphicsInitialize = &vek::graphicsInitialize;
        EXPECT_EQ(m_core->graphicsInitialize(), 1);
    }

private:
    CoreSetup m_core;
};

// The two misuses of a wrapper class W: binding without application data,
// and (serializable kind) a copy from no source.
struct WrapperMisuses {
    std::string m_class;
    void (*m_bindWithoutData)();
    void (*m_copyFromNothing)();
};

template <class W>
WrapperMisuses wrapperMisuses(const char* p_class)
{
    WrapperMisuses misuses{p_class, [] { W().initObjectInterface(); }, nullptr};
    if constexpr (requires(W& p_wrapper) { p_wrapper.copy_Backwards(static_cast<const W*>(nullptr)); }) {
        misuses.m_copyFromNothing = [] {
            ConsoleGraphicsSetup setup;
            W wrapper;
            wrapper.initObjectInterface();
            wrapper.copy_Backwards(static_cast<const W*>(nullptr));
        };
    }
    return misuses;
}

// wrapperMisuses of vek::p_wrapper, named as written.
#define VEK_TEST_WRAPPER_MISUSES(p_wrapper) vek_test::wrapperMisuses<vek::p_wrapper>(#p_wrapper)

// Each misuse ends its own process with status 1 and its assertion line:
// after the factory's warning, "interface" and the interface name without
// its "I" for the binding (the console line of a process without
// application data names no function); "p_src" under the wrapper's own
// copy_Backwards for the copy.
inline void expectWrapperMisusesEndTheProcess(const std::vector<WrapperMisuses>& p_wrappers)
{
    ForkedDeathTests forked;
    for (const WrapperMisuses& wrapper : p_wrappers) {
        SCOPED_TRACE(wrapper.m_class);
        const std::string name = wrapper.m_class.substr(1);
        EXPECT_EXIT(
            {
                dup2(2, 1);
                wrapper.m_bindWithoutData();
            },
            testing::ExitedWithCode(1),
            "Application data is NULL, cannot create object from name " + name +
                "\\. Return NULL(.|\n)*assert\\(interface" + name + " != NULL\\)");
        if (wrapper.m_copyFromNothing != nullptr) {
            EXPECT_EXIT(
                {
                    dup2(2, 1);
                    wrapper.m_copyFromNothing();
                },
                testing::ExitedWithCode(1),
                "void vek::" + wrapper.m_class + "::copy_Backwards\\(const vek::" + wrapper.m_class +
                    " ?\\*\\).*assert\\(p_src != NULL\\)");
        }
    }
}

}  // namespace vek_test

#endif
