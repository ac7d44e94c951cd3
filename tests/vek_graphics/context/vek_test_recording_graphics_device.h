// A graphics device for the tests of the graphics context: no GPU, every call
// logged with the arguments a test checks, results set by the test, and a
// fixed font where every character is one 8-pixel cell (ascender 10,
// descender -4, line height 14), so that text layouts give exact pixels.
//
// Command buffers are its own on the public wrappers; each cmdDraw2D* and
// cmdDraw3D* appends one record to the buffer's draw command list as a device
// does (the text run, cursor and selection calls add to the text record, not
// to the list). Created resources are the module's objects with the device
// set, count 0, owned by the caller; font faces and drawables are the
// classes below on the public wrappers, which count their live instances.
#ifndef VEK_TEST_RECORDING_GRAPHICS_DEVICE_H
#define VEK_TEST_RECORDING_GRAPHICS_DEVICE_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "vek_common/base/vek_log.h"
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_common/materials/vek_i_material_graphics_attribute.h"
#include "vek_common/object/vek_counted_reference.h"
#include "vek_common/object/vek_registries.h"
#include "vek_common/rendering/vek_device_draw_commands.h"
#include "vek_common/rendering/vek_i_device_image_textures.h"
#include "vek_common/rendering/vek_i_device_index_buffer.h"
#include "vek_common/rendering/vek_i_device_path_buffer.h"
#include "vek_common/rendering/vek_i_device_storage_buffer.h"
#include "vek_common/rendering/vek_i_device_uniform_buffer.h"
#include "vek_common/rendering/vek_i_device_vertex_buffer.h"
#include "vek_common/rendering/vek_i_image_texture_2d.h"
#include "vek_common/rendering/vek_i_uniform_buffer.h"
#include "vek_common/rendering/vek_i_vertex_attributes_layout.h"
#include "vek_common/rendering/vek_w_device_command_buffer_2d.h"
#include "vek_common/rendering/vek_w_device_command_buffer_3d.h"
#include "vek_common/rendering/vek_w_device_drawables.h"
#include "vek_common/rendering/vek_w_device_font_face.h"
#include "vek_common/rendering/vek_w_graphics_device.h"
#include "vek_common/system/vek_i_window.h"
#include "vek_common/values/vek_variable_value.h"

namespace vek_test {

// The fixed font's metrics and cell width.
constexpr float kRecordingFontAscender = 10.0f;
// Negative because it lies below the baseline: ascender minus descender, 10 - (-4), gives the 14
// of the line height, so lines of this font stack without an extra gap.
constexpr float kRecordingFontDescender = -4.0f;
constexpr float kRecordingFontLineHeight = 14.0f;
constexpr float kRecordingFontAdvance = 8.0f;

// Bytes of the UTF-8 character at p_text, never past p_end (a cut sequence
// ends at p_end); a stray continuation or invalid lead byte counts alone.
inline size_t recordingCharacterLength(const char* p_text, const char* p_end)
{
    // Plain char may be signed, in which case a lead byte such as 0xE2 would compare as a negative
    // number and miss the ranges below; the cast makes the comparisons work on 0 to 255.
    const unsigned char lead = static_cast<unsigned char>(*p_text);
    size_t length = 1;
    // The ranges are tested from the top down. 0xF8 to 0xFF fail here, reach the 0xE0 branch and
    // get 1 there, while 0x80 to 0xBF match no branch and keep the initial 1.
    if (lead >= 0xF0 && lead <= 0xF7) {
        length = 4;
    } else if (lead >= 0xE0) {
        length = lead <= 0xEF ? 3 : 1;
    } else if (lead >= 0xC0) {
        length = 2;
    }
    // The caller must pass p_text below p_end, since the lead byte is read before this. At least
    // one byte is then left and the result is at least 1, which is what makes the loops that step
    // by it end. With the two bytes E2 82 left, the lead asks for 3 and the answer is 2.
    const size_t left = static_cast<size_t>(p_end - p_text);
    return length < left ? length : left;
}

// Characters in [p_text, p_text + p_length).
inline size_t recordingCharacterCount(const char* p_text, size_t p_length)
{
    // A null text counts as 0 characters whatever length is given, so no pointer arithmetic is
    // done on it.
    if (p_text == nullptr) {
        return 0;
    }
    const char* end = p_text + p_length;
    size_t count = 0;
    // The step is clamped to the end, so the loop stops exactly on it, even with a character cut
    // by p_length. The three bytes of "a" followed by C3 A9 give 2; cut to two bytes they still
    // give 2, as the lone C3 counts as one character.
    for (const char* at = p_text; at < end; at += recordingCharacterLength(at, end)) {
        ++count;
    }
    return count;
}

// A draw record of a given kind.
class RecordedDraw2DCommand : public vek::DeviceDraw2DCommand {
public:
    // The record itself keeps just its kind. The transform and the uniform buffer go into the base
    // class, set by append2D before the record joins the list; the remaining arguments are found
    // in the call log.
    explicit RecordedDraw2DCommand(uint32_t p_id) : m_id(p_id) {}
    uint32_t getID() const override { return m_id; }

private:
    uint32_t m_id;
};

// A 3D record; a vertex buffer draw holds its buffers and material.
class RecordedDraw3DCommand : public vek::DeviceDraw3DCommand {
public:
    // The four pointers start null because vek_replaceCountedReference works on the value already
    // in the member. A clear depth record leaves them null for its whole life.
    explicit RecordedDraw3DCommand(uint32_t p_id)
        : m_id(p_id), m_vertexBuffer(nullptr), m_indexBuffer(nullptr), m_material(nullptr), m_storageBuffer(nullptr)
    {
    }
    // Gives back the references taken in cmdDraw3DVertexBuffer. A new counted member needs its
    // release here as well as its null start in the constructor.
    ~RecordedDraw3DCommand() override
    {
        vek::vek_releaseCountedReference(m_vertexBuffer);
        vek::vek_releaseCountedReference(m_indexBuffer);
        vek::vek_releaseCountedReference(m_material);
        vek::vek_releaseCountedReference(m_storageBuffer);
    }
    uint32_t getID() const override { return m_id; }

    // The members are public because the device fills them after construction, through
    // vek_replaceCountedReference; a plain assignment would leave the destructor releasing a
    // reference that was not taken.
    uint32_t m_id;
    vek::IDeviceVertexBuffer* m_vertexBuffer;
    vek::IDeviceIndexBuffer* m_indexBuffer;
    vek::IMaterialGraphicsAttribute* m_material;
    vek::IDeviceStorageBuffer* m_storageBuffer;
};

// Command buffers that know whether they are being recorded.
template <class Wrapper>
class RecordingCommandBuffer : public Wrapper {
public:
    // The base class depends on the template parameter, so the call needs this-> for the name to
    // be looked up in it. A fresh buffer is not recording until beginBuffer marks it.
    RecordingCommandBuffer() : m_recording(false), m_beginCount(0) { this->initObjectInterface(); }

    // Set by beginBuffer and cleared by endBuffer. The check in acceptsBuffer does not look at it,
    // so a command outside begin and end is still appended; a test that cares about the order
    // reads this flag itself.
    bool m_recording;
    // Begins of this one object. Under BUFFER_REUSE it grows with the same buffer, so three frames
    // give 3; under BUFFER_NEW a begin makes another object and its count stays at 1.
    int m_beginCount;
};

using RecordingCommandBuffer2D = RecordingCommandBuffer<vek::WDeviceCommandBuffer2D>;
using RecordingCommandBuffer3D = RecordingCommandBuffer<vek::WDeviceCommandBuffer3D>;

// Live faces and drawables of the recording device, for reference checks.
inline int& recordingFontFacesAlive()
{
    // A static inside an inline function is one object for the whole program, so tests in several
    // source files that include this header see the same count. It is a plain int, with no locking
    // for use from several threads.
    static int s_alive = 0;
    return s_alive;
}

// Window and offscreen drawables share this count: one of each alive gives 2. Compare it with the
// value taken at the start of a test when earlier objects may still live.
inline int& recordingDrawablesAlive()
{
    static int s_alive = 0;
    return s_alive;
}

// Counts one live object in p_alive() while it exists.
template <int& (*p_alive)()>
class RecordingLiveCount {
public:
    // The template argument is the counter function itself, so a class picks its counter by the
    // type of its member and needs no code in its constructor or destructor.
    RecordingLiveCount() { ++p_alive(); }
    // An implicit copy would not run the counting constructor but its destructor would still
    // subtract, leaving the count one too low. Deleting the copies also makes the classes that
    // hold this member non-copyable.
    RecordingLiveCount(const RecordingLiveCount&) = delete;
    RecordingLiveCount& operator=(const RecordingLiveCount&) = delete;
    ~RecordingLiveCount() { --p_alive(); }
};

// A face of the fixed font on the public wrapper: the device and the metrics
// {10, -4, 14, 8} are set by the device that makes it.
class RecordingFontFace : public vek::WDeviceFontFace {
public:
    RecordingFontFace() { initObjectInterface(); }

    // The description the face was made for.
    vek::FontDescription m_description;

private:
    // Counted from construction until the face is destroyed, so a reference that is not given back
    // shows as a count that stays above its starting value.
    RecordingLiveCount<recordingFontFacesAlive> m_live;
};

// A window drawable answering its window (held with a reference).
class RecordingWindowDrawable : public vek::WDeviceWindowDrawable {
public:
    explicit RecordingWindowDrawable(vek::IWindow* p_window) : m_window(nullptr)
    {
        // The object interface is set up first, then the window is taken by reference, so the
        // window outlives the drawable even if the test drops its own reference earlier.
        initObjectInterface();
        vek::vek_replaceCountedReference(m_window, p_window);
    }
    ~RecordingWindowDrawable() override { vek::vek_releaseCountedReference(m_window); }

