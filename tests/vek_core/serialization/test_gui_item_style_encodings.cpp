// GUI item style properties through the raw, vbf, XML and JSON encodings:
// every stored member back with the run-time members of the reader left
// alone, the documents as pugixml and RapidJSON read them, streams holding
// only some keys, a theme slot without a name, the sub-image id key read
// after its structure, and cut streams. Writes the seeds of the fuzz target
// fuzz_gui_item_styles when VEK_FUZZ_CORPUS is set.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include "vek_test_rapidjson.h"

#include <string>
#include <vector>

#include "vek_common/gui/vek_gui_color_type_enum.h"
#include "vek_common/gui_items/vek_gui_item_enums.h"
#include "vek_common/gui_items/vek_gui_item_style_keys.h"
#include "vek_common/gui_items/vek_test_gui_item_style_record.h"
#include "vek_common/serialization/vek_record_fields.h"
#include "vek_core/serialization/vek_test_encodings.h"
#include "vek_core/serialization/vek_test_value_member.h"
#include "vek_core/vek_test_core_setup.h"
#include "vek_test_fuzz_seeds.h"
#include "vek_test_owned.h"

namespace test_gui_item_style_encodings {

using namespace vek;

namespace {

using vek_test::GuiItemStyleComparison;
using vek_test::GuiItemStyleRecord;
using vek_test::read;
using vek_test::write;

const char* const kFuzzTarget = "fuzz_gui_item_styles";

std::string text(const std::vector<uint8_t>& p_bytes) { return std::string(p_bytes.begin(), p_bytes.end()); }

bool textEncoding(const std::string& p_encoding) { return p_encoding == "xml" || p_encoding == "json"; }

uint8_t encodingIndex(const std::string& p_encoding)
{
    for (uint8_t index = 0; index < 4; ++index) {
        if (p_encoding == vek_test::kEncodings[index]) {
            return index;
        }
    }
    return 3;
}

// The reading of a whole stream, any step of which may fail.
bool_t readsWhole(const std::string& p_encoding, const std::vector<uint8_t>& p_bytes, GuiItemStyleRecord& p_record)
{
    vek_test::Owned<IDeserializer> deserializer(vek_test::makeDeserializer(p_encoding));
    bool_t exists = 0;
    bool_t read = deserializer->begin(p_bytes.data(), p_bytes.size()) &&
                  deserializer->beginReadSingleVariable(vek_test::valueMemberName(), exists) && exists &&
                  p_record.readSerialized(deserializer.get());
    if (read) {
        deserializer->endReadSingleVariable();
    }
    const bool_t ended = deserializer->end();
    return read && ended;
}

// A stream in the record's shape holding only "Kind".
class KindOnlyRecord {
public:
    uint32_t m_kind = VEK_GUI_ITEM_TOGGLE;

    static const String& getClassNameStatic() { return GuiItemStyleRecord::getClassNameStatic(); }
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const
    {
        const String key("Kind");
        if (p_header) {
            return p_serializer->writeHeaderSingleUInt32Variable(key, m_kind, p_flag);
        }
        return p_serializer->writeSingleUInt32Variable(key, m_kind, 0, 0, &vek_convertGuiItemKind);
    }
};

// The normal icon's structure with one sub-image id, then its own key with another.
class IconIdsRecord {
public:
    ResourceID m_icon;
    uint32_t m_subImageID = 0;

    static const String& getClassNameStatic() { return GuiItemStyleRecord::getClassNameStatic(); }
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const
    {
        const String icon("Icon_Image");
        const String subImage("Icon_Image_SubImageID");
        ResourceID resource(m_icon);
        if (p_header) {
            return vek_writeNestedValueField(p_serializer, icon, ResourceID::getClassNameStatic(), resource, 0, 1,
                                             p_flag) &&
                   p_serializer->writeHeaderSingleUInt32Variable(subImage, m_subImageID, p_flag);
        }
        return p_serializer->beginWriteSingleVariable(icon, 0) && vek_writeResourceIDValue(p_serializer, resource) &&
               p_serializer->writeSingleUInt32Variable(subImage, m_subImageID, 0, 0, nullptr);
    }
};

class GuiItemStyleEncodings : public testing::Test {
protected:
    GuiItemStyleEncodings() : m_setup(true) {}

