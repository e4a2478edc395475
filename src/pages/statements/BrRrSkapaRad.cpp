/*
 * Runs the dialog that creates one row of a statement template or changes an existing one, writing
 * the result straight into the tree list's template. OnInitDialog fills the controls from the row
 * and the list, ApplyControlRules shows and enables them by the chosen type, and OnOK checks the
 * input before it edits the list. The parent combo holds row pointers as item data, so those rows
 * must stay alive while the dialog is open. The parent remembered at opening is what OnOK compares
 * with the chosen one to decide on a move. Creating an account leaves by a way of its own, which
 * closes the dialog without adding a row.
 */
#include "pages/statements/BrRrSkapaRad.h"

#include "data/BokfData.h"
#include "pages/accounts/AccountDialogs.h"
#include "platform/gui/Controls.h"
#include "schedules/framework/main/MainSchedule.h"
#include "statements/AccountRangeCheck.h"
#include "statements/BrRrMall.h"
#include "statements/StatementContext.h"
#include "pages/statements/BrRrTreeList.h"
#include "pages/statements/StatementCheckService.h"
#include "system/MessageBox.h"
#include "values/StrUtil.h"

#include <memory>

namespace {

enum : unsigned {
    IDS_ROW_NO_PARENT = 31150,
    IDS_ROW_HEADING_EXISTS = 31151,
    IDS_ROW_BALANCE_TEMPLATE = 31152,
    IDS_ROW_INCOME_TEMPLATE = 31153,
    IDS_ROW_DUPLICATE_INTRO = 31154,
    IDS_ROW_DUPLICATE_COLUMNS = 31155,
    IDS_ROW_DUPLICATE_ONE = 31156,
    IDS_ROW_DUPLICATE_MANY = 31157,
    IDS_ROW_DUPLICATE_BUTTONS = 31158,
    IDS_ROW_SUM_PREFIX = 61069,
    IDS_ROW_MOVE_INTO_ITSELF = 61070,
};

// The type radios in the order of the group.
const int kTypeRadios[] = {IDC_SKAPARAD_HEADING, IDC_SKAPARAD_ACCOUNT, IDC_SKAPARAD_SUM,
                           IDC_SKAPARAD_LINE,    IDC_SKAPARAD_EMPTY,   IDC_SKAPARAD_PAGEBREAK};

// Both heading kinds share one radio, so the way back through KindOfRadio loses the difference and
// OnOK restores it from the level. A kind without a radio gives 0, and OnInitDialog then checks
// none.
int RadioOfKind(int kind)
{
    switch (kind) {
    case BRRR_TOP_HEADING:
    case BRRR_HEADING: return IDC_SKAPARAD_HEADING;
    case BRRR_SUM: return IDC_SKAPARAD_SUM;
    case BRRR_LINE: return IDC_SKAPARAD_LINE;
    case BRRR_EMPTY: return IDC_SKAPARAD_EMPTY;
    case BRRR_PAGEBREAK: return IDC_SKAPARAD_PAGEBREAK;
    default: return 0;
    }
}

// Whatever is not listed becomes a heading, the account radio included. OnOK therefore returns for
// an account or a missing choice before it calls this.
int KindOfRadio(int radio)
{
    switch (radio) {
    case IDC_SKAPARAD_SUM: return BRRR_SUM;
    case IDC_SKAPARAD_LINE: return BRRR_LINE;
    case IDC_SKAPARAD_EMPTY: return BRRR_EMPTY;
    case IDC_SKAPARAD_PAGEBREAK: return BRRR_PAGEBREAK;
    default: return BRRR_HEADING;
    }
}

CString OneLine(const CString& text)
{
    CString out = text;
    // The pair goes first; otherwise one CR LF would leave two spaces.
    out.Replace("\r\n", " ");
    out.Replace('\r', ' ');
    out.Replace('\n', ' ');
    return out;
}

// The index just past the row's subtree in its template.
int SubtreeEnd(const CBrRrTreeNodePtrList& list, const CBrRrMallNodeInfo* row)
{
    int index = list.IndexOf(row);
    if (index < 0)
        return -1;
    // The subtree runs on while rows are deeper than the row itself. With levels 1, 2, 3, 2, 1 and
    // the row at index 0, the loop stops at index 4. A row that is not in the list has already
    // given -1.
    for (++index; index < list.GetCount(); ++index) {
        const CBrRrMallNodeInfo* next = list.RowAt(index);
        if (next->m_kind == BRRR_END || next->m_level <= row->m_level)
            break;
    }
    return index;
}

// The row counts as part of its own subtree, so choosing it as its own parent is caught too. A
// candidate that is not in the list has index -1 and gives false.
bool IsInSubtree(const CBrRrTreeNodePtrList& list, const CBrRrMallNodeInfo* row, const CBrRrMallNodeInfo* candidate)
{
    const int first = list.IndexOf(row);
    const int at = list.IndexOf(candidate);
    return first >= 0 && at >= first && at < SubtreeEnd(list, row);
}

// The last row of the row's subtree (the row itself when it has none).
CBrRrMallNodeInfo* LastInSubtree(const CBrRrTreeNodePtrList& list, CBrRrMallNodeInfo* row)
{
    // A childless row at index 5 has the end 6, so RowAt(5) gives the row itself. The end is -1
    // for a row outside the list, which also falls back to the row.
    const int end = SubtreeEnd(list, row);
    return end > 0 ? list.RowAt(end - 1) : row;
}

CBrRrMallNodeInfo* FindRowInEitherTemplate(uint32_t rowId)
{
    if (CBrRrMallNodeInfo* row = GetBalanceSheetTemplate().FindRow(rowId))
        return row;
    return GetIncomeStatementTemplate().FindRow(rowId);
}

void Warning(const CString& text)
{
    PMessageBoxWarning(text, "OK", 1, -1);
}

// What a new row takes over from the row the editor gives: how it prints, nothing else.
void CopyPrintSettings(const CBrRrMallNodeInfo& from, CBrRrMallNodeInfo& to)
{
    // Id, kind, level, text and intervals are left alone, so the caller must set those the new row
    // needs.
    to.m_FontSize = from.m_FontSize;
    to.m_RowHeight = from.m_RowHeight;
    to.m_FontBold = from.m_FontBold;
    to.m_FontItalic = from.m_FontItalic;
    to.m_SubHeading = from.m_SubHeading;
    to.m_BoldSum = from.m_BoldSum;
    to.m_HideZeroBalance = from.m_HideZeroBalance;
    to.m_HeadingRow = from.m_HeadingRow;
}

// Stands for "no row of its own" while creating: m_Row is then another row, whose id must not be
// passed as the edited one.
constexpr uint32_t kNoRow = static_cast<uint32_t>(-1);

} // namespace

