// The codec negotiation records in the four encodings: round trips, the two
// runs of the text encodings with the strings first and the enumerations as
// their names, absent members, reading an info over a filled one, and the
// documents read by pugixml and RapidJSON.
#include <gtest/gtest.h>

#include <pugixml.hpp>
#include "vek_test_rapidjson.h"

#include <cstdint>
#include <string>
#include <vector>

#include "vek_common/audio/vek_audio_codec_info.h"
#include "vek_common/audio/vek_audio_codec_proposal.h"
#include "vek_common/audio/vek_audio_codec_request.h"
#include "vek_common/audio/vek_audio_enums.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/text/vek_string.h"
#include "vek_core/serialization/vek_test_encodings.h"
#include "vek_core/vek_test_core_setup.h"

namespace test_audio_codec_record_encodings {

namespace {

using namespace vek;

const String& valueField()
{
    static const String s_name("value");
    return s_name;
}

// p_record as the member "value" of a stream, with the header pass when the
// encoding has one; empty when a write fails.
template <typename R>
std::string writeRecord(R& p_record, const std::string& p_encoding)
{
    ISerializer* serializer = vek_test::makeSerializer(p_encoding);
    bool ok = serializer->begin();
    bool_t flag = 0;
    if (ok && serializer->isHeaderPassRequired()) {
        ok = serializer->beginWriteHeader();
        if (ok && serializer->beginWriteHeaderStructure(R::getClassNameStatic())) {
            ok = p_record.writeSerialized(serializer, 1, flag);
            serializer->endWriteHeaderStructure();
        }
        ok = ok && serializer->writeHeaderSingleVariable(valueField(), VEK_RAW_TYPE_STRUCTURE, 0,
                                                         R::getClassNameStatic());
        serializer->endWriteHeader();
    }
    ok = ok && serializer->beginWriteSingleVariable(valueField(), 0);
    ok = ok && p_record.writeSerialized(serializer, 0, flag);
    serializer->endWriteSingleVariable();
    std::string written;
    if (ok) {
        written.assign(reinterpret_cast<const char*>(serializer->getData()), serializer->getDataSize());
    }
    serializer->end();
    serializer->release();
    return written;
}

template <typename R>
bool readRecord(const std::string& p_stream, const std::string& p_encoding, R& p_record)
{
    IDeserializer* deserializer = vek_test::makeDeserializer(p_encoding);
    bool_t exists = 0;
    bool ok = deserializer->begin(p_stream.data(), p_stream.size());
    ok = ok && deserializer->beginReadSingleVariable(valueField(), exists) && exists;
    ok = ok && p_record.readSerialized(deserializer);
    if (ok) {
        deserializer->endReadSingleVariable();
        ok = deserializer->end();
    }
    deserializer->release();
    return ok;
}

AudioCodecRequest makeRequest()
{
    AudioCodecRequest request;
    request.m_codecName = "ogg";
    request.m_codecImplementation = "lib \"vorbis\" <&>";
    request.m_codecOptions = "quality=0.5";
    request.m_formatUInt8 = VEK_CODEC_PRIORITY_MANDATORY_5;
    request.m_formatInt16 = VEK_CODEC_PRIORITY_OPTIONAL_2;
    request.m_formatFloat32 = VEK_CODEC_PRIORITY_OPTIONAL;
    request.m_formatDouble64 = VEK_CODEC_PRIORITY_MANDATORY_16;
    request.m_format = 1;
    request.m_modelStereo = VEK_CODEC_PRIORITY_OPTIONAL_1;
    request.m_modelSurround71 = VEK_CODEC_PRIORITY_MANDATORY;
    request.m_lossless = VEK_CODEC_PRIORITY_OPTIONAL_16;
    request.m_compressionLz4 = VEK_CODEC_PRIORITY_OPTIONAL_9;
    request.m_compression = 1;
    return request;
}

AudioCodecProposal makeProposal()
{
    AudioCodecProposal proposal;
    proposal.m_codecName = "ogg";
    proposal.m_codecOptions = "line\nbreak";
    proposal.m_formatInt32 = VEK_CODEC_SUPPORT_MANDATORY;
    proposal.m_formatFloat32 = VEK_CODEC_SUPPORT_OPTIONAL;
    proposal.m_modelMono = VEK_CODEC_SUPPORT_OPTIONAL;
    proposal.m_modelQuadraphonic = VEK_CODEC_SUPPORT_MANDATORY;
    proposal.m_model = 1;
    proposal.m_variableQuality = VEK_CODEC_SUPPORT_MANDATORY;
    proposal.m_splittedChannels = VEK_CODEC_SUPPORT_OPTIONAL;
    proposal.m_compressionRle = VEK_CODEC_SUPPORT_OPTIONAL;
    return proposal;
}

AudioCodecInfo makeInfo()
{
    AudioCodecInfo info;
    info.m_codecName = "ogg";
    info.m_codecImplementation = "libvorbis";
    info.m_codecOptions = "q=5";
    info.m_formats.pushBack(VEK_AUDIO_TYPE_BITS_FLOAT_32);
    info.m_formats.pushBack(VEK_AUDIO_TYPE_BITS_INT_16);
    info.m_formats.pushBack(VEK_AUDIO_TYPE_BITS_UINT_8);
    info.m_models.pushBack(VEK_AUDIO_MODEL_SURROUND_5_1);
    info.m_models.pushBack(VEK_AUDIO_MODEL_MONO);
    info.m_lossless = 1;
    info.m_splittedChannels = 1;
    info.m_compressions.pushBack(VEK_COMPRESSION_TYPE_ZIP);
    return info;
}

// Every member as "name=value", in member order.
template <typename E>
std::vector<std::string> termTexts(const AudioCodecTerms<E>& p_terms)
{
    const AudioCodecTerms<E>& t = p_terms;
    std::vector<std::string> texts = {t.m_codecName.getData(), t.m_codecImplementation.getData(),
                                      t.m_codecOptions.getData()};
    for (uint32_t value : {uint32_t(t.m_formatUInt8), uint32_t(t.m_formatInt16), uint32_t(t.m_formatInt32),
                           uint32_t(t.m_formatFloat32), uint32_t(t.m_formatDouble64), uint32_t(t.m_format),
                           uint32_t(t.m_modelMono), uint32_t(t.m_modelStereo), uint32_t(t.m_modelQuadraphonic),
                           uint32_t(t.m_modelSurround51), uint32_t(t.m_modelSurround61),
                           uint32_t(t.m_modelSurround71), uint32_t(t.m_model), uint32_t(t.m_variableQuality),
                           uint32_t(t.m_lossless), uint32_t(t.m_splittedChannels), uint32_t(t.m_compressionRle),
                           uint32_t(t.m_compressionLz4), uint32_t(t.m_compressionZip), uint32_t(t.m_compression)}) {
        texts.push_back(std::to_string(value));
    }
    return texts;
}

template <typename E>
std::vector<uint32_t> elements(const HashSet<E>& p_set)
{
    std::vector<uint32_t> result;
    for (typename HashSet<E>::const_iterator it = p_set.begin(); it != p_set.end(); ++it) {
        result.push_back(*it);
    }
    return result;
}

std::vector<std::string> infoTexts(const AudioCodecInfo& p_info)
{
    std::vector<std::string> texts = {p_info.m_codecName.getData(), p_info.m_codecImplementation.getData(),
                                      p_info.m_codecOptions.getData()};
    auto add = [&texts](const std::vector<uint32_t>& p_values) {
        std::string text;
        for (uint32_t value : p_values) {
            text += std::to_string(value) + " ";
        }
        texts.push_back(text);
    };
    add(elements(p_info.m_formats));
    add(elements(p_info.m_models));
    add({p_info.m_variableQuality, p_info.m_lossless, p_info.m_splittedChannels});
    add(elements(p_info.m_compressions));
    return texts;
}

class AudioCodecRecordEncodingsTest : public testing::Test {
protected:
    AudioCodecRecordEncodingsTest() : m_setup(true) {}

