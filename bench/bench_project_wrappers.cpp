// A project wrapper's forwarded call against the same call on the
// implementation's interface: WElement3D<float>::getTransform, which the
// engines call on every element every frame. The implementation is a
// minimal element put into the factory entry; the wrapper's cost is one more
// indirect call, with no allocation.
#include "bench_project_wrapper_support.h"
#include "vek_common/elements/vek_w_element_3d.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vek;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

// An element that answers every operation with a default; only its count is
// real, so that the wrapper's release destroys it.
class MinimalElement3D : public virtual IElement3D<float> {
public:
    // The number type the operation lists name.
    typedef float T;

    VEK_BENCH_MINIMAL_OBJECT
    VEK_I_TREE_NODE_LIST_OF_OBJECTS_OPERATIONS(VEK_BENCH_MINIMAL_OPERATION)
    VEK_I_ELEMENT_OPERATIONS(VEK_BENCH_MINIMAL_OPERATION)
    VEK_I_ELEMENT_3D_OPERATIONS(VEK_BENCH_MINIMAL_OPERATION)
};
#pragma GCC diagnostic pop

IElement3D<float>* createMinimalElement3D()
{
    return new MinimalElement3D();
}

VEK_BENCH_INDIRECT_CALLS void getTransform(benchmark::State& p_state, bool p_wrapped)
{
    bench_project::setUpEntry(VEK_PROJECT_SLOT_ELEMENT_3D_FLOAT,
                              reinterpret_cast<FactoryFunction>(&createMinimalElement3D));

    WElement3D<float>* wrapper = new WElement3D<float>();
    wrapper->initObjectInterface();
    IElement3D<float>* element = p_wrapped ? static_cast<IElement3D<float>*>(wrapper) : wrapper->m_interfaceElement3D;
    for (auto _ : p_state) {
        benchmark::DoNotOptimize(&element->getTransform());
    }
    wrapper->release();
}

BENCHMARK_CAPTURE(getTransform, direct, false);
BENCHMARK_CAPTURE(getTransform, wrapped, true);

}  // namespace
