/*
 * Stores a program's name and content and moves them through copying and serialization. The public
 * read and write calls come from a macro that picks the passes, and the steps ending in _Backwards
 * do the work, starting with the WObject part so that the base's data comes first. Derived classes
 * call these same steps, so a change in field order or pass here reaches them too.
 */
#include "vek_language/programs/vek_program.h"

#include "vek_language/programs/vek_typed_program_class.h"

#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"

namespace vek {

namespace {

class ProgramPart : public SerializableClassPart<Program, ProgramReserved> {
public:
    using SerializableClassPart::SerializableClassPart;
};

// The string is built on the first call and lives until the program ends, so reading and writing
// share one spelling of the field name.
const String& programNameField()
{
    static const String s_name("name");
    return s_name;
}

const String& programContentField()
{
    static const String s_name("content");
    return s_name;
}

}  // namespace

Program::Program() : WObject(), m_name(), m_content(), m_reservedProgram(nullptr)
{
    // The object interface is set up before the part is created with a pointer to this object.
    WObject::initObjectInterface();
    m_reservedProgram = new ProgramPart(this);
    init_Backwards();
}

Program::~Program()
{
    release_Backwards();
    m_reservedProgram->destroy();
}

VEK_DEFINE_CLASS_IDENTITY(Program, WObject, VEK_PROGRAM_CLASS_GUID)
VEK_DEFINE_CLASS_CLEARING_AND_COPYING(Program, WObject)
VEK_DEFINE_PROGRAM_SERIALIZING(Program)

void Program::init_Backwards()
{
}

void Program::release_Backwards()
{
    m_name.clear();
    m_content.clear();
}

// Both strings are replaced by the source's, even when those are empty.
void Program::copy_Backwards(const Program* p_src)
{
    VEK_ASSERT(p_src != NULL);
    WObject::copy_This(p_src);
    m_name = p_src->m_name;
    m_content = p_src->m_content;
}

// The first failing read ends it; what was read before keeps its new value.
bool_t Program::readSerialized_Backwards(IDeserializer* p_deserializer)
{
    if (!WObject::readSerialized_This(p_deserializer)) {
        return 0;
    }
    // Filled by each read but not tested: an absent field is no failure, only a read that returns
    // false is.
    bool_t exists = 0;
    if (!p_deserializer->readSingleStringVariable(programNameField(), exists, m_name, nullptr)) {
        return 0;
    }
    return p_deserializer->readSingleStringVariable(programContentField(), exists, m_content, nullptr);
}

bool_t Program::writeSerialized_Backwards(ISerializer* p_serializer, bool_t p_attributesPass, bool_t p_header,
                                          bool_t& p_hasObjectMembers)
{
    if (!WObject::writeSerialized_This(p_serializer, p_attributesPass, p_header, p_hasObjectMembers)) {
        return 0;
    }
    // With p_header set, only the two header entries are written and no values; a failing name
    // entry stops the content entry.
    if (p_header) {
        return p_serializer->writeHeaderSingleStringVariable(programNameField(), m_name, p_hasObjectMembers) &&
               p_serializer->writeHeaderSingleStringVariable(programContentField(), m_content, p_hasObjectMembers);
    }
    // A binary encoding comes once with p_attributesPass 0 and writes name, then content. A text
    // encoding comes twice: pass 1 writes only the name, pass 0 only the content. Without the
    // binary test, the single binary pass would lose the name.
    const bool_t binary = p_serializer->isBinaryFormat();
    if ((binary || p_attributesPass) &&
        !p_serializer->writeSingleStringVariable(programNameField(), m_name, 1, nullptr)) {
        return 0;
    }
    if (binary || !p_attributesPass) {
        return p_serializer->writeSingleStringVariable(programContentField(), m_content, 0, nullptr);
    }
    return 1;
}

// Refers to the member itself, so a later setName shows through a kept reference.
const String& Program::getName() const
{
    return m_name;
}

void Program::setName(const String& p_name)
{
    m_name = p_name;
}

const String& Program::getContent() const
{
    return m_content;
}

void Program::setContent(const String& p_content)
{
    m_content = p_content;
}

ProgramReserved* Program::getProgramReserved()
{
    return m_reservedProgram;
}

}  // namespace vek

// Stands outside the namespace and, like the field names above, returns one string built on first
// use, so callers may keep the reference.
const vek::String& vek_getTypedProgramTypeField()
{
    static const vek::String s_name("type");
    return s_name;
}
