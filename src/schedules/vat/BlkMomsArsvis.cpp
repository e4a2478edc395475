/*
 * Sums three groups of typed amounts into one result, field 1300. Calculate runs from top to
 * bottom because each later sum reads fields set just before it, and it ends by handing 1300 to
 * the tax computation. The other declared amounts are held but enter no sum.
 */
#include "schedules/vat/BlkMomsArsvis.h"

#include "schedules/framework/TaxComputationDelivery.h"

CBlkMomsArsvis::CBlkMomsArsvis()
{
    m_resultField = 1300;
    SetTypeIndex(TYPE_ANNUAL_VAT);
    DeclareField({1000, F_TEXT, 50, FIELD_READONLY});
    DeclareAmounts({1010, 1020, 1030, 1050, 1060, 1070, 1100, 1110, 1120, 1130, 1140, 1150, 1160, 1170, 1200, 1210,
                    1220, 1230, 1240, 1250, 1260, 1270, 1280},
                   {1080, 1090, 1180, 1190, 1290, 1300});
}

void CBlkMomsArsvis::Calculate(int group, int changedId)
{
    if (changedId == HDR_ACCOUNT || (group == 0 && changedId == 0))
        ReverifyAccount();
    S(1000) = FiscalYearText();
    SetSum(1080, {1050, 1060, 1070});
    Set(1090, N(1080));
    SetSum(1180, {1150, 1160, 1170});
    Set(1190, N(1180));
    Set(1290, N(1280));
    // With 1090 at 500, 1190 at 200 and 1290 at 300 the result is 400; a 1290 above 700 would turn
    // it negative.
    SetSum(1300, {1090, 1190, -1290});
    PushTaxToTaxComputation(true);
}

void CBlkMomsArsvis::PushTaxToTaxComputation(bool recalc)
{
    CTaxComputationDelivery* tax = FindTaxComputationDelivery(m_pCollection);
    if (!tax)
        return;
    tax->SetDeliveredAmount(5052, N(1300));
    if (recalc)
        tax->CalculateFields(-1);
}

void CBlkMomsArsvis::ClearAll()
{
    CBlkData2::ClearAll();
    // The computed fields wait for the next calculation.
    Empty({1010, 1020, 1030, 1050, 1060, 1070, 1100, 1110, 1120, 1130, 1140, 1150, 1160, 1170, 1200, 1210, 1220, 1230,
           1240, 1250, 1260, 1270, 1280});
}
