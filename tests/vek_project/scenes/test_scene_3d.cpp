// 3D scenes, stages, grid stages, environment parts and light volumes for
// float and double: factories, members made on demand, the unfolded data and
// its references, deep copies, own-member setters and GUID walks.
#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/scenes/vek_w_scene_3d.h"
#include "vek_project/instances/vek_instance_element_3d.h"
#include "vek_project/scenes/vek_scene_environment_part_3d.h"
#include "vek_project/scenes/vek_scene_stage_3d.h"
#include "vek_project/scenes/vek_test_scene_3d_setup.h"
#include "vek_test_owned.h"

namespace test_scene_3d {

using namespace vek;
using namespace vek_test;

// One fixture object per test and number type. Its setup is made before the test body and
// destroyed after the body's objects have been released.
template <typename T>
class Scene3DTest : public testing::Test {
protected:
    // Reached as this->m_setup in the tests, because the base class depends on the type parameter.
    ElementSetup m_setup;
};

// The tests run once for float and once for double; the sizeof(T) == 4 branches below count on
// there being no third type.
typedef testing::Types<float, double> NumberTypes;
TYPED_TEST_SUITE(Scene3DTest, NumberTypes);

// p_object with one more reference, as a record takes it.
template <typename O>
O* held(O* p_object)
{
    // Pays for the release that clearing the records does for each pointer they hold.
    p_object->addRef();
    return p_object;
}

// The GUIDs a walk collected, in order.
std::vector<GUID_t> walked3D(const IObject* p_object)
{
    List<GUID_t> guids;
    // Appends the GUIDs in visiting order; the copy into a vector keeps it, so a comparison also
    // checks the order of the walk.
    p_object->collectGUIDsWhereAvailable(1, guids);
    std::vector<GUID_t> collected;
    for (List<GUID_t>::iterator it = guids.begin(); it != guids.end(); ++it) {
        collected.push_back(*it);
    }
    return collected;
}

// Checks that the storage is gone and the settings are back at their defaults, which is stricter
// than a record count of zero.
template <typename T>
void expectEmptyUnfolded3D(Scene3D<T>* p_scene)
{
    const UnfoldedScene3DData<T>& data = p_scene->getScene3DReserved()->getUnfoldedData();
    EXPECT_EQ(0u, data.m_elements.getSize());
    // Capacity 0 and, on the next line, a null data pointer show that the memory was given back
    // and not kept for later use.
    EXPECT_EQ(0u, data.m_elements.getCapacity());
    // The const_cast is there only to call getData(); nothing is written through it.
    EXPECT_EQ(nullptr, const_cast<UnfoldedScene3DData<T>&>(data).m_elements.getData());
    EXPECT_TRUE(data.m_instancePoses.isEmpty());
    EXPECT_TRUE(data.m_viewport == Rect<T>());
    // The expected matrices are default-constructed ones, which are the state of a new scene as
    // well.
    EXPECT_TRUE(data.m_projectionMatrix == Matrix4x4<T>());
    EXPECT_TRUE(data.m_viewMatrix == Matrix4x4<T>());
}

// A record of p_element reached from p_parent through p_instance, each
// holding a reference.
template <typename T>
UnfoldedElement3DMetadata<T> heldRecord(IInstanceElement3D<T>* p_instance, IElement3D<T>* p_element,
                                        IElement3D<T>* p_parent)
{
    // Returned by value and then copied into the array. Copying a record adds no references, so
    // those taken here pass to the stored record and are given back when it is cleared.
    UnfoldedElement3DMetadata<T> record;
    // A null instance or parent stays null, as there is no object to take a reference on.
    // p_element is used unchecked and must not be null.
    record.m_instance = p_instance != nullptr ? held(p_instance) : nullptr;
    record.m_element = held(p_element);
    record.m_parent = p_parent != nullptr ? held(p_parent) : nullptr;
    record.m_visible = 1;
    return record;
}

// Each factory makes its class; what the classes answer is in the module's
// identity table.
TYPED_TEST(Scene3DTest, ClassesGiveTheirNumberTypeAndAreMadeByTheirFactories)
{
    typedef TypeParam T;
    // The part of the class name that states the number type, such as "{float}" in
    // "Scene3D{float}".
    const std::string suffix = std::string("{") + numberWord3D<T>() + "}";
    Owned<Scene3D<T>> scene(new Scene3D<T>());
    Owned<SceneStage3D<T>> stage(new SceneStage3D<T>());
    Owned<GridSceneStage3D<T>> grid(new GridSceneStage3D<T>());
    Owned<SceneEnvironmentPart3D<T>> part(new SceneEnvironmentPart3D<T>());
    Owned<LightVolumeSceneEnvironmentPart3D<T>> light(new LightVolumeSceneEnvironmentPart3D<T>());
    const bool isFloat = sizeof(T) == 4;
    // Pairs an object made with new and the name its class should give with an object made by the
    // factory.
    struct Row {
        IObject* m_object;
        std::string m_className;
        IObject* m_made;
    };
    // The two branches of each conditional have unrelated pointer types, so both are cast to
    // IObject*. Only the branch chosen at run time creates an object.
    const Row rows[] = {
        {scene.get(), "Scene3D" + suffix,
         isFloat ? static_cast<IObject*>(vek_createObject<IScene3D<float>>())
                 : static_cast<IObject*>(vek_createObject<IScene3D<double>>())},
        {stage.get(), "SceneStage3D" + suffix,
         isFloat ? static_cast<IObject*>(vek_createObject<ISceneStage3D<float>>())
                 : static_cast<IObject*>(vek_createObject<ISceneStage3D<double>>())},
        {grid.get(), "GridSceneStage3D" + suffix,
         isFloat ? static_cast<IObject*>(vek_createObject<IGridSceneStage3D<float>>())
                 : static_cast<IObject*>(vek_createObject<IGridSceneStage3D<double>>())},
        {part.get(), "SceneEnvironmentPart3D" + suffix,
         isFloat ? static_cast<IObject*>(vek_createObject<ISceneEnvironmentPart3D<float>>())
                 : static_cast<IObject*>(vek_createObject<ISceneEnvironmentPart3D<double>>())},
        {light.get(), "LightVolumeSceneEnvironmentPart3D" + suffix,
         isFloat ? static_cast<IObject*>(vek_createObject<ILightVolumeSceneEnvironmentPart3D<float>>())
                 : static_cast<IObject*>(vek_createObject<ILightVolumeSceneEnvironmentPart3D<double>>())},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.m_className);
        // Takes over the factory's object, so it is released at the end of this round.
        Owned<IObject> made(row.m_made);
        EXPECT_EQ(isFloat ? 10 : 11, static_cast<int>(row.m_object->getTypeVariableType()));
        EXPECT_EQ(sizeof(T), row.m_object->getTypeSize());
        // A new object has a count of 0 although it has a holder: the count states the references
        // beyond the first.
        EXPECT_EQ(0u, row.m_object->getReferenceCount());
        ASSERT_NE(nullptr, made.get());
        // Comparing the name also tells the number types apart, so a factory that made the double
        // class for float would be noticed.
        EXPECT_EQ(row.m_className, made->getClassName().getData());
    }
}

