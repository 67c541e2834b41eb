#pragma once
#include <QList>
#include <QString>
#include <functional>

namespace reliabilitylab {

// What the calculation needs of the work window's controls. The window hands
// in adapters over its real grids, fields and chart; tests hand in plain
// objects.

// A text grid addressed as (column, row).
class CellGrid {
public:
    virtual ~CellGrid() = default;
    virtual void setCell(int column, int row, const QString &text) = 0;
    virtual QString cell(int column, int row) const = 0;
};

// An edit field whose text is read afresh at every use.
class TextField {
public:
    virtual ~TextField() = default;
    virtual QString text() const = 0;
    virtual void setText(const QString &text) = 0;
};

// Source of uniform reals in [0, 1); seed() is called once at the start of
// every calculation.
class UniformSource {
public:
    virtual ~UniformSource() = default;
    virtual void seed() = 0;
    virtual double next() = 0;
    // The next `count` values in order; the same as calling next() that often.
    virtual void fill(double *values, int count)
    {
        for (int i = 0; i < count; ++i)
            values[i] = next();
    }
};

// The controls of one calculation: the three input fields, the six grids,
// the calculate button's look and the result chart.
struct CalcView {
    TextField *edit1 = nullptr; // digits of K after "0."
    TextField *edit2 = nullptr; // path rank L
    TextField *edit3 = nullptr; // number of trials N
    CellGrid *stringGrid1 = nullptr; // lengths
    CellGrid *stringGrid3 = nullptr; // availabilities
    CellGrid *stringGrid4 = nullptr; // combined link table
    CellGrid *stringGrid5 = nullptr; // last trial
    CellGrid *stringGrid6 = nullptr; // last trial to the rank
    CellGrid *stringGrid7 = nullptr; // connection counts
    std::function<void()> setButtonNormal;      // calculate button's normal look
    std::function<void(int rank)> drawChart;    // result chart of the current experiment
};

// A simple grid of texts, for tests and for windows without a real grid.
class PlainGrid : public CellGrid {
public:
    explicit PlainGrid(int columns = 11, int rows = 11) : m_columns(columns), m_rows(rows), m_cells(columns * rows) {}
    void setCell(int column, int row, const QString &text) override
    {
        if (column >= 0 && column < m_columns && row >= 0 && row < m_rows)
            m_cells[row * m_columns + column] = text;
    }
    QString cell(int column, int row) const override
    {
        if (column >= 0 && column < m_columns && row >= 0 && row < m_rows)
            return m_cells[row * m_columns + column];
        return QString();
    }

private:
    int m_columns;
    int m_rows;
    QList<QString> m_cells;
};

class PlainField : public TextField {
public:
    explicit PlainField(const QString &text = QString()) : m_text(text) {}
    QString text() const override { return m_text; }
    void setText(const QString &text) override { m_text = text; }

private:
    QString m_text;
};

} // namespace reliabilitylab
