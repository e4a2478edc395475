/*
 * Finds the divisor between kronor and the unit in which amounts are shown, and derives the unit's
 * text and the scaled amounts from it. GetReportUnitDivisor is the base of the rest: it reads the
 * closing's settings and two switches in the shared report context. The scope classes set those
 * switches for their lifetime, so a caller opens a scope before it asks for texts or amounts.
 */
#include "report/ReportUnit.h"

#include "data/BokfData.h"
#include "report/ReportContext.h"
#include "values/StrUtil.h"

enum : unsigned {
    IDS_UNIT_KKR = 63427,
    IDS_UNIT_MKR = 63428,
    IDS_UNIT_SEK = 63429,
    IDS_UNIT_KSEK = 63430,
    IDS_UNIT_MSEK = 63431,
    IDS_UNIT_KR = 63425,
};

int GetReportUnitDivisor()
{
    const CBokfData& data = GetBokfData();
    // The kronor switch wins over the appropriation switch, so a check run while the appropriation
    // document prints still gets divisor 1.
    if (GetReportContext().kronorUnitSwitch > 0)
        return 1;
    return GetReportContext().appropriationUnitSwitch == 1 ? data.IncomeStatementDivisor()
                                                          : data.BalanceSheetDivisor();
}

bool IsReportUnitKronor()
{
    return GetReportUnitDivisor() == 1;
}

bool IsReportUnitThousands()
{
    return GetReportUnitDivisor() == 1000;
}

bool IsReportUnitMillions()
{
    return GetReportUnitDivisor() == 1000000;
}

CString GetReportAmountUnit(bool english)
{
    const int divisor = GetReportUnitDivisor();
    const bool k2 = IsK2AnnualClosing();
    if (divisor == 1000)
        return LoadResString(english || k2 ? IDS_UNIT_KSEK : IDS_UNIT_KKR);
    if (divisor == 1000000)
        return LoadResString(english ? IDS_UNIT_MSEK : IDS_UNIT_MKR);
    const bool sek = english || GetBokfData().m_BalanceSheetUnit == 3 || k2;
    return LoadResString(sek ? IDS_UNIT_SEK : IDS_UNIT_KR);
}

namespace {
CNum DivisorNumber(int divisor)
{
    CNum d;
    // The scaled form counts millionths: divisor 1000 is passed as 1 000 000 000. The cast comes
    // before the multiplication because 1000000 * 1000000 does not fit a 32-bit int.
    d.SetScaled(static_cast<std::int64_t>(divisor) * 1000000, false, 6);
    return d;
}
} // namespace

namespace {
// The amount unchanged in kronor, else divided by the divisor with the division of its kind.
template <class Num, class Divide>
Num Scaled(const Num& amount, Divide divide)
{
    const int divisor = GetReportUnitDivisor();
    if (divisor == 1)
        return amount;
    Num result;
    divide(result, amount, DivisorNumber(divisor));
    return result;
}
} // namespace

CNum2 ScaleAmountToReportUnit(const CNum2& amount)
{
    return Scaled(amount, [](CNum2& r, const CNum& a, const CNum& d) { r.DivideRoundToHundredths(a, d); });
}

CNum0 ScaleAmountToReportUnit(const CNum0& amount)
{
    return Scaled(amount, [](CNum0& r, const CNum& a, const CNum& d) { r.DivideRoundToUnits(a, d); });
}

CNum6 ScaleAmountToReportUnit(const CNum6& amount)
{
    return Scaled(amount, [](CNum6& r, const CNum& a, const CNum& d) { r = CNum6::Quotient(a, d); });
}

CNum2 AmountInReportUnit(const CNum2& amount)
{
    // A cut quotient never crosses the half unit: the half is itself a six-decimal value.
    return Scaled(amount, [](CNum2& r, const CNum& a, const CNum& d) { r = CNum6::Quotient(a, d, true); });
}

CNum2 RoundToReportUnit(const CNum2& amount)
{
    CNum2 rounded = AmountInReportUnit(amount);
    rounded.RoundDecimals(0);
    return rounded;
}

CAppropriationUnitScope::CAppropriationUnitScope(bool on)
{
    // A plain flag, not a count: the end of an inner scope also ends the outer one's effect, so
    // these scopes must not be nested.
    GetReportContext().appropriationUnitSwitch = on ? 1 : 0;
}

CAppropriationUnitScope::~CAppropriationUnitScope()
{
    GetReportContext().appropriationUnitSwitch = 0;
}

CKronorUnitScope::CKronorUnitScope()
{
    // A count, so nested scopes keep kronor until the outermost one ends.
    ++GetReportContext().kronorUnitSwitch;
}

CKronorUnitScope::~CKronorUnitScope()
{
    --GetReportContext().kronorUnitSwitch;
}
