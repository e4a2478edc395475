#pragma once

// Shared by the window tests of the template import and export: a temporary home (the common
// files folder lies in it), the program's template folder inside it, an open closing named
// Testab with both templates read from small texts, scripted boxes, dialogs and file choosers,
// and a fake template editor page.

#include "../../mainwindow/ImportExportTestSupport.h"
#include "../../platform/os/TempHome.h"
#include "app/AppSettings.h"
#include "data/BokfData.h"
#include "data/NewClosing.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/FileChooser.h"
#include "statements/BrRrMall.h"
#include "statements/StatementContext.h"
#include "pages/statements/StatementTemplatePage.h"
#include "system/AppSupport.h"
#include "system/Folder.h"
#include "system/MessageBox.h"
#include "ui/dialogs/DialogContext.h"
#include "ui/dialogs/PDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The program's folders: the template folder is <folder>/mall.
class CStatementTestAppSupport : public CAppSupport
{
public:
    unsigned GetProfileNameId() override { return 4; }
    unsigned GetProfileSectionId() override { return 6; }
    unsigned GetAppTitleId() override { return 0xE000; }
    CString GetCommonBaseFolder() override { return folder; }
    int GetProfileInt(const char*, const char*, int defaultValue) override { return defaultValue; }
    CString folder;
};

// Records every request and answers the path set (an empty path cancels).
using CScriptedTemplateChooser = CScriptedFileChooser;

// The editor page as the import sees it; each call recorded with the number of boxes shown
// before it.
class CFakeTemplatePage : public CStatementTemplatePage
{
public:
    explicit CFakeTemplatePage(const CScriptedMessageBoxes& boxes) : m_boxes(boxes) {}
    bool IsShowingBalanceSheet() const override { return showsBalanceSheet; }
    void RefillAfterImport() override { calls.push_back("refill " + std::to_string(m_boxes.Shown().size())); }
    void TakeChangeEnding() override { calls.push_back("change " + std::to_string(m_boxes.Shown().size())); }

    bool showsBalanceSheet = true;
    std::vector<std::string> calls;

private:
    const CScriptedMessageBoxes& m_boxes;
};

// Small templates in the closing's text form (cp1252, CR LF).
inline std::string Lines(std::initializer_list<const char*> lines)
{
    std::string out;
    for (const char* line : lines)
        out += std::string(line) + "\r\n";
    return out;
}

// A balance sheet: the assets side rounds the current year on "Kassa och bank", the other side
// both years on "Leverantörsskulder".
inline std::string BalanceSheetRows()
{
    return Lines({"#RUBRIK TILLGÅNGAR Assets", "#ID 100", "#NIVÅ 0", "#TILLGÅNGSIDA", "#DELRUBRIK 0", "#SLUT", "",
                  "#RUBRIK \"Kassa och bank\" \"Cash and bank\"", "#ID 101", "#NIVÅ 1", "#INTERVALL 1910..1979",
                  "#AVRUNDNINGDIFF 0", "#DELRUBRIK 0", "#SLUT", "",
                  "#SUMMA \"SUMMA TILLGÅNGAR\" \"TOTAL ASSETS\"", "#ID 102", "#NIVÅ 1", "#DELRUBRIK 0", "#SLUT", "",
                  "#RUBRIK \"EGET KAPITAL OCH SKULDER\"", "#ID 110", "#NIVÅ 0", "#DELRUBRIK 0", "#SLUT", "",
                  "#RUBRIK Leverantörsskulder", "#ID 111", "#NIVÅ 1", "#INTERVALL 2440", "#AVRUNDNINGDIFF 0",
                  "#AVRUNDNINGDIFF -1", "#DELRUBRIK 0", "#SLUT", ""});
}

inline std::string IncomeStatementRows()
{
    return Lines({"#RUBRIK RESULTAT", "#ID 200", "#NIVÅ 0", "#DELRUBRIK 0", "#SLUT", "",
                  "#RUBRIK Nettoomsättning", "#ID 201", "#NIVÅ 1", "#INTERVALL 3000..3799", "#AVRUNDNINGDIFF 0",
                  "#DELRUBRIK 0", "#SLUT", ""});
}

// One template file.
inline std::string TemplateFile(const std::string& rows)
{
    return "#VERSION 1\r\n" + rows + "#FILSLUT\r\n";
}

// A combined file: the head records, then the sections given.
inline std::string CombinedFile(std::initializer_list<const char*> head, bool balanceSheet, bool incomeStatement)
{
    std::string out = Lines(head);
    if (balanceSheet)
        out += "#BR\r\n" + TemplateFile(BalanceSheetRows()) + "#BRSLUT\r\n";
    if (incomeStatement)
        out += "#RR\r\n" + TemplateFile(IncomeStatementRows()) + "#RRSLUT\r\n";
    return out;
}

class StatementUiTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        ResetDialogLibrary();
        SetDialogDefaultColors(RGB(0, 0, 0), RGB(240, 240, 240));
        ClearModalScripts();
        MakeDir("prog");
        MakeDir("prog/mall");
        support.folder = Path("prog").c_str();
        ResetClosingModel();
        ResetStatementContext();
        CBokfData& data = GetBokfData();
        data.m_IsOpen = 1;
        data.m_CompanyName = "Testab";
        data.SetPeriodType(PERIODTYPE_ANNUAL);
        data.SetReportForm(REPORTFORM_ARL);
        data.m_Framework = 3;
        for (int slot = 0; slot < 6; ++slot)
            SetRoundingRowId(static_cast<RoundingRowSlot>(slot), -1);
        ASSERT_TRUE(GetBalanceSheetTemplate().ReadTemplateBytes(TemplateFile(OldRows("Gammal tillgång", 300)), true,
                                                                false));
        ASSERT_TRUE(GetIncomeStatementTemplate().ReadTemplateBytes(TemplateFile(OldRows("Gammal intäkt", 400)),
                                                                   false, false));
    }
    void TearDown() override
    {
        EXPECT_EQ(TakeUnscriptedModalCount(), 0);
        ClearModalScripts();
        PumpGuiEvents();
        ResetDialogLibrary();
        ResetStatementContext();
        ResetClosingModel();
        TempHomeTest::TearDown();
    }

    // The closing's templates before a test changes them.
    static std::string OldRows(const char* name, int id)
    {
        return "#RUBRIK \"" + std::string(name) + "\"\r\n#ID " + std::to_string(id) +
               "\r\n#NIVÅ 0\r\n#DELRUBRIK 0\r\n#SLUT\r\n\r\n";
    }

    static std::string Bytes(const CBrRrTreeNodePtrList& list) { return list.TemplateBytes(); }
    // The folder of files shared by all closings, where the template files are proposed.
    static std::string CommonFolder() { return std::string(GetCommonFilesFolder()); }

    CStatementTestAppSupport support;
    CScriptedMessageBoxes boxes;
    CScriptedTemplateChooser chooser;
};
