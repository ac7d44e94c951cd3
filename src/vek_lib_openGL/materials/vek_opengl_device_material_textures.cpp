// What a material's program samples at draw time: the texture that serves
// each texture index (a texture of the material, of the drawing attribute's
// slot, or of an atlas), its units and sampler parameters, and storage
// buffers held in textures.
#include "vek_common/collections/vek_i_array_of_objects.h"
#include "vek_common/collections/vek_i_hash_map_of_objects.h"
#include "vek_common/guids/vek_class_guids_graphics.h"
#include "vek_common/guids/vek_class_guids_lib_opengl.h"
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_common/materials/vek_i_material_graphics_attribute.h"
#include "vek_common/rendering/vek_i_device_image_textures.h"
#include "vek_common/rendering/vek_i_device_storage_buffer.h"
#include "vek_common/rendering/vek_i_image_texture_2d.h"
#include "vek_lib_openGL/buffers/vek_opengl_storage_buffer.h"
#include "vek_lib_openGL/device/vek_opengl_device.h"
#include "vek_lib_openGL/materials/vek_opengl_material.h"
#include "vek_lib_openGL/textures/vek_opengl_image_texture_2d.h"

namespace vek {

namespace {

// The "static value" attribute slot of sampler controls and texture keys.
const uint32_t g_materialTexturesNoSlot = 0xFFFFFFFEu;

// Chooses the textures a material draw samples and puts them on their fixed units.
// resolveMaterialTexture turns an attribute slot and a texture index into one device texture, with
// m_fallbackTexture standing in where nothing usable is found. bindMaterialTextures applies it to
// the material's index map after binding the probe, shadow, mask and light-volume units, and
// findMaterialAttributeTexture reuses it to report a single texture with its atlas rectangle. The
// draw state is left changed: the active unit and the bindings stay as the last call set them.
// Sampler units are written to a program once, tracked by m_samplerUnitsSet, which is cleared when
// the program is rebuilt.
OpenGLImageTexture2D* materialTexturesOpenGLTexture(IObject* p_object)
{
    if (p_object == nullptr || !p_object->findClassGUID(VEK_OPENGL_IMAGE_TEXTURE_2D_CLASS_GUID)) {
        return nullptr;
    }
    return const_cast<OpenGLImageTexture2D*>(vek_classObjectOf<OpenGLImageTexture2D>(p_object));
}

// Gives 0 for a null texture or one of another class, so callers can test the name instead of the
// type. Binding name 0 detaches whatever the unit held.
GLuint materialTexturesName(IDeviceImageTexture2D* p_texture)
{
    const OpenGLImageTexture2D* texture = materialTexturesOpenGLTexture(p_texture);
    return texture != nullptr ? texture->m_glTexture : 0;
}

// A control of index p_index resolved against the attribute's array: no
// control gives 0, the static slot the static value, else the array's
// element (0 past its end).
int16_t materialTexturesControl(const DeviceMaterialControlMap* p_controls, uint32_t p_index,
                                const Array<int16_t>& p_slots)
{
    // Each way of having no value ends in 0, which the callers read as clamp to edge for wrapping
    // and nearest for filtering. With slots {1, 2}, a control on slot 1 gives 2, while one on slot
    // 5 lies past the end and gives 0.
    if (p_controls == nullptr) {
        return 0;
    }
    DeviceMaterialControlMap::const_iterator found = p_controls->find(p_index);
    if (found == p_controls->end()) {
        return 0;
    }
    const uint32_t slot = found->m_second.attributeSlot;
    if (slot == g_materialTexturesNoSlot) {
        return found->m_second.staticValue;
    }
    return slot < p_slots.getSize() ? p_slots.m_data[slot] : int16_t(0);
}

// The sub-image id of index p_index; false when there is no control or its
// attribute slot lies past the attribute's array.
bool_t materialTexturesSubImageID(IDeviceMaterial* p_material, IMaterialGraphicsAttribute* p_attribute,
                                  uint32_t p_index, uint32_t& p_id)
{
    // p_id is written only when the result is true, so a caller has to test the result before
    // using it. Unlike materialTexturesControl, a missing entry is reported rather than turned
    // into 0, because 0 is a valid sub-image.
    const DeviceMaterialSubImageIDMap* controls = p_material->getSubImageIDControls();
    if (controls == nullptr) {
        return 0;
    }
    DeviceMaterialSubImageIDMap::const_iterator found = controls->find(p_index);
    if (found == controls->end()) {
        return 0;
    }
    const uint32_t slot = found->m_second.attributeSlot;
    if (slot == g_materialTexturesNoSlot) {
        p_id = found->m_second.staticValue;
        return 1;
    }
    const Array<uint32_t>& ids = p_attribute->getSubImageIDSlots();
    if (slot >= ids.getSize()) {
        return 0;
    }
    p_id = ids.m_data[slot];
    return 1;
}

// Any value other than 1 or 2, negative ones included, clamps to the edge.
GLint materialTexturesWrap(int16_t p_extend)
{
    return p_extend == 1 ? GL_REPEAT : p_extend == 2 ? GL_MIRRORED_REPEAT : GL_CLAMP_TO_EDGE;
}

}  // namespace

// Finds the texture in two steps: first the whole texture, from the material's map or the
// attribute's slot array, then the atlas part that the sub-image id selects. A failure in the
// first step gives the fallback texture, a failure in the second gives the whole texture.
IDeviceImageTexture2D* OpenGLDevice::resolveMaterialTexture(IMaterialGraphicsAttribute* p_attribute,
                                                            int32_t p_attributeSlot, uint32_t p_textureIndex)
{
    IDeviceMaterial* material = p_attribute != nullptr ? p_attribute->getMutableDeviceMaterial(0) : nullptr;
    if (material == nullptr) {
        return m_fallbackTexture;
    }
    IObject* found = nullptr;
    // The slot arrives as a signed number, so the static slot 0xFFFFFFFE comes in as -2 and the
    // cast back to unsigned makes the comparison match. Other negative slots fall to the range
    // test below and end in the fallback.
    if (uint32_t(p_attributeSlot) == g_materialTexturesNoSlot) {
        // A texture fixed in the material belongs to no attribute slot, so it is looked up by
        // texture index instead.
        IHashMapOfObjects<unsigned int>* textures = material->getImageTextures();
        if (textures != nullptr) {
            IHashMapOfObjects<unsigned int>::iterator entry = textures->find(p_textureIndex);
            found = entry != textures->end() ? entry->m_second : nullptr;
        }
    } else {
        const Array<IDeviceTexture*>& textures = p_attribute->getDeviceTextures();
        if (p_attributeSlot >= 0 && size_t(p_attributeSlot) < textures.getSize()) {
            found = textures.m_data[p_attributeSlot];
        }
    }
    OpenGLImageTexture2D* texture = materialTexturesOpenGLTexture(found);
    if (texture == nullptr) {
        return m_fallbackTexture;
    }
    IArrayOfObjects* atlas = texture->getTextureAtlas();
    uint32_t id = 0;
    // The order of the tests matters, since id is meaningful only once materialTexturesSubImageID
    // has succeeded. With an atlas of 3 parts, id 2 selects the last part, while id 3 or the
    // no-slot value keeps the whole texture.
    if (atlas == nullptr || !materialTexturesSubImageID(material, p_attribute, p_textureIndex, id) ||
        id == g_materialTexturesNoSlot || id >= atlas->getSize()) {
        return texture;
    }
    OpenGLImageTexture2D* part = materialTexturesOpenGLTexture(atlas->get(id));
    return part != nullptr ? static_cast<IDeviceImageTexture2D*>(part) : static_cast<IDeviceImageTexture2D*>(texture);
}

// Works through the fixed units first and the image textures last. p_samplerBits is only ORed
// into, so the caller passes two words already cleared. p_attribute may be null, in which case
// only the fixed units are bound.
void OpenGLDevice::bindMaterialTextures(OpenGLMaterial* p_material, IMaterialGraphicsAttribute* p_attribute,
                                        IDeviceImageTexture2D* p_lightVolumeTexture,
                                        IDeviceImageTexture2D* p_environmentProbeTexture, uint32_t* p_samplerBits,
                                        GLuint p_shadowTexture)
{
    if (p_material == nullptr || p_material->m_program == 0) {
        return;
    }
    const GLuint program = p_material->m_program;
    const GLuint fallback = materialTexturesName(m_fallbackTexture);
    // The samplers' units, once per program (set on the program, current
    // or not).
    const bool_t assignUnits = !p_material->m_samplerUnitsSet;
    // A negative location means the program does not use the sampler, so its unit is left
    // untouched.
    if (p_material->m_environmentProbeLocation >= 0) {
        if (assignUnits) {
            glProgramUniform1i(program, p_material->m_environmentProbeLocation, VEK_OPENGL_UNIT_ENVIRONMENT_PROBE);
        }
        glActiveTexture(GL_TEXTURE0 + VEK_OPENGL_UNIT_ENVIRONMENT_PROBE);
        const GLuint probe = materialTexturesName(p_environmentProbeTexture);
        // Texture parameters are state of the texture object bound at that moment, so they follow
        // the bind. They are set only for a given probe.
        if (p_environmentProbeTexture != nullptr) {
            glBindTexture(GL_TEXTURE_2D, probe);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        } else {
            glBindTexture(GL_TEXTURE_2D, fallback);
        }
    }
    if (p_material->m_shadowMapLocation >= 0) {
        if (assignUnits) {
            glProgramUniform1i(program, p_material->m_shadowMapLocation, VEK_OPENGL_UNIT_SHADOW_MAP);
        }
        glActiveTexture(GL_TEXTURE0 + VEK_OPENGL_UNIT_SHADOW_MAP);
        glBindTexture(GL_TEXTURE_2D, p_shadowTexture != 0 ? p_shadowTexture : fallback);
    }
    // No mask texture is passed in, so this unit holds the fallback in each draw.
    glActiveTexture(GL_TEXTURE0 + VEK_OPENGL_UNIT_TEXTURE_MASK);
    glBindTexture(GL_TEXTURE_2D, fallback);
    if (assignUnits) {
        const GLint mask = m_programLocations.uniform(program, "imageTextureMask1");
        if (mask >= 0) {
            glProgramUniform1i(program, mask, VEK_OPENGL_UNIT_TEXTURE_MASK);
        }
        const GLint lightVolume = m_programLocations.uniform(program, "lightVolumeTexture1");
        if (lightVolume >= 0) {
            glProgramUniform1i(program, lightVolume, VEK_OPENGL_UNIT_LIGHT_VOLUME);
        }
    }
    glActiveTexture(GL_TEXTURE0 + VEK_OPENGL_UNIT_LIGHT_VOLUME);
    // The name is tested, not the pointer, so a light volume without an OpenGL texture also gives
    // way to the fallback. Nearest filtering returns stored texels unblended.
    const GLuint volume = materialTexturesName(p_lightVolumeTexture);
    glBindTexture(GL_TEXTURE_2D, volume != 0 ? volume : fallback);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Returning here or on a missing index map leaves m_samplerUnitsSet clear, so a later call
    // with image textures still assigns their units.
    if (p_attribute == nullptr) {
        return;
    }
    // The indices come from p_material, but resolveMaterialTexture reads the attribute's own
    // device material, so the two are expected to be the same material. Otherwise slots and
    // indices of one would be looked up in the other.
    const DeviceMaterialIndexMap* indices = p_material->getImageTextureIndices();
    if (indices == nullptr) {
        return;
    }
    // The map's key pairs a texture object with an attribute slot, and its value is the texture
    // index. Index i goes with sampler imageTexture(i + 1) and unit VEK_OPENGL_UNIT_FIRST_IMAGE +
    // i, so index 2 is imageTexture3 on unit 10. meshProgramUnits follows the same numbering and
    // has to change along with it.
    for (DeviceMaterialIndexMap::const_iterator it = indices->begin(); it != indices->end(); ++it) {
        const uint32_t i = it->m_second;
        IDeviceImageTexture2D* texture = resolveMaterialTexture(p_attribute, int32_t(it->m_first.m_second), i);
        const GLuint name = texture != nullptr ? materialTexturesName(texture) : fallback;
        if (assignUnits) {
            const String sampler = String::format("imageTexture%u", i + 1);
            const GLint location = m_programLocations.uniform(program, sampler.getData());
            if (location >= 0) {
                glProgramUniform1i(program, location, GLint(VEK_OPENGL_UNIT_FIRST_IMAGE + i));
            }
        }
        glActiveTexture(GL_TEXTURE0 + VEK_OPENGL_UNIT_FIRST_IMAGE + i);
        glBindTexture(GL_TEXTURE_2D, name);
        // Horizontal and vertical wrapping have separate controls but index the same extend array
        // of the attribute.
        const int16_t h = materialTexturesControl(p_material->getHExtendControls(), i, p_attribute->getExtendSlots());
        const int16_t v = materialTexturesControl(p_material->getVExtendControls(), i, p_attribute->getExtendSlots());
        const int16_t f =
            materialTexturesControl(p_material->getFilteringControls(), i, p_attribute->getFilteringSlots());
        // Filtering values 1 to 5 all become linear, the rest nearest. Neither mode reads mipmaps,
        // so a texture with a single level can be sampled.
        const GLint filter = f >= 1 && f <= 5 ? GL_LINEAR : GL_NEAREST;
        // The first word has one linear-filter bit per index, the second four bits per index, so
        // eight indices fill its 32 bits and a higher index would shift out of range. For index 3
        // with linear filtering, h = 1 and v = 2, the first word gains 1 << 3 = 8 and the second
        // (1 + 4 * 2) << 12 = 0x9000.
        if (p_samplerBits != nullptr && i < 8) {
            if (filter == GL_LINEAR) {
                p_samplerBits[0] |= 1u << i;
            }
            // Values outside 0 to 2 become 0, matching the clamp that materialTexturesWrap chooses
            // for them.
            const uint32_t hCode = h >= 0 && h <= 2 ? uint32_t(h) : 0;
            const uint32_t vCode = v >= 0 && v <= 2 ? uint32_t(v) : 0;
            p_samplerBits[1] |= (hCode + 4 * vCode) << (4 * i);
        }
        // Set again on each bind, because a texture keeps the parameters of its last use and
        // another material may have wrapped or filtered it differently.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, materialTexturesWrap(h));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, materialTexturesWrap(v));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    }
    // Reached only after the image samplers were visited too, so the flag stands for the whole set
    // of units.
    p_material->m_samplerUnitsSet = 1;
}

// Returns the first texture of the index map that resolves to a real OpenGL texture, then tries
// the material's own textures, then gives null. The rectangle stays all zero unless an atlas
// rectangle is found for the returned texture, so callers can tell the cases apart by its size.
IDeviceImageTexture2D* OpenGLDevice::findMaterialAttributeTexture(IDrawingAttribute* p_attribute,
                                                                  Rect<float>* p_sourceRect)
{
    if (p_sourceRect != nullptr) {
        *p_sourceRect = Rect<float>(0, 0, 0, 0);
    }
    if (p_attribute == nullptr || !p_attribute->findClassGUID(VEK_MATERIAL_GRAPHICS_ATTRIBUTE_CLASS_GUID)) {
        return nullptr;
    }
    IMaterialGraphicsAttribute* attribute =
        dynamic_cast<IMaterialGraphicsAttribute*>(p_attribute->queryInterface(VEK_MATERIAL_GRAPHICS_ATTRIBUTE_CLASS_GUID));
    if (attribute == nullptr) {
        attribute = p_attribute;
    }
    IDeviceMaterial* deviceMaterial = attribute->getMutableDeviceMaterial(0);
    if (deviceMaterial == nullptr || !deviceMaterial->findClassGUID(VEK_OPENGL_MATERIAL_CLASS_GUID)) {
        return nullptr;
    }
    const DeviceMaterialIndexMap* indices = deviceMaterial->getImageTextureIndices();
    if (indices != nullptr) {
        for (DeviceMaterialIndexMap::const_iterator it = indices->begin(); it != indices->end(); ++it) {
            const uint32_t slot = it->m_first.m_second;
            IDeviceImageTexture2D* texture = resolveMaterialTexture(attribute, int32_t(slot), it->m_second);
            // The fallback is skipped because it only marks an index that did not resolve, and a
            // later index may still have a real texture.
            if (texture == nullptr || texture == m_fallbackTexture || materialTexturesName(texture) == 0) {
                continue;
            }
            if (p_sourceRect != nullptr) {
                // Atlas rectangles are kept by the source image, not the device texture. The key's
                // object is that image if it has one; otherwise the attribute's texture slot
                // supplies it, provided it is a texture.
                IObject* object = it->m_first.m_first;
                if (object == nullptr && slot != g_materialTexturesNoSlot) {
                    const Array<ObjectGUIDReference>& slots = attribute->getTextureSlots();
                    IObject* referenced = slot < slots.getSize() ? slots.m_data[slot].getObject() : nullptr;
                    object = referenced != nullptr && referenced->findClassGUID(VEK_TEXTURE_CLASS_GUID) ? referenced
                                                                                                       : nullptr;
                }
                IImageTexture2D* image = object != nullptr && object->findClassGUID(VEK_IMAGE_TEXTURE_2D_CLASS_GUID)
                                             ? dynamic_cast<IImageTexture2D*>(object)
                                             : nullptr;
                const Array<Rect<int>>* rects = image != nullptr ? image->getTextureAtlasRects() : nullptr;
                uint32_t id = 0;
                // Uses the same sub-image id as resolveMaterialTexture, checked here against the
                // number of rectangles. An id past the end leaves the rectangle zero but still
                // returns the texture.
                if (rects != nullptr && materialTexturesSubImageID(deviceMaterial, attribute, it->m_second, id) &&
                    id != g_materialTexturesNoSlot && id < rects->getSize()) {
                    const Rect<int>& rect = rects->m_data[id];
                    *p_sourceRect = Rect<float>(float(rect.x), float(rect.y), float(rect.width), float(rect.height));
                }
            }
            return texture;
        }
    }
    // These textures are taken without regard to slots or sub-images, so the rectangle remains
    // zero.
    IHashMapOfObjects<unsigned int>* textures = deviceMaterial->getImageTextures();
    if (textures != nullptr) {
        for (IHashMapOfObjects<unsigned int>::iterator it = textures->begin(); it != textures->end(); ++it) {
            OpenGLImageTexture2D* texture = materialTexturesOpenGLTexture(it->m_second);
            if (texture != nullptr && texture->m_glTexture != 0) {
                return texture;
            }
        }
    }
    return nullptr;
}

// Serves a shader that reads a storage buffer through a sampler2D.
void OpenGLDevice::bindStorageBufferTexture(OpenGLMaterial* p_material, const char* p_uniformName, uint32_t p_unit,
                                            IDeviceStorageBuffer* p_buffer)
{
    if (p_material == nullptr || p_material->m_program == 0 || p_uniformName == nullptr) {
        return;
    }
    const OpenGLStorageBuffer* buffer =
        p_buffer != nullptr ? vek_classObjectOf<OpenGLStorageBuffer>(p_buffer) : nullptr;
    // A missing buffer, or one not held in a texture, binds 0, so the unit does not keep the
    // texture of an earlier draw.
    const GLuint texture = buffer != nullptr && buffer->m_textureBacked ? buffer->m_glTexture : 0;
    glActiveTexture(GL_TEXTURE0 + p_unit);
    glBindTexture(GL_TEXTURE_2D, texture);
    // On the material's program, whichever of its programs is in use.
    const GLint location = m_programLocations.uniform(p_material->m_program, p_uniformName);
    // Only the material's main program is set here. Its variants get their units from
    // meshProgramUnits when built, so p_unit has to agree with the unit listed there for the same
    // name.
    if (location >= 0) {
        glProgramUniform1i(p_material->m_program, location, GLint(p_unit));
    }
}

}  // namespace vek
