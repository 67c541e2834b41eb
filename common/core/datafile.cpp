/*
 * Reads whole files and creates new ones through POSIX calls, reporting a failure as a Russian
 * phrase and success as an empty string. Both check and read go through openRegular, which takes
 * regular files within a size limit and hands the open descriptor to its caller to close. create
 * opens its file itself and never overwrites. A caller can put the returned phrase into
 * cannotOpenText to get a full sentence.
 */
#include "common/core/datafile.h"

#include "common/core/plural.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cerrno>
#include <cstring>
#include <limits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DataFile {
namespace {

// Uses megabytes only for exact multiples, so a size just over the limit still looks different:
// 1048576 gives "1 МБ", while 1048577 is written out in bytes.
QString sizeText(qint64 bytes)
{
    if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0)
        return QStringLiteral("%1 МБ").arg(bytes / (1024 * 1024));
    return Plural::counted(bytes, QStringLiteral("байт"), QStringLiteral("байта"), QStringLiteral("байт"));
}

// What a path that is not a regular file is, as the message names it.
QString notRegularText(const QString &path, const struct stat &st)
{
    QString what;
    if (S_ISDIR(st.st_mode))
        what = QStringLiteral("на месте файла папка");
    else if (S_ISFIFO(st.st_mode))
        what = QStringLiteral("это не обычный файл, а канал (FIFO)");
    else if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        what = QStringLiteral("это не обычный файл, а устройство");
    else if (S_ISSOCK(st.st_mode))
        what = QStringLiteral("это не обычный файл, а сокет");
    else
        what = QStringLiteral("это не обычный файл");
    const QFileInfo info(path);
    // stat() follows links, so st describes the target; the path itself has to be asked whether it
    // is a link. If so, the text is replaced by one that names the target.
    if (info.isSymLink()) {
        const QString target = info.symLinkTarget();
        what = S_ISDIR(st.st_mode)
                   ? QStringLiteral("на месте файла ссылка на папку %1").arg(target)
               : S_ISFIFO(st.st_mode)
                   ? QStringLiteral("это ссылка на канал (FIFO) %1").arg(target)
               : S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)
                   ? QStringLiteral("это ссылка на устройство %1").arg(target)
                   : QStringLiteral("это ссылка на необычный файл %1").arg(target);
    }
    return what;
}

// Opens without waiting: O_NONBLOCK keeps open() of a FIFO from blocking, and
// the file is taken only if fstat() shows a regular file.
int openRegular(const QString &path, qint64 limit, qint64 *size, QString *cause)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat st;
    // Looking before opening keeps a device or FIFO found here from being opened at all.
    if (::stat(native.constData(), &st) != 0) {
        *cause = causeText(errno);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        *cause = notRegularText(path, st);
        return -1;
    }
    // O_CLOEXEC keeps the descriptor out of programs started later, and O_NOCTTY keeps a terminal
    // from becoming the controlling one.
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        *cause = causeText(errno);
        return -1;
    }
    // the path may have been replaced between stat() and open()
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        *cause = notRegularText(path, st);
        ::close(fd);
        return -1;
    }
    // A negative limit turns the check off. A file of exactly the limit passes: with 100, size 100
    // is taken and 101 refused.
    if (limit >= 0 && st.st_size > limit) {
        *cause = tooLargeText(st.st_size, limit);
        ::close(fd);
        return -1;
    }
    *size = st.st_size;
    return fd;
}

} // namespace

QString cannotOpenText(const QString &path, const QString &cause)
{
    // Both values go into one arg() call, so a "%2" inside the path is not taken for a
    // placeholder.
    return QStringLiteral("Не удаётся открыть файл \"%1\": %2.").arg(path, cause);
}

// The phrases have no capital letter or full stop, as cannotOpenText sets them after a colon and
// adds the stop.
QString causeText(int error)
{
    switch (error) {
    case ENOENT:
        return QStringLiteral("файла нет");
    case ENOTDIR:
        return QStringLiteral("в пути к файлу на месте папки стоит файл");
    case EISDIR:
        return QStringLiteral("на месте файла папка");
    case EACCES:
    case EPERM:
        return QStringLiteral("нет прав на чтение");
    case ELOOP:
        return QStringLiteral("ссылки на файл замкнуты в круг");
    case ENAMETOOLONG:
        return QStringLiteral("слишком длинное имя файла");
    case EFBIG:
    case EOVERFLOW:
        return QStringLiteral("файл слишком велик");
    case ENOMEM:
        return QStringLiteral("не хватает памяти");
    case EEXIST:
        return QStringLiteral("такой файл уже есть");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("на диске нет места");
    case EROFS:
        return QStringLiteral("диск открыт только для чтения");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

QString tooLargeText(qint64 size, qint64 limit)
{
    return QStringLiteral("файл слишком велик (%1, допускается не больше %2)")
        .arg(sizeText(size), sizeText(limit));
}

// Really opens the file, so missing read rights show up too. The answer holds for this moment
// only; read makes the same checks again.
QString check(const QString &path, qint64 limit)
{
    QString cause;
    qint64 size = 0;
    const int fd = openRegular(path, limit, &size, &cause);
    if (fd >= 0)
        ::close(fd);
    return cause;
}

// On failure bytes is left empty, never partly filled, because the data is gathered apart and
// handed over at the end.
QString read(const QString &path, QByteArray *bytes, qint64 limit)
{
    bytes->clear();
    QString cause;
    qint64 size = 0;
    const int fd = openRegular(path, limit, &size, &cause);
    if (fd < 0)
        return cause;
    // Read at most one byte past the bound, so that a file that grows while
    // it is read is caught too.
    const qint64 bound = limit >= 0 ? limit : std::numeric_limits<qint64>::max() - 1;
    QByteArray data;
    data.reserve(int(qMin<qint64>(size, bound) + 1));
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            // A signal interrupted the call before it read anything, so it is simply repeated.
            if (errno == EINTR)
                continue;
            cause = causeText(errno);
            break;
        }
        if (n == 0)
            break;
        data.append(chunk, n);
        if (data.size() > bound) {
            cause = tooLargeText(data.size(), limit);
            break;
        }
    }
    ::close(fd);
    if (cause.isEmpty())
        *bytes = data;
    return cause;
}

QString create(const QString &path, const QByteArray &bytes)
{
    const QByteArray native = QFile::encodeName(path);
    // O_EXCL makes the open fail if the name is taken, even by a link that leads nowhere. Mode
    // 0600 gives access to the owner alone.
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        // Saved because lstat() below may change errno.
        const int error = errno;
        struct stat st;
        // With O_CREAT a missing file is no error, so ENOENT points at the folder and the wording
        // of causeText would mislead.
        if (error == ENOENT)
            return QStringLiteral("папки для файла нет");
        if (error == EEXIST && ::lstat(native.constData(), &st) == 0 && S_ISDIR(st.st_mode))
            return QStringLiteral("на месте файла папка");
        return causeText(error);
    }
    QString cause;
    qsizetype done = 0;
    // write() may take only part of the data, so done moves on by what was taken. After EINTR
    // neither branch applies and the loop tries again.
    while (done < bytes.size() && cause.isEmpty()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno != EINTR)
            cause = causeText(errno);
        else if (n > 0)
            done += n;
    }
    // Some write errors surface only at close(). An earlier cause is kept, as it came first.
    if (::close(fd) != 0 && cause.isEmpty())
        cause = causeText(errno);
    // The half-written file is removed; O_EXCL ensured that it was created here and held nothing
    // older.
    if (!cause.isEmpty())
        ::unlink(native.constData());
    return cause;
}

} // namespace DataFile
