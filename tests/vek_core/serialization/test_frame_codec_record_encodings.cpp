// The frame codec records in the four encodings: round trips, sets read by
// appending in stored order with repeats skipped, bytes beyond an
// enumeration kept, absent keys, a read failing part-way, and the text
// documents as pugixml and RapidJSON read them (strings and adapter as
// attributes, the enumerations by name).
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include "vek_test_rapidjson.h"

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "vek_common/containers/vek_array.h"
#include "vek_common/frames/vek_frame_codec_enum_converters.h"
#include "vek_common/frames/vek_frame_codec_info.h"
#include "vek_common/frames/vek_frame_codec_proposal.h"
#include "vek_common/frames/vek_frame_codec_request.h"
#include "vek_common/frames/vek_test_frame_codec_info.h"
#include "vek_common/frames/vek_test_frame_codec_terms.h"
#include "vek_common/serialization/vek_codec_record_fields.h"
#include "vek_common/serialization/vek_record_fields.h"
#include "vek_core/serialization/vek_test_value_member.h"
#include "vek_core/vek_test_core_setup.h"

namespace test_frame_codec_record_encodings {

namespace {

using namespace vek;
using vek_test::FrameTerm;
using vek_test::infoFieldsOf;

// The records write through a non-const writer.
template <typename R>
struct Writable {
    // A reference, because the const of the wrapper does not reach through it: the const method
    // below can still call the record's non-const writer. The record must outlive the wrapper.
    R& m_record;
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const
    {
        return m_record.writeSerialized(p_serializer, p_header, p_flag);
    }
};

// Takes the record by value, so a const record can be passed and the writer still gets a copy it
// may change. The class name is handed over separately because Writable has none of its own.
template <typename R>
std::string writeText(const char* p_encoding, R p_record)
{
    const Writable<R> writable{p_record};
    const std::vector<uint8_t> bytes = vek_test::write(p_encoding, writable, R::getClassNameStatic());
    return std::string(bytes.begin(), bytes.end());
}

// Reads into the record as it stands, without resetting it first. The tests rely on this to choose
// what a read finds already there.
template <typename R>
bool_t readText(const char* p_encoding, const std::string& p_text, R& p_record)
{
    return vek_test::read(p_encoding, std::vector<uint8_t>(p_text.begin(), p_text.end()), p_record);
}

// An info's keys as a stream holds them, each set as the bytes given; only
// the first m_keyCount keys are written.
struct StoredInfo {
    // Supplies the strings, rating, adapter and flags only; the sets inside it are never written,
    // m_sets is used in their place.
    FrameCodecInfo m_scalars;
    // In key order: planesModels, colorSpaces, codecProfiles, compressions. Being plain byte
    // arrays, they can hold repeats and bytes that have no name.
    mutable Array<uint8_t> m_sets[4];
    // Useful from 6 to 15: the first six keys are written whatever it says, and a larger count
    // would run past the results array in writeSerialized_This.
    size_t m_keyCount = 15;

    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const
    {
        return vek_writeRecordFields(const_cast<StoredInfo&>(*this), p_serializer, p_header, p_flag);
    }
    // Writes the keys in the order FrameCodecInfo reads them, which raw data depends on. All the
    // writes are tried before a result is looked at, so a failed key does not stop the ones after
    // it, but the answer is still 0.
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstRun, bool_t p_header, bool_t& p_flag)
    {
        ISerializer* s = p_serializer;
        const bool_t f = p_firstRun;
        const bool_t h = p_header;
        bool_t& g = p_flag;
        const FrameCodecInfo& i = m_scalars;
        // The entries of a braced list are evaluated from left to right, so the array's order is
        // the order of the keys in the stream. Where the count is too small, the && skips the
        // write and leaves false. With a count of 8, entries 8 to 14 stay false and the document
        // ends after colorSpaces.
        const bool_t keys[15] = {
            vek_writeCodecString(s, "codecName", i.m_codecName, f, h, g),
            vek_writeCodecString(s, "codecImplementation", i.m_codecImplementation, f, h, g),
            vek_writeCodecString(s, "codecOptions", i.m_codecOptions, f, h, g),
            vek_writeCodecString(s, "hardwareDeviceName", i.m_hardwareDeviceName, f, h, g),
            vek_writeCodecEnum(s, "rating", i.m_rating, vek_convertFrameCodecRatingEnum, f, h, g),
            vek_writeCodecId(s, "adapterID", i.m_adapterID, f, h, g),
            m_keyCount > 6 && vek_writeCodecEnumBytes(s, "planesModels", m_sets[0], vek_convertPixelPlanesModelEnum,
                                                      f, h, g),
            m_keyCount > 7 && vek_writeCodecEnumBytes(s, "colorSpaces", m_sets[1], nullptr, f, h, g),
            m_keyCount > 8 && vek_writeCodecEnumBytes(s, "codecProfiles", m_sets[2], nullptr, f, h, g),
            m_keyCount > 9 && vek_writeCodecFlag(s, "variableQuality", i.m_variableQuality, f, h, g),
            m_keyCount > 10 && vek_writeCodecFlag(s, "video", i.m_video, f, h, g),
            m_keyCount > 11 && vek_writeCodecFlag(s, "lossless", i.m_lossless, f, h, g),
            m_keyCount > 12 && vek_writeCodecFlag(s, "packedBlocks", i.m_packedBlocks, f, h, g),
            m_keyCount > 13 && vek_writeCodecFlag(s, "multiSlice", i.m_multiSlice, f, h, g),
            m_keyCount > 14 && vek_writeCodecEnumBytes(s, "compressions", m_sets[3], nullptr, f, h, g),
        };
        // Goes only up to the count, since the entries of skipped keys are false without being
        // failures.
        for (size_t key = 0; key < m_keyCount; ++key) {
            if (!keys[key]) {
                return 0;
            }
        }
        return 1;
    }
};

// Uses the class name of FrameCodecInfo, because the result is read back as one.
std::string writeStored(const char* p_encoding, const StoredInfo& p_info)
{
    const std::vector<uint8_t> bytes = vek_test::write(p_encoding, p_info, FrameCodecInfo::getClassNameStatic());
    return std::string(bytes.begin(), bytes.end());
}

// Replaces the contents, keeping the order and the repeats of the list.
void setBytes(Array<uint8_t>& p_array, const std::vector<uint8_t>& p_bytes)
{
    p_array.clear();
    for (uint8_t byte : p_bytes) {
        p_array.pushBack(byte);
    }
}

// The strings hold markup characters, quotes and a line break, which the text encodings must
// escape and restore. The group term stands before the single ones: planesModelSingle is later
// expected as OPTIONAL_16 from the group, and planesModel420 as MANDATORY_5 from its own term.
const std::vector<FrameTerm> kRequestTerms = {
    {"codecName", "qoi"},         {"codecImplementation", "ref <&> \"impl\""},
    {"codecOptions", "a=1\nb=2"}, {"hardwareDeviceName", "cpu"},
    {"rating", "ULTRA_FAST"},     {"group:all", "OPTIONAL_16"},
    {"planesModel420", "MANDATORY_5"}, {"colorSpaceBT709", "MANDATORY"},
    {"lossless", "OPTIONAL"},     {"compressionZip", "MANDATORY_1"},
    {"flags:all", "1"},
};

// The adapter is the largest unsigned 64-bit number, so an encoding that passed it through a
// signed or floating-point value would not give it back.
const std::vector<FrameTerm> kProposalTerms = {
    {"codecName", "jpeg"},       {"codecImplementation", "turbo"}, {"codecOptions", "q=75"},
    {"hardwareDeviceName", "gpu"}, {"rating", "FAST"},             {"adapterID", "18446744073709551615"},
    {"group:all", "OPTIONAL"},   {"planesModel444", "MANDATORY"},  {"video", "MANDATORY"},
    {"flags:all", "1"},
};

// Records a read has to overwrite.
FrameCodecRequest filledRequest()
{
    // A key that the read passes over leaves "x", SLOW or MANDATORY_2 behind, where the comparison
    // finds it.
    FrameCodecRequest request;
    vek_test::setTerms(request, {{"codecName", "x"}, {"rating", "SLOW"}, {"group:all", "MANDATORY_2"},
                                 {"flags:all", "1"}});
    return request;
}

class FrameCodecRecordEncodingsTest : public testing::Test {
protected:
    vek_test::CoreSetup m_setup{true};
};

}  // namespace

