/*
 * Passes every request through Next, which logs it, picks the scripted answer for its kind and
 * applies the hold. The request methods only pack their arguments into a record and unpack the
 * answer into the out parameter and the return code. One mutex guards answers, log and hold, so a
 * test may script while other threads call.
 */
#include "VelmorFake.h"

#include <thread>

CVelmorFake::CVelmorFake() = default;
CVelmorFake::~CVelmorFake() = default;

void CVelmorFake::Script(Kind kind, std::vector<Answer> answers)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Replaces what was left of the kind's earlier script; an empty list brings back the
    // no-connection answer.
    m_answers[kind].assign(answers.begin(), answers.end());
}

void CVelmorFake::HoldCalls(std::chrono::milliseconds hold)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_hold = hold;
}

std::vector<CVelmorFake::CallRecord> CVelmorFake::Calls() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

CVelmorFake::Answer CVelmorFake::Next(Kind kind, CallRecord record)
{
    std::chrono::milliseconds hold;
    Answer answer;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.push_back(std::move(record));
        hold = m_hold;
        std::deque<Answer>& queue = m_answers[kind];
        if (queue.empty())
            answer.code = kVelmorNoConnection;
        else
        {
            answer = queue.front();
            // The last answer stays in the queue: with codes 1, 2 scripted, four calls get 1, 2,
            // 2, 2.
            if (queue.size() > 1)
                queue.pop_front();
        }
    }
    // Sleeps with the mutex released, so held calls can overlap and Calls() already shows them
    // while they wait.
    if (hold.count() > 0)
        std::this_thread::sleep_for(hold);
    return answer;
}

int CVelmorFake::GetSingleUseLink(const VelmorLogin& login, const CString& customerId, const CString& finalUrl,
                                  bool throwOnLoginFailure, CString& link)
{
    Answer answer = Next(kSingleUseLink, {kSingleUseLink, login, customerId, finalUrl, throwOnLoginFailure});
    link = answer.text;
    return answer.code;
}

int CVelmorFake::GetRelatedCustomersOrgNo(const VelmorLogin& login, const CString& orgNo,
                                          std::vector<VelmorCustomer>& customers)
{
    Answer answer = Next(kRelatedCustomers, {kRelatedCustomers, login, orgNo, CString(), false});
    customers = answer.customers;
    return answer.code;
}

int CVelmorFake::GetTovraOnlineVersionString(CString& version)
{
    Answer answer = Next(kVersion, {kVersion, VelmorLogin{}, CString(), CString(), false});
    version = answer.text;
    return answer.code;
}
