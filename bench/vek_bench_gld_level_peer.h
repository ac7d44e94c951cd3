// A plain GLD level import for the level import benchmark: the file read
// into a std::vector, unpacked, its tables read into plain structs, the
// cells' light bytes and the quads built by material (points, normals,
// texture coordinates and indices) with what they add to the stage's
// blocks, all in std::vector. Textures count as 64 x 64 texels.
#ifndef VEK_BENCH_GLD_LEVEL_PEER_H
#define VEK_BENCH_GLD_LEVEL_PEER_H

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace gld_import_peer {

// Turns a packed level file into flat arrays for drawing, with import as the entry point. The file
// is read whole, unpacked into a second buffer and parsed from front to back through a Reader, so
// the tables must be read in the order they are stored. One Level holds the results and passes
// them between the steps: tables first, material properties next, then the quads, which need both,
// and the light bytes. Quads are found twice by cellQuads, once to size the arrays and once to
// fill them, so the tables must not change between the passes.
constexpr uint32_t kSide = 128;
// Cells are numbered row by row: row 2, column 5 is 2 * 128 + 5 = 261. The grid, the stage numbers
// and both halves of the light volume use this numbering.
constexpr uint32_t kCells = kSide * kSide;
// import skips these leading bytes unread and refuses a shorter file, which keeps its subtraction
// of the two sizes from wrapping.
constexpr size_t kPrefixSize = 13;

struct Block {
    float floorHeight;
    float ceilingHeight;
    int16_t floorMaterial;
    int16_t ceilingMaterial;
    int16_t tag;
    float light;
    uint8_t lightFlag;
    // Indices into Level::sides towards column + 1, row + 1, column - 1 and row - 1, in this
    // order; an index outside the table means no walls on that side.
    int32_t sides[4];
    uint8_t triggerGroup;
    uint8_t lightEffectId;
    uint8_t triggerSides;
    uint8_t effectId;
    // Not stored in the file: readTables works it out once the effects are known, and it makes
    // cellQuads add lower and upper walls even between equal heights.
    bool moving;
};

// The wall material may be negative for none, while the upper and lower ones are raised to at
// least 0 when read, so a stored 0 there means material 0.
struct Side {
    int32_t wallMaterial;
    int32_t upperMaterial;
    int32_t lowerMaterial;
    uint16_t flags;
};

struct Effect {
    uint16_t id;
    uint16_t type;
    uint16_t high;
    uint16_t low;
    uint8_t requiredKey;
    // Counts from 1 in file order; an empty group uses up a number too.
    uint32_t group;
};

struct Object {
    uint16_t kind;
    uint16_t x;
    uint16_t z;
    uint16_t heading;
    uint8_t extra1;
    uint8_t extra2;
};

struct Point {
    float x;
    float y;
    float z;
};

struct TexCoord {
    float u;
    float v;
};

// One material's quads: four vertex indices into the points each, a normal
// and texture coordinates per vertex.
struct Slice {
    // Positions in Level::points. The two arrays below run parallel to this one, so entry i of
    // each belongs to the same corner.
    std::vector<uint32_t> indices;
    std::vector<Point> normals;
    std::vector<TexCoord> texCoords;
};

// What a quad adds to its cell's block of the stage: the floor, the
// ceiling, and per side the wall parts with the step heights.
struct StageEdge {
    uint8_t enabled;
    uint8_t middle;
    uint8_t low;
    uint8_t high;
    float lowHeight;
    float highHeight;
};

struct StageBlock {
    uint8_t floor;
    uint8_t ceiling;
    float floorHeight;
    float ceilingHeight;
    StageEdge edges[4];
};

struct Level {
    std::vector<Block> blocks;
    std::vector<Side> sides;
    std::vector<Effect> effects;
    std::vector<uint16_t> grid;
    std::vector<std::string> materialNames;
    std::vector<std::string> kindNames;
    std::vector<Object> objects;
    std::vector<float> repeats;
    std::vector<uint8_t> liquid;
    int32_t switchMaterial = -1;
    std::vector<Point> points;
    std::vector<Slice> slices;
    // Per cell, 1 + its index in stageBlocks, or 0 for a cell without quads.
    std::vector<uint32_t> stageNumbers;
    std::vector<StageBlock> stageBlocks;
    std::vector<uint8_t> lightVolume;
    uint32_t quads = 0;
};

inline bool readFile(const std::string& p_path, std::vector<uint8_t>& p_bytes)
{
    FILE* file = std::fopen(p_path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    // ftell gives -1 on failure, which must not become a huge size_t; the buffer then stays empty
    // and the read counts as failed.
    p_bytes.resize(size > 0 ? size_t(size) : 0);
    const bool read = size > 0 && std::fread(p_bytes.data(), 1, p_bytes.size(), file) == p_bytes.size();
    std::fclose(file);
    return read;
}

// Undoes a sliding window packing: each flag byte, highest bit first, announces up to eight items,
// a clear bit for one literal byte and a set bit for a two-byte reference into the last 4096 bytes
// put out. The end of the input or a reference whose first byte is 0 stops it, and p_out keeps
// what was unpacked so far.
inline void unpack(const uint8_t* p_packed, size_t p_size, std::vector<uint8_t>& p_out)
{
    uint8_t window[4096] = {};
    uint32_t position = 0;
    size_t at = 0;
    while (at < p_size) {
        const uint8_t flags = p_packed[at++];
        for (uint32_t bit = 0; bit < 8; ++bit) {
            if ((flags & (0x80u >> bit)) == 0) {
                if (at >= p_size) {
                    return;
                }
                const uint8_t c = p_packed[at++];
                p_out.push_back(c);
                window[position] = c;
                position = (position + 1) & 4095u;
                continue;
            }
            if (at + 1 >= p_size || p_packed[at] == 0) {
                return;
            }
            // The bytes 0x13 0x05 give distance 1 * 256 + 5 = 261 and length 3 + 2 = 5; the
            // longest copy is 15 + 2 = 17 bytes.
            const uint32_t distance = uint32_t(p_packed[at] >> 4) * 256u + p_packed[at + 1];
            const uint32_t length = uint32_t(p_packed[at] & 15u) + 2u;
            at += 2;
            for (uint32_t k = 0; k < length; ++k) {
                // Going byte by byte lets a copy overlap itself: distance 1 with length 5 repeats
                // the last byte five times. The unsigned difference may wrap below 0, but the mask
                // still finds the right slot because 4096 divides 2^32.
                const uint8_t c = window[(position - distance) & 4095u];
                p_out.push_back(c);
                window[position] = c;
                position = (position + 1) & 4095u;
            }
        }
    }
}

// Big-endian reads with the bytes left checked first.
struct Reader {
    const uint8_t* data;
    size_t left;

    bool has(size_t p_size) const { return p_size <= left; }
    // The read methods check nothing themselves. A caller first asks has or count whether the
    // bytes are there; otherwise left would wrap.
    uint16_t u16()
    {
        const uint16_t value = uint16_t((uint32_t(data[0]) << 8) | data[1]);
        data += 2, left -= 2;
        return value;
    }
    uint32_t u32()
    {
        const uint32_t value =
            (uint32_t(data[0]) << 24) | (uint32_t(data[1]) << 16) | (uint32_t(data[2]) << 8) | data[3];
        data += 4, left -= 4;
        return value;
    }
    uint8_t u8()
    {
        --left;
        return *data++;
    }
    // Reads a record count and tells whether that many records fit in what is left, so the resize
    // and loop after it need no further checks. The product is taken in 64 bits because a large
    // count times 32 would wrap in 32.
    bool count(uint32_t& p_count, size_t p_recordSize)
    {
        if (!has(4)) {
            return false;
        }
        p_count = u32();
        return uint64_t(p_count) * p_recordSize <= left;
    }
};

// File numbers start at 1: 1 becomes material 0, and 0 becomes -1 for none. The smallest value is
// kept, since one less would wrap to 32767 and look like a real material.
inline int16_t materialOf16(int16_t p_number)
{
    return p_number == INT16_MIN ? p_number : int16_t(p_number - 1);
}

inline int32_t materialOf32(int32_t p_number)
{
    return p_number == INT32_MIN ? p_number : p_number - 1;
}

// Takes the text up to the first zero byte or the end of the field, which need not be terminated.
// With p_cutAtSpace it also stops at the first space, except one at the very start: "AB CD" gives
// "AB", while " AB" stays whole.
inline std::string nameOf(const uint8_t* p_bytes, size_t p_size, bool p_cutAtSpace)
{
    size_t length = 0;
    while (length < p_size && p_bytes[length] != 0) {
        ++length;
    }
    size_t cut = 0;
    while (p_cutAtSpace && cut < length && p_bytes[cut] != ' ') {
        ++cut;
    }
    if (!p_cutAtSpace || cut == 0 || cut == length) {
        cut = length;
    }
    return std::string(reinterpret_cast<const char*>(p_bytes), cut);
}

// Parses the tables in file order and returns false at the first one that does not fit, leaving
// the earlier ones in p_level. The record size given to count must equal what the loop after it
// consumes, or the later tables are read from the wrong place.
inline bool readTables(Reader& p_reader, Level& p_level)
{
    if (!p_reader.has(15) || p_reader.u32() != 0x4C474C44u) {
        return false;
    }
    p_reader.data += 11, p_reader.left -= 11;
    uint32_t count = 0;
    if (!p_reader.count(count, 32)) {
        return false;
    }
    p_level.blocks.resize(count);
    for (Block& block : p_level.blocks) {
        block.floorHeight = float(int16_t(p_reader.u16()));
        block.ceilingHeight = float(int16_t(p_reader.u16()));
        block.floorMaterial = materialOf16(int16_t(p_reader.u16()));
        block.ceilingMaterial = materialOf16(int16_t(p_reader.u16()));
        block.tag = int16_t(p_reader.u16());
        block.light = float(int8_t(p_reader.u8()));
        block.lightFlag = uint8_t(p_reader.u8() >> 7);
        for (int32_t& side : block.sides) {
            side = int32_t(p_reader.u32());
        }
        block.triggerGroup = p_reader.u8();
        block.lightEffectId = p_reader.u8();
        block.triggerSides = p_reader.u8();
        block.effectId = p_reader.u8();
    }
    if (!p_reader.count(count, 16)) {
        return false;
    }
    p_level.sides.resize(count);
    for (Side& side : p_level.sides) {
        side.wallMaterial = materialOf32(int32_t(p_reader.u32()));
        const int32_t upper = int32_t(p_reader.u32());
        const int32_t lower = int32_t(p_reader.u32());
        // Raising to 1 before the subtraction turns 0 and negative numbers into material 0; unlike
        // materialOf32 it never gives none.
        side.upperMaterial = std::max(upper, 1) - 1;
        side.lowerMaterial = std::max(lower, 1) - 1;
        side.flags = p_reader.u16();
        p_reader.u16();
    }
    // Groups of effects, each ended by 0, the list by a negative word.
    uint32_t group = 0;
    if (!p_reader.has(4)) {
        return false;
    }
    int32_t head = int32_t(p_reader.u32());
    // A negative word ends the list only where a group would start; inside a group it is taken as
    // another effect.
    while (head >= 0) {
        ++group;
        while (head != 0) {
            // The 6 bytes left of this effect and the 4 of the word after it.
            if (!p_reader.has(10)) {
                return false;
            }
            Effect effect;
            effect.id = uint16_t(uint32_t(head) >> 16);
            effect.type = uint16_t(uint32_t(head) & 0xFFFFu);
            effect.high = p_reader.u16();
            effect.low = p_reader.u16();
            effect.requiredKey = p_reader.u8();
            p_reader.u8();
            effect.group = group;
            p_level.effects.push_back(effect);
            head = int32_t(p_reader.u32());
        }
        if (!p_reader.has(4)) {
            return false;
        }
        head = int32_t(p_reader.u32());
    }
    // A block moves when an effect of its effect id exists.
    for (Block& block : p_level.blocks) {
        block.moving = false;
        for (const Effect& effect : p_level.effects) {
            if (effect.id == block.effectId) {
                block.moving = true;
                break;
            }
        }
    }
    if (!p_reader.has(2 * size_t(kCells))) {
        return false;
    }
    p_level.grid.resize(kCells);
    for (uint16_t& cell : p_level.grid) {
        // Widened to 32 bits before the sign is dropped, so -32768 becomes 32768, which uint16_t
        // still holds.
        const int32_t value = int16_t(p_reader.u16());
        cell = uint16_t(value < 0 ? -value : value);
    }
    if (!p_reader.count(count, 8)) {
        return false;
    }
    for (uint32_t k = 0; k < count; ++k) {
        p_level.materialNames.push_back(nameOf(p_reader.data, 8, true));
        p_reader.data += 8, p_reader.left -= 8;
    }
    if (!p_reader.count(count, 4)) {
        return false;
    }
    for (uint32_t k = 0; k < count; ++k) {
        p_level.kindNames.push_back(nameOf(p_reader.data, 4, false));
        p_reader.data += 4, p_reader.left -= 4;
    }
    if (!p_reader.count(count, 10)) {
        return false;
    }
    p_level.objects.resize(count);
    for (Object& object : p_level.objects) {
        object.kind = p_reader.u16();
        object.x = p_reader.u16();
        object.z = p_reader.u16();
        object.heading = p_reader.u16();
        object.extra1 = p_reader.u8();
        object.extra2 = p_reader.u8();
    }
    return true;
}

// The materials' wall repeat heights (64 x 64 textures), liquids and switch.
inline void readMaterials(Level& p_level)
{
    const size_t count = p_level.materialNames.size();
    p_level.repeats.assign(count, 64.0f);
    p_level.liquid.assign(count, 0);
    for (size_t m = 0; m < count; ++m) {
        const std::string& name = p_level.materialNames[m];
        p_level.liquid[m] = name == "Blob01_1" || name == "Blob02_1" || name == "Blob03_1";
        if (name == "Swtc03_1") {
            p_level.switchMaterial = int32_t(m);
        }
    }
}

// An index past the table marks an empty cell and gives nullptr. The pointer leads into
// p_level.blocks and dies when that vector is resized.
inline const Block* blockAt(const Level& p_level, uint32_t p_cell)
{
    const uint32_t index = p_level.grid[p_cell];
    return index < p_level.blocks.size() ? &p_level.blocks[index] : nullptr;
}

constexpr uint8_t kFloor = 0, kCeiling = 1, kMiddle = 2, kLower = 3, kUpper = 4;

struct Quad {
    uint8_t kind;
    uint8_t side;
    uint32_t material;
};

// The quads of a cell in order (floor, ceiling, per side middle, lower,
// upper); their number.
inline uint32_t cellQuads(const Level& p_level, uint32_t p_row, uint32_t p_column, const Block*& p_block,
                   const Block* p_neighbours[4], const Side* p_sides[4], Quad p_quads[14])
{
    // p_quads has room for the most a cell can yield: floor, ceiling and three wall parts on four
    // sides, 2 + 4 * 3 = 14. For a cell without a block the neighbour and side arrays are not
    // written, so a caller may use them only when the count is not 0.
    const uint32_t cell = p_row * kSide + p_column;
    p_block = blockAt(p_level, cell);
    if (p_block == nullptr) {
        return 0;
    }
    const uint32_t materials = uint32_t(p_level.materialNames.size());
    uint32_t count = 0;
    auto add = [&](uint8_t p_kind, uint32_t p_side, int32_t p_material) {
        // Drops negative materials and numbers past the name table, so buildQuads can index its
        // per-material arrays without a check.
        if (p_material >= 0 && uint32_t(p_material) < materials) {
            p_quads[count++] = Quad{p_kind, uint8_t(p_side), uint32_t(p_material)};
        }
    };
    add(kFloor, 0, p_block->floorMaterial);
    add(kCeiling, 0, p_block->ceilingMaterial);
    const uint32_t last = kSide - 1;
    // Clamped at the border, so a cell there is its own neighbour: at column 127 side 0 leads back
    // to column 127, where the heights are equal.
    const uint32_t around[4] = {p_row * kSide + std::min(p_column + 1, last),
                                std::min(p_row + 1, last) * kSide + p_column,
                                p_row * kSide + (p_column > 0 ? p_column - 1 : 0),
                                (p_row > 0 ? p_row - 1 : 0) * kSide + p_column};
    for (uint32_t s = 0; s < 4; ++s) {
        const Block* neighbour = blockAt(p_level, around[s]);
        const int32_t edge = p_block->sides[s];
        const Side* side = edge >= 0 && size_t(edge) < p_level.sides.size() ? &p_level.sides[edge] : nullptr;
        p_neighbours[s] = neighbour;
        p_sides[s] = side;
        // A neighbour without a floor material counts like a missing one: no wall part is made
        // towards it, whatever the side record names.
        if (neighbour == nullptr || neighbour->floorMaterial < 0 || side == nullptr) {
            continue;
        }
        const bool moving = p_block->moving || neighbour->moving;
        add(kMiddle, s, side->wallMaterial);
        // Tests for a different floor, not a lower one: towards a higher neighbour the quad is
        // added too and gets height 0 in buildQuads. The upper part works alike.
        if (moving || p_block->floorHeight != neighbour->floorHeight) {
            add(kLower, s, side->lowerMaterial);
        }
        if (moving || p_block->ceilingHeight != neighbour->ceilingHeight) {
            add(kUpper, s, side->upperMaterial);
        }
    }
    return count;
}

inline void buildQuads(Level& p_level)
{
    const uint32_t materials = uint32_t(p_level.materialNames.size());
    std::vector<uint32_t> counters(materials, 0);
    p_level.stageNumbers.assign(kCells, 0);
    const Block* block = nullptr;
    const Block* neighbours[4];
    const Side* sides[4];
    Quad quads[14];
    uint32_t total = 0;
    uint32_t cells = 0;
    for (uint32_t row = 0; row < kSide; ++row) {
        for (uint32_t column = 0; column < kSide; ++column) {
            const uint32_t count = cellQuads(p_level, row, column, block, neighbours, sides, quads);
            for (uint32_t q = 0; q < count; ++q) {
                ++counters[quads[q].material];
            }
            if (count != 0) {
                total += count;
                p_level.stageNumbers[row * kSide + column] = ++cells;
            }
        }
    }
    p_level.points.resize(4 * size_t(total));
    p_level.slices.resize(materials);
    for (uint32_t m = 0; m < materials; ++m) {
        p_level.slices[m].indices.resize(4 * size_t(counters[m]));
        p_level.slices[m].normals.resize(4 * size_t(counters[m]));
        p_level.slices[m].texCoords.resize(4 * size_t(counters[m]));
        // From here on the counter is the next free quad of its slice, and it climbs back to the
        // count it had.
        counters[m] = 0;
    }
    p_level.stageBlocks.assign(cells, StageBlock{});
    const float e = 0.0001f;
    uint32_t number = 0;
    for (uint32_t row = 0; row < kSide; ++row) {
        for (uint32_t column = 0; column < kSide; ++column) {
            const uint32_t count = cellQuads(p_level, row, column, block, neighbours, sides, quads);
            if (count == 0) {
                continue;
            }
            StageBlock& stage = p_level.stageBlocks[p_level.stageNumbers[row * kSide + column] - 1];
            const float F = block->floorHeight;
            const float C = block->ceilingHeight;
            // 64 height units make one cell width: a floor at 96 lies at y = 1.5. Rows run towards
            // negative z, hence the minus signs below.
            stage.floorHeight = F / 64.0f;
            stage.ceilingHeight = C / 64.0f;
            const float c = float(column);
            const float r = float(row);
            for (uint32_t q = 0; q < count; ++q) {
                const Quad& quad = quads[q];
                Point p[4];
                Point normal{0.0f, -1.0f, 0.0f};
                TexCoord t[4];
                StageEdge& edge = stage.edges[quad.side];
                if (quad.kind == kFloor) {
                    stage.floor = 1;
                    const float y = F / 64.0f;
                    p[0] = {c, y, -r}, p[1] = {c + 1, y, -r}, p[2] = {c + 1, y, -(r + 1)}, p[3] = {c, y, -(r + 1)};
                    normal = {0.0f, 1.0f, 0.0f};
                    if (p_level.liquid[quad.material] != 0) {
                        // Liquid coordinates come from the cell's place in the level instead of 0
                        // to 1, so they continue without a jump into neighbouring cells.
                        t[0] = {r, c}, t[1] = {r, c + 1}, t[2] = {r + 1, c + 1}, t[3] = {r + 1, c};
                    } else {
                        t[0] = {1, 1}, t[1] = {1, 0}, t[2] = {0, 0}, t[3] = {0, 1};
                    }
                } else if (quad.kind == kCeiling) {
                    stage.ceiling = 1;
                    const float y = C / 64.0f;
                    // The corners run the opposite way round to the floor's, so the quad faces
                    // down.
                    p[0] = {c + 1, y, -r}, p[1] = {c, y, -r}, p[2] = {c, y, -(r + 1)}, p[3] = {c + 1, y, -(r + 1)};
                    t[0] = {1, 0}, t[1] = {1, 1}, t[2] = {0, 1}, t[3] = {0, 0};
                } else {
                    float bottom = F, top = C;
                    edge.enabled = 1;
                    if (quad.kind == kLower) {
                        // With F = 64 and the neighbour's floor at 0, d is 64: the wall spans 0 to
                        // 64 and lowHeight is -1. A higher neighbour gives d = 0.
                        const float d = std::max(0.0f, F - neighbours[quad.side]->floorHeight);
                        bottom = F - d;
                        top = F;
                        edge.low = 1;
                        edge.lowHeight = -d / 64.0f;
                    } else if (quad.kind == kUpper) {
                        const float d = std::max(0.0f, neighbours[quad.side]->ceilingHeight - C);
                        bottom = C;
                        top = C + d;
                        edge.high = 1;
                        edge.highHeight = d / 64.0f;
                    } else {
                        edge.middle = 1;
                    }
                    // These values serve side 3, towards row - 1; the branches replace them for
                    // the others. Each wall stands e outside the cell and reaches e past both
                    // corners.
                    float px = c - e, pz = -r + e, qx = c + 1 + e, qz = -r + e;
                    if (quad.side == 0) {
                        px = c + 1 + e, pz = -r + e, qx = c + 1 + e, qz = -(r + 1) - e;
                    } else if (quad.side == 1) {
                        px = c + 1 + e, pz = -(r + 1) - e, qx = c - e, qz = -(r + 1) - e;
                    } else if (quad.side == 2) {
                        px = c - e, pz = -(r + 1) - e, qx = c - e, qz = -r + e;
                    }
                    const float y0 = bottom / 64.0f, y1 = top / 64.0f;
                    p[0] = {px, y0, pz}, p[1] = {qx, y0, qz}, p[2] = {qx, y1, qz}, p[3] = {px, y1, pz};
                    const float repeat = p_level.repeats[quad.material];
                    if (quad.kind == kMiddle) {
                        const bool isSwitch = int32_t(quad.material) == p_level.switchMaterial;
                        // A wall 128 high repeats a 64 texture twice, so v = 2. A switch texture
                        // is stretched to double height and shows half its width: v = 1, and u
                        // ends at 0.5.
                        const float v = (C - F) / (isSwitch ? 2.0f * repeat : repeat);
                        const float u1 = isSwitch ? 0.5f : 1.0f;
                        t[0] = {0, v}, t[1] = {u1, v}, t[2] = {u1, 0}, t[3] = {0, 0};
                    } else {
                        const uint16_t flags = sides[quad.side]->flags;
                        // The height at which v is 0. For a lower wall from 0 to 64 with its flag
                        // clear this is 64, so v goes from 1 at the bottom to 0 at the top; with
                        // the flag set it is 0, and v goes from 0 to -1.
                        const float origin = quad.kind == kLower ? ((flags & 2u) != 0 ? 0.0f : F)
                                                                 : ((flags & 1u) != 0 ? C : 0.0f);
                        const float vb = (origin - bottom) / repeat, vt = (origin - top) / repeat;
                        t[0] = {0, vb}, t[1] = {1, vb}, t[2] = {1, vt}, t[3] = {0, vt};
                    }
                }
                Slice& slice = p_level.slices[quad.material];
                const uint32_t k = counters[quad.material]++;
                for (uint32_t corner = 0; corner < 4; ++corner) {
                    // Points are numbered across all materials in build order, while k counts
                    // within one slice, so a slice's indices rise but may leave gaps.
                    const uint32_t point = 4 * number + corner;
                    p_level.points[point] = p[corner];
                    slice.indices[4 * k + corner] = point;
                    slice.normals[4 * k + corner] = normal;
                    slice.texCoords[4 * k + corner] = t[corner];
                }
                ++number;
            }
        }
    }
    p_level.quads = number;
}

// The light volume: 128 colour rows cleared to black, 128 data rows with
// each cell's light byte and flag.
inline void buildLightVolume(Level& p_level)
{
    p_level.lightVolume.assign(size_t(kSide) * 2 * kSide * 4, 0);
    uint8_t* pixels = p_level.lightVolume.data();
    for (uint32_t texel = 0; texel < 2 * kCells; ++texel) {
        pixels[4 * texel + 3] = 255;
    }
    for (uint32_t cell = 0; cell < kCells; ++cell) {
        const Block* block = blockAt(p_level, cell);
        if (block == nullptr) {
            continue;
        }
        const double level = std::round(double(block->light));
        uint8_t* data = pixels + 4 * size_t(kCells + cell);
        data[1] = block->lightFlag != 0 ? 255 : 0;
        // Level -128 gives 0, 0 gives 128 and 127 gives 255; the outer cases keep any other level
        // within a byte.
        data[2] = level >= 127.0 ? 255 : level < -128.0 ? 0 : uint8_t(int32_t(level) + 128);
    }
}

// Returns the number of quads, so 0 means either a failure or a level without quads. p_level must
// be freshly made, because names and effects are appended and switchMaterial is never reset.
inline uint32_t import(const std::string& p_path, Level& p_level)
{
    std::vector<uint8_t> file;
    if (!readFile(p_path, file) || file.size() < kPrefixSize) {
        return 0;
    }
    std::vector<uint8_t> data;
    unpack(file.data() + kPrefixSize, file.size() - kPrefixSize, data);
    Reader reader{data.data(), data.size()};
    if (!readTables(reader, p_level)) {
        return 0;
    }
    // Must come before buildQuads, which reads the repeats, the liquids and the switch material.
    readMaterials(p_level);
    buildQuads(p_level);
    buildLightVolume(p_level);
    return p_level.quads;
}

}  // namespace gld_import_peer

#endif
