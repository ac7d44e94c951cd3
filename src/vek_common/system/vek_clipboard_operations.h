// The clipboard operations that the windows and the clipboard managers share,
// in interface order (vek_operation_lists.h). The list is written in three
// consecutive parts so that a manager can forward all but the file-list
// publish, which it carries out itself.
#ifndef VEK_COMMON_SYSTEM_VEK_CLIPBOARD_OPERATIONS_H
#define VEK_COMMON_SYSTEM_VEK_CLIPBOARD_OPERATIONS_H

#include "vek_common/base/vek_types.h"
#include "vek_common/containers/vek_array.h"
#include "vek_common/containers/vek_list.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/picture/vek_i_image.h"
#include "vek_common/system/vek_clipboard_file_descriptor.h"
#include "vek_common/text/vek_string.h"

// Lists the clipboard operations once as an X-macro, so that declarations and forwarders can be
// generated from the same entries. The caller passes a macro X taking five arguments: return type,
// name, parameter list, argument list and qualifier. This macro joins the three parts in interface
// order. The parts may be defined below it because they are expanded where the list is used, not
// here.
#define VEK_CLIPBOARD_OPERATIONS(X)                     \
    VEK_CLIPBOARD_OPERATIONS_BEFORE_FILE_LIST_PUBLISH(X) \
    VEK_CLIPBOARD_FILE_LIST_PUBLISH_OPERATIONS(X)        \
    VEK_CLIPBOARD_OPERATIONS_AFTER_FILE_LIST_PUBLISH(X)

// The parentheses around the parameter and argument lists keep their commas inside one macro
// argument: getCustomDataFromClipboard has two parameters, yet X still receives five arguments.
// The last argument is const for the queries and empty for the operations that change the
// clipboard, so X must accept an empty one. Results come back through non-const references, with
// bool_t left as the return value.
#define VEK_CLIPBOARD_OPERATIONS_BEFORE_FILE_LIST_PUBLISH(X)                                                    \
    X(bool_t, clearClipboard, (), (), )                                                                         \
    X(bool_t, isStringAvailableFromClipboard, (), (), const)                                                    \
    X(bool_t, getStringFromClipboard, (String & p_string), (p_string), const)                                   \
    X(bool_t, setStringToClipboard, (const String& p_string), (p_string), )                                     \
    X(bool_t, isImageAvailableFromClipboard, (), (), const)                                                     \
    X(bool_t, getImageFromClipboard, (IImage * &p_image), (p_image), const)                                     \
    X(bool_t, setImageToClipboard, (const IImage* p_image), (p_image), )                                        \
    X(bool_t, isCustomDataAvailableFromClipboard, (const String& p_format), (p_format), const)                  \
    X(bool_t, getAvailableCustomFormatsFromClipboard, (List<String> & p_formats), (p_formats), const)           \
    X(bool_t, getCustomDataFromClipboard, (const String& p_format, Array<unsigned char>& p_data),               \
      (p_format, p_data), const)                                                                                \
    X(bool_t, setCustomDataToClipboard, (const String& p_format, const Array<unsigned char>& p_data),           \
      (p_format, p_data), )                                                                                     \
    X(bool_t, isFileListAvailableFromClipboard, (), (), const)                                                  \
    X(bool_t, getFileListFromClipboard, (List<ClipboardFileDescriptor> & p_files), (p_files), const)

// A manager that expands just the other two parts has to define setFileListToClipboard itself. An
// operation moved into this part drops out of that manager's forwarding as well.
#define VEK_CLIPBOARD_FILE_LIST_PUBLISH_OPERATIONS(X) \
    X(bool_t, setFileListToClipboard, (const List<ClipboardFileDescriptor>& p_files), (p_files), )

// New entries belong in the part that matches their place in the interface, since the full list is
// simply the three parts one after another.
#define VEK_CLIPBOARD_OPERATIONS_AFTER_FILE_LIST_PUBLISH(X)                                                     \
    X(bool_t, getCustomObjectFromClipboard, (const String& p_format, IObject*& p_object), (p_format, p_object), \
      const)                                                                                                    \
    X(bool_t, setCustomObjectToClipboard, (const String& p_format, IObject* p_object), (p_format, p_object), )

#endif
