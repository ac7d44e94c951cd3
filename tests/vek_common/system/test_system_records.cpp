#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/system/vek_clipboard_file_descriptor.h"
#include "vek_common/system/vek_display_layout.h"
#include "vek_common/system/vek_monitor_adapter.h"
#include "vek_common/system/vek_monitor_device.h"
#include "vek_common/system/vek_monitor_display.h"
#include "vek_common/system/vek_monitor_mode.h"
#include "vek_common/system/vek_system_record_fields.h"
#include "vek_common/system/vek_system_type_names.h"
#include "vek_common/vek_test_value_serializer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test_system_records {

namespace {

using namespace vek;
using Calls = std::vector<std::string>;

// The recording serializer with the array operations noted too, as its own
// outermost object.
class ArrayRecorder : public vek_test::RecordingValueSerializer {
public:
    explicit ArrayRecorder(bool p_binary) : RecordingValueSerializer(p_binary) {}

    IObject* getTopLevelInterface() const override { return const_cast<ArrayRecorder*>(this); }
    bool_t beginWriteMultipleVariables(const String& p_name, uint32_t p_count, uint8_t p_elementTypeCode) override
    {
        m_calls.push_back("beginWriteMultipleVariables " + vek_test::toText(p_name) + " " + std::to_string(p_count) +
                          " " + std::to_string(p_elementTypeCode));
        return 1;
    }
    void endWriteMultipleVariables() override { m_calls.push_back("endWriteMultipleVariables"); }
    bool_t beginWriteSingleVariableItem(uint32_t p_index) override
    {
        m_calls.push_back("beginWriteSingleVariableItem " + std::to_string(p_index));
        return 1;
    }
    void endWriteSingleVariableItem() override { m_calls.push_back("endWriteSingleVariableItem"); }
};

MonitorDevice makeDevice(const char* p_name, const char* p_id)
{
    MonitorDevice device;
    device.m_name = p_name;
    device.m_id = p_id;
    device.m_refreshRate = Rational<int32_t>(60000, 1001);
    device.m_virtual = 1;
    device.m_adapterID = 7;
    device.m_targetID = 3;
    device.m_customEDID = 1;
    return device;
}

MonitorAdapter makeAdapter()
{
    MonitorAdapter adapter;
    adapter.m_name = "gpu";
    adapter.m_id = 42;
    adapter.m_vendorID = 0x10de;
    adapter.m_pnpString = "PCI\\VEN";
    adapter.m_gpuSupport = 1;
    return adapter;
}

MonitorMode makeMode(uint32_t p_width, uint32_t p_height, int32_t p_rate)
{
    MonitorMode mode;
    mode.m_width = p_width;
    mode.m_height = p_height;
    mode.m_refreshRates.pushBack(Rational<int32_t>(p_rate, 1));
    return mode;
}

ClipboardFileDescriptor makeFile(const char* p_relative, const char* p_source, uint64_t p_size)
{
    ClipboardFileDescriptor file;
    file.m_relativePath = p_relative;
    file.m_sourcePath = p_source;
    file.m_size = p_size;
    return file;
}

// The calls of one run of the field writer.
template <typename R>
Calls runCalls(R& p_record, bool p_binary, bool_t p_firstRun, bool_t p_header = 0)
{
    ArrayRecorder recorder(p_binary);
    bool_t flag = 0;
    EXPECT_EQ(p_record.writeSerialized_This(&recorder, p_firstRun, p_header, flag), 1);
    EXPECT_TRUE(recorder.m_unexpected.empty());
    return recorder.m_calls;
}

}  // namespace

