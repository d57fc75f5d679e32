// Motion files: the text format "lmt" and the binary "lss" (keys of every track, poses, blend trees and
// compose motions), finding and reading them at once or deferred, and the two text writers.
#include "engine/device/Kx2KFile.h"
#include "engine/objects/KxEngineConstants.h"
#include "engine/objects/KxFileSearch.h"
#include "engine/objects/KxMath.h"
#include "engine/objects/iL3DBlendTree.h"
#include "engine/objects/iL3DCharacter.h"
#include "engine/objects/iL3DMotionData.h"
#include "engine/objects/iL3DNode.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iL3DScene.h"
#include "engine/world/iLSyGameWorld.h"
#include "engine/world/iLSyOmniFile.h"

#include "KLib/Utility/GUtLog.h"
#include "Platform/PfAsyncRead.h"
#include "Platform/PfFile.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <map>
#include <string>
#include <vector>

namespace
{
// Bounds on what a file may ask for, so that a broken file is refused instead of exhausting memory.
const int kMaxFrames = 1000000;
// About 67 million floats. The root track and the part tracks are each held to this limit
// separately, counting the frames an append keeps as well as the new ones.
const int kMaxFloatsPerFile = 64 * 1024 * 1024;
const int kMaxSlot = 65535; // pose, tree and compose motion indices
// Checked before a buffer is sized, in the packed, plain and background reads alike. The limit
// also fits an int, so the casts of the data size in ReadFound cannot overflow.
const uint32_t kMaxMotionFileBytes = 256u * 1024u * 1024u;

// Logs and nothing more: each caller decides whether to return, leave its loop or skip the one
// record. The value is a long long so that 64-bit counts print whole.
void Refuse(const char* pWhat, long long iValue)
{
    debug_out.DisplayMsg(1, "ERROR", "Motion file: %s %lld refused", pWhat, iValue);
}

// A key of seven values into a track whatever its layout: an appended file may meet a track of another
// key format, whose keys are longer than what the file gives.
void StoreKey(iL3DNode* p, int iFrame, const float* pValues)
{
    // Zeroed beyond the seven values, so a track with a longer key layout takes zeros for the rest
    // instead of reading past the caller's array.
    float key[16] = {};
    std::memcpy(key, pValues, 7 * sizeof(float));
    p->ModifyMotionData(iFrame, key);
}

bool SameWord(const std::string& a, const char* b)
{
    return KxCompareName(a.c_str(), b, 1) == 1;
}

// Runs of separators count as one, so no token is ever empty: " 1.0  2.0\r" gives "1.0" and "2.0".
// The carriage return is a separator because the lines of a data block come here without being
// trimmed first.
std::vector<std::string> Tokens(const std::string& s)
{
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < s.size())
    {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r'))
            ++i;
        std::size_t j = i;
        while (j < s.size() && s[j] != ' ' && s[j] != '\t' && s[j] != '\r')
            ++j;
        if (j > i)
            out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

// The default is for an absent token only; a token that is there but holds no number gives 0.
int IntAt(const std::vector<std::string>& t, std::size_t i, int iDefault = 0)
{
    return i < t.size() ? static_cast<int>(std::strtol(t[i].c_str(), nullptr, 10)) : iDefault;
}

// An absent token gives the default, and text such as "nan", "inf" or a number too large for a
// float gives 0. That keeps non-finite values out of keys, weights and the frame rate.
float FloatAt(const std::vector<std::string>& t, std::size_t i, float fDefault = 0.0f)
{
    if (i >= t.size())
        return fDefault;
    const float f = std::strtof(t[i].c_str(), nullptr);
    return std::isfinite(f) ? f : 0.0f;
}

// Lines of a block through the engine's memory line reader.
class LineSource
{
  public:
    // Borrows the block without copying it, so the data must outlive the reader.
    LineSource(const char* pData, int iSize) : m_p(reinterpret_cast<const unsigned char*>(pData)), m_iSize(iSize) {}
    // False means the block is used up. A blank line in the middle is returned as an empty string
    // with true, because the data blocks count lines and must not stop there.
    bool Next(std::string& sLine)
    {
        if (m_iPos >= m_iSize)
            return false;
        int iUsed = 0;
        const int r = KxReadLineFromMemory(m_p + m_iPos, m_iSize - m_iPos, sLine, &iUsed);
        // Nothing consumed: jump to the end so that a caller's loop cannot spin on the same
        // position. Text already gathered is still handed out once.
        if (iUsed <= 0)
        {
            m_iPos = m_iSize;
            return r >= 0 && !sLine.empty();
        }
        m_iPos += iUsed;
        return r >= 0 || !sLine.empty();
    }

  private:
    const unsigned char* m_p;
    int m_iSize;
    int m_iPos = 0;
};

// What one read of a motion file builds up, and the steps both formats share.
struct MotionRead
{
    iL3DCharacter* c;
    // Where the file's frame 0 lands in the character's motion. Frame numbers from the file are
    // shifted by it before they reach a track or a pose.
    int iBase = 0;
    // Frames the file itself brings, without those already there. It stays 0 until SetFrames, so
    // the frame count has to come before the blocks that size tracks or count lines with it.
    int F = 0;
    uint32_t uKeyFormat = QUATERNION;
    // Set when the file has Y as its up axis; PartKey then turns the part keys to the engine's Z
    // up.
    bool bUpY = false;
    // Set by RootTrack. While it is false, End gives the base node a track without file data.
    bool bHadRoot = false;
    // Set by Pose. While it is false, End defines one pose over the whole of a fresh motion.
    bool bHadPoses = false;
    bool bFresh = false; // replaced, or appended to a character without frames
    // -1 makes End take frame 0 as the bind pose; with any other value End leaves the bind pose
    // alone.
    int iNaturalPose = 0;
    std::map<int, uint32_t> nodes; // the file's own blend node numbers, by id: a later line may free one

    explicit MotionRead(iL3DCharacter* p) : c(p) {}

    iLSyGameWorld* World() const { return c->m_pScene ? c->m_pScene->GetHost() : nullptr; }

    // Has to succeed before any other step. It settles whether the read replaces or appends, and
    // so the frame offset and the bind pose rule. A character without a base node is turned down
    // because the root track lives on that node.
    bool Begin(int bAppend)
    {
        iLSyGameWorld* pWorld = World();
        if (!pWorld || !c->m_pBase)
        {
            debug_out.DisplayMsg(1, "ERROR", "Motion file: the character has no base node or world");
            return false;
        }
        if (!bAppend)
            c->ClearMotion();
        // An append to a character without frames is handled as a replacement, with a new pose set
        // and offset 0.
        if (!bAppend || c->m_iTotalFrames <= 0)
        {
            c->SetPoseSet(pWorld->CreatePoseSet());
            bFresh = true;
            iBase = 0;
            iNaturalPose = -1;
        }
        else
        {
            // With 100 frames present, the file's frame 0 is stored as frame 100 and a pose over 0
            // to 49 becomes 100 to 149.
            iBase = c->m_iTotalFrames;
            iNaturalPose = 0; // anything but -1: the bind pose is kept unless the file says -1
        }
        return true;
    }

    bool SetFrames(long long n)
    {
        // The test of n alone comes first and keeps the sum after it from overflowing. With 900000
        // frames present, a file of 200000 is refused although each count is within the limit.
        if (n < 0 || n > kMaxFrames || iBase + n > kMaxFrames)
        {
            Refuse("frame count", n);
            return false;
        }
        F = static_cast<int>(n);
        // Holds the file's own count while the read goes on; End replaces it with the offset plus
        // F. Code that needs the full length has to wait for that.
        c->m_iTotalFrames = F;
        return true;
    }

    // Tracks of base + F keys, or F more on a track that exists.
    void Track(iL3DNode* p, uint32_t uFormat, int iClear) const
    {
        const iL3DNodeAnimation* a = p->GetAnimation();
        if (!bFresh && a->m_pMotionData && a->m_pMotionData->GetKeyCount() > 0)
            p->AllocateMotion(uFormat, F, iClear);
        else
        {
            // A node without earlier keys gets room for the old frames too, so file frame i still
            // belongs at iBase + i. Appending 50 frames to 100 gives such a node 150 keys.
            p->FreeMotion();
            p->AllocateMotion(uFormat, iBase + F, iClear);
        }
    }

    // The size is checked before the old track is touched. Seven floats per frame stand for four
    // of rotation and three of translation. A false result means the caller must not store root
    // keys.
    bool RootTrack()
    {
        if (static_cast<long long>(iBase + F) * 7 > kMaxFloatsPerFile)
        {
            Refuse("root keys", iBase + F);
            return false;
        }
        Track(c->m_pBase, uKeyFormat | POSITION | SPEED, 0);
        bHadRoot = true;
        return true;
    }

    // Floats per frame of the part tracks; -1 when too many.
    int PartFloats() const
    {
        // A part with translation takes 7 floats per frame, another part 4, and an empty slot
        // none. Thirty parts with one translated come to 29 * 4 + 7 = 123.
        long long n = 0;
        for (int i = 0; i < c->m_iPartCount; ++i)
            if (c->m_Parts[static_cast<std::size_t>(i)])
                n += c->m_PartTranslation[static_cast<std::size_t>(i)] ? 7 : 4;
        // The limit applies to the whole track length, not just the new frames. At 1000000 frames,
        // 67 floats per frame pass and 68 are refused.
        return n * (iBase + F) > kMaxFloatsPerFile ? -1 : static_cast<int>(n);
    }

    // The size check covers all parts together before the first track changes, so a refusal here
    // leaves the parts with the tracks they had. The caller fills in the keys afterwards.
    bool PartTracks()
    {
        if (PartFloats() < 0)
        {
            Refuse("part keys", iBase + F);
            return false;
        }
        for (int i = 0; i < c->m_iPartCount; ++i)
            if (iL3DNode* p = c->m_Parts[static_cast<std::size_t>(i)])
                Track(p, c->m_PartTranslation[static_cast<std::size_t>(i)] ? uKeyFormat | POSITION : uKeyFormat, 0);
        return true;
    }

    // One part key from file values (tx ty tz qw qx qy qz, or qw qx qy qz).
    void PartKey(iL3DNode* p, bool bTranslated, int iFrame, const float* v)
    {
        // Keys are kept as qw qx qy qz tx ty tz, while the file puts the translation first, so the
        // two halves change places here.
        float key[7] = {};
        const float* q = bTranslated ? v + 3 : v;
        key[0] = q[0];
        key[1] = q[1];
        // Y up to Z up: (x, y, z) becomes (x, -z, y), which takes the file's up vector (0, 1, 0)
        // to (0, 0, 1). The quaternion's vector part turns the same way as the translation below
        // and its w stays. Both must use the same mapping, or joints and offsets would disagree.
        key[2] = bUpY ? -q[3] : q[2];
        key[3] = bUpY ? q[2] : q[3];
        if (bTranslated)
        {
            key[4] = v[0];
            key[5] = bUpY ? -v[2] : v[1];
            key[6] = bUpY ? v[1] : v[2];
        }
        StoreKey(p, iBase + iFrame, key);
    }

    void Pose(int iIndex, int iStart, int iEnd, bool bFull, int iLoopStart, int iLoopEnd, int iBlend, int iConnect,
              float fSpeed, int iCurve)
    {
        // Both readers define their poses here. A negative index adds a pose to the set and any
        // other index defines that slot.
        iLSyPoseSet* pSet = KxFindPoseSet(c->m_uPoseSet);
        if (!pSet)
            return;
        if (iIndex > kMaxSlot)
        {
            Refuse("pose index", iIndex);
            return;
        }
        // Bounding the frame numbers first keeps the additions of iBase below within an int.
        for (int v : {iStart, iEnd, iLoopStart, iLoopEnd, iConnect})
            if (v < -kMaxFrames || v > kMaxFrames)
            {
                Refuse("pose frame", v);
                return;
            }
        const int s = iStart + iBase, e = iEnd + iBase;
        // The short form loops over the whole pose and connects at its end. With an offset of 100,
        // "DefinePose 3 0 49" gives start 100, end 149, loop 100 to 149 and connect frame 149,
        // with no blend frames, speed 1 and curve 0.
        const int ls = bFull ? iLoopStart + iBase : s;
        const int le = bFull ? iLoopEnd + iBase : e;
        const int cf = bFull ? iConnect + iBase : e;
        if (!bFull)
        {
            iBlend = 0;
            fSpeed = 1.0f;
            iCurve = 0;
        }
        if (iIndex < 0)
            pSet->NewPose(s, e, ls, le, iBlend, cf, fSpeed, iCurve);
        else
            pSet->DefinePose(iIndex, s, e, ls, le, iBlend, cf, fSpeed, iCurve);
        bHadPoses = true;
    }

    // Finds the node of a file number or creates it, so a line may name a child that is only
    // described further down; the later line then fills in the same node. Numbers outside 0 to 255
    // give null, and callers pass -1 for an absent field to get just that.
    iL3DBlendNode* Node(int iNumber)
    {
        if (iNumber < 0 || iNumber > 255)
            return nullptr;
        // The map holds ids, not pointers, so a node freed in the meantime shows up as a failed
        // lookup instead of a dangling pointer.
        auto it = nodes.find(iNumber);
        if (it != nodes.end())
            if (iL3DBlendNode* p = KxFindBlendNode(it->second))
                return p;
        // New, or freed when a later line replaced it as a child: a node of that number again.
        iLSyGameWorld* pWorld = World();
        const uint32_t uID = pWorld ? pWorld->CreateBlendNode() : 0;
        nodes[iNumber] = uID;
        return KxFindBlendNode(uID);
    }

    // The set is created at the first tree that needs it. An append that finds a set on the
    // character adds to that one.
    iLSyBlendTreeSet* Trees()
    {
        if (!KxFindBlendTreeSet(c->m_uBlendTreeSet) && World())
            c->SetBlendTreeSet(World()->CreateBlendTreeSet());
        return KxFindBlendTreeSet(c->m_uBlendTreeSet);
    }

    // Closes every read that got past Begin, including one cut short by a refused chunk. The order
    // counts: tracks and total length first, then the default pose, the skins and the bind pose,
    // and the starting pose last.
    void End()
    {
        // Without root data the base node still needs a track over all frames. The last argument
        // is 1 here and 0 in RootTrack, where the file's keys follow.
        if (!bHadRoot)
            Track(c->m_pBase, uKeyFormat | POSITION, 1);
        c->m_iTotalFrames = iBase + F;
        // For a fresh file of 50 frames this is pose 0 over frames 0 to 49 with connect frame 50.
        // No offset is added because iBase is 0 whenever bFresh is set.
        if (!bHadPoses && bFresh)
            if (iLSyPoseSet* pSet = KxFindPoseSet(c->m_uPoseSet))
                pSet->DefinePose(0, 0, F - 1, -1, -1, 0, F, 1.0f, 0);
        for (iL3DNode* pSkin : c->m_Skins)
            if (pSkin)
                c->PrepareSkin(pSkin);
        // Frame 0 of the whole motion: after an append that asks for -1, this is the first frame
        // of the motion that was there before.
        if (iNaturalPose == -1)
            c->SetNaturalPose(0);
        // After an append the character stays in the pose it was playing.
        if (bFresh)
            c->SetPose(0, 0.0f, 1);
    }
};
} // namespace

// ---------------------------------------------------------------- text reader

int iL3DCharacter::ReadMotionText(const char* pData, int iSize, int bAppend)
{
    // Goes through the text by keyword; a root or part block then takes the next F lines for
    // itself. Order in the text matters: the frame count, up direction and key format come before
    // the blocks that use them, and a pose before the blend leaf that names it. Unknown keywords
    // are passed over. Once Begin has succeeded the result is 1, even if single lines were
    // refused.
    if (!pData || iSize < 0)
        return 0;
    MotionRead r(this);
    if (!r.Begin(bAppend))
        return 0;
    LineSource lines(pData, iSize);
    std::string sLine;
    while (lines.Next(sLine))
    {
        KxTrimString(sLine);
        // Blank lines and remarks are skipped only between blocks. Inside a data block each line
        // counts as a frame.
        if (sLine.empty() || sLine[0] == '#')
            continue;
        const std::vector<std::string> t = Tokens(sLine);
        if (t.empty())
            continue;
        const std::string& k = t[0];
        if (SameWord(k, "fps"))
            m_fFrameRate = FloatAt(t, 1);
        else if (SameWord(k, "Frames"))
            r.SetFrames(t.size() > 1 ? std::strtoll(t[1].c_str(), nullptr, 10) : 0);
        else if (SameWord(k, "UpDirection"))
            r.bUpY = t.size() > 1 && SameWord(t[1], "Y");
        else if (SameWord(k, "Format"))
        {
            const std::string sName = t.size() > 1 ? t[1] : "";
            r.uKeyFormat = SameWord(sName, "RZXY") ? RZXY : SameWord(sName, "RYXZ") ? RYXZ : QUATERNION;
        }
        else if (SameWord(k, "DefinePose"))
        {
            if (t.size() < 4)
                continue;
            // Six words reach up to the loop end and make the long form; later fields have
            // defaults. "DefinePose 2 0 49 10 39" loops over 10 to 39, with 0 blend frames,
            // connect frame 49 (the end), speed 1 and curve 0.
            const bool bFull = t.size() >= 6;
            r.Pose(IntAt(t, 1), IntAt(t, 2), IntAt(t, 3), bFull, IntAt(t, 4), IntAt(t, 5), IntAt(t, 6),
                   IntAt(t, 7, IntAt(t, 3)), FloatAt(t, 8, 1.0f), IntAt(t, 9));
        }
        else if (SameWord(k, "Speed") || SameWord(k, "Distance") || SameWord(k, "Velocity"))
        {
            // After a refusal the data lines are not taken as a block: they come round as ordinary
            // lines and match no keyword.
            if (!r.RootTrack())
                continue;
            const bool bVelocity = SameWord(k, "Velocity");
            const bool bDistance = SameWord(k, "Distance");
            std::vector<float> positions;
            std::string sData;
            for (int i = 0; i < r.F && lines.Next(sData); ++i)
            {
                const std::vector<std::string> v = Tokens(sData);
                // The three values of the line go to the translation half of the key, and Velocity
                // lines add the rotation after them. A line that is too short is filled up with
                // zeros.
                float key[7] = {0, 0, 0, 0, FloatAt(v, 0), FloatAt(v, 1), FloatAt(v, 2)};
                if (bVelocity)
                    for (int q = 0; q < 4; ++q)
                        key[q] = FloatAt(v, static_cast<std::size_t>(3 + q));
                // Distance lines are positions, and a step needs the position of the next frame
                // too, so they are gathered before any key is stored.
                if (bDistance)
                    positions.insert(positions.end(), key + 4, key + 7);
                else
                    StoreKey(m_pBase, r.iBase + i, key);
            }
            if (bDistance)
            {
                // Counts the lines really read, which can be fewer than F when the text ends
                // early. Positions 0, 2, 5 along one axis become the steps 2, 3, 0: the last frame
                // has no successor and stands still.
                const int n = static_cast<int>(positions.size() / 3);
                for (int i = 0; i < n; ++i)
                {
                    float key[7] = {0, 0, 0, 0, 0, 0, 0};
                    if (i + 1 < n)
                        for (int q = 0; q < 3; ++q)
                            key[4 + q] = positions[static_cast<std::size_t>((i + 1) * 3 + q)] -
                                         positions[static_cast<std::size_t>(i * 3 + q)];
                    StoreKey(m_pBase, r.iBase + i, key);
                }
            }
        }
        else if (SameWord(k, "Motion"))
        {
            if (!r.PartTracks() || r.uKeyFormat != QUATERNION)
                continue; // other key formats: tracks only, their data lines fall through as unknown
            std::string sData;
            for (int i = 0; i < r.F && lines.Next(sData); ++i)
            {
                // The line is split by the character's own parts, in slot order, and not by the
                // number that follows the Motion keyword. Empty slots take no values. A file
                // therefore fits a character whose parts have the same order and translation
                // flags.
                const std::vector<std::string> v = Tokens(sData);
                std::size_t at = 0;
                for (int s = 0; s < m_iPartCount; ++s)
                {
                    iL3DNode* p = m_Parts[static_cast<std::size_t>(s)];
                    if (!p)
                        continue;
                    const bool bTranslated = m_PartTranslation[static_cast<std::size_t>(s)] != 0;
                    const int n = bTranslated ? 7 : 4;
                    float values[7];
                    for (int q = 0; q < n; ++q)
                        values[q] = FloatAt(v, at + static_cast<std::size_t>(q));
                    at += static_cast<std::size_t>(n);
                    r.PartKey(p, bTranslated, i, values);
                }
            }
        }
        else if (SameWord(k, "Natural_pose"))
            r.iNaturalPose = IntAt(t, 1);
        else if (SameWord(k, "BlendTree"))
        {
            const int iTree = IntAt(t, 1);
            // A line without a node number gives -1, so no node, and the line is dropped before a
            // tree set would be created for it.
            iL3DBlendNode* pNode = r.Node(IntAt(t, 2, -1));
            iLSyBlendTreeSet* pTrees = pNode ? r.Trees() : nullptr;
            if (!pTrees)
                continue;
            if (iTree > kMaxSlot)
                Refuse("tree index", iTree);
            else if (iTree < 0)
                pTrees->NewTree(pNode);
            else
                pTrees->DefineTree(iTree, pNode);
        }
        else if (SameWord(k, "BLENDNODE"))
        {
            // A node line needs at least number, name and kind; the meaning of the fields after
            // those depends on the kind.
            iL3DBlendNode* pNode = t.size() > 3 ? r.Node(IntAt(t, 1, -1)) : nullptr;
            if (!pNode)
                continue;
            pNode->SetName(t[2].c_str());
            switch (IntAt(t, 3))
            {
            case KX_BLEND_ANIMATION:
            {
                const iLSyPoseSet* pSet = KxFindPoseSet(m_uPoseSet);
                const iL3DPose* pPose = pSet ? pSet->GetPose(IntAt(t, 4)) : nullptr;
                if (!pPose)
                {
                    Refuse("blend leaf of an undefined pose", IntAt(t, 4));
                    break;
                }
                // The leaf runs over the pose's loop, counted from 0: a loop length of 30 gives
                // the range 0 to 29. The length comes from the pose, which is why the pose has to
                // be defined already.
                pNode->SetAnimation(IntAt(t, 4), 0.0f, static_cast<float>(pPose->m_iLoopLength - 1), 1.0f);
                pNode->SetWeight(FloatAt(t, 5), FloatAt(t, 6));
                break;
            }
            case KX_BLEND_CROSSFADE:
            {
                // The children are looked up or created by number. The weights are set only if the
                // blend accepted both.
                iL3DBlendNode* pFirst = r.Node(IntAt(t, 4, -1));
                iL3DBlendNode* pSecond = r.Node(IntAt(t, 5, -1));
                if (pFirst && pSecond && pNode->SetCrossFadeBlend(pFirst, pSecond, FloatAt(t, 6)))
                    pNode->SetWeight(FloatAt(t, 7), FloatAt(t, 8));
                break;
            }
            case KX_BLEND_CONTINUOUS:
            {
                iL3DBlendNode* pFirst = r.Node(IntAt(t, 4, -1));
                iL3DBlendNode* pSecond = r.Node(IntAt(t, 5, -1));
                // The two numbers after the children are the start and the end of the blend;
                // WriteBlendNode adds the length to the start to write the second.
                if (pFirst && pSecond && pNode->SetContinuousBlend(pFirst, pSecond, FloatAt(t, 6), FloatAt(t, 7)))
                    pNode->SetWeight(FloatAt(t, 8), FloatAt(t, 9));
                break;
            }
            default:
                break;
            }
        }
        else if (SameWord(k, "ComposeMotion"))
        {
            const int iIndex = IntAt(t, 1);
            std::string sData;
            // The tree list is the next line. It is taken before the index is checked, so that a
            // refused index does not leave its list behind to be read as a keyword line. If the
            // text ends here, the loop is left but End still runs.
            if (!lines.Next(sData))
                break;
            if (iIndex < 0 || iIndex > kMaxSlot)
            {
                Refuse("compose motion index", iIndex);
                continue;
            }
            const std::vector<std::string> v = Tokens(sData);
            // One entry more than there are parts, the same count that SaveMotion writes. Entries
            // the line does not give stay 0.
            std::vector<int32_t> trees(static_cast<std::size_t>(m_iPartCount) + 1, 0);
            for (std::size_t q = 0; q < trees.size(); ++q)
                trees[q] = IntAt(v, q);
            DefineComposeMotion(iIndex, trees.data());
        }
    }
    r.End();
    return 1;
}

// ---------------------------------------------------------------- binary reader

namespace
{
// Little-endian, put together byte by byte, so the result depends neither on the machine's byte
// order nor on alignment, which chunk sizes do not guarantee. The bytes 10 27 00 00 give 10000.
uint32_t Word(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// Takes the bits as they are and turns NaN and infinity into 0, the same rule that FloatAt keeps
// for text.
float Real(const unsigned char* p)
{
    const uint32_t u = Word(p);
    float f;
    std::memcpy(&f, &u, sizeof f);
    return std::isfinite(f) ? f : 0.0f;
}

// Four bytes without a terminator, so shorter tags are padded with spaces, as in "SPD " and "NP
// ".
bool Tag(const unsigned char* p, const char* pTag)
{
    return std::memcmp(p, pTag, 4) == 0;
}
} // namespace

int iL3DCharacter::ReadMotionBinary(const char* pData, int iSize, int bAppend)
{
    // A 16-byte header gives the offset and size of the chunk area at bytes 8 and 12. Each chunk
    // is a tag, a payload size and the payload. An "LMT " payload starts with three words (up
    // axis, frame count, key format) followed by sub-chunks built the same way. Once Begin has
    // succeeded the result is 1, even when a chunk was refused and the rest left unread.
    const auto* b = reinterpret_cast<const unsigned char*>(pData);
    if (!b || iSize < 16 || !Tag(b, "LSS "))
        return 0;
    const uint32_t uArea = Word(b + 8);
    const uint32_t uAreaSize = Word(b + 12);
    const auto uTotal = static_cast<uint32_t>(iSize);
    // Compared by subtraction because the sum could wrap: offset 16 with size 0xFFFFFFFF would add
    // up to 15 and pass.
    if (uArea > uTotal || uAreaSize > uTotal - uArea)
    {
        Refuse("chunk area", static_cast<long long>(uArea));
        return 0;
    }
    // Begin may clear the character's motion, so the header is checked first: a file with a bad
    // header leaves the motion as it was.
    MotionRead r(this);
    if (!r.Begin(bAppend))
        return 0;
    const unsigned char* pArea = b + uArea;
    for (uint32_t at = 0; at + 8 <= uAreaSize;)
    {
        const uint32_t uPayload = Word(pArea + at + 4);
        // The loop condition guarantees the 8 header bytes, so the subtraction cannot go below
        // zero.
        if (uPayload > uAreaSize - at - 8)
        {
            Refuse("chunk size", uPayload);
            break;
        }
        const unsigned char* p = pArea + at + 8;
        // Moved on before the payload is handled, so that each continue below lands on the next
        // chunk. The sub-chunk loop does the same.
        at += 8 + uPayload;
        if (!Tag(p - 8, "LMT ") || uPayload < 12)
            continue;
        r.bUpY = Word(p) == 1;
        // Read as signed, so a count with the top bit set turns negative and is refused. Without a
        // valid count no track can be sized, and the read stops there.
        if (!r.SetFrames(static_cast<int32_t>(Word(p + 4))))
            break;
        // Only the low 24 bits name the key format; a value that is neither RZXY nor RYXZ is taken
        // as quaternions.
        const uint32_t uFormat = Word(p + 8) & 0xFFFFFFu;
        r.uKeyFormat = uFormat == RZXY || uFormat == RYXZ ? uFormat : QUATERNION;
        for (uint32_t s = 12; s + 8 <= uPayload;)
        {
            const uint32_t uSize = Word(p + s + 4);
            if (uSize > uPayload - s - 8)
            {
                Refuse("sub-chunk size", uSize);
                break;
            }
            const unsigned char* d = p + s + 8;
            const unsigned char* pTag = p + s;
            s += 8 + uSize;
            const auto F = static_cast<uint32_t>(r.F);
            if (Tag(pTag, "POSE"))
            {
                // Records of nine words, always in the long form. A remainder shorter than a
                // record is ignored: 80 bytes hold two poses and 8 unused bytes. The curve at byte
                // 28 comes before the speed at byte 32, the reverse of the order Pose takes them
                // in.
                for (uint32_t k = 0; k + 36 <= uSize; k += 36)
                {
                    const unsigned char* q = d + k;
                    r.Pose(static_cast<int32_t>(Word(q)), static_cast<int32_t>(Word(q + 4)),
                           static_cast<int32_t>(Word(q + 8)), true, static_cast<int32_t>(Word(q + 12)),
                           static_cast<int32_t>(Word(q + 16)), static_cast<int32_t>(Word(q + 20)),
                           static_cast<int32_t>(Word(q + 24)), Real(q + 32), static_cast<int32_t>(Word(q + 28)));
                }
            }
            else if (Tag(pTag, "DIST") || Tag(pTag, "SPD ") || Tag(pTag, "VLTY"))
            {
                const bool bVelocity = Tag(pTag, "VLTY");
                // Bytes per frame: three floats, or seven when a rotation follows the velocity.
                const uint32_t uPer = bVelocity ? 28 : 12;
                // Checked before RootTrack, so data that is too short does not cost the base node
                // its track.
                if (static_cast<uint64_t>(F) * uPer > uSize)
                {
                    Refuse("root data size", uSize);
                    continue;
                }
                if (!r.RootTrack())
                    continue;
                for (uint32_t i = 0; i < F; ++i)
                {
                    const unsigned char* q = d + i * uPer;
                    float key[7] = {0, 0, 0, 0, Real(q), Real(q + 4), Real(q + 8)};
                    if (bVelocity)
                        for (int c = 0; c < 4; ++c)
                            key[c] = Real(q + 12 + 4 * c);
                    if (Tag(pTag, "DIST"))
                    {
                        // Positions become steps as in the text reader, but the next position is
                        // read straight from the chunk. key[4 + c] still holds this frame's
                        // position at that point. The last frame gets a zero step, which also
                        // avoids reading behind the data.
                        if (i + 1 < F)
                            for (int c = 0; c < 3; ++c)
                                key[4 + c] = Real(q + uPer + 4 * static_cast<uint32_t>(c)) - key[4 + c];
                        else
                            key[4] = key[5] = key[6] = 0.0f;
                    }
                    StoreKey(m_pBase, r.iBase + static_cast<int>(i), key);
                }
            }
            else if (Tag(pTag, "MOTN"))
            {
                const int iFloats = r.PartFloats();
                if (iFloats < 0 || !r.PartTracks() || r.uKeyFormat != QUATERNION)
                    continue;
                // Four bytes per float: 123 floats per frame over 60 frames need 29520 bytes. This
                // check is what lets the loop below read without testing again.
                if (static_cast<uint64_t>(F) * static_cast<uint64_t>(iFloats) * 4 > uSize)
                {
                    Refuse("part data size", uSize);
                    continue;
                }
                // One pointer runs through the whole chunk, frame by frame and part by part. It
                // moves only for filled slots, which matches the count from PartFloats.
                const unsigned char* q = d;
                for (uint32_t i = 0; i < F; ++i)
                    for (int k = 0; k < m_iPartCount; ++k)
                    {
                        iL3DNode* pPart = m_Parts[static_cast<std::size_t>(k)];
                        if (!pPart)
                            continue;
                        const bool bTranslated = m_PartTranslation[static_cast<std::size_t>(k)] != 0;
                        const int n = bTranslated ? 7 : 4;
                        float values[7];
                        for (int c = 0; c < n; ++c, q += 4)
                            values[c] = Real(q);
                        r.PartKey(pPart, bTranslated, static_cast<int>(i), values);
                    }
            }
            else if (Tag(pTag, "NP  ") && uSize >= 4)
                r.iNaturalPose = static_cast<int32_t>(Word(d));
        }
    }
    r.End();
    return 1;
}

// ---------------------------------------------------------------- finding and loading

namespace
{
bool ReadPacked(iLSyOmniFile* pOmni, std::vector<char>& data)
{
    // Expects the entry to be open and closes it on every path, so the caller must not. A negative
    // size is refused before the unsigned comparison, and an empty entry counts as read.
    const int iSize = pOmni->GetFileSize();
    if (iSize < 0 || static_cast<uint32_t>(iSize) > kMaxMotionFileBytes)
    {
        Refuse("file size", iSize);
        pOmni->CloseFile();
        return false;
    }
    data.resize(static_cast<std::size_t>(iSize));
    const bool bOk = iSize == 0 || pOmni->ReadFile(data.data(), iSize) == iSize;
    pOmni->CloseFile();
    return bOk;
}

bool ReadPlain(const std::string& sPath, std::vector<char>& data)
{
    // A file that cannot be opened gives false without a message. Once open it is closed on every
    // path, and reading fewer bytes than the file's size counts as a failure.
    Kx2KFile* pFile = Kx2KFile::Open(sPath.c_str(), Kx2KFile::kGenericRead, Kx2KFile::kFileShareRead,
                                     Kx2KFile::kOpenExisting, 0);
    if (!pFile)
        return false;
    const uint32_t uSize = Kx2KFile::GetSize(pFile);
    bool bOk = uSize != Kx2KFile::kInvalidFileSize && uSize <= kMaxMotionFileBytes;
    if (bOk)
    {
        data.resize(uSize);
        bOk = uSize == 0 || Kx2KFile::Read(pFile, data.data(), uSize) == uSize;
    }
    else
        Refuse("file size", uSize);
    Kx2KFile::Close(pFile);
    return bOk;
}

// Where a motion file is: the path, and the packed file kind (0 when in a folder); false when nowhere.
bool FindMotion(iL3DScene* pScene, const char* pName, std::string& sPath, int& iKind)
{
    // Looks in the packed files first and then in the folders, so a packed motion wins over a
    // loose one of the same name.
    iLSyGameWorld* pWorld = pScene ? pScene->GetHost() : nullptr;
    if (!pName || !pWorld)
        return false;
    std::string sFolder, sBase, sExt;
    KxSplitPath(pName, &sFolder, &sBase, &sExt);
    // The packed search takes writable buffers, so it is given copies; the folder search further
    // down needs the names as they were split.
    std::string sN = sBase, sE = sExt;
    iLSyOmniFile* p5 = pWorld->GetOmniFile(5);
    iLSyOmniFile* p1 = pWorld->GetOmniFile(1);
    if (iLSyOmniFile* pHit =
            KxFindFileInOmniFiles(sPath, sFolder.c_str(), sN.data(), sE.data(), p5, p1, "lss", "lmt", "lmt"))
    {
        // The kind is the number GetOmniFile takes, which lets LoadMotion get back to the archive
        // that holds the open entry.
        iKind = pHit == p5 ? 5 : 1;
        return true;
    }
    iKind = 0;
    return KxFindFile(sPath, sFolder.c_str(), sBase.c_str(), sExt.c_str(), pWorld->GetExtraPath(),
                      pWorld->GetCharacterPath(), "lss", "lmt", "lmt") == 1;
}

int ReadFound(iL3DCharacter* pCharacter, const std::string& sPath, const std::vector<char>& data, int bAppend)
{
    // The format is chosen by the extension of the path that was found, not by the content. Any
    // other extension gives 0 and leaves the character untouched.
    std::string sExt;
    const int iCode = KxSplitPath(sPath.c_str(), nullptr, nullptr, &sExt);
    if (iCode == KX_EXT_LMT)
        return pCharacter->ReadMotionText(data.data(), static_cast<int>(data.size()), bAppend);
    if (iCode == KX_EXT_LSS)
        return pCharacter->ReadMotionBinary(data.data(), static_cast<int>(data.size()), bAppend);
    return 0;
}

// What a background motion read carries to its completion; the character is found again by its id.
struct MotionLoadRequest
{
    uint32_t uCharacter = 0;
    std::string sPath;
    int bAppend = 0;
    void* pUserData = nullptr;
    KxMotionLoadCallback pCallback = nullptr;
    // Set for a packed read only. The archive can go away before the completion runs, so it is
    // checked with IsLive before use.
    iLSyBatchOmniFile* pArchive = nullptr;
    int iFd = -1;
    // The true length. The buffer of a folder read is longer, as it is rounded up to whole
    // sectors.
    int64_t iFileSize = 0;
    // The background read writes straight into this buffer, so it must not be resized before the
    // completion.
    std::vector<char> data;
};

// A failed read completes as well: the callback is told and the count drops, so waits end.
void FinishMotionRead(MotionLoadRequest* r, int bRead)
{
    // Null when the character was deleted while the read was under way; the callback and the
    // cleanup still have to happen.
    iL3DCharacter* pCharacter = KxFindCharacter(r->uCharacter);
    if (!bRead)
        debug_out.DisplayMsg(1, "ERROR", "Motion file: reading \"%s\" failed", r->sPath.c_str());
    if (pCharacter && pCharacter->m_iPendingLoads > 0)
        --pCharacter->m_iPendingLoads;
    // Called after the count has dropped, so a callback that looks at the character sees this load
    // as finished. It also runs when the character is gone, so the user data has to outlive the
    // read.
    if (r->pCallback)
        r->pCallback(r->pUserData, bRead);
    // The request has belonged to no smart pointer since the read was started; it ends here, and
    // no completion may use it afterwards.
    delete r;
}

void OnMotionEntryRead(void* pData)
{
    // Completion of a packed read. The data is copied out and the entry closed before the motion
    // is parsed, and failures on the way all end in FinishMotionRead with 0.
    auto* r = static_cast<MotionLoadRequest*>(pData);
    int bRead = 0;
    if (iLSyBatchOmniFile::IsLive(r->pArchive))
    {
        if (!r->pArchive->ReadFailed())
        {
            const int iSize = r->pArchive->GetFileSize();
            if (iSize >= 0 && static_cast<uint32_t>(iSize) <= kMaxMotionFileBytes)
            {
                r->data.resize(static_cast<std::size_t>(iSize));
                bRead = iSize == 0 || r->pArchive->ReadFile(r->data.data(), iSize) == iSize;
            }
        }
        // Closed after a failed read too, as long as the archive is still there.
        r->pArchive->CloseFile();
    }
    if (bRead)
        if (iL3DCharacter* pCharacter = KxFindCharacter(r->uCharacter))
            bRead = ReadFound(pCharacter, r->sPath, r->data, r->bAppend) ? 1 : 0;
    FinishMotionRead(r, bRead);
}
} // namespace

int iL3DCharacter::LoadMotion(const char* pName, int bAppend)
{
    // Reads at once and returns 1 when the motion was taken over. The whole file is in memory
    // before parsing starts, so a file that is not found or not fully read leaves the current
    // motion as it was.
    std::string sPath;
    int iKind = 0;
    if (!FindMotion(m_pScene, pName, sPath, iKind))
        return 0;
    std::vector<char> data;
    if (iKind)
    {
        // The search left the entry open at its start.
        iLSyOmniFile* pOmni = m_pScene->GetHost()->GetOmniFile(iKind);
        if (!pOmni || !ReadPacked(pOmni, data))
            return 0;
    }
    else if (!ReadPlain(sPath, data))
        return 0;
    return ReadFound(this, sPath, data, bAppend);
}

int iL3DCharacter::BatchLoadMotion(const char* pName, int bAppend, void* pUserData, KxMotionLoadCallback pCallback)
{
    // The result is 0 whether or not a read was started. A started read shows in m_iPendingLoads
    // and later in the callback; when nothing could be started, neither changes and the callback
    // is not called.
    iLSyGameWorld* pWorld = m_pScene ? m_pScene->GetHost() : nullptr;
    if (!pName || !*pName || !pWorld)
        return 0;
    std::string sFolder, sBase, sExt, sPath;
    KxSplitPath(pName, &sFolder, &sBase, &sExt);
    std::string sN = sBase, sE = sExt;
    auto r = std::make_unique<MotionLoadRequest>();
    r->uCharacter = GetID();
    r->bAppend = bAppend;
    r->pUserData = pUserData;
    r->pCallback = pCallback;
    if (iLSyBatchOmniFile* pHit = KxFindFileInBatchOmniFiles(sPath, sFolder.c_str(), sN.data(), sE.data(),
                                                             pWorld->GetBatchOmniFile(5), pWorld->GetBatchOmniFile(1),
                                                             "lss", "lmt", "lmt"))
    {
        r->sPath = sPath;
        r->pArchive = pHit;
        // The request is still owned by r here, so a failed start frees it on return. Ownership
        // passes to the completion with the release below.
        if (!pHit->OpenFileAsync(sPath.c_str(), r.get(), &OnMotionEntryRead))
        {
            pHit->CloseFile();
            return 0;
        }
        r.release();
        ++m_iPendingLoads;
        return 0;
    }
    if (!KxFindFile(sPath, sFolder.c_str(), sBase.c_str(), sExt.c_str(), pWorld->GetExtraPath(),
                    pWorld->GetCharacterPath(), "lss", "lmt", "lmt"))
        return 0;
    r->sPath = sPath;
    r->iFd = Pf::OpenDescriptor(sPath, Pf::kO_RDONLY | Pf::kO_BINARY, 0);
    if (r->iFd < 0)
        return 0;
    Pf::FileStatus status;
    if (!Pf::GetDescriptorStatus(r->iFd, status) || status.iSize < 0 || status.iSize > kMaxMotionFileBytes)
    {
        Pf::CloseDescriptor(r->iFd);
        return 0;
    }
    r->iFileSize = status.iSize;
    // Whole sectors, as the background reads fetch them.
    const uint64_t uRead = (static_cast<uint64_t>(status.iSize) + 2047) / 2048 * 2048;
    r->data.assign(static_cast<std::size_t>(uRead), 0);
    MotionLoadRequest* pRaw = r.get();
    auto complete = [pRaw](int iError, uint32_t uBytes)
    {
        // Compared with the file's length and not with the size asked for, because a read reaching
        // past the end delivers fewer bytes: 5000 of 6144 is complete.
        int bRead = !iError && uBytes >= pRaw->iFileSize;
        Pf::CloseDescriptor(pRaw->iFd);
        if (bRead)
        {
            // Cuts the padding off, so that the readers do not take the zeros after the end for
            // motion data.
            pRaw->data.resize(static_cast<std::size_t>(pRaw->iFileSize));
            iL3DCharacter* pCharacter = KxFindCharacter(pRaw->uCharacter);
            bRead = pCharacter && ReadFound(pCharacter, pRaw->sPath, pRaw->data, pRaw->bAppend) ? 1 : 0;
        }
        FinishMotionRead(pRaw, bRead);
    };
    // The descriptor is closed by the completion when the read is queued and right here when it is
    // not.
    if (!Pf::QueueAsyncRead(r->iFd, 0, r->data.data(), static_cast<uint32_t>(uRead), complete))
    {
        Pf::CloseDescriptor(r->iFd);
        return 0;
    }
    r.release();
    ++m_iPendingLoads;
    return 0;
}

int iL3DCharacter::CheckBatchLoadStatus()
{
    // The completions run here, on the thread that polls.
    Pf::PollAsyncReads();
    // Read after the poll, so loads finished just now are already taken off.
    return m_iPendingLoads;
}

// ---------------------------------------------------------------- writers

namespace
{
// Owns the output stream. The writing methods use it without a check, so IsOpen has to be asked
// first.
class MotionWriter
{
  public:
    // Binary mode, because End writes CR LF itself; a text mode that translates line ends would
    // add a second CR.
    explicit MotionWriter(const char* pPath) : m_pFile(Pf::OpenStream(pPath, "wb")) {}
    ~MotionWriter()
    {
        if (m_pFile)
            std::fclose(m_pFile);
    }
    MotionWriter(const MotionWriter&) = delete;
    MotionWriter& operator=(const MotionWriter&) = delete;

