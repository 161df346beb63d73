// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Times hzk16tool as firmware builds run it, each run a fresh process, in turns with what it is
// measured against, and reads each run's peak memory: the whole GB2312 table to C; a subset and
// the gb2312 strings from 100 MB of C source, and gb2312 from 100 MB of text, each beside iconv
// converting the same bytes to GB18030 (the conversion alone); their peak memory from 1 MB against
// 100 MB, and gb2312's from one literal of 42 MB; fit in turns with subset, over the C source and
// over 100 MB of long literals; the preview of 2000 glyphs and 20000 line breaks in the terminal,
// and of the largest picture. The sources are generated: a firmware's menu code,
// its comments and strings in Chinese, the strings' characters drawn from the table. Prints the
// medians. The whole table from faces too: WenQuanYi's 16-pixel PCF, Zen Hei at 16, and AR PL
// SungtiL GB at 16, to C and as an LVGL font (at 1 bit a dot, and at 4 compressed), beside
// lv_font_conv making its LVGL fonts of both for the same characters from the same face, where
// LV_FONT_CONV names it (a single run of each: each takes about a minute). With a second
// hzk16tool (another build, as scripts/bench makes with BENCH_AGAINST), the whole table and the
// subset from 100 MB are timed with it too, in the same turns. Usage: bench_tool HZK16TOOL [RUNS
// [OTHER_HZK16TOOL]]

#include "common/codepage936.h"
#include "gb2312.h"

#include "processclock.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{

using Run = ProcessRun;

// Runs the command with its output and messages to /dev/null; its time and peak resident memory.
Run run(const QList<QByteArray>& command)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // The warnings of a face's glyphs cut to the cell are many, and no part of the time.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    QList<char*> argv;
    for (const QByteArray& word : command)
        argv << const_cast<char*>(word.constData());
    argv << nullptr;
    pid_t pid = 0;
    const long long before = monotonicNanoseconds();
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        std::fprintf(stderr, "bench_tool: cannot run %s\n", argv[0]);
        std::exit(1);
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage {};
    wait4(pid, &status, 0, &usage);
    const long long after = monotonicNanoseconds();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench_tool: %s failed\n", command.join(' ').constData());
        std::exit(1);
    }
    return Run { (after - before) / 1e6, usage.ru_maxrss / 1024.0 };
}

// What a command prints, where it succeeds; the run stops where it fails.
QByteArray output(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        std::fprintf(stderr, "bench_tool: %s failed: %s\n", qPrintable(program),
            process.readAllStandardError().constData());
        std::exit(1);
    }
    return process.readAllStandardOutput();
}

