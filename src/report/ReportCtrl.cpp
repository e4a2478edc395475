/*
 * Reads, merges and writes the annual report of a closing, held as a template document and a data
 * document. Bytes from a file are parsed into a builder, and a document accepted as data is put in
 * place by InstallData; comparing and refreshing then merge the template into it, and the notes
 * are renumbered. Saving and exporting render the data document to memory before the file is
 * written. A closing's file that is damaged is moved aside, or, if it cannot be moved, remembered
 * so that no save overwrites it. The controller in use is owned by g_openCtrl, while the report
 * context only points to it.
 */
#include "report/ReportCtrl.h"

#include "data/BokfData.h"
#include "data/DamagedFile.h"
#include "data/DataStrings.h"
#include "data/DataHost.h"
#include "platform/os/FileSystem.h"
#include "report/ReportBuilder.h"
#include "report/ReportContext.h"
#include "report/RepVisitorData.h"
#include "report/ReportSaver.h"
#include "report/RepTranslate.h"
#include "system/AppSupport.h"
#include "system/MessageBox.h"
#include "values/StrUtil.h"

#include <algorithm>

namespace {

// The not-found ids for template, data and import each start a run of four texts: not found,
// access, hardware, other. The export run has five, with disk full before other.
// ReportFileErrorText adds an offset to the first id, so the ids in between are taken although
// they have no name here.
enum : unsigned {
    IDS_TEMPLATE_NOT_FOUND = 63400,
    IDS_DATA_NOT_FOUND = 63404,
    IDS_IMPORT_NOT_FOUND = 63408,
    IDS_DATA_WRITE_HARDWARE = 63412,
    IDS_DATA_WRITE_FULL = 63413,
    IDS_DATA_WRITE_OTHER = 63414,
    IDS_EXPORT_NOT_FOUND = 63415,
    IDS_IMPORT_K2_IN_OTHER = 63420,
    IDS_IMPORT_NOT_K2 = 63421,
    IDS_IMPORT_PARSE_ERROR = 63422,
    IDS_IMPORT_WRONG_TYPE = 63423,
    IDS_DAMAGED_REPORT = 63434,
    IDS_EMPTY_REPORT = 63435,
    IDS_TEMPLATE_AS_REPORT = 63436,
    IDS_DAMAGED_REPORT_KEPT = 63437,
};

// The name a report that cannot be read is kept under, beside where it was.
constexpr const char kSetAsideStem[] = "ArDok-skadad";
constexpr const char kSetAsideExtension[] = ".bin";
constexpr int kMaxSetAsideNames = 999;

// The number of lines of a file's bytes, a last line without its end counted.
int LineCount(const std::string& bytes)
{
    int lines = 0;
    for (char c : bytes)
        if (c == '\n')
            ++lines;
    // "a\nb" has one line end and counts as 2 lines, "a\nb\n" also as 2, and empty bytes as 0.
    if (!bytes.empty() && bytes.back() != '\n')
        ++lines;
    return lines;
}

CString FolderOf(const char* path)
{
    CString p(path);
    const int slash = p.ReverseFind('/');
    // The slash is kept so that a file name can be appended directly; a path without one gives an
    // empty folder.
    return slash >= 0 ? p.Left(slash + 1) : CString();
}

// The causes the file messages tell apart.
enum FileCause { CAUSE_NOT_FOUND, CAUSE_ACCESS, CAUSE_INVALID, CAUSE_HARDWARE, CAUSE_FULL, CAUSE_OTHER };

FileCause CauseOf(unsigned error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return CAUSE_NOT_FOUND;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_SHARING_VIOLATION:
        return CAUSE_ACCESS;
    case ERROR_DIRECTORY:
    case ERROR_INVALID_HANDLE:
        return CAUSE_INVALID;
    case ERROR_GEN_FAILURE:
        return CAUSE_HARDWARE;
    case ERROR_DISK_FULL:
        return CAUSE_FULL;
    default:
        return CAUSE_OTHER;
    }
}

CString FileNameOf(const char* path)
{
    CString p(path);
    const int slash = p.ReverseFind('/');
    const int backslash = p.ReverseFind('\\');
    // The later separator wins, and a missing one is -1. For "a/b\c.bin" the positions are 1 and
    // 3, so the name starts at 4: "c.bin".
    const int cut = slash > backslash ? slash : backslash;
    return cut >= 0 ? p.Mid(cut + 1) : p;
}

