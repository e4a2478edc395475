// The new-closing command's step machine without windows: the pages answer from a script, the
// message boxes from a queue, and the run works on a temporary data folder.

#include "company/NewClosingCommand.h"
#include "company/StartGuidePages.h"
#include "FakeBureau.h"
#include "NewClosingFakes.h"

#include "program/ArdenoApp.h"
#include "sie/BureauStatusLink.h"

#include "app/StartupRegistry.h"
#include "data/DataHost.h"
#include "mainwindow/MainFrameBackup.h"
#include "report/ReportContext.h"
#include "report/ReportCtrl.h"

#include "data/BokfData.h"
#include "data/ClosingFile.h"
#include "data/KontoHanterare.h"
#include "data/MappingStore.h"
#include "data/NewClosing.h"
#include "data/OpenClosing.h"
#include "data/TransHanterare.h"
#include "platform/text/CodePage.h"
#include "system/AppSupport.h"
#include "system/CompanyFile.h"
#include "system/Folder.h"
#include "system/MessageBox.h"
#include "values/StrFormat.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kOk = 1;
constexpr int kCancel = 2;

bool Exists(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

constexpr const char* kOrgNo = "556677-8899";

std::string SieFile(const char* orgNo, const char* chartLine = "#KPTYP EUBAS97\r\n", const char* moreAccounts = "")
{
    return std::string("#FLAGGA 0\r\n#PROGRAM \"Prov\" 1\r\n#FORMAT PC8\r\n#GEN 20140115\r\n#SIETYP 4\r\n"
                       "#FNAMN \"Provbolaget AB\"\r\n#ORGNR ") +
           orgNo +
           "\r\n#RAR 0 20130101 20131231\r\n#RAR -1 20120101 20121231\r\n" + chartLine + moreAccounts +
           "#KONTO 1510 \"Kundfordringar\"\r\n#KONTO 2081 \"Aktiekapital\"\r\n#KONTO 3010 \"Försäljning\"\r\n"
           "#IB 0 1510 500.00\r\n#UB 0 1510 1000.00\r\n#UB -1 1510 500.00\r\n#UB 0 2081 -1000.00\r\n"
           "#UB -1 2081 -500.00\r\n#RES 0 3010 -500.00\r\n#RES -1 3010 -400.00\r\n"
           "#VER A 1 20130105 \"Faktura\"\r\n{\r\n#TRANS 1510 {} 500.00\r\n#TRANS 3010 {} -500.00\r\n}\r\n";
}

class NewClosingStepsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/nyttbokslutXXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = std::string(pattern) + "/";
        services.base = root;
        previousHost = SetOpenClosingHost(&host);
        ResetClosingModel();
        siePathFile = root + "prov.se";
        WriteFile(siePathFile, SieFile(kOrgNo));
    }
    void TearDown() override
    {
        GetBokfData().UnlockDataFolder();
        ResetClosingModel();
        SetOpenClosingHost(previousHost);
        DeleteFolderTree(root.c_str());
    }

    // An existing company folder with its company file.
    std::string MakeCompany(const char* folderName, int form)
    {
        const std::string folder = root + folderName;
        ::mkdir(folder.c_str(), 0777);
        WriteBolagBin((folder + "/").c_str(), "Provbolaget AB", form);
        return folder;
    }

    // Queues an answer for a page: the end code after the action.
    void On(int page, int end, std::function<void(CNewClosingPageValues&)> action = {})
    {
        script[page].push_back([end, action](CNewClosingPageValues& values) {
            if (action)
                action(values);
            return end;
        });
    }

    void ChooseCompany(const std::string& folder, int form)
    {
        On(203, kOk, [folder, form](CNewClosingPageValues& v) {
            v.createCompany = false;
            v.companyFolderPath = folder.c_str();
            v.orgNumber = kOrgNo;
            v.companyName = "Provbolaget AB";
            v.companyForm = form;
        });
    }

    // proposed: the previous year is the one the page proposed from the start, not typed.
    void NameAndYear(const char* name, bool proposed = false)
    {
        On(121, kOk, [name, proposed](CNewClosingPageValues& v) {
            v.prevYearProposed = proposed;
            v.closingName = name;
            v.yearStart.SetDate(2013, 1, 1);
            v.periodEnd.SetDate(2013, 12, 31);
            v.yearEnd.SetDate(2013, 12, 31);
            v.prevStart.SetDate(2012, 1, 1);
            v.prevEnd.SetDate(2012, 12, 31);
            v.prevPeriodEnd.SetDate(2012, 12, 31);
            v.annualClosing = true;
        });
    }

    void ChooseSieFiles(const std::string& balance, const std::string& vouchers)
    {
        On(125, kOk, [balance, vouchers](CNewClosingPageValues& v) {
            v.balanceFile = balance.c_str();
            v.voucherFile = vouchers.c_str();
        });
    }

    NewClosingOutcome RunGuide()
    {
        CNewClosingRun run(services, [this](int page, CNewClosingPageValues& values) {
            auto& queue = script[page];
            if (onShow)
                onShow(page, *current);
            if (queue.empty()) {
                unscripted.push_back(page);
                return kCancel;
            }
            auto answer = queue.front();
            queue.pop_front();
            return answer(values);
        });
        current = &run;
        const NewClosingOutcome outcome = run.Run();
        shown = run.GetShownSteps();
        target = std::string(run.GetTargetFolder());
        current = nullptr;
        return outcome;
    }

    bool BoxShown(const char* text) const
    {
        for (const auto& box : boxes.Shown())
            if (box.text == text)
                return true;
        return false;
    }

    bool AnyTempFolder(const std::string& companyFolder) const
    {
        return Exists(companyFolder + "/~tmp #1") || Exists(companyFolder + "/~tmp #2");
    }

    std::string root;
    std::string siePathFile;
    CTestServices services;
    CStoreHost host;
    COpenClosingHost* previousHost = nullptr;
    CQuietApp app;
    CScriptedMessageBoxes boxes;
    std::map<int, std::deque<std::function<int(CNewClosingPageValues&)>>> script;
    std::function<void(int, CNewClosingRun&)> onShow;
    CNewClosingRun* current = nullptr;
    std::vector<int> shown;
    std::vector<int> unscripted;
    std::string target;
};

TEST_F(NewClosingStepsTest, AnSieImportRunsThroughThePagesAndEndsInTheNamedClosing)
{
    const std::string company = MakeCompany("5566778899", 1);
    ChooseCompany(company, 1);
    NameAndYear("2013");
    On(122, kOk, [](CNewClosingPageValues& v) { v.sourceChoice = NEWCLOSING_SOURCE_SIE; });
    ChooseSieFiles(siePathFile, siePathFile);
    On(126, kOk);
    On(127, kOk);

    EXPECT_EQ(RunGuide(), NewClosingOutcome::Created);
    // No closing yet: page 120 is left out; the chart type was told, so 124 is too.
    EXPECT_EQ(shown, (std::vector<int>{203, 121, 122, 125, 126, 127}));
    EXPECT_TRUE(unscripted.empty());
    EXPECT_EQ(target, company + "/2013/");
    EXPECT_TRUE(Exists(company + "/2013/BIN"));
    EXPECT_FALSE(AnyTempFolder(company));
    CBokfData& data = GetBokfData();
    EXPECT_EQ(std::string(data.m_SieImportSources), "\t" + siePathFile);
    EXPECT_EQ(data.m_ChartType, 2);
    EXPECT_EQ(data.m_LayoutOption1, 1);
    EXPECT_EQ(data.m_LayoutOption2, 2);
    EXPECT_EQ(GetKontoHanterare().GetAccountCount(), 3);
    EXPECT_EQ(services.saves, 1);
    EXPECT_EQ(services.mappingPreparations, 1);
    EXPECT_EQ(std::string(services.siePath), root);
    EXPECT_EQ(services.lastOpened, "5566778899/2013");
    EXPECT_EQ(services.openDialogs, 0);
    // A closing of its own takes the start parameters' client data and the company page's number.
    EXPECT_EQ(std::count(services.events.begin(), services.events.end(), "klientdata"), 1);
    EXPECT_EQ(std::string(services.closingOrgNumber), "556677-8899");
}

TEST(NewClosingOrgNumber, TheCompanyPagesNumberIsStoredFormattedOrAsAShortText)
{
    const struct
    {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"5566778899", "556677-8899"},   // an organisation number
        {"556677-8899", "556677-8899"},
        {"", ""},
        {"ej nummer", "ej nummer"},      // not a number, shorter than 13 characters: kept
        {"123456789012", "123456789012"},
        {"inte ett nummer", ""},         // 13 characters or more: cleared
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(ClosingOrgNumberText(c.typed)), c.stored) << c.typed;
}

