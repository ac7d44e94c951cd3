/*
 * Turns a level description into the bytes of a level file and saves them. Data flows one way:
 * levelData() lays the level out as big-endian records, pack() compresses that run of bytes,
 * levelFile() puts an unpacked prefix before it, and writeBytes() stores the result. Errors travel
 * back as false with a text, and the encoding ends before the target file is opened, so a rejected
 * level leaves an existing file as it was.
 */
#include "quorvantis_gld_writer.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace gld_writer {

namespace {

// The match fields set these limits: twelve bits of distance reach 4096 back, and four bits hold
// the length less 2, so 0 to 15 stand for 2 to 17.
constexpr uint32_t kWindow = 4096;
constexpr uint32_t kMinMatch = 2;
constexpr uint32_t kMaxMatch = 17;
// Bounds the search on repetitive data, where one byte pair may have thousands of earlier
// positions; a longer match further down the chain can be missed.
constexpr uint32_t kChainLimit = 48;
const char kPrefix[kPrefixSize + 1] = "QRVS-GLD-TEST";

// Returns false in every case so that a caller can report and leave in one statement; a null
// p_error drops the text.
bool fail(std::string* p_error, const std::string& p_text)
{
    if (p_error != nullptr) {
        *p_error = p_text;
    }
    return false;
}

// Pads a short name with zeros and cuts a long one at p_width; a name of exactly that width gets
// no ending zero.
void putName(std::vector<uint8_t>& p_out, const std::string& p_name, size_t p_width)
{
    const size_t at = p_out.size();
    p_out.resize(at + p_width, 0);
    std::memcpy(p_out.data() + at, p_name.data(), p_name.size() < p_width ? p_name.size() : p_width);
}

// Packs items eight to a flag byte.
class ItemWriter {
public:
    explicit ItemWriter(std::vector<uint8_t>& p_out) : m_out(p_out) {}
    void literal(uint8_t p_byte) { item(false, {p_byte}, 1); }
    void match(uint32_t p_distance, uint32_t p_length)
    {
        // Distance 300 with length 5 gives d = 0x12C, stored as the bytes 0x13 and 0x2C.
        const uint32_t d = p_distance % kWindow;
        item(true, {uint8_t(((d >> 8) << 4) | (p_length - 2)), uint8_t(d & 0xFF)}, 2);
    }
    // The end marker is a match item cut to one zero byte, so p_count is 1 although the array
    // holds two.
    void end() { item(true, {0, 0}, 1); }

private:
    void item(bool p_match, std::array<uint8_t, 2> p_bytes, size_t p_count)
    {
        // The flag byte is reserved before its items and filled in as they arrive, the first item
        // in the highest bit. Bits left over in the last group stay 0.
        if (m_bit == 8) {
            m_flagAt = m_out.size();
            m_out.push_back(0);
            m_bit = 0;
        }
        if (p_match) {
            m_out[m_flagAt] |= uint8_t(0x80u >> m_bit);
        }
        ++m_bit;
        m_out.insert(m_out.end(), p_bytes.begin(), p_bytes.begin() + p_count);
    }

    std::vector<uint8_t>& m_out;
    // An index and not a pointer, since appending items may move the vector's storage.
    size_t m_flagAt = 0;
    // Starts as a full group, so the first item opens a flag byte and empty input still gets one
    // for its end marker.
    uint32_t m_bit = 8;
};

}  // namespace

void Level::fill(uint32_t p_row, uint32_t p_column, uint32_t p_rows, uint32_t p_columns, int16_t p_value)
{
    // Cells beyond the grid are dropped: 5 rows from row 126 fill only 126 and 127.
    for (uint32_t r = p_row; r < p_row + p_rows && r < kGridSide; ++r) {
        for (uint32_t c = p_column; c < p_column + p_columns && c < kGridSide; ++c) {
            cell(r, c) = p_value;
        }
    }
}

void put16(std::vector<uint8_t>& p_out, uint32_t p_value)
{
    p_out.push_back(uint8_t(p_value >> 8));
    p_out.push_back(uint8_t(p_value));
}

void put32(std::vector<uint8_t>& p_out, uint32_t p_value)
{
    put16(p_out, p_value >> 16);
    put16(p_out, p_value);
}

