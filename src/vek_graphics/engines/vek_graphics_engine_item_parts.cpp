// The guide lines of tree rows and the preview boxes of expression nodes
// (a colour swatch, or a texture through the shared preview material).
#include "vek_graphics/engines/vek_graphics_engine.h"

#include "vek_common/engine/vek_i_resources_handler.h"
#include "vek_common/gui/vek_gui_expression_graph.h"
#include "vek_common/gui_items/vek_gui_item_enums.h"
#include "vek_common/gui_items/vek_gui_item_style_set.h"
#include "vek_common/gui_visuals/vek_gui_context_theme.h"
#include "vek_common/gui_visuals/vek_gui_item_visual.h"
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_common/materials/vek_i_image_texture_2d_material_node.h"
#include "vek_common/materials/vek_i_material.h"
#include "vek_common/materials/vek_i_material_stage_kinds.h"
#include "vek_common/object/vek_counted_reference.h"
#include "vek_common/rendering/vek_i_graphics_context.h"
#include "vek_common/resources/vek_i_resources_category.h"
#include "vek_graphics/engines/vek_gui_item_engine_steps.h"

#include <algorithm>
#include <cmath>

namespace vek {

namespace {

// The horizontal step between tree levels. It has to match the item drawing's own indent constant,
// by which that code widens the area to the left for these lines.
constexpr float kTreeIndent = 12.0f;

// p_rect clipped to p_area; false when nothing of it is left.
bool clipToArea(const Rect<float>& p_rect, const Rect<float>& p_area, Rect<float>& p_clipped)
{
    const float left = std::max(p_rect.x, p_area.x);
    const float top = std::max(p_rect.y, p_area.y);
    const float right = std::min(p_rect.x + p_rect.width, p_area.x + p_area.width);
    const float bottom = std::min(p_rect.y + p_rect.height, p_area.y + p_area.height);
    // The negated tests also turn away a difference that is NaN. p_clipped is written only when
    // something is left, so a caller must not use it after false.
    if (!(right - left > 0.0f) || !(bottom - top > 0.0f)) {
        return false;
    }
    p_clipped = Rect<float>(left, top, right - left, bottom - top);
    return true;
}

}  // namespace

// Draws up to three sets of lines around the expander's centre at p_connectorX: the verticals of
// outer levels, the connector from the parent's column, and the line down to the row's children.
// Everything is cut to p_area, so a narrow cell keeps its lines to itself.
void GraphicsEngine::drawTreeLines(IGraphicsContext* p_context, const GuiItemStyleSet& p_item,
                                   const Rect<float>& p_area, int32_t p_disclosure, const Matrix3x3<float>* p_matrix,
                                   float p_connectorX, float p_scale)
{
    if (p_context == nullptr || !(p_scale > 0.0f)) {
        return;
    }
    if (!p_item.treeConnector && !p_item.treeChildLine && p_item.treeLineLevels.getSize() == 0) {
        return;
    }
    const ColorRGBA<float>* palette = p_context->getThemePalette();
    // The colour is a copy, so lowering its alpha leaves the context's palette as it was.
    ColorRGBA<float> color =
        palette != nullptr ? palette[VEK_GUI_COLOR_TYPE_TREE_TEXT] : vek_getDefaultGuiTheme().getColor(VEK_GUI_COLOR_TYPE_TREE_TEXT);
    color.a *= 0.3f;
    // The thickness is a whole number of pixels turned back into item units. At scale 1.5 it is 2
    // / 1.5, about 1.33 units or 2 pixels; at scale 0.4 it is 1 / 0.4, or 2.5 units and 1 pixel.
    const float width = std::max(1.0f, std::round(p_scale)) / p_scale;
    const float height = p_area.height;
    const float middle = height / 2.0f;
    const float halfExpander = p_item.disclosureSize / 2.0f;
    auto piece = [&](float p_x, float p_y, float p_width, float p_height) {
        Rect<float> clipped;
        if (clipToArea(Rect<float>(p_x, p_y, p_width, p_height), p_area, clipped)) {
            p_context->cmdDraw2DRectColor(clipped, p_matrix, nullptr, &color, nullptr, 0.0f, 0);
        }
    };
    const uint32_t depth = static_cast<uint32_t>(p_item.treeDepth);
    for (uint64_t index = 0; index < p_item.treeLineLevels.getSize(); ++index) {
        // Counts the levels between this row and the line's column: depth 3 and level 1 give 2, so
        // the line stands 24 units left of the connector. The numbers are unsigned; a level above
        // the depth wraps to a huge count, and the line falls far outside the area and is clipped
        // away.
        const uint32_t levels = depth - p_item.treeLineLevels.m_data[index];
        piece(p_connectorX - static_cast<float>(levels) * kTreeIndent - width / 2.0f, 0.0f, width, height);
    }
    if (p_item.treeConnector) {
        const float x0 = p_connectorX - kTreeIndent;
        // With a sibling below, the vertical runs the full height. Otherwise it stops at the lower
        // edge of the horizontal piece, so that the corner is closed.
        piece(x0 - width / 2.0f, 0.0f, width, p_item.treeContinuesBelow ? height : middle + width / 2.0f);
        // Where the expander's place is merely reserved, the line crosses it and ends 2 past it;
        // otherwise it stops 1 short. For a connector at 30 and an expander of 10 the ends are 37
        // and 24.
        const float end = p_disclosure == VEK_GUI_DISCLOSURE_RESERVED ? p_connectorX + halfExpander + 2.0f
                                                                      : p_connectorX - halfExpander - 1.0f;
        // Begins at the right edge of the vertical, not at its centre. The colour is translucent,
        // and an overlap would show as a darker spot.
        piece(x0 + width / 2.0f, middle - width / 2.0f, end - x0 - width / 2.0f, width);
    }
    if (p_item.treeChildLine) {
        // Starts 1 below the expander: in a row 24 high with an expander of 10 it runs from 18 to
        // 24. When the expander fills the row, the height is negative and the clipping drops the
        // piece.
        const float y0 = middle + halfExpander + 1.0f;
        piece(p_connectorX - width / 2.0f, y0, width, height - y0);
    }
}

// Draws a checkerboard of the node's full size with the image as its icon, or with a colour laid
// over it. An image that cannot be prepared leaves the plain checkerboard. p_matrix is the
// graph's, as the node's position is added here.
void GraphicsEngine::drawExpressionNodePreview(const GuiExpressionNode& p_node, GuiItemVisual2D* p_visual,
                                               const GuiItemStateStyleSet& p_styles, const Matrix3x3<float>* p_matrix,
                                               float p_scale)
{
    if (p_visual == nullptr || p_matrix == nullptr || m_graphicsContext == nullptr) {
        return;
    }
    const float width = static_cast<float>(p_node.m_width);
    const float height = static_cast<float>(p_node.m_height);
    GuiItemStateStyleSet styles = p_styles;
    styles.base.background = GuiColor(VEK_GUI_COLOR_TYPE_CHECKERBOARD_DARK);
    styles.base.foreground = GuiColor(VEK_GUI_COLOR_TYPE_CHECKERBOARD_LIGHT);
    styles.base.borderColor = GuiColor(VEK_GUI_COLOR_TYPE_BORDER);
    styles.base.borderWidth = vek_setFloat4(1.0f, 1.0f, 1.0f, 1.0f);
    styles.base.corners = vek_setFloat4B(0.0f, 0.0f, 0.0f, 0.0f);
    styles.base.padding = vek_setFloat4(3.0f, 3.0f, 3.0f, 3.0f);

    GuiItemCaptionData caption;
    caption.kind = VEK_GUI_ITEM_CHECKERBOARD;
    caption.centerCaption = 1;
    // The icon fills what the border of 1 and the padding of 3 leave on both sides: a node 128
    // wide gives 120.
    caption.iconSize = RectSize<float>(width - 8.0f, height - 8.0f);

    IDrawingAttribute* created = nullptr;
    if (p_node.m_previewKind == kGuiExpressionPreviewImage) {
        // An attribute the visual already holds is used again, which keeps its texture and
        // material between draws. Only one created here carries a reference that this method has
        // to give back.
        IDrawingAttribute* attribute = p_visual->getMutableCaptionData()->iconImage;
        if (attribute == nullptr) {
            created = vek_createObject<IDrawingAttribute>();
            if (created != nullptr) {
                created->setEnabled(1);
            }
            attribute = created;
        }
        Rect<float> imageRect;
        if (attribute != nullptr && prepareExpressionNodePreview(attribute, p_node, &imageRect)) {
            caption.iconImage = attribute;
            caption.iconSourceRect = imageRect;
        }
    }
    const GuiTheme theme = currentGuiTheme();
    p_visual->update(styles, 0, caption, &theme);
    // Released after the update, because until then the caption's plain pointer is the only link
    // between the new attribute and the visual.
    if (created != nullptr) {
        created->release();
    }

    const Matrix3x3<float> matrix = vek_translateGuiItemMatrix(*p_matrix, static_cast<float>(p_node.m_x),
                                                               static_cast<float>(p_node.m_y));
    vek_drawGuiItemVisual2D(m_guiItemRendering, *p_visual, RectSize<float>(width, height), matrix, 1, p_scale);
    // The colour goes on after the visual and inside its edge, from 3 to 97 in a node 100 wide. A
    // translucent colour therefore lets the checkerboard show through.
    if (p_node.m_previewKind == kGuiExpressionPreviewColor) {
        ColorRGBA<float> color = p_node.m_previewColor;
        m_graphicsContext->cmdDraw2DRectColor(Rect<float>(3.0f, 3.0f, width - 6.0f, height - 6.0f), &matrix, nullptr,
                                              &color, nullptr, 0.0f, 0);
    }
}

// Brings texture, sub-image, material and device material up to date in that order, changing only
// what differs. Any step that fails returns 0 with p_imageRect unwritten; slots set before that
// keep their new values, and the next call goes on from there.
bool_t GraphicsEngine::prepareExpressionNodePreview(IDrawingAttribute* p_attribute, const GuiExpressionNode& p_node,
                                                    Rect<float>* p_imageRect)
{
    if (p_attribute == nullptr || p_imageRect == nullptr || m_graphicsContext == nullptr) {
        return 0;
    }
    const Array<ObjectGUIDReference>& textures = p_attribute->getTextureSlots();
    const bool setTexture = textures.getSize() == 0 || textures.m_data[0].getGUID() != p_node.m_previewImage;
    // The first slot is read here only when setTexture is false, which means the slot exists. A
    // slot that already holds the loaded texture skips the search through the categories.
    if (setTexture || textures.m_data[0].getObject() == nullptr) {
        bool found = false;
        if (m_texturesCategories != nullptr) {
            for (IListOfObjects::iterator it = m_texturesCategories->begin();
                 !found && it != m_texturesCategories->end(); ++it) {
                IResourcesCategory* category = dynamic_cast<IResourcesCategory*>(*it);
                found = category != nullptr && category->findResource(0, p_node.m_previewImage) != nullptr;
            }
        }
        // An image that no category knows ends the call before the attribute is touched.
        if (!found) {
            return 0;
        }
        if (setTexture) {
            ObjectGUIDReference reference;
            reference.setGUID(p_node.m_previewImage);
            p_attribute->setTextureSlot(0, reference);
        }
    }
    const Array<uint32_t>& subImages = p_attribute->getSubImageIDSlots();
    if (subImages.getSize() == 0 || subImages.m_data[0] != p_node.m_previewSubImageID) {
        p_attribute->setSubImageIDSlot(0, p_node.m_previewSubImageID);
    }

    // The material is built on the first preview that needs it and then shared. After a failure
    // the member is still null, so the next call tries again.
    if (m_previewMaterial == nullptr && !buildPreviewMaterial()) {
        return 0;
    }
    GUIDReference<IMaterial>& material = p_attribute->getMutableMaterial();
    if (material.getObject() == nullptr) {
        material.setObject(m_previewMaterial, m_previewMaterial->getGUID());
        material.setGUIDSet(0);
    }
    if (!updateMaterialAssociatedToAttribute(p_attribute, "expression node preview")) {
        return 0;
    }
    Rect<float> imageRect;
    if (!vek_getGuiItemImageRect(m_graphicsContext, p_attribute, imageRect)) {
        return 0;
    }
    // One device material serves the previews too, made once the shared material's nodes have been
    // relocated. It is created without device textures if there is no resources handler.
    if (m_previewDeviceMaterial == nullptr) {
        m_previewMaterial->relocateMaterialNodes();
        m_previewDeviceMaterial = m_graphicsContext->createDeviceMaterial(
            m_previewMaterial, m_resourcesHandler != nullptr ? m_resourcesHandler->getDeviceTextures() : nullptr);
        if (m_previewDeviceMaterial == nullptr) {
            return 0;
        }
    }
    if (p_attribute->getMutableDeviceMaterial(0) != m_previewDeviceMaterial) {
        p_attribute->setDeviceMaterial(m_previewDeviceMaterial);
    }
    *p_imageRect = imageRect;
    return 1;
}

// The material of the texture previews: one image-texture node that takes
// its texture and sub-image from attribute slot 0, feeding the base colour.
bool_t GraphicsEngine::buildPreviewMaterial()
{
    IMaterial* material = vek_createObject<IMaterial>();
    IImageTexture2DMaterialNode* node = vek_createObject<IImageTexture2DMaterialNode>();
    // With no material both pointers are null, so the test below covers a failed creation as well.
    // They belong to the material and are not released here.
    IHashMapOfObjects<GUID_t>* nodes = material != nullptr ? material->getMutableNodes(0) : nullptr;
    IBaseColorMaterialStage* stage = material != nullptr ? material->getMutableBaseColorStage(0) : nullptr;
    if (node == nullptr || nodes == nullptr || stage == nullptr) {
        vek_releaseCountedReference(node);
        vek_releaseCountedReference(material);
        return 0;
    }
    node->setTexture(SamplerControl<ObjectGUIDReference>(ObjectGUIDReference(), 0));
    node->setSubImageID(SamplerControl<uint32_t>(0, 0));
    nodes->pushBack(node->getGUID(), node, nullptr);
    stage->setInput(ExpressionNodeReference<IMaterialNode>(node, node->getGUID(), 0));
    stage->setEnabled(1);
    // Gives up the reference from creation now that the node is in the material's map and is the
    // stage's input. The material's own creation reference passes to m_previewMaterial, which is
    // set only after everything has succeeded.
    node->release();
    m_previewMaterial = material;
    return 1;
}

}  // namespace vek