    // The flag is passed on to the helper. It follows the same convention as getGraphicsDevice(0)
    // in the checks of the device, where 0 is given for a plain comparison and nothing is released
    // afterwards.
    vek::IWindow* getWindow(bool_t p_addRef) override { return vek::vek_getCountedReference(m_window, p_addRef); }

private:
    vek::IWindow* m_window;
    RecordingLiveCount<recordingDrawablesAlive> m_live;
};

class RecordingOffscreenDrawable : public vek::WDeviceOffscreenDrawable {
public:
    // The size is not known here: createOffscreenDrawable sets width and height right after
    // construction.
    RecordingOffscreenDrawable() { initObjectInterface(); }

private:
    RecordingLiveCount<recordingDrawablesAlive> m_live;
};

// One call to the device. Pointers are kept as passed (compare them with
// pointers of the same static type); values are copied.
struct RecordedCall {
    // Points to the string literal of the operation, so logging a name copies nothing. It starts
    // as an empty string, not null, because the search functions compare it with a std::string,
    // which must not be given a null pointer.
    const char* m_name = "";
    // Refused by the device (a warning was logged, nothing recorded).
    bool m_refused = false;
    // Set by acceptsBuffer, beginBuffer and endBuffer or directly by the operation, before the
    // buffer is checked, so a refused call still shows which buffer it was given. For a begin it
    // is the buffer passed in; the one answered is in m_result.
    vek::IDeviceCommandBuffer2D* m_buffer2D = nullptr;
    vek::IDeviceCommandBuffer3D* m_buffer3D = nullptr;
    // The first and second object argument of other operations, and what a
    // create or begin operation answered.
    const void* m_object = nullptr;
    // Filled through logObjects: the source of an update, the destination of a texture copy, the
    // resources or descriptor of a create, or the data pointer of a sub data update.
    const void* m_object2 = nullptr;
    // Stored as the interface pointer that the operation returns, before it turns into void. A
    // pointer to the concrete class may have another address under multiple inheritance, so
    // convert to the interface type before comparing. Null when a create or begin was refused.
    const void* m_result = nullptr;
    // m_result was made by the call (not a buffer begun again): a new object,
    // even at the address of one freed before.
    bool m_resultMade = false;
    // The rectangle argument of the operation. For cmdDraw2DText it is filled in when the pointer
    // passed is not null, and m_object keeps that pointer to tell the two cases apart.
    vek::Rect<float> m_rect;
    // The draw rectangle of cmdDraw2DRect, or the first rectangle after the flag of a framed one,
    // which is also the first entry of m_frameRects.
    vek::Rect<float> m_rect2;
    // A viewport, a scissor or the source rectangle of a texture copy. Creates with a size store
    // it as (0, 0, width, height).
    vek::Rect<int> m_intRect;
    // The five rectangles after the flag of a framed rectangle.
    std::vector<vek::Rect<float>> m_frameRects;
    // Text run position, line start, cursor point or the origin of a hit test.
    vek::Vector2<float> m_position;
    // Line end or the hit test point.
    vek::Vector2<float> m_position2;
    // A copy of exactly the given number of bytes, so it can be read after the caller's text is
    // gone and does not depend on a terminating zero.
    std::string m_text;
    // The run as passed: the cursor and selection pointers are relative to it.
    const char* m_textPointer = nullptr;
    // Keeps a null mask apart from an empty one, as m_mask is an empty string in both cases.
    bool m_hasMask = false;
    std::string m_mask;
    // Points at the record in the buffer's draw command list and holds no reference. Once the
    // buffer is begun again and its records are dropped, use it for comparing addresses and not
    // for reading.
    vek::DeviceDraw2DTextCommand* m_textCommand = nullptr;
    vek::IDeviceUniformBuffer* m_uniformBuffer = nullptr;
    // The attributes are kept as bare pointers without a reference, so reading through them later
    // requires that the test keeps them alive. A line has a single attribute, which is logged as
    // m_stroke.
    vek::IDrawingAttribute* m_fill = nullptr;
    vek::IDrawingAttribute* m_stroke = nullptr;
    vek::IDrawingAttribute* m_cursor = nullptr;
    vek::IDrawingAttribute* m_selection = nullptr;
    vek::IMaterialGraphicsAttribute* m_material = nullptr;
    vek::IDeviceStorageBuffer* m_storageBuffer = nullptr;
    vek::IDeviceVertexBuffer* m_vertexBuffer = nullptr;
    vek::IDeviceIndexBuffer* m_indexBuffer = nullptr;
    // The first element of a 3D draw, or the byte offset of a sub data update, narrowed to 32
    // bits.
    uint32_t m_first = 0;
    // Means what the operation needs: the element count of a 3D draw, a size in bytes for data,
    // the pixel format of an offscreen drawable, the characters measured by a text extents call,
    // or the byte offset found by pointInTextToRender.
    uint32_t m_count = 0;
    // Tells a null transform from one that was passed. With null the matrix below keeps its
    // default value. The begin operations fill the matrix from their environment and leave this
    // pointer null.
    const void* m_transformPointer = nullptr;
    vek::Matrix3x3<float> m_transform2D;
    vek::Matrix4x4<float> m_transform3D;
    // As with the transform, a null pointer means that m_bounds was not written by the call.
    const vek::Box<float>* m_boundsPointer = nullptr;
    vek::Box<float> m_bounds;
    // Clear and filter colours; the fill colour of a text record.
    vek::ColorRGBA<float> m_color;
    // Depth, width of a line, scaling, radius, maximum width, hit test height.
    double m_value = 0.0;
    // Present, line flag, framed flag, cursor visible.
    bool m_flag = false;
    // The address of the caller's description, without a copy, for checking which one was passed.
    // The face made by createDeviceFontFace has a copy in its m_description.
    const void* m_fontDescription = nullptr;
    const void* m_textPage = nullptr;
    int m_indentation = 0;
    // Text runs: the cursor and selection inputs, line top and height, and
    // what the device answered.
    const char* m_cursorPointer = nullptr;
    // The enabled flag decides whether the cursor position is worked out; whether the cursor is
    // visible is logged separately in m_flag and does not affect that.
    bool m_cursorEnabled = false;
    bool m_selectionEnabled = false;
    const char* m_selectionStart = nullptr;
    const char* m_selectionEnd = nullptr;
    float m_lineTop = 0.0f;
    float m_lineHeight = 0.0f;
    // The device's own answer, set even when the caller passed no output pointers, so a test can
    // check the cursor without providing them.
    bool m_cursorDrawn = false;
    float m_cursorX = 0.0f;
    // The cursor and selection pointers as byte offsets from the run, taken
    // at the call (the text may be gone when a test reads them); 0 for a
    // NULL pointer.
    ptrdiff_t m_cursorOffset = 0;
    // As 0 also stands for a null pointer, look at m_selectionStart to tell a selection from the
    // first byte of the run from none. The value is negative when the selection starts before the
    // run.
    ptrdiff_t m_selectionStartOffset = 0;
    ptrdiff_t m_selectionEndOffset = 0;
    // Glyph keys of a glyph update or preparation, ascending.
    std::vector<unsigned int> m_glyphs;
    // The bytes a create or update from data was given, when the device
    // keeps them.
    std::vector<uint8_t> m_bytes;
};

// p_function(p_name, the arguments of the parenthesised list p_args).
#define VEK_TEST_RECORDING_UNPACK(...) __VA_ARGS__
// p_args arrives as one parenthesised list. Writing it right after the unpacking macro's name
// turns it into that macro's argument list, which strips the parentheses: with (a, b) the result
// is p_function(p_name, a, b). Both macros are undefined at the end of the header.
#define VEK_TEST_RECORDING_CALL(p_function, p_name, p_args) p_function(p_name, VEK_TEST_RECORDING_UNPACK p_args)

// The device's operation lists name their types without the namespace.
namespace recording_graphics_device {

using namespace vek;

// The operations share one pattern: take an entry from logCall, store the arguments, then check
// them, then act and store the answer. Because the checks come after the logging, a refused call
// has its full arguments in the log. Results come from the public settings, which a test may
// change between calls. The ownership checks rely on created and beginBuffer having set this
// device on what they make.
class RecordingGraphicsDevice : public vek::WGraphicsDevice {
public:
    enum BufferMode {
        // NULL with a warning.
        BUFFER_REFUSE,
        // A new buffer on every begin (the given one is checked, not used).
        BUFFER_NEW,
        // The given buffer again (its records dropped), a new one for NULL.
        BUFFER_REUSE,
    };

    // By default the operations succeed and nothing is refused. 2D buffers are reused and 3D
    // buffers are made anew on a begin, so a test that wants the same policy for both has to set
    // one of the modes.
    RecordingGraphicsDevice()
        : m_initializeResult(1),
          m_setDrawableResult(1),
          m_prepareResult(1),
          m_beginFrameResult(1),
          m_updateResult(1),
          m_updateGlyphsResult(1),
          m_buffer2DMode(BUFFER_REUSE),
          m_buffer3DMode(BUFFER_NEW),
          m_refuseFontFace(false),
          m_refuseDeviceMaterial(false),
          m_refuseUniformBuffer(false),
          m_refuseOtherCreates(false),
          m_refuseText(false),
          m_logCalls(true)
    {
        initObjectInterface();
        // Fills numbers 1 to 10 with 1, except 5 and 8, which get 0. A test can change or erase
        // entries before the capabilities are asked for.
        for (unsigned int capability = 1; capability <= 10; ++capability) {
            m_capabilities[capability] = capability == 5 || capability == 8 ? 0u : 1u;
        }
    }

    // --- the log ---

    void clearCalls() { m_calls.clear(); }
    // Counts by the text of the name, not by its address. Refused calls are included, as they are
    // logged too; check m_refused to leave them out.
    size_t count(const std::string& p_name) const
    {
        size_t found = 0;
        for (const RecordedCall& call : m_calls) {
            found += p_name == call.m_name ? 1 : 0;
        }
        return found;
    }
    // The p_nth call of that name (from 0), null when there are fewer.
    const RecordedCall* find(const std::string& p_name, size_t p_nth = 0) const
    {
        for (const RecordedCall& call : m_calls) {
            // The count goes down just on a matching name, since && skips its right side
            // otherwise. For p_nth 1 the first match sees 1 and lowers it to 0, and the second
            // match sees 0 and is returned.
            if (p_name == call.m_name && p_nth-- == 0) {
                // The pointer leads into m_calls. Another logged call may move the vector's
                // storage and clearCalls empties it, so use the result before either happens.
                return &call;
            }
        }
        return nullptr;
    }
    // The pointers lead into the log and are valid until the next logged call or clearCalls, as
    // with find.
    std::vector<const RecordedCall*> callsNamed(const std::string& p_name) const
    {
        std::vector<const RecordedCall*> calls;
        for (const RecordedCall& call : m_calls) {
            if (p_name == call.m_name) {
                calls.push_back(&call);
            }
        }
        return calls;
    }
    // The names of the calls in order.
    std::vector<std::string> names() const
    {
        std::vector<std::string> list;
        for (const RecordedCall& call : m_calls) {
            list.push_back(call.m_name);
        }
        return list;
    }
    // The texts of the text runs drawn (both renderings), in order.
    std::vector<std::string> drawnRuns() const
    {
        // The runs are copies, so unlike the pointers of runDraws the list stays usable when the
        // log grows. A refused run is in it too, because drawRun stores the text before its
        // checks, and a null text appears as an empty string.
        std::vector<std::string> runs;
        for (const RecordedCall& call : m_calls) {
            if (isRunDraw(call)) {
                runs.push_back(call.m_text);
            }
        }
        return runs;
    }
    // The text run draws (both renderings), in order.
    std::vector<const RecordedCall*> runDraws() const
    {
        std::vector<const RecordedCall*> runs;
        for (const RecordedCall& call : m_calls) {
            if (isRunDraw(call)) {
                // Pointers into the log, to be read before the device logs again.
                runs.push_back(&call);
            }
        }
        return runs;
    }
    static bool isRunDraw(const RecordedCall& p_call)
    {
        // These two names must match the ones the rendering operations pass to drawRun. If one is
        // changed in a single place, drawnRuns and runDraws silently leave out its runs.
        return std::string(p_call.m_name) == "cmdDraw2DTextBitmapRendering" ||
               std::string(p_call.m_name) == "cmdDraw2DTextPathRendering";
    }

