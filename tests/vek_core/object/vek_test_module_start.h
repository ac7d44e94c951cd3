// Checks every component module's start and stop share: the framework
// version check, initialisers stored before the start kept, a failed
// dependency stopping the start, the classes registered and what they answer,
// null application data refused by the initialiser, and the deinitialiser
// silent with application data and warning without it.
#ifndef VEK_TEST_MODULE_START_H
#define VEK_TEST_MODULE_START_H

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "vek_common/app/vek_version.h"
#include "vek_common/base/vek_test_log_capture.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/object/vek_registries.h"
#include "vek_common/vek_common_initialize.h"

#include "vek_core/vek_test_core_setup.h"

namespace vek_test {

// The deinitialisers p_data holds, in their order.
inline std::vector<vek::ModuleDeinitializeFunction> deinitializers(vek::ApplicationData* p_data)
{
    std::vector<vek::ModuleDeinitializeFunction> functions;
    for (auto it = p_data->m_deinitializeFunctions.begin(); it != p_data->m_deinitializeFunctions.end(); ++it) {
        functions.push_back(*it);
    }
    return functions;
}

// After a module's start on p_data: its deinitialiser p_deinitialize runs
// first and the common module's last, and with the application data present
// the stop logs nothing under p_module.
inline void expectModuleStopsFirstAndQuietly(vek::ApplicationData* p_data,
                                             vek::ModuleDeinitializeFunction p_deinitialize,
                                             const std::string& p_module)
{
    const std::vector<vek::ModuleDeinitializeFunction> functions = deinitializers(p_data);
    ASSERT_FALSE(functions.empty());
    EXPECT_EQ(p_deinitialize, functions[0]);
    EXPECT_EQ(&vek::commonDeinitialize, functions.back());
    LogCapture capture;
    p_data->deinitialize();
    for (const LoggedLine& line : loggedLines()) {
        EXPECT_NE(p_module, line.m_module) << line.m_message;
    }
}

// The entries of the factory table p_table, slot by slot.
template <class Table>
std::vector<vek::FactoryFunction> factoryTableEntries(Table* p_table, uint32_t p_slotCount)
{
    std::vector<vek::FactoryFunction> entries;
    for (uint32_t slot = 0; slot < p_slotCount; ++slot) {
        entries.push_back(p_table->template getEntry<vek::FactoryFunction>(slot));
    }
    return entries;
}

// p_start(setup) starts the module on a fresh CoreSetup: a version differing
// in the patch number is accepted; one differing in the major or minor number
// is refused with the message naming the application's version first, and
// nothing is started or registered.
template <class Start>
void expectMajorAndMinorVersionChecked(Start p_start, const std::string& p_module)
{
    struct Case {
        uint64_t m_version;
        const char* m_text;
    };
    const Case cases[] = {{vek_makeVersion(1, 6, 7), nullptr}, {vek_makeVersion(1, 5, 0), "1.5.0"},
                          {vek_makeVersion(2, 6, 0), "2.6.0"}};
    for (const Case& item : cases) {
        CoreSetup setup(false);
        setup->m_frameworkVersion = item.m_version;
        EXPECT_EQ(item.m_text == nullptr, p_start(setup) == 1) << setup.logText();
        if (item.m_text != nullptr) {
            const std::string message = std::string("Application framework version:") + item.m_text +
                                        " is incompatible with module framework version:1.6.0. "
                                        "Cannot initialize component module: " +
                                        p_module;
            EXPECT_NE(std::string::npos, setup.logText().find(message)) << setup.logText();
            EXPECT_EQ(vek::VEK_MODULE_NOT_INITIALIZED, setup->m_commonState);
            EXPECT_TRUE(setup->m_deinitializeFunctions.isEmpty());
            EXPECT_TRUE(setup->m_fileExtensionSerializers.isEmpty());
        }
    }
}

// Calls of each countedInitialize<N, F> since its counter was reset.
inline int& countedInitializerCalls(int p_index)
{
    static int s_calls[8];
    return s_calls[p_index];
}

// An initialiser that counts its calls before running the module's own.
template <int N, vek::ModuleInitializeFunction F>
bool_t countedInitialize(vek::ApplicationData* p_appData)
{
    ++countedInitializerCalls(N);
    return F(p_appData);
}

// A dependency's initialiser stored before the start: a countedInitialize
// under counter m_counter.
struct StoredInitializer {
    vek::ModuleInitializeFunction vek::ApplicationData::*m_slot;
    vek::ModuleInitializeFunction m_stored;
    int m_counter;
};

// p_start(setup) starts the module on a fresh CoreSetup whose dependency
// slot holds the stored initialiser: that one runs once and stays stored.
template <class Start>
void expectStoredInitializersKept(std::initializer_list<StoredInitializer> p_cases, Start p_start)
{
    for (const StoredInitializer& item : p_cases) {
        CoreSetup setup(false);
        countedInitializerCalls(item.m_counter) = 0;
        setup.get()->*item.m_slot = item.m_stored;
        ASSERT_EQ(1, p_start(setup)) << setup.logText();
        EXPECT_EQ(1, countedInitializerCalls(item.m_counter));
        EXPECT_EQ(item.m_stored, setup.get()->*item.m_slot);
    }
}

// A dependency of a module: its state and its name as the start logs it.
// m_failsIn names an earlier dependency of the list that starts this one
// itself: that one fails in its place and is the one logged.
struct ModuleDependency {
    int32_t vek::ApplicationData::*m_state;
    const char* m_name;
    const char* m_failsIn = nullptr;
};

// p_start(setup) starts the module on a fresh CoreSetup, once for each of
// p_dependencies (listed in the order the module starts them) marked failed.
// The start answers 0 and leaves p_state failed; the module logs one line, a
// warning "Unable to initialize component module dependency: <name>"; the
// dependencies before stay started (but the one it fails in), the later ones
// are not tried; p_stop is not stored. Then p_nothingOfTheModule(setup,
// failing) checks, with the log lines still captured, that nothing of the
// module was registered. E.g.
//   expectAFailedDependencyStopsTheStart(
//       "physics", &ApplicationData::m_physicsState, &physicsDeinitialize,
//       {{&ApplicationData::m_commonState, "common"},
//        {&ApplicationData::m_coreState, "core"},
//        {&ApplicationData::m_projectState, "project"},
//        {&ApplicationData::m_geometryState, "geometry", "project"}},
//       [](CoreSetup& p_setup) { return startPhysics(p_setup); },
//       [](CoreSetup&, size_t) { EXPECT_EQ("", createdClassName("PhysicsEngine3D")); });
template <class Start, class Check>
void expectAFailedDependencyStopsTheStart(const std::string& p_module, int32_t vek::ApplicationData::*p_state,
                                          vek::ModuleDeinitializeFunction p_stop,
                                          std::initializer_list<ModuleDependency> p_dependencies, Start p_start,
                                          Check p_nothingOfTheModule)
{
    const std::vector<ModuleDependency> dependencies(p_dependencies);
    for (size_t failing = 0; failing < dependencies.size(); ++failing) {
        SCOPED_TRACE(dependencies[failing].m_name);
        CoreSetup setup(false);
        setup.get()->*dependencies[failing].m_state = vek::VEK_MODULE_FAILED;
        LogCapture capture;
        EXPECT_EQ(0, p_start(setup));
        EXPECT_EQ(vek::VEK_MODULE_FAILED, setup.get()->*p_state);
        std::vector<LoggedLine> lines;
        for (const LoggedLine& line : loggedLines()) {
            if (line.m_module == p_module) {
                lines.push_back(line);
            }
        }
        const char* const logged = dependencies[failing].m_failsIn != nullptr ? dependencies[failing].m_failsIn
                                                                                : dependencies[failing].m_name;
        ASSERT_EQ(1u, lines.size());
        EXPECT_EQ(vek::LOG_LEVEL_WARN, lines[0].m_level);
        EXPECT_EQ(std::string("Unable to initialize component module dependency: ") + logged, lines[0].m_message);
        for (size_t other = 0; other < dependencies.size(); ++other) {
            const bool failed = other == failing || std::string(logged) == dependencies[other].m_name;
            const int32_t expected = failed          ? vek::VEK_MODULE_FAILED
                                     : other < failing ? vek::VEK_MODULE_INITIALIZED
                                                       : vek::VEK_MODULE_NOT_INITIALIZED;
            EXPECT_EQ(expected, setup.get()->*dependencies[other].m_state) << dependencies[other].m_name;
        }
        for (vek::ModuleDeinitializeFunction function : deinitializers(setup.get())) {
            EXPECT_NE(p_stop, function);
        }
        p_nothingOfTheModule(setup, failing);
    }
}

// The class name of what vek_createObjectFromName(p_name) creates, "" for
// nothing; the object, new with a count of 0, is released. E.g.
//   EXPECT_EQ("TesterEngine", createdClassName("TesterEngine"));
inline std::string createdClassName(const char* p_name)
{
    vek::IObject* object = vek_createObjectFromName(vek::String(p_name));
    if (object == nullptr) {
        return "";
    }
    const std::string name = object->getClassName().getData();
    EXPECT_EQ(0u, object->getReferenceCount()) << name;
    vek_releaseObject(object);
    return name;
}

// The class names in p_data's by-name registry, in registration order.
inline std::vector<std::string> registeredClassNames(vek::ApplicationData* p_data)
{
    std::vector<std::string> names;
    for (auto it = p_data->m_objectAllocatorsByName.begin(); it != p_data->m_objectAllocatorsByName.end(); ++it) {
        names.push_back(it->m_first.getData());
    }
    return names;
}

// A registered class as callers find it: created by m_name and by
// (m_guid, m_typeName), it answers these, and the GUIDs of m_interfaces are
// found on it and answer an interface.
struct ClassIdentity {
    const char* m_name;
    const GUID_t* m_guid;
    const char* m_typeName;
    std::vector<const GUID_t*> m_interfaces;
    // Whether an object is of the C++ class; null skips the check.
    bool (*m_isOfClass)(vek::IObject*) = nullptr;
};

// The names of p_classes are the last ones p_data registered, in their order.
inline void expectRegisteredLast(vek::ApplicationData* p_data, const std::vector<ClassIdentity>& p_classes)
{
    const std::vector<std::string> registered = registeredClassNames(p_data);
    ASSERT_LE(p_classes.size(), registered.size());
    for (size_t i = 0; i < p_classes.size(); ++i) {
        EXPECT_EQ(p_classes[i].m_name, registered[registered.size() - p_classes.size() + i]);
    }
}

// Each row of p_classes (a module's classes, registered by its start) both
// ways: two new objects of count 0 with the row's names and GUID; the own
// GUID queries the object itself, the object's GUID and the interfaces are
// found, and every other GUID the table names (another row's class or
// interface), and the zero GUID, are not found and answer nothing. E.g.
//   expectClassIdentities({
//       {"TesterEngine", &VEK_TESTER_ENGINE_CLASS_GUID, "", {}},
//       {"HitTestAttribute", &VEK_HIT_TEST_ATTRIBUTE_CLASS_GUID, "", {&VEK_PHYSICS_ATTRIBUTE_CLASS_GUID}},
//   });
inline void expectClassIdentities(const std::vector<ClassIdentity>& p_classes)
{
    const GUID_t zero{};
    // Every GUID the table names, as a class or as an interface: a row
    // answers only its own.
    std::vector<const GUID_t*> probes;
    for (const ClassIdentity& row : p_classes) {
        probes.push_back(row.m_guid);
        probes.insert(probes.end(), row.m_interfaces.begin(), row.m_interfaces.end());
    }
    for (const ClassIdentity& row : p_classes) {
        SCOPED_TRACE(row.m_name);
        vek::IObject* created[] = {vek_createObjectFromName(vek::String(row.m_name)),
                                   vek_createObjectFromGUIDAndTypeName(*row.m_guid, vek::String(row.m_typeName))};
        if (created[0] == nullptr || created[1] == nullptr) {
            ADD_FAILURE() << "not created by name or by GUID and type name";
            for (vek::IObject* object : created) {
                if (object != nullptr) {
                    vek_releaseObject(object);
                }
            }
            continue;
        }
        EXPECT_NE(created[0], created[1]);
        for (vek::IObject* object : created) {
            EXPECT_EQ(0u, object->getReferenceCount());
            EXPECT_STREQ(row.m_name, object->getClassName().getData());
            EXPECT_STREQ(row.m_typeName, object->getTypeName().getData());
            EXPECT_EQ(*row.m_guid, object->getClassGUID());
            if (row.m_isOfClass != nullptr) {
                EXPECT_TRUE(row.m_isOfClass(object));
            }
            EXPECT_EQ(object, object->queryInterface(*row.m_guid));
            EXPECT_TRUE(object->findClassGUID(*row.m_guid));
            EXPECT_TRUE(object->findClassGUID(VEK_OBJECT_CLASS_GUID));
            for (size_t index = 0; index < row.m_interfaces.size(); ++index) {
                EXPECT_TRUE(object->findClassGUID(*row.m_interfaces[index])) << "interface " << index;
                EXPECT_NE(nullptr, object->queryInterface(*row.m_interfaces[index])) << "interface " << index;
            }
            for (const GUID_t* probe : probes) {
                bool answered = *probe == *row.m_guid;
                for (const GUID_t* guid : row.m_interfaces) {
                    answered = answered || *guid == *probe;
                }
                if (!answered) {
                    EXPECT_FALSE(object->findClassGUID(*probe)) << vek_convertGUIDToString(*probe).getData();
                    EXPECT_EQ(nullptr, object->queryInterface(*probe)) << vek_convertGUIDToString(*probe).getData();
                }
            }
            EXPECT_FALSE(object->findClassGUID(zero));
            EXPECT_EQ(nullptr, object->queryInterface(zero));
        }
        vek_releaseObject(created[0]);
        vek_releaseObject(created[1]);
    }
}

inline void expectInitializerRefusesNullApplicationData(bool_t (*p_initialize)(vek::ApplicationData*),
                                                         const std::string& p_module)
{
    CoreSetup setup(false);
    EXPECT_EQ(0, p_initialize(nullptr));
    EXPECT_NE(std::string::npos,
              setup.logText().find("Application data is NULL, cannot initialize component module: " + p_module))
        << setup.logText();
}

inline void expectDeinitializerWarnsOnlyWithoutApplicationData(void (*p_deinitialize)(), const std::string& p_module)
{
    {
        CoreSetup setup(false);
        p_deinitialize();
        EXPECT_EQ("", setup.logText());
    }
    testing::internal::CaptureStdout();
    p_deinitialize();
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, output.find("Application data is NULL, cannot deinitialize module: " + p_module))
        << output;
}

}  // namespace vek_test

#endif
