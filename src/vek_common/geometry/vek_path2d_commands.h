// The commands of a 2D path: move, line, cubic and quadratic curves with
// their smooth variants, the elliptical arc and close, each for float and
// double. Points are anchored: anchor 5 adds the point where the command
// starts. The path's consumers resolve and draw them.
#ifndef VEK_COMMON_GEOMETRY_VEK_PATH2D_COMMANDS_H
#define VEK_COMMON_GEOMETRY_VEK_PATH2D_COMMANDS_H

#include "vek_common/geometry/vek_path2d_command.h"
#include "vek_common/geometry/vek_path2d_point_command.h"
#include "vek_common/math/vek_vector2.h"

namespace vek {
// Defines the path commands as small value classes, and the comparison that Path2D uses to match
// two of them. The curve, line and move classes hold just points and describe them to their shared
// base through static tables of names and member pointers. The arc mixes points, a number and
// flags, so it writes out its own clearing, path access and streaming, while close has no state at
// all. The command kind and the type name identify a command: the kind picks the cast in
// vek_isSamePath2DCommand, and the name is stored with each item of a path and picks the class to
// create on reading.
template <typename T>
class MoveToPath2DCommand;
template <typename T>
class LineToPath2DCommand;
template <typename T>
class CurveToPath2DCommand;
template <typename T>
class SmoothPath2DCommand;
template <typename T>
class QuadCurveToPath2DCommand;
template <typename T>
class QuadSmoothPath2DCommand;
template <typename T>
class ArcPath2DCommand;
template <typename T>
class ClosePath2DCommand;
}  // namespace vek

// The type names: the class name, then "{float}" or "{double}".
template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::MoveToPath2DCommand<T>*)
{
    // Built on the first call for each T and then shared, so the returned reference stays valid.
    // The text is part of the stored data: vek_createPath2DCommandFromName compares against it,
    // and an item whose name matches no class is read as a plain Path2DCommand. Renaming would
    // thus lose the points of commands stored earlier.
    static const vek::String s_name(vek_buildValueTypeName("MoveToPath2DCommand", vek::ValueElement<T>::kWord));
    return s_name;
}
template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::LineToPath2DCommand<T>*)
{
    // The parameter serves overload choice alone and is never dereferenced, which is why callers
    // can pass a typed null pointer.
    static const vek::String s_name(vek_buildValueTypeName("LineToPath2DCommand", vek::ValueElement<T>::kWord));
    return s_name;
}
template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::CurveToPath2DCommand<T>*)
{
    static const vek::String s_name(vek_buildValueTypeName("CurveToPath2DCommand", vek::ValueElement<T>::kWord));
    return s_name;
}
template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::SmoothPath2DCommand<T>*)
{
    static const vek::String s_name(vek_buildValueTypeName("SmoothPath2DCommand", vek::ValueElement<T>::kWord));
    return s_name;
}
template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::QuadCurveToPath2DCommand<T>*)
{
    static const vek::String s_name(vek_buildValueTypeName("QuadCurveToPath2DCommand", vek::ValueElement<T>::kWord));
    return s_name;
}
template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::QuadSmoothPath2DCommand<T>*)
{
    static const vek::String s_name(vek_buildValueTypeName("QuadSmoothPath2DCommand", vek::ValueElement<T>::kWord));
    return s_name;
}
template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::ArcPath2DCommand<T>*)
{
    static const vek::String s_name(vek_buildValueTypeName("ArcPath2DCommand", vek::ValueElement<T>::kWord));
    return s_name;
}
template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::ClosePath2DCommand<T>*)
{
    static const vek::String s_name(vek_buildValueTypeName("ClosePath2DCommand", vek::ValueElement<T>::kWord));
    return s_name;
}

namespace vek {

// Starts a new subpath at position.
template <typename T>
class MoveToPath2DCommand : public Path2DPointCommand<T, MoveToPath2DCommand<T>, 1> {
public:
    // With anchor 5 on both axes the value is an offset: (3, 4) in a command that starts at (10,
    // 20) means (13, 24).
    ExtVector2<T> position;

