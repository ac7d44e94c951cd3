// XML and JSON document trees: children by name, attributes, items and the
// "item" children cache.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "vek_core/documents/vek_json_element.h"
#include "vek_core/documents/vek_xml_element.h"

namespace test_xml_tree {

using namespace vek;

namespace {

// Copies by length, as a view need not end in a terminator, and turns a view without data into an
// empty string.
std::string text(const WrappedString& p_view)
{
    return std::string(p_view.getData() != nullptr ? p_view.getData() : "", p_view.getLength());
}

// The caller owns the creation reference and has to release it or pass it to adopt. The name is a
// view, so p_name must outlive the element; the callers pass string literals.
XmlElement* makeXml(const char* p_name)
{
    XmlElement* element = new XmlElement();
    element->setName(WrappedString(p_name));
    return element;
}

// Adds the child under its name and leaves the parent as its only holder.
void adopt(XmlElement* p_parent, XmlElement* p_child)
{
    // The parent has to take its reference first: releasing a new element before that would delete
    // it.
    p_parent->pushBack(p_child->getName(), p_child);
    p_child->release();
}

}  // namespace

TEST(XmlElementTest, NewElementIsEmpty)
{
    XmlElement* element = new XmlElement();
    EXPECT_EQ(element->getName().getData(), nullptr);
    EXPECT_EQ(element->getText().getLength(), 0u);
    EXPECT_TRUE(element->getAttributes().isEmpty());
    EXPECT_FALSE(element->isDeclaration());
    EXPECT_FALSE(element->isEndTag());
    EXPECT_EQ(element->getNodes(), nullptr);
    EXPECT_EQ(element->getItems(), nullptr);
    // Both accessors return the same map, so a change through the mutable one is seen by the
    // other.
    EXPECT_EQ(&element->getAttributes(), &element->getMutableAttributes());
    EXPECT_EQ(XmlElement::getClassNameStatic(), "XmlElement");
    // The count is the number of holders beyond the first. A new element therefore has 0, and a
    // single release deletes it.
    EXPECT_EQ(element->getReferenceCount(), 0u);
    element->release();
}

TEST(XmlElementTest, ChildrenAreArrangedByNameInDocumentOrder)
{
    XmlElement* root = new XmlElement();
    XmlElement* a1 = makeXml("a");
    XmlElement* b = makeXml("b");
    XmlElement* a2 = makeXml("a");
    adopt(root, a1);
    adopt(root, b);
    adopt(root, a2);

    EXPECT_EQ(root->findNode(WrappedString("a"), 0), a1);
    EXPECT_EQ(root->findNode(WrappedString("a"), 1), a2);
    // An index past the last child of that name gives null, so a caller can step through the
    // children until it gets one.
    EXPECT_EQ(root->findNode(WrappedString("a"), 2), nullptr);
    Array<XmlElement::Node*>* as = root->findNodes(WrappedString("a"));
    ASSERT_NE(as, nullptr);
    EXPECT_EQ(as->getSize(), 2u);
    EXPECT_EQ(a1->getParent(), root);
    EXPECT_EQ(a1->getReferenceCount(), 0u);  // the parent holds the only reference

    // Iteration: a, a, b (names in order of first appearance).
    std::string order;
    for (XmlElement::Node::NodeMap::iterator it = root->getNodes()->begin(); it != root->getNodes()->end(); ++it) {
        for (size_t i = 0; i < it->m_values.getSize(); ++i) {
            order += text(static_cast<XmlElement*>(it->m_values.getData()[i])->getName());
        }
    }
    // The second a was added after b but joins the group of the first a, so the walk gives both a
    // elements before b.
    EXPECT_EQ(order, "aab");
    root->release();
}

TEST(XmlElementTest, AttributesKeepTheFirstValueAndTheirOrder)
{
    XmlElement* element = makeXml("e");
    XmlElement::AttributeMap& attributes = element->getMutableAttributes();
    EXPECT_TRUE(attributes.insert(WrappedString("x"), WrappedString("1")));
    EXPECT_TRUE(attributes.insert(WrappedString("y"), WrappedString("2")));
    // A repeated name is refused with false and the stored value stays, as the lookup below
    // confirms with "1".
    EXPECT_FALSE(attributes.insert(WrappedString("x"), WrappedString("3")));
    EXPECT_EQ(text(attributes.find(WrappedString("x"))->m_second), "1");

    // setAttributes replaces the whole map, keeping the given order; the
    // views are shared, not copied.
    XmlElement::AttributeMap other;
    // Kept in a variable so that the address of the stored value can be compared with it further
    // down.
    const char* value = "v";
    other.insert(WrappedString("k2"), WrappedString(value, 1));
    other.insert(WrappedString("k1"), WrappedString(""));
    element->setAttributes(other);
    ASSERT_EQ(element->getAttributes().getSize(), 2u);
    EXPECT_EQ(text(element->getAttributes().begin()->m_first), "k2");
    EXPECT_EQ(element->getAttributes().begin()->m_second.getData(), value);
    EXPECT_FALSE(element->getAttributes().contains(WrappedString("x")));
    EXPECT_EQ(other.getSize(), 2u);
    // Passes the element its own map. An implementation that empties the target before reading the
    // source would lose both entries here.
    element->setAttributes(element->getAttributes());
    EXPECT_EQ(element->getAttributes().getSize(), 2u);
    element->release();
}

TEST(XmlElementTest, ItemsAreLookedUpUntilFoundAndForgottenWithTheChildren)
{
    XmlElement* element = makeXml("list");
    EXPECT_EQ(element->getItems(), nullptr);
    adopt(element, makeXml("other"));
    // A failed lookup must not be remembered, or the item added next would not be found.
    EXPECT_EQ(element->getItems(), nullptr);

    adopt(element, makeXml("item"));
    Array<XmlElement::Node*>* items = element->getItems();
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(items->getSize(), 1u);
    adopt(element, makeXml("item"));
    // The same array comes back and has grown, so a pointer obtained earlier also shows items that
    // are added later.
    EXPECT_EQ(element->getItems(), items);
    EXPECT_EQ(items->getSize(), 2u);

    // Forgetting the children has to forget the found items too; a remembered pointer would refer
    // to an array that is gone.
    element->clearNodes();
    EXPECT_EQ(element->getItems(), nullptr);
    adopt(element, makeXml("item"));
    ASSERT_NE(element->getItems(), nullptr);
    EXPECT_EQ(element->getItems()->getSize(), 1u);

    // A copy rebuilds the children only, as plain nodes sharing the key texts.
    XmlElement* copy = makeXml("copy");
    copy->copy(*element);
    // The copy finds items among its own children. These are plain nodes, so they must not be cast
    // to XmlElement.
    ASSERT_NE(copy->getItems(), nullptr);
    EXPECT_EQ(copy->getItems()->getSize(), 1u);
    EXPECT_EQ(text(copy->getName()), "copy");
    // Removes the children and with them the items, but leaves the element its name.
    element->clear();
    EXPECT_EQ(element->getItems(), nullptr);
    EXPECT_EQ(text(element->getName()), "list");
    copy->release();
    element->release();
}

TEST(XmlElementTest, ReleasingTheRootReleasesTheTree)
{
    XmlElement* root = new XmlElement();
    XmlElement* child = makeXml("c");
    adopt(root, child);
    XmlElement* grandChild = makeXml("g");
    adopt(child, grandChild);
    grandChild->addRef();  // keep it to watch it
    root->release();
    // The root's release went down through the child and dropped the tree's reference; only the
    // one taken above is left, and the release below deletes the element.
    EXPECT_EQ(grandChild->getReferenceCount(), 0u);
    grandChild->release();
}

// The tree goes through one queue: what others hold survives with its own
// subtree, a child held under two names and a plain copied node go once.
TEST(XmlElementTest, ReleasingATreeLeavesWhatOthersHold)
{
    XmlElement* root = new XmlElement();
    XmlElement* kept = makeXml("k");
    adopt(root, kept);
    XmlElement* keptChild = makeXml("g");
    adopt(kept, keptChild);
    // Makes the test a second holder, so that kept and its subtree survive the release of the
    // root.
    kept->addRef();
    XmlElement* twice = makeXml("t");
    // Both calls add the element under the name t, so the root holds it twice. Releasing the tree
    // has to drop both references but delete the element once.
    root->pushBack(WrappedString("t"), twice);
    adopt(root, twice);
    XmlElement* copied = makeXml("c");
    adopt(copied, makeXml("x"));
    XmlElement* holder = makeXml("h");
    holder->copy(*copied);  // plain nodes below h
    adopt(root, holder);
    // The source goes first, so the nodes that holder got from it have to stand on their own when
    // the tree is released.
    copied->release();
    XmlElement* chain = root;
    // Adds 40 levels below the root. The pointer in chain stays valid after adopt because the
    // parent holds the element.
    for (int i = 0; i < 40; ++i) {
        XmlElement* next = makeXml("n");
        adopt(chain, next);
        chain = next;
    }
    root->release();
    EXPECT_EQ(kept->getReferenceCount(), 0u);
    // The kept element still has its child, and the child still has its parent, although the tree
    // above them is gone.
    EXPECT_EQ(kept->findNode(WrappedString("g"), 0), keptChild);
    EXPECT_EQ(keptChild->getParent(), kept);
    kept->release();
}

TEST(JsonElementTest, ReleasingATreeLeavesWhatOthersHold)
{
    JsonElement* root = new JsonElement();
    JsonElement* array = new JsonElement();
    array->setName(WrappedString("a"));
    root->pushBack(array->getName(), array);
    array->release();
    JsonElement* keptItem = new JsonElement();
    array->insertItem(keptItem);
    // The array holds its own reference since insertItem, so dropping the creation reference does
    // not delete the item.
    keptItem->release();
    JsonElement* itemChild = new JsonElement();
    itemChild->setName(WrappedString("c"));
    keptItem->pushBack(itemChild->getName(), itemChild);
    itemChild->release();
    keptItem->addRef();
    JsonElement* twice = new JsonElement();
    // The same element fills two places in the array, and each insertion counts as a holder.
    // Releasing the array must drop both and delete the element once.
    array->insertItem(twice);
    array->insertItem(twice);
    twice->release();
    root->release();
    EXPECT_EQ(keptItem->getReferenceCount(), 0u);
    // Unlike the XML lookup this takes no index, since a JSON element keeps one child per name.
    EXPECT_EQ(keptItem->findNode(WrappedString("c")), itemChild);
    keptItem->release();
}

TEST(JsonElementTest, NewElementIsEmpty)
{
    JsonElement* element = new JsonElement();
    EXPECT_EQ(element->getName().getData(), nullptr);
    EXPECT_EQ(element->getValue().getData(), nullptr);
    EXPECT_FALSE(element->getFlag());
    EXPECT_EQ(element->getItemCount(), 0u);
    // An index outside the items gives null; on a new element that includes 0.
    EXPECT_EQ(element->getItem(0), nullptr);
    EXPECT_EQ(JsonElement::getClassNameStatic(), "JsonElement");
    element->setFlag(1);
    EXPECT_TRUE(element->getFlag());
    element->release();
}

TEST(JsonElementTest, ARepeatedChildNameKeepsTheFirstChild)
{
    JsonElement* root = new JsonElement();
    JsonElement* first = new JsonElement();
    JsonElement* second = new JsonElement();
    root->pushBack(WrappedString("a"), first);
    // The second child under a known name is refused: it gets no parent and the root takes no
    // reference, so its creation reference remains the only one.
    root->pushBack(WrappedString("a"), second);
    EXPECT_EQ(root->findNode(WrappedString("a")), first);
    EXPECT_EQ(first->getParent(), root);
    EXPECT_EQ(second->getParent(), nullptr);
    first->release();
    second->release();  // refused by the map: this deletes it
    root->release();
}

TEST(JsonElementTest, ChildrenGoWithClearAndComeBackAsPlainCopies)
{
    JsonElement* root = new JsonElement();
    JsonElement* holder = new JsonElement();
    // Puts root below another element, so that the test can see which of the two clearing calls
    // drops the parent.
    holder->pushBack(WrappedString("r"), root);
    root->release();
    JsonElement* child = new JsonElement();
    root->pushBack(WrappedString("c"), child);
    child->pushBack(WrappedString("g"), new JsonElement());
    // Releases the creation reference of the element made in the line above, which is reached by
    // its name as no variable holds it.
    child->findNode(WrappedString("g"))->release();
    // The creation reference stays, to watch the child.

    // A copy has the same child structure with plain nodes.
    JsonElement* copy = new JsonElement();
    copy->copy(*root);
    JsonElement::Node* copied = copy->findNode(WrappedString("c"));
    ASSERT_NE(copied, nullptr);
    // The failed cast shows that the copy is made of plain nodes and not of JsonElement objects.
    EXPECT_EQ(dynamic_cast<JsonElement*>(copied), nullptr);
    EXPECT_NE(copied->findNode(WrappedString("g")), nullptr);
    // Two holders, root and this test: the copy has nodes of its own and adds no reference to the
    // originals.
    EXPECT_EQ(child->getReferenceCount(), 1u);

    // Removes the children only. The link to the parent stays, whereas clear below resets that as
    // well.
    root->clearNodes();
    EXPECT_EQ(root->getNodes(), nullptr);
    EXPECT_EQ(child->getReferenceCount(), 0u);
    EXPECT_EQ(root->getParent(), holder);
    root->pushBack(WrappedString("c"), child);
    root->clear();
    EXPECT_EQ(root->getNodes(), nullptr);
    EXPECT_EQ(root->getParent(), nullptr);
    EXPECT_EQ(child->getReferenceCount(), 0u);
    child->release();
    copy->release();
    // The holder still has its reference to root even though root no longer names it as parent, so
    // this release is what ends root.
    holder->release();
}

TEST(JsonElementTest, ItemsAreCountedOwnedAndParented)
{
    JsonElement* array = new JsonElement();
    JsonElement* items[3];
    for (JsonElement*& item : items) {
        item = new JsonElement();
        array->insertItem(item);
        // Two holders at this point: the array and the creation reference, which the next line
        // gives up.
        EXPECT_EQ(item->getReferenceCount(), 1u);
        item->release();
    }
    EXPECT_EQ(array->getItemCount(), 3u);
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(array->getItem(i), items[i]);
        EXPECT_EQ(items[i]->getParent(), array);
    }
    EXPECT_EQ(array->getItem(3), nullptr);

    // clear releases the children but keeps the element's own members.
    array->clear();
    EXPECT_EQ(array->getItemCount(), 3u);
    // Only the first item is kept for the check after the release; the other two are deleted with
    // the array and must not be touched again.
    items[0]->addRef();
    array->release();
    EXPECT_EQ(items[0]->getReferenceCount(), 0u);
    items[0]->release();
}

TEST(JsonElementDeathTest, InsertingANullItemIsFatal)
{
    // The statement runs in a child process. Its standard output is sent to standard error,
    // because the death test matches only the latter. The process has to end through an exit with
    // code 1, so an abort by signal would fail the test.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            JsonElement element;
            element.insertItem(nullptr);
        },
        testing::ExitedWithCode(1), "assert\\(p_item != NULL\\)");
}

}  // namespace test_xml_tree
