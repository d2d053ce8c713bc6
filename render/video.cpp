// Video files through FFmpeg's libraries (libavformat, libavcodec, libswscale).
#include "render/video.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <string.h>

struct VID_Out {
    AVFormatContext *format = nullptr;
    AVCodecContext *codec = nullptr;
    AVStream *stream = nullptr;
    SwsContext *convert = nullptr;
    AVFrame *frame = nullptr;
    AVPacket *packet = nullptr;
    int64_t next = 0; // the next frame's number
};

static bool VID_Fail(std::string *why, const char *what, int error) {
    char text[AV_ERROR_MAX_STRING_SIZE] = "";
    if (error < 0)
        av_strerror(error, text, sizeof text);
    *why = std::string(what) + (error < 0 ? std::string(": ") + text : "");
    return false;
}

// H.264 at a quality where a slow gradient shows no banding (CRF 16), with x264's fastest preset:
// four times real time at 60 fps for 960 x 720 on two cores, at the cost of a larger file;
// FFV1 keeps every pixel; GIF takes the frame's own palette.
static const AVCodec *VID_Codec(VID_Kind kind, AVCodecContext **context) {
    const AVCodec *codec = kind == VID_MP4   ? avcodec_find_encoder_by_name("libx264")
                           : kind == VID_MKV ? avcodec_find_encoder(AV_CODEC_ID_FFV1)
                                             : avcodec_find_encoder(AV_CODEC_ID_GIF);
    *context = codec ? avcodec_alloc_context3(codec) : nullptr;
    if (!*context)
        return nullptr;
    AVCodecContext *c = *context;
    c->pix_fmt = kind == VID_MP4   ? AV_PIX_FMT_YUV420P
                 : kind == VID_MKV ? AV_PIX_FMT_0RGB32
                                   : AV_PIX_FMT_PAL8;
    c->thread_count = 0; // as many as the machine has
    if (kind == VID_MP4) {
        av_opt_set(c->priv_data, "crf", "16", 0);
        av_opt_set(c->priv_data, "preset", "ultrafast", 0);
    }
    if (kind == VID_MKV)
        av_opt_set(c->priv_data, "slices", "4", 0), c->level = 3;
    return codec;
}

static bool VID_Start(VID_Out *out, VID_Kind kind, const std::string &path, int width, int height,
                      int ticksNum, int ticksDen, std::string *why) {
    const char *muxer = kind == VID_MP4 ? "mp4" : kind == VID_MKV ? "matroska" : "gif";
    av_log_set_level(AV_LOG_ERROR); // the libraries talk a lot at their default level
    int error = avformat_alloc_output_context2(&out->format, nullptr, muxer, path.c_str());
    if (error < 0)
        return VID_Fail(why, "no muxer", error);
    const AVCodec *codec = VID_Codec(kind, &out->codec);
    if (!codec)
        return VID_Fail(why, "this FFmpeg has no encoder for the format", 0);
    out->codec->width = width;
    out->codec->height = height;
    out->codec->time_base = AVRational{ticksNum, ticksDen};
    out->codec->framerate = AVRational{ticksDen, ticksNum};
    if (out->format->oformat->flags & AVFMT_GLOBALHEADER)
        out->codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if ((error = avcodec_open2(out->codec, codec, nullptr)) < 0)
        return VID_Fail(why, "the encoder did not open", error);
    out->stream = avformat_new_stream(out->format, nullptr);
    if (!out->stream)
        return VID_Fail(why, "no stream", 0);
    out->stream->time_base = out->codec->time_base;
    avcodec_parameters_from_context(out->stream->codecpar, out->codec);
    if ((error = avio_open(&out->format->pb, path.c_str(), AVIO_FLAG_WRITE)) < 0)
        return VID_Fail(why, "cannot be written", error);
    if ((error = avformat_write_header(out->format, nullptr)) < 0)
        return VID_Fail(why, "the header could not be written", error);
    out->frame = av_frame_alloc();
    out->packet = av_packet_alloc();
    if (!out->frame || !out->packet)
        return VID_Fail(why, "out of memory", 0);
    out->frame->format = out->codec->pix_fmt;
    out->frame->width = width;
    out->frame->height = height;
    if ((error = av_frame_get_buffer(out->frame, 0)) < 0)
        return VID_Fail(why, "no frame buffer", error);
    if (kind != VID_GIF)
        out->convert = sws_getContext(width, height, AV_PIX_FMT_RGB24, width, height,
                                      out->codec->pix_fmt, SWS_POINT, nullptr, nullptr, nullptr);
    return kind == VID_GIF || out->convert ? true : VID_Fail(why, "no converter", 0);
}