    // The conversion goes through IGraphicsDevice to name one fixed path to the IObject base. The
    // ownership checks compare addresses, so both sides have to denote the same base object.
    vek::IObject* self() { return static_cast<vek::IObject*>(static_cast<vek::IGraphicsDevice*>(this)); }

    // --- device operations ---

    void getCapabilities(vek::GraphicsDeviceCapabilityMap& p_capabilities) override
    {
        logCall("getCapabilities");
        // The caller's map is emptied first, so a capability erased from m_capabilities is missing
        // from the answer instead of keeping a value the caller had there.
        p_capabilities.clear();
        for (const auto& entry : m_capabilities) {
            p_capabilities.insert(entry.first, entry.second);
        }
    }

    bool_t initialize(vek::IWindow* p_window, const vek::GraphicsDeviceSettings& p_settings) override
    {
        (void)p_settings;
        // The window is logged but no reference is taken, and the settings are not recorded. The
        // answer is the one set by the test, with no effect on the other operations.
        logCall("initialize").m_object = p_window;
        return m_initializeResult;
    }

    vek::IDeviceDrawable* createWindowDrawable(vek::IWindow* p_window) override
    {
        RecordedCall& call = logCall("createWindowDrawable");
        call.m_object = p_window;
        // This refusal is quiet: the call is in the log with a null m_result, without a warning
        // and with m_refused still false.
        if (m_refuseOtherCreates) {
            return nullptr;
        }
        // The template argument is given so that m_result holds the address of the interface the
        // caller gets, not that of the concrete class.
        return created<vek::IDeviceDrawable>(call, new RecordingWindowDrawable(p_window));
    }

    vek::IDeviceDrawable* createOffscreenDrawable(int32_t p_width, int32_t p_height,
                                                  vek::PixelFormatEnum p_format) override
    {
        RecordedCall& call = logCall("createOffscreenDrawable");
        call.m_intRect = vek::Rect<int>(0, 0, p_width, p_height);
        // The format has no field of its own and is kept in m_count; the drawable is given just
        // the size.
        call.m_count = static_cast<uint32_t>(p_format);
        if (m_refuseOtherCreates) {
            return nullptr;
        }
        RecordingOffscreenDrawable* drawable = new RecordingOffscreenDrawable();
        drawable->setWidth(p_width);
        drawable->setHeight(p_height);
        return created<vek::IDeviceDrawable>(call, drawable);
    }

    bool_t setDrawableForRendering(vek::IDeviceDrawable* p_drawable) override
    {
        // Neither the owner of the drawable nor null is checked: the pointer is logged and the
        // test's setting is answered.
        logCall("setDrawableForRendering").m_object = p_drawable;
        return m_setDrawableResult;
    }

    bool_t prepareForRendering() override
    {
        logCall("prepareForRendering");
        return m_prepareResult;
    }

    // There are no pixels to capture, so the answer is NULL whatever destination is passed, and
    // the destination is not touched.
    vek::IImage* captureFramebufferToImage(vek::IImage* p_destination) override
    {
        logCall("captureFramebufferToImage").m_object = p_destination;
        return nullptr;
    }

    bool_t updateDeviceFontFaceUsedGlyphs(vek::IDeviceFontFace* p_fontFace,
                                          const vek::HashMap<unsigned int, unsigned int>& p_usedGlyphs) override
    {
        RecordedCall& call = logCall("updateDeviceFontFaceUsedGlyphs");
        call.m_object = p_fontFace;
        // The keys are sorted because a hash map has no useful order of its own; a test can then
        // compare them with a fixed list. The values of the map are not logged.
        call.m_glyphs = sortedKeys(p_usedGlyphs);
        // A refused face gives 0 even when m_updateGlyphsResult is 1: the setting applies to valid
        // faces alone.
        if (!acceptsFace(call, p_fontFace, "Unable to update the used glyphs")) {
            return 0;
        }
        return m_updateGlyphsResult;
    }

    // A face of the fixed font, or NULL with "Unable to create font face".
    vek::IDeviceFontFace* createDeviceFontFace(const vek::FontDescription& p_font) override
    {
        RecordedCall& call = logCall("createDeviceFontFace");
        call.m_fontDescription = &p_font;
        if (m_refuseFontFace) {
            VEK_LOG_WARN("Unable to create font face");
            call.m_refused = true;
            return nullptr;
        }
        RecordingFontFace* face = new RecordingFontFace();
        // Sets the device and logs the answer. The returned value is not needed, as face still
        // points to the same object with its concrete type, which m_description requires.
        created<vek::IDeviceFontFace>(call, face);
        vek::FontSizeMetrics metrics;
        metrics.m_ascender = kRecordingFontAscender;
        metrics.m_descender = kRecordingFontDescender;
        metrics.m_lineHeight = kRecordingFontLineHeight;
        metrics.m_maxAdvance = kRecordingFontAdvance;
        // These are the same constants that measure, drawRun and pointInTextToRender use, so a
        // layout computed from the metrics agrees with the answers of the device.
        face->setFontSizeMetrics(metrics);
        // A copy, so a test can ask the face what it was made for after the caller's description
        // is gone.
        face->m_description = p_font;
        return face;
    }

    // --- resources ---

    bool_t updateDeviceTexture2DSubImage(vek::IDeviceImageTexture2D* p_texture, const vek::Rect<int>& p_sourceRect,
                                         const vek::Array<vek::Rect<int>>* p_rects, int32_t p_x, int32_t p_y,
                                         vek::IImage* p_subImage) override
    {
        (void)p_rects;
        // Here the texture to be changed is m_object and the image it is filled from is m_object2,
        // while in copyDeviceTexture2D the source comes first and the destination second. The list
        // of rectangles is not logged.
        return logTextureCopy("updateDeviceTexture2DSubImage", p_texture, p_subImage, p_sourceRect, p_x, p_y);
    }

    bool_t copyDeviceTexture2D(vek::IDeviceImageTexture2D* p_source, const vek::Rect<int>& p_sourceRect,
                               const vek::Array<vek::Rect<int>>* p_rects, int32_t p_x, int32_t p_y,
                               vek::IDeviceImageTexture2D* p_destination) override
    {
        (void)p_rects;
        // No content is copied. The source rectangle goes to m_intRect, the target point to
        // m_position, and the answer is m_updateResult.
        return logTextureCopy("copyDeviceTexture2D", p_source, p_destination, p_sourceRect, p_x, p_y);
    }

    vek::IDeviceImageTexture2D* createDeviceImageTexture2DFromImage(int32_t p_width, int32_t p_height,
                                                                    vek::PixelFormatEnum p_format,
                                                                    vek::IImage* p_image) override
    {
        RecordedCall& call = logCall("createDeviceImageTexture2DFromImage");
        call.m_object = p_image;
        call.m_intRect = vek::Rect<int>(0, 0, p_width, p_height);
        vek::IDeviceImageTexture2D* texture = createdObject<vek::IDeviceImageTexture2D>(call, m_refuseOtherCreates);
        // Null when m_refuseOtherCreates is set. Otherwise the texture gets the size and format
        // asked for, so code that reads them back finds consistent values, but the image's pixels
        // are not uploaded.
        if (texture != nullptr) {
            texture->setWidth(static_cast<uint32_t>(p_width));
            texture->setHeight(static_cast<uint32_t>(p_height));
            texture->setPixelFormat(p_format);
        }
        return texture;
    }

    vek::IDeviceImageTexture2D* createDeviceImageTexture2DFromSharedTexture(vek::ISharedTexture* p_shared) override
    {
        RecordedCall& call = logCall("createDeviceImageTexture2DFromSharedTexture");
        call.m_object = p_shared;
        // The shared texture is not asked for its size, so unlike in the other texture creates the
        // width and height stay as the new object has them.
        return createdObject<vek::IDeviceImageTexture2D>(call, m_refuseOtherCreates);
    }

    bool_t updateImageTexture2D(vek::IDeviceImageTexture2D* p_deviceTexture, vek::IImageTexture2D* p_texture) override
    {
        // In an update the device object is m_object and its source m_object2. In the matching
        // create the source is m_object and the device object m_result.
        return logUpdate("updateImageTexture2D", p_deviceTexture, p_texture);
    }

    vek::IDeviceImageTexture2D* createDeviceImageTexture2D(vek::IImageTexture2D* p_texture) override
    {
        RecordedCall& call = logCall("createDeviceImageTexture2D");
        call.m_object = p_texture;
        vek::IDeviceImageTexture2D* texture = createdObject<vek::IDeviceImageTexture2D>(call, m_refuseOtherCreates);
        // The size is taken from the source texture when there is one; the pixel format is left
        // alone. A null source still yields a texture, without a size set here.
        if (texture != nullptr && p_texture != nullptr) {
            texture->setWidth(p_texture->getWidth());
            texture->setHeight(p_texture->getHeight());
        }
        return texture;
    }

    bool_t updateDeviceMaterial(vek::IDeviceMaterial* p_deviceMaterial, vek::IMaterial* p_material,
                                const vek::IHashMapOfObjects<vek::IObject*>* p_resources) override
    {
        (void)p_resources;
        return logUpdate("updateDeviceMaterial", p_deviceMaterial, p_material);
    }

