// Pieces of the project wrapper benchmarks: a minimal implementation that
// answers every operation of its lists with a default (only its count is
// real, so that the wrapper's release destroys it), and the factory entry
// that makes it.
#ifndef BENCH_PROJECT_WRAPPER_SUPPORT_H
#define BENCH_PROJECT_WRAPPER_SUPPORT_H

#include "vek_common/app/vek_application_data.h"
#include "vek_common/app/vek_project_factory_slots.h"
#include "vek_common/object/vek_i_object_operations.h"

#include <cstdint>
#include <type_traits>

namespace bench_project {

// What a minimal operation answers: a static object for a reference, a
// zero value otherwise.
template <typename R>
R defaultResult()
{
    if constexpr (std::is_void_v<R>) {
        return;
    } else if constexpr (std::is_reference_v<R>) {
        static std::remove_cvref_t<R> s_value;
        return s_value;
    } else {
        return R{};
    }
}

// One application data for the program, entry p_slot making the minimal
// implementation.
inline void setUpEntry(uint32_t p_slot, vek::FactoryFunction p_create)
{
    if (vek_getApplicationData() == nullptr) {
        vek_setApplicationData(new vek::ApplicationData(1, 0));
    }
    vek::ProjectFactoryTable* table = vek_getApplicationData()->m_project;
    table->m_lock.writeLock();
    table->setEntry(p_slot, p_create);
    table->m_lock.unlock();
}

}  // namespace bench_project

// The engines call an implementation of another module: a benchmark's direct
// call must stay an indirect call, not be devirtualized against the one
// implementation class its file sees.
#if defined(__GNUC__) && !defined(__clang__)
#define VEK_BENCH_INDIRECT_CALLS __attribute__((optimize("no-devirtualize-speculatively")))
#else
#define VEK_BENCH_INDIRECT_CALLS
#endif

#define VEK_BENCH_MINIMAL_OPERATION(p_ret, p_name, p_params, p_args, p_qual) \
    auto p_name p_params p_qual->p_ret override                              \
    {                                                                        \
        return bench_project::defaultResult<p_ret>();                        \
    }

// The object operations with defaults and the real count, for the class
// body of a minimal implementation (inside "-Wunused-parameter" ignored).
#define VEK_BENCH_MINIMAL_OBJECT                                                     \
    VEK_I_OBJECT_OPERATIONS_BEFORE_COUNTING(VEK_BENCH_MINIMAL_OPERATION)             \
    VEK_I_OBJECT_OPERATIONS_AFTER_COUNTING(VEK_BENCH_MINIMAL_OPERATION)              \
    uint32_t getReferenceCount() const override { return static_cast<uint32_t>(m_count); } \
    vek::IObject* addRef() override                                                  \
    {                                                                                \
        ++m_count;                                                                   \
        return this;                                                                 \
    }                                                                                \
    void release() override                                                          \
    {                                                                                \
        if (--m_count < 0) {                                                         \
            delete this;                                                             \
        }                                                                            \
    }                                                                                \
    int m_count = 0;

#endif
