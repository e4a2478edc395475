/*
 * Runs the page where the documents of an annual report are picked in a tree and their heading,
 * alternative, texts and table are edited or shown as a rendered review. A selection goes from the
 * tree through SelectInController to m_ctrl, which holds the current heading and alternative, and
 * ShowCurrentDocument fills the editors from those. Edits travel back by flags: OnDataChanged sets
 * them, and OnControlDone, a mode change or WM_DESTROY stores the contents in the report. While
 * m_filling is set, the page's own writes to its controls are not taken for edits. A picked
 * alternative has to be adopted before texts are saved into it, and the grid has to leave its cell
 * before another table becomes current.
 */
#include "reporteditor/ArDlg.h"
#include "reporteditor/ArEgenskaper.h"

#include "app/StartupRegistry.h"
#include "data/BokfData.h"
#include "data/DataHost.h"
#include "mainwindow/ARDialogView.h"
#include "mainwindow/ArdenoNavigateDlg.h"
#include "mainwindow/BilageListDialogView.h"
#include "platform/gui/CmdUI.h"
#include "platform/gui/SystemInfo.h"
#include "platform/gui/View.h"
#include "system/AppSupport.h"
#include "report/RepTabell.h"
#include "report/ReportContext.h"
#include "report/ReportCtrl.h"
#include "report/ReportDoc.h"
#include "report/ReportStyle.h"
#include "pages/report/TranslateDlg.h"
#include "reporteditor/ArCommands.h"
#include "reporteditor/ArDocumentTransfer.h"
#include "reporteditor/AltGridEdit.h"
#include "reporteditor/ArFieldDlg.h"
#include "reporteditor/ArHelpDlg.h"
#include "reporteditor/ArNewDokumentDlg.h"
#include "reporteditor/ArSDlg.h"
#include "system/MessageBox.h"
#include "ui/dialogs/ControlMessages.h"
#include "ui/dialogs/RButtonMenu.h"
#include "ui/dialogs/WindowFunctions.h"
#include "values/StrUtil.h"

#include <wx/richtext/richtextctrl.h>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr unsigned IDS_AR_MODE_EDIT = 32120;
constexpr unsigned IDS_AR_MODE_REVIEW = 32121;
constexpr unsigned IDS_AR_MENU_FIELDS = 32122;
constexpr unsigned IDS_AR_MENU_TEXT_PROPERTIES = 32123;
constexpr unsigned IDS_AR_MENU_HEADING_PROPERTIES = 32124;
constexpr unsigned IDS_AR_MENU_BOLD = 32125;
constexpr unsigned IDS_AR_MENU_ITALIC = 32126;
constexpr unsigned IDS_AR_MENU_UNDERLINE = 32127;
constexpr unsigned IDS_AR_MENU_SUPERSCRIPT = 32128;
constexpr unsigned IDS_AR_MENU_TRANSLATE = 32129;
constexpr unsigned IDS_AR_ROOT = 63037;

constexpr unsigned kDeleteRowQuestion = 59424;
constexpr unsigned kYesNoButtons = 32130;
// Command 505 sends the first message and 506 the second, and only while the page is visible;
// WindowProc turns them into ChangeTableRow(false) and ChangeTableRow(true).
constexpr UINT kArDeleteRowMessage = 2325;
constexpr UINT kArInsertRowMessage = 2326;

// The heading field carries exactly one of these two bits: UpdateHeadingEditState clears both
// before it sets one.
constexpr WORD kEditEditableFlags = 0x0400;
constexpr WORD kEditReadOnlyFlags = 0x0800;


// The row with id -1 ends the table and must stay last: OnInitDialog copies all rows but the last,
// adds the labels of the expand and collapse buttons, and puts a new end row after them.
constexpr PDialogAnchor kAnchors[] = {
    {IDC_AR_TREE, 0, 1},
    {IDC_AR_MOVE_DOWN, 0, -1},
    {IDC_AR_MOVE_UP, 0, -1},
    {IDC_AR_EXPAND_ALL, 0, -1},
    {IDC_AR_COLLAPSE_ALL, 0, -1},
    {IDC_AR_GOTO_LABEL, 0, -1},
    {IDC_AR_BALANCE_TEMPLATE, 0, -1},
    {IDC_AR_INCOME_TEMPLATE, 0, -1},
    {IDC_AR_SCHEDULES, 0, -1},
    {IDC_AR_ACCOUNT_SUMMARY, 0, -1},
    {IDC_AR_PREVIEW_SWEDISH, -1, -1},
    {IDC_AR_PREVIEW_ENGLISH, -1, -1},
    {IDC_AR_HEADING, 1, 0},
    {IDC_AR_ALTERNATIVES, 1, 0},
    {IDC_AR_K2_NOTICE, -1, 0},
    {IDC_AR_HELP, -1, 0},
    {IDC_AR_FIELD, -1, 0},
    {IDC_AR_FIRST_TEXT, 1, 1},
    {IDC_AR_TABLE, 1, 1},
    {IDC_AR_SECOND_TEXT, 1, 1},
    {IDC_AR_PREVIEW, 1, 1},
    {IDC_AR_ITEM_AREA, 1, 1},
    {IDC_AR_LAYOUT_FRAME, 1, 1},
    {-1, 0, 0},
};

bool IsAnnualClosing()
{
    return GetBokfData().GetPeriodType() == PERIODTYPE_ANNUAL;
}

bool IsK2Rules()
{
    return ReportRuleFramework() == 2;
}

// Gives the child's rectangle in the dialog's client coordinates, the ones MoveWindow expects for
// a child. A missing child gives an all-zero rectangle, not an error, so callers that compute from
// it must cope with 0.
CRect ChildRect(CWnd* dialog, int id)
{
    CRect rect(0, 0, 0, 0);
    if (CWnd* child = dialog->GetDlgItem(id)) {
        child->GetWindowRect(&rect);
        dialog->ScreenToClient(&rect);
    }
    return rect;
}

void SetRightEdge(CWnd* dialog, int id, int right)
{
    if (CWnd* child = dialog->GetDlgItem(id)) {
        CRect rect = ChildRect(dialog, id);
        // Keeps the control at least one pixel wide. With a left edge of 200 and a requested right
        // edge of -10 the result is 201, so a narrow window never yields a negative width.
        rect.right = std::max(static_cast<int>(rect.left) + 1, right);
        child->MoveWindow(&rect);
    }
}

// Tests the state only; MayChangeReport first lets ConfirmStartModify run and then comes here.
bool MayChangeClosing()
{
    return !GetBokfData().IsWriteProtected() && !GetBokfData().IsLocked(true);
}

} // namespace

// Holds an optional replacement for the standard-documents dialog. It starts empty; once a
// function is assigned through the returned reference, CArDlg::OpenStandardDocuments calls it
// instead of opening CArSDlg and uses its return value as the dialog result.
std::function<int(CArCtrl& ctrl, bool automatic)>& ArStandardDocumentsRunner()
{
    static std::function<int(CArCtrl&, bool)> runner;
    return runner;
}

IMPLEMENT_DYNCREATE(CArDlg, CBaseDialog2)

CArDlg::CArDlg()
    : CMDIDialog(IDD_AR_EDITOR, nullptr), m_firstConverter(&m_firstText, this), m_secondConverter(&m_secondText, this),
      m_previewOwner(this)
{
    m_showPage = &ShowNavigatorPage;
    m_rootText = LoadResString(IDS_AR_ROOT);
    m_ctrl.SetView(this);
    // The controller gets a pointer to the tree's own row list, not a copy. A reload by the
    // controller therefore changes the rows the tree lists, and OnDocumentListReloaded has to
    // rebuild the tree's display afterwards.
    m_ctrl.SetDocumentList(&m_tree.GetRows());
    m_ctrl.SetReportCtrl(GetReportCtrl());
}

CArDlg::~CArDlg()
{
    // A command that removes the report frees its document before this object, whose deletion
    // waits until no handler of its window tree runs: nothing the members do on their way out
    // may reach into that document.
    m_ctrl.ForgetDocument();
    // These callbacks capture this object. Left in place, they would be called on a destroyed
    // page.
    CAnnualReportPageSources& sources = GetAnnualReportPageSources();
    sources.editorShowsReview = nullptr;
    sources.selectEditorHeading = nullptr;
    sources.refreshEditorReview = nullptr;
    m_ctrl.SetView(nullptr);
    for (CPRichEditCtrl* rich : {&m_firstText, &m_secondText})
        if (rich->m_hWnd)
            rich->DestroyWindow();
    DestroySignatureTabs();
    if (m_hWnd)
        DestroyWindow();
}

// ---- Start ------------------------------------------------------------------------------------

