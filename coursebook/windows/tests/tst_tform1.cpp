/*
 * Drives the book window as a student would, by clicking controls found by object name, and
 * compares the texts, colours and panels then shown with expected ones. The bank tests need no
 * window and check the question lines directly and through QuestionList::parse. A window test
 * makes its Surroundings first and its Book last, because the window reads the current directory
 * and the temporary folder while it starts; whatever a test changes in either has to be set before
 * the Book. Each window test makes a Book of its own, so no state passes from one to the next.
 */
#include "bookfixture.h"

#include "chaptertests/questionlist.h"
#include "common/core/cp1251.h"
#include "common/core/messages.h"
#include "common/gui/guisetup.h"
#include "common/gui/tests/labelfit.h"
#include "common/web/pageview.h"
#include "common/web/websetup.h"
#include "windows/questionbank.h"

#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace coursebook;

class TestTForm1 : public QObject {
    Q_OBJECT
private slots:
    // A slot ending in _data is no test of its own: QTest calls it to fill the table for the slot
    // of the same name, which then runs once per row.
    void bankHasItsShape_data();
    void bankHasItsShape();
    void bankSpecialLines();

    void startUpLoadsInPrivateScratchFolder();
    void startUpFailureLeavesWindowWorking_data();
    void startUpFailureLeavesWindowWorking();

    void navigation_data();
    void navigation();
    void chapterButtonColours();
    void disabledChapterButtonsLookDisabled();
    void labelsShowTheirWholeText();
    void chapterPagesFromStartDirectory();
    void missingPageKeepsWindowWorking();
    void startedInRootDirectory();
    void exitClosesWindow();

    void chapterTestThroughControls();
    void leavingMidTestAndReturning();
    void textsFitTheirControls();
};

// The answers column holds the number of answers of each question, and rightPosition the place of
// the right one, counted from 1. The line count follows from them, since a question takes one text
// line, one count line and one line per answer: chapter 1 has 8 * 2 + 24 = 40.
void TestTForm1::bankHasItsShape_data()
{
    QTest::addColumn<int>("chapter");
    QTest::addColumn<int>("lineCount");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QList<int>>("rightPosition");

    QTest::newRow("chapter 1") << 1 << 40 << QList<int>{3, 3, 3, 2, 4, 3, 3, 3}
                               << QList<int>{1, 2, 1, 2, 3, 1, 1, 2};
    QTest::newRow("chapter 2") << 2 << 40 << QList<int>{2, 3, 4, 4, 2, 3, 3, 3}
                               << QList<int>{1, 2, 3, 2, 1, 1, 1, 3};
    // Ten questions here instead of eight: 10 * 2 + 26 answers = 46 lines.
    QTest::newRow("chapter 3") << 3 << 46 << QList<int>{3, 2, 3, 3, 3, 2, 3, 3, 2, 2}
                               << QList<int>{1, 1, 3, 2, 1, 2, 1, 3, 1, 1};
}

void TestTForm1::bankHasItsShape()
{
    QFETCH(int, chapter);
    QFETCH(int, lineCount);
    QFETCH(QList<int>, answers);
    QFETCH(QList<int>, rightPosition);

    // The chapter is counted from 1, as in the rows above.
    const QStringList lines = QuestionBank::lines(chapter);
    QCOMPARE(lines.size(), lineCount);
    // every line survives the trip through Windows-1251
    for (const QString &line : lines)
        QCOMPARE(Cp1251::decode(Cp1251::encode(line)), line);

    // Ten entries are enough for chapter 3, the longest one. A row with more questions needs a
    // larger table, because parse is told to expect answers.size() of them.
    Ans table[10];
    int blocks = 0;
    // An empty string means that parsing succeeded. The number of blocks is compared before the
    // loop, so that answers.at(k) and rightPosition.at(k) stay within their lists.
    QCOMPARE(QuestionList::parse(lines, table, int(answers.size()), "bank", &blocks), QString());
    QCOMPARE(blocks, int(answers.size()));
    for (int k = 0; k < blocks; ++k) {
        QVERIFY(!table[k].Question.trimmed().isEmpty());
        QCOMPARE(table[k].Count, answers.at(k));
        for (int i = 0; i < table[k].Count; ++i) {
            // The table counts answers from 0 and rightPosition from 1. For question 4 of chapter
            // 1 the position is 2, so Right[0] has to be 0 and Right[1] has to be 1.
            QCOMPARE(table[k].Right[i], i + 1 == rightPosition.at(k) ? 1 : 0);
            QVERIFY(!table[k].Answers[i].trimmed().isEmpty());
        }
    }
}

