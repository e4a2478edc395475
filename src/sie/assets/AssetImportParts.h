#pragma once

// The fixed-asset import in the program: command 33076 through the main window's import service,
// and the chart page's question of where the balances come from.
void RegisterAssetImportParts();
