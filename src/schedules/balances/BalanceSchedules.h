#pragma once

// The receivables, liabilities and cash schedules: the invoice lists 031, 006, 007 and 032,
// the cash count 010, the old doubtful-receivables form 012Gml, the reconciliations 046, 047
// and 048, the liquid-funds schedule 061 and the form 050. Their registration puts the classes
// into their registry slots; the program's start-up and the tests call it.
void RegisterBalanceSchedules();
