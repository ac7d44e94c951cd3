/*
 * Wraps XGetWindowProperty twice, to fetch the items of a property and to ask whether it exists;
 * both functions leave the property in place and free Xlib's buffer themselves, so callers own
 * nothing.
 */
#include "vek_system/x11/vek_x11_properties.h"

bool_t vek_readX11Property32(Display* p_display, ::Window p_window, Atom p_property, Atom p_type, long p_maxItems,
                             vek::Array<uint64_t>& p_items)
{
    p_items.clear();
    if (p_display == nullptr || p_window == 0 || p_property == None) {
        return 0;
    }
    Atom actualType = None;
    int actualFormat = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(p_display, p_window, p_property, 0, p_maxItems, False, p_type,
                                          &actualType, &actualFormat, &count, &remaining, &data);
    // Success alone is not enough: for a property of another type Xlib still returns it, with the
    // actual type and no items.
    const bool_t usable = status == Success && data != nullptr && actualType == p_type && actualFormat == 32 &&
                          count <= static_cast<unsigned long>(p_maxItems);
    if (usable) {
        const long* items = reinterpret_cast<const long*>(data);
        for (unsigned long i = 0; i < count; ++i) {
            // Going through unsigned long avoids sign extension where long has 32 bits: 0x80000000
            // stays 0x80000000.
            p_items.pushBack(static_cast<uint64_t>(static_cast<unsigned long>(items[i])));
        }
    }
    if (data != nullptr) {
        XFree(data);
    }
    return usable;
}

bool_t vek_hasX11Property(Display* p_display, ::Window p_window, Atom p_property)
{
    Atom actualType = None;
    int actualFormat = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    // A length of 0 fetches no data but still reports the type, None for a missing property.
    const int status = XGetWindowProperty(p_display, p_window, p_property, 0, 0, False, AnyPropertyType, &actualType,
                                          &actualFormat, &count, &remaining, &data);
    if (data != nullptr) {
        XFree(data);
    }
    return status == Success && actualType != None;
}
