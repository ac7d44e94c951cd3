/*
 * Copies the RandR state of the default screen into plain records and passes them to the rule
 * functions, which turn them into a layout, the active monitors or a list of CRTC changes.
 * readScreen fills one record through readOutput and readCrtc while the screen resources are still
 * allocated, and the caller frees those afterwards. Both enumerations go through
 * vek_readXRandRScreen. The layout change fetches the resources itself, because it needs them
 * again for each XRRSetCrtcConfig call after planning.
 */
#include "vek_system/x11/vek_xrandr_monitors.h"

#include "vek_system/x11/vek_xrandr_monitor_rules.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

namespace vek {

namespace {

// Length of the EDID request in 32-bit units (at most 400 bytes).
constexpr long kEdidRequestLength = 100;

// Expects a default-constructed p_output: mode ids are appended, and on failure m_readable simply
// keeps its 0 while m_id is already set.
void readOutput(Display* p_display, XRRScreenResources* p_resources, RROutput p_id, bool_t p_withEdidName,
                XRandROutputRecord& p_output)
{
    p_output.m_id = p_id;
    XRROutputInfo* info = XRRGetOutputInfo(p_display, p_resources, p_id);
    if (info == nullptr) {
        return;
    }
    p_output.m_readable = 1;
    // The name is taken by its counted length; a null name becomes an empty string of length 0.
    p_output.m_name = String(info->name != nullptr ? info->name : "", info->name != nullptr ? info->nameLen : 0);
    p_output.m_connection = info->connection;
    for (int index = 0; index < info->nmode && info->modes != nullptr; ++index) {
        p_output.m_modes.pushBack(static_cast<uint64_t>(info->modes[index]));
    }
    XRRFreeOutputInfo(info);
    // Must come after the fields above are filled, since the counting test depends on them.
    // Outputs that do not count are spared the property request.
    if (p_withEdidName && vek_isCountedOutput(p_output)) {
        p_output.m_edidName = vek_readXRandROutputEdidName(p_display, p_id);
    }
}

// Like readOutput, fills a fresh record. A disabled CRTC still has readable information, with mode
// None and no outputs, so m_readable does not mean active.
void readCrtc(Display* p_display, XRRScreenResources* p_resources, RRCrtc p_id, XRandRCrtcRecord& p_crtc)
{
    p_crtc.m_id = p_id;
    XRRCrtcInfo* info = XRRGetCrtcInfo(p_display, p_resources, p_id);
    if (info == nullptr) {
        return;
    }
    p_crtc.m_readable = 1;
    p_crtc.m_x = info->x;
    p_crtc.m_y = info->y;
    p_crtc.m_width = info->width;
    p_crtc.m_height = info->height;
    p_crtc.m_mode = info->mode;
    p_crtc.m_rotation = info->rotation;
    for (int index = 0; index < info->noutput && info->outputs != nullptr; ++index) {
        p_crtc.m_outputs.pushBack(static_cast<uint64_t>(info->outputs[index]));
    }
    XRRFreeCrtcInfo(info);
}

}  // namespace

String vek_readXRandROutputEdidName(Display* p_display, uint64_t p_output)
{
    // True asks only for an existing atom. None means nobody on this server has defined EDID, so
    // no output can carry the property.
    const Atom edid = XInternAtom(p_display, "EDID", True);
    if (edid == None) {
        return String();
    }
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    // Reads from offset 0 without deleting the property. AnyPropertyType returns the data whatever
    // its type, so only the format has to be checked below.
    const int status = XRRGetOutputProperty(p_display, static_cast<RROutput>(p_output), edid, 0, kEdidRequestLength,
                                            False, False, AnyPropertyType, &type, &format, &count, &remaining, &data);
    String name;
    // Format 8: count is in bytes.
    if (status == Success && data != nullptr && format == 8) {
        name = vek_getEdidMonitorName(data, count);
    }
    // Outside the branch above, because data of another format is allocated too and would leak.
    if (data != nullptr) {
        XFree(data);
    }
    return name;
}

namespace {

// The record of the screen resources p_resources of the root window p_root.
void readScreen(Display* p_display, XRRScreenResources* p_resources, ::Window p_root, bool_t p_withEdidNames,
                XRandRScreenRecord& p_screen)
{
    // The width must belong to the same screen as p_root; both callers pass the root of the
    // default screen.
    const int screen = DefaultScreen(p_display);
    for (int index = 0; index < p_resources->nmode && p_resources->modes != nullptr; ++index) {
        const XRRModeInfo& info = p_resources->modes[index];
        XRandRModeRecord mode;
        mode.m_id = info.id;
        mode.m_width = info.width;
        mode.m_height = info.height;
        mode.m_dotClock = info.dotClock;
        mode.m_hTotal = info.hTotal;
        mode.m_vTotal = info.vTotal;
        p_screen.m_modes.pushBack(mode);
    }
    // Unreadable outputs are pushed as well, so the records keep the order of the resources, from
    // which the output numbers are derived.
    for (int index = 0; index < p_resources->noutput && p_resources->outputs != nullptr; ++index) {
        XRandROutputRecord output;
        readOutput(p_display, p_resources, p_resources->outputs[index], p_withEdidNames, output);
        p_screen.m_outputs.pushBack(output);
    }
    for (int index = 0; index < p_resources->ncrtc && p_resources->crtcs != nullptr; ++index) {
        XRandRCrtcRecord crtc;
        readCrtc(p_display, p_resources, p_resources->crtcs[index], crtc);
        p_screen.m_crtcs.pushBack(crtc);
    }
    p_screen.m_primaryOutput = XRRGetOutputPrimary(p_display, p_root);
    p_screen.m_widthPixels = DisplayWidth(p_display, screen);
    p_screen.m_widthMillimetres = DisplayWidthMM(p_display, screen);
}

}  // namespace

bool_t vek_readXRandRScreen(Display* p_display, bool_t p_withEdidNames, XRandRScreenRecord& p_screen)
{
    if (p_display == nullptr) {
        return 0;
    }
    const ::Window root = RootWindow(p_display, DefaultScreen(p_display));
    // The Current variant returns the configuration the server already holds, without making it
    // probe the outputs again.
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(p_display, root);
    if (resources == nullptr) {
        return 0;
    }
    // Filled locally and then assigned, so p_screen is replaced rather than appended to, and stays
    // untouched on failure.
    XRandRScreenRecord record;
    readScreen(p_display, resources, root, p_withEdidNames, record);
    XRRFreeScreenResources(resources);
    p_screen = record;
    return 1;
}

XRandRLayoutChangeEnum vek_changeXRandRLayout(Display* p_display, const DisplayLayout& p_request)
{
    if (p_display == nullptr) {
        return VEK_XRANDR_LAYOUT_CHANGE_NO_RESOURCES;
    }
    const ::Window root = RootWindow(p_display, DefaultScreen(p_display));
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(p_display, root);
    if (resources == nullptr) {
        return VEK_XRANDR_LAYOUT_CHANGE_NO_RESOURCES;
    }
    XRandRScreenRecord screen;
    // No EDID names: the plan matches devices by their ids, which are made of output name and
    // number.
    readScreen(p_display, resources, root, 0, screen);
    Array<XRandRCrtcChange> changes;
    const bool_t planned = vek_planDisplayLayoutChange(screen, p_request, changes);
    // A failed plan can still hold changes for earlier CRTCs. The loop applies them, and the
    // result stays NO_VALID_MODE unless the server refuses one.
    XRandRLayoutChangeEnum result = planned ? VEK_XRANDR_LAYOUT_CHANGE_APPLIED : VEK_XRANDR_LAYOUT_CHANGE_NO_VALID_MODE;
    for (size_t index = 0; index < changes.m_size; ++index) {
        const XRandRCrtcChange& change = changes.m_data[index];
        // XRRSetCrtcConfig takes an array of RROutput, whose width may differ from the 64-bit ids
        // of the records.
        Array<RROutput> outputs;
        for (size_t position = 0; position < change.m_outputs.m_size; ++position) {
            outputs.pushBack(static_cast<RROutput>(change.m_outputs.m_data[position]));
        }
        const Status status = XRRSetCrtcConfig(p_display, resources, static_cast<RRCrtc>(change.m_crtc), CurrentTime,
                                               change.m_x, change.m_y, static_cast<RRMode>(change.m_mode),
                                               static_cast<Rotation>(change.m_rotation), outputs.m_data,
                                               static_cast<int>(outputs.m_size));
        // RRSetConfigSuccess is 0, unlike the usual Xlib Status where 0 means failure. A refusal
        // replaces any earlier result and leaves the remaining changes untried.
        if (status != RRSetConfigSuccess) {
            result = VEK_XRANDR_LAYOUT_CHANGE_REFUSED;
            break;
        }
    }
    XRRFreeScreenResources(resources);
    return result;
}

bool_t vek_enumerateXRandRDisplayLayout(Display* p_display, DisplayLayout& p_layout)
{
    XRandRScreenRecord screen;
    if (!vek_readXRandRScreen(p_display, 1, screen)) {
        return 0;
    }
    vek_buildDisplayLayout(screen, p_layout);
    return 1;
}

bool_t vek_enumerateXRandRActiveMonitors(Display* p_display, HashMap<String, MonitorDisplay>& p_displays,
                                         String& p_primaryName)
{
    XRandRScreenRecord screen;
    // Active displays are built without devices, so the EDID requests are skipped.
    if (!vek_readXRandRScreen(p_display, 0, screen)) {
        return 0;
    }
    vek_buildActiveMonitorDisplays(screen, p_displays, p_primaryName);
    return 1;
}

}  // namespace vek
