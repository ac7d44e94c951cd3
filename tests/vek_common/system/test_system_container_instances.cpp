// The container instances of the display back-ends: their misuse messages,
// default elements, key hashing and equality, and what they do not own.
#include <gtest/gtest.h>

#include <string>

#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_hash_map.h"
#include "vek_common/containers/vek_hash_set.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/containers/vek_pair.h"
#include "vek_common/math/vek_rational.h"
#include "vek_common/system/vek_clipboard_file_descriptor.h"
#include "vek_common/system/vek_i_window.h"
#include "vek_common/system/vek_monitor_mode.h"
#include "vek_common/system/vek_native_text_input.h"
#include "vek_common/system/vek_system_key_enum.h"
#include "vek_common/test_application_data_helpers.h"

namespace test_system_container_instances {

using namespace vek;
using vek_test::LoggingApplicationData;

TEST(SystemContainerInstances, ListMisuseIsLogged)
{
    LoggingApplicationData data;
    List<IWindow*> windows;
    windows.popFront();
    windows.popBack();
    EXPECT_TRUE(windows.isEmpty());
    // An address with no object behind it: a list that dereferenced or deleted its elements would
    // touch memory that is not there.
    IWindow* window = reinterpret_cast<IWindow*>(0x100);
    windows.pushBack(window);
    // The end iterator refers to no entry, so remove logs the misuse and the list keeps its one
    // window.
    List<IWindow*>::iterator end = windows.end();
    windows.remove(end);
    EXPECT_EQ(1u, windows.getSize());
    const std::string log = data.logText();
    EXPECT_NE(std::string::npos, log.find("Cannot pop further, the list is empty")) << log;
    EXPECT_NE(std::string::npos, log.find("Unable to remove NULL entry from the list")) << log;
    // Clearing gives the windows nothing back.
    windows.clear();
    EXPECT_TRUE(windows.isEmpty());
}

TEST(SystemContainerInstances, DefaultElementsOfEmptyContainers)
{
    List<ClipboardFileDescriptor> files;
    const ClipboardFileDescriptor& first = files.front();
    // On an empty list, front returns a reference to one shared default element, so two calls give
    // the same address.
    EXPECT_EQ(&first, &files.front());
    // The size counts the terminating zero, so 1 is an empty path.
    EXPECT_EQ(1u, first.m_relativePath.getSize());
    EXPECT_EQ(0u, first.m_size);
    EXPECT_FALSE(first.m_directory);

    HashSet<Rational<int>> rates;
    EXPECT_EQ(0, rates.front().n);
    EXPECT_EQ(0, rates.front().d);
}

TEST(SystemContainerInstances, KeysCompareByTheirExactValue)
{
    HashSet<Rational<int>> rates;
    EXPECT_TRUE(rates.pushBack(Rational<int>(30000, 1001)));
    EXPECT_TRUE(rates.contains(Rational<int>(30000, 1001)));
    // The two fractions have the same value, but numerator and denominator are compared as they
    // stand, without reducing them.
    EXPECT_FALSE(rates.contains(Rational<int>(60000, 2002)));

    HashMap<String, unsigned long> ids;
    ids.insert(String("HDMI-1"), 7);
    // A null m_entry is how find reports a missing key; lookups are sensitive to case and to a
    // trailing space.
    EXPECT_NE(nullptr, ids.find(String("HDMI-1")).m_entry);
    EXPECT_EQ(nullptr, ids.find(String("hdmi-1")).m_entry);
    EXPECT_EQ(nullptr, ids.find(String("HDMI-1 ")).m_entry);
    // Insert keeps the stored value.
    EXPECT_FALSE(ids.insert(String("HDMI-1"), 9));
    EXPECT_EQ(7u, ids.find(String("HDMI-1"))->m_second);
    // The empty String is a key like any other and hashes to 0.
    EXPECT_EQ(0u, Hash<String>()(String()));
    EXPECT_TRUE(ids.insert(String(), 1));
    EXPECT_NE(nullptr, ids.find(String()).m_entry);

    // unsigned long keys fold their 8 bytes, least significant first.
    const unsigned long window = 0x0102030405060708ul;
    // Each round multiplies by 101 and adds the next byte: the first two give 8, then 8 * 101 + 7
    // = 815, all modulo 2^32. The eight bytes differ, so their order affects the result. The loop
    // counts on a 64-bit unsigned long.
    uint32_t expected = 0;
    for (int shift = 0; shift < 64; shift += 8) {
        expected = expected * 101u + static_cast<uint32_t>((window >> shift) & 0xFF);
    }
    EXPECT_EQ(expected, Hash<unsigned long>()(window));
}

TEST(SystemContainerInstances, MapsDoNotOwnPointedData)
{
    Array<unsigned char>* buffer = new Array<unsigned char>();
    buffer->pushBack(static_cast<unsigned char>(5));
    {
        // Both ways of dropping entries are covered: targets is cleared by hand, while windows
        // still holds its entry when the block ends and destroys it.
        HashMap<String, Array<unsigned char>*> targets;
        targets.insert(String("text/plain"), buffer);
        HashMap<unsigned long, IWindow*> windows;
        windows.insert(1ul, reinterpret_cast<IWindow*>(0x100));
        targets.clear();
    }
    // Had the map deleted the array, this would read freed memory and the delete below would free
    // it a second time.
    EXPECT_EQ(1u, buffer->getSize());
    delete buffer;
}

TEST(SystemContainerInstances, EmptiedMapStartsOver)
{
    HashMap<String, MonitorMode> modes;
    MonitorMode mode;
    mode.m_width = 960;
    modes.insert(String("960x720"), mode);
    EXPECT_TRUE(modes.remove(String("960x720")));
    EXPECT_TRUE(modes.isEmpty());
    // Removing the last entry must leave the map able to take new keys.
    EXPECT_TRUE(modes.insert(String("800x600"), mode));
    EXPECT_EQ(960u, modes.find(String("800x600"))->m_second.m_width);

    HashMap<unsigned long, String> names;
    names.insert(3ul, String("CRTC3"));
    EXPECT_EQ("CRTC3", std::string(names.find(3ul)->m_second.getData()));
    HashMap<String, SystemKeyEnum> keys;
    keys.insert(String("Return"), VEK_SYSTEM_KEY_RETURN);
    EXPECT_EQ(VEK_SYSTEM_KEY_RETURN, keys.find(String("Return"))->m_second);
}

TEST(SystemContainerInstances, DetachHandsOverLiveElements)
{
    Array<NativeTextInputEvent> events;
    NativeTextInputEvent event;
    event.m_text = "composed";
    events.pushBack(event);
    NativeTextInputEvent* data = nullptr;
    size_t size = 0;
    // detach returns the elements and their count through its arguments and leaves the array
    // empty. The elements are still constructed, so their strings can be read through the bare
    // pointer.
    events.detach(data, size);
    EXPECT_TRUE(events.isEmpty());
    ASSERT_EQ(1u, size);
    EXPECT_EQ("composed", std::string(data[0].m_text.getData()));
    // The test does not free data itself; it gives the block back to the array instead.
    events.attach(data, size);
    EXPECT_EQ(1u, events.getSize());

    Array<Pair<unsigned long, String>> formats;
    formats.pushBack(Pair<unsigned long, String>(42ul, String("png")));
    EXPECT_EQ("png", std::string(formats.getData()[0].m_second.getData()));
}

}  // namespace test_system_container_instances
