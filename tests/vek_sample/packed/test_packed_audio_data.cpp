// Packed audio data: its initial and cleared state, the four encodings, the
// line hints of the byte array in the text encodings, a failing read, copies
// and the public wrapper over the registered class.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/audio/vek_w_packed_audio_data.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/serialization/vek_file_format_header.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_sample/track/test_audio_track_support.h"
#include "vek_test_saved_text.h"

namespace test_packed_audio_data {

using namespace vek;
using namespace vek_test;

// Releases the object when it goes.
struct HeldPacked {
    IPackedAudioData* m_packed;
    // Without an argument a new object is made through the factory; with one, the holder takes
    // over the caller's reference. The pointer may be null, for example after a failed load, so
    // tests check get() before they use the arrow.
    explicit HeldPacked(IPackedAudioData* p_packed = vek_createObject<IPackedAudioData>()) : m_packed(p_packed) {}
    ~HeldPacked()
    {
        if (m_packed != nullptr) {
            m_packed->release();
        }
    }
    // A copy would hold the same pointer without a reference of its own, and the two destructors
    // would release the object twice.
    HeldPacked(const HeldPacked&) = delete;
    HeldPacked& operator=(const HeldPacked&) = delete;
    IPackedAudioData* operator->() const { return m_packed; }
    IPackedAudioData* get() const { return m_packed; }
};

// A missing array and an array without a buffer both read as an empty vector. Tests that must tell
// these apart look at getPackedData() directly.
std::vector<uint8_t> bytesOf(const IPackedAudioData* p_packed)
{
    const Array<unsigned char>* bytes = p_packed->getPackedData();
    if (bytes == nullptr || bytes->m_data == nullptr) {
        return {};
    }
    return std::vector<uint8_t>(bytes->m_data, bytes->m_data + bytes->m_size);
}

// The pattern wraps at 256: with seed 5, index 9 gives 266, stored as 10. As 29 is odd, no value
// repeats within the first 256 bytes, so a shifted or swapped byte is noticed. A failed
// ASSERT_TRUE leaves this helper but not the calling test.
void setBytes(IPackedAudioData* p_packed, size_t p_count, uint8_t p_seed)
{
    Array<unsigned char>* bytes = p_packed->getPackedAudioDataReserved()->getMutablePackedData();
    ASSERT_TRUE(bytes->resize(p_count));
    for (size_t index = 0; index < p_count; ++index) {
        bytes->m_data[index] = static_cast<unsigned char>(index * 29 + p_seed);
    }
}

// Every member away from its initial value.
void fill(IPackedAudioData* p_packed, size_t p_byteCount = 37)
{
    // The values are written through the reserved part, while expectFilled reads them back through
    // the public getters.
    PackedAudioDataReserved* part = p_packed->getPackedAudioDataReserved();
    part->setNumOfChannels(6);
    // Needs more than 32 bits; cut to 32 it would read 705032704.
    part->setNumOfSamples(5000000000ull);
    part->setSamplesPerSec(44100);
    // Differs from the 44100 above so that two swapped rate members can't go unnoticed.
    part->setCodecSampleRate(48000);
    part->setCodecAudioFormat(VEK_AUDIO_TYPE_BITS_FLOAT_32);
    part->setCodecAudioModel(VEK_AUDIO_MODEL_SURROUND_5_1);
    part->setTimeWindow(1234);
    setBytes(p_packed, p_byteCount, 5);
    part->setUncompressedSize(99999);
    part->setKeyTrack(1);
}

// The counterpart of fill(): its literals, the factor 29 and the seed 5 have to change together
// with those there, and p_byteCount must be the count given to fill(). The uncompressed size stays
// 99999 for any byte count, since it is stored and not derived from the bytes.
void expectFilled(const IPackedAudioData* p_packed, size_t p_byteCount = 37)
{
    EXPECT_EQ(6, p_packed->getNumOfChannels());
    EXPECT_EQ(5000000000ull, p_packed->getNumOfSamples());
    EXPECT_EQ(44100u, p_packed->getSamplesPerSec());
    EXPECT_EQ(48000u, p_packed->getCodecSampleRate());
    EXPECT_EQ(VEK_AUDIO_TYPE_BITS_FLOAT_32, p_packed->getCodecAudioFormat());
    EXPECT_EQ(VEK_AUDIO_MODEL_SURROUND_5_1, p_packed->getCodecAudioModel());
    EXPECT_EQ(1234u, p_packed->getTimeWindow());
    std::vector<uint8_t> expected(p_byteCount);
    for (size_t index = 0; index < p_byteCount; ++index) {
        expected[index] = static_cast<uint8_t>(index * 29 + 5);
    }
    EXPECT_EQ(expected, bytesOf(p_packed));
    EXPECT_EQ(99999u, p_packed->getUncompressedSize());
    EXPECT_EQ(1, p_packed->isKeyTrack());
}

void expectInitial(const IPackedAudioData* p_packed)
{
    EXPECT_EQ(0, p_packed->getNumOfChannels());
    EXPECT_EQ(0u, p_packed->getNumOfSamples());
    EXPECT_EQ(0u, p_packed->getSamplesPerSec());
    EXPECT_EQ(0u, p_packed->getCodecSampleRate());
    EXPECT_EQ(VEK_AUDIO_TYPE_BITS_NONE, p_packed->getCodecAudioFormat());
    EXPECT_EQ(VEK_AUDIO_MODEL_NONE, p_packed->getCodecAudioModel());
    EXPECT_EQ(0u, p_packed->getTimeWindow());
    // The array itself must exist even when it holds nothing. The assertion stops the helper here
    // because the next line reads through the pointer.
    ASSERT_NE(nullptr, p_packed->getPackedData());
    EXPECT_EQ(0u, p_packed->getPackedData()->m_size);
    EXPECT_EQ(0u, p_packed->getUncompressedSize());
    EXPECT_EQ(0, p_packed->isKeyTrack());
}

TEST(PackedAudioDataTest, StartsAndClearsToTheInitialState)
{
    SampleSetup setup;
    HeldPacked packed;
    ASSERT_NE(nullptr, packed.get());
    EXPECT_EQ(std::string("PackedAudioData"), packed->getClassName().getData());
    expectInitial(packed.get());
    // Checking the filled state between the two initial checks proves that clear() had something
    // to undo.
    fill(packed.get());
    expectFilled(packed.get());
    packed->clear();
    expectInitial(packed.get());

    // The cleared object as the text encodings write it.
    const std::string xml = savedText(packed.get(), "xml");
    // The two element names are matched without their closing bracket, so attributes or a
    // self-closing form do not matter. The values of the other four are fixed in full.
    for (const char* text : {"numOfChannels=\"0\"", "numOfSamples=\"0\"", "codecAudioFormat=\"NONE\"",
                             "codecAudioModel=\"NONE\"", "<packedData", "<keyTrack"}) {
        EXPECT_NE(std::string::npos, xml.find(text)) << text << "\n" << xml;
    }
    const std::string json = savedText(packed.get(), "json");
    for (const char* text : {"\"codecAudioFormat\":\"NONE\"", "\"packedData\":[]", "\"keyTrack\":"}) {
        EXPECT_NE(std::string::npos, json.find(text)) << text << "\n" << json;
    }
}

TEST(PackedAudioDataTest, EveryEncodingRestoresEveryMember)
{
    SampleSetup setup;
    for (const char* encoding : {"raw", "vbf", "xml", "json"}) {
        SCOPED_TRACE(encoding);
        // Zero and one are the edge cases of the byte array; 37 is the default that fill() uses
        // elsewhere.
        for (size_t byteCount : {size_t(0), size_t(1), size_t(37)}) {
            HeldPacked packed;
            fill(packed.get(), byteCount);
            // The holder takes over the loaded object. If the load gave null, the assertion below
            // prints the log to show why.
            HeldPacked read(loadedAs<IPackedAudioData>(savedText(packed.get(), encoding), encoding));
            ASSERT_NE(nullptr, read.get()) << setup.logText();
            expectFilled(read.get(), byteCount);
        }
        // An untouched object makes the same trip, so zeros, the NONE values and an empty array
        // must be restored too.
        HeldPacked empty;
        HeldPacked read(loadedAs<IPackedAudioData>(savedText(empty.get(), encoding), encoding));
        ASSERT_NE(nullptr, read.get()) << setup.logText();
        expectInitial(read.get());
    }
}

// The text encodings break the bytes into lines of the square root of
// their count.
TEST(PackedAudioDataTest, TextEncodingsPutTheSquareRootOfTheCountOnALine)
{
    SampleSetup setup;
    struct Case {
        size_t m_count;
        size_t m_perLine;
    };
    // Ten is no square: its root is rounded down to 3, giving lines of 3, 3, 3 and 1. Sixteen
    // gives four lines of 4, and a single byte gets a line of its own.
    for (const Case& item : {Case{10, 3}, Case{16, 4}, Case{1, 1}}) {
        HeldPacked packed;
        setBytes(packed.get(), item.m_count, 1);
        for (const char* encoding : {"xml", "json"}) {
            SCOPED_TRACE(std::string(encoding) + " " + std::to_string(item.m_count));
            const std::string text = savedText(packed.get(), encoding);
            const size_t start = text.find("packedData");
            ASSERT_NE(std::string::npos, start) << text;
            // XML ends the block at the closing tag and JSON at the first bracket after the name;
            // the first letter of the encoding chooses between them.
            const size_t end = text.find(encoding[0] == 'x' ? "</packedData>" : "]", start);
            ASSERT_NE(std::string::npos, end) << text;
            // The values of each line that holds some.
            std::vector<size_t> lines;
            std::string block = text.substr(start, end - start);
            // Starts at the first line break, so whatever shares a line with the name, such as
            // attributes, is not counted.
            size_t from = block.find('\n');
            while (from != std::string::npos) {
                const size_t next = block.find('\n', from + 1);
                const std::string line = block.substr(from + 1, next == std::string::npos ? std::string::npos
                                                                                          : next - from - 1);
                // Counts runs of digits: a value begins where a digit follows a non-digit. The
                // line "1, 30, 59" gives 3, however many digits the values have.
                size_t values = 0;
                bool inNumber = false;
                for (char c : line) {
                    const bool digit = c >= '0' && c <= '9';
                    values += digit && !inNumber ? 1 : 0;
                    inNumber = digit;
                }
                // Lines without a digit, such as one that holds just the indentation before the
                // closing tag, are left out.
                if (values != 0) {
                    lines.push_back(values);
                }
                from = next;
            }
            // Full lines first, then the rest: for 10 values at 3 a line, 10 / 3 gives three
            // entries of 3 and 10 % 3 adds a last one of 1.
            std::vector<size_t> expected(item.m_count / item.m_perLine, item.m_perLine);
            if (item.m_count % item.m_perLine != 0) {
                expected.push_back(item.m_count % item.m_perLine);
            }
            EXPECT_EQ(expected, lines) << block;
        }
    }
}

// A read that fails at "timeWindow" keeps what it read before and leaves the
// rest at the initial values.
TEST(PackedAudioDataTest, AFailedReadKeepsTheMembersReadBeforeIt)
{
    SampleSetup setup;
    HeldPacked packed;
    fill(packed.get());
    std::string xml = savedText(packed.get(), "xml");
    const std::string field = "timeWindow=\"1234\"";
    const size_t at = xml.find(field);
    // If the writer ever spelled the attribute differently, the test would stop here instead of
    // going on with an unchanged text that loads without failure.
    ASSERT_NE(std::string::npos, at) << xml;
    // Beyond 32 bits: the read of that member fails.
    xml.replace(at, field.size(), "timeWindow=\"99999999999\"");
    // A whole-file load fails; the object the reader hands back on failure
    // shows what stayed.
    HeldPacked read(loadedAs<IPackedAudioData>(xml, "xml"));
    EXPECT_EQ(nullptr, read.get());
    IDeserializer* deserializer = vek_getDeserializerFromFileExtension(String("xml"));
    ASSERT_NE(nullptr, deserializer);
    ASSERT_EQ(1, deserializer->begin(xml.data(), xml.size()));
    bool_t exists = 0;
    FileFormatHeader header;
    // The header is read before the object, the order in which the two are read from a saved file.
    ASSERT_EQ(1, deserializer->readHeaderFromFile(exists, header));
    IPackedAudioData* partial = nullptr;
    // The answer is 0, yet partial is set: a failed read still hands over the object it had begun.
    // The holder below takes it and releases it.
    EXPECT_EQ(0, deserializer->readSingleObject<IPackedAudioData>(String("fileObject"), exists, &partial, String()));
    deserializer->end();
    deserializer->release();
    HeldPacked target(partial);
    ASSERT_NE(nullptr, target.get());
    EXPECT_EQ(6, target->getNumOfChannels());
    EXPECT_EQ(5000000000ull, target->getNumOfSamples());
    EXPECT_EQ(44100u, target->getSamplesPerSec());
    EXPECT_EQ(48000u, target->getCodecSampleRate());
    EXPECT_EQ(VEK_AUDIO_TYPE_BITS_FLOAT_32, target->getCodecAudioFormat());
    EXPECT_EQ(VEK_AUDIO_MODEL_SURROUND_5_1, target->getCodecAudioModel());
    // Zero and not 1234 or a cut-down number: the failed member was not written. The bytes, the
    // uncompressed size and the key track flag come later in the reading order and were never
    // reached.
    EXPECT_EQ(0u, target->getTimeWindow());
    EXPECT_TRUE(bytesOf(target.get()).empty());
    EXPECT_EQ(0u, target->getUncompressedSize());
    EXPECT_EQ(0, target->isKeyTrack());
}

TEST(PackedAudioDataTest, ClonesAndCopiesOwnTheirBytes)
{
    SampleSetup setup;
    HeldPacked packed;
    fill(packed.get());
    HeldPacked clone(dynamic_cast<IPackedAudioData*>(packed->clone()));
    ASSERT_NE(nullptr, clone.get());
    expectFilled(clone.get());
    // Equal content is not enough: the buffers must be two. Flipping the clone's first byte from 5
    // to 250 and changing its time window would otherwise break the check of the source below.
    EXPECT_NE(packed->getPackedData()->m_data, clone->getPackedData()->m_data);
    clone->getPackedAudioDataReserved()->getMutablePackedData()->m_data[0] ^= 0xFF;
    clone->getPackedAudioDataReserved()->setTimeWindow(7);
    expectFilled(packed.get());

    // A copy replaces everything the target held.
    HeldPacked target;
    // The target starts with more bytes than the source, 500 against 37, and from another seed, so
    // leftovers in length or content would be seen.
    setBytes(target.get(), 500, 9);
    target->getPackedAudioDataReserved()->setCodecAudioModel(VEK_AUDIO_MODEL_MONO);
    target->copyFromSameClass(packed.get());
    expectFilled(target.get());
    // A copy from itself keeps it.
    target->copyFromSameClass(target.get());
    // A copy that emptied the target before reading the source would have lost everything here, as
    // both are the same object.
    expectFilled(target.get());
}

TEST(PackedAudioDataTest, SetPackedDataCopiesOrEmpties)
{
    SampleSetup setup;
    HeldPacked packed;
    PackedAudioDataReserved* part = packed->getPackedAudioDataReserved();
    Array<unsigned char> bytes;
    const unsigned char values[5] = {1, 2, 3, 4, 5};
    bytes.pushBack(values, 5);
    part->setPackedData(bytes);
    EXPECT_EQ(std::vector<uint8_t>(values, values + 5), bytesOf(packed.get()));
    // The object must keep a buffer of its own, so later changes to the caller's array can't reach
    // it.
    EXPECT_NE(bytes.m_data, packed->getPackedData()->m_data);
    // Its own array given back keeps the bytes.
    part->setPackedData(*packed->getPackedData());
    // The argument was the very array being replaced; emptying it first would have lost the five
    // bytes.
    EXPECT_EQ(std::vector<uint8_t>(values, values + 5), bytesOf(packed.get()));
    part->setPackedData(Array<unsigned char>());
    EXPECT_TRUE(bytesOf(packed.get()).empty());
    // Stricter than a size of 0: the buffer pointer itself has to be null after an empty array is
    // set.
    EXPECT_EQ(nullptr, packed->getPackedData()->m_data);
}

// The public wrapper creates the registered class and reaches it unchanged.
TEST(PackedAudioDataTest, TheWrapperWorksOverTheRegisteredClass)
{
    SampleSetup setup;
    // Made with new and given up through release() at the end, not with delete, because the object
    // is reference counted.
    WPackedAudioData* wrapper = new WPackedAudioData();
    wrapper->initObjectInterface();
    ASSERT_NE(nullptr, wrapper->m_interfaceObject);
    EXPECT_EQ(std::string("PackedAudioData"), wrapper->m_interfaceObject->getClassName().getData());
    // The wrapper is itself an IPackedAudioData, so the same helpers run on it and its calls must
    // end at the registered object behind it.
    expectInitial(wrapper);
    fill(wrapper);
    expectFilled(wrapper);
    for (const char* encoding : {"vbf", "json"}) {
        HeldPacked read(loadedAs<IPackedAudioData>(savedText(wrapper, encoding), encoding));
        ASSERT_NE(nullptr, read.get()) << encoding << "\n" << setup.logText();
        expectFilled(read.get());
    }
    HeldPacked clone(dynamic_cast<IPackedAudioData*>(wrapper->clone()));
    ASSERT_NE(nullptr, clone.get());
    expectFilled(clone.get());
    wrapper->clear();
    expectInitial(wrapper);
    // Clearing the wrapper must leave the earlier clone filled, so the two share neither members
    // nor bytes.
    expectFilled(clone.get());
    wrapper->release();
}

}  // namespace test_packed_audio_data