TEST_F(NewClosingStepsTest, TheTemporaryFolderTakesTheFirstFreeNumberAndIsLockedWhileThePagesRun)
{
    const std::string company = MakeCompany("5566778899", 1);
    ::mkdir((company + "/~tmp #1").c_str(), 0777);
    ChooseCompany(company, 1);
    std::string seen;
    bool locked = false;
    onShow = [&](int page, CNewClosingRun& run) {
        if (page == 121) {
            seen = std::string(run.GetTempFolder());
            locked = GetBokfData().IsFolderLocked() && Exists(seen + "DnLock.dat") && Exists(seen + "BIN");
        }
    };
    On(121, kCancel);
    boxes.QueueButton(1);  // "&Ja" to the abort question

    EXPECT_EQ(RunGuide(), NewClosingOutcome::Cancelled);
    EXPECT_EQ(seen, company + "/~tmp #2/");
    EXPECT_TRUE(locked);
    EXPECT_TRUE(BoxShown("Vill du avbryta skapandet av Bokslutet?"));
    EXPECT_TRUE(Exists(company + "/~tmp #1"));
    EXPECT_FALSE(Exists(company + "/~tmp #2"));
    EXPECT_EQ(services.openDialogs, 1);
}

TEST_F(NewClosingStepsTest, ATemporaryFolderThatCannotBeMadeIsToldAndLeavesNothing)
{
    // The company "folder" is a file, so nothing can be made inside it.
    const std::string notAFolder = root + "fil";
    WriteFile(notAFolder, "x");
    ChooseCompany(notAFolder, 1);

    EXPECT_EQ(RunGuide(), NewClosingOutcome::Failed);
    EXPECT_TRUE(BoxShown("Kan inte skapa temporär datakatalog."));
    EXPECT_EQ(shown, (std::vector<int>{203}));
    EXPECT_EQ(ReadFile(notAFolder), "x");
}

// The rows of page 121 and 122 and the abort question: what each answer leads to.
TEST_F(NewClosingStepsTest, TheTransitionsOfTheNameAndSourcePagesAndTheAbortQuestion)
{
    const std::string company = MakeCompany("5566778899", 1);
    ::mkdir((company + "/upptaget").c_str(), 0777);
    ChooseCompany(company, 1);
    On(121, kOk, [](CNewClosingPageValues& v) { v.closingName = "a/b"; });
    On(121, kOk, [](CNewClosingPageValues& v) { v.closingName = "upptaget"; });
    On(121, kCancel);  // "&Nej" to the abort question keeps the page
    NameAndYear("2013");
    On(122, kNewClosingGoBack);
    NameAndYear("2013");
    On(122, kOk, [](CNewClosingPageValues& v) { v.sourceChoice = NEWCLOSING_SOURCE_MANUAL; });
    On(123, kNewClosingGoBack);
    On(121, kCancel);
    boxes.QueueButton(1);  // the invalid name
    boxes.QueueButton(1);  // the name taken
    boxes.QueueButton(2);  // "&Nej"
    boxes.QueueButton(1);  // "&Ja"

    EXPECT_EQ(RunGuide(), NewClosingOutcome::Cancelled);
    EXPECT_EQ(shown, (std::vector<int>{203, 121, 121, 121, 121, 122, 121, 122, 123, 121}));
    ASSERT_GE(boxes.Shown().size(), 4u);
    EXPECT_EQ(boxes.Shown()[0].text, "Namnet får inte innehålla följande tecken /\\:*?\"<>|.");
    EXPECT_EQ(boxes.Shown()[1].text, "Namnet som du angav är redan upptaget.");
    EXPECT_EQ(boxes.Shown()[2].text, "Vill du avbryta skapandet av Bokslutet?");
    EXPECT_TRUE(Exists(company + "/upptaget"));
    EXPECT_FALSE(AnyTempFolder(company));
}

TEST_F(NewClosingStepsTest, CancellingANewCompanyRemovesItsFolderAndTheMappingFileOfTheRun)
{
    On(203, kOk, [](CNewClosingPageValues& v) {
        v.createCompany = true;
        v.orgNumber = "5566778899";
        v.companyName = "Nyföretaget AB";
        v.companyForm = 0;
    });
    On(NEWCLOSING_SHOW_COMPANY_FORM, kOk, [](CNewClosingPageValues& v) { v.chosenCompanyForm = 1; });
    NameAndYear("2013");
    On(122, kOk, [](CNewClosingPageValues& v) { v.sourceChoice = NEWCLOSING_SOURCE_SIE; });
    ChooseSieFiles(siePathFile, siePathFile);
    On(126, kOk);
    On(127, kCancel);
    boxes.QueueButton(1);
    std::string companyFolderSeen;
    onShow = [&](int page, CNewClosingRun&) {
        if (page == 121)
            companyFolderSeen = Exists(root + "5566778899/BOLAG.BIN") ? "made" : "missing";
    };

    EXPECT_EQ(RunGuide(), NewClosingOutcome::Cancelled);
    EXPECT_EQ(companyFolderSeen, "made");
    EXPECT_FALSE(Exists(root + "5566778899"));
    EXPECT_FALSE(Exists(root + "Kopplingstabell.IKT"));
    EXPECT_EQ(services.openDialogs, 1);
}

TEST_F(NewClosingStepsTest, CancellingAfterTheFormOfAnExistingCompanyWasChosenWritesZeroBack)
{
    const std::string company = MakeCompany("5566778899", 0);
    // A mapping file that was there before the run stays.
    WriteFile(root + "Kopplingstabell.IKT", "tidigare");
    ChooseCompany(company, 0);
    On(NEWCLOSING_SHOW_COMPANY_FORM, kOk, [](CNewClosingPageValues& v) { v.chosenCompanyForm = 3; });
    std::string formDuringRun;
    onShow = [&](int page, CNewClosingRun&) {
        if (page == 121)
            formDuringRun = std::string(ReadBolagBinCompanyType((company + "/").c_str(), "BOLAG.BIN"));
    };
    On(121, kCancel);
    boxes.QueueButton(1);

    EXPECT_EQ(RunGuide(), NewClosingOutcome::Cancelled);
    EXPECT_EQ(formDuringRun, "3");
    EXPECT_EQ(std::string(ReadBolagBinCompanyType((company + "/").c_str(), "BOLAG.BIN")), "0");
    EXPECT_TRUE(Exists(company + "/BOLAG.BIN"));
    EXPECT_FALSE(AnyTempFolder(company));
}

TEST_F(NewClosingStepsTest, AnSieFileOfAnotherCompanyIsAskedAboutAndAvbrytShowsTheChoiceAgain)
{
    const std::string company = MakeCompany("5566778899", 1);
    const std::string other = root + "annat.se";
    WriteFile(other, SieFile("212000-0142"));
    ChooseCompany(company, 1);
    NameAndYear("2013");
    On(122, kOk, [](CNewClosingPageValues& v) { v.sourceChoice = NEWCLOSING_SOURCE_SIE; });
    ChooseSieFiles(other, other);
    On(125, kCancel);
    boxes.QueueButton(2);  // "Avbryt" to the organisation-number question
    boxes.QueueButton(1);  // "&Ja" to the abort question

    EXPECT_EQ(RunGuide(), NewClosingOutcome::Cancelled);
    EXPECT_EQ(shown, (std::vector<int>{203, 121, 122, 125, 125}));
    ASSERT_FALSE(boxes.Shown().empty());
    EXPECT_EQ(boxes.Shown()[0].text,
              "SIE-filen du har valt innehåller information kopplat till ett annat organisationsnummer än "
              "aktuellt företag. Vad vill du göra?\r\nVälj Fortsätt för att använda filen ändå. Välj Avbryt för "
              "att gå tillbaka och välja en annan fil.");
    EXPECT_EQ(GetKontoHanterare().GetAccountCount(), 0);
}

