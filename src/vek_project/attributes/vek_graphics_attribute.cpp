#include "vek_project/attributes/vek_graphics_attribute.h"

namespace vek {

VEK_DEFINE_ATTRIBUTE_BASE(GraphicsAttribute, GraphicsAttributeReserved, getGraphicsAttributeReserved,
                          VEK_GRAPHICS_ATTRIBUTE_CLASS_GUID)

namespace {

// One empty array per slot type, shared by every graphics attribute and
// made on first use; callers only read it.
template <typename T>
const Array<T>& vek_emptyGraphicsAttributeSlots()
{
    static const Array<T> s_empty;
    return s_empty;
}

}  // namespace

VariableValue* GraphicsAttribute::getMaterialUniform(uint32_t)
{
    return nullptr;
}

// The value is not kept, so no reference is taken.
bool_t GraphicsAttribute::insertMaterialUniform(uint32_t, VariableValue*)
{
    return 0;
}

void GraphicsAttribute::clearMaterialUniforms()
{
}

const Array<ObjectGUIDReference>& GraphicsAttribute::getTextureSlots()
{
    return vek_emptyGraphicsAttributeSlots<ObjectGUIDReference>();
}

bool_t GraphicsAttribute::setTextureSlot(uint32_t, const ObjectGUIDReference&)
{
    return 0;
}

void GraphicsAttribute::clearTextureSlots()
{
}

const Array<uint32_t>& GraphicsAttribute::getSubImageIDSlots()
{
    return vek_emptyGraphicsAttributeSlots<uint32_t>();
}

bool_t GraphicsAttribute::setSubImageIDSlot(uint32_t, uint32_t)
{
    return 0;
}

void GraphicsAttribute::clearSubImageIDSlots()
{
}

const Array<Rect<float>>& GraphicsAttribute::getSrcRectSlots()
{
    return vek_emptyGraphicsAttributeSlots<Rect<float>>();
}

bool_t GraphicsAttribute::setSrcRectSlot(uint32_t, const Rect<float>&)
{
    return 0;
}

void GraphicsAttribute::clearSrcRectSlots()
{
}

}  // namespace vek
