#pragma once

// What the main window asks of the bureau product that started the program; the SIE library
// registers the link at start-up. Without it the start page shows no status for such a start.

#include "platform/text/String.h"

class CBureauStatusLink
{
public:
    virtual ~CBureauStatusLink() = default;
    // The client's status as the bureau product answers it: tab-separated fields, the flags
    // first; empty when it could not be asked.
    virtual CString GetClientStatusText() = 0;
};

// The start page's status line of that answer: the third field, the second and, in brackets,
// the first ("Klar Bokslut (33)").
CString FormatBureauStatus(const CString& answer);
