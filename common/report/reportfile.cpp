#include "common/report/reportfile.h"

#include "common/core/messages.h"
#include "common/report/reportcanvas.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLayout>
#include <QLineEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QPageLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QStandardPaths>
#include <QScreen>
#include <QTimer>
#include <QRandomGenerator>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace LabReport {

namespace {

// One device unit a point: fonts given in points (as the programs' own
// drawings give them) then come out at their size. The pages stay vector
// drawings with coordinates in fractions of a point.
const int kResolution = 72;

FileChooser &fileChooserSlot()
{
    static FileChooser chooser;
    return chooser;
}

PrinterChooser &printerChooserSlot()
{
    static PrinterChooser chooser;
    return chooser;
}

ConclusionsAsker &conclusionsAskerSlot()
{
    static ConclusionsAsker asker;
    return asker;
}

// What was typed in the conclusions window in this run, and what the
// report in the making prints.
QString &typedConclusions()
{
    static QString text;
    return text;
}

QString &currentConclusions()
{
    static QString text;
    return text;
}

// The conclusions' text field: Enter starts a new line, Ctrl+Enter goes on.
class ConclusionsEdit : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
    std::function<void()> onCtrlEnter;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            && (event->modifiers() & Qt::ControlModifier) && onCtrlEnter) {
            onCtrlEnter();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }
};

// The conclusions window first; then `go` with the road's own steps.
void askConclusions(QWidget *parent, const std::function<void()> &go)
{
    auto done = [go](bool ok, const QString &text) {
        if (!ok)
            return;
        currentConclusions() = text;
        go();
    };
    if (conclusionsAskerSlot())
        conclusionsAskerSlot()(parent, typedConclusions(), done);
    else
        openConclusionsDialog(parent, typedConclusions(), done);
}

QString nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// What a failure adds to its cause: the report is not saved, or not printed.
enum class Purpose { Save, Print };

void fail(const QString &text, Purpose purpose)
{
    Messages::info(text + (purpose == Purpose::Save ? QStringLiteral(" Отчёт не сохранён.")
                                                    : QStringLiteral(" Отчёт не напечатан.")));
}

QString tooLongPathText(const QString &path)
{
    return QStringLiteral("Путь «%1» длиннее, чем допускает система. Выберите папку ближе к началу диска "
                          "или имя короче.")
        .arg(nativePath(path));
}

QString notRegularText(const QString &path)
{
    return QStringLiteral("«%1» — не обычный файл, а устройство или канал; его нельзя заменить отчётом. "
                          "Выберите другое имя.")
        .arg(nativePath(path));
}

// What a name leads to when it is checked: the file written in the end
// (the links there then followed), and what was there, so that the write
// replaces that and nothing else.
struct Target {
    QString path;   // as the student named it, for the messages
    QString folder; // the folder of the file written
    QString name;   // its name in that folder
    dev_t folderDevice = 0;
    ino_t folderInode = 0;
    bool exists = false; // a regular file there, to be replaced
    dev_t device = 0;
    ino_t inode = 0;
    timespec changed = {}; // a file made anew in its place may get its inode
    mode_t mode = 0;
};

bool sameFile(const struct stat &st, const Target &target)
{
    return S_ISREG(st.st_mode) && st.st_dev == target.device && st.st_ino == target.inode
           && st.st_ctim.tv_sec == target.changed.tv_sec && st.st_ctim.tv_nsec == target.changed.tv_nsec;
}

enum class Found { Ok, Refused };

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

// The folder part of path that is no folder: the first one that is a
// regular file (or something else that is not a folder), or empty.
QString notAFolder(const QString &folder)
{
    const QStringList parts = folder.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString at;
    for (const QString &part : parts) {
        at += QLatin1Char('/') + part;
        struct stat st = {};
        if (::stat(encoded(at).constData(), &st) != 0)
            return QString();
        if (!S_ISDIR(st.st_mode))
            return at;
    }
    return QString();
}

