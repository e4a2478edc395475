// The inventory certificates 071 and 076.

#include "schedules/assets/Blk071.h"

#include "data/BokfData.h"
#include "schedules/assets/AssetFields.h"
#include "schedules/framework/ScheduleDocument.h"
#include "values/StrUtil.h"

using namespace assetfields;

namespace {

// The headings and categories are loaded as first id plus index, so their ids must stay
// consecutive: heading 8 is 27666 + 8 = 27674, directly before the first category.
enum : unsigned {
    IDS_CERT_SIGNATURE_LINE = 27660,
    IDS_CERT_NAME = 27661,
    IDS_071_CLAUSES = 27662,
    IDS_071_NUMBERING = 27663,
    IDS_076_CLAUSES = 27664,
    IDS_076_NUMBERING = 27665,
    IDS_071_HEADING_FIRST = 27666,  // 27666 .. 27674: the nine column headings
    IDS_071_CATEGORY_FIRST = 27675, // 27675 .. 27677: the three categories
};

constexpr int kLong = 99999999;

} // namespace

// ---- what the two share ----------------------------------------------------------------------------

CInventoryCertificate::CInventoryCertificate(int typeIndex, int secondLineId, int secondNameId)
    : m_secondLineId(secondLineId), m_secondNameId(secondNameId)
{
    // The ids of the second signature's line and name come from the derived class, because the two
    // certificates number these fields differently and the display state is set by id.
    SetTypeIndex(typeIndex);
    clauses.Init(this, 2000, 0, 0, kLong);
    numbering.Init(this, 2010, 0, 0, kLong);
    twoSignatures.Init(this, 1500, 0, 0, 50);
}

CNum2 CInventoryCertificate::GetTotal(int /*account*/)
{
    CNum2 zero;
    return zero;
}

// In a full pass, 0 and 0, an unset header account is left unverified, so a certificate without an
// account is accepted there. A direct change of the account field is verified whatever it now
// holds.
void CInventoryCertificate::VerifyHeaderAccount(int group, int changedId)
{
    if (group != 0 || changedId != 0) {
        if (changedId == HDR_ACCOUNT)
            VerifyAccountField(HDR_ACCOUNT);
    } else if (GetAccount() != 0) {
        VerifyAccountField(HDR_ACCOUNT);
    }
}

void CInventoryCertificate::SetDisplayState(int id, int state)
{
    if (CIDOTabEntry* entry = FindFieldEntry(id)) {
        // Only the low eight bits carry the display state; the higher flags must survive. Flags
        // 0x0103 with state 0 become 0x0100. The state has to fit in those eight bits.
        entry->flags = (entry->flags & ~0xFF) | state;
        // Without a document there are no views to redraw, but the entry still gets its state.
        if (m_pDocument)
            m_pDocument->UpdateFieldInViews(id);
    }
}

// Can be run repeatedly, as every Calculate does. With two signatures the line text is written
// again each time, while a name already entered is kept and the default fills in just an empty
// one. Going back to one signature clears the name, so choosing two again starts from the default.
void CInventoryCertificate::UpdateSecondSignature()
{
    const bool two = twoSignatures.GetValue() != 0;
    if (two) {
        secondLine = LoadResString(IDS_CERT_SIGNATURE_LINE);
        if (secondName.IsEmpty())
            secondName = LoadResString(IDS_CERT_NAME);
    } else {
        secondLine.Clear();
        secondName.Clear();
    }
    // The state follows the choice: 0 with two signatures, 1 with one.
    SetDisplayState(m_secondLineId, two ? 0 : 1);
    SetDisplayState(m_secondNameId, two ? 0 : 1);
}

// ---- 071 ---------------------------------------------------------------------------------------------

CBlk071::CBlk071() : CInventoryCertificate(89, 1502, 121)
{
    summaryDate.Init(this, 99, 0, 0, kLong);
    for (int k = 0; k < 9; ++k)
        headings[static_cast<size_t>(k)].Init(this, 101 + k, 0, 0, 50);
    for (int i = 0; i < k071Rows; ++i) {
        const size_t r = static_cast<size_t>(i);
        category[r].Init(this, 1100 + i, 0, 0, 50);
        counted[r].Init(this, 1200 + i, 0, 0, kLong);
        deduction[r].Init(this, 1300 + i, 0, 0, kLong);
        booked[r].Init(this, 1400 + i, 0, 0, kLong);
    }
    totalCounted.Init(this, 114, 0, 0, kLong);
    totalDeduction.Init(this, 115, 0, 0, kLong);
    totalBooked.Init(this, 116, 0, 0, kLong);
    certifiedDate.Init(this, 117, 0, 0, kLong);
    signedDate.Init(this, 118, 0, 0, kLong);
    place.Init(this, 119, 0, 0, 50);
    firstName.Init(this, 120, 0, 0, 50);
    secondName.Init(this, 121, 0, 0, 50);
    firstLine.Init(this, 1501, 0, 0, 50);
    secondLine.Init(this, 1502, 0, 0, 50);
    for (int k = 0; k < 4; ++k)
        unused[static_cast<size_t>(k)].Init(this, 2001 + k, 0, 0, kLong);

    // The headings: "Inventerat" "lagervärde" "", "Avdrag för" "verklig" "inkurans", "Bokfört"
    // "lagervärde" "".
    for (int k = 0; k < 9; ++k)
        headings[static_cast<size_t>(k)] = LoadResString(IDS_071_HEADING_FIRST + static_cast<unsigned>(k));
    // Three of the six rows get a category text here; the constructor gives the rest none.
    for (int i = 0; i < 3; ++i)
        category[static_cast<size_t>(i)] = LoadResString(IDS_071_CATEGORY_FIRST + static_cast<unsigned>(i));
    // A virtual call in a constructor reaches the version of the class being constructed, here
    // this one. The base constructor could not make the call, since the function is pure virtual
    // there.
    WriteDefaultClauses();
    firstLine = LoadResString(IDS_CERT_SIGNATURE_LINE);
    firstName = LoadResString(IDS_CERT_NAME);
    twoSignatures.SetValue(0);
    // Must come after the Init calls and after twoSignatures is set, because it reads that choice
    // and writes the second line and name.
    UpdateSecondSignature();
}

