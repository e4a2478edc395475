/*
 * Moves one document or note between reports by way of a temporary report controller. Export
 * copies the current heading into an empty temporary report and writes that to a file. Import
 * reads a file into such a temporary report, copies its first heading, or the first note inside a
 * notes document, into the open report, then renumbers the notes and reloads the document list.
 * The small finders decide whether a heading may travel, where it lands and whether its name is
 * already in use. The temporary report lives only as long as the call, so what stays in the open
 * report must be a copy tied to that report.
 */
#include "reporteditor/ArDocumentTransfer.h"

#include "data/BokfData.h"
#include "app/AppSettings.h"
#include "report/ReportContext.h"
#include "report/ReportCtrl.h"
#include "report/ReportDoc.h"
#include "reporteditor/ArCtrl.h"
#include "reporteditor/ArEditorView.h"
#include "reporteditor/ArTreeItemList.h"
#include "system/FileDialog.h"
#include "system/MessageBox.h"
#include "values/StrUtil.h"

#include <algorithm>
#include <exception>
#include <map>
#include <memory>

namespace {

enum : unsigned {
    IDS_ARDOC_NO_STATEMENT_EXPORT = 31850,
    IDS_ARDOC_NO_NOTES_EXPORT = 31851,
    IDS_ARDOC_ONLY_NUMBERED_NOTE = 31852,
    IDS_ARDOC_ONLY_WITH_MAIN = 31853,
    IDS_ARDOC_EXPORT_INTRO = 31854,
    IDS_ARDOC_EXPORT_TITLE = 31855,
    IDS_ARDOC_EXPORT_DONE = 31856,
    IDS_ARDOC_EXPORT_FAILED = 31857,
    IDS_ARDOC_IMPORT_TITLE = 31858,
    IDS_ARDOC_WRONG_FILE_TYPE = 31859,
    IDS_ARDOC_NOT_K2 = 31860,
    IDS_ARDOC_IMPORT_FAILED = 31861,
    IDS_ARDOC_NO_NOTES_DOCUMENT = 31862,
    IDS_ARDOC_ALREADY_EXISTS = 31863,
    IDS_ARDOC_CHECK_TRANSLATION = 31864,
    IDS_ARDOC_IMPORT_DONE = 31865,
    IDS_ARDOC_IMPORT_ERROR = 31866,
    IDS_ARDOC_FILTER = 31867,
    IDS_ARDOC_COPY_NAME = 31868,
    IDS_ARDOC_COPY_NAME_NUMBERED = 31869,
    IDS_ARDOC_EXPORT_BUTTONS = 31870,
    IDS_ARDOC_EXISTS_BUTTONS = 31871,
};

// The file dialogs' options.
constexpr DWORD kOverwritePrompt = 0x0002;
constexpr DWORD kHideReadOnly = 0x0004;
constexpr DWORD kPathMustExist = 0x0800;
constexpr DWORD kFileMustExist = 0x1000;

// The plain names of the statement documents.
const char* const kStatementNames[] = {"Resultaträkning", "Balansräkning", "Resultaträkning, funktionsindelad"};

// The arguments go to CString::Format as they are, so their types must fit the placeholders of the
// resource text. Pass strings as plain character pointers, as the callers do with GetString().
template <class... A>
CString Formatted(unsigned id, const A&... args)
{
    CString text;
    text.Format(LoadResString(id), args...);
    return text;
}

void Info(unsigned id) { PMessageBoxInfo(LoadResString(id), "OK", 1, -1); }
void Warning(const CString& text, const char* button = "OK") { PMessageBoxWarning(text, button, 1, -1); }

// The last dot must come after the last separator of either kind. In "C:\x.usd\file" the dot is at
// 4 and the separator at 8, so the path has no extension; with neither present both are -1 and the
// answer is false.
bool HasUsdExtension(const CString& path)
{
    const int dot = path.ReverseFind('.');
    const int slash = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    return dot > slash && EqualNoCaseSv(path.Mid(dot + 1), "USD");
}

// Either list may be null and is then skipped; with both null no name is taken.
bool IsNameTaken(const CReportDoc* doc, const CReportRub* targetList, const CString& name)
{
    if (doc)
        for (int i = 0; i < doc->GetHeadingCount(); ++i)
            if (doc->GetHeading(i)->GetName() == name)
                return true;
    if (targetList)
        for (int i = 0; i < targetList->GetSubHeadingCount(); ++i)
            if (targetList->GetSubHeading(i)->GetName() == name)
                return true;
    return false;
}

// The copy goes into the open report: it belongs to its documents and its file flags.
void Adopt(CReportRub& copy, CReportCtrl& open)
{
    // The flags must be those of the open report: the controller that the copy was read through is
    // gone when ImportInto returns.
    copy.MarkAsData();
    copy.Attach(&open.m_fileFlags);
    copy.SetModified();
}

// Each return of null comes before the first change to the open report's headings, so a refused
// file or a cancelled question leaves them as they were.
CReportRub* ImportInto(CArCtrl& ctrl, CReportCtrl& open, const CString& path)
{
    CReportDoc* doc = open.GetDataDocument();
    CReportCtrl temporary;
    if (!temporary.LoadTemplateAndCreateData())
        return nullptr;
    int isK2 = 0;
    int isK3 = 0;
    // Only the result 1 is success. On failure isK2 picks the message: under the K2 rules a file
    // not flagged as K2 gets its own text, other failures the general one.
    if (temporary.ImportDocumentFile(path, isK2, isK3, true) != 1) {
        if (ReportRuleFramework() == FRAMEWORK_K2 && !isK2)
            Warning(LoadResString(IDS_ARDOC_NOT_K2), "&OK");
        else
            Warning(LoadResString(IDS_ARDOC_IMPORT_FAILED));
        return nullptr;
    }
    CReportDoc* imported = temporary.GetDataDocument();
    CReportRub* source = imported ? imported->GetHeading(0) : nullptr;
    if (!source) {
        Warning(LoadResString(IDS_ARDOC_IMPORT_FAILED));
        return nullptr;
    }
    // The outer heading of the file decides the target. A note goes into the notes document with
    // the same id, so one from "S1000" is not put into "S2010"; without that document the import
    // stops.
    const bool inNotes = IsNotesDocument(source);
    CReportRub* notes = nullptr;
    if (inNotes) {
        notes = FindHeadingById(doc, source->GetDocumentId());
        if (!notes) {
            Warning(LoadResString(IDS_ARDOC_NO_NOTES_DOCUMENT));
            return nullptr;
        }
        // From here on source is the note itself, not the notes document that carried it.
        source = source->GetSubHeading(0);
        if (!source) {
            Warning(LoadResString(IDS_ARDOC_IMPORT_FAILED));
            return nullptr;
        }
    }

    auto indexIn = [&](const CReportRub* heading) {
        return inNotes ? notes->IndexOfSubHeading(heading) : doc->IndexOfHeading(heading);
    };
    // Takes over the heading and returns a plain pointer to it, fetched before the move empties
    // the unique_ptr. An index below 0 or above the count means last: with five headings, -1
    // becomes 5. The list that receives the heading is marked as modified too.
    auto insertAt = [&](int index, std::unique_ptr<CReportRub> heading) {
        CReportRub* placed = heading.get();
        Adopt(*heading, open);
        const int count = inNotes ? notes->GetSubHeadingCount() : doc->GetHeadingCount();
        if (index < 0 || index > count)
            index = count;
        if (inNotes)
            notes->InsertSubHeading(index, std::move(heading));
        else
            doc->InsertHeading(index, std::move(heading));
        if (inNotes)
            notes->SetModified();
        else
            doc->SetModified();
        return placed;
    };

    CReportRub* copy = nullptr;
    if (CReportRub* existing = FindHeadingByName(doc, *source, inNotes, notes)) {
        const CString question = Formatted(IDS_ARDOC_ALREADY_EXISTS, source->GetName().GetString());
        // Answer 1 replaces the existing heading, 2 keeps both, and any other answer cancels the
        // import.
        const int answer = PMessageBoxQuestion(question, LoadResString(IDS_ARDOC_EXISTS_BUTTONS), 1, 3);
        if (answer == 1) {
            // The index must be read before the removal, while existing is still in the list. If
            // it was 3, the copy is inserted at 3 and takes the old one's place.
            const int index = indexIn(existing);
            if (inNotes)
                notes->DeleteSubHeading(existing);
            else
                doc->RemoveHeading(existing);
            copy = insertAt(index, std::make_unique<CReportRub>(*source, true, nullptr));
        } else if (answer == 2) {
            // The name is changed on the temporary report's heading, so the copy made from it
            // already has the new one. It lands just after its namesake: existing at 3, copy at 4.
            source->SetName(MakeCopyName(doc, inNotes ? notes : nullptr, source->GetName()));
            copy = insertAt(indexIn(existing) + 1, std::make_unique<CReportRub>(*source, true, nullptr));
        } else {
            return nullptr;
        }
    } else {
        auto made = std::make_unique<CReportRub>(*source, true, nullptr);
        // The index stays -1, meaning last, for a document with an own id or when there is no
        // template to compare with.
        int index = -1;
        if (!made->IsOwnDocumentId())
            if (const CReportDoc* templateDocument = open.GetTemplateDocument()) {
                // The copy goes before the first heading that the template places later. If the
                // template has A, B, C, D and the open report A and D, an imported B finds D at
                // index 1 and is inserted there, between the two.
                std::map<CString, CString> later;
                templateDocument->CollectLaterDocIds(made->GetDocumentId(), inNotes, later);
                index = inNotes ? notes->IndexOfFirstSubHeadingInMap(later) : doc->FindFirstInMap(later);
            }
        copy = insertAt(index, std::move(made));
    }

    if (GetBokfData().GetEnglishSwitch() == 1)
        Info(IDS_ARDOC_CHECK_TRANSLATION);
    // The order matters: numbering comes first, then the list is rebuilt from the changed report,
    // and only then can the row of the copy be looked up. If no row is found, the import still
    // stands and just nothing is selected.
    open.RenumberNotes();
    ctrl.ReloadDocumentList();
    CArEditorView* view = ctrl.GetView();
    if (view)
        view->ShowHeadingFields();
    if (CArTreeItemList* list = ctrl.GetDocumentList())
        if (CArTreeItem* row = list->FindRow(copy)) {
            if (view)
                view->SelectDocumentRow(row);
            ctrl.SelectItem(row, 1);
        }
    Info(IDS_ARDOC_IMPORT_DONE);
    return copy;
}

} // namespace