// New objects hold nothing: no members, zero settings, identity matrices.
TYPED_TEST(Scene3DTest, NewObjectsHoldNothing)
{
    typedef TypeParam T;
    Owned<Scene3D<T>> scene(new Scene3D<T>());
    // Reading a member does not make it; each of these stays null until its getMutable call or,
    // where there is one, its setter.
    EXPECT_EQ(nullptr, scene->getEnvironmentParts());
    EXPECT_EQ(nullptr, scene->getSpace());
    EXPECT_EQ(nullptr, scene->getStages());
    EXPECT_EQ(0.0f, scene->getFogStartDistance());
    EXPECT_EQ(0.0f, scene->getFogEndDistance());
    EXPECT_TRUE(scene->getFogMaxDecay() == ColorRGB<float>(0, 0, 0));
    EXPECT_TRUE(scene->getLightVolumeFogMaxDecay() == ColorRGBA<float>(0, 0, 0, 0));
    EXPECT_EQ(0.0, scene->getGravityForce());
    // The sequence belongs to the private part and is reached through getScene3DReserved(), not
    // through the scene's own getters.
    EXPECT_EQ(0u, scene->getScene3DReserved()->getSequence().getSize());
    expectEmptyUnfolded3D(scene.get());
    // Clearing the empty record changes nothing.
    scene->getScene3DReserved()->clearUnfoldedData();
    expectEmptyUnfolded3D(scene.get());

    Owned<GridSceneStage3D<T>> grid(new GridSceneStage3D<T>());
    EXPECT_EQ(0u, grid->getHBlocks());
    EXPECT_EQ(0u, grid->getVBlocks());
    EXPECT_EQ(T(0), grid->getBlockWidth());
    EXPECT_EQ(T(0), grid->getBlockDepth());
    EXPECT_EQ(0u, grid->getGrid().getSize());
    EXPECT_EQ(0u, grid->getBlocks().getSize());
    EXPECT_EQ(nullptr, grid->getGraphicsAspect());
    EXPECT_EQ(nullptr, grid->getCollisionAttributes());
    EXPECT_EQ(nullptr, grid->getRigidBodyAttributes());
    // The dimensions do not size the grid.
    grid->setHBlocks(128);
    grid->setVBlocks(128);
    // Still 0 and not 128 * 128 = 16384: the grid gets its size from setGrid() or from a resize of
    // getMutableGrid().
    EXPECT_EQ(0u, grid->getGrid().getSize());

    Owned<LightVolumeSceneEnvironmentPart3D<T>> light(new LightVolumeSceneEnvironmentPart3D<T>());
    EXPECT_EQ(nullptr, light->getTextureAttribute());
    EXPECT_TRUE(light->getTransformMatrix() == Matrix4x4<T>());
}

