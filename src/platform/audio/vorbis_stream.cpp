/*
 * Decodes an in-memory Ogg Vorbis clip piece by piece through stb_vorbis. Open takes over the
 * compressed bytes, checks the stream's format and hands out a ready object or null; Read then
 * pulls samples from wherever the decoder stands, and Rewind puts it back at the start.
 */
#include "platform/audio/vorbis_stream.h"

#include <algorithm>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine {

std::unique_ptr<VorbisStream> VorbisStream::Open(std::string bytes, std::string* why) {
    std::unique_ptr<VorbisStream> s(new VorbisStream);
    // The bytes must be in their final place before the decoder opens, since it keeps reading from
    // this memory until the destructor closes it.
    s->bytes_ = std::move(bytes);
    int error = 0;
    s->decoder_ = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(s->bytes_.data()),
                                         static_cast<int>(s->bytes_.size()), &error, nullptr);
    if (!s->decoder_) {
        if (why) *why = "not an Ogg Vorbis file (decoder error " + std::to_string(error) + ")";
        return nullptr;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(s->decoder_);
    s->channels_ = info.channels;
    s->sampleRate_ = static_cast<int>(info.sample_rate);
    s->frames_ = stb_vorbis_stream_length_in_samples(s->decoder_);
    if (s->channels_ < 1 || s->channels_ > 2 || s->sampleRate_ <= 0 || s->frames_ == 0) {
        if (why)
            *why = "unsupported stream (" + std::to_string(s->channels_) + " channels, " +
                   std::to_string(s->sampleRate_) + " Hz, " + std::to_string(s->frames_) + " frames)";
        return nullptr;
    }
    return s;
}

VorbisStream::~VorbisStream() {
    if (decoder_) stb_vorbis_close(decoder_);
}

std::size_t VorbisStream::Read(std::int16_t* out, std::size_t frames, bool loop) {
    std::size_t done = 0;
    bool rewound = false;  // a clip that yields nothing even from its start must not spin
    while (done < frames) {
        // Capped so the counts passed as int cannot overflow: a request for 100000 frames asks for
        // 65536 first, then the rest.
        const int want = static_cast<int>(std::min<std::size_t>(frames - done, 1 << 16));
        const int got = stb_vorbis_get_samples_short_interleaved(decoder_, channels_, out + done * channels_,
                                                                 want * channels_);
        if (got > 0) {
            done += static_cast<std::size_t>(got);
            // Real output re-arms the rewind, so a 100-frame clip can fill a looping 250-frame
            // request in three passes.
            rewound = false;
            continue;
        }
        if (!loop || rewound) break;
        Rewind();
        rewound = true;
    }
    return done;
}

void VorbisStream::Rewind() {
    stb_vorbis_seek_start(decoder_);
}

}  // namespace engine
