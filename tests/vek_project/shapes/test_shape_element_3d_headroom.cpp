// Stored 3D shape elements whose counts ask for more than the process can
// hold: loaded and brought up to date under a data limit, each gets no hull,
// no box and no corners, with one warning, and the process goes on to make
// an ordinary element's hull.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "vek_common/base/vek_test_log_capture.h"
#include "vek_common/base/vek_test_memory_limit.h"
#include "vek_project/shapes/vek_test_outline_elements_3d.h"

namespace test_shape_element_3d_headroom {

using namespace vek;
using namespace vek_test;

namespace {

// One GiB, 1073741824 bytes. The extrusion asks for the fewest points of the cases, 320000008, and
// at three floats each these alone come to 3840000096 bytes, so every case is far over the limit.
constexpr uint64_t kLimit = uint64_t(1) << 30;

struct StoredCase {
    const char* m_name;
    // The element returned belongs to the caller, which puts it in an Owned.
    std::function<IElement*()> m_make;
    // The start of the one warning.
    const char* m_warning;
};

std::vector<StoredCase> storedCases()
{
    // Point and face counts here stay below 2^32 = 4294967296, so memory and not the index range
    // has to refuse them. The sphere needs 65535 * 65534 + 2 = 4294770692 points and the plane
    // 65536 * 65535 = 4294901760; one more height segment would take the plane to 2^32. The
    // warnings quote these results, so a changed count needs a changed text.
    return {
        {"sphere 65535 x 65535",
         [] {
             SphereElement3D<float>* sphere = new SphereElement3D<float>();
             sphere->getMutableSphere(0, 1)->radius = 3;
             sphere->setRotationSegments(65535);
             sphere->setVerticalSegments(65535);
             return sphere;
         },
         "Unable to generate hull: 4294770692 points and 4294836225 faces need"},
        {"cuboid 40000 x 40000 x 1",
         [] {
             // Points are 2 * (40000 * 40000 + 40000 * 1 + 40000 * 1) + 2 = 3200160002; the faces
             // are the same sum without the last 2.
             CuboidElement3D<double>* cuboid = new CuboidElement3D<double>();
             cuboid->getMutableRoundedCuboid(0, 1);
             cuboid->setWidthSegments(40000);
             cuboid->setHeightSegments(40000);
             cuboid->setDepthSegments(1);
             return cuboid;
         },
         "Unable to generate hull: 3200160002 points and 3200160000 faces need"},
        {"plane 65535 x 65534",
         [] {
             PlaneElement3D<float>* plane = new PlaneElement3D<float>();
             plane->getMutableRectangle(0, 1);
             plane->setWidthSegments(65535);
             plane->setHeightSegments(65534);
             return plane;
         },
         "Unable to generate hull: 4294901760 points and 4294770690 faces need"},
        {"lathe of a curve sampled 4294967294 times",
         [] { return newOutlineElement<LatheElement3D<float>>(kCurvedOutline, 4294967294u, 8, 1); },
         "Unable to sample curve: 4294967294 points need"},
        {"extrusion in 40000000 steps",
         [] { return newOutlineElement<ExtrusionElement3D<float>>(kSquareWithHole, 1, 40000000, 1); },
         "Unable to generate hull: 320000008 points and 320000016 faces need"},
    };
}

template <typename T>
bool hasNoHull(IShapeElement3D<T>* p_element)
{
    // The update comes first and makes the attempt. Reading the hull afterwards must not start
    // another one, or the caller would count a second warning.
    p_element->updateBoundingBox();
    return p_element->getShapeElement3DReserved()->getPolygonHull3D() == nullptr &&
           p_element->getBoundingBox() == Box<T>() && p_element->getBoundingBoxCorners().isEmpty();
}

// The element stored in raw and loaded back.
IObject* storedAndLoaded(IElement* p_element)
{
    const String directory("/nonexistent-shape-headroom/");
    Array<unsigned char> bytes;
    // A null result does not pass unseen: both casts in the test then give null, no case counts as
    // refused, and the child exits with 1.
    if (!vek_saveToData(p_element, bytes, String("raw"), 0, directory)) {
        return nullptr;
    }
    return vek_loadFromData(bytes, String("raw"), directory);
}

}  // namespace

TEST(ShapeElement3DHeadroomTest, StoredCountsTheProcessCannotHoldGiveNoHull)
{
    const std::vector<StoredCase> cases = storedCases();
    for (size_t index = 0; index < cases.size(); ++index) {
        SCOPED_TRACE(cases[index].m_name);
        // The block runs in a child process, so the data limit and the exit stay out of the other
        // cases. Expectations failing in a child would not reach the parent; the verdict travels
        // in held and the exit code instead. The element is made, stored and loaded before the
        // limit is set, and the log is captured only after that, so the one line expected comes
        // from the hull attempt.
        EXPECT_EXIT(
            {
                ElementSetup setup(false);
                Owned<IElement> made(cases[index].m_make());
                Owned<IObject> loaded(storedAndLoaded(made.get()));
                bool held = loaded.get() != nullptr && limitDataGrowth(kLimit);
                LogCapture capture;
                IShapeElement3D<float>* single = dynamic_cast<IShapeElement3D<float>*>(loaded.get());
                IShapeElement3D<double>* twice = dynamic_cast<IShapeElement3D<double>*>(loaded.get());
                const bool none = single != nullptr ? hasNoHull(single) : twice != nullptr && hasNoHull(twice);
                const std::vector<LoggedLine>& lines = loggedLines();
                if (!none || lines.size() != 1 || lines[0].m_level != LOG_LEVEL_WARN ||
                    lines[0].m_message.rfind(cases[index].m_warning, 0) != 0 ||
                    lines[0].m_message.find("more than can be held") == std::string::npos) {
                    // The parent shows the child's stderr when the exit code is not the expected
                    // one, so this text explains the failure there.
                    std::fprintf(stderr, "not refused as expected: %s\n",
                                 lines.empty() ? "nothing logged" : lines[0].m_message.c_str());
                    held = false;
                }
                // An ordinary element still gets its hull.
                Owned<SphereElement3D<float>> ordinary(new SphereElement3D<float>());
                ordinary->getMutableSphere(0, 1)->radius = 1;
                ordinary->setRotationSegments(16);
                ordinary->setVerticalSegments(8);
                ordinary->updateBoundingBox();
                held = held && ordinary->getBoundingBoxCorners().getSize() == 8;
                std::_Exit(held ? 0 : 1);
            },
            testing::ExitedWithCode(0), "");
    }
}

}  // namespace test_shape_element_3d_headroom
