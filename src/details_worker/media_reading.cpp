#include "media_reading.h"

#include "stream_probe.h"
#include "tag_reading.h"

namespace lw {

std::optional<MediaFacts> readMediaFacts(int fileDescriptor)
{
    std::optional<StreamProbe> probe = probeStreams(fileDescriptor);
    if (!probe)
        return std::nullopt;
    // TagLib 1.13 has no frame sizes and no Matroska, AVI or MPEG streams: a video is
    // libavformat's alone.
    if (probe->Facts.Is == MediaFacts::Kind::Audio)
        readAudioTags(fileDescriptor, probe->Container, probe->AudioCodec, probe->Facts);
    return probe->Facts;
}

} // namespace lw
