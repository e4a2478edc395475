#pragma once

// CPDialog: the dialog base of the framework. On top of CDialog it is the dialog side of the
// control messages (ControlMessages.h): it keeps the focused control, the pending change and
// the state word, asks every control for its colour class and paints it, lays out anchored
// controls when it is resized, draws a size grip, saves and restores its position, handles
// Enter in dialogs without an OK button, builds its part of the right-button menu and runs the
// commands of "URN:" links of an embedded browser.

#include "platform/gdi/DC.h"
#include "platform/gui/CtlColor.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/SystemInfo.h"
#include "ui/dialogs/PCtrl.h"
#include "values/IntPairRecord.h"

class CDC;
struct DRAWITEMSTRUCT;

// The colour value that marks a colour as not set: the default applies.
inline constexpr COLORREF kColorNotSet = 0x01000000;

// One anchored control: horizontal and vertical rules, 0 fixed, negative move with the right
// (bottom) edge, positive stretch with it. A table ends with the id -1.
struct PDialogAnchor
{
    int id;
    int horizontal;
    int vertical;
};

// Computed for each anchor record.
struct PDialogAnchorLayout
{
    int rightGap = 0;
    int bottomGap = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
};

// A command reachable from "URN:name$number" links; the table ends with a null name.
struct PDialogUrnCommand
{
    const char* name;
    int frameCommand;  // posted as WM_COMMAND to the main window; -1 none
    int a, b, c;       // copied into the link-command arguments; a = -1: no dialog command
};

// The placement bits, set by the application's dialog bases.
inline constexpr unsigned kPlacementInViewOrBar = 0x1;
inline constexpr unsigned kPlacementInContainer = 0x2;
inline constexpr unsigned kPlacementHoldsPages = 0x4;
inline constexpr unsigned kPlacementEmbedded = 0x8;

// A grid window lets the dialog store its current cell before the dialog reads its values.
class CPGridCellStore
{
public:
    virtual ~CPGridCellStore() = default;
    virtual void StoreCurrentCell() = 0;
};

class CPDialog : public CDialog, public CPDialogControlHost
{
public:
    CPDialog();
    explicit CPDialog(UINT templateId, CWnd* parent = nullptr);
    CPDialog(const char* templateName, CWnd* parent);
    ~CPDialog() override;

    // ---- Overrides of CDialog ----------------------------------------------------------------
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    virtual void DoDataExchange(void* exchange) { (void)exchange; }
    BOOL PreTranslateMessage(MSG* msg) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    // ---- Slots 98 to 136 ----------------------------------------------------------------------
    virtual void OnHook98(LPARAM value) { (void)value; }
    virtual void OnHook99(LPARAM value) { (void)value; }
    virtual void NextControl();
    virtual void HandleEnter();
    virtual bool IsControlValid(int id);
    virtual bool AreControlsValid();
    virtual void CommitFocusedControl();
    virtual void SetModified();
    virtual void SetState(int state);
    virtual int GetState();
    virtual void OnContextMenuBuild() {}
    virtual bool HasReadableDisabledText(int id) { (void)id; return false; }
    virtual bool OnDrawListColumn(int listId, CDC* dc, int row, int column, const CString& text, const RECT& rect,
                                  UINT drawTextFlags, bool selected);
    virtual void OnUrnCommand(CIntPairRecord& arguments) { (void)arguments; }
    virtual bool AllowBrowserContextMenu() { return false; }
    virtual int GetHelpId();
    virtual bool RunUrnCommand(const CString& text);
    virtual void OnBrowserBeforeNavigate(const CString& url, bool* cancel);
    virtual void OnBrowserHook116(LPARAM value) { (void)value; }
    virtual void OnBrowserNewWindow(bool* cancel);
    virtual LRESULT OnCreateDialog(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnDestroyDialog(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnQueryChange(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnRefused(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnRejectedKey(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnControlChanged(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnControlGotFocus(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnEditDone(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnControlLostFocus(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnStep(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnGetMarks(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnRButtonDown(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnBuildMenu(WPARAM wParam, LPARAM lParam);
    virtual void OnCommand519() {}
    // The "&Hjälp" button (and command) of every dialog: the dialog's own help request, which
    // opens its help id unless the dialog answers it otherwise.
    void OnHelp();
    virtual void DefaultOnOK();
    virtual LRESULT HandleSize(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);
    virtual LRESULT OnNcDestroyDialog(WPARAM wParam, LPARAM lParam);
    virtual void OnListLayoutRestored() {}

    // ---- Public operations --------------------------------------------------------------------
    void ComputeAnchorLayout(bool force, int width, int height);
    void ApplyAnchors();
    COLORREF GetPanelColor() const;
    void GotoControl(CWnd* control);
    bool GotoControlById(int id, bool onlyIfVisible) override;
    void GotoFirstTabStop();
    void SavePosition();
    void RestorePosition();
    // A top-level dialog: none of the placement bits 0 to 3.
    bool IsPlacedLikeModeless() const { return (placement & 0xF) == 0; }

    // The framework's controls enable and show themselves through these (CPDialogControlHost).
    void EnableControl(int id, bool enable) override;
    void ShowControl(int id, bool show) override;

    // Message handlers of the map.
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);
    void OnPaint();
    LRESULT OnIdleUpdate(WPARAM wParam, LPARAM lParam);
    LRESULT OnApplyAnchors(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetBkColor(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetTextColor(WPARAM wParam, LPARAM lParam);
    LRESULT OnUrnCommandMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnOpenDocument(WPARAM wParam, LPARAM lParam);

    // ---- Fields, in declaration order ---------------------------------------------------------
    bool valueChangePending = false;
    bool drawSizeGrip = true;
    bool savePosition = false;
    RECT initialClientRect{};
    char lastChar = 0;
    int stateLocked = 0;
    int state = 0;
    unsigned placement = 0;
    HICON smallIcon = nullptr;
    int maxAnchorWidth = -1;
    int maxAnchorHeight = -1;
    const PDialogUrnCommand* urnCommands = nullptr;
    unsigned templateId = 0;
    COLORREF textColour = kColorNotSet;
    COLORREF backgroundColour = kColorNotSet;
    CBrush brush;
    COLORREF brushColour = static_cast<COLORREF>(-1);
    const PDialogAnchor* anchorTable = nullptr;
    int anchorsReady = 0;
    std::vector<PDialogAnchorLayout> anchorLayout;
    int focusedControlId = -1;
    int savedWaitCursorCount = 0;

    DECLARE_MESSAGE_MAP()
};

// The nearest colour of the display to a colour: the colour itself on a true-colour display.
COLORREF NearestDisplayColor(COLORREF colour);
// The default colours of all dialogs (the application sets them at start-up).
void SetDialogDefaultColors(COLORREF text, COLORREF background);
// The two library options.
void SetEnterMovesOn(bool on);
bool IsEnterMovesOn();
void SetMultiLineEdits(bool on);
bool IsMultiLineEdits();
// The anchor-hold flag (the scroll-bar update) and the command-handled flag (a control that
// fully handled a reflected command).
void SetAnchorHold(bool on);
void SetCommandHandled(bool on);
bool IsCommandHandled();
// The arguments of the last link command.
CIntPairRecord& GetUrnArguments();
// A child window's rectangle in its parent's client area, in its place even while the window
// manager moves the parent.
CRect ChildRectInParent(CWnd* child, CWnd* parent);
