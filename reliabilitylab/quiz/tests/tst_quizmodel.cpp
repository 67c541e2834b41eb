// The knowledge test without its window: scoring, percentage, grade bands,
// the line rules of the question file and its broken forms.
#include "quiz/questionfile.h"
#include "quiz/quizmodel.h"
#include "store/student.h"

#include <QtTest>

using namespace reliabilitylab;

using Ticks = QuizModel::Ticks;
// Needed so that Qt can keep a std::array of ticks in a test data column and fetch it back by
// type.
Q_DECLARE_METATYPE(Ticks)

namespace {

// A question file written as one string, lines separated by "|".
QStringList file(const QString &text)
{
    // Empty parts are kept, so "a||." is three lines with an empty one in the middle, and a "|" at
    // the end adds an empty last line.
    return text.split(QLatin1Char('|'));
}

// A one-pair grade table in front of the questions.
const QString Head = QStringLiteral("Молодец|1|.|");

// Takes answer numbers as the test reader counts them, from 1, and sets the slots, which count
// from 0: ticks({1, 3}) sets slots 0 and 2. Numbers must lie in 1 to 5.
Ticks ticks(std::initializer_list<int> numbers)
{
    // The braces clear the slots first; a plain declaration would leave them undefined.
    Ticks t{};
    for (int s : numbers)
        t[s - 1] = true;
    return t;
}

// Writes a blank before the percent sign, as percentFor does. The model's initial text "100%" has
// none, so the two can be told apart even at 100.
QString percent(int p)
{
    return QStringLiteral("Процент правильных ответов: %1 %").arg(p);
}

} // namespace

// Qt Test runs the private slots as test functions. A slot named like another with _data added is
// not a test itself: it fills the rows with which the other is run, once per row.
class TestQuizModel : public QObject {
    Q_OBJECT
private slots:
    void scoring_data();
    void scoring();
    void walk();
    void lineRules();
    void fifthAnswerEndsQuestion_data();
    void fifthAnswerEndsQuestion();
    void grades_data();
    void grades();
    void brokenFile_data();
    void brokenFile();
};

// Each row is a file of one question placed after Head, so a single next both judges it and ends
// the test. The percentage is therefore taken from that question's points alone.
void TestQuizModel::scoring_data()
{
    QTest::addColumn<QString>("questions");
    QTest::addColumn<Ticks>("ticked");
    QTest::addColumn<qint64>("score");
    QTest::addColumn<QString>("percentText");

    const QString q235 = QStringLiteral("В|a|2|b|3|c|0|.|..");
    // The possible total of q235 is 2 + 3 + 0 = 5, the base of the percentage in the four rows
    // that use it.
    QTest::newRow("2 + 3 adds 5") << q235 << ticks({1, 2}) << qint64(5) << percent(100);
    // The 2 points are added first and then taken back because the third answer is worth 0.
    QTest::newRow("2 + 0 voids the question") << q235 << ticks({1, 3}) << qint64(0) << percent(0);
    QTest::newRow("0 alone adds nothing") << q235 << ticks({3}) << qint64(0) << percent(0);
    QTest::newRow("nothing ticked") << q235 << ticks({}) << qint64(0) << percent(0);
    // Negative points lower the possible total too: 3 - 1 = 2, so a score of 2 is 100 %.
    QTest::newRow("-1 takes a point off")
        << QStringLiteral("В|a|3|b|-1|.|..") << ticks({1, 2}) << qint64(2) << percent(100);
    // The total is 4 - 1 = 3 and -100 / 3 is cut to -33; rounding down would give -34.
    QTest::newRow("negative percentage toward zero")
        << QStringLiteral("В|a|4|b|-1|.|..") << ticks({2}) << qint64(-1) << percent(-33);
    // 700 / 9 is 77.8, so this row tells cutting from rounding, which would give 78.
    QTest::newRow("7 of 9 is 77") << QStringLiteral("В|a|7|b|2|.|..") << ticks({1}) << qint64(7) << percent(77);
    QTest::newRow("21 of 35 is 60") << QStringLiteral("В|a|21|b|14|.|..") << ticks({1}) << qint64(21) << percent(60);
    QTest::newRow("signs and blanks around points")
        << QStringLiteral("В|a|+2|b| 3 |.|..") << ticks({1, 2}) << qint64(5) << percent(100);
    // Slots 3 to 5 are ticked but the question has two answers. Were they judged, their 0 points
    // would void the question and the score would be 0 instead of 1.
    QTest::newRow("ticks beyond the answers do not count")
        << QStringLiteral("В|a|1|b|1|.|..") << ticks({1, 3, 4, 5}) << qint64(1) << percent(50);
    // a total of 0 leaves the percentage as it was
    QTest::newRow("total 0, nothing ticked")
        << QStringLiteral("В|a|0|.|..") << ticks({}) << qint64(0)
        << QStringLiteral("Процент правильных ответов: 100%");
    // Here the score does change, to 1, while the total is 1 - 1 = 0, so the score text moves on
    // and the percentage text stays at its initial value.
    QTest::newRow("total 0 with +1 and -1")
        << QStringLiteral("В|a|1|b|-1|.|..") << ticks({1}) << qint64(1)
        << QStringLiteral("Процент правильных ответов: 100%");
    // The question line is "." and so has neither text nor answers; the tick falls on a hidden
    // slot and is ignored.
    QTest::newRow("question without answers")
        << QStringLiteral(".|..") << ticks({1}) << qint64(0)
        << QStringLiteral("Процент правильных ответов: 100%");
}

