#pragma once

// The closing control's checks of the people required for electronic filing, the closing
// transactions and the Reko selections (the sections "Grunduppgifter årsredovisning",
// "Bokslutstransaktion" and the three Reko sections), and the exports' question about
// transactions that do not balance. Each check adds its findings to the list it is given.

class CCheckList;

// Under electronic filing with K2: one finding when the coordinator, the signing auditor or
// the person who signs electronically is missing or incomplete.
bool CheckParticipantInformation(CCheckList* list);
// The notes' reconciliation with the statements first (RunNoteCheck); then one finding per note
// of the annual report whose references name no row of the statements the report shows (under
// electronic K2 the note "S4127" and the reference "1000" pass). The accounting principles,
// which speak of the whole report, need no reference.
bool CheckNotesWithoutReference(CCheckList* list);
// Under electronic filing with K2: one finding when the signature document's place, date or
// auditor's report statement is empty.
bool CheckSignatureFields(CCheckList* list);
// With an annual report and a closing ending on or after 2013-01-31: one finding per heading
// whose texts hold the word "taxering".
bool CheckReportMentionsTaxering(CCheckList* list);
// One finding per closing transaction whose recomputed difference is not zero (an error state
// counts as none), in the transactions' display order.
bool CheckUnbalancedTransactions(CCheckList* list);
// Outside stand-alone mode: a finding when the general / annual-report action list holds no
// action, and one when no main schedule of the tree has an action.
bool CheckGeneralRekoSelection(CCheckList* list);
bool CheckReportRekoSelection(CCheckList* list);
bool CheckScheduleRekoSelection(CCheckList* list);

// The exports' question: nothing to ask when every closing transaction balances; otherwise
// "OK" goes on, "Avbryt" stops and "Gå till bokslutskontrollen" shows page 14002 and stops.
bool ConfirmUnbalancedClosingTransactions();
// The errors and warnings of CheckUnbalancedTransactions in a list of its own.
int CountUnbalancedTransactionFindings();