TEST(SystemRecordsTest, TypeNames)
{
    struct Case {
        const String& m_name;
        const char* m_expected;
    };
    for (const Case& entry : {
             Case{vek_getVariableTypeName(static_cast<const MonitorAdapter*>(nullptr)), "MonitorAdapter"},
             Case{vek_getVariableTypeName(static_cast<const MonitorDevice*>(nullptr)), "MonitorDevice"},
             Case{vek_getVariableTypeName(static_cast<const MonitorMode*>(nullptr)), "MonitorMode"},
             Case{vek_getVariableTypeName(static_cast<const MonitorDisplay*>(nullptr)), "MonitorDisplay"},
             Case{vek_getVariableTypeName(static_cast<const DisplayLayout*>(nullptr)), "DisplayLayout"},
             Case{vek_getVariableTypeName(static_cast<const ClipboardFileDescriptor*>(nullptr)),
                  "ClipboardFileDescriptor"},
             Case{vek_getVariableTypeName(static_cast<const AudioCapture*>(nullptr)), "AudioCapture"},
             Case{vek_getVariableTypeName(static_cast<const ClipboardManager*>(nullptr)), "ClipboardManager"},
             Case{vek_getVariableTypeName(static_cast<const DisplayLayoutManager*>(nullptr)), "DisplayLayoutManager"},
             Case{vek_getVariableTypeName(static_cast<const ScreenData*>(nullptr)), "ScreenData"},
             Case{vek_getVariableTypeName(static_cast<const PointerCursorData*>(nullptr)), "PointerCursorData"},
             Case{vek_getVariableTypeName(static_cast<const ScreenCapture*>(nullptr)), "ScreenCapture"},
             Case{vek_getVariableTypeName(static_cast<const SystemDisplay*>(nullptr)), "SystemDisplay"},
             Case{vek_getVariableTypeName(static_cast<const Window*>(nullptr)), "Window"},
             Case{MonitorDevice::getClassNameStatic(), "MonitorDevice"},
         }) {
        EXPECT_STREQ(entry.m_name.getData(), entry.m_expected);
    }
    EXPECT_EQ(&MonitorDevice::getClassNameStatic(), &vek_getVariableTypeName(static_cast<MonitorDevice*>(nullptr)));
}

TEST(SystemRecordsTest, Defaults)
{
    const MonitorDevice device;
    EXPECT_TRUE(device.m_name.isEmpty() && device.m_id.isEmpty());
    EXPECT_EQ(device.m_refreshRate, Rational<int32_t>(0, 1));
    EXPECT_EQ(device.m_virtual + device.m_customEDID, 0);
    EXPECT_EQ(device.m_adapterID + device.m_targetID, 0u);
    const MonitorAdapter adapter;
    EXPECT_EQ(adapter.m_id + adapter.m_vendorID + adapter.m_gpuSupport, 0u);
    const MonitorMode mode;
    EXPECT_EQ(mode.m_width + mode.m_height, 0u);
    EXPECT_TRUE(mode.m_refreshRates.isEmpty());
    const ClipboardFileDescriptor file;
    EXPECT_TRUE(file.m_relativePath.isEmpty() && file.m_sourcePath.isEmpty());
    EXPECT_EQ(file.m_size + file.m_directory, 0u);
}

// Copies own their members; assignment clears the target first, which a
// self-assignment must not do.
TEST(SystemRecordsTest, CopiesAreDeep)
{
    MonitorMode mode = makeMode(1920, 1080, 60);
    MonitorMode copy(mode);
    copy.m_refreshRates.getData()[0] = Rational<int32_t>(144, 1);
    copy.m_refreshRates.pushBack(Rational<int32_t>(30, 1));
    ASSERT_EQ(mode.m_refreshRates.getSize(), 1u);
    EXPECT_EQ(mode.m_refreshRates.getData()[0], Rational<int32_t>(60, 1));
    MonitorMode assigned = makeMode(640, 480, 75);
    assigned.m_refreshRates.pushBack(Rational<int32_t>(50, 1));
    assigned = mode;
    EXPECT_EQ(assigned.m_width, 1920u);
    ASSERT_EQ(assigned.m_refreshRates.getSize(), 1u);
    EXPECT_EQ(assigned.m_refreshRates.getData()[0], Rational<int32_t>(60, 1));

    const MonitorDevice device = makeDevice("Dell", "DP-1");
    MonitorDevice deviceCopy;
    deviceCopy = device;
    deviceCopy.m_name.pushBackUTF8String("x");
    EXPECT_STREQ(device.m_name.getData(), "Dell");
    EXPECT_EQ(deviceCopy.m_refreshRate, Rational<int32_t>(60000, 1001));
    EXPECT_EQ(deviceCopy.m_adapterID, 7u);
    EXPECT_EQ(deviceCopy.m_targetID, 3u);
    EXPECT_EQ(deviceCopy.m_virtual & deviceCopy.m_customEDID, 1);

    MonitorDevice self = makeDevice("Dell", "DP-1");
    MonitorDevice& alias = self;
    self = alias;
    EXPECT_STREQ(self.m_name.getData(), "Dell");
    EXPECT_STREQ(self.m_id.getData(), "DP-1");

    MonitorAdapter adapter = makeAdapter();
    MonitorAdapter adapterCopy(adapter);
    EXPECT_STREQ(adapterCopy.m_pnpString.getData(), "PCI\\VEN");
    ClipboardFileDescriptor file = makeFile("a/b", "/tmp/a/b", 5);
    ClipboardFileDescriptor fileCopy;
    fileCopy = file;
    EXPECT_STREQ(fileCopy.m_sourcePath.getData(), "/tmp/a/b");

    RefCountedData* clone = device.clone();
    MonitorDevice* cloned = dynamic_cast<MonitorDevice*>(clone);
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->m_adapterID, 7u);
    EXPECT_EQ(clone->release(), 0xFFFFFFFFu);
}

