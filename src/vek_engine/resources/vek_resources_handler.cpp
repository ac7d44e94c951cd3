/*
 * Holds four containers, the pack list and three device-object maps, each created by its first
 * mutable getter and given up by its release method or at destruction. The const getters hand out
 * the pointer as it stands, so their callers must expect null before that creation and after a
 * release. The category lookup walks the packs and gathers their matches into a list of its own,
 * which the handler does not keep.
 */
#include "vek_engine/resources/vek_resources_handler.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/resources/vek_i_resources_category.h"
#include "vek_common/resources/vek_i_resources_pack.h"
#include "vek_engine/resources/vek_engine_held_objects.h"

namespace vek {

namespace {

class ResourcesHandlerPart final : public StepsClassPart<ResourcesHandler, ResourcesHandlerReserved> {
public:
    using StepsClassPart<ResourcesHandler, ResourcesHandlerReserved>::StepsClassPart;
};

}  // namespace

// The member is made by the factory of its interface on first use; the
// assertion names the member.
#define VEK_MAKE_ON_FIRST_USE(p_member, p_interface) \
    if (p_member == nullptr) {                       \
        p_member = vek_createObject<p_interface>();  \
        VEK_ASSERT(p_member != NULL);                \
    }

ResourcesHandler::ResourcesHandler()
    : WObject(),
      m_resourcesPacks(nullptr),
      m_deviceTextures(nullptr),
      m_deviceMaterials(nullptr),
      m_deviceTemplates(nullptr),
      m_reservedResourcesHandler(nullptr)
{
    WObject::initObjectInterface();
    m_reservedResourcesHandler = new ResourcesHandlerPart(this);
    init_Backwards();
}

ResourcesHandler::~ResourcesHandler()
{
    // A call from a destructor reaches this class's own step even if a derived class overrides it.
    // The containers are given up while the reserved part still exists.
    release_Backwards();
    m_reservedResourcesHandler->destroy();
}

VEK_DEFINE_ENGINE_CLASS_IDENTITY(ResourcesHandler, IResourcesHandler)

void ResourcesHandler::init_Backwards()
{
    // Overwrites the pointers without giving up their references: run on a handler that holds
    // containers, it would leak them, so release_Backwards has to come first.
    m_resourcesPacks = nullptr;
    m_deviceTextures = nullptr;
    m_deviceMaterials = nullptr;
    m_deviceTemplates = nullptr;
}

void ResourcesHandler::release_Backwards()
{
    // The getters create a container only when its member is null, so each member has to be null
    // again after its release for the handler to stay usable.
    vek_releaseHeld(m_resourcesPacks);
    vek_releaseHeld(m_deviceTextures);
    vek_releaseHeld(m_deviceMaterials);
    vek_releaseHeld(m_deviceTemplates);
}

IListOfObjects* ResourcesHandler::getResourcesPacks() const
{
    return m_resourcesPacks;
}

IListOfObjects* ResourcesHandler::getMutableResourcesPacks(bool_t p_addRef)
{
    VEK_MAKE_ON_FIRST_USE(m_resourcesPacks, IListOfObjects)
    return vek_heldForCaller(m_resourcesPacks, p_addRef);
}

void ResourcesHandler::releaseResourcesPacks()
{
    vek_releaseHeld(m_resourcesPacks);
}

// Gives at most one category per pack, in pack order: when the first and third of three packs know
// the name, the list has two entries, the first pack's category in front. The handler keeps no
// pointer to the new list, so giving it up falls to the caller.
IListOfObjects* ResourcesHandler::findCategoriesByName(const String& p_name) const
{
    if (m_resourcesPacks == nullptr) {
        return nullptr;
    }
    IListOfObjects* result = nullptr;
    for (IListOfObjects::iterator it = m_resourcesPacks->begin(); it != m_resourcesPacks->end(); ++it) {
        VEK_ASSERT(*it != NULL);
        // A null entry that gets past the assertion casts to null and is skipped like an object
        // that is not a pack.
        IResourcesPack* pack = dynamic_cast<IResourcesPack*>(*it);
        if (pack == nullptr) {
            continue;
        }
        IResourcesCategory* category = pack->findCategory(0, p_name);
        if (category == nullptr) {
            continue;
        }
        // Made at the first match only, so a name that no pack knows gives null and not an empty
        // list.
        if (result == nullptr) {
            result = vek_createObject<IListOfObjects>();
            VEK_ASSERT(result != NULL);
        }
        result->pushBack(category);
    }
    return result;
}

IHashMapOfObjects<IObject*>* ResourcesHandler::getDeviceTextures() const
{
    return m_deviceTextures;
}

IHashMapOfObjects<IObject*>* ResourcesHandler::getMutableDeviceTextures(bool_t p_addRef)
{
    VEK_MAKE_ON_FIRST_USE(m_deviceTextures, IHashMapOfObjects<IObject*>)
    return vek_heldForCaller(m_deviceTextures, p_addRef);
}

void ResourcesHandler::releaseDeviceTextures()
{
    vek_releaseHeld(m_deviceTextures);
}

IHashMapOfObjects<IObject*>* ResourcesHandler::getDeviceMaterials() const
{
    return m_deviceMaterials;
}

IHashMapOfObjects<IObject*>* ResourcesHandler::getMutableDeviceMaterials(bool_t p_addRef)
{
    VEK_MAKE_ON_FIRST_USE(m_deviceMaterials, IHashMapOfObjects<IObject*>)
    return vek_heldForCaller(m_deviceMaterials, p_addRef);
}

void ResourcesHandler::releaseDeviceMaterials()
{
    vek_releaseHeld(m_deviceMaterials);
}

IHashMapOfObjects<IObject*>* ResourcesHandler::getDeviceTemplates() const
{
    return m_deviceTemplates;
}

IHashMapOfObjects<IObject*>* ResourcesHandler::getMutableDeviceTemplates(bool_t p_addRef)
{
    VEK_MAKE_ON_FIRST_USE(m_deviceTemplates, IHashMapOfObjects<IObject*>)
    return vek_heldForCaller(m_deviceTemplates, p_addRef);
}

void ResourcesHandler::releaseDeviceTemplates()
{
    vek_releaseHeld(m_deviceTemplates);
}

ResourcesHandlerReserved* ResourcesHandler::getResourcesHandlerReserved()
{
    // The same part for the handler's whole life; the destructor destroys it, so the pointer must
    // not be kept longer.
    return m_reservedResourcesHandler;
}

#undef VEK_MAKE_ON_FIRST_USE

}  // namespace vek
