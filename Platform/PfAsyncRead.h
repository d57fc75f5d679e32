#pragma once
// Background reads whose completions run on the thread that polls: a read is queued against an open
// descriptor, and its completion (an error code of the system's, 0 for success, and the bytes read) runs
// only inside PollAsyncReads. Every queued read completes exactly once, a failed one too, so a caller
// that waits for its completion never waits for ever. The service is installable so that tests can hold
// reads back, watch what is asked and fail them.
#include <cstdint>
#include <functional>

namespace Pf
{
using AsyncReadCompletion = std::function<void(int iError, uint32_t uBytes)>;

class AsyncReadService
{
  public:
    virtual ~AsyncReadService() = default;
    // Queues a read of uLength bytes at iOffset of iFd into pBuffer (which stays valid until the
    // completion has run). False when the read cannot be queued; the completion then never runs.
    virtual bool Queue(int iFd, int64_t iOffset, void* pBuffer, uint32_t uLength,
                       AsyncReadCompletion completion) = 0;
    // Runs the completions of the reads that have finished; the number run.
    virtual int Poll() = 0;
    // Reads queued whose completion has not run yet.
    virtual int Pending() const = 0;
};

// The installed service; by default one that performs each queued read when polled, in queue order.
AsyncReadService& GetAsyncReadService();
// Null restores the default. The caller keeps ownership.
void SetAsyncReadService(AsyncReadService* pService);

// Convenience forms over the installed service.
bool QueueAsyncRead(int iFd, int64_t iOffset, void* pBuffer, uint32_t uLength, AsyncReadCompletion completion);
int PollAsyncReads();
} // namespace Pf
