// Diffmap blocks written and read as rows of '1' (set) and '0' (clear).
#ifndef VEK_TEST_DIFFMAP_ROWS_H
#define VEK_TEST_DIFFMAP_ROWS_H

#include <string>
#include <vector>

#include "vek_common/picture/vek_i_diffmap.h"

namespace vek_test {

// Stores each digit as its block's value, so '7' gives 7. It writes straight into the diffmap's
// data without bounds checks: the diffmap must already be laid out, with at least as many rows and
// columns as p_rows.
inline void setDiffmapRows(vek::IDiffmap* p_diffmap, const std::vector<std::string>& p_rows)
{
    uint8_t* blocks = p_diffmap->getData();
    for (size_t y = 0; y < p_rows.size(); ++y) {
        for (size_t x = 0; x < p_rows[y].size(); ++x) {
            blocks[y * p_diffmap->getHBlocks() + x] = p_rows[y][x] == '0' ? 0 : uint8_t(p_rows[y][x] - '0');
        }
    }
}

// The inverse of setDiffmapRows for values 0 to 9. A diffmap without blocks gives no rows, and its
// null data is not read.
inline std::vector<std::string> diffmapRows(vek::IDiffmap* p_diffmap)
{
    std::vector<std::string> rows;
    const uint8_t* blocks = p_diffmap->getData();
    for (uint32_t y = 0; y < p_diffmap->getVBlocks(); ++y) {
        std::string row;
        for (uint32_t x = 0; x < p_diffmap->getHBlocks(); ++x) {
            row += static_cast<char>('0' + blocks[y * p_diffmap->getHBlocks() + x]);
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace vek_test

#endif
