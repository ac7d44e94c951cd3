// A TestNode tree with every member kind set, and a field-by-field comparison
// of two trees, for the round trips through every encoding.
#ifndef VEK_TEST_TREES_H
#define VEK_TEST_TREES_H

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "vek_test_nodes.h"

namespace vek_test {

inline std::string treeText(const String& p_text) { return std::string(p_text.getData(), p_text.getLength()); }

// The texts of a tree; a text encoding can ask for the characters it escapes.
struct TestTreeTexts {
    const char* m_text = "Gr\xC3\xBC\xC3\x9F" "e <&> \"q\"\\\tline\nsecond line\n";
    const char* m_firstItem = "first, \"quoted\"\nsecond <line>";
    const char* m_lastItem = "a\nb";
    // Of the inner node; empty is kept apart from absent.
    const char* m_optionalText = "optional";
};

// A node with every member kind set at the edges of its range, a child, and
// three children (a node with its own child, a null, a leaf). The caller
// holds the only reference to the root.
inline TestNode* makeTestTree(const TestTreeTexts& p_texts = TestTreeTexts())
{
    TestNode* root = new TestNode();
    GUID_t guid{};
    guid.m_bytes[0] = 0x11;
    guid.m_bytes[15] = 0xEE;
    root->setGUID(guid);
    root->m_flag = 1;
    root->m_int8 = INT8_MIN;
    root->m_uint8 = 200;
    root->m_int16 = -1234;
    root->m_uint16 = UINT16_MAX;
    root->m_int32 = INT32_MIN;
    root->m_uint32 = 4000000000u;
    root->m_int64 = INT64_MIN;
    root->m_uint64 = UINT64_MAX;
    root->m_float = 0.1f;
    root->m_double = -0.375;
    root->m_text = p_texts.m_text;
    const int32_t number = 42;
    root->setOptionals(&number, nullptr);
    root->m_fixed[0] = 1;
    root->m_fixed[2] = -3;
    const bool_t flags[] = {1, 0, 1};
    root->m_flags.pushBack(flags, 3);
    const uint16_t shorts[] = {7, 65535, 0};
    root->m_shorts.pushBack(shorts, 3);
    root->m_texts.resize(3);
    root->m_texts.getData()[0] = p_texts.m_firstItem;
    root->m_texts.getData()[2] = p_texts.m_lastItem;
    root->m_fixedTexts[1] = "second";
    root->m_point.m_x = 9;
    root->m_point.m_y = -1.5f;
    root->m_pointTypeName = "TypedPoint";
    root->m_typedPoint.m_x = -9;

    // The holders take references of their own: give back the creation ones.
    TestLeaf* child = new TestLeaf();
    child->m_value = 77;
    root->setChild(child);
    child->release();

    TestNode* inner = new TestNode();
    inner->m_text = "inner";
    const String optionalText(p_texts.m_optionalText);
    inner->setOptionals(nullptr, &optionalText);
    const double doubles[] = {0.5, 1e10, -2};
    inner->m_doubles.pushBack(doubles, 3);
    TestLeaf* innerChild = new TestLeaf();
    innerChild->m_value = -1;
    inner->setChild(innerChild);
    innerChild->release();
    TestLeaf* last = new TestLeaf();
    last->m_value = 3;
    ITestNode* children[] = {inner, nullptr, last};
    root->setChildren(3, children);
    inner->release();
    last->release();
    return root;
}

template <typename T>
void expectSameItems(Array<T>& p_expected, Array<T>& p_actual)
{
    ASSERT_EQ(p_expected.getSize(), p_actual.getSize());
    for (size_t index = 0; index < p_actual.getSize(); ++index) {
        EXPECT_TRUE(p_expected.getData()[index] == p_actual.getData()[index]) << index;
    }
}

inline void expectSameItems(Array<String>& p_expected, Array<String>& p_actual)
{
    ASSERT_EQ(p_expected.getSize(), p_actual.getSize());
    for (size_t index = 0; index < p_actual.getSize(); ++index) {
        EXPECT_EQ(treeText(p_expected.getData()[index]), treeText(p_actual.getData()[index])) << index;
    }
}

// Field by field; objects by class and content.
inline void expectSameTree(TestNode* p_expected, TestNode* p_actual)
{
    ASSERT_NE(p_actual, nullptr);
    EXPECT_TRUE(p_expected->peekGUID() == p_actual->peekGUID());
    EXPECT_EQ(p_expected->m_flag, p_actual->m_flag);
    EXPECT_EQ(p_expected->m_int8, p_actual->m_int8);
    EXPECT_EQ(p_expected->m_uint8, p_actual->m_uint8);
    EXPECT_EQ(p_expected->m_int16, p_actual->m_int16);
    EXPECT_EQ(p_expected->m_uint16, p_actual->m_uint16);
    EXPECT_EQ(p_expected->m_int32, p_actual->m_int32);
    EXPECT_EQ(p_expected->m_uint32, p_actual->m_uint32);
    EXPECT_EQ(p_expected->m_int64, p_actual->m_int64);
    EXPECT_EQ(p_expected->m_uint64, p_actual->m_uint64);
    EXPECT_EQ(p_expected->m_float, p_actual->m_float);
    EXPECT_EQ(p_expected->m_double, p_actual->m_double);
    EXPECT_EQ(treeText(p_expected->m_text), treeText(p_actual->m_text));
    ASSERT_EQ(p_expected->m_optionalNumber == nullptr, p_actual->m_optionalNumber == nullptr);
    if (p_expected->m_optionalNumber != nullptr) {
        EXPECT_EQ(*p_expected->m_optionalNumber, *p_actual->m_optionalNumber);
    }
    ASSERT_EQ(p_expected->m_optionalText == nullptr, p_actual->m_optionalText == nullptr);
    if (p_expected->m_optionalText != nullptr) {
        EXPECT_EQ(treeText(*p_expected->m_optionalText), treeText(*p_actual->m_optionalText));
    }
    EXPECT_EQ(0, std::memcmp(p_expected->m_fixed, p_actual->m_fixed, sizeof(p_actual->m_fixed)));
    expectSameItems(p_expected->m_flags, p_actual->m_flags);
    expectSameItems(p_expected->m_shorts, p_actual->m_shorts);
    expectSameItems(p_expected->m_doubles, p_actual->m_doubles);
    expectSameItems(p_expected->m_texts, p_actual->m_texts);
    EXPECT_EQ(treeText(p_expected->m_fixedTexts[0]), treeText(p_actual->m_fixedTexts[0]));
    EXPECT_EQ(treeText(p_expected->m_fixedTexts[1]), treeText(p_actual->m_fixedTexts[1]));
    EXPECT_TRUE(p_expected->m_point == p_actual->m_point);
    EXPECT_EQ(treeText(p_expected->m_pointTypeName), treeText(p_actual->m_pointTypeName));
    EXPECT_TRUE(p_expected->m_typedPoint == p_actual->m_typedPoint);
    EXPECT_EQ(p_actual->m_nothing, nullptr);
    ASSERT_EQ(p_expected->m_child == nullptr, p_actual->m_child == nullptr);
    if (p_expected->m_child != nullptr) {
        EXPECT_EQ(p_expected->m_child->getClassName(), p_actual->m_child->getClassName());
        TestLeaf* expectedLeaf = dynamic_cast<TestLeaf*>(p_expected->m_child);
        TestLeaf* actualLeaf = dynamic_cast<TestLeaf*>(p_actual->m_child);
        ASSERT_EQ(expectedLeaf == nullptr, actualLeaf == nullptr);
        if (expectedLeaf != nullptr) {
            EXPECT_EQ(expectedLeaf->m_value, actualLeaf->m_value);
        }
    }
    ASSERT_EQ(p_expected->m_childCount, p_actual->m_childCount);
    for (uint32_t index = 0; index < p_actual->m_childCount; ++index) {
        ITestNode* expected = p_expected->m_children[index];
        ITestNode* actual = p_actual->m_children[index];
        ASSERT_EQ(expected == nullptr, actual == nullptr) << index;
        if (expected == nullptr) {
            continue;
        }
        EXPECT_EQ(expected->getClassName(), actual->getClassName());
        if (TestNode* node = dynamic_cast<TestNode*>(expected)) {
            expectSameTree(node, dynamic_cast<TestNode*>(actual));
        } else {
            EXPECT_EQ(dynamic_cast<TestLeaf*>(expected)->m_value, dynamic_cast<TestLeaf*>(actual)->m_value);
        }
    }
}

}  // namespace vek_test

#endif
