// A call through a public wrapper against the same call on the
// implementation's interface: a getter, a 16-byte read from a memory stream
// (rewound when it reaches the end, once in 4096 reads), and a hash-map find.
// The wrapper's cost is one more indirect call.
#include "vek_common/collections/vek_w_hash_map_of_objects.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/io/vek_w_input_stream_memory.h"
#include "vek_common/storage/vek_w_data_format_info.h"
#include "vek_common/text/vek_string.h"

#include <benchmark/benchmark.h>

#include "vek_bench_core_setup.h"

#include <cstdio>

namespace {

using namespace vek;

// The wrapper itself, or the implementation it holds, as the interface.
template <class I, class W>
I* target(W* p_wrapper, bool p_wrapped)
{
    return p_wrapped ? static_cast<I*>(p_wrapper) : dynamic_cast<I*>(p_wrapper->m_interfaceObject);
}

void getter(benchmark::State& p_state, bool p_wrapped)
{
    vek_bench::setUpCore();
    WDataFormatInfo* wrapper = new WDataFormatInfo();
    wrapper->initObjectInterface();
    wrapper->setFormatName(String("png"));
    IDataFormatInfo* info = target<IDataFormatInfo>(wrapper, p_wrapped);
    for (auto _ : p_state) {
        benchmark::DoNotOptimize(&info->getFormatName());
    }
    wrapper->release();
}

void memoryRead(benchmark::State& p_state, bool p_wrapped)
{
    vek_bench::setUpCore();
    Array<unsigned char>* bytes = new Array<unsigned char>();
    for (int i = 0; i < 65536; ++i) {
        bytes->pushBack(static_cast<unsigned char>(i));
    }
    WInputStreamMemory* wrapper = new WInputStreamMemory();
    wrapper->initObjectInterface();
    wrapper->open(bytes);
    IInputStreamMemory* stream = target<IInputStreamMemory>(wrapper, p_wrapped);
    unsigned char buffer[16];
    for (auto _ : p_state) {
        if (stream->read(buffer, sizeof buffer) != sizeof buffer) {
            stream->seek(0, 0);
        }
        benchmark::ClobberMemory();
    }
    wrapper->release();
    bytes->release();
}

void hashMapFind(benchmark::State& p_state, bool p_wrapped)
{
    vek_bench::setUpCore();
    WHashMapOfObjects<String>* wrapper = new WHashMapOfObjects<String>();
    wrapper->initObjectInterface();
    char name[32];
    for (int i = 0; i < 1000; ++i) {
        std::snprintf(name, sizeof name, "materials/m%04d", i);
        wrapper->pushBack(String(name), nullptr, nullptr);
    }
    IHashMapOfObjects<String>* map = target<IHashMapOfObjects<String>>(wrapper, p_wrapped);
    const String key("materials/m0421");
    for (auto _ : p_state) {
        benchmark::DoNotOptimize(map->find(key));
    }
    wrapper->release();
}

BENCHMARK_CAPTURE(getter, direct, false);
BENCHMARK_CAPTURE(getter, wrapped, true);
BENCHMARK_CAPTURE(memoryRead, direct, false);
BENCHMARK_CAPTURE(memoryRead, wrapped, true);
BENCHMARK_CAPTURE(hashMapFind, direct, false);
BENCHMARK_CAPTURE(hashMapFind, wrapped, true);

}  // namespace
