/*
 * Manages the lifetime of recorded 2D commands: members start empty, are filled from outside, and
 * give up their references in the destructors. The text command adds its own resources to those of
 * the base command, so destroying one runs its destructor first and the base's afterwards. The
 * pointer feedback query is the exception to reference counting: it is a plain heap copy, owned by
 * the command and replaced through setPointerFeedbackQuery.
 */
#include "vek_graphics/context/vek_composed_draw_2d_commands.h"

#include "vek_common/guids/vek_class_guids_graphics_context.h"
#include "vek_common/materials/vek_i_device_material.h"
#include "vek_common/object/vek_counted_reference.h"
#include "vek_common/rendering/vek_i_device_uniform_buffer.h"

namespace vek {

// The pointers start null so that a command destroyed before it was completely filled holds no
// stray values.
ComposedDraw2DCommand::ComposedDraw2DCommand()
    : WObject(),
      m_transform(),
      m_uniformBuffer(nullptr),
      m_fillDeviceMaterial(nullptr),
      m_fillUniformBuffer(nullptr),
      m_strokeDeviceMaterial(nullptr),
      m_strokeUniformBuffer(nullptr)
{
    WObject::initObjectInterface();
}

// Whoever stores a pointer in these members must also hand over a reference, because one is given
// up here for each.
ComposedDraw2DCommand::~ComposedDraw2DCommand()
{
    vek_releaseCountedReference(m_uniformBuffer);
    vek_releaseCountedReference(m_fillDeviceMaterial);
    vek_releaseCountedReference(m_fillUniformBuffer);
    vek_releaseCountedReference(m_strokeDeviceMaterial);
    vek_releaseCountedReference(m_strokeUniformBuffer);
}

VEK_DEFINE_OBJECT_IDENTITY(ComposedDraw2DCommand, WObject, ComposedDraw2DCommand,
                           VEK_COMPOSED_DRAW_2D_COMMAND_CLASS_GUID)

ComposedDraw2DTextCommand::ComposedDraw2DTextCommand()
    : ComposedDraw2DCommand(),
      m_text(nullptr),
      m_indentation(VEK_TEXT_INDENTATION_LEFT),
      m_fontDescription(),
      m_textPage(),
      m_rect(),
      m_cursorDeviceMaterial(nullptr),
      m_cursorUniformBuffer(nullptr),
      m_selectionDeviceMaterial(nullptr),
      m_selectionUniformBuffer(nullptr),
      m_pointerFeedbackQuery(nullptr),
      m_feedbackCallback(nullptr),
      m_feedbackObject(nullptr),
      m_feedbackName(),
      m_deviceTextCommand(nullptr),
      m_syntaxTextCommands()
{
}

ComposedDraw2DTextCommand::~ComposedDraw2DTextCommand()
{
    m_fontDescription.release_This();
    m_textPage.release_This();
    vek_releaseCountedReference(m_text);
    vek_releaseCountedReference(m_cursorDeviceMaterial);
    vek_releaseCountedReference(m_cursorUniformBuffer);
    vek_releaseCountedReference(m_selectionDeviceMaterial);
    vek_releaseCountedReference(m_selectionUniformBuffer);
    // Passing null deletes the owned copy and leaves none behind.
    setPointerFeedbackQuery(nullptr);
    vek_releaseCountedReference(m_feedbackObject);
    m_feedbackName.clear();
    vek_releaseCountedReference(m_deviceTextCommand);
    // Iterates by reference so that the helper works on the array slot itself, not on a copy of
    // the pointer.
    for (DeviceDraw2DTextCommand*& command : m_syntaxTextCommands) {
        vek_releaseCountedReference(command);
    }
}

VEK_DEFINE_OBJECT_IDENTITY(ComposedDraw2DTextCommand, ComposedDraw2DCommand, ComposedDraw2DTextCommand,
                           VEK_COMPOSED_DRAW_2D_TEXT_COMMAND_CLASS_GUID)

void ComposedDraw2DTextCommand::setPointerFeedbackQuery(const PointerFeedbackQuery* p_query)
{
    // Copied first: p_query may be the held copy.
    PointerFeedbackQuery* copy = p_query != nullptr ? new PointerFeedbackQuery(*p_query) : nullptr;
    // From here p_query may dangle, if it was the held copy, so only the new copy is used.
    delete m_pointerFeedbackQuery;
    m_pointerFeedbackQuery = copy;
}

}  // namespace vek