VID_Out *VID_Open(const std::string &path, VID_Kind kind, int width, int height, int ticksNum,
                  int ticksDen, std::string *why) {
    VID_Out *out = new VID_Out;
    if (!VID_Start(out, kind, path, width, height, ticksNum, ticksDen, why)) {
        VID_Abort(out);
        return nullptr;
    }
    return out;
}

// Sends a frame (null: the end) and writes every packet the encoder has ready.
static bool VID_Send(VID_Out *out, AVFrame *frame, std::string *why) {
    int error = avcodec_send_frame(out->codec, frame);
    if (error < 0)
        return VID_Fail(why, "the encoder refused a frame", error);
    while ((error = avcodec_receive_packet(out->codec, out->packet)) >= 0) {
        if (out->packet->duration <= 0)
            out->packet->duration = 1; // one frame: without it the last frame has no length
        av_packet_rescale_ts(out->packet, out->codec->time_base, out->stream->time_base);
        out->packet->stream_index = out->stream->index;
        if ((error = av_interleaved_write_frame(out->format, out->packet)) < 0)
            return VID_Fail(why, "a frame could not be written", error);
    }
    return error == AVERROR(EAGAIN) || error == AVERROR_EOF
               ? true
               : VID_Fail(why, "the encoder failed", error);
}

static bool VID_Ready(VID_Out *out, std::string *why) {
    int error = av_frame_make_writable(out->frame);
    if (error < 0)
        return VID_Fail(why, "no frame buffer", error);
    out->frame->pts = out->next++;
    return true;
}

bool VID_WriteRgb(VID_Out *out, const uint8_t *rgb, std::string *why) {
    if (!VID_Ready(out, why))
        return false;
    const uint8_t *planes[1] = {rgb};
    int pitches[1] = {out->codec->width * 3};
    sws_scale(out->convert, planes, pitches, 0, out->codec->height, out->frame->data,
              out->frame->linesize);
    return VID_Send(out, out->frame, why);
}

bool VID_WriteIndexed(VID_Out *out, const uint8_t *indices, const uint32_t *palette,
                      std::string *why) {
    if (!VID_Ready(out, why))
        return false;
    int w = out->codec->width;
    for (int y = 0; y < out->codec->height; y++)
        memcpy(out->frame->data[0] + (size_t)y * out->frame->linesize[0], indices + (size_t)y * w,
               (size_t)w);
    uint32_t *entries = (uint32_t *)out->frame->data[1];
    for (int i = 0; i < 256; i++)
        entries[i] = 0xFF000000u | (palette[i] & 0xFFFFFFu); // opaque: GIF has no alpha here
    return VID_Send(out, out->frame, why);
}

bool VID_Close(VID_Out *out, std::string *why) {
    bool ok = VID_Send(out, nullptr, why);
    int error = av_write_trailer(out->format);
    if (ok && error < 0)
        ok = VID_Fail(why, "the file could not be finished", error);
    VID_Abort(out);
    return ok;
}

void VID_Abort(VID_Out *out) {
    if (out->format && out->format->pb)
        avio_closep(&out->format->pb);
    avformat_free_context(out->format);
    avcodec_free_context(&out->codec);
    sws_freeContext(out->convert);
    av_frame_free(&out->frame);
    av_packet_free(&out->packet);
    delete out;
}
