#include "windows/tform2.h"
#include "common/gui/accessibility.h"

#include "common/core/cp1251.h"
#include "common/core/datafile.h"
#include "common/core/messages.h"
#include "common/gui/accessibility.h"
#include "common/gui/picturefile.h"
#include "common/gui/colours.h"
#include "common/gui/windowsize.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTimer>

namespace reliabilitylab {

using namespace LabColours;

namespace {

// A check box whose caption wraps over its whole width, and which ticks on a
// click anywhere on it.
class AnswerCheckBox : public QCheckBox {
public:
    using QCheckBox::QCheckBox;

protected:
    // The style's own hit area is not made for the wrapped layout that paintEvent draws, so the
    // full rectangle is used instead.
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }

    // Replaces the base class drawing entirely, because a plain QCheckBox does not wrap its
    // caption. Whatever should be visible, the focus frame included, must therefore be drawn here.
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter p(this);
        QStyleOptionButton opt;
        initStyleOption(&opt);
        QRect box = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, this);
        // Centres the indicator beside a caption of several lines: in a box 41 high, an indicator
        // 13 high gets its top at 14.
        box.moveTop((height() - box.height()) / 2);
        QStyleOptionButton indicator = opt;
        indicator.rect = box;
        p.drawPrimitive(QStyle::PE_IndicatorCheckBox, indicator);
        // QRect::right() is the last pixel inside the box. An indicator at x 0 and 13 wide has
        // right() 12, so the text starts at 18 with 5 free pixels between.
        const QRect textRect = rect().adjusted(box.right() + 6, 0, 0, 0);
        p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text());
        if (hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = textRect;
            p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
        }
    }
};

QFont palatino(int pixels, bool bold = false)
{
    QFont f(QStringLiteral("Palatino Linotype"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

QLabel *label(QWidget *parent, int x, int y, const QFont &font, const QColor &colour, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setFont(font);
    setTextColour(l, colour);
    l->move(x, y);
    // No layout manages these labels, so the size fits only the text given here. Code that sets a
    // longer text later must call adjustSize again.
    l->adjustSize();
    return l;
}

QFrame *bevel(QWidget *parent, int x, int y, int w, int h)
{
    auto *b = new QFrame(parent);
    b->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    b->setGeometry(x, y, w, h);
    return b;
}

// Loads a picture by its extension: .bmp as a bitmap, .jpg / .jpeg as JPEG.
bool loadPicture(const QString &path, QImage *image, QString *error)
{
    // Only the part after the last dot counts, in either case: "plan.v2.JPG" gives "jpg" and is
    // read as JPEG. Any other extension fails below without touching *image.
    const QString suffix = QFileInfo(path).suffix().toLower();
    QByteArray format;
    if (suffix == QLatin1String("bmp"))
        format = "bmp";
    else if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        format = "jpeg";
    if (format.isEmpty()) {
        *error = QStringLiteral("неизвестный тип рисунка (нужен .bmp или .jpg)");
        return false;
    }
    *error = PictureFile::load(path, image, format);
    // An empty error text means success, so *image is to be used only when this returns true.
    return error->isEmpty();
}

// What a picture shows, for those who cannot see it: the text file of the
// picture's name with ".txt" beside it (Windows-1251), if there is one.
QString pictureDescription(const QString &picture)
{
    const QFileInfo info(picture);
    const QString path = info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".txt");
    if (!QFileInfo::exists(path))
        return QString();
    QByteArray bytes;
    if (!DataFile::read(path, &bytes, 64 * 1024).isEmpty())
        return QString();
    return Cp1251::decode(bytes).simplified();
}

} // namespace

TForm2::TForm2(QWidget *parent) : QWidget(parent)
{
    LabAccessibility::adoptWindow(this);

    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
    setFont(font);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    Bevel2 = bevel(this, 344, 10, 337, 63);
    Bevel1 = bevel(this, 16, 128, 433, 281);
    Label2 = label(this, 40, 16, palatino(27, true), clMaroon, QStringLiteral("Вопрос номер 1"));
    Label3 = label(this, 352, 13, palatino(19), clNavy, QStringLiteral("Набранно баллов: 0"));
    Label5 = label(this, 352, 42, palatino(19), clNavy,
                   QStringLiteral("Процент правильных ответов: 100%"));
    Label1 = label(this, 40, 80, palatino(13, true), clBlack, QStringLiteral("Текст Вопроса"));
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setFixedSize(369, 41);
    Label4 = label(this, 64, 112, palatino(21), clBlack, QString());
    Label4->setWordWrap(true);
    Label4->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    for (int k = 0; k < QuizModel::Slots; ++k) {
        CheckBox[k] = new AnswerCheckBox(QStringLiteral("CheckBox%1").arg(k + 1), this);
        CheckBox[k]->setGeometry(56, 136 + 56 * k, 369, 41);
    }

    Image1 = new QLabel(this);
    Image1->setGeometry(448, 128, 225, 280);
    Image1->setScaledContents(true);
    Image1->setAccessibleName(QStringLiteral("Рисунок к вопросу"));
    Image1->setPixmap(PictureFile::embedded(QStringLiteral(":/tform2/bulb.png")));
    Image1->setAccessibleDescription(QStringLiteral("Лампочка."));

    Button1 = new QPushButton(QStringLiteral("Далее"), this);
    Button1->setGeometry(24, 416, 641, 49);
    Button1->setFont(palatino(35));
    {
        // Olive while it can be pressed; the style's grey once the test is over.
        QPalette pal = Button1->palette();
        for (auto group : {QPalette::Active, QPalette::Inactive})
            pal.setColor(group, QPalette::ButtonText, clOlive);
        Button1->setPalette(pal);
    }
    connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);

    FormCreate();
}

