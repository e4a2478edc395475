/*
 * Works as a pocket calculator on the number of the field that had the focus, and can write the
 * result back there. Keys and digit buttons meet in CCalcEditWnd::OnCalcChar, which sends
 * operators to PressOperator and lets allowed characters into the display. The display text is the
 * current operand, while the accumulator, the pending operator, the entry state and the memory lie
 * in one context shared by the edit and the dialog. The constructor notes the target, OnInitDialog
 * reads it, and OnCalcDestroy writes to it if it is still set.
 */
#include "ui/controls/CalculatorDlg.h"

#include "platform/gui/ControlBehaviour.h"
#include "platform/gui/GridKit.h"
#include "platform/gui/Messages.h"
#include "system/MessageBox.h"
#include "ui/dialogs/ControlMessages.h"
#include "values/Num.h"
#include "values/StrUtil.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

constexpr UINT_PTR kFlashTimer = 0x1400;
constexpr UINT kFlashMs = 100;

// Outlives the dialog, so the memory keeps its value from one opening to the next, while the
// constructor resets the sums.
CCalculatorContext g_calculator;

// Answers the id of the matching button, or 0 for a character that is no operator.
int OperatorOfChar(UINT ch)
{
    switch (ch)
    {
    case '*': return IDC_CALC_MULTIPLY;
    case '+': return IDC_CALC_ADD;
    case '-': return IDC_CALC_SUBTRACT;
    case '/': return IDC_CALC_DIVIDE;
    case '=': return IDC_CALC_EQUALS;
    default: return 0;
    }
}

char CalcDecimalChar()
{
    // The separators are set up before they are read, as ParseCalcNumber can be called without an
    // open dialog.
    InitNumberSeparators();
    return GetDecimalSeparator();
}

// The number text without blanks and group characters, as the display takes it from a field.
CString StripGrouping(const CString& text)
{
    // With a space or point as group character, "1 234,50" or "1.234,50" becomes "1234,50". The
    // limit of 50 counts the characters kept, not those read.
    const char group = GetThousandsSeparator();
    CString out;
    for (int i = 0; i < text.GetLength() && out.GetLength() < 50; ++i)
    {
        const char c = text[i];
        if (c == ' ' || c == '\xA0' || (group && c == group))
            continue;
        out += c;
    }
    return out;
}

// Null when the handle belongs to no grid object, so callers test the result.
CGridKitWnd* GridOf(HWND hwnd)
{
    return dynamic_cast<CGridKitWnd*>(CWnd::FromHandle(hwnd));
}

} // namespace

CCalculatorContext& GetCalculatorContext()
{
    return g_calculator;
}

// Reads the number at the start of the text and ignores what follows it; value stays untouched on
// failure. With a decimal comma, "-12,5" becomes "-12.5", the sign is taken off, 12.5 is read and
// -12.5 is stored.
bool ParseCalcNumber(const CString& text, double& value)
{
    std::string s(text.GetString(), static_cast<size_t>(text.GetLength()));
    const char dec = CalcDecimalChar();
    if (const auto at = s.find(dec); at != std::string::npos)
        s[at] = '.';
    // "%lf" skips leading white space and reads an optional sign.
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
        ++i;
    const char* first = s.data() + i;
    const char* last = s.data() + s.size();
    bool negative = false;
    if (first < last && (*first == '+' || *first == '-'))
    {
        negative = *first == '-';
        ++first;
    }
    // std::from_chars takes a minus of its own, so without this test "--5" would be read as 5.
    if (first < last && (*first == '+' || *first == '-'))
        return false;
    double v = 0.0;
    const auto r = std::from_chars(first, last, v, std::chars_format::general);
    if (r.ec == std::errc::invalid_argument)
        return false;
    if (r.ec == std::errc::result_out_of_range)
        v = std::isinf(v) || std::abs(v) > 1.0 ? std::numeric_limits<double>::infinity() : 0.0;
    value = negative ? -v : v;
    return true;
}

