#pragma once

// The project costing "009": the material used (quantity x unit price), the work done (hours x
// hourly price), the indirect costs as surcharges on material and labour and a cost per hour,
// and the advances invoiced. It holds no account; its totals and its project text go to the
// acquisitions, disposals, inventory valuation and work-in-progress schedules linked to it.

#include "schedules/framework/BlkData2.h"

#include <array>

constexpr int k009MaterialRows = 8;
constexpr int k009WorkRows = 7;
constexpr int k009AdvanceRows = 5;

class CBlk009 : public CBlkData2
{
public:
    CBlk009();

    int OnButton(int /*controlId*/) override { return 1; }
    const BlkGridDescriptor* GetGridDescriptor() override;
    void RefreshFromLinked(int /*type*/, int /*instance*/, int /*flag*/) override {}
    void Calculate(int group, int changedId) override;
    void ProvideLinkedAmountPair(int requesterType, int id, CNum2& out1, CNum2& out2) override;
    void ProvideLinkedAmount(int requesterType, int id, CNum2& out) override;
    void ProvideLinkedText(int requesterType, int id, CBlkString& out) override;
    CNum2 GetTotal(int account) override;
    void SetScheduleNumber(const char* text) override;
    void AddClosingChecks(CCheckList* checks) override;
    bool UsesAccountField() override;
    void ClearAll() override;

    // "Projektnr Beskrivning".
    CString ProjectText() const;

    CBlkString projectNumber;                                      // 1000
    CBlkString description;                                        // 1010
    CBlkNum0E salePrice;                                           // 1020
    CBlkNum0E calculatedPrice;                                     // 1030
    std::array<CBlkString, k009MaterialRows> materialText;         // 1040 + r
    std::array<CBlkNum2E, k009MaterialRows> quantity;              // 1050 + r
    std::array<CBlkNum2E, k009MaterialRows> unitPrice;             // 1060 + r
    std::array<CBlkNum2E, k009MaterialRows> materialSum;           // 1070 + r
    CBlkNum2E materialTotal;                                       // 1080
    std::array<CBlkString, k009WorkRows> workText;                 // 1090 + r
    std::array<CBlkNum2E, k009WorkRows> hours;                     // 1100 + r
    std::array<CBlkNum2E, k009WorkRows> hourlyPrice;               // 1110 + r
    std::array<CBlkNum2E, k009WorkRows> workSum;                   // 1120 + r
    CBlkNum2E totalHours;                                          // 1130
    CBlkNum2E unused1140;                                          // 1140
    CBlkNum2E workTotal;                                           // 1150
    CBlkNum2E directTotal;                                         // 1155
    CBlkNum2E materialBase;                                        // 1160
    CBlkNum2E materialPercent;                                     // 1170
    CBlkNum2E materialSurcharge;                                   // 1180
    CBlkNum2E workBase;                                            // 1190
    CBlkNum2E workPercent;                                         // 1200
    CBlkNum2E workSurcharge;                                       // 1210
    CBlkNum2E hourBase;                                            // 1220
    CBlkNum2E hourRate;                                            // 1230
    CBlkNum2E hourSurcharge;                                       // 1240
    CBlkNum2E indirectTotal;                                       // 1250
    CBlkNum2E costTotal;                                           // 1255
    std::array<CBlkString, k009AdvanceRows> advanceText;           // 1260 + r
    std::array<CBlkNum2E, k009AdvanceRows> quoted;                 // 1270 + r
    std::array<CBlkDate, k009AdvanceRows> advanceDate;             // 1280 + r
    std::array<CBlkNum2E, k009AdvanceRows> invoiced;               // 1290 + r
    CBlkNum2E advanceTotal;                                        // 1300

private:
    BlkGridDescriptor m_grid[4] = {};
};
