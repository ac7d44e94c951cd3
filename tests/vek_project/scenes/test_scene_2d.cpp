// 2D scenes, stages and environment parts for float and double: number type,
// members made on demand, the unfolded data and its references, deep copies,
// GUID walks, and their fields in every encoding, through memory and files,
// with what a reader does with members it cannot use.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/scenes/vek_w_scene_2d.h"
#include "vek_common/storage/vek_i_lz4_compression_info.h"
#include "vek_project/elements/vek_element_2d.h"
#include "vek_project/scenes/vek_scene_2d.h"
#include "vek_project/scenes/vek_scene_environment_part_2d.h"
#include "vek_project/scenes/vek_scene_stage_2d.h"
#include "vek_project/scenes/vek_test_project_setup.h"
#include "vek_test_owned.h"

namespace test_scene_2d {

using namespace vek;
using namespace vek_test;

// GoogleTest builds a fresh fixture for each test and number type. The fixture's members are made
// before the test body starts and destroyed after the body's locals are gone, so the Owned objects
// of a test are released while m_setup still exists.
template <typename T>
class Scene2DTest : public testing::Test {
protected:
    // Has to outlive the objects a test makes. The base class depends on the type parameter, so
    // tests must write this->m_setup; its logText() goes into the message when a read gives null.
    ElementSetup m_setup;
};

// Each TYPED_TEST below runs once per type in this list. Helpers that tell the two apart by
// sizeof(T) == 4 rely on the list holding only float and double.
typedef testing::Types<float, double> NumberTypes;
TYPED_TEST_SUITE(Scene2DTest, NumberTypes);

// Gives the word between the braces of a class name: with T = float, "Scene2D{" + word + "}"
// becomes "Scene2D{float}". The choice rests on the size of T, 4 bytes for float and 8 for double.
template <typename T>
const char* word()
{
    return sizeof(T) == 4 ? "float" : "double";
}

// A new 2D element named p_name as the last child of p_parent, which holds
// it.
template <typename T>
Element2D<T>* addElement(IElement2D<T>* p_parent, const char* p_name)
{
    Element2D<T>* element = new Element2D<T>();
    element->setName(String(p_name));
    // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
    // returns void.
    EXPECT_EQ(1, p_parent->pushBack(element));
    // Gives up the creator's reference once the parent has its own. The pointer returned is
    // therefore borrowed: it is valid while the parent keeps the element, and the caller must not
    // release it.
    element->release();
    return element;
}

// A new stage named p_name with p_collisions and p_rigidBodies physics
// attributes in its arrays (none: no array), last in the scene's stages.
template <typename T>
SceneStage2D<T>* addStage(Scene2D<T>* p_scene, const char* p_name, int p_collisions, int p_rigidBodies)
{
    SceneStage2D<T>* stage = new SceneStage2D<T>();
    stage->setName(String(p_name));
    // The array is made by the first getMutable call, so a count of 0 leaves the member null
    // instead of making an empty array. That is why stage "b", added with 1 and 0, prints as [1/-]
    // and not as [1/0].
    for (int index = 0; index < p_collisions; ++index) {
        IObject* attribute = vek_createObjectFromName(String("PhysicsAttribute"));
        // The argument 0 asks for the array without an extra reference, so there is nothing to
        // give back for it afterwards.
        stage->getMutableCollisionAttributes(0)->pushBack(attribute);
        // The array holds its own reference by now; without this release each attribute would
        // outlive its stage.
        attribute->release();
    }
    for (int index = 0; index < p_rigidBodies; ++index) {
        IObject* attribute = vek_createObjectFromName(String("PhysicsAttribute"));
        stage->getMutableRigidBodyAttributes(0)->pushBack(attribute);
        attribute->release();
    }
    // Makes the scene's list on the first call and appends to the same list on later ones, so
    // stages keep the order in which they were added.
    p_scene->getMutableStages(0)->pushBack(stage);
    // From here the scene's list keeps the stage alive, and the caller gets a borrowed pointer.
    stage->release();
    return stage;
}

// A scene "stored" whose space holds "first" (with "inner") and "second",
// with stages "a" (two collision attributes, one rigid-body attribute) and
// "b" (one collision attribute), and gravity -9.81.
template <typename T>
Scene2D<T>* newFilledScene()
{
    Scene2D<T>* scene = new Scene2D<T>();
    scene->setName(String("stored"));
    // The root is made by the scene itself, which names it "space"; the 0 means that this function
    // owes no release for it.
    IElement2D<T>* space = scene->getMutableSpace(0);
    // The inner call runs first and returns "first", which then becomes the parent of "inner". The
    // result is space(first(inner)).
    addElement<T>(addElement<T>(space, "first"), "inner");
    addElement<T>(space, "second");
    addStage(scene, "a", 2, 1);
    addStage(scene, "b", 1, 0);
    // The tests compare this value exactly, also for float scenes, so it has to be kept as a
    // double in both number types.
    scene->setGravityForce(-9.81);
    // A GUID is made on first request. Asking for it here gives the scene one before any test
    // clones or saves it, so the copy's GUID can be compared with the source's.
    scene->getGUID();
    // The caller receives the creator's reference and has to release it; the tests do so by
    // wrapping the result in Owned.
    return scene;
}

// "name(child child ...)" of an element tree; "(none)" for null.
std::string treeOf(IElement* p_element)
{
    // Also reached from the recursion below: a child that is no IElement makes the dynamic_cast
    // give null and shows up as "(none)" inside its parent's parentheses.
    if (p_element == nullptr) {
        return "(none)";
    }
    std::string text = p_element->getName().getData();
    IListOfObjects* nodes = p_element->getNodes();
    // A missing child list and an empty one print alike, as the bare name, so a leaf such as
    // "second" gets no "()".
    if (nodes == nullptr || nodes->isEmpty()) {
        return text;
    }
    text += "(";
    for (IListOfObjects::iterator it = nodes->begin(); it != nodes->end(); ++it) {
        // The parentheses around the conditional are needed because + binds tighter than ?:. For
        // the filled scene the recursion yields "first(inner)", then " second", and so
        // "space(first(inner) second)".
        text += (it == nodes->begin() ? "" : " ") + treeOf(dynamic_cast<IElement*>(*it));
    }
    return text + ")";
}

// The size of an attribute array, "-" without one.
std::string arraySize(const IArrayOfObjects* p_array)
{
    // Keeps a missing array ("-") apart from one that exists with no entries ("0").
    return p_array == nullptr ? "-" : std::to_string(p_array->getSize());
}

// "Class:name[collisions/rigid bodies]" per stage; "(none)" without a list.
std::string stagesOf(const IListOfObjects* p_stages)
{
    if (p_stages == nullptr) {
        return "(none)";
    }
    std::string text;
    for (IListOfObjects::const_iterator it = p_stages->begin(); it != p_stages->end(); ++it) {
        // The separator depends on the text so far, which works because each entry adds at least
        // one character, even if only "?".
        text += text.empty() ? "" : " ";
        ISceneStage* stage = dynamic_cast<ISceneStage*>(*it);
        // An entry that is no stage is marked and skipped, so the text still shows its position in
        // the list.
        if (stage == nullptr) {
            text += "?";
            continue;
        }
        text += std::string((*it)->getClassName().getData()) + ":" + stage->getName().getData();
        // The float and double interfaces are separate types, so the number type has to be found
        // by trying one cast and then the other. A stage that matches neither gets no brackets.
        if (ISceneStage2D<float>* stage2D = dynamic_cast<ISceneStage2D<float>*>(*it)) {
            text += "[" + arraySize(stage2D->getCollisionAttributes()) + "/" +
                    arraySize(stage2D->getRigidBodyAttributes()) + "]";
        } else if (ISceneStage2D<double>* stage2DDouble = dynamic_cast<ISceneStage2D<double>*>(*it)) {
            text += "[" + arraySize(stage2DDouble->getCollisionAttributes()) + "/" +
                    arraySize(stage2DDouble->getRigidBodyAttributes()) + "]";
        }
    }
    return text;
}

// The text stagesOf() gives for the stages of newFilledScene(): for float it is
// "SceneStage2D{float}:a[2/1] SceneStage2D{float}:b[1/-]". The two must be changed together.
template <typename T>
std::string filledStages()
{
    // Starts from a std::string because + cannot join two plain character pointers.
    return std::string("SceneStage2D{") + word<T>() + "}:a[2/1] SceneStage2D{" + word<T>() + "}:b[1/-]";
}

// What treeOf() gives for the space of newFilledScene(). The comparisons have a std::string on the
// other side, so they compare the text and not the pointer.
const char* const kFilledTree = "space(first(inner) second)";

// p_element with one more reference, as a record takes it.
template <typename T>
IElement2D<T>* held(IElement2D<T>* p_element)
{
    // Clearing the records releases each stored pointer once. A pointer stored without this
    // reference would be released once too often.
    p_element->addRef();
    return p_element;
}

// The GUIDs a walk collected, in order.
std::vector<GUID_t> walked(const IObject* p_object)
{
    List<GUID_t> guids;
    // The walk appends to the list in the order it visits the objects, and the vector below keeps
    // that order, so comparing two vectors checks the order as well as the GUIDs.
    p_object->collectGUIDsWhereAvailable(1, guids);
    std::vector<GUID_t> collected;
    for (List<GUID_t>::iterator it = guids.begin(); it != guids.end(); ++it) {
        collected.push_back(*it);
    }
    return collected;
}

// Checks the content newFilledScene() gives, on the scene itself or on a clone or a read copy of
// it. It leaves out the GUID and the unfolded data, which the tests check on their own.
template <typename T>
void expectFilledContent(Scene2D<T>* p_scene)
{
    EXPECT_STREQ("stored", p_scene->getName().getData());
    // getMutableSpace() makes a space when there is none, so a lost space would appear here as the
    // bare "space". That still differs from the expected tree.
    EXPECT_EQ(kFilledTree, treeOf(p_scene->getMutableSpace(0)));
    EXPECT_EQ(filledStages<T>(), stagesOf(p_scene->getStages()));
    // An exact comparison with no tolerance: text encodings must write enough digits for the same
    // double to come back.
    EXPECT_EQ(-9.81, p_scene->getGravityForce());
}

// Tells unfolded data that was really given up from data whose records were merely counted down to
// zero.
template <typename T>
void expectEmptyUnfoldedData(Scene2D<T>* p_scene)
{
    const UnfoldedScene2DData<T>& data = p_scene->getScene2DReserved()->getUnfoldedData();
    EXPECT_EQ(0u, data.m_elements.getSize());
    // A capacity of 0 shows that the storage of the records was freed too; the size alone would
    // not tell.
    EXPECT_EQ(0u, data.m_elements.getCapacity());
    // The reset state is whatever the default constructors of Rect and Matrix3x3 give, so no
    // numbers are repeated here.
    EXPECT_TRUE(data.m_viewport == Rect<T>());
    EXPECT_TRUE(data.m_viewMatrix == Matrix3x3<T>());
}

// What the classes answer is in the module's identity table.
TYPED_TEST(Scene2DTest, ClassesGiveTheirNumberType)
{
    typedef TypeParam T;
    Owned<Scene2D<T>> scene(new Scene2D<T>());
    Owned<SceneStage2D<T>> stage(new SceneStage2D<T>());
    Owned<SceneEnvironmentPart2D<T>> part(new SceneEnvironmentPart2D<T>());
    // The three pointers have different types, and the braced list needs a single one; hence the
    // casts to the common base.
    for (IObject* object : {static_cast<IObject*>(scene.get()), static_cast<IObject*>(stage.get()),
                            static_cast<IObject*>(part.get())}) {
        SCOPED_TRACE(object->getClassName().getData());
        EXPECT_EQ(sizeof(T) == 4 ? 10 : 11, static_cast<int>(object->getTypeVariableType()));
        EXPECT_EQ(sizeof(T), object->getTypeSize());
    }
}

TYPED_TEST(Scene2DTest, ANewSceneHoldsNothingAndMakesItsMembersOnDemand)
{
    typedef TypeParam T;
    Owned<Scene2D<T>> scene(new Scene2D<T>());
    // The plain getters return null and make nothing; only the getMutable calls create a member.
    EXPECT_EQ(nullptr, scene->getSpace());
    EXPECT_EQ(nullptr, scene->getStages());
    EXPECT_EQ(0.0, scene->getGravityForce());
    expectEmptyUnfoldedData(scene.get());

    IElement2D<T>* space = scene->getMutableSpace(0);
    ASSERT_NE(nullptr, space);
    EXPECT_NE(nullptr, dynamic_cast<Element2D<T>*>(space));
    EXPECT_STREQ("space", space->getName().getData());
    // A count of 0 means one holder, here the scene. The count states the references beyond the
    // first.
    EXPECT_EQ(0u, space->getReferenceCount());
    EXPECT_EQ(space, scene->getSpace());
    // The same object comes back, and the argument 1 adds a reference for the caller: the count
    // goes from 0 to 1.
    EXPECT_EQ(space, scene->getMutableSpace(1));
    EXPECT_EQ(1u, space->getReferenceCount());
    scene->releaseSpace();
    EXPECT_EQ(nullptr, scene->getSpace());
    // The scene's reference is gone and the caller's is left, so the object still exists and may
    // be read until the release below.
    EXPECT_EQ(0u, space->getReferenceCount());
    space->release();

    IListOfObjects* stages = scene->getMutableStages(0);
    ASSERT_NE(nullptr, stages);
    EXPECT_EQ(VEK_LIST_OF_OBJECTS_CLASS_GUID, stages->getClassGUID());
    EXPECT_EQ(stages, scene->getMutableStages(1));
    EXPECT_EQ(1u, stages->getReferenceCount());
    scene->releaseStages();
    EXPECT_EQ(nullptr, scene->getStages());
    stages->release();
    // Releasing a member that is already gone must do nothing.
    scene->releaseStages();

    scene->setGravityForce(-9.81);
    EXPECT_EQ(-9.81, scene->getGravityForce());
}

TYPED_TEST(Scene2DTest, AStageMakesItsArraysOnDemand)
{
    typedef TypeParam T;
    Owned<SceneStage2D<T>> stage(new SceneStage2D<T>());
    // Getter, maker and release function of one array, as member pointers, so that both arrays go
    // through the same steps.
    struct Member {
        const IArrayOfObjects* (SceneStage2D<T>::*m_get)();
        IArrayOfObjects* (SceneStage2D<T>::*m_getMutable)(bool_t);
        void (SceneStage2D<T>::*m_release)();
    };
    const Member members[] = {
        {&SceneStage2D<T>::getCollisionAttributes, &SceneStage2D<T>::getMutableCollisionAttributes,
         &SceneStage2D<T>::releaseCollisionAttributes},
        {&SceneStage2D<T>::getRigidBodyAttributes, &SceneStage2D<T>::getMutableRigidBodyAttributes,
         &SceneStage2D<T>::releaseRigidBodyAttributes},
    };
    SceneStage2D<T>* s = stage.get();
    for (const Member& member : members) {
        EXPECT_EQ(nullptr, (s->*member.m_get)());
        IArrayOfObjects* array = (s->*member.m_getMutable)(0);
        ASSERT_NE(nullptr, array);
        EXPECT_EQ(VEK_ARRAY_OF_OBJECTS_CLASS_GUID, array->getClassGUID());
        EXPECT_EQ(array, (s->*member.m_get)());
        EXPECT_EQ(array, (s->*member.m_getMutable)(1));
        // Two holders by now, the stage and the test, since the second m_getMutable call was made
        // with 1.
        EXPECT_EQ(1u, array->getReferenceCount());
        (s->*member.m_release)();
        EXPECT_EQ(nullptr, (s->*member.m_get)());
        EXPECT_EQ(0u, array->getReferenceCount());
        // Frees the array, as the test was its last holder. The m_release call after it finds no
        // member and must leave it at that.
        array->release();
        (s->*member.m_release)();
    }
}

// Each record holds a reference on its element and its parent; clearing the
// data gives both back, frees the records and resets viewport and matrix.
// Releasing the space leaves the records; clear and destruction empty them.
TYPED_TEST(Scene2DTest, ClearingTheUnfoldedDataGivesBackTwoReferencesPerRecord)
{
    typedef TypeParam T;
    // The ways to empty the records: through the private part, by clear(), by copying from an
    // empty scene, and by destroying the scene.
    enum Way { PART, CLEAR, COPY, DESTROY };
    for (Way way : {PART, CLEAR, COPY, DESTROY}) {
        SCOPED_TRACE(way);
        Owned<Scene2D<T>> scene(newFilledScene<T>());
        // The 1 adds a reference that spaceHolder takes over on the next line. It keeps the space
        // readable after the scene has let go of it.
        IElement2D<T>* space = scene->getMutableSpace(1);
        Owned<IElement2D<T>> spaceHolder(space);
        IElement2D<T>* first = dynamic_cast<IElement2D<T>*>(space->getNodes()->front());
        ASSERT_NE(nullptr, first);
        Owned<IElement2D<T>> firstHolder(held(first));
        // The tree holds references of its own (child list, draw order).
        const uint32_t firstCount = first->getReferenceCount();
        // A reference into the scene, not a copy; it must not be used once the scene is destroyed.
        UnfoldedScene2DData<T>& data = scene->getScene2DReserved()->getMutableUnfoldedData();
        EXPECT_EQ(&data, &scene->getScene2DReserved()->getUnfoldedData());
        // One record without a parent and one with, so that clearing also meets a null parent
        // pointer.
        data.m_elements.pushBack({0, held(first), nullptr});
        data.m_elements.pushBack({0, held(first), held(space)});
        data.m_viewport = Rect<T>(1, 2, 3, 4);
        data.m_viewMatrix.setTranslation(Vector2<T>(5, 6));
        // "first" is the element of both records, hence two more than before.
        EXPECT_EQ(firstCount + 2, first->getReferenceCount());
        // Three holders: the scene, spaceHolder and the parent pointer of the second record. The
        // count is one less, 2.
        EXPECT_EQ(2u, space->getReferenceCount());

        // Takes away only the scene's own reference, so the space goes from 2 to 1 while both
        // records stay.
        scene->releaseSpace();
        EXPECT_EQ(2u, data.m_elements.getSize());
        EXPECT_EQ(1u, space->getReferenceCount());
        switch (way) {
            case PART:
                scene->getScene2DReserved()->clearUnfoldedData();
                break;
            case CLEAR:
                scene->clear();
                break;
            case COPY: {
                // The source holds neither a space nor records, so whatever is gone from the
                // target afterwards was emptied by the copy.
                Owned<Scene2D<T>> source(new Scene2D<T>());
                scene->copyFromSameClass(source.get());
                break;
            }
            case DESTROY:
                // Destroys the scene, and data refers to nothing from here on. The checks below
                // use only the two elements, which have holders of their own.
                scene.reset(nullptr);
                break;
        }
        // The space is still alive through spaceHolder, so the tree's own references on "first"
        // are unchanged and the earlier count must be met exactly.
        EXPECT_EQ(firstCount, first->getReferenceCount());
        EXPECT_EQ(0u, space->getReferenceCount());
        if (way != DESTROY) {
            expectEmptyUnfoldedData(scene.get());
        }
    }
}

// A clone shares no member with its source, carries no records, and a copy
// from the object itself changes nothing.
TYPED_TEST(Scene2DTest, ClonesShareNothingAndCarryNoRecords)
{
    typedef TypeParam T;
    Owned<Scene2D<T>> scene(newFilledScene<T>());
    IElement2D<T>* space = scene->getMutableSpace(0);
    // Gives the source a record, so that the empty unfolded data of the clone means something.
    scene->getScene2DReserved()->getMutableUnfoldedData().m_elements.pushBack(
        {0, held(space), nullptr});
    Owned<IObject> cloned(scene->clone());
    Scene2D<T>* clone = dynamic_cast<Scene2D<T>*>(cloned.get());
    ASSERT_NE(nullptr, clone);
    expectFilledContent(clone);
    expectEmptyUnfoldedData(clone);
    EXPECT_TRUE(scene->getGUID() == clone->getGUID());
    // Different pointers at each level, from the space down to the single attribute, show that the
    // copy is deep and not merely a new outer object.
    EXPECT_NE(scene->getSpace(), clone->getSpace());
    EXPECT_NE(scene->getStages(), clone->getStages());
    EXPECT_NE(scene->getStages()->front(), clone->getStages()->front());
    SceneStage2D<T>* stage = dynamic_cast<SceneStage2D<T>*>(scene->getStages()->front());
    SceneStage2D<T>* clonedStage = dynamic_cast<SceneStage2D<T>*>(clone->getStages()->front());
    ASSERT_NE(nullptr, clonedStage);
    EXPECT_NE(stage->getCollisionAttributes(), clonedStage->getCollisionAttributes());
    EXPECT_NE(stage->getCollisionAttributes()->get(0), clonedStage->getCollisionAttributes()->get(0));

    // Changes the clone in two places; the two checks that follow look at the source, which must
    // not have moved.
    addElement<T>(clone->getMutableSpace(0), "added");
    clonedStage->releaseCollisionAttributes();
    EXPECT_EQ(kFilledTree, treeOf(space));
    EXPECT_EQ(filledStages<T>(), stagesOf(scene->getStages()));

    // From itself, through the class and through its private part.
    scene->copyFromSameClass(scene.get());
    // Calls the private part directly. A copy that first emptied its target would lose everything
    // here, as source and target are the same object.
    scene->getScene2DReserved()->copy_This(scene.get());
    // The same pointer as before: the space was kept, not replaced by an equal copy.
    EXPECT_EQ(space, scene->getSpace());
    expectFilledContent(scene.get());
    EXPECT_EQ(1u, scene->getScene2DReserved()->getUnfoldedData().m_elements.getSize());
    stage->copyFromSameClass(stage);
    EXPECT_EQ(filledStages<T>(), stagesOf(scene->getStages()));

    // The other number type shares the class GUID and is refused.
    Owned<Scene2D<T>> empty(new Scene2D<T>());
    // Both branches are compiled for either T, which is why they name double and float outright
    // instead of deriving the other type from T.
    if (sizeof(T) == 4) {
        Owned<Scene2D<double>> other(newFilledScene<double>());
        empty->copyFromSameClass(other.get());
    } else {
        Owned<Scene2D<float>> other(newFilledScene<float>());
        empty->copyFromSameClass(other.get());
    }
    // Had the copy been accepted, the filled source would have given this scene a space.
    EXPECT_EQ(nullptr, empty->getSpace());
}

// The scene's walks go through its own GUID, the space's tree, then the
// stages; a stage's and an environment part's through their own only.
TYPED_TEST(Scene2DTest, GUIDWalksGoThroughTheSpaceAndTheStages)
{
    typedef TypeParam T;
    Owned<Scene2D<T>> scene(new Scene2D<T>());
    IElement2D<T>* space = scene->getMutableSpace(0);
    Element2D<T>* child = addElement<T>(space, "child");
    SceneStage2D<T>* stage = addStage(scene.get(), "stage", 1, 0);
    // Reading the GUIDs here also makes them, before the walk needs them, and lists them in the
    // order expected of it.
    const std::vector<GUID_t> expected = {scene->getGUID(), space->getGUID(), child->getGUID(), stage->getGUID()};
    EXPECT_EQ(expected, walked(scene.get()));
    // Gives the attribute a GUID, so that its absence from the stage's walk shows that the walk
    // does not enter the arrays, and not that there was nothing to collect.
    stage->getMutableCollisionAttributes(0)->get(0)->getGUID();
    EXPECT_EQ(std::vector<GUID_t>{stage->getGUID()}, walked(stage));
    // A new object's GUID is made on first request, so it is asked for
    // before the walk (the order of the comparison's arguments is open).
    Owned<SceneEnvironmentPart2D<T>> part(new SceneEnvironmentPart2D<T>());
    const std::vector<GUID_t> own = {part->getGUID()};
    EXPECT_EQ(own, walked(part.get()));

    // A replacement reaches all of them.
    HashMap<GUID_t, GUID_t> replacements;
    std::vector<GUID_t> turned;
    for (const GUID_t& guid : expected) {
        GUID_t other = guid;
        // Flipping all bits of a byte gives a different value for any input, for example 0x0F
        // becomes 0xF0, so no GUID is mapped to itself.
        other.m_bytes[0] ^= 0xFF;
        replacements.insert(guid, other);
        turned.push_back(other);
    }
    scene->replaceGUIDsWhereAvailable(1, replacements);
    // The changed GUIDs come in the old order, which shows that each object got its own
    // replacement.
    EXPECT_EQ(turned, walked(scene.get()));
}

// Raw, vbf, XML and JSON, through memory and files named by extension.
TYPED_TEST(Scene2DTest, EveryEncodingRestoresEveryField)
{
    typedef TypeParam T;
    Owned<Scene2D<T>> scene(newFilledScene<T>());
    Owned<SceneEnvironmentPart2D<T>> part(new SceneEnvironmentPart2D<T>());
    part->setName(String("environment"));
    // Made before saving, so that the stored part has a GUID to compare after reading.
    part->getGUID();
    Owned<Scene2D<T>> empty(new Scene2D<T>());
    ProjectFiles files;
    for (const char* encoding : kProjectEncodings) {
        for (bool throughFile : {false, true}) {
            SCOPED_TRACE(std::string(encoding) + (throughFile ? " file" : " memory"));
            // A null pointer sends the round trip through memory, the address of files through the
            // directory.
            const ProjectFiles* where = throughFile ? &files : nullptr;
            Owned<Scene2D<T>> read(savedAndLoaded<Scene2D<T>>(scene.get(), encoding, "sc2d", where));
            ASSERT_NE(nullptr, read.get()) << this->m_setup.logText();
            expectFilledContent(read.get());
            EXPECT_TRUE(scene->getGUID() == read->getGUID());
            expectEmptyUnfoldedData(read.get());

            // Members that were null when saved must come back as null, not as empty objects made
            // on the way.
            Owned<Scene2D<T>> readEmpty(savedAndLoaded<Scene2D<T>>(empty.get(), encoding, "sc2d", where));
            ASSERT_NE(nullptr, readEmpty.get());
            EXPECT_EQ(nullptr, readEmpty->getSpace());
            EXPECT_EQ(nullptr, readEmpty->getStages());
            EXPECT_EQ(0.0, readEmpty->getGravityForce());

            Owned<SceneEnvironmentPart2D<T>> readPart(
                savedAndLoaded<SceneEnvironmentPart2D<T>>(part.get(), encoding, "2d", where));
            ASSERT_NE(nullptr, readPart.get());
            EXPECT_STREQ("environment", readPart->getName().getData());
            EXPECT_TRUE(part->getGUID() == readPart->getGUID());
            EXPECT_EQ(nullptr, readPart->getEmbeddedResourcesPack());
        }
    }
}

// In XML the name is an attribute; the space, the stages and then the
// gravity are child elements, and a stage without arrays writes nothing
// for them.
TYPED_TEST(Scene2DTest, XmlWritesTheGravityAsAnElementAfterTheStages)
{
    typedef TypeParam T;
    Owned<Scene2D<T>> scene(newFilledScene<T>());
    // A third stage with neither array, whose element should therefore have no children.
    addStage(scene.get(), "bare", 0, 0);
    const std::string xml = savedText(scene.get(), "xml");
    const std::string element = std::string("<fileObject className=\"Scene2D{") + word<T>() + "}\"";
    const size_t at = xml.find(element);
    ASSERT_NE(std::string::npos, at) << xml;
    // Cuts out the start tag up to its first '>', so the next two checks see the scene's own
    // attributes and not those of its children.
    const std::string tag = xml.substr(at, xml.find('>', at) - at);
    EXPECT_NE(std::string::npos, tag.find("name=\"stored\"")) << tag;
    EXPECT_EQ(std::string::npos, tag.find("gravityForce")) << tag;
    // The line break and the four spaces pin the match to a direct child of the root; deeper
    // elements are indented further.
    const size_t space = xml.find("\n    <space className=");
    const size_t stages = xml.find("\n    <stages className=");
    // Ends with the closing tag, so a match means that the gravity is the last child.
    const size_t gravity = xml.find("\n    <gravityForce> -9.81 </gravityForce>\n</fileObject>");
    ASSERT_NE(std::string::npos, space) << xml;
    EXPECT_LT(space, stages);
    EXPECT_LT(stages, gravity);
    const std::string bare = std::string("<item className=\"SceneStage2D{") + word<T>() + "}\"";
    EXPECT_NE(std::string::npos, xml.find(bare));
    // The tag closes itself right after the name, which leaves no room for array elements.
    EXPECT_NE(std::string::npos, xml.find("name=\"bare\" />")) << xml;
    EXPECT_NE(std::string::npos, savedText(scene.get(), "json").find("\"gravityForce\":-9.81"));
}

// Stored XML changed before reading.
TYPED_TEST(Scene2DTest, ReadingSkipsMembersOfTheWrongKind)
{
    typedef TypeParam T;
    Owned<Scene2D<T>> scene(newFilledScene<T>());
    const std::string xml = savedText(scene.get(), "xml");
    // Has to match the saved text exactly, including the order of the attributes, because the
    // cases replace it as plain text.
    const std::string spaceClass = std::string("<space className=\"Element2D{") + word<T>() +
                                   "}\" classGUID=\"0f5f5049-d980-430d-a860-45a3e1771d48\"";
    const std::string listClass = "className=\"ListOfObjects\" classGUID=\"5deface1-0c16-47c9-b72a-cb416064089a\"";
    const std::string arrayClass = "className=\"ArrayOfObjects\" classGUID=\"deb9249f-e9df-4cd1-9c2e-48be739b95ea\"";
    const std::string otherWord = sizeof(T) == 4 ? "double" : "float";
    // One change to the stored text, m_from into m_to, with the tree and the stages that should be
    // left after reading it.
    struct Case {
        const char* m_what;
        std::string m_from;
        std::string m_to;
        const char* m_tree;
        std::string m_stages;
    };
    // A wrong class on the space or the stages costs that member alone. On the attribute arrays it
    // costs nothing: the stages are expected unchanged, with [2/1] and [1/-].
    const Case cases[] = {
        {"space of a class that is no element", spaceClass,
         "<space className=\"SceneStage\" classGUID=\"25bc7135-daf0-4880-95ef-296149dec9f4\"", "(none)",
         filledStages<T>()},
        {"space of the other number type", spaceClass,
         "<space className=\"Element2D{" + otherWord + "}\" classGUID=\"0f5f5049-d980-430d-a860-45a3e1771d48\"",
         "(none)", filledStages<T>()},
        {"space of an unknown class", spaceClass, "<space className=\"NoSuchElement\"", "(none)", filledStages<T>()},
        {"stages without class", "<stages " + listClass, "<stages", kFilledTree, "(none)"},
        {"stages of another kind", "<stages " + listClass, "<stages " + arrayClass, kFilledTree, "(none)"},
        {"collision array without class", "<collisionAttributes " + arrayClass, "<collisionAttributes",
         kFilledTree, filledStages<T>()},
        {"rigid-body array of an unknown class", "<rigidBodyAttributes " + arrayClass,
         "<rigidBodyAttributes className=\"NoSuchArray\"", kFilledTree, filledStages<T>()},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_what);
        // Each case starts again from the unchanged xml, so the changes do not add up.
        Owned<Scene2D<T>> read(loadedAs<Scene2D<T>>(replacedOnce(xml, item.m_from, item.m_to), "xml"));
        ASSERT_NE(nullptr, read.get()) << this->m_setup.logText();
        EXPECT_STREQ("stored", read->getName().getData());
        // Uses getSpace() with a const_cast because getMutableSpace() would make a missing space
        // and turn the expected "(none)" into "space".
        EXPECT_EQ(item.m_tree, treeOf(const_cast<IElement2D<T>*>(read->getSpace())));
        EXPECT_EQ(item.m_stages, stagesOf(read->getStages()));
        EXPECT_EQ(-9.81, read->getGravityForce());
    }
}