bool IsFolderPath(const char* path)
{
    const uint32_t attributes = GetFileAttributes(path);
    // The invalid value has to be ruled out first, because it has every bit set and would pass the
    // folder test for a path that does not exist.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void Warn(const CString& text)
{
    // An empty text means that the failure is not to be reported, as for the causes that
    // ReportFileErrorText leaves without words.
    if (!text.IsEmpty())
        PMessageBoxWarning(text, "OK", 1, -1);
}

bool WriteReportFile(const char* path, std::string_view data)
{
    CReportContext& context = GetReportContext();
    // When this answers false, the caller reads GetLastError to choose its message, so a
    // replacement function has to leave a fitting error code behind.
    if (context.writeFile)
        return context.writeFile(path, data);
    return WriteFileAtomically(path, data);
}

bool FileExists(const char* path)
{
    return GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES;
}

std::unique_ptr<CReportCtrl> g_openCtrl;

} // namespace

CString ReportFileErrorText(CReportCtrl::FileRole role, bool writing, unsigned error)
{
    const FileCause cause = CauseOf(error);
    if (cause == CAUSE_INVALID)
        return CString();
    // Imports and templates use the reading texts whatever the writing flag says. Reading the data
    // file with access denied gives 63404 + 1 = 63405; a full disk has no text of its own here and
    // falls under other, offset 3.
    if (!writing || role == CReportCtrl::ROLE_IMPORT || role == CReportCtrl::ROLE_TEMPLATE) {
        const unsigned base = role == CReportCtrl::ROLE_TEMPLATE ? IDS_TEMPLATE_NOT_FOUND
                              : role == CReportCtrl::ROLE_IMPORT ? IDS_IMPORT_NOT_FOUND
                                                                 : IDS_DATA_NOT_FOUND;
        const unsigned offset = cause == CAUSE_NOT_FOUND ? 0 : cause == CAUSE_ACCESS ? 1 : cause == CAUSE_HARDWARE ? 2 : 3;
        return LoadResString(base + offset);
    }
    if (role == CReportCtrl::ROLE_EXPORT) {
        const unsigned offset = cause == CAUSE_NOT_FOUND ? 0
                                : cause == CAUSE_ACCESS  ? 1
                                : cause == CAUSE_HARDWARE ? 2
                                : cause == CAUSE_FULL    ? 3
                                                         : 4;
        return LoadResString(IDS_EXPORT_NOT_FOUND + offset);
    }
    // Writing the data file shares the not-found and access texts with reading it; the other
    // causes have write texts of their own.
    switch (cause) {
    case CAUSE_NOT_FOUND: return LoadResString(IDS_DATA_NOT_FOUND);
    case CAUSE_ACCESS: return LoadResString(IDS_DATA_NOT_FOUND + 1);
    case CAUSE_HARDWARE: return LoadResString(IDS_DATA_WRITE_HARDWARE);
    case CAUSE_FULL: return LoadResString(IDS_DATA_WRITE_FULL);
    default: return LoadResString(IDS_DATA_WRITE_OTHER);
    }
}

CString GetReportTemplatePath()
{
    return GetTemplateFilePath("ardok.mal");
}

CString GetReportDataPath()
{
    return GetBokfData().BuildBinFolderPath("ArDok.bin");
}

void CReportCtrl::SetDataDocument(std::unique_ptr<CReportDoc> doc)
{
    m_dataDocument = std::move(doc);
    // The document reports its changes through this controller's flags. Unlike InstallData, this
    // neither marks the document as data nor as modified, and null just releases the old one.
    if (m_dataDocument)
        m_dataDocument->Attach(&m_fileFlags);
}

void CReportCtrl::SetTemplateDocument(std::unique_ptr<CReportDoc> doc)
{
    m_templateDocument = std::move(doc);
}

// Answers -1 when the file could not be read, 0 when its contents were refused and 1 when it was
// parsed. The builder then holds whatever document came out of it, which the caller must still
// check for its kind.
int CReportCtrl::ReadFile(const char* path, FileRole role, CReportBuilder& builder)
{
    if (IsFolderPath(path))
        return -1;
    std::string bytes;
    if (!ReadWholeFile(path, bytes, kMaxReportFileBytes)) {
        // Fetched at once, before another system call can replace the code.
        const unsigned error = GetLastError();
        if (error != ERROR_FILE_TOO_LARGE) {
            Warn(ReportFileErrorText(role, false, error));
            return -1;
        }
        // No report is that large: refused as the reader refuses it, before anything is read.
        CString text;
        text.Format(LoadResString(IDS_REP_FILE_TOO_LARGE), FileNameOf(path).GetString());
        Warn(text);
        return 0;
    }
    return ParseReportBytes(bytes, FileNameOf(path), builder) ? 1 : 0;
}

