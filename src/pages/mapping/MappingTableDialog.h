#pragma once

// The mapping dialog as the start-up registry's mapping-table service: the main window's
// command and the new-closing guide open it through the service.

// Registers the service; called once from the program's start-up.
void RegisterMappingTableDialog();
