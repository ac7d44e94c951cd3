// What one top-level load may spend on this thread: the files it loads, the
// bytes it reads from them and the bytes it decompresses. The outermost
// LoadBudget on the thread opens a fresh budget; the ones made while it is
// held (nested loads of deferred files, decompressed content) share it.
//
// Decompression may produce VEK_MAXIMUM_DECOMPRESSION_RATIO times the input
// of the load plus VEK_DECOMPRESSION_FLOOR_PER_LOAD: input is what came from
// outside (file bytes at every level, data handed to the top-level load,
// compressed bytes read outside any load), never decompressed bytes.
//
// Once a limit is hit the budget is spent: the refusal is logged, every
// further request of the load fails, and so does the top-level load.
#ifndef VEK_COMMON_SERIALIZATION_VEK_LOAD_BUDGET_H
#define VEK_COMMON_SERIALIZATION_VEK_LOAD_BUDGET_H

#include "vek_common/base/vek_types.h"

#include <cstdint>

namespace vek {

class IObject;

// A scope of the budget, held for the duration of one load or decompression.
class LoadBudget {
public:
    LoadBudget();
    ~LoadBudget();
    LoadBudget(const LoadBudget&) = delete;
    LoadBudget& operator=(const LoadBudget&) = delete;

    // Whether this scope opened the budget.
    bool_t isOutermost() const { return m_outermost; }

    // Counts one file load; false once the loads are spent.
    bool_t countFileLoad(const char* p_path);

    // Counts bytes about to be read from a file, as input too; false beyond
    // the bytes a load may read.
    bool_t countBytesRead(uint64_t p_count, const char* p_path);

    // Counts bytes handed to the outermost scope as input; a nested scope's
    // bytes came from files or decompression and are not counted again.
    void countOutsideInput(uint64_t p_count);

    // Takes p_size decompressed bytes from what the load may still
    // decompress; false (nothing taken) when they exceed it.
    bool_t takeDecompressed(uint64_t p_size, const char* p_formatName);

    // p_object, or null when the budget was spent (p_object released; the
    // outermost scope logs which load failed).
    IObject* finish(IObject* p_object, const char* p_description);

private:
    bool_t m_outermost;
};

}  // namespace vek

#endif
