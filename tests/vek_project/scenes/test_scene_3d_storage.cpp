// The 3D scene kinds in every encoding, through memory and files named by
// extension, field by field; and what a reader does with data it cannot
// use: members of the wrong kind, deferred files without an element, GUID
// texts of any length, stored counts no data backs, truncations.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "vek_common/object/vek_object_creation.h"
#include "vek_project/scenes/vek_test_scene_3d_setup.h"
#include "vek_test_owned.h"

namespace test_scene_3d_storage {

using namespace vek;
using namespace vek_test;

// gtest builds a new fixture for each test and number type, so m_setup is constructed before a
// test body starts and outlives the Owned objects local to that body. No log text carries over
// between tests through it.
template <typename T>
class Scene3DStorageTest : public testing::Test {
protected:
    // Failure messages print its log text to show why a read returned null. Test bodies must reach
    // it through this->, because the fixture is a dependent base class there.
    ElementSetup m_setup;
};

typedef testing::Types<float, double> NumberTypes;
TYPED_TEST_SUITE(Scene3DStorageTest, NumberTypes);

// p_bytes with the bytes p_from replaced by p_to where p_from first stands
// after the bytes of p_after.
std::string replacedAfter(const std::string& p_bytes, const std::string& p_after, const std::string& p_from,
                          const std::string& p_to)
{
    // The checks here are EXPECT, not ASSERT, because a function that returns a value cannot use
    // the fatal form. When p_after is missing the bytes come back unchanged, so the caller goes on
    // with valid data and the test is already marked as failed.
    const size_t at = p_bytes.find(p_after);
    EXPECT_NE(std::string::npos, at);
    if (at == std::string::npos) {
        return p_bytes;
    }
    // p_from has to start right behind p_after, with no search further on. The marker's first
    // occurrence is the one used, so callers pick a value that is unlikely to occur earlier in the
    // stored bytes.
    const size_t from = at + p_after.size();
    EXPECT_EQ(p_from, p_bytes.substr(from, p_from.size()));
    std::string changed = p_bytes;
    changed.replace(from, p_from.size(), p_to);
    return changed;
}

// Gives the value as it lies in memory, so it can be found in raw data only where the encoding
// stores the same width and byte order. The width follows the argument: T(1234.5) gives four bytes
// for float and eight for double, while 9.8 is a double in both runs.
template <typename V>
std::string bytesOf(V p_value)
{
    return std::string(reinterpret_cast<const char*>(&p_value), sizeof p_value);
}

// The varint of 0xFFFFFFFF: five bytes that claim 2^32 - 1 items.
const std::string kHugeCount("\xFF\xFF\xFF\xFF\x0F", 5);

// Each object is saved and read back per encoding, once through memory and once through a file. A
// filled scene shows that content survives; empty ones show that members never created stay null
// instead of coming back as empty objects.
TYPED_TEST(Scene3DStorageTest, EveryEncodingRestoresTheLevelScene)
{
    typedef TypeParam T;
    Owned<Scene3D<T>> scene(newLevelScene<T>());
    Owned<Scene3D<T>> empty(new Scene3D<T>());
    ProjectFiles files;
    for (const char* encoding : kProjectEncodings) {
        for (bool throughFile : {false, true}) {
            SCOPED_TRACE(std::string(encoding) + (throughFile ? " file" : " memory"));
            // A null pointer sends the round trip through memory; otherwise the files object
            // supplies the place to store.
            const ProjectFiles* where = throughFile ? &files : nullptr;
            Owned<Scene3D<T>> read(savedAndLoaded<Scene3D<T>>(scene.get(), encoding, "sc3d", where));
            ASSERT_NE(nullptr, read.get()) << this->m_setup.logText();
            // Fog and the light-volume colour are never stored.
            expectLevelContent(read.get(), scene.get(), false);
            EXPECT_TRUE(scene->getGUID() == read->getGUID());
            // The read alone must not fill the unfolded data; it stays empty even though the scene
            // has a space and stages.
            EXPECT_EQ(0u, read->getScene3DReserved()->getUnfoldedData().m_elements.getSize());

            Owned<Scene3D<T>> readEmpty(savedAndLoaded<Scene3D<T>>(empty.get(), encoding, "sc3d", where));
            ASSERT_NE(nullptr, readEmpty.get());
            EXPECT_EQ(nullptr, readEmpty->getSpace());
            EXPECT_EQ(nullptr, readEmpty->getStages());
            EXPECT_EQ(nullptr, readEmpty->getEnvironmentParts());
            EXPECT_EQ(0.0, readEmpty->getGravityForce());
            EXPECT_EQ(0u, readEmpty->getScene3DReserved()->getSequence().getSize());

            // The kinds alone, and the parts that hold nothing.
            Owned<GridSceneStage3D<T>> bareStage(new GridSceneStage3D<T>());
            Owned<GridSceneStage3D<T>> readStage(
                savedAndLoaded<GridSceneStage3D<T>>(bareStage.get(), encoding, "3d", where));
            ASSERT_NE(nullptr, readStage.get());
            EXPECT_EQ(0u, readStage->getGrid().getSize());
            EXPECT_EQ(nullptr, readStage->getGraphicsAspect());
            Owned<LightVolumeSceneEnvironmentPart3D<T>> bareLight(new LightVolumeSceneEnvironmentPart3D<T>());
            Owned<LightVolumeSceneEnvironmentPart3D<T>> readLight(
                savedAndLoaded<LightVolumeSceneEnvironmentPart3D<T>>(bareLight.get(), encoding, "3d", where));
            ASSERT_NE(nullptr, readLight.get());
            EXPECT_EQ(nullptr, readLight->getTextureAttribute());
            EXPECT_TRUE(readLight->getTransformMatrix() == Matrix4x4<T>());
            Owned<SceneStage3D<T>> plainStage(new SceneStage3D<T>());
            // Only the collision attributes are created, by asking for the mutable ones. After the
            // read they must exist, although nothing was put into them, while the rigid body
            // attributes, never asked for, must still be null.
            plainStage->getMutableCollisionAttributes(0);
            Owned<SceneStage3D<T>> readPlain(savedAndLoaded<SceneStage3D<T>>(plainStage.get(), encoding, "3d", where));
            ASSERT_NE(nullptr, readPlain.get());
            ASSERT_NE(nullptr, readPlain->getCollisionAttributes());
            EXPECT_EQ(nullptr, readPlain->getRigidBodyAttributes());
            Owned<SceneEnvironmentPart3D<T>> plainPart(new SceneEnvironmentPart3D<T>());
            plainPart->setName(String("environment"));
            Owned<SceneEnvironmentPart3D<T>> readPart(
                savedAndLoaded<SceneEnvironmentPart3D<T>>(plainPart.get(), encoding, "3d", where));
            ASSERT_NE(nullptr, readPart.get());
            EXPECT_STREQ("environment", readPart->getName().getData());
        }
    }
}

// Reading into a used object starts from a cleared one: a light volume
// whose data has no matrix gets the identity.
TYPED_TEST(Scene3DStorageTest, ReadingClearsFirst)
{
    typedef TypeParam T;
    Owned<Scene3D<T>> scene(newLevelScene<T>());
    // The light is borrowed from the scene and stays valid only as long as the scene does, so it
    // is not wrapped in Owned.
    LightVolumeSceneEnvironmentPart3D<T>* light = firstLightVolume(scene.get());
    const std::string xml = savedText(light, "xml");
    const size_t begin = xml.find("<transformMatrix");
    const size_t end = xml.find("</transformMatrix>");
    ASSERT_NE(std::string::npos, begin) << xml;
    ASSERT_NE(std::string::npos, end);
    std::string withoutMatrix = xml;
    // Cuts from the opening tag through the whole closing tag, which is 18 characters long: with
    // begin at 100 and end at 300, 218 characters go. Leaving part of the tag behind would make
    // the XML malformed and test something else.
    withoutMatrix.erase(begin, end + std::strlen("</transformMatrix>") - begin);
    Owned<LightVolumeSceneEnvironmentPart3D<T>> read(
        loadedAs<LightVolumeSceneEnvironmentPart3D<T>>(withoutMatrix, "xml"));
    ASSERT_NE(nullptr, read.get()) << this->m_setup.logText();
    EXPECT_TRUE(read->getTransformMatrix() == Matrix4x4<T>());
    // Only the matrix was cut out, so the texture attribute must still arrive.
    ASSERT_NE(nullptr, read->getTextureAttribute());

    // Settings that are not stored read back as a new scene has them.
    scene->setGravityForce(1.0);
    const std::string stored = savedText(scene.get(), "raw");
    scene->setFogEndDistance(12.0f);
    Owned<Scene3D<T>> again(loadedAs<Scene3D<T>>(stored, "raw"));
    ASSERT_NE(nullptr, again.get());
    EXPECT_EQ(1.0, again->getGravityForce());
    EXPECT_EQ(0.0f, again->getFogEndDistance());
}

// Stored XML changed before reading: members of a kind the scene cannot
// use are skipped and the read goes on.
TYPED_TEST(Scene3DStorageTest, ReadingSkipsMembersOfTheWrongKind)
{
    typedef TypeParam T;
    Owned<Scene3D<T>> scene(newLevelScene<T>());
    const std::string xml = savedText(scene.get(), "xml");
    // The text stops before the tag's end, so a replacement changes only the class named there.
    // The element's content and closing tag remain, and the reader has to pass over all of that to
    // reach the members behind it.
    const std::string spaceClass = std::string("<space className=\"Element3D{") + numberWord3D<T>() +
                                   "}\" classGUID=\"cd5f30d4-d2fd-423f-b275-84904502ac43\"";
    // Both number types share one class GUID in these texts, so the word in the class name is the
    // only thing that differs in the second case.
    const std::string otherWord = sizeof(T) == 4 ? "double" : "float";
    const std::string meshClass = std::string("<graphicsAspect className=\"MeshElement3D{") + numberWord3D<T>() +
                                  "}\" classGUID=\"1ee04fb8-c56c-4997-b872-e916ff8dd2c3\"";
    struct Case {
        const char* m_what;
        std::string m_from;
        std::string m_to;
        // m_space and m_mesh say which of the two members must survive the change. Each case
        // spoils one and expects the other intact.
        bool m_space;
        bool m_mesh;
    };
    const Case cases[] = {
        {"space of a class that is no element", spaceClass,
         "<space className=\"SceneStage\" classGUID=\"25bc7135-daf0-4880-95ef-296149dec9f4\"", false, true},
        {"space of the other number type", spaceClass,
         "<space className=\"Element3D{" + otherWord + "}\" classGUID=\"cd5f30d4-d2fd-423f-b275-84904502ac43\"",
         false, true},
        {"space of an unknown class", spaceClass, "<space className=\"NoSuchElement\"", false, true},
        {"mesh of a class that is no mesh", meshClass,
         "<graphicsAspect className=\"SceneStage\" classGUID=\"25bc7135-daf0-4880-95ef-296149dec9f4\"", true,
         false},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_what);
        Owned<Scene3D<T>> read(loadedAs<Scene3D<T>>(replacedOnce(xml, item.m_from, item.m_to), "xml"));
        ASSERT_NE(nullptr, read.get()) << this->m_setup.logText();
        EXPECT_STREQ("level", read->getName().getData());
        EXPECT_EQ(item.m_space ? kLevelTree : "(none)", tree3DOf(read->getSpace()));
        // The stage itself must be there even when its mesh was dropped, since the next line
        // dereferences it.
        ASSERT_NE(nullptr, firstGridStage(read.get()));
        EXPECT_EQ(item.m_mesh, firstGridStage(read.get())->getGraphicsAspect() != nullptr);
        // Gravity and the sequence show that the read did not stop at the skipped member.
        EXPECT_EQ(9.8, read->getGravityForce());
        expectLevelSequence<T>(read->getScene3DReserved()->getSequence());
    }
}

