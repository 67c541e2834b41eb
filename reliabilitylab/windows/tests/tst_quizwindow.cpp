// The test window driven as a student would: ticks, "Далее", pictures, the
// result, hiding and showing again, and a missing or broken question file.
#include "common/core/cp1251.h"
#include "common/core/messages.h"
#include "common/gui/accessibility.h"
#include "common/gui/guisetup.h"
#include "quiz/questionfile.h"
#include "store/student.h"
#include "windows/tform2.h"
#include "windows/tests/labfixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace reliabilitylab;
using namespace reliabilitylab::testing;

namespace {

// Makes the missing folders first, since open() does not create them, and replaces an existing
// file. A short write counts as a failure too.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Writes one line per part between the bars, in code page 1251: "m|1|." becomes the three lines m,
// 1 and a full stop. A text holding a bar itself cannot be written this way.
bool writeLines(const QString &path, const QString &text)
{
    return writeFile(path, Cp1251::encodeLines(text.split(QLatin1Char('|'))));
}

// Whether a caption laid out as the window draws it, wrapped over the width
// beside the tick box, fits the box's height, or would be cut.
bool answerFits(const QCheckBox *box)
{
    QStyleOptionButton opt;
    opt.initFrom(box);
    // The style decides where the tick box sits and how wide it is, so the room for the text is
    // measured rather than assumed.
    const QRect tick = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, box);
    const QRect text = box->rect().adjusted(tick.right() + 6, 0, 0, 0);
    // The height of 10000 is just ample room, so that the result tells how high the wrapped text
    // would like to be. Its width matters as well, as wrapping between words cannot shorten a
    // single word wider than the line.
    const QRect needed = box->fontMetrics().boundingRect(
        text.x(), 0, text.width(), 10000, Qt::AlignLeft | Qt::TextWordWrap, box->text());
    return needed.height() <= text.height() && needed.width() <= text.width();
}

// A small picture of one colour, so that a single pixel is enough to recognise it on the screen.
bool writePicture(const QString &path, QColor colour, const char *format)
{
    QImage img(20, 30, QImage::Format_RGB32);
    img.fill(colour);
    QDir().mkpath(QFileInfo(path).path());
    return img.save(path, format);
}

// Creates the window with `dir` as the current directory.
std::unique_ptr<TForm2> createIn(const QString &dir)
{
    // The window takes its TestDir from the current directory while it is being constructed. The
    // old directory is restored before the caller gets the window, so files needed later, such as
    // the pictures, must be found through TestDir.
    const QString saved = QDir::currentPath();
    QDir::setCurrent(dir);
    auto w = std::make_unique<TForm2>();
    QDir::setCurrent(saved);
    return w;
}

// The colour the picture box shows near its bottom-right corner.
QColor shownCorner(TForm2 &w)
{
    // Three pixels inside the corner. A picture left at its own 20 by 30 in a larger box would not
    // reach that far, so this also shows that it was stretched.
    return w.Image1->grab().toImage().pixelColor(w.Image1->width() - 3, w.Image1->height() - 3);
}

// JPEG does not keep colours exactly, so each channel may be off by up to 15. Green and Blue
// differ by 160 and 200 in two channels and cannot be mistaken for each other.
bool near(QColor a, QColor b)
{
    return qAbs(a.red() - b.red()) < 16 && qAbs(a.green() - b.green()) < 16 && qAbs(a.blue() - b.blue()) < 16;
}

// Toggles the box, so a second call takes the tick away again.
void tick(QCheckBox *box)
{
    // a click on the caption, far from the indicator
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 20, box->height() / 2));
}

// Goes through the button as a mouse would, so a disabled button does not react. Tests that need
// the step regardless call Button1Click() directly.
void next(TForm2 &w)
{
    QTest::mouseClick(w.Button1, Qt::LeftButton);
}

const QColor Green(0, 160, 0);
const QColor Blue(0, 0, 200);

} // namespace

// Each test builds its own window and declares its recorder first: the constructor may already
// report an error, and the window is then destroyed before the recorder. walk() and
// hideAndContinue() share the files in m_dir and leave them unchanged; the other tests bring their
// own directory.
class TestQuizWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void walk();
    void hideAndContinue();
    void unavailable_data();
    void unavailable();
    void badPicture_data();
    void badPicture();
    void shippedFile();

private:
    QTemporaryDir m_dir;
};

