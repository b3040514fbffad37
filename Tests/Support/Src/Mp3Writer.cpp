#include "TestSupport/Mp3Writer.h"

#include <lame/lame.h>

#include <algorithm>
#include <cstring>

namespace TestSupport {

Bytes EncodeMp3(const std::vector<int16_t>& samples, unsigned channels, unsigned rate, unsigned kbps)
{
    Bytes out;
    if (channels != 1 && channels != 2)
        return out;
    lame_t encoder = lame_init();
    if (!encoder)
        return out;
    lame_set_num_channels(encoder, int(channels));
    lame_set_mode(encoder, channels == 1 ? MONO : JOINT_STEREO);
    lame_set_in_samplerate(encoder, int(rate));
    lame_set_out_samplerate(encoder, int(rate));
    lame_set_brate(encoder, int(kbps));
    lame_set_quality(encoder, 5);
    lame_set_bWriteVbrTag(encoder, 1);
    if (lame_init_params(encoder) < 0) {
        lame_close(encoder);
        return out;
    }
    const int frames = int(samples.size() / channels);
    // The encoder's worst case: 1.25 x the samples + 7200 bytes, and a flush of at most 7200.
    out.resize(size_t(frames) * 5 / 4 + 7200 * 2);
    int written = 0;
    if (frames > 0) {
        // Its one-channel call takes the channels apart, so both get the same samples.
        std::vector<int16_t> pcm(samples.begin(), samples.begin() + std::ptrdiff_t(frames) * channels);
        written = channels == 2 ? lame_encode_buffer_interleaved(encoder, pcm.data(), frames, out.data(), int(out.size()))
                                : lame_encode_buffer(encoder, pcm.data(), pcm.data(), frames, out.data(), int(out.size()));
    }
    if (written < 0) {
        lame_close(encoder);
        return Bytes();
    }
    const int flushed = lame_encode_flush(encoder, out.data() + written, int(out.size()) - written);
    out.resize(size_t(written + std::max(flushed, 0)));
    // The information frame was written empty at the start; it is filled in now.
    unsigned char tag[2880];
    const size_t tagSize = lame_get_lametag_frame(encoder, tag, sizeof(tag));
    if (tagSize > 0 && tagSize <= out.size())
        memcpy(out.data(), tag, tagSize);
    lame_close(encoder);
    return out;
}

} // namespace TestSupport
