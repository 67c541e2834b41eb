// The report's file: the suggested name, the save dialog, the question
// before replacing a file, and every failure with its message and nothing
// left behind.
#include "common/core/messages.h"
#include "common/report/reportcanvas.h"
#include "common/report/reportfile.h"
#include "common/report/tests/pdftext.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Drives the saving and printing of a report from end to end and checks the message shown, what
// then stands in the folder, and whether the dialog is still there. The helpers before the test
// class answer dialogs in the user's place, build awkward surroundings (a full disk, very deep
// folders, pipes and devices) and undo their set-up in their destructors. Where a test wants the
// real dialogs, it finds them by type and object name among the window's children and types into
// them. A Messages::Recorder or handler is put in place before a report is started, so that no
// message or question waits for a person.
void textRows(LabReport::Canvas &c, int rows)
{
    c.title(QStringLiteral("Проба"));
    LabReport::Table t;
    t.header = {QStringLiteral("A"), QStringLiteral("B")};
    for (int i = 0; i < rows; ++i)
        t.rows << QStringList{QString::number(i), QStringLiteral("строка %1").arg(i)};
    c.table(t);
}

QStringList entries(const QString &folder)
{
    // Hidden and System bring in what a plain listing leaves out: scratch files with a dot in
    // front, links that lead nowhere, pipes and devices. Tests compare this list before and after
    // a failure, so a leftover of such a kind shows.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Uses the file chooser seam to answer the save dialog: with each path in
// turn, then as if cancelled.
struct ChooserAnswer {
    explicit ChooserAnswer(const QStringList &paths) : answers(paths)
    {
        // The lambda keeps this, so the object must stay where it was made and outlive the saving.
        // The chooser found here goes back in the destructor, which also undoes a
        // setFileChooser({}) made later by a test that wants the real dialog.
        previous = LabReport::setFileChooser(
            [this](QWidget *, const QString &s, std::function<void(const QString &)> chosen) {
                // The suggestion is noted and the answer taken off the list before chosen() runs,
                // as chosen() may lead to the next opening of the dialog within the same call.
                // With the list empty chosen() is not called, which stands for a cancelled dialog
                // and ends the retries.
                suggestions << s;
                if (!answers.isEmpty())
                    chosen(answers.takeFirst());
            });
    }
    explicit ChooserAnswer(const QString &path) : ChooserAnswer(QStringList{path}) {}
    ~ChooserAnswer() { LabReport::setFileChooser(previous); }
    LabReport::FileChooser previous;
    QStringList answers;
    QStringList suggestions; // what each opening of the dialog was given
};

// Answers the print dialog: printing into the PDF file `path`.
struct PrintToFile {
    explicit PrintToFile(const QString &path)
    {
        // The printer gets its format and file before done(true), as printing may start inside
        // that call. path is captured by value, so the chooser does not lean on the constructor's
        // argument, which is gone by then.
        previous = LabReport::setPrinterChooser([path](QWidget *, QPrinter &printer, std::function<void(bool)> done) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            done(true);
        });
    }
    ~PrintToFile() { LabReport::setPrinterChooser(previous); }
    LabReport::PrinterChooser previous;
};

// A small tmpfs mounted at a new folder of `dir`, unmounted on destruction;
// only the super-user can mount one.
struct SmallDisk {
    SmallDisk(const QTemporaryDir &dir, const QString &size)
    {
        // Must be declared after dir, so that the disk is unmounted before the temporary folder is
        // removed. A mount that is refused or cannot be started gives a code other than 0; mounted
        // is then false, and the tests that need the disk skip themselves.
        path = dir.filePath(QStringLiteral("small"));
        QDir().mkdir(path);
        mounted = QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                              QStringLiteral("size=") + size, QStringLiteral("tmpfs"), path})
                  == 0;
    }
    ~SmallDisk()
    {
        if (mounted)
            QProcess::execute(QStringLiteral("umount"), {path});
    }
    QString path;
    bool mounted = false;
};

// Makes a named pipe or a character device (as /dev/null is) at path.
bool makeNode(const QString &path, bool device)
{
    const QStringList args = device ? QStringList{path, QStringLiteral("c"), QStringLiteral("1"), QStringLiteral("3")}
                                    : QStringList{path, QStringLiteral("p")};
    return QProcess::execute(QStringLiteral("mknod"), args) == 0;
}

