#pragma once
// Objects shared by our programs (client, launcher, patcher) to find each other: named locks, named
// events and the channel that asks a running program to raise its window. All live in the user's runtime
// folder, so another user can neither see nor hold them; the kernel drops a dead holder's lock and an
// event's pending signal once no process has it open.
#include <string>

namespace Pf
{
// The per-user folder for these objects: the setting "RUNTIME_DIR", else "$XDG_RUNTIME_DIR/qm", else
// "/tmp/qm-<uid>". It is created with mode 0700 and must be a real folder (no link) owned by us that
// others cannot write; "" when it cannot be had.
std::string GetRuntimeFolder();

// File name for a named object: a "Global\" or "Local\" prefix is dropped (the objects are per user
// anyway) and every character other than letters, digits, '.', '_' and '-' becomes '_'.
std::string GetObjectFileName(const char* pName, const char* pSuffix);

// A lock shared between processes by name, held by this object (not by a thread) until Release, Close
// or the end of the process.
class NamedLock
{
  public:
    NamedLock() = default;
    ~NamedLock();
    NamedLock(const NamedLock&) = delete;
    NamedLock& operator=(const NamedLock&) = delete;

    // Creates or opens the lock, not taken. False when it cannot be had.
    bool Open(const char* pName);
    // Releases the lock when held and closes it.
    void Close();
    bool IsOpen() const { return m_iFile >= 0; }
    bool IsHeld() const { return m_bHeld; }

    // Takes the lock, waiting up to iTimeoutMs (0 = not at all, negative = no limit). True when held.
    bool Acquire(int iTimeoutMs);
    // True when the lock is no longer held.
    bool Release();

  private:
    int m_iFile = -1;
    bool m_bHeld = false;
};

// An automatic-reset event shared between processes by name: Signal leaves it signalled until one wait
// takes the signal.
class NamedEvent
{
  public:
    NamedEvent() = default;
    ~NamedEvent();
    NamedEvent(const NamedEvent&) = delete;
    NamedEvent& operator=(const NamedEvent&) = delete;

    // Creates or opens the event, not signalled when new. False when it cannot be had.
    bool Open(const char* pName);
    void Close();
    bool IsOpen() const { return m_iFile >= 0; }

    bool Signal();
    // True when a signal was taken within iTimeoutMs (0 = only a pending one, negative = no limit).
    bool Wait(int iTimeoutMs);

  private:
    int m_iFile = -1;
};

// The receiving end of raise requests, opened by a program's window under its window class (or title
// when it has no class).
class WindowChannel
{
  public:
    WindowChannel() = default;
    ~WindowChannel();
    WindowChannel(const WindowChannel&) = delete;
    WindowChannel& operator=(const WindowChannel&) = delete;

    // False when it cannot be opened or another live window already has the name.
    bool Open(const char* pName);
    void Close();
    bool IsOpen() const { return m_iSocket >= 0; }
    // Descriptor that becomes readable when a request waits (for the window driver's poll).
    int GetDescriptor() const { return m_iSocket; }
    // Takes every waiting request without blocking; returns how many there were. The window restores
    // itself when minimised and comes to the front once for any number of them.
    int TakeRaiseRequests();

  private:
    int m_iSocket = -1;
    std::string m_sPath;
};

// True when a live window listens under that name.
bool IsWindowChannelOpen(const char* pName);
// Asks the window listening under that name to come to the front; true when one listens.
bool SendRaiseRequest(const char* pName);
} // namespace Pf