// Fourteen significant digits hide the rounding of binary fractions: 0.1 + 0.2 shows as 0.3. From
// 1e14 on the text has an exponent, which ParseCalcNumber reads back.
CString FormatCalcNumber(double value)
{
    if (!std::isfinite(value))
        return "#";
    char buffer[64];
    // One byte is held back for the terminating 0, which std::to_chars does not write.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer - 1, value, std::chars_format::general, 14);
    *r.ptr = 0;
    if (char* dot = std::strchr(buffer, '.'))
        *dot = CalcDecimalChar();
    return CString(buffer);
}

// ---- CCalcEditWnd -------------------------------------------------------------------------------

LRESULT CCalcEditWnd::OnCalcKeyDown(WPARAM wParam, LPARAM)
{
    // Moving the caret means that the shown number is to be edited, so the next digit must not
    // clear it.
    if (wParam == VK_END || wParam == VK_HOME || wParam == VK_LEFT || wParam == VK_RIGHT)
        g_calculator.entryState = kCalcTyping;
    return Default();
}

LRESULT CCalcEditWnd::OnCalcChar(WPARAM wParam, LPARAM)
{
    CCalculatorDlg* dlg = m_pDialog;
    const UINT ch = static_cast<UINT>(wParam);
    if (!dlg)
        return Default();
    if (ch == VK_BACK)
    {
        // Set before the edit deletes the character: a result that is shortened counts as typed
        // from here on.
        g_calculator.entryState = kCalcTyping;
        dlg->FlashButton(IDC_CALC_BACKSPACE);
        return Default();
    }
    if (ch == '\t' || ch == '\r' || ch == '\n')
        return 0;
    if (ch == '%')
    {
        dlg->Percent();
        dlg->FlashButton(IDC_CALC_PERCENT);
        return 0;
    }
    // Operators never enter the text, so a minus here always subtracts; a negative number is made
    // with the sign button.
    if (const int op = OperatorOfChar(ch))
    {
        dlg->PressOperator(op);
        dlg->FlashButton(op);
        return 0;
    }
    // The old number is cleared before the character is checked: after a result of 2.5 a new
    // decimal character would otherwise be refused because of the old one.
    if (g_calculator.entryState != kCalcTyping)
        SetWindowText("");
    if (!dlg->IsCharAllowed(ch))
        return 0;
    g_calculator.entryState = kCalcTyping;
    if (ch >= '0' && ch <= '9')
        dlg->FlashButton(IDC_CALC_DIGIT0 + static_cast<int>(ch - '0'));
    return Default();
}

LRESULT CCalcEditWnd::OnCalcGetDlgCode(WPARAM wParam, LPARAM)
{
    LRESULT code = Default();
    // Without this flag Enter goes to the dialog's default button, which PressOperator switches
    // between equals and transfer.
    if (wParam == VK_RETURN)
        code &= ~DLGC_WANTALLKEYS;
    return code;
}

BEGIN_MESSAGE_MAP(CCalcEditWnd, CEdit)
    ON_MESSAGE(WM_GETDLGCODE, OnCalcGetDlgCode)
    ON_MESSAGE(WM_KEYDOWN, OnCalcKeyDown)
    ON_MESSAGE(WM_CHAR, OnCalcChar)
END_MESSAGE_MAP()

// ---- CCalculatorDlg -----------------------------------------------------------------------------

CCalculatorDlg::CCalculatorDlg(CWnd* parent) : CPDialog2(IDD_CALCULATOR, parent)
{
    // Taken in the constructor, as the focus moves into the calculator once it opens.
    m_hTarget = ::GetFocus();
    m_bWasOpen = g_calculator.open;
    // A calculator that will not open leaves the open one's sums alone.
    if (m_bWasOpen)
        return;
    g_calculator.pendingOperator = '=';
    g_calculator.entryState = kCalcNewNumber;
    g_calculator.accumulator = 0.0;
    g_calculator.typingFromButton = false;
    g_calculator.flashingFromKey = false;
}

INT_PTR CCalculatorDlg::DoModal()
{
    // Only one calculator runs at a time, since all would share the one context.
    if (m_bWasOpen)
        return IDCANCEL;
    return CPDialog2::DoModal();
}

CString CCalculatorDlg::DisplayText(int maxChars) const
{
    CString text;
    if (m_display.m_hWnd)
        m_display.GetWindowText(text);
    // Empty while the display has no window; longer text is cut to the caller's limit.
    return text.GetLength() > maxChars ? text.Left(maxChars) : text;
}

