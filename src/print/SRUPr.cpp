/*
 * Prints the accounts of the chart grouped and summed by tax-return field code. Print runs the
 * listing: for field code 2 it first lets the registered collector fill a list of schedule values,
 * then it gathers the distinct codes through EffectiveCode, sorts them with CodeTextBefore and
 * walks the chart once per code. CloseGroup ends a group that printed at least one account,
 * writing the sum gathered in m_sum and clearing it for the next. The collector is a file-wide
 * pointer, so it must be registered before Print and stay alive while it is set.
 */
#include "print/SRUPr.h"

#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "print/KopplingPr.h"
#include "print/PageHeader.h"
#include "values/StrUtil.h"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace {

CTaxReturnCollector* g_collector = nullptr;

CString CodeText(int code)
{
    CString text;
    text.Format("%d", code);
    return text;
}

// Splits at the dots and fills each part with leading zeros to four characters, so 7.12 becomes
// 0007.0012. Longer parts stay as they are, and an empty text gives 0000 because the loop runs
// once even at length zero.
CString PaddedCodeText(const CString& text)
{
    CString out;
    int start = 0;
    while (start <= text.GetLength())
    {
        int end = text.Find('.', start);
        if (end < 0)
            end = text.GetLength();
        CString part = text.Mid(start, end - start);
        while (part.GetLength() < 4)
            part.Insert(0, '0');
        if (!out.IsEmpty() || start > 0)
            out += ".";
        out += part;
        start = end + 1;
    }
    return out;
}

// A code text written as a plain number: digits only, without a leading zero.
bool IsPlainNumber(const CString& text)
{
    if (text.IsEmpty() || text[0] == '0')
        return false;
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    // Nine digits stay below the int limit of 2147483647, so the atoi in Print cannot overflow.
    return text.GetLength() <= 9;
}

}  // namespace

CTaxReturnCollector* SetTaxReturnCollector(CTaxReturnCollector* collector)
{
    CTaxReturnCollector* previous = g_collector;
    g_collector = collector;
    return previous;
}

// A zero balance counts as debit. The credit variant is used only when m_BaseAccountCredit is set
// as well, and the split of a double code comes after that choice: 71017201 gives 7101 for debit
// and 7201 for credit, while a five-digit code passes unsplit.
int CSRUPr::EffectiveCode(const CKonto& account, bool fieldCode1)
{
    CNum2 balance = account.GetClosingBalance();
    bool credit = balance < CNum2();
    int code;
    if (account.m_BaseAccountCredit != 0 && credit)
        code = fieldCode1 ? account.m_FieldCode1Credit : account.m_FieldCode2Credit;
    else
        code = fieldCode1 ? account.m_FieldCode1 : account.m_FieldCode2;
    if (!fieldCode1 && code >= 100000)
    {
        // Two codes in one: the first four digits for a debit balance, the last four for credit.
        CString text = CodeText(code);
        code = std::atoi(credit ? text.Right(4) : text.Left(4));
    }
    return code;
}

// The padding lets a text comparison follow number order for codes of up to four digits: 950
// compares as 0950 and comes before 7101.
bool CSRUPr::CodeTextBefore(const CString& a, const CString& b)
{
    return CompareNoCaseSv(PaddedCodeText(a), PaddedCodeText(b)) < 0;
}

// Columns 29 and 100 are those Print uses for its account rows, so heading and rows must be
// changed together.
bool CSRUPr::PrintPageHeading(int value, int pageInSection)
{
    const char* title = value == 1 ? "Fältkod 1" : "Fältkod 2";
    BuildPageHeader(GetBokfData(), false, false, this, title, pageInSection);
    NewLine(100);
    SetTableFont(90);
    PrintTextAt(0, title);
    PrintTextAt(29, "Konto");
    PrintRight(100, "Utgående saldo");
    NewLine(100);
    HLine(0, 100);
    NewLine(50);
    return true;
}

void CSRUPr::CloseGroup(bool fieldCode1, int code, const std::vector<CSRUHuvudInfo>& entries)
{
    HLine(85, 100);
    NewLine(10);
    SetTableFont(90, true);
    PrintTextAt(0, CodeText(code) + " Summa");
    PrintRight(100, Amount(m_sum));
    SetTableFont(90);
    NewLine(100);
    if (!fieldCode1)
    {
        CString names;
        int count = 0;
        for (const CSRUHuvudInfo& entry : entries)
        {
            // Entries carry their code as text, so the group's number is turned into text for the
            // match; an entry with a dotted code matches no group.
            if (entry.fieldCodeText.CompareNoCase(CodeText(code)) != 0)
                continue;
            if (count++)
                names += ", ";
            names += entry.printTitle;
        }
        if (count)
        {
            PrintTextAt(0, CString(count == 1 ? "Se även bilaga:" : "Se även bilagorna:") + names);
            NewLine(100);
        }
    }
    NewLine(100);
    m_sum = CNum2();
}

