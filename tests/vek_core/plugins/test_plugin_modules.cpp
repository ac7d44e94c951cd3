// Plugin modules: binding a library's entry points, loading the libraries of
// a directory (decoys, broken libraries, files others may write), the
// initialisation pass with its removals, and the application data's start of
// plugin modules. The libraries are test plugins copied into a folder of the
// test's own.

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/os/vek_library.h"
#include "vek_common/plugins/vek_i_plugin_module.h"
#include "vek_common/plugins/vek_i_plugin_modules_handler.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/plugins/vek_plugin_module.h"
#include "vek_core/plugins/vek_plugin_modules_handler.h"
#include "vek_core/plugins/vek_test_plugin_folder.h"
#include "vek_core/vek_test_core_setup.h"

namespace test_plugin_modules {

using namespace vek;
using namespace vek_test;

namespace {

// The core set up with an object list in its table.
class PluginSetup : public CoreSetup {
public:
    PluginSetup() : CoreSetup(true) {}
};

std::string nameOf(IObject* p_object)
{
    IPluginModule* module = dynamic_cast<IPluginModule*>(p_object);
    String name("<none>");
    if (module != nullptr) {
        module->getName(name);
    }
    return name.getData();
}

std::vector<std::string> moduleNames(IListOfObjects* p_list)
{
    std::vector<std::string> names;
    if (p_list != nullptr) {
        for (IListOfObjects::iterator it = p_list->begin(); it != p_list->end(); ++it) {
            names.push_back(nameOf(*it));
        }
    }
    return names;
}

// The names that are plugins of p_wanted, in listing order.
std::vector<std::string> inListingOrder(const std::vector<std::string>& p_listing,
                                        const std::vector<std::pair<std::string, std::string>>& p_wanted)
{
    std::vector<std::string> names;
    for (const std::string& entry : p_listing) {
        for (const auto& wanted : p_wanted) {
            if (wanted.first == entry) {
                names.push_back(wanted.second);
            }
        }
    }
    return names;
}

size_t countOf(const std::string& p_text, const std::string& p_part)
{
    size_t count = 0;
    for (size_t at = p_text.find(p_part); at != std::string::npos; at = p_text.find(p_part, at + 1)) {
        ++count;
    }
    return count;
}

int callInitializeCount(IPluginModule* p_module)
{
    typedef int (*Count)();
    Count count = reinterpret_cast<Count>(p_module->getProcAddress(String("getInitializeCalls")));
    return count != nullptr ? count() : -1;
}

IPluginModule* moduleAt(IListOfObjects* p_list, size_t p_index)
{
    IListOfObjects::iterator it = p_list->begin();
    for (size_t index = 0; index < p_index && it != p_list->end(); ++index) {
        ++it;
    }
    return it != p_list->end() ? dynamic_cast<IPluginModule*>(*it) : nullptr;
}

}  // namespace

TEST(PluginModuleTest, AnswersThroughTheLibrarysEntriesAndNothingUnbound)
{
    PluginSetup setup;
    IPluginModule* unbound = vek_createObject<IPluginModule>();
    ASSERT_NE(unbound, nullptr);
    EXPECT_STREQ(unbound->getClassName().getData(), "PluginModule");
    EXPECT_EQ(unbound->getClassGUID(), VEK_PLUGIN_MODULE_CLASS_GUID);
    String text("kept");
    GUID_t guid{};
    guid.m_bytes[0] = 0x77;
    List<String> modules;
    List<GUID_t> guids;
    EXPECT_FALSE(unbound->getName(text));
    EXPECT_FALSE(unbound->getLongName(text));
    EXPECT_FALSE(unbound->getDescription(text));
    EXPECT_FALSE(unbound->getNamespace(text));
    EXPECT_STREQ(text.getData(), "kept");
    EXPECT_FALSE(unbound->getGUID(guid));
    EXPECT_EQ(guid.m_bytes[0], 0x77);
    EXPECT_FALSE(unbound->getDependenciesComponentModules(modules));
    EXPECT_FALSE(unbound->getDependenciesPluginModules(guids));
    EXPECT_EQ(unbound->getVersion(), 0u);
    EXPECT_FALSE(unbound->initialize(setup.get()));
    EXPECT_FALSE(unbound->deinitialize());
    EXPECT_FALSE(unbound->isExtensionSupported(String("enum_public_objects"), 0));
    EXPECT_EQ(unbound->getProcAddress(String("setTexts")), nullptr);
    EXPECT_EQ(unbound->enumPublicObjects(&guid), nullptr);
    EXPECT_EQ(unbound->getLibraryHandle(), nullptr);
    unbound->release();

    void* library = vek_loadLibrary(String(builtPlugin("enum").c_str()), 1, 0, 0, 0);
    ASSERT_NE(library, nullptr);
    IPluginModule* module = vek_createObject<IPluginModule>();
    ASSERT_TRUE(module->initLibrary(library));
    EXPECT_EQ(module->getLibraryHandle(), library);
    EXPECT_TRUE(module->getName(text));
    EXPECT_STREQ(text.getData(), "enum");
    EXPECT_TRUE(module->getLongName(text));
    EXPECT_STREQ(text.getData(), "Test plugin enum");
    EXPECT_TRUE(module->getDescription(text));
    EXPECT_TRUE(text.isEmpty());
    EXPECT_TRUE(module->getNamespace(text));
    EXPECT_STREQ(text.getData(), "vek_test");
    EXPECT_EQ(module->getVersion(), 0x0001000200000003ull);
    EXPECT_TRUE(module->deinitialize());
    char buffer[2] = {0, 0};
    EXPECT_EQ(module->enumPublicObjects(buffer), buffer + 1);
    EXPECT_TRUE(module->initialize(setup.get()));
    typedef void* (*LastData)();
    LastData lastData = reinterpret_cast<LastData>(module->getProcAddress(String("getLastApplicationData")));
    ASSERT_NE(lastData, nullptr);
    EXPECT_EQ(lastData(), static_cast<void*>(setup.get()));

    // The GUID and dependency texts, read as given.
    typedef void (*SetTexts)(const char*, const char*, const char*);
    SetTexts setTexts = reinterpret_cast<SetTexts>(module->getProcAddress(String("setTexts")));
    ASSERT_NE(setTexts, nullptr);
    struct Case {
        const char* m_text;
        std::vector<std::string> m_pieces;
    };
    const Case cases[] = {
        {"core, geometry,picture", {"core", "geometry", "picture"}},
        {"core,,geometry", {"core", "geometry"}},
        {"core,  geometry", {"core", " geometry"}},
        {"core, ", {"core"}},
        {",core", {"core"}},
        {"", {}},
        {nullptr, {}},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.m_text != nullptr ? entry.m_text : "NULL");
        setTexts(nullptr, entry.m_text, nullptr);
        List<String> pieces;
        pieces.pushBack(String("first"));
        ASSERT_TRUE(module->getDependenciesComponentModules(pieces));
        std::vector<std::string> read;
        for (List<String>::iterator it = pieces.begin(); it != pieces.end(); ++it) {
            read.push_back(it->getData());
        }
        std::vector<std::string> expected = {"first"};
        expected.insert(expected.end(), entry.m_pieces.begin(), entry.m_pieces.end());
        EXPECT_EQ(read, expected);
    }
    GUID_t full{};
    ASSERT_TRUE(vek_parseGUID(full, "0a1b2c3d-4e5f-4061-8293-a4b5c6d7e8f9"));
    GUID_t prefix{};
    for (size_t index = 0; index < 5; ++index) {
        prefix.m_bytes[index] = full.m_bytes[index];
    }
    setTexts("0a1b2c3d-4e", nullptr, "0a1b2c3d-4e5f-4061-8293-a4b5c6d7e8f9, not a guid,0a1b2c3d-4e");
    ASSERT_TRUE(module->getDependenciesPluginModules(guids));
    std::vector<GUID_t> readGUIDs;
    for (List<GUID_t>::iterator it = guids.begin(); it != guids.end(); ++it) {
        readGUIDs.push_back(*it);
    }
    EXPECT_EQ(readGUIDs, (std::vector<GUID_t>{full, GUID_t{}, prefix}));
    // A GUID text read in part keeps the other bytes; NULL gives the zero GUID.
    GUID_t partial;
    for (uint8_t& byte : partial.m_bytes) {
        byte = 0xFF;
    }
    ASSERT_TRUE(module->getGUID(partial));
    EXPECT_EQ(partial.m_bytes[4], 0x4E);
    EXPECT_EQ(partial.m_bytes[5], 0xFF);
    setTexts(nullptr, nullptr, nullptr);
    ASSERT_TRUE(module->getGUID(partial));
    EXPECT_EQ(partial, GUID_t{});
    setTexts("0a1b2c3d-4e5f-4061-8293-a4b5c6d7e8f9", "core, geometry,picture", "0a1b2c3d-4e5f-4061-8293-a4b5c6d7e8f9");
    ASSERT_TRUE(module->getGUID(partial));
    EXPECT_EQ(partial, full);

