/*
 * Tests the chapter tests from loading to the mark, using generated lists in which the right slot
 * follows from the question number. Each test function gets a freshly loaded ChapterTests from
 * init(), and the tests drive it through the calls startChapter(), chooseAnswer() and input(),
 * then read the question area and the counters. Loading failures are tested on a separate object
 * and folder, as they need faulty lists or a folder prepared to fail.
 */
#include "chaptertests/chaptertests.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace coursebook;

namespace {

// The right answer of question k (from 1): slot (k - 1) mod 3 of three.
int rightSlot(int k)
{
    // Questions 1, 2, 3, 4 have their right answers in slots 0, 1, 2, 0, so a judge that looked at
    // a fixed slot would fail.
    return (k - 1) % 3;
}

// A list of `questions` blocks of three answers each, "C<c>Q<k>" the texts.
QStringList makeList(int chapter, int questions)
{
    QStringList lines;
    for (int k = 1; k <= questions; ++k) {
        // A block takes five lines: the question, the count "3" and three answers. Question k
        // therefore starts at index 5(k - 1), on which the line numbers expected in the failure
        // tests rest.
        lines << QStringLiteral("C%1Q%2").arg(chapter).arg(k) << "3";
        // The flag is put straight before the text: the first answer of question 1 in chapter 1 is
        // "1C1Q1A0", the second "0C1Q1A1".
        for (int i = 0; i < 3; ++i)
            lines << QStringLiteral("%1C%2Q%3A%4").arg(i == rightSlot(k) ? 1 : 0).arg(chapter)
                         .arg(k).arg(i);
    }
    return lines;
}

struct Lists {
    // The sizes must match questionCount(): a longer list is refused, and a shorter one would
    // leave default entries at the end of the table.
    QStringList l[ChapterTests::Chapters] = {makeList(1, 8), makeList(2, 8), makeList(3, 10)};
};

bool tableEmpty(const ChapterTests &t, int chapter)
{
    for (int k = 0; k < ChapterTests::questionCount(chapter); ++k) {
        // A default Ans has empty texts and zeros, so one loaded block is enough to make the table
        // count as filled.
        if (t.table(chapter)[k] != Ans())
            return false;
    }
    return true;
}

QStringList files(const QString &dir)
{
    // Folders are listed too, because one failure row puts a folder in the place of a scratch
    // file. Sorting by name gives a fixed order to compare with.
    return QDir(dir).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// Takes a whole chapter test, answering the first `wrong` questions wrongly.
void takeChapter(ChapterTests &t, int chapter, int wrong)
{
    // Works when the chapter's button is enabled; otherwise the start is ignored and the choices
    // and inputs after it have no effect.
    t.startChapter(chapter);
    for (int k = 1; k <= ChapterTests::questionCount(chapter); ++k) {
        // The slot after the right one, wrapping from 2 to 0, is wrong in these lists, as they
        // have one right answer per question.
        t.chooseAnswer(k <= wrong ? (rightSlot(k) + 1) % 3 : rightSlot(k));
        t.input(chapter);
    }
}

} // namespace

class TestChapterTests : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again for each data row, so no errors or
    // taken chapters carry over.
    void init();

    void loadsTheBankAndDeletesScratchFiles();
    void loadingStopsAtFirstFailure_data();
    void loadingStopsAtFirstFailure();

    void startShowsFirstQuestion();
    void judging_data();
    void judging();
    void chapterOrder_data();
    void chapterOrder();
    void markAfterThirdChapter_data();
    void markAfterThirdChapter();
    void wrongLastAnswerCountsUnseen();
    void emptyTableHasNothingToJudge();

private:
    // the fixture's lists, loaded afresh for every test
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ChapterTests> m_tests;
};

void TestChapterTests::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    // Replacing the object also resets the question area, which loadQuestionBank() itself does not
    // touch.
    m_tests = std::make_unique<ChapterTests>();
    Lists lists;
    QCOMPARE(m_tests->loadQuestionBank(m_dir->path(), lists.l), QString());
}