// The document must not be null. It counts as modified from here on: the loads of a closing clear
// that afterwards, while an import leaves it, so that the next save writes the imported report.
void CReportCtrl::InstallData(std::unique_ptr<CReportDoc> doc)
{
    doc->MarkAsData();
    doc->SetName(LoadResString(IDS_REP_DATAOUT));
    m_dataDocument = std::move(doc);
    m_dataDocument->Attach(&m_fileFlags);
    m_dataDocument->SetModified();
}

int CReportCtrl::LoadTemplate(const char* path)
{
    CReportBuilder builder;
    builder.Reset(0);
    const int read = ReadFile(path, ROLE_TEMPLATE, builder);
    std::unique_ptr<CReportDoc> doc = builder.TakeDocument();
    // A file holding a data document is no template. On any refusal the template loaded earlier
    // stays in place.
    if (read != 1 || !doc || doc->m_data)
        return 0;
    m_templateDocument = std::move(doc);
    return 1;
}

int CReportCtrl::LoadDataFile(const char* path)
{
    if (m_dataDocument) {
        // Only the first button, Ja, lets the load go on. The old document is then released before
        // the file is read, so a failed read leaves the controller without one.
        if (PMessageBoxQuestion(LoadResString(IDS_REP_EDITED_DOCUMENT), "&Ja;&Nej", 1, 2) != 1)
            return 0;
        m_dataDocument.reset();
    }
    CReportBuilder builder;
    builder.Reset(0);
    const int read = ReadFile(path, ROLE_DATA, builder);
    std::unique_ptr<CReportDoc> doc = builder.TakeDocument();
    if (read != 1 || !doc || !doc->m_data)
        return 0;
    InstallData(std::move(doc));
    return 1;
}

int CReportCtrl::LoadDocuments()
{
    // An answer left over from an earlier load must not create a report in this one.
    m_newReportWanted = false;
    // A template that cannot be loaded does not stop the open; only the translation is skipped.
    if (LoadTemplate(GetReportTemplatePath()))
        ApplyTranslationFile(*this, true);
    const CString dataPath = GetReportDataPath();
    if (FileExists(dataPath)) {
        const int read = LoadClosingDataFile(dataPath);
        // This is the one outcome that fails the load: the file could not be read, or the user
        // kept the document already there. A file set aside gives 0 and the closing opens without
        // a report.
        if (read < 0)
            return 0;
        if (read == 0)
            return 1;
        CompareDocuments();
        RefreshDocument();
        // Installing and refreshing both mark the document as modified; without this, merely
        // opening a closing would lead to its report being written again.
        if (m_dataDocument)
            m_dataDocument->ClearFileModified();
    }
    return 1;
}

// Answers -1 when the load must stop and the file stays untouched, 0 when its contents were
// refused and it went to SetAsideDamagedFile, and 1 when the document is installed.
int CReportCtrl::LoadClosingDataFile(const char* path)
{
    if (m_dataDocument) {
        if (PMessageBoxQuestion(LoadResString(IDS_REP_EDITED_DOCUMENT), "&Ja;&Nej", 1, 2) != 1)
            return -1;
        m_dataDocument.reset();
    }
    std::string bytes;
    CRepReadFailure failure;
    if (!ReadWholeFile(path, bytes, kMaxReportFileBytes)) {
        const unsigned error = GetLastError();
        if (error != ERROR_FILE_TOO_LARGE) {
            // The file is there but cannot be read at all: nothing is known of what it holds,
            // so the open stops as it always did and the file stays where it is.
            Warn(ReportFileErrorText(ROLE_DATA, false, error));
            return -1;
        }
        failure.failed = true;
        failure.text.Format(LoadResString(IDS_REP_FILE_TOO_LARGE), FileNameOf(path).GetString());
        SetAsideDamagedFile(path, failure, bytes);
        return 0;
    }
    // The writer never writes a zero byte: zeros in the file (a disk block lost, a copy cut
    // short) could otherwise end up inside a text that reads as a shorter one.
    const size_t zero = bytes.find('\0');
    if (zero != std::string::npos) {
        failure.failed = true;
        // Lines count from 1, so it is one more than the line ends before the zero byte: in
        // "ab\ncd" followed by a zero, one line end precedes it and the line is 2.
        failure.line = 1 + static_cast<int>(std::count(bytes.begin(), bytes.begin() + static_cast<long>(zero), '\n'));
        failure.text = LoadResString(IDS_REP_ZERO_BYTES);
        SetAsideDamagedFile(path, failure, bytes);
        return 0;
    }
    CReportBuilder builder;
    builder.Reset(0);
    // An empty file is not parsed and leaves the failure unset, by which SetAsideDamagedFile knows
    // it from a damaged one.
    const int read = bytes.empty() ? 0 : ParseReportBytes(bytes, FileNameOf(path), builder, &failure);
    std::unique_ptr<CReportDoc> doc = builder.TakeDocument();
    // The writer ends every line, the last one too: a file whose last line is cut was read
    // only in part, even where its grammar could have ended.
    if (read == 1 && bytes.back() != '\n') {
        failure.failed = true;
        failure.line = LineCount(bytes);
        failure.text = LoadResString(IDS_REP_LAST_LINE_CUT);
    } else if (read == 1 && doc && doc->m_data) {
        InstallData(std::move(doc));
        return 1;
    }
    // A file that parsed but holds no data document also ends here with no failure set, and is
    // reported as a template in the report's place.
    SetAsideDamagedFile(path, failure, bytes);
    return 0;
}

