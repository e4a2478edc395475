/*
 * Empties the reply before invoking the command, so text from an earlier call cannot linger.
 */
#include "platform/com/DorregExportDispatch.h"

HRESULT CDorregExportDispatch::RunCommand(const CString& xml, CString& reply)
{
    reply.Empty();
    return InvokeHelper(kDorregRunCommandId, DISPATCH_METHOD, VT_BSTR, &reply, VTS_BSTR, xml.GetString());
}
