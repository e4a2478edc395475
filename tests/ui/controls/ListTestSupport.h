#pragma once

// What the list tests share: the fixture dialog with a single-selection and an extended list,
// which records the lists' notifications and sort requests, sorts on every request from the
// single list and may refuse changes; a beep counter; and the column table of the lists.

#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/SystemInfo.h"
#include "ui/controls/ListContext.h"
#include "ui/controls/PList.h"
#include "ui/dialogs/PDialog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

inline constexpr UINT kListsTemplate = 29521;
inline constexpr int kListId = 1001;
inline constexpr int kMultiId = 1002;

// Account, amount (right-aligned, not stretching) and text (not sortable).
inline const CPColumnDef kListColumns[] = {
    {0, 30, 1, 1, 0, "&Konto", nullptr, 0},
    {2, 40, 0, 1, 0, "Belopp", nullptr, 10},
    {0, 30, 1, 0, 0, "Text", nullptr, 0},
    {-1, 0, 0, 0, 0, nullptr, nullptr, 0},
};

inline int& BeepCount()
{
    static int beeps = 0;
    return beeps;
}

inline void CountBeep(UINT)
{
    ++BeepCount();
}

struct SortRequest
{
    UINT_PTR from;
    int column;
    int descending;
};

class CListTestDialog : public CPDialog
{
public:
    CListTestDialog() : CPDialog(kListsTemplate, nullptr) {}

    CPList list;
    CPList multi;
    bool refuse = false;
    int refused = 0;
    bool sortOnRequest = true;
    std::vector<SortRequest> sortRequests;
    std::vector<WPARAM> commands;

    BOOL OnInitDialog() override
    {
        CPDialog::OnInitDialog();
        list.AttachToDialog(this, kListId, 0);
        multi.AttachToDialog(this, kMultiId, 0);
        return TRUE;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        commands.push_back(wParam);
        return CPDialog::OnCommand(wParam, lParam);
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        auto* n = reinterpret_cast<CPListSortNotify*>(lParam);
        if (n && n->hdr.code == kListSortRequest)
        {
            sortRequests.push_back(SortRequest{n->hdr.idFrom, n->column, n->descending});
            if (sortOnRequest && n->hdr.idFrom == static_cast<UINT_PTR>(kListId))
                list.SortByColumn(n->column, n->descending != 0);
            return TRUE;
        }
        return CPDialog::OnNotify(wParam, lParam, result);
    }
    LRESULT OnQueryChange(WPARAM, LPARAM) override { return refuse ? 0 : 1; }
    LRESULT OnRefused(WPARAM, LPARAM) override
    {
        ++refused;
        return 0;
    }
    size_t SelChanges(int id) const
    {
        size_t n = 0;
        for (WPARAM w : commands)
            n += LOWORD(w) == id && HIWORD(w) == LBN_SELCHANGE ? 1 : 0;
        return n;
    }
};

class ListTestBase : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(StartGuiForTests()) << "no display: run under xvfb-run";
        std::ifstream in(std::string(ARDENO_FIXTURES "/gui/Lists.dlg"), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        std::vector<DialogTemplate> t;
        CString error;
        ASSERT_TRUE(ParseDialogTemplates(ss.str(), t, error)) << error.GetString();
        for (const DialogTemplate& d : t)
            RegisterDialogTemplate(d);
    }
    void SetUp() override
    {
        ResetListControlsContext();
        BeepCount() = 0;
        previousBeep = SetMessageBeepHook(&CountBeep);
        dlg = new CListTestDialog();
        ASSERT_TRUE(dlg->Create(kListsTemplate, nullptr));
        dlg->ShowWindow(SW_SHOW);
        PumpGuiEvents();
    }
    void TearDown() override
    {
        HideOpenTitleTip();
        if (dlg->m_hWnd)
            dlg->DestroyWindow();
        PumpGuiEvents();
        delete dlg;
        SetMessageBeepHook(previousBeep);
        ResetSysColorsForTesting();
        ResetKeyStates();
    }
    // The rows of the list, in order.
    std::vector<CString> Rows(CPList& l)
    {
        std::vector<CString> rows;
        for (int i = 0; i < l.GetCount(); ++i)
            rows.push_back(l.GetRowText(i));
        return rows;
    }
    CListTestDialog* dlg = nullptr;
    MessageBeepHook previousBeep = nullptr;
};
