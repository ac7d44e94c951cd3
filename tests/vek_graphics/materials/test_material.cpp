// The material's members: creation on first use and reference counts, the
// checked enumeration setters, copies and clones, and the GUID walks.

#include <gtest/gtest.h>

#include <functional>

#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_graphics/materials/vek_test_material_fixture.h"
#include "vek_test_owned.h"

namespace test_material {

using namespace vek;
using namespace vek_test;

// Checks a material through its interface: how its members come into being and are counted, what
// the enumeration setters accept, what a clone takes along, and how GUIDs are collected and
// replaced. A table of calls lets one loop put the same steps to eight members. The node tests
// turn on one cycle: stages and nodes refer to nodes by GUID, relocation binds those references to
// objects in the node map, and replacing a reference's GUID unbinds it until relocation runs
// again. Ownership shows in the reference counts, where 0 means a single holder.
struct MemberAccess {
    const char* m_name;
    std::function<const IObject*(const IMaterial*)> m_get;
    // With a flag of 0 the pointer is borrowed from the material; with 1 the caller gets a counted
    // reference and must release it.
    std::function<IObject*(IMaterial*, bool_t)> m_getMutable;
    std::function<void(IMaterial*)> m_release;
};

// The rows widen each member's own interface to IObject, so the loops can compare pointers, counts
// and class GUIDs without knowing the type. A new row is picked up by both the creation and the
// clone test, and the clone test then needs the fixture material to have that member too.
const MemberAccess kMembers[] = {
    {"displacement", [](const IMaterial* m) -> const IObject* { return m->getDisplacementStage(); },
     [](IMaterial* m, bool_t r) -> IObject* { return m->getMutableDisplacementStage(r); },
     [](IMaterial* m) { m->releaseDisplacementStage(); }},
    {"base colour", [](const IMaterial* m) -> const IObject* { return m->getBaseColorStage(); },
     [](IMaterial* m, bool_t r) -> IObject* { return m->getMutableBaseColorStage(r); },
     [](IMaterial* m) { m->releaseBaseColorStage(); }},
    {"lighting", [](const IMaterial* m) -> const IObject* { return m->getLightingStage(); },
     [](IMaterial* m, bool_t r) -> IObject* { return m->getMutableLightingStage(r); },
     [](IMaterial* m) { m->releaseLightingStage(); }},
    {"opacity", [](const IMaterial* m) -> const IObject* { return m->getOpacityStage(); },
     [](IMaterial* m, bool_t r) -> IObject* { return m->getMutableOpacityStage(r); },
     [](IMaterial* m) { m->releaseOpacityStage(); }},
    {"emissive", [](const IMaterial* m) -> const IObject* { return m->getEmissiveStage(); },
     [](IMaterial* m, bool_t r) -> IObject* { return m->getMutableEmissiveStage(r); },
     [](IMaterial* m) { m->releaseEmissiveStage(); }},
    {"nodes", [](const IMaterial* m) -> const IObject* { return m->getNodes(); },
     [](IMaterial* m, bool_t r) -> IObject* { return m->getMutableNodes(r); },
     [](IMaterial* m) { m->releaseNodes(); }},
    {"layout", [](const IMaterial* m) -> const IObject* { return m->getVertexAttributesLayout(); },
     [](IMaterial* m, bool_t r) -> IObject* { return m->getMutableVertexAttributesLayout(r); },
     [](IMaterial* m) { m->releaseVertexAttributesLayout(); }},
    {"descriptor", [](const IMaterial* m) -> const IObject* { return m->getUniformBufferDescriptor(); },
     [](IMaterial* m, bool_t r) -> IObject* { return m->getMutableUniformBufferDescriptor(r); },
     [](IMaterial* m) { m->releaseUniformBufferDescriptor(); }},
};

// Const getters never create; getMutable creates once and counts the
// caller's reference; release drops the material's, twice is harmless; a
// caller's reference outlives the release.
TEST(MaterialTest, MembersAreCreatedOnFirstUseAndCounted)
{
    // Declared before the materials, so it is destroyed after them.
    MaterialSetup setup;
    for (const MemberAccess& member : kMembers) {
        SCOPED_TRACE(member.m_name);
        Owned<IMaterial> material(vek_createObject<IMaterial>());
        ASSERT_NE(material.get(), nullptr);
        EXPECT_EQ(member.m_get(material.get()), nullptr);
        // Releasing a member that was never created must be harmless as well.
        member.m_release(material.get());
        IObject* created = member.m_getMutable(material.get(), 0);
        ASSERT_NE(created, nullptr);
        // The count leaves out the first holder: the material alone gives 0, the material and a
        // caller give 1.
        EXPECT_EQ(created->getReferenceCount(), 0u);
        EXPECT_EQ(member.m_getMutable(material.get(), 0), created);
        EXPECT_EQ(member.m_get(material.get()), created);
        EXPECT_EQ(member.m_getMutable(material.get(), 1), created);
        EXPECT_EQ(created->getReferenceCount(), 1u);
        member.m_release(material.get());
        EXPECT_EQ(member.m_get(material.get()), nullptr);
        // The material has let go, so the count falls from 1 to 0. The reference taken with flag 1
        // is what keeps the object alive for this read.
        EXPECT_EQ(created->getReferenceCount(), 0u);
        member.m_release(material.get());
        created->release();
    }
}

// Each case sets a start value, clears the change mark, then sets the value under test. A value
// past the range leaves the old one and no mark; setting the value already held leaves no mark
// either.
TEST(MaterialTest, EnumerationSettersCheckRangeAndMarkChanges)
{
    MaterialSetup setup;
    struct Case {
        uint32_t m_start;
        uint32_t m_value;
        uint32_t m_expected;
        bool m_changed;
    };
    // Alpha modes run from 0 to 3, so 4 is the first value refused and 0xFFFFFFFF the largest. {0,
    // 3, 3, true} takes the last valid mode and must mark the material, while {2, 2, 2, false}
    // repeats the held one.
    const Case alphaCases[] = {{0, 4, 0, false}, {0, 0xFFFFFFFFu, 0, false}, {2, 2, 2, false},
                               {0, 3, 3, true},  {3, 1, 1, true}};
    const Case shadingCases[] = {{0, 2, 0, false}, {1, 1, 1, false}, {0, 1, 1, true}, {1, 0, 0, true}};
    for (const Case& test : alphaCases) {
        SCOPED_TRACE(test.m_value);
        Owned<IMaterial> material(vek_createObject<IMaterial>());
        material->setAlphaMode(static_cast<AlphaModeEnum>(test.m_start));
        // The start value may have set the mark itself, as going from 0 to 3 does, so it is
        // cleared to measure the second call alone.
        material->setChanged(0);
        material->setAlphaMode(static_cast<AlphaModeEnum>(test.m_value));
        EXPECT_EQ(static_cast<uint32_t>(material->getAlphaMode()), test.m_expected);
        EXPECT_EQ(material->isChanged() != 0, test.m_changed);
    }
    for (const Case& test : shadingCases) {
        SCOPED_TRACE(test.m_value);
        Owned<IMaterial> material(vek_createObject<IMaterial>());
        material->setShadingModel(static_cast<ShadingModelEnum>(test.m_start));
        material->setChanged(0);
        material->setShadingModel(static_cast<ShadingModelEnum>(test.m_value));
        EXPECT_EQ(static_cast<uint32_t>(material->getShadingModel()), test.m_expected);
        EXPECT_EQ(material->isChanged() != 0, test.m_changed);
    }
    Owned<IMaterial> material(vek_createObject<IMaterial>());
    material->setChanged(0);
    // The threshold has no range check: a negative value is stored as it is and, unlike the
    // enumerations, leaves the change mark alone. -7.5 has an exact float form, so plain equality
    // holds.
    material->setDiscardAlphaThreshold(-7.5f);
    EXPECT_EQ(material->getDiscardAlphaThreshold(), -7.5f);
    EXPECT_EQ(material->isChanged(), 0);
}

// A clone copies every member as a distinct object, references unbound,
// and has no image texture node list.
TEST(MaterialTest, CloneCopiesEveryMemberDeeply)
{
    MaterialSetup setup;
    Owned<IMaterial> source(newFixtureMaterial());
    source->getMutableNodes(0);
    // Gives the source a texture node list; without one the null check on the copy would prove
    // nothing.
    source->relocateMaterialNodes();
    ASSERT_NE(source->getMaterialNodesWithTextures(), nullptr);
    const GUID_t guid = source->getGUID();
    Owned<IMaterial> copy(dynamic_cast<IMaterial*>(source->clone()));
    ASSERT_NE(copy.get(), nullptr);
    EXPECT_EQ(copy->getMaterialNodesWithTextures(), nullptr);
    EXPECT_EQ(copy->getGUID(), guid);
    EXPECT_STREQ(copy->getName().getData(), "fixture");
    EXPECT_EQ(copy->getDiscardAlphaThreshold(), 0.25f);
    EXPECT_EQ(copy->getAlphaMode(), VEK_ALPHA_MODE_BLEND);
    EXPECT_EQ(copy->getShadingModel(), VEK_SHADING_MODEL_METALLIC_ROUGHNESS);
    for (const MemberAccess& member : kMembers) {
        SCOPED_TRACE(member.m_name);
        ASSERT_NE(member.m_get(copy.get()), nullptr);
        // Different pointers with the same class GUID mean a copy of the same type, not a shared
        // object.
        EXPECT_NE(member.m_get(copy.get()), member.m_get(source.get()));
        EXPECT_EQ(member.m_get(copy.get())->getClassGUID(), member.m_get(source.get())->getClassGUID());
    }
    EXPECT_EQ(copy->getBaseColorStage()->getInput().getGUID(), materialGUID(1));
    EXPECT_EQ(copy->getBaseColorStage()->getInput().getInputIndex(), 1u);
    EXPECT_EQ(copy->getVertexAttributesLayout()->getVertexStride(), 20u);
    EXPECT_EQ(copy->getUniformBufferDescriptor()->getBindingPoint(), 3u);
    // Clearing gives the defaults back.
    copy->clear();
    for (const MemberAccess& member : kMembers) {
        EXPECT_EQ(member.m_get(copy.get()), nullptr) << member.m_name;
    }
    EXPECT_EQ(copy->getAlphaMode(), VEK_ALPHA_MODE_DEFAULT);
    EXPECT_EQ(copy->getDiscardAlphaThreshold(), 0.0f);
}

// Relocation without a node map changes nothing; with an empty one the
// image node list exists and is empty, and a second run keeps the list.
TEST(MaterialTest, RelocationWithoutNodesLeavesTheList)
{
    MaterialSetup setup;
    Owned<IMaterial> material(vek_createObject<IMaterial>());
    // The stages name nodes by GUID although the material has no map to find them in.
    setFixtureStages(material.get());
    material->relocateMaterialNodes();
    EXPECT_EQ(material->getMaterialNodesWithTextures(), nullptr);
    EXPECT_EQ(material->getBaseColorStage()->getInput().getObject(), nullptr);
    // Unlike the members in the table, this list is not created by asking for it, even with the
    // flag set; relocation makes it.
    EXPECT_EQ(material->getMutableMaterialNodesWithTextures(1), nullptr);
    material->getMutableNodes(0);
    material->relocateMaterialNodes();
    // Kept to compare addresses, since later runs must reuse this same list.
    const IListOfObjects* list = material->getMaterialNodesWithTextures();
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isEmpty());
    material->relocateMaterialNodes();
    EXPECT_EQ(material->getMaterialNodesWithTextures(), list);
    IListOfObjects* held = material->getMutableMaterialNodesWithTextures(1);
    EXPECT_EQ(held->getReferenceCount(), 1u);
    // With the map gone relocation does nothing again, and the old list stays rather than being
    // dropped.
    material->releaseNodes();
    material->relocateMaterialNodes();
    EXPECT_EQ(material->getMaterialNodesWithTextures(), list);
    held->release();
}

