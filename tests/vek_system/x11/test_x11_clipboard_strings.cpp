// Strings and custom data through the CLIPBOARD selection, checked against
// xclip in both directions, the window's stored payloads, other owners'
// target lists of any format, and refusals.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "vek_system/x11/vek_test_clipboard_peers.h"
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

// Another owner's target list holds atoms only as ATOM items of format 32;
// a list of another format or type offers nothing (and is not read past
// its end).
TEST(X11Clipboard, TargetListsOfAnyFormat)
{
    ClipboardWindowSetup setup;
    VEK_REQUIRE_X11_WINDOW(setup);
    const long utf8 = static_cast<long>(XInternAtom(setup.m_peer, "UTF8_STRING", False));
    const struct {
        const char* m_label;
        OwnerAnswer m_targets;
        bool m_offered;
    } cases[] = {
        {"ATOM, format 32", OwnerAnswer::items("ATOM", 32, {utf8}), true},
        {"ATOM, format 8, 65536 items", OwnerAnswer::items("ATOM", 8, std::vector<long>(65536, utf8)), false},
        {"ATOM, format 16", OwnerAnswer::items("ATOM", 16, {utf8, utf8, utf8}), false},
        {"INTEGER, format 32", OwnerAnswer::items("INTEGER", 32, {utf8}), false},
        {"ATOM, format 32, no items", OwnerAnswer::items("ATOM", 32, {}), false},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.m_label);
        ScriptedOwner owner(setup.m_name, {{"TARGETS", item.m_targets}, {"UTF8_STRING", OwnerAnswer::data("t")}});
        ASSERT_TRUE(owner.ok());
        Array<unsigned long> targets;
        setup.x11()->enumTargetsAvailableFromClipboard(targets);
        EXPECT_EQ(item.m_offered ? 1u : 0u, targets.getSize());
        EXPECT_EQ(item.m_offered, setup.m_window->isStringAvailableFromClipboard() != 0);
    }
    // xclip's list, as it answers TARGETS.
    const ::Window previous = setup.owner();
    XclipRun in(setup.m_name, {"-i", "-quiet"}, "text");
    ASSERT_TRUE(waitForNewClipboardOwner(setup.m_peer, previous));
    Array<unsigned long> targets;
    setup.x11()->enumTargetsAvailableFromClipboard(targets);
    XclipRun listed(setup.m_name, {"-o", "-t", "TARGETS"});
    ASSERT_TRUE(listed.finish());
    std::string names;
    for (size_t i = 0; i < targets.getSize(); ++i) {
        names += peerAtomName(setup.m_peer, targets.m_data[i]) + "\n";
    }
    EXPECT_EQ(listed.output(), names);
    EXPECT_TRUE(setup.m_window->isStringAvailableFromClipboard());
}

// A target list that comes after its wait is no answer to the read that
// follows: that read gets its own target's bytes.
TEST(X11Clipboard, LateAnswerOfAnotherTarget)
{
    ClipboardWindowSetup setup;
    VEK_REQUIRE_X11_WINDOW(setup);
    const long utf8 = static_cast<long>(XInternAtom(setup.m_peer, "UTF8_STRING", False));
    ScriptedOwner owner(setup.m_name, {{"TARGETS", OwnerAnswer::items("ATOM", 32, {utf8, utf8}).late(100)},
                                       {"UTF8_STRING", OwnerAnswer::data("the text").late(50)}});
    ASSERT_TRUE(owner.ok());
    Array<unsigned long> targets;
    setup.x11()->enumTargetsAvailableFromClipboard(targets);
    EXPECT_EQ(0u, targets.getSize());
    Array<unsigned char> data;
    EXPECT_TRUE(setup.x11()->getTargetDataFromClipboard(static_cast<unsigned long>(utf8), data));
    EXPECT_EQ("the text", bytesOf(data));
}

// An owner's refusal ends a read at once; only silence waits the whole
// read wait.
TEST(X11Clipboard, RefusalEndsTheRead)
{
    ClipboardWindowSetup setup;
    VEK_REQUIRE_X11_WINDOW(setup);
    ScriptedOwner owner(setup.m_name, {{"application/x-vek-refused", OwnerAnswer::refuse()},
                                       {"application/x-vek-silent", OwnerAnswer::silent()}});
    ASSERT_TRUE(owner.ok());
    const struct {
        const char* m_format;
        int m_atLeastMs;
        int m_belowMs;
    } cases[] = {
        {"application/x-vek-refused", 0, 250},
        {"application/x-vek-silent", 500, 1500},
        // Not offered at all: refused the same way.
        {"application/x-vek-unknown", 0, 250},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.m_format);
        Array<unsigned char> data = arrayOf("stale");
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(setup.m_window->getCustomDataFromClipboard(String(item.m_format), data));
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_GE(took, std::chrono::milliseconds(item.m_atLeastMs));
        EXPECT_LT(took, std::chrono::milliseconds(item.m_belowMs));
        EXPECT_EQ(0u, data.getSize());
    }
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
