#pragma once

// The program's string table, generated from resources/strings at build time.
// Returns the cp1252 text of an entry, or null when the id has none.
const char* LookupStringTable(unsigned id);