void TestQuizWindow::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString d = m_dir.path();
    // Grades come first, as pairs of message and points, closed by a full stop. Each question is
    // its text, an optional pic line with the picture's path, then pairs of answer and points,
    // closed the same way; two full stops end the file. The right answers are worth 5, 1, 1, 2 and
    // 1, which makes 10 in all.
    QVERIFY(writeLines(d + "/vopros.txt",
                       "Отлично|4|Слабо|0|.|"
                       "Первый вопрос|два|2|три|3|ноль|0|.|"
                       "Второй вопрос|да|1|.|"
                       "Третий вопрос|pic|/pics/blue.bmp|x|1|.|"
                       "Четвёртый вопрос|pic|/pics/broken.jpg|после|2|ещё|0|.|"
                       "Пятый вопрос|pic|/pics/none.jpg|y|1|.|"
                       ".."));
    // Shown with question 2, which names no picture of its own.
    QVERIFY(writePicture(d + "/images/lamp.jpg", Green, "JPG"));
    QVERIFY(writePicture(d + "/pics/blue.bmp", Blue, "BMP"));
    // what the blue picture shows, for those who cannot see it
    QVERIFY(writeFile(d + "/pics/blue.txt", Cp1251::encode(QStringLiteral("Синий\r\nпрямоугольник."))));
    // The file exists but is no picture, unlike none.jpg of question 5, which is not written at
    // all.
    QVERIFY(writeFile(d + "/pics/broken.jpg", "not a picture at all"));
}

void TestQuizWindow::walk()
{
    StudentSurname = QStringLiteral("Петров");
    Messages::Recorder messages;
    auto w = createIn(m_dir.path());
    QCOMPARE(w->TestDir, m_dir.path());
    QCOMPARE(messages.texts, QStringList());
    w->show();

    QCOMPARE(w->windowTitle(), QStringLiteral("Тест по теме: Структурная надёжность сети"));
    QCOMPARE(w->Label2->text(), QStringLiteral("Вопрос номер 1"));
    QCOMPARE(w->Label1->text(), QStringLiteral("Первый вопрос"));
    QCOMPARE(w->CheckBox[2]->text(), QStringLiteral("ноль"));
    QVERIFY(!w->CheckBox[2]->isHidden());
    // Three answers, so the boxes from the fourth on are out of sight.
    QVERIFY(w->CheckBox[3]->isHidden() && w->CheckBox[4]->isHidden());
    QVERIFY(w->Label4->isHidden());
    // The first question, which has no pic line, shows the built-in picture and not
    // images/lamp.jpg.
    QCOMPARE(w->Image1->pixmap().toImage(), QImage(QStringLiteral(":/tform2/bulb.png")));

    // Both right answers together earn 2 + 3 = 5 points out of 5.
    tick(w->CheckBox[0]);
    tick(w->CheckBox[1]);
    QVERIFY(w->CheckBox[0]->isChecked() && w->CheckBox[1]->isChecked());
    next(*w);
    QCOMPARE(w->Label3->text(), QStringLiteral("Набранно баллов: 5"));
    QCOMPARE(w->Label5->text(), QStringLiteral("Процент правильных ответов: 100 %"));
    QCOMPARE(w->Label2->text(), QStringLiteral("Вопрос номер 2"));
    // The boxes are reused from question to question, so a tick left standing would count for the
    // next one.
    QVERIFY(!w->CheckBox[0]->isChecked() && !w->CheckBox[1]->isChecked());
    QVERIFY(w->CheckBox[1]->isHidden());
    QVERIFY(near(shownCorner(*w), Green)); // images/lamp.jpg, stretched over the box

    QVERIFY(w->Image1->accessibleDescription().isEmpty()); // no text beside images/lamp.jpg
    QCOMPARE(LabAccessibility::announcements(w.get()).constLast(), QStringLiteral("Вопрос номер 2. Второй вопрос"));
    next(*w); // nothing ticked: 5 of 6
    // The percentage is taken over the questions answered so far: 5 of 6 is 83.3, shown as 83.
    QCOMPARE(w->Label5->text(), QStringLiteral("Процент правильных ответов: 83 %"));
    QVERIFY(near(shownCorner(*w), Blue));
    // the picture's text file beside it describes it, and is said with the question
    QCOMPARE(w->Image1->accessibleDescription(), QStringLiteral("Синий прямоугольник."));
    QCOMPARE(LabAccessibility::announcements(w.get()).constLast(),
             QStringLiteral("Вопрос номер 3. Третий вопрос Рисунок: Синий прямоугольник."));

    tick(w->CheckBox[0]);
    next(*w);
    // a picture that cannot be loaded: reported, the box emptied, the answers in step
    QCOMPARE(messages.texts.size(), 1);
    QVERIFY2(messages.texts[0].contains(m_dir.path() + "/pics/broken.jpg"), qPrintable(messages.texts[0]));
    QCOMPARE(messages.kinds[0], Messages::Kind::Error);
    // Empty and not still blue: the picture of the previous question must not stand beside this
    // one.
    QVERIFY(w->Image1->pixmap().isNull());
    QCOMPARE(w->Label1->text(), QStringLiteral("Четвёртый вопрос"));
    QCOMPARE(w->CheckBox[0]->text(), QStringLiteral("после"));
    QCOMPARE(w->CheckBox[1]->text(), QStringLiteral("ещё"));

    tick(w->CheckBox[0]);
    tick(w->CheckBox[1]); // worth 0: voids the question
    next(*w);
    // Still the 5 + 0 + 1 from before; the 2 points of the right answer are lost with the
    // question.
    QCOMPARE(w->Label3->text(), QStringLiteral("Набранно баллов: 6"));
    // The second message belongs to question 5, whose picture is loaded in this same step.
    QCOMPARE(messages.texts.size(), 2);
    QVERIFY2(messages.texts[1].contains("none.jpg"), qPrintable(messages.texts[1]));
    QCOMPARE(w->CheckBox[0]->text(), QStringLiteral("y"));

    tick(w->CheckBox[0]);
    // the last "Далее" by keys, from an answer: the hidden answers keep
    // neither the focus nor its keys
    QApplication::setActiveWindow(w.get());
    w->CheckBox[0]->setFocus();
    QVERIFY(w->CheckBox[0]->hasFocus());
    // click() leaves the focus where it is. A mouse click could move it to the button first, and
    // the case of a hidden answer holding the focus would not arise.
    w->Button1->click();
    QVERIFY(!w->CheckBox[0]->hasFocus());
    // Sent to the window, which is where a key goes when no child has the focus. Space would
    // toggle an answer that still had it.
    QTest::keyClick(w.get(), Qt::Key_Space);
    QVERIFY(!w->CheckBox[0]->isChecked());
    QCOMPARE(w->Label2->text(), QStringLiteral("Петров, количество ваших балов 7."));
    QCOMPARE(w->Label1->text(), QStringLiteral("Итог:"));
    // 5 + 0 + 1 + 0 + 1 = 7 of 10 points.
    QCOMPARE(w->Label5->text(), QStringLiteral("Процент правильных ответов: 70 %"));
    QVERIFY(!w->Label4->isHidden());
    QCOMPARE(w->Label4->text(), QStringLiteral("Отлично"));
    QVERIFY(!w->Button1->isEnabled());
    QVERIFY(w->Label3->isHidden() && w->Bevel1->isHidden() && w->Bevel2->isHidden());
    for (QCheckBox *c : w->CheckBox)
        QVERIFY(c->isHidden());
    QCOMPARE(w->Label5->pos(), QPoint(30, 70));
    QCOMPARE(w->Label1->y(), 120);
    QCOMPARE(w->Label4->y(), 160);
    QCOMPARE(w->Label2->palette().color(QPalette::WindowText), QColor(Qt::red));
    // The last step loads no picture, so the two earlier messages remain the only ones.
    QCOMPARE(messages.texts.size(), 2);
    QCOMPARE(LabAccessibility::announcements(w.get()).constLast(),
             QStringLiteral("Петров, количество ваших балов 7. Итог: Отлично Процент правильных ответов: 70 %"));
}

