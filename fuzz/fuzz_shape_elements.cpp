// Arbitrary bytes loaded as a stored 3D shape element with the project
// classes registered; the first byte's low bit picks raw or vbf, the rest
// lies in an exactly sized array so that the sanitizer sees any read
// outside it. A 3D shape element that loads (a cuboid, sphere, torus,
// capsule, cylinder, cone, tube, plane, extrusion or lathe) updates its
// bounds (hull generated) whatever its counts: under the data limit of
// fuzz_memory_limit.h the generator refuses what the process cannot hold,
// and the element then has no corners. It is then written, read back and
// written again: both writes must give the same bytes. Everything is
// released.
#include <cstdint>
#include <cstring>

#include "fuzz_memory_limit.h"
#include "fuzz_project_loading.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/shapes/vek_i_shape_element_3d.h"
#include "vek_common/text/vek_string.h"

namespace {

const vek::String& shapeFuzzDirectory()
{
    static const vek::String s_directory("/nonexistent-shape-elements-fuzz/");
    return s_directory;
}

template <typename T>
void exerciseShape(vek::IShapeElement3D<T>* p_element, const vek::String& p_format)
{
    p_element->updateBoundingBox();
    vek::PolygonHull3D<T>* hull = p_element->getShapeElement3DReserved()->getPolygonHull3D();
    const size_t corners = p_element->getBoundingBoxCorners().getSize();
    vek_fuzz::check(hull != nullptr ? corners == 8 || hull->points.isEmpty() : corners == 0);
    vek::Array<unsigned char> first;
    vek_fuzz::check(vek_saveToData(p_element, first, p_format, 0, shapeFuzzDirectory()) == 1);
    vek::IObject* read = vek_loadFromData(first, p_format, shapeFuzzDirectory());
    vek_fuzz::check(read != nullptr);
    vek::Array<unsigned char> second;
    vek_fuzz::check(vek_saveToData(read, second, p_format, 0, shapeFuzzDirectory()) == 1);
    vek_fuzz::check(first.getSize() == second.getSize() &&
                    (first.getSize() == 0 || std::memcmp(first.m_data, second.m_data, first.getSize()) == 0));
    read->release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static vek_fuzz::QuietProject s_project;
    const vek_fuzz::GeneratedDataLimit limit;
    if (p_size == 0) {
        return 0;
    }
    // raw or vbf only.
    const uint8_t first = static_cast<uint8_t>(p_data[0] & 1);
    const vek::String& format = vek_fuzz::projectObjectFormat(first);
    vek_fuzz::SizedInput input(p_data, p_size);
    vek::IObject* object = vek_loadFromData(input.getData(), format, shapeFuzzDirectory());
    if (object == nullptr) {
        return 0;
    }
    if (vek::IShapeElement3D<float>* element = dynamic_cast<vek::IShapeElement3D<float>*>(object)) {
        exerciseShape<float>(element, format);
    } else if (vek::IShapeElement3D<double>* element3D = dynamic_cast<vek::IShapeElement3D<double>*>(object)) {
        exerciseShape<double>(element3D, format);
    }
    object->release();
    return 0;
}
