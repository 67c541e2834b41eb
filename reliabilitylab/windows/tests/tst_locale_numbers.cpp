// The reals of reliabilitylab's work and comparison windows follow the
// decimal separator of the locale the program runs under, while the digits
// read back from them do not depend on it.
#include "windows/forms.h"
#include "common/core/messages.h"
#include "store/store.h"
#include "windows/tform4.h"
#include "windows/tform7.h"
#include "windows/tests/labfixture.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>
#include <memory>

using namespace reliabilitylab;
using namespace reliabilitylab::testing;

namespace {

// Every trial draws this value.
class FixedUniform : public UniformSource {
public:
    void seed() override {}
    double next() override { return 0.5; }
};

} // namespace

class TestLocaleNumbers : public QObject {
    Q_OBJECT

    TForm4 *w = nullptr;
    FixedUniform random;
    std::unique_ptr<LabWindows> lab;

private slots:
    void initTestCase()
    {
        enterRunDir();
        if (QTest::currentTestFailed())
            return;
        lab = std::make_unique<LabWindows>();
        w = forms().form4;
        QVERIFY(w && forms().form7);
        w->setRandomSource(&random);
        w->Timer1->stop();
    }

    void cleanupTestCase()
    {
        lab.reset();
        QLocale::setDefault(QLocale::system());
    }

    void availabilities_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("shown");
        const QLocale ru(QLocale::Russian, QLocale::Russia);
        const QLocale c = QLocale::c();
        QTest::newRow("Russian 0,99") << ru << "99" << "0,99";
        QTest::newRow("C 0.99") << c << "99" << "0.99";
        QTest::newRow("Russian 0,5") << ru << "5" << "0,5";
        QTest::newRow("C 0.5") << c << "5" << "0.5";
    }

    // One link of 100 km: its availability is K itself, in the availability
    // matrix and in the comparison window; choosing the experiment again
    // gives back the digits typed.
    void availabilities()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, digits);
        QFETCH(QString, shown);
        QLocale::setDefault(locale);

        ExperimentStore &s = theStore();
        s.clearAll();
        s.initialiseForWorkWindow();
        s.WorkDir = QDir::currentPath();
        const int e = 1;
        s.StationCount[e] = 2;
        s.StationX[e][1] = 50; // 788 pixels apart: 100 km
        s.StationY[e][1] = 45;
        s.StationX[e][2] = 690;
        s.StationY[e][2] = 505;
        s.Adjacency[e][1][2] = s.Adjacency[e][2][1] = 1;
        lab->messages.clear();

        w->Edit1->setText(digits);
        w->Edit3->setText(QStringLiteral("20"));
        w->Edit2->setText(QStringLiteral("1"));
        QTest::mouseClick(w->BitBtn2, Qt::LeftButton);
        QCOMPARE(lab->messages.texts, QStringList());

        QCOMPARE(w->StringGrid1->item(1, 2)->text(), QStringLiteral("100"));
        QCOMPARE(w->StringGrid3->item(1, 2)->text(), shown);
        QCOMPARE(w->StringGrid3->item(2, 1)->text(), shown);

        forms().form7->ShowResults();
        QCOMPARE(forms().form7->quarter(e).availability->text(), QStringLiteral("Кгот.: ") + shown);
        forms().form7->hide();

        w->Edit1->clear();
        w->ComboBox1->setCurrentIndex(1);
        w->ComboBox1->setCurrentIndex(0);
        QCOMPARE(w->Edit1->text(), digits);
        QCOMPARE(lab->messages.texts, QStringList());
    }
};

QTEST_MAIN(TestLocaleNumbers)
#include "tst_locale_numbers.moc"