// Closing hides the window; showing it again continues with the ticks left.
void TestQuizWindow::hideAndContinue()
{
    Messages::Recorder messages;
    auto w = createIn(m_dir.path());
    w->show();
    tick(w->CheckBox[0]);
    next(*w);
    tick(w->CheckBox[0]);
    // close() reports that the window agreed to close. The object itself stays alive, held by w,
    // together with its question and score.
    QVERIFY(w->close());
    QVERIFY(!w->isVisible());

    w->show();
    QCOMPARE(w->Label2->text(), QStringLiteral("Вопрос номер 2"));
    // Only the first answer of question 1 was ticked, which is worth 2; the tick on question 2 is
    // not counted until the next step.
    QCOMPARE(w->Label3->text(), QStringLiteral("Набранно баллов: 2"));
    QVERIFY(w->CheckBox[0]->isChecked());

    // a tick left while the window was hidden still counts
    w->hide();
    // Called directly, as the window is hidden and offers no button to click. The tick adds 1 to
    // the 2 points.
    w->Button1Click();
    QCOMPARE(w->Label3->text(), QStringLiteral("Набранно баллов: 3"));
}

void TestQuizWindow::unavailable_data()
{
    // Values starting with a bar are marks for special files that the test creates itself; other
    // text is written out with writeLines().
    QTest::addColumn<QString>("content"); // "" for no file, "/" for a folder in its place
    QTest::addColumn<QString>("message");
    QTest::newRow("no file") << QString() << QStringLiteral("vopros.txt: файла нет.");
    QTest::newRow("a folder in its place") << QStringLiteral("/") << QStringLiteral("vopros.txt: на месте файла папка.");
    // Simply opening a FIFO for reading waits until someone writes to it, so the window has to
    // look at the kind of file first.
    QTest::newRow("a fifo in its place") << QStringLiteral("|fifo") << QStringLiteral("vopros.txt: это не обычный файл, а канал (FIFO).");
    // Reading this one to its end would never finish.
    QTest::newRow("a link to /dev/zero") << QStringLiteral("|zero") << QStringLiteral("vopros.txt: это ссылка на устройство /dev/zero.");
    // 4 MB is 4 * 1024 * 1024 = 4194304 bytes, so this file is one byte over the limit.
    QTest::newRow("over 4 MB") << QStringLiteral("|huge") << QStringLiteral("vopros.txt: файл слишком велик (4194305 байт, допускается не больше 4 МБ).");
    QTest::newRow("points not a number") << QStringLiteral("m|1|.|В|a|x|.|..") << QStringLiteral("строка 6");
    // The text has seven lines, and the missing end mark is reported on the line after them.
    QTest::newRow("no end mark") << QStringLiteral("m|1|.|В|a|1|.") << QStringLiteral("строка 8");
}

