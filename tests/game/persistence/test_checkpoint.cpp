// The campaign checkpoint: the encoder's file checked from outside, the
// reader's rejections one R-step at a time (each leaving the record as it
// was), the statuses of unusable storage, the key setting, the start-up
// record check and the atomic replacement's clash rule.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "game/persistence/quorvantis_atomic_file.h"
#include "game/persistence/quorvantis_checkpoint.h"
#include "game/persistence/quorvantis_checkpoint_key.h"
#include "game/vek_test_game_setup.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_test_ordinary_user.h"

namespace test_checkpoint {

using quorvantis::CampaignCheckpoint;
using quorvantis::CheckpointStatus;
using quorvantis::LevelStartState;
using vek_test::TemporaryDirectory;

namespace {

// The nine values of one level record in the order in which the file stores them, 4 bytes each and
// 36 in all.
typedef std::array<uint32_t, 9> Record;

// The values are passed by position, so the order of the members in LevelStartState must match the
// order in the file; a change to one without the other makes the comparisons here fail.
LevelStartState stateOf(const Record& p_record)
{
    return LevelStartState{p_record[0], p_record[1], p_record[2], p_record[3], p_record[4],
                           p_record[5], p_record[6], p_record[7], p_record[8]};
}

// A record that differs by level: level 2 gives 52 as its second value and 62674 as its sixth. The
// mask 0x0B has bits 0, 1 and 3 set, which agrees with weapon 3 in hand and a boost on bit 1.
// Levels 0 and 21 are also asked for, to build records that must be refused.
Record record(uint32_t p_level)
{
    return Record{p_level, 50 + p_level, 20, 900, 1200, 31337 * p_level, 0x0B, 3, 0x02};
}

// A file as the reader sees it, field by field; the digest is computed over
// everything before it unless a flipped or appended byte follows.
struct RawFile {
    // The defaults describe a file that keeps the reader's rules, with level 1 as its one record
    // and 5 as the highest level, so a test case needs to change just the fields it is about. A
    // current level of 0 needs no filled slot.
    uint8_t m_format = 4;
    uint32_t m_highest = 5;
    uint32_t m_current = 0;
    uint32_t m_complete = 0;
    std::optional<uint32_t> m_count;  // the records' count unless given
    std::vector<Record> m_records = {record(1)};
    size_t m_gap = 0;  // bytes between the records and the digest

    // Lays out the file by hand, apart from the encoder, so that the two can be compared: header,
    // records, gap, digest. The digest call is shared with the game code, which is why another
    // test checks it with Python.
    std::vector<uint8_t> bytes() const
    {
        std::vector<uint8_t> out = {'Q', 'R', 'V', m_format};
        auto put = [&out](uint32_t p_value) {
            // Lowest byte first whatever the machine's own byte order: 5 becomes 05 00 00 00.
            for (int shift = 0; shift < 32; shift += 8) {
                out.push_back(uint8_t(p_value >> shift));
            }
        };
        put(m_highest);
        put(m_current);
        put(m_complete);
        // A count given by the test may disagree with the records that follow, as in the case that
        // claims two records and holds one.
        put(m_count ? *m_count : uint32_t(m_records.size()));
        for (const Record& r : m_records) {
            for (uint32_t value : r) {
                put(value);
            }
        }
        // The gap goes in before the digest is computed, so a file with a gap has a correct digest
        // and must be refused for its length: 80 bytes where one record calls for 76.
        out.insert(out.end(), m_gap, 0);
        uint8_t digest[quorvantis::kCheckpointDigestSize];
        // Computed last, over the changed fields too. A file with a broken field therefore still
        // passes the digest check and reaches the rule that the case is meant to test.
        quorvantis::computeCheckpointDigest(out.data(), out.size(), digest);
        out.insert(out.end(), digest, digest + sizeof(digest));
        return out;
    }
};

// A record unlike anything the files hold, to see that a failed read keeps it.
CampaignCheckpoint sentinel()
{
    // Level 7 alone is filled, a state that no file in these tests produces. A failed read must
    // leave exactly this, and a good one must replace all of it, slot 7 included.
    CampaignCheckpoint checkpoint;
    checkpoint.m_levels[6] = stateOf(Record{7, 1, 2, 3, 4, 5, 1, 0, 0});
    checkpoint.m_highestUnlockedLevel = 7;
    checkpoint.m_currentLevel = 7;
    return checkpoint;
}

std::string hex(const uint8_t* p_bytes, size_t p_size)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < p_size; ++i) {
        // High half first, so 0xA3 becomes "a3", the form that Python's hexdigest and
        // bytes.fromhex use.
        out += digits[p_bytes[i] >> 4];
        out += digits[p_bytes[i] & 15];
    }
    return out;
}