// In change mode the row is the one edited in place. In create mode it only lends its print
// settings and its level, which decides whether a parent can be picked.
CBrRrSkapaRad::CBrRrSkapaRad(CBrRrTreeList* list, CBrRrMallNodeInfo* row, bool createMode, bool balanceSheet,
                             CWnd* parent)
    : CPDialog2(kBrRrSkapaRadTemplate, parent), m_List(list), m_Row(row), m_CreateMode(createMode),
      m_BalanceSheet(balanceSheet)
{
}

CBrRrSkapaRad::~CBrRrSkapaRad() = default;

bool CBrRrSkapaRad::IsK2Annual() const
{
    return GetBokfData().IsK2AnnualClosing();
}

bool CBrRrSkapaRad::IsK2Framework() const
{
    return GetBokfData().m_Framework == FRAMEWORK_K2;
}

BOOL CBrRrSkapaRad::OnInitDialog()
{
    CPDialog2::OnInitDialog();

    // The resource title holds the four titles of the modes.
    CString titles;
    GetWindowText(titles);
    // Gives 0 for a new balance-sheet row, 1 for a changed one, 2 for a new income-statement row
    // and 3 for a changed one.
    const int field = (m_BalanceSheet ? 0 : 2) + (m_CreateMode ? 0 : 1);
    CString title;
    // Walks the parts between semicolons: in "A;B;C;D" field 2 starts at position 4 and gives "C".
    // Empty parts count as well, and too few parts leave the title empty.
    for (int start = 0, index = 0; start <= titles.GetLength(); ++index) {
        const int end = titles.Find(';', start);
        const CString part = end < 0 ? titles.Mid(start) : titles.Mid(start, end - start);
        if (index == field) {
            title = part;
            break;
        }
        if (end < 0)
            break;
        start = end + 1;
    }
    SetWindowText(title);

    const bool k2Annual = IsK2Annual();
    auto* parents = static_cast<CComboBox*>(GetDlgItem(IDC_SKAPARAD_PARENT));
    CBrRrTreeNodePtrList* list = m_List ? &m_List->GetList() : nullptr;
    // For a top-level row the combo stays empty, so ChosenParent gives null, which OnOK accepts
    // only when such a row is changed.
    if (m_Row && m_Row->m_level != 0 && list && parents) {
        for (int i = 0; i < list->GetCount(); ++i) {
            CBrRrMallNodeInfo* row = list->RowAt(i);
            if (row->m_kind == BRRR_END)
                break;
            if (!row->IsHeading())
                continue;
            const int item = parents->AddString(OneLine(row->m_text));
            // The index must be the one AddString returned, because a sorted combo does not add at
            // the end.
            parents->SetItemData(item, reinterpret_cast<uintptr_t>(row));
        }
    }
    // Compares pointers, not texts, since two headings may read the same. The selection is cleared
    // first, so a wanted row that is no heading leaves none selected, and OnOK then asks for a
    // parent.
    auto selectParent = [&](const CBrRrMallNodeInfo* wanted) {
        if (!parents)
            return;
        parents->SetCurSel(-1);
        for (int item = 0; wanted && item < parents->GetCount(); ++item)
            if (parents->GetItemData(item) == reinterpret_cast<uintptr_t>(wanted))
                parents->SetCurSel(item);
    };

    ShowControl(IDC_SKAPARAD_RENAME_SCHEDULE, false);
    ShowControl(IDC_SKAPARAD_RENAME_TEXT1, false);
    ShowControl(IDC_SKAPARAD_RENAME_TEXT2, false);
    m_RenameSchedule = 0;
    CheckDlgButton(IDC_SKAPARAD_RENAME_SCHEDULE, 0);

    if (m_CreateMode) {
        selectParent(m_List ? m_List->GetSelectedRow() : nullptr);
        if (k2Annual)
            for (int radio : kTypeRadios)
                EnableControl(radio, false);
    } else if (m_Row) {
        if (const int radio = RadioOfKind(m_Row->m_kind))
            CheckRadioButton(IDC_SKAPARAD_HEADING, IDC_SKAPARAD_PAGEBREAK, radio);
        if (m_Row->IsHeading()) {
            ShowControl(IDC_SKAPARAD_RENAME_SCHEDULE, true);
            ShowControl(IDC_SKAPARAD_RENAME_TEXT1, true);
            ShowControl(IDC_SKAPARAD_RENAME_TEXT2, true);
        }
        SetDlgItemText(IDC_SKAPARAD_TEXT, m_Row->m_text);
        SetDlgItemText(IDC_SKAPARAD_BASE, NormalizeIntervalText(m_Row->m_Intervals));
        // Kept so that OnOK can tell a new choice of parent from an untouched one.
        m_CurrentParent = list ? list->ParentRow(m_Row) : nullptr;
        selectParent(m_CurrentParent);
        for (int radio : kTypeRadios)
            EnableControl(radio, false);
        // A sum directly below the row, within its subtree.
        if (list) {
            const int end = SubtreeEnd(*list, m_Row);
            // A row missing from the list gives IndexOf -1 and thus i = 0, which the test i >= 1
            // turns away.
            for (int i = list->IndexOf(m_Row) + 1; i >= 1 && i < end; ++i) {
                const CBrRrMallNodeInfo* below = list->RowAt(i);
                // Only a direct child counts: for a row on level 1 the sum must be on level 2,
                // while one on level 3 belongs to a heading further down.
                if (below->m_kind == BRRR_SUM && below->m_level == m_Row->m_level + 1) {
                    // Only shows the state here: ApplyControlRules disables the box outside create
                    // mode, and OnOK reads it only when creating.
                    CheckDlgButton(IDC_SKAPARAD_CREATE_SUM, 1);
                    break;
                }
            }
        }
    }

    const bool assetSide = !m_CreateMode && m_Row && m_Row->m_level == 0 && m_BalanceSheet;
    ShowControl(IDC_SKAPARAD_ASSET_SIDE, assetSide);
    CheckDlgButton(IDC_SKAPARAD_ASSET_SIDE, assetSide && m_Row->m_AssetSide ? 1 : 0);

    // Must come after the radio is checked, because the rules are worked out from the chosen type.
    ApplyControlRules();
    return TRUE;
}

