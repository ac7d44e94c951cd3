// The scene level's list of scenes: made on demand, deep copies, clearing,
// its place among the stored fields and its reading when the stored class
// does not fit.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "vek_common/containers/vek_list.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/serialization/vek_file_format_header.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_project/scenes/vek_test_scene_setup.h"
#include "vek_core/vek_test_serialization.h"
#include "vek_test_owned.h"

namespace test_scene_level {

using namespace vek;
using namespace vek_test;

class SceneLevelTest : public testing::Test {
protected:
    SceneSetup m_setup;
};

// A level "levelName" holding a Scene, a SceneStage and a SceneEnvironmentPart
// named "scene", "stage" and "environment".
SceneLevel* newFilledLevel()
{
    SceneLevel* level = new SceneLevel();
    level->setName(String("levelName"));
    Scene* scene = new Scene();
    scene->setName(String("scene"));
    SceneStage* stage = new SceneStage();
    stage->setName(String("stage"));
    SceneEnvironmentPart* environment = new SceneEnvironmentPart();
    environment->setName(String("environment"));
    IListOfObjects* scenes = level->getMutableScenes(0);
    // The list takes a reference of its own; the creator's share goes.
    for (IObject* entry : {static_cast<IObject*>(scene), static_cast<IObject*>(stage),
                           static_cast<IObject*>(environment)}) {
        scenes->pushBack(entry);
        entry->release();
    }
    return level;
}

// "Class:name" of each entry of the level's list, joined by blanks;
// "(none)" without a list.
std::string sceneNames(const ISceneLevel* p_level)
{
    const IListOfObjects* scenes = p_level->getScenes();
    if (scenes == nullptr) {
        return "(none)";
    }
    std::string text;
    for (IListOfObjects::const_iterator it = scenes->begin(); it != scenes->end(); ++it) {
        IObject* entry = *it;
        text += text.empty() ? "" : " ";
        if (entry == nullptr) {
            text += "null";
            continue;
        }
        text += entry->getClassName().getData();
        text += ":";
        if (IScene* scene = dynamic_cast<IScene*>(entry)) {
            text += scene->getName().getData();
        } else if (ISceneStage* stage = dynamic_cast<ISceneStage*>(entry)) {
            text += stage->getName().getData();
        } else if (ISceneEnvironmentPart* environment = dynamic_cast<ISceneEnvironmentPart*>(entry)) {
            text += environment->getName().getData();
        }
    }
    return text;
}

const char* const s_filledNames = "Scene:scene SceneStage:stage SceneEnvironmentPart:environment";

TEST_F(SceneLevelTest, TheListIsMadeOnDemandAndHeldOnce)
{
    Owned<SceneLevel> level(new SceneLevel());
    EXPECT_EQ(nullptr, level->getScenes());
    level->releaseScenes();
    EXPECT_EQ(nullptr, level->getScenes());

    IListOfObjects* scenes = level->getMutableScenes(0);
    ASSERT_NE(nullptr, scenes);
    EXPECT_EQ(VEK_LIST_OF_OBJECTS_CLASS_GUID, scenes->getClassGUID());
    EXPECT_TRUE(scenes->isEmpty());
    EXPECT_EQ(0u, scenes->getReferenceCount());
    EXPECT_EQ(scenes, level->getScenes());
    EXPECT_EQ(scenes, level->getMutableScenes(0));
    EXPECT_EQ(0u, scenes->getReferenceCount());

    EXPECT_EQ(scenes, level->getMutableScenes(1));
    EXPECT_EQ(1u, scenes->getReferenceCount());
    // The level gives up its reference; the caller's keeps the list.
    level->releaseScenes();
    EXPECT_EQ(nullptr, level->getScenes());
    EXPECT_EQ(0u, scenes->getReferenceCount());
    scenes->release();
}

TEST_F(SceneLevelTest, ClonesHoldDeepCopiesOfTheList)
{
    Owned<SceneLevel> level(newFilledLevel());
    Owned<IObject> cloned(level->clone());
    SceneLevel* clone = dynamic_cast<SceneLevel*>(cloned.get());
    ASSERT_NE(nullptr, clone);
    EXPECT_STREQ("levelName", clone->getName().getData());
    EXPECT_EQ(s_filledNames, sceneNames(clone));
    ASSERT_NE(nullptr, clone->getScenes());
    EXPECT_NE(level->getScenes(), clone->getScenes());
    EXPECT_NE(level->getScenes()->front(), clone->getScenes()->front());

    // Changing the clone's entries leaves the original's.
    dynamic_cast<IScene*>(clone->getScenes()->front())->setName(String("changed"));
    clone->getMutableScenes(0)->pushBack(nullptr);
    EXPECT_EQ(s_filledNames, sceneNames(level.get()));

    Owned<IObject> emptyClone(Owned<SceneLevel>(new SceneLevel()).get()->clone());
    EXPECT_EQ(nullptr, dynamic_cast<SceneLevel*>(emptyClone.get())->getScenes());
    EXPECT_EQ(nullptr, dynamic_cast<SceneLevel*>(emptyClone.get())->getEmbeddedResourcesPack());
}

// The old list is released by copies, by clear and by reading, each of
// which leaves the level with its own list or none.
TEST_F(SceneLevelTest, CopiesClearAndReadsReleaseTheOldList)
{
    Owned<SceneLevel> source(newFilledLevel());
    const std::string stored = savedText(source.get(), "xml");
    enum Way { COPY, PART_COPY, CLEAR, READ };
    for (Way way : {COPY, PART_COPY, CLEAR, READ}) {
        SCOPED_TRACE(way);
        Owned<SceneLevel> level(new SceneLevel());
        level->setName(String("old"));
        IListOfObjects* old = level->getMutableScenes(1);
        switch (way) {
            case COPY:
                level->copyFromSameClass(source.get());
                break;
            case PART_COPY:
                // The private part's copy alone also gives up what was held.
                level->getSceneLevelReserved()->copy_This(source.get());
                break;
            case CLEAR:
                level->clear();
                break;
            case READ: {
                // Read in place, as the file reader does for a new object.
                IDeserializer* deserializer = vek_getDeserializerFromFileExtension(String("xml"));
                ASSERT_NE(nullptr, deserializer);
                bool_t exists = 0;
                FileFormatHeader header;
                ASSERT_EQ(1, deserializer->begin(stored.data(), stored.size()));
                ASSERT_EQ(1, deserializer->readHeaderFromFile(exists, header));
                ASSERT_EQ(1, deserializer->beginReadSingleObject(String("fileObject"), exists));
                EXPECT_EQ(1, level->readSerialized(deserializer));
                deserializer->endReadSingleObject();
                deserializer->end();
                deserializer->release();
                break;
            }
        }
        EXPECT_EQ(0u, old->getReferenceCount());
        EXPECT_NE(old, level->getScenes());
        old->release();
        EXPECT_EQ(way == CLEAR ? "(none)" : s_filledNames, sceneNames(level.get()));
        EXPECT_STREQ(way == CLEAR ? "" : "levelName", level->getName().getData());
    }
}

TEST_F(SceneLevelTest, EveryEncodingRestoresTheScenes)
{
    Owned<SceneLevel> level(newFilledLevel());
    level->getMutableScenes(0)->pushBack(nullptr);
    Owned<SceneLevel> empty(new SceneLevel());
    for (const char* encoding : {"raw", "vbf", "xml", "json"}) {
        SCOPED_TRACE(encoding);
        Owned<SceneLevel> read(loadedAs<SceneLevel>(savedText(level.get(), encoding), encoding));
        ASSERT_NE(nullptr, read.get()) << m_setup.logText();
        EXPECT_STREQ("levelName", read->getName().getData());
        EXPECT_EQ(std::string(s_filledNames) + " null", sceneNames(read.get()));
        EXPECT_EQ(nullptr, read->getEmbeddedResourcesPack());

        Owned<SceneLevel> readEmpty(loadedAs<SceneLevel>(savedText(empty.get(), encoding), encoding));
        ASSERT_NE(nullptr, readEmpty.get()) << m_setup.logText();
        EXPECT_EQ(nullptr, readEmpty->getScenes());
        EXPECT_EQ(nullptr, readEmpty->getEmbeddedResourcesPack());
    }
}

// The vbf header declares the level's fields in their order.
TEST_F(SceneLevelTest, BinaryEncodingsKeepTheFieldOrder)
{
    Owned<SceneLevel> level(newFilledLevel());
    const std::string vbf = savedText(level.get(), "vbf");
    // The names as the vbf header stores them (base64).
    const size_t structure = vbf.find("U2NlbmVMZXZlbA==");  // SceneLevel
    ASSERT_NE(std::string::npos, structure);
    size_t at = structure;
    for (const char* field : {"Z3VpZA==", "bmFtZQ==", "c2NlbmVz", "ZW1iZWRkZWRSZXNvdXJjZXNQYWNr"}) {
        const size_t next = vbf.find(field, at);
        ASSERT_NE(std::string::npos, next) << field;
        EXPECT_LT(at, next);
        at = next;
    }
}

// In XML the name is an attribute of the level's element and the list a
// child element; a missing pack writes nothing.
TEST_F(SceneLevelTest, XmlPutsTheNameInAnAttributeAndTheListInAnElement)
{
    Owned<SceneLevel> level(newFilledLevel());
    const std::string xml = savedText(level.get(), "xml");
    const size_t element = xml.find("<fileObject className=\"SceneLevel\"");
    ASSERT_NE(std::string::npos, element) << xml;
    const size_t end = xml.find('>', element);
    EXPECT_NE(std::string::npos, xml.substr(element, end - element).find("name=\"levelName\"")) << xml;
    EXPECT_NE(std::string::npos, xml.find("<scenes className=\"ListOfObjects\"", end)) << xml;
    EXPECT_EQ(std::string::npos, xml.find("embeddedResourcesPack")) << xml;
    const std::string json = savedText(level.get(), "json");
    EXPECT_NE(std::string::npos, json.find("\"name\":\"levelName\"")) << json;
    EXPECT_EQ(std::string::npos, json.find("embeddedResourcesPack")) << json;
}

// Stored XML changed before reading: what is missing keeps its cleared
// value; a list whose class does not fit is read as a ListOfObjects; a pack
// whose class does not fit is skipped.
TEST_F(SceneLevelTest, ReadingFillsInWhatTheDataLacks)
{
    Owned<SceneLevel> level(newFilledLevel());
    const std::string xml = savedText(level.get(), "xml");
    const std::string listClass = "className=\"ListOfObjects\" classGUID=\"5deface1-0c16-47c9-b72a-cb416064089a\"";
    ASSERT_NE(std::string::npos, xml.find(listClass)) << xml;
    const std::string sceneClass = "className=\"Scene\" classGUID=\"97486df0-a610-419b-b9e2-f4b596aab89c\"";
    const std::string packElement =
        "<embeddedResourcesPack " + sceneClass + " guid=\"\" name=\"notAPack\" />\n</fileObject>";
    struct Case {
        const char* m_what;
        std::string m_from;
        std::string m_to;
        const char* m_name;
        const char* m_scenes;
    };
    const Case cases[] = {
        {"no name", " name=\"levelName\"", "", "", s_filledNames},
        {"list without class", listClass, "", "levelName", s_filledNames},
        {"list of an unknown class", listClass, "className=\"NoSuchList\"", "levelName", s_filledNames},
        {"list of another kind", listClass, sceneClass, "levelName", s_filledNames},
        {"pack of another kind", "</fileObject>", packElement, "levelName", s_filledNames},
        {"pack of an unknown class", "</fileObject>",
         "<embeddedResourcesPack className=\"NoSuchPack\" guid=\"\" />\n</fileObject>", "levelName", s_filledNames},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_what);
        std::string changed = xml;
        const size_t at = changed.find(item.m_from);
        ASSERT_NE(std::string::npos, at);
        changed.replace(at, item.m_from.size(), item.m_to);
        Owned<SceneLevel> read(loadedAs<SceneLevel>(changed, "xml"));
        ASSERT_NE(nullptr, read.get()) << changed << m_setup.logText();
        EXPECT_STREQ(item.m_name, read->getName().getData());
        EXPECT_EQ(item.m_scenes, sceneNames(read.get()));
        ASSERT_NE(nullptr, read->getScenes());
        EXPECT_EQ(VEK_LIST_OF_OBJECTS_CLASS_GUID, read->getScenes()->getClassGUID());
        EXPECT_EQ(nullptr, read->getEmbeddedResourcesPack());
    }
}

