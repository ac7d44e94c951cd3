/*
 * Keeps the settings of a 2D fill or stroke on top of the material graphics attribute, and clears,
 * copies, reads and writes them. The copy, read and write steps call the base's step first, so the
 * base's fields come before this class's in stored data; the init and release steps touch only
 * what this class adds. Reader and writer take the field names from one key table and go through
 * the fields in the same order. The accessors at the end load and store single members and leave
 * the values unchecked.
 */
#include "vek_graphics/attributes/vek_drawing_attribute.h"

#include "vek_common/materials/vek_material_enum_names.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_record_fields.h"

namespace vek {

namespace {

// The field names as they stand in stored data. Reading and writing share them, so a changed
// string would make that field look absent in data stored earlier.
struct DrawingAttributeKeys {
    String m_enabled{"enabled"};
    String m_compositingOperator{"compositingOperator"};
    String m_uvMapping{"uvMapping"};
    String m_thickness{"thickness"};
    // Spelled with the member prefix, unlike its neighbours. It is part of the stored format, so
    // tidying it would lose the field in existing data.
    String m_thicknessDS{"m_thicknessDS"};
    String m_lineCap{"lineCap"};
    String m_lineJoin{"lineJoin"};
};

// The strings are built on the first call and then reused; C++11 guarantees that concurrent first
// calls construct them once.
const DrawingAttributeKeys& drawingAttributeKeys()
{
    static const DrawingAttributeKeys s_keys;
    return s_keys;
}

// The part keeps the display scaling factor; nothing else reaches it.
template <class X, class Part>
class DrawingClassPart : public SerializableClassPart<X, Part> {
public:
    using SerializableClassPart<X, Part>::SerializableClassPart;

    double getDisplayScaling() const override { return m_displayScaling; }
    void setDisplayScaling(double p_scaling) override { m_displayScaling = p_scaling; }

private:
    // The same value that init_Backwards puts back, so a new part and a cleared attribute agree.
    double m_displayScaling = 1.0;
};

// Reads a 32-bit enumeration field; an absent one gives 0.
template <typename E>
bool_t readDrawingEnumField(IDeserializer* p_deserializer, const String& p_name, E& p_value,
                            ValueTextConverter<int32_t> p_converter)
{
    bool_t exists = 0;
    int32_t value = 0;
    if (!p_deserializer->readSingleInt32Variable(p_name, exists, value, p_converter)) {
        return 0;
    }
    // The number passes through a local int32_t because the reader fills that type, not the
    // enumeration. It is not checked against the known enumerators, and a failing read returns
    // earlier, so p_value then keeps its old value.
    p_value = static_cast<E>(value);
    return 1;
}

// Counterpart of readDrawingEnumField. A field needs the same converter on both sides, or a name
// written as text could not be turned back into its number.
bool_t writeDrawingEnumField(ISerializer* p_serializer, const String& p_name, int32_t p_value,
                             ValueTextConverter<int32_t> p_converter)
{
    return p_serializer->writeSingleInt32Variable(p_name, p_value, 0, 0, p_converter);
}

}  // namespace

// The last argument is an empty statement, where the material attribute passes its base's
// initObjectInterface() call.
VEK_DEFINE_CLASS_WITH_PART_OF(DrawingClassPart, DrawingAttribute, MaterialGraphicsAttribute, DrawingAttributeReserved,
                              getDrawingAttributeReserved, VEK_DRAWING_ATTRIBUTE_CLASS_GUID, (void)0)
VEK_DEFINE_CLASS_READ(DrawingAttribute)
VEK_DEFINE_CLASS_WRITE(DrawingAttribute)

void DrawingAttribute::init_Backwards()
{
    // These members have no initialisers in the class, so this step gives them their first values.
    // m_uvMapping is not set here: its own constructor and release_Backwards take care of it.
    m_enabled = 0;
    m_compositingOperator = static_cast<CompositingOperatorEnum>(0);
    m_thickness = 1.0f;
    m_thicknessDS = 0;
    m_lineCap = static_cast<LineCapEnum>(0);
    m_lineJoin = static_cast<LineJoinEnum>(0);
    // The scaling factor lives in the private part, so that part has to exist before this step
    // runs.
    m_reservedDrawingAttribute->setDisplayScaling(1.0);
}

void DrawingAttribute::release_Backwards()
{
    // The other members of this class are plain values with nothing to give up; init_Backwards
    // resets them.
    m_uvMapping.release_This();
}

// The display scaling factor is not copied (the target was just cleared).
void DrawingAttribute::copy_Backwards(const DrawingAttribute* p_src)
{
    VEK_ASSERT(p_src != NULL);
    // The base's step also raises the change signals, so a copy is announced although nothing here
    // does so itself.
    MaterialGraphicsAttribute::copy_Backwards(p_src);
    m_enabled = p_src->m_enabled;
    m_compositingOperator = p_src->m_compositingOperator;
    m_thickness = p_src->m_thickness;
    m_thicknessDS = p_src->m_thicknessDS;
    m_lineCap = p_src->m_lineCap;
    m_lineJoin = p_src->m_lineJoin;
    m_uvMapping = p_src->m_uvMapping;
}

bool_t DrawingAttribute::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    if (!MaterialGraphicsAttribute::readSerialized_Backwards(p_deserializer)) {
        return 0;
    }
    const DrawingAttributeKeys& keys = drawingAttributeKeys();
    // The flag is handed to several reads and not looked at: an absent field is no failure. The
    // chain below stops at the first failing read and undoes nothing. If "thickness" fails, the
    // enabled flag, the compositing operator and the mapping have already been replaced, while the
    // line cap and join still hold their old values.
    bool_t exists = 0;
    return p_deserializer->readSingleBooleanVariable(keys.m_enabled, exists, m_enabled, nullptr) &&
           readDrawingEnumField(p_deserializer, keys.m_compositingOperator, m_compositingOperator,
                                &vek_convertCompositingOperatorEnum) &&
           vek_readNestedValueField(p_deserializer, keys.m_uvMapping, m_uvMapping) &&
           p_deserializer->readSingleFloatVariable(keys.m_thickness, exists, m_thickness, nullptr) &&
           p_deserializer->readSingleBooleanVariable(keys.m_thicknessDS, exists, m_thicknessDS, nullptr) &&
           readDrawingEnumField(p_deserializer, keys.m_lineCap, m_lineCap, &vek_convertLineCapEnum) &&
           readDrawingEnumField(p_deserializer, keys.m_lineJoin, m_lineJoin, &vek_convertLineJoinEnum);
}

