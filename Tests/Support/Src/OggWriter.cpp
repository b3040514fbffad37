#include "TestSupport/OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace TestSupport {

namespace {

void AppendPage(Bytes& out, const ogg_page& page)
{
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

} // namespace

// The encoder's serial number is fixed, so the same PCM gives the same file.
Bytes EncodeOggVorbis(const std::vector<int16_t>& samples, unsigned channels, unsigned rate, float quality)
{
    Bytes out;
    if (channels == 0)
        return out;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, long(channels), long(rate), quality) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 0x5eed);

    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0)
        AppendPage(out, page);

    const size_t frames = samples.size() / channels;
    const size_t BLOCK = 1024;
    for (size_t start = 0;; start += BLOCK) {
        const size_t count = start < frames ? std::min(BLOCK, frames - start) : 0;
        if (count == 0) {
            vorbis_analysis_wrote(&dsp, 0); // end of the sound
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, int(count));
            for (size_t frame = 0; frame < count; ++frame)
                for (unsigned channel = 0; channel < channels; ++channel)
                    buffer[channel][frame] = samples[(start + frame) * channels + channel] / 32768.0f;
            vorbis_analysis_wrote(&dsp, int(count));
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0)
                    AppendPage(out, page);
            }
        }
        if (count == 0)
            break;
    }
    while (ogg_stream_flush(&stream, &page) != 0)
        AppendPage(out, page);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

Bytes WithLastGranule(Bytes ogg, int64_t granule)
{
    const unsigned char capture[4] = {'O', 'g', 'g', 'S'};
    size_t last = ogg.size();
    for (size_t at = 0; at + 27 <= ogg.size(); ++at)
        if (std::equal(capture, capture + 4, ogg.begin() + at))
            last = at;
    if (last == ogg.size())
        return ogg;
    const size_t segments = ogg[last + 26];
    size_t bodyLength = 0;
    for (size_t i = 0; i < segments && last + 27 + i < ogg.size(); ++i)
        bodyLength += ogg[last + 27 + i];
    const size_t headerLength = 27 + segments;
    if (last + headerLength + bodyLength > ogg.size())
        return ogg;
    for (int byte = 0; byte < 8; ++byte)
        ogg[last + 6 + byte] = static_cast<unsigned char>(uint64_t(granule) >> (8 * byte));
    ogg_page page;
    page.header = ogg.data() + last;
    page.header_len = long(headerLength);
    page.body = ogg.data() + last + headerLength;
    page.body_len = long(bodyLength);
    ogg_page_checksum_set(&page);
    return ogg;
}

} // namespace TestSupport
