// Loads the plugin libraries of directories into one list of modules and
// initialises them.
#ifndef VEK_COMMON_PLUGINS_VEK_I_PLUGIN_MODULES_HANDLER_H
#define VEK_COMMON_PLUGINS_VEK_I_PLUGIN_MODULES_HANDLER_H

#include "vek_common/base/vek_types.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/guids/vek_class_guids_core.h"
#include "vek_common/object/vek_core_object_factory.h"
#include "vek_common/object/vek_create_object.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/object/vek_private_part_steps.h"
#include "vek_common/text/vek_string.h"

// The operations of IPluginModulesHandler, in order (vek_operation_lists.h).
#define VEK_I_PLUGIN_MODULES_HANDLER_OPERATIONS(X)                             \
    /* Appends a module for each library of the directory whose name ends in   \
       exactly ".so", in listing order. A name not starting with "/" is taken  \
       under the plugins directory; "\" counts as "/". A library that cannot   \
       be loaded or bound, or that lies where group or others may write (the   \
       file or a directory above it), is skipped with a warning. False only    \
       when the directory cannot be listed. */                                 \
    X(bool_t, loadFromDirectory, (const String& p_directory), (p_directory), ) \
    /* Calls every module's initialise entry, in list order; the modules that  \
       answer false are removed (and destroyed) afterwards. */                 \
    X(void, initializePluginModules, (ApplicationData* p_data), (p_data), )    \
    /* Null until a module was accepted; with p_addRef the caller receives a   \
       reference of its own. */                                                \
    X(IListOfObjects*, getPluginModules, (bool_t p_addRef), (p_addRef), )      \
                                                                               \
    X(PluginModulesHandlerReserved*, getPluginModulesHandlerReserved, (), (), )

namespace vek {

class ApplicationData;

VEK_DECLARE_PRIVATE_PART(PluginModulesHandlerReserved, PluginModulesHandler, StatePartSteps)

// The modules stand in the list in the order they were accepted. A library
// whose initialise entry ran stays loaded until the handler goes, also when
// its module leaves the list (what it registered may point into it).
class IPluginModulesHandler : public virtual IObject {
public:
    static const GUID_t& getClassGUIDStatic() { return VEK_PLUGIN_MODULES_HANDLER_CLASS_GUID; }

    VEK_I_PLUGIN_MODULES_HANDLER_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

template <>
inline vek::IPluginModulesHandler* vek_createObject<vek::IPluginModulesHandler>()
{
    return vek_createCoreObjectFromSlot<vek::IPluginModulesHandler>(__PRETTY_FUNCTION__, vek::VEK_CORE_SLOT_PLUGIN_MODULES_HANDLER,
                                                                    "PluginModulesHandler");
}

#endif
