// Requests served from the event pump while the window owns the clipboard:
// target lists, refusals, and MULTIPLE pair lists, well and badly formed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "vek_system/x11/vek_test_clipboard_peers.h"
#include "vek_system/x11/vek_test_x11_clipboard.h"
#include "vek_system/x11/vek_test_xclip.h"

namespace test_x11_clipboard_requests {

using namespace vek;
using namespace vek_test;

TEST(X11ClipboardRequests, TargetListsSeenByXclip)
{
    ClipboardWindowSetup setup;
    VEK_REQUIRE_X11_WINDOW(setup);
    ASSERT_TRUE(setup.m_window->setCustomDataToClipboard(String("application/x-vek-only"), arrayOf("payload")));
    XclipRun one(setup.m_name, {"-o", "-t", "TARGETS"});
    ASSERT_TRUE(one.finish(setup.pumper()));
    EXPECT_EQ("application/x-vek-only\nMULTIPLE\nINCR\n", one.output());

    ASSERT_TRUE(setup.m_window->setStringToClipboard(String("text")));
    XclipRun both(setup.m_name, {"-o", "-t", "TARGETS"});
    ASSERT_TRUE(both.finish(setup.pumper()));
    EXPECT_EQ("UTF8_STRING\nSTRING\napplication/x-vek-only\nMULTIPLE\nINCR\n", both.output());
    EXPECT_EQ(2u, setup.countInLog("X11 clipboard targets reply: count="));
}

// Nothing stored: an empty list, answered with the reply property; the
// obsolete form without a property is answered in the target's name.
TEST(X11ClipboardRequests, EmptyTargetList)
{
    ClipboardWindowSetup setup;
    VEK_REQUIRE_X11_WINDOW(setup);
    ASSERT_TRUE(setup.m_window->clearClipboard());
    SelectionRequestor requestor(setup.m_name);
    ASSERT_TRUE(requestor.ok());
    const Atom targets = requestor.atom("TARGETS");
    Atom reply = None;
    ASSERT_TRUE(requestor.convert(targets, None, reply, setup.pumper()));
    EXPECT_EQ(targets, reply);
    const PeerProperty list = requestor.read(targets);
    EXPECT_TRUE(list.m_present);
    EXPECT_EQ(static_cast<Atom>(XA_ATOM), list.m_type);
    EXPECT_TRUE(list.m_items.empty());
    EXPECT_EQ(1u, setup.countInLog("X11 clipboard targets reply: count=0"));
}

TEST(X11ClipboardRequests, Refusals)
{
    ClipboardWindowSetup setup;
    VEK_REQUIRE_X11_WINDOW(setup);
    ASSERT_TRUE(setup.m_window->setStringToClipboard(String("stored")));
    SelectionRequestor requestor(setup.m_name);
    ASSERT_TRUE(requestor.ok());
    const Atom utf8 = requestor.atom("UTF8_STRING");
    struct Case {
        const char* m_name;
        Atom m_target;
        Atom m_property;
    };
    const Case cases[] = {
        {"CLIPBOARD as the property", utf8, requestor.atom("CLIPBOARD")},
        {"CLIPBOARD as the target", requestor.atom("CLIPBOARD"), requestor.atom("VEK_REPLY")},
        {"a target without payload", requestor.atom("application/x-vek-none"), requestor.atom("VEK_REPLY")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        Atom reply = utf8;
        ASSERT_TRUE(requestor.convert(c.m_target, c.m_property, reply, setup.pumper()));
        EXPECT_EQ(static_cast<Atom>(None), reply);
    }
    // The same stored target with a property of its own is served.
    Atom reply = None;
    ASSERT_TRUE(requestor.convert(utf8, requestor.atom("VEK_REPLY"), reply, setup.pumper()));
    EXPECT_EQ(requestor.atom("VEK_REPLY"), reply);
    EXPECT_EQ("stored", requestor.read(reply).m_bytes);
}

// A window that lost the selection refuses what it still stores.
TEST(X11ClipboardRequests, FormerOwnerRefuses)
{
    ClipboardWindowSetup setup;
    VEK_REQUIRE_X11_WINDOW(setup);
    ASSERT_TRUE(setup.m_window->setStringToClipboard(String("stored")));
    SelectionRequestor requestor(setup.m_name);
    ASSERT_TRUE(requestor.ok());
    XEvent request = {};
    request.xselectionrequest.type = SelectionRequest;
    request.xselectionrequest.owner = setup.id();
    request.xselectionrequest.requestor = requestor.window();
    request.xselectionrequest.selection = requestor.atom("CLIPBOARD");
    request.xselectionrequest.target = requestor.atom("UTF8_STRING");
    request.xselectionrequest.property = requestor.atom("VEK_REPLY");
    XSetSelectionOwner(requestor.display(), requestor.atom("CLIPBOARD"), requestor.window(), CurrentTime);
    XSync(requestor.display(), False);
    X11Window::handleSelectionRequest(setup.x11(), &request);
    XSync(setup.m_peer, False);
    EXPECT_FALSE(requestor.read(requestor.atom("VEK_REPLY")).m_present);
    EXPECT_EQ("stored", bytesOf(setup.x11()->m_clipboardStringData));
}

struct MultipleCase {
    const char* m_name;
    const char* m_type;
    std::vector<const char*> m_items;  // atom names, "" for None
    bool m_served;
    std::vector<const char*> m_written;  // the list written back, empty: unchanged
};

// Each pair names a target and a property of the requestor.
const MultipleCase kMultipleCases[] = {
    {"one stored pair", "ATOM_PAIR", {"UTF8_STRING", "VEK_P1"}, true, {}},
    {"stored and missing", "ATOM_PAIR", {"application/x-vek-none", "VEK_P1", "STRING", "VEK_P2"}, true,
     {"application/x-vek-none", "", "STRING", "VEK_P2"}},
    {"nothing stored", "ATOM_PAIR", {"application/x-vek-none", "VEK_P1"}, false, {"application/x-vek-none", ""}},
    {"a single item", "ATOM_PAIR", {"UTF8_STRING"}, false, {}},
    {"an odd last item", "ATOM_PAIR", {"UTF8_STRING", "VEK_P1", "STRING"}, true, {}},
    {"a pair without property", "ATOM_PAIR", {"UTF8_STRING", ""}, false, {}},
};

TEST(X11ClipboardRequests, MultiplePairLists)
{
    ClipboardWindowSetup setup;
    VEK_REQUIRE_X11_WINDOW(setup);
    ASSERT_TRUE(setup.m_window->setStringToClipboard(String("pairs")));
    SelectionRequestor requestor(setup.m_name);
    ASSERT_TRUE(requestor.ok());
    const Atom list = requestor.atom("VEK_PAIRS");
    for (const MultipleCase& c : kMultipleCases) {
        SCOPED_TRACE(c.m_name);
        std::vector<long> items;
        for (const char* name : c.m_items) {
            items.push_back(name[0] != '\0' ? static_cast<long>(requestor.atom(name)) : 0);
        }
        XDeleteProperty(requestor.display(), requestor.window(), requestor.atom("VEK_P1"));
        XDeleteProperty(requestor.display(), requestor.window(), requestor.atom("VEK_P2"));
        requestor.setItems(list, requestor.atom(c.m_type), items);
        Atom reply = None;
        ASSERT_TRUE(requestor.convert(requestor.atom("MULTIPLE"), list, reply, setup.pumper()));
        EXPECT_EQ(c.m_served ? list : static_cast<Atom>(None), reply);
        std::vector<long> expected = items;
        if (!c.m_written.empty()) {
            expected.clear();
            for (const char* name : c.m_written) {
                expected.push_back(name[0] != '\0' ? static_cast<long>(requestor.atom(name)) : 0);
            }
        }
        const PeerProperty written = requestor.read(list);
        EXPECT_EQ(requestor.atom("ATOM_PAIR"), written.m_type);
        EXPECT_EQ(std::vector<unsigned long>(expected.begin(), expected.end()), written.m_items);
        if (c.m_served) {
            const PeerProperty first = requestor.read(requestor.atom(c.m_items.size() > 3 ? "VEK_P2" : "VEK_P1"));
            EXPECT_EQ("pairs", first.m_bytes);
        }
    }
}

// Lists that are not ATOM_PAIR of format 32 are neither used nor touched.
TEST(X11ClipboardRequests, MalformedMultipleLists)
{
    ClipboardWindowSetup setup;
    VEK_REQUIRE_X11_WINDOW(setup);
    ASSERT_TRUE(setup.m_window->setStringToClipboard(String("pairs")));
    SelectionRequestor requestor(setup.m_name);
    ASSERT_TRUE(requestor.ok());
    const Atom list = requestor.atom("VEK_PAIRS");
    const long pair[] = {static_cast<long>(requestor.atom("UTF8_STRING")), static_cast<long>(requestor.atom("VEK_P1"))};
    struct Case {
        const char* m_name;
        std::function<void()> m_write;
    };
    const Case cases[] = {
        {"type ATOM", [&] { requestor.setItems(list, XA_ATOM, std::vector<long>(pair, pair + 2)); }},
        {"format 8",
         [&] {
             requestor.setBytes(list, requestor.atom("ATOM_PAIR"),
                                std::string(reinterpret_cast<const char*>(pair), sizeof(pair)));
         }},
        {"no property", [&] { XDeleteProperty(requestor.display(), requestor.window(), list); }},
        {"no items", [&] { requestor.setItems(list, requestor.atom("ATOM_PAIR"), std::vector<long>()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        XDeleteProperty(requestor.display(), requestor.window(), requestor.atom("VEK_P1"));
        c.m_write();
        const PeerProperty before = requestor.read(list);
        Atom reply = list;
        ASSERT_TRUE(requestor.convert(requestor.atom("MULTIPLE"), list, reply, setup.pumper()));
        EXPECT_EQ(static_cast<Atom>(None), reply);
        const PeerProperty after = requestor.read(list);
        EXPECT_EQ(before.m_type, after.m_type);
        EXPECT_EQ(before.m_format, after.m_format);
        EXPECT_EQ(before.m_bytes, after.m_bytes);
        EXPECT_FALSE(requestor.read(requestor.atom("VEK_P1")).m_present);
    }
}

}  // namespace test_x11_clipboard_requests
