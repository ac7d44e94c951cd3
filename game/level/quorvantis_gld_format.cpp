/*
 * Turns the raw bytes of a level file into usable values. The unpacker expands the compressed
 * stream into an output stream, keeping only the last 4096 bytes as history; the number and name
 * readers then work on single fields of unpacked data. None of the functions keeps state between
 * calls, and the readers trust the caller to pass enough bytes.
 */
#include "game/level/quorvantis_gld_format.h"

#include "vek_common/io/vek_i_output_stream.h"

namespace {

constexpr uint32_t kWindowSize = 4096;
// Works as a wrap-around only while the window size is a power of two.
constexpr uint32_t kWindowMask = kWindowSize - 1;

// Indexed by the EffectTypeEnum value, so the order must match the enum.
const char* const kEffectTypeNames[EFFECT_TYPE_COUNT] = {
    "No name",    "Ceil up",  "Floor up",     "Ceil Down",    "Floor Down", "Door",     "Door2",
    "Lift up",    "Lift down", "Light up",    "Light down",   "Terminal",   "Door down", "Linked light",
    "End level",  "Teleport", "Blinking lights", "Active enemy", "Lift"};

}  // namespace

const char* gldEffectTypeName(uint32_t p_type)
{
    return p_type < EFFECT_TYPE_COUNT ? kEffectTypeNames[p_type] : nullptr;
}

void gldUnpack(const uint8_t* p_packed, size_t p_size, vek::IOutputStream* p_output)
{
    uint8_t window[kWindowSize] = {};
    uint32_t position = 0;
    size_t at = 0;
    while (at < p_size) {
        const uint8_t flags = p_packed[at++];
        for (uint32_t bit = 0; bit < 8; ++bit) {
            // Flag bits are used from the highest down: 0 announces a literal byte, 1 a two-byte
            // match.
            if ((flags & (0x80u >> bit)) == 0) {
                if (at >= p_size) {
                    return;
                }
                const uint8_t c = p_packed[at++];
                p_output->write(&c, 1);
                window[position] = c;
                position = (position + 1) & kWindowMask;
                continue;
            }
            // A match whose first byte is 0 is the end marker.
            if (at >= p_size || p_packed[at] == 0 || at + 1 >= p_size) {
                return;
            }
            const uint8_t first = p_packed[at];
            const uint8_t second = p_packed[at + 1];
            at += 2;
            // Twelve bits of distance and four of length: bytes 0x13 0x05 mean 261 back and 5
            // long.
            const uint32_t distance = uint32_t(first >> 4) * 256u + second;
            const uint32_t length = uint32_t(first & 15u) + 2u;
            for (uint32_t k = 0; k < length; ++k) {
                // Copying byte by byte lets a match overlap its own output: distance 1 repeats the
                // last byte. Distances before the start of the output read the window's initial
                // zeros.
                const uint8_t c = window[(position - distance) & kWindowMask];
                p_output->write(&c, 1);
                window[position] = c;
                position = (position + 1) & kWindowMask;
            }
        }
    }
}

int16_t gldReadInt16(const void* p_bytes)
{
    return static_cast<int16_t>(gldReadUInt16(p_bytes));
}

uint16_t gldReadUInt16(const void* p_bytes)
{
    const uint8_t* b = static_cast<const uint8_t*>(p_bytes);
    return static_cast<uint16_t>((uint32_t(b[0]) << 8) | b[1]);
}

int32_t gldReadInt32(const void* p_bytes)
{
    return static_cast<int32_t>(gldReadUInt32(p_bytes));
}

uint32_t gldReadUInt32(const void* p_bytes)
{
    const uint8_t* b = static_cast<const uint8_t*>(p_bytes);
    // Each byte is widened to unsigned before shifting, so a high top byte cannot overflow a
    // signed int.
    return (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | b[3];
}

vek::String gldMaterialName(const uint8_t* p_bytes)
{
    size_t length = 0;
    while (length < GLD_MATERIAL_NAME_SIZE && p_bytes[length] != 0) {
        ++length;
    }
    size_t cut = 0;
    while (cut < length && p_bytes[cut] != ' ') {
        ++cut;
    }
    // "WALL 01" becomes "WALL", while a name with a leading space is kept whole.
    if (cut == 0 || cut == length) {
        cut = length;
    }
    // (A length of 0 would make the string measure the bytes.)
    return cut == 0 ? vek::String() : vek::String(reinterpret_cast<const char*>(p_bytes), cut);
}