void CReportCtrl::SetAsideDamagedFile(const char* path, const CRepReadFailure& failure, const std::string& bytes)
{
    // The file goes out of the report's way under a name of its own, its bytes as they were,
    // so that nothing read of it in part is ever written back over it.
    const CString folder = FolderOf(path);
    CString target;
    // The first free name is taken, so files set aside earlier survive: ArDok-skadad.bin, then
    // ArDok-skadad-2.bin, up to ArDok-skadad-999.bin.
    for (int n = 1; n <= kMaxSetAsideNames; ++n) {
        CString name = kSetAsideStem;
        if (n > 1)
            name.AppendFormat("-%d", n);
        name += kSetAsideExtension;
        if (!FileExists(folder + name)) {
            target = folder + name;
            break;
        }
    }
    const CString fileName = FileNameOf(path);
    const CString closing = ClosingLabel();
    // The target is empty when all the names are taken. That and a failed move end alike: the path
    // is remembered, and SaveIfModified leaves the file alone as long as it exists.
    const bool moved = !target.IsEmpty() && MoveFile(path, target);
    if (!moved) {
        m_protectedDataFile = path;
        CString text;
        text.Format(LoadResString(IDS_DAMAGED_REPORT_KEPT), closing.GetString(), fileName.GetString(), failure.line > 0 ? failure.line : 1,
                    failure.text.GetString());
        Warn(text);
        return;
    }
    const CString keptName = FileNameOf(target);
    CString text;
    // Three cases share the question: an empty file, a file that was read but is no report, and a
    // damaged one. Only the last names a line, and an unknown line is shown as 1.
    if (bytes.empty() && !failure.failed)
        text.Format(LoadResString(IDS_EMPTY_REPORT), closing.GetString(), fileName.GetString(), keptName.GetString());
    else if (!failure.failed)
        text.Format(LoadResString(IDS_TEMPLATE_AS_REPORT), closing.GetString(), fileName.GetString(), keptName.GetString());
    else
        text.Format(LoadResString(IDS_DAMAGED_REPORT), closing.GetString(), fileName.GetString(), failure.line > 0 ? failure.line : 1,
                    failure.text.GetString(), keptName.GetString());
    // An unattended open has nobody to ask: the closing opens without a report.
    if (GetDataHost().IsUnattended())
        return;
    // The report is not created here; the wish is kept until the caller fetches it with
    // TakeNewReportRequest.
    m_newReportWanted = PMessageBoxQuestion(text, "&Ja;&Nej", 1, 2) == 1;
}

bool CReportCtrl::TakeNewReportRequest()
{
    // Reading the wish also clears it, so one answer gives at most one new report.
    const bool wanted = m_newReportWanted;
    m_newReportWanted = false;
    return wanted;
}

int CReportCtrl::LoadTemplateAndCreateData()
{
    if (!LoadTemplate(GetReportTemplatePath()))
        return 0;
    CreateDataFromTemplate();
    if (m_dataDocument)
        m_dataDocument->ClearFileModified();
    return m_dataDocument ? 1 : 0;
}