void TestQuizModel::scoring()
{
    QFETCH(QString, questions);
    QFETCH(Ticks, ticked);
    QFETCH(qint64, score);
    QFETCH(QString, percentText);

    QuizModel m;
    QString error;
    // The message is printed when start fails, so a mistake in a row's file shows up with its line
    // number.
    QVERIFY2(m.start(file(Head + questions), QStringLiteral("/t"), &error), qPrintable(error));
    m.next(ticked);
    QCOMPARE(m.state(), QuizModel::State::Finished);
    QCOMPARE(m.score(), score);
    QCOMPARE(m.scoreText(), QStringLiteral("Набранно баллов: ") + QString::number(score));
    QCOMPARE(m.percentText(), percentText);
}

// A whole run: texts, answer slots, pictures, the running total and the result.
void TestQuizModel::walk()
{
    // A global that the result line starts with. It must be set before the last next, which builds
    // that line.
    StudentSurname = QStringLiteral("Иванова");
    QuizModel m;
    QString error;
    // The grade table gives thresholds 5 and 3 and leaves the other three at 0. The possible
    // points of the questions are 3, 3 and 2, so the total grows 3, 6, 8 as they appear.
    const QStringList lines = file(
        "Отлично|5|Хорошо|3|.|"
        "Первый|a|1|b|0|c|2|d|0|e|0|.|"    // all five slots
        "Второй|x|3|.|"                      // fewer answers: slots 2..5 hidden
        "Третий|pic|/img/q3.bmp|p|1|q|1|.|" // own picture
        "..|");
    QVERIFY2(m.start(lines, QStringLiteral("/dir"), &error), qPrintable(error));

    QCOMPARE(m.state(), QuizModel::State::Running);
    QCOMPARE(m.numberText(), QStringLiteral("Вопрос номер 1"));
    QCOMPARE(m.questionText(), QStringLiteral("Первый"));
    QCOMPARE(m.answerCount(), 5);
    QCOMPARE(m.answerText(4), QStringLiteral("e"));
    QCOMPARE(m.pictureFile(), QString()); // the built-in picture
    QCOMPARE(m.totalPoints(), qint64(3));

    // Answers 1 and 3 are worth 1 + 2 = 3 points, the whole of the total at that moment.
    m.next(ticks({1, 3}));
    QCOMPARE(m.scoreText(), QStringLiteral("Набранно баллов: 3"));
    QCOMPARE(m.percentText(), percent(100)); // the total counts only question 1 so far
    QCOMPARE(m.numberText(), QStringLiteral("Вопрос номер 2"));
    QCOMPARE(m.questionText(), QStringLiteral("Второй"));
    QCOMPARE(m.answerCount(), 1);
    QVERIFY(m.answerVisible(0) && !m.answerVisible(1) && !m.answerVisible(4));
    QCOMPARE(m.pictureFile(), QStringLiteral("/dir/images/lamp.jpg"));

    // If the hidden slot were judged, its 0 points would count as a voiding answer.
    m.next(ticks({5})); // slot 5 still holds 0 points from question 1 but is hidden
    QCOMPARE(m.score(), qint64(3));
    QCOMPARE(m.percentText(), percent(50)); // 3 of 6
    QCOMPARE(m.pictureFile(), QStringLiteral("/dir/img/q3.bmp"));
    // The question has two answers, so slot 1 is refilled after being hidden during the second
    // question.
    QCOMPARE(m.answerText(1), QStringLiteral("q"));

    m.next(ticks({1, 2}));
    QCOMPARE(m.state(), QuizModel::State::Finished);
    QCOMPARE(m.numberText(), QStringLiteral("Иванова, количество ваших балов 5."));
    QCOMPARE(m.questionText(), QStringLiteral("Итог:"));
    // 5 of 8 points is 62.5 %, cut to 62.
    QCOMPARE(m.percentText(), percent(62));
    QCOMPARE(m.gradeText(), QStringLiteral("Отлично"));
    QCOMPARE(m.pictureFile(), QStringLiteral("/dir/img/q3.bmp")); // the last picture stays

    m.next(ticks({1})); // the test is over: nothing changes
    QCOMPARE(m.score(), qint64(5));
    QCOMPARE(m.state(), QuizModel::State::Finished);
}

