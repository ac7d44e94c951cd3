// Previews of material nodes: colour constants, static textures and the
// nodes that give no preview.
#include "vek_common/gui_visuals/vek_gui_material_node_preview.h"

#include "vek_common/materials/vek_i_image_texture_2d_material_node.h"
#include "vek_common/materials/vek_i_value_material_nodes.h"
#include "vek_test_null_objects.h"

#include <gtest/gtest.h>

namespace test_gui_material_node_preview {

namespace {

using namespace vek;

typedef ColorRGBA<float> RGBAf;

// Slot given to a control that no input drives. Slots 0 and 1 both count as driven in the cases
// below, so zero cannot be used to mean "no slot".
const uint32_t kNoSlot = 0xFFFFFFFEu;

GUID_t textureGUID()
{
    GUID_t guid{};
    // The bytes count up from 0xA0 (0xA0, 0xA1, 0xA2 and so on), so a GUID copied only in part or
    // in another byte order would not compare equal.
    for (uint8_t index = 0; index < sizeof(GUID_t); ++index) {
        guid.m_bytes[index] = static_cast<uint8_t>(0xA0 + index);
    }
    return guid;
}

// An object that is of the class p_guid and of every class it derives from.
class ClassedObject : public vek_test::NullObject {
public:
    // m_guid is inherited, so it is assigned in the body; a member initialiser list can only name
    // the class's own members and its bases.
    explicit ClassedObject(const GUID_t& p_guid) { m_guid = p_guid; }

    // Two GUIDs match: the one given at construction and the general material node class. The
    // answer says nothing about which C++ interfaces the object really has, and Aggregate relies
    // on that.
    bool_t findClassGUID(const GUID_t& p_guid) const override
    {
        return p_guid == m_guid || p_guid == VEK_MATERIAL_NODE_CLASS_GUID ? 1 : 0;
    }
};

// A colour node whose class GUID follows from T, so RGBA and RGB nodes share this code and still
// answer to different classes. The input is held by value and lives as long as the node.
template <typename T>
class ValueNode : public ClassedObject, public virtual IValueMaterialNode<T> {
public:
    explicit ValueNode(const MaterialInput<T>& p_value)
        : ClassedObject(IValueMaterialNode<T>::getClassGUIDStatic()), m_value(p_value)
    {
    }

    // Null, so the value can only be reached through getValue or getMutableValue.
    MaterialNodeReserved* getMaterialNodeReserved() override { return nullptr; }
    const MaterialInput<T>& getValue() const override { return m_value; }
    MaterialInput<T>& getMutableValue() override { return m_value; }
    void setValue(const MaterialInput<T>& p_value) override { m_value = p_value; }
    ValueMaterialNodeReserved<T>* getValueMaterialNodeReserved() override { return nullptr; }

    MaterialInput<T> m_value;
};

// The texture and the sub-image each have their own slot, so a case can drive one and leave the
// other static.
class ImageNode : public ClassedObject, public virtual IImageTexture2DMaterialNode {
public:
    // The texture reference gets a null object and a GUID, so the GUID alone tells which texture
    // is meant.
    ImageNode(const GUID_t& p_texture, uint32_t p_textureSlot, uint32_t p_subImage, uint32_t p_subImageSlot)
        : ClassedObject(VEK_IMAGE_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID),
          m_texture(ObjectGUIDReference(nullptr, p_texture), p_textureSlot),
          m_subImageID(p_subImage, p_subImageSlot)
    {
    }

    MaterialNodeReserved* getMaterialNodeReserved() override { return nullptr; }
    const SamplerControl<ObjectGUIDReference>& getTexture() const override { return m_texture; }
    SamplerControl<ObjectGUIDReference>& getMutableTexture() override { return m_texture; }
    void setTexture(const SamplerControl<ObjectGUIDReference>& p_texture) override { m_texture = p_texture; }
    // Never the preview's index: it comes from the sub-image control.
    uint32_t getTexCoordIndex() const override { return 77; }
    void setTexCoordIndex(uint32_t) override {}
    const SamplerControl<uint32_t>& getSubImageID() const override { return m_subImageID; }
    SamplerControl<uint32_t>& getMutableSubImageID() override { return m_subImageID; }
    void setSubImageID(const SamplerControl<uint32_t>& p_id) override { m_subImageID = p_id; }
    const MaterialInput<Matrix3x3<float>>& getTransform() const override { return m_transform; }
    MaterialInput<Matrix3x3<float>>& getMutableTransform() override { return m_transform; }
    void setTransform(const MaterialInput<Matrix3x3<float>>& p_transform) override { m_transform = p_transform; }
    // One m_other stands behind the horizontal and vertical extend, filtering and subsampling
    // getters. Writing through any of their mutable getters changes what all of them return, while
    // the matching setters drop their argument.
    const SamplerControl<int16_t>& getHExtend() const override { return m_other; }
    SamplerControl<int16_t>& getMutableHExtend() override { return m_other; }
    void setHExtend(const SamplerControl<int16_t>&) override {}
    const SamplerControl<int16_t>& getVExtend() const override { return m_other; }
    SamplerControl<int16_t>& getMutableVExtend() override { return m_other; }
    void setVExtend(const SamplerControl<int16_t>&) override {}
    const SamplerControl<int16_t>& getFiltering() const override { return m_other; }
    SamplerControl<int16_t>& getMutableFiltering() override { return m_other; }
    void setFiltering(const SamplerControl<int16_t>&) override {}
    const SamplerControl<int16_t>& getSubsampling() const override { return m_other; }
    SamplerControl<int16_t>& getMutableSubsampling() override { return m_other; }
    void setSubsampling(const SamplerControl<int16_t>&) override {}
    ImageTexture2DMaterialNodeReserved* getImageTexture2DMaterialNodeReserved() override { return nullptr; }
    ColorEncodingEnum getColorEncoding() const override { return ColorEncodingEnum(); }
    void setColorEncoding(ColorEncodingEnum) override {}

