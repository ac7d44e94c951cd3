/*
 * Holds the pattern texture nodes: a common base with a texture coordinate index, a transform, an
 * extend mode and colour stops, and two nodes that add either two points or two circles. Copying,
 * reading and writing run from the base outwards, each class calling its parent first and then
 * adding its own fields. The write is called per run and declares fields in the header run before
 * their values follow. All three classes share one table of keys. Whether the colour stops are
 * stored depends on the format's name, and the read and the write must agree on that.
 */
#include "vek_graphics/materials/vek_pattern_texture_2d_material_nodes.h"

#include "vek_common/materials/vek_material_enum_names.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_record_array_serialization.h"
#include "vek_common/serialization/vek_record_fields.h"

namespace vek {

namespace {

// One list serves all three classes, and each enumerator is the index of its key in
// patternNodeFieldName. The count at the end sizes that table and is no field itself.
enum PatternNodeFieldEnum : uint32_t {
    PATTERN_NODE_FIELD_TEX_COORD_INDEX,
    PATTERN_NODE_FIELD_TRANSFORM,
    PATTERN_NODE_FIELD_EXTEND,
    PATTERN_NODE_FIELD_COLOR_STOPS,
    PATTERN_NODE_FIELD_START_POINT,
    PATTERN_NODE_FIELD_END_POINT,
    PATTERN_NODE_FIELD_START_CIRCLE,
    PATTERN_NODE_FIELD_END_CIRCLE,
    PATTERN_NODE_FIELD_COUNT
};

// The array has exactly PATTERN_NODE_FIELD_COUNT entries, now 8. A surplus string would not
// compile, but an enumerator added without a string would silently get a default-constructed key.
// The order must match as well: PATTERN_NODE_FIELD_COLOR_STOPS is 3 and picks "colorStops".
const String& patternNodeFieldName(PatternNodeFieldEnum p_field)
{
    static const String s_names[PATTERN_NODE_FIELD_COUNT] = {
        String("texCoordIndex"), String("transform"),   String("extend"),      String("colorStops"),
        String("startPoint"),    String("endPoint"),    String("startCircle"), String("endCircle"),
    };
    return s_names[p_field];
}

const String& patternNodeTransformTypeName()
{
    // The null pointer only carries the type by which the name is chosen; there is no input object
    // behind it.
    return vek_getVariableTypeName(static_cast<const MaterialInput<Matrix3x3<float>>*>(nullptr));
}

// Raw content is positional and keeps the field list without the stops.
bool_t patternNodeStoresColorStops(const String& p_formatName)
{
    // Only this one name leaves the stops out; other formats, binary ones included, store them.
    // Reader and writer both ask here, because in positional content a field present on one side
    // only would shift all that follow.
    return p_formatName != "raw";
}

}  // namespace

VEK_DEFINE_SERIALIZABLE_CLASS_WITH_PART(PatternTexture2DMaterialNode, MaterialNode,
                                        PatternTexture2DMaterialNodeReserved, getPatternTexture2DMaterialNodeReserved,
                                        VEK_PATTERN_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID, (void)0)
VEK_DEFINE_CLASS_READ(PatternTexture2DMaterialNode)
VEK_DEFINE_CLASS_WRITE(PatternTexture2DMaterialNode)

void PatternTexture2DMaterialNode::init_Backwards()
{
    // The colour stops are not set here; release_Backwards is the step that empties them.
    m_texCoordIndex = 0xFFFFFFFEu;
    m_transform.init_This();
    m_extend = VEK_EXTEND_NONE;
}

void PatternTexture2DMaterialNode::release_Backwards()
{
    // Counterpart of init_This in init_Backwards. The index and the extend mode hold nothing that
    // needs releasing.
    m_transform.release_This();
    m_colorStops.clear();
}

void PatternTexture2DMaterialNode::copy_Backwards(const PatternTexture2DMaterialNode* p_src)
{
    VEK_ASSERT(p_src != NULL);
    MaterialNode::copy_Backwards(p_src);
    m_texCoordIndex = p_src->m_texCoordIndex;
    m_transform = p_src->m_transform;
    m_extend = p_src->m_extend;
    // The stops go through setColorStops and so through the array's copy, which also empties this
    // node's stops when the source has no storage.
    setColorStops(p_src->m_colorStops);
}

bool_t PatternTexture2DMaterialNode::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    // The parent's fields come first in the stored order, so they have to be consumed before the
    // ones of this class.
    if (!MaterialNode::readSerialized_Backwards(p_deserializer)) {
        return 0;
    }
    // Shared by the reads below as a required output. It is overwritten each time and not looked
    // at, so a missing field is not reported.
    bool_t exists = 0;
    if (!p_deserializer->readSingleUInt32Variable(patternNodeFieldName(PATTERN_NODE_FIELD_TEX_COORD_INDEX), exists,
                                                  m_texCoordIndex, nullptr)) {
        return 0;
    }
    if (!vek_readNestedValueField(p_deserializer, patternNodeFieldName(PATTERN_NODE_FIELD_TRANSFORM), m_transform)) {
        return 0;
    }
    // The mode is stored as a 16-bit integer, so it is read into a local of that type, which
    // starts with the present mode.
    int16_t extend = static_cast<int16_t>(m_extend);
    if (!p_deserializer->readSingleInt16Variable(patternNodeFieldName(PATTERN_NODE_FIELD_EXTEND), exists, extend,
                                                 vek_convertExtendEnum)) {
        return 0;
    }
    // The widening keeps the sign, so a 16-bit -1 becomes a 32-bit -1 before the cast to the
    // enumeration.
    m_extend = static_cast<ExtendEnum>(static_cast<int32_t>(extend));
    // For raw content the read ends here successfully and m_colorStops stays as it was.
    if (!patternNodeStoresColorStops(p_deserializer->getFormatName())) {
        return 1;
    }
    return p_deserializer->readMultipleRecords(patternNodeFieldName(PATTERN_NODE_FIELD_COLOR_STOPS), exists,
                                               m_colorStops);
}

