#include "vek_core/plugins/vek_plugin_module.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/os/vek_library.h"

#include <cstring>

namespace vek {

namespace {

// Reads the GUID text form up to the first character that does not fit;
// each byte needs its two digits.
void readGUIDPrefix(const char* p_text, GUID_t& p_guid)
{
    size_t position = 0;
    for (size_t index = 0; index < 16; ++index) {
        if (index == 4 || index == 6 || index == 8 || index == 10) {
            if (p_text[position] != '-') {
                return;
            }
            ++position;
        }
        const int high = vek_getHexDigitValue(p_text[position]);
        if (high < 0) {
            return;
        }
        const int low = vek_getHexDigitValue(p_text[position + 1]);
        if (low < 0) {
            return;
        }
        p_guid.m_bytes[index] = static_cast<uint8_t>((high << 4) | low);
        position += 2;
    }
}

// The non-empty pieces of the text between commas, one blank after a comma
// dropped.
void splitDependencies(const char* p_text, List<String>& p_pieces)
{
    const String text(p_text != nullptr ? p_text : "");
    if (text.isEmpty()) {
        return;
    }
    List<String> pieces;
    text.splitByCharacter(',', pieces);
    for (List<String>::iterator it = pieces.begin(); it != pieces.end(); ++it) {
        if (!it->isEmpty()) {
            p_pieces.pushBack(*it);
        }
    }
}

bool_t assignText(PluginTextEntry p_entry, String& p_text)
{
    if (p_entry == nullptr) {
        return 0;
    }
    const char* text = p_entry();
    p_text = text != nullptr ? String(text) : String();
    return 1;
}

}  // namespace

PluginModule::PluginModule()
    : Object(),
      m_getName(nullptr),
      m_getVersion(nullptr),
      m_getLongName(nullptr),
      m_getGUID(nullptr),
      m_getDescription(nullptr),
      m_getNamespace(nullptr),
      m_getDependenciesComponentModules(nullptr),
      m_getDependenciesPluginModules(nullptr),
      m_initialize(nullptr),
      m_deinitialize(nullptr),
      m_isExtensionSupported(nullptr),
      m_getProcAddress(nullptr),
      m_enumPublicObjects(nullptr),
      m_library(nullptr),
      m_pluginModuleReserved(nullptr)
{
    m_pluginModuleReserved = new PluginModuleCoreReserved(this);
    init_Backwards();
}

PluginModule::~PluginModule()
{
    release_Backwards();
    m_pluginModuleReserved->destroy();
    m_pluginModuleReserved = nullptr;
}

VEK_DEFINE_OBJECT_IDENTITY(PluginModule, Object, IPluginModule, VEK_PLUGIN_MODULE_CLASS_GUID)

bool_t PluginModule::getName(String& p_name)
{
    return assignText(m_getName, p_name);
}

uint64_t PluginModule::getVersion()
{
    return m_getVersion != nullptr ? m_getVersion() : 0;
}

bool_t PluginModule::getLongName(String& p_name)
{
    return assignText(m_getLongName, p_name);
}

bool_t PluginModule::getGUID(GUID_t& p_guid)
{
    if (m_getGUID == nullptr) {
        return 0;
    }
    const char* text = m_getGUID();
    if (text == nullptr) {
        p_guid = GUID_t{};
    } else {
        readGUIDPrefix(text, p_guid);
    }
    return 1;
}

bool_t PluginModule::getDescription(String& p_description)
{
    return assignText(m_getDescription, p_description);
}

bool_t PluginModule::getNamespace(String& p_namespace)
{
    return assignText(m_getNamespace, p_namespace);
}

bool_t PluginModule::getDependenciesComponentModules(List<String>& p_modules)
{
    if (m_getDependenciesComponentModules == nullptr) {
        return 0;
    }
    splitDependencies(m_getDependenciesComponentModules(), p_modules);
    return 1;
}

bool_t PluginModule::getDependenciesPluginModules(List<GUID_t>& p_modules)
{
    if (m_getDependenciesPluginModules == nullptr) {
        return 0;
    }
    List<String> pieces;
    splitDependencies(m_getDependenciesPluginModules(), pieces);
    for (List<String>::iterator it = pieces.begin(); it != pieces.end(); ++it) {
        GUID_t guid{};
        readGUIDPrefix(it->getData(), guid);
        p_modules.pushBack(guid);
    }
    return 1;
}

bool_t PluginModule::initialize(ApplicationData* p_data)
{
    return m_initialize != nullptr ? m_initialize(p_data) : 0;
}

bool_t PluginModule::deinitialize()
{
    if (m_deinitialize == nullptr) {
        return 0;
    }
    m_deinitialize();
    return 1;
}

bool_t PluginModule::isExtensionSupported(const String& p_extension, uint32_t p_value)
{
    return m_isExtensionSupported != nullptr ? m_isExtensionSupported(p_extension.getData(), p_value) : 0;
}

void* PluginModule::getProcAddress(const String& p_name)
{
    return m_getProcAddress != nullptr ? m_getProcAddress(p_name.getData()) : nullptr;
}

void* PluginModule::enumPublicObjects(void* p_argument)
{
    return m_enumPublicObjects != nullptr ? m_enumPublicObjects(p_argument) : nullptr;
}

void* PluginModule::getLibraryHandle()
{
    return m_library;
}

// The extension questions go through the top-level interface, so that an
// object wrapping the module answers them. A library bound before is closed
// first: the module owns at most one.
bool_t PluginModule::initLibrary(void* p_library)
{
    if (m_library != nullptr) {
        vek_freeLibrary(m_library);
    }
    clearEntries();
    IPluginModule* top = dynamic_cast<IPluginModule*>(getTopLevelInterface());
    if (top == nullptr) {
        top = this;
    }
    struct Entry {
        const char* m_name;
        // A function pointer field, written byte for byte.
        void* m_field;
        const char* m_missingMessage;
    };
    const Entry entries[] = {
        {"vek_plugin_getName", static_cast<void*>(&m_getName),
         "Unable to load vek_plugin_getName. Invalid plugin module"},
        {"vek_plugin_getVersion", static_cast<void*>(&m_getVersion),
         "Unable to load vek_plugin_getVersion. Invalid plugin module"},
        {"vek_plugin_getLongName", static_cast<void*>(&m_getLongName),
         "Unable to load vek_plugin_getLongName. Invalid plugin module"},
        {"vek_plugin_getGUID", static_cast<void*>(&m_getGUID),
         "Unable to load vek_plugin_getGUID. Invalid plugin module"},
        {"vek_plugin_getDescription", static_cast<void*>(&m_getDescription),
         "Unable to load vek_plugin_getDescription. Invalid plugin module"},
        {"vek_plugin_getNamespace", static_cast<void*>(&m_getNamespace),
         "Unable to load vek_plugin_getNamespace. Invalid plugin module"},
        {"vek_plugin_getDependenciesComponentModules", static_cast<void*>(&m_getDependenciesComponentModules),
         "Unable to load vek_plugin_getDependenciesComponentModules. Invalid plugin module"},
        {"vek_plugin_getDependenciesPluginModules", static_cast<void*>(&m_getDependenciesPluginModules),
         "Unable to load vek_plugin_getDependenciesPluginModules. Invalid plugin module"},
        {"vek_plugin_initialize", static_cast<void*>(&m_initialize),
         "Unable to load vek_plugin_initialize. Invalid plugin module"},
        {"vek_plugin_deinitialize", static_cast<void*>(&m_deinitialize),
         "Unable to load vek_plugin_deinitialize. Invalid plugin module"},
        {"vek_plugin_isExtensionSupported", static_cast<void*>(&m_isExtensionSupported),
         "Unable to load vek_plugin_isExtensionSupported. Invalid plugin module"},
        {"vek_plugin_getProcAddress", static_cast<void*>(&m_getProcAddress),
         "Unable to load vek_plugin_getProcAddress. Invalid plugin module"},
    };
    for (const Entry& entry : entries) {
        void* address = vek_getProcAddress(p_library, String(entry.m_name));
        if (address == nullptr) {
            VEK_LOG_WARN("%s", entry.m_missingMessage);
            clearEntries();
            return 0;
        }
        static_assert(sizeof(address) == sizeof(PluginTextEntry), "entry points are plain addresses");
        std::memcpy(entry.m_field, &address, sizeof(address));
    }
    if (top->isExtensionSupported(String("enum_public_objects"), 0)) {
        m_enumPublicObjects =
            reinterpret_cast<PluginEnumPublicObjectsProc>(top->getProcAddress(String("enumPublicObjects")));
        if (m_enumPublicObjects == nullptr) {
            VEK_LOG_WARN("Unable to load enumPublicObjects with supported extension enum_public_objects. Invalid "
                         "plugin module");
            clearEntries();
            return 0;
        }
    }
    m_library = p_library;
    return 1;
}

PluginModuleReserved* PluginModule::getPluginModuleReserved()
{
    return m_pluginModuleReserved;
}

void PluginModule::init_Backwards()
{
    clearEntries();
}

// The entry points go with the library: none of them may be called once it
// is closed.
void PluginModule::release_Backwards()
{
    if (m_library != nullptr) {
        vek_freeLibrary(m_library);
    }
    clearEntries();
}

void PluginModule::clearEntries()
{
    m_getName = nullptr;
    m_getVersion = nullptr;
    m_getLongName = nullptr;
    m_getGUID = nullptr;
    m_getDescription = nullptr;
    m_getNamespace = nullptr;
    m_getDependenciesComponentModules = nullptr;
    m_getDependenciesPluginModules = nullptr;
    m_initialize = nullptr;
    m_deinitialize = nullptr;
    m_isExtensionSupported = nullptr;
    m_getProcAddress = nullptr;
    m_enumPublicObjects = nullptr;
    m_library = nullptr;
}

}  // namespace vek
