/*
 * Runs the work window, where the user picks an experiment, enters three numbers, starts the
 * calculation and reads the matrices and the chart. The data is kept in the store returned by
 * theStore(), and the widgets show the experiment that is current there. FormActivate and
 * ComboBox1Change refill them from the store, while RunCalculation reaches them through the
 * adapters and callbacks in m_view. A timer compares the current network plan with the one last
 * drawn and repaints the preview only when they differ. createControls has to run first, since the
 * other methods use the widgets and adapters it makes.
 */
#include "windows/tform4.h"
#include "common/gui/accessibility.h"
#include "store/plantexts.h"

#include "windows/forms.h"
#include "calc/calculation.h"
#include "calc/gridtexts.h"
#include "calc/pointstats.h"
#include "store/experimentnames.h"
#include "common/core/datafile.h"
#include "common/core/messages.h"
#include "common/gui/picturefile.h"
#include "common/core/numberformat.h"
#include "common/gui/colours.h"
#include "common/gui/persistentcanvas.h"
#include "common/gui/windows.h"
#include "chart/resultchart.h"
#include "editor/tform5.h"
#include "windows/tform7.h"
#include "common/gui/windowsize.h"
#include "windows/chartpicture.h"
#include "windows/lineeditfield.h"
#include "windows/linkcelldelegate.h"
#include "windows/makestringgrid.h"
#include "windows/reportactions.h"
#include "windows/stationtriangle.h"
#include "windows/tablegrid.h"
#include "windows/workpanel.h"

#include <QImageReader>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <cstring>

