/*
 * Holds the top-level content of a project: a name, three lists of objects, a resources pack and
 * the graph node positions. The name and the positions are values; the other four are pointers
 * with one counted reference each, and null means absent. The lists are made on demand by their
 * mutable getters, whereas the pack is supplied through setResources, a read or a copy. Reading
 * and writing follow one order: base, name, scene levels, skins, programs, resources, positions.
 */
#include "vek_project/scenes/vek_project.h"

#include "vek_common/object/vek_class_macros.h"

namespace vek {

namespace {

// Each of the four keys is a local static, built at first use, so it does not depend on the order
// in which files initialize their globals.
const String& sceneLevelsField()
{
    static const String s_name("sceneLevels");
    return s_name;
}

const String& guiSkinsField()
{
    static const String s_name("guiSkins");
    return s_name;
}

const String& executableTextProgramsField()
{
    static const String s_name("executableTextPrograms");
    return s_name;
}

const String& resourcesField()
{
    static const String s_name("resources");
    return s_name;
}

}  // namespace

VEK_DEFINE_SERIALIZABLE_CLASS_WITH_PART(Project, WObject, ProjectReserved, getProjectReserved,
                                        VEK_PROJECT_CLASS_GUID, WObject::initObjectInterface())
VEK_DEFINE_CLASS_READ(Project)
VEK_DEFINE_CLASS_WRITE(Project)
VEK_DEFINE_OBJECT_BASE_GUID_WALKS(Project)

void Project::init_Backwards()
{
    // The mutable getters take null to mean "not made yet" and setResources releases whatever it
    // finds, so all four must be null first.
    m_sceneLevels = nullptr;
    m_guiSkins = nullptr;
    m_executableTextPrograms = nullptr;
    m_resources = nullptr;
}

void Project::release_Backwards()
{
    releaseSceneLevels();
    releaseGuiSkins();
    releaseExecutableTextPrograms();
    // The null argument takes no new reference; it clears the member and releases the pack that
    // was held.
    setResources(nullptr);
    m_name.clear();
    m_graphNodePositions.clear();
}

void Project::copy_Backwards(const Project* p_src)
{
    VEK_ASSERT(p_src != NULL);
    WObject::copy_This(p_src);
    // The base copy has run by now. For a self-copy the clones below would read from the members
    // they replace.
    if (p_src == this) {
        return;
    }
    m_name = p_src->m_name;
    // Lists and pack are cloned, so adding a scene level to the copy leaves the source's list
    // alone. setResources differs: it shares the pack it is given.
    vek_cloneObjectMember<IListOfObjects>(m_sceneLevels, p_src->m_sceneLevels);
    vek_cloneObjectMember<IListOfObjects>(m_guiSkins, p_src->m_guiSkins);
    vek_cloneObjectMember<IListOfObjects>(m_executableTextPrograms, p_src->m_executableTextPrograms);
    vek_cloneObjectMember<IResourcesPack>(m_resources, p_src->m_resources);
    m_graphNodePositions.copy(p_src->m_graphNodePositions);
}

// The first failing read ends it; what was read before keeps its new value.
bool_t Project::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    // This name goes with the reads of the three lists; the pack is read without a default class.
    static const String s_listClass("ListOfObjects");
    static const String s_noDefaultClass;
    bool_t exists = 0;
    // The order is that of the writer. The read of the name fills exists but nothing tests it, so
    // a missing name alone does not end the chain here.
    return WObject::readSerialized_This(p_deserializer) &&
           p_deserializer->readSingleStringVariable(vek_getSceneNameField(), exists, m_name, nullptr) &&
           vek_readObjectMember<IListOfObjects>(p_deserializer, sceneLevelsField(), m_sceneLevels,
                                                s_listClass) &&
           vek_readObjectMember<IListOfObjects>(p_deserializer, guiSkinsField(), m_guiSkins, s_listClass) &&
           vek_readObjectMember<IListOfObjects>(p_deserializer, executableTextProgramsField(),
                                                m_executableTextPrograms, s_listClass) &&
           vek_readObjectMember<IResourcesPack>(p_deserializer, resourcesField(), m_resources,
                                                s_noDefaultClass) &&
           vek_readGraphNodePositions(p_deserializer, m_graphNodePositions);
}

