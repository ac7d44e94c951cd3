// The resources handler: categories across packs and the device maps made
// on demand.
#include <gtest/gtest.h>

#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_engine/resources/vek_test_engine_setup.h"

namespace test_resources_handler {

using namespace vek;
using namespace vek_test;

namespace {

// Builds a pack with one category per name and appends it to the handler's packs. The categories
// are added to the end of p_categories, so indices run on over several calls. The returned pack
// and the collected categories are borrowed: the handler holds the pack, and the pack holds its
// categories.
IResourcesPack* packWith(IResourcesHandler* p_handler, std::initializer_list<const char*> p_names,
                         std::vector<IResourcesCategory*>& p_categories)
{
    IResourcesPack* pack = vek_createObject<IResourcesPack>();
    for (const char* name : p_names) {
        IResourcesCategory* category = vek_createObject<IResourcesCategory>();
        category->setName(String(name));
        EXPECT_EQ(1, pack->insertCategory(category));
        // Released only after the insertion, when the pack holds the category; that hold keeps the
        // pointer stored below valid.
        category->release();
        p_categories.push_back(category);
    }
    p_handler->getMutableResourcesPacks(0)->pushBack(pack);
    pack->release();
    return pack;
}

}  // namespace

// No packs, packs without the name: null, not an empty list. Two packs with
// "Templates": both, in pack order, in a new list each call.
TEST(ResourcesHandlerTest, FindsCategoriesInPackOrder)
{
    EngineSetup setup;
    IResourcesHandler* handler = vek_createObject<IResourcesHandler>();
    EXPECT_EQ(nullptr, handler->getResourcesPacks());
    EXPECT_EQ(nullptr, handler->findCategoriesByName(String("Templates")));
    // Asked again because the search itself must not create the list of packs.
    EXPECT_EQ(nullptr, handler->getResourcesPacks());
    std::vector<IResourcesCategory*> categories;
    packWith(handler, {"Textures"}, categories);
    EXPECT_EQ(nullptr, handler->findCategoriesByName(String("Templates")));
    packWith(handler, {"Templates", "Materials"}, categories);
    packWith(handler, {"Templates"}, categories);
    IListOfObjects* found = handler->findCategoriesByName(String("Templates"));
    ASSERT_NE(nullptr, found);
    ASSERT_EQ(2u, found->getCount());
    // Over the three calls the indices are 0 Textures, 1 Templates, 2 Materials and 3 Templates,
    // so the matches are 1 and 3.
    EXPECT_EQ(categories[1], found->front());
    EXPECT_EQ(categories[3], found->back());
    IListOfObjects* again = handler->findCategoriesByName(String("Templates"));
    EXPECT_NE(found, again);
    // Each search result belongs to the caller, so both lists are released here; the categories
    // live on in their packs.
    found->release();
    again->release();
    handler->release();
}

// Each map is made by its first mutable call, the same map afterwards; a
// release gives it up and the next call makes a new, empty one. The plain
// getters make nothing.
TEST(ResourcesHandlerTest, DeviceMapsAreMadeOnDemand)
{
    EngineSetup setup;
    IResourcesHandler* handler = vek_createObject<IResourcesHandler>();
    // Member function pointers let the three maps go through the same steps.
    struct Case {
        const char* m_name;
        IHashMapOfObjects<IObject*>* (IResourcesHandler::*m_get)() const;
        IHashMapOfObjects<IObject*>* (IResourcesHandler::*m_getMutable)(bool_t);
        void (IResourcesHandler::*m_release)();
    };
    const Case cases[] = {
        {"textures", &IResourcesHandler::getDeviceTextures, &IResourcesHandler::getMutableDeviceTextures,
         &IResourcesHandler::releaseDeviceTextures},
        {"materials", &IResourcesHandler::getDeviceMaterials, &IResourcesHandler::getMutableDeviceMaterials,
         &IResourcesHandler::releaseDeviceMaterials},
        {"templates", &IResourcesHandler::getDeviceTemplates, &IResourcesHandler::getMutableDeviceTemplates,
         &IResourcesHandler::releaseDeviceTemplates},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.m_name);
        EXPECT_EQ(nullptr, (handler->*item.m_get)());
        IHashMapOfObjects<IObject*>* map = (handler->*item.m_getMutable)(0);
        ASSERT_NE(nullptr, map);
        EXPECT_EQ(map, (handler->*item.m_get)());
        EXPECT_EQ(map, (handler->*item.m_getMutable)(1));
        // The one reference is the handler's: neither getter adds one for the caller.
        EXPECT_EQ(1u, map->getReferenceCount());
        IListOfObjects* entry = vek_createObject<IListOfObjects>();
        // The entry serves as both key and value; it is there only to tell this map from the empty
        // one made later.
        EXPECT_EQ(1, map->pushBack(entry, entry, nullptr));
        entry->release();
        (handler->*item.m_release)();
        EXPECT_EQ(nullptr, (handler->*item.m_get)());
        // The handler has forgotten the map without destroying it or its entry. Its reference has
        // passed to the caller, who must release the map.
        EXPECT_EQ(1u, map->getCount());
        map->release();
        IHashMapOfObjects<IObject*>* fresh = (handler->*item.m_getMutable)(0);
        ASSERT_NE(nullptr, fresh);
        // Told apart by count and not by address, because the new map may be placed where the
        // released one was.
        EXPECT_EQ(0u, fresh->getCount());
    }
    // No packs were added in this test, so this also covers giving up a list that was never made.
    handler->releaseResourcesPacks();
    EXPECT_EQ(nullptr, handler->getResourcesPacks());
    // The fresh maps are not released by the test, since the handler still holds them.
    handler->release();
}

}  // namespace test_resources_handler