void CCalculatorDlg::SetDisplay(const CString& text)
{
    if (m_display.m_hWnd)
        m_display.SetWindowText(text);
}

void CCalculatorDlg::CaretToEnd()
{
    if (!m_display.m_hWnd)
        return;
    const int end = m_display.GetWindowTextLength();
    m_display.SetSel(end, end);
}

void CCalculatorDlg::FocusDisplay()
{
    // The selection is read before the focus moves and set again afterwards, so a clicked digit or
    // Backspace acts where the caret was.
    if (m_display.m_hWnd && CWnd::GetFocus() != &m_display)
    {
        int start = 0, end = 0;
        m_display.GetSel(start, end);
        m_display.SetFocus();
        m_display.SetSel(start, end);
    }
}

void CCalculatorDlg::UpdateRecallButton()
{
    // Must run after each change of the memory. A sum that returns to exactly 0 disables the
    // button as well.
    if (CWnd* recall = GetDlgItem(IDC_CALC_MR))
        recall->EnableWindow(g_calculator.memory != 0.0);
}

BOOL CCalculatorDlg::OnInitDialog()
{
    CPDialog2::OnInitDialog();
    InitNumberSeparators();
    g_calculator.open = true;
    // Set before the subclassing, so that the edit knows its dialog from its first message on.
    m_display.m_pDialog = this;
    m_display.SubclassDlgItem(IDC_CALC_DISPLAY, this);

    bool locked = false;
    CString text;
    if (m_hTarget && ::IsWindow(m_hTarget))
    {
        char className[101] = {};
        ::GetClassName(m_hTarget, className, sizeof className);
        if (CString(className).CompareNoCase("EDIT") == 0)
            m_nTargetKind = 1;
        else if (CString(className).CompareNoCase("GXEDIT") == 0)
        {
            // The focus was in the edit inside a grid; the grid, its parent, becomes the target.
            // The follow-up hands over a pending edit before the cell's text is read.
            m_nTargetKind = 2;
            m_hTarget = ::GetParent(m_hTarget);
            locked = ::SendMessage(m_hTarget, CPM_ISLOCKED, 1, 0) != 0;
            CalcGridFollowUp(m_hTarget);
        }
        if (m_nTargetKind == 1)
        {
            if (CWnd* target = CWnd::FromHandle(m_hTarget))
                target->GetWindowText(text);
        }
        else if (m_nTargetKind == 2)
        {
            // The grid's text is its current cell's.
            CGridKitWnd* grid = GridOf(m_hTarget);
            CGridCellControl* cell = grid ? grid->GetCurrentCellControl() : nullptr;
            if (cell)
                text = cell->GetEditText();
        }
        if (text.GetLength() > 100)
            text = text.Left(100);
    }
    if (m_nTargetKind)
    {
        CNum amount;
        // A target whose text is no amount is dropped, so that the calculator cannot overwrite it.
        if (amount.ParseText(text))
            SetDisplay(StripGrouping(text));
        else
            m_hTarget = nullptr;
    }
    else
        m_hTarget = nullptr;
    // Comes after the display is filled: a locked grid still supplies its number but gets nothing
    // back.
    if (locked)
        m_hTarget = nullptr;
    // Without a target there is nothing to transfer or cancel, so one button that closes is left.
    if (!m_hTarget)
    {
        SetDlgItemText(IDC_CALC_TRANSFER, LoadResString(IDS_CALC_CLOSE));
        if (CWnd* cancel = GetDlgItem(IDCANCEL))
            cancel->ShowWindow(SW_HIDE);
    }
    UpdateRecallButton();
    return TRUE;
}

