#pragma once

// The frame of the fixed-row account schedules: single-page forms with a fixed table of rows
// (bank accounts, shares, bills, loans, ledger reconciliations and a set of older and free
// forms). Every member registers its fields from one reviewed table (FixedRowTables.cpp), so
// that the closing file's field ids, kinds and limits are written down once and the layout
// test can hold each body layout against the same table.
//
// What the members share lives here: the print cell groups, the buttons, the empty linked
// values, the base part of clearing, and the steps the computing members build their
// calculation, ledger comparison and closing-control findings from.

#include "schedules/framework/BlkData2.h"
#include "schedules/framework/BlkFields.h"

#include <cstddef>
#include <memory>
#include <vector>

// The largest values the forms use.
constexpr int kFixedRowLimit = 99999999;
constexpr int kFixedRowWideLimit = 999999999;

// A run of fields of one kind: count ids from id in steps of step. A column of the row table
// is a run with step 1 and the form's row count. Hidden runs are stored but have no cell in
// the body layout.
struct FixedRowFieldRun
{
    int id;
    int kind;
    int limit;
    int count = 1;
    int step = 1;
    bool hidden = false;
};

struct FixedRowMember
{
    int typeIndex;
    const char* className;
    const char* code;
    int bodyLayout;
    const FixedRowFieldRun* runs;
    size_t runCount;
    // The row tables of the row commands, ended by a record whose first id is 0; null for none.
    const BlkGridDescriptor* grid;
    // The runs (by first id) that clearing for a new closing empties, ended by 0; null for none.
    const int* cleared;
};

// The member of a type index, null for a type outside the family.
const FixedRowMember* FindFixedRowMember(int typeIndex);
// The 26 members in type order.
const std::vector<const FixedRowMember*>& FixedRowMembers();

class CFixedRowSchedule : public CBlkData2
{
public:
    // Stores the type index and registers every field of the member's table, all empty.
    explicit CFixedRowSchedule(int typeIndex);
    ~CFixedRowSchedule() override;

    // 255, 101, 255, 255, 0: the text line of group 101 under a body table left out of print;
    // in a print run that leaves out the footers, group 127 of every layout instead. The
    // loader asks per resource and only for print: the screen shows every cell.
    const unsigned char* GetLayoutSkipCodes(bool printer) override;
    const unsigned char* GetResourceSkipCodes(bool printer, int resourceId) override;
    // 11 the new-page dialog (its answer changes nothing), 300 a page (which a one-page form
    // refuses); every id counts as handled.
    int OnButton(int controlId) override;
    const BlkGridDescriptor* GetGridDescriptor() override { return m_member->grid; }
    void RefreshFromLinked(int /*type*/, int /*instance*/, int /*flag*/) override {}
    // The linked values other schedules ask for stay the base's empty ones: the forms give
    // other schedules nothing.
    bool UsesAccountField() override { return true; }
    // Entry-only behaviour; the computing members override these.
    void Calculate(int /*group*/, int /*changedId*/) override {}
    CNum2 GetTotal(int /*account*/) override { return CNum2(0.0); }
    int CompareWithLedger(LedgerDifferences& /*out*/) override { return 0; }
    void AddClosingChecks(CCheckList* /*checks*/) override {}
    // The base part (status, the proposed-transaction mark, the prepared-by stamp), then the
    // member's clearing table.
    void ClearAll() override;

    const FixedRowMember& Member() const { return *m_member; }
    // The cells of the run that starts at firstId, null when no run of that type starts there.
    template <class Field>
    Field* Run(int firstId) const;

protected:
    // Step 1 of a calculation: the header account is verified when it changed or on a whole
    // recalculation (both arguments 0).
    void CheckHeaderAccount(int group, int changedId);
    // The schedules of the tree on the header account against the account's closing balance.
    int CompareHeaderAccount(LedgerDifferences& out);
    // A missing header account first; when it is in the chart, the ledger difference.
    void AddHeaderAccountChecks(CCheckList* checks);

private:
    struct RunStore
    {
        virtual ~RunStore() = default;
        virtual void Empty() = 0;
        int firstId = 0;
    };
    template <class Field>
    struct TypedRun;

    const FixedRowMember* m_member;
    std::vector<std::unique_ptr<RunStore>> m_runs;
};

template <class Field>
struct CFixedRowSchedule::TypedRun : CFixedRowSchedule::RunStore
{
    explicit TypedRun(int count) : cells(std::make_unique<Field[]>(static_cast<size_t>(count))), count(count) {}
    void Empty() override;
    std::unique_ptr<Field[]> cells;
    int count;
};

template <class Field>
Field* CFixedRowSchedule::Run(int firstId) const
{
    for (const auto& run : m_runs)
        if (run->firstId == firstId)
            if (auto* typed = dynamic_cast<TypedRun<Field>*>(run.get()))
                return typed->cells.get();
    return nullptr;
}

// A computing member on the header account: its total with the other schedules on that
// account against the account's closing balance, and the findings of the closing control.
class CHeaderAccountSchedule : public CFixedRowSchedule
{
public:
    using CFixedRowSchedule::CFixedRowSchedule;
    int CompareWithLedger(LedgerDifferences& out) override { return CompareHeaderAccount(out); }
    void AddClosingChecks(CCheckList* checks) override { AddHeaderAccountChecks(checks); }
};
