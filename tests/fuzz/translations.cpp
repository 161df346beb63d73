// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

// libFuzzer target: a translation file's bytes, read as the kind the first byte chooses (a gettext
// catalogue, YAML or JSON) from a file in memory, and its strings told as the commands tell them.
// Every string told is UTF-8 at a place in the file, with a place for each of its characters or
// none, and its characters are the ones told.

#include "scan/translations.h"
#include "common/escapedbytes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <sys/mman.h>
#include <unistd.h>

namespace
{

class Sinks : public CharacterSink, public LiteralSink
{
public:
    void found(char32_t, SourcePosition position) override { check(position); }
    bool wantsCharacters() const override { return true; }
    qsizetype literalLimit() const override { return 64; }
    void literalsRead(LiteralBatch& batch) override
    {
        for (const LiteralBatch::Event& event : batch.events()) {
            check(event.position);
            if ((event.kind == LiteralBatch::Kind::Ends || event.kind == LiteralBatch::Kind::Whole)
                && (event.at < 0 || event.at + event.size > qsizetype(batch.text.size())))
                std::abort();
        }
    }

private:
    static void check(SourcePosition position)
    {
        if (position.line < 1 || position.column < 1)
            std::abort();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const TranslationKind kinds[]
        = { TranslationKind::Po, TranslationKind::Yaml, TranslationKind::Json };
    const TranslationKind kind = kinds[data[0] % 3];
    const int fd = ::memfd_create("translations", MFD_CLOEXEC);
    if (fd < 0)
        return 0;
    if (::write(fd, data + 1, size - 1) == ssize_t(size - 1)) {
        const QByteArray path = "/proc/self/fd/" + QByteArray::number(fd);
        std::vector<TranslatedString> strings;
        TranslationError error;
        if (readTranslations(kind, path, &strings, &error)) {
            for (const TranslatedString& string : strings) {
                if (!isUtf8(string.text) || string.position.line < 1 || string.position.column < 1)
                    std::abort();
                // Each character's place, where there are any, one a character (counted here,
                // since QString would leave out a byte order mark that opens the text).
                qsizetype characters = 0;
                for (qsizetype i = 0; i < string.text.size(); ++characters) {
                    int length = 0;
                    utf8CharacterAt(string.text, i, &length);
                    i += std::max(length, 1);
                }
                if (!string.places.empty() && qsizetype(string.places.size()) != characters)
                    std::abort();
            }
            Sinks sinks;
            tellTranslations(strings, sinks, (data[0] & 4) != 0, &sinks);
        } else if (error.message.isEmpty() || error.message.startsWith(u"cannot read YAML: ")
            || error.message.startsWith(u"cannot read gettext catalogues: ")) {
            // A reader that could not be loaded reads nothing at all.
            std::abort();
        }
    }
    ::close(fd);
    return 0;
}
