/*
 * Checks how a world turns names into materials, textures and archives, and when it gives them up.
 * A material refers to a list of textures, each texture to a fixed set of layers, and each layer
 * to a device texture that several materials may share. The tests write small images, packs and
 * lists into a temporary folder, create materials from them, and then compare layer names,
 * reference counts and the number of live device textures. A reference count holds the users
 * beyond the first, so an unshared object has 0. Archives are held by kind, with separate slots
 * for plain and batch ones.
 */
#include "engine/world/iLSyGameWorld.h"

#include "engine/device/Kx2KTexture.h"
#include "engine/objects/KxMaterialQuery.h"
#include "engine/world/KxEngine.h"
#include "engine/world/KxObjectTable.h"
#include "engine/world/iL3DMaterial.h"
#include "engine/world/iLSyOmniFile.h"
#include "support/ContentFixtures.h"
#include "support/DeviceFixture.h"
#include "support/ImageFixtures.h"
#include "support/LogCapture.h"
#include "support/ScreenArt.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
// A 2 x 2 24-bit BMP whose first pixel carries the given blue value, so images can be told apart.
std::string Bmp(uint8_t uMark = 0)
{
    return qmtest::BmpFile(2, 2, 24, {}, {uMark, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3}, 0, true);
}

// Each test gets a world whose texture path is an empty temporary folder, so the files a test
// writes are the ones that can be found there. The device fixture is set up before the world and
// torn down after it.
class WorldContentTest : public DeviceFixture
{
  protected:
    void SetUp() override
    {
        DeviceFixture::SetUp();
        m_uWorld = KxCreateGameWorld(nullptr, 0, 0, 640, 480, 16, 0, 0, 1);
        ASSERT_NE(0u, m_uWorld);
        m_pWorld = KxFindGameWorld(m_uWorld);
        m_pWorld->SetTexturePath(m_Temp.Path().c_str());
        // The extra folder is not created here; a test that needs it writes a file below it.
        m_pWorld->SetExtraPath((m_Temp / "extra").c_str());
    }
    void TearDown() override
    {
        KxEndGameWorld(m_uWorld);
        DeviceFixture::TearDown();
    }
    // Counts the device textures in use, skipping table entries that are empty after a release.
    // Tests compare it with absolute numbers, so they rely on the table holding no live texture
    // when they start.
    static int LiveTextures()
    {
        int n = 0;
        for (int i = 0; i < Kx2KTextures().Count(); ++i)
            n += Kx2KTextures().At(i) ? 1 : 0;
        return n;
    }
    static iL3DMaterial* Material(int i) { return KxFindMaterial(i); }
    // Lists layer names texture by texture, with "-" for an empty layer slot. Two textures of two
    // layers give first texture layer 0, layer 1, then the second texture's two. A material
    // without a texture array, or an unknown id, gives an empty list.
    static std::vector<std::string> LayerNames(int iMaterial)
    {
        std::vector<std::string> names;
        const iL3DMaterial* p = KxFindMaterial(iMaterial);
        for (int t = 0; p && p->m_ppTexture && t < p->m_iTextureCount; ++t)
            for (int l = 0; l < p->m_ppTexture[t]->m_iLayerCount; ++l)
                names.push_back(p->m_ppTexture[t]->m_apLayer[l] ? p->m_ppTexture[t]->m_apLayer[l]->m_szName : "-");
        return names;
    }
    // Creates a material with no colours, alpha map or colour key. iCount asks for numbered
    // frames: 0 takes the name as it is, 3 looks for frames 00 to 02, and a negative count
    // reserves textures without loading.
    int Plain(const char* pName, int iCount = 0)
    {
        return m_pWorld->CreateMaterial(pName, iCount, nullptr, nullptr, nullptr, 0, nullptr, 0, 0, 0, 0, nullptr, 0, 0);
    }

    TempFolder m_Temp;
    uint32_t m_uWorld = 0;
    iLSyGameWorld* m_pWorld = nullptr;
};
} // namespace