    // Binding again gives up the library bound before; releasing the module
    // closes the one it holds.
    void* again = vek_loadLibrary(String(builtPlugin("enum").c_str()), 1, 0, 0, 0);
    ASSERT_TRUE(module->initLibrary(again));
    module->release();
    EXPECT_FALSE(isLoaded(builtPlugin("enum")));

    // The private part's release closes the library and unbinds the entries.
    module = vek_createObject<IPluginModule>();
    ASSERT_TRUE(module->initLibrary(vek_loadLibrary(String(builtPlugin("complete").c_str()), 1, 0, 0, 0)));
    module->getPluginModuleReserved()->release_This();
    EXPECT_FALSE(isLoaded(builtPlugin("complete")));
    EXPECT_FALSE(module->getName(text));
    EXPECT_EQ(module->getLibraryHandle(), nullptr);
    module->release();
}

TEST(PluginModuleTest, RefusesLibrariesMissingAnEntryOrTheirEnumerationProcedure)
{
    PluginSetup setup;
    struct Case {
        const char* m_variant;
        const char* m_message;
    };
    const Case cases[] = {
        {"no_long_name", "Unable to load vek_plugin_getLongName. Invalid plugin module"},
        {"enum_missing",
         "Unable to load enumPublicObjects with supported extension enum_public_objects. Invalid plugin module"},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.m_variant);
        void* library = vek_loadLibrary(String(builtPlugin(entry.m_variant).c_str()), 1, 0, 0, 0);
        ASSERT_NE(library, nullptr);
        IPluginModule* module = vek_createObject<IPluginModule>();
        EXPECT_FALSE(module->initLibrary(library));
        EXPECT_EQ(module->getLibraryHandle(), nullptr);
        String name("kept");
        EXPECT_FALSE(module->getName(name));
        module->release();
        // The caller still owns the handle.
        EXPECT_TRUE(isLoaded(builtPlugin(entry.m_variant)));
        vek_freeLibrary(library);
        EXPECT_EQ(countOf(setup.logText(), entry.m_message), 1u);
    }
    // Only the first missing entry is reported.
    EXPECT_EQ(countOf(setup.logText(), ". Invalid plugin module"), 2u);
}

