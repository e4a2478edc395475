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

#include <functional>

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

// A list that records what the search popup asks of it, and whether the probe (set by a test)
// held at each call.
class CRecordingList : public CPList
{
public:
    std::vector<CString> calls;
    std::vector<bool> probed;
    std::function<bool()> probe;

    void SaveSearchPosition() override
    {
        Note("save");
        CPList::SaveSearchPosition();
    }
    void RestoreSearchPosition() override
    {
        Note("restore");
        CPList::RestoreSearchPosition();
    }
    void SearchColumn(int col, const char* text) override
    {
        CString call;
        call.Format("search %d %s", col, text);
        Note(call);
        CPList::SearchColumn(col, text);
    }

private:
    void Note(const CString& call)
    {
        calls.push_back(call);
        probed.push_back(probe ? probe() : false);
    }
};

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

    CRecordingList list;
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
        CString error;
        ASSERT_TRUE(RegisterDialogTemplateFile(ARDENO_FIXTURES "/gui/Lists.dlg", error)) << error.GetString();
    }
    void SetUp() override
    {
        ResetListControlsContext();
        SetDialogDefaultColors(RGB(0, 0, 0), GetSysColor(COLOR_BTNFACE));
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
    // A footer made under the list, as its users make one, and handed to it.
    CPListFooter* AddFooter(CPList& l, UINT id)
    {
        auto* footer = new CPListFooter();
        RECT lr;
        l.GetWindowRect(&lr);
        dlg->ScreenToClient(&lr);
        EXPECT_TRUE(footer->Create(WS_CHILD | WS_VISIBLE, RECT{lr.left, lr.bottom, lr.right, lr.bottom + 20}, dlg, id));
        l.AttachFooter(footer);
        return footer;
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
