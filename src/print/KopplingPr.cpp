/*
 * Prints how the accounts are mapped to base accounts and field codes, once in chart order and
 * once grouped by base account, and puts the chosen reports into a print job. Both tables get
 * their code texts from a replaceable CFieldCodeTexts. In the grouped table BuildRows has to
 * deliver the rows sorted by key, because Print recognises a group only by a change of key; the
 * sums collect in members until CloseGroup prints and clears them. PrintMappingReports fills the
 * caller's job, or makes its own and also prints or previews it.
 */
#include "print/KopplingPr.h"

#include "data/BokfData.h"
#include "data/KontoHanterare.h"
#include "data/MappingStore.h"
#include "print/PageHeader.h"
#include "print/PrintHandler.h"
#include "print/SRUPr.h"
#include "system/MessageBox.h"

#include <memory>

namespace {

CFieldCodeTexts g_numberTexts;
// Null selects the plain numbers of g_numberTexts.
CFieldCodeTexts* g_texts = nullptr;

}  // namespace

CString CFieldCodeTexts::GetSruCodeText(int code)
{
    CString text;
    // Code 0 stands for no code and gives an empty text, which leaves the column blank.
    if (code != 0)
        text.Format("%d", code);
    return text;
}

CFieldCodeTexts& GetFieldCodeTexts() { return g_texts ? *g_texts : g_numberTexts; }

CFieldCodeTexts* SetFieldCodeTexts(CFieldCodeTexts* texts)
{
    // Only the pointer is kept and nothing is deleted here, so the object must live until it is
    // replaced. Passing the returned pointer back restores the earlier texts, and null restores
    // the numbers.
    CFieldCodeTexts* previous = g_texts;
    g_texts = texts;
    return previous;
}

CString BaseAccountText(int baseAccount)
{
    CString text;
    text.Format("%d", baseAccount);
    CBaseChartEntry entry;
    // Without a mapping table, or when the number is not in it, the text is the number alone.
    if (const CMappingStore* store = GetBokfData().GetMappingTable())
        if (store->FindBaseAccount(baseAccount, entry))
            text += " " + entry.name;
    return text;
}

// ---- CKopplingPr ---------------------------------------------------------------------------------------

bool CKopplingPr::PrintPageHeading(int, int pageInSection)
{
    BuildPageHeader(GetBokfData(), false, false, this, "Kopplingstabell", pageInSection);
    NewLine(100);
    SetTableFont(70);
    PrintRight(100, "Utgående");
    NewLine(100);
    PrintTextAt(0, "Konto");
    PrintTextAt(41, "Baskonto");
    PrintRight(100, "saldo");
    PrintRight(82, "Fältkod 1");
    PrintRight(90, "Fältkod 2");
    NewLine(100);
    HLine(0, 100);
    NewLine(50);
    return true;
}

int CKopplingPr::Print(int)
{
    BeginPrintout(70);
    CKontoHanterare& chart = GetKontoHanterare();
    CFieldCodeTexts& codes = GetFieldCodeTexts();
    for (int i = 0; i < chart.GetAccountCount(); ++i)
    {
        const CKonto* account = chart.GetAccountAt(i);
        if (!account)
            break;
        // The class comes from the account's own number, not from the base account it is mapped
        // to: 1910 / 1000 gives class 1.
        SeparateClass(BaseAccountNumber(account->m_Number) / 1000);
        CString base = BaseAccountText(account->m_BaseAccount);
        // A credit base account other than 0 means that the account has two mappings. It then
        // takes two lines, marked Debet and Kredit, with the balance on the first only.
        bool hasCredit = account->m_BaseAccountCredit != 0;
        if (hasCredit)
            PrintRight(40, "Debet");
        PrintTextAt(0, AccountText(account->m_Number, account->m_Name, 0, 38));
        CString fitted;
        PrintTextAt(41, FitText(fitted, base, 41, 79, 0));
        PrintRight(82, codes.GetSruCodeText(account->m_FieldCode1));
        PrintRight(90, codes.GetSruCodeText(account->m_FieldCode2));
        PrintRight(100, Amount(account->GetClosingBalance()));
        NewLine(100);
        if (hasCredit)
        {
            PrintRight(40, "Kredit");
            PrintTextAt(41, BaseAccountText(account->m_BaseAccountCredit));
            PrintRight(82, codes.GetSruCodeText(account->m_FieldCode1Credit));
            PrintRight(90, codes.GetSruCodeText(account->m_FieldCode2Credit));
            NewLine(100);
        }
    }
    PageBreak();
    return 1;
}

// ---- CKopplingPrBasNummer ----------------------------------------------------------------------------

bool CKopplingPrBasNummer::PrintPageHeading(int, int pageInSection)
{
    BuildPageHeader(GetBokfData(), false, false, this, "Kopplingstabell", pageInSection);
    NewLine(100);
    SetTableFont(70);
    PrintTextAt(0, "Baskonto");
    PrintTextAt(10, "Konto");
    PrintRight(60, "Fältkod");
    PrintRight(80, "Saldo");
    PrintRight(100, "Saldo fg år");
    NewLine(100);
    HLine(0, 100);
    NewLine(50);
    return true;
}

