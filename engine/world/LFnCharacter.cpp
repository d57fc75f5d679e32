/*
 * Gives scripts a character by id: every method looks the id up in the character table and passes
 * the call to the iL3DCharacter found. The With helpers do this for most calls and supply the
 * result for a stale id, while Move adds a check for the base node and serves the calls that move
 * or turn the body. Some methods do work of their own first, such as resolving a second id,
 * checking a file name or limiting a number. Batch loading also hands a small heap object to the
 * character, whose ownership depends on whether a load was queued.
 */
#include "engine/world/LFnCharacter.h"

#include "engine/objects/iL3DCharacter.h"
#include "engine/objects/iL3DNode.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iL3DScene.h"

#include "KLib/Utility/GUtLog.h"
#include "Platform/PfFile.h"

#include <string>

namespace
{
// The type of the stale value fixes the return type, and the result of f is converted to it. So 0u
// suits ids, -1 counts and -1.0f times; a plain 0 with a callable that gives a float would cut the
// fraction off.
template <typename R, typename F> R With(uint32_t uID, R stale, F f)
{
    iL3DCharacter* p = KxFindCharacter(uID);
    return p ? f(p) : stale;
}

// Chosen when no stale value is passed: f is skipped for an unknown id and the caller learns
// nothing of it.
template <typename F> void With(uint32_t uID, F f)
{
    if (iL3DCharacter* p = KxFindCharacter(uID))
        f(p);
}

// A move of the whole body: -3 without a character or base node; the result is the last status.
template <typename F> int Move(uint32_t uID, F f)
{
    iL3DCharacter* p = KxFindCharacter(uID);
    // A stale id and a character with no base node give the same -3, so the caller cannot tell
    // them apart. Past this test, f may rely on the base node being there.
    if (!p || !p->GetBaseNode())
        return -3;
    return f(p);
}

// The script's completion and its data, carried through the character's own callback.
struct CompletionHop
{
    LFnCharacter::Completion pCompletion;
    void* pUserData;
    // The callback's number is dropped, since the script's completion takes only its data. The hop
    // deletes itself at the end, so this must run at most once for each hop.
    static void Run(void* p, int)
    {
        auto* hop = static_cast<CompletionHop*>(p);
        // A script may load without a completion; the hop still has to run so that it is freed.
        if (hop->pCompletion)
            hop->pCompletion(hop->pUserData);
        delete hop;
    }
};

// A file name a script writes to stays inside the working folder.
bool WritableName(const char* pFile, std::string& sOut)
{
    // Null is tested before the join. The caller may use sOut only after a true result, and must
    // open that path rather than the name it was given.
    if (!pFile || !Pf::JoinInsideFolder("", pFile, sOut))
    {
        // The placeholder text is needed because printing a null pointer with %s is undefined.
        // SaveMotionSkip comes through here too, so its refusals are logged under the same name.
        debug_out.DisplayMsg(1, "ERROR", "SaveMotion() refused the name %s", pFile ? pFile : "(null)");
        return false;
    }
    return true;
}
} // namespace

NODEid LFnCharacter::GetBase()
{
    return With(m_uObjectID, 0u, [](iL3DCharacter* p) { return p->GetBase(); });
}

NODEid LFnCharacter::Find(const char* pName)
{
    // A null name gives 0, the same as a stale character, without reaching the character's own
    // search.
    return With(m_uObjectID, 0u, [&](iL3DCharacter* p) { return pName ? p->Find(pName) : 0u; });
}

NODEid LFnCharacter::Find(int iIndex)
{
    return With(m_uObjectID, 0u, [&](iL3DCharacter* p) { return p->GetPart(iIndex); });
}

int LFnCharacter::GetPartNumber()
{
    // The stale result is -1 rather than 0, which lets a script tell a missing character from one
    // with no parts. The skin and segment counts do the same.
    return With(m_uObjectID, -1, [](iL3DCharacter* p) { return p->GetPartNumber(); });
}