TEST(PluginModulesHandlerTest, LoadsTheSoFilesInListingOrderAndDropsFailedModules)
{
    PluginFolder folder;
    VEK_REQUIRE_PLUGIN_FOLDER(folder);
    PluginSetup setup;
    const std::string complete = folder.copy("complete", "complete.so");
    const std::string noLongName = folder.copy("no_long_name", "no_long_name.so");
    const std::string enumerating = folder.copy("enum", "enum.so");
    const std::string enumMissing = folder.copy("enum_missing", "enum_missing.so");
    const std::string failing = folder.copy("init_fails", "init_fails.so");
    folder.copy("complete", "decoy.so.1");
    folder.copy("complete", "decoy.SO");
    folder.copy("complete", "decoy");
    const std::string directory = folder.makeDirectory("x.so");

    IPluginModulesHandler* handler = vek_createObject<IPluginModulesHandler>();
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->getPluginModules(1), nullptr);
    handler->initializePluginModules(setup.get());
    EXPECT_EQ(countOf(setup.logText(), "No plugin modules to initialize"), 1u);

    ASSERT_TRUE(handler->loadFromDirectory(String(folder.getPath().c_str())));
    const std::vector<std::string> listing = folder.listing();
    EXPECT_EQ(moduleNames(handler->getPluginModules(0)),
              inListingOrder(listing, {{"complete.so", "complete"}, {"enum.so", "enum"}, {"init_fails.so", "init_fails"}}));
    const std::string log = setup.logText();
    for (const std::string& path : {complete, noLongName, enumerating, enumMissing, failing, directory}) {
        EXPECT_EQ(countOf(log, "Loading plugin module: " + path + "\n"), 1u) << path;
    }
    EXPECT_EQ(countOf(log, "Loading plugin module: "), 6u) << log;
    EXPECT_EQ(countOf(log, "Unable to load vek_plugin_getLongName. Invalid plugin module"), 1u);
    EXPECT_EQ(countOf(log, "Unable to init plugin module from library. Skip plugin module: " + noLongName), 1u);
    EXPECT_EQ(countOf(log, "Unable to init plugin module from library. Skip plugin module: " + enumMissing), 1u);
    EXPECT_EQ(countOf(log, "Unable to load library. Skip plugin module: " + directory), 1u) << log;
    EXPECT_FALSE(isLoaded(noLongName));
    EXPECT_FALSE(isLoaded(enumMissing));

    // The handed-out list carries a reference of the caller's.
    IListOfObjects* list = handler->getPluginModules(1);
    EXPECT_EQ(list->getReferenceCount(), 1u);
    list->release();

    handler->initializePluginModules(setup.get());
    EXPECT_EQ(countOf(setup.logText(), "Unable to initialize plugin module:init_fails. Remove from the list"), 1u);
    EXPECT_EQ(moduleNames(list), inListingOrder(listing, {{"complete.so", "complete"}, {"enum.so", "enum"}}));
    EXPECT_EQ(callInitializeCount(moduleAt(list, 0)), 1);
    // What the failed plugin's initialise entry registered may point into
    // it: its library stays loaded until the handler goes.
    EXPECT_TRUE(isLoaded(failing));

    // A second pass asks every module again.
    handler->initializePluginModules(setup.get());
    EXPECT_EQ(callInitializeCount(moduleAt(list, 0)), 2);
    EXPECT_EQ(callInitializeCount(moduleAt(list, 1)), 2);

    handler->release();
    for (const std::string& path : {complete, enumerating, failing}) {
        EXPECT_FALSE(isLoaded(path)) << path;
    }
}

