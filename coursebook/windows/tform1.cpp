/*
 * Builds the textbook window as full-size panels lying on one another and moves between them by
 * hiding and showing. The constructor makes just the title page; the theory, test and menu panels
 * follow as queued steps after the first paint, in an order the later steps depend on. The test
 * buttons and radio items change no labels themselves: they pass the action to m_tests and then
 * call showQuestionArea, which copies the resulting QuestionArea onto the controls. Chapter starts
 * and entered answers are also spoken through sayQuestionArea. The question lists travel from
 * QuestionBank into hidden memos, and FormCreate reads them back from there to load m_tests.
 */
#include "windows/tform1.h"
#include "common/gui/accessibility.h"

#include "common/core/messages.h"
#include "common/gui/accessibility.h"
#include "common/gui/clicklabel.h"
#include "common/gui/picturefile.h"
#include "common/gui/colours.h"
#include "common/gui/windows.h"
#include "common/web/pageview.h"
#include "common/web/websetup.h"
#include "windows/fillarea.h"
#include "windows/questionbank.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>

namespace coursebook {

using namespace LabColours;

namespace {

// A font given by the height of its characters.
QFont charFont(const QString &family, int px, bool bold, bool italic)
{
    QFont f(family);
    f.setPixelSize(px);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// A font given by the height of its character cell (ascent plus descent).
// The faces named here have cells of about 1.2 times their character
// height; the installed substitutes have taller cells of their own, so the
// size is taken from that ratio rather than fitted to their metrics.
QFont cellFont(const QString &family, int cell, bool bold, bool italic)
{
    // Cell 40 gives 33 pixels, 30 gives 25, and 20 gives 17 (16.67 rounded).
    return charFont(family, qRound(cell / 1.2), bold, italic);
}

// A group box painted in its colour all over, the strip above its frame
// line included.
class FilledGroupBox : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    // The style sheet set in topGroupBox has an 11 pixel top margin, and a style sheet background
    // does not reach into a margin. The fill takes care of that strip and has to come first, as
    // the base class draws the frame and caption over it.
    void paintEvent(QPaintEvent *event) override
    {
        {
            // The inner block ends this painter before the base class opens its own; two painters
            // cannot be active on one widget at a time.
            QPainter p(this);
            p.fillRect(rect(), palette().color(QPalette::Window));
        }
        QGroupBox::paintEvent(event);
    }
};

// A radio item that takes clicks on its whole row, as the items of a radio
// group on the desktop do.
class RowRadioButton : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    // The stock radio button takes clicks on its indicator and text only, so the empty remainder
    // of a wide row would be dead.
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }
};

// The automatic fill makes a panel opaque. Without it, the panels stacked beneath would show
// through.
QWidget *panel(QWidget *parent, const char *name)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QLatin1String(name));
    w->setAutoFillBackground(true);
    return w;
}

// A group box along the top edge of a panel.
QGroupBox *topGroupBox(QWidget *parent, const char *name, const QString &caption,
                       const QColor &captionColour)
{
    auto *box = new FilledGroupBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    // The fixed height lets restOf give all remaining height to the area below.
    box->setFixedHeight(57);
    box->setFont(charFont(QStringLiteral("Book Antiqua"), 16, true, true));
    setBackgroundColour(box, clSkyBlue);
    setTextColour(box, captionColour);
    // the caption sits on the frame line, as group boxes of the desktop do
    box->setStyleSheet(QStringLiteral(
        "QGroupBox { background-color: rgb(166, 202, 240); border: 1px solid rgb(110, 140, 180);"
        " border-radius: 2px; margin-top: 11px; }"
        " QGroupBox::title { subcontrol-origin: margin; subcontrol-position: top left;"
        " left: 8px; padding: 0px 2px; color: %1; }").arg(captionColour.name()));
    return box;
}

// The geometry is relative to the parent, here a group box, so y 24 lies below the caption strip.
QToolButton *flatButton(QWidget *parent, const char *name, const QString &caption,
                        const QRect &geometry)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setFont(charFont(QStringLiteral("Book Antiqua"), 19, true, true));
    b->setGeometry(geometry);
    setTextColour(b, Qt::black);
    return b;
}

