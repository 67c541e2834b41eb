/*
 * Builds the network plan editor window and turns presses, keys and buttons into operations on the
 * shared store and editor state. An operation returns an EditorView, and applyView carries it out
 * on the widgets: cursor, erasure, station pictures, placement. Lines accumulate on the persistent
 * canvas Label1, so a link that has gone disappears only by an erase followed by a new DrawLinks.
 * Timer1 redraws lines and pictures from the store at each tick, which is how most edits get their
 * lines back. The hint window is held weakly, and the code that uses it copes with its absence.
 */
#include "editor/tform5.h"
#include "common/core/datafile.h"
#include "common/gui/accessibility.h"
#include "store/plantexts.h"
#include "common/core/messages.h"
#include "common/gui/clicklabel.h"
#include "common/gui/colours.h"
#include "common/gui/persistentcanvas.h"
#include "common/gui/picturefile.h"
#include "common/gui/windows.h"
#include "editor/planpanel.h"
#include "editorops/plankeys.h"
#include "editor/tform6.h"
#include "store/experimentnames.h"
#include "common/gui/windowsize.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace reliabilitylab {

using namespace LabColours;

namespace {

// The cursors' resources have no suffix: they are PNG pictures.
QCursor loadCursor(const QString &resource, int hotX, int hotY)
{
    const QPixmap pm = PictureFile::embedded(resource, "png");
    // A cursor picture that cannot be loaded gives way to the system cross, so add and delete
    // modes still look different from the arrow.
    if (pm.isNull())
        return QCursor(Qt::CrossCursor);
    return QCursor(pm, hotX, hotY);
}

QLabel *textLabel(QWidget *parent, const QString &text, int x, int y)
{
    auto *label = new QLabel(text, parent);
    label->move(x, y);
    label->adjustSize();
    return label;
}

} // namespace

