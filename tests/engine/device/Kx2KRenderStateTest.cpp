/*
 * Checks which render, sampler and stage states reach a recording device for given node options,
 * materials, texture blends, lights and fog. The fixture registers one material whose texture can
 * show one or two layers; tests change that data, make a call and read the result from the
 * device's current values, from the cache in the device record, or from the calls logged since the
 * last clear. The log counts show whether an unchanged state is skipped. A test that sets a device
 * state by hand must change the cache with it, or the next call compares against a wrong old
 * value.
 */
#include "engine/device/Kx2KRenderState.h"

#include "engine/device/Kx2KMaterial.h"
#include "engine/device/Kx2KViewport.h"
#include "engine/objects/KxEngineConstants.h"
#include "engine/objects/iL3DNode.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iL3DMaterial.h"
#include "support/DeviceFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
// Holds the layers, texture and material as plain members, so the pointers between them, and the
// one given to the registry, stay valid until TearDown has unregistered the material.
class RenderStateTest : public DeviceFixture
{
  protected:
    void SetUp() override
    {
        DeviceFixture::SetUp();
        ASSERT_NE(0u, CreateDevice());
        const float aGrey[3] = {0.5f, 0.5f, 0.5f};
        m_uDeviceMaterial = Kx2KCreateMaterial(m_uDevice, aGrey, aGrey, aGrey, aGrey, 8.0f);
        for (int i = 0; i < 2; ++i)
        {
            m_auTexture[i] = Kx2KCreateBlankTexture(m_uDevice, 4, 4, 1);
            m_Layers[i].m_iTextureID = static_cast<int>(m_auTexture[i]);
            m_Layers[i].m_iKind = 1;
            m_Texture.m_apLayer[i] = &m_Layers[i];
        }
        // Both layers are filled above, but the count exposes just the first. The two-layer test
        // raises it to 2 and needs to build nothing more.
        m_Texture.m_iLayerCount = 1;
        m_pTable[0] = &m_Texture;
        m_Material.m_iTextureCount = 1;
        m_Material.m_ppTexture = m_pTable;
        m_Material.m_iCurrentTexture = 0;
        m_Material.m_iDeviceMaterialID = static_cast<int>(m_uDeviceMaterial);
        m_iMaterial = KxRegisterMaterial(&m_Material);
    }
    void TearDown() override
    {
        // The registry lets go of the material first, then the device material is deleted while
        // its device still exists, and the base fixture goes last.
        KxUnregisterMaterial(&m_Material);
        Kx2KDeleteMaterial(m_uDevice, m_uDeviceMaterial);
        DeviceFixture::TearDown();
    }

    // State calls (render, sampler and stage) recorded since the last clear.
    size_t StateCalls() const
    {
        // SetMaterial and SetLight are left out of the sum, so a bind can give 0 here and still
        // have called the device.
        return System()->CountCalls("SetRenderState") + System()->CountCalls("SetSamplerState") +
               System()->CountCalls("SetTextureStageState");
    }
    // SetRenderState calls of one state since the last clear.
    size_t SentOf(uint32_t uState) const
    {
        size_t n = 0;
        for (const Pf::RecordedCall& c : System()->Calls())
            if (c.sName == "SetRenderState" && c.sArgs.find(" " + std::to_string(uState) + " ") != std::string::npos)
                ++n;
        return n;
    }
    // The lookup is not checked for null, so the index must be 0 or 1 and the texture must still
    // exist.
    Kx2KTextureData* Data(int i) const { return Kx2KFindTexture(m_auTexture[i])->pData; }
    uint32_t Rs(uint32_t uState) const { return Device()->RenderStateValue(uState); }

    uint32_t m_uDeviceMaterial = 0;
    uint32_t m_auTexture[2] = {};
    iL3DTextureLayer m_Layers[2];
    iL3DMaterialTexture m_Texture;
    iL3DMaterialTexture* m_pTable[1] = {};
    iL3DMaterial m_Material;
    int m_iMaterial = -1;
};
} // namespace