// The file's organisation number against the company's, one file in both roles: a number that
// is no number is named, and "Fortsätt" makes the closing with the company's own number.
TEST_F(NewClosingStepsTest, TheFilesOrganisationNumberIsAskedAboutOnlyWhenItIsNotTheCompanys)
{
    const char* const unusable = "Organisationsnumret %s i SIE-filen är inget giltigt organisationsnummer "
                                 "(kontrollsiffran stämmer inte, eller numret är bara nollor). Bokslutet får det "
                                 "organisationsnummer som angavs för företaget.\r\nVälj Fortsätt för att använda filen "
                                 "ändå. Välj Avbryt för att gå tillbaka och välja en annan fil.";
    const char* const other = "SIE-filen du har valt innehåller information kopplat till ett annat "
                              "organisationsnummer än aktuellt företag. Vad vill du göra?\r\nVälj Fortsätt för att "
                              "använda filen ändå. Välj Avbryt för att gå tillbaka och välja en annan fil.";
    const char* const none = "SIE-filen du har valt innehåller inget organisationsnummer (#ORGNR saknas), så det går "
                             "inte att se att den gäller aktuellt företag. Bokslutet får det organisationsnummer som "
                             "angavs för företaget.\r\nVälj Fortsätt för att använda filen ändå. Välj Avbryt för att gå "
                             "tillbaka och välja en annan fil.";
    const struct
    {
        const char* what;
        const char* fileNumber;  // null: no ORGNR record
        std::string box;         // empty: no question
        int answer;
        bool created;
    } cases[] = {
        {"the company's own", kOrgNo, "", 0, true},
        // The same number as another program writes it, without its hyphen.
        {"the company's own without hyphen", "5566778899", "", 0, true},
        // 5+5+6+6+7+7+8+8+9 with every other digit doubled sums to 51: 0 fails, 9 checks.
        {"the check digit fails, Fortsätt", "556677-8890", StrFormat(unusable, "556677-8890").str(), 1, true},
        {"all zeros, Fortsätt", "000000-0000", StrFormat(unusable, "000000-0000").str(), 1, true},
        {"the check digit fails, Avbryt", "556677-8890", StrFormat(unusable, "556677-8890").str(), 2, false},
        {"none, Fortsätt", nullptr, none, 1, true},
        {"none, Avbryt", nullptr, none, 2, false},
        {"another company's, Fortsätt", "212000-0142", other, 1, true},
    };
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folderName = "bolag" + std::to_string(++run);
        const std::string company = MakeCompany(folderName.c_str(), 1);
        std::string text = SieFile(c.fileNumber ? c.fileNumber : "X");
        if (!c.fileNumber)
            text.erase(text.find("#ORGNR X\r\n"), 10);
        const std::string file = root + folderName + ".se";
        WriteFile(file, text);
        script.clear();
        ResetClosingModel();
        CScriptedMessageBoxes caseBoxes;
        ChooseCompany(company, 1);
        NameAndYear("2013");
        On(122, kOk, [](CNewClosingPageValues& v) { v.sourceChoice = NEWCLOSING_SOURCE_SIE; });
        ChooseSieFiles(file, file);
        if (c.answer)
            caseBoxes.QueueButton(c.answer);
        if (c.created) {
            On(126, kOk);
            On(127, kOk);
        } else {
            On(125, kCancel);
            caseBoxes.QueueButton(1);  // "&Ja" to the abort question
        }
        const NewClosingOutcome outcome = RunGuide();
        GetBokfData().UnlockDataFolder();
        std::vector<std::string> texts;
        for (const auto& box : caseBoxes.Shown())
            texts.push_back(box.text.str());
        if (c.box.empty()) {
            EXPECT_TRUE(texts.empty() || texts.front().rfind("Saldon och", 0) == 0) << texts.front();
        } else {
            ASSERT_FALSE(texts.empty());
            EXPECT_EQ(texts.front(), c.box);
        }
        if (c.created) {
            EXPECT_EQ(outcome, NewClosingOutcome::Created);
            EXPECT_EQ(shown, (std::vector<int>{203, 121, 122, 125, 126, 127}));
            EXPECT_TRUE(Exists(company + "/2013/BIN"));
            EXPECT_EQ(std::string(services.closingOrgNumber), "556677-8899");
            EXPECT_EQ(GetKontoHanterare().GetAccountCount(), 3);
            EXPECT_EQ(GetVoucherStore().GetCount(), 1);
        } else {
            EXPECT_EQ(outcome, NewClosingOutcome::Cancelled);
            EXPECT_EQ(shown, (std::vector<int>{203, 121, 122, 125, 125}));
            EXPECT_FALSE(Exists(company + "/2013"));
            EXPECT_EQ(GetKontoHanterare().GetAccountCount(), 0);
        }
        EXPECT_EQ(ReadFile(file), text);
    }
}

// Files that hold no closing are refused by the reading, in one box, before their number is asked
// about: the file choice comes again, with no account read, no closing made and the file as it was.
TEST_F(NewClosingStepsTest, AFileThatHoldsNoClosingIsRefusedOnceAndTheFileChoiceComesAgain)
{
    const std::string vouchers = "#VER A 1 20130105 \"Faktura\"\r\n{\r\n#TRANS 1510 {} 500.00\r\n"
                                 "#TRANS 3010 {} -500.00\r\n}\r\n";
    const std::string head = std::string("#FLAGGA 0\r\n#FORMAT PC8\r\n#ORGNR ") + kOrgNo +
                             "\r\n#RAR 0 20130101 20131231\r\n#KONTO 1510 \"Kundfordringar\"\r\n";
    const struct
    {
        const char* what;
        std::string text;
        const char* message;  // %s: the file
    } cases[] = {
        {"a web page", "<!DOCTYPE html>\r\n<html><body>Inloggning</body></html>\r\n",
         "'%s' är ingen SIE-fil: filens första rad är ingen SIE-post. Välj den SIE-fil som bokföringsprogrammet har "
         "exporterat."},
        {"no balance of the year", head + "#SIETYP 1\r\n#UB -1 1510 100.00\r\n",
         "SIE-filen '%s' innehåller inga saldon för räkenskapsåret (inga #IB, #UB, #RES eller #PSALDO). Av den kan "
         "inget bokslut göras."},
        {"vouchers for a ledger", head + "#SIETYP 4I\r\n" + vouchers,
         "SIE-filen '%s' är en fil av typ 4I: den innehåller verifikationer för import till en bokföring, inga saldon. "
         "Ett bokslut görs av en SIE-fil med saldon som bokföringsprogrammet har exporterat (typ 1, 2, 3 eller 4E)."},
        // Another company's number is not asked about: the file makes no closing anyway.
        {"vouchers alone, of another number",
         "#FLAGGA 0\r\n#ORGNR 556677-8890\r\n#SIETYP 4\r\n#RAR 0 20130101 20131231\r\n" + vouchers,
         "SIE-filen '%s' är en fil av typ 4I: den innehåller verifikationer för import till en bokföring, inga saldon. "
         "Ett bokslut görs av en SIE-fil med saldon som bokföringsprogrammet har exporterat (typ 1, 2, 3 eller 4E)."},
        {"type 4 without #RES, its vouchers short of the year",
         head + "#SIETYP 4\r\n#IB 0 1510 100.00\r\n#UB 0 1510 900.00\r\n" + vouchers,
         "SIE-filen '%s' innehåller inga #RES för räkenskapsåret, och dess verifikationer täcker inte året (de för inte "
         "balanskontona från IB till UB). Årets resultat går inte att läsa av den, så av den kan inget bokslut göras."},
        {"a file that is not there", "",
         "Kan inte läsa '%s'."},
    };
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folderName = "bolag" + std::to_string(++run);
        const std::string company = MakeCompany(folderName.c_str(), 1);
        const std::string file = root + folderName + ".se";
        if (!c.text.empty())
            WriteFile(file, c.text);
        script.clear();
        ResetClosingModel();
        CScriptedMessageBoxes caseBoxes;
        ChooseCompany(company, 1);
        NameAndYear("2013");
        On(122, kOk, [](CNewClosingPageValues& v) { v.sourceChoice = NEWCLOSING_SOURCE_SIE; });
        ChooseSieFiles(file, file);
        On(125, kCancel);
        caseBoxes.QueueButton(1);  // the refusal
        caseBoxes.QueueButton(1);  // "&Ja" to the abort question

        EXPECT_EQ(RunGuide(), NewClosingOutcome::Cancelled);
        GetBokfData().UnlockDataFolder();
        EXPECT_EQ(shown, (std::vector<int>{203, 121, 122, 125, 125}));
        std::vector<std::string> texts;
        for (const auto& box : caseBoxes.Shown())
            texts.push_back(box.text.str());
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0], StrFormat(c.message, file.c_str()).str());
        EXPECT_EQ(texts[1], "Vill du avbryta skapandet av Bokslutet?");
        EXPECT_EQ(GetKontoHanterare().GetAccountCount(), 0);
        EXPECT_EQ(GetVoucherStore().GetCount(), 0);
        EXPECT_FALSE(Exists(company + "/2013"));
        EXPECT_FALSE(AnyTempFolder(company));
        EXPECT_EQ(ReadFile(file), c.text);
    }
}

// Files the accounting program wrote have no file choice to go back to: the refusal is told once
// and the source page comes again.
TEST_F(NewClosingStepsTest, AFailedReadOfFetchedFilesIsToldOnceAndGoesBackToTheSourcePage)
{
    const std::string company = MakeCompany("5566778899", 1);
    services.fetchedBalance = root + "imp1.se";
    services.fetchedVoucher = root + "imp2.se";
    services.fetchedText = "inte en SIE-fil";
    ChooseCompany(company, 1);
    NameAndYear("2013");
    On(122, kOk, [](CNewClosingPageValues& v) { v.sourceChoice = NEWCLOSING_SOURCE_PROGRAM; });
    On(122, kCancel);
    boxes.QueueButton(1);
    boxes.QueueButton(1);

    EXPECT_EQ(RunGuide(), NewClosingOutcome::Cancelled);
    EXPECT_EQ(shown, (std::vector<int>{203, 121, 122, 122}));
    std::vector<std::string> texts;
    for (const auto& box : boxes.Shown())
        texts.push_back(box.text.str());
    EXPECT_EQ(texts, (std::vector<std::string>{"'" + services.fetchedBalance +
                                                   "' är ingen SIE-fil: filens första rad är ingen SIE-post. Välj den "
                                                   "SIE-fil som bokföringsprogrammet har exporterat.",
                                               "Vill du avbryta skapandet av Bokslutet?"}));
}

