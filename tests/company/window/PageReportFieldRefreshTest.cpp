// The two basic-data pages with an annual report open: what the user types on them takes the
// done-mark back from the report's headings that print the field, through the report's own
// field refresh, and leaves the other headings done. On the annual report's company data the
// typed value is in the report's own field table at once, which a printout made from the page
// reads, whether a heading prints it or not.

#include "company/ForetagsUppg.h"
#include "company/ForetagsUppgAR.h"

#include "../../platform/os/TempHome.h"
#include "program/ArdenoApp.h"
#include "app/ModalContainerDlg.h"
#include "data/BokfData.h"
#include "data/ReportVariables.h"
#include "data/TransHanterare.h"
#include "platform/gui/DialogTestDriver.h"
#include "report/RepParser.h"
#include "report/ReportBuilder.h"
#include "report/ReportContext.h"
#include "report/ReportCtrl.h"
#include "report/ReportDoc.h"
#include "pages/schedules/management/ProgramClosingHosts.h"
#include "system/CompanyFile.h"
#include "system/MessageBox.h"
#include "ui/dialogs/DialogContext.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// One done heading per field: the company name in a table cell, the address and the
// organisation number in texts; and a fourth that prints nothing of the company.
const char kReport[] = "\\FORMATVERSION \"133\" \\DATAFIL \"1\" \"B\"\r\n"
                       "\\RUB1 \"Namn\" \\STATUS \"1\" \\ALT* \"a\"\r\n"
                       "\\TABELL \\KOLUMN \\TEXT \"\" \\KOLUMN \\TEXT \"\"\r\n"
                       "\\RAD \"Bolag\" \"#Företagsnamn#\"\r\n"
                       "\\RUB1 \"Adress\" \\STATUS \"1\" \\ALT* \"a\" \\BRÖDTEXT Besök oss på #Adress# \\TEXTSLUT\r\n"
                       "\\RUB1 \"Orgnr\" \\STATUS \"1\" \\ALT* \"a\" \\BRÖDTEXT Org.nr #Orgnr# \\TEXTSLUT\r\n"
                       "\\RUB1 \"Inget\" \\STATUS \"1\" \\ALT* \"a\" \\BRÖDTEXT Styrelsen avger \\TEXTSLUT\r\n";

std::string Statuses(const CReportDoc& doc)
{
    std::string out;
    for (int i = 0; i < doc.GetHeadingCount(); ++i)
        out += (i ? " " : "") + std::string(doc.GetHeading(i)->GetName().GetString()) + "=" +
               std::to_string(doc.GetHeading(i)->m_status);
    return out;
}

class PageReportFieldRefresh : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        ResetDialogLibrary();
        SetDialogDefaultColors(RGB(0, 0, 0), RGB(240, 240, 240));
        ClearModalScripts();
        ResetReportContext();
        m_previousHost = SetDataHost(&m_dataHost);
        for (const char* dir : {"data", "data/556677-8899", "data/556677-8899/2012", "data/556677-8899/2012/bin"})
            MakeDir(dir);
        const CString company = Path("data/556677-8899").c_str();
        ASSERT_TRUE(WriteBolagBin(company + "/", "Nord Bygg AB", 1));
        app.m_standalone = true;
        app.dataFolder = company + "/";
        app.m_activeData.dataFolder = CString(Path("data").c_str()) + "/";
        app.m_activeData.orgNumber = "556677-8899";
        app.m_activeData.companyName = "Nord Bygg AB";
        app.m_activeData.companyKind = 1;

        CBokfData& data = GetBokfData();
        data.Reset();
        data.SetClosingFolder(company + "/2012/");
        data.SetClosingName("2012");
        data.m_IsOpen = 1;
        data.m_FiscalYearStart = CPDate(2012, 1, 1);
        data.m_FiscalYearEnd = CPDate(2012, 12, 31);
        data.SetPeriodType(PERIODTYPE_ANNUAL);
        data.m_BookedSeries = "A";
        data.m_BookedSeriesStart.SetValue(1);
        data.m_UnbookedSeries = "B";
        data.m_UnbookedSeriesStart.SetValue(1);
        ASSERT_TRUE(data.LockDataFolder());
        GetVoucherStore().Clear();
        GetClosingTransStore().Clear();
        GetReportVariableHost().GetCompanyVariables(false) = CCompanyVariables();

        m_previousReport = SetReportCtrl(&report);
        CReportBuilder builder;
        builder.Reset(0);
        ASSERT_GE(ParseReportBytes(kReport, "ArDok.bin", builder), 0);
        report.SetDataDocument(builder.TakeDocument());
        ASSERT_TRUE(report.GetDataDocument());
        report.GetDataDocument()->ClearFileModified();
        ASSERT_EQ(Statuses(*report.GetDataDocument()), "Namn=1 Adress=1 Orgnr=1 Inget=1");
    }
    void TearDown() override
    {
        EXPECT_EQ(TakeUnscriptedModalCount(), 0);
        report.SetDataDocument(nullptr);
        SetReportCtrl(m_previousReport);
        GetReportVariableHost().GetCompanyVariables(false) = CCompanyVariables();
        GetVoucherStore().Clear();
        GetClosingTransStore().Clear();
        GetBokfData().UnlockDataFolder();
        GetBokfData().Reset();
        SetDataHost(m_previousHost);
        ResetReportContext();
        PumpGuiEvents();
        ResetDialogLibrary();
        TempHomeTest::TearDown();
    }

    // Runs the page inside the modal container, types the text into the control as the user
    // does (into the edit, then on to another control) and closes the page.
    static void TypeOnPage(CBaseDialog2& page, int id, const char* text, int elsewhere)
    {
        CModalContainerDlg container(&page);
        QueueModalScript([&](CDialog& d) {
            CDialogDriver driver(page);
            if (CWnd* item = page.GetDlgItem(id))
                item->SetFocus();
            PumpGuiEvents();
            driver.Type(id, text);
            if (CWnd* away = page.GetDlgItem(elsewhere))
                away->SetFocus();
            PumpGuiEvents();
            if (d.GetSafeHwnd())
                d.EndDialog(IDCANCEL);
        });
        container.DoModal();
    }

    CArdenoApp app;
    CReportCtrl report;
    CReportCtrl* m_previousReport = nullptr;
    CProgramDataHost m_dataHost;
    CDataHost* m_previousHost = nullptr;
    CScriptedMessageBoxes boxes;
};

