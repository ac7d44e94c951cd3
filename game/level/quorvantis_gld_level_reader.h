// Reads the sections of unpacked GLD level data into a level, front to back.
// Every read is checked against the data: a section that the data ends
// inside, or a count whose records cannot fit in the bytes left, fails with
// a warning naming the file and the section (and nothing is resized).
#ifndef GAME_LEVEL_QUORVANTIS_GLD_LEVEL_READER_H
#define GAME_LEVEL_QUORVANTIS_GLD_LEVEL_READER_H

#include "game/level/quorvantis_gld_level.h"

#include <cstddef>

namespace vek {
class IInputStream;
}

class GLDLevelDataReader {
public:
    // p_size: the number of bytes the stream holds from its position.
    GLDLevelDataReader(vek::IInputStream* p_stream, size_t p_size, const vek::String& p_path);

    // False (warned) when the data is shorter than the magic; p_matches
    // tells whether it is "LGLD".
    bool_t readMagic(bool_t& p_matches);
    bool_t readHeaderRest();
    bool_t readBlocks(GLDLevel& p_level);
    bool_t readSides(GLDLevel& p_level);
    // Groups numbered from 1; the first effect of each id goes to m_effects.
    bool_t readEffects(GLDLevel& p_level);
    // Sets m_skyMaterial from the first cell open to the sky.
    bool_t readGrid(GLDLevel& p_level);
    // False (warned) for more names than p_budget.
    bool_t readMaterialNames(vek::Array<vek::String>& p_names, uint32_t p_budget);
    bool_t readObjectKindNames(GLDLevel& p_level);
    bool_t readObjects(GLDLevel& p_level);

    // Each block's effect and light effect by id, null when absent.
    static void resolveBlockEffects(GLDLevel& p_level);

private:
    bool_t read(void* p_destination, size_t p_size, const char* p_section);
    // A count whose p_recordSize-byte records fit in what is left.
    bool_t readCount(uint32_t& p_count, size_t p_recordSize, const char* p_section);

    vek::IInputStream* m_stream;
    size_t m_left;
    vek::String m_path;
};

#endif
