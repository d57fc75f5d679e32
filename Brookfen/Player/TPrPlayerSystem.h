#pragma once
// The shared base of the player system: a game system with the player messages' id block that keeps
// the registry of players, the server's ticker text and the server's show flags of scene objects.
#include "Brookfen/Client/TNwSubSystem.h"
#include "Brookfen/Player/TScSyncObj.h"
#include "KLib/Sync/GScElement.h"

class TPrPlayerSystem;

// The ticker text the server sets for everyone.
class TPrRunHorseObj : public TScSyncObj
{
  public:
    enum
    {
        kSyncID = 0x80004D2,
        kMaxContent = 96,
    };

    TPrRunHorseObj();
    ~TPrRunHorseObj() override;

    void SetOwner(TPrPlayerSystem* pOwner) { m_pOwner = pOwner; }
    void OnFirstTimeReceiveCompleteData() override;
    void OnChanged(int iPosition, GScElement* pElement) override;
    int CanUpdateChanged(GScSyncStub* pStub) override;

    GScString m_sContent;
    GScInteger m_iPlayCount;
    GScInteger m_iInterval;

  private:
    TPrPlayerSystem* m_pOwner;
};

// The server's show flags of up to 40 scene objects; m_aiObjectID names the object each flag controls.
class TPrOtherSyncObj : public TScSyncObj
{
  public:
    enum
    {
        kSyncID = 0x90004D2,
        kObjectCount = 40,
    };

    TPrOtherSyncObj();
    ~TPrOtherSyncObj() override;

    void SetOwner(TPrPlayerSystem* pOwner) { m_pOwner = pOwner; }
    void OnFirstTimeReceiveCompleteData() override;
    void OnChanged(int iPosition, GScElement* pElement) override;

    GScInteger m_iShowFlag[kObjectCount];
    GScInteger m_iShowAll;
    int m_aiObjectID[kObjectCount];

  private:
    TPrPlayerSystem* m_pOwner;
};

class TPrPlayerSystem : public TNwSubSystem
{
  public:
    enum
    {
        kFirstMsgID = 11387,
        kLastMsgID = 11515,
    };

    explicit TPrPlayerSystem(GDsApp* pApp);
    ~TPrPlayerSystem() override;

    virtual void OnRunHorseDataComplete() {}
    virtual void OnRunHorseChanged(int, GScElement*) {}
    virtual int OnRunHorseCanUpdate(GScSyncStub* pStub);
    virtual void OnOtherSyncDataComplete() {}
    virtual void OnOtherSyncChanged(int, GScElement*) {}

    // 1 when the name holds a character names may not: the blank, the full-width blank 0x81 0x40 or one
    // of ~!@#$%^&*(){}'"/. -- compared character by character in the system code page, so that the
    // trail byte of a double-byte character never counts as one of them.
    static int IsIllegalName(const GUtString& sName);
    static int IsIllegalName(const GUtString& sName, int iCodePage);

    TPrRunHorseObj& GetRunHorseObj() { return m_RunHorse; }
    TPrOtherSyncObj& GetOtherSyncObj() { return m_OtherSync; }

  protected:
    TPrRunHorseObj m_RunHorse;
    TPrOtherSyncObj m_OtherSync;
};
