// The OpenGL device's text record (kind 6): the text parameters of the base
// record, the four attributes (glyphs, path text, caret, selection), the
// face it was prepared with, the glyph quads laid out for it with their code
// values, the caret and selection rectangles, and what execution builds of
// them: one vertex buffer of textured quads and the ranges of consecutive
// quads that share a texture. The text, font, page and rectangle pointers
// are the caller's and must outlive the record's execution.
#ifndef VEK_LIB_OPENGL_COMMANDS_VEK_OPENGL_DRAW_2D_TEXT_COMMAND_H
#define VEK_LIB_OPENGL_COMMANDS_VEK_OPENGL_DRAW_2D_TEXT_COMMAND_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/math/vek_matrix3x3.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_common/rendering/vek_device_draw_commands.h"
#include "vek_lib_openGL/loader/vek_opengl_functions.h"

#include <cstdint>

namespace vek {

class IDeviceFontFace;
class IDrawingAttribute;

// A vertex of the glyph quads: attribute 0 at offset 0, attribute 1 at 8.
struct VEKOpenGLTextured2DVertex {
    Vector2<float> m_position;
    Vector2<float> m_textureCoordinate;
};
static_assert(sizeof(VEKOpenGLTextured2DVertex) == 16, "a textured 2D vertex is 16 bytes");

// Consecutive glyph quads drawn with one texture (6 vertices a quad).
struct OpenGLTextDrawRange {
    GLuint m_texture = 0;
    uint32_t m_firstVertex = 0;
    uint32_t m_vertexCount = 0;
    bool_t m_colorGlyphs = 0;
};

#define VEK_OPENGL_TEXT_ARRAY_INSTANCES(X) X(VEKOpenGLTextured2DVertex) X(OpenGLTextDrawRange)
#define VEK_DECLARE_OPENGL_TEXT_ARRAY_INSTANCE(T) extern template class Array<T>;
VEK_OPENGL_TEXT_ARRAY_INSTANCES(VEK_DECLARE_OPENGL_TEXT_ARRAY_INSTANCE)
#undef VEK_DECLARE_OPENGL_TEXT_ARRAY_INSTANCE

class OpenGLDraw2DTextCommand : public DeviceDraw2DTextCommand {
public:
    OpenGLDraw2DTextCommand();
    // Deletes the vertex buffer (while GL is linked) and the rectangles,
    // releases the attributes and the face.
    ~OpenGLDraw2DTextCommand() override;

    const String& getClassName() const override;
    const GUID_t& getClassGUID() const override;
    // Its own GUID, else the text record base's answer.
    bool_t findClassGUID(const GUID_t& p_guid) const override;

    // With p_addRef 1 and an attribute held, the caller gets a reference of
    // its own; setting holds the new one (null allowed) and releases the old.
    virtual IDrawingAttribute* getBitmapAttribute(bool_t p_addRef) const;
    virtual void setBitmapAttribute(IDrawingAttribute* p_attribute);
    virtual IDrawingAttribute* getPathAttribute(bool_t p_addRef) const;
    virtual void setPathAttribute(IDrawingAttribute* p_attribute);
    virtual IDrawingAttribute* getCursorAttribute(bool_t p_addRef) const;
    virtual void setCursorAttribute(IDrawingAttribute* p_attribute);
    virtual IDrawingAttribute* getSelectionAttribute(bool_t p_addRef) const;
    virtual void setSelectionAttribute(IDrawingAttribute* p_attribute);

    // Replaces (and deletes) the caret rectangle.
    void placeCursorRect(const Rect<float>& p_rect);

    IDrawingAttribute* m_bitmapAttribute;
    IDrawingAttribute* m_pathAttribute;
    IDrawingAttribute* m_cursorAttribute;
    IDrawingAttribute* m_selectionAttribute;
    // One reference; always an OpenGL font face.
    IDeviceFontFace* m_fontFace;
    Array<unsigned int> m_glyphCodes;
    // Owned, one per entry of m_glyphCodes.
    Array<Rect<float>*> m_glyphRects;
    // Owned; null without a caret.
    Rect<float>* m_cursorRect;
    // Owned.
    Array<Rect<float>*> m_selectionRects;
    GLuint m_vertexBuffer;
    bool_t m_verticesDirty;
    Matrix3x3<float> m_verticesTransform;
    uint32_t m_glyphsVersion;
    Array<OpenGLTextDrawRange> m_drawRanges;
};

}  // namespace vek

#endif
