#include "tag_reading.h"

#include <memory>
#include <unistd.h>

#include <taglib/aifffile.h>
#include <taglib/apefile.h>
#include <taglib/asffile.h>
#include <taglib/flacfile.h>
#include <taglib/mp4file.h>
#include <taglib/mpegfile.h>
#include <taglib/oggflacfile.h>
#include <taglib/opusfile.h>
#include <taglib/speexfile.h>
#include <taglib/tfilestream.h>
#include <taglib/tpropertymap.h>
#include <taglib/vorbisfile.h>
#include <taglib/wavfile.h>
#include <taglib/wavpackfile.h>

namespace lw {
namespace {

std::unique_ptr<TagLib::File> openReader(TagLib::IOStream* stream, const std::string& container, const std::string& codec)
{
    if (container == "ogg") {
        if (codec == "vorbis")
            return std::make_unique<TagLib::Ogg::Vorbis::File>(stream);
        if (codec == "opus")
            return std::make_unique<TagLib::Ogg::Opus::File>(stream);
        if (codec == "flac")
            return std::make_unique<TagLib::Ogg::FLAC::File>(stream);
        if (codec == "speex")
            return std::make_unique<TagLib::Ogg::Speex::File>(stream);
        return nullptr;
    }
    if (container == "flac")
        return std::make_unique<TagLib::FLAC::File>(stream, TagLib::ID3v2::FrameFactory::instance());
    if (container == "mov,mp4,m4a,3gp,3g2,mj2")
        return std::make_unique<TagLib::MP4::File>(stream);
    if (container == "wav")
        return std::make_unique<TagLib::RIFF::WAV::File>(stream);
    if (container == "aiff")
        return std::make_unique<TagLib::RIFF::AIFF::File>(stream);
    if (container == "asf")
        return std::make_unique<TagLib::ASF::File>(stream);
    if (container == "ape")
        return std::make_unique<TagLib::APE::File>(stream);
    if (container == "wv")
        return std::make_unique<TagLib::WavPack::File>(stream);
    if (container == "mp3")
        return std::make_unique<TagLib::MPEG::File>(stream, TagLib::ID3v2::FrameFactory::instance());
    return nullptr;
}

// A WAV file's own tag is its ID3v2 chunk; many writers keep the texts in the RIFF INFO list
// only.
const TagLib::Tag* tagOf(const TagLib::File& file)
{
    if (const auto* wave = dynamic_cast<const TagLib::RIFF::WAV::File*>(&file)) {
        if (wave->hasID3v2Tag() && !wave->ID3v2Tag()->isEmpty())
            return wave->ID3v2Tag();
        return wave->InfoTag();
    }
    return file.tag();
}

std::string utf8(const TagLib::String& text)
{
    return text.to8Bit(true);
}

} // namespace

bool readAudioTags(int fileDescriptor, const std::string& container, const std::string& audioCodec, MediaFacts& facts)
{
    // The stream closes what it is given: a copy, so the caller's descriptor stays its own.
    const int copy = ::dup(fileDescriptor);
    if (copy < 0)
        return false;
    // TagLib reads from the offset it finds (a copy shares it with the original, which an
    // earlier read may have moved) as if it were the file's start.
    if (::lseek(copy, 0, SEEK_SET) != 0) {
        ::close(copy);
        return false;
    }
    TagLib::FileStream stream(copy, true);
    if (!stream.isOpen())
        return false;
    const std::unique_ptr<TagLib::File> file = openReader(&stream, container, audioCodec);
    if (!file || !file->isValid())
        return false;
    if (const TagLib::Tag* tag = tagOf(*file)) {
        facts.Artist = utf8(tag->artist());
        facts.Album = utf8(tag->album());
        facts.Title = utf8(tag->title());
        if (tag->track() > 0)
            facts.Track = tag->track();
        // The full date where the tag has one; the year is all that Tag itself keeps.
        const TagLib::PropertyMap properties = file->properties();
        if (const auto date = properties.find("DATE"); date != properties.end() && !date->second.isEmpty())
            facts.Date = utf8(date->second.front());
        else if (tag->year() > 0)
            facts.Date = std::to_string(tag->year());
    }
    if (const TagLib::AudioProperties* audio = file->audioProperties()) {
        if (audio->lengthInMilliseconds() > 0)
            facts.DurationMicroseconds = static_cast<std::int64_t>(audio->lengthInMilliseconds()) * 1000;
        if (audio->bitrate() > 0)
            facts.BitRate = audio->bitrate();
        if (audio->sampleRate() > 0)
            facts.SampleRate = audio->sampleRate();
        if (audio->channels() > 0)
            facts.Channels = audio->channels();
    }
    return true;
}

} // namespace lw
