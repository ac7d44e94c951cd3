// The bases of the draw command records a device appends to its command
// buffers: a transform, an optional device uniform buffer (held with one
// reference) and, for text, the text parameters (pointers the record does
// not own). A device dispatches on getID. The records of every kind come
// from the per-thread free lists of their size.
#ifndef VEK_COMMON_RENDERING_VEK_DEVICE_DRAW_COMMANDS_H
#define VEK_COMMON_RENDERING_VEK_DEVICE_DRAW_COMMANDS_H

#include "vek_common/base/vek_block_free_lists.h"
#include "vek_common/base/vek_ref_counted_data.h"
#include "vek_common/base/vek_types.h"
#include "vek_common/graphics/vek_text_page.h"
#include "vek_common/math/vek_matrix3x3.h"
#include "vek_common/math/vek_matrix4x4.h"
#include "vek_common/text/vek_string.h"

#include <cstddef>
#include <cstdint>

namespace vek {

class FontDescription;
class IDeviceUniformBuffer;
template <typename T>
class Rect;

// The IDs of the record kinds.
enum DeviceDraw2DCommandIDEnum : uint32_t {
    VEK_DEVICE_DRAW_2D_PLAIN = 0,
    VEK_DEVICE_DRAW_2D_SET_CLIP_RECT = 1,
    VEK_DEVICE_DRAW_2D_RESTORE_CLIP_RECT = 2,
    VEK_DEVICE_DRAW_2D_LINE = 3,
    VEK_DEVICE_DRAW_2D_RECT = 4,
    VEK_DEVICE_DRAW_2D_PATH_BUFFER = 5,
    VEK_DEVICE_DRAW_2D_TEXT = 6,
};

enum DeviceDraw3DCommandIDEnum : uint32_t {
    VEK_DEVICE_DRAW_3D_PLAIN = 0,
    VEK_DEVICE_DRAW_3D_VERTEX_BUFFER = 1,
    VEK_DEVICE_DRAW_3D_CLEAR_DEPTH_BUFFER = 2,
};

class DeviceDraw2DCommand : public RefCountedData {
public:
    DeviceDraw2DCommand();
    DeviceDraw2DCommand(const DeviceDraw2DCommand&) = delete;
    DeviceDraw2DCommand& operator=(const DeviceDraw2DCommand&) = delete;
    ~DeviceDraw2DCommand() override;

    VEK_LISTED_BLOCK_OPERATORS

    virtual const String& getClassName() const;
    virtual const GUID_t& getClassGUID() const;
    // True for the own class GUID only.
    virtual bool_t findClassGUID(const GUID_t& p_guid) const;
    virtual uint32_t getID() const { return VEK_DEVICE_DRAW_2D_PLAIN; }
    virtual const Matrix3x3<float>& getTransform() const { return m_transform; }
    virtual Matrix3x3<float>& getMutableTransform() { return m_transform; }
    virtual void setTransform(const Matrix3x3<float>& p_transform) { m_transform = p_transform; }
    // With p_addRef 1 and a buffer held, the caller gets a reference of its own.
    virtual IDeviceUniformBuffer* getUniformBuffer(bool_t p_addRef) const;
    // Holds the new buffer (null: none) with a reference, the old one released.
    virtual void setUniformBuffer(IDeviceUniformBuffer* p_uniformBuffer);

private:
    Matrix3x3<float> m_transform;
    IDeviceUniformBuffer* m_uniformBuffer;
};

class DeviceDraw2DTextCommand : public DeviceDraw2DCommand {
public:
    DeviceDraw2DTextCommand();

    const String& getClassName() const override;
    const GUID_t& getClassGUID() const override;
    // True for the own class GUID and the 2D record's.
    bool_t findClassGUID(const GUID_t& p_guid) const override;
    uint32_t getID() const override { return VEK_DEVICE_DRAW_2D_TEXT; }

    virtual const char* getText() const { return m_text; }
    virtual void setText(const char* p_text) { m_text = p_text; }
    virtual size_t getTextLength() const { return m_textLength; }
    virtual void setTextLength(size_t p_length) { m_textLength = p_length; }
    virtual TextIndentationEnum getIndentation() const { return m_indentation; }
    virtual void setIndentation(TextIndentationEnum p_indentation) { m_indentation = p_indentation; }
    virtual const FontDescription* getFontDescription() const { return m_fontDescription; }
    virtual void setFontDescription(const FontDescription* p_font) { m_fontDescription = p_font; }
    virtual const TextPage* getTextPage() const { return m_textPage; }
    virtual void setTextPage(const TextPage* p_page) { m_textPage = p_page; }
    virtual const Rect<float>* getRect() const { return m_rect; }
    virtual void setRect(const Rect<float>* p_rect) { m_rect = p_rect; }

private:
    const char* m_text;
    size_t m_textLength;
    TextIndentationEnum m_indentation;
    const FontDescription* m_fontDescription;
    const TextPage* m_textPage;
    const Rect<float>* m_rect;
};

class DeviceDraw3DCommand : public RefCountedData {
public:
    DeviceDraw3DCommand();
    DeviceDraw3DCommand(const DeviceDraw3DCommand&) = delete;
    DeviceDraw3DCommand& operator=(const DeviceDraw3DCommand&) = delete;
    ~DeviceDraw3DCommand() override;

    VEK_LISTED_BLOCK_OPERATORS

    virtual const String& getClassName() const;
    virtual const GUID_t& getClassGUID() const;
    virtual bool_t findClassGUID(const GUID_t& p_guid) const;
    virtual uint32_t getID() const { return VEK_DEVICE_DRAW_3D_PLAIN; }
    virtual const Matrix4x4<float>& getTransform() const { return m_transform; }
    virtual Matrix4x4<float>& getMutableTransform() { return m_transform; }
    virtual void setTransform(const Matrix4x4<float>& p_transform) { m_transform = p_transform; }
    virtual IDeviceUniformBuffer* getUniformBuffer(bool_t p_addRef) const;
    virtual void setUniformBuffer(IDeviceUniformBuffer* p_uniformBuffer);

private:
    Matrix4x4<float> m_transform;
    IDeviceUniformBuffer* m_uniformBuffer;
};

}  // namespace vek

#endif
