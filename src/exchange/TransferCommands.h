#pragma once

// The main window's commands 33084 "Skicka bokslut" and 33085 "Ta emot bokslut": a closing
// handed to the exchange server, which writes it into a transfer file, and a received one
// unpacked and, in client-manager mode, registered and opened.

void OnSendClosing();
void OnReceiveClosing();
// Registers both commands with the start-up registry.
void RegisterTransferCommands();
