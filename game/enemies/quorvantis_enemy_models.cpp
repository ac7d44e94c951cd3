/*
 * Loads an enemy model file and prepares what the encounter needs from it. loadModel finds the
 * gait and death clips, the path to the muzzle and the bounds, giving up on a model that lacks
 * something essential. It then hands the embedded resources and the model itself to the game's
 * categories. The order matters: hips are flattened before clips are measured, and the checks that
 * can fail come before anything is handed over.
 */
#include "game/enemies/quorvantis_enemy_encounter.h"
#include "game/enemies/quorvantis_model_bounds.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/os/vek_file_system.h"
#include "vek_common/resources/vek_i_resource.h"
#include "vek_common/resources/vek_i_resources_category.h"
#include "vek_common/resources/vek_i_resources_pack.h"
#include "vek_common/serialization/vek_object_files.h"

#include <cstring>
#include <string>

namespace {

using quorvantis::BoundingBox;
using quorvantis::kEnemyModelSlots;
using quorvantis::kEnemyRigNames;
using quorvantis::interfaceOf;

// A clip that passes has a node list with at least one entry, which is why loadModel can later
// read the shoot clip's nodes without a null check.
bool isUsableClip(vek::IAnimationAction<float>* p_clip)
{
    return p_clip != nullptr && p_clip->getDuration() > 0.0 && p_clip->getNodes() != nullptr &&
           p_clip->getNodes()->getSize() > 0;
}

// Null is a valid result for a root without animation: findClip accepts it, and loadModel then
// fails on the first gait.
const vek::IHashMapOfObjects<vek::String>* clipsOf(vek::IElement3D<float>* p_root)
{
    vek::IAnimation<float>* animation = p_root->getAnimation();
    return animation != nullptr ? animation->getActions() : nullptr;
}

// Take 1 is the bare default name and later ones add a space and the number, so 6 gives the name
// followed by " 6".
vek::String takeName(int p_number)
{
    std::string name = kEnemyRigNames.m_defaultTake;
    if (p_number > 1) {
        name.append(" ").append(std::to_string(p_number));
    }
    return vek::String(name.c_str());
}

// Every position key of the hips' node in the take keeps the first key's x
// and z: the body falls in place.
void flattenHips(vek::IAnimationAction<float>* p_take, vek::IElement3D<float>* p_root)
{
    // Without this bone the take is left as it is.
    vek::IElement* hips = p_root->findByNameAndIndex(vek::String(kEnemyRigNames.m_hipsBone), 0xFFFFFFFEu, 1);
    if (hips == nullptr || p_take->getNodes() == nullptr) {
        return;
    }
    const vek::IArrayOfObjects* nodes = p_take->getNodes();
    for (uint64_t i = 0; i < nodes->getSize(); ++i) {
        vek::IAnimationNode<float>* node = interfaceOf<vek::IAnimationNode<float>>(nodes->get(uint32_t(i)));
        if (node == nullptr || node->getNodeRef().getGUID() != hips->getGUID()) {
            continue;
        }
        vek::Array<vek::AnimationPositionKey<float>>& keys = node->getMutablePositionKeys();
        // Key 0 is the reference, so x values 2, 5, 9 become 2, 2, 2. The y values stay, which
        // keeps the drop itself, and a track with one key or none is unchanged.
        for (size_t k = 1; k < keys.getSize(); ++k) {
            keys.m_data[k].value.x = keys.m_data[0].value.x;
            keys.m_data[k].value.z = keys.m_data[0].value.z;
        }
    }
}

// The corners of an empty box are not real points and must not be included. For any other box two
// opposite corners are enough, since the boxes are axis-aligned.
void growBy(BoundingBox& p_box, const BoundingBox& p_other)
{
    if (!quorvantis::isBoundingBoxEmpty(p_other)) {
        quorvantis::includePointInBox(p_box, p_other.m_minimum);
        quorvantis::includePointInBox(p_box, p_other.m_maximum);
    }
}

// Moves every resource of the pack's category into the game's category.
void moveCategory(vek::IResourcesPack* p_pack, const char* p_name, vek::IResourcesCategory* p_target)
{
    vek::IResourcesCategory* source = p_pack->findCategory(0, vek::String(p_name));
    if (source == nullptr || p_target == nullptr || source->getResources() == nullptr) {
        return;
    }
    vek::IHashMapOfObjects<GUID_t>* resources = source->getResources();
    // Nothing is taken out of the pack's own map here; loadModel clears the whole pack after the
    // last category has been moved.
    for (auto it = resources->begin(); it != resources->end(); ++it) {
        vek::IResource* resource = interfaceOf<vek::IResource>(it->m_second);
        if (resource != nullptr) {
            p_target->pushBackResource(resource);
        }
    }
}

}  // namespace

