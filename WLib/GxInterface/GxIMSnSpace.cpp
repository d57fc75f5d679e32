/*
 * Makes the 3D nodes of a space and switches the texture omni file of its game world.
 * _GxISetTextureOnmiFile remembers the current file and loads the scene's, and
 * _GxIRestoreTextureOnmiFile loads the remembered one back, so the two calls have to alternate.
 * Streamed and sky nodes get a name joined from file and scene, which keeps spaces with different
 * scene names from sharing them.
 */
#include "WLib/GxInterface/GxIMSnSpace.h"

#include "KLib/3D/G3DDfAudioNode.h"
#include "KLib/3D/G3DUniverse.h"
#include "KLib/3D/G3DXoNode.h"
#include "KLib/Exporter/GXpCommon.h"
#include "KLib/Exporter/GXpController.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtRawDataStream.h"
#include "WLib/MSnDominator.h"
#include "WLib/MSnSpace.h"
#include "WLib/MSnUniverse.h"

namespace
{
int s_iReportedOmniFailures = 0;

const GXpController* AnimatedController(const GXpController* pController)
{
    // A single frame holds no motion, so a controller with fewer than two frames is treated as
    // none.
    return pController && pController->GetFrameCount() >= 2 ? pController : nullptr;
}
} // namespace

MSnSpace* GxIMSnSpace::_Space()
{
    // The half is a base of every space.
    return static_cast<MSnSpace*>(this);
}

LFnGameWorld* GxIMSnSpace::_GameWorld()
{
    MSnUniverse* pUniverse = MSnDominator::GetUniverse(_Space()->BelongUniverseIndex(), FALSE);
    // Without a universe the lookup falls back to game world slot 0.
    G3DGameWorld* pWorld = G3DUniverse::FindSlot(pUniverse ? pUniverse->GxGameWorldIdx() : 0);
    return pWorld ? &pWorld->GetHandle() : nullptr;
}

GUtString GxIMSnSpace::_SharedName(const char* pFile)
{
    // File "sky" in scene "town" becomes "sky@town"; a null file gives "@town".
    GUtString sName(pFile ? pFile : "");
    sName += "@";
    sName += _Space()->GetSceneName();
    return sName;
}

int GxIMSnSpace::ReportedTextureOnmiFailures()
{
    return s_iReportedOmniFailures;
}

void GxIMSnSpace::_GxISetTextureOnmiFile(const char* pSceneName)
{
    // A name still saved here means no restore came since the last call, and it would be
    // overwritten below.
    GUT_ASSERT(m_sOldTexOnmiFile.Length() == 0);
    LFnGameWorld* pWorld = _GameWorld();
    if (!pWorld)
        return;
    const char* pTexturePath = pWorld->GetTexturePath();
    GUtString sPath(pTexturePath ? pTexturePath : "");
    // Adds the separator only where it is missing; an empty texture path gets none, so the scene
    // name stays relative.
    if (sPath.Length() > 0 && sPath[sPath.Length() - 1] != '\\')
        sPath += "\\";
    sPath += pSceneName ? pSceneName : "";
    // Read before the load, which may replace it. If no file was set, the saved name stays empty
    // and the restore does nothing.
    const char* pOld = pWorld->QueryOmniFileName(TEXTURE_OMNI_KIND);
    m_sOldTexOnmiFile = pOld ? pOld : "";
    // The load comes first in the condition, so it runs on each call; the limit holds back just
    // the message and the count.
    if (!pWorld->LoadOmniFile(sPath.c_str(), TEXTURE_OMNI_KIND) &&
        s_iReportedOmniFailures < MAX_REPORTED_OMNI_FAILURES)
    {
        debug_out.DisplayMsg(0, "GxIMSnSpace::_GxISetTextureOnmiFile error!", "fail to load Omni file -- %s",
                             sPath.c_str());
        ++s_iReportedOmniFailures;
    }
}

void GxIMSnSpace::_GxIRestoreTextureOnmiFile()
{
    if (m_sOldTexOnmiFile.Length() == 0)
        return;
    LFnGameWorld* pWorld = _GameWorld();
    if (pWorld && !pWorld->LoadOmniFile(m_sOldTexOnmiFile.c_str(), TEXTURE_OMNI_KIND))
        debug_out.DisplayMsg(0, "GxIMSnSpace::_GxIRestoreTextureOnmiFile error!",
                             "fail to load Omni file -- %s", m_sOldTexOnmiFile.c_str());
    // Cleared even when the load failed, so that the next _GxISetTextureOnmiFile passes its
    // assertion.
    m_sOldTexOnmiFile = "";
}