// The files the accounting program wrote go also when they cannot be read, in a folder whose
// name has Swedish letters (the program's text differs from the system's form of the path).
TEST_F(NewClosingStepsTest, FetchedFilesThatCannotBeReadAreDeleted)
{
    const std::string company = MakeCompany("5566778899", 1);
    const std::string folder = root + "SIE-L\xe5ger/";  // "å" in the program's code page
    ASSERT_EQ(::mkdir(AnsiToUtf8(CString(folder.c_str()).view()).c_str(), 0700), 0);
    services.fetchedBalance = folder + "imp1.se";
    services.fetchedVoucher = folder + "imp2.se";
    services.fetchedText = "inte en SIE-fil";
    ChooseCompany(company, 1);
    NameAndYear("2013");
    On(122, kOk, [](CNewClosingPageValues& v) { v.sourceChoice = NEWCLOSING_SOURCE_PROGRAM; });
    On(122, kCancel);
    boxes.QueueButton(1);
    boxes.QueueButton(1);

    EXPECT_EQ(RunGuide(), NewClosingOutcome::Cancelled);
    for (const std::string& path : {services.fetchedBalance, services.fetchedVoucher})
        EXPECT_NE(::access(AnsiToUtf8(CString(path.c_str()).view()).c_str(), F_OK), 0) << path;
}

TEST_F(NewClosingStepsTest, ACancelledFileChoiceKeepsTheRememberedSieFolder)
{
    const std::string company = MakeCompany("5566778899", 1);
    ChooseCompany(company, 1);
    NameAndYear("2013");
    On(122, kOk, [](CNewClosingPageValues& v) { v.sourceChoice = NEWCLOSING_SOURCE_SIE; });
    On(125, kCancel);
    boxes.QueueButton(1);

    EXPECT_EQ(RunGuide(), NewClosingOutcome::Cancelled);
    EXPECT_EQ(std::string(services.siePath), "/tidigare/sie");
}

TEST_F(NewClosingStepsTest, ANameTakenBeforeSlutforSendsBackTo121WithTheFolderIntactAndLocked)
{
    const std::string company = MakeCompany("5566778899", 1);
    ChooseCompany(company, 1);
    NameAndYear("2013");
    On(122, kOk, [](CNewClosingPageValues& v) { v.sourceChoice = NEWCLOSING_SOURCE_SIE; });
    ChooseSieFiles(siePathFile, siePathFile);
    On(126, kOk);
    On(127, kOk, [company](CNewClosingPageValues&) { ::mkdir((company + "/2013").c_str(), 0777); });
    int shown121 = 0;
    bool intact = false;
    onShow = [&](int page, CNewClosingRun& run) {
        if (page == 121 && ++shown121 == 2)
            intact = Exists(std::string(run.GetTempFolder()) + "BIN") && GetBokfData().IsFolderLocked() &&
                     GetKontoHanterare().GetAccountCount() == 3;
    };
    On(121, kCancel);
    boxes.QueueButton(1);  // the name taken
    boxes.QueueButton(1);  // "&Ja"

    EXPECT_EQ(RunGuide(), NewClosingOutcome::Cancelled);
    EXPECT_TRUE(intact);
    EXPECT_TRUE(BoxShown("Namnet som du angav är redan upptaget."));
    EXPECT_EQ(services.saves, 0);
    EXPECT_TRUE(Exists(company + "/2013"));
    EXPECT_FALSE(AnyTempFolder(company));
}

TEST_F(NewClosingStepsTest, AFailedSaveIsToldAndLeavesNoClosingFolder)
{
    const std::string company = MakeCompany("5566778899", 1);
    services.saveSucceeds = false;
    ChooseCompany(company, 1);
    NameAndYear("2013");
    On(122, kOk, [](CNewClosingPageValues& v) { v.sourceChoice = NEWCLOSING_SOURCE_SIE; });
    ChooseSieFiles(siePathFile, siePathFile);
    On(126, kOk);
    On(127, kOk);

    EXPECT_EQ(RunGuide(), NewClosingOutcome::Cancelled);
    EXPECT_TRUE(BoxShown("Kan ej skapa bokslut!"));
    EXPECT_FALSE(Exists(company + "/2013"));
    EXPECT_FALSE(AnyTempFolder(company));
    EXPECT_TRUE(Exists(company + "/BOLAG.BIN"));
}

