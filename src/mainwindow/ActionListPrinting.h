#pragma once

// The printouts of the general and the annual report's action lists in the print central: a
// service of the action lists' library, which lies above the main window. Without one the
// central's action parts add nothing.

class CPrintHandler;

class CActionListPrinting
{
public:
    virtual ~CActionListPrinting() = default;
    // Adds the list's printout with its page header: kind 0 the general actions, 1 the annual
    // report's; filter 0 every action, 1 the open ones, 2 the done ones. False when nothing was
    // added.
    virtual bool AddActionListPrintout(CPrintHandler& job, int kind, int filter) = 0;
};