bool_t PatternTexture2DMaterialNode::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass,
                                                               bool_t p_header, bool_t& p_hasObjectMembers)
{
    if (!MaterialNode::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    // These three values are worked out before the runs part, because the header run and the value
    // run need the same ones.
    const bool_t withStops = patternNodeStoresColorStops(p_serializer->getFormatName());
    const int16_t extend = static_cast<int16_t>(m_extend);
    const uint32_t stopCount = static_cast<uint32_t>(m_colorStops.getSize());
    // The declarations follow the order of the values further down: index, transform, extend mode,
    // stops. The header run leaves through this return, so it never writes a value.
    if (p_header) {
        return p_serializer->writeHeaderSingleUInt32Variable(patternNodeFieldName(PATTERN_NODE_FIELD_TEX_COORD_INDEX),
                                                             m_texCoordIndex, p_hasObjectMembers) &&
               vek_writeNestedValueField(p_serializer, patternNodeFieldName(PATTERN_NODE_FIELD_TRANSFORM),
                                         patternNodeTransformTypeName(), m_transform, p_firstPass, 1,
                                         p_hasObjectMembers) &&
               p_serializer->writeHeaderSingleInt16Variable(patternNodeFieldName(PATTERN_NODE_FIELD_EXTEND), extend,
                                                            p_hasObjectMembers) &&
               (!withStops ||
                p_serializer->writeHeaderMultipleRecords(patternNodeFieldName(PATTERN_NODE_FIELD_COLOR_STOPS),
                                                         stopCount, m_colorStops.getData(), p_hasObjectMembers));
    }
    // In a text encoding all fields of this class wait for the second run. A binary encoding goes
    // on to write them even if p_firstPass is set.
    if (p_firstPass && !p_serializer->isBinaryFormat()) {
        return 1;
    }
    // The transform gets 0 for both run flags, because the checks above have already settled that
    // values are due. Passing p_firstPass on would hand over a 1 when a binary encoding arrives
    // here with it set.
    return p_serializer->writeSingleUInt32Variable(patternNodeFieldName(PATTERN_NODE_FIELD_TEX_COORD_INDEX),
                                                   m_texCoordIndex, 0, 0, nullptr) &&
           vek_writeNestedValueField(p_serializer, patternNodeFieldName(PATTERN_NODE_FIELD_TRANSFORM),
                                     patternNodeTransformTypeName(), m_transform, 0, 0, p_hasObjectMembers) &&
           p_serializer->writeSingleInt16Variable(patternNodeFieldName(PATTERN_NODE_FIELD_EXTEND), extend, 0, 0,
                                                  vek_convertExtendEnum) &&
           (!withStops || p_serializer->writeMultipleRecords(patternNodeFieldName(PATTERN_NODE_FIELD_COLOR_STOPS),
                                                             stopCount, m_colorStops.getData()));
}

uint32_t PatternTexture2DMaterialNode::getTexCoordIndex() const
{
    return m_texCoordIndex;
}

void PatternTexture2DMaterialNode::setTexCoordIndex(uint32_t p_index)
{
    m_texCoordIndex = p_index;
}

const MaterialInput<Matrix3x3<float>>& PatternTexture2DMaterialNode::getTransform() const
{
    return m_transform;
}

MaterialInput<Matrix3x3<float>>& PatternTexture2DMaterialNode::getMutableTransform()
{
    return m_transform;
}

void PatternTexture2DMaterialNode::setTransform(const MaterialInput<Matrix3x3<float>>& p_transform)
{
    m_transform = p_transform;
}

ExtendEnum PatternTexture2DMaterialNode::getExtend() const
{
    return m_extend;
}

void PatternTexture2DMaterialNode::setExtend(ExtendEnum p_extend)
{
    m_extend = p_extend;
}

const Array<ColorRGBAStop<float>>& PatternTexture2DMaterialNode::getColorStops() const
{
    return m_colorStops;
}

Array<ColorRGBAStop<float>>& PatternTexture2DMaterialNode::getMutableColorStops()
{
    // The stops can be edited in place through this reference; the write takes their number from
    // the array each time, so no separate count has to be kept in step.
    return m_colorStops;
}

// The array's copy keeps an array copied from itself, and leaves the node
// without stops when p_stops has no storage.
void PatternTexture2DMaterialNode::setColorStops(const Array<ColorRGBAStop<float>>& p_stops)
{
    m_colorStops.copy(p_stops);
}

VEK_DEFINE_SERIALIZABLE_CLASS_WITH_PART(LinearPatternTexture2DMaterialNode, PatternTexture2DMaterialNode,
                                        LinearPatternTexture2DMaterialNodeReserved,
                                        getLinearPatternTexture2DMaterialNodeReserved,
                                        VEK_LINEAR_PATTERN_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID, (void)0)
VEK_DEFINE_CLASS_READ(LinearPatternTexture2DMaterialNode)
VEK_DEFINE_CLASS_WRITE(LinearPatternTexture2DMaterialNode)

void LinearPatternTexture2DMaterialNode::init_Backwards()
{
    // Only the two points are set. Unlike the copy, read and write steps, this one and
    // release_Backwards do not call the parent's version.
    m_startPoint = Vector2<float>();
    m_endPoint = Vector2<float>();
}

// Empty because two plain float vectors hold nothing to give back.
void LinearPatternTexture2DMaterialNode::release_Backwards()
{
}

void LinearPatternTexture2DMaterialNode::copy_Backwards(const LinearPatternTexture2DMaterialNode* p_src)
{
    VEK_ASSERT(p_src != NULL);
    // The parent's step copies the index, the transform, the extend mode and the stops, along with
    // the part of MaterialNode.
    PatternTexture2DMaterialNode::copy_Backwards(p_src);
    m_startPoint = p_src->m_startPoint;
    m_endPoint = p_src->m_endPoint;
}

bool_t LinearPatternTexture2DMaterialNode::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    // The points follow directly after the parent's fields. In raw content the start point
    // therefore comes right after the extend mode, in other formats after the colour stops.
    return PatternTexture2DMaterialNode::readSerialized_Backwards(p_deserializer) &&
           vek_readNestedValueField(p_deserializer, patternNodeFieldName(PATTERN_NODE_FIELD_START_POINT),
                                    m_startPoint) &&
           vek_readNestedValueField(p_deserializer, patternNodeFieldName(PATTERN_NODE_FIELD_END_POINT), m_endPoint);
}

