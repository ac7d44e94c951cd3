// The frame codec objects: the request and proposal each codec adds, its
// constants and codec information, the neutral answers of the two bases,
// copies, clones and clears, and the reference a new context holds.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "vek_common/containers/vek_list.h"
#include "vek_common/frames/vek_frame_codec_info.h"
#include "vek_common/frames/vek_frame_codec_proposal.h"
#include "vek_common/frames/vek_frame_codec_request.h"
#include "vek_common/frames/vek_frame_codec_terms.h"
#include "vek_common/frames/vek_i_frame_decoder.h"
#include "vek_common/frames/vek_i_frame_decoder_context.h"
#include "vek_common/frames/vek_i_frame_encoder.h"
#include "vek_common/frames/vek_i_frame_encoder_context.h"
#include "vek_common/guids/vek_class_guids_picture.h"
#include "vek_common/guids/vek_class_guids_picture_codecs.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/text/vek_string.h"
#include "vek_picture/frames/vek_frame_decoder.h"
#include "vek_picture/frames/vek_frame_encoder.h"
#include "vek_picture/frames/vek_jpeg_frame_decoder.h"
#include "vek_picture/frames/vek_jpeg_frame_encoder.h"
#include "vek_picture/frames/vek_qoi_frame_decoder.h"
#include "vek_picture/frames/vek_qoi_frame_encoder.h"
#include "vek_picture/image/vek_test_picture_setup.h"
#include "vek_test_owned.h"

namespace test_frame_codec_objects {

using namespace vek;
using namespace vek_test;

namespace {

// Checks the JPEG and QOI frame codec objects and their two base classes against tables of
// expected values. Codecs are created by class GUID and held in Owned. Requests and proposals are
// flattened to maps from key to text, so that a whole record can be compared at once with a
// default record plus the codec's changes. Two template helpers run the same checks on decoders
// and encoders, with a flag in the table choosing the interface. The remaining tests follow the
// state that survives copying, cloning and clearing, the references a context takes, and the
// process exit on a null copy source.
typedef std::map<std::string, std::string> Fields;

// Every key of a request or proposal with its value as text.
class FieldCollector {
public:
    // The four visitor calls take their values by non-const reference but only read them, so
    // collecting leaves the record as it was.
    bool_t text(const String& p_name, String& p_value) { return put(p_name, p_value.getData()); }
    bool_t id(const String& p_name, uint64_t& p_value) { return put(p_name, std::to_string(p_value)); }
    bool_t flag(const String& p_name, bool_t& p_value) { return put(p_name, std::to_string(p_value)); }
    // The converter parameter has no name because it is not used: an enum is kept as its number,
    // so a value of 2 becomes the text "2", which is the form the tables below are written in.
    template <typename E>
    bool_t enumValue(const String& p_name, E& p_value, CodecEnumConverter)
    {
        return put(p_name, std::to_string(static_cast<uint32_t>(p_value)));
    }

