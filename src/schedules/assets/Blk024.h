#pragma once

// The inventory valuations: "024" sums up to 14 parts of the inventory (a linked item list 023
// or project costing 009, or a line typed by hand) with two lines added and two deducted, and
// values the inventory by the lower of the main rule (the total by the lowest-value principle)
// and the alternative rule (the acquisition value less a flat obsolescence deduction); the older
// "024GML" does the same without the lowest-value column. What the two share lives in
// CInventoryValuation.

#include "schedules/framework/BlkData2.h"

#include <array>

constexpr int k024Rows = 14;

class CInventoryValuation : public CBlkData2
{
public:
    // listType: the item list that may take a row (36 or 87).
    CInventoryValuation(int typeIndex, int listType);

    void OnRowTableChanged(int row, bool deleted) override;
    int OnButton(int /*controlId*/) override { return 1; }
    const BlkGridDescriptor* GetGridDescriptor() override;
    bool AcceptLink(int type, int instance, int nodeId) override;
    void OnChildRowReleased(int childType, int childInstance, int row) override;
    int CompareWithLedger(LedgerDifferences& out) override;
    CNum2 GetTotal(int account) override;
    void ClearAll() override;

    CBlkString basis;                                // 1000
    std::array<CBlkString, k024Rows> description;    // 1010 + r
    std::array<CBlkString, k024Rows> schedule;       // 1110 + r
    std::array<CBlkNum2E, k024Rows> acquisition;     // 1210 + r
    std::array<CBlkNum2E, k024Rows> real;            // 1310 + r
    CBlkNum2E subAcquisition, subReal;               // 1410, 1420
    CBlkString addText1, addText2;                   // 1430, 1460
    CBlkNum2E addAcquisition1, addReal1;             // 1440, 1450
    CBlkNum2E addAcquisition2, addReal2;             // 1470, 1480
    CBlkString deductText1, deductText2;             // 1490, 1520
    CBlkNum2E deductAcquisition1, deductReal1;       // 1500, 1510
    CBlkNum2E deductAcquisition2, deductReal2;       // 1530, 1540
    CBlkNum2E totalAcquisition, totalReal;           // 1550, 1560
    CBlkNum2E mainRule;                              // 10000
    CBlkNum2E alternativeBase;                       // 10001
    CBlkNum2E percent;                               // 1590
    CBlkNum2E alternativeRule;                       // 1610
    CBlkString ruleName;                             // 10002
    CBlkNum2E lowerRule;                             // 10003
    CBlkNum2E value;                                 // 1620

protected:
    // Fills the row of a linked item list or project from its answers.
    void RefreshRow(int type, int instance);
    // The emptied row of a released link (the lowest value of 024 too).
    virtual void ClearRow(size_t r);
    // Empties the amounts that only the form has (ClearAll).
    virtual void ClearOwnAmounts() = 0;
    // 1550 / 1560: the subtotal with the additions and less the deductions.
    static CNum2 LineTotal(const CNum& sub, const CNum& add1, const CNum& add2, const CNum& less1, const CNum& less2);

    const int m_listType;
    BlkGridDescriptor m_grid[2] = {};
};

class CBlk024 : public CInventoryValuation
{
public:
    CBlk024();

    void RefreshFromLinked(int type, int instance, int flag) override;
    void Calculate(int group, int changedId) override;
    void AddClosingChecks(CCheckList* checks) override;

    // The first acquisition field left empty beside a real value, -1 when there is none.
    int FindMissingAcquisitionValue() const;

    std::array<CBlkNum2E, k024Rows> lowest;          // 1350 + r
    CBlkNum2E subLowest;                             // 1425
    CBlkNum2E addLowest1, addLowest2;                // 1452, 1482
    CBlkNum2E deductLowest1, deductLowest2;          // 1512, 1542
    CBlkNum2E totalLowest;                           // 1562
    CBlkNum0E deduction;                             // 1600

protected:
    void ClearRow(size_t r) override;
    void ClearOwnAmounts() override;
};

class CBlk024Gml : public CInventoryValuation
{
public:
    CBlk024Gml();

    void RefreshFromLinked(int type, int instance, int flag) override;
    void Calculate(int group, int changedId) override;

    CBlkNum2E totalRealRule;                         // 1570
    CBlkNum2E totalAcquisitionRule;                  // 1580
    CBlkNum2E deduction;                             // 1600

protected:
    void ClearOwnAmounts() override;
};
