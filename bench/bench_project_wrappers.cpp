// A project wrapper's forwarded call against the same call on the
// implementation's interface: WElement3D<float>::getTransform, which the
// engines call on every element every frame. The implementation is a
// minimal element put into the factory entry; the wrapper's cost is one more
// indirect call, with no allocation.
#include "vek_common/app/vek_application_data.h"
#include "vek_common/app/vek_project_factory_slots.h"
#include "vek_common/elements/vek_w_element_3d.h"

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

// An element that answers every operation with a default; only its count is
// real, so that the wrapper's release destroys it.
class MinimalElement3D : public virtual IElement3D<float> {
public:
    // The number type the operation lists name.
    typedef float T;

    MinimalElement3D() : m_count(0) {}

    VEK_I_OBJECT_OPERATIONS_BEFORE_COUNTING(VEK_BENCH_MINIMAL_OPERATION)
    VEK_I_OBJECT_OPERATIONS_AFTER_COUNTING(VEK_BENCH_MINIMAL_OPERATION)
    VEK_I_TREE_NODE_LIST_OF_OBJECTS_OPERATIONS(VEK_BENCH_MINIMAL_OPERATION)
    VEK_I_ELEMENT_OPERATIONS(VEK_BENCH_MINIMAL_OPERATION)
    VEK_I_ELEMENT_3D_OPERATIONS(VEK_BENCH_MINIMAL_OPERATION)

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

IElement3D<float>* createMinimalElement3D()
{
    return new MinimalElement3D();
}

// One application data for the program, its 3D element entry making the
// minimal element.
void setUpEntry()
{
    if (vek_getApplicationData() == nullptr) {
        vek_setApplicationData(new ApplicationData(1, 0));
    }
    ProjectFactoryTable* table = vek_getApplicationData()->m_project;
    table->m_lock.writeLock();
    table->setEntry(VEK_PROJECT_SLOT_ELEMENT_3D_FLOAT, &createMinimalElement3D);
    table->m_lock.unlock();
}

void getTransform(benchmark::State& p_state, bool p_wrapped)
{
    setUpEntry();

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
