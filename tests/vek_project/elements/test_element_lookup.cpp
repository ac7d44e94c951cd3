// Lookups in element trees: by name and index, by wildcard pattern and index
// range, through shortcuts with their cache, and the flags set over a
// subtree.
#include <gtest/gtest.h>


#include <functional>
#include <string>
#include <vector>

#include "vek_common/collections/vek_i_tree_node_list_of_objects.h"
#include "vek_test_lookup_tree.h"
#include "vek_test_owned.h"

namespace test_element_lookup {

using namespace vek;
using namespace vek_test;
using namespace vek_test_lookup;

namespace {

constexpr uint32_t kAny = 0xFFFFFFFE;

// root { A/0 { X/3 }, X/5, Page/0 (client page) { Y/1 } }
struct NameTree {
    NameTree() : m_root(makeLookupElement("root", 0))
    {
        addLookupChild(addLookupChild(m_root.get(), "A", 0), "X", 3);
        addLookupChild(m_root.get(), "X", 5);
        LookupElement* page = addLookupChild(m_root.get(), "Page", 0);
        page->setClientPage(1);
        addLookupChild(page, "Y", 1);
    }
    Owned<LookupElement> m_root;
};

// root { Box/1 { Box/7 }, Boxer/2, BoxPage/4 (client page) { Box/9 },
//        Other/2 { Box/5 } }
struct PatternTree {
    PatternTree() : m_root(makeLookupElement("root", 0))
    {
        addLookupChild(addLookupChild(m_root.get(), "Box", 1), "Box", 7);
        addLookupChild(m_root.get(), "Boxer", 2);
        LookupElement* page = addLookupChild(m_root.get(), "BoxPage", 4);
        page->setClientPage(1);
        addLookupChild(page, "Box", 9);
        addLookupChild(addLookupChild(m_root.get(), "Other", 2), "Box", 5);
    }
    Owned<LookupElement> m_root;
};

}  // namespace

// Pre-order, first hit wins; a child is tested before its subtree; client
// pages are searched like any other child.
TEST(ElementLookup, FindByNameAndIndex)
{
    LookupSetup setup;
    NameTree tree;
    struct Case {
        const char* m_name;
        uint32_t m_index;
        bool_t m_recursive;
        const char* m_expected;
    };
    const Case cases[] = {
        {"X", kAny, 1, "X/3"},      {"X", kAny, 0, "X/5"},   {"X", 5, 1, "X/5"},    {"X", 3, 0, "null"},
        {"X", 3, 1, "X/3"},         {"Y", 1, 1, "Y/1"},      {"Y", 2, 1, "null"},   {"Page", 0, 0, "Page/0"},
        {"x", kAny, 1, "null"},     {"Z", kAny, 1, "null"},  {"root", 0, 1, "null"},
    };
    for (const Case& item : cases) {
        IElement* found = tree.m_root->findByNameAndIndex(String(item.m_name), item.m_index, item.m_recursive);
        EXPECT_EQ(item.m_expected, lookupLabel(found)) << item.m_name << " " << item.m_index << " " << item.m_recursive;
    }
}

TEST(ElementLookup, FindElementsByNameAndIndexRange)
{
    LookupSetup setup;
    PatternTree tree;
    struct Case {
        const char* m_pattern;
        uint32_t m_minIndex;
        uint32_t m_maxIndex;
        bool_t m_recursive;
        std::vector<std::string> m_expected;
    };
    const Case cases[] = {
        {"*", kAny, kAny, 1, {"Box/1", "Box/7", "Boxer/2", "BoxPage/4", "Other/2", "Box/5"}},
        {"*", kAny, kAny, 0, {"Box/1", "Boxer/2", "BoxPage/4", "Other/2"}},
        {"Box*", 2, kAny, 1, {"Box/7", "Boxer/2", "BoxPage/4", "Box/5"}},
        {"Box", 5, 5, 1, {"Box/5"}},
        {"Box", kAny, 4, 1, {"Box/1"}},
        {"Box", 0, 0xFFFFFFFF, 1, {"Box/1", "Box/7", "Box/5"}},
        {"*er", kAny, kAny, 1, {"Boxer/2", "Other/2"}},
        {"Box*", 3, 2, 1, {}},
        {"Nothing", kAny, kAny, 1, {}},
    };
    for (const Case& item : cases) {
        IListOfObjects* found =
            tree.m_root->findElementsByNameAndIndexRange(String(item.m_pattern), item.m_minIndex, item.m_maxIndex,
                                                         item.m_recursive, nullptr);
        ASSERT_NE(nullptr, found) << item.m_pattern;
        EXPECT_EQ(item.m_expected, lookupLabels(found)) << item.m_pattern << " " << item.m_minIndex;
        found->release();
    }
}

// A list passed in is appended to and returned; without children no list is
// made; null entries are skipped.
TEST(ElementLookup, FindElementsKeepsTheCallersList)
{
    LookupSetup setup;
    Owned<LookupElement> leaf(makeLookupElement("leaf", 0));
    Owned<IListOfObjects> list(vek_createObject<IListOfObjects>());
    list->pushBack(leaf.get());
    EXPECT_EQ(nullptr, leaf->findElementsByNameAndIndexRange(String("*"), kAny, kAny, 1, nullptr));
    EXPECT_EQ(list.get(), leaf->findElementsByNameAndIndexRange(String("*"), kAny, kAny, 1, list.get()));
    EXPECT_EQ(std::vector<std::string>{"leaf/0"}, lookupLabels(list.get()));

    PatternTree tree;
    tree.m_root->pushFront(nullptr);
    EXPECT_EQ(list.get(), tree.m_root->findElementsByNameAndIndexRange(String("Box"), 5, kAny, 1, list.get()));
    EXPECT_EQ((std::vector<std::string>{"leaf/0", "Box/7", "Box/5"}), lookupLabels(list.get()));
}

namespace {

// An element that keeps its subtree from every search.
class OpaqueLookupElement : public LookupElement {
public:
    IElement* findByNameAndIndex(const String&, uint32_t, bool_t) const override { return nullptr; }
    IListOfObjects* findElementsByNameAndIndexRange(const String&, uint32_t, uint32_t, bool_t,
                                                    IListOfObjects* p_list) const override
    {
        return p_list;
    }
};

}  // namespace

// The recursive searches ask each child's own operation.
TEST(ElementLookup, ChildrenSearchTheirOwnSubtrees)
{
    LookupSetup setup;
    Owned<LookupElement> root(makeLookupElement("root", 0));
    LookupElement* opaque = adoptLookupChild(root.get(), new OpaqueLookupElement());
    addLookupChild(opaque, "X", 0);
    EXPECT_EQ(nullptr, root->findByNameAndIndex(String("X"), kAny, 1));
    IListOfObjects* found = root->findElementsByNameAndIndexRange(String("*"), kAny, kAny, 1, nullptr);
    EXPECT_EQ(std::vector<std::string>{"Unnamed/0"}, lookupLabels(found));
    found->release();
}

namespace {

class BracedLookupElement : public LookupElement {
public:
    const String& getClassName() const override
    {
        static const String s_className("InstanceElement2D{float}");
        return s_className;
    }
};

}  // namespace

// The default is the class name without its braces, and it stays stored.
TEST(ElementLookup, ArrivalKeyword)
{
    LookupSetup setup;
    Owned<LookupElement> plain(makeLookupElement("plain", 0));
    Owned<LookupElement> braced(new BracedLookupElement());
    Owned<LookupElement> named(makeLookupElement("named", 0));
    named->setShortcutArrivalKeyword(String("Panel"));
    EXPECT_EQ(String("Element"), plain->getShortcutArrivalKeyword());
    EXPECT_EQ(String("InstanceElement2D"), braced->getShortcutArrivalKeyword());
    EXPECT_EQ(String("Panel"), named->getShortcutArrivalKeyword());
    EXPECT_EQ(String("InstanceElement2D"), braced->getShortcutArrivalKeyword());
}

// root (default keyword) { mid ("Panel") { leaf } }; the element's own
// keyword is never compared, and a parent that is no element ends the walk.
TEST(ElementLookup, FindShortcutArrivalAncestor)
{
    LookupSetup setup;
    Owned<LookupElement> root(makeLookupElement("root", 0));
    LookupElement* mid = addLookupChild(root.get(), "mid", 0);
    mid->setShortcutArrivalKeyword(String("Panel"));
    LookupElement* leaf = addLookupChild(mid, "leaf", 0);
    leaf->setShortcutArrivalKeyword(String("Panel"));
    struct Case {
        IElement* m_from;
        const char* m_keyword;
        IElement* m_expected;
    };
    const Case cases[] = {
        {leaf, "Panel", mid}, {leaf, "Element", root.get()}, {mid, "Panel", nullptr},
        {leaf, "None", nullptr}, {root.get(), "Element", nullptr},
    };
    for (const Case& item : cases) {
        const uint32_t count = item.m_expected != nullptr ? item.m_expected->getReferenceCount() : 0;
        IElement* found = item.m_from->findShortcutArrivalAncestor(String(item.m_keyword));
        EXPECT_EQ(item.m_expected, found) << item.m_keyword;
        if (found != nullptr) {
            EXPECT_EQ(count + 1, found->getReferenceCount());
            found->release();
        }
    }

    Owned<ITreeNodeListOfObjects> node(vek_createObject<ITreeNodeListOfObjects>());
    LookupElement* orphan = adoptLookupChild(node.get(), makeLookupElement("orphan", 0));
    const uint32_t nodeCount = node->getReferenceCount();
    EXPECT_EQ(nullptr, orphan->findShortcutArrivalAncestor(String("TreeNodeListOfObjects")));
    EXPECT_EQ(nodeCount, node->getReferenceCount());
}

namespace {

// root ("Panel") { source, T/2, T/3, group { T/4, inner } }
struct ShortcutTree {
    ShortcutTree() : m_root(makeLookupElement("root", 0))
    {
        m_root->setShortcutArrivalKeyword(String("Panel"));
        m_source = addLookupChild(m_root.get(), "source", 0);
        addLookupChild(m_root.get(), "T", 2);
        addLookupChild(m_root.get(), "T", 3);
        LookupElement* group = addLookupChild(m_root.get(), "group", 0);
        addLookupChild(group, "T", 4);
        m_inner = addLookupChild(group, "inner", 0);
    }
    Owned<LookupElement> m_root;
    LookupElement* m_source;
    LookupElement* m_inner;
};

}  // namespace

// Only the ancestor's direct children are candidates, the index compared
// exactly.
TEST(ElementLookup, FindByShortcut)
{
    LookupSetup setup;
    struct Case {
        bool m_fromInner;
        const char* m_keyword;
        const char* m_name;
        uint32_t m_index;
        const char* m_expected;
    };
    const Case cases[] = {
        {false, "Panel", "T", 2, "T/2"},  {true, "Panel", "T", 3, "T/3"},   {false, "Panel", "T", 4, "null"},
        {false, "Panel", "T", kAny, "null"}, {false, "Nope", "T", 2, "null"}, {false, "", "T", 2, "null"},
        {false, "Panel", "", 2, "null"},  {false, "Panel", "group", 0, "group/0"},
    };
    for (const Case& item : cases) {
        ShortcutTree tree;
        LookupElement* from = item.m_fromInner ? tree.m_inner : tree.m_source;
        from->setShortcutDeparture(String(item.m_keyword), String(item.m_name), item.m_index);
        EXPECT_EQ(item.m_expected, lookupLabel(from->findByShortcut())) << item.m_keyword << " " << item.m_name;
    }
}

// The cache holds one reference, is revalidated by name and index, and is
// left alone while the departure fields are empty.
TEST(ElementLookup, ShortcutCache)
{
    LookupSetup setup;
    ShortcutTree tree;
    IElement* target = tree.m_root->findByNameAndIndex(String("T"), 2, 0);
    const uint32_t count = target->getReferenceCount();
    tree.m_source->setShortcutDeparture(String("Panel"), String("T"), 2);
    EXPECT_EQ(target, tree.m_source->findByShortcut());
    EXPECT_EQ(count + 1, target->getReferenceCount());
    EXPECT_EQ(target, tree.m_source->findByShortcut());
    EXPECT_EQ(count + 1, target->getReferenceCount());

    // Kept while the fields are empty, found again without a new reference.
    tree.m_source->setShortcutDeparture(String(""), String("T"), 2);
    EXPECT_EQ(nullptr, tree.m_source->findByShortcut());
    EXPECT_EQ(count + 1, target->getReferenceCount());
    tree.m_source->setShortcutDeparture(String("Panel"), String("T"), 2);
    tree.m_root->setShortcutArrivalKeyword(String("Moved"));
    EXPECT_EQ(target, tree.m_source->findByShortcut());

    // A failed search leaves the cache empty.
    tree.m_source->setShortcutDeparture(String("Moved"), String("T"), 9);
    EXPECT_EQ(nullptr, tree.m_source->findByShortcut());
    EXPECT_EQ(count, target->getReferenceCount());
}

// The element itself and its ancestors are returned without being cached:
// a reference on them would keep the tree alive.
TEST(ElementLookup, ShortcutToItselfOrAnAncestorIsNotCached)
{
    LookupSetup setup;
    Owned<LookupElement> root(makeLookupElement("root", 0));
    root->setShortcutArrivalKeyword(String("Panel"));
    LookupElement* group = addLookupChild(root.get(), "group", 0);
    LookupElement* middle = addLookupChild(group, "middle", 0);
    LookupElement* leaf = addLookupChild(middle, "leaf", 0);
    LookupElement* sibling = addLookupChild(root.get(), "leaf", 0);
    const uint32_t groupCount = group->getReferenceCount();
    leaf->setShortcutDeparture(String("Panel"), String("group"), 0);
    EXPECT_EQ(group, leaf->findByShortcut());
    EXPECT_EQ(group, leaf->findByShortcut());
    EXPECT_EQ(groupCount, group->getReferenceCount());

    middle->setShortcutArrivalKeyword(String("Inner"));
    leaf->setShortcutDeparture(String("Inner"), String("leaf"), 0);
    const uint32_t leafCount = leaf->getReferenceCount();
    EXPECT_EQ(leaf, leaf->findByShortcut());
    EXPECT_EQ(leafCount, leaf->getReferenceCount());

    // A sibling branch's element of the same name is cached.
    sibling->setShortcutDeparture(String("Panel"), String("group"), 0);
    EXPECT_EQ(group, sibling->findByShortcut());
    EXPECT_EQ(groupCount + 1, group->getReferenceCount());
    sibling->releaseShortcutCaches();
    EXPECT_EQ(groupCount, group->getReferenceCount());
}

// Shortcuts pointing at each other hold each other; dropping the caches of
// the subtree lets the whole tree go.
TEST(ElementLookup, ReleasingShortcutCachesFreesTheTree)
{
    LookupSetup setup;
    LookupElement* root = makeLookupElement("root", 0);
    root->setShortcutArrivalKeyword(String("Panel"));
    LookupElement* first = addLookupChild(root, "first", 0);
    LookupElement* group = addLookupChild(root, "group", 0);
    LookupElement* second = addLookupChild(group, "second", 0);
    group->setShortcutArrivalKeyword(String("Group"));
    first->setShortcutDeparture(String("Panel"), String("group"), 0);
    second->setShortcutDeparture(String("Panel"), String("first"), 0);
    const uint32_t firstCount = first->getReferenceCount();
    const uint32_t groupCount = group->getReferenceCount();
    EXPECT_EQ(group, first->findByShortcut());
    EXPECT_EQ(first, second->findByShortcut());
    EXPECT_EQ(firstCount + 1, first->getReferenceCount());
    EXPECT_EQ(groupCount + 1, group->getReferenceCount());

    group->releaseShortcutCaches();
    EXPECT_EQ(firstCount, first->getReferenceCount());
    EXPECT_EQ(groupCount + 1, group->getReferenceCount());
    root->releaseShortcutCaches();
    EXPECT_EQ(groupCount, group->getReferenceCount());
    root->release();
    EXPECT_EQ(0, LookupElement::s_alive);
}

// The flag reaches every element of the subtree in pre-order; a node that
// is no element keeps the flag from everything below it.
TEST(ElementLookup, SubtreeFlags)
{
    LookupSetup setup;
    struct Flag {
        const char* m_name;
        void (IElement::*m_set)(bool_t);
        bool_t (IElement::*m_get)();
    };
    const Flag flags[] = {
        {"unfolded aspect", &IElement::setAsUnfoldedAspect, &IElement::isUnfoldedAspect},
        {"template source", &IElement::setAsTemplateSource, &IElement::isTemplateSource},
    };
    for (const Flag& flag : flags) {
        Owned<LookupElement> root(makeLookupElement("root", 0));
        LookupElement* branch = addLookupChild(root.get(), "branch", 0);
        LookupElement* leaf = addLookupChild(branch, "leaf", 0);
        ITreeNodeListOfObjects* node = adoptLookupChild(root.get(), vek_createObject<ITreeNodeListOfObjects>());
        LookupElement* hidden = adoptLookupChild(node, makeLookupElement("hidden", 0));

        (root.get()->*flag.m_set)(1);
        EXPECT_EQ(1, (root.get()->*flag.m_get)()) << flag.m_name;
        EXPECT_EQ(1, (branch->*flag.m_get)()) << flag.m_name;
        EXPECT_EQ(1, (leaf->*flag.m_get)()) << flag.m_name;
        EXPECT_EQ(0, (hidden->*flag.m_get)()) << flag.m_name;

        (branch->*flag.m_set)(0);
        EXPECT_EQ(1, (root.get()->*flag.m_get)()) << flag.m_name;
        EXPECT_EQ(0, (branch->*flag.m_get)()) << flag.m_name;
        EXPECT_EQ(0, (leaf->*flag.m_get)()) << flag.m_name;
    }
}

// A null child entry (added so, or read from a file) is passed over by the
// walks: the elements after it are still found and flagged.
TEST(ElementLookup, NullChildrenArePassedOver)
{
    LookupSetup setup;
    LookupElement* root = makeLookupElement("root", 0);
    root->setShortcutArrivalKeyword(String("Panel"));
    root->pushBack(nullptr);
    LookupElement* target = addLookupChild(root, "x", 0);
    LookupElement* child = addLookupChild(root, "child", 0);
    child->setShortcutDeparture(String("Panel"), String("x"), 0);

    EXPECT_EQ(target, root->findByNameAndIndex(String("x"), kAny, 1));
    EXPECT_EQ(target, child->findByShortcut());
    root->setAsUnfoldedAspect(1);
    root->setAsTemplateSource(1);
    EXPECT_EQ(1, target->isUnfoldedAspect());
    EXPECT_EQ(1, child->isTemplateSource());
    root->release();
}

}  // namespace test_element_lookup
