/*
 * Links a report table's rows or amount cells to rows of a reference template, editing a working
 * copy held by CARKopplaRefData. LinkReferences builds that data object and runs the dialog on it.
 * Choosing a source reads a template, which fills the headings, then the alternatives, and finally
 * hands both selections to the data object, so a change at one step refreshes those after it.
 * m_filling marks combo fills made by code, so that OnControlChanged ignores the notifications
 * they cause. Confirm applies the working copy to the report and remembers the template choice for
 * the next opening.
 */
#include "reporteditor/ArKopplaRefDlg.h"

#include "app/StartupRegistry.h"
#include "mainwindow/SieExport.h"
#include "report/ReportContext.h"
#include "report/ReportCtrl.h"
#include "report/ReportDoc.h"
#include "report/RepTabell.h"
#include "reporteditor/ArKopplaRefPreview.h"
#include "system/FileDialog.h"
#include "system/MessageBox.h"
#include "values/StrUtil.h"

#include <filesystem>

namespace {

constexpr unsigned IDS_KOPPLAREF_K2_REFUSAL = 32530;
constexpr unsigned IDS_KOPPLAREF_SEVERAL_COLUMNS = 32535;
constexpr unsigned IDS_KOPPLAREF_SAVE_CHANGES = 32536;
constexpr unsigned IDS_KOPPLAREF_CHOOSE_USER = 32537;
constexpr unsigned IDS_KOPPLAREF_FILE_TITLE = 32538;
constexpr unsigned IDS_KOPPLAREF_FILE_FILTER = 32539;
constexpr unsigned IDS_KOPPLAREF_OK_CANCEL = 32544;
constexpr unsigned IDS_KOPPLAREF_YES_NO_CANCEL = 32545;
constexpr unsigned IDS_KOPPLAREF_CURRENT = 32546;
constexpr unsigned IDS_KOPPLAREF_PREVIOUS = 32547;
constexpr unsigned IDS_KOPPLAREF_BOTH = 32548;
constexpr unsigned IDS_KOPPLAREF_OK = 32549;

constexpr WORD kAttachFlags = 1025;

// Keeps only the last path component: "mallar/LUMARO1.xml" gives "LUMARO1.xml", and an empty path
// gives an empty text.
CString FileNameOf(const CString& path)
{
    return CString(std::filesystem::path(std::string(path.GetString())).filename().string().c_str());
}

// Null while there is no report control, so the result must be tested before use, as RecountUses
// does.
CReportDoc* DataDocument()
{
    CReportCtrl* ctrl = GetReportContext().reportCtrl;
    return ctrl ? ctrl->GetDataDocument() : nullptr;
}

} // namespace

CKopplaRefExportService* GetKopplaRefExportService()
{
    return GetStartupRegistry().GetService<CKopplaRefExportService>();
}

CKopplaRefCheckService* GetKopplaRefCheckService()
{
    return GetStartupRegistry().GetService<CKopplaRefCheckService>();
}

// Both parts are required because Preview feeds the text from the first service to the second.
bool IsKopplaRefPreviewAvailable()
{
    return GetKopplaRefExportService() && GetKopplaRefCheckService();
}

// The data object is held by reference and must outlive the dialog; LinkReferences therefore
// declares it first.
CARKopplaRefDlg::CARKopplaRefDlg(CWnd* parent, CARKopplaRefData& data)
    : CBaseDialog(kKopplaRefTemplate, parent), m_data(data)
{
    m_defaultPath = GetDefaultReferenceTemplatePath();
}

