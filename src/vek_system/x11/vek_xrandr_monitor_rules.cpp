#include "vek_system/x11/vek_xrandr_monitor_rules.h"

#include <cmath>
#include <limits>

namespace vek {

namespace {

constexpr size_t kEdidMinimumSize = 128;
constexpr size_t kEdidDescriptorOffsets[] = {54, 72, 90, 108};
constexpr size_t kEdidNameOffset = 5;
constexpr size_t kEdidNameLength = 13;

// p_value truncated towards zero into the int32 range.
int32_t truncateToInt32(double p_value)
{
    if (!(p_value == p_value)) {
        return 0;
    }
    if (p_value >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
        return std::numeric_limits<int32_t>::max();
    }
    if (p_value <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(p_value);
}

// Rectangle, scale and active flag of a CRTC with outputs.
void fillActiveDisplay(const XRandRScreenRecord& p_screen, const XRandRCrtcRecord& p_crtc, MonitorDisplay& p_display)
{
    p_display.m_rect.x = p_crtc.m_x;
    p_display.m_rect.y = p_crtc.m_y;
    p_display.m_rect.width = static_cast<int32_t>(p_crtc.m_width);
    p_display.m_rect.height = static_cast<int32_t>(p_crtc.m_height);
    const XRandRModeRecord* mode = vek_findModeRecord(p_screen, p_crtc.m_mode);
    if (mode != nullptr) {
        p_display.m_rect.width = static_cast<int32_t>(mode->m_width);
        p_display.m_rect.height = static_cast<int32_t>(mode->m_height);
    }
    p_display.m_scaleFactor = vek_getMonitorScaleFactor(p_screen.m_widthPixels, p_screen.m_widthMillimetres);
    p_display.m_oversized = vek_isMonitorScaleOversized(p_display.m_scaleFactor);
    p_display.m_internalScaling = 0;
    p_display.m_hdr = 0;
    p_display.m_active = 1;
}

}  // namespace

String vek_getMonitorDisplayName(uint32_t p_number)
{
    return String::format("CRTC%u", p_number);
}

String vek_getMonitorDeviceId(const String& p_outputName, uint32_t p_number)
{
    return String::format("%s-0x%x", p_outputName.getData(), p_number);
}

Rational<int32_t> vek_getModeRefreshRate(uint64_t p_dotClock, uint32_t p_hTotal, uint32_t p_vTotal)
{
    const uint32_t totals = p_hTotal * p_vTotal;
    if (totals == 0) {
        return Rational<int32_t>(0, 1);
    }
    const double millihertz = static_cast<double>(p_dotClock) / static_cast<double>(totals) * 1000.0;
    return Rational<int32_t>(truncateToInt32(millihertz), 1000);
}

double vek_getMonitorScaleFactor(int32_t p_widthPixels, int32_t p_widthMillimetres)
{
    if (p_widthPixels <= 0 || p_widthMillimetres <= 0) {
        return 1.0;
    }
    const double dpi = static_cast<double>(p_widthPixels) * 25.4 / static_cast<double>(p_widthMillimetres);
    const int32_t percent = truncateToInt32(dpi / 96.0 * 100.0);
    return static_cast<double>(percent) / 100.0;
}

bool_t vek_isMonitorScaleOversized(double p_scaleFactor)
{
    return p_scaleFactor != std::floor(p_scaleFactor) ? 1 : 0;
}

String vek_getEdidMonitorName(const uint8_t* p_data, size_t p_size)
{
    if (p_data == nullptr || p_size < kEdidMinimumSize) {
        return String();
    }
    for (size_t offset : kEdidDescriptorOffsets) {
        const uint8_t* block = p_data + offset;
        if (block[0] != 0 || block[3] != 0xFC) {
            continue;
        }
        const uint8_t* text = block + kEdidNameOffset;
        size_t length = 0;
        while (length < kEdidNameLength && text[length] != 0x0A && text[length] != 0) {
            ++length;
        }
        // A length of 0 would make String measure the text itself.
        return length > 0 ? String(reinterpret_cast<const char*>(text), length) : String();
    }
    return String();
}

void MonitorModeGatherer::add(const XRandRModeRecord& p_mode)
{
    if (p_mode.m_width < 800 || p_mode.m_height < 600) {
        return;
    }
    MonitorMode mode;
    mode.m_width = p_mode.m_width;
    mode.m_height = p_mode.m_height;
    const Rational<int32_t> rate = vek_getModeRefreshRate(p_mode.m_dotClock, p_mode.m_hTotal, p_mode.m_vTotal);
    mode.m_refreshRates.pushBack(rate);
    MonitorMode* existing = nullptr;
    if (!m_modes.insert(String::format("%ux%u", p_mode.m_width, p_mode.m_height), mode, &existing) &&
        existing != nullptr) {
        existing->m_refreshRates.pushBack(rate);
    }
}

void MonitorModeGatherer::addOutput(const XRandRScreenRecord& p_screen, const XRandROutputRecord& p_output)
{
    for (size_t index = 0; index < p_output.m_modes.m_size; ++index) {
        const uint64_t id = p_output.m_modes.m_data[index];
        for (size_t record = 0; record < p_screen.m_modes.m_size; ++record) {
            if (p_screen.m_modes.m_data[record].m_id == id) {
                add(p_screen.m_modes.m_data[record]);
            }
        }
    }
}

void MonitorModeGatherer::appendTo(Array<MonitorMode>& p_modes) const
{
    for (auto entry = m_modes.begin(); entry != m_modes.end(); ++entry) {
        const MonitorMode& gathered = entry->m_second;
        MonitorMode mode;
        mode.m_width = gathered.m_width;
        mode.m_height = gathered.m_height;
        for (size_t index = 0; index < gathered.m_refreshRates.m_size; ++index) {
            const Rational<int32_t>& rate = gathered.m_refreshRates.m_data[index];
            bool_t seen = 0;
            for (size_t kept = 0; kept < mode.m_refreshRates.m_size && !seen; ++kept) {
                const Rational<int32_t>& other = mode.m_refreshRates.m_data[kept];
                seen = other.n == rate.n && other.d == rate.d ? 1 : 0;
            }
            if (!seen) {
                mode.m_refreshRates.pushBack(rate);
            }
        }
        p_modes.pushBack(mode);
    }
}

const XRandROutputRecord* vek_findOutputRecord(const XRandRScreenRecord& p_screen, uint64_t p_id)
{
    for (size_t index = 0; index < p_screen.m_outputs.m_size; ++index) {
        if (p_screen.m_outputs.m_data[index].m_id == p_id) {
            return &p_screen.m_outputs.m_data[index];
        }
    }
    return nullptr;
}

const XRandRModeRecord* vek_findModeRecord(const XRandRScreenRecord& p_screen, uint64_t p_id)
{
    for (size_t index = 0; index < p_screen.m_modes.m_size; ++index) {
        if (p_screen.m_modes.m_data[index].m_id == p_id) {
            return &p_screen.m_modes.m_data[index];
        }
    }
    return nullptr;
}

bool_t vek_isCountedOutput(const XRandROutputRecord& p_output)
{
    return p_output.m_readable && p_output.m_connection == 0 && p_output.m_modes.m_size > 0 ? 1 : 0;
}

void vek_buildDisplayLayout(const XRandRScreenRecord& p_screen, DisplayLayout& p_layout)
{
    DisplayLayout layout;
    HashMap<uint64_t, String> deviceIds;  // output id -> device id
    uint32_t counted = 0;
    for (size_t index = 0; index < p_screen.m_outputs.m_size; ++index) {
        const XRandROutputRecord& output = p_screen.m_outputs.m_data[index];
        if (!vek_isCountedOutput(output)) {
            continue;
        }
        MonitorDevice device;
        device.m_name = output.m_edidName;
        device.m_id = vek_getMonitorDeviceId(output.m_name, counted++);
        layout.m_monitorDevices.insert(device.m_id, device);
        deviceIds.insert(output.m_id, device.m_id);
    }

    uint32_t number = 0;
    for (size_t index = 0; index < p_screen.m_crtcs.m_size; ++index) {
        if (number == layout.m_monitorDevices.getSize()) {
            break;
        }
        const XRandRCrtcRecord& crtc = p_screen.m_crtcs.m_data[index];
        if (!crtc.m_readable) {
            continue;
        }
        MonitorDisplay display;
        display.m_name = vek_getMonitorDisplayName(++number);
        if (crtc.m_outputs.m_size == 0) {
            display.m_active = 0;
        } else {
            fillActiveDisplay(p_screen, crtc, display);
            MonitorModeGatherer modes;
            for (size_t position = 0; position < crtc.m_outputs.m_size; ++position) {
                const uint64_t outputId = crtc.m_outputs.m_data[position];
                auto deviceId = deviceIds.find(outputId);
                if (deviceId == deviceIds.end()) {
                    continue;
                }
                auto device = layout.m_monitorDevices.find(deviceId->m_second);
                if (device == layout.m_monitorDevices.end()) {
                    continue;
                }
                display.m_monitorDevices.insert(device->m_first, device->m_second);
                if (outputId == p_screen.m_primaryOutput) {
                    layout.m_primaryDisplay = display.m_name;
                }
                const XRandROutputRecord* output = vek_findOutputRecord(p_screen, outputId);
                if (output != nullptr) {
                    modes.addOutput(p_screen, *output);
                }
            }
            modes.appendTo(display.m_modes);
        }
        layout.m_monitorDisplays.insert(display.m_name, display);
    }
    p_layout = layout;
}

void vek_buildActiveMonitorDisplays(const XRandRScreenRecord& p_screen, HashMap<String, MonitorDisplay>& p_displays,
                                    String& p_primaryName)
{
    p_displays.clear();
    p_primaryName = String();
    uint64_t counted = 0;
    for (size_t index = 0; index < p_screen.m_outputs.m_size; ++index) {
        counted += vek_isCountedOutput(p_screen.m_outputs.m_data[index]) ? 1 : 0;
    }
    uint32_t number = 0;
    for (size_t index = 0; index < p_screen.m_crtcs.m_size && number < counted; ++index) {
        const XRandRCrtcRecord& crtc = p_screen.m_crtcs.m_data[index];
        if (!crtc.m_readable || crtc.m_outputs.m_size == 0) {
            continue;
        }
        MonitorDisplay display;
        display.m_name = vek_getMonitorDisplayName(++number);
        fillActiveDisplay(p_screen, crtc, display);
        MonitorModeGatherer modes;
        for (size_t position = 0; position < crtc.m_outputs.m_size; ++position) {
            const uint64_t outputId = crtc.m_outputs.m_data[position];
            const XRandROutputRecord* output = vek_findOutputRecord(p_screen, outputId);
            if (output == nullptr || !output->m_readable) {
                continue;
            }
            if (outputId == p_screen.m_primaryOutput) {
                p_primaryName = display.m_name;
            }
            modes.addOutput(p_screen, *output);
        }
        modes.appendTo(display.m_modes);
        p_displays.insert(display.m_name, display);
    }
}

bool_t vek_planDisplayLayoutChange(const XRandRScreenRecord& p_screen, const DisplayLayout& p_request,
                                   Array<XRandRCrtcChange>& p_changes)
{
    p_changes.clear();
    HashMap<String, uint64_t> outputIds;  // device id -> output id
    uint32_t counted = 0;
    for (size_t index = 0; index < p_screen.m_outputs.m_size; ++index) {
        const XRandROutputRecord& output = p_screen.m_outputs.m_data[index];
        if (vek_isCountedOutput(output)) {
            outputIds.insert(vek_getMonitorDeviceId(output.m_name, counted++), output.m_id);
        }
    }

    uint32_t number = 0;
    for (size_t index = 0; index < p_screen.m_crtcs.m_size; ++index) {
        if (number == p_request.m_monitorDevices.getSize()) {
            break;
        }
        const XRandRCrtcRecord& crtc = p_screen.m_crtcs.m_data[index];
        if (!crtc.m_readable) {
            continue;
        }
        auto requested = p_request.m_monitorDisplays.find(vek_getMonitorDisplayName(++number));
        if (requested == p_request.m_monitorDisplays.end()) {
            continue;
        }
        const MonitorDisplay& display = requested->m_second;
        XRandRCrtcChange change;
        for (auto device = display.m_monitorDevices.begin(); device != display.m_monitorDevices.end(); ++device) {
            auto output = outputIds.find(device->m_first);
            if (output != outputIds.end()) {
                change.m_outputs.pushBack(output->m_second);
            }
        }
        if (change.m_outputs.m_size == 0) {
            return 0;
        }

        bool_t chosen = 0;
        for (size_t position = 0; position < change.m_outputs.m_size; ++position) {
            const XRandROutputRecord* output = vek_findOutputRecord(p_screen, change.m_outputs.m_data[position]);
            if (output == nullptr || !output->m_readable || output->m_modes.m_size == 0) {
                continue;
            }
            // The first output read offers all its modes, later ones their first.
            const size_t offered = chosen ? 1 : output->m_modes.m_size;
            for (size_t candidate = 0; candidate < offered; ++candidate) {
                const XRandRModeRecord* mode = vek_findModeRecord(p_screen, output->m_modes.m_data[candidate]);
                if (mode != nullptr && static_cast<int64_t>(mode->m_width) == display.m_rect.width &&
                    static_cast<int64_t>(mode->m_height) == display.m_rect.height) {
                    change.m_mode = mode->m_id;
                    chosen = 1;
                    break;
                }
            }
            if (!chosen) {
                change.m_mode = output->m_modes.m_data[0];
                chosen = 1;
            }
        }
        if (!chosen) {
            return 0;
        }
        change.m_crtc = crtc.m_id;
        change.m_x = crtc.m_x;
        change.m_y = crtc.m_y;
        change.m_rotation = crtc.m_rotation;
        p_changes.pushBack(change);
    }
    return 1;
}

}  // namespace vek
