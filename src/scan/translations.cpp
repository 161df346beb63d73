// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "translations.h"

#include "yamlvalues.h"

#include "common/escapedbytes.h"
#include "common/fontfiles.h"
#include "common/lazylibrary.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>

#include <gettext-po.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <iterator>
#include <optional>

namespace
{

bool readWhole(const QByteArray& path, QByteArray* bytes, TranslationError* error)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly)) {
        error->message = QStringLiteral("cannot read it: %1").arg(file.errorString());
        return false;
    }
    *bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error->message = QStringLiteral("cannot read it: %1").arg(file.errorString());
        return false;
    }
    return true;
}

// Line and column of byte offsets that come in ascending order, counted on from the last.
class Places
{
public:
    explicit Places(const QByteArray& bytes)
        : m_bytes(bytes)
    {
    }
    SourcePosition at(qsizetype offset)
    {
        if (offset < m_offset) {
            m_offset = 0;
            m_lineStart = 0;
            m_line = 1;
        }
        offset = std::min(offset, m_bytes.size());
        for (; m_offset < offset; ++m_offset) {
            if (m_bytes[m_offset] == '\n') {
                ++m_line;
                m_lineStart = m_offset + 1;
            }
        }
        return { m_line, offset - m_lineStart + 1 };
    }

private:
    const QByteArray& m_bytes;
    qsizetype m_offset = 0;
    qsizetype m_lineStart = 0;
    qint64 m_line = 1;
};

// UTF-8 throughout, or an error at the string.
bool checkedUtf8(const TranslatedString& string, TranslationError* error)
{
    if (isUtf8(string.text))
        return true;
    error->message = QStringLiteral("the string is no UTF-8");
    error->position = string.position;
    return false;
}

// Where each character of a quoted string's parts begins, as C, JSON and gettext write them: a
// backslash and the character after it are one character, \uXXXX (and a surrogate pair of them)
// one, and otherwise one a UTF-8 sequence. Nothing where an escape of bytes (\x, an octal
// number) stands, whose bytes may be part of a character, or where the count differs from the
// text's.
struct QuotedPart {
    SourcePosition at;
    QByteArrayView raw;
};
std::vector<SourcePosition> placesIn(
    const std::vector<QuotedPart>& parts, QByteArrayView text, bool unicodeEscapes)
{
    std::vector<SourcePosition> places;
    for (const QuotedPart& part : parts) {
        const QByteArrayView raw = part.raw;
        for (qsizetype i = 0; i < raw.size();) {
            places.push_back({ part.at.line, part.at.column + i });
            if (raw[i] != '\\') {
                int length = 0;
                utf8CharacterAt(raw, i, &length);
                i += std::max(length, 1);
                continue;
            }
            if (i + 1 >= raw.size())
                return {};
            const char escaped = raw[i + 1];
            if (escaped == 'x' || (escaped >= '0' && escaped <= '7'))
                return {};
            if (unicodeEscapes && escaped == 'u') {
                const auto unit = [&](qsizetype at) {
                    bool ok = false;
                    const uint value = at + 6 <= raw.size() && raw[at] == '\\' && raw[at + 1] == 'u'
                        ? QByteArray(raw.sliced(at + 2, 4).data(), 4).toUInt(&ok, 16)
                        : 0;
                    return ok ? int(value) : -1;
                };
                const int first = unit(i);
                const int second = first >= 0xD800 && first <= 0xDBFF ? unit(i + 6) : -1;
                i += second >= 0xDC00 && second <= 0xDFFF ? 12 : 6;
                continue;
            }
            i += 2;
        }
    }
    qsizetype characters = 0;
    for (qsizetype i = 0; i < text.size(); ++characters) {
        int length = 0;
        utf8CharacterAt(text, i, &length);
        i += std::max(length, 1);
    }
    if (qsizetype(places.size()) != characters)
        return {};
    return places;
}

// YAML

// The YAML module, loaded where a YAML file is first read.
using YamlValuesFunction = decltype(&hzk16_yaml_values);
YamlValuesFunction loadYaml(QString* error)
{
    static LazyLibrary library(programDirectory() + "/modules/hzk16yaml.so");
    static const YamlValuesFunction function = LAZY_FUNCTION(library, hzk16_yaml_values);
    if (!library.ok()) {
        *error = library.error();
        return nullptr;
    }
    return function;
}

