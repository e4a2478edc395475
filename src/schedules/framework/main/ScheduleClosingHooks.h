#pragma once

// The schedules' part of reading a closing: the program's open-closing host derives from this
// class for the steps it owns.

#include "data/OpenClosing.h"

class CScheduleOpenClosingHost : public COpenClosingHost
{
public:
    // Every schedule's header balances from the ledger, its after-load step and status text.
    void UpdateScheduleStatus() override;
    // Every main schedule rebuilt from the templates, the chart and the details.
    void RelinkSchedulesToRows() override;
};