    // Member-wise copies: the same as clear, then copy_Backwards.
    MoveToPath2DCommand() = default;
    MoveToPath2DCommand(const MoveToPath2DCommand&) = default;
    // Declaring the copy operations suppresses the implicit default constructor, so that one has
    // to be defaulted explicitly too.
    MoveToPath2DCommand& operator=(const MoveToPath2DCommand&) = default;

    // Must be the kind that vek_isSamePath2DCommand maps to this class, because that function
    // casts on the strength of it.
    static constexpr uint32_t kCommandType = VEK_PATH2D_COMMAND_MOVE_TO;
    static const String& getClassNameStatic()
    {
        return vek_getVariableTypeName(static_cast<const MoveToPath2DCommand*>(nullptr));
    }
    static const char* const* getPointNames()
    {
        // Entry i names entry i of getPointMembers, and both arrays need as many entries as the
        // last template argument of the base, here 1.
        static const char* const s_names[1] = {"position"};
        return s_names;
    }
    static ExtVector2<T> MoveToPath2DCommand::* const* getPointMembers()
    {
        // Pointers to members, not addresses: one table serves every instance, and
        // object.*s_members[0] gives that object's position.
        static ExtVector2<T> MoveToPath2DCommand::* const s_members[1] = {&MoveToPath2DCommand::position};
        return s_members;
    }
};

// A straight line to position.
template <typename T>
class LineToPath2DCommand : public Path2DPointCommand<T, LineToPath2DCommand<T>, 1> {
public:
    // The anchors are separate for x and y. SVG "H 30" is stored as (30, 0) with anchors 0 and 5,
    // so from a start of (10, 20) the line ends at (30, 20).
    ExtVector2<T> position;

    // Member-wise copies: the same as clear, then copy_Backwards.
    LineToPath2DCommand() = default;
    LineToPath2DCommand(const LineToPath2DCommand&) = default;
    LineToPath2DCommand& operator=(const LineToPath2DCommand&) = default;

    static constexpr uint32_t kCommandType = VEK_PATH2D_COMMAND_LINE_TO;
    static const String& getClassNameStatic()
    {
        return vek_getVariableTypeName(static_cast<const LineToPath2DCommand*>(nullptr));
    }
    static const char* const* getPointNames()
    {
        static const char* const s_names[1] = {"position"};
        return s_names;
    }
    static ExtVector2<T> LineToPath2DCommand::* const* getPointMembers()
    {
        static ExtVector2<T> LineToPath2DCommand::* const s_members[1] = {&LineToPath2DCommand::position};
        return s_members;
    }
};

// A cubic Bezier curve with control points p1 and p2, ending at p3.
template <typename T>
class CurveToPath2DCommand : public Path2DPointCommand<T, CurveToPath2DCommand<T>, 3> {
public:
    ExtVector2<T> p1;
    ExtVector2<T> p2;
    // Relative points all count from the start of the command, not from one another. SVG "c 0 5 10
    // 5 10 0" starting at (10, 10) gives p1 (10, 15), p2 (20, 15) and p3 (20, 10).
    ExtVector2<T> p3;

    // Member-wise copies: the same as clear, then copy_Backwards.
    CurveToPath2DCommand() = default;
    CurveToPath2DCommand(const CurveToPath2DCommand&) = default;
    CurveToPath2DCommand& operator=(const CurveToPath2DCommand&) = default;

    static constexpr uint32_t kCommandType = VEK_PATH2D_COMMAND_CURVE_TO;
    static const String& getClassNameStatic()
    {
        return vek_getVariableTypeName(static_cast<const CurveToPath2DCommand*>(nullptr));
    }
    static const char* const* getPointNames()
    {
        // The order follows the curve and has to stay in step with getPointMembers, otherwise a
        // control point and the end would trade places under each other's names.
        static const char* const s_names[3] = {"p1", "p2", "p3"};
        return s_names;
    }
    static ExtVector2<T> CurveToPath2DCommand::* const* getPointMembers()
    {
        static ExtVector2<T> CurveToPath2DCommand::* const s_members[3] = {
            &CurveToPath2DCommand::p1,
            &CurveToPath2DCommand::p2,
            &CurveToPath2DCommand::p3};
        return s_members;
    }
};

// A cubic Bezier curve whose first control point reflects the previous
// curve's second one; p2 is its second control point, p3 its end.
template <typename T>
class SmoothPath2DCommand : public Path2DPointCommand<T, SmoothPath2DCommand<T>, 2> {
public:
    // There is no p1, since the first control point is not stored. If the previous curve has its
    // second control point at (20, 15) and ends at (20, 10), the reflection is (20, 5). The shape
    // therefore changes when the preceding command does.
    ExtVector2<T> p2;
    ExtVector2<T> p3;

