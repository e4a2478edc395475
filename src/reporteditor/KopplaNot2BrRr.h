#pragma once

// The note-to-row link dialog (297 "Koppla notreferens"): which balance-sheet and
// income-statement rows a note belongs to.

class CArRubMan;

// Opens the dialog for the heading manager's work heading after the closing's permission to
// change it; true when the links were changed.
bool EditNoteRowLinks(CArRubMan& manager, bool ownNote);