// Equality looks at part of the members only.
TEST(SystemRecordsTest, EqualityIgnoresSomeMembers)
{
    MonitorAdapter adapter = makeAdapter();
    MonitorAdapter otherPnp = adapter;
    otherPnp.m_pnpString = "other";
    EXPECT_TRUE(adapter == otherPnp);
    MonitorAdapter otherVendor = adapter;
    otherVendor.m_vendorID = 1;
    EXPECT_TRUE(adapter != otherVendor);

    MonitorDevice device = makeDevice("Dell", "DP-1");
    MonitorDevice otherRate;
    otherRate.m_name = "Dell";
    otherRate.m_id = "DP-1";
    EXPECT_TRUE(device == otherRate);
    otherRate.m_id = "DP-2";
    EXPECT_TRUE(device != otherRate);

    EXPECT_TRUE(makeMode(1920, 1080, 60) == makeMode(1920, 1080, 144));
    EXPECT_TRUE(makeMode(1920, 1080, 60) != makeMode(1920, 1200, 60));

    EXPECT_TRUE(makeFile("a", "/x/a", 5) == makeFile("a", "/y/a", 5));
    EXPECT_TRUE(makeFile("a", "/x/a", 5) != makeFile("a", "/x/a", 6));
    ClipboardFileDescriptor directory = makeFile("a", "/x/a", 5);
    directory.m_directory = 1;
    EXPECT_TRUE(directory != makeFile("a", "/x/a", 5));
}

// clear resets the members each record names and keeps the others.
TEST(SystemRecordsTest, ClearResetsOnlyItsMembers)
{
    MonitorAdapter adapter = makeAdapter();
    adapter.clear();
    EXPECT_TRUE(adapter.m_name.isEmpty());
    EXPECT_EQ(adapter.m_id, 42u);
    EXPECT_EQ(adapter.m_vendorID, 0x10deu);
    EXPECT_STREQ(adapter.m_pnpString.getData(), "PCI\\VEN");
    EXPECT_EQ(adapter.m_gpuSupport, 1);

    MonitorDevice device = makeDevice("Dell", "DP-1");
    device.clear();
    EXPECT_TRUE(device.m_name.isEmpty() && device.m_id.isEmpty());
    EXPECT_EQ(device.m_refreshRate, Rational<int32_t>(60000, 1001));
    EXPECT_EQ(device.m_adapterID, 7u);

    MonitorMode mode = makeMode(1920, 1080, 60);
    mode.clear();
    EXPECT_EQ(mode.m_width, 1920u);
    EXPECT_EQ(mode.m_refreshRates.getSize(), 0u);
    EXPECT_EQ(mode.m_refreshRates.getCapacity(), 0u);
    EXPECT_FALSE(mode.m_refreshRates.isExternal());

    ClipboardFileDescriptor file = makeFile("a/b", "/tmp/a/b", 5000);
    file.m_directory = 1;
    file.clear();
    EXPECT_TRUE(file.m_relativePath.isEmpty() && file.m_sourcePath.isEmpty());
    EXPECT_EQ(file.m_size, 0u);
    EXPECT_EQ(file.m_directory, 0);
}