// A space tied to a file is saved into it and comes back; a referred file
// that holds no 3D element of the scene's type fails the read.
TYPED_TEST(Scene3DStorageTest, ASpaceInAFileOfItsOwn)
{
    typedef TypeParam T;
    Owned<Scene3D<T>> scene(newLevelScene<T>());
    // With a path set, the space goes to a file of its own, which is why this test passes the
    // files object on every round trip and has no pass through memory.
    scene->getMutableSpace(0)->setFilePath(String("space.v3d"));
    ProjectFiles files;
    const String directory(files.path().c_str());
    for (const char* encoding : kProjectEncodings) {
        SCOPED_TRACE(encoding);
        Owned<Scene3D<T>> read(savedAndLoaded<Scene3D<T>>(scene.get(), encoding, "sc3d", &files));
        ASSERT_NE(nullptr, read.get()) << this->m_setup.logText();
        expectLevelContent(read.get(), scene.get(), false);
    }
    const std::string path = files.path() + "stored.xsc3d";
    // Stored once before the loop. The loop then overwrites only space.v3d, so the scene file
    // keeps referring to a path whose content is of the wrong kind.
    ASSERT_EQ(1, vek_saveToFile(scene.get(), String(path.c_str()), String(), 1, directory));
    const String spacePath((files.path() + "space.v3d").c_str());
    Owned<SceneStage3D<T>> stage(new SceneStage3D<T>());
    Owned<Element3D<double>> doubleElement(new Element3D<double>());
    Owned<Element3D<float>> floatElement(new Element3D<float>());
    // Two objects that must be refused: one that is no element, and an element of the other number
    // type. The casts give both branches of the conditional the same pointer type.
    IObject* others[] = {stage.get(), sizeof(T) == 4 ? static_cast<IObject*>(doubleElement.get())
                                                     : static_cast<IObject*>(floatElement.get())};
    for (IObject* other : others) {
        SCOPED_TRACE(other->getClassName().getData());
        // The save must succeed, so that the null from the load comes from what the file holds and
        // not from a file that is absent. In contrast to a wrong space written inline, which is
        // skipped, this fails the whole scene.
        ASSERT_EQ(1, vek_saveToFile(other, spacePath, String(), 0, directory));
        EXPECT_EQ(nullptr, vek_loadFromFile(String(path.c_str()), String(), directory));
    }
}

