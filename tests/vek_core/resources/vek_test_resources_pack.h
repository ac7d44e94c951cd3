// Helpers of the resources pack tests: categories, resources and a sample
// pack built through the core factories.
#ifndef VEK_TEST_RESOURCES_PACK_H
#define VEK_TEST_RESOURCES_PACK_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/resources/vek_i_dynamic_resource.h"
#include "vek_common/resources/vek_i_resource.h"
#include "vek_common/resources/vek_i_resources_category.h"
#include "vek_common/resources/vek_i_resources_pack.h"
#include "vek_core/resources/vek_test_resources.h"

namespace vek_test {

namespace {

// A new category of that name (count 0).
inline vek::IResourcesCategory* newCategory(const char* p_name)
{
    vek::IResourcesCategory* category = vek_createObject<vek::IResourcesCategory>();
    EXPECT_NE(category, nullptr);
    category->setName(vek::String(p_name));
    return category;
}

// A new plain resource (count 0) with that name and GUID.
inline vek::IResource* newResource(const char* p_name, const GUID_t& p_guid)
{
    vek::IResource* resource = vek_createObject<vek::IResource>();
    EXPECT_NE(resource, nullptr);
    resource->setName(vek::String(p_name));
    resource->clearGUID(0);
    vek::HashMap<GUID_t, GUID_t> table;
    table.insert(resource->getGUID(), p_guid);
    resource->replaceGUIDsWhereAvailable(0, table);
    return resource;
}

// Gives the object that GUID.
inline void setGUID(vek::IObject* p_object, const GUID_t& p_guid)
{
    vek::HashMap<GUID_t, GUID_t> table;
    table.insert(p_object->getGUID(), p_guid);
    p_object->replaceGUIDsWhereAvailable(0, table);
}

// A thumbnail named p_name showing the resource p_guid.
inline void addThumbnail(vek::IResource* p_resource, const char* p_name, const GUID_t& p_guid)
{
    p_resource->getMutableThumbnailResourceIDs().insert(vek::String(p_name), vek::ResourceID(p_guid, 0));
}

// Inserts the new category into the pack, which then owns it alone.
inline vek::IResourcesCategory* addCategory(vek::IResourcesPack* p_pack, const char* p_name)
{
    vek::IResourcesCategory* category = newCategory(p_name);
    EXPECT_EQ(p_pack->insertCategory(category), 1);
    category->release();
    return category;
}

// Pushes the new resource (count 0) into the category, which then owns it
// alone.
inline vek::IResource* addResource(vek::IResourcesCategory* p_category, vek::IResource* p_resource)
{
    EXPECT_EQ(p_category->pushBackResource(p_resource), 1);
    p_resource->release();
    return p_resource;
}

// The keys of the pack's categories, in order.
inline std::vector<std::string> categoryNames(const vek::IResourcesPack* p_pack)
{
    std::vector<std::string> names;
    const vek::IHashMapOfObjects<vek::String>* categories = p_pack->getCategories(0);
    if (categories != nullptr) {
        for (auto it = categories->begin(); it != categories->end(); ++it) {
            names.push_back(it->m_first.getData());
        }
    }
    return names;
}

// The number of entries of the category's map (0 without one).
inline uint64_t resourceCount(vek::IResourcesCategory* p_category)
{
    return p_category->getResources() != nullptr ? p_category->getResources()->getCount() : 0;
}

}  // namespace
}  // namespace vek_test

#endif
