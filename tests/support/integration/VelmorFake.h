#pragma once

// A scripted backend of the online services: each request kind answers from its own queue of
// answers (the last one repeats), every call is recorded, and a call can be held for a while,
// from any thread.

#include "integration/velmor/Velmor.h"

#include <chrono>
#include <deque>
#include <mutex>
#include <vector>

class CVelmorFake : public IVelmorBackend
{
public:
    enum Kind
    {
        kSingleUseLink,
        kRelatedCustomers,
        kVersion,
    };
    struct Answer
    {
        // A scripted answer is written as {code}, {code, text} or {code, text, customers}.
        Answer(int code = 0, CString text = CString(), std::vector<VelmorCustomer> customers = {})
            : code(code), text(std::move(text)), customers(std::move(customers))
        {
        }
        int code = 0;
        CString text;                          // the link or the version
        std::vector<VelmorCustomer> customers; // the portal's answer
    };
    struct CallRecord
    {
        Kind kind;
        VelmorLogin login;
        CString input1; // customer id, organisation number
        CString input2; // final address
        bool flag = false;
    };

    CVelmorFake();
    ~CVelmorFake() override;

    void Script(Kind kind, std::vector<Answer> answers);
    void HoldCalls(std::chrono::milliseconds hold);
    std::vector<CallRecord> Calls() const;

    int GetSingleUseLink(const VelmorLogin& login, const CString& customerId, const CString& finalUrl,
                         bool throwOnLoginFailure, CString& link) override;
    int GetRelatedCustomersOrgNo(const VelmorLogin& login, const CString& orgNo,
                                 std::vector<VelmorCustomer>& customers) override;
    int GetTovraOnlineVersionString(CString& version) override;

private:
    Answer Next(Kind kind, CallRecord record);

    mutable std::mutex m_mutex;
    std::deque<Answer> m_answers[3];
    std::vector<CallRecord> m_calls;
    std::chrono::milliseconds m_hold{0};
};

// Registers a fake for a test's scope and takes it out again.
class CVelmorFakeScope
{
public:
    CVelmorFakeScope() { SetVelmorBackend(&fake); }
    ~CVelmorFakeScope() { SetVelmorBackend(nullptr); }
    CVelmorFake fake;
};
