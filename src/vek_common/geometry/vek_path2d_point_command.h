// The protocol of the path commands whose members are all anchored points
// (move, line, the curves): D, the command class, holds N ExtVector2<T>
// members and gives
//   static constexpr uint32_t kCommandType;
//   static const String& getClassNameStatic();
//   static const char* const* getPointNames();           // N names
//   static ExtVector2<T> D::* const* getPointMembers();  // N members
// Each point is a nested value under its name, in member order.
#ifndef VEK_COMMON_GEOMETRY_VEK_PATH2D_POINT_COMMAND_H
#define VEK_COMMON_GEOMETRY_VEK_PATH2D_POINT_COMMAND_H

#include "vek_common/geometry/vek_path2d_command.h"

namespace vek {

template <typename T, typename D, uint32_t N>
class Path2DPointCommand : public Path2DCommand<T> {
public:
    // A copy of the command, count 0. Other names: newInstance.
    Path2DCommand<T>* clone() const override { return new D(derived()); }

    void clear() override
    {
        release_This();
        Path2DCommand<T>::clear();
        init_This();
    }

    const String& getTypeName() const override { return D::getClassNameStatic(); }
    uint32_t getCommandType() const override { return D::kCommandType; }

    // A point as a whole (code 49 or 50) or one of its members
    // ("p1.xAnchor"); null for any other head.
    VariableReference* getVariableReferenceByPath(const String& p_path) override
    {
        String rest;
        uint32_t arrayIndex = VEK_NAME_INDEX_NOT_FOUND;
        uint32_t index = vek_findMemberIndexByPath(p_path, getMemberNameMap(), rest, arrayIndex);
        if (index >= N) {
            return nullptr;
        }
        return vek_getTransformFieldReference(derived().*D::getPointMembers()[index], rest);
    }

    // Clears first: points the data lacks end up at (0, 0), anchors 0.
    bool_t readSerialized(IDeserializer* p_deserializer) override
    {
        clear();
        return readSerialized_This(p_deserializer);
    }
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const override
    {
        return vek_writeValuePasses(*this, p_serializer, p_header, p_flag);
    }

    // Same points, anchors included (floating equality: -0 equals +0, NaN
    // equals nothing).
    friend bool_t operator==(const D& p_a, const D& p_b)
    {
        for (uint32_t k = 0; k < N; ++k) {
            if (p_a.*D::getPointMembers()[k] != p_b.*D::getPointMembers()[k]) {
                return 0;
            }
        }
        return 1;
    }
    friend bool_t operator!=(const D& p_a, const D& p_b) { return !(p_a == p_b); }

    void init_This() {}
    void release_This()
    {
        for (uint32_t k = 0; k < N; ++k) {
            (derived().*D::getPointMembers()[k]).release_This();
        }
    }
    void copy_Backwards(const D& p_src)
    {
        Path2DCommand<T>::copy_Backwards(p_src);
        for (uint32_t k = 0; k < N; ++k) {
            derived().*D::getPointMembers()[k] = p_src.*D::getPointMembers()[k];
        }
    }

    bool_t readSerialized_This(IDeserializer* p_deserializer)
    {
        const String* names = getMemberNames();
        for (uint32_t k = 0; k < N; ++k) {
            if (!vek_readNestedValueField(p_deserializer, names[k], derived().*D::getPointMembers()[k])) {
                return 0;
            }
        }
        return 1;
    }
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header, bool_t& p_flag) const
    {
        const String* names = getMemberNames();
        for (uint32_t k = 0; k < N; ++k) {
            if (!vek_writeTransformField(p_serializer, names[k], derived().*D::getPointMembers()[k], p_firstPass,
                                         p_header, p_flag)) {
                return 0;
            }
        }
        return 1;
    }

protected:
    Path2DPointCommand() = default;
    Path2DPointCommand(const Path2DPointCommand&) = default;
    Path2DPointCommand& operator=(const Path2DPointCommand&) = default;

private:
    D& derived() { return static_cast<D&>(*this); }
    const D& derived() const { return static_cast<const D&>(*this); }

    static const String* getMemberNames()
    {
        static const String* const s_names = makeMemberNames();
        return s_names;
    }
    static const String* makeMemberNames()
    {
        static String s_names[N];
        for (uint32_t k = 0; k < N; ++k) {
            s_names[k] = String(D::getPointNames()[k]);
        }
        return s_names;
    }
    static const HashMap<String, uint32_t>& getMemberNameMap()
    {
        static HashMap<String, uint32_t>* const s_map = vek_createNameIndexMap(N, D::getPointNames());
        return *s_map;
    }
};

}  // namespace vek

#endif