// The GUID texts of an entry are read leniently: the bytes the text gives,
// in storage order, up to the first character out of place; the rest zero.
TYPED_TEST(Scene3DStorageTest, EntryGUIDTextsGiveTheBytesTheyHold)
{
    typedef TypeParam T;
    Owned<Scene3D<T>> scene(newLevelScene<T>());
    const std::string xml = savedText(scene.get(), "xml");
    const std::string from = std::string("target=\"") + kLevelTargets[0] + "\"";
    struct Case {
        const char* m_text;
        const char* m_guid;
    };
    // A single digit left over becomes a byte by itself: "abc" gives ab and then 0c. Hyphens count
    // only in their places: in "0123456789" the 8 stands where a hyphen belongs, so reading stops
    // after four bytes. Upper case is accepted, and digits past the sixteenth byte are ignored.
    const Case cases[] = {
        {"", "00000000-0000-0000-0000-000000000000"},
        {"ab", "ab000000-0000-0000-0000-000000000000"},
        {"abc", "ab0c0000-0000-0000-0000-000000000000"},
        {"zz", "00000000-0000-0000-0000-000000000000"},
        {"0123456", "01234506-0000-0000-0000-000000000000"},
        {"01234567-89", "01234567-8900-0000-0000-000000000000"},
        {"0123456789", "01234567-0000-0000-0000-000000000000"},
        {"01234567-89AB-cdef-0123-456789abcdefABCD", "01234567-89ab-cdef-0123-456789abcdef"},
        {"01234567-89ab-cdef-0123-45678", "01234567-89ab-cdef-0123-456708000000"},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_text);
        const std::string changed = replacedOnce(xml, from, std::string("target=\"") + item.m_text + "\"");
        Owned<Scene3D<T>> read(loadedAs<Scene3D<T>>(changed, "xml"));
        ASSERT_NE(nullptr, read.get()) << this->m_setup.logText();
        const Array<SceneSequenceEntry>& sequence = read->getScene3DReserved()->getSequence();
        ASSERT_EQ(3u, sequence.getSize());
        // The cast serves only to call getData; nothing is written through it. Entry 0 is the one
        // whose target was replaced.
        const SceneSequenceEntry& entry = const_cast<Array<SceneSequenceEntry>&>(sequence).getData()[0];
        EXPECT_STREQ(item.m_guid, vek_convertGUIDToString(entry.target).getData());
        // The owner and clip of the same entry must be untouched, so a short or bad target text
        // does not disturb its neighbours.
        EXPECT_TRUE(entry.owner == guidOf(kLevelOwner));
        EXPECT_STREQ("open", entry.clip.getData());
    }
}

