/*
 * Keeps a table of texts whose merged blocks, read-only cells and edit checks are managed here on
 * top of Qt's table widget. The list of merges is the master record: Qt's spans are rebuilt from
 * it, and reads and writes are redirected to a block's top-left cell. The text of an ended edit is
 * first parked as pending, then passed through the owner's check, and written only if accepted.
 * Mouse presses and keys settle a pending edit before they act, so the owner sees the check before
 * the next move. Changes of size or of heading cells end by rebuilding the hidden headers, which
 * depend on the merges being up to date.
 */
#include "windows/htmlgrid.h"
#include <QTextDocumentFragment>

#include "windows/htmlgriddelegate.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTextDocument>
#include <QtMath>

namespace channelplanlab {

namespace {

bool isFunctionKey(int key)
{
    return key >= Qt::Key_F1 && key <= Qt::Key_F35;
}

// A cell that reads its words, not its markup, to assistive technologies.
class HtmlGridItem : public QTableWidgetItem {
public:
    using QTableWidgetItem::QTableWidgetItem;
    // Cells are created by cloning the prototype. Without this override a clone would be a plain
    // QTableWidgetItem and would read out its markup.
    QTableWidgetItem *clone() const override { return new HtmlGridItem(*this); }
    QVariant data(int role) const override
    {
        // The spoken text is worked out from the display text at each request, so it cannot go
        // stale when the cell changes.
        if (role != Qt::AccessibleTextRole)
            return QTableWidgetItem::data(role);
        return HtmlGrid::spokenText(QTableWidgetItem::data(Qt::DisplayRole).toString());
    }
};

} // namespace

HtmlGrid::HtmlGrid(QWidget *parent) : QTableWidget(parent)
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
    setItemDelegate(new HtmlGridDelegate(this));
    // itemAt() clones this prototype, so cells made on demand have the spoken text too.
    setItemPrototype(new HtmlGridItem);
    // A disabled grid still shows its numbers plainly: only the keys stop.
    // Its current cell looks like any other, so that only the grid that
    // takes the keys shows one.
    QPalette pal = palette();
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::Base, QPalette::WindowText})
        pal.setColor(QPalette::Disabled, role, pal.color(QPalette::Active, role));
    // With the highlight set to the base colour, a selected cell in a disabled grid is painted
    // like its neighbours.
    pal.setColor(QPalette::Disabled, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Base));
    pal.setColor(QPalette::Disabled, QPalette::HighlightedText, pal.color(QPalette::Active, QPalette::Text));
    setPalette(pal);
}

// The markup must begin at the very first character: "<b>5</b>" is rich text, while "5 <b>" or a
// text with a leading space stays plain.
bool HtmlGrid::isHtml(const QString &text)
{
    return text.startsWith(QLatin1Char('<')) && Qt::mightBeRichText(text);
}

QString HtmlGrid::cellHtml(const QString &text)
{
    QString html = text;
    // The pair goes first. If single characters were replaced before it, one CR LF would give two
    // breaks.
    html.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    html.replace(QLatin1Char('\r'), QLatin1String("<br>"));
    html.replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return html;
}

// The order of the two replacements keeps the spacing right: "№ 5" and "№5" both become "номер 5".
// With the bare sign replaced first, "№ 5" would get two spaces.
QString HtmlGrid::spokenText(const QString &text)
{
    QString words = isHtml(text) ? QTextDocumentFragment::fromHtml(cellHtml(text)).toPlainText() : text;
    // "№" is read as the word, not as "No"
    words.replace(QStringLiteral("№ "), QStringLiteral("номер ")).replace(QStringLiteral("№"), QStringLiteral("номер "));
    return words;
}

void HtmlGrid::setColumns(int n)
{
    setColumnCount(n);
    // Spans are cut to the new count before the headers are read, because syncHeaders() looks
    // cells up through the merges.
    applySpans();
    syncHeaders();
}

void HtmlGrid::setRows(int n)
{
    setRowCount(n);
    applySpans();
    syncHeaders();
}

void HtmlGrid::setHeaderCells(int rows, int columns)
{
    m_headerRows = rows;
    m_headerColumns = columns;
    syncHeaders();
}

