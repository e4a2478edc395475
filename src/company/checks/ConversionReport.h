#pragma once

// The lines the open routine shows after opening a closing saved by an older version: the
// template findings as plain text, and the schedules that exist with a new layout or should
// be looked over after smaller changes. Each routine only appends lines.

#include "platform/text/String.h"

#include <vector>

class CBlkData;
class CCheck;
class CCheckList;

using ConversionReport = std::vector<CString>;

// The finding's text (tabs as three blanks, trimmed) when wanted, then its reference and the
// references of its group's members (tabs as three blanks).
void AppendFindingLines(ConversionReport& report, const CCheck& finding, bool withText);
// Every entry that is not a heading; the text only for the first one, and only when asked.
void AppendCheckListLines(ConversionReport& report, const CCheckList& list, bool withText);
// One line per base account named in two rows of the templates.
void ReportBaseAccountOverlapsForConversion(ConversionReport& report);
// The heading and one line per account with balances that no template row holds.
void ReportMissingAccountsForConversion(ConversionReport& report);

// Whether a schedule of a file of the version has a layout of its own now.
bool ScheduleHasNewLayout(const CBlkData& schedule, int version);
// Whether a schedule of a file of the version changed enough to be looked over.
bool ScheduleNeedsReview(const CBlkData& schedule, int version);
// The schedules of the tree in order that meet the test, after their heading.
void ListSchedulesWithNewLayout(ConversionReport& report, int version);
void ListSchedulesToReview(ConversionReport& report, int version);