void CArDlg::CreateRichEdit(CPRichEditCtrl& control, int id)
{
    // The rectangle has to be read before the placeholder is destroyed. The new control then takes
    // over both its place and its id, so later lookups by id find the rich edit.
    CRect rect = ChildRect(this, id);
    if (CWnd* placeholder = GetDlgItem(id))
        placeholder->DestroyWindow();
    control.Create(WS_TABSTOP | WS_BORDER | WS_VSCROLL, rect, this, static_cast<UINT>(id));
    if (wxRichTextCtrl* wx = control.GetRichText()) {
        wxFont font(wxFontInfo(9).FaceName("Arial"));
        wx->SetFont(font);
        wxRichTextAttr attr;
        attr.SetFontFaceName("Arial");
        // The basic style is the look of text without attributes of its own, the default style
        // that of newly typed text. Both are set to the same font so that loaded and typed text
        // match.
        attr.SetFontSize(9);
        wx->SetDefaultStyle(attr);
        wx->SetBasicStyle(attr);
    }
}

// The order counts: real controls replace their placeholders, the anchors are computed over them,
// a report is made sure of, and only then is a document selected. Both early returns leave
// m_started unset, so HandleSize skips the page's own layout for a page that never got a document.
BOOL CArDlg::OnInitDialog()
{
    const BOOL result = CMDIDialog::OnInitDialog();
    m_preview.ReplacePlaceholder(this, IDC_AR_PREVIEW);
    m_preview.m_pOwnerDialog = this;
    m_tree.SubclassDlgItem(IDC_AR_TREE, this);
    m_alternatives.Attach(this, IDC_AR_ALTERNATIVES, 0x401);
    // A first setting from the closing alone; UpdateHeadingEditState decides again once a heading
    // is current.
    m_headingField.Attach(this, IDC_AR_HEADING, static_cast<WORD>(0x01 | (GetBokfData().IsK2AnnualClosing()
                                                                                ? kEditReadOnlyFlags
                                                                                : kEditEditableFlags)));
    CreateRichEdit(m_firstText, IDC_AR_FIRST_TEXT);
    CreateRichEdit(m_secondText, IDC_AR_SECOND_TEXT);
    if (CWnd* area = GetDlgItem(IDC_AR_ITEM_AREA)) {
        area->ShowWindow(SW_HIDE);
        area->EnableWindow(FALSE);
    }
    if (CWnd* english = GetDlgItem(IDC_AR_PREVIEW_ENGLISH))
        english->ShowWindow(IsArTranslationOn() ? SW_SHOW : SW_HIDE);
    m_firstText.ShowWindow(SW_HIDE);
    m_secondText.ShowWindow(SW_HIDE);
    m_visible[0] = m_visible[1] = m_visible[2] = 0;
    // The table source gets its controller and owner before the grid is attached to it, so that
    // any query the grid makes finds them set.
    m_tableData.SetController(&m_ctrl);
    m_tableData.SetOwner(this);
    m_headingField.SetOwner(this);
    m_headingField.SetController(&m_ctrl);
    m_grid.AttachData(this, IDC_AR_TABLE, &m_tableData, nullptr);
    m_grid.ShowWindow(SW_HIDE);
    CreateSignatureTabs();

    // Leaves out the end row of kAnchors, since more rows follow; the end row is added again after
    // the loop.
    std::vector<PDialogAnchor> anchors(std::begin(kAnchors), std::end(kAnchors) - 1);
    for (int group : {IDC_AR_EXPAND_ALL, IDC_AR_COLLAPSE_ALL}) {
        int ids[8] = {};
        CollectTextButtons(ids, group);
        // At most seven ids are taken from each group, and a 0 or -1 ends it earlier: ids of 5, 6,
        // 0 add two rows.
        for (int i = 0; i < 7 && ids[i] != 0 && ids[i] != -1; ++i)
            anchors.push_back({ids[i], 0, -1});
    }
    anchors.push_back({-1, 0, 0});
    m_anchors = std::move(anchors);
    // The dialog keeps a bare pointer into m_anchors, so the vector must not grow or be replaced
    // after this without setting anchorTable again.
    anchorTable = m_anchors.data();
    ComputeAnchorLayout(true, -1, -1);

    // 1.3: a closing without a report gets one first.
    CReportCtrl* report = m_ctrl.GetReportCtrl();
    if (report && !report->GetDataDocument()) {
        CBokfData& data = GetBokfData();
        // The user is asked only when the closing is protected or locked. A refusal means no
        // report can be made, so the page closes.
        if ((GetBokfData().IsWriteProtected() || data.IsLocked(true)) && !data.ConfirmStartModify(true)) {
            // Posted, not sent, so that the frame closes only after this handler has returned.
            if (CFrameWnd* frame = GetParentFrameOf(this))
                frame->PostMessage(WM_CLOSE);
            return result;
        }
        // m_started is still unset here, so the call counts as the first setup: it neither expands
        // the tree nor selects a new document.
        OpenStandardDocuments();
        if (!report->GetDataDocument()) {
            if (CWnd* main = AfxGetMainWnd())
                main->PostMessage(WM_COMMAND, kArFirstPageCommand, 0);
            return result;
        }
    }

    // 1.4
    ReloadDocumentList();
    m_review = 0;
    CArTreeItemList& rows = m_tree.GetRows();
    // Row 0 is the root that ReloadDocumentList makes, so the first document is row 1. A list with
    // only the root selects the root.
    CArTreeItem* first = rows.GetCount() > 1 ? rows.GetRow(1) : rows.GetFirstRow();
    if (first) {
        m_tree.SelectNodeRow(first);
        SelectInController(first, 0);
    }
    // The page starts with nothing to store, whatever the filling and selecting above have set.
    m_alternativePending = m_textsModified = m_headingModified = 0;
    if (CWnd* hidden = GetDlgItem(IDC_AR_HIDDEN)) {
        hidden->ShowWindow(SW_HIDE);
        hidden->EnableWindow(FALSE);
    }
    // Id 0 matches none of the controls handled there, so this call only refreshes the signature
    // tabs.
    OnControlDone(0);
    CAnnualReportPageSources& sources = GetAnnualReportPageSources();
    sources.editorShowsReview = [this] { return m_review != 0; };
    sources.selectEditorHeading = [this](const CString& name) { SelectHeadingByName(name); };
    // Acts in review only. In edit mode ShowCurrentDocument would load the editors from the report
    // again and overwrite typing that is not yet stored.
    sources.refreshEditorReview = [this] {
        if (m_review && m_hWnd)
            ShowCurrentDocument();
    };
    SetModeButtonText();
    RepaintView();
    UpdateHeadingEditState();
    LayoutK2Notice();
    if (CWnd* frame = GetDlgItem(IDC_AR_LAYOUT_FRAME))
        frame->ShowWindow(SW_HIDE);
    // From here on, resizing lays out the page and OpenStandardDocuments treats its call as a
    // new-document command.
    m_started = true;
    PrepareEditorNavigator();
    return result;
}

int CArDlg::OpenStandardDocuments()
{
    // Once the page has started, the documents come from the new-document command: they are
    // placed as an insert places them, and the one made last becomes current in the opened tree.
    const bool fromNewDocument = m_started;
    CReportRub* added = nullptr;
    const int result = ::OpenStandardDocuments(
        m_ctrl,
        [this](bool automatic) {
            auto& runner = ArStandardDocumentsRunner();
            if (runner)
                return runner(m_ctrl, automatic);
            CArSDlg dialog(&m_ctrl, this);
            dialog.SetMode(&m_ctrl, automatic ? 1 : 0);
            return static_cast<int>(dialog.DoModal());
        },
        fromNewDocument, &added);
    // ExpandAll has to come first: it reloads the rows and ends on the first one, so a selection
    // made before it would be lost. If no document was made, added is still null and
    // SelectDocumentRow does nothing.
    if (result == 1 && fromNewDocument) {
        ExpandAll();
        SelectDocumentRow(added);
    }
    return result;
}

// ---- Refreshing -------------------------------------------------------------------------------

void CArDlg::ReloadDocumentList()
{
    CArTreeItemList& rows = m_tree.GetRows();
    // The root row is made only for an empty list, so repeated reloads do not add a second one.
    if (rows.GetCount() == 0) {
        rows.CreateRootRow();
        if (CArTreeItem* root = rows.GetFirstRow())
            root->m_text = m_rootText;
    }
    m_ctrl.ReloadDocumentList();
}

void CArDlg::OnDocumentListReloaded()
{
    if (m_tree.m_hWnd)
        m_tree.RebuildRows();
}

// The argument is ignored: the field shows the controller's current heading, whichever heading the
// caller passes.
void CArDlg::ShowTitles(CReportRub*)
{
    RefreshHeadingField();
}

void CArDlg::RefreshItemEditors()
{
    ShowCurrentDocument();
}

void CArDlg::RefreshHelpText()
{
    SetHelpText(ComposeDocumentHelpText(m_ctrl));
}