TEST_F(WorldContentTest, NullNameGivesTheDefaultColoursAndNoTexture)
{
    // The text "NULL" is treated like a null pointer: a material is made, but no texture is looked
    // for.
    const int i = Plain("NULL");
    iL3DMaterial* p = Material(i);
    ASSERT_NE(nullptr, p);
    EXPECT_FLOAT_EQ(0.2f, p->m_afAmbient[1]);
    EXPECT_FLOAT_EQ(0.8f, p->m_afDiffuse[0]);
    EXPECT_FLOAT_EQ(0.8f, p->m_afSpecular[2]);
    EXPECT_FLOAT_EQ(0.8f, p->m_afEmissive[0]);
    EXPECT_FLOAT_EQ(0.0f, p->m_fShininess); // taken only with a specular colour
    EXPECT_EQ(0, p->m_iTextureCount);
    EXPECT_EQ(-1, p->m_iCurrentTexture);
    EXPECT_EQ(nullptr, p->m_ppTexture);
    EXPECT_NE(0, p->m_iDeviceMaterialID);
    EXPECT_EQ(0, p->m_iAlpha);
    const float spec[3] = {0.1f, 0.2f, 0.3f};
    // Here the name is a real null pointer, and a specular colour is given, so the shininess of 7
    // is taken over.
    const int j = m_pWorld->CreateMaterial(nullptr, 0, nullptr, nullptr, spec, 7.0f, nullptr, 1, 0, 0, 0, nullptr, 0, 0);
    EXPECT_FLOAT_EQ(7.0f, Material(j)->m_fShininess);
    EXPECT_EQ(1, Material(j)->m_iAlpha); // the colour key
}

// Follows one shared layer through its whole life: loaded by the first material, found again for
// the second, kept while one user is left, and freed with the last.
TEST_F(WorldContentTest, TwoMaterialsOfOneTextureShareOneDeviceTextureReleasedOnce)
{
    m_Temp.Write("wall.bmp", Bmp());
    const int a = Plain("wall");
    // The extension is dropped and case ignored before comparing, so "WALL.bmp" finds the layer
    // already loaded as "wall".
    const int b = Plain("WALL.bmp");
    EXPECT_EQ(1, LiveTextures());
    ASSERT_EQ(1, Material(a)->m_iTextureCount);
    iL3DTextureLayer* pLayer = Material(a)->m_ppTexture[0]->m_apLayer[0];
    EXPECT_EQ(pLayer, Material(b)->m_ppTexture[0]->m_apLayer[0]);
    // Two users give a count of 1, since the first one is not counted.
    EXPECT_EQ(1, pLayer->m_iRefCount);
    EXPECT_STREQ("wall", pLayer->m_szName);
    const uint32_t uTexture = static_cast<uint32_t>(KxGetMaterialLayerTexture(a, 0));
    EXPECT_NE(nullptr, Kx2KFindTexture(uTexture));
    m_pWorld->DeleteMaterial(a);
    // The first delete lowers the count, and the device texture must stay usable through b. The
    // second finds no other user and frees it.
    EXPECT_EQ(1, LiveTextures());
    EXPECT_EQ(static_cast<int>(uTexture), KxGetMaterialLayerTexture(b, 0));
    m_pWorld->DeleteMaterial(b);
    EXPECT_EQ(0, LiveTextures());
    EXPECT_EQ(nullptr, Kx2KFindTexture(uTexture));
    EXPECT_EQ(nullptr, m_pWorld->GetTextureList().GetHead());
}

// Three ways to a material of several textures: numbered frames, a list file naming them, and a
// bare count.
TEST_F(WorldContentTest, NumberedFramesAndTextureListsMakeOneTextureEach)
{
    m_Temp.Write("fire00.bmp", Bmp(0));
    m_Temp.Write("fire02.bmp", Bmp(2));
    const int i = Plain("fire", 3);
    // Of frames 00 to 02, two exist. The gap is closed, so fire02 becomes the second texture and
    // no empty one is left between them.
    EXPECT_EQ(2, Material(i)->m_iTextureCount); // fire01 is missing
    EXPECT_EQ((std::vector<std::string>{"fire00", "fire02"}), LayerNames(i));
    EXPECT_EQ(0, Material(i)->m_iCurrentTexture);

    // No image is called water, so the list in the extra folder is used. Spaces, tabs and blank
    // lines around the names are dropped, and a name that cannot be loaded is skipped.
    m_Temp.Write("extra/water.ifl", "  fire00 \r\n\r\n\tfire02\r\nmissing\r\n");
    const int j = Plain("water");
    EXPECT_EQ((std::vector<std::string>{"fire00", "fire02"}), LayerNames(j));
    EXPECT_EQ(2, LiveTextures()); // shared with the first material

    // A count of -4 stores 4 as the number of textures but makes no array and selects none. Code
    // that reads the textures must therefore check the array as well as the count.
    const int k = Plain("fire", -4);
    EXPECT_EQ(4, Material(k)->m_iTextureCount);
    EXPECT_EQ(nullptr, Material(k)->m_ppTexture);
    EXPECT_EQ(-1, Material(k)->m_iCurrentTexture);
    EXPECT_EQ(0, KxGetMaterialLayerCount(k));
}

