#pragma once

// "Underlag för löneskatt på pensionskostnader" for a broken fiscal year by the rules of 2009:
// page 2 splits the workers' and the ITP premiums into the two calendar-year parts of the
// fiscal year, each priced with the rates of its year. "021NB_2009" prices the first part's
// workers by age, "021NB_2009_2" both parts by wage level; the forms up to 2008, "021NB" and
// "021NB_2008", price both parts by age.

#include "schedules/pensiontax/OldPensionTaxForm.h"

class CBlk021NB_2009 : public COldPensionTaxForm
{
public:
    // The stages of the calculation that an edit starts from (the field options).
    enum : int { STAGE_WORKERS = 2023, STAGE_ITP = 2051, STAGE_PAYROLL = 1027, STAGE_YIELD = 1037 };

    CBlk021NB_2009();

    void InitNew() override;
    void AfterRead(int flag) override;
    void Calculate(int option, int changedId) override;
    void InitFromClosingData() override;
    void ClearAll() override;

    void SetupPeriods();
    void ClearPeriodFields();
    void UpdateYearFactors() override;
    void ClearYearFactors();
    void SyncPage2Header();
    void SyncHeaderCopies() override { SyncPage2Header(); }

protected:
    // The forms: of 2009 by age or by wage level (both parts, without the row of the youngest
    // workers), and the forms up to 2008, which price both parts by age.
    enum class Form { Rules2009, Rules2009ByWage, UpTo2008, Rules2008 };
    explicit CBlk021NB_2009(Form form);

private:
    // The yield-year factor from the dates and 1029; false for missing or inverted dates.
    bool ComputeYieldYearFactor(int& yearDays);

    Form m_form = Form::Rules2009;
    bool m_byWageLevel = false;
    // The second part priced by age too.
    bool m_secondByAge = false;
};

class CBlk021NB_2009_2 : public CBlk021NB_2009
{
public:
    CBlk021NB_2009_2() : CBlk021NB_2009(Form::Rules2009ByWage) {}
};

class CBlk021NB : public CBlk021NB_2009
{
public:
    CBlk021NB() : CBlk021NB_2009(Form::UpTo2008) {}
    // The page-2 copy of the status follows at the next header copy.
    void ShowStatusText() override { CBlkData2::ShowStatusText(); }
};

class CBlk021NB_2008 : public CBlk021NB_2009
{
public:
    CBlk021NB_2008() : CBlk021NB_2009(Form::Rules2008) {}
};