// "." and ". " as question lines; "pic" and ".." compared whole.
void TestQuizModel::lineRules()
{
    QuizModel m;
    QString error;
    // The possible points are 0, 1, 0, 2, 3 and 4, which makes the total of 10 checked at the end.
    // The line after ".." shows that reading stops at the end mark.
    const QStringList lines = file(Head
        + ".|"                    // 1: no text, no answers: the window's own text stays
          "Второй|b|1|.|"         // 2
          ".|"                    // 3: the previous text, no answers, the lamp picture
          ". |c|2|.|"             // 4: a full stop and a blank is a text
          "Пятый|pic |3|.|"       // 5: "pic " is an answer, not the picture mark
          "Шестой|pic|/p.jpg|..|4|.|" // 6: ".." as an answer text
          "..|ignored");
    QVERIFY2(m.start(lines, QStringLiteral("/d"), &error), qPrintable(error));

    QCOMPARE(m.questionText(), QStringLiteral("Текст Вопроса"));
    QCOMPARE(m.answerCount(), 0);
    // The first question has no answers, so this tick adds nothing; the next call scores the 1
    // point of the second question.
    m.next(ticks({1}));
    QCOMPARE(m.questionText(), QStringLiteral("Второй"));
    m.next(ticks({1}));
    QCOMPARE(m.score(), qint64(1));
    QCOMPARE(m.numberText(), QStringLiteral("Вопрос номер 3"));
    QCOMPARE(m.questionText(), QStringLiteral("Второй"));
    QCOMPARE(m.answerCount(), 0);
    QCOMPARE(m.pictureFile(), QStringLiteral("/d/images/lamp.jpg"));
    // Judges the third question, which has no answers, although slot 0 still holds 1 point from
    // the second.
    m.next(ticks({1, 2}));
    QCOMPARE(m.score(), qint64(1));
    QCOMPARE(m.questionText(), QStringLiteral(". "));
    QCOMPARE(m.answerText(0), QStringLiteral("c"));
    m.next(ticks({}));
    QCOMPARE(m.answerText(0), QStringLiteral("pic "));
    QCOMPARE(m.pictureFile(), QStringLiteral("/d/images/lamp.jpg"));
    m.next(ticks({}));
    QCOMPARE(m.questionText(), QStringLiteral("Шестой"));
    QCOMPARE(m.pictureFile(), QStringLiteral("/d/p.jpg"));
    QCOMPARE(m.answerText(0), QStringLiteral(".."));
    m.next(ticks({1}));
    QCOMPARE(m.state(), QuizModel::State::Finished);
    // 1 point from the second question and 4 from the sixth; the fourth and fifth were left
    // unticked.
    QCOMPARE(m.score(), qint64(5));
    QCOMPARE(m.totalPoints(), qint64(10));
}

// The line after a fifth answer is the question's end line whatever it
// holds; the questions around it play as usual.
void TestQuizModel::fifthAnswerEndsQuestion_data()
{
    // The rows hold the line placed after the fifth answer's points. Several of them mean
    // something elsewhere in the file, such as "..", which would otherwise end it before the third
    // question.
    QTest::addColumn<QString>("endLine");
    QTest::newRow("a text") << QStringLiteral("не точка");
    QTest::newRow("the end mark") << QStringLiteral("..");
    QTest::newRow("a picture mark") << QStringLiteral("pic");
    QTest::newRow("a number") << QStringLiteral("7");
    QTest::newRow("empty") << QString();
    QTest::newRow("the end line itself") << QStringLiteral(".");
}