// An LVGL C font as the firmware has it: LVGL's lookup of each of its characters, in a shuffled
// order, as the tests' walk of LVGL 9.5's (and of 8.3's) finds them, the fewest nanoseconds a
// lookup takes in a pass; and the bytes of its data.
struct FontWalk {
    double nanoseconds = 0;
    double nanoseconds8 = 0;
    qint64 bytes = 0;
};
FontWalk walkLvglFont(const QString& font, const QByteArray& name, const QTemporaryDir& dir)
{
    const QString walker = dir.filePath(QStringLiteral("walk"));
    const QString object = dir.filePath(QStringLiteral("font.o"));
    FontWalk walk;
    for (const char* version : { "5", "3" }) {
        const bool nine = version[0] == '5';
        output(QStringLiteral("cc"),
            { QStringLiteral("-O2"), QStringLiteral("-std=c99"),
                QStringLiteral("-DLVGL_VERSION_MAJOR=%1").arg(nine ? 9 : 8),
                QStringLiteral("-DLVGL_VERSION_MINOR=%1").arg(QLatin1String(version)),
                QStringLiteral("-DLV_LVGL_H_INCLUDE_SIMPLE"),
                QStringLiteral("-DFONT=%1").arg(QString::fromUtf8(name)),
                QStringLiteral("-I" HZK16_LVGL_STANDIN), QStringLiteral("-o"), walker,
                QStringLiteral(HZK16_LVGL_STANDIN "/lookup.c"), font });
        (nine ? walk.nanoseconds : walk.nanoseconds8)
            = output(walker, { QStringLiteral("--time") }).trimmed().toDouble();
    }
    output(QStringLiteral("cc"),
        { QStringLiteral("-O2"), QStringLiteral("-std=c99"),
            QStringLiteral("-DLVGL_VERSION_MAJOR=9"), QStringLiteral("-DLVGL_VERSION_MINOR=5"),
            QStringLiteral("-DLV_LVGL_H_INCLUDE_SIMPLE"), QStringLiteral("-I" HZK16_LVGL_STANDIN),
            QStringLiteral("-c"), QStringLiteral("-o"), object, font });
    // size's Berkeley line: text, data, bss, and their sum.
    const QList<QByteArray> sizes
        = output(QStringLiteral("size"), { object }).split('\n').value(1).simplified().split(' ');
    walk.bytes = sizes.value(0).toLongLong() + sizes.value(1).toLongLong();
    return walk;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// A firmware's C source of about size bytes, the same on every machine.
QByteArray firmwareSource(qsizetype size)
{
    // The characters of levels 1 and 2, in UTF-8, drawn by a fixed sequence.
    QList<QByteArray> ideographs;
    for (quint16 code : gb2312Codes()) {
        if (code >= 0xB0A1)
            ideographs << characterOf(code).toUtf8();
    }
    quint32 state = 12345;
    const auto draw = [&] {
        state = state * 1103515245u + 12345u;
        return ideographs[(state >> 8) % ideographs.size()];
    };
    QByteArray source;
    source.reserve(size + 1024);
    for (int item = 0; source.size() < size; ++item) {
        const QByteArray n = QByteArray::number(item);
        source += "/* 菜单项 " + n + "：显示温度与湿度，按确认键进入设置 */\n";
        source += "static const char *const menu_" + n + "[] = { \"" + draw() + draw()
            + "设置\", \"" + draw() + draw() + draw() + "\", \"返回\" }; // 菜单的文字\n";
        source += "int handle_key_" + n + "(int key)\n{\n";
        source += "    if (key == KEY_OK && level > 1'000) /* 确认 */\n";
        source += "        show_message(\"" + draw() + "：%d℃\", temperature[key & 0x0F]);\n";
        source += "    return key == 'q' ? 0 : table[key] * 3 + 1;\n}\n\n";
    }
    return source;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "bench_tool: cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

// Makes inputs in a process of its own: the peak memory of a run counts the peak of this process,
// whose memory the run shares until it starts its program. Whether it succeeded.
bool inProcessOfItsOwn(const std::function<void()>& make)
{
    const pid_t maker = fork();
    if (maker == 0) {
        make();
        _exit(0);
    }
    int status = 0;
    waitpid(maker, &status, 0);
    return maker > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_tool HZK16TOOL [RUNS [OTHER_HZK16TOOL]]\n");
        return 2;
    }
    const QByteArray tool = argv[1];
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 11;
    const QByteArray other = argc > 3 ? QByteArray(argv[3]) : QByteArray();
    QTemporaryDir dir;
    const QString big = dir.filePath(QStringLiteral("firmware-100mb.c"));
    const QString small = dir.filePath(QStringLiteral("firmware-1mb.c"));
    const QString table = dir.filePath(QStringLiteral("table.txt"));
    const bool made = inProcessOfItsOwn([&] {
        const QByteArray source = firmwareSource(100 * 1000 * 1000);
        writeFile(big, source);
        writeFile(small, source.first(source.indexOf("/* 菜单项", 1000 * 1000)));
    });
    if (!made)
        return 1;
    QByteArray characters;
    for (quint16 code : gb2312Codes())
        characters += characterOf(code).toUtf8();
    writeFile(table, characters);
    // The text: the table's characters in lines of 40; the long literal: 42 MB of them in one;
    // the long lines: 100 MB of an array's literals of 200 hanzi, one a line.
    const QString text = dir.filePath(QStringLiteral("firmware-100mb.txt"));
    const QString literal = dir.filePath(QStringLiteral("literal-42mb.c"));
    const QString longLines = dir.filePath(QStringLiteral("long-lines-100mb.c"));
    const bool madeText = inProcessOfItsOwn([&] {
        QByteArray lines;
        QByteArray line;
        const QString all = QString::fromUtf8(characters);
        for (qsizetype i = 0; i < 40; ++i)
            line += QString(all[(i * 37) % all.size()]).toUtf8();
        line += '\n';
        lines.reserve(100 * 1000 * 1000 + line.size());
        while (lines.size() < 100 * 1000 * 1000)
            lines += line;
        writeFile(text, lines);
        QByteArray one = "static const char *const text = \"";
        while (one.size() < 42 * 1000 * 1000)
            one += characters;
        one += "\";\n";
        writeFile(literal, one);
        QByteArray hanzi;
        for (quint16 code : gb2312Codes()) {
            if (code >= 0xB0A1)
                hanzi += characterOf(code).toUtf8();
        }
        QByteArray array = "static const char *const texts[] = {\n";
        array.reserve(100 * 1000 * 1000 + 1024);
        // 200 hanzi of three bytes each, from a place that moves on.
        for (qsizetype from = 0; array.size() < 100 * 1000 * 1000;
             from = (from + 3 * 37) % (hanzi.size() - 600))
            array += "    \"" + hanzi.mid(from, 600) + "\",\n";
        array += "};\n";
        writeFile(longLines, array);
    });
    if (!madeText)
        return 1;

    const QByteArray out = QFile::encodeName(dir.filePath(QStringLiteral("out")));
    const QList<QByteArray> wholeTable { tool, "subset", "-o", out, QFile::encodeName(table) };
    const QList<QByteArray> subsetBig { tool, "subset", "-o", out, QFile::encodeName(big) };
    const QList<QByteArray> subsetSmall { tool, "subset", "-o", out, QFile::encodeName(small) };
    const QList<QByteArray> iconvBig { "iconv", "-f", "UTF-8", "-t", "GB18030",
        QFile::encodeName(big) };
    const QList<QByteArray> stringsBig { tool, "gb2312", QFile::encodeName(big) };
    const QList<QByteArray> stringsSmall { tool, "gb2312", QFile::encodeName(small) };
    const QList<QByteArray> stringsText { tool, "gb2312", QFile::encodeName(text) };
    const QList<QByteArray> iconvText { "iconv", "-f", "UTF-8", "-t", "GB18030",
        QFile::encodeName(text) };
    const QList<QByteArray> stringsLiteral { tool, "gb2312", QFile::encodeName(literal) };
    QByteArray tall;
    for (int i = 0; i < 2000; ++i)
        tall += "一";
    tall += QByteArray(20000, '\n');
    const QList<QByteArray> previewTall { tool, "preview", "-t", tall };
    const QByteArray png = QFile::encodeName(dir.filePath(QStringLiteral("largest.png")));
    const QList<QByteArray> previewLargest { tool, "preview", "--screen", "4000x4000", "-o", png,
        "-t", "温度: 25.5℃" };

    QList<double> tableTime, bigTime, iconvTime, bigPeak, smallPeak, ratio;
    QList<double> otherTableTime, otherBigTime, tableRatio, bigRatio;
    const QByteArray misc = "/usr/share/fonts/X11/misc/";
    const QByteArray sungti = "/usr/share/fonts/truetype/arphic-gbsn00lp/gbsn00lp.ttf";
    const QList<QByteArray> tablePcf { tool, "subset", "--font", misc + "wenquanyi_12pt.pcf",
        "--missing", "skip", "-o", out, QFile::encodeName(table) };
    const QList<QByteArray> tableZenHei { tool, "subset", "--font",
        "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc", "--size", "16", "--missing", "skip", "-o",
        out, QFile::encodeName(table) };
    const QList<QByteArray> tableSungti { tool, "subset", "--font", sungti, "--size", "16",
        "--missing", "skip", "-o", out, QFile::encodeName(table) };
    const QList<QByteArray> lvglSungti { tool, "subset", "-f", "lvgl", "--ascii", "--font", sungti,
        "--size", "16", "--missing", "skip", "-o", out, QFile::encodeName(table) };
    // The same at 4 bits a pixel, compressed, as LVGL's users draw Chinese on colour screens.
    const QList<QByteArray> lvgl4Sungti { tool, "subset", "-f", "lvgl", "--bpp", "4", "--ascii",
        "--font", sungti, "--size", "16", "--missing", "skip", "-o", out,
        QFile::encodeName(table) };
    // GNU Unifont's OpenType face at 1 bit a pixel, as LVGL's users of monochrome screens draw it.
    const QByteArray unifontOtf = "/usr/share/fonts/opentype/unifont/unifont.otf";
    const QList<QByteArray> lvglUnifont { tool, "subset", "-f", "lvgl", "--ascii", "--font",
        unifontOtf, "--size", "16", "--missing", "skip", "-o", out, QFile::encodeName(table) };
    QList<double> pcfTime, zenHeiTime, sungtiTime, lvglTime, lvgl4Time, lvgl4Peak;
    QList<double> unifontTime, unifontPeak;
    // A font for flash of the whole of GB2312 from Zen Hei at 24 and 4 bits, compressed.
    const QByteArray flashOut = QFile::encodeName(dir.filePath(QStringLiteral("gb2312.flash")));
    const QList<QByteArray> flashWhole { tool, "subset", "-f", "flash", "--font",
        "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc", "--size", "24", "--bpp", "4", "--charset",
        "gb2312", "-o", flashOut };
    QList<double> flashTime, flashPeak;
    // hzk16tool build: three fonts of a project over 1,000 source files, each run after the first
    // writing nothing; and the GB2312 table at three sizes in two formats, built whole each run.
    const QString project = dir.filePath(QStringLiteral("project"));
    QDir().mkpath(project + QStringLiteral("/src"));
    for (int i = 0; i < 1000; ++i) {
        QByteArray source;
        for (int k = 0; k < 5; ++k) {
            QByteArray text;
            for (int c = 0; c < 6; ++c)
                text += QString(QChar(0x4E00 + (i * 37 + k * 11 + c * 101) % 600)).toUtf8();
            source += "const char *s" + QByteArray::number(k) + " = \"" + text + ' '
                + QByteArray::number(i) + "\";\n";
        }
        writeFile(
            project + QStringLiteral("/src/file%1.c").arg(i, 4, 10, QLatin1Char('0')), source);
    }
    const QByteArray zenHei = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";
    writeFile(project + QStringLiteral("/fonts.toml"),
        "[defaults]\nsources = [\"src/**/*.c\"]\nascii = true\n\n"
        "[[font]]\nname = \"menu16\"\noutput = \"out/menu16.c\"\nformat = \"lvgl\"\nfaces = [\""
            + zenHei
            + "\"]\nsize = 16\nbpp = 4\n\n[[font]]\nname = \"oled12\"\noutput = \"out/oled12.c\"\n"
              "format = \"u8g2\"\nfaces = [\""
            + misc
            + "wenquanyi_9pt.pcf\"]\n\n[[font]]\nname = \"title24\"\noutput = \"out/title24.h\"\n"
              "faces = [\""
            + zenHei + "\"]\nsize = 24\n");
    const QList<QByteArray> buildProject { tool, "build", "--quiet",
        QFile::encodeName(project + QStringLiteral("/fonts.toml")) };
    run(buildProject);
    const QString tables = dir.filePath(QStringLiteral("tables"));
    QDir().mkpath(tables);
    QByteArray tablesToml = "[defaults]\nsources = [\"" + QFile::encodeName(table)
        + "\"]\nfaces = [\"" + zenHei + "\"]\nmissing = \"skip\"\n";
    QStringList tableOutputs;
    for (const int size : { 12, 16, 24 }) {
        for (const char* format : { "lvgl", "c" }) {
            const QString output = QStringLiteral("%1/gb%2.%3")
                                       .arg(tables)
                                       .arg(size)
                                       .arg(QString::fromLatin1(format) == u"c" ? u"h" : u"c");
            tableOutputs << output;
            tablesToml += "\n[[font]]\nname = \"gb" + QByteArray::number(size) + format
                + "\"\noutput = \"" + QFile::encodeName(output) + "\"\nformat = \"" + format
                + "\"\nsize = " + QByteArray::number(size) + '\n';
        }
    }
    writeFile(tables + QStringLiteral("/fonts.toml"), tablesToml);
    const QList<QByteArray> buildTables { tool, "build", "--quiet",
        QFile::encodeName(tables + QStringLiteral("/fonts.toml")) };
    QList<double> noopTime, noopPeak, tablesTime, tablesPeak;
    // GNU Unifont's PCF as Debian ships it, gzipped, and unpacked beside it.
    const QString unpacked = dir.filePath(QStringLiteral("unifont.pcf"));
    {
        QProcess zcat;
        zcat.setStandardOutputFile(unpacked);
        zcat.start(QStringLiteral("zcat"), { QString::fromUtf8(misc + "unifont.pcf.gz") });
        zcat.waitForFinished(-1);
    }
    const QList<QByteArray> tableGzipped { tool, "subset", "--font", misc + "unifont.pcf.gz",
        "--missing", "skip", "-o", out, QFile::encodeName(table) };
    const QList<QByteArray> tableUnpacked { tool, "subset", "--font", QFile::encodeName(unpacked),
        "--missing", "skip", "-o", out, QFile::encodeName(table) };
    const QList<QByteArray> fitBig { tool, "fit", "--screen", "128x64", "--warn-only",
        QFile::encodeName(big) };
    const QList<QByteArray> subsetLong { tool, "subset", "-o", out, QFile::encodeName(longLines) };
    const QList<QByteArray> fitLong { tool, "fit", "--screen", "128x64", "--warn-only",
        QFile::encodeName(longLines) };
    QList<double> gzippedTime, unpackedTime, gzippedRatio, fitTime, fitPeak, fitRatio;
    QList<double> subsetLongTime, fitLongTime, fitLongPeak, fitLongRatio;
    // preview of a stream of lines, 20 MB and 1 MB of them, and of the 42 MB literal on a screen.
    const QString stream = dir.filePath(QStringLiteral("stream-20mb.txt"));
    const QString shortStream = dir.filePath(QStringLiteral("stream-1mb.txt"));
    // Made in a process of its own, so that this one stays small: a child's peak counts this
    // process's memory until it starts its program.
    if (!inProcessOfItsOwn([&] {
            QByteArray lines;
            while (lines.size() < 20 * 1000 * 1000)
                lines += "温度\n";
            writeFile(stream, lines);
            writeFile(shortStream, lines.first(lines.lastIndexOf('\n', 1000 * 1000) + 1));
        }))
        return 1;
    const QList<QByteArray> previewStream { tool, "preview", QFile::encodeName(stream) };
    const QList<QByteArray> previewShortStream { tool, "preview", QFile::encodeName(shortStream) };
    const QList<QByteArray> previewLiteral { tool, "preview", "--screen", "128x64",
        QFile::encodeName(literal) };
    QList<double> streamPeak, shortStreamPeak, literalPreviewPeak;
    // The start: --help and show 啊 against a program on Qt Core alone, beside this benchmark.
    const QByteArray floor = QFile::encodeName(
        QFileInfo(QFile::decodeName(argv[0])).absolutePath() + QStringLiteral("/bench_tool_floor"));
    const QList<QByteArray> floorRun { floor, "温度" };
    const QList<QByteArray> helpRun { tool, "--help" };
    const QList<QByteArray> showRun { tool, "show", "啊" };
    QList<double> floorTime, floorPeak, helpTime, helpPeak, showTime, showPeak, helpRatio,
        showRatio;
    QList<double> stringsTime, stringsPeak, stringsSmallPeak, stringsRatio, textTime, iconvTextTime,
        textRatio, literalPeak, tallTime, tallPeak, largestTime, largestPeak;
    for (int i = 0; i < runs; ++i) {
        tableTime << run(wholeTable).milliseconds;
        const Run subset = run(subsetBig);
        const Run converted = run(iconvBig);
        const Run strings = run(stringsBig);
        bigTime << subset.milliseconds;
        bigPeak << subset.peakMegabytes;
        iconvTime << converted.milliseconds;
        ratio << subset.milliseconds / converted.milliseconds;
        stringsTime << strings.milliseconds;
        stringsPeak << strings.peakMegabytes;
        stringsRatio << strings.milliseconds / converted.milliseconds;
        smallPeak << run(subsetSmall).peakMegabytes;
        if (!other.isEmpty()) {
            // The two builds in turns, each first every other time.
            QList<QByteArray> table = wholeTable;
            QList<QByteArray> subset = subsetBig;
            table[0] = subset[0] = other;
            const bool otherFirst = i % 2 == 0;
            const double oursFirstTable = otherFirst ? 0 : run(wholeTable).milliseconds;
            otherTableTime << run(table).milliseconds;
            const double ourTable = otherFirst ? run(wholeTable).milliseconds : oursFirstTable;
            const double oursFirstSubset = otherFirst ? 0 : run(subsetBig).milliseconds;
            otherBigTime << run(subset).milliseconds;
            const double ourSubset = otherFirst ? run(subsetBig).milliseconds : oursFirstSubset;
            tableRatio << ourTable / otherTableTime.last();
            bigRatio << ourSubset / otherBigTime.last();
        }
        stringsSmallPeak << run(stringsSmall).peakMegabytes;
        const Run lines = run(stringsText);
        const Run convertedText = run(iconvText);
        textTime << lines.milliseconds;
        iconvTextTime << convertedText.milliseconds;
        textRatio << lines.milliseconds / convertedText.milliseconds;
        literalPeak << run(stringsLiteral).peakMegabytes;
        for (int pair = 0; pair < 10; ++pair) {
            const Run bare = run(floorRun);
            const Run help = run(helpRun);
            const Run shown = run(showRun);
            floorTime << bare.milliseconds;
            floorPeak << bare.peakMegabytes;
            helpTime << help.milliseconds;
            helpPeak << help.peakMegabytes;
            showTime << shown.milliseconds;
            showPeak << shown.peakMegabytes;
            helpRatio << help.milliseconds / bare.milliseconds;
            showRatio << shown.milliseconds / bare.milliseconds;
        }
        streamPeak << run(previewStream).peakMegabytes;
        shortStreamPeak << run(previewShortStream).peakMegabytes;
        literalPreviewPeak << run(previewLiteral).peakMegabytes;
        pcfTime << run(tablePcf).milliseconds;
        gzippedTime << run(tableGzipped).milliseconds;
        unpackedTime << run(tableUnpacked).milliseconds;
        gzippedRatio << gzippedTime.last() / unpackedTime.last();
        // fit in turns with subset over the same bytes, each first every other time.
        const bool fitFirst = i % 2 == 0;
        const Run fitFirstRun = fitFirst ? run(fitBig) : Run {};
        const Run subsetAgain = run(subsetBig);
        const Run fit = fitFirst ? fitFirstRun : run(fitBig);
        fitTime << fit.milliseconds;
        fitPeak << fit.peakMegabytes;
        fitRatio << fit.milliseconds / subsetAgain.milliseconds;
        const Run fitLongFirst = fitFirst ? run(fitLong) : Run {};
        const Run subsetOfLong = run(subsetLong);
        const Run fitOfLong = fitFirst ? fitLongFirst : run(fitLong);
        subsetLongTime << subsetOfLong.milliseconds;
        fitLongTime << fitOfLong.milliseconds;
        fitLongPeak << fitOfLong.peakMegabytes;
        fitLongRatio << fitOfLong.milliseconds / subsetOfLong.milliseconds;
        zenHeiTime << run(tableZenHei).milliseconds;
        sungtiTime << run(tableSungti).milliseconds;
        lvglTime << run(lvglSungti).milliseconds;
        const Run levels = run(lvgl4Sungti);
        lvgl4Time << levels.milliseconds;
        lvgl4Peak << levels.peakMegabytes;
        const Run flash = run(flashWhole);
        flashTime << flash.milliseconds;
        flashPeak << flash.peakMegabytes;
        const Run mono = run(lvglUnifont);
        unifontTime << mono.milliseconds;
        unifontPeak << mono.peakMegabytes;
        const Run noop = run(buildProject);
        noopTime << noop.milliseconds;
        noopPeak << noop.peakMegabytes;
        for (const QString& output : tableOutputs)
            QFile::remove(output);
        const Run whole = run(buildTables);
        tablesTime << whole.milliseconds;
        tablesPeak << whole.peakMegabytes;
        const Run preview = run(previewTall);
        tallTime << preview.milliseconds;
        tallPeak << preview.peakMegabytes;
        const Run largest = run(previewLargest);
        largestTime << largest.milliseconds;
        largestPeak << largest.peakMegabytes;
    }
    std::printf("| hzk16tool (median of %d runs) | time | peak memory |\n|---|---:|---:|\n", runs);
    std::printf("| the whole table (7445 characters) to C | %.1f ms | |\n", median(tableTime));
    std::printf("| subset from 100 MB of C source | %.0f ms | %.1f MiB |\n", median(bigTime),
        median(bigPeak));
    std::printf("| iconv -f UTF-8 -t GB18030, the same 100 MB | %.0f ms | |\n", median(iconvTime));
    std::printf("| subset from 1 MB of C source | | %.1f MiB |\n", median(smallPeak));
    std::printf(
        "| fit from 100 MB of C source | %.0f ms | %.1f MiB |\n", median(fitTime), median(fitPeak));
    std::printf("| subset from 100 MB of long literals, one a line | %.0f ms | |\n",
        median(subsetLongTime));
    std::printf("| fit from the same 100 MB | %.0f ms | %.1f MiB |\n", median(fitLongTime),
        median(fitLongPeak));
    std::printf("| gb2312 from 100 MB of C source | %.0f ms | %.1f MiB |\n", median(stringsTime),
        median(stringsPeak));
    std::printf("| gb2312 from 1 MB of C source | | %.1f MiB |\n", median(stringsSmallPeak));
    std::printf("| gb2312 from one literal of 42 MB | | %.1f MiB |\n", median(literalPeak));
    std::printf("| gb2312 from 100 MB of text, a line a string | %.0f ms | |\n", median(textTime));
    std::printf("| iconv -f UTF-8 -t GB18030, the same 100 MB of text | %.0f ms | |\n",
        median(iconvTextTime));
    std::printf("| preview of 2000 glyphs and 20000 line breaks, in the terminal | %.0f ms | %.1f "
                "MiB |\n",
        median(tallTime), median(tallPeak));
    std::printf("| preview of 20 MB of lines, a screen each | | %.1f MiB |\n", median(streamPeak));
    std::printf(
        "| preview of 1 MB of lines, a screen each | | %.1f MiB |\n", median(shortStreamPeak));
    std::printf("| preview of the 42 MB literal on a 128 x 64 screen | | %.1f MiB |\n",
        median(literalPreviewPeak));
    std::printf("| preview of a 4000 x 4000 screen to a PNG of 16016 x 16016 pixels | %.0f ms | "
                "%.1f MiB |\n",
        median(largestTime), median(largestPeak));
    std::printf(
        "\nsubset over iconv, median of the pairs: %.3f; peak memory, 100 MB less 1 MB: %.2f "
        "MiB\n",
        median(ratio), median(bigPeak) - median(smallPeak));
    std::printf(
        "fit over subset, median of the pairs: %.3f from C source, %.3f from long literals\n",
        median(fitRatio), median(fitLongRatio));
    std::printf("gb2312 over iconv, median of the pairs: %.3f from C source, %.3f from text; peak "
                "memory, 100 MB less 1 MB: %.2f MiB, 42 MB literal less 1 MB: %.2f MiB\n",
        median(stringsRatio), median(textRatio), median(stringsPeak) - median(stringsSmallPeak),
        median(literalPeak) - median(stringsSmallPeak));
    std::printf("\n| the start (median of %d pairs) | time | peak memory |\n|---|---:|---:|\n",
        int(floorTime.size()));
    std::printf("| a program on Qt Core alone | %.2f ms | %.1f MiB |\n", median(floorTime),
        median(floorPeak));
    std::printf("| hzk16tool --help | %.2f ms | %.1f MiB |\n", median(helpTime), median(helpPeak));
    std::printf("| hzk16tool show 啊 | %.2f ms | %.1f MiB |\n", median(showTime), median(showPeak));
    std::printf("\nthe start over the floor, median of the pairs: --help %.3f, show %.3f\n",
        median(helpRatio), median(showRatio));
    std::printf("\n| the whole table from a face to C | time |\n|---|---:|\n");
    std::printf("| WenQuanYi's 16-pixel PCF | %.1f ms |\n", median(pcfTime));
    std::printf(
        "| GNU Unifont's PCF, gzipped as Debian ships it | %.1f ms |\n", median(gzippedTime));
    std::printf("| GNU Unifont's PCF, unpacked | %.1f ms |\n", median(unpackedTime));
    std::printf("| WenQuanYi Zen Hei at 16 | %.1f ms |\n", median(zenHeiTime));
    std::printf("| AR PL SungtiL GB at 16 | %.1f ms |\n", median(sungtiTime));
    std::printf(
        "| AR PL SungtiL GB at 16, as an LVGL font (-f lvgl) | %.1f ms |\n", median(lvglTime));
    std::printf(
        "| AR PL SungtiL GB at 16, as an LVGL font at 4 bpp, compressed | %.1f ms, %.1f MiB |\n",
        median(lvgl4Time), median(lvgl4Peak));
    std::printf(
        "| GNU Unifont's OpenType face at 16, as an LVGL font at 1 bpp | %.1f ms, %.1f MiB |\n",
        median(unifontTime), median(unifontPeak));
    std::printf("| Zen Hei at 24 and 4 bpp, the whole of GB2312 as a font for flash | %.1f ms, "
                "%.1f MiB |\n",
        median(flashTime), median(flashPeak));
    std::printf("\n| hzk16tool build | time | peak memory |\n|---|---:|---:|\n");
    std::printf("| three fonts over 1,000 source files, nothing to write | %.1f ms | %.1f MiB |\n",
        median(noopTime), median(noopPeak));
    std::printf(
        "| the GB2312 table from Zen Hei at 12, 16 and 24, lvgl and c, all written | %.0f ms "
        "| %.1f MiB |\n",
        median(tablesTime), median(tablesPeak));
    std::printf("\nthe gzipped PCF over the unpacked one, median of the pairs: %.3f\n",
        median(gzippedRatio));
    if (const QByteArray converter = qgetenv("LV_FONT_CONV"); !converter.isEmpty()) {
        QByteArray symbols;
        QFile characters(table);
        if (characters.open(QIODevice::ReadOnly))
            symbols = characters.readAll();
        const Run peer = run({ converter, "--font", sungti, "--size", "16", "--bpp", "1",
            "--format", "lvgl", "--no-compress", "--autohint-off", "--symbols", symbols, "-o",
            QFile::encodeName(dir.filePath(QStringLiteral("lvgl.c"))) });
        std::printf("| lv_font_conv, the same face, size and characters, 1 bpp | %.0f ms |\n",
            peer.milliseconds);
        const Run peer4 = run({ converter, "--font", sungti, "--size", "16", "--bpp", "4",
            "--format", "lvgl", "--symbols", symbols, "-o",
            QFile::encodeName(dir.filePath(QStringLiteral("lvgl4.c"))) });
        std::printf("| lv_font_conv, the same at 4 bpp, compressed | %.0f ms, %.1f MiB |\n",
            peer4.milliseconds, peer4.peakMegabytes);
        std::printf("\nhzk16tool over lv_font_conv: %.4f to C, %.4f to an LVGL font; at 4 bpp "
                    "compressed %.4f of its time and %.3f of its memory\n",
            median(sungtiTime) / peer.milliseconds, median(lvglTime) / peer.milliseconds,
            median(lvgl4Time) / peer4.milliseconds, median(lvgl4Peak) / peer4.peakMegabytes);
        // lv_font_conv's binary font of the whole of GB2312 from Zen Hei at 24 and 4 bpp, beside
        // the font for flash of the same glyphs (from the face out of the collection, which
        // lv_font_conv reads, as the tests take it).
        const QString zenHeiTtf = dir.filePath(QStringLiteral("zenhei.ttf"));
        QProcess::execute(QStringLiteral("/usr/bin/python3"),
            { QStringLiteral("-c"),
                QStringLiteral("import sys; from fontTools.ttLib import TTCollection; "
                               "TTCollection(sys.argv[1]).fonts[0].save(sys.argv[2])"),
                QString::fromUtf8(zenHei), zenHeiTtf });
        QByteArray gb2312;
        {
            QProcess list;
            list.start(QString::fromUtf8(tool),
                { QStringLiteral("subset"), QStringLiteral("-f"), QStringLiteral("text"),
                    QStringLiteral("--charset"), QStringLiteral("gb2312"), QStringLiteral("-o"),
                    QStringLiteral("-") });
            list.waitForFinished(-1);
            gb2312 = list.readAllStandardOutput().trimmed();
        }
        const Run peerBin = run({ converter, "--font", QFile::encodeName(zenHeiTtf), "--size", "24",
            "--bpp", "4", "--format", "bin", "--symbols", gb2312, "-o",
            QFile::encodeName(dir.filePath(QStringLiteral("gb2312.bin"))) });
        std::printf("| lv_font_conv, the whole of GB2312 from Zen Hei at 24 and 4 bpp, its binary "
                    "font | %.0f ms, %.1f MiB |\n",
            peerBin.milliseconds, peerBin.peakMegabytes);
        std::printf("\nthe font for flash over lv_font_conv's binary font: %.4f of its time, %.3f "
                    "of its memory\n",
            median(flashTime) / peerBin.milliseconds, median(flashPeak) / peerBin.peakMegabytes);
        const Run peerUnifont = run({ converter, "--font", unifontOtf, "--size", "16", "--bpp", "1",
            "--format", "lvgl", "--symbols", symbols, "-o",
            QFile::encodeName(dir.filePath(QStringLiteral("unifont.c"))) });
        std::printf("| lv_font_conv, GNU Unifont's OpenType face at 1 bpp | %.0f ms, %.1f MiB |\n",
            peerUnifont.milliseconds, peerUnifont.peakMegabytes);
        std::printf("\nhzk16tool over lv_font_conv, GNU Unifont's OpenType face at 1 bpp: %.4f of "
                    "its time and %.3f of its memory\n",
            median(unifontTime) / peerUnifont.milliseconds,
            median(unifontPeak) / peerUnifont.peakMegabytes);
        // LVGL's lookup of every character in the fonts of the whole table, ours beside
        // lv_font_conv's of the same face, size and characters.
        std::printf("\n| LVGL's lookup of each character of the whole table, shuffled | LVGL 9.5 | "
                    "LVGL 8.3 | the font's bytes |\n|---|---:|---:|---:|\n");
        const struct {
            const char* what;
            QList<QByteArray> ours;
            QString theirs;
            QByteArray theirName;
        } pairs[] = {
            { "GNU Unifont's OpenType face at 16, 1 bpp", lvglUnifont,
                dir.filePath(QStringLiteral("unifont.c")), "unifont" },
            { "AR PL SungtiL GB at 16, 4 bpp compressed", lvgl4Sungti,
                dir.filePath(QStringLiteral("lvgl4.c")), "lvgl4" },
        };
        for (const auto& pair : pairs) {
            QList<QByteArray> command = pair.ours;
            const QString ours = dir.filePath(QStringLiteral("ours.c"));
            command[command.indexOf("-o") + 1] = QFile::encodeName(ours);
            run(command);
            const FontWalk mine = walkLvglFont(ours, "ours", dir);
            const FontWalk peer = walkLvglFont(pair.theirs, pair.theirName, dir);
            std::printf("| %s, hzk16tool | %.1f ns | %.1f ns | %lld |\n", pair.what,
                mine.nanoseconds, mine.nanoseconds8, static_cast<long long>(mine.bytes));
            std::printf("| %s, lv_font_conv | %.1f ns | %.1f ns | %lld |\n", pair.what,
                peer.nanoseconds, peer.nanoseconds8, static_cast<long long>(peer.bytes));
            std::printf("| %s, hzk16tool over lv_font_conv | %.3f | %.3f | %.3f |\n", pair.what,
                mine.nanoseconds / peer.nanoseconds, mine.nanoseconds8 / peer.nanoseconds8,
                double(mine.bytes) / double(peer.bytes));
        }
    }
    if (!other.isEmpty()) {
        std::printf("\nagainst %s: the whole table to C %.1f ms, subset from 100 MB %.0f ms; this "
                    "build over that one, median of the pairs: %.3f and %.3f\n",
            other.constData(), median(otherTableTime), median(otherBigTime), median(tableRatio),
            median(bigRatio));
    }
    return 0;
}
