// SPDX-FileCopyrightText: 2027 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

#include "cdeclarations.h"

#include <QSet>

#include <algorithm>
#include <cctype>

namespace
{

bool isWordStart(char c) { return std::isalpha(quint8(c)) || c == '_'; }
bool isWordPart(char c) { return std::isalnum(quint8(c)) || c == '_'; }

// The source without its comments, each a space, its spliced lines joined; string and character
// literals kept as they are.
QByteArray withoutComments(QByteArrayView source)
{
    QByteArray out;
    out.reserve(source.size());
    const qsizetype size = source.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char c = source[i];
        if (c == '\\' && i + 1 < size && (source[i + 1] == '\n' || source[i + 1] == '\r')) {
            i += source[i + 1] == '\r' && i + 2 < size && source[i + 2] == '\n' ? 2 : 1;
            continue;
        }
        if (c == '/' && i + 1 < size && source[i + 1] == '*') {
            const qsizetype end = QByteArrayView(source).indexOf("*/", i + 2);
            // Its line breaks stay, so that directives keep their lines.
            for (qsizetype k = i; k < (end < 0 ? size : end); ++k) {
                if (source[k] == '\n')
                    out += '\n';
            }
            out += ' ';
            i = end < 0 ? size : end + 1;
            continue;
        }
        if (c == '/' && i + 1 < size && source[i + 1] == '/') {
            while (i + 1 < size && source[i + 1] != '\n')
                ++i;
            out += ' ';
            continue;
        }
        out += c;
        if (c == '"' || c == '\'') {
            for (++i; i < size && source[i] != c && source[i] != '\n'; ++i) {
                out += source[i];
                if (source[i] == '\\' && i + 1 < size)
                    out += source[++i];
            }
            if (i < size)
                out += source[i];
        }
    }
    return out;
}

struct Token {
    enum class Kind { End, Word, Number, String, Punctuator };
    Kind kind = Kind::End;
    QByteArrayView text;
};

// The tokens of a text, one at a time.
class Lexer
{
public:
    explicit Lexer(QByteArrayView text)
        : m_text(text)
    {
    }

    Token next()
    {
        while (m_at < m_text.size() && std::isspace(quint8(m_text[m_at])))
            ++m_at;
        if (m_at >= m_text.size())
            return {};
        const qsizetype from = m_at;
        const char c = m_text[m_at];
        Token::Kind kind = Token::Kind::Punctuator;
        if (isWordStart(c)) {
            while (m_at < m_text.size() && isWordPart(m_text[m_at]))
                ++m_at;
            kind = Token::Kind::Word;
        } else if (std::isdigit(quint8(c))) {
            while (m_at < m_text.size() && (isWordPart(m_text[m_at]) || m_text[m_at] == '\''))
                ++m_at;
            kind = Token::Kind::Number;
        } else if (c == '"' || c == '\'') {
            for (++m_at; m_at < m_text.size() && m_text[m_at] != c; ++m_at) {
                if (m_text[m_at] == '\\')
                    ++m_at;
            }
            m_at = std::min(m_at + 1, m_text.size());
            kind = Token::Kind::String;
        } else {
            static constexpr const char* Pairs[]
                = { "||", "&&", "==", "!=", "<=", ">=", "<<", ">>", "->", "##" };
            ++m_at;
            for (const char* pair : Pairs) {
                if (m_at < m_text.size() && c == pair[0] && m_text[m_at] == pair[1]) {
                    ++m_at;
                    break;
                }
            }
        }
        return { kind, m_text.sliced(from, m_at - from) };
    }
    Token peek()
    {
        const qsizetype at = m_at;
        const Token token = next();
        m_at = at;
        return token;
    }
    // Takes the tokens up to the close that matches an open just taken, nested ones within;
    // false where the text ends first.
    bool skipPast(QByteArrayView open, QByteArrayView close)
    {
        for (int depth = 1; depth > 0;) {
            const Token token = next();
            if (token.kind == Token::Kind::End)
                return false;
            depth += token.text == open ? 1 : token.text == close ? -1 : 0;
        }
        return true;
    }
    // Takes the next token where it is the punctuator.
    bool take(QByteArrayView punctuator)
    {
        const Token token = peek();
        if (token.kind == Token::Kind::Punctuator && token.text == punctuator) {
            next();
            return true;
        }
        return false;
    }

private:
    QByteArrayView m_text;
    qsizetype m_at = 0;
};

