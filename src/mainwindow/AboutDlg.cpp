/*
 * Fills in and paints the About box, and ties it to its command. OnInitDialog fits the window
 * round the top picture, then builds the caption and the notice from the dialog's own texts, which
 * serve as format strings. The banners are painted later, each time OnDrawItem is called for one
 * of them.
 */
#include "mainwindow/AboutDlg.h"

#include "app/AppSettings.h"
#include "app/StartupRegistry.h"
#include "app/SystemInfoDlg.h"
#include "platform/gdi/DC.h"
#include "platform/gui/Resources.h"
#include "platform/gui/SystemInfo.h"
#include "system/AppSupport.h"
#include "system/Version.h"
#include "values/StrUtil.h"

namespace
{
constexpr UINT kTopBannerBitmap = 55;
constexpr UINT kBottomBannerBitmap = 62;
constexpr COLORREF kBannerKey = RGB(255, 0, 255);

const PDialogAnchor kAboutAnchors[] = {{kAboutTopBanner, 1, 1},     {kAboutBottomBanner, 1, 1},
                                       {kAboutVersionLine, -1, 0},  {kAboutNotice, -1, 0},
                                       {kAboutOldNotice, -1, 0},    {kAboutLink, -1, 0},
                                       {IDOK, -1, -1},              {kAboutSystemInfo, -1, -1},
                                       {-1, 0, 0}};

// OnSystemInfo passes the count 6 beside this table, so a row added here must be counted there
// too.
const CSystemInfoRow kAboutRows[6] = {{1807, 1}, {1810, 4}, {1811, 5}, {61561, 11}, {1819, 13}, {1830, 15}};

// A picture that can't be loaded gives 0 x 0, which OnInitDialog takes as a reason to keep the
// window's size.
CSize BitmapSize(UINT id)
{
    CBitmap bitmap;
    if (!LoadBitmapResource(bitmap, id))
        return CSize(0, 0);
    return bitmap.GetBitmapDimension();
}
}  // namespace

CString AboutVersionMarkup(const CString& fileVersion)
{
    // "1.2.3abcdefghij" has 15 characters, so cut is 5: "1.2.3" goes in bold and "abcdefghij" in
    // the brackets. With 10 characters or fewer cut is 0 and the whole value lands in the
    // brackets.
    const int cut = fileVersion.GetLength() > 10 ? fileVersion.GetLength() - 10 : 0;
    CString markup;
    markup.Format("{bfss8:Version %s%s}{fss8:(%s)}", fileVersion.Left(cut).GetString(), "",
                  fileVersion.Mid(cut).GetString());
    return markup;
}

BEGIN_MESSAGE_MAP(CAboutDlg, CBaseDialog)
    ON_WM_DRAWITEM()
    ON_COMMAND(kAboutSystemInfo, OnSystemInfo)
END_MESSAGE_MAP()

CAboutDlg::CAboutDlg(CWnd* parent) : CBaseDialog(kAboutTemplate, parent)
{
    anchorTable = kAboutAnchors;
}

BOOL CAboutDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    if (CWnd* banner = GetDlgItem(kAboutTopBanner))
    {
        const CSize picture = BitmapSize(kTopBannerBitmap);
        CRect window, client;
        GetWindowRect(&window);
        banner->GetClientRect(&client);
        // The window keeps what it has outside the banner: a window 420 wide with a banner of 400
        // and a picture of 500 becomes 520 wide.
        if (picture.cx > 0 && picture.cy > 0)
            SetWindowPos(nullptr, 0, 0, picture.cx + window.Width() - client.Width(),
                         picture.cy + window.Height() - client.Height(),
                         SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOZORDER);
    }
    // Centred after the resize, which keeps the top left corner where it was.
    CenterWindow();
    CString caption, filled;
    GetWindowText(caption);
    // The caption is the format here, so it may ask for no more than these two strings.
    filled.Format(caption, GetApplicationTitle().GetString(), "");
    SetWindowText(filled);
    if (GetDlgItem(kAboutVersionLine))
        SetItemText(kAboutVersionLine, AboutVersionMarkup(GetOwnVersionString("FileVersion")));
    if (CWnd* notice = GetDlgItem(kAboutNotice))
    {
        CString text, years;
        notice->GetWindowText(text);
        // The notice's text is likewise a format, with room for two whole numbers.
        years.Format(text, 1998, 2013);
        notice->SetWindowText(years);
    }
    if (CWnd* old = GetDlgItem(kAboutOldNotice))
    {
        // The focus moves on before the control is hidden, or the keyboard would be left on a
        // control nobody can see.
        if (GetFocus() == old)
            NextDlgCtrl();
        old->ShowWindow(SW_HIDE);
        old->EnableWindow(FALSE);
    }
    // No site is configured in this build: the line then stays without a target.
    const CString site = LoadResString(1635);
    if (!site.IsEmpty())
    {
        link.link = site;
        link.SubclassDlgItem(kAboutLink, this);
    }
    return TRUE;
}

void CAboutDlg::OnDrawItem(int id, DRAWITEMSTRUCT* item)
{
    if (id == kAboutTopBanner || id == kAboutBottomBanner)
        DrawBanner(id, item);
    else
        Default();
}

void CAboutDlg::DrawBanner(int id, DRAWITEMSTRUCT* item)
{
    if (!item || !item->hDC)
        return;
    CBitmap bitmap;
    if (!LoadBitmapResource(bitmap, id == kAboutTopBanner ? kTopBannerBitmap : kBottomBannerBitmap))
        return;
    const CSize size = bitmap.GetBitmapDimension();
    CDC dc;
    dc.Attach(static_cast<HDC>(item->hDC));
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap* old = memory.SelectObject(&bitmap);
    const CRect r(item->rcItem);
    // Centres the picture: 300 wide in an item of 400 starts 50 in. A larger picture gets a
    // negative offset and sticks out equally on both sides.
    const int x = r.left + (r.Width() - size.cx) / 2;
    const int y = r.top + (r.Height() - size.cy) / 2;
    if (id == kAboutTopBanner)
        dc.BitBlt(x, y, size.cx, size.cy, &memory, 0, 0, SRCCOPY);
    else
        DrawTransparentBitmap(&dc, x, y, size.cx, size.cy, &memory, kBannerKey);
    // The bitmap must be out of the memory DC before both are destroyed, as GDI does not delete a
    // selected bitmap.
    memory.SelectObject(old);
    // The DC belongs to the sender of the draw request; without the detach the destructor of dc
    // would delete it.
    dc.Detach();
}

void CAboutDlg::OnSystemInfo()
{
    if (CAppSupport* app = GetAppSupport())
        app->dataFolder = GetUserDocumentsFolder();
    CSystemInfoDlg info(this);
    info.rows = kAboutRows;
    info.rowCount = 6;
    info.DoModal();
}

void RegisterAboutCommand()
{
    GetStartupRegistry().RegisterCommand(kAboutCommand, [] {
        CAboutDlg about(AfxGetMainWnd());
        about.DoModal();
    });
}
