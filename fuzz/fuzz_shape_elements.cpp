// Arbitrary bytes loaded as a stored 3D shape element with the project
// classes registered; the first byte's low bit picks raw or vbf, the rest
// lies in an exactly sized array so that the sanitizer sees any read
// outside it. A cuboid, sphere, torus, capsule, cylinder, cone, tube or
// plane that loads updates its bounds (hull generated) when the product of
// its counts stays below 2^20, then is written, read back and written
// again: both writes must give the same bytes. Everything is released.
#include <cstdint>
#include <cstring>

#include "fuzz_project_loading.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/shapes/vek_i_capsule_element_3d.h"
#include "vek_common/shapes/vek_i_cone_element_3d.h"
#include "vek_common/shapes/vek_i_cuboid_element_3d.h"
#include "vek_common/shapes/vek_i_cylinder_element_3d.h"
#include "vek_common/shapes/vek_i_plane_element_3d.h"
#include "vek_common/shapes/vek_i_sphere_element_3d.h"
#include "vek_common/shapes/vek_i_torus_element_3d.h"
#include "vek_common/shapes/vek_i_tube_element_3d.h"
#include "vek_common/text/vek_string.h"

namespace {

// The bound of this target: larger grids take too long per input.
const uint64_t kMaxCountProduct = uint64_t(1) << 20;

const vek::String& shapeFuzzDirectory()
{
    static const vek::String s_directory("/nonexistent-shape-elements-fuzz/");
    return s_directory;
}

// p_product times p_count, kept at the bound once it passes it.
uint64_t times(uint64_t p_product, uint32_t p_count)
{
    const uint64_t product = p_product * (p_count != 0 ? p_count : 1);
    return product < kMaxCountProduct ? product : kMaxCountProduct;
}

// The product of the element's counts, or 0 for a class that is none of
// the eight kinds.
template <typename T>
uint64_t countProduct(vek::IObject* p_object)
{
    if (vek::ICuboidElement3D<T>* cuboid = dynamic_cast<vek::ICuboidElement3D<T>*>(p_object)) {
        return times(times(times(times(1, cuboid->getWidthSegments()), cuboid->getHeightSegments()),
                           cuboid->getDepthSegments()),
                     cuboid->getFilletSegments());
    }
    if (vek::ISphereElement3D<T>* sphere = dynamic_cast<vek::ISphereElement3D<T>*>(p_object)) {
        return times(times(1, sphere->getRotationSegments()), sphere->getVerticalSegments());
    }
    if (vek::ITorusElement3D<T>* torus = dynamic_cast<vek::ITorusElement3D<T>*>(p_object)) {
        return times(times(times(1, torus->getRotationSegments()), torus->getTubeSegments()),
                     torus->getFilletSegments());
    }
    if (vek::IPlaneElement3D<T>* plane = dynamic_cast<vek::IPlaneElement3D<T>*>(p_object)) {
        return times(times(1, plane->getWidthSegments()), plane->getHeightSegments());
    }
#define VEK_FUZZ_ROUND_SOLID(p_stem)                                                                       \
    if (vek::I##p_stem##Element3D<T>* solid = dynamic_cast<vek::I##p_stem##Element3D<T>*>(p_object)) {      \
        return times(times(times(1, solid->getRotationSegments()), solid->getVerticalSegments()),           \
                     solid->getFilletSegments());                                                           \
    }
    VEK_FUZZ_ROUND_SOLID(Capsule)
    VEK_FUZZ_ROUND_SOLID(Cylinder)
    VEK_FUZZ_ROUND_SOLID(Cone)
    VEK_FUZZ_ROUND_SOLID(Tube)
#undef VEK_FUZZ_ROUND_SOLID
    return 0;
}

template <typename T>
void exerciseShape(vek::IShapeElement3D<T>* p_element, const vek::String& p_format)
{
    const uint64_t product = countProduct<T>(p_element);
    if (product == 0) {
        return;
    }
    if (product < kMaxCountProduct) {
        p_element->updateBoundingBox();
        vek::PolygonHull3D<T>* hull = p_element->getShapeElement3DReserved()->getPolygonHull3D();
        const size_t corners = p_element->getBoundingBoxCorners().getSize();
        vek_fuzz::check(hull != nullptr ? corners == 8 || hull->points.isEmpty() : corners == 0);
    }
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