void TestChapterTests::loadsTheBankAndDeletesScratchFiles()
{
    const ChapterTests &t = *m_tests;
    QCOMPARE(t.table(1)[0].Question, QStringLiteral("C1Q1"));
    // The last entry of a table shows that the list was read to its end and into the right table.
    QCOMPARE(t.table(2)[7].Question, QStringLiteral("C2Q8"));
    QCOMPARE(t.table(3)[9].Question, QStringLiteral("C3Q10"));
    QCOMPARE(t.table(3)[9].Count, 3);
    QCOMPARE(t.table(3)[9].Answers[2], QStringLiteral("C3Q10A2"));
    // Question 10 has its right answer in slot (10 - 1) mod 3 = 0.
    QCOMPARE(t.table(3)[9].Right[0], 1);
    QCOMPARE(files(m_dir->path()), QStringList());
    QCOMPARE(t.errorCount(), 0);
    QVERIFY(!t.testStarted());
    for (int c = 1; c <= 3; ++c)
        QVERIFY(!t.chapterTaken(c));
}

void TestChapterTests::loadingStopsAtFirstFailure_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("message");
    // Tells how far loading came: the three files are written before the first one is read, so a
    // failed write leaves the three tables empty, while a failed read keeps the tables read before
    // it.
    QTest::addColumn<QList<bool>>("loaded");       // per chapter
    QTest::addColumn<QStringList>("scratchLeft");

    // The first write fails, so there is neither a file nor a filled table.
    QTest::newRow("scratch folder missing")
        << "nofolder" << "1.txt»: папки для файла нет" << QList<bool>{false, false, false}
        << QStringList();
    // 1.txt is written before 2.txt is refused; 3.txt is not tried. The 2.txt that remains is the
    // one the test made.
    QTest::newRow("scratch file exists already")
        << "exists" << "2.txt»: такой файл уже есть" << QList<bool>{false, false, false}
        << QStringList{"1.txt", "2.txt"};
    // The 3.txt left over here is the folder itself, next to the two files written before it.
    QTest::newRow("scratch file name taken by a folder")
        << "folder" << "3.txt»: на месте файла папка" << QList<bool>{false, false, false}
        << QStringList{"1.txt", "2.txt", "3.txt"};
    // Writing does not look at the contents, so the three files exist when reading list 2 fails;
    // table 1 is filled by then.
    QTest::newRow("flag not a digit in list 2")
        << "digit" << "Файл «2.txt», строка 5: «x»" << QList<bool>{true, false, false}
        << QStringList{"1.txt", "2.txt", "3.txt"};
    QTest::newRow("more blocks than the table in list 3")
        << "blocks" << "Файл «3.txt», строка 51: вопросов больше, чем 10"
        << QList<bool>{true, true, false} << QStringList{"1.txt", "2.txt", "3.txt"};
}

