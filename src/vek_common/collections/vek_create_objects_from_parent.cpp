/*
 * Finds the registered classes that derive from a given parent and returns a new list with one
 * fresh object of each. Ancestry is asked of an instance, so the search creates an object from
 * every registered allocator and keeps the matching ones. The lookup by name first turns the name
 * into a GUID and then uses the same search.
 */
#include "vek_common/collections/vek_create_objects_from_parent.h"

#include "vek_common/app/vek_application_data.h"
#include "vek_common/base/vek_log.h"
#include "vek_common/object/vek_object_creation.h"

vek::IListOfObjects* vek_createObjectsFromParentGUID(const GUID_t& p_parentGUID)
{
    vek::ApplicationData* data = vek_getApplicationData();
    if (data == nullptr) {
        const uint8_t* b = p_parentGUID.m_bytes;
        VEK_LOG_WARN("Application data is NULL, cannot create objects from GUID "
                     "%02hhx%02hhx%02hhx%02hhx-%02hhx%02hhx-%02hhx%02hhx-%02hhx%02hhx-%02hhx%02hhx%02hhx%02hhx%02hhx%02hhx"
                     ". Return NULL",
                     b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14],
                     b[15]);
        return nullptr;
    }
    vek::IListOfObjects* rtnList = vek_createObject<vek::IListOfObjects>();
    VEK_ASSERT(rtnList != NULL);
    // Held over the whole walk, object creation included, so the table is read under the lock
    // throughout.
    data->m_objectAllocatorsLock.readLock();
    for (auto* it = data->m_objectAllocatorsByGUIDAndTypeName.m_first; it != nullptr; it = it->m_next) {
        VEK_ASSERT(it->m_second != NULL);
        vek::IObject* rtnObject = it->m_second();
        VEK_ASSERT(rtnObject != NULL);
        // The second test leaves out the parent class itself, so only its descendants are listed.
        if (rtnObject->findClassGUID(p_parentGUID) && !(rtnObject->getClassGUID() == p_parentGUID)) {
            rtnList->pushBack(rtnObject);
        }
        // Destroys an object the list did not take.
        rtnObject->release();
    }
    data->m_objectAllocatorsLock.unlock();
    // The caller owns the list and must release it. No match gives an empty list, whereas null
    // means there was no application data.
    return rtnList;
}

vek::IListOfObjects* vek_createObjectsFromParentName(const vek::String& p_parentClassName)
{
    if (vek_getApplicationData() == nullptr) {
        VEK_LOG_WARN("Application data is NULL, cannot create objects from name %s. Return NULL",
                     p_parentClassName.getData());
        return nullptr;
    }
    vek::IObject* probe = vek_createObjectFromName(p_parentClassName);
    // A name that yields no object ends in null, not in an empty list.
    if (probe == nullptr) {
        return nullptr;
    }
    // The probe object exists only to supply its class GUID, and is released whether or not the
    // search returns a list.
    const GUID_t parentGUID = probe->getClassGUID();
    vek::IListOfObjects* list = vek_createObjectsFromParentGUID(parentGUID);
    probe->release();
    return list;
}