struct YamlRead {
    std::vector<TranslatedString>* strings;
    TranslationError* error;
    const QByteArrayList& keys;
};

bool readYaml(const QByteArray& bytes, std::vector<TranslatedString>* strings,
    TranslationError* error, const QByteArrayList& keys)
{
    QString missing;
    const YamlValuesFunction values = loadYaml(&missing);
    if (!values) {
        error->message = QStringLiteral("cannot read YAML: %1").arg(missing);
        return false;
    }
    YamlRead read { strings, error, keys };
    const Hzk16YamlSink sink { &read,
        [](void* context, const char* text, long size, long line, long column, const char* path,
            long pathSize) {
            const YamlRead& read = *static_cast<YamlRead*>(context);
            if (!read.keys.isEmpty()) {
                QByteArrayList parts = QByteArray(path, qsizetype(pathSize)).split('\0');
                parts.removeLast();
                if (!keyPathMatches(parts, read.keys))
                    return;
            }
            read.strings->push_back(
                { QByteArray(text, qsizetype(size)), SourcePosition { line, column }, {} });
        },
        [](void* context, const char* message, long line, long column) {
            TranslationError& wrong = *static_cast<YamlRead*>(context)->error;
            wrong.message = QString::fromUtf8(message);
            if (line > 0)
                wrong.position = SourcePosition { line, column };
        } };
    if (!values(bytes.constData(), long(bytes.size()), &sink))
        return false;
    for (const TranslatedString& string : *strings) {
        if (!checkedUtf8(string, error))
            return false;
    }
    return true;
}

// JSON

// A character of the file, and how far the parser has read in it.
class CountingIterator
{
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    CountingIterator() = default;
    CountingIterator(const char* at, qsizetype* read)
        : m_at(at)
        , m_read(read)
    {
    }
    reference operator*() const { return *m_at; }
    CountingIterator& operator++()
    {
        ++m_at;
        ++*m_read;
        return *this;
    }
    CountingIterator operator++(int)
    {
        CountingIterator before = *this;
        ++*this;
        return before;
    }
    bool operator==(const CountingIterator& other) const { return m_at == other.m_at; }
    bool operator!=(const CountingIterator& other) const { return m_at != other.m_at; }

private:
    const char* m_at = nullptr;
    qsizetype* m_read = nullptr;
};

// The string values, each placed behind its opening quote: the parser has read up to its closing
// one when it tells it, and within it every quote is escaped.
class JsonStrings : public nlohmann::json_sax<nlohmann::json>
{
public:
    JsonStrings(const QByteArray& bytes, const qsizetype& read,
        std::vector<TranslatedString>* strings, TranslationError* error, const QByteArrayList& keys)
        : m_bytes(bytes)
        , m_read(read)
        , m_places(bytes)
        , m_strings(strings)
        , m_error(error)
        , m_keys(keys)
    {
    }

    bool null() override { return scalar(); }
    bool boolean(bool) override { return scalar(); }
    bool number_integer(number_integer_t) override { return scalar(); }
    bool number_unsigned(number_unsigned_t) override { return scalar(); }
    bool number_float(number_float_t, const string_t&) override { return scalar(); }
    bool binary(binary_t&) override { return scalar(); }
    bool start_object(std::size_t) override { return open(false); }
    bool key(string_t& name) override
    {
        m_path.back() = QByteArray(name.data(), qsizetype(name.size()));
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(true); }
    bool end_array() override { return close(); }

    bool string(string_t& value) override
    {
        beginValue();
        const bool shown = m_keys.isEmpty() || keyPathMatches(m_path, m_keys);
        endValue();
        if (!shown)
            return true;
        qsizetype quote = std::min(m_read, m_bytes.size()) - 2;
        while (quote >= 0) {
            if (m_bytes[quote] == '"') {
                qsizetype backslashes = 0;
                while (quote - 1 - backslashes >= 0 && m_bytes[quote - 1 - backslashes] == '\\')
                    ++backslashes;
                if (backslashes % 2 == 0)
                    break;
            }
            --quote;
        }
        const qsizetype begin = std::max<qsizetype>(quote + 1, 0);
        const qsizetype end = std::max(std::min(m_read, m_bytes.size()) - 1, begin);
        const SourcePosition at = m_places.at(begin);
        const QByteArray text(value.data(), qsizetype(value.size()));
        m_strings->push_back({ text, at,
            placesIn({ { at, QByteArrayView(m_bytes).sliced(begin, end - begin) } }, text, true) });
        return true;
    }

