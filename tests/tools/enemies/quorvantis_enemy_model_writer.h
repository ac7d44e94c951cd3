// A small enemy model for the fuzz targets and benchmarks that populate
// levels: a box mesh 180 units high under a root whose rig takes (1 to 4 and
// the death take 6) lift a bone, saved as the fallback model (slot 0) under
// a data folder.
#ifndef QUORVANTIS_ENEMY_MODEL_WRITER_H
#define QUORVANTIS_ENEMY_MODEL_WRITER_H

#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "game/enemies/quorvantis_enemy_tables.h"
#include "tools/demo_data/quorvantis_demo_model_kit.h"
#include "vek_common/elements/vek_i_element_3d.h"
#include "vek_common/geometry/vek_polygon_hull3d.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_common/shapes/vek_i_mesh_element_3d.h"

namespace quorvantis_tools {

// Writes p_directory + "/gfx/pickups/Enemy01.v3d"; false when it cannot.
inline bool saveFallbackEnemyModel(const std::string& p_directory)
{
    vek::IElement3D<float>* root = vek_createObject<vek::IElement3D<float>>();
    vek::IMeshElement3D<float>* mesh = vek_createObject<vek::IMeshElement3D<float>>();
    vek::Array<vek::Vector3<float>>& points = mesh->getMutablePolygonHull3D(0, 1)->points;
    points.resize(8);
    for (uint32_t i = 0; i < 8; ++i) {
        points.getData()[i] =
            vek::Vector3<float>((i & 1) ? 20.0f : -20.0f, (i & 2) ? 180.0f : 0.0f, (i & 4) ? 20.0f : -20.0f);
    }
    root->pushBack(mesh);
    mesh->release();
    vek::IElement3D<float>* bone = vek_createObject<vek::IElement3D<float>>();
    root->pushBack(bone);
    for (int take : {1, 2, 3, 4, 6}) {
        std::string name = quorvantis::kEnemyRigNames.m_defaultTake;
        if (take > 1) {
            name.append(" ").append(std::to_string(take));
        }
        const double duration = 500.0 + 100.0 * take;
        vek::IAnimationAction<float>* action = quorvantis::model_kit::addClip(root, name, duration);
        vek::IAnimationNode<float>* node = quorvantis::model_kit::addClipNode(action, bone->getGUID());
        quorvantis::model_kit::setKeys(node->getMutablePositionKeys(),
                                       {std::pair{0.0, vek::Vector3<float>(0.0f, 0.0f, 0.0f)},
                                        {duration, vek::Vector3<float>(5.0f, 30.0f, 0.0f)}});
    }
    bone->release();
    const std::string folder = p_directory + "/gfx/pickups/";
    mkdir((p_directory + "/gfx").c_str(), 0700);
    mkdir(folder.c_str(), 0700);
    const bool saved = vek_saveToFile(root, vek::String((folder + "Enemy01.v3d").c_str()), vek::String(), 0,
                                      vek::String(folder.c_str())) != 0;
    root->release();
    return saved;
}

}  // namespace quorvantis_tools

#endif