// In a text encoding attribute fields go out in the first run, the rest in
// the second.
TEST(SystemRecordsTest, TextRunsSplitAttributesFromElements)
{
    MonitorAdapter adapter = makeAdapter();
    EXPECT_EQ(runCalls(adapter, false, 1),
              (Calls{"writeSingleStringVariable name=gpu attr", "writeSingleUInt64Variable id=42 attr",
                     "writeSingleUInt32Variable vendorID=4318 attr",
                     "writeSingleStringVariable pnpString=PCI\\VEN attr",
                     "writeSingleBooleanVariable gpuSupport=1 attr"}));
    EXPECT_EQ(runCalls(adapter, false, 0), Calls{});

    MonitorDevice device = makeDevice("Dell", "DP-1");
    EXPECT_EQ(runCalls(device, false, 1),
              (Calls{"writeSingleStringVariable name=Dell attr", "writeSingleStringVariable id=DP-1 attr"}));
    EXPECT_EQ(runCalls(device, false, 0),
              (Calls{"beginWriteSingleVariable refreshRate", "writeSingleInt32Variable refreshRate.n=60000 attr",
                     "writeSingleInt32Variable refreshRate.d=1001 attr", "endWriteSingleVariable",
                     "writeSingleBooleanVariable virtual=1", "writeSingleUInt64Variable adapterID=7",
                     "writeSingleUInt32Variable targetID=3", "writeSingleBooleanVariable customEDID=1"}));

    MonitorMode mode = makeMode(800, 600, 60);
    EXPECT_EQ(runCalls(mode, false, 1),
              (Calls{"writeSingleUInt32Variable width=800 attr", "writeSingleUInt32Variable height=600 attr"}));
    EXPECT_EQ(runCalls(mode, false, 0),
              (Calls{"beginWriteMultipleVariables refreshRates 1 254", "beginWriteSingleVariableItem 0",
                     "writeSingleInt32Variable n=60 attr", "writeSingleInt32Variable d=1 attr",
                     "endWriteSingleVariableItem", "endWriteMultipleVariables"}));

    ClipboardFileDescriptor file = makeFile("a/b", "/tmp/a/b", 5);
    EXPECT_EQ(runCalls(file, false, 1),
              (Calls{"writeSingleStringVariable relativePath=a/b attr", "writeSingleUInt64Variable size=5 attr",
                     "writeSingleBooleanVariable directory=0 attr"}));
    EXPECT_EQ(runCalls(file, false, 0), Calls{});
}

// A binary encoding gets every field in table order in its one run, and
// writeSerialized runs the writer once there, twice in a text encoding.
TEST(SystemRecordsTest, BinaryRunWritesEveryFieldInOrder)
{
    MonitorDevice device = makeDevice("Dell", "DP-1");
    Calls expected = runCalls(device, true, 0);
    EXPECT_EQ(expected,
              (Calls{"writeSingleStringVariable name=Dell attr", "writeSingleStringVariable id=DP-1 attr",
                     "beginWriteSingleVariable refreshRate", "writeSingleInt32Variable refreshRate.n=60000 attr",
                     "writeSingleInt32Variable refreshRate.d=1001 attr", "endWriteSingleVariable",
                     "writeSingleBooleanVariable virtual=1", "writeSingleUInt64Variable adapterID=7",
                     "writeSingleUInt32Variable targetID=3", "writeSingleBooleanVariable customEDID=1"}));
    for (bool binary : {true, false}) {
        ArrayRecorder recorder(binary);
        bool_t flag = 0;
        ASSERT_EQ(device.writeSerialized(&recorder, 0, flag), 1);
        if (binary) {
            EXPECT_EQ(recorder.m_calls, expected);
        } else {
            Calls both = runCalls(device, false, 1);
            const Calls second = runCalls(device, false, 0);
            both.insert(both.end(), second.begin(), second.end());
            EXPECT_EQ(recorder.m_calls, both);
        }
    }

    // The first failing call ends the walk.
    ArrayRecorder failing(true);
    failing.m_failAt = 1;
    bool_t flag = 0;
    EXPECT_EQ(device.writeSerialized(&failing, 0, flag), 0);
    EXPECT_EQ(failing.m_calls.size(), 2u);

    // A failing nested value still closes its field.
    ArrayRecorder nested(true);
    nested.m_failAt = 3;
    EXPECT_EQ(device.writeSerialized(&nested, 0, flag), 0);
    EXPECT_EQ(nested.m_calls,
              (Calls{"writeSingleStringVariable name=Dell attr", "writeSingleStringVariable id=DP-1 attr",
                     "beginWriteSingleVariable refreshRate", "writeSingleInt32Variable refreshRate.n=60000 attr",
                     "endWriteSingleVariable"}));
}

