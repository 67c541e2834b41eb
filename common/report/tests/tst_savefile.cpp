// The report's file: the suggested name, the save dialog, the question
// before replacing a file, and every failure with its message and nothing
// left behind.
#include "common/core/messages.h"
#include "common/report/reportcanvas.h"
#include "common/report/reportfile.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

namespace {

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
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Uses the file chooser seam to answer the save dialog with `path`.
struct ChooserAnswer {
    explicit ChooserAnswer(const QString &path)
    {
        previous = LabReport::setFileChooser(
            [this, path](QWidget *, const QString &s, std::function<void(const QString &)> chosen) {
                suggested = s;
                chosen(path);
            });
    }
    ~ChooserAnswer() { LabReport::setFileChooser(previous); }
    LabReport::FileChooser previous;
    QString suggested;
};

void someText(LabReport::Canvas &c)
{
    textRows(c, 200); // several pages
}

} // namespace

class TestSaveFile : public QObject {
    Q_OBJECT
private slots:
    void suggestedName_data();
    void suggestedName();
    void savesThroughChooser();
    void replacesOnlyAfterYes();
    void failures_data();
    void failures();
    void fullDisk();
    void dialogFocusesFileName();
    void printDialog();
};

void TestSaveFile::suggestedName_data()
{
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << QStringLiteral("Иванов") << QStringLiteral("Отчёт_Иванов_2026-03-04.pdf");
    QTest::newRow("none") << QString() << QStringLiteral("Отчёт_2026-03-04.pdf");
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
    QVERIFY(answer.suggested.endsWith(LabReport::suggestedFileName(QStringLiteral("Сидоров"), QDate::currentDate())));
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
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("old"));
    }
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
    QTest::addColumn<QString>("where"); // a name relative to a fresh folder
    QTest::addColumn<QString>("message");
    QTest::newRow("read-only folder") << QStringLiteral("<read-only>/отчёт.pdf")
                                      << QStringLiteral("Нет прав на запись в папку");
    QTest::newRow("missing folder") << QStringLiteral("нет такой/отчёт.pdf") << QStringLiteral("не существует");
    QTest::newRow("name too long") << QString(300, QLatin1Char('x')) + QStringLiteral(".pdf")
                                   << QStringLiteral("слишком длинное");
    QTest::newRow("a folder") << QStringLiteral("папка") << QStringLiteral("это папка, а не файл");
    QTest::newRow("empty name") << QStringLiteral("папка/") << QStringLiteral("Не задано имя файла");
}

void TestSaveFile::failures()
{
    QFETCH(QString, where);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("папка")));
    QString folder = dir.path();
    QString path = dir.filePath(where);
    if (where.startsWith(QLatin1String("<read-only>"))) {
        folder = dir.filePath(QStringLiteral("закрыта"));
        QVERIFY(QDir().mkdir(folder));
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadUser | QFile::ExeUser);
        if (::access(QFile::encodeName(folder).constData(), W_OK) == 0)
            folder = QStringLiteral("/sys"); // the super-user writes anywhere; not there
        path = folder + QStringLiteral("/отчёт.pdf");
    }
    const QStringList before = entries(folder);
    Messages::Recorder messages;
    QVERIFY(!LabReport::writePdf(path, someText, QStringLiteral("Проба")));
    QCOMPARE(messages.texts.size(), 1);
    QVERIFY2(messages.texts.first().contains(message), qPrintable(messages.texts.first()));
    QVERIFY(messages.texts.first().endsWith(QStringLiteral("Отчёт не сохранён.")));
    QCOMPARE(entries(folder), before);
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A disk that fills up while the pages are written: the message, and
// neither the file nor its temporary copy stays.
void TestSaveFile::fullDisk()
{
    QTemporaryDir dir;
    const QString mountPoint = dir.filePath(QStringLiteral("small"));
    QVERIFY(QDir().mkdir(mountPoint));
    if (QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                    QStringLiteral("size=4k"), QStringLiteral("tmpfs"), mountPoint})
        != 0)
        QSKIP("a full disk needs a small tmpfs, which only the super-user can mount");
    Messages::Recorder messages;
    const bool written = LabReport::writePdf(mountPoint + QStringLiteral("/отчёт.pdf"),
                                             [](LabReport::Canvas &c) { textRows(c, 2000); }, QStringLiteral("Проба"));
    const QStringList left = entries(mountPoint);
    QProcess::execute(QStringLiteral("umount"), {mountPoint});
    QVERIFY(!written);
    QCOMPARE(messages.texts.size(), 1);
    QVERIFY2(messages.texts.first().contains(QStringLiteral("На диске не хватает места")), qPrintable(messages.texts.first()));
    QVERIFY2(left.isEmpty(), qPrintable(left.join(' ')));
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

// Ctrl+P's dialog: titled as asked; cancelled, nothing is drawn.
void TestSaveFile::printDialog()
{
    QWidget parent;
    parent.show();
    bool drawn = false;
    LabReport::printReport(&parent, [&](LabReport::Canvas &) { drawn = true; }, QStringLiteral("Проба"));
    auto *dialog = parent.findChild<QPrintDialog *>();
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Печать отчёта…"));
    QVERIFY(dialog->isVisible());
    dialog->reject();
    QCoreApplication::processEvents();
    QVERIFY(!drawn);
}

QTEST_MAIN(TestSaveFile)
#include "tst_savefile.moc"