// The order of creation matters. The station pictures are made after Label1 and so lie above its
// lines, and m_mark comes after them. FormCreate runs once all controls exist, and the timer
// starts last because its handler uses them.
TForm5::TForm5(QWidget *parent) : QWidget(parent)
{
    LabAccessibility::adoptWindow(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Редактирование сети (%1)").arg(ExperimentName(1)));
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(11);
    setFont(f);

    Panel1 = new PlanPanel(this);
    Panel1->setGeometry(2, 0, Limits::PlanWidth, Limits::PlanHeight);
    Panel1->onMouseDown = [this](Qt::MouseButton b, int x, int y) { Panel1MouseDown(b, x, y); };
    Label1 = new PersistentCanvas(Panel1, QSize(Limits::PlanWidth, Limits::PlanHeight));
    Label1->setGeometry(0, 0, Limits::PlanWidth, Limits::PlanHeight);
    // Presses go through the lines to the plan area.
    Label1->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The plan by keys: Tab reaches it, the keys press at a cursor of their own.
    Label1->setFocusPolicy(Qt::TabFocus);
    Label1->installEventFilter(this);
    LabAccessibility::describe(Label1, QAccessible::Graphic, QStringLiteral("План сети"),
                               [this] { return planText(); });
    // Entry 0 is a placeholder, so that index k is the station number in this table as in m_images
    // and the store.
    QLabel **images[] = {nullptr,  &Image1, &Image2, &Image3, &Image4, &Image5,
                         &Image6, &Image7, &Image8, &Image9, &Image10};
    for (int k = 1; k <= Limits::Stations; ++k) {
        auto *img = new QLabel(Panel1);
        // Until they are placed the pictures wait hidden in a column at the right: slot 1 at y =
        // 8, slot 3 at y = 8 + 32 * 2 = 72.
        img->setGeometry(752, 8 + 32 * (k - 1), 31, 31);
        img->setAttribute(Qt::WA_TransparentForMouseEvents);
        img->setAccessibleName(QStringLiteral("Станция %1").arg(k));
        img->hide();
        *images[k] = img;
        m_images[k] = img;
    }

    m_keyCursor = PlanKeys::middle();
    m_mark = new PlanCursorMark(Panel1);
    m_mark->setGeometry(Panel1->rect());
    m_mark->setPoint(m_keyCursor);
    LabAccessibility::describe(m_mark, QAccessible::Graphic, QStringLiteral("Курсор плана"),
                               [this] { return cursorText(); });
    m_mark->hide();
    ClickLabel::keyboardInUse(); // watching the input from now on

    Image11 = new QLabel(this);
    Image11->setGeometry(0, 533, 33, 33);
    Image11->setPixmap(PictureFile::embedded(QStringLiteral(":/editor/lifebuoy.png")));
    Image11->setAccessibleName(QStringLiteral("Подсказка"));

    CheckBox1 = new QCheckBox(QStringLiteral("Подсказка"), this);
    CheckBox1->setGeometry(40, 544, 89, 17);
    RadioButton1 = new QRadioButton(QStringLiteral("Добавление/удаление станций"), this);
    RadioButton1->setGeometry(144, 528, 220, 17); // room for the wider substitute font
    // Checked before the signals are connected, so building the window does not run
    // RadioButton1Click and leaves the store's mode as it was.
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("Добавление/удаление соед. путей"), this);
    RadioButton2->setGeometry(144, 552, 220, 17);

    Button1 = new QPushButton(QStringLiteral("Завершить"), this);
    Button1->setGeometry(368, 528, 97, 42);
    QFont bold = font();
    bold.setBold(true);
    Button1->setFont(bold);
    setTextColour(Button1, clMaroon);

    Panel2 = new QFrame(this);
    Panel2->setFrameStyle(QFrame::Box | QFrame::Plain);
    Panel2->setGeometry(472, 528, 313, 41);
    // A narrower face of the window's font, so that the caption ends before
    // the combo box and the combo box and the button show their words whole.
    QFont narrow = font();
    narrow.setFamilies({QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("Nimbus Sans Narrow")});
    Panel2->setFont(narrow);
    Label4 = textLabel(Panel2, QStringLiteral("Скопировать из опыта N"), 8, 12);
    ComboBox1 = new QComboBox(Panel2);
    // Editable, so the text may be something that is no experiment's name; Button2Click has to
    // allow for that.
    ComboBox1->setEditable(true);
    ComboBox1->addItems(ExperimentNames());
    ComboBox1->setEditText(ExperimentName(1));
    ComboBox1->setGeometry(143, 8, 74, 21);
    Button2 = new QPushButton(QStringLiteral("Копировать"), Panel2);
    Button2->setGeometry(227, 6, 73, 25);

    Timer1 = new QTimer(this);
    // Ten seconds is only the starting interval; FormActivate shortens it to 100 ms once the
    // window is in use.
    Timer1->setInterval(10000);

    // The signal comes for both directions of the change, and only the button being switched on
    // may set the mode. It also comes when code calls setChecked, which RadioButton2Click relies
    // on to go back to station mode.
    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButton1Click();
    });
    connect(RadioButton2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButton2Click();
    });
    connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Timer1, &QTimer::timeout, this, &TForm5::Timer1Timer);

    onWindowActivate(this, [this] { FormActivate(); });
    FormCreate();
    Timer1->start();
}

void TForm5::FormCreate()
{
    // The last two numbers are the hot spot within the picture, the pixel whose position a press
    // reports.
    m_crAdd = loadCursor(QStringLiteral(":/editor/ADD"), 0, 0);
    m_crDel = loadCursor(QStringLiteral(":/editor/DEL"), 2, 3);
    SetOuterSize(this, 800, 600);
    CentreOnScreen(this, 800, 600);
}

void TForm5::setHintWindow(TForm6 *hint)
{
    m_hint = hint;
}

TForm6 *TForm5::hintWindow() const
{
    // Null before setHintWindow and again once the hint window has been destroyed, so the result
    // must be tested at each use.
    return m_hint.data();
}

// Returns a reference, so the arrow has to be static; a local cursor would be gone by the time the
// caller looked at it.
const QCursor &TForm5::cursorFor(PlanCursor c) const
{
    static const QCursor arrow(Qt::ArrowCursor);
    return c == crAdd ? m_crAdd : c == crDel ? m_crDel : arrow;
}

