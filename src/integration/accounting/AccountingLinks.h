#pragma once

// What the accounting-product links need of the SIE part of the program, supplied at start-up:
// the company chooser (dialog 318) for Pellor, Morvel and Quistra.

// Registers the accounting-link services; the program's start-up calls it once.
void RegisterAccountingLinks();
