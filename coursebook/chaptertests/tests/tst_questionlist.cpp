/*
 * Checks how question lists are parsed, read from disk and written. A list is a run of blocks: a
 * question line, a line whose first character is the answer count, then that many answers, each
 * led by a flag digit. The parsing tests are table-driven, with rows supplied by the matching
 * _data slots, and run on string lists alone. The file tests work in temporary folders and also
 * cover the Windows-1251 encoding, line ends and failure messages. Tables are filled with marked
 * entries before failing calls, so that a partial write would show.
 */
#include "common/core/cp1251.h"
#include "chaptertests/questionlist.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace coursebook;

// Lets Ans travel as a test data column. The macro specialises a template of the global namespace,
// so it has to stay outside any namespace.
Q_DECLARE_METATYPE(Ans)

namespace {

// Builds an expected entry. Count comes from answers alone, so flags needs at least as many items,
// and the answers must fit the arrays in Ans.
Ans entry(const QString &question, const QStringList &answers, const QList<int> &flags)
{
    Ans a;
    a.Question = question;
    a.Count = int(answers.size());
    for (int i = 0; i < answers.size(); ++i) {
        a.Answers[i] = answers.at(i);
        a.Right[i] = flags.at(i);
    }
    return a;
}

// A table whose entries are all marked, to see what a reader changed.
void fillMarked(Ans *table, int size)
{
    for (int k = 0; k < size; ++k)
        table[k] = entry(QStringLiteral("marked"), {QStringLiteral("x")}, {7});
}

} // namespace

class TestQuestionList : public QObject {
    Q_OBJECT
private slots:
    void readsBlocks_data();
    void readsBlocks();
    void refusesBrokenLists_data();
    void refusesBrokenLists();
    void readsFiles();
    void fileFailures();
    void writesNewFilesOnly();
};

void TestQuestionList::readsBlocks_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("blocks");
    QTest::addColumn<Ans>("first");
    QTest::addColumn<Ans>("last");

    // Fills columns that are not compared: readsBlocks ignores both entries at 0 blocks, and the
    // last one at 1 block.
    const Ans empty;
    QTest::newRow("empty list") << QStringList() << 0 << empty << empty;

    // Only the leading digit counts: "3\t" gives 3 answers, and "1a" splits into flag 1 and text
    // "a".
    QTest::newRow("count line with a tab")
        << QStringList{"Q", "3\t", "1a", "0b", "0c"} << 1
        << entry("Q", {"a", "b", "c"}, {1, 0, 0}) << empty;
    QTest::newRow("count line with nine blanks")
        << QStringList{"Q", "2         ", "0a", "1b", "Next", "1", "1z"} << 2
        << entry("Q", {"a", "b"}, {0, 1}) << entry("Next", {"z"}, {1});
    QTest::newRow("answer with trailing blanks, question with blanks around")
        << QStringList{"  Входят ли?  ", "2", "1Да     ", "0Нет"} << 1
        << entry("  Входят ли?  ", {"Да     ", "Нет"}, {1, 0}) << empty;
    // The flag is stored as its number, not reduced to right or wrong.
    QTest::newRow("flag digits 2 to 9 are kept")
        << QStringList{"Q", "4", "2a", "5b", "9c", "0d"} << 1
        << entry("Q", {"a", "b", "c", "d"}, {2, 5, 9, 0}) << empty;
    // Just one digit is taken off as the flag, so "110" is flag 1 with text "10".
    QTest::newRow("answer text starting with a digit")
        << QStringList{"Q", "2", "110", "011"} << 1 << entry("Q", {"10", "11"}, {1, 0})
        << empty;
    QTest::newRow("answer made of the flag alone")
        << QStringList{"Q", "1", "1"} << 1 << entry("Q", {""}, {1}) << empty;
    // A count of 0 makes the very next line a new question, here "R".
    QTest::newRow("no answers") << QStringList{"Q", "0", "R", "1", "0r"} << 2
                                << entry("Q", {}, {}) << entry("R", {"r"}, {0});
    QTest::newRow("empty question line")
        << QStringList{"", "1", "1a"} << 1 << entry("", {"a"}, {1}) << empty;

    // Eight blocks of three lines fill the table exactly; the refused case has one block more.
    QStringList full;
    for (int k = 1; k <= 8; ++k)
        full << QStringLiteral("Q%1").arg(k) << "1" << "1a";
    QTest::newRow("as many blocks as the table")
        << full << 8 << entry("Q1", {"a"}, {1}) << entry("Q8", {"a"}, {1});
}

void TestQuestionList::readsBlocks()
{
    QFETCH(QStringList, lines);
    QFETCH(int, blocks);
    QFETCH(Ans, first);
    QFETCH(Ans, last);

    Ans table[8];
    // Starts at -1 so that the empty list proves parse sets the count to 0 itself.
    int read = -1;
    QCOMPARE(QuestionList::parse(lines, table, 8, "list", &read), QString());
    QCOMPARE(read, blocks);
    if (blocks > 0) {
        QCOMPARE(table[0], first);
        // With one block this is table[0] again, hence the comparison with first.
        QCOMPARE(table[blocks - 1], blocks > 1 ? last : first);
    }
    for (int k = blocks; k < 8; ++k)
        QCOMPARE(table[k], Ans());
}

