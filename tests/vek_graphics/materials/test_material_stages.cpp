// The material stages as objects: creation, defaults and clear, the
// setters, copies and clones, and the GUID walks.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstring>

#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_hash_multi_set.h"
#include "vek_common/containers/vek_list.h"
#include "vek_graphics/materials/vek_test_stages_setup.h"

namespace test_material_stages {

using namespace vek;
using namespace vek_test;

using NodeReference = ExpressionNodeReference<IMaterialNode>;

// Drives material stage objects directly and checks what happens to the references they hold. The
// count of one shared test node is the main measure: it rises when a reference is bound to the
// node and must fall when that reference is cleared, copied over or re-pointed. The two helpers
// tell an unset reference from one that names a GUID but holds no object. StagesSetup is made
// before any stage, and a test's node before its stages, so the stages are destroyed before the
// node they may still hold.
void expectUnset(const ObjectInputGUIDReference& p_reference, const char* p_what)
{
    SCOPED_TRACE(p_what);
    EXPECT_EQ(GUID_t{}, p_reference.getGUID());
    EXPECT_EQ(0u, p_reference.getInputIndex());
    EXPECT_EQ(nullptr, p_reference.getObject());
    // The flag is 1 even with a zero GUID, so unset means no GUID and no object, not a cleared
    // flag; GUIDReplacement covers a flag of 0.
    EXPECT_EQ(1, p_reference.isGUIDSet());
}

// Named: the GUID and index given, no object, flag set.
void expectNamed(const ObjectInputGUIDReference& p_reference, const GUID_t& p_guid, uint32_t p_index,
                 const char* p_what)
{
    SCOPED_TRACE(p_what);
    EXPECT_EQ(p_guid, p_reference.getGUID());
    EXPECT_EQ(p_index, p_reference.getInputIndex());
    EXPECT_EQ(nullptr, p_reference.getObject());
    EXPECT_EQ(1, p_reference.isGUIDSet());
}

// Every class is made by its slot's factory with count 0, and the base
// stage's query answers the stage itself (what each class answers is in
// the module's identity table).
TEST(MaterialStages, EveryKindIsMadeByItsSlot)
{
    StagesSetup setup;
    const std::vector<StageKind> kinds = vek_stageKinds();
    for (const StageKind& kind : kinds) {
        SCOPED_TRACE(kind.m_className);
        Owned<IMaterialStage> stage(kind.m_create());
        ASSERT_NE(nullptr, stage.get());
        EXPECT_STREQ(kind.m_className, stage->getClassName().getData());
        EXPECT_EQ(0u, stage->getReferenceCount());
        IObject* base = stage->queryInterface(VEK_MATERIAL_STAGE_CLASS_GUID);
        EXPECT_EQ(static_cast<IMaterialStage*>(stage.get()), dynamic_cast<IMaterialStage*>(base));
    }
}

// A new stage is disabled with an unset input; clear returns a used one
// there and gives up the node its input held.
TEST(MaterialStages, DefaultsAndClear)
{
    StagesSetup setup;
    // One node serves every kind, so its count has to be back at 0 before the next pass can expect
    // 1.
    Owned<IObject> node(vek_newStageTestNode());
    for (const StageKind& kind : vek_stageKinds()) {
        SCOPED_TRACE(kind.m_className);
        Owned<IMaterialStage> stage(kind.m_create());
        EXPECT_EQ(0, stage->isEnabled());
        expectUnset(stage->getInput(), "new input");

        // Binding takes one count on the node, 0 to 1, and the GUID and index 2 differ from the
        // defaults, so clear has something to reset.
        stage->getMutableInput().setObjectAndOutput(node.get(), vek_stageTestGUID(7), 2);
        stage->setEnabled(1);
        EXPECT_EQ(1u, node->getReferenceCount());
        stage->clear();
        EXPECT_EQ(0, stage->isEnabled());
        expectUnset(stage->getInput(), "cleared input");
        EXPECT_EQ(0u, node->getReferenceCount());
    }
}

// The loop over the kinds sees only IMaterialStage, so the mask and the two flags get their own
// bind, clear and count check here.
TEST(MaterialStages, EmissiveDefaultsAndClear)
{
    StagesSetup setup;
    Owned<IObject> node(vek_newStageTestNode());
    Owned<EmissiveMaterialStage> stage(new EmissiveMaterialStage());
    expectUnset(stage->getMask(), "new mask");
    EXPECT_EQ(0, stage->isFromEmission());
    EXPECT_EQ(0, stage->isRadiateLight());

    stage->getMutableMask().setObjectAndOutput(node.get(), vek_stageTestGUID(3), 1);
    stage->setFromEmission(1);
    stage->setRadiateLight(1);
    stage->clear();
    expectUnset(stage->getMask(), "cleared mask");
    EXPECT_EQ(0, stage->isFromEmission());
    EXPECT_EQ(0, stage->isRadiateLight());
    EXPECT_EQ(0u, node->getReferenceCount());
}

TEST(MaterialStages, LightingDefaultsAndClear)
{
    StagesSetup setup;
    Owned<IObject> node(vek_newStageTestNode());
    Owned<LightingMaterialStage> stage(new LightingMaterialStage());
    EXPECT_EQ(15.0f, stage->getShininess());
    EXPECT_EQ(1.0f, stage->getStrength());
    const std::vector<LightingReference> references = vek_lightingReferences();
    for (const LightingReference& reference : references) {
        expectUnset(reference.m_get(stage.get()), reference.m_key);
        reference.m_get(stage.get()).setObjectAndOutput(node.get(), vek_stageTestGUID(9), 4);
    }
    // Nine references bound to one node give a count of 9. If two table entries led to the same
    // member the count would fall short, so this also shows that the entries are distinct.
    EXPECT_EQ(9u, node->getReferenceCount());
    stage->setShininess(64.0f);
    stage->setStrength(0.0f);
    stage->clear();
    EXPECT_EQ(15.0f, stage->getShininess());
    EXPECT_EQ(1.0f, stage->getStrength());
    for (const LightingReference& reference : references) {
        expectUnset(reference.m_get(stage.get()), reference.m_key);
    }
    EXPECT_EQ(0u, node->getReferenceCount());
}

// The reference setters take GUID and index, never the node; the caller's
// reference keeps its node; a member handed to its own setter stays as it
// is. No setter marks the stage changed, and flags are stored as given.
TEST(MaterialStages, SettersAssignWithoutTheNode)
{
    StagesSetup setup;
    Owned<IObject> node(vek_newStageTestNode());
    // This reference holds the node for the whole test, which fixes the count at 1 as the baseline
    // for the setters.
    const NodeReference bound(node.get(), vek_stageTestGUID(5), 4);
    ASSERT_EQ(1u, node->getReferenceCount());

    Owned<EmissiveMaterialStage> emissive(new EmissiveMaterialStage());
    Owned<LightingMaterialStage> lighting(new LightingMaterialStage());
    // The changed marks are lowered first, so the checks at the end see only marks made after this
    // point.
    emissive->setChanged(0);
    lighting->setChanged(0);

    emissive->setInput(bound);
    expectNamed(emissive->getInput(), vek_stageTestGUID(5), 4, "input");
    emissive->setMask(bound);
    expectNamed(emissive->getMask(), vek_stageTestGUID(5), 4, "mask");
    for (const LightingReference& reference : vek_lightingReferences()) {
        reference.m_set(lighting.get(), bound);
        expectNamed(reference.m_get(lighting.get()), vek_stageTestGUID(5), 4, reference.m_key);
    }
    EXPECT_EQ(node.get(), bound.getObject());
    // Input, mask and nine lighting references were assigned from the bound one, eleven calls, and
    // none added a count.
    EXPECT_EQ(1u, node->getReferenceCount());

    emissive->getMutableInput().setObjectAndOutput(node.get(), vek_stageTestGUID(6), 1);
    // The source here is the member itself. A setter that simply took GUID and index and dropped
    // the object would lose the node, so finding the node still there shows that self-assignment
    // changes nothing.
    emissive->setInput(emissive->getInput());
    EXPECT_EQ(node.get(), emissive->getInput().getObject());
    EXPECT_EQ(vek_stageTestGUID(6), emissive->getInput().getGUID());

    // The flag is not normalised to 0 or 1: 2 goes in and 2 comes out, so callers should test it
    // for non-zero rather than compare it with 1.
    emissive->setEnabled(2);
    EXPECT_EQ(2, emissive->isEnabled());
    lighting->setShininess(-3.5f);
    EXPECT_EQ(-3.5f, lighting->getShininess());
    EXPECT_EQ(0, emissive->isChanged());
    EXPECT_EQ(0, lighting->isChanged());
}

// Copies and clones take every member; references keep GUID and index but
// not the node, and a copy gives up the nodes its own references held.
TEST(MaterialStages, CopyAndCloneLeaveNodesBehind)
{
    StagesSetup setup;
    Owned<IObject> node(vek_newStageTestNode());
    float notANumber = std::nanf("");
    uint32_t bits = 0x7fc01234u;
    // The NaN is given an exact bit pattern through memcpy, so the copies can be checked bit for
    // bit, payload included.
    std::memcpy(&notANumber, &bits, sizeof(bits));

    Owned<LightingMaterialStage> lighting(new LightingMaterialStage());
    lighting->setEnabled(1);
    lighting->getMutableInput().setObjectAndOutput(node.get(), vek_stageTestGUID(1), 3);
    const std::vector<LightingReference> references = vek_lightingReferences();
    for (size_t index = 0; index < references.size(); ++index) {
        // Every reference gets its own GUID and index, 20 and 0 for the first up to 28 and 8 for
        // the ninth, so a copy that swaps two members fails.
        references[index].m_get(lighting.get())
            .setObjectAndOutput(node.get(), vek_stageTestGUID(static_cast<uint8_t>(20 + index)),
                                static_cast<uint32_t>(index));
    }
    lighting->setShininess(notANumber);
    // Negative zero equals 0.0f in a comparison, so signbit is used on the copies to see that the
    // sign survived.
    lighting->setStrength(-0.0f);

    Owned<LightingMaterialStage> target(new LightingMaterialStage());
    target->getMutableAmbient().setObjectAndOutput(node.get(), vek_stageTestGUID(99), 0);
    // One count for the input, nine for the lighting references and one for the target's ambient
    // make 11.
    ASSERT_EQ(11u, node->getReferenceCount());
    target->copyFromSameClass(lighting.get());
    // The copy drops the target's own hold and adds none, 11 to 10; the ten left belong to the
    // source.
    EXPECT_EQ(10u, node->getReferenceCount());
    Owned<IObject> clone(lighting->clone());
    ASSERT_NE(nullptr, clone.get());
    EXPECT_EQ(0u, clone->getReferenceCount());
    for (ILightingMaterialStage* copy : {static_cast<ILightingMaterialStage*>(target.get()),
                                         dynamic_cast<ILightingMaterialStage*>(clone.get())}) {
        ASSERT_NE(nullptr, copy);
        EXPECT_EQ(1, copy->isEnabled());
        expectNamed(copy->getInput(), vek_stageTestGUID(1), 3, "input");
        for (size_t index = 0; index < references.size(); ++index) {
            expectNamed(references[index].m_get(copy), vek_stageTestGUID(static_cast<uint8_t>(20 + index)),
                        static_cast<uint32_t>(index), references[index].m_key);
        }
        const float shininess = copy->getShininess();
        // NaN is unequal to itself, so EXPECT_EQ on the floats would fail even for a perfect copy.
        EXPECT_EQ(0, std::memcmp(&shininess, &bits, sizeof(bits)));
        EXPECT_TRUE(std::signbit(copy->getStrength()));
    }
    EXPECT_EQ(10u, node->getReferenceCount());

    Owned<EmissiveMaterialStage> emissive(new EmissiveMaterialStage());
    emissive->getMutableMask().setObjectAndOutput(node.get(), vek_stageTestGUID(2), 4);
    emissive->setRadiateLight(1);
    Owned<IObject> emissiveClone(emissive->clone());
    IEmissiveMaterialStage* copy = dynamic_cast<IEmissiveMaterialStage*>(emissiveClone.get());
    ASSERT_NE(nullptr, copy);
    expectNamed(copy->getMask(), vek_stageTestGUID(2), 4, "mask");
    EXPECT_EQ(0, copy->isFromEmission());
    EXPECT_EQ(1, copy->isRadiateLight());
    EXPECT_EQ(0, copy->isEnabled());
}

// The stage input is re-pointed without its node, the other references keep
// theirs; indices stay; zero and unmapped GUIDs are left alone.
TEST(MaterialStages, GUIDReplacement)
{
    StagesSetup setup;
    Owned<IObject> node(vek_newStageTestNode());
    HashMap<GUID_t, GUID_t> map;
    map.insert(vek_stageTestGUID(1), vek_stageTestGUID(11));
    map.insert(vek_stageTestGUID(2), vek_stageTestGUID(12));
    // With the zero GUID as a key, unset references must still stay zero, so the walk has to skip
    // them rather than rely on a failed lookup.
    map.insert(GUID_t{}, vek_stageTestGUID(13));

    Owned<LightingMaterialStage> lighting(new LightingMaterialStage());
    map.insert(lighting->getGUID(), vek_stageTestGUID(14));
    lighting->getMutableInput().setObjectAndOutput(node.get(), vek_stageTestGUID(1), 3);
    lighting->getMutableAmbient().setObjectAndOutput(node.get(), vek_stageTestGUID(2), 2);
    lighting->getMutableDiffuse().setObjectAndOutput(node.get(), vek_stageTestGUID(3), 1);
    lighting->getMutableLightMap().setGUIDSet(0);
    lighting->replaceGUIDsWhereAvailable(1, map);

    EXPECT_EQ(vek_stageTestGUID(14), lighting->getGUID());
    expectNamed(lighting->getInput(), vek_stageTestGUID(11), 3, "input");
    EXPECT_EQ(vek_stageTestGUID(12), lighting->getAmbient().getGUID());
    EXPECT_EQ(2u, lighting->getAmbient().getInputIndex());
    EXPECT_EQ(node.get(), lighting->getAmbient().getObject());
    EXPECT_EQ(vek_stageTestGUID(3), lighting->getDiffuse().getGUID());
    EXPECT_EQ(node.get(), lighting->getDiffuse().getObject());
    EXPECT_EQ(GUID_t{}, lighting->getLightMap().getGUID());
    EXPECT_EQ(0, lighting->getLightMap().isGUIDSet());
    // Three references held the node before the walk; only the input gave its hold up.
    EXPECT_EQ(2u, node->getReferenceCount());

    Owned<EmissiveMaterialStage> emissive(new EmissiveMaterialStage());
    // The mask names the same GUID 1 as the lighting input did, yet it keeps its node, so the
    // difference lies in the member and not in the map.
    emissive->getMutableMask().setObjectAndOutput(node.get(), vek_stageTestGUID(1), 4);
    emissive->getMutableInput().setGUIDSet(0);
    emissive->replaceGUIDsWhereAvailable(0, map);
    EXPECT_EQ(vek_stageTestGUID(11), emissive->getMask().getGUID());
    EXPECT_EQ(4u, emissive->getMask().getInputIndex());
    EXPECT_EQ(node.get(), emissive->getMask().getObject());
    EXPECT_EQ(GUID_t{}, emissive->getInput().getGUID());
    EXPECT_EQ(0, emissive->getInput().isGUIDSet());
}

// Collection sees the stage's own GUID only, not those its references name.
TEST(MaterialStages, GUIDCollectionSkipsReferences)
{
    StagesSetup setup;
    Owned<LightingMaterialStage> lighting(new LightingMaterialStage());
    const GUID_t own = lighting->getGUID();
    lighting->getMutableInput().setGUID(vek_stageTestGUID(1));
    lighting->getMutableAmbient().setGUID(vek_stageTestGUID(2));
    List<GUID_t> guids;
    lighting->collectGUIDsWhereAvailable(1, guids);
    // The size has to be one before begin may be dereferenced.
    ASSERT_EQ(1u, guids.getSize());
    EXPECT_EQ(own, *guids.begin());
    HashMultiSet<String, GUID_t> resources;
    lighting->collectResourceGUIDReferences(1, resources);
    EXPECT_EQ(0u, resources.getSize());
}

// The message names the operation; the log goes to the standard output.
TEST(MaterialStagesDeathTest, CopyFromNothingIsAnAssertion)
{
    // The statement runs in a child process, where dup2 sends standard output to standard error,
    // the stream the pattern is matched against. Setup and stage are made inside it, so the
    // parent's state is untouched. The blank before the star is optional in the pattern because
    // compilers spell signatures differently.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            StagesSetup setup(false);
            LightingMaterialStage stage;
            stage.copy_Backwards(nullptr);
        },
        testing::ExitedWithCode(1),
        "void vek::LightingMaterialStage::copy_Backwards\\(const vek::LightingMaterialStage ?\\*\\).*"
        "assert\\(p_src != NULL\\)");
    EXPECT_EXIT(
        {
            dup2(2, 1);
            StagesSetup setup(false);
            EmissiveMaterialStage stage;
            stage.copy_Backwards(nullptr);
        },
        testing::ExitedWithCode(1), "EmissiveMaterialStage::copy_Backwards.*assert\\(p_src != NULL\\)");
}

}  // namespace test_material_stages