// Replaces what p_data held. On failure it keeps the part written so far, so the bytes are usable
// only after true.
bool levelData(const Level& p_level, std::vector<uint8_t>& p_data, std::string* p_error)
{
    if (p_level.grid.size() != kGridCells) {
        return fail(p_error, "the grid must hold 128 x 128 cells");
    }
    std::vector<uint8_t>& out = p_data;
    out.clear();
    putName(out, "LGLD", 4);
    put16(out, 1);
    put32(out, 0);
    out.push_back(0);
    put32(out, 0);
    put32(out, uint32_t(p_level.blocks.size()));
    for (const Block& b : p_level.blocks) {
        put16(out, uint16_t(b.floorHeight));
        put16(out, uint16_t(b.ceilingHeight));
        put16(out, uint16_t(b.floorTexture));
        put16(out, uint16_t(b.ceilingTexture));
        put16(out, uint16_t(b.tag));
        out.push_back(uint8_t(b.light));
        out.push_back(b.flags);
        for (int32_t side : b.sides) {
            // Negative indices keep their two's complement form: -1 becomes FF FF FF FF.
            put32(out, uint32_t(side));
        }
        out.push_back(b.triggerGroup);
        out.push_back(b.lightEffectId);
        out.push_back(b.triggerSides);
        out.push_back(b.effectId);
    }
    put32(out, uint32_t(p_level.sides.size()));
    for (const Side& s : p_level.sides) {
        put32(out, uint32_t(s.wallTexture));
        put32(out, uint32_t(s.upperTexture));
        put32(out, uint32_t(s.lowerTexture));
        put16(out, s.edgeFlags);
        put16(out, 0);
    }
    for (const std::vector<Effect>& group : p_level.groups) {
        for (const Effect& e : group) {
            if (e.id >= 32768) {
                return fail(p_error, "effect id " + std::to_string(e.id) + " does not fit in 15 bits");
            }
            if (e.id == 0 && e.type == 0) {
                return fail(p_error, "an effect of id 0 and type 0 reads as the end of its group");
            }
            // Id 3 with type 6 is written as 00 03 00 06.
            put32(out, (e.id << 16) | e.type);
            put16(out, e.high);
            put16(out, e.low);
            out.push_back(e.requiredKey);
            out.push_back(0);
        }
        // A zero word closes each group, so an empty group is just this word and the groups after
        // it keep their place.
        put32(out, 0);
    }
    put32(out, 0xFFFFFFFFu);
    // The grid's 32 KiB at once (the fuzz targets write one per input).
    const size_t grid = out.size();
    // Sized by kGridCells while the loop below runs over the grid itself; the check at the top
    // keeps the two equal.
    out.resize(grid + 2 * kGridCells);
    uint8_t* cells = out.data() + grid;
    for (int16_t value : p_level.grid) {
        *cells++ = uint8_t(uint16_t(value) >> 8);
        *cells++ = uint8_t(value);
    }
    put32(out, uint32_t(p_level.materials.size()));
    for (const std::string& name : p_level.materials) {
        if (name.size() > 8) {
            return fail(p_error, "texture name \"" + name + "\" is longer than 8 bytes");
        }
        putName(out, name, 8);
    }
    put32(out, uint32_t(p_level.kinds.size()));
    for (const std::string& name : p_level.kinds) {
        if (name.size() > 4) {
            return fail(p_error, "object kind name \"" + name + "\" is longer than 4 bytes");
        }
        putName(out, name, 4);
    }
    put32(out, uint32_t(p_level.objects.size()));
    for (const Object& o : p_level.objects) {
        put16(out, o.kind);
        put16(out, o.x);
        put16(out, o.z);
        put16(out, o.heading);
        out.push_back(o.extra1);
        out.push_back(o.extra2);
    }
    return true;
}

