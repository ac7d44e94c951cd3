// Arbitrary bytes read as one of the game's own files, the first byte
// picking which (fuzz_game_files.h):
// - "settings.xml": the values read lie in their ranges, and the file the
//   settings menus write for them reads back as the same settings;
// - "campaign.sav", as given or with its digest appended (so that the body
//   is parsed): a file that is not accepted leaves the record as it was and
//   reads as damaged; an accepted record keeps the file's rules and encodes
//   to a file that decodes to it again;
// - a pickup model ("v3d", its vbf payload sealed in its container): its
//   template is made from the materials of its pack, and the tinted coin
//   when it has a coin face;
// - an enemy model of a slot (the same), loaded from the slot's file: a
//   model that is taken has its four gait clips and a death clip.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_game_files.h"
#include "fuzz_project_loading.h"
#include "game/enemies/quorvantis_enemy_encounter.h"
#include "game/enemies/quorvantis_enemy_tables.h"
#include "game/persistence/quorvantis_checkpoint.h"
#include "game/persistence/quorvantis_settings.h"
#include "game/play/quorvantis_pickup_models.h"
#include "vek_common/bytes/vek_hashing.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/elements/vek_i_template_3d.h"
#include "vek_common/resources/vek_i_resources_category.h"
#include "vek_common/serialization/vek_object_files.h"
#include "vek_graphics/vek_graphics_initialize.h"

namespace {

// The vbf container of the payload: identifier, checksum, length, payload.
std::vector<uint8_t> vbfContainer(const uint8_t* p_payload, size_t p_size)
{
    std::vector<uint8_t> bytes(VEK_VBF_CONTAINER_IDENTIFIER, VEK_VBF_CONTAINER_IDENTIFIER + 16);
    const uint64_t checksum = vek_xxHash64(p_payload, p_size, VEK_VBF_CONTAINER_SEED);
    for (uint64_t value : {checksum, uint64_t(p_size)}) {
        for (int shift = 0; shift < 64; shift += 8) {
            bytes.push_back(uint8_t(value >> shift));
        }
    }
    bytes.insert(bytes.end(), p_payload, p_payload + p_size);
    return bytes;
}

// The graphics module (materials and 3D elements) and a data folder with
// the folders the model slots name, removed at exit.
struct GameFilesSetup : vek_fuzz::QuietCore {
    GameFilesSetup()
    {
        vek::ApplicationData* data = vek_getApplicationData();
        data->m_graphicsInitialize = &vek::graphicsInitialize;
        vek_fuzz::check(data->graphicsInitialize() == 1);
        char pattern[] = "/tmp/fuzz_game_files_XXXXXX";
        vek_fuzz::check(mkdtemp(pattern) != nullptr);
        m_directory = pattern;
        m_directory += "/";
        mkdir((m_directory + "gfx").c_str(), 0700);
        for (const char* folder : {"pickups", "enemies"}) {
            mkdir((m_directory + "gfx/" + folder).c_str(), 0700);
        }
        m_settingsPath = m_directory + "settings.xml";
        m_checkpointPath = m_directory + "campaign.sav";
    }
    ~GameFilesSetup()
    {
        for (const quorvantis::EnemyModelSlotInfo& slot : quorvantis::kEnemyModelSlots) {
            unlink(modelPath(slot).c_str());
        }
        unlink(m_settingsPath.c_str());
        unlink(m_checkpointPath.c_str());
        for (const char* folder : {"gfx/pickups", "gfx/enemies", "gfx", ""}) {
            rmdir((m_directory + folder).c_str());
        }
    }
    std::string modelPath(const quorvantis::EnemyModelSlotInfo& p_slot) const
    {
        return m_directory + "gfx/" + p_slot.m_folder + "/" + p_slot.m_name + ".v3d";
    }