TEST(PluginModulesHandlerTest, RefusesLibrariesWhereGroupOrOthersCanWrite)
{
    PluginFolder folder;
    VEK_REQUIRE_PLUGIN_FOLDER(folder);
    PluginSetup setup;
    folder.makeDirectory("plugins");
    const std::string safe = folder.copy("complete", "plugins/safe.so");
    const std::string groupWritable = folder.copy("complete", "plugins/group.so", 0664);
    const std::string otherWritable = folder.copy("complete", "plugins/other.so", 0646);
    const std::string openDirectory = folder.makeDirectory("open", 0775);
    const std::string inOpen = folder.copy("complete", "open/inner.so");
    const std::string linked = folder / "plugins/linked.so";
    ASSERT_EQ(symlink(inOpen.c_str(), linked.c_str()), 0);
    // The sticky bit does not make a directory safe.
    const std::string stickyDirectory = folder.makeDirectory("sticky", 01777);
    const std::string inSticky = folder.copy("complete", "sticky/inner.so");

    IPluginModulesHandler* handler = vek_createObject<IPluginModulesHandler>();
    ASSERT_TRUE(handler->loadFromDirectory(String((folder / "plugins").c_str())));
    ASSERT_TRUE(handler->loadFromDirectory(String(openDirectory.c_str())));
    ASSERT_TRUE(handler->loadFromDirectory(String(stickyDirectory.c_str())));
    EXPECT_EQ(moduleNames(handler->getPluginModules(0)), std::vector<std::string>{"complete"});
    const std::string log = setup.logText();
    struct Case {
        std::string m_offender;
        std::string m_plugin;
    };
    const Case cases[] = {
        {groupWritable, groupWritable}, {otherWritable, otherWritable}, {openDirectory, inOpen},
        {openDirectory, linked},        {stickyDirectory, inSticky},
    };
    for (const Case& entry : cases) {
        EXPECT_EQ(countOf(log, entry.m_offender + " is writable by group or others. Skip plugin module: " +
                                   entry.m_plugin + "\n"),
                  1u)
            << entry.m_plugin << "\n" << log;
    }
    EXPECT_EQ(countOf(log, "is writable by group or others"), 5u);
    handler->release();
    EXPECT_FALSE(isLoaded(safe));
}