namespace reliabilitylab {

namespace {

using namespace LabColours;

const QColor kLightAqua(81, 255, 255);
const QColor kLightGreen(98, 255, 98);

const char16_t kOnlyDigits[] = u"Сюда можно вводить ТОЛЬКО цифры и нажимать клавишу BackSpace";

// The pencil is drawn lying along the x axis around the origin, from the eraser at -9 to the tip
// at 9.5. The translation puts it in the middle of the 20 by 20 image and the rotation turns the
// tip to the upper right.
QPixmap pencil()
{
    QImage img(20, 20, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(10, 10);
    p.rotate(-45);
    p.setPen(QPen(QColor(60, 40, 0), 1));
    p.setBrush(QColor(240, 200, 40));
    p.drawRect(QRectF(-6, -2.5, 11, 5));
    p.setBrush(QColor(240, 150, 150));
    p.drawRect(QRectF(-9, -2.5, 3, 5));
    p.setBrush(QColor(230, 200, 150));
    const QPointF tip[] = {{5, -2.5}, {9.5, 0}, {5, 2.5}};
    p.drawPolygon(tip, 3);
    // Painting has to be finished before the image is converted.
    p.end();
    return QPixmap::fromImage(img);
}

// The label is sized at once, because createControls places other controls by its width and
// height. After a later change of font adjustSize has to be called again, as is done for Label1
// and Label5.
QLabel *makeLabel(QWidget *parent, const QString &text, int x, int y)
{
    auto *l = new QLabel(text, parent);
    l->move(x, y);
    l->adjustSize();
    return l;
}

} // namespace

// Gives 0 for text that parseInt refuses as well as for a typed zero, so a caller cannot tell the
// two apart.
int FieldValue(const QLineEdit *edit)
{
    int v = 0;
    return NumberFormat::parseInt(edit->text(), &v) ? v : 0;
}

// Wraps the three fields and seven grids for code that does not work with the widgets directly. It
// takes the pointers from the form when constructed, so all ten widgets must have been created by
// then.
struct TForm4::Adapters {
    LineEditField edit1, edit2, edit3;
    TableGrid grid1, grid2, grid3, grid4, grid5, grid6, grid7;
    Adapters(TForm4 *f)
        : edit1(f->Edit1), edit2(f->Edit2), edit3(f->Edit3), grid1(f->StringGrid1), grid2(f->StringGrid2),
          grid3(f->StringGrid3), grid4(f->StringGrid4), grid5(f->StringGrid5), grid6(f->StringGrid6),
          grid7(f->StringGrid7)
    {
    }
};

QString ReportHintText()
{
    return QStringLiteral("Отчёт: Ctrl+S — в PDF, Ctrl+P — печать");
}

// createControls goes first: FormActivate fills grids through m_adapters and FormCreate draws into
// Image11, and both are made there.
TForm4::TForm4(QWidget *parent) : QWidget(parent)
{
    LabAccessibility::adoptWindow(this);
    createControls();
    onWindowActivate(this, [this] { FormActivate(); });
    FormCreate();
    AddReportContextMenu(this, AddReportActions(this)); // Ctrl+S, Ctrl+P and the menu
}

// Defined here, where Adapters is a complete type, as deleting it through its owning pointer
// requires.
TForm4::~TForm4() = default;

void TForm4::createControls()
{
    setWindowTitle(QStringLiteral("Выполнение работы"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));

    Label1 = makeLabel(this, QStringLiteral("План Сети"), 8, 6);
    QFont big(QStringLiteral("MS Sans Serif"), 14, QFont::Bold);
    Label1->setFont(big);
    setTextColour(Label1, clMaroon);
    Label1->adjustSize();

    BitBtn1 = new QPushButton(QStringLiteral("  Редактировать план сети"), this);
    BitBtn1->setIcon(pencil());
    BitBtn1->setGeometry(140, 6, 220, 30);

    Label12 = makeLabel(this, QStringLiteral("Номер ОПЫТА:"), 440, 13);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setEditable(true);
    // Text typed into the box is not added to the list; ComboBox1Change compares it with the
    // experiment names instead.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->addItems(ExperimentNames());
    ComboBox1->setGeometry(540, 9, 110, 24);
    ComboBox1->setCurrentIndex(0);

    Panel1 = new WorkPanel(this, clAqua);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel1->setGeometry(8, 40, 395, 270);
    Label4 = new PersistentCanvas(Panel1, QSize(404, 270));
    Label4->move(-3, -4);
    // Presses go through the lines to the panel.
    Label4->setAttribute(Qt::WA_TransparentForMouseEvents);
    Label4->setEnabled(false);
    // The description is given as a function, not as a fixed text, so that it can be formed from
    // the plan as it is when asked for.
    LabAccessibility::describe(Label4, QAccessible::Graphic, QStringLiteral("План сети"),
                               [] { return FullPlanText(theStore(), theStore().CurrentExperiment); });
    // The empty entry 0 lets the station number serve as the index. The table ends at 10, so
    // Limits::Stations must not be greater than that.
    QLabel **images[] = {nullptr, &Image1, &Image2, &Image3, &Image4, &Image5,
                         &Image6, &Image7, &Image8, &Image9, &Image10};
    for (int k = 1; k <= Limits::Stations; ++k) {
        auto *img = new QLabel(Panel1);
        img->setPixmap(StationTriangle(k));
        img->setFixedSize(17, 17);
        img->setAttribute(Qt::WA_TransparentForMouseEvents); // drawn as is, never pressed
        img->setAccessibleName(QStringLiteral("Станция %1").arg(k));
        img->hide();
        *images[k] = img;
        // The same label is kept under its own name and by number; Timer1Timer uses the numbered
        // one to place, show and hide it.
        m_images[k] = img;
    }

    Label9 = makeLabel(this, QStringLiteral("Коэффициент готовности участка"), 420, 44);
    // A plain child label fills its background with the palette's Window colour only when this is
    // on.
    Label9->setAutoFillBackground(true);
    QPalette pal9 = Label9->palette();
    pal9.setColor(QPalette::Window, kLightAqua);
    Label9->setPalette(pal9);
    StringGrid4 = MakeStringGrid(this, 11, 11, {30}, false);
    StringGrid4->move(420, 62);
    StringGrid4->setItemDelegate(new LinkCellDelegate(StringGrid4));
    StringGrid4->setShowGrid(true);
    StringGrid4->setEnabled(false);
    StringGrid4->setAccessibleName(QStringLiteral("Коэффициент готовности участка"));
    Label10 = makeLabel(this, QStringLiteral("Длинна участка (км)"), 420, 62 + StringGrid4->height() + 4);
    Label10->setAutoFillBackground(true);
    QPalette pal10 = Label10->palette();
    pal10.setColor(QPalette::Window, kLightGreen);
    Label10->setPalette(pal10);

    BitBtn3 = new QPushButton(QStringLiteral("Сравнение результатов"), this);
    BitBtn3->setGeometry(420, 272, 220, 30);
    // the report's keys, in the free corner right of the comparison button
    ReportHint = new QLabel(ReportHintText(), this);
    ReportHint->setObjectName(QStringLiteral("reportHint"));
    ReportHint->setWordWrap(true);
    ReportHint->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setTextColour(ReportHint, clNavy);
    ReportHint->setGeometry(ReportHintArea);

    QFont fieldFont(QStringLiteral("MS Sans Serif"), 9, QFont::Bold);
    Label3 = makeLabel(this, QStringLiteral("Задайте коэффициент готовности на 100 км. : "), 8, 318);
    Label5 = makeLabel(this, QStringLiteral("0."), 8 + Label3->width(), 316);
    Label5->setFont(fieldFont);
    setTextColour(Label5, clMaroon);
    Label5->adjustSize();
    Label8 = makeLabel(this, QStringLiteral("Число испытаний (от 1 до 500) :"), 8, 342);
    Label6 = makeLabel(this, QStringLiteral("Ранг пути :"), 8, 366);
    // The fields start 2 pixels after the longer of the two captions, whatever widths the font
    // gives. If Label5 ends at 250 and Label8 at 200, fieldX is 252.
    const int fieldX = qMax(Label5->x() + Label5->width(), Label8->x() + Label8->width()) + 2;
    // K's five digits after "0." whole, with room on both sides
    const int fieldWidth = 54;
    // All three fields get the event filter, though eventFilter acts only on the keys of Edit2.
    auto makeEdit = [&](int y) {
        auto *e = new QLineEdit(this);
        e->setFont(fieldFont);
        setTextColour(e, clMaroon);
        e->setGeometry(fieldX, y, fieldWidth, 22);
        e->installEventFilter(this);
        return e;
    };
    // Created from top to bottom as they stand on the window, because the default Tab order
    // follows the order of creation.
    Edit1 = makeEdit(314);
    Edit3 = makeEdit(338);
    Edit2 = makeEdit(362);
    // with the "0." shown before the digits
    Edit1->setAccessibleName(QStringLiteral("Кгот. на 100 км, 0."));
    Edit3->setAccessibleName(QStringLiteral("Число испытаний"));
    Edit2->setAccessibleName(QStringLiteral("Ранг пути"));
    // "0." right before the K field, on the line of its digits.
    Label5->move(fieldX - Label5->width() - 1, Edit1->y() + (Edit1->height() - Label5->height()) / 2);

    BitBtn2 = new QToolButton(this);
    BitBtn2->setText(QStringLiteral("Расcчитать"));
    BitBtn2->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    QFont calcFont = BitBtn2->font();
    calcFont.setBold(true);
    calcFont.setUnderline(true);
    BitBtn2->setFont(calcFont);
    BitBtn2->setIconSize(QSize(24, 24));
    // The button reaches to x 428, the right edge of Panel3 below, but is never narrower than 76.
    // With fieldX 280 it starts at 340 and is 88 wide; with fieldX 310 it starts at 370, where
    // only 58 would be left, and gets 76.
    const int calcX = fieldX + fieldWidth + 6;
    BitBtn2->setGeometry(calcX, 314, qMax(76, 428 - calcX), 70);

    GroupBox1 = new QGroupBox(QStringLiteral("Матрицы"), this);
    GroupBox1->setGeometry(8, 387, 134, 184);
    GroupBox1->setAutoFillBackground(true);
    QPalette gpal = GroupBox1->palette();
    gpal.setColor(QPalette::Window, clSilver);
    gpal.setColor(QPalette::WindowText, clRed);
    GroupBox1->setPalette(gpal);
    QFont gfont = GroupBox1->font();
    gfont.setBold(true);
    GroupBox1->setFont(gfont);
    QFont plain = font();
    plain.setBold(false); // the box's bold caption font is not passed on to its buttons
    const QString buttonTexts[] = {QStringLiteral("Смежности"),        QStringLiteral("Расстояний"),
                                   QStringLiteral("Коэф-тов гот-ти"),  QStringLiteral("После испытаний"),
                                   QStringLiteral("Возведённая в rang"), QStringLiteral("Кол-во связей")};
    // The order must match buttonTexts: Button1 stands fourth, not first. The last button starts
    // at 22 + 26 * 5 = 152 and ends at 176, inside the box's height of 184.
    QPushButton **buttons[] = {&Button4, &Button5, &Button6, &Button1, &Button7, &Button8};
    for (int i = 0; i < 6; ++i) {
        auto *b = new QPushButton(buttonTexts[i], GroupBox1);
        b->setFont(plain);
        setTextColour(b, clBlack);
        b->setGeometry(3, 22 + 26 * i, 128, 24);
        *buttons[i] = b;
    }

    Panel3 = new WorkPanel(this, clSkyBlue);
    Panel3->setGeometry(144, 387, 284, 184);
    Label2 = new QLabel(QStringLiteral("Матрица смежности:"), Panel3);
    Label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label2->setGeometry(2, 1, 280, 14);
    // Centres a grid in Panel3, whose geometry must already be set: a grid 240 wide goes to (284 -
    // 240) / 2 = 22. All six grids lie at the same height one over another, so just one may be
    // visible at a time.
    auto place = [&](QTableWidget *g) {
        g->move((Panel3->width() - g->width()) / 2, 15);
        return g;
    };
    StringGrid2 = place(MakeStringGrid(Panel3, 11, 11, {20}, true));
    StringGrid1 = place(MakeStringGrid(Panel3, 11, 11, {25}, true));
    StringGrid3 = place(MakeStringGrid(Panel3, 11, 11, {25}, true));
    StringGrid5 = place(MakeStringGrid(Panel3, 11, 11, {15}, true));
    StringGrid6 = place(MakeStringGrid(Panel3, 11, 11, {15}, true));
    StringGrid7 = place(MakeStringGrid(Panel3, 3, 11, {50, 55, 97}, true));
    const struct {
        QTableWidget *grid;
        const char *name;
    } matrices[] = {{StringGrid2, "Матрица смежности"},        {StringGrid1, "Матрица расстояний"},
                    {StringGrid3, "Матрица коэф-тов гот-ти"},  {StringGrid5, "Матрица испытаний"},
                    {StringGrid6, "Возведённая в ранг"},       {StringGrid7, "Кол-во связей"}};
    for (const auto &m : matrices) {
        m.grid->setAccessibleName(QString::fromUtf8(m.name));
        // Read by keys: Tab reaches the grid shown, the arrows go from cell
        // to cell; nothing is edited or selected.
        m.grid->setFocusPolicy(Qt::TabFocus);
        m.grid->setTabKeyNavigation(false);
        // The arrow keys start from this cell, past row 0 and column 0.
        m.grid->setCurrentCell(1, 1);
    }
    // StringGrid2 stays visible, which agrees with the first text of Label2. From here on
    // showMatrix keeps caption and grid together.
    StringGrid1->hide();
    StringGrid3->hide();
    StringGrid5->hide();
    StringGrid6->hide();
    StringGrid7->hide();

    Panel2 = new WorkPanel(this, clCream);
    Panel2->setFrameStyle(QFrame::NoFrame);
    Panel2->setGeometry(434, 316, 350, 250);
    Image11 = new ChartPicture(Panel2);
    Image11->move(0, 0);
    Image11->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));

