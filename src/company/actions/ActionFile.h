#pragma once

// The action file: the definitions of the three action lists (number, text, row number, sort
// order and, for schedule actions, the account interval that ties them to schedules) as one XML
// text, so that a bureau can move its own lists to another closing. Status, dates, signatures,
// comments and references stay behind.

#include "company/actions/AtgardHanterare.h"

class CPXMLReader;

// A file without the root "Åtgärder", or one whose version is below 131, numbered the user's
// actions from the lists' thresholds on.
bool IsOldActionFile(CPXMLReader& reader);

// Reads the three sections of a loaded file into new lists and only when all three were read
// replaces the posts of the given lists; a file that lacks a section changes nothing.
bool ImportActionFile(CPXMLReader& reader, CStandardAtgardHanterare& general, CBilageAtgardHanterare& schedule,
                      CStandardAtgardHanterare& annualReport);

// Registers the program's three lists as the action stores of the main window's commands
// "Å&tgärder till fil..." and "&Åtgärder från fil...".
void RegisterActionFile();