    vek_test::CoreSetup m_setup;
};

}  // namespace

TEST_F(GuiItemStyleEncodings, EveryStoredMemberReadsBack)
{
    GuiItemStyleRecord changed;
    vek_test::changeEveryStoredMember(changed.m_set);
    const GuiItemStyleRecord fresh;
    ASSERT_NE(GuiItemStyleComparison().difference(changed.m_set, fresh.m_set), "");
    for (const char* encoding : vek_test::kEncodings) {
        for (const GuiItemStyleRecord* source : {static_cast<const GuiItemStyleRecord*>(&changed), &fresh}) {
            SCOPED_TRACE(std::string(encoding) + (source == &changed ? " changed" : " new"));
            const std::vector<uint8_t> bytes = write(encoding, *source);
            GuiItemStyleRecord target;
            vek_test::changeRunTimeMembers(target.m_set);
            ASSERT_EQ(read(encoding, bytes, target), 1) << text(bytes);
            EXPECT_EQ(GuiItemStyleComparison().difference(target.m_set, source->m_set), "");
            EXPECT_TRUE(vek_test::hasChangedRunTimeMembers(target.m_set));
            const std::string seed = std::string(encoding) + (source == &changed ? "_changed" : "_new");
            vek_test::writeFuzzSeed(kFuzzTarget, seed.c_str(), encodingIndex(encoding), text(bytes));
        }
    }
}

// pugixml sees the keys as the elements of the value and RapidJSON as its
// members, in storing order, with the enumerations by name.
TEST_F(GuiItemStyleEncodings, OutsideParsersSeeTheKeysAndNames)
{
    GuiItemStyleRecord record;
    vek_test::changeEveryStoredMember(record.m_set);
    std::vector<std::string> keys;
    for (uint32_t row = 0; row < kGuiItemStyleStoredKeyCount; ++row) {
        keys.push_back(vek_getGuiItemStyleKeyName(row).getData());
    }
    const std::pair<const char*, const char*> names[] = {
        {"Kind", "TOGGLE"}, {"Glyph", "LOCKED"}, {"Disclosure", "EXPANDED"}, {"Caption_Placement", "BOTTOM"},
        {"Item_Caption_Placement", "TOP"},
    };

    const std::string xmlText = text(write("xml", record));
    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_string(xmlText.c_str())) << xmlText;
    const pugi::xml_node value = xml.child("value");
    std::vector<std::string> elements;
    for (const pugi::xml_node child : value.children()) {
        elements.push_back(child.name());
    }
    EXPECT_EQ(elements, keys);
    for (const auto& name : names) {
        EXPECT_EQ(std::string(value.child(name.first).child_value()), std::string(" ") + name.second + " ") << name.first;
    }
    EXPECT_EQ(std::string(value.child("Text_String").child_value()),
              " \"Gr\xc3\xbc\xc3\x9f" "e \xe2\x80\x93 \xe6\x97\xa5\xe6\x9c\xac\" ");
    EXPECT_EQ(std::string(value.child("Icon_Color").attribute("type").value()), vek_getGuiColorTypeName(33));
    EXPECT_EQ(std::string(value.child("Icon_Gray_Image").attribute("subDataID").value()), "104");

    const std::string jsonText = text(write("json", record));
    rapidjson::Document json;
    json.Parse(vek_test::rapidJsonText(jsonText).c_str());
    ASSERT_FALSE(json.HasParseError()) << jsonText;
    const rapidjson::Value& top = json["value"];
    EXPECT_EQ(vek_test::memberNames(top), keys);
    for (const auto& name : names) {
        ASSERT_TRUE(top[name.first].IsString()) << name.first;
        EXPECT_EQ(std::string(top[name.first].GetString()), name.second);
    }
    EXPECT_EQ(top["State"].GetUint(), 0x15u);
    EXPECT_EQ(top["Icon_Selected_Image"]["subDataID"].GetUint(), 105u);
    EXPECT_EQ(top["Icon_Selected_Image_SubImageID"].GetUint(), 105u);
    EXPECT_EQ(std::string(top["Item_Font"]["family"].GetString()), "N\xc3\xb6to \xc3\x9cnic\xc3\xb6" "de");
    EXPECT_EQ(std::string(top["Style_Pressed_Foreground"]["type"].GetString()), vek_getGuiColorTypeName(25));
}

// Keys the stream lacks leave their members as they were.
TEST_F(GuiItemStyleEncodings, AStreamWithOnlyTheKind)
{
    const GuiItemStyleRecord fresh;
    for (const char* encoding : {"vbf", "xml", "json"}) {
        SCOPED_TRACE(encoding);
        const std::vector<uint8_t> bytes = write(encoding, KindOnlyRecord());
        if (textEncoding(encoding)) {
            EXPECT_NE(text(bytes).find("TOGGLE"), std::string::npos) << text(bytes);
        }
        GuiItemStyleRecord target;
        ASSERT_EQ(read(encoding, bytes, target), 1) << text(bytes);
        EXPECT_EQ(target.m_set.kind, static_cast<uint32_t>(VEK_GUI_ITEM_TOGGLE));
        target.m_set.kind = fresh.m_set.kind;
        EXPECT_EQ(GuiItemStyleComparison().difference(target.m_set, fresh.m_set), "");
        if (textEncoding(encoding)) {
            // A name the converter refuses (names are upper case) fails the read.
            std::string lower = text(bytes);
            lower.replace(lower.find("TOGGLE"), 6, "toggle");
            GuiItemStyleRecord refused;
            EXPECT_EQ(readsWhole(encoding, std::vector<uint8_t>(lower.begin(), lower.end()), refused), 0) << lower;
            EXPECT_EQ(refused.m_set.kind, fresh.m_set.kind);
        }
    }
}

