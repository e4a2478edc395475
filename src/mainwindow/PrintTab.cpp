/*
 * Runs the settings pages of the print central on top of the shared print list. When a page opens,
 * the base class works out its place, lets the page prepare itself, binds the controls to the
 * options and then refreshes once with id 0. Later changes arrive as messages and pass through
 * OnControlChanged, which applies the page's rules and has the central update its output buttons.
 * The derived pages supply the bindings, the rules and the "Vald" flag of their part. The pages
 * keep no copy of the options, so the central and its list must outlive them.
 */
#include "mainwindow/PrintTab.h"

#include "mainwindow/PrDeklSel.h"
#include "mainwindow/PrintCentralDlg.h"
#include "mainwindow/PrintListData.h"
#include "report/RepNotMan.h"
#include "report/ReportDoc.h"
#include "ui/dialogs/PButtons.h"
#include "ui/dialogs/PEdit.h"

#include <vector>

namespace {

constexpr WORD kBindingFlags = 1025;

// Both ends count: with the limits 2 and 3, the values 2 and 3 pass and 1 does not.
bool Between(int value, int low, int high) { return value >= low && value <= high; }

}  // namespace

// ---- The base --------------------------------------------------------------------------------------

CPrintTab::CPrintTab(UINT templateId, CPrintCentralDlg* central) : CBaseDialog(templateId, nullptr), m_pCentral(central)
{
}

// The list is fetched from the central on each call, so m_pCentral must be set wherever a page
// reaches for its options.
CPrintListData& CPrintTab::List() { return m_pCentral->List(); }

// The order matters: PrepareControls may correct an option before it is bound, and the refresh
// needs the bindings in place. Id 0 matches no control, so the rules set the enabled states
// without treating any edit as the one just changed.
BOOL CPrintTab::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    // The page lies in the central's frame, its top edge 2 pixels lower.
    if (m_pCentral && m_pCentral->m_hWnd)
        if (CWnd* frame = m_pCentral->GetDlgItem(IDC_PAGE_FRAME))
        {
            CRect r;
            frame->GetWindowRect(&r);
            // Kept in the central's client coordinates, not the screen's, so the place stays right
            // if the central is moved; GetWorkArea converts it back.
            m_pCentral->ScreenToClient(&r);
            r.top += 2;
            m_placement = r;
        }
    PrepareControls();
    BindControls();
    OnControlChanged(0);
    return TRUE;
}

void CPrintTab::GetWorkArea(RECT& rect)
{
    // Empty until OnInitDialog has found the frame; until then, or without a frame, the base class
    // decides the area.
    if (!m_placement.IsRectEmpty())
    {
        CRect r = m_placement;
        if (m_pCentral && m_pCentral->m_hWnd)
            m_pCentral->ClientToScreen(&r);
        rect = r;
        return;
    }
    CBaseDialog::GetWorkArea(rect);
}

// Account edits pass 5 as maxLength; the other callers keep the default of -1.
void CPrintTab::Bind(CDInt& option, int id, int maxLength)
{
    ConnectControl(&option, id, kBindingFlags, maxLength, nullptr);
}

// The pairs are control id and option value, so {2002, 0, 1680, 1} makes 1680 stand for 1. Two
// times -1 closes the list for ConnectRadioGroup, which gets only a pointer and no length. The
// array is gone once this method returns.
void CPrintTab::BindRadios(CDInt& option, std::initializer_list<int> pairs)
{
    std::vector<int> list(pairs);
    list.push_back(-1);
    list.push_back(-1);
    ConnectRadioGroup(&option, list.data());
}

void CPrintTab::EnableIf(int id, bool enable) { EnableControl(id, enable); }

void CPrintTab::EnableControls(bool enable)
{
    if (!m_hWnd)
        return;
    for (CWnd* child = GetTopWindow(); child; child = child->GetNextWindow())
    {
        // Controls that a page excludes are left to its ApplyRules, which sets them by the chosen
        // option.
        const int id = child->GetDlgCtrlID();
        if (!IsEnabledByPage(id))
            continue;
        // Static texts often share the id 0xFFFF, so an id cannot pick out one of them; such
        // children are switched through their own window instead.
        if (id > 0 && id != 0xFFFF)
            EnableControl(id, enable);
        else
            child->EnableWindow(enable);
    }
    // Enabling everything also enables controls that depend on an option that is off, so the rules
    // run again to grey those. No refresh follows disabling, because the rules would switch
    // controls back on. The flag stops a second refresh should this one lead back here.
    if (enable && !m_bRefreshing)
    {
        m_bRefreshing = true;
        OnControlChanged(0);
        m_bRefreshing = false;
    }
}

