#pragma once

// Every help request of the program ends here: the local help pages or, while the online
// service answers, the maker's support site. A request repeated within the double-click window
// is shown once. The support addresses carry the product code and the program version so that
// the site shows the right pages.

#include "platform/text/String.h"

#include <cstdint>
#include <functional>

// The help commands (the framework's numbers).
inline constexpr unsigned kHelpContext = 1;      // a context number
inline constexpr unsigned kHelpContents = 3;     // contents; with data, the support start page
inline constexpr unsigned kHelpHelpOnHelp = 4;
inline constexpr unsigned kHelpContextPopup = 8;
inline constexpr unsigned kHelpFirstAsked = 9;   // never remembered for the repeat check
inline constexpr unsigned kHelpKeyword = 261;    // a keyword search
inline constexpr unsigned kVersionNewsContext = 106311;

// What is kept between the requests, and the configuration behind the addresses.
struct CHelpContext
{
    // The last request remembered for the repeat check (-1: none).
    int64_t lastData = -1;
    int64_t lastCommand = -1;
    int64_t lastTick = -1;
    CString lastKeyword;
    // Computed on first use and kept.
    bool addressesMade = false;
    CString versionQuery;
    CString supportBaseUrl;
    CString supportUrl;
    // The support address of the web-service settings: none is configured in this build.
    CString configuredSupportAddress;
    // The program version in the addresses; empty: the program file's version.
    CString versionText;
};
CHelpContext& HelpContext();
void ResetHelpContext();

// The application's help entry. data is a context number or 0; keyword is the text of a
// keyword search (command 261) and stands for a non-null data text otherwise.
void RunHelpRequest(uint32_t data, unsigned command, const CString* keyword = nullptr);
// The help search of the tool bar's search box: a keyword search.
void RunHelpSearch(const CString& keyword);

// Whether the online service answers now (the connection check, at most about 5 seconds).
bool IsOnlineReachable();

CString GetProductCode();      // "ARDO"
CString GetProductWebName();   // "tovra-ardeno"
CString GetVersionText();
// "ref=<code>&ver=<version>", each part URL-encoded and left out when empty.
CString GetVersionQuery();
// The configured support address with a scheme ("http://" where it has no ":") and a final "/".
CString GetSupportBaseUrl();
// The base address + "tovra-support/" + the product web name + "/".
CString GetSupportUrl();
// The percent-encoded UTF-8 form of the cp1252 text; letters, digits, "-", ".", "_" and "~"
// stay.
CString UrlEncode(const CString& text);

// Registers the application's help commands (40780, 57666, 57668, 40774) and the help hooks of
// the dialog framework and the search box.
void RegisterHelpCommands();
// The main frame's help search box takes the focus (set by the main frame, null: none).
void SetHelpSearchFocuser(std::function<void()> focus);
