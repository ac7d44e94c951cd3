// Rect<int32_t> and Rect<float> intersects and clip over arrays of rectangle
// pairs, each next to a plain struct with the same formulas as the bound.
#include "vek_common/geometry/vek_rect.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

// Measures overlap tests and clipping on rectangles, the library's class against a bare four-field
// struct, for integers and floats. Pairs fills both forms from the same random numbers, and each
// benchmark builds its own Pairs before its timed loop, so the setup is not measured. Rectangles
// 2i and 2i + 1 form pair i, so 4096 pairs need 8192 rectangles.
constexpr size_t kPairs = 4096;

template <typename T>
struct PlainRect {
    T x, y, width, height;
};

template <typename T>
bool plainIntersects(const PlainRect<T>& p_a, const PlainRect<T>& p_b)
{
    // Negates the four ways to lie apart. The comparisons are strict, so rectangles that only
    // touch count as intersecting: with a from 0 to 10 and b starting at 10, 10 > 10 is false.
    return !(p_b.x > p_a.x + p_a.width || p_a.x > p_b.x + p_b.width || p_b.y > p_a.y + p_a.height ||
             p_a.y > p_b.y + p_b.height);
}

template <typename T>
void plainClip(PlainRect<T>& p_a, const PlainRect<T>& p_b)
{
    // Pulls in the far edges first, then the near ones. With a at x 0, width 10 and b at x 4,
    // width 3, the width becomes 7 here and 3 below, as x moves to 4. Rectangles with a gap
    // between them end with a negative extent: b at x 20 gives 10 - 20 = -10.
    if (p_b.x + p_b.width < p_a.x + p_a.width) {
        p_a.width = p_b.x + p_b.width - p_a.x;
    }
    if (p_b.y + p_b.height < p_a.y + p_a.height) {
        p_a.height = p_b.y + p_b.height - p_a.y;
    }
    if (p_b.x > p_a.x) {
        p_a.width -= p_b.x - p_a.x;
        p_a.x = p_b.x;
    }
    if (p_b.y > p_a.y) {
        p_a.height -= p_b.y - p_a.y;
        p_a.y = p_b.y;
    }
}

// The same random rectangles in both forms; about half of the pairs overlap.
template <typename T>
struct Pairs {
    std::vector<vek::Rect<T>> m_rects;
    std::vector<PlainRect<T>> m_plain;

    Pairs()
    {
        // The fixed seed gives each benchmark the same rectangles. Far edges reach at most 1000 +
        // 800 = 1800, which int32_t holds without overflow and float represents exactly.
        std::mt19937 random(42);
        std::uniform_int_distribution<int> origin(-1000, 1000);
        std::uniform_int_distribution<int> extent(0, 800);
        for (size_t i = 0; i < 2 * kPairs; ++i) {
            T x = static_cast<T>(origin(random));
            T y = static_cast<T>(origin(random));
            T w = static_cast<T>(extent(random));
            T h = static_cast<T>(extent(random));
            m_rects.push_back(vek::Rect<T>(x, y, w, h));
            m_plain.push_back(PlainRect<T>{x, y, w, h});
        }
    }
};

template <typename T>
void BM_RectIntersects(benchmark::State& p_state)
{
    Pairs<T> pairs;
    for (auto _ : p_state) {
        size_t count = 0;
        for (size_t i = 0; i < kPairs; ++i) {
            count += pairs.m_rects[2 * i].intersects(pairs.m_rects[2 * i + 1]) ? 1 : 0;
        }
        benchmark::DoNotOptimize(count);
    }
    p_state.SetItemsProcessed(static_cast<int64_t>(p_state.iterations()) * kPairs);
}

template <typename T>
void BM_PlainIntersects(benchmark::State& p_state)
{
    Pairs<T> pairs;
    for (auto _ : p_state) {
        size_t count = 0;
        for (size_t i = 0; i < kPairs; ++i) {
            count += plainIntersects(pairs.m_plain[2 * i], pairs.m_plain[2 * i + 1]) ? 1 : 0;
        }
        benchmark::DoNotOptimize(count);
    }
    p_state.SetItemsProcessed(static_cast<int64_t>(p_state.iterations()) * kPairs);
}

template <typename T>
void BM_RectClip(benchmark::State& p_state)
{
    Pairs<T> pairs;
    std::vector<vek::Rect<T>> out(kPairs);
    for (auto _ : p_state) {
        for (size_t i = 0; i < kPairs; ++i) {
            // clip changes its object, so it works on a copy; clipping the stored rectangle would
            // hand later iterations an input that is already clipped.
            vek::Rect<T> r = pairs.m_rects[2 * i];
            r.clip(pairs.m_rects[2 * i + 1]);
            out[i] = r;
        }
        benchmark::DoNotOptimize(out.data());
        // Makes the writes to out count as observed, so the compiler cannot drop the stores.
        benchmark::ClobberMemory();
    }
    p_state.SetItemsProcessed(static_cast<int64_t>(p_state.iterations()) * kPairs);
}

template <typename T>
void BM_PlainClip(benchmark::State& p_state)
{
    Pairs<T> pairs;
    std::vector<PlainRect<T>> out(kPairs);
    for (auto _ : p_state) {
        for (size_t i = 0; i < kPairs; ++i) {
            PlainRect<T> r = pairs.m_plain[2 * i];
            plainClip(r, pairs.m_plain[2 * i + 1]);
            out[i] = r;
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    p_state.SetItemsProcessed(static_cast<int64_t>(p_state.iterations()) * kPairs);
}

BENCHMARK_TEMPLATE(BM_RectIntersects, int32_t);
BENCHMARK_TEMPLATE(BM_PlainIntersects, int32_t);
BENCHMARK_TEMPLATE(BM_RectIntersects, float);
BENCHMARK_TEMPLATE(BM_PlainIntersects, float);
BENCHMARK_TEMPLATE(BM_RectClip, int32_t);
BENCHMARK_TEMPLATE(BM_PlainClip, int32_t);
BENCHMARK_TEMPLATE(BM_RectClip, float);
BENCHMARK_TEMPLATE(BM_PlainClip, float);

}  // namespace