    bool parse_error(
        std::size_t position, const std::string&, const nlohmann::detail::exception& e) override
    {
        // "[json.exception.parse_error.101] parse error at line 1, column 5: syntax error ..."
        static const QRegularExpression prefix(
            QStringLiteral("^\\[json\\.exception\\.[a-z_]+\\.\\d+\\] (?:parse error(?: at line "
                           "\\d+, column \\d+)?: )?"));
        m_error->message = QString::fromUtf8(e.what()).remove(prefix);
        // position is the count of the characters read, the last the wrong one.
        m_error->position = m_places.at(qsizetype(position) > 0 ? qsizetype(position) - 1 : 0);
        return false;
    }

private:
    // The path of a value: each open object's key, each open array's index.
    void beginValue()
    {
        if (!m_arrays.empty() && m_arrays.back())
            m_path.back() = QByteArray::number(m_indices.back());
    }
    void endValue()
    {
        if (!m_arrays.empty() && m_arrays.back())
            ++m_indices.back();
    }
    bool scalar()
    {
        beginValue();
        endValue();
        return true;
    }
    bool open(bool array)
    {
        beginValue();
        m_arrays.push_back(array);
        m_path.push_back(QByteArray());
        m_indices.push_back(0);
        return true;
    }
    bool close()
    {
        m_arrays.pop_back();
        m_path.removeLast();
        m_indices.pop_back();
        endValue();
        return true;
    }

private:
    const QByteArray& m_bytes;
    const qsizetype& m_read;
    Places m_places;
    std::vector<TranslatedString>* m_strings;
    TranslationError* m_error;
    const QByteArrayList& m_keys;
    QByteArrayList m_path;
    std::vector<bool> m_arrays;
    std::vector<qint64> m_indices;
};

bool readJson(const QByteArray& bytes, std::vector<TranslatedString>* strings,
    TranslationError* error, const QByteArrayList& keys)
{
    qsizetype read = 0;
    JsonStrings sax(bytes, read, strings, error, keys);
    const char* begin = bytes.constData();
    if (!nlohmann::json::sax_parse(
            CountingIterator(begin, &read), CountingIterator(begin + bytes.size(), &read), &sax))
        return false;
    return true;
}

// PO

// libgettextpo, opened where a catalogue is first read.
struct Gettextpo {
    decltype(&po_file_read) fileRead;
    decltype(&po_file_free) fileFree;
    decltype(&po_file_domain_header) fileDomainHeader;
    decltype(&po_header_field) headerField;
    decltype(&po_file_domains) fileDomains;
    decltype(&po_message_iterator) messageIterator;
    decltype(&po_message_iterator_free) messageIteratorFree;
    decltype(&po_next_message) nextMessage;
    decltype(&po_message_is_obsolete) messageIsObsolete;
    decltype(&po_message_is_fuzzy) messageIsFuzzy;
    decltype(&po_message_msgid) messageMsgid;
    decltype(&po_message_msgid_plural) messageMsgidPlural;
    decltype(&po_message_msgstr) messageMsgstr;
    decltype(&po_message_msgstr_plural) messageMsgstrPlural;
};

const Gettextpo* loadGettextpo(QString* error)
{
    static LazyLibrary library("libgettextpo.so.0");
    static const Gettextpo functions {
        // The header names po_file_read's current version by a macro.
        library.function<decltype(&po_file_read)>("po_file_read_v3"),
        LAZY_FUNCTION(library, po_file_free),
        LAZY_FUNCTION(library, po_file_domain_header),
        LAZY_FUNCTION(library, po_header_field),
        LAZY_FUNCTION(library, po_file_domains),
        LAZY_FUNCTION(library, po_message_iterator),
        LAZY_FUNCTION(library, po_message_iterator_free),
        LAZY_FUNCTION(library, po_next_message),
        LAZY_FUNCTION(library, po_message_is_obsolete),
        LAZY_FUNCTION(library, po_message_is_fuzzy),
        LAZY_FUNCTION(library, po_message_msgid),
        LAZY_FUNCTION(library, po_message_msgid_plural),
        LAZY_FUNCTION(library, po_message_msgstr),
        LAZY_FUNCTION(library, po_message_msgstr_plural),
    };
    if (!library.ok()) {
        *error = library.error();
        return nullptr;
    }
    return &functions;
}