// A space tied to a file is saved into it and comes back; a referred file
// that holds no 2D element of the scene's type fails the read.
TYPED_TEST(Scene2DTest, ASpaceInAFileOfItsOwn)
{
    typedef TypeParam T;
    Owned<Scene2D<T>> scene(newFilledScene<T>());
    // Ties the space to a relative file name; with the directory handed to the save and load calls
    // it ends up as files.path() + "space.v2d".
    scene->getMutableSpace(0)->setFilePath(String("space.v2d"));
    ProjectFiles files;
    const String directory(files.path().c_str());
    for (const char* encoding : kProjectEncodings) {
        SCOPED_TRACE(encoding);
        Owned<Scene2D<T>> read(savedAndLoaded<Scene2D<T>>(scene.get(), encoding, "sc2d", &files));
        ASSERT_NE(nullptr, read.get()) << this->m_setup.logText();
        expectFilledContent(read.get());
    }
    const std::string path = files.path() + "stored.xsc2d";
    // Writes the scene file and the space file again; the loop below overwrites the latter while
    // the scene file stays as it is.
    ASSERT_EQ(1, vek_saveToFile(scene.get(), String(path.c_str()), String(), 1, directory));
    const String spacePath((files.path() + "space.v2d").c_str());
    Owned<SceneStage2D<T>> stage(new SceneStage2D<T>());
    Owned<Element2D<double>> doubleElement(new Element2D<double>());
    Owned<Element2D<float>> floatElement(new Element2D<float>());
    // One object that is no element at all, and one element of the other number type.
    IObject* others[] = {stage.get(), sizeof(T) == 4 ? static_cast<IObject*>(doubleElement.get())
                                                     : static_cast<IObject*>(floatElement.get())};
    for (IObject* other : others) {
        SCOPED_TRACE(other->getClassName().getData());
        ASSERT_EQ(1, vek_saveToFile(other, spacePath, String(), 0, directory));
        // The whole read gives null here, unlike a wrong class inside the scene's own file, which
        // only leaves the space out.
        EXPECT_EQ(nullptr, vek_loadFromFile(String(path.c_str()), String(), directory));
    }
}