TEST_F(RenderStateTest, DefaultsAtCreationFillTheCaches)
{
    EXPECT_EQ(1u, Rs(Pf::kRsZEnable));
    EXPECT_EQ(0u, Rs(Pf::kRsZWriteEnable));
    EXPECT_EQ(191u, Rs(Pf::kRsAlphaRef));
    EXPECT_EQ(Pf::kCmpGreater, Rs(Pf::kRsAlphaFunc));
    EXPECT_EQ(Pf::kCullCcw, Rs(Pf::kRsCullMode));
    EXPECT_EQ(5u, Rs(Pf::kRsSrcBlend));
    EXPECT_EQ(6u, Rs(Pf::kRsDestBlend));
    for (uint32_t s = 0; s < 8; ++s)
    {
        EXPECT_EQ(Pf::kTexFilterLinear, Device()->SamplerStateValue(s, Pf::kSampMinFilter));
        EXPECT_EQ(Pf::kAddressWrap, Device()->SamplerStateValue(s, Pf::kSampAddressU));
        EXPECT_EQ(Pf::kTopSelectArg2, Device()->StageStateValue(s, Pf::kTssAlphaOp));
        // Read from the cache in the record, not from the device: creation has to fill both, or
        // later comparisons would start from a value the device doesn't hold.
        EXPECT_EQ(Pf::kTaTexture, Record()->stateCache.aStage[s][Pf::kTssColorArg1]);
    }
    EXPECT_EQ(Pf::kTopModulate, Device()->StageStateValue(0, Pf::kTssColorOp));
    EXPECT_EQ(Pf::kTopDisable, Device()->StageStateValue(1, Pf::kTssColorOp));
}

TEST_F(RenderStateTest, SecondNodeWithEqualOptionsSendsNoState)
{
    iL3DNode a(nullptr), b(nullptr);
    // Two separate nodes get equal options, so a skipped send must come from comparing values and
    // not from recognising the same node.
    for (iL3DNode* p : {&a, &b})
    {
        p->SetRenderOption(ENABLE_Z_BUFFER, 1); // also turns depth writing on
        p->SetRenderOption(TEXTURE_INTERPOLATION, 0);
        p->SetRenderOption(TEXTURE_ADDRESS_MODE, 2);
        p->SetOpaque(0.6f);
    }
    System()->ClearLog();
    Kx2KApplyNodeRenderOptions(Record(), Record()->pDevice, &a);
    Kx2KBindMaterial(Record(), m_iMaterial, 1, &a);
    // Gives the zero further down its meaning: if the first node changed nothing either, the
    // second one sending nothing would prove little.
    EXPECT_GT(StateCalls(), 0u);
    EXPECT_EQ(1u, Rs(Pf::kRsZWriteEnable));
    // Interpolation 0 reaches stage 3 although the material shows one layer. Address mode 2
    // reaches stage 0, the stage of that layer, and stage 1 keeps wrapping.
    EXPECT_EQ(Pf::kTexFilterPoint, Device()->SamplerStateValue(3, Pf::kSampMagFilter));
    EXPECT_EQ(Pf::kAddressClamp, Device()->SamplerStateValue(0, Pf::kSampAddressV));
    EXPECT_EQ(Pf::kAddressWrap, Device()->SamplerStateValue(1, Pf::kSampAddressV));
    System()->ClearLog();
    Kx2KApplyNodeRenderOptions(Record(), Record()->pDevice, &b);
    Kx2KBindMaterial(Record(), m_iMaterial, 1, &b);
    EXPECT_EQ(0u, StateCalls());
    // The material is sent again even though no state is, and it is what carries the node's
    // opacity, as its diffuse alpha.
    EXPECT_EQ(1u, System()->CountCalls("SetMaterial"));
}

