/*
 * Creates sound buffers on a recording sound system and checks their result codes, play cursor,
 * locks and call log without any sound hardware. Made holds a record shared with the system, and
 * its Buffer helper hands out the concrete buffer type, so a test can drive what a device would do
 * by itself. Playback moves only through Advance, loss comes from Lose, and create or lock
 * failures are ordered through the record.
 */
#include "Platform/PfRecordingSound.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
struct Made
{
    // Declared before system because members initialise in declaration order and the system is
    // built from this record. Sharing it lets a test change accepted formats or order failures
    // after the system exists.
    std::shared_ptr<Pf::RecordingSound> record = std::make_shared<Pf::RecordingSound>();
    std::unique_ptr<Pf::SoundSystem> system = Pf::CreateRecordingSoundSystem(record);
    Pf::SoundFormat format;

    Made() { format.uFormatTag = Pf::kWaveFormatPcm; }
    Pf::RecordingSoundBuffer* Buffer(std::unique_ptr<Pf::SoundBuffer>& b, uint32_t uFlags,
                                     uint32_t uBytes = 100)
    {
        Pf::SoundBufferDesc desc;
        desc.uFlags = uFlags;
        desc.uBytes = uBytes;
        // The description points at the member, so changing m.format affects the next Buffer call.
        desc.pFormat = &format;
        if (!Pf::SoundSucceeded(system->CreateBuffer(desc, b)))
            return nullptr;
        // The cast holds because the system is a recording one. The pointer is borrowed: b owns
        // the buffer, and resetting b ends it.
        return static_cast<Pf::RecordingSoundBuffer*>(b.get());
    }
};
} // namespace

TEST(PfRecordingSoundTest, CreateRefusesWhatNoDeviceMakes)
{
    Made m;
    std::unique_ptr<Pf::SoundBuffer> b;
    EXPECT_EQ(nullptr, m.Buffer(b, Pf::kSoundCapsPrimary));
    EXPECT_EQ(nullptr, m.Buffer(b, Pf::kSoundCapsStatic, 0));
    m.format.uFormatTag = 2;
    EXPECT_EQ(nullptr, m.Buffer(b, Pf::kSoundCapsStatic));
    m.record->acceptedFormatTags.push_back(2);
    EXPECT_NE(nullptr, m.Buffer(b, Pf::kSoundCapsStatic));
    // The count starts here, not at the earlier creations: b1 is the first and succeeds, b2 is the
    // second and fails.
    m.record->FailNthCreate(2);
    std::unique_ptr<Pf::SoundBuffer> b1, b2;
    EXPECT_NE(nullptr, m.Buffer(b1, Pf::kSoundCapsStatic));
    EXPECT_EQ(nullptr, m.Buffer(b2, Pf::kSoundCapsStatic));
    EXPECT_EQ(2u, m.record->buffers.size());
    b.reset();
    EXPECT_EQ(1u, m.record->buffers.size());
}

TEST(PfRecordingSoundTest, CursorMovesOnlyWhenAdvanced)
{
    Made m;
    std::unique_ptr<Pf::SoundBuffer> b;
    Pf::RecordingSoundBuffer* p = m.Buffer(b, Pf::kSoundCapsStatic);
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(nullptr, p->Get3D());
    // Not playing yet, so the cursor stays at 0.
    p->Advance(50);
    EXPECT_EQ(0u, p->PlayCursor());
    p->Play(Pf::kSoundPlayLooping);
    // The buffer holds 100 bytes and loops, so 150 wraps round to 50.
    p->Advance(150);
    EXPECT_EQ(50u, p->PlayCursor());
    uint32_t uStatus = 0;
    p->GetStatus(uStatus);
    EXPECT_EQ(Pf::kSoundStatusPlaying | Pf::kSoundStatusLooping, uStatus);
    // Playing again without looping goes on from 50, so 50 more bytes reach the end, which stops
    // the buffer and rewinds it.
    p->Play(0);
    p->Advance(50);
    EXPECT_FALSE(p->Playing());
    EXPECT_EQ(0u, p->PlayCursor());
    EXPECT_EQ(Pf::kSoundInvalidParam, p->SetCurrentPosition(100));
    EXPECT_EQ(Pf::kSoundInvalidParam, p->SetVolume(1));
}

TEST(PfRecordingSoundTest, LostBufferAndLocks)
{
    Made m;
    std::unique_ptr<Pf::SoundBuffer> b;
    Pf::RecordingSoundBuffer* p =
        m.Buffer(b, Pf::kSoundCaps3D | Pf::kSoundCapsVolume | Pf::kSoundCapsStatic, 4);
    ASSERT_NE(nullptr, p->Get3D());
    // Two restores will fail and the third succeeds; until then Play and Lock report the loss too.
    p->Lose(2);
    void* pData = nullptr;
    uint32_t uBytes = 0;
    EXPECT_EQ(Pf::kSoundBufferLost, p->Play(0));
    EXPECT_EQ(Pf::kSoundBufferLost, p->Lock(&pData, &uBytes));
    EXPECT_EQ(Pf::kSoundBufferLost, p->Restore());
    EXPECT_EQ(Pf::kSoundBufferLost, p->Restore());
    EXPECT_EQ(Pf::kSoundOk, p->Restore());
    ASSERT_EQ(Pf::kSoundOk, p->Lock(&pData, &uBytes));
    EXPECT_EQ(4u, uBytes);
    EXPECT_EQ(Pf::kSoundFail, p->Lock(&pData, &uBytes));
    static_cast<uint8_t*>(pData)[3] = 9;
    // A refused unlock keeps the lock in place, so the correct one after it still succeeds.
    EXPECT_EQ(Pf::kSoundInvalidParam, p->Unlock(nullptr, uBytes));
    EXPECT_EQ(Pf::kSoundOk, p->Unlock(pData, uBytes));
    EXPECT_EQ(9, p->Bytes()[3]);
    m.record->FailNthLock(1);
    EXPECT_EQ(Pf::kSoundFail, p->Lock(&pData, &uBytes));
}

TEST(PfRecordingSoundTest, TheLogKeepsTheLatestCallsWithinItsLimit)
{
    // By default a run of many frames stays bounded.
    Made m;
    std::unique_ptr<Pf::SoundBuffer> b;
    Pf::RecordingSoundBuffer* p = m.Buffer(b, Pf::kSoundCapsStatic);
    ASSERT_NE(nullptr, p);
    // Drops the entry left by the creation, so that kept and dropped calls add up to exactly the
    // number of Stop calls.
    m.record->calls.clear();
    const size_t uCalls = Pf::kDefaultRecordingLogLimit + 10;
    for (size_t i = 0; i < uCalls; ++i)
        p->Stop();
    EXPECT_LE(m.record->calls.size(), Pf::kDefaultRecordingLogLimit);
    EXPECT_EQ(uCalls, m.record->calls.size() + m.record->uDroppedCalls);

    // A smaller limit drops the older half; the latest call is kept.
    m.record->uLogLimit = 8;
    for (int i = 0; i < 20; ++i)
        p->Stop();
    p->Play(0);
    EXPECT_LE(m.record->calls.size(), 8u);
    ASSERT_FALSE(m.record->calls.empty());
    EXPECT_EQ("Play 0", m.record->calls.back());
}
