/*
 * Builds the button row of the schedule window from kButtons and lays it out from left to right.
 * CreateButtons adds one window per table entry, so an index means the same in m_buttons and in
 * the table, and LayoutButtons relies on that when it walks both together. One of the buttons is
 * then replaced by the schedule picker, a member object that m_buttons merely points to. The
 * picker's drop-down gets its rows through FillList from the open schedule-list dialog.
 */
#include "pages/schedules/window/BilageViewHelper.h"

#include "app/DrawingResources.h"
#include "app/PageViewPainting.h"
#include "schedules/framework/ScheduleHost.h"
#include "system/AppSupport.h"
#include "ui/dialogs/PButtons.h"

namespace {

constexpr int kPickerId = 8031;
constexpr int kPlaceHolderId = 33124;

} // namespace

// The table order is the order on screen. CreateButtons expects the picker at index 4, so an entry
// put in before it needs that index changed as well. Widths and heights are for 96 dpi and are
// scaled; the gaps are used as they are.
const ViewButtonDef CBilageViewHelper::kButtons[] = {
    {40800, "b_lC_BTNNEWARDENO:&Ny\nNy bilaga", 40, 24, 10, 1},
    {40801, "b_lC_BTNCHANGE:&Ändra\nÄndra bilaga", 65, 24, 10, 1},
    {40827, "b_LC_BTNLIST|BTNLISTDISABLED:Visa lista\nVisa lista (Ctrl+L)", 90, 24, 40, 1},
    {kPlaceHolderId, "", 0, 0, 40, 1},
    {kPickerId, "#", 100, 20, 10, 1},
    {33125, "b_CC_SENASTEBILAGAN:\nSenaste bilagan", 25, 24, 10, 1},
    {32883, "b_LC_ATGARDER:Åtgärder\nÅtgärder balans- och resultatkonton, Reko", 80, 24, 10, 1},
    {45002, "b_CC_TRANSAKTION:\nFöreslå transaktion", 25, 24, 10, 1},
    {33033, "b_CC_KLARUTANTEXT|KLARUTANTEXTDISABLED:\nKlarmarkera bilaga (Ctrl+Skift+K)", 25, 24, 10, 1},
    {-1, "", 0, 0, 0, 0},
};

bool CBilageComboDialogData::FillList(UINT id, CPComboDialogList* list, const CString& pattern, bool wholeText)
{
    if (!list)
        return false;
    CScheduleListDialog* dialog = GetScheduleHost().GetOpenScheduleTreeDialog();
    // Without the dialog the count goes back to 0, so no rows of an earlier fill are reported.
    m_entryCount = dialog ? dialog->FillSearchList(static_cast<int>(id), list, pattern, wholeText) : 0;
    return true;
}

CBilageViewHelper::~CBilageViewHelper()
{
    for (CWnd* window : m_buttons)
        if (window != &m_picker)
            delete window;
    m_buttons.clear();
    // The field's window goes before the data it holds.
    if (m_picker.m_hWnd)
        m_picker.DestroyWindow();
    m_pickerData.reset();
}

CWnd* CBilageViewHelper::GetEntryWindow(int index) const
{
    return index >= 0 && index < GetCount() ? m_buttons[static_cast<size_t>(index)] : nullptr;
}

void CBilageViewHelper::CreateButtons(CWnd* parent)
{
    // A second call leaves the existing row alone.
    if (!parent || !m_buttons.empty())
        return;
    const int top = GetPageViewSettings().buttonTop;
    CFont* font = &GetSharedDrawing().sansSerif8;
    for (const ViewButtonDef* d = kButtons; d->id != -1; ++d) {
        // The left edge is provisional, since LayoutButtons sets it later. A width of 40 becomes
        // 50 at 120 dpi.
        CRect rect(2, top + 2, MulDiv(d->width, ScreenDpiX, 96), top + MulDiv(d->height, ScreenDpiY, 96));
        // The placeholder is created hidden; LayoutButtons passes over it, but it keeps its index.
        DWORD style = WS_CHILD | BS_OWNERDRAW | (d->id != kPlaceHolderId ? WS_VISIBLE : 0);
        if (d->noTabStop == 0)
            style |= BS_FLAT;
        auto* button = new CPButton;
        if (button->CreateControl("Button", d->caption, style, rect, parent, static_cast<UINT>(d->id))) {
            button->look = 1;
            button->Attach(button->m_hWnd);
            if (d->id != kPickerId)
                button->SetFont(font, FALSE);
        }
        // Added even when its window could not be created, or later entries would shift against
        // the table.
        m_buttons.push_back(button);
    }
    if (m_buttons.size() < 5 || kButtons[4].id != kPickerId)
        return;
    if (IsClosingScheduleWindow(parent))
        m_pickerData = std::make_unique<CBilageComboDialogData>();
    // The picker takes the place (and the tab place) of the button made for its entry, two
    // pixels lower.
    CWnd* placeButton = m_buttons[4];
    // The old button is destroyed only after the picker has been attached under the same id.
    m_picker.Attach(parent, static_cast<UINT>(kPickerId), m_pickerData.get());
    if (placeButton->m_hWnd)
        placeButton->DestroyWindow();
    delete placeButton;
    m_buttons[4] = &m_picker;
    if (!m_picker.m_hWnd)
        return;
    m_picker.SetFont(font, FALSE);
    CRect place;
    m_picker.GetWindowRect(&place);
    parent->ScreenToClient(&place);
    place.OffsetRect(0, 2);
    m_picker.MoveWindow(&place, FALSE);
}

void CBilageViewHelper::LayoutButtons(CWnd* parent)
{
    if (!parent)
        return;
    int x = 22;
    size_t i = 0;
    for (const ViewButtonDef* d = kButtons; d->id != -1 && i < m_buttons.size(); ++d, ++i) {
        CWnd* window = m_buttons[i];
        if (!window->m_hWnd || !(window->GetStyle() & WS_VISIBLE))
            continue;
        CRect r;
        window->GetWindowRect(&r);
        parent->ScreenToClient(&r);
        // The window rectangle holds the border already: the control keeps its top, so that the
        // bordered schedule picker does not climb a pixel with every layout.
        const int top = r.top;
        const int width = MulDiv(d->width, ScreenDpiX, 96);
        const int height = MulDiv(d->height, ScreenDpiY, 96);
        window->MoveWindow(x, top, width, height);
        // Hidden entries do not move x. At 96 dpi the first buttons start at 22, 72 and 147, and
        // the picker at 277.
        x = x + width + d->gap;
    }
}