// Pins lines whose blanks or tabs are easily lost when the bank is edited. They are part of the
// expected text, so a trimmed line fails here.
void TestTForm1::bankSpecialLines()
{
    const QStringList c1 = QuestionBank::lines(1);
    const QStringList c2 = QuestionBank::lines(2);
    const QStringList c3 = QuestionBank::lines(3);
    QCOMPARE(c1.at(0), QStringLiteral("Выделенные системы связи это:"));
    // Compares 22 characters, the leading digit and the blank after the second word included; the
    // rest of the line is left open.
    QCOMPARE(c1.at(2).left(22), QStringLiteral("1Системы электросвязи "));
    QCOMPARE(c2.at(0), QStringLiteral(
        "Входят ли нетелефонные службы в состав служб электросвязи ЕСЭ России?"));
    // Index 0 is the question and index 1 its count line, so the answers begin at index 2. An
    // answer line starts with 1 if it is right and 0 if it is wrong, and the blanks at its end
    // belong to the text.
    QCOMPARE(c2.at(2), QStringLiteral("1Да     "));
    QCOMPARE(c2.at(3), QStringLiteral("0Нет"));
    QCOMPARE(c3.at(0), QStringLiteral("Какая сеть имеет двухуровневую структуру построения."));
    QCOMPARE(c3.at(2), QStringLiteral("1Междугородняя телефонная сеть  "));

    // count lines holding more than their digit: chapter 2 question 5,
    // chapter 3 questions 4 and 9
    auto countLine = [](const QStringList &lines, int question) {
        // The index of a question's text line. Each step skips that line, the count line and as
        // many answers as the first digit says. For question 5 of chapter 2 the counts 2, 3, 4 and
        // 4 move it by 4, 5, 6 and 6 to 21, so the line at index 22 is returned.
        int at = 0;
        for (int k = 1; k < question; ++k)
            at += 2 + lines.at(at + 1).left(1).toInt();
        return lines.at(at + 1);
    };
    QCOMPARE(countLine(c2, 5), QStringLiteral("2   "));
    QCOMPARE(countLine(c3, 4), QStringLiteral("3\t"));
    QCOMPARE(countLine(c3, 9), QStringLiteral("2         "));
    // Counts the lines that hold their digit and nothing else. Of the 8 + 8 + 10 = 26 count lines
    // the three checked above are longer, which leaves 23.
    int plain = 0;
    for (const QStringList *list : {&c1, &c2, &c3})
        for (int q = 1; q <= (list == &c3 ? 10 : 8); ++q)
            plain += countLine(*list, q).size() == 1;
    QCOMPARE(plain, 26 - 3);
}

