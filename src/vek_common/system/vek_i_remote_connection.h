// The file fetching of a remote peer's connection, as the clipboard uses it
// to bring a remote file list onto this machine. The connection belongs to
// a module outside this system: nothing here implements the interface. A
// connection is accepted when findClassGUID answers true for one of the two
// class GUIDs below and the object offers this interface.
#ifndef VEK_COMMON_SYSTEM_VEK_I_REMOTE_CONNECTION_H
#define VEK_COMMON_SYSTEM_VEK_I_REMOTE_CONNECTION_H

#include "vek_common/base/vek_types.h"
#include "vek_common/guids/vek_class_guid_lists.h"
#include "vek_common/object/vek_i_object.h"
#include "vek_common/object/vek_operation_lists.h"
#include "vek_common/text/vek_string.h"

// The connection classes whose objects may fetch clipboard files.
#define VEK_REMOTE_CONNECTION_CLASS_GUIDS(X)                                        \
    X(VEK_REMOTE_CONNECTION_FIRST_CLASS_GUID,  "0d8cba5f-dc5a-4e65-9f37-7ec1c429a8ee") \
    X(VEK_REMOTE_CONNECTION_SECOND_CLASS_GUID, "00b90271-355d-4d0a-bedf-b0be89417725")

VEK_REMOTE_CONNECTION_CLASS_GUIDS(VEK_DEFINE_CLASS_GUID)
VEK_DEFINE_CLASS_GUID_TABLE(VEK_REMOTE_CONNECTION_CLASS_GUID_TABLE, VEK_REMOTE_CONNECTION_CLASS_GUIDS);

namespace vek {

// Called once when a started transfer ends, from any thread, with the
// context given to fetchFile: status 0 when the file now exists at the
// destination directory followed by the file name, another value otherwise.
typedef int (*RemoteFileFetchCallback)(const void* p_context, int p_status);

// The operations of IRemoteConnection, in order (vek_operation_lists.h).
#define VEK_I_REMOTE_CONNECTION_OPERATIONS(X)                                                                 \
    /* Starts fetching the peer's file p_relativePath ("/" separated) into                                   \
       p_destinationDirectory (ending with "/") under p_destinationFileName;                                 \
       true when the transfer has started. */                                                                 \
    X(bool_t, fetchFile,                                                                                      \
      (const String& p_relativePath, const String& p_destinationDirectory, const String& p_destinationFileName, \
       RemoteFileFetchCallback p_callback, const void* p_context),                                            \
      (p_relativePath, p_destinationDirectory, p_destinationFileName, p_callback, p_context), )

class IRemoteConnection : public virtual IObject {
public:
    VEK_I_REMOTE_CONNECTION_OPERATIONS(VEK_DECLARE_PURE_OPERATION)
};

}  // namespace vek

#endif
