#include "KLib/3D/G3DXoNode.h"

#include "KLib/3D/G3DUniverse.h"
#include "KLib/Exporter/GXpCommon.h"
#include "KLib/Exporter/GXpController.h"
#include "KLib/Utility/GUtAssert.h"
#include "KLib/Utility/GUtFilePath.h"
#include "KLib/Utility/GUtLog.h"
#include "KLib/Utility/GUtLogThrottle.h"
#include "Platform/PfFile.h"
#include "engine/objects/KxEngineConstants.h"
#include "engine/world/KxEngineTypes.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace
{
// Reads one model record at the stream's position; null, with the model deleted, when it is refused.
GXpModel* ReadModel(FILE* pFile)
{
    GXpModel* pModel = new GXpModel;
    if (!pModel->ReadFromFile(pFile))
    {
        delete pModel;
        return nullptr;
    }
    return pModel;
}

// The model's engine node in the slots, handed over: the model no longer deletes it.
NODEid TakeEngineNode(GXpModel& model, int iUniverseIdx, int iSceneIdx)
{
    GXpNode& node = model;
    node.CreateNode(iUniverseIdx, iSceneIdx);
    NODEid idNode = node.GetNode();
    node.SetNode(0, FALSE);
    return idNode;
}

BYTE ColourByte(float f)
{
    // Floats 3 to 5 are normals in uncoloured models: out-of-range values are cut, not converted blindly.
    return static_cast<BYTE>(std::clamp(f * 255.0f, 0.0f, 255.0f));
}
} // namespace

// ---------------------------------------------------------------------------------------------------------

G3DXoNodeRawDataStream::G3DXoNodeRawDataStream(G3DXoNode* pBelongXoNode_)
    : m_pModel(nullptr), pBelongXoNode(pBelongXoNode_)
{
    GUT_ASSERT(pBelongXoNode);
}

G3DXoNodeRawDataStream::G3DXoNodeRawDataStream(G3DXoNode* pBelongXoNode_, const GUtRawDataStream& source)
    : GUtRawDataStream(source), m_pModel(nullptr), pBelongXoNode(pBelongXoNode_)
{
    GUT_ASSERT(pBelongXoNode);
}

G3DXoNodeRawDataStream::~G3DXoNodeRawDataStream()
{
    delete m_pModel;
}

void G3DXoNodeRawDataStream::SetLoadRound(int iRound)
{
    GUT_ASSERT(iRound <= 2);
    _m_iLoadRound = iRound;
}

void G3DXoNodeRawDataStream::SetRound(int iRound, int iFileID, int iOffset)
{
    GUT_ASSERT(iRound >= 0 && iRound < _m_iLoadRound);
    _m_aiFileID[iRound] = iFileID;
    _m_aiFileOffset[iRound] = iOffset;
}

int G3DXoNodeRawDataStream::GetRoundFileID(int iRound) const
{
    return iRound >= 0 && iRound < MAX_LOAD_ROUND ? _m_aiFileID[iRound] : 0;
}

int G3DXoNodeRawDataStream::GetRoundOffset(int iRound) const
{
    return iRound >= 0 && iRound < MAX_LOAD_ROUND ? _m_aiFileOffset[iRound] : 0;
}

void* G3DXoNodeRawDataStream::LoadRound(int iRoundIdx, FILE* pFile)
{
    GUT_ASSERT(iRoundIdx < 2);
    if (iRoundIdx == 0)
    {
        delete m_pModel;
        m_pModel = ReadModel(pFile);
        return m_pModel;
    }
    GXpModel* pMotion = ReadModel(pFile);
    // Without a first model there is nothing to take the motion; the load fails as a whole.
    if (!pMotion || !m_pModel)
    {
        delete pMotion;
        delete m_pModel;
        m_pModel = nullptr;
        return nullptr;
    }
    delete m_pModel->m_pController;
    m_pModel->m_pController = pMotion->m_pController;
    pMotion->m_pController = nullptr;
    delete pMotion;
    return m_pModel;
}