// The file the name leads to, each link on the way read as it is now;
// empty with errno set (ELOOP for links that lead round in a circle).
QString followLinks(const QString &path)
{
    QString at = path;
    for (int depth = 0; depth < 40; ++depth) {
        struct stat st = {};
        if (::lstat(encoded(at).constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return at; // the end of the chain, there or not
        char buf[PATH_MAX];
        const ssize_t n = ::readlink(encoded(at).constData(), buf, sizeof buf - 1);
        if (n < 0)
            return QString();
        const QString link = QFile::decodeName(QByteArray(buf, int(n)));
        at = QDir::cleanPath(QDir::isAbsolutePath(link) ? link : QFileInfo(at).absolutePath() + QLatin1Char('/') + link);
    }
    errno = ELOOP;
    return QString();
}

bool nameTooLong(const QString &path)
{
    if (encoded(path).size() >= PATH_MAX)
        return true;
    const QStringList parts = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &part : parts)
        if (encoded(part).size() > NAME_MAX)
            return true;
    return false;
}

// Checks what the name leads to and tells why it cannot be written. Every
// look is a stat: nothing is opened, so nothing can wait for a reader.
Found examine(const QString &path, Purpose purpose, Target &target)
{
    const QFileInfo info(path);
    if (info.fileName().trimmed().isEmpty()) {
        fail(QStringLiteral("Не задано имя файла отчёта. Введите имя файла."), purpose);
        return Found::Refused;
    }
    const QString absolute = QDir::cleanPath(info.absoluteFilePath());
    target.path = absolute;
    if (encoded(absolute).size() >= PATH_MAX) {
        fail(tooLongPathText(absolute), purpose);
        return Found::Refused;
    }
    errno = 0;
    const QString end = followLinks(absolute);
    if (end.isEmpty()) {
        if (errno == ELOOP)
            fail(QStringLiteral("«%1» — ссылка, которая ведёт по кругу (ссылки указывают друг на друга); "
                                "её нельзя заменить отчётом. Выберите другое имя.")
                     .arg(nativePath(absolute)),
                 purpose);
        else if (errno == ENAMETOOLONG)
            fail(tooLongPathText(absolute), purpose);
        else
            fail(QStringLiteral("Не удаётся прочитать ссылку «%1». Выберите другое имя.").arg(nativePath(absolute)), purpose);
        return Found::Refused;
    }
    const QFileInfo endInfo(end);
    for (const QString &name : {info.fileName(), endInfo.fileName()})
        if (encoded(name).size() > NAME_MAX) {
            fail(QStringLiteral("Имя файла «%1» слишком длинное. Выберите имя короче.").arg(name), purpose);
            return Found::Refused;
        }
    if (nameTooLong(end)) {
        fail(tooLongPathText(end), purpose);
        return Found::Refused;
    }
    target.folder = endInfo.absolutePath();
    target.name = endInfo.fileName();

    struct stat st = {};
    if (::lstat(encoded(end).constData(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) {
            fail(QStringLiteral("«%1» — это папка, а не файл. Введите имя файла.").arg(nativePath(absolute)), purpose);
            return Found::Refused;
        }
        if (!S_ISREG(st.st_mode)) {
            fail(notRegularText(absolute), purpose);
            return Found::Refused;
        }
        target.exists = true;
        target.device = st.st_dev;
        target.inode = st.st_ino;
        target.changed = st.st_ctim;
        target.mode = st.st_mode;
    }
    struct stat folder = {};
    if (::stat(encoded(target.folder).constData(), &folder) != 0 || !S_ISDIR(folder.st_mode)) {
        const int err = errno;
        const QString file = notAFolder(target.folder);
        if (!file.isEmpty())
            fail(QStringLiteral("«%1» — это файл, а не папка. Выберите другую папку.").arg(nativePath(file)), purpose);
        else if (err == ENAMETOOLONG)
            fail(tooLongPathText(end), purpose);
        else if (err == EACCES)
            fail(QStringLiteral("Нет прав на доступ к папке «%1». Выберите другую папку.").arg(nativePath(target.folder)),
                 purpose);
        else
            fail(QStringLiteral("Папка «%1» не существует. Выберите другую папку.").arg(nativePath(target.folder)),
                 purpose);
        return Found::Refused;
    }
    target.folderDevice = folder.st_dev;
    target.folderInode = folder.st_ino;
    return Found::Ok;
}

void noRoom(const Target &target, Purpose purpose)
{
    fail(QStringLiteral("На диске не хватает места для файла «%1». Освободите место или выберите другой диск.")
             .arg(nativePath(target.path)),
         purpose);
}

void noRights(const Target &target, Purpose purpose)
{
    fail(QStringLiteral("Нет прав на запись в папку «%1» или в файл «%2». Выберите другую папку.")
             .arg(nativePath(target.folder), target.name),
         purpose);
}

void changed(const Target &target, Purpose purpose)
{
    fail(QStringLiteral("«%1» изменился, пока готовился отчёт: на этом месте теперь другой файл или ссылка, "
                        "и отчёт его не заменил. Выберите имя ещё раз.")
             .arg(nativePath(target.path)),
         purpose);
}

// err: errno of a failed create or write.
void writeFailed(const Target &target, int err, Purpose purpose)
{
    if (err == EACCES || err == EPERM || err == EROFS) {
        noRights(target, purpose);
        return;
    }
    if (err == ENOSPC || err == EDQUOT) {
        noRoom(target, purpose);
        return;
    }
    fail(QStringLiteral("Не удаётся записать файл «%1» (%2).").arg(nativePath(target.path), QString::fromLocal8Bit(std::strerror(err))),
         purpose);
}

// The entry `name` of the open folder is still what was checked: the same
// regular file, or nothing.
bool unchanged(int folder, const Target &target)
{
    struct stat st = {};
    if (::fstatat(folder, encoded(target.name).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return !target.exists && errno == ENOENT;
    return target.exists && sameFile(st, target);
}

// A closed file descriptor at the end of a scope.
struct Fd {
    int fd = -1;
    ~Fd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

enum class Written { Yes, Refused, NotDrawn };

// Writes the pages into a new file beside the target and puts it in the
// target's place only if that place still holds what was checked (asked
// about): the folder opened once and every step relative to it, no link
// followed, the exchange undone if another file had taken the place.
Written writeTarget(const Target &target, const Draw &draw, const QString &documentTitle, Purpose purpose,
                    const Attach &attach)
{
    // the links on the way must still lead where they led
    if (followLinks(target.path) != QDir(target.folder).filePath(target.name)) {
        changed(target, purpose);
        return Written::Refused;
    }
    Fd folder;
    folder.fd = ::open(encoded(target.folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK);
    struct stat st = {};
    if (folder.fd < 0 || ::fstat(folder.fd, &st) != 0 || st.st_dev != target.folderDevice
        || st.st_ino != target.folderInode || !unchanged(folder.fd, target)) {
        changed(target, purpose);
        return Written::Refused;
    }
    const QByteArray name = encoded(target.name);
    if (target.exists && ::faccessat(folder.fd, name.constData(), W_OK, AT_EACCESS) != 0) {
        noRights(target, purpose);
        return Written::Refused;
    }
    // a scratch name of its own in the same folder
    QByteArray scratch;
    Fd out;
    for (int attempt = 0; attempt < 100 && out.fd < 0; ++attempt) {
        scratch = QByteArrayLiteral(".report-") + QByteArray::number(QRandomGenerator::global()->generate(), 36)
                  + QByteArrayLiteral(".part");
        out.fd = ::openat(folder.fd, scratch.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (out.fd < 0 && errno != EEXIST)
            break;
    }
    if (out.fd < 0) {
        writeFailed(target, errno, purpose);
        return Written::Refused;
    }
    auto dropScratch = [&] { ::unlinkat(folder.fd, scratch.constData(), 0); };
    if (target.exists)
        ::fchmod(out.fd, target.mode & 07777);
    bool drawn = false;
    int err = 0;
    {
        QFile file;
        if (!file.open(out.fd, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) {
            dropScratch();
            writeFailed(target, EIO, purpose);
            return Written::Refused;
        }
        {
            QPdfWriter writer(&file);
            writer.setResolution(kResolution);
            writer.setTitle(documentTitle);
            writer.setCreator(QStringLiteral("Лабораторная работа"));
            // before the first page: the writer lists its files at the start
            if (attach) {
                const Attachment attached = attach();
                if (!attached.fileName.isEmpty())
                    writer.addFileAttachment(attached.fileName, attached.data, attached.mimeType);
            }
            prepareDevice(writer);
            Canvas canvas(writer);
            if (canvas.active()) {
                draw(canvas);
                drawn = canvas.finish();
            }
        }
        errno = 0;
        if (!file.flush() || file.error() != QFileDevice::NoError)
            err = errno ? errno : (file.error() == QFileDevice::ResourceError ? ENOSPC : EIO);
    }
    if (!drawn) {
        dropScratch();
        fail(QStringLiteral("Не удаётся построить страницы отчёта."), purpose);
        return Written::NotDrawn;
    }
    if (err == 0 && ::fsync(out.fd) != 0)
        err = errno;
    if (err == 0 && ::close(std::exchange(out.fd, -1)) != 0)
        err = errno;
    if (err != 0) {
        dropScratch();
        writeFailed(target, err, purpose);
        return Written::Refused;
    }
    // into the target's place, if it still holds what was checked
    if (!unchanged(folder.fd, target)) {
        dropScratch();
        changed(target, purpose);
        return Written::Refused;
    }
    if (target.exists) {
        if (::renameat2(folder.fd, scratch.constData(), folder.fd, name.constData(), RENAME_EXCHANGE) == 0) {
            // what came out of the place must be the file asked about (its
            // change time is the exchange's now)
            struct stat old = {};
            if (::fstatat(folder.fd, scratch.constData(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode)
                && old.st_dev == target.device && old.st_ino == target.inode) {
                dropScratch();
                return Written::Yes;
            }
            ::renameat2(folder.fd, scratch.constData(), folder.fd, name.constData(), RENAME_EXCHANGE);
            dropScratch();
            changed(target, purpose);
            return Written::Refused;
        }
        // a file system that cannot exchange: the place was checked just now
        if (::renameat(folder.fd, scratch.constData(), folder.fd, name.constData()) == 0)
            return Written::Yes;
    } else {
        if (::renameat2(folder.fd, scratch.constData(), folder.fd, name.constData(), RENAME_NOREPLACE) == 0)
            return Written::Yes;
        if (errno == EEXIST) {
            dropScratch();
            changed(target, purpose);
            return Written::Refused;
        }
        // no such renaming there: a second name never replaces one
        if (::linkat(folder.fd, scratch.constData(), folder.fd, name.constData(), 0) == 0) {
            dropScratch();
            return Written::Yes;
        }
        if (errno == EEXIST) {
            dropScratch();
            changed(target, purpose);
            return Written::Refused;
        }
        if (::renameat(folder.fd, scratch.constData(), folder.fd, name.constData()) == 0)
            return Written::Yes;
    }
    err = errno;
    dropScratch();
    writeFailed(target, err, purpose);
    return Written::Refused;
}

// The name as the student typed it, taken as the save takes it: spaces
// round it dropped, "~" for the home folder, relative to `folder`, ".pdf"
// added when it has no suffix. Empty when nothing but spaces was typed.
QString pathFromTyped(const QString &typed, const QString &folder)
{
    QString path = typed.trimmed();
    if (path.isEmpty())
        return QString();
    if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/")))
        path = QDir::homePath() + path.mid(1);
    if (QDir::isRelativePath(path))
        path = QDir(folder).absoluteFilePath(path);
    const QFileInfo info(path);
    if (!info.fileName().trimmed().isEmpty() && info.suffix().isEmpty() && !info.isDir())
        path += QStringLiteral(".pdf");
    return path;
}

// The name checked, and the question asked when a file is there: the
// target to write, or nothing after a refusal (told) or "Нет".
std::optional<Target> agreedTarget(const QString &path, Purpose purpose)
{
    Target target;
    if (path.trimmed().isEmpty()) {
        fail(QStringLiteral("Не задано имя файла отчёта. Введите имя файла."), purpose);
        return std::nullopt;
    }
    if (examine(path, purpose, target) != Found::Ok)
        return std::nullopt;
    if (target.exists
        && !Messages::confirm(QStringLiteral("Файл «%1» уже существует. Заменить его?").arg(nativePath(target.path)),
                              QPoint(-1, -1), Messages::Answers::YesNo))
        return std::nullopt;
    return target;
}

// The nearest folder of path that exists.
QString existingFolder(const QString &path)
{
    QString folder = QFileInfo(path).absolutePath();
    while (!QFileInfo(folder).isDir() && !QDir(folder).isRoot())
        folder = QFileInfo(folder).absolutePath();
    return folder;
}

// Qt's save dialog, but the name typed is taken as it stands: Qt's own
// reading takes "…" for a list of several files (`rep "1".pdf` would be
// "1.pdf"), and refuses a name too long for the folder without a word. Here
// the dialog closes with the typed path and the save tells what is wrong.
class SaveDialog : public QFileDialog {
public:
    SaveDialog(QWidget *parent, const QString &title) : QFileDialog(parent, title) {}

    QString picked;

    // Keeps "Сохранить" enabled while a name is typed.
    void keepSaveEnabled()
    {
        m_edit = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        auto *box = findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        m_save = box ? box->button(QDialogButtonBox::Save) : nullptr;
        if (m_save)
            m_save->installEventFilter(this);
        // after Qt's own handler, which may have left it disabled
        if (m_edit)
            connect(m_edit, &QLineEdit::textChanged, this, [this] { enableSave(); });
    }

    void enableSave()
    {
        if (m_save && m_edit && !m_save->isEnabled() && !m_edit->text().isEmpty())
            m_save->setEnabled(true);
    }

    void accept() override
    {
        const QString typed = m_edit ? m_edit->text() : QString();
        if (typed.isEmpty()) {
            QFileDialog::accept();
            return;
        }
        // a name of spaces alone is refused as the print dialog refuses it
        const QString path = pathFromTyped(typed, directory().absolutePath());
        if (path.isEmpty()) {
            fail(QStringLiteral("Не задано имя файла отчёта. Введите имя файла."), Purpose::Save);
            return;
        }
        const QFileInfo info(path);
        if (info.isDir()) {
            setDirectory(info.absoluteFilePath());
            m_edit->clear();
            return;
        }
        picked = path;
        QDialog::accept();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_save && event->type() == QEvent::EnabledChange)
            enableSave();
        return QFileDialog::eventFilter(watched, event);
    }

private:
    QPointer<QLineEdit> m_edit;
    QPointer<QPushButton> m_save;
};

// Closes a dialog (as "Отмена" does) when the window it was opened over is
// closed or hidden; a window only made an icon keeps it.
class CloseWithWindow : public QObject {
public:
    CloseWithWindow(QDialog *dialog, QWidget *window) : QObject(dialog), m_dialog(dialog), m_window(window)
    {
        if (window)
            window->installEventFilter(this);
    }
    ~CloseWithWindow() override
    {
        if (m_window)
            m_window->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Hide && !event->spontaneous())
            closeDialog();
        return false;
    }

private:
    // A question the dialog asks (a box of its own, modal) is answered
    // first: the box is the dialog's child and goes when the dialog goes.
    void closeDialog()
    {
        if (!m_dialog || !m_dialog->isVisible())
            return;
        for (QObject *o = QApplication::activeModalWidget(); o; o = o->parent())
            if (o == m_dialog && o != QApplication::activeModalWidget()) {
                QTimer::singleShot(100, this, [this] { closeDialog(); });
                return;
            }
        m_dialog->reject();
    }

    QPointer<QDialog> m_dialog;
    QPointer<QWidget> m_window;
};

void closeWithWindow(QDialog *dialog, QWidget *parent)
{
    if (parent)
        new CloseWithWindow(dialog, parent->window());
}

// Qt's print dialog with the output file's whole name in sight as far as
// the screen allows, and the file checked by the save's own code before Qt
// could open it to try it (opening a named pipe would wait for a reader for
// ever): a name that is no regular file is refused, and an existing file is
// replaced only after the save's question.
class PrintDialog : public QPrintDialog {
public:
    PrintDialog(QPrinter *printer, QWidget *parent) : QPrintDialog(printer, parent)
    {
        // "Печать" goes to accept() below instead of Qt's check of the fields,
        // which opens the output file
        const auto boxes = findChildren<QDialogButtonBox *>();
        for (QDialogButtonBox *box : boxes)
            if (QObject::disconnect(box, SIGNAL(accepted()), this, SLOT(_q_checkFields())))
                connect(box, &QDialogButtonBox::accepted, this, [this] { print(); });
    }

    // The file agreed on for printing into, once the dialog is accepted.
    std::optional<Target> target;

    void accept() override
    {
        if (QLineEdit *edit = fileField(); edit && edit->isEnabled()) {
            // relative to the home folder, as Qt takes it
            const QString path = pathFromTyped(edit->text(), QDir::homePath());
            // the window closed while the question was open takes the dialog
            // with it
            const QPointer<PrintDialog> alive(this);
            std::optional<Target> agreed = agreedTarget(path, Purpose::Print);
            if (!alive || !isVisible())
                return;
            target = std::move(agreed);
            if (!target)
                return;
            edit->setText(path);
        }
        QPrintDialog::accept();
    }

    QLineEdit *fileField() const { return findChild<QLineEdit *>(QStringLiteral("filename")); }

protected:
    void showEvent(QShowEvent *event) override
    {
        QPrintDialog::showEvent(event);
        QLineEdit *edit = fileField();
        if (!edit || m_fitted)
            return;
        m_fitted = true;
        fitFileField();
        connect(edit, &QLineEdit::textChanged, this, [this] { fitFileField(); });
    }

private:
    void print()
    {
        QLineEdit *edit = fileField();
        if (edit && edit->isEnabled())
            accept();
        else // a printer: Qt's own checks, which open no file then
            QMetaObject::invokeMethod(this, "_q_checkFields");
    }

    // The field as wide as its text: the dialog widened by what the field
    // lacks (the field takes the width the dialog gains), never beyond the
    // screen and kept on it; narrower again for a shorter name, down to the
    // width Qt gives it.
    void fitFileField()
    {
        QLineEdit *edit = fileField();
        const QScreen *shown = screen();
        if (!edit || !shown)
            return;
        const QRect room = shown->availableGeometry().adjusted(kScreenMargin, kScreenMargin, -kScreenMargin, -kScreenMargin);
        const QFontMetrics metrics = edit->fontMetrics();
        const int wanted = metrics.horizontalAdvance(edit->text()) + 4 * metrics.averageCharWidth();
        const int natural = qMax(sizeHint().width(), minimumSizeHint().width());
        const int width = qBound(natural, this->width() + wanted - edit->width(), qMax(natural, room.width()));
        const int height = qMin(qMax(this->height(), sizeHint().height()), room.height());
        if (width != this->width() || height != this->height())
            resize(width, height);
        // on the screen, frame included
        const QRect frame = frameGeometry();
        QPoint at = frame.topLeft();
        at.setX(qBound(room.left(), at.x(), qMax(room.left(), room.right() + 1 - frame.width())));
        at.setY(qBound(room.top(), at.y(), qMax(room.top(), room.bottom() + 1 - frame.height())));
        if (at != frame.topLeft())
            move(at);
    }

    // Room kept free at the screen's edges.
    static constexpr int kScreenMargin = 8;
    bool m_fitted = false;
};

} // namespace

QString saveDialogTitle()
{
    return QStringLiteral("Сохранить отчёт в PDF…");
}

QString printDialogTitle()
{
    return QStringLiteral("Печать отчёта…");
}

QString suggestedFileName(const QString &surname, const QDate &date)
{
    QString name = surname.trimmed();
    static const QString bad = QStringLiteral("/\\:*?\"<>|");
    for (QChar &c : name)
        if (bad.contains(c) || c.unicode() < 0x20)
            c = QLatin1Char('_');
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    QString file = QStringLiteral("Отчёт_");
    if (!name.isEmpty())
        file += name + QLatin1Char('_');
    return file + date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".pdf");
}

QString suggestedPath(const QString &surname, const QDate &date)
{
    // the documents folder, or the home folder when there is none
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return QDir(folder).filePath(suggestedFileName(surname, date));
}

void prepareDevice(QPagedPaintDevice &device)
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
}

bool writePdf(const QString &path, const Draw &draw, const QString &documentTitle, const Attach &attach)
{
    Target target;
    if (examine(path, Purpose::Save, target) != Found::Ok)
        return false;
    return writeTarget(target, draw, documentTitle, Purpose::Save, attach) == Written::Yes;
}

FileChooser setFileChooser(FileChooser chooser)
{
    FileChooser previous = fileChooserSlot();
    fileChooserSlot() = std::move(chooser);
    return previous;
}

PrinterChooser setPrinterChooser(PrinterChooser chooser)
{
    PrinterChooser previous = printerChooserSlot();
    printerChooserSlot() = std::move(chooser);
    return previous;
}

ConclusionsAsker setConclusionsAsker(ConclusionsAsker asker)
{
    ConclusionsAsker previous = conclusionsAskerSlot();
    conclusionsAskerSlot() = std::move(asker);
    return previous;
}

QString reportConclusions()
{
    return currentConclusions();
}

QString conclusionsTitle()
{
    return QStringLiteral("Выводы по работе");
}

QDialog *openConclusionsDialog(QWidget *parent, const QString &before,
                               std::function<void(bool go, const QString &text)> done)
{
    auto *dialog = new QDialog(parent);
    dialog->setWindowTitle(conclusionsTitle());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    closeWithWindow(dialog, parent);
    dialog->setWindowModality(Qt::WindowModal);
    auto *layout = new QVBoxLayout(dialog);
    auto *note = new QLabel(QStringLiteral("Напишите выводы по работе: они войдут в отчёт вместо строк для записи "
                                           "от руки. «Пропустить» — оставить строки. Отчёт: Ctrl+S — сохранить в "
                                           "PDF, Ctrl+P — напечатать."),
                            dialog);
    note->setWordWrap(true);
    auto *edit = new ConclusionsEdit(dialog);
    edit->onCtrlEnter = [dialog] { dialog->accept(); };
    edit->setObjectName(QStringLiteral("conclusions"));
    edit->setAccessibleName(QStringLiteral("Выводы"));
    edit->setPlainText(before);
    edit->setTabChangesFocus(true);
    note->setBuddy(edit);
    auto *buttons = new QDialogButtonBox(dialog);
    QPushButton *next = buttons->addButton(QStringLiteral("Далее"), QDialogButtonBox::AcceptRole);
    QPushButton *skip = buttons->addButton(QStringLiteral("Пропустить"), QDialogButtonBox::ActionRole);
    buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    next->setDefault(true);
    layout->addWidget(note);
    layout->addWidget(edit, 1);
    layout->addWidget(buttons);
    dialog->resize(520, 340);
    auto finish = std::make_shared<std::function<void(bool, const QString &)>>(std::move(done));
    QObject::connect(skip, &QPushButton::clicked, dialog, [dialog] { dialog->done(2); });
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    QObject::connect(dialog, &QDialog::finished, dialog, [edit, finish](int result) {
        const QString text = edit->toPlainText();
        if (result != QDialog::Rejected)
            typedConclusions() = text; // kept for the next report of the run
        if (result == QDialog::Rejected)
            return;
        // the road goes on once the window has closed
        const bool typed = result == QDialog::Accepted;
        QTimer::singleShot(0, qApp, [finish, typed, text] { (*finish)(true, typed ? text : QString()); });
    });
    dialog->open();
    edit->setFocus(Qt::OtherFocusReason);
    return dialog;
}

QFileDialog *openSaveDialog(QWidget *parent, const QString &suggested, std::function<void(const QString &path)> chosen)
{
    auto *dialog = new SaveDialog(parent, saveDialogTitle());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    closeWithWindow(dialog, parent);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // The question before replacing a file is asked in Russian after the
    // dialog closes.
    dialog->setOption(QFileDialog::DontConfirmOverwrite);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilter(QStringLiteral("Документ PDF (*.pdf)"));
    dialog->setDefaultSuffix(QStringLiteral("pdf"));
    dialog->setLabelText(QFileDialog::LookIn, QStringLiteral("Папка:"));
    dialog->setLabelText(QFileDialog::FileName, QStringLiteral("Имя файла:"));
    dialog->setLabelText(QFileDialog::FileType, QStringLiteral("Тип файла:"));
    dialog->setLabelText(QFileDialog::Accept, QStringLiteral("Сохранить"));
    dialog->setLabelText(QFileDialog::Reject, QStringLiteral("Отмена"));
    dialog->keepSaveEnabled();
    // a folder that is gone gives way to the nearest one still there
    dialog->setDirectory(existingFolder(suggested));
    dialog->selectFile(QFileInfo(suggested).fileName());
    dialog->enableSave();
    // The file is written once the dialog has closed, so that its messages
    // stand alone on the screen.
    QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [dialog](const QString &path) {
        if (dialog->picked.isEmpty())
            dialog->picked = path;
    });
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, chosen = std::move(chosen)](int result) {
        const QString picked = dialog->picked;
        if (result != QDialog::Accepted || picked.isEmpty())
            return;
        QTimer::singleShot(0, qApp, [picked, chosen] { chosen(picked); });
    });
    dialog->open();
    // The file name field takes the keys as soon as the dialog is up.
    if (auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))) {
        edit->setFocus(Qt::OtherFocusReason);
        QPointer<QLineEdit> guard(edit);
        QTimer::singleShot(0, edit, [guard] {
            if (guard) {
                guard->setFocus(Qt::OtherFocusReason);
                guard->selectAll();
            }
        });
    }
    return dialog;
}