bool IsNotesDocument(const CReportRub* heading)
{
    return heading && (heading->GetDocumentId() == "S1000" || heading->GetDocumentId() == "S2010");
}

// The whole name must match, so a heading called "Balansräkning 2" is not taken for a statement.
// Null gives false.
bool IsStatementHeading(const CReportRub* heading)
{
    if (!heading)
        return false;
    for (const char* name : kStatementNames)
        if (EqualNoCaseSv(heading->GetName(), name))
            return true;
    return false;
}

// The heading still belongs to the document; null comes back for a null document as well as for an
// unknown id.
CReportRub* FindHeadingById(const CReportDoc* doc, const char* documentId)
{
    if (!doc)
        return nullptr;
    for (int i = 0; i < doc->GetHeadingCount(); ++i)
        if (CReportRub* heading = doc->GetHeading(i); EqualNoCaseSv(heading->GetDocumentId(), documentId))
            return heading;
    return nullptr;
}

CReportRub* FindHeadingByName(const CReportDoc* doc, const CReportRub& heading, bool inNotes,
                              const CReportRub* notesHeading)
{
    // A search among the notes never falls back to the top-level headings, even when there is no
    // notes heading.
    if (inNotes) {
        if (!notesHeading)
            return nullptr;
        for (int i = 0; i < notesHeading->GetSubHeadingCount(); ++i)
            if (CReportRub* sub = notesHeading->GetSubHeading(i); EqualNoCaseSv(sub->GetName(), heading.GetName()))
                return sub;
        return nullptr;
    }
    if (!doc)
        return nullptr;
    for (int i = 0; i < doc->GetHeadingCount(); ++i)
        if (CReportRub* top = doc->GetHeading(i); EqualNoCaseSv(top->GetName(), heading.GetName()))
            return top;
    return nullptr;
}

