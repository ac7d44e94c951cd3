/*
 * Implements the 2D draw records: their class names, their shared GUID, and the counted references
 * they hold from the moment a setter stores them until the destructor releases them. Two local
 * macros generate the repeated name and accessor bodies. The records only carry arguments; no
 * drawing happens here.
 */
#include "vek_lib_openGL/commands/vek_opengl_draw_2d_commands.h"

#include "vek_common/guids/vek_class_guids_lib_opengl.h"
#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_common/object/vek_counted_reference.h"
#include "vek_common/rendering/vek_i_device_path_buffer.h"

namespace vek {

// The class token is turned into the name text, so the name follows the class when it is renamed.
// The static is built on the first call and lives on, which keeps the returned reference valid.
#define VEK_OPENGL_DRAW_2D_CLASS_NAME(p_class)  \
    const String& p_class::getClassName() const \
    {                                           \
        static const String s_name(#p_class);   \
        return s_name;                          \
    }

// The getter passes p_addRef on: with 1 the caller receives a reference it must release, with 0 it
// only borrows the pointer for as long as the record holds it. Code that assigns the member
// directly bypasses this counting.
#define VEK_OPENGL_DRAW_2D_DEFINE_ACCESSORS(p_class, p_get, p_set, p_member) \
    IDrawingAttribute* p_class::p_get(bool_t p_addRef) const                 \
    {                                                                        \
        return vek_getCountedReference(p_member, p_addRef);                  \
    }                                                                        \
    void p_class::p_set(IDrawingAttribute* p_attribute)                      \
    {                                                                        \
        vek_replaceCountedReference(p_member, p_attribute);                  \
    }

// Each record class needs its own line, because the header declares getClassName in every one of
// them.
VEK_OPENGL_DRAW_2D_CLASS_NAME(OpenGLDraw2DCommand)
VEK_OPENGL_DRAW_2D_CLASS_NAME(OpenGLDraw2DSetClipRectCommand)
VEK_OPENGL_DRAW_2D_CLASS_NAME(OpenGLDraw2DRestoreClipRectCommand)
VEK_OPENGL_DRAW_2D_CLASS_NAME(OpenGLDraw2DLineCommand)
VEK_OPENGL_DRAW_2D_CLASS_NAME(OpenGLDraw2DRectCommand)
VEK_OPENGL_DRAW_2D_CLASS_NAME(OpenGLDraw2DPathBufferCommand)

const GUID_t& OpenGLDraw2DCommand::getClassGUID() const
{
    // The derived records do not override this, so the GUID cannot tell a line from a rectangle;
    // getID does that.
    return VEK_OPENGL_DRAW_2D_COMMAND_CLASS_GUID;
}

bool_t OpenGLDraw2DCommand::findClassGUID(const GUID_t& p_guid) const
{
    // A miss goes on to the base class, so a record also answers to the GUIDs its base accepts.
    return p_guid == VEK_OPENGL_DRAW_2D_COMMAND_CLASS_GUID ? 1 : DeviceDraw2DCommand::findClassGUID(p_guid);
}

// The attribute pointer, skew and bezier flag have no default of their own and would otherwise be
// indeterminate.
OpenGLDraw2DLineCommand::OpenGLDraw2DLineCommand() : m_drawingAttribute(nullptr), m_skew(0.0), m_bezier(0)
{
}

OpenGLDraw2DLineCommand::~OpenGLDraw2DLineCommand()
{
    vek_releaseCountedReference(m_drawingAttribute);
}

VEK_OPENGL_DRAW_2D_DEFINE_ACCESSORS(OpenGLDraw2DLineCommand, getDrawingAttribute, setDrawingAttribute,
                                    m_drawingAttribute)

OpenGLDraw2DRectCommand::OpenGLDraw2DRectCommand() : m_fillAttribute(nullptr), m_strokeAttribute(nullptr)
{
}

OpenGLDraw2DRectCommand::~OpenGLDraw2DRectCommand()
{
    // Fill and stroke are counted separately, so each is released on its own.
    vek_releaseCountedReference(m_fillAttribute);
    vek_releaseCountedReference(m_strokeAttribute);
}

VEK_OPENGL_DRAW_2D_DEFINE_ACCESSORS(OpenGLDraw2DRectCommand, getFillAttribute, setFillAttribute, m_fillAttribute)
VEK_OPENGL_DRAW_2D_DEFINE_ACCESSORS(OpenGLDraw2DRectCommand, getStrokeAttribute, setStrokeAttribute,
                                    m_strokeAttribute)

OpenGLDraw2DPathBufferCommand::OpenGLDraw2DPathBufferCommand()
    : m_fillAttribute(nullptr), m_strokeAttribute(nullptr), m_pathBuffer(nullptr)
{
}

// The path buffer has no setter here, so whoever stores m_pathBuffer must supply the reference
// that this destructor gives back.
OpenGLDraw2DPathBufferCommand::~OpenGLDraw2DPathBufferCommand()
{
    vek_releaseCountedReference(m_fillAttribute);
    vek_releaseCountedReference(m_strokeAttribute);
    vek_releaseCountedReference(m_pathBuffer);
}

VEK_OPENGL_DRAW_2D_DEFINE_ACCESSORS(OpenGLDraw2DPathBufferCommand, getFillAttribute, setFillAttribute,
                                    m_fillAttribute)
VEK_OPENGL_DRAW_2D_DEFINE_ACCESSORS(OpenGLDraw2DPathBufferCommand, getStrokeAttribute, setStrokeAttribute,
                                    m_strokeAttribute)

#undef VEK_OPENGL_DRAW_2D_CLASS_NAME
#undef VEK_OPENGL_DRAW_2D_DEFINE_ACCESSORS

}  // namespace vek
