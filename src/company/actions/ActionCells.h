#pragma once

// The columns of the action grids (the general and annual-report pages and a main schedule's
// action dialog) and how a post shows and takes a typed text in them.

#include "company/actions/AtgardPost.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/text/String.h"

enum : int {
    ATGCOL_KONTROLL = 0,
    ATGCOL_KLAR,
    ATGCOL_DATUM,
    ATGCOL_SIGN,
    ATGCOL_KOMMENTAR,
    ATGCOL_HANVISNING,
    ATGCOL_KOMMENTAR_FG,
    ATGCOL_HANVISNING_FG,
    ATGCOL_COUNT,
};

// The grey of a rolled-forward post's comment and reference, and of a template action already in
// the list.
inline constexpr COLORREF kActionGrey = RGB(192, 192, 192);

// The text a post shows in a column ("1"/"0" for "Klar", the date as "%D", empty without one).
CString ActionCellText(const CAtgardPost& post, int col);
// Stores a typed text into a post's column: the post is no longer last year's; "Klar" ticked
// fills in today and the user's signature where missing, unticked only clears the mark; an
// empty date clears it; the previous year's columns do not change.
void StoreActionCell(CAtgardPost& post, int col, const CString& text);
