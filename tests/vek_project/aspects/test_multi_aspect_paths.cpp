// Variable paths of the multi-aspect elements: "aspects[selector].name"
// through the aspects' variables and the descriptors, "nodes[...]" through
// the selected layers first, and everything else as the element has it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_project/aspects/vek_test_aspect_setup.h"

namespace test_multi_aspect_paths {

using namespace vek;
using namespace vek_test;

// Children lamp (1), bulb (2) and other (3); "rank" drives the lamp's index,
// "size" the bulb's. Aspects, in this order: Normal|Normal|Normal (layers
// lamp and bulb, the selected one), Pressed|Hover|Normal (lamp) and
// Released|Hover|Big (bulb), with rank 4, 5 and 6.
template <class E>
class MultiAspectPathsTest : public testing::Test {
protected:
    typedef typename MultiAspectKind<E>::Child Child;

    MultiAspectPathsTest() : m_element(new E())
    {
        m_lamp = addChildOf<Child>(m_element.get(), "lamp", 1);
        m_bulb = addChildOf<Child>(m_element.get(), "bulb", 2);
        m_other = addChildOf<Child>(m_element.get(), "other", 3);
        for (VariableDescriptor* descriptor : {newDescriptor("rank", VEK_VARIABLE_UINT32, {"nodes[lamp].index"}),
                                               newDescriptor("size", VEK_VARIABLE_UINT32, {"nodes[bulb].index"})}) {
            m_element->addVariableDescriptor(descriptor);
            descriptor->release();
        }
        const struct {
            const char* m_action;
            const char* m_state;
            const char* m_feature;
            std::vector<GUID_t> m_layers;
            uint32_t m_rank;
        } aspects[] = {{"Normal", "Normal", "Normal", {m_lamp->getGUID(), m_bulb->getGUID()}, 4},
                       {"Pressed", "Hover", "Normal", {m_lamp->getGUID()}, 5},
                       {"Released", "Hover", "Big", {m_bulb->getGUID()}, 6}};
        for (const auto& row : aspects) {
            Owned<ElementAspect> aspect(newAspect(row.m_action, row.m_state, row.m_feature));
            for (const GUID_t& guid : row.m_layers) {
                aspect->addElementLayer(guid);
            }
            EXPECT_EQ(1, m_element->pushBackAspect(aspect.get()));
            EXPECT_EQ(1, aspect->setAspectVariableValue(String("rank"), row.m_rank));
            m_aspects.push_back(aspect.get());
        }
        EXPECT_EQ(1, m_element->setSelectedAspectAction(String("Normal")));
        EXPECT_EQ(4u, m_lamp->getIndex());
    }

    uint32_t rankOf(size_t p_aspect)
    {
        AspectVariableMap* variables = m_aspects[p_aspect]->getAspectVariables(0);
        return variables->find(String("rank"))->m_second->getValue()->getValueUInt32();
    }
    // The uint32 a path reads, or -1 when it reads nothing.
    int64_t read(const char* p_path)
    {
        VariableReference* reference = m_element->getVariableReference(String(p_path));
        if (reference == nullptr) {
            return -1;
        }
        EXPECT_EQ(VEK_VARIABLE_UINT32, reference->getType()) << p_path;
        const uint32_t value = *static_cast<uint32_t*>(reference->getValuePointer());
        delete reference;
        return value;
    }
    bool_t write(const char* p_path, uint32_t p_value)
    {
        Owned<VariableValue> value(vek_createVariableValueUInt32(String("rank"), p_value));
        return m_element->setVariableValue(String(p_path), value.get());
    }

    ElementSetup m_setup;
    Owned<E> m_element;
    Child* m_lamp;
    Child* m_bulb;
    Child* m_other;
    std::vector<ElementAspect*> m_aspects;
};

TYPED_TEST_SUITE(MultiAspectPathsTest, MultiAspectKinds);

// Each row writes, then the three ranks and the two layer indices are read.
TYPED_TEST(MultiAspectPathsTest, SettingThroughAspects)
{
    const struct {
        const char* m_path;
        uint32_t m_value;
        bool_t m_result;
        std::vector<uint32_t> m_ranks;
        uint32_t m_lamp;
        uint32_t m_bulb;
    } rows[] = {
        {"aspects[Missing].rank", 10, 0, {4, 5, 6}, 4, 2},
        // Matching aspects keep the value; the selected one is not among them.
        {"aspects[*|Hover|*].rank", 11, 1, {4, 11, 11}, 4, 2},
        // All of them; only the selected one pushes.
        {"aspects[*].rank", 12, 1, {12, 12, 12}, 12, 2},
        // The aspect refuses a name without descriptor; the step is taken.
        {"aspects[Normal|Normal|Normal].unknown", 13, 1, {12, 12, 12}, 12, 2},
        {"aspects[Released|Hover|Big].size", 14, 1, {12, 12, 12}, 12, 2},
        {"aspects[Normal|Normal|Normal].size", 15, 1, {12, 12, 12}, 12, 15},
        // Not an aspect step: the element's own member.
        {"index", 16, 1, {12, 12, 12}, 12, 15},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.m_path);
        EXPECT_EQ(row.m_result, this->write(row.m_path, row.m_value));
        EXPECT_EQ(row.m_ranks, (std::vector<uint32_t>{this->rankOf(0), this->rankOf(1), this->rankOf(2)}));
        EXPECT_EQ(row.m_lamp, this->m_lamp->getIndex());
        EXPECT_EQ(row.m_bulb, this->m_bulb->getIndex());
    }
    EXPECT_EQ(16u, this->m_element->getIndex());
    Owned<VariableValue> value(vek_createVariableValueUInt32(String("rank"), 1));
    const VariablePath path(String("aspects[*].rank"));
    EXPECT_EQ(0, this->m_element->setVariableValueByVariablePath(path, 2, value.get()));
    EXPECT_EQ(0, this->m_element->setVariableValueByVariablePath(path, 0, nullptr));
    EXPECT_EQ(nullptr, this->m_element->getVariableReferenceByVariablePath(path, 2));
    // Without aspects the step is the element's: no member of that name.
    Owned<TypeParam> plain(new TypeParam());
    EXPECT_EQ(0, plain->setVariableValue(String("aspects[*].rank"), value.get()));
}

TYPED_TEST(MultiAspectPathsTest, ReadingThroughAspectsAndLayers)
{
    const struct {
        const char* m_path;
        int64_t m_value;
    } rows[] = {
        // The aspect's own variable, the first matching aspect first.
        {"aspects[Pressed|Hover|Normal].rank", 5},
        {"aspects[*|Hover|*].rank", 5},
        {"aspects[*].rank", 4},
        // No matching aspect has it, the descriptor does: through the
        // selected aspect's layers, though that one does not match.
        {"aspects[*|Hover|*].size", 2},
        {"aspects[Missing].rank", -1},
        {"aspects[*].unknown", -1},
        // The selected layers first, then the element's own children.
        {"nodes[lamp].index", 4},
        {"nodes[other].index", 3},
        {"nodes[absent].index", -1},
        {"index", 0},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.m_value, this->read(row.m_path)) << row.m_path;
    }
}

}  // namespace test_multi_aspect_paths
