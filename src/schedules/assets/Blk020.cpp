#include "schedules/assets/Blk020.h"

#include "data/BokfData.h"
#include "data/ClosingFileValues.h"
#include "schedules/assets/AssetStrings.h"
#include "schedules/framework/BlkData2Multi.h"
#include "schedules/framework/ScheduleDocument.h"
#include "schedules/framework/ScheduleHost.h"
#include "system/CacheFile.h"
#include "system/MessageBox.h"
#include "values/StrFormat.h"
#include "values/StrUtil.h"

#include <cmath>

namespace {

constexpr int kBig = 99999999;

template <class Field>
void Put(Field& field, const CNum& value)
{
    field = value;
    field.OnValueChanged();
}

bool IsOne(const CNum& n)
{
    return n.GetState() == NUM_VALUE && n.GetScaled() == 1000000;
}

// amount x percent / 100: the product as a 2-decimal amount, taken as a double and rounded half
// away from zero to whole kronor.
CNum0 PercentOf(const CNum& amount, const CNum& rate)
{
    const CNum2 product = CNum2::ExactProduct(amount, rate);
    CNum0 result;
    if (product.IsError() || amount.IsError() || rate.IsError()) {
        result.SetError();
        return result;
    }
    result.SetFromDouble(product.AsDouble() / 100.0);
    return result;
}

CNum2 Hundredths(const CNum& amount)
{
    CNum2 r;
    r.RoundToHundredths(amount);
    return r;
}

} // namespace

CBlk020::CBlk020()
{
    SetTypeIndex(33);
    openingResidual.Init(this, 1015, 0, 0, kBig);
    acquisitions.Init(this, 1020, 0, 0, kBig);
    compensation.Init(this, 1025, 0, 0, kBig);
    grantsUsed.Init(this, 1030, 0, 0, kBig);
    residualAmount.Init(this, 1040, 0, 0, kBig);
    mainPercent.Init(this, 1052, 0, 0, kBig);
    mainValue.Init(this, 1050, 0, 0, kBig);
    for (int k = 0; k < 5; ++k) {
        const size_t i = static_cast<size_t>(k);
        remaining[i].Init(this, 1060 + 50 * k, 0, 0, kBig);
        grants[i].Init(this, 1070 + 50 * k, 0, 0, kBig);
        basis[i].Init(this, 1080 + 50 * k, 0, 0, kBig);
        percent[i].Init(this, 1090 + 50 * k, 0, 0, kBig);
        lowest[i].Init(this, 1100 + 50 * k, 0, 0, kBig);
    }
    supplementaryValue.Init(this, 1310, 0, 0, kBig);
    chosenRule.Init(this, 1320, 0, 0, 50);
    chosenValue.Init(this, 1330, 0, 0, kBig);
    statusLine.Init(this, 16010, 0, 0, 50);
    importFlag.Init(this, 2000, 0, 0, 1);
    feedsExcessDepreciation.Init(this, 1005, 0, 0, 1);
    unused1010.Init(this, 1010, 0, 0, 1);
    importFlag = CNum0();
    for (CNum2& hidden : m_hiddenPercents)
        hidden = CNum2();
    m_dayCount.SetValue(365);
    unused1010.SetValue(0);
    feedsExcessDepreciation.SetValue(1);
    SetRuleFieldsEditable(false);
    UpdateFiscalYearRates(false, true);
}

const unsigned char* CBlk020::GetLayoutSkipCodes(bool /*printer*/)
{
    // Nothing for the page header, code 101 for the schedule's page, nothing for the footer.
    static const unsigned char skips[] = {255, 101, 255, 255, 0};
    return skips;
}

const unsigned char* CBlk020::GetResourceSkipCodes(bool printer, int /*resourceId*/)
{
    return GetLayoutSkipCodes(printer);
}

void CBlk020::InitNew()
{
    CBlkData2::InitNew();
    UpdateFiscalYearRates(false, false);
}

void CBlk020::SetState(int id, int state)
{
    if (CIDOTabEntry* entry = FindFieldEntry(id)) {
        entry->flags = (entry->flags & ~0xFF) | state;
        if (m_pDocument)
            m_pDocument->UpdateFieldInViews(id);
    }
}

