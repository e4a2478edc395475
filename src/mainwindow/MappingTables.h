#pragma once

// The mapping grid of the main window's mapping-table step and of the SIE import, over the
// closing's mapping grid data: stored mapping tables are loaded through the mapping server and
// laid onto the chart of accounts.

// Registers the service with the start-up registry (once, at start-up).
void RegisterMappingTables();