bool_t DrawingAttribute::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                                   bool_t& p_hasObjectMembers)
{
    if (!MaterialGraphicsAttribute::writeSerialized_Backwards(p_serializer, p_firstPass, p_header,
                                                              p_hasObjectMembers)) {
        return 0;
    }
    const DrawingAttributeKeys& keys = drawingAttributeKeys();
    // The enumerations are turned into int32_t once, for the 32-bit writers that both branches
    // below use.
    const int32_t compositingOperator = m_compositingOperator;
    const int32_t lineCap = m_lineCap;
    const int32_t lineJoin = m_lineJoin;
    if (p_header) {
        // The header run declares the fields in the order in which the value run below writes
        // them. A new field has to be added to both lists and to the reader.
        return p_serializer->writeHeaderSingleBooleanVariable(keys.m_enabled, m_enabled, p_hasObjectMembers) &&
               p_serializer->writeHeaderSingleInt32Variable(keys.m_compositingOperator, compositingOperator,
                                                            p_hasObjectMembers) &&
               vek_writeNestedValueField(p_serializer, keys.m_uvMapping, UVMapping2D::getTypeName(), m_uvMapping, 1,
                                         1, p_hasObjectMembers) &&
               p_serializer->writeHeaderSingleFloatVariable(keys.m_thickness, m_thickness, p_hasObjectMembers) &&
               p_serializer->writeHeaderSingleBooleanVariable(keys.m_thicknessDS, m_thicknessDS, p_hasObjectMembers) &&
               p_serializer->writeHeaderSingleInt32Variable(keys.m_lineCap, lineCap, p_hasObjectMembers) &&
               p_serializer->writeHeaderSingleInt32Variable(keys.m_lineJoin, lineJoin, p_hasObjectMembers);
    }
    // A text encoding gets its values in a later run, so its first run ends here with success. A
    // binary one goes on and writes them now.
    if (p_firstPass && !p_serializer->isBinaryFormat()) {
        return 1;
    }
    return p_serializer->writeSingleBooleanVariable(keys.m_enabled, m_enabled, 0, nullptr) &&
           writeDrawingEnumField(p_serializer, keys.m_compositingOperator, compositingOperator,
                                 &vek_convertCompositingOperatorEnum) &&
           vek_writeNestedValueField(p_serializer, keys.m_uvMapping, UVMapping2D::getTypeName(), m_uvMapping, 0, 0,
                                     p_hasObjectMembers) &&
           p_serializer->writeSingleFloatVariable(keys.m_thickness, m_thickness, 0, nullptr) &&
           p_serializer->writeSingleBooleanVariable(keys.m_thicknessDS, m_thicknessDS, 0, nullptr) &&
           writeDrawingEnumField(p_serializer, keys.m_lineCap, lineCap, &vek_convertLineCapEnum) &&
           writeDrawingEnumField(p_serializer, keys.m_lineJoin, lineJoin, &vek_convertLineJoinEnum);
}

bool_t DrawingAttribute::isEnabled() const
{
    return m_enabled;
}

void DrawingAttribute::setEnabled(bool_t p_enabled)
{
    m_enabled = p_enabled;
}

CompositingOperatorEnum DrawingAttribute::getCompositingOperator() const
{
    return m_compositingOperator;
}

void DrawingAttribute::setCompositingOperator(CompositingOperatorEnum p_operator)
{
    m_compositingOperator = p_operator;
}

const UVMapping2D& DrawingAttribute::getUVMapping() const
{
    // Refers to the member itself, so it shows later changes and must not outlive the attribute.
    return m_uvMapping;
}

UVMapping2D& DrawingAttribute::getMutableUVMapping()
{
    // Changes made through this reference take effect in the attribute at once, with no further
    // call on it.
    return m_uvMapping;
}

void DrawingAttribute::setUVMapping(const UVMapping2D& p_mapping)
{
    m_uvMapping = p_mapping;
}

float DrawingAttribute::getThickness() const
{
    return m_thickness;
}

void DrawingAttribute::setThickness(float p_thickness)
{
    // No range check is made, so any limit on the thickness is the caller's to keep.
    m_thickness = p_thickness;
}

bool_t DrawingAttribute::isThicknessDS() const
{
    return m_thicknessDS;
}

void DrawingAttribute::setThicknessDS(bool_t p_scaled)
{
    // Only the flag changes; the number in m_thickness is not converted to go with it.
    m_thicknessDS = p_scaled;
}

LineCapEnum DrawingAttribute::getLineCap() const
{
    return m_lineCap;
}

void DrawingAttribute::setLineCap(LineCapEnum p_cap)
{
    m_lineCap = p_cap;
}

LineJoinEnum DrawingAttribute::getLineJoin() const
{
    return m_lineJoin;
}

void DrawingAttribute::setLineJoin(LineJoinEnum p_join)
{
    m_lineJoin = p_join;
}

}  // namespace vek