void TForm2::FormCreate()
{
    // Must come before readQuestionFile, which builds the file path from TestDir and also passes
    // it to the model.
    TestDir = QDir::currentPath();
    setWindowTitle(QStringLiteral("Тест по теме: Структурная надёжность сети"));
    SetOuterSize(this, 700, 500);
    CentreOnScreen(this, 700, 500);
    Label4->hide();
    readQuestionFile();
    showQuestion();
}

// The whole file is read and checked here, and the test then runs on its
// lines. Which lines a question takes never depends on the ticks, so this
// shows the same questions in the same order as reading one question per
// "Далее" would, and a broken file is reported before the first question
// instead of in the middle of the test.
void TForm2::readQuestionFile()
{
    const QString path = TestDir + QStringLiteral("/vopros.txt");
    QByteArray bytes;
    const QString cause = DataFile::read(path, &bytes, DataFile::TextLimit);
    if (!cause.isEmpty()) {
        Messages::error(QStringLiteral("Не удаётся прочитать файл вопросов %1: %2.").arg(path, cause));
        // FormCreate goes on to showQuestion even after a failed read, so the model is put into a
        // state of its own for that call to display.
        m_model.setUnavailable();
        return;
    }
    QString error;
    if (!m_model.start(Cp1251::decodeLines(bytes), TestDir, &error))
        Messages::error(error);
}

// Slots without an answer are hidden but keep their old caption, which is replaced when the slot
// is next shown.
void TForm2::showQuestion()
{
    Label2->setText(m_model.numberText());
    Label2->adjustSize();
    Label1->setText(m_model.questionText());
    for (int k = 0; k < QuizModel::Slots; ++k) {
        CheckBox[k]->setVisible(m_model.answerVisible(k));
        if (m_model.answerVisible(k))
            CheckBox[k]->setText(m_model.answerText(k));
    }
    Button1->setEnabled(m_model.state() == QuizModel::State::Running);
}

void TForm2::showPicture()
{
    const QString path = m_model.pictureFile();
    if (path.isEmpty())
        return;
    QImage image;
    QString error;
    if (loadPicture(path, &image, &error)) {
        Image1->setPixmap(QPixmap::fromImage(image));
        Image1->setAccessibleDescription(pictureDescription(path));
    } else {
        Image1->setAccessibleDescription(QString());
        Image1->setPixmap(QPixmap());
        Messages::error(QStringLiteral("Не удаётся загрузить рисунок %1: %2.").arg(path, error));
    }
}

void TForm2::Button1Click()
{
    if (m_model.state() != QuizModel::State::Running)
        return;
    QuizModel::Ticks ticks{};
    for (int k = 0; k < QuizModel::Slots; ++k)
        ticks[k] = CheckBox[k]->isChecked(); // the model ignores slots without an answer
    m_model.next(ticks);

    Label3->setText(m_model.scoreText());
    Label3->adjustSize();
    Label5->setText(m_model.percentText());
    Label5->adjustSize();
    for (QCheckBox *c : CheckBox)
        c->setChecked(false);

    if (m_model.state() == QuizModel::State::Finished) {
        showResult();
        return;
    }
    showQuestion();
    showPicture();
    sayQuestion(); // the focus stays on "Далее"
}

void TForm2::sayQuestion()
{
    if (m_model.state() != QuizModel::State::Running)
        return;
    QString said = m_model.numberText() + QStringLiteral(". ") + m_model.questionText();
    // the question's own picture, not the lamp shown without one
    const bool ownPicture = !m_model.pictureFile().isEmpty()
        && m_model.pictureFile() != TestDir + QStringLiteral("/images/lamp.jpg");
    if (ownPicture && !Image1->accessibleDescription().isEmpty())
        said += QStringLiteral(" Рисунок: ") + Image1->accessibleDescription();
    LabAccessibility::announce(Button1, said);
}

void TForm2::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // after a screen reader has said the window and its focus
    QTimer::singleShot(400, this, [this] {
        if (isVisible())
            sayQuestion();
    });
}

void TForm2::showResult()
{
    Bevel1->hide();
    Bevel2->hide();
    Label3->hide();
    for (QCheckBox *c : CheckBox)
        c->hide();
    Button1->setEnabled(false);
    // With nothing left to take it, Qt leaves the focus on a hidden answer,
    // whose keys would still tick it.
    if (QWidget *f = focusWidget(); f && !f->isVisible())
        f->clearFocus();

    setTextColour(Label2, clRed);
    setTextColour(Label1, clBlue);
    QFont f = Label1->font();
    f.setPointSize(15);
    Label1->setFont(f);

    Label5->move(30, 70);
    Label1->move(Label1->x(), 120);
    Label4->move(Label4->x(), 160);

    Label2->setText(m_model.numberText());
    Label2->adjustSize();
    Label1->setText(m_model.questionText());
    Label4->setText(m_model.gradeText());
    Label4->resize(376, Label4->heightForWidth(376));
    Label4->show();
    // nothing is left to press: the result is said
    QStringList said{m_model.numberText(), m_model.questionText(), m_model.gradeText(), m_model.percentText()};
    said.removeAll(QString());
    LabAccessibility::announce(this, said.join(QLatin1Char(' ')));
}

} // namespace reliabilitylab
