// A graphics attribute wrapper's forwarded call against the same call on the
// implementation's interface: WGraphicsAttribute::getMaterialUniform, which
// the graphics engines call for every material uniform every frame. The
// implementation is a minimal attribute put into the factory entry; the
// wrapper's cost is one more indirect call, with no allocation.
#include "vek_common/app/vek_application_data.h"
#include "vek_common/app/vek_project_factory_slots.h"
#include "vek_common/elements/vek_w_attributes.h"

#include <benchmark/benchmark.h>

#include <type_traits>

namespace {

using namespace vek;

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

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define VEK_BENCH_MINIMAL_OPERATION(p_ret, p_name, p_params, p_args, p_qual) \
    auto p_name p_params p_qual->p_ret override                              \
    {                                                                        \
        return defaultResult<p_ret>();                                       \
    }

// An attribute that answers every operation with a default; only its count
// is real, so that the wrapper's release destroys it.
class MinimalGraphicsAttribute : public virtual IGraphicsAttribute {
public:
    MinimalGraphicsAttribute() : m_count(0) {}

    VEK_I_OBJECT_OPERATIONS_BEFORE_COUNTING(VEK_BENCH_MINIMAL_OPERATION)
    VEK_I_OBJECT_OPERATIONS_AFTER_COUNTING(VEK_BENCH_MINIMAL_OPERATION)
    VEK_I_GRAPHICS_ATTRIBUTE_OPERATIONS(VEK_BENCH_MINIMAL_OPERATION)

    uint32_t getReferenceCount() const override { return static_cast<uint32_t>(m_count); }
    IObject* addRef() override
    {
        ++m_count;
        return this;
    }
    void release() override
    {
        if (--m_count < 0) {
            delete this;
        }
    }

private:
    int m_count;
};
#undef VEK_BENCH_MINIMAL_OPERATION
#pragma GCC diagnostic pop

IGraphicsAttribute* createMinimalGraphicsAttribute()
{
    return new MinimalGraphicsAttribute();
}

// One application data for the program, its graphics attribute entry making
// the minimal attribute.
void setUpEntry()
{
    if (vek_getApplicationData() == nullptr) {
        vek_setApplicationData(new ApplicationData(1, 0));
    }
    ProjectFactoryTable* table = vek_getApplicationData()->m_project;
    table->m_lock.writeLock();
    table->setEntry(VEK_PROJECT_SLOT_GRAPHICS_ATTRIBUTE, &createMinimalGraphicsAttribute);
    table->m_lock.unlock();
}

void getMaterialUniform(benchmark::State& p_state, bool p_wrapped)
{
    setUpEntry();

    WGraphicsAttribute* wrapper = new WGraphicsAttribute();
    wrapper->initObjectInterface();
    IGraphicsAttribute* attribute =
        p_wrapped ? static_cast<IGraphicsAttribute*>(wrapper) : wrapper->m_interfaceGraphicsAttribute;
    uint32_t index = 0;
    for (auto _ : p_state) {
        benchmark::DoNotOptimize(attribute->getMaterialUniform(index));
        ++index;
    }
    wrapper->release();
}

BENCHMARK_CAPTURE(getMaterialUniform, direct, false);
BENCHMARK_CAPTURE(getMaterialUniform, wrapped, true);

}  // namespace