// A name ending in two digits can come from a pack of the name without them, the digits choosing
// the image counted from 0. A pack of eight thus ends at 07, and the one of seven has no 07.
TEST_F(WorldContentTest, NumberedTexturePacksGiveTheImageOfTheirNumber)
{
    std::vector<std::string> eight, seven;
    for (int i = 0; i < 8; ++i)
        eight.push_back(Bmp(static_cast<uint8_t>(i)));
    seven.assign(eight.begin(), eight.begin() + 7);
    m_Temp.Write("tree.lst", qmtest::TexturePack(eight));
    m_Temp.Write("bush.lst", qmtest::TexturePack(seven));
    std::string sBroken = qmtest::TexturePack(eight);
    // The offset table starts at byte 8 with four bytes for each image, so the entry of image 7 is
    // at 8 + 28 = 36. The loader has to reject the offset instead of reading there.
    qmtest::PatchU32(sBroken, 8 + 4 * 7, 0xfffffff0); // the offset of image 7 past the end
    m_Temp.Write("rock.lst", sBroken);
    LogCapture log;
    EXPECT_NE(nullptr, m_pWorld->LoadTexture("tree07", TEXTUREMAP, 0, 0, 0, 0, nullptr, 1, 0, 0));
    EXPECT_EQ(nullptr, m_pWorld->LoadTexture("bush07", TEXTUREMAP, 0, 0, 0, 0, nullptr, 1, 0, 0));
    EXPECT_EQ(nullptr, m_pWorld->LoadTexture("rock07", TEXTUREMAP, 0, 0, 0, 0, nullptr, 1, 0, 0));
    // Without a number there is no image to choose, so the pack's bare name gives nothing.
    EXPECT_EQ(nullptr, m_pWorld->LoadTexture("tree", TEXTUREMAP, 0, 0, 0, 0, nullptr, 1, 0, 0));

    // The same from a packed archive of kind 2.
    qmtest::OmniArchiveWriter w;
    w.Add("leaf.lst", qmtest::TexturePack(eight));
    w.Add("stone.bmp", Bmp(9));
    ASSERT_EQ(1, m_pWorld->LoadOmniFile(m_Temp.Write("tex.pak", w.Build()).c_str(), 2));
    EXPECT_NE(nullptr, m_pWorld->LoadTexture("leaf03", TEXTUREMAP, 0, 0, 0, 0, nullptr, 1, 0, 0));
    EXPECT_NE(nullptr, m_pWorld->LoadTexture("stone", TEXTUREMAP, 0, 0, 0, 0, nullptr, 1, 0, 0));
    // The successful loads are tree07, leaf03 and stone; the failed ones must not leave a device
    // texture behind.
    EXPECT_EQ(3, LiveTextures());
}

