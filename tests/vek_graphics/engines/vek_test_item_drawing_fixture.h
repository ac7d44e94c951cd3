// What the tests of the engine's GUI item drawing share: a recording device
// that keeps the colour of every coloured rectangle and line as it is drawn,
// an engine on a context of it that notes the attributes it is asked to
// associate, item elements shown with a rectangle, matrix and scale, and one
// frame (iteration and 2D layer) around a drawing.
#ifndef VEK_TEST_ITEM_DRAWING_FIXTURE_H
#define VEK_TEST_ITEM_DRAWING_FIXTURE_H

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "vek_common/gui_items/vek_gui_item_style_set.h"
#include "vek_common/gui_visuals/vek_gui_item_visual.h"
#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_common/materials/vek_i_image_texture_2d_material_node.h"
#include "vek_common/materials/vek_i_material_stage_kinds.h"
#include "vek_common/rendering/vek_i_draw_2d_rendering_layer.h"
#include "vek_common/shapes/vek_i_item_element_2d.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_graphics/engines/vek_graphics_engine.h"
#include "vek_graphics/engines/vek_test_graphics_engine_setup.h"

namespace vek_test {

// A coloured rectangle or line as the device got it.
struct ColoredDraw {
    vek::Rect<float> m_rect;
    vek::Vector2<float> m_from;
    vek::Vector2<float> m_to;
    vek::Matrix3x3<float> m_matrix;
    vek::ColorRGBA<float> m_color;
    float m_thickness = 0.0f;
    double m_skew = 0.0;  // lines only
};

// The colour uniform the context gives its colour attributes, or none.
inline bool attributeColor(vek::IDrawingAttribute* p_attribute, vek::ColorRGBA<float>& p_color)
{
    vek::VariableValue* value = p_attribute != nullptr ? p_attribute->getMaterialUniform(0) : nullptr;
    if (value == nullptr || value->getType() != vek::VEK_VARIABLE_COLOR_RGBA_FLOAT) {
        return false;
    }
    p_color = value->getValueColorRGBAFloat();
    return true;
}

class ColorRecordingDevice : public RecordingGraphicsDevice {
public:
    void cmdDraw2DRect(vek::IDeviceCommandBuffer2D* p_commandBuffer, const vek::Rect<float>& p_rect,
                       const vek::Rect<float>& p_drawRect, const vek::Matrix3x3<float>* p_transform,
                       vek::IDeviceUniformBuffer* p_uniformBuffer, vek::IDrawingAttribute* p_fill,
                       vek::IDrawingAttribute* p_stroke) override
    {
        ColoredDraw draw;
        if (attributeColor(p_fill, draw.m_color)) {
            draw.m_rect = p_rect;
            draw.m_matrix = p_transform != nullptr ? *p_transform : vek::Matrix3x3<float>();
            m_rects.push_back(draw);
        }
        RecordingGraphicsDevice::cmdDraw2DRect(p_commandBuffer, p_rect, p_drawRect, p_transform, p_uniformBuffer,
                                               p_fill, p_stroke);
    }
    void cmdDraw2DLine(vek::IDeviceCommandBuffer2D* p_commandBuffer, const vek::Rect<float>& p_rect,
                       const vek::Vector2<float>& p_from, const vek::Vector2<float>& p_to, double p_skew,
                       bool_t p_flag, const vek::Matrix3x3<float>* p_transform,
                       vek::IDeviceUniformBuffer* p_uniformBuffer, vek::IDrawingAttribute* p_drawing) override
    {
        ColoredDraw draw;
        attributeColor(p_drawing, draw.m_color);
        draw.m_from = p_from;
        draw.m_to = p_to;
        draw.m_skew = p_skew;
        draw.m_matrix = p_transform != nullptr ? *p_transform : vek::Matrix3x3<float>();
        draw.m_thickness = p_drawing != nullptr ? p_drawing->getThickness() : 0.0f;
        m_lines.push_back(draw);
        RecordingGraphicsDevice::cmdDraw2DLine(p_commandBuffer, p_rect, p_from, p_to, p_skew, p_flag, p_transform,
                                               p_uniformBuffer, p_drawing);
    }

    void clearDraws()
    {
        m_rects.clear();
        m_lines.clear();
        clearCalls();
    }

    std::vector<ColoredDraw> m_rects;
    std::vector<ColoredDraw> m_lines;
};

// The base engine noting every association it is asked for: the name and
// the GUID of the attribute's texture slot 0 at that moment.
class AssociationNotingEngine : public vek::GraphicsEngine {
public:
    struct Association {
        std::string m_name;
        GUID_t m_texture;
    };

    bool_t updateMaterialAssociatedToAttribute(vek::IMaterialGraphicsAttribute* p_attribute,
                                               const char* p_name) override
    {
        const vek::Array<vek::ObjectGUIDReference>& slots = p_attribute->getTextureSlots();
        m_associations.push_back({p_name, slots.getSize() != 0 ? slots.m_data[0].getGUID() : GUID_t{}});
        return vek::GraphicsEngine::updateMaterialAssociatedToAttribute(p_attribute, p_name);
    }

