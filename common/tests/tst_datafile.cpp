/*
 * Checks DataFile and PictureFile against real files made on disk. The _data slots list rows of a
 * kind of file and the cause expected for it; make() turns the kind into a file, link, pipe or
 * folder and hands back the path that the reader is then given. An empty cause means success
 * throughout, and any other text is the Russian message the reader must return. The kinds are
 * plain strings matched in make(), so a new row needs either a kind known there or one that is
 * meant to leave no file.
 */
#include "common/core/datafile.h"
#include "common/gui/picturefile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

// The readers of data files against the bad files a user may meet: each case
// makes one file in a fresh folder and says what the reader must answer.
class TestDataFile : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this before each test and again before each data row; it is not a test itself.
    void init();
    void read_data();
    void read();
    void sizeBound();
    void causeTexts();
    void picture_data();
    void picture();
    void standIn();

private:
    // Makes `name` in the folder as `kind` says; returns its path.
    QString make(const QString &kind, const QString &name = QStringLiteral("f"));
    // Shares its name with the slot picture(), but stands under plain private, so moc does not
    // list it as a test.
    static QByteArray picture(const char *format, QSize size = QSize(31, 31));

    // Owns the folder of the current row; replacing the pointer deletes the previous folder with
    // all that is in it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestDataFile::init()
{
    // A new folder per row lets every row use the same default name: mkfifo() and QFile::link()
    // would fail on a name left by the row before.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

QByteArray TestDataFile::picture(const char *format, QSize size)
{
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::red);
    // Only even rows get the changing colours; odd rows stay red.
    for (int y = 0; y < size.height(); y += 2)
        for (int x = 0; x < size.width(); ++x)
            img.setPixel(x, y, qRgb(x * 7 % 256, y * 5 % 256, 40));
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    QImageWriter w(&buf, format);
    w.write(img);
    return bytes;
}

namespace {

// Puts the sizes that `kind` names ("... announcing W x H x BITS") into the
// bitmap's header, the rows left as they are.
void announce(QByteArray &bmp, const QString &kind)
{
    // Everything after "announcing " is cut at " x ": "bmp announcing 31 x 32 x 24" gives 31, 32
    // and 24. A part left out would read as 0.
    const QStringList sizes = kind.section(QStringLiteral("announcing "), 1).split(QStringLiteral(" x "));
    const qint32 width = sizes.value(0).toInt(), height = sizes.value(1).toInt();
    const quint16 bits = quint16(sizes.value(2).toUInt());
    // Byte offsets in a BMP file: width at 18, height at 22, bits per pixel at 28, all
    // little-endian. The array must already hold the 54 header bytes, as nothing here checks its
    // length.
    qToLittleEndian(width, bmp.data() + 18);
    qToLittleEndian(height, bmp.data() + 22);
    qToLittleEndian(bits, bmp.data() + 28);
}

} // namespace

// A kind that no branch matches, such as "missing", creates nothing and still returns the path:
// this is how the rows for absent files work.
QString TestDataFile::make(const QString &kind, const QString &name)
{
    const QString path = m_dir->filePath(name);
    const QByteArray native = QFile::encodeName(path);
    // The file is closed when the lambda returns, so its bytes are on disk before a later
    // truncate() or read.
    auto write = [&](const QByteArray &bytes) {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
    };
    if (kind == "text") {
        write("строка\n");
    } else if (kind == "empty") {
        write(QByteArray());
    } else if (kind == "folder") {
        QDir().mkpath(path);
    } else if (kind == "fifo") {
        ::mkfifo(native.constData(), 0644);
    } else if (kind == "zero") {
        QFile::link(QStringLiteral("/dev/zero"), path);
    } else if (kind == "null") {
        QFile::link(QStringLiteral("/dev/null"), path);
    } else if (kind == "link to fifo") {
        ::mkfifo(QFile::encodeName(path + "-fifo").constData(), 0644);
        QFile::link(path + "-fifo", path);
    } else if (kind == "link to file") {
        QFile f(path + "-target");
        f.open(QIODevice::WriteOnly);
        f.write("строка\n");
        f.close();
        QFile::link(path + "-target", path);
    } else if (kind == "dangling link") {
        // The target is never made, so the link itself exists but leads nowhere.
        QFile::link(path + "-nowhere", path);
    } else if (kind == "under a file") {
        // The returned path goes on below a regular file, so looking it up fails on the way and
        // not at its last part.
        write("x");
        return path + QStringLiteral("/inner");
    } else if (kind == "huge") {
        // Growing an empty file by truncate() sets its size without writing the data; the added
        // bytes read as zeros.
        write(QByteArray());
        ::truncate(native.constData(), DataFile::TextLimit + 1);
    } else if (kind == "at the bound") {
        write(QByteArray());
        ::truncate(native.constData(), DataFile::TextLimit);
    } else if (kind.startsWith("bmp") || kind.startsWith("jpeg")) {
        const bool bmp = kind.startsWith("bmp");
        QByteArray bytes = picture(bmp ? "bmp" : "jpeg");
        // Cuts keep the front of a valid picture, so its signature is intact and only the data is
        // short. A plain "bmp" or "jpeg" matches none of these and is written whole.
        if (kind.endsWith("cut 200"))
            bytes.truncate(200);
        else if (kind.endsWith("cut half"))
            bytes.truncate(bytes.size() / 2);
        else if (kind.endsWith("header only"))
            bytes.truncate(bmp ? 54 : 20);
        else if (kind.contains("announcing"))
            announce(bytes, kind);
        write(bytes);
    } else if (kind == "garbage") {
        write(QByteArray(300, 'x'));
    }
    return path;
}

