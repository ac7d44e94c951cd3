/*
 * Holds the settings of an image texture node and carries them through initialising, copying,
 * saving and loading. Copying, reading, writing and the GUID methods run the base class's part
 * first and then handle the node's own fields. Reading and writing visit the fields in the same
 * order and take their keys from shared tables, so a new stored field has to be added to init,
 * copy, read and write together. The texture and sampler settings pair a static value with an
 * attribute slot, and their accessors hand out or replace the pair as a whole.
 */
#include "vek_graphics/materials/vek_image_texture_2d_material_node.h"

#include "vek_common/materials/vek_material_enum_names.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_record_fields.h"

namespace vek {

namespace {

// The values index the name array in imageNodeField, so both lists must keep the same order; the
// sampler settings are absent because they have key pairs of their own.
enum ImageNodeFieldEnum : uint32_t {
    IMAGE_NODE_FIELD_TEXTURE,
    IMAGE_NODE_FIELD_TEX_COORD_INDEX,
    IMAGE_NODE_FIELD_SUB_IMAGE_ID,
    IMAGE_NODE_FIELD_TRANSFORM,
    IMAGE_NODE_FIELD_COLOR_ENCODING,
    IMAGE_NODE_FIELD_COUNT
};

// The names are built on the first call, which avoids any dependence on the order in which static
// objects of different source files are initialised, and the returned reference stays valid until
// static objects are destroyed at exit. The field is not range-checked: IMAGE_NODE_FIELD_COUNT
// would index past the array.
const String& imageNodeField(ImageNodeFieldEnum p_field)
{
    static const String s_names[IMAGE_NODE_FIELD_COUNT] = {
        String("texture"), String("texCoordIndex"), String("subImageID"), String("transform"), String("colorEncoding"),
    };
    return s_names[p_field];
}

// The four sampler settings, in stored order, each with its static-value
// key, its attribute-slot key and the converter of its enumeration.
enum ImageNodeSamplerSettingEnum : uint32_t {
    // These values index s_keys in imageNodeSettingKeys, whose rows must stay in this order.
    IMAGE_NODE_SETTING_H_EXTEND,
    IMAGE_NODE_SETTING_V_EXTEND,
    IMAGE_NODE_SETTING_FILTERING,
    IMAGE_NODE_SETTING_SUBSAMPLING,
    IMAGE_NODE_SETTING_COUNT
};

struct ImageNodeSamplerSettingKeys {
    String m_staticValue;
    String m_attributeSlot;
    ValueTextConverter<int16_t> m_converter;
};

// The argument is a plain number that must be below IMAGE_NODE_SETTING_COUNT, as it indexes the
// array unchecked. Both extends use the same converter.
const ImageNodeSamplerSettingKeys& imageNodeSettingKeys(uint32_t p_setting)
{
    static const ImageNodeSamplerSettingKeys s_keys[IMAGE_NODE_SETTING_COUNT] = {
        {String("hExtend.staticValue"), String("hExtend.attributeSlot"), vek_convertExtendEnum},
        {String("vExtend.staticValue"), String("vExtend.attributeSlot"), vek_convertExtendEnum},
        {String("filtering.staticValue"), String("filtering.attributeSlot"), vek_convertInterpolationEnum},
        {String("subsampling.staticValue"), String("subsampling.attributeSlot"), vek_convertSubsamplingEnum},
    };
    return s_keys[p_setting];
}

const String& imageNodeTexturesCategory()
{
    static const String s_name("Textures");
    return s_name;
}

}  // namespace

VEK_DEFINE_SERIALIZABLE_CLASS_WITH_PART(ImageTexture2DMaterialNode, MaterialNode, ImageTexture2DMaterialNodeReserved,
                                        getImageTexture2DMaterialNodeReserved,
                                        VEK_IMAGE_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID, (void)0)
VEK_DEFINE_CLASS_READ(ImageTexture2DMaterialNode)
VEK_DEFINE_CLASS_WRITE(ImageTexture2DMaterialNode)

void ImageTexture2DMaterialNode::init_Backwards()
{
    m_texture.init_This();
    m_texCoordIndex = 0xFFFFFFFEu;
    m_subImageID.init_This();
    // Set after init_This so that the reset cannot overwrite it; 0xFFFFFFFE selects the whole
    // texture when the sampler is resolved.
    m_subImageID.staticValue = 0xFFFFFFFEu;
    m_transform.init_This();
    m_hExtend = SamplerControl<int16_t>(VEK_EXTEND_NONE, SamplerControl<int16_t>::kNoSlot);
    m_vExtend = SamplerControl<int16_t>(VEK_EXTEND_NONE, SamplerControl<int16_t>::kNoSlot);
    m_filtering = SamplerControl<int16_t>(VEK_INTERPOLATION_LINEAR, SamplerControl<int16_t>::kNoSlot);
    m_subsampling = SamplerControl<int16_t>(VEK_SUBSAMPLING_NONE, SamplerControl<int16_t>::kNoSlot);
    m_colorEncoding = VEK_COLOR_ENCODING_LINEAR;
}

// Only the members with a release step of their own are handled; the plain numbers and the four
// sampler settings keep their values until init_Backwards sets them again.
void ImageTexture2DMaterialNode::release_Backwards()
{
    m_texture.release_This();
    m_subImageID.release_This();
    m_transform.release_This();
}

// Takes over the base's fields and then the node's own settings by assignment. A setting left out
// here would silently keep the target's former value. p_src must not be null.
void ImageTexture2DMaterialNode::copy_Backwards(const ImageTexture2DMaterialNode* p_src)
{
    VEK_ASSERT(p_src != NULL);
    MaterialNode::copy_Backwards(p_src);
    m_texture = p_src->m_texture;
    m_texCoordIndex = p_src->m_texCoordIndex;
    m_subImageID = p_src->m_subImageID;
    m_transform = p_src->m_transform;
    m_hExtend = p_src->m_hExtend;
    m_vExtend = p_src->m_vExtend;
    m_filtering = p_src->m_filtering;
    m_subsampling = p_src->m_subsampling;
    m_colorEncoding = p_src->m_colorEncoding;
}

// The halves go through locals (packed fields) and are stored once read.
bool_t ImageTexture2DMaterialNode::readSamplerSetting(IDeserializer* p_deserializer, uint32_t p_setting,
                                                      SamplerControl<int16_t>& p_control)
{
    const ImageNodeSamplerSettingKeys& keys = imageNodeSettingKeys(p_setting);
    bool_t exists = 0;
    // The local starts with the present value, so if the reader leaves it untouched the control
    // keeps what it had. The exists flag is not looked at; only a false return counts as failure.
    int16_t value = p_control.staticValue;
    if (!p_deserializer->readSingleInt16Variable(keys.m_staticValue, exists, value, keys.m_converter)) {
        return 0;
    }
    p_control.staticValue = value;
    // The static value is already stored at this point, so after a failure on the slot the control
    // holds the new value with its former slot.
    uint32_t slot = p_control.attributeSlot;
    if (!p_deserializer->readSingleUInt32Variable(keys.m_attributeSlot, exists, slot, nullptr)) {
        return 0;
    }
    p_control.attributeSlot = slot;
    return 1;
}

// Serves both passes: with p_header set it writes the header entries, which take no converter, and
// otherwise the values. The static value goes before the slot, the order in which
// readSamplerSetting asks for them, and a failed first write suppresses the second.
bool_t ImageTexture2DMaterialNode::writeSamplerSetting(ISerializer* p_serializer, bool_t p_header, uint32_t p_setting,
                                                       const SamplerControl<int16_t>& p_control,
                                                       bool_t& p_hasObjectMembers)
{
    const ImageNodeSamplerSettingKeys& keys = imageNodeSettingKeys(p_setting);
    const int16_t value = p_control.staticValue;
    const uint32_t slot = p_control.attributeSlot;
    if (p_header) {
        return p_serializer->writeHeaderSingleInt16Variable(keys.m_staticValue, value, p_hasObjectMembers) &&
               p_serializer->writeHeaderSingleUInt32Variable(keys.m_attributeSlot, slot, p_hasObjectMembers);
    }
    return p_serializer->writeSingleInt16Variable(keys.m_staticValue, value, 0, 0, keys.m_converter) &&
           p_serializer->writeSingleUInt32Variable(keys.m_attributeSlot, slot, 0, 0, nullptr);
}

bool_t ImageTexture2DMaterialNode::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    if (!MaterialNode::readSerialized_Backwards(p_deserializer)) {
        return 0;
    }
    bool_t exists = 0;
    // The chain stops at the first failing field. Fields before it already hold the loaded values,
    // so after a false return the node can be a mix of old and new.
    if (!vek_readNestedValueField(p_deserializer, imageNodeField(IMAGE_NODE_FIELD_TEXTURE), m_texture) ||
        !p_deserializer->readSingleUInt32Variable(imageNodeField(IMAGE_NODE_FIELD_TEX_COORD_INDEX), exists,
                                                  m_texCoordIndex, nullptr) ||
        !vek_readNestedValueField(p_deserializer, imageNodeField(IMAGE_NODE_FIELD_SUB_IMAGE_ID), m_subImageID) ||
        !vek_readNestedValueField(p_deserializer, imageNodeField(IMAGE_NODE_FIELD_TRANSFORM), m_transform) ||
        !readSamplerSetting(p_deserializer, IMAGE_NODE_SETTING_H_EXTEND, m_hExtend) ||
        !readSamplerSetting(p_deserializer, IMAGE_NODE_SETTING_V_EXTEND, m_vExtend) ||
        !readSamplerSetting(p_deserializer, IMAGE_NODE_SETTING_FILTERING, m_filtering) ||
        !readSamplerSetting(p_deserializer, IMAGE_NODE_SETTING_SUBSAMPLING, m_subsampling)) {
        return 0;
    }
    // The reader needs a uint32_t to write into, which the enumeration member is not, hence the
    // local; it begins with the current encoding.
    uint32_t encoding = m_colorEncoding;
    if (!p_deserializer->readSingleUInt32Variable(imageNodeField(IMAGE_NODE_FIELD_COLOR_ENCODING), exists, encoding,
                                                  vek_convertColorEncodingEnum)) {
        return 0;
    }
    // Stored through the setter rather than by direct assignment, so that a number outside the
    // enumeration cannot reach the member.
    setColorEncoding(static_cast<ColorEncodingEnum>(encoding));
    return 1;
}