TEST_F(SceneLevelTest, OnlyTheLevelsOwnGUIDIsCollected)
{
    Owned<SceneLevel> level(newFilledLevel());
    const GUID_t own = level->getGUID();
    level->getScenes()->front()->getGUID();
    List<GUID_t> guids;
    level->collectGUIDsWhereAvailable(1, guids);
    ASSERT_EQ(1u, guids.getSize());
    EXPECT_EQ(own, *guids.begin());
}

TEST(SceneLevelDeathTest, AListThatCannotBeMadeEndsTheProcess)
{
    EXPECT_EXIT(
        {
            dup2(2, 1);
            SceneSetup setup(false);
            SceneLevel level;
            vek_setApplicationData(nullptr);
            level.getMutableScenes(1);
        },
        testing::ExitedWithCode(1), "assert\\(m_scenes != NULL\\)");
}

}  // namespace test_scene_level

namespace test_scene_level {

// The recording serializer, noting null objects among the fields.
class NullNotingSerializer : public RecordingSerializer {
public:
    explicit NullNotingSerializer(bool_t p_binary) : RecordingSerializer(p_binary) {}

    bool_t writeNullSingleObject() override
    {
        m_fields.push_back({"null object", "", "", false});
        return 1;
    }
};

// What a serializer double sees of a level without members: in the one run
// of a binary encoding the name as an attribute, then the two null members;
// in a text encoding the name in the first run, the null members in the
// second. A failed write ends the run.
TEST_F(SceneLevelTest, WritesRunOnceForBinaryAndTwiceForText)
{
    Owned<SceneLevel> level(new SceneLevel());
    level->setName(String("runs"));
    const std::vector<WrittenField> expected = {{"string", "guid", "", true},
                                                {"string", "name", "runs", true},
                                                {"null object", "", "", false},
                                                {"null object", "", "", false}};
    for (bool_t binary : {bool_t(1), bool_t(0)}) {
        SCOPED_TRACE(binary);
        NullNotingSerializer serializer(binary);
        bool_t hasObjectMembers = 0;
        EXPECT_EQ(1, level->writeSerialized(&serializer, 0, hasObjectMembers));
        EXPECT_EQ(expected, serializer.m_fields);

        NullNotingSerializer failing(binary);
        failing.m_failAt = 1;
        EXPECT_EQ(0, level->writeSerialized(&failing, 0, hasObjectMembers));
        EXPECT_EQ(std::vector<WrittenField>(expected.begin(), expected.begin() + 2), failing.m_fields);
    }
}

// A read that fails inside the list keeps the name read before it, and the
// list object it was reading.
TEST_F(SceneLevelTest, AFailedReadKeepsWhatWasReadBeforeIt)
{
    Owned<SceneLevel> level(newFilledLevel());
    std::string xml = savedText(level.get(), "xml");
    // The stage's GUID is no GUID.
    const std::string stage = "className=\"SceneStage\" classGUID=\"25bc7135-daf0-4880-95ef-296149dec9f4\" guid=\"";
    const size_t at = xml.find(stage);
    ASSERT_NE(std::string::npos, at) << xml;
    xml.insert(at + stage.size(), "x");
    EXPECT_EQ(nullptr, loadedAs<SceneLevel>(xml, "xml"));

    IDeserializer* deserializer = vek_getDeserializerFromFileExtension(String("xml"));
    ASSERT_NE(nullptr, deserializer);
    bool_t exists = 0;
    FileFormatHeader header;
    ASSERT_EQ(1, deserializer->begin(xml.data(), xml.size()));
    ASSERT_EQ(1, deserializer->readHeaderFromFile(exists, header));
    ISceneLevel* partial = nullptr;
    EXPECT_EQ(0, deserializer->readSingleObject<ISceneLevel>(String("fileObject"), exists, &partial, String()));
    deserializer->end();
    deserializer->release();
    Owned<ISceneLevel> read(partial);
    ASSERT_NE(nullptr, read.get());
    EXPECT_STREQ("levelName", read->getName().getData());
    EXPECT_EQ(nullptr, read->getEmbeddedResourcesPack());
    // The list the failed read made stays with the level.
    EXPECT_NE(nullptr, read->getScenes());
}

}  // namespace test_scene_level