void CArDlg::RefreshHeadingField()
{
    if (!m_headingField.m_hWnd)
        return;
    CReportRub* heading = m_ctrl.GetCurrentHeading();
    // Makes OnDataChanged drop any change reports that the writes below cause; otherwise showing a
    // heading would mark it as modified.
    m_filling = true;
    if (heading) {
        m_headingField.SetText(heading->GetSwedishText());
        m_headingField.SetEnglish(IsArTranslationOn() ? heading->GetEnglishText() : CString());
        m_headingField.EnableWindow(TRUE);
    } else {
        m_headingField.SetText("");
        m_headingField.SetEnglish("");
        m_headingField.EnableWindow(FALSE);
    }
    m_filling = false;
    // In a K2 annual closing the field keeps its present font unless the alternative is marked as
    // no-export.
    if (GetBokfData().IsK2AnnualClosing() && !IsFreeAlternative())
        return;
    if (!heading)
        return;
    CArResolvedStyle style;
    style.heading = heading;
    GetReportStyle().ResolveHeading(style, heading);
    // Turns 8 points into a pixel height for the screen, with 96 as the fallback resolution. At 96
    // the result is -768 / 72 = -10, at 144 it is -16; the negative sign asks for character height
    // rather than cell height.
    const int pixelsPerInch = ScreenDpiX > 0 ? ScreenDpiX : 96;
    auto font = std::make_unique<CFont>();
    font->CreateFont(-8 * pixelsPerInch / 72, 0, 0, 0, style.bold == 1 ? 700 : 400, style.italic == 1 ? 1 : 0,
                     style.underline == 1 ? 1 : 0, 0, ANSI_CHARSET, 0, 0, 0, FF_SWISS, "MS Sans Serif");
    // The field gets the new font before m_headingFont lets go of the old one, so it never refers
    // to a deleted font.
    m_headingField.SetFont(font.get(), TRUE);
    m_headingFont = std::move(font);
}

// Rebuilds the list for the current heading. Alternatives that do not suit the closing's rules are
// left out, so an entry's position in the list is not the controller's index.
void CArDlg::RefreshAlternativeList()
{
    if (!m_alternatives.m_hWnd)
        return;
    m_filling = true;
    CString shown;
    // Read before the list is emptied, so that the same entry can be selected again.
    m_alternatives.GetWindowText(shown);
    m_alternatives.CComboBox::ResetContent();
    CReportRub* heading = m_ctrl.GetCurrentHeading();
    if (!heading) {
        m_alternatives.SetWindowText("");
        m_alternatives.EnableWindow(FALSE);
        m_filling = false;
        return;
    }
    int n = m_ctrl.GetAlternativeCount();
    // The last index is left out when the chosen alternative is unmodified, the heading has
    // alternatives and no previous one is kept. A count of 4 then offers indexes 0 to 2.
    CReportAlt* chosen = heading->GetChosenAlternativeIfAny();
    if (chosen && !chosen->IsModified() && heading->GetAlternativeCount() > 0 && !heading->HasPreviousAlternative())
        --n;
    const CBokfData& data = GetBokfData();
    const bool k2Annual = data.IsK2AnnualClosing();
    for (int i = 0; i < n; ++i) {
        // The first matching case decides. An alternative that is both XBRL and no-export passes
        // the first test, and the second too unless it is K2-only, whereas one that is XBRL alone
        // is dropped by the second.
        bool listed;
        if (k2Annual || data.GetElectronicFiling() == 1)
            listed = m_ctrl.IsXbrlAlternative(i) || m_ctrl.IsXbrlNoExportAlternative(i);
        else if (!IsK2Rules() && data.GetElectronicFilingK2() != 1)
            listed = !(m_ctrl.IsXbrlAlternative(i) && !m_ctrl.IsXbrlNoExportAlternative(i)) &&
                     !m_ctrl.IsK2OnlyAlternative(i);
        else
            listed = m_ctrl.IsK2Alternative(i);
        if (!listed)
            continue;
        const CString name = m_ctrl.GetAlternativeName(i);
        const int entry = m_alternatives.CComboBox::AddString(name);
        // Stores the controller's index with the entry; OnControlDone reads it back when the user
        // picks one.
        m_alternatives.SetItemData(entry, static_cast<uintptr_t>(i));
        if (name == shown)
            m_alternatives.SetCurSel(entry);
    }
    // The controller's current alternative takes precedence over the text shown before. If no
    // entry carries its display name, the selection made in the loop above stays.
    if (CReportAlt* current = m_ctrl.GetCurrentAlternative()) {
        const CString marked = current->GetDisplayName(true);
        for (int entry = 0; entry < m_alternatives.GetCount(); ++entry) {
            CString text;
            m_alternatives.GetLBText(entry, text);
            if (text == marked) {
                m_alternatives.SetCurSel(entry);
                break;
            }
        }
    }
    m_alternatives.EnableWindow(TRUE);
    m_filling = false;
}

// Shows the controller's current alternative. It first fills the editors from the report, then
// works out which of them may be visible, then renders the review if that mode is on, and lays out
// last. Typing not yet stored is replaced by the report's text, so callers save first.
void CArDlg::ShowCurrentDocument()
{
    if (!m_hWnd)
        return;
    if (CWnd* preview = GetDlgItem(IDC_AR_PREVIEW))
        preview->ShowWindow(m_review ? SW_SHOW : SW_HIDE);
    CReportAlt* alternative = m_ctrl.GetCurrentAlternative();
    // At most three items are shown. Without an alternative the count is 0, all three indexes stay
    // -1, and every editor is hidden.
    m_slotCount = alternative ? std::min(alternative->GetItemCount(), 3) : 0;
    m_firstTextIndex = m_secondTextIndex = m_tableIndex = -1;
    m_filling = true;
    const int tableBefore = m_tableData.GetTableIndex();
    const bool locked = GetBokfData().IsLocked(true);
    for (int i = 0; i < m_slotCount; ++i) {
        if (alternative->IsTextAt(i)) {
            auto* text = static_cast<CRepText*>(alternative->GetItem(i));
            CTranslateRichEditTxtConverter* converter = nullptr;
            CPRichEditCtrl* rich = nullptr;
            // Texts take the two rich edits in item order. Items text, table, text give
            // m_firstTextIndex 0, m_tableIndex 1 and m_secondTextIndex 2. A third text finds both
            // taken, leaves rich null and is skipped.
            if (m_firstTextIndex == -1) {
                m_firstTextIndex = i;
                converter = &m_firstConverter;
                rich = &m_firstText;
            } else if (m_secondTextIndex == -1) {
                m_secondTextIndex = i;
                converter = &m_secondConverter;
                rich = &m_secondText;
            }
            if (!rich || !rich->m_hWnd)
                continue;
            // Setting the markup replaces the content, so the selection is read before and put
            // back after; the caret thus stays put when the same document is shown again.
            long start = 0, end = 0;
            rich->GetSel(start, end);
            converter->SetMarkup(text->m_swedishText);
            if (locked)
                rich->SendMessage(EM_SETREADONLY, 1);
            rich->SetSel(start, end);
            converter->SetEnglishText(text->m_englishText);
        } else if (alternative->IsTableAt(i) && m_tableIndex == -1) {
            m_tableIndex = i;
            m_tableData.SetTableIndex(i);
            m_tableData.FillNoteList();
            if (m_grid.m_hWnd) {
                // The grid is given its data source again only when the table sits at another item
                // index; otherwise a repaint is enough.
                if (i != tableBefore)
                    m_grid.SetGridData(&m_tableData);
                m_grid.Invalidate();
            }
        }
    }
    m_filling = false;
    // In a K2 annual closing the signing documents are filled in on pages of their own.
    const bool signaturePage = ShowSignaturePage();
    const bool edit = m_review == 0 && !signaturePage;
    // These flags steer both the showing below and LayoutItemEditors, so they must be set before
    // the layout runs. In review and on a signature page all three are 0.
    m_visible[0] = edit && m_firstTextIndex != -1;
    m_visible[1] = edit && m_secondTextIndex != -1;
    m_visible[2] = edit && m_tableIndex != -1;
    if (m_firstText.m_hWnd)
        m_firstText.ShowWindow(m_visible[0] ? SW_SHOW : SW_HIDE);
    if (m_secondText.m_hWnd)
        m_secondText.ShowWindow(m_visible[1] ? SW_SHOW : SW_HIDE);
    if (CWnd* table = GetTableWindow()) {
        table->ShowWindow(m_visible[2] ? SW_SHOW : SW_HIDE);
        if (m_visible[2])
            table->Invalidate();
    }
    if (m_review) {
        // The review is in Swedish unless translation is on and English is selected.
        const bool swedish = !(IsArTranslationOn() && IsEnglishSelected());
        RenderReviewPage(m_job, m_preview, m_ctrl.GetReportCtrl(), m_ctrl.GetCurrentHeading(), swedish);
    }
    LayoutItemEditors();
    LayoutK2Notice();
    // Comes after LayoutItemEditors, so the widths are loaded with the grid already at its new
    // size.
    if (m_grid.m_hWnd)
        m_tableData.LoadColumnWidths();
}

