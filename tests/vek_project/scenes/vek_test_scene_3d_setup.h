// What the 3D scene tests share: the game's level scene (a space with
// children; a 128 x 128 grid stage with blocks, attributes and a mesh; a
// light volume; gravity, fog, light-volume colour and three sequence
// entries), the check of its stored fields, and an element that counts its
// references.
#ifndef VEK_TEST_SCENE_3D_SETUP_H
#define VEK_TEST_SCENE_3D_SETUP_H

#include <gtest/gtest.h>

#include <string>

#include "vek_common/guids/vek_guid.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_project/attributes/vek_graphics_attribute.h"
#include "vek_project/elements/vek_element_3d.h"
#include "vek_project/meshes/vek_mesh_element_3d.h"
#include "vek_project/meshes/vek_mesh_slice_3d.h"
#include "vek_project/scenes/vek_grid_scene_stage_3d.h"
#include "vek_project/scenes/vek_light_volume_scene_environment_part_3d.h"
#include "vek_project/scenes/vek_scene_3d.h"
#include "vek_project/scenes/vek_test_project_setup.h"

namespace vek_test {

// Chosen by size alone: four bytes give "float", anything else "double".
template <typename T>
const char* numberWord3D()
{
    return sizeof(T) == 4 ? "float" : "double";
}

// A new 3D element named p_name as the last child of p_parent, which holds
// it.
template <typename T>
vek::Element3D<T>* addElement3D(vek::IElement3D<T>* p_parent, const char* p_name)
{
    vek::Element3D<T>* element = new vek::Element3D<T>();
    element->setName(vek::String(p_name));
    // The parent takes its reference before the creator's is released; the other way round the
    // element would be destroyed first. The returned pointer is therefore borrowed and lasts as
    // long as something in the tree holds the element.
    EXPECT_EQ(1, p_parent->pushBack(element));
    element->release();
    return element;
}

// "name(child child ...)" of a 3D element tree; "(none)" for null.
inline std::string tree3DOf(const vek::IElement* p_element)
{
    if (p_element == nullptr) {
        return "(none)";
    }
    // Const is cast away so that the child list can be reached and iterated through the non-const
    // interface.
    vek::IElement* element = const_cast<vek::IElement*>(p_element);
    std::string text = element->getName().getData();
    vek::IListOfObjects* nodes = element->getNodes();
    // A leaf is its bare name, without empty parentheses: "lift", not "lift()".
    if (nodes == nullptr || nodes->isEmpty()) {
        return text;
    }
    text += "(";
    for (vek::IListOfObjects::iterator it = nodes->begin(); it != nodes->end(); ++it) {
        // Recurses depth first, with a space before each child but the first. A child that is not
        // an IElement casts to null and shows as "(none)" instead of ending the walk.
        text += (it == nodes->begin() ? "" : " ") + tree3DOf(dynamic_cast<vek::IElement*>(*it));
    }
    return text + ")";
}

// Turns a full GUID text into its bytes. A text the strict parser refuses fails the test, but the
// function still returns, so the caller goes on.
inline GUID_t guidOf(const char* p_text)
{
    GUID_t guid{};
    EXPECT_EQ(1, vek_parseGUID(guid, p_text));
    return guid;
}

// The three times stand side by side as plain doubles in the order start, in, out; swapping two of
// them compiles without complaint.
inline vek::SceneSequenceEntry sequenceEntry(const char* p_target, const char* p_owner, const char* p_clip,
                                             double p_start, double p_in, double p_out)
{
    vek::SceneSequenceEntry entry;
    entry.target = guidOf(p_target);
    entry.owner = guidOf(p_owner);
    entry.clip = vek::String(p_clip);
    entry.start = p_start;
    entry.in = p_in;
    entry.out = p_out;
    return entry;
}

// Entry k of the level's sequence has target k, and expectLevelSequence relies on this order.
inline const char* const kLevelTargets[3] = {"11111111-1111-4111-8111-111111111111",
                                             "22222222-2222-4222-8222-222222222222",
                                             "33333333-3333-4333-8333-333333333333"};
// Owner of the first two entries; the third has an all-zero owner instead.
inline const char* const kLevelOwner = "44444444-4444-4444-8444-444444444444";
// Must agree with the addElement3D calls in newLevelScene and with the format of tree3DOf.
inline const char* const kLevelTree = "space(door(panel) lift)";

// The block of index p_index: floor at p_index, ceiling at 3, wall 1 high.
template <typename T>
vek::GridStageBlock<T> levelBlock(uint32_t p_index)
{
    // Fields not set below keep the block's defaults. expectLevelBlock builds its expected block
    // here as well, so those defaults are compared too.
    vek::GridStageBlock<T> block;
    block.floor = 1;
    // The one field that differs between the blocks, 0, 1 and 2 for the three of the level, so
    // blocks stored in the wrong order are noticed.
    block.floorHeight = static_cast<T>(p_index);
    block.floorCollisionId = 0;
    block.floorRigidBodyId = 0;
    block.ceil = 1;
    block.ceilHeight = 3;
    block.ceilSpeed = static_cast<T>(0.5);
    // Edges 1 and 3 get different fields while 0 and 2 stay at their defaults, so an edge stored
    // under another index does not match.
    block.edges[1].middle = 1;
    block.edges[1].middleCollisionId = 0;
    block.edges[3].high = 1;
    block.edges[3].highHeight = static_cast<T>(2.5);
    return block;
}

// The grid stage "grid": 128 x 128 cells of 1.0, cell k of the first row
// naming block k (three blocks), one collision attribute (the level's hull)
// and one rigid-body attribute, and the mesh "ImportedMap" with one slice.
template <typename T>
vek::GridSceneStage3D<T>* newLevelStage()
{
    vek::GridSceneStage3D<T>* stage = new vek::GridSceneStage3D<T>();
    stage->setName(vek::String("grid"));
    stage->setHBlocks(128);
    stage->setVBlocks(128);
    stage->setBlockWidth(1);
    stage->setBlockDepth(1);
    vek::Array<uint32_t>& grid = stage->getMutableGrid();
    // The cells must exist before they are written through getData. 128 times 128 makes 16384 of
    // them, the number expectLevelContent asks for.
    EXPECT_EQ(1, grid.resize(128 * 128));
    for (size_t cell = 0; cell < grid.getSize(); ++cell) {
        // Cells 0 to 3 hold 0 to 3 and the others 0, which makes the sum of 6 that
        // expectLevelContent checks.
        grid.getData()[cell] = cell < 4 ? static_cast<uint32_t>(cell) : 0;
    }
    for (uint32_t index = 0; index < 3; ++index) {
        stage->getMutableBlocks().pushBack(levelBlock<T>(index));
    }
    // Made from its class name, so the class has to be known to the object creation by the time a
    // stage is built.
    vek::IObject* hull = vek_createObjectFromName(vek::String("PhysicsAttribute"));
    // The GUID is asked for before the stage is saved or copied, because expectLevelContent
    // compares it with the GUID of the hull that comes back. The rigid-body attribute below is
    // merely counted and goes without.
    hull->getGUID();
    stage->getMutableCollisionAttributes(0)->pushBack(hull);
    // The array took its own reference in pushBack, so the creator's can go. The same push and
    // release pair is used for the body and the slice.
    hull->release();
    vek::IObject* body = vek_createObjectFromName(vek::String("PhysicsAttribute"));
    stage->getMutableRigidBodyAttributes(0)->pushBack(body);
    body->release();
    // The mesh comes from the stage's getter and not from new, so it is not released here.
    vek::IMeshElement3D<T>* mesh = stage->getMutableGraphicsAspect(0);
    mesh->setName(vek::String("ImportedMap"));
    vek::MeshSlice3D<T>* slice = new vek::MeshSlice3D<T>();
    mesh->getMutableSlices(0)->pushBack(slice);
    slice->release();
    // Handed out with the creator's reference, which the caller must release; newLevelScene does
    // so after adding the stage.
    return stage;
}

// The level scene "level" of the game, as a level import builds it.
template <typename T>
vek::Scene3D<T>* newLevelScene()
{
    // The caller gets the creator's reference to the finished scene and must release it.
    vek::Scene3D<T>* scene = new vek::Scene3D<T>();
    scene->setName(vek::String("level"));
    vek::IElement3D<T>* space = scene->getMutableSpace(0);
    // The inner call hangs "door" on the space and answers it, and the outer call hangs "panel" on
    // the door. "lift" comes after, as the space's second child, which gives the order in
    // kLevelTree.
    addElement3D<T>(addElement3D<T>(space, "door"), "panel");
    addElement3D<T>(space, "lift");
    vek::GridSceneStage3D<T>* stage = newLevelStage<T>();
    scene->getMutableStages(0)->pushBack(stage);
    stage->release();
    vek::LightVolumeSceneEnvironmentPart3D<T>* light = new vek::LightVolumeSceneEnvironmentPart3D<T>();
    light->setName(vek::String("light"));
    vek::GraphicsAttribute* texture = new vek::GraphicsAttribute();
    // As with the hull, the GUID is taken early so that the texture of a loaded or copied scene
    // can be compared with it.
    texture->getGUID();
    light->setTextureAttribute(texture);
    texture->release();
    // Scales the stage's width of 128 to 1 and turns z round. 1/128 is a power of two and exact in
    // float and double, so the matrix can be compared without a tolerance.
    light->getMutableTransformMatrix().setScale(vek::Vector3<T>(T(1) / 128, 1, T(-1) / 128));
    scene->getMutableEnvironmentParts(0)->pushBack(light);
    light->release();
    // 9.8 has no exact binary form, so the equality check after loading also fails if the value
    // passes through a float on the way.
    scene->setGravityForce(9.8);
    scene->setFogStartDistance(0.0f);
    // The fog and light-volume settings are the ones a read does not bring back. They are set to
    // values other than 0, apart from the start distance, so that keeping and losing them look
    // different.
    scene->setFogEndDistance(31.0f);
    scene->setFogMaxDecay(vek::ColorRGB<float>(0.25f, 0.5f, 0.75f));
    const float grey = 139.0f / 255.0f;
    scene->setLightVolumeFogMaxDecay(vek::ColorRGBA<float>(grey, grey, grey, 1.0f));
    vek::Array<vek::SceneSequenceEntry> sequence;
    sequence.pushBack(sequenceEntry(kLevelTargets[0], kLevelOwner, "open", 2.0, 1.0, 3.0));
    sequence.pushBack(sequenceEntry(kLevelTargets[1], kLevelOwner, "rise", 0.5, 0.0, 10.25));
    // Entry with the border values: no owner, an empty clip, a negative start, and an in time of 4
    // after the out time of 2. They must come back just as they are.
    sequence.pushBack(sequenceEntry(kLevelTargets[2], "00000000-0000-0000-0000-000000000000", "", -1.0, 4.0, 2.0));
    // The local array ends with this function, so the scene must have entries of its own by then.
    scene->getScene3DReserved()->setSequence(sequence);
    scene->getGUID();
    return scene;
}

// The first stage and environment part of a scene as their classes (null
// when they are not).
template <typename T>
vek::GridSceneStage3D<T>* firstGridStage(vek::Scene3D<T>* p_scene)
{
    const vek::IListOfObjects* stages = p_scene->getStages();
    // Null and empty lists are answered before front is called. The pointer returned is borrowed
    // from the scene.
    return stages == nullptr || stages->isEmpty()
               ? nullptr
               : dynamic_cast<vek::GridSceneStage3D<T>*>(const_cast<vek::IListOfObjects*>(stages)->front());
}

template <typename T>
vek::LightVolumeSceneEnvironmentPart3D<T>* firstLightVolume(vek::Scene3D<T>* p_scene)
{
    // Same checks as firstGridStage, for the list of environment parts.
    const vek::IListOfObjects* parts = p_scene->getEnvironmentParts();
    return parts == nullptr || parts->isEmpty()
               ? nullptr
               : dynamic_cast<vek::LightVolumeSceneEnvironmentPart3D<T>*>(
                     const_cast<vek::IListOfObjects*>(parts)->front());
}

template <typename T>
void expectLevelBlock(const vek::GridStageBlock<T>& p_block, uint32_t p_index)
{
    // Rebuilt from the index, so a change to levelBlock changes what is expected as well.
    const vek::GridStageBlock<T> expected = levelBlock<T>(p_index);
    EXPECT_EQ(expected.floor, p_block.floor);
    EXPECT_EQ(expected.floorHeight, p_block.floorHeight);
    EXPECT_EQ(expected.floorSpeed, p_block.floorSpeed);
    EXPECT_EQ(expected.floorCollisionId, p_block.floorCollisionId);
    EXPECT_EQ(expected.floorRigidBodyId, p_block.floorRigidBodyId);
    EXPECT_EQ(expected.ceil, p_block.ceil);
    EXPECT_EQ(expected.ceilHeight, p_block.ceilHeight);
    EXPECT_EQ(expected.ceilSpeed, p_block.ceilSpeed);
    EXPECT_EQ(expected.ceilCollisionId, p_block.ceilCollisionId);
    EXPECT_EQ(expected.ceilRigidBodyId, p_block.ceilRigidBodyId);
    for (uint32_t edge = 0; edge < 4; ++edge) {
        SCOPED_TRACE(edge);
        EXPECT_EQ(expected.edges[edge].middle, p_block.edges[edge].middle);
        EXPECT_EQ(expected.edges[edge].middleCollisionId, p_block.edges[edge].middleCollisionId);
        EXPECT_EQ(expected.edges[edge].high, p_block.edges[edge].high);
        EXPECT_EQ(expected.edges[edge].highHeight, p_block.edges[edge].highHeight);
        EXPECT_EQ(expected.edges[edge].lowRigidBodyId, p_block.edges[edge].lowRigidBodyId);
    }
}

template <typename T>
void expectLevelSequence(const vek::Array<vek::SceneSequenceEntry>& p_sequence)
{
    // A failed ASSERT leaves just this helper, which has to return void for that; the caller
    // continues with its own checks.
    ASSERT_EQ(3u, p_sequence.getSize());
    const vek::SceneSequenceEntry* entries = const_cast<vek::Array<vek::SceneSequenceEntry>&>(p_sequence).getData();
    // These values repeat the entries written in newLevelScene, and the two places must be changed
    // together. The times are all exact in binary, so plain equality is enough.
    const char* const clips[3] = {"open", "rise", ""};
    const double times[3][3] = {{2.0, 1.0, 3.0}, {0.5, 0.0, 10.25}, {-1.0, 4.0, 2.0}};
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        EXPECT_TRUE(entries[index].target == guidOf(kLevelTargets[index]));
        EXPECT_TRUE(entries[index].owner == (index < 2 ? guidOf(kLevelOwner) : GUID_t{}));
        EXPECT_STREQ(clips[index], entries[index].clip.getData());
        EXPECT_EQ(times[index][0], entries[index].start);
        EXPECT_EQ(times[index][1], entries[index].in);
        EXPECT_EQ(times[index][2], entries[index].out);
    }
}