// A name not found is sought again only once the archives or a folder it was sought in changed; a
// folder changed too lately to tell a later change by keeps nothing.
TEST_F(WorldContentTest, AMissedTextureIsSoughtAgainOnlyAfterItsFoldersOrArchivesChange)
{
    // Moves a folder's change time ten seconds back, so that the folder counts as unchanged for
    // long enough and a miss in it may be remembered.
    auto settle = [](const std::string& sFolder)
    {
        std::filesystem::last_write_time(sFolder, std::filesystem::file_time_type::clock::now() - std::chrono::seconds(10));
    };
    auto load = [&](const char* pName) { return m_pWorld->LoadTexture(pName, TEXTUREMAP, 0, 0, 0, 0, nullptr, 1, 0, 0); };
    // Asks for a missing name several times and returns how many real searches that caused: 1
    // means the miss was remembered after the first try, and a result equal to iTimes means
    // nothing was kept.
    auto searches = [&](const char* pName, int iTimes)
    {
        const int iBefore = m_pWorld->GetTextureSearches();
        for (int i = 0; i < iTimes; ++i)
            EXPECT_EQ(nullptr, load(pName)) << pName;
        return m_pWorld->GetTextureSearches() - iBefore;
    };
    qmtest::OmniArchiveWriter w;
    w.Add("shade.bmp", Bmp(4));
    // The archive is written before the folder is settled. Loading it later does not change the
    // folder, so finding "shade" can be due only to the newly loaded archive.
    const std::string sArchive = m_Temp.Write("shade.pak", w.Build());
    m_Temp.Write("sub/keep.txt", "");
    settle(m_Temp / "sub");
    settle(m_Temp.Path());

    // Three requests, one search: the second and third are answered from the remembered miss.
    EXPECT_EQ(1, searches("ghost", 3));
    m_Temp.Write("ghost.bmp", Bmp(1));
    EXPECT_NE(nullptr, load("ghost")) << "a file written into the texture folder is found";

    // Writing ghost.bmp has just changed the folder, and without settling it again the next miss
    // would not be remembered.
    settle(m_Temp.Path());
    EXPECT_EQ(1, searches("shade", 3));
    ASSERT_EQ(1, m_pWorld->LoadOmniFile(sArchive.c_str(), 2));
    EXPECT_NE(nullptr, load("shade")) << "an archive loaded since holds it";

    // A name with its own folder is kept by that folder; a folder not there yet by the one above it.
    const std::string sCloud = (m_Temp / "sub") + "\\cloud", sRain = (m_Temp / "deep") + "\\rain";
    EXPECT_EQ(1, searches(sCloud.c_str(), 3));
    // Only the "sub" folder changes here, which is the folder this name was sought in, so the miss
    // must be dropped.
    m_Temp.Write("sub/cloud.bmp", Bmp(2));
    EXPECT_NE(nullptr, load(sCloud.c_str()));
    settle(m_Temp.Path());
    EXPECT_EQ(1, searches(sRain.c_str(), 3));
    // Creating "deep" changes the folder above it, and that is what makes the remembered miss for
    // rain invalid.
    std::filesystem::create_directories(m_Temp / "deep");
    m_Temp.Write("deep/rain.bmp", Bmp(3));
    EXPECT_NE(nullptr, load(sRain.c_str()));

    // The new "deep" folder has just changed the texture folder, so nothing is kept and each of
    // the three requests searches.
    EXPECT_EQ(3, searches("mist", 3)) << "the texture folder changed just now";
    m_pWorld->SetTexturePath((m_Temp / "sub").c_str());
    settle(m_Temp / "sub");
    settle(m_Temp.Path());
    EXPECT_EQ(1, searches("cloud2", 2));
    m_pWorld->SetTexturePath(m_Temp.Path().c_str());
    // Neither folder has changed since the last miss; the different texture path alone must lead
    // to a new search.
    EXPECT_EQ(1, searches("cloud2", 1)) << "another texture folder is another search";
}

// Two requests for one MIXMAP texture give two layers with a device texture each, although the
// same name of another kind would be shared. Their names carry a leading "*", which sets them
// apart from the ordinary layer of that file.
TEST_F(WorldContentTest, MixingLayersAreNeverShared)
{
    m_Temp.Write("dirt.bmp", Bmp());
    iL3DTextureLayer* a = m_pWorld->LoadTexture("dirt", MIXMAP, 0, 0, 0, 0, nullptr, 1, 0, 0);
    iL3DTextureLayer* b = m_pWorld->LoadTexture("dirt", MIXMAP, 0, 0, 0, 0, nullptr, 1, 0, 0);
    ASSERT_NE(nullptr, a);
    ASSERT_NE(nullptr, b);
    EXPECT_NE(a, b);
    EXPECT_STREQ("*dirt", a->m_szName);
    EXPECT_EQ(2, LiveTextures());
    // A name of 200 characters is refused with null.
    EXPECT_EQ(nullptr, m_pWorld->LoadTexture(std::string(200, 'n').c_str(), TEXTUREMAP, 0, 0, 0, 0, nullptr, 1, 0, 0));
}