// Tries the exact key first, then any key whose part after the last bar equals p_name: "Rig|Walk"
// matches "Walk", but "Rig|Walk 2" does not. If several keys match that way, the first in the
// map's iteration order wins. Null means no match or no map.
vek::IAnimationAction<float>* EnemyEncounter::findClip(const vek::IHashMapOfObjects<vek::String>* p_clips,
                                                       const vek::String& p_name)
{
    if (p_clips == nullptr) {
        return nullptr;
    }
    vek::IHashMapOfObjects<vek::String>::const_iterator found = p_clips->find(p_name);
    if (found != p_clips->end()) {
        return interfaceOf<vek::IAnimationAction<float>>(found->m_second);
    }
    for (auto it = p_clips->begin(); it != p_clips->end(); ++it) {
        const char* key = it->m_first.getData();
        const char* bar = key != nullptr ? std::strrchr(key, '|') : nullptr;
        if (bar != nullptr && std::strcmp(bar + 1, p_name.getData()) == 0) {
            return interfaceOf<vek::IAnimationAction<float>>(it->m_second);
        }
    }
    return nullptr;
}

// Searches depth first, pushing each element before its children and popping it when its branch
// fails. On success p_path runs from the starting element to the first match, both included; the
// animation nodes stay null until loadModel fills them in.
bool EnemyEncounter::findNodePath(
    vek::IElement3D<float>* p_element, const vek::String& p_name,
    std::vector<std::pair<vek::IElement3D<float>*, vek::IAnimationNode<float>*>>& p_path)
{
    p_path.emplace_back(p_element, nullptr);
    if (p_element->getName() == p_name) {
        return true;
    }
    vek::IListOfObjects* children = p_element->getNodes();
    if (children != nullptr) {
        for (vek::IListOfObjects::iterator it = children->begin(); it != children->end(); ++it) {
            vek::IElement3D<float>* child = interfaceOf<vek::IElement3D<float>>(*it);
            if (child != nullptr && findNodePath(child, p_name, p_path)) {
                return true;
            }
        }
    }
    p_path.pop_back();
    return false;
}

void EnemyEncounter::clearModel(Model& p_model)
{
    // This also resets m_attempted, so a caller that must not retry the load has to save and
    // restore the flag.
    p_model = Model();
    const float infinity = INFINITY;
    // The reversed infinite corners form an empty box: the first point included in it becomes both
    // corners.
    p_model.m_boundsMin = vek::Vector3<float>(infinity, infinity, infinity);
    p_model.m_boundsMax = vek::Vector3<float>(-infinity, -infinity, -infinity);
}

