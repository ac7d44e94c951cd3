// WPluginModule and WPluginModulesHandler over the core classes: the same
// answers as the bare objects for the same libraries, state steps that reach
// the classes' parts, and the assertions.

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/os/vek_library.h"
#include "vek_common/plugins/vek_w_plugin_module.h"
#include "vek_common/plugins/vek_w_plugin_modules_handler.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/object/vek_test_wrappers.h"
#include "vek_core/plugins/vek_test_plugin_folder.h"
#include "vek_core/vek_test_core_setup.h"

namespace test_w_plugin_modules {

using namespace vek;
using namespace vek_test;

namespace {

typedef std::vector<std::string> Notes;

void* loadPlugin(const char* p_variant)
{
    return vek_loadLibrary(String(builtPlugin(p_variant).c_str()), 1, 0, 0, 0);
}

// Every entry operation of a module, bound or not.
Notes exerciseModule(IPluginModule* p_module, ApplicationData* p_data)
{
    Notes notes;
    String text("before");
    notes.push_back(std::to_string(p_module->getName(text)) + text.getData());
    notes.push_back(std::to_string(p_module->getVersion()));
    notes.push_back(std::to_string(p_module->getLongName(text)) + text.getData());
    GUID_t guid{};
    notes.push_back(std::to_string(p_module->getGUID(guid)) + vek_convertGUIDToString(guid).getData());
    notes.push_back(std::to_string(p_module->getDescription(text)) + text.getData());
    notes.push_back(std::to_string(p_module->getNamespace(text)) + text.getData());
    List<String> modules;
    notes.push_back(std::to_string(p_module->getDependenciesComponentModules(modules)));
    for (List<String>::iterator it = modules.begin(); it != modules.end(); ++it) {
        notes.push_back(it->getData());
    }
    List<GUID_t> guids;
    notes.push_back(std::to_string(p_module->getDependenciesPluginModules(guids)));
    for (List<GUID_t>::iterator it = guids.begin(); it != guids.end(); ++it) {
        notes.push_back(vek_convertGUIDToString(*it).getData());
    }
    notes.push_back(std::to_string(p_module->initialize(p_data)));
    notes.push_back(std::to_string(p_module->deinitialize()));
    notes.push_back(std::to_string(p_module->isExtensionSupported(String("enum_public_objects"), 0)));
    notes.push_back(std::to_string(p_module->isExtensionSupported(String("enum_public_objects"), 1)));
    void* lastData = p_module->getProcAddress(String("getLastApplicationData"));
    notes.push_back(lastData != nullptr ? "procedure" : "no procedure");
    if (lastData != nullptr) {
        typedef void* (*LastData)();
        notes.push_back(reinterpret_cast<LastData>(lastData)() == p_data ? "given data" : "other data");
    }
    char buffer[2] = {0, 0};
    void* enumerated = p_module->enumPublicObjects(buffer);
    notes.push_back(enumerated == nullptr ? "null" : std::to_string(static_cast<char*>(enumerated) - buffer));
    notes.push_back(p_module->getLibraryHandle() != nullptr ? "bound" : "unbound");
    notes.push_back(p_module->getClassName().getData());
    return notes;
}

std::vector<std::string> moduleNames(IListOfObjects* p_list)
{
    std::vector<std::string> names;
    if (p_list == nullptr) {
        names.push_back("<no list>");
        return names;
    }
    for (IListOfObjects::iterator it = p_list->begin(); it != p_list->end(); ++it) {
        String name;
        dynamic_cast<IPluginModule*>(*it)->getName(name);
        names.push_back(name.getData());
    }
    return names;
}

Notes exerciseHandler(IPluginModulesHandler* p_handler, const PluginFolder& p_folder, ApplicationData* p_data)
{
    Notes notes = moduleNames(p_handler->getPluginModules(0));
    notes.push_back(std::to_string(p_handler->loadFromDirectory(String((p_folder / "missing").c_str()))));
    notes.push_back(std::to_string(p_handler->loadFromDirectory(String(p_folder.getPath().c_str()))));
    for (const std::string& name : moduleNames(p_handler->getPluginModules(0))) {
        notes.push_back(name);
    }
    p_handler->initializePluginModules(p_data);
    IListOfObjects* list = p_handler->getPluginModules(1);
    notes.push_back(std::to_string(list->getReferenceCount()));
    for (const std::string& name : moduleNames(list)) {
        notes.push_back(name);
    }
    list->release();
    notes.push_back(p_handler->getClassName().getData());
    return notes;
}

class WPluginTest : public testing::Test {
protected:
    CoreSetup m_setup{true};
};

}  // namespace

TEST_F(WPluginTest, WrappedAndBareModulesAnswerAlike)
{
    IPluginModule* bare = vek_createObject<IPluginModule>();
    WPluginModule* wrapped = makeWrapper<WPluginModule>();
    EXPECT_EQ(exerciseModule(wrapped, m_setup.get()), exerciseModule(bare, m_setup.get()));

    void* bareLibrary = loadPlugin("enum");
    void* wrappedLibrary = loadPlugin("enum");
    ASSERT_TRUE(bare->initLibrary(bareLibrary));
    ASSERT_TRUE(wrapped->initLibrary(wrappedLibrary));
    EXPECT_EQ(wrapped->getLibraryHandle(), wrappedLibrary);
    const Notes bareNotes = exerciseModule(bare, m_setup.get());
    EXPECT_EQ(exerciseModule(wrapped, m_setup.get()), bareNotes);
    EXPECT_EQ(bareNotes.at(0), "1enum");
    // The object's own GUID beside the plugin's.
    EXPECT_EQ(wrapped->getGUID(), wrapped->m_interfaceObject->getGUID());
    bare->release();
    wrapped->release();
    EXPECT_FALSE(isLoaded(builtPlugin("enum")));
}

TEST_F(WPluginTest, TheWrapperIsTheModulesTopLevelInterface)
{
    WPluginModule* module = makeWrapper<WPluginModule>();
    WPluginModulesHandler* handler = makeWrapper<WPluginModulesHandler>();
    for (WObject* wrapper : {static_cast<WObject*>(module), static_cast<WObject*>(handler)}) {
        IObject* implementation = wrapper->m_interfaceObject;
        ASSERT_NE(implementation, nullptr);
        EXPECT_EQ(dynamic_cast<WObject*>(implementation), nullptr);
        EXPECT_EQ(implementation->getTopLevelInterface(), wrapper);
        // These classes keep Object's clone: the clone is what the
        // implementation's own clone gives, not a wrapper.
        IObject* clone = wrapper->clone();
        IObject* implementationClone = implementation->clone();
        EXPECT_EQ(dynamic_cast<WObject*>(clone), nullptr);
        EXPECT_STREQ(clone->getClassName().getData(), implementationClone->getClassName().getData());
        implementationClone->release();
        clone->release();
    }
    IObject* implementation = module->m_interfaceObject;
    module->initObjectInterface();
    EXPECT_EQ(module->m_interfaceObject, implementation);
    EXPECT_STREQ(implementation->getClassName().getData(), "PluginModule");
    implementation = handler->m_interfaceObject;
    handler->initObjectInterface();
    EXPECT_EQ(handler->m_interfaceObject, implementation);
    EXPECT_STREQ(implementation->getClassName().getData(), "PluginModulesHandler");
    handler->release();
    module->release();
}

// release_Backwards closes the library the module holds and unbinds it.
TEST_F(WPluginTest, StateStepsReachTheModulesPart)
{
    WPluginModule* module = makeWrapper<WPluginModule>();
    ASSERT_TRUE(module->initLibrary(loadPlugin("complete")));
    module->release_Backwards();
    EXPECT_FALSE(isLoaded(builtPlugin("complete")));
    String name;
    EXPECT_FALSE(module->getName(name));
    EXPECT_EQ(module->getLibraryHandle(), nullptr);
    module->init_Backwards();
    ASSERT_TRUE(module->initLibrary(loadPlugin("complete")));
    EXPECT_TRUE(module->getName(name));
    EXPECT_STREQ(name.getData(), "complete");
    module->release();
    EXPECT_FALSE(isLoaded(builtPlugin("complete")));
}

TEST_F(WPluginTest, WrappedAndBareHandlersLoadAlike)
{
    PluginFolder folder;
    VEK_REQUIRE_PLUGIN_FOLDER(folder);
    folder.copy("complete", "complete.so");
    folder.copy("init_fails", "init_fails.so");
    folder.copy("complete", "decoy.so.1");

    IPluginModulesHandler* bare = vek_createObject<IPluginModulesHandler>();
    WPluginModulesHandler* wrapped = makeWrapper<WPluginModulesHandler>();
    const Notes bareNotes = exerciseHandler(bare, folder, m_setup.get());
    EXPECT_EQ(exerciseHandler(wrapped, folder, m_setup.get()), bareNotes);
    EXPECT_EQ(bareNotes.back(), "PluginModulesHandler");
    bare->release();

    // release_Backwards gives up the list and the libraries kept loaded.
    IListOfObjects* list = wrapped->getPluginModules(1);
    wrapped->release_Backwards();
    EXPECT_EQ(list->getReferenceCount(), 0u);
    list->release();
    EXPECT_FALSE(isLoaded(folder / "complete.so"));
    EXPECT_FALSE(isLoaded(folder / "init_fails.so"));
    wrapped->init_Backwards();
    EXPECT_EQ(wrapped->getPluginModules(0), nullptr);
    ASSERT_TRUE(wrapped->loadFromDirectory(String(folder.getPath().c_str())));
    EXPECT_EQ(moduleNames(wrapped->getPluginModules(0)).size(), 2u);
    wrapped->release();
}

TEST(WPluginDeathTest, MissingImplementationsEndTheProcess)
{
    struct Case {
        const char* m_name;
        void (*m_make)();
    };
    const Case cases[] = {
        {"PluginModule", [] { makeWrapper<WPluginModule>(); }},
        {"PluginModulesHandler", [] { makeWrapper<WPluginModulesHandler>(); }},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.m_name);
        const std::string missing = std::string("assert\\(interface") + entry.m_name + " != NULL\\)";
        EXPECT_EXIT(
            {
                dup2(2, 1);
                entry.m_make();
            },
            testing::ExitedWithCode(1),
            std::string("cannot create object from name ") + entry.m_name + "(.|\n)*" + missing);
        EXPECT_EXIT(
            {
                dup2(2, 1);
                CoreSetup setup(false, false);
                entry.m_make();
            },
            testing::ExitedWithCode(1), missing);
    }
}

}  // namespace test_w_plugin_modules