// The places of a catalogue's strings, in the file's order, as libgettextpo reads its messages:
// for each message but the obsolete ones, its msgid, its msgid_plural and each msgstr, each where
// it begins (at the first part that holds something, behind its quote) and its quoted parts.
struct PoString {
    SourcePosition start;
    std::vector<QuotedPart> parts;
};
struct PoEntry {
    PoString msgid;
    std::optional<PoString> msgidPlural;
    std::vector<PoString> msgstr;
};

std::vector<PoEntry> poPlaces(const QByteArray& bytes)
{
    std::vector<PoEntry> entries;
    // The string whose parts are being read, and whether its parts so far are empty.
    PoString* open = nullptr;
    bool emptySoFar = false;
    qint64 line = 0;
    qsizetype start = 0;
    while (start <= bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        ++line;
        const QByteArrayView text = QByteArrayView(bytes).sliced(start, end - start);
        qsizetype i = 0;
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        const QByteArrayView rest = text.sliced(i);
        // The line's quoted part from the first quote at or after from to its last quote.
        const auto part = [&](qsizetype from) -> std::optional<QuotedPart> {
            const qsizetype first = text.indexOf('"', from);
            const qsizetype last = text.lastIndexOf('"');
            if (first < 0 || last <= first)
                return std::nullopt;
            return QuotedPart { { line, first + 2 }, text.sliced(first + 1, last - first - 1) };
        };
        const auto begin = [&](PoString* string, qsizetype keyword) {
            string->start = { line, i + 1 };
            if (const std::optional<QuotedPart> first = part(i + keyword)) {
                string->start = first->at;
                string->parts.push_back(*first);
                emptySoFar = first->raw.isEmpty();
            } else {
                emptySoFar = true;
            }
            open = string;
        };
        if (rest.startsWith("#")) {
            open = nullptr;
        } else if (rest.startsWith("msgid_plural")) {
            if (!entries.empty()) {
                entries.back().msgidPlural = PoString {};
                begin(&*entries.back().msgidPlural, 12);
            }
        } else if (rest.startsWith("msgid")) {
            entries.emplace_back();
            begin(&entries.back().msgid, 5);
        } else if (rest.startsWith("msgstr")) {
            if (!entries.empty()) {
                entries.back().msgstr.emplace_back();
                const qsizetype keyword = rest.startsWith("msgstr[") ? rest.indexOf(']') + 1 : 6;
                begin(&entries.back().msgstr.back(), std::max<qsizetype>(keyword, 6));
            }
        } else if (rest.startsWith("\"")) {
            // A part more of the string: the first that holds something is where it begins.
            if (open) {
                if (const std::optional<QuotedPart> more = part(i)) {
                    open->parts.push_back(*more);
                    if (emptySoFar && !more->raw.isEmpty()) {
                        open->start = more->at;
                        emptySoFar = false;
                    }
                }
            }
        } else if (!rest.trimmed().isEmpty()) {
            open = nullptr;
        }
        start = end + 1;
    }
    return entries;
}

// What libgettextpo tells of the catalogue: its first error, the warnings left out.
struct PoProblems {
    TranslationError first;
    bool failed = false;
};
thread_local PoProblems* poProblems = nullptr;

void poError(int severity, po_message_t, const char* filename, std::size_t line, std::size_t column,
    int, const char* text)
{
    if (severity == PO_SEVERITY_WARNING || !poProblems || poProblems->failed)
        return;
    poProblems->failed = true;
    QString message = QString::fromUtf8(text).trimmed();
    poProblems->first.message = message;
    if (filename && line != std::size_t(-1))
        poProblems->first.position
            = SourcePosition { qint64(line), column != std::size_t(-1) ? qint64(column) : 1 };
}

void poError2(int severity, po_message_t message1, const char* filename1, std::size_t line1,
    std::size_t column1, int multiline1, const char* text1, po_message_t, const char*, std::size_t,
    std::size_t, int, const char*)
{
    poError(severity, message1, filename1, line1, column1, multiline1, text1);
}

