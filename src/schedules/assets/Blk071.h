#pragma once

// The two printable inventory certificates: "071" on the valuation of the inventory (a small
// table of categories with counted value, deduction for obsolescence and booked value, then the
// valuation clauses) and "076" on the physical stock-taking (its dates and clauses). Both end
// with place, date, signature lines and names, for one or two signatures. They take no values
// from other schedules and give none.

#include "schedules/framework/BlkData2.h"

#include <array>

constexpr int k071Rows = 6;

// What the two share: the clause and numbering texts, the first signature and the choice of a
// second one.
class CInventoryCertificate : public CBlkData2
{
public:
    CInventoryCertificate(int typeIndex, int secondLineId, int secondNameId);

    CNum2 GetTotal(int account) override;
    void AddClosingChecks(CCheckList* /*checks*/) override {}

    // The second signature line and name follow the choice of two signatures.
    void UpdateSecondSignature();

    CBlkString clauses;      // 2000
    CBlkString numbering;    // 2010
    CBlkBoolF twoSignatures; // 1500
    CBlkString firstLine;    // 1501 or 170
    CBlkString secondLine;   // 1502 or 180
    CBlkString firstName;    // 120 or 190
    CBlkString secondName;   // 121 or 200

protected:
    void VerifyHeaderAccount(int group, int changedId);
    void SetDisplayState(int id, int state);
    // The default clause and numbering texts written again.
    virtual void WriteDefaultClauses() = 0;

private:
    int m_secondLineId;
    int m_secondNameId;
};

class CBlk071 : public CInventoryCertificate
{
public:
    CBlk071();

    void Calculate(int group, int changedId) override;
    void ClearAll() override;

    CBlkDate summaryDate;                         // 99
    std::array<CBlkString, 9> headings;           // 101 .. 109
    std::array<CBlkString, k071Rows> category;    // 1100 + i
    std::array<CBlkNum2E, k071Rows> counted;      // 1200 + i
    std::array<CBlkNum2E, k071Rows> deduction;    // 1300 + i
    std::array<CBlkNum2E, k071Rows> booked;       // 1400 + i
    CBlkNum2E totalCounted;                       // 114
    CBlkNum2E totalDeduction;                     // 115
    CBlkNum2E totalBooked;                        // 116
    CBlkDate certifiedDate;                       // 117
    CBlkDate signedDate;                          // 118
    CBlkString place;                             // 119
    std::array<CBlkString, 4> unused;             // 2001 .. 2004

protected:
    void WriteDefaultClauses() override;
};

class CBlk076 : public CInventoryCertificate
{
public:
    CBlk076();

    void Calculate(int group, int changedId) override;
    void ClearAll() override;

    CBlkDate stockTakingDate;  // 120
    CBlkDate startDate;        // 130
    CBlkDate endDate;          // 140
    CBlkString place;          // 150
    CBlkDate signedDate;       // 160
    // The company when the certificate was made, stored only.
    static constexpr int kCompanyNameId = 9100;
    static constexpr int kOrgNumberId = 9110;
    CBlkString companyName;    // kCompanyNameId
    CBlkString orgNumber;      // kOrgNumberId

protected:
    void WriteDefaultClauses() override;
};
