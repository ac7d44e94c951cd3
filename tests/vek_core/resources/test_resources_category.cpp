// ResourcesCategory: storage by GUID with the alias entries of dynamic
// resources, lookups by name, removal, copies, GUID operations and the
// stored form.

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "vek_common/containers/vek_hash_multi_set.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/resources/vek_i_dynamic_resource.h"
#include "vek_common/resources/vek_i_resources_category.h"
#include "vek_core/resources/vek_dynamic_resource.h"
#include "vek_core/resources/vek_resources_category.h"
#include "vek_core/resources/vek_test_resources.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_common/base/vek_test_log_capture.h"
#include "vek_test_owned.h"

namespace test_resources_category {

using namespace vek;
using namespace vek_test;

namespace {

// The caller owns the returned resource; the tests hand it to Owned or release it themselves.
IResource* newResource(const char* p_name)
{
    IResource* resource = vek_createObject<IResource>();
    resource->setName(String(p_name));
    return resource;
}

// A dynamic resource holding a new resource of that name.
IDynamicResource* newDynamicResource(const char* p_name)
{
    IDynamicResource* dynamic = vek_createObject<IDynamicResource>();
    IResource* content = newResource(p_name);
    // setResource takes a reference of its own, so the one from creation is released right after.
    // Without that release the content would outlive its dynamic resource.
    dynamic->setResource(content);
    content->release();
    return dynamic;
}

// Counts map entries, not resources: a dynamic resource added with pushBackResource counts twice.
// A category without a map counts as 0.
uint64_t entryCount(IResourcesCategory* p_category)
{
    return p_category->getResources() != nullptr ? p_category->getResources()->getCount() : 0;
}

}  // namespace

// A new category has no map at all, so lookups and removal have to cope with a null map and report
// nothing found.
TEST(ResourcesCategoryTest, AnEmptyCategoryFindsAndRemovesNothing)
{
    CoreSetup setup(true);
    Owned<IResourcesCategory> category(vek_createObject<IResourcesCategory>());
    ASSERT_NE(category.get(), nullptr);
    EXPECT_STREQ(category->getClassName().getData(), "ResourcesCategory");
    EXPECT_EQ(category->getResources(), nullptr);
    EXPECT_EQ(category->findResource(0, guidOf(1)), nullptr);
    EXPECT_EQ(category->findResourceByName(0, String("a")), nullptr);
    EXPECT_FALSE(category->removeResource(guidOf(1)));
}

// Two resources share a name, and the lookup must follow insertion order, later renames and
// removals.
TEST(ResourcesCategoryTest, NamesFindTheFirstResourceThatHasThemNow)
{
    CoreSetup setup(true);
    Owned<IResourcesCategory> category(vek_createObject<IResourcesCategory>());
    Owned<IResource> first(newResource("wall"));
    Owned<IResource> second(newResource("wall"));
    ASSERT_TRUE(category->pushBackResource(first.get()));
    ASSERT_TRUE(category->pushBackResource(second.get()));
    // The count leaves out one holder: a new object held by its creator alone reads 0, so 1 means
    // the test and the category.
    EXPECT_EQ(first->getReferenceCount(), 1u);
    // With 0 as first argument the pointer comes without a reference and must not be released.
    EXPECT_EQ(category->findResourceByName(0, String("wall")), first.get());

    // With 1 the lookup adds a reference, seen as the step from 1 to 2, and the caller has to
    // release it.
    IResource* found = category->findResourceByName(1, String("wall"));
    EXPECT_EQ(first->getReferenceCount(), 2u);
    found->release();

    // Renamed: found under its new name by the scan, no longer under the old.
    first->setName(String("floor"));
    EXPECT_EQ(category->findResourceByName(0, String("floor")), first.get());
    EXPECT_EQ(category->findResourceByName(0, String("wall")), second.get());
    // Both are called "wall" again, so removing the first one shows that the name then leads to
    // the second and not to nothing.
    first->setName(String("wall"));

    ASSERT_TRUE(category->removeResource(first->getGUID()));
    EXPECT_EQ(first->getReferenceCount(), 0u);
    EXPECT_EQ(category->findResourceByName(0, String("wall")), second.get());
    ASSERT_TRUE(category->removeResource(second->getGUID()));
    // Removing the last entry also gives up the map, which brings the category back to its initial
    // state.
    EXPECT_EQ(category->getResources(), nullptr);
}

// Adds a dynamic resource and removes it once by its own GUID and once by its content's GUID.
// Either way both entries have to go, and the category, used again in the second pass, must be
// empty in between.
TEST(ResourcesCategoryTest, ADynamicResourceIsFoundUnderBothGUIDsAndLeavesWithBoth)
{
    CoreSetup setup(true);
    Owned<IResourcesCategory> category(vek_createObject<IResourcesCategory>());
    for (bool byContentGUID : {false, true}) {
        SCOPED_TRACE(byContentGUID);
        Owned<IDynamicResource> dynamic(newDynamicResource("sky"));
        const GUID_t own = dynamic->getGUID();
        const GUID_t content = dynamic->getResourceGUID();
        ASSERT_TRUE(category->pushBackResource(dynamic.get()));
        // Each of the two entries holds a reference, so the count rises from 0 to 2.
        EXPECT_EQ(dynamic->getReferenceCount(), 2u);
        EXPECT_EQ(entryCount(category.get()), 2u);
        EXPECT_EQ(category->findResource(0, own), static_cast<IResource*>(dynamic.get()));
        EXPECT_EQ(category->findResource(0, content), static_cast<IResource*>(dynamic.get()));

        // The same one again is refused at its content's GUID.
        EXPECT_FALSE(category->pushBackResource(dynamic.get()));
        // The refused call must neither add a reference nor take one away from the entries already
        // there.
        EXPECT_EQ(dynamic->getReferenceCount(), 2u);

        ASSERT_TRUE(category->removeResource(byContentGUID ? content : own));
        // One removal gives back both references, whichever of the two GUIDs was passed.
        EXPECT_EQ(dynamic->getReferenceCount(), 0u);
        EXPECT_EQ(category->getResources(), nullptr);
        EXPECT_EQ(category->findResourceByName(0, String("sky")), nullptr);
    }
}

// Two dynamic resources without content share the zero GUID as alias.
TEST(ResourcesCategoryTest, RefusedResourcesLeaveTheCategoryAsItWas)
{
    CoreSetup setup(true);
    Owned<IResourcesCategory> category(vek_createObject<IResourcesCategory>());
    Owned<IDynamicResource> empty1(vek_createObject<IDynamicResource>());
    Owned<IDynamicResource> empty2(vek_createObject<IDynamicResource>());
    // Without content the resource GUID is zero, so this one is stored under its own GUID and
    // under the zero GUID.
    ASSERT_TRUE(category->pushBackResource(empty1.get()));
    EXPECT_EQ(category->findResource(0, GUID_t{}), static_cast<IResource*>(empty1.get()));
    // Its own GUID is free, but the zero GUID is taken by empty1, and one taken key is enough to
    // refuse the whole resource.
    EXPECT_FALSE(category->pushBackResource(empty2.get()));
    EXPECT_EQ(empty2->getReferenceCount(), 0u);

    // Refused at its own GUID: the alias entry made first goes again.
    Owned<IResource> plain(newResource("plain"));
    ASSERT_TRUE(category->pushBackResource(plain.get()));
    Owned<IDynamicResource> twin(newDynamicResource("twin"));
    HashMap<GUID_t, GUID_t> table;
    // Gives twin the GUID of plain, while its content keeps a GUID that is still free. The alias
    // entry can therefore be made and the main entry cannot.
    table.insert(twin->getGUID(), plain->getGUID());
    twin->replaceGUIDsWhereAvailable(1, table);
    // This is 3: two entries for empty1 and one for plain. The refused twin must bring the number
    // back to that.
    const uint64_t before = entryCount(category.get());
    EXPECT_FALSE(category->pushBackResource(twin.get()));
    EXPECT_EQ(entryCount(category.get()), before);
    EXPECT_EQ(category->findResource(0, twin->getResourceGUID()), nullptr);
    EXPECT_EQ(twin->getReferenceCount(), 0u);
    EXPECT_EQ(category->findResourceByName(0, String("twin")), nullptr);

    // Refused in an empty category: no map stays behind.
    Owned<IResourcesCategory> other(vek_createObject<IResourcesCategory>());
    Owned<IDynamicResource> self(vek_createObject<IDynamicResource>());
    // Own GUID and content GUID are the same here, so the alias entry made first blocks the main
    // entry of the very same resource.
    self->setResourceGUID(self->getGUID());
    EXPECT_FALSE(other->pushBackResource(self.get()));
    // Taking the alias entry back empties the map, which then has to go as well, as after an
    // ordinary removal.
    EXPECT_EQ(other->getResources(), nullptr);
    EXPECT_EQ(self->getReferenceCount(), 0u);
}

// Read or copied in, a dynamic resource has no alias entry; it is removed
// all the same, and a resource stored under its content's GUID stays.
TEST(ResourcesCategoryTest, CopiesHoldClonesAndDynamicResourcesOnce)
{
    CoreSetup setup(true);
    Owned<IResourcesCategory> category(vek_createObject<IResourcesCategory>());
    category->setName(String("Textures"));
    Owned<IResource> plain(newResource("plain"));
    Owned<IDynamicResource> dynamic(newDynamicResource("dyn"));
    ASSERT_TRUE(category->pushBackResource(plain.get()));
    ASSERT_TRUE(category->pushBackResource(dynamic.get()));
    category->getGUID();

    // The cast gives null if the clone were of another class, which the ASSERT below catches.
    Owned<IResourcesCategory> copy(dynamic_cast<IResourcesCategory*>(category->clone()));
    ASSERT_NE(copy.get(), nullptr);
    EXPECT_STREQ(copy->getName().getData(), "Textures");
    EXPECT_EQ(copy->getGUID(), category->getGUID());
    // The source has 3 entries, one for plain and two for dynamic. The copy has 2, because clones
    // are stored under their own GUID alone.
    EXPECT_EQ(entryCount(copy.get()), 2u);
    IResource* copied = copy->findResource(0, plain->getGUID());
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, plain.get());
    // A count of 0 means that the copy is the clone's single holder, so no reference was lost on
    // the way.
    EXPECT_EQ(copied->getReferenceCount(), 0u);
    // Renaming the clone must not show in the source, which proves that the two categories share
    // no resource.
    copied->setName(String("changed"));
    EXPECT_STREQ(plain->getName().getData(), "plain");
    EXPECT_EQ(copy->findResource(0, dynamic->getResourceGUID()), nullptr);
    ASSERT_NE(copy->findResource(0, dynamic->getGUID()), nullptr);
    // The lookup by name works without the alias entry and leads to the clone.
    EXPECT_EQ(copy->findResourceByName(0, String("dyn")), copy->findResource(0, dynamic->getGUID()));

