// The children's draw order of an element: placements and moves, the
// cached flattened order, removal and clearing, refused cycles, the stored
// records and the references the order holds.
#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_project/elements/vek_element.h"
#include "vek_test_owned.h"

namespace test_element_draw_order {

using namespace vek;
using namespace vek_test;

// Elements alive, and calls of releaseSurroundingReferences, per name.
int s_liveElements = 0;
std::vector<std::string> s_surroundingReleases;

class CountedElement : public Element {
public:
    explicit CountedElement(const char* p_name)
    {
        ++s_liveElements;
        setName(String(p_name));
    }
    ~CountedElement() override { --s_liveElements; }
    void releaseSurroundingReferences() override
    {
        s_surroundingReleases.push_back(getName().getData());
        Element::releaseSurroundingReferences();
    }
};

// "A0 B0 C2": names and ranks in the flattened order; "none" without one.
std::string orderOf(Element* p_parent)
{
    const IArrayOfObjects* order = p_parent->getUnfoldedDrawOrder();
    if (order == nullptr) {
        return "none";
    }
    std::string text;
    for (uint64_t i = 0; i < order->getSize(); ++i) {
        IElement* element = dynamic_cast<IElement*>(order->get(static_cast<uint32_t>(i)));
        if (!text.empty()) {
            text += ' ';
        }
        text += element != nullptr ? element->getName().getData() : "?";
        text += element != nullptr ? std::to_string(element->getDrawOrderRank()) : "";
    }
    return text;
}

// The direct child of that name, without the element's own lookups.
IElement* childNamed(Element* p_parent, const char* p_name)
{
    IListOfObjects* nodes = p_parent->getNodes();
    if (nodes == nullptr) {
        ADD_FAILURE() << "no children";
        return nullptr;
    }
    for (IListOfObjects::iterator it = nodes->begin(); it != nodes->end(); ++it) {
        IElement* element = dynamic_cast<IElement*>(*it);
        if (element != nullptr && std::string(element->getName().getData()) == p_name) {
            return element;
        }
    }
    ADD_FAILURE() << "no child " << p_name;
    return nullptr;
}

std::string recordsOf(Element* p_element)
{
    Array<RankGUIDPair> records;
    p_element->collectDrawOrderRecords(records, "records");
    std::string text;
    for (size_t i = 0; i < records.m_size; ++i) {
        ITreeNodeListOfObjects* child = p_element->findNode(records.m_data[i].m_guid, 0);
        IElement* element = dynamic_cast<IElement*>(child);
        text += (text.empty() ? "" : " ") + std::string(element != nullptr ? element->getName().getData() : "?") +
                std::to_string(records.m_data[i].m_rank);
    }
    return text;
}

class DrawOrderTest : public testing::Test {
public:
    DrawOrderTest() : m_core(true)
    {
        s_liveElements = 0;
        s_surroundingReleases.clear();
    }
    ~DrawOrderTest() override
    {
        m_parent.reset(nullptr);
        EXPECT_EQ(0, s_liveElements);
    }

    // A parent with the children named, each added at the back of the list.
    void build(const std::vector<const char*>& p_names)
    {
        m_parent.reset(new CountedElement("P"));
        for (const char* name : p_names) {
            add(name, 0, 0);
        }
    }
    CountedElement* add(const char* p_name, bool_t p_front, int32_t p_rank)
    {
        CountedElement* child = new CountedElement(p_name);
        child->setDrawOrderRank(p_rank);
        EXPECT_EQ(1, p_front ? m_parent->pushFront(child) : m_parent->pushBack(child));
        // The parent becomes its only owner.
        child->release();
        return child;
    }
    IElement* child(const char* p_name) { return childNamed(m_parent.get(), p_name); }

