/*
 * Makes the program's windows once, gathers from each the label texts that are cut off and fails
 * with the whole list. The run folder is made current first, before any window exists.
 */
#include "labfixture.h"

#include "common/gui/tests/labelfit.h"
#include "windows/tform1.h"
#include "windows/tform2.h"
#include "windows/tform3.h"
#include "windows/tform4.h"
#include "windows/tform7.h"

using namespace reliabilitylab;
using namespace reliabilitylab::testing;

// Every label of the seven windows shows its whole text as the windows are
// made, all controls shown.
class TestLabels : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { enterRunDir(); }
    void wholeTextAtCreation();
};

void TestLabels::wholeTextAtCreation()
{
    LabWindows lab;
    Forms &f = lab.windows();
    const QList<QWidget *> windows = {f.form1, f.form2, f.form3, f.form4, f.form5, f.form6, f.form7};
    QStringList cut;
    // Each line starts with the class of its window, so a failure tells where the label is.
    for (QWidget *w : windows)
        for (const QString &line : LabTesting::cutLabels(w))
            cut << QString::fromLatin1(w->metaObject()->className()) + ": " + line;
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join('\n')));
}

QTEST_MAIN(TestLabels)
#include "tst_labels.moc"