    Fields m_fields;

private:
    // A key visited twice would keep just its last value, since the map entry is overwritten. Each
    // call reports 1, whatever the value.
    bool_t put(const String& p_name, const std::string& p_value)
    {
        m_fields[p_name.getData()] = p_value;
        return 1;
    }
};

// Takes a non-const record because the collector's calls bind to non-const references. The
// collector is new for each call, so fields of one record cannot leak into the next.
template <typename R>
Fields fieldsOf(R& p_record)
{
    FieldCollector collector;
    vek_visitFrameCodecTerms(p_record, collector, nullptr);
    return collector.m_fields;
}

// A default record with p_changes applied: what a codec's record must hold.
template <typename R>
Fields expectedFields(const Fields& p_changes)
{
    // The starting values come from the record's own constructor, not from a list here, so a new
    // field with a default needs no change in the tables. R appears nowhere in the parameters and
    // callers must name it, as in expectedFields<FrameCodecRequest>.
    R defaults;
    Fields fields = fieldsOf(defaults);
    for (const auto& change : p_changes) {
        // A key that the record lacks is reported by name here. Without this check the assignment
        // would add it, and the test would show only that two large maps differ.
        EXPECT_EQ(1u, fields.count(change.first)) << change.first;
        fields[change.first] = change.second;
    }
    return fields;
}

// One map serves both the decoder's request and the encoder's proposal, so a key may be listed
// only if both record types have it. The adapter ID is therefore absent and is added by the test
// for proposals alone.
struct CodecRecordCase {
    const GUID_t* m_decoder;
    const GUID_t* m_encoder;
    Fields m_fields;  // the fields of both records that are not the constructor's
};

const std::vector<CodecRecordCase>& codecRecordCases()
{
    // Built on the first call and then shared, since the maps need construction at run time. For
    // JPEG, "rating" is expected as 6 and "lossless" as 0; a key missing from a row is expected to
    // have the constructor's value.
    static const std::vector<CodecRecordCase> s_cases = {
        {&VEK_JPEG_FRAME_DECODER_CLASS_GUID,
         &VEK_JPEG_FRAME_ENCODER_CLASS_GUID,
         {{"codecName", "jpeg"},
          {"rating", "6"},
          {"planesModelSingle", "2"},
          {"planesModel420", "2"},
          {"colorSpaceRGB", "2"},
          {"variableQuality", "2"},
          {"lossless", "0"},
          {"packedBlocks", "1"},
          {"multiSlice", "1"},
          {"compressionLz4", "0"},
          {"compressionZip", "0"}}},
        {&VEK_QOI_FRAME_DECODER_CLASS_GUID,
         &VEK_QOI_FRAME_ENCODER_CLASS_GUID,
         {{"codecName", "qoi"},
          {"rating", "6"},
          {"planesModelSingle", "2"},
          {"planesModel420", "0"},
          {"colorSpaceRGB", "2"},
          {"variableQuality", "0"},
          {"lossless", "2"},
          {"packedBlocks", "1"},
          {"multiSlice", "1"},
          {"compressionLz4", "1"},
          {"compressionZip", "1"}}},
    };
    return s_cases;
}

// Returns an object with reference count 0, which the caller must put in an Owned. The result is
// null if creation or the cast fails, so callers check it before use. The failure is recorded with
// EXPECT because ASSERT can only be used in functions that return void.
template <typename I>
I* newCodecObject(const GUID_t& p_classGUID)
{
    IObject* object = vek_createObjectFromGUIDAndTypeName(p_classGUID, String());
    I* codec = dynamic_cast<I*>(object);
    EXPECT_NE(nullptr, codec);
    if (codec == nullptr && object != nullptr) {
        object->release();
    }
    return codec;
}

// The list holds plain pointers and does not free them. Records appended by a codec are deleted
// here along with the test's own, so the collect calls hand ownership to whoever owns the list.
// Clearing comes last, so that no deleted pointer stays in the list.
template <typename T>
void deleteAll(List<T*>& p_records)
{
    for (typename List<T*>::iterator it = p_records.begin(); it != p_records.end(); ++it) {
        delete *it;
    }
    p_records.clear();
}

// The values are chosen to differ from those of an untouched codec: a list of two compressions,
// ZIP before LZ4, shows whether a copy took the elements and their order.
FrameCodecInfo codecInfoNamed(const char* p_codecName)
{
    FrameCodecInfo info;
    info.m_codecName = String(p_codecName);
    info.m_adapterID = 42;
    info.m_packedBlocks = 1;
    info.m_compressions.pushBack(VEK_COMPRESSION_TYPE_ZIP);
    info.m_compressions.pushBack(VEK_COMPRESSION_TYPE_LZ4);
    return info;
}

// The two overloads give the decoder and encoder contexts one common call, which lets
// checkContextReference be a single template although the getters have different names.
IFrameDecoder* holderOf(IFrameDecoderContext* p_context)
{
    return p_context->getDecoder();
}

IFrameEncoder* holderOf(IFrameEncoderContext* p_context)
{
    return p_context->getEncoder();
}

// The four codec classes, by class GUID, with their constants.
struct CodecClassCase {
    // The flag must agree with the GUID, because it selects the interface that the object is cast
    // to. A wrong flag makes newCodecObject return null and the check fail.
    const GUID_t* m_guid;
    bool m_encoder;
    const char* m_implementation;
    uint64_t m_version;
    const char* m_codecName;
    const char* m_contextClass;
};

// In the JPEG rows the implementation differs from the codec name, so these rows show that the two
// answers have separate sources: one is a constant, the other comes from the codec information.
const CodecClassCase kCodecClasses[] = {
    {&VEK_JPEG_FRAME_DECODER_CLASS_GUID, false, "stb_image", 0x200001E0000ull, "jpeg", "JpegFrameDecoderContext"},
    {&VEK_JPEG_FRAME_ENCODER_CLASS_GUID, true, "stb_image", 0x200001E0000ull, "jpeg", "JpegFrameEncoderContext"},
    {&VEK_QOI_FRAME_DECODER_CLASS_GUID, false, "qoi", 0x7E9000001000Bull, "qoi", "QoiFrameDecoderContext"},
    {&VEK_QOI_FRAME_ENCODER_CLASS_GUID, true, "qoi", 0x7E9000001000Bull, "qoi", "QoiFrameEncoderContext"},
};

// The constants, and the codec information kept as a copy.
template <typename I>
void checkConstantsAndCodecInfo(const CodecClassCase& p_case)
{
    // The ASSERT checks leave only this helper, so the calling loop still goes on to the next
    // class.
    Owned<I> codec(newCodecObject<I>(*p_case.m_guid));
    ASSERT_NE(nullptr, codec.get());
    EXPECT_STREQ(p_case.m_implementation, codec->getCodecImplementation().getData());
    EXPECT_EQ(p_case.m_version, codec->getCodecVersion());
    EXPECT_EQ(1, codec->isAvailable());
    EXPECT_STREQ("", codec->getCodecName().getData());
    // Before any information is set, a codec already has an information object of its own, with an
    // empty name and no compressions. The pointer is kept to compare it after the set.
    FrameCodecInfo* kept = codec->getCodecInfo();
    ASSERT_NE(nullptr, kept);
    EXPECT_TRUE(kept->m_compressions.isEmpty());

    FrameCodecInfo info = codecInfoNamed(p_case.m_codecName);
    EXPECT_EQ(1, codec->setCodecInfo(info));
    // Changing the source after the call shows that the codec shares nothing with it: the name
    // must still be the one set, and the list must still have two entries though the source's is
    // now empty.
    info.m_codecName = String("changed");
    info.m_compressions.clear();
    // setCodecInfo must fill the existing object and not replace it, so a pointer obtained earlier
    // stays usable and shows the new values.
    EXPECT_EQ(kept, codec->getCodecInfo());
    EXPECT_STREQ(p_case.m_codecName, codec->getCodecName().getData());
    EXPECT_EQ(42u, kept->m_adapterID);
    EXPECT_EQ(1, kept->m_packedBlocks);
    ASSERT_EQ(2u, kept->m_compressions.getSize());
    EXPECT_EQ(VEK_COMPRESSION_TYPE_ZIP, kept->m_compressions.front());
    EXPECT_STREQ(p_case.m_implementation, codec->getCodecImplementation().getData());
}

// A new context holds the codec's top-level interface with one reference
// and gives it back when destroyed.
template <typename I>
void checkContextReference(const CodecClassCase& p_case)
{
    Owned<I> codec(newCodecObject<I>(*p_case.m_guid));
    ASSERT_NE(nullptr, codec.get());
    // The count before the context exists is the baseline. The checks then expect baseline,
    // baseline plus one while the context lives, and baseline again.
    const uint32_t alone = codec->getReferenceCount();
    auto* context = codec->createContext();
    ASSERT_NE(nullptr, context);
    EXPECT_STREQ(p_case.m_contextClass, context->getClassName().getData());
    EXPECT_EQ(0u, context->getReferenceCount());
    EXPECT_EQ(static_cast<I*>(codec.get()), holderOf(context));
    // Compared as IObject pointers, since the top-level interface is known only by that type; with
    // several bases the address may differ between interfaces of one object.
    EXPECT_EQ(codec->getTopLevelInterface(), static_cast<IObject*>(holderOf(context)));
    EXPECT_EQ(alone + 1, codec->getReferenceCount());
    // The new context has count 0, so this release destroys it, and with it goes the reference to
    // the codec.
    context->release();
    EXPECT_EQ(alone, codec->getReferenceCount());
}

}  // namespace

// Each codec appends one record after those the list holds; the record
// carries the codec's terms and the constructor's values elsewhere.
TEST(FrameCodecObjects, CollectedRecordsCarryTheCodecTerms)
{
    // Declared first in each test so that it is destroyed last, after the objects held below.
    PictureSetup setup;
    for (const CodecRecordCase& item : codecRecordCases()) {
        SCOPED_TRACE(item.m_fields.at("codecName"));
        Owned<IFrameDecoder> decoder(newCodecObject<IFrameDecoder>(*item.m_decoder));
        Owned<IFrameEncoder> encoder(newCodecObject<IFrameEncoder>(*item.m_encoder));
        ASSERT_NE(nullptr, decoder.get());
        ASSERT_NE(nullptr, encoder.get());

        List<FrameCodecRequest*> requests;
        // Two records are in the list beforehand so that a codec that clears the list, inserts at
        // the front or adds more than one record is noticed: the size must be 3, with these two
        // still in first and second place.
        FrameCodecRequest* first = new FrameCodecRequest();
        FrameCodecRequest* second = new FrameCodecRequest();
        requests.pushBack(first);
        requests.pushBack(second);
        decoder->collectCodecRequests(requests);
        ASSERT_EQ(3u, requests.getSize());
        EXPECT_EQ(first, requests.front());
        EXPECT_EQ(second, *++requests.begin());
        EXPECT_EQ(expectedFields<FrameCodecRequest>(item.m_fields), fieldsOf(*requests.back()));
        deleteAll(requests);

        // The second value needs more than 32 bits. It must appear in the proposal as
        // 1311768467463790320; cut to 32 bits it would read 2596069104.
        const uint64_t adapters[] = {0, 0x123456789ABCDEF0ull};
        for (uint64_t adapter : adapters) {
            // The same encoder is used for both rounds, so the proposal must take the adapter that
            // is set at the time of the collect call.
            encoder->setAdapterID(adapter);
            List<FrameCodecProposal*> proposals;
            proposals.pushBack(new FrameCodecProposal());
            proposals.pushBack(new FrameCodecProposal());
            encoder->collectCodecProposals(proposals);
            ASSERT_EQ(3u, proposals.getSize());
            Fields fields = item.m_fields;
            fields["adapterID"] = std::to_string(adapter);
            EXPECT_EQ(expectedFields<FrameCodecProposal>(fields), fieldsOf(*proposals.back()));
            // The record that was there first must still equal a default one, so the codec wrote
            // its terms only into the record it added.
            EXPECT_EQ(expectedFields<FrameCodecProposal>({}), fieldsOf(*proposals.front()));
            deleteAll(proposals);
        }
    }
}

TEST(FrameCodecObjects, ConstantsAndCodecInfo)
{
    PictureSetup setup;
    for (const CodecClassCase& item : kCodecClasses) {
        SCOPED_TRACE(item.m_contextClass);
        if (item.m_encoder) {
            checkConstantsAndCodecInfo<IFrameEncoder>(item);
        } else {
            checkConstantsAndCodecInfo<IFrameDecoder>(item);
        }
    }
}

// The bases stand for an absent codec; only the encoder's adapter is kept.
TEST(FrameCodecObjects, BasesGiveNeutralAnswers)
{
    PictureSetup setup;
    Owned<IFrameDecoder> decoder(newCodecObject<IFrameDecoder>(VEK_FRAME_DECODER_CLASS_GUID));
    Owned<IFrameEncoder> encoder(newCodecObject<IFrameEncoder>(VEK_FRAME_ENCODER_CLASS_GUID));
    ASSERT_NE(nullptr, decoder.get());
    ASSERT_NE(nullptr, encoder.get());
    const FrameCodecInfo info = codecInfoNamed("jpeg");

    EXPECT_STREQ("", decoder->getCodecImplementation().getData());
    EXPECT_EQ(0u, decoder->getCodecVersion());
    // The refusal has to agree with the later answers: after a result of 0 the name is still empty
    // and there is no information object.
    EXPECT_EQ(0, decoder->setCodecInfo(info));
    EXPECT_STREQ("", decoder->getCodecName().getData());
    EXPECT_EQ(0, decoder->isAvailable());
    EXPECT_EQ(nullptr, decoder->getCodecInfo());
    EXPECT_EQ(nullptr, decoder->createContext());
    List<FrameCodecRequest*> requests;
    decoder->collectCodecRequests(requests);
    EXPECT_TRUE(requests.isEmpty());

    EXPECT_STREQ("", encoder->getCodecImplementation().getData());
    EXPECT_EQ(0u, encoder->getCodecVersion());
    EXPECT_EQ(0, encoder->setCodecInfo(info));
    EXPECT_STREQ("", encoder->getCodecName().getData());
    EXPECT_EQ(0, encoder->isAvailable());
    EXPECT_EQ(nullptr, encoder->getCodecInfo());
    EXPECT_EQ(nullptr, encoder->createContext());
    List<FrameCodecProposal*> proposals;
    encoder->collectCodecProposals(proposals);
    EXPECT_TRUE(proposals.isEmpty());
    EXPECT_EQ(0u, encoder->getAdapterID());
    encoder->setAdapterID(77);
    EXPECT_EQ(77u, encoder->getAdapterID());
    // None of the calls above may leave a reference behind, not even the createContext calls that
    // gave null.
    EXPECT_EQ(0u, decoder->getReferenceCount());
    EXPECT_EQ(0u, encoder->getReferenceCount());
}

// A copy takes the object base's state (here the read-only flag) and
// nothing else: the adapter becomes 0 and the target keeps its own codec
// information. A clone starts with a default one; a clear sets the adapter
// back to 0 and keeps the codec information.
TEST(FrameCodecObjects, CopiesClonesAndClearsKeepOnlyTheBaseState)
{
    PictureSetup setup;
    const GUID_t* classes[] = {&VEK_FRAME_DECODER_CLASS_GUID,      &VEK_FRAME_ENCODER_CLASS_GUID,
                               &VEK_JPEG_FRAME_DECODER_CLASS_GUID, &VEK_JPEG_FRAME_ENCODER_CLASS_GUID,
                               &VEK_QOI_FRAME_DECODER_CLASS_GUID,  &VEK_QOI_FRAME_ENCODER_CLASS_GUID};
    for (const GUID_t* classGUID : classes) {
        Owned<IObject> source(vek_createObjectFromGUIDAndTypeName(*classGUID, String()));
        Owned<IObject> target(vek_createObjectFromGUIDAndTypeName(*classGUID, String()));
        ASSERT_NE(nullptr, source.get());
        ASSERT_NE(nullptr, target.get());
        SCOPED_TRACE(source->getClassName().getData());
        IFrameEncoder* sourceEncoder = dynamic_cast<IFrameEncoder*>(source.get());
        IFrameEncoder* targetEncoder = dynamic_cast<IFrameEncoder*>(target.get());
        // These stay null for the two base classes, which keep no codec information, and the
        // checks below are skipped for them. For the codecs the pointers are taken before the copy
        // and the clear and read afterwards, so the information object must stay in place
        // throughout.
        FrameCodecInfo* sourceInfo = nullptr;
        FrameCodecInfo* targetInfo = nullptr;
        if (sourceEncoder != nullptr) {
            // Source and target get different adapters, 5 and 9, so that the 0 expected after the
            // copy can be neither the source's value carried over nor the target's own value kept.
            sourceEncoder->setAdapterID(5);
            targetEncoder->setAdapterID(9);
            sourceEncoder->setCodecInfo(codecInfoNamed("source"));
            targetEncoder->setCodecInfo(codecInfoNamed("target"));
            sourceInfo = sourceEncoder->getCodecInfo();
            targetInfo = targetEncoder->getCodecInfo();
        } else {
            IFrameDecoder* sourceDecoder = dynamic_cast<IFrameDecoder*>(source.get());
            IFrameDecoder* targetDecoder = dynamic_cast<IFrameDecoder*>(target.get());
            sourceDecoder->setCodecInfo(codecInfoNamed("source"));
            targetDecoder->setCodecInfo(codecInfoNamed("target"));
            sourceInfo = sourceDecoder->getCodecInfo();
            targetInfo = targetDecoder->getCodecInfo();
        }
        source->setReadOnly(1);

        target->copyFromSameClass(source.get());
        EXPECT_EQ(1, target->isReadOnly());
        if (targetInfo != nullptr) {
            EXPECT_STREQ("target", targetInfo->m_codecName.getData());
        }

        // Cloned before the source is cleared, while its adapter is still 5 and its information is
        // filled. The clone's 0 and empty information therefore come from cloning itself.
        Owned<IObject> clone(source->clone());
        ASSERT_NE(nullptr, clone.get());
        EXPECT_STREQ(source->getClassName().getData(), clone->getClassName().getData());
        EXPECT_EQ(0u, clone->getReferenceCount());
        EXPECT_EQ(1, clone->isReadOnly());
        IFrameEncoder* cloneEncoder = dynamic_cast<IFrameEncoder*>(clone.get());
        IFrameDecoder* cloneDecoder = dynamic_cast<IFrameDecoder*>(clone.get());
        FrameCodecInfo* cloneInfo =
            cloneEncoder != nullptr ? cloneEncoder->getCodecInfo() : cloneDecoder->getCodecInfo();
        if (sourceInfo != nullptr) {
            ASSERT_NE(nullptr, cloneInfo);
            EXPECT_STREQ("", cloneInfo->m_codecName.getData());
            EXPECT_TRUE(cloneInfo->m_compressions.isEmpty());
        }

        // The source is read-only by now, and its adapter is still expected to go from 5 to 0.
        source->clear();
        if (sourceInfo != nullptr) {
            EXPECT_STREQ("source", sourceInfo->m_codecName.getData());
        }
        if (sourceEncoder != nullptr) {
            EXPECT_EQ(0u, targetEncoder->getAdapterID());
            EXPECT_EQ(0u, cloneEncoder->getAdapterID());
            EXPECT_EQ(0u, sourceEncoder->getAdapterID());
        }
    }
}

TEST(FrameCodecObjects, ContextHoldsTheCodecUntilDestroyed)
{
    PictureSetup setup;
    for (const CodecClassCase& item : kCodecClasses) {
        SCOPED_TRACE(item.m_contextClass);
        if (item.m_encoder) {
            checkContextReference<IFrameEncoder>(item);
        } else {
            checkContextReference<IFrameDecoder>(item);
        }
    }
}

// A codec used through an outer object gives its contexts the outer
// object; one whose top-level interface is no codec gives itself.
TEST(FrameCodecObjects, ContextHoldsTheOutermostCodec)
{
    PictureSetup setup;
    // Codecs of two different kinds are paired, so the decoder that the context reports can only
    // be the outer one if the pointers match.
    Owned<IFrameDecoder> inner(newCodecObject<IFrameDecoder>(VEK_JPEG_FRAME_DECODER_CLASS_GUID));
    Owned<IFrameDecoder> outer(newCodecObject<IFrameDecoder>(VEK_QOI_FRAME_DECODER_CLASS_GUID));
    ASSERT_NE(nullptr, inner.get());
    ASSERT_NE(nullptr, outer.get());

    inner->setTopLevelInterface(outer.get());
    Owned<IFrameDecoderContext> context(inner->createContext());
    ASSERT_NE(nullptr, context.get());
    EXPECT_EQ(outer.get(), context->getDecoder());
    // The reference goes to the outer object alone; the inner one, whose createContext was called,
    // is not counted.
    EXPECT_EQ(1u, outer->getReferenceCount());
    EXPECT_EQ(0u, inner->getReferenceCount());
    context.reset(nullptr);
    EXPECT_EQ(0u, outer->getReferenceCount());

    // Without an outer object the implementation is its own top level.
    inner->setTopLevelInterface(nullptr);
    // This is the condition for the second half: the top level is now an object that cannot be
    // cast to IFrameDecoder, so the context has to fall back to the inner codec's own interface.
    ASSERT_EQ(nullptr, dynamic_cast<IFrameDecoder*>(inner->getTopLevelInterface()));
    context.reset(inner->createContext());
    ASSERT_NE(nullptr, context.get());
    EXPECT_EQ(inner.get(), context->getDecoder());
    EXPECT_EQ(1u, inner->getReferenceCount());
    context.reset(nullptr);
    // Restores the state of a newly created codec, whose top level is its own interface, as
    // checkContextReference expects. The outer object is destroyed before the inner one, so the
    // inner must not be left pointing at it.
    inner->setTopLevelInterface(inner.get());
}

// A null copy source ends the process, from the class's own step and from
// the private part's.
TEST(FrameCodecObjectsDeathTest, CopyFromNullEndsTheProcess)
{
    struct Misuse {
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*m_run)();
        const char* m_line;
    };
    // Each pattern must match the function's signature and the failed condition; the optional
    // space accepts both ways of writing the pointer type. The first six rows name the class that
    // was called, so its own check comes before any base's. The last two go through the private
    // part and name the base class instead.
    const Misuse misuses[] = {
        {[] { FrameDecoder().copy_Backwards(nullptr); },
         "void vek::FrameDecoder::copy_Backwards\\(const vek::FrameDecoder ?\\*\\).*assert\\(p_src != NULL\\)"},
        {[] { FrameEncoder().copy_Backwards(nullptr); },
         "void vek::FrameEncoder::copy_Backwards\\(const vek::FrameEncoder ?\\*\\).*assert\\(p_src != NULL\\)"},
        {[] { JpegFrameDecoder().copy_Backwards(nullptr); },
         "void vek::JpegFrameDecoder::copy_Backwards\\(const vek::JpegFrameDecoder ?\\*\\).*assert\\(p_src != "
         "NULL\\)"},
        {[] { JpegFrameEncoder().copy_Backwards(nullptr); },
         "void vek::JpegFrameEncoder::copy_Backwards\\(const vek::JpegFrameEncoder ?\\*\\).*assert\\(p_src != "
         "NULL\\)"},
        {[] { QoiFrameDecoder().copy_Backwards(nullptr); },
         "void vek::QoiFrameDecoder::copy_Backwards\\(const vek::QoiFrameDecoder ?\\*\\).*assert\\(p_src != NULL\\)"},
        {[] { QoiFrameEncoder().copy_Backwards(nullptr); },
         "void vek::QoiFrameEncoder::copy_Backwards\\(const vek::QoiFrameEncoder ?\\*\\).*assert\\(p_src != NULL\\)"},
        {[] { QoiFrameEncoder().getFrameEncoderReserved()->copy_This(nullptr); },
         "void vek::FrameEncoder::copy_Backwards\\(const vek::FrameEncoder ?\\*\\).*assert\\(p_src != NULL\\)"},
        {[] { JpegFrameDecoder().getFrameDecoderReserved()->copy_This(nullptr); },
         "void vek::FrameDecoder::copy_Backwards\\(const vek::FrameDecoder ?\\*\\).*assert\\(p_src != NULL\\)"},
    };
    for (const Misuse& misuse : misuses) {
        // Each case runs in a child process of its own, so one exit does not hide the next case.
        // Only the child's standard error is matched, which is why standard output is redirected
        // to it first. The end must be an exit with code 1; a death by signal would fail the test.
        EXPECT_EXIT(
            {
                dup2(2, 1);
                PictureSetup setup(false);
                misuse.m_run();
            },
            testing::ExitedWithCode(1), misuse.m_line);
    }
}

}  // namespace test_frame_codec_objects
