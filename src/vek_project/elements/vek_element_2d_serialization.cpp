// The 2D element's stored fields: read and written after the element's, in
// one call for the binary encodings and in an attribute and a value pass for
// the text ones (the attribute pass carries none of them).
#include "vek_project/elements/vek_element_2d.h"

#include "vek_common/elements/vek_element_enum_names.h"
#include "vek_common/serialization/vek_record_fields.h"
#include "vek_project/elements/vek_element_level_fields.h"
#include "vek_project/elements/vek_element_level_members.h"

namespace vek {

namespace {

// The keys of the stored fields, in field order.
enum Element2DFieldEnum : uint32_t {
    // The values count up from 0 and index the key table below, so a new field needs its
    // enumerator and its string at the same position. The numbers themselves are not handed to the
    // serializer; the key strings are.
    VEK_ELEMENT_2D_FIELD_TRANSFORM,
    VEK_ELEMENT_2D_FIELD_BOUNDARY,
    VEK_ELEMENT_2D_FIELD_OFFSET_RECT,
    VEK_ELEMENT_2D_FIELD_STRETCH_TO_BOUNDARY,
    VEK_ELEMENT_2D_FIELD_FIT_TO_RESOURCE_WIDTH,
    VEK_ELEMENT_2D_FIELD_FIT_TO_RESOURCE_HEIGHT,
    // Starts a run of five flags, values 6 to 10, which the writer reaches by adding a loop index
    // to this enumerator. The run has to stay contiguous and in this order.
    VEK_ELEMENT_2D_FIELD_CLIP_CONTENT,
    VEK_ELEMENT_2D_FIELD_PARENT_TRANSFORM,
    VEK_ELEMENT_2D_FIELD_INTEGER_PIXELS,
    VEK_ELEMENT_2D_FIELD_DISPLAY_SCALING_WIDTH,
    VEK_ELEMENT_2D_FIELD_DISPLAY_SCALING_HEIGHT,
    // Starts the second indexed run, the four links at values 11 to 14, under the same condition.
    VEK_ELEMENT_2D_FIELD_H_CONSTRAINT_PREV,
    VEK_ELEMENT_2D_FIELD_V_CONSTRAINT_PREV,
    VEK_ELEMENT_2D_FIELD_H_CONSTRAINT_NEXT,
    VEK_ELEMENT_2D_FIELD_V_CONSTRAINT_NEXT,
    // The animation state lies between the last link and this field in the stored order. It has no
    // enumerator because it reads and writes its own fields.
    VEK_ELEMENT_2D_FIELD_SOLVED_RECT,
    VEK_ELEMENT_2D_FIELD_COUNT
};

// Returns a reference into a static table, so it stays valid for callers that keep it through a
// write. The index is not checked: p_field must be below VEK_ELEMENT_2D_FIELD_COUNT.
const String& vek_getElement2DField(Element2DFieldEnum p_field)
{
    // Built on the first call and shared by the float and double elements. The array size rejects
    // a list with too many strings, but one with too few can still compile, so count the entries
    // when adding a field.
    static const String s_keys[VEK_ELEMENT_2D_FIELD_COUNT] = {
        String("transform"),           String("boundary"),
        String("offsetRect"),          String("stretchToBoundary"),
        String("fitToResourceWidth"),  String("fitToResourceHeight"),
        String("clipContent"),         String("parentTransform"),
        String("integerPixels"),       String("displayScalingWidth"),
        String("displayScalingHeight"), String("hConstraintPrev"),
        String("vConstraintPrev"),     String("hConstraintNext"),
        String("vConstraintNext"),     String("solvedRect")};
    return s_keys[p_field];
}

// One nested value (a value type or a link) in one writer call: its
// structure and declaration in the header pass, its fields in the value
// pass unless this is a text encoding's attribute pass. The value's own
// fields get a header flag of their own. A failing nested write still
// closes the field.
template <typename V>
bool_t vek_writeElement2DStructure(ISerializer* p_serializer, const String& p_key, const String& p_typeName,
                                   V& p_value, bool_t p_firstPass, bool_t p_header, bool_t& p_hasObjectMembers)
{
    // The header pass ends inside this block and writes no value, whatever p_firstPass says.
    if (p_header) {
        // A refusal here is not treated as a failure: the declaration of the type's own fields is
        // skipped and the variable is still declared below with its type name.
        if (p_serializer->beginWriteHeaderStructure(p_typeName)) {
            // The caller's flag is passed on here, so what the nested type reports about object
            // members reaches the caller in the header pass.
            const bool_t declared = p_value.writeSerialized(p_serializer, 1, p_hasObjectMembers);
            // Closed before the result is looked at, so a failed declaration leaves no structure
            // open in the serializer.
            p_serializer->endWriteHeaderStructure();
            if (!declared) {
                return 0;
            }
        }
        return p_serializer->writeHeaderSingleVariable(p_key, VEK_RAW_TYPE_STRUCTURE, 0, p_typeName);
    }
    // Success, not failure: the caller's chain has to go on to the next field. A binary format
    // does not stop here and writes the value in its first pass.
    if (p_firstPass && !p_serializer->isBinaryFormat()) {
        return 1;
    }
    if (!p_serializer->beginWriteSingleVariable(p_key, 0)) {
        return 0;
    }
    // This flag is dropped after the call, so p_hasObjectMembers is left as it was when values are
    // written.
    bool_t valueFlag = 0;
    const bool_t written = p_value.writeSerialized(p_serializer, 0, valueFlag);
    p_serializer->endWriteSingleVariable();
    return written;
}

}  // namespace

// Supplies readSerialized and writeSerialized of this class, which the instantiations at the end
// of the file name beside the two _Backwards methods.
VEK_DEFINE_ELEMENT_LEVEL_SERIALIZED(Element2D, 0)

// Expects a cleared element; stops at the first failing field.
template <typename T>
bool_t Element2D<T>::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    // The element's own fields come first in the stream, so they must be consumed before any key
    // of this level is asked for.
    if (!Element::readSerialized_Backwards(p_deserializer)) {
        return 0;
    }
    // The && chain fixes the reading order, which has to match writeSerialized_Backwards field for
    // field, with the animation state before solvedRect. Values go straight into the members and
    // not through the setters. After a failure the fields already read keep their new values, so
    // the element is then only partly loaded.
    return vek_readNestedValueField(p_deserializer, vek_getElement2DField(VEK_ELEMENT_2D_FIELD_TRANSFORM),
                                    m_transform) &&
           vek_readNestedValueField(p_deserializer, vek_getElement2DField(VEK_ELEMENT_2D_FIELD_BOUNDARY),
                                    m_boundary) &&
           vek_readNestedValueField(p_deserializer, vek_getElement2DField(VEK_ELEMENT_2D_FIELD_OFFSET_RECT),
                                    m_offsetRect) &&
           vek_readElementLevelBoolean(p_deserializer,
                                       vek_getElement2DField(VEK_ELEMENT_2D_FIELD_STRETCH_TO_BOUNDARY),
                                       m_stretchToBoundary) &&
           vek_readElementLevelByteEnum(p_deserializer,
                                        vek_getElement2DField(VEK_ELEMENT_2D_FIELD_FIT_TO_RESOURCE_WIDTH), 0,
                                        &vek_convertFitToResourceEnum, m_fitToResourceWidth) &&
           vek_readElementLevelByteEnum(p_deserializer,
                                        vek_getElement2DField(VEK_ELEMENT_2D_FIELD_FIT_TO_RESOURCE_HEIGHT), 0,
                                        &vek_convertFitToResourceEnum, m_fitToResourceHeight) &&
           vek_readElementLevelBoolean(p_deserializer, vek_getElement2DField(VEK_ELEMENT_2D_FIELD_CLIP_CONTENT),
                                       m_clipContent) &&
           vek_readElementLevelBoolean(p_deserializer, vek_getElement2DField(VEK_ELEMENT_2D_FIELD_PARENT_TRANSFORM),
                                       m_parentTransform) &&
           vek_readElementLevelBoolean(p_deserializer, vek_getElement2DField(VEK_ELEMENT_2D_FIELD_INTEGER_PIXELS),
                                       m_integerPixels) &&
           vek_readElementLevelBoolean(p_deserializer,
                                       vek_getElement2DField(VEK_ELEMENT_2D_FIELD_DISPLAY_SCALING_WIDTH),
                                       m_displayScalingWidth) &&
           vek_readElementLevelBoolean(p_deserializer,
                                       vek_getElement2DField(VEK_ELEMENT_2D_FIELD_DISPLAY_SCALING_HEIGHT),
                                       m_displayScalingHeight) &&
           vek_readNestedValueField(p_deserializer, vek_getElement2DField(VEK_ELEMENT_2D_FIELD_H_CONSTRAINT_PREV),
                                    m_hConstraintPrev) &&
           vek_readNestedValueField(p_deserializer, vek_getElement2DField(VEK_ELEMENT_2D_FIELD_V_CONSTRAINT_PREV),
                                    m_vConstraintPrev) &&
           vek_readNestedValueField(p_deserializer, vek_getElement2DField(VEK_ELEMENT_2D_FIELD_H_CONSTRAINT_NEXT),
                                    m_hConstraintNext) &&
           vek_readNestedValueField(p_deserializer, vek_getElement2DField(VEK_ELEMENT_2D_FIELD_V_CONSTRAINT_NEXT),
                                    m_vConstraintNext) &&
           m_animationState.readSerialized(p_deserializer) &&
           vek_readNestedValueField(p_deserializer, vek_getElement2DField(VEK_ELEMENT_2D_FIELD_SOLVED_RECT),
                                    m_solvedRect);
}