TEST_F(FrameCodecRecordEncodingsTest, RecordsRoundTrip)
{
    FrameCodecRequest request;
    vek_test::setTerms(request, kRequestTerms);
    FrameCodecProposal proposal;
    vek_test::setTerms(proposal, kProposalTerms);
    // Values without a name travel as numbers in the text encodings.
    FrameCodecProposal unnamed;
    // Only these two values are set; the others keep their defaults, so a failure on this record
    // points to an unnamed number.
    unnamed.m_planesModelSingle = static_cast<ProposalRequirementEnum>(3);
    unnamed.m_rating = static_cast<FrameCodecRatingEnum>(200);
    const FrameCodecInfo info = vek_test::filledFrameCodecInfo();

    for (const char* encoding : vek_test::kEncodings) {
        SCOPED_TRACE(encoding);
        // The empty record matters as much as the filled one: its defaults have to replace the
        // values already in the target.
        for (const FrameCodecRequest& written : {FrameCodecRequest(), request}) {
            FrameCodecRequest read = filledRequest();
            ASSERT_EQ(1, readText(encoding, writeText(encoding, written), read)) << m_setup.logText();
            EXPECT_EQ(vek_test::stringsOf(written), vek_test::stringsOf(read));
            EXPECT_EQ(vek_test::termsOf(written), vek_test::termsOf(read));
        }
        for (const FrameCodecProposal& written : {proposal, unnamed}) {
            FrameCodecProposal read;
            ASSERT_EQ(1, readText(encoding, writeText(encoding, written), read)) << m_setup.logText();
            EXPECT_EQ(vek_test::stringsOf(written), vek_test::stringsOf(read));
            EXPECT_EQ(vek_test::termsOf(written), vek_test::termsOf(read));
            // The request has no adapter key, so this comparison appears for the proposal alone.
            EXPECT_EQ(written.m_adapterID, read.m_adapterID);
        }
        for (const FrameCodecInfo& written : {FrameCodecInfo(), info}) {
            FrameCodecInfo read;
            ASSERT_EQ(1, readText(encoding, writeText(encoding, written), read)) << m_setup.logText();
            EXPECT_EQ(infoFieldsOf(written), infoFieldsOf(read));
        }
    }
}