    SamplerControl<ObjectGUIDReference> m_texture;
    SamplerControl<uint32_t> m_subImageID;
    MaterialInput<Matrix3x3<float>> m_transform;
    SamplerControl<int16_t> m_other;
};

// Claims a class but is none of its interfaces; it hands out p_inner as
// that class when asked.
class Aggregate : public ClassedObject {
public:
    // p_inner may be null and is not owned. It has to outlive this object, which holds in the test
    // because the inner node is declared first and so is destroyed last.
    Aggregate(const GUID_t& p_guid, IObject* p_inner) : ClassedObject(p_guid), m_inner(p_inner) {}

    // Answers for the exact class only. The general material node class, which findClassGUID also
    // accepts, gives null here. The pointer is handed out as it is, with no reference added.
    IObject* queryInterface(const GUID_t& p_guid) override { return p_guid == m_guid ? m_inner : nullptr; }

    IObject* m_inner;
};

}  // namespace

TEST(GuiMaterialNodePreview, FromNodes)
{
    // The four channels differ and are exact in binary floating point, so a swapped channel fails
    // and plain equality is enough. Alpha 1 also sets the colour apart from none.
    const RGBAf colour(0.25f, 0.5f, 0.75f, 1);
    const RGBAf none(0, 0, 0, 0);
    const GUID_t texture = textureGUID();
    ValueNode<RGBAf> literal(MaterialInput<RGBAf>(colour, VEK_MATERIAL_INPUT_TYPE_STATIC_VALUE, 0));
    // Holds the same colour as literal and differs only in input type and slot, so a preview that
    // read the value without looking at the type would show the colour and fail.
    ValueNode<RGBAf> fromUniform(MaterialInput<RGBAf>(colour, VEK_MATERIAL_INPUT_TYPE_UNIFORM_BUFFER, 3));
    ValueNode<RGBAf> fromAttribute(MaterialInput<RGBAf>(colour, VEK_MATERIAL_INPUT_TYPE_VERTEX_ATTRIBUTE, 1));
    ValueNode<ColorRGB<float>> rgb(
        MaterialInput<ColorRGB<float>>(ColorRGB<float>(1, 1, 1), VEK_MATERIAL_INPUT_TYPE_STATIC_VALUE, 0));
    // The image nodes all carry sub-image 3 and vary the texture or the slots. With both undriven
    // the preview index is 3; with the sub-image on slot 1 it becomes -2 although the stored value
    // is still 3.
    ImageNode image(texture, kNoSlot, 3, kNoSlot);
    ImageNode imageDrivenSubImage(texture, kNoSlot, 3, 1);
    ImageNode imageDrivenTexture(texture, 0, 3, kNoSlot);
    ImageNode imageNoTexture(GUID_t{}, kNoSlot, 3, kNoSlot);
    Aggregate claimsColour(VEK_COLOR_RGBA_MATERIAL_NODE_CLASS_GUID, nullptr);
    Aggregate claimsImage(VEK_IMAGE_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID, &literal);
    Aggregate aggregatesColour(VEK_COLOR_RGBA_MATERIAL_NODE_CLASS_GUID, &literal);
    ClassedObject other(VEK_SCALAR_MATERIAL_NODE_CLASS_GUID);
    // Expected state of a preview: kind 0 is no preview, 1 a colour and 2 an image. An index of -2
    // means that no fixed sub-image is known.
    struct Case {
        const char* what;
        IObject* node;
        int32_t kind;
        RGBAf color;
        GUID_t image;
        int32_t index;
    };
    // A row without a preview still lists a blank colour, a blank GUID and index -2, so a
    // constructor that filled in some fields before giving up would be caught. The last three rows
    // separate claiming a class from supplying it: only an inner object that really is a node of
    // the claimed class gives a preview.
    const Case cases[] = {
        {"null node", nullptr, 0, none, GUID_t{}, -2},
        {"literal colour", &literal, 1, colour, GUID_t{}, -2},
        {"colour from a uniform entry", &fromUniform, 0, none, GUID_t{}, -2},
        {"colour from a vertex attribute", &fromAttribute, 0, none, GUID_t{}, -2},
        {"static texture and sub-image", &image, 2, none, texture, 3},
        {"static texture, driven sub-image", &imageDrivenSubImage, 2, none, texture, -2},
        {"texture driven by an input", &imageDrivenTexture, 0, none, GUID_t{}, -2},
        {"zero texture GUID", &imageNoTexture, 0, none, GUID_t{}, -2},
        {"RGB colour node", &rgb, 0, none, GUID_t{}, -2},
        {"another class", &other, 0, none, GUID_t{}, -2},
        {"claims the colour class, gives none", &claimsColour, 0, none, GUID_t{}, -2},
        {"claims the image class, gives a colour node", &claimsImage, 0, none, GUID_t{}, -2},
        {"aggregates a colour node", &aggregatesColour, 1, colour, GUID_t{}, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GuiMaterialNodePreview preview(c.node);
        EXPECT_EQ(preview.m_kind, c.kind);
        EXPECT_TRUE(preview.m_color == c.color);
        EXPECT_TRUE(preview.m_image == c.image);
        EXPECT_EQ(preview.m_texCoordIndex, c.index);
    }
}

}  // namespace test_gui_material_node_preview
