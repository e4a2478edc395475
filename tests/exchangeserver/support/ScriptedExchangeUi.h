/*
 * Stands in for the user during a transfer: each request is recorded first and then answered at
 * once, without waiting. Message boxes and file choices take their answers from two separate
 * queues, oldest first, and fall back to a default button or a cancelled choice when these run
 * dry. Progress and mail follow plain settings that a test sets beforehand. The records keep
 * growing over the life of the object, and its reference count doesn't govern that life.
 */
#pragma once

// A scripted user interface for the exchange server: answers from queues, records every
// request. Handed to the server as the site of its object.

#include "exchangeserver/VykExchangeContract.h"

#include <deque>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

class CScriptedExchangeUi final : public IVykExchangeUi
{
public:
    struct Box
    {
        std::string text, caption, labels;
        int defaultButton = 0, escapeAnswer = 0;
        unsigned icon = 0;
    };
    struct Choice
    {
        int mode = 0;
        std::string title, filter, proposedName, startFolder;
    };
    struct Mail
    {
        std::string path;
        bool existed = false;
        unsigned folderMode = 0; // the permission bits of the attachment's folder
    };

    // A marker in the queue that ShowMessage translates and never returns; being negative, it
    // can't be mistaken for a button, which count from 1.
    static constexpr int kEscape = -0x7fff;

    // ---- scripting ----
    void QueueButton(int button) { answers.push_back(button); }
    void QueueEscape() { answers.push_back(kEscape); }
    // A path for the next file choice; an empty text cancels it.
    void QueueFile(const std::string& path) { files.push_back(path); }
    // Forgets the answers and files a run did not use.
    void ClearQueues()
    {
        // Records, the pump count and the settings stay as they are.
        answers.clear();
        files.clear();
    }
    // Every box without a queued answer presses its first button ("Ja").
    bool answerFirst = false;
    int mailAnswer = 0;
    // Cancel pressed and confirmed at the n-th pump (0: never).
    int cancelAtPump = 0;
    // Runs inside BeginProgress after the request is recorded, so a test can change files or
    // settings in the middle of a run.
    std::function<void()> onProgressBegin;

    // ---- records ----
    std::vector<Box> boxes;
    std::vector<Choice> choices;
    std::vector<Mail> mails;
    std::vector<std::string> progressCaptions;
    std::vector<bool> progressCancelShown;
    std::vector<std::string> progressTexts;
    // Back at 0 once every BeginProgress has had its EndProgress.
    int progressOpen = 0;
    int pumps = 0;

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> out;
        for (const Box& b : boxes)
            out.push_back(b.text);
        return out;
    }

    // ---- IUnknown ----
    HRESULT QueryInterface(const IID& iid, void** object) override
    {
        if (!object)
            return E_POINTER;
        // Both interfaces give the same pointer, as COM asks for identity; any other request sets
        // the result to null.
        if (iid == IID_IUnknown || iid == IID_IVykExchangeUi) {
            *object = static_cast<IVykExchangeUi*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return static_cast<ULONG>(++references); }
    // Only counts and never deletes, because the object is a member of the test fixture. A
    // balanced run brings references back to its starting value.
    ULONG Release() override { return static_cast<ULONG>(--references); }
    long references = 0;

    // ---- IVykExchangeUi ----
    int ShowMessage(const char* text, const char* caption, const char* labels, int defaultButton, int escapeAnswer,
                    unsigned icon) override
    {
        // Null texts are stored as empty ones, since a std::string can't be built from a null
        // pointer.
        boxes.push_back({text ? text : "", caption ? caption : "", labels ? labels : "", defaultButton, escapeAnswer, icon});
        if (answers.empty())
            return answerFirst ? 1 : defaultButton;
        const int answer = answers.front();
        answers.pop_front();
        // With escapeAnswer 2 and defaultButton 1 a queued escape gives 2; with escapeAnswer 0 it
        // gives 1.
        if (answer == kEscape)
            return escapeAnswer > 0 ? escapeAnswer : defaultButton;
        return answer;
    }
    void BeginProgress(const char* caption, const char* cancelQuestion) override
    {
        progressCaptions.push_back(caption ? caption : "");
        // A null question means a progress window without a cancel button.
        progressCancelShown.push_back(cancelQuestion != nullptr);
        ++progressOpen;
        if (onProgressBegin)
            onProgressBegin();
    }
    void SetProgressText(const char* text) override { progressTexts.push_back(text ? text : ""); }
    bool PumpProgress() override
    {
        ++pumps;
        // With cancelAtPump 3 the first two pumps return true, the third and all later ones false.
        // BeginProgress doesn't reset the count, so it runs on across several progress windows.
        return cancelAtPump == 0 || pumps < cancelAtPump;
    }
    void EndProgress() override { --progressOpen; }
    HRESULT ChooseFile(int mode, const char* title, const char* filter, const char* proposedName,
                       const char* startFolder, BSTR* path) override
    {
        choices.push_back({mode, title ? title : "", filter ? filter : "", proposedName ? proposedName : "",
                           startFolder ? startFolder : ""});
        // An empty queue and a queued empty text both cancel and leave path untouched, but the
        // empty text is used up. After "" and "/tmp/a" are queued, the first choice cancels and
        // the second gives "/tmp/a", as a new BSTR that the caller must free.
        if (files.empty() || files.front().empty()) {
            if (!files.empty())
                files.pop_front();
            return S_FALSE;
        }
        *path = AnsiToBstr(CString(files.front()));
        files.pop_front();
        return S_OK;
    }
    int SendMailAttachment(const char* path) override
    {
        Mail mail;
        mail.path = path ? path : "";
        struct stat st = {};
        // Checked during the call, so the record holds even if the attachment is deleted
        // afterwards.
        mail.existed = stat(mail.path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
        const std::string folder = mail.path.substr(0, mail.path.find_last_of('/'));
        // folderMode stays 0 if the folder can't be examined; a folder open to its owner alone
        // gives 0700.
        if (stat(folder.c_str(), &st) == 0)
            mail.folderMode = st.st_mode & 0777;
        mails.push_back(mail);
        return mailAnswer;
    }

private:
    std::deque<int> answers;
    std::deque<std::string> files;
};