BOOL CARKopplaRefDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    // 1. The counts of the references already in use.
    RecountUses();
    // The data object is given the address of a member. Later RecountUses calls refill that same
    // member and do not pass it again.
    m_data.SetCounters(&m_counters);
    m_data.SetTemplate(&m_template, false);

    // 2. The controls.
    m_document.Attach(this, IDC_KOPPLAREF_DOCUMENT, kAttachFlags);
    m_headings.Attach(this, IDC_KOPPLAREF_HEADING, kAttachFlags);
    m_alternatives.Attach(this, IDC_KOPPLAREF_ALTERNATIVE, kAttachFlags);
    m_source.Attach(this, IDC_KOPPLAREF_SOURCE, kAttachFlags);
    m_rowLevel.Attach(this, IDC_KOPPLAREF_ROW_LEVEL);
    if (CReportRub* heading = m_data.GetHeading())
        m_document.SetText(heading->GetSwedishText().IsEmpty() ? heading->GetName() : heading->GetSwedishText());
    m_rowLevel.SetCheck(m_data.IsRowLevel() ? 1 : 0);
    m_grid.AttachData(this, IDC_KOPPLAREF_GRID, &m_data, nullptr);

    // 3. The two sources; a user template remembered from earlier in the run comes first.
    m_filling = true;
    // The order of these two items matters: IsUserFormat treats index 1 as the user's template, so
    // the default file must be added first.
    m_source.AddString(FileNameOf(m_defaultPath));
    m_source.AddString(LoadResString(IDS_KOPPLAREF_CHOOSE_USER));
    const CKopplaRefMemory& memory = GetKopplaRefMemory();
    bool read = false;
    if (memory.userTemplateInUse && !memory.userTemplatePath.IsEmpty()) {
        m_userPath = memory.userTemplatePath;
        SetUserItemText();
        m_source.SetCurSel(1);
        // The selection has to be set before this call, because ReadChosenTemplate asks the combo
        // which file to read. If the remembered file cannot be read, its path is dropped and the
        // default source is read further down.
        read = ReadChosenTemplate();
        if (!read) {
            m_userPath.Empty();
            SetUserItemText();
        }
    }
    if (!read) {
        m_source.SetCurSel(0);
        ReadChosenTemplate();
    }
    m_userInUse = IsUserFormat() && m_templateRead;
    m_filling = false;

    // 5. The alternatives only for the program's own format; the preview only when its parts
    // are there.
    EnableControl(IDC_KOPPLAREF_ALTERNATIVE, !IsUserFormat());
    EnableControl(IDC_KOPPLAREF_PREVIEW, IsKopplaRefPreviewAvailable());
    LayoutControls();
    // Cleared after all the filling, so that opening the dialog does not by itself make OnCancel
    // ask about saving. IsModified also looks at the data object's own flag, which is left alone
    // here.
    m_modified = false;
    return TRUE;
}

// Runs at opening and again after a row-level switch, since the working row-level setting is one
// of the inputs to the count.
void CARKopplaRefDlg::RecountUses()
{
    if (CReportDoc* document = DataDocument())
        CountReferenceUses(*document, m_counters, m_data.GetDocumentTable(), m_data.m_workRowLevel);
    else
        m_counters.Clear();
}

void CARKopplaRefDlg::SetUserItemText()
{
    // Does nothing until the combo exists and holds both items, since there is no second text to
    // replace before that.
    if (!m_source.m_hWnd || m_source.GetCount() < 2)
        return;
    // The combo's items carry no keys: the two texts are set anew.
    const int selected = m_source.GetCurSel();
    // Resetting a combo also drops its selection, which is why the index is saved above and set
    // again after both texts are back.
    m_source.CComboBox::ResetContent();
    m_source.AddString(FileNameOf(m_defaultPath));
    m_source.AddString(m_userPath.IsEmpty() ? LoadResString(IDS_KOPPLAREF_CHOOSE_USER) : FileNameOf(m_userPath));
    m_source.SetCurSel(selected);
}

void CARKopplaRefDlg::EmptyTemplateCombos()
{
    m_headings.ResetContent(false);
    m_alternatives.ResetContent(false);
    // Clears the choice along with the lists, so that no index into a template that could not be
    // read stays behind.
    m_data.SetChoice(-1, -1);
}

