#pragma once
// The base of every game system that exchanges messages with the servers: a system attached to the
// client application with its own block of message ids, plus the hooks the client calls on connection
// changes and console commands.
#include "KLib/GDS/GDsApp.h"
#include "KLib/Utility/GUtString.h"

#include <deque>

class GDsStub;

class TNwSubSystem : public GDsSystem
{
  public:
    enum
    {
        // GetSystemType of a game system; the plain system kind is 0.
        kGameSubSystem = 1,
        // Arguments handed to OnParseCommand at most.
        kMaxCommandArgs = 20,
    };

    TNwSubSystem(GDsApp* pApp, int iFirstID, int iLastID);
    ~TNwSubSystem() override;

    int GetSystemType() const override { return kGameSubSystem; }
    // Called by the game stage every update.
    virtual void OnFrameUpdate(int iSteps);
    // Called by the game stage until the system calls Enable at its end.
    virtual void OnInitialize() = 0;
    virtual void OnStubConnected(GDsStub* pStub);
    // Four hooks no system gives a behaviour; they keep their places between the others.
    virtual int OnReservedHook1(int, int) { return 1; }
    virtual void OnStubDisconnected(GDsStub* pStub);
    // 1 when the system took the command, its reply in sOut. sCommand is upper case.
    virtual int OnParseCommand(int iPlayerID, const GUtString& sCommand, int iArgc, const GUtString* pArgs,
                               GUtString& sOut);
    virtual void OnHelpCommand(std::deque<GUtString>& help);
    virtual void OnReservedHook2(int) {}
    virtual int OnReservedHook3(int, int) { return 0; }
    virtual int OnReservedHook4(int) { return 0; }

    void Enable() { m_bEnabled = TRUE; }
    BOOL IsEnabled() const { return m_bEnabled; }

  private:
    BOOL m_bEnabled;
};
