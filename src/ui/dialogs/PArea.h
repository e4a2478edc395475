#pragma once

// CPArea: a static of a dialog turned into a collapsible section. Its rectangle marks the
// section, its marked-up text is the caption, and the controls inside the rectangle are hidden
// when it collapses and shown when it expands; the controls below move by the difference,
// enclosing controls shrink or grow, and the dialog's anchor records and scroll range follow.
// The dialog's layout creates the areas from statics whose text starts with "#AREA" or "{qh:"
// (a quick-help area, which collapses completely).

#include "ui/dialogs/PText.h"

#include <vector>

class CPCtrlConnector;
class CPDialog2;

class CPArea : public CPText
{
public:
    CPArea();
    ~CPArea() override;

    BOOL AttachToControl(CPDialog2* dialog, int id);
    void InitState();
    // 1 expands, 0 collapses, -1 toggles; anything that is not a CPArea is ignored.
    static void SetExpanded(CWnd* area, int state);
    void ResizeBy(int delta);
    // False when a pair is set already; state as SetExpanded's.
    bool SetSwapPair(int idA, int idB, int state);
    void ApplySwapPair();
    void EnableControl(int id, bool enable);
    void ShowControl(int id, bool show);
    void AddControlLike(int newId, int existingId);
    void FocusFirstControl();
    void SetCaption(const CString& caption);
    void PlaceLinkButtons();
    bool IsExpanded() const { return expanded != 0; }
    bool IsQuickHelp() const;
    // Lies inside a collapsed area.
    bool IsInsideCollapsed() const { return areaFlag != 0; }

    virtual bool WantsExpand();
    virtual bool ContainsControl(CWnd* window);

    bool HasDecoration() override { return expanded != 0; }
    bool IsArea() override { return true; }
    void Paint() override;

    LRESULT OnEraseBkgnd(WPARAM wParam, LPARAM lParam);
    LRESULT OnSizeOrMove(WPARAM wParam, LPARAM lParam);

    bool areaAutoDelete = false;
    int controlId = -1;
    int fullHeight = 0;
    BYTE expanded = 1;
    BYTE wanted = 1;
    int swapA = -1;
    int swapB = -1;
    bool swapSet = false;
    CPCtrlConnector* stateObject = nullptr;
    std::vector<int> contained;
    std::vector<int> hidden;
    std::vector<int> disabled;
    std::vector<int> below;
    std::vector<int> above;
    std::vector<int> enclosing;

private:
    void ClassifyControls();
    CPDialog2* Dialog() const;
    CRect RectInDialog(int id) const;
    int CaptionHeight(const CRect& areaRect);
    void SetContainedMnemonics(bool on);
    std::vector<CPArea*> ContainedAreas();
    void UpdatePaintedRegion();
    void PassOrRecord(int id, bool on, std::vector<int>& offList, void (CPDialog2::*apply)(int, bool));

    DECLARE_MESSAGE_MAP()
};

// While an area lays the dialog out (process-wide).
bool IsAreaLayoutInProgress();
void SetAreaLayoutInProgress(bool on);
