#include "stream_probe.h"

#include "container_sniff.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <memory>
#include <span>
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

// The containers that keep every stream's codec in their header and whose tags and lengths
// TagLib reads (tag_reading.cpp). MPEG audio is not one: its header names "mp3" for what
// its frames may show to be MPEG-1 Layer II.
constexpr std::array<std::string_view, 8> kAudioFromHeader = {
    "ogg", "flac", "mov,mp4,m4a,3gp,3g2,mj2", "wav", "aiff", "asf", "ape", "wv"};

bool isOneOf(std::string_view name, std::span<const std::string_view> names)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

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

int OpenedStreams::readPacket(void* opaque, std::uint8_t* buffer, int count)
{
    // By position, so nothing depends on the offset the descriptor shares with the listing.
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

std::int64_t OpenedStreams::seekTo(void* opaque, std::int64_t offset, int whence)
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

std::unique_ptr<OpenedStreams> OpenedStreams::open(int fileDescriptor)
{
    struct stat status {};
    if (::fstat(fileDescriptor, &status) != 0 || !S_ISREG(status.st_mode))
        return nullptr;
    std::unique_ptr<OpenedStreams> streams(new OpenedStreams);
    streams->cursor_ = {fileDescriptor, 0, static_cast<std::int64_t>(status.st_size)};
    auto* buffer = static_cast<unsigned char*>(av_malloc(kBufferBytes));
    if (!buffer)
        return nullptr;
    streams->io_ = avio_alloc_context(buffer, kBufferBytes, 0, &streams->cursor_, readPacket, nullptr, seekTo);
    if (!streams->io_) {
        av_free(buffer);
        return nullptr;
    }
    AVFormatContext* opened = avformat_alloc_context();
    if (!opened)
        return nullptr;
    opened->pb = streams->io_;
    opened->flags |= AVFMT_FLAG_CUSTOM_IO;
    // A container shows itself in its first bytes; a large file of another kind (a file
    // without extension is tried too) is not read far to find that out.
    opened->probesize = kProbeBytes;
    opened->format_probesize = kProbeBytes;
    // No name: the content alone decides what the file is, never its extension. A container
    // with a signature of its own is named at once, which spares weighing every format
    // libavformat knows against the first bytes.
    std::array<std::uint8_t, kSignatureBytes> head {};
    const ssize_t got = ::pread(fileDescriptor, head.data(), head.size(), 0);
    const char* signatureContainer = got > 0 ? containerOfSignature(std::span(head.data(), static_cast<std::size_t>(got))) : nullptr;
    const AVInputFormat* format = signatureContainer ? av_find_input_format(signatureContainer) : nullptr;
    if (avformat_open_input(&opened, "", format, nullptr) < 0)
        return nullptr; // the context is freed with the failure
    streams->context_ = opened;
    if (!isOneOf(opened->iformat->name, kKnownContainers))
        return nullptr;
    return streams;
}

OpenedStreams::~OpenedStreams()
{
    if (context_)
        avformat_close_input(&context_);
    if (io_) {
        av_freep(&io_->buffer);
        avio_context_free(&io_);
    }
}

bool OpenedStreams::headerTellsAudio() const
{
    if (!isOneOf(context_->iformat->name, kAudioFromHeader))
        return false;
    bool audio = false;
    for (unsigned i = 0; i < context_->nb_streams; ++i) {
        const AVStream* stream = context_->streams[i];
        if (stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && !(stream->disposition & AV_DISPOSITION_ATTACHED_PIC))
            return false;
        if (stream->codecpar->codec_type == AVMEDIA_TYPE_AUDIO && stream->codecpar->codec_id != AV_CODEC_ID_NONE)
            audio = true;
    }
    return audio;
}

bool OpenedStreams::searchStreams()
{
    return avformat_find_stream_info(context_, nullptr) >= 0;
}

std::optional<StreamProbe> OpenedStreams::probe() const
{
    const std::string_view container = context_->iformat->name;
    const AVStream* video = bestStream(*context_, AVMEDIA_TYPE_VIDEO);
    const AVStream* audio = bestStream(*context_, AVMEDIA_TYPE_AUDIO);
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
    facts.DurationMicroseconds = durationMicroseconds(*context_, main);
    const std::int64_t bitRate = context_->bit_rate > 0 ? context_->bit_rate : main->codecpar->bit_rate;
    facts.BitRate = bitRate > 0 ? bitRate / 1000 : 0;
    facts.Artist = tag(*context_, audio, "artist");
    facts.Album = tag(*context_, audio, "album");
    facts.Title = tag(*context_, audio, "title");
    facts.Date = tag(*context_, audio, "date");
    facts.Track = leadingNumber(tag(*context_, audio, "track"));
    return probe;
}

} // namespace lw
