#include "common/core/cp1251.h"
#include "common/gui/guisetup.h"
#include "common/core/messages.h"
#include "common/web/pageview.h"
#include "windows/questionbank.h"
#include "chaptertests/questionlist.h"
#include "windows/tform1.h"
#include "common/web/websetup.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace coursebook;

namespace {

// Runs a test with the system temporary folder and the current directory
// set to folders of its own, and puts them back afterwards.
class Surroundings {
public:
    Surroundings()
    {
        m_oldTmp = qgetenv("TMPDIR");
        m_oldCwd = QDir::currentPath();
        qputenv("TMPDIR", m_tmp.path().toLocal8Bit());
    }
    ~Surroundings()
    {
        qputenv("TMPDIR", m_oldTmp);
        QDir::setCurrent(m_oldCwd);
    }
    QString tmp() const { return m_tmp.path(); }

private:
    QTemporaryDir m_tmp;
    QByteArray m_oldTmp;
    QString m_oldCwd;
};

QStringList entries(const QString &dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                               QDir::Name);
}

QString runDir()
{
    return qEnvironmentVariable("LAB_RUN_DIR");
}

} // namespace

class TestTForm1 : public QObject {
    Q_OBJECT
private slots:
    void bankHasItsShape_data();
    void bankHasItsShape();
    void bankSpecialLines();

    void startUpLoadsInPrivateScratchFolder();
    void startUpFailureLeavesWindowWorking_data();
    void startUpFailureLeavesWindowWorking();

    void navigation_data();
    void navigation();
    void chapterButtonColours();
    void chapterPagesFromStartDirectory();
    void missingPageKeepsWindowWorking();
    void startedInRootDirectory();
    void exitClosesWindow();

    void chapterTestThroughControls();
    void leavingMidTestAndReturning();
    void textsFitTheirControls();

private:
    std::unique_ptr<TForm1> makeForm();
    template<class T = QWidget> T *w(const char *name)
    {
        T *found = m_form->findChild<T *>(QLatin1String(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    bool shown(const char *name) { return !w(name)->isHidden(); }
    void click(const char *name);
    void chooseAnswer(int index);
    QColor textColour(const char *name)
    {
        return w(name)->palette().color(QPalette::ButtonText);
    }

    std::unique_ptr<TForm1> m_form;
};

std::unique_ptr<TForm1> TestTForm1::makeForm()
{
    auto form = std::make_unique<TForm1>();
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get()))
        qWarning("window not exposed");
    return form;
}

// Clicks a control as the student does; it must be on the screen.
void TestTForm1::click(const char *name)
{
    QWidget *control = w(name);
    QVERIFY2(control->isVisible(), name);
    QVERIFY2(control->isEnabled(), name);
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
}

void TestTForm1::chooseAnswer(int index)
{
    auto *item = m_form->findChild<QRadioButton *>(QStringLiteral("RadioItem%1").arg(index));
    QVERIFY(item && item->isVisible());
    QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(8, item->height() / 2));
    QVERIFY(item->isChecked());
}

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
    QTest::newRow("chapter 3") << 3 << 46 << QList<int>{3, 2, 3, 3, 3, 2, 3, 3, 2, 2}
                               << QList<int>{1, 1, 3, 2, 1, 2, 1, 3, 1, 1};
}

void TestTForm1::bankHasItsShape()
{
    QFETCH(int, chapter);
    QFETCH(int, lineCount);
    QFETCH(QList<int>, answers);
    QFETCH(QList<int>, rightPosition);

    const QStringList lines = QuestionBank::lines(chapter);
    QCOMPARE(lines.size(), lineCount);
    // every line survives the trip through Windows-1251
    for (const QString &line : lines)
        QCOMPARE(Cp1251::decode(Cp1251::encode(line)), line);

    Ans table[10];
    int blocks = 0;
    QCOMPARE(QuestionList::parse(lines, table, int(answers.size()), "bank", &blocks), QString());
    QCOMPARE(blocks, int(answers.size()));
    for (int k = 0; k < blocks; ++k) {
        QVERIFY(!table[k].Question.trimmed().isEmpty());
        QCOMPARE(table[k].Count, answers.at(k));
        for (int i = 0; i < table[k].Count; ++i) {
            QCOMPARE(table[k].Right[i], i + 1 == rightPosition.at(k) ? 1 : 0);
            QVERIFY(!table[k].Answers[i].trimmed().isEmpty());
        }
    }
}