bool_t Project::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_simpleValues, bool_t p_header,
                                          bool_t& p_hasObjectMembers)
{
    // The name goes with the base, ahead of the flag test, because it also takes part in the
    // simple-value pass.
    if (!WObject::writeSerialized_This(p_serializer, p_simpleValues, p_header, p_hasObjectMembers) ||
        !vek_writeSceneName(p_serializer, m_name, p_simpleValues, p_header, p_hasObjectMembers)) {
        return 0;
    }
    // What follows is not simple values. With p_header also set the code goes on, so that the
    // lists, the pack and the positions are announced.
    if (p_simpleValues && !p_header) {
        return 1;
    }
    // The order must stay that of readSerialized_Backwards. A failure stops the chain, but what
    // was already written stays in the output.
    return vek_writeObjectMember<IListOfObjects>(p_serializer, sceneLevelsField(), m_sceneLevels, p_header,
                                                 p_hasObjectMembers) &&
           vek_writeObjectMember<IListOfObjects>(p_serializer, guiSkinsField(), m_guiSkins, p_header,
                                                 p_hasObjectMembers) &&
           vek_writeObjectMember<IListOfObjects>(p_serializer, executableTextProgramsField(),
                                                 m_executableTextPrograms, p_header, p_hasObjectMembers) &&
           vek_writeObjectMember<IResourcesPack>(p_serializer, resourcesField(), m_resources, p_header,
                                                 p_hasObjectMembers) &&
           vek_writeGraphNodePositions(p_serializer, m_graphNodePositions, p_header, p_hasObjectMembers);
}

const String& Project::getName() const
{
    return m_name;
}

void Project::setName(const String& p_name)
{
    m_name = p_name;
}

const IListOfObjects* Project::getSceneLevels()
{
    // Asking here does not make a list, so the caller must expect null.
    return m_sceneLevels;
}

IListOfObjects* Project::getMutableSceneLevels(bool_t p_addRef)
{
    if (m_sceneLevels == nullptr) {
        // The project keeps the reference that comes with creation; an addRef here would leave one
        // too many after releaseSceneLevels.
        m_sceneLevels = vek_createObject<IListOfObjects>();
        VEK_ASSERT(m_sceneLevels != NULL);
    }
    // p_addRef asks for a reference of the caller's own, which the caller must release; the
    // project's stays in place either way.
    return vek_handOutMember(m_sceneLevels, p_addRef);
}

void Project::releaseSceneLevels()
{
    vek_releaseMember(m_sceneLevels);
}

const IListOfObjects* Project::getGuiSkins()
{
    return m_guiSkins;
}

IListOfObjects* Project::getMutableGuiSkins(bool_t p_addRef)
{
    // The list is made only when somebody wants to change it, so a project read through
    // getGuiSkins alone is stored without one.
    if (m_guiSkins == nullptr) {
        m_guiSkins = vek_createObject<IListOfObjects>();
        VEK_ASSERT(m_guiSkins != NULL);
    }
    return vek_handOutMember(m_guiSkins, p_addRef);
}

void Project::releaseGuiSkins()
{
    // Callers that took their own reference keep the list; the project gives up just its one.
    vek_releaseMember(m_guiSkins);
}

const IListOfObjects* Project::getExecutableTextPrograms()
{
    return m_executableTextPrograms;
}

IListOfObjects* Project::getMutableExecutableTextPrograms(bool_t p_addRef)
{
    // A list that was read or cloned is handed out as it is; only a null member leads to a new
    // one.
    if (m_executableTextPrograms == nullptr) {
        m_executableTextPrograms = vek_createObject<IListOfObjects>();
        VEK_ASSERT(m_executableTextPrograms != NULL);
    }
    return vek_handOutMember(m_executableTextPrograms, p_addRef);
}

void Project::releaseExecutableTextPrograms()
{
    vek_releaseMember(m_executableTextPrograms);
}

IResourcesPack* Project::getResources(bool_t p_addRef)
{
    // Unlike the lists, a missing pack is not made: the result is null and no reference is added,
    // even with p_addRef set. The caller must test it before releasing.
    if (p_addRef && m_resources != nullptr) {
        m_resources->addRef();
    }
    return m_resources;
}

// The new reference is taken before the old one goes, so that setting the
// pack the project holds alone keeps it alive.
void Project::setResources(IResourcesPack* p_resources)
{
    if (p_resources != nullptr) {
        p_resources->addRef();
    }
    // The member already points to the new pack when the old one is released, so code run by that
    // release does not find a dying pack here. Setting a pack held once takes its count from 1 to
    // 2 and back to 1.
    IResourcesPack* previous = m_resources;
    m_resources = p_resources;
    if (previous != nullptr) {
        previous->release();
    }
}

const GraphNodePositions& Project::getGraphNodePositions() const
{
    return m_graphNodePositions;
}

GraphNodePositions& Project::getMutableGraphNodePositions()
{
    // Edits through this reference change the stored positions directly; the next copy or write
    // takes them as they are.
    return m_graphNodePositions;
}

}  // namespace vek
