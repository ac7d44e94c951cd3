// The member table of a solid: each plain member (flag, length or angle,
// fillet type) or nested transform of a class C over T, with its name and
// default, in declaration order. One table drives the class's defaults,
// copy, equality, path access, reading and writing.
#ifndef VEK_COMMON_GEOMETRY_VEK_SHAPE3D_MEMBERS_H
#define VEK_COMMON_GEOMETRY_VEK_SHAPE3D_MEMBERS_H

#include "vek_common/geometry/vek_geometry_enum_converters.h"
#include "vek_common/geometry/vek_geometry_enums.h"
#include "vek_common/geometry/vek_shape_transform3d.h"
#include "vek_common/geometry/vek_transform_fields.h"

namespace vek {

enum Shape3DMemberKindEnum : uint8_t {
    VEK_SHAPE3D_MEMBER_FLAG = 0,
    VEK_SHAPE3D_MEMBER_NUMBER = 1,
    VEK_SHAPE3D_MEMBER_FILLET = 2,
    VEK_SHAPE3D_MEMBER_TRANSFORM = 3
};

// How the plain members go to a text encoding: as attributes in the first
// pass, or as child elements in the second (after the origin). The binary
// encodings see no difference.
enum Shape3DWriteStyleEnum : uint8_t { VEK_SHAPE3D_WRITE_ATTRIBUTES = 0, VEK_SHAPE3D_WRITE_ELEMENTS = 1 };

// One member; exactly the pointer of its kind is set. Fillet types default
// to LINEAR, transforms to the default transform.
template <typename C, typename T>
struct Shape3DMember {
    const char* m_name;
    Shape3DMemberKindEnum m_kind;
    double m_default;
    bool_t C::*m_flag;
    T C::*m_number;
    FilletTypeEnum C::*m_fillet;
    ShapeTransform3D<T> C::*m_transform;
};

// The table, its stored names and its name-to-index map; built once per
// class and kept until the process ends.
template <typename C, typename T>
class Shape3DMemberTable {
public:
    typedef Shape3DMember<C, T> Member;

    Shape3DMemberTable(const Member* p_members, uint32_t p_count, Shape3DWriteStyleEnum p_style)
        : m_members(p_members),
          m_count(p_count),
          m_style(p_style),
          m_names(new String[p_count]),
          m_map(nullptr)
    {
        const char** names = new const char*[p_count];
        for (uint32_t k = 0; k < p_count; ++k) {
            names[k] = p_members[k].m_name;
            m_names[k] = p_members[k].m_name;
        }
        m_map = vek_createNameIndexMap(p_count, names);
        delete[] names;
    }
    Shape3DMemberTable(const Shape3DMemberTable&) = delete;
    Shape3DMemberTable& operator=(const Shape3DMemberTable&) = delete;

    // The entries of a table, one per member kind.
    static constexpr Member flag(const char* p_name, bool_t C::*p_member, bool_t p_default)
    {
        return {p_name, VEK_SHAPE3D_MEMBER_FLAG, p_default ? 1.0 : 0.0, p_member, nullptr, nullptr, nullptr};
    }
    static constexpr Member number(const char* p_name, T C::*p_member, double p_default)
    {
        return {p_name, VEK_SHAPE3D_MEMBER_NUMBER, p_default, nullptr, p_member, nullptr, nullptr};
    }
    static constexpr Member fillet(const char* p_name, FilletTypeEnum C::*p_member)
    {
        return {p_name, VEK_SHAPE3D_MEMBER_FILLET, VEK_FILLET_TYPE_LINEAR, nullptr, nullptr, p_member, nullptr};
    }
    static constexpr Member transform(const char* p_name, ShapeTransform3D<T> C::*p_member)
    {
        return {p_name, VEK_SHAPE3D_MEMBER_TRANSFORM, 0.0, nullptr, nullptr, nullptr, p_member};
    }

    uint32_t getCount() const { return m_count; }

