#include "chart/resultchart.h"
#include "common/core/datafile.h"

#include "common/core/messages.h"
#include "common/gui/picturefile.h"

#include <QColor>
#include <QImageReader>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <cmath>
#include <cstring>

namespace reliabilitylab {

namespace ResultChart {

int pointX(double availability)
{
    return OriginX + int(std::trunc(KSpan * availability));
}

int pointY(double percent)
{
    return OriginY - int(std::trunc(PercentStep * percent));
}

double placeX(double availability)
{
    return OriginX + KSpan * availability;
}

double placeY(double percent)
{
    return OriginY - PercentStep * percent;
}

QString backgroundPath(const QString &workDir)
{
    return workDir + QStringLiteral("/images/graphfon.bmp");
}

namespace {

// The last background decoded and the bytes it was decoded from. The
// bytes are compared, not the file's times: those are taken from a coarse
// clock, so a rewrite within a few milliseconds may keep them all.
struct DecodedBackground {
    QString path;
    QByteArray bytes;
    QImage picture;
};

} // namespace

bool loadBackground(const QString &workDir, QImage *picture, QString *cause)
{
    static DecodedBackground last;
    const QString path = backgroundPath(workDir);
    QByteArray bytes;
    QString why = DataFile::read(path, &bytes, DataFile::PictureLimit);
    if (why.isEmpty() && !last.picture.isNull() && last.path == path && last.bytes == bytes) {
        *picture = last.picture;
        if (cause)
            cause->clear();
        return true;
    }
    last = DecodedBackground();
    // As a BMP first, which needs none of the format plugins; anything else
    // by its content.
    QImage loaded;
    if (why.isEmpty())
        why = PictureFile::decode(bytes, &loaded, "bmp");
    if (cause)
        *cause = why;
    if (!why.isEmpty())
        return false;
    loaded = loaded.convertToFormat(QImage::Format_RGB32);
    if (loaded.size() != QSize(Width, Height)) {
        // a picture of another size is placed at the top left of a white one
        QImage sized(Width, Height, QImage::Format_RGB32);
        sized.fill(Qt::white);
        QPainter p(&sized);
        p.drawImage(0, 0, loaded);
        p.end();
        loaded = sized;
    }
    *picture = loaded;
    last = {path, bytes, loaded};
    return true;
}

} // namespace ResultChart

QColor RankColour(const ExperimentStore &store, int r)
{
    const Rgb c = r >= 0 && r <= Limits::SeriesRankSteps ? store.RankColours[r] : 0;
    return QColor(int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF));
}

namespace {

// Text with its top-left corner at (x, y), as a label's canvas places it;
// ascent is that of the painter's font.
void textAt(QPainter &p, int ascent, int x, int y, const QString &text)
{
    p.drawText(x, y + ascent, text);
}

// The background into picture: into its own pixels when it has the size and
// format and shares them with no other image, else as a copy of them.
void copyBackground(QImage &picture, const QImage &background)
{
    if (picture.size() == background.size() && picture.format() == background.format()
        && picture.isDetached() && picture.bytesPerLine() == background.bytesPerLine()) {
        std::memcpy(picture.bits(), background.constBits(), size_t(background.sizeInBytes()));
        return;
    }
    picture = background.copy();
}

} // namespace

bool DrawResultChart(QImage &picture, const ExperimentStore &store, int e, int rank,
                     const QString &title, const QFont &font)
{
    using namespace ResultChart;
    QImage background;
    QString cause;
    if (!loadBackground(store.WorkDir, &background, &cause)) {
        Messages::error(DataFile::cannotOpenText(backgroundPath(store.WorkDir), cause));
        return false;
    }
    copyBackground(picture, background);
    if (e < 1 || e > Limits::Experiments)
        return true;
    const int L = qBound(0, rank, Limits::SeriesRankSteps);
    const int points = qBound(0, store.SeriesLength[e], Limits::SeriesPoints);

    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);

    QFont regular(font);
    regular.setBold(false);
    regular.setItalic(false);
    regular.setUnderline(false);
    regular.setStyleStrategy(QFont::NoAntialias); // pure rank colours in the legend
    p.setFont(regular);
    p.setPen(Qt::black);
    textAt(p, QFontMetrics(p.font()).ascent(), LegendX, LegendY, title);

    QFont bold(regular);
    bold.setBold(true);
    p.setFont(bold);
    const int boldAscent = QFontMetrics(p.font()).ascent();
    for (int r = 1; r <= L; ++r) {
        p.setPen(RankColour(store, r));
        textAt(p, boldAscent, RankX + RankStep * (r - 1), LegendY, QString::number(r));
    }

    p.setPen(QPen(QColor(255, 0, 0), 1));
    const int right = RankFrameEnd(L);
    const QPoint frame[] = {{FrameLeft, FrameTop}, {FrameLeft, FrameBottom}, {right, FrameBottom}, {right, FrameTop},
                            {FrameLeft, FrameTop}};
    p.drawPolyline(frame, 5);

    for (int r = 1; r <= L; ++r) {
        p.setPen(QPen(RankColour(store, r), 1));
        QPoint from(OriginX, OriginY);
        for (int k = 1; k <= points; ++k) {
            const QPoint to(pointX(store.SeriesAvailability[e][k]), pointY(store.SeriesNormalised[e][k][r]));
            p.drawLine(from, to);
            from = to;
        }
    }
    p.end();
    return true;
}

} // namespace reliabilitylab