// The hidden headers, which name a cell to a screen reader, say what the
// header rows and columns show.
void HtmlGrid::syncHeaders()
{
    // Reading through the block's origin gives a merged heading to each column or row it covers,
    // not just to the first. simplified() turns its line breaks into single spaces.
    const auto words = [this](int col, int row) {
        const QPoint o = blockOrigin(col, row);
        const QTableWidgetItem *it = item(o.y(), o.x());
        return it ? spokenText(it->text()).simplified() : QString();
    };
    // A header item is installed even for an empty text, since Qt falls back to the section number
    // where a header has no item.
    const auto setHeader = [](QTableWidgetItem *h, const QString &text, auto install) {
        if (!h)
            install(new QTableWidgetItem(text));
        else if (h->text() != text)
            h->setText(text);
    };
    for (int c = 0; c < columnCount(); ++c) {
        QStringList parts;
        for (int r = 0; r < m_headerRows && r < rowCount(); ++r) {
            const QString w = words(c, r);
            // A heading merged down over two header rows yields the same words twice in a row;
            // they are kept once. Equal words that are not adjacent are both kept.
            if (!w.isEmpty() && (parts.isEmpty() || parts.constLast() != w))
                parts << w;
        }
        setHeader(horizontalHeaderItem(c), parts.join(QLatin1Char(' ')),
                  [this, c](QTableWidgetItem *h) { setHorizontalHeaderItem(c, h); });
    }
    for (int r = 0; r < rowCount(); ++r) {
        QStringList parts;
        for (int c = 0; c < m_headerColumns && c < columnCount(); ++c) {
            const QString w = words(c, r);
            if (!w.isEmpty() && (parts.isEmpty() || parts.constLast() != w))
                parts << w;
        }
        setHeader(verticalHeaderItem(r), parts.join(QLatin1Char(' ')),
                  [this, r](QTableWidgetItem *h) { setVerticalHeaderItem(r, h); });
    }
}

// Returns the item of a cell, creating it if the cell has never been used. Callers check the range
// first, and covered cells are not redirected here.
QTableWidgetItem *HtmlGrid::itemAt(int col, int row)
{
    QTableWidgetItem *it = item(row, col);
    if (!it) {
        it = itemPrototype()->clone();
        setItem(row, col, it);
    }
    return it;
}

// mergeCells() drops overlapping blocks, so at most one block holds a cell and the first match is
// the answer. A cell outside the blocks is returned as given, without a range check.
QPoint HtmlGrid::blockOrigin(int col, int row) const
{
    for (const QRect &m : m_merges)
        if (m.contains(col, row))
            return m.topLeft();
    return QPoint(col, row);
}

// A cell outside the grid and one never written both read as an empty string.
QString HtmlGrid::cell(int col, int row) const
{
    const QPoint o = blockOrigin(col, row);
    const QTableWidgetItem *it = item(o.y(), o.x());
    return it ? it->text() : QString();
}

void HtmlGrid::setCell(int col, int row, const QString &text)
{
    const QPoint o = blockOrigin(col, row);
    // The origin is what gets checked, as it is the cell written. A write outside the grid is
    // ignored.
    if (o.x() < 0 || o.y() < 0 || o.x() >= columnCount() || o.y() >= rowCount())
        return;
    itemAt(o.x(), o.y())->setText(text);
    // Testing the origin is enough: a block that reaches into the header area also starts in it.
    if (o.y() < m_headerRows || o.x() < m_headerColumns)
        syncHeaders();
}

// The texts of covered cells are left where they are, and cell() reads the origin instead. A block
// of 1 × 1 adds no merge, so it just undoes the one that holds the cell.
void HtmlGrid::mergeCells(int col, int row, int cols, int rows)
{
    const QRect block(col, row, cols, rows);
    for (int i = m_merges.size() - 1; i >= 0; --i)
        if (m_merges[i].intersects(block))
            m_merges.removeAt(i);
    if (cols > 1 || rows > 1)
        m_merges.append(block);
    applySpans();
}

// Cuts each merge to the grid and hands the rest to Qt. A block over columns 3 to 6 becomes 3 to 4
// in a grid of five columns; with four columns a one-row block is down to a single cell and is
// dropped. The cut is lasting: growing the grid again does not restore it.
void HtmlGrid::applySpans()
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
    // QRect holds x as column and y as row, while setSpan() takes the row first.
    for (const QRect &m : m_merges)
        setSpan(m.y(), m.x(), m.height(), m.width());
}

void HtmlGrid::setReadOnly(int col, int row)
{
    if (col < 0 || row < 0 || col >= columnCount() || row >= rowCount())
        return;
    QTableWidgetItem *it = itemAt(col, row);
    it->setFlags(it->flags() & ~Qt::ItemIsEditable);
}

// A cell without an item has never been marked, so it counts as editable.
bool HtmlGrid::isReadOnly(int col, int row) const
{
    const QPoint o = blockOrigin(col, row);
    const QTableWidgetItem *it = item(o.y(), o.x());
    return it && !(it->flags() & Qt::ItemIsEditable);
}

void HtmlGrid::appendRow()
{
    insertRow(rowCount());
    applySpans();
    syncHeaders();
}