// The alpha map must match the texture in width and height. The mismatched image is 4 x 1, which
// has as many pixels as 2 x 2, so comparing pixel counts would not be enough.
TEST_F(WorldContentTest, AlphaMapsOfTheTextureSizeGiveAlpha)
{
    m_Temp.Write("glass.bmp", Bmp());
    m_Temp.Write("glassa.bmp", Bmp(200));
    m_Temp.Write("big.bmp", qmtest::BmpFile(4, 1, 24, {}, std::vector<uint8_t>(12, 9), 0, true));
    const int i = m_pWorld->CreateMaterial("glass", 0, nullptr, nullptr, nullptr, 0, nullptr, 0, 0, 0, 0, "glassa", 0, 0);
    ASSERT_EQ(1, Material(i)->m_iTextureCount);
    EXPECT_EQ(1, Material(i)->m_ppTexture[0]->m_apLayer[0]->m_iHasAlpha);
    EXPECT_EQ("glassa", Material(i)->m_ppTexture[0]->m_apLayer[0]->m_sAlphaMap);
    EXPECT_EQ(1, Material(i)->m_iAlpha);
    // An alpha map of another size is not used.
    iL3DTextureLayer* p = m_pWorld->LoadTexture("glass", TEXTUREMAP, 0, 0, 0, 0, "big", 0, 0, 0);
    // A bad alpha map does not fail the load: the layer is still returned, only without alpha.
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(0, p->m_iHasAlpha);
}

TEST_F(WorldContentTest, RenderTexturesAndShadowMaps)
{
    // A side of 16 is too small here and gives null, while the 64 x 64 request succeeds.
    EXPECT_EQ(nullptr, m_pWorld->CreateRenderTexture("rt", 16, 64));
    iL3DTextureLayer* p = m_pWorld->CreateRenderTexture("rt", 64, 64);
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(SHADOWMAP, p->m_iKind);
    // Asking for the name again, in another case, returns the same layer and counts one more user.
    EXPECT_EQ(p, m_pWorld->CreateRenderTexture("RT", 64, 64));
    EXPECT_EQ(1, p->m_iRefCount);
    const float first[3] = {0.1f, 0.2f, 0.3f}, second[3] = {0.4f, 0.5f, 0.6f};
    std::vector<unsigned long long> numbers;
    for (int n = 0; n < 3; ++n)
    {
        const int i = m_pWorld->CreateShadowMap(64, 32, first, second);
        ASSERT_EQ(1, Material(i)->m_iTextureCount);
        const std::string sName = Material(i)->m_ppTexture[0]->m_apLayer[0]->m_szName;
        // The name is the eight characters of "<shadow>" and a number of fourteen, 22 in all.
        ASSERT_EQ(22u, sName.size());
        EXPECT_EQ("<shadow>", sName.substr(0, 8));
        // Fourteen digits do not fit into 32 bits, so the number is read as unsigned long long.
        numbers.push_back(std::stoull(sName.substr(8)));
        // The second colour passed in becomes the emissive one; its middle value is 0.5.
        EXPECT_FLOAT_EQ(0.5f, Material(i)->m_afEmissive[1]);
    }
    // Three maps made in a row take consecutive numbers, so the third is two above the first and
    // no name is used twice.
    EXPECT_EQ(numbers[0] + 2, numbers[2]);
    // When the texture is refused for its size a material is still returned, but with no current
    // texture. Callers have to check that and not just the id.
    EXPECT_EQ(-1, Material(m_pWorld->CreateShadowMap(16, 16, first, second))->m_iCurrentTexture);

    const float c[3] = {1, 1, 1};
    const int w = m_pWorld->CreateWritableMaterial("canvas", 8, 8, c, c, c, 1.0f, c, 0, 0);
    ASSERT_EQ(1, Material(w)->m_iTextureCount);
    EXPECT_EQ(1, Material(w)->m_iAlpha);
    const int w2 = m_pWorld->CreateWritableMaterial("canvas", 8, 8, c, c, c, 1.0f, c, 0, 0);
    EXPECT_EQ(0, Material(w2)->m_iTextureCount); // the name exists already
}

