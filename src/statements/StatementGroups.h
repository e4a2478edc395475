#pragma once

// The rows of the abridged statements: the gross row of the abridged income statement, which
// stands for the income-statement headings that hold the accounts of its base-account
// intervals, and the twelve group rows of the abridged balance sheet. They are made from the
// closing's standard headings at every open, reset and new closing; only the gross row's
// caption and intervals are kept in the closing.

#include "statements/BrRrMall.h"

#include <vector>

// m_StandardRows anew from the closing's standard headings: [0] the gross row, [1]..[12] the
// groups, each with the Swedish and English caption and the account ranges as the closing
// holds them ("-" between the numbers of a range).
void RebuildStandardRows();
// The gross row of the context; rebuilt first when it is missing.
CBrRrMallNodeInfo& GetGrossRow();
// A group row 1..12, null outside.
CBrRrMallNodeInfo* GetGroupRow(int group);
// Writes a changed gross row's caption and intervals back into the closing's first standard
// heading and marks the closing changed; false when nothing differed.
bool StoreGrossRowInClosing();

// The headings of the income-statement template (balance sheet with the flag) under which an
// account placed by a base account of the intervals lies, each once per run of such accounts,
// and with includeAccountRows the account rows too. Answers the index of the last element, -1
// when none.
int FindReplacedRows(const char* intervals, std::vector<CBrRrMallNodeInfo*>& rows, bool includeAccountRows,
                     bool balanceSheet);
// The headings the gross row replaces in the income statement, without account rows.
int BuildReplacedRows(std::vector<CBrRrMallNodeInfo*>& rows);
// Whether a row with the same row id is in the list.
bool IsRowInList(const std::vector<CBrRrMallNodeInfo*>& rows, const CBrRrMallNodeInfo* row);
// The rows' amounts added and the numbers of the notes linked to them, joined by ", " (the
// same numbers twice in a row only once).
void SumReplacedRows(const std::vector<CBrRrMallNodeInfo*>& rows, CString& noteText, CNum2& current, CNum2& previous);

// The gross row's text for a profit or a loss; in a K2 closing the fixed wording.
CString GetGrossRowText(const CBrRrMallNodeInfo& row, bool profit, bool english);
// "profit<TAB>loss", each with its own tabs turned into blanks.
CString JoinGrossRowTexts(const char* profit, const char* loss);
