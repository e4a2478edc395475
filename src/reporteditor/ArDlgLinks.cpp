// The editor's link commands: references of a table and the tracing of a cell's accounts.

#include "reporteditor/ArDlg.h"

#include "platform/gui/CmdUI.h"

namespace {
bool IsLinkCommand(UINT id)
{
    return id == 45008 || id == 45009;
}
} // namespace

bool CArDlg::OnLinkCommand(UINT id)
{
    return IsLinkCommand(id);
}

bool CArDlg::UpdateLinkCommand(UINT id, CCmdUI* cmd)
{
    if (!IsLinkCommand(id))
        return false;
    cmd->Enable(FALSE);
    return true;
}
