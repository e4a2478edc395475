#pragma once

// The table of named rate constants: the rate-constant handlers translate between the names
// of rate constants in the rates file and their numbers 0..54.
//
// Beside it, the identity of the program's automation object, which the automation server
// registers its class factory under.

#include "platform/text/String.h"

constexpr int kNamedConstantCount = 55;

// The name of a number; the empty text for anything outside 0..54.
CString NamedConstantName(int number);
// The number of the first name equal to the text under the Swedish case-insensitive
// comparison; -1 when none.
int NamedConstantNumber(const char* name);

// The automation object's class id (single use: one object per server start) and ProgID.
constexpr const char* kAutomationClassId = "{BC54F22B-D946-4AFE-8969-260D2F4853D3}";
constexpr const char* kAutomationProgId = "QELMArdeno.Application";
