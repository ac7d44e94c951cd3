// Custom formats and framework objects on the CLIPBOARD: the owner's
// targets that are not standard names, and an object published as one vbf
// document whose only field is "fileObject".
#include "vek_common/base/vek_log.h"
#include "vek_common/object/vek_object_creation.h"
#include "vek_common/serialization/vek_i_deserializer.h"
#include "vek_common/serialization/vek_i_serializer.h"
#include "vek_common/serialization/vek_object_serialization_helpers.h"
#include "vek_system/x11/vek_x11_clipboard_support.h"
#include "vek_system/x11/vek_x11_window.h"

#include <X11/Xlib.h>

namespace vek {

namespace {

const char* const kClipboardObjectFieldName = "fileObject";

// Writes the header section (when the encoding has one) and the object.
// False with a warning when a pass fails: its bytes are no document.
bool_t serializeClipboardObject(ISerializer* p_serializer, IObject* p_object)
{
    const String fieldName(kClipboardObjectFieldName);
    if (p_serializer->isHeaderPassRequired()) {
        bool_t hasObjectMembers = 1;
        if (!p_serializer->beginWriteHeader()) {
            VEK_LOG_WARN("The object cannot be serialized to system clipboard data: unable to begin the header");
            return 0;
        }
        const bool_t declared = p_serializer->writeHeaderSingleObject<IObject>(fieldName, p_object, hasObjectMembers);
        p_serializer->endWriteHeader();
        if (!declared) {
            VEK_LOG_WARN("The object cannot be serialized to system clipboard data: unable to write the header");
            return 0;
        }
    }
    if (!p_serializer->writeSingleObject<IObject>(fieldName, p_object)) {
        VEK_LOG_WARN("The object cannot be serialized to system clipboard data: unable to write the object");
        return 0;
    }
    return 1;
}

}  // namespace

// Appends; duplicates stay. True also when the owner offers nothing.
bool_t X11Window::getAvailableCustomFormatsFromClipboard(List<String>& p_formats) const
{
    if (isClipboardConnectionLost()) {
        return 0;
    }
    Array<unsigned long> targets;
    enumTargetsAvailableFromClipboard(targets);
    for (size_t i = 0; i < targets.getSize(); ++i) {
        char* name = XGetAtomName(m_display, static_cast<Atom>(targets.m_data[i]));
        if (name == nullptr) {
            continue;
        }
        if (!vek_isStandardClipboardTargetName(name)) {
            p_formats.pushBack(String(name));
        }
        XFree(name);
    }
    return 1;
}

// A new object belonging to the caller, or null (also when the document
// holds no object field, which is no failure).
bool_t X11Window::getCustomObjectFromClipboard(const String& p_format, IObject*& p_object) const
{
    p_object = nullptr;
    Array<unsigned char> data;
    if (!getCustomDataFromClipboard(p_format, data)) {
        VEK_LOG_WARN("Unable to get custom data with format:%s from clipboard", p_format.getData());
        return 0;
    }
    IDeserializer* deserializer = dynamic_cast<IDeserializer*>(vek_createObjectFromName(String("VbfDeserializer")));
    VEK_ASSERT(deserializer != NULL);
    if (!deserializer->begin(data.m_data, data.getSize())) {
        VEK_LOG_WARN("The object cannot be deserialized from system clipboard data: unable to begin");
        deserializer->release();
        return 0;
    }
    bool_t exists = 0;
    const bool_t read =
        deserializer->readSingleObject<IObject>(String(kClipboardObjectFieldName), exists, &p_object, String());
    deserializer->end();
    deserializer->release();
    if (!read) {
        VEK_LOG_WARN("The object cannot be deserialized from system clipboard data: bad data format");
        // An object read in part is not handed out.
        if (p_object != nullptr) {
            p_object->release();
            p_object = nullptr;
        }
        return 0;
    }
    return 1;
}

// The object is only read; its bytes are copied into the stored payloads.
bool_t X11Window::setCustomObjectToClipboard(const String& p_format, IObject* p_object)
{
    if (p_object == nullptr) {
        VEK_LOG_WARN("Cannot set NULL object data to clipboard");
        return 0;
    }
    ISerializer* serializer = dynamic_cast<ISerializer*>(vek_createObjectFromName(String("VbfSerializer")));
    VEK_ASSERT(serializer != NULL);
    if (!serializer->begin()) {
        VEK_LOG_WARN("The object cannot be serialized to system clipboard data: unable to begin");
        serializer->release();
        return 0;
    }
    bool_t published = 0;
    if (serializeClipboardObject(serializer, p_object)) {
        Array<unsigned char> bytes;
        bytes.attachExternal(const_cast<unsigned char*>(serializer->getData()), serializer->getDataSize());
        published = setCustomDataToClipboard(p_format, bytes);
        if (!published) {
            VEK_LOG_WARN("Unable to set custom data with format:%s to clipboard", p_format.getData());
        }
    }
    serializer->end();
    serializer->release();
    return published;
}

}  // namespace vek