// Stacks the visible editors from the top of the item area in item order. Each gets an equal band:
// a height of 500 with three items gives 166 each, at offsets 0, 166 and 332, and the last two
// pixels stay free.
void CArDlg::LayoutItemEditors()
{
    if (m_preview.m_hWnd)
        m_preview.Invalidate();
    // Besides a missing window this catches a count of 0, which would divide by zero below.
    if (m_slotCount == 0 || !m_hWnd)
        return;
    const CRect area = ChildRect(this, IDC_AR_ITEM_AREA);
    const int band = area.Height() / m_slotCount;
    int next = 0;
    // The position advances only when an editor is really placed, so a hidden one leaves no gap
    // between the others.
    auto place = [&](CWnd* editor) {
        if (!editor || !editor->m_hWnd)
            return;
        const int top = area.top + next * band;
        editor->MoveWindow(area.left, top, area.Width(), band);
        ++next;
    };
    for (int i = 0; i < m_slotCount; ++i) {
        if (i == m_firstTextIndex && m_visible[0])
            place(&m_firstText);
        if (i == m_tableIndex && m_visible[2])
            place(GetTableWindow());
        if (i == m_secondTextIndex && m_visible[1])
            place(&m_secondText);
    }
}

// Ends the heading field and the alternatives list at the same right edge, leaving room for the K2
// notice when it shows. The notice shows under K2 rules for a locked heading or none; with its
// left edge at 600 the two fields then end at 590.
void CArDlg::LayoutK2Notice()
{
    if (!m_hWnd)
        return;
    const CRect area = ChildRect(this, IDC_AR_ITEM_AREA);
    CWnd* notice = GetDlgItem(IDC_AR_K2_NOTICE);
    int right = area.right - 4;
    bool showNotice = false;
    if (IsK2Rules()) {
        CReportRub* heading = m_ctrl.GetCurrentHeading();
        if (heading && !heading->m_k2Locked) {
            right = area.right - 2;
        } else {
            right = ChildRect(this, IDC_AR_K2_NOTICE).left - 10;
            showNotice = true;
        }
    }
    if (notice) {
        // The focus moves to the tree before the notice is hidden and disabled; otherwise
        // keystrokes would go to a window the user can no longer see.
        if (!showNotice && GetFocus() == notice)
            m_tree.SetFocus();
        notice->ShowWindow(showNotice ? SW_SHOW : SW_HIDE);
        notice->EnableWindow(showNotice ? TRUE : FALSE);
    }
    SetRightEdge(this, IDC_AR_HEADING, right);
    SetRightEdge(this, IDC_AR_ALTERNATIVES, right);
}

// ---- Saving -----------------------------------------------------------------------------------

void CArDlg::SaveHeadingTexts()
{
    if (CReportRub* heading = m_ctrl.GetCurrentHeading()) {
        heading->SetSwedishText(m_headingField.GetText());
        // With translation off, RefreshHeadingField shows the English text as empty. Storing the
        // field then would wipe the English heading kept in the report.
        if (IsArTranslationOn())
            heading->SetEnglishText(m_headingField.GetEnglish());
    }
    m_headingModified = 0;
}

// Writes the two text editors into the heading's chosen alternative. A shown alternative that is
// not yet the chosen one is adopted first. If the two still differ afterwards nothing is written,
// and m_textsModified stays set so that a later save tries again.
void CArDlg::SaveItemTexts()
{
    CReportRub* heading = m_ctrl.GetCurrentHeading();
    if (heading)
        heading->DiscardPreviousAlternative();
    CReportAlt* alternative = m_ctrl.GetCurrentAlternative();
    if (alternative && heading && alternative != heading->GetChosenAlternativeIfAny())
        AdoptPendingAlternative();
    // Read again, because adopting may have changed which alternative is current.
    alternative = m_ctrl.GetCurrentAlternative();
    if (!alternative || !heading || alternative != heading->GetChosenAlternativeIfAny())
        return;
    const struct
    {
        int index;
        CPRichEditCtrl* rich;
        CTranslateRichEditTxtConverter* converter;
    } texts[] = {{m_firstTextIndex, &m_firstText, &m_firstConverter},
                 {m_secondTextIndex, &m_secondText, &m_secondConverter}};
    for (const auto& t : texts) {
        // The indexes date from the last ShowCurrentDocument, so each is checked against the
        // present alternative before the cast to CRepText.
        if (t.index == -1 || !t.rich->m_hWnd || !alternative->IsTextAt(t.index))
            continue;
        auto* text = static_cast<CRepText*>(alternative->GetItem(t.index));
        text->SetDataFlag(1);
        text->SetText(t.converter->GetMarkup());
        if (IsArTranslationOn())
            m_ctrl.SetItemText(t.index, t.converter->GetEnglish(), 0);
    }
    m_textsModified = 0;
}

// Makes the alternative shown the chosen one. It does nothing when they already are the same, so
// callers such as Preview may call it without looking at m_alternativePending.
void CArDlg::AdoptPendingAlternative()
{
    // Cleared before the controller is called, so that anything it triggers here does not adopt a
    // second time.
    m_alternativePending = 0;
    CReportRub* heading = m_ctrl.GetCurrentHeading();
    CReportAlt* alternative = m_ctrl.GetCurrentAlternative();
    if (heading && alternative && alternative != heading->GetChosenAlternativeIfAny())
        m_ctrl.AdoptShownAlternative();
}

// ---- Selection --------------------------------------------------------------------------------

void CArDlg::OnDocumentSelected(int force)
{
    focusedControlId = -1;
    // Has to happen before the selection moves: afterwards the controller's current alternative
    // belongs to another document.
    if (m_alternativePending)
        AdoptPendingAlternative();
    CWnd* focus = GetFocus();
    SelectInController(m_tree.GetSelectedRow(), force);
    if (m_grid.m_hWnd) {
        // The grid lets go of a cell of the table it showed before.
        int row = 0, col = 0;
        const bool had = m_grid.GetCurrentCell(row, col);
        m_grid.MoveToCellQuiet(1, 1);
        if (had)
            m_grid.MoveToCellQuiet(row, col);
        m_tableData.LoadColumnWidths();
    }
    // Changing the selection can move the focus. It is put back only if the window still exists,
    // since the change may have closed a cell control that had it.
    if (focus && GetFocus() != focus && ::IsWindow(focus->m_hWnd))
        focus->SetFocus();
    if (m_grid.m_hWnd)
        m_tableData.RefreshEquityDifferences();
    OnControlDone(0);
}

// Without K2 rules the heading is always editable. Under them a locked heading is read-only,
// except in an annual closing whose alternative is marked no-export. Having no heading counts as
// not locked.
void CArDlg::UpdateHeadingEditState()
{
    if (!m_headingField.m_hWnd)
        return;
    const bool annual = IsAnnualClosing();
    const bool k2 = IsK2Rules();
    CReportRub* heading = m_ctrl.GetCurrentHeading();
    bool editable;
    if (annual && (!k2 || IsFreeAlternative()))
        editable = true;
    else if ((annual || k2) && !(heading && heading->m_k2Locked))
        editable = true;
    else
        editable = !k2;
    m_headingField.editFlags =
        static_cast<WORD>((m_headingField.editFlags & ~(kEditEditableFlags | kEditReadOnlyFlags)) |
                          (editable ? kEditEditableFlags : kEditReadOnlyFlags));
    m_headingField.SetReadOnly(!editable);
}

// Selects the row of a heading in both tree and controller. A null heading, or one without a row,
// changes nothing. The heading field's edit state is left alone, so callers that may cross from a
// locked to an unlocked heading call UpdateHeadingEditState themselves.
void CArDlg::SelectDocumentRow(CReportRub* heading)
{
    if (!heading)
        return;
    CArTreeItem* row = m_tree.GetRows().FindRow(heading);
    if (!row)
        return;
    m_tree.SelectNode(row);
    SelectInController(row, 0);
}

// Takes the first row, after the root, whose Swedish text or name equals the argument. Without a
// match it returns false and leaves the selection and any pending alternative untouched.
bool CArDlg::SelectHeadingByName(const CString& name)
{
    CArTreeItemList& rows = m_tree.GetRows();
    for (int i = 1; i < rows.GetCount(); ++i) {
        CArTreeItem* row = rows.GetRow(i);
        if (row && row->heading && (row->heading->GetSwedishText() == name || row->heading->GetName() == name)) {
            if (m_alternativePending)
                AdoptPendingAlternative();
            SelectDocumentRow(row->heading);
            UpdateHeadingEditState();
            return true;
        }
    }
    return false;
}

void CArDlg::LeaveTable()
{
    // The grid reads the controller's current alternative: its open cell has to close before
    // another alternative (and table) takes its place.
    if (m_grid.m_hWnd) {
        m_grid.CloseEditor();
        m_grid.ClearKitCurrentCell();
    }
}

