#pragma once
// The base of the client's four stages (login, gateway, region enter, game). One stage is current at a
// time; it ends itself by raising its done or back flag, the first of the two winning, and names its
// successor through a ticket.
#include "KLib/Utility/GUtTypes.h"

class TCtClient;
class TCtStage;

// Names the stage that comes next; the caller deletes the ticket after use.
class TCtNextStageTicket
{
  public:
    virtual ~TCtNextStageTicket();
    // A new stage, owned by the caller.
    virtual TCtStage* CreateStage() = 0;
};

class TCtStage
{
  public:
    enum
    {
        kStageNone = 0,
        kStageLogin = 1,
        kStageEnterGW = 2,
        kStageEnterRgn = 3,
        kStageGame = 4,
    };

    // Logged errors are not shown to the user while a stage exists.
    TCtStage();
    virtual ~TCtStage();
    TCtStage(const TCtStage&) = delete;
    TCtStage& operator=(const TCtStage&) = delete;

    virtual int GetStageKind() const { return kStageNone; }
    // Null ends the program.
    virtual TCtNextStageTicket* GetNextStageTicket() = 0;
    virtual TCtNextStageTicket* GetBackStageTicket() = 0;
    virtual void Render(int iSteps);
    virtual void Update(int iSteps);
    virtual void LateUpdate(int iSteps);

    void SetDone();
    void SetBack();
    BOOL IsDone() const { return m_bDone; }
    BOOL IsBack() const { return m_bBack; }
    TCtClient* GetClient() const { return m_pClient; }

  private:
    TCtClient* m_pClient;
    BOOL m_bDone;
    BOOL m_bBack;
};
