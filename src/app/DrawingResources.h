#pragma once

// Ready-made drawing objects that several windows share instead of making their own (system
// colours with their brushes and pens, four fonts), and the painter of owner-drawn push buttons
// whose caption describes a picture and a label.
//
// Caption of a picture button, by position: 0 the style letter ('S'/'s' plain, any other
// framed; upper case draws the picture opaque, lower case with magenta transparent), 2 'L' puts
// picture and label side by side (else the label goes under the picture), 3 'C'/'c' takes the
// small shared font; from 5 the picture's resource name up to ':', then the label.

#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gui/Wnd.h"

struct CSharedDrawing
{
    COLORREF face = 0;
    COLORREF shadow = 0;
    COLORREF highlight = 0;
    COLORREF text = 0;
    COLORREF frame = 0;
    CBrush faceBrush;
    CBrush shadowBrush;
    CBrush highlightBrush;
    CPen shadowPen;
    CPen highlightPen;
    CPen textPen;
    CFont arialThin8;      // "Arial" 8 points at the screen's horizontal density
    CFont courier10;       // "Courier New" 10 points, fixed pitch
    CFont sansSerif8;      // "MS Sans Serif" 8 points
    CFont arialLight8At96; // "Arial" 8 points for 96 dpi
};

// The program's record, made on first use.
CSharedDrawing& GetSharedDrawing();
// Takes the system colours again and remakes the brushes and pens.
void RefreshSystemColours();
// Makes the record again from the current colours and screen densities (for tests).
void ResetSharedDrawingForTesting();

struct CBitmapButtonCaption
{
    bool plain = false;
    bool transparent = false;
    bool sideBySide = false;
    bool smallFont = false;
    CString bitmap;
    CString label;
};
// The caption's parts (at most 100 characters are read); false for one too short to name a picture.
bool ParseBitmapButtonCaption(const char* caption, CBitmapButtonCaption& out);

// WM_DRAWITEM of an owner-drawn picture button.
void DrawBitmapButton(int controlId, DRAWITEMSTRUCT* drawItem);
// The button face with a sunken edge when pressed, else a raised one.
void DrawButtonFrame(CDC* dc, BOOL pressed, BOOL hot, const RECT& rect);