// Every file under folder, relative to it.
QStringList filesUnder(const QString &folder)
{
    QStringList files;
    // Goes into subfolders, unlike entries(), but lists files alone, so folders made by a test do
    // not count. The iterator promises no order, hence the sort before a comparison.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

// Folders one inside the other under `base`, each `part` by name, made and
// removed through the folder above (the whole path may be longer than the
// system takes in one piece).
struct DeepFolders {
    DeepFolders(const QString &base, const QString &part, int depth) : name(QFile::encodeName(part))
    {
        // fd is the folder in which the next one is made. Its number goes into fds once the child
        // exists, and the last one is added after the loop: with depth 2, fds ends as base, first,
        // second. Each call is given a single name, so the length of the whole path plays no part.
        int fd = ::open(QFile::encodeName(base).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        path = base;
        for (int i = 0; i < depth && fd >= 0; ++i) {
            if (::mkdirat(fd, name.constData(), 0700) != 0)
                break;
            fds.push_back(fd);
            fd = ::openat(fd, name.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            path += QLatin1Char('/') + part;
        }
        // Tested before the last descriptor is added, when a complete chain has exactly depth
        // parents in fds. After a failed mkdirat() there are fewer, so made is false, while the
        // destructor still removes the folders reached so far.
        made = fd >= 0 && int(fds.size()) == depth;
        if (fd >= 0)
            fds.push_back(fd);
    }
    // Removes the folders and any files in the deepest one.
    ~DeepFolders()
    {
        if (!fds.empty()) {
            const int deepest = fds.back();
            // closedir() closes the descriptor behind it, so it gets a duplicate; the original is
            // still needed for unlinkat() and for the loop below. Names that begin with a dot, "."
            // and ".." among them, are passed over.
            if (DIR *d = ::fdopendir(::dup(deepest))) {
                while (const dirent *e = ::readdir(d))
                    if (e->d_name[0] != '.')
                        ::unlinkat(deepest, e->d_name, 0);
                ::closedir(d);
            }
        }
        // Works from the deepest folder up, as a folder can be removed only when empty, and its
        // own child went in the round before. The deepest has no child to remove, and base, at
        // index 0, stays for its owner. i-- > 0 compares before it subtracts, so the loop ends
        // properly although size_t cannot go below zero.
        for (size_t i = fds.size(); i-- > 0;) {
            if (i + 1 < fds.size())
                ::unlinkat(fds[i], name.constData(), AT_REMOVEDIR);
            ::close(fds[i]);
        }
    }
    QByteArray name;
    std::vector<int> fds; // each folder, from base down
    QString path;
    bool made = false;
};

void someText(LabReport::Canvas &c)
{
    textRows(c, 200); // several pages
}

} // namespace

class TestSaveFile : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void suggestedName_data();
    void suggestedName();
    void savesThroughChooser();
    void replacesOnlyAfterYes();
    void failures_data();
    void failures();
    void lengthLimits_data();
    void lengthLimits();
    void fullDisk();
    void refusalOpensTheDialogAgain();
    void dialogFocusesFileName();
    void typedName_data();
    void typedName();
    void tooLongNameIsTold();
    void printToFile_data();
    void printToFile();
    void printDialog();
    void noPrinter();
    void swapDuringQuestion_data();
    void swapDuringQuestion();
    void folderSwapDuringQuestion_data();
    void folderSwapDuringQuestion();
    void printButtonOpensNothing_data();
    void printButtonOpensNothing();
    void nameOfSpaces_data();
    void nameOfSpaces();
    void printDialogFitsTheScreen();
    void dialogClosesWithItsWindow_data();
    void dialogClosesWithItsWindow();
    void windowClosedDuringQuestion_data();
    void windowClosedDuringQuestion();
};

// Both settings hold for the whole process and so for the tests after this one. The variable has
// to be set before Qt first asks for printers. The asker answers at once with true and an empty
// text, so no conclusions window waits for a reply.
void TestSaveFile::initTestCase()
{
    // no printer, whatever print server the machine runs
    qputenv("CUPS_SERVER", QByteArrayLiteral("/nonexistent/cups.sock"));
    // the conclusions window answered "Пропустить"
    LabReport::setConclusionsAsker(
        [](QWidget *, const QString &, std::function<void(bool, const QString &)> done) { done(true, QString()); });
}

void TestSaveFile::suggestedName_data()
{
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << QStringLiteral("Иванов") << QStringLiteral("Отчёт_Иванов_2026-03-04.pdf");
    QTest::newRow("none") << QString() << QStringLiteral("Отчёт_2026-03-04.pdf");
    // The spaces at the ends go, and the slash and the inner space each become "_", which gives
    // Ив_ан_ов. A slash left in the name would be read as the end of a folder's name.
    QTest::newRow("spaces and slashes") << QStringLiteral(" Ив/ан ов ") << QStringLiteral("Отчёт_Ив_ан_ов_2026-03-04.pdf");
}

void TestSaveFile::suggestedName()
{
    QFETCH(QString, surname);
    QFETCH(QString, name);
    QCOMPARE(LabReport::suggestedFileName(surname, QDate(2026, 3, 4)), name);
    const QString path = LabReport::suggestedPath(surname, QDate(2026, 3, 4));
    QCOMPARE(QFileInfo(path).fileName(), name);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QCOMPARE(QFileInfo(path).absolutePath(),
             QDir(QFileInfo(documents).isDir() ? documents : QDir::homePath()).absolutePath());
}

void TestSaveFile::savesThroughChooser()
{
    QTemporaryDir dir;
    Messages::Recorder messages;
    // a name typed without ".pdf" gets it
    ChooserAnswer answer(dir.filePath(QStringLiteral("отчёт")));
    LabReport::saveReport(nullptr, QStringLiteral("Сидоров"), someText, QStringLiteral("Проба"));
    QVERIFY(answer.suggestions.first().endsWith(LabReport::suggestedFileName(QStringLiteral("Сидоров"), QDate::currentDate())));
    // The whole folder is compared, so this also shows that there is no second file under the name
    // without ".pdf" and no scratch copy beside the finished report.
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("отчёт.pdf")});
    QFile f(dir.filePath(QStringLiteral("отчёт.pdf")));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.read(5) == "%PDF-");
    QCOMPARE(messages.texts.size(), 1);
    QVERIFY(messages.texts.first().startsWith(QStringLiteral("Отчёт сохранён в файл")));
}

void TestSaveFile::replacesOnlyAfterYes()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.pdf"));
    auto writeOld = [&] {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("old");
    };
    writeOld();
    ChooserAnswer answer(path);
    {
        Messages::Recorder no(false);
        LabReport::saveReport(nullptr, QString(), someText, QStringLiteral("Проба"));
        QCOMPARE(no.kinds, QList<Messages::Kind>{Messages::Kind::Confirm});
        QVERIFY(no.texts.first().contains(QStringLiteral("уже существует. Заменить его?")));
        QCOMPARE(no.answerSets, QList<Messages::Answers>{Messages::Answers::YesNo});
        // "Нет": the dialog again, on the same name
        QCOMPARE(answer.suggestions.size(), 2);
        QCOMPARE(answer.suggestions.last(), path);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("old"));
    }
    // The one answer was used up in the first block, where the reopened dialog found the list
    // empty and counted as cancelled. It is filled again for the second round.
    answer.answers = QStringList{path};
    {
        Messages::Recorder yes(true);
        LabReport::saveReport(nullptr, QString(), someText, QStringLiteral("Проба"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.read(5) == "%PDF-");
    }
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("old.pdf")});
}

void TestSaveFile::failures_data()
{
    // Names in angle brackets are marks that failures() swaps for something it builds; the others
    // are used as they stand, inside the fresh folder. The %1 of a message is filled in there too,
    // as the folder is not known yet.
    QTest::addColumn<QString>("where"); // a name relative to a fresh folder
    QTest::addColumn<QString>("message"); // %1: the read-only folder
    QTest::newRow("read-only folder") << QStringLiteral("<read-only>/отчёт.pdf")
                                      << QStringLiteral("Нет прав на запись в папку «%1»");
    // the link's target counts, not the link's own folder
    QTest::newRow("dangling link into a read-only folder")
        << QStringLiteral("<link>") << QStringLiteral("Нет прав на запись в папку «%1» или в файл «отчёт.pdf»");
    QTest::newRow("missing folder") << QStringLiteral("нет такой/отчёт.pdf") << QStringLiteral("не существует");
    QTest::newRow("name too long") << QString(300, QLatin1Char('x')) + QStringLiteral(".pdf")
                                   << QStringLiteral("слишком длинное");
    QTest::newRow("a folder") << QStringLiteral("папка") << QStringLiteral("это папка, а не файл");
    QTest::newRow("empty name") << QStringLiteral("папка/") << QStringLiteral("Не задано имя файла");
    QTest::newRow("named pipe") << QStringLiteral("<pipe>") << QStringLiteral("не обычный файл, а устройство или канал");
    QTest::newRow("device") << QStringLiteral("<device>") << QStringLiteral("не обычный файл, а устройство или канал");
    QTest::newRow("link to a pipe") << QStringLiteral("<link to pipe>")
                                    << QStringLiteral("не обычный файл, а устройство или канал");
    QTest::newRow("a file as a folder") << QStringLiteral("<file>/отчёт.pdf") << QStringLiteral("— это файл, а не папка");
    QTest::newRow("a file deeper as a folder")
        << QStringLiteral("<file>/ещё/отчёт.pdf") << QStringLiteral("— это файл, а не папка");
    QTest::newRow("path too long") << QStringLiteral("<long path>") << QStringLiteral("длиннее, чем допускает система");
    QTest::newRow("links in a circle") << QStringLiteral("<circle>") << QStringLiteral("ведёт по кругу");
}

