// Publishing while a clipboard manager runs: small payloads are handed off
// through SAVE_TARGETS, larger ones and file lists are checked by the window
// itself, and a handed-off clipboard outlives the window.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "vek_system/x11/vek_test_clipboard_peers.h"
#include "vek_system/x11/vek_test_x11_clipboard.h"
#include "vek_system/x11/vek_test_xclip.h"

namespace test_x11_clipboard_handoff {

using namespace vek;
using namespace vek_test;

namespace {

const char* const kFormat = "application/x-vek-handoff";

}  // namespace

TEST(X11ClipboardHandOff, SizeLimit)
{
    ClipboardWindowSetup setup;
    VEK_REQUIRE_X11_WINDOW(setup);
    ClipboardManagerPeer manager(setup.m_name);
    ASSERT_TRUE(manager.ok());
    struct Case {
        size_t m_size;
        bool m_handedOff;
    };
    // 262144 is 256 * 1024, so the cases sit on both sides of the limit: a payload of exactly 256
    // KiB is still handed off, one byte more is not.
    const Case cases[] = {{262144, true}, {262145, false}};
    // Expected total over both publishes, as the manager's counts are not reset between cases: it
    // is 1 after the first case and has to be 1 still after the second, which shows that the
    // larger payload asked for no save.
    int handOffs = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_size);
        const std::string bytes = patternBytes(c.m_size);
        ASSERT_TRUE(setup.m_window->setCustomDataToClipboard(String(kFormat), arrayOf(bytes)));
        EXPECT_EQ(setup.id(), setup.owner());
        handOffs += c.m_handedOff ? 1 : 0;
        EXPECT_EQ(handOffs, manager.saveRequests());
        EXPECT_TRUE(manager.waitForCopies(handOffs));
        if (c.m_handedOff) {
            // Compared inside EXPECT_TRUE so that a mismatch does not print two strings of 256
            // KiB.
            EXPECT_TRUE(bytes == manager.copy()[kFormat]);
        }
    }
    // The manager's TARGETS and MULTIPLE requests.
    EXPECT_EQ(2u, setup.countInLog("clipboardManager=TRUE"));
    // The self-check of the larger publish asked the window itself.
    EXPECT_EQ(1u, setup.countInLog("target='TARGETS' property='CLIPBOARD' replyProperty='CLIPBOARD' "
                                   "clipboardManager=FALSE"));
}

// The manager asked for TARGETS first: protocol targets first, every atom once.
TEST(X11ClipboardHandOff, TargetsOfferedToTheManager)
{
    ClipboardWindowSetup setup;
    VEK_REQUIRE_X11_WINDOW(setup);
    ClipboardManagerPeer manager(setup.m_name);
    ASSERT_TRUE(manager.ok());
    ASSERT_TRUE(setup.m_window->setCustomDataToClipboard(String(kFormat), arrayOf("custom")));
    // The text joins the custom data published just before instead of replacing it: the manager's
    // last copy has to hold both.
    ASSERT_TRUE(setup.m_window->setStringToClipboard(String("text")));
    // Each of the two publishes is handed off. Waiting for the second copy matters, since the
    // first was made before there was any text.
    EXPECT_TRUE(manager.waitForCopies(2));
    EXPECT_EQ((std::vector<std::string>{"TARGETS", "MULTIPLE", "UTF8_STRING", "STRING", kFormat}), manager.offered());
    const std::map<std::string, std::string> copy = manager.copy();
    EXPECT_EQ("text", copy.at("UTF8_STRING"));
    EXPECT_EQ("text", copy.at("STRING"));
    EXPECT_EQ("custom", copy.at(kFormat));
    // Five targets were offered, but TARGETS and MULTIPLE belong to the protocol and carry no
    // content, which leaves three entries.
    EXPECT_EQ(3u, copy.size());
}

TEST(X11ClipboardHandOff, FileListTargetsStayLive)
{
    ClipboardWindowSetup setup;
    VEK_REQUIRE_X11_WINDOW(setup);
    ClipboardManagerPeer manager(setup.m_name);
    ASSERT_TRUE(manager.ok());
    Array<unsigned long> targets;
    // With False the atom is created if the server does not know it yet. Atoms are shared by all
    // clients of a server, so one interned on the peer's connection names the same target for the
    // window.
    targets.pushBack(XInternAtom(setup.m_peer, "text/uri-list", False));
    ASSERT_TRUE(setup.x11()->setTargetDataToClipboard(targets, arrayOf("file:///tmp/a\r\n")));
    EXPECT_EQ(setup.id(), setup.owner());
    // The payload is only 15 bytes, far below the size limit, so it is the kind of target that
    // keeps it from being handed off.
    EXPECT_EQ(0, manager.saveRequests());
    EXPECT_EQ(1u, setup.countInLog("X11 clipboard publish: keep live owner for file-list targets; skip "
                                   "CLIPBOARD_MANAGER handoff"));
}

TEST(X11ClipboardHandOff, ClipboardOutlivesTheWindow)
{
    ClipboardWindowSetup setup;
    VEK_REQUIRE_X11_WINDOW(setup);
    ClipboardManagerPeer manager(setup.m_name);
    ASSERT_TRUE(manager.ok());
    ASSERT_TRUE(setup.m_window->setStringToClipboard(String("kept by the manager")));
    // The copy has to be complete before the window goes, as nobody could supply the bytes
    // afterwards.
    ASSERT_TRUE(manager.waitForCopies(1));
    setup.m_window->release();
    setup.m_window = nullptr;
    // The manager takes over some time after the release, so it is polled for, with a sleep of 1
    // ms a round and about 3 s at the least before giving up.
    for (int waited = 0; waited < 3000 && !manager.serving(); ++waited) {
        poll(nullptr, 0, 1);
    }
    ASSERT_TRUE(manager.serving());
    XclipRun out(setup.m_name, {"-o", "-t", "UTF8_STRING"});
    // No pumper is passed, unlike for a paste from a live window: the manager answers xclip here.
    ASSERT_TRUE(out.finish());
    EXPECT_EQ("kept by the manager", out.output());
}

}  // namespace test_x11_clipboard_handoff