bool CBlk020::CanModify(int id, int flag)
{
    if (!CBlkData2::CanModify(id, flag))
        return false;
    if (CBlkData2Multi::IsPageHeaderFieldId(id) || !IsOne(importFlag))
        return true;
    if (PMessageBoxQuestion(LoadResString(IDS_ASSET_IMPORT_QUESTION), LoadResString(IDS_ASSET_OK_CANCEL), 2, 2) != 1)
        return false;
    Put(importFlag, CNum0());
    Calculate(0, 0);
    return true;
}

void CBlk020::SetRuleFieldsEditable(bool imported)
{
    for (int id : {1100, 1150, 1200, 1250, 1300, 1052})
        SetState(id, imported ? 0 : 1);
}

void CBlk020::SetRulePercents(double rate)
{
    CNum2 first;
    first.AssignDouble(100.0 - rate);
    if (!first.IsError() && first < CNum2())
        first = CNum2();
    Put(percent[0], first);
    for (size_t k = 1; k < percent.size(); ++k) {
        CNum2 next = CNum2::Minus(percent[k - 1], CNum2(20.0));
        m_hiddenPercents[k - 1] = next;
        if (!next.IsError() && next < CNum2())
            next = CNum2();
        Put(percent[k], next);
    }
}

double CBlk020::YearRatio()
{
    const CBokfData& data = GetBokfData();
    m_yearStart = data.m_FiscalYearStart;
    m_yearEnd = data.m_FiscalYearEnd;
    m_dayCount = CBaseBokfData::FiscalYearDays(m_yearStart, m_yearEnd);
    const int n = DaysInYearSpan(m_yearStart, m_yearEnd);
    const double days = static_cast<double>(m_dayCount.GetValue());
    return days == static_cast<double>(n) ? 1.0 : days / static_cast<double>(n);
}

void CBlk020::UpdateFiscalYearRates(bool keepPercents, bool force)
{
    if (!(importFlag.GetState() == NUM_VALUE && importFlag.GetScaled() == 0))
        return;
    const double x = YearRatio();
    CNum2 main;
    main.AssignDouble(100.0 - 30.0 * x);
    if (!main.IsError() && main < CNum2())
        main = CNum2();
    Put(mainPercent, main);
    if (!keepPercents && (force || GetBokfData().FiscalYearDiffersFromStored()))
        SetRulePercents(20.0 * x);
    Calculate(0, 0);
}

bool CBlk020::SameFiscalYearShape() const
{
    const CBokfData& data = GetBokfData();
    const CPDate& start = data.m_FiscalYearStart;
    const CPDate& end = data.m_FiscalYearEnd;
    const CPDate& prevStart = data.m_PrevYearStart;
    const CPDate& prevEnd = data.m_PrevYearEnd;
    return start.GetMonth() == prevStart.GetMonth() && start.GetDay() == prevStart.GetDay() &&
           end.GetMonth() == prevEnd.GetMonth() && end.GetDay() == prevEnd.GetDay();
}

void CBlk020::TellLinked()
{
    NotifyParent(false);
}

