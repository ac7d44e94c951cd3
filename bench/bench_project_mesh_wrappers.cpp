// A mesh slice wrapper's forwarded call against the same call on the
// implementation's interface: WMeshSlice3D<float>::getNormals, which the 3D
// graphics engine calls on every slice it uploads. The implementation is a
// minimal slice put into the factory entry; the wrapper's cost is one more
// indirect call, with no allocation.
#include "bench_project_wrapper_support.h"
#include "vek_common/shapes/vek_w_mesh_slice_3d.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vek;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

// A slice that answers every operation with a default; only its count is
// real, so that the wrapper's release destroys it.
class MinimalMeshSlice3D : public virtual IMeshSlice3D<float> {
public:
    // The number type the operation lists name.
    typedef float T;

    VEK_BENCH_MINIMAL_OBJECT
    VEK_I_MESH_SLICE_3D_OPERATIONS(VEK_BENCH_MINIMAL_OPERATION)
};
#pragma GCC diagnostic pop

IMeshSlice3D<float>* createMinimalMeshSlice3D()
{
    return new MinimalMeshSlice3D();
}

VEK_BENCH_INDIRECT_CALLS void getNormals(benchmark::State& p_state, bool p_wrapped)
{
    bench_project::setUpEntry(VEK_PROJECT_SLOT_MESH_SLICE_3D_FLOAT,
                              reinterpret_cast<FactoryFunction>(&createMinimalMeshSlice3D));

    WMeshSlice3D<float>* wrapper = new WMeshSlice3D<float>();
    wrapper->initObjectInterface();
    IMeshSlice3D<float>* slice =
        p_wrapped ? static_cast<IMeshSlice3D<float>*>(wrapper) : wrapper->m_interfaceMeshSlice3D;
    for (auto _ : p_state) {
        benchmark::DoNotOptimize(slice->getNormals());
    }
    wrapper->release();
}

BENCHMARK_CAPTURE(getNormals, direct, false);
BENCHMARK_CAPTURE(getNormals, wrapped, true);

}  // namespace
