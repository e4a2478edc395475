#pragma once

// Texts of the schedule action dialogs (resources/strings/actions-schedule.txt).
enum : unsigned {
    IDS_ATGARDS_NO_ACCOUNTS = 34300,
    IDS_ATGARDS_REMOVE_QUESTION = 34301,
    IDS_ATGARDS_REMOVE_BUTTONS = 34302,
    // The headings of the action grid's eight columns, in order.
    IDS_ATGARDS_FIRST_HEADING = 34303,
    IDS_ATGARDS_INCLUDED_HEADING = 34311,
    IDS_ATGARDS_PRINT_TITLE = 34312,
};
