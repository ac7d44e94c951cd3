/*
 * Runs the game from process start to exit. runGame drives everything in one fixed order: it
 * starts the framework's modules, then builds the display, window, audio, campaign, sounds,
 * graphics context and engines into one GameState, loops over runFrame until m_quitRequested is
 * set, and tears it down again. The helpers read what earlier steps stored in that state, so their
 * order matters: audio and graphics need the window, and the engines need the graphics context.
 * Audio objects live in the global GameAudio instead, which closeAudio empties. Some process-wide
 * hooks (the exit handler, the lost-display callback) point at runGame's local objects and are
 * cleared before it returns.
 */
#include "game/shell/quorvantis_game_main.h"

#include "game/display/quorvantis_display_controller.h"
#include "game/enemies/quorvantis_enemy_encounter.h"
#include "game/interface/quorvantis_game_interface.h"
#include "game/loaders/quorvantis_sound_loader.h"
#include "game/loaders/quorvantis_window_icon.h"
#include "game/play/quorvantis_doors_and_keys.h"
#include "game/play/quorvantis_level_link.h"
#include "game/play/quorvantis_level_world.h"
#include "game/scenery/quorvantis_sky_backdrop.h"
#include "game/shell/quorvantis_frame.h"
#include "game/shell/quorvantis_input_callbacks.h"
#include "game/shell/quorvantis_level_frame.h"
#include "game/shell/quorvantis_menu_input.h"
#include "game/sound/quorvantis_combat_sounds.h"
#include "game/sound/quorvantis_game_audio.h"
#include "game/sound/quorvantis_sound_effects.h"
#include "game/support/quorvantis_fatal.h"
#include "vek_audio/vek_audio_initialize.h"
#include "vek_common/app/vek_application_data.h"
#include "vek_common/audio/vek_audio_device_types.h"
#include "vek_common/audio/vek_i_audio_context.h"
#include "vek_common/audio/vek_i_audio_device.h"
#include "vek_common/audio/vek_i_device_sound.h"
#include "vek_common/collections/vek_i_list_of_objects.h"
#include "vek_common/engine/vek_i_geometry_engine_3d.h"
#include "vek_common/engine/vek_i_resources_handler.h"
#include "vek_common/graphics/vek_pixel_format.h"
#include "vek_common/graphics_engines/vek_i_graphics_engine_3d.h"
#include "vek_common/guids/vek_class_guids_engine.h"
#include "vek_common/guids/vek_class_guids_physics.h"
#include "vek_common/object/vek_create_registered_object.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/os/vek_file_system.h"
#include "vek_common/physics/vek_i_physics_engine_3d.h"
#include "vek_common/rendering/vek_graphics_device_types.h"
#include "vek_common/rendering/vek_graphics_functions.h"
#include "vek_common/rendering/vek_i_device_drawables.h"
#include "vek_common/rendering/vek_i_graphics_context.h"
#include "vek_common/rendering/vek_i_graphics_device.h"
#include "vek_common/resources/vek_i_resources_category.h"
#include "vek_common/resources/vek_i_resources_pack.h"
#include "vek_common/system/vek_i_system_display.h"
#include "vek_common/system/vek_i_window.h"
#include "vek_common/system/vek_system_functions.h"
#include "vek_common/threads/vek_threading.h"
#include "vek_common/vek_common_initialize.h"
#include "vek_core/vek_core_initialize.h"
#include "vek_engine/vek_engine_initialize.h"
#include "vek_geometry/vek_geometry_initialize.h"
#include "vek_graphics/vek_graphics_initialize.h"
#include "vek_lib_oggVorbis/vek_lib_oggVorbis_initialize.h"
#include "vek_lib_openAL/vek_lib_openAL_initialize.h"
#include "vek_lib_openGL/vek_lib_openGL_initialize.h"
#include "vek_lib_shaderc/vek_lib_shaderc_initialize.h"
#include "vek_lib_vulkan/vek_lib_vulkan_initialize.h"
#include "vek_physics/vek_physics_initialize.h"
#include "vek_picture/vek_picture_initialize.h"
#include "vek_project/vek_project_initialize.h"
#include "vek_sample/vek_sample_initialize.h"
#include "vek_system/vek_system_initialize.h"

#include <cstdlib>
#include <cstring>
#include <memory>