// The header run declares simple fields by kind and a nested value as a
// structure under its type name.
TEST(SystemRecordsTest, HeaderRunDeclaresTheFields)
{
    MonitorDevice device = makeDevice("Dell", "DP-1");
    EXPECT_EQ(runCalls(device, true, 1, 1),
              (Calls{"writeHeaderSingleStringVariable name", "writeHeaderSingleStringVariable id",
                     "beginWriteHeaderStructure Rational{int32}", "writeHeaderSingleInt32Variable n",
                     "writeHeaderSingleInt32Variable d", "endWriteHeaderStructure",
                     "writeHeaderSingleVariable refreshRate 254 0 Rational{int32}",
                     "writeHeaderSingleBooleanVariable virtual", "writeHeaderSingleUInt64Variable adapterID",
                     "writeHeaderSingleUInt32Variable targetID", "writeHeaderSingleBooleanVariable customEDID"}));
    MonitorMode empty;
    empty.m_width = 1;
    EXPECT_EQ(runCalls(empty, true, 1, 1),
              (Calls{"writeHeaderSingleUInt32Variable width", "writeHeaderSingleUInt32Variable height",
                     "writeHeaderSingleVariable refreshRates 253 254 Rational{int32}"}));
}

// A map field goes out as the array of its values in insertion order; an
// empty one declares no item structure and writes a count of 0.
TEST(SystemRecordsTest, MapFieldsAreArraysOfTheirValues)
{
    HashMap<String, MonitorDevice> devices;
    {
        ArrayRecorder recorder(true);
        bool_t flag = 0;
        String name("monitorDevices");
        ASSERT_EQ(vek_writeSystemRecordMapField(&recorder, name, devices, 0, 1, flag), 1);
        ASSERT_EQ(vek_writeSystemRecordMapField(&recorder, name, devices, 0, 0, flag), 1);
        EXPECT_EQ(recorder.m_calls, (Calls{"writeHeaderSingleVariable monitorDevices 253 254 MonitorDevice",
                                           "beginWriteMultipleVariables monitorDevices 0 254",
                                           "endWriteMultipleVariables"}));
    }
    devices.insert(String("B"), makeDevice("second", "B"));
    devices.insert(String("A"), makeDevice("first", "A"));
    ArrayRecorder recorder(false);
    bool_t flag = 0;
    String name("monitorDevices");
    ASSERT_EQ(vek_writeSystemRecordMapField(&recorder, name, devices, 1, 0, flag), 1);
    EXPECT_EQ(recorder.m_calls, Calls{});
    ASSERT_EQ(vek_writeSystemRecordMapField(&recorder, name, devices, 0, 0, flag), 1);
    ASSERT_GE(recorder.m_calls.size(), 3u);
    EXPECT_EQ(recorder.m_calls[0], "beginWriteMultipleVariables monitorDevices 2 254");
    EXPECT_EQ(recorder.m_calls[2], "writeSingleStringVariable name=second attr");
    EXPECT_EQ(recorder.m_calls.back(), "endWriteMultipleVariables");
}

// Reading by name: fields the stream lacks keep their values; the first
// failing read ends the walk.
TEST(SystemRecordsTest, ReadingKeepsAbsentFields)
{
    vek_test::ReplayDeserializer replay(
        {{"name", "LG"}, {"refreshRate.n", "144"}, {"refreshRate.d", "1"}, {"targetID", "9"}});
    MonitorDevice device = makeDevice("Dell", "DP-1");
    ASSERT_EQ(device.readSerialized(&replay), 1);
    EXPECT_STREQ(device.m_name.getData(), "LG");
    EXPECT_STREQ(device.m_id.getData(), "DP-1");
    EXPECT_EQ(device.m_refreshRate, Rational<int32_t>(144, 1));
    EXPECT_EQ(device.m_targetID, 9u);
    EXPECT_EQ(device.m_adapterID, 7u);

    vek_test::ReplayDeserializer nested({{"refreshRate.n", "50"}, {"refreshRate.d", "1"}, {"targetID", "5"}});
    nested.m_failOn = "refreshRate.d";
    EXPECT_EQ(device.readSerialized(&nested), 0);
    EXPECT_EQ(device.m_refreshRate.n, 50);
    EXPECT_EQ(device.m_targetID, 9u);

    vek_test::ReplayDeserializer failing({{"relativePath", "x"}, {"size", "12"}, {"directory", "1"}});
    failing.m_failOn = "size";
    ClipboardFileDescriptor file = makeFile("a", "/a", 3);
    EXPECT_EQ(file.readSerialized(&failing), 0);
    EXPECT_STREQ(file.m_relativePath.getData(), "x");
    EXPECT_EQ(file.m_size, 3u);
    EXPECT_EQ(file.m_directory, 0);
}