    CoreSetup m_core;
    Owned<CountedElement> m_parent;
};

// Each case starts from children A, B, C added at the back of the list, all
// of rank 0.
struct OrderCase {
    const char* m_title;
    std::function<void(DrawOrderTest&)> m_operations;
    const char* m_order;
    // The stored records, when they differ from the order.
    const char* m_records = nullptr;
};

TEST_F(DrawOrderTest, OperationsGiveTheirOrder)
{
    const GUID_t stranger = {{0x11, 0x22, 0x33}};
    const OrderCase cases[] = {
        {"children as added", [](DrawOrderTest&) {}, "A0 B0 C0"},
        {"pushFront goes to the back end", [](DrawOrderTest& t) { t.add("D", 1, 0); }, "D0 A0 B0 C0"},
        {"front then back within rank 0",
         [](DrawOrderTest& t) {
             t.add("D", 1, 0);
             t.child("A")->setDrawOrderFront(0);
             t.child("C")->setDrawOrderBack(0);
         },
         "C0 D0 B0 A0"},
        {"ranks -1..5 sort as signed, whatever the list says",
         [](DrawOrderTest& t) {
             t.add("R5", 0, 5);
             t.add("R3", 1, 3);
             t.add("Rm1", 0, -1);
             t.add("R1", 0, 1);
             t.add("R4", 1, 4);
             t.add("R2", 0, 2);
         },
         "Rm1-1 A0 B0 C0 R11 R22 R33 R44 R55"},
        {"a child moved to another rank", [](DrawOrderTest& t) { t.child("A")->setDrawOrderBack(2); }, "B0 C0 A2"},
        {"back end of a rank in use",
         [](DrawOrderTest& t) {
             t.child("A")->setDrawOrderFront(2);
             t.child("C")->setDrawOrderBack(2);
         },
         "B0 C2 A2"},
        {"forward one step", [](DrawOrderTest& t) { t.child("A")->moveDrawOrderForward(); }, "B0 A0 C0"},
        {"backward one step", [](DrawOrderTest& t) { t.child("C")->moveDrawOrderBackward(); }, "A0 C0 B0"},
        {"forward at the front end, backward at the back end",
         [](DrawOrderTest& t) {
             t.child("C")->moveDrawOrderForward();
             t.child("A")->moveDrawOrderBackward();
         },
         "A0 B0 C0"},
        {"the parent places by GUID",
         [](DrawOrderTest& t) {
             t.m_parent->setChildDrawOrderFront(1, t.child("A")->getGUID(), nullptr);
             t.m_parent->moveChildDrawOrderBackward(t.child("C")->getGUID(), nullptr);
         },
         "C0 B0 A1"},
        {"a rank set alone moves nothing, nor does a move in the wrong layer",
         [](DrawOrderTest& t) {
             t.child("A")->setDrawOrderRank(4);
             t.child("A")->moveDrawOrderForward();
         },
         "A4 B0 C0", "A0 B0 C0"},
        {"an unknown GUID changes nothing",
         [stranger](DrawOrderTest& t) {
             t.m_parent->setChildDrawOrderBack(3, stranger, nullptr);
             t.m_parent->moveChildDrawOrderForward(stranger, nullptr);
         },
         "A0 B0 C0"},
        // Only a direct child carrying the GUID is placed: the parent itself,
        // an element of another tree, or a child under another child's GUID
        // are passed over.
        {"the parent itself is no child",
         [](DrawOrderTest& t) {
             t.m_parent->setChildDrawOrderFront(0, t.child("A")->getGUID(), t.m_parent.get());
             t.m_parent->setChildDrawOrderBack(0, t.m_parent->getGUID(), t.m_parent.get());
             t.m_parent->moveChildDrawOrderForward(t.m_parent->getGUID(), t.m_parent.get());
         },
         "A0 B0 C0"},
        {"a stranger element is no child",
         [](DrawOrderTest& t) {
             Owned<CountedElement> stranger(new CountedElement("X"));
             t.m_parent->setChildDrawOrderFront(0, stranger->getGUID(), stranger.get());
             t.m_parent->setChildDrawOrderFront(0, t.child("A")->getGUID(), stranger.get());
         },
         "A0 B0 C0"},
        {"a child under another child's GUID",
         [](DrawOrderTest& t) {
             t.m_parent->setChildDrawOrderFront(0, t.child("A")->getGUID(), t.child("B"));
             t.m_parent->moveChildDrawOrderBackward(t.child("C")->getGUID(), t.child("B"));
         },
         "A0 B0 C0"},
    };
    for (const OrderCase& orderCase : cases) {
        SCOPED_TRACE(orderCase.m_title);
        build({"A", "B", "C"});
        orderCase.m_operations(*this);
        EXPECT_EQ(orderCase.m_order, orderOf(m_parent.get()));
        // The stored records follow the same order.
        EXPECT_EQ(orderCase.m_records != nullptr ? orderCase.m_records : orderCase.m_order,
                  recordsOf(m_parent.get()));
        m_parent.reset(nullptr);
        EXPECT_EQ(0, s_liveElements);
    }
}

TEST_F(DrawOrderTest, TheFlattenedOrderIsKeptUntilTheNextChange)
{
    m_parent.reset(new CountedElement("P"));
    EXPECT_EQ(nullptr, m_parent->getUnfoldedDrawOrder());
    EXPECT_EQ(nullptr, m_parent->getDrawOrder());
    EXPECT_EQ("", recordsOf(m_parent.get()));

    // A placement that finds no child still makes the (empty) order.
    m_parent->setChildDrawOrderBack(0, m_parent->getGUID(), nullptr);
    ASSERT_NE(nullptr, m_parent->getDrawOrder());
    EXPECT_EQ(0u, m_parent->getDrawOrder()->getCount());
    EXPECT_EQ("", orderOf(m_parent.get()));

    build({"A", "B", "C"});
    const IArrayOfObjects* first = m_parent->getUnfoldedDrawOrder();
    EXPECT_EQ(first, m_parent->getUnfoldedDrawOrder());
    // Moves that move nothing keep the cache.
    child("C")->moveDrawOrderForward();
    child("A")->moveDrawOrderBackward();
    EXPECT_EQ(first, m_parent->getUnfoldedDrawOrder());

    // Moving the only child of rank 3 to rank 4 takes out the layer of rank 3.
    child("B")->setDrawOrderFront(3);
    EXPECT_EQ("A0 C0 B3", orderOf(m_parent.get()));
    child("B")->setDrawOrderFront(4);
    EXPECT_EQ(nullptr, m_parent->getDrawOrder()->get(3));
    EXPECT_EQ(2u, m_parent->getDrawOrder()->getCount());
    EXPECT_EQ("A0 C0 B4", recordsOf(m_parent.get()));

    // A held array stays as it was; the next call gives a new one.
    const IArrayOfObjects* before = m_parent->getUnfoldedDrawOrder();
    const_cast<IArrayOfObjects*>(before)->addRef();
    EXPECT_EQ(1, m_parent->remove(child("C")));
    EXPECT_NE(before, m_parent->getUnfoldedDrawOrder());
    EXPECT_EQ(3u, before->getSize());
    const_cast<IArrayOfObjects*>(before)->release();
    EXPECT_EQ("A0 B4", orderOf(m_parent.get()));

    // NULL and a non-child are not removed and leave the cache.
    before = m_parent->getUnfoldedDrawOrder();
    Owned<CountedElement> stranger(new CountedElement("X"));
    EXPECT_EQ(0, m_parent->remove(nullptr));
    EXPECT_EQ(0, m_parent->remove(stranger.get()));
    EXPECT_EQ(before, m_parent->getUnfoldedDrawOrder());

    // The mutable getter hands out the same map, with a reference on request.
    ISortedMapOfObjects<int>* order = m_parent->getMutableDrawOrder(1);
    EXPECT_EQ(m_parent->getDrawOrder(), order);
    EXPECT_EQ(1u, order->getReferenceCount());
    order->release();

    m_parent->clearDrawOrder();
    EXPECT_EQ(nullptr, m_parent->getDrawOrder());
    EXPECT_EQ(nullptr, m_parent->getUnfoldedDrawOrder());
    EXPECT_EQ(2u, m_parent->getNodes()->getCount());
}

TEST_F(DrawOrderTest, AChildWithoutAParentDoesNothing)
{
    Owned<CountedElement> alone(new CountedElement("A"));
    alone->setDrawOrderFront(2);
    alone->setDrawOrderBack(2);
    alone->moveDrawOrderForward();
    alone->moveDrawOrderBackward();
    EXPECT_EQ(0, alone->getDrawOrderRank());
}

TEST_F(DrawOrderTest, PushingItselfOrAnAncestorIsRefused)
{
    build({"A"});
    CountedElement* a = dynamic_cast<CountedElement*>(child("A"));
    ASSERT_NE(nullptr, a);
    CountedElement* grandchild = new CountedElement("G");
    ASSERT_EQ(1, a->pushBack(grandchild));
    grandchild->release();
    {
        LogCapture capture;
        EXPECT_EQ(0, m_parent->pushBack(m_parent.get()));
        EXPECT_EQ(0, m_parent->pushFront(m_parent.get()));
        EXPECT_EQ(0, a->pushBack(m_parent.get()));
        EXPECT_EQ(0, grandchild->pushFront(m_parent.get()));
        EXPECT_EQ(0, grandchild->pushBack(a));
        EXPECT_TRUE(capture.contains("the element itself or one of its ancestors"));
    }
    EXPECT_EQ("A0", orderOf(m_parent.get()));
    EXPECT_EQ("G0", orderOf(a));
    EXPECT_EQ(nullptr, grandchild->getNodes());
    EXPECT_EQ(1u, m_parent->getNodes()->getCount());
    // A null child is a null entry of the list only.
    EXPECT_EQ(0, m_parent->pushBack(nullptr));
    EXPECT_EQ(2u, m_parent->getNodes()->getCount());
    EXPECT_EQ("A0", orderOf(m_parent.get()));
    EXPECT_EQ(0u, m_parent->getReferenceCount());
}

// An engine walks the array it got while children leave: the array keeps
// them until it is given up.
TEST_F(DrawOrderTest, RemovalWhileTheFlattenedOrderIsHeld)
{
    build({"A", "B", "C", "D"});
    const IArrayOfObjects* order = m_parent->getUnfoldedDrawOrder();
    const_cast<IArrayOfObjects*>(order)->addRef();
    for (uint32_t i = 0; i < order->getSize(); ++i) {
        IElement* element = dynamic_cast<IElement*>(order->get(i));
        ASSERT_NE(nullptr, element);
        if (i % 2 == 0) {
            EXPECT_EQ(1, m_parent->remove(element));
            EXPECT_EQ(4, s_liveElements - 1);
        }
    }
    EXPECT_EQ("B0 D0", orderOf(m_parent.get()));
    EXPECT_EQ(4u, order->getSize());
    const_cast<IArrayOfObjects*>(order)->release();
    EXPECT_EQ(3, s_liveElements);
}

// An order only the element holds lets go of a leaving child at once and is
// filled again in place on the next call, after removals, additions and
// moves alike.
TEST_F(DrawOrderTest, AnOrderHeldByNoOneElseIsRefilledInPlace)
{
    build({"A", "B", "C"});
    const IArrayOfObjects* order = m_parent->getUnfoldedDrawOrder();
    ASSERT_NE(nullptr, order);
    EXPECT_EQ(0u, order->getReferenceCount());
    const uint32_t heldA = child("A")->getReferenceCount();
    EXPECT_EQ(1, m_parent->remove(child("C")));
    EXPECT_EQ(3, s_liveElements);
    EXPECT_EQ(0u, order->getSize());
    EXPECT_EQ(order, m_parent->getUnfoldedDrawOrder());
    EXPECT_EQ("A0 B0", orderOf(m_parent.get()));
    add("D", 1, 0);
    EXPECT_EQ(order, m_parent->getUnfoldedDrawOrder());
    EXPECT_EQ("D0 A0 B0", orderOf(m_parent.get()));
    child("D")->setDrawOrderFront(2);
    EXPECT_EQ(order, m_parent->getUnfoldedDrawOrder());
    EXPECT_EQ("A0 B0 D2", orderOf(m_parent.get()));
    // The entries hold one reference each, as in a new array.
    EXPECT_EQ(heldA, child("A")->getReferenceCount());
}

// A child whose GUID changed after it was placed still leaves the order.
TEST_F(DrawOrderTest, RemovalFindsAChildWhoseGUIDChanged)
{
    build({"A", "B", "C"});
    IElement* b = child("B");
    b->clearGUID(0);
    b->getGUID();
    EXPECT_EQ(1, m_parent->remove(b));
    EXPECT_EQ("A0 C0", orderOf(m_parent.get()));
    EXPECT_EQ(3, s_liveElements);
}

// A child that is no element joins the list but not the draw order.
TEST_F(DrawOrderTest, AChildThatIsNoElementHasNoPlace)
{
    build({"A"});
    ITreeNodeListOfObjects* plain = vek_createObject<ITreeNodeListOfObjects>();
    ASSERT_NE(nullptr, plain);
    EXPECT_EQ(1, m_parent->pushFront(plain));
    EXPECT_EQ(2u, m_parent->getNodes()->getCount());
    {
        LogCapture capture;
        m_parent->setChildDrawOrderFront(0, plain->getGUID(), nullptr);
        EXPECT_TRUE(capture.contains("is no element"));
    }
    EXPECT_EQ("A0", orderOf(m_parent.get()));
    EXPECT_EQ(1, m_parent->remove(plain));
    EXPECT_EQ(1u, m_parent->getNodes()->getCount());
    EXPECT_EQ(0u, plain->getReferenceCount());
    plain->release();
}

// Children give up their surroundings when they leave, and when their
// parent is cleared or destroyed; a child held elsewhere then has no parent.
TEST_F(DrawOrderTest, LeavingChildrenReleaseTheirSurroundings)
{
    struct ReleaseCase {
        const char* m_title;
        std::function<void(DrawOrderTest&)> m_operation;
        const char* m_released;
        // Elements alive afterwards, the kept child A included.
        int m_alive;
        bool m_childrenLeft;
    };
    const ReleaseCase cases[] = {
        {"remove", [](DrawOrderTest& t) { t.m_parent->remove(t.child("B")); }, "B", 3, false},
        {"clearNodes", [](DrawOrderTest& t) { t.m_parent->clearNodes(); }, "A B C", 2, true},
        {"clear", [](DrawOrderTest& t) { t.m_parent->clear(); }, "A B C", 2, true},
        {"release", [](DrawOrderTest& t) { t.m_parent.reset(nullptr); }, "A B C", 1, true},
    };
    for (const ReleaseCase& releaseCase : cases) {
        SCOPED_TRACE(releaseCase.m_title);
        build({"A", "B", "C"});
        Owned<IElement> kept(child("A"));
        kept->addRef();
        s_surroundingReleases.clear();
        releaseCase.m_operation(*this);
        std::string released;
        for (const std::string& name : s_surroundingReleases) {
            released += (released.empty() ? "" : " ") + name;
        }
        EXPECT_EQ(releaseCase.m_released, released);
        EXPECT_EQ(releaseCase.m_alive, s_liveElements);
        if (releaseCase.m_childrenLeft) {
            EXPECT_EQ(nullptr, kept->getParent(1));
            if (m_parent.get() != nullptr) {
                EXPECT_EQ(nullptr, m_parent->getDrawOrder());
                EXPECT_EQ(nullptr, m_parent->getUnfoldedDrawOrder());
            }
        }
        kept.reset(nullptr);
        m_parent.reset(nullptr);
        EXPECT_EQ(0, s_liveElements);
    }
}

// The stored records put the order back: named children at their ranks in
// record order, in front of the children the records miss; records of
// strangers are passed over.
TEST_F(DrawOrderTest, RecordsPutTheOrderBack)
{
    build({"A", "B", "C"});
    child("C")->setDrawOrderFront(2);
    child("B")->setDrawOrderBack(0);
    Array<RankGUIDPair> records;
    m_parent->collectDrawOrderRecords(records, "records");
    ASSERT_EQ(3u, records.m_size);
    records.pushBack(RankGUIDPair(1, m_parent->getGUID()));

    add("D", 0, 0);
    child("C")->setDrawOrderBack(-1);
    child("A")->setDrawOrderBack(0);
    EXPECT_EQ("C-1 A0 B0 D0", orderOf(m_parent.get()));
    m_parent->applyDrawOrderRecords(records);
    EXPECT_EQ("D0 B0 A0 C2", orderOf(m_parent.get()));
}

TEST_F(DrawOrderTest, ACopyTakesTheSourceOrder)
{
    build({"A", "B", "C"});
    child("A")->setDrawOrderFront(1);
    child("C")->setDrawOrderBack(0);
    Owned<Element> copy(new Element());
    copy->copy(static_cast<ITreeNodeListOfObjects*>(m_parent.get()), 1);
    ASSERT_EQ(3u, copy->getNodes()->getCount());
    copy->copyDrawOrderFrom(m_parent.get(), "copy");
    EXPECT_EQ("C0 B0 A1", orderOf(copy.get()));
    EXPECT_EQ(orderOf(m_parent.get()), orderOf(copy.get()));

    // Nothing to take from a source without order, nor into a copy
    // without children.
    Owned<Element> empty(new Element());
    empty->copyDrawOrderFrom(m_parent.get(), "copy");
    EXPECT_EQ(nullptr, empty->getDrawOrder());
    copy->copyDrawOrderFrom(empty.get(), "copy");
    EXPECT_EQ("C0 B0 A1", orderOf(copy.get()));
}

TEST_F(DrawOrderTest, TheOrderSurvivesNewGUIDs)
{
    build({"A", "B", "C"});
    child("A")->setDrawOrderFront(3);
    child("C")->setDrawOrderBack(0);
    HashMap<GUID_t, GUID_t> guids;
    const GUID_t newA = {{1, 2, 3, 4}};
    const GUID_t newC = {{5, 6, 7, 8}};
    guids.insert(child("A")->getGUID(), newA);
    guids.insert(child("C")->getGUID(), newC);
    m_parent->replaceGUIDsWhereAvailable(1, guids);
    m_parent->replaceDrawOrderGUIDs(guids, "replace");
    ASSERT_EQ(newA, child("A")->getGUID());
    EXPECT_EQ("C0 B0 A3", orderOf(m_parent.get()));
    EXPECT_EQ("C0 B0 A3", recordsOf(m_parent.get()));
    EXPECT_EQ(1, m_parent->remove(child("A")));
    EXPECT_EQ("C0 B0", orderOf(m_parent.get()));
}

// A signature or condition as a death-test pattern: blanks around '*' and
// '&' are optional (compilers print signatures either way).
std::string signaturePattern(const std::string& p_text)
{
    std::string pattern;
    for (size_t i = 0; i < p_text.size(); ++i) {
        const char c = p_text[i];
        const bool pointer = c == '*' || c == '&';
        if (c == ' ' && i + 1 < p_text.size() && (p_text[i + 1] == '*' || p_text[i + 1] == '&')) {
            continue;
        }
        if (pointer) {
            pattern += " ?";
        }
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) {
            pattern += '\\';
        }
        pattern += c;
        if (pointer) {
            pattern += " ?";
            if (i + 1 < p_text.size() && p_text[i + 1] == ' ') {
                ++i;
            }
        }
    }
    return pattern;
}