// Reads the radios themselves instead of a stored value, so it is usable only while the window
// exists. 0 means that none is checked.
int CBrRrSkapaRad::ChosenType() const
{
    for (int radio : kTypeRadios)
        if (const_cast<CBrRrSkapaRad*>(this)->IsDlgButtonChecked(radio))
            return radio;
    return 0;
}

// Works everything out anew from type, mode and K2 state, so it can run after each radio click
// without knowing the type before.
void CBrRrSkapaRad::ApplyControlRules()
{
    const int type = ChosenType();
    const bool heading = type == IDC_SKAPARAD_HEADING;
    const bool sum = type == IDC_SKAPARAD_SUM;
    const bool account = type == IDC_SKAPARAD_ACCOUNT;
    const bool k2Annual = IsK2Annual();
    const bool k2Framework = IsK2Framework();

    ShowControl(IDC_SKAPARAD_OK, true);
    // An account is not a row that OnOK can make, so its own button takes the place of OK in
    // create mode.
    EnableControl(IDC_SKAPARAD_OK, !account);
    ShowControl(IDC_SKAPARAD_CREATE_ACCOUNT, account && m_CreateMode);
    ShowControl(IDC_SKAPARAD_BASE_LABEL, heading);
    ShowControl(IDC_SKAPARAD_BASE, heading);
    ShowControl(IDC_SKAPARAD_PRINT_PROPERTIES, heading || sum);
    if (heading || sum)
        EnableControl(IDC_SKAPARAD_PRINT_PROPERTIES, static_cast<bool>(GetRowPrintPropertiesFunction()));

    for (int id : {IDC_SKAPARAD_TEXT_LABEL, IDC_SKAPARAD_TEXT, IDC_SKAPARAD_PARENT_LABEL, IDC_SKAPARAD_PARENT,
                   IDC_SKAPARAD_CREATE_SUM})
        ShowControl(id, !account);
    if (!account) {
        EnableControl(IDC_SKAPARAD_TEXT_LABEL, heading || sum);
        EnableControl(IDC_SKAPARAD_TEXT, (heading || sum) && !k2Annual);
        EnableControl(IDC_SKAPARAD_CREATE_SUM, heading && m_CreateMode && !k2Annual);
        // A top-level row has no parent to change. Under the K2 framework headings and sums stay
        // where they are, while lines, empty rows and page breaks may still move; in a K2 annual
        // closing nothing may.
        const bool parentUsable = m_Row && m_Row->m_level != 0 && !k2Annual && !(k2Framework && (heading || sum));
        EnableControl(IDC_SKAPARAD_PARENT_LABEL, parentUsable);
        EnableControl(IDC_SKAPARAD_PARENT, parentUsable);
    }

    for (int id : {IDC_SKAPARAD_RENAME_SCHEDULE, IDC_SKAPARAD_RENAME_TEXT1, IDC_SKAPARAD_RENAME_TEXT2,
                   IDC_SKAPARAD_ASSET_SIDE})
        if (CWnd* item = GetDlgItem(id); item && item->IsWindowVisible())
            EnableControl(id, !k2Annual);

    // Types can be chosen only while creating; headings and sums not under the K2 rules.
    if (m_CreateMode && !k2Annual) {
        for (int radio : kTypeRadios)
            EnableControl(radio, !(k2Framework && (radio == IDC_SKAPARAD_HEADING || radio == IDC_SKAPARAD_SUM)));
    }
}