void G3DXoNodeRawDataStream::OnLoadResult(void** ppResults)
{
    G3DXoNode& node = *pBelongXoNode;
    if (ppResults[0] && m_pModel)
    {
        GXpController* pController = m_pModel->m_pController && m_pModel->m_pController->GetFrameCount() >= 2
                                         ? m_pModel->m_pController
                                         : nullptr;
        NODEid idNode = TakeEngineNode(*m_pModel, node.m_iUniverseIdx, node.m_iSceneIdx);
        if (idNode)
        {
            node._ReleaseTheNode(1);
            node.m_bVertexColour = m_pModel->HasVertexColours() ? 1 : 0;
            node._CreateTheNode(1, idNode, 0);
            float fU, fV;
            m_pModel->GetScrollSpeed(fU, fV);
            node.ISetUVMove(fU, fV);
            node.ISetOpaque(m_pModel->GetOpacity());
        }
        node._ISetController(pController);
    }
    delete m_pModel;
    m_pModel = nullptr;
    GUtRawDataStream::OnLoadResult(ppResults);
}

// ---------------------------------------------------------------------------------------------------------

G3DXoNode::G3DXoNode(const char* pFile, BOOL bLoadNow, int iUniverseIdx, int iSceneIdx,
                     const GXpController* pController, BOOL bCreateEmpty, BOOL bShare)
    // The base would load a named file through the engine's loader: the node's own creation below
    // reads it instead.
    : G3DDfNode(pFile, pFile && *pFile ? FALSE : bLoadNow, iUniverseIdx, iSceneIdx, bCreateEmpty, TRUE)
{
    m_iNodeType = G3D_NODE_TYPE_XO;
    m_bShare = bShare ? 1 : 0;
    _ISetController(pController);
    if (bLoadNow)
        _CreateTheNode(0, 0, 0);
}

G3DXoNode::G3DXoNode(NODEid idNode, int iUniverseIdx, int iSceneIdx, const GXpController* pController,
                     BOOL bCreateEmpty, const char* pFile)
    : G3DDfNode(idNode, iUniverseIdx, iSceneIdx, bCreateEmpty, pFile)
{
    m_iNodeType = G3D_NODE_TYPE_XO;
    _ISetController(pController);
    if (bCreateEmpty && m_idINode == 0)
        _ICreateEmptyNode();
}

G3DXoNode::~G3DXoNode()
{
    delete m_pController;
    m_pController = nullptr;
    delete[] m_pVertexColours;
    m_pVertexColours = nullptr;
    delete m_pStream;
    m_pStream = nullptr;
}

void G3DXoNode::_ISetController(const GXpController* pController)
{
    delete m_pController;
    m_pController = nullptr;
    if (pController)
    {
        m_pController = new GXpController(*pController);
        m_pController->GoTo(m_pController->GetRangeStart());
    }
}

void G3DXoNode::SetStream(const GUtRawDataStream* pSource)
{
    delete m_pStream;
    m_pStream = pSource ? new G3DXoNodeRawDataStream(this, *pSource) : new G3DXoNodeRawDataStream(this);
    m_pStream->SetLoadRound(2);
}

G3DNode* G3DXoNode::IClone()
{
    G3DXoNode* pClone;
    if (m_sFileName.IsEmpty() && m_idINode != 0)
        pClone = new G3DXoNode(m_bShare ? m_fcNode.Clone() : m_fcNode.Copy(), m_iUniverseIdx, m_iSceneIdx,
                               m_pController, FALSE, nullptr);
    else if (m_pStream)
    {
        // A streamed node's name is no file the engine could load: the clone reads the same stream.
        pClone = new G3DXoNode(m_sFileName.c_str(), FALSE, m_iUniverseIdx, m_iSceneIdx, m_pController, FALSE,
                               TRUE);
        pClone->SetStream(m_pStream);
        if (m_idINode != 0)
            pClone->_CreateTheNode(0, 0, 0);
    }
    else
        pClone = new G3DXoNode(m_sFileName.c_str(), m_idINode != 0, m_iUniverseIdx, m_iSceneIdx,
                               m_pController, FALSE, TRUE);
    if (m_pController && pClone->m_pController)
        pClone->m_pController->GoTo(m_pController->GetCurrentFrame());
    pClone->m_iXOPose = m_iXOPose;
    if (m_bVertexColour)
        pClone->CaptureVertexColours(m_pVertexColours, m_iVertexColourBytes);
    if (m_pStream && !pClone->m_pStream)
        pClone->SetStream(m_pStream);
    return pClone;
}

BOOL G3DXoNode::IXOPose(int iPose, int iMode)
{
    if (!m_pController)
        return 0;
    m_iXOPose = iPose;
    return m_pController->SetPose(iPose, iMode);
}

