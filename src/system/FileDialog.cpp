/*
 * Prepares requests for the desktop's file and folder choosers and interprets what comes back.
 * CPFileDialog settles folder, file name and filter in its constructor, and DoModal fills the
 * request and completes the chosen path. CSelectFolderDialog repairs its start folder first and
 * then repeats the chooser until a folder is accepted or the user cancels.
 * SaveFileWithFolderChoice builds on it to retry a failed file creation elsewhere.
 */
#include "system/FileDialog.h"

#include "platform/gui/FileChooser.h"
#include "system/AppSupport.h"
#include "system/BinaryFile.h"
#include "system/MessageBox.h"
#include "system/Path.h"
#include "values/StrUtil.h"

namespace {

CString DocumentsFolder()
{
    CAppSupport* app = GetAppSupport();
    return app ? app->GetDocumentsFolder() : CString();
}

// Tells a full path from a bare or relative name, which SetStartFolder does not accept as a start
// folder.
bool HasDriveOrServer(const CString& path)
{
    CString server, drive;
    SplitUncPath(path, &server, nullptr, &drive, nullptr, nullptr, nullptr);
    // A Linux path from the root counts as one with a drive.
    return !server.IsEmpty() || !drive.IsEmpty() || (!path.IsEmpty() && path[0] == '/');
}

CString WithoutTrailingSeparator(CString path)
{
    // The length test keeps a lone "/" whole, as cutting it would leave an empty path.
    if (path.GetLength() > 1 && (path[path.GetLength() - 1] == '/' || path[path.GetLength() - 1] == '\\'))
        path = path.Left(path.GetLength() - 1);
    return path;
}

bool IsFolder(const CString& path)
{
    return GetPathStatus(path) == 0;
}

} // namespace

// ---- CPFileDialog -------------------------------------------------------------------------------

CPFileDialog::CPFileDialog(BOOL openDialog, const char* defaultExt, const char* fileName, DWORD flags,
                           const char* filter, CWnd* parent, const char* initialFolder)
    : m_open(openDialog), m_defaultExt(defaultExt ? defaultExt : ""), m_flags(flags), m_filter(filter ? filter : ""),
      m_parent(parent)
{
    if (fileName && *fileName)
        m_fileName = MakeValidFileName(fileName);
    SetInitialFolder(initialFolder);
    if (!m_defaultExt.IsEmpty() && !m_filter.IsEmpty())
    {
        // Labels and patterns alternate in the filter, so half the field index is the entry: in
        // "Text|*.txt|All|*.*" the pattern "*.*" is field 3 and gives entry 1. Without a match the
        // index stays -1.
        int field = FindFieldIndex(m_filter, m_defaultExt, "|", false);
        if (field >= 0)
            m_filterIndex = field / 2;
    }
}

void CPFileDialog::SetInitialFolder(const char* folder)
{
    if (!folder || !*folder)
    {
        m_initialFolder.Empty();
        return;
    }
    // The folder is created as soon as it is set, before any dialog is shown, and the result of
    // the creation is not checked.
    m_initialFolder = CString(folder).Left(259);
    CreateFolderPath(m_initialFolder);
}

void CPFileDialog::OnInitDone()
{
    m_shownTitle = m_title;
    m_shownFilter = m_filterIndex;
}

void CPFileDialog::OnTypeChange(int filter)
{
    m_filterIndex = filter;
}

INT_PTR CPFileDialog::DoModal()
{
    // This must run before the request is filled, because the title and filter entry are taken
    // from the values it settles. Being virtual, it lets a derived class change them.
    OnInitDone();
    CFileChooserRequest request;
    request.open = m_open != FALSE;
    request.owner = m_parent;
    request.title = m_shownTitle;
    request.initialFolder = m_initialFolder;
    request.fileName = m_fileName;
    request.filters = SplitFileFilter(m_filter);
    request.filterIndex = m_shownFilter;
    const bool ok = ChooseFile(request);
    // Handled before the cancel test, so a changed filter entry is remembered even when the user
    // cancels. A negative value leaves the index alone.
    if (request.chosenFilter >= 0 && request.chosenFilter != m_filterIndex)
        OnTypeChange(request.chosenFilter);
    if (!ok)
        return IDCANCEL;
    m_path = request.path;
    // A saved file without an extension takes the default one.
    if (!m_open && !m_defaultExt.IsEmpty() && GetFileExt().IsEmpty())
    {
        // "*.txt" is reduced to "txt", so "report" becomes "report.txt". "*.*" leaves "*", which
        // is no extension, and nothing is added.
        CString ext = m_defaultExt;
        if (ext.Left(2) == "*.")
            ext = ext.Mid(2);
        if (!ext.IsEmpty() && ext.Find('*') < 0)
            m_path += "." + ext;
    }
    return IDOK;
}

