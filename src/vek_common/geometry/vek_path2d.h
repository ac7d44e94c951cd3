// A free-form 2D shape: a list of path commands and the size of the box its
// anchored points are solved against. The path owns its commands (one
// reference each) and copies them deeply. Equality compares width, height
// and the commands by kind and members, never the origin.
#ifndef VEK_COMMON_GEOMETRY_VEK_PATH2D_H
#define VEK_COMMON_GEOMETRY_VEK_PATH2D_H

#include "vek_common/base/vek_log.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/geometry/vek_path2d_commands.h"
#include "vek_common/geometry/vek_shape2d.h"
#include "vek_common/geometry/vek_svg_path_data.h"
#include "vek_common/object/vek_object_creation.h"

namespace vek {
template <typename T>
class Path2D;
}  // namespace vek

// "Path2D{float}" or "Path2D{double}".
template <typename T>
inline const vek::String& vek_getVariableTypeName(const vek::Path2D<T>*)
{
    static const vek::String s_name(vek_buildValueTypeName("Path2D", vek::ValueElement<T>::kWord));
    return s_name;
}

// A new command C made by the allocator registered under C's type name;
// null when none is registered. The pointer the allocator gives is a C.
template <typename C, typename T>
inline vek::Path2DCommand<T>* vek_createRegisteredPath2DCommand()
{
    void* created = vek_createUnknownVariableFromName(C::getClassNameStatic());
    return static_cast<C*>(created);
}

// The command a stored type name asks for: the name is matched against the
// nine command classes of T first, and only a match goes to the registry,
// so a name of another class (the other element type included) creates
// nothing. Null for any other name or an unregistered one.
template <typename T>
inline vek::Path2DCommand<T>* vek_createPath2DCommandFromName(const vek::String& p_typeName)
{
    using namespace vek;
    if (p_typeName == MoveToPath2DCommand<T>::getClassNameStatic()) {
        return vek_createRegisteredPath2DCommand<MoveToPath2DCommand<T>, T>();
    }
    if (p_typeName == LineToPath2DCommand<T>::getClassNameStatic()) {
        return vek_createRegisteredPath2DCommand<LineToPath2DCommand<T>, T>();
    }
    if (p_typeName == CurveToPath2DCommand<T>::getClassNameStatic()) {
        return vek_createRegisteredPath2DCommand<CurveToPath2DCommand<T>, T>();
    }
    if (p_typeName == SmoothPath2DCommand<T>::getClassNameStatic()) {
        return vek_createRegisteredPath2DCommand<SmoothPath2DCommand<T>, T>();
    }
    if (p_typeName == QuadCurveToPath2DCommand<T>::getClassNameStatic()) {
        return vek_createRegisteredPath2DCommand<QuadCurveToPath2DCommand<T>, T>();
    }
    if (p_typeName == QuadSmoothPath2DCommand<T>::getClassNameStatic()) {
        return vek_createRegisteredPath2DCommand<QuadSmoothPath2DCommand<T>, T>();
    }
    if (p_typeName == ArcPath2DCommand<T>::getClassNameStatic()) {
        return vek_createRegisteredPath2DCommand<ArcPath2DCommand<T>, T>();
    }
    if (p_typeName == ClosePath2DCommand<T>::getClassNameStatic()) {
        return vek_createRegisteredPath2DCommand<ClosePath2DCommand<T>, T>();
    }
    if (p_typeName == Path2DCommand<T>::getClassNameStatic()) {
        return vek_createRegisteredPath2DCommand<Path2DCommand<T>, T>();
    }
    return nullptr;
}

namespace vek {

template <typename T>
class Path2D : public Shape2D<T> {
public:
    typedef List<Path2DCommand<T>*> CommandList;

    T width;
    T height;

    Path2D() { init_This(); }
    Path2D(const ExtVector2<T>& p_origin, const T& p_width, const T& p_height)
        : Shape2D<T>(p_origin), width(p_width), height(p_height)
    {
    }
    Path2D(const Path2D& p_src) : Shape2D<T>() { copy_Backwards(p_src); }
    Path2D& operator=(const Path2D& p_src)
    {
        if (this != &p_src) {
            Path2D::clear();
            copy_Backwards(p_src);
        }
        return *this;
    }
    ~Path2D() override { release_This(); }

    // A deep copy, count 0.
    RefCountedData* clone() const override { return new Path2D(*this); }

    void clear() override
    {
        release_This();
        Shape2D<T>::clear();
        init_This();
    }

    const String& getTypeName() const override { return getClassNameStatic(); }
    uint32_t getShapeType() const override { return VEK_SHAPE2D_KIND_PATH; }