LRESULT CPrintTab::OnControlChanged(WPARAM wParam, LPARAM lParam)
{
    // The base class handles the message first, before the rules read the options.
    CBaseDialog::OnControlChanged(wParam, lParam);
    // The low word holds the control's id and the high word is dropped: 0x00010B28 gives 2856.
    OnControlChanged(static_cast<int>(LOWORD(wParam)));
    return 0;
}

void CPrintTab::OnControlChanged(int id)
{
    if (!m_pCentral || !IsSelected())
        return;
    // Without a window there are no controls to set, but the output buttons are still updated.
    if (m_hWnd)
        ApplyRules(id);
    m_pCentral->UpdateOutputButtons();
}

// ---- Account summary -------------------------------------------------------------------------------

bool CPrintKontoTab::IsSelected() { return List().m_konto.Vald != 0; }
// Changes only the flag in the print list. Enabling the page's controls and refreshing it are
// separate steps for the caller; the same holds for the other pages.
void CPrintKontoTab::SetSelected(bool selected) { List().m_konto.Vald = selected ? 1 : 0; }

void CPrintKontoTab::BindControls()
{
    Bind(List().m_konto.BaraAnvanda, 1731);
    Bind(List().m_konto.PrintDebetKreditCol, 1732);
}

// ---- Closing transactions --------------------------------------------------------------------------

bool CPrintBokForTab::IsSelected() { return List().m_bokFor.Vald != 0; }
void CPrintBokForTab::SetSelected(bool selected) { List().m_bokFor.Vald = selected ? 1 : 0; }

void CPrintBokForTab::BindControls()
{
    CBokForPrintInfoData& d = List().m_bokFor;
    Bind(d.EnPerSida, 2861);
    // ApplyRules relies on these values: 1 opens the internal number range and 2 the external one,
    // while 0 leaves both greyed.
    BindRadios(d.Urval, {2002, 0, 1680, 1, 1681, 2});
    Bind(d.ExternFirst, 2856);
    Bind(d.ExternLast, 2857);
    Bind(d.InternFirst, 2854);
    Bind(d.InternLast, 2855);
}

void CPrintBokForTab::ApplyRules(int id)
{
    CBokForPrintInfoData& d = List().m_bokFor;
    const int urval = OptionValue(d.Urval);
    const bool external = urval == 2, internal = urval == 1;
    for (int control : {8108, 2856, 2857})
        EnableIf(control, external);
    for (int control : {8106, 2854, 2855})
        EnableIf(control, internal);
    for (int control : {8105, 2852, 2853})
        EnableIf(control, false);
    // The ranges stay in order: the edit not changed follows the one that was.
    auto order = [](CDInt& first, CDInt& last, bool firstChanged) {
        if (first.GetState() != INT_STATE_VALUE || last.GetState() != INT_STATE_VALUE)
            return;
        if (firstChanged && first.GetValue() > last.GetValue())
            last = first;
        else if (!firstChanged && last.GetValue() < first.GetValue())
            first = last;
    };
    // Only the edited range is put in order. On a refresh with id 0 neither condition holds and
    // the numbers stay as they are.
    if (id == 2856 || id == 2857)
        order(d.ExternFirst, d.ExternLast, id == 2856);
    if (id == 2854 || id == 2855)
        order(d.InternFirst, d.InternLast, id == 2854);
}

// ---- General ledger --------------------------------------------------------------------------------

bool CPrintHuvudBokTab::IsSelected() { return List().m_huvudBok.Vald != 0; }
void CPrintHuvudBokTab::SetSelected(bool selected) { List().m_huvudBok.Vald = selected ? 1 : 0; }

void CPrintHuvudBokTab::BindControls()
{
    CHuvudBokPrintInfoData& d = List().m_huvudBok;
    Bind(d.EndastBokslutstrans, 2842);
    Bind(d.EndastBok, 2841);
    Bind(d.FirstAccount, 2875, 5);
    Bind(d.LastAccount, 2876, 5);
}