// A set is added to in stored order, not emptied first: I444, SINGLE read
// into a set holding SINGLE gives SINGLE, I444; a repeated value enters
// once; bytes beyond an enumeration (255, and 300 stored as its low byte
// 44) stay as they are.
TEST_F(FrameCodecRecordEncodingsTest, SetsAppendInStoredOrder)
{
    // The profiles are emptied so that the set holds nothing but the two bytes without a name; the
    // other sets keep their filled values.
    FrameCodecInfo written = vek_test::filledFrameCodecInfo();
    written.m_codecProfiles.clear();
    written.m_codecProfiles.pushBack(static_cast<FrameCodecProfileEnum>(255));
    written.m_codecProfiles.pushBack(static_cast<FrameCodecProfileEnum>(300));
    // Written through StoredInfo because the stream must hold the repeats themselves: 2, 4, 2 and
    // 3, 3, 1, 3.
    StoredInfo repeated;
    setBytes(repeated.m_sets[0], {2, 4, 2});
    setBytes(repeated.m_sets[3], {3, 3, 1, 3});

    for (const char* encoding : vek_test::kEncodings) {
        SCOPED_TRACE(encoding);
        FrameCodecInfo read;
        // One value that the document also holds is put into each of two sets, so that appending
        // and replacing give different results.
        read.m_planesModels.pushBack(VEK_PIXEL_PLANES_MODEL_SINGLE);
        read.m_colorSpaces.pushBack(VEK_COLOR_SPACE_BT_601);
        ASSERT_EQ(1, readText(encoding, writeText(encoding, written), read)) << m_setup.logText();
        // 1 is SINGLE, which was there before, and 9 is I444. Emptying the set first would give 9,
        // 1 instead.
        EXPECT_EQ((std::vector<uint32_t>{1, 9}), vek_test::valuesOf(read.m_planesModels));
        // The document holds 5, 2 and the set already holds 2: the 5 is added at the end and the
        // stored 2 is skipped.
        EXPECT_EQ((std::vector<uint32_t>{2, 5}), vek_test::valuesOf(read.m_colorSpaces));
        EXPECT_EQ((std::vector<uint32_t>{255, 44}), vek_test::valuesOf(read.m_codecProfiles));

        // Starts empty, so the repeats can only come from the document: 2, 4, 2 leaves 2, 4 and 3,
        // 3, 1, 3 leaves 3, 1.
        FrameCodecInfo once;
        ASSERT_EQ(1, readText(encoding, writeStored(encoding, repeated), once)) << m_setup.logText();
        EXPECT_EQ((std::vector<uint32_t>{2, 4}), vek_test::valuesOf(once.m_planesModels));
        EXPECT_EQ((std::vector<uint32_t>{3, 1}), vek_test::valuesOf(once.m_compressions));
    }
}