void G3DXoNode::IXOFrame(int iFrame)
{
    if (!m_pController)
        return;
    int iCount = m_pController->GetFrameCount();
    if (iCount > 0 && iFrame > iCount)
        iFrame %= iCount;
    m_pController->GoTo(iFrame);
    ITransform(m_pController->GetMatrix(), 0);
}

BOOL G3DXoNode::IXONextFrame(int iSteps, BOOL bLoop)
{
    if (!m_pController || !m_pController->HasTransformKeys())
        return 0;
    return m_pController->Step(iSteps, bLoop);
}

BOOL G3DXoNode::IXOGetMatrix(float* pM12)
{
    if (!m_pController)
        return 0;
    std::memcpy(pM12, m_pController->GetMatrix(), 12 * sizeof(float));
    return 1;
}

BOOL G3DXoNode::IXOGetPosition(float* pV3)
{
    if (!m_pController || m_pController->GetScaleKeyCount() <= 0)
        return 0;
    const GMhVector& v = m_pController->GetScale();
    pV3[0] = v.x;
    pV3[1] = v.y;
    pV3[2] = v.z;
    return 1;
}

void G3DXoNode::IViolentShow(int iShow, int iLoadMode)
{
    if (!iShow)
        G3DDfNode::IViolentShow(0, 0);
    else if (!m_bViolentShow)
        IShow(iShow);
    else
    {
        G3DDfNode::IViolentShow(iShow, iLoadMode);
        if (m_pController)
            IXOFrame(m_pController->GetCurrentFrame());
    }
}

void G3DXoNode::_CreateTheNode(int iShow, NODEid idNode, int)
{
    if (m_pStream && m_idINode == 0 && idNode == 0)
    {
        // Background loading is not available: a non-blocking request loads at once as well.
        m_pStream->Load(0);
        return;
    }
    // The engine's own loader cannot read a scene-model file and would leave an empty engine node that
    // keeps the reader below from running: the base only adopts a given node, clones a cached master or
    // makes the empty node of a node without file.
    if (iShow && (idNode != 0 || m_sFileName.IsEmpty() || _IFindSharedNode() != 0))
        G3DDfNode::_CreateTheNode(iShow, idNode, 0);
    if (m_sFileName.IsEmpty())
    {
        if (m_bCreateEmpty && m_idINode == 0)
            _ICreateEmptyNode();
    }
    else
    {
        if (m_idINode == 0)
            _ILoadModel(m_sFileName.c_str());
        if (m_bCreateEmpty && m_idINode == 0)
            _ICreateEmptyNode();
        if (m_bVertexColour)
            CaptureVertexColours(nullptr, 0);
    }
    // A shown node is made, even without an engine node, as the base's creation leaves it; made at
    // once (show 0) it waits again only when nothing was built, so that a later show tries again.
    if (iShow || m_idINode != 0)
        m_bViolentShow = 0;
}

void G3DXoNode::_ReleaseTheNode(int iFlag)
{
    if (iFlag)
        G3DDfNode::_ReleaseTheNode(iFlag);
}

float* G3DXoNode::_IVertexData(int& riCount)
{
    riCount = 0;
    if (m_idINode == 0)
        return nullptr;
    auto* pfVertex = static_cast<float*>(m_fcNode.GetTriangleData(TRIANGLE_VERTEX));
    if (!pfVertex)
        return nullptr;
    const auto* piLength = static_cast<const int*>(m_fcNode.GetTriangleData(TRIANGLE_VERTEX_LENGTH));
    const auto* piCount = static_cast<const int*>(m_fcNode.GetTriangleData(TRIANGLE_VERTEX_NUMBER));
    // Only the layout of 8 floats per vertex carries colours in floats 3 to 5; a model of another
    // layout is left untinted.
    if (!piLength || *piLength != 8 || !piCount || *piCount <= 0)
    {
        static GUtLogThrottle s_Throttle("G3DXoNode vertex layout");
        if (s_Throttle.Pass())
            debug_out.DisplayMsg(1, 2, "G3DXoNode::CaptureVertexColours() error !",
                                 "vertex length %d is not 8 (file:%s)", piLength ? *piLength : -1,
                                 m_sFileName.c_str());
        return nullptr;
    }
    riCount = *piCount;
    return pfVertex;
}