    Timer1 = new QTimer(this);
    Timer1->setInterval(100);

    // m_view holds plain pointers into this object, so the adapters must exist for as long as
    // m_view is used. The adjacency grid is not handed over; FormActivate and ComboBox1Change fill
    // it.
    m_adapters = std::make_unique<Adapters>(this);
    m_view.edit1 = &m_adapters->edit1;
    m_view.edit2 = &m_adapters->edit2;
    m_view.edit3 = &m_adapters->edit3;
    m_view.stringGrid1 = &m_adapters->grid1;
    m_view.stringGrid3 = &m_adapters->grid3;
    m_view.stringGrid4 = &m_adapters->grid4;
    m_view.stringGrid5 = &m_adapters->grid5;
    m_view.stringGrid6 = &m_adapters->grid6;
    m_view.stringGrid7 = &m_adapters->grid7;
    m_view.setButtonNormal = [this] { setCalcButtonNormal(); };
    m_view.drawChart = [this](int rank) { drawChart(rank, QStringLiteral("Цвета: Ранг =")); };

    // The signals are connected last, so the filling of the combo box above does not run
    // ComboBox1Change on a half-built window.
    connect(Timer1, &QTimer::timeout, this, &TForm4::Timer1Timer);
    connect(Button4, &QPushButton::clicked, this, &TForm4::Button4Click);
    connect(Button5, &QPushButton::clicked, this, &TForm4::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TForm4::Button6Click);
    connect(Button1, &QPushButton::clicked, this, &TForm4::Button1Click);
    connect(Button7, &QPushButton::clicked, this, &TForm4::Button7Click);
    connect(Button8, &QPushButton::clicked, this, &TForm4::Button8Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TForm4::BitBtn1Click);
    connect(BitBtn2, &QToolButton::clicked, this, &TForm4::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TForm4::BitBtn3Click);
    connect(ComboBox1, &QComboBox::currentTextChanged, this, &TForm4::ComboBox1Change);
    connect(Edit1, &QLineEdit::textChanged, this, &TForm4::Edit1Change);
    connect(Edit2, &QLineEdit::textChanged, this, &TForm4::Edit2Change);
    connect(Edit3, &QLineEdit::textChanged, this, &TForm4::Edit3Change);
}

