// A mesh slice wrapper's forwarded call against the same call on the
// implementation's interface: WMeshSlice3D<float>::getNormals, which the 3D
// graphics engine calls on every slice it uploads. The implementation is a
// minimal slice put into the factory entry; the wrapper's cost is one more
// indirect call, with no allocation.
#include "vek_common/app/vek_application_data.h"
#include "vek_common/app/vek_project_factory_slots.h"
#include "vek_common/shapes/vek_w_mesh_slice_3d.h"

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

// A slice that answers every operation with a default; only its count is
// real, so that the wrapper's release destroys it.
class MinimalMeshSlice3D : public virtual IMeshSlice3D<float> {
public:
    // The number type the operation lists name.
    typedef float T;

    MinimalMeshSlice3D() : m_count(0) {}

    VEK_I_OBJECT_OPERATIONS_BEFORE_COUNTING(VEK_BENCH_MINIMAL_OPERATION)
    VEK_I_OBJECT_OPERATIONS_AFTER_COUNTING(VEK_BENCH_MINIMAL_OPERATION)
    VEK_I_MESH_SLICE_3D_OPERATIONS(VEK_BENCH_MINIMAL_OPERATION)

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

IMeshSlice3D<float>* createMinimalMeshSlice3D()
{
    return new MinimalMeshSlice3D();
}

// One application data for the program, its float slice entry making the
// minimal slice.
void setUpEntry()
{
    if (vek_getApplicationData() == nullptr) {
        vek_setApplicationData(new ApplicationData(1, 0));
    }
    ProjectFactoryTable* table = vek_getApplicationData()->m_project;
    table->m_lock.writeLock();
    table->setEntry(VEK_PROJECT_SLOT_MESH_SLICE_3D_FLOAT, &createMinimalMeshSlice3D);
    table->m_lock.unlock();
}

// The engines call a slice of another module: the direct call must stay an
// indirect call, not be devirtualized against the one slice class seen here.
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("no-devirtualize-speculatively")))
#endif
void getNormals(benchmark::State& p_state, bool p_wrapped)
{
    setUpEntry();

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
