// Array and List against std::vector and std::list on the same work:
// appending one element at a time, then reading every element in order.
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_list.h"

#include <benchmark/benchmark.h>

#include <list>
#include <vector>

namespace {

// A larger element to set against int: it shows the cost of moving 32 bytes on appending and of
// stepping over them on reading.
struct Record32 {
    int64_t m_a;
    int64_t m_b;
    int64_t m_c;
    int64_t m_d;
};
// Stops the build if a changed member or padding alters the size that the name promises.
static_assert(sizeof(Record32) == 32);

// makeValue<Record32>(7) gives {7, 8, 9, 10} and makeValue<int>(7) gives 7. The first member
// equals the index, which is what keyOf reads back.
template <typename T>
T makeValue(int64_t p_i)
{
    if constexpr (std::is_same_v<T, Record32>) {
        return Record32{p_i, p_i + 1, p_i + 2, p_i + 3};
    } else {
        return static_cast<T>(p_i);
    }
}

template <typename T>
int64_t keyOf(const T& p_value)
{
    // if constexpr is needed because an int has no m_a: the branch not taken is discarded and
    // never compiled for that type.
    if constexpr (std::is_same_v<T, Record32>) {
        return p_value.m_a;
    } else {
        return p_value;
    }
}

// The array is created inside the timed loop, so each iteration starts empty and pays for growth,
// for the appends and for destruction. BM_VectorPushBack has the same shape and must keep it for
// the two to compare.
template <typename T>
void BM_ArrayPushBack(benchmark::State& p_state)
{
    const int64_t count = p_state.range(0);
    for (auto _ : p_state) {
        vek::Array<T> array;
        for (int64_t i = 0; i < count; ++i) array.pushBack(makeValue<T>(i));
        benchmark::DoNotOptimize(array.getData());
    }
    p_state.SetItemsProcessed(p_state.iterations() * count);
}

template <typename T>
void BM_VectorPushBack(benchmark::State& p_state)
{
    const int64_t count = p_state.range(0);
    for (auto _ : p_state) {
        std::vector<T> vector;
        for (int64_t i = 0; i < count; ++i) vector.push_back(makeValue<T>(i));
        // Exposing the storage pointer keeps the compiler from removing a vector that nothing else
        // reads.
        benchmark::DoNotOptimize(vector.data());
    }
    p_state.SetItemsProcessed(p_state.iterations() * count);
}

// Filling happens once before the timing. As keyOf reads one member, a Record32 scan uses 8 of
// every 32 bytes it passes.
template <typename T>
void BM_ArrayScan(benchmark::State& p_state)
{
    const int64_t count = p_state.range(0);
    vek::Array<T> array;
    for (int64_t i = 0; i < count; ++i) array.pushBack(makeValue<T>(i));
    for (auto _ : p_state) {
        // For 1000 elements the sum is 499500 with either type. For a million it is 499999500000,
        // too large for 32 bits.
        int64_t sum = 0;
        const T* data = array.getData();
        for (size_t i = 0; i < array.getSize(); ++i) sum += keyOf(data[i]);
        benchmark::DoNotOptimize(sum);
    }
    p_state.SetItemsProcessed(p_state.iterations() * count);
}

template <typename T>
void BM_VectorScan(benchmark::State& p_state)
{
    const int64_t count = p_state.range(0);
    std::vector<T> vector;
    for (int64_t i = 0; i < count; ++i) vector.push_back(makeValue<T>(i));
    for (auto _ : p_state) {
        int64_t sum = 0;
        // The pointer is fetched once per pass while the size is asked for at each step, just as
        // in BM_ArrayScan.
        const T* data = vector.data();
        for (size_t i = 0; i < vector.size(); ++i) sum += keyOf(data[i]);
        benchmark::DoNotOptimize(sum);
    }
    p_state.SetItemsProcessed(p_state.iterations() * count);
}

template <typename T>
void BM_ListPushBack(benchmark::State& p_state)
{
    const int64_t count = p_state.range(0);
    for (auto _ : p_state) {
        vek::List<T> list;
        for (int64_t i = 0; i < count; ++i) list.pushBack(makeValue<T>(i));
        // The first node stands for the whole list: the others are reached from it.
        benchmark::DoNotOptimize(list.m_first);
    }
    p_state.SetItemsProcessed(p_state.iterations() * count);
}

template <typename T>
void BM_StdListPushBack(benchmark::State& p_state)
{
    const int64_t count = p_state.range(0);
    for (auto _ : p_state) {
        std::list<T> list;
        for (int64_t i = 0; i < count; ++i) list.push_back(makeValue<T>(i));
        // front() requires a non-empty list, so the count must be at least 1.
        benchmark::DoNotOptimize(&list.front());
    }
    p_state.SetItemsProcessed(p_state.iterations() * count);
}

// The elements are visited in the order they were appended, following the links from node to node
// where the array scans use an index.
template <typename T>
void BM_ListWalk(benchmark::State& p_state)
{
    const int64_t count = p_state.range(0);
    vek::List<T> list;
    for (int64_t i = 0; i < count; ++i) list.pushBack(makeValue<T>(i));
    for (auto _ : p_state) {
        int64_t sum = 0;
        for (typename vek::List<T>::iterator it = list.begin(); it != list.end(); ++it) sum += keyOf(*it);
        benchmark::DoNotOptimize(sum);
    }
    p_state.SetItemsProcessed(p_state.iterations() * count);
}

template <typename T>
void BM_StdListWalk(benchmark::State& p_state)
{
    const int64_t count = p_state.range(0);
    std::list<T> list;
    for (int64_t i = 0; i < count; ++i) list.push_back(makeValue<T>(i));
    for (auto _ : p_state) {
        int64_t sum = 0;
        // end() is evaluated at each step, as in BM_ListWalk, so both loops have the same form.
        for (auto it = list.begin(); it != list.end(); ++it) sum += keyOf(*it);
        benchmark::DoNotOptimize(sum);
    }
    p_state.SetItemsProcessed(p_state.iterations() * count);
}

// No semicolon ends the macro, so each use supplies it. One use registers both containers at two
// sizes, four runs.
#define VEK_BENCH_PAIR(ours, theirs, type)                      \
    BENCHMARK_TEMPLATE(ours, type)->Arg(1000)->Arg(1000000);   \
    BENCHMARK_TEMPLATE(theirs, type)->Arg(1000)->Arg(1000000)

VEK_BENCH_PAIR(BM_ArrayPushBack, BM_VectorPushBack, int);
VEK_BENCH_PAIR(BM_ArrayPushBack, BM_VectorPushBack, Record32);
VEK_BENCH_PAIR(BM_ArrayScan, BM_VectorScan, int);
VEK_BENCH_PAIR(BM_ArrayScan, BM_VectorScan, Record32);
VEK_BENCH_PAIR(BM_ListPushBack, BM_StdListPushBack, int);
VEK_BENCH_PAIR(BM_ListPushBack, BM_StdListPushBack, Record32);
VEK_BENCH_PAIR(BM_ListWalk, BM_StdListWalk, int);
VEK_BENCH_PAIR(BM_ListWalk, BM_StdListWalk, Record32);

}  // namespace