// A parent with child A of rank 0 and, at p_rank, a layer p_layer.
Element* parentWithLayer(int32_t p_rank, IObject* p_layer)
{
    Element* parent = new Element();
    Element* a = new Element();
    parent->pushBack(a);
    a->release();
    parent->getMutableDrawOrder(0)->insert(p_rank, p_layer, nullptr);
    return parent;
}

TEST(ElementDrawOrderDeathTest, BrokenLayersEndTheProcess)
{
    struct DeathCase {
        const char* m_function;
        const char* m_condition;
        std::function<void()> m_action;
    };
    const char* const kNullLayer = "it1->m_second != NULL";
    const char* const kLayerClass = "it1->m_second->getClassGUID() == IHashMapOfObjects<GUID_t>::getClassGUIDStatic()";
    const DeathCase cases[] = {
        {"virtual const vek::IArrayOfObjects* vek::Element::getUnfoldedDrawOrder() const", kNullLayer,
         [] { parentWithLayer(-1, nullptr)->getUnfoldedDrawOrder(); }},
        {"virtual bool_t vek::Element::remove(vek::ITreeNodeListOfObjects*)", kLayerClass,
         [] {
             Element* parent = parentWithLayer(-1, vek_createObject<IArrayOfObjects>());
             parent->remove(dynamic_cast<ITreeNodeListOfObjects*>(parent->getNodes()->front()));
         }},
        {"virtual void vek::Element::setChildDrawOrderFront(int32_t, const GUID_t&, vek::IElement*)", kNullLayer,
         [] {
             Element* parent = parentWithLayer(-1, nullptr);
             parent->setChildDrawOrderFront(1, dynamic_cast<IObject*>(parent->getNodes()->front())->getGUID(), nullptr);
         }},
        {"virtual void vek::Element::moveChildDrawOrderForward(const GUID_t&, vek::IElement*)",
         "drawOrderLayerObject->getClassGUID() == IHashMapOfObjects<GUID_t>::getClassGUIDStatic()",
         [] {
             Element* parent = parentWithLayer(0, vek_createObject<IArrayOfObjects>());
             parent->moveChildDrawOrderForward(parent->getNodes()->front()->getGUID(), nullptr);
         }},
        {"virtual void vek::Element::setDrawOrderFront(int32_t)",
         "parent->findClassGUID(IElement::getClassGUIDStatic())",
         [] {
             ITreeNodeListOfObjects* plain = vek_createObject<ITreeNodeListOfObjects>();
             Element* a = new Element();
             plain->pushBack(a);
             a->setDrawOrderFront(1);
         }},
        {"writer", kLayerClass,
         [] {
             Array<RankGUIDPair> records;
             parentWithLayer(2, vek_createObject<IListOfObjects>())->collectDrawOrderRecords(records, "writer");
         }},
    };
    for (const DeathCase& deathCase : cases) {
        SCOPED_TRACE(deathCase.m_function);
        EXPECT_EXIT(
            {
                dup2(2, 1);
                CoreSetup setup(true, false);
                deathCase.m_action();
            },
            testing::ExitedWithCode(1),
            signaturePattern(deathCase.m_function) + ".*" +
                signaturePattern(std::string("assert(") + deathCase.m_condition + ")"));
    }
}

}  // namespace test_element_draw_order