    void setDefaults(C& p_value) const
    {
        for (uint32_t k = 0; k < m_count; ++k) {
            const Member& member = m_members[k];
            switch (member.m_kind) {
                case VEK_SHAPE3D_MEMBER_FLAG:
                    p_value.*member.m_flag = member.m_default != 0 ? 1 : 0;
                    break;
                case VEK_SHAPE3D_MEMBER_NUMBER:
                    p_value.*member.m_number = static_cast<T>(member.m_default);
                    break;
                case VEK_SHAPE3D_MEMBER_FILLET:
                    p_value.*member.m_fillet = static_cast<FilletTypeEnum>(static_cast<int32_t>(member.m_default));
                    break;
                case VEK_SHAPE3D_MEMBER_TRANSFORM:
                    break;
            }
        }
    }
    // Returns each transform to the default transform.
    void releaseTransforms(C& p_value) const
    {
        for (uint32_t k = 0; k < m_count; ++k) {
            if (m_members[k].m_kind == VEK_SHAPE3D_MEMBER_TRANSFORM) {
                (p_value.*m_members[k].m_transform).release_This();
            }
        }
    }

    void copy(C& p_dst, const C& p_src) const
    {
        for (uint32_t k = 0; k < m_count; ++k) {
            const Member& member = m_members[k];
            switch (member.m_kind) {
                case VEK_SHAPE3D_MEMBER_FLAG:
                    p_dst.*member.m_flag = p_src.*member.m_flag;
                    break;
                case VEK_SHAPE3D_MEMBER_NUMBER:
                    p_dst.*member.m_number = p_src.*member.m_number;
                    break;
                case VEK_SHAPE3D_MEMBER_FILLET:
                    p_dst.*member.m_fillet = p_src.*member.m_fillet;
                    break;
                case VEK_SHAPE3D_MEMBER_TRANSFORM:
                    p_dst.*member.m_transform = p_src.*member.m_transform;
                    break;
            }
        }
    }

    // Numbers with == (a NaN is never equal), flags and fillet types by value,
    // transforms vector by vector.
    bool_t isEqual(const C& p_a, const C& p_b) const
    {
        for (uint32_t k = 0; k < m_count; ++k) {
            const Member& member = m_members[k];
            bool_t same = 1;
            switch (member.m_kind) {
                case VEK_SHAPE3D_MEMBER_FLAG:
                    same = p_a.*member.m_flag == p_b.*member.m_flag;
                    break;
                case VEK_SHAPE3D_MEMBER_NUMBER:
                    same = p_a.*member.m_number == p_b.*member.m_number;
                    break;
                case VEK_SHAPE3D_MEMBER_FILLET:
                    same = p_a.*member.m_fillet == p_b.*member.m_fillet;
                    break;
                case VEK_SHAPE3D_MEMBER_TRANSFORM:
                    same = p_a.*member.m_transform == p_b.*member.m_transform;
                    break;
            }
            if (!same) {
                return 0;
            }
        }
        return 1;
    }

    // The index of the member the path's head names (VEK_NAME_INDEX_NOT_FOUND
    // for none), the text after the first '.' in p_rest.
    uint32_t find(const String& p_path, String& p_rest) const
    {
        uint32_t arrayIndex = VEK_NAME_INDEX_NOT_FOUND;
        return vek_findMemberIndexByPath(p_path, *m_map, p_rest, arrayIndex);
    }

    // A flag (code 3) or a number (10 or 11) with nothing after it; a fillet
    // type (code 6) whatever follows; a transform only through one of its
    // vectors. A new reference the caller deletes, or null.
    VariableReference* getReference(C& p_value, uint32_t p_index, const String& p_rest) const
    {
        const Member& member = m_members[p_index];
        switch (member.m_kind) {
            case VEK_SHAPE3D_MEMBER_FLAG:
                return p_rest.isEmpty() ? vek_createMemberReference(VEK_VARIABLE_UINT8, &(p_value.*member.m_flag))
                                        : nullptr;
            case VEK_SHAPE3D_MEMBER_NUMBER:
                return p_rest.isEmpty() ? vek_createMemberReference(vek_getVariableType(static_cast<const T*>(nullptr)),
                                                                    &(p_value.*member.m_number))
                                        : nullptr;
            case VEK_SHAPE3D_MEMBER_FILLET:
                return vek_createMemberReference(VEK_VARIABLE_INT32, &(p_value.*member.m_fillet));
            case VEK_SHAPE3D_MEMBER_TRANSFORM:
                return p_rest.isEmpty() ? nullptr : (p_value.*member.m_transform).getVariableReferenceByPath(p_rest);
        }
        return nullptr;
    }

