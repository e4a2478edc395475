#pragma once

// "Underlag för löneskatt på pensionskostnader" for a calendar fiscal year by the rules of 2009
// (code "021NH_2009"): one single tax base on page 1 with the yield taxes, the Fora and the
// ITP details on page 2. An edit recalculates from the section of its group on. The
// forms up to 2008, "021NH" and "021NH_2008", price the workers by age.

#include "schedules/pensiontax/OldPensionTaxForm.h"

class CBlk021NH_2009 : public COldPensionTaxForm
{
public:
    // The calculation groups of the field options.
    enum : int { GROUP_FORA = 1058, GROUP_ITP = 1072 };

    CBlk021NH_2009();

    void InitNew() override;
    void AfterRead(int flag) override;
    void Calculate(int group, int changedId) override;
    void InitFromClosingData() override;
    void ClearAll() override;

    void SetupPeriods();
    void ClearPeriodFields();
    void UpdateYearFactor();
    void ClearYearFactors();
    void ApplyCalendarYear();
    void SyncPage2Header();
    void SyncHeaderCopies() override { SyncPage2Header(); }

protected:
    // The older forms of the calendar-year schedule.
    enum class Form { Rules2009, UpTo2008, Rules2008 };
    explicit CBlk021NH_2009(Form form);

    void UpdateYearFactors() override { UpdateYearFactor(); }
    // The forms up to 2008 price the workers by age.
    bool ByAge() const { return m_form != Form::Rules2009; }

private:
    Form m_form = Form::Rules2009;
    // The yield-tax factor from the dates and 1029; the dates' verdict.
    FactorDates ComputeYieldYearFactor(int& yearDays);
};

class CBlk021NH : public CBlk021NH_2009
{
public:
    CBlk021NH() : CBlk021NH_2009(Form::UpTo2008) {}
    // The page-2 copy of the status follows at the next header copy.
    void ShowStatusText() override { CBlkData2::ShowStatusText(); }
};

class CBlk021NH_2008 : public CBlk021NH_2009
{
public:
    CBlk021NH_2008() : CBlk021NH_2009(Form::Rules2008) {}
};