void TestQuizModel::fifthAnswerEndsQuestion()
{
    QFETCH(QString, endLine);
    QuizModel m;
    QString error;
    // The question with five answers stands in the middle, so a line taken wrongly would shift the
    // third question and show in its text, number or answers.
    QVERIFY2(m.start(file(Head + "Первый|a|1|.|Второй|a|1|b|1|c|1|d|1|e|1|" + endLine
                          + "|Третий|x|4|.|.."),
                     QStringLiteral("/t"), &error),
             qPrintable(error));
    m.next(ticks({1}));
    QCOMPARE(m.questionText(), QStringLiteral("Второй"));
    QCOMPARE(m.answerCount(), 5);
    QCOMPARE(m.answerText(4), QStringLiteral("e"));
    // Answers 1 and 5 add 2 points to the 1 from the first question.
    m.next(ticks({1, 5}));
    QCOMPARE(m.state(), QuizModel::State::Running);
    QCOMPARE(m.numberText(), QStringLiteral("Вопрос номер 3"));
    QCOMPARE(m.questionText(), QStringLiteral("Третий"));
    QCOMPARE(m.answerCount(), 1);
    QCOMPARE(m.pictureFile(), QStringLiteral("/t/images/lamp.jpg"));
    m.next(ticks({1}));
    QCOMPARE(m.state(), QuizModel::State::Finished);
    // 1 + 2 + 4 points scored; the possible total is 1 + 5 + 4 = 10.
    QCOMPARE(m.score(), qint64(7));
    QCOMPARE(m.totalPoints(), qint64(10));
}

// A row gives the thresholds from the first pair on, the score to reach and the number of the
// message expected; 0 stands for an empty grade text.
void TestQuizModel::grades_data()
{
    QTest::addColumn<QVector<int>>("thresholds");
    QTest::addColumn<int>("score");
    QTest::addColumn<int>("message"); // 1..5, 0 for none

    // Both ends of a band are tried: 20 gets message 1 and 19 message 2, as a band includes its
    // lower threshold and not its upper one. -2 lies under the last threshold and gets none.
    const QVector<int> five{20, 15, 10, 5, 1};
    const struct { int score, message; } fiveCases[] = {
        {25, 1}, {20, 1}, {19, 2}, {15, 2}, {12, 3}, {7, 4}, {3, 5}, {1, 5}, {0, 5}, {-2, 0}};
    for (const auto &c : fiveCases)
        QTest::addRow("20-15-10-5-1, score %d", c.score) << five << c.score << c.message;

    // With 9 points band 4 holds, as 0 <= 9 < 10, but its message is empty; a score of 0 picks the
    // empty message 5. Both therefore expect 0, like -1, for which no band holds.
    const QVector<int> three{30, 20, 10}; // thresholds 4 and 5 are 0, their messages empty
    const struct { int score, message; } threeCases[] = {
        {30, 1}, {25, 2}, {10, 3}, {9, 0}, {0, 0}, {-1, 0}};
    for (const auto &c : threeCases)
        QTest::addRow("30-20-10, score %d", c.score) << three << c.score << c.message;

    // a score of 0 gets message 5 whatever t5 is, even inside band 4
    QTest::newRow("0 in band 4, below t5") << QVector<int>{20, 15, 10, 0, 3} << 0 << 5;
    // overlapping bands: the last test that holds wins
    QTest::newRow("unordered thresholds") << QVector<int>{5, 10, 0} << 7 << 3;
}

void TestQuizModel::grades()
{
    QFETCH(QVector<int>, thresholds);
    QFETCH(int, score);
    QFETCH(int, message);

    // read through the file so that the table's defaults take part
    QString text;
    // Builds pairs such as "m1|20|m2|15|", so the grade text found at the end names the pair it
    // came from.
    for (int i = 0; i < thresholds.size(); ++i)
        text += QStringLiteral("m%1|%2|").arg(i + 1).arg(thresholds[i]);
    // One question whose single answer is worth the wanted score, negative ones included, so
    // ticking it gives that score in one step.
    text += QStringLiteral(".|В|a|%1|.|..").arg(score);
    QuizModel m;
    QString error;
    QVERIFY2(m.start(file(text), QStringLiteral("/t"), &error), qPrintable(error));
    // An answer worth 0 adds nothing whether ticked or not; leaving it unticked keeps the voiding
    // rule out of this test.
    m.next(score == 0 ? ticks({}) : ticks({1}));
    QCOMPARE(m.score(), qint64(score));
    QCOMPARE(m.gradeText(), message ? QStringLiteral("m%1").arg(message) : QString());
}