    vek::IDeviceMaterial* createDeviceMaterial(vek::IMaterial* p_material,
                                               const vek::IHashMapOfObjects<vek::IObject*>* p_resources) override
    {
        RecordedCall& call = logObjects("createDeviceMaterial", p_material, p_resources);
        // The material is linked to the new object, so code that asks a device material for its
        // source gets the one passed here. m_refuseDeviceMaterial makes this create fail while the
        // others still work.
        return createdObject<vek::IDeviceMaterial>(call, m_refuseDeviceMaterial, [p_material](auto* p_made) {
            p_made->setMaterial(p_material);
        });
    }

    bool_t updateDevicePathBufferFromShape2D(vek::IDevicePathBuffer* p_pathBuffer, vek::Shape2D<float>* p_shape,
                                             const vek::Rect<float>& p_rect) override
    {
        // The path buffer is logged first and the shape second. The buffer itself is not changed;
        // the log entry is the whole effect.
        logObjects("updateDevicePathBufferFromShape2D", p_pathBuffer, p_shape).m_rect = p_rect;
        return m_updateResult;
    }

    vek::IDevicePathBuffer* createDevicePathBufferFromShape2D(vek::Shape2D<float>* p_shape,
                                                              const vek::Rect<float>& p_rect) override
    {
        RecordedCall& call = logCall("createDevicePathBufferFromShape2D");
        call.m_object = p_shape;
        call.m_rect = p_rect;
        // The shape and rectangle are in the log alone; the new path buffer does not learn them
        // here.
        return createdObject<vek::IDevicePathBuffer>(call, m_refuseOtherCreates);
    }

    bool_t updateDeviceVertexBufferSubData(vek::IDeviceVertexBuffer* p_buffer, size_t p_offset, size_t p_size,
                                           void* p_data) override
    {
        // The bytes are not written into the buffer. With m_keepBytes set they can be read from
        // m_bytes of the call, where they begin at index 0 whatever p_offset is.
        return logSubData("updateDeviceVertexBufferSubData", p_buffer, p_offset, p_size, p_data);
    }

    vek::IDeviceVertexBuffer* createDeviceVertexBuffer(const vek::VertexAttributesMap& p_attributes, size_t p_size,
                                                       void* p_data) override
    {
        RecordedCall& call = logData("createDeviceVertexBuffer", p_size, p_data);
        // The attributes are set on the buffer and not logged, so a test reads them from the
        // object in m_result. The reference captures are fine because the set-up runs before this
        // function returns.
        return createdObject<vek::IDeviceVertexBuffer>(call, m_refuseOtherCreates, [&](auto* p_made) {
            p_made->setVertexAttributes(p_attributes);
        });
    }

    bool_t updateDeviceIndexBufferSubData(vek::IDeviceIndexBuffer* p_buffer, size_t p_offset, size_t p_size,
                                          void* p_data) override
    {
        return logSubData("updateDeviceIndexBufferSubData", p_buffer, p_offset, p_size, p_data);
    }

    vek::IDeviceIndexBuffer* createDeviceIndexBuffer(vek::VariableTypeEnum p_indexType, size_t p_size,
                                                     void* p_data) override
    {
        RecordedCall& call = logData("createDeviceIndexBuffer", p_size, p_data);
        // The index type is found on the made buffer, the data and its size in bytes in the log.
        // The number of indices is not worked out here.
        return createdObject<vek::IDeviceIndexBuffer>(call, m_refuseOtherCreates, [p_indexType](auto* p_made) {
            p_made->setIndexType(p_indexType);
        });
    }

    bool_t updateDeviceUniformBuffer(vek::IDeviceUniformBuffer* p_deviceBuffer, vek::IUniformBuffer* p_buffer,
                                     const vek::IUniformBufferDescriptor* p_descriptor) override
    {
        (void)p_descriptor;
        // The descriptor of an update is not logged, whereas the create keeps it in m_object2.
        return logUpdate("updateDeviceUniformBuffer", p_deviceBuffer, p_buffer);
    }

    vek::IDeviceUniformBuffer* createDeviceUniformBuffer(vek::IUniformBuffer* p_buffer,
                                                         const vek::IUniformBufferDescriptor* p_descriptor) override
    {
        RecordedCall& call = logObjects("createDeviceUniformBuffer", p_buffer, p_descriptor);
        // A flag of its own lets a test refuse uniform buffers while vertex and index buffers are
        // still made. The new object is linked to its source buffer, which callers can ask for
        // later.
        return createdObject<vek::IDeviceUniformBuffer>(call, m_refuseUniformBuffer, [p_buffer](auto* p_made) {
            p_made->setUniformBuffer(p_buffer);
        });
    }

    bool_t updateDeviceStorageBufferSubData(vek::IDeviceStorageBuffer* p_buffer, size_t p_offset, size_t p_size,
                                            void* p_data) override
    {
        return logSubData("updateDeviceStorageBufferSubData", p_buffer, p_offset, p_size, p_data);
    }

    vek::IDeviceStorageBuffer* createDeviceStorageBuffer(size_t p_size, void* p_data) override
    {
        // logData returns the log entry by reference and createdObject writes the result into the
        // same entry, so the create leaves one call in the log.
        return createdObject<vek::IDeviceStorageBuffer>(logData("createDeviceStorageBuffer", p_size, p_data),
                                                        m_refuseOtherCreates);
    }

    // --- 2D command buffers ---

    vek::IDeviceCommandBuffer2D* beginCommandBuffer2D(vek::IDeviceCommandBuffer2D* p_commandBuffer,
                                                      const vek::Draw2DEnvironment& p_environment) override
    {
        RecordedCall& call = logCall("beginCommandBuffer2D");
        call.m_transform2D = p_environment.m_worldViewMatrix;
        // Kept before the mode is looked at, so a refused begin also replaces the last
        // environment. The log entry has just the world view matrix; the rest has to be read here,
        // before the next begin.
        m_lastEnvironment2D = p_environment;
        vek::IDeviceCommandBuffer2D* buffer =
            beginBuffer<RecordingCommandBuffer2D>(call, p_commandBuffer, m_buffer2DMode, "2D");
        // Null after a refusal. A reused buffer gets the matrix as well, or it would keep the one
        // from its previous begin.
        if (buffer != nullptr) {
            buffer->setWorldViewMatrix(p_environment.m_worldViewMatrix);
        }
        return buffer;
    }

    void endCommandBuffer2D(vek::IDeviceCommandBuffer2D* p_commandBuffer) override
    {
        endBuffer<RecordingCommandBuffer2D>("endCommandBuffer2D", p_commandBuffer);
    }

    void cmdDraw2DSetClipRect(vek::IDeviceCommandBuffer2D* p_commandBuffer, const vek::Rect<float>& p_rect,
                              const vek::Matrix3x3<float>& p_transform) override
    {
        // The set and restore operations differ in their name and in the kind of the record;
        // clipCall does the rest. No clip stack is kept, so unbalanced pairs have to be found by
        // the test in the log.
        clipCall("cmdDraw2DSetClipRect", p_commandBuffer, p_rect, p_transform, vek::VEK_DEVICE_DRAW_2D_SET_CLIP_RECT);
    }

    void cmdDraw2DRestoreClipRect(vek::IDeviceCommandBuffer2D* p_commandBuffer, const vek::Rect<float>& p_rect,
                                  const vek::Matrix3x3<float>& p_transform) override
    {
        clipCall("cmdDraw2DRestoreClipRect", p_commandBuffer, p_rect, p_transform,
                 vek::VEK_DEVICE_DRAW_2D_RESTORE_CLIP_RECT);
    }

    void cmdDraw2DLine(vek::IDeviceCommandBuffer2D* p_commandBuffer, const vek::Rect<float>& p_rect,
                       const vek::Vector2<float>& p_from, const vek::Vector2<float>& p_to, double p_width,
                       bool_t p_flag, const vek::Matrix3x3<float>* p_transform,
                       vek::IDeviceUniformBuffer* p_uniformBuffer, vek::IDrawingAttribute* p_drawing) override
    {
        RecordedCall& call = logCall("cmdDraw2DLine");
        call.m_rect = p_rect;
        call.m_position = p_from;
        call.m_position2 = p_to;
        call.m_value = p_width;
        // bool_t may hold other values than 0 and 1, so it is compared with 0 to store a true
        // bool.
        call.m_flag = p_flag != 0;
        setTransform(call, p_transform);
        call.m_uniformBuffer = p_uniformBuffer;
        call.m_stroke = p_drawing;
        // Appending comes last because it can refuse the buffer and return; the arguments are in
        // the log by then.
        append2D(call, p_commandBuffer, vek::VEK_DEVICE_DRAW_2D_LINE, p_transform, p_uniformBuffer);
    }

    void cmdDraw2DRect(vek::IDeviceCommandBuffer2D* p_commandBuffer, const vek::Rect<float>& p_rect,
                       const vek::Rect<float>& p_drawRect, const vek::Matrix3x3<float>* p_transform,
                       vek::IDeviceUniformBuffer* p_uniformBuffer, vek::IDrawingAttribute* p_fill,
                       vek::IDrawingAttribute* p_stroke) override
    {
        RecordedCall& call = logCall("cmdDraw2DRect");
        call.m_rect = p_rect;
        call.m_rect2 = p_drawRect;
        setTransform(call, p_transform);
        call.m_uniformBuffer = p_uniformBuffer;
        call.m_fill = p_fill;
        call.m_stroke = p_stroke;
        // The record in the list has just the kind, transform and uniform buffer. Both rectangles
        // and the attributes have to be checked through the log.
        append2D(call, p_commandBuffer, vek::VEK_DEVICE_DRAW_2D_RECT, p_transform, p_uniformBuffer);
    }

