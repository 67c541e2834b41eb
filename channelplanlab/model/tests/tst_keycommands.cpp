/*
 * Presses the insert, delete, backspace and home handlers against a PlanModel and a PendingLinks
 * and checks each reply: message, label and the start node left behind. The first press picks a
 * start, the second completes the link or is refused, so every step relies on the state left by
 * the steps before it.
 */
#include "model/keycommands.h"
#include "model/planmodel.h"

#include <QtTest>

using namespace channelplanlab;

class TestKeyCommands : public QObject {
    Q_OBJECT
private slots:
    void drawAndRemoveLink();
    void startsDropped();
};

void TestKeyCommands::drawAndRemoveLink()
{
    PlanModel m;
    PendingLinks p;
    QCOMPARE(m.AddNode(10, 10), QString());
    QCOMPARE(m.AddNode(110, 10), QString());

    // Node 0 stands for no node under the cursor.
    QCOMPARE(InsertKey(m, p, 0).message, PlanText::noSelectedNode());
    KeyResult r = InsertKey(m, p, 1);
    QCOMPARE(r.label1, QStringLiteral("Стартовый узел = 1"));
    QCOMPARE(int(p.LinkStartNode), 1);
    QCOMPARE(InsertKey(m, p, 1).message, PlanText::loopLink());
    r = InsertKey(m, p, 2);
    QVERIFY(r.message.isEmpty());
    QVERIFY(r.label1Changes && r.label1.isEmpty());
    // The result is an index into Links, so 0 means found in first place; a missing link gives -2.
    QCOMPARE(m.isLinkExist(1, 2), 0);
    QCOMPARE(int(p.LinkStartNode), 0);
    // A refused link keeps its start.
    InsertKey(m, p, 2);
    QCOMPARE(InsertKey(m, p, 1).message, PlanText::linkExists(2, 1));
    QCOMPARE(int(p.LinkStartNode), 2);

    // Choosing a delete start drops the link start.
    r = DeleteKey(m, p, 1);
    QCOMPARE(r.label1, QStringLiteral("Стартовый узел удаляемой связи = 1"));
    QCOMPARE(int(p.LinkStartNode), 0);
    QCOMPARE(int(p.DeleteStartNode), 1);
    r = DeleteKey(m, p, 2);
    QVERIFY(r.message.isEmpty());
    QCOMPARE(m.isLinkExist(1, 2), -2);
    // Link 1-2 was the only one, so node 2 has nothing left to delete and is refused as a start.
    QCOMPARE(DeleteKey(m, p, 2).message, QStringLiteral("Узел 2 не содержит связей"));
}

void TestKeyCommands::startsDropped()
{
    PlanModel m;
    PendingLinks p;
    QCOMPARE(m.AddNode(10, 10), QString());
    QCOMPARE(m.AddNode(110, 10), QString());
    InsertKey(m, p, 2);
    // Removing the chosen start clears it and the label.
    KeyResult r = BackspaceKey(m, p, 2);
    QVERIFY(r.label1Changes);
    QCOMPARE(int(p.LinkStartNode), 0);
    QVERIFY(!m.isLiveNode(2));
    // Removing another node leaves the label alone.
    QCOMPARE(m.AddNode(210, 10), QString());
    InsertKey(m, p, 3);
    QVERIFY(!BackspaceKey(m, p, 1).label1Changes);
    QCOMPARE(int(p.LinkStartNode), 3);
    HomeKey(m, p);
    // Node numbers are not negative, so a zero sum means both starts are cleared.
    QCOMPARE(int(p.LinkStartNode) + int(p.DeleteStartNode), 0);
}

QTEST_GUILESS_MAIN(TestKeyCommands)
#include "tst_keycommands.moc"
