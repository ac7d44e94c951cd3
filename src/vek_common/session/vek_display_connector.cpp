#include "vek_common/session/vek_display_connector.h"

#include "vek_common/os/vek_system_root.h"

#include <cstdlib>
#include <cstring>
#include <dirent.h>

namespace {

// First line of a small sysfs file starts with p_prefix.
bool fileStartsWith(const vek::String& p_path, const char* p_prefix)
{
    char line[32];
    if (vek_readFileHead(p_path.getData(), line, sizeof(line)) <= 0) {
        return false;
    }
    return std::strncmp(line, p_prefix, std::strlen(p_prefix)) == 0;
}

bool isVendorAMD(const vek::String& p_drmPath, const char* p_connectorName)
{
    const char* dash = std::strchr(p_connectorName, '-');
    vek::String path = p_drmPath;
    path += "/";
    path.pushBackUTF8SubString(p_connectorName, static_cast<size_t>(dash - p_connectorName));
    path += "/device/vendor";
    char text[32];
    if (vek_readFileHead(path.getData(), text, sizeof(text)) <= 0) {
        return false;
    }
    char* end = nullptr;
    unsigned long vendor = std::strtoul(text, &end, 16);
    return end != text && vendor == 0x1002;
}

}  // namespace

bool_t vek_getSingleConnectedDisplayConnector(vek::String& p_connector)
{
    p_connector.clear();
    vek::String drmPath = vek_getSystemPath("/sys/class/drm");
    DIR* directory = opendir(drmPath.getData());
    if (directory == nullptr) {
        return 0;
    }
    uint32_t connectedCount = 0;
    bool enabled = false;
    bool vendorMatches = false;
    while (struct dirent* entry = readdir(directory)) {
        const char* name = entry->d_name;
        if (std::strncmp(name, "card", 4) != 0 || std::strchr(name, '-') == nullptr) {
            continue;  // a device or something else, not a connector
        }
        vek::String connectorPath = drmPath;
        connectorPath += "/";
        connectorPath += name;
        if (!fileStartsWith(connectorPath + "/status", "connected")) {
            continue;
        }
        connectedCount++;
        enabled = fileStartsWith(connectorPath + "/enabled", "enabled");
        p_connector = name;
        vendorMatches = isVendorAMD(drmPath, name);
    }
    closedir(directory);
    if (connectedCount == 1 && enabled && vendorMatches) {
        return 1;
    }
    p_connector.clear();
    return 0;
}
