// SPDX-FileCopyrightText: 2027 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The firmware's reader of a font for flash (runtime/hzkfont.c) on any bytes, as a file it reads
// through its callback: it opens them, checks their CRC-32, and reads every glyph the directory
// points to into rows just as large as the glyph's box, so that a read past the file or a write
// past the rows is the sanitizers' finding. Its header's CRC field is made right for half the
// inputs, so that what follows it is read too.

#include "hzkfont.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace
{

// The bytes, and whether the header's size is theirs: then the reader never asks past them; else
// a read past them fails, as a flash chip's past its end would.
struct File {
    const std::uint8_t* data;
    std::size_t size;
    bool sized;
};

int readFile(void* ctx, std::uint32_t offset, void* buffer, std::uint16_t length)
{
    const File& file = *static_cast<const File*>(ctx);
    if (offset > file.size || length > file.size - offset) {
        if (file.sized)
            __builtin_trap();
        return -1;
    }
    std::memcpy(buffer, file.data + offset, length);
    return 0;
}

std::uint32_t crc32Of(const std::uint8_t* data, std::size_t size)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = crc & 1u ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return crc ^ 0xFFFFFFFFu;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    std::vector<std::uint8_t> bytes(data + 1, data + size);
    // The file's size and CRC made right, where the first byte asks for it.
    if ((data[0] & 1) && bytes.size() >= 64) {
        const std::uint32_t length = std::uint32_t(bytes.size());
        std::memcpy(bytes.data() + 8, &length, 4);
        const std::uint32_t crc = crc32Of(bytes.data() + 64, bytes.size() - 64);
        std::memcpy(bytes.data() + 12, &crc, 4);
    }
    File file { bytes.data(), bytes.size(), (data[0] & 1) && bytes.size() >= 64 };
    hzkfont_t font;
    // The header is read from 64 bytes at least.
    if (bytes.size() < 64)
        return 0;
    if (hzkfont_open(&font, readFile, &file) != 0)
        return 0;
    hzkfont_verify(&font);
    const std::uint32_t first = font.first_page << 8;
    const std::uint32_t last
        = std::min<std::uint32_t>(0x10FFFF, ((font.first_page + font.page_count) << 8) - 1);
    int glyphs = 0;
    for (std::uint32_t c = first; c <= last && c >= first && glyphs < 4096; ++c) {
        hzkfont_glyph_t glyph;
        const int found = hzkfont_glyph(&font, c, &glyph);
        if (found < 0)
            break;
        if (found == 0)
            continue;
        ++glyphs;
        const std::uint16_t stride = std::uint16_t((glyph.box_w * hzkfont_bpp(&font) + 7) / 8);
        std::vector<std::uint8_t> rows(std::size_t(stride) * glyph.box_h);
        hzkfont_bitmap(&font, &glyph, rows.data(), stride);
        if (stride > 0 && glyph.box_h > 0
            && hzkfont_bitmap(&font, &glyph, rows.data(), stride - 1) != HZKFONT_E_STRIDE)
            __builtin_trap();
    }
    return 0;
}
