// Member paths of elements: the member table, selectors of descendants in
// path texts and parsed paths, and setting values through them.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "vek_common/values/vek_variable_path.h"
#include "vek_common/values/vek_variable_reference.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_test_lookup_tree.h"
#include "vek_test_owned.h"

namespace test_element_paths {

using namespace vek;
using namespace vek_test;
using namespace vek_test_lookup;

namespace {

constexpr uint32_t kAny = 0xFFFFFFFE;

// An element with a member of its own by path ("extra") and one it accepts
// only through setVariableValueByPath ("direct").
class PathElement : public LookupElement {
public:
    VariableReference* getVariableReferenceByPath(const String& p_path) override
    {
        if (p_path == "extra") {
            return new VariableReference(VEK_VARIABLE_UINT32, &m_extra);
        }
        return LookupElement::getVariableReferenceByPath(p_path);
    }
    bool_t setVariableValueByPath(const String& p_path, VariableValue* p_value) override
    {
        if (p_path == "direct") {
            m_direct = p_value->getValueUInt32();
            return 1;
        }
        return LookupElement::setVariableValueByPath(p_path, p_value);
    }
    uint32_t m_extra = 0;
    uint32_t m_direct = 0;
};

// root { Box/1, Box/2 { Box/6 }, Box/5, Boxer/3, Other/2, Group/0 { Box/4 },
//        Special/0 (a PathElement) }
struct PathTree {
    PathTree() : m_root(makeLookupElement("root", 0))
    {
        addLookupChild(m_root.get(), "Box", 1);
        addLookupChild(addLookupChild(m_root.get(), "Box", 2), "Box", 6);
        addLookupChild(m_root.get(), "Box", 5);
        addLookupChild(m_root.get(), "Boxer", 3);
        addLookupChild(m_root.get(), "Other", 2);
        addLookupChild(addLookupChild(m_root.get(), "Group", 0), "Box", 4);
        m_special = adoptLookupChild(m_root.get(), new PathElement());
        m_special->setName(String("Special"));
    }
    // The labels of the invisible elements, the root first, then pre-order.
    std::vector<std::string> invisible() const
    {
        std::vector<std::string> labels;
        if (!m_root->isVisible(1)) {
            labels.push_back(lookupLabel(m_root.get()));
        }
        IListOfObjects* all = m_root->findElementsByNameAndIndexRange(String("*"), kAny, kAny, 1, nullptr);
        for (IListOfObjects::iterator it = all->begin(); it != all->end(); ++it) {
            if (!dynamic_cast<IElement*>(*it)->isVisible(1)) {
                labels.push_back(lookupLabel(*it));
            }
        }
        all->release();
        return labels;
    }
    Owned<LookupElement> m_root;
    PathElement* m_special;
};

// The address a member path of one element resolves to, or null.
void* memberAddress(IElement* p_element, const char* p_member)
{
    VariableReference* reference = p_element->getVariableReferenceByPath(String(p_member));
    void* address = reference != nullptr ? reference->getValuePointer() : nullptr;
    delete reference;
    return address;
}

}  // namespace

// Each name of the table reaches its member with the member's type; a rest
// after a member, or a name outside the table, gives null.
TEST(ElementPaths, MemberTable)
{
    LookupSetup setup;
    Owned<LookupElement> element(makeLookupElement("name", 7));
    element->setVisible(0);
    element->setCollision(0);
    element->setClientPage(1);
    element->setHidden(1);
    element->setShortcutDeparture(String("Panel"), String("target"), 9);
    struct Case {
        const char* m_path;
        VariableTypeEnum m_type;
        uint32_t m_number;
        const char* m_text;
    };
    const Case cases[] = {
        {"name", VEK_VARIABLE_STRING, 0, "name"},
        {"index", VEK_VARIABLE_UINT32, 7, nullptr},
        {"enabled", VEK_VARIABLE_UINT8, 1, nullptr},
        {"visible", VEK_VARIABLE_UINT8, 0, nullptr},
        {"audible", VEK_VARIABLE_UINT8, 1, nullptr},
        {"collision", VEK_VARIABLE_UINT8, 0, nullptr},
        {"clientArea", VEK_VARIABLE_UINT8, 1, nullptr},
        {"hidden", VEK_VARIABLE_UINT8, 1, nullptr},
        {"overlayed", VEK_VARIABLE_UINT8, 0, nullptr},
        {"shortcutDepartureTargetName", VEK_VARIABLE_STRING, 0, "target"},
        {"shortcutDepartureTargetIndex", VEK_VARIABLE_UINT32, 9, nullptr},
    };
    for (const Case& item : cases) {
        VariableReference* reference = element->getVariableReferenceByPath(String(item.m_path));
        ASSERT_NE(nullptr, reference) << item.m_path;
        EXPECT_EQ(item.m_type, reference->getType()) << item.m_path;
        if (item.m_type == VEK_VARIABLE_STRING) {
            EXPECT_EQ(String(item.m_text), *static_cast<String*>(reference->getValuePointer())) << item.m_path;
        } else if (item.m_type == VEK_VARIABLE_UINT32) {
            EXPECT_EQ(item.m_number, *static_cast<uint32_t*>(reference->getValuePointer())) << item.m_path;
        } else {
            EXPECT_EQ(item.m_number, *static_cast<uint8_t*>(reference->getValuePointer())) << item.m_path;
        }
        delete reference;
    }
    for (const char* path : {"hidden.x", "name.length", "clientPage", "nodes", "Name", "", "shortcutArrivalKeyword"}) {
        EXPECT_EQ(nullptr, element->getVariableReferenceByPath(String(path))) << path;
        EXPECT_EQ(nullptr, element->getVariableReference(String(path))) << path;
    }

    VariableReference* clientArea = element->getVariableReference(String("clientArea"));
    ASSERT_NE(nullptr, clientArea);
    EXPECT_EQ(1, clientArea->changeValueUInt8(0));
    delete clientArea;
    EXPECT_EQ(0, element->isClientPage());
}

namespace {

struct SelectorCase {
    const char* m_path;
    bool_t m_result;
    std::vector<std::string> m_invisible;
};

// Which elements a path to "visible" (or to nothing) reaches.
const SelectorCase kSelectorCases[] = {
    {"nodes[Box*,2..].visible", 1, {"Box/2", "Box/6", "Box/5", "Boxer/3", "Box/4"}},
    {"nodes[Box*,5].visible", 1, {"Box/5"}},
    {"nodes[Box*,].visible", 1, {"Box/1", "Box/2", "Box/6", "Box/5", "Boxer/3", "Box/4"}},
    {"nodes[Box*].visible", 1, {"Box/1", "Box/2", "Box/6", "Box/5", "Boxer/3", "Box/4"}},
    {"nodes[Box,..2].visible", 1, {"Box/1", "Box/2"}},
    {"nodes[Box,2..4].visible", 1, {"Box/2", "Box/4"}},
    {"nodes[Group].nodes[Box].visible", 1, {"Box/4"}},
    {"nodes[*,3..3].visible", 1, {"Boxer/3"}},
    {"visible", 1, {"root/0"}},
    {"nodes[Zed].visible", 0, {}},
    {"nodes[Box*].nothing", 0, {}},
    {"nodes[Box*].visible.x", 0, {}},
    {"items[Box].visible", 0, {}},
    {"nodes[].visible", 0, {}},
    {"nodes[,2].visible", 0, {}},
    {"nodes[Box*]", 0, {}},
};

}  // namespace

// The setter reaches every selected descendant; with no match it does not
// fall back to the element's own members.
TEST(ElementPaths, SelectorsSetEveryMatch)
{
    LookupSetup setup;
    VariableValue hidden(VEK_VARIABLE_UINT8);
    hidden.setValueUInt8(0);
    for (const SelectorCase& item : kSelectorCases) {
        PathTree byText;
        EXPECT_EQ(item.m_result, byText.m_root->setVariableValue(String(item.m_path), &hidden)) << item.m_path;
        EXPECT_EQ(item.m_invisible, byText.invisible()) << item.m_path;

        PathTree byParsedPath;
        VariablePath path{String(item.m_path)};
        EXPECT_EQ(item.m_result, byParsedPath.m_root->setVariableValueByVariablePath(path, 0, &hidden))
            << item.m_path;
        EXPECT_EQ(item.m_invisible, byParsedPath.invisible()) << item.m_path;
    }
}

// The getter answers with the first selected descendant in pre-order, and
// falls back to the element's own members when none answers.
TEST(ElementPaths, SelectorsGetTheFirstMatch)
{
    LookupSetup setup;
    PathTree tree;
    struct Case {
        const char* m_path;
        const char* m_name;
        uint32_t m_index;
        const char* m_member;
    };
    const Case cases[] = {
        {"nodes[Box*,2..].index", "Box", 2, "index"},
        {"nodes[Box,4].name", "Box", 4, "name"},
        {"nodes[Group].nodes[Box].hidden", "Box", 4, "hidden"},
        {"nodes[Other,..2].clientArea", "Other", 2, "clientArea"},
        {"nodes[*].extra", "Special", 0, "extra"},
        {"clientArea", "root", 0, "clientArea"},
        {"nodes[Zed].visible", nullptr, 0, nullptr},
        {"nodes[Box*]", nullptr, 0, nullptr},
        {"items[Box].visible", nullptr, 0, nullptr},
        {"nodes[Box*].extra", nullptr, 0, nullptr},
    };
    for (const Case& item : cases) {
        void* expected = nullptr;
        if (item.m_name != nullptr) {
            IElement* owner = std::strcmp(item.m_name, "root") == 0
                                  ? tree.m_root.get()
                                  : tree.m_root->findByNameAndIndex(String(item.m_name), item.m_index, 1);
            ASSERT_NE(nullptr, owner) << item.m_path;
            expected = memberAddress(owner, item.m_member);
            ASSERT_NE(nullptr, expected) << item.m_path;
        }
        VariableReference* byText = tree.m_root->getVariableReference(String(item.m_path));
        EXPECT_EQ(expected, byText != nullptr ? byText->getValuePointer() : nullptr) << item.m_path;
        delete byText;
        VariablePath path{String(item.m_path)};
        VariableReference* byParsedPath = tree.m_root->getVariableReferenceByVariablePath(path, 0);
        EXPECT_EQ(expected, byParsedPath != nullptr ? byParsedPath->getValuePointer() : nullptr) << item.m_path;
        delete byParsedPath;
    }
}

// Members that a derived class handles by path are reached behind
// selectors, and a value it takes by path is not written again.
TEST(ElementPaths, DerivedMembersBehindSelectors)
{
    LookupSetup setup;
    PathTree tree;
    VariableValue value(VEK_VARIABLE_UINT32);
    value.setValueUInt32(42);
    EXPECT_EQ(1, tree.m_root->setVariableValue(String("nodes[Spec*].extra"), &value));
    EXPECT_EQ(42u, tree.m_special->m_extra);
    VariablePath direct{String("nodes[Special].direct")};
    EXPECT_EQ(1, tree.m_root->setVariableValueByVariablePath(direct, 0, &value));
    EXPECT_EQ(42u, tree.m_special->m_direct);
    EXPECT_EQ(0, tree.m_root->setVariableValue(String("direct"), &value));
    EXPECT_EQ(0, tree.m_root->setVariableValue(String("nodes[Box].direct"), &value));
}

// Empty paths, null values and steps past the end give false or null; a
// value of a type the member does not take is refused.
TEST(ElementPaths, RefusedSettings)
{
    LookupSetup setup;
    PathTree tree;
    VariableValue name(VEK_VARIABLE_STRING);
    name.setValueString(String("renamed"));
    EXPECT_EQ(0, tree.m_root->setVariableValue(String(""), &name));
    EXPECT_EQ(0, tree.m_root->setVariableValue(String("name"), nullptr));
    EXPECT_EQ(0, tree.m_root->setVariableValue(String("index"), &name));
    EXPECT_EQ(0u, tree.m_root->getIndex());
    EXPECT_EQ(1, tree.m_root->setVariableValue(String("nodes[Box,5].name"), &name));
    EXPECT_NE(nullptr, tree.m_root->findByNameAndIndex(String("renamed"), 5, 0));
    EXPECT_EQ(0, tree.m_root->setVariableValueByPath(String("name"), &name));

    VariablePath path{String("nodes[Box].name")};
    EXPECT_EQ(0, tree.m_root->setVariableValueByVariablePath(path, 2, &name));
    EXPECT_EQ(0, tree.m_root->setVariableValueByVariablePath(path, 0, nullptr));
    EXPECT_EQ(nullptr, tree.m_root->getVariableReferenceByVariablePath(path, 2));
    VariablePath empty{String("")};
    EXPECT_EQ(nullptr, tree.m_root->getVariableReferenceByVariablePath(empty, 0));
    EXPECT_EQ(0, tree.m_root->setVariableValueByVariablePath(empty, 0, &name));
}

// A leaf answers selectors with its own members only through the fallback.
TEST(ElementPaths, LeafSelectors)
{
    LookupSetup setup;
    Owned<LookupElement> leaf(makeLookupElement("leaf", 0));
    VariableValue hidden(VEK_VARIABLE_UINT8);
    hidden.setValueUInt8(0);
    EXPECT_EQ(0, leaf->setVariableValue(String("nodes[*].visible"), &hidden));
    EXPECT_EQ(1, leaf->isVisible(1));
    EXPECT_EQ(nullptr, leaf->getVariableReference(String("nodes[*].visible")));
}

}  // namespace test_element_paths