void TestQuestionList::refusesBrokenLists_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("message");

    QTest::newRow("count not a digit") << QStringList{"Q", "x3", "1a"} << "строка 2: «x»";
    QTest::newRow("count a blank") << QStringList{"Q", " 3", "1a"} << "строка 2: « »";
    QTest::newRow("count line empty") << QStringList{"Q", "", "1a"} << "строка 2: строка пуста";
    QTest::newRow("flag not a digit")
        << QStringList{"Q", "2", "1a", "Да"} << "строка 4: «Д»";
    QTest::newRow("count above four")
        << QStringList{"Q", "5", "1a", "0b", "0c", "0d", "0e"} << "строка 2: ответов 5";
    QTest::newRow("count line missing") << QStringList{"Q", "1", "1a", "R"} << "в строке 4";
    QTest::newRow("answers missing")
        << QStringList{"Q", "3", "1a", "0b"} << "у вопроса в строке 1";
    QStringList nine;
    for (int k = 1; k <= 9; ++k)
        nine << QStringLiteral("Q%1").arg(k) << "1" << "1a";
    QTest::newRow("more blocks than the table") << nine << "строка 25: вопросов больше, чем 8";
}

void TestQuestionList::refusesBrokenLists()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, message);

    Ans table[8];
    // In the row with nine blocks, eight good ones precede the fault; copying them as they are
    // parsed would overwrite these marks.
    fillMarked(table, 8);
    const QString err = QuestionList::parse(lines, table, 8, "Файл «2.txt»");
    QVERIFY2(err.startsWith("Файл «2.txt»"), qPrintable(err));
    QVERIFY2(err.contains(message), qPrintable(err));
    // nothing of a broken list reaches the table
    for (const Ans &a : table)
        QCOMPARE(a.Question, QStringLiteral("marked"));
}

void TestQuestionList::readsFiles()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("1.txt");
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Windows-1251 bytes; the last line has no line end
    f.write(Cp1251::encode("Какая сеть?\r\n3\t\r\n1Междугородняя  \r\n0Международная\r\n"
                           "0Внутризоновая\r\nЕщё\r\n1\r\n3Да"));
    // Closing flushes the buffered bytes, which read needs because it opens the file by its path.
    f.close();

    Ans table[10];
    QCOMPARE(QuestionList::read(path, table, 10), QString());
    // The answer keeps its two trailing blanks, while the tab after the count is dropped.
    QCOMPARE(table[0], entry("Какая сеть?", {"Междугородняя  ", "Международная", "Внутризоновая"},
                             {1, 0, 0}));
    QCOMPARE(table[1], entry("Ещё", {"Да"}, {3}));
    QCOMPARE(table[2], Ans());
}

void TestQuestionList::fileFailures()
{
    QTemporaryDir dir;
    Ans table[8];
    fillMarked(table, 8);

    const QString missing = dir.filePath("3.txt");
    QString err = QuestionList::read(missing, table, 8);
    QCOMPARE(err, "Не удалось прочитать файл «" + missing + "»: файла нет");
    // a FIFO in a list's place is refused at once, not waited on
    const QString fifo = dir.filePath("1.txt");
    // Nothing ever opens this FIFO for writing, so a plain blocking open for reading would hang
    // the test.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0644), 0);
    QCOMPARE(QuestionList::read(fifo, table, 8),
             "Не удалось прочитать файл «" + fifo + "»: это не обычный файл, а канал (FIFO)");

    const QString broken = dir.filePath("2.txt");
    QFile f(broken);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("Q\r\n2\r\n1a\r\n-b\r\n");
    f.close();
    err = QuestionList::read(broken, table, 8);
    // The message names the file without its folder, and the line by its number in the file.
    QVERIFY2(err.contains("Файл «2.txt», строка 4: «-»"), qPrintable(err));
    // Covers all three failed reads above, since the table is marked only once.
    QCOMPARE(table[0].Question, QStringLiteral("marked"));
}

void TestQuestionList::writesNewFilesOnly()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("1.txt");
    const QStringList lines{"Вопрос", "2   ", "1Да     ", "0Нет"};
    QCOMPARE(QuestionList::write(path, lines), QString());
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Lines are written unchanged, trailing blanks included, and the last one gets a line end too.
    // The file is opened without text mode, so the CR bytes stay visible.
    QCOMPARE(f.readAll(), Cp1251::encode("Вопрос\r\n2   \r\n1Да     \r\n0Нет\r\n"));
    f.close();

    // an existing file is never overwritten
    const QString err = QuestionList::write(path, {"other"});
    QCOMPARE(err, "Не удалось записать файл «" + path + "»: такой файл уже есть");
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), Cp1251::encode("Вопрос\r\n2   \r\n1Да     \r\n0Нет\r\n"));

    // Missing folders are reported, not created.
    QCOMPARE(QuestionList::write(dir.filePath("no/such/folder/1.txt"), lines),
             "Не удалось записать файл «" + dir.filePath("no/such/folder/1.txt") + "»: папки для файла нет");
}

// Runs without a GUI application, so no display is needed.
QTEST_GUILESS_MAIN(TestQuestionList)
#include "tst_questionlist.moc"
