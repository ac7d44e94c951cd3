// The "Templates" categories of a resources handler as the geometry engines
// use them: the relocation of an instance's template reference and the sweep
// at the end of an iteration. The engines differ only in the template class
// they accept and the words their messages name it by.
#ifndef VEK_ENGINE_RESOURCES_VEK_ENGINE_TEMPLATES_H
#define VEK_ENGINE_RESOURCES_VEK_ENGINE_TEMPLATES_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_hash_set.h"
#include "vek_common/engine/vek_i_resources_handler.h"
#include "vek_common/resources/vek_i_resource.h"
#include "vek_common/text/vek_string.h"
#include "vek_common/values/vek_object_references.h"

namespace vek {

// The template class an engine accepts (one class GUID for the float and
// the double instance) and its words in messages, e.g. "template 3D".
struct EngineTemplateKind {
    const GUID_t& m_classGUID;
    const char* m_words;
};

// The GUID's 36-character text form, as the engine's messages print it.
String vek_engineGUIDText(const GUID_t& p_guid);

// The template p_reference names, looked up in p_handler's "Templates"
// categories when its GUID is not resolved yet (or it holds nothing), or
// null. The reference is updated; the GUIDs of dynamic resources whose
// unpacked template is handed out join p_used. Warnings are logged under
// p_signature. No reference added for the caller.
IResource* vek_relocateEngineTemplateReference(ObjectGUIDReference* p_reference, IResourcesHandler* p_handler,
                                               HashSet<GUID_t>& p_used, const EngineTemplateKind& p_kind,
                                               const char* p_signature);

// A null object with the zero GUID, not to be looked up.
void vek_emptyEngineTemplateReference(ObjectGUIDReference& p_reference);

// The end of an iteration: in every "Templates" category of p_handler, the
// resources flagged for removal are removed, the dynamic ones not in p_used
// lose their unpacked content, and every other one's changed flag is
// cleared.
void vek_sweepEngineTemplates(IResourcesHandler* p_handler, const HashSet<GUID_t>& p_used);

}  // namespace vek

#endif