// Every member made on demand: null first, made once with no reference for
// the caller, one more with the flag, gone after its release.
TYPED_TEST(Scene3DTest, MembersAreMadeOnDemand)
{
    typedef TypeParam T;
    Owned<Scene3D<T>> scene(new Scene3D<T>());
    Owned<GridSceneStage3D<T>> grid(new GridSceneStage3D<T>());
    // Raw pointers for the lambdas to capture by value. The Owned objects above live until the end
    // of the test and so outlast the lambdas.
    Scene3D<T>* s = scene.get();
    GridSceneStage3D<T>* g = grid.get();
    // Uses std::function because the members belong to two classes and their getters return
    // different types; the lambdas turn all of them into IObject pointers.
    struct Member {
        const char* m_what;
        std::function<const IObject*()> m_get;
        std::function<IObject*(bool_t)> m_getMutable;
        std::function<void()> m_release;
        GUID_t m_classGUID;
    };
    // One row per member, so that a new member made on demand needs only a new row to get the full
    // set of checks.
    const Member members[] = {
        {"environment parts", [s] { return s->getEnvironmentParts(); },
         [s](bool_t p_add) { return s->getMutableEnvironmentParts(p_add); }, [s] { s->releaseEnvironmentParts(); },
         VEK_LIST_OF_OBJECTS_CLASS_GUID},
        {"space", [s] { return s->getSpace(); }, [s](bool_t p_add) { return s->getMutableSpace(p_add); },
         [s] { s->releaseSpace(); }, VEK_ELEMENT_3D_CLASS_GUID},
        {"stages", [s] { return s->getStages(); }, [s](bool_t p_add) { return s->getMutableStages(p_add); },
         [s] { s->releaseStages(); }, VEK_LIST_OF_OBJECTS_CLASS_GUID},
        {"collision attributes", [g] { return g->getCollisionAttributes(); },
         [g](bool_t p_add) { return g->getMutableCollisionAttributes(p_add); },
         [g] { g->releaseCollisionAttributes(); }, VEK_ARRAY_OF_OBJECTS_CLASS_GUID},
        {"rigid-body attributes", [g] { return g->getRigidBodyAttributes(); },
         [g](bool_t p_add) { return g->getMutableRigidBodyAttributes(p_add); },
         [g] { g->releaseRigidBodyAttributes(); }, VEK_ARRAY_OF_OBJECTS_CLASS_GUID},
        {"graphics aspect", [g] { return g->getGraphicsAspect(); },
         [g](bool_t p_add) { return g->getMutableGraphicsAspect(p_add); }, [g] { g->releaseGraphicsAspect(); },
         VEK_MESH_ELEMENT_3D_CLASS_GUID},
    };
    for (const Member& member : members) {
        SCOPED_TRACE(member.m_what);
        EXPECT_EQ(nullptr, member.m_get());
        IObject* made = member.m_getMutable(0);
        ASSERT_NE(nullptr, made);
        EXPECT_EQ(member.m_classGUID, made->getClassGUID());
        // Count 0: the owner is the only holder, and the caller has nothing to give back after
        // asking with 0.
        EXPECT_EQ(0u, made->getReferenceCount());
        EXPECT_EQ(made, member.m_get());
        // Asking again must return the same object; the 1 adds the caller's reference, and the
        // count goes from 0 to 1.
        EXPECT_EQ(made, member.m_getMutable(1));
        EXPECT_EQ(1u, made->getReferenceCount());
        member.m_release();
        EXPECT_EQ(nullptr, member.m_get());
        // The owner has let go and the test's reference is the last one, so the object can still
        // be read here.
        EXPECT_EQ(0u, made->getReferenceCount());
        made->release();
        // A second release, with the member already null, must do nothing.
        member.m_release();
    }
    // Makes a new space, since the loop above released the earlier one.
    IElement3D<T>* space = scene->getMutableSpace(0);
    EXPECT_STREQ("space", space->getName().getData());
    // The class name is checked as well because it carries the number type, which the comparison
    // of class GUIDs in the loop does not look at.
    EXPECT_STREQ(sizeof(T) == 4 ? "Element3D{float}" : "Element3D{double}", space->getClassName().getData());
    EXPECT_STREQ(sizeof(T) == 4 ? "MeshElement3D{float}" : "MeshElement3D{double}",
                 grid->getMutableGraphicsAspect(0)->getClassName().getData());
}

