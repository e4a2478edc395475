#pragma once

// String-table ids of the inventory lists and valuations (resources/strings/inventory.txt).

enum : unsigned {
    IDS_INVENTORY_MISSING_ACQUISITION = 27680,
    IDS_INVENTORY_MAIN_RULE = 27681,
    IDS_INVENTORY_ALTERNATIVE_RULE = 27682,
    IDS_INVENTORY_MISSING_HELP = 61160,
};
