#pragma once

// Info texts: dialogs whose template controls say "#INFO[key]" (or "#NCINFO[key]") get the
// section of that key from the program's info-text resource, written in the dialog markup,
// and the control and the dialog grow or shrink to fit it. Tags at the end of a section choose
// how room is made ("<adjheight>", "<adjinf>", "<adjarea>", "<noresize>"); a section that is
// "<hide>" or "<hide+adjheight>" hides the control. "#name#" in a section is replaced by the
// dialog's value for the name.

#include "platform/gdi/GdiTypes.h"
#include "platform/text/String.h"

#include <vector>

class CPDialog2;


class CInfoTextSupport
{
public:
    virtual ~CInfoTextSupport();

    // The resource the application support names (empty when there is none).
    void LoadInfoText();
    void Attach(CPDialog2* dialog, bool adjust);
    void Reapply();
    void ShowInfo(bool show);

    BYTE adjust = 0;
    CPDialog2* dialog = nullptr;
    CString resourceText;
    BYTE relayout = 1;
};

void ApplyInfoTexts(bool adjust, CPDialog2* dialog, const CString& resourceText);
void ApplyInfoText(CPDialog2* dialog, int id, bool adjust, const CString& resourceText);
// The info controls present in the dialog whose text is no hide tag.
bool CollectInfoControls(CPDialog2* dialog, std::vector<int>& ids);
void ShowInfoControls(CPDialog2* dialog, bool show, bool relayout);
// The smallest top of a child at or below y (dialog coordinates); INT_MAX when there is none.
int NextControlTop(CPDialog2* dialog, int y);
// Moves every child whose top is at or below y by dy (only info controls with infoOnly) and
// makes the dialog dy taller.
void MoveControlsBelow(CPDialog2* dialog, int y, int dy, bool infoOnly);
bool IsInfoControl(int id);
void GrowEnclosingAreas(CPDialog2* dialog, int dy, const RECT& rect);
CString SubstitutePlaceholders(CPDialog2* dialog, const CString& text);