// Each record holds one reference per pointer; clearing gives them back (an
// element that is element in one record and parent in another loses two),
// frees the records, destroys the poses and resets viewport and matrices.
// Releasing the space, or setting the space held, leaves the records.
TYPED_TEST(Scene3DTest, ClearingTheUnfoldedDataGivesBackEveryReference)
{
    typedef TypeParam T;
    // Six ways to lose the records: the private part's own call, clear(), a copy from an empty
    // scene, another space, a space set and then removed, and destruction.
    enum Way { PART, CLEAR, COPY, OTHER_SPACE, NO_SPACE, DESTROY };
    for (Way way : {PART, CLEAR, COPY, OTHER_SPACE, NO_SPACE, DESTROY}) {
        SCOPED_TRACE(way);
        Owned<Scene3D<T>> scene(newLevelScene<T>());
        // The reference added by the 1 passes to spaceHolder, which keeps the space and its tree
        // alive whatever happens to the scene.
        IElement3D<T>* space = scene->getMutableSpace(1);
        Owned<IElement3D<T>> spaceHolder(space);
        IElement3D<T>* door = dynamic_cast<IElement3D<T>*>(space->getNodes()->front());
        ASSERT_NE(nullptr, door);
        // Takes a reference of its own first, because Owned will release one at the end and the
        // tree's references are not the test's to give away.
        Owned<IElement3D<T>> doorHolder(held(door));
        Owned<InstanceElement3D<T>> instance(new InstanceElement3D<T>());
        // Taken before the records exist; it includes the tree's references and the one of
        // doorHolder.
        const uint32_t doorCount = door->getReferenceCount();
        UnfoldedScene3DData<T>& data = scene->getScene3DReserved()->getMutableUnfoldedData();
        EXPECT_EQ(&data, &scene->getScene3DReserved()->getUnfoldedData());
        // The pose has to be in the list before the record below can point to it.
        data.m_instancePoses.pushBack(InstancePose3D<T>());
        // Uses door only as a key and adds no reference on it, as the exact count of doorCount + 2
        // further down shows.
        data.m_instancePoses.back().m_matrices.insert(door, Matrix4x4<T>());
        // The reverse of the other record: here the space is the element and the door the parent,
        // which no real tree would give but which makes both elements appear in both roles.
        UnfoldedElement3DMetadata<T> inside = heldRecord<T>(instance.get(), space, door);
        // A plain pointer to the pose kept by the same unfolded data, so clearing has to drop the
        // records and the poses together.
        inside.m_pose = &data.m_instancePoses.back();
        data.m_elements.pushBack(heldRecord<T>(nullptr, door, space));
        data.m_elements.pushBack(inside);
        data.m_viewport = Rect<T>(1, 2, 3, 4);
        data.m_projectionMatrix.setScale(T(2));
        data.m_viewMatrix.setTranslation(Vector3<T>(5, 6, 7));
        // The door is element of one record and parent in the other, which makes two references
        // more.
        EXPECT_EQ(doorCount + 2, door->getReferenceCount());
        // Four holders: the scene, spaceHolder and one pointer in each of the two records. The
        // count is one less, 3.
        EXPECT_EQ(3u, space->getReferenceCount());
        // The test and the second record hold the instance.
        EXPECT_EQ(1u, instance->getReferenceCount());

        // None of these gives up the records: null is the space held after
        // the release.
        scene->setSpace(space);
        scene->releaseSpace();
        // The scene has no space any more, so null equals what it holds and nothing changes.
        scene->setSpace(nullptr);
        EXPECT_EQ(2u, data.m_elements.getSize());
        // Down from 3 to 2, the scene's share alone; spaceHolder and the two records still hold
        // the space.
        EXPECT_EQ(2u, space->getReferenceCount());
        // Declared ahead of the switch because a case label must not be jumped to past an
        // initialization in the same scope.
        Owned<Element3D<T>> other(new Element3D<T>());
        switch (way) {
            case PART:
                scene->getScene3DReserved()->clearUnfoldedData();
                break;
            case CLEAR:
                scene->clear();
                break;
            case COPY: {
                // Neither space nor records in the source, so it is the copy itself that empties
                // the target.
                Owned<Scene3D<T>> source(new Scene3D<T>());
                scene->copyFromSameClass(source.get());
                break;
            }
            case OTHER_SPACE:
                // A space different from the one held, here null, makes the records stale, and the
                // setter clears them.
                scene->setSpace(other.get());
                EXPECT_EQ(other.get(), scene->getSpace());
                // The scene took its own reference next to the test's.
                EXPECT_EQ(1u, other->getReferenceCount());
                break;
            case NO_SPACE:
                // Going from no space to this one already counts as a change, so the records are
                // gone before null is set. The null afterwards gives back the scene's new
                // reference.
                scene->setSpace(space);
                EXPECT_EQ(0u, data.m_elements.getSize());
                scene->setSpace(nullptr);
                EXPECT_EQ(nullptr, scene->getSpace());
                break;
            case DESTROY:
                // Ends the life of data as well; from here on only the separately held objects may
                // be looked at.
                scene.reset(nullptr);
                break;
        }
        // Each count is back where it was before the records. One release too few would leave a
        // higher number, and one too many a lower one.
        EXPECT_EQ(doorCount, door->getReferenceCount());
        EXPECT_EQ(0u, space->getReferenceCount());
        EXPECT_EQ(0u, instance->getReferenceCount());
        if (way != DESTROY) {
            expectEmptyUnfolded3D(scene.get());
        }
    }
}