void CBlk020::Calculate(int group, int changedId)
{
    const bool imported = IsOne(importFlag);
    if ((group == 0 && changedId == 0 && GetAccount() != 0) || changedId == HDR_ACCOUNT)
        VerifyAccountField(HDR_ACCOUNT);
    if (changedId == 2000) {
        SetRuleFieldsEditable(imported);
        UpdateFiscalYearRates(true, false);
    }
    SetState(2000, 3);
    if (imported) {
        SetState(16010, 0);
        statusLine = LoadResString(IDS_ASSET_IMPORTED_NOTE);
    } else {
        SetState(16010, 3);
    }
    if (changedId == 1020 || changedId == 1030) {
        if (changedId == 1020)
            Put(remaining[0], acquisitions);
        else
            Put(grants[0], grantsUsed);
        Calculate(0, 1070);
    }
    const CNum0 before = chosenValue;

    CNum0 rest = CNum0::Minus(CNum0::Minus(openingResidual + acquisitions, compensation), grantsUsed);
    if (!rest.IsError() && rest < CNum0())
        rest = CNum0();
    Put(residualAmount, rest);
    Put(mainValue, PercentOf(residualAmount, mainPercent));

    if (importFlag.GetState() == NUM_VALUE && importFlag.GetScaled() == 0) {
        for (int k = 0; k < 5; ++k) {
            const size_t i = static_cast<size_t>(k);
            if (changedId == 1060 + 50 * k || changedId == 1070 + 50 * k || changedId == 2000) {
                CNum0 g = grants[i];
                if (g.IsEmpty())
                    g = CNum0();
                if (!g.IsError() && g < CNum0())
                    g = -g;
                CNum0 b = CNum0::Minus(remaining[i], g);
                if (!b.IsError() && b < CNum0())
                    b = CNum0();
                Put(basis[i], b);
            }
            Put(lowest[i], PercentOf(basis[i], percent[i]));
        }
    }
    Put(supplementaryValue, CNum0(lowest[0] + lowest[1] + lowest[2] + lowest[3] + lowest[4]));

    bool main = true;
    const bool gridEmpty = remaining[0].IsEmpty() && remaining[1].IsEmpty() && remaining[2].IsEmpty() &&
                           remaining[3].IsEmpty() && remaining[4].IsEmpty();
    const bool mainEmpty =
        openingResidual.IsEmpty() && acquisitions.IsEmpty() && compensation.IsEmpty() && grantsUsed.IsEmpty();
    if (gridEmpty)
        main = true;
    else if (mainEmpty)
        main = false;
    else
        main = mainValue <= supplementaryValue;
    if (main) {
        chosenRule = "1";
        Put(chosenValue, mainValue);
    } else {
        chosenRule = "2";
        Put(chosenValue, supplementaryValue);
    }
    if (chosenValue != before)
        TellLinked();
}

void CBlk020::ProvideLinkedAmount(int requesterType, int id, CNum2& out)
{
    if (feedsExcessDepreciation.IsSet() && requesterType == 58 && id == 5040)
        out = Hundredths(chosenValue);
    else
        out.SetEmpty();
}

CNum2 CBlk020::GetTotal(int /*account*/)
{
    CNum2 zero;
    return zero;
}

void CBlk020::AddClosingChecks(CCheckList* checks)
{
    GetScheduleHost().AddScheduleBalanceDifferenceCheck(checks, this);
}

bool CBlk020::IsImported()
{
    return IsOne(importFlag);
}

void CBlk020::SetImported(bool flag)
{
    CNum0 value;
    value.SetScaled(flag ? 1000000 : 0, false, 0);
    Put(importFlag, value);
}

void CBlk020::ImportRecord(const CImportTaxReport& report)
{
    // Every text of the report is checked before anything is written.
    CString tag, text;
    if (!CheckImportTaxReport(report, tag, text)) {
        PMessageBoxWarning(StrFormat(LoadResString(IDS_ASSET_REPORT_REFUSED),
                                     report.m_texts[CImportTaxReport::REPORT_NAME], tag, text),
                           LoadResString(IDS_ASSET_OK), 1, -1);
        return;
    }
    const auto text0 = [&report](int which) -> const CString& { return report.m_texts[static_cast<size_t>(which)]; };
    const auto parse = [](auto& field, const CString& value, bool negate) {
        CNum6 parsed;
        if (value.IsEmpty()) {
            field.SetEmpty();
            return;
        }
        parsed.ParseText(value.GetString(), '.', NUMCHAR_NONE);
        if (negate && !parsed.IsError())
            parsed = -parsed;
        Put(field, parsed);
    };
    m_title = text0(CImportTaxReport::REPORT_NAME);
    SetRuleFieldsEditable(true);
    GetBokfData().SetModified(true);
    parse(openingResidual, text0(CImportTaxReport::OPENING_RESIDUAL), false);
    parse(acquisitions, text0(CImportTaxReport::ACQUISITIONS), false);
    parse(compensation, text0(CImportTaxReport::DISPOSALS), true);
    parse(grantsUsed, text0(CImportTaxReport::ADJUSTMENT), true);
    parse(residualAmount, text0(CImportTaxReport::SUM_ASSETS), false);
    parse(mainPercent, text0(CImportTaxReport::PERCENT), false);
    parse(mainValue, text0(CImportTaxReport::RESIDUAL), false);
    for (size_t k = 0; k < report.m_years.size(); ++k) {
        const CImportTaxYear& year = report.m_years[k];
        if (!year.present)
            continue;
        parse(remaining[k], year.texts[CImportTaxYear::ACQUISITIONS], false);
        parse(grants[k], year.texts[CImportTaxYear::ADJUSTMENT], false);
        parse(basis[k], year.texts[CImportTaxYear::BASIS], false);
        parse(percent[k], year.texts[CImportTaxYear::PERCENT], false);
        parse(lowest[k], year.texts[CImportTaxYear::RESIDUAL], false);
    }
    parse(supplementaryValue, text0(CImportTaxReport::SUMMED_RESIDUAL), false);
    chosenRule = text0(CImportTaxReport::LOWEST_RULE) == "HUVUDREGEL" ? "1" : "2";
    parse(chosenValue, text0(CImportTaxReport::LOWEST_VALUE), false);
    Calculate(0, 0);
    SetModified();
}

