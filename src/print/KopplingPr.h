#pragma once

// The mapping printouts of the chart: the mapping table ("Kopplingstabell") with each account's
// base account and tax-return field codes, and the same grouped by base account with sums. Also
// the routine that puts the chosen chart printouts into a print job.

#include "print/KontoPr.h"

#include <vector>

class CPrintHandler;

// The texts of the tax-return field codes, as the account-mapping layer knows them for the
// company form of the closing. Until that layer registers its own, a code is shown by its number
// (0 as nothing).
struct CFieldCodeEntry
{
    CString label;
    CString description;
    int code = 0;
};

class CFieldCodeTexts
{
public:
    virtual ~CFieldCodeTexts() = default;
    virtual CString GetSruCodeText(int code);
    // The field codes a company form (1 to 4) offers for field 1 or 2, the empty entry first;
    // empty when the form has no list.
    virtual std::vector<CFieldCodeEntry> GetFieldCodeTable(int companyForm, int field)
    {
        (void)companyForm;
        (void)field;
        return {};
    }
};
CFieldCodeTexts& GetFieldCodeTexts();
// Registers the texts (null: back to the numbers); answers the previous ones. Not owned.
CFieldCodeTexts* SetFieldCodeTexts(CFieldCodeTexts* texts);

// The base-account text of a mapping: the number, and the base chart's name for it when the
// mapping table of the closing knows one.
CString BaseAccountText(int baseAccount);

class CKopplingPr : public CAccountPrintout
{
public:
    bool PrintPageHeading(int value, int pageInSection) override;
    int Print(int value) override;
};

class CKopplingPrBasNummer : public CAccountPrintout
{
public:
    struct Row
    {
        int key = 0;  // the base account the row belongs to
        CString text;
        CString fieldCodeText;
        CNum2 balance;
        CNum2 previousYear;
    };

    bool PrintPageHeading(int value, int pageInSection) override;
    int Print(int value) override;

    // The rows of the chart, ordered by base account; equal keys keep the chart's order.
    static std::vector<Row> BuildRows();

private:
    void CloseGroup();

    CNum2 m_sumBalance;
    CNum2 m_sumPrevious;
    int m_groupRows = 0;
};

// Adds the chosen mapping printouts (each with its page-header item) to job in the order by
// account, by base account, field code 1, field code 2; or to a job of its own when job is null,
// which is then laid out and previewed or printed unless collectOnly. Nothing chosen: "Det fanns
// inget att skriva ut". False when nothing was added.
bool PrintMappingReports(CPrintHandler* job, bool collectOnly, bool preview, bool byAccount, bool fieldCode1,
                         bool fieldCode2, bool byBaseAccount);
