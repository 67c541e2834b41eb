/*
 * Lets the calculation run without a window and with a known sequence of random numbers. The
 * helpers build a network in the store's current experiment, PlainControls stands behind the
 * CalcView that RunCalculation works on, and ScriptedUniform decides which links are up. After a
 * run a test reads the results from the store, the plain grids and the recorded calls. Stations
 * count from 1, as the store's indexes do.
 */
#pragma once
// Small networks, plain controls and scripted random numbers for the
// calculation's tests.
#include "calc/calculation.h"
#include "calc/cellgrid.h"
#include "calc/clockseededuniform.h"
#include "calc/derivation.h"
#include "calc/gridtexts.h"
#include "calc/textfield.h"
#include "calc/trials.h"
#include "calc/uniformsource.h"
#include "store/store.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtTest>
#include <cstring>
#include <memory>

namespace reliabilitylab {

inline std::unique_ptr<ExperimentStore> freshStore()
{
    auto store = std::make_unique<ExperimentStore>();
    store->initialiseForWorkWindow();
    return store;
}

// Station at (x, y) in the current experiment; returns its number.
inline int addStation(ExperimentStore &s, int x, int y)
{
    const int e = s.CurrentExperiment;
    // The count is raised first, so the first station gets number 1 and index 0 stays unused.
    const int k = ++s.StationCount[e];
    s.StationX[e][k] = x;
    s.StationY[e][k] = y;
    return k;
}

inline void joinStations(ExperimentStore &s, int i, int j)
{
    // Both directions are set to keep the matrix symmetric.
    const int e = s.CurrentExperiment;
    s.Adjacency[e][i][j] = 1;
    s.Adjacency[e][j][i] = 1;
}

// 1–2–3 in a row, 200 pixels (25 km) apart.
inline void chainOfThree(ExperimentStore &s)
{
    addStation(s, 100, 100);
    addStation(s, 300, 100);
    addStation(s, 500, 100);
    joinStations(s, 1, 2);
    joinStations(s, 2, 3);
}

// The raw bytes of the store, to show that nothing at all changed.
inline QByteArray storeBytes(const ExperimentStore &s)
{
    // This constructor copies the bytes, so the snapshot keeps its contents while the store goes
    // on changing.
    return QByteArray(reinterpret_cast<const char *>(&s), int(sizeof s));
}

inline QString firstDifference(const QByteArray &a, const QByteArray &b)
{
    for (int i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i])
            return QStringLiteral("store differs at byte %1").arg(i);
    return a.size() == b.size() ? QString() : QStringLiteral("sizes differ");
}

// QVERIFY2 returns from the enclosing function on failure, so this belongs directly in a test
// function; inside a helper it would end only the helper.
#define VERIFY_SAME_STORE(before, store)                                                 \
    do {                                                                                 \
        const QByteArray after_ = storeBytes(store);                                     \
        QVERIFY2(std::memcmp((before).constData(), after_.constData(), after_.size()) == 0, \
                 qPrintable(firstDifference(before, after_)));                           \
    } while (0)

// A grid of texts of a fixed size; cells outside it read as empty.
class PlainGrid : public CellGrid {
public:
    // Cells are stored row by row: in a grid of 3 columns and 11 rows, column 2 of row 10 is index
    // 10 * 3 + 2 = 32, the last of 33.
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

// Plays back a list of numbers, then `rest` for ever; counts draws and seeds.
class ScriptedUniform : public UniformSource {
public:
    explicit ScriptedUniform(QList<double> script = {}, double rest = 0.0) : values(std::move(script)), rest(rest) {}
    // Only counted: the script doesn't start again, so a generator shared by several calculations
    // plays on from where it stopped.
    void seed() override { ++seeds; }
    double next() override
    {
        // draws is also the index of the next scripted number, and it keeps counting once the
        // script has run out.
        const double v = draws < values.size() ? values[draws] : rest;
        ++draws;
        return v;
    }
    QList<double> values;
    double rest;
    int draws = 0;
    int seeds = 0;
};

// The work window's controls as plain objects.
struct PlainControls {
    PlainField edit1, edit2, edit3;
    PlainGrid grid1, grid3, grid4, grid5, grid6, grid7{3, 11};
    int buttonNormalCalls = 0;
    QList<int> chartRanks;

    PlainControls(const QString &k, const QString &rank, const QString &trials)
        : edit1(k), edit2(rank), edit3(trials) {}

    // The view holds pointers to these members and callbacks that capture this, so the controls
    // must outlive it and stay at the same address.
    CalcView view()
    {
        CalcView v;
        v.edit1 = &edit1;
        v.edit2 = &edit2;
        v.edit3 = &edit3;
        v.stringGrid1 = &grid1;
        v.stringGrid3 = &grid3;
        v.stringGrid4 = &grid4;
        v.stringGrid5 = &grid5;
        v.stringGrid6 = &grid6;
        v.stringGrid7 = &grid7;
        v.setButtonNormal = [this] { ++buttonNormalCalls; };
        v.drawChart = [this](int rank) { chartRanks << rank; };
        return v;
    }
};

// Runs one calculation with the given field texts.
inline void calculate(ExperimentStore &s, const QString &k, const QString &rank, const QString &trials,
                      UniformSource &random)
{
    // These controls are gone on return, so a test that checks fields or grids makes its own
    // PlainControls.
    PlainControls c(k, rank, trials);
    RunCalculation(s, c.view(), random);
}

} // namespace reliabilitylab
