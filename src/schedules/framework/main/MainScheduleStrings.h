/*
 * Gives the main schedule's texts constants to load them by: PrintPageHeader passes
 * IDS_MAIN_PRINT_HEADER to LoadResString and appends the schedule number.
 */
#pragma once

// String-table ids of the main schedule (resources/strings/mainschedule.txt).

enum : unsigned {
    IDS_MAIN_MOVE_TO_ITSELF = 61070,
    IDS_MAIN_CREATE_TITLE = 61076,
    IDS_MAIN_CHANGE_TITLE = 61077,
    IDS_MAIN_ROW_SUM = 61083,
    IDS_MAIN_GRAND_TOTAL = 61084,
    IDS_MAIN_DIFF = 61085,
    IDS_MAIN_SEE_SCHEDULE = 61086,
    IDS_MAIN_SEE_OTHER = 61087,
    IDS_MAIN_MENU_INSERT = 61088,
    IDS_MAIN_MENU_DELETE = 61089,
    IDS_MAIN_PRINT_HEADER = 61090,
};
