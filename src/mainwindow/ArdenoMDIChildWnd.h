#pragma once

// The frame every schedule of the closing opens in: the schedule window with the header band of
// the page views (gradient, the caption " Bilagor"), the button row of the schedule list page
// with the schedule picker, and the mark-done command. Activating it marks "Bilagor" in the
// navigator.

#include "pages/schedules/window/BilageViewHelper.h"
#include "pages/schedules/window/BlkFrame.h"

class CBlkData2;

inline constexpr UINT ID_MARK_SCHEDULE_DONE = 33033;

class CArdenoMDIChildWnd : public CBlkMDIChildWnd, public CBilageViewHelper
{
    DECLARE_DYNCREATE(CArdenoMDIChildWnd)
public:
    // The client is the splitter of the schedule frame (two rows at most, one column).
    COLORREF GetBandColour() override { return RGB(255, 255, 255); }
    void CreateToolButtons(const RECT& area) override;
    void LayoutToolButtons(const RECT& band) override;
    bool IsClosingScheduleWindow(CWnd*) override { return true; }
    void OnMDIActivate(BOOL activate, CWnd* activateWnd, CWnd* deactivateWnd) override;

    void OnPaint();
    LRESULT OnEraseBackground(WPARAM wParam, LPARAM lParam);
    LRESULT OnQueryChange(WPARAM wParam, LPARAM lParam);
    LRESULT OnPickerDone(WPARAM wParam, LPARAM lParam);
    void OnMarkDone();
    void OnUpdateMarkDone(CCmdUI* cmd);

    DECLARE_MESSAGE_MAP()
};

// The schedule the user works on: the one of the schedule list's selected row, else the one of
// the active schedule window. isSubLevel (may be null) tells whether the list's selected entry
// is not a schedule itself.
CBlkData2* GetScheduleListCurrentSchedule(bool* isSubLevel = nullptr);
// Selects the row of the active schedule window's schedule in the schedule list again.
void RefreshScheduleListRowSelection();
// Done becomes none, none and changed become done, for the current schedule; false when
// nothing changed (no closing, no schedule, or the closing may not be changed).
bool ToggleCurrentScheduleDone();
// Opens the schedule whose tree node has the key (the picker's chosen entry); false when none.
bool OpenScheduleByPickerKey(int key);
