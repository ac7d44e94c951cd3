// What the tests of the 2D drawing elements share: one row per class and
// instance (names, class GUID, attribute slots) and new attributes; the
// project module is started by ElementSetup, the encodings are reached
// through savedText and loadedAs.
#ifndef VEK_TEST_ELEMENT_2D_KINDS_H
#define VEK_TEST_ELEMENT_2D_KINDS_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vek_common/elements/vek_i_attributes.h"
#include "vek_common/guids/vek_class_guids_project.h"
#include "vek_common/object/vek_w_object.h"
#include "vek_common/rendering/vek_i_device_path_buffer.h"
#include "vek_common/values/vek_variable_reference.h"
#include "vek_common/values/vek_variable_value.h"
#include "vek_project/attributes/vek_graphics_attribute.h"
#include "vek_project/elements/vek_test_element_setup.h"
#include "vek_project/elements2d/vek_client_area_element_2d.h"
#include "vek_project/elements2d/vek_docking_layout_element_2d.h"
#include "vek_project/elements2d/vek_framed_rect_element_2d.h"
#include "vek_project/elements2d/vek_item_element_2d.h"
#include "vek_project/elements2d/vek_line_element_2d.h"
#include "vek_project/elements2d/vek_rect_element_2d.h"
#include "vek_project/elements2d/vek_shape_element_2d.h"
#include "vek_project/elements2d/vek_shape_kind_elements_2d.h"
#include "vek_project/elements2d/vek_text_element_2d.h"
#include "vek_project/scenes/vek_test_scene_setup.h"
#include "vek_test_owned.h"

namespace vek_test {

// Every class: X(stem, stem as the GUID names spell it, graphics slots,
// first physics slot, physics slots).
#define VEK_TEST_ELEMENT_2D_KINDS(X)                              \
    X(ShapeElement2D, SHAPE_ELEMENT_2D, 2, 0, 1)                  \
    X(RectangleElement2D, RECTANGLE_ELEMENT_2D, 2, 0, 1)          \
    X(CircleElement2D, CIRCLE_ELEMENT_2D, 2, 0, 1)                \
    X(EllipseElement2D, ELLIPSE_ELEMENT_2D, 2, 0, 1)              \
    X(ArcElement2D, ARC_ELEMENT_2D, 2, 0, 1)                      \
    X(SplineElement2D, SPLINE_ELEMENT_2D, 2, 0, 1)                \
    X(PathElement2D, PATH_ELEMENT_2D, 2, 0, 1)                    \
    X(GraphElement2D, GRAPH_ELEMENT_2D, 2, 0, 1)                  \
    X(LineElement2D, LINE_ELEMENT_2D, 2, 0, 2)                    \
    X(RectElement2D, RECT_ELEMENT_2D, 2, 0, 2)                    \
    X(ClientAreaElement2D, CLIENT_AREA_ELEMENT_2D, 2, 0, 2)       \
    X(FramedRectElement2D, FRAMED_RECT_ELEMENT_2D, 2, 0, 2)       \
    X(TextElement2D, TEXT_ELEMENT_2D, 4, 0, 2)                    \
    X(DockingLayoutElement2D, DOCKING_LAYOUT_ELEMENT_2D, 0, 0, 1) \
    X(ItemElement2D, ITEM_ELEMENT_2D, 2, 0, 2)

// One class and instance.
struct Element2DKindRow {
    std::string m_className;
    std::string m_typeName;
    const GUID_t* m_classGUID;
    uint32_t m_graphicsSlots;
    uint32_t m_physicsFirst;
    uint32_t m_physicsSlots;
    // A new element of the class.
    vek::IElement* (*m_create)();
    // The element viewed as its class's interface, through queryInterface.
    bool (*m_isOwnInterface)(vek::IObject* p_queried, vek::IElement* p_element);
};

#define VEK_TEST_ELEMENT_2D_KIND_ROW(p_stem, p_upper, p_type, p_graphics, p_physicsFirst, p_physics)          \
    Element2DKindRow{#p_stem "{" #p_type "}",                                                                 \
                     #p_type,                                                                                 \
                     &VEK_##p_upper##_CLASS_GUID,                                                             \
                     p_graphics,                                                                              \
                     p_physicsFirst,                                                                          \
                     p_physics,                                                                               \
                     []() -> vek::IElement* { return new vek::p_stem<p_type>(); },                            \
                     [](vek::IObject* p_queried, vek::IElement* p_element) {                                  \
                         return p_queried == static_cast<vek::IObject*>(                                      \
                                                 dynamic_cast<vek::I##p_stem<p_type>*>(p_element));           \
                     }}
#define VEK_TEST_ELEMENT_2D_KIND_ROWS(p_stem, p_upper, ...)                 \
    VEK_TEST_ELEMENT_2D_KIND_ROW(p_stem, p_upper, float, __VA_ARGS__),      \
        VEK_TEST_ELEMENT_2D_KIND_ROW(p_stem, p_upper, double, __VA_ARGS__),

inline const std::vector<Element2DKindRow>& element2DKindRows()
{
    static const std::vector<Element2DKindRow> s_rows = {VEK_TEST_ELEMENT_2D_KINDS(VEK_TEST_ELEMENT_2D_KIND_ROWS)};
    return s_rows;
}

// A new graphics attribute of the project module (count 0).
inline vek::IGraphicsAttribute* newGraphicsAttribute()
{
    vek::IGraphicsAttribute* attribute = vek_createObject<vek::IGraphicsAttribute>();
    EXPECT_NE(nullptr, attribute);
    return attribute;
}

inline vek::IPhysicsAttribute* newPhysicsAttribute()
{
    vek::IPhysicsAttribute* attribute = vek_createObject<vek::IPhysicsAttribute>();
    EXPECT_NE(nullptr, attribute);
    return attribute;
}

// A path buffer as a drawing engine would cache it; counts its live
// instances.
class LivePathBuffer : public vek::WObject, public virtual vek::IDevicePathBuffer {
public:
    LivePathBuffer()
    {
        vek::WObject::initObjectInterface();
        ++s_alive;
    }
    ~LivePathBuffer() override { --s_alive; }

    vek::IGraphicsDevice* getMutableGraphicsDevice(bool_t) override { return nullptr; }
    void setGraphicsDevice(vek::IGraphicsDevice*) override {}
    vek::DevicePathBufferReserved* getDevicePathBufferReserved() override { return nullptr; }

    static inline int s_alive = 0;
};

// A graphics attribute that notes the paths its members are asked for and
// set by, gives a reference to a number of its own and answers a setting
// with m_setAnswer.
class PathNotingAttribute : public vek::GraphicsAttribute {
public:
    vek::VariableReference* getVariableReference(const vek::String& p_path) override
    {
        m_paths.push_back(std::string("get ") + p_path.getData());
        return new vek::VariableReference(vek::VEK_VARIABLE_UINT32, &m_number);
    }
    bool_t setVariableValue(const vek::String& p_path, vek::VariableValue*) override
    {
        m_paths.push_back(std::string("set ") + p_path.getData());
        return m_setAnswer;
    }

    std::vector<std::string> m_paths;
    uint32_t m_number = 0;
    bool_t m_setAnswer = 1;
};

// The type of the reference a path gives (deleting it), or -1 for none.
inline int referenceType(vek::IObject* p_object, const char* p_path)
{
    vek::VariableReference* reference = p_object->getVariableReferenceByPath(vek::String(p_path));
    if (reference == nullptr) {
        return -1;
    }
    const int type = static_cast<int>(reference->getType());
    delete reference;
    return type;
}

}  // namespace vek_test

#endif