    bool IsOpen() const { return m_pFile != nullptr; }
    // Text without a line end.
    void Put(const char* pFormat, ...) __attribute__((format(printf, 2, 3)))
    {
        va_list args;
        va_start(args, pFormat);
        std::vfprintf(m_pFile, pFormat, args);
        va_end(args);
    }
    // Line ends are CR LF, as text mode writes them.
    void End() { std::fputs("\r\n", m_pFile); }
    void Line(const char* pText)
    {
        std::fputs(pText, m_pFile);
        End();
    }
    // Closing flushes the text still buffered, so its result shows whether that reached the file.
    // The pointer is cleared to keep the destructor from closing again. Call it once, as the last
    // step.
    bool Close()
    {
        const bool bOk = std::fclose(m_pFile) == 0;
        m_pFile = nullptr;
        return bOk;
    }

  private:
    FILE* m_pFile;
};

// The rotation and translation of a node's key at a frame (identity without a track).
void KeyOf(const iL3DNode* p, int iFrame, float* q, float* t)
{
    // The defaults are set first, so a node without keys still gives a full set of numbers and the
    // columns of its line stay in place.
    q[0] = 1.0f;
    q[1] = q[2] = q[3] = 0.0f;
    t[0] = t[1] = t[2] = 0.0f;
    const iL3DNodeAnimation* a = p->m_pAnimation;
    if (a && a->m_pMotionData && a->m_pMotionData->GetKeyCount() > 0)
        a->m_pMotionData->SampleQuaternion(q, t, static_cast<float>(iFrame));
}

void WriteHeader(MotionWriter& w, int iFrames, float fFps)
{
    w.Line("# Character motion data");
    w.Line("# Written by the engine's motion writer");
    w.Line("# Version 1.1");
    w.Line("Version 1.1");
    w.End();
    // The count comes before the key blocks because the reader takes its number of data lines from
    // it.
    w.Put("Frames %d", iFrames);
    w.End();
    w.Put("FPS %f", static_cast<double>(fFps));
    w.End();
    w.End();
    // The keys are written in the engine's own axes, so the reader must not turn them when they
    // are loaded again.
    w.Line("UpDirection Z");
    w.Line("Format Quaternion");
    w.End();
    w.End();
}

void WriteKeys(MotionWriter& w, const iL3DCharacter* c, const std::vector<int>& frames)
{
    // Writes the given source frames in order, one line each, for the root and then for the parts.
    // The size of the list must equal the count given to WriteHeader.
    float q[4], t[3];
    w.Line("Speed");
    for (int f : frames)
    {
        if (c->m_pBase)
            KeyOf(c->m_pBase, f, q, t);
        else
            t[0] = t[1] = t[2] = 0.0f;
        w.Put(" %f %f %f", static_cast<double>(t[0]), static_cast<double>(t[1]), static_cast<double>(t[2]));
        w.End();
    }
    // The same sum as PartFloats: 7 for a translated part, 4 for another, none for an empty slot.
    int n = 0;
    for (int i = 0; i < c->m_iPartCount; ++i)
        if (c->m_Parts[static_cast<std::size_t>(i)])
            n += c->m_PartTranslation[static_cast<std::size_t>(i)] ? 7 : 4;
    w.Put("Motion %d", n);
    w.End();
    for (int f : frames)
    {
        for (int i = 0; i < c->m_iPartCount; ++i)
        {
            const iL3DNode* p = c->m_Parts[static_cast<std::size_t>(i)];
            if (!p)
                continue;
            KeyOf(p, f, q, t);
            if (c->m_PartTranslation[static_cast<std::size_t>(i)])
                w.Put(" %f %f %f %f %f %f %f", static_cast<double>(t[0]), static_cast<double>(t[1]),
                      static_cast<double>(t[2]), static_cast<double>(q[0]), static_cast<double>(q[1]),
                      static_cast<double>(q[2]), static_cast<double>(q[3]));
            else
                w.Put(" %f %f %f %f", static_cast<double>(q[0]), static_cast<double>(q[1]),
                      static_cast<double>(q[2]), static_cast<double>(q[3]));
        }
        // Ends the line even when no part wrote anything, since the reader expects one line per
        // frame.
        w.End();
    }
}

// A node reached twice is written twice; the budget bounds what a tree of shared nodes can cost.
void WriteBlendNode(MotionWriter& w, const iL3DBlendNode* n, int* pBudget)
{
    if (!n || *pBudget <= 0 || n->m_iKind == KX_BLEND_UNDEFINED)
        return;
    // Spent before going down to the children, so the budget covers the whole walk of the tree.
    --*pBudget;
    char acName[300];
    if (n->m_pName)
        std::snprintf(acName, sizeof acName, "%.255s", n->m_pName);
    else
        std::snprintf(acName, sizeof acName, "MyNode%d", n->m_iNumber);
    switch (n->m_iKind)
    {
    case KX_BLEND_ANIMATION:
        w.Put("BLENDNODE %d %s 0 %d %f %f", n->m_iNumber, acName, n->m_iPose, static_cast<double>(n->m_fStartWeight),
              static_cast<double>(n->m_fEndWeight));
        break;
    case KX_BLEND_CROSSFADE:
    case KX_BLEND_CONTINUOUS:
        // A blend without both children cannot be described by a line, so it is left out.
        if (!n->m_pFirst || !n->m_pSecond)
            return;
        // Children go first, so they are already defined when the reader comes to the line that
        // joins them.
        WriteBlendNode(w, n->m_pFirst, pBudget);
        WriteBlendNode(w, n->m_pSecond, pBudget);
        if (n->m_iKind == KX_BLEND_CROSSFADE)
            w.Put("BLENDNODE %d %s 1 %d %d %f %f %f", n->m_iNumber, acName, n->m_pFirst->m_iNumber,
                  n->m_pSecond->m_iNumber, static_cast<double>(n->m_fBlendStart),
                  static_cast<double>(n->m_fStartWeight), static_cast<double>(n->m_fEndWeight));
        else
            w.Put("BLENDNODE %d %s 2 %d %d %f %f %f %f", n->m_iNumber, acName, n->m_pFirst->m_iNumber,
                  n->m_pSecond->m_iNumber, static_cast<double>(n->m_fBlendStart),
                  static_cast<double>(n->m_fBlendStart + n->m_fBlendLength), static_cast<double>(n->m_fStartWeight),
                  static_cast<double>(n->m_fEndWeight));
        break;
    default:
        return;
    }
    w.End();
}

bool IsTextMotionPath(const char* pPath)
{
    // A null path or an extension other than the text format's is turned down before a file is
    // created.
    std::string sExt;
    return pPath && KxSplitPath(pPath, nullptr, nullptr, &sExt) == KX_EXT_LMT;
}
} // namespace

int iL3DCharacter::SaveMotion(const char* pPath)
{
    // The parts follow the reader's needs: poses before the blend leaves that name them, the nodes
    // of a tree before its BlendTree line. Returns 1 when the file was also closed without an
    // error.
    if (!IsTextMotionPath(pPath))
        return 0;
    MotionWriter w(pPath);
    if (!w.IsOpen())
        return 0;
    WriteHeader(w, m_iTotalFrames, m_fFrameRate);
    if (const iLSyPoseSet* pSet = KxFindPoseSet(m_uPoseSet))
    {
        for (int i = 0; i < pSet->GetPoseCount(); ++i)
            if (const iL3DPose* p = pSet->GetPose(i))
            {
                w.Put("DefinePose %d %d %d %d %d %d %d %f %d", i, p->m_iStart, p->m_iEnd, p->m_iLoopStart,
                      p->m_iLoopEnd, p->m_iBlendFrames, p->m_iConnectFrame, static_cast<double>(p->m_fSpeed),
                      p->m_iBlendCurve);
                w.End();
            }
        w.End();
    }
    std::vector<int> frames(static_cast<std::size_t>(std::max(m_iTotalFrames, 0)));
    for (std::size_t i = 0; i < frames.size(); ++i)
        frames[i] = static_cast<int>(i);
    WriteKeys(w, this, frames);
    if (const iLSyBlendTreeSet* pTrees = KxFindBlendTreeSet(m_uBlendTreeSet))
        for (int i = 0; i < pTrees->GetTreeCount(); ++i)
            if (const iL3DBlendNode* pRoot = pTrees->GetTree(i))
            {
                // Each tree starts with a full budget, so a costly one does not cut the next
                // short.
                int iBudget = 65536;
                WriteBlendNode(w, pRoot, &iBudget);
                w.Put("BlendTree %d %d", i, pRoot->m_iNumber);
                w.End();
            }
    for (int i = 0; i < m_iComposeCount; ++i)
    {
        const std::vector<int32_t>& slot = m_ComposeMotions[static_cast<std::size_t>(i)];
        if (slot.empty())
            continue;
        w.Put("ComposeMotion %d", i);
        w.End();
        // One number more than there are parts, matching the reader. A slot defined with fewer
        // entries is filled up with 0.
        for (int k = 0; k <= m_iPartCount; ++k)
            w.Put("%d ", static_cast<std::size_t>(k) < slot.size() ? slot[static_cast<std::size_t>(k)] : 0);
        w.End();
    }
    return w.Close() ? 1 : 0;
}

int iL3DCharacter::SaveMotionSkip(const char* pPath)
{
    // Writes about every second frame at half the frame rate. Frames to keep are marked first,
    // then numbered without gaps, and the pose limits are written in the new numbers. Blend trees
    // and compose motions are not written.
    if (!IsTextMotionPath(pPath))
        return 0;
    MotionWriter w(pPath);
    if (!w.IsOpen())
        return 0;
    const int n = std::max(m_iTotalFrames, 0);
    std::vector<char> keep(static_cast<std::size_t>(n), 0);
    // Ignores frames outside the motion, so pose limits such as -1 can be passed in unchecked.
    auto mark = [&](int f) {
        if (f >= 0 && f < n)
            keep[static_cast<std::size_t>(f)] = 1;
    };
    // Frame 0 is kept whatever the poses say, so the 0 that renumber gives for an unknown frame
    // names a frame that exists.
    mark(0);
    iLSyPoseSet* pSet = KxFindPoseSet(m_uPoseSet);
    for (int i = 0; pSet && i < pSet->GetPoseCount(); ++i)
    {
        iL3DPose* p = pSet->GetPose(i);
        if (!p)
            continue;
        int iFrom = p->m_iStart;
        // An odd start is kept and the even frames follow it. A pose over 11 to 20 keeps 11, 12,
        // 14, 16, 18 and 20.
        if (p->m_iStart % 2 != 0)
        {
            mark(p->m_iStart);
            ++iFrom;
        }
        // Odd limits are kept as well, since the step of two would miss them: a loop over 13 to 19
        // adds 13 and 19 to that pose.
        for (int v : {p->m_iEnd, p->m_iLoopStart, p->m_iLoopEnd})
            if (v % 2 != 0)
                mark(v);
        for (int f = std::max(iFrom, 0); f <= p->m_iEnd && f < n; f += 2)
            mark(f);
        // A connect frame is not marked by itself, so an odd one moves to the even frame before
        // it, 15 to 14. An odd start is excepted because it is kept.
        if (p->m_iConnectFrame % 2 != 0 && p->m_iConnectFrame != p->m_iStart)
            --p->m_iConnectFrame;
        p->m_iBlendFrames /= 2;
    }
    // New number of each kept frame. With 0, 11, 12, 13, 14, 16, 18, 19 and 20 kept, frame 11
    // becomes 1, frame 14 becomes 4 and frame 20 becomes 8.
    std::vector<int> number(static_cast<std::size_t>(n), 0);
    std::vector<int> frames;
    for (int f = 0; f < n; ++f)
        if (keep[static_cast<std::size_t>(f)])
        {
            number[static_cast<std::size_t>(f)] = static_cast<int>(frames.size());
            frames.push_back(f);
        }
    // A frame outside the motion, or one not kept, is written as 0.
    auto renumber = [&](int f) { return f >= 0 && f < n ? number[static_cast<std::size_t>(f)] : 0; };
    // Half the frames at half the rate keep the playing time roughly as it was: 30 frames per
    // second become 15.
    WriteHeader(w, static_cast<int>(frames.size()), m_fFrameRate * 0.5f);
    if (pSet)
    {
        for (int i = 0; i < pSet->GetPoseCount(); ++i)
            if (const iL3DPose* p = pSet->GetPose(i))
            {
                w.Put("DefinePose %d %d %d %d %d %d %d %f %d", i, renumber(p->m_iStart), renumber(p->m_iEnd),
                      renumber(p->m_iLoopStart), renumber(p->m_iLoopEnd), p->m_iBlendFrames,
                      renumber(p->m_iConnectFrame), static_cast<double>(p->m_fSpeed), p->m_iBlendCurve);
                w.End();
            }
        w.End();
    }
    WriteKeys(w, this, frames);
    return w.Close() ? 1 : 0;
}