    std::string m_directory;
    std::string m_settingsPath;
    std::string m_checkpointPath;
};

void readSettings(const GameFilesSetup& p_setup, const uint8_t* p_data, size_t p_size)
{
    using quorvantis::GameSettings;
    vek_fuzz::check(vek_fuzz::writeFile(p_setup.m_settingsPath.c_str(), p_data, p_size));
    const vek::String path(p_setup.m_settingsPath.c_str());
    GameSettings settings;
    settings.m_masterVolume = -1;
    quorvantis::readGameSettings(settings, path);
    vek_fuzz::check((settings.m_width == 0) == (settings.m_height == 0));
    vek_fuzz::check(settings.m_width <= quorvantis::kMaximumDisplaySize &&
                    settings.m_height <= quorvantis::kMaximumDisplaySize);
    for (int32_t volume : {settings.m_masterVolume, settings.m_soundsVolume, settings.m_musicVolume}) {
        vek_fuzz::check(volume >= 0 && volume <= int32_t(quorvantis::kMaximumVolume));
    }
    const vek::String text = quorvantis::formatSettingsText(settings);
    vek_fuzz::check(vek_fuzz::writeFile(p_setup.m_settingsPath.c_str(), text.getData(), text.getLength()));
    GameSettings again;
    quorvantis::readGameSettings(again, path);
    vek_fuzz::check(again == settings);
}

// The rules of the file that an accepted record keeps.
void checkAcceptedCheckpoint(const quorvantis::CampaignCheckpoint& p_record)
{
    using quorvantis::kCampaignLevelCount;
    const uint32_t highest = p_record.m_highestUnlockedLevel;
    vek_fuzz::check(highest >= 1 && highest <= kCampaignLevelCount);
    vek_fuzz::check(!p_record.m_campaignComplete || highest == kCampaignLevelCount);
    vek_fuzz::check(p_record.m_levels[0].m_level == 1);
    for (uint32_t slot = 0; slot < kCampaignLevelCount; ++slot) {
        const quorvantis::LevelStartState& state = p_record.m_levels[slot];
        vek_fuzz::check(state == quorvantis::LevelStartState() || (state.m_level == slot + 1 && slot < highest));
    }
    const uint32_t current = p_record.m_currentLevel;
    vek_fuzz::check(current == 0 || (current <= kCampaignLevelCount && p_record.m_levels[current - 1].m_level != 0));
    const std::vector<uint8_t> encoded = quorvantis::encodeCampaignCheckpoint(p_record);
    quorvantis::CampaignCheckpoint decoded;
    vek_fuzz::check(quorvantis::decodeCampaignCheckpoint(encoded.data(), encoded.size(), decoded));
    vek_fuzz::check(decoded == p_record);
    (void)quorvantis::isCampaignCheckpointUsable(p_record);
}

void readCheckpoint(const GameFilesSetup& p_setup, const uint8_t* p_data, size_t p_size, bool p_sign)
{
    std::vector<uint8_t> bytes(p_data, p_data + p_size);
    if (p_sign) {
        uint8_t digest[quorvantis::kCheckpointDigestSize];
        quorvantis::computeCheckpointDigest(bytes.data(), bytes.size(), digest);
        bytes.insert(bytes.end(), digest, digest + sizeof(digest));
    }
    vek_fuzz::check(vek_fuzz::writeFile(p_setup.m_checkpointPath.c_str(), bytes.data(), bytes.size()));
    quorvantis::CampaignCheckpoint before = quorvantis::makeFreshCampaign();
    before.m_levels[0].m_score = 12345;
    quorvantis::CampaignCheckpoint record = before;
    const quorvantis::CheckpointStatus status =
        quorvantis::readCampaignCheckpoint(vek::String(p_setup.m_checkpointPath.c_str()), record);
    if (status != quorvantis::CheckpointStatus::Loaded) {
        vek_fuzz::check(status == quorvantis::CheckpointStatus::Damaged);
        vek_fuzz::check(record == before);
        return;
    }
    vek_fuzz::check(bytes.size() <= quorvantis::kCheckpointMaximumSize);
    checkAcceptedCheckpoint(record);
}

// New categories for a model's resources, released with this object.
struct ModelCategories {
    ModelCategories()
        : m_categories{vek_createObject<vek::IResourcesCategory>(), vek_createObject<vek::IResourcesCategory>(),
                       vek_createObject<vek::IResourcesCategory>()}
    {
        vek_fuzz::check(m_categories.m_textures != nullptr && m_categories.m_materials != nullptr &&
                        m_categories.m_templates != nullptr);
    }
    ~ModelCategories()
    {
        m_categories.m_textures->release();
        m_categories.m_materials->release();
        m_categories.m_templates->release();
    }
    ModelCategories(const ModelCategories&) = delete;
    ModelCategories& operator=(const ModelCategories&) = delete;

    bool holds(vek::ITemplate3D<float>* p_template) const
    {
        return m_categories.m_templates->findResource(0, p_template->getGUID()) != nullptr;
    }

