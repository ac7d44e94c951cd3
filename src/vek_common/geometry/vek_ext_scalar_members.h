// The members shared by the anchored scalars (ExtPositionX ...
// ExtDimensionDepth): a packed number of type T followed by a one-byte anchor.
// The number may sit at any address, so it travels through local copies
// (memcpy).
#ifndef VEK_COMMON_GEOMETRY_VEK_EXT_SCALAR_MEMBERS_H
#define VEK_COMMON_GEOMETRY_VEK_EXT_SCALAR_MEMBERS_H

#include "vek_common/geometry/vek_geometry_enum_converters.h"
#include "vek_common/geometry/vek_geometry_members.h"
#include "vek_common/geometry/vek_geometry_variable_types.h"

#include <cstring>

// An anchor's converter between its names and its codes.
typedef vek::ValueTextConverter<uint8_t> ExtAnchorConverter;

// "number" (index 0, T's code) or "anchor" (index 1, code 3) with nothing after
// it: a new reference to its address (the caller deletes it); else null.
template <typename T>
inline vek::VariableReference*
vek_getExtScalarReference(const vek::String& p_path, const vek::HashMap<vek::String, uint32_t>& p_map, void* p_value)
{
    vek::String rest;
    uint32_t arrayIndex = VEK_NAME_INDEX_NOT_FOUND;
    uint32_t index = vek_findMemberIndexByPath(p_path, p_map, rest, arrayIndex);
    if (index > 1 || !rest.isEmpty()) {
        return nullptr;
    }
    unsigned char* bytes = static_cast<unsigned char*>(p_value);
    if (index == 0) {
        return vek_createMemberReference(vek_getVariableType(static_cast<const T*>(nullptr)), bytes);
    }
    return vek_createMemberReference(vek::VEK_VARIABLE_UINT8, bytes + sizeof(T));
}

// Reads one anchor: a successful read that does not find the field gives 0.
inline bool_t vek_readExtAnchor(vek::IDeserializer* p_deserializer, const vek::String& p_name, uint8_t& p_anchor,
                                ExtAnchorConverter p_converter)
{
    uint8_t anchor = 0;
    bool_t exists = 0;
    if (!p_deserializer->readSingleUInt8Variable(p_name, exists, anchor, p_converter)) {
        return 0;
    }
    p_anchor = anchor;
    return 1;
}

// One write pass of one anchor: its declaration in a header pass, else its
// code (a text encoding shows the name) in a binary encoding or the
// attribute pass.
inline bool_t vek_writeExtAnchor(vek::ISerializer* p_serializer, const vek::String& p_name, uint8_t p_anchor,
                                 ExtAnchorConverter p_converter, bool_t p_attributesPass, bool_t p_headerPass,
                                 bool_t& p_flag)
{
    if (p_headerPass) {
        return p_serializer->writeHeaderSingleUInt8Variable(p_name, p_anchor, p_flag);
    }
    if (!p_attributesPass && !p_serializer->isBinaryFormat()) {
        return 1;
    }
    return p_serializer->writeSingleUInt8Variable(p_name, p_anchor, 0, 1, p_converter);
}

// Reads the number (kept when the data lacks it), then the anchor; false at
// the first failing reader.
template <typename T>
inline bool_t vek_readExtScalar(vek::IDeserializer* p_deserializer, const vek::String* p_names, void* p_value,
                                ExtAnchorConverter p_converter)
{
    unsigned char* bytes = static_cast<unsigned char*>(p_value);
    T number;
    std::memcpy(&number, bytes, sizeof(T));
    if (!vek_readValueMember(p_deserializer, p_names[0], number)) {
        return 0;
    }
    std::memcpy(bytes, &number, sizeof(T));
    return vek_readExtAnchor(p_deserializer, p_names[1], bytes[sizeof(T)], p_converter);
}

// One write pass of the number and the anchor, both in attribute form.
template <typename T>
inline bool_t vek_writeExtScalar(vek::ISerializer* p_serializer, const vek::String* p_names, const void* p_value,
                                 ExtAnchorConverter p_converter, bool_t p_attributesPass, bool_t p_headerPass,
                                 bool_t& p_flag)
{
    if (!vek_writePackedMembers<T, 1>(p_serializer, p_names, p_value, p_attributesPass, p_headerPass, p_flag)) {
        return 0;
    }
    const uint8_t anchor = static_cast<const unsigned char*>(p_value)[sizeof(T)];
    return vek_writeExtAnchor(p_serializer, p_names[1], anchor, p_converter, p_attributesPass, p_headerPass, p_flag);
}

