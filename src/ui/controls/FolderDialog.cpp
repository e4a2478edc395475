/*
 * Runs the folder chooser and turns its answer into 1 or 2. DoModal drives the callbacks itself:
 * OnMessage leads to OnInitialized before the chooser opens, and OnSelChanged stores the folder
 * once one was chosen.
 */
#include "ui/controls/FolderDialog.h"

#include "platform/text/CodePage.h"
#include "values/StrUtil.h"

namespace {

constexpr UINT kBrowseInitialized = 1;

}  // namespace

// Null texts become empty strings; the owner is kept as a bare pointer and must outlive DoModal.
CFolderDialog::CFolderDialog(const char* initialFolder, const char* title, CWnd* owner)
    : m_initialFolder(initialFolder ? initialFolder : ""), m_title(title ? title : ""), m_owner(owner)
{
}

int CFolderDialog::DoModal()
{
    m_resultPath = m_initialFolder;
    OnMessage(nullptr, kBrowseInitialized, 0);
    CString chosen;
    if (!ChooseFolder(m_owner, m_title, m_initialFolder, chosen) || chosen.IsEmpty())
        return 2;
    OnSelChanged(chosen);
    return 1;
}

void CFolderDialog::OnInitialized()
{
    SetStatusText(ShortenFolderText(m_initialFolder));
}

void CFolderDialog::OnSelChanged(const CString& path)
{
    m_resultPath = path;
    SetStatusText(ShortenFolderText(m_resultPath));
}

void CFolderDialog::OnMessage(HWND window, UINT message, LPARAM)
{
    m_browser = window;
    if (message == kBrowseInitialized)
        OnInitialized();
}

CString ShortenFolderText(const CString& text)
{
    // A text of 35 characters passes unchanged; one of 36 becomes 38 long.
    if (text.GetLength() > 35)
        return text.Left(35) + "...";
    return text;
}

int ShowOutOfMemoryMessage()
{
    return ShowOutOfMemoryWarning();
}
