// What the instance walk budget tests of both engines share: the stop
// warning, the records of a whole chain walk and the part-of check.
#ifndef VEK_TEST_INSTANCE_WALK_BUDGET_H
#define VEK_TEST_INSTANCE_WALK_BUDGET_H

#include <string>
#include <vector>

#include "vek_engine/resources/vek_test_engine_setup.h"

namespace vek_test {

inline const char* const kInstanceWalkStopMessage = "Instance walks stop here: one pass walks at most";

// The stop warnings logged under "engine".
inline size_t instanceWalkStopWarnings()
{
    size_t count = 0;
    for (const std::string& message : engineMessages()) {
        count += message.find(kInstanceWalkStopMessage) != std::string::npos ? 1 : 0;
    }
    return count;
}

// Records of a whole walk of p_levels templates each showing p_fanOut
// instances of the next, shown through one top instance: "top", then per
// visit of template i its root and its p_fanOut instances, and one per
// leaf.
inline size_t fullChainRecordCount(int p_levels, int p_fanOut)
{
    size_t visits = 1;
    size_t records = 1;
    for (int level = 0; level < p_levels; ++level) {
        records += visits * (1 + static_cast<size_t>(p_fanOut));
        visits *= static_cast<size_t>(p_fanOut);
    }
    return records + visits;
}

// Whether p_part is p_whole with records left out (same order, same
// records).
template <class R>
bool isPartOf(const std::vector<R>& p_part, const std::vector<R>& p_whole)
{
    size_t at = 0;
    for (const R& record : p_part) {
        while (at < p_whole.size() && !(p_whole[at] == record)) {
            ++at;
        }
        if (at == p_whole.size()) {
            return false;
        }
        ++at;
    }
    return true;
}

}  // namespace vek_test

#endif