int LFnCharacter::GetSkinNumber()
{
    return With(m_uObjectID, -1, [](iL3DCharacter* p) { return p->GetSkinNumber(); });
}

NODEid LFnCharacter::GetSkin(int iIndex)
{
    return With(m_uObjectID, 0u, [&](iL3DCharacter* p) { return p->GetSkin(iIndex); });
}

NODEid LFnCharacter::GetSkin(const char* pName)
{
    return With(m_uObjectID, 0u, [&](iL3DCharacter* p) { return pName ? p->GetSkin(pName) : 0u; });
}

int LFnCharacter::GetSegmentNumber()
{
    return With(m_uObjectID, -1, [](iL3DCharacter* p) { return p->GetSegmentNumber(); });
}

NODEid LFnCharacter::GetSegment(int iIndex)
{
    return With(m_uObjectID, 0u, [&](iL3DCharacter* p) { return p->GetSegment(iIndex); });
}

NODEid LFnCharacter::GetSegment(const char* pName)
{
    return With(m_uObjectID, 0u, [&](iL3DCharacter* p) { return pName ? p->GetSegment(pName) : 0u; });
}

int LFnCharacter::ApplySkin(NODEid uNode)
{
    return With(m_uObjectID, -1, [&](iL3DCharacter* p) { return p->ApplySkin(uNode); });
}

int LFnCharacter::ApplySegment(NODEid uNode, const char* pBone, int iMode)
{
    // The script names the bone but the character wants a part index, so the name is turned into
    // one here. A null name goes on as index -1.
    return With(m_uObjectID, -1, [&](iL3DCharacter* p)
                { return p->ApplySegment(uNode, pBone ? p->GetPartIndex(pBone) : -1, iMode); });
}

int LFnCharacter::TakeOffSkin(NODEid uNode)
{
    // Stale gives 0 here and in TakeOffSegment, while the Apply calls give -1, so a script cannot
    // use one test for both.
    return With(m_uObjectID, 0, [&](iL3DCharacter* p) { return p->TakeOffSkin(uNode); });
}

int LFnCharacter::TakeOffSegment(NODEid uNode)
{
    return With(m_uObjectID, 0, [&](iL3DCharacter* p) { return p->TakeOffSegment(uNode); });
}

void LFnCharacter::ChangeScene(SCENEid uScene)
{
    // The scene is resolved before the character, and an unknown scene leaves the character where
    // it is.
    iL3DScene* pScene = KxFindScene(uScene);
    if (pScene)
        With(m_uObjectID, [&](iL3DCharacter* p) { p->ChangeScene(pScene); });
}

CHARACTERid LFnCharacter::Copy(int bSkins)
{
    return With(m_uObjectID, 0u, [&](iL3DCharacter* p) { return p->Copy(bSkins); });
}

CHARACTERid LFnCharacter::Clone(int bSkins)
{
    return With(m_uObjectID, 0u, [&](iL3DCharacter* p) { return p->Clone(bSkins); });
}

void LFnCharacter::DeformSkins()
{
    // Scripts have no say in the two arguments; they are fixed at 0 and null.
    With(m_uObjectID, [](iL3DCharacter* p) { p->DeformSkins(0, nullptr); });
}

int LFnCharacter::LoadMotion(const char* pFile, int bAppend)
{
    return With(m_uObjectID, 0, [&](iL3DCharacter* p) { return p->LoadMotion(pFile, bAppend); });
}

int LFnCharacter::BatchLoadMotion(const char* pFile, int bAppend, void* pUserData, Completion pCompletion)
{
    return With(m_uObjectID, 0,
                [&](iL3DCharacter* p)
                {
                    // The hop is made before the call because the character stores its address
                    // along with the queued load. It must be on the heap, since the load finishes
                    // after this method has returned.
                    auto* hop = new CompletionHop{pCompletion, pUserData};
                    const int iBefore = p->m_iPendingLoads;
                    const int iResult = p->BatchLoadMotion(pFile, bAppend, hop, &CompletionHop::Run);
                    // The pending count decides who owns the hop. If it was 2 and is now 3, the
                    // load is queued and Run will free the hop; if it is still 2, it is freed
                    // here. This relies on the callback not running inside BatchLoadMotion itself,
                    // as the hop would then be freed twice.
                    if (p->m_iPendingLoads == iBefore)
                        delete hop; // nothing queued: the callback never runs
                    return iResult;
                });
}

