// A frame's worth of 2D draw records appended to a command buffer and
// cleared, against a vector of unique pointers doing the same. The command
// buffer pays one list node per command and a counted release.
#include "vek_common/rendering/vek_device_draw_commands.h"
#include "vek_graphics/buffers/vek_device_command_buffer_2d.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "vek_bench_core_setup.h"

namespace {

using namespace vek;

const int kCommands = 10000;

void commandBuffer(benchmark::State& p_state)
{
    vek_bench::setUpCore();
    DeviceCommandBuffer2D* buffer = new DeviceCommandBuffer2D();
    for (auto _ : p_state) {
        DeviceDraw2DCommandList& commands = buffer->getMutableDrawCommands();
        for (int index = 0; index < kCommands; ++index) {
            commands.pushBack(new DeviceDraw2DCommand());
        }
        buffer->clearDrawCommands();
        benchmark::ClobberMemory();
    }
    buffer->release();
    p_state.SetItemsProcessed(p_state.iterations() * kCommands);
}

struct Record {
    virtual ~Record() = default;
    Matrix3x3<float> m_transform;
    void* m_uniformBuffer = nullptr;
};

void uniquePointers(benchmark::State& p_state)
{
    std::vector<std::unique_ptr<Record>> records;
    for (auto _ : p_state) {
        for (int index = 0; index < kCommands; ++index) {
            records.push_back(std::make_unique<Record>());
        }
        records.clear();
        benchmark::ClobberMemory();
    }
    p_state.SetItemsProcessed(p_state.iterations() * kCommands);
}

}  // namespace

BENCHMARK(commandBuffer)->Name("DeviceCommandBuffer2D/append10000AndClear");
BENCHMARK(uniquePointers)->Name("VectorOfUniquePtr/append10000AndClear");
