#include "EffectFixtures.h"

#include "engine/effects/CChannelManager.h"
#include "engine/effects/CParticleChannel.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace qmtest
{
// Eleven bytes with no terminator and no length in front.
EffectFileBytes& EffectFileBytes::Magic() { return Raw("VekEF V1.00"); }
EffectFileBytes& EffectFileBytes::Int(int32_t i)
{
    // The lowest byte goes first whatever the host's byte order: 258 is written as 02 01 00 00.
    // Shifting the unsigned copy also keeps negative values well defined.
    uint32_t u = static_cast<uint32_t>(i);
    for (int k = 0; k < 4; ++k)
        m_Bytes.push_back(static_cast<uint8_t>(u >> (8 * k)));
    return *this;
}
EffectFileBytes& EffectFileBytes::Float(float f)
{
    int32_t i;
    // Copies the bit pattern, not the value: 1.0f is 0x3F800000 and is written as 00 00 80 3F.
    std::memcpy(&i, &f, 4);
    return Int(i);
}
EffectFileBytes& EffectFileBytes::Byte(uint8_t u)
{
    m_Bytes.push_back(u);
    return *this;
}
EffectFileBytes& EffectFileBytes::Raw(const std::string& s)
{
    m_Bytes.insert(m_Bytes.end(), s.begin(), s.end());
    return *this;
}
EffectFileBytes& EffectFileBytes::Raw(const std::vector<uint8_t>& v)
{
    m_Bytes.insert(m_Bytes.end(), v.begin(), v.end());
    return *this;
}
EffectFileBytes& EffectFileBytes::Str(const std::string& s)
{
    // The length counts the characters alone, without a terminator. An empty string is just four
    // zero bytes.
    Int(static_cast<int32_t>(s.size()));
    return Raw(s);
}
EffectFileBytes& EffectFileBytes::TypeName(const std::string& s)
{
    // A fixed field of 16 bytes without a length. Shorter names are padded with zeros; a name of
    // 16 or more characters fills the field and leaves no zero at its end.
    std::string t = s.substr(0, 16);
    t.resize(16, '\0');
    return Raw(t);
}

std::vector<uint8_t> ParticleFields(const EffectParticleSpec& p)
{
    EffectFileBytes b;
    // The values carry no tags, so their order and width are all a reader has to go by. Moving one
    // shifts everything behind it.
    b.Int(p.iMaxCount).Float(p.fWidthMin).Float(p.fWidthMax).Float(p.fHeightMin).Float(p.fHeightMax);
    b.Float(p.fHoming).Float(p.fLifeMin).Float(p.fLifeMax).Float(p.fSpeedMin).Float(p.fSpeedMax);
    b.Float(p.fWanderMin).Float(p.fWanderMax);
    for (float f : p.afDirectionMin)
        b.Float(f);
    for (float f : p.afDirectionMax)
        b.Float(f);
    b.Int(p.iRemoveAtEnd).Int(p.iDecelerate).Int(p.iFadeIn).Float(p.fFadeInEnd).Int(p.iFadeOut).Float(p.fFadeOutStart);
    b.Str(p.sSource).Str(p.sTarget).Str(p.sPath);
    return b.Bytes();
}

std::vector<uint8_t> ParticleExtra(int32_t iOwnOrientation, int32_t iBillboardMode, float fAngularMin,
                                   float fAngularMax, float fJitterX, float fJitterY, float fJitterZ)
{
    EffectFileBytes b;
    // Seven values of four bytes, 28 in all, which is the count AppendChannel writes when they are
    // passed as a channel's extra.
    b.Int(iOwnOrientation).Int(iBillboardMode).Float(fAngularMin).Float(fAngularMax);
    b.Float(fJitterX).Float(fJitterY).Float(fJitterZ);
    return b.Bytes();
}

std::vector<uint8_t> DragFields(float fTrailLength, const std::string& sFirst, const std::string& sSecond)
{
    EffectFileBytes b;
    // With "a" and "bc" this comes to 4 + 5 + 6 = 15 bytes, as each string brings its own length.
    b.Float(fTrailLength).Str(sFirst).Str(sSecond);
    return b.Bytes();
}

std::vector<uint8_t> ModelFields(const std::string& sModelFile)
{
    EffectFileBytes b;
    b.Str(sModelFile);
    return b.Bytes();
}

void AppendKey(EffectFileBytes& b, const EffectKeySpec& k)
{
    b.Float(k.fTime);
    for (float f : k.afPosition)
        b.Float(f);
    for (float f : k.afRotation)
        b.Float(f);
    for (float f : k.afScale)
        b.Float(f);
    for (float f : k.afColour)
        b.Float(f);
    // Nine floats between the colour and the hidden flag. They hold either the key's colour three
    // times over or 7.0, so a reader that takes a colour from here gives a visibly different
    // result in the second case.
    for (int i = 0; i < 9; ++i)
        b.Float(k.bSpareAsColour ? k.afColour[i % 3] : 7.0f);
    b.Int(k.iHidden).Float(k.fAlpha).Float(k.fFourth).Float(k.fFrequency).Float(k.fAmplitude);
}

void AppendChannel(EffectFileBytes& b, const EffectChannelSpec& c)
{
    // The type has a fixed width, while the name behind it carries a length.
    b.TypeName(c.sType).Str(c.sName);
    b.Int(c.iAnchor).Int(c.iInterpolation).Int(c.iMotion).Int(c.iLocal);
    b.Str(c.sPositionLink).Str(c.sOrientationLink);
    // Material record.
    b.Str(c.sTexture).Int(0);
    b.Float(1).Float(1).Float(1);
    for (int i = 0; i < 9; ++i)
        b.Float(1);
    b.Float(1).Float(1);                             // default alpha, fourth value
    b.Byte(0).Byte(0).Byte(0).Byte(0).Byte(0);       // colour key, key colour, spare byte
    b.Int(1).Int(c.iMaterialHidden);                 // face mode, hidden
    b.Float(0).Float(0);                             // scroll
    b.Int(c.iBlendMode).Int(c.iSourceBlend).Int(c.iDestinationBlend);
    // The count must equal the number of keys that follow, or the extra block would be read from
    // the wrong place.
    b.Int(static_cast<int32_t>(c.keys.size()));
    for (const EffectKeySpec& k : c.keys)
        AppendKey(b, k);
    // The extra block has its byte count in front, zero when empty. The channel's own fields have
    // none, so their length must follow from the channel type; the next channel starts right
    // behind them.
    b.Int(static_cast<int32_t>(c.extra.size())).Raw(c.extra);
    b.Raw(c.ownFields);
}

std::vector<uint8_t> EffectFile(const std::vector<EffectChannelSpec>& channels)
{
    EffectFileBytes b;
    // The channel count comes straight after the magic, and the channels follow with nothing
    // between them.
    b.Magic().Int(static_cast<int32_t>(channels.size()));
    for (const EffectChannelSpec& c : channels)
        AppendChannel(b, c);
    return b.Bytes();
}

std::vector<EffectKeySpec> KeysAt(float t0, float t1)
{
    // Two keys alike in everything but their time. The times are kept in the order given, without
    // sorting.
    std::vector<EffectKeySpec> keys(2);
    keys[0].fTime = t0;
    keys[1].fTime = t1;
    return keys;
}

std::string OneChannelEffectFile()
{
    EffectChannelSpec c;
    c.keys = KeysAt(0.0f, 1.0f);
    const std::vector<uint8_t> bytes = EffectFile({c});
    // Built from the byte range, so zero bytes inside the file are kept; a C string would end at
    // the first one.
    return std::string(bytes.begin(), bytes.end());
}

bool WriteFile(const std::string& sPath, const std::vector<uint8_t>& bytes)
{
    // Replaces an existing file. If the path can't be opened the stream is already failed, the
    // write does nothing and the result is false.
    std::ofstream f(sPath, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(f);
}

namespace
{
// Runs on through the whole process and is not reset between tests, so compare the nodes of test
// channels with each other, not with fixed numbers.
int s_iNextNode = 0x09000001;

// A factory function receives no kind, so each kind gets a function of its own: MakeTest<7> makes
// channels of kind 7.
template <int CODE> CBaseChannel* MakeTest(CChannelManager* pOwner, CChannelData* pShared)
{
    return new TestChannel(pOwner, pShared, CODE);
}
CBaseChannel* MakeParticle(CChannelManager* pOwner, CChannelData* pShared)
{
    return new CParticleChannel(pOwner, pShared);
}
} // namespace

TestChannel::TestChannel(CChannelManager* pOwner, CChannelData* pShared, int iCode) : CBaseChannel(pOwner, pShared)
{
    SetKind(iCode);
    SetName("Test");
}

// A name too long for the buffer is cut, and the terminator is still written.
void TestChannel::Rename(const char* pName) { std::snprintf(m_acName, sizeof m_acName, "%s", pName); }

void TestChannel::Create(const CBaseChannel* pSource, bool bCreateMaterial)
{
    // The base class goes first, so that the node number set below is the one that stays. The
    // source pointer is only noted for comparison and is not owned.
    CBaseChannel::Create(pSource, bCreateMaterial);
    m_pClonedFrom = pSource;
    m_iNode = s_iNextNode++;
}

EffectKinds::EffectKinds()
{
    // Kinds 2 to 12 are registered, all as test channels except 9, which gets the real particle
    // channel.
    SetEffectChannelFactory(2, MakeTest<2>);
    SetEffectChannelFactory(3, MakeTest<3>);
    SetEffectChannelFactory(4, MakeTest<4>);
    SetEffectChannelFactory(5, MakeTest<5>);
    SetEffectChannelFactory(6, MakeTest<6>);
    SetEffectChannelFactory(7, MakeTest<7>);
    SetEffectChannelFactory(8, MakeTest<8>);
    SetEffectChannelFactory(9, MakeParticle);
    SetEffectChannelFactory(10, MakeTest<10>);
    SetEffectChannelFactory(11, MakeTest<11>);
    SetEffectChannelFactory(12, MakeTest<12>);
}
EffectKinds::~EffectKinds()
{
    // Resets all the factories, including any that a test set itself in the meantime.
    ResetEffectChannelFactories();
}

int RecordingEffectEngine::CreateNode(int iScene, int iCreationGroup, int iRestoreGroup)
{
    calls.push_back("node " + std::to_string(iScene) + " " + std::to_string(iCreationGroup) + " " +
                    std::to_string(iRestoreGroup));
    // Setting iNextNode to 0 makes creation fail for good, as 0 is returned and not counted up.
    // Audio nodes and clones draw from the same counter: starting at 5, a node, an audio node and
    // a clone get 5, 6 and 7.
    return iNextNode == 0 ? 0 : iNextNode++;
}
void RecordingEffectEngine::SetNodeTriangles(int iNode, const float* pVertices, int iVertexCount,
                                             const int32_t* pRecords, int iTriangleCount)
{
    calls.push_back("triangles " + std::to_string(iNode) + " " + std::to_string(iVertexCount) + " " +
                    std::to_string(iTriangleCount));
    // The line of text holds the counts alone; the data replaces that of the previous call. A
    // vertex is 8 floats and a triangle record 5 integers, so 4 vertices and 2 triangles give 32
    // floats and 10 integers.
    nodeVertices.assign(pVertices, pVertices + static_cast<size_t>(iVertexCount) * 8);
    nodeRecords.assign(pRecords, pRecords + static_cast<size_t>(iTriangleCount) * 5);
}
int RecordingEffectEngine::SetNodeBoard(int iNode, float fWidth, float fHeight, const char* pTexture, bool, const uint8_t*)
{
    // std::to_string writes six decimals, so an expected line must spell 1.5 as 1.500000. The two
    // unnamed arguments leave no trace.
    calls.push_back("board " + std::to_string(iNode) + " " + std::to_string(fWidth) + " " + std::to_string(fHeight) +
                    " " + pTexture);
    // A value the test chooses, not one from the material counter.
    return iBoardMaterial;
}
void RecordingEffectEngine::SetNodePosition(int iNode, float x, float y, float z)
{
    calls.push_back("position " + std::to_string(iNode) + " " + std::to_string(x) + " " + std::to_string(y) + " " +
                    std::to_string(z));
}
void RecordingEffectEngine::SetNodeBoardSize(int iNode, float fWidth, float fHeight)
{
    calls.push_back("boardsize " + std::to_string(iNode) + " " + std::to_string(fWidth) + " " +
                    std::to_string(fHeight));
}
int RecordingEffectEngine::CreateAudioNode(const char* pSound, bool bClone)
{
    calls.push_back(std::string("audio node ") + pSound + (bClone ? " clone" : ""));
    return iNextNode == 0 ? 0 : iNextNode++;
}
void RecordingEffectEngine::ReleaseAudioNode(int iNode, const char* pSound)
{
    calls.push_back("audio release " + std::to_string(iNode) + " " + pSound);
}
void RecordingEffectEngine::SetAudioVolume(int iNode, float fVolume)
{
    calls.push_back("audio volume " + std::to_string(iNode) + " " + std::to_string(fVolume));
}
void RecordingEffectEngine::PlayAudio(int iNode, bool bLoop)
{
    calls.push_back("play " + std::to_string(iNode) + (bLoop ? " loop" : " once"));
}
void RecordingEffectEngine::StopAudio(int iNode) { calls.push_back("stop " + std::to_string(iNode)); }
int RecordingEffectEngine::CloneNode(int iNode)
{
    calls.push_back("clone " + std::to_string(iNode));
    return iNextNode == 0 ? 0 : iNextNode++;
}
void RecordingEffectEngine::SetNodeViewCheck(int iNode, int iValue)
{
    calls.push_back("viewcheck " + std::to_string(iNode) + " " + std::to_string(iValue));
}
void RecordingEffectEngine::SetNodeMatrix(int iNode, const float afRows[12])
{
    // Only the last three of the twelve values are noted, the place where SetGlobalTranslation
    // puts x, y and z.
    calls.push_back("matrix " + std::to_string(iNode) + " " + std::to_string(afRows[9]) + " " +
                    std::to_string(afRows[10]) + " " + std::to_string(afRows[11]));
}
void RecordingEffectEngine::SetNodeVisible(int iNode, bool bVisible)
{
    calls.push_back("visible " + std::to_string(iNode) + " " + (bVisible ? "1" : "0"));
}
void RecordingEffectEngine::SetNodeOpaque(int iNode, float fOpacity)
{
    // The opacity is left out of the line and kept in its own list, in call order, so it can be
    // compared as a number.
    calls.push_back("opaque " + std::to_string(iNode));
    opacities.push_back(fOpacity);
}
void RecordingEffectEngine::SetNodeRenderOption(int iNode, int iOption, int iValue)
{
    calls.push_back("option " + std::to_string(iNode) + " " + std::to_string(iOption) + " " + std::to_string(iValue));
}
void RecordingEffectEngine::DeleteNode(int iScene, int iNode)
{
    calls.push_back("delete " + std::to_string(iScene) + " " + std::to_string(iNode));
}
void RecordingEffectEngine::Perform3DAudio(int iScene) { calls.push_back("audio3d " + std::to_string(iScene)); }
int RecordingEffectEngine::CreateMaterial(int, const char* pTexture, bool, const uint8_t*)
{
    calls.push_back(std::string("material ") + pTexture);
    // Unlike the node counter this has no special case for 0.
    return iNextMaterial++;
}
void RecordingEffectEngine::DeleteMaterial(int, int iMaterial)
{
    calls.push_back("delete material " + std::to_string(iMaterial));
}
void RecordingEffectEngine::NextTexture(int iMaterial, int iFrames, int iMode)
{
    calls.push_back("next " + std::to_string(iMaterial) + " " + std::to_string(iFrames) + " " + std::to_string(iMode));
}
void RecordingEffectEngine::SetNodeLayerEffectSoundLevel(float fVolume, bool bEnabled)
{
    // Keeps the level in effect, 0 when disabled, and adds no line to the calls.
    fEffectLevel = bEnabled ? fVolume : 0.0f;
}
void RecordingEffectEngine::SetNodeLayerSecondSoundLevel(float fVolume) { fSecondLevel = fVolume; }
void RecordingEffectEngine::UpdateNodeVertices(int iNode, int iParts, const float* pVertices, int iVertexCount)
{
    // Kept in a list apart from the other calls, so Saw does not find these updates. All of them
    // are listed, but just the last one's vertices remain.
    vertexUpdates.push_back(std::to_string(iNode) + " " + std::to_string(iParts) + " " + std::to_string(iVertexCount));
    updatedVertices.assign(pVertices, pVertices + static_cast<size_t>(iVertexCount) * 8);
}
bool RecordingEffectEngine::GetNodeGlobalMatrix(int iNode, float afRows[12])
{
    // Answers from what the test has stored. For an unknown node the result is false and afRows is
    // left as it was; a stored entry must not exceed twelve values, the size of the caller's
    // array.
    for (const auto& entry : globalMatrices)
        if (entry.first == iNode)
        {
            std::copy(entry.second.begin(), entry.second.end(), afRows);
            return true;
        }
    return false;
}
void RecordingEffectEngine::SetGlobalTranslation(int iNode, float x, float y, float z)
{
    // Three rows of an unrotated, unscaled matrix, then the translation. An entry the node already
    // has is replaced, because the lookup stops at the first match and would not reach a second
    // one.
    std::vector<float> rows = {1, 0, 0, 0, 1, 0, 0, 0, 1, x, y, z};
    for (auto& entry : globalMatrices)
        if (entry.first == iNode)
        {
            entry.second = rows;
            return;
        }
    globalMatrices.emplace_back(iNode, rows);
}
bool RecordingEffectEngine::Saw(const std::string& s) const
{
    // Compares whole lines, not parts of them, and says nothing about how often or when the call
    // came.
    return std::find(calls.begin(), calls.end(), s) != calls.end();
}
} // namespace qmtest
