// The bytes of GLD level files: big-endian numbers, the packed stream that
// holds the level data, the effect types and the texture-name rule.
#ifndef GAME_LEVEL_QUORVANTIS_GLD_FORMAT_H
#define GAME_LEVEL_QUORVANTIS_GLD_FORMAT_H

#include "vek_common/base/vek_types.h"
#include "vek_common/text/vek_string.h"

#include <cstddef>
#include <cstdint>

namespace vek {
class IOutputStream;
}

// The bytes before the packed stream, and the magic "LGLD" of the level data.
constexpr size_t GLD_PREFIX_SIZE = 13;
constexpr uint32_t GLD_LEVEL_MAGIC = 0x4C474C44u;
constexpr uint32_t GLD_GRID_SIDE = 128;
constexpr uint32_t GLD_GRID_CELLS = GLD_GRID_SIDE * GLD_GRID_SIDE;

// Record sizes of the level data.
constexpr size_t GLD_BLOCK_RECORD_SIZE = 32;
constexpr size_t GLD_SIDE_RECORD_SIZE = 16;
constexpr size_t GLD_EFFECT_RECORD_SIZE = 10;
constexpr size_t GLD_MATERIAL_NAME_SIZE = 8;
constexpr size_t GLD_KIND_NAME_SIZE = 4;
constexpr size_t GLD_OBJECT_RECORD_SIZE = 10;

// The effect types of the level's effects.
enum EffectTypeEnum : uint32_t {
    EFFECT_TYPE_NO_NAME = 0,
    EFFECT_TYPE_CEIL_UP = 1,
    EFFECT_TYPE_FLOOR_UP = 2,
    EFFECT_TYPE_CEIL_DOWN = 3,
    EFFECT_TYPE_FLOOR_DOWN = 4,
    EFFECT_TYPE_DOOR = 5,
    EFFECT_TYPE_DOOR2 = 6,
    EFFECT_TYPE_LIFT_UP = 7,
    EFFECT_TYPE_LIFT_DOWN = 8,
    EFFECT_TYPE_LIGHT_UP = 9,
    EFFECT_TYPE_LIGHT_DOWN = 10,
    EFFECT_TYPE_TERMINAL = 11,
    EFFECT_TYPE_DOOR_DOWN = 12,
    EFFECT_TYPE_LINKED_LIGHT = 13,
    EFFECT_TYPE_END_LEVEL = 14,
    EFFECT_TYPE_TELEPORT = 15,
    EFFECT_TYPE_BLINKING_LIGHTS = 16,
    EFFECT_TYPE_ACTIVE_ENEMY = 17,
    EFFECT_TYPE_LIFT = 18,
    EFFECT_TYPE_COUNT = 19
};

// "No name", "Ceil up" ... "Lift"; null for a value of no type.
const char* gldEffectTypeName(uint32_t p_type);

// Unpacks the packed stream of p_size bytes at p_packed into p_output, one
// byte per write, until its end marker. A stream that runs out before its
// marker (a flag byte, a literal or a match cut off) ends there: nothing is
// read past p_size.
void gldUnpack(const uint8_t* p_packed, size_t p_size, vek::IOutputStream* p_output);

// Big-endian numbers of 2 or 4 bytes.
int16_t gldReadInt16(const void* p_bytes);
uint16_t gldReadUInt16(const void* p_bytes);
int32_t gldReadInt32(const void* p_bytes);
uint32_t gldReadUInt32(const void* p_bytes);

// A texture name of 8 zero-padded bytes: the text up to the first zero byte,
// cut at its first space unless nothing stands before that space.
vek::String gldMaterialName(const uint8_t* p_bytes);

#endif
