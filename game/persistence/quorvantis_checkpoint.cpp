/*
 * Converts campaign progress to a compact byte string and back, and guards it with an HMAC over
 * everything before the trailer. The encoder writes the header, four counters, one 36-byte record
 * per filled slot and then the digest; the decoder checks the digest first and only then walks the
 * fields in the same order, so the two field lists must change together. Reading from disk is a
 * bounded read followed by that decoder. Decoding checks structure and level numbers but not
 * health, weapons or similar values, so a loaded record still has to pass
 * isCampaignCheckpointUsable.
 */
#include "game/persistence/quorvantis_checkpoint.h"

#include "game/persistence/quorvantis_checkpoint_key.h"
#include "vek_common/bytes/vek_sha1.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace quorvantis {

namespace {

constexpr uint8_t kMagic[3] = {'Q', 'R', 'V'};
constexpr uint8_t kFormat = 4;
constexpr size_t kHeaderSize = 4;
constexpr size_t kHmacBlockSize = 64;
constexpr size_t kSha1Size = 20;

// Reads unsigned 32-bit little-endian values up to a limit.
class BodyReader {
public:
    BodyReader(const uint8_t* p_data, size_t p_position, size_t p_limit)
        : m_data(p_data), m_position(p_position), m_limit(p_limit)
    {
    }

    // False, the value untouched, when the value would cross the limit.
    bool read(uint32_t& p_value)
    {
        // The subtraction is unsigned, so it relies on the position not exceeding the limit. The
        // constructor's caller must guarantee that at the start, and this check preserves it
        // afterwards.
        if (m_limit - m_position < 4) {
            return false;
        }
        const uint8_t* bytes = m_data + m_position;
        // The casts come before the shifts because a plain byte would be promoted to signed int,
        // where a top byte of 0x80 or more does not fit after a shift by 24. The bytes 2C 01 00 00
        // give 300.
        p_value = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
        m_position += 4;
        return true;
    }

    bool atLimit() const { return m_position == m_limit; }

private:
    const uint8_t* m_data;
    size_t m_position;
    size_t m_limit;
};

void appendValue(std::vector<uint8_t>& p_bytes, uint32_t p_value)
{
    // Lowest byte first, the mirror of BodyReader::read on any host byte order.
    for (int shift = 0; shift < 32; shift += 8) {
        p_bytes.push_back(static_cast<uint8_t>(p_value >> shift));
    }
}

// SHA-1 of a 64-byte block followed by p_length bytes.
void hashBlockAndData(const uint8_t* p_block, const uint8_t* p_data, size_t p_length, uint8_t p_digest[kSha1Size])
{
    // The hash function takes one contiguous range, so the block and the data are joined in a
    // temporary buffer.
    std::vector<uint8_t> message(kHmacBlockSize + p_length);
    std::memcpy(message.data(), p_block, kHmacBlockSize);
    if (p_length != 0) {
        std::memcpy(message.data() + kHmacBlockSize, p_data, p_length);
    }
    vek_computeSHA1(message.data(), static_cast<int32_t>(message.size()), p_digest);
}

bool readLevelStartState(BodyReader& p_reader, LevelStartState& p_state)
{
    // The order is the file's order and must match the encoder's list. The level number is missing
    // here because the caller reads and checks it first, and the chain stops at the first value
    // that does not fit.
    return p_reader.read(p_state.m_health) && p_reader.read(p_state.m_shields) && p_reader.read(p_state.m_energy) &&
           p_reader.read(p_state.m_credits) && p_reader.read(p_state.m_score) &&
           p_reader.read(p_state.m_ownedWeapons) && p_reader.read(p_state.m_selectedWeapon) &&
           p_reader.read(p_state.m_boostedWeapons);
}

}  // namespace

CampaignCheckpoint makeFreshCampaign()
{
    CampaignCheckpoint campaign;
    LevelStartState& first = campaign.m_levels[0];
    // Fields not set here keep their defaults, which own and select weapon 0, so the state already
    // passes isLevelStartStateUsable.
    first.m_level = 1;
    first.m_health = kNewGameHealth;
    first.m_shields = kNewGameShields;
    first.m_energy = kNewGameEnergy;
    return campaign;
}

