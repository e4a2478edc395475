/*
 * Provides the mapping grid service by wrapping CKopplingsGridData in the CMappingGrid interface.
 * A caller loads a table with LoadTable, may ask for its chart code, and then lays it onto the
 * grid with FillFromTable; the text and chart type travel between these calls in members.
 */
#include "mainwindow/MappingTables.h"

#include "app/StartupRegistry.h"
#include "mapping/ChartXml.h"
#include "pages/mapping/KopplingsGridData.h"
#include "mapping/KopplingsTabell.h"
#include "mainwindow/ImportExportCommands.h"
#include "values/OrgNo.h"

namespace {

class CGridDataMappingGrid : public CMappingGrid
{
public:
    void InitFromChart() override { m_Grid.Initialize(nullptr, -1); }

    void SetCompany(const CString& name, const CString& orgNumber) override
    {
        m_Grid.m_OwnCompanyData = true;
        m_Grid.m_CompanyName = name;
        m_Grid.m_OrgNumber = orgNumber;
    }

    void SetDates(const CPDate& start, const CPDate& end) override
    {
        m_Grid.m_YearStart = start;
        m_Grid.m_YearEnd = end;
    }

    CString GetMappingTableFileName() override { return m_Grid.GetSharedCopyFileName(); }

    // The table's text is kept for FillFromTable, its chart type for GetTableChartCode.
    bool LoadTable(const CString& path) override
    {
        // Cleared before loading, so a failed load leaves no earlier table behind and the chart
        // code falls back to 0.
        m_TableText.Empty();
        m_ChartType.Empty();
        CString text;
        if (!CKopplingsTabell::LoadIKT(path, text))
            return false;
        CString companyName;
        CPOrgNo orgNumber;
        ReadXmlChartHeader(text, companyName, orgNumber, m_ChartType);
        m_TableText = text;
        return true;
    }

    // Compares the whole chart name: "EUBAS" gives 2, while an unknown or empty type gives 0.
    int GetTableChartCode() override
    {
        if (m_ChartType == "BAS95")
            return 1;
        if (m_ChartType == "EUBAS")
            return 2;
        if (m_ChartType == "NE2007")
            return 3;
        return 0;
    }

    // Works on the text of the last LoadTable, so that call has to come first.
    void FillFromTable() override { m_Grid.ImportXmlChart(m_TableText); }

    void ApplyToChart(int argument) override { m_Grid.ApplyToChart(argument != 0); }

    void RecordMappingTable(const CString& path) override { m_Grid.m_SharedCopyPath = path; }

private:
    CKopplingsGridData m_Grid;
    CString m_TableText;
    CString m_ChartType;
};

class CGridDataMappingTables : public CMappingTables
{
public:
    std::unique_ptr<CMappingGrid> CreateGrid() override { return std::make_unique<CGridDataMappingGrid>(); }
};

} // namespace

void RegisterMappingTables()
{
    // Static because the registry is given only a pointer, which must stay valid after this
    // function returns.
    static CGridDataMappingTables tables;
    GetStartupRegistry().RegisterService<CMappingTables>(&tables);
}
