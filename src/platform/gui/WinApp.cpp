#include "platform/gui/CmdUI.h"
#include "platform/gui/Menu.h"
#include "platform/gui/RecentFileList.h"
#include "platform/gui/SystemInfo.h"
#include "platform/os/PrivateProfile.h"

#include <algorithm>

BOOL CWinApp::ProcessMessageFilter(int, MSG*)
{
    return FALSE;
}

BOOL CWinApp::PreTranslateMessage(MSG*)
{
    return FALSE;
}

int CWinApp::GetProfileInt(const char* section, const char* entry, int defaultValue)
{
    return GetPrivateProfileInt(section, entry, defaultValue, m_pszProfileName);
}

CString CWinApp::GetProfileString(const char* section, const char* entry, const char* defaultValue)
{
    CString value;
    ReadProfileString(section, entry, defaultValue ? defaultValue : "", value, m_pszProfileName);
    return value;
}

BOOL CWinApp::WriteProfileInt(const char* section, const char* entry, int value)
{
    CString text;
    text.Format("%d", value);
    return WriteProfileString(section, entry, text);
}

BOOL CWinApp::WriteProfileString(const char* section, const char* entry, const char* value)
{
    if (m_pszProfileName.IsEmpty() || !section)
        return FALSE;
    return WritePrivateProfileString(section, entry, value, m_pszProfileName) ? TRUE : FALSE;
}

void CWinApp::LoadStdProfileSettings(UINT maxMRU)
{
    m_pRecentFileList.reset();
    if (maxMRU == 0)
        return;
    m_pRecentFileList = std::make_unique<CRecentFileList>(0xE110, "Recent File List", "File%d",
                                                          static_cast<int>(std::min(maxMRU, 16u)));
    m_pRecentFileList->ReadList(*this);
}

void CWinApp::SaveStdProfileSettings()
{
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList(*this);
}

void CWinApp::AddToRecentFileList(const char* path)
{
    if (m_pRecentFileList)
        m_pRecentFileList->Add(path);
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* ui)
{
    if (!ui)
        return;
    if (!m_pRecentFileList || m_pRecentFileList->GetCount() == 0 || !ui->m_pMenu)
    {
        ui->Enable(FALSE);
        return;
    }
    m_pRecentFileList->UpdateMenu(*ui->m_pMenu, ui->m_nIndex);
}

// ---- CRecentFileList ----------------------------------------------------------------------------

CRecentFileList::CRecentFileList(UINT start, const char* section, const char* entryFormat, int size)
    : m_start(start), m_section(section), m_entryFormat(entryFormat), m_size(std::clamp(size, 0, 16))
{
}

void CRecentFileList::Add(const char* path)
{
    if (!path || !*path || m_size == 0)
        return;
    CString name = path;
    auto same = std::find_if(m_names.begin(), m_names.end(), [&](const CString& n) { return n.CompareNoCase(name) == 0; });
    if (same != m_names.end())
        m_names.erase(same);
    m_names.insert(m_names.begin(), name);
    if (static_cast<int>(m_names.size()) > m_size)
        m_names.resize(static_cast<size_t>(m_size));
}

void CRecentFileList::Remove(int index)
{
    if (index >= 0 && index < GetCount())
        m_names.erase(m_names.begin() + index);
}

void CRecentFileList::ReadList(CWinApp& app)
{
    m_names.clear();
    for (int i = 1; i <= m_size; ++i)
    {
        CString entry;
        entry.Format(m_entryFormat, i);
        CString name = app.GetProfileString(m_section, entry, "");
        if (!name.IsEmpty())
            m_names.push_back(name);
    }
}

void CRecentFileList::WriteList(CWinApp& app) const
{
    if (m_size == 0)
        return;
    for (int i = 1; i <= m_size; ++i)
    {
        CString entry;
        entry.Format(m_entryFormat, i);
        const bool has = i <= GetCount();
        app.WriteProfileString(m_section, entry, has ? static_cast<const char*>(m_names[static_cast<size_t>(i - 1)]) : nullptr);
    }
}

int CRecentFileList::UpdateMenu(CMenu& menu, UINT index)
{
    // The list's old items after the first go; the first takes the newest name.
    for (UINT id = m_start + 1; id < m_start + static_cast<UINT>(m_size); ++id)
        menu.DeleteMenu(id, MF_BYCOMMAND);
    if (m_names.empty())
    {
        menu.EnableMenuItem(m_start, MF_BYCOMMAND | MF_GRAYED);
        return 1;
    }
    for (int i = 0; i < GetCount(); ++i)
    {
        CString text;
        text.Format("&%d %s", i + 1, static_cast<const char*>(m_names[static_cast<size_t>(i)]));
        UINT id = m_start + static_cast<UINT>(i);
        if (i == 0)
            menu.DeleteMenu(index, MF_BYPOSITION);
        menu.InsertMenu(index + static_cast<UINT>(i), MF_BYPOSITION | MF_STRING, id, text);
    }
    return GetCount();
}

// ---- Command line -------------------------------------------------------------------------------

void CCommandLineInfo::ParseParam(const char* param, BOOL flag, BOOL)
{
    CString p = param ? param : "";
    if (!flag)
    {
        if (m_strFileName.IsEmpty())
        {
            m_strFileName = p;
            if (m_nShellCommand == FileNew)
                m_nShellCommand = FileOpen;
        }
        return;
    }
    if (p.CompareNoCase("Embedding") == 0)
        m_bRunEmbedded = TRUE;
    else if (p.CompareNoCase("Automation") == 0)
        m_bRunAutomated = TRUE;
    else if (p.CompareNoCase("Unregserver") == 0 || p.CompareNoCase("Unregister") == 0)
        m_nShellCommand = AppUnregister;
    else if (p.CompareNoCase("Regserver") == 0 || p.CompareNoCase("Register") == 0)
        m_nShellCommand = AppRegister;
    if (m_bRunEmbedded || m_bRunAutomated)
        m_nShellCommand = m_nShellCommand == FileNew ? FileNothing : m_nShellCommand;
}

namespace {

bool IsKnownSwitch(const CString& name)
{
    for (const char* known : {"Embedding", "Automation", "Regserver", "Unregserver", "Register", "Unregister"})
        if (name.CompareNoCase(known) == 0)
            return true;
    return false;
}

} // namespace

std::vector<CString> SplitCommandLineWords(const char* commandLine)
{
    std::vector<CString> words;
    CString word;
    bool quoted = false, any = false;
    for (const char* p = commandLine ? commandLine : ""; *p; ++p)
    {
        if (*p == '"')
        {
            quoted = !quoted;
            any = true;
            continue;
        }
        if (*p == ' ' && !quoted)
        {
            if (any)
                words.push_back(word);
            word.Empty();
            any = false;
            continue;
        }
        word += *p;
        any = true;
    }
    if (any)
        words.push_back(word);
    return words;
}

void ParseCommandLine(const char* commandLine, CCommandLineInfo& info)
{
    const std::vector<CString> words = SplitCommandLineWords(commandLine);
    for (size_t i = 0; i < words.size(); ++i)
    {
        const CString& w = words[i];
        // A path of this system begins with "/": such a word is a switch only when it names one.
        bool flag = w.GetLength() > 1 && (w[0] == '-' || (w[0] == '/' && IsKnownSwitch(w.Mid(1))));
        info.ParseParam(flag ? static_cast<const char*>(w) + 1 : static_cast<const char*>(w), flag ? TRUE : FALSE,
                        i + 1 == words.size() ? TRUE : FALSE);
    }
}
