// The reading side of the CLIPBOARD selection and the window's clipboard
// operations: target lists, one-target reads with INCR, the stored payloads,
// strings, images, custom data and clearing.
#include "vek_common/guids/vek_class_guids_picture.h"
#include "vek_common/serialization/vek_data_callbacks.h"
#include "vek_system/x11/vek_x11_clipboard_support.h"
#include "vek_system/x11/vek_x11_clipboard_wait.h"
#include "vek_system/x11/vek_x11_error_record.h"
#include "vek_system/x11/vek_x11_properties.h"
#include "vek_system/x11/vek_x11_window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <climits>

namespace vek {

namespace {

// The payload arrays of a map are freed with it.
void releaseClipboardPayloads(HashMap<String, Array<unsigned char>*>& p_map)
{
    // The map holds bare pointers, so each array is deleted before clear() drops the entries.
    for (HashMap<String, Array<unsigned char>*>::iterator it = p_map.begin(); it != p_map.end(); ++it) {
        VEK_ASSERT(it->m_second != NULL);
        delete it->m_second;
    }
    p_map.clear();
}

// The image of the bytes in the named format, or null; an object of
// another class is released.
IImage* decodeClipboardImage(const Array<unsigned char>& p_bytes, const char* p_format)
{
    IObject* object = vek_importFromData(VEK_IMAGE_CLASS_GUID, VEK_VARIABLE_NONE, p_bytes, String(p_format), nullptr);
    if (object == nullptr) {
        return nullptr;
    }
    // Both the class GUID and the cast must fit. The caller owns the returned image and has to
    // release it.
    IImage* image = object->getClassGUID() == VEK_IMAGE_CLASS_GUID ? dynamic_cast<IImage*>(object) : nullptr;
    if (image == nullptr) {
        object->release();
    }
    return image;
}

void appendAtom(Array<unsigned long>& p_list, Atom p_atom)
{
    p_list.pushBack(static_cast<unsigned long>(p_atom));
}

// The end of a wait of p_wait from p_start, not past p_deadline (0: none).
uint64_t endOfWait(uint64_t p_start, uint64_t p_wait, uint64_t p_deadline)
{
    const uint64_t end = p_start + p_wait;
    // With a start of 1000 and a wait of 500, a deadline of 1200 gives 1200, and a deadline of 0
    // gives 1500.
    return p_deadline != 0 && p_deadline < end ? p_deadline : end;
}

// The chunks of an INCR transfer into p_data, each one asked for by
// deleting the property. Only the empty chunk ends it; an owner that sends
// no chunk within the wait (or before the deadline) has stalled.
X11ClipboardReadEnum readIncrTransfer(const X11Window& p_reader, X11ClipboardWait& p_wait, Atom p_property,
                                      uint64_t p_deadline, Array<unsigned char>& p_data)
{
    Display* display = p_reader.m_display;
    const ::Window window = p_reader.m_window;
    const X11ClipboardReadLimits& limits = p_reader.m_clipboardReadLimits;
    // Deleting the INCR announcement is the signal for the owner to write the first chunk.
    XDeleteProperty(display, window, p_property);
    // The wait is counted anew for each chunk, so a long transfer may take many times that wait in
    // all; only p_deadline bounds the whole.
    uint64_t chunkStart = vek_getMonotonicTimeNanoseconds();
    for (;;) {
        XEvent event;
        if (!p_wait.next(event, endOfWait(chunkStart, limits.m_readWaitNanoseconds, p_deadline))) {
            // A lost connection is not logged as a stall, though the result is the same. The
            // partial bytes are dropped in both cases, so the caller never gets a truncated
            // payload.
            if (!vek_isX11ConnectionLost(display)) {
                VEK_LOG_WARN("Clipboard INCR read stalled: no chunk came after %llu bytes",
                             static_cast<unsigned long long>(p_data.getSize()));
            }
            p_data.clear();
            return VEK_X11_CLIPBOARD_READ_TIMED_OUT;
        }
        // Late answers and the deletions the read makes itself are no chunk.
        if (event.type != PropertyNotify || event.xproperty.state != PropertyNewValue) {
            continue;
        }
        X11ClipboardProperty chunk;
        // A property already gone again is no chunk.
        if (!chunk.read(display, window, p_property, -1, AnyPropertyType) || chunk.m_type == None) {
            continue;
        }
        VEK_LOG_TRACE("-> Received chunk with nitems:%llu", static_cast<unsigned long long>(chunk.m_count));
        // The empty property is deleted as well, which completes the exchange with the owner.
        if (chunk.m_count == 0 || chunk.m_data == nullptr) {
            chunk.release();
            XDeleteProperty(display, window, p_property);
            VEK_LOG_TRACE("Received INCR with totalSize:%llu", static_cast<unsigned long long>(p_data.getSize()));
            return VEK_X11_CLIPBOARD_READ_DONE;
        }
        // Written as a subtraction so that the sum cannot overflow. p_data never exceeds the
        // limit, because each append passes this test first: with a limit of 100 and 90 bytes
        // held, a chunk of 11 is refused and one of 10 still fits.
        if (chunk.m_count > limits.m_maxReadBytes - p_data.getSize()) {
            // Not deleted: the owner sends nothing more.
            VEK_LOG_WARN("Clipboard read refused: the INCR transfer holds more than %llu bytes",
                         static_cast<unsigned long long>(limits.m_maxReadBytes));
            p_data.clear();
            return VEK_X11_CLIPBOARD_READ_TOO_LARGE;
        }
        p_data.pushBack(chunk.m_data, chunk.m_count);
        chunk.release();
        // Deleted only once the chunk is stored, because this tells the owner to write the next
        // one to the same property. The stall clock then starts again.
        XDeleteProperty(display, window, p_property);
        chunkStart = vek_getMonotonicTimeNanoseconds();
    }
}

}  // namespace

// Sets only counters, times and limits; the stored payloads and the queues are emptied by
// releaseClipboardState. The read limits return to their defaults, so setClipboardReadLimits has
// to be called after this.
void X11Window::initClipboardState()
{
    m_lastClipboardOwner = 0;
    m_lastClipboardPollTime = vek_getX11ClipboardTime();
    m_lastClipboardSnapshotTime = m_lastClipboardPollTime;
    m_incrSendOffset = 0;
    m_clipboardPayloadGeneration = 0;
    m_clipboardRequestsAnswered = 0;
    m_clipboardAnswerBytes = 0;
    m_clipboardRequestsRefused = 0;
    m_clipboardRefusalsLogged = 0;
    m_clipboardReadLimits = X11ClipboardReadLimits();
    m_lastClipboardClient = 0;
    m_lastClipboardSendClient = 0;
    m_clipboardWaitPlaces = 0;
    m_clipboardRoomOwed = 0;
}

// The custom and snapshot maps own their arrays, which are freed here. The generation goes up as
// it does for other changes of the stored payloads.
void X11Window::releaseClipboardState()
{
    m_clipboardStringFormat.clear();
    m_clipboardStringData.clear();
    m_clipboardImageFormat.clear();
    m_clipboardImageData.clear();
    releaseClipboardPayloads(m_clipboardCustomData);
    releaseClipboardPayloads(m_clipboardSnapshot);
    ++m_clipboardPayloadGeneration;
    m_heldClipboardRequests.clear();
    m_clipboardRequestors.clear();
}

// The clipboard operations call this first, because the Xlib calls after it need a display, a
// window and a live connection. It warns by itself, so callers just return.
bool_t X11Window::isClipboardConnected() const
{
    if (m_display == nullptr || m_window == 0) {
        VEK_LOG_WARN("Window is not started yet");
        return 0;
    }
    return isClipboardConnectionLost() ? 0 : 1;
}

// Having no display does not count as a lost connection: the result is then 0, without a warning.
bool_t X11Window::isClipboardConnectionLost() const
{
    if (m_display == nullptr || !vek_isX11ConnectionLost(m_display)) {
        return 0;
    }
    VEK_LOG_WARN("Cannot use the clipboard: the display connection was lost");
    return 1;
}

// Asks the X server on every call, so the answer is current but may change right after. m_display
// must be valid; callers test isClipboardConnected first.
bool_t X11Window::ownsClipboard() const
{
    return XGetSelectionOwner(m_display, vek_clipboardAtom(m_display, "CLIPBOARD")) == m_window ? 1 : 0;
}

// The mutex belongs to the system display, not to the window, so windows that share the display
// exclude each other here. The reads below hold it through their whole wait.
Mutex& X11Window::getClipboardLock() const
{
    return *m_systemDisplay->getSystemDisplayReserved()->getMutex();
}

// Lists the stored payloads when this window is the owner, and otherwise asks the owner through a
// TARGETS conversion. The list stays empty without an owner, on a refusal and on a lost
// connection, and callers cannot tell these cases apart.
void X11Window::enumTargetsAvailableFromClipboard(Array<unsigned long>& p_targets) const
{
    p_targets.clear();
    if (!isClipboardConnected()) {
        return;
    }
    Display* display = m_display;
    const Atom clipboard = vek_clipboardAtom(display, "CLIPBOARD");
    const ::Window owner = XGetSelectionOwner(display, clipboard);
    Mutex& lock = getClipboardLock();
    lock.lock();
    if (owner == m_window) {
        if (!m_clipboardStringFormat.isEmpty() && !m_clipboardStringData.isEmpty()) {
            appendAtom(p_targets, vek_clipboardAtom(display, "UTF8_STRING"));
        }
        // Both parts must be present, because setImageToClipboard sets the format before the image
        // is exported and the bytes only after the publish.
        if (!m_clipboardImageFormat.isEmpty() && !m_clipboardImageData.isEmpty()) {
            appendAtom(p_targets, vek_clipboardAtom(display, "image/png"));
        }
        for (HashMap<String, Array<unsigned char>*>::const_iterator it = m_clipboardCustomData.begin();
             it != m_clipboardCustomData.end(); ++it) {
            VEK_ASSERT(it->m_second != NULL);
            if (!it->m_first.isEmpty() && !it->m_second->isEmpty()) {
                // A custom format's name is itself the target name, so the atom comes straight
                // from the map key.
                appendAtom(p_targets, vek_clipboardAtom(display, it->m_first.getData()));
            }
        }
    } else if (owner != None) {
        const Atom property = vek_clipboardAtom(display, "XSEL_DATA");
        const Atom targetsAtom = vek_clipboardAtom(display, "TARGETS");
        // The events of other windows and kinds go on to the pump.
        const X11ClipboardReadEvents own = {m_window, property};
        X11ClipboardWait wait(display, &vek_isX11ClipboardReadEvent, &own);
        // The owner is asked to write its list into the XSEL_DATA property of this window, where
        // it is read after the wait.
        XConvertSelection(display, clipboard, targetsAtom, property, m_window, CurrentTime);
        XSync(display, False);
        // The whole window is waited out after an answer, so that a late
        // reply property is complete. Only an answer for TARGETS counts: the
        // refusal of the window's own self-check conversion may still be on
        // its way.
        bool_t refused = 0;
        // One fixed end for the whole loop: unrelated or late events do not extend the wait.
        const uint64_t end = vek_getMonotonicTimeNanoseconds() + m_clipboardReadLimits.m_targetsWaitNanoseconds;
        XEvent event;
        while (!refused && wait.next(event, end)) {
            if (event.type == SelectionNotify && event.xselection.target == targetsAtom) {
                if (event.xselection.property == None) {
                    refused = 1;
                } else {
                    XSync(display, False);
                }
            }
        }
        // A lost connection answers nothing.
        refused = refused || vek_isX11ConnectionLost(display);
        // Atoms are format 32 (longs on the client side); a list of another
        // format holds no atoms.
        Array<uint64_t> atoms;
        // A property of another type or format fails here and leaves the list empty.
        if (!refused && vek_readX11Property32(display, m_window, property, XA_ATOM, LONG_MAX, atoms)) {
            for (size_t i = 0; i < atoms.getSize(); ++i) {
                p_targets.pushBack(static_cast<unsigned long>(atoms.m_data[i]));
            }
        }
    }
    lock.unlock();
}

// One common atom is enough. If another client owns the selection, each call waits out the full
// target-list time, unless the owner refuses.
bool_t X11Window::isTargetAvailableFromClipboard(const Array<unsigned long>& p_wanted) const
{
    Array<unsigned long> targets;
    enumTargetsAvailableFromClipboard(targets);
    for (size_t i = 0; i < targets.getSize(); ++i) {
        for (size_t j = 0; j < p_wanted.getSize(); ++j) {
            if (targets.m_data[i] == p_wanted.m_data[j]) {
                return 1;
            }
        }
    }
    return 0;
}

// Runs without an overall deadline (0). A refusal, a timeout and too large an answer all become 0;
// readTargetFromClipboard tells them apart.
bool_t X11Window::getTargetDataFromClipboard(unsigned long p_target, Array<unsigned char>& p_data) const
{
    return readTargetFromClipboard(p_target, p_data, 0) == VEK_X11_CLIPBOARD_READ_DONE ? 1 : 0;
}

// Requests the conversion, waits for the owner's SelectionNotify, then reads the property, either
// in one piece or through readIncrTransfer. p_data holds bytes only when the result is DONE, and
// is empty otherwise.
X11ClipboardReadEnum X11Window::readTargetFromClipboard(unsigned long p_target, Array<unsigned char>& p_data,
                                                         uint64_t p_deadline) const
{
    p_data.clear();
    if (!isClipboardConnected()) {
        return VEK_X11_CLIPBOARD_READ_REFUSED;
    }
    Display* display = m_display;
    const Atom clipboard = vek_clipboardAtom(display, "CLIPBOARD");
    const Atom property = vek_clipboardAtom(display, "XSEL_DATA");
    const Atom incr = vek_clipboardAtom(display, "INCR");
    Mutex& lock = getClipboardLock();
    lock.lock();
    // The events of other windows and kinds go on to the pump; the
    // answers and chunks of earlier reads are dropped first.
    const X11ClipboardReadEvents own = {m_window, property};
    X11ClipboardWait wait(display, &vek_isX11ClipboardReadEvent, &own);
    wait.dropQueued();
    XConvertSelection(display, clipboard, p_target, property, m_window, CurrentTime);
    XSync(display, False);
    // The answer names this target; a refusal is an answer too and ends the
    // wait at once.
    X11ClipboardReadEnum result = VEK_X11_CLIPBOARD_READ_TIMED_OUT;
    bool_t answered = 0;
    // The shorter of the read wait and the caller's deadline applies; a deadline of 0 leaves the
    // read wait alone.
    const uint64_t end = endOfWait(vek_getMonotonicTimeNanoseconds(), m_clipboardReadLimits.m_readWaitNanoseconds,
                                   p_deadline);
    XEvent event;
    while (!answered && wait.next(event, end)) {
        // A late answer to another target (a target list that came after
        // its wait) is not this one's.
        const bool_t ours = event.type == SelectionNotify && event.xselection.target == p_target &&
                            event.xselection.selection == clipboard;
        // An answer that names some other property is neither a success nor a refusal, so the wait
        // goes on.
        if (ours && event.xselection.property == property) {
            answered = 1;
        } else if (ours && event.xselection.property == None) {
            answered = 1;
            result = VEK_X11_CLIPBOARD_READ_REFUSED;
        }
    }
    if (answered && result != VEK_X11_CLIPBOARD_READ_REFUSED) {
        X11ClipboardProperty reply;
        reply.read(display, m_window, property, -1, AnyPropertyType);
        // The type INCR marks an announcement, not the data itself. The transfer runs with the
        // same wait and under the same lock.
        if (reply.m_type == incr) {
            // The announced size is not used.
            reply.release();
            result = readIncrTransfer(*this, wait, property, p_deadline, p_data);
        } else if (reply.m_data == nullptr) {
            result = VEK_X11_CLIPBOARD_READ_REFUSED;
        } else if (reply.m_count > m_clipboardReadLimits.m_maxReadBytes) {
            VEK_LOG_WARN("Clipboard read refused: the answer holds more than %llu bytes",
                         static_cast<unsigned long long>(m_clipboardReadLimits.m_maxReadBytes));
            result = VEK_X11_CLIPBOARD_READ_TOO_LARGE;
        } else {
            p_data.pushBack(reply.m_data, reply.m_count);
            result = VEK_X11_CLIPBOARD_READ_DONE;
        }
    }
    // Each path after the lock comes through here, failed transfers included, so the events set
    // aside are returned and the lock is released.
    wait.putBack();
    lock.unlock();
    // An answer without bytes counts as a refusal. DONE therefore guarantees at least one byte,
    // which the callers assert.
    if (result == VEK_X11_CLIPBOARD_READ_DONE && p_data.isEmpty()) {
        result = VEK_X11_CLIPBOARD_READ_REFUSED;
    }
    return result;
}

void X11Window::setClipboardReadLimits(const X11ClipboardReadLimits& p_limits)
{
    m_clipboardReadLimits = p_limits;
}

// Returns the window's own array, not a copy: the caller must not delete it, and a custom array
// lives only until the payloads are released. UTF8_STRING and STRING share the same bytes. The
// array may be empty; null means that the target is unknown.
Array<unsigned char>* X11Window::getClipboardDataForTarget(X11Window* p_window, unsigned long p_target)
{
    VEK_ASSERT(p_window != NULL);
    Display* display = p_window->m_display;
    if (p_target == vek_clipboardAtom(display, "UTF8_STRING") || p_target == vek_clipboardAtom(display, "STRING")) {
        return &p_window->m_clipboardStringData;
    }
    if (p_target == vek_clipboardAtom(display, "image/png")) {
        return &p_window->m_clipboardImageData;
    }
    for (HashMap<String, Array<unsigned char>*>::iterator it = p_window->m_clipboardCustomData.begin();
         it != p_window->m_clipboardCustomData.end(); ++it) {
        VEK_ASSERT(it->m_second != NULL);
        // The map is keyed by name while the request carries an atom, so each name is turned into
        // its atom to compare.
        if (vek_clipboardAtom(display, it->m_first.getData()) == p_target) {
            return it->m_second;
        }
    }
    return nullptr;
}

// Only UTF8_STRING counts: an owner that offers nothing but STRING is reported as having no
// string.
bool_t X11Window::isStringAvailableFromClipboard() const
{
    if (!isClipboardConnected()) {
        return 0;
    }
    Array<unsigned long> wanted;
    appendAtom(wanted, vek_clipboardAtom(m_display, "UTF8_STRING"));
    return isTargetAvailableFromClipboard(wanted);
}

// The owner's bytes are appended to what p_string holds.
bool_t X11Window::getStringFromClipboard(String& p_string) const
{
    if (!isStringAvailableFromClipboard()) {
        return 0;
    }
    // The window's own text comes straight from the stored bytes, without a selection conversion
    // and its wait.
    if (ownsClipboard()) {
        if (!m_clipboardStringData.isEmpty() && !m_clipboardStringFormat.isEmpty()) {
            VEK_ASSERT(m_clipboardStringData.m_data != NULL);
            p_string.pushBackUTF8SubString(reinterpret_cast<const char*>(m_clipboardStringData.m_data),
                                           m_clipboardStringData.getSize());
        } else {
            p_string.clear();
        }
        return 1;
    }
    Array<unsigned char> receivedData;
    if (!getTargetDataFromClipboard(vek_clipboardAtom(m_display, "UTF8_STRING"), receivedData)) {
        return 0;
    }
    // Both asserts hold because a successful read has at least one byte.
    VEK_ASSERT(receivedData.getData() != NULL);
    VEK_ASSERT(receivedData.getSize() > 0);
    p_string.pushBackUTF8SubString(reinterpret_cast<const char*>(receivedData.getData()), receivedData.getSize());
    return 1;
}

// The stored bytes are in place before the publish, so that requests
// served during it see them.
bool_t X11Window::setStringToClipboard(const String& p_string)
{
    if (!isClipboardConnected()) {
        return 0;
    }
    Array<unsigned char> bytes;
    // Exactly getLength() bytes are stored, so readers must go by the array's size and not look
    // for a terminator.
    bytes.pushBack(reinterpret_cast<const unsigned char*>(p_string.getData()), p_string.getLength());
    m_clipboardStringData = bytes;
    m_clipboardStringFormat = "utf8";
    ++m_clipboardPayloadGeneration;
    Array<unsigned long> targets;
    appendAtom(targets, vek_clipboardAtom(m_display, "UTF8_STRING"));
    appendAtom(targets, vek_clipboardAtom(m_display, "STRING"));
    const bool_t published = setTargetDataToClipboard(targets, bytes);
    if (!published) {
        VEK_LOG_WARN("Unable to set string data to clipboard");
        // The earlier string was already overwritten, so a failed publish leaves no string at all
        // instead of the old one. The generation goes up a second time because the stored payload
        // changed again.
        m_clipboardStringFormat.clear();
        m_clipboardStringData.clear();
        ++m_clipboardPayloadGeneration;
    }
    return published;
}

bool_t X11Window::isImageAvailableFromClipboard() const
{
    if (!isClipboardConnected()) {
        return 0;
    }
    Array<unsigned long> wanted;
// Expands the same target list that getImageFromClipboard walks, so a target added to the list
// reaches both.
#define VEK_WANT_IMAGE_TARGET(p_target, p_format) appendAtom(wanted, vek_clipboardAtom(m_display, p_target));
    VEK_X11_CLIPBOARD_IMAGE_TARGETS(VEK_WANT_IMAGE_TARGET)
#undef VEK_WANT_IMAGE_TARGET
    return isTargetAvailableFromClipboard(wanted);
}

// Each target is asked for without a target list: a refused one costs the
// whole read wait.
bool_t X11Window::getImageFromClipboard(IImage*& p_image) const
{
    if (!isClipboardConnected()) {
        return 0;
    }
    if (ownsClipboard()) {
        if (m_clipboardImageData.isEmpty() || m_clipboardImageFormat.isEmpty()) {
            return 0;
        }
        VEK_ASSERT(m_clipboardImageData.m_data != NULL);
        // Decoded afresh on each call, so every caller gets an image of its own to release.
        IImage* image = decodeClipboardImage(m_clipboardImageData, m_clipboardImageFormat.getData());
        if (image == nullptr) {
            return 0;
        }
        p_image = image;
        return 1;
    }
    static const char* const s_targets[][2] = {
#define VEK_IMAGE_TARGET_PAIR(p_target, p_format) {p_target, p_format},
        VEK_X11_CLIPBOARD_IMAGE_TARGETS(VEK_IMAGE_TARGET_PAIR)
#undef VEK_IMAGE_TARGET_PAIR
    };
    // The list's order is the order of preference: the first target that can be both read and
    // decoded wins. Bytes that do not decode are dropped and the next target is tried.
    for (const auto& pair : s_targets) {
        Array<unsigned char> receivedData;
        if (!getTargetDataFromClipboard(vek_clipboardAtom(m_display, pair[0]), receivedData)) {
            continue;
        }
        VEK_ASSERT(receivedData.getData() != NULL);
        VEK_ASSERT(receivedData.getSize() > 0);
        IImage* image = decodeClipboardImage(receivedData, pair[1]);
        if (image != nullptr) {
            p_image = image;
            return 1;
        }
    }
    return 0;
}

// Published as PNG; the string and custom payloads stay stored.
bool_t X11Window::setImageToClipboard(const IImage* p_image)
{
    if (p_image == nullptr) {
        VEK_LOG_WARN("Cannot copy NULL image to clipboard");
        return 0;
    }
    if (!isClipboardConnected()) {
        return 0;
    }
    // Set before the export because the export takes its format name from this member. Each
    // failure path below clears it again.
    m_clipboardImageFormat = "png";
    Array<unsigned char> dataToSend;
    if (!vek_exportToData(VEK_IMAGE_CLASS_GUID, const_cast<IImage*>(p_image), dataToSend, m_clipboardImageFormat,
                          nullptr)) {
        VEK_LOG_WARN("Unable to export image to data in png format");
        m_clipboardImageFormat.clear();
        return 0;
    }
    VEK_ASSERT(dataToSend.getData() != NULL);
    VEK_ASSERT(dataToSend.getSize() > 0);
    Array<unsigned long> targets;
    appendAtom(targets, vek_clipboardAtom(m_display, "image/png"));
    if (!setTargetDataToClipboard(targets, dataToSend)) {
        VEK_LOG_WARN("Unable to set image data to clipboard");
        // With the format empty, an image stored earlier is no longer listed or returned by
        // getImageFromClipboard, although its bytes stay.
        m_clipboardImageFormat.clear();
        return 0;
    }
    m_clipboardImageData = dataToSend;
    ++m_clipboardPayloadGeneration;
    return 1;
}

// The format name is used unchanged as the target name, so reader and owner must spell it the same
// way.
bool_t X11Window::isCustomDataAvailableFromClipboard(const String& p_format) const
{
    if (!isClipboardConnected()) {
        return 0;
    }
    Array<unsigned long> wanted;
    appendAtom(wanted, vek_clipboardAtom(m_display, p_format.getData()));
    return isTargetAvailableFromClipboard(wanted);
}

bool_t X11Window::getCustomDataFromClipboard(const String& p_format, Array<unsigned char>& p_data) const
{
    if (!isClipboardConnected()) {
        return 0;
    }
    const Atom target = vek_clipboardAtom(m_display, p_format.getData());
    // Another owner's data goes through the selection. The window's own is looked up in the map by
    // format name, with no wait, and copied to the caller.
    if (!ownsClipboard()) {
        return getTargetDataFromClipboard(target, p_data);
    }
    HashMap<String, Array<unsigned char>*>::const_iterator it = m_clipboardCustomData.find(p_format);
    if (it == m_clipboardCustomData.end()) {
        return 0;
    }
    VEK_ASSERT(it->m_second != NULL);
    p_data = *it->m_second;
    return 1;
}

// A second publish of the same format keeps one entry with the new bytes.
bool_t X11Window::setCustomDataToClipboard(const String& p_format, const Array<unsigned char>& p_data)
{
    // An empty payload is refused at the start; the target list would leave it out anyway.
    if (p_data.m_data == nullptr || p_data.isEmpty()) {
        VEK_LOG_WARN("Cannot set NULL custom data to clipboard");
        return 0;
    }
    if (!isClipboardConnected()) {
        return 0;
    }
    Array<unsigned long> targets;
    appendAtom(targets, vek_clipboardAtom(m_display, p_format.getData()));
    // A failed publish returns before the map is touched, so an entry of the same format keeps its
    // old bytes.
    if (!setTargetDataToClipboard(targets, p_data)) {
        VEK_LOG_WARN("Unable to set custom data to clipboard");
        return 0;
    }
    HashMap<String, Array<unsigned char>*>::iterator it = m_clipboardCustomData.find(p_format);
    if (it != m_clipboardCustomData.end()) {
        VEK_ASSERT(it->m_second != NULL);
        *it->m_second = p_data;
    } else {
        // The map owns the new array; releaseClipboardPayloads deletes it.
        m_clipboardCustomData.insert(p_format, new Array<unsigned char>(p_data));
    }
    ++m_clipboardPayloadGeneration;
    return 1;
}

// The window keeps the selection, offering nothing. No display lock.
bool_t X11Window::clearClipboard()
{
    if (!isClipboardConnected()) {
        return 0;
    }
    if (!ownsClipboard()) {
        XSetSelectionOwner(m_display, vek_clipboardAtom(m_display, "CLIPBOARD"), m_window, CurrentTime);
        // XSetSelectionOwner does not report whether it worked, so the owner is asked for again.
        // On failure the stored payloads are kept.
        if (!ownsClipboard()) {
            VEK_LOG_WARN("Unable to take clipboard ownership");
            return 0;
        }
    }
    // Dropped only once the window owns the selection, so from here on it has nothing to offer in
    // place of the former content. The snapshot map is not touched.
    m_clipboardStringFormat.clear();
    m_clipboardStringData.clear();
    m_clipboardImageFormat.clear();
    m_clipboardImageData.clear();
    releaseClipboardPayloads(m_clipboardCustomData);
    ++m_clipboardPayloadGeneration;
    return 1;
}

}  // namespace vek
