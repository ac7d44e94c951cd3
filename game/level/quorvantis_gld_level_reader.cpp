/*
 * Decodes unpacked level data, section after section, into a GLDLevel. Records are copied into
 * byte buffers through one bounded read and their fields picked out by byte offset, so no struct
 * layout has to match the data. The section readers share the stream position and the count of
 * bytes left, so they have to be called in the order of the sections. The grid step also looks at
 * the block table, and linking blocks to effects needs both tables filled beforehand. A failed
 * step returns 0 and leaves in the level whatever it had already stored.
 */
#include "game/level/quorvantis_gld_level_reader.h"

#include "game/level/quorvantis_gld_format.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/io/vek_i_input_stream.h"

#include <climits>
#include <cstdint>
#include <cstring>

namespace {

constexpr size_t kHeaderRestSize = 11;

// A texture number as a material index (number - 1); the lowest number
// stays the lowest index, so that it still means none.
int16_t materialOf(int16_t p_number)
{
    // INT16_MIN - 1 is -32769 in int and would wrap to 32767, a plausible index, when narrowed.
    // Number 0 becomes -1; negative numbers land below -1, which readGrid() relies on.
    return p_number == INT16_MIN ? p_number : int16_t(p_number - 1);
}

int32_t materialOf(int32_t p_number)
{
    // Here the subtraction itself would overflow, which is undefined for a signed value, so the
    // lowest number is caught before it.
    return p_number == INT32_MIN ? p_number : p_number - 1;
}

}  // namespace

GLDLevelDataReader::GLDLevelDataReader(vek::IInputStream* p_stream, size_t p_size, const vek::String& p_path)
    : m_stream(p_stream), m_left(p_size), m_path(p_path)
{
}

bool_t GLDLevelDataReader::read(void* p_destination, size_t p_size, const char* p_section)
{
    if (p_size > m_left || m_stream->read(p_destination, p_size) != p_size) {
        VEK_LOG_WARN("Level file %s ends inside its %s", m_path.getData(), p_section);
        // With nothing counted as left, later reads of one byte or more fail without touching the
        // stream, whose position no longer matches a section.
        m_left = 0;
        return 0;
    }
    m_left -= p_size;
    return 1;
}

bool_t GLDLevelDataReader::readCount(uint32_t& p_count, size_t p_recordSize, const char* p_section)
{
    uint8_t bytes[4];
    if (!read(bytes, 4, p_section)) {
        return 0;
    }
    p_count = gldReadUInt32(bytes);
    // The product is formed in 64 bits: a count of 268435456 with 32-byte records gives 2^33,
    // which 32 bits would turn into 0 and let through. Passing this test also bounds the resize in
    // the callers by the size of the data.
    if (uint64_t(p_count) * p_recordSize > m_left) {
        VEK_LOG_WARN("Level file %s: the %s count %u does not fit in the data", m_path.getData(), p_section, p_count);
        return 0;
    }
    return 1;
}

bool_t GLDLevelDataReader::readMagic(bool_t& p_matches)
{
    uint8_t bytes[4];
    if (!read(bytes, 4, "magic")) {
        return 0;
    }
    // A wrong magic is not a failure: the method still returns 1, and the four bytes are consumed
    // either way.
    p_matches = gldReadUInt32(bytes) == GLD_LEVEL_MAGIC;
    return 1;
}

bool_t GLDLevelDataReader::readHeaderRest()
{
    // Read only to move the stream on to the next section; the values are dropped.
    uint8_t bytes[kHeaderRestSize];
    return read(bytes, kHeaderRestSize, "header");
}

bool_t GLDLevelDataReader::readBlocks(GLDLevel& p_level)
{
    uint32_t count = 0;
    if (!readCount(count, GLD_BLOCK_RECORD_SIZE, "block table") || !p_level.m_blocks.resize(count)) {
        return 0;
    }
    GLDMapBlock* blocks = p_level.m_blocks.getData();
    if (count != 0) {
        // Fields that the record does not supply, the effect pointers among them, start at zero;
        // resolveBlockEffects() sets those pointers later.
        std::memset(static_cast<void*>(blocks), 0, sizeof(GLDMapBlock) * count);
    }
    for (uint32_t k = 0; k < count; ++k) {
        uint8_t r[GLD_BLOCK_RECORD_SIZE];
        if (!read(r, sizeof(r), "block table")) {
            return 0;
        }
        GLDMapBlock& block = blocks[k];
        // Heights stay in file units here. The map queries divide them by 64, so 96 means 1.5
        // there.
        block.baseFloorHeight = block.floorHeight = float(gldReadInt16(r + 0));
        block.baseCeilingHeight = block.ceilingHeight = float(gldReadInt16(r + 2));
        block.floorMaterial = materialOf(gldReadInt16(r + 4));
        block.ceilingMaterial = materialOf(gldReadInt16(r + 6));
        block.blockTag = gldReadInt16(r + 8);
        block.baseLight = block.light = float(int8_t(r[10]));
        block.lightFlag = uint8_t(r[11] >> 7);
        for (uint32_t side = 0; side < 4; ++side) {
            block.sideEdges[side] = gldReadInt32(r + 12 + 4 * side);
        }
        block.triggerGroup = r[28];
        block.lightEffectId = r[29];
        block.triggerSides = r[30];
        block.effectId = r[31];
    }
    return 1;
}