void TestTForm1::startUpLoadsInPrivateScratchFolder()
{
    // Made before Surroundings on purpose: a QTemporaryDir created later would land in the same
    // temporary folder as the scratch folder, which is expected to be the sole entry there.
    QTemporaryDir cwd;
    Surroundings around;
    QDir::setCurrent(cwd.path());
    // Has to exist before the Book, because the questions are loaded while the window starts and a
    // message from that step would otherwise be missed.
    Messages::Recorder messages;

    Book book;
    QCOMPARE(messages.texts, QStringList());
    QCOMPARE(book->startDir(), cwd.path());
    const ChapterTests &t = book->tests();
    // Chapters are counted from 1 and questions from 0. The entry table(3)[9] is the last question
    // of the longest chapter, so finding its two answers shows that the list was read to its end.
    QCOMPARE(t.table(1)[0].Question, QStringLiteral("Выделенные системы связи это:"));
    QCOMPARE(t.table(2)[4].Count, 2);
    QCOMPARE(t.table(3)[9].Count, 2);

    // the scratch files lay in a new private folder under the temporary
    // folder, and are gone; nothing was written beside the program
    const QString scratch = book->scratchDir();
    QCOMPARE(QFileInfo(scratch).absolutePath(), around.tmp());
    QCOMPARE(entries(around.tmp()), QStringList{QFileInfo(scratch).fileName()});
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                      | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // The mask drops the owner's bits; nothing may be left for the group or for others.
    QCOMPARE(QFileInfo(scratch).permissions() & others, QFile::Permissions());
    QCOMPARE(entries(scratch), QStringList());
    QCOMPARE(entries(cwd.path()), QStringList());

    // The folder goes when the window's QTemporaryDir is destroyed, so close() has to end the life
    // of the window and not just hide it.
    book.close();
    QCOMPARE(entries(around.tmp()), QStringList());
}

// Each row reaches another error return of FormCreate. A missing folder is refused before anything
// is created; /proc is an existing folder, but no new folder can be made in it, so QTemporaryDir
// fails.
void TestTForm1::startUpFailureLeavesWindowWorking_data()
{
    QTest::addColumn<QString>("tmpdir");
    QTest::newRow("temporary folder missing") << "missing";
    QTest::newRow("temporary folder takes no new folder") << "/proc";
}

void TestTForm1::startUpFailureLeavesWindowWorking()
{
    QFETCH(QString, tmpdir);
    Surroundings around;
    // A relative name is placed in the test's own temporary folder, where nothing of that name
    // exists; an absolute path is used as it stands.
    if (!tmpdir.startsWith('/'))
        tmpdir = around.tmp() + '/' + tmpdir;
    // QDir::tempPath looks at TMPDIR when it is called, so the variable has to be set before the
    // Book is made.
    qputenv("TMPDIR", tmpdir.toLocal8Bit());
    Messages::Recorder messages;

    Book book;
    // Just one message is expected, because FormCreate returns at its first failure.
    QCOMPARE(messages.texts.size(), 1);
    QCOMPARE(messages.kinds.at(0), Messages::Kind::Error);
    QVERIFY2(messages.texts.at(0).startsWith("Вопросы тестов не загружены.\n"),
             qPrintable(messages.texts.at(0)));
    QVERIFY(messages.texts.at(0).contains(tmpdir));
    // A table that was not loaded still holds default entries.
    QCOMPARE(book->tests().table(1)[0], Ans());

    // the window goes on; an empty chapter shows nothing to answer
    QVERIFY(book.click("Image2"));
    QVERIFY(book.click("SpeedButton8"));
    QVERIFY(book.click("SpeedButton4"));
    QVERIFY(book.shown("RadioGroup1"));
    QCOMPARE(book.w<QLabel>("StaticText1")->text(), QString());
    QVERIFY(book->findChildren<QRadioButton *>().isEmpty());
    // Without answers there can be no choice, so the input button shows no verdict and the
    // question number stays at 1.
    QVERIFY(book.click("BitBtntest"));
    QVERIFY(!book.shown("StaticText2"));
    QCOMPARE(book.w<QLabel>("Label40")->text(), QStringLiteral("Вопрос №1"));
    QVERIFY(book.click("SpeedButton11"));
    QVERIFY(book.shown("Panel4"));
    book.close();
    // Nothing may be left behind, and the missing folder must not have been created either.
    QCOMPARE(entries(around.tmp()), QStringList());
}