void TestDataFile::read_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("cause"); // empty: read
    QTest::newRow("regular file") << "text" << "";
    QTest::newRow("link to a regular file") << "link to file" << "";
    QTest::newRow("empty file") << "empty" << "";
    QTest::newRow("largest accepted") << "at the bound" << "";
    QTest::newRow("missing") << "missing" << "файла нет";
    QTest::newRow("dangling link") << "dangling link" << "файла нет";
    QTest::newRow("folder") << "folder" << "на месте файла папка";
    // Opening a pipe for reading normally waits for a writer, and none ever comes here: a reader
    // that simply opened it would hang the test.
    QTest::newRow("fifo") << "fifo" << "это не обычный файл, а канал (FIFO)";
    QTest::newRow("link to a fifo") << "link to fifo" << "это ссылка на канал (FIFO)";
    QTest::newRow("link to /dev/zero") << "zero" << "это ссылка на устройство /dev/zero";
    QTest::newRow("link to /dev/null") << "null" << "это ссылка на устройство /dev/null";
    QTest::newRow("path through a file") << "under a file"
                                         << "в пути к файлу на месте папки стоит файл";
    // 4194305 is TextLimit + 1, the size that make() gives "huge"; "at the bound" is one byte less
    // and must still be read.
    QTest::newRow("too large") << "huge"
                               << "файл слишком велик (4194305 байт, допускается не больше 4 МБ)";
}

void TestDataFile::read()
{
    QFETCH(QString, kind);
    QFETCH(QString, cause);
    const QString path = make(kind);
    // Filled beforehand so that the checks below show that read() replaces old contents on
    // success, also with nothing for an empty file, and clears them on failure.
    QByteArray bytes("stale");
    const QString got = DataFile::read(path, &bytes, DataFile::TextLimit);
    // The expected cause need only be the start of the answer, but check() must then give exactly
    // the same text as read().
    QVERIFY2(cause.isEmpty() ? got.isEmpty() : got.startsWith(cause), qPrintable(got));
    QCOMPARE(DataFile::check(path, DataFile::TextLimit), got);
    if (cause.isEmpty()) {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            QCOMPARE(bytes, f.readAll());
    } else {
        QVERIFY(bytes.isEmpty());
    }
}

void TestDataFile::sizeBound()
{
    // the bound is the caller's; none reads any size
    const QString path = make(QStringLiteral("huge"));
    QByteArray bytes;
    // A limit of -1 means no bound.
    QCOMPARE(DataFile::read(path, &bytes, -1), QString());
    QCOMPARE(bytes.size(), DataFile::TextLimit + 1);
    QCOMPARE(DataFile::read(path, &bytes, 10),
             QStringLiteral("файл слишком велик (4194305 байт, допускается не больше 10 байт)"));
    // a file that holds more than stat() says (its size there is 0), as one
    // that grows while it is read: the bound is kept while reading
    const QString status = QStringLiteral("/proc/self/status");
    QCOMPARE(QFileInfo(status).size(), 0);
    bytes = "stale";
    const QString cause = DataFile::read(status, &bytes, 100);
    // Only the two ends of the message are compared, as the size named between them is not fixed.
    QVERIFY2(cause.startsWith(QStringLiteral("файл слишком велик (")), qPrintable(cause));
    QVERIFY2(cause.endsWith(QStringLiteral(", допускается не больше 100 байт)")), qPrintable(cause));
    QVERIFY(bytes.isEmpty());
    QCOMPARE(DataFile::read(status, &bytes, -1), QString());
    QVERIFY(bytes.startsWith("Name:"));
}

