// Two values kept together, used as a compound key of the hash containers.
#ifndef VEK_COMMON_CONTAINERS_VEK_PAIR_H
#define VEK_COMMON_CONTAINERS_VEK_PAIR_H

namespace vek {

template <typename A, typename B>
struct Pair {
    A m_first;
    B m_second;

    Pair() : m_first(), m_second() {}
    Pair(const A& p_first, const B& p_second) : m_first(p_first), m_second(p_second) {}
};

}  // namespace vek

#endif