void TestTForm1::bankSpecialLines()
{
    const QStringList c1 = QuestionBank::lines(1);
    const QStringList c2 = QuestionBank::lines(2);
    const QStringList c3 = QuestionBank::lines(3);
    QCOMPARE(c1.at(0), QStringLiteral("Выделенные системы связи это:"));
    QCOMPARE(c1.at(2).left(22), QStringLiteral("1Системы электросвязи "));
    QCOMPARE(c2.at(0), QStringLiteral(
        "Входят ли нетелефонные службы в состав служб электросвязи ЕСЭ России?"));
    QCOMPARE(c2.at(2), QStringLiteral("1Да     "));
    QCOMPARE(c2.at(3), QStringLiteral("0Нет"));
    QCOMPARE(c3.at(0), QStringLiteral("Какая сеть имеет двухуровневую структуру построения."));
    QCOMPARE(c3.at(2), QStringLiteral("1Междугородняя телефонная сеть  "));

    // count lines holding more than their digit: chapter 2 question 5,
    // chapter 3 questions 4 and 9
    auto countLine = [](const QStringList &lines, int question) {
        int at = 0;
        for (int k = 1; k < question; ++k)
            at += 2 + lines.at(at + 1).left(1).toInt();
        return lines.at(at + 1);
    };
    QCOMPARE(countLine(c2, 5), QStringLiteral("2   "));
    QCOMPARE(countLine(c3, 4), QStringLiteral("3\t"));
    QCOMPARE(countLine(c3, 9), QStringLiteral("2         "));
    int plain = 0;
    for (const QStringList *list : {&c1, &c2, &c3})
        for (int q = 1; q <= (list == &c3 ? 10 : 8); ++q)
            plain += countLine(*list, q).size() == 1;
    QCOMPARE(plain, 26 - 3);
}

void TestTForm1::startUpLoadsInPrivateScratchFolder()
{
    QTemporaryDir cwd;
    Surroundings around;
    QDir::setCurrent(cwd.path());
    Messages::Recorder messages;

    m_form = makeForm();
    QCOMPARE(messages.texts, QStringList());
    QCOMPARE(m_form->startDir(), cwd.path());
    const ChapterTests &t = m_form->tests();
    QCOMPARE(t.table(1)[0].Question, QStringLiteral("Выделенные системы связи это:"));
    QCOMPARE(t.table(2)[4].Count, 2);
    QCOMPARE(t.table(3)[9].Count, 2);

    // the scratch files lay in a new private folder under the temporary
    // folder, and are gone; nothing was written beside the program
    const QString scratch = m_form->scratchDir();
    QCOMPARE(QFileInfo(scratch).absolutePath(), around.tmp());
    QCOMPARE(entries(around.tmp()), QStringList{QFileInfo(scratch).fileName()});
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup
                                      | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QCOMPARE(QFileInfo(scratch).permissions() & others, QFile::Permissions());
    QCOMPARE(entries(scratch), QStringList());
    QCOMPARE(entries(cwd.path()), QStringList());

    m_form.reset();
    QCOMPARE(entries(around.tmp()), QStringList());
}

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
    if (!tmpdir.startsWith('/'))
        tmpdir = around.tmp() + '/' + tmpdir;
    qputenv("TMPDIR", tmpdir.toLocal8Bit());
    Messages::Recorder messages;

    m_form = makeForm();
    QCOMPARE(messages.texts.size(), 1);
    QCOMPARE(messages.kinds.at(0), Messages::Kind::Error);
    QVERIFY2(messages.texts.at(0).startsWith("Вопросы тестов не загружены.\n"),
             qPrintable(messages.texts.at(0)));
    QVERIFY(messages.texts.at(0).contains(tmpdir));
    QCOMPARE(m_form->tests().table(1)[0], Ans());

    // the window goes on; an empty chapter shows nothing to answer
    click("Image2");
    click("SpeedButton8");
    click("SpeedButton4");
    QVERIFY(shown("RadioGroup1"));
    QCOMPARE(w<QLabel>("StaticText1")->text(), QString());
    QVERIFY(m_form->findChildren<QRadioButton *>().isEmpty());
    click("BitBtntest");
    QVERIFY(!shown("StaticText2"));
    QCOMPARE(w<QLabel>("Label40")->text(), QStringLiteral("Вопрос №1"));
    click("SpeedButton11");
    QVERIFY(shown("Panel4"));
    m_form.reset();
    QCOMPARE(entries(around.tmp()), QStringList());
}

