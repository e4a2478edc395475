#pragma once

// Registers the online services with the program's start: the settings step run from the
// application's start, the "Min sida" lookups, and the connection check's probe.
void RegisterOnlineServices();