void HtmlGrid::deleteRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    // Merges are adjusted before the row goes. With a block on rows 2 to 4, deleting row 1 moves
    // it to rows 1 to 3, and deleting row 3 shrinks it to rows 2 to 3. A one-row block on the
    // deleted row ends with height 0, which applySpans() drops.
    for (int i = m_merges.size() - 1; i >= 0; --i) {
        QRect &m = m_merges[i];
        if (m.top() > row)
            m.translate(0, -1);
        else if (m.bottom() >= row)
            m.setHeight(m.height() - 1);
    }
    removeRow(row);
    applySpans();
    syncHeaders();
}

// Rich text is laid out at the given width and may wrap. Plain text does not wrap, so its width is
// not used: two lines in a font 16 high need 2 * 16 + 2 * 1 = 34.
int HtmlGrid::contentHeight(int col, int row, int width) const
{
    const QString text = cell(col, row);
    if (text.isEmpty())
        return 0;
    if (isHtml(text)) {
        QTextDocument doc;
        doc.setDefaultFont(font());
        doc.setDocumentMargin(CellMargin);
        doc.setHtml(cellHtml(text));
        doc.setTextWidth(width);
        return qCeil(doc.size().height());
    }
    const int lines = text.count(QLatin1Char('\n')) + 1;
    return lines * fontMetrics().height() + 2 * CellMargin;
}

void HtmlGrid::fitRowHeight(int row)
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
        // A block may use the rows under it: one that needs 70 with a row of 30 below asks 40 of
        // this row. Those rows count with their present heights, so fit them first.
        need = qMax(need, contentHeight(c, row, width) - below);
    }
    setRowHeight(row, need);
}

void HtmlGrid::focusCell(int col, int row)
{
    if (col < 0 || row < 0 || col >= columnCount() || row >= rowCount())
        return;
    setCurrentIndex(model()->index(row, col));
}

bool HtmlGrid::maySelect(const QModelIndex &index)
{
    // The hook is asked about real moves only. After an accepted press the cell is already
    // current, so the double click that follows does not ask again.
    if (!index.isValid() || index == currentIndex() || !onSelectCell)
        return true;
    bool canSelect = true;
    onSelectCell(index.column(), index.row(), canSelect);
    return canSelect;
}

QModelIndex HtmlGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex next = QTableWidget::moveCursor(action, modifiers);
    if (!maySelect(next))
        return currentIndex();
    return next;
}

void HtmlGrid::mousePressEvent(QMouseEvent *event)
{
    // The edit is settled first because its hook may change the grid, and the cell under the mouse
    // is looked up after that.
    flushValidation();
    if (!maySelect(indexAt(event->position().toPoint()))) {
        event->accept();
        return;
    }
    QTableWidget::mousePressEvent(event);
}

void HtmlGrid::mouseMoveEvent(QMouseEvent *event)
{
    // A drag with a button held can move the current cell, so it is asked about as a press is.
    if (event->buttons() != Qt::NoButton && !maySelect(indexAt(event->position().toPoint()))) {
        event->accept();
        return;
    }
    QTableWidget::mouseMoveEvent(event);
}

void HtmlGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!maySelect(indexAt(event->position().toPoint()))) {
        event->accept();
        return;
    }
    QTableWidget::mouseDoubleClickEvent(event);
}

bool HtmlGrid::commitEdit()
{
    QWidget *editor = m_editor;
    if (editor) {
        commitData(editor);
        if (m_editor == editor)
            closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    // This is taken before flushValidation(), which clears the pending edit.
    const bool ended = editor || m_pending.active;
    flushValidation();
    return ended;
}

// Parks a line edit's text instead of writing it to the cell. Other kinds of editor take Qt's own
// path and skip the check. The queued call may find that a key or a press has already flushed the
// edit; it then does nothing.
void HtmlGrid::commitData(QWidget *editor)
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
    QMetaObject::invokeMethod(this, &HtmlGrid::flushValidation, Qt::QueuedConnection);
}

void HtmlGrid::flushValidation()
{
    if (!m_pending.active || m_validating)
        return;
    const QPersistentModelIndex index = m_pending.index;
    QString value = m_pending.value;
    // The pending edit is cleared before the hook runs, so an event loop started by the hook
    // cannot process it twice. m_validating keeps a second check from starting inside the first.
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
    // The hook may have shrunk the grid, so the position is checked again before the write.
    if (valid && col < columnCount() && row < rowCount())
        setCell(col, row, value);
}

void HtmlGrid::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // An edit that has ended is checked before the next key acts.
    flushValidation();
    // A function key goes to the owner with the edit already committed, so the hook works on
    // current texts.
    if (isFunctionKey(key))
        commitEdit();
    if (onKeyDown)
        onKeyDown(key);
    if (isFunctionKey(key)) {
        event->accept();
        return;
    }
    // The hook may have disabled or hidden the grid, and then the key must not move or edit in it.
    if (isEnabled() && isVisible())
        QTableWidget::keyPressEvent(event);
}

} // namespace channelplanlab
