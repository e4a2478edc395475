// The editor's text-style commands: the properties of a row, a cell or column heading, a text
// and a heading, and the one key that picks among them by the focus.

#include "reporteditor/ArDlg.h"

#include "platform/gui/CmdUI.h"

namespace {
bool IsStyleCommand(UINT id)
{
    return (id >= 45003 && id <= 45006) || id == 33063;
}
} // namespace

bool CArDlg::OnStyleCommand(UINT id)
{
    return IsStyleCommand(id);
}

bool CArDlg::UpdateStyleCommand(UINT id, CCmdUI* cmd)
{
    if (!IsStyleCommand(id))
        return false;
    cmd->Enable(FALSE);
    return true;
}