CString MakeCopyName(const CReportDoc* doc, const CReportRub* targetList, const char* name)
{
    CString candidate = Formatted(IDS_ARDOC_COPY_NAME, name);
    // The plain copy name is tried first. If that and number 2 are both taken, the loop goes on to
    // 3, and so on until a name is free.
    for (int n = 2; IsNameTaken(doc, targetList, candidate); ++n)
        candidate = Formatted(IDS_ARDOC_COPY_NAME_NUMBERED, name, n);
    return candidate;
}

CString GetOwnDocumentFileFilter() { return LoadResString(IDS_ARDOC_FILTER); }

// Returns 0 for a refusal, a cancelled dialog and a failed write alike; the user learns the
// difference only from the messages.
int ExportArDocument(CArCtrl& ctrl, CWnd* owner)
{
    CReportRub* current = ctrl.GetCurrentHeading();
    CReportRub* top = ctrl.GetTopLevelHeading();
    if (!current || !top)
        return 0;
    if (IsStatementHeading(current)) {
        Info(IDS_ARDOC_NO_STATEMENT_EXPORT);
        return 0;
    }
    if (IsNotesDocument(current)) {
        Info(IDS_ARDOC_NO_NOTES_EXPORT);
        return 0;
    }
    // What passes is a top-level document, or a numbered note above level 3. An unnumbered level 2
    // heading is refused, with one message inside a notes document and another elsewhere.
    if (current->GetLevel() >= 3 || (!current->m_numberedNote && current != top)) {
        Info(current->GetLevel() == 2 && IsNotesDocument(top) ? IDS_ARDOC_ONLY_NUMBERED_NOTE
                                                              : IDS_ARDOC_ONLY_WITH_MAIN);
        return 0;
    }

    CReportCtrl temporary;
    if (!temporary.LoadTemplateAndCreateData() || !temporary.GetDataDocument())
        return 0;
    // A note travels inside its notes document, alone; a top-level document with everything
    // below it.
    temporary.GetDataDocument()->AppendHeading(
        std::make_unique<CReportRub>(*top, true, current == top ? nullptr : current));

    if (PMessageBoxQuestion(LoadResString(IDS_ARDOC_EXPORT_INTRO), LoadResString(IDS_ARDOC_EXPORT_BUTTONS), 1, 2) != 1)
        return 0;
    CString fileName;
    // Under the K2 rules a document named Policy is proposed as "K2 Policy.usd", otherwise as
    // "Policy.usd". The prefix is only for the reader: import takes the K2 flag from
    // ImportDocumentFile, not from the file name.
    fileName.Format(ReportRuleFramework() == FRAMEWORK_K2 ? "K2 %s.usd" : "%s.usd", current->GetName().GetString());
    CPFileDialog dialog(FALSE, "*.usd", fileName,
                        kHideReadOnly | kOverwritePrompt, GetOwnDocumentFileFilter(), owner, GetCommonFilesFolder());
    dialog.SetTitle(LoadResString(IDS_ARDOC_EXPORT_TITLE));
    if (dialog.DoModal() != IDOK)
        return 0;
    if (temporary.ExportDocument(dialog.GetPathName()) != 1) {
        Warning(LoadResString(IDS_ARDOC_EXPORT_FAILED));
        return 0;
    }
    Info(IDS_ARDOC_EXPORT_DONE);
    return 1;
}