    // Member-wise copies: the same as clear, then copy_Backwards.
    SmoothPath2DCommand() = default;
    SmoothPath2DCommand(const SmoothPath2DCommand&) = default;
    SmoothPath2DCommand& operator=(const SmoothPath2DCommand&) = default;

    static constexpr uint32_t kCommandType = VEK_PATH2D_COMMAND_SMOOTH;
    static const String& getClassNameStatic()
    {
        return vek_getVariableTypeName(static_cast<const SmoothPath2DCommand*>(nullptr));
    }
    static const char* const* getPointNames()
    {
        // The names start at "p2" so that p2 and p3 mean the same as in CurveToPath2DCommand.
        static const char* const s_names[2] = {"p2", "p3"};
        return s_names;
    }
    static ExtVector2<T> SmoothPath2DCommand::* const* getPointMembers()
    {
        static ExtVector2<T> SmoothPath2DCommand::* const s_members[2] = {
            &SmoothPath2DCommand::p2,
            &SmoothPath2DCommand::p3};
        return s_members;
    }
};

// A quadratic Bezier curve with control point p1, ending at p2.
template <typename T>
class QuadCurveToPath2DCommand : public Path2DPointCommand<T, QuadCurveToPath2DCommand<T>, 2> {
public:
    ExtVector2<T> p1;
    // This is the end point here, whereas in the cubic commands p2 is a control point.
    ExtVector2<T> p2;

    // Member-wise copies: the same as clear, then copy_Backwards.
    QuadCurveToPath2DCommand() = default;
    QuadCurveToPath2DCommand(const QuadCurveToPath2DCommand&) = default;
    QuadCurveToPath2DCommand& operator=(const QuadCurveToPath2DCommand&) = default;

    static constexpr uint32_t kCommandType = VEK_PATH2D_COMMAND_QUAD_CURVE_TO;
    static const String& getClassNameStatic()
    {
        return vek_getVariableTypeName(static_cast<const QuadCurveToPath2DCommand*>(nullptr));
    }
    static const char* const* getPointNames()
    {
        static const char* const s_names[2] = {"p1", "p2"};
        return s_names;
    }
    static ExtVector2<T> QuadCurveToPath2DCommand::* const* getPointMembers()
    {
        // Two entries, to match the 2 given to the base.
        static ExtVector2<T> QuadCurveToPath2DCommand::* const s_members[2] = {
            &QuadCurveToPath2DCommand::p1,
            &QuadCurveToPath2DCommand::p2};
        return s_members;
    }
};

// A quadratic Bezier curve whose control point reflects the previous
// one; p2 is its end.
template <typename T>
class QuadSmoothPath2DCommand : public Path2DPointCommand<T, QuadSmoothPath2DCommand<T>, 1> {
public:
    // The control point must be carried along a run of these commands. After a control point (10,
    // 10) and an end at (20, 0) it is (30, -10); if this command ends at (40, 0), the next one
    // gets (50, 10).
    ExtVector2<T> p2;

    // Member-wise copies: the same as clear, then copy_Backwards.
    QuadSmoothPath2DCommand() = default;
    QuadSmoothPath2DCommand(const QuadSmoothPath2DCommand&) = default;
    QuadSmoothPath2DCommand& operator=(const QuadSmoothPath2DCommand&) = default;