    void cmdDraw2DFramedRect(vek::IDeviceCommandBuffer2D* p_commandBuffer, const vek::Rect<float>& p_rect,
                             bool_t p_flag, const vek::Rect<float>& p_rect1, const vek::Rect<float>& p_rect2,
                             const vek::Rect<float>& p_rect3, const vek::Rect<float>& p_rect4,
                             const vek::Rect<float>& p_rect5, const vek::Matrix3x3<float>& p_transform,
                             vek::IDrawingAttribute* p_fill, vek::IDrawingAttribute* p_stroke) override
    {
        RecordedCall& call = logCall("cmdDraw2DFramedRect");
        call.m_rect = p_rect;
        call.m_rect2 = p_rect1;
        // Kept in argument order, so index 0 is p_rect1 and index 4 is p_rect5.
        call.m_frameRects = {p_rect1, p_rect2, p_rect3, p_rect4, p_rect5};
        call.m_flag = p_flag != 0;
        call.m_transformPointer = &p_transform;
        call.m_transform2D = p_transform;
        call.m_fill = p_fill;
        call.m_stroke = p_stroke;
        // The record has the same kind as that of a plain rectangle, so the list does not tell
        // them apart; the name of the call does. This operation has no uniform buffer argument,
        // hence the null.
        append2D(call, p_commandBuffer, vek::VEK_DEVICE_DRAW_2D_RECT, &p_transform, nullptr);
    }

    void cmdDraw2DPathBuffer(vek::IDeviceCommandBuffer2D* p_commandBuffer, vek::IDevicePathBuffer* p_pathBuffer,
                             const vek::Matrix3x3<float>* p_transform, vek::IDeviceUniformBuffer* p_uniformBuffer,
                             vek::IDrawingAttribute* p_fill, vek::IDrawingAttribute* p_stroke) override
    {
        RecordedCall& call = logCall("cmdDraw2DPathBuffer");
        // The path buffer is logged without a reference and without a check of its device; the
        // appended record does not hold it either.
        call.m_object = p_pathBuffer;
        setTransform(call, p_transform);
        call.m_uniformBuffer = p_uniformBuffer;
        call.m_fill = p_fill;
        call.m_stroke = p_stroke;
        append2D(call, p_commandBuffer, vek::VEK_DEVICE_DRAW_2D_PATH_BUFFER, p_transform, p_uniformBuffer);
    }

    vek::DeviceDraw2DTextCommand* cmdDraw2DText(vek::IDeviceCommandBuffer2D* p_commandBuffer, const char* p_text,
                                                size_t p_length, vek::TextIndentationEnum p_indentation,
                                                const vek::FontDescription* p_font, const vek::TextPage* p_page,
                                                const vek::Rect<float>* p_rect,
                                                const vek::Matrix3x3<float>* p_transform,
                                                vek::IDeviceUniformBuffer* p_uniformBuffer,
                                                vek::IDrawingAttribute* p_fill, vek::IDrawingAttribute* p_stroke,
                                                vek::IDrawingAttribute* p_cursor,
                                                vek::IDrawingAttribute* p_selection) override
    {
        RecordedCall& call = logCall("cmdDraw2DText");
        call.m_buffer2D = p_commandBuffer;
        setRun(call, p_text, p_length);
        call.m_indentation = static_cast<int>(p_indentation);
        call.m_fontDescription = p_font;
        call.m_textPage = p_page;
        // The rectangle is optional. Its address also goes to m_object below, so a null there
        // means that m_rect was not filled.
        if (p_rect != nullptr) {
            call.m_rect = *p_rect;
        }
        call.m_object = p_rect;
        setTransform(call, p_transform);
        call.m_uniformBuffer = p_uniformBuffer;
        call.m_fill = p_fill;
        // The colour is read at the time of the call, so a later change to the attribute's
        // uniforms does not alter what the log says the text was drawn with.
        call.m_color = uniformColor(p_fill);
        call.m_stroke = p_stroke;
        call.m_cursor = p_cursor;
        call.m_selection = p_selection;
        // Tested before the buffer, so with m_refuseText set even a null buffer gives this quiet
        // refusal: m_refused is set, no warning is written, and no record is appended.
        if (m_refuseText) {
            call.m_refused = true;
            return nullptr;
        }
        if (!acceptsBuffer(call, p_commandBuffer)) {
            return nullptr;
        }
        // A real text record, not a RecordedDraw2DCommand, because the caller passes it back to
        // the prepare, run, cursor and selection operations. It is made after the checks, so a
        // refusal leaves nothing to free.
        vek::DeviceDraw2DTextCommand* command = new vek::DeviceDraw2DTextCommand();
        command->setText(p_text);
        command->setTextLength(p_length);
        command->setIndentation(p_indentation);
        command->setFontDescription(p_font);
        command->setTextPage(p_page);
        command->setRect(p_rect);
        if (p_transform != nullptr) {
            command->setTransform(*p_transform);
        }
        command->setUniformBuffer(p_uniformBuffer);
        // The list takes the record and the caller gets the same pointer, for use as long as the
        // buffer keeps its records. Dropping them by a new begin ends that.
        p_commandBuffer->getMutableDrawCommands().pushBack(command);
        call.m_textCommand = command;
        call.m_result = command;
        // Marked as made by the call, so forgetMadeResult can drop a test's name for an older
        // object that had the same address.
        call.m_resultMade = true;
        return command;
    }

    void cmdDraw2DTextPrepareResources(vek::IDeviceCommandBuffer2D* p_commandBuffer,
                                       vek::DeviceDraw2DTextCommand* p_command, vek::IDeviceFontFace* p_fontFace,
                                       const vek::HashMap<unsigned int, unsigned int>& p_glyphs) override
    {
        RecordedCall& call = logCall("cmdDraw2DTextPrepareResources");
        call.m_buffer2D = p_commandBuffer;
        call.m_textCommand = p_command;
        call.m_object = p_fontFace;
        call.m_glyphs = sortedKeys(p_glyphs);
        // The face is checked after the buffer and the command have passed, so one call gives at
        // most one warning. The answer of acceptsFace is not used because there is nothing left to
        // do but mark the refusal.
        if (acceptsTextCommand(call, p_commandBuffer, p_command)) {
            acceptsFace(call, p_fontFace, "Unable to prepare the text resources");
        }
    }

    // Draws one run at p_origin. Outputs, like a device's: with the cursor
    // enabled and the cursor pointer within [run, run + length], cursor drawn
    // becomes true and cursor x = origin x + 8 x (characters before the
    // cursor); with the selection enabled, every character whose first byte
    // lies in [selection start, selection end) widens the selection minimum
    // and maximum x to its cell and sets line has selection. Outputs are only
    // written when set, never cleared.
    void cmdDraw2DTextBitmapRendering VEK_GRAPHICS_DEVICE_TEXT_RENDERING_PARAMS override
    {
        VEK_TEST_RECORDING_CALL(drawRun, "cmdDraw2DTextBitmapRendering", VEK_GRAPHICS_DEVICE_TEXT_RENDERING_ARGS);
    }

    // Both renderings give the same positions. A test can thus switch between them and expect
    // equal layouts, with just the logged name differing.
    void cmdDraw2DTextPathRendering VEK_GRAPHICS_DEVICE_TEXT_RENDERING_PARAMS override
    {
        VEK_TEST_RECORDING_CALL(drawRun, "cmdDraw2DTextPathRendering", VEK_GRAPHICS_DEVICE_TEXT_RENDERING_ARGS);
    }

    void cmdDraw2DTextInsertCursor(vek::IDeviceCommandBuffer2D* p_commandBuffer,
                                   vek::DeviceDraw2DTextCommand* p_command, const vek::Vector2<float>& p_position,
                                   const vek::Rect<float>& p_rect, bool_t p_visible, float p_top,
                                   float p_height) override
    {
        RecordedCall& call = logCall("cmdDraw2DTextInsertCursor");
        call.m_buffer2D = p_commandBuffer;
        call.m_textCommand = p_command;
        call.m_position = p_position;
        call.m_rect = p_rect;
        call.m_flag = p_visible != 0;
        call.m_lineTop = p_top;
        call.m_lineHeight = p_height;
        // Called for its check alone: it warns and marks the call when the buffer or record is
        // unusable. The record's content does not change; cursor data is read from the log.
        acceptsTextCommand(call, p_commandBuffer, p_command);
    }

    void cmdDraw2DTextInsertSelectionRect(vek::IDeviceCommandBuffer2D* p_commandBuffer,
                                          vek::DeviceDraw2DTextCommand* p_command,
                                          const vek::Rect<float>& p_rect) override
    {
        RecordedCall& call = logCall("cmdDraw2DTextInsertSelectionRect");
        call.m_buffer2D = p_commandBuffer;
        call.m_textCommand = p_command;
        call.m_rect = p_rect;
        // As with the cursor, the rectangle goes to the log and not into the text record.
        acceptsTextCommand(call, p_commandBuffer, p_command);
    }

    // --- the fixed font ---

    // x 0, y -10, width and advance 8 per character, height 14; with a
    // maximum width above 0 the measurement stops before the first
    // character that no longer fits, and that character is answered.
    const char* calculateTextExtentsBitmapRendering VEK_GRAPHICS_DEVICE_TEXT_EXTENTS_PARAMS override
    {
        return VEK_TEST_RECORDING_CALL(measure, "calculateTextExtentsBitmapRendering",
                                       VEK_GRAPHICS_DEVICE_TEXT_EXTENTS_ARGS);
    }

    // Same measurement as the bitmap variant, under its own name in the log, so a test can see
    // which rendering the caller measured for.
    const char* calculateTextExtentsPathRendering VEK_GRAPHICS_DEVICE_TEXT_EXTENTS_PARAMS override
    {
        return VEK_TEST_RECORDING_CALL(measure, "calculateTextExtentsPathRendering",
                                       VEK_GRAPHICS_DEVICE_TEXT_EXTENTS_ARGS);
    }

    // True, with the byte offset of the character whose cell holds the
    // point, when the point lies in [origin x, origin x + 8n) x
    // [origin y, origin y + height).
    bool_t pointInTextToRender(vek::IDeviceFontFace* p_fontFace, const vek::Vector2<float>& p_origin,
                               const char* p_text, size_t p_length, const char* p_mask,
                               const vek::Vector2<float>& p_point, float p_height, uint32_t& p_index) override
    {
        RecordedCall& call = logCall("pointInTextToRender");
        call.m_object = p_fontFace;
        call.m_position = p_origin;
        call.m_position2 = p_point;
        setRun(call, p_text, p_length);
        setMask(call, p_mask);
        call.m_value = p_height;
        if (!acceptsFace(call, p_fontFace, "Unable to find the point in the text")) {
            return 0;
        }
        // Tests the left, top and bottom edges; the right edge needs the number of characters and
        // is found by the loop running out. The left and top edges belong to the area and the
        // bottom one does not. p_index is left as it was when the answer is 0.
        if (p_text == nullptr || p_point.x < p_origin.x || p_point.y < p_origin.y ||
            p_point.y >= p_origin.y + p_height) {
            return 0;
        }
        const char* end = p_text + p_length;
        float cell = p_origin.x;
        for (const char* at = p_text; at < end; at += recordingCharacterLength(at, end)) {
            // The first cell whose right edge lies beyond the point holds it. With origin x 20 and
            // "abc", the right edges are 28, 36 and 44; a point at x 36 fails the first two tests
            // and gives index 2, so a shared edge belongs to the character on its right.
            if (p_point.x < cell + kRecordingFontAdvance) {
                // An offset in bytes, not in characters: after one two-byte character the second
                // cell answers 2.
                p_index = static_cast<uint32_t>(at - p_text);
                call.m_count = p_index;
                return 1;
            }
            cell += kRecordingFontAdvance;
        }
        return 0;
    }