std::optional<qint64> numberOf(QByteArrayView text)
{
    QByteArray digits;
    for (const char c : text) {
        if (c != '\'')
            digits += c;
    }
    while (!digits.isEmpty()
        && (digits.back() == 'u' || digits.back() == 'U' || digits.back() == 'l'
            || digits.back() == 'L'))
        digits.chop(1);
    bool ok = false;
    const qint64 value = digits.startsWith("0x") || digits.startsWith("0X")
        ? digits.mid(2).toLongLong(&ok, 16)
        : digits.size() > 1 && digits.startsWith('0') ? digits.mid(1).toLongLong(&ok, 8)
                                                      : digits.toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

// The macros of a source as it is read, and the values of its conditionals.
class Macros
{
public:
    explicit Macros(const QHash<QByteArray, qint64>& given)
        : m_given(given)
    {
    }

    void define(QByteArrayView line)
    {
        Lexer lexer(line);
        const Token name = lexer.next();
        if (name.kind != Token::Kind::Word)
            return;
        // A function-like macro: its name directly followed by a parenthesis.
        const qsizetype after = line.indexOf(name.text) + name.text.size();
        if (after < line.size() && line[after] == '(') {
            m_functions.insert(name.text.toByteArray());
            m_bodies.remove(name.text.toByteArray());
            return;
        }
        m_bodies.insert(name.text.toByteArray(), line.sliced(after).trimmed().toByteArray());
    }
    void undefine(QByteArrayView name)
    {
        m_bodies.remove(name.toByteArray());
        m_functions.remove(name.toByteArray());
    }
    bool isDefined(QByteArrayView name) const
    {
        return m_bodies.contains(name.toByteArray()) || m_functions.contains(name.toByteArray())
            || m_given.contains(name.toByteArray());
    }
    // The body of an object-like macro of the source, if it is one.
    const QHash<QByteArray, QByteArray>& bodies() const { return m_bodies; }
    const QByteArray* body(QByteArrayView name) const
    {
        const auto found = m_bodies.constFind(name.toByteArray());
        return found == m_bodies.cend() ? nullptr : &*found;
    }
    std::optional<qint64> given(QByteArrayView name) const
    {
        const auto found = m_given.constFind(name.toByteArray());
        return found == m_given.cend() ? std::nullopt : std::optional<qint64>(*found);
    }

    // The value of a conditional's expression; nothing where it cannot be read.
    std::optional<qint64> evaluate(QByteArrayView expression, int depth = 0) const
    {
        if (depth > 32)
            return std::nullopt;
        Lexer lexer(expression);
        Evaluation evaluation { *this, lexer, depth, false };
        const qint64 value = evaluation.conditional();
        if (evaluation.failed || lexer.peek().kind != Token::Kind::End)
            return std::nullopt;
        return value;
    }

private:
    struct Evaluation {
        const Macros& macros;
        Lexer& lexer;
        int depth;
        bool failed;

        bool take(QByteArrayView punctuator) { return lexer.take(punctuator); }
        qint64 conditional()
        {
            const qint64 condition = binary(0);
            if (!take("?"))
                return condition;
            const qint64 yes = conditional();
            if (!take(":"))
                failed = true;
            const qint64 no = conditional();
            return condition ? yes : no;
        }
        // The operators by their precedence, lowest first.
        static int precedence(QByteArrayView op)
        {
            static constexpr struct {
                const char* op;
                int level;
            } Levels[]
                = { { "||", 1 }, { "&&", 2 }, { "|", 3 }, { "^", 4 }, { "&", 5 }, { "==", 6 },
                      { "!=", 6 }, { "<", 7 }, { ">", 7 }, { "<=", 7 }, { ">=", 7 }, { "<<", 8 },
                      { ">>", 8 }, { "+", 9 }, { "-", 9 }, { "*", 10 }, { "/", 10 }, { "%", 10 } };
            for (const auto& level : Levels) {
                if (op == level.op)
                    return level.level;
            }
            return 0;
        }
        qint64 binary(int least)
        {
            qint64 left = unary();
            for (;;) {
                const Token token = lexer.peek();
                const int level
                    = token.kind == Token::Kind::Punctuator ? precedence(token.text) : 0;
                if (level == 0 || level <= least)
                    return left;
                lexer.next();
                const qint64 right = binary(level);
                left = apply(token.text, left, right);
            }
        }
        qint64 apply(QByteArrayView op, qint64 a, qint64 b)
        {
            if ((op == "/" || op == "%") && b == 0) {
                failed = true;
                return 0;
            }
            if (op == "||")
                return a || b;
            if (op == "&&")
                return a && b;
            if (op == "|")
                return a | b;
            if (op == "^")
                return a ^ b;
            if (op == "&")
                return a & b;
            if (op == "==")
                return a == b;
            if (op == "!=")
                return a != b;
            if (op == "<")
                return a < b;
            if (op == ">")
                return a > b;
            if (op == "<=")
                return a <= b;
            if (op == ">=")
                return a >= b;
            if (op == "<<")
                return b >= 0 && b < 63 ? a << b : 0;
            if (op == ">>")
                return b >= 0 && b < 63 ? a >> b : 0;
            if (op == "+")
                return a + b;
            if (op == "-")
                return a - b;
            if (op == "*")
                return a * b;
            return op == "/" ? a / b : a % b;
        }
        qint64 unary()
        {
            if (take("!"))
                return !unary();
            if (take("-"))
                return -unary();
            if (take("+"))
                return unary();
            if (take("~"))
                return ~unary();
            return primary();
        }
        qint64 primary()
        {
            const Token token = lexer.next();
            if (token.kind == Token::Kind::Punctuator && token.text == "(") {
                const qint64 value = conditional();
                if (!take(")"))
                    failed = true;
                return value;
            }
            if (token.kind == Token::Kind::Number) {
                const std::optional<qint64> value = numberOf(token.text);
                failed = failed || !value;
                return value.value_or(0);
            }
            if (token.kind != Token::Kind::Word) {
                failed = true;
                return 0;
            }
            if (token.text == "defined") {
                const bool parenthesized = take("(");
                const Token name = lexer.next();
                if (parenthesized && !take(")"))
                    failed = true;
                return macros.isDefined(name.text);
            }
            // LVGL's version test, the one function-like macro that its fonts test.
            if (token.text == "LV_VERSION_CHECK" && take("(")) {
                qint64 parts[3] = {};
                for (int i = 0; i < 3; ++i) {
                    parts[i] = conditional();
                    if (!take(i < 2 ? "," : ")"))
                        failed = true;
                }
                const qint64 major = macros.given("LVGL_VERSION_MAJOR").value_or(0);
                const qint64 minor = macros.given("LVGL_VERSION_MINOR").value_or(0);
                const qint64 patch = macros.given("LVGL_VERSION_PATCH").value_or(0);
                return major > parts[0]
                    || (major == parts[0]
                        && (minor > parts[1] || (minor == parts[1] && patch >= parts[2])));
            }
            if (const QByteArray* body = macros.body(token.text)) {
                const std::optional<qint64> value = macros.evaluate(*body, depth + 1);
                failed = failed || !value;
                return value.value_or(0);
            }
            return macros.given(token.text).value_or(0);
        }
    };

    const QHash<QByteArray, qint64>& m_given;
    QHash<QByteArray, QByteArray> m_bodies;
    QSet<QByteArray> m_functions;
};

// The code of the source that the compiler reads (its directives followed and left out), one line
// for each of the source's.
std::optional<QByteArray> activeCode(
    const QByteArray& text, Macros& macros, QString* error, int* errorLine)
{
    struct Branch {
        bool outerActive = true;
        bool active = true;
        bool taken = false;
        int line = 0;
    };
    std::vector<Branch> branches;
    const auto active = [&] { return branches.empty() || branches.back().active; };
    QByteArray code;
    code.reserve(text.size());
    int line = 0;
    for (qsizetype from = 0; from <= text.size();) {
        qsizetype end = text.indexOf('\n', from);
        if (end < 0)
            end = text.size();
        ++line;
        const QByteArrayView whole = QByteArrayView(text).sliced(from, end - from);
        from = end + 1;
        const QByteArrayView trimmed = whole.trimmed();
        if (!trimmed.startsWith('#')) {
            if (active())
                code += whole;
            code += '\n';
            continue;
        }
        code += '\n';
        const QByteArrayView directive = trimmed.sliced(1).trimmed();
        qsizetype wordEnd = 0;
        while (wordEnd < directive.size() && isWordPart(directive[wordEnd]))
            ++wordEnd;
        const QByteArrayView word = directive.first(wordEnd);
        const QByteArrayView rest = directive.sliced(wordEnd).trimmed();
        const auto condition = [&](QByteArrayView expression) -> std::optional<bool> {
            const std::optional<qint64> value = macros.evaluate(expression);
            if (!value) {
                *error = QStringLiteral("its conditional '#%1' cannot be read")
                             .arg(QString::fromUtf8(
                                 directive.first(std::min<qsizetype>(directive.size(), 80))));
                *errorLine = line;
            }
            return value ? std::optional<bool>(*value != 0) : std::nullopt;
        };
        if (word == "if" || word == "ifdef" || word == "ifndef") {
            Branch branch;
            branch.outerActive = active();
            branch.line = line;
            bool value = false;
            if (branch.outerActive) {
                if (word == "if") {
                    const std::optional<bool> holds = condition(rest);
                    if (!holds)
                        return std::nullopt;
                    value = *holds;
                } else {
                    value = macros.isDefined(Lexer(rest).next().text) == (word == "ifdef");
                }
            }
            branch.active = branch.outerActive && value;
            branch.taken = branch.active;
            branches.push_back(branch);
        } else if (word == "elif" || word == "else") {
            if (branches.empty()) {
                *error
                    = QStringLiteral("it has an #%1 without an #if").arg(QString::fromUtf8(word));
                *errorLine = line;
                return std::nullopt;
            }
            Branch& branch = branches.back();
            bool value = !branch.taken && branch.outerActive;
            if (value && word == "elif") {
                const std::optional<bool> holds = condition(rest);
                if (!holds)
                    return std::nullopt;
                value = *holds;
            }
            branch.active = value;
            branch.taken = branch.taken || value;
        } else if (word == "endif") {
            if (branches.empty()) {
                *error = QStringLiteral("it has an #endif without an #if");
                *errorLine = line;
                return std::nullopt;
            }
            branches.pop_back();
        } else if (!active()) {
            continue;
        } else if (word == "define") {
            macros.define(rest);
        } else if (word == "undef") {
            macros.undefine(Lexer(rest).next().text);
        } else if (word == "error") {
            *error = QStringLiteral("its #error stops the build: %1").arg(QString::fromUtf8(rest));
            *errorLine = line;
            return std::nullopt;
        }
    }
    if (!branches.empty()) {
        *error = QStringLiteral("its #if is not ended");
        *errorLine = branches.back().line;
        return std::nullopt;
    }
    return code;
}

// The declarations of the active code.
class Reader
{
public:
    Reader(QByteArrayView code, const Macros& macros)
        : m_lexer(code)
        , m_macros(macros)
    {
    }

    bool read(CDeclarations& out)
    {
        // The words since the last declaration ended, of which the last is the name declared.
        QByteArray type;
        QByteArray last;
        int depth = 0;
        for (Token token = m_lexer.next(); token.kind != Token::Kind::End; token = m_lexer.next()) {
            const bool punctuator = token.kind == Token::Kind::Punctuator;
            if (punctuator && token.text == "{") {
                ++depth;
                continue;
            }
            if (punctuator && token.text == "}") {
                depth = std::max(0, depth - 1);
                if (depth == 0) {
                    type.clear();
                    last.clear();
                }
                continue;
            }
            if (depth > 0)
                continue;
            if (punctuator && token.text == ";") {
                type.clear();
                last.clear();
            } else if (punctuator && token.text == "[") {
                // An array's bound.
                if (!m_lexer.skipPast("[", "]"))
                    return false;
            } else if (punctuator && token.text == "(") {
                // A function's parameters, or a macro's arguments: nothing declared so.
                if (!m_lexer.skipPast("(", ")"))
                    return false;
                last.clear();
            } else if (punctuator && token.text == "=" && !last.isEmpty()) {
                CValue value;
                if (!valueInto(value))
                    return false;
                out.declarations.insert(last, { type.trimmed(), std::move(value) });
                out.order.push_back(last);
                last.clear();
            } else if (token.kind == Token::Kind::Word) {
                if (!last.isEmpty())
                    type += last + ' ';
                last = token.text.toByteArray();
            } else if (punctuator && token.text == "*") {
                type += "* ";
            }
        }
        return true;
    }

private:
    bool take(QByteArrayView punctuator) { return m_lexer.take(punctuator); }

    bool valueInto(CValue& value)
    {
        if (take("{"))
            return listInto(value);
        return expressionInto(value);
    }

    bool listInto(CValue& value)
    {
        value.kind = CValue::Kind::List;
        for (;;) {
            if (take("}"))
                return true;
            QByteArray field;
            if (take(".")) {
                const Token name = m_lexer.next();
                if (name.kind != Token::Kind::Word || !take("="))
                    return false;
                field = name.text.toByteArray();
            } else if (take("[")) {
                // An element's designator: its index is not kept.
                if (!m_lexer.skipPast("[", "]") || !take("="))
                    return false;
            }
            CValue item;
            if (!valueInto(item))
                return false;
            if (field.isEmpty() && item.kind == CValue::Kind::Number && value.items.empty()) {
                value.numbers.push_back(item.number);
            } else {
                for (const qint64 number : value.numbers)
                    value.items.push_back({ {}, CValue::ofNumber(number) });
                value.numbers.clear();
                value.items.push_back({ std::move(field), std::move(item) });
            }
            if (take(","))
                continue;
            if (!take("}"))
                return false;
            return true;
        }
    }

    // A sum of terms, of which at most one is a name.
    bool expressionInto(CValue& value, int depth = 0)
    {
        bool first = true;
        qint64 sign = 1;
        value = CValue {};
        for (;;) {
            CValue term;
            if (!termInto(term, depth))
                return false;
            if (term.kind == CValue::Kind::Name) {
                if (!first)
                    return false;
                value = term;
            } else if (term.kind == CValue::Kind::Number) {
                if (value.kind != CValue::Kind::Number)
                    return false;
                value.number += sign * term.number;
            } else {
                return false;
            }
            first = false;
            if (take("+"))
                sign = 1;
            else if (take("-"))
                sign = -1;
            else
                return true;
        }
    }

    bool termInto(CValue& value, int depth)
    {
        if (depth > 32)
            return false;
        if (take("-")) {
            if (!termInto(value, depth + 1) || value.kind != CValue::Kind::Number)
                return false;
            value.number = -value.number;
            return true;
        }
        if (take("+"))
            return termInto(value, depth + 1);
        if (take("&")) {
            const Token name = m_lexer.next();
            if (name.kind != Token::Kind::Word)
                return false;
            value = CValue::ofName(name.text.toByteArray());
            return true;
        }
        if (take("(")) {
            // A cast (words and stars alone), or a value in parentheses.
            Lexer ahead = m_lexer;
            bool cast = true;
            for (Token inner = ahead.next(); !(inner.text == ")"); inner = ahead.next()) {
                if (inner.kind == Token::Kind::End
                    || !(inner.kind == Token::Kind::Word || inner.text == "*")
                    || (inner.kind == Token::Kind::Word && m_macros.body(inner.text))) {
                    cast = false;
                    break;
                }
            }
            if (cast) {
                m_lexer = ahead;
                return termInto(value, depth + 1);
            }
            if (!expressionInto(value, depth + 1))
                return false;
            return take(")");
        }
        const Token token = m_lexer.next();
        if (token.kind == Token::Kind::Number) {
            const std::optional<qint64> number = numberOf(token.text);
            value = CValue::ofNumber(number.value_or(0));
            return number.has_value();
        }
        if (token.kind == Token::Kind::String) {
            // A string is kept as its name, quotes and all: no font's number.
            value = CValue::ofName(token.text.toByteArray());
            return true;
        }
        if (token.kind != Token::Kind::Word)
            return false;
        if (const QByteArray* body = m_macros.body(token.text)) {
            Reader inner(*body, m_macros);
            if (!inner.expressionInto(value, depth + 1))
                return false;
            return inner.m_lexer.peek().kind == Token::Kind::End;
        }
        if (const std::optional<qint64> given = m_macros.given(token.text)) {
            value = CValue::ofNumber(*given);
            return true;
        }
        value = CValue::ofName(token.text.toByteArray());
        return true;
    }

    Lexer m_lexer;
    const Macros& m_macros;
};

} // namespace

