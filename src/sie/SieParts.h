#pragma once

// What the SIE library adds to the program at start-up: the SIE writer behind the export
// commands, and the import commands "Uppdatera saldo från SIE-fil..." (33040) and the update
// from the bureau product's files (33045), and the transfers with the linked accounting program
// (33039, 33041).
void RegisterSieParts();