// A clone points at the same texture object as its source and adds a user to it. A copy builds its
// own, which is why a second device texture of the same image appears.
TEST_F(WorldContentTest, CloneSharesTexturesCopyLoadsThemAgain)
{
    m_Temp.Write("wood.bmp", Bmp());
    const int a = Plain("wood");
    const int b = m_pWorld->CloneMaterial(a);
    ASSERT_NE(-1, b);
    EXPECT_EQ(Material(a)->m_ppTexture[0], Material(b)->m_ppTexture[0]);
    EXPECT_EQ(1, Material(a)->m_ppTexture[0]->m_iRefCount);
    EXPECT_EQ(0, Material(b)->m_iCurrentTexture);
    const int c = m_pWorld->CopyMaterial(a, 0);
    ASSERT_NE(-1, c);
    EXPECT_NE(Material(a)->m_ppTexture[0], Material(c)->m_ppTexture[0]);
    EXPECT_EQ(2, LiveTextures()); // not shared: loaded again
    m_pWorld->DeleteMaterial(a);
    m_pWorld->DeleteMaterial(c);
    // With a and c gone the copy's texture is freed, while the shared one lives on for the clone
    // b.
    EXPECT_EQ(1, LiveTextures());
    EXPECT_NE(0, KxGetMaterialLayerTexture(b, 0));
    m_pWorld->DeleteMaterial(b);
    EXPECT_EQ(0, LiveTextures());
    // An id that belongs to no material gives -1 from both calls, and no material is made.
    EXPECT_EQ(-1, m_pWorld->CloneMaterial(12345));
    EXPECT_EQ(-1, m_pWorld->CopyMaterial(-1, 1));
}

// Adding appends a layer to the material's textures, replacing works on one slot given by texture
// and layer index. Both have to keep the number of live textures right as users come and go.
TEST_F(WorldContentTest, AddAndReplaceLayers)
{
    for (const char* p : {"base.bmp", "light.bmp", "lightmap00.bmp", "fx00.bmp", "fx01.bmp", "f00.bmp", "f01.bmp"})
        m_Temp.Write(p, Bmp());
    const int i = Plain("base");
    // Neither a "NULL" name nor an unknown material id adds anything, and both return 0.
    EXPECT_EQ(0, m_pWorld->AddTextureLayer(i, "NULL", 0, LIGHTMAP, 0, 0, 0, 0, nullptr, 0, 0));
    EXPECT_EQ(0, m_pWorld->AddTextureLayer(999, "light", 0, LIGHTMAP, 0, 0, 0, 0, nullptr, 0, 0));
    EXPECT_EQ(1, m_pWorld->AddTextureLayer(i, "light", 0, LIGHTMAP, 0, 0, 0, 0, nullptr, 0, 0));
    EXPECT_EQ(1, m_pWorld->AddTextureLayer(i, "lightmap", 1, LIGHTMAP, 0, 0, 0, 0, nullptr, 0, 0)); // + "00"
    EXPECT_EQ((std::vector<std::string>{"base", "light", "lightmap00"}), LayerNames(i));
    EXPECT_EQ(LIGHTMAP, KxGetMaterialLayerBlend(i, 1));
    LogCapture log;
    // The material has three layers and eight slots, so of these eight calls five fill it up and
    // the other three must leave it unchanged.
    for (int n = 0; n < 8; ++n)
        m_pWorld->AddTextureLayer(i, "light", 0, LIGHTMAP, 0, 0, 0, 0, nullptr, 0, 0);
    EXPECT_EQ(8, KxGetMaterialLayerCount(i));

    const int f = Plain("f", 2);
    // Each existing texture gets the frame of its own index: f00 gets fx00 and f01 gets fx01. The
    // count of 5 goes beyond the two textures but adds none.
    EXPECT_EQ(1, m_pWorld->AddTextureLayer(f, "fx", 5, SPECULARMAP, 0, 0, 0, 0, nullptr, 0, 0));
    EXPECT_EQ((std::vector<std::string>{"f00", "fx00", "f01", "fx01"}), LayerNames(f));

    // Valid indices are 0 and 1 for both texture and layer; 2 is just past the end in each.
    EXPECT_EQ(0, m_pWorld->ReplaceTextureLayer(f, 2, 0, "base", 1, 0, 0, 0, 0, nullptr, 0, 0));
    EXPECT_EQ(0, m_pWorld->ReplaceTextureLayer(f, 0, 2, "base", 1, 0, 0, 0, 0, nullptr, 0, 0));
    const int iBefore = LiveTextures();
    // A replacement that cannot be loaded still counts as done: the old layer is released first
    // and the slot stays empty, shown as "-".
    EXPECT_EQ(1, m_pWorld->ReplaceTextureLayer(f, 1, 1, "missing", 1, 0, 0, 0, 0, nullptr, 0, 0));
    EXPECT_EQ(iBefore - 1, LiveTextures()); // fx01 had no other user
    EXPECT_EQ((std::vector<std::string>{"f00", "fx00", "f01", "-"}), LayerNames(f));
    EXPECT_EQ(1, m_pWorld->ReplaceTextureLayer(f, 0, 0, "base", ENVIRONMENTMAP, 0, 0, 0, 0, nullptr, 0, 0));
    EXPECT_EQ((std::vector<std::string>{"base", "fx00", "f01", "-"}), LayerNames(f));
    EXPECT_EQ(iBefore - 2, LiveTextures()); // f00 gone, base shared
}

