// The audio and sample wrappers: every operation forwarded to a recording
// double registered where the wrapper looks for its implementation (the
// audio table or the class GUID), the step members each wrapper has, the
// source-id array of playSoundsInSourceQueue, creation of the sample
// interfaces by class GUID, the class names, and the assertion lines of
// misuse.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "vek_test_owned.h"
#include "vek_common/audio/vek_test_audio_arguments.h"
#include "vek_common/test_application_data_helpers.h"
#include "vek_core/object/vek_test_wrapper_checks.h"

#include "vek_common/app/vek_application_data.h"
#include "vek_common/audio/vek_w_audio_context.h"
#include "vek_common/audio/vek_w_audio_decoder.h"
#include "vek_common/audio/vek_w_audio_decoder_context.h"
#include "vek_common/audio/vek_w_audio_device.h"
#include "vek_common/audio/vek_w_audio_encoder.h"
#include "vek_common/audio/vek_w_audio_encoder_context.h"
#include "vek_common/audio/vek_w_audio_track.h"
#include "vek_common/audio/vek_w_device_sound.h"
#include "vek_common/audio/vek_w_ogg_vorbis_format_info.h"
#include "vek_common/audio/vek_w_packed_audio_data.h"
#include "vek_common/audio/vek_w_sound.h"
#include "vek_common/containers/vek_pair.h"
#include "vek_common/guids/vek_guid.h"
#include "vek_common/object/vek_registries.h"

