// Skeleton files: the "lsk" text form and the chunked "LSS " form, both building a character's base
// node, its bone segments with pivots and bone lines, then its motion and skins.
#include "engine/objects/KxEngineConstants.h"
#include "engine/objects/KxFileSearch.h"
#include "engine/objects/iL3DCharacter.h"
#include "engine/objects/iL3DElement.h"
#include "engine/objects/iL3DNode.h"
#include "engine/world/KxEngineTypes.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iL3DScene.h"

#include "KLib/Utility/GUtLog.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Segment, parent, motion and skin names are all cut to this length, so an overlong segment name
// still matches the equally cut name that a child gives as its parent.
const std::size_t kMaxName = 127;
const std::size_t kLineBytes = 1280;
// Polls of a motion read the build waits for; every read completes, so this is only a guard.
const int kMotionPolls = 1000;

// Builds a little-endian word byte by byte, so p needs no alignment and the host's byte order
// doesn't matter. The casts come before the shifts because a byte of 128 or more shifted by 24
// would overflow a signed int. Bytes 10 00 00 00 (hex) give 16.
uint32_t Word(const unsigned char* p)
{
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// Copies the bits rather than casting the pointer, which would break the aliasing rules. Bytes 00
// 00 80 3F (hex) give 1.0.
float Real(const unsigned char* p)
{
    const uint32_t u = Word(p);
    float f;
    std::memcpy(&f, &u, sizeof f);
    return f;
}

// A name held in a fixed field, ending at its terminator or the field's end.
std::string FieldName(const unsigned char* p, std::size_t uField)
{
    std::size_t n = 0;
    // The bound is tested before the byte is read, so a 32-byte field with no terminator yields 32
    // characters and nothing beyond it is touched.
    while (n < uField && p[n])
        ++n;
    return std::string(reinterpret_cast<const char*>(p), std::min(n, kMaxName));
}

void AddLine(iL3DNode* pNode, const float* a, const float* b)
{
    auto* pLines = new iL3DLines;
    pLines->m_iLineType = LINE_SEGMENTS;
    pLines->m_Points = {a[0], a[1], a[2], b[0], b[1], b[2]};
    auto* e = new iL3DElement;
    e->m_iKind = LINES;
    e->m_pData = pLines;
    pNode->AppendElement(e);
    pNode->Update(UPDATE_ALL_DATA, 1);
}

// Shared by both parsers. Segments are created as they are read, but parents are kept as names
// until Finish, so a segment may name a parent that appears later in the file. Call NewSegment
// first, then SetParentName and SetPivot, which act on the current segment, and Finish once at the
// end.
class SkeletonBuild
{
  public:
    SkeletonBuild(iL3DScene* pScene, iL3DCharacter* pCharacter) : m_pScene(pScene), m_pCharacter(pCharacter)
    {
        m_Parents.resize(32);
        m_pCharacter->SetBase(m_pScene->CreateNode(0));
    }

    void NewSegment(const std::string& sName, int iKind)
    {
        iL3DNode* pNode = KxFindNode(m_pScene->CreateNode(0));
        const int iSlot = pNode ? m_pCharacter->AddPart(KxGetNodeID(pNode)) : -1;
        if (iSlot < 0)
            return;
        if (iKind == 1)
            m_pCharacter->SetPartTranslation(iSlot, 1);
        pNode->SetName(sName.substr(0, kMaxName).c_str());
        pNode->SetVisible(0);
        m_pCharacter->SetPartBone(iSlot, 1);
        m_iCurrent = iSlot;
        // The highest slot seen, not a count: LinkBones walks 0 to m_iLast inclusive and skips
        // slots without a node. The resizes below keep both arrays long enough for that walk.
        m_iLast = std::max(m_iLast, iSlot);
        // Grows with room to spare: slot 32 is the first past the initial 32 entries and makes the
        // array 40 long.
        if (static_cast<std::size_t>(iSlot) >= m_Parents.size())
            m_Parents.resize(static_cast<std::size_t>(iSlot) + 8);
        m_Parents[static_cast<std::size_t>(iSlot)].clear();
        if (static_cast<std::size_t>(iSlot) >= m_HasPivot.size())
            m_HasPivot.resize(static_cast<std::size_t>(iSlot) + 8, 0);
        m_HasPivot[static_cast<std::size_t>(iSlot)] = 0;
    }

    // Without a current segment (a line before the first one) nothing is stored.
    void SetParentName(const std::string& sName)
    {
        if (m_iCurrent >= 0)
            m_Parents[static_cast<std::size_t>(m_iCurrent)] = sName.substr(0, kMaxName);
    }

    // The flag records that the file gave a pivot, which LinkBones can't tell from the node's own
    // pivot value.
    void SetPivot(float x, float y, float z)
    {
        iL3DNode* pNode = m_iCurrent >= 0 ? m_pCharacter->GetPartNode(m_iCurrent) : nullptr;
        if (!pNode)
            return;
        pNode->SetPivot(x, y, z);
        m_HasPivot[static_cast<std::size_t>(m_iCurrent)] = 1;
    }

    // Links the segments first, then loads the motion into index 0, then the skins, so both meet a
    // character whose parts are already joined.
    void Finish(const char* pFolder)
    {
        LinkBones();
        if (m_bMotion)
        {
            const std::string sPath = m_sMotion + ".lmt";
            if (!m_pCharacter->LoadMotion(sPath.c_str(), 0))
            {
                // Reached when the direct load returns 0: the same path is queued as a batch load
                // and polled until the status is no longer positive.
                m_pCharacter->BatchLoadMotion(sPath.c_str(), 0, nullptr, nullptr);
                for (int i = 0; i < kMotionPolls && m_pCharacter->CheckBatchLoadStatus() > 0; ++i)
                {
                }
            }
        }
        // Set by the binary parser alone. The pointer is borrowed from the caller's buffer, which
        // therefore has to outlive this call.
        if (m_pMotionImage)
            m_pCharacter->ReadMotionBinary(reinterpret_cast<const char*>(m_pMotionImage), m_iMotionImageSize, 0);
        const std::string sFolder = pFolder ? pFolder : "";
        for (const std::string& sSkin : m_Skins)
        {
            const uint32_t uSkin = m_pScene->CreateNode(0);
            iL3DNode* pSkin = KxFindNode(uSkin);
            if (!pSkin)
                continue;
            // Folder "data" and skin "body" give "data\body"; with an empty or null folder the
            // skin name is used as it stands.
            const std::string sPath = sFolder.empty() ? sSkin : sFolder + "\\" + sSkin;
            pSkin->Load(sPath.c_str());
            m_pCharacter->ApplySkin(uSkin);
        }
    }

    // 1 means the file's pivots have Y up, 2 that they are taken as given. ParseSkeletonText
    // applies it; the binary form leaves it alone.
    int m_iUp = 2;
    bool m_bMotion = false;
    std::string m_sMotion;
    std::vector<std::string> m_Skins;
    const unsigned char* m_pMotionImage = nullptr;
    int m_iMotionImageSize = 0;

  private:
    // Works in two passes. The first sets parents, draws a line for each pivot that has a parent,
    // and finds the longest pivot; the second puts a short stub on nodes still without an element.
    void LinkBones()
    {
        iL3DNode* pBase = m_pCharacter->GetBaseNode();
        // Holds a squared length. The negative start marks that no pivot was seen, which a pivot
        // of length 0 could not.
        float fLongest = -1.0f;
        for (int iSlot = 0; iSlot <= m_iLast; ++iSlot)
        {
            iL3DNode* pNode = m_pCharacter->GetPartNode(iSlot);
            if (!pNode)
                continue;
            const std::string& sParent = m_Parents[static_cast<std::size_t>(iSlot)];
            // A segment whose parent is "NULL" hangs from the base node. It gets no bone line of
            // its own, and its pivot doesn't count towards the longest.
            if (KxCompareName(sParent.c_str(), "NULL", 1))
            {
                if (pBase)
                    pNode->SetParent(KxGetNodeID(pBase));
                continue;
            }
            const int iParent = sParent.empty() ? -1 : m_pCharacter->GetPartIndex(sParent.c_str());
            iL3DNode* pParent = iParent >= 0 ? m_pCharacter->GetPartNode(iParent) : nullptr;
            // A segment naming itself would become its own parent in the node tree, so it is
            // treated as having none.
            if (pParent == pNode)
                pParent = nullptr;
            if (pParent)
                pNode->SetParent(KxGetNodeID(pParent));
            // A segment that never got a pivot has no bone to draw.
            if (!m_HasPivot[static_cast<std::size_t>(iSlot)] || !pNode->GetPivot())
                continue;
            const float* p = pNode->GetPivot();
            // Squares are enough for comparing, which leaves a single square root for the end. A
            // longest pivot of (3, 4, 0) gives 25 here, then length 5 and a stub of 1.0.
            fLongest = std::max(fLongest, p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
            if (pParent)
            {
                const float origin[3] = {0, 0, 0};
                // The line belongs to the parent node and runs from the child's pivot to the
                // parent's origin, so a parent with such a child already has an element when the
                // second pass comes.
                AddLine(pParent, p, origin);
            }
        }
        // Without any bone the stubs are one unit long.
        const float fStub = fLongest >= 0.0f ? std::sqrt(fLongest) * 0.2f : 1.0f;
        // Has to follow the complete first pass, since a later child may still add a line to an
        // earlier parent. What remains is mainly the ends of chains.
        for (int iSlot = 0; iSlot <= m_iLast; ++iSlot)
        {
            iL3DNode* pNode = m_pCharacter->GetPartNode(iSlot);
            if (!pNode || pNode->GetFirstElement())
                continue;
            const float a[3] = {fStub, 0, 0}, origin[3] = {0, 0, 0};
            AddLine(pNode, a, origin);
        }
    }

    iL3DScene* m_pScene;
    iL3DCharacter* m_pCharacter;
    std::vector<std::string> m_Parents;
    std::vector<char> m_HasPivot;
    int m_iCurrent = -1;
    int m_iLast = -1;
};

// The blank-separated tokens of a trimmed line.
std::vector<std::string> Tokens(const std::string& sLine)
{
    std::vector<std::string> tokens;
    std::size_t i = 0;
    while (i < sLine.size())
    {
        while (i < sLine.size() && sLine[i] == ' ')
            ++i;
        std::size_t j = i;
        while (j < sLine.size() && sLine[j] != ' ')
            ++j;
        if (j > i)
            tokens.push_back(sLine.substr(i, j - i));
        i = j;
    }
    return tokens;
}

// A missing token counts as 0, so "Pivot 1 2" reads as (1, 2, 0).
float ToReal(const std::vector<std::string>& t, std::size_t i)
{
    return i < t.size() ? static_cast<float>(std::atof(t[i].c_str())) : 0.0f;
}

bool Is(const std::string& s, const char* pKeyword)
{
    return KxCompareName(s.c_str(), pKeyword, 1) == 1;
}
} // namespace

// Returns 0 for bad arguments and otherwise 1, even when no line is recognised; empty text still
// leaves the character with its base node.
int iL3DScene::ParseSkeletonText(iL3DCharacter* pCharacter, const char* pFolder, const char* pText, int iLength)
{
    if (!pCharacter || !pText || iLength < 0)
        return 0;
    SkeletonBuild build(this, pCharacter);
    const auto* p = reinterpret_cast<const unsigned char*>(pText);
    int iAt = 0;
    std::string sLine;
    while (iAt < iLength)
    {
        int iUsed = 0;
        KxReadLineFromMemory(p + iAt, iLength - iAt, sLine, &iUsed);
        // A reader that consumes nothing would keep this loop on the same bytes for good.
        if (iUsed <= 0)
            break;
        iAt += iUsed;
        // iAt has already moved past the whole line, so the cut tail is dropped and not read as a
        // line of its own.
        if (sLine.size() >= kLineBytes)
            sLine.resize(kLineBytes - 1);
        KxTrimString(sLine);
        if (sLine.empty() || sLine[0] == '#')
            continue;
        const std::vector<std::string> t = Tokens(sLine);
        const std::string sArg = t.size() > 1 ? t[1] : std::string();
        if (Is(t[0], "Segment"))
            build.NewSegment(sArg, 0);
        else if (Is(t[0], "Root"))
            build.NewSegment(sArg, 1);
        else if (Is(t[0], "Parent"))
            build.SetParentName(sArg);
        else if (Is(t[0], "Pivot"))
        {
            const float a = ToReal(t, 1), b = ToReal(t, 2), c = ToReal(t, 3);
            // Turns Y up into Z up: "Pivot 1 2 3" is stored as (1, -3, 2). The conversion happens
            // as the line is read, so UpDirection affects just the pivots after it.
            if (build.m_iUp == 1)
                build.SetPivot(a, -c, b);
            else
                build.SetPivot(a, b, c);
        }
        else if (Is(t[0], "UpDirection"))
            build.m_iUp = Is(sArg, "Y") ? 1 : 2;
        else if (Is(t[0], "fps"))
            pCharacter->m_fFrameRate = ToReal(t, 1);
        else if (Is(t[0], "UseMotion"))
        {
            // A later UseMotion line replaces the earlier name, while ApplySkin lines add up and
            // are applied in file order.
            build.m_bMotion = true;
            build.m_sMotion = sArg.substr(0, kMaxName);
        }
        else if (Is(t[0], "ApplySkin") && !sArg.empty())
            build.m_Skins.push_back(sArg.substr(0, kMaxName));
    }
    build.Finish(pFolder);
    return 1;
}

// The word at byte 8 is the offset of the chunk area and the word at byte 12 its size. A file with
// the right tag but under 16 bytes has an empty area and yields the base node alone.
int iL3DScene::ParseSkeletonBinary(iL3DCharacter* pCharacter, const char* pFolder, const unsigned char* pData,
                                   int iSize)
{
    if (!pCharacter || !pData || iSize < 4 || std::memcmp(pData, "LSS ", 4) != 0)
        return 0;
    const auto uTotal = static_cast<uint64_t>(iSize);
    const uint64_t uArea = iSize >= 16 ? Word(pData + 8) : 0;
    uint64_t uAreaSize = iSize >= 16 ? Word(pData + 12) : 0;
    if (uArea > uTotal || uAreaSize > uTotal - uArea)
    {
        debug_out.DisplayMsg(1, "ERROR", "Skeleton file: chunk area %llu + %llu outside %d bytes",
                             static_cast<unsigned long long>(uArea), static_cast<unsigned long long>(uAreaSize), iSize);
        uAreaSize = 0; // the base node stays; nothing else is read
    }
    SkeletonBuild build(this, pCharacter);
    const unsigned char* pArea = pData + uArea;
    // Each chunk starts with 8 bytes, a four-character tag and the body length; fewer than 8 bytes
    // left over end the walk.
    for (uint64_t at = 0; at + 8 <= uAreaSize;)
    {
        const unsigned char* pHead = pArea + at;
        const uint64_t uLength = Word(pHead + 4);
        at += 8;
        // The loop condition keeps at within the area, so the subtraction can't wrap. Segments
        // read before a bad chunk are kept, and Finish still runs.
        if (uLength > uAreaSize - at)
        {
            debug_out.DisplayMsg(1, "ERROR", "Skeleton file: chunk of %llu bytes past the chunk area",
                                 static_cast<unsigned long long>(uLength));
            break;
        }
        const unsigned char* pBody = pArea + at;
        at += uLength;
        const bool bSeg = std::memcmp(pHead, "SEG ", 4) == 0;
        if (bSeg || std::memcmp(pHead, "ROOT", 4) == 0)
        {
            // A record is 76 bytes: 32 of name, 32 of parent name and three 4-byte floats. A body
            // of 160 bytes gives two records and its last 8 bytes are ignored.
            for (uint64_t r = 0; r + 76 <= uLength; r += 76)
            {
                const unsigned char* q = pBody + r;
                build.NewSegment(FieldName(q, 32), bSeg ? 0 : 1);
                build.SetParentName(FieldName(q + 32, 32));
                build.SetPivot(Real(q + 64), Real(q + 68), Real(q + 72));
            }
        }
        else if (std::memcmp(pHead, "SKIN", 4) == 0)
        {
            for (uint64_t r = 0; r + 32 <= uLength; r += 32)
            {
                std::string sName = FieldName(pBody + r, 32);
                if (!sName.empty())
                    build.m_Skins.push_back(sName);
            }
        }
        else if (std::memcmp(pHead, "LMT ", 4) == 0)
        {
            // The motion reader gets the whole file image, not this chunk's body; the chunk merely
            // shows that motion is present.
            build.m_pMotionImage = pData;
            build.m_iMotionImageSize = iSize;
        }
    }
    build.Finish(pFolder);
    return 1;
}