namespace {

// The save dialog (or its seam) opened on `suggested`; after a refusal it
// opens again on the name refused, so that another folder or name is one
// step away.
void chooseAndSave(QPointer<QWidget> parent, const QString &suggested, const Draw &draw, const QString &documentTitle,
                   const Attach &attach)
{
    auto chosen = [parent, draw, documentTitle, attach](const QString &picked) {
        const QString path = pathFromTyped(picked, QDir::homePath());
        const std::optional<Target> target = agreedTarget(path, Purpose::Save);
        if (!target) {
            chooseAndSave(parent, path.isEmpty() ? picked : path, draw, documentTitle, attach);
            return;
        }
        switch (writeTarget(*target, draw, documentTitle, Purpose::Save, attach)) {
        case Written::Yes:
            Messages::info(QStringLiteral("Отчёт сохранён в файл «%1».").arg(nativePath(target->path)));
            break;
        case Written::Refused:
            chooseAndSave(parent, target->path, draw, documentTitle, attach);
            break;
        case Written::NotDrawn:
            break;
        }
    };
    if (fileChooserSlot())
        fileChooserSlot()(parent, suggested, chosen);
    else
        openSaveDialog(parent, suggested, chosen);
}

} // namespace

void saveReport(QWidget *parent, const QString &surname, const Draw &draw, const QString &documentTitle,
                const Attach &attach)
{
    QPointer<QWidget> guard(parent);
    askConclusions(parent, [guard, surname, draw, documentTitle, attach] {
        chooseAndSave(guard, suggestedPath(surname), draw, documentTitle, attach);
    });
}

