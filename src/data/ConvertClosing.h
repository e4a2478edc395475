#pragma once

// The decisions about a closing of an older format version: whether it is converted (with the
// user, when the read is interactive), and the repairs that an older closing needs once read.

#include "data/ClosingFile.h"

#include <vector>

// String-table ids of the texts of opening and converting (resources/strings/open.txt).
enum : unsigned {
    IDS_OPEN_EXPORT_NEEDS_CONVERSION = 20200,
    IDS_OPEN_K2_ELECTRONIC_OLD_ONLY = 20201,
    IDS_OPEN_OLD_CANCEL_HELP = 20202,
    IDS_OPEN_OLD_OR_CONVERT = 20203,
    IDS_OPEN_OLD_CONVERT_CANCEL_HELP = 20204,
    IDS_OPEN_OLD_WILL_START = 20205,
    IDS_OPEN_OLD_NOT_INSTALLED = 20206,
    IDS_OPEN_OLD_STEPS = 20207,
    IDS_OPEN_OLD_STEPS_CONVERSION = 20208,
    IDS_OPEN_CONTINUE_CANCEL_HELP = 20209,
    IDS_OPEN_CANNOT_START = 20210,
    IDS_OPEN_ELECTRONIC_NEEDS_OLD = 20211,
    IDS_OPEN_COMPANY_FORM_MISSING = 20212,
    IDS_OPEN_READ_ONLY = 20213,
    IDS_OPEN_NO_OLD_PROGRAM = 20214,
    IDS_OPEN_ANYWAY_CANCEL_HELP = 20215,
    IDS_OPEN_LOCKED_IN_OLD = 20216,
    IDS_OPEN_OPEN_CANCEL = 20217,
    IDS_OPEN_SERIES_EQUAL = 20218,
    IDS_OPEN_SRU_TRADING_PARTNERSHIP = 20219,
    IDS_OPEN_SRU_ASSOCIATION = 20220,
    IDS_OPEN_YES_NO = 20221,
    IDS_OPEN_LAUNCHER_NAME = 20222,
    IDS_KONVERT_TITLE = 20223,
    IDS_KONVERT_NOT_PRINTED = 20224,
    IDS_KONVERT_CONTINUE_CANCEL = 20225,
    IDS_OPEN_CANNOT_DELETE_FILE = 20226,
};

// Help topics of the conversion questions.
enum : unsigned {
    HELP_OPEN_ANYWAY = 98615,
    HELP_OLD_OR_CONVERT = 98616,
    HELP_START_OLD_VERSION = 98617,
};

// The conversion question of an older file (version below 133) whose header has been read:
// 0 when the read goes on and converts, 1 when the closing is not opened (cancelled, refused,
// export mode, or an older program was chosen). Asks only for interactive and export reads;
// any other read converts without a question.
int ConfirmConversion(const ClosingReadParams& params, int version);

// The two voucher series of the closing made usable: empty ones take their standard ("A",
// "BE"), equal ones are told apart, and the closing transactions get their series and numbers.
// interactive: the message about equal series is shown.
void RepairVoucherSeries(int version, bool interactive);

// The list in which the messages of a conversion are shown; the window layer registers it. Null
// shows nothing.
using ConversionMessageViewer = void (*)(const std::vector<CString>& messages);
ConversionMessageViewer SetConversionMessageViewer(ConversionMessageViewer viewer);
// Shows the messages through the registered list, unless there are none or the run is
// unattended.
void ShowConversionMessages(const std::vector<CString>& messages);
