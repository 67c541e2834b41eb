#pragma once
#include <QColor>
#include <QFont>
#include <QList>
#include <QPainter>
#include <QRectF>
#include <QStringList>
#include <functional>

class QPagedPaintDevice;

namespace LabReport {

// A table of texts: a header row, the rows, and the relative widths of the
// columns (equal when left empty). A row whose first cell starts a group may
// ask for a rule above it. Rows can form groups that a page break does not
// split: a group runs from one of `groups` to the next (or to the end), and
// goes whole to the next page when it does not fit on this one (a group
// taller than a page is split as it must). With a caption the table is
// "Таблица N — caption", numbered through the document, above it.
struct Table {
    QString caption;
    QStringList header;
    QList<QStringList> rows;
    QList<double> widths;
    QList<int> ruleAbove;        // row indices with a heavier line above them
    QList<int> groups;           // first rows of the groups kept on one page
    QList<int> headerSpans;      // columns each header cell spans, 0 where the cell before covers it
                                 // (empty: one each)
    double fontSize = 8.5;
};

// The title page of a lab report as universities have it: blanks for the
// university and the department, the work and the subject, who did it
// (blanks where the name or group is empty) and who checked it, the city
// blank and the year.
struct TitlePage {
    QString work;     // the lab's name, without quotes
    QString subject;  // the course
    QString group;
    QString surname;
    int year = 0;
};

// Lays out a report page by page on a PDF writer or a printer: A4 portrait,
// 15 mm margins, coordinates in points (1/72 inch) from the top-left corner
// of the printable area, fonts given in points. Blocks that do not fit on
// what is left of a page start a new one; tables go on over pages, headed
// "Продолжение таблицы N" with their header repeated; every page but a title
// page gets its number in the middle of its foot. A number and its unit
// ("%", "км", "п. п.") and a caption's word and its number never part at a
// line's end.
// Texts wrap at spaces, and a word longer than its column breaks where it
// must. keepTogether() moves a whole block to the next page when it does not
// fit on this one; measure() lays a block out without drawing it.
class Canvas {
public:
    // Starts painting on the device; active() is false if that failed.
    explicit Canvas(QPagedPaintDevice &device);
    ~Canvas();
    Canvas(const Canvas &) = delete;
    Canvas &operator=(const Canvas &) = delete;

    bool active() const { return m_active; }
    // Ends painting (also done by the destructor); false if the device failed.
    bool finish();

    QPainter &painter() { return m_painter; }
    double width() const { return m_width; }
    double height() const { return m_height; }
    double y() const { return m_y; }
    double left() const { return height() - m_y; } // room left on the page
    int page() const { return m_page; }

    void newPage();
    // A page of its own, then a new page.
    void titlePage(const TitlePage &page);
    // New page if less than h points are left.
    void ensure(double h);
    void space(double h) { m_y += h; }

    QFont font(double size, bool bold = false) const;

    void title(const QString &text);                  // large bold, centred
    void heading(const QString &text);                // bold section heading
    void paragraph(const QString &text, double size = 10, bool bold = false);
    // A formula in rich text (<i>, <sub>, <sup>), centred on a line of its own.
    void formula(const QString &html, double size = 10);
    // "name: value" lines in two columns.
    void fields(const QList<QPair<QString, QString>> &lines, double size = 10);
    // The table, then `follow` (the notes under it), which keeps the last
    // group of rows company on its page.
    void table(const Table &table, const std::function<void()> &follow = {});
    // A block of height h drawn by draw(painter, rect) with its own page
    // break; the painter is saved and restored around it. Each caption is
    // "Рисунок N — caption" under the block, numbered through the document;
    // several captions stand side by side under equal columns.
    void drawing(double h, const std::function<void(QPainter &, const QRectF &)> &draw,
                 const QStringList &captions = {});
    // count ruled lines to write on.
    void writingLines(int count, double gap = 22);
    // Lines to sign on: "name ________ (подпись)  ________ (дата)".
    void signatures(const QStringList &names);

    // The block on the rest of this page if it fits there, else on a new
    // page if it fits on one, else from here on over pages.
    void keepTogether(const std::function<void()> &block);
    // The height the block takes on a page of endless height; nothing is
    // drawn and the numbering of figures and tables does not move. Infinity
    // when the block starts a page of its own.
    double measure(const std::function<void()> &block);
    int figures() const { return m_figures; }
    int tables() const { return m_tables; }

private:
    void footer();
    double textHeight(const QString &text, const QFont &font, double w) const;
    // Draws text wrapped into the width of r from its top; returns its height.
    double drawText(const QRectF &r, const QString &text, const QFont &font, Qt::Alignment align = Qt::AlignLeft);
    void caption(const QString &text, const QRectF &r);
    void tableRow(const QStringList &cells, const QList<double> &x, const QFont &font, bool header,
                  double h, const QList<int> &spans = {});
    bool painting() const { return m_active && !m_dry; }

    QPainter m_painter;
    QPagedPaintDevice &m_device;
    bool m_active = false;
    bool m_finished = false;
    double m_width = 0;
    double m_height = 0;
    double m_y = 0;
    int m_page = 1;
    bool m_dry = false;       // measuring: nothing is drawn, no page breaks
    bool m_dryBroke = false;  // a new page was asked for while measuring
    bool m_numberPage = true; // the title page carries no number
    int m_figures = 0;
    int m_tables = 0;
};

// The text as the pages print it: no-break spaces between a number and its
// unit, inside "п. п." and between "таблица"/"рисунок" and the number.
QString keepTogetherSpaces(const QString &text);

} // namespace LabReport
