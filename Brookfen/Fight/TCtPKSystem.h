#pragma once
// The PK arenas: which arena areas are open and how full, the entry request and its answer, and the PK
// ranking. Enabled by its first OnInitialize. What it needs of the stage goes through TCtPKHost.
#include "Brookfen/Fight/TPkPKSystem.h"
#include "KLib/Utility/GUtMsgHandler.h"

class TCtUiEnterPKScene;
class TCtUiPKRanking;

class TCtPKHost
{
  public:
    virtual ~TCtPKHost() = default;
    // The screens, null when they do not exist.
    virtual TCtUiEnterPKScene* GetEnterScreen() = 0;
    virtual TCtUiPKRanking* GetRankingScreen() = 0;
    // TRUE when the common data has a scene-file-name row for the region.
    virtual BOOL HasSceneRow(int iRegionID) = 0;
    virtual int GetOwnObjectID() = 0;
};

class TCtPKSystem : public TPkPKSystem
{
    GUT_DECLARE_MSG_MAP(TCtPKSystem)
  public:
    explicit TCtPKSystem(GDsApp* pApp, TCtPKHost* pHost = nullptr);
    ~TCtPKSystem() override;

    void OnInitialize() override;
    void OnFrameUpdate(int iSteps) override;
    void SetHost(TCtPKHost* pHost) { m_pHost = pHost; }

    // Asks to enter the arena area; dropped without a stub.
    void AskEnterRegion(int iRegionID, int iArea);

    void OnRegionConcurrentResult(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnRankingResult(GUtMsg* pMsg, GUtMsgSource pSource);
    void OnEnterRegionResult(GUtMsg* pMsg, GUtMsgSource pSource);

  protected:
    // To the client's current stub with guaranteed delivery; FALSE when there is none.
    virtual BOOL _Send(GUtMsg* pMsg);

  private:
    TCtPKHost* m_pHost;
};