CBrRrMallNodeInfo* CBrRrSkapaRad::ChosenParent()
{
    auto* parents = static_cast<CComboBox*>(GetDlgItem(IDC_SKAPARAD_PARENT));
    if (!parents)
        return nullptr;
    const int item = parents->GetCurSel();
    return item < 0 ? nullptr : reinterpret_cast<CBrRrMallNodeInfo*>(parents->GetItemData(item));
}

BOOL CBrRrSkapaRad::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED) {
        for (int radio : kTypeRadios) {
            if (id == radio) {
                // The base class handles the click first, so that the rules read the state it
                // leaves behind.
                const BOOL handled = CPDialog2::OnCommand(wParam, lParam);
                ApplyControlRules();
                return handled;
            }
        }
        switch (id) {
        case IDC_SKAPARAD_OK:
        // IDOK can also arrive from the Enter key while the visible button is disabled; OnOK turns
        // the account type down itself.
        case IDOK: OnOK(); return TRUE;
        case IDC_SKAPARAD_CREATE_ACCOUNT: OnCreateAccount(); return TRUE;
        case IDC_SKAPARAD_PRINT_PROPERTIES: OnPrintProperties(); return TRUE;
        default: break;
        }
    }
    return CPDialog2::OnCommand(wParam, lParam);
}

