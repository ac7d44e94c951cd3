// The eight value node kinds: creation, defaults, accessors, clear, clone
// and every encoding.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "vek_common/materials/vek_i_value_material_nodes.h"
#include "vek_graphics/materials/vek_test_field_order_serializer.h"
#include "vek_graphics/materials/vek_test_material_nodes_setup.h"

namespace test_value_material_nodes {

using namespace vek;
using namespace vek_test;

// The static value seen as its float components.
template <typename T>
std::vector<float> floatsOf(const T& p_value)
{
    // memcpy in this helper copies sizeof(T) bytes into a vector sized by integer division.
    // Without this check a 6-byte type would get one float of room and the copy would run past it.
    static_assert(sizeof(T) % sizeof(float) == 0, "float components only");
    std::vector<float> floats(sizeof(T) / sizeof(float));
    // Copying the bytes avoids reading a T through a float pointer, which the aliasing rules
    // forbid. The components come out in memory order, so a 3x3 matrix gives nine floats.
    std::memcpy(floats.data(), &p_value, sizeof(T));
    return floats;
}

// The reverse of floatsOf: fills the value with a ramp in steps of 0.25, so p_first 2.0 gives a
// Vector3 2.0, 2.25 and 2.5. No two components are equal, so a swapped or dropped one shows up in
// a comparison.
template <typename T>
void setFloats(T& p_value, float p_first)
{
    std::vector<float> floats(sizeof(T) / sizeof(float));
    for (size_t index = 0; index < floats.size(); ++index) {
        floats[index] = p_first + 0.25f * static_cast<float>(index);
    }
    // The cast to void* tells the compiler that writing raw bytes over a class type is intended,
    // which some compilers warn about otherwise.
    std::memcpy(static_cast<void*>(&p_value), floats.data(), sizeof(T));
}

// The diagonal sits at index * p_size + index, which is 0, 4 and 8 for size 3. The result is
// symmetric, so it holds for row and column storage alike.
std::vector<float> identity(size_t p_size)
{
    std::vector<float> floats(p_size * p_size, 0.0f);
    for (size_t index = 0; index < p_size; ++index) {
        floats[index * p_size + index] = 1.0f;
    }
    return floats;
}

// One kind, checked through type-erased steps.
struct KindCase {
    const char* m_className;
    // Its length also serves as the component count from which setValueFloats builds the expected
    // ramp.
    std::vector<float> m_default;
    std::function<IObject*()> m_create;                           // through the factory slot
    std::function<void(IObject*, float, uint32_t)> m_set;         // static value, UNIFORM_BUFFER, index
    // Results come back through reference parameters because the body uses ASSERT_NE, and fatal
    // assertions need a function that returns void.
    std::function<void(IObject*, std::vector<float>&, int32_t&, uint32_t&)> m_get;
    // Gives the object that the node's reserved part points back to, which has to be the node
    // itself.
    std::function<IObject*(IObject*)> m_partOwner;
};

// The lambdas capture nothing: T alone fixes the interface they use, so the tests can loop over
// kinds without being templates. p_default needs one float per component of T, because whole
// vectors are compared, length included.
template <typename T>
KindCase kind(const char* p_className, std::vector<float> p_default)
{
    return {p_className,
            p_default,
            [] { return static_cast<IObject*>(vek_createObject<IValueMaterialNode<T>>()); },
            [](IObject* p_object, float p_first, uint32_t p_index) {
                // p_object has to come from the same kind's m_create. The cast to another kind's
                // interface would give null.
                IValueMaterialNode<T>* node = dynamic_cast<IValueMaterialNode<T>*>(p_object);
                MaterialInput<T> value;
                setFloats(value.staticValue, p_first);
                // Differs from the default STATIC_VALUE, so the tests can tell a stored input kind
                // from a reset one.
                value.inputType = VEK_MATERIAL_INPUT_TYPE_UNIFORM_BUFFER;
                value.inputIndex = p_index;
                node->setValue(value);
            },
            [](IObject* p_object, std::vector<float>& p_floats, int32_t& p_type, uint32_t& p_index) {
                IValueMaterialNode<T>* node = dynamic_cast<IValueMaterialNode<T>*>(p_object);
                // A failure here leaves the lambda but not the calling test. The outputs then keep
                // the caller's starting values, and expectValue reports those as mismatches too.
                ASSERT_NE(nullptr, node);
                const MaterialInput<T>& value = node->getValue();
                p_floats = floatsOf(value.staticValue);
                p_type = value.inputType;
                p_index = value.inputIndex;
            },
            [](IObject* p_object) {
                IValueMaterialNode<T>* node = dynamic_cast<IValueMaterialNode<T>*>(p_object);
                // Converting to IObject* gives the same pointer type as the node under test, so
                // the two can be compared as object addresses.
                return static_cast<IObject*>(node->getValueMaterialNodeReserved()->m_object);
            }};
}

std::vector<KindCase> kinds()
{
    return {
        kind<float>("ScalarMaterialNode", {0}),
        kind<Vector2<float>>("Vector2MaterialNode", {0, 0}),
        kind<Vector3<float>>("Vector3MaterialNode", {0, 0, 0}),
        kind<Vector4<float>>("Vector4MaterialNode", {0, 0, 0, 0}),
        kind<Matrix3x3<float>>("Matrix3x3MaterialNode", identity(3)),
        kind<Matrix4x4<float>>("Matrix4x4MaterialNode", identity(4)),
        kind<ColorRGB<float>>("ColorRGBMaterialNode", {0, 0, 0}),
        // Transparent black, not opaque.
        kind<ColorRGBA<float>>("ColorRGBAMaterialNode", {0, 0, 0, 0}),
    };
}

void expectValue(const KindCase& p_kind, IObject* p_object, const std::vector<float>& p_floats, int32_t p_type,
                 uint32_t p_index)
{
    std::vector<float> floats;
    // Starting values for a getter that stops early. No caller expects index 99, so an output left
    // unwritten cannot pass unnoticed.
    int32_t type = -1;
    uint32_t index = 99;
    p_kind.m_get(p_object, floats, type, index);
    EXPECT_EQ(p_floats, floats);
    EXPECT_EQ(p_type, type);
    EXPECT_EQ(p_index, index);
}

// The floats a node should hold after m_set with the same p_first. The formula has to stay in step
// with setFloats. For four components and -1.0 it gives -1.0, -0.75, -0.5 and -0.25; multiples of
// 0.25 this small are exact in a float, so plain equality works.
std::vector<float> setValueFloats(const KindCase& p_kind, float p_first)
{
    std::vector<float> floats(p_kind.m_default.size());
    for (size_t index = 0; index < floats.size(); ++index) {
        floats[index] = p_first + 0.25f * static_cast<float>(index);
    }
    return floats;
}

TEST(ValueMaterialNodes, FactoriesDefaultsAndClear)
{
    MaterialNodesSetup setup;
    for (const KindCase& item : kinds()) {
        SCOPED_TRACE(item.m_className);
        IObject* node = item.m_create();
        // Fatal, because the lines below dereference the node; it ends the test for the remaining
        // kinds as well.
        ASSERT_NE(nullptr, node);
        EXPECT_EQ(item.m_className, vek_materialNodeText(node->getClassName()));
        EXPECT_EQ(node, item.m_partOwner(node));
        // A new node starts at count 0 yet belongs to the caller, who ends its use with one
        // release().
        EXPECT_EQ(0u, node->getReferenceCount());
        expectValue(item, node, item.m_default, VEK_MATERIAL_INPUT_TYPE_STATIC_VALUE, 0);

        // A ramp from 2.0 contains neither 0 nor 1, so it differs from the zero and identity
        // defaults in each component. clear() therefore has to reset all of them, as well as the
        // input kind and the index.
        item.m_set(node, 2.0f, 5);
        expectValue(item, node, setValueFloats(item, 2.0f), VEK_MATERIAL_INPUT_TYPE_UNIFORM_BUFFER, 5);
        node->clear();
        expectValue(item, node, item.m_default, VEK_MATERIAL_INPUT_TYPE_STATIC_VALUE, 0);
        node->release();
    }
}

// The mutable value is the stored one.
TEST(ValueMaterialNodes, MutableValueIsTheStoredValue)
{
    MaterialNodesSetup setup;
    ScalarMaterialNode* node = new ScalarMaterialNode();
    node->getMutableValue().staticValue = 4.5f;
    node->getMutableValue().inputType = VEK_MATERIAL_INPUT_TYPE_VERTEX_ATTRIBUTE;
    // Comparing addresses shows that both getters refer to one stored value, which equal contents
    // alone would not prove.
    EXPECT_EQ(&node->getMutableValue(), &node->getValue());
    EXPECT_EQ(4.5f, node->getValue().staticValue);
    EXPECT_EQ(VEK_MATERIAL_INPUT_TYPE_VERTEX_ATTRIBUTE, node->getValue().inputType);
    node->release();
}

TEST(ValueMaterialNodes, CloneAndCopyKeepTheValue)
{
    MaterialNodesSetup setup;
    for (const KindCase& item : kinds()) {
        SCOPED_TRACE(item.m_className);
        IObject* node = item.m_create();
        item.m_set(node, -1.0f, 3);
        // clone() makes a separate object that keeps the source's GUID, so the two are told apart
        // by address and not by GUID.
        const GUID_t guid = node->getGUID();
        IObject* copy = node->clone();
        ASSERT_NE(nullptr, copy);
        EXPECT_NE(node, copy);
        EXPECT_EQ(0u, copy->getReferenceCount());
        EXPECT_EQ(guid, copy->getGUID());
        expectValue(item, copy, setValueFloats(item, -1.0f), VEK_MATERIAL_INPUT_TYPE_UNIFORM_BUFFER, 3);
        // copyFromSameClass needs a target of the source's own class, hence the same m_create.
        // Only the value is checked on this target.
        IObject* other = item.m_create();
        other->copyFromSameClass(node);
        expectValue(item, other, setValueFloats(item, -1.0f), VEK_MATERIAL_INPUT_TYPE_UNIFORM_BUFFER, 3);
        other->release();
        copy->release();
        node->release();
    }
}

TEST(ValueMaterialNodes, EveryEncoding)
{
    MaterialNodesSetup setup;
    for (const char* encoding : {"raw", "vbf", "xml", "json"}) {
        for (const KindCase& item : kinds()) {
            SCOPED_TRACE(std::string(encoding) + ": " + item.m_className);
            IObject* node = item.m_create();
            // The ramp from 1.5 reaches 5.25 for a 4x4 matrix and needs at most two decimals, so
            // text encodings can write it without rounding.
            item.m_set(node, 1.5f, 7);
            // Copied now because the node is released before the loaded object is compared with
            // it.
            const GUID_t guid = node->getGUID();
            std::string saved;
            IObject* loaded = vek_materialNodeRoundTrip(node, encoding, saved);
            node->release();
            ASSERT_NE(nullptr, loaded) << saved;
            EXPECT_EQ(item.m_className, vek_materialNodeText(loaded->getClassName()));
            EXPECT_EQ(guid, loaded->getGUID());
            expectValue(item, loaded, setValueFloats(item, 1.5f), VEK_MATERIAL_INPUT_TYPE_UNIFORM_BUFFER, 7);
            loaded->release();
        }
    }
}

// A node saved without its value reads back with the kind's default.
TEST(ValueMaterialNodes, AbsentValueReadsAsDefault)
{
    MaterialNodesSetup setup;
    for (const KindCase& item : kinds()) {
        SCOPED_TRACE(item.m_className);
        IObject* node = item.m_create();
        // Values other than the defaults, so a loaded default cannot have come from the saved
        // data.
        item.m_set(node, 3.0f, 2);
        Array<unsigned char> data;
        ASSERT_EQ(1, vek_saveToData(node, data, String("xml"), 0, String("/tmp/")));
        node->release();
        // The length is passed explicitly, so the saved bytes need no terminating zero.
        std::string text(reinterpret_cast<const char*>(data.m_data), data.m_size);
        // The tag is left open so that a start tag with attributes matches as well.
        const size_t begin = text.find("<value");
        const size_t end = text.find("</value>");
        ASSERT_NE(std::string::npos, begin) << text;
        ASSERT_NE(std::string::npos, end) << text;
        // Adding the closing tag's 8 characters removes the whole element and keeps the rest well
        // formed. With begin 1 and end 11 the count is 18, which covers positions 1 to 18.
        text.erase(begin, end + std::strlen("</value>") - begin);
        Array<unsigned char> stripped;
        stripped.pushBack(reinterpret_cast<const unsigned char*>(text.data()), text.size());
        IObject* loaded = vek_loadFromData(stripped, String("xml"), String("/tmp/"));
        ASSERT_NE(nullptr, loaded) << text;
        expectValue(item, loaded, item.m_default, VEK_MATERIAL_INPUT_TYPE_STATIC_VALUE, 0);
        loaded->release();
    }
}

// The value is a child element in XML; the input kind goes by name.
TEST(ValueMaterialNodes, XmlValueIsAChildWithTheInputKindByName)
{
    MaterialNodesSetup setup;
    Vector2MaterialNode* node = new Vector2MaterialNode();
    node->getMutableValue().inputType = VEK_MATERIAL_INPUT_TYPE_VERTEX_ATTRIBUTE;
    Array<unsigned char> data;
    ASSERT_EQ(1, vek_saveToData(node, data, String("xml"), 0, String("/tmp/")));
    node->release();
    const std::string text(reinterpret_cast<const char*>(data.m_data), data.m_size);
    EXPECT_NE(std::string::npos, text.find("<value")) << text;
    EXPECT_NE(std::string::npos, text.find("VERTEX_ATTRIBUTE")) << text;
    // The search is case-sensitive, so an attribute named staticValue would not match; only a name
    // ending in lower-case "value" does.
    EXPECT_EQ(std::string::npos, text.find("value=\"")) << text;
}

// The value is a structured field: nothing in a text encoding's first pass,
// opened as "value" with its three members in order otherwise, and declared
// as a structure of the kind's type name.
TEST(ValueMaterialNodes, FieldOrderAndPass)
{
    MaterialNodesSetup setup;
    ScalarMaterialNode* node = new ScalarMaterialNode();
    node->setValue(MaterialInput<float>(0.5f, VEK_MATERIAL_INPUT_TYPE_UNIFORM_BUFFER, 9));
    // The texts follow FieldOrderSerializer: floats carry six decimals, the input kind is its
    // number, and a missing "@" means that nothing was written as an attribute.
    const std::vector<std::string> value = {"begin value", "float staticValue=0.500000", "uint8 inputType=2",
                                            "uint32 inputIndex=9", "end"};
    const std::vector<std::string> binary = vek_writtenFields(node, 1, 0);
    // Other fields may come before the value, so only the tail is compared. The size check keeps
    // end() minus the length from pointing before the start.
    ASSERT_GE(binary.size(), value.size());
    EXPECT_EQ(value, std::vector<std::string>(binary.end() - value.size(), binary.end()));

    // Two passes: the second writes the value alone.
    bool_t flag = 0;
    FieldOrderSerializer firstPass(0);
    EXPECT_EQ(1, node->writeSerialized_Backwards(&firstPass, 1, 0, flag));
    for (const std::string& field : firstPass.names()) {
        EXPECT_EQ(std::string::npos, field.find("value")) << field;
    }
    // A fresh recorder, so that the first pass's fields do not mix with the second's and the whole
    // list can be compared.
    FieldOrderSerializer secondPass(0);
    EXPECT_EQ(1, node->writeSerialized_Backwards(&secondPass, 0, 0, flag));
    EXPECT_EQ(value, secondPass.names());

    const std::vector<std::string> header = vek_writtenFields(node, 1, 1);
    // The structure and its members have to be declared before the field that uses them.
    const std::vector<std::string> declarations = {"structure MaterialInput{float}", "header float staticValue",
                                                   "header uint8 inputType", "header uint32 inputIndex",
                                                   "end structure", "declare value=254 0 MaterialInput{float}"};
    ASSERT_GE(header.size(), declarations.size());
    EXPECT_EQ(declarations, std::vector<std::string>(header.end() - declarations.size(), header.end()));
    node->release();
}

using ColorRGBAPart = SerializableClassPart<ColorRGBAMaterialNode, ColorRGBAMaterialNodeReserved>;

// The assertions name the kind's own signatures (logged to the console here).
TEST(ValueMaterialNodesDeathTest, AssertionsNameTheKind)
{
    // The statement runs in a child process, so neither the exit nor the redirection touches the
    // test runner. Death tests match only standard error, so dup2 sends standard output there
    // before the assertion logs its message.
    EXPECT_EXIT(
        {
            CoreSetup setup(true, false);
            dup2(2, 1);
            ScalarMaterialNode node;
            node.copy_Backwards(nullptr);
        },
        testing::ExitedWithCode(1),
        "void vek::ScalarMaterialNode::copy_Backwards\\(const vek::ScalarMaterialNode\\*\\) - "
        "assert\\(p_src != NULL\\)");
    // The ColorRGBAPart alias keeps the template's comma out of the macro arguments. Parentheses
    // and asterisks in the expected text are escaped because it is a regular expression.
    EXPECT_EXIT(
        {
            CoreSetup setup(true, false);
            dup2(2, 1);
            ColorRGBAPart part(nullptr);
        },
        testing::ExitedWithCode(1),
        "vek::ColorRGBAMaterialNodeReserved::ColorRGBAMaterialNodeReserved\\(vek::ColorRGBAMaterialNode\\*\\) - "
        "assert\\(m_object != NULL\\)");
}

}  // namespace test_value_material_nodes
