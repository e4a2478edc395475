#pragma once

// String-table ids of the schedule framework's texts (resources/strings/schedules.txt).

enum : unsigned {
    IDS_SCHEDULE_DATA_ERROR = 26000,
    IDS_SCHEDULE_FIELD_TOO_LONG = 26001,
    IDS_SCHEDULE_RECORD_ERROR = 26002,
    IDS_SCHEDULE_NO_RESOURCES = 26003,
    IDS_SCHEDULE_NO_MEMORY = 26004,
};
