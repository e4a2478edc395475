#pragma once

// Text across the wx boundary: cp1252 inside the program, Unicode in wx. For code that talks
// to wx directly beside the window layer.

#include "platform/text/String.h"

#include <wx/string.h>

// A null text converts as an empty one.
wxString ToWx(const char* text);
wxString ToWx(const CString& text);
CString FromWx(const wxString& text);
