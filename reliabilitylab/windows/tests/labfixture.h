#pragma once
// What the window tests of the program share: the run folder, the recorded
// message seam and the windows made fresh over it.
#include "common/core/messages.h"
#include "common/gui/guisetup.h"
#include "editorops/editorops.h"
#include "editor/tform5.h"
#include "editor/tform6.h"
#include "store/store.h"
#include "windows/forms.h"

#include <QDir>
#include <QRadioButton>
#include <QString>
#include <QtTest>

namespace reliabilitylab::testing {

// The run folder: LAB_RUN_DIR, or the data folder of the source tree when
// that is not set.
inline QString runDir()
{
    const QString run = qEnvironmentVariable("LAB_RUN_DIR");
    return run.isEmpty() ? QFINDTESTDATA("../../../data") : run;
}

// Makes the run folder current. Fails the test when it cannot; the caller
// stops with `if (QTest::currentTestFailed()) return;`.
inline void enterRunDir()
{
    const QString run = runDir();
    QVERIFY2(!run.isEmpty() && QDir::setCurrent(run), "LAB_RUN_DIR is not the run folder");
}

// Enables and shows a window; true once it is on the screen.
inline bool shown(QWidget *window)
{
    window->setEnabled(true);
    window->show();
    return QTest::qWaitForWindowExposed(window);
}

// The program's seven windows, made as main() makes them, over a message
// recorder that answers questions with `answer`. The recorder is made first
// and goes last, so that it hears everything the windows say.
class LabWindows {
public:
    explicit LabWindows(bool answer = true) : messages(answer)
    {
        GuiSetup::installFontSubstitutes(); // the fonts the program draws with
        createAllForms();
    }
    ~LabWindows() { destroyAllForms(); }
    LabWindows(const LabWindows &) = delete;
    LabWindows &operator=(const LabWindows &) = delete;

    Forms &windows() const { return forms(); }

    Messages::Recorder messages;
};

// The editor with a hint window of its own, over a fresh store whose work
// folder is workDir, and a message recorder made before them both.
class EditorWindows {
public:
    explicit EditorWindows(const QString &workDir) : m_store(workDir)
    {
        ed.setHintWindow(&hint);
        hint.setEditor(&ed);
    }

    // Opens the editor as the work window does; true once it is on the screen.
    bool open()
    {
        ed.RadioButton1Click();
        ed.RadioButton1->setChecked(true);
        theStore().EditorStationMode = true;
        ed.setEnabled(true);
        ed.show();
        ed.raise();
        return QTest::qWaitForWindowExposed(&ed);
    }

private:
    struct FreshStore {
        explicit FreshStore(const QString &workDir)
        {
            theStore().clearAll();
            theStore().initialiseForWorkWindow();
            theStore().WorkDir = workDir;
            theEditorState() = EditorState();
        }
    } m_store;

public:
    Messages::Recorder messages;
    TForm6 hint;
    TForm5 ed;
};

} // namespace reliabilitylab::testing