CReportRub* ImportArDocument(CArCtrl& ctrl, CWnd* owner)
{
    CReportCtrl* open = ctrl.GetReportCtrl();
    if (!open || !open->GetDataDocument())
        return nullptr;
    CBokfData& data = GetBokfData();
    // Asked before the file chooser opens, so nobody picks a file for a report that cannot be
    // changed.
    if (!data.ConfirmStartModify(true) || data.IsWriteProtected() || data.IsLocked(true))
        return nullptr;

    // The filter lists the document files; a wildcard is no name the chooser can propose.
    CPFileDialog dialog(TRUE, "*.usd", nullptr, kHideReadOnly | kPathMustExist | kFileMustExist,
                        GetOwnDocumentFileFilter(), owner, GetCommonFilesFolder());
    dialog.SetTitle(LoadResString(IDS_ARDOC_IMPORT_TITLE));
    if (dialog.DoModal() != IDOK)
        return nullptr;
    const CString path = dialog.GetPathName();
    // The chooser's options require an existing file but not its type, so the extension is tested
    // before anything is read.
    if (!HasUsdExtension(path)) {
        Warning(LoadResString(IDS_ARDOC_WRONG_FILE_TYPE));
        return nullptr;
    }
    // Standard exceptions from reading or placing the document end here as a message and a null
    // result; the temporary controller has been destroyed by then.
    try {
        return ImportInto(ctrl, *open, path);
    } catch (const std::exception&) {
        Warning(Formatted(IDS_ARDOC_IMPORT_ERROR, ""));
        return nullptr;
    }
}
