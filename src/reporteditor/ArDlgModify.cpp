// The editor's document-properties commands: "Ändra dokument" and the new own document or note.

#include "reporteditor/ArDlg.h"

#include "platform/gui/CmdUI.h"

namespace {
constexpr UINT kModifyCommands[] = {9827, 45000, 40801, 1666, 1007, 9519};

bool IsModifyCommand(UINT id)
{
    for (UINT c : kModifyCommands)
        if (c == id)
            return true;
    return false;
}
} // namespace

void CArDlg::ModifyDocument(int, int, int)
{
}

bool CArDlg::OnModifyCommand(UINT id)
{
    return IsModifyCommand(id);
}

bool CArDlg::UpdateModifyCommand(UINT id, CCmdUI* cmd)
{
    if (!IsModifyCommand(id))
        return false;
    cmd->Enable(FALSE);
    return true;
}
