/*
 * Pins class identifier constants to literal values and checks the per-module tables that go with
 * them. After some compile-time assertions, kModules pairs each table with the entries its list
 * macro expands to. Three tests walk kModules: one holds table against list, one checks the form
 * of the texts, and one looks for names or values shared between modules. A module takes part in
 * these through its row in kModules. The other two tests compare chosen constants with literals,
 * which catches a value that was changed in the list and so changed in table and constant alike.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "vek_common/guids/vek_class_guids.h"
#include "vek_common/guids/vek_class_guids_graphics_context.h"
#include "vek_common/guids/vek_class_guids_lib_ogg_vorbis.h"
#include "vek_common/guids/vek_class_guids_lib_openal.h"
#include "vek_common/guids/vek_class_guids_lib_opengl.h"
#include "vek_common/guids/vek_class_guids_lib_shaderc.h"
#include "vek_common/guids/vek_class_guids_lib_vulkan.h"
#include "vek_common/guids/vek_class_guids_picture_codecs.h"
#include "vek_common/guids/vek_class_guids_system_backends.h"

namespace test_class_guids {

// The constants are values known while compiling: nothing fills them at
// start-up, and code that runs before main already sees them.
static_assert(VEK_OBJECT_CLASS_GUID.m_bytes[0] == 0x98 && VEK_OBJECT_CLASS_GUID.m_bytes[15] == 0xb1);
static_assert(VEK_VBF_FORMAT_GUID.m_bytes[0] == 0xb1 && VEK_VBF_FORMAT_GUID.m_bytes[15] == 0x9b);
// Reads the table itself while compiling and fixes the position of this entry. An entry inserted
// ahead of it moves it to index 2, and the build stops unless the newcomer at index 1 also starts
// with 0x98.
static_assert(VEK_CORE_CLASS_GUID_TABLE[1].m_value.m_bytes[0] == 0x98);
// Copied at namespace scope, where a constant that had to be filled at start-up could still be
// zero. TellingValues compares the copy with the constant later.
static const GUID_t s_copiedBeforeMain = VEK_CANVAS_CLASS_GUID;

namespace {

typedef std::span<const vek::ClassGUIDEntry> Table;

// An entry as its list states it, to hold the table against.
struct Listed {
    const char* name;
    const char* text;
    // Refers to the constant itself, so a Listed must not outlive it. The constants named by the
    // lists have static storage, which satisfies this.
    const GUID_t& value;
};

struct Module {
    // The table's name as text, used in failure traces and as the owner's name in the uniqueness
    // test.
    const char* table;
    Table entries;
    std::vector<Listed> listed;
};

// Handed to a list macro, which applies it to each of its entries. For VEK_CANVAS_CLASS_GUID it
// yields the name as a string, the constant VEK_CANVAS_CLASS_GUID_TEXT and the constant
// VEK_CANVAS_CLASS_GUID. The list's second argument is dropped, so the text comes from the defined
// constant. The trailing comma separates the entries inside the braces of MODULE.
#define LISTED(p_name, p_text) Listed{#p_name, p_name##_TEXT, p_name},
// p_list is replaced by the list macro's name first, and the rescan then expands that macro with
// LISTED as its argument. LISTED must therefore stay defined until the last use of MODULE.
#define MODULE(p_list, p_table) Module{#p_table, Table(p_table), {p_list(LISTED)}}

// Every module's table, with the constants its list defines.
const Module kModules[] = {
    MODULE(VEK_AUDIO_CLASS_GUIDS, VEK_AUDIO_CLASS_GUID_TABLE),
    MODULE(VEK_CORE_CLASS_GUIDS, VEK_CORE_CLASS_GUID_TABLE),
    MODULE(VEK_ENGINE_CLASS_GUIDS, VEK_ENGINE_CLASS_GUID_TABLE),
    MODULE(VEK_GEOMETRY_CLASS_GUIDS, VEK_GEOMETRY_CLASS_GUID_TABLE),
    MODULE(VEK_GRAPHICS_CLASS_GUIDS, VEK_GRAPHICS_CLASS_GUID_TABLE),
    MODULE(VEK_GRAPHICS_CONTEXT_CLASS_GUIDS, VEK_GRAPHICS_CONTEXT_CLASS_GUID_TABLE),
    MODULE(VEK_GUI_CLASS_GUIDS, VEK_GUI_CLASS_GUID_TABLE),
    MODULE(VEK_LANGUAGE_CLASS_GUIDS, VEK_LANGUAGE_CLASS_GUID_TABLE),
    MODULE(VEK_LIB_OGG_VORBIS_CLASS_GUIDS, VEK_LIB_OGG_VORBIS_CLASS_GUID_TABLE),
    MODULE(VEK_LIB_OPENAL_CLASS_GUIDS, VEK_LIB_OPENAL_CLASS_GUID_TABLE),
    MODULE(VEK_LIB_OPENGL_CLASS_GUIDS, VEK_LIB_OPENGL_CLASS_GUID_TABLE),
    MODULE(VEK_LIB_SHADERC_CLASS_GUIDS, VEK_LIB_SHADERC_CLASS_GUID_TABLE),
    MODULE(VEK_LIB_VULKAN_CLASS_GUIDS, VEK_LIB_VULKAN_CLASS_GUID_TABLE),
    MODULE(VEK_PHYSICS_CLASS_GUIDS, VEK_PHYSICS_CLASS_GUID_TABLE),
    MODULE(VEK_PICTURE_CLASS_GUIDS, VEK_PICTURE_CLASS_GUID_TABLE),
    MODULE(VEK_PICTURE_CODECS_CLASS_GUIDS, VEK_PICTURE_CODECS_CLASS_GUID_TABLE),
    MODULE(VEK_PROJECT_CLASS_GUIDS, VEK_PROJECT_CLASS_GUID_TABLE),
    MODULE(VEK_SAMPLE_CLASS_GUIDS, VEK_SAMPLE_CLASS_GUID_TABLE),
    MODULE(VEK_SYSTEM_CLASS_GUIDS, VEK_SYSTEM_CLASS_GUID_TABLE),
    MODULE(VEK_SYSTEM_BACKENDS_CLASS_GUIDS, VEK_SYSTEM_BACKENDS_CLASS_GUID_TABLE),
};

#undef MODULE
#undef LISTED

std::string toText(const GUID_t& p_guid)
{
    // The std::string copies the characters before the temporary returned by the conversion is
    // destroyed, so no pointer into it escapes.
    return vek_convertGUIDToString(p_guid).getData();
}

}  // namespace

TEST(ClassGuids, TellingValues)
{
    // The pairs hold references, so each row looks at the constant and not at a copy.
    const std::pair<const GUID_t&, const char*> rows[] = {
        {VEK_OBJECT_CLASS_GUID, "98880ce6-8e7d-4d88-89a8-8a97997c03b1"},
        {VEK_EDITOR_CLASS_GUID, "d5358aa7-0916-48d6-b053-921356477478"},
        {VEK_RESOURCE_CLASS_GUID, "bfc48a4f-d9d0-435c-9cd8-9da61b6f36d1"},
        {VEK_HASH_MAP_OF_OBJECTS_CLASS_GUID, "764de12e-a712-4ddd-98d9-2e1a820519ef"},
        {VEK_CANVAS_CLASS_GUID, "e75ca937-2d8e-4eae-b72f-0c52adfa0f9e"},
        {VEK_MEMORY_STREAM_CLASS_GUID, "fd6991b9-589b-4729-915f-a8760c4dc9df"},
        {VEK_ELEMENT_CLASS_GUID, "4c6f09e9-49c1-4876-b18f-a4925847008a"},
        {VEK_OPENGL_VERTEX_BUFFER_CLASS_GUID, "1f85932b-bdd6-4f5e-94a9-48e765c3bfbf"},
        {VEK_OPENGL_DEVICE_CLASS_GUID, "b0116169-178d-402c-8fd1-a5ce51e358f1"},
        {VEK_VULKAN_MATERIAL_CLASS_GUID, "27ea1070-bdad-40bb-93a6-642e0b47bde7"},
        {VEK_OPENAL_SOUND_CLASS_GUID, "ce7fbc0c-8c89-4308-aafc-decf85614de0"},
        {VEK_COMPOSED_DRAW_2D_COMMAND_CLASS_GUID, "d3062859-919d-45f6-b7a4-51cb6d4ddd2f"},
        {VEK_WAYLAND_SYSTEM_DISPLAY_CLASS_GUID, "8dc176ff-d9be-4379-9aa5-1d24f9e86474"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(toText(row.first), row.second);
    }
    // The bytes stand in the order in which the text spells them: "4c6f09e9" is 0x4c, 0x6f, 0x09,
    // 0xe9, with no block byte-swapped. A text comparison alone would miss a swap made both in
    // building the value and in writing it.
    const uint8_t element[16] = {0x4c, 0x6f, 0x09, 0xe9, 0x49, 0xc1, 0x48, 0x76,
                                 0xb1, 0x8f, 0xa4, 0x92, 0x58, 0x47, 0x00, 0x8a};
    EXPECT_EQ(std::memcmp(VEK_ELEMENT_CLASS_GUID.m_bytes, element, 16), 0);
    EXPECT_EQ(s_copiedBeforeMain, VEK_CANVAS_CLASS_GUID);
}

TEST(ClassGuids, SaveFormatIdentifiers)
{
    const uint8_t raw[16] = {0x98, 0x88, 0x0c, 0xe6, 0x8e, 0x7d, 0x4d, 0x88,
                             0x89, 0xa8, 0x8a, 0x97, 0x99, 0x7c, 0x03, 0xb1};
    const uint8_t vbf[16] = {0xb1, 0x36, 0xdd, 0x6d, 0x3d, 0x1d, 0x45, 0xe6,
                             0x81, 0xab, 0x68, 0x97, 0xc1, 0x40, 0x73, 0x9b};
    EXPECT_EQ(std::memcmp(VEK_RAW_FORMAT_GUID.m_bytes, raw, 16), 0);
    EXPECT_EQ(std::memcmp(VEK_VBF_FORMAT_GUID.m_bytes, vbf, 16), 0);
    // One value under two names: changing either constant alone fails here.
    EXPECT_EQ(VEK_RAW_FORMAT_GUID, VEK_OBJECT_CLASS_GUID);
    EXPECT_STREQ(VEK_VBF_FORMAT_GUID_TEXT, "b136dd6d-3d1d-45e6-81ab-6897c140739b");
}

TEST(ClassGuids, TablesHoldTheConstantsOfTheirLists)
{
    size_t total = 0;
    for (const Module& module : kModules) {
        SCOPED_TRACE(module.table);
        // ASSERT ends the whole test on a mismatch, because the loop below indexes both sequences
        // with the same i and would run past the end of a shorter list.
        ASSERT_EQ(module.entries.size(), module.listed.size());
        for (size_t i = 0; i < module.entries.size(); ++i) {
            const vek::ClassGUIDEntry& entry = module.entries[i];
            EXPECT_STREQ(entry.m_name, module.listed[i].name);
            // The constant's own text, not a copy of it.
            EXPECT_EQ(entry.m_text, module.listed[i].text) << entry.m_name;
            EXPECT_EQ(entry.m_value, module.listed[i].value) << entry.m_name;
        }
        total += module.entries.size();
    }
    // 300 public classes, the animation nodes' interpolation interface and
    // 63 of back-ends and module internals.
    EXPECT_EQ(total, 364u);
}

TEST(ClassGuids, EveryTextIsTheLowerCaseFormOfItsVersion4Value)
{
    for (const Module& module : kModules) {
        for (const vek::ClassGUIDEntry& entry : module.entries) {
            SCOPED_TRACE(entry.m_name);
            EXPECT_EQ(std::strlen(entry.m_text), VEK_GUID_TEXT_LENGTH);
            GUID_t parsed{};
            EXPECT_TRUE(vek_parseGUID(parsed, entry.m_text));
            EXPECT_EQ(parsed, entry.m_value);
            // Parsing accepts upper-case digits, so the checks above would pass for an upper-case
            // text. Writing the value back gives lower case, and this comparison is the one that
            // refuses it.
            EXPECT_EQ(toText(entry.m_value), entry.m_text);
            EXPECT_TRUE(vek_hasVersion4Shape(entry.m_value));
        }
    }
}

TEST(ClassGuids, NamesAndValuesAreUniqueAcrossModules)
{
    // Both maps live outside the module loop, so clashes between two modules are found as well as
    // those within one.
    std::map<std::string, std::string> nameOwners;
    std::map<std::string, std::string> valueOwners;
    for (const Module& module : kModules) {
        for (const vek::ClassGUIDEntry& entry : module.entries) {
            const std::string name(entry.m_name);
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test: 0 on a match, npos otherwise.
            EXPECT_EQ(name.rfind("VEK_", 0), 0u) << name;
            EXPECT_TRUE(name.ends_with("_CLASS_GUID")) << name;
            // On a duplicate, emplace leaves the stored pair alone and returns an iterator to it,
            // so the message can name the first owner beside the second.
            auto named = nameOwners.emplace(name, module.table);
            EXPECT_TRUE(named.second) << name << " is in " << named.first->second << " and " << module.table;
            auto valued = valueOwners.emplace(toText(entry.m_value), name);
            EXPECT_TRUE(valued.second) << name << " has the value of " << valued.first->second;
        }
    }
}

}  // namespace test_class_guids
