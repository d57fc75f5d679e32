/*
 * Plays a media file by decoding it with FFmpeg on the caller's own thread. Position comes from
 * the clock, not from the decoders: each advance reads that position, converts the pictures due by
 * then, decodes sound a little ahead of it and notes the end. Run, CopyFrame and GetEvent are what
 * trigger an advance, so playback needs one of the last two called regularly. Both streams are
 * read from one demuxer, and packets met while looking for the other stream wait in a queue.
 * Rendering comes first; closing returns the graph to its unrendered state for another file.
 */
#include "Platform/PfFfmpegMedia.h"

#include "Platform/PfClock.h"
#include "Platform/PfDebugOutput.h"
#include "Platform/PfFile.h"
#include "Platform/PfMessageQueue.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>

#ifdef QM_HAVE_FFMPEG
extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}
#endif

namespace Pf
{
#ifdef QM_HAVE_FFMPEG
namespace
{
// Larger pictures are refused rather than allocated.
constexpr int kMaxPictureSide = 8192;
// Sound is decoded this far ahead of the position, so that the output never runs dry between calls.
constexpr int64_t kSoundLeadMs = 500;
// Packets kept for one stream while the other is read; past that the oldest are dropped.
constexpr size_t kMaxQueuedPackets = 4096;

// Owns the packets it holds. Push takes over the packet given, Pop hands it to the caller, who
// must free it, and whatever is left is freed by Clear.
class PacketQueue
{
  public:
    ~PacketQueue() { Clear(); }
    void Push(AVPacket* p)
    {
        if (m_Packets.size() >= kMaxQueuedPackets)
        {
            av_packet_free(&m_Packets.front());
            m_Packets.pop_front();
        }
        m_Packets.push_back(p);
    }
    AVPacket* Pop()
    {
        if (m_Packets.empty())
            return nullptr;
        AVPacket* p = m_Packets.front();
        m_Packets.pop_front();
        return p;
    }
    void Clear()
    {
        for (AVPacket*& p : m_Packets)
            av_packet_free(&p);
        m_Packets.clear();
    }

  private:
    std::deque<AVPacket*> m_Packets;
};

void Note(const std::string& s)
{
    WriteDebugger(("Media: " + s + "\n").c_str());
}

class FfGraph final : public FfmpegMediaGraph
{
  public:
    // The log level is a setting of the FFmpeg library for the whole process, not of this graph.
    explicit FfGraph(SoundStreamFactory pSound) : m_pSoundFactory(pSound) { av_log_set_level(AV_LOG_ERROR); }
    ~FfGraph() override { Close(); }
    // The graph owns raw FFmpeg pointers, which a copy would free a second time.
    FfGraph(const FfGraph&) = delete;
    FfGraph& operator=(const FfGraph&) = delete;