void TestTForm1::navigation_data()
{
    // clicks from the start; then which of Panel1 (title), Panel4 (menu),
    // Panel3 (theory), Panel2 (test), Panel5 (theory cover), Panel6 (test
    // cover) are shown
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("panels");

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
    m_form = makeForm();
    for (const QString &name : clicks)
        click(name.toLatin1().constData());
    QString state;
    for (const char *p : {"Panel1", "Panel4", "Panel3", "Panel2", "Panel5", "Panel6"})
        state += shown(p) ? '1' : '0';
    QCOMPARE(state, panels);
    QCOMPARE(m_form->windowTitle(), QStringLiteral("Учебник по курсу \"Сети Связи\""));
    m_form.reset();
}

void TestTForm1::chapterButtonColours()
{
    Surroundings around;
    QDir::setCurrent(runDir());
    m_form = makeForm();
    auto colours = [this] {
        QString s;
        for (const char *b : {"SpeedButton1", "SpeedButton2", "SpeedButton3"})
            s += textColour(b) == QColor(Qt::red) ? 'r'
                 : textColour(b) == QColor(Qt::black) ? 'b' : '?';
        return s;
    };
    click("Image2");
    click("SpeedButton7");
    QCOMPARE(colours(), QStringLiteral("bbb"));
    click("SpeedButton1");
    QCOMPARE(colours(), QStringLiteral("rbb"));
    QVERIFY(!shown("Panel5"));
    click("SpeedButton1");
    QCOMPARE(colours(), QStringLiteral("rbb"));
    QCOMPARE(w<PageView>("WebBrowser1")->shownPath(), runDir() + "/files/1/1.htm");
    click("SpeedButton2");
    QCOMPARE(colours(), QStringLiteral("brb"));
    click("SpeedButton3");
    QCOMPARE(colours(), QStringLiteral("bbr"));

    // to the test panel and back: cover again, all black, the page kept
    click("SpeedButton10");
    click("SpeedButton9");
    QVERIFY(shown("Panel5"));
    QCOMPARE(colours(), QStringLiteral("bbb"));
    QCOMPARE(w<PageView>("WebBrowser1")->shownPath(), runDir() + "/files/3/3..htm");
    m_form.reset();
}

void TestTForm1::chapterPagesFromStartDirectory()
{
    Surroundings around;
    QDir::setCurrent(runDir());
    m_form = makeForm();
    QDir::setCurrent(around.tmp()); // later changes do not count
    auto *view = w<PageView>("WebBrowser1");
    QVERIFY(!view->engineCreated());
    click("Image2");
    click("SpeedButton7");

    const struct { const char *button; const char *path; const char *heading; } pages[] = {
        {"SpeedButton2", "/files/2/2.htm", "Глава 2. Службы электросвязи"},
        {"SpeedButton3", "/files/3/3..htm", "Глава 3. Построение телефонных сетей"},
        {"SpeedButton1", "/files/1/1.htm", "Глава 1. Единая сеть электросвязи"},
    };
    for (const auto &page : pages) {
        QSignalSpy loaded(view, &PageView::pageLoaded);
        click(page.button);
        QCOMPARE(view->shownPath(), runDir() + QString::fromUtf8(page.path));
        QVERIFY(loaded.wait(30000));
        QCOMPARE(loaded.at(0).at(0).toBool(), true);
        // the Windows-1251 page reads as Russian text
        QString text;
        view->pageText([&text](const QString &t) { text = t; });
        QTRY_VERIFY_WITH_TIMEOUT(!text.isEmpty(), 10000);
        QVERIFY2(text.contains(QString::fromUtf8(page.heading)), qPrintable(text.left(200)));
    }
    m_form.reset();
}

