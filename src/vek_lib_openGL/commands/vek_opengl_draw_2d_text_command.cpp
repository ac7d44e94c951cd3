/*
 * Manages the lifetime of a text record: it starts with nothing held and its vertices marked
 * dirty, hands its attributes in and out by counted reference, and at the end frees what it owns.
 * Three kinds of ownership meet here: a GL buffer name, counted references to the attributes and
 * face, and rectangles allocated with new.
 */
#include "vek_lib_openGL/commands/vek_opengl_draw_2d_text_command.h"

#include "vek_common/guids/vek_class_guids_lib_opengl.h"
#include "vek_common/materials/vek_i_drawing_attribute.h"
#include "vek_common/object/vek_counted_reference.h"
#include "vek_common/rendering/vek_i_device_font_face.h"

namespace vek {

// The header declares these array types as extern templates, so their code must be instantiated
// here exactly once; a type added to the header's list is picked up by the same macro.
#define VEK_DEFINE_OPENGL_TEXT_ARRAY_INSTANCE(T) template class Array<T>;
VEK_OPENGL_TEXT_ARRAY_INSTANCES(VEK_DEFINE_OPENGL_TEXT_ARRAY_INSTANCE)
#undef VEK_DEFINE_OPENGL_TEXT_ARRAY_INSTANCE

namespace {

// The array stores bare pointers, so clearing it alone would leak the rectangles; they are deleted
// first. An empty array passes straight through.
void textCommandDeleteRects(Array<Rect<float>*>& p_rects)
{
    for (size_t i = 0; i < p_rects.getSize(); ++i) {
        delete p_rects.m_data[i];
    }
    p_rects.clear();
}

}  // namespace

// The dirty flag starts at 1 because no vertex buffer has been built yet, and the name 0 tells the
// destructor there is none to delete.
OpenGLDraw2DTextCommand::OpenGLDraw2DTextCommand()
    : m_bitmapAttribute(nullptr),
      m_pathAttribute(nullptr),
      m_cursorAttribute(nullptr),
      m_selectionAttribute(nullptr),
      m_fontFace(nullptr),
      m_cursorRect(nullptr),
      m_vertexBuffer(0),
      m_verticesDirty(1),
      m_glyphsVersion(0)
{
}

OpenGLDraw2DTextCommand::~OpenGLDraw2DTextCommand()
{
    // A record may outlive the GL library's link, and then its buffer name is dropped without a GL
    // call.
    if (m_vertexBuffer != 0 && vek_openGLIsLinked()) {
        glDeleteBuffers(1, &m_vertexBuffer);
    }
    m_vertexBuffer = 0;
    m_drawRanges.clear();
    vek_releaseCountedReference(m_bitmapAttribute);
    vek_releaseCountedReference(m_pathAttribute);
    vek_releaseCountedReference(m_cursorAttribute);
    vek_releaseCountedReference(m_selectionAttribute);
    vek_releaseCountedReference(m_fontFace);
    m_glyphCodes.clear();
    textCommandDeleteRects(m_glyphRects);
    textCommandDeleteRects(m_selectionRects);
    // Deleting null does nothing, so a record without a caret needs no test.
    delete m_cursorRect;
    m_cursorRect = nullptr;
}

const String& OpenGLDraw2DTextCommand::getClassName() const
{
    static const String s_name("OpenGLDraw2DTextCommand");
    return s_name;
}

const GUID_t& OpenGLDraw2DTextCommand::getClassGUID() const
{
    return VEK_OPENGL_DRAW_2D_TEXT_COMMAND_CLASS_GUID;
}

bool_t OpenGLDraw2DTextCommand::findClassGUID(const GUID_t& p_guid) const
{
    // The text GUID is tested first, then the base text record decides.
    return p_guid == VEK_OPENGL_DRAW_2D_TEXT_COMMAND_CLASS_GUID ? 1 : DeviceDraw2DTextCommand::findClassGUID(p_guid);
}

// Works like the accessor macro of the other 2D records, with the class fixed, since all four
// attributes belong to this one record.
#define VEK_OPENGL_TEXT_ATTRIBUTE_ACCESSORS(p_get, p_set, p_member)           \
    IDrawingAttribute* OpenGLDraw2DTextCommand::p_get(bool_t p_addRef) const \
    {                                                                        \
        return vek_getCountedReference(p_member, p_addRef);                  \
    }                                                                        \
    void OpenGLDraw2DTextCommand::p_set(IDrawingAttribute* p_attribute)      \
    {                                                                        \
        vek_replaceCountedReference(p_member, p_attribute);                  \
    }

VEK_OPENGL_TEXT_ATTRIBUTE_ACCESSORS(getBitmapAttribute, setBitmapAttribute, m_bitmapAttribute)
VEK_OPENGL_TEXT_ATTRIBUTE_ACCESSORS(getPathAttribute, setPathAttribute, m_pathAttribute)
VEK_OPENGL_TEXT_ATTRIBUTE_ACCESSORS(getCursorAttribute, setCursorAttribute, m_cursorAttribute)
VEK_OPENGL_TEXT_ATTRIBUTE_ACCESSORS(getSelectionAttribute, setSelectionAttribute, m_selectionAttribute)

#undef VEK_OPENGL_TEXT_ATTRIBUTE_ACCESSORS

void OpenGLDraw2DTextCommand::placeCursorRect(const Rect<float>& p_rect)
{
    // The old rectangle goes before p_rect is copied, so p_rect must not refer to the record's own
    // current caret rectangle. On the first call the pointer is null and the delete does nothing.
    delete m_cursorRect;
    m_cursorRect = new Rect<float>(p_rect);
}

}  // namespace vek