// A document without "rating" reads it as NONE over another value; absent
// strings, adapter and flags stay, absent sets add nothing; an absent
// requirement reads as NONE.
TEST_F(FrameCodecRecordEncodingsTest, AbsentKeys)
{
    struct Document {
        const char* m_encoding;
        std::string m_text;
        std::string m_requestText;
    };
    // Both records have a key "video", but it is a flag in the info and a requirement in the
    // request, so each needs a text of its own. All other keys apart from the codec name are left
    // out.
    const Document documents[] = {
        {"xml", "<value codecName=\"png\">\n    <video> TRUE </video>\n</value>",
         "<value codecName=\"png\">\n    <video> OPTIONAL_4 </video>\n</value>"},
        {"json", "\"value\":{\"codecName\":\"png\", \"video\":TRUE}",
         "\"value\":{\"codecName\":\"png\", \"video\":\"OPTIONAL_4\"}"},
    };
    for (const Document& document : documents) {
        SCOPED_TRACE(document.m_encoding);
        // Filled beforehand, since on an empty record a kept value and a reset one could look the
        // same.
        FrameCodecInfo info = vek_test::filledFrameCodecInfo();
        ASSERT_EQ(1, readText(document.m_encoding, document.m_text, info)) << m_setup.logText();
        FrameCodecInfo expected = vek_test::filledFrameCodecInfo();
        expected.m_codecName = "png";
        // The one absent key of the info that changes something; the other differences from the
        // filled record come from the two keys in the document.
        expected.m_rating = VEK_FRAME_CODEC_RATING_NONE;
        expected.m_video = 1;
        EXPECT_EQ(infoFieldsOf(expected), infoFieldsOf(info));

        FrameCodecRequest request = filledRequest();
        ASSERT_EQ(1, readText(document.m_encoding, document.m_requestText, request)) << m_setup.logText();
        FrameCodecRequest expectedRequest;
        // The flags are listed because they stay from filledRequest, as absent flags do. The SLOW
        // rating and the MANDATORY_2 requirements must be gone, so they are not listed.
        vek_test::setTerms(expectedRequest, {{"codecName", "png"}, {"video", "OPTIONAL_4"}, {"flags:all", "1"}});
        EXPECT_EQ(vek_test::termsOf(expectedRequest), vek_test::termsOf(request));
        EXPECT_EQ(vek_test::stringsOf(expectedRequest), vek_test::stringsOf(request));
    }
}