// The same order in every pass; a text encoding's attribute pass carries
// none of these fields.
template <typename T>
bool_t Element2D<T>::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header,
                                               bool_t& p_hasObjectMembers, bool_t p_withoutNodes)
{
    // p_withoutNodes matters to the element level alone; none of the fields written below depend
    // on it.
    if (!Element::writeSerialized_Backwards(p_serializer, p_firstPass, p_header, p_hasObjectMembers,
                                            p_withoutNodes)) {
        return 0;
    }
    // The null pointer only selects the type whose name is wanted; there is no rectangle behind
    // it. offsetRect and solvedRect share this name.
    const String& rectName = vek_getVariableTypeName(static_cast<const Rect<T>*>(nullptr));
    const String& linkName = ObjectGUIDReference::getClassNameStatic();
    // Same order as the link enumerators, since one index picks both the key and the member. The
    // pointers are not const because the nested write takes its value by non-const reference.
    ObjectGUIDReference* links[4] = {&m_hConstraintPrev, &m_vConstraintPrev, &m_hConstraintNext,
                                     &m_vConstraintNext};
    // Holds the serializer and the pass arguments, so the plain flags and enums below need only a
    // key and a value, while nested values go through vek_writeElement2DStructure.
    ElementLevelFieldWriter fields(p_serializer, p_firstPass, p_header, p_hasObjectMembers);
    // The || chain stops at the first field that fails, and later fields are not attempted.
    if (!vek_writeElement2DStructure(p_serializer, vek_getElement2DField(VEK_ELEMENT_2D_FIELD_TRANSFORM),
                                     Transform2D<T>::getClassNameStatic(), m_transform, p_firstPass, p_header,
                                     p_hasObjectMembers) ||
        !vek_writeElement2DStructure(p_serializer, vek_getElement2DField(VEK_ELEMENT_2D_FIELD_BOUNDARY),
                                     ExtRect<T>::getClassNameStatic(), m_boundary, p_firstPass, p_header,
                                     p_hasObjectMembers) ||
        !vek_writeElement2DStructure(p_serializer, vek_getElement2DField(VEK_ELEMENT_2D_FIELD_OFFSET_RECT), rectName,
                                     m_offsetRect, p_firstPass, p_header, p_hasObjectMembers) ||
        !fields.boolean(vek_getElement2DField(VEK_ELEMENT_2D_FIELD_STRETCH_TO_BOUNDARY), m_stretchToBoundary) ||
        !fields.byteEnum(vek_getElement2DField(VEK_ELEMENT_2D_FIELD_FIT_TO_RESOURCE_WIDTH), m_fitToResourceWidth,
                         &vek_convertFitToResourceEnum) ||
        !fields.byteEnum(vek_getElement2DField(VEK_ELEMENT_2D_FIELD_FIT_TO_RESOURCE_HEIGHT), m_fitToResourceHeight,
                         &vek_convertFitToResourceEnum)) {
        return 0;
    }
    // Paired by index with the keys from clipContent on: i = 2 gives key 6 + 2 = 8, integerPixels,
    // and the member m_integerPixels. Reordering one side alone would store a flag under another
    // flag's name. stretchToBoundary is written above because the two fit modes come between it
    // and these five.
    const bool_t* layoutFlags[5] = {&m_clipContent, &m_parentTransform, &m_integerPixels, &m_displayScalingWidth,
                                    &m_displayScalingHeight};
    for (uint32_t i = 0; i < 5; ++i) {
        const String& key =
            vek_getElement2DField(static_cast<Element2DFieldEnum>(VEK_ELEMENT_2D_FIELD_CLIP_CONTENT + i));
        if (!fields.boolean(key, *layoutFlags[i])) {
            return 0;
        }
    }
    // Works like the flag loop: i = 3 gives key 11 + 3 = 14, vConstraintNext, and the last entry
    // of links.
    for (uint32_t i = 0; i < 4; ++i) {
        const String& key =
            vek_getElement2DField(static_cast<Element2DFieldEnum>(VEK_ELEMENT_2D_FIELD_H_CONSTRAINT_PREV + i));
        if (!vek_writeElement2DStructure(p_serializer, key, linkName, *links[i], p_firstPass, p_header,
                                         p_hasObjectMembers)) {
            return 0;
        }
    }
    // Called in every pass with the same pass arguments, so the animation state decides for itself
    // what each pass carries. Its place between the links and solvedRect is the one the reader
    // expects.
    if (!m_animationState.writeSerialized(p_serializer, p_firstPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    return vek_writeElement2DStructure(p_serializer, vek_getElement2DField(VEK_ELEMENT_2D_FIELD_SOLVED_RECT),
                                       rectName, m_solvedRect, p_firstPass, p_header, p_hasObjectMembers);
}

// The template bodies are in this source file, so they have to be instantiated here for other
// files to link against them. A further element type would need its own line below. The macro
// lists just the serialization methods, as the class's other members are compiled elsewhere.
#define VEK_ELEMENT_2D_SERIALIZATION_INSTANCE(p_type)                                                            \
    template bool_t Element2D<p_type>::readSerialized(IDeserializer*);                                           \
    template bool_t Element2D<p_type>::writeSerialized(ISerializer*, bool_t, bool_t&);                           \
    template bool_t Element2D<p_type>::readSerialized_Backwards(IDeserializer*);                                 \
    template bool_t Element2D<p_type>::writeSerialized_Backwards(ISerializer*, bool_t, bool_t, bool_t&, bool_t);
VEK_ELEMENT_2D_SERIALIZATION_INSTANCE(float)
VEK_ELEMENT_2D_SERIALIZATION_INSTANCE(double)
#undef VEK_ELEMENT_2D_SERIALIZATION_INSTANCE

}  // namespace vek