// The members every anchored scalar class p_class<T> has, for its fields
// p_number (T) and p_anchor (uint8_t) and the anchor's converter. Ends the
// class body (it opens a private section).
#define VEK_EXT_SCALAR_MEMBERS(p_class, p_number, p_anchor, p_converter)                                               \
public:                                                                                                                \
    p_class() { init_This(); }                                                                                         \
    p_class(T p_numberValue, uint8_t p_anchorValue) : p_number(p_numberValue), p_anchor(p_anchorValue) {}              \
    /* Member-wise copies (the same as copy_This, and as release_This followed by                                      \
       copy_This); self-assignment changes nothing. */                                                                 \
    p_class(const p_class& p_src) = default;                                                                           \
    p_class& operator=(const p_class& p_src) = default;                                                                \
                                                                                                                       \
    void init_This()                                                                                                   \
    {                                                                                                                  \
        p_number = 0;                                                                                                  \
        p_anchor = 0;                                                                                                  \
    }                                                                                                                  \
    void release_This() { init_This(); }                                                                               \
    void copy_This(const p_class& p_src) { *this = p_src; }                                                            \
                                                                                                                       \
    bool_t operator==(const p_class& p_o) const { return p_number == p_o.p_number && p_anchor == p_o.p_anchor; }       \
    bool_t operator!=(const p_class& p_o) const { return !(*this == p_o); }                                            \
                                                                                                                       \
    static const String& getClassNameStatic()                                                                          \
    {                                                                                                                  \
        return vek_getVariableTypeName(static_cast<const p_class*>(nullptr));                                          \
    }                                                                                                                  \
    const String& getTypeName() const { return getClassNameStatic(); }                                                 \
                                                                                                                       \
    /* A new reference to the number or the anchor (the caller deletes it), or null. */                                \
    VariableReference* getVariableReferenceByPath(const String& p_path)                                                \
    {                                                                                                                  \
        return vek_getExtScalarReference<T>(p_path, getMemberNameMap(), this);                                         \
    }                                                                                                                  \
                                                                                                                       \
    bool_t readSerialized_This(IDeserializer* p_deserializer)                                                          \
    {                                                                                                                  \
        return vek_readExtScalar<T>(p_deserializer, getMemberNames(), this, p_converter);                              \
    }                                                                                                                  \
    bool_t readSerialized(IDeserializer* p_deserializer) { return readSerialized_This(p_deserializer); }               \
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header, bool_t& p_flag) const  \
    {                                                                                                                  \
        return vek_writeExtScalar<T>(p_serializer, getMemberNames(), this, p_converter, p_firstPass, p_header,         \
                                     p_flag);                                                                          \
    }                                                                                                                  \
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const                           \
    {                                                                                                                  \
        return vek_writeValuePasses(*this, p_serializer, p_header, p_flag);                                            \
    }                                                                                                                  \
                                                                                                                       \
private:                                                                                                               \
    static const String* getMemberNames()                                                                              \
    {                                                                                                                  \
        static const String s_names[2] = {String(#p_number), String(#p_anchor)};                                       \
        return s_names;                                                                                                \
    }                                                                                                                  \
    static const HashMap<String, uint32_t>& getMemberNameMap()                                                         \
    {                                                                                                                  \
        static const char* const s_names[2] = {#p_number, #p_anchor};                                                  \
        static HashMap<String, uint32_t>* const s_map = vek_createNameIndexMap(2, s_names);                            \
        return *s_map;                                                                                                 \
    }

// "ExtPositionX{float}" ... for the class p_class over float and double.
#define VEK_EXT_SCALAR_TYPE_NAME(p_class)                                                                              \
    namespace vek {                                                                                                    \
    template <typename T>                                                                                              \
    class p_class;                                                                                                     \
    }                                                                                                                  \
    template <typename T>                                                                                              \
    inline const vek::String& vek_getVariableTypeName(const vek::p_class<T>*)                                          \
    {                                                                                                                  \
        static const vek::String s_name(vek_buildValueTypeName(#p_class, vek::ValueElement<T>::kWord));                \
        return s_name;                                                                                                 \
    }

#endif