// A read failing at "codecProfiles" answers false and keeps what it read
// before: strings, rating, adapter, planes models and colour spaces; the
// flags after it stay.
TEST_F(FrameCodecRecordEncodingsTest, ReadFailingAtProfilesKeepsEarlierKeys)
{
    StoredInfo cut;
    cut.m_scalars = vek_test::filledFrameCodecInfo();
    // 9 is I444 and 4 is BT_709, the same sets the text documents get below, so one expected
    // record serves all three encodings.
    setBytes(cut.m_sets[0], {9});
    setBytes(cut.m_sets[1], {4});
    // Four strings, rating, adapter, planes models and colour spaces make eight keys, so the next
    // read, that of the profiles, finds the data at its end.
    cut.m_keyCount = 8;
    struct Document {
        const char* m_encoding;
        std::string m_text;
    };
    // The text documents as the writer gives them, the stored profile
    // replaced by a name no profile has.
    FrameCodecInfo written = vek_test::filledFrameCodecInfo();
    // The filled sets are replaced by one value each, to match the bytes of the cut raw record.
    written.m_planesModels.clear();
    written.m_planesModels.pushBack(VEK_PIXEL_PLANES_MODEL_I444);
    written.m_colorSpaces.clear();
    written.m_colorSpaces.pushBack(VEK_COLOR_SPACE_BT_709);
    written.m_codecProfiles.pushBack(VEK_FRAME_CODEC_PROFILE_MAIN);
    // Replaces the first MAIN in the document, so no text before the profile may contain that
    // word.
    auto withBogusProfile = [](std::string p_text) {
        const std::string::size_type at = p_text.find("MAIN");
        EXPECT_NE(std::string::npos, at) << p_text;
        // The check above does not end the lambda, and a fatal assertion cannot be used where a
        // value is returned. Without this test, replace would throw on npos.
        return at == std::string::npos ? p_text : p_text.replace(at, 4, "BOGUS");
    };
    const Document documents[] = {
        // Raw data ends after the colour spaces (vbf names its keys: there
        // the missing ones are absent, not a failure).
        {"raw", writeStored("raw", cut)},
        {"xml", withBogusProfile(writeText("xml", written))},
        {"json", withBogusProfile(writeText("json", written))},
    };
    for (const Document& document : documents) {
        SCOPED_TRACE(document.m_encoding);
        // Starts empty, so whatever it holds after the failure was read before it.
        FrameCodecInfo info;
        EXPECT_EQ(0, readText(document.m_encoding, document.m_text, info)) << document.m_text;
        // Built up from an empty record: the profiles stay empty, and the flags keep their
        // defaults although the text documents go on with flags after the profiles.
        FrameCodecInfo expected;
        const FrameCodecInfo filled = vek_test::filledFrameCodecInfo();
        expected.m_codecName = filled.m_codecName;
        expected.m_codecImplementation = filled.m_codecImplementation;
        expected.m_codecOptions = filled.m_codecOptions;
        expected.m_hardwareDeviceName = filled.m_hardwareDeviceName;
        expected.m_rating = filled.m_rating;
        expected.m_adapterID = filled.m_adapterID;
        // A set read before the failure is kept even though the read as a whole answers 0.
        expected.m_planesModels.pushBack(VEK_PIXEL_PLANES_MODEL_I444);
        expected.m_colorSpaces.pushBack(VEK_COLOR_SPACE_BT_709);
        EXPECT_EQ(infoFieldsOf(expected), infoFieldsOf(info));
    }
}