// Five raw bytes claiming 2^32 - 1 entries or blocks fail the read with a
// message; nothing is allocated for the claim.
TYPED_TEST(Scene3DStorageTest, CountsNoDataBacksFailCleanly)
{
    typedef TypeParam T;
    Owned<Scene3D<T>> scene(new Scene3D<T>());
    scene->setGravityForce(9.8);
    // Taken before the reads, so the later comparison shows that the log has grown.
    const size_t logged = this->m_setup.logText().size();
    // Gravity is a marker: its eight bytes are easy to find, and the sequence's count follows
    // directly as one zero byte for an empty sequence. That byte is exchanged for the five of the
    // false count.
    const std::string sequenceClaim =
        replacedAfter(savedText(scene.get(), "raw"), bytesOf(9.8), std::string(1, '\0'), kHugeCount);
    EXPECT_EQ(nullptr, loadedAs<Scene3D<T>>(sequenceClaim, "raw"));

    Owned<GridSceneStage3D<T>> stage(new GridSceneStage3D<T>());
    // 1234.5 is exact in both float and double, which makes it a distinct marker in either run.
    stage->setBlockDepth(T(1234.5));
    // After the depth: the grid's count, then the blocks' count.
    const std::string blocksClaim = replacedAfter(savedText(stage.get(), "raw"), bytesOf(T(1234.5)),
                                                  std::string(2, '\0'), std::string(1, '\0') + kHugeCount);
    EXPECT_EQ(nullptr, loadedAs<GridSceneStage3D<T>>(blocksClaim, "raw"));
    EXPECT_LT(logged, this->m_setup.logText().size());

    // The same claim in a block with one entry backed by data reads that
    // entry and fails at the next.
    stage->getMutableBlocks().pushBack(levelBlock<T>(7));
    const std::string oneBlock = savedText(stage.get(), "raw");
    // The explicit length of 2 is needed because the literal starts with a zero byte and would
    // otherwise end up as an empty string. The real block's bytes stay behind the claim.
    const std::string oneClaim =
        replacedAfter(oneBlock, bytesOf(T(1234.5)), std::string("\0\x01", 2), std::string(1, '\0') + kHugeCount);
    EXPECT_EQ(nullptr, loadedAs<GridSceneStage3D<T>>(oneClaim, "raw"));
}