void TestSaveFile::failures()
{
    QFETCH(QString, where);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("папка")));
    // The folder whose content must stay the same. It is the test's own, except in the read-only
    // row, where a leftover would land in the closed folder and is looked for there.
    QString folder = dir.path();
    QString path = dir.filePath(where);
    QString readOnly;
    // Declared after dir, so it is destroyed first: the deep folders are taken down one by one
    // before QTemporaryDir removes the rest.
    std::unique_ptr<DeepFolders> deepFolders;
    if (where.startsWith(QLatin1String("<read-only>")) || where == QLatin1String("<link>")) {
        readOnly = dir.filePath(QStringLiteral("закрыта"));
        QVERIFY(QDir().mkdir(readOnly));
        QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser);
        if (::access(QFile::encodeName(readOnly).constData(), W_OK) == 0)
            readOnly = QStringLiteral("/sys"); // the super-user writes anywhere; not there
        // Here path names a link in the test's own folder, so folder is left alone and the link
        // must still be there afterwards. Its target does not exist, which makes the link a
        // dangling one.
        if (where == QLatin1String("<link>")) {
            path = dir.filePath(QStringLiteral("ссылка.pdf"));
            QVERIFY(QFile::link(readOnly + QStringLiteral("/отчёт.pdf"), path));
        } else {
            folder = readOnly;
            path = folder + QStringLiteral("/отчёт.pdf");
        }
    } else if (where == QLatin1String("<pipe>") || where == QLatin1String("<link to pipe>")) {
        path = dir.filePath(QStringLiteral("канал.pdf"));
        QVERIFY(makeNode(path, false));
        if (where == QLatin1String("<link to pipe>")) {
            QVERIFY(QFile::link(path, dir.filePath(QStringLiteral("ссылка.pdf"))));
            path = dir.filePath(QStringLiteral("ссылка.pdf"));
        }
    } else if (where == QLatin1String("<device>")) {
        path = dir.filePath(QStringLiteral("null"));
        if (!makeNode(path, true))
            QSKIP("only the super-user can make a device node");
    } else if (where.startsWith(QLatin1String("<file>"))) {
        QFile file(dir.filePath(QStringLiteral("файл")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        path = dir.filePath(QString(where).replace(QLatin1String("<file>"), QStringLiteral("файл")));
        message = QStringLiteral("«%1» — это файл, а не папка").arg(file.fileName());
    } else if (where == QLatin1String("<long path>")) {
        // folders that exist, each name well within the limit, 4200 bytes in all
        // (made one inside the other, as no path that long can be given, and
        // removed the same way)
        const QString part(60, QLatin1Char('d'));
        // The number of folders, 61 bytes each with the slash, that takes the path past 4200
        // bytes. With a base of 20 bytes 4180 / 61 gives 68, plus 1 is 69, and 20 + 69 * 61 =
        // 4229.
        const int depth = (4200 - int(QFile::encodeName(dir.path()).size())) / (part.size() + 1) + 1;
        deepFolders = std::make_unique<DeepFolders>(dir.path(), part, depth);
        QVERIFY(deepFolders->made);
        const QString deep = deepFolders->path;
        path = deep + QStringLiteral("/отчёт.pdf");
    } else if (where == QLatin1String("<circle>")) {
        // а.pdf leads to б.pdf and that one back. A link can be made before its target exists, so
        // the first call succeeds, and following either of them never arrives at a file.
        path = dir.filePath(QStringLiteral("а.pdf"));
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("б.pdf")), path));
        QVERIFY(QFile::link(path, dir.filePath(QStringLiteral("б.pdf"))));
    }
    // True for the folder, pipe and device rows, and noted before the write, so that the end of
    // the test can see that no plain file took their place. QFileInfo follows links but does not
    // open the target, so a pipe cannot block here.
    const bool special = QFileInfo(path).exists() && !QFileInfo(path).isFile();
    const QStringList before = entries(folder);
    Messages::Recorder messages;
    QVERIFY(!LabReport::writePdf(path, someText, QStringLiteral("Проба")));
    QCOMPARE(messages.texts.size(), 1);
    const QString wanted = message.contains(QLatin1String("%1")) ? message.arg(readOnly) : message;
    QVERIFY2(messages.texts.first().contains(wanted), qPrintable(messages.texts.first()));
    QVERIFY(messages.texts.first().endsWith(QStringLiteral("Отчёт не сохранён.")));
    // The earlier listing was taken after the set-up, so neither a report nor a scratch copy may
    // have come, and nothing that was there may be gone.
    QCOMPARE(entries(folder), before);
    if (special)
        QVERIFY(!QFileInfo(path).isFile());
    if (!readOnly.isEmpty() && readOnly != QLatin1String("/sys"))
        QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestSaveFile::lengthLimits_data()
{
    QTest::addColumn<QString>("name"); // in the test's folder; empty: in deep folders
    QTest::addColumn<int>("bytes"); // of the name; of the whole path in deep folders
    QTest::addColumn<QString>("message"); // empty: saved
    // Cyrillic letters are two bytes each in UTF-8; the system counts bytes
    const QString letters(125, QChar(0x0436)); // "ж": 250 bytes
    const QString tooLong = QStringLiteral("слишком длинное");
    // The 125 letters take 250 bytes: ".pdf" makes 254, "x.pdf" 255, and one more Cyrillic letter
    // 250 + 2 + 4 = 256, the first length refused. Counted in letters, that last name has 130 and
    // would pass.
    QTest::newRow("name of 254 bytes") << letters + QStringLiteral(".pdf") << 254 << QString();
    QTest::newRow("name of 255 bytes") << letters + QStringLiteral("x.pdf") << 255 << QString();
    QTest::newRow("name of 256 bytes") << letters + QStringLiteral("ж.pdf") << 256 << tooLong;
    // folders of Cyrillic names: the whole path under the system's PATH_MAX
    // (its end included)
    QTest::newRow("path of PATH_MAX - 1 bytes") << QString() << PATH_MAX - 1 << QString();
    QTest::newRow("path of PATH_MAX bytes") << QString() << PATH_MAX
                                            << QStringLiteral("длиннее, чем допускает система");
}