// Code outside the module holds 2D scenes through WScene2D: it reaches this
// class, its unfolded data and its steps.
TYPED_TEST(Scene2DTest, TheWrapperReachesTheClassAndItsUnfoldedData)
{
    typedef TypeParam T;
    Owned<WScene2D<T>> wrapper(new WScene2D<T>());
    wrapper->initObjectInterface();
    // The object behind the wrapper is this module's class, so the calls below exercise Scene2D
    // and not a substitute.
    ASSERT_NE(nullptr, dynamic_cast<Scene2D<T>*>(wrapper->m_interfaceScene2D));
    IElement2D<T>* space = wrapper->getMutableSpace(0);
    addElement<T>(space, "child");
    wrapper->setGravityForce(2.5);
    wrapper->getScene2DReserved()->getMutableUnfoldedData().m_elements.pushBack({0, held(space), nullptr});
    // Two holders, the scene and the record.
    EXPECT_EQ(1u, space->getReferenceCount());

    Owned<WScene2D<T>> copy(new WScene2D<T>());
    copy->initObjectInterface();
    // Takes over the tree and the gravity but not the record, just as clone() does.
    copy->copy_Backwards(wrapper.get());
    EXPECT_EQ("space(child)", treeOf(copy->getMutableSpace(0)));
    EXPECT_EQ(2.5, copy->getGravityForce());
    EXPECT_EQ(0u, copy->getScene2DReserved()->getUnfoldedData().m_elements.getSize());

    // After release and init the wrapper can be used again and holds neither the old space nor the
    // old record.
    wrapper->release_Backwards();
    wrapper->init_Backwards();
    EXPECT_EQ(nullptr, wrapper->getSpace());
    EXPECT_EQ(0u, wrapper->getScene2DReserved()->getUnfoldedData().m_elements.getSize());
}

