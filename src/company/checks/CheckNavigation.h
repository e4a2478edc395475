#pragma once

// Where the findings' GoTo goes: the main window's pages and commands, the annual-report editor,
// the mapping table, the closing-transactions page and the schedule windows. Those live in
// layers above the closing control; the program registers a navigator that reaches them. The
// default one switches pages and sends commands through the schedule host and opens schedules
// through the closing's schedule collection; the rest it cannot reach and leaves alone.

#include "platform/text/String.h"

// The navigator pages that findings lead to.
enum : int {
    CHECKPAGE_REPORT_DATA = 11003,       // "Grunduppgifter årsredovisning"
    CHECKPAGE_CHART = 11004,             // "Kontoplan och saldon"
    CHECKPAGE_BALANCE_TEMPLATE = 11005,  // "Balansräkningsmall"
    CHECKPAGE_INCOME_TEMPLATE = 11006,   // "Resultaträkningsmall"
    CHECKPAGE_FUNCTION_INCOME = 11007,   // the function-classified income statement
    CHECKPAGE_TRANSACTIONS = 12003,      // "Bokslutstransaktioner"
    CHECKPAGE_GENERAL_ACTIONS = 12004,   // "Generella åtgärder, Reko"
    CHECKPAGE_ANNUAL_REPORT = 13002,     // "Årsredovisning"
    CHECKPAGE_REPORT_ACTIONS = 13003,    // "Åtgärder årsredovisning, Reko"
};

// The main window's "Bilagor" command.
inline constexpr unsigned kScheduleListCommand = 33110;

class CCheckNavigator
{
public:
    virtual ~CCheckNavigator() = default;
    // Switches the main window to the navigator page.
    virtual void ShowPage(int pageId);
    // Queues a command to the main window.
    virtual void PostCommand(unsigned commandId);
    // Sends a command to the main window and waits for it.
    virtual void SendCommand(unsigned commandId);
    // The annual report, found at the text.
    virtual void ShowAnnualReportAt(const CString& text) { (void)text; }
    // The mapping table at the account (0: no account).
    virtual void ShowMappingTableAt(int account) { (void)account; }
    // Asks the closing-transactions page to select the transaction with that number.
    virtual void SelectTransaction(int number) { (void)number; }
    // Opens the schedule in its window and puts the cursor on the field (0 none; negative: the
    // field of kind 2 with that index; positive: the field with that id). Only the opening is
    // asked for when the type is outside 1 to 133 or the instance does not exist.
    virtual void OpenSchedule(int type, int instance, int field);
};

// The registered navigator; never null (the default one answers when none is registered).
CCheckNavigator& GetCheckNavigator();
// Registers a navigator (null: back to the default); answers the one registered before. Not
// owned.
CCheckNavigator* SetCheckNavigator(CCheckNavigator* navigator);