std::vector<uint8_t> pack(const std::vector<uint8_t>& p_data, Packing p_packing)
{
    std::vector<uint8_t> out;
    ItemWriter items(out);
    const size_t size = p_data.size();
    if (p_packing == Packing::Literal) {
        // Whole groups of eight literals as they are (a zero flag byte, then
        // the bytes): the fuzz targets wrap every input so.
        const size_t whole = size - size % 8;
        // For 20 bytes, two whole groups take 18, then a flag byte, 4 literals and the end marker
        // bring the output to 24; the reserve of 26 avoids a reallocation.
        out.reserve(size + size / 8 + 4);
        out.resize(whole + whole / 8);
        uint8_t* group = out.data();
        for (size_t at = 0; at < whole; at += 8, group += 9) {
            group[0] = 0;
            std::memcpy(group + 1, p_data.data() + at, 8);
        }
        for (size_t at = whole; at < size; ++at) {
            items.literal(p_data[at]);
        }
        items.end();
        return out;
    }
    // Greedy: the longest match among the latest positions of the same two
    // bytes within the window (distance 4096 is stored as 0).
    std::vector<int64_t> head(65536, -1);
    // head gives the latest position of a byte pair and previous the one before it, with -1 ending
    // the chain.
    std::vector<int64_t> previous(size, -1);
    auto link = [&](size_t p_at) {
        // The last byte starts no pair, so it is left unlinked.
        if (p_at + 1 < size) {
            const uint32_t key = (uint32_t(p_data[p_at]) << 8) | p_data[p_at + 1];
            previous[p_at] = head[key];
            head[key] = int64_t(p_at);
        }
    };
    size_t at = 0;
    while (at < size) {
        uint32_t bestLength = 0;
        size_t bestDistance = 0;
        if (at + 1 < size) {
            const uint32_t key = (uint32_t(p_data[at]) << 8) | p_data[at + 1];
            uint32_t steps = 0;
            for (int64_t candidate = head[key]; candidate >= 0 && steps < kChainLimit;
                 candidate = previous[size_t(candidate)], ++steps) {
                const size_t distance = at - size_t(candidate);
                // Positions are linked in rising order, so distances only grow along a chain and
                // the rest are out of reach too.
                if (distance > kWindow) {
                    break;
                }
                uint32_t length = 0;
                // The match may run past its own start: in "aaaaaa" the first byte is a literal
                // and the other five are a match at distance 1, which a reader must copy byte by
                // byte.
                while (length < kMaxMatch && at + length < size &&
                       p_data[size_t(candidate) + length] == p_data[at + length]) {
                    ++length;
                }
                // A first byte of 0 is the end marker: short near matches stay literals.
                const bool storable = length >= kMinMatch && !(distance < 256 && length == kMinMatch);
                // On equal lengths the first found, which is the nearest, stays.
                if (storable && length > bestLength) {
                    bestLength = length;
                    bestDistance = distance;
                }
            }
        }
        if (bestLength >= kMinMatch) {
            items.match(uint32_t(bestDistance), bestLength);
            // Positions inside the match are linked as well, so later matches can begin in its
            // middle.
            for (uint32_t k = 0; k < bestLength; ++k) {
                link(at + k);
            }
            at += bestLength;
        } else {
            items.literal(p_data[at]);
            link(at);
            ++at;
        }
    }
    items.end();
    return out;
}

std::vector<uint8_t> levelFile(const std::vector<uint8_t>& p_data, Packing p_packing)
{
    // Copies exactly kPrefixSize bytes, leaving out the array's extra last one.
    std::vector<uint8_t> file(kPrefix, kPrefix + kPrefixSize);
    const std::vector<uint8_t> packed = pack(p_data, p_packing);
    file.insert(file.end(), packed.begin(), packed.end());
    return file;
}

bool levelFile(const Level& p_level, Packing p_packing, std::vector<uint8_t>& p_file, std::string* p_error)
{
    std::vector<uint8_t> data;
    if (!levelData(p_level, data, p_error)) {
        return false;
    }
    // Reached only on success, so p_file is untouched when the level is rejected.
    p_file = levelFile(data, p_packing);
    return true;
}

bool writeBytes(const std::string& p_path, const std::vector<uint8_t>& p_bytes)
{
    FILE* file = std::fopen(p_path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = p_bytes.empty() || std::fwrite(p_bytes.data(), 1, p_bytes.size(), file) == p_bytes.size();
    // fclose() comes first so that it runs even after a short write; its own failure counts
    // because buffered bytes may reach the disk only then.
    return std::fclose(file) == 0 && written;
}

bool writeLevelFile(const std::string& p_path, const Level& p_level, Packing p_packing, std::string* p_error)
{
    std::vector<uint8_t> file;
    if (!levelFile(p_level, p_packing, file, p_error)) {
        return false;
    }
    return writeBytes(p_path, file) || fail(p_error, "cannot write " + p_path);
}

}  // namespace gld_writer