    static constexpr uint32_t kCommandType = VEK_PATH2D_COMMAND_QUAD_SMOOTH;
    static const String& getClassNameStatic()
    {
        return vek_getVariableTypeName(static_cast<const QuadSmoothPath2DCommand*>(nullptr));
    }
    static const char* const* getPointNames()
    {
        static const char* const s_names[1] = {"p2"};
        return s_names;
    }
    static ExtVector2<T> QuadSmoothPath2DCommand::* const* getPointMembers()
    {
        static ExtVector2<T> QuadSmoothPath2DCommand::* const s_members[1] = {&QuadSmoothPath2DCommand::p2};
        return s_members;
    }
};

// An elliptical arc from the current point to endArc on an ellipse of radii
// radius.x and radius.y turned by rotation; largeArc and clockwise pick one
// of the candidate arcs like SVG's large-arc and sweep flags.
template <typename T>
class ArcPath2DCommand : public Path2DCommand<T> {
public:
    // A plain vector without anchors, because radii are lengths and do not move with the start
    // point. SVG "a 30 20 45 1 0 50 0" gives radius (30, 20), rotation 45, largeArc 1, clockwise 0
    // and endArc (50, 0) with anchors 5.
    Vector2<T> radius;
    // Path data is stored here without a change of unit, so an arc from SVG carries its angle in
    // degrees.
    T rotation;
    // Two ellipses of the given size generally pass through both end points, and each offers a
    // short and a long arc. The two flags together select one of these four.
    bool_t largeArc;
    bool_t clockwise;
    ExtVector2<T> endArc;

    // The number and the flags have no initializers and would be indeterminate without init_This;
    // radius and endArc are set up by their own constructors.
    ArcPath2DCommand() { init_This(); }
    // Member-wise copies: the same as clear, then copy_Backwards.
    ArcPath2DCommand(const ArcPath2DCommand&) = default;
    // The base's assignment does nothing and its copy constructor starts a fresh RefCountedData,
    // so a copy takes over the members but never the reference count.
    ArcPath2DCommand& operator=(const ArcPath2DCommand&) = default;

    // Path2D copies its commands through this virtual call, so it must build the full class and
    // not a base command.
    ArcPath2DCommand* clone() const override { return new ArcPath2DCommand(*this); }

    void clear() override
    {
        // The methods ending in _This are not virtual, so the base's clear treats just its own
        // part. The vectors are reset here and the remaining members by init_This below.
        release_This();
        Path2DCommand<T>::clear();
        init_This();
    }

    // Path2D stores this name with the item and recreates the command from it.
    const String& getTypeName() const override { return getClassNameStatic(); }
    uint32_t getCommandType() const override { return VEK_PATH2D_COMMAND_ARC; }

    // "radius" (code 17 or 18) or "radius.x"; "rotation" (10 or 11),
    // "largeArc" and "clockwise" (3) with nothing after them; "endArc" (49
    // or 50) or one of its members. Null for anything else.
    VariableReference* getVariableReferenceByPath(const String& p_path) override
    {
        String rest;
        uint32_t arrayIndex = VEK_NAME_INDEX_NOT_FOUND;
        // The numbers are positions in getMemberNameMap's list. For "radius.x" the index is 0 and
        // rest keeps the part after the head.
        switch (vek_findMemberIndexByPath(p_path, getMemberNameMap(), rest, arrayIndex)) {
        case 0:
            return vek_getTransformFieldReference(radius, rest);
        case 1:
            // A number has no parts, so "rotation.x" gives null. The typed null pointer selects
            // the float or the double type code.
            return rest.isEmpty() ? vek_createMemberReference(vek_getVariableType(static_cast<const T*>(nullptr)),
                                                              &rotation)
                                  : nullptr;
        case 2:
            // The flag is exposed as an unsigned 8-bit variable, so bool_t has to stay one byte
            // wide.
            return rest.isEmpty() ? vek_createMemberReference(VEK_VARIABLE_UINT8, &largeArc) : nullptr;
        case 3:
            return rest.isEmpty() ? vek_createMemberReference(VEK_VARIABLE_UINT8, &clockwise) : nullptr;
        case 4:
            return vek_getTransformFieldReference(endArc, rest);
        default:
            return nullptr;
        }
    }

