// The project document: its lists made on demand, its pack,
// clearing and deep copies, the two runs of a text encoding's write, and
// its fields in every encoding, through memory and files, with the pack
// stored in a file of its own or compressed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/language/vek_i_program.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/resources/vek_i_resource.h"
#include "vek_common/resources/vek_i_resources_category.h"
#include "vek_common/scenes/vek_w_project.h"
#include "vek_common/storage/vek_i_lz4_compression_info.h"
#include "vek_core/vek_test_serialization.h"
#include "vek_project/scenes/vek_project.h"
#include "vek_project/scenes/vek_scene_2d.h"
#include "vek_project/scenes/vek_test_project_setup.h"
#include "vek_test_owned.h"

namespace test_project {

using namespace vek;
using namespace vek_test;

// gtest builds a new fixture for each test, so every test starts with its own ElementSetup and its
// own log. As a member, m_setup outlives the locals of the test body, so the Owned objects there
// are released while the setup still stands.
class ProjectTest : public testing::Test {
protected:
    // Whether the log holds a line of the project module with p_text.
    bool loggedByProject(const std::string& p_text) const
    {
        // The log is read line by line because the module mark and p_text have to stand on the
        // same line. A search over the whole text would also accept the message from one module
        // and " project " from another line.
        std::istringstream log(m_setup.logText());
        for (std::string line; std::getline(log, line);) {
            if (line.find(" project ") != std::string::npos && line.find(p_text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    ElementSetup m_setup;
};

// A new resource named p_name, owned by the caller.
IResource* newResource(const char* p_name)
{
    IResource* resource = vek_createObject<IResource>();
    EXPECT_NE(nullptr, resource);
    resource->setName(String(p_name));
    return resource;
}

// A new pack with the resource "wall" in the category "Textures".
IResourcesPack* newPack()
{
    IResourcesPack* pack = vek_createObject<IResourcesPack>();
    IResourcesCategory* category = vek_createObject<IResourcesCategory>();
    category->setName(String("Textures"));
    EXPECT_EQ(1, pack->insertCategory(category));
    // The category is still used after its insertion, but the pack keeps it by then; this release
    // gives back only the share from creation. The resource below goes through the same steps with
    // the category as its holder.
    category->release();
    IResource* wall = newResource("wall");
    EXPECT_EQ(1, category->pushBackResource(wall));
    wall->release();
    return pack;
}

// "Textures/wall" when the pack holds the resource; "(none)" without pack.
std::string packContent(IResourcesPack* p_pack)
{
    if (p_pack == nullptr) {
        return "(none)";
    }
    IResourcesCategory* category = p_pack->findCategory(0, String("Textures"));
    if (category == nullptr) {
        // Each stage that can miss has its own text, so a failed comparison shows whether the
        // pack, the category or the resource was absent.
        return "(no category)";
    }
    return category->findResourceByName(0, String("wall")) != nullptr ? "Textures/wall" : "(no wall)";
}

// Hands p_object to the list; the caller's share goes.
void addTo(IListOfObjects* p_list, IObject* p_object)
{
    // The list takes its own reference before the caller's is given back. In the other order an
    // object at count 0 would be destroyed before the list could hold it.
    p_list->pushBack(p_object);
    p_object->release();
}

// Turns a GUID text into a value for keys and comparisons. A text that does not parse is recorded
// as a test failure but does not stop the test, and the value starts out zeroed rather than
// undefined.
GUID_t guidOf(const char* p_text)
{
    GUID_t guid{};
    EXPECT_EQ(1, vek_parseGUID(guid, p_text));
    return guid;
}

// Keys for the graph positions. kGraph gets one node, kNode, while kEmptyGraph gets none, which
// lets the tests tell what a copy keeps from what storage keeps.
const char* const kGraph = "0a0a0a0a-0000-4000-8000-00000000000a";
const char* const kEmptyGraph = "0b0b0b0b-0000-4000-8000-00000000000b";
const char* const kNode = "01010101-0000-4000-8000-000000000001";

// A project "stored" with a scene level holding a 2D scene, two GUI skins,
// one text program, a pack with a resource, and two graphs of which the
// second has no nodes.
Project* newFilledProject()
{
    // The strings and numbers set here are matched by kLevels, kSkins, kPrograms, packContent and
    // storedPositions. A change here needs the same change there.
    Project* project = new Project();
    project->setName(String("stored"));
    SceneLevel* level = new SceneLevel();
    level->setName(String("level"));
    Scene2D<float>* scene = new Scene2D<float>();
    scene->setName(String("scene"));
    addTo(level->getMutableScenes(0), scene);
    addTo(project->getMutableSceneLevels(0), level);
    addTo(project->getMutableGuiSkins(0), newResource("skinA"));
    addTo(project->getMutableGuiSkins(0), newResource("skinB"));
    // The program is made from its class name and reached only through IProgram, so this code
    // needs no header of the concrete class.
    IObject* program = vek_createObjectFromName(String("ExecutableTextProgram"));
    EXPECT_NE(nullptr, program);
    dynamic_cast<IProgram*>(program)->setName(String("program"));
    dynamic_cast<IProgram*>(program)->setContent(String("int main() { return 0; }"));
    addTo(project->getMutableExecutableTextPrograms(0), program);
    IResourcesPack* pack = newPack();
    // The project adds its own reference, count 0 to 1, and the release below brings it back to 0.
    // From then on the project alone keeps the pack.
    project->setResources(pack);
    pack->release();
    GraphNodePositions& positions = project->getMutableGraphNodePositions();
    HashMap<GUID_t, Vector2<float>> nodes;
    // Both coordinates are exact in binary floating point, so they print as 2.500000 and -1.000000
    // after every trip through an encoding.
    nodes.insert(guidOf(kNode), Vector2<float>(2.5f, -1.0f));
    positions.insert(guidOf(kGraph), nodes);
    positions.insert(guidOf(kEmptyGraph), HashMap<GUID_t, Vector2<float>>());
    // The result is dropped on purpose: the call is made so that the project has a GUID before it
    // is copied or stored. A project that was never asked writes an empty "guid", as the test of
    // the two write runs expects.
    project->getGUID();
    return project;
}

// "Class:name" of each object of the list ("(none)" without one).
std::string listContent(const IListOfObjects* p_list)
{
    // A missing list and an empty one give different texts, "(none)" and "", so a test can tell a
    // list that was never made from one without entries.
    if (p_list == nullptr) {
        return "(none)";
    }
    std::string text;
    for (IListOfObjects::const_iterator it = p_list->begin(); it != p_list->end(); ++it) {
        IObject* entry = *it;
        // The space goes before each entry except the first, so two skins read "Resource:skinA
        // Resource:skinB" without a trailing space.
        text += text.empty() ? "" : " ";
        if (entry == nullptr) {
            text += "null";
            continue;
        }
        text += std::string(entry->getClassName().getData()) + ":";
        // A level calls this function again for its scenes and puts the result in brackets, giving
        // "SceneLevel:level[Scene2D{float}:scene]". An object of none of the four kinds leaves
        // just its class name and a colon.
        if (ISceneLevel* level = dynamic_cast<ISceneLevel*>(entry)) {
            text += std::string(level->getName().getData()) + "[" + listContent(level->getScenes()) + "]";
        } else if (IScene* scene = dynamic_cast<IScene*>(entry)) {
            text += scene->getName().getData();
        } else if (IResource* resource = dynamic_cast<IResource*>(entry)) {
            text += resource->getName().getData();
        } else if (IProgram* program = dynamic_cast<IProgram*>(entry)) {
            text += std::string(program->getName().getData()) + "=" + program->getContent().getData();
        }
    }
    return text;
}

// "graph/node=x,y" per node and "graph/" per graph without nodes.
std::vector<std::string> positionsOf(const GraphNodePositions& p_positions)
{
    std::vector<std::string> lines;
    // The walk follows the map's own chain of entries and does not sort, so the lines come in
    // chain order. Tests that compare whole vectors rely on that order being the one in which
    // newFilledProject inserted the graphs.
    for (auto* graph = p_positions.m_first; graph != nullptr; graph = graph->m_next) {
        const std::string graphText = vek_convertGUIDToString(graph->m_first).getData();
        if (graph->m_second.isEmpty()) {
            lines.push_back(graphText + "/");
        }
        for (auto* node = graph->m_second.m_first; node != nullptr; node = node->m_next) {
            // std::to_string prints six decimals, so x = 2.5 and y = -1 end the line with
            // "=2.500000,-1.000000". The expected texts have to use the same form.
            lines.push_back(graphText + "/" + vek_convertGUIDToString(node->m_first).getData() + "=" +
                            std::to_string(node->m_second.x) + "," + std::to_string(node->m_second.y));
        }
    }
    return lines;
}

// What listContent gives for the three lists of newFilledProject. Comparing one string checks
// class, name, order and number of entries together.
const char* const kLevels = "SceneLevel:level[Scene2D{float}:scene]";
const char* const kSkins = "Resource:skinA Resource:skinB";
const char* const kPrograms = "ExecutableTextProgram:program=int main() { return 0; }";

// The positions that survive storage: the one node of kGraph. kEmptyGraph is left out here, and
// expectFilledContent adds it where a copy in memory has to keep it.
std::vector<std::string> storedPositions()
{
    return {std::string(kGraph) + "/" + kNode + "=2.500000,-1.000000"};
}

// Checks each member that newFilledProject fills, except the GUID, which callers compare
// themselves. Pass true for p_withEmptyGraph for copies made in memory and false for a project
// read back from an encoding, where a graph without nodes is lost.
void expectFilledContent(Project* p_project, bool p_withEmptyGraph)
{
    EXPECT_STREQ("stored", p_project->getName().getData());
    EXPECT_EQ(kLevels, listContent(p_project->getSceneLevels()));
    EXPECT_EQ(kSkins, listContent(p_project->getGuiSkins()));
    EXPECT_EQ(kPrograms, listContent(p_project->getExecutableTextPrograms()));
    EXPECT_EQ("Textures/wall", packContent(p_project->getResources(0)));
    std::vector<std::string> positions = storedPositions();
    if (p_withEmptyGraph) {
        positions.push_back(std::string(kEmptyGraph) + "/");
    }
    EXPECT_EQ(positions, positionsOf(p_project->getGraphNodePositions()));
}

// Lists that were never made have to come back as null, not as empty lists, so reading must not
// create what the data marks as absent. The starting count of 0 means a single holder, here the
// Owned.
TEST_F(ProjectTest, ANewProjectHoldsNothingAndReadsBackEmpty)
{
    Owned<Project> project(new Project());
    EXPECT_EQ(0u, project->getReferenceCount());
    for (const char* encoding : kProjectEncodings) {
        SCOPED_TRACE(encoding);
        Owned<Project> read(loadedAs<Project>(savedText(project.get(), encoding), encoding));
        ASSERT_NE(nullptr, read.get()) << m_setup.logText();
        EXPECT_STREQ("", read->getName().getData());
        EXPECT_EQ(nullptr, read->getSceneLevels());
        EXPECT_EQ(nullptr, read->getGuiSkins());
        EXPECT_EQ(nullptr, read->getExecutableTextPrograms());
        EXPECT_EQ(nullptr, read->getResources(0));
        EXPECT_TRUE(read->getGraphNodePositions().isEmpty());
    }
}

// Pointers to the getters and the release method of one list, so that a single test body can run
// the same checks on each of them. The name only labels failures.
struct ListMember {
    const char* m_name;
    // The read getter hands out what is there, null included, and never makes a list. The mutable
    // one makes it when missing, and its argument asks for an extra reference for the caller.
    const IListOfObjects* (Project::*m_get)();
    IListOfObjects* (Project::*m_getMutable)(bool_t);
    void (Project::*m_release)();
};

const ListMember kListMembers[] = {
    {"sceneLevels", &Project::getSceneLevels, &Project::getMutableSceneLevels, &Project::releaseSceneLevels},
    {"guiSkins", &Project::getGuiSkins, &Project::getMutableGuiSkins, &Project::releaseGuiSkins},
    {"executableTextPrograms", &Project::getExecutableTextPrograms, &Project::getMutableExecutableTextPrograms,
     &Project::releaseExecutableTextPrograms},
};

// Releasing a list that was never made has to be harmless, so the release method runs once before
// anything exists. After that the test follows one list through creation, sharing and release.
TEST_F(ProjectTest, EachListIsMadeOnDemandAndHeldOnce)
{
    for (const ListMember& member : kListMembers) {
        SCOPED_TRACE(member.m_name);
        Owned<Project> project(new Project());
        Project* p = project.get();
        EXPECT_EQ(nullptr, (p->*member.m_get)());
        (p->*member.m_release)();
        EXPECT_EQ(nullptr, (p->*member.m_get)());

        // With 0 the caller gets a borrowed pointer: the count stays 0 because the project is the
        // only holder. Such a pointer must not be released by the caller.
        IListOfObjects* list = (p->*member.m_getMutable)(0);
        ASSERT_NE(nullptr, list);
        EXPECT_EQ(VEK_LIST_OF_OBJECTS_CLASS_GUID, list->getClassGUID());
        EXPECT_EQ(0u, list->getReferenceCount());
        EXPECT_EQ(list, (p->*member.m_get)());
        EXPECT_EQ(list, (p->*member.m_getMutable)(0));
        // With 1 the same list comes back and the count goes from 0 to 1, the added share being
        // the caller's. That share keeps the list readable after the project lets go below.
        EXPECT_EQ(list, (p->*member.m_getMutable)(1));
        EXPECT_EQ(1u, list->getReferenceCount());
        // The project gives up its reference; the caller's keeps the list.
        (p->*member.m_release)();
        EXPECT_EQ(nullptr, (p->*member.m_get)());
        EXPECT_EQ(0u, list->getReferenceCount());
        // The caller is the last holder at count 0, so this release destroys the list. Without it
        // the list would leak.
        list->release();
    }
}

// The project holds one reference to its pack; setting the pack it holds
// alone keeps it, null gives the reference back.
TEST_F(ProjectTest, SetResourcesTakesTheNewReferenceBeforeGivingUpTheOld)
{
    Owned<Project> project(new Project());
    // Asking for a reference when there is no pack is allowed and gives null, so there is nothing
    // to release afterwards.
    EXPECT_EQ(nullptr, project->getResources(1));
    IResourcesPack* pack = newPack();
    project->setResources(pack);
    EXPECT_EQ(1u, pack->getReferenceCount());
    pack->release();
    EXPECT_EQ(0u, pack->getReferenceCount());
    // The held pack at count 0 set again.
    project->setResources(project->getResources(0));
    // Giving up the old reference first would have destroyed the pack, since the project was its
    // only holder. The same pointer, count 0 and readable content together show that the new
    // reference was taken beforehand.
    EXPECT_EQ(pack, project->getResources(0));
    EXPECT_EQ(0u, pack->getReferenceCount());
    EXPECT_EQ("Textures/wall", packContent(pack));

    // This call leaves the caller with a share, so the count is 1. Setting null takes the
    // project's share away, and the last release below, at count 0, ends the pack.
    EXPECT_EQ(pack, project->getResources(1));
    EXPECT_EQ(1u, pack->getReferenceCount());
    project->setResources(nullptr);
    EXPECT_EQ(nullptr, project->getResources(0));
    EXPECT_EQ(0u, pack->getReferenceCount());
    pack->release();

    // A new pack replaces the old one, whose reference goes.
    IResourcesPack* first = newPack();
    project->setResources(first);
    // The extra reference keeps the first pack readable after it is replaced. Its count runs 0 at
    // creation, 1 after setResources, 2 here and 1 once the second pack takes its place; the two
    // releases below then end it.
    first->addRef();
    IResourcesPack* second = vek_createObject<IResourcesPack>();
    project->setResources(second);
    EXPECT_EQ(1u, first->getReferenceCount());
    EXPECT_EQ(second, project->getResources(0));
    first->release();
    first->release();
    // The project still holds the second pack, so this gives back only the creation share. The
    // pack itself goes when the project does.
    second->release();
}

TEST_F(ProjectTest, ClonesShareNothingAndClearEmptiesEverything)
{
    Owned<Project> project(newFilledProject());
    Owned<IObject> cloned(project->clone());
    // A borrowed view of the object that cloned owns; it must not be released separately.
    Project* clone = dynamic_cast<Project*>(cloned.get());
    ASSERT_NE(nullptr, clone);
    EXPECT_EQ(0u, clone->getReferenceCount());
    expectFilledContent(clone, true);
    // A clone keeps the GUID of its source, so the two cannot be told apart by GUID. Only the held
    // objects are new.
    EXPECT_TRUE(project->getGUID() == clone->getGUID());
    EXPECT_NE(project->getSceneLevels(), clone->getSceneLevels());
    EXPECT_NE(project->getGuiSkins(), clone->getGuiSkins());
    EXPECT_NE(project->getExecutableTextPrograms(), clone->getExecutableTextPrograms());
    EXPECT_NE(project->getResources(0), clone->getResources(0));
    // Different list pointers alone would also fit new lists that share the old entries. Comparing
    // the first entries shows that the entries were cloned too.
    EXPECT_NE(project->getGuiSkins()->front(), clone->getGuiSkins()->front());

    // Changing the clone leaves the source.
    clone->getMutableGuiSkins(0)->pushBack(nullptr);
    // Renaming an entry in place would show up in the source if the entry were shared. The other
    // changes touch only the clone's own containers, so this one tests the depth of the copy.
    dynamic_cast<IResource*>(clone->getGuiSkins()->front())->setName(String("changed"));
    clone->getMutableGraphNodePositions().clear();
    clone->setResources(nullptr);
    expectFilledContent(project.get(), true);

    clone->clear();
    EXPECT_STREQ("", clone->getName().getData());
    EXPECT_EQ(nullptr, clone->getSceneLevels());
    EXPECT_EQ(nullptr, clone->getGuiSkins());
    EXPECT_EQ(nullptr, clone->getExecutableTextPrograms());
    EXPECT_EQ(nullptr, clone->getResources(0));
    EXPECT_TRUE(clone->getGraphNodePositions().isEmpty());
}

// A copy from another project gives up what was held; one from itself,
// through the class or the private part, changes nothing.
TEST_F(ProjectTest, CopiesReleaseTheOldMembersAndACopyFromItselfKeepsThem)
{
    Owned<Project> source(newFilledProject());
    for (bool throughPart : {false, true}) {
        SCOPED_TRACE(throughPart);
        Owned<Project> project(new Project());
        // The extra reference, count 1, lets the old list outlive the copy so that its count can
        // be read. When the copy makes the project give up its share the count falls to 0, and the
        // release below ends the list.
        IListOfObjects* old = project->getMutableSceneLevels(1);
        if (throughPart) {
            project->getProjectReserved()->copy_This(source.get());
        } else {
            project->copyFromSameClass(source.get());
        }
        EXPECT_EQ(0u, old->getReferenceCount());
        old->release();
        expectFilledContent(project.get(), true);

        // These pointers are kept to show that copying a project from itself does not even rebuild
        // its members. A copy that released first and cloned afterwards would have destroyed its
        // own source.
        const IListOfObjects* levels = project->getSceneLevels();
        IResourcesPack* pack = project->getResources(0);
        if (throughPart) {
            project->getProjectReserved()->copy_This(project.get());
        } else {
            project->copyFromSameClass(project.get());
        }
        EXPECT_EQ(levels, project->getSceneLevels());
        EXPECT_EQ(pack, project->getResources(0));
        expectFilledContent(project.get(), true);
    }
}

TEST_F(ProjectTest, OnlyTheProjectsOwnGUIDIsWalked)
{
    Owned<Project> project(newFilledProject());
    const GUID_t own = project->getGUID();
    IObject* level = project->getSceneLevels()->front();
    const GUID_t levelGUID = level->getGUID();
    List<GUID_t> guids;
    project->collectGUIDsWhereAvailable(1, guids);
    // The filled project holds a level, a scene, resources and graph keys, yet exactly one GUID is
    // collected. The held objects are not visited.
    ASSERT_EQ(1u, guids.getSize());
    EXPECT_EQ(own, *guids.begin());
    HashMap<GUID_t, GUID_t> replacements;
    GUID_t changed = guidOf(kNode);
    replacements.insert(own, changed);
    // This entry and the next are bait: a walk that entered the level or the graph keys would find
    // a match and change it. Both have to be unchanged afterwards, while the project's own GUID is
    // replaced.
    replacements.insert(levelGUID, own);
    replacements.insert(guidOf(kGraph), own);
    project->replaceGUIDsWhereAvailable(1, replacements);
    EXPECT_EQ(changed, project->getGUID());
    EXPECT_EQ(levelGUID, level->getGUID());
    EXPECT_EQ(storedPositions()[0], positionsOf(project->getGraphNodePositions())[0]);
}

// Raw, vbf, XML and JSON, through memory and through files named by
// extension; the graph without nodes is not stored.
TEST_F(ProjectTest, EveryEncodingRestoresEveryField)
{
    Owned<Project> project(newFilledProject());
    ProjectFiles files;
    for (const char* encoding : kProjectEncodings) {
        for (bool throughFile : {false, true}) {
            SCOPED_TRACE(std::string(encoding) + (throughFile ? " file" : " memory"));
            // A null last argument keeps the trip in memory; otherwise the project goes through a
            // file in the directory of files. Both ways have to give the same content.
            Owned<Project> read(savedAndLoaded<Project>(project.get(), encoding, "prj", throughFile ? &files : nullptr));
            ASSERT_NE(nullptr, read.get()) << m_setup.logText();
            expectFilledContent(read.get(), false);
            EXPECT_TRUE(project->getGUID() == read->getGUID());
        }
    }
}

// A serializer double noting null objects and arrays among the fields.
class MemberNotingSerializer : public RecordingSerializer {
public:
    explicit MemberNotingSerializer(bool_t p_binary) : RecordingSerializer(p_binary) {}

    bool_t writeNullSingleObject() override
    {
        // The call brings no member name, so the entries for absent objects look alike. The
        // expected lists can check how many there are and where they stand, but not which member
        // each belongs to.
        m_fields.push_back({"null object", "", "", false});
        return 1;
    }
    bool_t beginWriteMultipleVariables(const String& p_name, uint32_t p_count, uint8_t) override
    {
        // The count is kept as text in the value field, so one graph is noted as "1". Returning 1
        // reports success and lets the write go on.
        m_fields.push_back({"array", p_name.getData(), std::to_string(p_count), false});
        return 1;
    }
    bool_t writeSingleFloatVariable(const String& p_name, const float& p_value, bool_t p_asAttribute,
                                    ValueTextConverter<float>) override
    {
        m_fields.push_back({"float", p_name.getData(), std::to_string(p_value), p_asAttribute != 0});
        return 1;
    }
    // Item and variable starts are accepted without a note, which keeps m_fields to the values
    // themselves. None of these overrides looks at m_failAt, so an asked-for failure has to come
    // from a write that the base class handles.
    bool_t beginWriteSingleVariableItem(uint32_t) override { return 1; }
    bool_t beginWriteSingleVariable(const String&, bool_t) override { return 1; }
};

// A text encoding's first run writes "guid" and "name" (attributes), its
// second the lists, the pack and the positions; a binary encoding's one
// run writes them all.
TEST_F(ProjectTest, TextEncodingsWriteTheNameFirstAndTheMembersSecond)
{
    Owned<Project> project(new Project());
    project->setName(String("runs"));
    HashMap<GUID_t, Vector2<float>> nodes;
    nodes.insert(guidOf(kNode), Vector2<float>(1, 2));
    project->getMutableGraphNodePositions().insert(guidOf(kGraph), nodes);
    // The GUID is empty because nothing has called getGUID on this project. Both fields are
    // attributes, which is why they belong to the run that comes before the child members.
    const std::vector<WrittenField> first = {{"string", "guid", "", true}, {"string", "name", "runs", true}};
    // The four null objects are the three lists and the pack, none of which was set. The array
    // then counts one graph, followed by the graph's key, the node's key and the node's two
    // coordinates as attributes.
    const std::vector<WrittenField> second = {{"null object", "", "", false},
                                              {"null object", "", "", false},
                                              {"null object", "", "", false},
                                              {"null object", "", "", false},
                                              {"array", "graphNodePositions", "1", false},
                                              {"string", "graph", kGraph, false},
                                              {"string", "node", kNode, false},
                                              {"float", "x", "1.000000", true},
                                              {"float", "y", "2.000000", true}};
    std::vector<WrittenField> all = first;
    all.insert(all.end(), second.begin(), second.end());
    for (bool_t binary : {bool_t(1), bool_t(0)}) {
        SCOPED_TRACE(binary);
        MemberNotingSerializer serializer(binary);
        bool_t hasObjectMembers = 0;
        // The whole write gives the same fields in the same order for both kinds of encoding. Only
        // the way it is divided into runs differs, and the next loop checks that on the private
        // part.
        EXPECT_EQ(1, project->writeSerialized(&serializer, 0, hasObjectMembers));
        EXPECT_EQ(all, serializer.m_fields);
    }
    for (bool_t firstRun : {bool_t(1), bool_t(0)}) {
        SCOPED_TRACE(firstRun);
        MemberNotingSerializer serializer(0);
        bool_t hasObjectMembers = 0;
        EXPECT_EQ(1, project->getProjectReserved()->writeSerialized_This(&serializer, firstRun, 0, hasObjectMembers));
        EXPECT_EQ(firstRun ? first : second, serializer.m_fields);
    }
    // A failing write ends the run.
    MemberNotingSerializer failing(0);
    // The failure falls on the name, the second field. It is still noted, so m_fields equals the
    // first run, and the missing null objects show that the second run never started.
    failing.m_failAt = 1;
    bool_t hasObjectMembers = 0;
    EXPECT_EQ(0, project->writeSerialized(&failing, 0, hasObjectMembers));
    EXPECT_EQ(first, failing.m_fields);
}

// In XML the name is an attribute of the project's element, the members
// child elements in their order.
TEST_F(ProjectTest, XmlPutsTheNameInAnAttributeAndTheMembersInElements)
{
    Owned<Project> project(newFilledProject());
    const std::string xml = savedText(project.get(), "xml");
    const size_t element = xml.find("<fileObject className=\"Project\"");
    ASSERT_NE(std::string::npos, element) << xml;
    // The first '>' closes the start tag, so the name is searched only among the attributes of
    // this element. A name attribute of some child further down would not count.
    const size_t end = xml.find('>', element);
    EXPECT_NE(std::string::npos, xml.substr(element, end - element).find("name=\"stored\"")) << xml;
    size_t at = end;
    for (const char* child : {"<sceneLevels className=\"ListOfObjects\"", "<guiSkins className=\"ListOfObjects\"",
                              "<executableTextPrograms className=\"ListOfObjects\"",
                              "<resources className=\"ResourcesPack\"", "<graphNodePositions>"}) {
        // Each search starts at the child found before it, so a child written too early is not
        // found and the order is checked along with the presence.
        const size_t next = xml.find(child, at);
        ASSERT_NE(std::string::npos, next) << child << xml;
        at = next;
    }
    EXPECT_NE(std::string::npos, savedText(project.get(), "json").find("\"name\":\"stored\""));
}

// Stored XML changed before reading: a list without class information is
// read as a ListOfObjects; a pack of another kind or without a class is
// skipped and the positions still read.
TEST_F(ProjectTest, ReadingFillsInWhatTheDataLacks)
{
    Owned<Project> project(newFilledProject());
    const std::string xml = savedText(project.get(), "xml");
    const std::string listClass = "className=\"ListOfObjects\" classGUID=\"5deface1-0c16-47c9-b72a-cb416064089a\"";
    const std::string levelsElement = "<sceneLevels " + listClass;
    // The pack element is cut from its opening tag through its closing tag, so that replacing it
    // with an empty text leaves well-formed XML.
    const size_t pack = xml.find("<resources ");
    const size_t packEnd = xml.find("</resources>") + std::string("</resources>").size();
    ASSERT_NE(std::string::npos, pack) << xml;
    const std::string packXml = xml.substr(pack, packEnd - pack);
    // Everything up to the pack's own guid attribute: the tag name and the class information.
    // Swapping this piece keeps the guid, the remaining attributes and the content, so each case
    // changes only the class.
    const std::string packClass = packXml.substr(0, packXml.find(" guid="));
    // One change to the stored XML: a label, the text to replace, its replacement and the pack
    // content expected after reading.
    struct Case {
        const char* m_what;
        std::string m_from;
        std::string m_to;
        const char* m_pack;
    };
    const Case cases[] = {
        {"levels without class", levelsElement, "<sceneLevels", "Textures/wall"},
        {"no pack", packXml, "", "(none)"},
        {"pack without class", packClass, "<resources", "(none)"},
        {"pack of another kind", packClass,
         "<resources className=\"Scene\" classGUID=\"97486df0-a610-419b-b9e2-f4b596aab89c\"", "(none)"},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_what);
        Owned<Project> read(loadedAs<Project>(replacedOnce(xml, item.m_from, item.m_to), "xml"));
        ASSERT_NE(nullptr, read.get()) << m_setup.logText();
        EXPECT_EQ(kLevels, listContent(read->getSceneLevels()));
        EXPECT_EQ(kSkins, listContent(read->getGuiSkins()));
        EXPECT_EQ(item.m_pack, packContent(read->getResources(0)));
        // The positions follow the pack in the XML, so reading them correctly shows that a skipped
        // pack is passed over as a whole and the reader goes on behind it.
        EXPECT_EQ(storedPositions(), positionsOf(read->getGraphNodePositions()));
    }
}

// A pack tied to a file is saved into it and stored as a reference; a
// referred file that holds no pack fails the read.
TEST_F(ProjectTest, APackInAFileOfItsOwnComesBack)
{
    Owned<Project> project(newFilledProject());
    // The path is relative and has to come back unchanged, while the file itself is created in the
    // directory given to the save.
    project->getResources(0)->setFilePath(String("pack.vbf"));
    ProjectFiles files;
    for (const char* encoding : kProjectEncodings) {
        SCOPED_TRACE(encoding);
        Owned<Project> read(savedAndLoaded<Project>(project.get(), encoding, "prj", &files));
        ASSERT_NE(nullptr, read.get()) << m_setup.logText();
        ASSERT_EQ("Textures/wall", packContent(read->getResources(0)));
        const String* path = read->getResources(0)->getFilePath();
        ASSERT_NE(nullptr, path);
        EXPECT_STREQ("pack.vbf", path->getData());
        // access returns 0 when the file exists, which shows that the pack was written to its own
        // file and not only kept in the project's data.
        EXPECT_EQ(0, access((files.path() + "pack.vbf").c_str(), F_OK));
    }
    // The file now holds a scene.
    const std::string path = files.path() + "stored.xprj";
    const String directory(files.path().c_str());
    ASSERT_EQ(1, vek_saveToFile(project.get(), String(path.c_str()), String(), 1, directory));
    Owned<Scene> scene(new Scene());
    // This has to come after the project's save, which writes the pack to the same path and would
    // overwrite the scene. The project file still refers to pack.vbf, so the load below finds an
    // object of the wrong class and returns null.
    ASSERT_EQ(1, vek_saveToFile(scene.get(), String((files.path() + "pack.vbf").c_str()), String(), 0, directory));
    EXPECT_EQ(nullptr, vek_loadFromFile(String(path.c_str()), String(), directory));
}

// A pack with a compression descriptor is stored compressed and comes back.
// Data that does not decompress to its stored size, or decompresses to
// something that cannot be read, fails the read with the project module's
// warnings.
TEST_F(ProjectTest, ACompressedPackComesBackAndBrokenDataFailsWithAWarning)
{
    Owned<Project> project(newFilledProject());
    Owned<ILz4CompressionInfo> info(vek_createObject<ILz4CompressionInfo>());
    ASSERT_NE(nullptr, info.get());
    info->setFormatName(String("lz4"));
    // The descriptor attached to the pack is what makes the save compress it; nothing else in the
    // project changes.
    project->getResources(0)->setAttachedObject(info.get());
    for (const char* encoding : kProjectEncodings) {
        SCOPED_TRACE(encoding);
        Owned<Project> read(loadedAs<Project>(savedText(project.get(), encoding), encoding));
        ASSERT_NE(nullptr, read.get()) << m_setup.logText();
        EXPECT_EQ("Textures/wall", packContent(read->getResources(0)));
        EXPECT_EQ(kPrograms, listContent(read->getExecutableTextPrograms()));
    }
    const std::string xml = savedText(project.get(), "xml");
    ASSERT_NE(std::string::npos, xml.find("<resources className=\"CompressedObject\"")) << xml;
    // The stored size is cut out of the attribute's quotes. Its position is kept because both
    // damaged texts below replace exactly this number.
    const std::string sizeMark = "decompressSize=\"";
    const size_t sizeAt = xml.find(sizeMark) + sizeMark.size();
    const size_t sizeEnd = xml.find('"', sizeAt);
    const unsigned long size = std::stoul(xml.substr(sizeAt, sizeEnd - sizeAt));

    std::string shorter = xml;
    // The data stays intact and only the promised size is one byte too small: a stored 500 would
    // become 499. The failure therefore belongs to the decompression step, before any reading of
    // the content.
    shorter.replace(sizeAt, sizeEnd - sizeAt, std::to_string(size - 1));
    EXPECT_EQ(nullptr, loadedAs<Project>(shorter, "xml"));
    EXPECT_TRUE(loggedByProject("The object cannot be deserialized from data in lz4: unable to decompress data"))
        << m_setup.logText();

    // The JSON form's compressed pack, which the XML reader cannot read.
    const std::string json = savedText(project.get(), "json");
    const std::string jsonSizeMark = "\"decompressSize\":";
    const size_t jsonSizeAt = json.find(jsonSizeMark) + jsonSizeMark.size();
    const std::string jsonSize = json.substr(jsonSizeAt, json.find(',', jsonSizeAt) - jsonSizeAt);
    const std::string dataMark = "\"compressedData\":[";
    const size_t dataAt = json.find(dataMark) + dataMark.size();
    // The numbers between the brackets are separated by commas, while the XML element takes them
    // separated by spaces, so the loop below changes only the separators.
    std::string jsonData = json.substr(dataAt, json.find(']', dataAt) - dataAt);
    for (char& character : jsonData) {
        character = character == ',' ? ' ' : character;
    }
    std::string foreign = xml;
    // The size has to match the borrowed data, otherwise decompression would fail first and the
    // later step would not be reached. What decompresses here is JSON text, which the XML reader
    // then rejects.
    foreign.replace(sizeAt, sizeEnd - sizeAt, jsonSize);
    // The position is looked up in the changed text, after the size was replaced: a size with more
    // or fewer digits moves everything behind it.
    const size_t xmlDataAt = foreign.find("<compressedData>") + std::string("<compressedData>").size();
    foreign.replace(xmlDataAt, foreign.find("</compressedData>") - xmlDataAt, jsonData);
    EXPECT_EQ(nullptr, loadedAs<Project>(foreign, "xml"));
    // The log still holds the earlier warning, which begins with the same words. The different
    // ending is what ties this check to the second failure.
    EXPECT_TRUE(loggedByProject("The object cannot be deserialized from data in lz4: file object is null"))
        << m_setup.logText();
}

// Code outside the module holds projects through WProject: it reaches this
// class, its steps and its stored form.
TEST_F(ProjectTest, TheWrapperReachesTheClassAndItsSteps)
{
    Owned<WProject> wrapper(new WProject());
    // This call gives the wrapper the object it forwards to, so it comes before any other use. The
    // check below shows that the object is the Project class of this module.
    wrapper->initObjectInterface();
    ASSERT_NE(nullptr, dynamic_cast<Project*>(wrapper->m_interfaceProject));
    wrapper->setName(String("wrapped"));
    addTo(wrapper->getMutableGuiSkins(0), newResource("skin"));
    IResourcesPack* pack = newPack();
    wrapper->setResources(pack);
    pack->release();

    Owned<WProject> copy(new WProject());
    copy->initObjectInterface();
    // The steps of the class are reached through the wrapper too. The copy has to own a different
    // skin list with equal content, as with a direct copy.
    copy->copy_Backwards(wrapper.get());
    EXPECT_STREQ("wrapped", copy->getName().getData());
    EXPECT_EQ("Resource:skin", listContent(copy->getGuiSkins()));
    EXPECT_NE(wrapper->getGuiSkins(), copy->getGuiSkins());
    EXPECT_EQ("Textures/wall", packContent(copy->getResources(0)));
    // The two steps run as a pair: one gives up the members, the other puts the object back in its
    // starting state. The getters are read only after both.
    copy->release_Backwards();
    copy->init_Backwards();
    EXPECT_EQ(nullptr, copy->getGuiSkins());
    EXPECT_EQ(nullptr, copy->getResources(0));

    // What the wrapper stores is loaded as a plain Project, so the stored form carries no trace of
    // the wrapper.
    Owned<Project> read(loadedAs<Project>(savedText(wrapper.get(), "vbf"), "vbf"));
    ASSERT_NE(nullptr, read.get()) << m_setup.logText();
    EXPECT_STREQ("wrapped", read->getName().getData());
    EXPECT_EQ("Resource:skin", listContent(read->getGuiSkins()));
}

// Each statement runs in a child process, so the exit ends the child and the test goes on. This
// suite does not use the fixture; the child builds its own setup.
TEST(ProjectDeathTest, AListThatCannotBeMadeEndsTheProcess)
{
    // The getter to call and a regular expression for the expected message, which is why its
    // parentheses are escaped.
    struct Case {
        IListOfObjects* (Project::*m_getMutable)(bool_t);
        const char* m_message;
    };
    const Case cases[] = {
        {&Project::getMutableSceneLevels, "assert\\(m_sceneLevels != NULL\\)"},
        {&Project::getMutableGuiSkins, "assert\\(m_guiSkins != NULL\\)"},
        {&Project::getMutableExecutableTextPrograms, "assert\\(m_executableTextPrograms != NULL\\)"},
    };
    for (const Case& item : cases) {
        // EXPECT_EXIT matches only what the child writes to stderr, so dup2 first sends stdout
        // there as well. The application data is removed after the project is built, so that the
        // list's creation is what fails; the assert then ends the process with code 1.
        EXPECT_EXIT(
            {
                dup2(2, 1);
                SceneSetup setup(false);
                Project project;
                vek_setApplicationData(nullptr);
                (project.*item.m_getMutable)(1);
            },
            testing::ExitedWithCode(1), item.m_message);
    }
    // A null source is a broken precondition, not an empty copy: the process ends with code 1
    // instead of leaving the project unchanged.
    EXPECT_EXIT(
        {
            dup2(2, 1);
            SceneSetup setup(false);
            Project project;
            project.copy_Backwards(nullptr);
        },
        testing::ExitedWithCode(1), "assert\\(p_src != NULL\\)");
}

}  // namespace test_project
