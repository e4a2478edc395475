#pragma once

// The simulation company: the company folder "556677-8899" with its company file and the
// closing "2012", generated from the description compiled into the program
// (resources/sim/Testab.txt) and written through the closing data's own writer, so that it always
// has the current format and reads back through the same reader as any closing.

#include "platform/text/String.h"

#include <vector>

struct CSimulationAccount
{
    int number = 0;
    CString name;
    CString closingBalance;         // the year's closing balance ("148000.00")
    CString previousClosingBalance; // the previous year's
};

struct CSimulationRow
{
    int account = 0;
    CString debit;
    CString credit;
};

struct CSimulationTransaction
{
    CString series;
    CString text;
    bool notBooked = false; // "Bokföres ej"
    std::vector<CSimulationRow> rows;
};

// A main schedule named after a balance-sheet row with one amount list for an account, its rows
// (text, amount) summing to the account's closing balance.
struct CSimulationSchedule
{
    int rowId = -1;
    CString rowName;
    int account = 0;
    std::vector<std::pair<CString, CString>> rows;
};

struct CSimulationCompanyDescription
{
    CString companyName;
    CString orgNumber;
    int companyForm = 0;
    int closingKind = 0;
    int framework = 0;
    int reportForm = 0; // 0: the closing's default
    CString yearStart, yearEnd;         // yyyymmdd
    CString previousStart, previousEnd; // yyyymmdd
    std::vector<CSimulationAccount> accounts;
    std::vector<CSimulationTransaction> transactions;
    std::vector<CSimulationSchedule> schedules;
};

// The description compiled into the program, in the program's code page.
CString GetSimulationCompanyText();
// Reads a description (records the reader does not know are skipped); false when a record is
// malformed or the company has no name, organisation number or fiscal year.
bool ParseSimulationCompany(const CString& text, CSimulationCompanyDescription& out);
// Writes the company folder with its company file and the closing into the data folder: the
// closing file, the standard statement templates of its report form and framework ("Br.bin",
// "Rr.bin") and its annual report with the standard documents ("ArDok.bin"), each as far as the
// program's template folder holds its source. False when something could not be written
// (nothing is left half-written). The open closing is reset.
bool WriteSimulationCompany(const CString& dataFolder, const CSimulationCompanyDescription& company);
// A data folder that holds no company folder (no subfolder with a company file) and no folder
// of the company's name gets the simulation company; an existing company is never written
// over. True when a company was written.
bool WriteSimulationCompanyIfMissing(const CString& dataFolder);