void TForm4::FormCreate()
{
    ExperimentStore &s = theStore();
    s.initialiseForWorkWindow();
    // The pictures are found before the editor was ever opened too.
    s.WorkDir = QDir::currentPath();

    SetOuterSize(this, 800, 600);
    CentreOnScreen(this, 800, 600);

    // The designed looks: the chart background and the calculator picture.
    ResultChart::loadBackground(s.WorkDir, &Image11->image());
    // The background was written straight into the picture's image, so the picture has to be told
    // that it changed.
    Image11->pictureChanged();
    setTextColour(BitBtn2, clBlack);
    setButtonPicture(s.WorkDir + QStringLiteral("/images/icons/calc.bmp"));

    // Started at the end, when the store and the controls that Timer1Timer uses are ready.
    Timer1->start();
}

// Sees a key before the field does. The event is passed to the base class, which does not consume
// it, so the character still reaches Edit2 after the series has been reset.
bool TForm4::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == Edit2 && e->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(e);
        // Tab and Shift+Tab only move the focus on: they type nothing here
        if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
            Edit2KeyPress(key);
    }
    return QWidget::eventFilter(watched, e);
}

void TForm4::FormActivate()
{
    ExperimentStore &s = theStore();
    FillLengthGrid(s, m_adapters->grid1);
    FillAdjacencyGrid(s, m_adapters->grid2);
    // The window was covered: the preview is drawn afresh.
    erasePreview();
    // Called directly so that the erased preview comes back at once and not up to 100 ms later.
    Timer1Timer();
}

