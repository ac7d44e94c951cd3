// Strings and custom data through the CLIPBOARD selection, checked against
// xclip in both directions, and the window's stored payloads.
#include <gtest/gtest.h>

#include <string>

#include "vek_system/x11/vek_test_x11_clipboard.h"
#include "vek_system/x11/vek_test_xclip.h"

namespace test_x11_clipboard_strings {

using namespace vek;
using namespace vek_test;

namespace {

struct TextCase {
    const char* m_name;
    const char* m_text;
};

// ASCII, and UTF-8 with 2-, 3- and 4-byte characters.
const TextCase kTexts[] = {
    {"ascii", "plain text, 42"},
    {"utf8", "gr\xC3\xBC\xC3\x9F \xE2\x82\xAC \xF0\x9F\x98\x80\xF0\x9F\x8E\xB5 end"},
};

}  // namespace

TEST(X11Clipboard, StringsBothWaysWithXclip)
{
    ClipboardWindowSetup setup;
    VEK_REQUIRE_X11_WINDOW(setup);
    for (const TextCase& text : kTexts) {
        SCOPED_TRACE(text.m_name);
        ASSERT_TRUE(setup.m_window->setStringToClipboard(String(text.m_text)));
        EXPECT_EQ(setup.id(), setup.owner());
        XclipRun out(setup.m_name, {"-o", "-t", "UTF8_STRING"});
        ASSERT_TRUE(out.finish(setup.pumper())) << setup.logText();
        EXPECT_EQ(text.m_text, out.output());
        // The owner answers from its stored bytes, appended to what the String holds.
        String owned("x:");
        EXPECT_TRUE(setup.m_window->getStringFromClipboard(owned));
        EXPECT_EQ(std::string("x:") + text.m_text, owned.getData());

        XclipRun in(setup.m_name, {"-i", "-quiet"}, std::string(text.m_text) + " from xclip");
        ASSERT_TRUE(waitForNewClipboardOwner(setup.m_peer, setup.id()));
        EXPECT_TRUE(setup.m_window->isStringAvailableFromClipboard());
        String read("before ");
        EXPECT_TRUE(setup.m_window->getStringFromClipboard(read));
        EXPECT_EQ(std::string("before ") + text.m_text + " from xclip", read.getData());
    }
}

// The pump refuses the publish's own leftover conversion; that refusal is
// still on its way when the next read asks for the new owner's targets.
TEST(X11Clipboard, ReadRightAfterPublishing)
{
    ClipboardWindowSetup setup;
    VEK_REQUIRE_X11_WINDOW(setup);
    ASSERT_TRUE(setup.m_window->setStringToClipboard(String("mine")));
    ASSERT_TRUE(setup.pumpUntil([&] { return setup.countInLog("X11 clipboard request: requestor=") == 1; }));
    XclipRun in(setup.m_name, {"-i", "-quiet"}, "theirs");
    ASSERT_TRUE(waitForNewClipboardOwner(setup.m_peer, setup.id()));
    String text;
    EXPECT_TRUE(setup.m_window->getStringFromClipboard(text));
    EXPECT_STREQ("theirs", text.getData());
}

// The selection is taken, but there is no string: nothing is offered and
// requests for it are refused.
TEST(X11Clipboard, EmptyStringStoresNothing)
{
    ClipboardWindowSetup setup;
    VEK_REQUIRE_X11_WINDOW(setup);
    EXPECT_TRUE(setup.m_window->setStringToClipboard(String()));
    EXPECT_EQ(setup.id(), setup.owner());
    EXPECT_EQ(0u, setup.x11()->m_clipboardStringData.getSize());
    EXPECT_FALSE(setup.m_window->isStringAvailableFromClipboard());
    String text("kept");
    EXPECT_FALSE(setup.m_window->getStringFromClipboard(text));
    EXPECT_STREQ("kept", text.getData());
    XclipRun out(setup.m_name, {"-o", "-t", "UTF8_STRING"});
    EXPECT_FALSE(out.finish(setup.pumper()));
    EXPECT_EQ("", out.output());
}

// The owner answers from its stored payloads: a conversion it asks of
// itself gets no answer (the wait drops its own request). With only a
// custom payload stored the string check fails first.
TEST(X11Clipboard, OwnerAnswersFromItsStoredPayloads)
{
    ClipboardWindowSetup setup;
    VEK_REQUIRE_X11_WINDOW(setup);
    const String format("application/x-vek-test");
    ASSERT_TRUE(setup.m_window->setCustomDataToClipboard(format, arrayOf("abc")));
    Array<unsigned char> data;
    EXPECT_FALSE(setup.x11()->getTargetDataFromClipboard(XInternAtom(setup.m_peer, format.getData(), False), data));
    EXPECT_TRUE(setup.m_window->getCustomDataFromClipboard(format, data));
    EXPECT_EQ("abc", bytesOf(data));
    String text;
    EXPECT_FALSE(setup.m_window->getStringFromClipboard(text));
}

TEST(X11Clipboard, CustomDataBothWaysWithXclip)
{
    ClipboardWindowSetup setup;
    VEK_REQUIRE_X11_WINDOW(setup);
    const String format("application/x-vek-private");
    const std::string first = patternBytes(300);
    const std::string second = std::string("\0\1\2binary\xFF", 10);
    ASSERT_TRUE(setup.m_window->setCustomDataToClipboard(format, arrayOf(first)));
    // A second publish of the format keeps one entry with the new bytes.
    ASSERT_TRUE(setup.m_window->setCustomDataToClipboard(format, arrayOf(second)));
    EXPECT_EQ(1u, setup.x11()->m_clipboardCustomData.getSize());
    EXPECT_TRUE(setup.m_window->isCustomDataAvailableFromClipboard(format));
    Array<unsigned char> stored;
    EXPECT_TRUE(setup.m_window->getCustomDataFromClipboard(format, stored));
    EXPECT_EQ(second, bytesOf(stored));
    XclipRun out(setup.m_name, {"-o", "-t", format.getData()});
    ASSERT_TRUE(out.finish(setup.pumper()));
    EXPECT_EQ(second, out.output());

    XclipRun in(setup.m_name, {"-i", "-quiet", "-t", format.getData()}, first);
    ASSERT_TRUE(waitForNewClipboardOwner(setup.m_peer, setup.id()));
    EXPECT_TRUE(setup.m_window->isCustomDataAvailableFromClipboard(format));
    EXPECT_FALSE(setup.m_window->isCustomDataAvailableFromClipboard(String("application/x-vek-other")));
    Array<unsigned char> read;
    EXPECT_TRUE(setup.m_window->getCustomDataFromClipboard(format, read));
    EXPECT_EQ(first, bytesOf(read));
}

TEST(X11Clipboard, PublishRefusals)
{
    ClipboardWindowSetup setup;
    VEK_REQUIRE_X11_WINDOW(setup);
    const ::Window before = setup.owner();
    EXPECT_FALSE(setup.x11()->setTargetDataToClipboard(Array<unsigned long>(), arrayOf("x")));
    EXPECT_EQ(1u, setup.countInLog("Cannot set data to NULL targets"));
    EXPECT_EQ(before, setup.owner());
    EXPECT_FALSE(setup.m_window->setCustomDataToClipboard(String("application/x-vek-test"), Array<unsigned char>()));
    EXPECT_EQ(1u, setup.countInLog("Cannot set NULL custom data to clipboard"));
    EXPECT_EQ(0u, setup.x11()->m_clipboardCustomData.getSize());
}

// Clearing while xclip owns the clipboard takes the selection; other
// clients then get an empty target list.
TEST(X11Clipboard, ClearTakesTheSelectionOfferingNothing)
{
    ClipboardWindowSetup setup;
    VEK_REQUIRE_X11_WINDOW(setup);
    ASSERT_TRUE(setup.m_window->setStringToClipboard(String("stored")));
    XclipRun in(setup.m_name, {"-i", "-quiet"}, "foreign");
    ASSERT_TRUE(waitForNewClipboardOwner(setup.m_peer, setup.id()));
    EXPECT_TRUE(setup.m_window->clearClipboard());
    EXPECT_EQ(setup.id(), setup.owner());
    EXPECT_EQ(0u, setup.x11()->m_clipboardStringData.getSize());
    EXPECT_TRUE(setup.x11()->m_clipboardStringFormat.isEmpty());
    XclipRun targets(setup.m_name, {"-o", "-t", "TARGETS"});
    targets.finish(setup.pumper());
    EXPECT_EQ("", targets.output());
    XclipRun out(setup.m_name, {"-o", "-t", "UTF8_STRING"});
    EXPECT_FALSE(out.finish(setup.pumper()));
}

}  // namespace test_x11_clipboard_strings
