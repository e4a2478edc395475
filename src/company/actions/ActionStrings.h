#pragma once

// Texts of the action lists (resources/strings/actions.txt).
enum : unsigned {
    IDS_ACTIONS_CANNOT_READ = 34100,
};
