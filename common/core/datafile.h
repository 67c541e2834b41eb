#pragma once
#include <QByteArray>
#include <QString>

// Reading of the data files beside a program (question files, pictures,
// pages). A file is opened only when it is a regular file or a link to one,
// without ever waiting on a pipe or a device, and is read only up to a bound.
// Failures come back as a short Russian cause for a message such as
// "Не удаётся прочитать файл X: <cause>.".
namespace DataFile {

// Bound for a file of text lines (a question file is a few kilobytes).
constexpr qint64 TextLimit = 4 * 1024 * 1024;
// Bound for a picture file.
constexpr qint64 PictureLimit = 64 * 1024 * 1024;

// Empty when `path` names a regular file (or a link to one) of at most
// `limit` bytes (no bound when limit < 0) that may be read; otherwise why not.
QString check(const QString &path, qint64 limit = -1);

// Reads the whole file into *bytes after the checks of check(); on failure
// *bytes is left empty and the cause is returned.
QString read(const QString &path, QByteArray *bytes, qint64 limit);

// Writes a new file (never one that is there already); on failure nothing
// stays behind and the cause is returned.
QString create(const QString &path, const QByteArray &bytes);

// The Russian cause for a system error number (errno); the system's own text
// only for the rare ones.
QString causeText(int error);

// "файл слишком велик (N байт, допускается не больше M)".
QString tooLargeText(qint64 size, qint64 limit);

// The message of a data file that could not be read: "Не удаётся открыть
// файл "path": cause."
QString cannotOpenText(const QString &path, const QString &cause);

} // namespace DataFile