int LFnCharacter::CheckBatchLoadStatus()
{
    return With(m_uObjectID, 0, [](iL3DCharacter* p) { return p->CheckBatchLoadStatus(); });
}

int LFnCharacter::SaveMotion(const char* pFile)
{
    std::string sPath;
    // The name is checked only once the character is found, so a stale id logs no refusal. A
    // refused name gives 0, as a stale id does.
    return With(m_uObjectID, 0,
                [&](iL3DCharacter* p) { return WritableName(pFile, sPath) ? p->SaveMotion(sPath.c_str()) : 0; });
}

int LFnCharacter::SaveMotionSkip(const char* pFile)
{
    std::string sPath;
    return With(m_uObjectID, 0,
                [&](iL3DCharacter* p) { return WritableName(pFile, sPath) ? p->SaveMotionSkip(sPath.c_str()) : 0; });
}

void LFnCharacter::ShareMotionWith(CHARACTERid uOther)
{
    // Both characters must exist. The other one is resolved here because the character takes it as
    // a pointer.
    iL3DCharacter* pOther = KxFindCharacter(uOther);
    if (pOther)
        With(m_uObjectID, [&](iL3DCharacter* p) { p->ShareMotionWith(pOther); });
}

void LFnCharacter::SetPoseSet(POSESETid uSet)
{
    // The set's id is passed on unresolved, unlike the scene in ChangeScene, so an unknown set is
    // left for the character to deal with.
    With(m_uObjectID, [&](iL3DCharacter* p) { p->SetPoseSet(uSet); });
}

POSESETid LFnCharacter::GetPoseSet()
{
    return With(m_uObjectID, 0u, [](iL3DCharacter* p) { return p->GetPoseSet(); });
}

void LFnCharacter::SetBlendTreeSet(BLENDTREESETid uSet)
{
    With(m_uObjectID, [&](iL3DCharacter* p) { p->SetBlendTreeSet(uSet); });
}

BLENDTREESETid LFnCharacter::GetBlendTreeSet()
{
    return With(m_uObjectID, 0u, [](iL3DCharacter* p) { return p->GetBlendTreeSet(); });
}

void LFnCharacter::SetPose(int iPose, float fFrame, int bDeform)
{
    // A negative start frame is raised to 0: -2.5 becomes 0, while 7.5 passes unchanged. GotoFrame
    // has no such limit and passes its frame as given.
    With(m_uObjectID, [&](iL3DCharacter* p) { p->SetPose(iPose, fFrame < 0.0f ? 0.0f : fFrame, bDeform); });
}

void LFnCharacter::SetPoseConnection(int iPose, int iNextPose, float fFrame, float fTurn, int bMovesBase,
                                     int bDeform)
{
    With(m_uObjectID,
         [&](iL3DCharacter* p) { p->SetPoseConnection(iPose, iNextPose, fFrame, fTurn, bMovesBase, bDeform); });
}

void LFnCharacter::ReplaceConnectPose(int iPose)
{
    With(m_uObjectID, [&](iL3DCharacter* p) { p->ReplaceConnectPose(iPose); });
}

void LFnCharacter::SetBlendTree(int iTree, float fTime, int bDeform)
{
    With(m_uObjectID, [&](iL3DCharacter* p) { p->SetBlendTree(iTree, fTime, bDeform); });
}

int LFnCharacter::SetPoseContinuous(int iPoseA, int iPoseB, float fTime, float fBlendStart, float fBlendEnd,
                                    int bMatch, int bDeform)
{
    return With(m_uObjectID, -1, [&](iL3DCharacter* p)
                { return p->SetPoseContinuous(iPoseA, iPoseB, fTime, fBlendStart, fBlendEnd, bMatch, bDeform); });
}