void TestQuizWindow::unavailable()
{
    QFETCH(QString, content);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray file = QFile::encodeName(dir.path() + "/vopros.txt");
    // The marks are tested before the general case, which would write them out as ordinary text.
    // The huge file starts as a short one and is then lengthened by truncate(), so no four
    // megabytes have to be written.
    if (content == QLatin1String("/"))
        QVERIFY(QDir(dir.path()).mkdir("vopros.txt"));
    else if (content == QLatin1String("|fifo"))
        QCOMPARE(::mkfifo(file.constData(), 0644), 0);
    else if (content == QLatin1String("|zero"))
        QVERIFY(QFile::link("/dev/zero", dir.path() + "/vopros.txt"));
    else if (content == QLatin1String("|huge"))
        QVERIFY(writeLines(dir.path() + "/vopros.txt", "m") && ::truncate(file.constData(), 4194305) == 0);
    else if (!content.isEmpty())
        QVERIFY(writeLines(dir.path() + "/vopros.txt", content));

    Messages::Recorder messages;
    auto w = createIn(dir.path());
    // The window reads the file while it is constructed, so the message is there before anything
    // is shown.
    QCOMPARE(messages.texts.size(), 1);
    QCOMPARE(messages.kinds[0], Messages::Kind::Error);
    QVERIFY2(messages.texts[0].contains(dir.path() + "/vopros.txt"), qPrintable(messages.texts[0]));
    QVERIFY2(messages.texts[0].contains(message), qPrintable(messages.texts[0]));

    QCOMPARE(w->Label2->text(), QStringLiteral("Тест недоступен"));
    QVERIFY(!w->Button1->isEnabled());
    for (QCheckBox *c : w->CheckBox)
        QVERIFY(c->isHidden());
    // Called directly, past the disabled button: with no questions loaded the step must change
    // nothing and report nothing more.
    w->Button1Click();
    QCOMPARE(w->Label3->text(), QStringLiteral("Набранно баллов: 0"));
    QVERIFY(w->Label4->isHidden());
    QCOMPARE(messages.texts.size(), 1);
}