TEST(ApplicationDataPluginTest, LoadsDirectoriesInOrderAndStopsAtOneThatCannotBeListed)
{
    PluginFolder folder;
    VEK_REQUIRE_PLUGIN_FOLDER(folder);
    PluginSetup setup;
    setup->m_pluginsDirectory = String((folder.getPath() + "/").c_str());
    folder.makeDirectory("one");
    folder.makeDirectory("two");
    folder.makeDirectory("two/sub");
    const std::string first = folder.copy("complete", "one/complete.so");
    folder.copy("enum", "two/sub/enum.so");

    EXPECT_EQ(setup->getPluginModules(1), nullptr);
    // An empty list makes the handler and runs the initialisation once.
    List<String> directories;
    EXPECT_TRUE(setup->pluginModulesInitialize(directories));
    EXPECT_EQ(countOf(setup.logText(), "No plugin modules to initialize"), 1u);
    EXPECT_EQ(setup->getPluginModules(0), nullptr);

    // A relative name goes under the plugins directory; "\" counts as "/".
    directories.pushBack(String("one"));
    directories.pushBack(String("two\\sub"));
    ASSERT_TRUE(setup->pluginModulesInitialize(directories));
    IListOfObjects* list = setup->getPluginModules(0);
    EXPECT_EQ(moduleNames(list), (std::vector<std::string>{"complete", "enum"}));
    EXPECT_EQ(callInitializeCount(moduleAt(list, 0)), 1);
    EXPECT_EQ(callInitializeCount(moduleAt(list, 1)), 1);

    // The second call appends to the same handler's list and initialises
    // every module again; a directory that cannot be listed stops it before
    // the later ones and before any initialisation.
    directories.clear();
    directories.pushBack(String("one"));
    directories.pushBack(String("missing"));
    directories.pushBack(String("two/sub"));
    EXPECT_FALSE(setup->pluginModulesInitialize(directories));
    EXPECT_EQ(countOf(setup.logText(),
                      "Unable to get files in directory: " + folder.getPath() + "/missing\n"),
              1u);
    EXPECT_EQ(setup->getPluginModules(0), list);
    EXPECT_EQ(moduleNames(list), (std::vector<std::string>{"complete", "enum", "complete"}));
    EXPECT_EQ(callInitializeCount(moduleAt(list, 0)), 1);
    directories.clear();
    ASSERT_TRUE(setup->pluginModulesInitialize(directories));
    // The two modules of one library share its count.
    EXPECT_EQ(callInitializeCount(moduleAt(list, 0)), 3);
    EXPECT_EQ(callInitializeCount(moduleAt(list, 1)), 2);

    // The plugins directory itself.
    directories.pushBack(String(""));
    ASSERT_TRUE(setup->pluginModulesInitialize(directories));
    EXPECT_EQ(moduleNames(list).size(), 3u);

    // Deinitialising releases the handler: modules destroyed, libraries closed.
    setup->deinitialize();
    EXPECT_EQ(setup->m_pluginModulesHandler, nullptr);
    EXPECT_FALSE(isLoaded(first));
}

TEST(ApplicationDataPluginTest, WithoutTheCoreModuleThereIsNoHandler)
{
    CoreSetup setup(false);
    List<String> directories;
    EXPECT_FALSE(setup->pluginModulesInitialize(directories));
    // gcc's spelling of the signature; clang spells the argument type apart.
    const std::string log = setup.logText();
#if defined(__clang__)
    const std::string signature = "bool_t vek::ApplicationData::pluginModulesInitialize(";
#else
    const std::string signature = "bool_t vek::ApplicationData::pluginModulesInitialize(const vek::List<vek::String>&)";
#endif
    EXPECT_EQ(countOf(log, "WARN  common " + signature), 1u) << log;
    EXPECT_EQ(countOf(log, " - Unable to create PluginModulesHandler. Maybe core module is not initialized yet"), 1u)
        << log;
    EXPECT_EQ(setup->getPluginModules(1), nullptr);
}

TEST(PluginModulesDeathTest, BrokenInvariantsEndTheProcess)
{
    PluginFolder folder;
    VEK_REQUIRE_PLUGIN_FOLDER(folder);
    folder.copy("complete", "complete.so");
    struct Case {
        IObject* (*m_make)();
        const char* m_message;
    };
    const Case cases[] = {
        {[]() -> IObject* { return nullptr; }, "assert\\(\\*it != NULL\\)"},
        {[]() -> IObject* { return vek_createObject<IObject>(); },
         "assert\\(\\(\\*it\\)->findClassGUID\\(IPluginModule::getClassGUIDStatic\\(\\)\\)\\)"},
    };
    for (const Case& entry : cases) {
        EXPECT_EXIT(
            {
                dup2(2, 1);
                CoreSetup setup(true, false);
                IPluginModulesHandler* handler = vek_createObject<IPluginModulesHandler>();
                handler->loadFromDirectory(String(folder.getPath().c_str()));
                handler->getPluginModules(0)->pushBack(entry.m_make());
                handler->initializePluginModules(setup.get());
            },
            testing::ExitedWithCode(1), entry.m_message);
    }
    EXPECT_EXIT(
        {
            dup2(2, 1);
            PluginModuleCoreReserved reserved(nullptr);
        },
        testing::ExitedWithCode(1), "assert\\(m_object != NULL\\)");
    EXPECT_EXIT(
        {
            dup2(2, 1);
            PluginModulesHandlerCoreReserved reserved(nullptr);
        },
        testing::ExitedWithCode(1), "assert\\(m_object != NULL\\)");
}

}  // namespace test_plugin_modules
