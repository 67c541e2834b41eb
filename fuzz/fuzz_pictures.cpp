// Fuzzes the picture reader: the input is a picture file's bytes, read
// through DataFile from a file as a bitmap, as a JPEG and with the format
// told from the contents; the damage check on the bytes themselves; and the
// stand-in drawn at a size and with a label taken from the input.
#include "common/gui/picturefile.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

QString g_path;

// A load either gives a picture and no cause, or a cause and no picture.
void load(const QByteArray &format)
{
    QImage image(3, 3, QImage::Format_RGB32);
    const QString cause = PictureFile::load(g_path, &image, format);
    if (cause.isEmpty() == image.isNull())
        std::abort();
    if (!image.isNull() && (image.width() < 1 || image.height() < 1))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // fonts for the stand-in's label, with no screen
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    static QTemporaryDir dir;
    if (!dir.isValid())
        std::abort();
    g_path = dir.filePath(QStringLiteral("picture"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    {
        QFile f(g_path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
            std::abort();
    }
    load("bmp");
    load("jpeg");
    load(QByteArray());

    const QString damaged = PictureFile::damagedText();
    for (const char *format : {"bmp", "dib", "jpeg", "jpg", "png", "gif"}) {
        const QString cause = PictureFile::completeness(bytes, format);
        if (!cause.isEmpty() && cause != damaged)
            std::abort();
    }

    if (size >= 2) {
        const QSize standInSize(1 + data[0] % 64, 1 + data[1] % 64);
        const QString label = QString::fromLatin1(bytes.mid(2, 3));
        const QImage standIn = PictureFile::standIn(standInSize, label);
        if (standIn.size() != standInSize)
            std::abort();
    }
    return 0;
}
