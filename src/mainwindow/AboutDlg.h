#pragma once

// The About box (template 100): the program's name and version between two banners, the
// notice line, the link to the maker's site where one is configured, and the system
// information. Command 57664 of the main frame shows it.

#include "app/BaseDialog.h"
#include "ui/dialogs/DialogHelpers.h"

inline constexpr UINT kAboutTemplate = 100;
inline constexpr int kAboutTopBanner = 1902;
inline constexpr int kAboutBottomBanner = 1910;
inline constexpr int kAboutVersionLine = 2590;
inline constexpr int kAboutNotice = 1908;
inline constexpr int kAboutLink = 8122;
inline constexpr int kAboutOldNotice = 8123;
inline constexpr int kAboutSystemInfo = 8126;
inline constexpr UINT kAboutCommand = 57664;

// The version line's markup of a "FileVersion" value: the value without its last 10 characters
// in bold, and those 10 (the build date) in brackets.
CString AboutVersionMarkup(const CString& fileVersion);

class CAboutDlg : public CBaseDialog
{
public:
    explicit CAboutDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;
    virtual void DrawBanner(int id, DRAWITEMSTRUCT* item);
    void OnDrawItem(int id, DRAWITEMSTRUCT* item);
    void OnSystemInfo();

    CStaticLink link;

    DECLARE_MESSAGE_MAP()
};

// Registers command 57664 with the main frame's commands.
void RegisterAboutCommand();