// The same file name is used for each call and the earlier content is overwritten, so the result
// depends on the bytes passed in and not on the case before.
CheckpointStatus readBytes(const TemporaryDirectory& p_directory, const std::vector<uint8_t>& p_bytes,
                           CampaignCheckpoint& p_checkpoint)
{
    const std::string path = p_directory.file("campaign.sav");
    vek_test::writeFile(path, p_bytes);
    return quorvantis::readCampaignCheckpoint(vek::String(path.c_str()), p_checkpoint);
}

// Levels 5, 1 and 2 filled, 5 the highest unlocked, 2 the current one.
CampaignCheckpoint filledLevels125()
{
    CampaignCheckpoint checkpoint;
    // The slots are filled out of order on purpose; the encoder must still write 1, 2, 5. Levels 3
    // and 4 stay empty, which makes a gap below the highest level.
    for (uint32_t level : {5u, 1u, 2u}) {
        checkpoint.m_levels[level - 1] = stateOf(record(level));
    }
    checkpoint.m_highestUnlockedLevel = 5;
    checkpoint.m_currentLevel = 2;
    return checkpoint;
}

// A well-formed key of 64 digits that differs from the default one.
const char* kOtherKey = "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";

}  // namespace

TEST(CheckpointTest, EncodesTheFilledSlotsInLevelOrderAndReadsThemBack)
{
    vek_test::CoreSetup setup(false);
    vek_test::ScopedEnvironmentVariable key(quorvantis::kCheckpointKeyVariable, std::nullopt);
    TemporaryDirectory directory;
    const CampaignCheckpoint checkpoint = filledLevels125();

    const std::vector<uint8_t> bytes = quorvantis::encodeCampaignCheckpoint(checkpoint);
    // 20 bytes of header, three records of 36 and a digest of 20 make 148: the 17 empty slots take
    // no room in the file.
    ASSERT_EQ(bytes.size(), 148u);
    RawFile expected;
    expected.m_current = 2;
    expected.m_records = {record(1), record(2), record(5)};
    EXPECT_EQ(bytes, expected.bytes());

    const std::string path = directory.file("campaign.sav");
    vek_test::writeFile(path, bytes);

    // Read back: the same record, the empty slots as empty slots come.
    CampaignCheckpoint read = sentinel();
    // The read starts from the sentinel, so equality also shows that slot 7 was cleared and that
    // nothing was merged into the old record.
    ASSERT_EQ(quorvantis::readCampaignCheckpoint(vek::String(path.c_str()), read), CheckpointStatus::Loaded);
    EXPECT_EQ(read, checkpoint);
    // Level 4 was not in the file. An empty slot is not all zeros: its seventh value, the weapon
    // mask, is 1, as in a default LevelStartState.
    EXPECT_EQ(read.m_levels[3], (LevelStartState{0, 0, 0, 0, 0, 0, 1, 0, 0}));
}