void CCalculatorDlg::ApplyPending(int op)
{
    // Computes accumulator, operator, display in this order and shows the result; the accumulator
    // itself is set by PressOperator. Text that is no number leaves the display as it is.
    double x = 0.0;
    if (!ParseCalcNumber(DisplayText(40), x))
    {
        MessageBeep(MB_OK);
        return;
    }
    const double acc = g_calculator.accumulator;
    double result = kCalcError;
    switch (op)
    {
    case IDC_CALC_DIVIDE:
        // Division by zero leaves kCalcError as the result.
        if (x != 0.0)
            result = acc / x;
        break;
    case IDC_CALC_MULTIPLY:
        if (std::sqrt(std::abs(acc)) < 5e307 && std::sqrt(std::abs(x)) < 5e307)
            result = acc * x;
        break;
    case IDC_CALC_SUBTRACT: result = acc - x; break;
    case IDC_CALC_ADD:
        // The limit is tested by subtraction, so that the test cannot overflow: for 9e307 + 2e307
        // the bound is 8e307, and the sum is refused.
        if ((x >= 0.0 && acc < 1e308 - x) || x < 0.0)
            result = acc + x;
        break;
    // With equals pending, the display is the result: this is how the first operand enters a sum.
    default: result = x; break;
    }
    SetDisplay(FormatCalcNumber(result));
}

// Computes the previous operator and keeps the new one for later. In 12 + 3 =, the plus stores 12
// and becomes pending; the equals then computes 12 + 3, shows 15 and stores it.
void CCalculatorDlg::PressOperator(int op)
{
    // Without a new operand nothing is computed, so plus followed by times just replaces the
    // operator.
    if (g_calculator.entryState == kCalcTyping || g_calculator.entryState == kCalcAfterRecall)
        ApplyPending(g_calculator.pendingOperator);
    double value = 0.0;
    // Read back from the display, so the sum goes on with the rounded number shown. The "#" of a
    // failed result does not parse and resets the accumulator to 0.
    if (ParseCalcNumber(DisplayText(40), value) && std::isfinite(value))
        g_calculator.accumulator = value;
    else
    {
        MessageBeep(MB_OK);
        g_calculator.accumulator = 0.0;
    }
    g_calculator.pendingOperator = op;
    // Enter first computes and then transfers: after an arithmetic operator it presses equals,
    // after equals the transfer button.
    SendMessage(DM_SETDEFID, op == IDC_CALC_EQUALS ? IDC_CALC_TRANSFER : IDC_CALC_EQUALS, 0);
    g_calculator.entryState = kCalcNewNumber;
    CaretToEnd();
}

bool CCalculatorDlg::IsCharAllowed(UINT ch)
{
    bool allowed = false;
    const CString text = DisplayText(100);
    if (ch >= '1' && ch <= '9')
        allowed = true;
    else if (ch == '0')
        allowed = text != "0";
    else if (ch == static_cast<unsigned char>(CalcDecimalChar()))
        allowed = text.Find(CalcDecimalChar()) < 0;
    if (!allowed)
        MessageBeep(MB_OK);
    return allowed;
}

void CCalculatorDlg::TypeChar(UINT ch)
{
    // A button pressed just to show a key must not type that key again.
    if (g_calculator.flashingFromKey || !m_display.m_hWnd)
        return;
    FocusDisplay();
    // SendMessage returns after the key is handled, so the flag covers the whole keystroke and
    // keeps FlashButton from flashing the button that was clicked.
    g_calculator.typingFromButton = true;
    // Digits and Backspace have their own character as key code.
    const UINT key = ch;
    // The key-down and the character carry the previous-state bit, as a held key's do.
    constexpr LPARAM kRepeatedKey = 1 | (1 << 30);
    m_display.SendMessage(WM_KEYDOWN, key, kRepeatedKey);
    m_display.SendMessage(WM_CHAR, ch, kRepeatedKey);
    m_display.SendMessage(WM_KEYUP, key, 1);
    g_calculator.typingFromButton = false;
}

void CCalculatorDlg::FlashButton(int id)
{
    if (g_calculator.typingFromButton)
        return;
    CButton* button = dynamic_cast<CButton*>(GetDlgItem(id));
    if (!button)
        return;
    // The press shows for a moment; the timer lifts it again without holding up the events.
    if (m_nFlashedButton && m_nFlashedButton != id)
        if (auto* previous = dynamic_cast<CButton*>(GetDlgItem(m_nFlashedButton)))
            previous->SetState(FALSE);
    g_calculator.flashingFromKey = true;
    button->SetState(TRUE);
    m_nFlashedButton = id;
    // Setting the same timer again restarts it, so quick typing keeps the last button down for its
    // full time.
    SetTimer(kFlashTimer, kFlashMs);
    FocusDisplay();
    g_calculator.flashingFromKey = false;
}

