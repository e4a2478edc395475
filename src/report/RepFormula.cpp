/*
 * Fills in the placeholders of a report text and, separately, calculates formulas.
 * ExpandPlaceholdersEx scans the text once, tries each key against a fixed chain of sources and
 * writes the whole-krona and the decimal version side by side. For a formula, FormulaAtDepth reads
 * operand and operator in turn onto two stacks, and a parenthesis re-enters it through
 * EvaluateParenthesis one depth further. A formula that fails yields an error value, not an
 * exception, and EvaluateFormulaText answers that with the original text.
 */
#include "report/RepFormula.h"

#include "data/EquityChanges.h"
#include "data/ReportFigures.h"
#include "data/SaldoFromRadID.h"
#include "report/ArFieldMan.h"
#include "report/ReportDefs.h"


namespace {
CString AmountText(const CNum2& amount, bool wholeKronor)
{
    if (wholeKronor)
        return CNum0::Rounded(amount).FormatText(NUMFMT_GROUPED);
    return amount.FormatText(NUMFMT_GROUPED);
}

bool RowText(CSaldoFromRadID& rows, const CString& key, CString& text)
{
    auto it = rows.m_KeyRatioTexts.find(key);
    if (it == rows.m_KeyRatioTexts.end())
        return false;
    text = it->second;
    return true;
}

// The split only tests whether the key has the form of a row reference; its parts are dropped and
// the lookup takes the whole key. The previous amount is not used.
bool RowAmount(CSaldoFromRadID& rows, const CString& key, CNum2& amount)
{
    CString prefix, ids;
    if (!SplitRowRefFlags(key, prefix, ids))
        return false;
    CNum2 current, previous;
    if (!rows.GetRowAmounts(key, current, previous))
        return false;
    amount = current;
    return true;
}

CNum6 FormulaAtDepth(const CString& text, int depth);
} // namespace

void ExpandPlaceholdersEx(CSaldoFromRadID& rows, CKontoBuf& accounts, const CArFieldMan* fieldMan, CString& text,
                          CString& second, bool keepLineBreaks, std::vector<CARSparaInfo>* traced)
{
    CString source = text;
    // The cut comes before the scan, so placeholders in a comment are neither evaluated nor
    // traced.
    int comment = source.Find("//");
    if (comment >= 0)
        source = source.Left(comment);
    CString main;
    second.Empty();
    int pos = 0;
    int plainStart = 0;
    const int length = source.GetLength();
    while (pos < length) {
        int open = source.Find('#', pos);
        if (open < 0) {
            main += source.Mid(pos);
            second += source.Mid(pos);
            break;
        }
        main += source.Mid(pos, open - pos);
        second += source.Mid(pos, open - pos);
        int close = source.Find('#', open + 1);
        if (close < 0) {
            main += source.Mid(open);
            second += source.Mid(open);
            break;
        }
        // plainStart stays where it is, so an operator in front of "##" still counts as standing
        // before the next placeholder.
        if (close == open + 1) {
            main += '#';
            second += '#';
            pos = close + 1;
            continue;
        }
        CString key = source.Mid(open + 1, close - open - 1);
        CString plain = source.Mid(plainStart, open - plainStart);
        CARSparaInfo info;
        info.m_placeholder = "#" + key + "#";
        info.m_key = key;
        // The order of this list decides, not the position in the text: with "*-" before the
        // placeholder, "-" is recorded.
        for (const char* op : {"+", "-", "/", "*"})
            if (plain.Find(op) >= 0) {
                info.m_operator = op;
                break;
            }
        CNum2 amount;
        if (accounts.EvaluateFormula(key, amount, 0, &info.m_trace)) {
            info.m_found = true;
            info.m_amount = amount;
            main += AmountText(amount, true);
            second += AmountText(amount, false);
            if (traced)
                traced->push_back(std::move(info));
        } else {
            // Traced before the other sources are tried, so a key that one of them resolves is
            // still recorded as not found and without its amount.
            info.m_found = false;
            if (traced)
                traced->push_back(std::move(info));
            CString value;
            bool found = false;
            // The first source that knows the key wins, so moving a branch changes what an
            // ambiguous key prints.
            if (EquityChangesAmount(accounts, key, amount)) {
                // A movement of the changes in equity that leaves a column as it was prints
                // nothing in that column.
                if (!(EquityChangesIsMovement(key) && amount == CNum2(0.0))) {
                    main += AmountText(amount, true);
                    second += AmountText(amount, false);
                }
            } else if (ReportFigureText(accounts, key, value)) {
                main += value;
                second += value;
            } else if (RowText(rows, key, value)) {
                main += value;
                second += value;
            } else if (RowAmount(rows, key, amount)) {
                main += AmountText(amount, true);
                second += AmountText(amount, false);
            } else if (fieldMan && (value = fieldMan->GetFieldValue(key, found), found)) {
                if (!keepLineBreaks)
                    value.Replace("\r\n", "");
                main += value;
                second += value;
            } else {
                // An unknown key stays in the text with both its "#" signs.
                main += source.Mid(open, close - open + 1);
                second += source.Mid(open, close - open + 1);
            }
        }
        pos = close + 1;
        plainStart = pos;
    }
    text = main;
}

CString ExpandPlaceholders(CSaldoFromRadID& rows, CKontoBuf& accounts, const CArFieldMan* fieldMan, CString& text,
                           bool keepLineBreaks)
{
    CString second;
    ExpandPlaceholdersEx(rows, accounts, fieldMan, text, second, keepLineBreaks, nullptr);
    return text;
}

// ---- formulas ---------------------------------------------------------------------------------