// The limits of the file system on names and paths, in bytes as the system
// counts them, never in letters.
void TestSaveFile::lengthLimits()
{
    QFETCH(QString, name);
    QFETCH(int, bytes);
    QFETCH(QString, message);
    QTemporaryDir dir;
    std::unique_ptr<DeepFolders> deep;
    QString path = dir.filePath(name);
    if (name.isEmpty()) {
        // folders of 100 letters (201 bytes with the "/"), then a name of 50
        // to 250 bytes
        const int base = int(QFile::encodeName(dir.path()).size());
        // Leaves a name of 50 to 250 bytes, as the division drops a remainder of 0 to 200. With a
        // base of 20 bytes and 4095 in all, (4095 - 20 - 1 - 50) / 201 gives 20 folders; the deep
        // path then has 20 + 20 * 201 = 4040 bytes, and rest is 4095 - 4040 - 1 = 54.
        const int depth = (bytes - base - 1 - 50) / 201;
        deep = std::make_unique<DeepFolders>(dir.path(), QString(100, QChar(0x0434)), depth);
        QVERIFY(deep->made);
        const int rest = bytes - int(QFile::encodeName(deep->path).size()) - 1;
        QVERIFY(rest >= 50 && rest <= 250);
        path = deep->path + QLatin1Char('/') + QString(rest - 4, QLatin1Char('x')) + QStringLiteral(".pdf");
        QCOMPARE(QFile::encodeName(path).size(), bytes);
        // Makes sure the row tells bytes from letters. In the example of a 20-byte base the path
        // has 2095 letters for its 4095 bytes, so a limit checked in letters would let both path
        // rows through.
        QVERIFY(path.size() < PATH_MAX * 2 / 3); // letters, far fewer
    } else {
        QCOMPARE(QFile::encodeName(name).size(), bytes);
    }
    Messages::Recorder messages;
    const bool written = LabReport::writePdf(path, someText, QStringLiteral("Проба"));
    QCOMPARE(messages.texts.size(), message.isEmpty() ? 0 : 1);
    if (message.isEmpty()) {
        QVERIFY(written);
        // read back through the folder above: the path may be too long to open
        const int folder = deep ? deep->fds.back() : ::open(QFile::encodeName(dir.path()).constData(), O_RDONLY | O_DIRECTORY);
        struct stat st;
        // Looks the file up by its name alone, from the folder's descriptor. The size checked next
        // rules out a file that was made but hardly filled.
        QCOMPARE(::fstatat(folder, QFile::encodeName(QFileInfo(path).fileName()).constData(), &st, 0), 0);
        QVERIFY(st.st_size > 1000);
        // The descriptor of the deep folder belongs to deep, whose destructor still needs it; the
        // one opened just above is the test's own to close.
        if (!deep)
            ::close(folder);
    } else {
        QVERIFY(!written);
        QVERIFY2(messages.texts.first().contains(message), qPrintable(messages.texts.first()));
        QVERIFY(messages.texts.first().endsWith(QStringLiteral("Отчёт не сохранён.")));
    }
}

// A disk that fills up while the pages are written: the message, and
// neither the file nor its temporary copy stays.
void TestSaveFile::fullDisk()
{
    QTemporaryDir dir;
    SmallDisk disk(dir, QStringLiteral("4k"));
    if (!disk.mounted)
        QSKIP("a full disk needs a small tmpfs, which only the super-user can mount");
    Messages::Recorder messages;
    const bool written = LabReport::writePdf(disk.path + QStringLiteral("/отчёт.pdf"),
                                             [](LabReport::Canvas &c) { textRows(c, 2000); }, QStringLiteral("Проба"));
    QVERIFY(!written);
    QCOMPARE(messages.texts.size(), 1);
    QVERIFY2(messages.texts.first().contains(QStringLiteral("На диске не хватает места")), qPrintable(messages.texts.first()));
    QVERIFY2(entries(disk.path).isEmpty(), qPrintable(entries(disk.path).join(' ')));
}

// After a refusal the dialog opens again on the refused name, and the next
// answer saves.
void TestSaveFile::refusalOpensTheDialogAgain()
{
    QTemporaryDir dir;
    const QString missing = dir.filePath(QStringLiteral("нет такой/отчёт.pdf"));
    const QString good = dir.filePath(QStringLiteral("отчёт.pdf"));
    // The first answer leads into a folder that does not exist, the second is good. So the dialog
    // has to open twice, the second time on the refused path, with one message for the refusal and
    // one for the saved file.
    ChooserAnswer answer(QStringList{missing, good});
    Messages::Recorder messages;
    LabReport::saveReport(nullptr, QString(), someText, QStringLiteral("Проба"));
    QCOMPARE(answer.suggestions.size(), 2);
    QCOMPARE(answer.suggestions.last(), missing);
    QCOMPARE(messages.texts.size(), 2);
    QVERIFY(messages.texts.first().contains(QStringLiteral("не существует")));
    QVERIFY(messages.texts.last().startsWith(QStringLiteral("Отчёт сохранён в файл")));
    QVERIFY(QFileInfo(good).isFile());
}

void TestSaveFile::dialogFocusesFileName()
{
    QTemporaryDir dir;
    QWidget parent;
    parent.resize(400, 300);
    parent.show();
    QString picked;
    QFileDialog *dialog = LabReport::openSaveDialog(&parent, dir.filePath(QStringLiteral("Отчёт_Петров_2026-01-02.pdf")),
                                                    [&](const QString &path) { picked = path; });
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Сохранить отчёт в PDF…"));
    QVERIFY(dialog->isVisible());
    QCoreApplication::processEvents();
    // fileNameEdit is the object name of the field in Qt's own file dialog; one drawn by the
    // system would have no such child. The focus is asked of the dialog and not of the
    // application, so the window need not be the active one.
    auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(edit);
    QCOMPARE(dialog->focusWidget(), static_cast<QWidget *>(edit));
    QCOMPARE(edit->text(), QStringLiteral("Отчёт_Петров_2026-01-02.pdf"));
    QCOMPARE(QDir(dialog->directory()).absolutePath(), QDir(dir.path()).absolutePath());
    // a path typed over the name and Enter
    edit->setText(dir.filePath(QStringLiteral("другой.pdf")));
    QTest::keyClick(edit, Qt::Key_Return);
    QTRY_COMPARE(picked, dir.filePath(QStringLiteral("другой.pdf")));
}

void TestSaveFile::typedName_data()
{
    QTest::addColumn<QString>("typed"); // <dir> for the test's folder
    QTest::addColumn<QString>("saved"); // relative to it
    // QFileDialog itself reads quotation marks as bounds between several names, so these rows make
    // sure that a typed name with quotes in it stays one name. The "~" row reaches the test's
    // folder through HOME, and the name without an ending gets ".pdf".
    QTest::newRow("quotes") << QStringLiteral("rep \"1\".pdf") << QStringLiteral("rep \"1\".pdf");
    QTest::newRow("quotes in a path") << QStringLiteral("<dir>/Отчёты/rep \"1\".pdf")
                                      << QStringLiteral("Отчёты/rep \"1\".pdf");
    QTest::newRow("quotes from home") << QStringLiteral("~/Отчёты/rep \"1\".pdf") << QStringLiteral("Отчёты/rep \"1\".pdf");
    QTest::newRow("two quoted names") << QStringLiteral("\"a\" \"b\"") << QStringLiteral("\"a\" \"b\".pdf");
    QTest::newRow("relative path") << QStringLiteral("Отчёты/мой.pdf") << QStringLiteral("Отчёты/мой.pdf");
}