// The sub-image id stored under its own key, read after the structure, wins.
TEST_F(GuiItemStyleEncodings, TheSubImageIdKeyWinsOverTheStructure)
{
    IconIdsRecord ids;
    ids.m_icon.m_guid.m_bytes[5] = 0x5a;
    ids.m_icon.m_subDataID = 7;
    ids.m_subImageID = 9;
    for (const char* encoding : {"vbf", "xml", "json"}) {
        SCOPED_TRACE(encoding);
        const std::vector<uint8_t> bytes = write(encoding, ids);
        GuiItemStyleRecord target;
        ASSERT_EQ(read(encoding, bytes, target), 1) << text(bytes);
        EXPECT_TRUE(target.m_set.icons[kGuiItemIconNormal].m_guid == ids.m_icon.m_guid);
        EXPECT_EQ(target.m_set.icons[kGuiItemIconNormal].m_subDataID, 9u);
    }
}

// A theme slot of 70 fails the read at its key: the keys before it are
// applied, the colour keeps its type and the later keys are not read.
TEST_F(GuiItemStyleEncodings, AThemeSlotWithoutANameFailsAtItsKey)
{
    GuiItemStyleRecord source;
    source.m_set.kind = VEK_GUI_ITEM_BUTTON;
    source.m_set.styles.base.foreground = GuiColor(0.5f, 0.5f, 0.5f, 1.0f);
    GuiColor marked(67);
    marked.color = ColorRGBA<float>(0.125f, 0.25f, 0.375f, 0.625f);
    source.m_set.styles.selected.style.foreground = marked;
    source.m_set.styles.selected.style.background = GuiColor(0.75f, 0.75f, 0.75f, 1.0f);
    for (const char* encoding : vek_test::kEncodings) {
        SCOPED_TRACE(encoding);
        std::string stored = text(write(encoding, source));
        if (textEncoding(encoding)) {
            const std::string name = std::string("\"") + vek_getGuiColorTypeName(67) + "\"";
            const size_t position = stored.find(name);
            ASSERT_NE(position, std::string::npos) << stored;
            ASSERT_EQ(stored.find(name, position + 1), std::string::npos);
            stored.replace(position, name.size(), "\"70\"");
        } else {
            // The colour's four components, then its type: four bytes in raw,
            // a one-byte tag and the number in base 128 in vbf.
            const float components[4] = {0.125f, 0.25f, 0.375f, 0.625f};
            const uint32_t type = 67;
            std::string pattern(reinterpret_cast<const char*>(components), sizeof(components));
            if (std::string(encoding) == "raw") {
                pattern.append(reinterpret_cast<const char*>(&type), sizeof(type));
            } else {
                pattern.append("\x10\x43", 2);
            }
            const size_t position = stored.find(pattern);
            ASSERT_NE(position, std::string::npos);
            stored[position + pattern.size() - (std::string(encoding) == "raw" ? 4 : 1)] = 70;
        }
        GuiItemStyleRecord target;
        EXPECT_EQ(readsWhole(encoding, std::vector<uint8_t>(stored.begin(), stored.end()), target), 0) << stored;
        const GuiItemStyleSet fresh;
        EXPECT_EQ(target.m_set.kind, static_cast<uint32_t>(VEK_GUI_ITEM_BUTTON));
        EXPECT_TRUE(target.m_set.styles.base.foreground == source.m_set.styles.base.foreground);
        EXPECT_EQ(target.m_set.styles.selected.style.foreground.type, fresh.styles.selected.style.foreground.type);
        EXPECT_TRUE(target.m_set.styles.selected.style.background == fresh.styles.selected.style.background);
    }
}

// The binary encodings fail on a stream cut short. The text deserializers
// take a document cut short for one whose later members are absent: the
// read then never gives the whole set back.
TEST_F(GuiItemStyleEncodings, CutStreams)
{
    GuiItemStyleRecord record;
    vek_test::changeEveryStoredMember(record.m_set);
    for (const char* encoding : vek_test::kEncodings) {
        const std::vector<uint8_t> bytes = write(encoding, record);
        for (const size_t length : {bytes.size() / 4, bytes.size() / 2, bytes.size() * 3 / 4, bytes.size() - 40}) {
            SCOPED_TRACE(std::string(encoding) + " cut to " + std::to_string(length) + " of " +
                         std::to_string(bytes.size()));
            GuiItemStyleRecord target;
            const bool_t read = readsWhole(encoding, std::vector<uint8_t>(bytes.begin(), bytes.begin() + length), target);
            if (textEncoding(encoding)) {
                EXPECT_TRUE(read == 0 || GuiItemStyleComparison().difference(target.m_set, record.m_set) != "");
            } else {
                EXPECT_EQ(read, 0);
            }
        }
    }
}

}  // namespace test_gui_item_style_encodings