void TestDataFile::causeTexts()
{
    // the common causes in our words, the system's text for the rest
    QCOMPARE(DataFile::causeText(EACCES), QStringLiteral("нет прав на чтение"));
    QCOMPARE(DataFile::causeText(ENOENT), QStringLiteral("файла нет"));
    QCOMPARE(DataFile::causeText(EISDIR), QStringLiteral("на месте файла папка"));
    // The system's wording may differ between machines, so it need only be present.
    QVERIFY(!DataFile::causeText(EIO).isEmpty());
    if (::geteuid() != 0) { // root reads any file
        const QString path = make(QStringLiteral("text"));
        // Write permission alone: the file can be found but not opened for reading. Its 13 bytes
        // are within the limit of 100, so size cannot be the cause.
        QFile::setPermissions(path, QFileDevice::WriteOwner);
        QByteArray bytes;
        QCOMPARE(DataFile::read(path, &bytes, 100), QStringLiteral("нет прав на чтение"));
    }
}

void TestDataFile::picture_data()
{
    QTest::addColumn<QString>("kind");
    // An empty format leaves the reader to tell the kind from the contents. It changes the answer
    // for garbage: damaged when a format is named, unknown kind when not.
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QString>("cause");
    const QString damaged = QStringLiteral("файл повреждён");
    QTest::newRow("bmp") << "bmp" << QByteArray("bmp") << "";
    QTest::newRow("bmp, format from contents") << "bmp" << QByteArray() << "";
    QTest::newRow("bmp cut to 200 bytes") << "bmp cut 200" << QByteArray("bmp") << damaged;
    QTest::newRow("bmp cut in half, format from contents") << "bmp cut half" << QByteArray() << damaged;
    QTest::newRow("bmp header only") << "bmp header only" << QByteArray("bmp") << damaged;
    // sizes whose rows times height are beyond 64 bits, or just beyond the file
    QTest::newRow("bmp announcing the largest size") << "bmp announcing 2147483647 x 2147483647 x 24"
                                                   << QByteArray("bmp") << damaged;
    // A negative height marks rows stored from the top down. This one has no positive counterpart
    // in 32 bits, so simply negating it would overflow.
    QTest::newRow("bmp announcing the largest size, top-down, from contents")
        << "bmp announcing -2147483648 x -2147483648 x 65535" << QByteArray() << damaged;
    // A row of 31 pixels takes 93 bytes, padded to 96. The file holds 54 + 31 x 96 = 3030 bytes,
    // while 32 rows would need 3126.
    QTest::newRow("bmp announcing one row more") << "bmp announcing 31 x 32 x 24" << QByteArray("bmp")
                                               << damaged;
    QTest::newRow("jpeg") << "jpeg" << QByteArray("jpeg") << "";
    QTest::newRow("jpeg cut in half") << "jpeg cut half" << QByteArray("jpeg") << damaged;
    QTest::newRow("jpeg header only") << "jpeg header only" << QByteArray("jpeg") << damaged;
    QTest::newRow("text as bmp") << "garbage" << QByteArray("bmp") << damaged;
    QTest::newRow("text, format from contents") << "garbage" << QByteArray()
                                                << "неизвестный вид рисунка";
    QTest::newRow("empty") << "empty" << QByteArray("bmp") << "файл пуст";
    QTest::newRow("missing") << "missing" << QByteArray("bmp") << "файла нет";
    QTest::newRow("folder") << "folder" << QByteArray("bmp") << "на месте файла папка";
    QTest::newRow("fifo") << "fifo" << QByteArray("bmp") << "это не обычный файл, а канал (FIFO)";
    QTest::newRow("link to /dev/zero") << "zero" << QByteArray("jpeg")
                                       << "это ссылка на устройство /dev/zero";
}

void TestDataFile::picture()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, format);
    QFETCH(QString, cause);
    // Starts as a valid 5 x 5 image, so a failed load must actively make it null and a good one
    // must replace it.
    QImage img(5, 5, QImage::Format_RGB32);
    const QString got = PictureFile::load(make(kind), &img, format);
    // Compared whole, unlike the prefix match in read().
    QCOMPARE(got, cause);
    QCOMPARE(img.isNull(), !cause.isEmpty());
    if (cause.isEmpty())
        QCOMPARE(img.size(), QSize(31, 31));
}

void TestDataFile::standIn()
{
    const QImage img = PictureFile::standIn(QSize(31, 31), QStringLiteral("7"));
    QCOMPARE(img.size(), QSize(31, 31));
    QCOMPARE(QColor(img.pixel(0, 0)), QColor(Qt::black));   // framed
    // White two pixels in from the corner, so the frame is at most two pixels thick there.
    QCOMPARE(QColor(img.pixel(2, 2)), QColor(Qt::white));
    int dark = 0;                                            // with its number drawn
    // The 15 x 15 square around the centre, well inside the frame, so that dark pixels counted
    // here come from the number.
    for (int y = 8; y < 23; ++y)
        for (int x = 8; x < 23; ++x)
            dark += qGray(img.pixel(x, y)) < 128;
    QVERIFY(dark > 10);
}

QTEST_MAIN(TestDataFile)
#include "tst_datafile.moc"