// Every way a run can end without its closing (the abort question answered "&Ja" at any page, a
// file that cannot be read and then the abort, a save that fails at "Slutför") leaves neither a
// temporary folder nor a half-made closing nor the new company: a run after it takes the same
// company and name and finishes.
TEST_F(NewClosingStepsTest, ARunThatEndsWithoutItsClosingLeavesNothingAndTheNameFree)
{
    const std::string company = root + kOrgNo;
    auto newCompany = [this] {
        On(203, kOk, [](CNewClosingPageValues& v) {
            v.createCompany = true;
            v.orgNumber = kOrgNo;
            v.companyName = "Provbolaget AB";
            v.companyForm = 1;
        });
    };
    auto sie = [this] { On(122, kOk, [](CNewClosingPageValues& v) { v.sourceChoice = NEWCLOSING_SOURCE_SIE; }); };
    auto manual = [this] { On(122, kOk, [](CNewClosingPageValues& v) { v.sourceChoice = NEWCLOSING_SOURCE_MANUAL; }); };
    auto files = [this] { ChooseSieFiles(siePathFile, siePathFile); };
    struct Case
    {
        const char* what;
        std::function<void()> pages;  // after the company page
        bool save = true;
    };
    const Case cases[] = {
        {"Avbryt on the name page", [&] { On(121, kCancel); }},
        {"Avbryt on the source page", [&] { NameAndYear("2013"); On(122, kCancel); }},
        {"Avbryt in the file list", [&] { NameAndYear("2013"); sie(); On(125, kCancel); }},
        {"Avbryt on the chart page", [&] { NameAndYear("2013"); sie(); files(); On(126, kCancel); }},
        {"Avbryt on the mapping page", [&] { NameAndYear("2013"); sie(); files(); On(126, kOk); On(127, kCancel); }},
        {"Avbryt on the base-chart page", [&] { NameAndYear("2013"); manual(); On(123, kCancel); }},
        {"a file that cannot be read, then Avbryt",
         [&] { NameAndYear("2013"); sie(); ChooseSieFiles(root + "saknas.se", ""); On(125, kCancel); }},
        {"a save that fails at Slutför",
         [&] { NameAndYear("2013"); sie(); files(); On(126, kOk); On(127, kOk); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        script.clear();
        services.saveSucceeds = c.save;
        newCompany();
        c.pages();
        // "&Ja" to the abort question, OK to the messages before it.
        for (int i = 0; i < 3; ++i)
            boxes.QueueButton(1);
        EXPECT_EQ(RunGuide(), NewClosingOutcome::Cancelled);
        EXPECT_TRUE(unscripted.empty()) << unscripted.front();
        unscripted.clear();
        EXPECT_FALSE(Exists(company)) << "the new company stayed";
        EXPECT_FALSE(Exists(root + "~tmp #1"));
        EXPECT_FALSE(GetBokfData().IsFolderLocked());

        // The same company and name again, to the end.
        script.clear();
        services.saveSucceeds = true;
        newCompany();
        NameAndYear("2013");
        sie();
        files();
        On(126, kOk);
        On(127, kOk);
        const size_t before = boxes.Shown().size();
        EXPECT_EQ(RunGuide(), NewClosingOutcome::Created);
        for (size_t i = before; i < boxes.Shown().size(); ++i)
            EXPECT_NE(boxes.Shown()[i].text, "Namnet som du angav är redan upptaget.");
        EXPECT_TRUE(Exists(company + "/2013"));
        EXPECT_FALSE(AnyTempFolder(company));
        GetBokfData().UnlockDataFolder();
        ResetClosingModel();
        DeleteFolderTree(company.c_str());
    }
}

// The company page chose a form before the file was known: a file whose #FTYP names another form
// is asked about once, Ja by default, and "&Ja" makes the new closing that form's: the company
// file, the run, the program session and the report form the finishing sets. "&Nej", a file of
// the chosen form or of no known form, leave the form as chosen; a run that is cancelled writes
// the company's own form back.
TEST_F(NewClosingStepsTest, TheFilesCompanyFormIsOfferedOnceAndJaMakesTheClosingThatForm)
{
    CArdenoApp program;
    program.m_automation = true;
    program.m_standalone = true;
    const char* const question = "SIE-filen anger företagsformen Enskild firma. Vill du byta företagsform från "
                                 "Aktiebolag, ekonomisk förening till Enskild firma?";
    const struct
    {
        const char* what;
        const char* ftyp;  // the record, after the ORGNR record
        int answer;        // 0: not asked
        bool finish;       // false: Avbryt on the mapping page
        int form;          // the form afterwards
    } cases[] = {
        {"a sole trader's file, Ja", "#FTYP E\r\n", 1, true, 4},
        {"a sole trader's file, Nej", "#FTYP E\r\n", 2, true, 1},
        {"a sole trader's file, Ja, then Avbryt", "#FTYP E\r\n", 1, false, 1},
        {"an aktiebolag's file", "#FTYP AB\r\n", 0, true, 1},
        {"a kind of company without a form", "#FTYP BRF\r\n", 0, true, 1},
        {"no #FTYP", "", 0, true, 1},
    };
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folderName = "form" + std::to_string(++run);
        const std::string company = MakeCompany(folderName.c_str(), 1);
        std::string text = SieFile(kOrgNo);
        text.insert(text.find("#RAR 0"), c.ftyp);
        const std::string file = root + folderName + ".se";
        WriteFile(file, text);
        script.clear();
        ResetClosingModel();
        program.m_activeData.companyKind = 0;
        CScriptedMessageBoxes caseBoxes;
        ChooseCompany(company, 1);
        NameAndYear("2013");
        On(122, kOk, [](CNewClosingPageValues& v) { v.sourceChoice = NEWCLOSING_SOURCE_SIE; });
        ChooseSieFiles(file, file);
        On(126, kOk);
        if (c.answer)
            caseBoxes.QueueButton(c.answer);
        int formAtMapping = -1;
        int sessionFormAtMapping = -1;
        onShow = [&](int page, CNewClosingRun& r) {
            if (page == 127) {
                formAtMapping = r.GetCompanyForm();
                sessionFormAtMapping = program.m_activeData.companyKind;
            }
        };
        if (c.finish) {
            On(127, kOk);
        } else {
            On(127, kCancel);
        }
        caseBoxes.QueueButton(1);  // the count of what was read
        caseBoxes.QueueButton(1);  // "&Ja" to the abort question
        const NewClosingOutcome outcome = RunGuide();
        onShow = nullptr;
        GetBokfData().UnlockDataFolder();
        size_t asked = 0;
        for (const auto& box : caseBoxes.Shown())
            if (box.text == question) {
                ++asked;
                EXPECT_EQ(box.defaultButton, 1);
            }
        EXPECT_EQ(asked, c.answer ? 1u : 0u);
        const int taken = c.answer == 1 ? 4 : 1;
        EXPECT_EQ(formAtMapping, taken);
        EXPECT_EQ(sessionFormAtMapping, taken);
        EXPECT_EQ(std::string(ReadBolagBinCompanyType((company + "/").c_str(), "BOLAG.BIN")), std::to_string(c.form));
        if (c.finish) {
            ASSERT_EQ(outcome, NewClosingOutcome::Created);
            // A sole trader closes with annual accounts on the bookkeeping act's templates.
            EXPECT_EQ(GetBokfData().GetReportForm(), c.form == 4 ? REPORTFORM_BFL : REPORTFORM_ARL);
        } else {
            EXPECT_EQ(outcome, NewClosingOutcome::Cancelled);
        }
    }
}

// A base chart without class 9, as the shipped ones are, and without 1999.
class CChartWithoutClass9 : public CSmallBaseChart
{
public:
    void FindMapping(int number, int& baseAccount, int& code1, int& code2) const override
    {
        CSmallBaseChart::FindMapping(number, baseAccount, code1, code2);
        if (number >= 9000 || number == 1999)
            baseAccount = 0;
    }
};

class CHostWithoutClass9 : public CStoreHost
{
public:
    void CreateMappingTable() override { GetBokfData().SetMappingTable(std::make_unique<CChartWithoutClass9>()); }
};

// Class 9 is the internal accounts', outside the statements: its accounts with balances and no
// base account are named at Slutför as information (one OK), never asked about with Nej as the
// default; an account of the statements without a base account still is.
TEST_F(NewClosingStepsTest, Class9AccountsWithBalancesAreNamedAtSlutforAsInformation)
{
    CHostWithoutClass9 class9Host;
    SetOpenClosingHost(&class9Host);
    const char* const info = "Följande konton i klass 9 har saldon. Klass 9 är internredovisning och ingår inte i "
                             "balans- och resultaträkningen, så kontona behöver ingen koppling till baskontoplanen: "
                             "9301, 9302";
    const char* const unlinked = "Ett eller flera konton saknar koppling till programmets baskontoplan. Fortsätt ändå?";
    const struct
    {
        const char* what;
        const char* accounts;
        std::vector<std::string> boxes;  // at Slutför
    } cases[] = {
        {"memo accounts that net to zero",
         "#KONTO 9301 \"Kalkyl debet\"\r\n#KONTO 9302 \"Kalkyl kredit\"\r\n#UB 0 9301 500.00\r\n#UB 0 9302 -500.00\r\n",
         {info}},
        {"memo accounts and a statement account without base account (\"&Ja\" to go on)",
         "#KONTO 9301 \"Kalkyl debet\"\r\n#KONTO 9302 \"Kalkyl kredit\"\r\n#UB 0 9301 500.00\r\n#UB 0 9302 -500.00\r\n"
         "#KONTO 1999 \"Utan baskonto\"\r\n#UB 0 1999 100.00\r\n",
         {unlinked, info}},
        {"no class 9 account", "", {}},
    };
    int run = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folderName = "klass9-" + std::to_string(++run);
        const std::string company = MakeCompany(folderName.c_str(), 1);
        const std::string file = root + folderName + ".se";
        WriteFile(file, SieFile(kOrgNo, "#KPTYP BAS2013\r\n", c.accounts));
        script.clear();
        ResetClosingModel();
        CScriptedMessageBoxes caseBoxes;
        ChooseCompany(company, 1);
        NameAndYear("2013");
        On(122, kOk, [](CNewClosingPageValues& v) { v.sourceChoice = NEWCLOSING_SOURCE_SIE; });
        ChooseSieFiles(file, file);
        On(126, kOk);
        On(127, kOk);
        size_t atSlutfor = 0;
        onShow = [&](int page, CNewClosingRun&) {
            if (page == 127)
                atSlutfor = caseBoxes.Shown().size();
        };
        for (int i = 0; i < 3; ++i)
            caseBoxes.QueueButton(1);
        EXPECT_EQ(RunGuide(), NewClosingOutcome::Created);
        onShow = nullptr;
        GetBokfData().UnlockDataFolder();
        std::vector<std::string> texts;
        for (size_t i = atSlutfor; i < caseBoxes.Shown().size(); ++i)
            texts.push_back(caseBoxes.Shown()[i].text.str());
        EXPECT_EQ(texts, c.boxes);
        for (size_t i = atSlutfor; i < caseBoxes.Shown().size(); ++i) {
            const MessageBoxRequest& box = caseBoxes.Shown()[i];
            if (box.text == unlinked)
                EXPECT_EQ(box.defaultButton, 2);
            else
                EXPECT_EQ(box.labels.size(), 1u) << box.text.str();
        }
    }
    SetOpenClosingHost(&host);
}