    // "width" and "height" (code 10 or 11) with nothing after them; any other
    // head goes to the origin's path access. The commands have no path.
    VariableReference* getVariableReferenceByPath(const String& p_path) override
    {
        String rest;
        uint32_t arrayIndex = VEK_NAME_INDEX_NOT_FOUND;
        uint32_t index = vek_findMemberIndexByPath(p_path, getMemberNameMap(), rest, arrayIndex);
        if (index >= 2) {
            return Shape2D<T>::getVariableReferenceByPath(p_path);
        }
        if (!rest.isEmpty()) {
            return nullptr;
        }
        return vek_createMemberReference(vek_getVariableType(static_cast<const T*>(nullptr)),
                                         index == 0 ? &width : &height);
    }

    // Does not clear first: the commands read go after those the path holds.
    bool_t readSerialized(IDeserializer* p_deserializer) override { return readSerialized_This(p_deserializer); }
    bool_t writeSerialized(ISerializer* p_serializer, bool_t p_header, bool_t& p_flag) const override
    {
        return vek_writeValuePasses(*this, p_serializer, p_header, p_flag);
    }

    // The path's own list: what a caller puts in it belongs to the path and
    // must not be null.
    virtual CommandList* getCommands() { return &m_commands; }
    const CommandList* getCommands() const { return &m_commands; }
    // Releases every command; origin, width and height stay.
    virtual void clearCommands() { releaseCommands(); }

    // Each appends one new command holding copies of the given values.
    virtual void pushBackMoveTo(const ExtVector2<T>& p_position)
    {
        MoveToPath2DCommand<T>* command = new MoveToPath2DCommand<T>();
        command->position = p_position;
        m_commands.pushBack(command);
    }
    virtual void pushBackLineTo(const ExtVector2<T>& p_position)
    {
        LineToPath2DCommand<T>* command = new LineToPath2DCommand<T>();
        command->position = p_position;
        m_commands.pushBack(command);
    }
    virtual void pushBackCurveTo(const ExtVector2<T>& p_p1, const ExtVector2<T>& p_p2, const ExtVector2<T>& p_p3)
    {
        CurveToPath2DCommand<T>* command = new CurveToPath2DCommand<T>();
        command->p1 = p_p1;
        command->p2 = p_p2;
        command->p3 = p_p3;
        m_commands.pushBack(command);
    }
    virtual void pushBackSmooth(const ExtVector2<T>& p_p2, const ExtVector2<T>& p_p3)
    {
        SmoothPath2DCommand<T>* command = new SmoothPath2DCommand<T>();
        command->p2 = p_p2;
        command->p3 = p_p3;
        m_commands.pushBack(command);
    }
    virtual void pushBackQuadCurveTo(const ExtVector2<T>& p_p1, const ExtVector2<T>& p_p2)
    {
        QuadCurveToPath2DCommand<T>* command = new QuadCurveToPath2DCommand<T>();
        command->p1 = p_p1;
        command->p2 = p_p2;
        m_commands.pushBack(command);
    }
    virtual void pushBackQuadSmooth(const ExtVector2<T>& p_p2)
    {
        QuadSmoothPath2DCommand<T>* command = new QuadSmoothPath2DCommand<T>();
        command->p2 = p_p2;
        m_commands.pushBack(command);
    }
    virtual void pushBackArc(const Vector2<T>& p_radius, const T& p_rotation, bool_t p_largeArc, bool_t p_clockwise,
                             const ExtVector2<T>& p_endArc)
    {
        ArcPath2DCommand<T>* command = new ArcPath2DCommand<T>();
        command->radius = p_radius;
        command->rotation = p_rotation;
        command->largeArc = p_largeArc;
        command->clockwise = p_clockwise;
        command->endArc = p_endArc;
        m_commands.pushBack(command);
    }
    virtual void pushBackClose() { m_commands.pushBack(new ClosePath2DCommand<T>()); }
    // Appends one command per complete set of numbers of SVG path data (see
    // vek_scanSVGPathData), unresolved: an upper-case letter gives points
    // with anchors 0, a lower-case one anchors 5 (relative to the point
    // where the command starts); H keeps the start's y (anchors 0, 5), V its
    // x (5, 0). Numbers are converted to T; an arc flag is set only by 1.
    virtual void pushBackSVGPath(const String& p_text) { vek_scanSVGPathData(p_text, &Path2D::appendSVGSet, this); }

    bool_t operator==(const Path2D& p_o) const
    {
        if (width != p_o.width || height != p_o.height) {
            return 0;
        }
        typename CommandList::const_iterator mine = m_commands.begin();
        typename CommandList::const_iterator theirs = p_o.m_commands.begin();
        for (; mine != m_commands.end() && theirs != p_o.m_commands.end(); ++mine, ++theirs) {
            if (!vek_isSamePath2DCommand(**mine, **theirs)) {
                return 0;
            }
        }
        return mine == m_commands.end() && theirs == p_o.m_commands.end();
    }
    bool_t operator!=(const Path2D& p_o) const { return !(*this == p_o); }

