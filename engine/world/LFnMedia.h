#pragma once
// The handles of the world's system objects: a media stream (type 0x0d), a plain sound (0x0c), the
// world's input object (0x0b) and a script socket (0x0e). Each call looks its object up first; a stale
// id does nothing and gives 0, -1 or null as listed.
#include "engine/objects/LFnFunction.h"

class LFnMedia : public LFnFunction
{
  public:
    // ONCE or LOOP.
    int Play(int iMode);
    int Stop();
    int Pause();
    int SetDrawRectangle(int iX, int iY, int iWidth, int iHeight);
    uint32_t OnMediaEvent();
    // MEDIA_STATE_UNKNOWN ... MEDIA_STATE_RUNNING.
    uint32_t GetState();
    // Clamped to 0..1; 1, or 0 for a stale id.
    int SetVolume(float fVolume);
};

class LFnAudio : public LFnFunction
{
  public:
    // A plain (not positional) sound; 1 when loaded.
    int Load(const char* pFile);
    void Play(int iMode);
    void Stop();
    void Pause();
    void SetVolume(float fVolume);
    int IsPlaying();
    int IsLoop();
    AUDIOid Clone();
};

class LFnInput : public LFnFunction
{
  public:
    // DF_INPUT_KEYBOARD 1, DF_INPUT_MOUSE 2, DF_INPUT_JOYSTICK 3, DF_INPUT_FORCEFEEDBACK 4; device calls
    // give 0 without a device set.
    int Init(uint32_t uDevice);
    int Close(uint32_t uDevice);
    // Other devices: 0.
    int Update(uint32_t uDevice);
    // 256 key bytes; 1.
    int GetKeyboardState(uint8_t* pKeys);
    // Three axes and eight buttons; 1.
    int GetMouseState(int32_t* pAxes, uint8_t* pButtons);
    int GetJoyStickState(int iStick, int32_t* pAxes, int32_t* pRotations, int32_t* pSliders, uint32_t* pHats,
                         uint8_t* pButtons);
    int GetNumJoySticks();
    int GetNumForceFeedBacks();
    // FALSE also empties the name, the four texts and the caret.
    void EnableIme(int bEnable);
    int IsImeEnable();
    int NextIme();
    void SetImeSharp(int bSharp);
    int IsImeSharp();
    void SetImeSymbol(int bSymbol);
    int IsImeSymbol();
    // Null when there is none.
    const char* GetImeName();
    // The candidate list, composition, reading and result texts and the caret; null outputs skipped.
    void GetIme(const char** ppCandidates, const char** ppComposition, const char** ppReading,
                const char** ppResult, int* pCaret);
    int OnImeChangeRequest();
    int OnImeChange();
    int OnImeComposition(uint16_t uCharacter, uint32_t uFlags);
    int OnImeNotify(uint32_t uCommand, uint32_t uData);
};

// Addresses are given as a dotted text or a host name with a port. "255.255.255.255" is the broadcast
// address; a name that does not resolve fails the call (nothing is sent) with the error 11001.
class LFnNetSocket : public LFnFunction
{
  public:
    static constexpr int kHostNotFound = 11001;
    static constexpr int kAddressTextBytes = 16;

    // NET_PROTOCOL_UDP or NET_PROTOCOL_TCP; anything else leaves it closed.
    void Create(int iProtocol);
    void Close();
    // 1 on success; 0 for a stale id, a closed socket or an error.
    int Bind(const char* pName, uint16_t uPort);
    int Listen();
    int Connect(const char* pName, uint16_t uPort);
    // The id of a socket for a waiting connection, 0 when none; the arguments are not used.
    NETSOCKETid Accept(const char* pName, uint16_t uPort);
    // Bytes moved, 0 when not ready; -1 for a stale id, a closed socket or an error.
    int Send(const void* pData, int iLength);
    int Receive(void* pBuffer, int iSize);
    int SendTo(const void* pData, int iLength, const char* pName, uint16_t uPort);
    // pSender receives the sender's dotted address (room for 16 bytes), *pPort its port.
    int ReceiveFrom(void* pBuffer, int iSize, char* pSender, uint16_t* pPort);
    // The dotted text (at most iSize bytes with the terminator) and the port.
    void GetAddress(char* pText, int iSize, uint16_t* pPort);
    void GetPeerAddress(char* pText, int iSize, uint16_t* pPort);
    void GetPrivateAddress(char* pText, int iSize, uint16_t* pPort);
    int GetHostName(char* pBuffer, int iSize);
    void Wait(int iMilliseconds);
    void EnableBroadcast(int bOn = 1);
    void EnableReuse(int bOn = 1);
    // Null for a stale id.
    const char* GetErrorString();
};