// pugixml: the four strings and "adapterID" are the element's attributes,
// every other key a child element in key order, the enumerations by name
// (a number where a value has none). RapidJSON parses the JSON form with
// the keys in the same order.
TEST_F(FrameCodecRecordEncodingsTest, OutsideParsersReadTheDocuments)
{
    FrameCodecRequest request;
    vek_test::setTerms(request, kRequestTerms);
    FrameCodecProposal proposal;
    vek_test::setTerms(proposal, kProposalTerms);
    FrameCodecInfo info = vek_test::filledFrameCodecInfo();
    info.m_planesModels.clear();
    // A named value next to one without a name shows that a set's text can mix both: it is
    // expected as "I420 77".
    info.m_planesModels.pushBack(VEK_PIXEL_PLANES_MODEL_I420);
    info.m_planesModels.pushBack(static_cast<PixelPlanesModelEnum>(77));

    const std::vector<std::string> strings = {"codecName", "codecImplementation", "codecOptions",
                                              "hardwareDeviceName"};
    // The flags sit after their groups.
    const std::vector<std::string> requestChildren = {
        "rating", "planesModelSingle", "planesModel420", "planesModel410", "planesModel411", "planesModel422",
        "planesModel444", "planesModelYUV", "planesModel", "colorSpaceRGB", "colorSpaceBT601",
        "colorSpaceBT601FullRange", "colorSpaceBT709", "colorSpaceBT709FullRange", "colorSpaceYUV", "colorSpace",
        "codecProfileBaseline", "codecProfileMain", "codecProfileHigh", "codecProfile", "variableQuality", "video",
        "lossless", "packedBlocks", "multiSlice", "compressionRle", "compressionLz4", "compressionZip",
        "compression"};
    const std::vector<std::string> infoChildren = {"rating",   "planesModels", "colorSpaces", "codecProfiles",
                                                   "variableQuality", "video", "lossless", "packedBlocks",
                                                   "multiSlice", "compressions"};
    // The proposal and the info have the adapter as their fifth attribute; the request has none
    // and uses the plain list.
    std::vector<std::string> withAdapter = strings;
    withAdapter.push_back("adapterID");

    struct Document {
        const char* m_label;
        std::string m_xml;
        std::string m_json;
        std::vector<std::string> m_attributes;
        std::vector<std::string> m_children;
        std::vector<std::pair<std::string, std::string>> m_texts;  // child, its text
    };
    // The texts are samples, while the attribute and child lists are complete. planesModelYUV is
    // one of the flags and reads TRUE, unlike the requirements around it. The sets appear in
    // stored order, so BT_709_FR comes before BT_601.
    const Document documents[] = {
        {"request", writeText("xml", request), writeText("json", request), strings, requestChildren,
         {{"rating", "ULTRA_FAST"}, {"planesModel420", "MANDATORY_5"}, {"planesModelSingle", "OPTIONAL_16"},
          {"planesModelYUV", "TRUE"}}},
        {"proposal", writeText("xml", proposal), writeText("json", proposal), withAdapter, requestChildren,
         {{"rating", "FAST"}, {"planesModel444", "MANDATORY"}, {"planesModelSingle", "OPTIONAL"}}},
        {"info", writeText("xml", info), writeText("json", info), withAdapter, infoChildren,
         {{"planesModels", "I420 77"}, {"colorSpaces", "BT_709_FR BT_601"}, {"compressions", "ZIP RLE"}}},
    };
    for (const Document& document : documents) {
        SCOPED_TRACE(document.m_label);
        pugi::xml_document xml;
        ASSERT_TRUE(xml.load_string(document.m_xml.c_str())) << document.m_xml;
        const pugi::xml_node value = xml.child("value");
        std::vector<std::string> attributes;
        for (const pugi::xml_attribute attribute : value.attributes()) {
            attributes.push_back(attribute.name());
        }
        // Compares the whole list, so a missing, an extra or a moved attribute fails, and so does
        // one written as a child.
        EXPECT_EQ(document.m_attributes, attributes) << document.m_xml;
        std::vector<std::string> children;
        for (const pugi::xml_node child : value.children()) {
            children.push_back(child.name());
        }
        EXPECT_EQ(document.m_children, children) << document.m_xml;
        for (const auto& text : document.m_texts) {
            // The values one a line: their words, one space apart.
            std::istringstream words(value.child(text.first.c_str()).text().get());
            std::string shown;
            for (std::string word; words >> word;) {
                shown += (shown.empty() ? "" : " ") + word;
            }
            EXPECT_EQ(text.second, shown) << text.first;
        }

        rapidjson::Document json;
        // The JSON that AbsentKeys reads has no outer braces and a bare TRUE, which standard JSON
        // does not allow, so the text goes through rapidJsonText before it is parsed.
        json.Parse(vek_test::rapidJsonText(document.m_json).c_str());
        ASSERT_FALSE(json.HasParseError()) << document.m_json;
        const rapidjson::Value& top = json["value"];
        ASSERT_TRUE(top.IsObject()) << document.m_json;
        std::vector<std::string> members;
        for (rapidjson::Value::ConstMemberIterator it = top.MemberBegin(); it != top.MemberEnd(); ++it) {
            members.push_back(it->name.GetString());
        }
        // JSON has no attributes: the keys that are attributes in XML come first as ordinary
        // members, followed by the children in the same order.
        std::vector<std::string> keys = document.m_attributes;
        keys.insert(keys.end(), document.m_children.begin(), document.m_children.end());
        EXPECT_EQ(keys, members) << document.m_json;
    }
}

}  // namespace test_frame_codec_record_encodings