// Both steps belong together: if the flag stayed true, Timer1Timer would find the plan unchanged
// and leave the canvas empty.
void TForm4::erasePreview()
{
    Label4->erase();
    m_previewValid = false;
}

void TForm4::Timer1Timer()
{
    const ExperimentStore &s = theStore();
    const int e = s.CurrentExperiment;
    if (e < 1 || e > Limits::Experiments)
        return;
    PreviewState now; // all zero: its members are ints with zero initialisers
    now.experiment = e;
    // Clamped because the count is used as the bound for indexing the arrays below; a negative
    // count becomes 0.
    now.count = qBound(0, s.StationCount[e], Limits::Stations);
    // Coordinates are taken for all stations, not just the first count of them, because the loop
    // at the end decides for each picture whether it is shown.
    for (int k = 1; k <= Limits::Stations; ++k) {
        now.x[k] = s.StationX[e][k];
        now.y[k] = s.StationY[e][k];
    }
    // Entries beyond the count stay zero, so values left there in the store cannot make the
    // comparison report a change.
    for (int i = 1; i <= now.count; ++i)
        for (int j = 1; j <= now.count; ++j)
            now.adjacency[i][j] = s.Adjacency[e][i][j];
    // The same lines drawn again over themselves change nothing.
    if (m_previewValid && std::memcmp(&now, &m_drawn, sizeof now) == 0)
        return;

    // Painting adds to what the canvas already holds; clearing it is left to erasePreview.
    QPainter p(&Label4->surface());
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(clRed, 1));
    // The plan is drawn at half scale with whole numbers: a station at 201, 100 gives the line end
    // 100, 50. The full matrix is scanned, so a link marked in one direction only is drawn too.
    for (int i = 1; i <= now.count; ++i)
        for (int j = 1; j <= now.count; ++j)
            if (now.adjacency[i][j] == 1)
                p.drawLine(now.x[i] / 2, now.y[i] / 2, now.x[j] / 2, now.y[j] / 2);
    p.end();
    Label4->update();

    for (int k = 1; k <= Limits::Stations; ++k) {
        QLabel *img = m_images[k];
        // A zero in either coordinate counts as a station that is not on the plan, and its picture
        // is hidden.
        if (now.x[k] != 0 && now.y[k] != 0) {
            // Here the halves are kept until after the shift and then cut towards zero: x 200
            // gives 85, y 101 gives 50.5 - 15 = 35.5 and so 35, and x 21 gives -4.5 and so -4.
            img->move(int(std::trunc(now.x[k] / 2.0 - 15)), int(std::trunc(now.y[k] / 2.0 - 15)));
            img->show();
            img->raise();
        } else {
            img->hide();
        }
    }
    // Remembered only once everything is drawn, for the comparison at the next tick.
    m_drawn = now;
    m_previewValid = true;
    ++m_previewDraws;
}