// Without the recursive flag the walk reaches the material and its stages
// but no node.
TEST(MaterialTest, CollectingGUIDsVisitsStagesAndOnlyRecursivelyNodes)
{
    MaterialSetup setup;
    Owned<IMaterial> material(newFixtureMaterial());
    // GUIDs are made on first request; the walk skips zero ones.
    const GUID_t own = material->getGUID();
    // These requests come before the walk, because a stage whose GUID was never asked for would be
    // skipped and its check would fail.
    const GUID_t lighting = material->getMutableLightingStage(0)->getGUID();
    const GUID_t emissive = material->getMutableEmissiveStage(0)->getGUID();
    const GUID_t layout = material->getMutableVertexAttributesLayout(0)->getGUID();
    List<GUID_t> guids;
    material->collectGUIDsWhereAvailable(0, guids);
    auto contains = [&guids](const GUID_t& p_guid) {
        for (List<GUID_t>::iterator it = guids.begin(); it != guids.end(); ++it) {
            if (*it == p_guid) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(contains(own));
    EXPECT_TRUE(contains(lighting));
    EXPECT_TRUE(contains(emissive));
    EXPECT_FALSE(contains(materialGUID(12)));
    // The layout has a GUID by now and is still left out, so the walk without the flag does not
    // cover every member.
    EXPECT_FALSE(contains(layout));
}

// Looks a node up by the GUID made from the byte. The material must already have a node map; a
// missing key gives null. The pointer is borrowed and the count stays as it was.
IObject* nodeUnder(const IMaterial* p_material, uint8_t p_byte)
{
    IHashMapOfObjects<GUID_t>::const_iterator it = p_material->getNodes()->find(materialGUID(p_byte));
    return it == p_material->getNodes()->end() ? nullptr : it->m_second;
}

// Without the recursive flag only the stages' references change (and lose
// their objects); with it the nodes take the new GUIDs and the map is keyed
// by them again, a node whose new GUID is taken being dropped.
TEST(MaterialTest, ReplacingGUIDsRekeysTheNodeMap)
{
    MaterialSetup setup;
    Owned<IMaterial> material(newFixtureMaterial());
    // Binds the references first, so that the null object further down shows the replacement
    // unbinding one.
    material->relocateMaterialNodes();
    HashMap<GUID_t, GUID_t> guids;
    guids.insert(materialGUID(1), materialGUID(50));
    guids.insert(materialGUID(20), materialGUID(51));
    material->replaceGUIDsWhereAvailable(0, guids);
    EXPECT_EQ(material->getBaseColorStage()->getInput().getGUID(), materialGUID(50));
    EXPECT_EQ(material->getBaseColorStage()->getInput().getObject(), nullptr);
    // Base colour now names 50 while the node is still filed under 1, so the two disagree until
    // the recursive run.
    ASSERT_NE(nodeUnder(material.get(), 1), nullptr);
    EXPECT_EQ(nodeUnder(material.get(), 1)->getGUID(), materialGUID(1));

    // The stage already holds 50, which is no key of the map, so it keeps it. Nodes 1 and 20 now
    // become 50 and 51.
    material->replaceGUIDsWhereAvailable(1, guids);
    EXPECT_EQ(material->getNodes()->getCount(), std::size(kFixtureNodeBytes));
    for (IHashMapOfObjects<GUID_t>::iterator it = material->getMutableNodes(0)->begin();
         it != material->getMutableNodes(0)->end(); ++it) {
        EXPECT_EQ(it->m_first, it->m_second->getGUID());
    }
    EXPECT_EQ(nodeUnder(material.get(), 1), nullptr);
    ASSERT_NE(nodeUnder(material.get(), 50), nullptr);
    // Replacement left the base colour reference unbound, so it has to be bound again before
    // objects can be compared.
    material->relocateMaterialNodes();
    IOperatorMaterialNode* sum = dynamic_cast<IOperatorMaterialNode*>(nodeUnder(material.get(), 50));
    ASSERT_NE(sum, nullptr);
    EXPECT_EQ(material->getBaseColorStage()->getInput().getObject(), sum);
    // This input named node 20 before; finding node 51 here shows that references inside nodes are
    // rewritten too, not just the nodes' own GUIDs.
    EXPECT_EQ(sum->getMutableInputs().getData()[0].getObject(), nodeUnder(material.get(), 51));

    HashMap<GUID_t, GUID_t> collision;
    // Node 3 exists already, so after this replacement two nodes would claim GUID 3.
    collision.insert(materialGUID(2), materialGUID(3));
    material->replaceGUIDsWhereAvailable(1, collision);
    EXPECT_EQ(material->getNodes()->getCount(), std::size(kFixtureNodeBytes) - 1);
    ASSERT_NE(nodeUnder(material.get(), 3), nullptr);
    // The class tells which of the two nodes stayed, which the GUID no longer can.
    EXPECT_EQ(nodeUnder(material.get(), 3)->getClassGUID(), VEK_VECTOR3_MATERIAL_NODE_CLASS_GUID);
    EXPECT_NE(setup.logText().find("GUID is taken"), std::string::npos) << setup.logText();
}

// The map's items are replaced: shared objects or clones; a map handed its
// own items keeps them; no map empties it.
TEST(MaterialTest, SetNodesItemsSharesClonesOrKeeps)
{
    MaterialSetup setup;
    Owned<IMaterial> source(newFixtureMaterial());
    IObject* sourceNode = nodeUnder(source.get(), 21);
    Owned<IMaterial> shared(vek_createObject<IMaterial>());
    shared->setNodesItems(source->getNodes(), 0);
    EXPECT_EQ(nodeUnder(shared.get(), 21), sourceNode);
    EXPECT_EQ(sourceNode->getReferenceCount(), 1u);
    // Source and target are the same map here, so emptying it before reading the items would lose
    // them. The second call shows that the clone flag makes no copies in this case either.
    shared->setNodesItems(shared->getNodes(), 0);
    shared->setNodesItems(shared->getNodes(), 1);
    ASSERT_EQ(shared->getNodes()->getCount(), std::size(kFixtureNodeBytes));
    EXPECT_EQ(nodeUnder(shared.get(), 21), sourceNode);

    Owned<IMaterial> cloned(vek_createObject<IMaterial>());
    cloned->setNodesItems(source->getNodes(), 1);
    ASSERT_NE(nodeUnder(cloned.get(), 21), nullptr);
    EXPECT_NE(nodeUnder(cloned.get(), 21), sourceNode);
    EXPECT_EQ(nodeUnder(cloned.get(), 21)->getGUID(), materialGUID(21));

    // Null empties the map but does not remove it, unlike releaseNodes.
    cloned->setNodesItems(nullptr, 0);
    ASSERT_NE(cloned->getNodes(), nullptr);
    EXPECT_TRUE(cloned->getNodes()->isEmpty());
    // Destroying the sharing material must give back its references; the source is then the single
    // holder again.
    shared.reset(nullptr);
    EXPECT_EQ(sourceNode->getReferenceCount(), 0u);
}

}  // namespace test_material