// A space with a compression descriptor is stored compressed and comes
// back; data that does not decompress to its stored size fails the read.
TYPED_TEST(Scene2DTest, ACompressedSpace)
{
    typedef TypeParam T;
    Owned<Scene2D<T>> scene(newFilledScene<T>());
    Owned<ILz4CompressionInfo> info(vek_createObject<ILz4CompressionInfo>());
    ASSERT_NE(nullptr, info.get());
    info->setFormatName(String("lz4"));
    // The attached descriptor is what makes the writer compress this element.
    scene->getMutableSpace(0)->setAttachedObject(info.get());
    for (const char* encoding : kProjectEncodings) {
        SCOPED_TRACE(encoding);
        Owned<Scene2D<T>> read(loadedAs<Scene2D<T>>(savedText(scene.get(), encoding), encoding));
        ASSERT_NE(nullptr, read.get()) << this->m_setup.logText();
        expectFilledContent(read.get());
    }
    const std::string xml = savedText(scene.get(), "xml");
    // Without this check the round trips above would also pass if the space had been written
    // uncompressed.
    ASSERT_NE(std::string::npos, xml.find("<space className=\"CompressedObject\"")) << xml;
    const std::string sizeMark = "decompressSize=\"";
    // Start and end of the digits between the quotes of the first decompressSize attribute.
    const size_t sizeAt = xml.find(sizeMark) + sizeMark.size();
    const size_t sizeEnd = xml.find('"', sizeAt);
    std::string shorter = xml;
    // Stores a size one too small, say 499 instead of 500. The offsets were taken from xml and
    // still fit, because shorter is an unchanged copy up to here.
    shorter.replace(sizeAt, sizeEnd - sizeAt, std::to_string(std::stoul(xml.substr(sizeAt, sizeEnd - sizeAt)) - 1));
    EXPECT_EQ(nullptr, loadedAs<Scene2D<T>>(shorter, "xml"));
}

