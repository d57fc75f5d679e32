/*
 * Encodes a short AVI clip of flat-coloured pictures and constant-level sound. WriteTestClip opens
 * a track for each kind wanted, writes the header, then takes turns between one picture and the
 * sound that lasts as long, and at the end flushes the encoders and writes the trailer. Each frame
 * goes through Writer::Send, which feeds the encoder and at once moves the finished packets to the
 * file. Writer and Track free what they hold in their destructors, so the early returns need no
 * clean-up. Without FFmpeg only a failing substitute is built.
 */
#include "VideoFixtures.h"

#include <algorithm>
#include <vector>

#ifdef QM_HAVE_FFMPEG
extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}
#endif

namespace qmtest
{
uint32_t VideoFrameColour(int iFrame)
{
    static const uint32_t kColours[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF, 0xFF00FF, 0xFFFFFF};
    // The colours repeat after seven pictures, so picture 9 has the colour of picture 2. The
    // unsigned cast keeps the index in range for a negative number too.
    return kColours[static_cast<unsigned>(iFrame) % (sizeof kColours / sizeof kColours[0])];
}

bool WriteTestVideo(const std::string& sPath, int iFrames, int iRate, int iWidth, int iHeight, std::string& sError)
{
    // Picture and sound flags keep their defaults, which means video without sound.
    TestClip clip;
    clip.iFrames = iFrames;
    clip.iRate = iRate;
    clip.iWidth = iWidth;
    clip.iHeight = iHeight;
    return WriteTestClip(sPath, clip, sError);
}

#ifdef QM_HAVE_FFMPEG
namespace
{
constexpr int kSoundRate = 44100;
constexpr int kSoundChunk = 1024;

// Owns the codec context and the frame. The stream belongs to the format context and is freed with
// it, so the destructor leaves it out.
struct Track
{
    AVCodecContext* pCodec = nullptr;
    AVStream* pStream = nullptr;
    AVFrame* pFrame = nullptr;
    ~Track()
    {
        av_frame_free(&pFrame);
        avcodec_free_context(&pCodec);
    }
};

struct Writer
{
    AVFormatContext* pFormat = nullptr;
    AVPacket* pPacket = av_packet_alloc();
    Track video, sound;
    ~Writer()
    {
        av_packet_free(&pPacket);
        if (pFormat)
        {
            // The file has to be closed while the format context that holds its handle still
            // exists.
            if (pFormat->pb)
                avio_closep(&pFormat->pb);
            avformat_free_context(pFormat);
        }
    }
    bool Drain(Track& t)
    {
        for (;;)
        {
            int r = avcodec_receive_packet(t.pCodec, pPacket);
            // EAGAIN means the encoder wants another frame first, EOF that a flush is complete.
            // Both end the loop as success.
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF)
                return true;
            if (r < 0)
                return false;
            // The muxer may choose another time base for the stream when the header is written, so
            // times are converted from the codec's units for each packet.
            av_packet_rescale_ts(pPacket, t.pCodec->time_base, t.pStream->time_base);
            pPacket->stream_index = t.pStream->index;
            // The call takes over the packet's data and leaves the packet blank, ready for the
            // next round.
            if (av_interleaved_write_frame(pFormat, pPacket) < 0)
                return false;
        }
    }
    // A null frame tells the encoder that no more input follows, and Drain then collects what it
    // still holds.
    bool Send(Track& t, AVFrame* pFrame) { return avcodec_send_frame(t.pCodec, pFrame) >= 0 && Drain(t); }
    bool Open(Track& t, AVCodecID id, void (*setUp)(AVCodecContext*, const TestClip&), const TestClip& clip)
    {
        const AVCodec* pEncoder = avcodec_find_encoder(id);
        if (!pEncoder)
            return false;
        t.pStream = avformat_new_stream(pFormat, nullptr);
        t.pCodec = avcodec_alloc_context3(pEncoder);
        setUp(t.pCodec, clip);
        // Must be set before the codec is opened: such formats want the codec's headers in the
        // file header and not in the packets.
        if (pFormat->oformat->flags & AVFMT_GLOBALHEADER)
            t.pCodec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (avcodec_open2(t.pCodec, pEncoder, nullptr) < 0)
            return false;
        // Copied only after opening, when the encoder has filled in its final parameters and extra
        // data.
        avcodec_parameters_from_context(t.pStream->codecpar, t.pCodec);
        t.pStream->time_base = t.pCodec->time_base;
        t.pFrame = av_frame_alloc();
        return t.pFrame != nullptr;
    }
};

uint8_t Clip(double d)
{
    // Adding 0.5 before the cut rounds to the nearest value. The luma of pure red, 16 + 0.257 *
    // 255 = 81.535, becomes 82.
    return static_cast<uint8_t>(d < 0 ? 0 : d > 255 ? 255 : d + 0.5);
}

void SetUpVideo(AVCodecContext* c, const TestClip& clip)
{
    c->width = clip.iWidth;
    c->height = clip.iHeight;
    c->time_base = AVRational{1, clip.iRate};
    c->framerate = AVRational{clip.iRate, 1};
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    // Makes each picture a key frame that decodes without its neighbours.
    c->gop_size = 1;
    c->bit_rate = 400000;
}

void SetUpSound(AVCodecContext* c, const TestClip&)
{
    c->sample_fmt = AV_SAMPLE_FMT_S16;
    c->sample_rate = kSoundRate;
    av_channel_layout_default(&c->ch_layout, 2);
    // One tick is one sample frame, so sound times are plain sample counts.
    c->time_base = AVRational{1, kSoundRate};
}

bool Picture(Writer& w, int i)
{
    AVFrame* f = w.video.pFrame;
    // The encoder may still hold a reference to the last picture's buffer; this gives the frame
    // its own copy before it is painted over.
    if (av_frame_make_writable(f) < 0)
        return false;
    uint32_t c = VideoFrameColour(i);
    double r = c >> 16 & 0xFF, g = c >> 8 & 0xFF, b = c & 0xFF;
    // BT.601 studio range, as the decoder's conversion expects.
    uint8_t y = Clip(16 + 0.257 * r + 0.504 * g + 0.098 * b);
    uint8_t u = Clip(128 - 0.148 * r - 0.291 * g + 0.439 * b);
    uint8_t v = Clip(128 + 0.439 * r - 0.368 * g - 0.071 * b);
    // Rows are linesize bytes apart, which can be more than the width because of padding.
    for (int row = 0; row < f->height; ++row)
        for (int x = 0; x < f->width; ++x)
            f->data[0][row * f->linesize[0] + x] = y;
    // The chroma planes have half the size both ways: 32 x 24 for a picture of 64 x 48.
    for (int row = 0; row < f->height / 2; ++row)
        for (int x = 0; x < f->width / 2; ++x)
        {
            f->data[1][row * f->linesize[1] + x] = u;
            f->data[2][row * f->linesize[2] + x] = v;
        }
    f->pts = i;
    return w.Send(w.video, f);
}

bool Sound(Writer& w, int64_t iAt, int iSamples, int iLevel)
{
    AVFrame* f = w.sound.pFrame;
    if (av_frame_make_writable(f) < 0)
        return false;
    // May be less than kSoundChunk for a last piece, but not more, as the buffer was allocated for
    // that many.
    f->nb_samples = iSamples;
    auto* p = reinterpret_cast<int16_t*>(f->data[0]);
    // Left and right samples alternate in one plane, hence two values for each sample frame.
    for (int i = 0; i < 2 * iSamples; ++i)
        p[i] = static_cast<int16_t>(iLevel);
    f->pts = iAt;
    return w.Send(w.sound, f);
}
} // namespace

