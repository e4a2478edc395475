#pragma once

// What the template import asks of the template editor page it runs on: which statement the
// page shows, the refill of its list after the import, and the page's change ending (changed,
// an undo record of the new state, the page view's state 20), which leaves the state before the
// import as the one "Ångra" restores.

class CWnd;

class CStatementTemplatePage
{
public:
    virtual ~CStatementTemplatePage() = default;
    virtual bool IsShowingBalanceSheet() const = 0;
    virtual void RefillAfterImport() = 0;
    virtual void TakeChangeEnding() = 0;
    // The window over which the import's boxes and dialogs are shown; may be null.
    virtual CWnd* GetPageWindow() { return nullptr; }
};