void computeCheckpointDigest(const uint8_t* p_data, size_t p_length, uint8_t p_digest[kCheckpointDigestSize])
{
    uint8_t key[kCheckpointKeySize];
    getCheckpointKey(key);
    uint8_t inner[kHmacBlockSize];
    uint8_t outer[kHmacBlockSize];
    // The key fills only the first 32 bytes of a block. HMAC pads a short key with zeros, and XOR
    // with zero leaves the pad bytes 32 to 63 as they are set here.
    std::memset(inner, 0x36, sizeof(inner));
    std::memset(outer, 0x5C, sizeof(outer));
    for (uint32_t i = 0; i < kCheckpointKeySize; ++i) {
        inner[i] ^= key[i];
        outer[i] ^= key[i];
    }
    uint8_t innerDigest[kSha1Size];
    hashBlockAndData(inner, p_data, p_length, innerDigest);
    hashBlockAndData(outer, innerDigest, sizeof(innerDigest), p_digest);
    std::memset(key, 0, sizeof(key));
    std::memset(inner, 0, sizeof(inner));
    std::memset(outer, 0, sizeof(outer));
}

bool decodeCampaignCheckpoint(const uint8_t* p_data, size_t p_length, CampaignCheckpoint& p_checkpoint)
{
    // R4: the smallest content that can hold a header and a digest.
    if (p_length < kHeaderSize + kCheckpointDigestSize || std::memcmp(p_data, kMagic, sizeof(kMagic)) != 0 ||
        p_data[3] != kFormat) {
        return false;
    }
    // R5.
    const size_t limit = p_length - kCheckpointDigestSize;
    // The length check above keeps the limit from wrapping. The smallest input, 24 bytes, gives a
    // limit of 4: the digest then covers the header alone, and the first body read fails.
    uint8_t digest[kCheckpointDigestSize];
    computeCheckpointDigest(p_data, limit, digest);
    if (std::memcmp(digest, p_data + limit, sizeof(digest)) != 0) {
        return false;
    }
    // R6: every value checked as it is read, into a scratch record.
    BodyReader reader(p_data, kHeaderSize, limit);
    CampaignCheckpoint scratch;
    uint32_t complete = 0;
    uint32_t count = 0;
    // Short-circuiting makes each range check run right after its read. The current level is only
    // read here, because whether it names a filled slot is not known until the records are in. The
    // complete flag is accepted only when all 20 levels are unlocked.
    if (!reader.read(scratch.m_highestUnlockedLevel) || scratch.m_highestUnlockedLevel < 1 ||
        scratch.m_highestUnlockedLevel > kCampaignLevelCount || !reader.read(scratch.m_currentLevel) ||
        !reader.read(complete) || complete > 1 || (complete == 1 && scratch.m_highestUnlockedLevel != kCampaignLevelCount) ||
        !reader.read(count) || count < 1 || count > scratch.m_highestUnlockedLevel) {
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        LevelStartState state;
        // The level is confined to 1 to 20 before it serves as an index. Records may come in any
        // order, but a filled slot refuses a second one: levels 1, 3, 3 fail at the third record.
        if (!reader.read(state.m_level) || state.m_level < 1 || state.m_level > kCampaignLevelCount ||
            !readLevelStartState(reader, state) || state.m_level > scratch.m_highestUnlockedLevel ||
            scratch.m_levels[state.m_level - 1].m_level != 0) {
            return false;
        }
        scratch.m_levels[state.m_level - 1] = state;
    }
    // R7.
    const uint32_t current = scratch.m_currentLevel;
    // Bytes left over after the counted records reject the file, as does a missing level 1. A
    // current level of 3 needs slot 2 filled, and its upper bound is tested before the slot is
    // indexed.
    if (!reader.atLimit() || scratch.m_levels[0].m_level == 0 ||
        (current != 0 && (current > kCampaignLevelCount || scratch.m_levels[current - 1].m_level == 0))) {
        return false;
    }
    // R8.
    scratch.m_campaignComplete = complete != 0 ? 1 : 0;
    p_checkpoint = scratch;
    return true;
}