void TestTForm1::navigation_data()
{
    // clicks from the start; then which of Panel1 (title), Panel4 (menu),
    // Panel3 (theory), Panel2 (test), Panel5 (theory cover), Panel6 (test
    // cover) are shown
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("panels");

    // One digit per panel, in the order given above. Panels count as shown by their own state,
    // even when another panel covers or contains them: at the start the menu lies beneath the
    // title page, and both covers are inside hidden panels.
    QTest::newRow("start") << QStringList() << "110011";
    QTest::newRow("title: Далее") << QStringList{"Image2"} << "010011";
    QTest::newRow("menu: Теория") << QStringList{"Image2", "SpeedButton7"} << "001011";
    QTest::newRow("menu: Тест") << QStringList{"Image2", "SpeedButton8"} << "000111";
    QTest::newRow("theory: Тест") << QStringList{"Image2", "SpeedButton7", "SpeedButton10"}
                                  << "000111";
    QTest::newRow("theory: Выход в меню")
        << QStringList{"Image2", "SpeedButton7", "SpeedButton13"} << "010011";
    QTest::newRow("test: Теория") << QStringList{"Image2", "SpeedButton8", "SpeedButton9"}
                                  << "001011";
    QTest::newRow("test: Выход в меню")
        << QStringList{"Image2", "SpeedButton8", "SpeedButton11"} << "010011";
    // Starting a chapter hides the test cover, and coming back must not bring it up again, so the
    // last digit is 0. The theory cover was not touched and stays 1.
    QTest::newRow("test started, then menu and Тест")
        << QStringList{"Image2", "SpeedButton8", "SpeedButton5", "SpeedButton11", "SpeedButton8"}
        << "000110";
    QTest::newRow("test started, then theory and Тест")
        << QStringList{"Image2", "SpeedButton8", "SpeedButton6", "SpeedButton9", "SpeedButton10"}
        << "000110";
}

void TestTForm1::navigation()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, panels);

    Surroundings around;
    Book book;
    for (const QString &name : clicks)
        QVERIFY(book.click(name.toLatin1().constData()));
    QString state;
    // The order has to match the digits of the panels column.
    for (const char *p : {"Panel1", "Panel4", "Panel3", "Panel2", "Panel5", "Panel6"})
        state += book.shown(p) ? '1' : '0';
    QCOMPARE(state, panels);
    QCOMPARE(book->windowTitle(), QStringLiteral("Учебник по курсу \"Сети Связи\""));
}

void TestTForm1::chapterButtonColours()
{
    Surroundings around;
    // The start directory is read while the window starts, so it has to be set before the Book is
    // made. Here it is the folder that holds the chapter pages.
    QDir::setCurrent(runDir());
    Book book;
    // Gives one letter per button, such as "rbb" when chapter 1 is marked. A colour that is
    // neither red nor black becomes '?', so it fails the comparison instead of passing as black.
    auto colours = [&book] {
        QString s;
        for (const char *b : {"SpeedButton1", "SpeedButton2", "SpeedButton3"})
            s += book.textColour(b) == QColor(Qt::red) ? 'r'
                 : book.textColour(b) == QColor(Qt::black) ? 'b' : '?';
        return s;
    };
    QVERIFY(book.click("Image2"));
    QVERIFY(book.click("SpeedButton7"));
    QCOMPARE(colours(), QStringLiteral("bbb"));
    QVERIFY(book.click("SpeedButton1"));
    QCOMPARE(colours(), QStringLiteral("rbb"));
    QVERIFY(!book.shown("Panel5"));
    // A second click on the same chapter keeps its mark; the button does not work as a toggle.
    QVERIFY(book.click("SpeedButton1"));
    QCOMPARE(colours(), QStringLiteral("rbb"));
    QCOMPARE(book.w<PageView>("WebBrowser1")->shownPath(), runDir() + "/files/1/1.htm");
    QVERIFY(book.click("SpeedButton2"));
    QCOMPARE(colours(), QStringLiteral("brb"));
    QVERIFY(book.click("SpeedButton3"));
    QCOMPARE(colours(), QStringLiteral("bbr"));

    // to the test panel and back: cover again, all black, the page kept
    QVERIFY(book.click("SpeedButton10"));
    // This button shares its handler with "Теория" in the menu. The handler puts the cover back
    // and blackens the buttons but leaves the page view alone, so chapter 3 is still its page.
    QVERIFY(book.click("SpeedButton9"));
    QVERIFY(book.shown("Panel5"));
    QCOMPARE(colours(), QStringLiteral("bbb"));
    QCOMPARE(book.w<PageView>("WebBrowser1")->shownPath(), runDir() + "/files/3/3..htm");
}

