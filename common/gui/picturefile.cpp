#include "common/gui/picturefile.h"

#include "common/core/datafile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmapCache>
#include <QPainter>
#include <QtEndian>

namespace PictureFile {
namespace {

quint32 le32(const QByteArray &d, int at)
{
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(d.constData()) + at);
}

quint16 le16(const QByteArray &d, int at)
{
    return qFromLittleEndian<quint16>(reinterpret_cast<const uchar *>(d.constData()) + at);
}

// A bitmap is whole when the file holds its header, its colour table and,
// for an uncompressed one, every row of pixels. The header's sizes may be
// anything: rows times height is never formed, the rows are compared with
// what the file holds after the header.
bool bitmapWhole(const QByteArray &d)
{
    if (d.size() < 26 || !d.startsWith("BM"))
        return false;
    const qint64 offBits = le32(d, 10);
    const quint32 headerSize = le32(d, 14);
    qint64 width = 0, height = 0;
    int bits = 0;
    quint32 compression = 0;
    if (headerSize == 12) { // OS/2 core header
        width = le16(d, 18);
        height = le16(d, 20);
        bits = le16(d, 24);
    } else {
        if (d.size() < 34)
            return false;
        width = qint32(le32(d, 18));
        height = qAbs(qint64(qint32(le32(d, 22))));
        bits = le16(d, 28);
        compression = le32(d, 30);
    }
    if (offBits > d.size())
        return false;
    if (compression != 0 && compression != 3 && compression != 6)
        return true; // run-length data: the reader finds the end itself
    // at most 2^31 · 65535 bits a row: no overflow
    const qint64 stride = ((qAbs(width) * bits + 31) / 32) * 4;
    const qint64 pixelBytes = d.size() - offBits;
    return height == 0 || stride <= pixelBytes / height;
}

// A JPEG is whole when its end marker follows the start of its scan. Inside
// the scan data 0xFF is always followed by 0x00 or a restart marker, so
// 0xFF 0xD9 there can only be the end.
bool jpegWhole(const QByteArray &d)
{
    const qsizetype scan = d.indexOf(QByteArray("\xFF\xDA", 2));
    return scan >= 0 && d.indexOf(QByteArray("\xFF\xD9", 2), scan + 2) >= 0;
}

} // namespace

QString damagedText()
{
    return QStringLiteral("файл повреждён");
}

QString completeness(const QByteArray &data, const QByteArray &format)
{
    const QByteArray f = format.toLower();
    if (f == "bmp" || f == "dib")
        return bitmapWhole(data) ? QString() : damagedText();
    if (f == "jpeg" || f == "jpg")
        return jpegWhole(data) ? QString() : damagedText();
    return QString();
}

namespace {
QString cacheKey(const QString &resource, const QByteArray &format)
{
    return QStringLiteral("embedded:") + resource + QLatin1Char(':') + QLatin1String(format);
}
} // namespace

QPixmap embedded(const QString &resource, const QByteArray &format)
{
    QPixmap pixmap;
    if (QPixmapCache::find(cacheKey(resource, format), &pixmap))
        return pixmap;
    QImageReader reader(resource, format.isEmpty() ? QFileInfo(resource).suffix().toLatin1() : format);
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImageReader(&reader);
}

void decodeAhead(const QString &resource, const QByteArray &format)
{
    QPixmapCache::insert(cacheKey(resource, format), embedded(resource, format));
}

QString load(const QString &path, QImage *image, const QByteArray &format)
{
    *image = QImage();
    QByteArray data;
    const QString cause = DataFile::read(path, &data, DataFile::PictureLimit);
    if (!cause.isEmpty())
        return cause;
    return decode(data, image, format);
}

QString decode(const QByteArray &bytes, QImage *image, const QByteArray &format)
{
    *image = QImage();
    QByteArray data = bytes;
    if (data.isEmpty())
        return QStringLiteral("файл пуст");
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(format.isEmpty());
    const QByteArray actual = format.isEmpty() ? reader.format() : format;
    if (actual.isEmpty())
        return QStringLiteral("неизвестный вид рисунка");
    const QString cause = completeness(data, actual);
    if (!cause.isEmpty())
        return cause;
    QImage read;
    if (!reader.read(&read) || read.isNull())
        return damagedText();
    *image = read;
    return QString();
}

QImage standIn(QSize size, const QString &label, const QColor &background)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(background);
    QPainter p(&img);
    p.setPen(Qt::black);
    p.drawRect(0, 0, size.width() - 1, size.height() - 1);
    QFont f = p.font();
    f.setPixelSize(qMax(8, size.height() / 2));
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, label);
    p.end();
    return img;
}

} // namespace PictureFile