bool_t GLDLevelDataReader::readSides(GLDLevel& p_level)
{
    uint32_t count = 0;
    if (!readCount(count, GLD_SIDE_RECORD_SIZE, "side table") || !p_level.m_edges.resize(count)) {
        return 0;
    }
    for (uint32_t k = 0; k < count; ++k) {
        uint8_t r[GLD_SIDE_RECORD_SIZE];
        if (!read(r, sizeof(r), "side table")) {
            return 0;
        }
        GLDMapEdge& edge = p_level.m_edges.getData()[k];
        edge.wallMaterial = materialOf(gldReadInt32(r + 0));
        const int32_t upper = gldReadInt32(r + 4);
        const int32_t lower = gldReadInt32(r + 8);
        // Unlike the wall, these two have no value for none: numbers of 1 and below give material
        // 0, while a wall number of 0 gives -1. Raising to 1 before subtracting also keeps
        // INT32_MIN from overflowing.
        edge.upperMaterial = (upper > 1 ? upper : 1) - 1;
        edge.lowerMaterial = (lower > 1 ? lower : 1) - 1;
        edge.edgeFlags = gldReadUInt16(r + 12);
    }
    return 1;
}

// The list is a chain of 32-bit words. Between groups a negative word ends the list and any other
// opens a group; inside a group 0 closes it, and any other word, negative ones included, is the
// start of an effect record. The words A, 0, B, C, 0, -1, with the rest of its record after each
// letter, give group 1 with A and group 2 with B and C.
bool_t GLDLevelDataReader::readEffects(GLDLevel& p_level)
{
    const char* const section = "effect list";
    uint32_t group = 0;
    uint8_t word[4];
    if (!read(word, 4, section)) {
        return 0;
    }
    int32_t head = gldReadInt32(word);
    while (head >= 0) {
        // A word of 0 opens a group and closes it at once, but still uses up a number.
        ++group;
        while (head != 0) {
            uint8_t r[GLD_EFFECT_RECORD_SIZE - 4];
            if (!read(r, sizeof(r), section)) {
                return 0;
            }
            GLDEffect* effect = new GLDEffect();
            // The id is the high half of the word and the type the low half: 0x00050003 is id 5,
            // type 3. The unsigned cast keeps a negative word from being shifted with its sign.
            effect->id = uint16_t(uint32_t(head) >> 16);
            effect->type = uint32_t(head) & 0xFFFFu;
            const uint16_t high = gldReadUInt16(r + 0);
            const uint16_t low = gldReadUInt16(r + 2);
            effect->requiredKey = r[4];
            // The two 16-bit parameters change meaning with the type. Heights are in 64ths and
            // times in 50ths, so 96 becomes 1.5 and 150 becomes 3.0. An effect of an unlisted type
            // is still stored, with its id, type and key.
            switch (effect->type) {
            case EFFECT_TYPE_CEIL_UP:
            case EFFECT_TYPE_FLOOR_UP:
            case EFFECT_TYPE_CEIL_DOWN:
            case EFFECT_TYPE_FLOOR_DOWN:
                effect->travel = float(high) / 64.0f;
                break;
            case EFFECT_TYPE_DOOR:
            case EFFECT_TYPE_DOOR2:
            case EFFECT_TYPE_LIFT_UP:
            case EFFECT_TYPE_LIFT_DOWN:
            case EFFECT_TYPE_DOOR_DOWN:
                effect->travel = float(high) / 64.0f;
                effect->waitTime = double(low) / 50.0;
                break;
            case EFFECT_TYPE_LIGHT_UP:
            case EFFECT_TYPE_LIGHT_DOWN:
            case EFFECT_TYPE_BLINKING_LIGHTS:
                effect->lightLevel = int8_t(high & 0xFFu);
                effect->lightPeriod = double(low) / 50.0;
                break;
            case EFFECT_TYPE_TERMINAL:
                effect->terminalKind = uint8_t(high & 0xFFu);
                break;
            case EFFECT_TYPE_LINKED_LIGHT:
                effect->lightLevel = int8_t(high & 0xFFu);
                effect->linkedEffectId = int16_t(low);
                break;
            case EFFECT_TYPE_TELEPORT:
                effect->teleportX = float(high);
                effect->teleportZ = float(low);
                break;
            case EFFECT_TYPE_ACTIVE_ENEMY:
                effect->waitTime = double(high) / 50.0;
                break;
            case EFFECT_TYPE_LIFT:
                effect->liftLow = float(high) / 64.0f;
                effect->liftHigh = float(low) / 64.0f;
                break;
            default:
                break;
            }
            // Both containers are given the same pointer, not two copies, so deleting through both
            // would free an effect twice.
            p_level.m_effectGroups.insert(group, effect);
            p_level.m_effects.insert(effect->id, effect);
            if (!read(word, 4, section)) {
                return 0;
            }
            head = gldReadInt32(word);
        }
        if (!read(word, 4, section)) {
            return 0;
        }
        head = gldReadInt32(word);
    }
    return 1;
}

