#pragma once

// What the grid tests share: a private home with a settings file, the GUI and the fixture
// dialogs (GridDialogTest), a clean grid and dialog library for every test, and small data classes.

#include "../../../platform/os/TempHome.h"

#include "platform/gui/DialogTemplate.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/GridKit.h"
#include "system/AppSupport.h"
#include "system/Export.h"
#include "system/MessageBox.h"
#include "ui/controls/grids/PGridData.h"
#include "ui/dialogs/DialogContext.h"
#include "values/Num.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

class CGridTestAppSupport : public CAppSupport
{
public:
    unsigned GetProfileNameId() override { return 4; }     // "ARDENO.INI"
    unsigned GetProfileSectionId() override { return 6; }  // "QELM Ardeno"
    unsigned GetAppTitleId() override { return 0xE000; }
    CString GetUserDataFolder() override { return folder; }
    CString folder;
};

// A table of texts: rows x columns, with the column types the test gives.
class CTextGridData : public CPGridData
{
public:
    std::vector<std::vector<CString>> cells;
    int GetRowCount() override { return static_cast<int>(cells.size()); }
    int GetColCount() override { return cells.empty() ? 0 : static_cast<int>(cells[0].size()); }
    CString& GetCellText(CString& text, int row, int col) override
    {
        text = cells[static_cast<size_t>(row)][static_cast<size_t>(col)];
        return text;
    }
};

class GridHeadlessTest : public TempHomeTest
{
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        MakeDir("settings");
        app.folder = Path("settings").c_str();
        app.Initialize();
        ResetGridLibrary();
        SetMessageBoxDisplay(&boxes);
        SetDecimalSeparator(',');
        SetThousandsSeparator(' ');
    }
    void TearDown() override
    {
        SetMessageBoxDisplay(nullptr);
        SetExportFileDialog(nullptr);
        CPExport::SetClipboardWriter(nullptr);
        ResetNumberSettings();
        ResetGridLibrary();
        TempHomeTest::TearDown();
    }
    std::string SettingsText() const
    {
        std::ifstream in(std::string(app.profilePath), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    CGridTestAppSupport app;
    CScriptedMessageBoxes boxes;
};

// The grid tests in real windows: the GUI started and the fixture dialogs and the grid window
// class registered once for the suite.
class GridDialogTest : public GridHeadlessTest
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        CString error;
        ASSERT_TRUE(RegisterDialogTemplateFile(ARDENO_FIXTURES "/gui/Grids.dlg", error)) << error.GetString();
        RegisterGridKitClass();
    }
};