    vek_test::CoreSetup m_setup;
};

}  // namespace

TEST_F(AudioCodecRecordEncodingsTest, RecordsRoundTrip)
{
    for (const char* encoding : vek_test::kEncodings) {
        SCOPED_TRACE(encoding);
        AudioCodecRequest request = makeRequest();
        std::string written = writeRecord(request, encoding);
        ASSERT_FALSE(written.empty());
        AudioCodecRequest readRequest;
        readRequest.m_modelMono = VEK_CODEC_PRIORITY_MANDATORY_1;
        readRequest.m_model = 1;
        ASSERT_TRUE(readRecord(written, encoding, readRequest)) << written;
        EXPECT_EQ(termTexts(readRequest), termTexts(request));

        AudioCodecProposal proposal = makeProposal();
        written = writeRecord(proposal, encoding);
        ASSERT_FALSE(written.empty());
        AudioCodecProposal readProposal;
        readProposal.m_compression = 1;
        ASSERT_TRUE(readRecord(written, encoding, readProposal)) << written;
        EXPECT_EQ(termTexts(readProposal), termTexts(proposal));

        AudioCodecInfo info = makeInfo();
        written = writeRecord(info, encoding);
        ASSERT_FALSE(written.empty());
        AudioCodecInfo readInfo;
        ASSERT_TRUE(readRecord(written, encoding, readInfo)) << written;
        EXPECT_EQ(infoTexts(readInfo), infoTexts(info));

        // Default records too: empty strings and sets, every term NONE.
        AudioCodecRequest emptyRequest;
        AudioCodecRequest readEmptyRequest = makeRequest();
        ASSERT_TRUE(readRecord(writeRecord(emptyRequest, encoding), encoding, readEmptyRequest));
        EXPECT_EQ(termTexts(readEmptyRequest), termTexts(emptyRequest));
    }
}

// Reading a stored info into a filled one gives exactly the stored sets,
// an empty stored set included.
TEST_F(AudioCodecRecordEncodingsTest, ReadingAnInfoReplacesItsSets)
{
    AudioCodecInfo stored = makeInfo();
    stored.m_models.clear();
    for (const char* encoding : vek_test::kEncodings) {
        SCOPED_TRACE(encoding);
        const std::string written = writeRecord(stored, encoding);
        ASSERT_FALSE(written.empty());
        AudioCodecInfo filled;
        filled.m_formats.pushBack(VEK_AUDIO_TYPE_BITS_DOUBLE_64);
        filled.m_formats.pushBack(VEK_AUDIO_TYPE_BITS_UINT_8);
        filled.m_models.pushBack(VEK_AUDIO_MODEL_ATMOS);
        filled.m_compressions.pushBack(VEK_COMPRESSION_TYPE_RLE);
        filled.m_variableQuality = 1;
        ASSERT_TRUE(readRecord(written, encoding, filled)) << written;
        EXPECT_EQ(infoTexts(filled), infoTexts(stored));
        EXPECT_TRUE(filled.m_models.isEmpty());
    }
}

// Text encodings: the three strings in the first run (attributes of the
// element in XML), every other member in the second, in member order, the
// enumerations by name.
TEST_F(AudioCodecRecordEncodingsTest, TextEncodingsWriteStringsFirstAndNames)
{
    AudioCodecRequest request = makeRequest();
    const std::string xml = writeRecord(request, "xml");
    const std::string expectedStart =
        "<value codecName=\"ogg\" codecImplementation=\"lib &quot;vorbis&quot; &lt;&amp;&gt;\" "
        "codecOptions=\"quality=0.5\">\n"
        "    <formatUInt8> MANDATORY_5 </formatUInt8>\n"
        "    <formatInt16> OPTIONAL_2 </formatInt16>\n"
        "    <formatInt32> NONE </formatInt32>\n";
    EXPECT_EQ(xml.substr(0, expectedStart.size()), expectedStart) << xml;
    EXPECT_NE(xml.find("<formatDouble64> MANDATORY_16 </formatDouble64>\n    <format> TRUE </format>"),
              std::string::npos)
        << xml;

    AudioCodecProposal proposal = makeProposal();
    const std::string proposalXml = writeRecord(proposal, "xml");
    EXPECT_NE(proposalXml.find("<formatInt32> MANDATORY </formatInt32>"), std::string::npos) << proposalXml;
    EXPECT_NE(proposalXml.find("<modelMono> OPTIONAL </modelMono>"), std::string::npos) << proposalXml;

    AudioCodecInfo info = makeInfo();
    const std::string infoXml = writeRecord(info, "xml");
    const std::string expectedInfo = "<value codecName=\"ogg\" codecImplementation=\"libvorbis\" "
                                     "codecOptions=\"q=5\">\n"
                                     "    <formats>\n"
                                     "        \"FLOAT_32\" \"INT_16\" \"UINT_8\"\n"
                                     "    </formats>\n"
                                     "    <models>\n"
                                     "        \"SURROUND_5_1\" \"MONO\"\n"
                                     "    </models>\n"
                                     "    <variableQuality> FALSE </variableQuality>\n"
                                     "    <lossless> TRUE </lossless>\n"
                                     "    <splittedChannels> TRUE </splittedChannels>\n"
                                     "    <compressions>\n"
                                     "        \"ZIP\"\n"
                                     "    </compressions>\n"
                                     "</value>";
    EXPECT_EQ(infoXml, expectedInfo);

    const std::string json = writeRecord(request, "json");
    const std::string jsonStart = "\"value\":{\"codecName\":\"ogg\", "
                                  "\"codecImplementation\":\"lib \\\"vorbis\\\" <&>\", "
                                  "\"codecOptions\":\"quality=0.5\", \n    \"formatUInt8\":\"MANDATORY_5\", ";
    EXPECT_EQ(json.substr(0, jsonStart.size()), jsonStart) << json;
    const std::string infoJson = writeRecord(info, "json");
    EXPECT_NE(infoJson.find("\"models\":[\n        \"SURROUND_5_1\", \"MONO\"\n    ]"), std::string::npos) << infoJson;
}

// pugixml and RapidJSON read the documents: the strings as the element's
// attributes (XML) or first members, then one child per other member in
// member order. The framework writes JSON Booleans in upper case, which
// RapidJSON does not take: they are lowered before it parses.
TEST_F(AudioCodecRecordEncodingsTest, OutsideParsersReadTheDocuments)
{
    AudioCodecRequest request = makeRequest();
    AudioCodecInfo info = makeInfo();
    const std::vector<std::string> requestMembers = {
        "formatUInt8",     "formatInt16",     "formatInt32",     "formatFloat32",   "formatDouble64",
        "format",          "modelMono",       "modelStereo",     "modelQuadraphonic", "modelSurround51",
        "modelSurround61", "modelSurround71", "model",           "variableQuality", "lossless",
        "splittedChannels", "compressionRle", "compressionLz4",  "compressionZip",  "compression"};
    const std::vector<std::string> infoMembers = {"formats",  "models",           "variableQuality",
                                                  "lossless", "splittedChannels", "compressions"};
    const std::vector<std::string> strings = {"codecName", "codecImplementation", "codecOptions"};

    struct Document {
        std::string m_xml;
        std::string m_json;
        const std::vector<std::string>* m_members;
    };
    const Document documents[] = {{writeRecord(request, "xml"), writeRecord(request, "json"), &requestMembers},
                                  {writeRecord(info, "xml"), writeRecord(info, "json"), &infoMembers}};
    for (const Document& document : documents) {
        pugi::xml_document xml;
        ASSERT_TRUE(xml.load_buffer(document.m_xml.data(), document.m_xml.size(),
                                    pugi::parse_default | pugi::parse_fragment))
            << document.m_xml;
        pugi::xml_node value = xml.child("value");
        std::vector<std::string> attributes;
        for (pugi::xml_attribute attribute : value.attributes()) {
            attributes.push_back(attribute.name());
        }
        EXPECT_EQ(attributes, strings);
        std::vector<std::string> children;
        for (pugi::xml_node child : value.children()) {
            children.push_back(child.name());
        }
        EXPECT_EQ(children, *document.m_members);

        const std::string json = vek_test::rapidJsonText(document.m_json);
        rapidjson::Document parsed;
        parsed.Parse(json.c_str());
        ASSERT_FALSE(parsed.HasParseError()) << json;
        const rapidjson::Value& top = parsed["value"];
        ASSERT_TRUE(top.IsObject());
        std::vector<std::string> members;
        for (rapidjson::Value::ConstMemberIterator it = top.MemberBegin(); it != top.MemberEnd(); ++it) {
            members.push_back(it->name.GetString());
        }
        std::vector<std::string> expected = strings;
        expected.insert(expected.end(), document.m_members->begin(), document.m_members->end());
        EXPECT_EQ(members, expected);
    }
    rapidjson::Document parsed;
    const std::string infoJson = vek_test::rapidJsonText(writeRecord(info, "json"));
    parsed.Parse(infoJson.c_str());
    ASSERT_FALSE(parsed.HasParseError()) << infoJson;
    const rapidjson::Value& formats = parsed["value"]["formats"];
    ASSERT_TRUE(formats.IsArray());
    ASSERT_EQ(formats.Size(), 3u);
    EXPECT_STREQ(formats[0].GetString(), "FLOAT_32");
    EXPECT_STREQ(parsed["value"]["compressions"][0].GetString(), "ZIP");
}

// A term the stream lacks reads as NONE; a string or flag it lacks stays.
TEST_F(AudioCodecRecordEncodingsTest, AbsentMembers)
{
    AudioCodecRequest request = makeRequest();
    const std::string xml = writeRecord(request, "xml");
    std::string trimmed = xml;
    for (const char* line : {"    <formatUInt8> MANDATORY_5 </formatUInt8>\n", "    <format> TRUE </format>\n"}) {
        const size_t at = trimmed.find(line);
        ASSERT_NE(at, std::string::npos) << line;
        trimmed.erase(at, std::string(line).size());
    }
    const std::string attribute = " codecOptions=\"quality=0.5\"";
    trimmed.erase(trimmed.find(attribute), attribute.size());
    AudioCodecRequest read;
    read.m_formatUInt8 = VEK_CODEC_PRIORITY_MANDATORY_3;
    read.m_format = 0;
    read.m_codecOptions = "kept";
    ASSERT_TRUE(readRecord(trimmed, "xml", read)) << trimmed;
    EXPECT_EQ(read.m_formatUInt8, VEK_CODEC_PRIORITY_NONE);
    EXPECT_EQ(read.m_format, 0);
    EXPECT_STREQ(read.m_codecOptions.getData(), "kept");
    EXPECT_EQ(read.m_formatDouble64, VEK_CODEC_PRIORITY_MANDATORY_16);

    const std::string json = writeRecord(request, "json");
    std::string trimmedJson = json;
    const std::string member = "\n    \"formatInt16\":\"OPTIONAL_2\", ";
    ASSERT_NE(trimmedJson.find(member), std::string::npos) << json;
    trimmedJson.erase(trimmedJson.find(member), member.size());
    AudioCodecRequest readJson;
    readJson.m_formatInt16 = VEK_CODEC_PRIORITY_MANDATORY;
    ASSERT_TRUE(readRecord(trimmedJson, "json", readJson)) << trimmedJson;
    EXPECT_EQ(readJson.m_formatInt16, VEK_CODEC_PRIORITY_NONE);
    EXPECT_EQ(readJson.m_formatUInt8, VEK_CODEC_PRIORITY_MANDATORY_5);
}

// A set element that is neither a name nor a number fails the read with a
// warning; the members read before keep their new values, the sets after
// stay.
TEST_F(AudioCodecRecordEncodingsTest, UnknownSetNamesFailTheRead)
{
    AudioCodecInfo info = makeInfo();
    for (const char* encoding : {"xml", "json"}) {
        SCOPED_TRACE(encoding);
        std::string text = writeRecord(info, encoding);
        const std::string name = "\"INT_16\"";
        ASSERT_NE(text.find(name), std::string::npos) << text;
        text.replace(text.find(name), name.size(), "\"int_16\"");
        AudioCodecInfo readInfo;
        readInfo.m_formats.pushBack(VEK_AUDIO_TYPE_BITS_DOUBLE_64);
        readInfo.m_models.pushBack(VEK_AUDIO_MODEL_ATMOS);
        EXPECT_FALSE(readRecord(text, encoding, readInfo)) << text;
        EXPECT_STREQ(readInfo.m_codecOptions.getData(), "q=5");
        EXPECT_TRUE(readInfo.m_formats.isEmpty());
        EXPECT_EQ(elements(readInfo.m_models), (std::vector<uint32_t>{VEK_AUDIO_MODEL_ATMOS}));
        EXPECT_NE(m_setup.logText().find("Unable to read formats: \"int_16\" is not one of its values"),
                  std::string::npos);
    }
}

// A set element without a name travels as its number in text encodings.
TEST_F(AudioCodecRecordEncodingsTest, UnnamedSetElementsTravelAsNumbers)
{
    AudioCodecInfo info;
    info.m_formats.pushBack(static_cast<AudioTypeBitsEnum>(200));
    info.m_formats.pushBack(VEK_AUDIO_TYPE_BITS_INT_32);
    for (const char* encoding : vek_test::kEncodings) {
        SCOPED_TRACE(encoding);
        AudioCodecInfo read;
        ASSERT_TRUE(readRecord(writeRecord(info, encoding), encoding, read));
        EXPECT_EQ(elements(read.m_formats), (std::vector<uint32_t>{200, VEK_AUDIO_TYPE_BITS_INT_32}));
    }
    EXPECT_NE(writeRecord(info, "xml").find("\"200\" \"INT_32\""), std::string::npos);
}

}  // namespace test_audio_codec_record_encodings
