// The system key names: code to name and the name-to-code map.
#include "vek_common/system/vek_system_key_names.h"

#include <gtest/gtest.h>

#include <string>

namespace test_system_key_names {

using namespace vek;

TEST(SystemKeyNames, CodeToName)
{
    struct Case {
        uint32_t m_code;
        const char* m_name;
    };
    // 42 and 44 share one name, and both 255 and the largest 32-bit value must fall back to
    // Unknown rather than read past the names.
    const Case cases[] = {
        {0, "None"},         {1, "LButton"},         {6, "XButton2"},        {7, "Unknown"},
        {13, "Return"},      {42, "Print"},          {44, "Print"},          {48, "0"},
        {57, "9"},           {58, "Unknown"},        {65, "A"},              {90, "Z"},
        {96, "Numpad0"},     {105, "Numpad9"},       {112, "F1"},            {135, "F24"},
        {146, "FjJisho"},    {160, "LShift"},        {165, "RMenu"},         {186, "Oem1"},
        {201, "GamepadLeftTrigger"}, {202, "GamepadTrigger"}, {222, "Oem7"}, {229, "Processkey"},
        {249, "Ereof"},      {252, "Noname"},        {254, "OemClear"},      {255, "Unknown"},
        {0xFFFFFFFFu, "Unknown"},
    };
    for (const Case& item : cases) {
        EXPECT_STREQ(item.m_name, vek_getSystemKeyName(item.m_code)) << item.m_code;
    }
    // Exactly these codes have no name.
    const uint32_t gaps[] = {7, 10, 11, 14, 15, 58, 59, 60, 61, 62, 63, 64, 94, 151, 152, 153, 154, 155,
                             156, 157, 158, 159, 184, 185, 193, 194, 224, 232};
    // Counts the nameless codes met so far and is also the index of the next expected gap, which
    // works because gaps is in ascending order.
    uint32_t unnamed = 0;
    for (uint32_t code = 0; code < 255; ++code) {
        if (std::string(vek_getSystemKeyName(code)) == "Unknown") {
            // Guards the index: one nameless code too many stops the test instead of reading
            // beyond gaps.
            ASSERT_LT(unnamed, sizeof(gaps) / sizeof(gaps[0]));
            EXPECT_EQ(gaps[unnamed], code);
            ++unnamed;
        }
    }
    // Catches listed gaps that were not reached, such as a last code that has gained a name.
    EXPECT_EQ(sizeof(gaps) / sizeof(gaps[0]), unnamed);
}

TEST(SystemKeyNames, MapGivesEveryNameItsLowestCode)
{
    HashMap<String, SystemKeyEnum> map;
    vek_buildSystemKeyNameMap(map);
    // 255 codes less the 28 gaps leave 227 names, and Print occurs twice, which makes 226.
    EXPECT_EQ(226u, map.getSize());
    for (uint32_t code = 0; code < 255; ++code) {
        const char* name = vek_getSystemKeyName(code);
        // Codes without a name have no entry in the map, so there is nothing to look up.
        if (std::string(name) == "Unknown") {
            continue;
        }
        auto found = map.find(String(name));
        ASSERT_NE(nullptr, found.m_entry) << name;
        // Code 44 is also called Print, and the lower 42 keeps the entry.
        EXPECT_EQ(code == 44 ? 42u : code, static_cast<uint32_t>(found->m_second)) << name;
    }
    // Exact, case-sensitive names only.
    const char* absent[] = {"print", "Unknown", "lshift", "Print ", ""};
    for (const char* name : absent) {
        EXPECT_EQ(nullptr, map.find(String(name)).m_entry) << name;
    }
    // Building again into the same map changes nothing.
    vek_buildSystemKeyNameMap(map);
    EXPECT_EQ(226u, map.getSize());
    EXPECT_EQ(VEK_SYSTEM_KEY_PRINT, map.find(String("Print"))->m_second);
}

}  // namespace test_system_key_names
