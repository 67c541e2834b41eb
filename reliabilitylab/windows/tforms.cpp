#include "windows/forms.h"
#include "windows/tform1.h"
#include "windows/tform2.h"
#include "windows/tform3.h"
#include "windows/tform4.h"
#include "editor/tform5.h"
#include "editor/tform6.h"
#include "windows/tform7.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

namespace reliabilitylab {

Forms &forms()
{
    static Forms f;
    return f;
}

void createMainForm()
{
    forms().form1 = new TForm1();
}

void createOtherForms()
{
    Forms &f = forms();
    if (f.form2)
        return;
    f.form2 = new TForm2();
    f.form3 = new TForm3();
    f.form4 = new TForm4();
    f.form5 = new TForm5();
    f.form6 = new TForm6();
    f.form7 = new TForm7();
}

void createAllForms()
{
    createMainForm();
    createOtherForms();
}

namespace {

// Watches every event of the application until the other windows exist.
class OtherFormsLater : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Paint:
            // after this paint has reached the screen
            if (watched == forms().form1 && !m_queued) {
                m_queued = true;
                QTimer::singleShot(0, this, [this] { createNow(); });
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::InputMethod:
        case QEvent::TouchBegin:
        case QEvent::Enter:
        case QEvent::Close:
            createNow(); // the windows exist before any input is handled
            break;
        default:
            break;
        }
        return false;
    }

private:
    // Once only: a window made here may show a message box, whose own event
    // loop runs the queued call and passes input while the first is under way.
    void createNow()
    {
        if (m_started)
            return;
        m_started = true;
        qApp->removeEventFilter(this);
        createOtherForms();
        deleteLater();
    }
    bool m_queued = false;
    bool m_started = false;
};

} // namespace

void createOtherFormsAfterFirstPaint()
{
    qApp->installEventFilter(new OtherFormsLater());
}

void destroyAllForms()
{
    Forms &f = forms();
    delete f.form7;
    delete f.form6;
    delete f.form5;
    delete f.form4;
    delete f.form3;
    delete f.form2;
    delete f.form1;
    f = Forms();
}

} // namespace reliabilitylab
