// The embedded resources pack of the four scene bases: made on demand, held
// once, copied deeply, released by copies and clear, and stored in the four
// encodings.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <type_traits>

#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/resources/vek_i_resource.h"
#include "vek_common/resources/vek_i_resources_category.h"
#include "vek_common/storage/vek_i_lz4_compression_info.h"
#include "vek_common/values/vek_object_references.h"
#include "vek_project/scenes/vek_test_scene_setup.h"
#include "vek_test_owned.h"

namespace test_scene_packs {

using namespace vek;
using namespace vek_test;

// Byte i is p_seed + 7 * i, cut to eight bits: seed 1 gives 1, 8, 15 and so on. The first byte is
// the seed itself, so different seeds give different GUIDs, and the same seed gives the same GUID
// in each run.
GUID_t guidOf(uint8_t p_seed)
{
    GUID_t guid{};
    for (uint8_t index = 0; index < sizeof(guid); ++index) {
        reinterpret_cast<uint8_t*>(&guid)[index] = static_cast<uint8_t>(p_seed + index * 7);
    }
    return guid;
}

// Adds the digest-table entry of a resource "name" under GUID p_seed.
void addDigest(IResourcesPack* p_pack, const char* p_name, uint8_t p_seed)
{
    GUIDDigestPair pair;
    pair.m_name = String(p_name);
    pair.m_guid = guidOf(p_seed);
    // The digest is the GUID of the seed 100 higher, so seed 1 gets guidOf(101). digestNames
    // checks entries with the same offset, so the two must change together.
    pair.m_digest = guidOf(static_cast<uint8_t>(p_seed + 100));
    // A fatal assertion leaves only this helper; the calling test runs on and fails later on the
    // missing name.
    ASSERT_EQ(1, p_pack->getMutableGUIDToDigestMap().insert(pair.m_guid, pair));
}

// The names of the digest table's entries whose GUID and digest are those
// addDigest gives them, in table order; "(none)" without a pack.
std::string digestNames(const IResourcesPack* p_pack)
{
    if (p_pack == nullptr) {
        return "(none)";
    }
    std::string text;
    const GUIDToDigestMap& table = p_pack->getGUIDToDigestMap();
    // The table's m_first is the head of its chain of entries, while an entry's m_first is its
    // key. The tests expect "wall floor" after adding wall and then floor, so the chain has to
    // keep the order of insertion, also across a save and a load.
    for (const GUIDToDigestMap::HashMapEntry* entry = table.m_first; entry != nullptr; entry = entry->m_next) {
        bool matches = false;
        // The seed is not stored, so it is searched for. An entry added with seed 1 matches in the
        // second round, where key, stored GUID and digest must all fit. Only seeds 0 to 99 are
        // tried: an entry added with a higher one would read as changed although it is intact.
        for (unsigned seed = 0; seed < 100 && !matches; ++seed) {
            matches = entry->m_first == guidOf(static_cast<uint8_t>(seed)) &&
                      entry->m_second.m_guid == entry->m_first &&
                      entry->m_second.m_digest == guidOf(static_cast<uint8_t>(seed + 100));
        }
        text += text.empty() ? "" : " ";
        text += matches ? entry->m_second.m_name.getData() : "(changed)";
    }
    return text;
}

// Puts a resource "wall" of GUID guidOf(50) into a new category "Textures"
// of the pack; the containers take references of their own, the creator's
// shares go.
void addWall(IResourcesPack* p_pack)
{
    IResourcesCategory* category = vek_createObject<IResourcesCategory>();
    ASSERT_NE(nullptr, category);
    category->setName(String("Textures"));
    // The category goes in while still empty and is filled afterwards. That works because the pack
    // holds this very object and not a copy, which also keeps the pointer usable after the release
    // below.
    ASSERT_EQ(1, p_pack->insertCategory(category));
    category->release();
    IResource* resource = vek_createObject<IResource>();
    ASSERT_NE(nullptr, resource);
    resource->setName(String("wall"));
    HashMap<GUID_t, GUID_t> guids;
    // A new resource has a GUID of its own. The map from that GUID to guidOf(50) renames it,
    // before the category takes it, so that wallOf can look it up by a value known in advance.
    guids.insert(resource->getGUID(), guidOf(50));
    resource->replaceGUIDsWhereAvailable(0, guids);
    ASSERT_EQ(1, category->pushBackResource(resource));
    resource->release();
}

// The wall resource of the pack, or null.
IResource* wallOf(IResourcesPack* p_pack)
{
    if (p_pack == nullptr) {
        return nullptr;
    }
    IResourcesCategory* category = p_pack->findCategory(0, String("Textures"));
    // No caller releases the result, so it may be used only as long as the pack lives.
    return category != nullptr ? category->findResource(0, guidOf(50)) : nullptr;
}

template <class C>
class ScenePackTest : public testing::Test {
protected:
    // Built before the test body and destroyed after it, so the Owned objects local to a test are
    // gone before the setup is. The base class depends on the type parameter, hence the tests must
    // write this->m_setup.
    SceneSetup m_setup;
};

// Each test below runs once per type listed. A type added here also needs its own branch in
// CopiesAndClearReleaseTheOldPack, whose last else takes the type to be SceneEnvironmentPart.
typedef testing::Types<SceneLevel, Scene, SceneStage, SceneEnvironmentPart> SceneBaseTypes;
TYPED_TEST_SUITE(ScenePackTest, SceneBaseTypes);

TYPED_TEST(ScenePackTest, ThePackIsMadeOnDemandAndHeldOnce)
{
    Owned<TypeParam> object(new TypeParam());
    IResourcesPack* pack = object->getMutableEmbeddedResourcesPack(0);
    ASSERT_NE(nullptr, pack);
    EXPECT_EQ(VEK_RESOURCES_PACK_CLASS_GUID, pack->getClassGUID());
    // Counts start at 0: an object with a single holder reads 0, and each further reference adds
    // one.
    EXPECT_EQ(0u, pack->getReferenceCount());
    EXPECT_EQ(pack, object->getEmbeddedResourcesPack());
    EXPECT_EQ(pack, object->getMutableEmbeddedResourcesPack(0));
    EXPECT_EQ(0u, pack->getReferenceCount());
    // The argument 1 asks for a reference for the caller, so the count goes from 0 to 1; the calls
    // with 0 above left it alone.
    EXPECT_EQ(pack, object->getMutableEmbeddedResourcesPack(1));
    EXPECT_EQ(1u, pack->getReferenceCount());
    object->releaseEmbeddedResourcesPack();
    EXPECT_EQ(nullptr, object->getEmbeddedResourcesPack());
    // The pack can still be looked at only because of the caller's reference taken above; the
    // release that follows gives up that last one.
    EXPECT_EQ(0u, pack->getReferenceCount());
    pack->release();
    // With no pack held, a second release must do nothing.
    object->releaseEmbeddedResourcesPack();
    EXPECT_EQ(nullptr, object->getEmbeddedResourcesPack());
}

TYPED_TEST(ScenePackTest, ClonesHoldADeepCopyOfThePack)
{
    Owned<TypeParam> object(new TypeParam());
    addDigest(object->getMutableEmbeddedResourcesPack(0), "wall", 1);
    Owned<IObject> cloned(object->clone());
    TypeParam* clone = dynamic_cast<TypeParam*>(cloned.get());
    ASSERT_NE(nullptr, clone);
    ASSERT_NE(nullptr, clone->getEmbeddedResourcesPack());
    EXPECT_NE(object->getEmbeddedResourcesPack(), clone->getEmbeddedResourcesPack());
    // A count of 0 means that the clone is the only holder: the copying left no stray reference
    // behind.
    EXPECT_EQ(0u, clone->getEmbeddedResourcesPack()->getReferenceCount());
    EXPECT_EQ("wall", digestNames(clone->getEmbeddedResourcesPack()));
    // Only the clone's table gets a second entry. If both objects shared one table, "floor" would
    // show up in the original too.
    addDigest(clone->getEmbeddedResourcesPack(), "floor", 2);
    EXPECT_EQ("wall", digestNames(object->getEmbeddedResourcesPack()));
    EXPECT_EQ("wall floor", digestNames(clone->getEmbeddedResourcesPack()));
}

// Copies, the private part's copy alone and clear give up the pack held.
TYPED_TEST(ScenePackTest, CopiesAndClearReleaseTheOldPack)
{
    Owned<TypeParam> source(new TypeParam());
    addDigest(source->getMutableEmbeddedResourcesPack(0), "wall", 1);
    enum Way { COPY, PART_COPY, CLEAR, COPY_WITHOUT_PACK };
    for (Way way : {COPY, PART_COPY, CLEAR, COPY_WITHOUT_PACK}) {
        SCOPED_TRACE(way);
        Owned<TypeParam> object(new TypeParam());
        // The reference taken here keeps the old pack alive after the object drops it. Its count
        // can then be read, and its address cannot be reused by a new pack, which would upset the
        // comparison further down.
        IResourcesPack* old = object->getMutableEmbeddedResourcesPack(1);
        Owned<TypeParam> empty(new TypeParam());
        switch (way) {
            case COPY:
                object->copyFromSameClass(source.get());
                break;
            case PART_COPY:
                // Declared without an initializer on purpose: the later case labels jump past this
                // line, which C++ allows for a plain pointer but not for an initialized one. Each
                // branch below assigns it.
                SerializablePartSteps* part;
                // The accessor's name differs from class to class. With if constexpr the branches
                // not taken are not instantiated, so a type needs only its own accessor; a plain
                // if would not compile.
                if constexpr (std::is_same_v<TypeParam, SceneLevel>) {
                    part = object->getSceneLevelReserved();
                } else if constexpr (std::is_same_v<TypeParam, Scene>) {
                    part = object->getSceneReserved();
                } else if constexpr (std::is_same_v<TypeParam, SceneStage>) {
                    part = object->getSceneStageReserved();
                } else {
                    part = object->getSceneEnvironmentPartReserved();
                }
                part->copy_This(source.get());
                break;
            case CLEAR:
                object->clear();
                break;
            case COPY_WITHOUT_PACK:
                // The source has no pack, so nothing replaces the old one; it must be given up all
                // the same.
                object->copy(empty.get());
                break;
        }
        // The count was 1, for the object and this test. Falling to 0 shows that the object
        // dropped its share exactly once.
        EXPECT_EQ(0u, old->getReferenceCount());
        EXPECT_NE(old, object->getEmbeddedResourcesPack());
        old->release();
        const bool copied = way == COPY || way == PART_COPY;
        EXPECT_EQ(copied ? "wall" : "(none)", digestNames(object->getEmbeddedResourcesPack()));
    }
}

TYPED_TEST(ScenePackTest, EveryEncodingRestoresThePack)
{
    Owned<TypeParam> object(new TypeParam());
    object->setName(String("holder"));
    IResourcesPack* pack = object->getMutableEmbeddedResourcesPack(0);
    addDigest(pack, "wall", 1);
    addDigest(pack, "floor", 2);
    Owned<TypeParam> emptyPack(new TypeParam());
    // A pack that exists but is empty must not come back as a missing one: digestNames gives ""
    // for the first and "(none)" for the second.
    emptyPack->getMutableEmbeddedResourcesPack(0);
    for (const char* encoding : {"raw", "vbf", "xml", "json"}) {
        SCOPED_TRACE(encoding);
        Owned<TypeParam> read(loadedAs<TypeParam>(savedText(object.get(), encoding), encoding));
        ASSERT_NE(nullptr, read.get()) << this->m_setup.logText();
        EXPECT_STREQ("holder", read->getName().getData());
        EXPECT_EQ("wall floor", digestNames(read->getEmbeddedResourcesPack()));

        Owned<TypeParam> readEmpty(loadedAs<TypeParam>(savedText(emptyPack.get(), encoding), encoding));
        ASSERT_NE(nullptr, readEmpty.get()) << this->m_setup.logText();
        ASSERT_NE(nullptr, readEmpty->getEmbeddedResourcesPack());
        EXPECT_EQ("", digestNames(readEmpty->getEmbeddedResourcesPack()));
    }
    // In XML the pack is a child element of the object's.
    const std::string xml = savedText(object.get(), "xml");
    const size_t element = xml.find("<fileObject ");
    const size_t packElement = xml.find("<embeddedResourcesPack className=\"ResourcesPack\"");
    ASSERT_NE(std::string::npos, element) << xml;
    ASSERT_NE(std::string::npos, packElement) << xml;
    EXPECT_LT(element, packElement);
    // The search is cut off at the first '>' so that only the object's own start tag counts, not a
    // name attribute of some child.
    EXPECT_NE(std::string::npos, xml.substr(element, xml.find('>', element) - element).find("name=\"holder\""));
}

// Every truncation of a stored object with a pack fails cleanly or gives an
// object.
TYPED_TEST(ScenePackTest, TruncatedInputWithAPackNeverCrashes)
{
    Owned<TypeParam> object(new TypeParam());
    object->setName(String("truncated"));
    addDigest(object->getMutableEmbeddedResourcesPack(0), "wall", 1);
    for (const char* encoding : {"raw", "vbf", "xml", "json"}) {
        SCOPED_TRACE(encoding);
        const std::string bytes = savedText(object.get(), encoding);
        ASSERT_FALSE(bytes.empty());
        // The lengths run from 0 to one byte short of the whole. Each is a read of its own, so the
        // time grows roughly with the square of the stored size; the object is kept small for that
        // reason.
        for (size_t size = 0; size < bytes.size(); ++size) {
            Owned<TypeParam> read(loadedAs<TypeParam>(bytes.substr(0, size), encoding));
        }
    }
}

TYPED_TEST(ScenePackTest, AResourceInThePackComesBackAndIsCopiedDeeply)
{
    Owned<TypeParam> object(new TypeParam());
    addWall(object->getMutableEmbeddedResourcesPack(0));
    // Borrowed from the object's pack and used again at the end, after the clone's resource has
    // been renamed, to show that the original kept its name.
    IResource* wall = wallOf(object->getEmbeddedResourcesPack());
    ASSERT_NE(nullptr, wall);
    for (const char* encoding : {"raw", "vbf", "xml", "json"}) {
        SCOPED_TRACE(encoding);
        Owned<TypeParam> read(loadedAs<TypeParam>(savedText(object.get(), encoding), encoding));
        ASSERT_NE(nullptr, read.get()) << this->m_setup.logText();
        IResource* readWall = wallOf(read->getEmbeddedResourcesPack());
        // The message prints the XML form whatever the encoding, as the binary ones would be
        // unreadable in a log.
        ASSERT_NE(nullptr, readWall) << savedText(object.get(), "xml");
        EXPECT_STREQ("wall", readWall->getName().getData());
    }
    Owned<IObject> cloned(object->clone());
    IResource* clonedWall = wallOf(dynamic_cast<TypeParam*>(cloned.get())->getEmbeddedResourcesPack());
    ASSERT_NE(nullptr, clonedWall);
    EXPECT_NE(wall, clonedWall);
    clonedWall->setName(String("changed"));
    EXPECT_STREQ("wall", wall->getName().getData());
}

// A pack with a compression descriptor is stored compressed and comes back;
// a stored size its bytes cannot hold fails the read with a warning of the
// project module.
TYPED_TEST(ScenePackTest, ACompressedPackComesBackAndAForgedSizeFails)
{
    Owned<TypeParam> object(new TypeParam());
    IResourcesPack* pack = object->getMutableEmbeddedResourcesPack(0);
    addWall(pack);
    Owned<ILz4CompressionInfo> info(vek_createObject<ILz4CompressionInfo>());
    ASSERT_NE(nullptr, info.get());
    info->setFormatName(String("lz4"));
    // The attached descriptor is what makes the pack be stored compressed; the CompressedObject
    // element looked for below shows that it was.
    pack->setAttachedObject(info.get());
    for (const char* encoding : {"raw", "vbf", "xml", "json"}) {
        SCOPED_TRACE(encoding);
        Owned<TypeParam> read(loadedAs<TypeParam>(savedText(object.get(), encoding), encoding));
        ASSERT_NE(nullptr, read.get()) << this->m_setup.logText();
        ASSERT_NE(nullptr, wallOf(read->getEmbeddedResourcesPack()));
    }
    std::string xml = savedText(object.get(), "xml");
    ASSERT_NE(std::string::npos, xml.find("className=\"CompressedObject\"")) << xml;
    const std::string size = "decompressSize=\"";
    const size_t at = xml.find(size);
    ASSERT_NE(std::string::npos, at) << xml;
    // Replaces just the digits between the quotes. The search text is 16 characters long, so with
    // it at 100 and the closing quote at 120, the 4 characters from 116 on go. The new value is 2
    // to the power of 40, far more than the few stored bytes can unpack to.
    xml.replace(at + size.size(), xml.find('"', at + size.size()) - at - size.size(), "1099511627776");
    EXPECT_EQ(nullptr, loadedAs<TypeParam>(xml, "xml"));
    std::istringstream log(this->m_setup.logText());
    bool found = false;
    for (std::string line; std::getline(log, line);) {
        // Both texts must stand in the same line, so a project message about something else
        // together with this text from another module does not count.
        found = found || (line.find(" project ") != std::string::npos &&
                          line.find("1099511627776 bytes cannot come from") != std::string::npos);
    }
    EXPECT_TRUE(found) << this->m_setup.logText();
}

}  // namespace test_scene_packs
