// Framework objects and custom formats on the CLIPBOARD of the program's
// private X server: an object round trip in one process and through the
// bytes xclip reads and serves, bytes that hold no object, the refusals,
// serialization failures that publish nothing, and the custom formats an
// owner offers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/object/vek_object_creation.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_common/storage/vek_i_native_format_info.h"
#include "vek_core/object/vek_object.h"
#include "vek_system/x11/vek_test_clipboard_managers.h"
#include "vek_system/x11/vek_test_x11_clipboard.h"
#include "vek_system/x11/vek_test_xclip.h"

namespace test_x11_clipboard_objects {

using namespace vek;
using namespace vek_test;

namespace {

const char* const kFormat = "myapp/scene-node";

// An object with a name and bytes of its own.
INativeFormatInfo* makeObject(const char* p_name)
{
    INativeFormatInfo* object = vek_createObject<INativeFormatInfo>();
    object->setFormatName(String(p_name));
    object->setOriginalFile(arrayOf(patternBytes(300)));
    return object;
}

// The object's name and bytes, equal to those makeObject gave; releases it.
void expectMadeObject(IObject* p_object, const char* p_name)
{
    INativeFormatInfo* info = dynamic_cast<INativeFormatInfo*>(p_object);
    ASSERT_NE(nullptr, info);
    EXPECT_STREQ(p_name, info->getFormatName().getData());
    EXPECT_EQ(patternBytes(300), bytesOf(info->getOriginalFile()));
    p_object->release();
}

std::vector<std::string> namesOf(const List<String>& p_list)
{
    std::vector<std::string> names;
    for (List<String>::const_iterator it = p_list.begin(); it != p_list.end(); ++it) {
        names.push_back(it->getData());
    }
    return names;
}

// A vbf document of the object under the field p_field.
std::string documentOf(IObject* p_object, const char* p_field)
{
    ISerializer* serializer = dynamic_cast<ISerializer*>(vek_createObjectFromName(String("VbfSerializer")));
    EXPECT_NE(nullptr, serializer);
    bool_t hasObjectMembers = 1;
    EXPECT_EQ(1, serializer->begin());
    EXPECT_EQ(1, serializer->beginWriteHeader());
    EXPECT_EQ(1, serializer->writeHeaderSingleObject<IObject>(String(p_field), p_object, hasObjectMembers));
    serializer->endWriteHeader();
    EXPECT_EQ(1, serializer->writeSingleObject<IObject>(String(p_field), p_object));
    const std::string bytes(reinterpret_cast<const char*>(serializer->getData()), serializer->getDataSize());
    serializer->end();
    serializer->release();
    return bytes;
}

// An object whose fields cannot be declared (p_header 1) or written (0).
class FailingObject : public Object {
public:
    explicit FailingObject(bool_t p_failHeader) : m_failHeader(p_failHeader) {}
    const String& getClassName() const override
    {
        static const String s_name("FailingClipboardObject");
        return s_name;
    }
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_hasObjectMembers) override
    {
        return p_header == m_failHeader ? 0 : Object::writeSerialized(p_serializer, p_header, p_hasObjectMembers);
    }

    bool_t m_failHeader;
};

// xclip serving p_bytes under p_target: owning the selection and answering
// once started.
class XclipOwner {
public:
    XclipOwner(ClipboardWindowSetup& p_setup, const char* p_target, const std::string& p_bytes)
        : m_previous(p_setup.owner()), m_run(p_setup.m_name, {"-quiet", "-i", "-t", p_target}, p_bytes)
    {
        m_owned = waitForNewClipboardOwner(p_setup.m_peer, m_previous) && waitUntilClipboardAnswers(p_setup.m_name);
    }
    ::Window m_previous;
    XclipRun m_run;
    bool m_owned = false;
};

}  // namespace

#define REQUIRE_CLIPBOARD_WINDOW(p_setup)                   \
    if (!(p_setup).hasServer()) {                           \
        GTEST_SKIP() << vek_test::testXDisplaySkipReason(); \
    }                                                       \
    ASSERT_TRUE((p_setup).startDisplay());                  \
    ASSERT_TRUE((p_setup).startWindow())

// Published and read back in one process: a new object of the class with
// the same fields; while the window owns the clipboard the private format
// is the one custom format, listed again by each call.
TEST(X11ClipboardObjects, RoundTripInOneProcess)
{
    ClipboardWindowSetup setup;
    REQUIRE_CLIPBOARD_WINDOW(setup);
    INativeFormatInfo* original = makeObject("scene");
    ASSERT_EQ(1, setup.m_window->setCustomObjectToClipboard(String(kFormat), original));
    EXPECT_EQ(setup.id(), setup.owner());
    IObject* copy = nullptr;
    ASSERT_EQ(1, setup.m_window->getCustomObjectFromClipboard(String(kFormat), copy));
    ASSERT_NE(nullptr, copy);
    EXPECT_NE(static_cast<IObject*>(original), copy);
    EXPECT_EQ(original->getClassName(), copy->getClassName());
    expectMadeObject(copy, "scene");
    original->release();

    List<String> formats;
    formats.pushBack(String("kept"));
    EXPECT_EQ(1, setup.m_window->getAvailableCustomFormatsFromClipboard(formats));
    EXPECT_EQ((std::vector<std::string>{"kept", kFormat}), namesOf(formats));
    EXPECT_EQ(1, setup.m_window->getAvailableCustomFormatsFromClipboard(formats));
    EXPECT_EQ((std::vector<std::string>{"kept", kFormat, kFormat}), namesOf(formats));
}

