// The resources handler: the packs in use and the device-object maps that
// the engines and the graphics module share through it.
#ifndef VEK_ENGINE_RESOURCES_VEK_RESOURCES_HANDLER_H
#define VEK_ENGINE_RESOURCES_VEK_RESOURCES_HANDLER_H

#include "vek_common/engine/vek_i_resources_handler.h"
#include "vek_common/object/vek_class_macros.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_engine/resources/vek_engine_class_identity.h"

namespace vek {

// Each container exists from the first mutable getter to its release, the
// handler's release step or its destruction; the handler holds one
// reference on each. Every other IObject operation is WObject's.
class ResourcesHandler : public WObject, public virtual IResourcesHandler {
public:
    ResourcesHandler();
    ~ResourcesHandler() override;
    ResourcesHandler(const ResourcesHandler&) = delete;
    ResourcesHandler& operator=(const ResourcesHandler&) = delete;

    VEK_ENGINE_CLASS_IDENTITY
    VEK_I_RESOURCES_HANDLER_OPERATIONS(VEK_DECLARE_OVERRIDE_OPERATION)

    // init: the four members null; release: each held one given up.
    VEK_CLASS_STATE_STEPS

private:
    IListOfObjects* m_resourcesPacks;
    IHashMapOfObjects<IObject*>* m_deviceTextures;
    IHashMapOfObjects<IObject*>* m_deviceMaterials;
    IHashMapOfObjects<IObject*>* m_deviceTemplates;
    ResourcesHandlerReserved* m_reservedResourcesHandler;
};

}  // namespace vek

#endif
