// The readers of the graphics function table: the factories' slot reader and
// the four dispatchers, with missing application data, empty slots and
// filled ones.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <memory>
#include <string>

#include "vek_common/test_application_data_helpers.h"
#include "vek_common/app/vek_application_data.h"
#include "vek_common/app/vek_graphics_factory_slots.h"
#include "vek_common/base/vek_test_log_capture.h"
#include "vek_common/object/vek_graphics_object_factory.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/graphics_values/vek_gpu_path_data.h"
#include "vek_common/rendering/vek_graphics_functions.h"

namespace test_graphics_table_readers {

using namespace vek;
using namespace vek_test;

// Landmarks of the slot order.
static_assert(VEK_GRAPHICS_SLOT_MATERIAL_GRAPHICS_ATTRIBUTE == 0 && VEK_GRAPHICS_SLOT_MATERIAL == 26);
static_assert(VEK_GRAPHICS_SLOT_TEXTURE == 27 && VEK_GRAPHICS_SLOT_IMAGE_TEXTURE_3D == 33);
static_assert(VEK_GRAPHICS_SLOT_UNIFORM_BUFFER == 34 && VEK_GRAPHICS_SLOT_VERTEX_ATTRIBUTES_LAYOUT == 36);
static_assert(VEK_GRAPHICS_SLOT_GRAPHICS_CONTEXT == 37 && VEK_GRAPHICS_SLOT_GRAPHICS_DEVICE == 39);
static_assert(VEK_GRAPHICS_SLOT_DEVICE_TEXTURE == 42 && VEK_GRAPHICS_SLOT_DEVICE_COMMAND_BUFFER_3D == 54);
static_assert(VEK_GRAPHICS_SLOT_DEVICE_DRAWABLE == 55 && VEK_GRAPHICS_SLOT_GLSL_GENERATOR == 58);
static_assert(VEK_GRAPHICS_SLOT_DEVICE_LIGHT == 64 && VEK_GRAPHICS_SLOT_DEVICE_STORAGE_BUFFER == 66);
// The plain functions follow the classes: the class slots end at 66, and slots 67 to 70 hold the
// four functions the dispatchers call.
static_assert(VEK_GRAPHICS_SLOT_CREATE_GPU_GRAPHICS_DEVICE == 67 &&
              VEK_GRAPHICS_SLOT_BUILD_GPU_PATH_DATA_FROM_SHAPE_2D == 70);
// Both counts are one past a last index: 67 class slots plus 4 function slots make 71. A slot
// inserted in the middle shifts the later landmarks and stops the build here.
static_assert(VEK_GRAPHICS_SLOT_COUNT == 71 && VEK_GRAPHICS_CLASS_SLOT_COUNT == 67);

namespace {

// The reader takes the signature as a plain argument and logs it as the function of its warning,
// so a fixed text lets the tests compare that field exactly.
const char* const kSignature = "T* vek_createObject() [with T = test]";

// Signature and object name stay fixed for each slot passed in, so a warning always names
// GraphicsContext, even where the death test reads the slot of the graphics device.
IObject* createFromSlot(uint32_t p_slot)
{
    return vek_createGraphicsObjectFromSlot<IObject>(kSignature, p_slot, "GraphicsContext");
}

// Shared by the tests through countedCreate, so a test that checks the count has to reset it
// first.
int s_createCalls = 0;
IObject* s_created = nullptr;
// Has the shape of a slot's creator: it counts the call and hands back whatever the test has put
// into s_created, which is null until then.
IObject* countedCreate()
{
    ++s_createCalls;
    return s_created;
}

// Fills one entry of the graphics table while holding the table's write lock. The function arrives
// with its type erased to void (*)(), the one form in which creators and dispatcher targets with
// different parameters can share a table.
void setSlot(ApplicationData* p_data, uint32_t p_slot, void (*p_function)())
{
    p_data->m_graphics->m_lock.writeLock();
    p_data->m_graphics->setEntry(p_slot, p_function);
    p_data->m_graphics->m_lock.unlock();
}

// What the stored functions of slots 67 to 70 were called with.
struct Call {
    // A default Call has count 0 and zeroed arguments. The tests assign one before each dispatch,
    // so a record left by the previous dispatcher cannot pass for a new call.
    int m_count = 0;
    uintptr_t m_arguments[8] = {};
};
Call s_call;
// A made-up address that is only compared and never dereferenced. It is neither 0 nor 1, so it
// cannot be mistaken for a null result or for the true of the path functions.
const uintptr_t kDevice = 0x5a0;

// The four recorders have the exact signatures of the functions kept in slots 67 to 70. Each
// writes its arguments as numbers in parameter order, so one loop can compare them whatever their
// types are.
IGraphicsDevice* recordGPU(bool_t p_a, const GraphicsDeviceTypeEnum* p_b, size_t p_c, bool_t p_d, bool_t p_e,
                           const GraphicsDeviceTypeEnum* p_f, size_t p_g, bool_t* p_h)
{
    s_call = Call{1,
                  {p_a, reinterpret_cast<uintptr_t>(p_b), p_c, p_d, p_e, reinterpret_cast<uintptr_t>(p_f), p_g,
                   reinterpret_cast<uintptr_t>(p_h)}};
    return reinterpret_cast<IGraphicsDevice*>(kDevice);
}
// Three arguments are written and the other five stay 0, which is why each table row carries its
// own argument count.
IGraphicsDevice* recordSoftware(bool_t p_a, const GraphicsDeviceTypeEnum* p_b, size_t p_c)
{
    s_call = Call{1, {p_a, reinterpret_cast<uintptr_t>(p_b), p_c}};
    return reinterpret_cast<IGraphicsDevice*>(kDevice);
}
// For references the address is recorded, not the content. A dispatcher that passed on a copy of
// the rectangle or of the path data would show up as a different address.
bool_t recordPathData(Shape2D<float>* p_a, const Rect<float>& p_b, GPUPathData& p_c)
{
    s_call = Call{1, {reinterpret_cast<uintptr_t>(p_a), reinterpret_cast<uintptr_t>(std::addressof(p_b)),
                      reinterpret_cast<uintptr_t>(std::addressof(p_c))}};
    return 1;
}
// Takes the path data as input and two arrays as outputs; their separate addresses reveal whether
// the two outputs were exchanged on the way.
bool_t recordShaderData(const GPUPathData& p_a, Array<GPUPathContourShaderData>& p_b,
                        Array<GPUPathSegmentShaderData>& p_c)
{
    s_call = Call{1,
                  {reinterpret_cast<uintptr_t>(std::addressof(p_a)), reinterpret_cast<uintptr_t>(std::addressof(p_b)),
                   reinterpret_cast<uintptr_t>(std::addressof(p_c))}};
    return 1;
}

// Stand-ins: the dispatchers pass these on without touching them.
alignas(16) unsigned char s_first[16];
// Three separate buffers give three different addresses, so swapped arguments are noticed. They
// are aligned to 16 bytes because their addresses are handed out as pointers and references to
// other types.
alignas(16) unsigned char s_second[16];
alignas(16) unsigned char s_third[16];
// The kind lists are addresses into the byte buffers, not real lists. Functions stored in the
// slots must therefore not read elements through them, whatever count is passed along.
const GraphicsDeviceTypeEnum* const kKinds = reinterpret_cast<const GraphicsDeviceTypeEnum*>(s_first);
const GraphicsDeviceTypeEnum* const kSoftwareKinds = reinterpret_cast<const GraphicsDeviceTypeEnum*>(s_second);
// Only its address matters: it is the last argument of the GPU device call, and the recorder does
// not write through it.
bool_t s_flag = 0;

// A stand-in as a reference to a type that need not be complete.
template <typename T>
T& standIn(unsigned char* p_bytes)
{
    // The way through void* needs no knowledge of T's layout, so the cast compiles for a type that
    // is only declared.
    return *static_cast<T*>(static_cast<void*>(p_bytes));
}

// One dispatcher: its slot, its field name, the function to store, a call
// with the stand-ins (the result as a number) and the arguments it must
// pass on.
struct Dispatcher {
    // Says where the function is stored and, through successOf, which result the row expects.
    uint32_t m_slot;
    // Appears in both warnings, and after the prefix vek_graphics_ it is also the dispatcher's own
    // name.
    const char* m_field;
    // Erased to the table's common type. A function pointer may be called only through its real
    // type, so the recorder's signature has to match what the dispatcher casts the entry back to.
    void (*m_stored)();
    // A lambda without captures converts to this plain pointer, which keeps the rows simple
    // constants. The result is widened to a number so that device pointers and bool_t results
    // share one comparison.
    uintptr_t (*m_call)();
    int m_argumentCount;
    uintptr_t m_expected[8];
};

// The order of the rows is free, since each brings its own slot number, but no two may share a
// slot: the test with application data expects each slot to be empty when its row comes up.
const Dispatcher kDispatchers[] = {
    {VEK_GRAPHICS_SLOT_CREATE_GPU_GRAPHICS_DEVICE, "createGPUGraphicsDevice",
     reinterpret_cast<void (*)()>(&recordGPU),
     [] {
         // The two counts, 3 and 7, and the two lists differ, so exchanging the first group of
         // kinds with the second is caught. The flags are 1, 0, 1, so swapping the middle one with
         // either neighbour is caught too.
         return reinterpret_cast<uintptr_t>(
             vek_graphics_createGPUGraphicsDevice(1, kKinds, 3, 0, 1, kSoftwareKinds, 7, &s_flag));
     },
     8,
     {1, reinterpret_cast<uintptr_t>(s_first), 3, 0, 1, reinterpret_cast<uintptr_t>(s_second), 7,
      reinterpret_cast<uintptr_t>(&s_flag)}},
    {VEK_GRAPHICS_SLOT_CREATE_SOFTWARE_GRAPHICS_DEVICE, "createSoftwareGraphicsDevice",
     reinterpret_cast<void (*)()>(&recordSoftware),
     [] { return reinterpret_cast<uintptr_t>(vek_graphics_createSoftwareGraphicsDevice(0, kKinds, 5)); },
     3,
     {0, reinterpret_cast<uintptr_t>(s_first), 5}},
    {VEK_GRAPHICS_SLOT_BUILD_GPU_PATH_DATA_FROM_SHAPE_2D, "buildGPUPathDataFromShape2D",
     reinterpret_cast<void (*)()>(&recordPathData),
     [] {
         // The shape travels as a pointer, the other two as references; all three are recorded as
         // addresses and compared with the buffers they came from.
         return static_cast<uintptr_t>(vek_graphics_buildGPUPathDataFromShape2D(
             reinterpret_cast<Shape2D<float>*>(s_first), standIn<const Rect<float>>(s_second),
             standIn<GPUPathData>(s_third)));
     },
     3,
     {reinterpret_cast<uintptr_t>(s_first), reinterpret_cast<uintptr_t>(s_second),
      reinterpret_cast<uintptr_t>(s_third)}},
    {VEK_GRAPHICS_SLOT_BUILD_GPU_PATH_SHADER_DATA, "buildGPUPathShaderData",
     reinterpret_cast<void (*)()>(&recordShaderData),
     [] {
         // The returned bool_t becomes 1 for true and 0 for false or an empty slot, the same
         // numbers the tests compare for the device functions.
         return static_cast<uintptr_t>(vek_graphics_buildGPUPathShaderData(
             standIn<const GPUPathData>(s_first), standIn<Array<GPUPathContourShaderData>>(s_second),
             standIn<Array<GPUPathSegmentShaderData>>(s_third)));
     },
     3,
     {reinterpret_cast<uintptr_t>(s_first), reinterpret_cast<uintptr_t>(s_second),
      reinterpret_cast<uintptr_t>(s_third)}},
};

// The device the first two return, true for the last.
uintptr_t successOf(const Dispatcher& p_dispatcher)
{
    // Relies on the slot order: both device creators come before the two path functions. The GPU
    // creator at 67 gives kDevice, the path function at 70 gives 1.
    return p_dispatcher.m_slot <= VEK_GRAPHICS_SLOT_CREATE_SOFTWARE_GRAPHICS_DEVICE ? kDevice : 1;
}

}  // namespace

// Without application data there is no table to look into, so the reader has to answer before it
// touches a slot.
TEST(GraphicsFactoryReader, WithoutApplicationDataGivesNullWithOneWarning)
{
    // Application data is process-wide, so this precondition fails if an earlier test left its own
    // in place. It is an assertion because the rest would then check another branch.
    ASSERT_EQ(nullptr, vek_getApplicationData());
    LogCapture capture;
    EXPECT_EQ(nullptr, createFromSlot(VEK_GRAPHICS_SLOT_GRAPHICS_CONTEXT));
    // ASSERT rather than EXPECT: with no line logged, taking element 0 below would read past the
    // end.
    ASSERT_EQ(1u, loggedLines().size());
    const LoggedLine& line = loggedLines()[0];
    EXPECT_EQ("common", line.m_module);
    EXPECT_EQ(LOG_LEVEL_WARN, line.m_level);
    EXPECT_FALSE(line.m_echo);
    EXPECT_EQ(kSignature, line.m_function);
    EXPECT_EQ("Application data is NULL, cannot create object from name GraphicsContext. Return NULL",
              line.m_message);
}

// An empty slot is never called: null and one warning naming the factory.
// A filled one is called once per creation and its object returned.
TEST(GraphicsFactoryReader, AnEmptySlotGivesNullAFilledOneItsObject)
{
    // With application data in place the reader gets as far as the slot, and the warning changes
    // from the missing data to the empty slot number.
    LoggingApplicationData data;
    s_createCalls = 0;
    {
        // The inner block ends this capture before the second half opens its own, which is
        // expected to stay without lines.
        LogCapture capture;
        EXPECT_EQ(nullptr, createFromSlot(VEK_GRAPHICS_SLOT_GRAPHICS_CONTEXT));
        ASSERT_EQ(1u, loggedLines().size());
        EXPECT_EQ("common", loggedLines()[0].m_module);
        EXPECT_EQ(LOG_LEVEL_WARN, loggedLines()[0].m_level);
        EXPECT_EQ(kSignature, loggedLines()[0].m_function);
        EXPECT_EQ("No creator in the graphics factory slot 37, cannot create object from name GraphicsContext. "
                  "Return NULL",
                  loggedLines()[0].m_message);
    }
    // The creator is not in the table yet, so the count can only have stayed at 0.
    EXPECT_EQ(0, s_createCalls);

    // The address of the counter serves as a non-null pointer that is compared but never used as
    // an object. It must be set before the slot is read, since countedCreate returns the current
    // value.
    s_created = reinterpret_cast<IObject*>(&s_createCalls);
    setSlot(data.get(), VEK_GRAPHICS_SLOT_GRAPHICS_CONTEXT, reinterpret_cast<void (*)()>(&countedCreate));
    LogCapture capture;
    // Two reads make two calls, so the reader keeps no object from an earlier creation.
    EXPECT_EQ(s_created, createFromSlot(VEK_GRAPHICS_SLOT_GRAPHICS_CONTEXT));
    EXPECT_EQ(s_created, createFromSlot(VEK_GRAPHICS_SLOT_GRAPHICS_CONTEXT));
    EXPECT_EQ(2, s_createCalls);
    EXPECT_TRUE(loggedLines().empty());
    // Takes the made-up pointer out of the shared variable, so a later use of countedCreate starts
    // from null again.
    s_created = nullptr;
}

// Goes through the same table rows as the test with filled slots, but stops at the earlier check:
// no application data, hence no slot lookup and a message that names no slot.
TEST(GraphicsDispatchers, WithoutApplicationDataGiveNullWithOneWarning)
{
    ASSERT_EQ(nullptr, vek_getApplicationData());
    for (const Dispatcher& dispatcher : kDispatchers) {
        SCOPED_TRACE(dispatcher.m_field);
        LogCapture capture;
        s_call = Call{};
        // Null device and false both come out as 0, so one comparison covers the four result
        // types.
        EXPECT_EQ(0u, dispatcher.m_call());
        ASSERT_EQ(1u, loggedLines().size());
        EXPECT_EQ("common", loggedLines()[0].m_module);
        EXPECT_EQ(LOG_LEVEL_WARN, loggedLines()[0].m_level);
        EXPECT_FALSE(loggedLines()[0].m_echo);
        const std::string& function = loggedLines()[0].m_function;
        // The function text is searched, not compared whole, because compilers spell return type
        // and parameters differently; the dispatcher's name has to occur in it.
        EXPECT_NE(std::string::npos, function.find(std::string("vek_graphics_") + dispatcher.m_field)) << function;
        EXPECT_EQ(std::string("Application data is NULL, cannot execute call ") + dispatcher.m_field + ". Return NULL",
                  loggedLines()[0].m_message);
    }
}

// Empty: null (false) with the "Function pointer" warning. Filled: the
// arguments reach the function unchanged and its result comes back.
TEST(GraphicsDispatchers, CallTheirSlotOnlyWhenFilled)
{
    // One table serves all rows. A row finds its slot empty because only that row fills it, and
    // slots filled by earlier rows stay filled.
    LoggingApplicationData data;
    for (const Dispatcher& dispatcher : kDispatchers) {
        SCOPED_TRACE(dispatcher.m_field);
        {
            // The block closes the capture of the warning before the slot is filled, so the second
            // capture can be checked for silence.
            LogCapture capture;
            s_call = Call{};
            EXPECT_EQ(0u, dispatcher.m_call());
            ASSERT_EQ(1u, loggedLines().size());
            EXPECT_EQ("common", loggedLines()[0].m_module);
            EXPECT_EQ(LOG_LEVEL_WARN, loggedLines()[0].m_level);
            EXPECT_EQ(std::string("Function pointer ") + dispatcher.m_field +
                          " is NULL, unable to execute. Return NULL",
                      loggedLines()[0].m_message);
        }
        setSlot(data.get(), dispatcher.m_slot, dispatcher.m_stored);
        LogCapture capture;
        // Clears the record again, so the count and arguments checked next come from this call.
        s_call = Call{};
        EXPECT_EQ(successOf(dispatcher), dispatcher.m_call());
        EXPECT_EQ(1, s_call.m_count);
        // Only the leading entries that the function really has are compared; for the software
        // device that is 3 of 8.
        for (int i = 0; i < dispatcher.m_argumentCount; ++i) {
            EXPECT_EQ(dispatcher.m_expected[i], s_call.m_arguments[i]) << "argument " << i;
        }
        EXPECT_TRUE(loggedLines().empty());
    }
}

// GoogleTest runs suites whose name ends in DeathTest before the others, which keeps the forked
// processes apart from state built up by ordinary tests.
TEST(GraphicsFactoryReaderDeathTest, AMissingTableEndsTheProcess)
{
    // Runs inside the child process of EXPECT_EXIT. The application data set here never reaches
    // the parent, so tests that expect none are not disturbed, and the child's exit takes the
    // allocation with it.
    const auto withoutTable = [](void (*p_read)()) {
        // EXPECT_EXIT matches its pattern against standard error only, so standard output is sent
        // there as well before anything is printed.
        dup2(2, 1);
        vek::ApplicationData* data = new vek::ApplicationData(1, 0);
        // Since /dev/null is not a directory, no log file can be created under this path.
        data->setLogDirectory(vek::String("/dev/null/"));
        vek_setApplicationData(data);
        // The table is removed after the data has been registered. The reader thus passes its
        // check for application data and arrives at the assertion on the table.
        data->m_graphics = nullptr;
        p_read();
    };
    // The parentheses are escaped because the text is a regular expression. A missing table ends
    // the process with status 1, unlike missing data or an empty slot, which give null and a
    // warning.
    EXPECT_EXIT(withoutTable([] { createFromSlot(VEK_GRAPHICS_SLOT_GRAPHICS_DEVICE); }), testing::ExitedWithCode(1),
                "assert\\(appData->m_graphics != NULL\\)");
    // A dispatcher has to stop at the same assertion as the factory reader. The null list and the
    // count of 0 are not reached.
    EXPECT_EXIT(withoutTable([] { vek_graphics_createSoftwareGraphicsDevice(0, nullptr, 0); }),
                testing::ExitedWithCode(1), "assert\\(appData->m_graphics != NULL\\)");
}

}  // namespace test_graphics_table_readers
