/*
 * Settles in the constructor what a material node's preview shows and leaves the result in public
 * fields. The helper matches the node by class GUID before fetching the interface. The constructor
 * starts from the empty preview and tries the colour interface, then the image one, filling fields
 * only from values the node holds itself.
 */
#include "vek_common/gui_visuals/vek_gui_material_node_preview.h"

#include "vek_common/materials/vek_i_image_texture_2d_material_node.h"
#include "vek_common/materials/vek_i_value_material_nodes.h"

namespace {

using vek::IObject;

// p_node as interface I when it is of that class (its own class or one it
// aggregates), else null.
template <class I>
I* vek_guiPreviewNodeAs(IObject* p_node)
{
    const GUID_t& classGUID = I::getClassGUIDStatic();
    if (!p_node->findClassGUID(classGUID)) {
        return nullptr;
    }
    I* node = dynamic_cast<I*>(p_node);
    // The cast on the node itself yields null when the class is an aggregated one, so the
    // interface is then requested through queryInterface.
    return node != nullptr ? node : dynamic_cast<I*>(p_node->queryInterface(classGUID));
}

}  // namespace

namespace vek {

GuiMaterialNodePreview::GuiMaterialNodePreview(IObject* p_node)
    : m_kind(kNone), m_color(0, 0, 0, 0), m_image(), m_texCoordIndex(kNoIndex)
{
    if (p_node == nullptr) {
        return;
    }
    if (const IColorRGBAMaterialNode* colorNode = vek_guiPreviewNodeAs<IColorRGBAMaterialNode>(p_node)) {
        const MaterialInput<ColorRGBA<float>>& value = colorNode->getValue();
        if (value.inputType == VEK_MATERIAL_INPUT_TYPE_STATIC_VALUE) {
            m_kind = kColor;
            m_color = value.staticValue;
        }
        // A colour node ends here even when its value is bound elsewhere: it keeps kind 0 and is
        // not tried as an image.
        return;
    }
    if (const IImageTexture2DMaterialNode* imageNode = vek_guiPreviewNodeAs<IImageTexture2DMaterialNode>(p_node)) {
        const SamplerControl<ObjectGUIDReference>& texture = imageNode->getTexture();
        if (texture.attributeSlot != SamplerControl<ObjectGUIDReference>::kNoSlot ||
            texture.staticValue.getGUID() == GUID_t{}) {
            return;
        }
        m_kind = kImage;
        m_image = texture.staticValue.getGUID();
        const SamplerControl<uint32_t>& subImage = imageNode->getSubImageID();
        if (subImage.attributeSlot == SamplerControl<uint32_t>::kNoSlot) {
            // A static sub-image 0 gives index 0, which stays distinct from kNoIndex (-2).
            m_texCoordIndex = static_cast<int32_t>(subImage.staticValue);
        }
    }
}

}  // namespace vek