int LFnCharacter::SetPoseCrossBlending(int iPoseA, int iPoseB, float fTime, int bDeform)
{
    return With(m_uObjectID, -1,
                [&](iL3DCharacter* p) { return p->SetPoseCrossBlending(iPoseA, iPoseB, fTime, bDeform); });
}

int LFnCharacter::SetPoseCrossBlendingNew(int iPoseA, int iPoseB, float fTime, float fFramesBeforeEnd, int bDeform)
{
    // Converting a float that does not fit an int is undefined, so large values are first held to
    // one thousand million either way: 3e9 gives 1000000000. Values in between lose their fraction
    // toward zero, so 2.9 gives 2 and -2.9 gives -2.
    const int iFrames = fFramesBeforeEnd > 1e9f ? 1000000000 : fFramesBeforeEnd < -1e9f ? -1000000000
                                                                                       : static_cast<int>(fFramesBeforeEnd);
    return With(m_uObjectID, -1, [&](iL3DCharacter* p)
                { return p->SetPoseCrossBlendingNew(iPoseA, iPoseB, fTime, iFrames, bDeform); });
}

void LFnCharacter::GotoFrame(float fFrame, int bDeform)
{
    With(m_uObjectID, [&](iL3DCharacter* p) { p->GotoFrame(fFrame, bDeform); });
}

float LFnCharacter::NextFrame(float fStep, int iMode, int bDeform)
{
    // Shares the character's NextFrame with NextFrameWithMove. The fourth argument, 0 here and 1
    // there, is what sets the two apart; the three factors stay at 1 and the terrain, height,
    // align and collide arguments at 0.
    return With(m_uObjectID, -1.0f, [&](iL3DCharacter* p)
                { return p->NextFrame(fStep, iMode, bDeform, 0, 1.0f, 1.0f, 1.0f, 0, 0.0f, 0, 0); });
}

float LFnCharacter::NextFrameWithMove(float fStep, int iMode, int bDeform, float fForward, float fUp, float fRight,
                                      int bTerrain, float fHeight, int bAlign, int bCollide)
{
    return With(m_uObjectID, -1.0f,
                [&](iL3DCharacter* p)
                {
                    // The order matters: the factors go forward, up, right, and all three are
                    // floats, so a swap would compile without a word.
                    return p->NextFrame(fStep, iMode, bDeform, 1, fForward, fUp, fRight, bTerrain, fHeight, bAlign,
                                        bCollide);
                });
}

float LFnCharacter::CheckNextFrame(float fStep, int iMode, int* pPose)
{
    // With a stale id *pPose is not written, so only a result other than -1 says that the
    // character was asked.
    return With(m_uObjectID, -1.0f, [&](iL3DCharacter* p) { return p->CheckNextFrame(fStep, iMode, pPose); });
}

int LFnCharacter::GetTotalFrames()
{
    // Stale gives 0 frames, whereas the current pose and frame below give -1, because 0 is a
    // usable pose index and frame.
    return With(m_uObjectID, 0, [](iL3DCharacter* p) { return p->GetTotalFrames(); });
}

int LFnCharacter::GetCurrentPose()
{
    return With(m_uObjectID, -1, [](iL3DCharacter* p) { return p->GetCurrentPose(); });
}

float LFnCharacter::GetCurrentFrame()
{
    return With(m_uObjectID, -1.0f, [](iL3DCharacter* p) { return p->GetCurrentFrame(); });
}

float LFnCharacter::FPS()
{
    return With(m_uObjectID, 0.0f, [](iL3DCharacter* p) { return p->FPS(); });
}

void LFnCharacter::UseNodeBlend(int bOn)
{
    With(m_uObjectID, [&](iL3DCharacter* p) { p->UseNodeBlend(bOn); });
}

int LFnCharacter::UseNodeBlend()
{
    // Reads the character's flag directly, and the cast makes the callable's result match the int
    // stale value.
    return With(m_uObjectID, 0, [](iL3DCharacter* p) { return static_cast<int>(p->m_bNodeBlend); });
}

