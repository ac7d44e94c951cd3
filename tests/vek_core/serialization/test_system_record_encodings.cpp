#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/system/vek_clipboard_file_descriptor.h"
#include "vek_common/system/vek_display_layout.h"
#include "vek_common/system/vek_monitor_adapter.h"
#include "vek_common/system/vek_monitor_device.h"
#include "vek_common/system/vek_monitor_mode.h"
#include "vek_common/system/vek_system_record_fields.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/serialization/vek_test_encodings.h"
#include "vek_core/vek_test_core_setup.h"

namespace test_system_record_encodings {

namespace {

using namespace vek;

// Writes p_source as the member "value" of a stream (with the header pass
// when the encoding has one), reads it into p_target; the stream goes to
// p_written.
template <typename W, typename R>
bool roundTrip(W& p_source, R& p_target, const std::string& p_encoding, std::string* p_written = nullptr)
{
    static const String s_field("value");
    ISerializer* serializer = vek_test::makeSerializer(p_encoding);
    IDeserializer* deserializer = vek_test::makeDeserializer(p_encoding);
    bool ok = serializer->begin();
    bool_t flag = 0;
    if (ok && serializer->isHeaderPassRequired()) {
        ok = serializer->beginWriteHeader();
        if (ok && serializer->beginWriteHeaderStructure(W::getClassNameStatic())) {
            ok = p_source.writeSerialized(serializer, 1, flag);
            serializer->endWriteHeaderStructure();
        }
        ok = ok && serializer->writeHeaderSingleVariable(s_field, VEK_RAW_TYPE_STRUCTURE, 0, W::getClassNameStatic());
        serializer->endWriteHeader();
    }
    ok = ok && serializer->beginWriteSingleVariable(s_field, 0);
    ok = ok && p_source.writeSerialized(serializer, 0, flag);
    serializer->endWriteSingleVariable();
    std::vector<uint8_t> bytes;
    if (ok) {
        bytes.assign(serializer->getData(), serializer->getData() + serializer->getDataSize());
    }
    ok = ok && serializer->end();
    if (p_written != nullptr) {
        p_written->assign(bytes.begin(), bytes.end());
    }
    bool_t exists = 0;
    ok = ok && deserializer->begin(bytes.data(), bytes.size());
    ok = ok && deserializer->beginReadSingleVariable(s_field, exists) && exists;
    ok = ok && p_target.readSerialized(deserializer);
    if (ok) {
        deserializer->endReadSingleVariable();
        ok = deserializer->end();
    }
    deserializer->release();
    serializer->release();
    return ok;
}

const String& devicesField()
{
    static const String s_name("monitorDevices");
    return s_name;
}

// A map of devices as a record holds it; the array holder writes the same
// field from an array, so that a stream can repeat an id.
struct DeviceMapHolder {
    HashMap<String, MonitorDevice> m_devices;

    static const String& getClassNameStatic()
    {
        static const String s_name("DeviceHolder");
        return s_name;
    }
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag)
    {
        return vek_writeRecordFields(*this, p_serializer, p_header, p_flag);
    }
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstRun, bool_t p_header, bool_t& p_flag)
    {
        return vek_writeSystemRecordMapField(p_serializer, devicesField(), m_devices, p_firstRun, p_header, p_flag);
    }
    bool_t readSerialized(IDeserializer* p_deserializer)
    {
        return vek_readSystemRecordMapField(p_deserializer, devicesField(), m_devices, &MonitorDevice::m_id);
    }
};

struct DeviceArrayHolder {
    Array<MonitorDevice> m_devices;

    static const String& getClassNameStatic() { return DeviceMapHolder::getClassNameStatic(); }
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag)
    {
        return vek_writeRecordFields(*this, p_serializer, p_header, p_flag);
    }
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstRun, bool_t p_header, bool_t& p_flag)
    {
        return vek_writeSystemRecordArrayField(p_serializer, devicesField(), m_devices, p_firstRun, p_header, p_flag);
    }
};

