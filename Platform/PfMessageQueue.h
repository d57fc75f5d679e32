#pragma once
// The thread's message queue, with Windows message numbers: the window layer posts what the system
// reports (input, focus, quit) and the run loop takes the messages out and hands each to the dispatcher.
// Nothing here needs a display, so the loop also runs headless.
#include <cstddef>
#include <cstdint>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace Pf
{
enum : uint32_t
{
    WM_NULL = 0x0000,
    WM_CREATE = 0x0001,
    WM_DESTROY = 0x0002,
    WM_MOVE = 0x0003,
    WM_PAINT = 0x000F,
    WM_SETFOCUS = 0x0007,
    WM_KILLFOCUS = 0x0008,
    WM_CLOSE = 0x0010,
    WM_QUIT = 0x0012,
    WM_SETCURSOR = 0x0020,
    WM_INPUTLANGCHANGEREQUEST = 0x0050,
    WM_INPUTLANGCHANGE = 0x0051,
    WM_KEYDOWN = 0x0100,
    WM_KEYUP = 0x0101,
    WM_CHAR = 0x0102,
    WM_SYSKEYDOWN = 0x0104,
    WM_SYSKEYUP = 0x0105,
    WM_IME_STARTCOMPOSITION = 0x010D,
    WM_IME_ENDCOMPOSITION = 0x010E,
    WM_IME_COMPOSITION = 0x010F,
    WM_SYSCOMMAND = 0x0112,
    WM_MOUSEMOVE = 0x0200,
    WM_LBUTTONDOWN = 0x0201,
    WM_LBUTTONUP = 0x0202,
    WM_LBUTTONDBLCLK = 0x0203,
    WM_RBUTTONDOWN = 0x0204,
    WM_RBUTTONUP = 0x0205,
    WM_RBUTTONDBLCLK = 0x0206,
    WM_MBUTTONDOWN = 0x0207,
    WM_MBUTTONUP = 0x0208,
    WM_MBUTTONDBLCLK = 0x0209,
    WM_MOUSEWHEEL = 0x020A,
    WM_POWERBROADCAST = 0x0218,
    WM_IME_SETCONTEXT = 0x0281,
    WM_IME_NOTIFY = 0x0282,
    WM_USER = 0x0400
};

struct Message
{
    void* hWnd = nullptr;
    uint32_t uMessage = WM_NULL;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
    // Tick count (milliseconds) when the message was posted.
    uint32_t uTime = 0;
};

// Gets every message taken out by Dispatch; the window layer registers the windows' procedures here.
typedef void (*MessageDispatcher)(const Message& msg, void* pUser);

class MessageQueue
{
public:
    MessageQueue() = default;
    MessageQueue(const MessageQueue&) = delete;
    MessageQueue& operator=(const MessageQueue&) = delete;

    // Any thread may post.
    void Post(void* hWnd, uint32_t uMessage, uintptr_t wParam = 0, intptr_t lParam = 0);
    // Posts WM_QUIT with the exit code in wParam.
    void PostQuit(int iExitCode);
    // The oldest message, removed when bRemove is set; false when the queue is empty.
    bool Peek(Message& out, bool bRemove);
    // Waits for a message and removes it; false when it is WM_QUIT.
    bool Get(Message& out);
    // Waits until a message is there or the time has passed, and leaves it there; true when one is.
    bool WaitFor(float fSeconds);
    size_t GetCount();
    // Called after every post, from the posting thread: lets a wait elsewhere (the window system's) end.
    void SetWakeUp(void (*pWakeUp)(void*), void* pUser);

    void SetDispatcher(MessageDispatcher pDispatcher, void* pUser);
    // Hands the message to the dispatcher; nothing happens without one.
    void Dispatch(const Message& msg);

private:
    std::mutex m_Mutex;
    std::condition_variable m_Posted;
    std::deque<Message> m_Messages;
    MessageDispatcher m_pDispatcher = nullptr;
    void* m_pDispatcherUser = nullptr;
    void (*m_pWakeUp)(void*) = nullptr;
    void* m_pWakeUpUser = nullptr;
};

// The calling thread's own queue.
MessageQueue& GetThreadMessageQueue();
} // namespace Pf