// With no resource the label starts without a pixmap; Image6 uses this and is given its picture
// afterwards.
QLabel *picture(QWidget *parent, const char *name, const QString &resource = QString())
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (!resource.isEmpty())
        label->setPixmap(PictureFile::embedded(resource));
    return label;
}

// The panel below a panel's group box, in a column with it.
FillArea *restOf(QWidget *panel, QGroupBox *top)
{
    // The group box keeps its 57 pixels and the stretch of 1 gives the rest to the FillArea: in a
    // panel 526 high, that is 469.
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(top);
    auto *rest = new FillArea(panel);
    layout->addWidget(rest, 1);
    return rest;
}

QStringList memoLines(const QPlainTextEdit *memo)
{
    // Splitting an empty text would give a list holding one empty line, so an empty memo is turned
    // into an empty list explicitly.
    const QString text = memo->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

QPlainTextEdit *memo(QWidget *parent, const char *name, const QStringList &lines)
{
    // The memo is a hidden store and not an editor for the user. Lines are joined with the same
    // character memoLines splits on, so a list of several lines comes back unchanged.
    auto *m = new QPlainTextEdit(parent);
    m->setObjectName(QLatin1String(name));
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    m->setPlainText(lines.join(QLatin1Char('\n')));
    m->hide();
    return m;
}

} // namespace

TForm1::TForm1(QWidget *parent) : QWidget(parent)
{
    LabAccessibility::adoptWindow(this);
    setObjectName(QStringLiteral("Form1"));
    // CustomizeWindowHint switches off the default title bar set, so just the hints named here
    // apply. The maximize button is left out.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Учебник по курсу \"Сети Связи\""));
    setFont(QFont(QStringLiteral("MS Sans Serif")));
    move(3, 3);
    resize(786, 526);
    // the theory panel's page view comes after the first paint
    WebSetup::prepareWindow(this);

    // The title page covers the window at first; the panels beneath it are
    // made once it is on the screen, a step at a time, the pictures decoded
    // in steps of their own.
    buildTitle();
    // The queue order matters. The cover is decoded before buildTheory asks for it, buildTest
    // copies the pixmap of Image5 made by buildTheory, and buildCovered raises Panel2 and reads
    // the memos that buildTest made.
    afterFirstPaint(this, [] { PictureFile::decodeAhead(QStringLiteral(":/coursebook/cover.png")); });
    afterFirstPaint(this, [] { PictureFile::decodeAhead(QStringLiteral(":/coursebook/menu.png")); });
    afterFirstPaint(this, [this] { buildTheory(); });
    afterFirstPaint(this, [this] { buildTest(); });
    afterFirstPaint(this, [this] { buildCovered(); });
}

void TForm1::buildCovered()
{
    // Panel4 doubles as the mark that this step has run, which is also what complete() reports. A
    // second run would make another menu and load the questions again.
    if (Panel4)
        return;
    buildMenu();
    // stacked from bottom to top: theory, menu, title page, test
    Panel1->raise();
    // The panels were created in the order Panel1, Panel3, Panel2, Panel4, each new one on top.
    // Raising Panel1 and then Panel2 leaves 3, 4, 1, 2 from the bottom up. Panel2 is still hidden,
    // so the title page stays in view.
    Panel2->raise();
    // A child made after its parent is on the screen stays hidden until it is shown explicitly.
    Panel4->show();
    // covered by the title page, the menu takes no focus and no key
    Panel4->setEnabled(Panel1->isHidden());
    // Resizes that came before the panels existed passed them by in resizeEvent, so they take the
    // current size here.
    for (QWidget *p : {Panel3, Panel4, Panel2})
        p->setGeometry(rect());

    // Runs last because it reads Memo1 to Memo3, and because a message about a failed load then
    // appears over a finished window.
    FormCreate();
}

// Defined here, where QTemporaryDir is a complete type; the header only declares it forward, and
// the unique_ptr member could not delete it there.
TForm1::~TForm1() = default;