// A name typed into the real dialog is saved where it says.
void TestSaveFile::typedName()
{
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Отчёты")));
    const QByteArray home = qgetenv("HOME");
    // Points HOME at the test's folder, for the row that starts with "~". The guard puts the old
    // value back on every way out of the function, a failed check included, so that later tests
    // find their usual home.
    qputenv("HOME", QFile::encodeName(dir.path()));
    const auto restore = qScopeGuard([home] { qputenv("HOME", home); });
    const QString start = dir.filePath(QStringLiteral("Отчёт.pdf"));
    // With no chooser set, saveReport() opens its real dialog. none is here for its destructor,
    // which puts back the chooser that was in place before the test.
    ChooserAnswer none{QStringList{}};
    LabReport::setFileChooser({}); // the real dialog
    QWidget parent;
    parent.show();
    Messages::Recorder messages;
    LabReport::saveReport(&parent, QString(), someText, QStringLiteral("Проба"));
    auto *dialog = parent.findChild<QFileDialog *>();
    QVERIFY(dialog);
    // the dialog opens in the documents folder; the test's folder is typed
    dialog->setDirectory(dir.path());
    auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(edit);
    edit->setText(QString(typed).replace(QLatin1String("<dir>"), dir.path()));
    QTest::keyClick(edit, Qt::Key_Return);
    QTRY_COMPARE(messages.texts.size(), 1);
    const QString path = dir.filePath(saved);
    QCOMPARE(messages.texts.first(), QStringLiteral("Отчёт сохранён в файл «%1».").arg(path));
    // Searches the subfolders as well, so a name cut at a quotation mark, or a report put in the
    // wrong one of the two folders, shows up as a different list.
    QCOMPARE(filesUnder(dir.path()), QStringList{saved});
    QVERIFY(PdfText::lines(path).join(' ').contains(QStringLiteral("Проба")));
    Q_UNUSED(start);
}

// A name too long for the folder: "Сохранить" stays pressable, the student
// is told why, and the dialog comes back with the name to shorten.
void TestSaveFile::tooLongNameIsTold()
{
    QTemporaryDir dir;
    ChooserAnswer none{QStringList{}};
    LabReport::setFileChooser({});
    QWidget parent;
    parent.show();
    Messages::Recorder messages;
    LabReport::saveReport(&parent, QString(), someText, QStringLiteral("Проба"));
    // The QPointer turns null when the dialog is deleted, and the test waits for that further
    // down. Before then findChild() could return the old dialog in place of the one that comes
    // back.
    QPointer<QFileDialog> dialog = parent.findChild<QFileDialog *>();
    QVERIFY(dialog);
    dialog->setDirectory(dir.path());
    auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    const QString name = QString(300, QLatin1Char('x')) + QStringLiteral(".pdf");
    edit->setText(name);
    auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QVERIFY(buttons);
    QVERIFY(buttons->button(QDialogButtonBox::Save)->isEnabled());
    QTest::keyClick(edit, Qt::Key_Return);
    QTRY_COMPARE(messages.texts.size(), 1);
    QVERIFY2(messages.texts.first().contains(QStringLiteral("слишком длинное")), qPrintable(messages.texts.first()));
    QTRY_VERIFY(!dialog);
    QFileDialog *again = nullptr;
    QTRY_VERIFY((again = parent.findChild<QFileDialog *>()) && again->isVisible());
    QCOMPARE(QDir(again->directory()).absolutePath(), QDir(dir.path()).absolutePath());
    QCOMPARE(again->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text(), name);
    QCoreApplication::processEvents();
    QVERIFY(again->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(QDialogButtonBox::Save)->isEnabled());
    QVERIFY(entries(dir.path()).isEmpty());
    again->reject();
}

void TestSaveFile::printToFile_data()
{
    QTest::addColumn<QString>("where"); // <small> for a full disk, <pipe> for a named pipe
    QTest::addColumn<QString>("message"); // %1: the file
    QTest::newRow("written") << QStringLiteral("печать.pdf") << QStringLiteral("Отчёт напечатан в файл «%1».");
    QTest::newRow("full disk") << QStringLiteral("<small>")
                               << QStringLiteral("На диске не хватает места для файла «%1». Освободите место или "
                                                 "выберите другой диск. Отчёт не напечатан.");
    QTest::newRow("named pipe") << QStringLiteral("<pipe>")
                                << QStringLiteral("«%1» — не обычный файл, а устройство или канал; его нельзя заменить "
                                                  "отчётом. Выберите другое имя. Отчёт не напечатан.");
}

// Ctrl+P into a PDF file: the message names the file; a failure leaves no
// damaged file and says why.
void TestSaveFile::printToFile()
{
    QFETCH(QString, where);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QString path = dir.filePath(where);
    std::unique_ptr<SmallDisk> disk;
    if (where == QLatin1String("<small>")) {
        disk = std::make_unique<SmallDisk>(dir, QStringLiteral("6k"));
        if (!disk->mounted)
            QSKIP("a full disk needs a small tmpfs, which only the super-user can mount");
        path = disk->path + QStringLiteral("/печать.pdf");
    } else if (where == QLatin1String("<pipe>")) {
        path = dir.filePath(QStringLiteral("канал.pdf"));
        QVERIFY(makeNode(path, false));
    }
    const QString folder = QFileInfo(path).absolutePath();
    const QStringList before = entries(folder);
    PrintToFile printTo(path);
    Messages::Recorder messages;
    LabReport::printReport(nullptr, [](LabReport::Canvas &c) { textRows(c, 400); }, QStringLiteral("Проба"));
    QVERIFY(!messages.texts.isEmpty());
    // Takes the last message, as others may come before it, and compares the whole text, so that
    // both the reason and the closing words about printing are fixed.
    QCOMPARE(messages.texts.last(), message.arg(path));
    // The row without a mark is the one that must succeed, and finding row 399 of 0 to 399 shows
    // that printing ran to the end. In the other two the folder must look as before, and no plain
    // file may stand at the path.
    if (!where.startsWith(QLatin1Char('<'))) {
        QVERIFY(PdfText::lines(path).join(' ').contains(QStringLiteral("строка 399")));
    } else {
        QCOMPARE(entries(folder), before);
        QVERIFY(!QFileInfo(path).isFile());
    }
}

