// SPDX-License-Identifier: MIT
#include "qt/accessibility.h"

#include "components/image.h"
#include "qt/form_window.h"
#include "qt/image_widget.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// An image control's widget: its texts are read from the control when a client asks.
class TImageAccessible : public QAccessibleWidget {
public:
    explicit TImageAccessible(TImageWidget& Widget) : QAccessibleWidget(&Widget, QAccessible::Graphic) {}

    QString text(QAccessible::Text Which) const override
    {
        const TControl& Control = static_cast<const TImageWidget*>(widget())->Control();
        if (Which == QAccessible::Name && !Control.AccessibleName().empty())
            return QString::fromStdString(Control.AccessibleName());
        if (Which == QAccessible::Description) return QString::fromStdString(Control.AccessibleDescription());
        return QAccessibleWidget::text(Which);
    }
};

// The binding's widgets have no meta-object of their own, so Qt asks for each under the name
// "QWidget"; the object tells which it is.
QAccessibleInterface* AccessibleWindow(const QString&, QObject* Object)
{
    if (auto* const Image = dynamic_cast<TImageWidget*>(Object)) return new TImageAccessible(*Image);
    // A top-level window is named by its title, the form's caption.
    if (auto* const Window = dynamic_cast<TFormWindow*>(Object))
        return new QAccessibleWidget(Window, QAccessible::Window);
    return nullptr;
}

} // namespace

void InstallAccessibleWindows()
{
    QAccessible::installFactory(AccessibleWindow);
}

void NotifyAccessibleTextChanged(QWidget& Widget, TAccessibleText Which)
{
    if (!QAccessible::isActive()) return;
    QAccessibleEvent Event(&Widget,
                           Which == TAccessibleText::Name ? QAccessible::NameChanged : QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&Event);
}
