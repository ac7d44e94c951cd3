// GLD files planned from a few input bytes, for the fuzz targets of the GLD
// readers: an objects library whose frames may be wide and tall, with long
// chains of posts shared by many columns; and a level of a few blocks,
// sides, effects and grid rectangles whose texture names come from the
// files beside it (liquids, the switch, the END1 fallback, skies, names
// without a file, one name many times) and whose objects hold a player start.
// Past the input's end every byte reads as 0.
#ifndef VEK_FUZZ_GLD_PLANS_H
#define VEK_FUZZ_GLD_PLANS_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fuzz_shape_bytes.h"
#include "quorvantis_gld_writer.h"
#include "quorvantis_ogld_writer.h"

namespace vek_fuzz {

// What a planned objects file may hold at most: larger plans are cut. An
// input's time grows with it (most of it making the posts); 16 KiB still
// makes frames past the reader's pixel limits and thousands of columns on
// long chains.
constexpr size_t kPlannedObjectBytes = size_t(1) << 14;

inline uint16_t planWord(Bytes& p_in)
{
    return uint16_t(p_in.byte() | (uint32_t(p_in.byte()) << 8));
}

// A count from one byte, mostly small: 0 to 239 as they are, then 4,096 to
// 65,535 in 16 steps.
inline uint32_t planCount(Bytes& p_in)
{
    const uint32_t value = p_in.byte();
    return value < 240 ? value : ((value - 239) * 4096 < 65536 ? (value - 239) * 4096 : 65535);
}

// A frame of up to three chains of posts and up to 65,532 columns starting
// at their posts, inside them or at their ends. p_budget counts down the
// bytes the file may still take; a chain takes at most half of them, so
// that columns are left to share it.
inline gld_writer::ObjectFrame planObjectFrame(Bytes& p_in, size_t& p_budget)
{
    gld_writer::ObjectFrame frame;
    const uint8_t shape = p_in.byte();
    frame.word1 = (shape & 1) != 0 ? planWord(p_in) : p_in.byte();
    frame.word2 = p_in.byte();
    frame.word3 = (shape & 2) != 0 ? p_in.byte() : 0;
    const uint32_t rows = uint32_t(frame.word1) + frame.word3 + 1;
    // Tops mostly inside the rows, sometimes one past them.
    uint32_t tops = (shape & 4) != 0 ? rows + 1 : rows;
    tops = tops < 255 ? tops : 255;
    const uint32_t sources = 1 + p_in.byte() % 3;
    // Each chain's post offsets, then its end byte's.
    std::vector<std::vector<uint32_t>> postOffsets;
    for (uint32_t source = 0; source < sources; ++source) {
        const uint8_t kind = p_in.byte();
        const uint32_t posts = planCount(p_in);
        const uint32_t longest = 1 + kind % 8;
        const uint32_t seed = p_in.byte();
        std::vector<gld_writer::Post> chain;
        std::vector<uint32_t> offsets;
        uint32_t bytes = 1;
        for (uint32_t k = 0; k < posts && bytes + 10 < p_budget / 2; ++k) {
            offsets.push_back(bytes - 1);
            gld_writer::Post post;
            post.top = uint8_t((seed + k * (1 + seed % 7)) % tops);
            const uint32_t length = 1 + (k * 5 + seed) % longest;
            post.pixels.resize(length);
            uint8_t* pixels = post.pixels.data();
            for (uint32_t j = 0; j < length; ++j) {
                pixels[j] = uint8_t(k * 3 + j + seed);
            }
            bytes += 2 + length;
            chain.push_back(std::move(post));
        }
        offsets.push_back(bytes - 1);
        p_budget = bytes < p_budget ? p_budget - bytes : 0;
        postOffsets.push_back(std::move(offsets));
        frame.columns.push_back(std::move(chain));
    }
    const uint32_t count = planCount(p_in);
    const uint32_t shared = count < 65535 - sources ? count : 65535 - sources;
    const uint8_t placing = p_in.byte();
    const uint32_t stride = 1 + p_in.byte();
    for (uint32_t j = 0; j < shared && p_budget > 4; ++j, p_budget -= 4) {
        const uint32_t column = uint32_t(frame.columns.size());
        const uint32_t source = j % sources;
        const std::vector<uint32_t>& offsets = postOffsets[source];
        uint32_t offset = 0;
        if (placing % 3 == 1) {
            offset = (j * stride) % (offsets.back() + 1);  // any byte, inside posts too
        } else if (placing % 3 == 2) {
            offset = offsets[(size_t(j) * stride) % offsets.size()];  // a post or the end byte
        }
        frame.columns.emplace_back();
        frame.sharedStarts[column] = {source, offset};
    }
    p_budget = p_budget > 8 + 4 * frame.columns.size() ? p_budget - 8 - 4 * frame.columns.size() : 0;
    return frame;
}

// One to three objects of one to four frames; a small last frame is
// sometimes repeated up to 137 to 140 frames in all.
inline std::vector<gld_writer::ObjectEntry> planObjects(Bytes& p_in)
{
    static const char* const s_names[4] = {"SKUL", "AMMO", "AM", "    "};
    std::vector<gld_writer::ObjectEntry> objects(1 + p_in.byte() % 3);
    size_t budget = kPlannedObjectBytes;
    for (gld_writer::ObjectEntry& object : objects) {
        const uint8_t header = p_in.byte();
        object.name = s_names[header % 4];
        object.longName = (header & 4) != 0 ? "long name" : "";
        object.headerKind = uint8_t((header >> 3) % 7);
        object.headerByte = int8_t(p_in.byte());
        const uint32_t frames = 1 + p_in.byte() % 4;
        size_t last = 0;
        for (uint32_t k = 0; k < frames; ++k) {
            const size_t before = budget;
            object.frames.push_back(planObjectFrame(p_in, budget));
            last = before - budget;
        }
        const uint8_t repeat = p_in.byte();
        const size_t copies = repeat >= 252 ? 137 + (repeat - 252) - frames : 0;
        if (copies != 0 && last * copies < budget) {
            object.frames.resize(frames + copies, object.frames.back());
            budget -= last * copies;
        }
    }
    return objects;
}

// Texture names: those the fuzz level's folder has files for, END1_1 (whose
// file is missing, so END1's is read), names without a file, and one cut at
// its space.
inline const std::vector<std::string>& plannedTextureNames()
{
    static const std::vector<std::string> s_names = {
        "FLOOR", "WALL", "CEIL", "Blob01_1", "Blob02_1", "Blob03_1", "Swtc03_1", "END1_1",
        "END1", "Sky01", "Sky3", "Sky05", "MISSING", " SPACE", "FLOOR 2"};
    return s_names;
}

inline gld_writer::Level planLevel(Bytes& p_in)
{
    static const char* const s_kinds[8] = {"SKUL", "CYB1", "WALK", "EYE1", "SPID", "HLTH", "KEYR", "NONE"};
    const std::vector<std::string>& names = plannedTextureNames();
    gld_writer::Level level;
    const uint32_t materials = 1 + p_in.byte() % 8;
    for (uint32_t k = 0; k < materials; ++k) {
        level.materials.push_back(names[p_in.byte() % names.size()]);
    }
    // Sometimes one name many times: up to 320, or more than the budget.
    const uint8_t many = p_in.byte();
    if (many % 8 == 1) {
        level.materials.resize(level.materials.size() + 64 + (many >> 2), level.materials[0]);
    } else if (many % 8 == 2) {
        level.materials.resize(4097, level.materials.back());
    }
    const uint32_t sides = 1 + p_in.byte() % 4;
    for (uint32_t k = 0; k < sides; ++k) {
        gld_writer::Side side;
        side.wallTexture = int32_t(p_in.byte() % (materials + 2)) - 1;
        side.upperTexture = int32_t(p_in.byte() % (materials + 2)) - 1;
        side.lowerTexture = int32_t(p_in.byte() % (materials + 2)) - 1;
        side.edgeFlags = p_in.byte() % 4;
        level.sides.push_back(side);
    }
    const uint32_t groups = p_in.byte() % 4;
    for (uint32_t g = 0; g < groups; ++g) {
        std::vector<gld_writer::Effect> group(p_in.byte() % 4);
        for (gld_writer::Effect& effect : group) {
            effect.id = 1 + p_in.byte() % 8;
            effect.type = p_in.byte() % 20;
            effect.high = planWord(p_in);
            effect.low = planWord(p_in);
            effect.requiredKey = p_in.byte() % 6;
        }
        level.groups.push_back(group);
    }
    const uint32_t blocks = 1 + p_in.byte() % 8;
    for (uint32_t k = 0; k < blocks; ++k) {
        gld_writer::Block block;
        block.floorHeight = int16_t(int8_t(p_in.byte()) * 4);
        block.ceilingHeight = int16_t(block.floorHeight + 32 + p_in.byte());
        block.floorTexture = int16_t(p_in.byte() % (materials + 3)) - 1;
        block.ceilingTexture = int16_t(p_in.byte() % (materials + 4)) - 3;
        block.light = int8_t(p_in.byte());
        block.flags = p_in.byte() & 0x80;
        for (int32_t& side : block.sides) {
            side = int32_t(p_in.byte() % (sides + 1));
        }
        block.triggerGroup = uint8_t(p_in.byte() % (groups + 2));
        block.lightEffectId = p_in.byte() % 10;
        block.triggerSides = p_in.byte();
        block.effectId = p_in.byte() % 10;
        level.blocks.push_back(block);
    }
    // Cells outside the rectangles name no block (closed), so that the
    // geometry stays within them.
    level.grid.assign(gld_writer::kGridCells, int16_t(blocks));
    const uint32_t rectangles = 1 + p_in.byte() % 12;
    for (uint32_t k = 0; k < rectangles; ++k) {
        const uint32_t row = p_in.byte() % 128;
        const uint32_t column = p_in.byte() % 128;
        const uint32_t height = 1 + p_in.byte() % 12;
        const uint32_t width = 1 + p_in.byte() % 12;
        const uint8_t value = p_in.byte();
        const int16_t block = int16_t(value % (blocks + 2));
        level.fill(row, column, height, width, (value & 0x80) != 0 ? int16_t(-block) : block);
    }
    const uint32_t kinds = p_in.byte() % 5;
    for (uint32_t k = 0; k < kinds; ++k) {
        level.kinds.push_back(s_kinds[p_in.byte() % 8]);
    }
    // A player start first, mostly inside the map, then other objects.
    const uint8_t start = p_in.byte();
    const uint32_t objects = start % 6;
    for (uint32_t k = 0; k < objects; ++k) {
        gld_writer::Object object;
        const uint8_t place = p_in.byte();
        object.kind = k == 0 && (start & 0x80) == 0 ? 0 : uint16_t(place % (kinds + 2));
        if ((place & 0x40) != 0) {
            object.x = planWord(p_in);
            object.z = planWord(p_in);
        } else {
            object.x = uint16_t((p_in.byte() % 128) * 64 + 32);
            object.z = uint16_t((p_in.byte() % 128) * 64 + 32);
        }
        object.heading = planWord(p_in);
        object.extra1 = p_in.byte();
        object.extra2 = p_in.byte();
        level.objects.push_back(object);
    }
    return level;
}

}  // namespace vek_fuzz

#endif