// Ctrl+P's dialog: titled as asked; cancelled, nothing is drawn.
void TestSaveFile::printDialog()
{
    QWidget parent;
    parent.show();
    Messages::Recorder messages;
    bool drawn = false;
    // The drawing leaves a trace in drawn. printReport() returns while its dialog is still open,
    // so the dialog can be looked at and cancelled from here; the events run after reject() would
    // bring out a drawing that had been queued.
    LabReport::printReport(&parent, [&](LabReport::Canvas &) { drawn = true; }, QStringLiteral("Проба"));
    auto *dialog = parent.findChild<QPrintDialog *>();
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Печать отчёта…"));
    QVERIFY(dialog->isVisible());
    dialog->reject();
    QCoreApplication::processEvents();
    QVERIFY(!drawn);
}

// No printer installed: the student is told so and pointed to Ctrl+S; the
// dialog's output file shows its whole name, and printing into it says
// where the file went.
void TestSaveFile::noPrinter()
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        QSKIP("a printer is installed here");
    QTemporaryDir dir;
    QWidget parent;
    parent.show();
    Messages::Recorder messages;
    LabReport::printReport(&parent, someText, QStringLiteral("Проба"), QStringLiteral("Петрова-Водкина"));
    QCOMPARE(messages.texts.size(), 1);
    QVERIFY2(messages.texts.first().contains(QStringLiteral("Принтер не установлен"))
                 && messages.texts.first().contains(QStringLiteral("Ctrl+S")),
             qPrintable(messages.texts.first()));
    auto *dialog = parent.findChild<QPrintDialog *>();
    QVERIFY(dialog);
    // The field's width means something once the dialog has been laid out and shown, so the test
    // waits for that before comparing it with the width of the text.
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    auto *file = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
    QVERIFY(file);
    QVERIFY(file->isVisible() && file->isEnabled());
    // the file the save would suggest
    QCOMPARE(file->text(), LabReport::suggestedPath(QStringLiteral("Петрова-Водкина")));
    QVERIFY2(file->width() > file->fontMetrics().horizontalAdvance(file->text()),
             qPrintable(QStringLiteral("%1 px for %2 px").arg(file->width()).arg(file->fontMetrics().horizontalAdvance(file->text()))));
    // a named pipe typed there is refused, the dialog stays (Qt's own check
    // would open it and wait for a reader)
    const QString pipe = dir.filePath(QStringLiteral("канал.pdf"));
    QVERIFY(makeNode(pipe, false));
    file->setText(pipe);
    dialog->accept();
    // The note about the missing printer was the first message, so the refusal is the second. It
    // must be there as soon as accept() returns, as no events are run in between.
    QCOMPARE(messages.texts.size(), 2);
    QVERIFY2(messages.texts.last().contains(QStringLiteral("не обычный файл")), qPrintable(messages.texts.last()));
    QVERIFY(dialog->isVisible());
    const QString path = dir.filePath(QStringLiteral("печать.pdf"));
    file->setText(path);
    dialog->accept();
    QTRY_COMPARE(messages.texts.size(), 3);
    QCOMPARE(messages.texts.last(), QStringLiteral("Отчёт напечатан в файл «%1».").arg(path));
    QVERIFY(QFileInfo(path).isFile());
}

void TestSaveFile::swapDuringQuestion_data()
{
    QTest::addColumn<bool>("print");
    QTest::addColumn<QString>("swap");
    // Eight rows: saving and printing, each with four kinds of swap. The test compares these names
    // as text and treats "another file" as the remaining case, so a new kind needs a branch of its
    // own there.
    for (bool print : {false, true})
        for (const char *swap : {"a link to another file", "a dangling link", "another file", "a link to a pipe"})
            QTest::addRow("%s, %s", print ? "print" : "save", swap) << print << QString::fromLatin1(swap);
}

// While "Заменить?" is open another program puts something else in the
// file's place; "Да" then replaces nothing: the student agreed to replace
// the file asked about, not what came after. The other file keeps its
// text, the new thing stays, no scratch file is left, and the student is
// told (the save dialog comes back).
void TestSaveFile::swapDuringQuestion()
{
    QFETCH(bool, print);
    QFETCH(QString, swap);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("отчёт.pdf"));
    const QString other = dir.filePath(QStringLiteral("чужой.txt"));
    auto write = [](const QString &name, const QByteArray &text) {
        QFile f(name);
        return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
    };
    QVERIFY(write(path, "old"));
    QVERIFY(write(other, "other"));
    const QString pipe = dir.filePath(QStringLiteral("канал"));
    QVERIFY(makeNode(pipe, false));

    QStringList texts;
    int questions = 0;
    // A handler is used here and not a recorder because the swap has to happen while the question
    // is open: confirm does it and then gives the answer.
    Messages::Handler handler;
    handler.show = [&](Messages::Kind, const QString &text) { texts << text; };
    handler.confirm = [&](const QString &text, QPoint, Messages::Answers) {
        texts << text;
        ++questions;
        // a while after the file was made, as a question takes: a file made
        // anew may get the old one's inode, but not its change time
        QTest::qSleep(20);
        // The old file goes first, as a link cannot be made over a name that exists. From here on
        // path leads to something else, although the answer below still agrees to the replacement.
        QFile::remove(path);
        if (swap == QLatin1String("a link to another file"))
            QFile::link(other, path);
        else if (swap == QLatin1String("a dangling link"))
            QFile::link(dir.filePath(QStringLiteral("нет.pdf")), path);
        else if (swap == QLatin1String("a link to a pipe"))
            QFile::link(pipe, path);
        else
            write(path, "new");
        return true; // "Да"
    };
    Messages::setHandler(handler);
    // The handler refers to variables of this function, so it must not stay in use after the
    // return. The guard acts when a check fails as well.
    const auto restore = qScopeGuard([] { Messages::Recorder reset; });
    const QStringList before = entries(dir.path());
    ChooserAnswer answer(path);
    PrintToFile printTo(path);
    if (print)
        LabReport::printReport(nullptr, someText, QStringLiteral("Проба"));
    else
        LabReport::saveReport(nullptr, QString(), someText, QStringLiteral("Проба"));
    QCOMPARE(questions, 1);
    QVERIFY2(texts.last().contains(QStringLiteral("изменился")) && texts.last().contains(path), qPrintable(texts.last()));
    QVERIFY(texts.last().endsWith(print ? QStringLiteral("Отчёт не напечатан.") : QStringLiteral("Отчёт не сохранён.")));
    // A write that followed the link would have changed the other file's text or created the
    // missing target. Both are looked at in all the rows, and the pipe with them, whichever swap
    // was made.
    QFile f(other);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("other"));
    QVERIFY(!QFileInfo(dir.filePath(QStringLiteral("нет.pdf"))).exists());
    QVERIFY(QFileInfo(pipe).exists() && !QFileInfo(pipe).isFile());
    if (swap == QLatin1String("another file")) {
        QFile n(path);
        QVERIFY(n.open(QIODevice::ReadOnly));
        QCOMPARE(n.readAll(), QByteArray("new"));
    } else {
        QVERIFY(QFileInfo(path).isSymLink());
    }
    // The swap keeps the name отчёт.pdf, so the names must be the same as before; a further one
    // would be a scratch file.
    QCOMPARE(entries(dir.path()), before);
    if (!print)
        QCOMPARE(answer.suggestions.size(), 2);
}