QString noPrinterText()
{
    return QStringLiteral("Принтер не установлен. Отчёт можно сохранить в PDF клавишами Ctrl+S "
                          "или напечатать в файл PDF в окне печати.");
}

namespace {

void printAfterConclusions(QWidget *parent, const Draw &draw, const QString &documentTitle, const QString &surname,
                           const Attach &attach)
{
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    printer->setResolution(kResolution);
    printer->setDocName(documentTitle);
    prepareDevice(*printer);
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        Messages::info(noPrinterText());
        // the file the save would suggest, rather than Qt's bare home folder
        printer->setOutputFileName(suggestedPath(surname));
    }
    // the file the print dialog agreed on (the seam's choice is checked and
    // asked about here)
    auto agreed = std::make_shared<std::optional<Target>>();
    auto accepted = [printer, draw, documentTitle, agreed, attach](bool ok) {
        if (!ok)
            return;
        // Printed to a file, the pages go through the save's own checks and
        // writing: the file appears only when complete, and a failure is told.
        if (printer->outputFormat() == QPrinter::PdfFormat || !printer->outputFileName().isEmpty()) {
            std::optional<Target> target = *agreed;
            if (!target)
                target = agreedTarget(pathFromTyped(printer->outputFileName(), QDir::homePath()), Purpose::Print);
            if (target && writeTarget(*target, draw, documentTitle, Purpose::Print, attach) == Written::Yes)
                Messages::info(QStringLiteral("Отчёт напечатан в файл «%1».").arg(nativePath(target->path)));
            return;
        }
        Canvas canvas(*printer);
        if (!canvas.active()) {
            Messages::info(QStringLiteral("Не удаётся начать печать: принтер недоступен. Отчёт не напечатан."));
            return;
        }
        draw(canvas);
        if (!canvas.finish())
            Messages::info(QStringLiteral("Печать прервана: принтер сообщил об ошибке."));
        else
            Messages::info(QStringLiteral("Отчёт отправлен на принтер «%1».").arg(printer->printerName()));
    };
    if (printerChooserSlot()) {
        printerChooserSlot()(parent, *printer, accepted);
        return;
    }
    auto *dialog = new PrintDialog(printer.get(), parent);
    dialog->setWindowTitle(printDialogTitle());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    closeWithWindow(dialog, parent);
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, printer, accepted, agreed](int result) {
        *agreed = dialog->target;
        accepted(result == QDialog::Accepted);
    });
    dialog->open();
}

} // namespace

void printReport(QWidget *parent, const Draw &draw, const QString &documentTitle, const QString &surname,
                 const Attach &attach)
{
    QPointer<QWidget> guard(parent);
    askConclusions(parent, [guard, draw, documentTitle, surname, attach] {
        printAfterConclusions(guard, draw, documentTitle, surname, attach);
    });
}

} // namespace LabReport