CNum6 CNumStack::Pop()
{
    if (m_values.empty())
        return CNum6();
    CNum6 value = m_values.back();
    m_values.pop_back();
    return value;
}

Operator COpStack::Pop()
{
    if (m_ops.empty())
        return OP_NONE;
    Operator op = m_ops.back();
    m_ops.pop_back();
    return op;
}

CNum6 DoubleToNum6(double x)
{
    CNum6 result;
    result.AssignDouble(x);
    return result;
}

CNum6 ApplyFormulaOperator(Operator op, const CNum6& left, const CNum6& right)
{
    CNum6 result;
    switch (op) {
    case OP_ADD:
        CNum::Add(left, right, result);
        break;
    case OP_SUBTRACT:
        CNum::Subtract(left, right, result);
        break;
    case OP_MULTIPLY:
        result = DoubleToNum6(left.AsDouble() * right.AsDouble());
        break;
    case OP_DIVIDE:
        // Dividing by zero gives 0 and no error, so "5/0" is 0. The error test keeps a failed
        // divisor from passing for a zero.
        if (right.GetScaled() == 0 && !right.IsError())
            result = CNum6(0.0);
        else
            CNum::Divide(left, right, result, false);
        break;
    default:
        result.SetErrorQuiet();
        break;
    }
    return result;
}

// The formula itself has depth 0 and its outermost parentheses depth 1, so kMaxFormulaDepth levels
// evaluate and the next one gives an error. "()" counts as 0.
CNum6 EvaluateParenthesis(const CString& inner, int depth)
{
    if (depth > kMaxFormulaDepth) {
        CNum6 error;
        error.SetErrorQuiet();
        return error;
    }
    if (inner.IsEmpty())
        return CNum6(0.0);
    return FormulaAtDepth(inner, depth);
}

CNum6 ReadFormulaOperand(const CString& formula, int& pos, int depth)
{
    CString operand;
    bool negative = false;
    const int length = formula.GetLength();
    while (pos < length) {
        char c = formula[pos];
        if (c == '(') {
            int level = 0;
            int close = -1;
            for (int i = pos; i < length; ++i) {
                if (formula[i] == '(')
                    ++level;
                else if (formula[i] == ')' && --level == 0) {
                    close = i;
                    break;
                }
            }
            CNum6 inner;
            // An unclosed parenthesis counts as 0 and swallows the rest: "2+(3" gives 2.
            if (close < 0) {
                inner = CNum6(0.0);
                pos = length;
            } else {
                inner = EvaluateParenthesis(formula.Mid(pos + 1, close - pos - 1), depth + 1);
                pos = close + 1;
            }
            if (inner.IsError()) {
                CNum6 error;
                error.SetErrorQuiet();
                return error;
            }
            // The result goes on as text so that it shares the parsing and the sign handling below
            // with a written number; ParseText must therefore be able to read this format.
            operand = inner.FormatText(NUMFMT_GROUPED);
            break;
        }
        if (c == '+' || c == '*' || c == '/')
            break;
        // After digits a minus is the next operator and stays unread for the caller; before them
        // it flips the sign. "5--3" thus reads as 5, subtract, -3 and gives 8.
        if (c == '-') {
            if (!operand.IsEmpty())
                break;
            negative = !negative;
            ++pos;
            continue;
        }
        operand += c;
        ++pos;
    }
    CNum6 value;
    value.ParseText(operand);
    if (negative && !value.HasNoValue()) {
        CNum6 negated;
        CNum::Negate(value, negated);
        return negated;
    }
    return value;
}

namespace {
void Reduce(CNumStack& values, COpStack& ops)
{
    Operator op = ops.Pop();
    // The right operand was pushed last and comes off first; swapping the two would turn 7-2 into
    // 2-7.
    CNum6 right = values.Pop();
    CNum6 left = values.Pop();
    values.Push(ApplyFormulaOperator(op, left, right));
}

CNum6 FormulaAtDepth(const CString& text, int depth)
{
    CString formula = text;
    // Blanks go first so that "1 000+5" reads as 1000 plus 5.
    formula.Remove(' ');
    CNumStack values;
    COpStack ops;
    int pos = 0;
    const int length = formula.GetLength();
    for (;;) {
        values.Push(ReadFormulaOperand(formula, pos, depth));
        Operator incoming = OP_NONE;
        if (pos < length) {
            char c = formula[pos++];
            incoming = c == '+' ? OP_ADD : c == '-' ? OP_SUBTRACT : c == '*' ? OP_MULTIPLY : c == '/' ? OP_DIVIDE : OP_NONE;
        }
        if (incoming == OP_NONE) {
            // The operators left on the stack rise strictly in strength, so working from the top
            // down keeps precedence. Every operator has an operand on either side, so one value
            // remains.
            while (values.GetCount() > 1 && !ops.IsEmpty())
                Reduce(values, ops);
            return values.IsEmpty() ? CNum6(0.0) : values.Pop();
        }
        // Equal strength reduces too, which makes 9-3-2 come out as 4. In "1+2*3-4" the minus
        // first reduces 2*3 to 6 but leaves the weaker plus; at the end 6-4 gives 2 and 1+2 gives
        // 3. Division outranks multiplication: 2*3/4 is 2*0.75.
        while (!ops.IsEmpty() && incoming <= ops.Top())
            Reduce(values, ops);
        ops.Push(incoming);
    }
}
} // namespace

CNum6 EvaluateFormula(const char* text)
{
    return FormulaAtDepth(CString(text), 0);
}

CString EvaluateFormulaText(const char* text)
{
    CNum6 result = EvaluateFormula(text);
    if (result.IsError())
        return CString(text);
    return result.FormatText(NUMFMT_GROUPED_TRIMMED);
}
