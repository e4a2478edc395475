#pragma once

// The list of the closing control's findings: each row is "section\ttype\tdescription\treference"
// with the finding as its item data, shown in the four columns of the header above it. The type
// column draws the error or warning mark instead of its text, and "(K)" beside the mark of a
// ready-marked finding; a ready-marked finding's text is grey while every finding is shown. A
// right click selects the row under the pointer before the dialog sees it.

#include "ui/controls/PList.h"

class CCheck;

// The type texts of a row: the column shows the mark, the text picks it.
inline constexpr const char* kCheckRowError = "1.Fel:";
inline constexpr const char* kCheckRowWarning = "2.Varning:";
// Appended to the type text of a ready-marked finding.
inline constexpr const char* kCheckRowReadyMark = "\xA4";

// The bitmaps of the two types (magenta is transparent).
inline constexpr const char* kCheckErrorBitmap = "DEKLFEL";
inline constexpr const char* kCheckWarningBitmap = "DEKLWAR";

class CCheckDeklList : public CPList
{
public:
    CCheckDeklList() = default;

    // The finding of the row; null for none.
    CCheck* FindingAt(int row);
    // The row under a point of the list's client area; -1 for none.
    int RowAt(CPoint point);

    void DrawColumnText(DRAWITEMSTRUCT* item, int col, RECT rect) override;
    // Rows are high enough for the type marks.
    void MeasureItem(MEASUREITEMSTRUCT* item) override;
    void OnRButtonDown(UINT flags, CPoint point);

    // The filter the rows were made with: ready-marked rows are grey under filter 0.
    int filter = 0;

    DECLARE_MESSAGE_MAP()
};

// Draws a bitmap resource at (x, y) with magenta transparent; the bitmap's width, 0 when the
// resource is missing.
int DrawCheckTypeBitmap(CDC& dc, const char* name, int x, int y);

// The type mark beside a check box of the dialog: a window of our own takes the place of the
// template's item and paints the bitmap.
class CCheckTypeBitmap : public CWnd
{
public:
    explicit CCheckTypeBitmap(const char* bitmap) : m_bitmap(bitmap) {}
    // Replaces the dialog's item of that id; nothing when the dialog has none.
    void Attach(CWnd* dialog, int id);
    void OnPaint();

private:
    const char* m_bitmap;
    DECLARE_MESSAGE_MAP()
};
