// The company library's small rules: the months of a period, the closing's logo file, the
// report kind a closing gets when it has none, the K2 rule and the removal of the annual
// report's document.

#include "company/AnnualReportDeletion.h"
#include "company/CompanyPeriod.h"
#include "company/CompanyTypeDlg.h"
#include "company/NewClosingCommand.h"

#include "program/ArdenoApp.h"
#include "app/StartupRegistry.h"
#include "data/BokfData.h"
#include "data/DataHost.h"
#include "mainwindow/MainFrameBackup.h"
#include "report/ReportContext.h"
#include "report/ReportCtrl.h"
#include "report/ReportKindDefault.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Lets a test choose the company form code and counts how often the statement templates are reset,
// which is how the removal test sees that the reset was asked for.
class CFormDataHost : public CDataHost
{
public:
    int GetCompanyFormCode() const override { return form; }
    void ResetStatementTemplatesForReport() override { ++templateResets; }
    int form = 1;
    int templateResets = 0;
};

// Gives each test a fresh closing, an empty report context, its own data host and a temporary
// folder. The first three are reached through global functions, so the rules under test pick them
// up without being passed anything, and TearDown has to put them back.
class CompanyRules : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The replaced host is kept and handed back in TearDown, because the program holds the
        // address of a member that dies with the fixture.
        m_previous = SetDataHost(&host);
        GetBokfData().Reset();
        ResetReportContext();
        // mkdtemp writes the finished name over the X characters, so the pattern must be a
        // writable array and not a string literal.
        char pattern[] = "/tmp/ardeno-company-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
    }
    void TearDown() override
    {
        ResetReportContext();
        GetBokfData().Reset();
        SetDataHost(m_previous);
        // With an error code, remove_all reports a failure instead of throwing out of TearDown.
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    CFormDataHost host;
    std::string root;

private:
    CDataHost* m_previous = nullptr;
};

} // namespace

TEST_F(CompanyRules, PeriodMonthsCountBothEndMonthsUpToEighteen)
{
    struct Case
    {
        CPDate from, to;
        int months;
    };
    CPDate blank;
    blank.SetBlank();
    // The count is the difference in whole months plus one: January 2013 to June 2014 is 12 + 5 +
    // 1 = 18, the longest period allowed. July would make 19, which gives 0 rather than 18. Days
    // play no part, so 31 May to 1 May is still one month, while an end in an earlier month, a
    // blank date or a default-constructed one gives 0.
    const Case cases[] = {
        {CPDate(2013, 1, 1), CPDate(2013, 6, 30), 6},
        {CPDate(2013, 1, 1), CPDate(2014, 6, 30), 18},
        {CPDate(2013, 1, 1), CPDate(2014, 7, 31), 0},  // 19 months
        {CPDate(2013, 7, 1), CPDate(2014, 6, 30), 12}, // across the turn of the year
        {CPDate(2013, 5, 31), CPDate(2013, 5, 1), 1},  // one month, whatever the days
        {CPDate(2013, 6, 1), CPDate(2013, 5, 31), 0},  // reversed
        {CPDate(2013, 1, 1), blank, 0},
        {CPDate(), CPDate(2013, 12, 31), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from.FormatDate(2, '-')) + " " + std::string(c.to.FormatDate(2, '-')));
        EXPECT_EQ(CountPeriodMonths(c.from, c.to), c.months);
        CDInt months;
        // The field starts at 99, so the cases that expect 0 prove that the zero is really written
        // and an old value does not survive an invalid period.
        months.SetValue(99);
        SetPeriodMonths(months, c.from, c.to);
        EXPECT_EQ(months.GetValue(), c.months);
    }
}

TEST_F(CompanyRules, TheLogoLiesInTheClosingFolderWithTheCompanysExtension)
{
    EXPECT_EQ(std::string(GetLogoFilePath()), "") << "no program data";
    // The logo name is part of the active client data, which can be reached only while an
    // application object exists. Before that the path is empty.
    CArdenoApp app;
    GetBokfData().SetClosingFolder((root + "/556677-8899/2013/").c_str());
    EXPECT_EQ(std::string(GetLogoFilePath()), "") << "no logo";
    // The setting holds just the extension, and the base name "Logo" is added by the function. No
    // such file is created here, so the path is built without checking that the file exists.
    app.m_activeData.logoName = ".png";
    EXPECT_EQ(std::string(GetLogoFilePath()), root + "/556677-8899/2013/Logo.png");
    // The same folder without its closing slash must give the same path, with exactly one
    // separator before the file name.
    GetBokfData().SetClosingFolder((root + "/556677-8899/2013").c_str());
    EXPECT_EQ(std::string(GetLogoFilePath()), root + "/556677-8899/2013/Logo.png");
}

