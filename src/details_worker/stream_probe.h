#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "details/media/media_facts.h"

struct AVFormatContext;
struct AVIOContext;

namespace lw {

// What libavformat makes of a file's content, whatever its name: the container, the codec of
// its main audio stream, and the facts it gives itself (for a video all of them).
struct StreamProbe {
    std::string Container; // libavformat's name of the container it recognised
    std::string AudioCodec;
    MediaFacts Facts;
};

// A file opened by libavformat as one of the known families of audio and video containers.
// Opening reads the container's header only; searchStreams() reads on into the streams
// (decoding their first packets) for what a header leaves out: the frame size of some video
// codecs, the length of a stream that has none written down, the codec an MPEG audio frame
// really holds.
class OpenedStreams {
public:
    // Nothing for a file whose content is no audio or video container of the known families
    // (a picture, a text, a truncated header).
    static std::unique_ptr<OpenedStreams> open(int fileDescriptor);
    ~OpenedStreams();
    OpenedStreams(const OpenedStreams&) = delete;
    OpenedStreams& operator=(const OpenedStreams&) = delete;

    // Whether the header already tells what searching the streams would: the container keeps
    // its codecs in the header and no stream could be a video whose frame size is not yet
    // known. Where it does, an audio file needs only what TagLib reads besides.
    bool headerTellsAudio() const;

    // False when the streams cannot be read.
    bool searchStreams();

    // The facts as far as libavformat knows them now; nothing for a file without an audio
    // stream or a video stream of a known frame size.
    std::optional<StreamProbe> probe() const;

private:
    struct FileCursor {
        int fd = -1;
        std::int64_t position = 0;
        std::int64_t size = 0;
    };
    OpenedStreams() = default;
    static int readPacket(void* opaque, std::uint8_t* buffer, int count);
    static std::int64_t seekTo(void* opaque, std::int64_t offset, int whence);

    FileCursor cursor_;
    AVIOContext* io_ = nullptr;
    AVFormatContext* context_ = nullptr;
};

} // namespace lw