    // Clears first: fields the data lacks end up at their defaults.
    bool_t readSerialized(IDeserializer* p_deserializer) override
    {
        clear();
        return readSerialized_This(p_deserializer);
    }
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const override
    {
        // Each class needs this override: *this passes its static type to the helper, and the
        // inherited version would use the base's writeSerialized_This, which writes nothing.
        return vek_writeValuePasses(*this, p_serializer, p_header, p_flag);
    }

    bool_t operator==(const ArcPath2DCommand& p_o) const
    {
        // Numbers are compared exactly, so rotations of 0 and 360 differ although the ellipse is
        // the same, and an arc whose rotation is NaN is not even equal to its own copy.
        return radius == p_o.radius && rotation == p_o.rotation && largeArc == p_o.largeArc &&
               clockwise == p_o.clockwise && endArc == p_o.endArc;
    }
    bool_t operator!=(const ArcPath2DCommand& p_o) const { return !(*this == p_o); }

    static const String& getClassNameStatic()
    {
        return vek_getVariableTypeName(static_cast<const ArcPath2DCommand*>(nullptr));
    }

    void init_This()
    {
        // The vectors are left out because their constructors or release_This have already dealt
        // with them.
        rotation = 0;
        largeArc = 0;
        clockwise = 0;
    }
    void release_This()
    {
        // The number and the flags keep their values here, so a reset needs init_This afterwards,
        // as clear does.
        radius.release_This();
        endArc.release_This();
    }
    void copy_Backwards(const ArcPath2DCommand& p_src)
    {
        Path2DCommand<T>::copy_Backwards(p_src);
        // Overwrites each member, so the target need not be cleared first. A new member must be
        // added here as well as in init_This, the comparison, both streaming methods and both name
        // lists.
        radius = p_src.radius;
        rotation = p_src.rotation;
        largeArc = p_src.largeArc;
        clockwise = p_src.clockwise;
        endArc = p_src.endArc;
    }

    bool_t readSerialized_This(IDeserializer* p_deserializer)
    {
        const String* names = getMemberNames();
        // Stops at the first failure. Members after it keep the defaults that readSerialized set,
        // while those before it keep what was read.
        return vek_readNestedValueField(p_deserializer, names[0], radius) &&
               vek_readValueMember(p_deserializer, names[1], rotation) &&
               vek_readValueMember(p_deserializer, names[2], largeArc) &&
               vek_readValueMember(p_deserializer, names[3], clockwise) &&
               vek_readNestedValueField(p_deserializer, names[4], endArc);
    }
    // "radius" and "endArc" nested (second pass in the text encodings);
    // "rotation", "largeArc" and "clockwise" as attributes (first pass).
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header, bool_t& p_flag) const
    {
        const String* names = getMemberNames();
        // The helper takes an array of pointers to one type, so the number and the two flags need
        // separate arrays and separate calls.
        const T* const rotationMember[1] = {&rotation};
        const bool_t* const flagMembers[2] = {&largeArc, &clockwise};
        // names + 1 starts at "rotation" and names + 2 at "largeArc", so the pointer offsets
        // depend on the order in getMemberNames. Within a pass the fields go out in the order in
        // which readSerialized_This asks for them.
        return vek_writeTransformField(p_serializer, names[0], radius, p_firstPass, p_header, p_flag) &&
               vek_writePlainAttributeMembers(p_serializer, names + 1, rotationMember, 1, p_firstPass, p_header,
                                              p_flag) &&
               vek_writePlainAttributeMembers(p_serializer, names + 2, flagMembers, 2, p_firstPass, p_header,
                                              p_flag) &&
               vek_writeTransformField(p_serializer, names[4], endArc, p_firstPass, p_header, p_flag);
    }

private:
    static const String* getMemberNames()
    {
        // Reading and writing use fixed indexes into this list, so a name inserted in the middle
        // shifts them all.
        static const String s_names[5] = {String("radius"), String("rotation"), String("largeArc"),
                                          String("clockwise"), String("endArc")};
        return s_names;
    }
    static const HashMap<String, uint32_t>& getMemberNameMap()
    {
        // The order here sets the case numbers in getVariableReferenceByPath; the spelling should
        // match getMemberNames so that a field has one name in paths and in stored data.
        static const char* const s_names[5] = {"radius", "rotation", "largeArc", "clockwise", "endArc"};
        static HashMap<String, uint32_t>* const s_map = vek_createNameIndexMap(5, s_names);
        return *s_map;
    }
};

