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

#include <vector>

struct VID_Out {
    AVFormatContext *format = nullptr;
    AVCodecContext *codec = nullptr;
    AVStream *stream = nullptr;
    SwsContext *convert = nullptr;
    AVFrame *frame = nullptr;
    AVPacket *packet = nullptr;
    int64_t next = 0;   // the next frame's number
    AVRational tick;    // a frame's length in seconds
    int64_t length = 1; // the frame being encoded: its length in the encoder's time base
    AVCodecContext *sound = nullptr; // the sound track's encoder, where there is one
    AVStream *soundStream = nullptr;
    AVFrame *soundFrame = nullptr;
    std::vector<int16_t> waiting; // stereo frames not yet a whole encoder frame
    int64_t soundNext = 0;        // the next sound frame's number
};

static bool VID_Fail(std::string *why, const char *what, int error) {
    char text[AV_ERROR_MAX_STRING_SIZE] = "";
    if (error < 0)
        av_strerror(error, text, sizeof text);
    *why = std::string(what) + (error < 0 ? std::string(": ") + text : "");
    return false;
}

// H.264 at a rate factor of 20 with x264's "veryfast" preset: a minute of the gallery demo at
// 1920 x 1080 and 60 fps in under 60 MB, its picture 39 dB from the renderer's (16 and
// "ultrafast" gave 180 MB for 41 dB); FFV1 keeps every pixel; GIF takes the frame's own palette.
#define VID_QUALITY 20
#define VID_PRESET "veryfast"
static const AVCodec *VID_Codec(VID_Kind kind, int quality, AVCodecContext **context) {
    const AVCodec *codec = kind == VID_MP4    ? avcodec_find_encoder_by_name("libx264")
                           : kind == VID_WEBM ? avcodec_find_encoder_by_name("libvpx-vp9")
                           : kind == VID_MKV  ? avcodec_find_encoder(AV_CODEC_ID_FFV1)
                                              : avcodec_find_encoder(AV_CODEC_ID_GIF);
    *context = codec ? avcodec_alloc_context3(codec) : nullptr;
    if (!*context)
        return nullptr;
    AVCodecContext *c = *context;
    c->pix_fmt = kind == VID_MP4 || kind == VID_WEBM ? AV_PIX_FMT_YUV420P
                 : kind == VID_MKV                   ? AV_PIX_FMT_0RGB32
                                                     : AV_PIX_FMT_PAL8;
    c->thread_count = 0; // as many as the machine has
    if (kind == VID_WEBM) { // constant quality, and libvpx's fast settings with its threads
        av_opt_set_int(c->priv_data, "crf", quality ? quality + 10 : 30, 0);
        c->bit_rate = 0;
        av_opt_set(c->priv_data, "deadline", "realtime", 0);
        av_opt_set_int(c->priv_data, "cpu-used", 8, 0);
        av_opt_set_int(c->priv_data, "row-mt", 1, 0);
    }
    if (kind == VID_MP4 || kind == VID_WEBM) {
        if (kind == VID_MP4) {
            av_opt_set_int(c->priv_data, "crf", quality ? quality : VID_QUALITY, 0);
            av_opt_set(c->priv_data, "preset", VID_PRESET, 0);
        }
        // Said in the stream, as players that assume nothing else need: BT.709 in limited range.
        c->colorspace = AVCOL_SPC_BT709;
        c->color_primaries = AVCOL_PRI_BT709;
        c->color_trc = AVCOL_TRC_BT709;
        c->color_range = AVCOL_RANGE_MPEG;
    }
    if (kind == VID_MKV)
        av_opt_set(c->priv_data, "slices", "4", 0), c->level = 3;
    return codec;
}

static bool VID_StartSound(VID_Out *out, VID_Kind kind, int rate, std::string *why);

