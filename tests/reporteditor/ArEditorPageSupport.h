#pragma once

// The editor page (dialog 819) as the page view shows it, for the window tests of its commands:
// a host window of the page's size, the page created inside it, placed and coloured as a page,
// and at the end the page's window closed before its object and the host after it, as the view
// closes them. The fixture keeps its own report controller; the harness makes it the open one.

#include "platform/gui/CmdUI.h"
#include "platform/gui/DialogTemplate.h"
#include "platform/gui/DialogTestDriver.h"
#include "platform/gui/GridKit.h"
#include "print/PrintContext.h"
#include "report/ReportCtrl.h"
#include "reporteditor/AltGridEdit.h"
#include "reporteditor/ArDlg.h"
#include "ui/controls/PRichEditCtrl.h"
#include "ui/dialogs/DialogContext.h"
#include "ui/dialogs/PDialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Answers an update request as a menu item would take it.
struct CEnableProbe : CCmdUI
{
    void Enable(BOOL on) override { enabled = on != FALSE; }
    bool enabled = false;
};

// The cell of the editor's table made current with the keyboard in the grid, its editor opened
// as a click opens it, and the character typed at the end of its text as the user types it (not
// yet stored); false when the editor does not stay open.
inline bool TypeAtEndOfCell(CAltGrid& grid, int row, int col, char typed)
{
    grid.SetFocus();
    PumpGuiEvents();
    if (!grid.MoveToCell(row, col))
        return false;
    PumpGuiEvents();
    CPArGridGXEditControl2* edit = grid.ActivateCurrentCellControl() ? grid.GetEdit() : nullptr;
    if (!edit)
        return false;
    PumpGuiEvents();
    const int end = edit->GetWindowTextLength();
    edit->SetSel(end, end);
    DeliverInput(edit->m_hWnd, WM_CHAR, static_cast<unsigned char>(typed), 1);
    PumpGuiEvents();
    return grid.IsEditorOpen();
}

class CArEditorPageHarness
{
public:
    // Every test program file gives its harness a template id of its own.
    explicit CArEditorPageHarness(unsigned hostTemplate) : m_host(hostTemplate) {}

    void SetUp(CReportCtrl& report)
    {
        const std::string source = "DIALOG " + std::to_string(m_host.templateId) +
                                   " 0 0 600 270\nSTYLE WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT\n"
                                   "CAPTION \"" + std::string(reinterpret_cast<const char*>(u8"Årsredovisning")) +
                                   "\"\nFONT 8 \"MS Sans Serif\"\nEND\n";
        std::vector<DialogTemplate> templates;
        CString error;
        ASSERT_TRUE(ParseDialogTemplates(source, templates, error)) << error.GetString();
        for (const DialogTemplate& t : templates)
            RegisterDialogTemplate(t);
        RegisterGridKitClass();
        ResetDialogLibrary();
        SetDialogDefaultColors(RGB(0, 0, 0), RGB(255, 255, 255));
        ResetPrintContext();
        ResetRichEditContext();
        m_previousReport = SetReportCtrl(&report);
    }
    void TearDown()
    {
        if (dialog && dialog->m_hWnd)
            dialog->DestroyWindow();
        PumpGuiEvents();
        dialog.reset();
        if (m_host.m_hWnd)
            m_host.DestroyWindow();
        PumpGuiEvents();
        SetReportCtrl(m_previousReport);
        UnregisterDialogTemplate(m_host.templateId);
        ResetPrintContext();
        ResetDialogLibrary();
    }
    // The page made, sized to the host and shown; page switches go to `showPage` when given.
    CArDlg& Open(bool (*showPage)(int) = nullptr)
    {
        EXPECT_TRUE(m_host.Create(m_host.templateId, nullptr));
        dialog = std::make_unique<CArDlg>();
        dialog->placement |= kPlacementInViewOrBar;
        dialog->textColour = dialog->m_viewTextColour = RGB(0, 0, 0);
        dialog->backgroundColour = dialog->m_viewBackgroundColour = RGB(255, 255, 255);
        EXPECT_TRUE(dialog->CreateAsChild(&m_host));
        if (showPage)
            dialog->m_showPage = showPage;
        CRect client;
        m_host.GetClientRect(&client);
        dialog->MoveWindow(&client);
        dialog->ShowWindow(SW_SHOW);
        m_host.ShowWindow(SW_SHOW);
        PumpGuiEvents();
        return *dialog;
    }
    // The page's answer to the update request of a command.
    bool Enabled(UINT id)
    {
        CEnableProbe probe;
        probe.m_nID = id;
        EXPECT_TRUE(dialog->OnCmdMsg(id, static_cast<int>(CN_UPDATE_COMMAND_UI), &probe, nullptr));
        return probe.enabled;
    }
    void Show(CReportRub* heading)
    {
        dialog->SelectDocumentRow(heading);
        PumpGuiEvents();
    }
    void Command(UINT id) { dialog->SendMessage(WM_COMMAND, id, 0); }
    CWnd& Host() { return m_host; }

    std::unique_ptr<CArDlg> dialog;

private:
    class CHostDialog : public CDialog
    {
    public:
        explicit CHostDialog(unsigned id) : CDialog(id), templateId(id) {}
        unsigned templateId;
    };
    CHostDialog m_host;
    CReportCtrl* m_previousReport = nullptr;
};
