#pragma once

// Placeholders and arithmetic in annual-report texts and cells. A key between two "#" stands
// for an account-range amount, a row of the changes in equity ("EKR:UTDELNING:BR", see
// data/EquityChanges.h), a statement-row or key-ratio value or a field value ("##" is
// one "#"); everything from "//" on is a comment. A cell that then reads as a formula is
// evaluated with two stacks; nesting of parentheses is bounded so that no text can exhaust
// the stack.

#include "data/KontoBuf.h"
#include "platform/text/String.h"
#include "values/Num.h"

#include <vector>

class CSaldoFromRadID;
class CArFieldMan;

// One traced placeholder.
class CARSparaInfo
{
public:
    CString m_placeholder; // "#" + key + "#"
    CString m_key;
    CString m_operator;    // "+", "-", "/", "*" or ""
    bool m_found = false;  // the key was an account formula
    CNum2 m_amount;
    CKontoBufTrace m_trace;
};

// Expands the text in place with whole-krona amounts; second receives the same with two
// decimals. Field values lose their line breaks unless keepLineBreaks.
void ExpandPlaceholdersEx(CSaldoFromRadID& rows, CKontoBuf& accounts, const CArFieldMan* fieldMan, CString& text,
                          CString& second, bool keepLineBreaks, std::vector<CARSparaInfo>* traced = nullptr);
CString ExpandPlaceholders(CSaldoFromRadID& rows, CKontoBuf& accounts, const CArFieldMan* fieldMan, CString& text,
                           bool keepLineBreaks);

// Operator codes, also their binding strength.
enum Operator : int {
    OP_NONE = -1,
    OP_ADD = 0,
    OP_SUBTRACT = 1,
    OP_MULTIPLY = 2,
    OP_DIVIDE = 3,
};

class CNumStack
{
public:
    CNumStack() { m_values.reserve(10); }
    void Push(const CNum6& value) { m_values.push_back(value); }
    CNum6 Pop();
    int GetCount() const { return static_cast<int>(m_values.size()); }
    bool IsEmpty() const { return m_values.empty(); }

private:
    std::vector<CNum6> m_values;
};

class COpStack
{
public:
    COpStack() { m_ops.reserve(10); }
    void Push(Operator op) { m_ops.push_back(op); }
    Operator Pop();
    Operator Top() const { return m_ops.empty() ? OP_NONE : m_ops.back(); }
    bool IsEmpty() const { return m_ops.empty(); }

private:
    std::vector<Operator> m_ops;
};

CNum6 EvaluateFormula(const char* text);
// The formula evaluated, grouped without trailing decimal zeros; the text unchanged when it
// does not evaluate.
CString EvaluateFormulaText(const char* text);
// Reads one operand at pos (moved past it); depth counts the parentheses around it.
CNum6 ReadFormulaOperand(const CString& formula, int& pos, int depth);
CNum6 EvaluateParenthesis(const CString& inner, int depth);
CNum6 ApplyFormulaOperator(Operator op, const CNum6& left, const CNum6& right);
CNum6 DoubleToNum6(double x);