bool_t LinearPatternTexture2DMaterialNode::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass,
                                                                     bool_t p_header, bool_t& p_hasObjectMembers)
{
    const String& typeName = Vector2<float>::getClassNameStatic();
    // There is no test of the run here: both flags are handed on to vek_writeNestedValueField for
    // each point. The order must stay that of the read.
    return PatternTexture2DMaterialNode::writeSerialized_Backwards(p_serializer, p_firstPass, p_header,
                                                                   p_hasObjectMembers) &&
           vek_writeNestedValueField(p_serializer, patternNodeFieldName(PATTERN_NODE_FIELD_START_POINT), typeName,
                                     m_startPoint, p_firstPass, p_header, p_hasObjectMembers) &&
           vek_writeNestedValueField(p_serializer, patternNodeFieldName(PATTERN_NODE_FIELD_END_POINT), typeName,
                                     m_endPoint, p_firstPass, p_header, p_hasObjectMembers);
}

const Vector2<float>& LinearPatternTexture2DMaterialNode::getStartPoint() const
{
    return m_startPoint;
}

Vector2<float>& LinearPatternTexture2DMaterialNode::getMutableStartPoint()
{
    return m_startPoint;
}

void LinearPatternTexture2DMaterialNode::setStartPoint(const Vector2<float>& p_point)
{
    m_startPoint = p_point;
}