LRESULT CCalculatorDlg::OnCalcTimer(WPARAM wParam, LPARAM)
{
    if (wParam != kFlashTimer)
        return Default();
    KillTimer(kFlashTimer);
    if (auto* button = dynamic_cast<CButton*>(GetDlgItem(m_nFlashedButton)))
        button->SetState(FALSE);
    m_nFlashedButton = 0;
    return 0;
}

void CCalculatorDlg::Percent()
{
    double value = 0.0;
    // Divides by 100 and takes no share of the accumulator: 200 + 5 % = gives 200.05.
    if (ParseCalcNumber(DisplayText(40), value))
        SetDisplay(FormatCalcNumber(value / 100.0));
    else
        MessageBeep(MB_OK);
    CaretToEnd();
    // The quotient counts as typed, so that the next operator computes with it.
    g_calculator.entryState = kCalcTyping;
}

void CCalculatorDlg::OnDigit(UINT id)
{
    if (id == static_cast<UINT>(IDC_CALC_BACKSPACE))
        TypeChar(VK_BACK);
    else if (id == static_cast<UINT>(IDC_CALC_DECIMAL))
        TypeChar(static_cast<unsigned char>(CalcDecimalChar()));
    else
        TypeChar('0' + (id - IDC_CALC_DIGIT0));
}

void CCalculatorDlg::OnOperator(UINT id)
{
    FocusDisplay();
    PressOperator(static_cast<int>(id));
}

void CCalculatorDlg::OnClearAll()
{
    // The memory is not part of the sum and survives.
    g_calculator.pendingOperator = '=';
    g_calculator.entryState = kCalcNewNumber;
    g_calculator.accumulator = 0.0;
    SetDisplay("");
    FocusDisplay();
}

void CCalculatorDlg::OnClearEntry()
{
    // Accumulator and pending operator stay, so only the operand is entered anew: 12 + 3, clear
    // entry, 4 = gives 16.
    SetDisplay("");
    FocusDisplay();
}

void CCalculatorDlg::OnSign()
{
    // Changes the text rather than the value, so a half-typed number keeps its digits and its
    // decimal character.
    CString text = DisplayText(30);
    if (text.IsEmpty())
        MessageBeep(MB_OK);
    else if (text[0] == '-')
        SetDisplay(text.Mid(1));
    else
        SetDisplay("-" + text);
    CaretToEnd();
    g_calculator.entryState = kCalcTyping;
}

void CCalculatorDlg::OnPercent()
{
    Percent();
}

void CCalculatorDlg::OnMemoryClear()
{
    g_calculator.memory = 0.0;
    UpdateRecallButton();
}

void CCalculatorDlg::OnMemoryRecall()
{
    SetDisplay(FormatCalcNumber(g_calculator.memory));
    // The recalled number counts as an operand for the next operator, yet the next digit replaces
    // it.
    g_calculator.entryState = kCalcAfterRecall;
}

void CCalculatorDlg::OnMemoryStore()
{
    // Storing is adding to an emptied memory: with 5 in memory and 8 shown, the memory becomes 8.
    // If the display holds no number, it stays 0.
    g_calculator.memory = 0.0;
    OnMemoryAdd();
}

void CCalculatorDlg::OnMemoryAdd()
{
    double value = 0.0;
    // An infinite value is kept out, as it would spoil each later sum in the memory.
    if (ParseCalcNumber(DisplayText(40), value) && std::isfinite(value))
        g_calculator.memory += value;
    else
        MessageBeep(MB_OK);
    UpdateRecallButton();
    g_calculator.entryState = kCalcAfterMemAdd;
}

void CCalculatorDlg::OnTransfer()
{
    // Ends the calculator itself: the dialog's Enter handling would click the focused button
    // again, and a click gives the Transfer button the focus.
    DefaultOnOK();
}

void CCalculatorDlg::OnCancelButton()
{
    // Without a target OnCalcDestroy writes nothing back.
    m_hTarget = nullptr;
    OnCancel();
}