CheckpointStatus readCampaignCheckpoint(const vek::String& p_path, CampaignCheckpoint& p_checkpoint)
{
    if (p_path.isEmpty()) {
        return CheckpointStatus::Unavailable;
    }
    FILE* file = std::fopen(p_path.getData(), "rb");
    if (file == nullptr) {
        // ENOENT separates a player without a save from a file that is there but cannot be opened.
        return errno == ENOENT ? CheckpointStatus::Absent : CheckpointStatus::Unavailable;
    }
    // One read into a buffer one byte larger than the largest file.
    uint8_t buffer[kCheckpointMaximumSize + 1];
    // A file of 4095 bytes leaves one byte of the buffer free, while a longer one fills it and is
    // reported as damaged below.
    const size_t length = std::fread(buffer, 1, sizeof(buffer), file);
    // The error flag belongs to the stream, so it must be fetched before the close.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        return CheckpointStatus::Unavailable;
    }
    if (length == sizeof(buffer) || !decodeCampaignCheckpoint(buffer, length, p_checkpoint)) {
        return CheckpointStatus::Damaged;
    }
    return CheckpointStatus::Loaded;
}

std::vector<uint8_t> encodeCampaignCheckpoint(const CampaignCheckpoint& p_checkpoint)
{
    // The count precedes the records in the file, so the filled slots are counted in a separate
    // pass.
    uint32_t count = 0;
    for (const LevelStartState& state : p_checkpoint.m_levels) {
        count += state.m_level != 0 ? 1 : 0;
    }
    std::vector<uint8_t> bytes(kMagic, kMagic + sizeof(kMagic));
    // 16 bytes for the four counters and 36 for the nine fields of a record. With all 20 slots
    // filled the file is 4 + 16 + 720 + 20 = 760 bytes, well below the reader's maximum.
    bytes.reserve(kHeaderSize + 16 + 36 * count + kCheckpointDigestSize);
    bytes.push_back(kFormat);
    appendValue(bytes, p_checkpoint.m_highestUnlockedLevel);
    appendValue(bytes, p_checkpoint.m_currentLevel);
    appendValue(bytes, p_checkpoint.m_campaignComplete ? 1 : 0);
    appendValue(bytes, count);
    for (const LevelStartState& state : p_checkpoint.m_levels) {
        if (state.m_level == 0) {
            continue;
        }
        for (uint32_t value : {state.m_level, state.m_health, state.m_shields, state.m_energy, state.m_credits,
                               state.m_score, state.m_ownedWeapons, state.m_selectedWeapon, state.m_boostedWeapons}) {
            appendValue(bytes, value);
        }
    }
    uint8_t digest[kCheckpointDigestSize];
    // The digest must be taken before it is appended, since the decoder hashes only the bytes in
    // front of it.
    computeCheckpointDigest(bytes.data(), bytes.size(), digest);
    bytes.insert(bytes.end(), digest, digest + sizeof(digest));
    return bytes;
}

bool isLevelStartStateUsable(const LevelStartState& p_state)
{
    const uint32_t owned = p_state.m_ownedWeapons;
    // The selected weapon is bounded before it becomes a shift count. With weapons 0 and 2 owned
    // (5), a boost mask of 4 passes, while 2 leaves a bit outside the owned set and fails.
    return p_state.m_health >= 1 && p_state.m_health <= 100 && p_state.m_shields <= 100 &&
           p_state.m_energy <= 9999 && p_state.m_credits <= 99999 && owned <= 63 && (owned & 1) != 0 &&
           (p_state.m_boostedWeapons & ~owned) == 0 && (p_state.m_boostedWeapons & (1u << 3)) == 0 &&
           p_state.m_selectedWeapon <= 5 && (owned & (1u << p_state.m_selectedWeapon)) != 0;
}

bool isCampaignCheckpointUsable(const CampaignCheckpoint& p_checkpoint)
{
    for (const LevelStartState& state : p_checkpoint.m_levels) {
        // Empty slots are skipped because their default health of 0 would fail the rule.
        if (state.m_level != 0 && !isLevelStartStateUsable(state)) {
            return false;
        }
    }
    return true;
}

}  // namespace quorvantis
