// Template references of 2D instance elements: their relocation in the
// "Templates" categories of the resources handler and the walk that
// re-links every instance element of a scene at the start of an iteration.
#include "vek_common/base/vek_log.h"
#include "vek_common/elements/vek_i_template_2d.h"
#include "vek_engine/geometry2d/vek_geometry_engine_2d.h"
#include "vek_engine/resources/vek_engine_instance_walk_2d.h"
#include "vek_engine/resources/vek_engine_templates.h"

namespace vek {

namespace {

const EngineTemplateKind kTemplate2D{ITemplate2D<float>::getClassGUIDStatic(), "template 2D"};

}  // namespace

IResource* GeometryEngine2D::relocateTemplateReference(ObjectGUIDReference* p_reference)
{
    return vek_relocateEngineTemplateReference(p_reference, m_resourcesHandler, m_usedDynamicTemplates, kTemplate2D,
                                               __PRETTY_FUNCTION__);
}

template <typename T>
void GeometryEngine2D::updateInstanceElementReference(IElement2D<T>* p_element, IElement2D<T>* p_parent)
{
    // The walk that reached p_element; nothing here depends on it.
    (void)p_parent;
    IGeometryEngine2D* topLevel = dynamic_cast<IGeometryEngine2D*>(getTopLevelInterface());
    IGeometryEngine2D* engine = topLevel != nullptr ? topLevel : this;
    vek_relinkEngineInstanceTree2D<T>(
        p_element, m_walkPath, m_relinkedRoots, [this](IObject* p_object) { return castToElement2D<T>(p_object); },
        [engine](ObjectGUIDReference* p_reference) { return engine->relocateTemplateReference(p_reference); },
        [](IElement2D<T>*) {}, __PRETTY_FUNCTION__);
}

template void GeometryEngine2D::updateInstanceElementReference<float>(IElement2D<float>*, IElement2D<float>*);
template void GeometryEngine2D::updateInstanceElementReference<double>(IElement2D<double>*, IElement2D<double>*);

}  // namespace vek