MonitorDisplay makeDisplay(const char* p_name)
{
    MonitorDisplay display;
    display.m_name = p_name;
    display.m_rect = Rect<int32_t>(1920, 0, 2560, 1440);
    display.m_scaleFactor = 1.5;
    display.m_oversized = 1;
    display.m_refreshRate = Rational<int32_t>(59951, 1000);
    display.m_active = 1;
    display.m_adapterID = 2;
    display.m_monitorDevices.insert(String("B"), makeDevice("second", "B"));
    display.m_monitorDevices.insert(String("A"), makeDevice("first", "A"));
    display.m_modes.pushBack(makeMode(2560, 1440, 60));
    display.m_modes.pushBack(makeMode(1920, 1080, 144));
    return display;
}

std::vector<std::string> deviceKeys(const HashMap<String, MonitorDevice>& p_map)
{
    std::vector<std::string> keys;
    for (HashMap<String, MonitorDevice>::const_iterator it = p_map.begin(); it != p_map.end(); ++it) {
        keys.push_back(it->m_first.getData());
    }
    return keys;
}

TEST(SystemRecordsTest, DisplayDefaultsAndCopies)
{
    const MonitorDisplay fresh;
    EXPECT_EQ(fresh.m_scaleFactor, 1.0);
    EXPECT_EQ(fresh.m_refreshRate, Rational<int32_t>(0, 1));
    EXPECT_EQ(fresh.m_rect, Rect<int32_t>(0, 0, 0, 0));
    EXPECT_EQ(fresh.m_internalScaling + fresh.m_oversized + fresh.m_hdr + fresh.m_active, 0);
    EXPECT_TRUE(fresh.m_monitorDevices.isEmpty() && fresh.m_modes.isEmpty());
    const MonitorDisplay freshCopy(fresh);
    EXPECT_EQ(freshCopy.m_scaleFactor, 1.0);
    EXPECT_EQ(freshCopy.m_refreshRate, Rational<int32_t>(0, 1));

    MonitorDisplay display = makeDisplay("HDMI-1");
    MonitorDisplay copy(display);
    EXPECT_EQ(copy.m_rect, display.m_rect);
    EXPECT_EQ(copy.m_scaleFactor, 1.5);
    EXPECT_EQ(copy.m_refreshRate, Rational<int32_t>(59951, 1000));
    EXPECT_EQ(deviceKeys(copy.m_monitorDevices), (std::vector<std::string>{"B", "A"}));
    ASSERT_EQ(copy.m_modes.getSize(), 2u);
    copy.m_modes.getData()[0].m_refreshRates.pushBack(Rational<int32_t>(30, 1));
    copy.m_monitorDevices.insert(String("C"), makeDevice("third", "C"));
    EXPECT_EQ(display.m_modes.getData()[0].m_refreshRates.getSize(), 1u);
    EXPECT_EQ(display.m_monitorDevices.getSize(), 2u);

    MonitorDisplay assigned = makeDisplay("other");
    assigned.m_monitorDevices.insert(String("Z"), makeDevice("z", "Z"));
    assigned = display;
    EXPECT_STREQ(assigned.m_name.getData(), "HDMI-1");
    EXPECT_EQ(deviceKeys(assigned.m_monitorDevices), (std::vector<std::string>{"B", "A"}));

    DisplayLayout layout;
    layout.m_monitorDisplays.insert(display.m_name, display);
    layout.m_monitorDevices.insert(String("A"), makeDevice("first", "A"));
    layout.m_monitorAdapters.insert(42, makeAdapter());
    layout.m_newVirtualMonitors.pushBack(makeDevice("virtual", "V"));
    layout.m_primaryDisplay = "HDMI-1";
    DisplayLayout layoutCopy;
    layoutCopy.m_primaryDisplay = "old";
    layoutCopy.m_newVirtualMonitors.pushBack(makeDevice("stale", "S"));
    layoutCopy = layout;
    EXPECT_STREQ(layoutCopy.m_primaryDisplay.getData(), "HDMI-1");
    ASSERT_EQ(layoutCopy.m_newVirtualMonitors.getSize(), 1u);
    EXPECT_STREQ(layoutCopy.m_newVirtualMonitors.begin()->m_id.getData(), "V");
    EXPECT_EQ(layoutCopy.m_monitorAdapters.getSize(), 1u);
    layoutCopy.m_monitorDisplays.begin()->m_second.m_modes.clear();
    EXPECT_EQ(layout.m_monitorDisplays.begin()->m_second.m_modes.getSize(), 2u);
}

