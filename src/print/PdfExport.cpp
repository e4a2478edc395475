/*
 * Writes the stored metafile pages that pass the selection into one PDF, and in mail mode hands
 * that file to a mail program. ExportPagesToPdf first settles the path (a private temporary
 * folder, the caller's path or the save dialog), then renders page by page, and only after a
 * successful close does it mail the file or ask its final question. The dialog and the mail sender
 * are process-wide and replaceable; without a sender of its own the export uses the desktop's mail
 * program. Each mail folder is removed either at once or when the program ends.
 */
#include "print/PdfExport.h"

#include "platform/os/FileSystem.h"
#include "platform/os/ShellLaunch.h"
#include "platform/os/SpecialFolders.h"
#include "print/MetaHandleStorage.h"
#include "print/PdfMetaDocument.h"
#include "print/PrintHandler.h"
#include "system/AppSupport.h"
#include "system/MessageBox.h"
#include "system/Path.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Empty until SetPdfSaveDialog is called; the export treats an empty dialog like a cancelled one.
PdfSaveDialog& SaveDialog()
{
    static PdfSaveDialog dialog;
    return dialog;
}

struct MailSeam
{
    PdfMailSender sender;
    // True when the sender returns only after the mail program is done with the attachment, so
    // that its folder can go at once.
    bool waits = false;
};

MailSeam& Mail()
{
    static MailSeam seam;
    return seam;
}

// Folders of attachments that a mail program may still read: removed when the program ends.
class CMailFolders
{
public:
    ~CMailFolders()
    {
        for (const std::string& folder : m_folders)
        {
            // The error_code overload reports a failed removal here instead of throwing out of a
            // destructor; such a folder is simply left behind.
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    }
    void Keep(const std::string& folder) { m_folders.push_back(folder); }

private:
    std::vector<std::string> m_folders;
};

CMailFolders& KeptMailFolders()
{
    static CMailFolders folders;
    return folders;
}

// Parts are trimmed and empty ones dropped: "anna,, bert " split at a comma gives "anna" and
// "bert".
std::vector<CString> SplitField(const CString& field, char separator)
{
    std::vector<CString> parts;
    int start = 0;
    while (start < field.GetLength())
    {
        int end = field.Find(separator, start);
        if (end < 0)
            end = field.GetLength();
        CString part = field.Mid(start, end - start);
        part.Trim();
        if (!part.IsEmpty())
            parts.push_back(part);
        start = end + 1;
    }
    return parts;
}

// The desktop's mail program through xdg-email.
int SendThroughDesktop(const CString& text)
{
    std::vector<CString> fields;
    int start = 0;
    // The text holds six fields separated by \x01, and missing ones become empty. The sixth takes
    // all that remains, a list of attachments separated by \x02.
    for (int i = 0; i < 6; ++i)
    {
        int end = i < 5 ? text.Find('\x01', start) : -1;
        if (end < 0)
            end = text.GetLength();
        fields.push_back(start <= text.GetLength() ? text.Mid(start, end - start) : CString());
        start = end + 1;
    }
    MailHandOver mail;
    mail.to = SplitField(fields[0], ',');
    mail.cc = SplitField(fields[1], ',');
    mail.subject = fields[3];
    mail.body = fields[4];
    mail.attachments = SplitField(fields[5], '\x02');
    // 2 is the one result that the export treats as a failure.
    return ShellComposeMail(mail) == kShellLaunchOk ? 0 : 2;
}

// A fresh folder only this user can enter, inside the temporary folder of the export.
bool MakePrivateMailFolder(CString& folder, std::string& native)
{
    CString base = GetTempFolder("PDFTEMP");
    std::string nativeBase;
    if (!ToNativePath(base, nativeBase))
        return false;
    if (nativeBase.empty() || nativeBase.back() != '/')
        nativeBase += '/';
    // mkdtemp replaces the six X in place with a unique ending and creates the folder with access
    // for its owner only, so the pattern must be a writable string.
    std::string pattern = nativeBase + "pdfXXXXXX";
    if (!mkdtemp(pattern.data()))
        return false;
    // Both forms of the name are returned: the native one for removing the folder later, the other
    // with its trailing backslash for appending the file name.
    native = pattern;
    folder = FromNativePath(pattern);
    AddBackslash(folder);
    return true;
}

void RemoveMailFolder(const std::string& native)
{
    std::error_code ignored;
    std::filesystem::remove_all(native, ignored);
}

// Tries the application's documents folder first, creating it if need be, then the user's personal
// folder, and last the current folder.
CString DefaultDialogFolder()
{
    CString folder;
    if (CAppSupport* app = GetAppSupport())
        folder = app->GetDocumentsFolder();
    if (!folder.IsEmpty() && CreateFolderPath(folder))
        return folder;
    if (GetShellFolderPath(folder, CSIDL_PERSONAL) && !folder.IsEmpty())
        return folder;
    folder = GetCurrentFolder();
    AddBackslash(folder);
    return folder;
}

}  // namespace