bool_t ImageTexture2DMaterialNode::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass,
                                                             bool_t p_header, bool_t& p_hasObjectMembers)
{
    if (!MaterialNode::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    // A header call and a binary encoding go on here even with p_firstPass set; in a text encoding
    // only the call with p_firstPass clear writes the values.
    if (!p_header && p_firstPass && !p_serializer->isBinaryFormat()) {
        return 1;
    }
    const uint32_t encoding = m_colorEncoding;
    // The null pointers carry only a type, which selects the type name; no object is needed.
    const String& textureType =
        vek_getVariableTypeName(static_cast<const SamplerControl<ObjectGUIDReference>*>(nullptr));
    const String& subImageType = vek_getVariableTypeName(static_cast<const SamplerControl<uint32_t>*>(nullptr));
    const String& transformType =
        vek_getVariableTypeName(static_cast<const MaterialInput<Matrix3x3<float>>*>(nullptr));
    if (!vek_writeNestedValueField(p_serializer, imageNodeField(IMAGE_NODE_FIELD_TEXTURE), textureType, m_texture,
                                   p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    if (p_header ? !p_serializer->writeHeaderSingleUInt32Variable(imageNodeField(IMAGE_NODE_FIELD_TEX_COORD_INDEX),
                                                                  m_texCoordIndex, p_hasObjectMembers)
                 : !p_serializer->writeSingleUInt32Variable(imageNodeField(IMAGE_NODE_FIELD_TEX_COORD_INDEX),
                                                            m_texCoordIndex, 0, 0, nullptr)) {
        return 0;
    }
    if (!vek_writeNestedValueField(p_serializer, imageNodeField(IMAGE_NODE_FIELD_SUB_IMAGE_ID), subImageType,
                                   m_subImageID, p_firstPass, p_header, p_hasObjectMembers) ||
        !vek_writeNestedValueField(p_serializer, imageNodeField(IMAGE_NODE_FIELD_TRANSFORM), transformType,
                                   m_transform, p_firstPass, p_header, p_hasObjectMembers) ||
        !writeSamplerSetting(p_serializer, p_header, IMAGE_NODE_SETTING_H_EXTEND, m_hExtend, p_hasObjectMembers) ||
        !writeSamplerSetting(p_serializer, p_header, IMAGE_NODE_SETTING_V_EXTEND, m_vExtend, p_hasObjectMembers) ||
        !writeSamplerSetting(p_serializer, p_header, IMAGE_NODE_SETTING_FILTERING, m_filtering, p_hasObjectMembers) ||
        !writeSamplerSetting(p_serializer, p_header, IMAGE_NODE_SETTING_SUBSAMPLING, m_subsampling,
                             p_hasObjectMembers)) {
        return 0;
    }
    if (p_header) {
        return p_serializer->writeHeaderSingleUInt32Variable(imageNodeField(IMAGE_NODE_FIELD_COLOR_ENCODING), encoding,
                                                             p_hasObjectMembers);
    }
    return p_serializer->writeSingleUInt32Variable(imageNodeField(IMAGE_NODE_FIELD_COLOR_ENCODING), encoding, 0, 0,
                                                   vek_convertColorEncodingEnum);
}

void ImageTexture2DMaterialNode::collectResourceGUIDReferences(bool_t p_recursive,
                                                               HashMultiSet<String, GUID_t>& p_references) const
{
    MaterialNode::collectResourceGUIDReferences(p_recursive, p_references);
    // The attribute slot is not consulted: a node that takes its texture from an element still
    // reports a non-zero static GUID.
    const GUID_t& guid = m_texture.staticValue.getGUID();
    if (!(guid == GUID_t{})) {
        p_references.insert(imageNodeTexturesCategory(), guid, nullptr);
    }
}

void ImageTexture2DMaterialNode::replaceGUIDsWhereAvailable(bool_t p_recursive, HashMap<GUID_t, GUID_t>& p_guids)
{
    MaterialNode::replaceGUIDsWhereAvailable(p_recursive, p_guids);
    const GUID_t guid = m_texture.staticValue.getGUID();
    if (guid == GUID_t{}) {
        return;
    }
    // One lookup is made and its result is not looked up again: with A to B and B to C in the map,
    // a node holding A ends with B.
    HashMap<GUID_t, GUID_t>::iterator found = p_guids.find(guid);
    if (found != p_guids.end()) {
        m_texture.staticValue.setGUID(found->m_second);
    }
}

const SamplerControl<ObjectGUIDReference>& ImageTexture2DMaterialNode::getTexture() const
{
    return m_texture;
}

// Changes through this reference take effect in the node at once, but a device material filled
// earlier keeps its indices and controls until it is filled again.
SamplerControl<ObjectGUIDReference>& ImageTexture2DMaterialNode::getMutableTexture()
{
    return m_texture;
}

void ImageTexture2DMaterialNode::setTexture(const SamplerControl<ObjectGUIDReference>& p_texture)
{
    m_texture = p_texture;
}

uint32_t ImageTexture2DMaterialNode::getTexCoordIndex() const
{
    return m_texCoordIndex;
}

void ImageTexture2DMaterialNode::setTexCoordIndex(uint32_t p_index)
{
    m_texCoordIndex = p_index;
}

const SamplerControl<uint32_t>& ImageTexture2DMaterialNode::getSubImageID() const
{
    return m_subImageID;
}

SamplerControl<uint32_t>& ImageTexture2DMaterialNode::getMutableSubImageID()
{
    return m_subImageID;
}

// No range check is made: the texture may come from a slot, so its sub-images are not known here.
void ImageTexture2DMaterialNode::setSubImageID(const SamplerControl<uint32_t>& p_subImageID)
{
    m_subImageID = p_subImageID;
}

const MaterialInput<Matrix3x3<float>>& ImageTexture2DMaterialNode::getTransform() const
{
    return m_transform;
}

MaterialInput<Matrix3x3<float>>& ImageTexture2DMaterialNode::getMutableTransform()
{
    return m_transform;
}

void ImageTexture2DMaterialNode::setTransform(const MaterialInput<Matrix3x3<float>>& p_transform)
{
    m_transform = p_transform;
}

const SamplerControl<int16_t>& ImageTexture2DMaterialNode::getHExtend() const
{
    return m_hExtend;
}

SamplerControl<int16_t>& ImageTexture2DMaterialNode::getMutableHExtend()
{
    return m_hExtend;
}

void ImageTexture2DMaterialNode::setHExtend(const SamplerControl<int16_t>& p_extend)
{
    m_hExtend = p_extend;
}

const SamplerControl<int16_t>& ImageTexture2DMaterialNode::getVExtend() const
{
    return m_vExtend;
}

SamplerControl<int16_t>& ImageTexture2DMaterialNode::getMutableVExtend()
{
    return m_vExtend;
}

// Independent of hExtend in the node, though both slots index the same array of the drawn element:
// slots 0 and 1 read its first two entries.
void ImageTexture2DMaterialNode::setVExtend(const SamplerControl<int16_t>& p_extend)
{
    m_vExtend = p_extend;
}

const SamplerControl<int16_t>& ImageTexture2DMaterialNode::getFiltering() const
{
    return m_filtering;
}

SamplerControl<int16_t>& ImageTexture2DMaterialNode::getMutableFiltering()
{
    return m_filtering;
}

// Overwrites the slot as well: passing a control with kNoSlot turns a per-element filtering back
// into a static one.
void ImageTexture2DMaterialNode::setFiltering(const SamplerControl<int16_t>& p_filtering)
{
    m_filtering = p_filtering;
}

const SamplerControl<int16_t>& ImageTexture2DMaterialNode::getSubsampling() const
{
    return m_subsampling;
}

SamplerControl<int16_t>& ImageTexture2DMaterialNode::getMutableSubsampling()
{
    return m_subsampling;
}

void ImageTexture2DMaterialNode::setSubsampling(const SamplerControl<int16_t>& p_subsampling)
{
    m_subsampling = p_subsampling;
}

ColorEncodingEnum ImageTexture2DMaterialNode::getColorEncoding() const
{
    return m_colorEncoding;
}

// Unlike the other setters it normalises its input: sRGB stays and every other value becomes
// linear.
void ImageTexture2DMaterialNode::setColorEncoding(ColorEncodingEnum p_encoding)
{
    m_colorEncoding = p_encoding == VEK_COLOR_ENCODING_SRGB ? VEK_COLOR_ENCODING_SRGB : VEK_COLOR_ENCODING_LINEAR;
}

}  // namespace vek
