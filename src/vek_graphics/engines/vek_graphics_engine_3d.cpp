/*
 * Turns the unfolded records of the current 3D scene into one rendering layer. renderSceneLayer
 * fills the environment from the settings, and renderScene adds the light volume, fog, matrices
 * and lights, begins the layer and calls drawScene on the outermost engine. Float scenes are drawn
 * record by record, or from flat records captured in an earlier frame while these still match the
 * list, the context, the handler and the shadow map size. The light walk and drawScene share that
 * check through m_flatRecords, so their order matters. Caches are purged when the context or the
 * scene changes.
 */
#include "vek_graphics/engines/vek_graphics_engine_3d.h"

#include "vek_common/base/vek_log.h"
#include "vek_common/elements/vek_element_3d_records.h"
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/object/vek_counted_reference.h"
#include "vek_common/rendering/vek_i_device_image_textures.h"
#include "vek_common/scenes/vek_i_light_volume_scene_environment_part_3d.h"
#include "vek_common/scenes/vek_i_scene_3d.h"

#include <cmath>

namespace vek {

namespace {

class GraphicsEngine3DPart final : public GraphicsEngine3DReserved {
public:
    using GraphicsEngine3DReserved::GraphicsEngine3DReserved;

    void destroy() override { delete this; }
};

enum class SceneKind3D { REFUSED, FLOAT, DOUBLE };

// The scene checks renderSceneLayer and drawScene share (warnings logged).
SceneKind3D checkScene(IObject* p_scene)
{
    if (p_scene == nullptr) {
        VEK_LOG_WARN("Current scene is NULL. Cannot do anything.");
        return SceneKind3D::REFUSED;
    }
    // Float and double scenes both have to answer to the float instance's GUID; the variable type
    // below selects the instance.
    if (!p_scene->findClassGUID(IScene3D<float>::getClassGUIDStatic())) {
        VEK_LOG_WARN("Current scene is not a 3D scene. Cannot do anything.");
        return SceneKind3D::REFUSED;
    }
    const VariableTypeEnum type = p_scene->getTypeVariableType();
    if (type == VEK_VARIABLE_FLOAT && dynamic_cast<IScene3D<float>*>(p_scene) != nullptr) {
        return SceneKind3D::FLOAT;
    }
    if (type == VEK_VARIABLE_DOUBLE && dynamic_cast<IScene3D<double>*>(p_scene) != nullptr) {
        return SceneKind3D::DOUBLE;
    }
    VEK_LOG_WARN("Current scene:0x%p class variable type:0x%X is not supported", static_cast<void*>(p_scene),
                 static_cast<unsigned int>(type));
    return SceneKind3D::REFUSED;
}

// Copies the 16 entries in place, without transposing, so an index means the same in both
// matrices.
template <typename T>
Matrix4x4<float> toFloatMatrix(const Matrix4x4<T>& p_matrix)
{
    Matrix4x4<float> result;
    for (uint32_t index = 0; index < 16; ++index) {
        result.v[index] = static_cast<float>(p_matrix.v[index]);
    }
    return result;
}

// Gives up the three references the record holds and then the record itself. The map entry that
// points to it is left for the caller to remove.
void releasePrimitiveDrawData(GraphicsEngine3D::PrimitiveDrawData* p_data)
{
    vek_releaseCountedReference(p_data->m_shapeElement);
    vek_releaseCountedReference(p_data->m_meshSlice);
    vek_releaseCountedReference(p_data->m_deviceMaterial);
    delete p_data;
}

}  // namespace

// The flat path is switched on from the start through m_flatDrawRecords; the caches begin empty
// and fill while drawing.
GraphicsEngine3D::GraphicsEngine3D()
    : GraphicsEngine(),
      m_settings(),
      m_primitiveDrawData(),
      m_skinnedDeviceMaterials(),
      m_flatRecords(),
      m_flatDrawRecords(1),
      m_reservedGraphicsEngine3D(nullptr)
{
    m_reservedGraphicsEngine3D = new GraphicsEngine3DPart(this);
}

GraphicsEngine3D::~GraphicsEngine3D()
{
    // The caches are emptied here, while the base still holds the context; the base destructor
    // gives that up afterwards.
    purgeCaches();
    m_reservedGraphicsEngine3D->destroy();
}

VEK_DEFINE_OBJECT_IDENTITY(GraphicsEngine3D, GraphicsEngine, IGraphicsEngine3D, VEK_GRAPHICS_ENGINE_3D_CLASS_GUID)

GraphicsEngine3DReserved* GraphicsEngine3D::getGraphicsEngine3DReserved()
{
    return m_reservedGraphicsEngine3D;
}

const GraphicsEngine3DSettings* GraphicsEngine3D::getSettings()
{
    return &m_settings;
}

// The settings are copied and read again for each layer. A new shadow map size also fails the
// isDrawable test, so flat records captured with the old size are not reused.
void GraphicsEngine3D::setSettings(const GraphicsEngine3DSettings& p_settings)
{
    m_settings = p_settings;
}

void GraphicsEngine3D::purgeCaches()
{
    m_flatRecords.clear();
    for (auto it = m_primitiveDrawData.begin(); it != m_primitiveDrawData.end(); ++it) {
        releasePrimitiveDrawData(it->m_second);
    }
    m_primitiveDrawData.clear();
    for (auto it = m_skinnedDeviceMaterials.begin(); it != m_skinnedDeviceMaterials.end(); ++it) {
        // Both the key and the value of this map hold a reference, so each entry needs two
        // releases.
        it->m_second->release();
        it->m_first->release();
    }
    m_skinnedDeviceMaterials.clear();
}

void GraphicsEngine3D::setGraphicsContext(IGraphicsContext* p_context)
{
    // The purge is skipped for an unchanged context, but the base call below still runs and drops
    // its own device caches. It comes first because the base lets go of the old context.
    if (p_context != m_graphicsContext) {
        purgeCaches();
    }
    GraphicsEngine::setGraphicsContext(p_context);
}

void GraphicsEngine3D::setCurrentScene(IObject* p_scene)
{
    // The base ignores an unchanged scene, and this test keeps the 3D caches in that case as well.
    // For a new scene the records must go before the old scene does, as they were made from its
    // elements.
    if (p_scene != m_currentScene) {
        purgeCaches();
    }
    GraphicsEngine::setCurrentScene(p_scene);
}

bool_t GraphicsEngine3D::beginIteration()
{
    // When the base refuses the iteration, the use marks stay as the last frame left them.
    if (!GraphicsEngine::beginIteration()) {
        return 0;
    }
    for (auto it = m_primitiveDrawData.begin(); it != m_primitiveDrawData.end(); ++it) {
        it->m_second->m_used = 0;
    }
    return 1;
}

void GraphicsEngine3D::endIteration()
{
    Array<IShapeElement3D<float>*> unused;
    for (auto it = m_primitiveDrawData.begin(); it != m_primitiveDrawData.end(); ++it) {
        if (it->m_second->m_used == 0) {
            // The data is released during the walk, but its entry stays until the loop below, so
            // nothing in between may read a value whose key is in the list.
            releasePrimitiveDrawData(it->m_second);
            unused.pushBack(it->m_first);
        }
    }
    for (size_t index = 0; index < unused.getSize(); ++index) {
        m_primitiveDrawData.remove(unused.m_data[index]);
    }
    // The base sweep comes last, after the unused records have given up their device materials.
    GraphicsEngine::endIteration();
}

IDraw3DRenderingLayer* GraphicsEngine3D::renderSceneLayer(int64_t p_time)
{
    // This form keeps the depth buffer and adds no default light, so the layer can be drawn over
    // what an earlier one left in the depth buffer.
    return renderSceneLayer(p_time, 0, 0, nullptr);
}

IDraw3DRenderingLayer* GraphicsEngine3D::renderSceneLayer(int64_t p_time, bool_t p_addDefaultLight,
                                                          Array<SceneLightStatus3D>* p_lightStatuses)
{
    // This form clears the depth buffer before drawing, as a layer that stands by itself needs.
    return renderSceneLayer(p_time, 1, p_addDefaultLight, p_lightStatuses);
}

IDraw3DRenderingLayer* GraphicsEngine3D::renderSceneLayer(int64_t p_time, bool_t p_clearDepthBuffer,
                                                          bool_t p_addDefaultLight,
                                                          Array<SceneLightStatus3D>* p_lightStatuses)
{
    // The list is emptied before any check, so a refused scene leaves no statuses from an earlier
    // frame.
    if (p_lightStatuses != nullptr) {
        p_lightStatuses->clear();
    }
    if (m_resourcesHandler == nullptr) {
        VEK_LOG_WARN("%s", kNoHandlerMessage);
        return nullptr;
    }
    Draw3DEnvironment environment;
    environment.m_environmentProbeIntensity = 1.0f;
    const uint32_t size = m_settings.shadowMapSize;
    // A size of 0 stays 0 and turns the shadow view count off; other sizes are held between 64 and
    // 2048. So 16 becomes 64, 1024 stays, and 4096 becomes 2048.
    environment.m_shadowResolution = size == 0 ? 0u : size < 64 ? 64u : size > 2048 ? 2048u : size;
    environment.m_shadowFilterRadius = m_settings.shadowFilterMode;
    environment.m_shadowDistance = m_settings.shadowDistance;
    environment.m_shadowsEnabled = m_settings.shadowsEnabled;
    // The first division is done on integers and drops what is below one million, which keeps the
    // value small before it turns into a float: 1234567890 gives 1234 and then 1.234.
    environment.m_time = static_cast<float>(p_time / 1000000) / 1000.0f;
    // Both matrices are only placeholders here; renderScene overwrites them with those of the
    // scene.
    environment.m_worldViewMatrix.setZero();
    environment.m_projectionMatrix.setZero();

    switch (checkScene(m_currentScene)) {
    case SceneKind3D::FLOAT:
        return renderScene(dynamic_cast<IScene3D<float>*>(m_currentScene), environment, p_clearDepthBuffer,
                           p_addDefaultLight, p_lightStatuses);
    case SceneKind3D::DOUBLE:
        return renderScene(dynamic_cast<IScene3D<double>*>(m_currentScene), environment, p_clearDepthBuffer,
                           p_addDefaultLight, p_lightStatuses);
    default:
        return nullptr;
    }
}

// Completes the environment before the layer is begun, because beginDraw3DRenderingLayer takes it
// as a whole. Returns the layer for the caller to release, or null when there is no context, no
// layer or a failed drawScene.
template <typename T>
IDraw3DRenderingLayer* GraphicsEngine3D::renderScene(IScene3D<T>* p_scene, Draw3DEnvironment& p_environment,
                                                     bool_t p_clearDepthBuffer, bool_t p_addDefaultLight,
                                                     Array<SceneLightStatus3D>* p_lightStatuses)
{
    const UnfoldedScene3DData<T>& data = p_scene->getScene3DReserved()->getUnfoldedData();
    // What the light walk found current holds for this layer's draws only.
    struct CheckedRecords {
        FlatDrawRecords3D& m_records;
        // The destructor runs on every way out of renderScene, so a check made for this layer
        // cannot be taken as valid by a later drawScene.
        ~CheckedRecords() { m_records.forgetChecked(); }
    } checked{m_flatRecords};
    // A mark left from before this call is dropped too, so only the light walk below can set it.
    m_flatRecords.forgetChecked();

    // The first light volume with a texture attribute; parts read from a
    // file may hold null entries, which are passed over.
    const IListOfObjects* parts = p_scene->getEnvironmentParts();
    if (parts != nullptr) {
        for (IListOfObjects::const_iterator it = parts->begin(); it != parts->end(); ++it) {
            // dynamic_cast gives null for the other kinds of environment part, and the tests below
            // then skip them.
            ILightVolumeSceneEnvironmentPart3D<T>* volume =
                *it != nullptr ? dynamic_cast<ILightVolumeSceneEnvironmentPart3D<T>*>(*it) : nullptr;
            IGraphicsAttribute* attribute = volume != nullptr ? volume->getTextureAttribute() : nullptr;
            ITextureGraphicsAttribute* textureAttribute =
                attribute != nullptr && attribute->findClassGUID(ITextureGraphicsAttribute::getClassGUIDStatic())
                    ? dynamic_cast<ITextureGraphicsAttribute*>(attribute)
                    : nullptr;
            if (textureAttribute == nullptr) {
                continue;
            }
            // If the texture cannot be brought up to date, no light volume is added, but the walk
            // still ends: a later volume does not step in for the first one with a texture
            // attribute.
            if (updateTextureAssociatedToAttribute(textureAttribute, "LightVolume")) {
                LightVolume lightVolume;
                lightVolume.m_texture =
                    dynamic_cast<IDeviceImageTexture2D*>(textureAttribute->getMutableDeviceTexture(0));
                lightVolume.m_transform = toFloatMatrix(volume->getTransformMatrix());
                const ColorRGBA<float>& colour = p_scene->getLightVolumeFogMaxDecay();
                // One colour carries two settings: red, green and blue are the decay, and alpha is
                // the fog factor.
                lightVolume.m_fogMaxDecay = ColorRGB<float>(colour.r, colour.g, colour.b);
                lightVolume.m_fogFactor = colour.a;
                p_environment.m_lightVolumes.pushBack(lightVolume);
            }
            break;
        }
    }

    p_environment.m_fogMaxDecay = p_scene->getFogMaxDecay();
    p_environment.m_fogStartDistance = p_scene->getFogStartDistance();
    p_environment.m_fogEndDistance = p_scene->getFogEndDistance();
    p_environment.m_projectionMatrix = toFloatMatrix(data.m_projectionMatrix);
    p_environment.m_worldViewMatrix = toFloatMatrix(data.m_viewMatrix);

    // This also sets m_sceneLightsEnabled, which the default light below depends on.
    collectLights(data, p_environment, p_lightStatuses);
    // A light that is hidden or has zero intensity also counts as a scene light, so switching off
    // the last lamp leaves the scene dark instead of bringing in the default light.
    if (p_addDefaultLight && !p_environment.m_sceneLightsEnabled) {
        Draw3DLight light;
        light.m_type = 1;
        light.m_intensity = 2.5f;
        // Entries 2, 6 and 10 are the z parts of the three axes in the view matrix, which together
        // give the viewer's z axis in scene space; an identity matrix gives (0, 0, 1). The default
        // light therefore turns with the view.
        light.m_direction = Vector3<float>(p_environment.m_worldViewMatrix.v[2], p_environment.m_worldViewMatrix.v[6],
                                           p_environment.m_worldViewMatrix.v[10]);
        p_environment.m_lights.pushBack(light);
    }

    // The context is tested only here, after the light walk, so a caller still gets the light
    // statuses when there is no context to draw with.
    if (m_graphicsContext == nullptr) {
        VEK_LOG_WARN("Graphics engine doesn't have a graphics context. Cannot do anything.");
        return nullptr;
    }
    IDraw3DRenderingLayer* layer = m_graphicsContext->beginDraw3DRenderingLayer(nullptr, p_environment);
    if (layer == nullptr) {
        return nullptr;
    }
    if (p_clearDepthBuffer) {
        // The rectangle starts at -1 and is 2 wide and high, so it spans -1 to 1 on both axes. The
        // clear has to be recorded before the scene's draws.
        m_graphicsContext->cmdDraw3DClearDepthBuffer(Rect<float>(-1.0f, -1.0f, 2.0f, 2.0f), 1.0f);
    }
    // An object that contains this engine may bring its own drawScene, so the call goes through
    // the outermost interface when that is a 3D engine, and to this engine otherwise.
    IGraphicsEngine3D* outermost = dynamic_cast<IGraphicsEngine3D*>(getTopLevelInterface());
    if (outermost == nullptr) {
        outermost = this;
    }
    // Another object's drawScene may do work of its own before it reaches this engine, so the
    // light walk's check is not carried over and drawScene tests the records anew.
    if (outermost != static_cast<IGraphicsEngine3D*>(this)) {
        m_flatRecords.forgetChecked();
    }
    if (outermost->drawScene()) {
        m_graphicsContext->endDraw3DRenderingLayer();
        return layer;
    }
    VEK_LOG_WARN("Graphics engine 3D is unable to draw current scene");
    // The layer is ended on this path as well, so that begin and end stay paired on the context;
    // only then is the unwanted layer released.
    m_graphicsContext->endDraw3DRenderingLayer();
    layer->release();
    return nullptr;
}

// At most 8 lights, the first 2 that get shadow views shadowed; without
// statuses the walk ends at the eighth light.
template <typename T>
void GraphicsEngine3D::collectLights(const UnfoldedScene3DData<T>& p_data, Draw3DEnvironment& p_environment,
                                     Array<SceneLightStatus3D>* p_lightStatuses)
{
    uint32_t shadowed = 0;
    bool lightFound = false;
    const size_t count = p_data.m_elements.getSize();
    // The pointer is taken once for the whole walk, so nothing called from the loop may resize the
    // list.
    const UnfoldedElement3DMetadata<T>* records =
        const_cast<Array<UnfoldedElement3DMetadata<T>>&>(p_data.m_elements).getData();
    // While the flat records are current, the records that may hold a light
    // are known up to where the last full walk stopped: the walk goes over
    // them, then on over every record from there.
    const Array<uint32_t>* known = flatLightRecords(p_data);
    // Noting lights is needed only when no earlier walk can be used; a double scene gets false
    // here and is walked in full each time.
    const bool scan = known == nullptr && beginFlatLightScan(p_data);
    const size_t knownCount = known != nullptr ? known->getSize() : 0;
    const size_t from = known != nullptr ? m_flatRecords.getLightsScanned() : 0;
    // The steps run over the known light records first and then over the unscanned rest. With
    // known records 3 and 17, 40 records scanned and 50 in all, there are 2 + 10 steps: steps 0
    // and 1 visit 3 and 17, steps 2 to 11 visit 40 to 49.
    const size_t steps = knownCount + (count - from);
    size_t stopped = count;
    for (size_t step = 0; step < steps; ++step) {
        const size_t index = step < knownCount ? known->m_data[step] : from + (step - knownCount);
        // The test comes before the record is looked at, so stopped names the first record not
        // examined, and a later walk can take up from there. With statuses wanted the walk goes
        // on, since every light needs its entry.
        if (p_lightStatuses == nullptr && p_environment.m_lights.getSize() >= 8) {
            stopped = index;
            break;
        }
        const UnfoldedElement3DMetadata<T>& record = records[index];
        if (record.m_kind > VEK_UNFOLDED_3D_LOOP_COPY || record.m_element == nullptr) {
            continue;
        }
        const ElementLight3D* elementLight = record.m_element->getLight();
        // Only types 1 to 3 count as lights; an element with another type does not hold back the
        // default light either.
        if (elementLight == nullptr || elementLight->type < 1 || elementLight->type > 3) {
            continue;
        }
        if (scan) {
            // The record is noted before the visibility test, so a light that is hidden now is
            // visited again in later frames and can come back on.
            m_flatRecords.noteLight(index);
        }
        lightFound = true;
        bool visible;
        // Without a pose the element itself is asked; with one, the flag in the record decides. An
        // element without a reserved part counts as hidden.
        if (record.m_pose == nullptr) {
            ElementReserved* reserved = record.m_element->getElementReserved();
            visible = reserved != nullptr && reserved->isEffectivelyVisible();
        } else {
            visible = record.m_visible != 0;
        }
        if (!visible) {
            continue;
        }
        Draw3DLight light;
        light.m_type = elementLight->type;
        light.m_color = elementLight->color;
        light.m_intensity = elementLight->intensity;
        light.m_range = elementLight->range;
        light.m_innerAngle = elementLight->innerConeAngle;
        light.m_outerAngle = elementLight->outerConeAngle;
        light.m_castShadows = elementLight->castShadows;
        light.m_shadowDistance = elementLight->shadowExtent;
        light.m_shadowBias = elementLight->shadowBias;
        // Entries 12 to 14 hold the position and entries 8 to 10 the z axis, which serves as the
        // direction; it is not normalised here, so a scaled element gives a longer vector.
        const T* m = record.m_matrix.v;
        light.m_direction = Vector3<float>(static_cast<float>(m[8]), static_cast<float>(m[9]), static_cast<float>(m[10]));
        light.m_position =
            Vector3<float>(static_cast<float>(m[12]), static_cast<float>(m[13]), static_cast<float>(m[14]));
        const bool shadowsOn = p_environment.m_shadowResolution != 0;
        // Counts the shadow views, at most 10, or 0 with shadows off. The difference before and
        // after a light is what the status reports: going from 9 to 12 views counts as 10 - 9 = 1.
        auto viewCount = [&]() -> uint32_t {
            const size_t views = p_environment.m_shadows.getSize();
            return shadowsOn ? static_cast<uint32_t>(views < 10 ? views : 10) : 0u;
        };
        const uint32_t before = viewCount();
        bool active = false;
        // Past the eighth light, or without a positive intensity, the light is left out of the
        // environment and its status says inactive.
        if (light.m_intensity > 0.0f && p_environment.m_lights.getSize() < 8) {
            // The count grows only when views were made, so a light that gets none leaves its
            // place among the two to a later light.
            if (shadowed < 2 && computeShadowViews(light, m_settings, p_environment)) {
                ++shadowed;
            }
            p_environment.m_lights.pushBack(light);
            active = true;
        }
        if (p_lightStatuses != nullptr) {
            SceneLightStatus3D status;
            status.elementGUID = record.m_element->getGUID();
            status.position = light.m_position;
            status.direction = light.m_direction;
            status.active = active ? 1 : 0;
            status.shadowViewCount = viewCount() - before;
            p_lightStatuses->pushBack(status);
        }
    }
    if (scan) {
        // When the walk ran to its end, stopped equals the record count and the next walk has only
        // the known records to visit.
        m_flatRecords.endLightScan(stopped);
    }
    p_environment.m_sceneLightsEnabled = lightFound ? 1 : 0;
}

// Returns the noted light records while the flat records still match the scene, otherwise null,
// which makes collectLights walk the whole list. The array stays owned by m_flatRecords.
const Array<uint32_t>* GraphicsEngine3D::flatLightRecords(const UnfoldedScene3DData<float>& p_data)
{
    const Array<uint32_t>* known = m_flatRecords.getLightRecords();
    if (!m_flatDrawRecords || m_graphicsContext == nullptr || known == nullptr ||
        !m_flatRecords.isDrawable(p_data.m_elements, m_graphicsContext, m_resourcesHandler,
                                  m_settings.shadowMapSize)) {
        return nullptr;
    }
    m_flatRecords.cancelLightScan();
    // This spares drawScene the same isDrawable test for this layer; the mark holds until
    // forgetChecked.
    m_flatRecords.noteChecked(p_data.m_elements);
    return known;
}

// Flat records exist for float scenes only, so this overload sends collectLights over the full
// list.
const Array<uint32_t>* GraphicsEngine3D::flatLightRecords(const UnfoldedScene3DData<double>&)
{
    return nullptr;
}

bool GraphicsEngine3D::beginFlatLightScan(const UnfoldedScene3DData<float>& p_data)
{
    if (!m_flatDrawRecords || m_graphicsContext == nullptr) {
        // With the flat path off or no context, no capture would use the notes, so a scan left
        // open is cancelled instead of being continued.
        m_flatRecords.cancelLightScan();
        return false;
    }
    m_flatRecords.beginLightScan(p_data.m_elements.getSize());
    return true;
}

bool GraphicsEngine3D::beginFlatLightScan(const UnfoldedScene3DData<double>&)
{
    return false;
}

// Draws the current scene into the layer open on the context and returns 0 only when the handler
// or a usable scene is missing. It checks both itself, since it can be called without
// renderSceneLayer.
bool_t GraphicsEngine3D::drawScene()
{
    if (m_resourcesHandler == nullptr) {
        VEK_LOG_WARN("%s", kNoHandlerMessage);
        return 0;
    }
    const SceneKind3D kind = checkScene(m_currentScene);
    if (kind == SceneKind3D::REFUSED) {
        return 0;
    }
    if (kind == SceneKind3D::DOUBLE) {
        // The records are checked, but double scenes are not drawn.
        const UnfoldedScene3DData<double>& data =
            dynamic_cast<IScene3D<double>*>(m_currentScene)->getScene3DReserved()->getUnfoldedData();
        for (size_t index = 0; index < data.m_elements.getSize(); ++index) {
            const UnfoldedElement3DMetadata<double>& unfoldedElement =
                const_cast<Array<UnfoldedElement3DMetadata<double>>&>(data.m_elements).getData()[index];
            if (unfoldedElement.m_kind <= VEK_UNFOLDED_3D_LOOP_COPY) {
                VEK_ASSERT(unfoldedElement.m_element != NULL);
            }
        }
        // A double scene reports success, so renderScene returns its layer with nothing drawn by
        // this loop.
        return 1;
    }
    const UnfoldedScene3DData<float>& data =
        dynamic_cast<IScene3D<float>*>(m_currentScene)->getScene3DReserved()->getUnfoldedData();
    const UnfoldedElement3DMetadata<float>* records =
        const_cast<Array<UnfoldedElement3DMetadata<float>>&>(data.m_elements).getData();
    bool flat = m_flatDrawRecords && m_graphicsContext != nullptr;
    // The mark is read before it is dropped in the next line, so one check by the light walk
    // serves one drawScene at most.
    const bool checked = m_flatRecords.isStillChecked(data.m_elements);
    m_flatRecords.forgetChecked();
    // The tests run from cheap to costly: a valid mark skips isDrawable, and the materials are
    // looked at only when the records can be drawn. If one fails, the scene is drawn record by
    // record below.
    if (flat &&
        (checked || m_flatRecords.isDrawable(data.m_elements, m_graphicsContext, m_resourcesHandler,
                                             m_settings.shadowMapSize)) &&
        flatMaterialsCurrent()) {
        m_flatRecords.noteFlatFrame();
        m_flatRecords.finishLights();
        drawFlatRecords(data.m_elements);
        return 1;
    }
    // Even with the flat path on, startsCapture decides whether this frame is recorded; without a
    // capture the loop only draws.
    flat = flat && m_flatRecords.startsCapture();
    if (flat) {
        m_flatRecords.beginCapture();
    }
    for (size_t index = 0; index < data.m_elements.getSize(); ++index) {
        const UnfoldedElement3DMetadata<float>& unfoldedElement = records[index];
        if (flat) {
            // Begin and end enclose each entry, including those whose kind is not drawn, so the
            // capture has one record per list entry and the indexes stay in step.
            m_flatRecords.beginRecord(unfoldedElement);
        }
        if (unfoldedElement.m_kind <= VEK_UNFOLDED_3D_LOOP_COPY) {
            VEK_ASSERT(unfoldedElement.m_element != NULL);
            drawElement(unfoldedElement.m_element, unfoldedElement, unfoldedElement.m_parent);
        }
        if (flat) {
            m_flatRecords.endRecord();
        }
    }
    if (flat) {
        // The capture is stored with the context, handler and shadow map size that isDrawable is
        // later given, so a change in one of them can be noticed.
        m_flatRecords.endCapture(m_graphicsContext, m_resourcesHandler, m_settings.shadowMapSize);
        // The light notes are finished on both the captured and the flat path, once the records
        // they refer to are in place.
        m_flatRecords.finishLights();
    }
    return 1;
}

}  // namespace vek