// The test for control characters compares unsigned values, since letters above 0x7F could
// otherwise be negative and turn into hyphens. " Balans: maj " gives "Balans- maj.pdf"; a blank
// name gives the standard name from the resources.
CString SuggestedPdfName(const CString& documentName)
{
    CString name = documentName;
    name.Trim();
    // A name is one file name: a slash or another character no file name may hold becomes a
    // hyphen ("Balans-/Resultatrapporter" gives "Balans--Resultatrapporter").
    for (int i = 0; i < name.GetLength(); ++i)
        if (std::strchr("/\\:*?\"<>|", name[i]) || static_cast<unsigned char>(name[i]) < 32)
            name.SetAt(i, '-');
    if (name.IsEmpty())
        return LoadResString(769);
    return name + ".pdf";
}

void SetPdfSaveDialog(PdfSaveDialog dialog) { SaveDialog() = std::move(dialog); }

void SetPdfMailSender(PdfMailSender sender, bool waitsForMailProgram)
{
    // Read before the move, after which the state of sender can no longer be relied on. Without a
    // sender the waiting flag is dropped, because it describes the given sender and not the
    // desktop's mail program.
    bool given = static_cast<bool>(sender);
    Mail().sender = std::move(sender);
    Mail().waits = given && waitsForMailProgram;
}

// first and last are compared as 0-based indexes, both inclusive. With first 1, last 3 and only
// odd set, just index 2 (page 3) passes. The odd and even flags apply inside the range, so with
// neither set no page passes.
bool PdfPagePassesSelection(int index, const PageSelection* selection)
{
    if (!selection)
        return true;
    if (index < selection->first || index > selection->last)
        return false;
    // Page numbers count from 1: index 0 is page 1, an odd page.
    return index % 2 == 0 ? selection->odd != 0 : selection->even != 0;
}

bool ExportPagesToPdf(CPrintHandler& job, bool mailMode, bool askWhenDone, CString* folderOrPath,
                      const PageSelection* selection, bool directMode)
{
    return ExportPagesToPdf(job.Storage(), mailMode, askWhenDone, folderOrPath, selection, directMode);
}