// A clone shares no member with its source and carries no records; copies
// from the object itself, through the class or its private part, change
// nothing; the other number type is refused.
TYPED_TEST(Scene3DTest, ClonesShareNothingAndCarryNoRecords)
{
    typedef TypeParam T;
    Owned<Scene3D<T>> scene(newLevelScene<T>());
    IElement3D<T>* space = scene->getMutableSpace(0);
    // Puts a record into the source, so that the clone's empty unfolded data proves that records
    // are not copied.
    scene->getScene3DReserved()->getMutableUnfoldedData().m_elements.pushBack(
        heldRecord<T>(nullptr, space, nullptr));
    Owned<IObject> cloned(scene->clone());
    Scene3D<T>* clone = dynamic_cast<Scene3D<T>*>(cloned.get());
    ASSERT_NE(nullptr, clone);
    EXPECT_EQ(0u, clone->getReferenceCount());
    expectLevelContent(clone, scene.get(), true);
    expectEmptyUnfolded3D(clone);
    EXPECT_TRUE(scene->getGUID() == clone->getGUID());
    // Pointers are compared for the containers first and for the objects inside them after that,
    // because a copied list could still share its entries.
    EXPECT_NE(scene->getSpace(), clone->getSpace());
    EXPECT_NE(scene->getStages(), clone->getStages());
    EXPECT_NE(scene->getEnvironmentParts(), clone->getEnvironmentParts());
    GridSceneStage3D<T>* stage = firstGridStage(scene.get());
    GridSceneStage3D<T>* clonedStage = firstGridStage(clone);
    EXPECT_NE(stage, clonedStage);
    EXPECT_NE(stage->getGraphicsAspect(), clonedStage->getGraphicsAspect());
    EXPECT_NE(levelHull(scene.get()), levelHull(clone));
    EXPECT_NE(levelTexture(scene.get()), levelTexture(clone));

    // Four changes to the clone: its tree, one grid entry, the graphics aspect and the texture
    // attribute. The check that follows is on the source.
    addElement3D<T>(clone->getMutableSpace(0), "added");
    // Writes straight into the clone's storage; if both stages used the same array, the source's
    // grid would change too.
    clonedStage->getMutableGrid().getData()[3] = 0;
    clonedStage->releaseGraphicsAspect();
    firstLightVolume(clone)->setTextureAttribute(nullptr);
    expectLevelContent(scene.get(), scene.get(), true);

    scene->copyFromSameClass(scene.get());
    // Goes past the class to the private part, which has to notice by itself that source and
    // target are one object.
    scene->getScene3DReserved()->copy_This(scene.get());
    stage->copyFromSameClass(stage);
    stage->getGridSceneStage3DReserved()->copy_This(stage);
    firstLightVolume(scene.get())->getLightVolumeSceneEnvironmentPart3DReserved()->copy_This(
        firstLightVolume(scene.get()));
    // The very same space object, so nothing was freed and rebuilt by the copies from itself.
    EXPECT_EQ(space, scene->getSpace());
    expectLevelContent(scene.get(), scene.get(), true);
    // The record put in above is still there, although a copy from another scene would have
    // cleared it.
    EXPECT_EQ(1u, scene->getScene3DReserved()->getUnfoldedData().m_elements.getSize());

    Owned<Scene3D<T>> empty(new Scene3D<T>());
    Owned<GridSceneStage3D<T>> emptyStage(new GridSceneStage3D<T>());
    // Both branches compile for either T, so the other number type is written out in each.
    if (sizeof(T) == 4) {
        Owned<Scene3D<double>> other(newLevelScene<double>());
        empty->copyFromSameClass(other.get());
        // The stage belongs to other, which lives until the end of this block and so past the
        // copy.
        emptyStage->copyFromSameClass(firstGridStage(other.get()));
    } else {
        Owned<Scene3D<float>> other(newLevelScene<float>());
        empty->copyFromSameClass(other.get());
        emptyStage->copyFromSameClass(firstGridStage(other.get()));
    }
    EXPECT_EQ(nullptr, empty->getSpace());
    // A copy that had been accepted would have brought a grid along.
    EXPECT_EQ(0u, emptyStage->getGrid().getSize());

    // A light volume without attribute copies as one without.
    Owned<LightVolumeSceneEnvironmentPart3D<T>> bare(new LightVolumeSceneEnvironmentPart3D<T>());
    Owned<IObject> bareClone(bare->clone());
    // The clone must not make an attribute of its own for the null member.
    EXPECT_EQ(nullptr, dynamic_cast<LightVolumeSceneEnvironmentPart3D<T>*>(bareClone.get())->getTextureAttribute());
}