// More than four edges in a block: the first four are read, the rest
// ignored.
TYPED_TEST(Scene3DStorageTest, ABlockReadsFourEdgesAtMost)
{
    typedef TypeParam T;
    Owned<GridSceneStage3D<T>> stage(newLevelStage<T>());
    const std::string xml = savedText(stage.get(), "xml");
    const size_t edges = xml.find("<edges");
    ASSERT_NE(std::string::npos, edges) << xml;
    const size_t close = xml.find("</edges>", edges);
    ASSERT_NE(std::string::npos, close);
    // Searching backwards from the closing tag finds the last edge of the first block. The copy
    // runs through its "/>", so with last at 500 and "/>" at 540 it takes 42 characters.
    const size_t last = xml.rfind("<item", close);
    const std::string item = xml.substr(last, xml.find("/>", last) + 2 - last);
    std::string five = xml;
    // The copy goes in just before the closing tag, so the surplus edge comes after those that
    // must be kept.
    five.insert(close, item + "\n");
    Owned<GridSceneStage3D<T>> read(loadedAs<GridSceneStage3D<T>>(five, "xml"));
    ASSERT_NE(nullptr, read.get()) << this->m_setup.logText() << five.substr(edges, 2000);
    ASSERT_EQ(3u, read->getBlocks().getSize());
    // All three blocks are compared, because a surplus edge that was not passed over properly
    // would upset what follows it in the same block or in the next ones.
    for (uint32_t index = 0; index < 3; ++index) {
        expectLevelBlock<T>(read->getMutableBlocks().getData()[index], index);
    }
}

