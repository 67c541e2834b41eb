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
// ask for a rule above it.
struct Table {
    QStringList header;
    QList<QStringList> rows;
    QList<double> widths;
    QList<int> ruleAbove;        // row indices with a heavier line above them
    double fontSize = 8.5;
};

// Lays out a report page by page on a PDF writer or a printer: A4 portrait,
// 15 mm margins, coordinates in points (1/72 inch) from the top-left corner
// of the printable area, fonts given in points. Blocks that do not fit on
// what is left of a page start a new one; tables go on over pages and repeat
// their header; every page gets its number in the footer.
class Canvas {
public:
    // Starts painting on the device; active() is false if that failed.
    explicit Canvas(QPagedPaintDevice &device, const QString &footer = QString());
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
    // New page if less than h points are left.
    void ensure(double h);
    void space(double h) { m_y += h; }

    QFont font(double size, bool bold = false) const;

    void title(const QString &text);                  // large bold, centred
    void heading(const QString &text);                // bold section heading
    void paragraph(const QString &text, double size = 10, bool bold = false);
    // "name: value" lines in two columns.
    void fields(const QList<QPair<QString, QString>> &lines, double size = 10);
    void table(const Table &table);
    // A block of height h drawn by draw(painter, rect) with its own page
    // break; the painter is saved and restored around it.
    void drawing(double h, const std::function<void(QPainter &, const QRectF &)> &draw);
    // count ruled lines to write on.
    void writingLines(int count, double gap = 22);

private:
    void footer();
    double textHeight(const QString &text, const QFont &font, double w) const;
    void tableRow(const QStringList &cells, const QList<double> &x, const QFont &font, bool header,
                  double h);

    QPainter m_painter;
    QPagedPaintDevice &m_device;
    QString m_footer;
    bool m_active = false;
    bool m_finished = false;
    double m_width = 0;
    double m_height = 0;
    double m_y = 0;
    int m_page = 1;
};

} // namespace LabReport