// Takes the source from the combo, so callers set its selection first. On failure the lists are
// empty, the choice is -1 and m_templateRead is false; falling back to the default file is left to
// the caller.
bool CARKopplaRefDlg::ReadChosenTemplate()
{
    const bool user = IsUserFormat();
    m_data.SetTemplate(&m_template, user);
    m_templateRead = ReadReferenceTemplate(user ? m_userPath : m_defaultPath, user, m_template);
    if (!m_templateRead) {
        EmptyTemplateCombos();
        if (m_grid.m_hWnd)
            m_grid.Invalidate();
        return false;
    }
    FillHeadings();
    if (m_grid.m_hWnd)
        m_grid.Invalidate();
    return true;
}

// The index counts in the whole template's list, not in the combo, and is not checked here;
// FillAlternatives takes it from HeadingAlternatives.
CString CARKopplaRefDlg::AlternativeText(int index) const
{
    return m_template.alternatives[static_cast<size_t>(index)].name;
}

// Selects the first heading whose document id equals the working one, ignoring case. With no
// match, or an empty working id, the selection is -1 and the alternatives stay empty too. The
// previous m_filling value is restored at the end, so a call made during a larger fill does not
// end the caller's guard early.
void CARKopplaRefDlg::FillHeadings()
{
    const bool filling = m_filling;
    m_filling = true;
    m_headings.ResetContent(false);
    int chosen = -1;
    for (size_t i = 0; i < m_template.headings.size(); ++i) {
        m_headings.AddString(m_template.headings[i].radNamn);
        if (chosen < 0 && !m_data.m_workDocId.IsEmpty() &&
            m_template.headings[i].docId.CompareNoCase(m_data.m_workDocId) == 0)
            chosen = static_cast<int>(i);
    }
    m_headings.SetCurSel(chosen);
    FillAlternatives();
    m_filling = filling;
}

// The user's format has no alternatives, so its list stays empty. Otherwise the selection falls to
// the heading's stored index, then the first alternative marked default, then the first one.
void CARKopplaRefDlg::FillAlternatives()
{
    const bool filling = m_filling;
    m_filling = true;
    m_alternatives.ResetContent(false);
    const int heading = m_headings.GetCurSel();
    int chosen = -1;
    if (!IsUserFormat() && heading >= 0) {
        const std::vector<int> alternatives = HeadingAlternatives(m_template, heading);
        for (size_t i = 0; i < alternatives.size(); ++i) {
            m_alternatives.AddString(AlternativeText(alternatives[i]));
            if (chosen < 0 && m_template.alternatives[static_cast<size_t>(alternatives[i])].isDefault)
                chosen = static_cast<int>(i);
        }
        if (chosen < 0 && !alternatives.empty())
            chosen = 0;
        // With three alternatives and the second marked default, chosen is 1 at this point. A
        // stored index of 2 replaces it, while a stored 5 lies outside the list and leaves 1
        // standing.
        const int stored = m_data.GetHeading() ? m_data.GetHeading()->GetLinkAlternativeIndex() : -1;
        if (stored != -1 && stored >= 0 && stored < static_cast<int>(alternatives.size()))
            chosen = stored;
        m_alternatives.SetCurSel(chosen);
    }
    UpdateChoice();
    m_filling = filling;
}

void CARKopplaRefDlg::UpdateChoice()
{
    m_data.SetChoice(m_headings.GetCurSel(), IsUserFormat() ? -1 : m_alternatives.GetCurSel());
}

// Keeps the heading's document id in the working state, which lets FillHeadings find the same
// heading again after another template is read. FillAlternatives ends in UpdateChoice, so both
// branches pass on the new choice.
void CARKopplaRefDlg::OnHeadingChosen()
{
    m_modified = true;
    const int heading = m_headings.GetCurSel();
    if (heading >= 0 && heading < static_cast<int>(m_template.headings.size())) {
        const CString& docId = m_template.headings[static_cast<size_t>(heading)].docId;
        if (docId != m_data.m_workDocId)
            m_data.m_workDocId = docId;
    }
    if (!IsUserFormat())
        FillAlternatives();
    else
        UpdateChoice();
    m_grid.Invalidate();
}