    // Its content stored under the content's GUID is not taken along.
    Owned<IResource> content(dynamic->getResource());
    // Succeeds because the copy has no alias entry; in the source category this GUID is already
    // taken by the dynamic resource.
    ASSERT_TRUE(copy->pushBackResource(content.get()));
    // Removal also looks at the content's GUID, but the entry found there is the content itself
    // and not the removed resource. Deleting by key alone would take it along.
    ASSERT_TRUE(copy->removeResource(dynamic->getGUID()));
    EXPECT_EQ(copy->findResource(0, dynamic->getGUID()), nullptr);
    EXPECT_EQ(copy->findResource(0, content->getGUID()), content.get());
    // Three holders, the dynamic resource, the copy and this test, read as 2.
    EXPECT_EQ(content->getReferenceCount(), 2u);
}

// Runs the collecting and replacing of GUIDs over a category with a plain and a dynamic resource,
// then checks that the map's keys follow the new GUIDs.
TEST(ResourcesCategoryTest, GUIDOperationsCoverTheResourcesAndReKeyThem)
{
    CoreSetup setup(true);
    Owned<IResourcesCategory> category(vek_createObject<IResourcesCategory>());
    Owned<IResource> plain(newResource("plain"));
    ThumbnailResourceIDMap thumbnails;
    thumbnails.insert(String("t"), ResourceID(guidOf(7), 0));
    plain->setThumbnailResourceIDs(thumbnails);
    Owned<IDynamicResource> dynamic(newDynamicResource("dyn"));
    ASSERT_TRUE(category->pushBackResource(plain.get()));
    ASSERT_TRUE(category->pushBackResource(dynamic.get()));

    HashMultiSet<String, GUID_t> references;
    category->collectResourceGUIDReferences(1, references);
    // The one thumbnail of plain is reported under the key "Textures".
    EXPECT_EQ(references.count(String("Textures")), 1u);

    const GUID_t categoryGUID = category->getGUID();
    List<GUID_t> guids;
    category->collectGUIDsWhereAvailable(1, guids);
    // Copied into a vector, which offers the size and the first element for the checks below.
    std::vector<GUID_t> listed;
    for (List<GUID_t>::iterator it = guids.begin(); it != guids.end(); ++it) {
        listed.push_back(*it);
    }
    // Four is the least to expect: the category, plain, and dynamic once for each of its two
    // entries. Further GUIDs are allowed.
    ASSERT_GE(listed.size(), 4u);
    EXPECT_EQ(listed.front(), categoryGUID);
    size_t dynamicCount = 0;
    for (const GUID_t& guid : listed) {
        dynamicCount += guid == dynamic->getGUID() ? 1 : 0;
    }
    EXPECT_EQ(dynamicCount, 2u);

    // G -> H and H -> K: a resource stored twice moves once.
    const GUID_t plainGUID = plain->getGUID();
    // The old GUIDs are kept in variables, because the resources answer with the new ones after
    // the replacement.
    const GUID_t dynamicGUID = dynamic->getGUID();
    const GUID_t contentGUID = dynamic->getResourceGUID();
    HashMap<GUID_t, GUID_t> table;
    table.insert(plainGUID, guidOf(0x11));
    table.insert(dynamicGUID, guidOf(0x22));
    // dynamic goes to 0x22, which is itself a key of the table. If its second entry were processed
    // as well, it would move on to 0x33.
    table.insert(guidOf(0x22), guidOf(0x33));
    table.insert(guidOf(7), guidOf(8));
    category->replaceGUIDsWhereAvailable(1, table);
    EXPECT_EQ(plain->getGUID(), guidOf(0x11));
    EXPECT_EQ(dynamic->getGUID(), guidOf(0x22));
    // The replacement also reaches into the resources: the thumbnail of plain now refers to 8 and
    // no longer to 7.
    EXPECT_EQ(plain->getThumbnailResourceIDs().front().m_guid, guidOf(8));
    EXPECT_EQ(category->findResource(0, guidOf(0x11)), plain.get());
    // The old key must be gone; otherwise the resource would be found under a GUID it no longer
    // has.
    EXPECT_EQ(category->findResource(0, plainGUID), nullptr);
    EXPECT_EQ(category->findResource(0, guidOf(0x22)), static_cast<IResource*>(dynamic.get()));
    // Re-keying stores each resource once under its new GUID, so the alias entry is lost and the
    // content's GUID finds nothing.
    EXPECT_EQ(category->findResource(0, contentGUID), nullptr);
    EXPECT_EQ(entryCount(category.get()), 2u);
    // Down from 2 to 1, because the reference of the dropped alias entry has been given back.
    EXPECT_EQ(dynamic->getReferenceCount(), 1u);
    EXPECT_EQ(category->findResourceByName(0, String("plain")), plain.get());
    EXPECT_EQ(category->findResourceByName(0, String("dyn")), static_cast<IResource*>(dynamic.get()));
}