void LFnCharacter::CountMoveDistance(int iPose, int iFirst, int iLast, float* pOut)
{
    // A null output skips the whole call, since the distance has nowhere to go. On a stale id pOut
    // keeps what it held.
    if (pOut)
        With(m_uObjectID, [&](iL3DCharacter* p) { p->CountMoveDistance(iPose, iFirst, iLast, pOut); });
}

void LFnCharacter::DefineComposeMotion(int iIndex, int* pValues)
{
    With(m_uObjectID, [&](iL3DCharacter* p) { p->DefineComposeMotion(iIndex, pValues); });
}

int LFnCharacter::GetComposeMotionNumber()
{
    return With(m_uObjectID, -1, [](iL3DCharacter* p) { return p->GetComposeMotionNumber(); });
}

int LFnCharacter::GetComposeMotion(int iIndex, int* pOut)
{
    return With(m_uObjectID, 0, [&](iL3DCharacter* p) { return p->GetComposeMotion(iIndex, pOut); });
}

void LFnCharacter::DeleteComposeMotion(int iIndex)
{
    With(m_uObjectID, [&](iL3DCharacter* p) { p->DeleteComposeMotion(iIndex); });
}

void LFnCharacter::SetComposeMotion(int iIndex)
{
    With(m_uObjectID, [&](iL3DCharacter* p) { p->SetComposeMotion(iIndex); });
}

void LFnCharacter::SetVisible(int bVisible)
{
    With(m_uObjectID, [&](iL3DCharacter* p) { p->SetVisible(bVisible); });
}

int LFnCharacter::IsVisible()
{
    // Gives 0 for a hidden character and for a stale id alike.
    return With(m_uObjectID, 0, [](iL3DCharacter* p) { return p->IsVisible(); });
}

void LFnCharacter::ShowBones(int bShow)
{
    With(m_uObjectID, [&](iL3DCharacter* p) { p->ShowBones(bShow); });
}

void LFnCharacter::SetOpaque(float fOpacity)
{
    With(m_uObjectID, [&](iL3DCharacter* p) { p->SetOpaque(fOpacity); });
}

void LFnCharacter::SetRenderMode(int iMode)
{
    With(m_uObjectID, [&](iL3DCharacter* p) { p->SetRenderMode(iMode); });
}

void LFnCharacter::SetRenderOption(uint32_t uCode, uint32_t uValue)
{
    // The script's unsigned words are reinterpreted as signed with their bits kept, so 0xFFFFFFFF
    // arrives as -1.
    With(m_uObjectID,
         [&](iL3DCharacter* p) { p->SetRenderOption(static_cast<int>(uCode), static_cast<int>(uValue)); });
}

void LFnCharacter::GetPosition(float* pPosition, float* pFacing, float* pUp)
{
    With(m_uObjectID,
         [&](iL3DCharacter* p)
         {
             // The character's place is that of its base node. Without one the outputs are left as
             // they were, with no sign to the caller.
             if (iL3DNode* pBase = p->GetBaseNode())
                 pBase->GetPosition(pPosition, pFacing, pUp);
         });
}

void LFnCharacter::SetPosition(float* pPosition, float* pFacing, float* pUp)
{
    With(m_uObjectID,
         [&](iL3DCharacter* p)
         {
             // Goes straight to the base node and returns no status, unlike the Move calls below.
             if (iL3DNode* pBase = p->GetBaseNode())
                 pBase->SetPosition(pPosition, pFacing, pUp);
         });
}

int LFnCharacter::MoveForward(float fDistance, int bOnTerrain, float fHeight, int bAlign, int bCollide)
{
    // The collide flag comes last in each of these calls, after the terrain arguments where there
    // are any; the helper hands back the character's own status.
    return Move(m_uObjectID, [&](iL3DCharacter* p) { return p->MoveForward(fDistance, bOnTerrain, fHeight, bAlign, bCollide); });
}

