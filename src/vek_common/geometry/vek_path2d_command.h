// Base of the commands of a 2D path (move, line, curves, arc, close). A
// complete command of its own too: kind 0, no members, draws nothing. The
// commands follow the shape value protocol of Shape2D, with getCommandType
// in the place of getShapeType; reading clears the command first.
#ifndef VEK_COMMON_GEOMETRY_VEK_PATH2D_COMMAND_H
#define VEK_COMMON_GEOMETRY_VEK_PATH2D_COMMAND_H

#include "vek_common/base/vek_ref_counted_data.h"
#include "vek_common/geometry/vek_ext_vector2.h"
#include "vek_common/geometry/vek_shape_kinds.h"
#include "vek_common/geometry/vek_transform_fields.h"

namespace vek {
template <typename T>
class Path2DCommand;
}  // namespace vek

// "Path2DCommand{float}" or "Path2DCommand{double}".
template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::Path2DCommand<T>*)
{
    static const vek::String s_name(vek_buildValueTypeName("Path2DCommand", vek::ValueElement<T>::kWord));
    return s_name;
}

namespace vek {

template <typename T>
class Path2DCommand : public RefCountedData {
    static_assert(kIsFloatingElementType<T>, "Path2DCommand exists for float and double");

public:
    Path2DCommand() { init_This(); }
    Path2DCommand(const Path2DCommand&) : RefCountedData() {}
    Path2DCommand& operator=(const Path2DCommand&) { return *this; }
    ~Path2DCommand() override { release_This(); }

    // A new command of the same class with this one's members, count 0.
    // Other names: newInstance.
    Path2DCommand* clone() const override { return new Path2DCommand(); }

    virtual void clear()
    {
        release_This();
        init_This();
    }

    // Other names: getClassName.
    virtual const String& getTypeName() const { return getClassNameStatic(); }
    // Other names: getKind, getType.
    virtual uint32_t getCommandType() const { return VEK_PATH2D_COMMAND_NONE; }

    // No members: null for every path.
    virtual VariableReference* getVariableReferenceByPath(const String&) { return nullptr; }

    // Reads nothing and succeeds.
    virtual bool_t readSerialized(IDeserializer* p_deserializer)
    {
        clear();
        return readSerialized_This(p_deserializer);
    }
    // Writes nothing and succeeds.
    virtual bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const
    {
        return vek_writeValuePasses(*this, p_serializer, p_header, p_flag);
    }

    static const String& getClassNameStatic()
    {
        return vek_getVariableTypeName(static_cast<const Path2DCommand*>(nullptr));
    }

    void init_This() {}
    void release_This() {}
    void copy_Backwards(const Path2DCommand&) {}
    bool_t readSerialized_This(IDeserializer*) { return 1; }
    bool_t writeSerialized_This(ISerializer*, bool_t, bool_t, bool_t&) const { return 1; }
};

}  // namespace vek

#endif