// The question file shipped with the program, played to the end with every
// right answer ticked: no message, every picture shown, every text whole,
// the best grade.
void TestQuizWindow::shippedFile()
{
    GuiSetup::installFontSubstitutes(); // the fonts the program draws with
    // The run directory comes first; the source tree serves when the file has not been put there.
    QString dir = runDir();
    if (!QFile::exists(dir + "/vopros.txt"))
        dir = QFileInfo(QFINDTESTDATA("../../../data/vopros.txt")).path();
    QFile f(dir + "/vopros.txt");
    QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
    const QByteArray bytes = f.readAll();
    QVERIFY(bytes.contains("\r\n"));
    QuestionFile::Contents contents;
    QuestionFile::Error error;
    // The file is parsed here a second time, apart from the window, to give the texts and points
    // the window is compared with.
    QVERIFY2(QuestionFile::parse(Cp1251::decodeLines(bytes), &contents, &error),
             qPrintable(error.description));
    QCOMPARE(contents.gradeCount, 5);
    QVERIFY(contents.questions.size() >= 15);

    StudentSurname = QStringLiteral("Сидоров");
    Messages::Recorder messages;
    auto w = createIn(dir);
    w->show();
    QSet<QString> kinds;
    int severalRight = 0;
    for (int i = 0; i < contents.questions.size(); ++i) {
        const QuestionFile::Question &q = contents.questions[i];
        QCOMPARE(w->Label2->text(), QStringLiteral("Вопрос номер %1").arg(i + 1));
        QCOMPARE(w->Label1->text(), q.text);
        // The question may wrap, so the height it needs at the label's width is compared with the
        // height it has.
        QVERIFY2(w->Label1->heightForWidth(w->Label1->width()) <= w->Label1->height(),
                 qPrintable(q.text));
        QVERIFY(!w->Image1->pixmap().isNull());
        if (q.hasPicture) {
            kinds << QFileInfo(q.picture).suffix();
            // every shipped picture says what it shows
            QVERIFY2(w->Image1->accessibleDescription().size() > 20, qPrintable(q.picture));
        }
        int right = 0;
        for (int k = 0; k < q.answers.size(); ++k) {
            QCOMPARE(w->CheckBox[k]->text(), q.answers[k].text);
            QVERIFY2(answerFits(w->CheckBox[k]), qPrintable(q.answers[k].text));
            // Answers worth 0 are left alone, since ticking one would void the question and spoil
            // the 100 %.
            if (q.answers[k].points > 0) {
                tick(w->CheckBox[k]);
                ++right;
            }
        }
        // Adds 1 for a question with more than one right answer.
        severalRight += right > 1;
        next(*w);
        // Checked after each step, so that a failure tells which question's picture was reported.
        QVERIFY2(messages.texts.isEmpty(), qPrintable(messages.texts.join('\n')));
    }
    QCOMPARE(kinds, (QSet<QString>{QStringLiteral("jpg"), QStringLiteral("bmp")}));
    QVERIFY(severalRight >= 2);
    QVERIFY(w->Label2->text().startsWith(QStringLiteral("Сидоров, количество ваших балов ")));
    QCOMPARE(w->Label5->text(), QStringLiteral("Процент правильных ответов: 100 %"));
    // The message of the first grade in the file.
    QCOMPARE(w->Label4->text(), contents.gradeMessage[0]);
}

void TestQuizWindow::badPicture_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("cause");
    // No branch in badPicture() handles this kind, so the picture is simply never created.
    QTest::newRow("missing") << "missing" << "файла нет";
    QTest::newRow("folder") << "folder" << "на месте файла папка";
    QTest::newRow("fifo") << "fifo" << "это не обычный файл, а канал (FIFO)";
    QTest::newRow("link to /dev/zero") << "zero" << "это ссылка на устройство /dev/zero";
    QTest::newRow("JPEG cut in half") << "cut" << "файл повреждён";
}

// A question picture that cannot be shown is told with what it is; the test
// goes on.
void TestQuizWindow::badPicture()
{
    QFETCH(QString, kind);
    QFETCH(QString, cause);
    QTemporaryDir dir;
    const QString d = dir.path();
    // The first question has no picture, so the window opens without a message and the bad picture
    // is met on the step to the second.
    QVERIFY(writeLines(d + "/vopros.txt", "Отлично|1|.|Первый|a|1|.|Второй|pic|/pics/p.jpg|b|1|.|.."));
    const QString pic = d + "/pics/p.jpg";
    QVERIFY(QDir().mkpath(d + "/pics"));
    if (kind == "folder") {
        QVERIFY(QDir().mkdir(pic));
    } else if (kind == "fifo") {
        QCOMPARE(::mkfifo(QFile::encodeName(pic).constData(), 0644), 0);
    } else if (kind == "zero") {
        QVERIFY(QFile::link("/dev/zero", pic));
    } else if (kind == "cut") {
        QVERIFY(writePicture(pic, Blue, "JPG"));
        QFile f(pic);
        // Opened for reading and writing so that the contents survive; opening for writing alone
        // would empty the file before it is halved.
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.resize(f.size() / 2));
    }
    Messages::Recorder messages;
    auto w = createIn(d);
    next(*w);
    // The whole list is compared, so the message must come exactly once, with the full path and
    // the cause.
    QCOMPARE(messages.texts, QStringList(QStringLiteral("Не удаётся загрузить рисунок %1: %2.").arg(pic, cause)));
    QVERIFY(w->Image1->pixmap().isNull());
    QCOMPARE(w->Label1->text(), QStringLiteral("Второй"));
    QVERIFY(w->Button1->isEnabled());
}

QTEST_MAIN(TestQuizWindow)
#include "tst_quizwindow.moc"
