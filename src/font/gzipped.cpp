// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "gzipped.h"

#include "common/lazylibrary.h"

#include <zlib.h>

namespace
{

// zlib's functions, from the library loaded where a gzipped file is first read.
struct Zlib {
    decltype(&inflateInit2_) init;
    decltype(&::inflate) step;
    decltype(&inflateReset) reset;
    decltype(&inflateEnd) end;
};

const Zlib* loadZlib(QString* error)
{
    static LazyLibrary library("libz.so.1");
    static const Zlib functions {
        LAZY_FUNCTION(library, inflateInit2_),
        LAZY_FUNCTION(library, inflate),
        LAZY_FUNCTION(library, inflateReset),
        LAZY_FUNCTION(library, inflateEnd),
    };
    if (!library.ok()) {
        *error = library.error();
        return nullptr;
    }
    return &functions;
}

} // namespace

std::optional<QByteArray> gunzipped(QByteArrayView bytes, QString* error)
{
    const Zlib* z = loadZlib(error);
    if (!z)
        return std::nullopt;
    z_stream stream {};
    // 16 above the window's bits: a gzip header and trailer, not zlib's.
    if (z->init(&stream, 16 + MAX_WBITS, ZLIB_VERSION, int(sizeof(z_stream))) != Z_OK) {
        *error = QStringLiteral("out of memory");
        return std::nullopt;
    }
    QByteArray out;
    out.resize(std::min<qsizetype>(GunzippedLimit, std::max<qsizetype>(bytes.size() * 4, 4096)));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = uInt(bytes.size());
    qsizetype used = 0;
    int result = Z_OK;
    for (;;) {
        if (used == out.size()) {
            if (out.size() >= GunzippedLimit) {
                *error = QStringLiteral("it unpacks to more than %1 MB, more than any font a "
                                        "screen can use")
                             .arg(GunzippedLimit / (1024 * 1024));
                z->end(&stream);
                return std::nullopt;
            }
            out.resize(std::min<qsizetype>(out.size() * 2, GunzippedLimit));
        }
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + used);
        stream.avail_out = uInt(out.size() - used);
        result = z->step(&stream, Z_NO_FLUSH);
        used = out.size() - qsizetype(stream.avail_out);
        if (result == Z_STREAM_END && stream.avail_in > 0) {
            // Another member follows.
            z->reset(&stream);
            continue;
        }
        if (result == Z_STREAM_END)
            break;
        if (result == Z_OK || (result == Z_BUF_ERROR && stream.avail_out == 0))
            continue;
        *error = result == Z_BUF_ERROR
            ? QStringLiteral("its gzip data is cut short")
            : QStringLiteral("its gzip data is damaged%1")
                  .arg(stream.msg ? QStringLiteral(" (%1)").arg(QString::fromUtf8(stream.msg))
                                  : QString());
        z->end(&stream);
        return std::nullopt;
    }
    z->end(&stream);
    out.truncate(used);
    return out;
}