void TestSaveFile::folderSwapDuringQuestion_data()
{
    QTest::addColumn<bool>("print");
    QTest::newRow("save") << false;
    QTest::newRow("print") << true;
}

// The folder itself is moved away during the question and a link to another
// folder, holding a file of the same name, put in its place: neither file is
// replaced.
void TestSaveFile::folderSwapDuringQuestion()
{
    QFETCH(bool, print);
    QTemporaryDir dir;
    QDir top(dir.path());
    QVERIFY(top.mkdir(QStringLiteral("папка")) && top.mkdir(QStringLiteral("другая")));
    const QString path = dir.filePath(QStringLiteral("папка/отчёт.pdf"));
    const QString other = dir.filePath(QStringLiteral("другая/отчёт.pdf"));
    for (const auto &[name, text] : {std::pair{path, QByteArray("old")}, std::pair{other, QByteArray("other")}}) {
        QFile f(name);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(text) == text.size());
    }
    QStringList texts;
    Messages::Handler handler;
    handler.show = [&](Messages::Kind, const QString &text) { texts << text; };
    handler.confirm = [&](const QString &text, QPoint, Messages::Answers) {
        texts << text;
        // After the renaming and the link, the same path leads to другая/отчёт.pdf. That file has
        // not changed at all, yet it is not the one the question was about, so a look at the name
        // alone would not notice.
        top.rename(QStringLiteral("папка"), QStringLiteral("старая"));
        QFile::link(dir.filePath(QStringLiteral("другая")), dir.filePath(QStringLiteral("папка")));
        return true;
    };
    Messages::setHandler(handler);
    const auto restore = qScopeGuard([] { Messages::Recorder reset; });
    ChooserAnswer answer(path);
    PrintToFile printTo(path);
    if (print)
        LabReport::printReport(nullptr, someText, QStringLiteral("Проба"));
    else
        LabReport::saveReport(nullptr, QString(), someText, QStringLiteral("Проба"));
    QVERIFY(!texts.isEmpty());
    QVERIFY2(texts.last().contains(QStringLiteral("изменился")), qPrintable(texts.last()));
    for (const auto &[name, text] : {std::pair{dir.filePath(QStringLiteral("старая/отчёт.pdf")), QByteArray("old")},
                                     std::pair{other, QByteArray("other")}}) {
        QFile f(name);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), text);
    }
    QCOMPARE(entries(dir.filePath(QStringLiteral("другая"))), QStringList{QStringLiteral("отчёт.pdf")});
}

void TestSaveFile::printButtonOpensNothing_data()
{
    QTest::addColumn<bool>("link");
    QTest::newRow("a named pipe") << false;
    QTest::newRow("a link to a named pipe") << true;
}

// "Печать" with a named pipe (or a link to one) as the output file: refused
// at once with the message, the dialog stays. Qt's own check would open the
// pipe and wait for a reader for ever; a watchdog ends this test then.
void TestSaveFile::printButtonOpensNothing()
{
    QFETCH(bool, link);
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        QSKIP("a printer is installed here");
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("канал.pdf"));
    QVERIFY(makeNode(path, false));
    if (link) {
        QVERIFY(QFile::link(path, dir.filePath(QStringLiteral("ссылка.pdf"))));
        path = dir.filePath(QStringLiteral("ссылка.pdf"));
    }
    QWidget parent;
    parent.show();
    Messages::Recorder messages;
    LabReport::printReport(&parent, someText, QStringLiteral("Проба"));
    auto *dialog = parent.findChild<QPrintDialog *>();
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    auto *file = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
    QVERIFY(file && file->isEnabled());
    file->setText(path);
    QPushButton *printButton = nullptr;
    for (QDialogButtonBox *box : dialog->findChildren<QDialogButtonBox *>())
        if (box->button(QDialogButtonBox::Ok))
            printButton = box->button(QDialogButtonBox::Ok);
    QVERIFY(printButton);
    std::atomic<bool> returned{false};
    // Waits up to 100 * 50 ms = 5 seconds. If the click has not returned by then, the main thread
    // is stuck inside it and cannot report a failure, so the process is ended from here with a
    // code other than 0. returned is atomic, as two threads use it.
    std::thread watchdog([&returned] {
        for (int i = 0; i < 100 && !returned; ++i)
            ::usleep(50000);
        if (!returned) {
            fprintf(stderr, "FAIL: the print dialog opened the named pipe and waits for a reader\n");
            ::_exit(1);
        }
    });
    printButton->click();
    // Set and joined before the first check that follows: a failed check returns from the test,
    // and destroying a std::thread that is still joinable ends the whole program.
    returned = true;
    watchdog.join();
    QCOMPARE(messages.texts.size(), 2);
    QVERIFY2(messages.texts.last().contains(QStringLiteral("не обычный файл")), qPrintable(messages.texts.last()));
    QVERIFY(dialog->isVisible());
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("канал.pdf"))).exists());
    dialog->reject();
}

void TestSaveFile::nameOfSpaces_data()
{
    QTest::addColumn<bool>("print");
    QTest::newRow("save") << false;
    QTest::newRow("print") << true;
}

// A name of spaces alone: both dialogs refuse it with one message and stay
// open; no file is written.
void TestSaveFile::nameOfSpaces()
{
    QFETCH(bool, print);
    if (print && !QPrinterInfo::availablePrinterNames().isEmpty())
        QSKIP("a printer is installed here");
    QTemporaryDir dir;
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(dir.path()));
    const auto restore = qScopeGuard([home] { qputenv("HOME", home); });
    ChooserAnswer none{QStringList{}};
    LabReport::setFileChooser({});
    QWidget parent;
    parent.show();
    Messages::Recorder messages;
    QDialog *dialog = nullptr;
    QLineEdit *edit = nullptr;
    if (print) {
        LabReport::printReport(&parent, someText, QStringLiteral("Проба"));
        dialog = parent.findChild<QPrintDialog *>();
        QVERIFY(dialog);
        edit = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
    } else {
        LabReport::saveReport(&parent, QString(), someText, QStringLiteral("Проба"));
        auto *files = parent.findChild<QFileDialog *>();
        QVERIFY(files);
        files->setDirectory(dir.path());
        dialog = files;
        edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    }
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QVERIFY(edit);
    // Drops the note about the missing printer that the print road has brought by now, so the
    // single message counted below is the refusal of the name.
    messages.clear();
    edit->setText(QStringLiteral("   "));
    QTest::keyClick(edit, Qt::Key_Return);
    QTRY_COMPARE(messages.texts.size(), 1);
    QCOMPARE(messages.texts.first(), QStringLiteral("Не задано имя файла отчёта. Введите имя файла. Отчёт не %1.")
                                         .arg(print ? QStringLiteral("напечатан") : QStringLiteral("сохранён")));
    QVERIFY(dialog->isVisible());
    QVERIFY(filesUnder(dir.path()).isEmpty());
    dialog->reject();
}