    // --- 3D command buffers ---

    vek::IDeviceCommandBuffer3D* beginCommandBuffer3D(vek::IDeviceCommandBuffer3D* p_commandBuffer,
                                                      const vek::Draw3DEnvironment& p_environment) override
    {
        RecordedCall& call = logCall("beginCommandBuffer3D");
        call.m_transform3D = p_environment.m_worldViewMatrix;
        // Replaced on refused begins too, as for 2D. The projection matrix is not in the log
        // entry, so this copy is the place to check it when no buffer was answered.
        m_lastEnvironment3D = p_environment;
        vek::IDeviceCommandBuffer3D* buffer =
            beginBuffer<RecordingCommandBuffer3D>(call, p_commandBuffer, m_buffer3DMode, "3D");
        if (buffer != nullptr) {
            buffer->setWorldViewMatrix(p_environment.m_worldViewMatrix);
            // The 3D buffer also needs the projection, which a 2D buffer has no counterpart for.
            // Both matrices are set again on a reused buffer.
            buffer->setProjectionMatrix(p_environment.m_projectionMatrix);
        }
        return buffer;
    }

    void endCommandBuffer3D(vek::IDeviceCommandBuffer3D* p_commandBuffer) override
    {
        endBuffer<RecordingCommandBuffer3D>("endCommandBuffer3D", p_commandBuffer);
    }

    void cmdDraw3DVertexBuffer(vek::IDeviceCommandBuffer3D* p_commandBuffer, vek::IDeviceVertexBuffer* p_vertexBuffer,
                               vek::IDeviceIndexBuffer* p_indexBuffer, uint32_t p_first, uint32_t p_count,
                               const vek::Matrix4x4<float>* p_transform, vek::IMaterialGraphicsAttribute* p_material,
                               vek::IDeviceUniformBuffer* p_uniformBuffer, vek::IDeviceStorageBuffer* p_storageBuffer,
                               const vek::Box<float>* p_bounds) override
    {
        RecordedCall& call = logCall("cmdDraw3DVertexBuffer");
        call.m_buffer3D = p_commandBuffer;
        call.m_vertexBuffer = p_vertexBuffer;
        call.m_indexBuffer = p_indexBuffer;
        call.m_first = p_first;
        call.m_count = p_count;
        call.m_transformPointer = p_transform;
        if (p_transform != nullptr) {
            call.m_transform3D = *p_transform;
        }
        call.m_material = p_material;
        call.m_uniformBuffer = p_uniformBuffer;
        call.m_storageBuffer = p_storageBuffer;
        call.m_boundsPointer = p_bounds;
        if (p_bounds != nullptr) {
            call.m_bounds = *p_bounds;
        }
        // The checks run from the buffer to the resources, and the first that fails decides the
        // warning. No record exists yet, so the early returns leave neither an object nor a
        // reference behind.
        if (!acceptsBuffer(call, p_commandBuffer)) {
            return;
        }
        // An index buffer is required: a draw with vertices alone is refused. The material,
        // storage buffer, uniform buffer, transform and bounds are not checked, so null is let
        // through for them.
        if (p_vertexBuffer == nullptr || p_indexBuffer == nullptr) {
            VEK_LOG_WARN("The vertex or index buffer is NULL. Unable to draw");
            call.m_refused = true;
            return;
        }
        // Compares owners by address. A buffer made by a second recording device is refused, which
        // catches resources kept across a change of device.
        if (p_vertexBuffer->getGraphicsDevice(0) != self() || p_indexBuffer->getGraphicsDevice(0) != self()) {
            VEK_LOG_WARN("The vertex or index buffer belongs to another graphics device. Unable to draw");
            call.m_refused = true;
            return;
        }
        RecordedDraw3DCommand* command = new RecordedDraw3DCommand(vek::VEK_DEVICE_DRAW_3D_VERTEX_BUFFER);
        if (p_transform != nullptr) {
            command->setTransform(*p_transform);
        }
        command->setUniformBuffer(p_uniformBuffer);
        // The record takes its own references, so the caller may release the buffers and material
        // after the draw; they stay alive until the record is destroyed. The bounds, the first
        // index and the count are in the log alone.
        vek::vek_replaceCountedReference(command->m_vertexBuffer, p_vertexBuffer);
        vek::vek_replaceCountedReference(command->m_indexBuffer, p_indexBuffer);
        vek::vek_replaceCountedReference(command->m_material, p_material);
        vek::vek_replaceCountedReference(command->m_storageBuffer, p_storageBuffer);
        p_commandBuffer->getMutableDrawCommands().pushBack(command);
    }

    void cmdDraw3DClearDepthBuffer(vek::IDeviceCommandBuffer3D* p_commandBuffer, const vek::Rect<float>& p_rect,
                                   float p_depth) override
    {
        RecordedCall& call = logCall("cmdDraw3DClearDepthBuffer");
        call.m_buffer3D = p_commandBuffer;
        call.m_rect = p_rect;
        call.m_value = p_depth;
        // The rectangle and depth are not part of the record, which has just its kind; tests find
        // them in the log entry.
        if (acceptsBuffer(call, p_commandBuffer)) {
            p_commandBuffer->getMutableDrawCommands().pushBack(
                new RecordedDraw3DCommand(vek::VEK_DEVICE_DRAW_3D_CLEAR_DEPTH_BUFFER));
        }
    }

    // --- the frame ---

    bool_t beginFrameRendering(const vek::ColorRGBA<float>& p_clearColor, float p_clearDepth) override
    {
        RecordedCall& call = logCall("beginFrameRendering");
        call.m_color = p_clearColor;
        call.m_value = p_clearDepth;
        // The setting is answered without any frame state being kept, so matching begin and end
        // calls is left to the test, by way of names().
        return m_beginFrameResult;
    }

    void endFrameRendering(bool_t p_present) override { logCall("endFrameRendering").m_flag = p_present != 0; }

    void setViewport(const vek::Rect<int>& p_viewport) override { logCall("setViewport").m_intRect = p_viewport; }

    void setScissor(const vek::Rect<int>& p_scissor) override { logCall("setScissor").m_intRect = p_scissor; }

    void setDisplayScaling(double p_scaling) override { logCall("setDisplayScaling").m_value = p_scaling; }

    void clearColor(const vek::ColorRGBA<float>& p_color) override { logCall("clearColor").m_color = p_color; }

    void clearDepth(float p_depth) override { logCall("clearDepth").m_value = p_depth; }

    void drawFilterColorMask(const vek::ColorRGBA<float>& p_color) override
    {
        logCall("drawFilterColorMask").m_color = p_color;
    }

    void drawFilterImageMask(vek::IDeviceImageTexture2D* p_mask, float p_value) override
    {
        RecordedCall& call = logCall("drawFilterImageMask");
        call.m_object = p_mask;
        call.m_value = p_value;
    }

    void drawFilterGaussianBlur(float p_radius) override { logCall("drawFilterGaussianBlur").m_value = p_radius; }

    void execCommandBuffer2D(vek::IDeviceCommandBuffer2D* p_commandBuffer) override
    {
        // Logs which buffer was executed and does not run through its records. Its device, null
        // and an open recording are not checked either; a test can look at the buffer's draw
        // command list instead.
        logCall("execCommandBuffer2D").m_buffer2D = p_commandBuffer;
    }

    void execCommandBuffer3D(vek::IDeviceCommandBuffer3D* p_commandBuffer) override
    {
        logCall("execCommandBuffer3D").m_buffer3D = p_commandBuffer;
    }

    // --- settings, read by the operations above ---

    // Capability number to value, reported as it stands.
    std::map<unsigned int, unsigned int> m_capabilities;
    // The result settings are the plain answers of the operations they are named in. Setting one
    // to 0 simulates a failure without a warning and without m_refused.
    bool_t m_initializeResult;
    bool_t m_setDrawableResult;
    bool_t m_prepareResult;
    bool_t m_beginFrameResult;
    // The answer of every update operation.
    bool_t m_updateResult;
    // Separate from m_updateResult, so glyph updates can fail while other updates succeed. It is
    // used after the face has been accepted.
    bool_t m_updateGlyphsResult;
    // Read on each begin, so a test can change the policy between frames, for example to make the
    // second begin fail.
    BufferMode m_buffer2DMode;
    BufferMode m_buffer3DMode;
    // Whether creates and updates from data copy the bytes they are given
    // (their sizes must then be true).
    bool m_keepBytes = false;
    // What the last 2D and 3D command buffers were begun with.
    vek::Draw2DEnvironment m_lastEnvironment2D;
    vek::Draw3DEnvironment m_lastEnvironment3D;
    // Unlike the other refused creates, this one writes a warning and sets m_refused on the call.
    bool m_refuseFontFace;
    bool m_refuseDeviceMaterial;
    bool m_refuseUniformBuffer;
    // Textures, path, vertex, index and storage buffers, drawables.
    bool m_refuseOtherCreates;
    // cmdDraw2DText answers NULL.
    bool m_refuseText;
    // Off, calls are not logged (benchmarks: the log grows by one entry per
    // call until clearCalls); the operations work the same.
    bool m_logCalls;

    // Grows at the end, so pointers and references to its entries last until the next logged call
    // at the longest. Pointers inside the entries hold no references to the objects they name.
    std::vector<RecordedCall> m_calls;

private:
    RecordedCall& logCall(const char* p_name)
    {
        // The shared entry keeps what earlier operations wrote. That works because the operations
        // write to their entry and do not base decisions on what it contains; code that started to
        // read it would see stale values when logging is off.
        if (!m_logCalls) {
            // Written and never read: no reset.
            m_scratch.m_name = p_name;
            return m_scratch;
        }
        m_calls.emplace_back();
        m_calls.back().m_name = p_name;
        // A reference into the vector: another logCall before its last use could move the storage
        // and leave it dangling. An operation therefore must not call another logging operation
        // while it still writes to its entry.
        return m_calls.back();
    }

