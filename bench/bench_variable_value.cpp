// Typed access to a VariableValue next to the same access to a plain
// struct member: one set and one get per iteration.
#include "vek_common/geometry/vek_ext_rect.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/math/vek_vector3.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_variable_value.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

using vek::String;
using vek::VariableValue;
using vek::Vector3;
using vek::Rect;
using vek::ExtRect;

// Baseline side of the comparison: one member for each value type that is benchmarked, so every
// VariableValue loop has a twin doing the same store and load on an ordinary member. Each twin
// uses a single member and leaves the others at their initial state.
struct Plain {
    float m_float = 0;
    int32_t m_int32 = 0;
    double m_double = 0;
    Vector3<float> m_vector;
    String m_string;
    Rect<float> m_rect;
    ExtRect<float> m_extRect;
};

// The value is reached through a pointer the compiler cannot see through,
// as a holder's would be.
VariableValue* makeValue(vek::VariableTypeEnum p_type)
{
    VariableValue* value = new VariableValue(p_type);
    // Handing the pointer to DoNotOptimize makes the object count as visible outside the function.
    // ClobberMemory in the loops then covers its contents too, and the compiler cannot keep the
    // value in a register across iterations.
    benchmark::DoNotOptimize(value);
    return value;
}

// Heap allocated and passed through DoNotOptimize like makeValue, so both sides of a pair reach
// their data through an opaque pointer. A Plain on the stack could be folded away and would
// flatter the baseline. The caller deletes it.
Plain* makePlain()
{
    Plain* plain = new Plain();
    benchmark::DoNotOptimize(plain);
    return plain;
}

// Pattern shared by the typed benchmarks: create outside the timed loop, then set, get and clobber
// once per iteration. The enum given to makeValue has to match the typed setter and getter used in
// the loop.
void BM_VariableValueFloat(benchmark::State& p_state)
{
    VariableValue* value = makeValue(vek::VEK_VARIABLE_FLOAT);
    float f = 0;
    for (auto _ : p_state) {
        value->setValueFloat(f);
        // The input changes between iterations, so the store cannot be hoisted out of the loop as
        // a constant. The addition is repeated in BM_PlainFloat and cancels out in the comparison.
        f += 0.5f;
        benchmark::DoNotOptimize(value->getValueFloat());
        // Forces the pending store out to memory and makes the compiler assume that memory
        // changed, so neither the set nor the next get can be dropped.
        benchmark::ClobberMemory();
    }
    // Pairs with the one new in makeValue. The value is given up through release(), whereas the
    // Plain twins use delete.
    value->release();
}
BENCHMARK(BM_VariableValueFloat);

void BM_PlainFloat(benchmark::State& p_state)
{
    Plain* plain = makePlain();
    float f = 0;
    for (auto _ : p_state) {
        plain->m_float = f;
        f += 0.5f;
        benchmark::DoNotOptimize(plain->m_float);
        benchmark::ClobberMemory();
    }
    delete plain;
}
BENCHMARK(BM_PlainFloat);

void BM_VariableValueInt32(benchmark::State& p_state)
{
    VariableValue* value = makeValue(vek::VEK_VARIABLE_INT32);
    int32_t i = 0;
    for (auto _ : p_state) {
        // The counter itself is the payload, so the loop needs no arithmetic beyond the increment
        // that BM_PlainInt32 performs as well.
        value->setValueInt32(i++);
        benchmark::DoNotOptimize(value->getValueInt32());
        benchmark::ClobberMemory();
    }
    value->release();
}
BENCHMARK(BM_VariableValueInt32);

void BM_PlainInt32(benchmark::State& p_state)
{
    Plain* plain = makePlain();
    int32_t i = 0;
    for (auto _ : p_state) {
        plain->m_int32 = i++;
        benchmark::DoNotOptimize(plain->m_int32);
        benchmark::ClobberMemory();
    }
    delete plain;
}
BENCHMARK(BM_PlainInt32);

void BM_VariableValueDouble(benchmark::State& p_state)
{
    VariableValue* value = makeValue(vek::VEK_VARIABLE_DOUBLE);
    double d = 0;
    for (auto _ : p_state) {
        value->setValueDouble(d);
        d += 0.5;
        benchmark::DoNotOptimize(value->getValueDouble());
        benchmark::ClobberMemory();
    }
    value->release();
}
BENCHMARK(BM_VariableValueDouble);

void BM_PlainDouble(benchmark::State& p_state)
{
    Plain* plain = makePlain();
    double d = 0;
    for (auto _ : p_state) {
        plain->m_double = d;
        d += 0.5;
        benchmark::DoNotOptimize(plain->m_double);
        benchmark::ClobberMemory();
    }
    delete plain;
}
BENCHMARK(BM_PlainDouble);