void TestChapterTests::loadingStopsAtFirstFailure()
{
    QFETCH(QString, fault);
    QFETCH(QString, message);
    QFETCH(QList<bool>, loaded);
    QFETCH(QStringList, scratchLeft);

    QTemporaryDir dir;
    QString path = dir.path();
    Lists lists;
    if (fault == "nofolder") {
        // A folder that is not created; the listing at the end still looks at its parent, which
        // must stay empty.
        path += "/missing";
    } else if (fault == "exists") {
        QFile f(dir.filePath("2.txt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("kept");
    } else if (fault == "folder") {
        QVERIFY(QDir(path).mkdir("3.txt"));
    } else if (fault == "digit") {
        lists.l[1][4] = "xC2Q1A2";
    } else if (fault == "blocks") {
        // A well-formed block, so that the number of blocks is the one thing wrong with the list.
        lists.l[2] << "C3Q11" << "1" << "1a";
    }

    // A new object rather than m_tests, whose tables init() has already filled.
    ChapterTests t;
    const QString err = t.loadQuestionBank(path, lists.l);
    QVERIFY2(err.startsWith("Вопросы тестов не загружены.\n"), qPrintable(err));
    QVERIFY2(err.contains(message), qPrintable(err));
    // Table 2 must be empty in the "digit" row although four of its lines were good, which shows
    // that parsing does not hand over part of a list.
    for (int c = 1; c <= 3; ++c)
        QCOMPARE(!tableEmpty(t, c), loaded.at(c - 1));
    QCOMPARE(files(dir.path()), scratchLeft);
    if (fault == "exists") {
        // The refused write must not have changed the file that was there.
        QFile f(dir.filePath("2.txt"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("kept"));
    }
}

void TestChapterTests::startShowsFirstQuestion()
{
    ChapterTests &t = *m_tests;
    t.startChapter(2);
    // A reference to the live area, so it would follow later calls; the checks on it come before
    // the next operation.
    const QuestionArea &a = t.area();
    QVERIFY(t.testStarted());
    QVERIFY(t.chapterTaken(2));
    QVERIFY(!t.chapterTaken(1));
    QVERIFY(a.areaVisible);
    QVERIFY(!a.coverVisible);
    QCOMPARE(a.numberCaption, QStringLiteral("Вопрос №1"));
    QCOMPARE(a.questionText, QStringLiteral("C2Q1"));
    QCOMPARE(a.answers, (QStringList{"C2Q1A0", "C2Q1A1", "C2Q1A2"}));
    QVERIFY(a.answersVisible && a.numberVisible && a.questionVisible);
    QVERIFY(!a.verdictVisible && !a.errorsVisible);
    // The area keeps plain arrays; copying them to lists lets QCOMPARE compare and print them
    // whole.
    QCOMPARE(QList<bool>(a.inputVisible, a.inputVisible + 3), (QList<bool>{false, true, false}));
    QCOMPARE(QList<bool>(a.chapterEnabled, a.chapterEnabled + 3),
             (QList<bool>{false, false, false}));

    // a running test cannot be started again, nor another one beside it
    t.chooseAnswer(0);
    // Moves on to question 2, so that a restart by the calls below would be seen as a return to
    // question 1.
    t.input(2);
    t.startChapter(1);
    t.startChapter(2);
    QCOMPARE(t.questionNo(), 2);
    QVERIFY(!t.chapterTaken(1));
    QCOMPARE(t.area().questionText, QStringLiteral("C2Q2"));
    QCOMPARE(t.area().numberCaption, QStringLiteral("Вопрос №2"));
    // and the input of another chapter does nothing
    t.chooseAnswer(1);
    t.input(1);
    QCOMPARE(t.questionNo(), 2);
    // The choice made for chapter 2 survives the ignored input and could still be judged.
    QVERIFY(t.answerChosen());
}

void TestChapterTests::judging_data()
{
    // Steps on question 1 of chapter 1, whose right answer is slot 0:
    // "cN" chooses answer N, "i" presses "Ввести".
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("questionNo");
    QTest::addColumn<int>("errors");
    // Kept apart from the text, because hiding the verdict does not clear it.
    QTest::addColumn<bool>("verdictVisible");
    QTest::addColumn<QString>("verdict");

    // Starting the chapter hid the verdict line, and without a choice nothing brings it back.
    QTest::newRow("input before a choice") << "i" << 1 << 0 << false << "";
    QTest::newRow("right answer") << "c0 i" << 2 << 0 << true << "Верно!";
    QTest::newRow("wrong answer") << "c2 i" << 2 << 1 << true << "Не верно!";
    // The first press uses up the choice; the other two find none and must neither add an error
    // nor move on.
    QTest::newRow("repeated input after one choice") << "c2 i i i" << 2 << 1 << true
                                                    << "Не верно!";
    // Slot 0 is right and chosen last, so the two wrong choices before it leave no error.
    QTest::newRow("several choices judge the last once") << "c1 c2 c0 i" << 2 << 0 << true
                                                         << "Верно!";
    // The choice for question 2 hides the line, but its text stays "Не верно!" until the next
    // judgement.
    QTest::newRow("choosing hides the verdict") << "c2 i c1" << 2 << 1 << false << "Не верно!";
    // The step's number is read from its second character on, so "c-1" chooses index -1.
    QTest::newRow("click that selects nothing") << "c-1 i" << 1 << 0 << false << "";
    // Three answers are shown, so 3 is the first index out of range, although Ans has a fourth
    // slot.
    QTest::newRow("index past the answers") << "c3 i" << 1 << 0 << false << "";
    // Index -1 is ignored, so the input judges the earlier choice of 2, which is wrong.
    QTest::newRow("nothing-click keeps the earlier choice") << "c2 c-1 i" << 2 << 1 << true
                                                            << "Не верно!";
}

void TestChapterTests::judging()
{
    QFETCH(QString, steps);
    QFETCH(int, questionNo);
    QFETCH(int, errors);
    QFETCH(bool, verdictVisible);
    QFETCH(QString, verdict);

    ChapterTests &t = *m_tests;
    t.startChapter(1);
    for (const QString &step : steps.split(' ')) {
        if (step == "i")
            t.input(1);
        else
            t.chooseAnswer(step.mid(1).toInt());
    }
    QCOMPARE(t.questionNo(), questionNo);
    QCOMPARE(t.errorCount(), errors);
    QCOMPARE(t.area().verdictVisible, verdictVisible);
    QCOMPARE(t.area().verdictText, verdict);
    // The rows with an empty verdict judge nothing, so they have no colour to check.
    if (!verdict.isEmpty())
        QCOMPARE(t.area().verdictColour,
                 verdict == "Верно!" ? VerdictColour::Green : VerdictColour::Red);
    QCOMPARE(t.area().numberCaption, QStringLiteral("Вопрос №%1").arg(questionNo));
    QCOMPARE(t.area().questionText, QStringLiteral("C1Q%1").arg(questionNo));
}

void TestChapterTests::chapterOrder_data()
{
    QTest::addColumn<QList<int>>("order");
    // In the order of taking, not by chapter number: in the row "3, 1, 2" the 10 belongs to
    // chapter 3.
    QTest::addColumn<QList<int>>("wrong");          // wrong answers per chapter taken
    QTest::addColumn<QStringList>("errorsShown");   // after each chapter
    // The characters stand for chapters 1 to 3 in that order, whatever the order of taking.
    QTest::addColumn<QStringList>("enabled");       // chapter buttons after each, "1" enabled

    QTest::newRow("1, 2, 3") << QList<int>{1, 2, 3} << QList<int>{2, 1, 0}
                             << QStringList{"Ошибок: 2", "Ошибок: 3", "Ошибок: 3"}
                             << QStringList{"011", "001", "000"};
    // Both chapters 3 and 2 are answered wholly wrongly: 10, then 10 + 0, then 10 + 0 + 8 = 18, so
    // the caption shows the running sum.
    QTest::newRow("3, 1, 2") << QList<int>{3, 1, 2} << QList<int>{10, 0, 8}
                             << QStringList{"Ошибок: 10", "Ошибок: 10", "Ошибок: 18"}
                             << QStringList{"110", "010", "000"};
    QTest::newRow("2, 3, 1") << QList<int>{2, 3, 1} << QList<int>{0, 3, 1}
                             << QStringList{"Ошибок: 0", "Ошибок: 3", "Ошибок: 4"}
                             << QStringList{"101", "100", "000"};
}

void TestChapterTests::chapterOrder()
{
    QFETCH(QList<int>, order);
    QFETCH(QList<int>, wrong);
    QFETCH(QStringList, errorsShown);
    QFETCH(QStringList, enabled);

    ChapterTests &t = *m_tests;
    for (int i = 0; i < 3; ++i) {
        const int c = order.at(i);
        takeChapter(t, c, wrong.at(i));
        const QuestionArea &a = t.area();
        QVERIFY(a.errorsVisible);
        QCOMPARE(a.errorsCaption, errorsShown.at(i));
        QString buttons;
        for (bool e : a.chapterEnabled)
            buttons += e ? '1' : '0';
        QCOMPARE(buttons, enabled.at(i));
        QVERIFY(!a.inputVisible[0] && !a.inputVisible[1] && !a.inputVisible[2]);
        QVERIFY(!a.answersVisible && !a.questionVisible && !a.numberVisible);
        QVERIFY(a.verdictVisible);
        // The mark must wait for the third chapter; the first two end with the call to choose
        // another.
        if (i < 2) {
            QCOMPARE(a.verdictText, QStringLiteral("Выберите следующую главу"));
            QCOMPARE(a.verdictColour, VerdictColour::Yellow);
        } else {
            QVERIFY(a.verdictText.startsWith(QStringLiteral("Ваша оценка: ")));
            QCOMPARE(a.verdictColour, VerdictColour::Fuchsia);
        }
        // a chapter taken cannot be started again
        t.startChapter(c);
        // The refused start must also leave the error caption and the hidden input button as they
        // were.
        QVERIFY(!t.area().inputVisible[c - 1]);
        QCOMPARE(t.area().errorsCaption, errorsShown.at(i));
    }
}

void TestChapterTests::markAfterThirdChapter_data()
{
    QTest::addColumn<int>("errors");
    QTest::addColumn<int>("mark");
    // Takes both sides of each limit (2 and 3, 7 and 8, 14 and 15) and the two ends: no errors,
    // and 8 + 8 + 10 = 26, every question wrong.
    const int table[][2] = {{0, 5}, {2, 5}, {3, 4}, {7, 4}, {8, 3}, {14, 3}, {15, 2}, {26, 2}};
    for (const auto &row : table)
        QTest::addRow("%d errors", row[0]) << row[0] << row[1];
}

void TestChapterTests::markAfterThirdChapter()
{
    QFETCH(int, errors);
    QFETCH(int, mark);

    // The rule by itself first; the rest of the test reaches the same mark through three whole
    // chapters.
    QCOMPARE(ChapterTests::ComputeMark(errors), mark);

    ChapterTests &t = *m_tests;
    int left = errors;
    for (int c = 1; c <= 3; ++c) {
        // Spreads the errors from chapter 1 on: 15 become 8, 7 and 0, and 26 become 8, 8 and 10.
        const int wrong = qMin(left, ChapterTests::questionCount(c));
        takeChapter(t, c, wrong);
        left -= wrong;
        // The mark keeps its initial 0 until the last chapter is done.
        if (c < 3)
            QCOMPARE(t.mark(), 0);
    }
    QCOMPARE(t.errorCount(), errors);
    QCOMPARE(t.mark(), mark);
    QCOMPARE(t.area().verdictText, QStringLiteral("Ваша оценка: %1").arg(mark));
    QCOMPARE(t.area().errorsCaption, QStringLiteral("Ошибок: %1").arg(errors));
}

void TestChapterTests::wrongLastAnswerCountsUnseen()
{
    ChapterTests &t = *m_tests;
    t.startChapter(1);
    for (int k = 1; k <= 8; ++k) {
        // Question 8 has its right answer in slot 1, so slot 2 is chosen there; the seven before
        // it are answered rightly.
        t.chooseAnswer(k == 8 ? (rightSlot(k) + 1) % 3 : rightSlot(k));
        t.input(1);
    }
    QCOMPARE(t.errorCount(), 1);
    QCOMPARE(t.area().errorsCaption, QStringLiteral("Ошибок: 1"));
    // The call to choose a chapter has taken the place of "Не верно!", so the caption with the
    // count is where the error shows.
    QCOMPARE(t.area().verdictText, QStringLiteral("Выберите следующую главу"));
    // nothing is left to choose or to input in the finished chapter
    t.chooseAnswer(0);
    QVERIFY(!t.answerChosen());
    // An accepted choice would have hidden the verdict line, so its being visible shows that the
    // choice was ignored.
    QVERIFY(t.area().verdictVisible);
    t.input(1);
    QCOMPARE(t.errorCount(), 1);
    // A negative count has a branch of its own, without which it would pass the test for at most 2
    // errors and give 5.
    QCOMPARE(ChapterTests::ComputeMark(-1), 2);
}

void TestChapterTests::emptyTableHasNothingToJudge()
{
    ChapterTests t; // nothing loaded
    t.startChapter(3);
    QCOMPARE(t.area().questionText, QString());
    QCOMPARE(t.area().answers, QStringList());
    // The answers count as visible though there are none, so what refuses the choice below is the
    // index check: 0 is not less than a size of 0.
    QVERIFY(t.area().answersVisible);
    t.chooseAnswer(0);
    t.input(3);
    QVERIFY(!t.answerChosen());
    // With no choice recorded, the input neither judges nor moves on, and the test stays at
    // question 1.
    QCOMPARE(t.questionNo(), 1);
    QCOMPARE(t.errorCount(), 0);
    QVERIFY(!t.area().verdictVisible);
}

QTEST_GUILESS_MAIN(TestChapterTests)
#include "tst_chaptertests.moc"
