// Writers of GLD level files and OGLD objects files for tests, fuzz seeds
// and demo data. They write what the formats can hold and refuse the rest
// (effect ids of 32768 or more, names longer than their fields); the raw
// helpers write any bytes.
#ifndef QUORVANTIS_GLD_WRITER_H
#define QUORVANTIS_GLD_WRITER_H

#include <cstdint>
#include <string>
#include <vector>

namespace gld_writer {

constexpr uint32_t kGridSide = 128;
constexpr uint32_t kGridCells = kGridSide * kGridSide;
constexpr size_t kPrefixSize = 13;

// Texture numbers as stored: material + 1, 0 or less for none (a ceiling
// number below 0 is the sky).
struct Block {
    int16_t floorHeight = 0;
    int16_t ceilingHeight = 128;
    int16_t floorTexture = 0;
    int16_t ceilingTexture = 0;
    int16_t tag = 0;
    int8_t light = 0;
    uint8_t flags = 0;  // bit 7: the light flag
    int32_t sides[4] = {0, 0, 0, 0};
    uint8_t triggerGroup = 0;
    uint8_t lightEffectId = 0;
    uint8_t triggerSides = 0;
    uint8_t effectId = 0;
};

struct Side {
    int32_t wallTexture = 0;
    int32_t upperTexture = 0;
    int32_t lowerTexture = 0;
    uint16_t edgeFlags = 0;
};

// high and low are the two halves of the parameter word.
struct Effect {
    uint32_t id = 0;
    uint16_t type = 0;
    uint16_t high = 0;
    uint16_t low = 0;
    uint8_t requiredKey = 0;
};

struct Object {
    uint16_t kind = 0;
    uint16_t x = 0;
    uint16_t z = 0;
    uint16_t heading = 0;
    uint8_t extra1 = 0;
    uint8_t extra2 = 0;
};

struct Level {
    std::vector<Block> blocks;
    std::vector<Side> sides;
    std::vector<std::vector<Effect>> groups;
    std::vector<int16_t> grid = std::vector<int16_t>(kGridCells, 0);
    // Stored zero-padded to 8 bytes.
    std::vector<std::string> materials;
    // 4 bytes each.
    std::vector<std::string> kinds;
    std::vector<Object> objects;

    // Sets the rows x columns cells from (row, column) to p_value.
    void fill(uint32_t p_row, uint32_t p_column, uint32_t p_rows, uint32_t p_columns, int16_t p_value);
    int16_t& cell(uint32_t p_row, uint32_t p_column) { return grid[p_row * kGridSide + p_column]; }
};

enum class Packing { Literal, Greedy };

// The unpacked level data; false, p_error set, when the format cannot hold
// the level.
bool levelData(const Level& p_level, std::vector<uint8_t>& p_data, std::string* p_error);
// The packed stream of p_data with its end marker.
std::vector<uint8_t> pack(const std::vector<uint8_t>& p_data, Packing p_packing);
// The 13-byte prefix, then the packed stream.
std::vector<uint8_t> levelFile(const std::vector<uint8_t>& p_data, Packing p_packing);
bool levelFile(const Level& p_level, Packing p_packing, std::vector<uint8_t>& p_file, std::string* p_error);

// Whole files; false when the file cannot be written (or the level not held).
bool writeBytes(const std::string& p_path, const std::vector<uint8_t>& p_bytes);
bool writeLevelFile(const std::string& p_path, const Level& p_level, Packing p_packing, std::string* p_error);

// Big-endian appends.
void put16(std::vector<uint8_t>& p_out, uint32_t p_value);
void put32(std::vector<uint8_t>& p_out, uint32_t p_value);

}  // namespace gld_writer

#endif