// The print dialog with a long output file: within the screen, "Печать"
// and "Отмена" on it; narrower again for a short name.
void TestSaveFile::printDialogFitsTheScreen()
{
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        QSKIP("a printer is installed here");
    QWidget parent;
    parent.show();
    Messages::Recorder messages;
    LabReport::printReport(&parent, someText, QStringLiteral("Проба"));
    auto *dialog = parent.findChild<QPrintDialog *>();
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    auto *file = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
    QVERIFY(file);
    const QRect screen = dialog->screen()->availableGeometry();
    const QString path = QStringLiteral("~/Документы/Лабораторные работы/Сети связи/Отчёт_Иванов-Петров_ИКТ-11_2027-01-04.pdf");
    auto onScreen = [&] {
        // Runs the events several times, as a new text can post a layout, and the layout in turn a
        // change of size or place.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        if (!screen.contains(dialog->frameGeometry()))
            return false;
        // A dialog within the screen could still have its buttons pushed past its own edge, so the
        // visible ones are mapped to screen coordinates and checked by themselves.
        for (QPushButton *b : dialog->findChildren<QPushButton *>())
            if (b->isVisible() && !screen.contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size())))
                return false;
        return true;
    };
    file->setText(QStringLiteral("/tmp/a.pdf"));
    QVERIFY(onScreen());
    // Kept for the last step: after the two long names, the second of them the path three times
    // over, the dialog must return to exactly this width and not stay stretched.
    const int shortWidth = dialog->width();
    for (const QString &name : {path, path + path + path}) {
        file->setText(name);
        QVERIFY2(onScreen(), qPrintable(QStringLiteral("%1 px at x = %2 on %3 px")
                                            .arg(dialog->frameGeometry().width())
                                            .arg(dialog->frameGeometry().x())
                                            .arg(screen.width())));
    }
    file->setText(QStringLiteral("/tmp/a.pdf"));
    QVERIFY(onScreen());
    QCOMPARE(dialog->width(), shortWidth);
    dialog->reject();
}

void TestSaveFile::dialogClosesWithItsWindow_data()
{
    QTest::addColumn<QString>("road");
    QTest::newRow("save") << QStringLiteral("save");
    QTest::newRow("print") << QStringLiteral("print");
    QTest::newRow("conclusions") << QStringLiteral("conclusions");
}

// The window a dialog was opened over is closed: the dialog goes with it,
// as if cancelled.
void TestSaveFile::dialogClosesWithItsWindow()
{
    QFETCH(QString, road);
    ChooserAnswer none{QStringList{}};
    LabReport::setFileChooser({});
    QWidget parent;
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    Messages::Recorder messages;
    bool drawn = false;
    // The three roads report through the same flag: save and print when the report is drawn, the
    // conclusions dialog when its callback is called. Closing the window must lead to neither.
    auto draw = [&](LabReport::Canvas &) { drawn = true; };
    QPointer<QDialog> dialog;
    if (road == QLatin1String("conclusions")) {
        dialog = LabReport::openConclusionsDialog(&parent, QString(), [&](bool, const QString &) { drawn = true; });
    } else if (road == QLatin1String("print")) {
        LabReport::printReport(&parent, draw, QStringLiteral("Проба"));
        dialog = parent.findChild<QPrintDialog *>();
    } else {
        LabReport::saveReport(&parent, QString(), draw, QStringLiteral("Проба"));
        dialog = parent.findChild<QFileDialog *>();
    }
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    messages.clear();
    parent.close();
    // Accepts a dialog that is hidden and one already deleted with its window; the QPointer makes
    // the second case a null test and not a read of freed memory.
    QTRY_VERIFY(!dialog || !dialog->isVisible());
    QCoreApplication::processEvents();
    QVERIFY(!drawn);
    QVERIFY(messages.texts.isEmpty());
}

// The window is closed while the print dialog asks before replacing a file:
// the dialog goes, "Да" then counts for nothing, and the file stays.
void TestSaveFile::windowClosedDuringQuestion_data()
{
    QTest::addColumn<bool>("box");
    QTest::newRow("answered at once") << false;
    QTest::newRow("a box of the dialog's own, open") << true;
}

void TestSaveFile::windowClosedDuringQuestion()
{
    QFETCH(bool, box);
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        QSKIP("a printer is installed here");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("отчёт.pdf"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write("old") == 3);
    }
    auto *parent = new QWidget;
    parent->show();
    QVERIFY(QTest::qWaitForWindowExposed(parent));
    // Takes the note about the missing printer while the dialog opens. The handler set further
    // down replaces it just before the dialog is accepted, so the question about the file goes to
    // the handler.
    Messages::Recorder first; // the note that there is no printer
    LabReport::printReport(parent, someText, QStringLiteral("Проба"));
    QPointer<QPrintDialog> dialog = parent->findChild<QPrintDialog *>();
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    dialog->findChild<QLineEdit *>(QStringLiteral("filename"))->setText(path);
    int questions = 0;
    Messages::Handler handler;
    handler.show = [](Messages::Kind, const QString &) {};
    handler.confirm = [&](const QString &text, QPoint, Messages::Answers) {
        ++questions;
        if (!box) {
            parent->close();
            // Carries out the deletions left to deleteLater() at once, so the dialog may be gone
            // before the answer returns. The code that asked then runs on with its dialog deleted,
            // which is the case this row is for.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return true;
        }
        // as the programs ask: a modal box over the dialog, its child
        QMessageBox question(QMessageBox::Warning, QStringLiteral("Проба"), text, QMessageBox::Yes | QMessageBox::No,
                             QApplication::activeWindow());
        // exec() runs an event loop of its own: the first timer closes the window there, under the
        // open box, and the second clicks "No" after 300 ms if the box is still open, so the test
        // does not wait for a person. With question as its context, the second timer goes when the
        // box does.
        QTimer::singleShot(0, parent, [&] { parent->close(); });
        QTimer::singleShot(300, &question, [&] { question.button(QMessageBox::No)->click(); });
        return question.exec() == QMessageBox::Yes;
    };
    Messages::setHandler(handler);
    dialog->accept();
    QCOMPARE(questions, 1);
    QTRY_VERIFY(!dialog || !dialog->isVisible());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The old text must be there in both rows: in the first although the answer was true, in the
    // second because the box ended without a "Yes".
    QCOMPARE(f.readAll(), QByteArray("old"));
    delete parent;
}

QTEST_MAIN(TestSaveFile)
#include "tst_savefile.moc"
