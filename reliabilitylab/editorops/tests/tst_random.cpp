// Long random sessions of presses, mode switches, copies and experiment
// switches; after every step the networks of all four experiments must keep
// the store's rules.
#include "editorops/editorops.h"

#include <QtTest>
#include <cstdlib>
#include <memory>
#include <random>

using namespace reliabilitylab;

namespace {

// Empty when the networks are sound, else what is wrong.
QString networkFault(const ExperimentStore &s)
{
    // Returns at the first broken rule. The count is checked first because the loops over pairs of
    // stations use n as their limit, and a count above 10 would take them past the last slot.
    for (int e = 1; e <= Limits::Experiments; ++e) {
        const int n = s.StationCount[e];
        if (n < 0 || n > Limits::Stations)
            return QStringLiteral("experiment %1: count %2").arg(e).arg(n);
        for (int k = 0; k <= Limits::Stations; ++k) {
            // Slot 0 is never live, so it must hold (0, 0) just like the slots above the count.
            const bool live = k >= 1 && k <= n;
            if (!live && (s.StationX[e][k] != 0 || s.StationY[e][k] != 0))
                return QStringLiteral("experiment %1: position in slot %2 above %3")
                    .arg(e).arg(k).arg(n);
            if (live && (s.StationX[e][k] < 0 || s.StationX[e][k] >= Limits::PlanWidth
                         || s.StationY[e][k] < 0 || s.StationY[e][k] >= Limits::PlanHeight))
                return QStringLiteral("experiment %1: station %2 off the plan").arg(e).arg(k);
        }
        for (int i = 0; i <= Limits::Stations; ++i)
            for (int j = 0; j <= Limits::Stations; ++j) {
                const int a = s.Adjacency[e][i][j];
                // A link may only join two different stations within the count. A 1 on the
                // diagonal, in row 0 or beyond n is a fault even when it is symmetric.
                const bool live = i >= 1 && i <= n && j >= 1 && j <= n && i != j;
                if (a != 0 && a != 1)
                    return QStringLiteral("experiment %1: [%2][%3] = %4").arg(e).arg(i).arg(j).arg(a);
                if (a != s.Adjacency[e][j][i])
                    return QStringLiteral("experiment %1: [%2][%3] not symmetric").arg(e).arg(i).arg(j);
                if (a == 1 && !live)
                    return QStringLiteral("experiment %1: link [%2][%3] outside the %4 stations")
                        .arg(e).arg(i).arg(j).arg(n);
            }
        // Each pair is looked at once. Being 34 apart on both axes is a fault; 35 on one axis is
        // enough, whatever the other is.
        for (int i = 1; i <= n; ++i)
            for (int j = i + 1; j <= n; ++j)
                if (std::abs(s.StationX[e][i] - s.StationX[e][j]) < Editor::ClearanceRadius
                    && std::abs(s.StationY[e][i] - s.StationY[e][j]) < Editor::ClearanceRadius)
                    return QStringLiteral("experiment %1: stations %2 and %3 too near")
                        .arg(e).arg(i).arg(j);
    }
    // Checked against the number of slots, not the current count: a step may switch to a smaller
    // experiment without ending a started link.
    if (s.PendingLinkStart < 0 || s.PendingLinkStart > Limits::Stations)
        return QStringLiteral("link start %1").arg(s.PendingLinkStart);
    return QString();
}

// Owns one store, one editor state and one seeded generator, from which all choices are drawn.
// Within one build the same seed therefore replays the same steps, and an added, dropped or
// reordered draw changes everything after it.
class Session {
public:
    explicit Session(quint32 seed) : m_rng(seed), m_store(std::make_unique<ExperimentStore>())
    {
        m_store->CurrentExperiment = 1;
        open();
    }

    // One random step, described for a failure report.
    struct Step {
        enum Kind { Press, StationMode, LinkMode, Copy, Experiment } kind = Press;
        int arg = 0; // button, copy source or experiment
        int x = 0, y = 0;
        bool stationMode = false;

        QString text() const
        {
            // Must stay in the order of PlanButton, because arg holds the button's number.
            static const char *const buttons[] = {"left", "right", "middle"};
            switch (kind) {
            case Press:
                return QStringLiteral("%1 mode, %2 press at (%3, %4)")
                    .arg(stationMode ? "station" : "link", buttons[arg])
                    .arg(x).arg(y);
            case StationMode:
                return QStringLiteral("station mode");
            case LinkMode:
                return QStringLiteral("link mode");
            case Copy:
                return QStringLiteral("copy from %1").arg(arg);
            case Experiment:
                return QStringLiteral("experiment %1").arg(arg);
            }
            return QString();
        }
    };