TEST(CheckpointTest, DigestMatchesAnOutsideHmac)
{
    if (!vek_test::toolExists("/usr/bin/python3")) {
        GTEST_SKIP() << "/usr/bin/python3 is missing: the outside HMAC-SHA1 check cannot run";
    }
    vek_test::CoreSetup setup(false);
    vek_test::ScopedEnvironmentVariable key(quorvantis::kCheckpointKeyVariable, std::nullopt);
    TemporaryDirectory directory;
    const CampaignCheckpoint checkpoint = filledLevels125();
    const std::vector<uint8_t> bytes = quorvantis::encodeCampaignCheckpoint(checkpoint);
    ASSERT_EQ(bytes.size(), 148u);
    const std::string path = directory.file("campaign.sav");
    vek_test::writeFile(path, bytes);

    // Python takes the last 20 bytes as the stored digest, computes HMAC-SHA1 over the bytes
    // before them and prints both. The default key goes in as hexadecimal text, since the variable
    // that could replace it is unset.
    const vek_test::ToolResult check = vek_test::runTool(
        {"/usr/bin/python3", "-c",
         "import hashlib, hmac, sys\n"
         "data = open(sys.argv[1], 'rb').read()\n"
         "print(hmac.new(bytes.fromhex(sys.argv[2]), data[:-20], hashlib.sha1).hexdigest() + ' ' + data[-20:].hex())",
         path, hex(quorvantis::kDefaultCheckpointKey, quorvantis::kCheckpointKeySize)},
        directory);
    ASSERT_EQ(check.m_status, 0) << check.m_output;
    // The digest starts after the header and three records: 20 + 3 * 36 = 128.
    const std::string digest = hex(bytes.data() + 128, 20);
    // The first half of the line is the computed digest and the second the one in the file; both
    // must equal the bytes that the encoder returned. Python's print adds the line end.
    EXPECT_EQ(check.m_output, digest + " " + digest + "\n");
}