    std::vector<Association> m_associations;
};

struct ItemDrawingFixture : GraphicsEngineResources {
    ItemDrawingFixture()
        : m_device(new ColorRecordingDevice()),
          m_itemContext(vek_createObject<vek::IGraphicsContext>()),
          m_engine(new AssociationNotingEngine())
    {
        m_itemContext->setDevice(m_device);
        EXPECT_TRUE(m_itemContext->initialize(nullptr, vek::GraphicsDeviceSettings()));
        m_engine->setGraphicsContext(m_itemContext);
        m_engine->setResourcesHandler(m_handler);
    }
    ~ItemDrawingFixture()
    {
        for (vek::IObject* item : m_items) {
            item->release();
        }
        m_engine->release();
        m_itemContext->release();
        m_device->release();
    }
    ItemDrawingFixture(const ItemDrawingFixture&) = delete;
    ItemDrawingFixture& operator=(const ItemDrawingFixture&) = delete;

    // A new float item of p_width x p_height, shown at p_scale with an
    // identity matrix; the fixture holds it.
    vek::IItemElement2D<float>* newItem(float p_width, float p_height, float p_scale = 1.0f)
    {
        vek::IItemElement2D<float>* item = vek_createObject<vek::IItemElement2D<float>>();
        EXPECT_NE(nullptr, item);
        m_items.push_back(item);
        item->getElementReserved()->setEffectivelyVisible(1);
        item->getElementReserved()->setEffectivelyEnabled(1);
        item->getElement2DReserved()->setSolvedRenderMatrix(vek::Matrix3x3<float>());
        item->getElement2DReserved()->setSolvedDisplayScaling(p_scale);
        item->getElement2DReserved()->setResourceRect(vek::Rect<float>(0.0f, 0.0f, p_width, p_height));
        return item;
    }

    // A material in the "Materials" category whose one image-texture node
    // shows the texture and sub-image of attribute slot 0.
    vek::IMaterial* addSlotImageMaterial()
    {
        vek::IMaterial* material = addMaterial();
        vek::IImageTexture2DMaterialNode* node = vek_createObject<vek::IImageTexture2DMaterialNode>();
        node->setTexture(vek::SamplerControl<vek::ObjectGUIDReference>(vek::ObjectGUIDReference(), 0));
        node->setSubImageID(vek::SamplerControl<uint32_t>(0, 0));
        material->getMutableNodes(0)->pushBack(node->getGUID(), node, nullptr);
        material->getMutableBaseColorStage(0)->setInput(
            vek::ExpressionNodeReference<vek::IMaterialNode>(node, node->getGUID(), 0));
        material->getMutableBaseColorStage(0)->setEnabled(1);
        node->release();
        return material;
    }

    // A p_width x p_height texture in the "Textures" category.
    vek::IImageTexture2D* addSizedTexture(uint32_t p_width, uint32_t p_height)
    {
        vek::IImageTexture2D* texture = addTexture();
        texture->initImageData(p_width, p_height, vek::VEK_PIXEL_FORMAT_RGBA_32, vek::VEK_PIXEL_FORMAT_NONE, 0);
        return texture;
    }

    // A row of p_data.cells drawn as cells.
    static vek::GuiItemCellData& addCell(vek::GuiItemStyleSet& p_data, float p_x, float p_width,
                                         uint32_t p_kind = vek::kGuiCellKindText)
    {
        p_data.cellsVisible = 1;
        vek::GuiItemCellData cell;
        cell.x = p_x;
        cell.width = p_width;
        cell.kind = p_kind;
        p_data.cells.pushBack(cell);
        return p_data.cells.m_data[p_data.cells.getSize() - 1];
    }

    // One iteration with a 2D layer around p_draw (the device's draws cleared
    // first).
    void frame(const std::function<void()>& p_draw)
    {
        ASSERT_TRUE(m_engine->beginIteration());
        vek::IDraw2DRenderingLayer* layer =
            m_itemContext->beginDraw2DRenderingLayer(nullptr, vek::Draw2DEnvironment());
        ASSERT_NE(nullptr, layer);
        m_device->clearDraws();
        p_draw();
        m_itemContext->endDraw2DRenderingLayer();
        layer->release();
        m_engine->endIteration();
    }
    void drawFrame(vek::IItemElement2D<float>* p_item, vek::IElement* p_owner = nullptr)
    {
        frame([&] { m_engine->drawItemElement2D(p_item, p_owner); });
    }

    // The theme colour p_role of the engine's context.
    vek::ColorRGBA<float> role(int32_t p_role) const { return m_itemContext->getThemePalette()[p_role]; }

    ColorRecordingDevice* m_device;
    vek::IGraphicsContext* m_itemContext;
    AssociationNotingEngine* m_engine;
    std::vector<vek::IObject*> m_items;
};

}  // namespace vek_test

#endif