namespace quorvantis {

namespace {

// Handed to the window in openWindow before the window starts.
const char* const kApplicationId = "net.veldmorrick.Quorvantis";

// The modules after common, in their initialisation order.
struct ModuleStart {
    // The member of the application object that holds the module's initialize function;
    // startModules fills it only when it is null.
    vek::ModuleInitializeFunction vek::ApplicationData::*m_field;
    // The application object's own entry for the module, called after m_field is set; a zero
    // result ends the start-up.
    bool_t (vek::ApplicationData::*m_entry)();
    vek::ModuleInitializeFunction m_initialize;
    // The message of the fatal end, passed as the argument of a "%s" format and not as the format
    // itself.
    const char* m_failure;
};

// One name builds the whole row, so it must be spelled the same in the framework's field, method
// and function. For example core gives m_coreInitialize, coreInitialize, vek::coreInitialize and
// the text "Unable to initialize core module".
#define QUORVANTIS_MODULE(p_name) \
    {&vek::ApplicationData::m_##p_name##Initialize, &vek::ApplicationData::p_name##Initialize, &vek::p_name##Initialize, \
     "Unable to initialize " #p_name " module"}

// startModules walks this table from first to last, so the position of a row is its place in the
// start order.
const ModuleStart kModules[] = {
    QUORVANTIS_MODULE(core),     QUORVANTIS_MODULE(geometry),     QUORVANTIS_MODULE(sample),
    QUORVANTIS_MODULE(picture),  QUORVANTIS_MODULE(system),       QUORVANTIS_MODULE(project),
    QUORVANTIS_MODULE(engine),   QUORVANTIS_MODULE(graphics),     QUORVANTIS_MODULE(physics),
    QUORVANTIS_MODULE(audio),    QUORVANTIS_MODULE(libOggVorbis), QUORVANTIS_MODULE(libOpenAL),
    QUORVANTIS_MODULE(libOpenGL), QUORVANTIS_MODULE(libVulkan),   QUORVANTIS_MODULE(libShaderc),
};

#undef QUORVANTIS_MODULE

// The fixed sound effects; the first five are required.

// The display controller whose resolution a fatal end puts back.
DisplayController* g_displayAtExit = nullptr;

// Runs as an exit handler, where it can take no argument, hence the global pointer. Null means the
// game has already put the display back or has not touched it yet.
void restoreDisplayAtExit()
{
    // The controller is owned by runGame, so the pointer must be cleared before that object is
    // destroyed.
    if (g_displayAtExit != nullptr) {
        g_displayAtExit->stop();
    }
}

void startModules(vek::ApplicationData* p_applicationData)
{
    // Common comes first and apart from the table, and its failure has its own message.
    if (!p_applicationData->commonInitialize()) {
        QUORVANTIS_FATAL("Unable to initialize common module");
    }
    for (const ModuleStart& module : kModules) {
        // A function already set in the field is kept; only an empty one is filled from the table.
        if (p_applicationData->*module.m_field == nullptr) {
            p_applicationData->*module.m_field = module.m_initialize;
        }
        if (!(p_applicationData->*module.m_entry)()) {
            QUORVANTIS_FATAL("%s", module.m_failure);
        }
    }
}

// Steps 7 to 9: the window at the saved display mode, its callbacks, started.
vek::IWindow* openWindow(GameState& p_state, DisplayController& p_displayController)
{
    // The state keeps this window until releaseGame lets it go; the returned pointer is the same
    // one.
    vek::IWindow* window = p_state.m_display->createWindow();
    QUORVANTIS_ASSERT(window != NULL);
    window->setApplicationId(vek::String(kApplicationId));
    window->setTitle(vek::String("Quorvantis"));
    // Must come before the display mode is applied, since applySavedDisplayMode takes the window
    // from the state.
    p_state.m_window = window;
    applySavedDisplayMode(p_state, p_displayController);
    registerWindowCallbacks(window, p_state);
    // Started only after the mode and the callbacks are in place, so the window opens in its final
    // mode and its first events already find their handlers.
    if (!window->start()) {
        QUORVANTIS_FATAL("Unable to start the window for drawing the application screen");
    }
    setWindowIcon(window);
    return window;
}

// Needs the window and the settings that were read, so it runs after openWindow. It leaves the
// context and two volume slots in the global GameAudio, where loadSounds and closeAudio find them.
void startAudio(GameState& p_state)
{
    GameAudio& audio = getGameAudio();
    vek::IAudioContext* audioContext = vek_createObject<vek::IAudioContext>();
    QUORVANTIS_ASSERT(audioContext != NULL);
    audio.m_audioContext = audioContext;
    vek::IAudioDevice* device =
        dynamic_cast<vek::IAudioDevice*>(vek_createObjectFromName(vek::String("OpenALAudioDevice")));
    // Null covers both a name that gives no object and an object that is not an audio device,
    // because the cast of either gives null.
    if (device == nullptr) {
        QUORVANTIS_FATAL("Unable to initialize OpenAL audio device");
    }
    audioContext->setDevice(device);
    // Drops the reference this function got from the creation; from here on the device is reached
    // through the context.
    device->release();
    vek::AudioDeviceSettings settings{};
    settings.m_model = vek::VEK_AUDIO_MODEL_STEREO;
    if (!audioContext->initialize(p_state.m_window, settings)) {
        QUORVANTIS_FATAL("Unable to initialize audio context");
    }
    // The settings hold volumes in percent and the context takes factors, so 80 becomes 0.8. The
    // two slots below are scaled the same way.
    audioContext->setMasterVolume(float(p_state.m_settings.m_masterVolume) / 100.0f);
    audio.m_soundEffectsSlot = audioContext->createAudioRenderingSlot(float(p_state.m_settings.m_soundsVolume) / 100.0f, 1.0f);
    audio.m_musicSlot = audioContext->createAudioRenderingSlot(float(p_state.m_settings.m_musicVolume) / 100.0f, 1.0f);
}

// Fills the campaign in three steps: the default, then what the file gives, then the check of the
// result. The path is empty when runGame found no user data directory.
void readCampaign(GameState& p_state, const vek::String& p_campaignPath)
{
    CampaignState& campaign = p_state.m_campaign;
    campaign.m_path = p_campaignPath;
    // Put in before the read, so that what the read does not write stays at the default campaign.
    campaign.m_checkpoint = p_state.m_defaultCampaign;
    campaign.m_status = readCampaignCheckpoint(p_campaignPath, campaign.m_checkpoint);
    // Must come before the notice, because it can turn Loaded into Damaged and the notice is
    // chosen from the status.
    validateLoadedCampaign(campaign, p_state.m_defaultCampaign);
    setCheckpointNotice(campaign);
}

// Needs the audio context from startAudio and the resources directory. Paths are joined without a
// separator, so the directory has to end with one.
void loadSounds(GameState& p_state)
{
    GameAudio& audio = getGameAudio();
    for (uint32_t i = 0; i < kFixedSoundEffectCount; ++i) {
        audio.m_soundEffects[i] = createDeviceSoundFromFile(
            audio.m_audioContext,
            p_state.m_resourcesDirectory + vek::String::format("sfx/sounds/%s.ogg", fixedSoundEffectNames[i]));
        // Only an index below kRequiredSoundEffects ends the game when its file gives no sound. A
        // later effect that fails stays null in its place, so users of the table must expect null
        // there.
        if (i < kRequiredSoundEffects && audio.m_soundEffects[i] == nullptr) {
            QUORVANTIS_FATAL("assert(soundEffects[%u] != NULL)", i);
        }
    }
    loadNewCombatSounds(p_state.m_resourcesDirectory);
    // The encounter's sounds are played where they happen.
    enemyEncounter().m_combatEffects.m_soundCallback = &playCombatSoundAt;
    vek::IDeviceSound* titleMusic =
        createDeviceSoundFromFile(audio.m_audioContext, p_state.m_resourcesDirectory + vek::String("sfx/musics/title.ogg"));
    // Both pieces of music are required, unlike the later sound effects; the state holds them
    // until closeAudio.
    QUORVANTIS_ASSERT(titleMusic != NULL);
    p_state.m_titleMusic = titleMusic;
    vek::IDeviceSound* loaderMusic = createDeviceSoundFromFile(
        audio.m_audioContext, p_state.m_resourcesDirectory + vek::String("sfx/musics/loader.ogg"));
    QUORVANTIS_ASSERT(loaderMusic != NULL);
    p_state.m_loaderMusic = loaderMusic;
}

// Returns a device the caller must release; runGame does so once the graphics context has it. It
// does not return null, since a failed creation is fatal.
vek::IGraphicsDevice* chooseGraphicsDevice(bool p_useOpenGL)
{
    vek::IGraphicsDevice* device = nullptr;
    if (p_useOpenGL) {
        VEK_LOG_INFO("Selected GPU rendering (OpenGL)");
        // A list with this single type limits the choice to OpenGL; the other branch passes no
        // list and leaves the choice to the framework.
        const vek::GraphicsDeviceTypeEnum openGL[1] = {vek::VEK_GRAPHICS_DEVICE_OPENGL};
        device = vek_graphics_createGPUGraphicsDevice(1, openGL, 1, 0, 1, nullptr, 0, nullptr);
    } else {
        VEK_LOG_INFO("Selected GPU rendering");
        // Written by the creation call when it falls back to software rendering. The game only
        // logs that and goes on with the device it got.
        bool_t softwareUsed = 0;
        device = vek_graphics_createGPUGraphicsDevice(1, nullptr, 0, 1, 1, nullptr, 0, &softwareUsed);
        if (softwareUsed) {
            VEK_LOG_INFO("Unable to create GPU graphics device. Fallback to software rendering");
        }
    }
    if (device == nullptr) {
        QUORVANTIS_FATAL("Unable to create graphics device. Cannot proceed");
    }
    return device;
}

// The settings runGame passes to the graphics context's initialize, the same for either kind of
// device.
vek::GraphicsDeviceSettings gameDeviceSettings()
{
    vek::GraphicsDeviceSettings settings;
    const uint32_t format = vek::VEK_PIXEL_FORMAT_BGRX_32;
    // Copies the format's four bytes into the field as they are, so the value must be held in a
    // 32-bit variable first.
    std::memcpy(settings.m_reserved0, &format, sizeof(format));
    settings.m_depthBits = 32;
    settings.m_stencilBits = 0;
    settings.m_doubleBuffering = 1;
    settings.m_reserved7[0] = 0;
    settings.m_reserved7[1] = 0;
    settings.m_verticalSync = 1;
    settings.m_reserved10 = 0;
    return settings;
}

// Creates a named category and inserts it into the pack. When the creation fails nothing is
// inserted and null comes back, which the caller asserts on. The reference from the creation is
// not released here: it passes to the caller.
vek::IResourcesCategory* addCategory(vek::IResourcesPack* p_pack, const char* p_name)
{
    vek::IResourcesCategory* category = vek_createObject<vek::IResourcesCategory>();
    if (category != nullptr) {
        category->setName(vek::String(p_name));
        p_pack->insertCategory(category);
    }
    return category;
}

// Steps 20 to 22.
void createResourcesAndEngines(GameState& p_state)
{
    vek::IResourcesPack* resources = vek_createObject<vek::IResourcesPack>();
    QUORVANTIS_ASSERT(resources != NULL);
    vek::IResourcesCategory* texturesCategory = addCategory(resources, "Textures");
    QUORVANTIS_ASSERT(texturesCategory != NULL);
    vek::IResourcesCategory* materialsCategory = addCategory(resources, "Materials");
    QUORVANTIS_ASSERT(materialsCategory != NULL);
    vek::IResourcesCategory* templatesCategory = addCategory(resources, "Templates");
    QUORVANTIS_ASSERT(templatesCategory != NULL);
    // The state keeps the references from addCategory, and releaseGame drops them after the
    // resources handler is gone.
    p_state.m_texturesCategory = texturesCategory;
    p_state.m_materialsCategory = materialsCategory;
    p_state.m_templatesCategory = templatesCategory;

    vek::IResourcesHandler* resourcesHandler = dynamic_cast<vek::IResourcesHandler*>(
        vek_createObjectFromGUIDAndTypeName(VEK_RESOURCES_HANDLER_CLASS_GUID, vek::String()));
    QUORVANTIS_ASSERT(resourcesHandler != NULL);
    // The handler's list takes the pack before the local reference is dropped; the other way round
    // the pack could be destroyed before it was inserted. No pointer to the pack is kept in the
    // state.
    resourcesHandler->getMutableResourcesPacks(0)->pushBack(resources);
    resources->release();
    p_state.m_resourcesHandler = resourcesHandler;

    vek::IGeometryEngine3D* geometryEngine3D = dynamic_cast<vek::IGeometryEngine3D*>(
        vek_createObjectFromGUIDAndTypeName(VEK_GEOMETRY_ENGINE_3D_CLASS_GUID, vek::String()));
    QUORVANTIS_ASSERT(geometryEngine3D != NULL);
    // The three engines share this one handler, so a resource found by one is found by the others;
    // that is why it is created before them.
    geometryEngine3D->setResourcesHandler(resourcesHandler);
    p_state.m_geometryEngine3D = geometryEngine3D;

    vek::IGraphicsEngine3D* graphicsEngine3D = vek_createObject<vek::IGraphicsEngine3D>();
    QUORVANTIS_ASSERT(graphicsEngine3D != NULL);
    // The context must already be initialized here, which is why runGame calls this function after
    // the graphics start-up.
    graphicsEngine3D->setGraphicsContext(p_state.m_graphicsContext);
    graphicsEngine3D->setResourcesHandler(resourcesHandler);
    p_state.m_graphicsEngine3D = graphicsEngine3D;

    vek::IPhysicsEngine3D* physicsEngine3D = dynamic_cast<vek::IPhysicsEngine3D*>(
        vek_createObjectFromGUIDAndTypeName(VEK_PHYSICS_ENGINE_3D_CLASS_GUID, vek::String()));
    QUORVANTIS_ASSERT(physicsEngine3D != NULL);
    physicsEngine3D->setResourcesHandler(resourcesHandler);
    // The filter decides on collisions with the grid stage, so it is set before any level is
    // loaded.
    physicsEngine3D->setGridStageCollisionCallbackFloat(collisionFilter);
    p_state.m_physicsEngine3D = physicsEngine3D;
    // Not tied to an engine object: releaseGame has to take this function back explicitly.
    setBlockActivationFunction(activateBlock);
}

// Takes the pointer by reference and sets it to null after the release, so a second call on the
// same field does nothing and later null checks tell the truth.
template <typename T>
void releaseObject(T*& p_object)
{
    if (p_object != nullptr) {
        p_object->release();
        p_object = nullptr;
    }
}

// Shutdown steps 6 to 8's audio: the playbacks, the music and sounds, then
// the context with its device. It needs no display.
void closeAudio(GameState& p_state)
{
    // Reached in three ways: from the normal shutdown, from a failed graphics start and from the
    // lost-display callback. It therefore tests what exists instead of assuming a complete start,
    // and touches neither the window nor the display.
    GameAudio& audio = getGameAudio();
    if (audio.m_audioContext != nullptr) {
        // Playbacks are deleted first, while the context that made them and the sounds they play
        // still exist. The id 0 means that nothing is playing.
        if (p_state.m_weaponLoopPlayback != 0) {
            audio.m_audioContext->deleteSoundPlayback(p_state.m_weaponLoopPlayback);
            p_state.m_weaponLoopPlayback = 0;
        }
        if (audio.m_musicPlayback != 0) {
            audio.m_audioContext->deleteSoundPlayback(audio.m_musicPlayback);
            audio.m_musicPlayback = 0;
        }
    }
    // The music and the sounds go before the context they were created from.
    releaseObject(p_state.m_titleMusic);
    releaseObject(p_state.m_loaderMusic);
    releaseObject(p_state.m_levelMusic);
    releaseGameSounds();
    if (audio.m_audioContext != nullptr) {
        audio.m_audioContext->deinitialize();
        releaseObject(audio.m_audioContext);
    }
    // Resets what is left, the slots included, so a later call finds no context and skips the
    // playback and context steps.
    audio = GameAudio();
}

// Shutdown steps 2 to 8 (no level is held).
void releaseGame(GameState& p_state)
{
    // The callbacks are taken back before anything is freed, so that unloading the level cannot
    // lead to a call into a half-released game.
    setBlockActivationFunction(nullptr);
    registerFrameLink(nullptr);
    // The level is unloaded through the engines, so all four objects must still be there; without
    // one of them this step is skipped.
    if (p_state.m_geometryEngine3D != nullptr && p_state.m_graphicsEngine3D != nullptr &&
        p_state.m_physicsEngine3D != nullptr && p_state.m_resourcesHandler != nullptr) {
        unloadLevel(levelEngines(p_state), p_state.m_level);
    }
    // The effects and the sky are released while the engines and the graphics context still exist.
    enemyEncounter().m_combatEffects.release();
    skyBackdrop().release();
    // The reverse of the creation order: the engines use the handler and the handler uses the
    // categories, so users go before what they use.
    releaseObject(p_state.m_physicsEngine3D);
    releaseObject(p_state.m_graphicsEngine3D);
    releaseObject(p_state.m_geometryEngine3D);
    releaseObject(p_state.m_resourcesHandler);
    releaseObject(p_state.m_texturesCategory);
    releaseObject(p_state.m_materialsCategory);
    releaseObject(p_state.m_templatesCategory);

    // The interface and the pictures were made with the graphics context, so they go before it is
    // deinitialized below.
    p_state.m_gameInterface->release();
    releaseScreenImage(p_state.m_loaderScreen);
    releaseScreenImage(p_state.m_endScreenImage);
    for (IntroScreen& screen : p_state.m_introScreens) {
        releaseScreenImage(screen.m_image);
    }

    // The drawable belongs to both the context and the window and is released before either.
    releaseObject(p_state.m_windowDrawable);
    if (p_state.m_graphicsContext != nullptr) {
        p_state.m_graphicsContext->deinitialize();
        releaseObject(p_state.m_graphicsContext);
    }

    closeAudio(p_state);
    // The callbacks were registered with this state, so they are removed while the window still
    // exists; afterwards no event can reach the state.
    unregisterWindowCallbacks(p_state.m_window);
    releaseObject(p_state.m_window);
}

}  // namespace

void restoreDisplayOnFatalExit(DisplayController* p_displayController)
{
    // std::atexit has no way to remove a handler, and each registration would add one more run at
    // exit. So it is registered once, and later calls only change the pointer it reads, with null
    // turning it off.
    static bool s_registered = false;
    if (!s_registered) {
        std::atexit(&restoreDisplayAtExit);
        s_registered = true;
    }
    g_displayAtExit = p_displayController;
}

// Needs p_state.m_window and the settings already read. On failure it changes the settings
// themselves, so code that runs later sees the mode really in use.
void applySavedDisplayMode(GameState& p_state, DisplayController& p_displayController)
{
    // A list with a single entry leaves the player nothing to choose, so two or more are needed.
    p_state.m_hasDisplayModes = p_displayController.getResolutions().size() >= 2;
    const Resolution saved{p_state.m_settings.m_width, p_state.m_settings.m_height};
    // The size is tried only when the monitor offers it. For example, a saved 1920 by 1080 missing
    // from the list goes straight to the fallback, while an offered size that fails to apply gets
    // there through the second test.
    if (!p_displayController.offersResolution(saved) ||
        !p_displayController.applyDisplaySettings(p_state.m_window, p_state.m_settings)) {
        // 0 by 0 stands for the desktop's resolution; m_fullscreen is left as saved, so the mode
        // itself does not change.
        p_state.m_settings.m_width = 0;
        p_state.m_settings.m_height = 0;
        p_displayController.applyDisplaySettings(p_state.m_window, p_state.m_settings);
        p_state.m_displayNotice = vek::String("Saved resolution unavailable. Using desktop.");
    }
}

// Needs the graphics context for the images and the window for the pointer, so it runs after both
// are made.
void loadIntroScreens(GameState& p_state)
{
    for (IntroScreen& screen : p_state.m_introScreens) {
        const vek::String path =
            p_state.m_resourcesDirectory + vek::String("gfx/screens/") + vek::String(screen.m_name) + vek::String(".png");
        // A missing picture is no error: its image just stays unloaded and the choice below passes
        // over it.
        if (vek_fileExists(path)) {
            loadScreenImage(p_state.m_graphicsContext, vek::String(screen.m_name), path, screen.m_image, false, false);
        }
    }
    // With the first picture missing and the second loaded the index is 1; with neither it is
    // kIntroOver and the game starts without an intro.
    p_state.m_introScreenIndex = p_state.m_introScreens[0].m_image.isLoaded()   ? 0
                                 : p_state.m_introScreens[1].m_image.isLoaded() ? 1
                                                                                : kIntroOver;
    // Undoes the showing of the pointer in runGame, and only when there is a picture to show.
    if (p_state.m_introScreenIndex < kIntroOver) {
        p_state.m_window->showPointerCursor(0);
    }
    p_state.m_introScreenStart = -1;
}

// Compares whole arguments, so "--opengl=1" does not count. The position does not matter, and
// runGame passes the program name along as well.
bool wantsOpenGL(const std::vector<vek::String>& p_arguments)
{
    for (const vek::String& argument : p_arguments) {
        if (argument == vek::String("--opengl")) {
            return true;
        }
    }
    return false;
}

void validateLoadedCampaign(CampaignState& p_campaign, const CampaignCheckpoint& p_default)
{
    // Only a campaign that was read is checked; the other statuses pass through unchanged, since
    // readCampaign has put in the default beforehand.
    if (p_campaign.m_status == CheckpointStatus::Loaded && !isCampaignCheckpointUsable(p_campaign.m_checkpoint)) {
        p_campaign.m_status = CheckpointStatus::Damaged;
        // The whole checkpoint is replaced, not just its bad values, so no part of an unusable
        // save is mixed with the default.
        p_campaign.m_checkpoint = p_default;
    }
}

// Call it once the status is final. Each call replaces the notice, so a message from an earlier
// status does not linger.
void setCheckpointNotice(CampaignState& p_campaign)
{
    switch (p_campaign.m_status) {
    case CheckpointStatus::Damaged:
        p_campaign.m_notice = vek::String("Checkpoint is damaged or unsupported");
        break;
    case CheckpointStatus::Unavailable:
        p_campaign.m_notice = vek::String("Checkpoint storage is unavailable");
        break;
    // A loaded campaign, and any status without a message of its own, gets an empty notice.
    default:
        p_campaign.m_notice = vek::String();
        break;
    }
}

// The hook is optional: an empty one is not called. The locals below own or back much of what the
// state points to, so nothing may use the state after this returns.
int runGame(int p_argc, char** p_argv, const FrameHook& p_frameHook)
{
    // 1. The application object and its directories.
    vek::ApplicationData* applicationData = new vek::ApplicationData(1, 0);
    // Registered before the directories and modules are set up, since the framework's free
    // functions take no application object of their own.
    vek_setApplicationData(applicationData);
    applicationData->initializeDirectories();
    applicationData->initializeUserDataDirectory(vek::String(), vek::String("Veldmorrick"), vek::String("Quorvantis"),
                                                 vek::VEK_DIRECTORY_PERMISSION_OWNER_ONLY);
    applicationData->initializeLogDirectory(vek::String(), vek::String("Veldmorrick"), vek::String("Quorvantis"),
                                            vek::VEK_DIRECTORY_PERMISSION_EVERYONE);
    // 2. The modules.
    startModules(applicationData);
    // 3. The command line.
    std::vector<vek::String> arguments;
    for (int i = 0; i < p_argc; ++i) {
        arguments.emplace_back(p_argv[i]);
    }
    const bool useOpenGL = wantsOpenGL(arguments);

    GameInterface gameInterface;
    GameState state;
    // A plain pointer to a local declared before the state, so the interface outlives the state
    // that refers to it.
    state.m_gameInterface = &gameInterface;
    // 4. The display. Its connection lost at any moment from here on ends
    // the game at once, inside the call that finds it: a driver's GLX
    // (among others) does not survive going on from a failed connection.
    endOnLostDisplayAtOnce(true);
    state.m_display = vek_system_startSystemDisplay(vek::String(), 0);
    if (state.m_display == nullptr) {
        QUORVANTIS_FATAL("Unable to start default display");
    }
    // A failure from here on may follow from the display's lost connection,
    // which is then the reason the end gives.
    watchDisplayOnFatalEnd(state.m_display);
    // 5, 6. The user's files and the settings.
    vek::String userDataDirectory;
    vek::String campaignPath;
    // Without a user data directory both paths stay empty, and the settings and campaign readers
    // are still called with them. The file names are appended directly, so the directory has to
    // end with a separator.
    if (vek_getUserDataDirectory(userDataDirectory) && !userDataDirectory.isEmpty()) {
        campaignPath = userDataDirectory + vek::String("campaign.sav");
        state.m_settingsPath = userDataDirectory + vek::String("settings.xml");
    }
    readGameSettings(state.m_settings, state.m_settingsPath);
    // 7 to 9. The window at the saved display mode; a fatal end from here on
    // puts the desktop's resolution back.
    std::unique_ptr<DisplayController> displayController(new DisplayController(state.m_display));
    // The state only borrows the controller; the unique_ptr above owns it.
    state.m_displayController = displayController.get();
    // Must come before openWindow, which may already change the resolution.
    restoreDisplayOnFatalExit(displayController.get());
    openWindow(state, *displayController);
    // 10, 11. Audio, which the end on a lost display closes.
    startAudio(state);
    // The callback holds a reference to the local state, so it has to be replaced by an empty one
    // on each way out of this function.
    closeOnLostDisplay([&state] { closeAudio(state); });
    // 12, 13. The data directory and the campaign.
    vek_getResourcesDirectory(state.m_resourcesDirectory);
    readCampaign(state, campaignPath);
    // 14 to 17. Sounds and music.
    loadSounds(state);
    // 18. The graphics context on the chosen device.
    vek::IGraphicsContext* graphicsContext = vek_createObject<vek::IGraphicsContext>();
    QUORVANTIS_ASSERT(graphicsContext != NULL);
    state.m_graphicsContext = graphicsContext;
    vek::IGraphicsDevice* device = chooseGraphicsDevice(useOpenGL);
    graphicsContext->setDevice(device);
    // The context was given the device above, so the reference from chooseGraphicsDevice is
    // dropped here.
    device->release();
    // Its two failures return 1, the rest left to the process's end but the
    // audio device, closed.
    const auto endStart = [&state] {
        // The watches and the callback are switched off before the audio is closed, so a display
        // lost in between does not start a second closing.
        watchDisplayOnFatalEnd(nullptr);
        endOnLostDisplayAtOnce(false);
        closeOnLostDisplay(std::function<void()>());
        closeAudio(state);
        // The controller is destroyed when runGame returns, so the exit handler must no longer
        // point to it.
        restoreDisplayOnFatalExit(nullptr);
        return 1;
    };
    if (!graphicsContext->initialize(state.m_window, gameDeviceSettings())) {
        QUORVANTIS_FAILED_START("Unable to initialize the graphics context for the Quorvantis window");
        return endStart();
    }
    state.m_windowDrawable = graphicsContext->createWindowDrawable(state.m_window);
    if (state.m_windowDrawable == nullptr) {
        QUORVANTIS_FAILED_START("Unable to create the drawable for the Quorvantis window");
        return endStart();
    }
    // The pointer is shown by default; loadIntroScreens hides it again if there is an intro
    // picture.
    state.m_window->showPointerCursor(1);
    // 19. The heads-up display's resources.
    gameInterface.initialize(graphicsContext, state.m_resourcesDirectory);
    // 20 to 22. Resources and engines.
    createResourcesAndEngines(state);
    // 23. The frame state.
    state.m_isWaylandDisplay = state.m_display->getSystemDisplayType() == 3 || state.m_display->getSystemDisplayType() == 5;
    // Copied after applySavedDisplayMode, so if the saved size was refused the edited choice
    // starts at 0 by 0 like the settings.
    state.m_editedDisplaySettings = DisplayModeChoice{state.m_settings.m_fullscreen, state.m_settings.m_width,
                                                      state.m_settings.m_height};
    // 24. The intro screens.
    loadIntroScreens(state);
    // 25. The clocks.
    const int64_t start = state.now();
    // The four clocks share one reading taken after all the loading, so they agree with each other
    // and the first frame does not count the loading time as elapsed.
    state.m_lastCaptionTime = start;
    state.m_lastFrameTime = start;
    state.m_playClock = start;
    state.m_clockOrigin = start;
    // 26. The title music.
    playMusic(state.m_titleMusic, true);
    // 27. The frame loop.
    while (!state.m_quitRequested) {
        // A frame that returns false ends the loop without calling the hook; after a good frame
        // the hook's own false does the same.
        if (!runFrame(state) || (p_frameHook && !p_frameHook(state))) {
            // A frame that failed for a display that is gone is its end.
            endIfWatchedDisplayLost();
            // Sets the same flag as a quit from inside the game, so both leave through the loop's
            // condition and the one shutdown below.
            state.m_quitRequested = true;
        }
    }
    // The shutdown.
    watchDisplayOnFatalEnd(nullptr);
    // Dropped before releaseGame, which closes the audio itself.
    closeOnLostDisplay(std::function<void()>());
    releaseGame(state);
    // The resolution is put back once the window is gone, and only then is the exit handler turned
    // off, so a fatal end during releaseGame still restores the desktop.
    displayController->stop();
    restoreDisplayOnFatalExit(nullptr);
    // The window and the controller both work on the display, so it is released after them.
    releaseObject(state.m_display);
    // Stays on until the display is released, so a connection lost during the shutdown still ends
    // the process at once.
    endOnLostDisplayAtOnce(false);
    applicationData->deinitialize();
    return 0;
}

}  // namespace quorvantis