// Row changes have to go through here, because it closes the grid's cell before the controller
// switches. Selecting the current row again without force keeps an open cell edit alive.
void CArDlg::SelectInController(CArTreeItem* row, int force)
{
    if (row != m_ctrl.GetCurrentRow() || force)
        LeaveTable();
    m_ctrl.SelectItem(row, force);
}

void CArDlg::SelectRowAndMakeCurrent(CArTreeItem* row)
{
    if (!row)
        return;
    m_tree.SelectNode(row);
    SelectInController(row, 0);
    UpdateHeadingEditState();
}

// ---- Permission and change tracking -----------------------------------------------------------

bool CArDlg::IsFreeAlternative() const
{
    // Free means marked as not exported to XBRL. Having no alternative counts as not free, which
    // in a K2 annual closing makes IsEditable false.
    const CReportAlt* alternative = m_ctrl.GetCurrentAlternative();
    return alternative && alternative->m_noXbrlExport;
}

bool CArDlg::IsEditable() const
{
    return !GetBokfData().IsK2AnnualClosing() || IsFreeAlternative();
}

// The question comes first, so the state test sees what the answer has led to.
bool CArDlg::MayChangeReport()
{
    return GetBokfData().ConfirmStartModify(true) && MayChangeClosing();
}

// Decides whether a control's content may change. It may ask the user up to three things in turn:
// to start modifying the closing, to change a document marked done, and to go on over an
// alternative already changed. Any refusal stops the change.
bool CArDlg::CanModifyControl(int id)
{
    if (!MayChangeReport())
        return false;
    CReportRub* heading = m_ctrl.GetCurrentHeading();
    if (!m_busy && heading && heading->IsDone()) {
        if (!ConfirmChangeOfDoneDocument(m_ctrl))
            return false;
        // The answer may have altered the done mark, so the tree and the page are repainted.
        m_tree.Invalidate();
        Invalidate();
    }
    // The table's cell controls count as the table.
    if (id == kAltGridEditId || id == kAltGridNoteListId)
        id = IDC_AR_TABLE;
    // Only ids 9827 to 9830 and the field button go on to the question about a changed
    // alternative; 9826 and 9831, for instance, are allowed here without it.
    if ((id < 9827 || id > 9830) && id != IDC_AR_FIELD)
        return true;
    if (!m_ctrl.HasChangedAlternative())
        return true;
    // A question box takes the focus, which can disturb the selection. It is saved and restored so
    // that the pending keystroke lands where the user was typing.
    CPRichEditCtrl* rich = RichEditOf(id);
    long start = 0, end = 0;
    if (rich)
        rich->GetSel(start, end);
    const bool goOn = ConfirmChangeOverChangedAlternative(m_ctrl);
    if (rich)
        rich->SetSel(start, end);
    return goOn;
}

CPRichEditCtrl* CArDlg::RichEditOf(int id)
{
    if (id == IDC_AR_FIRST_TEXT)
        return &m_firstText;
    if (id == IDC_AR_SECOND_TEXT)
        return &m_secondText;
    return nullptr;
}

// Notes which part has unsaved changes. Storing mostly waits for OnControlDone, when the control
// is left.
void CArDlg::OnDataChanged(int id)
{
    if (m_filling || RichEditContext().settingText)
        return;
    if (id == IDC_AR_ALTERNATIVES) {
        m_listChanged = 1;
    } else if (id == IDC_AR_HEADING) {
        m_headingModified = 1;
    } else if (id >= IDC_AR_FIRST_TEXT && id <= IDC_AR_SECOND_TEXT) {
        m_textsModified = 1;
        // The first edit of an unmodified alternative is marked and saved at once, so the list can
        // show the alternative as changed while the user is still typing. Later edits only set the
        // flag.
        if (!m_ctrl.IsChosenAlternativeModified()) {
            m_ctrl.MarkChosenAlternativeModified();
            SaveItemTexts();
            RefreshAlternativeList();
        }
    }
}

// Called when a control is left or has finished its edit; stores what OnDataChanged flagged for
// it. The signature tabs are refreshed for any id, so other methods pass 0 to get just that.
void CArDlg::OnControlDone(int id)
{
    // Showing and adopting an alternative can make the list report again. The guard turns such a
    // nested call away at once, before it could adopt a second time.
    static bool s_inAlternativeList = false;
    if (id == IDC_AR_ALTERNATIVES) {
        if (s_inAlternativeList)
            return;
        s_inAlternativeList = true;
        const int entry = m_alternatives.GetCurSel();
        // An entry of -1 means nothing is selected, and then the shown alternative stays.
        if (entry >= 0) {
            // The open cell has to be closed while its own table is still current; after
            // ShowAlternative the grid would read another one.
            LeaveTable();
            m_ctrl.ShowAlternative(static_cast<int>(m_alternatives.GetItemData(entry)), 1);
            m_alternativePending = 1;
            AdoptPendingAlternative();
            ShowCurrentDocument();
            // Runs only if the list reported a change, not when the user merely passes through it.
            if (m_listChanged)
                m_ctrl.UpdateEmptyTableFlag();
        }
        m_listChanged = 0;
        s_inAlternativeList = false;
    } else if (id == IDC_AR_HEADING) {
        if (m_headingModified) {
            SaveHeadingTexts();
            ShowCurrentDocument();
        }
    } else if (id >= IDC_AR_FIRST_TEXT && id <= IDC_AR_SECOND_TEXT) {
        if (m_textsModified)
            SaveItemTexts();
        if (m_alternativePending)
            AdoptPendingAlternative();
    }
    RefreshSignatureTabs();
}

// Remembers which text editor was last in use. Going from the first text to button 1009 keeps
// m_lastRichEdit on that text, so ToggleStyle can still format it; going to the heading sets it to
// -1.
void CArDlg::OnControlFocus(int id, CWnd* window)
{
    const int previous = focusedControlId;
    if (id != previous) {
        const bool toButton = id >= 1009 && id <= 1011;
        if ((previous == IDC_AR_FIRST_TEXT || previous == IDC_AR_SECOND_TEXT) && toButton)
            m_lastRichEdit = previous;
        else if (id == IDC_AR_FIRST_TEXT || id == IDC_AR_SECOND_TEXT)
            m_lastRichEdit = id;
        else if (!toButton)
            m_lastRichEdit = -1;
    }
    if (window && window->m_hWnd && !IsWindowOfClass(window->m_hWnd, "EDIT") &&
        !IsWindowOfClass(window->m_hWnd, "COMBOBOX"))
        window->Invalidate();
    // The field button is not recorded, so focusedControlId still names the control the user came
    // from, into which the field is to go.
    if (id != IDC_AR_FIELD)
        focusedControlId = id;
}

// ---- Menus and help ---------------------------------------------------------------------------

void CArDlg::AddContextMenuItems()
{
    CRButtonMenu* menu = PeekRButtonMenu();
    if (!menu)
        return;
    const bool e = !GetBokfData().IsK2AnnualClosing() || IsFreeAlternative();
    const int focus = FocusedControl();
    CPRichEditCtrl* rich = RichEditOf(focus);
    // Puts a separator before a group only when the menu already has items, so the menu never
    // starts with one.
    auto group = [&] {
        if (menu->HasItems())
            menu->AddSeparator();
    };
    group();
    menu->AddItem(LoadResString(IDS_AR_MENU_FIELDS), ID_AR_FIELDS_MENU, true, this);
    if (rich) {
        group();
        menu->AddItem(LoadResString(IDS_AR_MENU_TEXT_PROPERTIES), 45005, e, this);
    }
    if (focus == IDC_AR_HEADING) {
        group();
        menu->AddItem(LoadResString(IDS_AR_MENU_HEADING_PROPERTIES), 45006, true, this);
    }
    if (rich) {
        long start = 0, end = 0;
        rich->GetSel(start, end);
        // Formatting needs a real selection: with only a caret, start equals end and the four
        // items are disabled.
        const bool formatting = e && end > start;
        group();
        menu->AddItem(LoadResString(IDS_AR_MENU_BOLD), ID_AR_BOLD, formatting, this);
        menu->AddItem(LoadResString(IDS_AR_MENU_ITALIC), ID_AR_ITALIC, formatting, this);
        menu->AddItem(LoadResString(IDS_AR_MENU_UNDERLINE), ID_AR_UNDERLINE, formatting, this);
        menu->AddItem(LoadResString(IDS_AR_MENU_SUPERSCRIPT), ID_AR_SUPERSCRIPT, formatting, this);
    }
    if (IsArTranslationOn() && !m_review &&
        (rich || focus == IDC_AR_HEADING || focus == IDC_AR_TABLE)) {
        group();
        menu->AddItem(LoadResString(IDS_AR_MENU_TRANSLATE), 45023, true, this);
    }
}