// Uses plain TEST without the fixture: each case sets up its own SceneSetup in the child process
// that is meant to end.
TEST(Scene2DDeathTest, MembersThatCannotBeMadeEndTheProcess)
{
    // A plain function pointer is enough, since the lambdas capture nothing; m_message is a
    // regular expression, hence the escaped parentheses.
    struct Case {
        void (*m_run)();
        const char* m_message;
    };
    // Made with the application data, asked for without it.
    const Case cases[] = {
        {[] {
             Scene2D<float> scene;
             vek_setApplicationData(nullptr);
             scene.getMutableSpace(0);
         },
         "assert\\(m_space != NULL\\)"},
        {[] {
             Scene2D<double> scene;
             vek_setApplicationData(nullptr);
             scene.getMutableStages(0);
         },
         "assert\\(m_stages != NULL\\)"},
        {[] {
             SceneStage2D<float> stage;
             vek_setApplicationData(nullptr);
             stage.getMutableCollisionAttributes(0);
         },
         "assert\\(m_collisionAttributes != NULL\\)"},
        {[] {
             SceneStage2D<double> stage;
             vek_setApplicationData(nullptr);
             stage.getMutableRigidBodyAttributes(0);
         },
         "assert\\(m_rigidBodyAttributes != NULL\\)"},
    };
    for (const Case& item : cases) {
        // The statement runs in a child process, so removing the application data does not reach
        // other tests. Death tests match only stderr, which is why stdout is redirected there
        // first. The process must leave by exit code 1, not by a signal.
        EXPECT_EXIT(
            {
                dup2(2, 1);
                SceneSetup setup(false);
                item.m_run();
            },
            testing::ExitedWithCode(1), item.m_message);
    }
    // These keep the application data; the null source alone ends the process. The pattern also
    // asks for the class name ahead of the assertion.
    const Case copies[] = {
        {[] { Scene2D<float>().copy_Backwards(nullptr); }, "Scene2D.*assert\\(p_src != NULL\\)"},
        {[] { SceneStage2D<double>().copy_Backwards(nullptr); }, "SceneStage2D.*assert\\(p_src != NULL\\)"},
        {[] { SceneEnvironmentPart2D<float>().copy_Backwards(nullptr); },
         "SceneEnvironmentPart2D.*assert\\(p_src != NULL\\)"},
    };
    for (const Case& item : copies) {
        EXPECT_EXIT(
            {
                dup2(2, 1);
                SceneSetup setup(false);
                item.m_run();
            },
            testing::ExitedWithCode(1), item.m_message);
    }
}

}  // namespace test_scene_2d