// Leaves exactly the given grid visible and puts the focus in Edit1, whichever button was pressed.
// The grid must be one of the six listed; with another one, all six would be hidden.
void TForm4::showMatrix(QPushButton *, const QString &caption, QTableWidget *grid)
{
    Edit1->setFocus();
    Label2->setText(caption);
    QTableWidget *grids[] = {StringGrid2, StringGrid1, StringGrid3, StringGrid5, StringGrid6, StringGrid7};
    for (QTableWidget *g : grids)
        g->setVisible(g == grid);
}

void TForm4::Button4Click()
{
    showMatrix(Button4, QStringLiteral("Матрица смежности"), StringGrid2);
    setTextColour(Button4, clGray);
}

void TForm4::Button5Click()
{
    showMatrix(Button5, QStringLiteral("Матрица расстояний"), StringGrid1);
}

void TForm4::Button6Click()
{
    showMatrix(Button6, QStringLiteral("Матрица коэф-тов гот-ти"), StringGrid3);
}

void TForm4::Button1Click()
{
    showMatrix(Button1, QStringLiteral("Матрица испытаний"), StringGrid5);
}

void TForm4::Button7Click()
{
    showMatrix(Button7, QStringLiteral("Возведённая в ранг"), StringGrid6);
}

void TForm4::Button8Click()
{
    showMatrix(Button8, QStringLiteral("Кол-во связей"), StringGrid7);
}