// In review a right-click opens the document under the pointer in edit mode. A point that hits no
// heading leaves the review as it is.
void CArDlg::OnContextMenu(int x, int y)
{
    if (!m_review || !m_preview.m_hWnd)
        return;
    CReportRub* heading = ReviewHeadingAtPoint(m_preview, m_job, CPoint(x, y), ChildRect(this, IDC_AR_PREVIEW));
    if (!heading)
        return;
    // Review goes off before the selection, so that refreshes caused by it fill the editors
    // instead of rendering another review.
    m_review = 0;
    SelectDocumentRow(heading);
    UpdateHeadingEditState();
    ShowCurrentDocument();
    SetModeButtonText();
    RepaintView();
}

// A document id of S and a number gives a help context of its own: S12 becomes 0x20000 + 12 *
// 65536 = 0xE0000. Any other id, or no heading, gives the context of the dialog itself.
DWORD CArDlg::GetHelpContext()
{
    unsigned long long context = 0x20000ull + IDD_AR_EDITOR;
    if (CReportRub* heading = m_ctrl.GetCurrentHeading()) {
        const CString& id = heading->GetDocumentId();
        if (!id.IsEmpty() && id[0] == 'S')
            context = 0x20000ull + std::strtoull(id.GetString() + 1, nullptr, 10) * 65536ull;
    }
    return static_cast<DWORD>(context);
}

bool CArDlg::IsCurrentItemTable()
{
    return m_tableIndex != -1 && FocusedControl() == IDC_AR_TABLE;
}

bool CArDlg::IsShownAlternativeNoExport()
{
    return IsFreeAlternative();
}

// ---- Commands ---------------------------------------------------------------------------------

CString CArDlg::GetModeButtonText() const
{
    // The button names the mode it leads to, not the one the page is in.
    return LoadResString(m_review ? IDS_AR_MODE_EDIT : IDS_AR_MODE_REVIEW);
}

void CArDlg::SetModeButtonText()
{
    // The page may be without a site view, or sit in one of another type; then there is no button
    // to set.
    CWnd* view = m_pView ? m_pView->GetSiteView() : nullptr;
    if (auto* page = dynamic_cast<CARDialogView*>(view))
        page->SetEditModeButtonText(GetModeButtonText());
}

void CArDlg::RepaintView()
{
    CWnd* view = m_pView ? m_pView->GetSiteView() : nullptr;
    if (auto* page = dynamic_cast<CARDialogView*>(view)) {
        page->UpdateViewButtons();
        page->Invalidate();
    }
    Invalidate();
}

void CArDlg::ToggleMode()
{
    // The review is rendered from the report, and the editors are filled from it again on return,
    // so typed text has to be stored first.
    if (!m_review && m_textsModified)
        SaveItemTexts();
    m_review = m_review ? 0 : 1;
    ShowCurrentDocument();
    SetModeButtonText();
    RepaintView();
}

// In review the page is rendered again in the language now selected; in edit mode the command
// switches to review instead.
void CArDlg::OnLanguage()
{
    if (m_review) {
        ShowCurrentDocument();
        return;
    }
    ToggleMode();
}

void CArDlg::MoveDocument(bool down)
{
    if (GetBokfData().IsK2AnnualClosing() || !MayChangeReport())
        return;
    CArTreeItem* pivot = nullptr;
    if (!m_ctrl.FindMovePivot(down, pivot))
        return;
    // The open cell belongs to the table being moved, so it closes before the controller
    // rearranges the rows.
    LeaveTable();
    CArTreeItem* row = down ? m_ctrl.MoveDocumentDown(pivot) : m_ctrl.MoveDocumentUp(pivot);
    if (row) {
        m_tree.RebuildRows();
        m_tree.SelectNode(row);
        // Forced, so that the controller loads the document anew even if it already has this row
        // as current.
        SelectInController(row, 1);
    }
}

void CArDlg::ExpandAll()
{
    // Review is off during the steps below, so the selections they make do not each render a
    // review. It comes back at the end with one rendering.
    const unsigned char review = m_review;
    m_review = 0;
    // The controller lets go of its current row before the reload, since the row may not survive
    // it.
    SelectInController(nullptr, 0);
    ReloadDocumentList();
    m_tree.ExpandAll();
    SelectRowAndMakeCurrent(m_tree.GetRows().GetFirstRow());
    if (review) {
        m_review = 1;
        ShowCurrentDocument();
    }
    SetModeButtonText();
}

void CArDlg::CollapseAll()
{
    m_tree.CollapseAll();
    m_tree.ShowTopLevel();
    // The row selected before may now be hidden inside a collapsed branch, so the selection goes
    // to the first row.
    SelectRowAndMakeCurrent(m_tree.GetRows().GetFirstRow());
}

void CArDlg::Navigate(UINT id)
{
    const int count = m_tree.GetCount();
    const int selected = m_tree.GetCurSel();
    if (count <= 0)
        return;
    int target = 0;
    switch (id) {
    case ID_AR_FIRST: target = 0; break;
    case ID_AR_PREVIOUS: target = selected - 1; break;
    case ID_AR_NEXT: target = selected + 1; break;
    default: target = count - 1; break;
    }
    // Stepping past either end stays on the end row: with 5 rows and row 4 selected, next gives 5,
    // which becomes 4 and leaves the selection alone. With nothing selected (-1), previous gives
    // -2 and so row 0.
    target = std::clamp(target, 0, count - 1);
    if (target == selected)
        return;
    if (m_tree.IsWindowVisible() && m_tree.IsWindowEnabled())
        m_tree.SetFocus();
    m_tree.SetCurSel(target);
    // The same two steps as for a click in the tree, since the selection is set by code here.
    OnDocumentSelected(0);
    UpdateHeadingEditState();
}

void CArDlg::DeleteDocument()
{
    if (!MayChangeReport() || !ConfirmDeleteCurrentDocument(m_ctrl))
        return;
    LeaveTable();
    CArTreeItem* row = m_ctrl.DeleteCurrentDocument();
    m_tree.RebuildRows();
    if (row)
        m_tree.SelectNode(row);
    // Forced, because the document shown before is gone and everything on the page has to be
    // loaded again.
    OnDocumentSelected(1);
}

void CArDlg::ToggleDone()
{
    ToggleDoneMark(m_ctrl);
    m_tree.Invalidate();
    Invalidate();
}

void CArDlg::ToggleStyle(UINT id)
{
    // Buttons 1009 and 1010 mean the same as the bold and italic commands. From here on any id
    // that is neither of these is treated as underline.
    if (id == 1009)
        id = ID_AR_BOLD;
    else if (id == 1010)
        id = ID_AR_ITALIC;
    if (!IsEditable())
        return;
    const int focus = FocusedControl();
    if (!CanModifyControl(focus) || !MayChangeReport())
        return;
    if (focus == IDC_AR_HEADING) {
        CReportRub* heading = m_ctrl.GetCurrentHeading();
        if (!heading)
            return;
        // The toggle starts from the resolved style, the one the user sees, and not from the
        // heading's own value. A heading that is bold only through the report style thus gets 0
        // and turns plain at the first click.
        CArResolvedStyle style;
        style.heading = heading;
        GetReportStyle().ResolveHeading(style, heading);
        if (id == ID_AR_BOLD)
            heading->m_bold = style.bold == 1 ? 0 : 1;
        else if (id == ID_AR_ITALIC)
            heading->m_italic = style.italic == 1 ? 0 : 1;
        else
            heading->m_underline = style.underline == 1 ? 0 : 1;
        heading->SetModified();
        RefreshHeadingField();
        ShowCurrentDocument();
        return;
    }
    if (focus == IDC_AR_TABLE) {
        ToggleCellStyle(id);
        return;
    }
    // Uses the last text editor rather than the focus, because a click on a toolbar button has
    // moved the focus to the button.
    CTranslateRichEditTxtConverter* converter = m_lastRichEdit == IDC_AR_FIRST_TEXT    ? &m_firstConverter
                                                : m_lastRichEdit == IDC_AR_SECOND_TEXT ? &m_secondConverter
                                                                                       : nullptr;
    if (!converter)
        return;
    if (id == ID_AR_BOLD)
        converter->ToggleEffect(kCharMaskBold, kCharEffectBold);
    else if (id == ID_AR_ITALIC)
        converter->ToggleEffect(kCharMaskItalic, kCharEffectItalic);
    else
        converter->ToggleEffect(kCharMaskUnderline, kCharEffectUnderline);
}

void CArDlg::ToggleCellStyle(UINT id)
{
    if (!m_grid.m_hWnd || !MayChangeClosing())
        return;
    CRepTabell* table = m_tableData.GetTable();
    int row = 0, col = 0;
    if (!table || !m_grid.GetCurrentCell(row, col))
        return;
    // The heading row's attributes are the column's.
    int* bold = nullptr;
    int* italic = nullptr;
    int* underline = nullptr;
    // Grid row 0 is the heading row, so the table's rows lie one lower: grid row 3 is table row 2.
    if (row == 0) {
        if (CRepTabellKol* column = table->GetColumn(col)) {
            bold = &column->m_bold;
            italic = &column->m_italic;
            underline = &column->m_underline;
        }
    } else if (CRepTabellCell* cell = table->GetCell(col, row - 1)) {
        bold = &cell->m_bold;
        italic = &cell->m_italic;
        underline = &cell->m_underline;
    }
    // Stays null when the column or cell does not exist, and then nothing changes.
    int* attribute = id == ID_AR_BOLD ? bold : id == ID_AR_ITALIC ? italic : underline;
    if (!attribute)
        return;
    *attribute = *attribute == 1 ? 0 : 1;
    table->SetModified();
    m_grid.Invalidate();
    // The cell stays current and, with the focus in the grid, its control opens again in the
    // new look, so that typing goes on where it was.
    m_grid.RestoreCurrentCell();
}