void TestTForm1::missingPageKeepsWindowWorking()
{
    Surroundings around; // a start directory without pages
    QDir::setCurrent(around.tmp());
    m_form = makeForm();
    auto *view = w<PageView>("WebBrowser1");
    click("Image2");
    click("SpeedButton7");
    QSignalSpy loaded(view, &PageView::pageLoaded);
    click("SpeedButton3");
    QCOMPARE(view->shownPath(), around.tmp() + "/files/3/3..htm");
    QVERIFY(loaded.wait(30000));
    QCOMPARE(loaded.at(0).at(0).toBool(), false);
    click("SpeedButton13");
    QVERIFY(shown("Panel4"));
    m_form.reset();
}

void TestTForm1::startedInRootDirectory()
{
    Surroundings around;
    QDir::setCurrent("/");
    m_form = makeForm();
    click("Image2");
    click("SpeedButton7");
    click("SpeedButton1");
    QCOMPARE(m_form->chapterPage(1), QStringLiteral("//files/1/1.htm"));
    QCOMPARE(w<PageView>("WebBrowser1")->shownPath(), QStringLiteral("/files/1/1.htm"));
    m_form.reset();
}

void TestTForm1::exitClosesWindow()
{
    Surroundings around;
    m_form = makeForm();
    click("Image2");
    click("SpeedButton12");
    QVERIFY(!m_form->isVisible());
    m_form.reset();
}

void TestTForm1::chapterTestThroughControls()
{
    Surroundings around;
    m_form = makeForm();
    click("Image2");
    click("SpeedButton8");
    QVERIFY(shown("Panel6"));
    click("SpeedButton5"); // chapter 2
    QVERIFY(!shown("Panel6"));
    QVERIFY(shown("BitBtn2") && !shown("BitBtntest") && !shown("BitBtn1"));
    for (const char *b : {"SpeedButton4", "SpeedButton5", "SpeedButton6"})
        QVERIFY(!w(b)->isEnabled());
    QCOMPARE(w<QLabel>("StaticText1")->text(), m_form->tests().table(2)[0].Question);
    QCOMPARE(m_form->findChild<QRadioButton *>("RadioItem0")->text(), QStringLiteral("Да     "));

    // a click on the group's caption selects nothing, so there is nothing to judge
    QTest::mouseClick(w("RadioGroup1"), Qt::LeftButton, {}, QPoint(30, 3));
    click("BitBtn2");
    QVERIFY(!shown("StaticText2"));
    QCOMPARE(w<QLabel>("Label40")->text(), QStringLiteral("Вопрос №1"));

    // right answers of chapter 2 by position, from 0; the second one wrong
    const int right[] = {0, 1, 2, 1, 0, 0, 0, 2};
    for (int k = 0; k < 8; ++k) {
        chooseAnswer(k == 1 ? 0 : right[k]);
        QVERIFY(!shown("StaticText2"));
        click("BitBtn2");
        if (k < 7) {
            QCOMPARE(w<QLabel>("Label40")->text(), QStringLiteral("Вопрос №%1").arg(k + 2));
            auto *verdict = w<QLabel>("StaticText2");
            QVERIFY(shown("StaticText2"));
            QCOMPARE(verdict->text(), k == 1 ? QStringLiteral("Не верно!") : QStringLiteral("Верно!"));
            QCOMPARE(verdict->palette().color(QPalette::WindowText),
                     k == 1 ? QColor(255, 0, 0) : QColor(0, 128, 0));
            // none of the new question's answers is chosen
            for (QRadioButton *b : m_form->findChildren<QRadioButton *>())
                QVERIFY(!b->isChecked());
        }
    }
    QCOMPARE(w<QLabel>("Label41")->text(), QStringLiteral("Ошибок: 1"));
    QVERIFY(shown("Label41"));
    QCOMPARE(w<QLabel>("StaticText2")->text(), QStringLiteral("Выберите следующую главу"));
    QCOMPARE(w<QLabel>("StaticText2")->palette().color(QPalette::WindowText), QColor(255, 255, 0));
    QVERIFY(!shown("RadioGroup1") && !shown("StaticText1") && !shown("Label40"));
    QVERIFY(!shown("BitBtn2"));
    QVERIFY(w("SpeedButton4")->isEnabled());
    QVERIFY(!w("SpeedButton5")->isEnabled());
    QVERIFY(w("SpeedButton6")->isEnabled());
    m_form.reset();
}