int LFnCharacter::MoveRight(float fDistance, int bOnTerrain, float fHeight, int bAlign, int bCollide)
{
    return Move(m_uObjectID, [&](iL3DCharacter* p) { return p->MoveRight(fDistance, bOnTerrain, fHeight, bAlign, bCollide); });
}

int LFnCharacter::MoveUp(float fDistance, int bCollide)
{
    return Move(m_uObjectID, [&](iL3DCharacter* p) { return p->MoveUp(fDistance, bCollide); });
}

int LFnCharacter::TurnRight(float fAngle, int bCollide)
{
    return Move(m_uObjectID, [&](iL3DCharacter* p) { return p->TurnRight(fAngle, bCollide); });
}

int LFnCharacter::TiltUp(float fAngle, int bCollide)
{
    return Move(m_uObjectID, [&](iL3DCharacter* p) { return p->TiltUp(fAngle, bCollide); });
}

int LFnCharacter::Roll(float fAngle, int bCollide)
{
    return Move(m_uObjectID, [&](iL3DCharacter* p) { return p->Roll(fAngle, bCollide); });
}

void LFnCharacter::Probe(float fDistance, float fAngle)
{
    // Uses With rather than Move, so it has no -3 result and does not require a base node before
    // calling the character.
    With(m_uObjectID, [&](iL3DCharacter* p) { p->Probe(fDistance, fAngle); });
}

int LFnCharacter::PutOnTerrain(NODEid uTerrain, float fHeight)
{
    // Asks the base node directly, and gives 0 when the character or its base node is missing.
    return With(m_uObjectID, 0,
                [&](iL3DCharacter* p) { return p->GetBaseNode() ? p->GetBaseNode()->PutOnTerrain(uTerrain, fHeight) : 0; });
}

int LFnCharacter::GetSuggestDirection(float* pDirection, int bForward)
{
    // A missing base node and a null output are both answered with 0, and the output is then
    // untouched.
    return With(m_uObjectID, 0, [&](iL3DCharacter* p)
                { return p->GetBaseNode() && pDirection ? p->GetBaseNode()->GetSuggestDirection(pDirection, bForward) : 0; });
}

int LFnCharacter::QueryLastTFStatus()
{
    // Stale gives 0 here, not the -3 of the moves, so the result of the move itself is the one
    // that shows a missing character.
    return With(m_uObjectID, 0, [](iL3DCharacter* p) { return p->QueryLastTFStatus(); });
}

void LFnCharacter::SetCollisionWithNode(NODEid uPartner, int iOwnMode, int iPartnerMode, int bOwnFlag,
                                        int bPartnerFlag)
{
    // The partner goes on as an id, not looked up here. The own mode and flag belong to this
    // character and the partner ones to the other side, so swapping the two ends means swapping
    // both pairs.
    With(m_uObjectID, [&](iL3DCharacter* p)
         { p->SetCollisionWithNode(uPartner, iOwnMode, iPartnerMode, bOwnFlag, bPartnerFlag); });
}

void LFnCharacter::SetCollisionWithCharacter(CHARACTERid uPartner, int iOwnMode, int iPartnerMode, int bOwnFlag,
                                             int bPartnerFlag)
{
    With(m_uObjectID, [&](iL3DCharacter* p)
         { p->SetCollisionWithCharacter(uPartner, iOwnMode, iPartnerMode, bOwnFlag, bPartnerFlag); });
}

void LFnCharacter::ReleaseCollisionWithNode(NODEid uPartner)
{
    With(m_uObjectID, [&](iL3DCharacter* p) { p->ReleaseCollisionWithNode(uPartner); });
}

void LFnCharacter::ReleaseCollisionWithCharacter(CHARACTERid uPartner)
{
    With(m_uObjectID, [&](iL3DCharacter* p) { p->ReleaseCollisionWithCharacter(uPartner); });
}

int LFnCharacter::PerformCollision()
{
    return With(m_uObjectID, 0, [](iL3DCharacter* p) { return p->PerformCollision(); });
}
