/*
 * Gives Qt's accessibility its interfaces for this window's own widgets through a factory
 * installed once, and sends focus events for screen readers.
 */
#include "window/qt/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>
#include <string_view>

#include "window/core/form1_design.h"
#include "window/qt/box_accessible.h"
#include "window/qt/text_box.h"

namespace quernel {

namespace {

// Compares by length and bytes, so the name needs no terminating NUL.
bool Named(const QObject* object, std::string_view name) {
    return object->objectName() == QLatin1String(name.data(), static_cast<qsizetype>(name.size()));
}

// Qt calls this with each object's class name; returning nullptr leaves that object to Qt's own
// interfaces.
QAccessibleInterface* QuernelAccessible(const QString& class_name, QObject* object) {
    if (class_name == "quernel::TextBox") {
        return new BoxAccessible(static_cast<TextBox*>(object));
    }
    if (!object->isWidgetType()) {
        return nullptr;
    }
    if (Named(object, "Form1")) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    }
    if (Named(object, kSummaryLabel.name)) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::StatusBar);
    }
    return nullptr;
}

}  // namespace

void InstallAccessibleFactory() {
    // The initialiser of a local static runs once, so repeated calls install the factory only one
    // time.
    static const bool installed = (QAccessible::installFactory(QuernelAccessible), true);
    static_cast<void>(installed);
}

void AnnounceFocusIn(QWidget* window) {
    QWidget* widget = window != nullptr ? window->focusWidget() : nullptr;
    // Nothing is sent when window is null, it has no focus widget, or no assistive tool is active.
    if (widget != nullptr && QAccessible::isActive()) {
        QAccessibleEvent focused(widget, QAccessible::Focus);
        QAccessible::updateAccessibility(&focused);
    }
}

}  // namespace quernel
