// SPDX-FileCopyrightText: 2027 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

// The firmware's reader of a font for flash (runtime/hzkfont.c) on the host: the lookup of every
// glyph of a font held in memory, in a shuffled order, beside a binary search of its sorted code
// points that copies the same 8 bytes of descriptor, the least a lookup of a sorted table does.
// Usage: bench_flash FONT.flash

#include "hzkfont.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

namespace
{

struct Memory {
    std::vector<std::uint8_t> bytes;
};

int readMemory(void* ctx, std::uint32_t offset, void* buffer, std::uint16_t length)
{
    const Memory& memory = *static_cast<const Memory*>(ctx);
    if (offset > memory.bytes.size() || length > memory.bytes.size() - offset)
        return -1;
    std::memcpy(buffer, memory.bytes.data() + offset, length);
    return 0;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    std::ifstream in(argv[1], std::ios::binary);
    Memory memory { std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}) };
    hzkfont_t font;
    if (hzkfont_open(&font, readMemory, &memory) != 0)
        return 1;
    std::vector<std::uint32_t> points;
    for (std::uint32_t c = font.first_page << 8; c < (font.first_page + font.page_count) << 8;
         ++c) {
        if (hzkfont_has(&font, c))
            points.push_back(c);
    }
    std::vector<std::uint32_t> sorted = points;
    std::vector<std::uint8_t> descriptors(points.size() * 8);
    std::vector<std::uint32_t> order = points;
    std::shuffle(order.begin(), order.end(), std::mt19937(36));
    std::vector<double> flash;
    std::vector<double> search;
    std::uint32_t sink = 0;
    for (int round = 0; round < 21; ++round) {
        auto start = std::chrono::steady_clock::now();
        for (const std::uint32_t c : order) {
            hzkfont_glyph_t glyph;
            hzkfont_glyph(&font, c, &glyph);
            sink += glyph.box_w;
        }
        auto end = std::chrono::steady_clock::now();
        flash.push_back(
            std::chrono::duration<double, std::nano>(end - start).count() / double(order.size()));
        start = std::chrono::steady_clock::now();
        for (const std::uint32_t c : order) {
            const auto at = std::lower_bound(sorted.begin(), sorted.end(), c) - sorted.begin();
            std::uint8_t descriptor[8];
            std::memcpy(descriptor, descriptors.data() + at * 8, 8);
            sink += descriptor[4];
        }
        end = std::chrono::steady_clock::now();
        search.push_back(
            std::chrono::duration<double, std::nano>(end - start).count() / double(order.size()));
    }
    std::printf("| the lookup of each of %zu glyphs, shuffled | time a glyph |\n|---|---:|\n",
        points.size());
    std::printf("| hzkfont_glyph(), the font in memory | %.1f ns |\n", median(flash));
    std::printf("| a binary search of the sorted code points | %.1f ns |\n", median(search));
    std::printf("\nthe font for flash's lookup over a binary search: %.2f (%u)\n",
        median(flash) / median(search), unsigned(sink & 1));
    return 0;
}