void CBlk020::ClearAll()
{
    CBlkData2::ClearAll();
    for (CBlkNum0E* field :
         {&openingResidual, &residualAmount, &acquisitions, &compensation, &grantsUsed, &mainValue})
        field->SetEmpty();
    for (size_t k = remaining.size() - 1; k >= 1; --k) {
        Put(remaining[k], remaining[k - 1]);
        Put(grants[k], grants[k - 1]);
        Put(lowest[k], lowest[k - 1]);
        Put(basis[k], basis[k - 1]);
    }
    for (CBlkNum0E* field : {&remaining[0], &grants[0], &lowest[0], &basis[0]})
        field->SetEmpty();
    Put(supplementaryValue, CNum0(lowest[0] + lowest[1] + lowest[2] + lowest[3] + lowest[4]));
    Calculate(0, 0);
    chosenRule = "";
    chosenValue.SetEmpty();
    const double x = YearRatio();
    CNum2 main;
    main.AssignDouble(100.0 - 30.0 * x);
    if (!main.IsError() && main < CNum2())
        main = CNum2();
    Put(mainPercent, main);
    if (!SameFiscalYearShape())
        SetRulePercents(20.0 * x);
    Calculate(0, 0);
    TellLinked();
}

void CBlk020::GetSruValues(int& count, std::vector<CString>& codes, CNum6* amounts)
{
    count = 6;
    codes.clear();
    for (const char* code : {"758", "759", "760", "762", "748", "749"})
        codes.emplace_back(code);
    if (!amounts)
        return;
    const auto copy = [](CNum6& out, const CNum& from) {
        out = from;
        out.OnValueChanged();
    };
    for (int i = 0; i < 6; ++i)
        amounts[i].SetEmpty();
    if (chosenRule == "1") {
        copy(amounts[0], acquisitions);
        copy(amounts[1], compensation);
        copy(amounts[2], grantsUsed);
    } else {
        copy(amounts[0], remaining[0]);
        copy(amounts[2], grants[0]);
        copy(amounts[3], basis[1]);
        copy(amounts[4], basis[2]);
        copy(amounts[5], basis[3]);
    }
}

bool CBlk020::WriteData(CPCacheFile& file)
{
    if (!CBlkData2::WriteData(file))
        return false;
    for (const CNum2& hidden : m_hiddenPercents)
        WriteBinAmount(file, hidden);
    return file.IsOk();
}

bool CBlk020::ReadData(CPCacheFile& file)
{
    if (!CBlkData2::ReadData(file))
        return false;
    const int level = GetCurrentReadLevel() >= 0 ? GetCurrentReadLevel() : 133;
    if (level >= 68) {
        const uint64_t end = m_readEnd ? m_readEnd : file.GetLength();
        for (CNum2& hidden : m_hiddenPercents) {
            ReadBinAmountText(file, hidden);
            // The copies lie within the schedule's record.
            if (!file.IsOk() || file.GetPosition() > end)
                return false;
        }
    }
    UpdateFiscalYearRates(true, false);
    SetRuleFieldsEditable(IsOne(importFlag));
    return true;
}
