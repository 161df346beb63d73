// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "yamlvalues.h"

#include <yaml-cpp/depthguard.h>
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/yaml.h>

#include <exception>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace
{

struct Place {
    long line = 1;
    long column = 1;
};

// Where a scalar's text begins: behind its anchor (&name) and tag (!name), where it has them, and
// its quote; a block's (| or >) on the next line, behind its indentation.
Place textAt(const YAML::Mark& mark, std::string_view bytes)
{
    Place place { mark.line + 1, mark.column + 1 };
    if (mark.pos < 0 || std::size_t(mark.pos) >= bytes.size())
        return place;
    std::size_t at = std::size_t(mark.pos);
    while (at < bytes.size() && (bytes[at] == '&' || bytes[at] == '!')) {
        while (at < bytes.size() && bytes[at] != ' ' && bytes[at] != '\t' && bytes[at] != '\n')
            ++at;
        while (at < bytes.size() && (bytes[at] == ' ' || bytes[at] == '\t'))
            ++at;
    }
    if (at >= bytes.size() || bytes[at] == '\n')
        return place;
    const std::size_t newline = bytes.rfind('\n', at);
    const std::size_t lineStart = newline == std::string_view::npos ? 0 : newline + 1;
    place.column = long(at - lineStart) + 1;
    const char first = bytes[at];
    if (first == '"' || first == '\'') {
        ++place.column;
    } else if (first == '|' || first == '>') {
        std::size_t i = bytes.find('\n', at);
        if (i != std::string_view::npos) {
            ++i;
            long column = 1;
            while (i < bytes.size() && bytes[i] == ' ') {
                ++i;
                ++column;
            }
            place = { place.line + 1, column };
        }
    }
    return place;
}

// The line and column of a byte offset.
Place placeOf(std::string_view bytes, std::size_t offset)
{
    Place place;
    for (std::size_t i = 0; i < offset && i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            ++place.line;
            place.column = 1;
        } else {
            ++place.column;
        }
    }
    return place;
}

class Values : public YAML::EventHandler
{
public:
    Values(std::string_view bytes, const Hzk16YamlSink& sink)
        : m_bytes(bytes)
        , m_sink(sink)
    {
    }

    // Where the last document began.
    std::optional<long> documentAt;

    void OnDocumentStart(const YAML::Mark& mark) override
    {
        documentAt = mark.pos;
        m_open.clear();
    }
    void OnDocumentEnd() override { }
    void OnNull(const YAML::Mark&, YAML::anchor_t) override
    {
        keyOfNoScalar();
        taken();
    }
    void OnAlias(const YAML::Mark&, YAML::anchor_t) override
    {
        keyOfNoScalar();
        taken();
    }
    void OnScalar(const YAML::Mark& mark, const std::string&, YAML::anchor_t,
        const std::string& value) override
    {
        if (!isKey()) {
            const Place place = textAt(mark, m_bytes);
            std::string path;
            for (const Open& open : m_open)
                (path += open.map ? open.key : std::to_string(open.index)) += '\0';
            m_sink.value(m_sink.context, value.data(), long(value.size()), place.line, place.column,
                path.data(), long(path.size()));
        } else if (!m_open.empty() && m_open.back().map && !m_open.back().inKey) {
            m_open.back().key = value;
        }
        taken();
    }
    void OnSequenceStart(
        const YAML::Mark&, const std::string&, YAML::anchor_t, YAML::EmitterStyle::value) override
    {
        open(false);
    }
    void OnSequenceEnd() override { close(); }
    void OnMapStart(
        const YAML::Mark&, const std::string&, YAML::anchor_t, YAML::EmitterStyle::value) override
    {
        open(true);
    }
    void OnMapEnd() override { close(); }

private:
    struct Open {
        bool map = false;
        // In a map, whether the next node is a key.
        bool keyNext = true;
        // Whether the collection is a key or inside one.
        bool inKey = false;
        // Where its node being read lies: a map's key, a sequence's index.
        std::string key;
        long index = 0;
    };

    bool isKey() const
    {
        return !m_open.empty()
            && (m_open.back().inKey || (m_open.back().map && m_open.back().keyNext));
    }
    // A node of the innermost collection is complete: in a map, a key's value comes next, or a key.
    void taken()
    {
        if (m_open.empty())
            return;
        Open& open = m_open.back();
        if (open.map)
            open.keyNext = !open.keyNext;
        else
            ++open.index;
    }
    void open(bool map)
    {
        const bool inKey = isKey();
        m_open.push_back({ map, true, inKey, {}, 0 });
    }
    void close()
    {
        if (!m_open.empty())
            m_open.pop_back();
        keyOfNoScalar();
        taken();
    }
    // A key that is no scalar (a collection, a null, an alias) leaves its value's key empty.
    void keyOfNoScalar()
    {
        if (!m_open.empty() && m_open.back().map && m_open.back().keyNext)
            m_open.back().key.clear();
    }

    std::string_view m_bytes;
    const Hzk16YamlSink& m_sink;
    std::vector<Open> m_open;
};

void tellError(const Hzk16YamlSink& sink, const std::string& message, const YAML::Mark& mark)
{
    if (mark.is_null())
        sink.error(sink.context, message.c_str(), 0, 0);
    else
        sink.error(sink.context, message.c_str(), mark.line + 1, mark.column + 1);
}

// A sink that places what it is told in a file that opens with a byte order mark, which the parser
// reads past: its three bytes count in the first line's columns, as everywhere in this program.
struct PastMark {
    const Hzk16YamlSink* sink;
    static long column(long line, long column) { return line == 1 ? column + 3 : column; }
    static void value(void* context, const char* text, long size, long line, long column,
        const char* path, long pathSize)
    {
        const Hzk16YamlSink* sink = static_cast<PastMark*>(context)->sink;
        sink->value(
            sink->context, text, size, line, PastMark::column(line, column), path, pathSize);
    }
    static void error(void* context, const char* message, long line, long column)
    {
        const Hzk16YamlSink* sink = static_cast<PastMark*>(context)->sink;
        sink->error(sink->context, message, line, PastMark::column(line, column));
    }
};

} // namespace

extern "C" int hzk16_yaml_values(const char* data, long size, const Hzk16YamlSink* sink)
{
    std::string_view bytes(data, std::size_t(size));
    PastMark pastMark { sink };
    const Hzk16YamlSink shifted { &pastMark, PastMark::value, PastMark::error };
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        bytes.remove_prefix(3);
        sink = &shifted;
    }
    try {
        std::istringstream in { std::string(bytes) };
        YAML::Parser parser(in);
        Values values(bytes, *sink);
        std::optional<long> before;
        while (parser.HandleNextDocument(values)) {
            // A document that begins where the last one did: the parser reads no further there
            // (as at a ',' outside a flow collection), and would begin it for ever.
            if (before && values.documentAt == before) {
                const Place place = placeOf(bytes, std::size_t(*before));
                sink->error(
                    sink->context, "no YAML can be read from here on", place.line, place.column);
                return 0;
            }
            before = values.documentAt;
        }
    } catch (const YAML::DeepRecursion& e) {
        tellError(*sink,
            "its values nest " + std::to_string(e.depth()) + " deep, deeper than YAML is read",
            e.mark);
        return 0;
    } catch (const YAML::Exception& e) {
        tellError(*sink, e.msg, e.mark);
        return 0;
    } catch (const std::exception& e) {
        sink->error(sink->context, e.what(), 0, 0);
        return 0;
    }
    return 1;
}