void CArDlg::InsertLineBreak()
{
    if (!IsEditable() || !m_grid.m_hWnd || !m_grid.IsWindowVisible() || !CanModifyControl(IDC_AR_TABLE) ||
        !MayChangeReport())
        return;
    int row = 0, col = 0;
    if (!m_grid.GetCurrentCell(row, col))
        return;
    CString text;
    int start = 0, end = 0;
    CPArGridGXEditControl2* edit = m_grid.GetEdit();
    // With an open editor the typed text and its selection count. Otherwise the stored text is
    // used, and the break goes at its end.
    if (edit && edit->m_hWnd && m_grid.IsEditorOpen()) {
        text = edit->GetEditText();
        edit->GetSel(start, end);
    } else {
        m_tableData.GetCellText(text, row, col);
        start = end = text.GetLength();
    }
    // Keeps 0 <= start <= end <= length, so that Left and Mid below get valid positions.
    start = std::clamp(start, 0, static_cast<int>(text.GetLength()));
    end = std::clamp(end, start, static_cast<int>(text.GetLength()));
    // A selected part is replaced by the break: \"abcd\" with positions 1 to 3 selected becomes
    // \"a\", the break and \"d\".
    const CString broken = text.Left(start) + "\r\n" + text.Mid(end);
    // Closed before the new text is stored: an editor closing later could write its old text over
    // it.
    m_grid.CloseEditor();
    m_tableData.StoreCellText(row, col, broken);
    m_grid.MoveToCellQuiet(row, col);
    m_grid.Invalidate();
    if (m_grid.ActivateCurrentCellControl()) {
        // The break is two characters long, so the caret goes to the start of the new line.
        if (CPArGridGXEditControl2* open = m_grid.GetEdit(); open && open->m_hWnd)
            open->SetSel(start + 2, start + 2);
    }
}

void CArDlg::ToggleSuperscript()
{
    if (!IsEditable() || !MayChangeReport())
        return;
    if (m_lastRichEdit == IDC_AR_FIRST_TEXT)
        m_firstConverter.ToggleEffect(kCharMaskSuperSub, kCharEffectSuperscript);
    else if (m_lastRichEdit == IDC_AR_SECOND_TEXT)
        m_secondConverter.ToggleEffect(kCharMaskSuperSub, kCharEffectSuperscript);
}

void CArDlg::InsertField()
{
    // The target and its selection are taken now, because the dialog moves the focus.
    CPRichEditCtrl* target = RichEditOf(FocusedControl());
    long start = 0, end = 0;
    if (target)
        target->GetSel(start, end);
    CArFieldDlg dialog(&m_ctrl, m_review != 0, target != nullptr, this);
    const INT_PTR result = dialog.DoModal();
    // Results 1 and 2 pass without a permission check, as nothing is inserted for them; other
    // results first need leave to change the text.
    if (result != 1 && result != 2 && !CanModifyControl(IDC_AR_FIELD))
        return;
    // Done for a closed dialog as well, so the user gets the caret back even when no field is
    // inserted.
    if (target && target->m_hWnd) {
        target->SetSel(start, end);
        target->SetFocus();
    }
    if (result != IDC_ARFIELD_TRANSFER || !target || dialog.GetChosenName().IsEmpty())
        return;
    // A text selected as a whole keeps its wording: the field goes after it.
    if (start == 0 && end > 0 && end >= static_cast<long>(target->GetPlainText().GetLength()))
        target->SetSel(end, end);
    if (InsertFieldPlaceholder(*target, dialog.GetChosenName())) {
        m_textsModified = 1;
        // An alternative not yet modified is saved at once and the list refreshed. Otherwise the
        // flag is enough, and the text is stored when the editor is left.
        if (!m_ctrl.IsChosenAlternativeModified()) {
            SaveItemTexts();
            RefreshAlternativeList();
        }
    }
}

void CArDlg::Preview(bool swedish)
{
    AdoptPendingAlternative();
    PreviewReportDocument(m_ctrl.GetReportCtrl(), m_ctrl.GetTopLevelHeading(), swedish);
}

void CArDlg::ChangeTableRow(bool insert)
{
    // In a K2 annual closing the rows are fixed, except for a no-export alternative or an XBRL
    // tuple table.
    if (GetBokfData().IsK2AnnualClosing() && !IsFreeAlternative() && !m_tableData.IsXbrlTupleTable())
        return;
    if (!m_grid.m_hWnd || !m_grid.IsWindowVisible() || !CanModifyControl(IDC_AR_TABLE) || !MayChangeReport())
        return;
    int row = 0, col = 0;
    const bool valid = m_grid.GetCurrentCell(row, col);
    if (insert) {
        if (!m_tableData.CanInsertRow(row))
            return;
        // A row can be inserted without a current cell, in which case row is 0 and no cell is
        // selected afterwards.
        m_tableData.InsertRowAtCurrent();
        if (valid)
            m_grid.MoveToCell(row, col);
    } else {
        // Unlike an insert, a delete needs a current cell. Row 0, the heading row, can never be
        // deleted.
        if ((IsK2Rules() && m_tableData.IsRowK2Locked(row)) || !m_tableData.CanDeleteRow(row) || !valid || row <= 0)
            return;
        if (PMessageBoxQuestion(LoadResString(kDeleteRowQuestion), LoadResString(kYesNoButtons), 1, 2) != 1)
            return;
        // The same position is selected again, where the row that followed the deleted one now
        // stands.
        if (m_tableData.DeleteCurrentRow())
            m_grid.MoveToCell(row, col);
    }
    m_grid.Invalidate();
    m_textsModified = 1;
    SaveItemTexts();
    RefreshAlternativeList();
}

void CArDlg::NewDocument()
{
    CReportRub* heading = m_ctrl.GetCurrentHeading();
    UINT own = 0;
    // Under K2 rules with a locked heading, or none, there is no choice to make: the chooser is
    // skipped, own stays 0 and the standard documents open.
    if (!(IsK2Rules() && (!heading || heading->m_k2Locked))) {
        CARNewDokumentDlg chooser(this);
        if (chooser.DoModal() != IDOK)
            return;
        // Own documents and notes are made in the properties dialog.
        if (chooser.GetChoice() != IDC_ARNEWDOK_STANDARD)
            own = static_cast<UINT>(chooser.GetChoice());
    }
    if (own)
        OnModifyCommand(own);
    else
        OpenStandardDocuments();
    // Moving away and back makes the grid set up its current cell again for the table that is now
    // shown.
    if (m_grid.m_hWnd) {
        int row = 0, col = 0;
        if (m_grid.GetCurrentCell(row, col)) {
            m_grid.MoveToCellQuiet(0, 0);
            m_grid.MoveToCellQuiet(row, col);
        }
        m_grid.Invalidate();
    }
}

void CArDlg::ExportDocument()
{
    // The export reads the report, so the shown alternative and then the typed text have to be
    // stored there first.
    AdoptPendingAlternative();
    if (m_textsModified)
        SaveItemTexts();
    ExportArDocument(m_ctrl, this);
}

void CArDlg::ImportDocument()
{
    if (!MayChangeReport())
        return;
    // Closes the open cell before the import can change which documents and tables exist.
    LeaveTable();
    CReportRub* imported = ImportArDocument(m_ctrl, this);
    if (!imported)
        return;
    RefreshHeadingField();
    SelectDocumentRow(imported);
    OnDocumentSelected(1);
}

void CArDlg::Translate()
{
    CArTranslateTargets targets;
    targets.dialog = this;
    targets.controller = &m_ctrl;
    targets.review = m_review != 0;
    targets.heading = &m_headingField;
    targets.firstText = &m_firstConverter;
    targets.secondText = &m_secondConverter;
    targets.table = &m_tableData;
    targets.firstTextIndex = m_firstTextIndex;
    targets.secondTextIndex = m_secondTextIndex;
    TranslateEditorItem(targets, GetFocusedEditorControlId(this));
}

void CArDlg::ShowHelp()
{
    SetHelpText(ComposeDocumentHelpText(m_ctrl));
    ShowHelpWindow(true);
}

// ---- The window -------------------------------------------------------------------------------