    MediaResult RenderFile(const std::string& sPath) override
    {
        // A graph can be rendered again, so the former file goes first; after a failure nothing of
        // it is left to play.
        Close();
        const std::string sHost = ResolvePath(sPath);
        if (!FileExists(sPath))
            return kMediaNotFound;
        // When opening fails, FFmpeg frees the context and sets the pointer to null, so this path
        // has nothing to close, unlike the failures after it.
        if (avformat_open_input(&m_pFormat, sHost.c_str(), nullptr, nullptr) < 0)
        {
            Note("cannot open " + sPath);
            return kMediaFail;
        }
        if (avformat_find_stream_info(m_pFormat, nullptr) < 0)
            return Fail("no stream information in " + sPath);
        m_iAudio = av_find_best_stream(m_pFormat, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
        m_iVideo = av_find_best_stream(m_pFormat, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        // A music file's cover picture is no video.
        if (m_iVideo >= 0 && (m_pFormat->streams[m_iVideo]->disposition & AV_DISPOSITION_ATTACHED_PIC))
            m_iVideo = -1;
        if (m_iVideo < 0 && m_iAudio < 0)
            return Fail("neither video nor sound in " + sPath);
        // The container counts in microseconds: 90500000 becomes 90500 ms. An unknown duration is
        // negative and leaves 0, which lets OpenVideo try the stream's own duration, so this has
        // to come before it.
        if (m_pFormat->duration > 0)
            m_uDurationMs = static_cast<uint32_t>(std::min<int64_t>(m_pFormat->duration / 1000, 0x7FFFFFFF));
        if (m_iVideo >= 0 && !OpenVideo())
            return Fail("cannot decode the video of " + sPath);
        // Sound that cannot be decoded is given up while a video remains, whereas a video that
        // cannot be decoded refuses the file. Setting the index to -1 makes the volume calls
        // answer as for a file without sound.
        if (m_iAudio >= 0 && !OpenSound())
        {
            Note("cannot decode the sound of " + sPath);
            m_iAudio = -1;
            if (m_iVideo < 0)
                return Fail("nothing to play in " + sPath);
        }
        m_pPacket = av_packet_alloc();
        m_pFrame = av_frame_alloc();
        if (m_pSoundCodec)
            m_pSoundFrame = av_frame_alloc();
        if (!m_pPacket || !m_pFrame || (m_pSoundCodec && !m_pSoundFrame))
            return Fail("out of memory");
        // Set last, because Advance, Run and seeking use the decoders and frames as soon as this
        // is true.
        m_bRendered = true;
        return kMediaOk;
    }

    MediaResult SetMessageDrain(void*) override { return Video(); }
    MediaResult SetVisible(bool bVisible) override
    {
        if (Video() == kMediaOk)
            m_bVisible = bVisible;
        return Video();
    }
    MediaResult SetWindowStyle(uint32_t) override { return Video(); }
    MediaResult SetOwner(void*) override { return Video(); }
    MediaResult SetWindowForeground(bool) override { return Video(); }
    MediaResult SetWindowPosition(int iX, int iY, int iWidth, int iHeight) override
    {
        if (Video() != kMediaOk)
            return kMediaNotImplemented;
        m_iX = iX;
        m_iY = iY;
        m_iWidth = iWidth;
        m_iHeight = iHeight;
        return kMediaOk;
    }

    MediaResult Run() override
    {
        if (!m_bRendered)
            return kMediaFail;
        if (!m_bRunning)
        {
            m_bRunning = true;
            m_uStartTick = GetClock().GetTickCount();
            // Fills the sound output before it is unpaused, so that it does not start empty. A
            // second Run while running skips all this and keeps the start tick, so the position
            // does not jump.
            Advance();
            if (m_pSound)
                m_pSound->SetPaused(false);
        }
        return kMediaOk;
    }
    MediaResult Pause() override
    {
        Hold();
        if (m_pSound)
            m_pSound->SetPaused(true);
        return kMediaOk;
    }
    // Stopped sound is not resumed: what was queued is dropped, and it goes on from the held position.
    MediaResult Stop() override
    {
        Hold();
        if (m_pSound)
            m_pSound->SetPaused(true);
        RestartSound(m_uBaseMs);
        return kMediaOk;
    }
    MediaResult SetCurrentPosition(int64_t iPosition) override
    {
        if (!m_bRendered || iPosition < 0)
            return kMediaFail;
        // Positions come in units of 100 ns: 25000000 is 2500 ms, handed to FFmpeg as 2500000
        // microseconds. Seeking backward lands on a point at or before the target from which
        // decoding can start.
        int64_t iMs = iPosition / 10000;
        if (av_seek_frame(m_pFormat, -1, iMs * (AV_TIME_BASE / 1000), AVSEEK_FLAG_BACKWARD) < 0)
        {
            Note("cannot seek");
            return kMediaFail;
        }
        // Drops the pictures still held from the old place, and also lets a decoder that was
        // already drained at the end take packets again. The packets queued from the old place
        // have to go for the same reason.
        if (m_pCodec)
            avcodec_flush_buffers(m_pCodec);
        m_VideoPackets.Clear();
        m_SoundPackets.Clear();
        m_bDemuxEnd = m_bDecodeEnd = m_bHasPending = m_bVideoFlushed = false;
        m_bSoundEnd = m_pSoundCodec == nullptr;
        m_bSoundFlushed = false;
        if (m_pSoundCodec)
            avcodec_flush_buffers(m_pSoundCodec);
        RestartSound(iMs);
        // A new position allows the end to be reported once more.
        m_bCompletePending = m_bCompleted = false;
        m_uBaseMs = static_cast<uint32_t>(std::min<int64_t>(iMs, 0x7FFFFFFF));
        m_uStartTick = GetClock().GetTickCount();
        m_iSkipBeforeMs = iMs; // pictures before the new position are decoded but not shown
        return kMediaOk;
    }

    MediaResult SetNotifyWindow(void* pWindow, uint32_t uMessage, intptr_t iParam) override
    {
        m_pNotifyWindow = pWindow;
        m_uNotifyMessage = uMessage;
        m_iNotifyParam = iParam;
        // The queue is fetched here and kept by address, so it must outlive its use by this graph;
        // a null window ends the notices.
        m_pQueue = pWindow ? &GetThreadMessageQueue() : nullptr;
        return kMediaOk;
    }
    MediaResult GetEvent(uint32_t& uCode, intptr_t& iParam1, intptr_t& iParam2, uint32_t) override
    {
        Advance();
        if (!m_bCompletePending)
            return kMediaNoEvent;
        // The end is handed out once. The completed flag then stops Advance from raising it again
        // until a seek or a new file.
        m_bCompletePending = false;
        m_bCompleted = true;
        uCode = kMediaEventComplete;
        iParam1 = iParam2 = 0;
        return kMediaOk;
    }
    MediaResult FreeEventParams(uint32_t, intptr_t, intptr_t) override { return kMediaOk; }

    bool HasAudioControl() override { return true; }
    MediaResult GetVolume(int32_t& iVolume) override
    {
        if (m_iAudio < 0)
            return kMediaNotImplemented;
        iVolume = m_iVolume;
        return kMediaOk;
    }
    MediaResult PutVolume(int32_t iVolume) override
    {
        if (m_iAudio < 0)
            return kMediaNotImplemented;
        if (iVolume > 0 || iVolume < -10000)
            return kMediaFail;
        m_iVolume = iVolume;
        // Volume is in hundredths of a decibel: -2000 gives 10 to the power -1, a gain of 0.1, and
        // -10000 is made full silence. The gain is applied as sound is queued, so what is already
        // queued keeps its old loudness.
        m_fGain = iVolume <= -10000 ? 0.0f : std::pow(10.0f, static_cast<float>(iVolume) / 2000.0f);
        return kMediaOk;
    }
    void RaiseOwner(void*) override {}
    void FocusOwner(void*) override {}

    bool CopyFrame(std::vector<uint8_t>& bgra, int& iWidth, int& iHeight) override
    {
        // The caller gets a copy of the latest picture, in rows of width * 4 bytes without
        // padding. There is none until the first picture has been converted.
        Advance();
        if (m_Picture.empty())
            return false;
        bgra = m_Picture;
        iWidth = m_iPictureWidth;
        iHeight = m_iPictureHeight;
        return true;
    }
    uint32_t PositionMs() override
    {
        uint64_t u = m_uBaseMs;
        if (m_bRunning)
            u += GetClock().GetTickCount() - m_uStartTick;
        uint32_t uEnd = EndMs();
        // The position is held at the end only once the video is fully decoded, since until then
        // the known end may still move. A file without video counts as decoded after its first
        // advance.
        return static_cast<uint32_t>(uEnd && m_bDecodeEnd && u > uEnd ? uEnd : std::min<uint64_t>(u, 0x7FFFFFFF));
    }
    uint32_t DurationMs() const override { return EndMs(); }
    bool Visible() const override { return m_bVisible; }
    void GetWindowPosition(int& iX, int& iY, int& iWidth, int& iHeight) const override
    {
        iX = m_iX;
        iY = m_iY;
        iWidth = m_iWidth;
        iHeight = m_iHeight;
    }

  private:
    // Window calls answer through this even where they do nothing, so a file with sound only
    // reports them as not implemented.
    MediaResult Video() const { return m_bRendered && m_iVideo >= 0 ? kMediaOk : kMediaNotImplemented; }
    MediaResult Fail(const std::string& s)
    {
        Note(s);
        Close();
        return kMediaFail;
    }
    bool OpenVideo()
    {
        AVStream* pStream = m_pFormat->streams[m_iVideo];
        const AVCodec* pDecoder = avcodec_find_decoder(pStream->codecpar->codec_id);
        if (!pDecoder)
            return false;
        m_pCodec = avcodec_alloc_context3(pDecoder);
        if (!m_pCodec || avcodec_parameters_to_context(m_pCodec, pStream->codecpar) < 0 ||
            avcodec_open2(m_pCodec, pDecoder, nullptr) < 0)
            return false;
        m_dTimeBase = av_q2d(pStream->time_base);
        m_iStartPts = pStream->start_time == AV_NOPTS_VALUE ? 0 : pStream->start_time;
        // Uses the average rate when known, else the stream's base rate. At 24000/1001 a picture
        // lasts 1000 * 1001 / 24000 = 41 ms; with neither rate the former length stays.
        AVRational rate = pStream->avg_frame_rate.num > 0 ? pStream->avg_frame_rate : pStream->r_frame_rate;
        if (rate.num > 0 && rate.den > 0)
            m_uFrameMs = static_cast<uint32_t>(std::clamp<int64_t>(1000LL * rate.den / rate.num, 1, 10000));
        if (m_uDurationMs == 0 && pStream->duration > 0)
            m_uDurationMs = static_cast<uint32_t>(
                std::min<double>(static_cast<double>(pStream->duration) * m_dTimeBase * 1000.0, 0x7FFFFFFF));
        return true;
    }
    bool OpenSound()
    {
        AVStream* pStream = m_pFormat->streams[m_iAudio];
        const AVCodec* pDecoder = avcodec_find_decoder(pStream->codecpar->codec_id);
        if (!pDecoder)
            return false;
        m_pSoundCodec = avcodec_alloc_context3(pDecoder);
        if (!m_pSoundCodec || avcodec_parameters_to_context(m_pSoundCodec, pStream->codecpar) < 0 ||
            avcodec_open2(m_pSoundCodec, pDecoder, nullptr) < 0 || m_pSoundCodec->sample_rate <= 0)
        {
            avcodec_free_context(&m_pSoundCodec);
            return false;
        }
        // Some files give only a number of channels; the resampler is then set up with the usual
        // layout for that number.
        if (m_pSoundCodec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
            av_channel_layout_default(&m_pSoundCodec->ch_layout, m_pSoundCodec->ch_layout.nb_channels);
        AVChannelLayout stereo;
        av_channel_layout_default(&stereo, 2);
        if (swr_alloc_set_opts2(&m_pResample, &stereo, AV_SAMPLE_FMT_S16, static_cast<int>(kSdlSoundRate),
                                &m_pSoundCodec->ch_layout, m_pSoundCodec->sample_fmt, m_pSoundCodec->sample_rate, 0,
                                nullptr) < 0 ||
            swr_init(m_pResample) < 0)
        {
            // Both are freed so that a null sound codec means "no sound" to the packet reader, to
            // seeking and to the frame allocation in RenderFile.
            swr_free(&m_pResample);
            avcodec_free_context(&m_pSoundCodec);
            return false;
        }
        m_bSoundEnd = false;
        // Without a factory or an opened output the sound is still decoded and counted, which is
        // how its end is found.
        if (m_pSoundFactory)
            m_pSound = m_pSoundFactory();
        return true;
    }
    // The sound goes on from iMs: nothing queued is kept.
    void RestartSound(int64_t iMs)
    {
        if (m_pSound)
            m_pSound->Clear();
        m_iSoundBaseMs = iMs;
        m_uSoundFrames = 0;
    }
    int64_t SoundQueuedToMs() const
    {
        // Time is derived from the total frame count, so rounding does not add up: kSdlSoundRate /
        // 2 frames after a base of 2000 ms give 2500 ms.
        return m_iSoundBaseMs + static_cast<int64_t>(m_uSoundFrames * 1000 / kSdlSoundRate);
    }
    // The next packet of the stream, reading on and keeping the other stream's; null at the end.
    AVPacket* TakePacket(int iStream)
    {
        // Packets set aside earlier come first, as they precede anything still unread in the file.
        // The caller owns the packet returned.
        PacketQueue& mine = iStream == m_iVideo ? m_VideoPackets : m_SoundPackets;
        if (AVPacket* p = mine.Pop())
            return p;
        while (!m_bDemuxEnd)
        {
            if (av_read_frame(m_pFormat, m_pPacket) < 0)
            {
                m_bDemuxEnd = true;
                break;
            }
            const int s = m_pPacket->stream_index;
            // Packets of other streams, or of a stream without a decoder, are dropped here, since
            // nothing would ever take them out of a queue.
            const bool bWanted = (s == m_iVideo && m_pCodec) || (s == m_iAudio && m_pSoundCodec);
            AVPacket* p = bWanted ? av_packet_alloc() : nullptr;
            if (!p)
            {
                av_packet_unref(m_pPacket);
                continue;
            }
            // Moves the data into the new packet and leaves m_pPacket empty for the next read.
            av_packet_move_ref(p, m_pPacket);
            if (s == iStream)
                return p;
            (s == m_iVideo ? m_VideoPackets : m_SoundPackets).Push(p);
        }
        return nullptr;
    }
    // Decodes one frame of sound and queues it; false at the end of the sound.
    bool DecodeSound()
    {
        for (;;)
        {
            int r = avcodec_receive_frame(m_pSoundCodec, m_pSoundFrame);
            if (r == 0)
            {
                QueueSound();
                return true;
            }
            // Only a decoder asking for more input goes on. Once it has been flushed there is no
            // more input to give, so any result but a frame is the end, and the loop cannot spin.
            if (r != AVERROR(EAGAIN) || m_bSoundFlushed)
            {
                m_bSoundEnd = true;
                m_iSoundEndMs = std::max(m_iSoundEndMs, SoundQueuedToMs());
                return false;
            }
            AVPacket* p = TakePacket(m_iAudio);
            if (!p)
            {
                // A null packet makes the decoder give out the frames it still holds; the loop
                // goes on to collect them before the end is noted.
                avcodec_send_packet(m_pSoundCodec, nullptr);
                m_bSoundFlushed = true;
                continue;
            }
            avcodec_send_packet(m_pSoundCodec, p); // a damaged packet is skipped
            av_packet_free(&p);
        }
    }
    void QueueSound()
    {
        const int iIn = m_pSoundFrame->nb_samples;
        if (iIn <= 0 || iIn > (1 << 20))
            return;
        // An upper bound that includes what the resampler has buffered, so the converted sound
        // fits; the count really written is n. Each frame is two interleaved samples, left and
        // right.
        const int iOut = swr_get_out_samples(m_pResample, iIn);
        if (iOut <= 0)
            return;
        m_Samples.resize(2 * static_cast<size_t>(iOut));
        uint8_t* pOut = reinterpret_cast<uint8_t*>(m_Samples.data());
        int n = swr_convert(m_pResample, &pOut, iOut, const_cast<const uint8_t**>(m_pSoundFrame->extended_data), iIn);
        if (n <= 0)
            return;
        // Sound from before a new position is not heard.
        int64_t iPts = m_pSoundFrame->best_effort_timestamp;
        if (iPts != AV_NOPTS_VALUE)
        {
            AVStream* pStream = m_pFormat->streams[m_iAudio];
            int64_t iStart = pStream->start_time == AV_NOPTS_VALUE ? 0 : pStream->start_time;
            double dEndMs = (static_cast<double>(iPts - iStart) * av_q2d(pStream->time_base) +
                             static_cast<double>(iIn) / m_pSoundCodec->sample_rate) * 1000.0;
            // With a base of 2500 ms, 1024 samples at 48000 Hz last 21.3 ms: a frame starting at
            // 2470 ends at 2491.3 and is dropped, one starting at 2490 reaches past the base and
            // is queued whole. Once something is queued nothing more is dropped, so the frame
            // count stays unbroken.
            if (dEndMs <= static_cast<double>(m_iSoundBaseMs) && m_uSoundFrames == 0)
                return;
        }
        // The gain is at most 1, as PutVolume refuses values above 0, so the scaled sample still
        // fits in 16 bits.
        if (m_fGain != 1.0f)
            for (size_t i = 0; i < 2 * static_cast<size_t>(n); ++i)
                m_Samples[i] = static_cast<int16_t>(std::lround(m_Samples[i] * m_fGain));
        if (m_pSound)
            m_pSound->Queue(m_Samples.data(), static_cast<uint32_t>(n));
        m_uSoundFrames += static_cast<uint64_t>(n);
    }
    // Works on a graph in any state, including one only partly rendered, because the free calls
    // accept null pointers and leave null behind. The notify window, the placement and the
    // visibility are kept for the next file.
    void Close()
    {
        if (m_pScale)
            sws_freeContext(m_pScale);
        m_pScale = nullptr;
        m_pSound.reset();
        swr_free(&m_pResample);
        av_frame_free(&m_pSoundFrame);
        avcodec_free_context(&m_pSoundCodec);
        m_VideoPackets.Clear();
        m_SoundPackets.Clear();
        av_frame_free(&m_pFrame);
        av_packet_free(&m_pPacket);
        avcodec_free_context(&m_pCodec);
        if (m_pFormat)
            avformat_close_input(&m_pFormat);
        m_iVideo = m_iAudio = -1;
        m_uDurationMs = 0;
        m_iLastEndMs = 0;
        m_iSkipBeforeMs = 0;
        m_bRendered = m_bRunning = m_bDemuxEnd = m_bDecodeEnd = m_bHasPending = m_bVideoFlushed = false;
        m_bSoundEnd = true;
        m_bSoundFlushed = false;
        m_iSoundEndMs = m_iSoundBaseMs = 0;
        m_uSoundFrames = 0;
        m_iVolume = 0;
        m_fGain = 1.0f;
        m_bCompletePending = m_bCompleted = false;
        m_uBaseMs = 0;
        m_Picture.clear();
    }
    void Hold()
    {
        // The position must be taken before the running flag is cleared, or the time since the
        // last start would be lost. When already held it returns the same base again.
        m_uBaseMs = PositionMs();
        m_bRunning = false;
    }
    uint32_t EndMs() const
    {
        // The stated duration can be missing or too short, so the ends actually found while
        // decoding can push it further out.
        int64_t iEnd = std::max<int64_t>(m_iLastEndMs, m_iSoundEndMs);
        return std::max<uint32_t>(m_uDurationMs, static_cast<uint32_t>(std::min<int64_t>(iEnd, 0x7FFFFFFF)));
    }

    // The next decoded picture into m_pFrame (m_iPendingMs its time); false at the end of the video.
    bool DecodeNext()
    {
        if (!m_pCodec)
        {
            m_bDecodeEnd = true;
            return false;
        }
        for (;;)
        {
            int r = avcodec_receive_frame(m_pCodec, m_pFrame);
            if (r == 0)
            {
                int64_t iPts = m_pFrame->best_effort_timestamp;
                // The stream's first stamp counts as time 0: with a time base of 1/1024 and a
                // start of 1024, stamp 1536 is at 500 ms. A picture without a stamp is placed
                // right after the latest end known.
                int64_t iMs = iPts == AV_NOPTS_VALUE
                                  ? m_iLastEndMs
                                  : static_cast<int64_t>(static_cast<double>(iPts - m_iStartPts) * m_dTimeBase * 1000.0);
                m_iPendingMs = std::max<int64_t>(iMs, 0);
                m_iLastEndMs = std::max<int64_t>(m_iLastEndMs, m_iPendingMs + m_uFrameMs);
                m_bHasPending = true;
                return true;
            }
            if (r != AVERROR(EAGAIN) || m_bVideoFlushed)
            {
                m_bDecodeEnd = true; // the end, or a decoder that cannot go on
                return false;
            }
            AVPacket* p = TakePacket(m_iVideo);
            if (!p)
            {
                avcodec_send_packet(m_pCodec, nullptr);
                m_bVideoFlushed = true;
                continue;
            }
            avcodec_send_packet(m_pCodec, p); // a damaged packet is skipped
            av_packet_free(&p);
        }
    }
    void Show()
    {
        const int w = m_pFrame->width, h = m_pFrame->height;
        // A picture refused here leaves the former one in place.
        if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide)
            return;
        // The scaler is reused while size and pixel format stay the same and replaced when either
        // changes in mid-stream.
        m_pScale = sws_getCachedContext(m_pScale, w, h, static_cast<AVPixelFormat>(m_pFrame->format), w, h,
                                        AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!m_pScale)
            return;
        m_Picture.resize(static_cast<size_t>(w) * h * 4);
        uint8_t* aDst[4] = {m_Picture.data(), nullptr, nullptr, nullptr};
        int aStride[4] = {w * 4, 0, 0, 0};
        sws_scale(m_pScale, m_pFrame->data, m_pFrame->linesize, 0, h, aDst, aStride);
        m_iPictureWidth = w;
        m_iPictureHeight = h;
    }
    // Shows the last picture due at the current position and notes the end once it has played.
    void Advance()
    {
        if (!m_bRendered)
            return;
        const int64_t iNow = PositionMs();
        while (!m_bDecodeEnd || m_bHasPending)
        {
            if (!m_bHasPending && !DecodeNext())
                break;
            // With pictures 40 ms apart and a position of 100 ms, those at 0, 40 and 80 are taken
            // in turn and the one at 120 stays pending for a later call.
            if (m_iPendingMs > iNow && m_iPendingMs >= m_iSkipBeforeMs)
                break;
            // After a seek to 2500 ms that landed at 2000, pictures up to 2440 end by 2480 and are
            // skipped without conversion; the one at 2480 lasts until 2520 and is shown.
            if (m_iPendingMs + m_uFrameMs > m_iSkipBeforeMs)
                Show();
            m_bHasPending = false;
        }
        // The sound runs ahead of the position (also without an output, to find its end).
        while (!m_bSoundEnd && SoundQueuedToMs() < iNow + kSoundLeadMs)
            DecodeSound();
        // Both streams must be decoded to their end and the position must have reached it, so the
        // last picture stays for its full time. The two completion flags keep the message from
        // being posted again on the next call.
        if (m_bDecodeEnd && !m_bHasPending && m_bSoundEnd && !m_bCompleted && !m_bCompletePending &&
            iNow >= EndMs())
        {
            m_bCompletePending = true;
            if (m_pQueue)
                m_pQueue->Post(m_pNotifyWindow, m_uNotifyMessage, 0, m_iNotifyParam);
        }
    }

    AVFormatContext* m_pFormat = nullptr;
    AVCodecContext* m_pCodec = nullptr;
    SwsContext* m_pScale = nullptr;
    AVPacket* m_pPacket = nullptr;
    AVFrame* m_pFrame = nullptr;
    PacketQueue m_VideoPackets;
    PacketQueue m_SoundPackets;
    bool m_bVideoFlushed = false;
    int m_iVideo = -1;
    int m_iAudio = -1;
    double m_dTimeBase = 0.0;
    int64_t m_iStartPts = 0;
    // Used to place the end of the last picture; 40 ms, or 25 pictures a second, serves until a
    // stream states its rate.
    uint32_t m_uFrameMs = 40;
    uint32_t m_uDurationMs = 0;
    int64_t m_iLastEndMs = 0;
    int64_t m_iPendingMs = 0;
    // Set by a seek to its target; 0 after closing, so a new file shows its pictures from the
    // start.
    int64_t m_iSkipBeforeMs = 0;

    bool m_bRendered = false;
    bool m_bRunning = false;
    bool m_bDemuxEnd = false;
    bool m_bDecodeEnd = false;
    // A picture is decoded and waits in m_pFrame; decoding another before it is used would
    // overwrite it.
    bool m_bHasPending = false;
    bool m_bCompletePending = false;
    bool m_bCompleted = false;
    // The position at the last start, hold or seek; while running, the ticks since m_uStartTick
    // are added to it.
    uint32_t m_uBaseMs = 0;
    uint32_t m_uStartTick = 0;

    std::vector<uint8_t> m_Picture;
    int m_iPictureWidth = 0;
    int m_iPictureHeight = 0;
    bool m_bVisible = false;
    int m_iX = 0, m_iY = 0, m_iWidth = 0, m_iHeight = 0;

    MessageQueue* m_pQueue = nullptr;
    void* m_pNotifyWindow = nullptr;
    uint32_t m_uNotifyMessage = 0;
    intptr_t m_iNotifyParam = 0;
    int32_t m_iVolume = 0;

    SoundStreamFactory m_pSoundFactory;
    std::unique_ptr<SoundStream> m_pSound; // null when the file has no sound or no output opened
    AVCodecContext* m_pSoundCodec = nullptr;
    AVFrame* m_pSoundFrame = nullptr;
    SwrContext* m_pResample = nullptr;
    std::vector<int16_t> m_Samples;
    float m_fGain = 1.0f;
    bool m_bSoundEnd = true;
    bool m_bSoundFlushed = false;
    int64_t m_iSoundBaseMs = 0;  // the position the queued sound starts at
    uint64_t m_uSoundFrames = 0; // frames queued since
    int64_t m_iSoundEndMs = 0;
};
} // namespace
#endif

std::unique_ptr<MediaGraph> CreateFfmpegMediaGraph()
{
    return CreateFfmpegMediaGraphWith(&OpenSdlSoundStream);
}

// Gives null in a build without FFmpeg, so callers have to check the result.
std::unique_ptr<FfmpegMediaGraph> CreateFfmpegMediaGraphWith(SoundStreamFactory pSound)
{
#ifdef QM_HAVE_FFMPEG
    return std::make_unique<FfGraph>(pSound);
#else
    (void)pSound;
    return nullptr;
#endif
}
} // namespace Pf