// Page 120: a new closing goes on to 121 as it is; one based on an earlier closing copies and
// opens that closing first and hands its name to 121.
TEST_F(NewClosingStepsTest, Page120LeadsTo121WithOrWithoutTheEarlierClosing)
{
    struct Case
    {
        int choice;
        bool basedOn;
        const char* earlierName;
    };
    const Case cases[] = {{2710, false, ""}, {NEWCLOSING_BASED_ON_EARLIER, true, "2012"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        script.clear();
        const std::string company = MakeCompany("5566778899", 1);
        ::mkdir((company + "/2012").c_str(), 0777);
        ::mkdir((company + "/2012/bin").c_str(), 0777);
        WriteFile(company + "/2012/bin/BlkData.bin", "tidigare");
        ChooseCompany(company, 1);
        On(120, kOk, [&c](CNewClosingPageValues& v) {
            v.sourceChoice120 = c.choice;
            v.earlierClosingName = "2012";
        });
        bool basedOnSeen = !c.basedOn;
        std::string earlierSeen = "-";
        On(121, kCancel, [&](CNewClosingPageValues& v) {
            basedOnSeen = v.basedOnEarlier;
            earlierSeen = std::string(v.earlierName);
        });
        boxes.QueueButton(1);

        EXPECT_EQ(RunGuide(), NewClosingOutcome::Cancelled);
        EXPECT_EQ(shown, (std::vector<int>{203, 120, 121}));
        EXPECT_EQ(basedOnSeen, c.basedOn);
        EXPECT_EQ(earlierSeen, c.earlierName);
        // The earlier closing stays as it was; the run's copy went with the temporary folder.
        EXPECT_EQ(ReadFile(company + "/2012/bin/BlkData.bin"), "tidigare");
        EXPECT_FALSE(AnyTempFolder(company));
        DeleteFolderTree(company.c_str());
    }
}

// Page 123 shows the chart type the closing has: a base chart chosen there is what it shows
// when the user comes back from the chart dialog.
TEST_F(NewClosingStepsTest, Page123RemembersTheChosenBaseChart)
{
    const std::string company = MakeCompany("5566778899", 1);
    ChooseCompany(company, 1);
    NameAndYear("2013");
    On(122, kOk, [](CNewClosingPageValues& v) { v.sourceChoice = NEWCLOSING_SOURCE_MANUAL; });
    std::vector<int> offered;
    On(123, kOk, [&](CNewClosingPageValues& v) {
        offered.push_back(v.chartChoice);
        v.chartChoice = NEWCLOSING_CHART_NE2013;
        v.suggestAccounts = false;
    });
    On(NEWCLOSING_SHOW_CHART, kCancel);  // the chart dialog's "<< &Föregående"
    On(123, kNewClosingGoBack, [&](CNewClosingPageValues& v) { offered.push_back(v.chartChoice); });
    On(121, kCancel);
    boxes.QueueButton(1);  // a base chart that cannot be read is told
    boxes.QueueButton(1);  // "&Ja"

    EXPECT_EQ(RunGuide(), NewClosingOutcome::Cancelled);
    EXPECT_EQ(shown, (std::vector<int>{203, 121, 122, 123, NEWCLOSING_SHOW_CHART, 123, 121}));
    EXPECT_EQ(offered, (std::vector<int>{NEWCLOSING_CHART_BAS2013, NEWCLOSING_CHART_NE2013}));
}

// "<< &Föregående" on page 126 with an imported chart asks before the chart goes: "&Nej" keeps
// the page, "&Ja" empties the chart and shows the file choice again.
TEST_F(NewClosingStepsTest, BackFrom126WithAccountsAsksAndEmptiesTheChart)
{
    const std::string company = MakeCompany("5566778899", 1);
    ChooseCompany(company, 1);
    NameAndYear("2013");
    On(122, kOk, [](CNewClosingPageValues& v) { v.sourceChoice = NEWCLOSING_SOURCE_SIE; });
    ChooseSieFiles(siePathFile, siePathFile);
    On(126, kNewClosingGoBack);
    On(126, kNewClosingGoBack);
    int accountsAtSecondChoice = -1;
    On(125, kCancel, [&](CNewClosingPageValues&) { accountsAtSecondChoice = GetKontoHanterare().GetAccountCount(); });
    boxes.QueueButton(1);  // what was read
    boxes.QueueButton(2);  // "&Nej"
    boxes.QueueButton(1);  // "&Ja"
    boxes.QueueButton(1);  // "&Ja" to the abort question

    EXPECT_EQ(RunGuide(), NewClosingOutcome::Cancelled);
    EXPECT_EQ(shown, (std::vector<int>{203, 121, 122, 125, 126, 126, 125}));
    EXPECT_EQ(accountsAtSecondChoice, 0);
    EXPECT_EQ(GetVoucherStore().GetCount(), 0);
    const char* question = "Kontoplanen innehåller ett eller flera konton. Dessa kommer att tas bort. Fortsätta?";
    ASSERT_GE(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[boxes.Shown().size() - 3].text, question);
    EXPECT_EQ(boxes.Shown()[boxes.Shown().size() - 2].text, question);
}

// A first fiscal year: a file that names no year before its own leaves the closing without the
// previous year page 121 proposed from the start date; a previous year typed there, or one the
// file names, stays.
TEST_F(NewClosingStepsTest, AFileWithoutAPreviousYearDropsTheProposedOne)
{
    struct Case
    {
        const char* what;
        bool fileHasPreviousYear;
        bool proposed;  // the page's own proposal, not typed
        bool kept;
    };
    const Case cases[] = {
        {"first year, proposed", false, true, false},
        {"first year, typed by hand", false, false, true},
        {"second year, proposed", true, true, true},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = SieFile(kOrgNo);
        if (!c.fileHasPreviousYear)
            for (const char* record : {"#RAR -1 20120101 20121231\r\n", "#UB -1 1510 500.00\r\n",
                                       "#UB -1 2081 -500.00\r\n", "#RES -1 3010 -400.00\r\n"})
                text.erase(text.find(record), std::string(record).size());
        const std::string file = root + "prov" + std::to_string(run) + ".se";
        WriteFile(file, text);
        const std::string company = MakeCompany(("55667788" + std::to_string(10 + run++)).c_str(), 1);
        ChooseCompany(company, 1);
        NameAndYear("2013", c.proposed);
        On(122, kOk, [](CNewClosingPageValues& v) { v.sourceChoice = NEWCLOSING_SOURCE_SIE; });
        ChooseSieFiles(file, file);
        bool dropAsked = false;
        On(126, kOk, [&](CNewClosingPageValues& v) { dropAsked = v.dropPrevYear; });
        On(127, kOk);

        ASSERT_EQ(RunGuide(), NewClosingOutcome::Created);
        const CBokfData& data = GetBokfData();
        EXPECT_EQ(data.m_PrevYearStart.IsValid(), c.kept);
        EXPECT_EQ(data.m_PrevYearEnd.IsValid(), c.kept);
        EXPECT_EQ(data.m_PrevPeriodEnd.IsValid(), c.kept);
        if (c.kept) {
            EXPECT_EQ(data.m_PrevYearStart, CPDate(2012, 1, 1));
            EXPECT_EQ(data.m_PrevYearEnd, CPDate(2012, 12, 31));
        }
        // Page 121, shown again, is told to drop its proposal.
        EXPECT_EQ(dropAsked, !c.kept);
        EXPECT_EQ(data.m_FiscalYearStart, CPDate(2013, 1, 1));
        GetBokfData().UnlockDataFolder();
        ResetClosingModel();
        script.clear();
    }
}

// Page 124 is shown only when the chart cannot tell its type: EU-BAS with a 10xx cash or bank
// account can be either chart. Without the file's chart type the reader asks for it.
TEST_F(NewClosingStepsTest, Page124OnlyWhenTheChartTypeIsNotKnown)
{
    struct Case
    {
        const char* chartLine;
        const char* moreAccounts;
        int chartAnswer;  // the button pressed at the reader's question; 0: not asked
        bool page124;
        int chartType;
    };
    const char* cash = "#KONTO 1010 \"Kassa\"\r\n#UB 0 1010 250.00\r\n";
    const Case cases[] = {
        {"#KPTYP EUBAS97\r\n", "", 0, false, 2},
        {"#KPTYP EUBAS97\r\n", cash, 0, true, 0},
        {"#KPTYP BAS95\r\n", cash, 0, false, 1},
        {"", cash, 1, false, 1},
        {"", cash, 2, true, 0},
        {"", "#KONTO 1020 \"Bank\"\r\n#UB 0 1020 250.00\r\n", 2, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.chartLine) + c.moreAccounts + std::to_string(c.chartAnswer));
        script.clear();
        const std::string company = MakeCompany("5566778899", 1);
        const std::string file = root + "typ.se";
        WriteFile(file, SieFile(kOrgNo, c.chartLine, c.moreAccounts));
        if (c.chartAnswer != 0)
            boxes.QueueButton(c.chartAnswer);
        boxes.QueueButton(1);     // what was read
        ChooseCompany(company, 1);
        NameAndYear("2013");
        On(122, kOk, [](CNewClosingPageValues& v) { v.sourceChoice = NEWCLOSING_SOURCE_SIE; });
        ChooseSieFiles(file, file);
        On(126, kOk);
        int typeAtLastPage = -1;
        On(124, kCancel, [&](CNewClosingPageValues&) { typeAtLastPage = GetBokfData().m_ChartType; });
        On(127, kCancel, [&](CNewClosingPageValues&) { typeAtLastPage = GetBokfData().m_ChartType; });
        boxes.QueueButton(1);

        EXPECT_EQ(RunGuide(), NewClosingOutcome::Cancelled);
        const std::vector<int> expected = c.page124 ? std::vector<int>{203, 121, 122, 125, 126, 124}
                                                    : std::vector<int>{203, 121, 122, 125, 126, 127};
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(typeAtLastPage, c.chartType);
        DeleteFolderTree(company.c_str());
    }
}

// A balance file and a separate voucher file are both named in the import note.
TEST_F(NewClosingStepsTest, TwoSieFilesAreBothNamedInTheImportNote)
{
    const std::string company = MakeCompany("5566778899", 1);
    const std::string vouchers = root + "ver.se";
    WriteFile(vouchers, SieFile(kOrgNo));
    ChooseCompany(company, 1);
    NameAndYear("2013");
    On(122, kOk, [](CNewClosingPageValues& v) { v.sourceChoice = NEWCLOSING_SOURCE_SIE; });
    ChooseSieFiles(siePathFile, vouchers);
    On(126, kOk);
    On(127, kOk);

    EXPECT_EQ(RunGuide(), NewClosingOutcome::Created);
    EXPECT_EQ(std::string(GetBokfData().m_SieImportSources), siePathFile + "\t" + vouchers);
    EXPECT_EQ(GetVoucherStore().GetCount(), 1);
}

// A voucher file that the reading refuses is told once, as a balance file is, and the files are
// chosen again with nothing of either kept.
TEST_F(NewClosingStepsTest, ARefusedVoucherFileIsToldOnceAndTheFilesAreChosenAgain)
{
    const std::string company = MakeCompany("5566778899", 1);
    const std::string vouchers = root + "ver.se";
    WriteFile(vouchers, "<html><body>Inloggning</body></html>\r\n");
    ChooseCompany(company, 1);
    NameAndYear("2013");
    On(122, kOk, [](CNewClosingPageValues& v) { v.sourceChoice = NEWCLOSING_SOURCE_SIE; });
    ChooseSieFiles(siePathFile, vouchers);
    On(125, kCancel);
    boxes.QueueButton(1);  // the count of the balance file's read
    boxes.QueueButton(1);  // the refusal
    boxes.QueueButton(1);  // "&Ja" to the abort question

    EXPECT_EQ(RunGuide(), NewClosingOutcome::Cancelled);
    EXPECT_EQ(shown, (std::vector<int>{203, 121, 122, 125, 125}));
    size_t refusals = 0;
    for (const auto& box : boxes.Shown())
        refusals += box.text == StrFormat("'%s' är ingen SIE-fil: filens första rad är ingen SIE-post. Välj den SIE-fil "
                                          "som bokföringsprogrammet har exporterat.",
                                          vouchers.c_str())
                        ? 1
                        : 0;
    EXPECT_EQ(refusals, 1u);
    EXPECT_EQ(GetKontoHanterare().GetAccountCount(), 0);
    EXPECT_EQ(GetVoucherStore().GetCount(), 0);
}

