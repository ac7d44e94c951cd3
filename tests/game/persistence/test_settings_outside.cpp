// The settings writer's file read by an outside XML parser.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>

#include "game/persistence/quorvantis_settings.h"
#include "game/vek_test_game_setup.h"
#include "vek_core/vek_test_core_setup.h"

namespace test_settings_outside {

// Checks the written file with pugixml instead of the game's reader, so a mistake that writer and
// reader share cannot hide.
TEST(SettingsOutsideTest, PugixmlReadsTheWrittenFile)
{
    vek_test::CoreSetup setup(false);
    vek_test::TemporaryDirectory directory;
    const std::string path = directory.file("settings.xml");
    vek::String notice;
    // The volumes cover both ends of the range, 0 and 100, and one value between them.
    quorvantis::saveSettings(vek::String(path.c_str()), quorvantis::GameSettings{1, 2560, 1440, 0, 55, 100}, notice);
    ASSERT_TRUE(notice.isEmpty());

    pugi::xml_document document;
    // The default flags drop the XML declaration. With parse_declaration it becomes the first
    // child of the document, which the next checks rely on.
    const pugi::xml_parse_result result = document.load_file(path.c_str(), pugi::parse_default | pugi::parse_declaration);
    ASSERT_TRUE(result) << result.description();
    EXPECT_STREQ(document.first_child().name(), "xml");
    EXPECT_STREQ(document.first_child().attribute("encoding").value(), "UTF-8");
    const pugi::xml_node root = document.child("quorvantisSettings");
    ASSERT_TRUE(root);
    EXPECT_STREQ(root.attribute("version").value(), "1");
    EXPECT_STREQ(root.child("display").attribute("mode").value(), "fullscreen");
    EXPECT_EQ(root.child("display").attribute("width").as_uint(), 2560u);
    EXPECT_EQ(root.child("display").attribute("height").as_uint(), 1440u);
    EXPECT_EQ(root.child("audio").attribute("master").as_int(), 0);
    EXPECT_EQ(root.child("audio").attribute("sounds").as_int(), 55);
    EXPECT_EQ(root.child("audio").attribute("music").as_int(), 100);
    // Display and audio must be the only children. The indentation does not count, as the default
    // flags discard text that is only white space.
    EXPECT_EQ(std::distance(root.children().begin(), root.children().end()), 2);
}

}  // namespace test_settings_outside