bool ExportPagesToPdf(CMetaHandleStorage& storage, bool mailMode, bool askWhenDone, CString* folderOrPath,
                      const PageSelection* selection, bool directMode)
{
    const std::vector<CMetaPage>& pages = storage.m_pages;
    int count = static_cast<int>(pages.size());
    bool anyPage = false;
    for (int i = 0; i < count && !anyPage; ++i)
        anyPage = PdfPagePassesSelection(i, selection);
    // Checked before a folder is made or the dialog shown, so an empty selection leaves nothing
    // behind.
    if (!anyPage)
    {
        WarningBoxId(770);
        return false;
    }

    CString path;
    std::string mailFolder;
    if (mailMode)
    {
        // The attachment keeps its one name, so it lives in a folder of its own that nobody
        // else can enter.
        CString folder;
        if (!MakePrivateMailFolder(folder, mailFolder))
        {
            WarningBoxId(763);
            return false;
        }
        path = folder + LoadResString(769);
    }
    else
    {
        // An empty string is filled in so that the dialog has a folder to start in; a null pointer
        // leaves the initial folder empty.
        if (folderOrPath && folderOrPath->IsEmpty())
            *folderOrPath = DefaultDialogFolder();
        if (directMode && folderOrPath)
            path = *folderOrPath;
        else
        {
            CPdfSaveDialogRequest request;
            request.defaultExtension = "*.pdf";
            request.fileName = SuggestedPdfName(storage.m_documentName);
            request.filter = StrFormatRes(775, "*.pdf", "*.pdf");
            request.initialFolder = folderOrPath ? *folderOrPath : CString();
            request.title = LoadResString(774);
            request.flags = kPdfDialogHideReadOnly | kPdfDialogOverwritePrompt;
            CString chosen;
            // A file dialog may change the process's current folder; the program's relative
            // paths must not follow it.
            CString current = GetCurrentDirectory();
            // A missing dialog, a cancelled one and an empty answer all end the export without a
            // message.
            bool chose = SaveDialog() && SaveDialog()(request, chosen) && !chosen.IsEmpty();
            if (!current.IsEmpty())
                SetCurrentDirectory(current);
            if (!chose)
                return false;
            path = chosen;
            // The folder part goes back to the caller, who can pass it in again to start the next
            // dialog there.
            if (folderOrPath)
                SplitPath(chosen, folderOrPath, nullptr, nullptr);
        }
    }

    CPdfMetaDocument document(-1, -1);
    int error = document.Open(path);
    for (int i = 0; i < count && !error; ++i)
    {
        if (!PdfPagePassesSelection(i, selection))
            continue;
        const CEnhMetaFile* meta = pages[static_cast<size_t>(i)].m_hMeta;
        static const uint8_t kNoBytes = 0;
        // A page without metafile data is not skipped: it goes on to the size lookup and
        // RenderPage with a valid pointer and size 0.
        const uint8_t* data = meta && !meta->bits.empty() ? meta->bits.data() : &kNoBytes;
        size_t size = meta ? meta->bits.size() : 0;
        double width, height;
        // Asked for each page, so pages of different sizes can share one document.
        GetPdfPageSize(data, size, width, height);
        error = document.RenderPage(data, size, width, height);
    }
    // The document is closed after a failed page too. The first error is kept; the one from Close
    // counts only when rendering went well.
    if (document.IsOpen())
    {
        int closeError = document.Close();
        if (!error)
            error = closeError;
    }
    if (error)
    {
        if (mailMode)
            RemoveMailFolder(mailFolder);
        WarningBoxId(763);
        return false;
    }

    bool ok = true;
    if (mailMode)
    {
        // Five separators leave the first five fields empty and make the path the sixth, the
        // attachment.
        CString text("\x01\x01\x01\x01\x01");
        text += path;
        int result = Mail().sender ? Mail().sender(text) : SendThroughDesktop(text);
        if (result == 2)
        {
            WarningBoxId(607);
            ok = false;
        }
        // After a failure, or with a sender that waits, nobody needs the attachment any more.
        // Otherwise the mail program may still be reading it, so the folder stays until the
        // program ends.
        if (!ok || Mail().waits)
            RemoveMailFolder(mailFolder);
        else
            KeptMailFolders().Keep(mailFolder);
    }

    if (ok && askWhenDone)
    {
        CString question = LoadResString(mailMode ? 777 : 776);
        CString buttons = LoadResString(778);
        // Answer 1 makes the result false although the PDF has been written, and in mail mode
        // handed over; nothing is undone.
        if (PMessageBoxQuestion(question, buttons, 2, 1) == 1)
            return false;
    }
    return ok;
}