TEST(CheckpointTest, RejectsEachBrokenRuleAndKeepsTheRecord)
{
    vek_test::CoreSetup setup(false);
    vek_test::ScopedEnvironmentVariable key(quorvantis::kCheckpointKeyVariable, std::nullopt);
    TemporaryDirectory directory;
    // Changes a fresh default file and then builds its bytes, so the digest is correct for the
    // changed content. The files below that are altered after bytes() keep the old digest instead.
    auto with = [](auto p_change) {
        RawFile file;
        p_change(file);
        return file.bytes();
    };
    std::vector<uint8_t> flipped = RawFile().bytes();
    // Byte 30 lies in the first record, 10 bytes past the 20-byte header, and so inside its third
    // value. The length and the other fields stay right; the digest no longer fits.
    flipped[30] ^= 0x01;
    std::vector<uint8_t> appended = RawFile().bytes();
    appended.push_back(0);
    std::vector<uint8_t> tooLarge = RawFile().bytes();
    tooLarge.resize(4096, 0);
    std::vector<uint8_t> short23 = RawFile().bytes();
    // 23 bytes hold the whole header and 3 bytes of the record, too few for a digest as well.
    short23.resize(23);
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        CheckpointStatus status;
    };
    // Accepted files stand beside refused ones to mark where a rule ends: complete is refused with
    // highest 19 and accepted with 20, and a missing level 2 matters when it is the current level
    // but not otherwise. The case in descending order has to stay last, because the check after
    // the loop picks it by its position.
    const Case cases[] = {
        {"4,096 bytes", tooLarge, CheckpointStatus::Damaged},
        {"empty", {}, CheckpointStatus::Damaged},
        {"23 bytes", short23, CheckpointStatus::Damaged},
        {"format 3", with([](RawFile& f) { f.m_format = 3; }), CheckpointStatus::Damaged},
        {"one flipped byte", flipped, CheckpointStatus::Damaged},
        {"one appended byte", appended, CheckpointStatus::Damaged},
        {"highest 0", with([](RawFile& f) { f.m_highest = 0; }), CheckpointStatus::Damaged},
        {"highest 21", with([](RawFile& f) { f.m_highest = 21; }), CheckpointStatus::Damaged},
        {"complete 2", with([](RawFile& f) { f.m_complete = 2; }), CheckpointStatus::Damaged},
        {"complete with highest 19", with([](RawFile& f) { f.m_highest = 19, f.m_complete = 1; }),
         CheckpointStatus::Damaged},
        {"complete with highest 20", with([](RawFile& f) { f.m_highest = 20, f.m_complete = 1; }),
         CheckpointStatus::Loaded},
        {"no records", with([](RawFile& f) { f.m_count = 0, f.m_records.clear(); }), CheckpointStatus::Damaged},
        {"more records than the highest",
         with([](RawFile& f) { f.m_highest = 2, f.m_records = {record(1), record(2), record(2)}; }),
         CheckpointStatus::Damaged},
        {"a record short", with([](RawFile& f) { f.m_count = 2; }), CheckpointStatus::Damaged},
        {"a duplicate level", with([](RawFile& f) { f.m_records = {record(1), record(3), record(3)}; }),
         CheckpointStatus::Damaged},
        {"level 0", with([](RawFile& f) { f.m_records = {record(1), record(0)}; }), CheckpointStatus::Damaged},
        {"level 21", with([](RawFile& f) { f.m_highest = 20, f.m_records = {record(1), record(21)}; }),
         CheckpointStatus::Damaged},
        {"a level above the highest", with([](RawFile& f) { f.m_highest = 3, f.m_records = {record(1), record(4)}; }),
         CheckpointStatus::Damaged},
        {"no level 1", with([](RawFile& f) { f.m_records = {record(2)}; }), CheckpointStatus::Damaged},
        {"levels 1 and 3", with([](RawFile& f) { f.m_highest = 3, f.m_records = {record(1), record(3)}; }),
         CheckpointStatus::Loaded},
        {"current level without its slot",
         with([](RawFile& f) { f.m_highest = 3, f.m_current = 2, f.m_records = {record(1), record(3)}; }),
         CheckpointStatus::Damaged},
        {"current level 21", with([](RawFile& f) { f.m_current = 21; }), CheckpointStatus::Damaged},
        {"gap bytes", with([](RawFile& f) { f.m_gap = 4; }), CheckpointStatus::Damaged},
        {"descending order",
         with([](RawFile& f) { f.m_current = 5, f.m_records = {record(5), record(4), record(1)}; }),
         CheckpointStatus::Loaded},
    };
    for (const Case& c : cases) {
        // A new sentinel for each case, so a record changed by one case cannot hide or cause a
        // failure in the next.
        CampaignCheckpoint checkpoint = sentinel();
        // The statuses are compared as integers so that a failure prints readable numbers.
        EXPECT_EQ(int(readBytes(directory, c.bytes, checkpoint)), int(c.status)) << c.name;
        if (c.status != CheckpointStatus::Loaded) {
            EXPECT_EQ(checkpoint, sentinel()) << c.name;
        } else {
            EXPECT_NE(checkpoint, sentinel()) << c.name;
        }
    }
    // Records in any order land in their slots.
    CampaignCheckpoint checkpoint;
    // The last case stores levels 5, 4 and 1 in that order; they must land in slots 4, 3 and 0,
    // chosen by the level inside the record and not by its place in the file.
    ASSERT_EQ(readBytes(directory, cases[std::size(cases) - 1].bytes, checkpoint), CheckpointStatus::Loaded);
    EXPECT_EQ(checkpoint.m_levels[3], stateOf(record(4)));
    EXPECT_EQ(checkpoint.m_levels[4], stateOf(record(5)));
    EXPECT_EQ(checkpoint.m_currentLevel, 5u);
}