// Closes the current subpath. No members.
template <typename T>
class ClosePath2DCommand : public Path2DCommand<T> {
public:
    ClosePath2DCommand() = default;
    ClosePath2DCommand(const ClosePath2DCommand&) = default;
    ClosePath2DCommand& operator=(const ClosePath2DCommand&) = default;

    // Without this override the inherited clone would make a plain command of kind 0, and a copied
    // path would lose its closing.
    ClosePath2DCommand* clone() const override { return new ClosePath2DCommand(); }

    const String& getTypeName() const override { return getClassNameStatic(); }
    uint32_t getCommandType() const override { return VEK_PATH2D_COMMAND_CLOSE; }

    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const override
    {
        // The helper falls back on the inherited writeSerialized_This, which writes no fields and
        // succeeds; the type name stored by the path is enough to restore the command.
        return vek_writeValuePasses(*this, p_serializer, p_header, p_flag);
    }

    // There is no state to compare, so two of these always match.
    bool_t operator==(const ClosePath2DCommand&) const { return 1; }
    bool_t operator!=(const ClosePath2DCommand&) const { return 0; }

    static const String& getClassNameStatic()
    {
        return vek_getVariableTypeName(static_cast<const ClosePath2DCommand*>(nullptr));
    }
};

}  // namespace vek

// Two commands of the same kind with equal members (each class's equality;
// members-less kinds are always equal).
template <typename T>
inline bool_t vek_isSamePath2DCommand(const vek::Path2DCommand<T>& p_a, const vek::Path2DCommand<T>& p_b)
{
    using namespace vek;
    // This has to come first: the casts below are valid just when both objects are of the same
    // class. A move and a line to the same point already differ here.
    if (p_a.getCommandType() != p_b.getCommandType()) {
        return 0;
    }
    switch (p_a.getCommandType()) {
    case VEK_PATH2D_COMMAND_MOVE_TO:
        return static_cast<const MoveToPath2DCommand<T>&>(p_a) == static_cast<const MoveToPath2DCommand<T>&>(p_b);
    case VEK_PATH2D_COMMAND_LINE_TO:
        return static_cast<const LineToPath2DCommand<T>&>(p_a) == static_cast<const LineToPath2DCommand<T>&>(p_b);
    case VEK_PATH2D_COMMAND_CURVE_TO:
        return static_cast<const CurveToPath2DCommand<T>&>(p_a) == static_cast<const CurveToPath2DCommand<T>&>(p_b);
    case VEK_PATH2D_COMMAND_SMOOTH:
        return static_cast<const SmoothPath2DCommand<T>&>(p_a) == static_cast<const SmoothPath2DCommand<T>&>(p_b);
    case VEK_PATH2D_COMMAND_QUAD_CURVE_TO:
        return static_cast<const QuadCurveToPath2DCommand<T>&>(p_a) ==
               static_cast<const QuadCurveToPath2DCommand<T>&>(p_b);
    case VEK_PATH2D_COMMAND_QUAD_SMOOTH:
        return static_cast<const QuadSmoothPath2DCommand<T>&>(p_a) ==
               static_cast<const QuadSmoothPath2DCommand<T>&>(p_b);
    case VEK_PATH2D_COMMAND_ARC:
        return static_cast<const ArcPath2DCommand<T>&>(p_a) == static_cast<const ArcPath2DCommand<T>&>(p_b);
    // Close and the plain base command end up here and have no members, so equal kinds suffice. A
    // new kind with members needs its own case, or two of its commands would compare equal
    // whatever they hold.
    default:
        return 1;
    }
}

#endif