const CValue* CValue::field(QByteArrayView name) const
{
    for (const Item& item : items) {
        if (item.field == name)
            return &item.value;
    }
    return nullptr;
}

std::optional<std::vector<qint64>> CValue::numberList() const
{
    if (kind != Kind::List)
        return std::nullopt;
    if (items.empty())
        return numbers;
    return std::nullopt;
}

std::vector<QByteArray> CDeclarations::ofType(QByteArrayView word) const
{
    std::vector<QByteArray> names;
    for (const QByteArray& name : order) {
        const QByteArray type = declarations.value(name).type;
        for (const QByteArray& part : type.split(' ')) {
            if (part == word) {
                names.push_back(name);
                break;
            }
        }
    }
    return names;
}

const CValue* CDeclarations::valueOf(const QByteArray& name) const
{
    const auto found = declarations.constFind(name);
    return found == declarations.cend() ? nullptr : &found->value;
}

const CValue* CDeclarations::valueOf(const CValue* reference) const
{
    return reference && reference->kind == CValue::Kind::Name ? valueOf(reference->name) : nullptr;
}

std::optional<std::vector<qint64>> CDeclarations::numbersOf(const CValue* reference) const
{
    const CValue* array = valueOf(reference);
    return array ? array->numberList() : std::nullopt;
}

std::optional<qint64> CDeclarations::macroNumber(const QByteArray& name) const
{
    const auto found = macros.constFind(name);
    return found == macros.cend() ? std::nullopt : numberOf(found->trimmed());
}

std::optional<CDeclarations> readCDeclarations(
    QByteArrayView source, const QHash<QByteArray, qint64>& macros, QString* error)
{
    Macros known(macros);
    int line = 0;
    const std::optional<QByteArray> code = activeCode(withoutComments(source), known, error, &line);
    if (!code) {
        *error = QStringLiteral("line %1: %2").arg(line).arg(*error);
        return std::nullopt;
    }
    CDeclarations declarations;
    declarations.macros = known.bodies();
    if (!Reader(*code, known).read(declarations)) {
        *error = QStringLiteral("its declarations cannot be read as C");
        return std::nullopt;
    }
    return declarations;
}