void TForm1::buildTitle()
{
    Panel1 = panel(this, "Panel1");
    setBackgroundColour(Panel1, clSkyBlue);
    // 793 wide at -8 it would leave the last column of the client area
    // uncovered, and the menu beneath would show there.
    Panel1->setGeometry(-8, 0, qMax(793, width() + 8), 526);

    // Coordinates inside Panel1 are shifted by its own x of -8, so x 104 appears at 96 in the
    // window.
    Image1 = picture(Panel1, "Image1", QStringLiteral(":/coursebook/title.png"));
    Image1->setGeometry(104, 88, 585, 297);
    Image1->setAccessibleName(QStringLiteral("Учебник по курсу \"Сети Связи\""));

    Image2 = new ClickLabel(Panel1);
    Image2->setObjectName(QStringLiteral("Image2"));
    // Without tracking, move events arrive only while a button is held, and Image2MouseMove would
    // not set the hand cursor on plain hovering.
    Image2->setMouseTracking(true);
    Image2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image2->setPixmap(PictureFile::embedded(QStringLiteral(":/coursebook/next.png")));
    Image2->setGeometry(680, 432, 89, 81);
    Image2->setAccessibleName(QStringLiteral("Далее"));
    connect(Image2, &ClickLabel::clicked, this, &TForm1::Image2Click);
    connect(Image2, &ClickLabel::mouseMoved, this, &TForm1::Image2MouseMove);
}

void TForm1::buildMenu()
{
    Panel4 = panel(this, "Panel4");
    GroupBox3 = topGroupBox(Panel4, "GroupBox3", QStringLiteral("Выберите пункт:"), clRed);
    SpeedButton7 = flatButton(GroupBox3, "SpeedButton7", QStringLiteral("Теория"), {80, 24, 169, 22});
    SpeedButton8 = flatButton(GroupBox3, "SpeedButton8", QStringLiteral("Тест"), {304, 24, 169, 22});
    SpeedButton12 = flatButton(GroupBox3, "SpeedButton12", QStringLiteral("Выход"), {528, 24, 169, 22});
    FillArea *rest = restOf(Panel4, GroupBox3);
    Image4 = picture(rest, "Image4", QStringLiteral(":/coursebook/menu.png"));
    Image4->setAccessibleName(QStringLiteral("Рисунок меню"));

    connect(SpeedButton7, &QToolButton::clicked, this, &TForm1::SpeedButton7Click);
    connect(SpeedButton8, &QToolButton::clicked, this, &TForm1::SpeedButton8Click);
    connect(SpeedButton12, &QToolButton::clicked, this, &TForm1::SpeedButton12Click);
}

void TForm1::buildTheory()
{
    Panel3 = panel(this, "Panel3");
    GroupBox1 = topGroupBox(Panel3, "GroupBox1", QStringLiteral("Выберите главу теории:"), clRed);
    SpeedButton1 = flatButton(GroupBox1, "SpeedButton1", QStringLiteral("Глава 1"), {13, 24, 139, 22});
    SpeedButton2 = flatButton(GroupBox1, "SpeedButton2", QStringLiteral("Глава 2"), {166, 24, 139, 22});
    SpeedButton3 = flatButton(GroupBox1, "SpeedButton3", QStringLiteral("Глава 3"), {320, 24, 139, 22});
    SpeedButton10 = flatButton(GroupBox1, "SpeedButton10", QStringLiteral("Тест"), {474, 24, 139, 22});
    SpeedButton13 = flatButton(GroupBox1, "SpeedButton13", QStringLiteral("Выход в меню"), {628, 24, 139, 22});
    FillArea *rest = restOf(Panel3, GroupBox1);
    WebBrowser1 = new PageView(rest);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    Panel5 = panel(rest, "Panel5");
    Image5 = picture(Panel5, "Image5", QStringLiteral(":/coursebook/cover.png"));
    Image5->setAccessibleName(QStringLiteral("Обложка"));
    Image5->move(0, 0);
    // Panel5 has no layout to size the label, so it takes the size of its picture.
    Image5->resize(Image5->pixmap().size());
    Panel3->hide();

    connect(SpeedButton1, &QToolButton::clicked, this, &TForm1::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TForm1::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TForm1::SpeedButton3Click);
    // Shares the slot of the menu's test button; that slot hides both the menu and the theory
    // panel, so it works from either.
    connect(SpeedButton10, &QToolButton::clicked, this, &TForm1::SpeedButton8Click);
    connect(SpeedButton13, &QToolButton::clicked, this, &TForm1::SpeedButton13Click);
}