TEST(SystemRecordsTest, DisplayAndLayoutClear)
{
    MonitorDisplay display = makeDisplay("HDMI-1");
    display.clear();
    EXPECT_TRUE(display.m_monitorDevices.isEmpty() && display.m_modes.isEmpty());
    EXPECT_STREQ(display.m_name.getData(), "HDMI-1");
    EXPECT_EQ(display.m_scaleFactor, 1.5);
    EXPECT_EQ(display.m_rect, Rect<int32_t>(1920, 0, 2560, 1440));

    DisplayLayout layout;
    layout.m_monitorDisplays.insert(String("HDMI-1"), makeDisplay("HDMI-1"));
    layout.m_monitorDevices.insert(String("A"), makeDevice("first", "A"));
    layout.m_monitorAdapters.insert(42, makeAdapter());
    layout.m_newVirtualMonitors.pushBack(makeDevice("virtual", "V"));
    layout.m_primaryDisplay = "HDMI-1";
    layout.clear();
    EXPECT_TRUE(layout.m_monitorDisplays.isEmpty() && layout.m_monitorDevices.isEmpty() &&
                layout.m_monitorAdapters.isEmpty() && layout.m_newVirtualMonitors.isEmpty() &&
                layout.m_primaryDisplay.isEmpty());
}

// Displays and layouts have element fields only: nothing in a text encoding's
// first run.
TEST(SystemRecordsTest, DisplayAndLayoutWriteInTheSecondRun)
{
    MonitorDisplay display = makeDisplay("HDMI-1");
    EXPECT_EQ(runCalls(display, false, 1), Calls{});
    const Calls second = runCalls(display, false, 0);
    ASSERT_GE(second.size(), 4u);
    EXPECT_EQ(second[0], "writeSingleStringVariable name=HDMI-1");
    EXPECT_EQ(second[1], "beginWriteSingleVariable rect");
    EXPECT_EQ(second[2], "writeSingleInt32Variable rect.x=1920 attr");
    EXPECT_EQ(second.back(), "endWriteMultipleVariables");

    DisplayLayout layout;
    layout.m_monitorDisplays.insert(String("HDMI-1"), display);
    layout.m_primaryDisplay = "HDMI-1";
    EXPECT_EQ(runCalls(layout, false, 1), Calls{});
    const Calls layoutSecond = runCalls(layout, false, 0);
    ASSERT_GE(layoutSecond.size(), 2u);
    EXPECT_EQ(layoutSecond[0], "beginWriteMultipleVariables monitorDisplays 1 254");
    EXPECT_EQ(layoutSecond.back(), "writeSingleStringVariable primaryDisplay=HDMI-1");
}

// Empty maps and lists declare no item structure and write a count of 0.
TEST(SystemRecordsTest, EmptyLayoutDeclaresNoItemStructure)
{
    DisplayLayout layout;
    EXPECT_EQ(runCalls(layout, true, 1, 1),
              (Calls{"writeHeaderSingleVariable monitorDisplays 253 254 MonitorDisplay",
                     "writeHeaderSingleVariable monitorDevices 253 254 MonitorDevice",
                     "writeHeaderSingleVariable monitorAdapters 253 254 MonitorAdapter",
                     "writeHeaderSingleVariable newVirtualMonitors 253 254 MonitorDevice",
                     "writeHeaderSingleStringVariable primaryDisplay"}));
    EXPECT_EQ(runCalls(layout, true, 0),
              (Calls{"beginWriteMultipleVariables monitorDisplays 0 254", "endWriteMultipleVariables",
                     "beginWriteMultipleVariables monitorDevices 0 254", "endWriteMultipleVariables",
                     "beginWriteMultipleVariables monitorAdapters 0 254", "endWriteMultipleVariables",
                     "beginWriteMultipleVariables newVirtualMonitors 0 254", "endWriteMultipleVariables",
                     "writeSingleStringVariable primaryDisplay="}));
}

}  // namespace test_system_records
