#pragma once
#include "editorops/editorops.h"

#include <QCursor>
#include <QPointer>
#include <QSet>
#include <QWidget>

class PersistentCanvas;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;

namespace reliabilitylab {

class PlanCursorMark;
class PlanPanel;
class TForm6;

// The network plan editor.
class TForm5 : public QWidget {
    Q_OBJECT
public:
    explicit TForm5(QWidget *parent = nullptr);

    // Handlers.
    void RadioButton1Click();
    void RadioButton2Click();
    void CheckBox1Click();
    void Button1Click();
    void Button2Click();
    void Timer1Timer();
    void Panel1MouseDown(Qt::MouseButton button, int x, int y);
    void FormActivate();

    // Drawing of the current experiment's network.
    void DrawLinks();
    void PlaceStationImages();

    // The hint window this editor writes to (set when the windows are made).
    void setHintWindow(TForm6 *hint);
    TForm6 *hintWindow() const;

    // What the plan area shows, for inspection.
    PlanCursor planCursor() const { return m_cursor; }
    EditorView::Picture pictureState(int slot) const { return m_picture[slot]; }
    const QCursor &cursorFor(PlanCursor c) const;

    // The plan cursor of the keyboard (editorops/plankeys.h): keys on the
    // plan (Label1, a focus stop) press at it as the mouse presses.
    QPoint keyCursor() const { return m_keyCursor; }
    void setKeyCursor(QPoint p);
    bool keyCursorShown() const;
    // The plan's words for assistive technologies: its network, the cursor.
    QString planText() const;
    // What the last key on the plan did, or why it did nothing, as it was said.
    QString lastSaid() const { return m_said; }

    // Controls.
    PlanPanel *Panel1 = nullptr;
    PersistentCanvas *Label1 = nullptr; // lines over the plan area
    QLabel *Image1 = nullptr, *Image2 = nullptr, *Image3 = nullptr, *Image4 = nullptr,
           *Image5 = nullptr, *Image6 = nullptr, *Image7 = nullptr, *Image8 = nullptr,
           *Image9 = nullptr, *Image10 = nullptr, *Image11 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QRadioButton *RadioButton1 = nullptr;
    QRadioButton *RadioButton2 = nullptr;
    QPushButton *Button1 = nullptr;
    QFrame *Panel2 = nullptr;
    QLabel *Label4 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QPushButton *Button2 = nullptr;
    QTimer *Timer1 = nullptr;

    QLabel *stationImage(int slot) const { return m_images[slot]; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void FormCreate();
    void FormClose();
    // Applies the view changes of an editing operation. A picture that cannot
    // be loaded is reported and drawn as a numbered square; the rest goes on.
    void applyView(const EditorView &view);
    // false when the file failed and the square stands in for it
    bool setPicture(int slot, EditorView::Picture state);
    void setPlanCursor(PlanCursor c);
    bool planKey(int key, Qt::KeyboardModifiers modifiers);
    QString cursorText() const;
    void say(const QString &text);
    void setHintLines(const QString &l1, const QString &l2, const QString &l3,
                      const QString &l4);

    QLabel *m_images[Limits::Stations + 1] = {};
    EditorView::Picture m_picture[Limits::Stations + 1] = {};
    PlanCursor m_cursor = crDefault;
    PlanCursorMark *m_mark = nullptr;
    QPoint m_keyCursor;
    QString m_said;
    QCursor m_crAdd;
    QCursor m_crDel;
    QPointer<TForm6> m_hint;
    int m_drawnExperiment = 0;
    // failing files told since the editor was last opened: one box each, as
    // every press that reloads a picture would otherwise bring its box back
    QSet<QString> m_reported;
};

} // namespace reliabilitylab