void TForm1::buildTest()
{
    Panel2 = panel(this, "Panel2");
    GroupBox2 = topGroupBox(Panel2, "GroupBox2", QStringLiteral("Выберите главу теста:"), clYellow);
    SpeedButton4 = flatButton(GroupBox2, "SpeedButton4", QStringLiteral("Глава 1"), {14, 24, 139, 22});
    SpeedButton5 = flatButton(GroupBox2, "SpeedButton5", QStringLiteral("Глава 2"), {167, 24, 139, 22});
    SpeedButton6 = flatButton(GroupBox2, "SpeedButton6", QStringLiteral("Глава 3"), {322, 24, 139, 22});
    SpeedButton9 = flatButton(GroupBox2, "SpeedButton9", QStringLiteral("Теория"), {478, 24, 139, 22});
    SpeedButton11 = flatButton(GroupBox2, "SpeedButton11", QStringLiteral("Выход в меню"), {632, 24, 139, 22});
    FillArea *rest = restOf(Panel2, GroupBox2);
    Panel10 = panel(rest, "Panel10");
    // Panel10 is filled before Panel6 is made. The later sibling lies on top, so the cover hides
    // the question area while it is visible.
    buildQuestionArea(Panel10);
    Panel6 = panel(rest, "Panel6");
    Image6 = picture(Panel6, "Image6");
    Image6->setPixmap(Image5->pixmap()); // one picture, decoded once
    Image6->setAccessibleName(QStringLiteral("Обложка"));
    // Shifts the picture so that its left 199 columns and top 79 rows are cut off by the edge of
    // Panel6.
    Image6->move(-199, -79);
    Image6->resize(Image6->pixmap().size());
    Panel2->hide();

    connect(SpeedButton4, &QToolButton::clicked, this, &TForm1::SpeedButton4Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &TForm1::SpeedButton5Click);
    connect(SpeedButton6, &QToolButton::clicked, this, &TForm1::SpeedButton6Click);
    // Same slot as the menu's theory button, since it hides the menu and the test panel alike.
    connect(SpeedButton9, &QToolButton::clicked, this, &TForm1::SpeedButton7Click);
    connect(SpeedButton11, &QToolButton::clicked, this, &TForm1::SpeedButton11Click);
}

void TForm1::buildQuestionArea(QWidget *area)
{
    const QString bookAntiqua = QStringLiteral("Book Antiqua");

    Label40 = new QLabel(area);
    Label40->setObjectName(QStringLiteral("Label40"));
    Label40->setFont(cellFont(bookAntiqua, 40, true, false));
    setTextColour(Label40, clRed);
    Label40->move(310, 31);

    StaticText1 = new QLabel(area);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setFont(cellFont(bookAntiqua, 20, true, false));
    setTextColour(StaticText1, clFuchsia);
    StaticText1->setWordWrap(true);
    StaticText1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    StaticText1->setGeometry(36, 96, 709, 81);

    RadioGroup1 = new QGroupBox(QStringLiteral("Выберите вариант ответа"), area);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setFont(charFont(QStringLiteral("Arial"), 13, false, false));
    setTextColour(RadioGroup1, clBlue);
    RadioGroup1->setGeometry(2, 184, 778, 185);
    // A section, not a panel: a screen reader says its title once as the
    // answers are entered, not again as each answer's group.
    LabAccessibility::describe(RadioGroup1, QAccessible::Section, RadioGroup1->title());
    // the items share the group's inside in equal rows
    RadioLayout = new QVBoxLayout(RadioGroup1);
    RadioLayout->setContentsMargins(8, 0, 4, 0);
    RadioLayout->setSpacing(0);
    // The id of an item in this group is the index of its answer; it goes unchanged through
    // RadioGroup1Click to chooseAnswer.
    RadioItems = new QButtonGroup(RadioGroup1);
    RadioItems->setExclusive(true);
    // Moving the choice from one item to another toggles both, once with false and once with true,
    // and only the newly checked one counts. Toggles that arise while showQuestionArea is working
    // are ignored through m_applying.
    connect(RadioItems, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked && !m_applying)
            RadioGroup1Click(id);
    });
    RadioGroup1->hide();

    StaticText2 = new QLabel(area);
    StaticText2->setObjectName(QStringLiteral("StaticText2"));
    StaticText2->setFont(cellFont(bookAntiqua, 40, true, false));
    setTextColour(StaticText2, clYellow);
    StaticText2->move(40, 384);

    Label41 = new QLabel(area);
    Label41->setObjectName(QStringLiteral("Label41"));
    Label41->setFont(cellFont(bookAntiqua, 40, true, true));
    setTextColour(Label41, clRed);
    Label41->move(558, 391);

    const QFont bookman = cellFont(QStringLiteral("Bookman Old Style"), 30, true, false);
    // The three buttons lie on the same spot and start hidden; the inputVisible flags decide which
    // one is seen.
    auto input = [&](const char *name, const QColor &colour) {
        auto *b = new QPushButton(QStringLiteral("Ввести"), area);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(297, 385, 193, 40);
        b->setFont(bookman);
        setTextColour(b, colour);
        b->setCursor(Qt::PointingHandCursor);
        b->hide();
        return b;
    };
    // The creation order is not the numeric one: BitBtntest belongs to chapter 1, BitBtn2 to
    // chapter 2 and BitBtn1 to chapter 3, as in their click handlers and in inputVisible.
    BitBtntest = input("BitBtntest", clActiveCaption);
    BitBtn2 = input("BitBtn2", clGradientInactiveCaption);
    BitBtn1 = input("BitBtn1", clActiveCaption);
    connect(BitBtntest, &QPushButton::clicked, this, &TForm1::BitBtntestClick);
    connect(BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);

    Memo1 = memo(area, "Memo1", QuestionBank::lines(1));
    Memo2 = memo(area, "Memo2", QuestionBank::lines(2));
    Memo3 = memo(area, "Memo3", QuestionBank::lines(3));

    // Panel6 does not exist yet at this call, so it relies on the fresh state of m_tests having
    // coverVisible set. The chapter buttons it enables must already be there.
    showQuestionArea();
}