bool WriteTestClip(const std::string& sPath, const TestClip& clip, std::string& sError)
{
    Writer w;
    if (avformat_alloc_output_context2(&w.pFormat, nullptr, "avi", sPath.c_str()) < 0)
        return sError = "no avi muxer", false;
    if (clip.bVideo)
    {
        if (!w.Open(w.video, AV_CODEC_ID_MPEG4, &SetUpVideo, clip))
            return sError = "no MPEG-4 encoder", false;
        // Format and size must be set before the buffer call, which computes the allocation from
        // them.
        w.video.pFrame->format = AV_PIX_FMT_YUV420P;
        w.video.pFrame->width = clip.iWidth;
        w.video.pFrame->height = clip.iHeight;
        if (av_frame_get_buffer(w.video.pFrame, 0) < 0)
            return sError = "no picture buffer", false;
    }
    if (clip.iSoundLevel)
    {
        if (!w.Open(w.sound, AV_CODEC_ID_PCM_S16LE, &SetUpSound, clip))
            return sError = "no PCM encoder", false;
        w.sound.pFrame->format = AV_SAMPLE_FMT_S16;
        w.sound.pFrame->sample_rate = kSoundRate;
        av_channel_layout_default(&w.sound.pFrame->ch_layout, 2);
        w.sound.pFrame->nb_samples = kSoundChunk;
        if (av_frame_get_buffer(w.sound.pFrame, 0) < 0)
            return sError = "no sound buffer", false;
    }
    if (avio_open(&w.pFormat->pb, sPath.c_str(), AVIO_FLAG_WRITE) < 0)
        return sError = "cannot write " + sPath, false;
    // The tracks are opened before this because the header describes the streams.
    if (avformat_write_header(w.pFormat, nullptr) < 0)
        return sError = "header not written", false;
    const int64_t iSamples = static_cast<int64_t>(clip.iFrames) * kSoundRate / clip.iRate;
    int64_t iSoundAt = 0;
    for (int i = 0; i < clip.iFrames; ++i)
    {
        if (clip.bVideo && !Picture(w, i))
            return sError = "picture not encoded", false;
        // The sound up to the end of this picture.
        const int64_t iUntil = static_cast<int64_t>(i + 1) * kSoundRate / clip.iRate;
        while (clip.iSoundLevel && iSoundAt < iUntil)
        {
            // At 10 pictures a second each picture needs 4410 samples: four chunks of 1024 and one
            // of 314.
            int n = static_cast<int>(std::min<int64_t>(kSoundChunk, iUntil - iSoundAt));
            if (!Sound(w, iSoundAt, n, clip.iSoundLevel))
                return sError = "sound not encoded", false;
            iSoundAt += n;
        }
    }
    if (iSoundAt != (clip.iSoundLevel ? iSamples : 0))
        return sError = "sound length", false;
    // Flushing comes before the trailer, so packets still held by the encoders get into the file.
    if ((clip.bVideo && !w.Send(w.video, nullptr)) || (clip.iSoundLevel && !w.Send(w.sound, nullptr)))
        return sError = "flush failed", false;
    if (av_write_trailer(w.pFormat) < 0)
        return sError = "trailer not written", false;
    return true;
}
#else
bool WriteTestClip(const std::string&, const TestClip&, std::string& sError)
{
    sError = "this build has no FFmpeg";
    return false;
}
#endif
} // namespace qmtest