MonitorDevice makeDevice(const char* p_name, const char* p_id, uint32_t p_target)
{
    MonitorDevice device;
    device.m_name = p_name;
    device.m_id = p_id;
    device.m_refreshRate = Rational<int32_t>(60000, 1001);
    device.m_virtual = 1;
    device.m_adapterID = 0xFFFFFFFFFFFFFFFFull;
    device.m_targetID = p_target;
    device.m_customEDID = 1;
    return device;
}

void expectSameDevice(const MonitorDevice& p_expected, const MonitorDevice& p_actual)
{
    EXPECT_TRUE(p_expected == p_actual);
    EXPECT_EQ(p_expected.m_refreshRate, p_actual.m_refreshRate);
    EXPECT_EQ(p_expected.m_virtual, p_actual.m_virtual);
    EXPECT_EQ(p_expected.m_adapterID, p_actual.m_adapterID);
    EXPECT_EQ(p_expected.m_targetID, p_actual.m_targetID);
    EXPECT_EQ(p_expected.m_customEDID, p_actual.m_customEDID);
}

// "key=name" of each entry, in the map's order.
std::vector<std::string> entries(const HashMap<String, MonitorDevice>& p_map)
{
    std::vector<std::string> result;
    for (HashMap<String, MonitorDevice>::const_iterator it = p_map.begin(); it != p_map.end(); ++it) {
        result.push_back(std::string(it->m_first.getData()) + "=" + it->m_second.m_name.getData());
    }
    return result;
}

class SystemRecordEncodingsTest : public testing::Test {
protected:
    SystemRecordEncodingsTest() : m_setup(true) {}

    vek_test::CoreSetup m_setup;
};

}  // namespace

TEST_F(SystemRecordEncodingsTest, RecordsRoundTrip)
{
    for (const char* encoding : vek_test::kEncodings) {
        SCOPED_TRACE(encoding);
        std::string written;
        MonitorDevice device = makeDevice("Dell \"U2720Q\" <&>", "DP-1", 4);
        MonitorDevice readDevice;
        ASSERT_TRUE(roundTrip(device, readDevice, encoding, &written)) << written;
        expectSameDevice(device, readDevice);

        MonitorAdapter adapter;
        adapter.m_name = "gpu";
        adapter.m_id = 0x8000000000000001ull;
        adapter.m_vendorID = 0xFFFFFFFFu;
        adapter.m_pnpString = "PCI\\VEN_10DE";
        adapter.m_gpuSupport = 1;
        MonitorAdapter readAdapter;
        ASSERT_TRUE(roundTrip(adapter, readAdapter, encoding, &written)) << written;
        EXPECT_TRUE(readAdapter == adapter);
        EXPECT_STREQ(readAdapter.m_pnpString.getData(), "PCI\\VEN_10DE");

        MonitorMode mode;
        mode.m_width = 3840;
        mode.m_height = 2160;
        for (int32_t rate : {60, 120, -1}) {
            mode.m_refreshRates.pushBack(Rational<int32_t>(rate, rate == 120 ? 2 : 1));
        }
        MonitorMode readMode;
        readMode.m_refreshRates.pushBack(Rational<int32_t>(5, 5));
        ASSERT_TRUE(roundTrip(mode, readMode, encoding, &written)) << written;
        EXPECT_TRUE(readMode == mode);
        ASSERT_EQ(readMode.m_refreshRates.getSize(), 3u);
        for (size_t index = 0; index < 3; ++index) {
            EXPECT_EQ(readMode.m_refreshRates.getData()[index], mode.m_refreshRates.getData()[index]);
        }
        MonitorMode emptyMode;
        MonitorMode readEmpty;
        ASSERT_TRUE(roundTrip(emptyMode, readEmpty, encoding, &written)) << written;
        EXPECT_EQ(readEmpty.m_refreshRates.getSize(), 0u);

        // The source path stays as the target had it.
        ClipboardFileDescriptor file;
        file.m_relativePath = "top/sub/file.txt";
        file.m_sourcePath = "/home/user/top/sub/file.txt";
        file.m_size = 5000;
        ClipboardFileDescriptor readFile;
        readFile.m_sourcePath = "/target";
        readFile.m_directory = 1;
        ASSERT_TRUE(roundTrip(file, readFile, encoding, &written)) << written;
        EXPECT_TRUE(readFile == file);
        EXPECT_STREQ(readFile.m_sourcePath.getData(), "/target");
    }
}

