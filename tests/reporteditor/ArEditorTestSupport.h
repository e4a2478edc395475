#pragma once

// A small report built in code for the editor's controller and document list tests: a data
// document of named headings (with document ids, sub-headings and alternatives of texts and
// tables), an empty template beside it, and a closing under a chosen framework.

#include "data/BaseBokfData.h"
#include "data/BokfData.h"
#include "report/ReportContext.h"
#include "report/ReportCtrl.h"
#include "report/ReportDoc.h"
#include "reporteditor/ArCtrl.h"
#include "reporteditor/ArEditorView.h"
#include "reporteditor/ArTreeItemList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Counts what the controller told the dialog.
class CRecordingView : public CArEditorView
{
public:
    void ShowTitles(CReportRub* heading) override
    {
        ++titles;
        titlesOf = heading;
    }
    void RefreshAlternativeList() override { ++alternativeLists; }
    void RefreshItemEditors() override { ++itemEditors; }
    void RefreshHelpText() override { ++helpTexts; }
    void OnDocumentListReloaded() override { ++reloads; }
    void ShowHeadingFields() override { ++headingFields; }
    void RepaintGrid() override { ++gridRepaints; }

    int titles = 0;
    CReportRub* titlesOf = nullptr;
    int alternativeLists = 0;
    int itemEditors = 0;
    int helpTexts = 0;
    int reloads = 0;
    int headingFields = 0;
    int gridRepaints = 0;
};

// The closing file's code of K1, which has no name of its own in the model.
constexpr int kArFrameworkK1 = 1;

// An alternative whose items follow the shape: 't' a text, 'x' a table of two columns and
// one row.
inline std::unique_ptr<CReportAlt> MakeAlt(const char* name, const char* shape = "")
{
    auto alt = std::make_unique<CReportAlt>(name);
    for (const char* c = shape; *c; ++c) {
        if (*c == 't') {
            auto text = std::make_unique<CRepText>();
            text->m_swedishText = "Text";
            alt->AddItem(std::move(text));
        } else {
            auto table = std::make_unique<CRepTabell>(1);
            table->InsertColumn(-1, "Post", 1, 60, "");
            table->InsertColumn(-1, "Belopp", 5, 40, "Aktuellt");
            table->AppendRow();
            table->SetCellText(0, 0, "Kassa");
            alt->AddItem(std::move(table));
        }
    }
    return alt;
}

inline std::unique_ptr<CReportRub> MakeHeading(const char* name, const char* id = "")
{
    auto heading = std::make_unique<CReportRub>(name);
    heading->m_documentId = id;
    return heading;
}

class ArEditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GetBokfData().Reset();
        ResetReportContext();
        SetClosing(FRAMEWORK_K3, PERIODTYPE_ANNUAL);
        doc = std::make_unique<CReportDoc>("Data");
    }
    void TearDown() override
    {
        GetBokfData().Reset();
        ResetReportContext();
    }
    static void SetClosing(int framework, int periodType)
    {
        GetBokfData().m_Framework = framework;
        GetBokfData().m_ClosingKind = CLOSINGKIND_ANNUAL_ACCOUNTS;
        GetBokfData().SetPeriodType(periodType);
    }
    CReportRub* Top(std::unique_ptr<CReportRub> heading)
    {
        CReportRub* raw = heading.get();
        heading->SetLevel(1);
        doc->AppendHeading(std::move(heading));
        return raw;
    }
    static CReportRub* Sub(CReportRub* parent, std::unique_ptr<CReportRub> heading)
    {
        CReportRub* raw = heading.get();
        heading->SetLevel(parent->GetLevel() + 1);
        parent->AddSubHeading(std::move(heading));
        return raw;
    }
    // The document goes to the report controller (attached, as a read file is) and the list
    // is built from it.
    void Open()
    {
        doc->MarkAsData();
        report.SetTemplateDocument(std::make_unique<CReportDoc>("Mall"));
        report.SetDataDocument(std::move(doc));
        ctrl.SetView(&view);
        ctrl.SetDocumentList(&list);
        ctrl.SetReportCtrl(&report);
        ctrl.ReloadDocumentList();
    }
    CReportDoc& Data() { return *report.GetDataDocument(); }
    CArTreeItem* RowOf(const CReportRub* heading) const { return list.FindRow(heading); }
    void Select(const CReportRub* heading) { ctrl.SelectItem(RowOf(heading), 1); }
    // The rows after the root row as "level name".
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        for (int i = 1; i < list.GetCount(); ++i) {
            CArTreeItem* row = list.GetRow(i);
            rows.push_back(std::to_string(row->m_level) + " " + row->m_text.GetString());
        }
        return rows;
    }
    std::vector<std::string> TopNames()
    {
        std::vector<std::string> names;
        for (int i = 0; i < Data().GetHeadingCount(); ++i)
            names.push_back(Data().GetHeading(i)->GetName().GetString());
        return names;
    }

    std::unique_ptr<CReportDoc> doc;
    CReportCtrl report;
    CArTreeItemList list;
    CRecordingView view;
    CArCtrl ctrl;
};
