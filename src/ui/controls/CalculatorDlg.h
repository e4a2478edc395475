#pragma once

// CCalculatorDlg: a small four-function desk calculator with a memory. It is opened over the
// window that has the focus; when that is an edit or a grid's cell editor holding a number, the
// number is taken in, and "&Överför" writes the result back. CCalcEditWnd is its display: it
// turns typed characters into calculator actions.

#include "platform/gui/Controls.h"
#include "platform/text/String.h"
#include "ui/dialogs/PDialog2.h"

#include <limits>

inline constexpr UINT IDD_CALCULATOR = 1400;
inline constexpr int IDC_CALC_DISPLAY = 1401;
inline constexpr int IDC_CALC_CLEAR = 1402;
inline constexpr int IDC_CALC_CLEAR_ENTRY = 1403;
inline constexpr int IDC_CALC_SIGN = 1404;
inline constexpr int IDC_CALC_PERCENT = 1405;
inline constexpr int IDC_CALC_MC = 1406;
inline constexpr int IDC_CALC_MR = 1407;
inline constexpr int IDC_CALC_MS = 1408;
inline constexpr int IDC_CALC_MPLUS = 1409;
inline constexpr int IDC_CALC_DECIMAL = 1410;
inline constexpr int IDC_CALC_EQUALS = 1411;
inline constexpr int IDC_CALC_DIVIDE = 1412;
inline constexpr int IDC_CALC_MULTIPLY = 1413;
inline constexpr int IDC_CALC_SUBTRACT = 1414;
inline constexpr int IDC_CALC_ADD = 1415;
inline constexpr int IDC_CALC_TRANSFER = 1416;
inline constexpr int IDC_CALC_BACKSPACE = 1417;
inline constexpr int IDC_CALC_DIGIT0 = 1450;
inline constexpr UINT IDS_CALC_CLOSE = 1608;

// The error value; it shows as "#".
inline constexpr double kCalcError = std::numeric_limits<double>::infinity();

// Entry states of the display.
enum : int
{
    kCalcTyping = 0,     // a number is being typed
    kCalcNewNumber = 1,  // the next typed character first clears the display
    kCalcAfterMemAdd = 2,
    kCalcAfterRecall = 3,
};

// The calculator state shared by every opening in a run; the memory outlives the dialogs.
struct CCalculatorContext
{
    int pendingOperator = '=';
    int entryState = kCalcNewNumber;
    double accumulator = 0.0;
    double memory = 0.0;
    bool open = false;          // g_bCalculatorOpen
    bool typingFromButton = false;
    bool flashingFromKey = false;
    void Reset() { *this = CCalculatorContext(); }
};
CCalculatorContext& GetCalculatorContext();

// The display text with the locale's decimal separator read as a number ("%lf" in the C
// locale); false when nothing was read.
bool ParseCalcNumber(const CString& text, double& value);
// "#" for the error value (and any value that is not finite), else "%.14lg" with the locale's
// decimal separator.
CString FormatCalcNumber(double value);

class CCalculatorDlg;

class CCalcEditWnd : public CEdit
{
public:
    CCalculatorDlg* m_pDialog = nullptr;
    LRESULT OnCalcKeyDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnCalcChar(WPARAM wParam, LPARAM lParam);
    // Return is the dialog's: its default button ("=" after an operator) takes it, also when
    // the display was made a multi-line edit for the Enter-moves setting.
    LRESULT OnCalcGetDlgCode(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

class CCalculatorDlg : public CPDialog2
{
public:
    // The window that has the focus now is the target.
    explicit CCalculatorDlg(CWnd* parent = nullptr);
    // Runs the dialog unless another calculator is open; IDCANCEL then without a window.
    INT_PTR DoModal() override;

    CCalcEditWnd m_display;
    HWND m_hTarget = nullptr;   // null: nothing to write back
    int m_nTargetKind = 0;      // 0 none, 1 "EDIT", 2 a grid's "GXEDIT" (target is the grid)
    bool m_bWasOpen = false;    // the open flag when this object was built

    BOOL OnInitDialog() override;
    void ApplyPending(int op);
    void PressOperator(int op);
    bool IsCharAllowed(UINT ch);
    void TypeChar(UINT ch);
    void FlashButton(int id);
    void Percent();

    void OnDigit(UINT id);
    void OnOperator(UINT id);
    void OnClearAll();
    void OnClearEntry();
    void OnSign();
    void OnPercent();
    void OnMemoryClear();
    void OnMemoryRecall();
    void OnMemoryStore();
    void OnMemoryAdd();
    void OnTransfer();
    void OnCancelButton();
    LRESULT OnCalcTimer(WPARAM wParam, LPARAM lParam);
    LRESULT OnCalcDestroy(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

private:
    CString DisplayText(int maxChars) const;
    void SetDisplay(const CString& text);
    void CaretToEnd();
    void FocusDisplay();
    void UpdateRecallButton();
    int m_nFlashedButton = 0;
};

// The grid's store-and-validate of its current cell, for a grid window the calculator writes to.
void CalcGridFollowUp(HWND grid);
