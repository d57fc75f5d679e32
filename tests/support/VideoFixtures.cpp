#include "VideoFixtures.h"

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
    return kColours[static_cast<unsigned>(iFrame) % (sizeof kColours / sizeof kColours[0])];
}

#ifdef QM_HAVE_FFMPEG
namespace
{
struct Writer
{
    AVFormatContext* pFormat = nullptr;
    AVCodecContext* pCodec = nullptr;
    AVFrame* pFrame = nullptr;
    AVPacket* pPacket = nullptr;
    AVStream* pStream = nullptr;
    ~Writer()
    {
        av_packet_free(&pPacket);
        av_frame_free(&pFrame);
        avcodec_free_context(&pCodec);
        if (pFormat)
        {
            if (pFormat->pb)
                avio_closep(&pFormat->pb);
            avformat_free_context(pFormat);
        }
    }
    bool Drain()
    {
        for (;;)
        {
            int r = avcodec_receive_packet(pCodec, pPacket);
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF)
                return true;
            if (r < 0)
                return false;
            av_packet_rescale_ts(pPacket, pCodec->time_base, pStream->time_base);
            pPacket->stream_index = pStream->index;
            if (av_interleaved_write_frame(pFormat, pPacket) < 0)
                return false;
        }
    }
};

uint8_t Clip(double d)
{
    return static_cast<uint8_t>(d < 0 ? 0 : d > 255 ? 255 : d + 0.5);
}
} // namespace

bool WriteTestVideo(const std::string& sPath, int iFrames, int iRate, int iWidth, int iHeight, std::string& sError)
{
    Writer w;
    if (avformat_alloc_output_context2(&w.pFormat, nullptr, "avi", sPath.c_str()) < 0)
        return sError = "no avi muxer", false;
    const AVCodec* pEncoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!pEncoder)
        return sError = "no MPEG-4 encoder", false;
    w.pStream = avformat_new_stream(w.pFormat, nullptr);
    w.pCodec = avcodec_alloc_context3(pEncoder);
    w.pCodec->width = iWidth;
    w.pCodec->height = iHeight;
    w.pCodec->time_base = AVRational{1, iRate};
    w.pCodec->framerate = AVRational{iRate, 1};
    w.pCodec->pix_fmt = AV_PIX_FMT_YUV420P;
    w.pCodec->gop_size = 1;
    w.pCodec->bit_rate = 400000;
    if (w.pFormat->oformat->flags & AVFMT_GLOBALHEADER)
        w.pCodec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (avcodec_open2(w.pCodec, pEncoder, nullptr) < 0)
        return sError = "encoder does not open", false;
    avcodec_parameters_from_context(w.pStream->codecpar, w.pCodec);
    w.pStream->time_base = w.pCodec->time_base;
    if (avio_open(&w.pFormat->pb, sPath.c_str(), AVIO_FLAG_WRITE) < 0)
        return sError = "cannot write " + sPath, false;
    if (avformat_write_header(w.pFormat, nullptr) < 0)
        return sError = "header not written", false;
    w.pFrame = av_frame_alloc();
    w.pPacket = av_packet_alloc();
    w.pFrame->format = AV_PIX_FMT_YUV420P;
    w.pFrame->width = iWidth;
    w.pFrame->height = iHeight;
    if (av_frame_get_buffer(w.pFrame, 0) < 0)
        return sError = "no frame buffer", false;
    for (int i = 0; i < iFrames; ++i)
    {
        av_frame_make_writable(w.pFrame);
        uint32_t c = VideoFrameColour(i);
        double r = c >> 16 & 0xFF, g = c >> 8 & 0xFF, b = c & 0xFF;
        // BT.601 studio range, as the decoder's conversion expects.
        uint8_t y = Clip(16 + 0.257 * r + 0.504 * g + 0.098 * b);
        uint8_t u = Clip(128 - 0.148 * r - 0.291 * g + 0.439 * b);
        uint8_t v = Clip(128 + 0.439 * r - 0.368 * g - 0.071 * b);
        for (int row = 0; row < iHeight; ++row)
            for (int x = 0; x < iWidth; ++x)
                w.pFrame->data[0][row * w.pFrame->linesize[0] + x] = y;
        for (int row = 0; row < iHeight / 2; ++row)
            for (int x = 0; x < iWidth / 2; ++x)
            {
                w.pFrame->data[1][row * w.pFrame->linesize[1] + x] = u;
                w.pFrame->data[2][row * w.pFrame->linesize[2] + x] = v;
            }
        w.pFrame->pts = i;
        if (avcodec_send_frame(w.pCodec, w.pFrame) < 0 || !w.Drain())
            return sError = "encoding failed", false;
    }
    if (avcodec_send_frame(w.pCodec, nullptr) < 0 || !w.Drain())
        return sError = "flush failed", false;
    if (av_write_trailer(w.pFormat) < 0)
        return sError = "trailer not written", false;
    return true;
}
#else
bool WriteTestVideo(const std::string&, int, int, int, int, std::string& sError)
{
    sError = "this build has no FFmpeg";
    return false;
}
#endif
} // namespace qmtest