// The default fiscal year the command hands to page 121, from the start parameters and today: a
// year that crosses the turn of the year starts in the year before its end.
TEST(NewClosingDefaultYear, FromThePeriodTheFiscalYearAndToday)
{
    struct Case
    {
        const char* period;
        const char* year;
        int todayYear, todayMonth;
        const char* name;
        int startYear, startMonth, endYear, endMonth;
    };
    const Case cases[] = {
        {"", "", 2014, 3, "2013-12-31", 2013, 1, 2013, 12},
        {"", "", 2014, 12, "2014-12-31", 2014, 1, 2014, 12},
        {"0701-0630", "", 2014, 3, "2013-06-30", 2012, 7, 2013, 6},
        {"0701-0630", "", 2014, 8, "2014-06-30", 2013, 7, 2014, 6},
        {"0701-0630", "2013-07-01-2014-06-30", 2014, 3, "2013-06-30", 2012, 7, 2013, 6},
        {"0701-0630", "2013-07-01-2014-06-30", 2014, 8, "2014-06-30", 2013, 7, 2014, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.period) + " " + c.year + " " + std::to_string(c.todayMonth));
        CPDate today;
        today.SetDate(c.todayYear, c.todayMonth, 15);
        const CStartGuideYearDefaults values = ComputeStartGuideYearDefaults(c.period, c.year, today);
        EXPECT_EQ(std::string(values.closingName), c.name);
        EXPECT_EQ(values.presetStart.GetYear(), c.startYear);
        EXPECT_EQ(values.presetStart.GetMonth(), c.startMonth);
        EXPECT_EQ(values.presetEnd.GetYear(), c.endYear);
        EXPECT_EQ(values.presetEnd.GetMonth(), c.endMonth);
    }
}

} // namespace

namespace {

// The earlier closing as it was saved: its year, kind, basis and rule set, three accounts and a
// closing transaction that moves 200 between them.
struct CEarlierClosing
{
    bool annual = true;
    CPDate periodEnd = CPDate(2012, 12, 31);
    int reportForm = REPORTFORM_ARL;
    int framework = FRAMEWORK_NONE;
    int incomeStatementForm = 0;
    int balanceSheetKind = BALANCESHEET_FULL;
};

bool WriteEarlierClosing(const std::string& folder, const CEarlierClosing& earlier)
{
    ::mkdir(folder.c_str(), 0777);
    ::mkdir((folder + "/bin").c_str(), 0777);
    ResetClosingModel();
    CBokfData& data = GetBokfData();
    data.SetClosingFolder((folder + "/").c_str());
    data.m_IsOpen = 1;
    data.m_CompanyName = "Provbolaget AB";
    data.m_FiscalYearStart = CPDate(2012, 1, 1);
    data.m_PeriodEnd = earlier.periodEnd;
    data.m_FiscalYearEnd = CPDate(2012, 12, 31);
    data.SetPeriodType(earlier.annual ? PERIODTYPE_ANNUAL : PERIODTYPE_INTERIM);
    data.SetReportForm(earlier.reportForm);
    data.m_Framework = earlier.framework;
    data.m_IncomeStatementForm.SetValue(earlier.incomeStatementForm);
    data.SetBalanceSheetKind(earlier.balanceSheetKind);
    data.m_ChartType = 2;
    data.m_IncomeHeadingCurrent = "2012";
    data.m_IncomeHeadingPrevious = "2011";
    CKontoHanterare& chart = GetKontoHanterare();
    CKonto* receivables = chart.GetOrCreateAccount(1510);
    receivables->m_Name = "Kundfordringar";
    receivables->m_BaseAccount = 1510;
    receivables->m_BookBalance = CNum2(1000.0);
    receivables->m_PrevYearBalance = CNum2(10.0);
    CKonto* capital = chart.GetOrCreateAccount(2081);
    capital->m_Name = "Aktiekapital";
    capital->m_BaseAccount = 2081;
    capital->m_BookBalance = CNum2(-1000.0);
    // Every account of the SIE fixture is there, so that the import into the copy asks nothing.
    CKonto* sales = chart.GetOrCreateAccount(3010);
    sales->m_Name = "Försäljning";
    sales->m_BaseAccount = 3010;
    CTrans* trans = GetClosingTransStore().AddTransaction("A");
    CTransRad* debit = trans->AddRow();
    debit->m_Account.SetValue(1510);
    debit->m_Debit = CNum2(200.0);
    CTransRad* credit = trans->AddRow();
    credit->m_Account.SetValue(2081);
    credit->m_Credit = CNum2(200.0);
    const bool saved = SaveClosingFile();
    ResetClosingModel();
    return saved;
}

CString Amount(const CNum2& amount) { return amount.FormatText(NUMFMT_PLAIN, '.', NUMCHAR_NONE); }

} // namespace

// A closing based on an earlier one: the copy is opened in the temporary folder with the logo
// beside it, its balances become the previous year's, its closing transactions and year texts
// are gone, and page 121 gets the earlier closing's kind, months, basis and name. The earlier
// closing itself is never written.
TEST_F(NewClosingStepsTest, BasedOnAnEarlierClosingRollsTheCopyAndHandsItsDataTo121)
{
    struct Case
    {
        const char* name;
        CEarlierClosing earlier;
        bool annual;
        int months;
        bool arl;
    };
    const Case cases[] = {
        {"årsbokslut", {}, true, 12, true},
        {"delårsrapport", {false, CPDate(2012, 6, 30), REPORTFORM_BFL}, false, 6, false},
        {"förlängt år", {true, CPDate(2013, 6, 30)}, true, 18, true},
    };
    services.openCopies = true;
    services.logoName = "Logo.png";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script.clear();
        const std::string company = MakeCompany("5566778899", 1);
        ASSERT_TRUE(WriteEarlierClosing(company + "/2012", c.earlier));
        WriteFile(company + "/2012/Logo.png", "logga");
        const std::string earlierFile = ReadFile(company + "/2012/bin/BlkData.bin");
        ChooseCompany(company, 1);
        On(120, kOk, [](CNewClosingPageValues& v) {
            v.sourceChoice120 = NEWCLOSING_BASED_ON_EARLIER;
            v.earlierClosingName = "2012";
        });
        CNewClosingPageValues seen;
        std::string logo, prevBalance, balance, headings;
        int closingTransactions = -1;
        On(121, kCancel, [&](CNewClosingPageValues& v) {
            seen = v;
            const std::string temp = std::string(current->GetTempFolder());
            logo = ReadFile(temp + "Logo.png");
            CKontoHanterare& chart = GetKontoHanterare();
            prevBalance = std::string(Amount(chart.GetPrevYearBalance(1510)));
            balance = std::string(Amount(chart.GetClosingBalance(1510, false)));
            closingTransactions = GetClosingTransStore().GetCount();
            headings = std::string(GetBokfData().m_IncomeHeadingCurrent + GetBokfData().m_IncomeHeadingPrevious);
        });
        boxes.QueueButton(1);

        EXPECT_EQ(RunGuide(), NewClosingOutcome::Cancelled);
        EXPECT_EQ(shown, (std::vector<int>{203, 120, 121}));
        EXPECT_TRUE(unscripted.empty());
        EXPECT_EQ(logo, "logga");
        // The closing balance of the earlier closing includes its closing transaction.
        EXPECT_EQ(prevBalance, "1200.00");
        EXPECT_EQ(balance, "0.00");
        EXPECT_EQ(closingTransactions, 0);
        EXPECT_EQ(headings, "");
        EXPECT_TRUE(seen.basedOnEarlier);
        EXPECT_EQ(seen.earlierAnnual, c.annual);
        EXPECT_EQ(seen.earlierPeriodMonths, c.months);
        EXPECT_EQ(seen.earlierStatutory2, c.arl);
        EXPECT_EQ(std::string(seen.earlierName), "2012");
        EXPECT_EQ(ReadFile(company + "/2012/bin/BlkData.bin"), earlierFile);
        EXPECT_FALSE(AnyTempFolder(company));
        DeleteFolderTree(company.c_str());
    }
}