void TForm1::resizeEvent(QResizeEvent *event)
{
    // The window can be resized before the queued steps have made these panels, hence the null
    // test. Panel1 is not in the list and keeps the geometry given in buildTitle.
    for (QWidget *p : {Panel3, Panel4, Panel2}) {
        if (p)
            p->setGeometry(rect());
    }
    QWidget::resizeEvent(event);
}

QString TForm1::chapterPage(int chapter) const
{
    // Any number other than 1 or 2 gives the page of the third chapter.
    switch (chapter) {
    case 1: return StartDir + QStringLiteral("/files/1/1.htm");
    case 2: return StartDir + QStringLiteral("/files/2/2.htm");
    default: return StartDir + QStringLiteral("/files/3/3..htm");
    }
}

QString TForm1::scratchDir() const
{
    // Empty before FormCreate has run as well as after a failed creation; in the latter case
    // m_scratch is set but not valid.
    return m_scratch && m_scratch->isValid() ? m_scratch->path() : QString();
}

void TForm1::FormCreate()
{
    // Taken once, so a later change of the working directory does not move the chapter pages.
    StartDir = QDir::currentPath();

    // The scratch files go into a new private folder of this run under the
    // system's temporary folder; it is removed with the window.
    const QString temp = QDir::tempPath();
    // Leaving here keeps m_scratch null and the question bank unloaded, while the window and the
    // theory pages remain usable.
    if (temp.isEmpty() || !QFileInfo(temp).isDir()) {
        // QDir gives an empty path for a temporary folder that does not exist
        Messages::error(QStringLiteral("Вопросы тестов не загружены.\n"
                                       "Временная папка системы «%1» недоступна.")
                            .arg(qEnvironmentVariable("TMPDIR", temp)));
        return;
    }
    // Qt replaces the XXXXXX with random characters. The object is held as a member because its
    // destructor deletes the folder.
    m_scratch = std::make_unique<QTemporaryDir>(temp + QStringLiteral("/coursebook-XXXXXX"));
    if (!m_scratch->isValid()) {
        Messages::error(QStringLiteral("Вопросы тестов не загружены.\n"
                                       "Не удалось создать временную папку в «%1»: %2")
                            .arg(temp, m_scratch->errorString()));
        return;
    }
    // Index 0 holds the list of chapter 1.
    const QStringList lists[ChapterTests::Chapters] = {memoLines(Memo1), memoLines(Memo2),
                                                       memoLines(Memo3)};
    const QString err = m_tests.loadQuestionBank(m_scratch->path(), lists);
    if (!err.isEmpty())
        Messages::error(err);
}

