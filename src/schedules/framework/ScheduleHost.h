#pragma once

// What the schedule framework needs of the layers above it (the application's schedule
// document template, the main window, the schedule tree). Those layers register one
// CScheduleHost; every operation has a harmless default, so that the framework works on its
// own (tests, and a program that has not registered its host yet).

class CBlkData;
class CScheduleDocument;

class CScheduleHost
{
public:
    virtual ~CScheduleHost() = default;

    // Opens a new document (with its frame and view) through the application's schedule
    // document template, shown or hidden. Null when it cannot be created; the default host
    // has no windows.
    virtual CScheduleDocument* CreateScheduleDocument(CBlkData* /*schedule*/, bool /*visible*/) { return nullptr; }
    // Selects the schedule's node in the schedule tree of the closing page.
    virtual void SelectScheduleInTree(int /*type*/, int /*instance*/) {}
};

// The registered host; never null (a default host answers when none is registered).
CScheduleHost& GetScheduleHost();
// Registers a host (null: back to the default). Returns the previous one. Not owned.
CScheduleHost* SetScheduleHost(CScheduleHost* host);
