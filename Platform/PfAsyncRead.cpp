/*
 * Stores file reads when they are queued and performs them, one after the other, on the thread
 * that calls Poll, so the blocking work happens there. The free functions forward to the installed
 * service, or to a default one built at first use. Replacing the service moves no reads: those
 * still queued in the old one wait until it is polled itself.
 */
#include "Platform/PfAsyncRead.h"

#include <cerrno>
#include <deque>
#include <unistd.h>

namespace Pf
{
namespace
{
struct QueuedRead
{
    int iFd;
    int64_t iOffset;
    void* pBuffer;
    uint32_t uLength;
    AsyncReadCompletion completion;
};

// Reads when polled: the data is whatever the file holds at that moment, the end of the file gives
// fewer bytes, and a system failure completes with its error number.
class PollingReadService : public AsyncReadService
{
  public:
    bool Queue(int iFd, int64_t iOffset, void* pBuffer, uint32_t uLength, AsyncReadCompletion completion) override
    {
        // A read of zero bytes may have a null buffer; it completes with 0 bytes.
        if (iFd < 0 || iOffset < 0 || (uLength && !pBuffer))
            return false;
        m_Queue.push_back({iFd, iOffset, pBuffer, uLength, std::move(completion)});
        return true;
    }
    int Poll() override
    {
        int iRun = 0;
        // Completions may queue further reads; those wait for the next poll.
        for (size_t n = m_Queue.size(); n > 0 && !m_Queue.empty(); --n)
        {
            // The entry leaves the queue before its completion runs, because that may queue or
            // poll again. A nested poll can empty the queue early, hence the loop's second test.
            QueuedRead read = std::move(m_Queue.front());
            m_Queue.pop_front();
            int iError = 0;
            uint32_t uDone = 0;
            auto* p = static_cast<unsigned char*>(read.pBuffer);
            while (uDone < read.uLength)
            {
                // pread leaves the descriptor's file position alone; a short read continues after
                // the bytes that arrived.
                ssize_t r = ::pread(read.iFd, p + uDone, read.uLength - uDone, read.iOffset + uDone);
                if (r < 0 && errno == EINTR)
                    continue;
                if (r < 0)
                {
                    iError = errno ? errno : EIO;
                    break;
                }
                if (r == 0)
                    break;
                uDone += static_cast<uint32_t>(r);
            }
            // An error reports 0 bytes even when earlier parts have reached the buffer.
            if (read.completion)
                read.completion(iError, iError ? 0 : uDone);
            ++iRun;
        }
        return iRun;
    }
    int Pending() const override { return static_cast<int>(m_Queue.size()); }

  private:
    std::deque<QueuedRead> m_Queue;
};

PollingReadService& DefaultService()
{
    static PollingReadService s_Service;
    return s_Service;
}

AsyncReadService*& Installed()
{
    static AsyncReadService* s_pService = nullptr;
    return s_pService;
}
} // namespace

AsyncReadService& GetAsyncReadService()
{
    return Installed() ? *Installed() : DefaultService();
}

void SetAsyncReadService(AsyncReadService* pService)
{
    Installed() = pService;
}

bool QueueAsyncRead(int iFd, int64_t iOffset, void* pBuffer, uint32_t uLength, AsyncReadCompletion completion)
{
    return GetAsyncReadService().Queue(iFd, iOffset, pBuffer, uLength, std::move(completion));
}

int PollAsyncReads()
{
    return GetAsyncReadService().Poll();
}
} // namespace Pf