void TForm1::Image2MouseMove()
{
    Image2->setCursor(Qt::PointingHandCursor);
}

void TForm1::Image2Click()
{
    // Nothing shows the title page again. Its hidden state also tells buildCovered that the menu
    // may be enabled at once.
    Panel1->hide();
    // The menu may not have been made yet; buildCovered then sets its enabled state itself.
    if (Panel4)
        Panel4->setEnabled(true);
    WebBrowser1->prepareEngine(); // the menu leads to the pages
}

void TForm1::showChapterPage(int chapter)
{
    Panel5->hide();
    QToolButton *buttons[] = {SpeedButton1, SpeedButton2, SpeedButton3};
    // Chapters count from 1 and the array from 0: for chapter 2, buttons[1] turns red and the
    // other two black.
    for (int c = 1; c <= 3; ++c)
        setTextColour(buttons[c - 1], c == chapter ? clRed : Qt::black);
    // With StartDir "/", the page of chapter 1 comes out as "//files/1/1.htm" and is shortened
    // below to "/files/1/1.htm".
    QString page = chapterPage(chapter);
    // started in "/", the joined path begins with "//", which a file URL
    // would take for a host name
    if (page.startsWith(QLatin1String("//")))
        page.remove(0, 1);
    WebBrowser1->showFile(page);
}

void TForm1::SpeedButton1Click() { showChapterPage(1); }
void TForm1::SpeedButton2Click() { showChapterPage(2); }
void TForm1::SpeedButton3Click() { showChapterPage(3); }

void TForm1::SpeedButton7Click()
{
    Panel4->hide();
    Panel3->show();
    Panel2->hide();
    // Entering the theory brings the cover back over the last page, so no chapter button may stay
    // red.
    Panel5->show();
    for (QToolButton *b : {SpeedButton3, SpeedButton1, SpeedButton2})
        setTextColour(b, Qt::black);
}

void TForm1::SpeedButton8Click()
{
    Panel4->hide();
    Panel2->show();
    Panel3->hide();
    // The cover greets the user only until a test has started; after that, returning here shows
    // the question area as it was left.
    Panel6->setVisible(!m_tests.testStarted());
}

void TForm1::SpeedButton11Click()
{
    Panel2->hide();
    Panel4->show();
}

void TForm1::SpeedButton13Click()
{
    Panel3->hide();
    Panel4->show();
}

void TForm1::SpeedButton12Click()
{
    close();
}

namespace {
// "№" as a screen reader should say it
QString spoken(QString text)
{
    // The text is taken by value, so the caption on the screen keeps its sign: "№5" is spoken as
    // "номер 5".
    return text.replace(QStringLiteral("№"), QStringLiteral("номер "));
}
} // namespace

// The order is fixed: m_tests changes first, then the controls, then the speech. False leaves out
// the verdict and the errors, as no answer has been given yet.
void TForm1::SpeedButton4Click() { m_tests.startChapter(1); showQuestionArea(); sayQuestionArea(false); }
void TForm1::SpeedButton5Click() { m_tests.startChapter(2); showQuestionArea(); sayQuestionArea(false); }
void TForm1::SpeedButton6Click() { m_tests.startChapter(3); showQuestionArea(); sayQuestionArea(false); }

void TForm1::RadioGroup1Click(int index)
{
    m_tests.chooseAnswer(index);
    // This runs inside the toggle signal of the clicked item. With the texts unchanged and an
    // answer selected, showQuestionArea keeps the items; rebuilding them here would delete the
    // button that is still emitting.
    showQuestionArea();
}

// The argument is the chapter whose button was pressed. True has the verdict on the entered answer
// spoken before the next question.
void TForm1::BitBtntestClick() { m_tests.input(1); showQuestionArea(); sayQuestionArea(true); }
void TForm1::BitBtn2Click() { m_tests.input(2); showQuestionArea(); sayQuestionArea(true); }
void TForm1::BitBtn1Click() { m_tests.input(3); showQuestionArea(); sayQuestionArea(true); }