// Below full opacity the reference falls in steps: 0.6 gives 127, 0.3 gives 63 and 0.2 gives 0. At
// full opacity the texture decides: a colour-keyed one gives 191, one with alpha or a plain one
// gives 0.
TEST_F(RenderStateTest, OpacityGivesTheAlphaReference)
{
    struct Case
    {
        float fOpacity;
        int bKeyed, bAlpha;
        uint32_t uRef;
        uint32_t uBlend; // 2: left as it was
    } cases[] = {
        {0.6f, 0, 0, 127, 2}, {0.3f, 0, 0, 63, 2}, {0.2f, 0, 0, 0, 2},
        {1.0f, 1, 0, 191, 1}, {1.0f, 0, 1, 0, 1},  {1.0f, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        iL3DNode node(nullptr);
        node.SetOpaque(c.fOpacity);
        Data(0)->bColorKeyed = c.bKeyed;
        Data(0)->bHasAlpha = c.bAlpha;
        // Cache and device go to 0 together. If just the device were cleared, a cached 1 from an
        // earlier row would let the next send be skipped, and the check would read 0.
        Record()->stateCache.iAlphaBlend = 0;
        Device()->SetRenderState(Pf::kRsAlphaBlendEnable, 0);
        Kx2KBindMaterial(Record(), m_iMaterial, 1, &node);
        EXPECT_EQ(c.uRef, Rs(Pf::kRsAlphaRef)) << c.fOpacity;
        if (c.uBlend != 2)
        {
            EXPECT_EQ(c.uBlend, Rs(Pf::kRsAlphaBlendEnable)) << c.fOpacity;
        }
        // A plain texture on a fully opaque node takes its alpha from one argument. A keyed or
        // alpha texture, or an opacity such as 0.6, needs both arguments multiplied.
        const bool bSelect = !c.bKeyed && !c.bAlpha && c.fOpacity >= 1.0f;
        EXPECT_EQ(bSelect ? Pf::kTopSelectArg2 : Pf::kTopModulate, Device()->StageStateValue(0, Pf::kTssAlphaOp));
        Pf::RenderMaterial m;
        Device()->GetMaterial(m);
        EXPECT_FLOAT_EQ(c.fOpacity, m.diffuse.a);
        EXPECT_FLOAT_EQ(0.5f, m.diffuse.r);
    }
}

TEST_F(RenderStateTest, AlphaTextureTurnsDepthWritingOffUnlessBlendKindSeven)
{
    for (int iKind : {1, 7})
    {
        iL3DNode node(nullptr);
        node.SetRenderOption(ENABLE_Z_BUFFER_WRITE, 1);
        // The kind 1 pass leaves depth writing off. The next pass gets it back to 1 here only if
        // binding also updated the cache; a stale 1 there would skip the send.
        Kx2KApplyNodeRenderOptions(Record(), Record()->pDevice, &node);
        ASSERT_EQ(1u, Rs(Pf::kRsZWriteEnable));
        Data(0)->bHasAlpha = 1;
        m_Layers[0].m_iKind = iKind;
        Kx2KBindMaterial(Record(), m_iMaterial, 1, &node);
        EXPECT_EQ(iKind == 7 ? 1u : 0u, Rs(Pf::kRsZWriteEnable)) << iKind;
    }
}

TEST_F(RenderStateTest, MissingMaterialDrawsWithTheDefaultAndNoTexture)
{
    iL3DNode node(nullptr);
    // Puts a texture on stage 0 first, so the null after the next bind shows that it was taken
    // off.
    Kx2KBindMaterial(Record(), m_iMaterial, 1, &node);
    EXPECT_NE(nullptr, Device()->BoundTexture(0));
    Kx2KBindMaterial(Record(), -1, 1, &node);
    EXPECT_EQ(nullptr, Device()->BoundTexture(0));
    Pf::RenderMaterial m;
    Device()->GetMaterial(m);
    EXPECT_FLOAT_EQ(0.7f, m.diffuse.r);
    // The material is still registered, but its device material id is now one the fixture didn't
    // make. Stage 0 must stay empty although the layer still names a valid texture.
    m_Material.m_iDeviceMaterialID = 0x05000077;
    Kx2KBindMaterial(Record(), m_iMaterial, 1, &node);
    EXPECT_EQ(nullptr, Device()->BoundTexture(0));
}

TEST_F(RenderStateTest, TwoLayersThenNoneClearsTheExtraStages)
{
    iL3DNode node(nullptr);
    m_Texture.m_iLayerCount = 2;
    m_Layers[1].m_iKind = 5;
    Kx2KBindMaterial(Record(), m_iMaterial, 1, &node);
    EXPECT_NE(nullptr, Device()->BoundTexture(1));
    EXPECT_EQ(Pf::kTopAdd, Device()->StageStateValue(1, Pf::kTssColorOp));
    EXPECT_EQ(Pf::kTopDisable, Device()->StageStateValue(2, Pf::kTssColorOp));
    EXPECT_EQ(1, Record()->bMultiTexture);
    EXPECT_EQ(0, Data(1)->iAge);
    // With 0 as the third argument the same two-layer material binds no texture: both stages are
    // emptied and the multi-texture mark returns to 0.
    Kx2KBindMaterial(Record(), m_iMaterial, 0, &node);
    EXPECT_EQ(nullptr, Device()->BoundTexture(0));
    EXPECT_EQ(nullptr, Device()->BoundTexture(1));
    EXPECT_EQ(0, Record()->bMultiTexture);
}

TEST_F(RenderStateTest, SphereMapKindIsUndoneOnlyOnItsOwnStage)
{
    Kx2KSetTextureBlend(Record(), Record()->pDevice, 0, 6);
    EXPECT_EQ(Pf::kTciCameraSpaceNormal, Device()->StageStateValue(0, Pf::kTssTexCoordIndex));
    EXPECT_EQ(1u, Rs(Pf::kRsNormalizeNormals));
    EXPECT_FLOAT_EQ(-0.5f, Device()->TransformValue(Pf::kTsTexture0).m[1][0]);
    // A change on stage 1 must leave the setup of stage 0 alone. It also becomes the last pair
    // set, so kind 6 has to be set on stage 0 once more before a repeat can be tested.
    Kx2KSetTextureBlend(Record(), Record()->pDevice, 1, 1);
    EXPECT_EQ(Pf::kTciCameraSpaceNormal, Device()->StageStateValue(0, Pf::kTssTexCoordIndex));
    Kx2KSetTextureBlend(Record(), Record()->pDevice, 0, 6);
    System()->ClearLog();
    Kx2KSetTextureBlend(Record(), Record()->pDevice, 0, 6); // same pair: nothing
    EXPECT_EQ(0u, StateCalls());
    Kx2KSetTextureBlend(Record(), Record()->pDevice, 0, 1);
    EXPECT_EQ(0u, Device()->StageStateValue(0, Pf::kTssTexCoordIndex));
    EXPECT_EQ(0u, Device()->StageStateValue(0, Pf::kTssTextureTransformFlags));
    EXPECT_EQ(0u, Rs(Pf::kRsNormalizeNormals));
    EXPECT_EQ(Pf::kTaDiffuse, Device()->StageStateValue(0, Pf::kTssColorArg2));
    int iStage = -1, iKind = -1;
    Kx2KGetLastTextureBlend(&iStage, &iKind);
    EXPECT_EQ(0, iStage);
    EXPECT_EQ(1, iKind);
}

TEST_F(RenderStateTest, LightInViewSpace)
{
    Kx2KLightSource light;
    light.iType = 3;
    light.afColor[0] = 1.0f;
    light.afColor[1] = 0.5f;
    light.afColor[2] = 0.0f;
    // Intensity multiplies the colour: red 1.0 times 2 gives diffuse 2.0, and green 0.5 times 2
    // gives specular 1.0.
    light.fIntensity = 2.0f;
    light.fRange = 10.0f;
    light.fInner = 30.0f;
    light.fOuter = 60.0f;
    light.fFalloff = 1.0f;
    light.afGlobal[12] = 1.0f; // at (1, 2, 3), z axis along +z
    light.afGlobal[13] = 2.0f;
    light.afGlobal[14] = 3.0f;
    float aView[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 5, 1}; // moves everything 5 along z
    Kx2KSetLight(Record(), nullptr, 2, &light, aView);
    const Pf::RenderLight& l = Record()->pLightSlots[2];
    EXPECT_EQ(Pf::kLightSpot, l.uType);
    EXPECT_FLOAT_EQ(2.0f, l.diffuse.r);
    EXPECT_FLOAT_EQ(1.0f, l.specular.g);
    EXPECT_FLOAT_EQ(0.4f, l.ambient.r);
    // The light's z of 3 plus the view's 5 gives 8. The light shines against its own z axis, so an
    // axis along +z gives direction -1.
    EXPECT_FLOAT_EQ(8.0f, l.position.z);
    EXPECT_FLOAT_EQ(-1.0f, l.direction.z);
    EXPECT_FLOAT_EQ(0.01f, l.fAttenuation2);
    EXPECT_FLOAT_EQ(60.0f * 3.14159f / 180.0f, l.fPhi);
    // The light's matrix in view space is written back into the caller's light, so the object
    // passed in changes.
    EXPECT_FLOAT_EQ(8.0f, light.afWorldView[14]);
    EXPECT_EQ(1u, System()->CountCalls("LightEnable"));
    Kx2KSetLight(Record(), nullptr, 8, &light, aView); // past the slots
    EXPECT_EQ(1u, System()->CountCalls("SetLight"));
}

TEST_F(RenderStateTest, FogIsSentOnlyWhenItChanges)
{
    Record()->caps.uRasterCaps = Pf::kRasterCapsFogVertex | Pf::kRasterCapsFogRange;
    Kx2KViewport viewport;
    Kx2KViewportFog fog;
    fog.bOn = 1;
    fog.afColor[0] = 1.0f;
    fog.fStart = 10.0f;
    fog.fEnd = 100.0f;
    fog.uBackground = 0xFF102030;
    Kx2KApplyViewportFog(fog, &viewport, Record(), Record()->pDevice);
    EXPECT_EQ(1u, Rs(Pf::kRsFogEnable));
    EXPECT_EQ(0xFF0000u, Rs(Pf::kRsFogColor));
    EXPECT_EQ(Pf::kFogModeLinear, Rs(Pf::kRsFogVertexMode));
    EXPECT_EQ(Pf::FloatBits(100.0f), Rs(Pf::kRsFogEnd));
    // While fog is on, the viewport clears to the fog colour with full alpha. Once fog is off, the
    // background 0xFF102030 comes back.
    EXPECT_EQ(0xFFFF0000u, viewport.uClearColor);
    System()->ClearLog();
    fog.afColor[1] = 0.000001f; // below the threshold
    Kx2KApplyViewportFog(fog, &viewport, Record(), Record()->pDevice);
    EXPECT_EQ(0u, SentOf(Pf::kRsFogColor));
    EXPECT_EQ(0u, SentOf(Pf::kRsFogEnd));
    EXPECT_EQ(0u, SentOf(Pf::kRsFogVertexMode));
    EXPECT_EQ(1u, SentOf(Pf::kRsRangeFogEnable)); // with the range cap, every pass
    // The flag makes the next pass send colour, start and mode again although nothing changed, and
    // that pass sets the flag back to 0.
    Kx2KSetFogResetFlag();
    System()->ClearLog();
    Kx2KApplyViewportFog(fog, &viewport, Record(), Record()->pDevice);
    EXPECT_EQ(1u, SentOf(Pf::kRsFogColor));
    EXPECT_EQ(1u, SentOf(Pf::kRsFogStart));
    EXPECT_EQ(1u, SentOf(Pf::kRsFogVertexMode));
    EXPECT_EQ(0, Kx2KGetFogResetFlag());
    fog.bOn = 0;
    Kx2KApplyViewportFog(fog, &viewport, Record(), Record()->pDevice);
    EXPECT_EQ(0u, Rs(Pf::kRsFogEnable));
    EXPECT_EQ(0xFF102030u, viewport.uClearColor);
    System()->ClearLog();
    Kx2KApplyViewportFog(fog, &viewport, Record(), Record()->pDevice);
    EXPECT_EQ(0u, System()->CountCalls("SetRenderState"));
}

TEST_F(RenderStateTest, AmbientMipmapSettingsAndShaderCaches)
{
    Kx2KSetAmbient(m_uDevice, 0.3f, 0.3f, 0.3f);
    EXPECT_EQ(0x4C4C4Cu, Rs(Pf::kRsAmbient));
    EXPECT_EQ(0x4C4C4Cu, Record()->uAmbient);
    Kx2KSetMipmapFilter(m_uDevice, 1);
    EXPECT_EQ(Pf::kTexFilterNone, Device()->SamplerStateValue(7, Pf::kSampMipFilter));
    System()->ClearLog();
    Kx2KSetMipmapFilter(m_uDevice, 1);
    EXPECT_EQ(0u, System()->CountCalls("SetSamplerState"));
    Kx2KSetMipmapFilter(m_uDevice, 9);
    EXPECT_EQ(Pf::kTexFilterPoint, Device()->SamplerStateValue(0, Pf::kSampMipFilter));
    // The bias is passed as the raw bits of a float, hence FloatBits(-0.5f) and not the number
    // itself.
    Kx2KSetMipmapLODBias(m_uDevice, Pf::FloatBits(-0.5f));
    EXPECT_EQ(Pf::FloatBits(-0.5f), Device()->SamplerStateValue(4, Pf::kSampMipMapLodBias));
    Record()->stateCache.uFvf = 0x142;
    Kx2KResetShaderCaches(m_uDevice);
    EXPECT_EQ(0u, Record()->stateCache.uFvf);
    const float aRed[3] = {1, 0, 0};
    EXPECT_EQ(1, Kx2KSetMaterialData(m_uDeviceMaterial, aRed, aRed, aRed, aRed, 3.0f));
    Kx2KMaterial* p = Kx2KMaterials().Find(m_uDeviceMaterial);
    EXPECT_FLOAT_EQ(1.0f, p->material.diffuse.r);
    // 0.5 times 255 is 127.5, cut to 127 or 0x7F, so this is still the grey from creation, while
    // the float colour above has turned red.
    EXPECT_EQ(0xFF7F7F7Fu, p->uDiffuse); // the packed colours stay
}

// For linear fog (mode 1) the start is sent only with the range cap. Modes 2 and 3 send the
// density. With no fog cap neither goes out and the cache marks fog as off.
TEST_F(RenderStateTest, FogByTheCapsTheCardHas)
{
    struct Case
    {
        uint32_t uCaps;
        int iMode;
        uint32_t uModeState; // where the mode goes, 0 nowhere
        size_t uRangeSent;   // FOGSTART sends
        size_t uDensitySent;
    } cases[] = {
        {Pf::kRasterCapsFogTable, 1, Pf::kRsFogTableMode, 0, 0},
        {Pf::kRasterCapsFogTable | Pf::kRasterCapsFogRange, 1, Pf::kRsFogTableMode, 1, 0},
        {Pf::kRasterCapsFogTable, 3, Pf::kRsFogTableMode, 0, 1},
        {Pf::kRasterCapsFogVertex, 2, Pf::kRsFogVertexMode, 0, 1},
        {0, 1, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        Record()->caps.uRasterCaps = c.uCaps;
        // A fresh cache for each row, so a value equal to that of the row before is still sent and
        // counted.
        Record()->stateCache = Kx2KStateCache();
        Kx2KViewportFog fog;
        fog.bOn = 1;
        fog.iMode = c.iMode;
        fog.fStart = 1.0f;
        fog.fEnd = 2.0f;
        fog.fDensity = 0.25f;
        System()->ClearLog();
        Kx2KApplyViewportFog(fog, nullptr, Record(), Record()->pDevice);
        if (c.uModeState)
        {
            const uint32_t uWant = c.iMode == 1 ? Pf::kFogModeLinear : c.iMode == 2 ? Pf::kFogModeExp : Pf::kFogModeExp2;
            EXPECT_EQ(uWant, Rs(c.uModeState)) << c.uCaps;
        }
        EXPECT_EQ(c.uRangeSent, SentOf(Pf::kRsFogStart)) << c.uCaps;
        EXPECT_EQ(c.uDensitySent, SentOf(Pf::kRsFogDensity)) << c.uCaps;
        EXPECT_EQ(c.uModeState ? 1 : 0, Record()->stateCache.iFog) << c.uCaps;
    }
    // With fog on, every node sends its own fog switch.
    iL3DNode a(nullptr);
    a.SetRenderOption(ENABLE_FOG, 0);
    // The mark in the cache is enough to say that fog is on. The same node applied twice then
    // sends its switch twice, where an unchanged state would normally be skipped.
    Record()->stateCache.iFog = 1;
    System()->ClearLog();
    Kx2KApplyNodeRenderOptions(Record(), Record()->pDevice, &a);
    Kx2KApplyNodeRenderOptions(Record(), Record()->pDevice, &a);
    EXPECT_EQ(2u, SentOf(Pf::kRsFogEnable));
    EXPECT_EQ(0u, Rs(Pf::kRsFogEnable));
}