std::vector<CKopplingPrBasNummer::Row> CKopplingPrBasNummer::BuildRows()
{
    std::vector<Row> rows;
    CKontoHanterare& chart = GetKontoHanterare();
    CFieldCodeTexts& codes = GetFieldCodeTexts();
    for (int i = 0; i < chart.GetAccountCount(); ++i)
    {
        const CKonto* account = chart.GetAccountAt(i);
        if (!account)
            break;
        Row row;
        row.balance = account->GetClosingBalance();
        row.previousYear = account->m_PrevYearBalance;
        // The sign of the closing balance picks the group. With base account 1630 and credit base
        // account 2510, a balance of -400 goes under 2510, while 400 or 0 goes under 1630. Without
        // a credit base account the ordinary one is used whatever the sign.
        bool creditSide = account->m_BaseAccountCredit != 0 && row.balance < CNum2();
        row.key = creditSide ? account->m_BaseAccountCredit : account->m_BaseAccount;
        row.text.Format("%d %s", account->m_Number, account->m_Name.GetString());
        row.fieldCodeText = codes.GetSruCodeText(account->m_FieldCode1);
        // Accounts with nothing in either year are dropped. A balance that is an error is kept, so
        // the account still shows in the table.
        if (!row.balance.IsError() && row.balance == CNum2() && row.previousYear == CNum2())
            continue;
        auto at = rows.begin();
        // Going past equal keys keeps the accounts of a group in chart order: a new row with key
        // 1910 lands after the existing 1910 rows and before 1930.
        while (at != rows.end() && at->key <= row.key)
            ++at;
        rows.insert(at, row);
    }
    return rows;
}

void CKopplingPrBasNummer::CloseGroup()
{
    // A single row is its own sum, so lines and totals are printed only from two rows on; the
    // space after the group comes in both cases.
    if (m_groupRows > 1)
    {
        NewLine(30);
        HLine(62, 80);
        HLine(82, 100);
        NewLine(30);
        PrintRight(80, Amount(m_sumBalance));
        PrintRight(100, Amount(m_sumPrevious), 1);
    }
    NewLine(60);
    // The next group adds to the same members, so they must start from zero again.
    m_sumBalance = CNum2();
    m_sumPrevious = CNum2();
    m_groupRows = 0;
}

int CKopplingPrBasNummer::Print(int)
{
    BeginPrintout(70);
    std::vector<Row> rows = BuildRows();
    m_sumBalance = CNum2();
    m_sumPrevious = CNum2();
    m_groupRows = 0;
    bool first = true;
    int key = 0;
    for (const Row& row : rows)
    {
        // The separate flag is needed because 0 can be a real key, for an account whose base
        // account is 0; compared with the initial key alone, that group would get no number.
        if (first || row.key != key)
        {
            if (!first)
                CloseGroup();
            first = false;
            key = row.key;
            CString number;
            number.Format("%d", key);
            PrintTextAt(0, number);
        }
        CString fitted;
        PrintTextAt(10, FitText(fitted, row.text, 10, 57, 0));
        PrintRight(60, row.fieldCodeText);
        PrintRight(80, Amount(row.balance));
        PrintRight(100, Amount(row.previousYear), 1);
        m_sumBalance += row.balance;
        m_sumPrevious += row.previousYear;
        ++m_groupRows;
    }
    // No change of key follows the last group, so it is closed here. With no rows at all there is
    // nothing to close.
    if (!first)
        CloseGroup();
    PageBreak();
    return 1;
}

// ---- Putting them into a job -----------------------------------------------------------------------------

bool PrintMappingReports(CPrintHandler* job, bool collectOnly, bool preview, bool byAccount, bool fieldCode1,
                         bool fieldCode2, bool byBaseAccount)
{
    // Checked before any job is created. This is the only case that returns false; leaving the
    // print dialog without printing still returns true.
    if (!byAccount && !fieldCode1 && !fieldCode2 && !byBaseAccount)
    {
        PMessageBoxInfo("Det fanns inget att skriva ut", "OK");
        return false;
    }
    // Stays null when the caller passes a job, which later tells whether this function has to do
    // the printing itself.
    std::unique_ptr<CPrintDocument> own;
    if (!job)
    {
        own = std::make_unique<CPrintDocument>(preview ? 2 : 1, 1);
        job = own.get();
    }
    // The same object is added as header item and as body, with the same value, so both refer to
    // the same report.
    auto add = [job](CPrintData* printout, int value) {
        job->AddWithHeader(printout, value);
        job->AddPrintData(printout, value);
    };
    if (byAccount)
        add(new CKopplingPr, 0);
    if (byBaseAccount)
        add(new CKopplingPrBasNummer, 0);
    // The two field code reports are one class, told apart by the value: 1 for the first code, 0
    // for the second.
    if (fieldCode1)
        add(new CSRUPr, 1);
    if (fieldCode2)
        add(new CSRUPr, 0);
    if (collectOnly || !own)
        return true;
    if (!own->PrintWithDialog(1, 10000))
        return true;
    if (preview)
    {
        // The release gives up ownership, so the document is not deleted when this function
        // returns while the preview has it. Without outputs nothing is released and own deletes
        // the document.
        if (CPrintOutputs* outputs = GetPrintOutputs())
            outputs->ShowModalPreview(own.release());
        return true;
    }
    own->Storage().PrintPages(own->m_bAskPrinter != 0, nullptr);
    return true;
}