    // A template over the map type because it needs just begin, end and entries with m_first. An
    // empty map gives an empty list.
    template <class Map>
    static std::vector<unsigned int> sortedKeys(const Map& p_map)
    {
        std::vector<unsigned int> keys;
        for (auto it = p_map.begin(); it != p_map.end(); ++it) {
            keys.push_back(it->m_first);
        }
        std::sort(keys.begin(), keys.end());
        return keys;
    }

    static void setTransform(RecordedCall& p_call, const vek::Matrix3x3<float>* p_transform)
    {
        // The address is stored even when null; the matrix is copied when there is one, so the log
        // stays right if the caller changes its matrix afterwards.
        p_call.m_transformPointer = p_transform;
        if (p_transform != nullptr) {
            p_call.m_transform2D = *p_transform;
        }
    }

    static void setRun(RecordedCall& p_call, const char* p_text, size_t p_length)
    {
        p_call.m_textPointer = p_text;
        if (p_text != nullptr) {
            // With a null text the length is ignored and m_text stays as it was, which is empty in
            // a new entry.
            p_call.m_text.assign(p_text, p_length);
        }
    }

    static ptrdiff_t runOffset(const char* p_run, const char* p_pointer)
    {
        // Both pointers must lead into the same text for the difference to have a meaning. For a
        // run starting at byte 10 of a text and a cursor at byte 4 the offset is -6: pointers
        // outside the run are logged as they stand, not clamped.
        return p_run == nullptr || p_pointer == nullptr ? 0 : p_pointer - p_run;
    }

    // Member 0 of the attribute's uniforms when it is a colour (a colour
    // attribute's), else all zero.
    static vek::ColorRGBA<float> uniformColor(vek::IDrawingAttribute* p_attribute)
    {
        // Walks from the attribute to its uniforms to the value, with a null at any step ending in
        // the zero colour. The type is tested before the value is read as a colour, so attributes
        // whose first uniform is something else also give zero.
        vek::IUniformBuffer* uniforms = p_attribute != nullptr ? p_attribute->getMutableMaterialUniforms(0) : nullptr;
        vek::VariableValue* value = uniforms != nullptr ? uniforms->getUniform(0) : nullptr;
        if (value == nullptr || value->getType() != vek::VEK_VARIABLE_COLOR_RGBA_FLOAT) {
            return vek::ColorRGBA<float>(0.0f, 0.0f, 0.0f, 0.0f);
        }
        return value->getValueColorRGBAFloat();
    }

    static void setMask(RecordedCall& p_call, const char* p_mask)
    {
        p_call.m_hasMask = p_mask != nullptr;
        if (p_mask != nullptr) {
            // The mask comes without a length and is copied up to its terminating zero, unlike the
            // run's text.
            p_call.m_mask = p_mask;
        }
    }

    // p_resource on this device, answered by the call.
    template <class Interface>
    Interface* created(RecordedCall& p_call, Interface* p_resource)
    {
        // A null here would be a failed allocation or create in the test device itself, not a
        // refusal; refusals are answered before this is reached.
        VEK_ASSERT(p_resource != NULL);
        // Without the owner set, the ownership checks of later operations would turn the object
        // away as belonging to another device.
        p_resource->setGraphicsDevice(static_cast<vek::IGraphicsDevice*>(this));
        p_call.m_result = p_resource;
        p_call.m_resultMade = true;
        return p_resource;
    }

    // A new object of the module on this device, or NULL when p_refuse.
    template <class Interface>
    Interface* createdObject(RecordedCall& p_call, bool p_refuse)
    {
        // The refusal is decided before anything is made, so no object is created just to be
        // dropped, and m_result and m_resultMade keep their defaults in a new entry.
        return p_refuse ? nullptr : created(p_call, vek_createObject<Interface>());
    }

    // The same, set up by p_setUp when made.
    template <class Interface, class SetUp>
    Interface* createdObject(RecordedCall& p_call, bool p_refuse, SetUp p_setUp)
    {
        Interface* resource = createdObject<Interface>(p_call, p_refuse);
        if (resource != nullptr) {
            // Runs when the device is already set and the result already logged, and is skipped
            // after a refusal, so a set-up function need not test its pointer for null.
            p_setUp(resource);
        }
        return resource;
    }

    RecordedCall& logObjects(const char* p_name, const void* p_object, const void* p_object2)
    {
        RecordedCall& call = logCall(p_name);
        // The conversion to void happens at the caller, from the static type used there, and that
        // type decides which address is stored.
        call.m_object = p_object;
        call.m_object2 = p_object2;
        return call;
    }

    bool_t logUpdate(const char* p_name, const void* p_object, const void* p_object2)
    {
        // The device object is not changed by an update; the entry and the set answer are the
        // whole effect.
        logObjects(p_name, p_object, p_object2);
        return m_updateResult;
    }

    bool_t logTextureCopy(const char* p_name, const void* p_source, const void* p_destination,
                          const vek::Rect<int>& p_sourceRect, int32_t p_x, int32_t p_y)
    {
        RecordedCall& call = logObjects(p_name, p_source, p_destination);
        call.m_intRect = p_sourceRect;
        // The target point is stored as floats to share the position field; integers up to
        // 16777216 in size are kept exactly.
        call.m_position = vek::Vector2<float>(static_cast<float>(p_x), static_cast<float>(p_y));
        return m_updateResult;
    }

    // A create from data: the data and its size.
    RecordedCall& logData(const char* p_name, size_t p_size, void* p_data)
    {
        RecordedCall& call = logCall(p_name);
        // The address of the caller's data, for comparing. To check the content, set m_keepBytes,
        // as the data may be gone when the test looks.
        call.m_object = p_data;
        call.m_count = static_cast<uint32_t>(p_size);
        keepBytes(call, p_size, p_data);
        return call;
    }

    void keepBytes(RecordedCall& p_call, size_t p_size, const void* p_data) const
    {
        // Null data, such as a create that just reserves space, leaves m_bytes empty even if
        // p_size is above 0.
        if (m_keepBytes && p_data != nullptr) {
            const uint8_t* bytes = static_cast<const uint8_t*>(p_data);
            p_call.m_bytes.assign(bytes, bytes + p_size);
        }
    }

    bool_t logSubData(const char* p_name, const void* p_buffer, size_t p_offset, size_t p_size, void* p_data)
    {
        // Buffer first, data pointer second, then the offset and size in m_first and m_count. The
        // range is not compared with the size of the buffer.
        RecordedCall& call = logObjects(p_name, p_buffer, p_data);
        call.m_first = static_cast<uint32_t>(p_offset);
        call.m_count = static_cast<uint32_t>(p_size);
        keepBytes(call, p_size, p_data);
        return m_updateResult;
    }

    // Two overloads, so that the templates for checking, beginning and ending a buffer can be
    // written once and still store into the field of the right dimension.
    static void keepBuffer(RecordedCall& p_call, vek::IDeviceCommandBuffer2D* p_buffer)
    {
        p_call.m_buffer2D = p_buffer;
    }
    static void keepBuffer(RecordedCall& p_call, vek::IDeviceCommandBuffer3D* p_buffer)
    {
        p_call.m_buffer3D = p_buffer;
    }

    template <class Buffer>
    bool acceptsBuffer(RecordedCall& p_call, Buffer* p_commandBuffer)
    {
        // Logged before the checks, so a call refused for a foreign buffer shows which one it was.
        keepBuffer(p_call, p_commandBuffer);
        if (p_commandBuffer == nullptr) {
            VEK_LOG_WARN("The argument commandBuffer is NULL. Unable to record the command");
            p_call.m_refused = true;
            return false;
        }
        // The argument 0 asks for the owner without adding a reference, so the comparison has
        // nothing to release. Both sides are compared as addresses.
        if (p_commandBuffer->getGraphicsDevice(0) != self()) {
            VEK_LOG_WARN("The command buffer belongs to another graphics device. Unable to record the command");
            p_call.m_refused = true;
            return false;
        }
        return true;
    }

    // Begins p_commandBuffer again, or a new buffer, as p_mode says; NULL
    // with a warning when refused. p_dimension is "2D" or "3D".
    template <class Recording, class Buffer>
    Buffer* beginBuffer(RecordedCall& p_call, Buffer* p_commandBuffer, BufferMode p_mode, const char* p_dimension)
    {
        keepBuffer(p_call, p_commandBuffer);
        // The refusal comes first, before the given buffer is looked at: in this mode a foreign
        // buffer gives this warning and not the one about its owner.
        if (p_mode == BUFFER_REFUSE) {
            VEK_LOG_WARN("The device refuses to begin a %s command buffer", p_dimension);
            p_call.m_refused = true;
            return nullptr;
        }
        // Null is allowed here and means that a new buffer is wanted. A foreign buffer is refused
        // even under BUFFER_NEW, where it would not have been used.
        if (p_commandBuffer != nullptr && p_commandBuffer->getGraphicsDevice(0) != self()) {
            VEK_LOG_WARN("The command buffer belongs to another graphics device. Unable to begin it");
            p_call.m_refused = true;
            return nullptr;
        }
        Buffer* buffer = p_commandBuffer;
        // Under BUFFER_NEW a given buffer is left as it is, with its records and its recording
        // flag; the caller gets another object and still has to release the old one.
        if (buffer == nullptr || p_mode == BUFFER_NEW) {
            buffer = new Recording();
            buffer->setGraphicsDevice(self());
            p_call.m_resultMade = true;
        } else {
            // The old records go before new commands are added, so a reused buffer holds one
            // recording at a time. m_resultMade stays false because the object, and a test's name
            // for it, are the same as before.
            buffer->clearDrawCommands();
        }
        // The interface may be implemented by another class, so the flags are updated when the
        // buffer really is a recording one; otherwise the begin still succeeds.
        if (Recording* recording = dynamic_cast<Recording*>(buffer)) {
            recording->m_recording = true;
            ++recording->m_beginCount;
        }
        p_call.m_result = buffer;
        return buffer;
    }

    template <class Recording, class Buffer>
    void endBuffer(const char* p_name, Buffer* p_commandBuffer)
    {
        keepBuffer(logCall(p_name), p_commandBuffer);
        // A dynamic_cast of null gives null, so ending a null buffer is logged and does nothing
        // else. The owner is not checked and no warning is written.
        if (Recording* recording = dynamic_cast<Recording*>(p_commandBuffer)) {
            recording->m_recording = false;
        }
    }