    Step step()
    {
        ExperimentStore &s = *m_store;
        Step st;
        // Out of 100 rolls, 82 give a press, 8 a mode switch, 6 a copy and 4 a change of
        // experiment.
        const int roll = pick(0, 99);
        if (roll < 82) {
            const QPoint at = point();
            // Six in ten presses are left, three right and one middle, so building outweighs
            // removing and the networks can fill up.
            const int b = pick(0, 9);
            const PlanButton button = b < 6 ? PlanButton::Left
                                      : b < 9 ? PlanButton::Right
                                              : PlanButton::Middle;
            // Noted before the press, so the report names the mode the press was made in.
            st.stationMode = s.EditorStationMode;
            st.arg = int(button);
            st.x = at.x();
            st.y = at.y();
            EditorClick(s, m_state, button, at.x(), at.y());
        } else if (roll < 90) {
            if (pick(0, 1) == 0) {
                st.kind = Step::StationMode;
                EnterStationMode(s, m_state);
            } else {
                st.kind = Step::LinkMode;
                bool refused = false;
                EnterLinkMode(s, &refused);
                // A refused link mode leaves it to the caller to go back to station mode, so the
                // session does what the window has to do.
                if (refused)
                    EnterStationMode(s, m_state);
            }
        } else if (roll < 96) {
            st.kind = Step::Copy;
            st.arg = pick(0, 5); // 0 and 5 name no experiment
            CopyExperimentFrom(s, m_state, st.arg);
        } else {
            // The work window may switch experiments while the editor is
            // open; half of the time the editor is then opened again.
            st.kind = Step::Experiment;
            st.arg = pick(1, 4);
            s.CurrentExperiment = st.arg;
            if (pick(0, 1) == 0)
                open();
        }
        return st;
    }

    const ExperimentStore &store() const { return *m_store; }

private:
    void open() { EnterStationMode(*m_store, m_state); }

    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }

    // Mostly near a station (to hit it, or to be refused as too near),
    // sometimes anywhere on the plan.
    QPoint point()
    {
        const ExperimentStore &s = *m_store;
        const int e = s.CurrentExperiment;
        const int n = s.StationCount[e];
        // An empty experiment has no station to aim at, and pick(1, 0) would be an invalid range.
        if (n > 0 && pick(0, 9) < 6) {
            const int k = pick(1, n);
            // An offset of up to 15 mostly hits the station; one of up to 37 is often merely too
            // near, but can just reach past the clearance of 35. The clamp keeps the press on the
            // plan: x = 5 with offset -15 becomes 0.
            const int r = pick(0, 1) ? Editor::HitRadius : Editor::ClearanceRadius + 2;
            return QPoint(qBound(0, s.StationX[e][k] + pick(-r, r), Limits::PlanWidth - 1),
                          qBound(0, s.StationY[e][k] + pick(-r, r), Limits::PlanHeight - 1));
        }
        return QPoint(pick(0, Limits::PlanWidth - 1), pick(0, Limits::PlanHeight - 1));
    }

    std::mt19937 m_rng;
    std::unique_ptr<ExperimentStore> m_store;
    EditorState m_state;
};

} // namespace

class TestEditorRandom : public QObject {
    Q_OBJECT
private slots:
    void sessionsKeepTheNetworkRules();
};

void TestEditorRandom::sessionsKeepTheNetworkRules()
{
    // A failure names the seed of its session. With that number in the variable, the failing
    // session runs first, as i = 0.
    quint32 first = 20261220;
    if (qEnvironmentVariableIsSet("EDITOR_RANDOM_SEED"))
        first = quint32(qEnvironmentVariableIntValue("EDITOR_RANDOM_SEED"));
    constexpr int sessions = 40;
    constexpr int pressesPerSession = 2500; // 100 000 presses in all
    int maxStations = 0;
    int links = 0;
    for (int i = 0; i < sessions; ++i) {
        const quint32 seed = first + quint32(i);
        Session session(seed);
        // A ring of the last eight steps: step 10 overwrites index 10 % 8 = 2, leaving steps 3 to
        // 10 for the report.
        constexpr int kept = 8;
        Session::Step recent[kept];
        // Only presses count towards the limit, so a session takes more steps than that, roughly
        // 2500 / 0.82 = 3050.
        for (int t = 0, presses = 0; presses < pressesPerSession; ++t) {
            recent[t % kept] = session.step();
            presses += recent[t % kept].kind == Session::Step::Press;
            const QString fault = networkFault(session.store());
            if (!fault.isEmpty()) {
                QStringList last;
                // Early on fewer than eight steps exist: at t = 3 the lower end would be -4 and is
                // raised to 0, so four are listed.
                for (int i = qMax(0, t - kept + 1); i <= t; ++i)
                    last << recent[i % kept].text();
                QFAIL(qPrintable(QStringLiteral("seed %1, step %2: %3\nafter: %4")
                                     .arg(seed).arg(t).arg(fault, last.join(QStringLiteral("; ")))));
            }
        }
        // Only the state at the end of a session is counted. With a < b each link adds one, not
        // two.
        for (int e = 1; e <= 4; ++e) {
            maxStations = qMax(maxStations, session.store().StationCount[e]);
            for (int a = 1; a <= 10; ++a)
                for (int b = a + 1; b <= 10; ++b)
                    links += session.store().Adjacency[e][a][b];
        }
    }
    // The sessions must really have built networks, not idled on empty plans.
    QCOMPARE(maxStations, Limits::Stations);
    // Asks for more than one remaining link per session on average.
    QVERIFY2(links > sessions, qPrintable(QStringLiteral("%1 links at the end").arg(links)));
}

QTEST_GUILESS_MAIN(TestEditorRandom)
#include "tst_random.moc"
