/*
 * A table whose cells may hold rich text and may be merged into blocks, with selection, edits and
 * keys first offered to the owner's callbacks. The delegate paints the markup and tells the grid
 * which editor is open on which cell. Text typed into a line editor is not stored at once:
 * commitData parks it in m_pending, and flushValidation shows it to onCellValidate before setCell
 * writes it. Cells are addressed here as column, row, while Qt's own calls take row, column. The
 * blocks live in m_merges, and changes of the grid's size or blocks end in applySpans, which
 * copies them to Qt's spans.
 */
#include "windows/advgridwidget.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QTextDocument>
#include <QtMath>

namespace channelplanlab {

namespace {

// Used both for painting and for measuring in contentHeight; the two must agree or fitted rows
// would not match the drawn text.
const int kCellMargin = 1;

bool isFunctionKey(int key)
{
    return key >= Qt::Key_F1 && key <= Qt::Key_F35;
}

} // namespace

// ---------------------------------------------------------------- delegate

AdvGridDelegate::AdvGridDelegate(AdvGridWidget *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

// Plain text is left to the base class. For markup the style first draws the empty cell
// (background, selection, focus), then a text document is drawn over it.
void AdvGridDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    if (!AdvGridWidget::isHtml(text)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    // Must follow initStyleOption, which fills the text in; otherwise the raw tags would be drawn
    // under the document.
    opt.text.clear();
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    QTextDocument doc;
    doc.setDefaultFont(opt.font);
    doc.setDocumentMargin(kCellMargin);
    doc.setHtml(AdvGridWidget::cellHtml(text));
    doc.setTextWidth(opt.rect.width());

    QAbstractTextDocumentLayout::PaintContext ctx;
    const bool selected = opt.state & QStyle::State_Selected;
    const QPalette::ColorGroup group =
        (opt.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    // The document takes its default text colour from this palette, so a selected cell needs the
    // highlighted colour put in the Text role.
    ctx.palette = opt.palette;
    ctx.palette.setColor(QPalette::Text,
                         opt.palette.color(group, selected ? QPalette::HighlightedText
                                                           : QPalette::Text));
    ctx.clip = QRectF(0, 0, opt.rect.width(), opt.rect.height());
    // The clip is set before the shift because opt.rect is in view coordinates, while ctx.clip
    // counts from the document's own corner. Restoring the painter keeps both from reaching the
    // next cell.
    painter->save();
    painter->setClipRect(opt.rect);
    painter->translate(opt.rect.topLeft());
    doc.documentLayout()->draw(painter, ctx);
    painter->restore();
}

// Notes the editor and its cell, which commitData and commitEdit need later to know where the text
// belongs.
QWidget *AdvGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    m_grid->m_editor = editor;
    m_grid->m_editIndex = index;
    return editor;
}

void AdvGridDelegate::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    // The note is cleared only for the same editor, so that the late end of an older one does not
    // wipe out a newer one.
    if (m_grid->m_editor == editor)
        m_grid->m_editor = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

// ---------------------------------------------------------------- grid

AdvGridWidget::AdvGridWidget(QWidget *parent) : QTableWidget(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(4);
    verticalHeader()->setMinimumSectionSize(4);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // No F2 editing: the function keys belong to the owner.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(true);
    setWordWrap(false);
    setItemDelegate(new AdvGridDelegate(this));
    // A disabled grid still shows its numbers plainly: only the keys stop.
    QPalette pal = palette();
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::Base, QPalette::WindowText,
                                     QPalette::Highlight, QPalette::HighlightedText})
        pal.setColor(QPalette::Disabled, role, pal.color(QPalette::Active, role));
    setPalette(pal);
}

// The text must begin with the bracket itself: "<b>5</b>" is markup, while "a < b" or a tag after
// a leading space is plain text.
bool AdvGridWidget::isHtml(const QString &text)
{
    return text.startsWith(QLatin1Char('<')) && Qt::mightBeRichText(text);
}

QString AdvGridWidget::cellHtml(const QString &text)
{
    QString html = text;
    // The pair goes first: "a\r\nb" becomes "a<br>b", where replacing the single characters first
    // would give two breaks.
    html.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    html.replace(QLatin1Char('\r'), QLatin1String("<br>"));
    html.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return html;
}

void AdvGridWidget::setColumns(int n)
{
    setColumnCount(n);
    applySpans();
}

void AdvGridWidget::setRows(int n)
{
    setRowCount(n);
    applySpans();
}

// Creates the cell's item on first use and hands it to the table. Callers check the range
// beforehand. It takes a column and a row, unlike the QTableWidget method of the same name, which
// takes a point in pixels.
QTableWidgetItem *AdvGridWidget::itemAt(int col, int row)
{
    QTableWidgetItem *it = item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        setItem(row, col, it);
    }
    return it;
}