namespace test_audio_wrappers {

using namespace vek;
using namespace vek_test;

namespace {

// Checks the audio and sample wrappers by letting them attach to doubles that record what reaches
// them. The doubles are layered like the interfaces, so RecordingSound also records the operations
// of IResource through RecordingResource. A test first makes a LoggingApplicationData, then
// provide places a double in its audio table or allocator map, and only then is a wrapper
// attached, because attaching is when the implementation is looked up. Registrations live in the
// application data, while what ChangingAudioDevice saw and the count of destroyed doubles are
// static, so tests reset them or compare against an earlier value. Compile-time checks on the step
// members and counts of the operation lists complete the calls made at run time.
VEK_TEST_RECORDING_DOUBLE(RecordingAudioContext, RecordingObject, IAudioContext, VEK_I_AUDIO_CONTEXT_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingAudioDevice, RecordingObject, IAudioDevice, VEK_I_AUDIO_DEVICE_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingResource, RecordingObject, IResource, VEK_I_RESOURCE_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingSound, RecordingResource, ISound, VEK_I_SOUND_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingDeviceSound, RecordingObject, IDeviceSound, VEK_I_DEVICE_SOUND_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingDataFormatInfo, RecordingObject, IDataFormatInfo, VEK_I_DATA_FORMAT_INFO_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingNativeFormatInfo, RecordingDataFormatInfo, INativeFormatInfo,
                          VEK_I_NATIVE_FORMAT_INFO_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingOggVorbisFormatInfo, RecordingNativeFormatInfo, IOggVorbisFormatInfo,
                          VEK_I_OGG_VORBIS_FORMAT_INFO_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingAudioTrack, RecordingObject, IAudioTrack, VEK_I_AUDIO_TRACK_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingPackedAudioData, RecordingObject, IPackedAudioData,
                          VEK_I_PACKED_AUDIO_DATA_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingAudioDecoder, RecordingObject, IAudioDecoder, VEK_I_AUDIO_DECODER_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingAudioDecoderContext, RecordingObject, IAudioDecoderContext,
                          VEK_I_AUDIO_DECODER_CONTEXT_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingAudioEncoder, RecordingObject, IAudioEncoder, VEK_I_AUDIO_ENCODER_OPERATIONS)
VEK_TEST_RECORDING_DOUBLE(RecordingAudioEncoderContext, RecordingObject, IAudioEncoderContext,
                          VEK_I_AUDIO_ENCODER_CONTEXT_OPERATIONS)

// A device that changes the array it is handed and keeps what it saw.
class ChangingAudioDevice : public RecordingAudioDevice {
public:
    // The array arrives by value, and the body records it before changing it. The result 1 is what
    // the test expects back through the wrapper.
    bool_t playSoundsInSourceQueue(Array<unsigned int> p_soundSourceIDs) override
    {
        // For an empty array both ends of the range are the same, so the record becomes empty too.
        seen().assign(p_soundSourceIDs.getData(), p_soundSourceIDs.getData() + p_soundSourceIDs.getSize());
        // Kept only to be compared with the caller's address. The parameter's storage need not
        // outlive the call, so this pointer must not be followed later.
        seenData() = p_soundSourceIDs.getData();
        if (p_soundSourceIDs.getSize() > 0) {
            p_soundSourceIDs.getData()[0] = 999;
        }
        // The write to element 0 comes before this append because growing may move the elements to
        // new storage, and a write after that could miss a buffer shared with the caller.
        p_soundSourceIDs.pushBack(7);
        return 1;
    }
    // Static because the wrapper creates the device itself and the test holds no pointer to it.
    // The contents outlast each call, so a test has to set them before the call it wants to
    // observe.
    static std::vector<unsigned int>& seen()
    {
        static std::vector<unsigned int> s_seen;
        return s_seen;
    }
    // Returns a reference to the pointer, so that playSoundsInSourceQueue can assign through it.
    static unsigned int*& seenData()
    {
        static unsigned int* s_data = nullptr;
        return s_data;
    }
};

// The return type is I* rather than D* so that the conversion to the interface, with any pointer
// adjustment it needs, happens here where both types are known. Past the table's untyped function
// pointer nothing could make it.
template <class D, class I>
I* createDouble()
{
    return new D();
}

// Where a wrapper finds its implementation: an entry of the audio table, or
// the allocator under the interface's class GUID and the empty type name.
constexpr int c_byGUID = -1;

// Replaces the entry under the table's write lock. The application data and its audio table must
// already exist, as neither pointer is checked.
void putInAudioTable(int p_slot, FactoryFunction p_create)
{
    ApplicationData* data = vek_getApplicationData();
    data->m_audio->m_lock.writeLock();
    data->m_audio->setEntry(static_cast<uint32_t>(p_slot), p_create);
    data->m_audio->m_lock.unlock();
}

// Puts p_allocator under (p_guid, ""), in place of any there.
void registerUnderGUID(const GUID_t& p_guid, ObjectAllocatorFunction p_allocator)
{
    ApplicationData* data = vek_getApplicationData();
    data->m_objectAllocatorsLock.writeLock();
    // When the key is already held, insert returns false and points this at the stored allocator,
    // which is then overwritten in place. A second registration for one GUID, as the creation test
    // makes, therefore wins over the first.
    ObjectAllocatorFunction* existing = nullptr;
    if (!data->m_objectAllocatorsByGUIDAndTypeName.insert(Pair<GUID_t, String>(p_guid, String()), p_allocator,
                                                          &existing)) {
        *existing = p_allocator;
    }
    // Released only after the overwrite, since existing points into the map that the lock guards.
    data->m_objectAllocatorsLock.unlock();
}

template <class I, class D>
void provide(int p_slot)
{
    if (p_slot == c_byGUID) {
        registerUnderGUID(I::getClassGUIDStatic(), &vek_allocateObject<D>);
    } else {
        // The cast makes the compiler accept any create function for any slot, so the caller must
        // pass the slot that belongs to I.
        putInAudioTable(p_slot, reinterpret_cast<FactoryFunction>(&createDouble<D, I>));
    }
}

// The members a wrapper class has.
template <class W>
constexpr bool c_hasStateSteps = requires(W* p_wrapper) {
    // A requires body is only checked for whether it compiles and never runs. Both calls must be
    // valid for the trait to be true.
    p_wrapper->init_Backwards();
    p_wrapper->release_Backwards();
};
// The source is a pointer to the wrapper class itself, not to its interface.
template <class W>
constexpr bool c_hasCopyStep = requires(W* p_wrapper, const W* p_source) { p_wrapper->copy_Backwards(p_source); };
// p_flag is a named bool_t, so the write step may take it by reference. The null arguments are
// never used, because nothing here is executed.
template <class W>
constexpr bool c_hasSerializationSteps = requires(W* p_wrapper, bool_t& p_flag) {
    p_wrapper->readSerialized_Backwards(nullptr);
    p_wrapper->writeSerialized_Backwards(nullptr, 0, 0, p_flag);
};
template <class W>
constexpr bool c_hasFullSet = c_hasStateSteps<W> && c_hasCopyStep<W> && c_hasSerializationSteps<W>;
// The negations make this more than a minimum: WSound has the state steps but also the copy step,
// so it does not count as basic.
template <class W>
constexpr bool c_hasBasicSet = c_hasStateSteps<W> && !c_hasCopyStep<W> && !c_hasSerializationSteps<W>;

// Checked while compiling: giving one of these wrappers a copy step, or taking away a state step,
// stops the build here.
static_assert(c_hasBasicSet<WAudioContext> && c_hasBasicSet<WAudioDevice> && c_hasBasicSet<WDeviceSound> &&
              c_hasBasicSet<WAudioDecoder> && c_hasBasicSet<WAudioDecoderContext> && c_hasBasicSet<WAudioEncoder> &&
              c_hasBasicSet<WAudioEncoderContext>);
// The same four wrappers have a copy_Backwards case in the death test below, so a wrapper that
// moves between the two sets needs a change there as well.
static_assert(c_hasFullSet<WSound> && c_hasFullSet<WOggVorbisFormatInfo> && c_hasFullSet<WAudioTrack> &&
              c_hasFullSet<WPackedAudioData>);

// A W attached to a double D provided in slot p_slot: see
// checkAttachedWrapper.
template <class W, class I, class D>
void checkWrapper(const char* p_name, int p_slot, const std::string& p_accessor)
{
    SCOPED_TRACE(p_name);
    // Must come before the check, which attaches a wrapper and needs the double to be in place by
    // then.
    provide<I, D>(p_slot);
    checkAttachedWrapper<W, D>("", p_accessor);
}

// Turns each interface pointer into IObject*, so the lambdas of the creation test all deduce the
// same return type and fit one function pointer type.
IObject* asObject(IObject* p_object)
{
    return p_object;
}

}  // namespace

// Every operation of each wrapper reaches the implementation with the
// caller's arguments and hands its result back as it came; each step member
// reaches the part through its own interface's accessor.
TEST(AudioWrapperForwardingTest, EveryOperationReachesTheImplementationUnchanged)
{
    // One application data serves all the checks. They do not disturb each other, since each
    // registers under a slot or class GUID of its own.
    LoggingApplicationData data;
    checkWrapper<WAudioContext, IAudioContext, RecordingAudioContext>("WAudioContext", VEK_AUDIO_SLOT_AUDIO_CONTEXT,
                                                                      "getAudioContextReserved");
    checkWrapper<WAudioDevice, IAudioDevice, RecordingAudioDevice>("WAudioDevice", VEK_AUDIO_SLOT_AUDIO_DEVICE,
                                                                   "getAudioDeviceReserved");
    checkWrapper<WSound, ISound, RecordingSound>("WSound", VEK_AUDIO_SLOT_SOUND, "getSoundReserved");
    checkWrapper<WDeviceSound, IDeviceSound, RecordingDeviceSound>("WDeviceSound", VEK_AUDIO_SLOT_DEVICE_SOUND,
                                                                   "getDeviceSoundReserved");
    // From here on the doubles are registered under class GUIDs instead of in the audio table.
    checkWrapper<WOggVorbisFormatInfo, IOggVorbisFormatInfo, RecordingOggVorbisFormatInfo>(
        "WOggVorbisFormatInfo", c_byGUID, "getOggVorbisFormatInfoReserved");
    // The two parts with operations of their own ahead of the steps: the
    // members reach the steps, none of those operations.
    checkWrapper<WAudioTrack, IAudioTrack, RecordingAudioTrack>("WAudioTrack", c_byGUID, "getAudioTrackReserved");
    checkWrapper<WPackedAudioData, IPackedAudioData, RecordingPackedAudioData>("WPackedAudioData", c_byGUID,
                                                                               "getPackedAudioDataReserved");
    checkWrapper<WAudioDecoder, IAudioDecoder, RecordingAudioDecoder>("WAudioDecoder", c_byGUID,
                                                                      "getAudioDecoderReserved");
    checkWrapper<WAudioDecoderContext, IAudioDecoderContext, RecordingAudioDecoderContext>(
        "WAudioDecoderContext", c_byGUID, "getAudioDecoderContextReserved");
    checkWrapper<WAudioEncoder, IAudioEncoder, RecordingAudioEncoder>("WAudioEncoder", c_byGUID,
                                                                      "getAudioEncoderReserved");
    checkWrapper<WAudioEncoderContext, IAudioEncoderContext, RecordingAudioEncoderContext>(
        "WAudioEncoderContext", c_byGUID, "getAudioEncoderContextReserved");
}

// The operation lists have as many operations as the interfaces have after
// their base's (the private-part accessor included).
TEST(AudioWrapperForwardingTest, OperationListsHaveTheirInterfacesLength)
{
// Turns each operation of a list into +1 and ignores its arguments. A list of three operations
// after the leading 0 gives 0 +1 +1 +1, which is 3.
#define VEK_TEST_COUNT_OPERATION(p_ret, p_name, p_params, p_args, p_qual) +1
    struct Count {
        const char* m_interface;
        int m_operations;
        int m_expected;
    };
    // The expected lengths are plain numbers, so an operation added to or dropped from a list
    // shows up as a mismatch. A derived interface counts only what it adds: ISound has 39 with the
    // 19 of IResource, so its own list must give 20. The INativeFormatInfo row chains two lists
    // into one sum of 15, which the next row subtracts from 18 to leave 3.
    const Count counts[] = {
        {"IAudioContext", 0 VEK_I_AUDIO_CONTEXT_OPERATIONS(VEK_TEST_COUNT_OPERATION), 68},
        {"IAudioDevice", 0 VEK_I_AUDIO_DEVICE_OPERATIONS(VEK_TEST_COUNT_OPERATION), 61},
        {"IResource", 0 VEK_I_RESOURCE_OPERATIONS(VEK_TEST_COUNT_OPERATION), 19},
        {"ISound after IResource", 0 VEK_I_SOUND_OPERATIONS(VEK_TEST_COUNT_OPERATION), 39 - 19},
        {"IDeviceSound", 0 VEK_I_DEVICE_SOUND_OPERATIONS(VEK_TEST_COUNT_OPERATION), 5},
        {"INativeFormatInfo with IDataFormatInfo",
         0 VEK_I_DATA_FORMAT_INFO_OPERATIONS(VEK_TEST_COUNT_OPERATION)
             VEK_I_NATIVE_FORMAT_INFO_OPERATIONS(VEK_TEST_COUNT_OPERATION),
         15},
        {"IOggVorbisFormatInfo after INativeFormatInfo",
         0 VEK_I_OGG_VORBIS_FORMAT_INFO_OPERATIONS(VEK_TEST_COUNT_OPERATION), 18 - 15},
        {"IAudioTrack", 0 VEK_I_AUDIO_TRACK_OPERATIONS(VEK_TEST_COUNT_OPERATION), 19},
        {"IPackedAudioData", 0 VEK_I_PACKED_AUDIO_DATA_OPERATIONS(VEK_TEST_COUNT_OPERATION), 11},
        {"IAudioDecoder", 0 VEK_I_AUDIO_DECODER_OPERATIONS(VEK_TEST_COUNT_OPERATION), 10},
        {"IAudioDecoderContext", 0 VEK_I_AUDIO_DECODER_CONTEXT_OPERATIONS(VEK_TEST_COUNT_OPERATION), 5},
        {"IAudioEncoder", 0 VEK_I_AUDIO_ENCODER_OPERATIONS(VEK_TEST_COUNT_OPERATION), 12},
        {"IAudioEncoderContext", 0 VEK_I_AUDIO_ENCODER_CONTEXT_OPERATIONS(VEK_TEST_COUNT_OPERATION), 7},
    };
#undef VEK_TEST_COUNT_OPERATION
    for (const Count& count : counts) {
        EXPECT_EQ(count.m_operations, count.m_expected) << count.m_interface;
    }
}

// The device gets an array of its own with the caller's ids, empty ones
// included; what it does to it never reaches the caller's array.
TEST(AudioWrapperTest, PlaySoundsInSourceQueueHandsTheDeviceItsOwnCopy)
{
    LoggingApplicationData data;
    // Has to precede initObjectInterface, which creates the device from this slot.
    provide<IAudioDevice, ChangingAudioDevice>(VEK_AUDIO_SLOT_AUDIO_DEVICE);
    Owned<WAudioDevice> device(new WAudioDevice());
    device->initObjectInterface();
    // With five ids the device records 1 to 5 and then turns its own array into 999, 2, 3, 4, 5,
    // 7. With none it skips the write and only appends 7.
    const std::vector<std::vector<unsigned int>> cases = {{}, {5}, {1, 2, 3, 4, 5}};
    for (const std::vector<unsigned int>& ids : cases) {
        SCOPED_TRACE(ids.size());
        Array<unsigned int> callers;
        for (unsigned int id : ids) {
            callers.pushBack(id);
        }
        // Taken after the last pushBack, because an append may move the elements.
        const unsigned int* callersData = callers.getData();
        // A value that no case uses. Without it the empty case would pass even if the call never
        // reached the device.
        ChangingAudioDevice::seen() = {42};
        EXPECT_EQ(device->playSoundsInSourceQueue(callers), 1);
        EXPECT_EQ(ChangingAudioDevice::seen(), ids);
        // Two arrays without elements may both report the same data pointer, such as null, so the
        // addresses are compared only when there are ids.
        if (!ids.empty()) {
            EXPECT_NE(ChangingAudioDevice::seenData(), callersData);
        }
        // An ASSERT, because the comparison below reads as many elements as the array claims to
        // have.
        ASSERT_EQ(callers.getSize(), ids.size());
        EXPECT_EQ(callers.getData(), callersData);
        EXPECT_EQ(std::vector<unsigned int>(callers.getData(), callers.getData() + callers.getSize()), ids);
    }
}

// The sample interfaces are created from the allocator under their class
// GUID and the empty type name; an object there that is not of the interface
// is given up and gives null.
TEST(AudioWrapperTest, SampleInterfacesAreCreatedByTheirClassGUIDs)
{
    // The GUID is written out as text rather than taken from the interface, so the test also pins
    // the value that vek_createObject looks up.
    struct Sample {
        const char* m_interface;
        const char* m_guid;
        ObjectAllocatorFunction m_double;
        IObject* (*m_create)();
    };
    const Sample samples[] = {
        {"IOggVorbisFormatInfo", "9cbcf5b5-50f4-4e39-8822-cc297f804d4c",
         &vek_allocateObject<RecordingOggVorbisFormatInfo>,
         [] { return asObject(vek_createObject<IOggVorbisFormatInfo>()); }},
        {"IAudioTrack", "a62f4c55-69e9-43e2-b8b2-58ad93d12265", &vek_allocateObject<RecordingAudioTrack>,
         [] { return asObject(vek_createObject<IAudioTrack>()); }},
        {"IPackedAudioData", "6c99b6a6-341e-49e7-a300-b2ef0e9cdf35", &vek_allocateObject<RecordingPackedAudioData>,
         [] { return asObject(vek_createObject<IPackedAudioData>()); }},
        {"IAudioDecoder", "b9bf39e5-8f31-41c0-9718-42d1062bf894", &vek_allocateObject<RecordingAudioDecoder>,
         [] { return asObject(vek_createObject<IAudioDecoder>()); }},
        {"IAudioDecoderContext", "18558f1a-d994-4e05-bb01-92b679a4b36c",
         &vek_allocateObject<RecordingAudioDecoderContext>,
         [] { return asObject(vek_createObject<IAudioDecoderContext>()); }},
        {"IAudioEncoder", "df8c8670-78ef-469c-a2dd-d89aa851f040", &vek_allocateObject<RecordingAudioEncoder>,
         [] { return asObject(vek_createObject<IAudioEncoder>()); }},
        {"IAudioEncoderContext", "c97dbb20-a5ad-4836-816d-c50a1e9d16b8",
         &vek_allocateObject<RecordingAudioEncoderContext>,
         [] { return asObject(vek_createObject<IAudioEncoderContext>()); }},
    };
    for (const Sample& sample : samples) {
        SCOPED_TRACE(sample.m_interface);
        // Fresh for each sample, so the first creation finds no allocator and must give null.
        LoggingApplicationData data;
        EXPECT_EQ(sample.m_create(), nullptr);
        GUID_t guid;
        // An ASSERT, since the registrations below would otherwise use a GUID that was not filled
        // in.
        ASSERT_EQ(vek_parseGUID(guid, sample.m_guid), 1);
        registerUnderGUID(guid, sample.m_double);
        // Declared after data, so the object is destroyed first, while the application data still
        // exists. It also lives past the count below and does not add to it.
        Owned<IObject> created(sample.m_create());
        EXPECT_NE(created.get(), nullptr);
        // Replaces the allocator with one whose objects are plain RecordingObjects and do not
        // implement the sample interface.
        registerUnderGUID(guid, &vek_allocateObject<RecordingObject>);
        // The counter is static and keeps running across samples and tests, so only the difference
        // means anything.
        const int destroyed = RecordingObject::destroyedDoubles();
        EXPECT_EQ(sample.m_create(), nullptr);
        // Exactly one more: the object of the wrong type was created and then destroyed, not
        // leaked behind the null result.
        EXPECT_EQ(RecordingObject::destroyedDoubles(), destroyed + 1);
    }
}

// The class names of the seven sample classes: the same String on every call.
TEST(AudioWrapperTest, SampleClassNames)
{
    struct Name {
        const String& (*m_get)();
        const char* m_text;
    };
    const Name names[] = {
        {&IOggVorbisFormatInfo::getClassNameStatic, "OggVorbisFormatInfo"},
        {&IAudioTrack::getClassNameStatic, "AudioTrack"},
        {&IPackedAudioData::getClassNameStatic, "PackedAudioData"},
        {&IAudioDecoder::getClassNameStatic, "AudioDecoder"},
        {&IAudioDecoderContext::getClassNameStatic, "AudioDecoderContext"},
        {&IAudioEncoder::getClassNameStatic, "AudioEncoder"},
        {&IAudioEncoderContext::getClassNameStatic, "AudioEncoderContext"},
    };
    for (const Name& name : names) {
        // Compares the characters, while the next check compares the addresses of the returned
        // Strings.
        EXPECT_STREQ(name.m_get().getData(), name.m_text);
        EXPECT_EQ(&name.m_get(), &name.m_get()) << name.m_text;
    }
}

// Without an implementation to create, initObjectInterface ends the process
// with its assertion line; so does copy_Backwards from null.
TEST(AudioWrapperDeathTest, MisuseEndsTheProcessWithItsAssertionLine)
{
    // Builds a regular expression, hence the escaped parentheses. For WSound and Sound it matches
    // "void vek::WSound::initObjectInterface() - assert(interfaceSound != NULL)".
    auto attach = [](const char* p_wrapper, const char* p_interface) {
        return std::string("ERROR common void vek::") + p_wrapper + "::initObjectInterface\\(\\) - assert\\(interface" +
               p_interface + " != NULL\\)";
    };
    // The optional space before the star accepts both spellings of a pointer parameter, "const
    // vek::WSound*" and "const vek::WSound *", as compilers differ in this.
    auto copy = [](const char* p_wrapper) {
        return std::string("ERROR common void vek::") + p_wrapper + "::copy_Backwards\\(const vek::" + p_wrapper +
               " ?\\*\\) - assert\\(p_src != NULL\\)";
    };
    // The test registers no implementation, so initObjectInterface has nothing to attach. The copy
    // cases use wrappers that were never attached and still expect the line about p_src, so the
    // null check must come before any use of the implementation.
    expectMisusesEndTheProcess({
        {[] { WAudioContext().initObjectInterface(); }, attach("WAudioContext", "AudioContext")},
        {[] { WAudioDevice().initObjectInterface(); }, attach("WAudioDevice", "AudioDevice")},
        {[] { WSound().initObjectInterface(); }, attach("WSound", "Sound")},
        {[] { WDeviceSound().initObjectInterface(); }, attach("WDeviceSound", "DeviceSound")},
        {[] { WOggVorbisFormatInfo().initObjectInterface(); }, attach("WOggVorbisFormatInfo", "OggVorbisFormatInfo")},
        {[] { WAudioTrack().initObjectInterface(); }, attach("WAudioTrack", "AudioTrack")},
        {[] { WPackedAudioData().initObjectInterface(); }, attach("WPackedAudioData", "PackedAudioData")},
        {[] { WAudioDecoder().initObjectInterface(); }, attach("WAudioDecoder", "AudioDecoder")},
        {[] { WAudioDecoderContext().initObjectInterface(); }, attach("WAudioDecoderContext", "AudioDecoderContext")},
        {[] { WAudioEncoder().initObjectInterface(); }, attach("WAudioEncoder", "AudioEncoder")},
        {[] { WAudioEncoderContext().initObjectInterface(); }, attach("WAudioEncoderContext", "AudioEncoderContext")},
        {[] { WSound().copy_Backwards(nullptr); }, copy("WSound")},
        {[] { WOggVorbisFormatInfo().copy_Backwards(nullptr); }, copy("WOggVorbisFormatInfo")},
        {[] { WAudioTrack().copy_Backwards(nullptr); }, copy("WAudioTrack")},
        {[] { WPackedAudioData().copy_Backwards(nullptr); }, copy("WPackedAudioData")},
    });
}

}  // namespace test_audio_wrappers
