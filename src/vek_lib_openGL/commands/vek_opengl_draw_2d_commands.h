// The OpenGL device's 2D command records: set and restore clip, line,
// rectangle and path buffer, each with the arguments of its recording
// operation. Attributes and the path buffer are held with one counted
// reference each; recording never touches GL.
#ifndef VEK_LIB_OPENGL_COMMANDS_VEK_OPENGL_DRAW_2D_COMMANDS_H
#define VEK_LIB_OPENGL_COMMANDS_VEK_OPENGL_DRAW_2D_COMMANDS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/geometry/vek_rect.h"
#include "vek_common/math/vek_vector2.h"
#include "vek_common/rendering/vek_device_draw_commands.h"

namespace vek {

class IDevicePathBuffer;
class IDrawingAttribute;

// The getter and setter of one referenced attribute member.
#define VEK_OPENGL_DRAW_2D_ATTRIBUTE_ACCESSORS(p_get, p_set)   \
    virtual IDrawingAttribute* p_get(bool_t p_addRef) const;   \
    virtual void p_set(IDrawingAttribute* p_attribute);

class OpenGLDraw2DCommand : public DeviceDraw2DCommand {
public:
    const String& getClassName() const override;
    // The one GUID of every OpenGL 2D record.
    const GUID_t& getClassGUID() const override;
    bool_t findClassGUID(const GUID_t& p_guid) const override;
};

class OpenGLDraw2DSetClipRectCommand : public OpenGLDraw2DCommand {
public:
    const String& getClassName() const override;
    uint32_t getID() const override { return VEK_DEVICE_DRAW_2D_SET_CLIP_RECT; }

    Rect<float> m_clipRect;
};

class OpenGLDraw2DRestoreClipRectCommand : public OpenGLDraw2DCommand {
public:
    const String& getClassName() const override;
    uint32_t getID() const override { return VEK_DEVICE_DRAW_2D_RESTORE_CLIP_RECT; }

    Rect<float> m_clipRect;
};

class OpenGLDraw2DLineCommand : public OpenGLDraw2DCommand {
public:
    OpenGLDraw2DLineCommand();
    ~OpenGLDraw2DLineCommand() override;

    const String& getClassName() const override;
    uint32_t getID() const override { return VEK_DEVICE_DRAW_2D_LINE; }
    VEK_OPENGL_DRAW_2D_ATTRIBUTE_ACCESSORS(getDrawingAttribute, setDrawingAttribute)

    IDrawingAttribute* m_drawingAttribute;
    Rect<float> m_cropRect;
    Vector2<float> m_from;
    Vector2<float> m_to;
    double m_skew;
    bool_t m_bezier;
};

class OpenGLDraw2DRectCommand : public OpenGLDraw2DCommand {
public:
    OpenGLDraw2DRectCommand();
    ~OpenGLDraw2DRectCommand() override;

    const String& getClassName() const override;
    uint32_t getID() const override { return VEK_DEVICE_DRAW_2D_RECT; }
    VEK_OPENGL_DRAW_2D_ATTRIBUTE_ACCESSORS(getFillAttribute, setFillAttribute)
    VEK_OPENGL_DRAW_2D_ATTRIBUTE_ACCESSORS(getStrokeAttribute, setStrokeAttribute)

    IDrawingAttribute* m_fillAttribute;
    IDrawingAttribute* m_strokeAttribute;
    Rect<float> m_materialRect;
    Rect<float> m_rect;
};

class OpenGLDraw2DPathBufferCommand : public OpenGLDraw2DCommand {
public:
    OpenGLDraw2DPathBufferCommand();
    ~OpenGLDraw2DPathBufferCommand() override;

    const String& getClassName() const override;
    uint32_t getID() const override { return VEK_DEVICE_DRAW_2D_PATH_BUFFER; }
    VEK_OPENGL_DRAW_2D_ATTRIBUTE_ACCESSORS(getFillAttribute, setFillAttribute)
    VEK_OPENGL_DRAW_2D_ATTRIBUTE_ACCESSORS(getStrokeAttribute, setStrokeAttribute)

    IDrawingAttribute* m_fillAttribute;
    IDrawingAttribute* m_strokeAttribute;
    // Always an OpenGL path buffer.
    IDevicePathBuffer* m_pathBuffer;
};

#undef VEK_OPENGL_DRAW_2D_ATTRIBUTE_ACCESSORS

}  // namespace vek

#endif