    quorvantis::PickupCategories m_categories;
};

void checkBox(const quorvantis::BoundingBox& p_box)
{
    if (quorvantis::isBoundingBoxEmpty(p_box)) {
        return;
    }
    vek_fuzz::check(!(p_box.m_minimum.x > p_box.m_maximum.x) && !(p_box.m_minimum.y > p_box.m_maximum.y) &&
                    !(p_box.m_minimum.z > p_box.m_maximum.z));
}

void loadPickup(const uint8_t* p_data, size_t p_size)
{
    static const vek::String s_format("v3d");
    static const vek::String s_directory("/nonexistent-game-files-fuzz/");
    // In a block of its own size, so that the sanitizer sees any read outside
    // it; SizedInput drops the first byte, the kind.
    std::vector<uint8_t> framed(1, p_data[0]);
    const std::vector<uint8_t> container = vbfContainer(p_data + 1, p_size - 1);
    framed.insert(framed.end(), container.begin(), container.end());
    vek_fuzz::SizedInput input(framed.data(), framed.size());
    ModelCategories categories;
    vek::IMaterial* coinFace = nullptr;
    const quorvantis::PickupModel model =
        quorvantis::makePickupModel(vek_loadFromData(input.getData(), s_format, s_directory), "fuzz_pickup",
                                    categories.m_categories, &coinFace);
    if (model.m_template == nullptr) {
        vek_fuzz::check(coinFace == nullptr);
        return;
    }
    vek_fuzz::check(categories.holds(model.m_template));
    checkBox(model.m_box);
    if (coinFace != nullptr) {
        const float colour[4] = {0.9f, 0.2f, 0.1f, 1.0f};
        vek::ITemplate3D<float>* coin =
            quorvantis::makeTintedCoin(model.m_template, coinFace, colour, "fuzz_coin", categories.m_categories);
        vek_fuzz::check(coin != nullptr && categories.holds(coin));
    }
}

void loadEnemy(const GameFilesSetup& p_setup, const uint8_t* p_data, size_t p_size)
{
    if (p_size < 2) {
        return;
    }
    static EnemyEncounter* s_encounter = new EnemyEncounter();
    const EnemyEncounter::ModelSlot slot = EnemyEncounter::ModelSlot(p_data[1] % quorvantis::kEnemyModelSlotCount);
    const std::string path = p_setup.modelPath(quorvantis::kEnemyModelSlots[slot]);
    const std::vector<uint8_t> container = vbfContainer(p_data + 2, p_size - 2);
    vek_fuzz::check(vek_fuzz::writeFile(path.c_str(), container.data(), container.size()));
    s_encounter->reset();
    s_encounter->m_boundsCache[slot] = EnemyEncounter::BoundsRecord();
    ModelCategories categories;
    EnemyEncounter::Model* model =
        s_encounter->loadModel(slot, vek::String(p_setup.m_directory.c_str()), categories.m_categories.m_materials,
                               categories.m_categories.m_textures, categories.m_categories.m_templates);
    if (model != nullptr) {
        vek_fuzz::check(model->m_template != nullptr && categories.holds(model->m_template));
        for (vek::IAnimationAction<float>* clip : model->m_gaitClips) {
            vek_fuzz::check(clip != nullptr && clip->getDuration() > 0.0);
        }
        vek_fuzz::check(!model->m_deathClips.empty());
    }
    s_encounter->reset();
    unlink(path.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* p_data, size_t p_size)
{
    static GameFilesSetup s_setup;
    if (p_size == 0) {
        return 0;
    }
    switch (p_data[0] % vek_fuzz::GAME_FILE_KINDS) {
    case vek_fuzz::GAME_FILE_SETTINGS:
        readSettings(s_setup, p_data + 1, p_size - 1);
        break;
    case vek_fuzz::GAME_FILE_CHECKPOINT:
        readCheckpoint(s_setup, p_data + 1, p_size - 1, false);
        break;
    case vek_fuzz::GAME_FILE_SIGNED_CHECKPOINT:
        readCheckpoint(s_setup, p_data + 1, p_size - 1, true);
        break;
    case vek_fuzz::GAME_FILE_PICKUP_MODEL:
        loadPickup(p_data, p_size);
        break;
    default:
        loadEnemy(s_setup, p_data, p_size);
        break;
    }
    return 0;
}