// The catalogue's charset, from its header's Content-Type; empty for UTF-8 and for none.
QByteArray poCharset(const Gettextpo& gp, po_file_t file)
{
    // The header is a copy of the library's, which the caller frees.
    const char* header = gp.fileDomainHeader(file, nullptr);
    if (!header)
        return {};
    char* field = gp.headerField(header, "Content-Type");
    std::free(const_cast<char*>(header));
    if (!field)
        return {};
    const QByteArray type(field);
    std::free(field);
    static const QRegularExpression charset(QStringLiteral("charset=([A-Za-z0-9._:-]+)"));
    const QRegularExpressionMatch match = charset.match(QString::fromLatin1(type));
    if (!match.hasMatch())
        return {};
    const QByteArray name = match.captured(1).toLatin1();
    if (name.compare("UTF-8", Qt::CaseInsensitive) == 0 || name.compare("CHARSET") == 0
        || name.compare("ASCII", Qt::CaseInsensitive) == 0
        || name.compare("US-ASCII", Qt::CaseInsensitive) == 0)
        return {};
    return name;
}

// libgettextpo reads the catalogue from its path; its bytes give the strings' places.
bool readPo(const QByteArray& path, const QByteArray& bytes, std::vector<TranslatedString>* strings,
    TranslationError* error)
{
    QString missing;
    const Gettextpo* loaded = loadGettextpo(&missing);
    if (!loaded) {
        error->message = QStringLiteral("cannot read gettext catalogues: %1").arg(missing);
        return false;
    }
    const Gettextpo& gp = *loaded;
    PoProblems problems;
    poProblems = &problems;
    static const po_xerror_handler handler { poError, poError2 };
    po_file_t file = gp.fileRead(path.constData(), &handler);
    poProblems = nullptr;
    if (!file || problems.failed) {
        if (file)
            gp.fileFree(file);
        *error = problems.failed
            ? problems.first
            : TranslationError { QStringLiteral("cannot read it: %1")
                                     .arg(QString::fromLocal8Bit(std::strerror(errno))),
                  std::nullopt };
        return false;
    }
    const QByteArray charset = poCharset(gp, file);
    std::optional<QStringDecoder> decoder;
    if (!charset.isEmpty()) {
        decoder.emplace(charset.constData());
        if (!decoder->isValid()) {
            gp.fileFree(file);
            error->message = QStringLiteral("its charset %1 is none that this program reads")
                                 .arg(QString::fromLatin1(charset));
            return false;
        }
    }
    const std::vector<PoEntry> places = poPlaces(bytes);
    std::size_t entry = 0;
    bool ok = true;
    const auto take = [&](const char* text, const PoString& string) {
        if (!text || !*text)
            return;
        const SourcePosition position = string.start;
        QByteArray utf8(text);
        if (decoder) {
            const QString decoded = (*decoder)(utf8);
            if (decoder->hasError()) {
                if (ok)
                    *error
                        = { QStringLiteral("the string is no %1").arg(QString::fromLatin1(charset)),
                              position };
                ok = false;
                return;
            }
            utf8 = decoded.toUtf8();
        }
        // Each character at its own place, where the catalogue is UTF-8 (in another charset a
        // character's bytes are not its UTF-8 bytes).
        strings->push_back({ utf8, position,
            decoder ? std::vector<SourcePosition> {} : placesIn(string.parts, utf8, false) });
    };
    for (const char* const* domain = gp.fileDomains(file); domain && *domain; ++domain) {
        po_message_iterator_t messages = gp.messageIterator(file, *domain);
        while (po_message_t message = gp.nextMessage(messages)) {
            if (gp.messageIsObsolete(message))
                continue;
            const PoEntry place = entry < places.size() ? places[entry] : PoEntry {};
            ++entry;
            const char* msgid = gp.messageMsgid(message);
            if (!msgid || !*msgid)
                continue;
            const bool plural = gp.messageMsgidPlural(message) != nullptr;
            bool translated = false;
            if (!gp.messageIsFuzzy(message)) {
                if (plural) {
                    for (int form = 0; const char* text = gp.messageMsgstrPlural(message, form);
                         ++form)
                        translated = translated || *text;
                } else {
                    const char* text = gp.messageMsgstr(message);
                    translated = text && *text;
                }
            }
            if (!translated) {
                take(msgid, place.msgid);
                if (plural)
                    take(gp.messageMsgidPlural(message), place.msgidPlural.value_or(place.msgid));
                continue;
            }
            if (!plural) {
                take(gp.messageMsgstr(message),
                    place.msgstr.empty() ? place.msgid : place.msgstr.front());
                continue;
            }
            for (int form = 0; const char* text = gp.messageMsgstrPlural(message, form); ++form)
                take(text,
                    std::size_t(form) < place.msgstr.size() ? place.msgstr[std::size_t(form)]
                                                            : place.msgid);
        }
        gp.messageIteratorFree(messages);
    }
    gp.fileFree(file);
    if (!ok)
        return false;
    for (const TranslatedString& string : *strings) {
        if (!checkedUtf8(string, error))
            return false;
    }
    return true;
}

} // namespace

