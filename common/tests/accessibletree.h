#pragma once
// The window tests' look at what assistive technologies are told: every
// visible control of a window has a role and a name.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QMetaEnum>
#include <QStringList>
#include <QWidget>

namespace LabTesting {

inline QString roleName(QAccessible::Role role)
{
    return QString::fromLatin1(QMetaEnum::fromType<QAccessible::Role>().valueToKey(role));
}

// Roles that hold or frame other controls, or parts of one, and need no
// name of their own.
inline bool needsNoName(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Window:
    case QAccessible::Dialog:
    case QAccessible::Client:
    case QAccessible::Pane:
    case QAccessible::Border:
    case QAccessible::Grouping:
    case QAccessible::Form:
    case QAccessible::Separator:
    case QAccessible::ScrollBar:
    case QAccessible::Cell:
    case QAccessible::ColumnHeader:
    case QAccessible::RowHeader:
    case QAccessible::Row:
    case QAccessible::Column:
    case QAccessible::List: // a combo box's list; the combo box is named
    case QAccessible::ListItem:
    case QAccessible::Indicator:
    case QAccessible::Whitespace:
        return true;
    default:
        return false;
    }
}

inline void collectUnnamed(QAccessibleInterface *iface, const QString &path, QStringList *faults)
{
    if (!iface || !iface->isValid() || iface->state().invisible)
        return;
    const QAccessible::Role role = iface->role();
    const QString name = iface->text(QAccessible::Name);
    QObject *object = iface->object();
    const QString what = path + QLatin1Char('/')
                         + (object ? QString::fromLatin1(object->metaObject()->className())
                                         + (object->objectName().isEmpty()
                                                ? QString()
                                                : QLatin1Char('#') + object->objectName())
                                   : roleName(role));
    const int children = iface->childCount();
    // A widget Qt knows nothing of draws something of its own: it needs a role.
    // (a scroll area's viewport is Qt's own part of it)
    if ((role == QAccessible::Client || role == QAccessible::NoRole) && children == 0 && object
        && object->isWidgetType() && object->objectName() != QLatin1String("qt_scrollarea_viewport"))
        faults->append(what + QStringLiteral(": no role"));
    else if (!needsNoName(role) && name.trimmed().isEmpty()) {
        // a text label that shows no text is nothing on the screen
        const bool emptyText = role == QAccessible::StaticText
                               && iface->text(QAccessible::Value).isEmpty();
        if (!emptyText)
            faults->append(what + QStringLiteral(" (") + roleName(role) + QStringLiteral("): no name"));
    }
    if (role == QAccessible::Table || role == QAccessible::ComboBox)
        return; // their parts are Qt's own
    for (int i = 0; i < children; ++i)
        collectUnnamed(iface->child(i), what, faults);
}

// The visible controls of window without a role or a name, one line each.
inline QStringList unnamedControls(QWidget *window)
{
    QStringList faults;
    collectUnnamed(QAccessible::queryAccessibleInterface(window), QString(), &faults);
    return faults;
}

} // namespace LabTesting