TEST_F(CompanyRules, TheReportKindIsDefaultedOnlyWhenNoneIsChosen)
{
    struct Case
    {
        int periodType, companyForm, kindBefore, kindAfter;
    };
    // The company form matters for an annual or unset period, where forms 1 and 2 give an annual
    // report and 3 and 4 annual accounts. An interim period gives the interim kind for both forms
    // tried, and the unknown period type 7 leaves the kind unset.
    const Case cases[] = {
        {PERIODTYPE_UNSET, 1, CLOSINGKIND_NONE, CLOSINGKIND_ANNUAL_REPORT},
        {PERIODTYPE_ANNUAL, 1, CLOSINGKIND_NONE, CLOSINGKIND_ANNUAL_REPORT},
        // A partnership closes like a sole trader; a non-profit association makes a report.
        {PERIODTYPE_ANNUAL, 3, CLOSINGKIND_NONE, CLOSINGKIND_ANNUAL_ACCOUNTS},
        {PERIODTYPE_ANNUAL, 2, CLOSINGKIND_NONE, CLOSINGKIND_ANNUAL_REPORT},
        {PERIODTYPE_ANNUAL, 4, CLOSINGKIND_NONE, CLOSINGKIND_ANNUAL_ACCOUNTS},
        {PERIODTYPE_UNSET, 4, CLOSINGKIND_NONE, CLOSINGKIND_ANNUAL_ACCOUNTS},
        {PERIODTYPE_INTERIM, 4, CLOSINGKIND_NONE, CLOSINGKIND_INTERIM},
        {PERIODTYPE_INTERIM, 1, CLOSINGKIND_NONE, CLOSINGKIND_INTERIM},
        {7, 1, CLOSINGKIND_NONE, CLOSINGKIND_NONE},
        // A chosen kind stays, even one the period type would not give.
        {PERIODTYPE_INTERIM, 1, CLOSINGKIND_ANNUAL_REPORT, CLOSINGKIND_ANNUAL_REPORT},
        {PERIODTYPE_ANNUAL, 4, CLOSINGKIND_INTERIM, CLOSINGKIND_INTERIM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("period " + std::to_string(c.periodType) + " form " + std::to_string(c.companyForm) + " kind " +
                     std::to_string(c.kindBefore));
        CBokfData& data = GetBokfData();
        data.SetPeriodType(c.periodType);
        data.m_ClosingKind = c.kindBefore;
        // EnsureReportKindDefault takes no arguments: it reads the period type and kind from the
        // shared closing data and the form through the data host. All three are therefore set in
        // every round, as nothing is reset between them.
        host.form = c.companyForm;
        EnsureReportKindDefault();
        EXPECT_EQ(data.m_ClosingKind, c.kindAfter);
    }
}

// A K2 annual closing is an annual closing by its period type under rule framework 2; the
// report kind, which the company-data page sets to "Årsredovisning" under K2, does not matter.
TEST_F(CompanyRules, AK2AnnualClosingIsAnAnnualPeriodUnderFrameworkTwo)
{
    struct Case
    {
        int periodType, framework, reportKind;
        bool k2Annual;
    };
    // The first three rows differ only in report kind and are all true. The others change the
    // period type or the framework, and either change alone is enough to make the answer false.
    const Case cases[] = {
        {PERIODTYPE_ANNUAL, FRAMEWORK_K2, CLOSINGKIND_ANNUAL_REPORT, true},
        {PERIODTYPE_ANNUAL, FRAMEWORK_K2, CLOSINGKIND_ANNUAL_ACCOUNTS, true},
        {PERIODTYPE_ANNUAL, FRAMEWORK_K2, CLOSINGKIND_NONE, true},
        {PERIODTYPE_INTERIM, FRAMEWORK_K2, CLOSINGKIND_ANNUAL_ACCOUNTS, false},
        {PERIODTYPE_INTERIM, FRAMEWORK_K2, CLOSINGKIND_INTERIM, false},
        {PERIODTYPE_UNSET, FRAMEWORK_K2, CLOSINGKIND_ANNUAL_ACCOUNTS, false},
        {PERIODTYPE_ANNUAL, FRAMEWORK_K3, CLOSINGKIND_ANNUAL_ACCOUNTS, false},
        {PERIODTYPE_ANNUAL, FRAMEWORK_NONE, CLOSINGKIND_ANNUAL_REPORT, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("period " + std::to_string(c.periodType) + " framework " + std::to_string(c.framework) +
                     " kind " + std::to_string(c.reportKind));
        CBokfData& data = GetBokfData();
        data.SetPeriodType(c.periodType);
        data.m_Framework = c.framework;
        data.m_ClosingKind = c.reportKind;
        EXPECT_EQ(data.IsK2AnnualClosing(), c.k2Annual);
        // The free function reads the shared closing data itself and must agree with the member,
        // so code may ask either one.
        EXPECT_EQ(IsK2AnnualClosing(), c.k2Annual);
    }
}

TEST_F(CompanyRules, RemovingTheReportDropsTheDocumentAndItsFile)
{
    // The registry is emptied first, so the service found below can only be the one registered
    // here.
    GetStartupRegistry().Reset();
    RegisterAnnualReportDeletion();
    CAnnualReportDeletion* service = GetStartupRegistry().GetService<CAnnualReportDeletion>();
    ASSERT_NE(service, nullptr);

    CBokfData& data = GetBokfData();
    data.SetClosingFolder((root + "/2013").c_str());
    fs::create_directories(root + "/2013/bin");
    const std::string file = root + "/2013/bin/ArDok.bin";
    // The temporary stream is closed at the end of the statement, so the file is complete on disk
    // before it is to be deleted.
    std::ofstream(file) << "dokument";
    CReportCtrl& ctrl = RecreateOpenReportCtrl();
    ctrl.SetDataDocument(std::make_unique<CReportDoc>("Årsredovisning"));
    // The control owns the document and the note manager gets only a plain pointer to it. Removing
    // the document must clear both, or the note manager would be left pointing at freed memory.
    ctrl.m_noteManager.SetDocument(ctrl.GetDataDocument());
    data.SetElectronicFiling(1);
    // Cleared after the setup calls, so a set flag further down can come only from the removal.
    data.SetModified(false);
    EXPECT_TRUE(service->HasReportDocument());
    EXPECT_EQ(service->GetElectronicFilingSetting(), 1);

    // An empty folder argument means the folder of the open closing, here root/2013, and the
    // document file is looked for in bin below it.
    service->DeleteAnnualReportDocument(CString());
    EXPECT_FALSE(service->HasReportDocument());
    EXPECT_EQ(ctrl.GetDataDocument(), nullptr);
    EXPECT_EQ(ctrl.m_noteManager.GetDocument(), nullptr);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(host.templateResets, 1);
    EXPECT_TRUE(data.IsModified());

    // A document never saved has no file: removing it is no error. Without a document nothing
    // happens at all.
    ctrl.SetDataDocument(std::make_unique<CReportDoc>("Årsredovisning"));
    data.SetModified(false);
    // This time a folder is named, but it does not exist. The document is still dropped, the
    // templates are reset a second time and the closing is marked as changed, and the folder must
    // not be created along the way.
    DeleteAnnualReportDocument(CString((root + "/Dokument").c_str()));
    EXPECT_EQ(ctrl.GetDataDocument(), nullptr);
    EXPECT_EQ(host.templateResets, 2);
    EXPECT_TRUE(data.IsModified());
    EXPECT_FALSE(fs::exists(root + "/Dokument"));
    data.SetModified(false);
    // With no document left the call must stop early: the reset count stays at 2 and the closing
    // is not marked as changed, so the user is not asked to save for nothing.
    DeleteAnnualReportDocument(CString());
    EXPECT_EQ(host.templateResets, 2);
    EXPECT_FALSE(data.IsModified());
    // Leaves no service behind in the shared registry for the tests that follow.
    GetStartupRegistry().Reset();
}

TEST_F(CompanyRules, TheCompanyFolderJoinsTheDataFolderAndTheNumberWithOneSeparator)
{
    struct Case
    {
        const char* dataFolder;
        const char* orgNo;
        const char* folder;
    };
    // A slash on either side, on both or on neither gives the same result, so "/data/" and
    // "/556677-8899" lose one of their two. With an empty data folder no slash is added, as that
    // would turn a relative name into a path from the root.
    const Case cases[] = {
        {"/data", "556677-8899", "/data/556677-8899"},
        {"/data/", "556677-8899", "/data/556677-8899"},
        {"/data/", "/556677-8899", "/data/556677-8899"},
        {"/data", "/556677-8899", "/data/556677-8899"},
        {"", "556677-8899", "556677-8899"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(CompanyFolderOf(c.dataFolder, c.orgNo)), c.folder) << c.dataFolder << " " << c.orgNo;
}

// A new closing takes the client data of the start, but the signature the user gave at the
// start signs its stamps (lock, exports) as before; the folder, form and customer stay too.
TEST_F(CompanyRules, ANewClosingKeepsTheSignatureTheUserGaveAtTheStart)
{
    // The signature from the start only fills an empty one. When both are set, the active "BJ"
    // wins over "KL".
    struct Case
    {
        const char* active;
        const char* start;
        const char* kept;
    } cases[] = {{"BJ", "", "BJ"}, {"", "KL", "KL"}, {"BJ", "KL", "BJ"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.active);
        // A new application object in each round keeps the client data of one case out of the
        // next.
        CArdenoApp app;
        app.m_activeData.signature = c.active;
        // Set only in the active data, so finding it after the copy shows that the launcher's
        // unset customer number did not overwrite it. The company name goes the other way: it is
        // set only in the launcher data and must arrive in the active data.
        app.m_activeData.customerNumber = "1001";
        app.m_launcherData.signature = c.start;
        app.m_launcherData.companyName = "Björkåsens Snickeri & Måleri AB";
        CNewClosingServices services;
        // Nothing is passed in: the copy finds both sets of client data through the current
        // application object, which must therefore exist before the call.
        services.CopyStartClientData();
        EXPECT_EQ(std::string(app.m_activeData.signature), c.kept);
        EXPECT_EQ(std::string(app.m_activeData.companyName), "Björkåsens Snickeri & Måleri AB");
        EXPECT_EQ(std::string(app.m_activeData.customerNumber), "1001");
    }
}