// The student sees which chapter tests are still open.
void TestTForm1::disabledChapterButtonsLookDisabled()
{
    Surroundings around;
    QDir::setCurrent(runDir());
    Book book;
    QVERIFY(book.click("Image2"));
    QVERIFY(book.click("SpeedButton8"));
    // Compares pictures of the buttons, because isEnabled() alone would not notice a colour
    // setting that paints a disabled button just like an enabled one.
    auto strip = [&book] {
        QList<QImage> parts;
        for (const char *name : {"SpeedButton4", "SpeedButton5", "SpeedButton6"})
            parts << book.w(name)->grab().toImage();
        return parts;
    };
    const QList<QImage> open = strip();
    QVERIFY(book.click("SpeedButton4"));
    // Starting one chapter closes all three buttons, its own included, until that chapter is
    // finished.
    for (const char *name : {"SpeedButton4", "SpeedButton5", "SpeedButton6"})
        QVERIFY(!book.w(name)->isEnabled());
    const QList<QImage> closed = strip();
    for (int i = 0; i < 3; ++i)
        QVERIFY2(open[i] != closed[i], qPrintable(QString::number(i)));
}

// Every label shows its whole text: the question texts, the verdicts, the
// counts and the mark, through all three chapter tests.
void TestTForm1::labelsShowTheirWholeText()
{
    Surroundings around;
    QDir::setCurrent(runDir());
    Book book;
    auto check = [&book](const char *when) {
        // The arrow operator is called by name to get the plain window pointer out of the fixture.
        const QStringList cut = LabTesting::cutLabels(book.operator->());
        QVERIFY2(cut.isEmpty(), qPrintable(QString::fromUtf8(when) + ": " + cut.join('\n')));
    };
    check("start");
    QVERIFY(book.click("Image2"));
    QVERIFY(book.click("SpeedButton8"));
    // The question numbers have to match the bank, and every chapter has an input button of its
    // own. With a wrong number the loop would click a hidden button or stop before the chapter's
    // end.
    const struct { const char *start; const char *input; int questions; } chapters[] = {
        {"SpeedButton4", "BitBtntest", 8}, {"SpeedButton5", "BitBtn2", 8}, {"SpeedButton6", "BitBtn1", 10}};
    for (const auto &c : chapters) {
        QVERIFY(book.click(c.start));
        // The check comes before the answer, so from the second question on it also covers the
        // verdict on the previous one.
        for (int q = 0; q < c.questions; ++q) {
            check(c.input);
            // Position 1 is the second answer, which exists for every question because none has
            // fewer than two.
            QVERIFY(book.chooseAnswer(1));
            QVERIFY(book.click(c.input));
            // A failed QVERIFY2 inside the lambda leaves only the lambda. This test ends the whole
            // run, so that one cut label is not reported again at every later step.
            if (QTest::currentTestFailed())
                return;
        }
        check("chapter end");
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY(book.shown("StaticText2"));
}

void TestTForm1::chapterPagesFromStartDirectory()
{
    Surroundings around;
    QDir::setCurrent(runDir());
    Book book;
    QDir::setCurrent(around.tmp()); // later changes do not count
    auto *view = book.w<PageView>("WebBrowser1");
    // The web engine is not created along with the window; the click on Image2 asks for it.
    QVERIFY(!view->engineCreated());
    QVERIFY(book.click("Image2"));
    QVERIFY(book.click("SpeedButton7"));

    const struct { const char *button; const char *path; const char *heading; } pages[] = {
        {"SpeedButton2", "/files/2/2.htm", "Глава 2. Службы электросвязи"},
        {"SpeedButton3", "/files/3/3..htm", "Глава 3. Построение телефонных сетей"},
        {"SpeedButton1", "/files/1/1.htm", "Глава 1. Единая сеть электросвязи"},
    };
    for (const auto &page : pages) {
        // The spy has to be in place before the click, or a quick load could end unnoticed. The
        // path is compared right after the click, since it is known before loading ends.
        QSignalSpy loaded(view, &PageView::pageLoaded);
        QVERIFY(book.click(page.button));
        QCOMPARE(view->shownPath(), runDir() + QString::fromUtf8(page.path));
        QVERIFY(loaded.wait(30000));
        QCOMPARE(loaded.at(0).at(0).toBool(), true);
        // the Windows-1251 page reads as Russian text
        QString text;
        // The text arrives through a callback and not as a return value, so the test polls until
        // it has been filled in.
        view->pageText([&text](const QString &t) { text = t; });
        QTRY_VERIFY_WITH_TIMEOUT(!text.isEmpty(), 10000);
        QVERIFY2(text.contains(QString::fromUtf8(page.heading)), qPrintable(text.left(200)));
    }
}

void TestTForm1::missingPageKeepsWindowWorking()
{
    Surroundings around; // a start directory without pages
    QDir::setCurrent(around.tmp());
    Book book;
    auto *view = book.w<PageView>("WebBrowser1");
    QVERIFY(book.click("Image2"));
    QVERIFY(book.click("SpeedButton7"));
    // a missing page, and a folder in the place of a page: a short Russian
    // page names the file looked for
    QVERIFY(QDir(around.tmp()).mkpath(QStringLiteral("files/1/1.htm")));
    const struct { const char *button; const char *path; const char *says; } pages[] = {
        {"SpeedButton3", "/files/3/3..htm", "Файл страницы не найден"},
        {"SpeedButton1", "/files/1/1.htm", "Файл страницы не удаётся открыть"},
    };
    for (const auto &page : pages) {
        QSignalSpy loaded(view, &PageView::pageLoaded);
        QVERIFY(book.click(page.button));
        const QString path = around.tmp() + QString::fromUtf8(page.path);
        QCOMPARE(view->shownPath(), path);
        QVERIFY(loaded.wait(30000));
        // The signal reports false although a page is displayed, because that page is a substitute
        // for the chapter.
        QCOMPARE(loaded.at(0).at(0).toBool(), false);
        QString text;
        view->pageText([&text](const QString &t) { text = t; });
        QTRY_VERIFY_WITH_TIMEOUT(!text.isEmpty(), 10000);
        QVERIFY2(text.contains(QStringLiteral("Страница не найдена")), qPrintable(text));
        QVERIFY2(text.contains(QString::fromUtf8(page.says)), qPrintable(text));
        QVERIFY2(text.contains(path), qPrintable(text));
    }
    QVERIFY(book.click("SpeedButton13"));
    QVERIFY(book.shown("Panel4"));
}

void TestTForm1::startedInRootDirectory()
{
    Surroundings around;
    QDir::setCurrent("/");
    Book book;
    QVERIFY(book.click("Image2"));
    QVERIFY(book.click("SpeedButton7"));
    QVERIFY(book.click("SpeedButton1"));
    // Joining "/" and "/files/1/1.htm" gives two leading slashes. chapterPage returns them as they
    // are, and the view receives the path with one of them removed.
    QCOMPARE(book->chapterPage(1), QStringLiteral("//files/1/1.htm"));
    QCOMPARE(book.w<PageView>("WebBrowser1")->shownPath(), QStringLiteral("/files/1/1.htm"));
}

void TestTForm1::exitClosesWindow()
{
    Surroundings around;
    Book book;
    QVERIFY(book.click("Image2"));
    QVERIFY(book.click("SpeedButton12"));
    // The window is closed but still exists at this point, so it can be asked for its state.
    QVERIFY(!book->isVisible());
}

void TestTForm1::chapterTestThroughControls()
{
    Surroundings around;
    Book book;
    QVERIFY(book.click("Image2"));
    QVERIFY(book.click("SpeedButton8"));
    QVERIFY(book.shown("Panel6"));
    QVERIFY(book.click("SpeedButton5")); // chapter 2
    QVERIFY(!book.shown("Panel6"));
    // Each chapter has an input button of its own, and the ones of the other chapters must stay
    // hidden.
    QVERIFY(book.shown("BitBtn2") && !book.shown("BitBtntest") && !book.shown("BitBtn1"));
    for (const char *b : {"SpeedButton4", "SpeedButton5", "SpeedButton6"})
        QVERIFY(!book.w(b)->isEnabled());
    QCOMPARE(book.w<QLabel>("StaticText1")->text(), book->tests().table(2)[0].Question);
    // The leading digit of the bank line is gone, while the blanks at its end are kept.
    QCOMPARE(book->findChild<QRadioButton *>("RadioItem0")->text(), QStringLiteral("Да     "));

    // a click on the group's caption selects nothing, so there is nothing to judge
    QTest::mouseClick(book.w("RadioGroup1"), Qt::LeftButton, {}, QPoint(30, 3));
    QVERIFY(book.click("BitBtn2"));
    QVERIFY(!book.shown("StaticText2"));
    QCOMPARE(book.w<QLabel>("Label40")->text(), QStringLiteral("Вопрос №1"));

    // right answers of chapter 2 by position, from 0; the second one wrong
    const int right[] = {0, 1, 2, 1, 0, 0, 0, 2};
    for (int k = 0; k < 8; ++k) {
        // The right answer of question 2 is at position 1, so choosing 0 there makes the single
        // error that is counted at the end.
        QVERIFY(book.chooseAnswer(k == 1 ? 0 : right[k]));
        // Choosing an answer takes away the verdict on the previous question.
        QVERIFY(!book.shown("StaticText2"));
        QVERIFY(book.click("BitBtn2"));
        // The eighth input ends the chapter and shows its result instead of a next question. Until
        // then the caption names the following question: for k = 0 it is number 2.
        if (k < 7) {
            QCOMPARE(book.w<QLabel>("Label40")->text(), QStringLiteral("Вопрос №%1").arg(k + 2));
            auto *verdict = book.w<QLabel>("StaticText2");
            QVERIFY(book.shown("StaticText2"));
            QCOMPARE(verdict->text(), k == 1 ? QStringLiteral("Не верно!") : QStringLiteral("Верно!"));
            QCOMPARE(verdict->palette().color(QPalette::WindowText),
                     k == 1 ? QColor(255, 0, 0) : QColor(0, 128, 0));
            // none of the new question's answers is chosen
            for (QRadioButton *b : book->findChildren<QRadioButton *>())
                QVERIFY(!b->isChecked());
        }
    }
    QCOMPARE(book.w<QLabel>("Label41")->text(), QStringLiteral("Ошибок: 1"));
    QVERIFY(book.shown("Label41"));
    QCOMPARE(book.w<QLabel>("StaticText2")->text(), QStringLiteral("Выберите следующую главу"));
    QCOMPARE(book.w<QLabel>("StaticText2")->palette().color(QPalette::WindowText), QColor(255, 255, 0));
    QVERIFY(!book.shown("RadioGroup1") && !book.shown("StaticText1") && !book.shown("Label40"));
    QVERIFY(!book.shown("BitBtn2"));
    // The finished chapter stays closed while the two others open again.
    QVERIFY(book.w("SpeedButton4")->isEnabled());
    QVERIFY(!book.w("SpeedButton5")->isEnabled());
    QVERIFY(book.w("SpeedButton6")->isEnabled());
}

void TestTForm1::leavingMidTestAndReturning()
{
    Surroundings around;
    Book book;
    QVERIFY(book.click("Image2"));
    QVERIFY(book.click("SpeedButton8"));
    QVERIFY(book.click("SpeedButton5"));
    QVERIFY(book.chooseAnswer(0));
    QVERIFY(book.click("BitBtn2"));
    // This is the right answer to question 2, chosen but not yet entered. The number, the text and
    // this choice are what has to outlast the way out and back.
    QVERIFY(book.chooseAnswer(1));
    const QString question = book.w<QLabel>("StaticText1")->text();

    // Two ways out and back: through the theory page, then through the menu. The second follows in
    // the same window without any new input.
    for (const QStringList &away : {QStringList{"SpeedButton9", "SpeedButton10"},
                                    QStringList{"SpeedButton11", "SpeedButton8"}}) {
        for (const QString &b : away)
            QVERIFY(book.click(b.toLatin1().constData()));
        QVERIFY(book.shown("Panel2"));
        QVERIFY(!book.shown("Panel6"));
        QCOMPARE(book.w<QLabel>("Label40")->text(), QStringLiteral("Вопрос №2"));
        QCOMPARE(book.w<QLabel>("StaticText1")->text(), question);
        QVERIFY(book->findChild<QRadioButton *>("RadioItem1")->isChecked());
        for (const char *c : {"SpeedButton4", "SpeedButton5", "SpeedButton6"})
            QVERIFY(!book.w(c)->isEnabled());
    }
    // the choice made before leaving is judged
    QVERIFY(book.click("BitBtn2"));
    QCOMPARE(book.w<QLabel>("StaticText2")->text(), QStringLiteral("Верно!"));
    QCOMPARE(book.w<QLabel>("Label40")->text(), QStringLiteral("Вопрос №3"));
}

// Every question and answer of the bank, and the texts at the end of a
// chapter and of the test, are shown whole and apart from one another.
void TestTForm1::textsFitTheirControls()
{
    Surroundings around;
    Book book;
    QVERIFY(book.click("Image2"));
    QVERIFY(book.click("SpeedButton8"));
    const struct { const char *start, *input; int questions; } chapters[] = {
        {"SpeedButton4", "BitBtntest", 8}, {"SpeedButton5", "BitBtn2", 8}, {"SpeedButton6", "BitBtn1", 10}};
    // Compares geometries directly, which is meaningful only for widgets with the same parent, as
    // the ones passed in here have.
    auto apart = [](QWidget *a, QWidget *b) { return !a->geometry().intersects(b->geometry()); };
    for (const auto &c : chapters) {
        QVERIFY(book.click(c.start));
        for (int k = 0; k < c.questions; ++k) {
            // The items get their places from a layout, so pending events have to be handled
            // before their geometry can be measured.
            QApplication::processEvents();
            auto *question = book.w<QLabel>("StaticText1");
            // heightForWidth gives the height that the wrapped text needs at the label's present
            // width; a larger value means that lines are cut off.
            QVERIFY2(question->heightForWidth(question->width()) <= question->height(),
                     qPrintable(question->text()));
            const QList<QRadioButton *> items = book.w("RadioGroup1")->findChildren<QRadioButton *>();
            QVERIFY(!items.isEmpty());
            for (QRadioButton *item : items) {
                QVERIFY2(item->sizeHint().width() <= item->width(), qPrintable(item->text()));
                QVERIFY(book.w("RadioGroup1")->rect().contains(item->geometry()));
            }
            QVERIFY(apart(book.w("Label40"), question));
            QVERIFY(book.chooseAnswer(0));
            QVERIFY(book.click(c.input));
            // After the last question the input button is hidden and the verdict label holds a
            // longer text, so the two are compared only while both are in use.
            if (k + 1 < c.questions)
                QVERIFY(apart(book.w("StaticText2"), book.w(c.input)));
        }
        // At a chapter's end the verdict label and the error count stand side by side, and both
        // have to stay inside the panel.
        QVERIFY(apart(book.w("StaticText2"), book.w("Label41")));
        QVERIFY(book.w("Panel10")->rect().contains(book.w("StaticText2")->geometry()));
        QVERIFY(book.w("Panel10")->rect().contains(book.w("Label41")->geometry()));
    }
    QVERIFY(book.w<QLabel>("StaticText2")->text().startsWith(QStringLiteral("Ваша оценка: ")));
}

int main(int argc, char *argv[])
{
    // The web setup has to run before the application object is constructed. The font substitutes
    // follow it, but come before the first window, so that texts are measured with them.
    WebSetup::prepareBeforeApplication();
    QApplication app(argc, argv);
    GuiSetup::installFontSubstitutes();
    TestTForm1 test;
    // The exit code is the result of qExec, which is 0 when every test has passed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tform1.moc"
