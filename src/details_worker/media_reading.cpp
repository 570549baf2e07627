#include "media_reading.h"

#include <memory>

#include "stream_probe.h"
#include "tag_reading.h"

namespace lw {
namespace {

// The facts of an audio file as far as the container's header and TagLib give them; nothing
// for a video or a file TagLib finds invalid. The numbers are TagLib's alone: where it has
// none, libavformat's after searching the streams stand, not its header's.
std::optional<MediaFacts> taggedAudio(const OpenedStreams& streams, int fileDescriptor)
{
    std::optional<StreamProbe> probe = streams.probe();
    if (!probe || probe->Facts.Is != MediaFacts::Kind::Audio)
        return std::nullopt;
    MediaFacts& facts = probe->Facts;
    facts.DurationMicroseconds = facts.BitRate = facts.SampleRate = facts.Channels = 0;
    if (!readAudioTags(fileDescriptor, probe->Container, probe->AudioCodec, facts))
        return std::nullopt;
    return facts;
}

// Whether TagLib gave every number searching the streams could give: then its values win.
bool complete(const MediaFacts& facts)
{
    return facts.DurationMicroseconds > 0 && facts.BitRate > 0 && facts.SampleRate > 0 && facts.Channels > 0;
}

} // namespace

std::optional<MediaFacts> readMediaFacts(int fileDescriptor)
{
    const std::unique_ptr<OpenedStreams> streams = OpenedStreams::open(fileDescriptor);
    if (!streams)
        return std::nullopt;
    // Searching the streams decodes their first packets, most of the time a file costs:
    // where the header and TagLib already give every value it is left out.
    if (streams->headerTellsAudio()) {
        if (std::optional<MediaFacts> facts = taggedAudio(*streams, fileDescriptor); facts && complete(*facts))
            return facts;
    }
    if (!streams->searchStreams())
        return std::nullopt;
    std::optional<StreamProbe> probe = streams->probe();
    if (!probe)
        return std::nullopt;
    // TagLib 1.13 has no frame sizes and no Matroska, AVI or MPEG streams: a video is
    // libavformat's alone.
    if (probe->Facts.Is == MediaFacts::Kind::Audio)
        readAudioTags(fileDescriptor, probe->Container, probe->AudioCodec, probe->Facts);
    return probe->Facts;
}

} // namespace lw