// Also called with the unchanged position after an edit, because the spoken text of the plan
// depends on the network as well as on the cursor.
void TForm5::setKeyCursor(QPoint p)
{
    m_keyCursor = p;
    m_mark->setPoint(p);
    // As for the pointer: the hint window makes way for the cursor.
    TForm6 *hint = hintWindow();
    // The point is in the panel's coordinates and the hint's frame in screen coordinates, hence
    // the mapping before they are compared.
    if (hint && hint->isVisible() && hint->frameGeometry().contains(Panel1->mapToGlobal(p)))
        hint->FormMouseMove();
    LabAccessibility::textChanged(Label1);
}

bool TForm5::keyCursorShown() const
{
    // The mark stays visible as a widget while the plan has the focus, even when the mouse is in
    // use, so visibility alone does not answer the question.
    return m_mark->isVisible() && ClickLabel::keyboardInUse();
}

QString TForm5::cursorText() const
{
    const ExperimentStore &s = theStore();
    const QPoint c = m_keyCursor;
    // StationAt gives 0 when the cursor is on no station.
    return PlanCursorText(s, c.x(), c.y(), StationAt(s, c.x(), c.y()), theEditorState().PickedStation);
}

QString TForm5::planText() const
{
    // the stations' places and the links' lengths, then the cursor
    return FullPlanText(theStore(), theStore().CurrentExperiment) + QLatin1Char(' ') + cursorText();
}

void TForm5::say(const QString &text)
{
    // Kept as well as announced, so that lastSaid can return it later.
    m_said = text;
    LabAccessibility::announce(Label1, text);
}

