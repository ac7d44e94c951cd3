// Save and load throughput of an object tree of about 10 MB in the raw and
// vbf encodings, to memory and to a file, next to memcpy, fwrite and fread
// of the same number of bytes. Throughput counts the stored bytes.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "vek_common/app/vek_application_data.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/text/vek_string.h"
#include "../tests/vek_core/vek_test_nodes.h"
#include "vek_bench_core_setup.h"

using namespace vek;
using vek_test::ITestNode;
using vek_test::TestLeaf;
using vek_test::TestNode;

namespace {

// At 8 bytes a double, 2000 * 500 values give 8,000,000 bytes, and 2000 * 200 16-bit values add
// 800,000. The arrays therefore make up most of the stored size, and changing these counts changes
// what the benchmarks mainly measure.
const uint32_t kChildCount = 2000;
const uint32_t kDoublesPerChild = 500;
const uint32_t kShortsPerChild = 200;

// The core module and the test classes, logging errors only.
void setUp()
{
    // Guards against repeated set-up, as getTree calls this each time. The test classes are
    // registered after the core is up and before any tree is built, saved or loaded.
    static bool s_done = false;
    if (s_done) {
        return;
    }
    s_done = true;
    vek_bench::setUpCore();
    vek_test::registerTestNodeClasses();
}

// A root with kChildCount nodes, each with scalars, texts, two value arrays
// and a leaf child.
TestNode* buildTree()
{
    // The caller receives the root with one reference.
    TestNode* root = new TestNode();
    root->m_text = "root";
    std::vector<ITestNode*> children(kChildCount);
    for (uint32_t index = 0; index < kChildCount; ++index) {
        TestNode* node = new TestNode();
        // Runs from -1000 to 999, so both signs occur.
        node->m_int32 = static_cast<int32_t>(index) - 1000;
        // The unsigned product wraps modulo 2^64. Index 0 gives 0, while index 1 already fills all
        // eight bytes.
        node->m_uint64 = index * 0x9E3779B97F4A7C15ull;
        node->m_double = index * 0.25;
        node->m_text = String::format("node %u with a name of some length", index);
        node->m_doubles.resize(kDoublesPerChild);
        for (uint32_t value = 0; value < kDoublesPerChild; ++value) {
            // Dividing by 7 gives mostly values without a short binary form. For example, index 0
            // and value 7 give 1.5 + 1 = 2.5, but value 1 gives 1.6428...
            node->m_doubles.getData()[value] = (index + 1) * 1.5 + value / 7.0;
        }
        node->m_shorts.resize(kShortsPerChild);
        for (uint32_t value = 0; value < kShortsPerChild; ++value) {
            // The largest value is 1999 * 31 + 199 = 62168, which fits 16 bits, so the cast cuts
            // nothing off.
            node->m_shorts.getData()[value] = static_cast<uint16_t>(index * 31 + value);
        }
        node->m_texts.resize(4);
        for (uint32_t text = 0; text < 4; ++text) {
            node->m_texts.getData()[text] = String::format("text %u of node %u, padded to a typical label", text, index);
        }
        TestLeaf* leaf = new TestLeaf();
        leaf->m_value = static_cast<int32_t>(index);
        node->setChild(leaf);
        children[index] = node;
    }
    root->setChildren(kChildCount, children.data());
    // Gives up the references from new. The nodes live on through the root, so this has to come
    // after setChildren.
    for (ITestNode* child : children) {
        child->release();
    }
    return root;
}

// One tree serves all the save benchmarks and is never released. The benchmark library can call a
// function several times while it settles the iteration count, and the static keeps the tree from
// being rebuilt each time. The savers share it, so it must not be changed.
TestNode* getTree()
{
    setUp();
    static TestNode* s_tree = buildTree();
    return s_tree;
}

// The stored form of the tree in the format, made once.
const Array<unsigned char>& getStored(const char* p_format)
{
    // One cached copy per format. Any name other than "raw" selects the vbf slot, so a third
    // format would need a slot of its own.
    static Array<unsigned char> s_raw;
    static Array<unsigned char> s_vbf;
    Array<unsigned char>& stored = std::strcmp(p_format, "raw") == 0 ? s_raw : s_vbf;
    // An empty array means that the form has not been made yet. The first call for a format saves
    // the tree, which also triggers the set-up through getTree, and later calls return the cached
    // bytes. Benchmarks call this before their loops, so this save is not timed.
    if (stored.getSize() == 0 && !vek_saveToData(getTree(), stored, String(p_format), 0, String("/tmp/"))) {
        std::fprintf(stderr, "saving the tree as %s failed\n", p_format);
        std::exit(1);
    }
    return stored;
}

// The process id keeps runs at the same time from sharing files. With id 1234 and name "raw" the
// path is /tmp/vek_bench_serialization_1234_raw, to which the save and load functions add the
// extension.
std::string filePath(const char* p_name)
{
    return std::string("/tmp/vek_bench_serialization_") + std::to_string(getpid()) + "_" + p_name;
}

// The throughput uses the size of the cached form instead of measuring each result, which relies
// on the same tree giving the same number of bytes every time.
void saveToMemory(benchmark::State& p_state, const char* p_format)
{
    TestNode* tree = getTree();
    const size_t size = getStored(p_format).getSize();
    for (auto _ : p_state) {
        // A new array in each iteration, so growing it from empty and freeing it are part of the
        // measured time.
        Array<unsigned char> data;
        if (!vek_saveToData(tree, data, String(p_format), 0, String("/tmp/"))) {
            // SkipWithError marks the run as failed but does not leave the loop, hence the break.
            p_state.SkipWithError("save failed");
            break;
        }
        benchmark::DoNotOptimize(data.getData());
    }
    p_state.SetBytesProcessed(static_cast<int64_t>(p_state.iterations() * size));
    // Decimal megabytes, so 10,000,000 bytes show as 10.
    p_state.counters["stored_MB"] = static_cast<double>(size) / 1e6;
}

// Reads the cached bytes again in each iteration. Taking them from getStored first also ensures
// that the test classes are registered before the first load.
void loadFromMemory(benchmark::State& p_state, const char* p_format)
{
    const Array<unsigned char>& stored = getStored(p_format);
    for (auto _ : p_state) {
        IObject* object = vek_loadFromData(stored, String(p_format), String("/tmp/"));
        if (object == nullptr) {
            p_state.SkipWithError("load failed");
            break;
        }
        // Gives back the loaded root inside the loop, so taking the object tree down is timed
        // together with building it.
        object->release();
    }
    p_state.SetBytesProcessed(static_cast<int64_t>(p_state.iterations() * stored.getSize()));
}

void saveToFile(benchmark::State& p_state, const char* p_format)
{
    TestNode* tree = getTree();
    const size_t size = getStored(p_format).getSize();
    // p_format reaches the file save only as this extension, whereas the memory save gets it as an
    // argument.
    const std::string path = filePath(p_format) + "." + p_format;
    for (auto _ : p_state) {
        // All iterations write to the same path, so from the second one on the file already
        // exists.
        if (!vek_saveToFile(tree, String(path.c_str()), String(), 0, String("/tmp/"))) {
            p_state.SkipWithError("save failed");
            break;
        }
    }
    // A failed save breaks out of the loop and still arrives here, so the file is removed in both
    // cases.
    std::remove(path.c_str());
    p_state.SetBytesProcessed(static_cast<int64_t>(p_state.iterations() * size));
}

void loadFromFile(benchmark::State& p_state, const char* p_format)
{
    const size_t size = getStored(p_format).getSize();
    const std::string path = filePath(p_format) + "." + p_format;
    // The file is written once before timing. As it has just been written, the loads can be served
    // from the page cache instead of the disk.
    if (!vek_saveToFile(getTree(), String(path.c_str()), String(), 0, String("/tmp/"))) {
        p_state.SkipWithError("save failed");
        // Leaves before the timed loop, which the benchmark library allows once SkipWithError has
        // been called.
        return;
    }
    for (auto _ : p_state) {
        IObject* object = vek_loadFromFile(String(path.c_str()), String(), String("/tmp/"));
        if (object == nullptr) {
            p_state.SkipWithError("load failed");
            break;
        }
        object->release();
    }
    std::remove(path.c_str());
    p_state.SetBytesProcessed(static_cast<int64_t>(p_state.iterations() * size));
}

// Wrappers that fix the format name, because BENCHMARK registers functions taking just the state.
void BM_SaveRawToMemory(benchmark::State& p_state) { saveToMemory(p_state, "raw"); }
void BM_LoadRawFromMemory(benchmark::State& p_state) { loadFromMemory(p_state, "raw"); }
void BM_SaveVbfToMemory(benchmark::State& p_state) { saveToMemory(p_state, "vbf"); }
void BM_LoadVbfFromMemory(benchmark::State& p_state) { loadFromMemory(p_state, "vbf"); }
void BM_SaveRawToFile(benchmark::State& p_state) { saveToFile(p_state, "raw"); }
void BM_LoadRawFromFile(benchmark::State& p_state) { loadFromFile(p_state, "raw"); }
void BM_SaveVbfToFile(benchmark::State& p_state) { saveToFile(p_state, "vbf"); }
void BM_LoadVbfFromFile(benchmark::State& p_state) { loadFromFile(p_state, "vbf"); }

// Baselines over the raw stored form's bytes.
void BM_Memcpy(benchmark::State& p_state)
{
    const Array<unsigned char>& stored = getStored("raw");
    // Allocated and zeroed before timing, so the copies go to memory already in use. The
    // fresh-buffer variant below measures the other case.
    std::vector<unsigned char> target(stored.getSize());
    for (auto _ : p_state) {
        std::memcpy(target.data(), stored.m_data, stored.getSize());
        benchmark::ClobberMemory();
    }
    p_state.SetBytesProcessed(static_cast<int64_t>(p_state.iterations() * stored.getSize()));
}

// The same into a newly allocated buffer each time: what first use of fresh
// memory costs on this machine (the savers grow fresh buffers too).
void BM_MemcpyFreshBuffer(benchmark::State& p_state)
{
    const Array<unsigned char>& stored = getStored("raw");
    for (auto _ : p_state) {
        void* target = std::malloc(stored.getSize());
        std::memcpy(target, stored.m_data, stored.getSize());
        // Lets the pointer escape. Otherwise the compiler could drop the allocation, the copy and
        // the free together, as nothing reads the buffer.
        benchmark::DoNotOptimize(target);
        std::free(target);
    }
    p_state.SetBytesProcessed(static_cast<int64_t>(p_state.iterations() * stored.getSize()));
}

// Writes the bytes to a new file; with p_sync also flushed to the disk as
// the save functions do.
void writeBaseline(benchmark::State& p_state, bool p_sync)
{
    const Array<unsigned char>& stored = getStored("raw");
    const std::string path = filePath(p_sync ? "fwrite_sync" : "fwrite");
    for (auto _ : p_state) {
        // Mode "wb" truncates what the previous iteration left at this path, so each pass writes
        // the full content from the start.
        std::FILE* file = std::fopen(path.c_str(), "wb");
        // The conditions run left to right and stop at the first failure, so a null file is never
        // written to. fflush has to come before fsync, because fsync covers only data that has
        // left the stdio buffer. Without p_sync the last step is skipped.
        if (file == nullptr || std::fwrite(stored.m_data, 1, stored.getSize(), file) != stored.getSize() ||
            std::fflush(file) != 0 || (p_sync && fsync(fileno(file)) != 0)) {
            p_state.SkipWithError("write failed");
            // The failure may have been the open itself, in which case there is nothing to close.
            if (file != nullptr) {
                std::fclose(file);
            }
            break;
        }
        std::fclose(file);
    }
    std::remove(path.c_str());
    p_state.SetBytesProcessed(static_cast<int64_t>(p_state.iterations() * stored.getSize()));
}

void BM_Fwrite(benchmark::State& p_state) { writeBaseline(p_state, false); }
void BM_FwriteFsync(benchmark::State& p_state) { writeBaseline(p_state, true); }

void BM_Fread(benchmark::State& p_state)
{
    const Array<unsigned char>& stored = getStored("raw");
    const std::string path = filePath("fread");
    // Writes the raw form once, outside the timing, for the loop to read back.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr || std::fwrite(stored.m_data, 1, stored.getSize(), file) != stored.getSize()) {
        p_state.SkipWithError("write failed");
        if (file != nullptr) {
            std::fclose(file);
        }
        return;
    }
    std::fclose(file);
    // One buffer for all iterations, so the reads go to memory that has already been touched.
    std::vector<unsigned char> buffer(stored.getSize());
    for (auto _ : p_state) {
        file = std::fopen(path.c_str(), "rb");
        // A short read counts as a failure, since the throughput below assumes that the whole file
        // was read each time.
        if (file == nullptr || std::fread(buffer.data(), 1, buffer.size(), file) != buffer.size()) {
            p_state.SkipWithError("read failed");
            if (file != nullptr) {
                std::fclose(file);
            }
            break;
        }
        std::fclose(file);
        benchmark::DoNotOptimize(buffer.data());
    }
    std::remove(path.c_str());
    p_state.SetBytesProcessed(static_cast<int64_t>(p_state.iterations() * stored.getSize()));
}

}  // namespace

BENCHMARK(BM_SaveRawToMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadRawFromMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveVbfToMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadVbfFromMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveRawToFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadRawFromFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveVbfToFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadVbfFromFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyFreshBuffer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fwrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FwriteFsync)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fread)->Unit(benchmark::kMillisecond);
