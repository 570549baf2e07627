#include "stream_probe.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <memory>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/mem.h>
}

namespace lw {
namespace {

// The containers of audio and video files. libavformat knows many more (picture sequences,
// subtitles, raw streams, terminal art) that a file of another kind could be taken for.
constexpr std::array<std::string_view, 16> kKnownContainers = {
    "ogg", "flac", "mov,mp4,m4a,3gp,3g2,mj2", "wav", "w64", "aiff", "asf", "ape", "wv", "mp3", "aac",
    "matroska,webm", "avi", "mpegts", "mpeg", "caf"};

constexpr int kBufferBytes = 64 * 1024;
constexpr int kProbeBytes = 1024 * 1024;

// Reads by position, so nothing depends on the offset the descriptor shares with the listing.
struct FileCursor {
    int fd = -1;
    std::int64_t position = 0;
    std::int64_t size = 0;
};

int readPacket(void* opaque, std::uint8_t* buffer, int count)
{
    auto* cursor = static_cast<FileCursor*>(opaque);
    ssize_t got;
    do {
        got = ::pread(cursor->fd, buffer, static_cast<std::size_t>(count), cursor->position);
    } while (got < 0 && errno == EINTR);
    if (got <= 0)
        return AVERROR_EOF;
    cursor->position += got;
    return static_cast<int>(got);
}

std::int64_t seekTo(void* opaque, std::int64_t offset, int whence)
{
    auto* cursor = static_cast<FileCursor*>(opaque);
    switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE: return cursor->size;
    case SEEK_SET: cursor->position = offset; break;
    case SEEK_CUR: cursor->position += offset; break;
    case SEEK_END: cursor->position = cursor->size + offset; break;
    default: return -1;
    }
    return cursor->position;
}

struct InputClose {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};

struct IoFree {
    void operator()(AVIOContext* io) const
    {
        av_freep(&io->buffer);
        avio_context_free(&io);
    }
};

std::string tag(const AVFormatContext& context, const AVStream* stream, const char* name)
{
    // Ogg and FLAC keep their comments with the stream, the other containers with the file.
    for (AVDictionary* dictionary : {context.metadata, stream ? stream->metadata : nullptr}) {
        if (const AVDictionaryEntry* entry = av_dict_get(dictionary, name, nullptr, 0); entry && entry->value)
            return entry->value;
    }
    return {};
}

// "3/12" and "3" are both track 3.
std::int64_t leadingNumber(const std::string& text)
{
    std::int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

const AVStream* bestStream(const AVFormatContext& context, AVMediaType type)
{
    const AVStream* found = nullptr;
    for (unsigned i = 0; i < context.nb_streams; ++i) {
        const AVStream* stream = context.streams[i];
        if (stream->codecpar->codec_type != type || (stream->disposition & AV_DISPOSITION_ATTACHED_PIC))
            continue;
        if (type == AVMEDIA_TYPE_VIDEO && (stream->codecpar->width <= 0 || stream->codecpar->height <= 0))
            continue;
        if (!found)
            found = stream;
    }
    return found;
}

std::int64_t durationMicroseconds(const AVFormatContext& context, const AVStream* stream)
{
    if (context.duration > 0 && context.duration != AV_NOPTS_VALUE)
        return av_rescale(context.duration, 1000000, AV_TIME_BASE);
    if (stream && stream->duration > 0 && stream->duration != AV_NOPTS_VALUE)
        return av_rescale_q(stream->duration, stream->time_base, AVRational {1, 1000000});
    return 0;
}

} // namespace

std::optional<StreamProbe> probeStreams(int fileDescriptor)
{
    struct stat status {};
    if (::fstat(fileDescriptor, &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    FileCursor cursor {fileDescriptor, 0, static_cast<std::int64_t>(status.st_size)};
    auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferBytes));
    if (!buffer)
        return std::nullopt;
    std::unique_ptr<AVIOContext, IoFree> io(avio_alloc_context(buffer, kBufferBytes, 0, &cursor, readPacket, nullptr, seekTo));
    if (!io) {
        av_free(buffer);
        return std::nullopt;
    }
    AVFormatContext* opened = avformat_alloc_context();
    if (!opened)
        return std::nullopt;
    opened->pb = io.get();
    opened->flags |= AVFMT_FLAG_CUSTOM_IO;
    // A container shows itself in its first bytes; a large file of another kind (a file
    // without extension is tried too) is not read far to find that out.
    opened->probesize = kProbeBytes;
    opened->format_probesize = kProbeBytes;
    // No name: the content alone decides what the file is, never its extension.
    if (avformat_open_input(&opened, "", nullptr, nullptr) < 0)
        return std::nullopt;
    std::unique_ptr<AVFormatContext, InputClose> context(opened);
    const std::string_view container = context->iformat->name;
    if (std::find(kKnownContainers.begin(), kKnownContainers.end(), container) == kKnownContainers.end())
        return std::nullopt;
    if (avformat_find_stream_info(context.get(), nullptr) < 0)
        return std::nullopt;

    const AVStream* video = bestStream(*context, AVMEDIA_TYPE_VIDEO);
    const AVStream* audio = bestStream(*context, AVMEDIA_TYPE_AUDIO);
    if (!video && !audio)
        return std::nullopt;
    StreamProbe probe;
    probe.Container = container;
    MediaFacts& facts = probe.Facts;
    const AVStream* main = video ? video : audio;
    facts.Is = video ? MediaFacts::Kind::Video : MediaFacts::Kind::Audio;
    facts.Codec = avcodec_get_name(main->codecpar->codec_id);
    if (audio) {
        probe.AudioCodec = avcodec_get_name(audio->codecpar->codec_id);
        facts.SampleRate = audio->codecpar->sample_rate;
        facts.Channels = audio->codecpar->ch_layout.nb_channels;
    }
    if (video) {
        facts.Width = video->codecpar->width;
        facts.Height = video->codecpar->height;
    }
    facts.DurationMicroseconds = durationMicroseconds(*context, main);
    const std::int64_t bitRate = context->bit_rate > 0 ? context->bit_rate : main->codecpar->bit_rate;
    facts.BitRate = bitRate > 0 ? bitRate / 1000 : 0;
    facts.Artist = tag(*context, audio, "artist");
    facts.Album = tag(*context, audio, "album");
    facts.Title = tag(*context, audio, "title");
    facts.Date = tag(*context, audio, "date");
    facts.Track = leadingNumber(tag(*context, audio, "track"));
    return probe;
}

} // namespace lw