void CBrRrSkapaRad::OnCreateAccount()
{
    // On 0 the dialog stays open with its choices intact.
    const int created = CreateAccountWithDialog(CString(), this);
    if (created == 0)
        return;
    // The editor relinks on OK and so places the account by its base account.
    m_CreatedAccount = created;
    EndDialog(IDOK);
}

void CBrRrSkapaRad::OnPrintProperties()
{
    const RowPrintPropertiesFunction& function = GetRowPrintPropertiesFunction();
    if (function && m_Row)
        function(*m_Row, m_BalanceSheet, this);
}

// The message comes before the focus change, since closing the message box would otherwise decide
// where the focus lands. The dialog stays open, and the caller must return at once.
void CBrRrSkapaRad::Refuse(const CString& text, int focusId)
{
    Warning(text);
    if (CWnd* item = GetDlgItem(focusId))
        GotoDlgCtrl(item);
}

// Returns true when OnOK may go on. A yes takes the accounts away from the other rows at once, so
// the call belongs after the other input checks.
bool CBrRrSkapaRad::CheckBaseAccounts(const CString& baseAccounts)
{
    const uint32_t ownId = m_CreateMode || !m_Row ? kNoRow : m_Row->RowId();
    const std::vector<CStatementCheckFinding> findings =
        GetStatementCheckService().CheckBaseAccountInSeveralRows(baseAccounts, m_BalanceSheet, ownId);
    CString lines;
    int count = 0;
    std::vector<uint32_t> rows;
    for (const CStatementCheckFinding& finding : findings) {
        // Heading findings add neither a line nor a row to change; if nothing else is found, no
        // question is asked.
        if (finding.heading)
            continue;
        lines += "\n";
        lines += finding.text;
        rows.push_back(finding.rowId);
        ++count;
    }
    if (count == 0)
        return true;
    CString question = LoadResString(IDS_ROW_DUPLICATE_INTRO) + LoadResString(IDS_ROW_DUPLICATE_COLUMNS) + lines +
                       LoadResString(count == 1 ? IDS_ROW_DUPLICATE_ONE : IDS_ROW_DUPLICATE_MANY);
    question.Replace('\t', ' ');
    // Every answer but the first button leaves before any row has been touched.
    if (PMessageBoxQuestion(question, LoadResString(IDS_ROW_DUPLICATE_BUTTONS), 1, 2) != 1)
        return false;

    const std::vector<std::pair<int, int>> ranges = ParseIntervalRanges(baseAccounts);
    for (uint32_t rowId : rows) {
        CBrRrMallNodeInfo* other = FindRowInEitherTemplate(rowId);
        // A reported row found in neither template is passed over, and the rest are still handled.
        if (!other)
            continue;
        other->m_Intervals = RemoveAccountRangesFromIntervals(other->m_Intervals, ranges);
        GetStatementHost().RefreshLinkedSchedule(rowId);
    }
    if (ownId != kNoRow)
        GetStatementHost().RefreshLinkedSchedule(ownId);
    return true;
}

