// Segmented character models: every object of the file is one rigid segment node under a base node,
// with the segment tree, the motion keys and the poses carried by the file itself.
#include "engine/objects/KxEngineConstants.h"
#include "engine/objects/KxFileSearch.h"
#include "engine/objects/KxMath.h"
#include "engine/objects/KxModelText.h"
#include "engine/objects/iL3DCharacter.h"
#include "engine/objects/iL3DNode.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/LFnPose.h"
#include "engine/world/iL3DScene.h"
#include "engine/world/iLSyGameWorld.h"

#include "KLib/Utility/GUtLog.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Longer segment names are cut to this many characters in NewSegment.
constexpr std::size_t kMaxName = 127;
// A key with both channels is seven floats: the quaternion in 0 to 3 and the translation in 4 to
// 6.
constexpr uint32_t kRootMotion = POSITION | QUATERNION;
// Keys held at once by one model; a frame count beyond this is not a model but a request for memory.
constexpr long long kMaxKeys = 1 << 22;

// Puts the bytes together one at a time, lowest first, so the pointer needs no alignment and the
// host's byte order does not matter. The bytes 2C 01 00 00 give 300. The caller must have checked
// that four bytes are there.
uint32_t Word(const unsigned char* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

int Int(const unsigned char* p)
{
    return static_cast<int32_t>(Word(p));
}

// The bits are copied with memcpy, which avoids an aliasing violation. NaN and infinity become 0
// so that they cannot spread into keys and pivots.
float Real(const unsigned char* p)
{
    const uint32_t u = Word(p);
    float f;
    std::memcpy(&f, &u, sizeof f);
    return std::isfinite(f) ? f : 0.0f;
}

// Returns false so that a check can log and fail in one statement. It stops nothing by itself:
// each caller decides whether to skip an item or leave its loop.
bool Refuse(const char* pDetail, long long iValue)
{
    debug_out.DisplayMsg(1, "ERROR", "character model refused: %s (%lld)", pDetail, iValue);
    return false;
}

std::vector<std::string> Words(const std::string& sLine)
{
    std::vector<std::string> w;
    for (std::size_t i = 0; i < sLine.size();)
    {
        while (i < sLine.size() && sLine[i] == ' ')
            ++i;
        // At the last word find returns npos, which min turns into the line length, so the loop
        // ends there.
        const std::size_t j = std::min(sLine.find(' ', i), sLine.size());
        if (j > i)
            w.push_back(sLine.substr(i, j - i));
        i = j;
    }
    return w;
}

// A missing word and one that is not a number both read as 0. Values outside 32 bits are clamped:
// "5000000000" becomes 2147483647.
int IntAt(const std::vector<std::string>& w, std::size_t i)
{
    if (i >= w.size())
        return 0;
    const long long v = std::strtoll(w[i].c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
}

// Same rule for reals: missing words, text, NaN and overflow to infinity all give 0.
float RealAt(const std::vector<std::string>& w, std::size_t i)
{
    if (i >= w.size())
        return 0.0f;
    const float f = std::strtof(w[i].c_str(), nullptr);
    return std::isfinite(f) ? f : 0.0f;
}

// What both forms build beside the meshes: segments, base, tree, motion and poses.
class CharacterModelBuild
{
  public:
    CharacterModelBuild(iL3DScene* pScene, iL3DCharacter* pCharacter)
        : m_pScene(pScene), m_pCharacter(pCharacter), m_pWorld(pScene->GetHost())
    {
        // The pose set is made before anything is parsed, so even a file without poses has one for
        // Finish to fill. Without a world the id is 0.
        m_uPoseSet = m_pWorld ? m_pWorld->CreatePoseSet() : 0;
        m_Pose.SetObjectID(m_uPoseSet);
    }

    iL3DNode* NewSegment(const std::string& sName)
    {
        const uint32_t uNode = m_pScene->CreateNode(0);
        iL3DNode* pNode = KxFindNode(uNode);
        // A negative slot means that the character took no part. The caller then gets null and
        // must not count a segment.
        const int iSlot = pNode ? m_pCharacter->AddPart(uNode) : -1;
        if (iSlot < 0)
            return nullptr;
        m_pCharacter->SetPartBone(iSlot, 0);
        pNode->SetName(sName.substr(0, kMaxName).c_str());
        // Follows the slot number: slot 4 makes five segments, which TakeSegmentList later reads
        // as parts 0 to 4.
        m_iSegments = iSlot + 1;
        return pNode;
    }

    // Without poses the base node is made but not given the pose set. That form serves files whose
    // links come with no base block of their own.
    void MakeBase(bool bWithPoses)
    {
        m_uBase = m_pScene->CreateNode(0);
        iL3DNode* pBase = KxFindNode(m_uBase);
        if (pBase && bWithPoses)
            pBase->SetPoseSet(m_uPoseSet);
        m_pCharacter->SetBase(m_uBase);
        m_bBaseMade = true;
    }

    // Fixes the numbering that links and key blocks use, so it has to run after the objects and
    // before Link, Segment or FramesFit. Segments added later have no number, and all root marks
    // start again at -1.
    void TakeSegmentList()
    {
        m_Segments.assign(static_cast<std::size_t>(m_iSegments), 0);
        for (int i = 0; i < m_iSegments; ++i)
            m_Segments[static_cast<std::size_t>(i)] = m_pCharacter->GetPart(i);
        m_Roots.assign(m_Segments.size(), -1);
    }

    iL3DNode* Segment(int iNumber) const
    {
        // Numbers start at 1, so 1 is m_Segments[0]. Zero and negative numbers are caught before
        // the cast, which would turn them into huge indices. With an empty list every number gives
        // null.
        if (iNumber < 1 || static_cast<std::size_t>(iNumber) > m_Segments.size())
            return nullptr;
        return KxFindNode(m_Segments[static_cast<std::size_t>(iNumber - 1)]);
    }

    // Child and parent are 1-based; a parent below 1 is the base node.
    void Link(int iChild, int iParent)
    {
        iL3DNode* pChild = Segment(iChild);
        iL3DNode* pBase = KxFindNode(m_uBase);
        if (!pChild)
        {
            Refuse("segment link names no segment", iChild);
            return;
        }
        if (iParent < 1)
        {
            if (pBase)
                pChild->SetParent(m_uBase);
            // Remembered because root segments carry a translation in their keys and the others do
            // not. The text form sizes its motion by this mark.
            m_Roots[static_cast<std::size_t>(iChild - 1)] = 1;
            m_pCharacter->SetPartTranslation(iChild - 1, 1);
        }
        else if (iParent == iChild || !Segment(iParent))
            Refuse("segment link names no parent", iParent);
        else
        {
            // The parent's node id comes from the same numbered list, so a parent may be linked
            // before or after its own child.
            pChild->SetParent(m_Segments[static_cast<std::size_t>(iParent - 1)]);
            m_Roots[static_cast<std::size_t>(iChild - 1)] = 0;
            m_pCharacter->SetPartTranslation(iChild - 1, 0);
        }
        // Reached after a refused parent too: the child exists, so it becomes the current node
        // either way.
        m_uCurrent = m_Segments[static_cast<std::size_t>(iChild - 1)];
    }

    // True for a mark of 1 only, so a segment that no link named (-1) counts as no root. The range
    // test makes 0, the number of the base movement, false as well.
    bool IsRoot(int iNumber) const
    {
        return iNumber >= 1 && static_cast<std::size_t>(iNumber) <= m_Roots.size() &&
               m_Roots[static_cast<std::size_t>(iNumber - 1)] == 1;
    }

    bool FramesFit(long long n) const
    {
        if (n < 0)
            return Refuse("frame count", n);
        // Every segment and the base node hold n keys. With 20 segments that is 21 tracks, so
        // 199728 frames (4194288 keys) fit and 199729 do not. The product is formed in 64 bits and
        // cannot overflow.
        if (n * (static_cast<long long>(m_Segments.size()) + 1) > kMaxKeys)
            return Refuse("frame count too large for the model", n);
        return true;
    }

    // Sized by m_iFrames, so the frame count must be known before this and base keys may be set
    // only after it. Without a base node it does nothing.
    void AllocateBaseMotion()
    {
        if (iL3DNode* pBase = KxFindNode(m_uBase))
            pBase->AllocateMotion(kRootMotion, m_iFrames, 1);
    }

    void DefinePose(int p, int s, int e, int a, int b, int c, int d, float r, int g)
    {
        m_Pose.DefinePose(p, s, e, a, b, c, d, r, g);
        // Keeps Finish from writing its default pose over pose 0.
        m_bPosesDefined = true;
    }

    void SetBaseKey(int iFrame, float x, float y, float z)
    {
        // The base node only moves, so the quaternion part stays zero and the position fills the
        // last three places.
        const float key[7] = {0, 0, 0, 0, x, y, z};
        if (iL3DNode* pBase = KxFindNode(m_uBase))
            pBase->ModifyMotionData(iFrame, key);
    }

    // Angle in degrees and axis to the quaternion; roots carry the translation after it.
    static void Key(float fAngle, const float* pAxis, const float* pMove, float* key)
    {
        KxAxisAngleToQuaternion(fAngle, pAxis, key);
        // The last three places are always written, with zeros when there is no movement, so a key
        // never holds uninitialised floats.
        for (int i = 0; i < 3; ++i)
            key[4 + i] = pMove ? pMove[i] : 0.0f;
    }

    // A static function can serve as a plain callback; the build object comes back through the
    // user pointer.
    static iL3DNode* MakeSegment(void* pUser, const std::string& sName)
    {
        return static_cast<CharacterModelBuild*>(pUser)->NewSegment(sName);
    }

    // A segment's motion: frame count, floats per key (7 with the translation), pivot, then the keys
    // as angle, axis and, for 7, the translation.
    static void ReadFrames(void* pUser, iL3DNode* pNode, const unsigned char* p, uint32_t uLength)
    {
        auto* b = static_cast<CharacterModelBuild*>(pUser);
        // The head is two counts and three pivot floats, 20 bytes, and is read without further
        // tests below.
        if (uLength < 20)
        {
            Refuse("segment motion cut", uLength);
            return;
        }
        const long long n = Int(p), iApart = Int(p + 4);
        // The second count is the distance between keys, not always the number of floats used.
        // Only a distance of 7 means that a translation is present; otherwise four floats are read
        // from each key.
        const long long iRead = iApart == 7 ? 7 : 4;
        if (n < 0 || n > kMaxKeys || iApart < 1 || iApart > 64)
        {
            Refuse("segment motion counts", n);
            return;
        }
        // The last key needs only the floats that are read. Two keys 5 apart need 20 + (5 + 4) * 4
        // = 56 bytes; thirty keys 7 apart need 20 + 210 * 4 = 860.
        if (n > 0 && 20 + ((n - 1) * iApart + iRead) * 4 > static_cast<long long>(uLength))
        {
            Refuse("segment motion past its chunk", n);
            return;
        }
        // A count of 0 gets here too: the pivot is still set and the key loop does not run.
        pNode->AllocateMotion(iApart == 7 ? kRootMotion : QUATERNION, static_cast<int>(n), 0);
        pNode->SetPivot(Real(p + 8), Real(p + 12), Real(p + 16));
        for (long long i = 0; i < n; ++i)
        {
            const unsigned char* k = p + 20 + i * iApart * 4;
            const float axis[3] = {Real(k + 4), Real(k + 8), Real(k + 12)};
            float move[3] = {};
            if (iRead == 7)
                for (int j = 0; j < 3; ++j)
                    move[j] = Real(k + 16 + 4 * j);
            float key[7];
            Key(Real(k), axis, move, key);
            pNode->ModifyMotionData(static_cast<int>(i), key);
        }
        // Each object sets this, so the last one read gives the length of the base motion and of
        // the default pose.
        b->m_iFrames = static_cast<int>(n);
    }

    void Finish()
    {
        // A file without poses gets one over its whole length: 30 frames give pose 0 from frame 0
        // to 29. It must exist before SetPose selects pose 0 below.
        if (!m_bPosesDefined)
            m_Pose.DefinePose(0, 0, m_iFrames - 1, -1, -1, 0, 0, 1.0f, 0);
        m_pCharacter->SetPoseSet(m_uPoseSet);
        m_pCharacter->SetPose(0, 0.0f, 1);
    }

    iL3DScene* m_pScene;
    iL3DCharacter* m_pCharacter;
    iLSyGameWorld* m_pWorld;
    uint32_t m_uPoseSet = 0;
    LFnPose m_Pose;
    bool m_bBaseMade = false, m_bPosesDefined = false;
    uint32_t m_uBase = 0;
    uint32_t m_uCurrent = 0; // the node an object builds on
    int m_iSegments = 0;
    std::vector<uint32_t> m_Segments;
    std::vector<int> m_Roots; // per segment: 1 root, 0 not, -1 no link named it
    int m_iFrames = 0;
};

// Receives the objects and the remaining lines from KxParseModelText and passes them to the build,
// which it holds by reference and which must outlive it. The order of the lines matters: objects,
// relationship with its links, frame count, then key blocks.
class CharacterModelText : public KxModelTextHooks
{
  public:
    CharacterModelText(CharacterModelBuild& b, int iLength) : m_B(b), m_iLength(iLength) {}

    iL3DNode* BeginObject(const std::string& sName) override
    {
        iL3DNode* pNode = m_B.NewSegment(sName);
        // Stored as an id, so ObjectNode looks the node up again each time and gives null once it
        // no longer exists.
        m_B.m_uCurrent = pNode ? KxGetNodeID(pNode) : 0;
        return pNode;
    }

    iL3DNode* ObjectNode() override { return m_B.m_uCurrent ? KxFindNode(m_B.m_uCurrent) : nullptr; }

    void Line(const std::vector<std::string>& w, KxModelTextLines& lines) override
    {
        // Reads the first word without a test, so a line must hold at least one word.
        auto is = [&](const char* k) { return KxCompareName(w[0].c_str(), k, 1) != 0; };
        if (is("BeginBase"))
            m_B.MakeBase(true);
        else if (is("BeginRelationship"))
        {
            // Links with a parent below 1 need a base node, so one is made when the file did not
            // ask for it.
            if (!m_B.m_bBaseMade)
                m_B.MakeBase(false);
            m_B.TakeSegmentList();
            m_bRelationship = true;
        }
        else if (is("o"))
        {
            if (!m_bRelationship)
                Refuse("segment link before the relationship", IntAt(w, 1));
            else
                m_B.Link(IntAt(w, 1), IntAt(w, 2));
        }
        else if (is("NumFrame"))
            NumFrame(IntAt(w, 1));
        else if (is("DefinePose"))
        {
            const int p = IntAt(w, 1), s = IntAt(w, 2), e = IntAt(w, 3);
            // With only pose, start and end given, the second range repeats the first: "DefinePose
            // 1 0 29" passes 0 and 29 twice, then 0, 0, 1.0 and 0.
            if (w.size() < 5)
                m_B.DefinePose(p, s, e, s, e, 0, 0, 1.0f, 0);
            else
                m_B.DefinePose(p, s, e, IntAt(w, 4), IntAt(w, 5), IntAt(w, 6), IntAt(w, 7), RealAt(w, 8),
                               IntAt(w, 9));
        }
        else if (is("BeginMove"))
        {
            m_B.m_uCurrent = m_B.m_uBase; // an object after this builds on the base node
            Keys(lines, 0);
        }
        else if (is("BeginFrame"))
        {
            const int k = IntAt(w, 1);
            iL3DNode* pNode = m_B.Segment(k);
            if (pNode)
            {
                pNode->SetPivot(RealAt(w, 2), RealAt(w, 3), RealAt(w, 4));
                m_B.m_uCurrent = KxGetNodeID(pNode);
            }
            else
                Refuse("key block names no segment", k);
            Keys(lines, pNode ? k : -1); // the key lines are taken even when nobody gets them
        }
        else if (is("Left_hand"))
            m_bLeft = true;
        else if (is("probe"))
            m_B.m_pCharacter->Probe(RealAt(w, 1), RealAt(w, 2));
    }

  private:
    void NumFrame(int n)
    {
        // Each frame takes a key line, so a count above the byte length of the text cannot be met.
        // A refused count leaves m_iFrames as it was and allocates nothing.
        if (!m_B.FramesFit(n) || n > m_iLength)
        {
            Refuse("frame count", n);
            return;
        }
        m_B.m_iFrames = n;
        m_B.AllocateBaseMotion();
        for (std::size_t i = 0; i < m_B.m_Segments.size(); ++i)
            if (iL3DNode* pNode = KxFindNode(m_B.m_Segments[i]))
            {
                // Taken from the links, so these must come before the frame count. Segments marked
                // 0 or -1 get rotation only.
                const bool bRoot = m_B.m_Roots[i] == 1;
                pNode->AllocateMotion(bRoot ? kRootMotion : QUATERNION, n, 0);
                m_B.m_uCurrent = m_B.m_Segments[i];
            }
    }

    // iSegment 0: the base node's movement; below 0: lines taken and dropped.
    void Keys(KxModelTextLines& lines, int iSegment)
    {
        iL3DNode* pNode = iSegment > 0 ? m_B.Segment(iSegment) : nullptr;
        const bool bRoot = m_B.IsRoot(iSegment);
        std::string sLine;
        // Exactly one line per frame is taken, whoever the block belongs to. A line left over
        // would go back to the parser and be treated as a keyword.
        for (int i = 0; i < m_B.m_iFrames; ++i)
        {
            if (!lines.Next(sLine))
            {
                Refuse("key lines missing at the end", m_B.m_iFrames - i);
                return;
            }
            const std::vector<std::string> w = Words(sLine);
            // The values start at word 2; words 0 and 1 are not looked at. For the base node words
            // 2 to 4 are the position.
            if (iSegment == 0)
                m_B.SetBaseKey(i, RealAt(w, 2), RealAt(w, 3), RealAt(w, 4));
            else if (pNode)
            {
                float fAngle = RealAt(w, 2);
                // The turn is reversed by its angle alone, with the axis unchanged. It applies to
                // key blocks that follow the "Left_hand" line.
                if (m_bLeft)
                    fAngle = -fAngle;
                const float axis[3] = {RealAt(w, 3), RealAt(w, 4), RealAt(w, 5)};
                const float move[3] = {RealAt(w, 6), RealAt(w, 7), RealAt(w, 8)};
                float key[7];
                // For a segment that is no root, words 6 to 8 are ignored and the translation
                // places are zero.
                CharacterModelBuild::Key(fAngle, axis, bRoot ? move : nullptr, key);
                pNode->ModifyMotionData(i, key);
            }
        }
    }

    CharacterModelBuild& m_B;
    int m_iLength;
    bool m_bRelationship = false, m_bLeft = false;
};
} // namespace

int iL3DScene::ParseCharacterModelText(iL3DCharacter* pCharacter, const char* pText, int iLength)
{
    if (!pText || !pCharacter)
        return 0;
    // Declared before the hooks that refer to it, and finished only after the parser has returned,
    // when frame count and poses are known.
    CharacterModelBuild build(this, pCharacter);
    CharacterModelText hooks(build, iLength);
    KxParseModelText(&hooks, m_pHost, pText, iLength);
    build.Finish();
    return 1;
}

int iL3DScene::ParseCharacterModelBinary(iL3DCharacter* pCharacter, const unsigned char* pData, int iSize)
{
    // The size is tested before the magic is compared, and 16 bytes also cover the offset and size
    // words read at 8 and 12.
    if (!pData || !pCharacter || iSize < 16 || std::memcmp(pData, "DBC ", 4) != 0)
        return 0;
    CharacterModelBuild build(this, pCharacter);
    const uint32_t uArea = Word(pData + 8), uAreaSize = Word(pData + 12);
    // Added in 64 bits, since in 32 bits a large offset could wrap: 4294967295 + 16 would become
    // 15 and pass.
    if (uint64_t(uArea) + uAreaSize > static_cast<uint64_t>(iSize))
    {
        Refuse("chunk area past the end", uArea);
        // The character still gets its pose set and default pose, although no chunk was read.
        build.Finish();
        return 1;
    }
    const unsigned char* pArea = pData + uArea;
    // These point into the caller's data and are used only within this call. When a chunk kind
    // occurs twice, the last one counts.
    const unsigned char* pLinks = nullptr;
    const unsigned char* pMoves = nullptr;
    uint32_t uLinks = 0, uMoves = 0;
    for (uint32_t uAt = 0; uAt < uAreaSize;)
    {
        // Written as a subtraction because uAt never exceeds the area size, so nothing can wrap.
        // At least 8 bytes are then left for tag and length.
        if (uAreaSize - uAt < 8)
        {
            Refuse("chunk head cut", uAt);
            break;
        }
        const unsigned char* pHead = pArea + uAt;
        const uint32_t uLength = Word(pHead + 4);
        if (std::memcmp(pHead, "BASE", 4) == 0)
        {
            build.MakeBase(true); // no body, whatever the length says
            uAt += 8;
            continue;
        }
        // With an area of 100 bytes and a chunk at 40, the body may have at most 52. The test
        // above guarantees that the subtraction does not go below 0.
        if (uLength > uAreaSize - uAt - 8)
        {
            Refuse("chunk past the area", uLength);
            break;
        }
        const unsigned char* pBody = pHead + 8;
        if (std::memcmp(pHead, "OBJ ", 4) == 0)
            KxReadCharacterObject(pBody, uLength, &CharacterModelBuild::MakeSegment, &CharacterModelBuild::ReadFrames,
                                  &build);
        else if (std::memcmp(pHead, "RLT ", 4) == 0)
            pLinks = pBody, uLinks = uLength;
        else if (std::memcmp(pHead, "MOV ", 4) == 0)
            pMoves = pBody, uMoves = uLength;
        else if (std::memcmp(pHead, "POSE", 4) == 0)
            for (uint32_t i = 0; i + 36 <= uLength; i += 36)
            {
                // A record is nine words. The last two are passed in swapped order: the real at
                // offset 32 comes before the whole number at 28. A rest shorter than 36 bytes is
                // ignored.
                const unsigned char* r = pBody + i;
                build.DefinePose(Int(r), Int(r + 4), Int(r + 8), Int(r + 12), Int(r + 16), Int(r + 20), Int(r + 24),
                                 Real(r + 32), Int(r + 28));
            }
        // Chunks with an unknown tag are passed over by their length, and an odd length is not
        // padded.
        uAt += 8 + uLength;
    }
    // Links are made after the walk, so they may come before the objects.
    if (pLinks)
    {
        if (!build.m_bBaseMade)
            build.MakeBase(false);
        // Numbers the segments in the order in which their chunks were read, which is what the
        // links refer to.
        build.TakeSegmentList();
        for (uint32_t i = 0; i + 8 <= uLinks; i += 8)
            build.Link(Int(pLinks + i), Int(pLinks + i + 4));
    }
    // Done after the walk, because the frame count comes from the objects while the base node may
    // be made before or after them.
    if (build.m_iFrames > 0)
        build.AllocateBaseMotion();
    // Each movement is three reals, so the byte offset gives the frame: offset 24 is frame 2. The
    // keys need the motion allocated just above.
    for (uint32_t i = 0; pMoves && i + 12 <= uMoves; i += 12)
        build.SetBaseKey(static_cast<int>(i / 12), Real(pMoves + i), Real(pMoves + i + 4), Real(pMoves + i + 8));
    build.Finish();
    return 1;
}