void CARKopplaRefDlg::OnAlternativeChosen()
{
    m_modified = true;
    // This is a position in the combo, that is among the chosen heading's alternatives, not an
    // index into m_template.alternatives.
    m_data.m_workAltIndex = m_alternatives.GetCurSel();
    UpdateChoice();
    m_grid.Invalidate();
}

void CARKopplaRefDlg::OnSourceChosen()
{
    m_modified = true;
    // The second item with no path behind it is only an invitation to choose a file, so it opens
    // the chooser instead of reading.
    if (IsUserFormat() && m_userPath.IsEmpty()) {
        ChooseUserTemplate();
    } else {
        ReadChosenTemplate();
        m_userInUse = IsUserFormat() && m_templateRead;
    }
    EnableControl(IDC_KOPPLAREF_ALTERNATIVE, !IsUserFormat());
    m_grid.Invalidate();
}

// A readable file becomes the source; an unreadable one sends the dialog back to the default.
// Cancelling keeps a user path chosen earlier, and without one returns to the default item.
void CARKopplaRefDlg::ChooseUserTemplate()
{
    // A second click while the chooser is open does nothing.
    if (m_browsing)
        return;
    m_browsing = true;
    m_modified = true;
    CString filter;
    filter.Format(LoadResString(IDS_KOPPLAREF_FILE_FILTER).GetString(), "LUMARO*.xml", "LUMARO*.xml", "*.xml",
                  "*.xml");
    CPFileDialog dialog(TRUE, "xml", nullptr, kHideReadOnly | kFileMustExist, filter, this, GetSieFolder(true));
    dialog.SetTitle(LoadResString(IDS_KOPPLAREF_FILE_TITLE));
    const INT_PTR answer = dialog.DoModal();
    m_browsing = false;
    const bool filling = m_filling;
    m_filling = true;
    if (answer == IDOK) {
        m_userPath = dialog.GetPathName();
        m_source.SetCurSel(1);
        if (ReadChosenTemplate()) {
            SetUserItemText();
            m_userInUse = true;
        } else {
            // With the path emptied, the second item shows its invitation again, and picking it
            // reopens the chooser.
            m_userPath.Empty();
            SetUserItemText();
            m_source.SetCurSel(0);
            ReadChosenTemplate();
            m_userInUse = false;
        }
    } else if (m_userPath.IsEmpty()) {
        m_source.SetCurSel(0);
        // Without a user path the template last read is the default one, so it is read again only
        // if that reading failed or left no choices.
        if (!m_templateRead || m_data.Choices().empty())
            ReadChosenTemplate();
        m_userInUse = false;
    }
    m_filling = filling;
    EnableControl(IDC_KOPPLAREF_ALTERNATIVE, !IsUserFormat());
    m_grid.Invalidate();
}

void CARKopplaRefDlg::OnRowLevelClicked()
{
    const bool on = m_rowLevel.IsChecked();
    CRepTabell& work = m_data.GetWorkingTable();
    if (on) {
        // The question concerns only switching on. Two current-year columns and one previous-year
        // column, for example, name just the current year in it. Any answer but 1 unticks the box
        // and leaves before the data is touched.
        const bool severalCurrent = CountYearColumns(work, true) > 1;
        const bool severalPrevious = CountYearColumns(work, false) > 1;
        if (severalCurrent || severalPrevious) {
            const CString years = LoadResString(severalCurrent && severalPrevious ? IDS_KOPPLAREF_BOTH
                                                : severalCurrent                  ? IDS_KOPPLAREF_CURRENT
                                                                                  : IDS_KOPPLAREF_PREVIOUS);
            CString question;
            question.Format(LoadResString(IDS_KOPPLAREF_SEVERAL_COLUMNS).GetString(), years.GetString());
            if (PMessageBoxQuestion(question, LoadResString(IDS_KOPPLAREF_OK_CANCEL), 1, 2) != 1) {
                m_rowLevel.SetCheck(0);
                return;
            }
        }
    }
    m_modified = true;
    // The cell editor is closed while the data it edits is still unchanged; the grid gets its data
    // anew after the switch and the recount.
    m_grid.CloseEditor();
    m_data.SetRowLevel(on);
    RecountUses();
    m_grid.SetGridData(&m_data);
    m_grid.Invalidate();
    if (work.GetRowCount() > 0)
        m_grid.MoveToCellQuiet(m_data.GridRowOf(0) + 1, on ? 3 : 3);
}