void CBlk071::WriteDefaultClauses()
{
    clauses = LoadResString(IDS_071_CLAUSES);
    numbering = LoadResString(IDS_071_NUMBERING);
}

// Rebuilds all totals from the rows on each change, whichever field it was, so nothing depends on
// the earlier totals.
void CBlk071::Calculate(int group, int changedId)
{
    VerifyHeaderAccount(group, changedId);
    for (CBlkNum2E* total : {&totalCounted, &totalDeduction, &totalBooked}) {
        total->SetEmpty();
        total->OnValueChanged();
    }
    // Empty amounts are skipped, so a column without any amount leaves its total empty instead of
    // showing a zero.
    const auto add = [](CBlkNum2E& total, const CNum2& amount) {
        if (amount.IsEmpty())
            return;
        CNum2 sum;
        CNum::Add(total, amount, sum);
        Put(total, sum);
    };
    for (size_t i = 0; i < k071Rows; ++i) {
        // Counted 1000 less a deduction of 50 books 950. A result of zero is stored as empty, so a
        // blank row and a row deducted in full both show no booked value. The error test comes
        // first so that an error is passed on to the booked field as it is.
        CNum2 value = CNum2::MinusC(counted[i], deduction[i]);
        if (!value.IsError() && value == CNum2())
            value.SetEmpty();
        Put(booked[i], value);
        add(totalCounted, counted[i]);
        add(totalDeduction, deduction[i]);
        // Reads the booked value stored just above, so this must stay after that Put.
        add(totalBooked, booked[i]);
    }
    UpdateSecondSignature();
}

void CBlk071::ClearAll()
{
    CBlkData2::ClearAll();
    for (CBlkDate* date : {&summaryDate, &certifiedDate, &signedDate})
        EmptyDate(*date);
    for (size_t i = 0; i < k071Rows; ++i)
        for (CBlkNum2E* field : {&counted[i], &deduction[i], &booked[i]})
            field->SetEmpty();
    for (CBlkNum2E* field : {&totalCounted, &totalDeduction, &totalBooked})
        field->SetEmpty();
    // Written after the base class has cleared, so the standard clauses stand in the emptied
    // certificate.
    WriteDefaultClauses();
    place.Clear();
    // Names become blank here, not the default text of the constructor. A later Calculate fills
    // the second one in again if two signatures are chosen.
    firstName.Clear();
    secondName.Clear();
}

// ---- 076 ---------------------------------------------------------------------------------------------

CBlk076::CBlk076() : CInventoryCertificate(98, 180, 200)
{
    stockTakingDate.Init(this, 120, 0, 0, 50);
    startDate.Init(this, 130, 0, 0, 50);
    endDate.Init(this, 140, 0, 0, 50);
    place.Init(this, 150, 0, 0, 50);
    signedDate.Init(this, 160, 0, 0, kLong);
    firstLine.Init(this, 170, 0, 0, 50);
    secondLine.Init(this, 180, 0, 0, 50);
    firstName.Init(this, 190, 0, 0, 50);
    secondName.Init(this, 200, 0, 0, 50);
    // The page header has fields 100 and 110 of its own (the previous-year caption and the
    // status), which take those ids over when the schedule joins a closing, so these two copies
    // would never be stored; they have ids of their own.
    companyName.Init(this, kCompanyNameId, 0, 0, 50);
    orgNumber.Init(this, kOrgNumberId, 0, 0, 50);

    WriteDefaultClauses();
    firstLine = LoadResString(IDS_CERT_SIGNATURE_LINE);
    firstName = LoadResString(IDS_CERT_NAME);
    twoSignatures.SetValue(0);
    UpdateSecondSignature();
    // The company as it was when the certificate was made; later changes do not reach it.
    const CBokfData& data = GetBokfData();
    companyName = data.m_CompanyName;
    orgNumber = data.GetOrgNumberText();
}

void CBlk076::WriteDefaultClauses()
{
    clauses = LoadResString(IDS_076_CLAUSES);
    numbering = LoadResString(IDS_076_NUMBERING);
}

// This certificate has no amounts to compute, so a change can affect just the header account and
// the second signature.
void CBlk076::Calculate(int group, int changedId)
{
    VerifyHeaderAccount(group, changedId);
    UpdateSecondSignature();
}

// Leaves companyName and orgNumber alone, since they are set once, in the constructor.
void CBlk076::ClearAll()
{
    CBlkData2::ClearAll();
    place.Clear();
    EmptyDate(signedDate);
    firstName.Clear();
    secondName.Clear();
    WriteDefaultClauses();
    for (CBlkDate* date : {&stockTakingDate, &startDate, &endDate})
        EmptyDate(*date);
}
