#pragma once

// The program's pages of the new-closing guide behind the command's page runner: each step's
// page or dialog is shown with the values the command holds and its results are copied back.
// The pages live as long as one run of the command, so that a page shown again starts from the
// values it ended with.

#include "company/NewClosingCommand.h"

#include <memory>

class CStartGuideBolag;
class CStartGuide0;
class CStartGuide1;
class CStartGuide2;
class CStartGuideBPL;
class CStartGuideKnapp;

class CNewClosingProgramPages
{
public:
    CNewClosingProgramPages();
    ~CNewClosingProgramPages();
    CNewClosingProgramPages(const CNewClosingProgramPages&) = delete;
    CNewClosingProgramPages& operator=(const CNewClosingProgramPages&) = delete;

    // Shows the page (or dialog) of the step; answers its end code.
    int Show(int page, CNewClosingPageValues& values);

private:
    int ShowCompanyPage(CNewClosingPageValues& values);
    int ShowCompanyForm(CNewClosingPageValues& values);
    int ShowSourcePage(CNewClosingPageValues& values);
    int ShowBasicPage(CNewClosingPageValues& values);
    int ShowChartSourcePage(CNewClosingPageValues& values);
    int ShowBaseChartPage(int page, CNewClosingPageValues& values);
    int ShowActionPage(int page, CNewClosingPageValues& values);
    int ShowSieFiles(CNewClosingPageValues& values);
    int ShowChart();

    std::unique_ptr<CStartGuideBolag> m_company;
    std::unique_ptr<CStartGuide0> m_source;
    std::unique_ptr<CStartGuide1> m_basic;
    std::unique_ptr<CStartGuide2> m_chartSource;
    std::unique_ptr<CStartGuideBPL> m_manualChart;
    std::unique_ptr<CStartGuideBPL> m_baseChart;
    std::unique_ptr<CStartGuideKnapp> m_checkChart;
    std::unique_ptr<CStartGuideKnapp> m_mapping;
    bool m_basicShown = false;
};

// The runner the command uses in the program: it shows the pages of the run in progress.
NewClosingPageRunner ProgramNewClosingPageRunner();
// The pages of the run in progress (null outside a run); the command sets it for its run.
void SetCurrentNewClosingPages(CNewClosingProgramPages* pages);