// Stores a category with a plain, a derived and a dynamic resource, and an empty one beside it,
// and checks the lookups on what was read.
TEST(ResourcesCategoryTest, CategoriesComeBackInEveryEncoding)
{
    CoreSetup setup(true);
    vek_addObjectAllocator<TestTexture>();
    Owned<IResourcesCategory> category(vek_createObject<IResourcesCategory>());
    category->setName(String("Textures"));
    Owned<IResource> plain(newResource("plain"));
    Owned<TestTexture> texture(newTestTexture(64));
    texture->setName(String("texture"));
    Owned<IDynamicResource> dynamic(newDynamicResource("dyn"));
    ASSERT_TRUE(category->pushBackResource(plain.get()));
    ASSERT_TRUE(category->pushBackResource(texture.get()));
    ASSERT_TRUE(category->pushBackResource(dynamic.get()));
    Owned<IResourcesCategory> empty(vek_createObject<IResourcesCategory>());
    empty->setName(String("Empty"));
    // The name is an attribute, the resources an element.
    const std::string xml = savedText(category.get(), "xml");
    const size_t open = xml.find("<fileObject");
    ASSERT_NE(open, std::string::npos);
    const size_t close = xml.find('>', open);
    EXPECT_NE(xml.substr(open, close - open).find("name=\"Textures\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("<resources", close), std::string::npos) << xml;
    for (const char* format : kEncodings) {
        SCOPED_TRACE(format);
        Owned<IObject> loaded(roundTrip(category.get(), format));
        IResourcesCategory* read = dynamic_cast<IResourcesCategory*>(loaded.get());
        ASSERT_NE(read, nullptr);
        EXPECT_STREQ(read->getName().getData(), "Textures");
        // The source has 4 entries, but the dynamic resource comes back with one in place of two,
        // which leaves 3.
        EXPECT_EQ(entryCount(read), 3u);
        // Looked up by GUID and then cast, which checks the key and the restored class in one
        // step.
        TestTexture* readTexture = dynamic_cast<TestTexture*>(read->findResource(0, texture->getGUID()));
        ASSERT_NE(readTexture, nullptr);
        EXPECT_EQ(readTexture->m_width, 64u);
        // Names have to work right after reading, without any resource being added again.
        EXPECT_EQ(read->findResourceByName(0, String("texture")), static_cast<IResource*>(readTexture));
        IDynamicResource* readDynamic = dynamic_cast<IDynamicResource*>(read->findResource(0, dynamic->getGUID()));
        ASSERT_NE(readDynamic, nullptr);
        // The dynamic resource still knows its content's GUID; the check below shows that the
        // category has no entry for it.
        EXPECT_EQ(readDynamic->getResourceGUID(), dynamic->getResourceGUID());
        EXPECT_EQ(read->findResource(0, dynamic->getResourceGUID()), nullptr);
        ASSERT_NE(read->findResource(0, plain->getGUID()), nullptr);

        Owned<IObject> loadedEmpty(roundTrip(empty.get(), format));
        IResourcesCategory* readEmpty = dynamic_cast<IResourcesCategory*>(loadedEmpty.get());
        ASSERT_NE(readEmpty, nullptr);
        EXPECT_STREQ(readEmpty->getName().getData(), "Empty");
        // An empty category is read back with no map, the same state as a new one, and not with an
        // empty map.
        EXPECT_EQ(readEmpty->getResources(), nullptr);
    }
}

// What the stored list holds beyond resources, and later copies of a GUID,
// are dropped on reading.
TEST(ResourcesCategoryTest, ReadingKeepsResourcesOnceEach)
{
    CoreSetup setup(true);
    Owned<IResourcesCategory> category(vek_createObject<IResourcesCategory>());
    Owned<IResource> first(newResource("first"));
    ASSERT_TRUE(category->pushBackResource(first.get()));
    // The entries below go straight into the map, past pushBackResource, which takes resources and
    // chooses the keys itself. That way the stored list can hold what the category would not
    // accept.
    IHashMapOfObjects<GUID_t>* map = category->getResources();
    // The clone has the same GUID as first. Key 1 is different, so the map takes it and the clash
    // appears only when the list is read.
    Owned<IResource> twin(dynamic_cast<IResource*>(first->clone()));
    twin->setName(String("twin"));
    ASSERT_TRUE(map->pushBack(guidOf(1), twin.get(), nullptr));
    // An Object can be stored in the map but is no resource, so reading has to drop it.
    Owned<IObject> stranger(vek_createObjectFromName(String("Object")));
    ASSERT_TRUE(map->pushBack(guidOf(2), stranger.get(), nullptr));
    for (const char* format : kEncodings) {
        SCOPED_TRACE(format);
        LogCapture capture;
        Owned<IObject> loaded(roundTrip(category.get(), format));
        IResourcesCategory* read = dynamic_cast<IResourcesCategory*>(loaded.get());
        ASSERT_NE(read, nullptr);
        // Three entries are written and one survives: twin repeats the GUID of first, and stranger
        // is no resource.
        EXPECT_EQ(entryCount(read), 1u);
        IResource* kept = read->findResource(0, first->getGUID());
        ASSERT_NE(kept, nullptr);
        // Of two resources with one GUID the earlier in the list wins, so the name must be "first"
        // and not "twin".
        EXPECT_STREQ(kept->getName().getData(), "first");
        EXPECT_TRUE(capture.contains("is no resource, dropped"));
    }
}

}  // namespace test_resources_category

namespace test_resources_category {

// Violated preconditions end the process with status 1.
TEST(ResourcesCategoryDeathTest, BrokenPreconditionsEndTheProcess)
{
    // Each case pairs a pattern for the expected message with the code that triggers it. The
    // lambdas capture nothing, which is what lets them convert to plain function pointers.
    struct Case {
        const char* m_condition;
        void (*m_run)();
    } cases[] = {
        {"assert\\(p_resource != NULL\\)",
         [] {
             CoreSetup setup(true, false);
             IResourcesCategory* category = vek_createObject<IResourcesCategory>();
             category->pushBackResource(nullptr);
         }},
        {"assert\\(p_src != NULL\\)", [] { ResourcesCategory().copy_Backwards(nullptr); }},
        {"assert\\(p_src != NULL\\)", [] { DynamicResource().copy_Backwards(nullptr); }},
        {"assert\\(p_src != NULL\\)", [] { Resource().copy_Backwards(nullptr); }},
        {"assert\\(m_object != NULL\\)", [] { ResourceCoreReserved reserved(nullptr); }},
        {"assert\\(m_object != NULL\\)", [] { DynamicResourceCoreReserved reserved(nullptr); }},
        {"assert\\(m_object != NULL\\)", [] { ResourcesCategoryCoreReserved reserved(nullptr); }},
    };
    for (const Case& c : cases) {
        // EXPECT_EXIT runs the statement in a child process, so a case that ends its process
        // leaves the test program and the remaining cases running.
        EXPECT_EXIT(
            {
                dup2(2, 1);
                c.m_run();
            },
            testing::ExitedWithCode(1), c.m_condition);
    }
}

}  // namespace test_resources_category