static bool VID_Start(VID_Out *out, VID_Kind kind, const std::string &path, int width, int height,
                      int ticksNum, int ticksDen, int audioRate, int quality, std::string *why) {
    const char *muxer = kind == VID_MP4    ? "mp4"
                        : kind == VID_WEBM ? "webm"
                        : kind == VID_MKV  ? "matroska"
                                           : "gif";
    av_log_set_level(AV_LOG_ERROR); // the libraries talk a lot at their default level
    int error = avformat_alloc_output_context2(&out->format, nullptr, muxer, path.c_str());
    if (error < 0)
        return VID_Fail(why, "no muxer", error);
    const AVCodec *codec = VID_Codec(kind, quality, &out->codec);
    if (!codec)
        return VID_Fail(why, "this FFmpeg has no encoder for the format", 0);
    out->codec->width = width;
    out->codec->height = height;
    // GIF counts in hundredths: each frame at its own time, rounded, so that 30 fps gives delays
    // of 3, 3 and 4 hundredths adding up to the whole; the others count in frames.
    out->tick = AVRational{ticksNum, ticksDen};
    out->codec->time_base = kind == VID_GIF ? AVRational{1, 100} : out->tick;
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
    if (audioRate && kind != VID_GIF && !VID_StartSound(out, kind, audioRate, why))
        return false;
    if ((error = avio_open(&out->format->pb, path.c_str(), AVIO_FLAG_WRITE)) < 0)
        return VID_Fail(why, "cannot be written", error);
    // MP4: the index first, so that a browser can play the file before it has all of it.
    AVDictionary *options = nullptr;
    if (kind == VID_MP4)
        av_dict_set(&options, "movflags", "+faststart", 0);
    error = avformat_write_header(out->format, &options);
    av_dict_free(&options);
    if (error < 0)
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
    // Where colour is kept at half resolution (MP4), each chroma sample is the average of the
    // pixels it stands for, rounded exactly, rather than one of them.
    bool halved = kind == VID_MP4 || kind == VID_WEBM;
    int filter = halved ? SWS_AREA | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INP : SWS_POINT;
    if (kind != VID_GIF)
        out->convert = sws_getContext(width, height, AV_PIX_FMT_RGB24, width, height,
                                      out->codec->pix_fmt, filter, nullptr, nullptr, nullptr);
    if (kind == VID_GIF || !out->convert)
        return kind == VID_GIF ? true : VID_Fail(why, "no converter", 0);
    // The conversion the stream says: full-range RGB into BT.709 YUV of limited range.
    if (halved)
        sws_setColorspaceDetails(out->convert, sws_getCoefficients(SWS_CS_DEFAULT), 1,
                                 sws_getCoefficients(SWS_CS_ITU709), 0, 0, 1 << 16, 1 << 16);
    return true;
}

// The sound track: AAC beside H.264, FLAC (lossless, as FFV1 is) beside FFV1, Vorbis beside VP9
// (Opus would take 48 kHz alone); stereo at rate.
static bool VID_StartSound(VID_Out *out, VID_Kind kind, int rate, std::string *why) {
    const AVCodec *codec = kind == VID_WEBM ? avcodec_find_encoder_by_name("libvorbis")
                                            : avcodec_find_encoder(kind == VID_MP4 ? AV_CODEC_ID_AAC
                                                                                   : AV_CODEC_ID_FLAC);
    out->sound = codec ? avcodec_alloc_context3(codec) : nullptr;
    if (!out->sound)
        return VID_Fail(why, "this FFmpeg has no encoder for the sound track", 0);
    AVCodecContext *c = out->sound;
    c->sample_fmt = kind == VID_MKV ? AV_SAMPLE_FMT_S16 : AV_SAMPLE_FMT_FLTP;
    c->sample_rate = rate;
    c->time_base = AVRational{1, rate};
    av_channel_layout_default(&c->ch_layout, 2);
    if (kind != VID_MKV)
        c->bit_rate = 192000;
    if (out->format->oformat->flags & AVFMT_GLOBALHEADER)
        c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int error = avcodec_open2(c, codec, nullptr);
    if (error < 0)
        return VID_Fail(why, "the sound encoder did not open", error);
    out->soundStream = avformat_new_stream(out->format, nullptr);
    if (!out->soundStream)
        return VID_Fail(why, "no stream", 0);
    out->soundStream->time_base = c->time_base;
    avcodec_parameters_from_context(out->soundStream->codecpar, c);
    out->soundFrame = av_frame_alloc();
    return out->soundFrame ? true : VID_Fail(why, "out of memory", 0);
}

VID_Out *VID_Open(const std::string &path, VID_Kind kind, int width, int height, int ticksNum,
                  int ticksDen, int audioRate, int quality, std::string *why) {
    VID_Out *out = new VID_Out;
    if (!VID_Start(out, kind, path, width, height, ticksNum, ticksDen, audioRate, quality, why)) {
        VID_Abort(out);
        return nullptr;
    }
    return out;
}