void BM_VariableValueVector3Float(benchmark::State& p_state)
{
    VariableValue* value = makeValue(vek::VEK_VARIABLE_VECTOR3_FLOAT);
    Vector3<float> vector(1, 2, 3);
    for (auto _ : p_state) {
        // One component changes per iteration while the whole vector is stored, which keeps the
        // cost of preparing the input small beside the set.
        vector.x += 1;
        value->setValueVector3Float(vector);
        // Reads a component other than the one that changes; the get still has to happen, because
        // ClobberMemory made the stored contents unknown.
        benchmark::DoNotOptimize(value->getValueVector3Float().y);
        benchmark::ClobberMemory();
    }
    value->release();
}
BENCHMARK(BM_VariableValueVector3Float);

void BM_PlainVector3Float(benchmark::State& p_state)
{
    Plain* plain = makePlain();
    Vector3<float> vector(1, 2, 3);
    for (auto _ : p_state) {
        vector.x += 1;
        plain->m_vector = vector;
        benchmark::DoNotOptimize(plain->m_vector.y);
        benchmark::ClobberMemory();
    }
    delete plain;
}
BENCHMARK(BM_PlainVector3Float);

void BM_VariableValueString(benchmark::State& p_state)
{
    VariableValue* value = makeValue(vek::VEK_VARIABLE_STRING);
    // Texts of 24 and 13 characters, built before the loop so that their construction is not
    // timed. Differing contents and lengths keep a set from repeating the text already held.
    const String texts[2] = {String("environmentProbeYawTurns"), String("shadowParams0")};
    uint32_t i = 0;
    for (auto _ : p_state) {
        // The low bit of the counter alternates 0, 1, 0, 1. The counter is unsigned, so a wrap
        // from 4294967295 to 0 keeps the alternation intact.
        value->setValueString(texts[i++ & 1]);
        benchmark::DoNotOptimize(value->getValueString().getData());
        benchmark::ClobberMemory();
    }
    value->release();
}
BENCHMARK(BM_VariableValueString);

void BM_PlainString(benchmark::State& p_state)
{
    Plain* plain = makePlain();
    const String texts[2] = {String("environmentProbeYawTurns"), String("shadowParams0")};
    uint32_t i = 0;
    for (auto _ : p_state) {
        plain->m_string = texts[i++ & 1];
        // Consumes only the data pointer; the characters are not read, here or in the
        // VariableValue twin.
        benchmark::DoNotOptimize(plain->m_string.getData());
        benchmark::ClobberMemory();
    }
    delete plain;
}
BENCHMARK(BM_PlainString);

void BM_VariableValueRectFloat(benchmark::State& p_state)
{
    VariableValue* value = makeValue(vek::VEK_VARIABLE_RECT_FLOAT);
    Rect<float> rect(1, 2, 3, 4);
    for (auto _ : p_state) {
        rect.x += 1;
        value->setValueRectFloat(rect);
        // The local gives DoNotOptimize, which takes its argument by reference, a float of its own
        // to bind to instead of the rectangle's member.
        const float width = value->getValueRectFloat().width;
        benchmark::DoNotOptimize(width);
        benchmark::ClobberMemory();
    }
    value->release();
}
BENCHMARK(BM_VariableValueRectFloat);

void BM_PlainRectFloat(benchmark::State& p_state)
{
    Plain* plain = makePlain();
    Rect<float> rect(1, 2, 3, 4);
    for (auto _ : p_state) {
        rect.x += 1;
        plain->m_rect = rect;
        const float width = plain->m_rect.width;
        benchmark::DoNotOptimize(width);
        benchmark::ClobberMemory();
    }
    delete plain;
}
BENCHMARK(BM_PlainRectFloat);

// The packed anchored rectangle: 46 bytes with its nested origin.
void BM_VariableValueExtRectFloat(benchmark::State& p_state)
{
    VariableValue* value = makeValue(vek::VEK_VARIABLE_EXT_RECT_FLOAT);
    ExtRect<float> rect(Rect<float>(1, 2, 3, 4), 1, 2, 3, 4, 0, 100, 0, 100, vek::ExtVector2<float>());
    for (auto _ : p_state) {
        rect.x += 1;
        value->setValueExtRectFloat(rect);
        // In a packed type a float can lie at an unaligned address, where a plain float reference
        // must not point. Copying it into a local first gives DoNotOptimize an aligned object.
        const float maxWidth = value->getValueExtRectFloat().maxWidth;
        benchmark::DoNotOptimize(maxWidth);
        benchmark::ClobberMemory();
    }
    value->release();
}
BENCHMARK(BM_VariableValueExtRectFloat);

void BM_PlainExtRectFloat(benchmark::State& p_state)
{
    Plain* plain = makePlain();
    ExtRect<float> rect(Rect<float>(1, 2, 3, 4), 1, 2, 3, 4, 0, 100, 0, 100, vek::ExtVector2<float>());
    for (auto _ : p_state) {
        rect.x += 1;
        plain->m_extRect = rect;
        // Copied to a local exactly as in the VariableValue twin, so both loops do the same work
        // around the access.
        const float maxWidth = plain->m_extRect.maxWidth;
        benchmark::DoNotOptimize(maxWidth);
        benchmark::ClobberMemory();
    }
    delete plain;
}
BENCHMARK(BM_PlainExtRectFloat);

}  // namespace