// Loads a slot on the first call and repeats that outcome on later ones, until clearModel resets
// the slot. Null means the model cannot be used; failures found after the file was read also log a
// warning.
EnemyEncounter::Model* EnemyEncounter::loadModel(ModelSlot p_slot, const vek::String& p_dataDirectory,
                                                 vek::IResourcesCategory* p_materials,
                                                 vek::IResourcesCategory* p_textures,
                                                 vek::IResourcesCategory* p_templates)
{
    Model& model = m_models[p_slot];
    if (model.m_attempted) {
        return model.m_template != nullptr ? &model : nullptr;
    }
    model.m_attempted = true;
    const quorvantis::EnemyModelSlotInfo& info = kEnemyModelSlots[p_slot];
    const vek::String name(info.m_name);
    // No separator is added after p_dataDirectory, so it must end with one: "data/" gives
    // "data/gfx/" and so on.
    const vek::String path = p_dataDirectory + "gfx/" + info.m_folder + "/" + name + ".v3d";
    // An absent file is skipped quietly for every slot but MODEL_SLOT_ENEMY01, which goes on to
    // the load and its warning.
    if (p_slot != MODEL_SLOT_ENEMY01 && !vek_fileExists(path)) {
        return nullptr;
    }
    vek::IObject* loaded = vek_loadFromFile(path, vek::String(), vek_getDirectoryFromPath(path));
    vek::IElement3D<float>* root = interfaceOf<vek::IElement3D<float>>(loaded);
    if (root == nullptr) {
        // The file may hold an object that is not a 3D element; it still has to be released.
        if (loaded != nullptr) {
            loaded->release();
        }
        VEK_LOG_WARN("Unable to load enemy model %s", path.getData());
        return nullptr;
    }
    // Releasing the root invalidates the clip and path pointers already stored, so the model is
    // cleared too. m_attempted is kept, otherwise each later request would load the file again.
    const auto fail = [&]() -> Model* {
        root->release();
        const bool attempted = model.m_attempted;
        clearModel(model);
        model.m_attempted = attempted;
        return nullptr;
    };
    const vek::IHashMapOfObjects<vek::String>* clips = clipsOf(root);

    // Gait clips.
    static const char* const s_namedGaits[4] = {"Idle", "Walk", "Run", "Shoot"};
    for (int gait = 0; gait < 4; ++gait) {
        const vek::String clipName = info.m_namedClips ? vek::String(s_namedGaits[gait]) : takeName(gait + 1);
        vek::IAnimationAction<float>* clip = findClip(clips, clipName);
        if (!isUsableClip(clip)) {
            VEK_LOG_WARN("Enemy model %s is missing usable animation %s", name.getData(), clipName.getData());
            return fail();
        }
        model.m_gaitClips[gait] = clip;
    }
    // Bolts are released 350 ms into the clip, a time that a shorter clip would not reach.
    if (model.m_gaitClips[GAIT_SHOOT]->getDuration() < EnemyEncounter::kShootReleaseMs) {
        VEK_LOG_WARN("Enemy model %s has a shooting clip shorter than 350 ms", name.getData());
        return fail();
    }

    // Death clips.
    model.m_deathClips.clear();
    if (info.m_namedClips) {
        vek::IAnimationAction<float>* clip = findClip(clips, vek::String("Death"));
        if (isUsableClip(clip)) {
            model.m_deathClips.push_back(clip);
        } else {
            VEK_LOG_WARN("Enemy model %s is missing usable animation %s", name.getData(), "Death");
        }
    } else {
        // Up to six numbered death takes are collected, or four for MODEL_SLOT_ALN1, which leaves
        // out 8 and 11. An absent take is normal and silent; one that is present but unusable is
        // logged.
        for (int take = 6; take <= 11; ++take) {
            if (p_slot == MODEL_SLOT_ALN1 && (take == 8 || take == 11)) {
                continue;
            }
            const vek::String clipName = takeName(take);
            vek::IAnimationAction<float>* clip = findClip(clips, clipName);
            if (clip == nullptr) {
                continue;
            }
            if (isUsableClip(clip)) {
                model.m_deathClips.push_back(clip);
            } else {
                VEK_LOG_WARN("Enemy model %s is missing usable animation %s", name.getData(), clipName.getData());
            }
        }
        // Flattening must happen before the bounds are measured, or the sideways travel of a fall
        // would widen the box. Models with named clips are not flattened.
        for (int take = 6; take <= 11; ++take) {
            vek::IAnimationAction<float>* clip = findClip(clips, takeName(take));
            if (clip != nullptr) {
                flattenHips(clip, root);
            }
        }
    }
    if (model.m_deathClips.empty()) {
        VEK_LOG_WARN("Enemy model %s has no usable death animation", name.getData());
        return fail();
    }

    // Muzzle.
    model.m_muzzlePath.clear();
    const vek::String muzzleName(p_slot == MODEL_SLOT_ENEMY01 ? kEnemyRigNames.m_leftHandBone : "Muzzle");
    const bool hasMuzzle = findNodePath(root, muzzleName, model.m_muzzlePath);
    // The first three slots may lack a muzzle; their path is then empty and muzzlePosition returns
    // the enemy's placed origin.
    if (!hasMuzzle && p_slot >= MODEL_SLOT_TERM) {
        VEK_LOG_WARN("Enemy model %s is missing its firing muzzle", name.getData());
        return fail();
    }

    // Bounds, measured once per slot and data directory.
    BoundsRecord& cache = m_boundsCache[p_slot];
    if (cache.m_restHeight == 0.0f) {
        quorvantis::ModelBounds bounds;
        bounds.addNode(root, 0);
        // The size is read again on each pass, so nodes added while the loop runs are visited too.
        for (size_t k = 0; k < bounds.m_nodes.size() && bounds.m_valid; ++k) {
            bounds.includeNode(k);
        }
        const BoundingBox rest = bounds.m_valid ? bounds.computeBounds(0.0, 0.0) : quorvantis::makeEmptyBoundingBox();
        BoundingBox box = rest;
        float restHeight = 188.8f;
        if (info.m_namedClips) {
            restHeight = rest.m_maximum.y;
            // Written as a negation so that NaN fails as well. The cache has not been touched yet,
            // so the slot still counts as unmeasured.
            if (!(restHeight > 0.0f)) {
                VEK_LOG_WARN("Invalid rest bounds for enemy model %s", name.getData());
                return fail();
            }
        }
        cache.m_restHeight = restHeight;
        cache.m_restMinY = rest.m_minimum.y;
        for (vek::IAnimationAction<float>* clip : model.m_gaitClips) {
            growBy(box, bounds.computeClipBounds(clip));
        }
        // Stored between the two loops so that death poses stay out of it: with a rest top of 2.0,
        // a run at 2.3 and a fall at 2.9, m_animMaxY is 2.3 while m_boundsMax.y becomes 2.9.
        cache.m_animMinY = box.m_minimum.y;
        cache.m_animMaxY = box.m_maximum.y;
        for (vek::IAnimationAction<float>* clip : model.m_deathClips) {
            growBy(box, bounds.computeClipBounds(clip));
        }
        cache.m_boundsMin = box.m_minimum;
        cache.m_boundsMax = box.m_maximum;
    }
    model.m_boundsMin = cache.m_boundsMin;
    model.m_boundsMax = cache.m_boundsMax;
    model.m_restHeight = cache.m_restHeight;
    model.m_restMinY = cache.m_restMinY;
    model.m_animMinY = cache.m_animMinY;
    model.m_animMaxY = cache.m_animMaxY;

    // Embedded textures and materials go to the game's categories.
    vek::IResourcesPack* pack = root->getEmbeddedResourcesPack();
    if (pack != nullptr) {
        moveCategory(pack, "Textures", p_textures);
        moveCategory(pack, "Materials", p_materials);
        root->clearEmbeddedResourcesPack();
    }

    // The templates category keeps the template (and through it the clips).
    VEK_ASSERT(p_templates != NULL);
    vek::ITemplate3D<float>* modelTemplate = vek_createObject<vek::ITemplate3D<float>>();
    modelTemplate->setName(name);
    modelTemplate->setContent(root);
    p_templates->pushBackResource(modelTemplate);
    // Drops the creating reference once the category holds the template. m_template is therefore a
    // borrowed pointer, valid only as long as the category keeps it.
    modelTemplate->release();
    model.m_template = modelTemplate;

    if (hasMuzzle) {
        vek::IAnimationAction<float>* shoot = model.m_gaitClips[GAIT_SHOOT];
        const vek::IArrayOfObjects* nodes = shoot->getNodes();
        for (uint64_t i = 0; i < nodes->getSize(); ++i) {
            vek::IAnimationNode<float>* node = interfaceOf<vek::IAnimationNode<float>>(nodes->get(uint32_t(i)));
            if (node == nullptr) {
                continue;
            }
            // Pairs path elements with shoot clip nodes by GUID. An element the clip does not
            // animate keeps null, and muzzlePosition then uses its own transform; if two nodes
            // name one element, the later one wins.
            for (auto& entry : model.m_muzzlePath) {
                if (entry.first->getGUID() == node->getNodeRef().getGUID()) {
                    entry.second = node;
                }
            }
        }
    }
    // The template holds the root as its content by now, so the loader's reference can go.
    root->release();
    return &model;
}