// In XML the attribute fields sit on the element and the rest are children.
TEST_F(SystemRecordEncodingsTest, XmlWritesAttributesBeforeChildren)
{
    MonitorDevice device = makeDevice("Dell", "DP-1", 4);
    MonitorDevice read;
    std::string written;
    ASSERT_TRUE(roundTrip(device, read, "xml", &written));
    const std::string expected = "<value name=\"Dell\" id=\"DP-1\">\n"
                                 "    <refreshRate n=\"60000\" d=\"1001\" />\n"
                                 "    <virtual> TRUE </virtual>\n"
                                 "    <adapterID> 18446744073709551615 </adapterID>\n"
                                 "    <targetID> 4 </targetID>\n"
                                 "    <customEDID> TRUE </customEDID>\n"
                                 "</value>";
    EXPECT_NE(written.find(expected), std::string::npos) << written;
}

// A stream that repeats a device id gives a map holding the first of them;
// keys the map already holds keep their values, new ones follow them.
TEST_F(SystemRecordEncodingsTest, MapReadingKeepsFirstAndExistingEntries)
{
    for (const char* encoding : vek_test::kEncodings) {
        SCOPED_TRACE(encoding);
        DeviceArrayHolder stream;
        stream.m_devices.pushBack(makeDevice("first", "A", 1));
        stream.m_devices.pushBack(makeDevice("stream B", "B", 2));
        stream.m_devices.pushBack(makeDevice("second", "A", 3));
        DeviceMapHolder holder;
        holder.m_devices.insert(String("B"), makeDevice("existing B", "B", 9));
        std::string written;
        ASSERT_TRUE(roundTrip(stream, holder, encoding, &written)) << written;
        EXPECT_EQ(entries(holder.m_devices), (std::vector<std::string>{"B=existing B", "A=first"}));
        HashMap<String, MonitorDevice>::iterator first = holder.m_devices.find(String("A"));
        ASSERT_TRUE(first != holder.m_devices.end());
        EXPECT_EQ(first->m_second.m_targetID, 1u);

        // Maps round-trip in insertion order; an empty one stays empty.
        DeviceMapHolder copy;
        ASSERT_TRUE(roundTrip(holder, copy, encoding, &written)) << written;
        EXPECT_EQ(entries(copy.m_devices), (std::vector<std::string>{"B=existing B", "A=first"}));
        DeviceMapHolder empty;
        DeviceMapHolder readEmpty;
        ASSERT_TRUE(roundTrip(empty, readEmpty, encoding, &written)) << written;
        EXPECT_TRUE(readEmpty.m_devices.isEmpty());
    }
}