// A block keeps its text and flags in its top left cell. With a block at column 1, row 2, three
// columns wide, cell (3, 2) leads to (1, 2); a cell outside the blocks leads to itself.
QPoint AdvGridWidget::blockOrigin(int col, int row) const
{
    for (const QRect &m : m_merges)
        if (m.contains(col, row))
            return m.topLeft();
    return QPoint(col, row);
}

QString AdvGridWidget::cell(int col, int row) const
{
    const QPoint o = blockOrigin(col, row);
    const QTableWidgetItem *it = item(o.y(), o.x());
    return it ? it->text() : QString();
}

void AdvGridWidget::setCell(int col, int row, const QString &text)
{
    const QPoint o = blockOrigin(col, row);
    if (o.x() < 0 || o.y() < 0 || o.x() >= columnCount() || o.y() >= rowCount())
        return;
    itemAt(o.x(), o.y())->setText(text);
}

// Old blocks that touch the new one are dropped whole, so blocks never overlap. A size of 1 by 1
// therefore just undoes a merge.
void AdvGridWidget::mergeCells(int col, int row, int cols, int rows)
{
    const QRect block(col, row, cols, rows);
    // Runs backwards so that a removal does not shift the entries still to be looked at.
    for (int i = m_merges.size() - 1; i >= 0; --i)
        if (m_merges[i].intersects(block))
            m_merges.removeAt(i);
    if (cols > 1 || rows > 1)
        m_merges.append(block);
    applySpans();
}

// Cuts the blocks to the grid and forgets those left with one cell or none. A block of three
// columns from column 2 keeps two in a grid of four columns and is gone in a grid of three;
// growing the grid again does not bring it back.
void AdvGridWidget::applySpans()
{
    const QRect all(0, 0, columnCount(), rowCount());
    for (int i = m_merges.size() - 1; i >= 0; --i) {
        const QRect cut = m_merges[i] & all;
        if (cut.width() * cut.height() > 1)
            m_merges[i] = cut;
        else
            m_merges.removeAt(i);
    }
    clearSpans();
    for (const QRect &m : m_merges)
        setSpan(m.y(), m.x(), m.height(), m.width());
}

// For a merged block pass its top left cell, since isReadOnly looks for the flag there.
void AdvGridWidget::setReadOnly(int col, int row, bool readOnly)
{
    if (col < 0 || row < 0 || col >= columnCount() || row >= rowCount())
        return;
    QTableWidgetItem *it = itemAt(col, row);
    it->setFlags(readOnly ? it->flags() & ~Qt::ItemIsEditable : it->flags() | Qt::ItemIsEditable);
}

// A cell that has no item yet counts as editable.
bool AdvGridWidget::isReadOnly(int col, int row) const
{
    const QPoint o = blockOrigin(col, row);
    const QTableWidgetItem *it = item(o.y(), o.x());
    return it && !(it->flags() & Qt::ItemIsEditable);
}

void AdvGridWidget::appendRow()
{
    insertRow(rowCount());
    applySpans();
}

void AdvGridWidget::deleteRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    // The blocks are moved before the row goes. For a block on rows 2 to 4, deleting row 1 moves
    // it to rows 1 to 3, and deleting row 3 leaves rows 2 to 3. A block of that one row shrinks to
    // nothing, and applySpans drops it.
    for (int i = m_merges.size() - 1; i >= 0; --i) {
        QRect &m = m_merges[i];
        if (m.top() > row)
            m.translate(0, -1);
        else if (m.bottom() >= row)
            m.setHeight(m.height() - 1);
    }
    removeRow(row);
    applySpans();
}

// Markup wraps at the given width; plain text does not wrap, so only its line breaks count. Two
// lines in a font 14 high need 2 * 14 + 2 * 1 = 30.
int AdvGridWidget::contentHeight(int col, int row, int width) const
{
    const QString text = cell(col, row);
    if (text.isEmpty())
        return 0;
    if (isHtml(text)) {
        QTextDocument doc;
        doc.setDefaultFont(font());
        doc.setDocumentMargin(kCellMargin);
        doc.setHtml(cellHtml(text));
        doc.setTextWidth(width);
        return qCeil(doc.size().height());
    }
    const int lines = text.count(QLatin1Char('\n')) + 1;
    return lines * fontMetrics().height() + 2 * kCellMargin;
}

// Takes the tallest need among the cells that start in this row, but never less than the default
// height. A block may use the rows below it, so their heights are taken off: a need of 60 with a
// lower row of 20 asks for 40 here. Lower rows should thus have their heights before this one is
// fitted.
void AdvGridWidget::fitRowHeight(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    int need = verticalHeader()->defaultSectionSize();
    for (int c = 0; c < columnCount(); ++c) {
        const QPoint o = blockOrigin(c, row);
        if (o.y() != row || o.x() != c)
            continue; // covered by a block that starts elsewhere
        int width = columnWidth(c);
        int below = 0;
        for (const QRect &m : m_merges) {
            if (m.topLeft() != o)
                continue;
            width = 0;
            for (int x = m.left(); x <= m.right(); ++x)
                width += columnWidth(x);
            for (int y = m.top() + 1; y <= m.bottom(); ++y)
                below += rowHeight(y);
        }
        need = qMax(need, contentHeight(c, row, width) - below);
    }
    setRowHeight(row, need);
}

