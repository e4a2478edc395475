#pragma once

// Registers with the start-up registry what the export library offers the layers below it: the
// closing-exports service (the lock-and-export page, the automation server), the note-link XML
// of the annual-report editor's reference check, and the commands 33044 (the audit basis),
// 33067 and 33090 (the export to the tax, group and analysis products, one of them in the menu
// by the start mode).
void RegisterClosingExports();
