#pragma once

// The automation object on the user's session bus: the headless server that serves it
// ("--automation-server", also the framework's "Embedding" and "Automation" switches) and the
// command-line client that calls one of its methods ("--automation-call"). Neither touches the
// window system.

#include "platform/com/SessionBus.h"

#include "platform/text/String.h"

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

// The bus name (the ProgID, a valid bus name as it stands), the object and the interface.
const SessionBusAddress& GetAutomationBusAddress();

// Serves until the last object is released, or until idleSeconds pass without any object
// made; then closes the headless application (CloseHeadlessApplication). 0 when it ended so, 1 with "Automationsservern körs redan." when another server holds
// the name, 2 without a session bus. Every box is collected in silence meanwhile.
int RunAutomationServer(unsigned idleSeconds, std::ostream& err);

// The client: args are what follows "--automation-call": the method and, for the two methods
// that take one, the request file or "-" for the standard input. The reply's bytes go to out
// exactly; 0 with a reply, 2 when the bus or the service cannot be reached ("Kan inte nå
// automationsservern." on err, the bus's own reason in the trace log), 3 for a wrong command
// line (the usage on err).
int RunAutomationCall(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

// The program's main asks this first: true when the command line is an automation server or
// client start, or "Regserver" or "Unregserver", which write or remove the registry entries;
// each then ran here with its exit code. registerParts registers the program's parts as an
// ordinary start does. Any other command line is an ordinary start: the registry entries are
// written and the answer is false.
bool HandleAutomationCommandLine(int argc, char** argv, const std::function<void()>& registerParts, int& exitCode);

// An ordinary start writes the automation object's registry entries and its type library's.
void RegisterAutomationServerAtStart();

// The application object of a headless start (commandLine: the arguments in the program's
// code page, as an ordinary start gets them): the settings file and section, the web services'
// settings, the start parameters (data folder, signature, launcher record) and the stored
// settings are read as an ordinary start reads them, with no window-system call; the program
// runs as an automation start. Null when the start parameters refuse the start. The object
// lives as long as the answer.
std::shared_ptr<void> MakeHeadlessApplication(const CString& commandLine);
// The end of a headless run, in place of the main frame's close: the settings are written,
// nothing else. Without a headless application it does nothing.
void CloseHeadlessApplication();

// The idle time of a server that no caller reaches: 30 seconds, or the setting
// ARDENO_AUTOMATION_IDLE_SECONDS of the environment (1 to 3600; the tests shorten it).
unsigned AutomationIdleSeconds();
