// What the shape generator's fuzz targets share: the geometry module
// started quietly, and the input read as bytes, raw values and numbers (the
// reader also serves the targets that plan their files from bytes).
#ifndef VEK_FUZZ_SHAPE_BYTES_H
#define VEK_FUZZ_SHAPE_BYTES_H

#include <cmath>
#include <cstdint>
#include <cstring>

#include "fuzz_basics.h"
#include "vek_common/geometry/vek_ext_vector2.h"
#include "vek_geometry/vek_geometry_initialize.h"

namespace vek_fuzz {

struct QuietGeometry : QuietCore {
    QuietGeometry()
    {
        vek::ApplicationData* data = vek_getApplicationData();
        data->m_geometryInitialize = &vek::geometryInitialize;
        check(data->geometryInitialize() == 1);
    }
};

// Reads the input front to back; past its end every read gives 0.
class Bytes {
public:
    Bytes(const uint8_t* p_data, size_t p_size) : m_data(p_data), m_size(p_size), m_at(0), m_wild(false) {}

    bool isDone() const { return m_at >= m_size; }
    // Whether a number read was not finite or not below 10^6 in size.
    bool tookWildNumber() const { return m_wild; }

    uint8_t byte() { return m_at < m_size ? m_data[m_at++] : 0; }

    template <typename T>
    T raw()
    {
        T value = 0;
        const size_t count = m_size - m_at < sizeof(T) ? m_size - m_at : sizeof(T);
        std::memcpy(&value, m_data + m_at, count);
        m_at += count;
        return value;
    }

    // A count: mostly below 224, sometimes any 32-bit value.
    uint32_t count()
    {
        const uint8_t tag = byte();
        return tag < 224 ? tag : raw<uint32_t>();
    }

    // Mostly small multiples of a quarter, sometimes any bit pattern.
    template <typename T>
    T number()
    {
        const uint8_t tag = byte();
        if (tag < 224) {
            return static_cast<T>(static_cast<int8_t>(byte())) / T(4);
        }
        const T value = raw<T>();
        m_wild = m_wild || !(std::fabs(value) < T(1e6));
        return value;
    }

    template <typename T>
    vek::ExtVector2<T> point()
    {
        const T x = number<T>();
        const T y = number<T>();
        // Anchors 0 to 5 solve; others leave the coordinate.
        const uint8_t anchors = byte();
        return vek::ExtVector2<T>(vek::Vector2<T>(x, y), anchors % 7, (anchors / 7) % 7);
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at;
    bool m_wild;
};

}  // namespace vek_fuzz

#endif