void G3DXoNode::CaptureVertexColours(const BYTE* pSource, int iSourceBytes)
{
    m_bVertexColour = 1;
    if (m_bViolentShow)
        return;
    int iCount = 0;
    const float* pfVertex = _IVertexData(iCount);
    if (!pfVertex)
        return;
    delete[] m_pVertexColours;
    m_iVertexColourBytes = iCount * 3;
    m_pVertexColours = new BYTE[m_iVertexColourBytes];
    for (int i = 0; i < iCount; ++i)
        for (int c = 0; c < 3; ++c)
            m_pVertexColours[i * 3 + c] = ColourByte(pfVertex[i * 8 + 3 + c]);
    // A source from a node of another vertex count gives what both arrays hold.
    if (pSource && iSourceBytes > 0)
        std::memcpy(m_pVertexColours, pSource,
                    static_cast<size_t>(std::min(iSourceBytes, m_iVertexColourBytes)));
}

void G3DXoNode::ApplyColour(float fSubR, float fSubG, float fSubB, float fAddR, float fAddG, float fAddB)
{
    if (m_idINode == 0 || !m_pVertexColours)
        return;
    int iCount = 0;
    float* pfVertex = _IVertexData(iCount);
    if (!pfVertex)
        return;
    // The engine node may have been made again with another vertex count since the capture.
    iCount = std::min(iCount, m_iVertexColourBytes / 3);
    const float afSub[3] = {fSubR, fSubG, fSubB};
    const float afAdd[3] = {fAddR, fAddG, fAddB};
    for (int i = 0; i < iCount; ++i)
        for (int c = 0; c < 3; ++c)
        {
            float f = m_pVertexColours[i * 3 + c] / 255.0f - afSub[c];
            if (afAdd[c] > 0.0f)
                f = afAdd[c] + f;
            pfVertex[i * 8 + 3 + c] = std::clamp(f, 0.125f, 1.0f);
        }
    m_fcNode.Update(UPDATE_VERTEX_COLOR_ONLY, 0);
}

// ---------------------------------------------------------------------------------------------------------

void G3DDfNode::_ILoadModel(const char* pFile)
{
    const GUtString sFile = pFile ? pFile : "";
    GUtFilePath path(sFile.ToUpper());
    LFnGameWorld& world = G3DUniverse::GetUniverse(m_iUniverseIdx).GetHandle();
    const char* pModelPath = world.GetModelPath();
    const std::string sFolder = pModelPath ? pModelPath : "";
    const bool bXO = path.GetExtension() == "XO";
    std::string sPath;
    // The name may come from a scene record: it opens only inside the model folder.
    if (!Pf::JoinInsideFolder(sFolder, bXO ? sFile.c_str() : std::string(sFile.c_str()) + ".xo", sPath))
    {
        debug_out.DisplayMsg(1, 2, "G3DDfNode::_ILoadModel() error !", "model name refused -%s",
                             sFile.c_str());
        return;
    }
    FILE* pStream = Pf::OpenStream(sPath, "rb");
    if (!pStream)
    {
        if (bXO)
        {
            debug_out.DisplayMsg(1, 2, "G3DDfNode::_ILoadModel() error !", "load XO model -%s fail",
                                 sPath.c_str());
            return;
        }
        GUT_ASSERT(m_idINode == 0);
        _IBindNode(G3DGetScene(m_iUniverseIdx, m_iSceneIdx).GetHandle().CreateNode(0));
        if (!m_fcNode.Load(sFile.c_str()))
            debug_out.DisplayMsg(1, 2, "G3DDfNode::_ILoadModel() error !", "load model -%s fail",
                                 sFile.c_str());
    }
    else
    {
        GXpModel* pModel = ReadModel(pStream);
        std::fclose(pStream);
        // A record the reader refused builds nothing.
        if (!pModel)
        {
            debug_out.DisplayMsg(1, 2, "G3DDfNode::_ILoadModel() error !", "load XO model -%s fail",
                                 sPath.c_str());
            return;
        }
        pModel->GetScrollSpeed(m_fUSpeed, m_fVSpeed);
        // Only the exported-model node keeps a controller.
        if (auto* pXo = dynamic_cast<G3DXoNode*>(this))
            if (pModel->m_pController && pModel->m_pController->GetFrameCount() >= 2)
                pXo->_ISetController(pModel->m_pController);
        NODEid idNode = TakeEngineNode(*pModel, m_iUniverseIdx, m_iSceneIdx);
        delete pModel;
        if (idNode)
            _IBindNode(idNode);
    }
    if (m_idINode != 0)
        _IReadMaterials();
}