// A row gives the file, the line the error must name and a piece of its description. When the file
// just ends, the line is one past the last: three lines give 4.
void TestQuizModel::brokenFile_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("what");

    const QString integer = QStringLiteral("целое число");
    const QString noEnd = QStringLiteral("строки «..»");
    QTest::newRow("empty file") << QString() << 1 << noEnd;
    QTest::newRow("only the grade table") << QStringLiteral("m|1|.") << 4 << noEnd;
    QTest::newRow("grade table without its end") << QStringLiteral("m|1|n|2") << 5 << noEnd;
    QTest::newRow("threshold not a number") << QStringLiteral("m|много|.|В|a|1|.|..") << 2 << integer;
    QTest::newRow("points not a number") << QStringLiteral("m|1|.|В|a|один|.|..") << 6 << integer;
    QTest::newRow("points empty") << QStringLiteral("m|1|.|В|a||.|..") << 6 << integer;
    QTest::newRow("points a fraction") << QStringLiteral("m|1|.|В|a|1,5|.|..") << 6 << integer;
    // One more than the largest 32-bit signed value, 2147483647.
    QTest::newRow("points beyond 32 bits") << QStringLiteral("m|1|.|В|a|2147483648|.|..") << 6 << integer;
    QTest::newRow("end line as points") << QStringLiteral("m|1|.|В|a|.|..") << 6 << integer;
    QTest::newRow("the first question has no picture step")
        << QStringLiteral("m|1|.|В|pic|/a.jpg|a|1|.|..") << 6 << integer;
    QTest::newRow("six grade pairs")
        << QStringLiteral("a|1|b|2|c|3|d|4|e|5|f|6|.|В|x|1|.|..") << 11 << QStringLiteral("пяти пар");
    QTest::newRow("file ends after a fifth answer")
        << QStringLiteral("m|1|.|В|a|1|b|1|c|1|d|1|e|1") << 15 << noEnd;
    QTest::newRow("no end mark") << QStringLiteral("m|1|.|В|a|1|.|Г|b|2|.") << 12 << noEnd;
    QTest::newRow("file ends inside a question") << QStringLiteral("m|1|.|В|a|1|.|Г|b") << 10 << noEnd;
    QTest::newRow("file ends after a picture mark") << QStringLiteral("m|1|.|В|a|1|.|Г|pic") << 10 << noEnd;
    QTest::newRow("error in a late question")
        << QStringLiteral("m|1|.|В|a|1|.|Г|b|2|.|Д|c|x|.|..") << 14 << integer;
}

void TestQuizModel::brokenFile()
{
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(QString, what);

    const QStringList lines = text.isEmpty() ? QStringList() : file(text);
    QuizModel m;
    QString error;
    QVERIFY(!m.start(lines, QStringLiteral("/lab"), &error));
    QVERIFY2(error.contains(QStringLiteral("/lab/vopros.txt")), qPrintable(error));
    QVERIFY2(error.contains(QStringLiteral("строка %1:").arg(line)), qPrintable(error));
    QVERIFY2(error.contains(what), qPrintable(error));

    // nothing of the file is shown, and "next" cannot judge anything
    QCOMPARE(m.state(), QuizModel::State::Unavailable);
    QCOMPARE(m.numberText(), QStringLiteral("Тест недоступен"));
    QCOMPARE(m.answerCount(), 0);
    // Ticks in all slots would change the score or its text if next judged anything in this state.
    m.next(ticks({1, 2, 3, 4, 5}));
    QCOMPARE(m.state(), QuizModel::State::Unavailable);
    QCOMPARE(m.score(), qint64(0));
    QCOMPARE(m.scoreText(), QStringLiteral("Набранно баллов: 0"));
}

// The tests open no window, so a core application is enough. The moc file included below is needed
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestQuizModel)
#include "tst_quizmodel.moc"