// Returns an empty string on success and otherwise the cause of the failure, in which case the
// button keeps the icon it had.
QString TForm4::setButtonPicture(const QString &file)
{
    // as a BMP first (no format plugins needed), anything else by its content
    QImage img;
    const QString cause = PictureFile::load(file, &img, "bmp");
    if (!cause.isEmpty())
        return cause;
    // the bottom-left pixel's colour is the picture's transparent colour
    img = img.convertToFormat(QImage::Format_ARGB32);
    // Read after the conversion to ARGB32, so the key and the pixels compared with it have the
    // same 32-bit form.
    const QRgb key = img.pixel(0, img.height() - 1);
    // Every pixel equal to the key becomes 0, which is fully transparent, also inside the drawing
    // and not only around it. With the key 0xffc0c0c0 a pixel 0xffc0c0c1 stays as it is.
    for (int y = 0; y < img.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if (line[x] == key)
                line[x] = 0;
    }
    BitBtn2->setIcon(QIcon(QPixmap::fromImage(img)));
    return QString();
}

// Handed to RunCalculation as m_view.setButtonNormal.
void TForm4::setCalcButtonNormal()
{
    setCalcButton(false);
}

void TForm4::setCalcButtonStale()
{
    setCalcButton(true);
}

// The calculate button's look: black text and the calculator picture, or,
// when the inputs have changed since the last calculation, red text and
// the attention picture.
void TForm4::setCalcButton(bool stale)
{
    m_stale = stale;
    setTextColour(BitBtn2, stale ? clRed : clBlack);
    // The path is built from WorkDir, so that must be set before the button changes its look.
    const QString file = theStore().WorkDir
        + (stale ? QStringLiteral("/images/icons/atantion.bmp") : QStringLiteral("/images/icons/calc.bmp"));
    // The state and text colour are already changed here, so a picture that cannot be loaded costs
    // only the icon and brings up a message.
    const QString cause = setButtonPicture(file);
    if (!cause.isEmpty())
        Messages::error(DataFile::cannotOpenText(file, cause));
}

void TForm4::BitBtn1Click()
{
    ExperimentStore &s = theStore();
    s.resetSeries();
    s.WorkDir = QDir::currentPath();
    TForm5 *editor = forms().form5;
    // The editor may not exist; the series is reset and the button marked as stale all the same.
    if (editor) {
        // The handler is called by name because setChecked does not emit clicked.
        editor->RadioButton1Click();
        editor->RadioButton1->setChecked(true);
    }
    s.EditorStationMode = true;
    setCalcButtonStale();
    if (editor) {
        editor->setEnabled(true);
        editor->show();
        editor->raise();
    }
}

void TForm4::BitBtn2Click()
{
    // drawChart raises this counter when it has drawn. An unchanged counter after the calculation
    // means there is no new chart, and then nothing is announced.
    const int draws = m_chartDraws;
    RunCalculation(theStore(), m_view, *m_random, &theSeriesStatistics());
    // the result, as the chart shows it
    if (m_chartDraws != draws)
        LabAccessibility::announce(BitBtn2, Image11->text());
    // The report's exact values, in a step of their own after the press.
    QTimer::singleShot(0, this, [] { theSeriesStatistics().completeExact(); });
}

void TForm4::BitBtn3Click()
{
    if (TForm7 *comparison = forms().form7)
        comparison->ShowResults();
}

// Picture, text and counter change together and only if DrawResultChart reports success, so the
// text that BitBtn2Click announces belongs to the chart on view.
void TForm4::drawChart(int rank, const QString &title)
{
    ExperimentStore &s = theStore();
    Panel2->update();
    if (DrawResultChart(Image11->image(), s, s.CurrentExperiment, rank, title, Image11->font())) {
        Image11->pictureChanged();
        Image11->setText(ChartText(s, s.CurrentExperiment, rank));
        ++m_chartDraws;
    }
}