G3DNode* GxIMSnSpace::_GxICreateXoNode(const GXpDummy* pRecord, int iUniverseIdx, int iSceneIdx)
{
    // The record supplies nothing but its controller; the node is made without a file name.
    const GXpController* pController = pRecord ? AnimatedController(pRecord->m_pController) : nullptr;
    return new G3DXoNode(nullptr, TRUE, iUniverseIdx, iSceneIdx, pController, FALSE, TRUE);
}

G3DNode* GxIMSnSpace::_GxICreateAudioNode(const char* pFile, const MSn3DAudioListData*, int iUniverseIdx,
                                          int iSceneIdx)
{
    return new G3DDfAudioNode(pFile, TRUE, iUniverseIdx, iSceneIdx, FALSE, TRUE);
}

G3DNode* GxIMSnSpace::_GxICreateStreamedXoNode(const char* pFile, int iShow, const char* pFirstFile,
                                               int iFirstOffset, const char* pSecondFile, int iSecondOffset,
                                               int iUniverseIdx, int iSceneIdx)
{
    const GUtString sName = _SharedName(pFile);
    // Made with loading off, since the two rounds that tell where its data lies are set
    // afterwards.
    G3DXoNode* pNode = new G3DXoNode(sName.c_str(), FALSE, iUniverseIdx, iSceneIdx, nullptr, FALSE, TRUE);
    pNode->SetStream(nullptr);
    // The rounds are set only when the node has a stream; the node is returned either way.
    if (G3DXoNodeRawDataStream* pStream = pNode->GetStream())
    {
        pStream->SetRound(0, GUtRawDataStreamManager::GetFileID(pFirstFile ? pFirstFile : ""), iFirstOffset);
        pStream->SetRound(1, GUtRawDataStreamManager::GetFileID(pSecondFile ? pSecondFile : ""),
                          iSecondOffset);
    }
    pNode->IViolentShow(iShow, 0);
    return pNode;
}

G3DNode* GxIMSnSpace::_GxICreateSkyNode(const char* pFile, GXpModel* pModel, int iUniverseIdx, int iSceneIdx)
{
    const GXpController* pController = pModel ? AnimatedController(pModel->m_pController) : nullptr;
    const GUtString sName = _SharedName(pFile);
    G3DXoNode* pNode = nullptr;
    // A sky node already shared under this name is reused, and the model is then needed only for
    // its controller and colour flag.
    if (G3DDfNode::IFindSharedNode(sName, iUniverseIdx, iSceneIdx))
    {
        pNode = new G3DXoNode(sName.c_str(), TRUE, iUniverseIdx, iSceneIdx, pController, FALSE, TRUE);
        if (pModel && pModel->HasVertexColours())
            pNode->CaptureVertexColours(nullptr);
        return pNode;
    }
    if (pModel)
    {
        MSnUniverse* pUniverse = MSnDominator::GetUniverse(_Space()->BelongUniverseIndex(), FALSE);
        // Without a universe the mipmap settings are all 0.
        pModel->CreateNode(iUniverseIdx, iSceneIdx, pUniverse ? pUniverse->UseMipMapFormat() : 0,
                           pUniverse ? pUniverse->MipMapLevel() : 0, pUniverse ? pUniverse->MipMapCount() : 0,
                           0);
        // When the model yields no engine node, control drops to the load from file at the end.
        if (pModel->GetNode())
        {
            pNode =
                new G3DXoNode(pModel->GetNode(), iUniverseIdx, iSceneIdx, pController, TRUE, sName.c_str());
            if (pModel->HasVertexColours())
                pNode->CaptureVertexColours(nullptr);
            // pNode now wraps the engine node, so the model's link to it is cleared.
            pModel->SetNode(0, FALSE);
            return pNode;
        }
    }
    // The last resort uses the plain file name, not the one joined with the scene, so an
    // IFindSharedNode search for sName does not ask for this node's name.
    return new G3DXoNode(pFile, TRUE, iUniverseIdx, iSceneIdx, pController, FALSE, TRUE);
}
