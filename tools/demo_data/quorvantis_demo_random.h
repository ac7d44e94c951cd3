// A small deterministic random sequence (xorshift32): the same seed gives
// the same numbers on every machine and in every run.
#ifndef TOOLS_DEMO_DATA_QUORVANTIS_DEMO_RANDOM_H
#define TOOLS_DEMO_DATA_QUORVANTIS_DEMO_RANDOM_H

#include <cstdint>

namespace quorvantis::demo {

class Random {
public:
    explicit Random(uint32_t p_seed) : m_state(p_seed != 0 ? p_seed : 0x9E3779B9u) {}

    uint32_t nextBits()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    // [0, 1)
    float next() { return float(nextBits() >> 8) / 16777216.0f; }
    // [p_low, p_high)
    float range(float p_low, float p_high) { return p_low + (p_high - p_low) * next(); }
    // [-1, 1)
    float signedNext() { return 2.0f * next() - 1.0f; }

private:
    uint32_t m_state;
};

}  // namespace quorvantis::demo

#endif