struct Case
{
    const char* what;
    int page;  // 11002 or 11003
    int id;
    const char* typed;
    const char* statuses;
    bool documentChanged;
    const char* field;  // the report's field table holds the typed value under it; null: none
};

// The value of the document's field table under the name; "(saknas)" without one.
CString FieldTableValue(const CReportDoc& doc, const char* name)
{
    const CRepFieldTab& table = doc.m_fieldTab;
    for (size_t i = 0; i < table.m_names.size() && i < table.m_values.size(); ++i)
        if (table.m_names[i] == name)
            return table.m_values[i];
    return "(saknas)";
}

TEST_F(PageReportFieldRefresh, TypedValuesTurnTheHeadingsThatPrintThemBackToChanged)
{
    // Status 2 is "changed", 1 "done".
    const Case cases[] = {
        {"company name on the basic data", kCompanyInfoPageId, IDC_FU_COMPANY, "Nord Bygg Holding AB",
         "Namn=2 Adress=1 Orgnr=1 Inget=1", true, nullptr},
        {"address on the annual report's company data", kForetagsUppgARPageId, IDC_AR_ADDRESS, "Storgatan 1",
         "Namn=1 Adress=2 Orgnr=1 Inget=1", true, "Adress"},
        {"board seat on the annual report's company data", kForetagsUppgARPageId, IDC_AR_BOARD_SEAT, "Luleå",
         "Namn=1 Adress=1 Orgnr=1 Inget=1", true, "Styrelsens säte"},
        // The headings stay done; the document changes all the same: its field table holds the fax.
        {"telefax, which no heading prints", kForetagsUppgARPageId, IDC_AR_FAX, "090-123 45",
         "Namn=1 Adress=1 Orgnr=1 Inget=1", true, "Telefax"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CReportDoc& doc = *report.GetDataDocument();
        for (int i = 0; i < doc.GetHeadingCount(); ++i)
            doc.GetHeading(i)->m_status = 1;
        doc.ClearFileModified();
        if (c.page == kCompanyInfoPageId) {
            CForetagsUppg page;
            TypeOnPage(page, c.id, c.typed, IDC_FU_SHOWSERIES);
        } else {
            CForetagsUppgAR page;
            TypeOnPage(page, c.id, c.typed, IDC_AR_EMAIL);
        }
        ASSERT_EQ(report.GetDataDocument(), &doc);
        EXPECT_EQ(Statuses(doc), c.statuses);
        EXPECT_EQ(report.IsDataFileModified(), c.documentChanged);
        if (c.field)
            EXPECT_EQ(FieldTableValue(doc, c.field), CString(c.typed)) << "the field table before the page is left";
        EXPECT_TRUE(boxes.Shown().empty()) << boxes.LastText();
    }
}

} // namespace
