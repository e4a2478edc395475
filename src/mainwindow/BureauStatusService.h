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
    // Sets the client's status of the period (dates written "YYYY-MM-DD") to "Färdigställd" in
    // the bureau product, signed by the user. False when nothing was reported, as without a link.
    virtual bool ReportClosingFinished(const CString& startDate, const CString& endDate, const CString& signature)
    {
        (void)startDate;
        (void)endDate;
        (void)signature;
        return false;
    }
    // Sets the client's status of the new fiscal year to "Påbörjad" (status flag 1), as after
    // a new closing was made. False when nothing was reported.
    virtual bool ReportClosingStarted(const CString& startDate, const CString& endDate, const CString& signature)
    {
        (void)startDate;
        (void)endDate;
        (void)signature;
        return false;
    }
};

// The start page's status line of that answer: the third field, the second and, in brackets,
// the first ("Klar Bokslut (33)").
CString FormatBureauStatus(const CString& answer);