    static const String& getClassNameStatic() { return vek_getVariableTypeName(static_cast<const Path2D*>(nullptr)); }

    void init_This()
    {
        width = 0;
        height = 0;
    }
    void release_This() { releaseCommands(); }
    // The origin, width and height, then a clone of each source command
    // appended after the commands held.
    void copy_Backwards(const Path2D& p_src)
    {
        Shape2D<T>::copy_Backwards(p_src);
        width = p_src.width;
        height = p_src.height;
        for (typename CommandList::const_iterator it = p_src.m_commands.begin(); it != p_src.m_commands.end(); ++it) {
            VEK_ASSERT(*it != NULL);
            m_commands.pushBack((*it)->clone());
        }
    }

    // "origin", "width" and "height" (each kept when absent), then the list
    // "commands", appended to the commands held. Each item is created from
    // its stored type name when that names a registered command class of T,
    // else as a plain Path2DCommand<T> (kind 0); an item without a type name
    // is skipped. A failing item leaves the list as it was.
    bool_t readSerialized_This(IDeserializer* p_deserializer)
    {
        if (!Shape2D<T>::readSerialized_This(p_deserializer)) {
            return 0;
        }
        T* const sizeMembers[2] = {&width, &height};
        if (!vek_readPlainMembers(p_deserializer, getMemberNames(), sizeMembers, 2)) {
            return 0;
        }
        return readCommands(p_deserializer);
    }
    // "origin" (nested), "width" and "height" (attributes: first pass), then
    // the list "commands" (second pass), each item under its command's type
    // name.
    bool_t writeSerialized_This(ISerializer* p_serializer, bool_t p_firstPass, bool_t p_header, bool_t& p_flag) const
    {
        if (!Shape2D<T>::writeSerialized_This(p_serializer, p_firstPass, p_header, p_flag)) {
            return 0;
        }
        const T* const sizeMembers[2] = {&width, &height};
        if (!vek_writePlainAttributeMembers(p_serializer, getMemberNames(), sizeMembers, 2, p_firstPass, p_header,
                                            p_flag)) {
            return 0;
        }
        if (p_header) {
            return writeCommandsHeader(p_serializer, p_flag);
        }
        if (p_firstPass && !p_serializer->isBinaryFormat()) {
            return 1;
        }
        return writeCommands(p_serializer);
    }

private:
    CommandList m_commands;

    static void appendSVGSet(void* p_context, char p_letter, const double* p_values, uint32_t)
    {
        Path2D* path = static_cast<Path2D*>(p_context);
        const bool relative = p_letter >= 'a';
        const uint8_t anchor = relative ? 5 : 0;
        auto at = [p_values, anchor](uint32_t p_index) {
            return ExtVector2<T>(Vector2<T>(static_cast<T>(p_values[p_index]), static_cast<T>(p_values[p_index + 1])),
                                 anchor, anchor);
        };
        switch (relative ? p_letter : static_cast<char>(p_letter - 'A' + 'a')) {
        case 'm':
            path->pushBackMoveTo(at(0));
            break;
        case 'l':
            path->pushBackLineTo(at(0));
            break;
        case 'h':
            path->pushBackLineTo(ExtVector2<T>(Vector2<T>(static_cast<T>(p_values[0]), 0), anchor, 5));
            break;
        case 'v':
            path->pushBackLineTo(ExtVector2<T>(Vector2<T>(0, static_cast<T>(p_values[0])), 5, anchor));
            break;
        case 'c':
            path->pushBackCurveTo(at(0), at(2), at(4));
            break;
        case 's':
            path->pushBackSmooth(at(0), at(2));
            break;
        case 'q':
            path->pushBackQuadCurveTo(at(0), at(2));
            break;
        case 't':
            path->pushBackQuadSmooth(at(0));
            break;
        case 'a':
            path->pushBackArc(Vector2<T>(static_cast<T>(p_values[0]), static_cast<T>(p_values[1])),
                              static_cast<T>(p_values[2]), p_values[3] == 1, p_values[4] == 1, at(5));
            break;
        default:
            path->pushBackClose();
            break;
        }
    }

    void releaseCommands()
    {
        for (typename CommandList::iterator it = m_commands.begin(); it != m_commands.end(); ++it) {
            VEK_ASSERT(*it != NULL);
            (*it)->release();
        }
        m_commands.clear();
    }