void TestTForm1::leavingMidTestAndReturning()
{
    Surroundings around;
    m_form = makeForm();
    click("Image2");
    click("SpeedButton8");
    click("SpeedButton5");
    chooseAnswer(0);
    click("BitBtn2");
    chooseAnswer(1);
    const QString question = w<QLabel>("StaticText1")->text();

    for (const QStringList &away : {QStringList{"SpeedButton9", "SpeedButton10"},
                                    QStringList{"SpeedButton11", "SpeedButton8"}}) {
        for (const QString &b : away)
            click(b.toLatin1().constData());
        QVERIFY(shown("Panel2"));
        QVERIFY(!shown("Panel6"));
        QCOMPARE(w<QLabel>("Label40")->text(), QStringLiteral("Вопрос №2"));
        QCOMPARE(w<QLabel>("StaticText1")->text(), question);
        QVERIFY(m_form->findChild<QRadioButton *>("RadioItem1")->isChecked());
        for (const char *c : {"SpeedButton4", "SpeedButton5", "SpeedButton6"})
            QVERIFY(!w(c)->isEnabled());
    }
    // the choice made before leaving is judged
    click("BitBtn2");
    QCOMPARE(w<QLabel>("StaticText2")->text(), QStringLiteral("Верно!"));
    QCOMPARE(w<QLabel>("Label40")->text(), QStringLiteral("Вопрос №3"));
    m_form.reset();
}

// Every question and answer of the bank, and the texts at the end of a
// chapter and of the test, are shown whole and apart from one another.
void TestTForm1::textsFitTheirControls()
{
    Surroundings around;
    m_form = makeForm();
    click("Image2");
    click("SpeedButton8");
    const struct { const char *start, *input; int questions; } chapters[] = {
        {"SpeedButton4", "BitBtntest", 8}, {"SpeedButton5", "BitBtn2", 8}, {"SpeedButton6", "BitBtn1", 10}};
    auto apart = [](QWidget *a, QWidget *b) { return !a->geometry().intersects(b->geometry()); };
    for (const auto &c : chapters) {
        click(c.start);
        for (int k = 0; k < c.questions; ++k) {
            QApplication::processEvents();
            auto *question = w<QLabel>("StaticText1");
            QVERIFY2(question->heightForWidth(question->width()) <= question->height(),
                     qPrintable(question->text()));
            const QList<QRadioButton *> items = w("RadioGroup1")->findChildren<QRadioButton *>();
            QVERIFY(!items.isEmpty());
            for (QRadioButton *item : items) {
                QVERIFY2(item->sizeHint().width() <= item->width(), qPrintable(item->text()));
                QVERIFY(w("RadioGroup1")->rect().contains(item->geometry()));
            }
            QVERIFY(apart(w("Label40"), question));
            chooseAnswer(0);
            click(c.input);
            if (k + 1 < c.questions)
                QVERIFY(apart(w("StaticText2"), w(c.input)));
        }
        QVERIFY(apart(w("StaticText2"), w("Label41")));
        QVERIFY(w("Panel10")->rect().contains(w("StaticText2")->geometry()));
        QVERIFY(w("Panel10")->rect().contains(w("Label41")->geometry()));
    }
    QVERIFY(w<QLabel>("StaticText2")->text().startsWith(QStringLiteral("Ваша оценка: ")));
    m_form.reset();
}

int main(int argc, char *argv[])
{
    WebSetup::prepareBeforeApplication();
    QApplication app(argc, argv);
    GuiSetup::installFontSubstitutes();
    TestTForm1 test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tform1.moc"