void GLDLevelDataReader::resolveBlockEffects(GLDLevel& p_level)
{
    for (size_t k = 0; k < p_level.m_blocks.getSize(); ++k) {
        GLDMapBlock& block = p_level.m_blocks.getData()[k];
        auto effect = p_level.m_effects.find(block.effectId);
        block.effect = effect != p_level.m_effects.end() ? effect->m_second : nullptr;
        auto light = p_level.m_effects.find(block.lightEffectId);
        block.lightEffect = light != p_level.m_effects.end() ? light->m_second : nullptr;
    }
}

bool_t GLDLevelDataReader::readGrid(GLDLevel& p_level)
{
    vek::Array<uint8_t> bytes;
    // The bytes are all read before m_grid is allocated, so data that ends early leaves m_grid as
    // it was.
    if (!bytes.resize(size_t(GLD_GRID_CELLS) * 2) || !read(bytes.getData(), bytes.getSize(), "grid")) {
        return 0;
    }
    p_level.m_grid = new uint16_t[GLD_GRID_CELLS];
    const uint8_t* at = bytes.getData();
    for (uint32_t cell = 0; cell < GLD_GRID_CELLS; ++cell) {
        const int32_t value = gldReadInt16(at + 2 * cell);
        // The sign is dropped. Negating in 32 bits matters for -32768, whose magnitude 32768 still
        // fits uint16_t. An index past the block table is stored as it is, so users of the grid
        // must test it, as refreshLightVolume() does.
        const uint16_t index = uint16_t(value < 0 ? -value : value);
        p_level.m_grid[cell] = index;
        if (p_level.m_skyMaterial == -1 && index < p_level.m_blocks.getSize()) {
            const GLDMapBlock& block = p_level.m_blocks.getData()[index];
            // The cell needs a textured floor and a ceiling number that was negative in the data.
            // Number -1 became -2 in materialOf() and gives sky material 0; number -4 became -5
            // and gives 3. The result is at least 0, so the first match ends the search.
            if (block.floorMaterial >= 0 && block.ceilingMaterial < -1) {
                p_level.m_skyMaterial = int16_t(-2 - block.ceilingMaterial);
            }
        }
    }
    return 1;
}

bool_t GLDLevelDataReader::readMaterialNames(vek::Array<vek::String>& p_names, uint32_t p_budget)
{
    uint32_t count = 0;
    if (!readCount(count, GLD_MATERIAL_NAME_SIZE, "material names")) {
        return 0;
    }
    // A cap apart from the fit in the data, tested before the array grows; a count equal to the
    // budget passes.
    if (count > p_budget) {
        VEK_LOG_WARN("Level file %s names %u materials, more than the %u a level may have", m_path.getData(), count,
                     p_budget);
        return 0;
    }
    if (!p_names.resize(count)) {
        return 0;
    }
    for (uint32_t k = 0; k < count; ++k) {
        uint8_t name[GLD_MATERIAL_NAME_SIZE];
        if (!read(name, sizeof(name), "material names")) {
            return 0;
        }
        p_names.getData()[k] = gldMaterialName(name);
    }
    return 1;
}

bool_t GLDLevelDataReader::readObjectKindNames(GLDLevel& p_level)
{
    uint32_t count = 0;
    if (!readCount(count, GLD_KIND_NAME_SIZE, "object kind names") || !p_level.m_objectKindNames.resize(count)) {
        return 0;
    }
    for (uint32_t k = 0; k < count; ++k) {
        char name[GLD_KIND_NAME_SIZE];
        if (!read(name, sizeof(name), "object kind names")) {
            return 0;
        }
        p_level.m_objectKindNames.getData()[k] = vek::String(name, GLD_KIND_NAME_SIZE);
    }
    return 1;
}

bool_t GLDLevelDataReader::readObjects(GLDLevel& p_level)
{
    uint32_t count = 0;
    if (!readCount(count, GLD_OBJECT_RECORD_SIZE, "objects") || !p_level.m_objects.resize(count)) {
        return 0;
    }
    for (uint32_t k = 0; k < count; ++k) {
        uint8_t r[GLD_OBJECT_RECORD_SIZE];
        if (!read(r, sizeof(r), "objects")) {
            return 0;
        }
        GLDMapObject& object = p_level.m_objects.getData()[k];
        object.kind = gldReadUInt16(r + 0);
        object.positionX = gldReadUInt16(r + 2);
        object.positionZ = gldReadUInt16(r + 4);
        object.heading = gldReadUInt16(r + 6);
        object.extraByte1 = r[8];
        object.extraByte2 = r[9];
    }
    return 1;
}