TEST_F(WorldContentTest, ReleaseUnusedFreesOnlyUnreferenced)
{
    const int a = Plain("NULL"), b = Plain("NULL"), c = Plain("NULL");
    // Raising the count by hand stands for other users of b. The materials a and c, fresh from
    // creation, count as unreferenced.
    Material(b)->m_iRefCount = 2;
    const int list[] = {a, b};
    // With a list given, only its entries are considered: a is freed, b is kept for its count, and
    // c survives because it is not named.
    m_pWorld->ReleaseUnusedMaterials(list, 2);
    EXPECT_EQ(nullptr, Material(a));
    EXPECT_NE(nullptr, Material(b));
    EXPECT_NE(nullptr, Material(c));
    // With no list the whole table is considered, so c goes as well, while b is still protected by
    // its count.
    m_pWorld->ReleaseUnusedMaterials(nullptr, 0);
    EXPECT_EQ(nullptr, Material(c));
    EXPECT_NE(nullptr, Material(b));
}

// Each kind has one plain slot and one batch slot. Kinds 1, 2, 3 and 5 exist and 4 does not, so
// loading, fetching and closing with 4 must fail quietly.
TEST_F(WorldContentTest, ArchiveSlotsByKind)
{
    qmtest::OmniArchiveWriter w;
    w.Add("a.txt", "A");
    const std::string sFirst = m_Temp.Write("first.pak", w.Build());
    const std::string sSecond = m_Temp.Write("second.pak", w.Build());
    EXPECT_EQ(0, m_pWorld->LoadOmniFile(sFirst.c_str(), 4));
    EXPECT_EQ(nullptr, m_pWorld->GetOmniFile(4));
    EXPECT_EQ(0, m_pWorld->LoadOmniFile((m_Temp / "missing.pak").c_str(), 1));
    for (int iKind : {1, 2, 3, 5})
    {
        EXPECT_EQ(1, m_pWorld->LoadOmniFile(sFirst.c_str(), iKind));
        // Loading into a slot in use replaces its archive, so the name read back is the second
        // one's.
        EXPECT_EQ(1, m_pWorld->LoadOmniFile(sSecond.c_str(), iKind));
        EXPECT_STREQ(sSecond.c_str(), m_pWorld->GetOmniFile(iKind)->GetName());
        EXPECT_EQ(1, m_pWorld->LoadBatchOmniFile(sFirst.c_str(), iKind));
        EXPECT_EQ(1, m_pWorld->LoadBatchOmniFile(sSecond.c_str(), iKind));
        EXPECT_STREQ(sSecond.c_str(), m_pWorld->GetBatchOmniFile(iKind)->GetName());
    }
    // Holds asynchronous reads back until the test releases them, which makes the moment of
    // completion certain. It has to exist before the file is opened.
    qmtest::HeldAsyncReads reads;
    iLSyBatchOmniFile* pBatch = m_pWorld->GetBatchOmniFile(1);
    ASSERT_EQ(1, pBatch->OpenFileAsync("a.txt", nullptr, nullptr));
    reads.CompleteNext();
    // Closing the file read from a batch archive must leave the archive itself loaded in its slot.
    pBatch->CloseFile();
    EXPECT_STREQ(sSecond.c_str(), m_pWorld->GetBatchOmniFile(1)->GetName());
    EXPECT_EQ(1, m_pWorld->CloseOmniFile(2));
    // The first close emptied the slot, so the second has nothing to close and returns 0.
    EXPECT_EQ(0, m_pWorld->CloseOmniFile(2));
    EXPECT_EQ(nullptr, m_pWorld->GetOmniFile(2));
    EXPECT_EQ(1, m_pWorld->CloseBatchOmniFile(5));
    EXPECT_EQ(0, m_pWorld->CloseBatchOmniFile(5));
    EXPECT_EQ(0, m_pWorld->CloseBatchOmniFile(4));
}

