// Requests served from the event pump while the window owns the clipboard:
// target lists, refusals, and MULTIPLE pair lists, well and badly formed,
// and pairs past what one request writes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "vek_system/x11/vek_test_clipboard_peers.h"
#include "vek_system/x11/vek_test_x11_clipboard.h"
#include "vek_system/x11/vek_test_xclip.h"
#include "vek_system/x11/vek_x11_clipboard_serve.h"

namespace test_x11_clipboard_requests {

using namespace vek;
using namespace vek_test;

// A started clipboard window on the program's private X server and a
// requestor on a connection of its own.
class X11ClipboardRequests : public testing::Test {
protected:
    void SetUp() override
    {
        VEK_REQUIRE_X11_WINDOW(m_setup);
        m_requestor.reset(new SelectionRequestor(m_setup.m_name));
        ASSERT_TRUE(m_requestor->ok());
    }

    ClipboardWindowSetup m_setup;
    std::unique_ptr<SelectionRequestor> m_requestor;
};

TEST_F(X11ClipboardRequests, TargetListsSeenByXclip)
{
    ASSERT_TRUE(m_setup.m_window->setCustomDataToClipboard(String("application/x-vek-only"), arrayOf("payload")));
    XclipRun one(m_setup.m_name, {"-o", "-t", "TARGETS"});
    ASSERT_TRUE(one.finish(m_setup.pumper()));
    EXPECT_EQ("application/x-vek-only\nMULTIPLE\nINCR\n", one.output());

    ASSERT_TRUE(m_setup.m_window->setStringToClipboard(String("text")));
    XclipRun both(m_setup.m_name, {"-o", "-t", "TARGETS"});
    ASSERT_TRUE(both.finish(m_setup.pumper()));
    EXPECT_EQ("UTF8_STRING\nSTRING\napplication/x-vek-only\nMULTIPLE\nINCR\n", both.output());
    EXPECT_EQ(2u, m_setup.countInLog("X11 clipboard targets reply: count="));
}

// Nothing stored: an empty list, answered with the reply property; the
// obsolete form without a property is answered in the target's name.
TEST_F(X11ClipboardRequests, EmptyTargetList)
{
    ASSERT_TRUE(m_setup.m_window->clearClipboard());
    const Atom targets = m_requestor->atom("TARGETS");
    Atom reply = None;
    ASSERT_TRUE(m_requestor->convert(targets, None, reply, m_setup.pumper()));
    EXPECT_EQ(targets, reply);
    const PeerProperty list = m_requestor->read(targets);
    EXPECT_TRUE(list.m_present);
    EXPECT_EQ(static_cast<Atom>(XA_ATOM), list.m_type);
    EXPECT_TRUE(list.m_items.empty());
    EXPECT_EQ(1u, m_setup.countInLog("X11 clipboard targets reply: count=0"));
}

TEST_F(X11ClipboardRequests, Refusals)
{
    ASSERT_TRUE(m_setup.m_window->setStringToClipboard(String("stored")));
    const Atom utf8 = m_requestor->atom("UTF8_STRING");
    struct Case {
        const char* m_name;
        Atom m_target;
        Atom m_property;
    };
    const Case cases[] = {
        {"CLIPBOARD as the property", utf8, m_requestor->atom("CLIPBOARD")},
        {"CLIPBOARD as the target", m_requestor->atom("CLIPBOARD"), m_requestor->atom("VEK_REPLY")},
        {"a target without payload", m_requestor->atom("application/x-vek-none"), m_requestor->atom("VEK_REPLY")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        Atom reply = utf8;
        ASSERT_TRUE(m_requestor->convert(c.m_target, c.m_property, reply, m_setup.pumper()));
        EXPECT_EQ(static_cast<Atom>(None), reply);
    }
    // The same stored target with a property of its own is served.
    Atom reply = None;
    ASSERT_TRUE(m_requestor->convert(utf8, m_requestor->atom("VEK_REPLY"), reply, m_setup.pumper()));
    EXPECT_EQ(m_requestor->atom("VEK_REPLY"), reply);
    EXPECT_EQ("stored", m_requestor->read(reply).m_bytes);
}

// A window that lost the selection refuses what it still stores.
TEST_F(X11ClipboardRequests, FormerOwnerRefuses)
{
    ASSERT_TRUE(m_setup.m_window->setStringToClipboard(String("stored")));
    XEvent request = {};
    request.xselectionrequest.type = SelectionRequest;
    request.xselectionrequest.owner = m_setup.id();
    request.xselectionrequest.requestor = m_requestor->window();
    request.xselectionrequest.selection = m_requestor->atom("CLIPBOARD");
    request.xselectionrequest.target = m_requestor->atom("UTF8_STRING");
    request.xselectionrequest.property = m_requestor->atom("VEK_REPLY");
    XSetSelectionOwner(m_requestor->display(), m_requestor->atom("CLIPBOARD"), m_requestor->window(), CurrentTime);
    XSync(m_requestor->display(), False);
    X11Window::handleSelectionRequest(m_setup.x11(), &request);
    XSync(m_setup.m_peer, False);
    EXPECT_FALSE(m_requestor->read(m_requestor->atom("VEK_REPLY")).m_present);
    EXPECT_EQ("stored", bytesOf(m_setup.x11()->m_clipboardStringData));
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

TEST_F(X11ClipboardRequests, MultiplePairLists)
{
    ASSERT_TRUE(m_setup.m_window->setStringToClipboard(String("pairs")));
    const Atom list = m_requestor->atom("VEK_PAIRS");
    for (const MultipleCase& c : kMultipleCases) {
        SCOPED_TRACE(c.m_name);
        std::vector<long> items;
        for (const char* name : c.m_items) {
            items.push_back(name[0] != '\0' ? static_cast<long>(m_requestor->atom(name)) : 0);
        }
        XDeleteProperty(m_requestor->display(), m_requestor->window(), m_requestor->atom("VEK_P1"));
        XDeleteProperty(m_requestor->display(), m_requestor->window(), m_requestor->atom("VEK_P2"));
        m_requestor->setItems(list, m_requestor->atom(c.m_type), items);
        Atom reply = None;
        ASSERT_TRUE(m_requestor->convert(m_requestor->atom("MULTIPLE"), list, reply, m_setup.pumper()));
        EXPECT_EQ(c.m_served ? list : static_cast<Atom>(None), reply);
        std::vector<long> expected = items;
        if (!c.m_written.empty()) {
            expected.clear();
            for (const char* name : c.m_written) {
                expected.push_back(name[0] != '\0' ? static_cast<long>(m_requestor->atom(name)) : 0);
            }
        }
        const PeerProperty written = m_requestor->read(list);
        EXPECT_EQ(m_requestor->atom("ATOM_PAIR"), written.m_type);
        EXPECT_EQ(std::vector<unsigned long>(expected.begin(), expected.end()), written.m_items);
        if (c.m_served) {
            const PeerProperty first =
                m_requestor->read(m_requestor->atom(c.m_items.size() > 3 ? "VEK_P2" : "VEK_P1"));
            EXPECT_EQ("pairs", first.m_bytes);
        }
    }
}

// Lists that are not ATOM_PAIR of format 32 are neither used nor touched.
TEST_F(X11ClipboardRequests, MalformedMultipleLists)
{
    ASSERT_TRUE(m_setup.m_window->setStringToClipboard(String("pairs")));
    const Atom list = m_requestor->atom("VEK_PAIRS");
    const long pair[] = {static_cast<long>(m_requestor->atom("UTF8_STRING")),
                         static_cast<long>(m_requestor->atom("VEK_P1"))};
    struct Case {
        const char* m_name;
        std::function<void()> m_write;
    };
    const Case cases[] = {
        {"type ATOM", [&] { m_requestor->setItems(list, XA_ATOM, std::vector<long>(pair, pair + 2)); }},
        {"format 8",
         [&] {
             m_requestor->setBytes(list, m_requestor->atom("ATOM_PAIR"),
                                   std::string(reinterpret_cast<const char*>(pair), sizeof(pair)));
         }},
        {"no property", [&] { XDeleteProperty(m_requestor->display(), m_requestor->window(), list); }},
        {"no items", [&] { m_requestor->setItems(list, m_requestor->atom("ATOM_PAIR"), std::vector<long>()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        XDeleteProperty(m_requestor->display(), m_requestor->window(), m_requestor->atom("VEK_P1"));
        c.m_write();
        const PeerProperty before = m_requestor->read(list);
        Atom reply = list;
        ASSERT_TRUE(m_requestor->convert(m_requestor->atom("MULTIPLE"), list, reply, m_setup.pumper()));
        EXPECT_EQ(static_cast<Atom>(None), reply);
        const PeerProperty after = m_requestor->read(list);
        EXPECT_EQ(before.m_type, after.m_type);
        EXPECT_EQ(before.m_format, after.m_format);
        EXPECT_EQ(before.m_bytes, after.m_bytes);
        EXPECT_FALSE(m_requestor->read(m_requestor->atom("VEK_P1")).m_present);
    }
}

// A pair larger than one property takes, one past the bytes a MULTIPLE
// request writes, and one answered into the list itself are refused in the
// list; every pair left as served has its bytes in its property. 128 pairs
// of 4 MiB hold no pump call while xclip pastes.
TEST_F(X11ClipboardRequests, MultiplePairsWithinTheirBounds)
{
    const std::string text = patternLetters(20 * 1048576);
    const std::string mib = patternBytes(1048576);
    const std::string four = patternBytes(4 * 1048576);
    ASSERT_TRUE(m_setup.m_window->setStringToClipboard(String(text.c_str())));
    ASSERT_TRUE(m_setup.m_window->setCustomDataToClipboard(String("application/x-vek-mib"), arrayOf(mib)));
    ASSERT_TRUE(m_setup.m_window->setCustomDataToClipboard(String("application/x-vek-four"), arrayOf(four)));
    ASSERT_TRUE(m_setup.m_window->setCustomDataToClipboard(String("application/x-vek-small"), arrayOf("small")));
    SelectionRequestor& requestor = *m_requestor;
    const Atom list = requestor.atom("VEK_PAIRS");
    struct Pair {
        const char* m_target;
        std::string m_property;
        const std::string* m_bytes;  // null: refused
    };
    const std::string small = "small";
    std::vector<Pair> pairs = {
        {"UTF8_STRING", "VEK_P0", nullptr},
        {"application/x-vek-four", "VEK_P1", nullptr},
        {"application/x-vek-small", "VEK_PAIRS", nullptr},
        {"application/x-vek-small", "VEK_P2", &small},
    };
    // Then pairs of 1 MiB, served while the request's bytes last.
    const size_t mibServed = (kX11ClipboardMultipleBytes - small.size()) / mib.size();
    for (size_t i = 0; i < mibServed + 2; ++i) {
        pairs.push_back({"application/x-vek-mib", "VEK_Q" + std::to_string(i), i < mibServed ? &mib : nullptr});
    }
    std::vector<long> items;
    std::vector<unsigned long> expected;
    for (const Pair& pair : pairs) {
        const Atom property = requestor.atom(pair.m_property.c_str());
        XDeleteProperty(requestor.display(), requestor.window(), property);
        items.push_back(static_cast<long>(requestor.atom(pair.m_target)));
        items.push_back(static_cast<long>(property));
        expected.push_back(static_cast<unsigned long>(items[items.size() - 2]));
        expected.push_back(pair.m_bytes != nullptr ? property : None);
    }
    requestor.setItems(list, requestor.atom("ATOM_PAIR"), items);
    Atom reply = None;
    ASSERT_TRUE(requestor.convert(requestor.atom("MULTIPLE"), list, reply, m_setup.pumper()));
    EXPECT_EQ(list, reply);
    EXPECT_EQ(expected, requestor.read(list).m_items);
    for (const Pair& pair : pairs) {
        SCOPED_TRACE(pair.m_property);
        if (pair.m_property == "VEK_PAIRS") {
            continue;
        }
        const PeerProperty written = requestor.read(requestor.atom(pair.m_property.c_str()));
        EXPECT_EQ(pair.m_bytes != nullptr, written.m_present);
        if (pair.m_bytes != nullptr) {
            EXPECT_TRUE(*pair.m_bytes == written.m_bytes);
        }
    }

    items.clear();
    for (int i = 0; i < 128; ++i) {
        items.push_back(static_cast<long>(requestor.atom("application/x-vek-four")));
        items.push_back(static_cast<long>(requestor.atom(("VEK_F" + std::to_string(i)).c_str())));
    }
    requestor.setItems(list, requestor.atom("ATOM_PAIR"), items);
    requestor.ask(requestor.atom("MULTIPLE"), list);
    TimedPump pump(m_setup);
    XclipRun out(m_setup.m_name, {"-o"});
    ASSERT_TRUE(out.finish(pump.pumper()));
    EXPECT_TRUE(text == out.output());
    EXPECT_EQ(std::vector<Atom>{None}, requestor.takeAnswers());
    EXPECT_FALSE(requestor.read(requestor.atom("VEK_F0")).m_present);
    expectNoPumpCallHeld(pump);
}

}  // namespace test_x11_clipboard_requests