    void clipCall(const char* p_name, vek::IDeviceCommandBuffer2D* p_commandBuffer, const vek::Rect<float>& p_rect,
                  const vek::Matrix3x3<float>& p_transform, uint32_t p_id)
    {
        RecordedCall& call = logCall(p_name);
        call.m_rect = p_rect;
        setTransform(call, &p_transform);
        // Clip records carry the transform but no uniform buffer. The clip rectangle itself stays
        // in the log entry.
        append2D(call, p_commandBuffer, p_id, &p_transform, nullptr);
    }

    bool acceptsTextCommand(RecordedCall& p_call, vek::IDeviceCommandBuffer2D* p_commandBuffer,
                            vek::DeviceDraw2DTextCommand* p_command)
    {
        // The buffer is checked before the command, so with both null the warning is about the
        // buffer. Whether the command lies in this buffer's list is not tested.
        if (!acceptsBuffer(p_call, p_commandBuffer)) {
            return false;
        }
        if (p_command == nullptr) {
            VEK_LOG_WARN("The argument textCommand is NULL. Unable to record the command");
            p_call.m_refused = true;
            return false;
        }
        return true;
    }

    // A NULL face or one of another device: a warning ending in p_unable.
    bool acceptsFace(RecordedCall& p_call, vek::IDeviceFontFace* p_fontFace, const char* p_unable)
    {
        if (p_fontFace == nullptr) {
            // p_unable completes the sentence with what the calling operation could not do, so the
            // warnings of the operations can be told apart in the log output.
            VEK_LOG_WARN("The argument fontFace is NULL. %s", p_unable);
            p_call.m_refused = true;
            return false;
        }
        // Faces are tied to the device that made them. The comparison uses the IGraphicsDevice
        // pointer, the same conversion that created uses when it sets the owner.
        if (p_fontFace->getGraphicsDevice(0) != static_cast<vek::IGraphicsDevice*>(this)) {
            VEK_LOG_WARN("The font face belongs to another graphics device. %s", p_unable);
            p_call.m_refused = true;
            return false;
        }
        return true;
    }

    void append2D(RecordedCall& p_call, vek::IDeviceCommandBuffer2D* p_commandBuffer, uint32_t p_id,
                  const vek::Matrix3x3<float>* p_transform, vek::IDeviceUniformBuffer* p_uniformBuffer)
    {
        if (!acceptsBuffer(p_call, p_commandBuffer)) {
            return;
        }
        // Made after the buffer was accepted, so a refused command leaves no object behind. It is
        // complete before it joins the list.
        RecordedDraw2DCommand* command = new RecordedDraw2DCommand(p_id);
        // Without a transform the record keeps the base class's default, while the null itself can
        // be seen in the log entry.
        if (p_transform != nullptr) {
            command->setTransform(*p_transform);
        }
        command->setUniformBuffer(p_uniformBuffer);
        p_commandBuffer->getMutableDrawCommands().pushBack(command);
    }

    const char* measure(const char* p_name, vek::IDeviceFontFace* p_fontFace, const char* p_text, size_t p_length,
                        const char* p_mask, float p_maximumWidth, vek::TextExtents& p_extents)
    {
        RecordedCall& call = logCall(p_name);
        call.m_object = p_fontFace;
        setRun(call, p_text, p_length);
        setMask(call, p_mask);
        call.m_value = p_maximumWidth;
        // After a refusal the extents are not written and the start of the text is answered, which
        // reads as nothing measured; a caller must not use p_extents in that case.
        if (!acceptsFace(call, p_fontFace, "Unable to calculate text extents")) {
            return p_text;
        }
        // A null text is measured as an empty one: the loop does not run, the width is 0, the
        // height is still 14, and the answer is null.
        if (p_text == nullptr) {
            p_length = 0;
        }
        const char* end = p_text + p_length;
        const char* at = p_text;
        size_t count = 0;
        while (at < end) {
            // Tests the width including the next character, and one that fits exactly is taken.
            // For a maximum of 20 the tests see 8, 16 and 24, so two characters are measured, the
            // width is 16 and the third is answered. A maximum of 5 answers the start of the text,
            // so a line breaker has to cope with no progress. Zero or less means no limit.
            if (p_maximumWidth > 0.0f && static_cast<float>(count + 1) * kRecordingFontAdvance > p_maximumWidth) {
                break;
            }
            at += recordingCharacterLength(at, end);
            ++count;
        }
        const float width = static_cast<float>(count) * kRecordingFontAdvance;
        p_extents.m_x = 0.0f;
        // Measured from the baseline with y pointing down, so the top of the text lies at minus
        // the ascender.
        p_extents.m_y = -kRecordingFontAscender;
        p_extents.m_width = width;
        p_extents.m_height = kRecordingFontLineHeight;
        p_extents.m_advanceX = width;
        p_extents.m_advanceY = 0.0f;
        // The number of characters measured, not of bytes.
        call.m_count = static_cast<uint32_t>(count);
        return at;
    }

    void drawRun(const char* p_name, vek::IDeviceCommandBuffer2D* p_commandBuffer,
                 vek::DeviceDraw2DTextCommand* p_command, const vek::Vector2<float>& p_origin,
                 const vek::Rect<float>& p_rect, const char* p_text, size_t p_length, const char* p_mask,
                 const char* p_cursor, bool_t p_cursorVisible, bool_t p_cursorEnabled, bool_t* p_cursorDrawn,
                 float* p_cursorX, bool_t p_selectionEnabled, const char* p_selectionStart,
                 const char* p_selectionEnd, float* p_selectionMinX, float* p_selectionMaxX, bool_t* p_lineHasSelection,
                 float p_lineTop, float p_lineHeight)
    {
        RecordedCall& call = logCall(p_name);
        call.m_textCommand = p_command;
        call.m_position = p_origin;
        call.m_rect = p_rect;
        setRun(call, p_text, p_length);
        setMask(call, p_mask);
        call.m_cursorPointer = p_cursor;
        // The offsets are worked out now, while the pointers are valid, and before the checks, so
        // refused runs have them too.
        call.m_cursorOffset = runOffset(p_text, p_cursor);
        call.m_selectionStartOffset = runOffset(p_text, p_selectionStart);
        call.m_selectionEndOffset = runOffset(p_text, p_selectionEnd);
        call.m_flag = p_cursorVisible != 0;
        call.m_cursorEnabled = p_cursorEnabled != 0;
        call.m_selectionEnabled = p_selectionEnabled != 0;
        call.m_selectionStart = p_selectionStart;
        call.m_selectionEnd = p_selectionEnd;
        call.m_lineTop = p_lineTop;
        call.m_lineHeight = p_lineHeight;
        // The whole entry is filled by this point. A refused run, or one with a null text, leaves
        // the caller's outputs untouched.
        if (!acceptsTextCommand(call, p_commandBuffer, p_command) || p_text == nullptr) {
            return;
        }
        const char* end = p_text + p_length;
        // The end of the run counts as inside, so a cursor behind the last character is drawn.
        // Where one run ends at the byte at which the next starts, both report the cursor.
        // Visibility is not part of the test.
        if (p_cursorEnabled && p_cursor != nullptr && p_cursor >= p_text && p_cursor <= end) {
            // Counts characters and not bytes, so the x is right after multi-byte text. With
            // origin x 100 and a cursor two characters into the run, x is 100 + 2 x 8 = 116.
            const size_t before = recordingCharacterCount(p_text, static_cast<size_t>(p_cursor - p_text));
            const float x = p_origin.x + static_cast<float>(before) * kRecordingFontAdvance;
            call.m_cursorDrawn = true;
            call.m_cursorX = x;
            if (p_cursorDrawn != nullptr) {
                *p_cursorDrawn = 1;
            }
            if (p_cursorX != nullptr) {
                *p_cursorX = x;
            }
        }
        // An empty or reversed selection ends here without setting the line flag, so the caller
        // sees a line without a selection.
        if (!p_selectionEnabled || p_selectionStart == nullptr || p_selectionEnd == nullptr ||
            p_selectionStart >= p_selectionEnd) {
            return;
        }
        float cell = p_origin.x;
        for (const char* at = p_text; at < end; at += recordingCharacterLength(at, end)) {
            // Compares addresses, so a selection may begin before this run or end after it and
            // just the part inside counts. For "abcd" at x 100 with bytes 1 to 3 selected, the
            // cells 108 and 116 match, and the span covers 108 to 124.
            if (at >= p_selectionStart && at < p_selectionEnd) {
                // The minimum is lowered and the maximum raised from what the caller passed in, so
                // values carried over several runs of a line grow to span them. The caller must
                // start the minimum high and the maximum low, or the old values win.
                if (p_selectionMinX != nullptr && cell < *p_selectionMinX) {
                    *p_selectionMinX = cell;
                }
                if (p_selectionMaxX != nullptr && cell + kRecordingFontAdvance > *p_selectionMaxX) {
                    *p_selectionMaxX = cell + kRecordingFontAdvance;
                }
                if (p_lineHasSelection != nullptr) {
                    *p_lineHasSelection = 1;
                }
            }
            // Advances for unselected characters too, as the cell position depends on the number
            // of characters before it.
            cell += kRecordingFontAdvance;
        }
    }

    // Stands in for a log entry while m_logCalls is off, so the operations can write their
    // arguments without a test of their own.
    RecordedCall m_scratch;
};

}  // namespace recording_graphics_device

using recording_graphics_device::RecordingGraphicsDevice;

// Drops from p_names (keyed by address) the object p_call made: a name
// stands for the object it was given to, not for one made later where that
// object lay.
template <class Names>
void forgetMadeResult(const RecordedCall& p_call, Names& p_names)
{
    // A buffer begun again is the same object and keeps its name. A refused call has m_resultMade
    // false and so removes nothing.
    if (p_call.m_resultMade) {
        p_names.erase(p_call.m_result);
    }
}

// The same for every call of p_calls.
template <class Names>
void forgetMadeResults(const std::vector<RecordedCall>& p_calls, Names& p_names)
{
    // Goes by address alone, so a name already given to an object made in these calls is dropped
    // too. Run it before naming the new objects.
    for (const RecordedCall& call : p_calls) {
        forgetMadeResult(call, p_names);
    }
}

#undef VEK_TEST_RECORDING_CALL
#undef VEK_TEST_RECORDING_UNPACK

}  // namespace vek_test

#endif