void CReportCtrl::CreateDataFromTemplate()
{
    if (!m_templateDocument)
        return;
    if (m_dataDocument) {
        if (PMessageBoxQuestion(LoadResString(IDS_REP_NOT_SAVED), "&Ja;&Nej", 1, 2) != 1)
            return;
        m_dataDocument.reset();
    }
    // The data document is a copy, since the template itself is still needed for later
    // comparisons.
    InstallData(std::make_unique<CReportDoc>(*m_templateDocument));
}

void CReportCtrl::RefreshDocument()
{
    if (!m_templateDocument)
        return;
    // Without a data document the refresh starts from a fresh copy of the template.
    if (!m_dataDocument)
        CreateDataFromTemplate();
    if (!m_dataDocument)
        return;
    // The pointers are set before each use because loads and imports replace the documents; the
    // comparison would otherwise work on a released one.
    m_comparison.m_templateDocument = m_templateDocument.get();
    m_comparison.m_dataDocument = m_dataDocument.get();
    m_comparison.ApplyTemplate();
    m_dataDocument->MarkAsData();
    m_dataDocument->Attach(&m_fileFlags);
    m_dataDocument->SetModified();
    // Runs last, so that the numbers follow the headings as they stand after the merge.
    RenumberNotes();
}

CRepDiffDoc& CReportCtrl::CompareDocuments()
{
    m_comparison.m_templateDocument = m_templateDocument.get();
    m_comparison.m_dataDocument = m_dataDocument.get();
    m_comparison.Recompare();
    return m_comparison;
}

CRepNotMan& CReportCtrl::RenumberNotes()
{
    // Handed over anew each time, since the data document may have been replaced after the last
    // numbering.
    m_noteManager.SetDocument(m_dataDocument.get());
    m_noteManager.Renumber();
    return m_noteManager;
}

CArFieldMan& CReportCtrl::RefreshFieldValues()
{
    m_fieldMan.Reload(this);
    return m_fieldMan;
}

void CReportCtrl::ApplyFieldValues()
{
    if (!m_dataDocument)
        return;
    CRepFieldTab& table = m_dataDocument->m_fieldTab;
    // Names and values are paired by position, and the shorter list decides: with 5 names and 4
    // values, 4 pairs are copied and the fifth name is dropped.
    const size_t count = std::min(m_fieldMan.m_companyNames.size(), m_fieldMan.m_companyValues.size());
    std::vector<CString> names(m_fieldMan.m_companyNames.begin(), m_fieldMan.m_companyNames.begin() + count);
    std::vector<CString> values(m_fieldMan.m_companyValues.begin(), m_fieldMan.m_companyValues.begin() + count);
    // The cursor is reset even when the pairs turn out to be unchanged.
    table.m_cursor = -1;
    // The same pairs in the same order leave the document unchanged, so that a save does not
    // write the report again for nothing.
    if (names == table.m_names && values == table.m_values)
        return;
    table.m_names = std::move(names);
    table.m_values = std::move(values);
    table.SetModified();
}

// The callers make sure that there is a data document; it is not checked here.
int CReportCtrl::WriteDocument(const char* path, FileRole role, bool exportForm)
{
    if (IsFolderPath(path))
        return 0;
    // The text is completed in memory first, so the file is only touched once the whole report has
    // been rendered and finished.
    CRepStringOutput output;
    CReportSaver saver(&output);
    if (exportForm) {
        CRepVisitorExportDataDoc writer(&saver);
        writer.VisitDoc(m_dataDocument.get());
    } else {
        CRepVisitorData writer(&saver);
        writer.VisitDoc(m_dataDocument.get());
    }
    saver.Finish();
    if (!WriteReportFile(path, output.m_data)) {
        // Read before any message is built, as later calls may change the code.
        const unsigned error = GetLastError();
        // The closing's own report is one file of the closing's save: its failure is told as the
        // save's, naming the closing, the file and what is on the disk. The write is atomic, so
        // the old ArDok.bin stays as after the last save; the rest is on the disk when the
        // closing's data has no unsaved change.
        if (role == ROLE_DATA && CString(path) == GetReportDataPath())
            ReportSaveFailure(LoadResString(IDS_REPORT_FILE), error, !GetBokfData().IsModified());
        else
            Warn(ReportFileErrorText(role, true, error));
        return 0;
    }
    return 1;
}

int CReportCtrl::SaveDataFile(const char* path)
{
    if (!m_dataDocument || !WriteDocument(path, ROLE_DATA, false))
        return 0;
    // Cleared only after a successful write, so a report that failed to save is still modified and
    // is tried again at the next save.
    m_dataDocument->ClearFileModified();
    return 1;
}

