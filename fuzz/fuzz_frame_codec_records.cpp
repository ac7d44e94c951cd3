// The frame codec request, proposal and info read from arbitrary bytes in
// each encoding, stored as the member "value". A record read whole is
// written again in the same encoding, and that stream reads back into an
// equal record (but for strings the encoding cannot keep, see isKept).
//
// Byte 0: bits 0-1 the encoding (raw, vbf, xml, json), bits 2-3 the record
// (request, proposal, info, info). The rest is the stream.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_basics.h"
#include "vek_common/frames/vek_frame_codec_info.h"
#include "vek_common/frames/vek_frame_codec_proposal.h"
#include "vek_common/frames/vek_frame_codec_request.h"
#include "vek_common/frames/vek_test_frame_codec_terms.h"
#include "vek_common/typeinfo/vek_raw_type.h"
#include "vek_core/serialization/vek_json_deserializer.h"
#include "vek_core/serialization/vek_json_serializer.h"
#include "vek_core/serialization/vek_raw_deserializer.h"
#include "vek_core/serialization/vek_raw_serializer.h"
#include "vek_core/serialization/vek_vbf_deserializer.h"
#include "vek_core/serialization/vek_vbf_serializer.h"
#include "vek_core/serialization/vek_xml_deserializer.h"
#include "vek_core/serialization/vek_xml_serializer.h"

namespace {

using vek_fuzz::check;

const vek::String& valueName()
{
    static const vek::String s_name("value");
    return s_name;
}

vek::IDeserializer* newDeserializer(uint8_t p_encoding)
{
    switch (p_encoding & 3) {
        case 0:
            return new vek::RawDeserializer();
        case 1:
            return new vek::VbfDeserializer();
        case 2:
            return new vek::XmlDeserializer();
        default:
            return new vek::JsonDeserializer();
    }
}

vek::ISerializer* newSerializer(uint8_t p_encoding)
{
    switch (p_encoding & 3) {
        case 0:
            return new vek::RawSerializer();
        case 1:
            return new vek::VbfSerializer();
        case 2:
            return new vek::XmlSerializer();
        default:
            return new vek::JsonSerializer();
    }
}

// Whether the stream's member "value" reads whole into p_record.
template <typename Record>
bool readRecord(uint8_t p_encoding, const uint8_t* p_data, size_t p_size, Record& p_record)
{
    vek::IDeserializer* deserializer = newDeserializer(p_encoding);
    bool_t exists = 0;
    bool read = false;
    if (deserializer->begin(p_data, p_size) && deserializer->beginReadSingleVariable(valueName(), exists) &&
        exists && p_record.readSerialized(deserializer)) {
        deserializer->endReadSingleVariable();
        read = true;
    }
    deserializer->end();
    deserializer->release();
    return read;
}

// The record as the member "value" of a whole stream; every step must
// succeed.
template <typename Record>
std::vector<uint8_t> writeRecord(uint8_t p_encoding, Record& p_record)
{
    vek::ISerializer* serializer = newSerializer(p_encoding);
    const vek::String& typeName = Record::getClassNameStatic();
    bool_t flag = 0;
    check(serializer->begin() == 1);
    if (serializer->isHeaderPassRequired()) {
        check(serializer->beginWriteHeader() == 1);
        check(serializer->beginWriteHeaderStructure(typeName) == 1);
        check(p_record.writeSerialized(serializer, 1, flag) == 1);
        serializer->endWriteHeaderStructure();
        check(serializer->writeHeaderSingleVariable(valueName(), vek::VEK_RAW_TYPE_STRUCTURE, 0, typeName) == 1);
        serializer->endWriteHeader();
    }
    check(serializer->beginWriteSingleVariable(valueName(), 0) == 1);
    check(p_record.writeSerialized(serializer, 0, flag) == 1);
    serializer->endWriteSingleVariable();
    std::vector<uint8_t> bytes(serializer->getData(), serializer->getData() + serializer->getDataSize());
    check(serializer->end() == 1);
    serializer->release();
    return bytes;
}

// The members after the strings, each kind in member order.
std::vector<uint64_t> membersOf(const vek::FrameCodecRequest& p_request)
{
    const std::vector<uint32_t> terms = vek_test::termsOf(p_request);
    return std::vector<uint64_t>(terms.begin(), terms.end());
}

std::vector<uint64_t> membersOf(const vek::FrameCodecProposal& p_proposal)
{
    const std::vector<uint32_t> terms = vek_test::termsOf(p_proposal);
    std::vector<uint64_t> members(terms.begin(), terms.end());
    members.push_back(p_proposal.m_adapterID);
    return members;
}

std::vector<uint64_t> membersOf(const vek::FrameCodecInfo& p_info)
{
    const vek::FrameCodecInfo& i = p_info;
    std::vector<uint64_t> members = {i.m_rating, i.m_adapterID, i.m_variableQuality, i.m_video, i.m_lossless,
                                     i.m_packedBlocks, i.m_multiSlice};
    for (const std::vector<uint32_t>& set :
         {vek_test::valuesOf(i.m_planesModels), vek_test::valuesOf(i.m_colorSpaces),
          vek_test::valuesOf(i.m_codecProfiles), vek_test::valuesOf(i.m_compressions)}) {
        members.push_back(set.size());
        members.insert(members.end(), set.begin(), set.end());
    }
    return members;
}

// Strings the serializers do not keep: a NUL byte ends a string in the vbf
// and text encodings, and the text encodings write carriage returns as line
// breaks. Such strings are not compared.
bool isKept(const vek::String& p_text, uint8_t p_encoding)
{
    const char* data = p_text.getData();
    const size_t length = p_text.getLength();
    return p_encoding == 0 ||
           (std::memchr(data, 0, length) == nullptr && (p_encoding < 2 || std::memchr(data, '\r', length) == nullptr));
}

template <typename Record>
bool sameRecords(const Record& p_a, const Record& p_b, uint8_t p_encoding)
{
    const vek::String Record::*strings[] = {&Record::m_codecName, &Record::m_codecImplementation,
                                            &Record::m_codecOptions, &Record::m_hardwareDeviceName};
    for (const vek::String Record::*text : strings) {
        if (isKept(p_a.*text, p_encoding) && p_a.*text != p_b.*text) {
            return false;
        }
    }
    return membersOf(p_a) == membersOf(p_b);
}

template <typename Record>
void readWriteAndReread(uint8_t p_encoding, const uint8_t* p_data, size_t p_size)
{
    Record record;
    if (!readRecord(p_encoding, p_data, p_size, record)) {
        return;
    }
    const std::vector<uint8_t> written = writeRecord(p_encoding, record);
    Record reread;
    check(readRecord(p_encoding, written.data(), written.size(), reread));
    check(sameRecords(record, reread, p_encoding));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static vek_fuzz::QuietCore s_core;
    if (p_size == 0) {
        return 0;
    }
    const uint8_t choice = p_data[0];
    const uint8_t encoding = choice & 3;
    switch ((choice >> 2) & 3) {
        case 0:
            readWriteAndReread<vek::FrameCodecRequest>(encoding, p_data + 1, p_size - 1);
            break;
        case 1:
            readWriteAndReread<vek::FrameCodecProposal>(encoding, p_data + 1, p_size - 1);
            break;
        default:
            readWriteAndReread<vek::FrameCodecInfo>(encoding, p_data + 1, p_size - 1);
            break;
    }
    return 0;
}
