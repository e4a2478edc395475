#pragma once

// The data behind the chart grid of the account list: the accounts of the chart through an index
// list of its own (filtered by "A&lla" and sorted by a column), their texts and editing rules,
// and typed cells written back into the accounts. In the new-chart step an empty entry row
// after the last account takes the number of a new account.

#include "ui/controls/grids/PGridData.h"

#include <set>
#include <vector>

class CKonto;

// What the grid asks of the dialog it lies in.
class CKontoGridOwner
{
public:
    virtual ~CKontoGridOwner() = default;
    // "F&öreslå kontonamn": a new number takes the base chart's name.
    virtual bool ProposeAccountNames() { return false; }
    // "&Benämning", "B&udget", "&Saldo fg": Enter passes over that column in the new-chart step.
    virtual bool SkipNameColumn() { return false; }
    virtual bool SkipBudgetColumn() { return false; }
    virtual bool SkipPrevYearColumn() { return false; }
    // The dialog's Change command (a double-click on a cell).
    virtual void ChangeAccount() {}
    // The schedule tree list is drawn again after a change of an account.
    virtual void RedrawScheduleTree() {}
    // After every change of an account: the program's views are told.
    virtual void NotifyAllViews() {}
};

inline constexpr int ID_KONTO_CHANGE = 40801;
inline constexpr COLORREF kCreditBaseAccountTextColor = RGB(128, 128, 128);

class CKontoGridData : public CPGridData
{
public:
    CKontoGridData();

    bool m_bDescending = false;
    int m_nSortColumn = 0;
    bool m_bShowAll = false;
    std::vector<int> m_index;     // positions in the chart, in display order
    CKontoGridOwner* m_pOwner = nullptr;
    std::set<int> m_createdHere;  // listed even while all their amounts are zero
    bool m_bNewChart = false;

    // Lists the accounts again: all, or those created here or with an amount.
    void Refill(bool showAll);
    // A click on a column heading: sorts by it (the second click on it turns the order round).
    void SortByHeader(int col);
    // The account of a listed row; null for the entry row and outside the list.
    CKonto* GetRowAccount(int row);
    // The row whose "Kontonr" text is the number, or -1.
    int FindRowOfAccount(int number);
    // < 0, 0 or > 0 as the account at position a goes before the one at b in the sort order.
    int Compare(int a, int b);

    int GetRowCount() override;
    int GetColCount() override { return 5; }
    CString& GetCellText(CString& text, int row, int col) override;
    bool StoreCellText(int row, int col, const CString& text) override;
    bool ShowColumnHeaders() override { return true; }
    CString& GetColumnHeading(CString& text, int col) override;
    bool HeadersBold() override { return true; }
    bool IsReadOnly(int row, int col) override;
    int GetCellType(int row, int col) override;
    bool GetCellAlignment(int row, int col, int& alignment) override;
    int GetColumnPercent(int col) override;
    int GetStretchColumn() override { return 1; }
    // The columns keep their percentages of the grid's width, "Benämning" taking the rest.
    bool IsUnfitted() override { return false; }
    COLORREF GetCellTextColor(int row, int col) override;
    // A heading click sorts through SortByHeader (the new-chart step keeps the chart order).
    bool SortOnHeaderClick() override { return !m_bNewChart; }
    bool SortByColumn(int col, int& currentRow) override;
    // The account of the new current row goes to the account-tracking window, or waits for it.
    void RedrawRowChange(int oldRow, int oldCol, int newRow, int newCol) override;
    bool OnCellDoubleClick(int row, int col) override;
    void AddCellMenuItems(int row, int col) override;
    // New-chart step: Enter passes over the columns the owner's boxes name.
    bool StopsOnEnter(int col);
    bool CanMoveCurrentCell(int key, int oldRow, int oldCol, int newRow, int newCol) override;

private:
    bool StoreNumber(CKonto& account, const CString& text);
    bool AddFromEntryRow(const CString& text);
    void AfterAccountChange(int number);
    CString ProposedName(int number) const;
};

// "Tovra Ardeno hanterar endast fyr-, fem- och sexställiga konton ..." with "&Ja;&Nej": true
// only for "&Ja".
bool AskShortAccountNumber();