TEST(CheckpointTest, StorageThatCannotBeUsedIsAbsentOrUnavailable)
{
    vek_test::CoreSetup setup(false);
    TemporaryDirectory directory;
    CampaignCheckpoint checkpoint = sentinel();
    EXPECT_EQ(quorvantis::readCampaignCheckpoint(vek::String(), checkpoint), CheckpointStatus::Unavailable);
    EXPECT_EQ(quorvantis::readCampaignCheckpoint(vek::String(directory.file("none.sav").c_str()), checkpoint),
              CheckpointStatus::Absent);
    // A folder in the place of the file exists but cannot be read as one, so it counts as
    // Unavailable, while a missing file is Absent.
    ASSERT_EQ(mkdir(directory.file("folder.sav").c_str(), 0700), 0);
    EXPECT_EQ(quorvantis::readCampaignCheckpoint(vek::String(directory.file("folder.sav").c_str()), checkpoint),
              CheckpointStatus::Unavailable);
    // One comparison covers the three reads above, since they share the record.
    EXPECT_EQ(checkpoint, sentinel());

    const std::string path = directory.file("campaign.sav");
    // The content is a good file, so the permission bits are the one reason left for the read to
    // fail. It is done as an ordinary user because root could read the file in spite of mode 0.
    vek_test::writeFile(path, RawFile().bytes());
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    const int status = vek_test::runAsOrdinaryUser(directory.path(), [&]() {
        CampaignCheckpoint unreadable = sentinel();
        const CheckpointStatus read = quorvantis::readCampaignCheckpoint(vek::String(path.c_str()), unreadable);
        return read == CheckpointStatus::Unavailable && unreadable == sentinel() ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
}

TEST(CheckpointTest, TheKeySettingReplacesTheDefaultKey)
{
    vek_test::CoreSetup setup(false);
    TemporaryDirectory directory;
    const CampaignCheckpoint fresh = quorvantis::makeFreshCampaign();
    // Declared outside the block because the bytes are needed again after the other key has been
    // taken back at the block's end.
    std::vector<uint8_t> underOtherKey;
    {
        vek_test::ScopedEnvironmentVariable key(quorvantis::kCheckpointKeyVariable, std::string(kOtherKey));
        underOtherKey = quorvantis::encodeCampaignCheckpoint(fresh);
        CampaignCheckpoint read = sentinel();
        EXPECT_EQ(readBytes(directory, underOtherKey, read), CheckpointStatus::Loaded);
        EXPECT_EQ(read, fresh);
    }
    vek_test::ScopedEnvironmentVariable unset(quorvantis::kCheckpointKeyVariable, std::nullopt);
    CampaignCheckpoint read = sentinel();
    // The file has not changed, but its digest was made with the other key. The reader cannot tell
    // that from a changed file, so the status is Damaged and the record stays.
    EXPECT_EQ(readBytes(directory, underOtherKey, read), CheckpointStatus::Damaged);
    EXPECT_EQ(read, sentinel());

    // Anything but 64 hexadecimal digits: a warning (never the value) and the default key.
    const std::vector<uint8_t> underDefault = quorvantis::encodeCampaignCheckpoint(fresh);
    // The texts include one that is too short, one of 64 characters that starts with two that are
    // not hexadecimal, and one of 66 digits. None may be cut, padded or used in part: the bytes
    // must equal those made with the default key.
    for (const char* text : {"", "0011", "zz112233445566778899aabbccddeeff00112233445566778899aabbccddeeff",
                             "00112233445566778899AABBCCDDEEFF00112233445566778899aabbccddeeff00"}) {
        vek_test::ScopedEnvironmentVariable key(quorvantis::kCheckpointKeyVariable, std::string(text));
        EXPECT_EQ(quorvantis::encodeCampaignCheckpoint(fresh), underDefault) << text;
    }
    const std::string log = setup.logText();
    EXPECT_NE(log.find("QUORVANTIS_CHECKPOINT_KEY is not 64 hexadecimal digits"), std::string::npos);
    // These characters occur in one of the refused texts, so finding them would mean that the
    // setting's value had been written to the log.
    EXPECT_EQ(log.find("zz1122"), std::string::npos);
    // Upper-case digits are a key too.
    vek_test::ScopedEnvironmentVariable upper(quorvantis::kCheckpointKeyVariable,
                                              std::string("00112233445566778899AABBCCDDEEFF00112233445566778899AABBCCDDEEFF"));
    // Equal bytes show that both spellings decode to the same key.
    EXPECT_EQ(quorvantis::encodeCampaignCheckpoint(fresh), underOtherKey);
}

TEST(CheckpointTest, StartUpUsesOnlyRecordsWithinTheirRanges)
{
    // The start of a new game, used as the base that the cases change, so a refusal comes from the
    // changed fields alone.
    const LevelStartState valid{1, 75, 75, 1000, 0, 0, 1, 0, 0};
    struct Case {
        const char* name;
        LevelStartState state;
        bool usable;
    };
    auto with = [&valid](auto p_change) {
        LevelStartState state = valid;
        p_change(state);
        return state;
    };
    // Limits are tested from both sides: health 100 and 101, energy 9999 and 10000, credits 99999
    // and 100000. The masks hold one bit per weapon, 63 for weapons 0 to 5; 65 keeps the required
    // bit 0 and adds the unknown bit 6. Mask 0x36 boosts weapons 1, 2, 4 and 5, while 0x08 is
    // refused although 0x0F owns weapon 3.
    const Case cases[] = {
        {"new game", valid, true},
        {"health 0", with([](LevelStartState& s) { s.m_health = 0; }), false},
        {"health 100", with([](LevelStartState& s) { s.m_health = 100; }), true},
        {"health 101", with([](LevelStartState& s) { s.m_health = 101; }), false},
        {"shields 101", with([](LevelStartState& s) { s.m_shields = 101; }), false},
        {"energy 9999", with([](LevelStartState& s) { s.m_energy = 9999; }), true},
        {"energy 10000", with([](LevelStartState& s) { s.m_energy = 10000; }), false},
        {"credits 99999", with([](LevelStartState& s) { s.m_credits = 99999; }), true},
        {"credits 100000", with([](LevelStartState& s) { s.m_credits = 100000; }), false},
        {"any score", with([](LevelStartState& s) { s.m_score = 0xFFFFFFFF; }), true},
        {"all weapons", with([](LevelStartState& s) { s.m_ownedWeapons = 63, s.m_selectedWeapon = 5; }), true},
        {"weapon mask 64", with([](LevelStartState& s) { s.m_ownedWeapons = 65; }), false},
        {"no first weapon", with([](LevelStartState& s) { s.m_ownedWeapons = 2, s.m_selectedWeapon = 1; }), false},
        {"weapon not owned in hand", with([](LevelStartState& s) { s.m_selectedWeapon = 1; }), false},
        {"weapon 6 in hand", with([](LevelStartState& s) { s.m_ownedWeapons = 63, s.m_selectedWeapon = 6; }), false},
        {"boost of a weapon not owned", with([](LevelStartState& s) { s.m_boostedWeapons = 2; }), false},
        {"boosts on owned weapons", with([](LevelStartState& s) { s.m_ownedWeapons = 0x37, s.m_boostedWeapons = 0x36; }),
         true},
        {"boost of weapon 3", with([](LevelStartState& s) { s.m_ownedWeapons = 0x0F, s.m_boostedWeapons = 0x08; }),
         false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(quorvantis::isLevelStartStateUsable(c.state), c.usable) << c.name;
        CampaignCheckpoint checkpoint = quorvantis::makeFreshCampaign();
        // The same record is judged again inside a campaign, so one bad slot must make the whole
        // checkpoint unusable.
        checkpoint.m_levels[9] = c.state;
        // The cases carry level 1, but slot 9 belongs to level 10.
        checkpoint.m_levels[9].m_level = 10;
        EXPECT_EQ(quorvantis::isCampaignCheckpointUsable(checkpoint), c.usable) << c.name;
    }
    // Empty slots are not checked.
    CampaignCheckpoint checkpoint = quorvantis::makeFreshCampaign();
    // Level 0 marks the slot as empty, so the values out of range after it, such as 500 and 9,
    // must not matter.
    checkpoint.m_levels[4] = LevelStartState{0, 0, 500, 0, 0, 0, 0, 9, 8};
    EXPECT_TRUE(quorvantis::isCampaignCheckpointUsable(checkpoint));
}

TEST(AtomicFileTest, AClashWithTheTemporaryNameFailsWithoutTouchingTheTarget)
{
    vek_test::CoreSetup setup(false);
    TemporaryDirectory directory;
    const std::string path = directory.file("campaign.sav");
    EXPECT_FALSE(quorvantis::writeFileAtomically(vek::String(), "x", 1));
    ASSERT_TRUE(quorvantis::writeFileAtomically(vek::String(path.c_str()), "old", 3));

    // With a fixed GUID the test knows the temporary name beforehand: the target path, a dot, the
    // GUID and ".tmp". The flush stays the system's own fsync.
    vek_test::ScopedAtomicFileSeams seams({[](GUID_t& p_guid) {
                                               vek_parseGUID(p_guid, "00112233-4455-4677-8899-aabbccddeeff");
                                           },
                                           &fsync});
    const std::string clash = path + ".00112233-4455-4677-8899-aabbccddeeff.tmp";
    vek_test::writeFile(clash, vek_test::bytesOf("other save"));
    // A file that already has the temporary name belongs to somebody else: the write must give up
    // without overwriting or deleting it, and the target keeps its old content.
    EXPECT_FALSE(quorvantis::writeFileAtomically(vek::String(path.c_str()), "new", 3));
    EXPECT_EQ(vek_test::textOf(vek_test::readFile(path)), "old");
    EXPECT_EQ(vek_test::textOf(vek_test::readFile(clash)), "other save");

    // Without the clash the same name is used and renamed away.
    std::remove(clash.c_str());
    EXPECT_TRUE(quorvantis::writeFileAtomically(vek::String(path.c_str()), "new", 3));
    EXPECT_EQ(vek_test::textOf(vek_test::readFile(path)), "new");
    // The temporary file became the target by the rename, so one entry is left in the folder.
    EXPECT_EQ(vek_test::sortedEntries(directory), std::vector<std::string>{"campaign.sav"});
}

TEST(AtomicFileTest, TheFileAndItsDirectoryReachTheDisk)
{
    vek_test::CoreSetup setup(false);
    TemporaryDirectory directory;
    const std::string path = directory.file("campaign.sav");
    ASSERT_TRUE(quorvantis::writeFileAtomically(vek::String(path.c_str()), "old", 3));

    // Flushes in order: the temporary file (a regular file), then the
    // directory. A failure of the second comes after the rename.
    static std::vector<bool> s_flushedDirectories;
    // The number of the flush that is to fail, counted from 1. It is static, like the list,
    // because the function passed as a seam captures nothing and cannot reach local variables.
    static int s_failAt;
    // Statics keep their values when the test is run again in the same process, so both are set
    // anew here.
    s_flushedDirectories.clear();
    s_failAt = 2;
    // Stands in for the flush: it notes whether the descriptor is a directory and returns -1 on
    // the chosen call, without flushing anything itself.
    vek_test::ScopedAtomicFileSeams seams({&vek_generateGUID, [](int p_descriptor) {
                                               struct stat status;
                                               fstat(p_descriptor, &status);
                                               s_flushedDirectories.push_back(S_ISDIR(status.st_mode));
                                               return int(s_flushedDirectories.size()) == s_failAt ? -1 : 0;
                                           }});
    // With the second flush failing, the call reports failure although the rename is done and the
    // target already reads "new". False therefore does not mean that the old content is still
    // there.
    EXPECT_FALSE(quorvantis::writeFileAtomically(vek::String(path.c_str()), "new", 3));
    EXPECT_EQ(s_flushedDirectories, (std::vector<bool>{false, true}));
    EXPECT_EQ(vek_test::textOf(vek_test::readFile(path)), "new");
    EXPECT_EQ(vek_test::sortedEntries(directory), std::vector<std::string>{"campaign.sav"});

    s_flushedDirectories.clear();
    s_failAt = 1;
    // Now the temporary file's own flush fails, so there is no rename and no directory flush: the
    // target keeps "new", and the temporary file is removed.
    EXPECT_FALSE(quorvantis::writeFileAtomically(vek::String(path.c_str()), "newer", 5));
    EXPECT_EQ(s_flushedDirectories, std::vector<bool>{false});
    EXPECT_EQ(vek_test::textOf(vek_test::readFile(path)), "new");
    EXPECT_EQ(vek_test::sortedEntries(directory), std::vector<std::string>{"campaign.sav"});
}

}  // namespace test_checkpoint
