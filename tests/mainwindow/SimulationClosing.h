#pragma once

// The simulation company written into a data folder of a test's home and its closing opened, as
// the simulation start does.

#include "data/OpenClosing.h"
#include "mainwindow/SimulationCompany.h"
#include "system/MessageBox.h"

#include <gtest/gtest.h>

#include <string>

// Opens the closing of the company written into root (a path ending in '/'); a failure names the
// box the open showed. Without interactive, the open asks nothing about older files.
inline ::testing::AssertionResult OpenWrittenSimulationClosing(const std::string& root,
                                                               const CScriptedMessageBoxes& boxes,
                                                               bool interactive = true)
{
    COpenClosingRequest request;
    request.folder = (root + "556677-8899/2012/").c_str();
    request.companyFolder = (root + "556677-8899/").c_str();
    request.interactive = interactive;
    if (const int result = OpenClosingFolder(request); result != 0)
        return ::testing::AssertionFailure() << "the closing did not open (" << result << "): " << boxes.LastText();
    return ::testing::AssertionSuccess();
}

// Writes the company into root and opens its closing.
inline ::testing::AssertionResult OpenSimulationClosing(const std::string& root, const CScriptedMessageBoxes& boxes,
                                                        bool interactive = true)
{
    if (!WriteSimulationCompanyIfMissing(root.c_str()))
        return ::testing::AssertionFailure() << "no simulation company written into " << root;
    return OpenWrittenSimulationClosing(root, boxes, interactive);
}
