// Editor: a stored description of an editor ("name", "enabled", "readOnly",
// "requirements") with, at run time, a target object and the objects bound
// to its requirements (never stored).
#ifndef VEK_CORE_EDITOR_VEK_EDITOR_H
#define VEK_CORE_EDITOR_VEK_EDITOR_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/editor/vek_i_editor.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_editor_requirement.h"
#include "vek_core/object/vek_object.h"
#include "vek_core/object/vek_object_class.h"

namespace vek {

class Editor;

class EditorCoreReserved final : public SerializableObjectPartReserved<Editor, EditorReserved> {
public:
    using SerializableObjectPartReserved::SerializableObjectPartReserved;
};

// m_requirementObjects has one entry per requirement (the bound object or
// null), each non-null entry with one reference of the editor's. Copying
// copies the description only: through copyFromSameClass nothing is bound
// afterwards, through the private part's copy_This the bindings that the new
// requirements still accept stay.
class Editor : public Object, public virtual IEditor {
public:
    Editor();
    ~Editor() override;

    VEK_OBJECT_IDENTITY(Editor)
    VEK_OBJECT_CLEARING(Editor)
    VEK_OBJECT_COPYING(Editor)
    VEK_OBJECT_SERIALIZING(Editor)

    // IEditor.
    const String& getName() const override;
    void setName(const String& p_name) override;
    bool_t isEnabled() const override;
    void setEnabled(bool_t p_enabled) override;
    bool_t isEditorReadOnly() const override;
    void setEditorReadOnly(bool_t p_readOnly) override;
    IObject* getTargetObject(bool_t p_addRef) override;
    bool_t setTargetObject(IObject* p_object) override;
    const Array<EditorRequirement>& getRequirements() const override;
    bool_t setRequirements(const Array<EditorRequirement>& p_requirements) override;
    IObject* getRequirementObject(const String& p_name, uint32_t p_index, bool_t p_addRef) override;
    bool_t setRequirementObject(const String& p_name, uint32_t p_index, IObject* p_object) override;
    void releaseRequirementObjects() override;
    bool_t checkRequirements(String& p_message) override;
    EditorReserved* getEditorReserved() override;

    // Position of the first requirement with that name and index, or the
    // number of requirements.
    size_t findRequirement(const String& p_name, uint32_t p_index) const;
    // Whether p_object may be bound to the requirement: present, not deleted,
    // not this editor and, with a non-zero class GUID, of that class.
    bool_t isRequirementObjectValid(const EditorRequirement& p_requirement, IObject* p_object) const;

protected:
    String m_name;
    bool_t m_enabled;
    bool_t m_readOnly;
    Array<EditorRequirement> m_requirements;
    IObject* m_targetObject;
    Array<IObject*> m_requirementObjects;
    EditorReserved* m_editorReserved;
};

}  // namespace vek

#endif