// The setters given the object's own member keep it; a source without
// storage empties the member; copies empty first.
TYPED_TEST(Scene3DTest, SettersGivenTheirOwnMemberKeepIt)
{
    typedef TypeParam T;
    Owned<Scene3D<T>> scene(newLevelScene<T>());
    GridSceneStage3D<T>* stage = firstGridStage(scene.get());
    // The argument refers to the very array that is being set. A setter that emptied its member
    // before reading the source would end up with nothing.
    stage->setGrid(stage->getGrid());
    stage->setBlocks(stage->getBlocks());
    scene->getScene3DReserved()->setSequence(scene->getScene3DReserved()->getSequence());
    expectLevelContent(scene.get(), scene.get(), true);

    Owned<GridSceneStage3D<T>> other(newLevelStage<T>());
    // Gives the grid a length that is easy to recognise when it arrives in the other stage.
    other->getMutableGrid().resize(10);
    other->setBlocks(Array<GridStageBlock<T>>());
    stage->setGrid(other->getGrid());
    stage->setBlocks(other->getBlocks());
    // The old contents are replaced and not added to: exactly 10 entries, and no blocks at all.
    EXPECT_EQ(10u, stage->getGrid().getSize());
    EXPECT_EQ(0u, stage->getBlocks().getSize());
    stage->setGrid(Array<uint32_t>());
    EXPECT_EQ(0u, stage->getGrid().getSize());
    // The storage is given up together with the entries, so the grid is like that of a new stage.
    EXPECT_EQ(0u, stage->getGrid().getCapacity());
    // A copy from a stage whose grid never had storage empties the grid.
    Owned<GridSceneStage3D<T>> bare(new GridSceneStage3D<T>());
    other->copyFromSameClass(bare.get());
    EXPECT_EQ(0u, other->getGrid().getSize());
    // The copy removes members that the source lacks; it does not merge the two stages.
    EXPECT_EQ(nullptr, other->getGraphicsAspect());

    scene->getScene3DReserved()->setSequence(Array<SceneSequenceEntry>());
    EXPECT_EQ(0u, scene->getScene3DReserved()->getSequence().getSize());
}

// Setting the attribute held keeps it alive; null releases it.
TYPED_TEST(Scene3DTest, TheLightVolumeHoldsOneReferenceOnItsAttribute)
{
    typedef TypeParam T;
    Owned<LightVolumeSceneEnvironmentPart3D<T>> light(new LightVolumeSceneEnvironmentPart3D<T>());
    Owned<GraphicsAttribute> first(new GraphicsAttribute());
    Owned<GraphicsAttribute> second(new GraphicsAttribute());
    light->setTextureAttribute(first.get());
    EXPECT_EQ(1u, first->getReferenceCount());
    // A setter that released the old attribute before taking the new reference could free the
    // object it is about to store, if it were the last holder.
    light->setTextureAttribute(first.get());
    // Still 1: a reference added and not matched by a release would give 2.
    EXPECT_EQ(1u, first->getReferenceCount());
    EXPECT_EQ(first.get(), light->getTextureAttribute());
    light->setTextureAttribute(second.get());
    // Replacing the attribute gives back the old one's reference; the test's own keeps it alive,
    // at a count of 0.
    EXPECT_EQ(0u, first->getReferenceCount());
    EXPECT_EQ(1u, second->getReferenceCount());
    // Moves the matrix away from its default, so that the reset by clear() can be seen below.
    light->getMutableTransformMatrix().setScale(T(3));
    light->clear();
    EXPECT_EQ(nullptr, light->getTextureAttribute());
    EXPECT_EQ(0u, second->getReferenceCount());
    EXPECT_TRUE(light->getTransformMatrix() == Matrix4x4<T>());
    // Set once more after clear(), so that null is tried against an attribute that is held.
    light->setTextureAttribute(second.get());
    light->setTextureAttribute(nullptr);
    EXPECT_EQ(0u, second->getReferenceCount());
    Matrix4x4<T> matrix;
    matrix.setTranslation(Vector3<T>(1, 2, 3));
    light->setTransformMatrix(matrix);
    EXPECT_TRUE(light->getTransformMatrix() == matrix);
}

// A graphics attribute that names one resource.
class ResourceNamingAttribute : public GraphicsAttribute {
public:
    // Overridden to leave a mark: the entry under "texture" shows whether a walk that started at
    // the scene got as far as this attribute.
    void collectResourceGUIDReferences(bool_t p_recursive, HashMultiSet<String, GUID_t>& p_references) const override
    {
        // Keeps what the base class collects and adds to it.
        GraphicsAttribute::collectResourceGUIDReferences(p_recursive, p_references);
        p_references.insert(String("texture"), guidOf(kLevelOwner), nullptr);
    }
};

