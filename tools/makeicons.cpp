// SPDX-FileCopyrightText: 2026 The hzk16view developers
//
// SPDX-License-Identifier: GPL-2.0-or-later

// Draws the program's icons for desktops from the window icon's pixels: 32 x 32 pixels in four
// colours, 字 in yellow dots on a grid of blue ones inside a grey rim. Each size is the design
// scaled by whole pixels, so every dot stays sharp, and centred on a transparent square:
//   16, 22, 24    the design at half size (every other pixel), 16 x 16
//   32, 48        the design as it is
//   64, 128, 256  the design with every pixel made 2 x 2, 4 x 4, 8 x 8
// and scalable.svg draws its pixels as squares of a 32 x 32 view box.
// Usage: makeicons DIRECTORY SIZE...   (writes DIRECTORY/SIZE.png and DIRECTORY/scalable.svg)

#include "window/windowicon.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSaveFile>

#include <cstdio>

namespace
{

QImage iconOfSize(const QImage& design, int size)
{
    QImage drawn;
    if (size < design.width()) {
        drawn = QImage(design.width() / 2, design.height() / 2, QImage::Format_ARGB32);
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x)
                drawn.setPixel(x, y, design.pixel(2 * x, 2 * y));
        }
    } else {
        const int scale = size / design.width();
        drawn = design.scaled(design.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                    .convertToFormat(QImage::Format_ARGB32);
    }
    QImage icon(size, size, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.drawImage((size - drawn.width()) / 2, (size - drawn.height()) / 2, drawn);
    return icon;
}

QByteArray svgOf(const QImage& design)
{
    QByteArray svg = QByteArrayLiteral(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" viewBox=\"0 0 32 "
        "32\" shape-rendering=\"crispEdges\">\n");
    for (int y = 0; y < design.height(); ++y) {
        // One rectangle for each run of pixels of one colour along a row.
        for (int x = 0; x < design.width();) {
            const QRgb colour = design.pixel(x, y);
            int end = x + 1;
            while (end < design.width() && design.pixel(end, y) == colour)
                ++end;
            svg += QStringLiteral(
                "<rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"1\" fill=\"%4\"/>\n")
                       .arg(x)
                       .arg(y)
                       .arg(end - x)
                       .arg(QColor(colour).name())
                       .toUtf8();
            x = end;
        }
    }
    return svg + "</svg>\n";
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: makeicons DIRECTORY SIZE...\n");
        return 2;
    }
    const QDir directory(QString::fromLocal8Bit(argv[1]));
    if (!directory.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "makeicons: cannot make %s\n", argv[1]);
        return 1;
    }
    const QImage design = windowIconImage();
    for (int i = 2; i < argc; ++i) {
        const int size = QByteArray(argv[i]).toInt();
        if (size < 16) {
            std::fprintf(stderr, "makeicons: %s is no icon size\n", argv[i]);
            return 2;
        }
        const QString path = directory.filePath(QStringLiteral("%1.png").arg(size));
        if (!iconOfSize(design, size).save(path, "PNG")) {
            std::fprintf(stderr, "makeicons: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    QSaveFile svg(directory.filePath(QStringLiteral("scalable.svg")));
    if (!svg.open(QIODevice::WriteOnly) || svg.write(svgOf(design)) < 0 || !svg.commit()) {
        std::fprintf(stderr, "makeicons: cannot write %s\n", qPrintable(svg.fileName()));
        return 1;
    }
    return 0;
}
