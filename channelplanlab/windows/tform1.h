#pragma once
#include "model/keycommands.h"
#include "model/planmodel.h"
#include "report/planreport.h"

#include <QLabel>
#include <QVector>
#include <QWidget>

class PersistentCanvas;
class QWindow;

namespace channelplanlab {

class HtmlGrid;
class TForm2;

// The main window: the graph, the weight and requirement matrices and the
// paths table, all driven from the keyboard.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);

    // The key help window that F1 shows.
    void setHelpWindow(TForm2 *form2) { m_form2 = form2; }

    void PaintBox1Paint();
    void FormCreate();
    void FormKeyDown(int key);
    void graphKey(int key);
    void drawLink(int X1, int Y1, int X2, int Y2, int Index);
    quint8 isOverlayed() const { return Model.isOverlayed(); }
    void FormActivate();
    int isLinkExist(int a, int b) const { return Model.isLinkExist(a, b); }
    bool isLinkCross(int n) const { return Model.isLinkCross(n); }
    int isPairExist(int a, int b) const { return Model.isPairExist(a, b); }
    int isOneWayPairExist(int a, int b) const { return Model.isOneWayPairExist(a, b); }
    int isWayExist(int a, int b) const { return Model.isWayExist(a, b); }
    int getWaysNum(int a, int b) const { return Model.getWaysNum(a, b); }
    void AdvStringGrid3KeyDown(int key);
    void AdvStringGrid3CellValidate(int ACol, int ARow, QString &Value, bool &Valid);
    void AdvStringGrid1KeyDown(int key);
    void AdvStringGrid1SelectCell(int ACol, int ARow, bool &CanSelect);
    void AdvStringGrid1CellValidate(int ACol, int ARow, QString &Value, bool &Valid);
    void AdvStringGrid2KeyDown(int key);
    void AdvStringGrid2SelectCell(int ACol, int ARow, bool &CanSelect);
    void AdvStringGrid2CellValidate(int ACol, int ARow, QString &Value, bool &Valid);
    void ImageLoad(const QString &FileName);
    void ShowAllWays();

    // The drawing area: opaque silver, its drawing kept until drawn again.
    PersistentCanvas *PaintBox1;
    QLabel *Image1;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLabel *Label4;
    QLabel *Label5;
    HtmlGrid *AdvStringGrid1;
    HtmlGrid *AdvStringGrid2;
    HtmlGrid *AdvStringGrid3;

    // The exercise's data.
    PlanModel Model;
    PendingLinks Pending; // LinkStartNode, DeleteStartNode
    bool GridsFilled = false;
    bool WeightsGridFresh = true;
    bool RequirementsGridFresh = true;
    QVector<qint32> Residuals; // as the last plan check computed them
    // The last plan check (F2), for the report.
    PlanCheck LastCheck;

    // Graph mode: the window takes the keys itself.
    bool keyPreview() const { return m_keyPreview; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

private:
    void showHelp();
    void repaintAll();
    void quickRedraw();
    void moveCursorBy(int dx, int dy);
    // Shows a link key's message, then writes Label1 as it asks.
    void applyKey(const KeyResult &result);

    void setKeyPreview(bool on);
    void showMatrices(bool show);
    // Writes Label1 or Label2, sized to its text; Label2 moves right of a
    // long Label1.
    void writeLabel(QLabel *label, const QString &text);
    void enterWeights();
    void enterRequirements();
    void enterMatrix(HtmlGrid *on, HtmlGrid *other);
    void matrixKeyDown(HtmlGrid *grid, bool &fresh, int key);
    void matrixSelectCell(bool fresh, int ACol, int ARow, bool &CanSelect);
    void matrixCellValidate(bool symmetric, int c, int r, QString &Value, bool &Valid);
    static bool matrixValue(const QString &Value, int *v);
    void enterGraph(HtmlGrid *grid);
    void enterTable(HtmlGrid *from);
    void fillMatrices();

    void preparePathsTable();
    void protectPathsTable();
    void checkPlan();
    void checkRow();
    void listWays();
    void removeCurrentWay();

    TForm2 *m_form2 = nullptr;
    bool m_keyPreview = true;
    // The next activation counts as a visit from another window of the
    // program (not from a message box or from another program).
    bool m_activateOnReturn = true;
    void noteFocusWindow(QWindow *w);
};

} // namespace channelplanlab