// Says what the question area shows after a chapter's start or an answer
// given: the verdict and the errors, then the next question, as on screen.
void TForm1::sayQuestionArea(bool answered)
{
    const QuestionArea &a = m_tests.area();
    if (!a.areaVisible)
        return;
    QStringList said;
    if (answered && a.verdictVisible)
        said << a.verdictText;
    if (answered && a.errorsVisible)
        said << a.errorsCaption;
    // The number and the question are spoken only while there are answers to choose from;
    // otherwise the verdict and the errors stand alone.
    if (a.answersVisible) {
        if (a.numberVisible)
            said << spoken(a.numberCaption) + QLatin1Char('.');
        if (a.questionVisible)
            said << a.questionText;
    }
    // Empty parts would leave doubled spaces in the joined sentence.
    said.removeAll(QString());
    LabAccessibility::announce(Panel10, said.join(QLatin1Char(' ')));
}

// Copies the state of the question area onto the controls.
void TForm1::showQuestionArea()
{
    const QuestionArea &a = m_tests.area();
    // Stays set until the last line, so that changes to the radio items are not taken for the
    // user's choice. An early return in between would leave later clicks ignored.
    m_applying = true;

    Panel10->setVisible(a.areaVisible);
    // This method only hides the cover; showing it is left to SpeedButton8Click.
    if (!a.coverVisible)
        Panel6->hide();

    Label40->setText(a.numberCaption);
    Label40->setAccessibleName(spoken(a.numberCaption));
    // The label stands outside any layout, so it must be fitted to each new text or a longer one
    // would be cut off.
    Label40->adjustSize();
    Label40->setVisible(a.numberVisible);
    StaticText1->setText(a.questionText);
    StaticText1->setVisible(a.questionVisible);

    // The items are made anew for every question, so none is selected.
    const QList<QAbstractButton *> old = RadioItems->buttons();
    QStringList shown;
    for (QAbstractButton *b : old)
        shown << b->text();
    const int selected = m_tests.selectedAnswer();
    // Items are rebuilt when the texts differ, or when m_tests has no selection but an item is
    // still checked. The second case arises when the next question has the same answer texts; an
    // exclusive group does not let its checked button be unchecked, so new items are the way to
    // clear it.
    if (shown != a.answers || (selected < 0 && RadioItems->checkedId() >= 0)) {
        for (QAbstractButton *b : old) {
            // The loop runs over a copy of the group's list, so removing items does not disturb
            // it. Deleting the button also takes it out of RadioLayout.
            RadioItems->removeButton(b);
            delete b;
        }
        for (int i = 0; i < a.answers.size(); ++i) {
            auto *item = new RowRadioButton(a.answers.at(i), RadioGroup1);
            item->setObjectName(QStringLiteral("RadioItem%1").arg(i));
            RadioItems->addButton(item, i);
            // Equal stretch gives each answer the same height, whatever their number.
            RadioLayout->addWidget(item, 1);
            item->show();
        }
        // the answers come before "Ввести" in the Tab order
        if (!RadioItems->buttons().isEmpty()) {
            // New widgets join the end of the focus chain, so after each rebuild the input buttons
            // are placed behind the last answer again, one after another.
            QWidget::setTabOrder(RadioItems->buttons().constLast(), BitBtntest);
            QWidget::setTabOrder(BitBtntest, BitBtn2);
            QWidget::setTabOrder(BitBtn2, BitBtn1);
        }
    }
    RadioGroup1->setVisible(a.answersVisible);

    // Indexed by the numeric value of verdictColour, so the order must follow that enumeration:
    // value 0 gives yellow, 1 green, 2 red and 3 fuchsia.
    const QColor verdict[] = {clYellow, clGreen, clRed, clFuchsia};
    setTextColour(StaticText2, verdict[int(a.verdictColour)]);
    StaticText2->setText(a.verdictText);
    StaticText2->adjustSize();
    StaticText2->setVisible(a.verdictVisible);
    Label41->setText(a.errorsCaption);
    Label41->adjustSize();
    Label41->setVisible(a.errorsVisible);

    // Index 0 stands for chapter 1 here and in chapterEnabled below.
    BitBtntest->setVisible(a.inputVisible[0]);
    BitBtn2->setVisible(a.inputVisible[1]);
    BitBtn1->setVisible(a.inputVisible[2]);
    SpeedButton4->setEnabled(a.chapterEnabled[0]);
    SpeedButton5->setEnabled(a.chapterEnabled[1]);
    SpeedButton6->setEnabled(a.chapterEnabled[2]);

    m_applying = false;
}

} // namespace coursebook