// Works in a fixed order: read, check, ask, then change. Each early return before the change
// leaves the dialog open.
void CBrRrSkapaRad::OnOK()
{
    const int type = ChosenType();
    if (type == 0 || type == IDC_SKAPARAD_ACCOUNT || !m_List)
        return;
    CBrRrTreeNodePtrList& list = m_List->GetList();
    CBrRrMallNodeInfo* parent = ChosenParent();
    if (!parent && (m_CreateMode || !m_Row || m_Row->m_level != 0)) {
        Refuse(LoadResString(IDS_ROW_NO_PARENT), IDC_SKAPARAD_PARENT);
        return;
    }

    CString text;
    GetDlgItemText(IDC_SKAPARAD_TEXT, text);
    CString baseText;
    GetDlgItemText(IDC_SKAPARAD_BASE, baseText);
    // Normalized before the check, so that the text validated is the very text stored.
    baseText = NormalizeIntervalText(baseText);
    const bool heading = type == IDC_SKAPARAD_HEADING;
    if (heading) {
        CString message;
        if (!ValidateAccountRange(false, baseText, message)) {
            Refuse(message, IDC_SKAPARAD_BASE);
            return;
        }
        // Asked only when creating, because a changed heading that keeps its text would find
        // itself.
        if (m_CreateMode && list.FindRowByText(text)) {
            CString refusal;
            refusal.Format(LoadResString(IDS_ROW_HEADING_EXISTS).GetString(), text.GetString(),
                           LoadResString(m_BalanceSheet ? IDS_ROW_BALANCE_TEMPLATE : IDS_ROW_INCOME_TEMPLATE).GetString());
            Refuse(refusal, IDC_SKAPARAD_TEXT);
            return;
        }
    }
    // A row cannot move below itself. Refused before anything changes, so that the dialog
    // stays open over an unchanged template.
    if (!m_CreateMode && m_Row && parent && parent != m_CurrentParent && IsInSubtree(list, m_Row, parent)) {
        Refuse(LoadResString(IDS_ROW_MOVE_INTO_ITSELF), IDC_SKAPARAD_PARENT);
        return;
    }
    // The duplicate question comes before the template changes, so that "&Nej" leaves it as it was.
    // An empty text shares no account (and would ask the search about whole templates).
    if (heading && !baseText.IsEmpty() && !CheckBaseAccounts(baseText))
        return;

    // Set only after the checks and the question, so that refused input does not mark the closing
    // as modified.
    m_List->m_modified = 1;
    GetBokfData().SetModified(true);

    const int kind = KindOfRadio(type);
    CBrRrMallNodeInfo* row = m_Row;
    if (m_CreateMode) {
        auto made = std::make_unique<CBrRrMallNodeInfo>();
        if (m_Row)
            CopyPrintSettings(*m_Row, *made);
        made->SetRowId(list.NextRowId());
        made->m_kind = kind;
        // The parent cannot be null here, as create mode was refused without one. Below a parent
        // on level 1 the new row gets level 2.
        made->m_level = parent->m_level + 1;
        // Taken before the unique_ptr is moved away: the list owns the row from the insertion on,
        // and this pointer is how the rest of the method reaches it.
        row = made.get();
        // A new sum ends its parent's subtree; every other row comes first below the parent.
        CBrRrMallNodeInfo* after = kind == BRRR_SUM ? LastInSubtree(list, parent) : parent;
        if (!m_List->InsertNodeAfter(std::move(made), after))
            return;
        m_CreatedRow = row;
    } else if (!row) {
        return;
    }

    if (heading) {
        row->m_text = text;
        row->m_Intervals = baseText;
        if (!m_CreateMode && IsDlgButtonChecked(IDC_SKAPARAD_RENAME_SCHEDULE)) {
            // Set by the check box alone, even when the row has no schedule to rename.
            m_RenameSchedule = 1;
            if (CBilageNodeInfo* schedule = FindMainScheduleNodeForRow(static_cast<int>(row->RowId())))
                RenameScheduleNode(schedule, text);
        }
        if (m_CreateMode && IsDlgButtonChecked(IDC_SKAPARAD_CREATE_SUM)) {
            auto made = std::make_unique<CBrRrMallNodeInfo>();
            CopyPrintSettings(*row, *made);
            made->m_kind = BRRR_SUM;
            made->m_text = LoadResString(IDS_ROW_SUM_PREFIX) + text;
            made->SetRowId(list.NextRowId());
            // One level deeper puts the sum inside the new heading's subtree: a heading on level 2
            // gets its sum on level 3.
            made->m_level = row->m_level + 1;
            if (!m_List->InsertNodeAfter(std::move(made), row))
                return;
        }
        if (m_CreateMode && row->m_level > 0)
            row->m_mark = 1;
    } else if (kind == BRRR_SUM) {
        row->m_text = text;
    }
    // Provisional for headings, whose final kind depends on the level after a possible move.
    row->m_kind = kind;

    // A changed row moves with its subtree below its new parent.
    if (!m_CreateMode && parent && parent != m_CurrentParent) {
        if (m_List->MoveSubtreeAfter(row, parent, false) < 0) {
            Refuse(LoadResString(IDS_ROW_MOVE_INTO_ITSELF), IDC_SKAPARAD_PARENT);
            return;
        }
        // These rows belong at the end of the parent's rows, not at the top. The last row is
        // looked up after the first move, so it may be the moved row itself, and then no second
        // move is needed.
        if (kind == BRRR_EMPTY || kind == BRRR_PAGEBREAK) {
            CBrRrMallNodeInfo* last = LastInSubtree(list, parent);
            if (last != row)
                m_List->MoveSubtreeAfter(row, last, true);
        }
    }
    // Read after the move, so that the level is the final one: level 0 gives a top heading, all
    // others a plain heading.
    if (heading)
        row->m_kind = row->m_level == 0 ? BRRR_TOP_HEADING : BRRR_HEADING;
    // OnInitDialog clears the box for all but a changed top-level balance-sheet row, so other rows
    // get false.
    row->m_AssetSide = row->m_level == 0 && IsDlgButtonChecked(IDC_SKAPARAD_ASSET_SIDE);

    // The template is changed even when the list has no window; only the display is skipped. The
    // rows are refreshed before the selection, so that a new row is there to be selected.
    if (m_List->m_hWnd) {
        m_List->RefreshRows();
        if (m_CreateMode)
            m_List->SelectNode(row);
    }
    // Comes last, when text, intervals, kind and place are final.
    GetStatementHost().RefreshLinkedSchedule(row->RowId());
    EndDialog(IDOK);
}

namespace {
RowPrintPropertiesFunction& PrintProperties()
{
    // Built on the first call, so a registration made during static initialization in another
    // source file finds it ready.
    static RowPrintPropertiesFunction function;
    return function;
}
} // namespace

// Replaces an earlier registration; an empty function disables the print properties button again.
void SetRowPrintPropertiesFunction(RowPrintPropertiesFunction function)
{
    PrintProperties() = std::move(function);
}

// Tests false until a function is set, so callers must check it before calling.
const RowPrintPropertiesFunction& GetRowPrintPropertiesFunction()
{
    return PrintProperties();
}
