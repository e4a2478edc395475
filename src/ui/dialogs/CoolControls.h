#pragma once

// The flat look of the standard controls. The manager follows every dialog of the program: just
// before a dialog is initialised it registers the dialog and those of its controls whose class
// takes the flat look (the class table in AddControl), later children of the dialog as they are
// created, and drops each at its destruction. Every registered control keeps a state word (hot
// 0x1, small 0x2, focused 0x4, read-only 0x8); a 100 ms timer follows the mouse to move the hot
// state from control to control. GTK draws the controls themselves: a registered control's
// widget gets the style class "flat", and "flat-hot" while it is hot or focused, which the
// compact style sheet draws as a thin border; nothing else of the look changes.

#include "platform/gui/WindowObserver.h"

#include <map>
#include <memory>

class CCoolControlsManager : public CWindowObserver
{
public:
    class CCMCore
    {
    public:
        virtual ~CCMCore() = default;
        virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) = 0;
        HWND m_hWnd = nullptr;
        CCoolControlsManager* m_manager = nullptr;
    };

    class CCMControl : public CCMCore
    {
    public:
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
        virtual bool NeedsHoverUpdate(POINT screenPoint);
        virtual void GetDrawContext(HDC* dc, RECT* rect);
        virtual void DrawBorder(HDC dc, const RECT& rect);
        virtual int IsFocused();
        virtual int AlwaysRedraw() { return 0; }

        void SetState(WORD remove, WORD add);
        WORD GetState() const { return state; }
        void DrawControl();

        WORD state = 0;
        WORD previousState = 0;
        bool clientEdge = false;
    };

    class CCMEdit : public CCMControl
    {
    public:
        void DrawBorder(HDC dc, const RECT& rect) override;
    };
    class CCMEditCombo : public CCMEdit
    {
    public:
        void GetDrawContext(HDC* dc, RECT* rect) override;
    };
    class CCMComboBox : public CCMControl
    {
    public:
        int IsFocused() override;
    };
    class CCMDateTime : public CCMComboBox
    {
    };
    class CCMPushButton : public CCMControl
    {
    public:
        int AlwaysRedraw() override { return 1; }
    };
    class CCMCheckBox : public CCMPushButton
    {
    public:
        int IsFocused() override { return 0; }
    };
    class CCMRadioButton : public CCMPushButton
    {
    public:
        int IsFocused() override { return 0; }
    };
    class CCMUpDown : public CCMControl
    {
    };
    class CCMScrollBar : public CCMControl
    {
    };
    class CCMHeaderCtrl : public CCMControl
    {
    public:
        int hotItem = -1;
    };
    class CCMTrackbar : public CCMControl
    {
    };
    class CCMToolbar : public CCMControl
    {
    public:
        int hotItem = -1;
    };
    class CCMIPAddress : public CCMControl
    {
    public:
        int IsFocused() override;
    };
    class CCMTabControl : public CCMControl
    {
    public:
        int IsFocused() override { return 0; }
        int hotItem = -1;
    };
    class CCMGXGrid : public CCMControl
    {
    public:
        int IsFocused() override;
    };
    class CCMDialog : public CCMCore
    {
    public:
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    };

    CCoolControlsManager();
    ~CCoolControlsManager() override;

    // Turns the dialog hook on for the calling thread (both arguments are not used).
    void InstallHook(DWORD threadId = 0, BOOL dialogOnly = TRUE);
    // -1: the calling thread.
    void UninstallHook(DWORD threadId = static_cast<DWORD>(-1));
    bool AddControl(HWND window);
    bool RemoveControl(HWND window);
    void InstallDialog(HWND dialog);
    void AddDialog(HWND dialog);
    // The handler of a window; null when it has none.
    CCMControl* FindControl(HWND window) const;
    bool HasDialog(HWND dialog) const { return m_dialogs.count(dialog) != 0; }
    int GetControlCount() const { return static_cast<int>(m_controls.size()); }
    // One tick of the hover timer with the cursor at the screen point.
    void HoverTick(POINT cursor);
    bool IsTimerRunning() const { return timerId != 0; }
    HWND GetHotWindow() const { return m_hotWindow; }

    int dialogOnly = 0;
    int reserved = 0;
    UINT_PTR timerId = 0;

    // The window observer's part.
    void OnDialogInit(HWND dialog) override;
    void OnChildCreated(HWND dialog, HWND child) override;
    void OnWindowDestroyed(HWND window) override;
    void OnWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnCtlColor(HWND parent, UINT message, HDC dc, HWND control, LRESULT* brush) override;

private:
    void StartTimer();
    void StopTimer();

    std::map<DWORD, int> m_hooks;
    std::map<HWND, std::unique_ptr<CCMControl>> m_controls;
    std::map<HWND, std::unique_ptr<CCMDialog>> m_dialogs;
    HWND m_hotWindow = nullptr;
    std::unique_ptr<CWnd> m_timerWnd;
};

// The one manager of the program.
CCoolControlsManager& GetCtrlManager();

// The switch that the dialog hook obeys; 1 at start.
int IsFlatLookEnabled();
void SetFlatLookState(int state);

// Switches the flat look off for its lifetime (around the system's own dialogs) and restores
// the previous state afterwards, also when an exception passes.
class CoolControlsSuspend
{
public:
    CoolControlsSuspend();
    ~CoolControlsSuspend();
    CoolControlsSuspend(const CoolControlsSuspend&) = delete;
    CoolControlsSuspend& operator=(const CoolControlsSuspend&) = delete;

private:
    int m_saved;
};

// The class table: which handler a window of the class, style and extended style gets (null
// for none) and whose children are added as well. parentClass and parentStyle are those of the
// window's parent (an edit inside a simple combo box has a handler of its own kind).
enum class CoolChildren
{
    None,
    First,
    All,
};
const char* CoolHandlerForClass(const char* className, DWORD style, DWORD exStyle, const char* parentClass,
                                DWORD parentStyle, CoolChildren* children);