    // Members in table order; a member the data lacks keeps its value, except
    // a fillet type, which becomes LINEAR. False at the first failing read.
    bool_t read(C& p_value, IDeserializer* p_deserializer) const
    {
        for (uint32_t k = 0; k < m_count; ++k) {
            const Member& member = m_members[k];
            bool_t read = 0;
            switch (member.m_kind) {
                case VEK_SHAPE3D_MEMBER_FLAG:
                    read = vek_readValueMember(p_deserializer, m_names[k], p_value.*member.m_flag);
                    break;
                case VEK_SHAPE3D_MEMBER_NUMBER:
                    read = vek_readValueMember(p_deserializer, m_names[k], p_value.*member.m_number);
                    break;
                case VEK_SHAPE3D_MEMBER_FILLET: {
                    bool_t exists = 0;
                    uint8_t code = 0;
                    read = p_deserializer->readSingleUInt8Variable(m_names[k], exists, code, vek_convertFilletTypeEnum);
                    if (read) {
                        p_value.*member.m_fillet = static_cast<FilletTypeEnum>(code);
                    }
                    break;
                }
                case VEK_SHAPE3D_MEMBER_TRANSFORM:
                    read = vek_readNestedValueField(p_deserializer, m_names[k], p_value.*member.m_transform);
                    break;
            }
            if (!read) {
                return 0;
            }
        }
        return 1;
    }

    // One write pass: the declarations in a header pass; otherwise the values
    // of the pass the table's style gives them (every value in a binary
    // encoding). A fillet type goes as its low 8 bits, by name in the text
    // encodings. False at the first failing call.
    bool_t write(const C& p_value, ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header, bool_t& p_flag) const
    {
        const bool_t attributes = m_style == VEK_SHAPE3D_WRITE_ATTRIBUTES;
        const bool_t valuePass = p_serializer->isBinaryFormat() || (attributes ? p_firstPass : !p_firstPass);
        for (uint32_t k = 0; k < m_count; ++k) {
            const Member& member = m_members[k];
            bool_t written = 1;
            switch (member.m_kind) {
                case VEK_SHAPE3D_MEMBER_FLAG:
                    written = writePlain(p_serializer, m_names[k], p_value.*member.m_flag, p_header, valuePass,
                                         attributes, p_flag);
                    break;
                case VEK_SHAPE3D_MEMBER_NUMBER:
                    written = writePlain(p_serializer, m_names[k], p_value.*member.m_number, p_header, valuePass,
                                         attributes, p_flag);
                    break;
                case VEK_SHAPE3D_MEMBER_FILLET: {
                    const uint8_t code = static_cast<uint8_t>(static_cast<uint32_t>(p_value.*member.m_fillet) & 0xFF);
                    if (p_header) {
                        written = p_serializer->writeHeaderSingleUInt8Variable(m_names[k], code, p_flag);
                    } else if (valuePass) {
                        written = p_serializer->writeSingleUInt8Variable(m_names[k], code, 0, attributes,
                                                                         vek_convertFilletTypeEnum);
                    }
                    break;
                }
                case VEK_SHAPE3D_MEMBER_TRANSFORM:
                    written = vek_writeTransformField(p_serializer, m_names[k], p_value.*member.m_transform,
                                                      p_firstPass, p_header, p_flag);
                    break;
            }
            if (!written) {
                return 0;
            }
        }
        return 1;
    }

private:
    const Member* m_members;
    uint32_t m_count;
    Shape3DWriteStyleEnum m_style;
    String* m_names;
    HashMap<String, uint32_t>* m_map;

    template <typename V>
    static bool_t writePlain(ISerializer* p_serializer, const String& p_name, const V& p_member, bool_t p_header,
                             bool_t p_valuePass, bool_t p_asAttribute, bool_t& p_flag)
    {
        if (p_header) {
            return vek_writeValueMemberHeader(p_serializer, p_name, p_member, p_flag);
        }
        return p_valuePass ? vek_writeValueMember(p_serializer, p_name, p_member, p_asAttribute) : 1;
    }
};

}  // namespace vek

#endif