// Every shorter prefix of a small scene in the binary encodings is refused.
TYPED_TEST(Scene3DStorageTest, EveryTruncationIsRefused)
{
    // The scene is kept small because every prefix is loaded in turn, yet it holds a space, a
    // stage with grid and block, a light volume and a sequence entry, so cuts fall inside each of
    // them.
    typedef TypeParam T;
    Owned<Scene3D<T>> scene(new Scene3D<T>());
    scene->setName(String("s"));
    addElement3D<T>(scene->getMutableSpace(0), "e");
    GridSceneStage3D<T>* stage = new GridSceneStage3D<T>();
    stage->setHBlocks(2);
    stage->setVBlocks(1);
    stage->getMutableGrid().pushBack(1);
    stage->getMutableGrid().pushBack(0);
    stage->getMutableBlocks().pushBack(levelBlock<T>(1));
    scene->getMutableStages(0)->pushBack(stage);
    // Drops the reference that new gave; the scene's list keeps the stage alive from here on. The
    // light below is handed over the same way.
    stage->release();
    LightVolumeSceneEnvironmentPart3D<T>* light = new LightVolumeSceneEnvironmentPart3D<T>();
    scene->getMutableEnvironmentParts(0)->pushBack(light);
    light->release();
    Array<SceneSequenceEntry> sequence;
    sequence.pushBack(sequenceEntry(kLevelTargets[0], kLevelOwner, "c", 1, 2, 3));
    scene->getScene3DReserved()->setSequence(sequence);
    for (const char* encoding : {"raw", "vbf"}) {
        SCOPED_TRACE(encoding);
        const std::string whole = savedText(scene.get(), encoding);
        // The whole data must load first, otherwise the refusals below would prove nothing about
        // the cuts.
        Owned<Scene3D<T>> complete(loadedAs<Scene3D<T>>(whole, encoding));
        ASSERT_NE(nullptr, complete.get());
        EXPECT_EQ(1u, complete->getScene3DReserved()->getSequence().getSize());
        // Starts at 0, so empty data is covered, and stops one byte short of the whole: 100 bytes
        // give the lengths 0 to 99.
        for (size_t length = 0; length < whole.size(); ++length) {
            // Asks for IObject, so that an object of any class coming out of a prefix counts as a
            // failure, not just a scene.
            IObject* read = loadedAs<IObject>(whole.substr(0, length), encoding);
            EXPECT_EQ(nullptr, read) << length << " of " << whole.size();
            // The check above does not stop the loop, so an object that was returned by mistake is
            // released here before the next length is tried.
            if (read != nullptr) {
                read->release();
            }
        }
    }
}

}  // namespace test_scene_3d_storage
