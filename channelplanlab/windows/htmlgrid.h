#pragma once
#include <QList>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QRect>
#include <QTableWidget>
#include <functional>

namespace channelplanlab {

// A text grid addressed as (column, row), as the lab's tables are written.
// Cell texts that look like HTML (a centred paragraph, line breaks written
// as CR LF) are rendered as rich text; blocks of cells can be merged (text
// written to any cell of a block goes to the block); cells can be read-only.
// Three hooks let the owner take part:
//  - onKeyDown(key) runs for every key pressed in the grid, before the grid's
//    own navigation and editing (also while a cell editor is open: a
//    function key first ends the edit);
//  - onSelectCell(col, row, canSelect) may refuse a cell the user moves to
//    with the keys or the mouse;
//  - onCellValidate(col, row, value, valid) runs when an edit ends; it may
//    change the value, or refuse it, in which case the cell keeps what it
//    showed before the edit (or what the hook wrote into it).
class HtmlGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit HtmlGrid(QWidget *parent = nullptr);

    // Column and row counts; merges are cut to the new size.
    void setColumns(int n);
    void setRows(int n);

    QString cell(int col, int row) const;
    void setCell(int col, int row, const QString &text);

    // Merges the block of cols × rows cells at (col, row); merges the block
    // overlaps are dropped first.
    void mergeCells(int col, int row, int cols, int rows);
    // The top-left cell of the block that holds (col, row).
    QPoint blockOrigin(int col, int row) const;
    QList<QRect> merges() const { return m_merges; }

    // The first rows and columns that head the others: a screen reader
    // names a cell by their words (0, 0: none, Qt's numbers are not said).
    void setHeaderCells(int rows, int columns);

    void setReadOnly(int col, int row);
    bool isReadOnly(int col, int row) const;

    void appendRow();
    void deleteRow(int row);

    // Sets the height of the row to fit its cells (the blocks starting in it
    // included), never below the default row height.
    void fitRowHeight(int row);

    int col() const { return currentColumn(); }
    int row() const { return currentRow(); }
    // Makes (col, row) the current cell without asking onSelectCell.
    void focusCell(int col, int row);

    // Ends an open edit as Enter would; false if none was open.
    bool commitEdit();
    // A cell editor is open, or its text still waits for onCellValidate.
    bool isEditing() const { return !m_editor.isNull() || m_pending.active; }
    // Runs onCellValidate for an ended edit now rather than from the event
    // loop.
    void flushValidation();

    std::function<void(int key)> onKeyDown;
    std::function<void(int col, int row, bool &canSelect)> onSelectCell;
    std::function<void(int col, int row, QString &value, bool &valid)> onCellValidate;

    // The rich text of a cell text: line breaks as <br>.
    static QString cellHtml(const QString &text);
    static bool isHtml(const QString &text);
    // A cell text's words as a screen reader is to say them.
    static QString spokenText(const QString &text);
    // The margin around an HTML cell's text.
    static constexpr int CellMargin = 1;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    // Typing on a cell that cannot be edited does not jump to a matching cell.
    void keyboardSearch(const QString &) override {}

protected slots:
    void commitData(QWidget *editor) override;

private:
    friend class HtmlGridDelegate;
    void syncHeaders();
    int m_headerRows = 0;
    int m_headerColumns = 0;
    bool maySelect(const QModelIndex &index);
    void applySpans();
    QTableWidgetItem *itemAt(int col, int row);
    int contentHeight(int col, int row, int width) const;

    QList<QRect> m_merges; // x = column, y = row
    QPointer<QWidget> m_editor;
    QPersistentModelIndex m_editIndex;
    // The text of an ended edit. The hook runs once the editor is closed:
    // a message box it shows must not find an editor half way through its
    // commit.
    struct PendingEdit {
        bool active = false;
        QPersistentModelIndex index;
        QString value;
    } m_pending;
    bool m_validating = false;
};

} // namespace channelplanlab
