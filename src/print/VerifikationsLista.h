#pragma once

// The closing transactions as booking orders ("Bokföringsorder"): one block per transaction
// with its number, date and text, its rows with account, name, the dimensions the closing uses,
// debit and credit, the row texts and the comment, and fields for attestation at the foot of
// every page.

#include "print/PrintData.h"
#include "print/PrintHandler.h"
#include "values/Int.h"

// The print central's options.
class CVerListPrintInfoStruct : public CPrintInfoStruct
{
public:
    // 0 every transaction, 1 only those "Bokföres ej", 2 only those booked.
    int m_selection = 0;
    bool m_newPage = false;
    // Number ranges of selection 1 and of selection 2; an empty last number does not limit.
    CInt m_first1, m_last1;
    CInt m_first2, m_last2;

    CVerListPrintInfoStruct();
};

// The dimensions of the rows a closing can use, in the order of the basic-data page's check
// boxes, and whether the closing uses one.
enum : int {
    VERDIM_RESULT_UNITS = 0,
    VERDIM_PROJECTS = 1,
    VERDIM_EMPLOYEES = 2,
    VERDIM_SUB_ACCOUNTS = 3,
};
bool ClosingUsesDimension(int dimension);

class CVerifikationsLista : public CPrintData
{
public:
    bool PrintPageHeading(int value, int pageInSection) override;
    bool PrintPageFooter(int value, int pageInSection) override;
    int Print(int value) override;
    int PrintWithSettings(CPrintInfoStruct* settings) override;

    // Whether a transaction of the closing store is printed with these options.
    static bool IsSelected(const class CTrans& trans, const CVerListPrintInfoStruct& options);
};