// Sends a frame (null: the end) to an encoder and writes every packet it has ready into its
// stream.
static bool VID_SendTo(VID_Out *out, AVCodecContext *codec, AVStream *stream, AVFrame *frame,
                       std::string *why) {
    int error = avcodec_send_frame(codec, frame);
    if (error < 0)
        return VID_Fail(why, "the encoder refused a frame", error);
    while ((error = avcodec_receive_packet(codec, out->packet)) >= 0) {
        if (codec == out->codec) // one frame: without it the last frame has no length
            out->packet->duration = out->length;
        av_packet_rescale_ts(out->packet, codec->time_base, stream->time_base);
        out->packet->stream_index = stream->index;
        if ((error = av_interleaved_write_frame(out->format, out->packet)) < 0)
            return VID_Fail(why, "a frame could not be written", error);
    }
    return error == AVERROR(EAGAIN) || error == AVERROR_EOF
               ? true
               : VID_Fail(why, "the encoder failed", error);
}

static bool VID_Send(VID_Out *out, AVFrame *frame, std::string *why) {
    return VID_SendTo(out, out->codec, out->stream, frame, why);
}

// Encodes count stereo frames from the front of what waits, converted to the encoder's format.
static bool VID_SendSound(VID_Out *out, int count, std::string *why) {
    AVFrame *f = out->soundFrame;
    av_frame_unref(f);
    f->format = out->sound->sample_fmt;
    f->sample_rate = out->sound->sample_rate;
    f->nb_samples = count;
    av_channel_layout_copy(&f->ch_layout, &out->sound->ch_layout);
    int error = av_frame_get_buffer(f, 0);
    if (error < 0)
        return VID_Fail(why, "no sound frame", error);
    const int16_t *from = out->waiting.data();
    if (f->format == AV_SAMPLE_FMT_S16) {
        memcpy(f->data[0], from, (size_t)count * 4);
    } else { // planar floats: left, then right
        float *left = (float *)f->data[0], *right = (float *)f->data[1];
        for (int i = 0; i < count; i++)
            left[i] = from[2 * i] / 32768.0f, right[i] = from[2 * i + 1] / 32768.0f;
    }
    f->pts = out->soundNext;
    out->soundNext += count;
    out->waiting.erase(out->waiting.begin(), out->waiting.begin() + (size_t)count * 2);
    return VID_SendTo(out, out->sound, out->soundStream, f, why);
}

bool VID_WriteAudio(VID_Out *out, const int16_t *stereo, int count, std::string *why) {
    if (!out->sound)
        return true;
    out->waiting.insert(out->waiting.end(), stereo, stereo + (size_t)count * 2);
    int size = out->sound->frame_size > 0 ? out->sound->frame_size : 4096;
    while (out->waiting.size() >= (size_t)size * 2)
        if (!VID_SendSound(out, size, why))
            return false;
    return true;
}

static bool VID_Ready(VID_Out *out, std::string *why) {
    int error = av_frame_make_writable(out->frame);
    if (error < 0)
        return VID_Fail(why, "no frame buffer", error);
    // Where frame n starts in the encoder's time base, and how long it lasts there.
    AVRational base = out->codec->time_base;
    auto at = [&](int64_t n) { return av_rescale_q(n, out->tick, base); };
    out->frame->pts = at(out->next);
    out->length = at(out->next + 1) - at(out->next);
    out->next++;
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
    // The GIF muxer gives the last frame the delay of the one before unless told its own.
    if (!strcmp(out->format->oformat->name, "gif"))
        av_opt_set_int(out->format->priv_data, "final_delay", out->length, 0);
    // The sound's last, shorter frame, then what the encoder holds back.
    if (ok && out->sound && !out->waiting.empty())
        ok = VID_SendSound(out, (int)(out->waiting.size() / 2), why);
    if (ok && out->sound)
        ok = VID_SendTo(out, out->sound, out->soundStream, nullptr, why);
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
    avcodec_free_context(&out->sound);
    av_frame_free(&out->soundFrame);
    sws_freeContext(out->convert);
    av_frame_free(&out->frame);
    av_packet_free(&out->packet);
    delete out;
}