BOOL CArDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == IDC_AR_TREE) {
        if (code == kArTreeListClickCode) {
            OnDocumentSelected(0);
            UpdateHeadingEditState();
            return TRUE;
        }
        if (code == LBN_DBLCLK) {
            ToggleMode();
            return TRUE;
        }
        return CMDIDialog::OnCommand(wParam, lParam);
    }
    // Lets through menu and accelerator commands, which have no lParam, and button clicks. Other
    // control notifications go to the base class, as does everything from the alternatives list,
    // whose changes arrive through OnControlChanged and OnEditDone.
    if (id == IDC_AR_ALTERNATIVES || (lParam != 0 && code != BN_CLICKED))
        return CMDIDialog::OnCommand(wParam, lParam);
    // The command groups handled elsewhere get the first chance; an id one of them takes never
    // reaches the switch.
    if (OnModifyCommand(id) || OnStyleCommand(id) || OnLinkCommand(id))
        return TRUE;
    switch (id) {
    case IDC_AR_MOVE_DOWN: MoveDocument(true); return TRUE;
    case IDC_AR_MOVE_UP: MoveDocument(false); return TRUE;
    case IDC_AR_EXPAND_ALL: ExpandAll(); return TRUE;
    case IDC_AR_COLLAPSE_ALL: CollapseAll(); return TRUE;
    case IDC_AR_BALANCE_TEMPLATE: m_showPage(11005); return TRUE;
    case IDC_AR_INCOME_TEMPLATE: {
        const int page = IncomeStatementPageOfLayout(GetBokfData().m_IncomeStatementForm.GetValue());
        // A layout without a page of its own is reported as -1 and falls back to page 11006.
        m_showPage(page == -1 ? 11006 : page);
        return TRUE;
    }
    case IDC_AR_SCHEDULES: m_showPage(12002); return TRUE;
    case IDC_AR_ACCOUNT_SUMMARY: m_showPage(12006); return TRUE;
    case 1009:
    case 1010:
    case ID_AR_BOLD:
    case ID_AR_ITALIC:
    case ID_AR_UNDERLINE: ToggleStyle(id); return TRUE;
    case ID_AR_SUPERSCRIPT: ToggleSuperscript(); return TRUE;
    case ID_AR_LINE_BREAK: InsertLineBreak(); return TRUE;
    case IDC_AR_FIELD:
    case ID_AR_FIELDS:
    case ID_AR_FIELDS_MENU: InsertField(); return TRUE;
    case IDC_AR_HELP:
    case ID_AR_HELP_WINDOW: ShowHelp(); return TRUE;
    case IDC_AR_PREVIEW_SWEDISH: Preview(true); return TRUE;
    case IDC_AR_PREVIEW_ENGLISH: Preview(false); return TRUE;
    case ID_AR_DELETE: DeleteDocument(); return TRUE;
    case ID_AR_DELETE_KEY: SendMessage(WM_COMMAND, ID_AR_DELETE, 0); return TRUE;
    case ID_AR_FIRST:
    case ID_AR_PREVIOUS:
    case ID_AR_NEXT:
    case ID_AR_LAST: Navigate(id); return TRUE;
    case ID_AR_DONE_MARK: ToggleDone(); return TRUE;
    case ID_AR_MODE: ToggleMode(); return TRUE;
    case ID_AR_LANGUAGE: OnLanguage(); return TRUE;
    case 45023: Translate(); return TRUE;
    case 505:
        if (IsWindowVisible())
            SendMessage(kArDeleteRowMessage, 0, 0);
        return TRUE;
    case 506:
        if (IsWindowVisible())
            SendMessage(kArInsertRowMessage, 0, 0);
        return TRUE;
    case ID_AR_EXPORT_DOCUMENT: ExportDocument(); return TRUE;
    case 1618:
    case 40800:
        if (MayChangeReport())
            NewDocument();
        return TRUE;
    case 9710: NewDocument(); return TRUE;
    case ID_AR_IMPORT_DOCUMENT: ImportDocument(); return TRUE;
    // Taken here without any action, so the base class never sees these two.
    case 33082:
    case 45007: return TRUE;
    default: break;
    }
    return CMDIDialog::OnCommand(wParam, lParam);
}

BOOL CArDlg::OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo)
{
    if (code == static_cast<int>(CN_UPDATE_COMMAND_UI) && extra) {
        auto* cmd = static_cast<CCmdUI*>(extra);
        if (UpdateModifyCommand(id, cmd) || UpdateStyleCommand(id, cmd) || UpdateLinkCommand(id, cmd))
            return TRUE;
        // Before the tree has a window the count is 0, which disables the four navigation
        // commands.
        const int count = m_tree.m_hWnd ? m_tree.GetCount() : 0;
        const int selected = m_tree.m_hWnd ? m_tree.GetCurSel() : -1;
        switch (id) {
        case IDC_AR_MOVE_DOWN:
        case IDC_AR_MOVE_UP: cmd->Enable(IsEditable()); return TRUE;
        case ID_AR_DONE_MARK:
        case ID_AR_DELETE_KEY:
        case 40800: cmd->Enable(TRUE); return TRUE;
        case ID_AR_FIRST:
        // With rows but nothing selected (-1) both directions stay enabled, since Navigate then
        // clamps to a valid row.
        case ID_AR_PREVIOUS: cmd->Enable(count > 0 && selected != 0); return TRUE;
        case ID_AR_NEXT:
        case ID_AR_LAST: cmd->Enable(count > 0 && selected != count - 1); return TRUE;
        case ID_AR_BOLD:
        case ID_AR_ITALIC:
        case ID_AR_UNDERLINE: cmd->Enable(IsEditable()); return TRUE;
        default: break;
        }
    }
    return CMDIDialog::OnCmdMsg(id, code, extra, handlerInfo);
}

LRESULT CArDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case CPM_LINKCLICKED:
        if (wParam == IDC_AR_EXPAND_ALL)
            ExpandAll();
        else if (wParam == IDC_AR_COLLAPSE_ALL)
            CollapseAll();
        return 0;
    case WM_RBUTTONDOWN:
        if (m_review) {
            // The casts keep the sign: a coordinate word of 0xFFFF means -1, not 65535.
            OnContextMenu(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
            return 0;
        }
        break;
    case WM_DESTROY:
        // What is typed but not yet stored goes into the report while the controls still exist.
        if (m_headingModified)
            SaveHeadingTexts();
        // Adopted before the texts are saved, so that they go into the alternative the user last
        // picked.
        if (m_alternativePending)
            AdoptPendingAlternative();
        if (m_textsModified)
            SaveItemTexts();
        // The rich edits' own controls go now, while their objects still hear their last
        // events; the dialog's window may outlive this object.
        for (CPRichEditCtrl* rich : {&m_firstText, &m_secondText})
            if (rich->m_hWnd)
                rich->DestroyWindow();
        break;
    case 0x948:
        ReloadDocumentList();
        RefreshSignatureTabs();
        return 0;
    case kArDeleteRowMessage:
        ChangeTableRow(false);
        return 0;
    case kArInsertRowMessage:
        ChangeTableRow(true);
        return 0;
    default: break;
    }
    return CMDIDialog::WindowProc(message, wParam, lParam);
}

LRESULT CArDlg::OnQueryChange(WPARAM wParam, LPARAM)
{
    return CanModifyControl(LOWORD(wParam)) ? 1 : 0;
}

LRESULT CArDlg::OnControlChanged(WPARAM wParam, LPARAM lParam)
{
    CMDIDialog::OnControlChanged(wParam, lParam);
    OnDataChanged(LOWORD(wParam));
    return 0;
}

LRESULT CArDlg::OnEditDone(WPARAM wParam, LPARAM lParam)
{
    CMDIDialog::OnEditDone(wParam, lParam);
    OnControlDone(LOWORD(wParam));
    return 0;
}

LRESULT CArDlg::OnControlGotFocus(WPARAM wParam, LPARAM lParam)
{
    OnControlFocus(LOWORD(wParam), CWnd::FromHandle(reinterpret_cast<HWND>(lParam)));
    return 0;
}

LRESULT CArDlg::HandleSize(WPARAM wParam, LPARAM lParam)
{
    const LRESULT result = CMDIDialog::HandleSize(wParam, lParam);
    // Size messages can arrive while the dialog is still being set up, before a document has been
    // selected.
    if (m_started) {
        RepaintView();
        LayoutItemEditors();
        LayoutK2Notice();
        RefreshSignatureTabs();
    }
    return result;
}

LRESULT CArDlg::OnNcDestroyDialog(WPARAM wParam, LPARAM lParam)
{
    // Every window of the page has gone (the grid's cell edit is closed): from now on the
    // object may outlive the report document it shows.
    m_ctrl.ForgetDocument();
    return CMDIDialog::OnNcDestroyDialog(wParam, lParam);
}

// Registers a factory rather than an instance: each call makes a new page object with controls and
// flags of its own.
void RegisterAnnualReportEditor()
{
    GetStartupRegistry().RegisterPageDialog(kAnnualReportEditorPage, [] { return static_cast<CDialog*>(new CArDlg); });
    RegisterAnnualReportStyleDialogs();
}
