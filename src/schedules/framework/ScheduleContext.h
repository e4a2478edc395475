#pragma once

// Process-wide state of the schedule framework in one place, with a reset so that every test
// starts clean: the change-propagation flag, the printing-mode value, the classes registered
// for the schedule types and the host that the layers above register.

#include "schedules/framework/ConstantHandler.h"

#include <array>
#include <memory>

class CBlkData;
class CScheduleDocument;
class CScheduleHost;
class CScheduleActionStore;

// Creates a new schedule object of one class; registered per type index by the library that
// implements the class.
using BlockFactory = std::unique_ptr<CBlkData> (*)();

constexpr int kScheduleTypeCount = 134;

struct CScheduleContext
{
    // Raised while the document handles a user change (and after SetLink of a modified
    // schedule): while it is up, a schedule that tells the schedule it feeds about a change
    // also marks that schedule modified.
    bool changePropagation = false;
    // 10 while a schedule prints through its printable-document interface, 0 otherwise; the
    // print layout draws a schedule page only while it is 10.
    int printInset = 0;
    // Messages the schedule records showed themselves while a schedule section was read, so
    // that the section's own "Fel i datafilen." is not shown on top of them.
    int loadMessages = 0;
    // The class of each type index; null where no class is registered.
    std::array<BlockFactory, kScheduleTypeCount> factories{};
    // The layers above; null means the default host.
    CScheduleHost* host = nullptr;
    // The closing's action store, registered by the closing-control layer; null: none yet.
    CScheduleActionStore* actionStore = nullptr;
    // Opens a schedule's document through the application's schedule document template;
    // registered by the schedule window, null before.
    CScheduleDocument* (*documentOpener)(CBlkData* schedule, bool visible) = nullptr;

    // Held by the main window while it writes an account chosen with "Välj konto" or "Skapa
    // konto" into a field: the account check then leaves the field alone.
    bool accountCheckSuppressed = false;
    // Set by the print central for a print run: printing then also leaves out the footers.
    bool printRun = false;
    // The account the account-tracking window shows when it opens next.
    int pendingTrackedAccount = 0;
    // Raised while any main schedule builds its rows, and while any main schedule calculates:
    // a rebuild or a calculation reached from inside one does nothing.
    bool mainRowsBuilding = false;
    bool mainCalculating = false;
    // Start-up values of the window layer: the screen width in pixels and the screen offsets of
    // the schedule layouts ("BilageOffsetX", "BilageOffsetY" of the INI file).
    int screenWidth = 1024;
    int layoutOffsetX = 0;
    int layoutOffsetY = 0;
    // The program-wide constants table; a reset empties it.
    CConstantHandler constants;
};

CScheduleContext& GetScheduleContext();
void ResetScheduleContext();