int CSRUPr::Print(int value)
{
    bool fieldCode1 = value == 1;
    BeginPrintout(90);
    CKontoHanterare& chart = GetKontoHanterare();
    CFieldCodeTexts& texts = GetFieldCodeTexts();

    std::vector<CSRUHuvudInfo> entries;
    if (!fieldCode1 && g_collector)
        g_collector->Collect(entries);
    if (!entries.empty())
    {
        SetTableFont(90, true);
        PrintTextAt(0, "ENLIGT BILAGA:");
        SetTableFont(90);
        NewLine(100);
        const void* schedule = nullptr;
        bool firstEntry = true;
        for (const CSRUHuvudInfo& entry : entries)
        {
            // A schedule heading is printed when the schedule changes, which relies on the
            // collector delivering a schedule's entries together. firstEntry covers a first entry
            // whose schedule is null and so equals the starting value.
            if (firstEntry || entry.schedule != schedule)
            {
                firstEntry = false;
                schedule = entry.schedule;
                PrintTextAt(0, entry.nodeText + " " + entry.printTitle);
                NewLine(100);
            }
            CString code = entry.fieldCodeText;
            PrintRight(80, IsPlainNumber(code) ? texts.GetSruCodeText(std::atoi(code)) : code);
            PrintRight(100, Amount(entry.amount));
            NewLine(100);
        }
    }

    // The distinct codes of the chart in the order of their texts.
    std::set<int> distinct;
    for (int i = 0; i < chart.GetAccountCount(); ++i)
    {
        const CKonto* account = chart.GetAccountAt(i);
        if (!account)
            break;
        int code = EffectiveCode(*account, fieldCode1);
        if (code != 0)
            distinct.insert(code);
    }
    std::vector<int> codes(distinct.begin(), distinct.end());
    std::stable_sort(codes.begin(), codes.end(),
                     [](int a, int b) { return CodeTextBefore(CodeText(a), CodeText(b)); });

    bool headingPrinted = false;
    m_sum = CNum2();
    for (int code : codes)
    {
        bool groupOpen = false;
        for (int i = 0; i < chart.GetAccountCount(); ++i)
        {
            const CKonto* account = chart.GetAccountAt(i);
            if (!account)
                break;
            CNum2 balance = account->GetClosingBalance();
            // EffectiveCode gives the same answer here as when the codes were gathered, so an
            // account lands in one group at most. Zero balances are skipped, and a code with
            // nothing but those prints neither heading nor sum.
            if (EffectiveCode(*account, fieldCode1) != code || !(balance != CNum2()))
                continue;
            if (!headingPrinted)
            {
                headingPrinted = true;
                SetTableFont(90, true);
                PrintTextAt(0, "ENLIGT KOPPLINGSTABELL:");
                SetTableFont(90);
                NewLine(100);
            }
            if (!groupOpen)
            {
                groupOpen = true;
                PrintTextAt(0, texts.GetSruCodeText(code));
                NewLine(100);
            }
            PrintTextAt(29, AccountText(account->m_Number, account->m_Name, 29, 85));
            PrintRight(100, Amount(balance));
            NewLine(100);
            m_sum += balance;
        }
        if (groupOpen)
            CloseGroup(fieldCode1, code, entries);
    }

    if (fieldCode1)
    {
        bool missingPrinted = false;
        for (int i = 0; i < chart.GetAccountCount(); ++i)
        {
            const CKonto* account = chart.GetAccountAt(i);
            if (!account)
                break;
            // Accounts with a zero balance are listed here too, unlike in the groups above.
            if (account->m_FieldCode1 != 0)
                continue;
            if (!missingPrinted)
            {
                missingPrinted = true;
                SetTableFont(90, true);
                PrintTextAt(0, "SRU-kod saknas");
                SetTableFont(90);
                NewLine(100);
            }
            PrintTextAt(29, AccountText(account->m_Number, account->m_Name, 29, 85));
            PrintRight(100, Amount(account->GetClosingBalance()));
            NewLine(100);
        }
    }
    PageBreak();
    return 1;
}