TEST_F(WorldContentTest, ATgaTextureIsTurnedToBottomRowFirstAsTheOtherImageKinds)
{
    // The sample's "7" of the floating numbers, stored top row first: its bar on top, its foot below.
    for (const qmtest::ArtFile& f : qmtest::BoardTextures())
        if (f.sPath == "kmath07.tga")
            m_Temp.Write(f.sPath, f.sBytes);
    iL3DTextureLayer* p = m_pWorld->LoadTexture("kmath07", TEXTUREMAP, 0, 0, 0, 0, nullptr, 0, 0, 1);
    ASSERT_NE(nullptr, p);
    Kx2KTexture* pTexture = Kx2KFindTexture(static_cast<uint32_t>(p->m_iTextureID));
    // The pixels are read from the copy in system memory, so all the pointers on the way to it
    // must be there before it is used.
    ASSERT_TRUE(pTexture && pTexture->pData && pTexture->pData->pSystem);
    Pf::RenderTexture* pSystem = pTexture->pData->pSystem;
    Pf::SurfaceDesc desc;
    pSystem->GetLevelDesc(0, desc);
    Pf::LockedRect locked;
    ASSERT_TRUE(Pf::RenderSucceeded(pSystem->LockRect(0, locked, nullptr, 0)));
    // Texels of the digit's colour in each texture row that has any, read back from the texture's copy.
    const int iBytes = static_cast<int>(Pf::FormatBytes(desc.format));
    // Rows without any coloured texel are left out, so empty margins above and below the digit do
    // not matter and the first and last entries are the digit's own edges.
    std::vector<int> counts;
    for (uint32_t y = 0; y < desc.uHeight; ++y)
    {
        int n = 0;
        // Rows are stepped by the locked pitch, which may be larger than the width times the texel
        // size.
        const auto* pRow = static_cast<const uint8_t*>(locked.pBits) + static_cast<size_t>(y) * locked.iPitch;
        for (uint32_t x = 0; x < desc.uWidth; ++x)
        {
            uint32_t v = 0;
            // Only the bytes of one texel are copied into a cleared 32-bit value, which works for
            // each texel size up to four and needs no alignment.
            std::memcpy(&v, pRow + static_cast<size_t>(x) * iBytes, static_cast<size_t>(iBytes));
            // The mask drops the top byte of a four-byte texel, so alpha alone does not make it
            // count as coloured.
            n += (v & 0xFFFFFF) != 0 ? 1 : 0;
        }
        if (n > 0)
            counts.push_back(n);
    }
    pSystem->UnlockRect(0);
    // Guards the front and back calls below, and makes sure a digit of reasonable height was found
    // and not a few stray rows.
    ASSERT_GT(counts.size(), 10u);
    // Texture row 0 is the picture's bottom row, as for BMP, JPEG and DDS: the foot (a few texels of the
    // stem) comes first and the bar last, so a quad whose lower corners take v = 0 shows the 7 upright. A
    // texture mirrored top to bottom would begin with the bar.
    EXPECT_LT(counts.front(), 8) << "first row " << counts.front() << ", last row " << counts.back();
    EXPECT_GT(counts.back(), 12) << "first row " << counts.front() << ", last row " << counts.back();
}
