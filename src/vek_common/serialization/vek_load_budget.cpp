/*
 * Keeps one running account per thread of what a load spends, so nested loads draw on the same
 * limits as the load that started them. The outermost scope resets the account, the count and take
 * calls charge it, and a refused charge marks it spent. From then on the calls that can refuse do
 * so at once, and finish turns even an object already built into null.
 */
#include "vek_common/serialization/vek_load_budget.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"

namespace {

struct BudgetState {
    uint32_t m_scopes;
    uint32_t m_fileLoads;
    uint64_t m_bytesRead;
    // Kept apart from m_bytesRead because it also takes in bytes handed over from memory. It only
    // scales the decompression allowance, while m_bytesRead is held against the read limit.
    uint64_t m_input;
    uint64_t m_decompressed;
    bool_t m_spent;
};

BudgetState& getState()
{
    static thread_local BudgetState s_state{};
    return s_state;
}

uint64_t saturatingAdd(uint64_t p_first, uint64_t p_second)
{
    // Tested before adding, because an unsigned sum would wrap to a small number: UINT64_MAX - 1
    // and 5 give UINT64_MAX, not 3.
    return p_first > UINT64_MAX - p_second ? UINT64_MAX : p_first + p_second;
}

// What the load may decompress in all, for its input so far.
uint64_t getDecompressionAllowance(const BudgetState& p_state)
{
    const uint64_t scaled = p_state.m_input > UINT64_MAX / VEK_MAXIMUM_DECOMPRESSION_RATIO
                                ? UINT64_MAX
                                : p_state.m_input * VEK_MAXIMUM_DECOMPRESSION_RATIO;
    return saturatingAdd(scaled, VEK_DECOMPRESSION_FLOOR_PER_LOAD);
}

}  // namespace

namespace vek {

LoadBudget::LoadBudget() : m_outermost(0)
{
    BudgetState& state = getState();
    if (state.m_scopes == 0) {
        // Clearing on opening keeps the counters and the spent mark of an earlier load on this
        // thread out of the new one.
        state = BudgetState{};
        m_outermost = 1;
    }
    ++state.m_scopes;
}

LoadBudget::~LoadBudget()
{
    --getState().m_scopes;
}

bool_t LoadBudget::countFileLoad(const char* p_path)
{
    BudgetState& state = getState();
    if (state.m_spent) {
        return 0;
    }
    if (state.m_fileLoads >= VEK_MAX_FILE_LOADS_PER_LOAD) {
        VEK_LOG_WARN("Unable to load file: %s: one load may load at most %u files", p_path,
                     VEK_MAX_FILE_LOADS_PER_LOAD);
        state.m_spent = 1;
        return 0;
    }
    ++state.m_fileLoads;
    return 1;
}

bool_t LoadBudget::countBytesRead(uint64_t p_count, const char* p_path)
{
    BudgetState& state = getState();
    if (state.m_spent) {
        return 0;
    }
    // Subtracting from the limit cannot wrap, since m_bytesRead never passes it, whereas adding a
    // huge p_count to the total could.
    if (p_count > VEK_MAX_BYTES_READ_PER_LOAD - state.m_bytesRead) {
        VEK_LOG_WARN("Unable to load file: %s: its %llu bytes are more than one load may still read (%llu of %llu)",
                     p_path, static_cast<unsigned long long>(p_count),
                     static_cast<unsigned long long>(VEK_MAX_BYTES_READ_PER_LOAD - state.m_bytesRead),
                     static_cast<unsigned long long>(VEK_MAX_BYTES_READ_PER_LOAD));
        state.m_spent = 1;
        return 0;
    }
    state.m_bytesRead += p_count;
    state.m_input = saturatingAdd(state.m_input, p_count);
    return 1;
}

void LoadBudget::countOutsideInput(uint64_t p_count)
{
    if (m_outermost) {
        BudgetState& state = getState();
        state.m_input = saturatingAdd(state.m_input, p_count);
    }
}

bool_t LoadBudget::takeDecompressed(uint64_t p_size, const char* p_formatName)
{
    BudgetState& state = getState();
    if (state.m_spent) {
        return 0;
    }
    // The allowance only grows, so it never falls below what was taken.
    const uint64_t left = getDecompressionAllowance(state) - state.m_decompressed;
    if (p_size > left) {
        VEK_LOG_WARN("The object cannot be deserialized from data in %s: %llu decompressed bytes are more than one "
                     "load may decompress (%llu bytes left for %llu bytes of input)",
                     p_formatName, static_cast<unsigned long long>(p_size), static_cast<unsigned long long>(left),
                     static_cast<unsigned long long>(state.m_input));
        state.m_spent = 1;
        return 0;
    }
    state.m_decompressed += p_size;
    return 1;
}

IObject* LoadBudget::finish(IObject* p_object, const char* p_description)
{
    if (!getState().m_spent) {
        return p_object;
    }
    if (m_outermost) {
        VEK_LOG_WARN("Unable to load %s: what it refers to exceeds the budget of one load", p_description);
    }
    // The caller receives null and has no pointer left to release, so the reference is given up
    // here.
    if (p_object != nullptr) {
        p_object->release();
    }
    return nullptr;
}

}  // namespace vek
