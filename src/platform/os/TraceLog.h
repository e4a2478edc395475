#pragma once

// The trace log: the file to which the program writes its technical failures (format errors
// of the typed formatter, failed folder creations, exceptions of the XML and exchange code).
// It needs no setup: the first line of a run creates <application-data folder>/<log name>.log
// anew with a header, every call appends one line "<tick count> <message>".
//
// The application support tells the log its name and the program's product name and version
// once they are known; until then the program's own file name stands for all three.

#include "platform/text/String.h"

#include <cstdint>

// Writes the header on the first call of the process, then one line for a non-empty message.
void TraceLog(const char* message);

// The log name (the application name; every '/' becomes '_'), used for the next file created.
void SetTraceLogName(const char* appName);
// Product name and version for the header line.
void SetTraceLogProductInfo(const char* productName, const char* productVersion);
// The path of the log file the next creation uses (or the open one).
CString GetTraceLogPath();
// Closes the log, so that the next line creates the file anew; for tests.
void ResetTraceLogForTesting();

// The second log: the file named by the entry LogFile of the section Log in the program's INI
// file (<program name>.ini in the settings folder); each line can start with the date and time.
// Nothing requires it to be configured.
class CPLogFile
{
public:
    CPLogFile();
    // Makes the name the log file of every CPLogFile object.
    explicit CPLogFile(const char* fileName);

    // Finds the log file name in the INI file, once, while no name is known.
    static void LogFileNameFromIni();
    // Appends a line; true also when no log file is configured, false when the file cannot be
    // opened.
    bool Write(const char* text);

    bool m_truncateOnFirstWrite = false;
    bool m_timestamp = true;
    bool m_opened = false;
};

// Forgets the log file name and the INI file name; for tests.
void ResetLogFileForTesting();

// Milliseconds between laps of the tick count.
class CPStopWatch
{
public:
    CPStopWatch();
    // Milliseconds since the stored tick; stores the current tick anew.
    uint32_t Lap();

private:
    uint32_t m_start;
};