// The bytes xclip reads are the one vbf document of the object; served by
// xclip under another format they are read back into the object, and that
// format is what the owner offers besides its standard targets.
TEST(X11ClipboardObjects, ThroughXclipBytes)
{
    ClipboardWindowSetup setup;
    REQUIRE_CLIPBOARD_WINDOW(setup);
    INativeFormatInfo* original = makeObject("through xclip");
    ASSERT_EQ(1, setup.m_window->setCustomObjectToClipboard(String(kFormat), original));
    XclipRun out(setup.m_name, {"-o", "-t", kFormat});
    ASSERT_TRUE(out.finish(setup.pumper())) << setup.logText();
    EXPECT_EQ(documentOf(original, "fileObject"), out.output());
    original->release();

    XclipOwner owner(setup, "application/x-vek-copy", out.output());
    ASSERT_TRUE(owner.m_owned);
    List<String> formats;
    EXPECT_EQ(1, setup.m_window->getAvailableCustomFormatsFromClipboard(formats));
    EXPECT_EQ((std::vector<std::string>{"application/x-vek-copy"}), namesOf(formats));
    IObject* copy = nullptr;
    ASSERT_EQ(1, setup.m_window->getCustomObjectFromClipboard(String("application/x-vek-copy"), copy));
    expectMadeObject(copy, "through xclip");
}

// Bytes of another program: not a document, a document cut short, and a
// document without the object field (no failure, no object).
TEST(X11ClipboardObjects, BytesThatHoldNoObject)
{
    ClipboardWindowSetup setup;
    REQUIRE_CLIPBOARD_WINDOW(setup);
    INativeFormatInfo* sample = makeObject("sample");
    const std::string whole = documentOf(sample, "fileObject");
    struct Case {
        const char* m_label;
        std::string m_bytes;
        bool_t m_result;
        const char* m_warning;
    };
    const Case cases[] = {
        {"not a document", "plain text, no vbf", 0,
         "The object cannot be deserialized from system clipboard data: unable to begin"},
        {"cut short", whole.substr(0, whole.size() - 40), 0,
         "The object cannot be deserialized from system clipboard data: bad data format"},
        {"no object field", documentOf(sample, "otherObject"), 1, nullptr},
    };
    sample->release();
    for (const Case& item : cases) {
        XclipOwner owner(setup, kFormat, item.m_bytes);
        ASSERT_TRUE(owner.m_owned) << item.m_label;
        const size_t mark = setup.logText().size();
        int placeholder = 0;
        IObject* object = reinterpret_cast<IObject*>(&placeholder);
        EXPECT_EQ(item.m_result, setup.m_window->getCustomObjectFromClipboard(String(kFormat), object))
            << item.m_label;
        EXPECT_EQ(nullptr, object) << item.m_label;
        const std::string log = setup.logText().substr(mark);
        if (item.m_warning != nullptr) {
            EXPECT_NE(std::string::npos, log.find(item.m_warning)) << item.m_label << "\n" << log;
        } else {
            EXPECT_EQ(std::string::npos, log.find("WARN")) << item.m_label << "\n" << log;
        }
    }
}

// A null object is not published; without an owner there are no bytes and
// no object.
TEST(X11ClipboardObjects, Refusals)
{
    ClipboardWindowSetup setup;
    REQUIRE_CLIPBOARD_WINDOW(setup);
    const size_t mark = setup.logText().size();
    EXPECT_EQ(0, setup.m_window->setCustomObjectToClipboard(String(kFormat), nullptr));
    ASSERT_EQ(static_cast<::Window>(None), setup.owner());
    int placeholder = 0;
    IObject* object = reinterpret_cast<IObject*>(&placeholder);
    EXPECT_EQ(0, setup.m_window->getCustomObjectFromClipboard(String(kFormat), object));
    EXPECT_EQ(nullptr, object);
    const std::string log = setup.logText().substr(mark);
    EXPECT_NE(std::string::npos, log.find("Cannot set NULL object data to clipboard")) << log;
    EXPECT_NE(std::string::npos, log.find("Unable to get custom data with format:myapp/scene-node from clipboard"))
        << log;
}

// An object whose header or fields cannot be written is not published: the
// bytes would be no document.
TEST(X11ClipboardObjects, SerializationFailuresPublishNothing)
{
    ClipboardWindowSetup setup;
    REQUIRE_CLIPBOARD_WINDOW(setup);
    struct Case {
        bool_t m_failHeader;
        const char* m_warning;
    };
    const Case cases[] = {
        {1, "The object cannot be serialized to system clipboard data: unable to write the header"},
        {0, "The object cannot be serialized to system clipboard data: unable to write the object"},
    };
    for (const Case& item : cases) {
        FailingObject* object = new FailingObject(item.m_failHeader);
        const size_t mark = setup.logText().size();
        EXPECT_EQ(0, setup.m_window->setCustomObjectToClipboard(String(kFormat), object)) << item.m_warning;
        object->release();
        EXPECT_NE(std::string::npos, setup.logText().substr(mark).find(item.m_warning)) << setup.logText().substr(mark);
        EXPECT_NE(setup.id(), setup.owner()) << item.m_warning;
        EXPECT_EQ(0u, setup.x11()->m_clipboardCustomData.getSize()) << item.m_warning;
    }
}

}  // namespace test_x11_clipboard_objects