TranslationKind translationKindOf(QStringView fileName)
{
    const auto endsWith = [fileName](const char* suffix) {
        return fileName.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
    };
    if (endsWith(".po") || endsWith(".pot"))
        return TranslationKind::Po;
    if (endsWith(".yml") || endsWith(".yaml"))
        return TranslationKind::Yaml;
    if (endsWith(".json"))
        return TranslationKind::Json;
    return TranslationKind::None;
}

bool keyPathMatches(const QByteArrayList& path, const QByteArrayList& patterns)
{
    for (const QByteArray& pattern : patterns) {
        const QByteArrayList parts = pattern.split('.');
        if (parts.size() != path.size())
            continue;
        bool matches = true;
        for (qsizetype i = 0; i < parts.size() && matches; ++i)
            matches = parts[i] == "*" || parts[i] == path[i];
        if (matches)
            return true;
    }
    return false;
}

bool readTranslations(TranslationKind kind, const QByteArray& path,
    std::vector<TranslatedString>* strings, TranslationError* error, const QByteArrayList& keys)
{
    *error = {};
    if (kind == TranslationKind::None)
        return true;
    QByteArray bytes;
    if (!readWhole(path, &bytes, error))
        return false;
    switch (kind) {
    case TranslationKind::Po:
        return readPo(path, bytes, strings, error);
    case TranslationKind::Yaml:
        return readYaml(bytes, strings, error, keys);
    case TranslationKind::Json:
        return readJson(bytes, strings, error, keys);
    case TranslationKind::None:
        break;
    }
    return true;
}

void tellTranslations(const std::vector<TranslatedString>& strings, CharacterSink& sink, bool ascii,
    LiteralSink* literals)
{
    const bool characters = literals && literals->wantsCharacters();
    const qsizetype limit
        = literals ? std::max<qsizetype>(literals->literalLimit(), 0) : qsizetype(0);
    LiteralBatch batch;
    for (const TranslatedString& string : strings) {
        const QByteArrayView bytes(string.text);
        if (literals && !characters) {
            literals->literalBegins(string.position, false, false);
            literals->literalBytes(bytes.data(), bytes.size());
            literals->literalEnds();
        }
        if (characters) {
            batch.add({ LiteralBatch::Kind::Begins, false, false, false, 0, string.position });
        }
        const auto textStart = qsizetype(batch.text.size());
        bool cut = false;
        std::size_t index = 0;
        for (qsizetype i = 0; i < bytes.size(); ++index) {
            int length = 0;
            char32_t c = utf8CharacterAt(bytes, i, &length);
            if (length == 0) {
                // Never so: the strings are UTF-8.
                ++i;
                continue;
            }
            const SourcePosition place
                = index < string.places.size() ? string.places[index] : string.position;
            if (c >= 0x80 || (ascii && c >= 0x20 && c <= 0x7E))
                sink.found(c, place);
            if (characters) {
                if (i + length > limit) {
                    cut = true;
                } else if (c == u'\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
                    // CR LF is the line break.
                } else if (c < 0x20 && c != u'\n') {
                    batch.add({ LiteralBatch::Kind::Control, false, false, false, c, place });
                } else {
                    batch.text += c;
                }
            }
            i += length;
        }
        if (characters) {
            LiteralBatch::Event ends { LiteralBatch::Kind::Ends, cut, false, false, 0,
                string.position };
            ends.at = textStart;
            ends.size = qsizetype(batch.text.size()) - textStart;
            ends.sourceSize = bytes.size();
            batch.add(ends);
            if (batch.text.size() >= 65536) {
                literals->literalsRead(batch);
                batch.clear();
            }
        }
    }
    if (characters && !batch.isEmpty())
        literals->literalsRead(batch);
}