// The stage's collision attribute and the light volume's texture
// attribute of a level scene.
template <typename T>
vek::IObject* levelHull(vek::Scene3D<T>* p_scene)
{
    vek::GridSceneStage3D<T>* stage = firstGridStage(p_scene);
    const vek::IArrayOfObjects* hulls = stage != nullptr ? stage->getCollisionAttributes() : nullptr;
    // Null unless there is exactly one collision attribute, so a doubled or lost hull fails the
    // caller's null check.
    return hulls != nullptr && hulls->getSize() == 1 ? const_cast<vek::IArrayOfObjects*>(hulls)->get(0) : nullptr;
}

template <typename T>
vek::IGraphicsAttribute* levelTexture(vek::Scene3D<T>* p_scene)
{
    vek::LightVolumeSceneEnvironmentPart3D<T>* light = firstLightVolume(p_scene);
    // Null when the first environment part is not a light volume; otherwise the texture is
    // borrowed from the light.
    return light != nullptr ? light->getTextureAttribute() : nullptr;
}

// Every stored field of the level scene p_scene made from or as p_source,
// and the run-time settings as a read leaves them (zero) or a copy keeps
// them.
template <typename T>
void expectLevelContent(vek::Scene3D<T>* p_scene, vek::Scene3D<T>* p_source, bool p_settingsKept)
{
    EXPECT_STREQ("level", p_scene->getName().getData());
    EXPECT_EQ(kLevelTree, tree3DOf(p_scene->getSpace()));
    EXPECT_EQ(9.8, p_scene->getGravityForce());
    // A copy keeps 139/255 for the three colours and 1 for alpha; after a read all four are
    // expected to be 0.
    const float grey = p_settingsKept ? 139.0f / 255.0f : 0.0f;
    EXPECT_TRUE(p_scene->getLightVolumeFogMaxDecay() ==
                vek::ColorRGBA<float>(grey, grey, grey, p_settingsKept ? 1.0f : 0.0f));
    EXPECT_EQ(p_settingsKept ? 31.0f : 0.0f, p_scene->getFogEndDistance());
    EXPECT_EQ(0.0f, p_scene->getFogStartDistance());
    EXPECT_TRUE(p_scene->getFogMaxDecay() ==
                (p_settingsKept ? vek::ColorRGB<float>(0.25f, 0.5f, 0.75f) : vek::ColorRGB<float>(0, 0, 0)));
    expectLevelSequence<T>(p_scene->getScene3DReserved()->getSequence());

    // The ASSERT checks stand before the lines that follow the pointers they test, so a missing
    // part ends the check instead of crashing.
    ASSERT_EQ(1u, p_scene->getStages()->getCount());
    vek::GridSceneStage3D<T>* stage = firstGridStage(p_scene);
    ASSERT_NE(nullptr, stage);
    EXPECT_STREQ("grid", stage->getName().getData());
    EXPECT_EQ(128u, stage->getHBlocks());
    EXPECT_EQ(128u, stage->getVBlocks());
    EXPECT_EQ(T(1), stage->getBlockWidth());
    EXPECT_EQ(T(1), stage->getBlockDepth());
    vek::Array<uint32_t>& grid = stage->getMutableGrid();
    ASSERT_EQ(16384u, grid.getSize());
    uint32_t sum = 0;
    for (size_t cell = 0; cell < grid.getSize(); ++cell) {
        sum += grid.getData()[cell];
    }
    // 0 + 1 + 2 + 3 = 6. The sum alone does not say where the values lie, so cell 3 is checked by
    // itself as well.
    EXPECT_EQ(6u, sum);
    EXPECT_EQ(3u, grid.getData()[3]);
    ASSERT_EQ(3u, stage->getBlocks().getSize());
    for (uint32_t index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        expectLevelBlock<T>(stage->getMutableBlocks().getData()[index], index);
    }
    vek::IObject* hull = levelHull(p_scene);
    ASSERT_NE(nullptr, hull);
    EXPECT_NE(nullptr, dynamic_cast<vek::IPhysicsAttribute*>(hull));
    // p_source must still have its own hull here, and its texture further down, since both are
    // used without a null check.
    EXPECT_TRUE(levelHull(p_source)->getGUID() == hull->getGUID());
    ASSERT_NE(nullptr, stage->getRigidBodyAttributes());
    EXPECT_EQ(1u, stage->getRigidBodyAttributes()->getSize());
    vek::IMeshElement3D<T>* mesh = const_cast<vek::IMeshElement3D<T>*>(stage->getGraphicsAspect());
    ASSERT_NE(nullptr, mesh);
    EXPECT_STREQ("ImportedMap", mesh->getName().getData());
    ASSERT_NE(nullptr, mesh->getSlices());
    EXPECT_EQ(1u, mesh->getSlices()->getSize());

    ASSERT_EQ(1u, p_scene->getEnvironmentParts()->getCount());
    vek::LightVolumeSceneEnvironmentPart3D<T>* light = firstLightVolume(p_scene);
    ASSERT_NE(nullptr, light);
    EXPECT_STREQ("light", light->getName().getData());
    // The same scale as in newLevelScene, built by the same steps, so that the matrices must be
    // equal to the last bit.
    vek::Matrix4x4<T> scale;
    scale.setScale(vek::Vector3<T>(T(1) / 128, 1, T(-1) / 128));
    EXPECT_TRUE(light->getTransformMatrix() == scale);
    ASSERT_NE(nullptr, light->getTextureAttribute());
    EXPECT_TRUE(levelTexture(p_source)->getGUID() == light->getTextureAttribute()->getGUID());
}

}  // namespace vek_test

#endif