// Also reached from OnCancel when the user chooses to save. The template memory is written only
// here, so leaving without saving keeps what was remembered before.
void CARKopplaRefDlg::Confirm()
{
    m_grid.CloseEditor();
    EndDialog(IDOK);
    m_data.ApplyToDocument();
    GetKopplaRefMemory().userTemplatePath = m_userPath;
    GetKopplaRefMemory().userTemplateInUse = m_userInUse;
}

// Exports with the working table in place of the document's, so links can be checked before they
// are applied.
void CARKopplaRefDlg::Preview()
{
    CKopplaRefExportService* exporter = GetKopplaRefExportService();
    CKopplaRefCheckService* check = GetKopplaRefCheckService();
    if (!exporter || !check)
        return;
    m_grid.CloseEditor();
    const CString links =
        exporter->WriteNoteLinksXml(m_data.GetDocumentTable(), m_data.GetWorkingTable(), m_data.IsRowLevel());
    check->ShowPreview(this, "<Export>" + links + "</Export>");
}

void CARKopplaRefDlg::OnCancel()
{
    if (IsModified()) {
        const int answer = PMessageBoxQuestion(LoadResString(IDS_KOPPLAREF_SAVE_CHANGES),
                                               LoadResString(IDS_KOPPLAREF_YES_NO_CANCEL), 1, 3);
        if (answer == 1) {
            Confirm();
            return;
        }
        // Answer 1 has saved and closed, 2 goes on to close without applying, and anything else
        // keeps the dialog open.
        if (answer != 2)
            return;
    }
    m_grid.CloseEditor();
    CBaseDialog::OnCancel();
}

BOOL CARKopplaRefDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (id) {
        case IDC_KOPPLAREF_OK:
        // Both ids lead to Confirm, so a plain IDOK click does not reach the base class and close
        // the dialog without writing the links.
        case IDOK:
            Confirm();
            return TRUE;
        case IDC_KOPPLAREF_BROWSE:
            ChooseUserTemplate();
            return TRUE;
        case IDC_KOPPLAREF_PREVIEW:
            Preview();
            return TRUE;
        default:
            break;
        }
    }
    return CBaseDialog::OnCommand(wParam, lParam);
}

LRESULT CARKopplaRefDlg::OnControlChanged(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CBaseDialog::OnControlChanged(wParam, lParam);
    if (!m_hWnd || m_filling)
        return result;
    // Raised while a handler runs, so that changes it makes to other controls do not start a
    // second handler inside it.
    m_filling = true;
    switch (LOWORD(wParam)) {
    case IDC_KOPPLAREF_HEADING:
        OnHeadingChosen();
        break;
    case IDC_KOPPLAREF_ALTERNATIVE:
        OnAlternativeChosen();
        break;
    case IDC_KOPPLAREF_SOURCE:
        // Lowered for this case because FillHeadings and ChooseUserTemplate raise the flag
        // themselves and restore the value they found.
        m_filling = false;
        OnSourceChosen();
        break;
    case IDC_KOPPLAREF_ROW_LEVEL:
        OnRowLevelClicked();
        break;
    default:
        break;
    }
    m_filling = false;
    return result;
}

int LinkReferences(CWnd* parent, CReportRub* heading, CRepTabell* table)
{
    // Tested before the null checks, so the refusal is shown even when no heading or table is
    // given.
    if (IsK2AnnualClosing()) {
        PMessageBoxInfo(LoadResString(IDS_KOPPLAREF_K2_REFUSAL), LoadResString(IDS_KOPPLAREF_OK));
        return IDCANCEL;
    }
    if (!heading || !table)
        return IDCANCEL;
    CARKopplaRefData data(heading, table);
    CARKopplaRefDlg dialog(parent, data);
    return static_cast<int>(dialog.DoModal());
}
