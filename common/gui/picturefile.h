#pragma once
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QString>

// Loading of picture files beside a program. The file is read through
// DataFile (regular files only, bounded), and a picture that the toolkit
// would show half-drawn (a cut-off bitmap or JPEG) counts as damaged.
namespace PictureFile {

// Loads `path` into *image. `format` ("bmp", "jpeg", ...) fixes the reader;
// empty lets the toolkit tell the format from the contents. On failure
// *image is null and the Russian cause is returned ("файла нет",
// "файл повреждён", ...).
QString load(const QString &path, QImage *image, const QByteArray &format = QByteArray());
// The same for a file's contents already read.
QString decode(const QByteArray &data, QImage *image, const QByteArray &format = QByteArray());

// A picture embedded in the program (":/shell/title.png"), read in `format`
// or, without one, in the format its name ends with, and never guessed from
// the content: a reader that may guess loads every format plugin at its
// first read.
QPixmap embedded(const QString &resource, const QByteArray &format = QByteArray());
// Decodes an embedded picture now, so that a later embedded() of it takes
// no time (while the pixmap cache keeps it).
void decodeAhead(const QString &resource, const QByteArray &format = QByteArray());

// The cause for a picture whose data cannot be decoded in full.
QString damagedText();

// Empty when `data` holds all of the picture its header announces;
// otherwise damagedText(). Checks bitmaps and JPEG.
QString completeness(const QByteArray &data, const QByteArray &format);

// A drawn stand-in for a picture that cannot be loaded: a framed square of
// `size` filled with `background`, with `label` in its middle.
QImage standIn(QSize size, const QString &label, const QColor &background = Qt::white);

} // namespace PictureFile