void TForm4::ComboBox1Change()
{
    ExperimentStore &s = theStore();
    const QString text = ComboBox1->currentText();
    // The box is editable, so this also runs for half-typed names. Without a match the current
    // experiment stays selected and its values are shown again below.
    for (int k = 1; k <= Limits::Experiments; ++k) {
        if (text == ExperimentName(k)) {
            if (TForm5 *editor = forms().form5)
                editor->setWindowTitle(QStringLiteral("Редактирование сети (%1)").arg(ExperimentName(k)));
            s.selectExperiment(k);
            break;
        }
    }
    const int e = s.CurrentExperiment;
    if (e < 1 || e > Limits::Experiments)
        return;

    // Cuts off the leading "0.", which Label5 shows in front of the field: 0.95 becomes 95. A text
    // of two characters or fewer leaves the field empty.
    Edit1->setText(NumberFormat::real(s.lastSeriesAvailability(e)).mid(2));
    // Zero means that no value has been set and is shown as an empty field.
    Edit3->setText(s.TrialCount[e] != 0 ? NumberFormat::integer(s.TrialCount[e]) : QString());
    // Setting the text from code sends no key press, so it does not reset the series as typing in
    // this field does.
    Edit2->setText(s.PathRank[e] != 0 ? NumberFormat::integer(s.PathRank[e]) : QString());

    // The lines of the previous experiment must go, as the timer only draws over them; its next
    // tick draws the new plan.
    erasePreview();
    Panel1->update();
    Panel2->update();

    // The grids and the chart are refilled only if all three parameters are present.
    if (!Edit1->text().isEmpty() && !Edit2->text().isEmpty() && !Edit3->text().isEmpty()) {
        FillAdjacencyGrid(s, m_adapters->grid2);
        FillLengthGrid(s, m_adapters->grid1);
        FillAvailabilityGrid(s, m_adapters->grid3);
        FillLinkGrid(s, m_adapters->grid4);
        FillTrialGrid(s, m_adapters->grid5);
        FillRankGrid(s, m_adapters->grid6);
        FillCountGrid(s, m_adapters->grid7);
        // Takes the rank from the field that was filled a few steps above.
        drawChart(FieldValue(Edit2), QStringLiteral("Цвета: Ранг = "));
    }
}

// Removes everything but digits, then reports each removed character. Pasting "1a2b" leaves "12"
// with the cursor at the end and shows the message twice.
void TForm4::filterDigits(QLineEdit *edit)
{
    const QString text = edit->text();
    QString digits;
    digits.reserve(text.size());
    int removed = 0;
    for (const QChar c : text) {
        // Compared with the ASCII digits on purpose: QChar::isDigit would also let digits of other
        // scripts through.
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
        else
            ++removed;
    }
    // This also ends the recursion: setText below emits textChanged, which leads back here, and
    // the second pass finds nothing to remove.
    if (removed == 0)
        return;
    edit->setText(digits); // runs the filter once more, on digits only
    edit->setCursorPosition(int(digits.size()));
    for (int i = 0; i < removed; ++i)
        Messages::info(QString::fromUtf16(kOnlyDigits));
}

void TForm4::Edit1Change()
{
    filterDigits(Edit1);
}

void TForm4::Edit2Change()
{
    filterDigits(Edit2);
}

void TForm4::Edit3Change()
{
    filterDigits(Edit3);
}

// Backspace yields a character and so counts as a change. A letter counts too, although
// filterDigits takes it out again afterwards.
void TForm4::Edit2KeyPress(QKeyEvent *event)
{
    // keys that produce a character; Delete and the arrows produce none
    const QString t = event->text();
    if (t.isEmpty() || t == QStringLiteral("\x7f"))
        return;
    theStore().resetSeries();
}

} // namespace reliabilitylab