// Sets the current cell directly, without asking onSelectCell.
void AdvGridWidget::focusCell(int col, int row)
{
    if (col < 0 || row < 0 || col >= columnCount() || row >= rowCount())
        return;
    setCurrentIndex(model()->index(row, col));
}

// The owner is asked only about a real move: no cell, the current cell or no callback passes at
// once. The answer stays yes unless the callback changes it.
bool AdvGridWidget::maySelect(const QModelIndex &index)
{
    if (!index.isValid() || index == currentIndex() || !onSelectCell)
        return true;
    bool canSelect = true;
    onSelectCell(index.column(), index.row(), canSelect);
    return canSelect;
}

// Handing back the current index cancels the move.
QModelIndex AdvGridWidget::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex next = QTableWidget::moveCursor(action, modifiers);
    if (!maySelect(next))
        return currentIndex();
    return next;
}

void AdvGridWidget::mousePressEvent(QMouseEvent *event)
{
    // A parked edit is settled first, so the owner judges the new cell with the old one already
    // checked.
    flushValidation();
    if (!maySelect(indexAt(event->position().toPoint()))) {
        event->accept();
        return;
    }
    QTableWidget::mousePressEvent(event);
}

void AdvGridWidget::mouseMoveEvent(QMouseEvent *event)
{
    // Dragging with a button held would also change the selection, so it needs the same permission
    // as a click.
    if (event->buttons() != Qt::NoButton && !maySelect(indexAt(event->position().toPoint()))) {
        event->accept();
        return;
    }
    QTableWidget::mouseMoveEvent(event);
}

void AdvGridWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!maySelect(indexAt(event->position().toPoint()))) {
        event->accept();
        return;
    }
    QTableWidget::mouseDoubleClickEvent(event);
}

// Closes an open editor and validates its text at once instead of waiting for the event loop.
// Returns true if there was an editor or a parked edit, even when the owner then rejects the
// value.
bool AdvGridWidget::commitEdit()
{
    QWidget *editor = m_editor;
    if (editor) {
        commitData(editor);
        if (m_editor == editor)
            closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    // Must be read before the flush, which clears m_pending.
    const bool ended = editor || m_pending.active;
    flushValidation();
    return ended;
}

// Parks the text instead of writing it to the model. Editors other than a line edit go the usual
// Qt way, without onCellValidate.
void AdvGridWidget::commitData(QWidget *editor)
{
    if (editor != m_editor || !m_editIndex.isValid())
        return;
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (!line) {
        QTableWidget::commitData(editor);
        return;
    }
    m_pending.active = true;
    m_pending.index = m_editIndex;
    m_pending.value = line->text();
    // The queued call covers edits that no key or click follows. If a direct flush comes first,
    // this one finds nothing pending and returns.
    QMetaObject::invokeMethod(this, &AdvGridWidget::flushValidation, Qt::QueuedConnection);
}

void AdvGridWidget::flushValidation()
{
    // While the callback runs, a nested call returns here and leaves any newer edit parked.
    if (!m_pending.active || m_validating)
        return;
    // A persistent index follows its cell when rows are added or removed, and turns invalid if the
    // cell is deleted.
    const QPersistentModelIndex index = m_pending.index;
    QString value = m_pending.value;
    // Cleared before the callback so that one edit is not checked twice.
    m_pending = PendingEdit();
    if (!index.isValid())
        return;
    const int col = index.column();
    const int row = index.row();
    bool valid = true;
    m_validating = true;
    if (onCellValidate)
        onCellValidate(col, row, value, valid);
    m_validating = false;
    // The callback may alter the value, refuse it or shrink the grid, hence the second look at the
    // bounds.
    if (valid && col < columnCount() && row < rowCount())
        setCell(col, row, value);
}

// A function key also ends an open edit, so the owner's handler sees the finished value. Such keys
// stop here and never reach the base class.
void AdvGridWidget::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // An edit that has ended is checked before the next key acts.
    flushValidation();
    if (isFunctionKey(key))
        commitEdit();
    if (onKeyDown)
        onKeyDown(key);
    if (isFunctionKey(key)) {
        event->accept();
        return;
    }
    // The owner's handler may have just disabled or hidden the grid; the key must then not act on
    // it.
    if (isEnabled() && isVisible())
        QTableWidget::keyPressEvent(event);
}

} // namespace channelplanlab
