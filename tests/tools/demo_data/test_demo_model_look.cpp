// A look at the rig-take enemy models, for a person to judge: with
// QUORVANTIS_MODEL_LOOK set to a folder, every model is drawn (each shape's
// silhouette in its material's colour, far shapes first) from the front and
// the side at the rest pose and through its gait, shoot and death takes, one
// PNG per model. Skipped otherwise.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/enemies/quorvantis_model_bounds.h"
#include "game/loaders/vek_test_loaders_setup.h"
#include "game/loaders/vek_test_png_file.h"
#include "game/shell/vek_test_game_demo_data.h"
#include "tools/demo_data/vek_test_model_poses.h"
#include "tools/demo_data/quorvantis_demo_rig.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/geometry/vek_polygon_hull3d.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/materials/vek_i_material_graphics_attribute.h"
#include "vek_common/materials/vek_i_material_stage_kinds.h"
#include "vek_common/materials/vek_i_value_material_nodes.h"
#include "vek_common/resources/vek_i_resources_category.h"
#include "vek_common/resources/vek_i_resources_pack.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/shapes/vek_i_shape_element_3d.h"

namespace test_demo_model_look {

using vek_test::Owned;
using V3 = vek::Vector3<float>;

// Side in pixels of the square cell that holds one pose. drawPose derives its scale and origin
// from it and the test sizes its pictures in multiples of it, so changing it resizes both
// together.
constexpr int kCell = 160;

// A picture stored row by row from the top, with pixel (x, y) at y * m_width + x and each value
// packed as 0xRRGGBBAA. The drawing functions write into m_pixels without growing it, so it must
// already hold m_width * m_height entries.
struct Picture {
    int m_width;
    int m_height;
    std::vector<uint32_t> m_pixels;
};

// The base colour of the shape's material (grey without one), RGBA.
uint32_t shapeColor(vek::IElement3D<float>* p_element, vek::IResourcesCategory* p_materials)
{
    // Each missing link on the way from shape to material to base colour node returns this grey,
    // so a shape without a plain colour is still drawn.
    uint32_t color = 0x808080FFu;
    vek::IMaterialGraphicsAttribute* attribute =
        quorvantis::interfaceOf<vek::IMaterialGraphicsAttribute>(p_element->getGraphicsAttribute(0));
    if (attribute == nullptr || p_materials == nullptr || p_materials->getResources() == nullptr) {
        return color;
    }
    auto found = p_materials->getResources()->find(attribute->getMaterial().getGUID());
    vek::IMaterial* material =
        found != p_materials->getResources()->end() ? quorvantis::interfaceOf<vek::IMaterial>(found->m_second) : nullptr;
    if (material == nullptr || material->getBaseColorStage() == nullptr || material->getNodes() == nullptr) {
        return color;
    }
    // The base colour stage holds only the GUID of the node feeding it, so the value is looked up
    // in the material's own node map. A node that is not a constant RGBA colour leaves the shape
    // grey.
    auto node = material->getNodes()->find(material->getBaseColorStage()->getInput().getGUID());
    vek::IColorRGBAMaterialNode* value =
        node != material->getNodes()->end() ? quorvantis::interfaceOf<vek::IColorRGBAMaterialNode>(node->m_second)
                                            : nullptr;
    if (value == nullptr) {
        return color;
    }
    const vek::ColorRGBA<float>& c = value->getValue().staticValue;
    // Clamping comes first because a float outside the range of uint32_t has no defined
    // conversion. The product is truncated: 0.5 gives 127, so the colour (1, 0.5, 0) packs to
    // 0xFF7F00FF.
    const auto byte = [](float p_v) { return uint32_t(std::clamp(p_v, 0.0f, 1.0f) * 255.0f); };
    return byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | 0xFFu;
}

// Fills the convex hull of the points (screen x, y) with the colour.
void fillHull(Picture& p_picture, std::vector<std::pair<float, float>> p_points, uint32_t p_color)
{
    // The hull is built by the monotone chain method, which needs the points ordered by x and then
    // y. The list is taken by value, so the caller's order is untouched.
    std::sort(p_points.begin(), p_points.end());
    if (p_points.size() < 3) {
        return;
    }
    const auto cross = [](const std::pair<float, float>& o, const std::pair<float, float>& a,
                          const std::pair<float, float>& b) {
        return (a.first - o.first) * (b.second - o.second) - (a.second - o.second) * (b.first - o.first);
    };
    // Both chains together can briefly hold more entries than there are points, so the buffer has
    // twice their number.
    std::vector<std::pair<float, float>> hull(2 * p_points.size());
    size_t k = 0;
    for (size_t i = 0; i < p_points.size(); ++i) {
        // A cross product of zero or less means the middle point is collinear, repeated or on the
        // inner side, so it is dropped. For (0,0), (0,4), (4,0) the last point gives -16 and
        // removes (0,4) from the first chain; the return pass adds it back.
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p_points[i]) <= 0) {
            --k;
        }
        hull[k++] = p_points[i];
    }
    // The second chain runs back from the last point. Starting t at k + 1 keeps the finished first
    // chain from being popped.
    for (size_t i = p_points.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], p_points[i - 1]) <= 0) {
            --k;
        }
        hull[k++] = p_points[i - 1];
    }
    // The return pass ends on the starting point again, so the last entry is cut off.
    hull.resize(k - 1);
    float minY = 1e9f, maxY = -1e9f;
    for (const auto& p : hull) {
        minY = std::min(minY, p.second);
        maxY = std::max(maxY, p.second);
    }
    // Rows are clamped to the picture, which keeps the pixel index inside m_pixels when a pose
    // reaches past the border.
    for (int y = std::max(0, int(minY)); y <= std::min(p_picture.m_height - 1, int(maxY)); ++y) {
        float left = 1e9f, right = -1e9f;
        const float sy = float(y) + 0.5f;
        for (size_t i = 0; i < hull.size(); ++i) {
            const auto& a = hull[i];
            const auto& b = hull[(i + 1) % hull.size()];
            // Each row is sampled at its middle. The one-sided comparison counts a corner shared
            // by two edges consistently and rejects horizontal edges, so the division below never
            // has a zero divisor. In the triangle (0,0), (4,0), (0,4), row 1 samples y 1.5,
            // crosses at x 0 and 2.5, and fills pixels 0 to 2.
            if ((a.second <= sy) != (b.second <= sy)) {
                const float x = a.first + (sy - a.second) / (b.second - a.second) * (b.first - a.first);
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        // A row that crosses no edge keeps left at 1e9 and right at -1e9, so this loop does not
        // run.
        for (int x = std::max(0, int(left)); x <= std::min(p_picture.m_width - 1, int(right)); ++x) {
            p_picture.m_pixels[size_t(y) * p_picture.m_width + x] = p_color;
        }
    }
}

// The model posed at p_time of the clip (the rest pose without one) into
// the cell at (p_column, p_row): front view (x to the right, as seen from
// +z) or side view (z to the right).
void drawPose(Picture& p_picture, quorvantis::ModelBounds& p_bounds, vek::IResourcesCategory* p_materials,
              vek::IAnimationAction<float>* p_clip, double p_time, bool p_side, int p_column, int p_row)
{
    // Posing has to come first, as the points below are placed with m_transforms. The test also
    // reads those transforms after a call, to find the muzzle.
    vek_test::poseModel(p_bounds, p_clip, p_time);
    struct Shape {
        float m_depth;
        std::vector<std::pair<float, float>> m_points;
        uint32_t m_color;
    };
    std::vector<Shape> shapes;
    // 230 model units fill 80 percent of a cell, about 0.56 pixels per unit, so a point 188.8
    // units up lands some 105 pixels above the ground line.
    const float scale = float(kCell) * 0.8f / 230.0f;
    const float originX = float(p_column * kCell + kCell / 2);
    // Model height 0 sits 8 pixels above the bottom edge of the cell: y 152 in row 0 and 312 in
    // row 1.
    const float originY = float(p_row * kCell + kCell) - 8.0f;
    for (size_t k = 0; k < p_bounds.m_nodes.size(); ++k) {
        vek::IShapeElement3D<float>* shape =
            quorvantis::interfaceOf<vek::IShapeElement3D<float>>(p_bounds.m_nodes[k].m_element);
        const vek::PolygonHull3D<float>* hull =
            shape != nullptr ? shape->getShapeElement3DReserved()->getPolygonHull3D() : nullptr;
        // Nodes that are no shape, or whose hull has no points, have nothing to draw; skipping
        // them also avoids dividing by a zero point count.
        if (hull == nullptr || hull->points.getSize() == 0) {
            continue;
        }
        Shape drawn{0.0f, {}, shapeColor(p_bounds.m_nodes[k].m_element, p_materials)};
        for (size_t v = 0; v < hull->points.getSize(); ++v) {
            const V3 p = p_bounds.m_transforms[k].m_transform * hull->points.m_data[v];
            const float across = p_side ? p.z : p.x;
            // The depth is the mean over the hull's points along the viewing axis, so each shape
            // is sorted as a whole.
            drawn.m_depth += (p_side ? p.x : p.z) / float(hull->points.getSize());
            // Picture rows count downwards while model y points up, hence the subtraction.
            drawn.m_points.emplace_back(originX + across * scale, originY - p.y * scale);
        }
        shapes.push_back(drawn);
    }
    // Far shapes are painted first so that near ones cover them. The front view looks from +z, so
    // small z is far; with z to the right the side view looks from -x, so large x is far.
    std::sort(shapes.begin(), shapes.end(),
              [p_side](const Shape& a, const Shape& b) { return p_side ? a.m_depth > b.m_depth : a.m_depth < b.m_depth; });
    for (const Shape& shape : shapes) {
        fillHull(p_picture, shape.m_points, shape.m_color);
    }
    // The ground line goes in last, over the shapes. It is not clamped, so the picture must
    // contain the whole cell.
    for (int x = p_column * kCell; x < (p_column + 1) * kCell; ++x) {
        p_picture.m_pixels[size_t(originY) * p_picture.m_width + x] = 0x000000FFu;
    }
}

class DemoModelLookTest : public testing::Test {
protected:
    vek_test::GraphicsSetup m_setup;
};

TEST_F(DemoModelLookTest, DrawsTheRigTakeModels)
{
    const char* folder = std::getenv("QUORVANTIS_MODEL_LOOK");
    if (folder == nullptr) {
        GTEST_SKIP() << "QUORVANTIS_MODEL_LOOK names no folder";
    }
    const vek_test::ToolResult& run = vek_test::gameDemoDataRun();
    ASSERT_TRUE(run.m_ran);
    const char* const models[4] = {"pickups/Enemy01", "enemies/CYB2", "enemies/TERM", "enemies/KONG"};
    // Columns: rest, idle, walk at 0 and 1/4, run at 1/4, shoot at 350 ms,
    // then deaths 6 to 8 at their middle and end (blank where
    // the model has no such take).
    struct Frame {
        int m_take;
        // Fraction of the take's duration at which to pose it; a negative value selects the fixed
        // 350 ms instead.
        double m_share;
    };
    const Frame frames[] = {{0, 0.0},  {1, 0.0}, {2, 0.0}, {2, 0.25}, {3, 0.25},
                            {4, -1.0}, {6, 0.5}, {6, 1.0}, {7, 0.5},  {7, 1.0}, {8, 1.0}};
    const int columns = int(sizeof(frames) / sizeof(frames[0]));
    for (const char* model : models) {
        SCOPED_TRACE(model);
        const std::string path = vek_test::gameDemoData() + "/gfx/" + model + ".v3d";
        Owned<vek::IObject> loaded(vek_loadFromFile(vek::String(path.c_str()), vek::String("v3d"), vek::String()));
        vek::IElement3D<float>* root = quorvantis::interfaceOf<vek::IElement3D<float>>(loaded.get());
        ASSERT_NE(root, nullptr);
        // A model without an embedded pack leaves this null, which shapeColor accepts by painting
        // everything grey.
        vek::IResourcesCategory* materials =
            root->getEmbeddedResourcesPack() != nullptr
                ? root->getEmbeddedResourcesPack()->findCategory(0, vek::String("Materials"))
                : nullptr;
        quorvantis::ModelBounds bounds;
        vek_test::measureModel(bounds, root);
        // Each take's vertical extent as the enemy loader measures it.
        for (int take = 1; take <= 11; ++take) {
            auto found = root->getAnimation()->getActions()->find(vek::String(quorvantis::demo::rigTakeName(take).c_str()));
            if (found != root->getAnimation()->getActions()->end()) {
                const quorvantis::BoundingBox box = bounds.computeClipBounds(
                    quorvantis::interfaceOf<vek::IAnimationAction<float>>(found->m_second));
                std::printf("%s take %d: y %.1f to %.1f\n", model, take, box.m_minimum.y, box.m_maximum.y);
            }
        }
        Picture picture{columns * kCell, 2 * kCell, {}};
        // Where the bolt leaves at the release, and how far from the eye.
        auto shoot = root->getAnimation()->getActions()->find(vek::String(quorvantis::demo::rigTakeName(4).c_str()));
        // The shoot take is required, unlike the others, because its iterator is dereferenced just
        // below.
        ASSERT_NE(shoot, root->getAnimation()->getActions()->end());
        Picture scratch{kCell, kCell, std::vector<uint32_t>(size_t(kCell) * kCell, 0u)};
        // The scratch picture is thrown away; the call is made for the pose it leaves in
        // bounds.m_transforms, which the loop below reads.
        drawPose(scratch, bounds, materials, quorvantis::interfaceOf<vek::IAnimationAction<float>>(shoot->m_second),
                 350.0, false, 0, 0);
        for (size_t k = 0; k < bounds.m_nodes.size(); ++k) {
            const vek::String name = bounds.m_nodes[k].m_element->getName();
            // Enemy01 also reports its left hand as the place the bolt leaves. Node 0, the root,
            // is excluded from that match by name.
            if (name == vek::String("Muzzle") || (k > 0 && std::strstr(model, "Enemy01") != nullptr &&
                                                  name == vek::String(quorvantis::demo::rigLeftHandName()))) {
                // Transforming the node's own origin gives its position in the model.
                const V3 muzzle = bounds.m_transforms[k].m_transform * V3(0.0f, 0.0f, 0.0f);
                const V3 eye(0.0f, 0.69f * quorvantis::demo::kRigModelHeight, 0.0f);
                const V3 d = muzzle - eye;
                std::printf("%s muzzle at 350 ms: (%.1f, %.1f, %.1f), %.1f from the eye\n", model, muzzle.x, muzzle.y,
                            muzzle.z, std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z));
            }
        }
        // The background is filled before any column is drawn, so a skipped column stays blank,
        // without even a ground line.
        picture.m_pixels.assign(size_t(picture.m_width) * picture.m_height, 0xE8E8F0FFu);
        for (int column = 0; column < columns; ++column) {
            vek::IAnimationAction<float>* clip = nullptr;
            double time = 0.0;
            if (frames[column].m_take > 0) {
                const std::string name = quorvantis::demo::rigTakeName(frames[column].m_take);
                auto found = root->getAnimation()->getActions()->find(vek::String(name.c_str()));
                if (found == root->getAnimation()->getActions()->end()) {
                    continue;
                }
                clip = quorvantis::interfaceOf<vek::IAnimationAction<float>>(found->m_second);
                // Times are in milliseconds: a share of 0.25 in a 1000 ms take poses it at 250.
                time = frames[column].m_share < 0.0 ? 350.0 : clip->getDuration() * frames[column].m_share;
            }
            for (int row = 0; row < 2; ++row) {
                drawPose(picture, bounds, materials, clip, time, row == 1, column, row);
            }
        }
        std::string file = std::string(folder) + "/" + (std::strrchr(model, '/') + 1) + ".png";
        // An expectation rather than an assertion, so one failed write does not stop the remaining
        // models from being drawn.
        EXPECT_TRUE(vek_test::writePng(file, uint32_t(picture.m_width), uint32_t(picture.m_height),
                                       [&picture](uint32_t x, uint32_t y) {
                                           return picture.m_pixels[size_t(y) * picture.m_width + x];
                                       }));
    }
}

}  // namespace test_demo_model_look