CString CPFileDialog::GetFileName() const
{
    return GetFileNameOfPath(m_path);
}

CString CPFileDialog::GetFileExt() const
{
    CString ext = GetExtensionOfPath(m_path);
    return ext.Left(1) == "." ? ext.Mid(1) : ext;
}

// ---- CSelectFolderDialog ------------------------------------------------------------------------

CSelectFolderDialog::CSelectFolderDialog(DWORD flags, const char* filter, CWnd* parent, const char* startFolder)
    : m_flags(flags), m_filter(filter ? filter : ""), m_parent(parent)
{
    // This can show a warning or a question, so message boxes may appear during construction,
    // before DoModal. The constructor drops its result.
    SetStartFolder(startFolder);
    m_currentFolder.Empty();
}

bool CSelectFolderDialog::SetStartFolder(const char* folder)
{
    bool result = true;
    CString given = folder ? folder : "";
    if (!given.IsEmpty())
    {
        // The given folder is kept unless a branch below replaces it. If no documents folder is
        // known, a bare name stays and no warning appears.
        m_startFolder = given;
        if (!HasDriveOrServer(given))
        {
            CString documents = DocumentsFolder();
            if (!documents.IsEmpty())
            {
                CString text;
                text.Format(LoadResString(887), static_cast<const char*>(given),
                            static_cast<const char*>(GetDocumentsDisplayPath(documents)));
                WarningBox(text);
                m_startFolder = documents;
            }
        }
        else if (!IsFolder(given))
        {
            // The separator is cut first so that the last folder counts as the name: "/data/firm/"
            // splits into "firm" and its parent "/data".
            CString path = WithoutTrailingSeparator(given);
            CString name = GetFileNameOfPath(path);
            CString parent = GetParentFolder(path);
            CString question;
            question.Format(LoadResString(885), static_cast<const char*>(path), static_cast<const char*>(name),
                            static_cast<const char*>(parent));
            if (PMessageBoxQuestion(question, LoadResString(886), 1, 2) == 1)
                CreateFolderPath(path);
            else
            {
                m_startFolder = DocumentsFolder();
                result = false;
            }
        }
    }
    else
        m_startFolder = DocumentsFolder();
    // Applies to whichever folder was settled above, so a missing documents folder is made as
    // well.
    if (!m_startFolder.IsEmpty())
        CreateFolderPath(m_startFolder);
    return result;
}

CString CSelectFolderDialog::GetCaption() const
{
    return m_title.IsEmpty() ? LoadResString(758) : m_title;
}

// An empty path is accepted only once an earlier choice has set the current folder. A refused path
// leaves that folder unchanged.
bool CSelectFolderDialog::OnFileNameOK(const CString& path)
{
    if (path.IsEmpty())
        return !m_currentFolder.IsEmpty();
    if (!IsFolder(path))
        return false;
    m_currentFolder = path;
    return true;
}

INT_PTR CSelectFolderDialog::DoModal()
{
    CString start = m_startFolder;
    for (;;)
    {
        CString chosen;
        if (!ChooseFolder(m_parent, GetCaption(), start, chosen))
            return IDCANCEL;
        if (OnFileNameOK(chosen))
            return IDOK;
        // Not a folder: the chooser opens again where the user was.
        start = GetFolderOfPath(chosen);
        // With no folder part there is nowhere to reopen, so the loop ends as a cancel instead of
        // asking forever.
        if (start.IsEmpty())
            return IDCANCEL;
    }
}

// ---- Saving with a folder choice ----------------------------------------------------------------

bool SaveFileWithFolderChoice(CFile& file, CString& path, unsigned flags, const char* messagePattern)
{
    // Each round tries the current path, and only a successful open or the user giving up ends the
    // loop. path is changed in place, so after giving up in a later round it holds the last
    // location tried.
    for (;;)
    {
        if (file.Open(path, flags | CFile::modeCreate))
            return true;
        CString message;
        message.Format(messagePattern && *messagePattern ? messagePattern : static_cast<const char*>(LoadResString(881)),
                       static_cast<const char*>(path));
        if (PMessageBoxQuestion(message + "\r\n\r\n" + LoadResString(882), LoadResString(883), 1, 2) != 1)
            return false;
        CSelectFolderDialog chooser(0, "Mappar|*.~~XXX~~||||", nullptr, nullptr);
        if (chooser.DoModal() != IDOK)
            return false;
        CString folder = chooser.GetFolderPath();
        // The folder needs its closing separator before the name is joined on. Only the folder
        // changes: "/a/list.txt" with "/b" chosen becomes "/b/list.txt".
        AddBackslash(folder);
        path = folder + GetFileNameOfPath(path);
    }
}