// Watches Label1 for focus and keys. Returning true ends the handling of a key here; a key that
// planKey declines goes on to Label1 as usual.
bool TForm5::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Label1) {
        switch (event->type()) {
        case QEvent::FocusIn:
            m_mark->show();
            m_mark->raise();
            break;
        case QEvent::FocusOut:
            m_mark->hide();
            break;
        case QEvent::KeyPress: {
            m_mark->update(); // the keyboard is in use: the cross shows
            auto *k = static_cast<QKeyEvent *>(event);
            // a press key held down presses once, as a mouse button does
            if (k->isAutoRepeat()
                && (k->key() == Qt::Key_Space || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter
                    || k->key() == Qt::Key_Delete || k->key() == Qt::Key_Escape)) {
                // Repeats of the press keys are swallowed, not passed on. Other keys, such as the
                // arrows, go on to planKey with their repeats.
                event->accept();
                return true;
            }
            if (planKey(k->key(), k->modifiers())) {
                event->accept();
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Lets PlanKeyPress do the edit, then brings the window up to date in a fixed order: pictures and
// lines first, then the cursor and its text, then the focus, and last the spoken result. False
// means the key means nothing to the plan.
bool TForm5::planKey(int key, Qt::KeyboardModifiers modifiers)
{
    PlanKeyResult r = PlanKeyPress(theStore(), theEditorState(), m_keyCursor, key, modifiers);
    if (!r.handled)
        return false;
    if (r.edited)
        applyView(r.view);
    if (r.moved || r.edited)
        setKeyCursor(m_keyCursor);
    // The sign gives the direction: positive moves the focus to the next control, negative to the
    // previous one.
    if (r.leave != 0)
        focusNextPrevChild(r.leave > 0);
    if (!r.said.isEmpty())
        say(r.said);
    return true;
}

// Runs at each activation, not only at the first opening, so a name typed into the combo box is
// replaced by that of experiment 1 when the user comes back to the window.
void TForm5::FormActivate()
{
    ComboBox1->setEditText(ExperimentName(1));
    Timer1->setInterval(100);
}

void TForm5::closeEvent(QCloseEvent *e)
{
    FormClose();
    QWidget::closeEvent(e);
}

void TForm5::hideEvent(QHideEvent *e)
{
    // closed or hidden, not minimised: the next opening tells its files anew
    if (!e->spontaneous())
        m_reported.clear();
    QWidget::hideEvent(e);
}

// The hint is hidden directly as well as through the check box, because unchecking a box that is
// already clear sends no signal. When the box was set, CheckBox1Click repeats the hiding, which
// changes nothing.
void TForm5::FormClose()
{
    if (TForm6 *hint = hintWindow()) {
        hint->setEnabled(false);
        hint->hide();
    }
    CheckBox1->setChecked(false);
}

void TForm5::Timer1Timer()
{
    // Lines of another experiment must not stay on the plan.
    const int e = theStore().CurrentExperiment;
    // m_drawnExperiment starts at 0, so the first tick with a valid experiment also begins with an
    // empty canvas.
    if (e != m_drawnExperiment) {
        Label1->erase();
        m_drawnExperiment = e;
    }
    DrawLinks();
    PlaceStationImages();
}

// Paints over what the canvas already holds and clears nothing. Repeating it with the same network
// is harmless, but after a move or a removal the canvas must be erased first.
void TForm5::DrawLinks()
{
    const ExperimentStore &s = theStore();
    const int e = s.CurrentExperiment;
    // The number is used as an array index below, so it is checked before anything is read.
    if (e < 1 || e > Limits::Experiments)
        return;
    // The painter works on the stored surface, not on the widget, so this may run outside a paint
    // event; update then asks for the result to be shown.
    QPainter p(&Label1->surface());
    p.setPen(QPen(clRed, 2));
    const int n = s.StationCount[e];
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            if (s.Adjacency[e][i][j] == 1)
                p.drawLine(s.StationX[e][i], s.StationY[e][i], s.StationX[e][j],
                           s.StationY[e][j]);
    p.end();
    Label1->update();
}

void TForm5::PlaceStationImages()
{
    const ExperimentStore &s = theStore();
    const int e = s.CurrentExperiment;
    const bool valid = e >= 1 && e <= Limits::Experiments;
    for (int k = 1; k <= Limits::Stations; ++k) {
        QLabel *img = m_images[k];
        // A zero in either coordinate counts as an unused slot. Removing and copying stations
        // write zeros into the slots they empty, and that is what hides the pictures here.
        if (valid && s.StationX[e][k] != 0 && s.StationY[e][k] != 0) {
            // The stored point is the centre of the station. With a picture 31 pixels wide, a
            // station at x = 100 has its left edge at 85 and its last column at 115.
            img->move(s.StationX[e][k] - 15, s.StationY[e][k] - 15);
            img->show();
            img->update();
        } else {
            img->hide();
        }
    }
}

bool TForm5::setPicture(int slot, EditorView::Picture state)
{
    const QString dir =
        theStore().WorkDir.isEmpty() ? QDir::currentPath() : theStore().WorkDir;
    // Slot 3 uses images/ats/3.bmp normally and images/ats/3ch.bmp when chosen, under the working
    // folder or, if none is set, the current one.
    const QString path = dir + QStringLiteral("/images/ats/") + QString::number(slot)
                         + (state == EditorView::Chosen ? QStringLiteral("ch") : QString())
                         + QStringLiteral(".bmp");
    QImage picture;
    const QString cause = PictureFile::load(path, &picture, "bmp");
    const bool loaded = cause.isEmpty();
    if (!loaded) {
        // A numbered square keeps the station visible and clickable.
        picture = PictureFile::standIn(QSize(31, 31), QString::number(slot),
                                       state == EditorView::Chosen ? clYellow : clWhite);
        // The normal and the chosen picture are separate paths, so one station can cause two
        // messages. hideEvent empties the set, and after that a failing file is told again.
        if (!m_reported.contains(path)) {
            m_reported.insert(path);
            Messages::error(DataFile::cannotOpenText(QDir::toNativeSeparators(path), cause));
        }
    }
    const QPixmap pm = QPixmap::fromImage(picture);
    m_images[slot]->setPixmap(pm);
    m_images[slot]->resize(pm.size());
    // Recorded even when the file failed, since the numbered square shows the same state by its
    // colour.
    m_picture[slot] = state;
    return loaded;
}

void TForm5::setPlanCursor(PlanCursor c)
{
    m_cursor = c;
    // Unsetting lets the panel take its parent's cursor again, instead of fixing an arrow of its
    // own.
    if (c == crDefault)
        Panel1->unsetCursor();
    else
        Panel1->setCursor(cursorFor(c));
}

// Parts the view does not ask for are left alone. An erase here does not redraw the links: they
// return with the next timer tick, or at once where the caller runs DrawLinks. Pictures are loaded
// before they are placed, so that a station appears with its right face.
void TForm5::applyView(const EditorView &view)
{
    if (view.setCursor)
        setPlanCursor(view.cursor);
    if (view.erase)
        Label1->erase();
    // each picture on its own: a file that fails leaves the others loaded
    for (int k = 1; k <= Limits::Stations; ++k)
        if (view.picture[k] != EditorView::Keep)
            setPicture(k, view.picture[k]);
    if (view.place)
        PlaceStationImages();
}

void TForm5::setHintLines(const QString &l1, const QString &l2, const QString &l3,
                          const QString &l4)
{
    TForm6 *hint = hintWindow();
    if (!hint)
        return;
    QLabel *labels[] = {hint->Label1, hint->Label2, hint->Label3, hint->Label4};
    const QString *texts[] = {&l1, &l2, &l3, &l4};
    for (int i = 0; i < 4; ++i) {
        labels[i]->setText(*texts[i]);
        // The labels are in no layout, so each has to be resized to its new text or a longer line
        // would be cut off.
        labels[i]->adjustSize();
    }
}

void TForm5::Panel1MouseDown(Qt::MouseButton button, int x, int y)
{
    m_mark->update(); // the mouse is in use: the cross goes
    // Any button other than left and right becomes Middle, which EditorClick ignores.
    const PlanButton b = button == Qt::LeftButton    ? PlanButton::Left
                         : button == Qt::RightButton ? PlanButton::Right
                                                     : PlanButton::Middle;
    applyView(EditorClick(theStore(), theEditorState(), b, x, y));
}

void TForm5::RadioButton1Click()
{
    // Entering the mode also drops a pick and a half-made link, and sets all pictures back to
    // normal.
    applyView(EnterStationMode(theStore(), theEditorState()));
    setHintLines(QStringLiteral("Режим добавления станций"),
                 QStringLiteral("Левая кнопка мышки - добавить станцию"),
                 QStringLiteral("Правая кнопка мышки - удалить станцию"),
                 QStringLiteral("При удалении станции, её соед. пути - удаляются"));
}

void TForm5::RadioButton2Click()
{
    setHintLines(QStringLiteral("Режим добавления соед. путей"),
                 QStringLiteral("1. Нажмите левой кнопкой мышки на первую станцию"),
                 QStringLiteral("2. Нажмите левой кнопкой мышки на вторую станцию"), QString());
    // EnterLinkMode switches the store to link mode even when it refuses, with fewer than two
    // stations. Checking RadioButton1 then runs RadioButton1Click at once, which restores station
    // mode and replaces the link hints written above.
    bool refused = false;
    applyView(EnterLinkMode(theStore(), &refused));
    if (refused) {
        Messages::info(QStringLiteral("Нечего соединять!"));
        RadioButton1->setChecked(true);
    }
}

void TForm5::CheckBox1Click()
{
    TForm6 *hint = hintWindow();
    if (!hint)
        return;
    // The hint window is built disabled, so showing it has to enable it too.
    if (CheckBox1->isChecked()) {
        hint->setEnabled(true);
        hint->show();
    } else {
        hint->setEnabled(false);
        hint->hide();
    }
}

void TForm5::Button1Click()
{
    const ExperimentStore &s = theStore();
    const int e = s.CurrentExperiment;
    // With one station the window stays open and the hint asks for a second; with two or more,
    // close() leads through closeEvent to FormClose.
    if (e >= 1 && e <= Limits::Experiments && s.StationCount[e] >= 2) {
        close();
        return;
    }
    if (TForm6 *hint = hintWindow()) {
        hint->Label1->setText(QStringLiteral("Создайте хотябы 2 станции"));
        hint->Label1->adjustSize();
    }
    // Opens the hint through CheckBox1Click; if the box is already set, the hint is showing and
    // only its first line changes.
    CheckBox1->setChecked(true);
}

void TForm5::Button2Click()
{
    const int src = ExperimentFromText(ComboBox1->currentText());
    // Zero means the text is not the name of an experiment, and the plan stays as it is.
    if (src == 0)
        return;
    applyView(CopyExperimentFrom(theStore(), theEditorState(), src));
    // Redraws at once, so the copied network does not wait for the next tick. The erase must come
    // before DrawLinks, which would otherwise add the new lines to the old ones.
    Label1->erase();
    DrawLinks();
    PlaceStationImages();
}

} // namespace reliabilitylab