// ---- Reports ---------------------------------------------------------------------------------------

bool CPrintRapportTab::IsSelected() { return List().m_rapport.Vald != 0; }
void CPrintRapportTab::SetSelected(bool selected) { List().m_rapport.Vald = selected ? 1 : 0; }

void CPrintRapportTab::BindControls()
{
    CRapportPrintInfoData& d = List().m_rapport;
    Bind(d.BalansR, 1740);
    Bind(d.ResultatR, 1754);
    Bind(d.MedKonton, 1762);
    Bind(d.FunkResultatR, 2695);
    Bind(d.ResultatAnalys, 2615);
    Bind(d.RABudget, 2664);
    Bind(d.BalansRMall, 1741);
    Bind(d.ResultatRMall, 1755);
    Bind(d.MallEndastAnv, 1763);
}

// A detail control is open only while a report it belongs to is on: 1762 needs BalansR or
// ResultatR, 2664 needs ResultatAnalys. The detail option itself is not cleared here, so its tick
// is still there when the report is turned on again.
void CPrintRapportTab::ApplyRules(int)
{
    CRapportPrintInfoData& d = List().m_rapport;
    EnableIf(1762, OptionOn(d.BalansR) || OptionOn(d.ResultatR));
    EnableIf(2664, OptionOn(d.ResultatAnalys));
    EnableIf(1763, OptionOn(d.BalansRMall) || OptionOn(d.ResultatRMall));
}

bool CPrintRapportEngTab::IsSelected() { return List().m_rapportEng.Vald != 0; }
void CPrintRapportEngTab::SetSelected(bool selected) { List().m_rapportEng.Vald = selected ? 1 : 0; }

// The control ids are the same as on the page above, but they lie in another dialog template and
// bind to the English description, so the two pages do not affect each other.
void CPrintRapportEngTab::BindControls()
{
    CRapportEngPrintInfoData& d = List().m_rapportEng;
    Bind(d.BalansR, 1740);
    Bind(d.ResultatR, 1754);
    Bind(d.MedKonton, 1762);
    Bind(d.FunkResultatR, 2695);
}

void CPrintRapportEngTab::ApplyRules(int)
{
    CRapportEngPrintInfoData& d = List().m_rapportEng;
    EnableIf(1762, OptionOn(d.BalansR) || OptionOn(d.ResultatR));
}

// ---- Schedules -------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPrintBilageTab, CPrintTab)
    ON_BN_CLICKED(7021, OnChooseSchedules)
END_MESSAGE_MAP()

bool CPrintBilageTab::IsSelected() { return List().m_bilage.Vald != 0; }
void CPrintBilageTab::SetSelected(bool selected) { List().m_bilage.Vald = selected ? 1 : 0; }

// The schedule's text is added to the caption already in the control, so this must run once for
// each window; a second run would add it twice. Without a current schedule, choice 0 has nothing
// to stand for and becomes 2 before the radio buttons are bound.
void CPrintBilageTab::PrepareControls()
{
    // Before the bindings, so that the first refresh sees the caption and the choice.
    CBilagePrintInfoData& d = List().m_bilage;
    if (!d.m_strCurrent.IsEmpty())
    {
        CString caption;
        GetDlgItemText(7020, caption);
        SetDlgItemText(7020, caption + d.m_strCurrent);
    }
    else
    {
        if (OptionValue(d.BlkUrval) == 0)
            d.BlkUrval.SetValue(2);
        EnableIf(7020, false);
    }
    ShowControl(7903, false);
    EnableIf(7903, false);
}

void CPrintBilageTab::BindControls()
{
    CBilagePrintInfoData& d = List().m_bilage;
    Bind(d.Bilagor, 1764);
    Bind(d.BilageForteckning, 2863);
    Bind(d.BilageForteckningMedUnder, 2923);
    Bind(d.BilagorUtanAtg, 1793);
    Bind(d.BilagorMedAtg, 2665);
    Bind(d.BilagorMedStatus, 2666);
    Bind(d.MedSignOchDatum, 2922);
    Bind(d.OLE, 1835);
    BindRadios(d.BlkUrval, {7020, 0, 7019, 1, 7018, 2, 7022, 3});
}