// A whole layout through every encoding; reading into a layout that already
// holds displays adds the new ones after them and keeps the repeated ones.
TEST_F(SystemRecordEncodingsTest, DisplayLayoutRoundTrips)
{
    MonitorDisplay display;
    display.m_name = "DP-1";
    display.m_rect = Rect<int32_t>(-1920, 0, 1920, 1080);
    display.m_scaleFactor = 1.25;
    display.m_oversized = 1;
    display.m_refreshRate = Rational<int32_t>(59951, 1000);
    display.m_active = 1;
    display.m_adapterID = 5;
    display.m_monitorDevices.insert(String("mon-2"), makeDevice("second", "mon-2", 2));
    display.m_monitorDevices.insert(String("mon-1"), makeDevice("first", "mon-1", 1));
    MonitorMode mode;
    mode.m_width = 1920;
    mode.m_height = 1080;
    mode.m_refreshRates.pushBack(Rational<int32_t>(60, 1));
    mode.m_refreshRates.pushBack(Rational<int32_t>(144, 1));
    display.m_modes.pushBack(mode);
    MonitorDisplay second;
    second.m_name = "HDMI-1";
    DisplayLayout layout;
    layout.m_monitorDisplays.insert(display.m_name, display);
    layout.m_monitorDisplays.insert(second.m_name, second);
    layout.m_monitorDevices.insert(String("mon-1"), makeDevice("first", "mon-1", 1));
    MonitorAdapter adapter;
    adapter.m_name = "gpu";
    adapter.m_id = 5;
    layout.m_monitorAdapters.insert(adapter.m_id, adapter);
    layout.m_newVirtualMonitors.pushBack(makeDevice("virtual", "v-1", 7));
    layout.m_primaryDisplay = "DP-1";

    for (const char* encoding : vek_test::kEncodings) {
        SCOPED_TRACE(encoding);
        std::string written;
        DisplayLayout read;
        ASSERT_TRUE(roundTrip(layout, read, encoding, &written)) << written;
        EXPECT_STREQ(read.m_primaryDisplay.getData(), "DP-1");
        std::vector<std::string> names;
        for (HashMap<String, MonitorDisplay>::iterator it = read.m_monitorDisplays.begin();
             it != read.m_monitorDisplays.end(); ++it) {
            names.push_back(it->m_first.getData());
        }
        ASSERT_EQ(names, (std::vector<std::string>{"DP-1", "HDMI-1"}));
        const MonitorDisplay& readDisplay = read.m_monitorDisplays.begin()->m_second;
        EXPECT_EQ(readDisplay.m_rect, display.m_rect);
        EXPECT_EQ(readDisplay.m_scaleFactor, 1.25);
        EXPECT_EQ(readDisplay.m_oversized, 1);
        EXPECT_EQ(readDisplay.m_active, 1);
        EXPECT_EQ(readDisplay.m_refreshRate, display.m_refreshRate);
        EXPECT_EQ(readDisplay.m_adapterID, 5u);
        EXPECT_EQ(entries(readDisplay.m_monitorDevices), (std::vector<std::string>{"mon-2=second", "mon-1=first"}));
        expectSameDevice(makeDevice("second", "mon-2", 2), readDisplay.m_monitorDevices.begin()->m_second);
        ASSERT_EQ(readDisplay.m_modes.getSize(), 1u);
        MonitorMode& readMode = const_cast<MonitorDisplay&>(readDisplay).m_modes.getData()[0];
        EXPECT_TRUE(readMode == mode);
        ASSERT_EQ(readMode.m_refreshRates.getSize(), 2u);
        EXPECT_EQ(readMode.m_refreshRates.getData()[1], Rational<int32_t>(144, 1));
        EXPECT_EQ(entries(read.m_monitorDevices), (std::vector<std::string>{"mon-1=first"}));
        ASSERT_EQ(read.m_monitorAdapters.getSize(), 1u);
        EXPECT_TRUE(read.m_monitorAdapters.begin()->m_second == adapter);
        EXPECT_EQ(read.m_monitorAdapters.begin()->m_first, 5u);
        ASSERT_EQ(read.m_newVirtualMonitors.getSize(), 1u);
        expectSameDevice(makeDevice("virtual", "v-1", 7), *read.m_newVirtualMonitors.begin());

        DisplayLayout holding;
        MonitorDisplay existing;
        existing.m_name = "HDMI-1";
        existing.m_scaleFactor = 2.0;
        holding.m_monitorDisplays.insert(String("eDP-1"), MonitorDisplay());
        holding.m_monitorDisplays.insert(existing.m_name, existing);
        holding.m_newVirtualMonitors.pushBack(makeDevice("kept", "v-0", 0));
        ASSERT_TRUE(roundTrip(layout, holding, encoding, &written)) << written;
        names.clear();
        for (HashMap<String, MonitorDisplay>::iterator it = holding.m_monitorDisplays.begin();
             it != holding.m_monitorDisplays.end(); ++it) {
            names.push_back(it->m_first.getData());
        }
        EXPECT_EQ(names, (std::vector<std::string>{"eDP-1", "HDMI-1", "DP-1"}));
        EXPECT_EQ(holding.m_monitorDisplays.find(String("HDMI-1"))->m_second.m_scaleFactor, 2.0);
        EXPECT_EQ(holding.m_newVirtualMonitors.getSize(), 2u);
    }
}

}  // namespace test_system_record_encodings