int CReportCtrl::SaveIfModified()
{
    // A call that arrives while a save is still running, including while its error message is
    // shown, answers 0 and does not start a second write.
    if (m_saving)
        return 0;
    // Nothing to save counts as success, which lets an export continue with an unchanged report.
    if (!m_dataDocument || !m_dataDocument->IsFileModified())
        return 1;
    // A report file that could not be read nor set aside is never written over; the user was
    // told at the open that the report is not saved while that file is there.
    if (!m_protectedDataFile.IsEmpty() && m_protectedDataFile == GetReportDataPath() && FileExists(m_protectedDataFile))
        return 1;
    m_saving = true;
    const int result = SaveDataFile(GetReportDataPath());
    m_saving = false;
    return result;
}

int CReportCtrl::ExportDocument(const char* path)
{
    // The modified flag stays as it was: an export is no save of the closing's report.
    if (!m_dataDocument)
        return 0;
    return WriteDocument(path, ROLE_EXPORT, true);
}

int CReportCtrl::ImportDocumentFile(const char* path, int& isK2, int& isK3, bool quiet)
{
    isK2 = 0;
    isK3 = 0;
    CReportBuilder builder;
    builder.Reset(2);
    const int read = ReadFile(path, ROLE_IMPORT, builder);
    if (read < 0)
        return 0;
    // Both flags are taken from the builder even when the parse failed, so the caller learns them
    // for a refused file too.
    isK2 = builder.IsK2File() ? 1 : 0;
    isK3 = builder.IsK3File() ? 1 : 0;
    std::unique_ptr<CReportDoc> doc = builder.TakeDocument();
    // Returns 0 so that each check can warn and leave in one statement; quiet suppresses only the
    // warning.
    auto refuse = [quiet](unsigned id) {
        if (!quiet)
            Warn(LoadResString(id));
        return 0;
    };
    // The framework is compared before the parse result, so a K2 file brought into another closing
    // is refused for its framework even if it is also malformed.
    const bool k2Closing = ReportRuleFramework() == FRAMEWORK_K2;
    if (!k2Closing && isK2)
        return refuse(IDS_IMPORT_K2_IN_OTHER);
    if (k2Closing && !isK2)
        return refuse(IDS_IMPORT_NOT_K2);
    if (read != 1)
        return refuse(IDS_IMPORT_PARSE_ERROR);
    if (!doc || !doc->m_data)
        return refuse(IDS_IMPORT_WRONG_TYPE);
    // Everything that can refuse the file lies above, so the current report is replaced only by an
    // accepted one, and without a question.
    InstallData(std::move(doc));
    RenumberNotes();
    return 1;
}

int CReportCtrl::GetHighestOwnDocumentNumber()
{
    // Without a report the highest number is 0.
    if (!m_dataDocument)
        return 0;
    CRepVisitorGetMaxID visitor;
    visitor.VisitDoc(m_dataDocument.get());
    return visitor.m_highest;
}

CReportCtrl* GetReportCtrl()
{
    return GetReportContext().reportCtrl;
}

CReportCtrl* SetReportCtrl(CReportCtrl* ctrl)
{
    // The previous pointer is returned so that a caller can put it back; ownership does not change
    // hands.
    CReportCtrl* previous = GetReportContext().reportCtrl;
    GetReportContext().reportCtrl = ctrl;
    return previous;
}

CReportCtrl& RecreateOpenReportCtrl()
{
    // The old controller is taken out of the context and destroyed before the new one is made and
    // registered.
    DestroyOpenReportCtrl();
    g_openCtrl = std::make_unique<CReportCtrl>();
    SetReportCtrl(g_openCtrl.get());
    return *g_openCtrl;
}

CReportCtrl& EnsureOpenReportCtrl()
{
    // A controller registered through SetReportCtrl is used even if it is not the one owned here.
    CReportCtrl* ctrl = GetReportCtrl();
    return ctrl ? *ctrl : RecreateOpenReportCtrl();
}

void DestroyOpenReportCtrl()
{
    // The registration is cleared only when it points to the owned controller, and before that is
    // destroyed, so the context keeps no dangling pointer; one registered by someone else stays.
    if (g_openCtrl && GetReportCtrl() == g_openCtrl.get())
        SetReportCtrl(nullptr);
    g_openCtrl.reset();
}
