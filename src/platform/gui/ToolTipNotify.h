#pragma once

// The records of a tooltip's request for its text (WM_NOTIFY with TTN_NEEDTEXTA or
// TTN_NEEDTEXTW): the answer goes into the record's own 80-character buffer or, for a longer
// text, the record points at it.

#include "platform/gui/Messages.h"

using WCHAR16 = char16_t;

inline constexpr UINT TTN_NEEDTEXTA = static_cast<UINT>(-520);
inline constexpr UINT TTN_NEEDTEXTW = static_cast<UINT>(-530);
// The record names its control by window handle in idFrom.
inline constexpr UINT TTF_IDISHWND = 0x0001;
inline constexpr int kToolTipRecordChars = 80;

struct NMTTDISPINFOA
{
    NMHDR hdr;
    char* lpszText = nullptr;
    char szText[kToolTipRecordChars] = {};
    void* hinst = nullptr;
    UINT uFlags = 0;
    LPARAM lParam = 0;
};

struct NMTTDISPINFOW
{
    NMHDR hdr;
    WCHAR16* lpszText = nullptr;
    WCHAR16 szText[kToolTipRecordChars] = {};
    void* hinst = nullptr;
    UINT uFlags = 0;
    LPARAM lParam = 0;
};