// The finishing of a closing based on an earlier one: a move to a K2 annual closing switches
// the abridged statements off and removes the report document; a move to the K2 rules removes
// it and loads it anew; page 121's own questions come after. The links of the main schedules
// are taken before anything changes and told after.
TEST_F(NewClosingStepsTest, TheFinishingOfABasedOnClosingFollowsTheChangeOfRules)
{
    struct Case
    {
        const char* name;
        CEarlierClosing earlier;
        bool annual;
        int ruleSet;
        bool removeReport, recreateStatements;
        int incomeForm, balanceKind;  // expected
        std::vector<std::string> events;
    };
    const CPDate yearEnd(2012, 12, 31);
    const Case cases[] = {
        {"allmänt till K2-årsbokslut",
         {true, yearEnd, REPORTFORM_ARL, FRAMEWORK_NONE, 2, BALANCESHEET_ABRIDGED},
         true, FRAMEWORK_K2, false, false, 0, BALANCESHEET_FULL,
         {"kopplingar", "mallar", "ta bort", "ladda", "rapport"}},
        {"K2-delår till K2-årsbokslut",
         {false, CPDate(2012, 6, 30), REPORTFORM_ARL, FRAMEWORK_K2, 1, BALANCESHEET_ABRIDGED},
         true, FRAMEWORK_K2, false, false, 0, BALANCESHEET_FULL,
         {"kopplingar", "mallar", "ta bort", "rapport"}},
        {"allmänt till K2-delår",
         {true, yearEnd, REPORTFORM_ARL, FRAMEWORK_NONE, 2, BALANCESHEET_ABRIDGED},
         false, FRAMEWORK_K2, false, false, 2, BALANCESHEET_ABRIDGED,
         {"kopplingar", "mallar", "ta bort", "ladda", "rapport"}},
        {"allmänt med funktionsindelning till K2-delår",
         {true, yearEnd, REPORTFORM_ARL, FRAMEWORK_NONE, 1, BALANCESHEET_FULL},
         false, FRAMEWORK_K2, false, false, 0, BALANCESHEET_FULL,
         {"kopplingar", "mallar", "ta bort", "ladda", "rapport"}},
        {"K2-årsbokslut som förut",
         {true, yearEnd, REPORTFORM_ARL, FRAMEWORK_K2, 2, BALANCESHEET_ABRIDGED},
         true, FRAMEWORK_K2, false, false, 2, BALANCESHEET_ABRIDGED,
         {"kopplingar"}},
        {"K3 med sidans frågor",
         {true, yearEnd, REPORTFORM_ARL, FRAMEWORK_K3, 2, BALANCESHEET_ABRIDGED},
         true, FRAMEWORK_K3, true, true, 2, BALANCESHEET_ABRIDGED,
         {"kopplingar", "ta bort", "ladda", "mallar"}},
    };
    services.openCopies = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script.clear();
        services.events.clear();
        const std::string company = MakeCompany("5566778899", 1);
        ASSERT_TRUE(WriteEarlierClosing(company + "/2012", c.earlier));
        ChooseCompany(company, 1);
        On(120, kOk, [](CNewClosingPageValues& v) {
            v.sourceChoice120 = NEWCLOSING_BASED_ON_EARLIER;
            v.earlierClosingName = "2012";
        });
        On(121, kOk, [&c](CNewClosingPageValues& v) {
            v.closingName = "2013";
            v.yearStart.SetDate(2013, 1, 1);
            v.periodEnd.SetDate(2013, 12, 31);
            v.yearEnd.SetDate(2013, 12, 31);
            v.prevStart.SetDate(2012, 1, 1);
            v.prevEnd.SetDate(2012, 12, 31);
            v.prevPeriodEnd.SetDate(2012, 12, 31);
            v.annualClosing = c.annual;
            v.ruleSet = c.ruleSet;
            v.removeAnnualReport = c.removeReport;
            v.recreateStatements = c.recreateStatements;
        });
        On(122, kOk, [](CNewClosingPageValues& v) { v.sourceChoice = NEWCLOSING_SOURCE_SIE; });
        ChooseSieFiles(siePathFile, siePathFile);
        On(126, kOk);
        On(127, kOk);

        EXPECT_EQ(RunGuide(), NewClosingOutcome::Created);
        EXPECT_TRUE(unscripted.empty());
        CBokfData& data = GetBokfData();
        EXPECT_EQ(data.m_IncomeStatementForm.GetValue(), c.incomeForm);
        EXPECT_EQ(data.GetBalanceSheetKind(), c.balanceKind);
        EXPECT_EQ(data.GetPeriodType(), c.annual ? PERIODTYPE_ANNUAL : PERIODTYPE_INTERIM);
        EXPECT_EQ(data.m_Framework, c.ruleSet);
        EXPECT_EQ(services.events, c.events);
        EXPECT_EQ(target, company + "/2013/");
        GetBokfData().UnlockDataFolder();
        ResetClosingModel();
        DeleteFolderTree(company.c_str());
    }
}

namespace {

// Records each removal it is asked for and leaves the document where it is.
class CRecordingReportDeletion : public CAnnualReportDeletion
{
public:
    bool HasReportDocument() override { return true; }
    int GetElectronicFilingSetting() override { return 0; }
    void DeleteAnnualReportDocument(const CString& path) override { removals.push_back(path.str()); }
    std::vector<std::string> removals;
};

class CCountingDataHost : public CDataHost
{
public:
    void ResetStatementTemplatesForReport() override { ++templateResets; }
    int templateResets = 0;
};

} // namespace

// The registered removal is the one that also clears the keep-a-copy flags, so the command must
// reach the removal through it; with none registered the document still goes.
TEST(NewClosingServicesTest, TheAnnualReportGoesThroughTheRegisteredRemovalOrDirectlyWithoutOne)
{
    CCountingDataHost host;
    CDataHost* previous = SetDataHost(&host);
    GetBokfData().Reset();
    ResetReportContext();
    GetStartupRegistry().Reset();
    CReportCtrl& ctrl = RecreateOpenReportCtrl();
    ctrl.SetDataDocument(std::make_unique<CReportDoc>("Årsredovisning"));

    CRecordingReportDeletion recording;
    GetStartupRegistry().ReplaceService<CAnnualReportDeletion>(&recording);
    CNewClosingServices services;
    services.DeleteAnnualReport();
    EXPECT_EQ(recording.removals, std::vector<std::string>{""});
    // The service decides: the command itself dropped nothing.
    EXPECT_NE(ctrl.GetDataDocument(), nullptr);
    EXPECT_EQ(host.templateResets, 0);

    GetStartupRegistry().RemoveService<CAnnualReportDeletion>();
    services.DeleteAnnualReport();
    EXPECT_EQ(recording.removals.size(), 1u);
    EXPECT_EQ(ctrl.GetDataDocument(), nullptr);
    EXPECT_EQ(host.templateResets, 1);

    GetStartupRegistry().Reset();
    ResetReportContext();
    GetBokfData().Reset();
    SetDataHost(previous);
}

// At a first start nothing has been opened, so no report controller is registered yet; the
// closing the guide makes must still get one, or its annual report page can never create the
// report.
TEST(NewClosingServicesTest, TheFirstClosingOfARunGetsTheReportControllerItsReportIsMadeIn)
{
    GetBokfData().Reset();
    ResetReportContext();
    ASSERT_EQ(GetReportCtrl(), nullptr);
    CScriptedMessageBoxes boxes;
    CNewClosingServices services;
    services.LoadAnnualReportDocuments();
    CReportCtrl* made = GetReportCtrl();
    ASSERT_NE(made, nullptr);
    // A second load keeps that controller.
    services.LoadAnnualReportDocuments();
    EXPECT_EQ(GetReportCtrl(), made);
    ResetReportContext();
    GetBokfData().Reset();
}

// A start by the bureau product asks, when an annual closing has been made, whether its status
// becomes "Påbörjad"; "&Ja" sets status flag 1 of the new fiscal year there. A start through the
// Fyrlink service, and "&Nej", leave the bureau product alone.
TEST_F(NewClosingStepsTest, ABureauStartAsksToSetTheNewYearsStatusToStarted)
{
    CArdenoApp program;
    program.m_automation = true;
    program.m_standalone = false;
    program.m_launcherData.customerNumber = "4711";
    program.m_launcherData.signature = "AB";
    // The company the bureau product started the program for, which the SIE files are of.
    program.m_activeData.orgNumber = kOrgNo;
    RegisterBureauStatusLink();
    CFakeBureauProduct bureau;
    services.standalone = false;
    const char* question = "Vill du ändra bokslutstatus i Tovra Fennick till \"Påbörjad\"?";
    struct Case
    {
        const char* name;
        const char* clientKind;
        int answer;  // 0: no question expected
        bool stored;
    };
    for (const Case& c : {Case{"2013", "", 1, true}, Case{"2013b", "", 2, false}, Case{"2013c", "Fyrlink", 0, false}}) {
        SCOPED_TRACE(c.name);
        program.m_launcherData.clientKind = c.clientKind;
        bureau.calls.clear();
        bureau.flags = 0;
        const size_t before = boxes.Shown().size();
        boxes.QueueButton(1);  // "Saldon och en verifikation är inlästa."
        if (c.answer)
            boxes.QueueButton(c.answer);
        NameAndYear(c.name);
        On(122, kOk, [](CNewClosingPageValues& v) { v.sourceChoice = NEWCLOSING_SOURCE_SIE; });
        ChooseSieFiles(siePathFile, siePathFile);
        On(126, kOk);
        On(127, kOk);
        ASSERT_EQ(RunGuide(), NewClosingOutcome::Created);
        size_t asked = 0;
        for (size_t i = before; i < boxes.Shown().size(); ++i)
            asked += boxes.Shown()[i].text == question ? 1 : 0;
        EXPECT_EQ(asked, c.answer != 0 ? 1u : 0u);
        if (c.stored) {
            EXPECT_EQ(bureau.flags, 1);
            EXPECT_NE(std::find(bureau.calls.begin(), bureau.calls.end(), "3:KlientData|4711|20130101-20131231|DN|1|AB"),
                      bureau.calls.end());
        } else {
            EXPECT_TRUE(bureau.calls.empty()) << ::testing::PrintToString(bureau.calls);
        }
        GetBokfData().UnlockDataFolder();
    }
}

