#pragma once

// The program's three action lists, which live for the whole run, and their registration into
// the closing model, the start and the schedules.

#include "company/actions/AtgardHanterare.h"

CStandardAtgardHanterare& GetGeneralActions();
CStandardAtgardHanterare& GetAnnualReportActions();
CBilageAtgardHanterare& GetScheduleActions();

// The target the schedules hand to AddActionsForBaseAccount while the actions of a main
// schedule are chosen: the template actions that cover a base account get the schedule's code.
struct CScheduleTemplateTarget
{
    CBilageAtgardHanterare* handler = nullptr;
    int kod = 0;
};

// The removal of a main schedule takes its actions with it.
void RemoveScheduleActions(int kod);

// Registers the lists: their sections of the closing file, the schedules' action store, the
// dBase tables of old closings and the roll to a new year. Safe to call more than once.
void RegisterActionLists();
// Registers the load of the three templates at the end of the start. A template missing from
// the template folder warns at every start, so the program registers it once the templates are
// installed with it.
void RegisterActionTemplateLoader();