// The scene's walks: its GUID, the environment parts, the space's tree, the
// stages; the light volume and the grid stage their own GUID only. A
// replacement reaches the same objects, the light volume's attribute, and
// each entry's target and owner.
TYPED_TEST(Scene3DTest, GUIDWalksFollowTheMembersInOrder)
{
    typedef TypeParam T;
    Owned<Scene3D<T>> scene(newLevelScene<T>());
    IElement3D<T>* space = scene->getMutableSpace(0);
    // The tree's three elements by position: the door is the first child of the space, the panel
    // the first child of the door, and the lift the last child of the space.
    IElement3D<T>* door = dynamic_cast<IElement3D<T>*>(space->getNodes()->front());
    IElement3D<T>* panel = dynamic_cast<IElement3D<T>*>(door->getNodes()->front());
    IElement3D<T>* lift = dynamic_cast<IElement3D<T>*>(space->getNodes()->back());
    LightVolumeSceneEnvironmentPart3D<T>* light = firstLightVolume(scene.get());
    GridSceneStage3D<T>* stage = firstGridStage(scene.get());
    // Asking for the GUIDs makes those that do not exist yet, so this must come before the walk.
    // The order of the list is the order the walk has to follow.
    const std::vector<GUID_t> expected = {scene->getGUID(), light->getGUID(), space->getGUID(), door->getGUID(),
                                          panel->getGUID(), lift->getGUID(),  stage->getGUID()};
    EXPECT_EQ(expected, walked3D(scene.get()));
    EXPECT_EQ(std::vector<GUID_t>{light->getGUID()}, walked3D(light));
    EXPECT_EQ(std::vector<GUID_t>{stage->getGUID()}, walked3D(stage));

    Owned<ResourceNamingAttribute> naming(new ResourceNamingAttribute());
    // Replaces the light volume's attribute by the one that leaves a mark; both the test and the
    // light volume hold it.
    light->setTextureAttribute(naming.get());
    HashMultiSet<String, GUID_t> references;
    scene->collectResourceGUIDReferences(1, references);
    // Exactly one entry: the walk went from the scene through the environment parts to the
    // attribute, and went there once.
    EXPECT_EQ(1u, references.count(String("texture")));

    HashMap<GUID_t, GUID_t> replacements;
    std::vector<GUID_t> turned;
    for (const GUID_t& guid : expected) {
        GUID_t other = guid;
        // Inverting a whole byte changes any value, so each new GUID differs from its old one.
        other.m_bytes[0] ^= 0xFF;
        replacements.insert(guid, other);
        turned.push_back(other);
    }
    // Kept out of expected, because the walk over GUIDs does not list the attribute although a
    // replacement has to reach it.
    const GUID_t attributeGUID = naming->getGUID();
    GUID_t newAttributeGUID = attributeGUID;
    newAttributeGUID.m_bytes[1] ^= 0xFF;
    replacements.insert(attributeGUID, newAttributeGUID);
    // The first entry's target and the second entry's owner are mapped.
    const GUID_t newTarget = guidOf("55555555-5555-4555-8555-555555555555");
    const GUID_t newOwner = guidOf("66666666-6666-4666-8666-666666666666");
    replacements.insert(guidOf(kLevelTargets[0]), newTarget);
    // A local array to edit; the scene gets the change through setSequence() below.
    Array<SceneSequenceEntry> sequence = scene->getScene3DReserved()->getSequence();
    // The second entry's owner becomes the GUID that the third entry has as its target, so a
    // single mapping has to change an owner in one entry and a target in another.
    sequence.getData()[1].owner = guidOf(kLevelTargets[2]);
    scene->getScene3DReserved()->setSequence(sequence);
    replacements.insert(guidOf(kLevelTargets[2]), newOwner);

    scene->replaceGUIDsWhereAvailable(1, replacements);
    EXPECT_EQ(turned, walked3D(scene.get()));
    EXPECT_TRUE(newAttributeGUID == naming->getGUID());
    const SceneSequenceEntry* entries =
        const_cast<Array<SceneSequenceEntry>&>(scene->getScene3DReserved()->getSequence()).getData();
    EXPECT_TRUE(entries[0].target == newTarget);
    // Not in the map, so it must stay. The same holds for the target of the second entry on the
    // next line.
    EXPECT_TRUE(entries[0].owner == guidOf(kLevelOwner));
    EXPECT_TRUE(entries[1].target == guidOf(kLevelTargets[1]));
    EXPECT_TRUE(entries[1].owner == newOwner);
    // The other half of the shared mapping: it was a target here and an owner in the entry before.
    EXPECT_TRUE(entries[2].target == newOwner);
    // Clip and start are no GUIDs and have to come through the replacement untouched.
    EXPECT_STREQ("open", entries[0].clip.getData());
    EXPECT_EQ(2.0, entries[0].start);
}