LRESULT CCalculatorDlg::OnCalcDestroy(WPARAM, LPARAM)
{
    const LRESULT result = Default();
    // Reset before the early returns, or no calculator could be opened again.
    g_calculator.open = false;
    KillTimer(kFlashTimer);
    if (!m_hTarget || !::IsWindow(m_hTarget))
        return result;
    // The display can still be read here, as Windows destroys child windows after their parent's
    // WM_DESTROY.
    const CString text = DisplayText(50);
    // Asked again at the end, for both kinds of target, as the state may have changed while the
    // calculator was open.
    if (::SendMessage(m_hTarget, CPM_ISLOCKED, 1, 0) != 0)
        return result;
    if (m_nTargetKind == 1)
    {
        if (auto* edit = dynamic_cast<CEdit*>(CWnd::FromHandle(m_hTarget)))
        {
            edit->SetWindowText(text);
            // Text set by the program is no user edit, so the flag is set afterwards to mark the
            // field as changed.
            edit->SetModify(TRUE);
        }
        else
        {
            ::SendMessage(m_hTarget, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.GetString()));
            ::SendMessage(m_hTarget, EM_SETMODIFY, TRUE, 0);
        }
    }
    else if (m_nTargetKind == 2)
    {
        // The grid takes the text as its current cell's.
        if (CGridKitWnd* grid = GridOf(m_hTarget))
        {
            // The cell's control is made active first, so that the text goes into the control that
            // the grid edits with.
            grid->ActivateCurrentCellControl();
            if (CGridCellControl* cell = grid->GetCurrentCellControl())
            {
                cell->SetEditText(text);
                // CalcGridFollowUp passes on only a modified cell, so without this mark the new
                // text would stay in the control.
                cell->SetModify(true);
            }
            CalcGridFollowUp(m_hTarget);
        }
    }
    return result;
}

void CalcGridFollowUp(HWND hwnd)
{
    CGridKitWnd* grid = GridOf(hwnd);
    if (!grid)
        return;
    ROWCOL row = 0, col = 0;
    if (!grid->GetKitCurrentCell(row, col))
        return;
    CGridCellControl* cell = grid->GetCurrentCellControl();
    // A modified cell within the grid is transferred. When the current position lies outside the
    // rows and columns, the edit has no cell to go to and its mark is cleared.
    if (row <= grid->GetGridRowCount() && col <= grid->GetGridColCount())
    {
        if (cell && cell->GetModify())
            grid->TransferCurrentCell(TRUE);
    }
    else if (cell)
        cell->SetModify(false);
}

BEGIN_MESSAGE_MAP(CCalculatorDlg, CPDialog2)
    ON_COMMAND_RANGE(IDC_CALC_DIGIT0, IDC_CALC_DIGIT0 + 9, OnDigit)
    ON_COMMAND_RANGE(IDC_CALC_DECIMAL, IDC_CALC_DECIMAL, OnDigit)
    ON_COMMAND_RANGE(IDC_CALC_BACKSPACE, IDC_CALC_BACKSPACE, OnDigit)
    ON_COMMAND_RANGE(IDC_CALC_EQUALS, IDC_CALC_ADD, OnOperator)
    ON_COMMAND(IDC_CALC_CLEAR, OnClearAll)
    ON_COMMAND(IDC_CALC_CLEAR_ENTRY, OnClearEntry)
    ON_COMMAND(IDC_CALC_SIGN, OnSign)
    ON_COMMAND(IDC_CALC_PERCENT, OnPercent)
    ON_COMMAND(IDC_CALC_MC, OnMemoryClear)
    ON_COMMAND(IDC_CALC_MR, OnMemoryRecall)
    ON_COMMAND(IDC_CALC_MS, OnMemoryStore)
    ON_COMMAND(IDC_CALC_MPLUS, OnMemoryAdd)
    ON_COMMAND(IDC_CALC_TRANSFER, OnTransfer)
    ON_COMMAND(IDCANCEL, OnCancelButton)
    ON_MESSAGE(WM_TIMER, OnCalcTimer)
    ON_MESSAGE(WM_DESTROY, OnCalcDestroy)
END_MESSAGE_MAP()
