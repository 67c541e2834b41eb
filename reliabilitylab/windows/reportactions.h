#pragma once

class QAction;
class QWidget;

namespace reliabilitylab {

// The lab report from a window: Ctrl+S saves it as PDF through the save
// dialog, Ctrl+P prints it. The two actions are added to the window (so
// their keys work anywhere in it) and returned for a menu.
struct ReportActions {
    QAction *save = nullptr;
    QAction *print = nullptr;
};
ReportActions AddReportActions(QWidget *window);

// Also offers both actions in the window's context menu.
void AddReportContextMenu(QWidget *window, const ReportActions &actions);

// What the actions run: the report of the running program's store.
void SaveLabReport(QWidget *parent);
void PrintLabReport(QWidget *parent);

} // namespace reliabilitylab
