/*
 * Checks a two-way map between enum codes and names, built from an array in which the index is the
 * code and a null entry means no name. Most checks share the one map behind hueNames(), first from
 * several threads and then one lookup at a time. A hit returns 1 and fills the output; a miss
 * returns 0 and must leave the output as it was.
 */
#include "vek_common/typeinfo/vek_enum_name_map.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace test_enum_name_map {

namespace {

// The signed base type lets the tests below ask for code -1.
enum HueEnum : int32_t {
    HUE_RED = 0,
    HUE_GREEN = 1,
    HUE_UNNAMED = 2,
    HUE_BLUE = 3,
    HUE_RED_AGAIN = 4,
};

// Code 2 has no name; code 4 repeats the name of code 0.
const char* const kHueNames[5] = {"RED", "GREEN", nullptr, "BLUE", "RED"};

const vek::EnumNameMap<HueEnum>& hueNames()
{
    // C++ constructs a local static once even when several threads arrive together; the others
    // wait until it is done.
    static const vek::EnumNameMap<HueEnum> s_names(kHueNames, 5);
    return s_names;
}

std::string text(const vek::String& p_text) { return std::string(p_text.getData(), p_text.getLength()); }

}  // namespace

// First in the file: under ctest every test runs in a process of its own, so
// the map is built here by whichever thread calls first, while the others read.
TEST(EnumNameMap, ConcurrentFirstUseAndReaders)
{
    std::vector<std::thread> threads;
    // One counter for each thread, so the threads write to separate elements and need no lock.
    // They are read only after the joins.
    std::vector<int> wrong(8, 0);
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([t, &wrong]() {
            for (int round = 0; round < 200; ++round) {
                HueEnum code = HUE_RED_AGAIN;
                if (!hueNames().findCode(vek::String("BLUE"), code) || code != HUE_BLUE) {
                    ++wrong[t];
                }
                vek::String name;
                if (!hueNames().findName(HUE_GREEN, name) || text(name) != "GREEN") {
                    ++wrong[t];
                }
                if (hueNames().findName(HUE_UNNAMED, name)) {
                    ++wrong[t];
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(wrong, std::vector<int>(8, 0));
}

TEST(EnumNameMap, LooksUpBothWaysAndLeavesOutputsOnMisses)
{
    struct NameCase {
        const char* name;
        bool found;
        HueEnum code;
    };
    // RED belongs to codes 0 and 4, and the lookup must give the first, 0. In the rows that are
    // not found the code is only a filler, since HUE_UNNAMED must stay.
    const NameCase names[] = {
        {"RED", true, HUE_RED},   {"GREEN", true, HUE_GREEN}, {"BLUE", true, HUE_BLUE}, {"red", false, HUE_RED},
        {" RED", false, HUE_RED}, {"RED ", false, HUE_RED},   {"", false, HUE_RED},
    };
    for (const NameCase& c : names) {
        HueEnum code = HUE_UNNAMED;
        EXPECT_EQ(hueNames().findCode(vek::String(c.name), code), c.found ? 1 : 0) << c.name;
        EXPECT_EQ(code, c.found ? c.code : HUE_UNNAMED) << c.name;
    }

    struct CodeCase {
        int32_t code;
        const char* name;  // null: no name
    };
    // Codes 5 and -1 lie just outside the array on either side and must miss like the null entry
    // at 2.
    const CodeCase codes[] = {
        {0, "RED"}, {1, "GREEN"}, {2, nullptr}, {3, "BLUE"}, {4, "RED"}, {5, nullptr}, {-1, nullptr},
    };
    for (const CodeCase& c : codes) {
        vek::String name("kept");
        EXPECT_EQ(hueNames().findName(static_cast<HueEnum>(c.code), name), c.name != nullptr ? 1 : 0) << c.code;
        EXPECT_EQ(text(name), c.name != nullptr ? c.name : "kept") << c.code;
    }
}

TEST(EnumNameMap, ConvertsEightBitFields)
{
    vek::String name("BLUE");
    uint8_t value = 0xEE;
    EXPECT_EQ(hueNames().convert(name, value, 1), 1);
    EXPECT_EQ(value, 3);
    value = 1;
    EXPECT_EQ(hueNames().convert(name, value, 0), 1);
    EXPECT_EQ(text(name), "GREEN");

    value = 0xEE;
    name = "PURPLE";
    EXPECT_EQ(hueNames().convert(name, value, 1), 0);
    EXPECT_EQ(value, 0xEE);
    for (uint8_t code : {2, 5, 255}) {
        vek::String kept("kept");
        EXPECT_EQ(hueNames().convert(kept, code, 0), 0) << int(code);
        EXPECT_EQ(text(kept), "kept");
    }

    // A code past 255 is found by name, but has no 8-bit form.
    enum WideEnum : uint32_t {};
    std::vector<const char*> wide(300, nullptr);
    // 256 is the first code that does not fit a byte. Cut to 8 bits it would become 0, so convert
    // must refuse it and leave 0xEE in place.
    wide[256] = "HIGH";
    const vek::EnumNameMap<WideEnum> wideNames(wide.data(), 300);
    WideEnum wideCode{};
    EXPECT_EQ(wideNames.findCode(vek::String("HIGH"), wideCode), 1);
    EXPECT_EQ(static_cast<uint32_t>(wideCode), 256u);
    vek::String high("HIGH");
    value = 0xEE;
    EXPECT_EQ(wideNames.convert(high, value, 1), 0);
    EXPECT_EQ(value, 0xEE);
}

}  // namespace test_enum_name_map