const Vector2<float>& LinearPatternTexture2DMaterialNode::getEndPoint() const
{
    return m_endPoint;
}

Vector2<float>& LinearPatternTexture2DMaterialNode::getMutableEndPoint()
{
    return m_endPoint;
}

void LinearPatternTexture2DMaterialNode::setEndPoint(const Vector2<float>& p_point)
{
    m_endPoint = p_point;
}

// Built like the linear node, with two circles in place of the two points; the two classes are
// siblings and share only the parent's fields.
VEK_DEFINE_SERIALIZABLE_CLASS_WITH_PART(RadialPatternTexture2DMaterialNode, PatternTexture2DMaterialNode,
                                        RadialPatternTexture2DMaterialNodeReserved,
                                        getRadialPatternTexture2DMaterialNodeReserved,
                                        VEK_RADIAL_PATTERN_TEXTURE_2D_MATERIAL_NODE_CLASS_GUID, (void)0)
VEK_DEFINE_CLASS_READ(RadialPatternTexture2DMaterialNode)
VEK_DEFINE_CLASS_WRITE(RadialPatternTexture2DMaterialNode)

// Both centres at (0, 0) with zero anchors; radii 0 and 50.
void RadialPatternTexture2DMaterialNode::init_Backwards()
{
    m_startCircle.clear();
    m_endCircle.clear();
    // Has to come after the clear above, which would set the radius back to 0.
    m_endCircle.radius = 50.0f;
}

void RadialPatternTexture2DMaterialNode::release_Backwards()
{
    // After this step both radii are 0. The end radius of 50 comes back only when init_Backwards
    // runs again.
    m_startCircle.clear();
    m_endCircle.clear();
}

void RadialPatternTexture2DMaterialNode::copy_Backwards(const RadialPatternTexture2DMaterialNode* p_src)
{
    VEK_ASSERT(p_src != NULL);
    // The circles are copied only after the parent's fields, the same order that reading and
    // writing keep.
    PatternTexture2DMaterialNode::copy_Backwards(p_src);
    m_startCircle = p_src->m_startCircle;
    m_endCircle = p_src->m_endCircle;
}

bool_t RadialPatternTexture2DMaterialNode::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    // If the end circle cannot be read, the result is 0 although the parent's fields and the start
    // circle already hold the new values.
    return PatternTexture2DMaterialNode::readSerialized_Backwards(p_deserializer) &&
           vek_readNestedValueField(p_deserializer, patternNodeFieldName(PATTERN_NODE_FIELD_START_CIRCLE),
                                    m_startCircle) &&
           vek_readNestedValueField(p_deserializer, patternNodeFieldName(PATTERN_NODE_FIELD_END_CIRCLE),
                                    m_endCircle);
}

bool_t RadialPatternTexture2DMaterialNode::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass,
                                                                     bool_t p_header, bool_t& p_hasObjectMembers)
{
    // Both circles are of the same type, so one type name serves for both fields.
    const String& typeName = Circle<float>::getClassNameStatic();
    return PatternTexture2DMaterialNode::writeSerialized_Backwards(p_serializer, p_firstPass, p_header,
                                                                   p_hasObjectMembers) &&
           vek_writeNestedValueField(p_serializer, patternNodeFieldName(PATTERN_NODE_FIELD_START_CIRCLE), typeName,
                                     m_startCircle, p_firstPass, p_header, p_hasObjectMembers) &&
           vek_writeNestedValueField(p_serializer, patternNodeFieldName(PATTERN_NODE_FIELD_END_CIRCLE), typeName,
                                     m_endCircle, p_firstPass, p_header, p_hasObjectMembers);
}

const Circle<float>& RadialPatternTexture2DMaterialNode::getStartCircle() const
{
    return m_startCircle;
}

Circle<float>& RadialPatternTexture2DMaterialNode::getMutableStartCircle()
{
    // The caller can change a single part, such as the radius, in place; setStartCircle replaces
    // the whole circle.
    return m_startCircle;
}

void RadialPatternTexture2DMaterialNode::setStartCircle(const Circle<float>& p_circle)
{
    m_startCircle = p_circle;
}

const Circle<float>& RadialPatternTexture2DMaterialNode::getEndCircle() const
{
    return m_endCircle;
}

Circle<float>& RadialPatternTexture2DMaterialNode::getMutableEndCircle()
{
    return m_endCircle;
}

void RadialPatternTexture2DMaterialNode::setEndCircle(const Circle<float>& p_circle)
{
    // The circle is taken as given, without a comparison with the start circle or a check of its
    // radius.
    m_endCircle = p_circle;
}

}  // namespace vek
