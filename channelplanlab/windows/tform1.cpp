#include "windows/tform1.h"
#include "common/core/datafile.h"

#include "common/gui/accessibility.h"
#include "model/graphtext.h"
#include "windows/htmlgrid.h"
#include "drawing/graphdrawing.h"
#include "common/core/messages.h"
#include "common/gui/picturefile.h"
#include "common/core/numberformat.h"
#include "common/gui/colours.h"
#include "common/gui/labels.h"
#include "common/gui/persistentcanvas.h"
#include "common/gui/windows.h"
#include "windows/tform1report.h"
#include "windows/tform2.h"

#include <QApplication>
#include <algorithm>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QWindow>

namespace channelplanlab {

namespace {

// Where the path under entry is written, unless a long Label1 reaches there.
constexpr int Label2Left = 200;

// The key of L under the Russian layout: Qt names a letter key by its
// capital letter.
constexpr int kCyrillicDe = 0x0414;

const QString kNoNode() { return PlanText::noSelectedNode(); }

QFont gridFont()
{
    QFont f(QStringLiteral("Times New Roman"));
    f.setPixelSize(9);
    return f;
}

void setupMatrix(HtmlGrid *g)
{
    g->setColumns(16);
    g->setRows(16);
    g->setHeaderCells(1, 1);
    g->horizontalHeader()->setDefaultSectionSize(21);
    g->verticalHeader()->setDefaultSectionSize(15);
    g->setFont(gridFont());
    // The node numbers in row 0 and column 0 are not for input.
    for (int i = 0; i < 16; ++i) {
        g->setReadOnly(i, 0);
        g->setReadOnly(0, i);
    }
}

} // namespace

// ---------------------------------------------------------------- main window

TForm1::TForm1(QWidget *parent) : QWidget(parent)
{
    LabAccessibility::adoptWindow(this);
    setWindowTitle(QStringLiteral("ПРК"));
    resize(746, 566);
    setBackgroundColour(this, LabColours::clSilver);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSize(8);
    setFont(f);
    setFocusPolicy(Qt::StrongFocus);

    PaintBox1 = new PersistentCanvas(this, QSize(GraphDrawing::AreaWidth, GraphDrawing::AreaHeight),
                                     LabColours::clSilver);
    PaintBox1->move(0, 8);
    PaintBox1->setCursor(Qt::SizeAllCursor);
    LabAccessibility::describe(PaintBox1, QAccessible::Graphic, QStringLiteral("Граф"),
                               [this] { return GraphText(Model) + QLatin1Char(' ') + GraphKeysText(Model, Pending); });
    // In the graph's mode the window itself takes the keys and the focus: a
    // screen reader reads the graph's text with it.
    LabAccessibility::describe(this, QAccessible::Window, windowTitle(), [this] {
        return m_keyPreview ? GraphText(Model) + QLatin1Char(' ') + GraphKeysText(Model, Pending) : QString();
    });

    Label1 = new QLabel(this);
    Label1->move(1, 520);
    Label2 = new QLabel(this);
    Label2->move(Label2Left, 520);
    writeLabel(Label1, QString(41, QLatin1Char(' ')));
    writeLabel(Label2, QString());
    // The matrix captions reach down to their matrices on a silver ground of
    // their own, so that a paths table left shown under the matrices does not
    // show between a caption and its matrix.
    Label3 = new QLabel(QStringLiteral("Матрица весов линий связи"), this);
    Label3->setGeometry(392, 0, 345, 16);
    Label3->setAutoFillBackground(true);
    Label4 = new QLabel(QStringLiteral("Матрица требований"), this);
    Label4->setGeometry(392, 264, 345, 16);
    Label4->setAutoFillBackground(true);
    // Label5 stands over the top edge of the drawing area, on its own
    // silver ground, so its text is not cut by the area.
    Label5 = new QLabel(this);
    Label5->move(0, 0);
    Label5->setAutoFillBackground(true);

    AdvStringGrid1 = new HtmlGrid(this);
    AdvStringGrid1->setGeometry(392, 16, 345, 249);
    AdvStringGrid1->setAccessibleName(Label3->text());
    setupMatrix(AdvStringGrid1);
    AdvStringGrid2 = new HtmlGrid(this);
    AdvStringGrid2->setGeometry(392, 280, 345, 249);
    AdvStringGrid2->setAccessibleName(Label4->text());
    setupMatrix(AdvStringGrid2);
    AdvStringGrid3 = new HtmlGrid(this);
    AdvStringGrid3->setGeometry(392, 8, 345, 505);
    AdvStringGrid3->setAccessibleName(QStringLiteral("Таблица путей"));
    AdvStringGrid3->setHeaderCells(2, 3);
    AdvStringGrid3->horizontalHeader()->setDefaultSectionSize(32);
    AdvStringGrid3->verticalHeader()->setDefaultSectionSize(15);
    AdvStringGrid3->setFont(gridFont());
    AdvStringGrid3->hide();

    // The cursor picture lies over the drawing area and the labels.
    Image1 = new QLabel(this);
    Image1->setGeometry(190, 250, 16, 16);
    Image1->setAccessibleName(QStringLiteral("Курсор"));
    Label5->raise();
    Image1->raise();

    AdvStringGrid1->onKeyDown = [this](int key) { AdvStringGrid1KeyDown(key); };
    AdvStringGrid1->onSelectCell = [this](int c, int r, bool &ok) { AdvStringGrid1SelectCell(c, r, ok); };
    AdvStringGrid1->onCellValidate = [this](int c, int r, QString &v, bool &ok) {
        AdvStringGrid1CellValidate(c, r, v, ok);
    };
    AdvStringGrid2->onKeyDown = [this](int key) { AdvStringGrid2KeyDown(key); };
    AdvStringGrid2->onSelectCell = [this](int c, int r, bool &ok) { AdvStringGrid2SelectCell(c, r, ok); };
    AdvStringGrid2->onCellValidate = [this](int c, int r, QString &v, bool &ok) {
        AdvStringGrid2CellValidate(c, r, v, ok);
    };
    AdvStringGrid3->onKeyDown = [this](int key) { AdvStringGrid3KeyDown(key); };
    AdvStringGrid3->onCellValidate = [this](int c, int r, QString &v, bool &ok) {
        AdvStringGrid3CellValidate(c, r, v, ok);
    };

    Model.drawLink = [this](int x1, int y1, int x2, int y2, int i) { drawLink(x1, y1, x2, y2, i); };
    Model.ShowAllWays = [this] { ShowAllWays(); };

    // Both matrices are shown but disabled until F6 or F7.
    AdvStringGrid1->setEnabled(false);
    AdvStringGrid2->setEnabled(false);

    connect(qApp, &QGuiApplication::focusWindowChanged, this, &TForm1::noteFocusWindow);
    onWindowActivate(this, [this] {
        // The first activation fills the matrices, whatever came before it
        // (a message box about the cursor picture, for one).
        if (m_activateOnReturn || !GridsFilled)
            FormActivate();
    });

    FormCreate();
    AddReportKeys(this); // Ctrl+S, Ctrl+P
    PaintBox1Paint();
}

void TForm1::FormCreate()
{
    Model.NodeWidth = PlanLimits::NodeSize;
    Model.NodeHeight = PlanLimits::NodeSize;
    Model.CursorX = Image1->x();
    Model.CursorY = Image1->y();
    Model.NodeCount = 0;
    Model.SelectedNode = 0;
    Model.LinkCount = 0;
    Pending = PendingLinks();
    Model.PairCount = 0;
    WeightsGridFresh = true;
    RequirementsGridFresh = true;
    preparePathsTable();
    ImageLoad(QStringLiteral("cursor.bmp"));
}

void TForm1::ImageLoad(const QString &FileName)
{
    QImage picture;
    const QString cause = PictureFile::load(FileName, &picture, "bmp");
    if (!cause.isEmpty()) {
        Messages::error(DataFile::cannotOpenText(QFileInfo(FileName).absoluteFilePath(), cause));
        // Carry on with a plain marker so the cursor can still be seen.
        picture = QImage(16, 16, QImage::Format_RGB32);
        picture.fill(LabColours::clSilver);
        QPainter p(&picture);
        GraphDrawing::drawCursor(p, QImage(), QPoint(0, 0));
    }
    Image1->setPixmap(QPixmap::fromImage(picture));
}

void TForm1::drawLink(int X1, int Y1, int X2, int Y2, int Index)
{
    GraphDrawing::drawLink(Model, X1, Y1, X2, Y2, Index);
}

void TForm1::PaintBox1Paint()
{
    {
        QImage &surface = PaintBox1->surface();
        QPainter p(&surface);
        GraphDrawing::fullRedraw(p, Model, surface.deviceIndependentSize().toSize());
    }
    PaintBox1->update();
}

void TForm1::quickRedraw()
{
    {
        QPainter p(&PaintBox1->surface());
        GraphDrawing::quickRedraw(p, Model);
    }
    PaintBox1->update();
}

void TForm1::repaintAll()
{
    PaintBox1Paint();
    update();
}

// The window's activation handler runs when the student comes to it from
// another window of the program. A message box only borrows the activation,
// and coming back from another program is no visit either.
void TForm1::noteFocusWindow(QWindow *w)
{
    if (w && w != windowHandle())
        m_activateOnReturn = w->modality() == Qt::NonModal;
}

bool TForm1::event(QEvent *e)
{
    if (e->type() == QEvent::Show || e->type() == QEvent::ScreenChangeInternal) {
        // On a screen of another pixel ratio the graph is drawn afresh.
        if (PaintBox1->fitPixelRatio())
            PaintBox1Paint();
    }
    if (e->type() == QEvent::WindowDeactivate) {
        QWindow *next = QGuiApplication::focusWindow();
        m_activateOnReturn = next && next != windowHandle() && next->modality() == Qt::NonModal;
    }
    return QWidget::event(e);
}

void TForm1::FormActivate()
{
    Label5->setText(QStringLiteral("F1 - справка по клавишам управления"));
    Label5->adjustSize();
    writeLabel(Label2, QString());
    if (!GridsFilled)
        fillMatrices();
    AdvStringGrid1->focusCell(1, 1);
    AdvStringGrid2->focusCell(1, 1);
    AdvStringGrid1->setEnabled(false);
    AdvStringGrid2->setEnabled(false);
    QWidget *fw = focusWidget();
    if (!fw || !fw->isEnabled() || !fw->isVisible())
        setFocus();
}

void TForm1::fillMatrices()
{
    for (int n = 1; n <= PlanLimits::Nodes; ++n) {
        for (HtmlGrid *g : {AdvStringGrid1, AdvStringGrid2}) {
            g->setCell(n, 0, num(n));
            g->setCell(0, n, num(n));
        }
        for (int i = 1; i <= PlanLimits::Nodes; ++i) {
            Model.Weights[n][i] = 0;
            Model.Requirements[n][i] = 0;
            AdvStringGrid1->setCell(n, i, QStringLiteral("0"));
            AdvStringGrid2->setCell(n, i, QStringLiteral("0"));
        }
    }
    GridsFilled = true;
}

void TForm1::showHelp()
{
    openWindow(m_form2);
}

// ---------------------------------------------------------------- keys

void TForm1::keyPressEvent(QKeyEvent *event)
{
    // Without key preview the keys belong to the grid that has the focus;
    // what it leaves over does not reach the window's handler.
    if (!m_keyPreview) {
        QWidget *fw = QApplication::focusWidget();
        for (HtmlGrid *g : {AdvStringGrid1, AdvStringGrid2, AdvStringGrid3}) {
            if (fw && (fw == g || g->isAncestorOf(fw))) {
                QWidget::keyPressEvent(event);
                return;
            }
        }
    }
    FormKeyDown(event->key());
}

void TForm1::moveCursorBy(int dx, int dy)
{
    Image1->move(Image1->x() + dx, Image1->y() + dy);
    Model.CursorX += dx;
    Model.CursorY += dy;
    Model.SelectedNode = isOverlayed();
}

namespace {

// What a key of the graph may change, as the screen shows it.
struct GraphState {
    QStringList nodes;
    QStringList links;
    QString label1, label2, path;
    int under = 0;
    PendingLinks pending;
};

GraphState graphState(const PlanModel &model, const PendingLinks &pending, const QLabel *label1,
                      const QLabel *label2)
{
    GraphState g;
    for (int n = 1; n <= model.NodeCount && n <= PlanLimits::Nodes; ++n)
        if (model.isLiveNode(n))
            g.nodes << QString::number(n);
    for (const TLink &l : model.Links)
        g.links << QStringLiteral("%1–%2").arg(l.NodeA).arg(l.NodeB);
    g.label1 = label1->text().trimmed();
    g.label2 = label2->text().trimmed();
    g.path = PathUnderEntry(model);
    g.under = model.isOverlayed();
    g.pending = pending;
    return g;
}

// What changed, in a few words: nodes and links made or removed, the labels'
// new texts, the path under entry; else where the cursor is.
QString graphChange(const GraphState &was, const GraphState &now, const PlanModel &model)
{
    QStringList said;
    for (const QString &n : now.nodes)
        if (!was.nodes.contains(n))
            said << QStringLiteral("Узел %1.").arg(n);
    for (const QString &n : was.nodes)
        if (!now.nodes.contains(n))
            said << QStringLiteral("Узел %1 удалён.").arg(n);
    for (const QString &l : now.links)
        if (!was.links.contains(l))
            said << QStringLiteral("Связь %1.").arg(l);
    for (const QString &l : was.links)
        if (!now.links.contains(l))
            said << QStringLiteral("Связь %1 удалена.").arg(l);
    if (now.label1 != was.label1 && !now.label1.isEmpty())
        said << now.label1 + QLatin1Char('.');
    if (now.label2 != was.label2 && !now.label2.isEmpty())
        said << now.label2 + QLatin1Char('.');
    if (now.path != was.path && !now.path.isEmpty())
        said << QStringLiteral("Вводимый путь: ") + now.path + QLatin1Char('.');
    if (said.isEmpty()) {
        said << QStringLiteral("Курсор: %1, %2").arg(model.CursorX).arg(model.CursorY)
                    + (now.under ? QStringLiteral(", узел %1.").arg(now.under) : QStringLiteral("."));
    }
    return said.join(QLatin1Char(' '));
}

bool isGraphKey(int key)
{
    switch (key) {
    case Qt::Key_Left: case Qt::Key_Up: case Qt::Key_Right: case Qt::Key_Down:
    case Qt::Key_Space: case Qt::Key_Insert: case Qt::Key_L: case kCyrillicDe:
    case Qt::Key_Delete: case Qt::Key_Backspace:
    case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_End: case Qt::Key_Home:
        return true;
    default:
        return false;
    }
}

} // namespace

void TForm1::FormKeyDown(int key)
{
    if (!isGraphKey(key)) {
        graphKey(key);
        return;
    }
    const GraphState was = graphState(Model, Pending, Label1, Label2);
    graphKey(key);
    const GraphState now = graphState(Model, Pending, Label1, Label2);
    LabAccessibility::announce(PaintBox1, graphChange(was, now, Model));
}

void TForm1::graphKey(int key)
{
    Model.SelectedNode = isOverlayed();
    const quint8 n = Model.SelectedNode;
    const int step = 5;

    switch (key) {
    case Qt::Key_Left:
        if (Image1->x() - step > 0)
            moveCursorBy(-step, 0);
        quickRedraw();
        return;
    case Qt::Key_Up:
        if (Image1->y() - step > 0)
            moveCursorBy(0, -step);
        quickRedraw();
        return;
    case Qt::Key_Right:
        if (Image1->x() + step + Model.NodeWidth < PaintBox1->width())
            moveCursorBy(step, 0);
        quickRedraw();
        return;
    case Qt::Key_Down:
        if (Image1->y() + step + Model.NodeHeight < PaintBox1->height())
            moveCursorBy(0, step);
        quickRedraw();
        return;
    case Qt::Key_Space:
        if (n != 0)
            Messages::info(QStringLiteral("Существующий узел слишком близко"));
        else
            PlanModel::report(Model.AddNode(Model.CursorX, Model.CursorY));
        break;
    case Qt::Key_Insert:
    // L does the same, for a screen reader takes Insert for its own; with the
    // Russian layout the same key gives Д
    case Qt::Key_L:
    case kCyrillicDe:
        applyKey(InsertKey(Model, Pending, n));
        break;
    case Qt::Key_Delete:
        applyKey(DeleteKey(Model, Pending, n));
        break;
    case Qt::Key_Backspace:
        applyKey(BackspaceKey(Model, Pending, n));
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (n == 0) {
            Messages::info(kNoNode());
        } else if (PlanModel::report(Model.ExtendWay(n))) {
            writeLabel(Label2, QStringLiteral("Текущий узел пути: ") + num(n));
        }
        break;
    case Qt::Key_End:
        PlanModel::report(Model.StoreWay());
        break;
    case Qt::Key_Home:
        HomeKey(Model, Pending);
        writeLabel(Label1, QString());
        writeLabel(Label2, QString());
        break;
    case Qt::Key_F1:
        showHelp();
        break;
    case Qt::Key_F6:
        enterWeights();
        break;
    case Qt::Key_F7:
        enterRequirements();
        break;
    case Qt::Key_F8:
        enterTable(nullptr);
        break;
    default:
        break;
    }
    repaintAll();
}

void TForm1::applyKey(const KeyResult &result)
{
    PlanModel::report(result.message);
    if (result.label1Changes)
        writeLabel(Label1, result.label1);
}

// ---------------------------------------------------------------- modes

void TForm1::setKeyPreview(bool on)
{
    m_keyPreview = on;
}

void TForm1::showMatrices(bool show)
{
    for (QWidget *w : {static_cast<QWidget *>(Label3), static_cast<QWidget *>(Label4),
                       static_cast<QWidget *>(AdvStringGrid1), static_cast<QWidget *>(AdvStringGrid2)}) {
        w->setVisible(show);
        // Shown over a paths table that is still visible, so the student sees
        // the matrix being edited.
        if (show)
            w->raise();
    }
    Image1->raise();
}

void TForm1::writeLabel(QLabel *label, const QString &text)
{
    setTextSized(label, text);
    const int gap = 8;
    const int left = Label1->text().trimmed().isEmpty()
                         ? Label2Left
                         : std::max(Label2Left, Label1->geometry().right() + 1 + gap);
    Label2->move(left, Label2->y());
}

void TForm1::enterWeights()
{
    enterMatrix(AdvStringGrid1, AdvStringGrid2);
}

void TForm1::enterRequirements()
{
    enterMatrix(AdvStringGrid2, AdvStringGrid1);
}

// Both matrices shown, `on` takes the keys, `other` is disabled, and the
// paths table goes if it was up.
void TForm1::enterMatrix(HtmlGrid *on, HtmlGrid *other)
{
    const bool fromTable = AdvStringGrid3->isEnabled() && AdvStringGrid3->isVisible();
    setKeyPreview(false);
    showMatrices(true);
    other->setEnabled(false);
    on->setEnabled(true);
    if (fromTable) {
        AdvStringGrid3->setEnabled(false);
        AdvStringGrid3->hide();
    }
    on->setFocus();
}

void TForm1::enterGraph(HtmlGrid *grid)
{
    setKeyPreview(true);
    grid->setEnabled(false);
    setFocus();
}

void TForm1::enterTable(HtmlGrid *from)
{
    if (Model.Ways.isEmpty()) {
        Messages::info(QStringLiteral("Пути не заданы"));
        return;
    }
    showMatrices(false);
    setKeyPreview(false);
    if (from)
        from->setEnabled(false);
    AdvStringGrid3->setEnabled(true);
    AdvStringGrid3->show();
    AdvStringGrid3->raise();
    Image1->raise();
    AdvStringGrid3->setFocus();
}

// ---------------------------------------------------------------- matrices

void TForm1::AdvStringGrid1KeyDown(int key)
{
    matrixKeyDown(AdvStringGrid1, WeightsGridFresh, key);
}

void TForm1::AdvStringGrid2KeyDown(int key)
{
    matrixKeyDown(AdvStringGrid2, RequirementsGridFresh, key);
}

// The keys of both matrices: F1 help, F5 graph, F8 table, and F7 in the
// weights or F6 in the requirements for the other matrix. Any key ends the
// matrix's fresh state.
void TForm1::matrixKeyDown(HtmlGrid *grid, bool &fresh, int key)
{
    fresh = false;
    switch (key) {
    case Qt::Key_F1: showHelp(); break;
    case Qt::Key_F5: enterGraph(grid); break;
    case Qt::Key_F6:
        if (grid == AdvStringGrid2)
            enterWeights();
        break;
    case Qt::Key_F7:
        if (grid == AdvStringGrid1)
            enterRequirements();
        break;
    case Qt::Key_F8: enterTable(grid); break;
    default: break;
    }
}

void TForm1::AdvStringGrid1SelectCell(int ACol, int ARow, bool &CanSelect)
{
    matrixSelectCell(WeightsGridFresh, ACol, ARow, CanSelect);
}

void TForm1::AdvStringGrid2SelectCell(int ACol, int ARow, bool &CanSelect)
{
    matrixSelectCell(RequirementsGridFresh, ACol, ARow, CanSelect);
}

// Once a matrix has taken a key, its node-number row and column are no
// longer selectable.
void TForm1::matrixSelectCell(bool fresh, int ACol, int ARow, bool &CanSelect)
{
    if (!fresh && (ACol == 0 || ARow == 0))
        CanSelect = false;
}

// A weight or requirement typed into a matrix: a whole number 0..120, or
// the range message and false.
bool TForm1::matrixValue(const QString &Value, int *v)
{
    if (NumberFormat::parseInt(Value, v) && *v >= 0 && *v <= PlanLimits::MaxValue)
        return true;
    Messages::info(PlanText::valueRange());
    return false;
}

void TForm1::AdvStringGrid1CellValidate(int ACol, int ARow, QString &Value, bool &Valid)
{
    matrixCellValidate(true, ACol, ARow, Value, Valid);
}

void TForm1::AdvStringGrid2CellValidate(int ACol, int ARow, QString &Value, bool &Valid)
{
    matrixCellValidate(false, ACol, ARow, Value, Valid);
}

// A value typed into a matrix at column c (end node), row r (start node).
// symmetric: the weights, one value for both directions of a link, whose
// mirror cell follows; else the requirements, one way, of a pair.
void TForm1::matrixCellValidate(bool symmetric, int c, int r, QString &Value, bool &Valid)
{
    HtmlGrid *grid = symmetric ? AdvStringGrid1 : AdvStringGrid2;
    const auto stored = [&](int col, int row) {
        return num(symmetric ? Model.Weights[col][row] : Model.Requirements[row][col]);
    };
    // the cell that shows the same value
    const int mirrorCol = symmetric ? r : c;
    const int mirrorRow = symmetric ? c : r;
    Valid = true;
    if (c < 1 || r < 1 || c > PlanLimits::Nodes || r > PlanLimits::Nodes) {
        Valid = false; // the node numbers stay as they are
        return;
    }
    if ((symmetric ? isLinkExist(c, r) : isOneWayPairExist(r, c)) == -2) {
        grid->setCell(c, r, stored(c, r));
        Messages::info(symmetric ? PlanText::noLink(c, r)
                                 : QStringLiteral("Пары узлов ") + num(r) + QStringLiteral(" - ") + num(c)
                                       + QStringLiteral(" не существует"));
        Valid = false;
        return;
    }
    if (Value.isEmpty())
        return;
    int v = 0;
    if (!matrixValue(Value, &v)) {
        grid->setCell(c, r, stored(c, r));
        grid->setCell(mirrorCol, mirrorRow, stored(mirrorCol, mirrorRow));
        Valid = false;
    } else {
        if (symmetric)
            Model.setWeight(c, r, v);
        else
            Model.Requirements[r][c] = quint8(v);
        Value = num(v);
        grid->setCell(mirrorCol, mirrorRow, Value);
    }
    if (symmetric)
        ShowAllWays();
    PaintBox1Paint();
}

} // namespace channelplanlab
