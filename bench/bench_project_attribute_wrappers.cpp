// A graphics attribute wrapper's forwarded call against the same call on the
// implementation's interface: WGraphicsAttribute::getMaterialUniform, which
// the graphics engines call for every material uniform every frame. The
// implementation is a minimal attribute put into the factory entry; the
// wrapper's cost is one more indirect call, with no allocation.
#include "bench_project_wrapper_support.h"
#include "vek_common/elements/vek_w_attributes.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vek;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

// An attribute that answers every operation with a default; only its count
// is real, so that the wrapper's release destroys it.
class MinimalGraphicsAttribute : public virtual IGraphicsAttribute {
public:
    VEK_BENCH_MINIMAL_OBJECT
    VEK_I_GRAPHICS_ATTRIBUTE_OPERATIONS(VEK_BENCH_MINIMAL_OPERATION)
};
#pragma GCC diagnostic pop

IGraphicsAttribute* createMinimalGraphicsAttribute()
{
    return new MinimalGraphicsAttribute();
}

VEK_BENCH_INDIRECT_CALLS void getMaterialUniform(benchmark::State& p_state, bool p_wrapped)
{
    bench_project::setUpEntry(VEK_PROJECT_SLOT_GRAPHICS_ATTRIBUTE,
                              reinterpret_cast<FactoryFunction>(&createMinimalGraphicsAttribute));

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