    static ISerializer* getTopLevel(ISerializer* p_serializer)
    {
        ISerializer* topLevel = dynamic_cast<ISerializer*>(p_serializer->getTopLevelInterface());
        return topLevel != nullptr ? topLevel : p_serializer;
    }
    static IDeserializer* getTopLevel(IDeserializer* p_deserializer)
    {
        IDeserializer* topLevel = dynamic_cast<IDeserializer*>(p_deserializer->getTopLevelInterface());
        return topLevel != nullptr ? topLevel : p_deserializer;
    }

    // Structures "<command type name>*" (the base's has no fields), then the
    // field as a list of structures of the base command.
    bool_t writeCommandsHeader(ISerializer* p_serializer, bool_t& p_flag) const
    {
        ISerializer* topLevel = getTopLevel(p_serializer);
        String baseName(Path2DCommand<T>::getClassNameStatic());
        baseName += "*";
        if (topLevel->beginWriteHeaderStructure(baseName)) {
            topLevel->endWriteHeaderStructure();
        }
        for (typename CommandList::const_iterator it = m_commands.begin(); it != m_commands.end(); ++it) {
            String itemName((*it)->getTypeName());
            itemName += "*";
            if (topLevel->beginWriteHeaderStructure(itemName)) {
                bool_t written = (*it)->writeSerialized(p_serializer, 1, p_flag);
                topLevel->endWriteHeaderStructure();
                if (!written) {
                    return 0;
                }
            }
        }
        return topLevel->writeHeaderSingleVariable(getCommandsName(), VEK_RAW_TYPE_ARRAY, VEK_RAW_TYPE_STRUCTURE,
                                                   baseName);
    }

    bool_t writeCommands(ISerializer* p_serializer) const
    {
        ISerializer* topLevel = getTopLevel(p_serializer);
        const uint32_t count = static_cast<uint32_t>(m_commands.getSize());
        if (!topLevel->beginWriteMultipleVariables(getCommandsName(), count, VEK_RAW_TYPE_STRUCTURE)) {
            return 0;
        }
        uint32_t index = 0;
        for (typename CommandList::const_iterator it = m_commands.begin(); it != m_commands.end(); ++it, ++index) {
            if (!topLevel->beginWriteUnknownSingleVariableItem(index, (*it)->getTypeName())) {
                topLevel->endWriteMultipleVariables();
                return 0;
            }
            bool_t flag = 0;
            bool_t written = (*it)->writeSerialized(p_serializer, 0, flag);
            topLevel->endWriteSingleVariableItem();
            if (!written) {
                topLevel->endWriteMultipleVariables();
                return 0;
            }
        }
        topLevel->endWriteMultipleVariables();
        return 1;
    }

    // The items go to a list of their own first, so that a failure releases
    // them and leaves the path's list untouched. Nothing is allocated ahead
    // for the stored count.
    bool_t readCommands(IDeserializer* p_deserializer)
    {
        IDeserializer* topLevel = getTopLevel(p_deserializer);
        bool_t exists = 0;
        if (!topLevel->beginReadMultipleVariables(getCommandsName(), exists, nullptr)) {
            return 0;
        }
        if (!exists) {
            return 1;
        }
        const uint32_t count = topLevel->getNumberOfItems();
        CommandList read;
        bool_t success = 1;
        for (uint32_t index = 0; index < count; ++index) {
            String typeName;
            if (!topLevel->beginReadUnknownSingleVariableItem(index, typeName)) {
                success = 0;
                break;
            }
            if (typeName.isEmpty()) {
                continue;
            }
            Path2DCommand<T>* command = vek_createPath2DCommandFromName<T>(typeName);
            if (command == nullptr) {
                command = new Path2DCommand<T>();
            }
            read.pushBack(command);
            bool_t itemRead = command->readSerialized(p_deserializer);
            topLevel->endReadSingleVariableItem();
            if (!itemRead) {
                success = 0;
                break;
            }
        }
        topLevel->endReadMultipleVariables(VEK_RAW_TYPE_STRUCTURE);
        for (typename CommandList::iterator it = read.begin(); it != read.end(); ++it) {
            if (success) {
                m_commands.pushBack(*it);
            } else {
                (*it)->release();
            }
        }
        return success;
    }

    static const String* getMemberNames()
    {
        static const String s_names[2] = {String("width"), String("height")};
        return s_names;
    }
    static const String& getCommandsName()
    {
        static const String s_name("commands");
        return s_name;
    }
    static const HashMap<String, uint32_t>& getMemberNameMap()
    {
        static const char* const s_names[2] = {"width", "height"};
        static HashMap<String, uint32_t>* const s_map = vek_createNameIndexMap(2, s_names);
        return *s_map;
    }
};

}  // namespace vek

#endif