// Code outside the module holds 3D scenes through WScene3D: it reaches this
// class, its unfolded data, its sequence and its steps.
TYPED_TEST(Scene3DTest, TheWrapperReachesTheClassAndItsPrivatePart)
{
    typedef TypeParam T;
    Owned<WScene3D<T>> wrapper(new WScene3D<T>());
    wrapper->initObjectInterface();
    // Makes sure that the wrapper stands in front of this module's Scene3D before the rest relies
    // on it.
    ASSERT_NE(nullptr, dynamic_cast<Scene3D<T>*>(wrapper->m_interfaceScene3D));
    IElement3D<T>* space = wrapper->getMutableSpace(0);
    addElement3D<T>(space, "child");
    wrapper->setGravityForce(2.5);
    wrapper->getScene3DReserved()->getMutableUnfoldedData().m_elements.pushBack(
        heldRecord<T>(nullptr, space, nullptr));
    Array<SceneSequenceEntry> sequence;
    sequence.pushBack(sequenceEntry(kLevelTargets[0], kLevelOwner, "open", 1, 2, 3));
    wrapper->getScene3DReserved()->setSequence(sequence);
    // The scene and the record hold the space, which makes a count of 1.
    EXPECT_EQ(1u, space->getReferenceCount());

    Owned<WScene3D<T>> copy(new WScene3D<T>());
    copy->initObjectInterface();
    // The sequence is content and is copied; the record is working data and is not. The sizes 1
    // and 0 below show the difference.
    copy->copy_Backwards(wrapper.get());
    EXPECT_EQ("space(child)", tree3DOf(copy->getMutableSpace(0)));
    EXPECT_EQ(2.5, copy->getGravityForce());
    EXPECT_EQ(1u, copy->getScene3DReserved()->getSequence().getSize());
    EXPECT_EQ(0u, copy->getScene3DReserved()->getUnfoldedData().m_elements.getSize());

    // Release followed by init has to leave a usable, empty scene: no space, no records and no
    // sequence.
    wrapper->release_Backwards();
    wrapper->init_Backwards();
    EXPECT_EQ(nullptr, wrapper->getSpace());
    EXPECT_EQ(0u, wrapper->getScene3DReserved()->getUnfoldedData().m_elements.getSize());
    EXPECT_EQ(0u, wrapper->getScene3DReserved()->getSequence().getSize());
}

// A plain TEST, because each case builds its own SceneSetup inside the child process that is
// expected to end.
TEST(Scene3DDeathTest, MembersThatCannotBeMadeEndTheProcess)
{
    // The lambdas capture nothing and so fit a plain function pointer. The message is a regular
    // expression, which is why its parentheses are escaped.
    struct Case {
        void (*m_run)();
        const char* m_message;
    };
    // Made with the application data, asked for without it.
    const Case cases[] = {
        {[] {
             Scene3D<float> scene;
             vek_setApplicationData(nullptr);
             scene.getMutableEnvironmentParts(0);
         },
         "assert\\(m_environmentParts != NULL\\)"},
        {[] {
             Scene3D<double> scene;
             vek_setApplicationData(nullptr);
             scene.getMutableSpace(0);
         },
         "assert\\(m_space != NULL\\)"},
        {[] {
             Scene3D<float> scene;
             vek_setApplicationData(nullptr);
             scene.getMutableStages(1);
         },
         "assert\\(m_stages != NULL\\)"},
        {[] {
             SceneStage3D<double> stage;
             vek_setApplicationData(nullptr);
             stage.getMutableCollisionAttributes(0);
         },
         "assert\\(m_collisionAttributes != NULL\\)"},
        {[] {
             GridSceneStage3D<float> stage;
             vek_setApplicationData(nullptr);
             stage.getMutableRigidBodyAttributes(0);
         },
         "assert\\(m_rigidBodyAttributes != NULL\\)"},
        {[] {
             GridSceneStage3D<double> stage;
             vek_setApplicationData(nullptr);
             stage.getMutableGraphicsAspect(0);
         },
         "assert\\(m_graphicsAspect != NULL\\)"},
        {[] { Scene3D<float>().copy_Backwards(nullptr); }, "Scene3D.*assert\\(p_src != NULL\\)"},
        {[] { SceneStage3D<double>().copy_Backwards(nullptr); }, "SceneStage3D.*assert\\(p_src != NULL\\)"},
        {[] { GridSceneStage3D<float>().copy_Backwards(nullptr); }, "GridSceneStage3D.*assert\\(p_src != NULL\\)"},
        {[] { SceneEnvironmentPart3D<double>().copy_Backwards(nullptr); },
         "SceneEnvironmentPart3D.*assert\\(p_src != NULL\\)"},
        {[] { LightVolumeSceneEnvironmentPart3D<float>().copy_Backwards(nullptr); },
         "LightVolumeSceneEnvironmentPart3D.*assert\\(p_src != NULL\\)"},
    };
    for (const Case& item : cases) {
        // Runs the case in a child process, so the missing application data stays there.
        // GoogleTest matches the pattern against stderr only, hence the redirection of stdout
        // before anything else. Only a regular exit with code 1 passes; a crash by signal does
        // not.
        EXPECT_EXIT(
            {
                dup2(2, 1);
                SceneSetup setup(false);
                item.m_run();
            },
            testing::ExitedWithCode(1), item.m_message);
    }
}

}  // namespace test_scene_3d
