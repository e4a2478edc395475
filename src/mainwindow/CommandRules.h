#pragma once

// The enable and check rules of the main frame's commands, computed from one record of the
// program's state, so that the table holds without windows. The frame fills the record from the
// running program and disables a command nobody handles whatever its rule says.

#include "platform/text/String.h"

#include <functional>

class CCmdUI;

struct CCommandState
{
    bool open = false;
    bool write = false;
    bool locked = false;
    bool standalone = false;
    // The annual-report controller holds a data document.
    bool report = false;
    bool k2 = false;
    // The closing's annual report has an English version.
    bool english = false;
    // A linked accounting program.
    bool linked = false;
    bool childActive = false;
    bool childIsPreview = false;
    bool childShowsPageView = false;
    bool childShowsScheduleWithSchedule = false;
    // The navigation pane pinned and not held hidden.
    bool navigatorPinned = false;
    bool recentScheduleExists = false;
    // The schedule list is the active page, shown in front, with a schedule row selected.
    bool scheduleRowSelected = false;
};

struct CCommandRuleResult
{
    bool enabled = false;
    // -1 the check mark is left alone, else its state.
    int check = -1;
};

// False for a command without a rule here. The first rule naming the id applies.
bool EvaluateCommandRule(unsigned id, const CCommandState& state, CCommandRuleResult& result);
bool HasCommandRule(unsigned id);

// Facts that other parts of the program know. Whether the open closing's annual-report
// controller holds a data document is answered from the controller itself, whether its report
// has an English version from the closing's English setting. A reset gives these answers back.
struct CCommandRuleSources
{
    std::function<bool()> hasReportDocument;
    std::function<bool()> hasEnglishVersion;
};
CCommandRuleSources& GetCommandRuleSources();
void ResetCommandRuleSources();

// The record of the running program.
CCommandState CollectCommandState();
// The annual report of the open closing is a K2 report of an annual closing.
bool IsK2AnnualClosingOfProgram();
