#pragma once

// String-table ids of the fixed-asset schedules (resources/strings/assets.txt). The three
// texts of the depreciation period's header keep the ids they are read by (Blk022.h).

enum : unsigned {
    IDS_ASSET_UNLOCK_ALL = 27600,
    IDS_ASSET_IMPORTED_NOTE = 27601,
    IDS_ASSET_IMPORT_QUESTION = 27602,
    IDS_ASSET_IMPORT_REFUSED = 27603,
    IDS_ASSET_REPORT_REFUSED = 27604,
    IDS_ASSET_OK_CANCEL = 27605,
    IDS_ASSET_OK = 27606,
};
