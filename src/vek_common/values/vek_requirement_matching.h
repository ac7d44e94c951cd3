// The steps every negotiation of requirement levels shares: pairing a
// request's level for one feature with a proposal's, ordering the agreed
// values of a group by the request's priority, agreeing a feature flag, and
// trimming a request's levels to what an agreement holds.
#ifndef VEK_COMMON_VALUES_VEK_REQUIREMENT_MATCHING_H
#define VEK_COMMON_VALUES_VEK_REQUIREMENT_MATCHING_H

#include "vek_common/base/vek_log.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_hash_set.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/values/vek_requirement_level.h"

#include <cstddef>
#include <cstdint>

namespace vek {

// How a request's level for one feature meets a proposal's.
enum RequirementPairingEnum : uint32_t {
    VEK_REQUIREMENT_PAIRING_FAILS = 0,    // the negotiation fails
    VEK_REQUIREMENT_PAIRING_DROPPED = 1,  // the feature is not agreed
    VEK_REQUIREMENT_PAIRING_AGREED = 2,
};

// One feature of a group: the request's and the proposal's level and the
// value the feature stands for.
template <typename T>
struct RequirementTerm {
    uint32_t m_requested;
    uint32_t m_proposed;
    T m_value;
};

// One feature of a group to trim: the request's level, where the trimmed
// level goes and the value the feature stands for.
template <typename R, typename T>
struct RequirementRestriction {
    R m_requested;
    R* m_restricted;
    T m_value;
};

// The agreed values of a group, one list per request priority 0 to 16.
template <typename T>
class RequirementPriorityLists {
public:
    static constexpr uint32_t kPriorityCount = 17;

    void append(uint32_t p_requested, const T& p_value)
    {
        const uint32_t priority = vek_getRequirementPriority(p_requested);
        VEK_ASSERT(priority < kPriorityCount);
        m_lists[priority].pushBack(p_value);
    }

    // Priority 0 first, each list in append order; a value p_set already
    // holds keeps its place.
    void drainInto(HashSet<T>& p_set) const
    {
        for (const List<T>& values : m_lists) {
            for (typename List<T>::const_iterator it = values.begin(); it != values.end(); ++it) {
                p_set.pushBack(*it);
            }
        }
    }

private:
    List<T> m_lists[kPriorityCount];
};

}  // namespace vek

// FAILS for a mandatory request level the proposal lacks (NONE) and for a
// MANDATORY proposal the request does not want (NONE); AGREED when neither
// is NONE; DROPPED otherwise.
vek::RequirementPairingEnum vek_pairRequirements(uint32_t p_requested, uint32_t p_proposed);

// A feature flag: false when the pairing fails. Otherwise, when the request
// names the feature, p_agreed becomes whether the proposal supports it; when
// it does not, p_agreed stays as it was.
bool_t vek_matchRequirementFlag(uint32_t p_requested, uint32_t p_proposed, bool_t& p_agreed);

// Pairs the features in order and appends each agreed value to p_lists at
// its request priority; bit i of p_agreed is set when feature i is agreed.
// False at the first failing feature.
template <typename T, size_t N>
bool_t vek_pairRequirementGroup(const vek::RequirementTerm<T> (&p_terms)[N], vek::RequirementPriorityLists<T>& p_lists,
                                uint32_t& p_agreed)
{
    static_assert(N <= 32, "one bit per feature");
    p_agreed = 0;
    for (size_t index = 0; index < N; ++index) {
        const vek::RequirementTerm<T>& term = p_terms[index];
        const vek::RequirementPairingEnum pairing = vek_pairRequirements(term.m_requested, term.m_proposed);
        if (pairing == vek::VEK_REQUIREMENT_PAIRING_FAILS) {
            return 0;
        }
        if (pairing == vek::VEK_REQUIREMENT_PAIRING_AGREED) {
            p_lists.append(term.m_requested, term.m_value);
            p_agreed |= 1u << index;
        }
    }
    return 1;
}

// The request's level when the agreement holds the feature, NONE otherwise.
template <typename R>
R vek_restrictRequirement(R p_requested, bool_t p_held)
{
    return p_held ? p_requested : static_cast<R>(0);
}

// Trims each feature's level in order to what p_held holds; bit i of the
// result is set when p_held holds the value of feature i.
template <typename R, typename T, size_t N>
uint32_t vek_restrictRequirementGroup(const vek::RequirementRestriction<R, T> (&p_terms)[N],
                                      const vek::HashSet<T>& p_held)
{
    static_assert(N <= 32, "one bit per feature");
    uint32_t held = 0;
    for (size_t index = 0; index < N; ++index) {
        const vek::RequirementRestriction<R, T>& term = p_terms[index];
        const bool_t contained = p_held.contains(term.m_value) ? 1 : 0;
        *term.m_restricted = vek_restrictRequirement(term.m_requested, contained);
        held |= static_cast<uint32_t>(contained) << index;
    }
    return held;
}

#endif