void CPrintBilageTab::ApplyRules(int id)
{
    CBilagePrintInfoData& d = List().m_bilage;
    const bool schedules = OptionOn(d.Bilagor);
    const bool current = d.m_nCurrentType >= 0 || !d.m_strCurrent.IsEmpty();
    // Checked again on every change, because the choice may have become 0 since the page was
    // opened.
    if (OptionValue(d.BlkUrval) == 0 && !current)
        d.BlkUrval.SetValue(2);
    for (int control : {1793, 2665, 2666, 2922, 7019, 7018, 7022, 7021})
        EnableIf(control, schedules);
    EnableIf(2923, OptionOn(d.BilageForteckning));
    EnableIf(7020, schedules && current);
    // OLE can be set only for choices 2 and 3; with the current schedule (0) or the chosen ones
    // (1) the control is greyed.
    EnableIf(1835, schedules && Between(OptionValue(d.BlkUrval), 2, 3));
    // While schedules are off, the pair below is left as it is and is checked again when they are
    // turned on.
    if (!schedules)
        return;
    // "utan åtgärder" and "med åtgärder" go as a pair; one of them stays on.
    if (id == 2665)
        d.BilagorUtanAtg.SetValue(OptionOn(d.BilagorMedAtg) ? 0 : 1);
    else if (id == 1793)
        d.BilagorMedAtg.SetValue(OptionOn(d.BilagorUtanAtg) ? 0 : 1);
    // Matters for changes elsewhere on the page and for the refresh with id 0: if both options are
    // off by then, BilagorUtanAtg is turned on. Two that are both on are left alone.
    if (!OptionOn(d.BilagorUtanAtg) && !OptionOn(d.BilagorMedAtg))
    {
        if (id == 1793)
            d.BilagorMedAtg.SetValue(1);
        else
            d.BilagorUtanAtg.SetValue(1);
    }
}

// The dialog works directly on the print list's schedule list. OK moves the choice to 1, the
// chosen schedules, and any other answer keeps it. The refresh runs either way; after OK it greys
// control 1835, which needs choice 2 or 3.
void CPrintBilageTab::OnChooseSchedules()
{
    CBilagePrintInfoData& d = List().m_bilage;
    if (d.m_pBlkSel)
    {
        CPrDeklSel dialog(this);
        dialog.m_pBlkSel = d.m_pBlkSel;
        if (dialog.DoModal() == IDOK)
            d.BlkUrval.SetValue(1);
    }
    OnControlChanged(7021);
}

// ---- Annual report ---------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPrintArsRedovisningTab, CPrintTab)
    ON_LBN_SELCHANGE(9525, OnListSelChange)
    ON_BN_CLICKED(9528, OnSelectAll)
    ON_BN_CLICKED(9529, OnSelectNone)
END_MESSAGE_MAP()

CPrintArsRedovisningTab::~CPrintArsRedovisningTab()
{
    // The description must not keep a pointer to a list box that is going away. It is cleared only
    // if it still points to this page's list, so one set by another page stays. The central must
    // still exist at this point.
    if (m_pCentral && Description().m_pList == &m_list)
        Description().m_pList = nullptr;
}

// Both languages are handled through the same base type, so the rest of the class needs m_bEnglish
// only for the heading texts.
CArsRedovisningPrintInfoData& CPrintArsRedovisningTab::Description()
{
    return m_bEnglish ? static_cast<CArsRedovisningPrintInfoData&>(List().m_arsRedovisningEng)
                      : List().m_arsRedovisning;
}

bool CPrintArsRedovisningTab::IsSelected() { return Description().Vald != 0; }
void CPrintArsRedovisningTab::SetSelected(bool selected) { Description().Vald = selected ? 1 : 0; }

BOOL CPrintArsRedovisningTab::OnInitDialog()
{
    // The refresh inside this call finds no list window yet, so ApplyRules returns early and does
    // not clear the selection. The list may therefore be attached only afterwards.
    CPrintTab::OnInitDialog();
    CArsRedovisningPrintInfoData& d = Description();
    m_list.AttachToDialog(this, 9525, 0);
    d.m_pList = &m_list;
    m_list.ResetContent();
    if (d.m_pSelection)
        for (size_t i = 0; i < d.m_pSelection->m_entries.size(); ++i)
        {
            CARSel::Entry& entry = d.m_pSelection->m_entries[i];
            // An entry without a heading still gets an empty row. ApplyRules takes row i to be
            // entry i, so skipping one would shift all the rows after it, and a sorted list box
            // would break the match as well.
            const int row = m_list.AddString(entry.heading ? (m_bEnglish ? entry.heading->GetEnglishText() : entry.heading->GetSwedishText()) : CString());
            // -1 selects every row; 2 selects only the third.
            const bool selected = d.m_nPreselected == -1 || d.m_nPreselected == static_cast<int>(i);
            m_list.CListBox::SetSel(row, selected ? TRUE : FALSE);
            // Set by hand, because a list box sends no selection message when the program itself
            // calls SetSel.
            entry.selected = selected ? 1 : 0;
        }
    UpdateCounters();
    return TRUE;
}

