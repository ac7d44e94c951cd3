/*
 * Gives the 2D, 2D text and 3D draw records their class identity and their counted hold on a
 * uniform buffer. The buffer pointer starts null, setUniformBuffer exchanges it, and the
 * destructor gives up the reference still held. The 2D and 3D records are separate roots, so
 * neither answers to the other's class GUID; only the text record passes a GUID question on to its
 * base.
 */
#include "vek_common/rendering/vek_device_draw_commands.h"

#include "vek_common/guids/vek_class_guids_graphics.h"
#include "vek_common/object/vek_counted_reference.h"
#include "vek_common/rendering/vek_i_device_uniform_buffer.h"

namespace vek {

DeviceDraw2DCommand::DeviceDraw2DCommand() : m_uniformBuffer(nullptr)
{
}

DeviceDraw2DCommand::~DeviceDraw2DCommand()
{
    m_transform.setIdentity();
    vek_releaseCountedReference(m_uniformBuffer);
}

const String& DeviceDraw2DCommand::getClassName() const
{
    // Built on the first call and shared by all records, so the returned reference stays valid
    // after the record is gone.
    static const String s_name("DeviceDraw2DCommand");
    return s_name;
}

const GUID_t& DeviceDraw2DCommand::getClassGUID() const
{
    return VEK_DEVICE_DRAW_2D_COMMAND_CLASS_GUID;
}

bool_t DeviceDraw2DCommand::findClassGUID(const GUID_t& p_guid) const
{
    return p_guid == VEK_DEVICE_DRAW_2D_COMMAND_CLASS_GUID ? 1 : 0;
}

IDeviceUniformBuffer* DeviceDraw2DCommand::getUniformBuffer(bool_t p_addRef) const
{
    return vek_getCountedReference(m_uniformBuffer, p_addRef);
}

void DeviceDraw2DCommand::setUniformBuffer(IDeviceUniformBuffer* p_uniformBuffer)
{
    vek_replaceCountedReference(m_uniformBuffer, p_uniformBuffer);
}

// The class adds no destructor because it only borrows these pointers: text, font, page and
// rectangle must outlive the last read of the record. setText leaves m_textLength as it was, so a
// change of text needs both setters.
DeviceDraw2DTextCommand::DeviceDraw2DTextCommand()
    : m_text(nullptr),
      m_textLength(0),
      m_indentation(static_cast<TextIndentationEnum>(0)),
      m_fontDescription(nullptr),
      m_textPage(nullptr),
      m_rect(nullptr)
{
}

const String& DeviceDraw2DTextCommand::getClassName() const
{
    static const String s_name("DeviceDraw2DTextCommand");
    return s_name;
}

const GUID_t& DeviceDraw2DTextCommand::getClassGUID() const
{
    return VEK_DEVICE_DRAW_2D_TEXT_COMMAND_CLASS_GUID;
}

bool_t DeviceDraw2DTextCommand::findClassGUID(const GUID_t& p_guid) const
{
    // The 2D record's GUID fails the comparison here and gets 1 from the base; the 3D record's
    // GUID fails both and gives 0. The base is named explicitly because an unqualified call would
    // dispatch back to this override without end.
    return p_guid == VEK_DEVICE_DRAW_2D_TEXT_COMMAND_CLASS_GUID ? 1 : DeviceDraw2DCommand::findClassGUID(p_guid);
}

DeviceDraw3DCommand::DeviceDraw3DCommand() : m_uniformBuffer(nullptr)
{
}

DeviceDraw3DCommand::~DeviceDraw3DCommand()
{
    m_transform.setIdentity();
    vek_releaseCountedReference(m_uniformBuffer);
}

const String& DeviceDraw3DCommand::getClassName() const
{
    static const String s_name("DeviceDraw3DCommand");
    return s_name;
}

const GUID_t& DeviceDraw3DCommand::getClassGUID() const
{
    return VEK_DEVICE_DRAW_3D_COMMAND_CLASS_GUID;
}

bool_t DeviceDraw3DCommand::findClassGUID(const GUID_t& p_guid) const
{
    return p_guid == VEK_DEVICE_DRAW_3D_COMMAND_CLASS_GUID ? 1 : 0;
}

IDeviceUniformBuffer* DeviceDraw3DCommand::getUniformBuffer(bool_t p_addRef) const
{
    return vek_getCountedReference(m_uniformBuffer, p_addRef);
}

void DeviceDraw3DCommand::setUniformBuffer(IDeviceUniformBuffer* p_uniformBuffer)
{
    vek_replaceCountedReference(m_uniformBuffer, p_uniformBuffer);
}

}  // namespace vek