void CPrintArsRedovisningTab::UpdateCounters()
{
    CString count;
    count.Format("%d", m_list.GetSafeHwnd() ? m_list.GetCount() : 0);
    SetDlgItemText(9526, count);
    count.Format("%d", Description().SelectedRows());
    SetDlgItemText(9527, count);
}

// Copies the marks in the list box to the entries. All entries are cleared first, so those without
// a row end up unselected, and the loop stops at the shorter of the two.
void CPrintArsRedovisningTab::ApplyRules(int)
{
    CArsRedovisningPrintInfoData& d = Description();
    if (!d.m_pSelection || !m_list.GetSafeHwnd())
        return;
    for (CARSel::Entry& entry : d.m_pSelection->m_entries)
        entry.selected = 0;
    // GetSel gives -1 on an error, which is why the result is compared with 0 and not just tested
    // as true.
    for (int row = 0; row < m_list.GetCount() && row < static_cast<int>(d.m_pSelection->m_entries.size()); ++row)
        if (m_list.GetSel(row) > 0)
            d.m_pSelection->m_entries[static_cast<size_t>(row)].selected = 1;
}

void CPrintArsRedovisningTab::OnListSelChange()
{
    UpdateCounters();
    OnControlChanged(9525);
}

void CPrintArsRedovisningTab::OnSelectAll()
{
    for (int row = 0; row < m_list.GetCount(); ++row)
        m_list.CListBox::SetSel(row, TRUE);
    // SetSel sends no message, so the handler is called directly, once after the loop; the
    // counters and the entries would otherwise keep their old state.
    OnListSelChange();
}

void CPrintArsRedovisningTab::OnSelectNone()
{
    for (int row = 0; row < m_list.GetCount(); ++row)
        m_list.CListBox::SetSel(row, FALSE);
    OnListSelChange();
}

// ---- Action lists, mapping table, closing control --------------------------------------------------

bool CPrintAtgarderTab::IsSelected() { return (m_nGeneral ? List().m_atgarder : List().m_atgarderAR).Vald != 0; }
void CPrintAtgarderTab::SetSelected(bool selected)
{
    (m_nGeneral ? List().m_atgarder : List().m_atgarderAR).Vald = selected ? 1 : 0;
}

// One class and one template serve both action lists; m_nGeneral picks the description, here and
// in the two methods above. It has to be the same in all three, or the page would bind one list
// and switch the other.
void CPrintAtgarderTab::BindControls()
{
    BindRadios((m_nGeneral ? List().m_atgarder : List().m_atgarderAR).Urval, {2002, 0, 2007, 1, 2005, 2});
}

bool CPrintKopplingsTabellTab::IsSelected() { return List().m_kopplingsTabell.Vald != 0; }
void CPrintKopplingsTabellTab::SetSelected(bool selected) { List().m_kopplingsTabell.Vald = selected ? 1 : 0; }

// The four options do not depend on each other, so the page has no rules of its own and a change
// only updates the output buttons.
void CPrintKopplingsTabellTab::BindControls()
{
    CKopplingsTabellPrintInfoData& d = List().m_kopplingsTabell;
    Bind(d.Kopplingstabell, 2612);
    Bind(d.KopplingstabellBasNummer, 2613);
    Bind(d.SRURak, 2746);
    Bind(d.SRUHuv, 2745);
}

// This part has no options to bind: the flag is its whole setting here, and the base class does
// the rest.
bool CPrintKontrollTab::IsSelected() { return List().m_kontroll.Vald != 0; }
void CPrintKontrollTab::SetSelected(bool selected) { List().m_kontroll.Vald = selected ? 1 : 0; }
